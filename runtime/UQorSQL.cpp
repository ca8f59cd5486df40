#include "UQorSQL.h"
#include "UQorChaves.h"

#include "Cp1252.h"
#include "FbClient.h"
#include "FbOnce.h"
#include "UQorConexao.h"
#include "UQorControles.h"
#include "UQorDm.h"
#include "UQorGravacaoFundo.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorRetrato.h"

#include <QHash>
#include <QRegularExpression>
#include <utility>

#include <QWidget>
#include <vector>

namespace {

std::function<bool()> &debugHook()
{
    static std::function<bool()> f;
    return f;
}

std::function<QString(const QString &)> &layoutHook()
{
    static std::function<QString(const QString &)> f;
    return f;
}

QorExecutor &executorHook()
{
    static QorExecutor f;
    return f;
}

bool debugMode()
{
    return debugHook() && debugHook()();
}

void showStatement(const QString &sql)
{
    pMensagemSimples(layoutHook() ? layoutHook()(sql) : sql);
}

fb::Attachment &mainConnection()
{
    return fConexaoPrincipal();
}

// A read that met a lost link runs once more when the connection could be made again at
// once (the server restarted between two actions): reads change nothing, so running one
// again is safe.
template <class Read>
void readAgainOnLostLink(Read read)
{
    try {
        read();
    } catch (const fb::Error &e) {
        if (!fRefazConexao(e))
            throw;
        read();
    }
}

// Rows a loop over a whole result asks for at a time (Statement::expectRows).
constexpr int kLinhasPorVez = 256;

// Runs a select on the connection's kept read-only transaction and hands at most maxRows
// rows (all when negative) to onRow; the cursor is closed before returning. A select the
// read-only transaction refuses runs again in a transaction of its own, onOpen first
// again, so onOpen starts the result afresh. Throws fb::Error.
// With `valores`, the select's "?" take them, and its statement is kept prepared with the
// connection (a read every screen makes, one text for all).
template <class OnOpen, class OnRow>
void runSelectOnce(const QString &sql, OnOpen &onOpen, OnRow &onRow, int maxRows,
                   const std::vector<fb::Param> *valores = nullptr)
{
    fb::Attachment &db = mainConnection();
    auto walk = [&](fb::Statement &st) {
        if (!st.returnsRows())
            throw fb::Error(QStringLiteral("A instrução não é uma consulta: ") + sql);
        if (valores)
            st.bind(*valores);
        // the rows asked for, read in as few hand-overs as may be (on a server)
        st.expectRows(maxRows < 0 ? kLinhasPorVez : maxRows);
        st.execute();
        try {
            onOpen(st);
            for (int n = 0; (maxRows < 0 || n < maxRows) && st.fetch(); ++n)
                onRow(st);
        } catch (...) {
            st.close();
            throw;
        }
        st.close();
    };
    if (valores) {
        walk(db.readStatement(sql));
        return;
    }
    try {
        // on the read transaction the statement is kept once read: the same read again
        // (a screen's reads on every load) is not prepared again
        std::unique_ptr<fb::Statement> st = db.takeReadStatement(sql);
        try {
            walk(*st);
        } catch (...) {
            db.giveBackReadStatement(std::move(st));
            throw;
        }
        db.giveBackReadStatement(std::move(st));
        return;
    } catch (const fb::Error &e) {
        if (e.gdsCode() != fb::kReadOnlyRefused)
            throw;
    }
    fb::Transaction tr(db);
    fb::Statement st(db, tr, sql);
    walk(st);
    tr.commit();
}

template <class OnOpen, class OnRow>
void runSelect(const QString &sql, OnOpen onOpen, OnRow onRow, int maxRows = -1,
               const std::vector<fb::Param> *valores = nullptr)
{
    readAgainOnLostLink([&] { runSelectOnce(sql, onOpen, onRow, maxRows, valores); });
}

// The select family's error handling: message, statement in debug mode, code 1.
template <class OnOpen, class OnRow>
int openSelect(const QString &sql, OnOpen onOpen, OnRow onRow, int maxRows = -1)
{
    try {
        runSelect(sql, onOpen, onRow, maxRows);
    } catch (const fb::Error &e) {
        if (!fTrataConexaoPerdida(e))
            pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na consulta: ") + e.message());
        if (debugMode())
            showStatement(sql);
        return kSQLErro;
    }
    if (debugMode())
        showStatement(sql);
    return kSQLOk;
}

const QString kAvisoParametros = QStringLiteral(
    "Tabela Informativa de Telas com seus Parâmetros não pode ser atualizada. \r\n"
    "**Contate Suporte Técnico para ajustá-lo.**\r\n"
    "-------------------------------------------------------------\r\n"
    "Procedimento a seguir será executado normalmente.");

int runStatements(QWidget *form, const QStringList &sqls)
{
    if (executorHook())
        return executorHook()(form, sqls, true, false, false, true, false);
    try {
        fb::Attachment &db = mainConnection();
        fb::Transaction tr(db);
        for (const QString &sql : sqls)
            fb::Statement(db, tr, sql).execute();
        tr.commit();
        return 0;
    } catch (const fb::Error &) {
        return 1;
    }
}

// " from " + table, and " where " + filter unless the filter is blank.
QString tableTail(const QString &tabela, const QString &filtro)
{
    QString tail = QStringLiteral(" from ") + tabela;
    if (!filtro.trimmed().isEmpty())
        tail += QStringLiteral(" where ") + filtro;
    return tail;
}

} // namespace

