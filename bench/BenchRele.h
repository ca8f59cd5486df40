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
    explicit Rele(int destino) : m_estado(std::make_shared<Estado>())
    {
        Estado &e = *m_estado;
        e.destino = destino;
        e.escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        const int um = 1;
        ::setsockopt(e.escuta, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(e.escuta, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(e.escuta, 16) != 0) {
            ::close(e.escuta);
            e.escuta = -1;
            return;
        }
        socklen_t t = sizeof a;
        ::getsockname(e.escuta, reinterpret_cast<sockaddr *>(&a), &t);
        m_porta = ntohs(a.sin_port);
        // The threads hold what they read (the delay, the count, the server's port) through
        // the shared state, never through the relay: the relay may end while the connections
        // made through it still carry their last pieces (a detach just sent, its answer on its
        // way back); each connection goes on until both its ends have closed.
        m_aceitador = std::thread([estado = m_estado] { aceita(estado); });
    }
    // No connection is taken after the relay's end; those it made go on to their end.
    ~Rele()
    {
        if (m_aceitador.joinable()) {
            m_estado->fim = true;
            ::shutdown(m_estado->escuta, SHUT_RDWR);
            m_aceitador.join();
        }
    }
    Rele(const Rele &) = delete;
    Rele &operator=(const Rele &) = delete;

    bool ok() const { return m_porta != 0; }
    int porta() const { return m_porta; }
    // A database of the server ("127.0.0.1/PORT:path") reached through the relay.
    QString caminho(const QString &banco) const
    {
        QString c = banco;
        return c.replace(QStringLiteral("127.0.0.1/%1:").arg(m_estado->destino), QStringLiteral("127.0.0.1/%1:").arg(m_porta));
    }
    // The round trip each request and its answer take on their way (milliseconds).
    void defineIdaEVolta(int ms) { m_estado->meiaViagemUs = ms * 500; }
    // Requests sent by the program so far, on every connection through the relay.
    quint64 pedidos() const { return m_estado->pedidos.load(); }

private:
    // What the relay's threads read: it lives until the last of them has ended.
    struct Estado
    {
        int destino = 0;
        int escuta = -1;
        std::atomic<bool> fim{false};
        std::atomic<int> meiaViagemUs{0};
        std::atomic<quint64> pedidos{0};
    };
    // The two sockets of one connection (the program's and the server's): closed when the last
    // of its four threads has ended, so that none writes to a number the process gave again.
    struct Par
    {
        int programa;
        int servidor;
        Par(int p, int s) : programa(p), servidor(s) {}
        ~Par()
        {
            ::close(programa);
            ::close(servidor);
        }
        Par(const Par &) = delete;
        Par &operator=(const Par &) = delete;
    };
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

    static void aceita(const std::shared_ptr<Estado> &estado)
    {
        for (;;) {
            const int c = ::accept(estado->escuta, nullptr, nullptr);
            if (estado->fim) {
                if (c >= 0)
                    ::close(c);
                ::close(estado->escuta);
                return;
            }
            if (c < 0)
                continue;
            const int s = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(quint16(estado->destino));
            if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
                ::close(c);
                ::close(s);
                continue;
            }
            const int um = 1;
            ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
            ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
            const auto par = std::make_shared<Par>(c, s);
            liga(estado, par, c, s, true);
            liga(estado, par, s, c, false);
        }
    }

    static void liga(const std::shared_ptr<Estado> &estado, const std::shared_ptr<Par> &par, int de, int para, bool pedido)
    {
        auto sentido = std::make_shared<Sentido>();
        std::thread([estado, par, de, sentido, pedido] {
            char buf[65536];
            for (;;) {
                const ssize_t n = ::read(de, buf, sizeof buf);
                Trecho t{std::chrono::steady_clock::now() + std::chrono::microseconds(estado->meiaViagemUs.load()),
                         n > 0 ? std::string(buf, size_t(n)) : std::string()};
                if (n > 0 && pedido)
                    ++estado->pedidos;
                {
                    const std::lock_guard<std::mutex> l(sentido->m);
                    sentido->fila.push_back(std::move(t));
                }
                sentido->cv.notify_one();
                if (n <= 0)
                    return;
            }
        }).detach();
        std::thread([par, de, para, sentido] {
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
                    const ssize_t w = ::send(para, t.dados.data() + feito, t.dados.size() - feito, MSG_NOSIGNAL);
                    if (w <= 0) {
                        // the far side is gone: this direction's reader stops too
                        ::shutdown(de, SHUT_RD);
                        return;
                    }
                    feito += size_t(w);
                }
            }
        }).detach();
    }

    std::shared_ptr<Estado> m_estado;
    int m_porta = 0;
    std::thread m_aceitador;
};

} // namespace bench
