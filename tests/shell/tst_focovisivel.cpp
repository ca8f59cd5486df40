// Every stop of a screen's Tab chain shows its focus, by keys on real screens: no stop on a
// field no one can see or on a strip or list that draws nothing of it, and no stop that
// selects a whole text for the next key to wipe.

#include "QorTestJanelaPrincipal.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "QorControls.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "USys0001.h"
#include "USysTpSistema.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabBar>

namespace {

QWidget *focadoNaTela()
{
    return QApplication::focusWidget();
}

QString nome(QWidget *w)
{
    return w ? QString::fromLatin1(w->metaObject()->className()) + u':' + w->objectName() : QStringLiteral("(none)");
}

// What keeps a stop from showing the focus; empty when it shows it. `saltou`: reached by a
// key that does not lead there, where a text selected whole is wiped by the next key.
QString semFoco(QWidget *w, QWidget *tela, bool saltou = false)
{
    if (!w || !tela->isAncestorOf(w))
        return QStringLiteral("left the screen: ") + nome(w);
    if (!w->isVisible() || w->width() <= 2 || w->height() <= 2)
        return QStringLiteral("cannot be seen: ") + nome(w);
    if (qobject_cast<QTabBar *>(w))
        return QStringLiteral("a page strip: ") + nome(w);
    if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model() && v->model()->rowCount() > 0
                                                        && !v->currentIndex().isValid())
        return QStringLiteral("a list with no current line: ") + nome(w);
    if (auto *e = qobject_cast<QLineEdit *>(w); saltou && e && !e->text().isEmpty() && e->selectedText() == e->text())
        return QStringLiteral("its whole text selected: ") + nome(w);
    return {};
}

} // namespace

