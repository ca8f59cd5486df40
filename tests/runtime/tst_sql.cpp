/*
 * Runs the SQL helpers against a Firebird database and checks their return codes, text
 * conversions, messages and the parameter rows that fGetMatrixParam records. The tests share one
 * attachment, the TSTVAL table with three rows, the query behind fSQLQuery, the caught messages
 * and the globally registered hooks. Qt Test calls initTestCase first, init before each test and
 * cleanupTestCase last. A test that adds rows to TSTVAL deletes them again, because others expect
 * exactly three. A test that registers a hook empties it before its captured locals go out of
 * scope.
 */
#include "FbClient.h"
#include "QorControls.h"
#include "QorGrid.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QLineEdit>

// A screen as the launcher would create it: its class name gives the object name.
class TfCadTeste : public QWidget
{
    Q_OBJECT
};

// The editable grid with four text columns and two rows.
struct Grid : TQorGrid
{
    // The grid test addresses cells as column, row and counts from 1, so its largest cell is 4, 2;
    // this size just covers it.
    Grid()
    {
        for (int i = 0; i < 4; ++i)
            Columns()->Add();
        SetRowCount(2);
    }
};

namespace {

using qortest::exec;

// Reads through the fb classes in a transaction of its own, so the helpers under test and their
// shared query are not involved in the check. It sees what was committed before the call. The -1
// for no row cannot be mistaken for a count, which starts at 0.
qint64 count(fb::Attachment &db, const QString &sql)
{
    fb::Transaction tr(db);
    fb::Statement s(db, tr, sql);
    s.execute();
    return s.fetch() ? s.toInt64(0) : -1;
}

} // namespace

class TestSql : public QObject
{
    Q_OBJECT

    std::unique_ptr<qortest::MessageCatcher> m_messages;
    // Has to exist before db() is called, so initTestCase creates it ahead of the first statement.
    std::unique_ptr<qortest::DataModuleDatabase> m_db;

    fb::Attachment &db() { return m_db->db(); }
    QStringList shown() const { return m_messages->texts(); }

private slots:
    void initTestCase()
    {
        m_messages = std::make_unique<qortest::MessageCatcher>();
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        // One column for each type whose conversion is tested; CD is the only one that refuses
        // null.
        db().executeImmediate(QStringLiteral(
            "CREATE TABLE TSTVAL (CD CHAR(2) NOT NULL, NM VARCHAR(60), VL NUMERIC(18,4), DT DATE, TS TIMESTAMP, N INTEGER, "
            "F DOUBLE PRECISION)"));
        // The three rows cover different cases: 01 has ordinary values, 02 is null in everything
        // but its key, and 03 has negative numbers, a zero and a timestamp at midnight.
        exec(db(), QStringLiteral("INSERT INTO TSTVAL VALUES ('01', 'São João', 1234.5, '2013-01-31', '2013-01-31 14:05:09', 7, 2.5)"));
        exec(db(), QStringLiteral("INSERT INTO TSTVAL VALUES ('02', NULL, NULL, NULL, NULL, NULL, NULL)"));
        exec(db(), QStringLiteral("INSERT INTO TSTVAL VALUES ('03', 'Três', -0.25, '2026-12-13', '2026-12-13 00:00:00', -3, 0)"));
        // Links the object name CADTESTE, from the class TfCadTeste, to the screen code TST0101.
        // The matrixParam tests expect their rows under that code.
        exec(db(), QStringLiteral("INSERT INTO SYSTELA (CDTELA, DETELA, CDOBJ) VALUES ('TST0101', '&Tela de teste', 'CADTESTE')"));
    }
    void cleanupTestCase()
    {
        // The shared query outlives this object, so it is closed while its database still exists.
        fSQLQuery().close();
        m_db.reset();
        m_messages.reset();
        // A failed QCOMPARE leaves its test at once, so a hook can still be registered here; empty
        // functions remove it.
        pRegistraModoDepuracao({});
        pRegistraFormataSQL({});
        pRegistraExecutor({});
    }
    // Lets each test count messages from zero, whatever the one before it showed.
    void init() { m_messages->clear(); }

