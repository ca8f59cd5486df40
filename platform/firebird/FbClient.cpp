#include "FbClient.h"
#include "FbEnvironment.h"
#include "FbGate.h"
#include "FbObserver.h"
#include "FbOnce.h"

#include "Cp1252.h"

#include <ibase.h>

#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace fb {

namespace {

constexpr unsigned short kDialect = SQL_DIALECT_V6;

std::function<void(const char *, const QString &)> &callObserver()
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

QString statusText(const ISC_STATUS *status)
{
    QStringList parts;
    const ISC_STATUS *p = status;
    char buf[1024];
    while (fb_interpret(buf, sizeof buf, &p) > 0)
        parts << cp1252::decode(buf, qsizetype(std::strlen(buf)));
    return parts.join(u'\n');
}

[[noreturn]] void raise(const ISC_STATUS *status)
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

// A call given up by the waiter (FbWait.h) fails as a lost link, in the waiter's words
// beside the library's; one that ended well all the same stands. One let go never filled
// its status.
void failIfGivenUp(const ISC_STATUS *status, const gate::Outcome &outcome)
{
    if (outcome.letGo)
        throw Error::connectionLost(outcome.why);
    const bool failed = status[0] == 1 && status[1];
    if (!outcome.why.isEmpty() && failed)
        throw Error::connectionLost(outcome.why + QStringLiteral(" (") + statusText(status) + u')');
    // its statement cancelled by the waiter: refused in the waiter's words, the connection
    // untouched
    if (!outcome.cancelled.isEmpty() && failed) {
        bool cancelled = false;
        for (const ISC_STATUS *p = status; *p != isc_arg_end && p < status + ISC_STATUS_LENGTH - 1;) {
            const ISC_STATUS kind = *p++;
            cancelled = cancelled || (kind == isc_arg_gds && *p == isc_cancelled);
            p += kind == isc_arg_cstring ? 2 : 1;
        }
        if (cancelled) {
            Error e(outcome.cancelled, int(isc_sqlcode(status)), kCancelled);
            e.setCodes({kCancelled});
            throw e;
        }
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
std::optional<Error> errorOf(const ISC_STATUS *status, const gate::Outcome &outcome)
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
void checkStorable(const QString &text)
{
    const QString why = cp1252::unstorableMessage(text);
    if (!why.isEmpty())
        throw Error(why);
}

// Days between Firebird's day zero (17 Nov 1858) and a date.
const QDate kEpoch(1858, 11, 17);

ISC_DATE toIscDate(const QDate &d) { return ISC_DATE(kEpoch.daysTo(d)); }
ISC_TIME toIscTime(const QTime &t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }
QDate fromIscDate(ISC_DATE d) { return kEpoch.addDays(d); }
QTime fromIscTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }

// A change of structure, which finds the tables of prepared statements in use.
bool changesStructure(const QString &sql)
{
    static const QRegularExpression ddl(QStringLiteral("^\\s*(create|alter|drop|recreate)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}

void appendDpbString(QByteArray &dpb, char tag, const QByteArray &value)
{
    dpb.append(tag);
    dpb.append(char(qMin<qsizetype>(value.size(), 255)));
    dpb.append(value.left(255));
}

void appendDpbInt(QByteArray &dpb, char tag, quint32 value)
{
    dpb.append(tag);
    dpb.append(char(4));
    for (int i = 0; i < 4; ++i)
        dpb.append(char((value >> (8 * i)) & 0xff)); // least significant byte first
}

// The connection's parameters; `setPageBuffers` not negative writes that count in the header.
QByteArray makeDpb(const QString &user, const QString &password, int setPageBuffers)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    appendDpbString(dpb, isc_dpb_user_name, cp1252::encode(user));
    appendDpbString(dpb, isc_dpb_password, cp1252::encode(password));
    appendDpbString(dpb, isc_dpb_lc_ctype, "ISO8859_1");
    // the cache asked for: the engine keeps the header's count instead when it has one
    appendDpbInt(dpb, isc_dpb_num_buffers, quint32(kPageBuffers));
    if (setPageBuffers >= 0)
        appendDpbInt(dpb, isc_dpb_set_page_buffers, quint32(setPageBuffers));
    return dpb;
}

struct XsqldaDeleter
{
    void operator()(XSQLDA *p) const { std::free(p); }
};
using XsqldaPtr = std::unique_ptr<XSQLDA, XsqldaDeleter>;

XsqldaPtr newSqlda(int n)
{
    n = qMax(n, 1);
    auto *p = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
    p->version = SQLDA_VERSION1;
    p->sqln = short(n);
    return XsqldaPtr(p);
}

} // namespace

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

// ---------------------------------------------------------------- Attachment

struct Attachment::Beside
{
    std::thread thread;
    std::mutex m;
    std::condition_variable cv;
    bool done = false; // under m
};

Attachment::Attachment() = default;

Attachment::~Attachment() { detach(); }

void Attachment::runBeside(std::function<void()> work)
{
    waitBeside();
    auto b = std::make_unique<Beside>();
    Beside *const p = b.get();
    b->thread = std::thread([p, work = std::move(work)] {
        work();
        {
            const std::lock_guard<std::mutex> l(p->m);
            p->done = true;
        }
        p->cv.notify_all();
    });
    m_beside = std::move(b);
}

void Attachment::waitBeside() noexcept
{
    if (!m_beside)
        return;
    Beside *const b = m_beside.get();
    auto espera = [b] {
        std::unique_lock<std::mutex> l(b->m);
        b->cv.wait(l, [b] { return b->done; });
    };
    bool acabou = false;
    {
        const std::lock_guard<std::mutex> l(b->m);
        acabou = b->done;
    }
    // a give-up breaks the connection, and the work ends failing on it
    if (!acabou && gate::wanted(m_remote)) {
        unsigned int *const handles[] = {&m_handle};
        gate::run(handles, gate::CallRef(espera));
    }
    b->thread.join();
    m_beside.reset();
}

void *Attachment::handle() { return &m_handle; }

bool Attachment::isAttached() const { return m_handle != 0; }

void Attachment::attach(const QString &database, const QString &user, const QString &password)
{
    open(database, user, password, -1);
}

void Attachment::open(const QString &database, const QString &user, const QString &password, int setPageBuffers)
{
    detach();
    ISC_STATUS_ARRAY status;
    const QByteArray path = cp1252::encode(database);
    const QByteArray dpb = makeDpb(user, password, setPageBuffers);
    const bool remote = isServerPath(database);
    if (gate::wanted(remote)) {
        // A connection being made has no link to break: the call owns what it touches, so
        // that, given up, it is let go to end by itself, the connection it may yet make
        // ended there.
        struct Call
        {
            QByteArray path;
            QByteArray dpb;
            ISC_STATUS_ARRAY status{};
            isc_db_handle handle = 0;
        };
        auto c = std::make_shared<Call>();
        c->path = path;
        c->dpb = dpb;
        const gate::Outcome outcome = gate::runDetached(
            [c] {
                isc_attach_database(c->status, short(c->path.size()), c->path.constData(), &c->handle,
                                    short(c->dpb.size()), c->dpb.constData());
            },
            [c] {
                if (c->handle) {
                    ISC_STATUS_ARRAY ignored;
                    isc_detach_database(ignored, &c->handle);
                }
            });
        if (outcome.letGo)
            throw Error::connectionLost(outcome.why);
        std::copy(std::begin(c->status), std::end(c->status), std::begin(status));
        m_handle = c->handle;
    } else {
        isc_attach_database(status, short(path.size()), path.constData(), &m_handle, short(dpb.size()), dpb.constData());
    }
    observe("attach");
    if (status[0] == 1 && status[1]) {
        m_handle = 0;
        raise(status);
    }
    attached(database, user, password, remote);
}

namespace {
// This process's connections in use, by database and server number, and those it lost
// (their end refused on a broken link: the server may keep them a while).
std::mutex g_ownMutex;
std::multimap<QString, qint64> g_ownConnections;
std::multimap<QString, qint64> g_lostConnections;

void eraseEntry(std::multimap<QString, qint64> &map, const QString &database, qint64 id)
{
    auto [from, to] = map.equal_range(database);
    for (auto it = from; it != to; ++it)
        if (it->second == id) {
            map.erase(it);
            return;
        }
}

void forgetOwn(const QString &database, qint64 id, bool lost = false)
{
    if (id < 0)
        return;
    const std::lock_guard<std::mutex> l(g_ownMutex);
    eraseEntry(g_ownConnections, database, id);
    if (lost)
        g_lostConnections.emplace(database, id);
}
} // namespace

void Attachment::attached(const QString &database, const QString &user, const QString &password, bool remote)
{
    forgetOwn(m_database, std::exchange(m_serverId, -1));
    m_database = database;
    m_user = user;
    m_password = password;
    m_remote = remote;
    ++m_generation;
    if (remote)
        gate::noteServer(&m_handle, database);
}

void Attachment::attachTogether(Attachment &a, const QString &databaseA, Attachment &b, const QString &databaseB,
                                const QString &user, const QString &password, std::exception_ptr &failA,
                                std::exception_ptr &failB)
{
    a.detach();
    b.detach();
    failA = nullptr;
    failB = nullptr;
    // as attach's: owned by the call, which may be let go to end by itself. Let go, a
    // connection already made is still taken (the other one's link hanging): whichever of
    // the caller and the call's end comes first to a connection made decides whether it is
    // kept or ended.
    struct Call
    {
        enum : int { kRunning, kMade, kTaken, kEnded };
        QByteArray path;
        QByteArray dpb;
        ISC_STATUS_ARRAY status{};
        isc_db_handle handle = 0;
        std::atomic<int> state{kRunning};
        void operator()()
        {
            isc_attach_database(status, short(path.size()), path.constData(), &handle, short(dpb.size()), dpb.constData());
            state.store(kMade);
        }
        bool take()
        {
            int made = kMade;
            return state.compare_exchange_strong(made, kTaken);
        }
    };
    struct Calls
    {
        Call c[2];
    };
    auto calls = std::make_shared<Calls>();
    const QByteArray dpb = makeDpb(user, password, -1);
    calls->c[0].path = cp1252::encode(databaseA);
    calls->c[1].path = cp1252::encode(databaseB);
    calls->c[0].dpb = calls->c[1].dpb = dpb;
    const bool remote[2] = {isServerPath(databaseA), isServerPath(databaseB)};
    const auto both = [calls] {
        std::thread second([calls] { calls->c[1](); });
        calls->c[0]();
        second.join();
    };
    gate::Outcome outcome;
    if (gate::wanted(remote[0] || remote[1])) {
        outcome = gate::runDetached(both, [calls] {
            for (Call &c : calls->c) {
                int made = Call::kMade;
                if (c.state.compare_exchange_strong(made, Call::kEnded) && c.handle) {
                    ISC_STATUS_ARRAY ignored;
                    isc_detach_database(ignored, &c.handle);
                }
            }
        });
    } else if (remote[0] || remote[1]) {
        both();
    } else {
        // two files of this computer: nothing to overlap
        calls->c[0]();
        calls->c[1]();
    }
    Attachment *const dbs[2] = {&a, &b};
    std::exception_ptr *const fails[2] = {&failA, &failB};
    const QString *const paths[2] = {&databaseA, &databaseB};
    for (int i = 0; i < 2; ++i) {
        Call &c = calls->c[i];
        if (!c.take()) {
            // let go while this one was still being made
            *fails[i] = std::make_exception_ptr(Error::connectionLost(outcome.why));
            continue;
        }
        observe("attach");
        if (c.status[0] == 1 && c.status[1]) {
            try {
                raise(c.status);
            } catch (...) {
                *fails[i] = std::current_exception();
            }
            continue;
        }
        dbs[i]->m_handle = c.handle;
        c.handle = 0;
        dbs[i]->attached(*paths[i], user, password, remote[i]);
    }
}

void Attachment::create(const QString &database, const QString &user, const QString &password, int pageSize)
{
    detach();
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE %4 DEFAULT CHARACTER SET ISO8859_1")
                            .arg(quoteIdentifierText(database), quoteIdentifierText(user),
                                 quoteIdentifierText(password))
                            .arg(pageSize);
    const QByteArray bytes = cp1252::encode(sql);
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = 0;
    isc_dsql_execute_immediate(status, &m_handle, &tr, 0, bytes.constData(), kDialect, nullptr);
    if (status[0] == 1 && status[1]) {
        m_handle = 0;
        raise(status);
    }
    m_database = database;
    // CREATE DATABASE attaches with the default connection character set; attach again
    // so this connection speaks ISO8859_1 like every other, writing the cache's pages in the
    // new header on the way.
    open(database, user, password, kPageBuffers);
}

int Attachment::headerPageBuffers()
{
    const char items[] = {isc_info_set_page_buffers, isc_info_end};
    char buf[64] = {};
    ISC_STATUS_ARRAY status;
    onServer(status, this, [&] { isc_database_info(status, &m_handle, sizeof items, items, short(sizeof buf), buf); });
    observe("info");
    check(status);
    if (buf[0] != isc_info_set_page_buffers)
        throw Error(QStringLiteral("Resposta inesperada do servidor ao ler o cache de páginas do banco de dados"));
    const short len = short(isc_vax_integer(buf + 1, 2));
    return int(isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(buf + 3), len));
}

void Attachment::setHeaderPageBuffers(int pages)
{
    {
        Attachment other;
        other.open(m_database, m_user, m_password, pages);
    }
    // A server refuses a login that may not write it; the embedded engine, which takes any
    // login as given, leaves the header as it was without a word. Read back there by a
    // connection made now (each connection to a file reads the header as it opens).
    if (!m_remote) {
        Attachment check;
        check.attach(m_database, m_user, m_password);
        if (check.headerPageBuffers() != pages)
            throw Error(QStringLiteral("somente o dono do banco de dados ou o SYSDBA pode alterar o cache de páginas"));
    }
}

Transaction &Attachment::readTransaction()
{
    waitBeside();
    // the same object throughout, so statements prepared on it never hold a dangling
    // transaction; once ended, it starts again here
    if (!m_read)
        m_read = std::make_unique<Transaction>(*this, Access::ReadOnly);
    else if (!m_read->isActive())
        m_read->start({this}, Access::ReadOnly);
    return *m_read;
}

void Attachment::endReadTransaction() noexcept
{
    if (m_read)
        m_read->rollback();
}

Statement &Attachment::readStatement(const QString &sql)
{
    Transaction &tr = readTransaction();
    std::unique_ptr<Statement> &slot = m_readStatements[sql];
    if (!slot)
        slot = std::make_unique<Statement>(*this, tr, sql);
    return *slot;
}

std::unique_ptr<Statement> Attachment::takeReadStatement(const QString &sql)
{
    Transaction &tr = readTransaction();
    for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
        if (it->first == sql) {
            std::unique_ptr<Statement> st = std::move(it->second);
            m_idle.erase(it);
            return st;
        }
    }
    return std::make_unique<Statement>(*this, tr, sql);
}

void Attachment::giveBackReadStatement(std::unique_ptr<Statement> st) noexcept
{
    // the statements of a look-up or a screen's reads come back with the same texts; a
    // text seen once (a typed filter) ages out
    constexpr size_t kGuardados = 48;
    // one prepared on a connection since lost and made again is of no use any more
    if (!st || !m_handle || st->generation() != m_generation)
        return;
    st->close();
    QString sql = st->sql();
    m_idle.insert(m_idle.begin(), {std::move(sql), std::move(st)});
    if (m_idle.size() > kGuardados)
        m_idle.pop_back();
}

void Attachment::dropIdleStatements() noexcept
{
    m_idle.clear();
}

void Attachment::detachLost() noexcept
{
    m_lost = true;
    detach();
}

void Attachment::detach() noexcept
{
    waitBeside();
    // the statements go before the transaction and the connection they were prepared on
    dropIdleStatements();
    m_readStatements.clear();
    m_read.reset();
    const qint64 id = std::exchange(m_serverId, -1);
    if (!m_handle) {
        forgetOwn(m_database, id, m_remote && std::exchange(m_lost, false));
        return;
    }
    ISC_STATUS_ARRAY status;
    onServerQuietly(status, this, [&] { isc_detach_database(status, &m_handle); });
    // a connection whose end did not reach the server may live on there
    forgetOwn(m_database, id, m_remote && (std::exchange(m_lost, false) || (status[0] == 1 && status[1] != 0)));
    m_handle = 0;
    if (m_remote)
        gate::forgetServer(&m_handle);
}

void Attachment::ping()
{
    waitBeside();
    if (!m_handle)
        throw Error(QStringLiteral("Banco de dados não conectado"));
    ISC_STATUS_ARRAY status;
    onServer(status, this, [&] { fb_ping(status, &m_handle); });
    observe("ping");
    check(status);
}

void Attachment::cancel() noexcept
{
    if (!m_handle)
        return;
    ISC_STATUS_ARRAY status;
    fb_cancel_operation(status, &m_handle, fb_cancel_raise);
}

void Attachment::abort() noexcept
{
    if (!m_handle || !m_remote)
        return;
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = m_handle;
    fb_cancel_operation(status, &handle, fb_cancel_abort);
}

void Attachment::drop()
{
    dropIdleStatements();
    m_readStatements.clear();
    m_read.reset();
    ISC_STATUS_ARRAY status;
    onServer(status, this, [&] { isc_drop_database(status, &m_handle); });
    check(status);
    m_handle = 0;
}

void Attachment::executeImmediate(const QString &sql)
{
    waitBeside();
    checkStorable(sql);
    if (!m_idle.empty() && changesStructure(sql))
        dropIdleStatements();
    Transaction tr(*this);
    const QByteArray bytes = cp1252::encode(sql);
    ISC_STATUS_ARRAY status;
    onServer(status, this, [&] {
        isc_dsql_execute_immediate(status, static_cast<isc_db_handle *>(handle()),
                                   static_cast<isc_tr_handle *>(tr.handle()), 0, bytes.constData(), kDialect, nullptr);
    });
    observe("execute_immediate", sql);
    check(status);
    tr.commit();
}

namespace {

// A transaction number as isc_reconnect_transaction takes it (little-endian).
QByteArray transactionIdBytes(qint64 id)
{
    QByteArray b;
    const int n = (id >= 0 && id <= 0x7FFFFFFF) ? 4 : 8;
    for (int i = 0; i < n; ++i)
        b.append(char((quint64(id) >> (8 * i)) & 0xFF));
    return b;
}

} // namespace

std::vector<qint64> Attachment::limboTransactions()
{
    waitBeside();
    std::vector<qint64> ids;
    const char items[] = {isc_info_limbo, isc_info_end};
    QByteArray buf(8192, '\0');
    ISC_STATUS_ARRAY status;
    for (;;) {
        onServer(status, this,
                 [&] { isc_database_info(status, &m_handle, sizeof items, items, short(buf.size()), buf.data()); });
        check(status);
        const char *p = buf.constData();
        const char *end = p + buf.size();
        bool truncated = false;
        ids.clear();
        while (p < end && *p != isc_info_end) {
            const char item = *p++;
            if (item == isc_info_truncated) {
                truncated = true;
                break;
            }
            const short len = short(isc_vax_integer(p, 2));
            p += 2;
            if (item == isc_info_limbo)
                ids.push_back(isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(p), len));
            p += len;
        }
        if (!truncated || buf.size() >= 32767)
            return ids;
        buf.resize(32767); // the most one call can fill
    }
}

