/*
 * Drives the product screen through simulated clicks and keys and checks both the widgets and the
 * database rows behind it. Each test builds its own TelaProduto, sets switches with chaves and
 * inserts rows before abre opens the screen, then acts on it. The tree tests flatten the TV widget
 * with nos so that a whole hierarchy compares as one string list. The deletion tests load a
 * product with carrega, press Shift+F2, and compare the messages caught, the rows left and the
 * screen's Situacao.
 */
#include "CadProTeste.h"

#include <QTreeWidget>

using namespace produtos;

namespace {

// Flattens the tree depth first, parents before their children, with one '>' per level below the
// top. A child of a top-level node reads ">1 - GRUPO", a grandchild ">>1.01 - SUBGRUPO", so a
// misplaced node changes the list just as a wrong text does.
QStringList nos(QTreeWidget *tv)
{
    QStringList l;
    // A std::function rather than auto, because the lambda has to call itself by name.
    std::function<void(QTreeWidgetItem *, int)> anda = [&](QTreeWidgetItem *i, int nivel) {
        l << QString(nivel, u'>') + i->text(0);
        for (int c = 0; c < i->childCount(); ++c)
            anda(i->child(c), nivel + 1);
    };
    for (int i = 0; i < tv->topLevelItemCount(); ++i)
        anda(tv->topLevelItem(i), 0);
    return l;
}

} // namespace

class TestCadProArvore : public QObject
{
    Q_OBJECT

    void dados(TelaProduto &t)
    {
        // Adds group 1.02 only. The nodes "1 - GRUPO" and "1.01 - SUBGRUPO" that the cases expect
        // are not inserted here, so they must already come with TelaProduto.
        t.amb->sql("insert into cadpro (cdpro, depro, tppro, demasc, idativo) values ('000003', 'OUTRO', 'G', '1.02', 'S')");
        t.produto("000010", "1.01.001");
        t.produto("000011", "1.01.002");
        t.produto("000012", "1.02.001");
        t.produto("000013", "7.01.001"); // its groups are missing: a top-level node
        // The "[X]" is part of the stored name, not a mark the tree adds. This is the one inactive
        // product, so it is what tells the ativos cases apart.
        t.amb->sql("update cadpro set idativo = 'N', depro = 'VELHO [X]' where cdpro = '000011'");
    }

private slots:
    void filtros_data()
    {
        QTest::addColumn<bool>("filial");
        QTest::addColumn<bool>("ativos");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QStringList>("esperado");
        // With ativos false the box is unticked and nothing is filtered: the inactive 000011 is
        // listed too, and 000013 stands at level 0 because neither 7 nor 7.01 exists.
        QTest::newRow("todos") << false << false << QString()
                               << QStringList{"Cadastro de Produtos", ">1 - GRUPO", ">>1.01 - SUBGRUPO",
                                              ">>>1.01.001 - PRODUTO 000010", ">>>1.01.002 - VELHO [X]",
                                              ">>1.02 - OUTRO", ">>>1.02.001 - PRODUTO 000012",
                                              "7.01.001 - PRODUTO 000013"};
        // Filtering by 1.01 leaves out its parent 1, so 1.01 moves up to level 0 beside the root
        // text, and its product to level 1. The inactive 000011 drops out.
        QTest::newRow("ativos do grupo") << false << true << QString("1.01")
                                         << QStringList{"Cadastro de Produtos", "1.01 - SUBGRUPO",
                                                        ">1.01.001 - PRODUTO 000010"};
        // Only 000010 has a branch row with idmostrar 'S'. 000012 has 'N' and 000013 has no row,
        // so both vanish, yet group 1.02 stays although it is left without products.
        QTest::newRow("filial") << true << true << QString()
                                << QStringList{"Cadastro de Produtos", ">1 - GRUPO", ">>1.01 - SUBGRUPO",
                                               ">>>1.01.001 - PRODUTO 000010", ">>1.02 - OUTRO"};
    }
    // Runs once per row of filtros_data. The tree is filled by the bAtlzTreeView click, so the
    // filters have to be set before it.
    void filtros()
    {
        QFETCH(bool, filial);
        QFETCH(bool, ativos);
        QFETCH(QString, grupo);
        QFETCH(QStringList, esperado);
        TelaProduto t;
        dados(t);
        QStringList ligadas{"IDCADPRO_TREEVIEW"};
        if (filial) {
            ligadas << "IDFILTRARFILIAL";
            t.amb->sql("insert into cadprofil (cdproduto, cdfilial, idmostrar) values ('000010', '01', 'S')");
            t.amb->sql("insert into cadprofil (cdproduto, cdfilial, idmostrar) values ('000012', '01', 'N')");
        }
        t.chaves(ligadas);
        QVERIFY(t.abre());
        auto *ativo = t.tela->campo<QCheckBox>("cbIdAtivo_TV");
        // The box must start ticked, since the click below toggles it rather than setting a value.
        QVERIFY(ativo->isChecked());
        // Aims 4 pixels from the left at mid height to land on the box itself; a click in the
        // middle of a wide check box can fall past its label and do nothing.
        if (!ativos)
            QTest::mouseClick(ativo, Qt::LeftButton, {}, QPoint(4, ativo->height() / 2));
        QCOMPARE(ativo->isChecked(), ativos);
        if (!grupo.isEmpty())
            t.em("deMasc_TV", grupo);
        QTest::mouseClick(t.tela->campo<QPushButton>("bAtlzTreeView"), Qt::LeftButton);
        auto *tv = t.tela->campo<QTreeWidget>("TV");
        QCOMPARE(nos(tv), esperado);
        if (!ativos) {
            // MatchRecursive is needed because findItems otherwise looks at top-level items only.
            // value(0) gives null on an empty result, which the next check reports instead of
            // crashing.
            auto *velho = tv->findItems("1.01.002 - VELHO [X]", Qt::MatchExactly | Qt::MatchRecursive).value(0);
            QVERIFY(velho);
            QCOMPARE(velho->foreground(0).color(), QColor(Qt::red));
        }
    }

