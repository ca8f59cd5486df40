#pragma once
// Inside the database layer: what its files share (the calls into the client library, their
// errors and their road through the waiter, the observers, the conversions of values and of
// the statements' descriptions). Nothing outside platform/firebird includes it.

#include "FbClient.h"
#include "FbGate.h"

#include "Cp1252.h"

#include <ibase.h>

#include <QRegularExpression>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace fb::detail {

inline constexpr unsigned short kDialect = SQL_DIALECT_V6;

inline std::function<void(const char *, const QString &)> &callObserver()
{
    static std::function<void(const char *, const QString &)> f;
    return f;
}

// Tells the call observer (benchmarks) that a call into the client library has returned
// (one at a time: the two halves of a pair run on two threads).
inline void observe(const char *call, const QString &sql = QString())
{
    if (callObserver()) {
        static std::mutex m;
        const std::lock_guard<std::mutex> l(m);
        callObserver()(call, sql);
    }
}

inline QString statusText(const ISC_STATUS *status)
{
    QStringList parts;
    const ISC_STATUS *p = status;
    char buf[1024];
    while (fb_interpret(buf, sizeof buf, &p) > 0)
        parts << cp1252::decode(buf, qsizetype(std::strlen(buf)));
    return parts.join(u'\n');
}

[[noreturn]] inline void raise(const ISC_STATUS *status)
{
    Error e(statusText(status), int(isc_sqlcode(status)), long(status[1]));
    std::vector<long> codes;
    for (const ISC_STATUS *p = status; *p != isc_arg_end && p < status + ISC_STATUS_LENGTH - 1;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(long(*p));
        p += kind == isc_arg_cstring ? 2 : 1;
    }
    e.setCodes(std::move(codes));
    throw e;
}

inline void check(const ISC_STATUS *status)
{
    if (status[0] == 1 && status[1])
        raise(status);
}

// Whether `status` says the call was stopped by a cancel.
inline bool cancelledStatus(const ISC_STATUS *status)
{
    for (const ISC_STATUS *p = status; *p != isc_arg_end && p < status + ISC_STATUS_LENGTH - 1;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds && *p == isc_cancelled)
            return true;
        p += kind == isc_arg_cstring ? 2 : 1;
    }
    return false;
}

// A call given up by the waiter (FbWait.h) fails as a lost link in the waiter's words (what
// the client library says then is only the break the give-up made); one that ended well all
// the same stands. One let go never filled its status.
inline void failIfGivenUp(const ISC_STATUS *status, const gate::Outcome &outcome)
{
    if (outcome.letGo)
        throw Error::connectionLost(outcome.why);
    const bool failed = status[0] == 1 && status[1];
    if (!outcome.why.isEmpty() && failed)
        throw Error::connectionLost(outcome.why);
    // its statement cancelled by the waiter, now or by a cancel of an earlier call that came
    // late: refused in the waiter's words, the connection untouched
    const QString &words = !outcome.cancelled.isEmpty() ? outcome.cancelled : outcome.lateCancel;
    if (!words.isEmpty() && failed && cancelledStatus(status)) {
        gate::cancelTaken();
        Error e(words, int(isc_sqlcode(status)), kCancelled);
        e.setCodes({kCancelled});
        throw e;
    }
}

// A call that may wait on the network: run through the waiter when its connection is on a
// server and the caller is the waiter's thread, else in place.
template <class F>
void onServer(const ISC_STATUS *status, Attachment *db, F &&call)
{
    if (!db || !gate::wanted(db->isRemote())) {
        call();
        return;
    }
    unsigned int *const handles[] = {static_cast<unsigned int *>(db->handle())};
    failIfGivenUp(status, gate::run(handles, gate::CallRef(call)));
}

// The same for a call on the connections of a transaction (`remote`: one is on a server).
template <class F>
void onServer(const ISC_STATUS *status, bool remote, const std::vector<unsigned int *> &handles, F &&call)
{
    if (!gate::wanted(remote)) {
        call();
        return;
    }
    failIfGivenUp(status, gate::run(handles, gate::CallRef(call)));
}

// The same where nothing may be thrown (a release, a rollback): a call given up has failed.
template <class... Args>
void onServerQuietly(const ISC_STATUS *status, Args &&...args) noexcept
{
    try {
        onServer(status, std::forward<Args>(args)...);
    } catch (...) {
    }
}

inline bool failed(const ISC_STATUS *status)
{
    return status[0] == 1 && status[1];
}

// A call of the waiter's thread on a server connection, handed over as onServer does, its
// outcome given back instead of thrown (for a call that makes several requests in turn).
template <class F>
gate::Outcome handOver(Attachment *db, F &&call)
{
    unsigned int *const handles[] = {static_cast<unsigned int *>(db->handle())};
    return gate::run(handles, gate::CallRef(call));
}