// ---- shared query ---------------------------------------------------------------

struct QorQuery::Impl
{
    QString sql;
    bool open = false;
    QStringList names;
    std::vector<QVariant> cells; // row-major
    int rows = 0;
    int current = 0;

    int columns() const { return int(names.size()); }
    const QVariant *cell(int i) const
    {
        if (!open || current >= rows || i < 0 || i >= columns())
            return nullptr;
        return &cells[size_t(current) * size_t(columns()) + size_t(i)];
    }
};

QorQuery::QorQuery() : d(std::make_unique<Impl>()) {}
QorQuery::~QorQuery() = default;

void QorQuery::open(const QString &sql, int maxRows)
{
    open(sql, nullptr, maxRows);
}

void QorQuery::open(const QString &sql, const QStringList &parametros, int maxRows)
{
    const std::vector<fb::Param> valores(parametros.cbegin(), parametros.cend());
    open(sql, &valores, maxRows);
}

void QorQuery::open(const QString &sql, const std::vector<fb::Param> *valores, int maxRows)
{
    close();
    d->sql = sql;
    Impl fresh;
    fresh.sql = sql;
    runSelect(
        sql,
        [&](const fb::Statement &st) {
            // (again from the start when the select is run a second time)
            fresh.names.clear();
            fresh.cells.clear();
            fresh.rows = 0;
            for (int i = 0; i < st.columnCount(); ++i)
                fresh.names << st.column(i).name;
        },
        [&](const fb::Statement &st) {
            for (int i = 0; i < st.columnCount(); ++i)
                fresh.cells.push_back(st.value(i));
            ++fresh.rows;
        },
        maxRows, valores);
    fresh.open = true;
    *d = std::move(fresh);
}

void QorQuery::close()
{
    const QString sql = d->sql;
    *d = Impl();
    d->sql = sql;
}

const QString &QorQuery::sql() const { return d->sql; }
bool QorQuery::isOpen() const { return d->open; }
bool QorQuery::isEmpty() const { return d->rows == 0; }
bool QorQuery::eof() const { return d->current >= d->rows; }
void QorQuery::first() { d->current = 0; }
void QorQuery::next()
{
    if (d->current < d->rows)
        ++d->current;
}
int QorQuery::recordCount() const { return d->rows; }
int QorQuery::fieldCount() const { return d->columns(); }
QString QorQuery::fieldName(int i) const { return d->names.value(i); }

