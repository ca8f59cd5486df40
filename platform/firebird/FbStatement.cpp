// Prepared statements: prepare, parameters, execute, fetch, and their columns' values.

#include "FbClient.h"
#include "FbStatementImpl.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace fb {

namespace {

// The low bit of sqltype only says whether the column takes NULL, so it is masked off here and in
// every switch below. The scale tells a NUMERIC from a whole number: an INT64 with sqlscale -2 is
// Numeric, with 0 Integer.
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

// The stored whole number without its scale: 12.34 in a NUMERIC(9,2) comes back as 1234. NULL is
// not looked at, so callers test the indicator first.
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

// A description's copy, pointing at no buffer.
XsqldaPtr copiaSqlda(const XSQLDA &origem)
{
    // Sized and copied by sqln, the slots allocated, not by sqld, the slots in use. The pointers
    // are cleared because they lead into the buffers of the statement copied from; buffers() must
    // set new ones before the copy is used.
    XsqldaPtr c = newSqlda(origem.sqln);
    std::memcpy(c.get(), &origem, XSQLDA_LENGTH(qMax<int>(origem.sqln, 1)));
    for (int i = 0; i < c->sqln; ++i) {
        c->sqlvar[i].sqldata = nullptr;
        c->sqlvar[i].sqlind = nullptr;
    }
    return c;
}

// What a prepare described of a select that gave one row, by database and text, for the
// connections of the process (Statement::described).
struct Descricao
{
    XsqldaPtr in;
    XsqldaPtr out;
    int stmtType = 0;
};
std::mutex g_descricoesMutex;
// Keyed by database and statement text. The values are shared and const, so a description taken
// from the map outlives its removal by another thread.
std::map<std::pair<QString, QString>, std::shared_ptr<const Descricao>> g_descricoes;

} // namespace

void detail::forgetDescriptions() noexcept
{
    const std::lock_guard<std::mutex> l(g_descricoesMutex);
    g_descricoes.clear();
}

Statement::Statement() : d(std::make_unique<Impl>()) {}

// Makes a statement from a kept description, with no prepare and no statement handle. Gives back
// null when none is kept for this database and text, and the caller then has to prepare as usual.
std::unique_ptr<Statement> Statement::described(Attachment &db, Transaction &tr, const QString &sql)
{
    // a description being learned beside (a prepare run ahead of the first use) is waited for
    db.waitBeside();
    std::shared_ptr<const Descricao> descricao;
    {
        const std::lock_guard<std::mutex> l(g_descricoesMutex);
        const auto it = g_descricoes.find({db.database(), sql});
        if (it == g_descricoes.end())
            return nullptr;
        // Only the pointer is taken under the lock; the copies below are made after it is
        // released.
        descricao = it->second;
    }
    checkStorable(sql);
    std::unique_ptr<Statement> st(new Statement);
    Impl &d = *st->d;
    d.sql = sql;
    d.att = &db;
    d.database = db.database();
    d.db = static_cast<isc_db_handle *>(db.handle());
    d.tr = static_cast<isc_tr_handle *>(tr.handle());
    d.generation = db.generation();
    d.stmtType = descricao->stmtType;
    // Two copies of the parameters: binding rewrites `in` to suit the values, while `inDescribed`
    // stays as the server described it.
    d.in = copiaSqlda(*descricao->in);
    d.inDescribed = copiaSqlda(*descricao->in);
    d.out = copiaSqlda(*descricao->out);
    // Sends execute() down the road that prepares and runs in a single request.
    d.once = true;
    d.buffers();
    return st;
}

// Keeps this statement's description for described(). One that came from the map itself, one that
// is not a plain select and one without columns are passed over; an entry already there for the
// same text is replaced.
void Statement::keepDescription() const
{
    if (d->once || d->stmtType != isc_info_sql_stmt_select || d->out->sqld == 0)
        return;
    auto descricao = std::make_shared<Descricao>();
    // Taken from `inDescribed` because a bind may have changed the types in `in`.
    descricao->in = copiaSqlda(*d->inDescribed);
    descricao->out = copiaSqlda(*d->out);
    descricao->stmtType = d->stmtType;
    const std::lock_guard<std::mutex> l(g_descricoesMutex);
    g_descricoes[{d->database, d->sql}] = std::move(descricao);
}

