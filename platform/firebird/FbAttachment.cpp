// The connection: made, ended, checked, its cache of pages, its read transaction and the
// statements it keeps for reuse.

#include "FbClient.h"
#include "FbEnvironment.h"
#include "FbInternal.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace fb {

namespace {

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

} // namespace

namespace {

// The connection whose work runs beside on this thread (Attachment::runBeside): that work's
// own calls on it do not wait for it.
thread_local const Attachment *t_aoLado = nullptr;

} // namespace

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
    b->thread = std::thread([this, p, work = std::move(work)] {
        t_aoLado = this;
        work();
        t_aoLado = nullptr;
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
    if (t_aoLado == this || !m_beside)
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

void Attachment::attached(const QString &database, const QString &user, const QString &password, bool remote)
{
    forgetOwn(m_database, std::exchange(m_serverId, -1));
    forgetNoted(m_database, std::exchange(m_notedServerId, -1));
    m_fastestRequestNs = -1;
    m_database = database;
    m_user = user;
    m_password = password;
    m_remote = remote;
    ++m_generation;
    if (remote)
        gate::noteServer(&m_handle, database);
}

void Attachment::noteRequestTime(qint64 ns) noexcept
{
    if (m_remote && ns >= 0 && (m_fastestRequestNs < 0 || ns < m_fastestRequestNs))
        m_fastestRequestNs = ns;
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

void Attachment::dropReadStatement(const QString &sql) noexcept
{
    m_readStatements.erase(sql);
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
    const qint64 noted = std::exchange(m_notedServerId, -1);
    if (!m_handle) {
        const bool lost = m_remote && std::exchange(m_lost, false);
        forgetOwn(m_database, id, lost);
        forgetNoted(m_database, noted, lost);
        return;
    }
    ISC_STATUS_ARRAY status;
    onServerQuietly(status, this, [&] { isc_detach_database(status, &m_handle); });
    // a connection whose end did not reach the server may live on there
    const bool lost = m_remote && (std::exchange(m_lost, false) || (status[0] == 1 && status[1] != 0));
    forgetOwn(m_database, id, lost);
    forgetNoted(m_database, noted, lost);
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
    if (changesStructure(sql)) {
        dropIdleStatements();
        forgetDescriptions();
    }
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

} // namespace fb
