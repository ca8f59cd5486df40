/*
 * Opens a product form through TelaProduto under different settings and checks which tabs and
 * controls show, where they stand, and how keys and buttons act. Tests set switches, parameters or
 * rights first, then call abre(), then read the screen. Layout tests measure one control against
 * another through posicao(), and several open the form twice, without and with a setting, to
 * compare the two results.
 */
#include "CadProTeste.h"

#include "QorAbas.h"
#include "QorTeclado.h"

#include <QTabBar>
#include <QToolButton>
#include <QSet>

using namespace produtos;

namespace {

// A control's top-left in its tab's (or the screen's) coordinates.
QPoint posicao(TelaProduto &t, const QString &nome)
{
    // The name must belong to a control of the screen, because the result is dereferenced at once.
    QWidget *w = t.tela->campo(nome);
    QWidget *base = t.tela;
    // The walk starts at the parent, so a tab page passed by name is measured against the screen,
    // not against itself. A control can sit under only one page of PC, so the loop needs no early
    // exit. Two results can be compared only when both controls share the same base.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (t.tela->PC->indexOf(p) >= 0)
            base = p;
    return w->mapTo(base, QPoint(0, 0));
}

} // namespace

// Each test builds its own TelaProduto on the stack. Where a test needs two screens, the first
// lives in an inner block or a lambda, so it is destroyed before the second one opens.
class TestCadProAjuste : public QObject
{
    Q_OBJECT

private slots:
    // Switches of the configuration row and parameters, and what the screen then shows.
    void abasPorConfiguracao_data()
    {
        // Every row below must stream five lists in this column order, and QFETCH finds them by
        // these same names.
        QTest::addColumn<QStringList>("ligadas");
        QTest::addColumn<QStringList>("parametros"); // KEY=value
        QTest::addColumn<QStringList>("abas");       // visible tabs, in page order
        QTest::addColumn<QStringList>("mostrados");
        QTest::addColumn<QStringList>("escondidos");

        // The baseline: three tabs remain with nothing switched on. The controls listed as hidden
        // here are the ones other rows and tests bring out by a setting.
        QTest::newRow("tudo desligado")
            << QStringList{} << QStringList{} << QStringList{"tsGeral", "tsProLong", "tsFiscal"}
            << QStringList{"cdProRef", "qtEstMin"}
            << QStringList{"gdEstMin", "vlCusto", "cdCor", "idClass", "deMascIdent", "IdDesenho", "bImportar",
                           "bCopiaProduto", "TV"};
        // The expected tabs follow page order, not the order of the switches.
        QTest::newRow("producao e composicao")
            << QStringList{"IDCADPRO_PRD", "IDPRD_PLASTICO", "IDCADPRO_FASES"} << QStringList{}
            << QStringList{"tsGeral", "tsProLong", "tsPrd", "tsFiscal", "tsCCusto", "tsComp"}
            << QStringList{"cdCor", "pnPrdPlast"} << QStringList{"nuDiasValidade_copia2"};
        // This switch brings "tsComp" alone, without the "tsPrd" and "tsCCusto" that accompany it
        // in the row above.
        QTest::newRow("so composicao pela baixa")
            << QStringList{"IDVNDNOTA_BAIXA_COMP"} << QStringList{}
            << QStringList{"tsGeral", "tsProLong", "tsFiscal", "tsComp"} << QStringList{} << QStringList{};
        // Differs from the next row only by IDPROMOSTRAIDDESENHO. With it on, "tsFilhos" shows and
        // the identifier fields stay hidden although their switch is on.
        QTest::newRow("identificador e desenho")
            << QStringList{"idCadPro_ProdIdent_Hier", "IDPROMOSTRAIDDESENHO", "IDPROMOSTRACDPROFILHOS"} << QStringList{}
            << QStringList{"tsGeral", "tsProLong", "tsFiscal", "tsFilhos"} << QStringList{"IdDesenho"}
            << QStringList{"deMascIdent", "idDemascIdent"};
        // Without the drawing switch the identifier fields show, and "tsFilhos" goes even though
        // its own switch is still on.
        QTest::newRow("identificador esconde filhos")
            << QStringList{"idCadPro_ProdIdent_Hier", "IDPROMOSTRACDPROFILHOS"} << QStringList{}
            << QStringList{"tsGeral", "tsProLong", "tsFiscal"} << QStringList{"deMascIdent", "idDemascIdent"}
            << QStringList{};
        // Parameters can take away as well as add: "qtEstMin" and "cdProRef", both shown in the
        // baseline, are hidden here, while "gdEstMin" appears.
        QTest::newRow("parametros")
            << QStringList{"IDCADPRO_TREEVIEW"}
            << QStringList{"IDMOSTRACARACTERISTICAS=S", "IDCADPRO_VMESTMINFIL=S", "IDPRDFRIGMODELO=BOI",
                           "IDIMPORTPRO_MOSTRABOTAO=S", "IDCADPRO_FRUTAS=S", "IDPROMOSTRACDPROREF=N",
                           "IDMOSTRAETIQUETA=S"}
            << QStringList{"tsGeral",      "tsCarac",    "tsProLong",       "tsFiscal",       "tsEtiqueta",
                           "tsEtiqueta2", "tsClassificacao", "TsImportacao", "TsFrutas"}
            << QStringList{"gdEstMin", "bImportar", "TV", "idSexo"} << QStringList{"qtEstMin", "cdProRef"};
        // The branch switch without a granted right gives no "tsFil"; direitos() holds the
        // opposite case.
        QTest::newRow("filial sem direito")
            << QStringList{"IDFILTRARFILIAL", "IDPROMOSTRAREFEICAO"} << QStringList{}
            << QStringList{"tsGeral", "tsProLong", "tsFiscal", "tsRef"} << QStringList{} << QStringList{};
        // An empty tab list means that no tab may be visible, even with IDCADPRO_PRD on.
        QTest::newRow("minima")
            << QStringList{"IDCADPRO_PRD"} << QStringList{"CADPRO_SUPER_RESUMIDA=S"} << QStringList{}
            << QStringList{"cdPro", "dePro", "deMasc", "cdUnMed", "bSalvar"}
            << QStringList{"deProNF", "cdProRef", "vlVenda", "qtSaldo", "cdTipo"};
    }
    void abasPorConfiguracao()
    {
        QFETCH(QStringList, ligadas);
        QFETCH(QStringList, parametros);
        QFETCH(QStringList, abas);
        QFETCH(QStringList, mostrados);
        QFETCH(QStringList, escondidos);
        TelaProduto t;
        t.chaves(ligadas);
        // The text splits at the first "=" only: "IDCADPRO_FRUTAS=S" gives the key and "S", and a
        // value that held another "=" would arrive whole.
        for (const QString &p : parametros)
            t.parametro(p.section(u'=', 0, 0), p.section(u'=', 1));
        QVERIFY(t.abre());
        QStringList visiveis;
        // isTabVisible() tells whether a tab is hidden from the strip, not whether its page is in
        // front, so one pass without changing pages is enough. Going by index makes the comparison
        // check the order too.
        for (int i = 0; i < t.tela->PC->count(); ++i)
            if (t.tela->PC->isTabVisible(i))
                visiveis << t.tela->PC->widget(i)->objectName();
        QCOMPARE(visiveis, abas);
        for (const QString &m : mostrados)
            QVERIFY2(t.visivel(m), qPrintable(m));
        for (const QString &e : escondidos)
            QVERIFY2(!t.visivel(e), qPrintable(e));
    }