bool Statement::isDescribed(const QString &database, const QString &sql)
{
    const std::lock_guard<std::mutex> l(g_descricoesMutex);
    return g_descricoes.count({database, sql}) > 0;
}

void Statement::forgetDescription(const QString &database, const QString &sql)
{
    const std::lock_guard<std::mutex> l(g_descricoesMutex);
    g_descricoes.erase({database, sql});
}

Statement::Statement(Attachment &db, Transaction &tr, const QString &sql) : d(std::make_unique<Impl>())
{
    db.waitBeside();
    if (prepareObserver())
        prepareObserver()(sql);
    d->sql = sql;
    // A change of structure can make column types described earlier untrue, so idle statements and
    // kept descriptions go before this one is prepared.
    if (changesStructure(sql)) {
        db.dropIdleStatements();
        forgetDescriptions();
    }
    d->att = &db;
    d->database = db.database();
    d->db = static_cast<isc_db_handle *>(db.handle());
    d->tr = static_cast<isc_tr_handle *>(tr.handle());
    d->generation = db.generation();
    checkStorable(sql);
    ISC_STATUS_ARRAY status;
    const QByteArray bytes = cp1252::encode(sql);
    // Room for 20 columns and 10 parameters to begin with. A select of 35 columns comes back with
    // sqld 35 over sqln 20, so a larger area is made below and the description is asked for again.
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
        // Each step leaves at its first failure, so that `status` still holds that error when
        // check() reads it after the hand-over.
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
        // The answer is one byte naming the item, two bytes of length and then the value: with a
        // length of 4 the type is in bytes 3 to 6.
        const short len = short(isc_vax_integer(info + 1, 2));
        d->stmtType = int(isc_vax_integer(info + 3, len));
    }
    // Both execute() and fetch() keep such a select off the read-ahead road: its cursor would
    // otherwise stand beyond the row the caller is working on.
    d->forUpdate = d->stmtType == isc_info_sql_stmt_select_for_upd;

    d->inDescribed = copiaSqlda(*d->in);
    d->buffers();
}

// Gives each column and parameter its memory and points the descriptions at it. The pointers lead
// into outBuf, outInd, inBuf and inInd, so these must not be resized afterwards. rowBytes is added
// to, not reset, so this runs once per statement.
void Statement::Impl::buffers()
{
    // output buffers
    const int nOut = out->sqld;
    outBuf.resize(nOut);
    outInd.assign(nOut, 0);
    columns.resize(nOut);
    for (int i = 0; i < nOut; ++i) {
        XSQLVAR &v = out->sqlvar[i];
        qsizetype size = v.sqllen;
        // A VARCHAR carries its length in two bytes before the text: with sqllen 10 the buffer is
        // 12.
        if ((v.sqltype & ~1) == SQL_VARYING)
            size += 2;
        outBuf[i] = QByteArray(qMax<qsizetype>(size, 1), '\0');
        v.sqldata = outBuf[i].data();
        v.sqlind = &outInd[i];
        // The low bit makes the client library use the indicator for NULL.
        v.sqltype |= 1;
        Column &c = columns[i];
        c.name = cp1252::decode(v.aliasname, v.aliasname_length);
        c.field = cp1252::decode(v.sqlname, v.sqlname_length);
        c.relation = cp1252::decode(v.relname, v.relname_length);
        c.type = typeOf(v);
        // The sign is turned: sqlscale -2 becomes a scale of 2 decimals.
        c.scale = -v.sqlscale;
        c.length = v.sqllen;
    }
    offsets.resize(nOut);
    varying.resize(nOut);
    for (int i = 0; i < nOut; ++i) {
        offsets[i] = rowBytes;
        varying[i] = (out->sqlvar[i].sqltype & ~1) == SQL_VARYING;
        // Each column takes a multiple of 8 bytes in a row read ahead: 12 becomes 16, 16 stays. A
        // CHAR(5) followed by an INT64 gives offsets 0 and 8 and a row of 16 bytes.
        rowBytes += (outBuf[i].size() + 7) & ~qsizetype(7);
    }

    // input buffers
    const int nIn = in->sqld;
    inBuf.resize(nIn);
    // Parameters start as NULL, so a marker left unbound is sent as NULL.
    inInd.assign(nIn, -1);
    for (int i = 0; i < nIn; ++i) {
        XSQLVAR &v = in->sqlvar[i];
        v.sqltype |= 1;
        v.sqlind = &inInd[i];
        inBuf[i] = QByteArray(qMax<qsizetype>(v.sqllen + 2, 8), '\0');
        v.sqldata = inBuf[i].data();
    }
}