class TestFocoVisivel : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        pDefineUsuario("adm");
        pDefineFilial("01");
        pDefineEmpresa("01");
    }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    // Shift+Tab from the partner's code goes round to a field that can be seen (it stopped on
    // the one-pixel field after the pages, and what was typed went there unseen).
    void partnerBackTabFromTheCode()
    {
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *tela = qortest::abreTelaNoPrincipal(w, QStringLiteral("CAD1400"), QStringLiteral("CADCLIFOR"));
        QVERIFY(tela);
        QTRY_VERIFY(focadoNaTela() && focadoNaTela()->objectName() == QLatin1String("CdCliFor"));
        QWidget *codigo = focadoNaTela();
        QTest::keyClick(codigo, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY2(semFoco(focadoNaTela(), tela).isEmpty(), qPrintable(semFoco(focadoNaTela(), tela)));
        QVERIFY(focadoNaTela() != codigo);
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The partner screen in the main window of a 1024x768 and a 1280x800 display, maximised as
    // the program starts, opened by its code and not maximised itself: Tab from the code
    // through every stop never scrolls it sideways, so the captions on its left stay whole
    // (from "Razão Social" on, "Código:" and "Nome Fantasia:" were cut at the left). The
    // workspace's width and height are those such a window has under a window manager.
    void partnerTabsWithoutScrollingSideways_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("alturaArea");
        QTest::newRow("1024x768") << 1024 << 668;
        QTest::newRow("1280x800") << 1280 << 700;
    }
    void partnerTabsWithoutScrollingSideways()
    {
        QFETCH(int, largura);
        QFETCH(int, alturaArea);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        // the offscreen display is smaller: the size is given, not maximised
        w.setWindowState(Qt::WindowNoState);
        w.setGeometry(0, 0, largura, 700);
        QTRY_COMPARE(w.width(), largura);
        w.setGeometry(0, 0, largura, 700 + alturaArea - w.mdiArea->viewport()->height());
        QTRY_COMPARE(w.mdiArea->viewport()->height(), alturaArea);
        qortest::digitaNoAcessoRapido(w, QStringLiteral("CAD1400"));
        QTRY_VERIFY(w.mdiArea->activeSubWindow());
        QMdiSubWindow *sub = w.mdiArea->activeSubWindow();
        QWidget *tela = fTelaDaJanela(sub);
        QVERIFY(tela);
        auto *rolagem = qobject_cast<QScrollArea *>(sub->widget());
        QVERIFY(rolagem);
        QTRY_VERIFY(focadoNaTela() && focadoNaTela()->objectName() == QLatin1String("CdCliFor"));
        QWidget *codigo = focadoNaTela();
        const QString medidas = QStringLiteral("screen needs %1 px, its window %2 shows %3 of the area's %4")
                                    .arg(tela->minimumSizeHint().width())
                                    .arg(sub->width())
                                    .arg(rolagem->viewport()->width())
                                    .arg(w.mdiArea->viewport()->width());
        QStringList paradas;
        for (int i = 0; i < 200; ++i) {
            QWidget *antes = focadoNaTela();
            // the name is required
            if (antes->objectName() == QLatin1String("NmCliFor"))
                QTest::keyClicks(antes, QStringLiteral("ALFA COMERCIO"));
            QTest::keyClick(antes, Qt::Key_Tab);
            QVERIFY2(QTest::qWaitFor([&] { return focadoNaTela() != antes; }, QOR_TEST_ESPERA_MS),
                     qPrintable(QStringLiteral("Tab stayed on ") + nome(antes) + msg.texts().join(u'|')));
            QApplication::processEvents();
            paradas << nome(focadoNaTela());
            QVERIFY2(rolagem->horizontalScrollBar()->maximum() == 0,
                     qPrintable(QStringLiteral("could scroll sideways by %1 px, scrolled %2, at %3 (%4)")
                                    .arg(rolagem->horizontalScrollBar()->maximum())
                                    .arg(rolagem->horizontalScrollBar()->value())
                                    .arg(paradas.join(u' '), medidas)));
            // the notes keep a Tab (it only announces the move)
            if (focadoNaTela() == codigo || focadoNaTela()->objectName() == QLatin1String("DeObs")
                || !tela->isAncestorOf(focadoNaTela()))
                break;
        }
        QCOMPARE(focadoNaTela()->objectName(), QStringLiteral("DeObs"));
        msg.answer = QorAnswer::No; // the typing is not saved
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The system types from their first field: every stop after the description shows its
    // focus (the page strip and the script list drew nothing of it), and Shift+Tab from the
    // code leaves the description's text alone.
    void systemTypesFromTheCode_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("administrator") << QString("adm") << QString("07");
        QTest::newRow("support user, with the apply button") << QString("zdk") << QString("07");
        QTest::newRow("a type with no scripts") << QString("adm") << QString("08");
    }
    void systemTypesFromTheCode()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, tipo);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        // in the administrators' group, as the support user stands
        qortest::exec(m_db->db(), "update or insert into ADMUSUA (cdUsua, nmUsua) values ('" + usuario
                                      + "', 'USUARIO') matching (cdUsua)");
        qortest::exec(m_db->db(), "update or insert into ADMGRPACESSO (cdUsua, cdGrpUsua) values ('" + usuario
                                      + "', '01') matching (cdUsua, cdGrpUsua)");
        pDefineUsuario(usuario);
        auto deVolta = qScopeGuard([] { pDefineUsuario("adm"); });
        // a script that passes the check: its lines are read without a message
        qortest::exec(m_db->db(), "update or insert into SYSTPSISTEMA (CdTpSistema, DeTpSistema, DeSysConfig, IDSYSATUAL) "
                                  "values ('07', 'MODELO DA MATRIZ', 'UPDATE SYSCONFIG SET' || ascii_char(13) || "
                                  "ascii_char(10) || '    IDCONV_PROD = ''N''', 'N') matching (CdTpSistema)");
        qortest::exec(m_db->db(), "update or insert into SYSTPSISTEMA (CdTpSistema, DeTpSistema, IDSYSATUAL) "
                                  "values ('08', 'MODELO DA MATRIZ', 'N') matching (CdTpSistema)");
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *tela = qortest::abreTelaNoPrincipal(w, QStringLiteral("SYS1500"), QStringLiteral("SYSTPSISTEMA"));
        QVERIFY(tela);
        auto *tipos = qobject_cast<TfSysTpSistema *>(tela);
        QVERIFY(tipos);
        QWidget *codigo = tipos->CdTpSistema;
        QTRY_COMPARE(focadoNaTela(), codigo);
        QTest::keyClicks(codigo, tipo);
        QTest::keyClick(codigo, Qt::Key_Tab);
        QLineEdit *descricao = tipos->DeTpSistema;
        QTRY_COMPARE(descricao->text(), QString("MODELO DA MATRIZ"));
        QTRY_COMPARE(focadoNaTela(), static_cast<QWidget *>(descricao));

        // forwards, round to the code. A script list draws only its selected lines: with none,
        // or with its current line not selected, it shows nothing of the focus.
        auto vazia = [](QWidget *w) {
            auto *l = qobject_cast<QListWidget *>(w);
            return l && l->count() == 0;
        };
        auto falta = [&](QWidget *w, bool saltou) {
            auto *l = qobject_cast<QListWidget *>(w);
            if (l && l->count() == 0)
                return QStringLiteral("an empty list");
            if (l && !(l->currentItem() && l->currentItem()->isSelected()))
                return QStringLiteral("a list with its current line not drawn");
            return semFoco(w, tela, saltou);
        };
        QStringList paradas;
        for (int i = 0; i < 30 && focadoNaTela() != codigo; ++i) {
            QWidget *antes = focadoNaTela();
            QTest::keyClick(antes, Qt::Key_Tab);
            QVERIFY2(QTest::qWaitFor([&] { return focadoNaTela() != antes && !vazia(focadoNaTela()); }, QOR_TEST_ESPERA_MS),
                     qPrintable(QStringLiteral("Tab stayed on ") + nome(antes)));
            paradas << nome(focadoNaTela());
            QVERIFY2(falta(focadoNaTela(), false).isEmpty(),
                     qPrintable(falta(focadoNaTela(), false) + QStringLiteral(" after ") + paradas.join(u' ')));
        }
        QCOMPARE(focadoNaTela(), codigo);

        // backwards from the code: the last stop, not the description selected whole
        QTest::keyClick(codigo, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QTest::qWaitFor([&] { return focadoNaTela() != codigo && !vazia(focadoNaTela()); }, QOR_TEST_ESPERA_MS));
        QVERIFY2(falta(focadoNaTela(), true).isEmpty(), qPrintable(falta(focadoNaTela(), true)));
        QVERIFY(focadoNaTela() != descricao);
        QVERIFY(descricao->selectedText().isEmpty());
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
QOR_DB_TEST(TestFocoVisivel)

#include "tst_focovisivel.moc"
