/*
 * Tests the detail grids of the product screen against a database: composition, stock family,
 * production phases and branches. The tests insert their products and switch on parameters first,
 * then open the screen with abre, load a product by its code with carrega, fill grid cells and
 * press F2 to write the row. The outcome is read back from three places: the messages collected in
 * msgs, the tables queried through valor, and the grid's own state in Situacao. Clearing msgs just
 * before the action under test keeps messages from opening and loading out of the checks.
 */
#include "CadProTeste.h"

using namespace produtos;

namespace {

// Product 10 is the one whose composition gets edited, and it has no cost of its own here. The
// costs 2, 3 and 5 differ so that a total shows which rows went into it. Products 21 and 22 are
// classified 'B', which the single-base cases depend on; 20 is left unclassified.
void componentes(TelaProduto &t)
{
    t.produto("000010", "1.01.001");
    t.produto("000020", "1.01.002", ", vlcstins", ", 2");
    t.produto("000021", "1.01.003", ", vlcstins", ", 3");
    t.produto("000022", "1.01.004", ", vlcstins", ", 5");
    t.amb->sql("update cadpro set tpclasspro = 'B' where cdpro in ('000021', '000022')");
}

} // namespace

// Every test builds its own TelaProduto and inserts the rows it needs, so none relies on what
// another one left behind.
class TestCadProGrade : public QObject
{
    Q_OBJECT

    // Types a composition row: the component code, then the numbers by column.
    void linha(TelaProduto &t, TQorGrid *g, const QString &codigo, const QList<QPair<int, QString>> &numeros)
    {
        // A blank current row is filled where it stands, as in an empty composition. Otherwise the
        // cursor goes to the last row and Down moves past it to a new one; the row number must be
        // read again afterwards, or the existing component would be overwritten.
        int r = g->CurrentRow();
        if (!g->IsBlankRow(r)) {
            g->MoveTo(2, g->RowCount());
            tecla(Qt::Key_Down);
            r = g->CurrentRow();
        }
        t.celula(g, 2, r, codigo);
        for (const auto &n : numeros)
            t.celula(g, n.first, r, n.second);
    }

private slots:
    void composicao_data()
    {
        QTest::addColumn<QStringList>("parametros");
        QTest::addColumn<QString>("existente");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("colunas"); // col=value;...
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("aceito") << QStringList{} << QString() << "20" << "5=1,5" << QString();
        QTest::newRow("duplicado") << QStringList{} << "000020" << "20" << "5=1"
                                   << "Este produto já está lançado na composição";
        QTest::newRow("ele mesmo") << QStringList{} << QString() << "10" << "5=1"
                                   << "Um produto não pode usar ele mesmo em sua composição";
        // No column is typed at all, so the quantity stays at zero and the row is refused.
        QTest::newRow("zero") << QStringList{} << QString() << "20" << QString()
                              << "Esse campo não permite valores zerados";
        QTest::newRow("inexistente") << QStringList{} << QString() << "99" << "5=1" << "Código de produto inválido";
        // Product 21, already in the composition, and the typed 22 are both classified 'B', so the
        // second one is refused. The next case differs only in having 20 there first, which is not
        // a base, and 22 is accepted.
        QTest::newRow("segunda base") << QStringList{"IDPROCOMP_APENASUMABASE=S"} << "000021" << "22" << "5=1"
                                      << "É permitido apenas um produto de Classificação \"Base\" na sua "
                                         "composição.\r\n\r\nApós o \"OK\", se desejar Clique em F5 para limpar a "
                                         "linha da Coluna.";
        QTest::newRow("primeira base") << QStringList{"IDPROCOMP_APENASUMABASE=S"} << "000020" << "22" << "5=1"
                                       << QString();
        // Column 5 stays empty here as in the "zero" case, yet the row is accepted: under this
        // model a value in column 12 is enough. Filling column 13 as well is what the following
        // case refuses.
        QTest::newRow("modelo B zero") << QStringList{"IDPRDFRIGMODELO=B"} << QString() << "20" << "12=2" << QString();
        QTest::newRow("modelo B peso e rendimento")
            << QStringList{"IDPRDFRIGMODELO=B"} << QString() << "20" << "12=2;13=50"
            << "Composição com \"Peso\" e com \"% Rendimento\" preenchidos com valores diferentes de \"0,00\".";
    }
    void composicao()
    {
        QFETCH(QStringList, parametros);
        QFETCH(QString, existente);
        QFETCH(QString, codigo);
        QFETCH(QString, colunas);
        QFETCH(QString, mensagem);
        TelaProduto t;
        componentes(t);
        t.chaves({"IDCADPRO_PRD"});
        for (const QString &p : parametros)
            t.parametro(p.section(u'=', 0, 0), p.section(u'=', 1));
        // The existing component is written straight to the table before the screen opens, so it
        // is loaded as a saved row and not typed.
        if (!existente.isEmpty())
            t.amb->sql(QString("insert into cadcomp (cdpro, nuseq, cdcomp, qtcomp) values ('000010', '01', '%1', 1)")
                           .arg(existente));
        QVERIFY(t.abre());
        t.carrega("10");
        TQorGrid *g = t.grade("gdCadComp");
        QList<QPair<int, QString>> numeros;
        // "12=2;13=50" becomes the pairs (12, "2") and (13, "50"). An empty string gives no pairs,
        // because empty parts are skipped.
        for (const QString &c : colunas.split(u';', Qt::SkipEmptyParts))
            numeros << qMakePair(c.section(u'=', 0, 0).toInt(), c.section(u'=', 1));
        t.msgs->clear();
        linha(t, g, codigo, numeros);
        tecla(Qt::Key_F2);
        const QString antes = existente.isEmpty() ? "0" : "1";
        if (mensagem.isEmpty()) {
            QVERIFY2(t.msgs->requests.isEmpty(), qPrintable(t.msgs->texts().join('|')));
            QCOMPARE(t.valor("select count(*) from cadcomp where cdpro = '000010'"), QString::number(antes.toInt() + 1));
            // The four zeros complete a two-digit code to the six characters stored, "20" to
            // "000020", so codes in the table must have two digits.
            QCOMPARE(t.valor("select tpcomp from cadcomp where cdpro = '000010' and cdcomp = '0000" + codigo + "'"),
                     QString("C"));
            QCOMPARE(g->Situacao, gsAlt);
        } else {
            // A refusal must also leave the table as it was: the count stays at 0, or at 1 when a
            // component existed beforehand.
            QVERIFY2(t.msgs->texts().contains(mensagem), qPrintable(t.msgs->texts().join('|')));
            QCOMPARE(t.valor("select count(*) from cadcomp where cdpro = '000010'"), antes);
        }
    }

