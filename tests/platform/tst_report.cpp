/*
 * Exercises the report engine from single expressions up to finished PDF files. The smaller tests
 * feed expressions, SQL text and constants straight to their functions; the larger ones load a
 * template, adjust its objects, hand it to an engine with a fake data source, and prepare a
 * document. That document is then checked through its page text and its drawn items, or written as
 * a PDF and read back with the external pdftotext tool. Template changes are made before the
 * engine is built, and the data source is set before prepare runs. The preview test also drives
 * real modal windows with key presses, so it needs a platform where windows can become active.
 */
#include "QorTest.h"
#include "QorTestModal.h"
#include "QorTestReport.h"

#include "Currency.h"
#include "ReportEngine.h"
#include "ReportTemplate.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace report;

namespace {

// Rows of the sample listing, served without a database.
class FakeSource : public DataSource
{
public:
    // Logs the statement and its values before looking at fail, so a query that throws is still
    // recorded. The returned rows ignore the SQL: no filtering or sorting happens here, and a test
    // must supply its rows in the order it wants them read.
    Table select(const QString &sql, const QVariantList &values) override
    {
        sqls.append(sql);
        bound.append(values);
        if (fail)
            throw Error(QStringLiteral("falha simulada"));
        Table t;
        // These names must stay in the same order as the cells built by row(), since a cell is
        // matched to its column by position.
        t.columns = {QStringLiteral("CDPRO"), QStringLiteral("DEPRO"), QStringLiteral("CDUNMED"), QStringLiteral("CDTIPO"),
                     QStringLiteral("VLVENDA")};
        t.rows = rows;
        return t;
    }
    // The amount goes through Currency::parse and is dereferenced at once, so it must be text that
    // parses, with a decimal comma: "10,50" or "1". The other cells stay strings, which keeps the
    // leading zeros of codes such as "000001".
    static QVariantList row(const QString &cd, const QString &de, const QString &un, const QString &tipo, const QString &valor)
    {
        return {cd, de, un, tipo, QVariant::fromValue(*Currency::parse(valor))};
    }
    QVector<QVariantList> rows;
    QStringList sqls;
    QList<QVariantList> bound;
    bool fail = false;
};

// A scope backed by a hash, enough to evaluate an expression without a template or an engine. Keys
// must be inserted in upper case because lookup() upper-cases the name it is asked for: <Date>
// finds the entry DATE, while an entry stored as "Date" would never be found.
class MapScope : public Scope
{
public:
    // A missing name returns false and leaves *value untouched; the unknown field case depends on
    // that false being turned into an Error by the evaluation.
    bool lookup(const QString &name, QVariant *value) override
    {
        const auto it = values.find(name.toUpper());
        if (it == values.end())
            return false;
        *value = *it;
        return true;
    }
    const ScriptFunction *function(const QString &name) override { return functions.find(name); }
    // Calls back exactly once, so this scope behaves like a dataset of a single row.
    void forEachRow(const std::function<void()> &each) override { each(); }
    QHash<QString, QVariant> values;
    FunctionRegistry functions;
};

// Several tests look up objects of this template by name (Q, GroupHeader1, MasterData1,
// CrossUnTipo) and compare its printed captions, so renaming one of them in the file breaks tests
// here.
QString sampleTemplate() { return qortest::sourceDir() + QStringLiteral("/reports/UFrRelExemplo.fr3"); }

// One table for every query of a template.
class TabelaFixa : public DataSource
{
public:
    Table select(const QString &, const QVariantList &) override { return tabela; }
    Table tabela;
};

// A statement as the audit log keeps them: long, of many words.
QString comandoLongo()
{
    // Builds one long statement from 40 assignments. Both %1 marks in a part are replaced by the
    // same number, giving deObs7 = 'OBSERVACAO NUMERO 7 DO PARCEIRO'. At 42 characters or more
    // each, the assignments alone pass 1,600 characters.
    QStringList partes{QStringLiteral("update CADCLIFOR set nmCliFor = 'ARMAZEM GERAL DO VALE LTDA'")};
    for (int i = 1; i <= 40; ++i)
        partes << QStringLiteral("deObs%1 = 'OBSERVACAO NUMERO %1 DO PARCEIRO'").arg(i);
    // The closing ULTIMAPALAVRA occurs once per statement and at its very end, so finding it in
    // the output proves the text was not cut short.
    return partes.join(QStringLiteral(", ")) + QStringLiteral(" where cdCliFor = '000001' ULTIMAPALAVRA");
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the test of the same name, which then runs once per row. A column name given to addColumn must
// match the variable in QFETCH, and so must its type.
class TestReportEngine : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs an expression with the text it must produce. Literals inside expressions use
    // a decimal point, while the resulting text uses a decimal comma.
    void expressions_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << "'O''Brien'" << "O'Brien";
        // Joining runs left to right: 'a' + 'b' gives ab, and adding the number 1 to a text
        // appends its digits, giving ab1.
        QTest::newRow("join") << "'a' + 'b' + 1" << "ab1";
        // Needs decimal arithmetic. With binary doubles the sum is 0.30000000000000004, which is
        // not exactly 0,3.
        QTest::newRow("exact sum") << "0.1 + 0.2" << "0,3";
        // The field holds 0,29, set in expressions(), so the product is exactly 0,87.
        QTest::newRow("field sum") << "<Q.VALOR> * 3" << "0,87";
        QTest::newRow("int div") << "7 div 2" << "3";
        QTest::newRow("mod") << "7 mod 3" << "1";
        QTest::newRow("divide") << "10 / 4" << "2,5";
        QTest::newRow("compare") << "IIF(<Q.VALOR> > 0.28, 'sim', 'não')" << "sim";
        QTest::newRow("and") << "IIF((1 = 1) and not (2 < 1), 'S', 'N')" << "S";
        // In the pattern the comma asks for thousands grouping and the point marks the decimals,
        // yet the output has them the other way round. The third decimal is rounded away:
        // 1234567.891 gives 1.234.567,89.
        QTest::newRow("float format") << "FormatFloat('#,##0.00', 1234567.891)" << "1.234.567,89";
        QTest::newRow("float negative") << "FormatFloat('0.000', -0.5)" << "-0,500";
        // A # prints a digit only where there is one, so 2.5 gives 2,5; the 0 places in the row
        // above force padding, so -0.5 gives -0,500.
        QTest::newRow("float hashes") << "FormatFloat('#.##', 2.5)" << "2,5";
        QTest::newRow("float prefix") << "FormatFloat('R$ #,##0.00', 10)" << "R$ 10,00";
        QTest::newRow("date") << "FormatDateTime('dd/mm/yy', <Date>)" << "05/03/26";
        // After hh, mm means minutes: the time 14:07:09 gives 07. In the date patterns mm is the
        // month, 03, so the two readings cannot be confused in these results.
        QTest::newRow("time") << "FormatDateTime('hh:mm', <Time>)" << "14:07";
        QTest::newRow("datetime") << "FormatDateTime('dd/mm/yyyy hh:nn:ss', <AGORA>)" << "05/03/2026 14:07:09";
        // Copy counts from 1: starting at position 2 and taking 3 characters of abcdef gives bcd,
        // before the upper-casing.
        QTest::newRow("upper") << "UpperCase(Copy('abcdef', 2, 3))" << "BCD";
        QTest::newRow("registered") << "Dobro(21)" << "42";
        QTest::newRow("page") << "'PAG.: ' + Page#" << "PAG.: 2";
    }
    void expressions()
    {
        QFETCH(QString, expr);
        QFETCH(QString, text);
        MapScope s;
        // The names are in upper case because MapScope::lookup() searches in that form. Date and
        // time are fixed values, so the results do not depend on the clock.
        s.values.insert(QStringLiteral("Q.VALOR"), QVariant::fromValue(*Currency::parse(QStringLiteral("0,29"))));
        s.values.insert(QStringLiteral("DATE"), QDate(2026, 3, 5));
        s.values.insert(QStringLiteral("TIME"), QTime(14, 7, 9));
        s.values.insert(QStringLiteral("AGORA"), QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
        s.values.insert(QStringLiteral("PAGE#"), qint64(2));
        // Registers a function the way a host program would, to show that calls reach the
        // registry. An absent argument would read as 0, because value(0) yields an empty variant
        // when the list is short.
        s.functions.add({QStringLiteral("Dobro"), QStringLiteral("Teste"), QString(), QString(),
                         [](const QVariantList &a) { return QVariant(a.value(0).toLongLong() * 2); }});
        QCOMPARE(defaultText(Expression(expr).evaluate(s)), text);
    }
    void expressionErrors_data()
    {
        // Each of these must end in an Error rather than in an empty or zero result. The scope
        // used has no values and no functions, so Exec is refused simply because nobody registered
        // it.
        QTest::addColumn<QString>("expr");
        QTest::newRow("unknown field") << "<Q.NADA>";
        QTest::newRow("unknown function") << "Exec('rm')";
        QTest::newRow("open quote") << "'abc";
        QTest::newRow("division by zero") << "1 / 0";
        QTest::newRow("bad number") << "FormatFloat('0.00', 'abc')";
    }
    void expressionErrors()
    {
        QFETCH(QString, expr);
        MapScope s;
        // Construction and evaluation sit in the same checked expression, so the Error may come
        // from either step: the test does not fix whether a fault such as the open quote is found
        // while parsing or later.
        QVERIFY_THROWS_EXCEPTION(Error, Expression(expr).evaluate(s));
    }
    void namedParameters()
    {
        // The text hides :X in a quoted string, :Y in a line comment and :Z in a block comment.
        // Those must stay as they are, and the three markers outside them become question marks.
        const PositionalSql p = toPositional(QStringLiteral(
            "select ':X' from t -- :Y\n where a = :PCDFIL and b = :pNuPesagem /* :Z */ and c = :PCDFIL"));
        // One name per question mark, in upper case and in order of appearance. PCDFIL is listed
        // twice because it is used twice; merging the duplicates would shift the values bound by
        // position.
        QCOMPARE(p.names, (QStringList{QStringLiteral("PCDFIL"), QStringLiteral("PNUPESAGEM"), QStringLiteral("PCDFIL")}));
        QCOMPARE(p.sql, QStringLiteral("select ':X' from t -- :Y\n where a = ? and b = ? /* :Z */ and c = ?"));
    }
    void constants_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        // Quotes keep digits as text, so the leading zero of '01' survives. The same digits
        // without quotes would be a number, as 123 is below.
        QTest::newRow("quoted") << "'01'" << QVariant(QStringLiteral("01"));
        QTest::newRow("inner quote") << "'O''Brien'" << QVariant(QStringLiteral("O'Brien"));
        QTest::newRow("integer") << "123" << QVariant(qint64(123));
        // The raw form counts ten-thousandths: 12,5 is 12.5 * 10000 = 125000.
        QTest::newRow("decimal") << "12,5" << QVariant::fromValue(Currency::fromRaw(125000));
        // not a well-formed constant: bound as the text itself, never read as SQL or code
        QTest::newRow("injection") << "'x' or 1=1 --'" << QVariant(QStringLiteral("'x' or 1=1 --'"));
        QTest::newRow("plain") << "abc" << QVariant(QStringLiteral("abc"));
    }
    void constants()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        const QVariant v = parseConstant(text);
        // The type is compared as well as the text, because the integer 123 and the string "123"
        // would print alike.
        QCOMPARE(v.metaType(), value.metaType());
        QCOMPARE(defaultText(v), defaultText(value));
    }

    // Lays out three products in two units on one page and checks headings, group totals, the
    // cross-tab and the barcodes. The rows are given with equal units side by side, as the fake
    // source does not sort. One query feeds both the listing and the cross-tab.
    void sampleLayout()
    {
        Template t;
        t.load(sampleTemplate());
        FakeSource src;
        src.rows = {FakeSource::row("000001", "Maçã", "CX", "A", "10,50"), FakeSource::row("000002", "Pera", "CX", "B", "5,25"),
                    FakeSource::row("000003", "Uva", "KG", "A", "0,29")};
        t.findQuery(QStringLiteral("Q"))->setParam(QStringLiteral("PX"), QStringLiteral("'1'"));
        Engine e(t);
        e.setDataSource(&src);
        // A fixed print time makes the DATA line predictable.
        e.setPrintTime(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
        const Document doc = e.prepare();
        QCOMPARE(doc.pageCount(), 1);
        // Page text separates the drawn texts with line breaks, so an expected "caption\nvalue"
        // also proves that the two were drawn one directly after the other.
        const QString text = doc.pageText(0);
        QVERIFY2(text.contains(QStringLiteral("DATA: 05/03/26")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("PAG.: 1 de 1")));
        QVERIFY(text.contains(QStringLiteral("Produtos por unidade")));
        QVERIFY(text.contains(QStringLiteral("Unidade: CX")));
        // CX adds 10,50 + 5,25 = 15,75 over two rows. KG has the single 0,29, and the grand total
        // is 15,75 + 0,29 = 16,04.
        QVERIFY(text.contains(QStringLiteral("Total CX (2 itens)\n15,75")));
        QVERIFY(text.contains(QStringLiteral("Total KG (1 itens)\n0,29")));
        QVERIFY(text.contains(QStringLiteral("Total geral\n16,04")));
        QVERIFY(text.contains(QStringLiteral("Maçã\n10,50")));
        // the SQL left with placeholders only; values never pasted in
        QCOMPARE(src.sqls.size(), 1);
        QVERIFY(src.sqls[0].contains(QStringLiteral("where 1=1")));
        // cross-tab: rows CX and KG, columns A and B, totals both ways
        QVERIFY2(text.contains(QStringLiteral("Unidade\nA\nB\nTotal\nCX\n10,50\n5,25\n15,75\nKG\n0,29\n\n0,29\nTotal\n10,79\n5,25\n16,04")),
                 qPrintable(text));
        // One barcode is expected for each of the three product rows. The single page was checked
        // above, so counting on page 0 covers the whole document.
        int barcodes = 0;
        for (const DrawItem &d : doc.pages[0].items)
            barcodes += d.type == DrawItem::Barcode ? 1 : 0;
        QCOMPARE(barcodes, 3);
    }

    // The "de N" part needs the final page count even on the first page, so it can be right only
    // if it is filled in once the whole layout is known.
    void pageNumbersAcrossPages()
    {
        Template t;
        t.load(sampleTemplate());
        FakeSource src;
        // 120 rows worth 1 each, split into CX for the first 60 and UN for the rest, so the groups
        // are contiguous and the grand total is 120,00.
        for (int i = 0; i < 120; ++i)
            src.rows.append(FakeSource::row(QString::number(i).rightJustified(6, QLatin1Char('0')), QStringLiteral("Produto %1").arg(i),
                                            i < 60 ? QStringLiteral("CX") : QStringLiteral("UN"), QStringLiteral("A"), QStringLiteral("1")));
        Engine e(t);
        e.setDataSource(&src);
        const Document doc = e.prepare();
        // A lower bound instead of an exact count, so small changes in band heights do not break
        // the test. The real count is then used in the page checks.
        QVERIFY(doc.pageCount() >= 4);
        const QString n = QString::number(doc.pageCount());
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QString text = doc.pageText(p);
            QVERIFY2(text.contains(QStringLiteral("PAG.: %1 de %2").arg(p + 1).arg(n)), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(n)));
        }
        // The pages are joined because the page on which the grand total falls depends on the
        // layout.
        QString all;
        for (int p = 0; p < doc.pageCount(); ++p)
            all += doc.pageText(p) + QLatin1Char('\n');
        QVERIFY(all.contains(QStringLiteral("Total geral\n120,00")));
        // the title prints on the first page only
        QVERIFY(doc.pageText(0).contains(QStringLiteral("Produtos por unidade")));
        QVERIFY(!doc.pageText(1).contains(QStringLiteral("Produtos por unidade")));
    }

    // Two different ways to hide the detail rows. Collapsing the group hides its detail and its
    // footer, while making the detail band invisible leaves the footer printed. The group header
    // stays in each case.
    void drillDownAndHiddenDetail_data()
    {
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<bool>("detailVisible");
        QTest::addColumn<bool>("showsDetail");
        QTest::addColumn<bool>("showsFooter");
        QTest::newRow("expanded") << true << true << true << true;
        QTest::newRow("collapsed") << false << true << false << false;
        QTest::newRow("hidden detail") << true << false << false << true;
    }
    void drillDownAndHiddenDetail()
    {
        QFETCH(bool, expanded);
        QFETCH(bool, detailVisible);
        QFETCH(bool, showsDetail);
        QFETCH(bool, showsFooter);
        Template t;
        t.load(sampleTemplate());
        // Objects are found by their name in the template and changed after load(), since loading
        // again would replace the settings. The cast is unchecked, so GroupHeader1 must exist and
        // be a band.
        static_cast<Band *>(t.findObject(QStringLiteral("GroupHeader1")))->expanded = expanded;
        t.findObject(QStringLiteral("MasterData1"))->visible = detailVisible;
        FakeSource src;
        src.rows = {FakeSource::row("000001", "Maçã", "CX", "A", "1"), FakeSource::row("000002", "Uva", "KG", "A", "2")};
        Engine e(t);
        e.setDataSource(&src);
        const QString text = e.prepare().pageText(0);
        QVERIFY(text.contains(QStringLiteral("Unidade: CX")));
        QVERIFY(text.contains(QStringLiteral("Unidade: KG")));
        QCOMPARE(text.contains(QStringLiteral("Maçã")), showsDetail);
        QCOMPARE(text.contains(QStringLiteral("Total CX")), showsFooter);
        // Hidden rows still count: the total is 1 + 2 = 3,00 in all three cases, even when no
        // product line is printed.
        QVERIFY(text.contains(QStringLiteral("Total geral\n3,00")));
    }

    // Turns off the cross-tab's totals and title, reverses its rows and renames its corner, then
    // compares the full run of cells it prints.
    void crossTabSwitches()
    {
        Template t;
        t.load(sampleTemplate());
        auto *c = static_cast<CrossTabObject *>(t.findObject(QStringLiteral("CrossUnTipo")));
        QVERIFY(c);
        c->showColumnTotal = false;
        c->showRowTotal = false;
        c->showTitle = false;
        c->rowSort = {CrossTabObject::Descending};
        c->corners[0] = QStringLiteral("Un.");
        FakeSource src;
        // KG has no row of type A, which leaves one cell without data. Descending order must also
        // put KG above CX, the reverse of the order in which the rows arrive.
        src.rows = {FakeSource::row("1", "a", "CX", "A", "1"), FakeSource::row("2", "b", "KG", "B", "2"),
                    FakeSource::row("3", "c", "CX", "B", "3")};
        Engine e(t);
        e.setDataSource(&src);
        const QString text = e.prepare().pageText(0);
        // Reads as corner, column heads A and B, then KG with an empty A cell and 2,00, then CX
        // with 1,00 and 3,00. The empty cell still prints as an empty line, so the values stay
        // under their columns. Anchoring at the end, with just the page footer after it, shows
        // that no total row follows.
        QVERIFY2(text.endsWith(QStringLiteral("Un.\nA\nB\nKG\n\n2,00\nCX\n1,00\n3,00\nPágina 1 de 1")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Valor por unidade e tipo")));
    }

    // Failures must surface as Error, whether they arise while loading (missing file, unknown
    // element, cut-off XML) or while preparing. One template object is reused throughout, so it
    // must also load properly after a failed attempt.
    void errors()
    {
        Template t;
        QVERIFY_THROWS_EXCEPTION(Error, t.load(QStringLiteral("/nonexistent/x.fr3")));
        QVERIFY_THROWS_EXCEPTION(Error, t.loadFromData("<report><bogus/></report>"));
        QVERIFY_THROWS_EXCEPTION(Error, t.loadFromData("<report"));
        // a picture may not reach outside the template's folder
        QVERIFY_THROWS_EXCEPTION(Error, t.loadFromData("<report><title height='5'><picture file='../../etc/x.png'/></title></report>"));

        t.load(sampleTemplate());
        FakeSource src;
        // Makes select() throw, so prepare() must let the data source's error reach the caller
        // instead of returning a partial document.
        src.fail = true;
        Engine e(t);
        e.setDataSource(&src);
        QVERIFY_THROWS_EXCEPTION(Error, e.prepare());
        // a query without a database cannot open
        t.loadFromData("<report><query name='Q'><sql>select 1 from rdb$database</sql></query></report>");
        Engine e2(t);
        e2.setDataSource(&src);
        QVERIFY_THROWS_EXCEPTION(Error, e2.prepare());
        // an EAN-13 must be digits
        t.loadFromData("<report><title height='20'><barcode x='0' y='0' w='40' h='20' type='ean13'>ABC</barcode></title></report>");
        // No data source is set because this template has no query; the failure comes from the
        // barcode's content alone.
        Engine e3(t);
        QVERIFY_THROWS_EXCEPTION(Error, e3.prepare());
    }

    // Writes documents to PDF and reads them back with pdftotext, which checks what a reader of
    // the file gets rather than the engine's own page text.
    void pdfReadBack()
    {
        Template t;
        t.load(sampleTemplate());
        FakeSource src;
        for (int i = 0; i < 90; ++i)
            src.rows.append(FakeSource::row(QString::number(i + 1).rightJustified(6, QLatin1Char('0')), QStringLiteral("Açúcar %1").arg(i),
                                            i < 45 ? QStringLiteral("CX") : QStringLiteral("KG"), QStringLiteral("A"), QStringLiteral("2,5")));
        t.loadFromData(QStringLiteral("<report><page width='100' height='60'/><title height='30'>"
                                      "<barcode x='0' y='0' w='50' h='25' type='ean13'>789100000001</barcode></title></report>")
                           .toUtf8());
        Engine label(t);
        // This document is written to PDF further down, after the template has been loaded again
        // with the listing. It therefore must not depend on the template's contents once prepared.
        const Document labelDoc = label.prepare();
        QCOMPARE(labelDoc.pages[0].items.size(), 1);

        t.load(sampleTemplate());
        Engine e(t);
        e.setDataSource(&src);
        const Document doc = e.prepare();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
        doc.writePdf(pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Also fails when pdftotext cannot be started, so the tool must be installed where the
        // tests run.
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // pdftotext ends each page with a form feed, so counting them gives the number of pages.
        const int pages = int(text.count(QLatin1Char('\f')));
        QCOMPARE(pages, doc.pageCount());
        QVERIFY(pages >= 3);
        for (int i = 1; i <= pages; ++i)
            QVERIFY2(text.contains(QStringLiteral("PAG.: %1 de %2").arg(i).arg(pages)), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("Açúcar 0")));
        QVERIFY(text.contains(QStringLiteral("Total geral")));
        // The grand total of 90 rows at 2,5 each.
        QVERIFY(text.contains(QStringLiteral("225,00")));
        QVERIFY(text.contains(QStringLiteral("Unidade: KG")));

        const QString labelPdf = dir.filePath(QStringLiteral("etiqueta.pdf"));
        labelDoc.writePdf(labelPdf);
        p.start(QStringLiteral("pdftotext"), {labelPdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        // the human-readable line of the EAN-13 carries the computed check digit
        const QString labelText = QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
        // The template gives 12 digits and the 13th is computed. With weights 1 and 3 alternating,
        // 789100000001 sums to 7 + 24 + 9 + 3 + 3 = 46, and 4 more reach the next multiple of ten,
        // hence the final 4. Whitespace was removed first because the digits may be read back in
        // separate groups.
        QVERIFY2(labelText.contains(QStringLiteral("7891000000014")), qPrintable(labelText));
    }

    // The preview's "Exportar PDF" by keys: Ctrl+E, the file's name typed, Enter. A file that
    // cannot be written is told in a box (the preview stays open), not a crash.
    void previewExportsPdfByKeys_data()
    {
        // The flag says whether the chosen file can be written, and decides how the path is
        // prepared and whether a message box is expected.
        QTest::addColumn<bool>("gravavel");
        QTest::newRow("a new file") << true;
        QTest::newRow("a file that cannot be written") << false;
    }
    void previewExportsPdfByKeys()
    {
        QFETCH(bool, gravavel);
        Template t;
        t.loadFromData("<report name='Exemplo'><title height='20'><text x='0' y='0' w='80' h='8'>Pesagens do dia</text>"
                       "</title></report>");
        Engine e(t);
        const Document doc = e.prepare();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("exportado.pdf"));
        if (!gravavel) // a link to a folder that does not exist: the dialog takes the name, the write fails
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("falta/exportado.pdf")), pdf));
        // the name offered: the report's, in the user's documents folder (the program's current
        // folder, the data folder hidden in the home folder, before)
        const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The documents folder may not exist for the account running the tests, so it is created
        // first.
        QVERIFY(!documentos.isEmpty() && QDir().mkpath(documentos));
        QCOMPARE(defaultPdfFile(QStringLiteral("Exemplo")), QDir(documentos).filePath(QStringLiteral("Exemplo.pdf")));
        // A slash in a report's name would be taken as a folder separator, so it becomes a hyphen
        // in the file name.
        QCOMPARE(defaultPdfFile(QStringLiteral("Entradas/Saídas")),
                 QDir(documentos).filePath(QStringLiteral("Entradas-Saídas.pdf")));
        // Filled in by the handlers below, which capture them by reference, and compared after the
        // preview has closed.
        QString aviso, pastaOferecida, nomeOferecido;
        bool viuArquivo = false;
        // Each handler is registered before the action that opens its window, because a modal
        // window holds up the code that opened it. So the preview's handler comes before output(),
        // and those for the file dialog and the message box come before Ctrl+E is sent.
        qortest::naJanelaModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
            qortest::naJanelaModal<QFileDialog>([&](QFileDialog *arquivo) {
                // typed once the dialog is active and its name field has the keyboard
                QVERIFY(QTest::qWaitForWindowActive(arquivo));
                QTRY_VERIFY(QApplication::focusWidget() && arquivo->isAncestorOf(QApplication::focusWidget()));
                // The folder and the name offered are read before typing, as the keys below
                // replace them.
                pastaOferecida = arquivo->directory().absolutePath();
                if (auto *nome = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
                    nomeOferecido = nome->text();
                // Ctrl+A selects the suggested name so that the typed text replaces it. The full
                // path is typed, which sends the file to the temporary folder instead of the
                // user's documents.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(QApplication::focusWidget(), pdf);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTRY_VERIFY(!arquivo->isVisible());
            });
            // The box's handler is set up just for the failing case, as a successful export shows
            // no message.
            if (!gravavel)
                qortest::naJanelaModal<QMessageBox>([&](QMessageBox *box) {
                    QVERIFY(QTest::qWaitForWindowActive(box));
                    aviso = box->text();
                    QTest::keyClick(box, Qt::Key_Return);
                });
            // the key is the preview window's: it must be the active one
            preview->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(preview));
            QTest::keyClick(preview, Qt::Key_E, Qt::ControlModifier);
            // By now the export has finished, since the key press returns after its dialogs have
            // closed. isFile() follows links, so the link to a missing folder counts as no file.
            viuArquivo = QFileInfo(pdf).isFile() && QFileInfo(pdf).size() > 0;
            QVERIFY(preview->isVisible());
            // Closes the preview; output() cannot return until it does.
            QTest::keyClick(preview, Qt::Key_Escape);
        });
        // Must return true in both cases: a failed export inside the preview does not make the
        // preview itself a failure.
        QVERIFY(output(doc, View::Preview, QString()));
        QCOMPARE(pastaOferecida, QDir(documentos).absolutePath());
        QCOMPARE(nomeOferecido, QStringLiteral("Exemplo.pdf"));
        QCOMPARE(viuArquivo, gravavel);
        QCOMPARE(aviso, gravavel ? QString() : QStringLiteral("Não foi possível gravar o arquivo PDF: ") + pdf);
    }

    // The detailed audit report prints each statement whole, wrapped at its words, its entry as
    // tall as it needs (a long one was cut at 400 characters and at the box's height, mid-word,
    // without a mark), and each column keeps a gap before the next ("09:02:05bal"); the
    // entries never overlap and break onto the next page as they come.
    // Texts that grow one below the other (a long name in a header's second and third lines):
    // each starts below the end of the one above it, the line under them below the last, and the
    // band is as tall as all of them.
    void growingTextsStackedApart()
    {
        // Far too long for a box 40 mm wide at size 8, so the texts A and B must wrap and grow
        // past their designed 4.5 mm.
        const QString longo = QStringLiteral("COOPERATIVA AGROINDUSTRIAL DOS PRODUTORES RURAIS DO EXTREMO OESTE");
        // As designed, A starts at 0, B at 5, C at 10 and the line is at 16 mm. Once A grows, each
        // of these positions would be overrun unless the objects below are pushed down. C does not
        // stretch itself, so it shows pure displacement, and the summary band shows whether the
        // title band grew too.
        const QByteArray xml = QStringLiteral(
            "<report name=\"Pilha\"><page width=\"210\" height=\"297\" left=\"10\" right=\"10\" top=\"10\" "
            "bottom=\"10\"/><variable name=\"VNOME\" value=\"'%1'\"/>"
            "<title name=\"T\" height=\"21\">"
            "<text name=\"A\" x=\"0\" y=\"0\" w=\"40\" h=\"4.5\" size=\"8\" wrap=\"true\" stretch=\"true\">A: [VNOME]</text>"
            "<text name=\"B\" x=\"0\" y=\"5\" w=\"40\" h=\"4.5\" size=\"8\" wrap=\"true\" stretch=\"true\">B: [VNOME]</text>"
            "<text name=\"C\" x=\"0\" y=\"10\" w=\"40\" h=\"4.5\" size=\"8\">FIM</text>"
            "<line x1=\"0\" y1=\"16\" x2=\"190\" y2=\"16\" width=\"0.4\"/>"
            "</title><summary name=\"S\" height=\"5\"><text name=\"D\" x=\"0\" y=\"0\" w=\"40\" h=\"5\">DEPOIS</text></summary>"
            "</report>")
                                .arg(longo)
                                .toUtf8();
        Template t;
        t.loadFromData(xml);
        Engine e(t);
        const Document doc = e.prepare();
        QRectF a, b, c, d;
        // Starts at -1 so that a missing line fails the check against C's bottom edge instead of
        // passing unnoticed.
        double linha = -1;
        // value(0) gives an empty page if the document has none, which leads to the null check
        // below rather than to an invalid access.
        for (const DrawItem &i : doc.pages.value(0).items) {
            if (i.type == DrawItem::Line)
                linha = i.line.y1();
            else if (i.text.startsWith(QStringLiteral("A: ")))
                a = i.rect;
            else if (i.text.startsWith(QStringLiteral("B: ")))
                b = i.rect;
            else if (i.text == QStringLiteral("FIM"))
                c = i.rect;
            else if (i.text == QStringLiteral("DEPOIS"))
                d = i.rect;
        }
        QVERIFY(!a.isNull() && !b.isNull() && !c.isNull() && !d.isNull());
        QVERIFY2(a.height() > 8, qPrintable(QString::number(a.height()))); // wrapped onto three lines or more
        // The 0.01 mm allowance absorbs rounding when the positions are added up.
        QVERIFY2(b.top() >= a.bottom() - 0.01, qPrintable(QStringLiteral("%1 < %2").arg(b.top()).arg(a.bottom())));
        QVERIFY2(c.top() >= b.bottom() - 0.01, qPrintable(QStringLiteral("%1 < %2").arg(c.top()).arg(b.bottom())));
        QVERIFY(linha >= c.bottom());
        // DEPOIS belongs to the next band, so it can start below the line only if the title band's
        // height includes the growth.
        QVERIFY(d.top() >= linha);
    }

    void auditStatementPrintedWhole_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::newRow("Analítico") << "UFRSYSLOGANA.fr3";
        QTest::newRow("Analítico - Layout Ajustado") << "UFRSYSLOGANASYSCONFIG.fr3";
    }
    void auditStatementPrintedWhole()
    {
        QFETCH(QString, modelo);
        Template t;
        t.load(qortest::sourceDir() + QStringLiteral("/reports/") + modelo);
        TabelaFixa src;
        src.tabela.columns = {QStringLiteral("DTLOG"), QStringLiteral("CDUSUAINC"), QStringLiteral("IDLOG"),
                              QStringLiteral("CDTELA"), QStringLiteral("NMTABELA"), QStringLiteral("DELOG")};
        const QString longo = comandoLongo();
        QVERIFY(longo.size() > 1500);
        // Twelve entries alternate between the long statement (even i) and a short delete (odd i),
        // so six of each are printed and tall entries sit directly beside short ones.
        for (int i = 0; i < 12; ++i)
            src.tabela.rows.append({QDateTime(QDate(2026, 3, 5), QTime(9, 2, 5)), QStringLiteral("bal"), QStringLiteral("U"),
                                    QStringLiteral("CADCLIFOR"), QStringLiteral("CADCLIFOR"),
                                    i % 2 ? QStringLiteral("delete from CADCLIFORVEIC where cdVeic = '0001'") : longo});
        Engine e(t);
        e.setDataSource(&src);
        const Document doc = e.prepare();
        QVERIFY(doc.pageCount() >= 2);
        int inteiros = 0;
        for (int pg = 0; pg < doc.pageCount(); ++pg) {
            QList<QRectF> comandos, datas, usuarios;
            for (const DrawItem &d : doc.pages[pg].items) {
                if (d.type != DrawItem::Text)
                    continue;
                // Equality with the full statement means it was drawn as one item, uncut. The
                // height check below converts points to millimetres: at size 8, three lines need
                // at least 3 * 8 * 25.4 / 72 = 8.47 mm.
                if (d.text == longo) {
                    ++inteiros;
                    // tall enough for the whole text, wrapped in its width
                    QVERIFY2(d.wrap && d.rect.height() >= 3 * d.font.size * 25.4 / 72.0, qPrintable(QString::number(d.rect.height())));
                }
                if (d.text == longo || d.text.startsWith(QStringLiteral("delete from")))
                    comandos << d.rect;
                // The date must fit its box with at least 1 mm to spare, which forms the gap
                // before the user's column.
                if (d.text == QStringLiteral("05/03/2026 09:02:05")) {
                    datas << d.rect;
                    QVERIFY2(qortest::larguraTextoMm(d.font, d.text, 10) + 1 <= d.rect.width(),
                             qPrintable(QString::number(d.rect.width())));
                }
                if (d.text == QStringLiteral("bal"))
                    usuarios << d.rect;
                // nothing runs past the foot of the page
                QVERIFY(d.rect.bottom() <= t.page.height - t.page.bottom + 0.01);
            }
            // Compares neighbours in drawing order, so the entries must also be drawn from top to
            // bottom. A page with one entry or none has nothing to compare.
            for (int i = 1; i < comandos.size(); ++i)
                QVERIFY2(comandos[i].top() >= comandos[i - 1].bottom() - 0.01, "two entries overlap");
            // Dates and users are paired by index below, so their counts must agree first.
            QCOMPARE(datas.size(), usuarios.size());
            for (int i = 0; i < datas.size(); ++i)
                QVERIFY(datas[i].right() <= usuarios[i].left());
        }
        // The long statement was used for 6 of the 12 rows, and each must appear whole on some
        // page.
        QCOMPARE(inteiros, 6);

        // read back from the PDF: the date and the user apart, the statement to its last word
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
        doc.writePdf(pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        // With -layout, pdftotext keeps texts of the same height on one line, so the date and the
        // user come out side by side and the space between them can be tested.
        QVERIFY2(texto.contains(QRegularExpression(QStringLiteral("09:02:05\\s+bal"))), qPrintable(texto.left(600)));
        QVERIFY(!texto.contains(QStringLiteral("09:02:05bal")));
        // One closing word for each long statement, which shows the last wrapped line reached the
        // PDF as well.
        QCOMPARE(texto.count(QStringLiteral("ULTIMAPALAVRA")), 6);
    }

    // The column titles of the audit and truck reports each stand inside their own box with
    // room to spare: two titles never read as one word ("UsuárioComando").
    void columnTitlesStandApart_data()
    {
        QTest::addColumn<QString>("modelo");
        // The file name serves both as the row's label and as the template to load.
        for (const char *m : {"UFRSYSLOGANA.fr3", "UFRSYSLOGANASYSCONFIG.fr3", "UFRSYSLOGSINT.fr3", "URMSysLog2.rep",
                              "UFrPrdPesagemTranspAna.fr3"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void columnTitlesStandApart()
    {
        QFETCH(QString, modelo);
        Template t;
        t.load(qortest::sourceDir() + QStringLiteral("/reports/") + modelo);
        // Stops here if the template has no page header, as the loop below reads its objects.
        QVERIFY(t.pageHeader);
        // The scale at which texts are measured, in pixels per millimetre.
        constexpr double pxPorMm = 10;
        int titulos = 0;
        for (const auto &o : t.pageHeader->objects) {
            if (o->kind() != ObjectKind::Text)
                continue;
            const auto &x = static_cast<const TextObject &>(*o);
            // A bracket marks text with an expression in it, whose printed width is unknown here.
            // Boxes wider than 60 mm are treated as full lines rather than column titles.
            if (x.text().contains(u'[') || x.rect.width() > 60)
                continue; // a value or a line of its own, not a column's title
            ++titulos;
            // Measured in the title's own font. With 1.5 mm required to spare, a box of 20 mm
            // accepts a title of up to 18.5 mm.
            const double largura = qortest::larguraTextoMm(x.font, x.text(), pxPorMm);
            QVERIFY2(largura + 1.5 <= x.rect.width(), qPrintable(QStringLiteral("\"%1\": %2 mm in a box of %3 mm")
                                                                  .arg(x.text())
                                                                  .arg(largura, 0, 'f', 1)
                                                                  .arg(x.rect.width(), 0, 'f', 1)));
        }
        // Without this, a header whose texts were all skipped by the filter would pass with
        // nothing checked.
        QVERIFY(titulos >= 4);
    }
};
// The class uses Q_OBJECT inside a .cpp file, so its generated moc code has to be included here,
// after the class is fully declared.
QOR_TEST(TestReportEngine)
#include "tst_report.moc"
