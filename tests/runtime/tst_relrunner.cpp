/*
 * Runs reports from template to finished document, and checks the functions offered to report
 * scripts and the validation of the runners' arguments. Nothing reaches a window or a printer: a
 * recorder collects messages and documents, and the tests read the text of the pages. Each runner
 * test starts with a new database of three products and a folder of templates that the settings
 * row points to. The argument checks need no database, because a bad call ends in a message before
 * a template is opened.
 */
#include "QorTest.h"
#include "QorTestDm.h"

#include "FbClient.h"
#include "ReportEngine.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorRelFuncoes.h"
#include "UQorRelUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace {

// Captures every message and every report that would reach a window or a printer.
struct Captura
{
    // Both callbacks are global and capture this, so the object must stay in place until its
    // destructor takes them out. Documents, views and printers are appended together, so one index
    // selects the same run in the three lists.
    Captura()
    {
        anterior = qorSetMessagePresenter([this](const QorMessageRequest &r) {
            mensagens.append(r.text);
            return QorAnswer::Ok;
        });
        report::setOutputHook([this](const report::Document &doc, report::View view, const QString &impressora) {
            documentos.append(doc);
            vistas.append(view);
            impressoras.append(impressora);
            return true;
        });
    }
    ~Captura()
    {
        // The earlier presenter comes back, but the output hook is simply cleared. Two of these
        // objects should therefore not be alive at the same time.
        qorSetMessagePresenter(anterior);
        report::setOutputHook(nullptr);
    }
    // A negative index means the latest document, so at least one must have been recorded. A line
    // break follows the text of every page, which lets a search for a whole line work at the end
    // of a page too.
    QString texto(int doc = -1) const
    {
        const report::Document &d = documentos.at(doc < 0 ? documentos.size() - 1 : doc);
        QString all;
        for (int p = 0; p < d.pageCount(); ++p)
            all += d.pageText(p) + QLatin1Char('\n');
        return all;
    }
    QorMessagePresenter anterior;
    QStringList mensagens;
    QList<report::Document> documentos;
    QList<report::View> vistas;
    QStringList impressoras;
};

// The sample template, which the tests copy under several names.
QString amostra() { return qortest::sourceDir() + QStringLiteral("/reports/UFrRelExemplo.fr3"); }

// Short form of the long runner call, leaving open only what the tests vary. It always names one
// cross-tab, with one entry in both of its property lists, so that the check on matching counts
// passes. The default view 'T' is the preview.
void fr(const QString &nome, const QStringList &procura = {}, const QStringList &substitui = {}, QChar vista = QLatin1Char('T'),
        const QString &impressora = QString(), int drill = -1, QChar ocultaDetalhe = QLatin1Char('A'),
        QChar rowTotal = QLatin1Char('P'))
{
    pRelatorioFR(nullptr, nome, {}, {}, {}, {}, {}, {}, procura, substitui, {QStringLiteral("CrossUnTipo")}, {1}, {0}, 0, {}, {},
                 {}, {}, vista, ocultaDetalhe, QLatin1Char('P'), QLatin1Char('P'), QLatin1Char('P'), QLatin1Char('P'), rowTotal,
                 QLatin1Char('P'), impressora, drill);
}

} // namespace