    void assembly()
    {
        // Fields are joined with a comma and no space, and two spaces stand before from; the
        // comparison is exact, so a change in spacing fails here.
        QCOMPARE(fSQLMontaTabela({"cdEmp", "nmEmp"}, "cadEmp", "cdEmp = '01'"),
                 QStringLiteral("select cdEmp,nmEmp  from cadEmp where cdEmp = '01'"));
        // A filter of blanks counts as no filter; otherwise the statement would end in a bare
        // where.
        QCOMPARE(fSQLMontaTabela({"a"}, "t", "   "), QStringLiteral("select a  from t"));
        // The markers are matched by case: %BN% and %EN% around a are dropped, while the
        // lower-case %bn% after b stays in the text.
        QCOMPARE(fSQLMonta({"%BN%a%EN%", "b%bn%"}, "from t"), QStringLiteral("select a,b%bn% from t"));
    }

    void returnCodes()
    {
        // The code tells three outcomes apart: 0 when there is a row, -1 when there is none and 1
        // when the statement fails. Only the failure shows a message.
        QCOMPARE(fSQLAbre(QStringLiteral("select CD from TSTVAL where CD = '01'")), 0);
        QCOMPARE(fSQLQuery().asString(0), QStringLiteral("01"));
        QCOMPARE(fSQLAbre(QStringLiteral("select CD from TSTVAL where CD = '99'")), -1);
        QVERIFY(shown().isEmpty());
        QCOMPARE(fSQLAbre(QStringLiteral("select CD from NO_SUCH_TABLE")), 1);
        QCOMPARE(shown().size(), 1);
        QVERIFY(shown()[0].startsWith(QStringLiteral("Ocorreu o seguinte erro na consulta: ")));
        QVERIFY(shown()[0].contains(QStringLiteral("NO_SUCH_TABLE")));
    }

    void sharedQueryWalksRows()
    {
        QCOMPARE(fSQLAbre(QStringLiteral("select CD, VL from TSTVAL order by CD")), 0);
        // The reference is kept across the later fSQLAbre calls: opening a new statement changes
        // the contents of this same object.
        QorQuery &q = fSQLQuery();
        QStringList seen;
        // The column is asked for as cd although the statement says CD, so lookup by name ignores
        // case.
        for (q.first(); !q.eof(); q.next())
            seen << q.asString(QStringLiteral("cd")) + u'=' + q.asString(1);
        // Numbers use a decimal comma and lose the trailing zeros of their four decimals:
        // 1234.5000 becomes 1234,5. The null in row 02 becomes empty text, not 0.
        QCOMPARE(seen, QStringList({"01=1234,5", "02=", "03=-0,25"}));
        QCOMPARE(q.recordCount(), 3);
        // The walk ended past the last row, so the query has to go back before a value of row 01
        // can be read.
        q.first();
        // The raw form counts ten-thousandths: 1234.5 times 10000 is 12345000.
        QCOMPARE(q.asCurrency(QStringLiteral("VL")), Currency::fromRaw(12345000));
        // An unknown column is no error: its index is -1 and its text is empty.
        QCOMPARE(q.fieldIndex(QStringLiteral("nope")), -1);
        QCOMPARE(q.asString(QStringLiteral("nope")), QString());

        QCOMPARE(fSQLAbre(QStringLiteral("select DT, TS, N, NM, VL from TSTVAL where CD = '01'")), 0);
        QCOMPARE(q.asDate(0), QDate(2013, 1, 31));
        QCOMPARE(q.asDateTime(1), QDateTime(QDate(2013, 1, 31), QTime(14, 5, 9)));
        // A timestamp read as a date drops its time part.
        QCOMPARE(q.asDate(1), QDate(2013, 1, 31));
        QCOMPARE(q.asInteger(2), 7);
        QCOMPARE(q.asCurrency(2), Currency::fromInt(7));
        // Reading 1234.5 as an integer gives 1234, not 1235.
        QCOMPARE(q.asInteger(4), 1234);
        QCOMPARE(q.value(3).toString(), QStringLiteral("São João"));
        QVERIFY(!q.isNull(0));
        // The result is 0 because a row was found, even though its only field is null; isNull
        // tells that case apart.
        QCOMPARE(fSQLAbre(QStringLiteral("select DT from TSTVAL where CD = '02'")), 0);
        QVERIFY(q.isNull(0));
        QCOMPARE(q.asString(0), QString());
        QVERIFY(!q.asDate(0).isValid());
    }