int QorQuery::fieldIndex(const QString &name) const
{
    for (int i = 0; i < d->columns(); ++i) {
        if (d->names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool QorQuery::isNull(int i) const
{
    const QVariant *v = d->cell(i);
    return !v || !v->isValid();
}

QVariant QorQuery::value(int i) const
{
    const QVariant *v = d->cell(i);
    return v ? *v : QVariant();
}

QString QorQuery::asString(int i) const { return fTextoValor(value(i)); }

qint64 QorQuery::asInteger(int i) const
{
    const QVariant v = value(i);
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>().truncatedUnits();
    return v.toLongLong();
}

Currency QorQuery::asCurrency(int i) const
{
    const QVariant v = value(i);
    if (!v.isValid())
        return {};
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    if (v.userType() == QMetaType::LongLong || v.userType() == QMetaType::Int)
        return Currency::fromInt(v.toLongLong());
    return Currency::parse(fTextoValor(v)).value_or(Currency());
}

QDate QorQuery::asDate(int i) const
{
    const QVariant v = value(i);
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QDateTime QorQuery::asDateTime(int i) const
{
    const QVariant v = value(i);
    if (v.userType() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

QString QorQuery::asString(const QString &name) const { return asString(fieldIndex(name)); }
Currency QorQuery::asCurrency(const QString &name) const { return asCurrency(fieldIndex(name)); }

QorQuery &fSQLQuery()
{
    static QorQuery q;
    return q;
}

QString fTextoValor(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.userType()) {
    case QMetaType::QString:
        return valor.toString();
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(valor.toLongLong());
    case QMetaType::Double:
        return fPontoVirgula(QString::number(valor.toDouble(), 'g', 15));
    case QMetaType::QDate:
        return fDataTexto(valor.toDate());
    case QMetaType::QTime:
        return fHoraTexto(valor.toTime());
    case QMetaType::QDateTime:
        return fDataHoraTexto(valor.toDateTime());
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return cp1252::decode(valor.toByteArray());
    default:
        if (valor.userType() == qMetaTypeId<Currency>())
            return fValorTexto(valor.value<Currency>());
        return valor.toString();
    }
}

// ---- assembly -------------------------------------------------------------------

QString fSQLCampos(const QStringList &campos)
{
    QStringList limpos;
    limpos.reserve(campos.size());
    for (QString c : campos)
        limpos << c.remove(QStringLiteral("%BN%")).remove(QStringLiteral("%EN%"));
    return limpos.join(u',');
}

QString fSQLMonta(const QStringList &campos, const QString &complemento)
{
    return QStringLiteral("select ") + fSQLCampos(campos) + u' ' + complemento;
}

QString fSQLMontaTabela(const QStringList &campos, const QString &tabela, const QString &filtro)
{
    return fSQLMonta(campos, tableTail(tabela, filtro));
}

// ---- select family --------------------------------------------------------------

namespace {

QString comValores(const QString &sql, const QStringList &parametros);

int openShared(const QString &sql, int maxRows, const QStringList *parametros = nullptr)
{
    QorQuery &q = fSQLQuery();
    q.close();
    const QString mostrada = parametros ? comValores(sql, *parametros) : sql;
    try {
        if (parametros)
            q.open(sql, *parametros, maxRows);
        else
            q.open(sql, maxRows);
    } catch (const fb::Error &e) {
        if (!fTrataConexaoPerdida(e))
            pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na consulta: ") + e.message());
        if (debugMode())
            showStatement(mostrada);
        return kSQLErro;
    }
    if (debugMode())
        showStatement(mostrada);
    return q.isEmpty() ? kSQLSemRegistro : kSQLOk;
}

// The one-row readers read only the row they use.
int openFirstRow(const QString &sql)
{
    return openShared(sql, 1);
}

} // namespace

int fSQLAbre(const QString &sql)
{
    return openShared(sql, -1);
}

int fSQLAbrePreparada(const QString &sql, const QStringList &parametros)
{
    return openShared(sql, -1, &parametros);
}

QString fSQLTextoChaves(const QStringList &colunas)
{
    QStringList chaves;
    for (const QString &c : colunas)
        chaves << QStringLiteral("coalesce(nullif(%1, ''), 'N')").arg(c);
    return QStringLiteral("select (") + chaves.join(QStringLiteral(" || ")) + QStringLiteral(") cdX from sysconfig");
}

QString fSQLChaves(QWidget *form, const QStringList &colunas)
{
    return fSQLValor(form, fSQLTextoChaves(colunas)).toString();
}

namespace {

// The tables a screen's opening reads its settings from, small and seldom written.
const QStringList &tabelasConfiguracao()
{
    static const QStringList t = {QStringLiteral("sysparam"),     QStringLiteral("sysconfig"),
                                  QStringLiteral("admconfig"),    QStringLiteral("admacessoesp"),
                                  QStringLiteral("admusua"),      QStringLiteral("systela"),
                                  QStringLiteral("systelaparam")};
    return t;
}

struct Respostas
{
    QString versao;      // of the answers kept
    quint64 geracao = 0; // of the connection they were read on
    QString usuario;
    QHash<QString, QVariant> valores;
    QHash<QString, QorMatrix> matrizes;
};

// The mark of an opening that reads no version (QorAberturaTela::semVersao).
const QString kMarcaPropria = QStringLiteral("\x1e");

struct MemoriaAbertura : Respostas
{
    int profundidade = 0;
    QHash<QString, QorMatrix> daAbertura; // the present opening's own, see fLeiturasDaAbertura
    // While an opening of its own (a look-up) runs, the screens' answers wait aside; its own
    // are kept after it for its close.
    bool propria = false;
    QString versaoLida; // of an opening of its own, see QorAberturaTela::versaoLida
    Respostas telas;
    Respostas ultimaPropria;
    void esquece()
    {
        valores.clear();
        matrizes.clear();
    }
    Respostas tira() { return std::exchange(static_cast<Respostas &>(*this), Respostas{}); }
    void poe(Respostas &&r) { static_cast<Respostas &>(*this) = std::move(r); }
};

MemoriaAbertura &memoria()
{
    static MemoriaAbertura m;
    return m;
}

// A select that reads nothing but the settings' tables (and rdb$database): no generator, no
// procedure, no lock, nothing that differs between two runs while the tables stay the same.
bool leSoConfiguracao(const QString &sql)
{
    static const QRegularExpression proibido(
        QStringLiteral("gen_id|next\\s+value|current_|rdb\\$get_context|\\bfor\\s+update\\b|\\bwith\\s+lock\\b|"
                       "\\binsert\\b|\\bupdate\\b|\\bdelete\\b|\\bexecute\\b|\\bmon\\$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tabela(QStringLiteral("\\b(?:from|join)\\s+([a-z0-9_$]+)(\\s*\\()?(\\s+[a-z0-9_]+)?(\\s*,)?"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression inicio(QStringLiteral("^\\s*select\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!inicio.match(sql).hasMatch() || proibido.match(sql).hasMatch())
        return false;
    bool alguma = false;
    for (auto it = tabela.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString nome = m.captured(1).toLower();
        // a procedure's call or a list of tables (a join by commas) is not looked into
        if (!m.captured(2).isEmpty() || !m.captured(4).isEmpty())
            return false;
        if (nome == QLatin1String("rdb$database"))
            continue;
        if (!tabelasConfiguracao().contains(nome))
            return false;
        alguma = true;
    }
    return alguma;
}

// The kept answers may serve this read now.
bool memoriaServe(const QString &sql)
{
    MemoriaAbertura &m = memoria();
    if (m.profundidade <= 0 || m.versao.isEmpty())
        return false;
    // debug mode shows every select the program runs
    if (debugMode() || !fQorDM || !fQorDM->SQLConnection.isAttached())
        return false;
    return leSoConfiguracao(sql);
}

// A read the kept answers do not hold, answered from the tables read whole for the version
// the present screen's rights read (inside a look-up's own opening, the version it read, if
// it read one).
std::optional<QorMatrix> doRetrato(const QString &sql, const QStringList &parametros = {})
{
    const MemoriaAbertura &m = memoria();
    return fRetratoResponde(sql, parametros, m.propria ? m.versaoLida : m.versao);
}

} // namespace

QorAberturaTela::QorAberturaTela(const QString &versao)
{
    MemoriaAbertura &m = memoria();
    if (m.profundidade++ > 0)
        return; // an opening inside another keeps the outer one's version
    m.daAbertura.clear();
    m.versaoLida.clear();
    m.propria = versao.startsWith(kMarcaPropria);
    if (m.propria) {
        // the screens' answers stay as they are for the next screen
        m.telas = m.tira();
        if (m.ultimaPropria.versao == versao)
            m.poe(std::exchange(m.ultimaPropria, Respostas{}));
    }
    const quint64 geracao = fQorDM ? fQorDM->SQLConnection.generation() : 0;
    if (versao.isEmpty() || versao != m.versao || geracao != m.geracao || fUsuarioAtual() != m.usuario) {
        m.esquece();
        m.versao = versao;
        m.geracao = geracao;
        m.usuario = fUsuarioAtual();
    }
}

QorAberturaTela::~QorAberturaTela()
{
    MemoriaAbertura &m = memoria();
    if (--m.profundidade > 0)
        return;
    m.daAbertura.clear();
    m.versaoLida.clear();
    if (m.propria) {
        m.propria = false;
        m.ultimaPropria = m.tira();
        m.poe(std::exchange(m.telas, Respostas{}));
    }
}

QHash<QString, QorMatrix> *fLeiturasDaAbertura()
{
    MemoriaAbertura &m = memoria();
    return m.profundidade > 0 ? &m.daAbertura : nullptr;
}

QorAberturaTela::Pausa::Pausa() : m_profundidade(std::exchange(memoria().profundidade, 0)) {}
QorAberturaTela::Pausa::~Pausa() { memoria().profundidade = m_profundidade; }

std::unique_ptr<QorAberturaTela> QorAberturaTela::semVersao(QString *marca)
{
    static quint64 aberturas = 0;
    const QString propria = kMarcaPropria + QString::number(++aberturas);
    if (marca)
        *marca = propria;
    return std::make_unique<QorAberturaTela>(propria);
}

void QorAberturaTela::versaoLida(const QString &versao)
{
    MemoriaAbertura &m = memoria();
    if (m.profundidade > 0 && m.propria)
        m.versaoLida = versao;
}

QString fColunaVersaoConfiguracao()
{
    QStringList partes;
    for (const QString &t : tabelasConfiguracao())
        partes << QStringLiteral("(select count(*) || '.' || coalesce(sum(rdb$record_version), 0) from %1)").arg(t);
    return QStringLiteral("(") + partes.join(QStringLiteral(" || '/' || ")) + QStringLiteral(")");
}

bool fTabelaConfiguracao(const QString &tabela)
{
    return tabelasConfiguracao().contains(tabela.trimmed().toLower());
}

void pEsqueceConfiguracao()
{
    MemoriaAbertura &m = memoria();
    m.esquece();
    m.versao.clear();
    m.telas = {};
    m.ultimaPropria = {};
    pRetratoEsquece();
}

QVariant fSQLValor(QWidget *, const QString &sql)
{
    if (sql.trimmed().isEmpty())
        return QString();
    const bool memo = memoriaServe(sql);
    if (memo) {
        const auto it = memoria().valores.constFind(sql);
        if (it != memoria().valores.cend())
            return it.value();
        if (const std::optional<QorMatrix> r = doRetrato(sql)) {
            const QVariant v(r->isEmpty() ? QString() : r->front().value(0));
            memoria().valores.insert(sql, v);
            return v;
        }
    }
    const int code = openFirstRow(sql);
    if (code == kSQLErro)
        return QString();
    const QVariant v = code == kSQLOk ? QVariant(fSQLQuery().asString(0)) : QVariant(QString());
    if (memo)
        memoria().valores.insert(sql, v);
    return v;
}

QorMatrix fGetMatrix(QWidget *, const QStringList &campos, const QString &complemento)
{
    // Rows go straight from the cursor into the matrix; the shared query is left empty.
    fSQLQuery().close();
    const QString sql = fSQLMonta(campos, complemento);
    const bool memo = memoriaServe(sql);
    if (memo) {
        const auto it = memoria().matrizes.constFind(sql);
        if (it != memoria().matrizes.cend())
            return it.value();
        if (std::optional<QorMatrix> r = doRetrato(sql)) {
            memoria().matrizes.insert(sql, *r);
            return std::move(*r);
        }
    }
    QorMatrix m;
    int columns = 0;
    const int code = openSelect(
        sql,
        [&](const fb::Statement &st) {
            m.clear();
            columns = st.columnCount();
        },
        [&](const fb::Statement &st) {
            QStringList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row.append(fTextoCampo(st, i));
            m.append(std::move(row));
        });
    if (code == kSQLErro)
        return {};
    if (code != kSQLOk)
        m.clear();
    if (memo)
        memoria().matrizes.insert(sql, m);
    return m;
}

namespace {

// The statement as debug mode shows it: each "?" replaced by its value as a literal.
QString comValores(const QString &sql, const QStringList &parametros)
{
    QString out;
    int n = 0;
    for (QChar c : sql) {
        if (c == u'?' && n < parametros.size())
            out += fAspas(parametros.at(n++));
        else
            out += c;
    }
    return out;
}

} // namespace

QorMatrix fGetMatrixPreparada(QWidget *, const QString &sql, const QStringList &parametros, int maxRows)
{
    const bool memo = memoriaServe(sql);
    const QString chave = sql + QChar(0x1f) + parametros.join(QChar(0x1f)) + QChar(0x1f) + QString::number(maxRows);
    if (memo) {
        const auto it = memoria().matrizes.constFind(chave);
        if (it != memoria().matrizes.cend())
            return it.value();
        if (std::optional<QorMatrix> r = doRetrato(sql, parametros)) {
            if (maxRows >= 0 && r->size() > maxRows)
                r->resize(maxRows);
            memoria().matrizes.insert(chave, *r);
            return std::move(*r);
        }
    }
    QorMatrix m;
    try {
        readAgainOnLostLink([&] {
            m.clear();
            fb::Attachment &db = mainConnection();
            fb::Statement &st = db.readStatement(sql);
            std::vector<fb::Param> valores(parametros.cbegin(), parametros.cend());
            st.bind(valores);
            st.expectRows(maxRows < 0 ? kLinhasPorVez : maxRows);
            st.execute();
            try {
                const int columns = st.columnCount();
                while ((maxRows < 0 || m.size() < maxRows) && st.fetch()) {
                    QStringList row;
                    row.reserve(columns);
                    for (int i = 0; i < columns; ++i)
                        row.append(fTextoCampo(st, i));
                    m.append(std::move(row));
                }
            } catch (const fb::Error &) {
                st.close();
                throw;
            }
            st.close();
        });
    } catch (const fb::Error &e) {
        if (!fTrataConexaoPerdida(e))
            pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na consulta: ") + e.message());
        if (debugMode())
            showStatement(comValores(sql, parametros));
        return {};
    }
    if (debugMode())
        showStatement(comValores(sql, parametros));
    if (memo)
        memoria().matrizes.insert(chave, m);
    return m;
}

std::optional<QStringList> fGetLinhaUmaVez(QWidget *, const QString &sql, const QStringList &parametros,
                                           const std::vector<int> &larguras)
{
    QStringList linha;
    try {
        readAgainOnLostLink([&] {
            fb::Attachment &db = mainConnection();
            const std::vector<fb::Param> valores(parametros.cbegin(), parametros.cend());
            linha = fb::readRowOnce(db, db.readTransaction(), sql, valores, larguras);
        });
    } catch (const fb::Error &e) {
        if (!fTrataConexaoPerdida(e))
            pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na consulta: ") + e.message());
        if (debugMode())
            showStatement(comValores(sql, parametros));
        return std::nullopt;
    }
    if (debugMode())
        showStatement(comValores(sql, parametros));
    return linha;
}

QorMatrix fGetMatrixTabela(QWidget *form, const QStringList &campos, const QString &tabela, const QString &filtro)
{
    return fGetMatrix(form, campos, tableTail(tabela, filtro));
}

QString fObjetoTela(const QWidget *form)
{
    if (!form)
        return {};
    return QString::fromLatin1(form->metaObject()->className()).toUpper().mid(2);
}

namespace {

// A screen's record of its parameters handed to the background and not yet written (GUI
// thread only), by database, screen and group: the rows it writes and the number of the
// write. A screen opened again before then reads the rows as they were (the kept settings,
// or the database, do not hold the record yet) and would hand the same record over again: a
// second delete and insert that change nothing, audited as a change.
struct RegistroParametros
{
    QStringList linhas;
    quint64 vez = 0;
};
QHash<QString, RegistroParametros> &registrosParametrosPendentes()
{
    static QHash<QString, RegistroParametros> pendentes;
    return pendentes;
}

} // namespace

QorMatrix fGetMatrixParam(QWidget *form, const QString &grupoIn, const QStringList &campos, const QString &complemento)
{
    const QorMatrix m = fGetMatrix(form, campos, complemento);
    if (m.isEmpty())
        return m;
    const QString grupo = grupoIn.trimmed().isEmpty() ? QStringLiteral("[GERAL]") : grupoIn;

    int maxChave = 25;
    QString tela;
    try {
        const QString cfg = fSQLValor(form, QStringLiteral("Select Coalesce(VlParam1,'N' ) || Coalesce(VlParam2,'25') VlParam_1_2  "
                                                           "From SysParam Where CdParam = ") +
                                                fAspas(QStringLiteral("FGETMATRIXPARAM_NAOUSAR")))
                                .toString();
        if (cfg.startsWith(u'S'))
            return m;
        QString resto = cfg.mid(1).trimmed();
        if (resto.isEmpty())
            resto = QStringLiteral("25");
        bool ok = false;
        maxChave = resto.toInt(&ok);
        if (!ok)
            throw QorConvertError(resto);
        QString deTela = fSQLValor(form, QStringLiteral("select (cdTela || ' - ' || deTela) deTela from systela where cdObj = ") +
                                             fAspas(fObjetoTela(form)))
                             .toString();
        deTela.remove(u'&');
        tela = deTela.section(u' ', 0, 0);
    } catch (...) {
        qordialogs::inform(nullptr, kAvisoParametros);
        return m;
    }

    struct Param
    {
        QString chave, coluna, padrao;
    };
    QList<Param> params;
    if (grupo == QStringLiteral("OCULTA_COLUNAS")) {
        for (const QStringList &row : m)
            params.append({row.value(0).trimmed(), QStringLiteral("1"), QStringLiteral("N")});
    } else {
        for (QString expr : campos) {
            expr.remove(QStringLiteral("%BN%")).remove(QStringLiteral("%EN%"));
            Param p;
            const qsizetype q1 = expr.indexOf(u'\'');
            const qsizetype q2 = q1 >= 0 ? expr.indexOf(u'\'', q1 + 1) : -1;
            if (q2 > q1)
                p.chave = expr.mid(q1 + 1, q2 - q1 - 1).trimmed();
            const qsizetype v = expr.toUpper().indexOf(QStringLiteral("VLPARAM"));
            if (v >= 0)
                p.coluna = expr.mid(v + 7, 1).trimmed();
            QString last = expr.section(u',', -1);
            const qsizetype paren = last.indexOf(u')');
            if (paren >= 0)
                last = last.left(paren);
            p.padrao = last.remove(u'\'');
            params.append(p);
        }
    }
    for (const Param &p : params) {
        if (p.chave.size() > maxChave) {
            qordialogs::inform(nullptr, QStringLiteral("Número de Caracteres do Parâmetro foi Excedido (+") + QString::number(maxChave) +
                    QStringLiteral("). ") + QStringLiteral("\r\n\r\n") + kAvisoParametros);
            return m;
        }
    }

    // a screen not registered has no code to record its parameters under
    if (tela.isEmpty())
        return m;
    // the rows of the group as they stand: a read that finds them so writes nothing (a
    // screen opened again would only delete and insert them anew, and fill the audit log)
    const QChar separa(0x1f);
    QStringList lidas;
    for (const Param &p : params)
        lidas << p.chave + separa + p.coluna + separa + p.padrao;
    QStringList gravadas;
    for (const QStringList &row :
         fGetMatrixPreparada(form,
                             QStringLiteral("select CdParam, NuColuna, VlPadrao from SYSTELAPARAM where CdTela = ? "
                                            "and TpReg = ?"),
                             {tela, grupo}))
        gravadas << row.join(separa);
    lidas.sort();
    gravadas.sort();
    if (lidas == gravadas)
        return m;
    // on a server beside the opening, which need not wait for it (its reads go on through the
    // settings kept, which the record does not change); the same record already on its way
    // is written once
    const bool aoLado = fGravaAoLado() && executorHook();
    const QString chavePendente = aoLado ? fQorDM->SQLConnection.database() + separa + tela + separa + grupo : QString();
    if (aoLado) {
        // (none on its way at all: any let go unrun when the writes' thread ended is forgotten)
        if (fLayoutsTelaGravados(0))
            registrosParametrosPendentes().clear();
        const auto pendente = registrosParametrosPendentes().constFind(chavePendente);
        if (pendente != registrosParametrosPendentes().cend() && pendente->linhas == lidas)
            return m;
    }

    QStringList sqls;
    sqls << QStringLiteral("Delete From SYSTELAPARAM Where CdTela = ") + fAspas(tela) + QStringLiteral(" and ") +
                QStringLiteral("TpReg =  ") + fAspas(grupo);
    for (const Param &p : params) {
        sqls << QStringLiteral("Insert into SYSTELAPARAM(cdTela, CdParam, NuColuna, TpReg, VlPadrao) Values (") +
                    fAspas(tela) + u',' + fAspas(p.chave) + u',' + fAspas(p.coluna) + u',' + fAspas(grupo) + u',' +
                    fAspas(p.padrao) + u')';
    }
    if (aoLado) {
        // until it is written (or not: the next opening then hands it over again)
        static quint64 vezes = 0;
        const quint64 vez = ++vezes;
        registrosParametrosPendentes().insert(chavePendente, {lidas, vez});
        if (!fGravaLayoutTela(form, sqls, true, [chavePendente, vez](bool) {
                const auto it = registrosParametrosPendentes().constFind(chavePendente);
                if (it != registrosParametrosPendentes().cend() && it->vez == vez)
                    registrosParametrosPendentes().remove(chavePendente);
            }))
            qordialogs::inform(nullptr, kAvisoParametros);
    } else if (runStatements(form, sqls) != 0) {
        qordialogs::inform(nullptr, kAvisoParametros);
    }
    return m;
}

namespace {

// The select family's row, just read into the shared query, put into the controls field by
// field (a null control skipped); no row clears them, an error leaves them as they are.
int preencheControles(int code, const QList<QWidget *> &controles)
{
    if (code == kSQLErro)
        return code;
    const QorQuery &q = fSQLQuery();
    for (int i = 0; i < controles.size(); ++i)
        if (controles.at(i))
            pAtribuiValor(controles.at(i), code == kSQLOk ? q.asString(i) : QString());
    return code;
}

} // namespace

int fSQLSelectTexto(QWidget *, const QStringList &campos, const QString &complemento, const QList<QWidget *> &controles)
{
    if (campos.size() != controles.size()) {
        pMensagemSimples(QStringLiteral("Os campos do Select devem encaixar com os Objetos - fSQLSelect"));
        return kSQLErro;
    }
    return preencheControles(openFirstRow(fSQLMonta(campos, complemento)), controles);
}

int fSQLSelectPreparada(QWidget *, const QString &sql, const QStringList &parametros, const QList<QWidget *> &controles)
{
    return preencheControles(openShared(sql, 1, &parametros), controles);
}

int fSQLSelect(QWidget *form, const QStringList &campos, const QString &tabela, const QString &filtro,
               const QList<QWidget *> &controles)
{
    return fSQLSelectTexto(form, campos, tableTail(tabela, filtro), controles);
}

int fSQLSelectGridTexto(QWidget *, const QStringList &campos, const QString &complemento, QWidget *grid, int linha,
                        const QList<int> &colunas)
{
    const int code = openFirstRow(fSQLMonta(campos, complemento));
    if (code == kSQLErro)
        return code;
    const QorQuery &q = fSQLQuery();
    for (int i = 0; i < colunas.size(); ++i)
        pAtribuiValorGrid(grid, colunas.at(i), linha, code == kSQLOk ? q.asString(i) : QString());
    return code;
}

int fSQLSelectGrid(QWidget *form, const QStringList &campos, const QString &tabela, const QString &filtro,
                   QWidget *grid, int linha, const QList<int> &colunas)
{
    return fSQLSelectGridTexto(form, campos, tableTail(tabela, filtro), grid, linha, colunas);
}

QDateTime fDataHoraServidor()
{
    const QString t = fSQLValor(nullptr, QStringLiteral(
        "select EXTRACT(DAY FROM CURRENT_TIMESTAMP) ||'/'|| EXTRACT(MONTH FROM CURRENT_TIMESTAMP) ||'/'|| "
        "EXTRACT(YEAR FROM CURRENT_TIMESTAMP) ||'-'|| EXTRACT(HOUR FROM CURRENT_TIMESTAMP) ||':'|| "
        "EXTRACT(MINUTE FROM CURRENT_TIMESTAMP) ||':'|| EXTRACT(SECOND FROM CURRENT_TIMESTAMP) from RDB$DATABASE"))
                          .toString();
    const QString data = t.section(u'-', 0, 0);
    const QString hora = t.section(u'-', 1).section(u'.', 0, 0);
    return fTextoParaDataHora(data + u' ' + hora);
}

// ---- plug-ins -------------------------------------------------------------------

void pRegistraModoDepuracao(std::function<bool()> modo)
{
    debugHook() = std::move(modo);
}

bool fModoDepuracao()
{
    return debugMode();
}

void pRegistraFormataSQL(std::function<QString(const QString &)> formata)
{
    layoutHook() = std::move(formata);
}

void pRegistraExecutor(QorExecutor executor)
{
    executorHook() = std::move(executor);
}

QString fTextoCampo(const fb::Statement &st, int i)
{
    if (st.isNull(i))
        return {};
    switch (st.column(i).type) {
    case fb::Type::Text: {
        QByteArrayView bytes;
        if (st.textBytes(i, bytes))
            return cp1252::decode(bytes.data(), bytes.size());
        return st.text(i);
    }
    case fb::Type::TextBlob:
        return st.text(i);
    case fb::Type::Integer:
        return QString::number(st.toInt64(i));
    case fb::Type::Numeric:
        return fValorTexto(st.toCurrency(i));
    case fb::Type::Date:
        return fDataTexto(st.toDate(i));
    case fb::Type::Timestamp:
        return fDataHoraTexto(st.toDateTime(i));
    default:
        return fTextoValor(st.value(i));
    }
}