class TestRelFuncoes : public QObject
{
    Q_OBJECT
private slots:
    void funcoes_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QVariant>("resultado");
        // The function name is matched without regard to case. The remainder takes the sign of the
        // dividend, so -7 and 3 give -1, and numbers may arrive as text. Padding uses only the
        // first character of its second argument: "5" filled with "xy" to width 3 is "xx5". An
        // unknown name gives an invalid value and raises nothing.
        QTest::newRow("fMod") << "FMOD" << QVariantList{7, 3} << QVariant(1);
        QTest::newRow("fMod negative") << "fMod" << QVariantList{-7, 3} << QVariant(-1);
        QTest::newRow("fMod texts") << "FMOD" << QVariantList{"10", "4"} << QVariant(2);
        QTest::newRow("fLPad") << "FLPAD" << QVariantList{"5", "0", 3} << QVariant("005");
        QTest::newRow("fLPad first char") << "FLPAD" << QVariantList{"5", "xy", 3} << QVariant("xx5");
        QTest::newRow("fRPad") << "FRPAD" << QVariantList{"ab", "*", 4} << QVariant("ab**");
        QTest::newRow("ReplaceStr exact case") << "REPLACESTR" << QVariantList{"Aa aa AA", "aa", "b"} << QVariant("Aa b AA");
        QTest::newRow("RemoverAcentos") << "REMOVERACENTOS" << QVariantList{"Ação"} << QVariant("Acao");
        QTest::newRow("FileExists empty") << "FILEEXISTS" << QVariantList{""} << QVariant(false);
        QTest::newRow("Extenso double") << "EXTENSO" << QVariantList{0.29} << QVariant("VINTE E NOVE CENTAVOS ");
        QTest::newRow("Extenso text") << "EXTENSO" << QVariantList{"1,50"} << QVariant("UM REAL E CINQUENTA CENTAVOS ");
        QTest::newRow("QuantidadeExtenso") << "QUANTIDADEEXTENSO" << QVariantList{2, "caixas"} << QVariant("DUAS");
        QTest::newRow("unknown") << "OUTRA" << QVariantList{1} << QVariant();
    }
    void funcoes()
    {
        QFETCH(QString, nome);
        QFETCH(QVariantList, params);
        QFETCH(QVariant, resultado);
        const QVariant v = FRRelUserFunction(nome, params);
        // Validity is compared first, since an invalid value and an empty text look alike as
        // strings. The values are then compared as text, so the numeric type a function returns
        // does not matter.
        QCOMPARE(v.isValid(), resultado.isValid());
        if (resultado.isValid())
            QCOMPARE(v.toString(), resultado.toString());
    }
    // Known functions given unusable arguments, such as a zero divisor or letters where a number
    // is needed, must throw report::Error and not return a value.
    void erros_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("fMod zero") << "FMOD" << QVariantList{7, 0};
        QTest::newRow("fMod text") << "FMOD" << QVariantList{"x", 2};
        QTest::newRow("Extenso text") << "EXTENSO" << QVariantList{"abc"};
        QTest::newRow("fLPad length") << "FLPAD" << QVariantList{"5", "0", "n"};
    }
    void erros()
    {
        QFETCH(QString, nome);
        QFETCH(QVariantList, params);
        QVERIFY_THROWS_EXCEPTION(report::Error, FRRelUserFunction(nome, params));
    }
    void registro()
    {
        // A registry of its own makes the count cover just what this one call adds.
        report::FunctionRegistry r;
        pRegistraFuncoesQorvane(r);
        QCOMPARE(r.all().size(), 9);
        // Found although the name is in lower case; the signature keeps its own spelling.
        const report::ScriptFunction *f = r.find(QStringLiteral("quantidadeextenso"));
        QVERIFY(f);
        QCOMPARE(f->category, QStringLiteral("Funções Qorvane"));
        QCOMPARE(f->signature, QStringLiteral("function QuantidadeExtenso( Numero : extended ; DeUnMed: String)"));
        QCOMPARE(f->call({1000, QStringLiteral("peça")}).toString(), QStringLiteral("UMA MIL"));
        QCOMPARE(r.find(QStringLiteral("fLPad"))->description, QStringLiteral("Preenche caracteres à esquerda"));
    }
};
QOR_TEST(TestRelFuncoes)