Statement::~Statement()
{
    // The cursor is closed before the statement is dropped. A statement made by described() has no
    // handle and skips the drop.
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
    // Indexes count from 0, but the message counts from 1.
    if (index < 0 || index >= d->in->sqld)
        throw Error(QStringLiteral("Parâmetro %1 inexistente").arg(index + 1));
    d->setInput(index, value);
}

// With fewer values than markers, the remaining ones keep what they had. With more, the first
// value too many throws, after the earlier ones were bound.
void Statement::bind(const std::vector<Param> &values)
{
    for (size_t i = 0; i < values.size(); ++i)
        bind(int(i), values[i]);
}

// Writes the bytes as a new blob in this statement's transaction and gives back its id, which is
// what the parameter carries. No bytes make a blob without segments.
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
        // A segment's length is an unsigned short, so the content goes in pieces: 70000 bytes are
        // sent as 32000, 32000 and 6000.
        constexpr qsizetype chunk = 32000;
        for (qsizetype pos = 0; pos < bytes.size(); pos += chunk) {
            const qsizetype n = qMin(chunk, bytes.size() - pos);
            isc_put_segment(status, &blob, (unsigned short)n, bytes.constData() + pos);
            if (failed(status)) {
                // The cancel reports into its own array, so the error of the failed write is the
                // one thrown.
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

// Puts a value in its marker under the value's own type, leaving the conversion to the server. A
// text for a blob marker is written to the server here, at bind time, not at execute().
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
    // A value that could not be encoded is sent as NULL.
    if (!encodeParam(p, setText, setBuffer))
        ind = -1;
}

void Statement::execute()
{
    // the rows the caller expects hold for the new opening
    const int expect = d->expect;
    // Closes a cursor left open by an earlier run and drops its unread rows. It also zeroes
    // `expect`, which is why that is saved above and put back below.
    close();
    d->expect = expect;
    ISC_STATUS_ARRAY status;
    if (d->once) {
        // prepared, run and its row brought in one request (a singleton select's)
        const QByteArray bytes = cp1252::encode(d->sql);
        ISC_STATUS rc = 0;
        onServer(status, d->att, [&] {
            rc = isc_dsql_exec_immed2(status, d->db, d->tr, 0, bytes.constData(), kDialect,
                                      d->in->sqld > 0 ? d->in.get() : nullptr, d->out.get());
        });
        observe("execute_immediate", d->sql);
        // a select of no row answers that its stream has ended
        const bool semLinha = rc == 100 || (failed(status) && status[1] == isc_stream_eof);
        if (!semLinha)
            check(status);
        // The row is already in the out buffers. fetch() gives it once, and the call after that
        // finds no open cursor and returns false.
        d->pendingRow = !semLinha;
        d->executed = true;
        return;
    }
    // A procedure's single row comes back with the execute itself, with no cursor to open or
    // close.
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
        // Without columns there is no cursor, so fetch() returns false and close() sends nothing.
        d->cursorOpen = d->out->sqld > 0;
    }
    d->executed = true;
}

// Sets the size of a batch, not a limit on the rows: those beyond it come in further batches. With
// 0 they are read one at a time. It lasts until the next close().
void Statement::expectRows(int rows)
{
    d->expect = qBound(0, rows, Impl::kMaxAhead);
}

