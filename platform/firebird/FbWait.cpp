#include "FbGate.h"

#include <ibase.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace fb {

namespace {

struct Job
{
    std::function<void()> call;
    std::function<void()> leftBehind;
    std::mutex m;
    std::condition_variable cv;
    bool started = false;   // under the workers' lock
    bool done = false;      // under m
    bool abandoned = false; // under m (and the workers' lock)
};

// The threads that run the calls being waited for. Those calls run one at a time, in the
// order they came: one that starts while another is waited for (a timer of the screens)
// waits for it, as it would have in place. A call let go while a connection was still being
// made no longer counts: the next one starts on another thread, and the one left behind
// ends by itself. Never torn down: a thread may still sit in such a call when the program
// ends.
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
        const std::lock_guard<std::mutex> l(m_m);
        m_fila.push_back(job);
        dispatch();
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
        job->cv.notify_all();
        if (!job->started) {
            std::erase(m_fila, job);
        } else if (m_corrente == job) {
            m_corrente.reset();
            dispatch();
        }
        return true;
    }

private:
    struct Worker
    {
        std::condition_variable cv;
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
        m_corrente->started = true;
        for (auto &w : m_workers) {
            if (!w->busy) {
                w->busy = true;
                w->job = m_corrente;
                w->cv.notify_one();
                return;
            }
        }
        m_workers.push_back(std::make_unique<Worker>());
        Worker *w = m_workers.back().get();
        w->busy = true;
        w->job = m_corrente;
        std::thread([this, w] { loop(*w); }).detach();
    }

    void loop(Worker &w)
    {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock<std::mutex> l(m_m);
                w.cv.wait(l, [&w] { return w.job != nullptr; });
                job = std::move(w.job);
                w.job.reset();
            }
            job->call();
            bool undo = false;
            {
                const std::lock_guard<std::mutex> l(job->m);
                job->done = true;
                undo = job->abandoned && job->leftBehind;
            }
            job->cv.notify_all();
            if (undo)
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
};

GateState &state()
{
    static GateState s;
    return s;
}

class Pending final : public PendingCall
{
public:
    Pending(std::shared_ptr<Job> job, const std::vector<unsigned int *> &handles) : m_job(std::move(job)), m_handles(handles)
    {
        m_start = std::chrono::steady_clock::now();
    }

    bool waitFor(int ms) override
    {
        std::unique_lock<std::mutex> l(m_job->m);
        return m_job->cv.wait_for(l, std::chrono::milliseconds(ms),
                                  [this] { return m_job->done || m_job->abandoned; });
    }

    void giveUp(const QString &why) override
    {
        if (!m_why.isEmpty())
            return;
        const QString words = why.isEmpty() ? QStringLiteral("a espera pelo servidor foi abandonada") : why;
        // not started yet (behind another call), or making a connection: let go at once
        if (Workers::instance().abandon(m_job, m_handles.empty())) {
            const std::lock_guard<std::mutex> l(m_job->m);
            if (m_job->abandoned)
                m_why = words; // else it ended by itself meanwhile: what it made stands
            return;
        }
        m_why = words;
        // the connection's socket shut in the client library: the call waiting on it
        // returns with a network error, and so does every later call on that connection
        for (unsigned int *h : m_handles) {
            isc_db_handle handle = h ? *h : 0;
            if (!handle)
                continue;
            ISC_STATUS_ARRAY status;
            fb_cancel_operation(status, &handle, fb_cancel_abort);
        }
    }

    bool givenUp() const override { return !m_why.isEmpty(); }

    qint64 elapsed() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start).count();
    }

    const QString &why() const { return m_why; }

private:
    std::shared_ptr<Job> m_job;
    std::vector<unsigned int *> m_handles;
    std::chrono::steady_clock::time_point m_start;
    QString m_why;
};

gate::Outcome runJob(std::shared_ptr<Job> job, const std::vector<unsigned int *> &handles)
{
    Workers::instance().post(job);
    Pending pending(job, handles);
    if (pending.waitFor(kQuickCallMs))
        return {};
    GateState &s = state();
    ++s.waiting;
    s.waiter.load()(pending);
    --s.waiting;
    // the waiter returns once the call has ended; should it not have, it is waited for here
    // (never left running on what its caller owns)
    while (!pending.waitFor(1000)) {
    }
    const std::lock_guard<std::mutex> l(job->m);
    return {pending.why(), job->abandoned};
}

} // namespace

void setCallWaiter(CallWaiter waiter)
{
    GateState &s = state();
    s.thread = std::this_thread::get_id();
    s.waiter = waiter;
}

bool callWaiting()
{
    return state().waiting > 0;
}

namespace gate {

bool wanted(bool remote)
{
    const GateState &s = state();
    return remote && s.waiter.load() && s.thread.load() == std::this_thread::get_id();
}

Outcome run(const std::vector<unsigned int *> &handles, std::function<void()> call)
{
    auto job = std::make_shared<Job>();
    job->call = std::move(call);
    return runJob(std::move(job), handles);
}

Outcome runDetached(std::function<void()> call, std::function<void()> leftBehind)
{
    auto job = std::make_shared<Job>();
    job->call = std::move(call);
    job->leftBehind = std::move(leftBehind);
    return runJob(std::move(job), {});
}

} // namespace gate

} // namespace fb