    // A double click on a group must leave the screen as it was, while one on a product loads it
    // for editing.
    void duploCliqueCarregaSoProduto()
    {
        TelaProduto t;
        dados(t);
        t.chaves({"IDCADPRO_TREEVIEW"});
        QVERIFY(t.abre());
        QTest::mouseClick(t.tela->campo<QPushButton>("bAtlzTreeView"), Qt::LeftButton);
        auto *tv = t.tela->campo<QTreeWidget>("TV");
        // Finds a node by its exact text and clicks it as a user would. Scrolling comes first
        // because visualItemRect is in viewport coordinates and an item out of view has no point
        // that can be hit. The events go to the viewport, which is the widget that receives an
        // item view's mouse input.
        auto no = [&](const QString &texto, bool duplo) {
            QTreeWidgetItem *i = tv->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive).value(0);
            QVERIFY(i);
            tv->scrollToItem(i);
            const QRect r = tv->visualItemRect(i);
            if (duplo)
                qortest::doubleClick(tv->viewport(), r.center());
            else
                QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, r.center());
        };
        no("1.01 - SUBGRUPO", false);
        // Read after the single click, so the comparison below isolates the effect of the double
        // click.
        const TpSituacao antes = t.tela->XollaMain->Situacao;
        no("1.01 - SUBGRUPO", true);
        QCOMPARE(t.tela->XollaMain->Situacao, antes);
        QVERIFY(t.tela->valor("dePro").isEmpty());
        no("1.02.001 - PRODUTO 000012", false);
        no("1.02.001 - PRODUTO 000012", true);
        QCOMPARE(t.tela->valor("cdPro"), QString("000012"));
        QCOMPARE(t.tela->XollaMain->Situacao, stAlt);
    }

    // The button must offer the next free number in the group, not the typed one plus one:
    // 1.01.001 is typed, 1.01.002 is taken by the inactive 000011, so the result is 1.01.003.
    // Inactive products therefore still hold their number.
    void proximaHierarquia()
    {
        TelaProduto t;
        dados(t);
        QVERIFY(t.abre());
        t.carrega("99");
        t.em("deMasc", "1.01.001", false);
        QTest::mouseClick(t.tela->campo<QPushButton>("bGeraMascara"), Qt::LeftButton);
        QCOMPARE(t.tela->valor("deMasc"), QString("1.01.003"));
    }

    // One row per table that blocks a deletion, named after the table so that a failure points
    // straight at it. The column differs where the product is not stored as cdPro, as in VndNota
    // and CadComp. The texts are compared character for character, so their odd spellings and
    // capitals must match the program's.
    void exclusaoRecusadaPeloUso_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("texto");
        const struct
        {
            const char *t, *c, *m;
        } usos[] = {
            {"EstMov", "cdPro", "O produto possui movimentação de estoque"},
            {"EstConfIt", "cdPro", "O produto possui lançamento(s) na conferência estoque"},
            {"EstTransf", "cdPro", "O produto possui lançamento(s) na transferência de estoques"},
            {"EstDist", "cdPro", "O produto possui lançamento(s) na distribuição de materiais"},
            {"VndItPed", "cdPro", "O produto possui lançamento(s) no pedido de vendas"},
            {"VndItNota", "cdPro", "O produto possui lançamento(s) em notas de vendas"},
            {"VndBonus", "cdPro", "O produto possui lançamento(s) na troca de produtos"},
            {"VndComissao", "cdPro", "O produto possui movimentação de comissão de vendas"},
            {"VndNota", "cdProIncub", "O produto possui lançamentos em Notas Fiscais"},
            {"VndItPedOS", "cdPro", "O produto possui lançamento(s) na consolidação de Ped. venda e O.S"},
            {"VndAlug", "cdPro", "O produto possui lançamento(s) no Contrato de ALuguel"},
            {"VndCupIt", "cdPro", "O produto possui movimentação de Cupom Fiscal"},
            {"VndCupNfPro", "cdPro", "O produto possui lançamentos manual de cupom fiscal"},
            {"VndResumo", "cdPro", "O produto possui lançamentos no pedido de venda"},
            {"CadComp", "cdComp", "O produto possui lançamentos no cadastro de composição"},
            {"CadSubst", "cdPro", "O produto possui lançamento(s) no cadastro de substituição tributária"},
            {"CadPrecoRefer", "cdPro", "O produto possui lançamento(s) na tela Tabela de Referencial"},
            {"CmpAmostPed", "cdPro", "O produto possui lançamento(s) no pedido de compra por amostragem"},
            {"CmpCtrlProd", "cdPro", "O produto possui lançamento(s) no controle de produtor"},
            {"CadPrecoPro", "cdPro", "O produto possui lançamento(s) no cadastro de Lista de preços"},
            {"CadVeicManuPre", "cdPro", "O produto possui lançamento(s) no cadastro de veículos"},
            {"CadProTmPEtiq", "cdPro", "O produto possui lançamentos no tamanho de etiquetas"},
            {"FisEst", "cdPro", "O produto possui lançamentos no Estoque Fiscal"},
            {"CmpItPed", "cdPro", "O produto possui lançamento(s) no pedido de compras"},
            {"CmpItNota", "cdPro", "O produto possui lançamento(s) na nota de compras"},
            {"FinAdiant", "cdPro", "O produto possui lançamentos no adiantamento de recebimento de pagamentos"},
        };
        for (const auto &u : usos)
            QTest::newRow(u.t) << QString(u.t) << QString(u.c) << QString::fromUtf8(u.m);
    }
    void exclusaoRecusadaPeloUso()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(QString, texto);
        TelaProduto t;
        t.produto("000010", "1.01.001");
        t.produto("000020", "1.01.002");
        // a composition of its own: the question comes first, then the use refuses
        t.amb->sql("insert into cadcomp (cdpro, nuseq, cdcomp, qtcomp) values ('000010', '01', '000020', 1)");
        // Here 000010 has to be a component of another product, 000020; its own composition above
        // is a detail and does not count as a use. This and CadVeicManuPre are given more columns,
        // while the other tables take a row with just the product code.
        if (tabela == "CadComp")
            t.amb->sql("insert into cadcomp (cdpro, nuseq, cdcomp, qtcomp) values ('000020', '01', '000010', 1)");
        else if (tabela == "CadVeicManuPre")
            t.amb->sql("insert into CadVeicManuPre (cdveic, nuseq, cdpro) values ('0001', '001', '000010')");
        else
            t.amb->sql(QString("insert into %1 (%2) values ('000010')").arg(tabela, coluna));
        QVERIFY(t.abre());
        t.carrega("10");
        // Drops whatever opening and loading produced, so the list below holds the deletion's
        // messages alone.
        t.msgs->clear();
        tecla(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(t.msgs->texts(),
                 (QStringList{"Confirma exclusão do registro?",
                              "A exclusão do registro principal excluirá todos os itens relacionados a ele. Confirma "
                              "exclusão do registro principal?",
                              texto}));
        // A refusal must leave everything in place, including the composition whose removal was
        // already confirmed. The CadComp case still counts 1 here, as its extra row belongs to
        // 000020.
        QCOMPARE(t.valor("select count(*) from cadpro where cdpro = '000010'"), QString("1"));
        QCOMPARE(t.valor("select count(*) from cadcomp where cdpro = '000010'"), QString("1"));
        QCOMPARE(t.tela->XollaMain->Situacao, stAlt);
    }

    // A successful deletion takes the product's detail rows with it and clears the reference other
    // products hold to it.
    void exclusaoLimpaDetalhesEIdentificador()
    {
        TelaProduto t;
        t.chaves({"idCadPro_ProdIdent_Hier"});
        // The last two arguments extend the insert's column list and value list, which is why both
        // begin with a comma.
        t.produto("000010", "1.01.001", ", demascident", ", '1.01'");
        t.produto("000011", "1.01.002", ", cdproident", ", '000010'");
        t.produto("000020", "1.02.001");
        t.amb->sql("insert into cadcomp (cdpro, nuseq, cdcomp, qtcomp) values ('000010', '01', '000020', 1)");
        t.amb->sql("insert into cadprofases (cdpro, nuseq, cdccusto, qtpass) values ('000010', '001', '0001', 1)");
        t.amb->sql("insert into cadproclass (cdpro, nuseq, declass) values ('000010', '001', 'A')");
        // The product is its own parent here, a family of one, so the whole table must be empty
        // afterwards.
        t.amb->sql("insert into cadprofilhos (cdprofilho, cdpropai, idtipo) values ('000010', '000010', 'P')");
        QVERIFY(t.abre());
        t.carrega("10");
        tecla(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(t.valor("select count(*) from cadpro where cdpro = '000010'"), QString("0"));
        for (const char *tab : {"cadcomp", "cadprofases", "cadproclass"})
            QCOMPARE(t.valor(QString("select count(*) from %1 where cdpro = '000010'").arg(tab)), QString("0"));
        QCOMPARE(t.valor("select count(*) from cadprofilhos"), QString("0"));
        // The coalesce tells null from an empty string: a cdproident merely blanked would come
        // back as '' and fail.
        QCOMPARE(t.valor("select coalesce(cdproident, 'NULO') from cadpro where cdpro = '000011'"), QString("NULO"));
        QCOMPARE(t.tela->XollaMain->Situacao, stNil);
        QVERIFY(t.tela->valor("cdPro").isEmpty());
    }

    // A product deleted by Shift+F2 leaves the tree at once, its group stays.
    void exclusaoTiraDaArvore()
    {
        TelaProduto t;
        t.produto("000010", "1.01.001");
        t.produto("000011", "1.01.002");
        t.chaves({"IDCADPRO_TREEVIEW"});
        QVERIFY(t.abre());
        QTest::mouseClick(t.tela->campo<QPushButton>("bAtlzTreeView"), Qt::LeftButton);
        auto *tv = t.tela->campo<QTreeWidget>("TV");
        // The " - " tail is part of the match. It keeps "1.01 - " below from also matching
        // "1.01.001 - ", so group and product are counted apart.
        QVERIFY(nos(tv).filter("1.01.001 - ").size() == 1);
        t.carrega("10");
        tecla(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(t.valor("select count(*) from cadpro where cdpro = '000010'"), QString("0"));
        // bAtlzTreeView is not clicked again, so the node has to be removed by the deletion
        // itself.
        QCOMPARE(nos(tv).filter("1.01.001 - ").size(), 0);
        QCOMPARE(nos(tv).filter("1.01.002 - ").size(), 1);
        QCOMPARE(nos(tv).filter("1.01 - ").size(), 1);
    }

    // Answering Yes to the deletion but No to removing the related items must cancel the whole
    // operation, not delete the product and leave its composition behind.
    void exclusaoNegadaSemComposicao()
    {
        TelaProduto t;
        t.produto("000010", "1.01.001");
        t.produto("000020", "1.02.001");
        t.amb->sql("insert into cadcomp (cdpro, nuseq, cdcomp, qtcomp) values ('000010', '01', '000020', 1)");
        QVERIFY(t.abre());
        t.carrega("10");
        // Answers are given in the order the questions appear: Yes to the first, No to the second.
        t.msgs->answers = {QorAnswer::Yes, QorAnswer::No};
        tecla(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(t.valor("select count(*) from cadpro where cdpro = '000010'"), QString("1"));
        QCOMPARE(t.valor("select count(*) from cadcomp"), QString("1"));
    }
};
// The class with Q_OBJECT is defined in a .cpp, so its moc output must be included below or the
// meta-object code would be missing at link time.
QOR_DB_TEST(TestCadProArvore)

#include "tst_cadproarvore.moc"
