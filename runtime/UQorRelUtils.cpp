#include "UQorRelUtils.h"

#include "FbClient.h"
#include "ReportEngine.h"
#include "UQorConexao.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorInstalacao.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorRelFuncoes.h"
#include "UQorRestricao.h"
#include "UQorSQL.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QWidget>

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

QString fPastaModelosRelatorio()
{
    return fPastaInstalada(QStringLiteral("reports"));
}

namespace {

bool depurando() { return fModoDepuracao(); }

// Rows for the templates through the program's own connection, values always bound.
class FonteFirebird : public report::DataSource
{
public:
    explicit FonteFirebird(fb::Attachment &db) : m_db(db) {}

    // Read on the connection's kept read-only transaction; a select that writes runs again
    // in a read-write transaction of its own. A lost link is thrown as the database's own
    // error, to be told as the program tells one; a read that met it runs once more when
    // the connection is made again at once.
    report::Table select(const QString &sql, const QVariantList &values) override
    {
        try {
            try {
                return selectOnce(sql, values);
            } catch (const fb::Error &e) {
                if (!fRefazConexao(e))
                    throw;
            }
            return selectOnce(sql, values);
        } catch (const fb::Error &e) {
            if (e.isConnectionLost())
                throw;
            throw report::Error(e.message());
        }
    }
private:
    report::Table selectOnce(const QString &sql, const QVariantList &values)
    {
        try {
            // on a server, a select that gave one row before in this process (a ticket, read
            // by its key) is read in one request, on a connection that has not prepared it
            // too; one that now gives more rows, or does not run as described then, is
            // prepared as below
            if (m_db.isRemote()) {
                if (std::unique_ptr<fb::Statement> st = fb::Statement::described(m_db, m_db.readTransaction(), sql)) {
                    try {
                        return read(*st, values);
                    } catch (const fb::Error &e) {
                        if (e.isConnectionLost())
                            throw;
                        fb::Statement::forgetDescription(m_db.database(), sql);
                    }
                }
            }
            // the statement kept with the connection once read: the same template printed
            // again (a ticket, a label per piece) is not prepared and released again
            std::unique_ptr<fb::Statement> st = m_db.takeReadStatement(sql);
            const auto devolve = qScopeGuard([this, &st] { m_db.giveBackReadStatement(std::move(st)); });
            report::Table t = read(*st, values);
            if (m_db.isRemote() && t.rows.size() <= 1)
                st->keepDescription();
            else if (m_db.isRemote())
                fb::Statement::forgetDescription(m_db.database(), sql);
            return t;
        } catch (const fb::Error &e) {
            if (e.gdsCode() != fb::kReadOnlyRefused)
                throw;
        }
        fb::Transaction tr(m_db);
        fb::Statement st(m_db, tr, sql);
        report::Table t = read(st, values);
        tr.commit();
        return t;
    }

    static report::Table read(fb::Statement &st, const QVariantList &values)
    {
        std::vector<fb::Param> params;
        for (const QVariant &v : values)
            params.push_back(fb::Param::fromVariant(v));
        if (!params.empty())
            st.bind(params);
        // the whole result is read: on a server, many rows to a hand-over
        st.expectRows(256);
        st.execute();
        report::Table t;
        for (int i = 0; i < st.columnCount(); ++i)
            t.columns.append(st.column(i).name);
        while (st.fetch()) {
            QVariantList row;
            row.reserve(st.columnCount());
            for (int i = 0; i < st.columnCount(); ++i)
                row.append(st.isNull(i) ? QVariant() : st.value(i));
            t.rows.append(row);
        }
        st.close();
        return t;
    }

