/*
 * Checks the session values kept by the login unit and what is built from them. Setters store the
 * user, employee, region and branch, getters read them back, and fRestricaoRegistro turns them
 * into an SQL condition. fUsuarioLimitado instead looks the current user up in ADMUSUA, so its
 * test needs a database. The values outlive a single test, so they are cleared before each one and
 * once more at the end.
 */
#include "FbClient.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "UQorLogin.h"
#include "UQorMsg.h"

class TestLogin : public QObject
{
    Q_OBJECT

    void clear()
    {
        // The braced list compiles only while all these setters share one signature.
        for (auto set : {pDefineUsuario, pDefineFuncionario, pDefineRegiao, pDefineEmpresa, pDefineNomeEmpresa,
                         pDefineFilial, pDefineNomeFilial})
            set(QString());
    }

private slots:
    void init() { clear(); }
    void cleanupTestCase() { clear(); }

    void startsEmpty()
    {
        QCOMPARE(fUsuarioAtual(), QString());
        QCOMPARE(fFilialAtual(), QString());
    }

    void setters_data()
    {
        // Index into the pairs array in setters(); reordering that array means renumbering these
        // rows.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Trimming comes before the cut to three characters: "  abcd  " gives "abc", whereas
        // cutting first would leave only "a".
        QTest::newRow("user cut") << 0 << "  abcd  " << "abc";
        QTest::newRow("user case kept") << 0 << "Ab" << "Ab";
        QTest::newRow("employee cut") << 1 << " 123456 " << "1234";
        QTest::newRow("region untouched width") << 2 << "  REGIAO LONGA  " << "REGIAO LONGA";
        QTest::newRow("branch cut") << 3 << "123" << "12";
        QTest::newRow("branch name") << 4 << " Matriz São José " << "Matriz São José";
    }
    void setters()
    {
        QFETCH(int, which);
        QFETCH(QString, in);
        QFETCH(QString, out);
        const std::pair<void (*)(const QString &), QString (*)()> pairs[] = {
            {pDefineUsuario, fUsuarioAtual}, {pDefineFuncionario, fFuncionarioAtual}, {pDefineRegiao, fRegiaoAtual},
            {pDefineFilial, fFilialAtual},   {pDefineNomeFilial, fNomeFilial},
        };
        pairs[which].first(in);
        QCOMPARE(pairs[which].second(), out);
    }

    void restrictionNeedsRegion()
    {
        pDefineUsuario("ADM");
        pDefineFuncionario("0001");
        // Without a region the result is empty for every type, even those that compare the user or
        // employee, and the joining words are dropped too.
        for (const char *tipo : {"", "U", "F", "N", "P", "X"})
            QCOMPARE(fRestricaoRegistro("a", "", tipo, "and", "and"), QString());
    }

    void restriction_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("out");
        // The layout is a space, antes, a space, the condition, a space, depois, a space. Empty
        // joining words thus leave two spaces on their side.
        QTest::newRow("region") << "cadFunc" << "" << "" << "" << "and" << "  cadFunc.cdRegiao = '03' and ";
        QTest::newRow("user") << "" << "" << "U" << "and" << "" << " and cdUsuaInc = 'ADM'  ";
        QTest::newRow("employee") << "c" << "" << "F" << "and" << "" << " and c.cdFunc = '0001'  ";
        QTest::newRow("external") << "" << "" << "N" << "" << "" << "  CDFUNCEXT = '0001'  ";
        QTest::newRow("representative") << "" << "" << "P" << "" << "" << "  CDFUNCREP = '0001'  ";
        // An unknown type falls back to the region, as an empty one does.
        QTest::newRow("other tipo") << "" << "" << "Z" << "" << "" << "  cdRegiao = '03'  ";
        // A given column replaces the type's default name, but the type still picks the value,
        // here the employee.
        QTest::newRow("column with prefix") << "" << "cli.cdFunc" << "F" << "" << "" << "  cli.cdFunc = '0001'  ";
        QTest::newRow("column and alias") << "x" << "col" << "" << "" << "" << "  x.col = '03'  ";
    }
    void restriction()
    {
        QFETCH(QString, alias);
        QFETCH(QString, coluna);
        QFETCH(QString, tipo);
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(QString, out);
        pDefineUsuario("ADM");
        pDefineFuncionario("0001");
        pDefineRegiao("03");
        QCOMPARE(fRestricaoRegistro(alias, coluna, tipo, antes, depois), out);
    }

    void restrictionQuotesTheValue()
    {
        pDefineRegiao("0'3");
        // The quote inside the value is doubled, so 0'3 becomes '0''3' in the condition.
        QCOMPARE(fRestricaoRegistro("", "", "", "", ""), QStringLiteral("  cdRegiao = '0''3'  "));
    }

    void limitedUser()
    {
        qortest::TestDatabase tdb;
        // Declared after tdb, so it is torn down before the database it uses.
        qortest::DataModuleScope scope(tdb);
        fb::Attachment &db = scope.dm()->SQLConnection;
        db.executeImmediate(QStringLiteral("INSERT INTO ADMUSUA (CDUSUA, NMUSUA, IDLIMITAR) VALUES ('LIM', 'Limitado', 'S')"));
        db.executeImmediate(QStringLiteral("INSERT INTO ADMUSUA (CDUSUA, NMUSUA, IDLIMITAR) VALUES ('NAO', 'Livre', 'N')"));
        db.executeImmediate(QStringLiteral("INSERT INTO ADMUSUA (CDUSUA, NMUSUA, IDLIMITAR) VALUES ('NUL', 'Nulo', NULL)"));
        QVERIFY(!fUsuarioLimitado()); // nobody logged in
        pDefineUsuario(" LIM ");
        QVERIFY(fUsuarioLimitado());
        pDefineUsuario("NAO");
        QVERIFY(!fUsuarioLimitado());
        // A NULL flag counts as not limited.
        pDefineUsuario("NUL");
        QVERIFY(!fUsuarioLimitado());
        // Three characters long, so the quote survives the cut; the lookup must find no row and
        // return false.
        pDefineUsuario("X'Y");
        QVERIFY(!fUsuarioLimitado());
    }
};

QOR_DB_TEST(TestLogin)
#include "tst_login.moc"
