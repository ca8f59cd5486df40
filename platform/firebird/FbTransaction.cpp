// Transactions over one or more connections, and their numbers.

#include "FbClient.h"
#include "FbInternal.h"
#include "FbOnce.h"

#include <chrono>
#include <map>
#include <mutex>

namespace fb {

namespace {
// Numbers of transactions learnt by a statement of their own (noteTransactionId), taken by
// their id() and let go when they start again or end.
std::mutex g_numerosMutex;
std::map<const Transaction *, qint64> g_numeros;

// The map is keyed by address, so an entry left behind would give its number to a later
// Transaction built at the same place; erasing a key that is not there does nothing.
void esqueceNumero(const Transaction *tr)
{
    const std::lock_guard<std::mutex> l(g_numerosMutex);
    g_numeros.erase(tr);
}
} // namespace

// A second number for the same transaction replaces the first. It is read only while id() has no
// number yet; otherwise it stays here until the next start() or the destructor.
void noteTransactionId(Transaction &tr, qint64 id)
{
    const std::lock_guard<std::mutex> l(g_numerosMutex);
    g_numeros[&tr] = id;
}

Transaction::Transaction(Attachment &db, Access access) { start({&db}, access); }

Transaction::Transaction(const std::vector<Attachment *> &dbs) { start(dbs, Access::ReadWrite); }

// After a commit() that succeeded the handle is 0 and the rollback returns at once; a transaction
// still open is undone here.
Transaction::~Transaction()
{
    rollback();
    esqueceNumero(this);
}

void *Transaction::handle() { return &m_handle; }

// Starts one transaction over every attached connection in `dbs`, all with the same access. Null
// or unattached entries are skipped, and it throws only when none is left.
void Transaction::start(const std::vector<Attachment *> &dbs, Access access)
{
    static const char writeTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                    isc_tpb_wait};
    static const char readTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_wait};
    const char *tpb = access == Access::ReadOnly ? readTpb : writeTpb;
    // The parameter block is raw bytes with no terminator, so its length must come from the array
    // itself: `tpb` is a mere pointer, whose sizeof would be the pointer's.
    const long tpbLen = access == Access::ReadOnly ? long(sizeof readTpb) : long(sizeof writeTpb);
    // transaction existence block, as isc_start_multiple reads it
    struct Teb
    {
        isc_db_handle *db_ptr;
        long tpb_len;
        const char *tpb_ptr;
    };
    // Both the cached and the noted number go before the new start, or id() would answer with the
    // previous transaction's.
    m_id = -1;
    esqueceNumero(this);
    bool remote = false;
    std::vector<unsigned int *> handles;
    std::vector<Teb> teb;
    for (Attachment *db : dbs) {
        if (!db || !db->isAttached())
            continue;
        db->waitBeside();
        // One remote connection is enough for the whole transaction's calls to be treated as
        // remote.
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
    const auto before = std::chrono::steady_clock::now();
    onServer(status, remote, handles, [&] { isc_start_multiple(status, &m_handle, short(teb.size()), teb.data()); });
    // one connection's start: a single request, its time about the link's round trip
    if (remote && teb.size() == 1 && !failed(status))
        for (Attachment *db : dbs)
            if (db && db->isAttached())
                db->noteRequestTime(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - before).count());
    // Kept for the later calls (prepare, commit, rollback, id), which pass the same connections to
    // onServer().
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

// Looks in three places, cheapest first: the cached number, one noted by a statement, then a
// request to the server. Since commit() and rollback() leave m_id alone, a number already learnt
// is still answered after the end.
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
    // The reply is one item byte, two length bytes (low byte first), then the number: lengths 4, 0
    // followed by 0x10, 0x27, 0, 0 give len 4 and number 10000.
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
    // Reached only when check() has let the status through: after a failed commit the handle
    // stays, so rollback() can still undo the work.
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
    // Cleared even when the rollback failed: nothing is reported, and a later commit() throws as
    // for an inactive transaction.
    m_handle = 0;
}

} // namespace fb