    void totaisPorTipo()
    {
        TelaProduto t;
        componentes(t);
        t.chaves({"IDCADPRO_PRD", "IDPROMOSTRAREFEICAO", "IDPROD_SOLADOS"});
        t.amb->sql("update cadpro set qtbase = 2 where cdpro = '000010'");
        t.amb->sql("update cadpro set idativo = 'N' where cdpro = '000022'");
        t.amb->sql("insert into cadcomp (cdpro, nuseq, cdcomp, qtcomp, tpcomp) values ('000010', '01', '000020', 1.5, "
                   "'C')");
        t.amb->sql("insert into cadcomp (cdpro, nuseq, cdcomp, qtcomp, tpcomp) values ('000010', '02', '000021', 2, 'E')");
        t.amb->sql("insert into cadcomp (cdpro, nuseq, cdcomp, qtcomp, tpcomp) values ('000010', '03', '000022', 1, 'T')");
        QVERIFY(t.abre());
        t.carrega("10");
        auto *g = t.tela->campo<TQorGrid>("gdCadComp");
        QCOMPARE(g->RowCount(), 3);
        QCOMPARE(g->GetAsFlt(7, 1), 3.0);
        // Quantity times cost gives 1.5 x 2 = 3 for the 'C' row, 2 x 3 = 6 for 'E' and 1 x 5 = 5
        // for 'T'. The first two totals take one type each. CstRef matches the sum of all three
        // rows divided by qtbase: 14 / 2 = 7.
        QCOMPARE(t.tela->campo<TQorNumericEdit>("vlTotIns")->Value(), Currency::fromInt(3));
        QCOMPARE(t.tela->campo<TQorNumericEdit>("vlTotExt")->Value(), Currency::fromInt(6));
        QCOMPARE(t.tela->campo<TQorNumericEdit>("CstRef")->Value(), Currency::fromInt(7));
        // the inactive component is painted light red; an active row's read-only cell greys
        QBrush brush;
        QFont font;
        QColor cor;
        // The drawing handler is called directly, so the colours can be checked without painting.
        // Cells count from 1 but Items counts from 0, hence Items(2) for column 3.
        g->OnBeforeDrawCell(g, 3, 3, brush, font, cor);
        QCOMPARE(brush.color(), QColor(0xF5, 0xA0, 0x9C));
        QBrush b1;
        g->OnBeforeDrawCell(g, 3, 1, b1, font, cor);
        QVERIFY(b1.color() != QColor(0xF5, 0xA0, 0x9C));
        QCOMPARE(cor, g->Columns()->Items(2)->ReadOnlyFontColor());
    }