// What onServer and check would throw for `status` after a call of `outcome`, kept to be
// thrown later.
inline std::optional<Error> errorOf(const ISC_STATUS *status, const gate::Outcome &outcome)
{
    try {
        failIfGivenUp(status, outcome);
        check(status);
    } catch (const Error &e) {
        return e;
    }
    return std::nullopt;
}

// Whether a call of this thread on `db` goes through the waiter (FbWait.h).
inline bool handedOver(Attachment *db)
{
    return db && gate::wanted(db->isRemote());
}

// Text the database cannot hold would reach it as "?" (or, with a NUL, cut short):
// refuse it instead of storing something else than what was asked.
inline void checkStorable(const QString &text)
{
    const QString why = cp1252::unstorableMessage(text);
    if (!why.isEmpty())
        throw Error(why);
}

// Days between Firebird's day zero (17 Nov 1858) and a date.
inline const QDate kEpoch(1858, 11, 17);

inline ISC_DATE toIscDate(const QDate &d) { return ISC_DATE(kEpoch.daysTo(d)); }
inline ISC_TIME toIscTime(const QTime &t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }
inline QDate fromIscDate(ISC_DATE d) { return kEpoch.addDays(d); }
inline QTime fromIscTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }

// A change of structure, which finds the tables of prepared statements in use.
inline bool changesStructure(const QString &sql)
{
    static const QRegularExpression ddl(QStringLiteral("^\\s*(create|alter|drop|recreate)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}

// Forgets the descriptions Statement::keepDescription kept (a change of structure).
void forgetDescriptions() noexcept;

inline std::function<void(const QString &)> &prepareObserver()
{
    static std::function<void(const QString &)> f;
    return f;
}

struct XsqldaDeleter
{
    void operator()(XSQLDA *p) const { std::free(p); }
};
using XsqldaPtr = std::unique_ptr<XSQLDA, XsqldaDeleter>;

inline XsqldaPtr newSqlda(int n)
{
    n = qMax(n, 1);
    auto *p = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
    p->version = SQLDA_VERSION1;
    p->sqln = short(n);
    return XsqldaPtr(p);
}

// Points an input variable at a copy of `data` kept in `buf` (never empty: the client
// library reads at least a byte), as a nullable value of that type and scale.
inline void fillInput(XSQLVAR &v, QByteArray &buf, short type, short scale, const void *data, qsizetype len)
{
    buf = QByteArray(static_cast<const char *>(data), len);
    if (buf.isEmpty())
        buf = QByteArray(1, '\0');
    v.sqltype = short(type | 1);
    v.sqlscale = scale;
    v.sqllen = short(len);
    v.sqldata = buf.data();
}

// Hands a value to the input of a statement: its text (in the database's character set) to
// `setText`, any other kind as the client library's type, scale and bytes to `setBuffer`.
// False for a null, which has no bytes.
template <class SetText, class SetBuffer>
bool encodeParam(const Param &p, SetText &&setText, SetBuffer &&setBuffer)
{
    bool valor = true;
    std::visit(
        [&](const auto &x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, QString>) {
                checkStorable(x);
                setText(cp1252::encode(x));
            } else if constexpr (std::is_same_v<T, QByteArray>) {
                setText(x);
            } else if constexpr (std::is_same_v<T, qint64>) {
                const ISC_INT64 n = x;
                setBuffer(SQL_INT64, 0, &n, sizeof n);
            } else if constexpr (std::is_same_v<T, Currency>) {
                const ISC_INT64 n = x.raw();
                setBuffer(SQL_INT64, -4, &n, sizeof n);
            } else if constexpr (std::is_same_v<T, double>) {
                setBuffer(SQL_DOUBLE, 0, &x, sizeof x);
            } else if constexpr (std::is_same_v<T, QDate>) {
                const ISC_DATE n = toIscDate(x);
                setBuffer(SQL_TYPE_DATE, 0, &n, sizeof n);
            } else if constexpr (std::is_same_v<T, QTime>) {
                const ISC_TIME n = toIscTime(x);
                setBuffer(SQL_TYPE_TIME, 0, &n, sizeof n);
            } else if constexpr (std::is_same_v<T, QDateTime>) {
                ISC_TIMESTAMP ts;
                ts.timestamp_date = toIscDate(x.date());
                ts.timestamp_time = toIscTime(x.time());
                setBuffer(SQL_TIMESTAMP, 0, &ts, sizeof ts);
            } else {
                valor = false;
            }
        },
        p.storage());
    return valor;
}

// This process's registry of its connections (FbConnectionRegistry.cpp): `id`, a server
// number of a connection on `database`, is no longer in use; `lost`, its end did not reach
// the server.
void forgetOwn(const QString &database, qint64 id, bool lost = false);
// The same for a connection known only by a number read beside a statement (noteServerId).
void forgetNoted(const QString &database, qint64 id, bool lost = false);

} // namespace fb::detail

namespace fb {
// the files of this layer call the helpers as their own
using namespace detail;
} // namespace fb