    void valor()
    {
        // A null field in row 02 and the missing row 99 both come back as empty text, so a caller
        // cannot tell them apart from the value alone.
        QCOMPARE(fSQLValor(nullptr, QStringLiteral("select NM from TSTVAL where CD = '01'")).toString(), QStringLiteral("São João"));
        QCOMPARE(fSQLValor(nullptr, QStringLiteral("select NM from TSTVAL where CD = '02'")).toString(), QString());
        QCOMPARE(fSQLValor(nullptr, QStringLiteral("select NM from TSTVAL where CD = '99'")).toString(), QString());
        // a blank statement runs nothing
        fSQLAbre(QStringLiteral("select 1 from rdb$database"));
        QCOMPARE(fSQLValor(nullptr, QStringLiteral("   ")).toString(), QString());
        // The shared query still holds the earlier text, which shows that the blank statement did
        // not replace it.
        QCOMPARE(fSQLQuery().sql(), QStringLiteral("select 1 from rdb$database"));
        QCOMPARE(fSQLValor(nullptr, QStringLiteral("select nothing from nowhere")).toString(), QString());
        // Only the failing statement was reported; the null, the missing row and the blank
        // statement stayed silent.
        QCOMPARE(shown().size(), 1);
    }

    void readsSeeWhatAnotherConnectionCommitted()
    {
        const QString sql = QStringLiteral("select NM from TSTVAL where CD = '04'");
        // Reading first matters: if these calls left an old snapshot open, the later reads would
        // miss the row committed by the other connection.
        QCOMPARE(fSQLAbre(sql), -1);
        QCOMPARE(fGetMatrix(nullptr, {"CD"}, "from TSTVAL").size(), 3);
        auto other = m_db->database().attach();
        {
            // not yet committed: not seen
            fb::Transaction tr(*other);
            // The statement is a temporary, so it is gone before the transaction commits.
            fb::Statement(*other, tr, QStringLiteral("INSERT INTO TSTVAL (CD, NM) VALUES ('04', 'Quatro')")).execute();
            QCOMPARE(fSQLValor(nullptr, sql).toString(), QString());
            tr.commit();
        }
        QCOMPARE(fSQLValor(nullptr, sql).toString(), QStringLiteral("Quatro"));
        QCOMPARE(fSQLAbre(sql), 0);
        QCOMPARE(fGetMatrix(nullptr, {"CD"}, "from TSTVAL").size(), 4);
        // Brings the table back to its three rows, and the next line checks that a deletion
        // elsewhere is seen as well.
        exec(*other, QStringLiteral("DELETE FROM TSTVAL WHERE CD = '04'"));
        QCOMPARE(fSQLAbre(sql), -1);
        QVERIFY(shown().isEmpty());
    }

    void oneRowReadersTakeTheFirstRow()
    {
        TQorEdit cd;
        QCOMPARE(fSQLValor(nullptr, QStringLiteral("select CD from TSTVAL order by CD desc")).toString(), QStringLiteral("03"));
        // More than one matching row is accepted: the control takes 01, the first in the given
        // order, and the code is still 0.
        QCOMPARE(fSQLSelectTexto(nullptr, {"CD"}, "from TSTVAL order by CD", {&cd}), 0);
        QCOMPARE(cd.text(), QStringLiteral("01"));
    }

    void aSelectThatWritesStillRuns()
    {
        // a generator step is refused by a read-only transaction: it runs on one of its own
        exec(db(), QStringLiteral("CREATE SEQUENCE TST_SEQ"));
        // Getting 1 and then 2 shows that each call moves the sequence exactly once: the refused
        // attempt does not use up a number.
        QCOMPARE(fSQLValor(nullptr, QStringLiteral("select gen_id(TST_SEQ, 1) from rdb$database")).toString(), QStringLiteral("1"));
        QCOMPARE(fSQLValor(nullptr, QStringLiteral("select gen_id(TST_SEQ, 1) from rdb$database")).toString(), QStringLiteral("2"));
        QVERIFY(shown().isEmpty());
    }