    void familiaDeEstoque()
    {
        TelaProduto t;
        t.chaves({"IDPROMOSTRACDPROFILHOS"});
        t.produto("000030", "1.01.030");
        t.produto("000031", "1.01.031");
        t.produto("000032", "1.01.032");
        t.amb->sql("insert into cadprofilhos (cdprofilho, cdpropai, idtipo) values ('000030', '000030', 'P')");
        t.amb->sql("insert into cadprofilhos (cdprofilho, cdpropai, idtipo) values ('000031', '000030', 'F')");
        QVERIFY(t.abre());
        t.carrega("31");
        TQorGrid *g = t.grade("GdCadProFilhos");
        // Loading the child 31 shows the family of its head: 30 stands in the first row, and that
        // row is locked.
        QCOMPARE(t.tela->valor("cdProPai"), QString("000030"));
        QCOMPARE(g->AsStr(1, 1), QString("000030"));
        QCOMPARE(g->AsStr(3, 1).trimmed(), QString("P - PAI"));
        QVERIFY(g->Columns()->Items(0)->ReadOnly());
        t.msgs->clear();
        tecla(Qt::Key_F2, Qt::ShiftModifier);
        QVERIFY(t.msgs->texts().contains("Item não pode ser excluído por que é um produto \"Filho\".\r\nPara alteração "
                                         "verifique o Produto: '000030'"));
        QCOMPARE(t.valor("select count(*) from cadprofilhos"), QString("2"));

        // another product cannot take a member of that family
        t.carrega("32");
        g = t.grade("GdCadProFilhos");
        QVERIFY(!g->Columns()->Items(0)->ReadOnly());
        t.msgs->clear();
        t.celula(g, 1, 1, "31");
        tecla(Qt::Key_F2);
        // The typed code is 31, but the message names 30, the head of the family it belongs to.
        QVERIFY2(t.msgs->texts().contains("Produto já cadastrado como Produto Filho ou Pai.\r\nVerifique o Produto: "
                                          "'000030'"),
                 qPrintable(t.msgs->texts().join('|')));
        QCOMPARE(t.valor("select count(*) from cadprofilhos"), QString("2"));
        // itself as the head of a new family
        t.carrega("32");
        g = t.grade("GdCadProFilhos");
        t.celula(g, 1, 1, "32");
        tecla(Qt::Key_F2);
        QCOMPARE(t.valor("select idtipo from cadprofilhos where cdprofilho = '000032'"), QString("P"));
    }

    void escritaRecusadaMantemLinha()
    {
        TelaProduto t;
        t.chaves({"IDCADPRO_FASES"});
        t.produto("000010", "1.01.001");
        t.amb->sql("insert into cadccusto (cdccusto, deccusto, tpccusto) values ('0001', 'CORTE', 'P')");
        t.amb->sql("create exception e_fase_recusada 'fase recusada'");
        // The trigger makes the database itself refuse the insert, after the screen has accepted
        // the row.
        t.amb->sql("create trigger t_fase_recusada for cadprofases before insert as begin exception "
                   "e_fase_recusada; end");
        QVERIFY(t.abre());
        t.carrega("10");
        TQorGrid *g = t.grade("gdCadProFases");
        t.celula(g, 2, 1, "1");
        t.celula(g, 4, 1, "2");
        t.msgs->clear();
        tecla(Qt::Key_F2);
        QVERIFY2(t.msgs->texts().value(0).startsWith("Ocorreu o seguinte erro na execução: "),
                 qPrintable(t.msgs->texts().join('|')));
        QCOMPARE(t.valor("select count(*) from cadprofases"), QString("0"));
        // The typed row survives the failed write, still marked as modified and in insert state,
        // with the name found for its code, so the operator can try again without retyping.
        QVERIFY(g->IsModifiedRow(1));
        QCOMPARE(g->Situacao, gsInc);
        QCOMPARE(g->AsStr(3, 1), QString("CORTE"));
    }

    void filialSalvaORegistroAntes()
    {
        TelaProduto t;
        t.chaves({"IDFILTRARFILIAL"});
        t.direito("GRADE FILIAL");
        t.amb->sql("insert into cadfil (cdfil, nmfil) values ('02', 'FILIAL DOIS')");
        t.produto("000010", "1.01.001");
        QVERIFY(t.abre());
        t.carrega("10");
        // The new name is only typed, not saved. The F2 pressed later in the branch grid has to
        // write it together with the branch row.
        t.em("dePro", "NOVO NOME");
        TQorGrid *g = t.grade("GdCadProFil");
        t.celula(g, 1, 1, "2");
        // The branch name is expected once the code cell has been left, so Tab is pressed only if
        // the cursor is still there.
        if (g->CurrentCol() == 1)
            tecla(Qt::Key_Tab);
        QVERIFY2(g->AsStr(2, 1) == QString("FILIAL DOIS"),
                 qPrintable(g->AsStr(1, 1) + "|" + t.msgs->texts().join('|') + "|" + QString::number(g->CurrentCol())
                            + (t.aba("tsFil") ? " visivel" : " escondida")));
        tecla(Qt::Key_F2);
        QCOMPARE(t.valor("select idmostrar from cadprofil where cdproduto = '000010' and cdfilial = '02'"), QString("N"));
        QCOMPARE(t.valor("select depro from cadpro where cdpro = '000010'"), QString("NOVO NOME"));
        QCOMPARE(g->Situacao, gsAlt);
    }
};
QOR_DB_TEST(TestCadProGrade)

#include "tst_cadprograde.moc"