Attachment::TxState Attachment::preparedState(qint64 id)
{
    waitBeside();
    Transaction tr(*this, Access::ReadOnly);
    Statement st(*this, tr, QStringLiteral(
        "select rdb$transaction_state from rdb$transactions where rdb$transaction_id = ?"));
    st.bind({Param(id)});
    st.execute();
    TxState state = TxState::Unknown;
    if (st.fetch() && !st.isNull(0)) {
        switch (st.toInt64(0)) {
        case 1:
            state = TxState::Limbo;
            break;
        case 2:
            state = TxState::Committed;
            break;
        case 3:
            state = TxState::RolledBack;
            break;
        default:
            break;
        }
    }
    st.close();
    tr.commit();
    return state;
}


qint64 Attachment::serverId()
{
    if (m_serverId >= 0)
        return m_serverId;
    waitBeside();
    if (!m_handle)
        throw Error(QStringLiteral("Banco de dados não conectado"));
    const char items[] = {isc_info_attachment_id, isc_info_end};
    char buf[64] = {};
    ISC_STATUS_ARRAY status;
    onServer(status, this, [&] { isc_database_info(status, &m_handle, sizeof items, items, short(sizeof buf), buf); });
    observe("info");
    check(status);
    if (buf[0] != isc_info_attachment_id)
        throw Error(QStringLiteral("Número da conexão não informado pelo banco de dados"));
    const short len = short(isc_vax_integer(buf + 1, 2));
    m_serverId = isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(buf + 3), len);
    const std::lock_guard<std::mutex> l(g_ownMutex);
    g_ownConnections.emplace(m_database, m_serverId);
    return m_serverId;
}

