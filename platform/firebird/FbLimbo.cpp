// Transactions left in limbo by a two-phase commit: found, their state read, ended.

#include "FbClient.h"
#include "FbInternal.h"

namespace fb {

namespace {

// A transaction number as isc_reconnect_transaction takes it (little-endian).
QByteArray transactionIdBytes(qint64 id)
{
    QByteArray b;
    // Four bytes while the number fits a signed 32-bit integer, eight beyond that. For example 300
    // (0x12C) becomes 2C 01 00 00.
    const int n = (id >= 0 && id <= 0x7FFFFFFF) ? 4 : 8;
    for (int i = 0; i < n; ++i)
        b.append(char((quint64(id) >> (8 * i)) & 0xFF));
    return b;
}

} // namespace

// Asks with a buffer of 8192 bytes and, if the answer was cut, once more with the largest one. If
// that is cut too, the numbers that fitted are returned.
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
        // The second answer starts again from the first transaction, so keeping the earlier
        // numbers would list them twice.
        ids.clear();
        while (p < end && *p != isc_info_end) {
            const char item = *p++;
            if (item == isc_info_truncated) {
                truncated = true;
                break;
            }
            // Each entry is an item byte, a two-byte length and the value, low byte first: a
            // four-byte number takes seven bytes in all. Other items are skipped by their length.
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

// Reads the state in a read-only transaction of its own. No row, a null or a number outside 1 to 3
// gives Unknown.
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

// Reconnecting gives a new handle to the limbo transaction, which is then ended through it. The
// first check must come before that: when the reconnection fails there is no transaction to commit
// or roll back.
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

} // namespace fb