    void matrixShapesAndTextForms()
    {
        // Without an order by the rows may come in any order, so only their number is checked
        // here; the next read sorts them before comparing by index.
        const QorMatrix m = fGetMatrixTabela(nullptr, {"CD", "NM", "VL", "DT", "TS", "N", "F"}, "TSTVAL", "");
        QCOMPARE(fQtdLinhasMatriz(m), 3);
        const QorMatrix sorted = fGetMatrix(nullptr, {"CD", "NM", "VL", "DT", "TS", "N", "F"}, "from TSTVAL order by CD");
        QCOMPARE(sorted.at(0), QStringList({"01", "São João", "1234,5", "31/01/2013", "31/01/2013 14:05:09", "7", "2,5"}));
        QCOMPARE(sorted.at(1), QStringList({"02", "", "", "", "", "", ""}));
        // A timestamp at midnight keeps its 00:00:00, and a zero is written as 0, unlike the empty
        // text of a null.
        QCOMPARE(sorted.at(2), QStringList({"03", "Três", "-0,25", "13/12/2026", "13/12/2026 00:00:00", "-3", "0"}));
        QVERIFY(fGetMatrixTabela(nullptr, {"CD"}, "TSTVAL", "CD = '99'").isEmpty());
        QVERIFY(shown().isEmpty());
        // A failed read and a read without rows both give an empty matrix; only the message tells
        // them apart.
        QVERIFY(fGetMatrix(nullptr, {"CD"}, "from NOWHERE").isEmpty());
        QCOMPARE(shown().size(), 1);
    }

    void selectIntoControls()
    {
        TQorEdit nm, vl;
        QCOMPARE(fSQLSelect(nullptr, {"NM", "VL"}, "TSTVAL", "CD = " + fAspas("01"), {&nm, &vl}), 0);
        QCOMPARE(nm.text(), QStringLiteral("São João"));
        QCOMPARE(vl.text(), QStringLiteral("1234,5"));
        // Field and control are paired by position. The null name overwrites the text left by row
        // 01, so no value of an earlier row remains.
        QCOMPARE(fSQLSelect(nullptr, {"NM", "VL"}, "TSTVAL", "CD = '02'", {&nm, &vl}), 0);
        QCOMPARE(nm.text(), QString());
        // Fills both controls again, so that the clearing on a missing row in the next call can be
        // seen.
        QCOMPARE(fSQLSelectTexto(nullptr, {"NM", "VL"}, "from TSTVAL where CD = '01'", {&nm, &vl}), 0);
        QCOMPARE(fSQLSelect(nullptr, {"NM", "VL"}, "TSTVAL", "CD = '99'", {&nm, &vl}), -1);
        QCOMPARE(nm.text(), QString());
        QCOMPARE(vl.text(), QString());
        QVERIFY(shown().isEmpty());
    }

    void selectMismatchRunsNothing()
    {
        TQorEdit a, b, c;
        fSQLAbre(QStringLiteral("select 1 from rdb$database"));
        // Two fields against three controls give the error code before any statement is run; the
        // unchanged text of the shared query proves it.
        QCOMPARE(fSQLSelect(nullptr, {"NM", "VL"}, "TSTVAL", "", {&a, &b, &c}), 1);
        QCOMPARE(shown(), QStringList({"Os campos do Select devem encaixar com os Objetos - fSQLSelect"}));
        QCOMPARE(fSQLQuery().sql(), QStringLiteral("select 1 from rdb$database"));
    }

    void selectErrorLeavesControls()
    {
        TQorEdit a;
        // A failed statement keeps the old text, whereas a select without rows clears the control.
        a.setText(QStringLiteral("keep"));
        QCOMPARE(fSQLSelect(nullptr, {"NOPE"}, "TSTVAL", "", {&a}), 1);
        QCOMPARE(a.text(), QStringLiteral("keep"));
        QCOMPARE(shown().size(), 1);
    }