std::vector<qint64> Attachment::lostConnections(const QString &database)
{
    const std::lock_guard<std::mutex> l(g_ownMutex);
    std::vector<qint64> ids;
    auto [from, to] = g_lostConnections.equal_range(database);
    for (auto it = from; it != to; ++it)
        ids.push_back(it->second);
    return ids;
}

void Attachment::forgetLostConnection(const QString &database, qint64 id)
{
    const std::lock_guard<std::mutex> l(g_ownMutex);
    eraseEntry(g_lostConnections, database, id);
}

bool Attachment::ownsConnection(const QString &database, qint64 id)
{
    const std::lock_guard<std::mutex> l(g_ownMutex);
    auto [from, to] = g_ownConnections.equal_range(database);
    return std::any_of(from, to, [id](const auto &e) { return e.second == id; });
}

void Attachment::resolveLimbo(qint64 id, bool commit)
{
    waitBeside();
    const QByteArray idBytes = transactionIdBytes(id);
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = 0;
    onServer(status, this,
             [&] { isc_reconnect_transaction(status, &m_handle, &tr, short(idBytes.size()), idBytes.constData()); });
    check(status);
    onServer(status, this, [&] {
        if (commit)
            isc_commit_transaction(status, &tr);
        else
            isc_rollback_transaction(status, &tr);
    });
    check(status);
}

