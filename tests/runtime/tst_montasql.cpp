/*
 * Checks the SQL text helpers against literal expected strings and, where text alone cannot prove
 * the result, against a test database. Formatting, quoting and navigation are first compared as
 * plain text. The navigation statements are then run over codes of mixed widths to show the order
 * they really give. The join checks need a data module, a user and a branch defined beforehand,
 * because the text they compare depends on a settings row, on the user's access rows and on that
 * branch.
 */
#include "FbClient.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"

class TestMontaSQL : public QObject
{
    Q_OBJECT
private slots:
    // The expected layout is exact: lines end in CR LF, the first item of a list is indented by
    // four blanks and the next ones by five. Upper case reaches quoted literals too ('x' becomes
    // 'X'), so the result is for reading and not a substitute for the statement. The comma inside
    // 1,05 causes no line break, unlike the commas between columns.
    void formata_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("shown");
        QTest::newRow("select")
            << "select a.cdPro, a.dePro from CadPro a left join CadUnMed b on (b.cdUnMed = a.cdUnMed) join X on (1=1) "
               "where a.cdPro = '01' and a.vl > 1,05 order by a.cdPro"
            << "SELECT \r\n    A.CDPRO,\r\n     A.DEPRO\r\nFROM CADPRO A\r\nLEFT JOIN CADUNMED B ON (B.CDUNMED = A.CDUNMED)"
               "\r\nJOIN X ON (1=1)\r\nWHERE \r\n    A.CDPRO = '01' AND \r\n    A.VL > 1,05\r\nORDER BY A.CDPRO";
        QTest::newRow("update") << "update T set a = 'x', b = 2 where c = 1"
                                << "UPDATE T SET \r\n    A = 'X',\r\n     B = 2\r\nWHERE \r\n    C = 1";
        QTest::newRow("insert") << "insert into T (a, b) values ('1', 0)"
                                << "INSERT INTO T (A,\r\n     B)\r\n VALUES \r\n('1',\r\n     0)";
        QTest::newRow("case") << "select (case when a = 1 then 'x' else 'y' end) z from T"
                              << "SELECT \r\n    (CASE\r\n      WHEN A = 1 THEN 'X'\r\n      ELSE 'Y'\r\n    END) Z\r\nFROM T";
    }
    void formata()
    {
        QFETCH(QString, sql);
        QFETCH(QString, shown);
        QCOMPARE(fFormataSQL(sql), shown);
    }

    void quoting()
    {
        // A text of blanks counts as empty and gives an unquoted NULL with a blank on both sides,
        // ready to be glued into a statement. An apostrophe inside a text is doubled. The date
        // helper changes only the separators: month, day and year keep their order.
        QCOMPARE(fAspasOuNulo(QStringLiteral("  ")), QStringLiteral(" NULL "));
        QCOMPARE(fAspasOuNulo(QStringLiteral("D'Agua")), QStringLiteral("'D''Agua'"));
        QCOMPARE(fDataPonto(QStringLiteral("12/31/2026")), QStringLiteral("12.31.2026"));
    }

    void navigationText_data()
    {
        QTest::addColumn<QChar>("dir");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sql");
        // First and last have no Where on the key: "0007" is passed for last and does not appear
        // in the text. The Case casts only codes of one to nine digits, which fit an integer, so a
        // code with letters yields null there instead of a failed cast. The plain code follows as
        // second sort key and settles ties such as 7 and 07.
        QTest::newRow("first") << QChar(u'P') << ""
                               << "Select First 1 a.CdPro From CadPro a  Where  1=1   Order By Case When "
                                  "Trim(Cast(a.CdPro as varchar(60))) Similar To '[0-9]{1,9}' Then Cast(a.CdPro as "
                                  "integer) End , a.CdPro ";
        QTest::newRow("last") << QChar(u'U') << "0007"
                              << "Select First 1 a.CdPro From CadPro a  Where  1=1   Order By Case When "
                                 "Trim(Cast(a.CdPro as varchar(60))) Similar To '[0-9]{1,9}' Then Cast(a.CdPro as "
                                 "integer) End  Desc , a.CdPro  Desc ";
        // A key made of digits turns both the filter and the order to numbers, so "0007" is
        // compared as 7. The next row has a key with a letter, which is compared as quoted text;
        // going back swaps the sign and adds Desc.
        QTest::newRow("next number")
            << QChar(u'S') << "0007"
            << "Select First 1 a.CdPro From CadPro a  Where  Cast(a.CdPro as integer)  > 7   Order By Cast(a.CdPro as integer) ";
        QTest::newRow("previous text")
            << QChar(u'A') << "A'1" << "Select First 1 a.CdPro From CadPro a  Where  a.CdPro  < 'A''1'   Order By a.CdPro  Desc ";
    }
    void navigationText()
    {
        QFETCH(QChar, dir);
        QFETCH(QString, key);
        QFETCH(QString, sql);
        QCOMPARE(fMontaNavegacao(QStringLiteral("a.CdPro"), QStringLiteral("CadPro a"), dir, key, QString(), QString()), sql);
    }

    // codes of different widths: next and previous follow the numbers, skipping none
    void navigationMixedWidths()
    {
        qortest::TestDatabase tdb;
        {
            auto db = tdb.attach();
            // Sorted as text these codes would run 000011, 0009, 08, 10, 7, so a walk forward from
            // "7" would end at once. Only an order by number visits the five of them from 7 to 11.
            db->executeImmediate(QStringLiteral("create table NAVTESTE (CD varchar(6))"));
            for (const char *cd : {"7", "08", "0009", "10", "000011"})
                db->executeImmediate(QStringLiteral("insert into NAVTESTE values ('%1')").arg(QLatin1String(cd)));
        }
        qortest::DataModuleScope scope(tdb);
        auto step = [](QChar dir, const QString &key) {
            return fSQLValor(nullptr, fMontaNavegacao(QStringLiteral("a.CD"), QStringLiteral("NAVTESTE a"), dir, key,
                                                      QString(), QString()))
                .toString();
        };
        QStringList forward;
        // The walk feeds each result back as the next key and ends when no row is found, which
        // arrives as an empty text. It can end only because the comparison is strict: with >= the
        // same code would come back for ever.
        for (QString key = QStringLiteral("7"); !key.isEmpty(); key = step(u'S', key))
            forward << key;
        QCOMPARE(forward, (QStringList{QStringLiteral("7"), QStringLiteral("08"), QStringLiteral("0009"),
                                       QStringLiteral("10"), QStringLiteral("000011")}));
        QStringList back;
        for (QString key = QStringLiteral("000011"); !key.isEmpty(); key = step(u'A', key))
            back << key;
        QCOMPARE(back, (QStringList{QStringLiteral("000011"), QStringLiteral("10"), QStringLiteral("0009"),
                                    QStringLiteral("08"), QStringLiteral("7")}));
        // first and last by the same numbers: "7" before "08", "000011" after "10"
        QCOMPARE(step(u'P', QString()), QStringLiteral("7"));
        QCOMPARE(step(u'U', QString()), QStringLiteral("000011"));
    }

    void branchJoins()
    {
        qortest::TestDatabase tdb;
        qortest::DataModuleScope scope(tdb);
        pDefineUsuario(QStringLiteral("usr"));
        pDefineFilial(QStringLiteral("01"));
        fb::Attachment &db = scope.dm()->SQLConnection;
        // The setting takes effect on the next call, without reopening the data module. With 'N'
        // the join is empty whatever the second argument is.
        db.executeImmediate(QStringLiteral("update SYSCONFIG set IDFILTRARFILIAL = 'N'"));
        QCOMPARE(fJoinFilialProduto(QStringLiteral("a"), true), QString());
        QCOMPARE(fJoinFilialCliFor(QStringLiteral("c"), false), QString());
        db.executeImmediate(QStringLiteral("update SYSCONFIG set IDFILTRARFILIAL = 'S'"));
        // The alias is used as it was typed, the '01' comes from pDefineFilial, and a blank at
        // both ends lets the join be put between other parts of a statement.
        const QString produto = QStringLiteral(
            " JOIN CADPROFIL ON (CADPROFIL.CDPRODUTO = a.CDPRO AND CADPROFIL.CDFILIAL = '01' AND CADPROFIL.IDMOSTRAR = 'S') ");
        const QString cliente = QStringLiteral(" JOIN CADCLIFORFIL ON (CADCLIFORFIL.CDCLIFORFIL = c.CDCLIFOR AND "
                                               "CADCLIFORFIL.CDFILIAL = '01' AND CADCLIFORFIL.IDMOSTRAR = 'S') ");
        QCOMPARE(fJoinFilialProduto(QStringLiteral("a"), true), produto);
        QCOMPARE(fJoinFilialCliFor(QStringLiteral("c"), true), cliente);
        // This access row drops the join for calls whose second argument is true; calls with false
        // keep it. The value is stored as 'S ' to show that a trailing blank does not spoil the
        // match.
        db.executeImmediate(QStringLiteral(
            "insert into ADMACESSOESP (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('usr', '01', 'GRADE FILIAL', 'S ')"));
        QCOMPARE(fJoinFilialProduto(QStringLiteral("a"), true), QString());
        QCOMPARE(fJoinFilialProduto(QStringLiteral("a"), false), produto);
        QCOMPARE(fJoinFilialCliFor(QStringLiteral("c"), false), cliente);
    }
};
QOR_DB_TEST(TestMontaSQL)

#include "tst_montasql.moc"