    void selectIntoGrid()
    {
        Grid grid;
        // The list gives the target column of each field: NM goes to column 4 and N to column 1,
        // both in row 2.
        QCOMPARE(fSQLSelectGrid(nullptr, {"NM", "N"}, "TSTVAL", "CD = '03'", &grid, 2, {4, 1}), 0);
        QCOMPARE(grid.AsStr(4, 2), QStringLiteral("Três"));
        QCOMPARE(grid.AsStr(1, 2), QStringLiteral("-3"));
        QCOMPARE(fSQLSelectGridTexto(nullptr, {"NM"}, "from TSTVAL where CD = '99'", &grid, 2, {4}), -1);
        QCOMPARE(grid.AsStr(4, 2), QString());
        // The call before cleared this cell, so it needs text again to show that an error leaves
        // it alone.
        grid.SetCellText(4, 2, QStringLiteral("keep"));
        QCOMPARE(fSQLSelectGridTexto(nullptr, {"NM"}, "from NOWHERE", &grid, 2, {4}), 1);
        QCOMPARE(grid.AsStr(4, 2), QStringLiteral("keep"));
        // anything but the editable grid is left alone
        QWidget other;
        // The call still returns 0, because the row was found.
        QCOMPARE(fSQLSelectGrid(nullptr, {"NM"}, "TSTVAL", "CD = '03'", &other, 1, {1}), 0);
    }

    void debugModeShowsStatements()
    {
        bool on = true;
        // The hook captures the local variable by reference, so setting it to false later switches
        // the mode off without registering again. It must be removed before the test returns.
        pRegistraModoDepuracao([&] { return on; });
        // The prefix and the capitals make it plain that the text shown went through this
        // formatter.
        pRegistraFormataSQL([](const QString &s) { return QStringLiteral("FMT:") + s.toUpper(); });
        QCOMPARE(fSQLAbre(QStringLiteral("select CD from TSTVAL")), 0);
        QCOMPARE(shown(), QStringList({"FMT:SELECT CD FROM TSTVAL"}));
        m_messages->clear();
        QCOMPARE(fSQLAbre(QStringLiteral("select x from NOWHERE")), 1);
        // On a failure the error comes first and the formatted statement second.
        QCOMPARE(shown().size(), 2);
        QVERIFY(shown()[0].startsWith(QStringLiteral("Ocorreu o seguinte erro na consulta: ")));
        QCOMPARE(shown()[1], QStringLiteral("FMT:SELECT X FROM NOWHERE"));
        m_messages->clear();
        fGetMatrix(nullptr, {"CD"}, "from TSTVAL");
        QCOMPARE(shown().size(), 1);
        on = false;
        m_messages->clear();
        fGetMatrix(nullptr, {"CD"}, "from TSTVAL");
        QVERIFY(shown().isEmpty());
        pRegistraModoDepuracao({});
        pRegistraFormataSQL({});
    }

    void serverTime()
    {
        // Two seconds of slack on either side allow for a small difference between the clocks.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
        const QDateTime t = fDataHoraServidor();
        QVERIFY(t.isValid());
        QCOMPARE(t.time().msec(), 0);
        // The server time has no milliseconds, so the lower bound drops its own: a bound of
        // 10:00:03.700 becomes 10:00:03.000, and a reading of 10:00:03 still passes.
        QVERIFY(t >= before.addMSecs(-before.time().msec()));
        QVERIFY(t <= QDateTime::currentDateTime().addSecs(2));
    }