    // With the switches on the tabs outgrow one row: the strip wraps them onto more rows, each
    // caption whole and in sight, no arrows; Ctrl+PgDn walks every page and back to "Geral".
    // Widened, the strip goes back to one row and the page follows it up.
    void tabStripWrapsIntoRows()
    {
        TelaProduto t;
        t.chaves({"IDCADPRO_PRD", "IDPRD_PLASTICO", "IDCADPRO_FASES", "IDPROMOSTRACDPROFILHOS", "IDPROMOSTRAREFEICAO",
                  "IDCADPRO_TREEVIEW"});
        for (const char *p : {"IDMOSTRACARACTERISTICAS=S", "IDMOSTRAETIQUETA=S", "IDIMPORTPRO_MOSTRABOTAO=S"})
            t.parametro(QString::fromLatin1(p).section(u'=', 0, 0), QString::fromLatin1(p).section(u'=', 1));
        QVERIFY(t.abre());
        t.tela->resize(760, t.tela->height());
        QorTeclado::Prepara(t.tela);
        // Lets the pending layout work of the resize run; the geometry read below would otherwise
        // be the old one.
        QCoreApplication::processEvents();
        QTabWidget *pc = t.tela->PC;
        auto *barra = qobject_cast<TQorBarraAbas *>(pc->tabBar());
        QVERIFY(barra);
        // Guards the test itself: if the tabs fitted in one row, the checks below could pass
        // without any wrapping.
        QVERIFY2(barra->linhas() > 1, "the tabs fit in one row: nothing to wrap");
        // The tab widget must give the strip the full height it asks for, or the lower rows would
        // be cut off.
        QCOMPARE(barra->height(), barra->sizeHint().height());
        // The page's top is mapped to the tab widget because the strip's geometry() is in those
        // coordinates too. bottom() is the last pixel inside the strip, so the page may start on
        // the very next one.
        QVERIFY(pc->currentWidget()->mapTo(pc, QPoint(0, 0)).y() > barra->geometry().bottom());
        const QFontMetrics fm(barra->font());
        QList<QRect> vistos;
        int visiveis = 0;
        // Hidden tabs keep their index, so visible ones are counted apart from count().
        for (int i = 0; i < pc->count(); ++i) {
            if (!pc->isTabVisible(i))
                continue;
            ++visiveis;
            const QRect r = barra->retanguloAba(i);
            const QString aba = pc->tabText(i).trimmed();
            QVERIFY2(barra->rect().contains(r), qPrintable(aba));
            QVERIFY2(r.width() >= fm.horizontalAdvance(aba), qPrintable(aba));
            // Each rectangle is held against all earlier ones, which covers every pair of visible
            // tabs.
            for (const QRect &o : vistos)
                QVERIFY2(!o.intersects(r), qPrintable(aba));
            vistos << r;
        }
        // QTabBar keeps its scroll arrows as child buttons even when it doesn't need them, so the
        // check is that they are not visible, not that they are missing.
        for (QToolButton *b : barra->findChildren<QToolButton *>())
            QVERIFY(!b->isVisible());
        QStringList vistas;
        // One press per visible tab makes a full circle from "Geral". With three tabs A, B and C,
        // the presses visit B, C and then A again.
        for (int passo = 0; passo < visiveis; ++passo) {
            // The key goes to whatever has the focus, as a real key press would, and to the screen
            // when nothing has it.
            QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : t.tela;
            QTest::keyClick(foco, Qt::Key_PageDown, Qt::ControlModifier);
            QCoreApplication::processEvents();
            vistas << pc->currentWidget()->objectName();
            // the current tab's row lies next to the page
            QCOMPARE(barra->retanguloAba(pc->currentIndex()).bottom(), barra->rect().bottom());
            // Focus must follow into the new page, since the next press is sent from there.
            QVERIFY2(QApplication::focusWidget() && pc->currentWidget()->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(vistas.last()));
        }
        QCOMPARE(vistas.size(), visiveis);
        // As many distinct names as presses means no page came up twice, so none was skipped.
        QCOMPARE(QSet<QString>(vistas.begin(), vistas.end()).size(), visiveis);
        QCOMPARE(vistas.last(), QStringLiteral("tsGeral"));

        t.tela->resize(4000, t.tela->height());
        QCoreApplication::processEvents();
        QCOMPARE(barra->linhas(), 1);
        // The qualified call bypasses any override in TQorBarraAbas and gives the plain one-row
        // height. QTRY_COMPARE keeps processing events until the strip has shrunk to it.
        QTRY_COMPARE(barra->height(), barra->QTabBar::sizeHint().height());
        QVERIFY(pc->currentWidget()->mapTo(pc, QPoint(0, 0)).y() > barra->geometry().bottom());
    }

