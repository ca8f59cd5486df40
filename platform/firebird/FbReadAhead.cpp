// A statement's rows read ahead, on the waiter's road, in one hand-over.

#include "FbClient.h"
#include "FbStatementImpl.h"

#include <algorithm>
#include <cstring>

namespace fb {

// Fetches up to `n` rows one at a time into the out buffers and copies each to its slot in
// `ahead`. Gives back how many were kept, also when it stops at the end or at a failure, so that
// the rows before either still reach the caller. It reports through `end` and `failedAt`, leaving
// the throwing to whoever called handOver.
int Statement::Impl::readAhead(int n, ISC_STATUS *status, bool &end, bool &failedAt)
{
    n = qBound(1, n, kMaxAhead);
    // The batch is also held to kAheadBytes. A row wider than that makes the division 0, which is
    // raised to 1, so one row is still read.
    if (rowBytes > 0)
        n = int(qMin<qsizetype>(n, qMax<qsizetype>(1, kAheadBytes / rowBytes)));
    const size_t cols = outBuf.size();
    // The store only grows, so later batches of the same statement reuse it.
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

// Copies the row now in the out buffers to slot `k`. A NULL column keeps only its indicator, its
// bytes in the slot being left from earlier use.
void Statement::Impl::keepRow(int k)
{
    char *row = ahead.data() + qsizetype(k) * rowBytes;
    short *ind = aheadInd.data() + size_t(k) * outBuf.size();
    for (size_t i = 0; i < outBuf.size(); ++i) {
        ind[i] = outInd[i];
        if (outInd[i] < 0)
            continue;
        const char *from = outBuf[i].constData();
        // Only the used part of a VARCHAR is copied: in a buffer of 12 bytes, a text of 3 takes 2
        // + 3 = 5. The clamp holds the length to 0..10, so the copy stays inside the buffer.
        const qsizetype n = varying[i] ? 2 + std::clamp<qsizetype>(varcharLength(from), 0, outBuf[i].size() - 2)
                                       : outBuf[i].size();
        std::memcpy(row + offsets[i], from, size_t(n));
    }
}

// The reverse of keepRow. The bytes go back into the buffers that sqldata points to, so the column
// readers work as after a direct fetch.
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
    // Kept apart from `status`: a fetch that fails after a good execute must not look like a
    // failed opening, or the cursor would not be marked open and close() would skip it.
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

// Records a batch for Statement::fetch to give out. An error is stored, not thrown, because the
// rows read before it are still to be given.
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

} // namespace fb
