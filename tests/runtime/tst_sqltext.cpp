/*
 * Checks the SQL text helpers of qorsql on plain strings, with no database: finding a statement's
 * kind, rewriting it before it runs, hiding password constants and cutting it into tokens. Qt Test
 * calls the _data slot first and then runs its partner once per row, fetching the columns by name.
 * Rows compare whole strings, so one blank more or less in the result fails them. Many rows put
 * verbs, markers or parentheses inside quoted constants, where they must count as data.
 */
#include "QorTest.h"

#include "QorSqlText.h"

using qorsql::Kind;
// Qt Test keeps table cells by meta-type, so the enum is declared here to serve as a column type.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(qorsql::Kind)

class TestSqlText : public QObject
{
    Q_OBJECT
private slots:
    void kind_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("insert") << "insert into CADX (a) values ('1')" << Kind::Insert;
        // Leading blanks are skipped and letter case does not matter.
        QTest::newRow("upper update") << "  UPDATE cadx set a = 1" << Kind::Update;
        QTest::newRow("delete") << "delete from CADX where a = 'x'" << Kind::Delete;
        // The first word alone does not settle the kind: "update or insert" counts as an insert,
        // although it opens with update.
        QTest::newRow("update or insert") << "update or insert into T (a) values (1) matching (a)" << Kind::Insert;
        // A procedure call is Other even when an argument spells a verb.
        QTest::newRow("procedure") << "execute procedure PDX('delete')" << Kind::Other;
        QTest::newRow("select") << "select * from t" << Kind::Other;
        // A comment ahead of the statement is skipped, so the verb is the first word after it.
        QTest::newRow("comment first") << "/* update */ delete from T" << Kind::Delete;
        // words in data or names never decide the kind
        QTest::newRow("delete with update in data") << "delete from CADX where de = 'update x'" << Kind::Delete;
        QTest::newRow("update with insert in data") << "update CADX set de = 'insert into y' where a = 1" << Kind::Update;
        QTest::newRow("insert with delete in data") << "insert into CADOBS (de) values ('delete from CADX')" << Kind::Insert;
        // Verbs match as whole words only: idDelete contains one but is just a name.
        QTest::newRow("column named like a verb") << "update T set idDelete = 'S'" << Kind::Update;
        // Text without a verb gives Other instead of an error.
        QTest::newRow("empty") << "" << Kind::Other;
    }
    void kind()
    {
        QFETCH(QString, sql);
        QFETCH(Kind, kind);
        QCOMPARE(qorsql::statementKind(sql), kind);
    }

    // Each row gives the entry, whether to stamp the user, the SQL expected back and the table
    // expected. Unquoted table names come back in upper case, so cadx is reported as CADX while
    // the SQL keeps its own spelling.
    void prepare_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("stamp");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        // The empty constant becomes NULL, and the stamp goes in right at the where. The blank
        // that already stood before where is kept, which gives " , cdUsuaAlt".
        QTest::newRow("update stamp") << "update CADX set a = '' where b = '1'" << true
                                      << "update CADX set a = NULL , cdUsuaAlt = 'usr' where b = '1'" << "CADX";
        // Empty constants are replaced in the filter as well as in the set list.
        QTest::newRow("filter on empty") << "update CADX set a = 'x' where x = ''" << false
                                         << "update CADX set a = 'x' where x = NULL" << "CADX";
        // An insert is stamped in two places that must stay in step: the name at the end of the
        // column list and the value at the end of the values. The value brings a trailing blank,
        // hence "'usr' )".
        QTest::newRow("insert stamp") << "insert into CADX (a, b) values ('1', '')" << true
                                      << "insert into CADX (a, b, cdUsuaInc) values ('1', NULL, 'usr' )" << "CADX";
        // The doubled quote here is an escaped quote within a constant, so it must not be read as
        // an empty one.
        QTest::newRow("escaped quote") << "insert into CADX (a) values ('D''Agua')" << false
                                       << "insert into CADX (a) values ('D''Agua')" << "CADX";
        // Of the three quotes after x, two are an escaped quote and the third closes the constant.
        // Pairing them wrongly would miss the real empty constant that follows.
        QTest::newRow("quote closing a constant") << "insert into CADX (a, b) values ('x''', '')" << false
                                                  << "insert into CADX (a, b) values ('x''', NULL)" << "CADX";
        // Four quotes are one constant holding a single quote, not two empty ones.
        QTest::newRow("only a quote") << "update CADX set a = '''' where b = ''" << false
                                      << "update CADX set a = '''' where b = NULL" << "CADX";
        // The marker yields an empty constant that stays empty, so its result must not go through
        // the change to NULL. It is how a caller keeps an empty string.
        QTest::newRow("chknll marker") << "insert into CADX (a, b) values ('1', %CHKNLL%)" << false
                                       << "insert into CADX (a, b) values ('1', '')" << "CADX";
        QTest::newRow("chknll lower case") << "update CADX set a = %chknll%" << false << "update CADX set a = ''"
                                           << "CADX";
        QTest::newRow("c39 marker outside") << "update CADX set a = %C39%" << false << "update CADX set a = ''"
                                            << "CADX";
        // With no where the stamp goes to the end of the text, and its trailing blank stays.
        QTest::newRow("update without where") << "update CADX set a = '1'" << true
                                              << "update CADX set a = '1', cdUsuaAlt = 'usr' " << "CADX";
        // Carriage returns are dropped inside constants too, so a stored text of two lines keeps
        // only the line feed.
        QTest::newRow("carriage returns") << "update CADX\r\nset a = 'l1\r\nl2'" << false
                                          << "update CADX\nset a = 'l1\nl2'" << "CADX";
        // A delete gets no stamp even when one is asked for, since it has no list to add a column
        // to.
        QTest::newRow("delete") << "delete from cadx where a = '1'" << true << "delete from cadx where a = '1'"
                                << "CADX";
        QTest::newRow("delete without from") << "delete cadx where a = '1'" << false << "delete cadx where a = '1'"
                                             << "CADX";
        // The table name ends at the parenthesis even with no blank between them.
        QTest::newRow("table with column list glued") << "insert into SYSTELAPARAM(cdTela) values ('X')" << true
                                                      << "insert into SYSTELAPARAM(cdTela, cdUsuaInc) values ('X', 'usr' )"
                                                      << "SYSTELAPARAM";
        QTest::newRow("no blank before values") << "insert into T (a,b)values('1','2')" << true
                                                << "insert into T (a,b, cdUsuaInc)values('1','2', 'usr' )" << "T";
        // Without a column list there is nowhere to name the stamp column, and a lone extra value
        // would upset the count, so the text is left alone.
        QTest::newRow("insert without columns") << "insert into T values ('1')" << true
                                                << "insert into T values ('1')" << "T";
        // An insert fed by a select has no values list to extend, so it is not stamped, yet its
        // empty constants still become NULL.
        QTest::newRow("insert select") << "insert into T (a) select a from U where b = ''" << true
                                       << "insert into T (a) select a from U where b = NULL" << "T";
        // The first where belongs to the subquery, one parenthesis deeper. The stamp must go
        // before the where at the outer level.
        QTest::newRow("subquery where") << "update T set a = (select max(x) from U where y = 1) where b = 2" << true
                                        << "update T set a = (select max(x) from U where y = 1) , cdUsuaAlt = 'usr' where b = 2"
                                        << "T";
        // The values end at the parenthesis that matches the opening one, not at the first closing
        // one, which here belongs to coalesce.
        QTest::newRow("expression in values") << "insert into T (a, b) values (current_timestamp, coalesce(1, 2))" << true
                                              << "insert into T (a, b, cdUsuaInc) values (current_timestamp, coalesce(1, 2), 'usr' )"
                                              << "T";
        // Stamped as an insert, with cdUsuaInc, and the matching part after the values is carried
        // over.
        QTest::newRow("update or insert") << "update or insert into T (a) values ('1') matching (a)" << true
                                          << "update or insert into T (a, cdUsuaInc) values ('1', 'usr' ) matching (a)"
                                          << "T";
        // A column the set list already assigns is not added again, whatever its letter case,
        // because SQL refuses the same column twice.
        QTest::newRow("stamp already named in update")
            << "Update SysParam Set VlParam1 = 'S',CdUsuaAlt = 'usr' Where Cdparam = 'IMPORTANDO'" << true
            << "Update SysParam Set VlParam1 = 'S',CdUsuaAlt = 'usr' Where Cdparam = 'IMPORTANDO'" << "SYSPARAM";
        // The value given by the caller wins: 'x' stays and 'usr' is not added.
        QTest::newRow("stamp already named in insert") << "insert into T (a, CDUSUAINC) values ('1', 'x')" << true
                                                       << "insert into T (a, CDUSUAINC) values ('1', 'x')" << "T";
        // Only an assignment counts as already stamped; the same name in the filter does not stop
        // the stamp.
        QTest::newRow("stamp column in a filter only") << "update T set a = 1 where cdUsuaAlt = 'x'" << true
                                                       << "update T set a = 1 , cdUsuaAlt = 'usr' where cdUsuaAlt = 'x'"
                                                       << "T";
        // Empty arguments turn into NULL, but there is no stamp and the table comes back empty.
        QTest::newRow("procedure untouched") << "execute procedure P('')" << true << "execute procedure P(NULL)" << "";

        // hostile data: typed text that looks like SQL, keywords or markers is stored as typed
        QTest::newRow("data with values and parens")
            << "insert into CADX (a, b) values ('x) values (''y', 'z')" << true
            << "insert into CADX (a, b, cdUsuaInc) values ('x) values (''y', 'z', 'usr' )" << "CADX";
        QTest::newRow("data with where")
            << "update CADX set de = 'a where b' where cd = '1'" << true
            << "update CADX set de = 'a where b' , cdUsuaAlt = 'usr' where cd = '1'" << "CADX";
        // Markers are replaced outside constants only; as typed data they stay as they are.
        QTest::newRow("data with markers")
            << "update CADX set de = '%CHKNLL% and %C39%' where cd = '1'" << false
            << "update CADX set de = '%CHKNLL% and %C39%' where cd = '1'" << "CADX";
        QTest::newRow("data with delete")
            << "update CADX set de = 'delete from cadx' where cd = '1'" << true
            << "update CADX set de = 'delete from cadx' , cdUsuaAlt = 'usr' where cd = '1'" << "CADX";
        QTest::newRow("data with into")
            << "insert into CADOBS (de) values ('into SYSLOG')" << false << "insert into CADOBS (de) values ('into SYSLOG')"
            << "CADOBS";
        QTest::newRow("data with empty pair") << "update T set a = 'it''s ''''ok' where b = '1'" << false
                                              << "update T set a = 'it''s ''''ok' where b = '1'" << "T";
        // A single quote inside a double-quoted name opens no constant. The quoted table name is
        // reported without its quotes and in its own letter case.
        QTest::newRow("quoted name") << "update \"Tab\" set \"a'b\" = '' where c = 1" << true
                                     << "update \"Tab\" set \"a'b\" = NULL , cdUsuaAlt = 'usr' where c = 1" << "Tab";
    }
    void prepare()
    {
        QFETCH(QString, entry);
        QFETCH(bool, stamp);
        QFETCH(QString, sql);
        QFETCH(QString, table);
        // The stamp value is handed over as a finished SQL constant, quotes included, and goes
        // into the text as it is.
        const auto p = qorsql::prepare(entry, QStringLiteral("'usr'"), stamp);
        QCOMPARE(p.sql, sql);
        QCOMPARE(p.table, table);
    }

    void mask_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("masked");
        // In an insert the password is found by position: cdSenha is the second column, so the
        // second value is hidden.
        QTest::newRow("insert") << "insert into ADMUSUA (cdUsua, cdSenha, nmUsua) values ('abc', 'segredo', 'Ana')"
                                << "insert into ADMUSUA (cdUsua, cdSenha, nmUsua) values ('abc', '*****', 'Ana')";
        // Longer names such as cdSenhaFin count as password columns too.
        QTest::newRow("update") << "update SYSCONFIG set cdSenhaFin = 'x1', deSysTitulo = 'T' where cdconfig is not null"
                                << "update SYSCONFIG set cdSenhaFin = '*****', deSysTitulo = 'T' where cdconfig is not null";
        // Assignments and comparisons are both hidden, also behind an alias and in any letter
        // case.
        QTest::newRow("filter") << "update admusua set cdsenha = 'new' where cdusua = 'a' and a.cdSenha = 'old'"
                                << "update admusua set cdsenha = '*****' where cdusua = 'a' and a.cdSenha = '*****'";
        // The whole expression is replaced, since hiding just the constant inside it would need to
        // know the function.
        QTest::newRow("expression value") << "insert into T (cdSenha) values (upper('abc'))"
                                          << "insert into T (cdSenha) values ('*****')";
        // NULL reveals nothing and stays readable.
        QTest::newRow("null stays") << "insert into T (a, cdSenha) values ('1', NULL)"
                                    << "insert into T (a, cdSenha) values ('1', NULL)";
        QTest::newRow("no password") << "update T set de = 'senha' where a = 1" << "update T set de = 'senha' where a = 1";
    }
    void mask()
    {
        QFETCH(QString, sql);
        QFETCH(QString, masked);
        QCOMPARE(qorsql::maskPasswords(sql), masked);
    }

    // Each token is written as type:text:depth. An opening parenthesis carries the depth outside
    // it, its contents one more, and the closing one the outer depth again, so b stands at 2. The
    // quote in the line comment opens no constant, and that comment ends before the line feed,
    // which is a blank token.
    void tokens()
    {
        const QString sql = QStringLiteral("a ('x''y', (b)) -- c 'd\n/* e */");
        const auto t = qorsql::tokenize(sql);
        QStringList types;
        // Position and length point into the original text, and the tokens cover it without gaps,
        // so joining them gives the statement back.
        for (const auto &k : t)
            types << QString::number(int(k.type)) + QLatin1Char(':') + sql.mid(k.pos, k.len) + QLatin1Char(':')
                         + QString::number(k.depth);
        QCOMPARE(types.join(QLatin1Char('|')),
                 QStringLiteral("0:a:0|4: :0|5:(:0|1:'x''y':1|5:,:1|4: :1|5:(:1|0:b:2|5:):1|5:):0|4: :0|"
                                "3:-- c 'd:0|4:\n:0|3:/* e */:0"));
    }
};

QOR_TEST(TestSqlText)
#include "tst_sqltext.moc"