    void nuloDesligaSoASuaChave()
    {
        // a switch never set (NULL) is off by itself: the others keep what they say
        TelaProduto t;
        t.chaves({"IDCADPRO_PRD", "IDCADPRO_TREEVIEW", "IDPRD_PLASTICO"});
        // Runs after chaves() and before abre(), so the screen opens with the NULL in place beside
        // the three switches.
        t.amb->sql("update sysconfig set IDHORA_SRV = null");
        QVERIFY(t.abre());
        QCOMPARE(t.tela->Configuracao().cdX.size(), 27);
        // Three effects of the switches left on; "TV" and "cdCor" are hidden when everything is
        // off.
        QVERIFY(t.aba("tsPrd"));
        QVERIFY(t.visivel("TV"));
        QVERIFY(t.visivel("cdCor"));
    }

    void direitos()
    {
        TelaProduto t;
        t.chaves({"IDFILTRARFILIAL", "IDCADPRO_PRD"});
        t.direito("GRADE FILIAL");
        t.direito("CADASTRO PRODUTOS");
        t.direito("HISTORICO DO PRODUTO");
        QVERIFY(t.abre());
        QVERIFY(t.aba("tsFil"));
        QVERIFY(t.aba("tsHistorico"));
        QVERIFY(t.visivel("vlCusto"));
        // The rights granted above do not extend to this field, although "vlCusto" shows under
        // them.
        QVERIFY(!t.visivel("vlCstCmv"));
    }