    fb::Attachment &m_db;
};

// ReportMan's parameter scan stays as the last run set it.
bool bRMVerificaParametros = true;

QWidget *formDe(QObject *sender)
{
    for (QObject *o = sender; o; o = o->parent())
        if (auto *w = qobject_cast<QWidget *>(o))
            return w->window();
    return nullptr;
}

void informa(QObject *sender, const QString &texto)
{
    pMensagemComplemento(formDe(sender), nullptr, 3, 0, texto);
}

void mostraErro(const QString &motivo)
{
    pMensagemSimples(QStringLiteral("O relatório não pôde ser visualizado. Motivo: ") + motivo);
}

// A value handed over as text, the way the templates' constants read it.
QString textoDeConstante(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toSql();
    return v.toString();
}

// The template file of a report. A relative report folder (a new database has "reports")
// is looked for in the data folder first; a template not there is the one installed with
// the program, so a database made without a link to the templates still prints.
QString arquivoRelatorio(const QString &nome, const QString &extensao)
{
    const QString pasta = fCaminhoRelatorios(true);
    if (pasta.isEmpty())
        return QDir(QCoreApplication::applicationDirPath()).filePath(nome + extensao);
    if (!QDir::isRelativePath(pasta))
        return pasta + nome + extensao;
    const QString noDados = QDir(fPastaPrograma()).filePath(pasta + nome + extensao);
    if (QFileInfo::exists(noDados))
        return noDados;
    const QString instalado = QDir(fPastaModelosRelatorio()).filePath(nome + extensao);
    return QFileInfo::exists(instalado) ? instalado : noDados;
}

void defineTexto(report::Template &t, const QString &nome, const QString &texto)
{
    if (auto *o = t.findObject(nome); o && o->kind() == report::ObjectKind::Text)
        static_cast<report::TextObject *>(o)->setText(texto);
}

QString textoDe(const report::Template &t, const QString &nome)
{
    if (const auto *o = t.findObject(nome); o && o->kind() == report::ObjectKind::Text)
        return static_cast<const report::TextObject *>(o)->text().trimmed();
    return QString();
}

// The description of the screen that ran the report, as its title reads without the screen
// code before it and the restriction's note after it.
QString descricaoDaTela(QObject *sender)
{
    for (QObject *o = sender; o; o = o->parent()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (qobject_cast<QMainWindow *>(w))
            break; // the program's title names no report
        if (!w || w->windowTitle().trimmed().isEmpty())
            continue;
        QString titulo = w->windowTitle().trimmed();
        titulo.remove(QStringLiteral(" - (Tela com RESTRIÇÕES)"));
        static const QRegularExpression codigo(QStringLiteral("^[A-Z0-9]+ - "));
        return titulo.remove(codigo).trimmed();
    }
    return QString();
}

// What the operator reads as the report's name, on its preview window and at its head: the
// template's own title (its report name, else the text its title object was drawn with),
// else the description of the screen that ran it; the template's file name only when
// nothing names it.
QString tituloRelatorio(const report::Template &t, const QString &nome, QObject *sender)
{
    const QString titulos[] = {t.reportName.trimmed(), textoDe(t, QStringLiteral("CBC_TITREL")),
                               textoDe(t, QStringLiteral("CBC_NMREL"))};
    for (const QString &titulo : titulos)
        if (!titulo.isEmpty() && !titulo.contains(u'[') && titulo.compare(nome, Qt::CaseInsensitive) != 0)
            return titulo;
    const QString tela = descricaoDaTela(sender);
    return tela.isEmpty() ? nome : tela;
}

bool chave(QChar c, bool atual)
{
    if (c == QLatin1Char('P'))
        return atual;
    return c == QLatin1Char('S');
}

// Made again first when its link was lost; a lost link is thrown as fb::Error.
fb::Attachment &conexaoPrincipal()
{
    if (!fQorDM)
        throw report::Error(QStringLiteral("Banco de dados não conectado"));
    return fConexaoPrincipal();
}

// A report stopped by an error: a lost link is told once as every read tells it, any
// other reason in the report's own message.
void mostraErroRelatorio(const std::exception &e)
{
    if (const auto *fe = dynamic_cast<const fb::Error *>(&e)) {
        if (!fTrataConexaoPerdida(*fe))
            mostraErro(fe->message());
        return;
    }
    const auto *re = dynamic_cast<const report::Error *>(&e);
    mostraErro(re ? re->message() : QString::fromUtf8(e.what()));
}

// Every marker replaced in one pass: a replacement is never searched again, so a value
// quoted inside one condition text cannot be taken for the next marker.
QString fSubstituiUmaVez(const QString &sql, const QStringList &procura, const QStringList &substitui)
{
    QString saida;
    saida.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        bool trocou = false;
        for (int k = 0; k < procura.size(); ++k) {
            const QString &p = procura[k];
            if (!p.isEmpty() && QStringView(sql).mid(i).startsWith(p, Qt::CaseInsensitive)) {
                saida += substitui[k];
                i += p.size();
                trocou = true;
                break;
            }
        }
        if (!trocou)
            saida += sql[i++];
    }
    return saida;
}

} // namespace

