#pragma once
// A template prepared on its own by a benchmark, its rows read straight from the connection.

#include "FbClient.h"
#include "ReportEngine.h"

#include <vector>

namespace bench {

// Rows for a template prepared on its own, straight from the connection.
class ReportSource : public report::DataSource
{
public:
    explicit ReportSource(fb::Attachment &db) : m_db(db) {}
    report::Table select(const QString &sql, const QVariantList &values) override
    {
        fb::Transaction tr(m_db);
        fb::Statement st(m_db, tr, sql);
        std::vector<fb::Param> params;
        for (const QVariant &v : values)
            params.push_back(fb::Param::fromVariant(v));
        if (!params.empty())
            st.bind(params);
        st.execute();
        report::Table t;
        for (int i = 0; i < st.columnCount(); ++i)
            t.columns.append(st.column(i).name);
        while (st.fetch()) {
            QVariantList row;
            for (int i = 0; i < st.columnCount(); ++i)
                row.append(st.isNull(i) ? QVariant() : st.value(i));
            t.rows.append(row);
        }
        st.close();
        tr.commit();
        return t;
    }

private:
    fb::Attachment &m_db;
};

} // namespace bench