    void limitarSoMaiusculo()
    {
        TelaProduto t;
        t.chaves({"IDCADPRO_PRD"});
        QVERIFY(t.abre());
        // Lower case must come first: once the upper-case call has removed the tab, a lower-case
        // call with no effect could not be told from one that works.
        t.tela->pAjustaTela(nullptr, "limitar");
        QVERIFY(t.aba("tsComp"));
        t.tela->pAjustaTela(nullptr, "LIMITAR");
        QVERIFY(!t.aba("tsComp"));
        // Hiding the tab is not enough; the grid on it must be disabled as well.
        QVERIFY(!t.tela->campo("gdCadComp")->isEnabled());
    }

    void f11NaoAbreNada()
    {
        TelaProduto t;
        QVERIFY(t.abre());
        tecla(Qt::Key_F11);
        // Neither a request may be recorded nor the focus leave "cdPro", where it stands after
        // opening.
        QVERIFY(t.msgs->requests.isEmpty());
        QCOMPARE(focado(), t.tela->campo("cdPro"));
    }

    void alteraDescricaoPelasFrutas()
    {
        TelaProduto t;
        t.parametro("IDCADPRO_FRUTAS", "S");
        QVERIFY(t.abre());
        t.carrega("50");
        t.tela->atribui("NmFruta", "MACA");
        t.tela->atribui("DeVariedade", "GALA");
        t.tela->atribui("DeCultura", "SAFRA");
        t.tela->atribui("DeCalibre", "110");
        t.tela->atribui("deMarca_Real", "FAZENDA");
        t.tela->campo<QPushButton>("TrocaDePro")->click();
        // The five values are joined in the order they are set above, with one space between them,
        // and both descriptions receive the same text.
        QCOMPARE(t.tela->valor("dePro"), QString("MACA GALA SAFRA 110 FAZENDA"));
        QCOMPARE(t.tela->valor("deProNF"), QString("MACA GALA SAFRA 110 FAZENDA"));
    }

    // The minimum stock per branch stands on the right of "Geral" beside the profit, markup,
    // commission and sex rows, under the status and location rows (the page keeps the width
    // of its widest row); without the minimum-stock row the location row moves up.
    void estoqueMinimoPorFilial()
    {
        int yLocalSem = 0;
        {
            TelaProduto t;
            QVERIFY(t.abre());
            // Measured from "idAtivo" rather than from the top of the page, so a shift of the
            // whole block does not count as the location row moving.
            yLocalSem = posicao(t, "cdLocalidade").y() - posicao(t, "idAtivo").y();
        }
        TelaProduto t;
        t.parametro("IDCADPRO_VMESTMINFIL", "S");
        QVERIFY(t.abre());
        QWidget *grade = t.tela->campo("gdEstMin");
        const QPoint g = posicao(t, "gdEstMin");
        const QPoint ativo = posicao(t, "idAtivo");
        // A difference of up to 4 pixels still counts as the same row.
        QVERIFY(qAbs(g.y() - posicao(t, "vlLucro").y()) <= 4);
        QVERIFY(g.y() > posicao(t, "cdLocalidade").y());
        // The grid must start at or beyond the right edge of "vlPesoBruto", so the two cannot
        // overlap sideways.
        QVERIFY(g.x() >= posicao(t, "vlPesoBruto").x() + t.tela->campo("vlPesoBruto")->width());
        const int yLocal = posicao(t, "cdLocalidade").y() - ativo.y();
        QVERIFY2(yLocal < yLocalSem, qPrintable(QString("%1 %2").arg(yLocal).arg(yLocalSem)));
        // The sex row has to begin above the grid's lower edge, which keeps it beside the grid and
        // not under it.
        QVERIFY(posicao(t, "idSexo").y() < g.y() + grade->height());
        // the rows below it run under it
        for (const char *abaixo : {"cdBarrasEtiq", "cdUsuaAlt", "idAtivo"})
            if (t.tela->campo(abaixo)->isVisible() && posicao(t, abaixo).y() > g.y())
                QVERIFY2(posicao(t, abaixo).y() >= g.y() + grade->height(), abaixo);
    }