// ---------------------------------------------------------------- Transaction

namespace {
// Numbers of transactions learnt by a statement of their own (noteTransactionId), taken by
// their id() and let go when they start again or end.
std::mutex g_numerosMutex;
std::map<const Transaction *, qint64> g_numeros;

void esqueceNumero(const Transaction *tr)
{
    const std::lock_guard<std::mutex> l(g_numerosMutex);
    g_numeros.erase(tr);
}
} // namespace

void noteTransactionId(Transaction &tr, qint64 id)
{
    const std::lock_guard<std::mutex> l(g_numerosMutex);
    g_numeros[&tr] = id;
}

Transaction::Transaction(Attachment &db, Access access) { start({&db}, access); }

Transaction::Transaction(const std::vector<Attachment *> &dbs) { start(dbs, Access::ReadWrite); }

Transaction::~Transaction()
{
    rollback();
    esqueceNumero(this);
}

void *Transaction::handle() { return &m_handle; }

void Transaction::start(const std::vector<Attachment *> &dbs, Access access)
{
    static const char writeTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                    isc_tpb_wait};
    static const char readTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_wait};
    const char *tpb = access == Access::ReadOnly ? readTpb : writeTpb;
    const long tpbLen = access == Access::ReadOnly ? long(sizeof readTpb) : long(sizeof writeTpb);
    // transaction existence block, as isc_start_multiple reads it
    struct Teb
    {
        isc_db_handle *db_ptr;
        long tpb_len;
        const char *tpb_ptr;
    };
    m_id = -1;
    esqueceNumero(this);
    bool remote = false;
    std::vector<unsigned int *> handles;
    std::vector<Teb> teb;
    for (Attachment *db : dbs) {
        if (!db || !db->isAttached())
            continue;
        db->waitBeside();
        remote = remote || db->isRemote();
        handles.push_back(static_cast<unsigned int *>(db->handle()));
        Teb t;
        t.db_ptr = static_cast<isc_db_handle *>(db->handle());
        t.tpb_len = tpbLen;
        t.tpb_ptr = tpb;
        teb.push_back(t);
    }
    if (teb.empty())
        throw Error(QStringLiteral("Nenhum banco de dados conectado"));
    ISC_STATUS_ARRAY status;
    onServer(status, remote, handles, [&] { isc_start_multiple(status, &m_handle, short(teb.size()), teb.data()); });
    m_remote = remote;
    m_dbHandles = std::move(handles);
    observe(access == Access::ReadOnly ? "start_read" : "start");
    check(status);
}

void Transaction::prepare(const QByteArray &description)
{
    ISC_STATUS_ARRAY status;
    onServer(status, m_remote, m_dbHandles, [&] {
        isc_prepare_transaction2(status, &m_handle, static_cast<ISC_USHORT>(description.size()),
                                 reinterpret_cast<const ISC_UCHAR *>(description.constData()));
    });
    check(status);
}

qint64 Transaction::id()
{
    if (m_id >= 0)
        return m_id;
    if (!m_handle)
        throw Error(QStringLiteral("Transação não está ativa"));
    {
        const std::lock_guard<std::mutex> l(g_numerosMutex);
        if (const auto it = g_numeros.find(this); it != g_numeros.end()) {
            m_id = it->second;
            g_numeros.erase(it);
            return m_id;
        }
    }
    const char items[] = {isc_info_tra_id, isc_info_end};
    char buf[32];
    ISC_STATUS_ARRAY status;
    onServer(status, m_remote, m_dbHandles, [&] { isc_transaction_info(status, &m_handle, sizeof items, items, sizeof buf, buf); });
    observe("transaction_info");
    check(status);
    if (buf[0] != isc_info_tra_id)
        throw Error(QStringLiteral("Número da transação não informado pelo banco de dados"));
    const short len = short(isc_vax_integer(buf + 1, 2));
    m_id = isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(buf + 3), len);
    return m_id;
}

void Transaction::prepare()
{
    ISC_STATUS_ARRAY status;
    onServer(status, m_remote, m_dbHandles, [&] { isc_prepare_transaction(status, &m_handle); });
    check(status);
}

void Transaction::commit()
{
    if (!m_handle)
        throw Error(QStringLiteral("Transação não está ativa"));
    ISC_STATUS_ARRAY status;
    onServer(status, m_remote, m_dbHandles, [&] { isc_commit_transaction(status, &m_handle); });
    observe("commit");
    check(status);
    m_handle = 0;
}

void Transaction::rollback() noexcept
{
    if (!m_handle)
        return;
    ISC_STATUS_ARRAY status;
    onServerQuietly(status, m_remote, m_dbHandles, [&] { isc_rollback_transaction(status, &m_handle); });
    observe("rollback");
    // a cancel meant for a call on a connection beside it (one wait over two connections)
    // is taken by the next call here: the rollback is asked again
    if (m_handle && failed(status) && status[1] == isc_cancelled) {
        onServerQuietly(status, m_remote, m_dbHandles, [&] { isc_rollback_transaction(status, &m_handle); });
        observe("rollback");
    }
    m_handle = 0;
}

// ---------------------------------------------------------------- Statement

struct Statement::Impl
{
    QString sql;
    Attachment *att = nullptr; // for the calls that may wait on a server
    isc_db_handle *db = nullptr;
    isc_tr_handle *tr = nullptr;
    isc_stmt_handle stmt = 0;
    XsqldaPtr in;
    XsqldaPtr out;
    std::vector<QByteArray> inBuf;
    std::vector<short> inInd;
    std::vector<QByteArray> outBuf;
    std::vector<short> outInd;
    std::vector<Column> columns;
    int stmtType = 0;
    bool cursorOpen = false;
    bool pendingRow = false; // EXECUTE PROCEDURE returns its one row at execute time
    bool executed = false;
    quint64 generation = 0; // of the connection it was prepared on
    bool forUpdate = false; // a select for update: its rows one at a time

    // The waiter's road (rows read ahead in one hand-over): each row's output buffers and
    // indicators back to back, handed out by fetch(); what came after them (the end, or an
    // error) told once they are used up.
    int expect = 0;
    std::vector<char> ahead;
    std::vector<short> aheadInd;
    std::vector<qsizetype> offsets; // of each column in a row of `ahead`
    std::vector<char> varying;      // the column is a VARCHAR: only its length's bytes count
    qsizetype rowBytes = 0;
    int aheadRows = 0;
    int aheadNext = 0;
    bool aheadEnd = false;
    std::optional<Error> aheadError;