// The order of the tests is the order of the rows: the one already in the buffers, those read
// ahead, then the error or the end that followed them, and only then the server.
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
        // Copied and cleared first, so the error is thrown once, after the good rows that came
        // before it.
        const Error e = *d->aheadError;
        d->aheadError.reset();
        throw e;
    }
    if (d->aheadEnd) {
        // The cursor stays open until the last row read ahead was given; once closed, further
        // calls return false.
        close();
        return false;
    }
    if (!d->cursorOpen)
        return false;
    if (!d->forUpdate && handedOver(d->att)) {
        d->fetchAhead();
        // Without this the call below would find no row, end or error, and would keep asking for
        // another batch.
        if (d->aheadRows == 0 && !d->aheadEnd && !d->aheadError)
            d->aheadEnd = true; // nothing read and nothing said: taken as the end
        return fetch();
    }
    ISC_STATUS_ARRAY status;
    ISC_STATUS rc = 0;
    onServer(status, d->att, [&] { rc = isc_dsql_fetch(status, &d->stmt, kDialect, d->out.get()); });
    observe("fetch", d->sql);
    // 100 is the client library's answer for no more rows.
    if (rc == 100) {
        close();
        return false;
    }
    check(status);
    return true;
}

// Brings the next row now and marks it as pending, so the next fetch() gives that same row.
// Calling this again before then skips nothing. The row's values can be read at once.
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
    // Cleared before the request, so a close that fails is not sent a second time by the
    // destructor.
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

// Adds up the rows inserted, updated and deleted by the last run. Rows read are left out: 1
// inserted, 2 updated and 5 selected give 3.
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
    // Skips the item's byte and its two bytes of length. What follows is a run of code, two-byte
    // length and value, closed by isc_info_end.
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
    // The size is passed as a short, which ends at 32767.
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

// Compares with the column's alias without regard to case. When two columns share a name the first
// is found; -1 when there is none.
int Statement::columnIndex(const QString &name) const
{
    for (size_t i = 0; i < d->columns.size(); ++i)
        if (d->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool Statement::isNull(int i) const { return *d->var(i).sqlind < 0; }

// Reads the whole blob from the server at every call; nothing is kept for the next one.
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
            // isc_segment means the segment was longer than the buffer and its rest comes with the
            // next call: one of 40000 bytes arrives as 32768 and then 7232.
            if (rc != 0 && rc != isc_segment) {
                ISC_STATUS_ARRAY s2;
                isc_close_blob(s2, &blob);
                if (rc == isc_segstr_eof) {
                    // The end of the blob is reported as an error. It is rewritten as success
                    // here, or check() below would throw after every complete read.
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

// A CHAR comes at its full declared length, trailing spaces included. Types other than text and
// blob give the bytes of their text(), which in turn calls back here only for text and blob, so
// the two do not loop.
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

// A view into the row's buffer, with no copy: it holds only until the next fetch writes over it or
// the statement goes. False for NULL and for everything but CHAR and VARCHAR, blobs included.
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
        // Fifteen digits are what a double holds reliably: 0.1 is written as 0.1, not with the
        // noise of its binary form.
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

// NULL gives 0, as does text that is not a whole number, so only isNull() tells a missing value
// from a zero.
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
        // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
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
        // A raw 1234 with sqlscale -2 goes in as 1234 with 2 decimals, that is 12.34, without
        // passing through a double.
        return Currency::fromScaled(rawInteger(v), -v.sqlscale);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        // Rounded to 4 decimals on the way: 0.30000000000000004 becomes 0.3000.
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
        // The scale has to be applied, so the whole-number types go through toCurrency.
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
    // Other types go by their whole number: a SMALLINT 1 or a CHAR '1' is true, '0' is false.
    return toInt64(i) != 0;
}

// A timestamp gives its date part alone. NULL and text that is not an ISO date give an invalid
// QDate.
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
        // A date without a time becomes midnight of that day.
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
        // Carried as a Currency, so a caller must take it out as that type and not as a double.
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

} // namespace fb