class TestRelChecks : public QObject
{
    Q_OBJECT
private slots:
    // The number selects the one argument that the test spoils. In the count cases a list gets one
    // item while its partner stays empty.
    void fastReport_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("blank name") << 0 << "Nome de relatório inválido";
        QTest::newRow("view") << 1 << "Tipo de visualização inválida";
        QTest::newRow("params") << 2 << "Número de parâmetros não fecha com número de valores (R)";
        QTest::newRow("memos") << 3 << "Número de Memos não fecha com número de valores (R)";
        QTest::newRow("substitution") << 4 << "Número de Substituição não fecha com número de valores (R)";
        QTest::newRow("variables") << 5 << "Número de Variáveis não fecha com número de valores (R)";
        QTest::newRow("corners") << 6 << "Número de Corners não fecha com número de valores (R)";
        QTest::newRow("cross-tab") << 7 << "Número de Cross-Tab não fecha com número de Propriedades dele (R)";
    }
    void fastReport()
    {
        QFETCH(int, caso);
        QFETCH(QString, mensagem);
        Captura c;
        const QVariantList um{1};
        const QChar P = QLatin1Char('P');
        // Everything except the chosen argument is valid, so the message can have only one cause.
        // No template named R is provided, so getting just this message shows that the arguments
        // are checked before the file is looked for.
        pRelatorioFR(nullptr, caso == 0 ? QStringLiteral("  ") : QStringLiteral("R"), caso == 2 ? um : QVariantList(), {},
                     caso == 3 ? um : QVariantList(), {}, caso == 5 ? um : QVariantList(), {},
                     caso == 4 ? QStringList{QStringLiteral("a")} : QStringList(), {},
                     caso == 7 ? QStringList{QStringLiteral("C")} : QStringList(), caso == 7 ? um : QVariantList(), {}, 0,
                     caso == 6 ? um : QVariantList(), {}, {}, {}, caso == 1 ? QLatin1Char('X') : QLatin1Char('T'),
                     QLatin1Char('A'), P, P, P, P, P, P, QString(), -1);
        QCOMPARE(c.mensagens, QStringList{mensagem});
        QVERIFY(c.documentos.isEmpty());
    }
    void reportMan_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("blank name") << 0 << "Nome de relatório inválido";
        // This runner refuses 'D', which pRelatorioFR accepts as printing directly.
        QTest::newRow("view D") << 1 << "Tipo de visualização inválida";
        QTest::newRow("params") << 2 << "Número de parâmetros não fecha com número de valores (R)";
        QTest::newRow("expressions") << 3 << "Número de expressões não fecha com número de valores (R)";
        QTest::newRow("labels") << 4 << "Número de labels não fecha com número de valores (R)";
        QTest::newRow("substitutions") << 5 << "Número de substituições não fecha com número de valores (R)";
    }
    void reportMan()
    {
        QFETCH(int, caso);
        QFETCH(QString, mensagem);
        Captura c;
        const QStringList um{QStringLiteral("x")};
        pRelatorioRM(nullptr, caso == 0 ? QString() : QStringLiteral("R"), caso == 2 ? QVariantList{1} : QVariantList(), {},
                     caso == 3 ? um : QStringList(), {}, caso == 4 ? um : QStringList(), {}, caso == 5 ? um : QStringList(), {},
                     caso == 1 ? QLatin1Char('D') : QLatin1Char('T'), true);
        QCOMPARE(c.mensagens, QStringList{mensagem});
    }
};
QOR_TEST(TestRelChecks)

class TestRelRunners : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<qortest::TestDatabase> m_db;
    // Built on m_db, so it has to be created after it and released before it.
    std::unique_ptr<qortest::DataModuleScope> m_dm;
    QString m_log;

    // Puts the sample template into the database's folder under the given name. The old file is
    // removed first because QFile::copy does not overwrite. The .rep copy has the same content as
    // the .fr3 ones, so differences in the results come from the runner and the name.
    void copia(const QString &nome)
    {
        QFile::remove(m_db->dir() + QLatin1Char('/') + nome);
        QVERIFY(QFile::copy(amostra(), m_db->dir() + QLatin1Char('/') + nome));
    }