    static constexpr int kMaxAhead = 256;
    static constexpr qsizetype kAheadBytes = 4 << 20;

    void clearAhead()
    {
        aheadRows = aheadNext = 0;
        aheadEnd = false;
        aheadError.reset();
    }
    // On the thread of the call: reads up to `n` rows into `ahead`. `end`: the cursor's end
    // was read; `failedAt`: a fetch failed (its words in `status`).
    int readAhead(int n, ISC_STATUS *status, bool &end, bool &failedAt);
    void keepRow(int k);
    void takeRow(int k);
    // The select opened and its first rows read in one hand-over.
    void openAhead();
    // The next rows read in one hand-over.
    void fetchAhead();
    // What a read ahead brought: `got` rows from the start of `ahead`; past them the end, the
    // fetch's failure, or a link let go before the end.
    void keepAhead(int got, bool end, bool fetchFailed, const ISC_STATUS *status, const gate::Outcome &outcome);
    void setInput(int i, const Param &p);
    QByteArray blobBytes(const ISC_QUAD &id) const;
    ISC_QUAD createBlob(const QByteArray &bytes);
    const XSQLVAR &var(int i) const
    {
        if (i < 0 || i >= int(columns.size()))
            throw Error(QStringLiteral("Coluna %1 inexistente").arg(i));
        return out->sqlvar[i];
    }
};

namespace {

Type typeOf(const XSQLVAR &v)
{
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING:
        return Type::Text;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return v.sqlscale < 0 ? Type::Numeric : Type::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Type::Double;
    case SQL_TYPE_DATE:
        return Type::Date;
    case SQL_TYPE_TIME:
        return Type::Time;
    case SQL_TIMESTAMP:
        return Type::Timestamp;
    case SQL_BLOB:
        return v.sqlsubtype == 1 ? Type::TextBlob : Type::BinaryBlob;
    case SQL_BOOLEAN:
        return Type::Boolean;
    default:
        return Type::Null;
    }
}

qint64 rawInteger(const XSQLVAR &v)
{
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
        return *reinterpret_cast<const short *>(v.sqldata);
    case SQL_LONG:
        return *reinterpret_cast<const ISC_LONG *>(v.sqldata);
    case SQL_INT64:
        return *reinterpret_cast<const ISC_INT64 *>(v.sqldata);
    default:
        return 0;
    }
}

} // namespace

namespace {
std::function<void(const QString &)> &prepareObserver()
{
    static std::function<void(const QString &)> f;
    return f;
}
} // namespace

void setPrepareObserver(std::function<void(const QString &sql)> observer)
{
    prepareObserver() = std::move(observer);
}

void setCallObserver(std::function<void(const char *call, const QString &sql)> observer)
{
    callObserver() = std::move(observer);
}

Statement::Statement(Attachment &db, Transaction &tr, const QString &sql) : d(std::make_unique<Impl>())
{
    db.waitBeside();
    if (prepareObserver())
        prepareObserver()(sql);
    d->sql = sql;
    if (changesStructure(sql))
        db.dropIdleStatements();
    d->att = &db;
    d->db = static_cast<isc_db_handle *>(db.handle());
    d->tr = static_cast<isc_tr_handle *>(tr.handle());
    d->generation = db.generation();
    checkStorable(sql);
    ISC_STATUS_ARRAY status;
    const QByteArray bytes = cp1252::encode(sql);
    d->out = newSqlda(20);
    d->in = newSqlda(10);
    char info[16] = {};
    // Allocated, prepared and described in one call: on a server the description comes with
    // the prepare's answer (describing sends nothing), so the whole is one hand-over.
    onServer(status, d->att, [&] {
        isc_dsql_allocate_statement(status, d->db, &d->stmt);
        if (failed(status))
            return;
        isc_dsql_prepare(status, d->tr, &d->stmt, 0, bytes.constData(), kDialect, d->out.get());
        if (failed(status))
            return;
        if (d->out->sqld > d->out->sqln) {
            d->out = newSqlda(d->out->sqld);
            isc_dsql_describe(status, &d->stmt, kDialect, d->out.get());
            if (failed(status))
                return;
        }
        char item = isc_info_sql_stmt_type;
        isc_dsql_sql_info(status, &d->stmt, 1, &item, sizeof info, info);
        if (failed(status))
            return;
        isc_dsql_describe_bind(status, &d->stmt, kDialect, d->in.get());
        if (failed(status))
            return;
        if (d->in->sqld > d->in->sqln) {
            d->in = newSqlda(d->in->sqld);
            isc_dsql_describe_bind(status, &d->stmt, kDialect, d->in.get());
        }
    });
    observe("prepare", sql);
    check(status);
    if (info[0] == isc_info_sql_stmt_type) {
        const short len = short(isc_vax_integer(info + 1, 2));
        d->stmtType = int(isc_vax_integer(info + 3, len));
    }
    d->forUpdate = d->stmtType == isc_info_sql_stmt_select_for_upd;

    // output buffers
    const int nOut = d->out->sqld;
    d->outBuf.resize(nOut);
    d->outInd.assign(nOut, 0);
    d->columns.resize(nOut);
    for (int i = 0; i < nOut; ++i) {
        XSQLVAR &v = d->out->sqlvar[i];
        qsizetype size = v.sqllen;
        if ((v.sqltype & ~1) == SQL_VARYING)
            size += 2;
        d->outBuf[i] = QByteArray(qMax<qsizetype>(size, 1), '\0');
        v.sqldata = d->outBuf[i].data();
        v.sqlind = &d->outInd[i];
        v.sqltype |= 1;
        Column &c = d->columns[i];
        c.name = cp1252::decode(v.aliasname, v.aliasname_length);
        c.field = cp1252::decode(v.sqlname, v.sqlname_length);
        c.relation = cp1252::decode(v.relname, v.relname_length);
        c.type = typeOf(v);
        c.scale = -v.sqlscale;
        c.length = v.sqllen;
    }
    d->offsets.resize(nOut);
    d->varying.resize(nOut);
    for (int i = 0; i < nOut; ++i) {
        d->offsets[i] = d->rowBytes;
        d->varying[i] = (d->out->sqlvar[i].sqltype & ~1) == SQL_VARYING;
        d->rowBytes += (d->outBuf[i].size() + 7) & ~qsizetype(7);
    }

    // input buffers
    const int nIn = d->in->sqld;
    d->inBuf.resize(nIn);
    d->inInd.assign(nIn, -1);
    for (int i = 0; i < nIn; ++i) {
        XSQLVAR &v = d->in->sqlvar[i];
        v.sqltype |= 1;
        v.sqlind = &d->inInd[i];
        d->inBuf[i] = QByteArray(qMax<qsizetype>(v.sqllen + 2, 8), '\0');
        v.sqldata = d->inBuf[i].data();
    }
}

Statement::~Statement()
{
    close();
    if (d->stmt) {
        ISC_STATUS_ARRAY status;
        onServerQuietly(status, d->att, [&] { isc_dsql_free_statement(status, &d->stmt, DSQL_drop); });
        observe("drop", d->sql);
    }
}

const QString &Statement::sql() const { return d->sql; }

quint64 Statement::generation() const { return d->generation; }

int Statement::paramCount() const { return d->in->sqld; }

void Statement::bind(int index, const Param &value)
{
    if (index < 0 || index >= d->in->sqld)
        throw Error(QStringLiteral("Parâmetro %1 inexistente").arg(index + 1));
    d->setInput(index, value);
}