std::unique_ptr<report::DataSource> fFonteRelatorio(fb::Attachment &db)
{
    return std::make_unique<FonteFirebird>(db);
}

namespace {

// Per database and template file: the texts of its selects once read (none while it was never
// read), and whether preparing them failed (not tried again).
struct SelectsDoModelo
{
    QStringList textos;
    bool lidos = false;
    bool falhou = false;
};
std::mutex g_modelosMutex;
std::map<std::pair<QString, QString>, SelectsDoModelo> g_modelos;

} // namespace

void pDescreveRelatorioAoLado(const QString &nome, const QString &pasta)
{
    if (!fQorDM || pasta.trimmed().isEmpty() || fConexaoPrincipalPerdida())
        return;
    fb::Attachment &db = fQorDM->SQLConnection;
    if (!db.isAttached() || !db.isRemote())
        return;
    QString arquivo;
    {
        const QorPastaRelatoriosLida lida(pasta);
        arquivo = arquivoRelatorio(nome, QStringLiteral(".fr3"));
    }
    const QString banco = db.database();
    const std::pair<QString, QString> chave{banco, arquivo};
    {
        // its selects all described already (by a run or an earlier opening): nothing to do
        const std::lock_guard<std::mutex> l(g_modelosMutex);
        const SelectsDoModelo &m = g_modelos[chave];
        if (m.falhou)
            return;
        if (m.lidos && std::all_of(m.textos.cbegin(), m.textos.cend(),
                                   [&banco](const QString &sql) { return fb::Statement::isDescribed(banco, sql); }))
            return;
    }
    // the template read and its selects prepared there, while the operator works the screen:
    // a later use of the connection waits for it
    db.runBeside([&db, chave] {
        try {
            report::Template t;
            t.load(chave.second);
            QStringList textos;
            if (!t.databaseName.isEmpty())
                for (const report::Query &q : t.queries)
                    if (q.attached)
                        textos << report::sourceSql(q);
            {
                const std::lock_guard<std::mutex> l(g_modelosMutex);
                g_modelos[chave].textos = textos;
                g_modelos[chave].lidos = true;
            }
            for (const QString &sql : textos) {
                if (fb::Statement::isDescribed(chave.first, sql))
                    continue;
                fb::Statement st(db, db.readTransaction(), sql);
                st.keepDescription();
            }
        } catch (...) {
            // the run prepares its selects as it would have
            const std::lock_guard<std::mutex> l(g_modelosMutex);
            g_modelos[chave].falhou = true;
        }
    });
}

bool fImpressoraConfigurada(const QString &impressora)
{
    return report::hasPrinter(impressora);
}

