#include "FbClient.h"
#include "FbInternal.h"
#include "FbObserver.h"

#include <chrono>
#include <future>
#include <thread>

namespace fb {

Error::Error(QString message, int sqlCode, long gdsCode)
    : m_message(std::move(message)), m_sqlCode(sqlCode), m_gdsCode(gdsCode), m_what(m_message.toUtf8())
{
}

bool Error::isConflict() const
{
    for (long c : m_codes)
        if (c == isc_update_conflict || c == isc_deadlock || c == isc_lock_conflict || c == isc_lock_timeout)
            return true;
    return false;
}

bool Error::isDuplicateKey() const
{
    for (long c : m_codes)
        if (c == isc_unique_key_violation || c == isc_no_dup)
            return true;
    return false;
}

bool Error::isConnectionLost() const
{
    for (long c : m_codes) {
        switch (c) {
        case isc_network_error:
        case isc_net_read_err:
        case isc_net_write_err:
        case isc_net_connect_err:
        case isc_net_connect_listen_err:
        case isc_net_event_connect_err:
        case isc_net_event_listen_err:
        case isc_net_event_connect_timeout:
        case isc_net_server_shutdown:
        case isc_lost_db_connection:
        case isc_conn_lost:
        case isc_att_shutdown:
        case isc_shutdown:
        case isc_shutdown_timeout:
            return true;
        default:
            break;
        }
    }
    return false;
}

Error Error::connectionLost(const QString &message)
{
    Error e(message, -902, isc_network_error);
    e.setCodes({isc_network_error});
    return e;
}

Param Param::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return Param();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return Param(v.value<Currency>());
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        return Param(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Param(v.toDouble());
    case QMetaType::QDate:
        return Param(v.toDate());
    case QMetaType::QTime:
        return Param(v.toTime());
    case QMetaType::QDateTime:
        return Param(v.toDateTime());
    case QMetaType::QByteArray:
        return Param(v.toByteArray());
    case QMetaType::Bool:
        return Param(QString(v.toBool() ? QStringLiteral("S") : QStringLiteral("N")));
    default:
        return Param(v.toString());
    }
}

QString quoteIdentifierText(const QString &text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

void setPrepareObserver(std::function<void(const QString &sql)> observer)
{
    prepareObserver() = std::move(observer);
}

void setCallObserver(std::function<void(const char *call, const QString &sql)> observer)
{
    callObserver() = std::move(observer);
}

void forgetKeptDescriptions() { detail::forgetDescriptions(); }

// ---------------------------------------------------------------- pairs

namespace {

// An error of one half of a pair, as the wait's outcome makes it: a pair given up failed as
// a lost link in the waiter's words, one whose statement the operator cancelled in the wait's.
[[noreturn]] void rethrowPaired(const std::exception_ptr &erro, const gate::Outcome &outcome)
{
    try {
        std::rethrow_exception(erro);
    } catch (const Error &e) {
        if (!outcome.why.isEmpty())
            throw Error::connectionLost(outcome.why);
        const QString &words = !outcome.cancelled.isEmpty() ? outcome.cancelled : outcome.lateCancel;
        if (!words.isEmpty()) {
            for (long c : e.codes()) {
                if (c == isc_cancelled) {
                    gate::cancelTaken();
                    Error c2(words, e.sqlCode(), kCancelled);
                    c2.setCodes({kCancelled});
                    throw c2;
                }
            }
        }
        throw;
    }
}

} // namespace

void together(Attachment &a, const std::function<void()> &first, Attachment &b, const std::function<void()> &second)
{
    if (&a == &b || !(a.isRemote() || b.isRemote())) {
        first();
        second();
        return;
    }
    std::exception_ptr erroA, erroB;
    // the second half on a thread beside the first; its calls run in place there, as the
    // first's do on the thread that runs the pair
    auto ambas = [&] {
        // a half that has ended leaves its connection out of a give-up or a cancel of the
        // other's wait
        void *const chamada = gate::runningCall();
        auto acabou = [chamada](Attachment &db) { gate::connectionDone(chamada, static_cast<unsigned int *>(db.handle())); };
        std::thread beside([&] {
            try {
                second();
            } catch (...) {
                erroB = std::current_exception();
            }
            acabou(b);
        });
        try {
            first();
        } catch (...) {
            erroA = std::current_exception();
        }
        acabou(a);
        beside.join();
    };
    gate::Outcome outcome;
    if (gate::wanted(true)) {
        unsigned int *const handles[] = {static_cast<unsigned int *>(a.handle()), static_cast<unsigned int *>(b.handle())};
        outcome = gate::run(handles, gate::CallRef(ambas));
        if (outcome.letGo)
            throw Error::connectionLost(outcome.why);
    } else {
        ambas();
    }
    if (erroA)
        rethrowPaired(erroA, outcome);
    if (erroB)
        rethrowPaired(erroB, outcome);
}

// ---------------------------------------------------------------- shutdown

namespace {
struct ShutdownHook
{
    void (*callback)(void *) = nullptr;
    void *arg = nullptr;
};
ShutdownHook g_shutdown;

// Called with fb_shut_confirmation before the library shuts itself down. On a signal
// the program ends on its own (closing its attachments in its own thread, through its
// event loop), so the library's teardown is declined: a non-zero answer cancels it.
// Without a callback the library's own shutdown goes ahead.
int shutdownTrampoline(const int reason, const int, void *)
{
    if (reason == fb_shutrsn_signal && g_shutdown.callback) {
        g_shutdown.callback(g_shutdown.arg);
        return 1;
    }
    return 0;
}
} // namespace

void onShutdown(void (*callback)(void *arg), void *arg)
{
    g_shutdown = {callback, arg};
    ISC_STATUS_ARRAY status;
    fb_shutdown_callback(status, shutdownTrampoline, fb_shut_confirmation, nullptr);
}

bool shutdownClient(unsigned int timeoutMs)
{
    // a positive reason: the program's own, not one of the library's
    if (!gate::anyServer()) {
        fb_shutdown(timeoutMs, 1);
        return true;
    }
    // A server connection whose link hangs holds the library's shutdown for as long as the
    // link stays frozen: it runs on a thread of its own, and past its time it is left there.
    auto feito = std::make_shared<std::promise<void>>();
    std::future<void> fim = feito->get_future();
    std::thread([timeoutMs, feito] {
        fb_shutdown(timeoutMs, 1);
        feito->set_value();
    }).detach();
    if (fim.wait_for(std::chrono::milliseconds(timeoutMs + 1000)) == std::future_status::ready)
        return true;
    gate::markAbandoned();
    return false;
}

} // namespace fb