void Statement::bind(const std::vector<Param> &values)
{
    for (size_t i = 0; i < values.size(); ++i)
        bind(int(i), values[i]);
}

ISC_QUAD Statement::Impl::createBlob(const QByteArray &bytes)
{
    ISC_STATUS_ARRAY status;
    ISC_QUAD id{};
    // made, written and closed in one call: one hand-over on a server
    onServer(status, att, [&] {
        isc_blob_handle blob = 0;
        isc_create_blob2(status, db, tr, &blob, &id, 0, nullptr);
        if (failed(status))
            return;
        constexpr qsizetype chunk = 32000;
        for (qsizetype pos = 0; pos < bytes.size(); pos += chunk) {
            const qsizetype n = qMin(chunk, bytes.size() - pos);
            isc_put_segment(status, &blob, (unsigned short)n, bytes.constData() + pos);
            if (failed(status)) {
                ISC_STATUS_ARRAY s2;
                isc_cancel_blob(s2, &blob);
                return;
            }
            gate::answered();
        }
        isc_close_blob(status, &blob);
    });
    observe("blob_write", sql);
    check(status);
    return id;
}

namespace {

// Points an input variable at a copy of `data` kept in `buf` (never empty: the client
// library reads at least a byte), as a nullable value of that type and scale.
void fillInput(XSQLVAR &v, QByteArray &buf, short type, short scale, const void *data, qsizetype len)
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

} // namespace

void Statement::Impl::setInput(int i, const Param &p)
{
    XSQLVAR &v = in->sqlvar[i];
    QByteArray &buf = inBuf[i];
    short &ind = inInd[i];
    if (p.isNull()) {
        ind = -1;
        return;
    }
    ind = 0;
    const int described = v.sqltype & ~1;
    auto setBuffer = [&](short type, short scale, const void *data, qsizetype len) {
        fillInput(v, buf, type, scale, data, len);
    };
    auto setText = [&](const QByteArray &bytes) {
        if (described == SQL_BLOB) {
            const ISC_QUAD id = createBlob(bytes);
            setBuffer(SQL_BLOB, 0, &id, sizeof id);
        } else {
            setBuffer(SQL_TEXT, 0, bytes.constData(), bytes.size());
            v.sqlsubtype = 0;
        }
    };
    if (!encodeParam(p, setText, setBuffer))
        ind = -1;
}

void Statement::execute()
{
    // the rows the caller expects hold for the new opening
    const int expect = d->expect;
    close();
    d->expect = expect;
    ISC_STATUS_ARRAY status;
    if (d->stmtType == isc_info_sql_stmt_exec_procedure && d->out->sqld > 0) {
        onServer(status, d->att,
                 [&] { isc_dsql_execute2(status, d->tr, &d->stmt, kDialect, d->in.get(), d->out.get()); });
        observe("execute", d->sql);
        check(status);
        d->pendingRow = true;
    } else if (d->out->sqld > 0 && !d->forUpdate && handedOver(d->att)) {
        d->openAhead();
        return;
    } else {
        onServer(status, d->att, [&] { isc_dsql_execute(status, d->tr, &d->stmt, kDialect, d->in.get()); });
        observe("execute", d->sql);
        check(status);
        d->cursorOpen = d->out->sqld > 0;
    }
    d->executed = true;
}

void Statement::expectRows(int rows)
{
    d->expect = qBound(0, rows, Impl::kMaxAhead);
}

int Statement::Impl::readAhead(int n, ISC_STATUS *status, bool &end, bool &failedAt)
{
    n = qBound(1, n, kMaxAhead);
    if (rowBytes > 0)
        n = int(qMin<qsizetype>(n, qMax<qsizetype>(1, kAheadBytes / rowBytes)));
    const size_t cols = outBuf.size();
    if (ahead.size() < size_t(rowBytes) * size_t(n))
        ahead.resize(size_t(rowBytes) * size_t(n));
    if (aheadInd.size() < cols * size_t(n))
        aheadInd.resize(cols * size_t(n));
    int got = 0;
    end = failedAt = false;
    while (got < n) {
        const ISC_STATUS rc = isc_dsql_fetch(status, &stmt, kDialect, out.get());
        if (rc == 100) {
            end = true;
            break;
        }
        if (failed(status)) {
            failedAt = true;
            break;
        }
        keepRow(got++);
        // each row may have come from the server: the wait counts from it
        gate::answered();
    }
    return got;
}

namespace {
// The length at the start of a VARCHAR's bytes, wherever they lie.
short varcharLength(const char *bytes)
{
    short n;
    std::memcpy(&n, bytes, sizeof n);
    return n;
}
} // namespace

void Statement::Impl::keepRow(int k)
{
    char *row = ahead.data() + qsizetype(k) * rowBytes;
    short *ind = aheadInd.data() + size_t(k) * outBuf.size();
    for (size_t i = 0; i < outBuf.size(); ++i) {
        ind[i] = outInd[i];
        if (outInd[i] < 0)
            continue;
        const char *from = outBuf[i].constData();
        const qsizetype n = varying[i] ? 2 + std::clamp<qsizetype>(varcharLength(from), 0, outBuf[i].size() - 2)
                                       : outBuf[i].size();
        std::memcpy(row + offsets[i], from, size_t(n));
    }
}

void Statement::Impl::takeRow(int k)
{
    const char *row = ahead.data() + qsizetype(k) * rowBytes;
    const short *ind = aheadInd.data() + size_t(k) * outBuf.size();
    for (size_t i = 0; i < outBuf.size(); ++i) {
        outInd[i] = ind[i];
        if (ind[i] < 0)
            continue;
        const char *from = row + offsets[i];
        const qsizetype n = varying[i] ? 2 + std::clamp<qsizetype>(varcharLength(from), 0, outBuf[i].size() - 2)
                                       : outBuf[i].size();
        std::memcpy(outBuf[i].data(), from, size_t(n));
    }
}

void Statement::Impl::openAhead()
{
    ISC_STATUS_ARRAY status;
    ISC_STATUS_ARRAY fetchStatus;
    bool end = false;
    bool fetchFailed = false;
    int got = 0;
    // opened and its first rows read in one hand-over (the client library sends the opening
    // with the first fetch anyway)
    const gate::Outcome outcome = handOver(att, [&] {
        isc_dsql_execute(status, tr, &stmt, kDialect, in.get());
        if (failed(status))
            return;
        got = readAhead(qMax(1, expect), fetchStatus, end, fetchFailed);
    });
    observe("execute", sql);
    failIfGivenUp(status, outcome);
    check(status);
    cursorOpen = true;
    executed = true;
    keepAhead(got, end, fetchFailed, fetchStatus, outcome);
    observe("fetch", sql);
}

void Statement::Impl::fetchAhead()
{
    ISC_STATUS_ARRAY status;
    bool end = false;
    bool fetchFailed = false;
    int got = 0;
    const gate::Outcome outcome = handOver(att, [&] { got = readAhead(qMax(1, expect), status, end, fetchFailed); });
    observe("fetch", sql);
    keepAhead(got, end, fetchFailed, status, outcome);
}