void pRelatorioFR(QObject *Sender, const QString &NomeRel,
                  const QVariantList &ParamNomes, const QVariantList &ParamValores,
                  const QVariantList &ObjNomes, const QVariantList &ObjTextos,
                  const QVariantList &VarNomes, const QVariantList &VarValores,
                  const QStringList &Procura, const QStringList &Substitui,
                  const QStringList &CrossNomes, const QVariantList &CrossVisivel, const QList<int> &CrossNiveisRemover,
                  int OrdemLinhas,
                  const QVariantList &CornerIndices, const QVariantList &CornerTextos,
                  const QVariantList &Ocultar, const QVariantList &Ocultar2,
                  QChar Visualizacao, QChar OcultarDetalhe,
                  QChar ShowColumnHeader, QChar ShowColumnTotal, QChar ShowCorner,
                  QChar ShowRowHeader, QChar ShowRowTotal, QChar ShowTitle,
                  const QString &Impressora, int DrillDown)
{
    const QString Nome = NomeRel.left(255);
    if (Nome.trimmed().isEmpty())
        return informa(Sender, QStringLiteral("Nome de relatório inválido"));
    if (Visualizacao != QLatin1Char('D') && Visualizacao != QLatin1Char('I') && Visualizacao != QLatin1Char('T'))
        return informa(Sender, QStringLiteral("Tipo de visualização inválida"));
    const QString fim = Nome + QLatin1Char(')');
    if (ParamNomes.size() != ParamValores.size())
        return informa(Sender, QStringLiteral("Número de parâmetros não fecha com número de valores (") + fim);
    if (ObjNomes.size() != ObjTextos.size())
        return informa(Sender, QStringLiteral("Número de Memos não fecha com número de valores (") + fim);
    if (Procura.size() != Substitui.size())
        return informa(Sender, QStringLiteral("Número de Substituição não fecha com número de valores (") + fim);
    if (VarNomes.size() != VarValores.size())
        return informa(Sender, QStringLiteral("Número de Variáveis não fecha com número de valores (") + fim);
    if (CornerIndices.size() != CornerTextos.size())
        return informa(Sender, QStringLiteral("Número de Corners não fecha com número de valores (") + fim);
    if (CrossNomes.size() != CrossVisivel.size() || CrossNomes.size() != CrossNiveisRemover.size())
        return informa(Sender, QStringLiteral("Número de Cross-Tab não fecha com número de Propriedades dele (") + fim);

    report::Template t;
    QString ultimoSQL;
    try {
        // a missing template is reported with its path instead of giving a blank page
        const QString arquivo = arquivoRelatorio(Nome, QStringLiteral(".fr3"));
        if (fConexaoPrincipalPerdida())
            return; // the read of the report folder met the lost link, and the notice told it
        t.load(arquivo);
        const QString titulo = tituloRelatorio(t, Nome, Sender);
        t.reportName = titulo;

        report::FunctionRegistry funcoes;
        pRegistraFuncoesQorvane(funcoes);

        // templates read through the program's own connections: the log database for
        // the log templates when one is connected, else the main database
        std::unique_ptr<FonteFirebird> fonte;
        if (!t.databaseName.isEmpty()) {
            const bool log = Nome.contains(QLatin1String("UFRSYSLOG"), Qt::CaseInsensitive);
            fb::Attachment &db = log && bConectadoLog && fQorDM ? fConexaoLog() : conexaoPrincipal();
            fonte = std::make_unique<FonteFirebird>(db);
        }

        for (report::Query &q : t.queries) {
            q.sql = fSubstituiUmaVez(q.sql, Procura, Substitui);
            for (int i = 0; i < ParamNomes.size(); ++i) {
                const QString nome = ParamNomes[i].toString();
                if (nome.isEmpty())
                    continue;
                const QString texto = textoDeConstante(ParamValores[i]);
                // an empty field is no value: bound as NULL it finds no row, where the empty
                // text made the database refuse it as a number or a date
                if (texto.trimmed().isEmpty())
                    q.setValue(nome, QVariant());
                else
                    q.setParam(nome, texto);
            }
            ultimoSQL = q.sql;
            if (depurando())
                pMensagemSimples(q.sql);
        }

        defineTexto(t, QStringLiteral("CBC_NMREL"), titulo);
        defineTexto(t, QStringLiteral("CBC_DATA"),
                    QStringLiteral("DATA: [FormatDateTime('dd/mm/yy',<Date>)] - [FormatDateTime('hh:mm',<Time>)]"));
        defineTexto(t, QStringLiteral("CBC_PAGE"), QStringLiteral("PAG.: [Page#] de [TotalPages#]"));
        defineTexto(t, QStringLiteral("CBC_NMFIL"), fNomeFilial() + QStringLiteral(" - (") + fFilialAtual() + QLatin1Char(')'));

        for (int i = 0; i < ObjNomes.size(); ++i) {
            const QString nome = ObjNomes[i].toString();
            if (!nome.isEmpty())
                defineTexto(t, nome, ObjTextos[i].toString());
        }
        for (int i = 0; i < VarNomes.size(); ++i) {
            const QString nome = VarNomes[i].toString();
            if (!nome.isEmpty())
                t.setVariable(nome, report::parseConstant(textoDeConstante(VarValores[i])));
        }
        for (const QVariantList *lista : {&Ocultar, &Ocultar2})
            for (const QVariant &nome : *lista)
                if (auto *o = t.findObject(nome.toString()))
                    o->visible = false;
        if (OcultarDetalhe == QLatin1Char('S'))
            for (report::Band *b : t.bands(report::BandKind::MasterData))
                b->visible = false;

        for (int i = 0; i < CrossNomes.size(); ++i) {
            auto *o = t.findObject(CrossNomes[i]);
            if (!o || o->kind() != report::ObjectKind::CrossTab)
                continue;
            auto *c = static_cast<report::CrossTabObject *>(o);
            const int visivel = CrossVisivel[i].toInt();
            if (visivel == 1)
                c->visible = true;
            else if (visivel == 0)
                c->visible = false;
            if (c->name.startsWith(QLatin1Char('N')))
                continue;
            int n = CrossNiveisRemover[i];
            if (n > c->rowLevels())
                n = c->rowLevels() - 1;
            for (int k = 0; k < n; ++k)
                c->removeLastRowField();
            for (int k = 0; k < CornerIndices.size(); ++k) {
                const int indice = CornerIndices[k].toInt();
                if (indice >= 0 && indice < c->cornerCount())
                    c->corners[indice] = CornerTextos[k].toString();
            }
            if (OrdemLinhas >= 1 && OrdemLinhas <= 4)
                for (int &s : c->rowSort)
                    s = OrdemLinhas;
            c->showColumnHeader = chave(ShowColumnHeader, c->showColumnHeader);
            c->showColumnTotal = chave(ShowColumnTotal, c->showColumnTotal);
            c->showCorner = chave(ShowCorner, c->showCorner);
            c->showRowHeader = chave(ShowRowHeader, c->showRowHeader);
            c->showRowTotal = chave(ShowRowTotal, c->showRowTotal);
            c->showTitle = chave(ShowTitle, c->showTitle);
        }

        if (DrillDown >= 0)
            for (report::Band *g : t.bands(report::BandKind::GroupHeader))
                if (g->drillDown)
                    g->expanded = DrillDown == 1;

        report::Engine engine(t);
        engine.setDataSource(fonte.get());
        engine.setFunctions(&funcoes);
        const report::Document doc = engine.prepare();
        const report::View view = Visualizacao == QLatin1Char('T')   ? report::View::Preview
                                  : Visualizacao == QLatin1Char('I') ? report::View::PrintWithDialog
                                                                     : report::View::Print;
        report::output(doc, view, Impressora, formDe(Sender));
    } catch (const std::exception &e) {
        mostraErroRelatorio(e);
        if (depurando() && !ultimoSQL.isEmpty())
            pMensagemSimples(ultimoSQL);
    }
}

