// The product screen with every switch that shows a tab or a field on, opened from the
// menu in a main window of the size a maximised window has on a 1280x900 display: it fits
// the workspace (no scroll bar, its tab strip and "Geral"'s minimum stock grid whole). On a
// smaller display the screen is wider than the workspace, and every tab reached by
// Ctrl+PgDn, and every control reached by Tab on it, is seen inside the workspace (the
// current tab of the tab bar and the focused control).

#include "CadProTeste.h"
#include "QorAbas.h"

#include "UQorChamaTela.h"
#include "UQorConsultas.h"
#include "UQorJanelaTela.h"
#include "UQorTelas.h"
#include "USys0001.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

#include <cstdlib>

using namespace produtos;

namespace {

// What of a widget's rectangle the user sees: the part inside every parent up to the
// child window's area.
QRect visivel(QWidget *w, const QRect &r, QWidget *area)
{
    QRect v(w->mapToGlobal(r.topLeft()), r.size());
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        v &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p == area)
            break;
    }
    return v;
}

} // namespace

class TestCadProJanela : public QObject
{
    Q_OBJECT
    std::unique_ptr<TelaProduto> m_t;
    std::unique_ptr<TfSys0001> m_w;

    // The form's rectangle of a widget against what of it the workspace shows: all of it,
    // or as much as the screen's window holds of a control larger than the window.
    void confere(QWidget *w, const QRect &r, const QString &o_que)
    {
        QWidget *area = m_w->mdiArea->viewport();
        QWidget *janela = w;
        while (janela && !qobject_cast<QScrollArea *>(janela))
            janela = janela->parentWidget();
        QVERIFY(janela);
        QWidget *vp = static_cast<QScrollArea *>(janela)->viewport();
        const QSize cabe = r.size().boundedTo(visivel(vp, vp->rect(), area).size());
        const QRect v = visivel(w, r, area);
        QVERIFY2(v.width() >= cabe.width() && v.height() >= cabe.height(),
                 qPrintable(QStringLiteral("%1: %2x%3 of %4x%5 seen")
                                .arg(o_que)
                                .arg(v.width())
                                .arg(v.height())
                                .arg(r.width())
                                .arg(r.height())));
    }
    void confereAba(TfCadPro *tela)
    {
        auto *barra = qobject_cast<TQorBarraAbas *>(tela->PC->tabBar());
        QVERIFY(barra);
        const int i = tela->PC->currentIndex();
        confere(barra, barra->retanguloAba(i), QStringLiteral("tab \"%1\"").arg(tela->PC->tabText(i).trimmed()));
    }
    void confereFoco(TfCadPro *tela)
    {
        QWidget *f = focado();
        QVERIFY(f && tela->isAncestorOf(f));
        confere(f, f->rect(), QStringLiteral("control %1 on tab \"%2\"")
                                  .arg(f->objectName(), tela->PC->tabText(tela->PC->currentIndex()).trimmed()));
    }

private slots:
    void init()
    {
        m_t = std::make_unique<TelaProduto>();
        QStringList todas;
        for (const char *c : kChavesConfig)
            todas << QLatin1String(c);
        m_t->chaves(todas);
        // every parameter that shows a tab or a field, the classification model among them
        for (const char *p : {"IDMOSTRACARACTERISTICAS", "IDULTALT", "IDCADPROCONDENADO", "IDCOMISSAO_PRODFUNC",
                              "IDMOSTRAINFNUTRICIONAIS", "IDMOSTRAETIQUETA", "IDCADPRO_VMESTMINFIL",
                              "IDVNDPEDARREDONDBXCOMP", "IDRELVNDPED_IMPLAUDO", "IDPROMOSTRA_BTCOPYPROD",
                              "IDPROMOSTRA_PRODPROPRIA", "IDCADPRO_ETIQAVULSA", "IDCADPRO_PESOCAIXA",
                              "IDCADPRO_NUDIPOA", "IDIMPORTPRO_MOSTRABOTAO", "IDCADPRO_MOSTRAINCLUSAO",
                              "IDCADPRO_CODBARRAS", "IDCADPRO_FRUTAS", "IDMOSTRADEPROCONTRATO", "IDPROMOSTRACDPROREF",
                              "IDPROMOSTRAQTPESOMINMAX", "IDCADPRO_FLAG_ATUALIZAR", "IDQTMULTIPLAPARAVENDA"})
            m_t->parametro(QLatin1String(p), QStringLiteral("S"));
        m_t->parametro(QStringLiteral("IDPRDFRIGMODELO"), QStringLiteral("B"));
        for (const char *d : {"HISTORICO DO PRODUTO", "GRADE FILIAL", "CUSTO CMV", "CADASTRO PRODUTOS"})
            m_t->direito(QLatin1String(d));
        pRegistraConsultas();
        pRegistraTelas();
        m_w = std::make_unique<TfSys0001>(nullptr, TfSys0001::Inicio::SemInicializacao);
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
        // a maximised window on a 1280x900 display, less the window manager's title bar
        m_w->setWindowState(Qt::WindowNoState);
        m_w->setGeometry(0, 0, 1280, 876);
        QTRY_COMPARE(m_w->size(), QSize(1280, 876));
        // the quick-access panel open beside the workspace, as after a log-in
        m_w->pAtlzAcessoRapido();
        QApplication::setActiveWindow(m_w.get());
        QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    }
    void cleanup()
    {
        if (m_w) {
            const auto subs = m_w->mdiArea->subWindowList();
            for (QMdiSubWindow *s : subs)
                delete s;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        m_w.reset();
        m_t.reset();
    }

    void fitsTheWorkspaceOfAMaximisedWindow()
    {
        fAbreTela(nullptr, QStringLiteral("CAD1100"), QStringLiteral("CADPRO"));
        auto *tela = m_w->findChild<TfCadPro *>();
        QVERIFY(tela);
        QTRY_COMPARE(focado(), tela->campo("cdPro"));
        QWidget *area = m_w->mdiArea->viewport();
        QMdiSubWindow *janela = m_w->mdiArea->activeSubWindow();
        QVERIFY(janela);
        auto *rolagem = janela->findChild<QScrollArea *>();
        QVERIFY(rolagem);
        QApplication::processEvents();
        // the window inside the workspace, the screen inside the window: nothing to scroll
        QVERIFY2(QRect(QPoint(0, 0), area->size()).contains(janela->geometry()),
                 qPrintable(QStringLiteral("window %1 wide in a workspace %2 wide").arg(janela->width()).arg(area->width())));
        QVERIFY2(tela->width() <= rolagem->viewport()->width(),
                 qPrintable(QStringLiteral("screen %1 wide in %2").arg(tela->width()).arg(rolagem->viewport()->width())));
        QVERIFY(!rolagem->horizontalScrollBar()->isVisible());
        // the tab strip whole in the window (its arrows reach the tabs it has no room for)
        QTabBar *barra = tela->PC->tabBar();
        confere(barra, barra->rect(), QStringLiteral("the tab strip"));
        // "Geral": the minimum stock per branch whole, its three columns side by side in it
        QCOMPARE(tela->PC->currentIndex(), 0);
        auto *estoque = tela->findChild<QTableView *>(QStringLiteral("gdEstMin"));
        QVERIFY(estoque && estoque->isVisible());
        confere(estoque, estoque->rect(), QStringLiteral("the minimum stock grid"));
        int colunas = 0;
        for (int c = 0; c < estoque->model()->columnCount(); ++c)
            if (!estoque->isColumnHidden(c)) {
                QVERIFY2(estoque->columnViewportPosition(c) + estoque->columnWidth(c) <= estoque->viewport()->width(),
                         qPrintable(estoque->model()->headerData(c, Qt::Horizontal).toString()));
                ++colunas;
            }
        QCOMPARE(colunas, 3);
    }

    void everyTabAndControlInsideTheWorkspace()
    {
        // a smaller display (1024x768): there the screen is wider than the workspace
        m_w->setGeometry(0, 0, 1024, 744);
        QTRY_COMPARE(m_w->size(), QSize(1024, 744));
        fAbreTela(nullptr, QStringLiteral("CAD1100"), QStringLiteral("CADPRO"));
        auto *tela = m_w->findChild<TfCadPro *>();
        QVERIFY(tela);
        QTRY_COMPARE(focado(), tela->campo("cdPro"));
        // the fault this guards against needs a screen wider than the workspace
        QVERIFY2(tela->width() > m_w->mdiArea->viewport()->width(),
                 qPrintable(QStringLiteral("screen %1 wide, workspace %2")
                                .arg(tela->width())
                                .arg(m_w->mdiArea->viewport()->width())));

        int visiveis = 0;
        for (int i = 0; i < tela->PC->count(); ++i)
            visiveis += tela->PC->isTabVisible(i) ? 1 : 0;
        QStringList vistas;
        for (int k = 1; k < visiveis; ++k) {
            const int antes = tela->PC->currentIndex();
            tecla(Qt::Key_PageDown, Qt::ControlModifier);
            QTRY_VERIFY(tela->PC->currentIndex() != antes);
            QApplication::processEvents();
            vistas << tela->PC->tabText(tela->PC->currentIndex()).trimmed();
            confereAba(tela);
            if (QTest::currentTestFailed())
                return;
            if (focado() && tela->isAncestorOf(focado()) && focado() != tela->PC->tabBar()) {
                confereFoco(tela);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QVERIFY2(vistas.contains(QStringLiteral("Prod Estoque")), qPrintable(vistas.join(u',')));
        QCOMPARE(vistas.last(), QStringLiteral("Frutas"));

        // Tab through the last tab's controls: each one seen
        tecla(Qt::Key_Tab);
        confereFoco(tela);
    }

    // The screen's window made narrower than its form (the form scrolls sideways): the strip
    // wraps its tabs into rows as wide as the window, as many wherever the form is scrolled to,
    // and the tab of every page reached by Ctrl+PgDn stays in sight (the strip kept the
    // form's width and its rows, the current tab out of the window); scrolled to the right
    // end, every tab is across the window.
    void narrowWindowKeepsEveryTabInSight_data()
    {
        QTest::addColumn<int>("largura");
        QTest::newRow("600") << 600;
        QTest::newRow("420") << 420;
    }
    void narrowWindowKeepsEveryTabInSight()
    {
        QFETCH(int, largura);
        fAbreTela(nullptr, QStringLiteral("CAD1100"), QStringLiteral("CADPRO"));
        auto *tela = m_w->findChild<TfCadPro *>();
        QVERIFY(tela);
        QTRY_COMPARE(focado(), tela->campo("cdPro"));
        QMdiSubWindow *janela = m_w->mdiArea->activeSubWindow();
        QVERIFY(janela);
        janela->resize(largura, janela->height());
        auto *rolagem = janela->findChild<QScrollArea *>();
        QVERIFY(rolagem);
        QTRY_VERIFY(rolagem->horizontalScrollBar()->isVisible());
        auto *barra = qobject_cast<TQorBarraAbas *>(tela->PC->tabBar());
        QVERIFY(barra);
        QWidget *vp = rolagem->viewport();
        QApplication::processEvents();
        const int linhas = barra->linhas();
        QVERIFY(linhas > 1);
        int visiveis = 0;
        for (int i = 0; i < tela->PC->count(); ++i)
            visiveis += tela->PC->isTabVisible(i) ? 1 : 0;
        for (int k = 1; k < visiveis; ++k) {
            const int antes = tela->PC->currentIndex();
            tecla(Qt::Key_PageDown, Qt::ControlModifier);
            QTRY_VERIFY(tela->PC->currentIndex() != antes);
            QApplication::processEvents();
            confereAba(tela);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(barra->linhas(), linhas);
        }
        // at the right end every tab is whole across the window
        rolagem->horizontalScrollBar()->setValue(rolagem->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        QCOMPARE(barra->linhas(), linhas);
        const QRect vista(vp->mapToGlobal(QPoint(0, 0)), vp->size());
        for (int i = 0; i < tela->PC->count(); ++i) {
            if (!tela->PC->isTabVisible(i))
                continue;
            const QRect r = barra->retanguloAba(i);
            const QRect global(barra->mapToGlobal(r.topLeft()), r.size());
            QVERIFY2(global.left() >= vista.left() && global.right() <= vista.right(),
                     qPrintable(tela->PC->tabText(i).trimmed()));
        }
    }

    // The screen opened in a large main window, the main window then made smaller (not
    // maximised): the screen's window moves and shrinks into the workspace, its form scrolls,
    // the tab of every page reached by Ctrl+PgDn stays in sight; the main window grown again
    // gives the window back the size it opened with.
    void smallerMainWindowKeepsTheScreenInside_data()
    {
        QTest::addColumn<int>("largura");
        QTest::newRow("1024") << 1024;
        QTest::newRow("800") << 800;
        QTest::newRow("640") << 640;
    }
    void smallerMainWindowKeepsTheScreenInside()
    {
        QFETCH(int, largura);
        fAbreTela(nullptr, QStringLiteral("CAD1100"), QStringLiteral("CADPRO"));
        auto *tela = m_w->findChild<TfCadPro *>();
        QVERIFY(tela);
        QTRY_COMPARE(focado(), tela->campo("cdPro"));
        QMdiSubWindow *janela = m_w->mdiArea->activeSubWindow();
        QVERIFY(janela);
        const QSize aberta = janela->size();
        QWidget *vp = m_w->mdiArea->viewport();

        m_w->setGeometry(0, 0, largura, 600);
        QTRY_COMPARE(m_w->size(), QSize(largura, 600));
        QTRY_VERIFY2(QRect(QPoint(0, 0), vp->size()).contains(janela->geometry()),
                     qPrintable(QStringLiteral("window %1,%2 %3x%4 in a workspace %5x%6")
                                    .arg(janela->x())
                                    .arg(janela->y())
                                    .arg(janela->width())
                                    .arg(janela->height())
                                    .arg(vp->width())
                                    .arg(vp->height())));
        int visiveis = 0;
        for (int i = 0; i < tela->PC->count(); ++i)
            visiveis += tela->PC->isTabVisible(i) ? 1 : 0;
        for (int k = 0; k < visiveis; ++k) {
            if (k > 0) {
                const int antes = tela->PC->currentIndex();
                tecla(Qt::Key_PageDown, Qt::ControlModifier);
                QTRY_VERIFY(tela->PC->currentIndex() != antes);
            }
            QApplication::processEvents();
            confereAba(tela);
            if (QTest::currentTestFailed())
                return;
        }

        m_w->setGeometry(0, 0, 1280, 876);
        QTRY_COMPARE(m_w->size(), QSize(1280, 876));
        QTRY_COMPARE(janela->size(), aberta);
    }

    // A dialog of its own (ADM1800, wider than it was made, its seven tabs in one row) opens
    // centred on the desktop at the size it is shown with (at the desktop's left edge when it
    // is wider), clear of the quick-access buttons of the main window.
    void dialogCentredAtItsShownSize()
    {
        QRect caixa;
        QSize precisa;
        QTimer::singleShot(0, this, [&] {
            if (!QTest::qWaitFor([] { return qobject_cast<QDialog *>(QApplication::activeModalWidget()) != nullptr; },
                                 QOR_TEST_ESPERA_MS))
                return;
            auto *d = static_cast<QDialog *>(QApplication::activeModalWidget());
            [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(d);
            caixa = d->frameGeometry();
            precisa = d->minimumSizeHint();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        fAbreTela(nullptr, QStringLiteral("ADM1800"), QStringLiteral("ADMTROCASENHASYS"));
        QVERIFY(caixa.isValid());
        QVERIFY2(caixa.width() >= precisa.width(), qPrintable(QStringLiteral("%1 < %2").arg(caixa.width()).arg(precisa.width())));
        const QRect mesa = m_w->screen()->availableGeometry();
        const QString onde = QStringLiteral("%1,%2 %3x%4 on a desktop %5,%6 %7x%8")
                                 .arg(caixa.x())
                                 .arg(caixa.y())
                                 .arg(caixa.width())
                                 .arg(caixa.height())
                                 .arg(mesa.x())
                                 .arg(mesa.y())
                                 .arg(mesa.width())
                                 .arg(mesa.height());
        if (caixa.width() <= mesa.width())
            QVERIFY2(std::abs(caixa.center().x() - mesa.center().x()) <= 1, qPrintable(onde));
        else
            QVERIFY2(caixa.left() == mesa.left(), qPrintable(onde));
        if (caixa.height() <= mesa.height())
            QVERIFY2(std::abs(caixa.center().y() - mesa.center().y()) <= 1, qPrintable(onde));
        const QRect botoes(m_w->pnAcessoRapido->mapToGlobal(QPoint(0, 0)), m_w->pnAcessoRapido->size());
        QVERIFY(m_w->pnAcessoRapido->isVisible());
        QVERIFY2(!caixa.intersects(botoes), qPrintable(onde));
    }
};
QOR_DB_TEST(TestCadProJanela)

#include "tst_cadprojanela.moc"