    // Values reach SQL only through fAspas: no value changes what a statement does.
    void hostileValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("quote") << "D'Ávila";
        QTest::newRow("closing quote and SQL") << "x' or '1'='1";
        QTest::newRow("statement break") << "'; delete from TSTVAL; --";
        QTest::newRow("backslash quote") << "a\\' or 1=1 --";
        // These are markers of the kind fSQLMonta removes from field texts; inside a value they
        // have to survive unchanged.
        QTest::newRow("markers") << "%UQ% %C39% %CHKNLL% %BN%'%EN%";
        QTest::newRow("doubled quotes") << "''''";
        QTest::newRow("comment") << "/* x */ union select rdb$relation_name from rdb$relations";
    }
    void hostileValues()
    {
        QFETCH(QString, value);
        // The value is stored through a parameter, without any quoting, so the comparisons below
        // depend on fAspas alone.
        exec(db(), QStringLiteral("INSERT INTO TSTVAL (CD, NM) VALUES ('H1', ?)"), {value});
        const qint64 before = count(db(), QStringLiteral("select count(*) from TSTVAL"));
        const QorMatrix m = fGetMatrixTabela(nullptr, {"CD", "NM"}, "TSTVAL", "NM = " + fAspas(value));
        // Exactly one row may match. If the quote in x' or '1'='1 ended the literal, the condition
        // would hold for the other rows too.
        QCOMPARE(m, QorMatrix({{"H1", value}}));
        QCOMPARE(fSQLValor(nullptr, "select CD from TSTVAL where NM = " + fAspas(value)).toString(), QStringLiteral("H1"));
        // One extra character must match nothing; a condition leaking out of the literal would
        // still return rows.
        QVERIFY(fGetMatrixTabela(nullptr, {"CD"}, "TSTVAL", "NM = " + fAspas(value + u'x')).isEmpty());
        // The values are longer than the two characters of CD, which counts as no match and not as
        // an error.
        QCOMPARE(fSQLAbre("select CD from TSTVAL where CD = " + fAspas(value)), -1);
        QVERIFY(shown().isEmpty());
        // The count includes the H1 row, so it also shows that the delete carried in one of the
        // values did not run.
        QCOMPARE(count(db(), QStringLiteral("select count(*) from TSTVAL")), before);
        // The next value inserts its own H1 row, so this one has to go first.
        exec(db(), QStringLiteral("DELETE FROM TSTVAL WHERE CD = 'H1'"));
    }

    void matrixParamWritesScreenParameters()
    {
        TfCadTeste form;
        exec(db(), QStringLiteral("DELETE FROM SYSTELAPARAM"));
        const QStringList campos = {
            "coalesce((select vlparam1 from sysparam where cdparam = 'CADCLIFOR_COLUNAS_VEIC'),'TODAS') CADCLIFOR_COLUNAS_VEIC",
            "coalesce((select vlparam2 from sysparam where cdparam = ' OUTRO_PARAM '),'') OUTRO",
        };
        // No matching parameter is stored, so the matrix holds the defaults written in the field
        // texts.
        const QorMatrix m = fGetMatrixParam(&form, "", campos, "from rdb$database");
        QCOMPARE(m, QorMatrix({{"TODAS", ""}}));
        QVERIFY(shown().isEmpty());
        const QorMatrix rows = fGetMatrix(nullptr, {"CDTELA", "CDPARAM", "NUCOLUNA", "TPREG", "VLPADRAO"},
                                          "from SYSTELAPARAM order by CDPARAM");
        // The parameter code is taken from the field text and trimmed, so ' OUTRO_PARAM ' is
        // stored as OUTRO_PARAM. An empty group name is recorded as [GERAL].
        QCOMPARE(rows, QorMatrix({{"TST0101", "CADCLIFOR_COLUNAS_VEIC", "1", "[GERAL]", "TODAS"},
                                  {"TST0101", "OUTRO_PARAM", "2", "[GERAL]", ""}}));
        // a second read of the group replaces its rows; other groups stay
        fGetMatrixParam(&form, "CREATE", {campos[0]}, "from rdb$database");
        fGetMatrixParam(&form, "", {campos[1]}, "from rdb$database");
        // The last read named only OUTRO_PARAM for [GERAL], so the other row of that group is
        // gone, while the same code under CREATE remains.
        QCOMPARE(fGetMatrix(nullptr, {"CDPARAM", "TPREG"}, "from SYSTELAPARAM order by TPREG, CDPARAM"),
                 QorMatrix({{"CADCLIFOR_COLUNAS_VEIC", "CREATE"}, {"OUTRO_PARAM", "[GERAL]"}}));
    }

    void matrixParamHiddenColumnsGroup()
    {
        TfCadTeste form;
        exec(db(), QStringLiteral("DELETE FROM SYSTELAPARAM"));
        // In this group the codes come from the rows read, not from the field text: 01 and 03 each
        // become a parameter with the default N.
        fGetMatrixParam(&form, "OCULTA_COLUNAS", {"CD"}, "from TSTVAL where CD in ('01', '03') order by CD");
        QCOMPARE(fGetMatrix(nullptr, {"CDPARAM", "NUCOLUNA", "TPREG", "VLPADRAO"}, "from SYSTELAPARAM order by CDPARAM"),
                 QorMatrix({{"01", "1", "OCULTA_COLUNAS", "N"}, {"03", "1", "OCULTA_COLUNAS", "N"}}));
    }

    void matrixParamNoRowsWritesNothing()
    {
        TfCadTeste form;
        exec(db(), QStringLiteral("DELETE FROM SYSTELAPARAM"));
        // The field text names a parameter, but with no row in the result nothing is recorded for
        // it.
        const QorMatrix m = fGetMatrixParam(&form, "", {"coalesce((select vlparam1 from sysparam where cdparam = 'X'),'N') X"},
                                            "from rdb$database where 1 = 0");
        QVERIFY(m.isEmpty());
        QCOMPARE(count(db(), QStringLiteral("select count(*) from SYSTELAPARAM")), 0);
    }

    // A screen that reads the parameters it read before finds its rows as they stand and
    // writes nothing; a parameter more, fewer or with another default rewrites the group.
    void matrixParamUnchangedWritesNothing()
    {
        TfCadTeste form;
        exec(db(), QStringLiteral("DELETE FROM SYSTELAPARAM"));
        const QStringList campos = {
            "coalesce((select vlparam1 from sysparam where cdparam = 'CADCLIFOR_COLUNAS_VEIC'),'TODAS') A",
            "coalesce((select vlparam2 from sysparam where cdparam = 'CADCLIFOR_COLUNAS_VEIC'),'') B",
            "coalesce((select vlparam3 from sysparam where cdparam = 'CADCLIFOR_COLUNAS_VEIC'),'') C",
        };
        // The first read runs without a registered executor and fills the group, so the repeats
        // below have something to compare with.
        fGetMatrixParam(&form, "QORPKG", campos, "from rdb$database");
        QCOMPARE(count(db(), QStringLiteral("select count(*) from SYSTELAPARAM where CdTela = 'TST0101'")), 3);
        QStringList escritos;
        // Notes each statement and also runs it, so the table keeps changing as it would without
        // the hook. The 0 it returns reports success.
        pRegistraExecutor([&](QWidget *, const QStringList &sqls, bool, bool, bool, bool, bool) {
            escritos << sqls;
            for (const QString &sql : sqls)
                exec(db(), sql);
            return 0;
        });
        for (int vez = 0; vez < 3; ++vez)
            QCOMPARE(fGetMatrixParam(&form, "QORPKG", campos, "from rdb$database"), QorMatrix({{"TODAS", "", ""}}));
        QCOMPARE(escritos, QStringList());
        // Two of the three parameters are left, so the whole group is rewritten and not just the
        // missing row removed.
        fGetMatrixParam(&form, "QORPKG", campos.mid(0, 2), "from rdb$database");
        QCOMPARE(escritos.size(), 3); // the delete and the two inserts
        escritos.clear();
        // Changes a stored default behind the helper's back: OUTRO no longer equals TODAS, so the
        // next read has to rewrite the group.
        exec(db(), QStringLiteral("UPDATE SYSTELAPARAM SET VlPadrao = 'OUTRO' WHERE NuColuna = '1'"));
        fGetMatrixParam(&form, "QORPKG", campos.mid(0, 2), "from rdb$database");
        QCOMPARE(escritos.size(), 3);
        escritos.clear();
        // The rewrite put the expected defaults back, so the same read is silent again.
        fGetMatrixParam(&form, "QORPKG", campos.mid(0, 2), "from rdb$database");
        QCOMPARE(escritos, QStringList());
        // a form that no screen registers has no code to record under: nothing is written
        QWidget semTela;
        fGetMatrixParam(&semTela, "QORPKG", campos, "from rdb$database");
        QCOMPARE(escritos, QStringList());
        pRegistraExecutor({});
        QCOMPARE(count(db(), QStringLiteral("select count(*) from SYSTELAPARAM where CdTela is null")), 0);
        QVERIFY(shown().isEmpty());
    }

    void matrixParamSwitchedOff()
    {
        TfCadTeste form;
        exec(db(), QStringLiteral("DELETE FROM SYSTELAPARAM"));
        // S in the first value turns the recording off, while the read itself still returns its
        // matrix. The statement works whether or not the row exists.
        exec(db(), QStringLiteral("UPDATE OR INSERT INTO SYSPARAM (CDPARAM, VLPARAM1) VALUES ('FGETMATRIXPARAM_NAOUSAR', 'S') "
                                  "MATCHING (CDPARAM)"));
        const QorMatrix m = fGetMatrixParam(&form, "", {"coalesce((select vlparam1 from sysparam where cdparam = 'X'),'N') X"},
                                            "from rdb$database");
        QCOMPARE(m, QorMatrix({{"N"}}));
        QCOMPARE(count(db(), QStringLiteral("select count(*) from SYSTELAPARAM")), 0);
        QVERIFY(shown().isEmpty());
        // Left in place, this row would stop the recording in later tests that expect it.
        exec(db(), QStringLiteral("DELETE FROM SYSPARAM WHERE CDPARAM = 'FGETMATRIXPARAM_NAOUSAR'"));
    }

    void matrixParamKeyTooLong()
    {
        TfCadTeste form;
        exec(db(), QStringLiteral("DELETE FROM SYSTELAPARAM"));
        // N leaves the recording on, and the second value sets the longest code allowed. With 5,
        // ABCD with its 4 characters fits and ABCDEF with 6 does not.
        exec(db(), QStringLiteral("UPDATE OR INSERT INTO SYSPARAM (CDPARAM, VLPARAM1, VLPARAM2) "
                                  "VALUES ('FGETMATRIXPARAM_NAOUSAR', 'N', '5') MATCHING (CDPARAM)"));
        const QorMatrix m = fGetMatrixParam(&form, "QORPKG",
                                            {"coalesce((select vlparam1 from sysparam where cdparam = 'ABCD'),'1') A",
                                             "coalesce((select vlparam1 from sysparam where cdparam = 'ABCDEF'),'2') B"},
                                            "from rdb$database");
        QCOMPARE(m, QorMatrix({{"1", "2"}}));
        QCOMPARE(shown().size(), 1);
        QVERIFY(shown()[0].startsWith(QStringLiteral("Número de Caracteres do Parâmetro foi Excedido (+5). \r\n\r\n"
                                                     "Tabela Informativa de Telas com seus Parâmetros não pode ser atualizada. ")));
        // One code that is too long stops the whole group: ABCD is not recorded either, although
        // the matrix above was returned in full.
        QCOMPARE(count(db(), QStringLiteral("select count(*) from SYSTELAPARAM")), 0);
        exec(db(), QStringLiteral("DELETE FROM SYSPARAM WHERE CDPARAM = 'FGETMATRIXPARAM_NAOUSAR'"));
    }

    void matrixParamGoesThroughTheExecutor()
    {
        TfCadTeste form;
        QStringList ran;
        bool flags[5] = {};
        QWidget *caller = nullptr;
        // Records what it is given and runs nothing; returning 1 makes the helper treat the update
        // as failed.
        pRegistraExecutor([&](QWidget *f, const QStringList &sqls, bool a, bool b, bool c, bool d, bool e) {
            caller = f;
            ran = sqls;
            flags[0] = a, flags[1] = b, flags[2] = c, flags[3] = d, flags[4] = e;
            return 1;
        });
        fGetMatrixParam(&form, "QORPKG", {"coalesce((select vlparam1 from sysparam where cdparam = 'P''Q'),'x''y') A"},
                        "from rdb$database");
        pRegistraExecutor({});
        QCOMPARE(caller, &form);
        // The delete comes before the insert, so that the old rows of the group are replaced. The
        // code P''Q is cut at its first quote and stored as P, while the default x''y loses its
        // quotes and becomes xy.
        QCOMPARE(ran, QStringList({
            "Delete From SYSTELAPARAM Where CdTela = 'TST0101' and TpReg =  'QORPKG'",
            "Insert into SYSTELAPARAM(cdTela, CdParam, NuColuna, TpReg, VlPadrao) Values ('TST0101','P','1','QORPKG','xy')",
        }));
        // The flags are passed by position, so each one is checked: only the first and the fourth
        // are set.
        QVERIFY(flags[0] && !flags[1] && !flags[2] && flags[3] && !flags[4]);
        // the executor refused: the standard notice, and the matrix all the same
        QCOMPARE(shown().size(), 1);
        QVERIFY(shown()[0].startsWith(QStringLiteral("Tabela Informativa de Telas")));
    }
};

// Two classes here use Q_OBJECT inside a source file, so the moc output has to be included after
// their definitions.
QOR_DB_TEST(TestSql)
#include "tst_sql.moc"