void Statement::Impl::keepAhead(int got, bool end, bool fetchFailed, const ISC_STATUS *status,
                                const gate::Outcome &outcome)
{
    aheadRows = got;
    aheadNext = 0;
    aheadEnd = end;
    if (fetchFailed)
        aheadError = errorOf(status, outcome);
    else if (!end && outcome.letGo)
        aheadError = Error::connectionLost(outcome.why);
}

bool Statement::fetch()
{
    if (d->pendingRow) {
        d->pendingRow = false;
        return true;
    }
    if (d->aheadNext < d->aheadRows) {
        d->takeRow(d->aheadNext++);
        return true;
    }
    if (d->aheadError) {
        const Error e = *d->aheadError;
        d->aheadError.reset();
        throw e;
    }
    if (d->aheadEnd) {
        close();
        return false;
    }
    if (!d->cursorOpen)
        return false;
    if (!d->forUpdate && handedOver(d->att)) {
        d->fetchAhead();
        if (d->aheadRows == 0 && !d->aheadEnd && !d->aheadError)
            d->aheadEnd = true; // nothing read and nothing said: taken as the end
        return fetch();
    }
    ISC_STATUS_ARRAY status;
    ISC_STATUS rc = 0;
    onServer(status, d->att, [&] { rc = isc_dsql_fetch(status, &d->stmt, kDialect, d->out.get()); });
    observe("fetch", d->sql);
    if (rc == 100) {
        close();
        return false;
    }
    check(status);
    return true;
}

bool Statement::fetchAhead()
{
    if (d->pendingRow)
        return true;
    d->pendingRow = fetch();
    return d->pendingRow;
}

void Statement::close() noexcept
{
    d->pendingRow = false;
    d->expect = 0;
    d->clearAhead();
    if (!d->cursorOpen)
        return;
    d->cursorOpen = false;
    ISC_STATUS_ARRAY status;
    if (handedOver(d->att) && gate::idle()) {
        // The client library sends a cursor's close with the connection's next request: made
        // in place, it waits on nothing (and, with no call of this layer under way, no other
        // thread holds the connection).
        isc_dsql_free_statement(status, &d->stmt, DSQL_close);
    } else {
        onServerQuietly(status, d->att, [&] { isc_dsql_free_statement(status, &d->stmt, DSQL_close); });
    }
    observe("close", d->sql);
}

bool Statement::returnsRows() const { return d->out->sqld > 0; }

qint64 Statement::affectedRows()
{
    char item = isc_info_sql_records;
    char buf[128];
    ISC_STATUS_ARRAY status;
    onServer(status, d->att, [&] { isc_dsql_sql_info(status, &d->stmt, 1, &item, sizeof buf, buf); });
    observe("affected_rows", d->sql);
    check(status);
    if (buf[0] != isc_info_sql_records)
        return 0;
    qint64 total = 0;
    const char *p = buf + 3;
    while (*p != isc_info_end) {
        const char code = *p++;
        const short len = short(isc_vax_integer(p, 2));
        p += 2;
        const qint64 n = isc_vax_integer(p, len);
        p += len;
        if (code == isc_info_req_insert_count || code == isc_info_req_update_count
            || code == isc_info_req_delete_count)
            total += n;
    }
    return total;
}

QString Statement::plan()
{
    char item = isc_info_sql_get_plan;
    QByteArray buf(32000, 0);
    ISC_STATUS_ARRAY status;
    onServer(status, d->att, [&] { isc_dsql_sql_info(status, &d->stmt, 1, &item, short(buf.size()), buf.data()); });
    observe("plan", d->sql);
    check(status);
    if (buf.at(0) != isc_info_sql_get_plan)
        return QString();
    const int len = int(isc_vax_integer(buf.constData() + 1, 2));
    return QString::fromLatin1(buf.constData() + 3, len).trimmed();
}

int Statement::columnCount() const { return int(d->columns.size()); }

const Column &Statement::column(int i) const
{
    d->var(i);
    return d->columns[size_t(i)];
}

int Statement::columnIndex(const QString &name) const
{
    for (size_t i = 0; i < d->columns.size(); ++i)
        if (d->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool Statement::isNull(int i) const { return *d->var(i).sqlind < 0; }

QByteArray Statement::Impl::blobBytes(const ISC_QUAD &id) const
{
    ISC_STATUS_ARRAY status;
    QByteArray out;
    // opened, read whole and closed in one call: one hand-over on a server
    onServer(status, att, [&] {
        isc_blob_handle blob = 0;
        ISC_QUAD bid = id;
        isc_open_blob2(status, db, tr, &blob, &bid, 0, nullptr);
        if (failed(status))
            return;
        char seg[32768];
        for (;;) {
            unsigned short got = 0;
            const ISC_STATUS rc = isc_get_segment(status, &blob, &got, sizeof seg, seg);
            if (rc != 0 && rc != isc_segment) {
                ISC_STATUS_ARRAY s2;
                isc_close_blob(s2, &blob);
                if (rc == isc_segstr_eof) {
                    status[0] = 1;
                    status[1] = 0;
                    status[2] = isc_arg_end;
                }
                return;
            }
            out.append(seg, got);
            gate::answered();
        }
    });
    check(status);
    observe("blob_read", sql);
    return out;
}

QByteArray Statement::toBytes(int i) const
{
    const XSQLVAR &v = d->var(i);
    if (*v.sqlind < 0)
        return {};
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
        return QByteArray(v.sqldata, v.sqllen);
    case SQL_VARYING: {
        const short len = *reinterpret_cast<const short *>(v.sqldata);
        return QByteArray(v.sqldata + 2, len);
    }
    case SQL_BLOB:
        return d->blobBytes(*reinterpret_cast<const ISC_QUAD *>(v.sqldata));
    default:
        return cp1252::encode(text(i));
    }
}

bool Statement::textBytes(int i, QByteArrayView &bytes) const
{
    const XSQLVAR &v = d->var(i);
    if (*v.sqlind < 0)
        return false;
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
        bytes = QByteArrayView(v.sqldata, v.sqllen);
        return true;
    case SQL_VARYING:
        bytes = QByteArrayView(v.sqldata + 2, *reinterpret_cast<const short *>(v.sqldata));
        return true;
    default:
        return false;
    }
}

QString Statement::text(int i) const
{
    const XSQLVAR &v = d->var(i);
    if (*v.sqlind < 0)
        return {};
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB:
        return cp1252::decode(toBytes(i));
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (v.sqlscale < 0)
            return toCurrency(i).toSql();
        return QString::number(rawInteger(v));
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QString::number(toDouble(i), 'g', 15);
    case SQL_TYPE_DATE:
        return toDate(i).toString(Qt::ISODate);
    case SQL_TYPE_TIME:
        return toTime(i).toString(QStringLiteral("HH:mm:ss.zzz"));
    case SQL_TIMESTAMP:
        return toDateTime(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case SQL_BOOLEAN:
        return toBool(i) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
        return {};
    }
}

qint64 Statement::toInt64(int i) const
{
    const XSQLVAR &v = d->var(i);
    if (*v.sqlind < 0)
        return 0;
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (v.sqlscale < 0)
            return toCurrency(i).truncatedUnits();
        return rawInteger(v);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return qint64(toDouble(i));
    case SQL_BOOLEAN:
        return toBool(i) ? 1 : 0;
    default:
        return text(i).trimmed().toLongLong();
    }
}