void pRelatorioFRSimples(QObject *Sender, const QString &Nome,
                         const QVariantList &ParamNomes, const QVariantList &ParamValores,
                         const QVariantList &ObjNomes, const QVariantList &ObjTextos,
                         const QStringList &Procura, const QStringList &Substitui, QChar Visualizacao)
{
    pRelatorioFR(Sender, Nome, ParamNomes, ParamValores, ObjNomes, ObjTextos, {}, {}, Procura, Substitui, {}, {}, {}, 0,
                 {}, {}, {}, {}, Visualizacao, QLatin1Char('A'), QLatin1Char('P'), QLatin1Char('P'), QLatin1Char('P'),
                 QLatin1Char('P'), QLatin1Char('P'), QLatin1Char('P'), QString(), -1);
}

void pRelatorioRM(QObject *Sender, const QString &NomeRel,
                  const QVariantList &ParamNomes, const QVariantList &ParamValores,
                  const QStringList &ExprNomes, const QStringList &ExprTextos,
                  const QStringList &LabelNomes, const QStringList &LabelTextos,
                  const QStringList &Procura, const QStringList &Substitui,
                  QChar Visualizacao, bool VerificaParametros)
{
    bRMVerificaParametros = VerificaParametros;
    const QString Nome = NomeRel.left(255);
    if (Nome.trimmed().isEmpty())
        return informa(Sender, QStringLiteral("Nome de relatório inválido"));
    if (Visualizacao != QLatin1Char('I') && Visualizacao != QLatin1Char('T'))
        return informa(Sender, QStringLiteral("Tipo de visualização inválida"));
    const QString fim = Nome + QLatin1Char(')');
    if (ParamNomes.size() != ParamValores.size())
        return informa(Sender, QStringLiteral("Número de parâmetros não fecha com número de valores (") + fim);
    if (ExprNomes.size() != ExprTextos.size())
        return informa(Sender, QStringLiteral("Número de expressões não fecha com número de valores (") + fim);
    if (LabelNomes.size() != LabelTextos.size())
        return informa(Sender, QStringLiteral("Número de labels não fecha com número de valores (") + fim);
    if (Procura.size() != Substitui.size())
        return informa(Sender, QStringLiteral("Número de substituições não fecha com número de valores (") + fim);

    report::Template t;
    QString ultimoSQL;
    try {
        const QString arquivo = arquivoRelatorio(Nome, QStringLiteral(".rep"));
        if (fConexaoPrincipalPerdida())
            return; // the read of the report folder met the lost link, and the notice told it
        t.load(arquivo);
        const QString titulo = tituloRelatorio(t, Nome, Sender);
        t.reportName = titulo;
        FonteFirebird fonte(conexaoPrincipal());
        for (report::Query &q : t.queries) {
            q.attached = true;
            QString sql = q.sql;
            for (int i = 0; i < Procura.size(); ++i)
                if (!Procura[i].isEmpty() && sql.contains(Procura[i], Qt::CaseSensitive))
                    sql.replace(Procura[i], Substitui[i], Qt::CaseInsensitive);
            ultimoSQL = sql;
            if (depurando())
                pMensagemSimples(sql);
            q.sql = sql;
        }

        defineTexto(t, QStringLiteral("CBC_NMFIL"), fFilialAtual() + QStringLiteral(" - ") + fNomeFilial());
        defineTexto(t, QStringLiteral("CBC_NMREL"), titulo);
        for (int i = 0; i < ExprNomes.size(); ++i)
            if (!ExprNomes[i].isEmpty())
                defineTexto(t, ExprNomes[i], QLatin1Char('[') + ExprTextos[i] + QLatin1Char(']'));
        for (int i = 0; i < LabelNomes.size(); ++i)
            if (!LabelNomes[i].isEmpty())
                defineTexto(t, LabelNomes[i], LabelTextos[i]);
        for (int i = 0; i < ParamNomes.size(); ++i) {
            const QString nome = ParamNomes[i].toString();
            if (nome.isEmpty())
                continue;
            // a report parameter is a plain value, bound as it is
            t.setVariable(nome, ParamValores[i]);
            for (report::Query &q : t.queries)
                q.setValue(nome, ParamValores[i]);
        }
        for (report::Query &q : t.queries)
            q.scanParameters = bRMVerificaParametros;

        report::Engine engine(t);
        engine.setDataSource(&fonte);
        engine.setFunctions(nullptr);
        const report::Document doc = engine.prepare();
        if (!t.masters.isEmpty() && engine.rowCount(t.masters.first().query) == 0)
            throw report::Error(QStringLiteral("No data available to print"));
        report::output(doc, Visualizacao == QLatin1Char('T') ? report::View::Preview : report::View::Print, QString(),
                       formDe(Sender));
    } catch (const std::exception &e) {
        const auto *re = dynamic_cast<const report::Error *>(&e);
        if (re && re->message().toUpper() == QLatin1String("NO DATA AVAILABLE TO PRINT")) {
            pMensagemSimples(QStringLiteral("Não há dados para imprimir"));
            return;
        }
        mostraErroRelatorio(e);
        if (depurando() && !ultimoSQL.isEmpty())
            pMensagemSimples(ultimoSQL);
    }
}

void pRelatorioRMSimples(QObject *Sender, const QString &Nome,
                         const QVariantList &ParamNomes, const QVariantList &ParamValores,
                         const QStringList &LabelNomes, const QStringList &LabelTextos,
                         const QStringList &Procura, const QStringList &Substitui,
                         QChar Visualizacao, bool VerificaParametros)
{
    pRelatorioRM(Sender, Nome, ParamNomes, ParamValores, {}, {}, LabelNomes, LabelTextos, Procura, Substitui, Visualizacao,
                 VerificaParametros);
}
