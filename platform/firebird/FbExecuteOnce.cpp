// Statements run once, in one request to the server (FbOnce.h).

#include "FbClient.h"
#include "FbInternal.h"
#include "FbOnce.h"

#include <QRegularExpression>

namespace fb {

namespace {

// The values of a statement run once, as the client library takes them (each variable points
// into the buffers kept here).
struct Entradas
{
    // The vectors get their full size here and are not resized afterwards: each variable keeps the
    // address of its element of inds, which growing the vector would leave dangling. An indicator
    // of 0 means a value is present.
    explicit Entradas(const std::vector<Param> &params)
        : sqlda(newSqlda(int(params.size()))), bufs(params.size()), inds(params.size(), 0)
    {
        // newSqlda sets the room (sqln) but not the number of variables in use, which is sqld.
        // With no parameters there is still room for one, and the callers then pass a null pointer
        // instead of this descriptor.
        sqlda->sqld = short(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            XSQLVAR &v = sqlda->sqlvar[i];
            QByteArray &buf = bufs[i];
            v.sqlind = &inds[i];
            // The bytes must be copied by fillInput, since encodeParam passes the address of
            // locals that are gone once it returns.
            auto set = [&](short type, short scale, const void *data, qsizetype len) {
                fillInput(v, buf, type, scale, data, len);
                v.sqlsubtype = 0;
            };
            const auto text = [&](const QByteArray &b) { set(SQL_TEXT, 0, b.constData(), b.size()); };
            if (!encodeParam(params[i], text, set)) {
                // For a null encodeParam calls neither callback, so the variable would be left
                // without a type or data. It is described as a text of one byte, and the indicator
                // of -1 makes it null.
                const char nada = 0;
                set(SQL_TEXT, 0, &nada, 1);
                inds[i] = -1;
            }
        }
    }
    // A copy's variables would still point into the buffers of the original.
    Entradas(const Entradas &) = delete;
    Entradas &operator=(const Entradas &) = delete;

    XsqldaPtr sqlda;
    std::vector<QByteArray> bufs;
    std::vector<short> inds;
};

} // namespace

// Runs the statement through a described Statement or in a single immediate request, depending on
// its text and values. The result is the first output column as a number when returnsNumber is
// set, and -1 when it is not set or the column is null.
qint64 executeOnce(Attachment &db, Transaction &tr, const QString &sql, const std::vector<Param> &params, bool returnsNumber)
{
    db.waitBeside();
    checkStorable(sql);
    // a long text goes as a blob, which only a described statement can take
    bool longo = false;
    // A text of 9999 characters takes at most 29997 bytes, which still fits the short that holds a
    // variable's length; one of 10000 already takes the other road.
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
    Entradas entradas(params);
    XsqldaPtr out;
    ISC_INT64 valor = 0;
    // Starts as null, so that a statement that fills no output gives -1 rather than the initial 0.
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
    // Kept in a local so that the text outlives the call. The length passed with it is 0, which
    // tells the client library to read up to the terminating NUL.
    const QByteArray bytes = cp1252::encode(sql);
    ISC_STATUS_ARRAY status;
    onServer(status, &db, [&] {
        isc_dsql_exec_immed2(status, static_cast<isc_db_handle *>(db.handle()), static_cast<isc_tr_handle *>(tr.handle()), 0,
                             bytes.constData(), kDialect, params.empty() ? nullptr : entradas.sqlda.get(), out.get());
    });
    // Before check, so that a statement the server refused is observed too.
    observe("execute_immediate", sql);
    check(status);
    return returnsNumber && valorInd >= 0 ? qint64(valor) : -1;
}

// The size of larguras tells how many columns are read and each element the width of one; every
// column comes back as text, whatever its type in the database.
QStringList readRowOnce(Attachment &db, Transaction &tr, const QString &sql, const std::vector<Param> &params,
                        const std::vector<int> &larguras)
{
    db.waitBeside();
    checkStorable(sql);
    static const QRegularExpression umaLinha(QStringLiteral("^\\s*(execute\\s+block|select)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (!umaLinha.match(sql).hasMatch() || larguras.empty())
        throw Error(QStringLiteral("Leitura de uma linha sem um bloco ou consulta que a devolva: ") + sql.left(60));
    // There is no described statement to fall back on here, as executeOnce has, so a long text is
    // refused.
    for (const Param &p : params)
        if (const auto *t = std::get_if<QString>(&p.storage()); t && t->size() >= 10000)
            throw Error(QStringLiteral("Valor longo demais para uma leitura de uma linha."));
    if (prepareObserver())
        prepareObserver()(sql);
    Entradas entradas(params);
    // each column a varying text of its width: two bytes of length, then the characters
    const int n = int(larguras.size());
    XsqldaPtr out = newSqlda(n);
    out->sqld = short(n);
    std::vector<QByteArray> saidas(larguras.size());
    std::vector<short> nulos(larguras.size(), -1);
    for (int i = 0; i < n; ++i) {
        // A width of 40 gives a buffer of 42 bytes, while sqllen stays 40 because it does not
        // count the length prefix. The upper bound keeps the width within a short.
        const int largura = qBound(1, larguras[size_t(i)], 32000);
        saidas[size_t(i)] = QByteArray(largura + 2, '\0');
        XSQLVAR &v = out->sqlvar[i];
        v.sqltype = SQL_VARYING | 1;
        v.sqlscale = 0;
        v.sqlsubtype = 0;
        v.sqllen = short(largura);
        v.sqldata = saidas[size_t(i)].data();
        v.sqlind = &nulos[size_t(i)];
    }
    const QByteArray bytes = cp1252::encode(sql);
    ISC_STATUS_ARRAY status;
    // The end of the rows is told by the call's return value, while check looks at the status
    // vector for errors, so both are kept.
    ISC_STATUS resultado = 0;
    onServer(status, &db, [&] {
        resultado = isc_dsql_exec_immed2(status, static_cast<isc_db_handle *>(db.handle()),
                                         static_cast<isc_tr_handle *>(tr.handle()), 0, bytes.constData(), kDialect,
                                         params.empty() ? nullptr : entradas.sqlda.get(), out.get());
    });
    observe("execute_immediate", sql);
    check(status);
    if (resultado == 100)
        return {}; // a select of no row
    QStringList linha;
    for (int i = 0; i < n; ++i) {
        if (nulos[size_t(i)] < 0) {
            // A null column becomes a null QString and keeps its place, so that positions in the
            // result match larguras.
            linha.append(QString());
            continue;
        }
        const QByteArray &b = saidas[size_t(i)];
        unsigned short tamanho = 0;
        // The prefix is a binary number in the machine's own byte order. With a prefix of 5, the
        // characters are bytes 2 to 6; the cap keeps the read inside the buffer.
        std::memcpy(&tamanho, b.constData(), sizeof tamanho);
        tamanho = qMin<unsigned short>(tamanho, static_cast<unsigned short>(b.size() - 2));
        linha.append(cp1252::decode(b.constData() + 2, tamanho));
    }
    return linha;
}

} // namespace fb
