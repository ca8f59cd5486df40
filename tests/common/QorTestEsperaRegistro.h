#pragma once
// Whether a save of another connection is stopped on a row a transaction keeps: the state a
// test waits for before it lets that transaction end. Header-only and needing nothing but
// the Firebird client, so the helper programs the tests start can ask it too.

#include "FbClient.h"

#include <QString>

namespace qortest {

// A running statement of another connection, holding `trecho` in its text, waiting for a
// row another transaction keeps (the server counts the wait as it begins). Asked in a
// transaction of its own each time: the monitoring tables are a snapshot per transaction.
inline bool esperaPeloRegistro(fb::Attachment &db, const QString &trecho)
{
    fb::Transaction tr(db, fb::Access::ReadOnly);
    fb::Statement st(db, tr,
                     QStringLiteral("select count(*) from mon$statements s join mon$record_stats r "
                                    "on r.mon$stat_id = s.mon$stat_id where s.mon$state = 1 "
                                    "and s.mon$attachment_id <> current_connection and r.mon$record_waits > 0 "
                                    "and s.mon$sql_text containing ")
                         + fb::quoteIdentifierText(trecho));
    st.execute();
    const bool visto = st.fetch() && st.toInt64(0) > 0;
    st.close();
    tr.commit();
    return visto;
}

} // namespace qortest