    // With the separate label model each label row takes the place of the row below it; the
    // model heads them and "DIPOA: " goes one row lower.
    void linhasDaEtiqueta()
    {
        // Listed from top to bottom as the rows stand with the separate model; the comparison of
        // neighbours below depends on this order.
        const QStringList nomes{"deModEtiq2", "deLongEtiq", "deEtiqueta", "deConservacao",
                                "nuPesoEmb",  "deAdicional", "deDipoa"};
        auto alturas = [&](bool avulsa) {
            TelaProduto t;
            t.parametro("IDMOSTRAETIQUETA", "S");
            if (avulsa)
                t.parametro("IDCADPRO_ETIQAVULSA", "S");
            // QVERIFY contains a bare return, which would not compile in a lambda that returns a
            // map. The inner void lambda takes that return, so a failure leaves only the inner
            // one.
            [&] { QVERIFY(t.abre()); }();
            // The label page is brought to the front and its events processed, so that its rows
            // are laid out before they are measured.
            t.tela->PC->setCurrentWidget(t.tela->campo("tsEtiqueta"));
            QApplication::processEvents();
            QMap<QString, int> y;
            for (const QString &n : nomes)
                y.insert(n, posicao(t, n).y());
            return y;
        };
        const QMap<QString, int> sem = alturas(false), com = alturas(true);
        // Seven names give six pairs. At i = 0, "deModEtiq2" with the model must stand within 2
        // pixels of where "deLongEtiq" stands without it. "deDipoa" has no follower in the list,
        // hence its own check afterwards.
        for (int i = 0; i + 1 < nomes.size(); ++i)
            QVERIFY2(qAbs(com.value(nomes.at(i)) - sem.value(nomes.at(i + 1))) <= 2, qPrintable(nomes.at(i)));
        QVERIFY(com.value("deDipoa") > sem.value("deDipoa") + 15);
    }

    // The minimal layout: "Salvar" on the row under the unit, at its code's left edge, next
    // after it by Tab; the unit's row moves up into the freed row and the form closes up.
    void layoutMinimo()
    {
        int yUnidade = 0;
        {
            TelaProduto t;
            QVERIFY(t.abre());
            // The normal distance from description to unit, kept to show later that the minimal
            // layout shortens it.
            yUnidade = posicao(t, "cdUnMed").y() - posicao(t, "dePro").y();
        }
        TelaProduto t;
        t.parametro("CADPRO_SUPER_RESUMIDA", "S");
        QVERIFY(t.abre());
        const QPoint un = posicao(t, "cdUnMed");
        const QPoint salvar = posicao(t, "bSalvar");
        QWidget *cdUnMed = t.tela->campo("cdUnMed");
        QCOMPARE(salvar.x(), un.x());
        QVERIFY(salvar.y() >= un.y() + cdUnMed->height());
        // With the line above this leaves a gap of 0 to 20 pixels: a unit field at y 100 and 20
        // high allows "Salvar" from 120 to 140.
        QVERIFY(salvar.y() <= un.y() + cdUnMed->height() + 20);
        QVERIFY(un.y() - posicao(t, "dePro").y() < yUnidade);
        // the form ends a little under "Salvar"
        QVERIFY(t.tela->height() < salvar.y() + 80);
        t.em("cdUnMed", "UN");
        QCOMPARE(focado(), t.tela->campo("bSalvar"));
    }

    // Without the tree the record stands 4 pixels from the left and the form is as wide as
    // the record plus 8; with it the tree takes the left.
    void larguraSemArvore()
    {
        int larguraSem = 0;
        {
            TelaProduto t;
            QVERIFY(t.abre());
            QWidget *pn = t.tela->pnGeral;
            QCOMPARE(pn->mapTo(t.tela, QPoint(0, 0)).x(), 4);
            // With 4 pixels on the left, a width of the record plus 8 leaves the same 4 on the
            // right.
            QCOMPARE(t.tela->width(), pn->width() + 8);
            larguraSem = t.tela->width();
        }
        TelaProduto t;
        t.chaves({"IDCADPRO_TREEVIEW"});
        QVERIFY(t.abre());
        QWidget *arvore = t.tela->campo("pnArvore");
        // Both edges are mapped to the screen because the two panels may have different parents.
        // The record may not start before the tree's right edge.
        QVERIFY(t.tela->pnGeral->mapTo(t.tela, QPoint(0, 0)).x() >= arvore->mapTo(t.tela, QPoint(0, 0)).x()
                                                                        + arvore->width());
        // The tree must widen the form by at least its own width instead of taking room from the
        // record.
        QVERIFY(t.tela->width() >= larguraSem + arvore->width());
    }
};
QOR_DB_TEST(TestCadProAjuste)

#include "tst_cadproajuste.moc"