Currency Statement::toCurrency(int i) const
{
    const XSQLVAR &v = d->var(i);
    if (*v.sqlind < 0)
        return {};
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return Currency::fromScaled(rawInteger(v), -v.sqlscale);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Currency::parseSql(QString::number(toDouble(i), 'f', 4)).value_or(Currency());
    default:
        return Currency::parse(text(i)).value_or(Currency());
    }
}

double Statement::toDouble(int i) const
{
    const XSQLVAR &v = d->var(i);
    if (*v.sqlind < 0)
        return 0;
    switch (v.sqltype & ~1) {
    case SQL_FLOAT:
        return *reinterpret_cast<const float *>(v.sqldata);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return *reinterpret_cast<const double *>(v.sqldata);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return toCurrency(i).toDouble();
    default:
        return text(i).trimmed().toDouble();
    }
}

bool Statement::toBool(int i) const
{
    const XSQLVAR &v = d->var(i);
    if (*v.sqlind < 0)
        return false;
    if ((v.sqltype & ~1) == SQL_BOOLEAN)
        return *reinterpret_cast<const unsigned char *>(v.sqldata) != 0;
    return toInt64(i) != 0;
}

QDate Statement::toDate(int i) const
{
    const XSQLVAR &v = d->var(i);
    if (*v.sqlind < 0)
        return {};
    switch (v.sqltype & ~1) {
    case SQL_TYPE_DATE:
        return fromIscDate(*reinterpret_cast<const ISC_DATE *>(v.sqldata));
    case SQL_TIMESTAMP:
        return fromIscDate(reinterpret_cast<const ISC_TIMESTAMP *>(v.sqldata)->timestamp_date);
    default:
        return QDate::fromString(text(i).trimmed(), Qt::ISODate);
    }
}

QTime Statement::toTime(int i) const
{
    const XSQLVAR &v = d->var(i);
    if (*v.sqlind < 0)
        return {};
    switch (v.sqltype & ~1) {
    case SQL_TYPE_TIME:
        return fromIscTime(*reinterpret_cast<const ISC_TIME *>(v.sqldata));
    case SQL_TIMESTAMP:
        return fromIscTime(reinterpret_cast<const ISC_TIMESTAMP *>(v.sqldata)->timestamp_time);
    default:
        return QTime::fromString(text(i).trimmed(), Qt::ISODate);
    }
}

QDateTime Statement::toDateTime(int i) const
{
    const XSQLVAR &v = d->var(i);
    if (*v.sqlind < 0)
        return {};
    switch (v.sqltype & ~1) {
    case SQL_TIMESTAMP: {
        const auto *ts = reinterpret_cast<const ISC_TIMESTAMP *>(v.sqldata);
        return QDateTime(fromIscDate(ts->timestamp_date), fromIscTime(ts->timestamp_time));
    }
    case SQL_TYPE_DATE:
        return QDateTime(toDate(i), QTime(0, 0));
    default:
        return QDateTime::fromString(text(i).trimmed(), Qt::ISODate);
    }
}

QVariant Statement::value(int i) const
{
    const Column &c = column(i);
    if (isNull(i))
        return QVariant();
    switch (c.type) {
    case Type::Text:
    case Type::TextBlob:
        return text(i);
    case Type::Integer:
        return toInt64(i);
    case Type::Numeric:
        return QVariant::fromValue(toCurrency(i));
    case Type::Double:
        return toDouble(i);
    case Type::Date:
        return toDate(i);
    case Type::Time:
        return toTime(i);
    case Type::Timestamp:
        return toDateTime(i);
    case Type::BinaryBlob:
        return toBytes(i);
    case Type::Boolean:
        return toBool(i);
    case Type::Null:
        break;
    }
    return {};
}

// ---------------------------------------------------------------- once

qint64 executeOnce(Attachment &db, Transaction &tr, const QString &sql, const std::vector<Param> &params, bool returnsNumber)
{
    db.waitBeside();
    checkStorable(sql);
    // a long text goes as a blob, which only a described statement can take
    bool longo = false;
    for (const Param &p : params) {
        if (const auto *t = std::get_if<QString>(&p.storage()))
            longo = longo || t->size() >= 10000; // up to 3 bytes a character on the way
        else if (const auto *b = std::get_if<QByteArray>(&p.storage()))
            longo = longo || b->size() >= 30000;
    }
    // a select's rows are no statement's to give back here
    static const QRegularExpression consulta(QStringLiteral("^\\s*(select|with)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (longo || changesStructure(sql) || consulta.match(sql).hasMatch()) {
        Statement st(db, tr, sql);
        st.bind(params);
        st.execute();
        const qint64 n = returnsNumber && st.fetch() && !st.isNull(0) ? st.toInt64(0) : -1;
        st.close();
        return n;
    }
    if (prepareObserver())
        prepareObserver()(sql);
    XsqldaPtr in = newSqlda(int(params.size()));
    in->sqld = short(params.size());
    std::vector<QByteArray> bufs(params.size());
    std::vector<short> inds(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        XSQLVAR &v = in->sqlvar[i];
        QByteArray &buf = bufs[i];
        v.sqlind = &inds[i];
        auto set = [&](short type, short scale, const void *data, qsizetype len) {
            fillInput(v, buf, type, scale, data, len);
            v.sqlsubtype = 0;
        };
        const auto text = [&](const QByteArray &b) { set(SQL_TEXT, 0, b.constData(), b.size()); };
        if (!encodeParam(params[i], text, set)) {
            const char nada = 0;
            set(SQL_TEXT, 0, &nada, 1);
            inds[i] = -1;
        }
    }
    XsqldaPtr out;
    ISC_INT64 valor = 0;
    short valorInd = -1;
    if (returnsNumber) {
        out = newSqlda(1);
        out->sqld = 1;
        XSQLVAR &v = out->sqlvar[0];
        v.sqltype = SQL_INT64 | 1;
        v.sqlscale = 0;
        v.sqllen = sizeof valor;
        v.sqldata = reinterpret_cast<char *>(&valor);
        v.sqlind = &valorInd;
    }
    const QByteArray bytes = cp1252::encode(sql);
    ISC_STATUS_ARRAY status;
    onServer(status, &db, [&] {
        isc_dsql_exec_immed2(status, static_cast<isc_db_handle *>(db.handle()), static_cast<isc_tr_handle *>(tr.handle()), 0,
                             bytes.constData(), kDialect, params.empty() ? nullptr : in.get(), out.get());
    });
    observe("execute_immediate", sql);
    check(status);
    return returnsNumber && valorInd >= 0 ? qint64(valor) : -1;
}

// ---------------------------------------------------------------- pairs

namespace {

// An error of one half of a pair, as the wait's outcome makes it: a pair given up failed as
// a lost link, one whose statement the operator cancelled in the wait's words.
[[noreturn]] void rethrowPaired(const std::exception_ptr &erro, const gate::Outcome &outcome)
{
    try {
        std::rethrow_exception(erro);
    } catch (const Error &e) {
        if (!outcome.why.isEmpty())
            throw Error::connectionLost(outcome.why + QStringLiteral(" (") + e.message() + u')');
        if (!outcome.cancelled.isEmpty()) {
            for (long c : e.codes()) {
                if (c == isc_cancelled) {
                    Error c2(outcome.cancelled, e.sqlCode(), kCancelled);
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