private slots:
    void init()
    {
        m_db = std::make_unique<qortest::TestDatabase>();
        // Copied before the products are inserted, so the log database has none. The log template
        // test depends on this order.
        m_log = m_db->copyAs(QStringLiteral("log.fdb"));
        {
            auto a = m_db->attach();
            // Makes the runners look for templates in the test's own folder, where copia puts
            // them.
            a->executeImmediate(QStringLiteral("update sysconfig set DEPATHREL = '%1'").arg(m_db->dir()));
            // The expected totals come from these prices: 10.50 + 5.25 + 0.29 = 16.04 for the
            // whole list, and 10.50 + 0.29 = 10.79 for type A.
            const char *rows[] = {"('000001', 'Maçã', 'CX', 'A', 10.5)", "('000002', 'Pera', 'CX', 'B', 5.25)",
                                  "('000003', 'Uva', 'KG', 'A', 0.29)"};
            for (const char *r : rows)
                a->executeImmediate(QStringLiteral("insert into cadpro (cdPro, dePro, cdUnMed, cdTipo, vlVenda) values ")
                                    + QString::fromUtf8(r));
        }
        m_dm = std::make_unique<qortest::DataModuleScope>(*m_db, m_log);
        pDefineFilial(QStringLiteral("01"));
        pDefineNomeFilial(QStringLiteral("Matriz"));
        copia(QStringLiteral("UFrRelExemplo.fr3"));
        copia(QStringLiteral("UFrRelExemplo.rep"));
        copia(QStringLiteral("ufrsyslogexemplo.fr3"));
    }
    void cleanup()
    {
        // The data module closes its connections before the database under them is taken away.
        m_dm.reset();
        m_db.reset();
    }

    void headerObjects()
    {
        Captura c;
        fr(QStringLiteral("UFrRelExemplo"));
        QVERIFY2(c.mensagens.isEmpty(), qPrintable(c.mensagens.join(QLatin1Char('\n'))));
        QCOMPARE(c.documentos.size(), 1);
        QCOMPARE(c.vistas[0], report::View::Preview);
        // named by the template's own title, on the window and at its head, not by its file
        QCOMPARE(c.documentos[0].title, QStringLiteral("Listagem de produtos"));
        const QString t = c.texto();
        QVERIFY2(t.startsWith(QStringLiteral("Listagem de produtos\n")), qPrintable(t));
        QVERIFY(!t.contains(QStringLiteral("UFrRelExemplo")));
        QVERIFY2(t.contains(QStringLiteral("Matriz - (01)")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("PAG.: 1 de 1")));
        QVERIFY(t.contains(QDate::currentDate().toString(QStringLiteral("'DATA: 'dd/MM/yy' - '"))));
        // The sum of the three prices, written with a decimal comma.
        QVERIFY(t.contains(QStringLiteral("Total geral\n16,04")));

        // The other runner on the same content. It fills the label TXTTITULO with the text passed
        // for it and writes branch and name in the opposite order. Here 'I' prints straight away,
        // while for pRelatorioFR the same letter prints with a dialog.
        pRelatorioRM(nullptr, QStringLiteral("UFrRelExemplo"), {}, {}, {}, {}, {QStringLiteral("TXTTITULO")},
                     {QStringLiteral("Rótulo")}, {}, {}, QLatin1Char('I'), true);
        QCOMPARE(c.documentos.size(), 2);
        QCOMPARE(c.vistas[1], report::View::Print);
        QCOMPARE(c.documentos[1].title, QStringLiteral("Listagem de produtos"));
        QVERIFY(!c.texto().contains(QStringLiteral("UFrRelExemplo")));
        QVERIFY(c.texto().contains(QStringLiteral("01 - Matriz")));
        QVERIFY(c.texto().contains(QStringLiteral("Rótulo")));
    }

    // Every template the program ships: its preview window is titled, and its head prints,
    // the report's own title as the template gives it, never the template's file name.
    void everyTemplateNamedByItsTitle_data()
    {
        // The rows come from the folder itself, so a template added there is tested without
        // touching this code.
        QTest::addColumn<QString>("arquivo");
        const QDir d(qortest::sourceDir() + QStringLiteral("/reports"));
        for (const QString &f : d.entryList({QStringLiteral("*.fr3"), QStringLiteral("*.rep")}, QDir::Files))
            QTest::newRow(qPrintable(f)) << f;
    }
    void everyTemplateNamedByItsTitle()
    {
        QFETCH(QString, arquivo);
        const QString origem = qortest::sourceDir() + QStringLiteral("/reports/") + arquivo;
        report::Template modelo;
        modelo.load(origem);
        const QString titulo = modelo.reportName;
        // A template without a title of its own fails here, before anything is run.
        QVERIFY(!titulo.isEmpty());
        // The sample was already put there by init, and a copy onto an existing file would fail.
        QFile::remove(m_db->dir() + QLatin1Char('/') + arquivo);
        QVERIFY(QFile::copy(origem, m_db->dir() + QLatin1Char('/') + arquivo));
        // the custom log report prints only with a row to print
        qortest::exec(*m_db->attach(), QStringLiteral("insert into SYSLOG (dtLog, idLog, deLog, cdTela, nmTabela, "
                                                      "cdUsuaInc) values (current_timestamp, 'I', 'insert', 'CADPRO', "
                                                      "'CADPRO', 'adm')"));
        // The runners take the name without its extension; the extension decides below which of
        // them is called.
        const QString nome = QFileInfo(arquivo).completeBaseName();
        Captura c;
        if (arquivo.endsWith(QLatin1String(".rep")))
            pRelatorioRMSimples(nullptr, nome, {}, {}, {}, {}, {}, {}, QLatin1Char('T'), true);
        else
            pRelatorioFRSimples(nullptr, nome, {}, {}, {}, {}, {}, {}, QLatin1Char('T'));
        QVERIFY2(c.mensagens.isEmpty(), qPrintable(c.mensagens.join(QLatin1Char('\n'))));
        QCOMPARE(c.documentos.size(), 1);
        QCOMPARE(c.documentos[0].title, titulo);
        const QString texto = c.texto();
        QVERIFY2(!texto.contains(nome, Qt::CaseInsensitive), qPrintable(texto));
        // Only templates with one of these two heading objects must print the title. It has to
        // fill a whole line, either the first one or one between two line breaks, so a title that
        // is merely part of a longer line does not pass.
        if (modelo.findObject(QStringLiteral("CBC_NMREL")) || modelo.findObject(QStringLiteral("CBC_TITREL")))
            QVERIFY2(texto.startsWith(titulo + QLatin1Char('\n')) || texto.contains(QLatin1Char('\n') + titulo + QLatin1Char('\n')),
                     qPrintable(texto));
    }

    // A template that names nothing is titled by the screen that ran it, as its window reads
    // without the screen's code.
    void untitledTemplateNamedByItsScreen()
    {
        QFile f(amostra());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(f.readAll());
        // Both places that give the sample its title are emptied. The searched texts must match
        // the template exactly; if the sample is reworded, nothing is replaced and the old title
        // remains.
        xml.replace(QStringLiteral("<report name=\"Listagem de produtos\">"), QStringLiteral("<report>"));
        xml.replace(QStringLiteral(">Listagem</text>"), QStringLiteral("></text>"));
        QFile sem(m_db->dir() + QStringLiteral("/USemTitulo.fr3"));
        QVERIFY(sem.open(QIODevice::WriteOnly | QIODevice::Truncate));
        sem.write(xml.toUtf8());
        // Closing writes the buffered text out before the runner reads the file.
        sem.close();
        QWidget tela;
        // The code in front and the note in brackets must both go, leaving "Listagem de Produtos".
        // The capital P differs from the title in the sample, so the check can tell which source
        // was used.
        tela.setWindowTitle(QStringLiteral("REL1100 - Listagem de Produtos - (Tela com RESTRIÇÕES)"));
        Captura c;
        pRelatorioFRSimples(&tela, QStringLiteral("USemTitulo"), {}, {}, {}, {}, {}, {}, QLatin1Char('T'));
        QCOMPARE(c.documentos.size(), 1);
        QCOMPARE(c.documentos[0].title, QStringLiteral("Listagem de Produtos"));
        QVERIFY(c.texto().startsWith(QStringLiteral("Listagem de Produtos\n")));
    }

    // pRelatorioFR replaces text whatever its case, while pRelatorioRM needs an exact match. In
    // the last row nothing is replaced, the query stays unfiltered and the products sold by CX are
    // still listed.
    void substitutionCase_data()
    {
        QTest::addColumn<bool>("reportMan");
        QTest::addColumn<QString>("procura");
        QTest::addColumn<bool>("filtrado");
        QTest::newRow("FR same case") << false << "where 1=1" << true;
        QTest::newRow("FR other case") << false << "WHERE 1=1" << true;
        QTest::newRow("RM same case") << true << "where 1=1" << true;
        QTest::newRow("RM other case") << true << "WHERE 1=1" << false;
    }
    void substitutionCase()
    {
        QFETCH(bool, reportMan);
        QFETCH(QString, procura);
        QFETCH(bool, filtrado);
        Captura c;
        // The new condition leaves only the product in KG, Uva, which is why Uva is expected in
        // every row and Maçã only where nothing was replaced.
        const QStringList s{procura}, r{QStringLiteral("where cdUnMed = 'KG'")};
        if (reportMan)
            pRelatorioRMSimples(nullptr, QStringLiteral("UFrRelExemplo"), {}, {}, {}, {}, s, r, QLatin1Char('T'), true);
        else
            pRelatorioFRSimples(nullptr, QStringLiteral("UFrRelExemplo"), {}, {}, {}, {}, s, r, QLatin1Char('T'));
        QVERIFY2(c.mensagens.isEmpty(), qPrintable(c.mensagens.join(QLatin1Char('\n'))));
        QCOMPARE(c.texto().contains(QStringLiteral("Maçã")), !filtrado);
        QVERIFY(c.texto().contains(QStringLiteral("Uva")));
    }

    void logDatabaseForSyslogTemplates()
    {
        Captura c;
        // The file is the same sample under another name, so the name alone sends the query to the
        // log database. The second run shows that the choice is made anew for each report.
        fr(QStringLiteral("ufrsyslogexemplo"));
        // the log database holds no products: an empty listing, read from there
        QVERIFY2(c.mensagens.isEmpty(), qPrintable(c.mensagens.join(QLatin1Char('\n'))));
        QVERIFY(!c.texto().contains(QStringLiteral("Maçã")));
        fr(QStringLiteral("UFrRelExemplo"));
        QVERIFY(c.texto().contains(QStringLiteral("Maçã")));
    }

    void viewsPrinterDrillDownAndCrossTab()
    {
        Captura c;
        // 'D' prints without a dialog on the named printer. Drill-down 0 leaves the groups
        // collapsed: their headings are printed and their products are not. The last argument
        // removes the cross-tab's total line, which would show 10,79.
        fr(QStringLiteral("UFrRelExemplo"), {}, {}, QLatin1Char('D'), QStringLiteral("Etiquetas"), 0, QLatin1Char('A'),
           QLatin1Char('N'));
        QCOMPARE(c.vistas.value(0), report::View::Print);
        QCOMPARE(c.impressoras.value(0), QStringLiteral("Etiquetas"));
        const QString t = c.texto();
        QVERIFY(!t.contains(QStringLiteral("Maçã")));            // collapsed groups
        QVERIFY(t.contains(QStringLiteral("Unidade: KG")));
        QVERIFY(!t.contains(QStringLiteral("Total\n10,79"))); // no row-total line in the cross-tab
        // Hiding the detail drops the product lines but not the group's figures: CX still counts
        // its two products.
        fr(QStringLiteral("UFrRelExemplo"), {}, {}, QLatin1Char('I'), QString(), 1, QLatin1Char('S'));
        QCOMPARE(c.vistas.value(1), report::View::PrintWithDialog);
        QVERIFY(!c.texto().contains(QStringLiteral("Maçã"))); // detail hidden
        QVERIFY(c.texto().contains(QStringLiteral("Total CX (2 itens)")));
    }

    // An empty field handed over as a report's parameter is no value: the ticket of a number
    // column comes out without data, where the empty text made the database refuse it.
    void emptyParameterBindsNoValue_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("comDados");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks") << QStringLiteral("   ") << false;
        QTest::newRow("a number") << QStringLiteral("7") << true;
    }
    void emptyParameterBindsNoValue()
    {
        QFETCH(QString, numero);
        QFETCH(bool, comDados);
        // This template is copied by hand because copia only hands out the sample.
        const QString ticket = QStringLiteral("UFrPrdPesagemTransp.fr3");
        QFile::remove(m_db->dir() + QLatin1Char('/') + ticket);
        QVERIFY(QFile::copy(qortest::sourceDir() + QStringLiteral("/reports/") + ticket, m_db->dir() + QLatin1Char('/') + ticket));
        // Weighing 7 points to product 000001, so the name Maçã in the text shows whether the
        // ticket found its record.
        m_db->attach()->executeImmediate(QStringLiteral("insert into prdPesagem (nuPesagem, cdPro, dtPesagem, qtPesagem, "
                                                        "tpTela) values (7, '000001', current_timestamp, 18450, 'R')"));
        Captura c;
        // The number goes in as text, as a form field would give it, and the screen type carries
        // its own quotes.
        pRelatorioFR(nullptr, QStringLiteral("UFrPrdPesagemTransp"), {QStringLiteral("PNUPESAGEM"), QStringLiteral("PTPTELA")},
                     {numero, QStringLiteral("'R'")}, {}, {}, {QStringLiteral("VTPTELA")}, {QStringLiteral("'R'")}, {}, {}, {},
                     {}, {}, 0, {}, {}, {}, {}, QLatin1Char('T'), QLatin1Char('A'), QLatin1Char('P'), QLatin1Char('P'),
                     QLatin1Char('P'), QLatin1Char('P'), QLatin1Char('P'), QLatin1Char('P'), QString(), -1);
        QVERIFY2(c.mensagens.isEmpty(), qPrintable(c.mensagens.join(QLatin1Char('\n'))));
        // A report without data still gives one document and no message here; only the record's
        // content is missing.
        QCOMPARE(c.documentos.size(), 1);
        QCOMPARE(c.texto().contains(QStringLiteral("Maçã")), comDados);
    }

    void failures()
    {
        Captura c;
        // The messages of the three runs collect in one recorder, so each check looks at the next
        // index. A missing template is reported with its full file name, extension included.
        fr(QStringLiteral("NaoExiste"));
        QCOMPARE(c.mensagens.size(), 1);
        QVERIFY2(c.mensagens[0].startsWith(QStringLiteral("O relatório não pôde ser visualizado. Motivo: ")), qPrintable(c.mensagens[0]));
        QVERIFY(c.mensagens[0].contains(QStringLiteral("NaoExiste.fr3")));
        // a broken filter is a database error, reported with its reason
        pRelatorioFRSimples(nullptr, QStringLiteral("UFrRelExemplo"), {}, {}, {}, {}, {QStringLiteral("1=1")},
                            {QStringLiteral("nada = 1")}, QLatin1Char('T'));
        QCOMPARE(c.mensagens.size(), 2);
        QVERIFY(c.mensagens[1].startsWith(QStringLiteral("O relatório não pôde ser visualizado. Motivo: ")));
        // A condition that is never true gives a valid but empty query. This runner then says that
        // there is nothing to print and produces no document.
        pRelatorioRMSimples(nullptr, QStringLiteral("UFrRelExemplo"), {}, {}, {}, {}, {QStringLiteral("1=1")},
                            {QStringLiteral("1=0")}, QLatin1Char('T'), true);
        QCOMPARE(c.mensagens.value(2), QStringLiteral("Não há dados para imprimir"));
        QVERIFY(c.documentos.isEmpty());
    }
};
QOR_DB_TEST(TestRelRunners)
#include "tst_relrunner.moc"
