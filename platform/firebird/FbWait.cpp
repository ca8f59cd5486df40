#include "FbGate.h"

#include <ibase.h>

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <linux/futex.h>
#include <netdb.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fb {

namespace {

// Waits while `word` holds `expected`, up to `ms` (forever when negative); wakes on a change
// told by wake() (or spuriously: callers look again).
void futexWait(std::atomic<uint32_t> &word, uint32_t expected, int ms)
{
    timespec t{ms / 1000, long(ms % 1000) * 1000000L};
    ::syscall(SYS_futex, reinterpret_cast<uint32_t *>(&word), FUTEX_WAIT_PRIVATE, expected, ms < 0 ? nullptr : &t,
              nullptr, 0);
}

void futexWake(std::atomic<uint32_t> &word)
{
    ::syscall(SYS_futex, reinterpret_cast<uint32_t *>(&word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Job
{
    // the call: a caller's own callable, which it keeps until the call has ended (run), or
    // one the job owns (runDetached), which may outlive its caller
    std::optional<gate::CallRef> ref;
    std::function<void()> owned;
    std::function<void()> leftBehind;
    std::mutex m;
    bool started = false;   // under the workers' lock
    bool done = false;      // under m
    bool abandoned = false; // under m (and the workers' lock)
    // kRunning while the call has not ended (kSleeping: its caller sleeps on it), kEnded once
    // it has ended or was let go
    static constexpr uint32_t kRunning = 0, kSleeping = 1, kEnded = 2;
    std::atomic<uint32_t> state{kRunning};
    qint64 startNs = 0;
    std::atomic<qint64> answeredNs{0}; // the server's last answer inside the call
    std::vector<const unsigned int *> doneWith; // under m: connections the call has let go

    void call()
    {
        if (ref)
            (*ref)();
        else
            owned();
    }
    // Tells the caller that the call has ended (or was let go). The caller may take the job
    // again at once: nothing of it is touched afterwards but through a reference still held.
    void end()
    {
        if (state.exchange(kEnded) == kSleeping)
            futexWake(state);
    }
    // Waits up to `ms` for end(); true once it came.
    bool waitEnded(int ms)
    {
        const qint64 fim = nowNs() + qint64(ms) * 1000000;
        for (;;) {
            uint32_t v = state.load();
            if (v == kEnded)
                return true;
            const qint64 resta = fim - nowNs();
            if (resta <= 0)
                return false;
            if (v == kRunning && !state.compare_exchange_strong(v, kSleeping)) {
                if (v == kEnded)
                    return true;
            }
            futexWait(state, kSleeping, int(std::max<qint64>(1, resta / 1000000)));
        }
    }
};

thread_local Job *t_running = nullptr; // the job a worker runs now

// The caller's jobs, taken again once no thread holds them any more: a call is handed over
// without allocating anything. Only the waiter's thread hands calls over.
std::shared_ptr<Job> takeJob()
{
    thread_local std::vector<std::shared_ptr<Job>> livres;
    for (std::shared_ptr<Job> &j : livres) {
        if (j.use_count() == 1) {
            std::atomic_thread_fence(std::memory_order_acquire);
            j->ref.reset();
            j->owned = nullptr;
            j->leftBehind = nullptr;
            j->started = j->done = j->abandoned = false;
            j->state = Job::kRunning;
            j->answeredNs = 0;
            j->doneWith.clear();
            return j;
        }
    }
    auto j = std::make_shared<Job>();
    if (livres.size() < 8)
        livres.push_back(j);
    return j;
}

// The threads that run the calls being waited for. Those calls run one at a time, in the
// order they came: one that starts while another is waited for (a timer of the screens)
// waits for it, as it would have in place. A call let go while a connection was still being
// made no longer counts: the next one starts on another thread, and the one left behind
// ends by itself. Never torn down: a thread may still sit in such a call when the program
// ends. A worker sleeps on a word of its own and its caller on the job's (futexes: a wake
// is one system call, and nothing is locked again on waking).
class Workers
{
public:
    static Workers &instance()
    {
        static Workers *w = new Workers; // outlives every caller, see above
        return *w;
    }

    void post(const std::shared_ptr<Job> &job)
    {
        Worker *acorda = nullptr;
        {
            const std::lock_guard<std::mutex> l(m_m);
            if (m_corrente) {
                m_fila.push_back(job);
                return;
            }
            // the usual road: nothing queued, straight to a worker
            m_corrente = job;
            acorda = start();
        }
        // woken once the lock is free, so that it does not wake only to wait for it
        if (acorda)
            futexWake(acorda->bell);
    }

    // Gives up a call not yet started (true), or one still making its connection; false
    // when it runs with a connection to break.
    bool abandon(const std::shared_ptr<Job> &job, bool running)
    {
        const std::lock_guard<std::mutex> l(m_m);
        if (job->started && !running)
            return false;
        {
            const std::lock_guard<std::mutex> lj(job->m);
            if (job->done)
                return true;
            job->abandoned = true;
        }
        job->end();
        if (!job->started) {
            std::erase(m_fila, job);
        } else if (m_corrente == job) {
            m_corrente.reset();
            dispatch();
        }
        return true;
    }

    // A call runs on a worker now (one let go included).
    bool busy()
    {
        const std::lock_guard<std::mutex> l(m_m);
        if (m_corrente || !m_fila.empty())
            return true;
        for (auto &w : m_workers)
            if (w->busy)
                return true;
        return false;
    }

private:
    struct Worker
    {
        std::atomic<uint32_t> bell{0}; // 1: a job was handed to it
        std::shared_ptr<Job> job;
        bool busy = false;
    };

    // under m_m: the next call starts once none runs
    void dispatch()
    {
        if (m_corrente || m_fila.empty())
            return;
        m_corrente = m_fila.front();
        m_fila.pop_front();
        if (Worker *w = start())
            futexWake(w->bell);
    }

    // under m_m: m_corrente to a worker; the worker to wake, if it may be asleep
    Worker *start()
    {
        m_corrente->started = true;
        for (auto &w : m_workers) {
            if (!w->busy) {
                w->busy = true;
                w->job = m_corrente;
                return w->bell.exchange(1) == 0 ? w.get() : nullptr;
            }
        }
        m_workers.push_back(std::make_unique<Worker>());
        Worker *w = m_workers.back().get();
        w->busy = true;
        w->job = m_corrente;
        w->bell = 1;
        std::thread([this, w] { loop(*w); }).detach();
        return nullptr;
    }

    void loop(Worker &w)
    {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock<std::mutex> l(m_m);
                while (!w.job) {
                    w.bell = 0;
                    l.unlock();
                    futexWait(w.bell, 0, -1);
                    l.lock();
                }
                job = std::move(w.job);
                w.job.reset();
            }
            t_running = job.get();
            job->call();
            t_running = nullptr;
            bool undo = false;
            {
                const std::lock_guard<std::mutex> l(job->m);
                job->done = true;
                undo = job->abandoned && job->leftBehind;
            }
            if (!undo) {
                // free before its caller hears of the end: the caller's next call finds
                // this worker awake and takes it without waking anything
                {
                    const std::lock_guard<std::mutex> l(m_m);
                    w.busy = false;
                    if (m_corrente == job)
                        m_corrente.reset();
                    dispatch();
                }
                job->end();
                continue;
            }
            job->end();
            job->leftBehind();
            const std::lock_guard<std::mutex> l(m_m);
            w.busy = false;
            if (m_corrente == job)
                m_corrente.reset();
            job.reset();
            dispatch();
        }
    }

    std::mutex m_m;
    std::deque<std::unique_ptr<Worker>> m_workers;
    std::deque<std::shared_ptr<Job>> m_fila;
    std::shared_ptr<Job> m_corrente;
};

struct GateState
{
    std::atomic<CallWaiter> waiter{nullptr};
    std::atomic<std::thread::id> thread{};
    int waiting = 0; // calls of the waiter's thread past their quick moment
    std::atomic<bool> leaving{false};
    std::atomic<bool> abandoned{false}; // a call given up or let go
    std::mutex serversLock;
    std::map<const unsigned int *, QByteArray> servers; // handle -> database, as given
    // Cancels asked on connections (by handle) that may reach the server after their call
    // has ended: the server then stops the next request on that connection. Under
    // serversLock; anyLate says whether there is one, read without the lock.
    struct Late
    {
        QString words;
        bool stale = false; // asked in an action that has ended
    };
    std::map<const unsigned int *, Late> late;
    std::atomic<bool> anyLate{false};
    std::atomic<quint64> cancelsTaken{0};
};

GateState &state()
{
    static GateState *s = new GateState; // read by the exit's last steps, never torn down
    return *s;
}

// ---- the probe: is a server there at an address?

// Host and port of a server database path ("host:path", "host/port:path", "[v6]/port:path").
bool serverAddress(const QByteArray &database, QByteArray &host, QByteArray &port)
{
    QByteArray rest = database;
    if (rest.startsWith("inet://") || rest.startsWith("inet4://") || rest.startsWith("inet6://")) {
        rest = rest.mid(rest.indexOf("//") + 2);
        const qsizetype slash = rest.indexOf('/');
        if (slash <= 0)
            return false;
        host = rest.left(slash);
        port = "3050";
        if (const qsizetype c = host.lastIndexOf(':'); c > 0 && !host.endsWith(']')) {
            port = host.mid(c + 1);
            host = host.left(c);
        }
    } else {
        qsizetype fim = rest.indexOf(':');
        if (rest.startsWith('[')) {
            const qsizetype fecha = rest.indexOf(']');
            if (fecha < 0)
                return false;
            fim = rest.indexOf(':', fecha);
        }
        if (fim <= 0)
            return false;
        host = rest.left(fim);
        port = "3050";
        if (const qsizetype barra = host.lastIndexOf('/'); barra > 0) {
            port = host.mid(barra + 1);
            host = host.left(barra);
        }
    }
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    return !host.isEmpty() && !port.isEmpty();
}

void putInt(QByteArray &b, quint32 v)
{
    const char c[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    b.append(c, 4);
}

void putBytes(QByteArray &b, const QByteArray &bytes)
{
    putInt(b, quint32(bytes.size()));
    b.append(bytes);
    b.append(QByteArray((4 - bytes.size() % 4) % 4, '\0'));
}

// The first request of any client (op_connect, offering the oldest protocol a server of
// this version takes): a server reading its port answers it, accepting or refusing, before
// any user is checked. Nothing else is asked, and the connection is dropped at once.
QByteArray connectRequest(const QByteArray &file)
{
    QByteArray b;
    putInt(b, 1);  // op_connect
    putInt(b, 19); // op_attach
    putInt(b, 3);  // CONNECT_VERSION3
    putInt(b, 1);  // arch_generic
    putBytes(b, file);
    putInt(b, 1); // one protocol offered
    putBytes(b, QByteArray());
    putInt(b, 10); // PROTOCOL_VERSION10
    putInt(b, 1);  // arch_generic
    putInt(b, 2);  // ptype_rpc
    putInt(b, 3);  // ptype_batch_send
    putInt(b, 2);  // weight
    return b;
}

// Whether the server at `database`'s address answers within `ms`. A link that hangs may
// still take the connection (the far end's system does): only an answer to the request
// counts, never a connection taken and then silent or closed.
bool serverAnswers(const QByteArray &database, int ms)
{
    QByteArray host, port;
    if (!serverAddress(database, host, port))
        return false;
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    auto resta = [&] {
        return int(std::max<qint64>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now()).count()));
    };
    addrinfo dica{};
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *lista = nullptr;
    if (getaddrinfo(host.constData(), port.constData(), &dica, &lista) != 0 || !lista)
        return false;
    int s = -1;
    for (addrinfo *a = lista; a && s < 0 && resta() > 0; a = a->ai_next) {
        s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (s < 0)
            continue;
        if (::connect(s, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
            ::close(s);
            s = -1;
            continue;
        }
        pollfd p{s, POLLOUT, 0};
        int erro = 0;
        socklen_t n = sizeof erro;
        if (::poll(&p, 1, resta()) != 1 || ::getsockopt(s, SOL_SOCKET, SO_ERROR, &erro, &n) != 0 || erro != 0) {
            ::close(s);
            s = -1;
        }
    }
    freeaddrinfo(lista);
    if (s < 0)
        return false;
    const QByteArray pedido = connectRequest(database.mid(database.indexOf(':', database.startsWith('[') ? database.indexOf(']') : 0) + 1));
    bool respondeu = false;
    if (::send(s, pedido.constData(), size_t(pedido.size()), MSG_NOSIGNAL) == pedido.size()) {
        char resposta[16];
        pollfd p{s, POLLIN, 0};
        while (resta() > 0 && ::poll(&p, 1, resta()) == 1) {
            const ssize_t n = ::recv(s, resposta, sizeof resposta, 0);
            if (n > 0)
                respondeu = true;
            if (n != -1 || (errno != EINTR && errno != EAGAIN))
                break;
        }
    }
    ::close(s);
    return respondeu;
}

struct ProbeState
{
    std::atomic<PendingCall::Probe> result{PendingCall::Probe::None};
};

class Pending final : public PendingCall
{
public:
    Pending(std::shared_ptr<Job> job, std::span<unsigned int *const> handles)
        : m_job(std::move(job)), m_handles(handles.begin(), handles.end())
    {
    }

    bool waitFor(int ms) override { return m_job->waitEnded(ms); }

    void giveUp(const QString &why) override
    {
        if (!m_why.isEmpty())
            return;
        const QString words = why.isEmpty() ? QStringLiteral("a espera pelo servidor foi abandonada") : why;
        // not started yet (behind another call), or making a connection: let go at once
        if (Workers::instance().abandon(m_job, m_handles.empty())) {
            const std::lock_guard<std::mutex> l(m_job->m);
            if (m_job->abandoned) {
                m_why = words; // else it ended by itself meanwhile: what it made stands
                state().abandoned = true;
            }
            return;
        }
        m_why = words;
        state().abandoned = true;
        // the connection's socket shut in the client library: the call waiting on it
        // returns with a network error, and so does every later call on that connection
        for (unsigned int *h : m_handles) {
            if (doneWith(h))
                continue;
            isc_db_handle handle = h ? *h : 0;
            if (!handle)
                continue;
            ISC_STATUS_ARRAY status;
            fb_cancel_operation(status, &handle, fb_cancel_abort);
        }
    }

    bool givenUp() const override { return !m_why.isEmpty(); }

    void probe(int ms) override
    {
        if (m_probe && m_probe->result == Probe::Running)
            return;
        std::vector<QByteArray> enderecos;
        {
            GateState &s = state();
            const std::lock_guard<std::mutex> l(s.serversLock);
            for (unsigned int *h : m_handles)
                if (auto it = s.servers.find(h); it != s.servers.end())
                    enderecos.push_back(it->second);
        }
        m_probe = std::make_shared<ProbeState>();
        if (enderecos.empty()) {
            m_probe->result = Probe::Silent;
            return;
        }
        m_probe->result = Probe::Running;
        // on a thread of its own, which ends by itself within `ms`: every server the call
        // waits on must answer
        std::thread([r = m_probe, enderecos, ms] {
            bool todos = true;
            for (const QByteArray &e : enderecos)
                todos = todos && serverAnswers(e, ms);
            r->result = todos ? Probe::Answered : Probe::Silent;
        }).detach();
    }

    Probe probed() const override { return m_probe ? m_probe->result.load() : Probe::None; }

    bool cancel(const QString &why) override
    {
        if (m_handles.empty())
            return false;
        if (m_cancelled.isEmpty())
            m_cancelled = why.isEmpty() ? QStringLiteral("Operação cancelada.") : why;
        for (unsigned int *h : m_handles) {
            if (doneWith(h))
                continue;
            isc_db_handle handle = h ? *h : 0;
            if (!handle)
                continue;
            {
                // should the call end before the cancel reaches the server, the cancel stops
                // the next request there: that one fails in these words too
                GateState &s = state();
                const std::lock_guard<std::mutex> l(s.serversLock);
                s.late[h] = {m_cancelled, false};
                s.anyLate = true;
            }
            ISC_STATUS_ARRAY status;
            fb_cancel_operation(status, &handle, fb_cancel_raise);
        }
        return true;
    }
    const QString &cancelled() const { return m_cancelled; }

    qint64 elapsed() const override
    {
        return (nowNs() - std::max(m_job->startNs, m_job->answeredNs.load())) / 1000000;
    }

    const QString &why() const { return m_why; }

private:
    // A connection whose half of a pair has ended: a cancel raised on it would stop its
    // next call instead.
    bool doneWith(const unsigned int *h) const
    {
        const std::lock_guard<std::mutex> l(m_job->m);
        return std::find(m_job->doneWith.begin(), m_job->doneWith.end(), h) != m_job->doneWith.end();
    }

    std::shared_ptr<Job> m_job;
    std::vector<unsigned int *> m_handles;
    QString m_why;
    QString m_cancelled;
    std::shared_ptr<ProbeState> m_probe;
};

std::atomic<quint64> g_handOvers{0};

// A cancel asked earlier in this action on one of `handles` that may still stop a request
// there: its words in the outcome.
void lateCancel(std::span<unsigned int *const> handles, gate::Outcome &o)
{
    GateState &s = state();
    if (!s.anyLate)
        return;
    const std::lock_guard<std::mutex> l(s.serversLock);
    for (unsigned int *h : handles)
        if (auto it = s.late.find(h); it != s.late.end() && !it->second.stale)
            o.lateCancel = it->second.words;
}

// The connections among `handles` on which an action that has ended asked a cancel that may
// have reached the server after its call: forgotten now, given back to be cleared.
std::vector<unsigned int *> staleCancels(std::span<unsigned int *const> handles)
{
    std::vector<unsigned int *> r;
    GateState &s = state();
    if (!s.anyLate)
        return r;
    const std::lock_guard<std::mutex> l(s.serversLock);
    for (unsigned int *h : handles) {
        if (auto it = s.late.find(h); it != s.late.end() && it->second.stale) {
            r.push_back(h);
            s.late.erase(it);
        }
    }
    s.anyLate = !s.late.empty();
    return r;
}

gate::Outcome runJob(const std::shared_ptr<Job> &job, std::span<unsigned int *const> handles)
{
    g_handOvers.fetch_add(1, std::memory_order_relaxed);
    job->startNs = nowNs();
    Workers::instance().post(job);
    // ended by itself within the moment (nothing gives a call up before the waiter has it)
    if (job->waitEnded(kQuickCallMs)) {
        gate::Outcome o;
        lateCancel(handles, o);
        return o;
    }
    Pending pending(job, handles);
    GateState &s = state();
    if (s.leaving) {
        // the program is ending: nobody is asked, a link that hangs is let go
        if (!pending.waitFor(kLeavingMs - kQuickCallMs))
            pending.giveUp(QStringLiteral("o programa foi encerrado sem resposta do servidor"));
    } else {
        ++s.waiting;
        s.waiter.load()(pending);
        --s.waiting;
    }
    // the waiter returns once the call has ended; should it not have, it is waited for here
    // (never left running on what its caller owns)
    while (!pending.waitFor(1000)) {
    }
    gate::Outcome o;
    {
        const std::lock_guard<std::mutex> l(job->m);
        o.why = pending.why();
        o.letGo = job->abandoned;
        o.cancelled = pending.cancelled();
    }
    lateCancel(handles, o);
    return o;
}

} // namespace

void setCallWaiter(CallWaiter waiter)
{
    GateState &s = state();
    s.thread = std::this_thread::get_id();
    s.waiter = waiter;
}

quint64 cancelsTaken()
{
    return state().cancelsTaken.load();
}

void actionEnded()
{
    GateState &s = state();
    if (!s.anyLate)
        return;
    const std::lock_guard<std::mutex> l(s.serversLock);
    for (auto &[h, late] : s.late)
        late.stale = true;
}

quint64 handOvers()
{
    return g_handOvers.load(std::memory_order_relaxed);
}

bool callWaiting()
{
    return state().waiting > 0;
}

void setLeaving()
{
    state().leaving = true;
}

bool linkAbandoned()
{
    return state().abandoned || Workers::instance().busy();
}

namespace gate {

void noteServer(const unsigned int *handle, const QString &database)
{
    GateState &s = state();
    const std::lock_guard<std::mutex> l(s.serversLock);
    s.servers[handle] = database.toUtf8();
}

void forgetServer(const unsigned int *handle)
{
    GateState &s = state();
    const std::lock_guard<std::mutex> l(s.serversLock);
    s.servers.erase(handle);
    s.late.erase(handle);
    s.anyLate = !s.late.empty();
}

void forgetLateCancels()
{
    GateState &s = state();
    const std::lock_guard<std::mutex> l(s.serversLock);
    s.late.clear();
    s.anyLate = false;
}

void cancelTaken()
{
    forgetLateCancels();
    ++state().cancelsTaken;
}

bool anyServer()
{
    GateState &s = state();
    const std::lock_guard<std::mutex> l(s.serversLock);
    return !s.servers.empty();
}

void markAbandoned()
{
    state().abandoned = true;
}

bool wanted(bool remote)
{
    const GateState &s = state();
    return remote && s.waiter.load() && s.thread.load() == std::this_thread::get_id();
}

Outcome run(std::span<unsigned int *const> handles, CallRef call)
{
    const std::shared_ptr<Job> job = takeJob();
    // A cancel of an ended action that reached the server after its call had ended stops the
    // connection's next request whatever it is: a ping takes it first (sent behind the cancel,
    // it is answered once the server has read it), so that this call runs as asked.
    const std::vector<unsigned int *> velhos = staleCancels(handles);
    if (!velhos.empty()) {
        auto limpaEChama = [&velhos, call] {
            for (unsigned int *h : velhos) {
                isc_db_handle handle = h ? *h : 0;
                if (!handle)
                    continue;
                ISC_STATUS_ARRAY status;
                fb_ping(status, &handle);
            }
            call();
        };
        job->ref = CallRef(limpaEChama);
        return runJob(job, handles);
    }
    job->ref = call;
    return runJob(job, handles);
}

Outcome runDetached(std::function<void()> call, std::function<void()> leftBehind)
{
    const std::shared_ptr<Job> job = takeJob();
    job->owned = std::move(call);
    job->leftBehind = std::move(leftBehind);
    return runJob(job, {});
}

bool idle()
{
    return !Workers::instance().busy();
}

void *runningCall()
{
    return t_running;
}

void connectionDone(void *call, const unsigned int *handle)
{
    if (!call)
        return;
    Job *j = static_cast<Job *>(call);
    const std::lock_guard<std::mutex> l(j->m);
    j->doneWith.push_back(handle);
}

void answered()
{
    if (Job *j = t_running)
        j->answeredNs = nowNs();
}

} // namespace gate

} // namespace fb
