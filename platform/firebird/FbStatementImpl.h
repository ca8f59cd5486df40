#pragma once
// Inside the database layer: a statement's state, shared by its calls (FbStatement.cpp) and
// its rows read ahead on the waiter's road (FbReadAhead.cpp).

#include "FbInternal.h"

namespace fb {

struct Statement::Impl
{
    QString sql;
    Attachment *att = nullptr; // for the calls that may wait on a server
    isc_db_handle *db = nullptr;
    isc_tr_handle *tr = nullptr;
    isc_stmt_handle stmt = 0;
    XsqldaPtr in;
    XsqldaPtr out;
    XsqldaPtr inDescribed; // `in` as the prepare described it, before any value was bound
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
    bool once = false;      // made from a kept description: run in one request (described())
    QString database;       // of the connection it was made on, for its kept description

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
    // The values' and columns' buffers, for `in` and `out` as described.
    void buffers();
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

} // namespace fb
