#pragma once
// A TCP relay on the loopback between the program and its Firebird server, as a branch
// reaches the company's server over a VPN: it counts the requests the program sends (each
// piece of data read from the program's side of a connection: the client library sends a
// request whole and waits for its answer, and the requests it defers ride along with the
// next one) and holds each piece half a round trip on its way, each way, so that a request
// and its answer take the round trip set. Header-only, for the benchmarks.

#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace bench {

class Rele
{
public:
    explicit Rele(int destino) : m_destino(destino)
    {
        m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        const int um = 1;
        ::setsockopt(m_escuta, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(m_escuta, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_escuta, 16) != 0)
            return;
        socklen_t t = sizeof a;
        ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &t);
        m_porta = ntohs(a.sin_port);
        // lives as long as the process: the benchmark ends with its connections open
        std::thread([this] { aceita(); }).detach();
    }
    Rele(const Rele &) = delete;
    Rele &operator=(const Rele &) = delete;

    bool ok() const { return m_porta != 0; }
    int porta() const { return m_porta; }
    // A database of the server ("127.0.0.1/PORT:path") reached through the relay.
    QString caminho(const QString &banco) const
    {
        QString c = banco;
        return c.replace(QStringLiteral("127.0.0.1/%1:").arg(m_destino), QStringLiteral("127.0.0.1/%1:").arg(m_porta));
    }
    // The round trip each request and its answer take on their way (milliseconds).
    void defineIdaEVolta(int ms) { m_meiaViagemUs = ms * 500; }
    // Requests sent by the program so far, on every connection through the relay.
    quint64 pedidos() const { return m_pedidos.load(); }

private:
    struct Trecho
    {
        std::chrono::steady_clock::time_point quando;
        std::string dados; // empty: the far side closed
    };
    // One direction of one connection: what is read from `de` is written to `para` once
    // its time has come, in order.
    struct Sentido
    {
        std::mutex m;
        std::condition_variable cv;
        std::deque<Trecho> fila;
    };

    void aceita()
    {
        for (;;) {
            const int c = ::accept(m_escuta, nullptr, nullptr);
            if (c < 0)
                continue;
            const int s = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(quint16(m_destino));
            if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
                ::close(c);
                ::close(s);
                continue;
            }
            const int um = 1;
            ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
            ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
            liga(c, s, true);
            liga(s, c, false);
        }
    }

    void liga(int de, int para, bool pedido)
    {
        auto sentido = std::make_shared<Sentido>();
        std::thread([this, de, sentido, pedido] {
            char buf[65536];
            for (;;) {
                const ssize_t n = ::read(de, buf, sizeof buf);
                Trecho t{std::chrono::steady_clock::now() + std::chrono::microseconds(m_meiaViagemUs.load()),
                         n > 0 ? std::string(buf, size_t(n)) : std::string()};
                if (n > 0 && pedido)
                    ++m_pedidos;
                {
                    const std::lock_guard<std::mutex> l(sentido->m);
                    sentido->fila.push_back(std::move(t));
                }
                sentido->cv.notify_one();
                if (n <= 0)
                    return;
            }
        }).detach();
        std::thread([de, para, sentido] {
            for (;;) {
                Trecho t;
                {
                    std::unique_lock<std::mutex> l(sentido->m);
                    sentido->cv.wait(l, [&] { return !sentido->fila.empty(); });
                    t = std::move(sentido->fila.front());
                    sentido->fila.pop_front();
                }
                std::this_thread::sleep_until(t.quando);
                if (t.dados.empty()) {
                    ::shutdown(para, SHUT_WR);
                    ::shutdown(de, SHUT_RD);
                    return;
                }
                size_t feito = 0;
                while (feito < t.dados.size()) {
                    const ssize_t w = ::write(para, t.dados.data() + feito, t.dados.size() - feito);
                    if (w <= 0)
                        return;
                    feito += size_t(w);
                }
            }
        }).detach();
    }

    int m_destino;
    int m_escuta = -1;
    int m_porta = 0;
    std::atomic<int> m_meiaViagemUs{0};
    std::atomic<quint64> m_pedidos{0};
};

} // namespace bench
