// The main window's short roads worked by keys: a main menu opened by Alt+letter from the
// quick-access box or from a screen, and the box's history list.

#include "FbClient.h"
#include "FbObserver.h"
#include "QorControls.h"
#include "QorTestJanelaPrincipal.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "QorTestRastro.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorQuickHelp.h"
#include "UQorConexao.h"
#include "UQorDefBD.h"
#include "UQorGravacaoFundo.h"
#include "UQorRetrato.h"
#include "UQorSQL.h"
#include "URelPrdPesagem.h"
#include "USys0001.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QToolButton>

#include <algorithm>

namespace {

QWidget *focadoNoAcesso()
{
    return QApplication::focusWidget();
}

// The code of the screen a window shows ("SYS1300" of "SYS1300 - Configurações do sistema").
QString codigoDa(QMdiSubWindow *sub)
{
    QWidget *t = sub ? fTelaDaJanela(sub) : nullptr;
    return t ? t->windowTitle().left(7) : QString();
}

// The database of a class's tests, with its own settings, "adm" logged in on branch 01.
class SessaoAdm
{
public:
    void inicia()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        pDefineUsuario("adm");
        pDefineFilial("01");
        pDefineEmpresa("01");
        pDefineNomeFilial("MATRIZ");
    }
    void encerra()
    {
        qortest::clearLogin();
        m_db.reset();
    }

private:
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    QTemporaryDir m_config;
};

} // namespace

class TestAcessoRapidoTeclas : public QObject
{
    Q_OBJECT
    SessaoAdm m_sessao;

    // Types into the quick-access box and presses Enter (the clock enables the box again
    // after each screen it opened; here the test does).
    // Alt+S, Down, Down, Enter from where the focus is: the code of the screen that opened
    // (a window other than `antes`), or what went wrong.
    QString sistemaPelasSetas(TfSys0001 &w, QMdiSubWindow *antes)
    {
        if (!focadoNoAcesso())
            return QStringLiteral("(no focus)");
        QTest::keyClick(focadoNoAcesso(), Qt::Key_S, Qt::AltModifier);
        if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; },
                             QOR_TEST_ESPERA_MS))
            return QStringLiteral("(no menu)");
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu->objectName().endsWith(QLatin1String("_SYS")))
            return QStringLiteral("(menu ") + menu->objectName() + u')';
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return w.mdiArea->activeSubWindow() && w.mdiArea->activeSubWindow() != antes; },
                             QOR_TEST_ESPERA_MS))
            return QStringLiteral("(nothing opened)");
        return codigoDa(w.mdiArea->activeSubWindow());
    }

    void fechaTudo(TfSys0001 &w)
    {
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Tab from the report's first field walks every control, the chosen kind of weighing and
    // both buttons among them, and comes round; empty when it did, else what it missed.
    QString tabPercorre(TfRelPrdPesagemTransp *rel)
    {
        QWidget *inicio = focadoNoAcesso();
        if (!inicio || !rel->isAncestorOf(inicio))
            return QStringLiteral("the report has no focus");
        QList<QWidget *> vistos{inicio};
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(focadoNoAcesso(), Qt::Key_Tab);
            QWidget *f = focadoNoAcesso();
            if (!f || !rel->isAncestorOf(f))
                return QStringLiteral("Tab left the report");
            if (f == inicio)
                break;
            if (vistos.contains(f))
                return QStringLiteral("Tab stuck on ") + f->objectName() + u' ' + f->metaObject()->className();
            vistos << f;
        }
        QStringList falta;
        for (QWidget *alvo : std::initializer_list<QWidget *>{rel->rgTpTela->button(rel->rgTpTela->ItemIndex()),
                                                              rel->bVisualizar, rel->bImprimir})
            if (!vistos.contains(alvo))
                falta << (alvo ? alvo->objectName() + u' ' + alvo->metaObject()->className() : QStringLiteral("?"));
        return falta.isEmpty() ? QString() : QStringLiteral("not reached: ") + falta.join(u',');
    }

private slots:
    void initTestCase() { m_sessao.inicia(); }
    void cleanupTestCase() { m_sessao.encerra(); }

    // The same keys open the same screen: the menu starts on its first item whether Alt+S
    // came from the quick-access box or from a screen's field (from the box it started with
    // no item, and the same arrows reached the item before).
    void sameMenuItemFromTheBoxAndFromAScreen()
    {
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        w.pAtlzMenu();
        // the third item of the menu, past its separator
        QMenu *sistema = nullptr;
        for (QAction *a : w.menuBar()->actions())
            if (a->menu() && a->menu()->objectName().endsWith(QLatin1String("_SYS")))
                sistema = a->menu();
        QVERIFY(sistema);
        QStringList itens;
        for (QAction *a : sistema->actions())
            if (!a->isSeparator() && a->isVisible() && a->isEnabled())
                itens << QString(a->text()).remove(u'&').left(7);
        QVERIFY(itens.size() >= 3);

        // from the quick-access box
        w.cbAbreTela->setFocus();
        QTRY_VERIFY(w.cbAbreTela->hasFocus());
        const QString daCaixa = sistemaPelasSetas(w, nullptr);
        QCOMPARE(w.cbAbreTela->currentText(), QString());
        fechaTudo(w);

        // from the first field of a screen
        QCOMPARE(fAbreTela(&w, QStringLiteral("CAD2100"), QStringLiteral("CADFIL")), 0);
        QTRY_VERIFY(w.mdiArea->activeSubWindow());
        QMdiSubWindow *filiais = w.mdiArea->activeSubWindow();
        QTRY_VERIFY(focadoNoAcesso() && filiais->isAncestorOf(focadoNoAcesso()));
        const QString daTela = sistemaPelasSetas(w, filiais);
        fechaTudo(w);

        QCOMPARE(daCaixa, daTela);
        QCOMPARE(daCaixa, itens.at(2));
    }

    // A screen's first opening in a session, after a screen that read none of the settings
    // but the screens' list, on a connection where nothing was prepared before that screen:
    // the opening sends its rights' read (prepared by the other screen), its own reads, and
    // the settings' tables not read yet, in one statement (on a slow link they came whole
    // with that list: none). Counted: each request to prepare or run a statement (the history
    // row and its audit go on connections of their own and are not counted, nor is the truck
    // ticket's select, prepared beside once the truck screen has shown, in the operator's
    // time).
    void firstOpeningAfterAnotherScreen_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<int>("pedidos");
        QTest::newRow("partners") << "CAD1400" << 1;
        QTest::newRow("cities") << "CAD1100" << 1;
        // (and the list of open weighings, prepared and run)
        QTest::newRow("truck weighing") << "PRD1100" << 3;
        QTest::newRow("weighing") << "PRD1200" << 3;
        QTest::newRow("products") << "PRD1400" << 1;
    }
    void firstOpeningAfterAnotherScreen()
    {
        QFETCH(QString, tela);
        QFETCH(int, pedidos);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        // the screen's first opening ever on this database writes its parameters: done before
        qortest::digitaNoAcessoRapido(w, tela);
        QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), tela);
        fechaTudo(w);
        QVERIFY(fGravacoesFundoConcluidas(QOR_TEST_ESPERA_MS));
        pEsqueceConfiguracao();
        fConexaoPrincipal().dropIdleStatements();
        const int lidas = fRetratoLeituras();
        qortest::digitaNoAcessoRapido(w, QStringLiteral("CAD1600"));
        QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), QStringLiteral("CAD1600"));
        fechaTudo(w);
        QVERIFY(fGravacoesFundoConcluidas(QOR_TEST_ESPERA_MS));
        // the screens' list the only one of the tables it asked
        QCOMPARE(fRetratoLeituras() - lidas, 1);

        QStringList enviados;
        fb::setCallObserver([&enviados](const char *chamada, const QString &sql) {
            if ((qstrcmp(chamada, "prepare") == 0 || qstrcmp(chamada, "execute") == 0
                 || qstrcmp(chamada, "execute_immediate") == 0)
                && !sql.contains(QLatin1String("syshisttela"), Qt::CaseInsensitive)
                && !sql.contains(QLatin1String("SysLog."), Qt::CaseInsensitive)
                && !(sql.contains(QLatin1String("from prdPesagem p")) && sql.contains(QLatin1String("nmCliFor nmTrans"))))
                enviados << QLatin1String(chamada) + u' ' + sql.simplified().left(100);
        });
        qortest::digitaNoAcessoRapido(w, tela);
        QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), tela);
        QVERIFY(fGravacoesFundoConcluidas(QOR_TEST_ESPERA_MS));
        fb::setCallObserver(nullptr);
        const QString lista = enviados.join(u'\n');
        if (!fRetratoLigacaoLenta(fConexaoPrincipal()))
            ++pedidos;
        QVERIFY2(enviados.size() <= pedidos, qPrintable(QString::number(enviados.size()) + u'\n' + lista));
        for (const QString &e : std::as_const(enviados))
            QVERIFY2(!e.contains(QLatin1String("rdb$relation_fields")), qPrintable(lista));
        fechaTudo(w);
    }

    // The history's list shows each screen's whole name (it was as narrow as the box and cut
    // the longer names in the middle), opened by keys from the box.
    void historyListShowsWholeNames()
    {
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        qortest::digitaNoAcessoRapido(w, QStringLiteral("CAD1700"));
        QTRY_VERIFY(w.mdiArea->activeSubWindow());
        fechaTudo(w);
        QTRY_VERIFY(w.cbAbreTela->findText(QStringLiteral("CAD1700 - Cadastro de Funcionários e Vendedores")) >= 0);
        w.cbAbreTela->setEnabled(true);
        w.cbAbreTela->setFocus();
        QTRY_VERIFY(w.cbAbreTela->hasFocus());
        QTest::keyClick(w.cbAbreTela, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView *lista = w.cbAbreTela->view();
        QTRY_VERIFY(lista->isVisible());
        // longer than the box: the check means something
        QVERIFY(lista->sizeHintForColumn(0) > w.cbAbreTela->width());
        QVERIFY2(lista->viewport()->width() >= lista->sizeHintForColumn(0),
                 qPrintable(QStringLiteral("%1 < %2").arg(lista->viewport()->width()).arg(lista->sizeHintForColumn(0))));
        QTest::keyClick(lista, Qt::Key_Escape);
        QTRY_VERIFY(!lista->isVisible());
    }

    // F12 from a screen's field puts the keys in the quick-access box, so a second screen
    // opens by its code with the first one left open (typed there before, the code went into
    // the screen's field).
    void f12ReachesTheBoxFromAScreen()
    {
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        qortest::digitaNoAcessoRapido(w, QStringLiteral("CAD2100"));
        QTRY_VERIFY(w.mdiArea->activeSubWindow());
        QMdiSubWindow *filiais = w.mdiArea->activeSubWindow();
        QCOMPARE(codigoDa(filiais), QStringLiteral("CAD2100"));
        QTRY_VERIFY(focadoNoAcesso() && filiais->isAncestorOf(focadoNoAcesso()));
        // the clock enables the box again after the screen it opened
        QTRY_VERIFY(w.cbAbreTela->isEnabled());

        QTest::keyClick(focadoNoAcesso(), Qt::Key_F12);
        QTRY_VERIFY(w.cbAbreTela->hasFocus());
        qortest::typeText(focadoNoAcesso(), QStringLiteral("CAD1200"));
        QTest::keyClick(focadoNoAcesso(), Qt::Key_Return);
        QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), QStringLiteral("CAD1200"));
        QCOMPARE(w.mdiArea->subWindowList().size(), 2);
        fechaTudo(w);
    }

    // A main window too narrow for its toolbar puts the quick-access box in the toolbar's
    // extension ("»"): F12 from a screen's field opens the extension with the box taking the
    // keys, the code typed there opens its screen and the extension closes (F12 did nothing
    // and the code went into the field); Esc in it gives the keys back to the screen.
    void f12ReachesTheBoxInTheToolbarExtension()
    {
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        qortest::digitaNoAcessoRapido(w, QStringLiteral("CAD2100"));
        QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), QStringLiteral("CAD2100"));
        QMdiSubWindow *filiais = w.mdiArea->activeSubWindow();
        QTRY_VERIFY(focadoNoAcesso() && filiais->isAncestorOf(focadoNoAcesso()));
        auto *campo = qobject_cast<QLineEdit *>(focadoNoAcesso());
        QVERIFY(campo);
        w.setWindowState(Qt::WindowNoState);
        w.resize(560, 800);
        QTRY_VERIFY(!w.cbAbreTela->isVisible());
        auto *extensao = w.findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(extensao);
        QTRY_VERIFY(extensao->isVisible());
        QTRY_VERIFY(w.cbAbreTela->isEnabled());

        QTest::keyClick(campo, Qt::Key_F12);
        QTRY_VERIFY(w.cbAbreTela->isVisible() && w.cbAbreTela->hasFocus());
        qortest::typeText(focadoNoAcesso(), QStringLiteral("CAD1200"));
        QTest::keyClick(focadoNoAcesso(), Qt::Key_Return);
        QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), QStringLiteral("CAD1200"));
        QCOMPARE(w.mdiArea->subWindowList().size(), 2);
        QCOMPARE(campo->text().trimmed(), QString());
        QMdiSubWindow *unidades = w.mdiArea->activeSubWindow();
        QTRY_VERIFY(focadoNoAcesso() && unidades->isAncestorOf(focadoNoAcesso()));
        QTRY_VERIFY(!extensao->isChecked() && !w.cbAbreTela->isVisible());

        QTRY_VERIFY(w.cbAbreTela->isEnabled());
        QWidget *deUnidades = focadoNoAcesso();
        QTest::keyClick(deUnidades, Qt::Key_F12);
        QTRY_VERIFY(w.cbAbreTela->isVisible() && w.cbAbreTela->hasFocus());
        QTest::keyClick(focadoNoAcesso(), Qt::Key_Escape);
        QTRY_COMPARE(focadoNoAcesso(), deUnidades);
        QTRY_VERIFY(!extensao->isChecked() && !w.cbAbreTela->isVisible());
        QCOMPARE(w.mdiArea->subWindowList().size(), 2);
        fechaTudo(w);
    }

    // A screen closed and its code typed again at once: Ctrl+F4 (or the screen's Esc), F12, the
    // code and Enter reach the program one after the other with no turn of the event loop
    // between them, as the keys typed while it waited on the server arrive. The screen opens
    // again, new, with the cursor in its first field, and the box keeps nothing typed. The
    // launcher showed the closed screen again (its window already out of the workspace, its
    // deletion still to come: "workspace is empty") and no screen was left open; F12 during
    // the moment the box stays disabled after an opening did nothing, and the code typed after
    // it reached no control.
    void closedAndTypedAgainAtOnce_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<int>("fecha");       // the key that closes the screen, with Ctrl for Ctrl+F4
        QTest::addColumn<bool>("caixaLigada"); // the clock enabled the box after the first opening
        const int ctrlF4 = int(Qt::Key_F4) | int(Qt::ControlModifier);
        QTest::newRow("CAD1100 Ctrl+F4, the box enabled again") << "CAD1100" << ctrlF4 << true;
        QTest::newRow("CAD1100 Ctrl+F4, the box still disabled") << "CAD1100" << ctrlF4 << false;
        QTest::newRow("CAD1400 Ctrl+F4, the box enabled again") << "CAD1400" << ctrlF4 << true;
        QTest::newRow("CAD1400 Esc, the box enabled again") << "CAD1400" << int(Qt::Key_Escape) << true;
        QTest::newRow("CAD1400 Esc, the box still disabled") << "CAD1400" << int(Qt::Key_Escape) << false;
    }
    void closedAndTypedAgainAtOnce()
    {
        QFETCH(QString, tela);
        QFETCH(int, fecha);
        QFETCH(bool, caixaLigada);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QMdiArea::setActiveSubWindow")));
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        // its ticks given by the test: the box's moment disabled after an opening lasts until one
        w.QorTimer->stop();
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        qortest::digitaNoAcessoRapido(w, tela);
        QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), tela);
        QMdiSubWindow *primeira = w.mdiArea->activeSubWindow();
        QTRY_VERIFY(focadoNoAcesso() && primeira->isAncestorOf(focadoNoAcesso()));
        const QString campo = focadoNoAcesso()->objectName();
        const QPointer<QWidget> velha = fTelaDaJanela(primeira);
        QVERIFY(!w.cbAbreTela->isEnabled());
        if (caixaLigada)
            w.QorTimerTimer();

        // the keys one after the other, each where the keys are at that moment
        auto tecla = [&w](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QWidget *alvo = focadoNoAcesso() ? focadoNoAcesso() : static_cast<QWidget *>(&w);
            QTest::keyClick(alvo, Qt::Key(k), m);
        };
        tecla(fecha & ~int(Qt::KeyboardModifierMask), Qt::KeyboardModifiers(fecha & int(Qt::KeyboardModifierMask)));
        tecla(Qt::Key_F12);
        for (const QChar c : tela)
            tecla(c.unicode());
        tecla(Qt::Key_Return);

        QTRY_VERIFY(!velha);
        QTRY_COMPARE(w.mdiArea->subWindowList().size(), 1);
        QMdiSubWindow *segunda = w.mdiArea->activeSubWindow();
        QCOMPARE(codigoDa(segunda), tela);
        QVERIFY(segunda->isVisible());
        QTRY_VERIFY(focadoNoAcesso() && segunda->isAncestorOf(focadoNoAcesso()));
        QCOMPARE(focadoNoAcesso()->objectName(), campo);
        QCOMPARE(w.cbAbreTela->currentText(), QString());
        QVERIFY(msg.texts().isEmpty());
        fechaTudo(w);
    }

    // The backup screen without its definition file says where it looked for it, and opens no
    // empty dialog whose buttons would run nothing.
    void backupWithoutDefinitionOpensNothing()
    {
        QFile::remove(QDir(fPastaPrograma()).filePath(QStringLiteral("DefBKP.qor")));
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        qortest::digitaNoAcessoRapido(w, QStringLiteral("ADM2100"));
        QTRY_COMPARE(msg.texts(), QStringList{QStringLiteral("Arquivo de backup não encontrado: ")
                                              + QDir(fPastaPrograma()).filePath(QStringLiteral("DefBKP.qor"))});
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(w.findChildren<QDialog *>(QStringLiteral("fAdmBackup")).isEmpty()
                || !w.findChild<QDialog *>(QStringLiteral("fAdmBackup"))->isVisible());
        QTRY_VERIFY(w.cbAbreTela->isEnabled());
        fechaTudo(w);
    }

    // A screen opened again (F12, its code, Enter) comes forward as it was: its size, its state
    // and what was typed in it (it shrank to a bare title bar and one field).
    void screenOpenedAgainKeepsItsSize_data()
    {
        QTest::addColumn<QString>("tela");
        for (const char *t : {"CAD1100", "CAD1200", "CAD1900", "SYS1400"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void screenOpenedAgainKeepsItsSize()
    {
        QFETCH(QString, tela);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        QTRY_VERIFY(w.cbAbreTela->isEnabled());
        qortest::digitaNoAcessoRapido(w, tela);
        QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), tela);
        QMdiSubWindow *janela = w.mdiArea->activeSubWindow();
        QTRY_VERIFY(focadoNoAcesso() && janela->isAncestorOf(focadoNoAcesso()));
        const QSize tamanho = janela->size();
        QVERIFY(tamanho.width() > 200 && tamanho.height() > 150);
        for (int vez = 0; vez < 2; ++vez) {
            // F12 from the screen (the clock enables the box again after each screen it
            // opened), its code again
            QTRY_VERIFY(w.cbAbreTela->isEnabled());
            QTest::keyClick(focadoNoAcesso(), Qt::Key_F12);
            QTRY_VERIFY(w.cbAbreTela->hasFocus());
            QTRY_VERIFY(w.cbAbreTela->isEnabled());
            w.cbAbreTela->clearEditText();
            qortest::typeText(w.cbAbreTela, tela);
            QTest::keyClick(w.cbAbreTela, Qt::Key_Return);
            QTRY_VERIFY(focadoNoAcesso() && janela->isAncestorOf(focadoNoAcesso()));
            QCOMPARE(w.mdiArea->activeSubWindow(), janela);
            QCOMPARE(w.mdiArea->subWindowList().size(), 1);
            QCOMPARE(janela->size(), tamanho);
            QVERIFY(!janela->isMinimized() && !janela->isMaximized() && !janela->isShaded());
        }
        fechaTudo(w);
    }

    // A screen brought back (minimised or maximised, then its code in the quick-access box
    // or its window's restore) has its cursor where it was left and what was typed in it: the
    // cursor went to the code, selected, and the description typed was read over, or it
    // moved on to the next field.
    void screenBroughtBackKeepsCursorAndTyping_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("maximizada");
        QTest::addColumn<bool>("pelaCaixa"); // else by the window's restore
        QTest::newRow("CAD1200 minimised, its code") << "CAD1200" << "LT" << false << true;
        QTest::newRow("CAD1200 minimised, restored") << "CAD1200" << "LT" << false << false;
        QTest::newRow("CAD1200 maximised, its code") << "CAD1200" << "LT" << true << true;
        QTest::newRow("CAD1200 maximised, restored") << "CAD1200" << "LT" << true << false;
        QTest::newRow("CAD1300 minimised, its code") << "CAD1300" << "" << false << true;
        QTest::newRow("CAD1300 maximised, restored") << "CAD1300" << "" << true << false;
    }
    void screenBroughtBackKeepsCursorAndTyping()
    {
        QFETCH(QString, tela);
        QFETCH(QString, codigo);
        QFETCH(bool, maximizada);
        QFETCH(bool, pelaCaixa);
        qortest::MessageCatcher msg(QorAnswer::No);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        QTRY_VERIFY(w.cbAbreTela->isEnabled());
        qortest::digitaNoAcessoRapido(w, tela);
        QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), tela);
        QMdiSubWindow *janela = w.mdiArea->activeSubWindow();
        QTRY_VERIFY(focadoNoAcesso() && janela->isAncestorOf(focadoNoAcesso()));
        // the code (or none: a new record) and on to the next field, typed in
        qortest::typeText(focadoNoAcesso(), codigo);
        QTest::keyClick(focadoNoAcesso(), Qt::Key_Tab);
        QWidget *campo = focadoNoAcesso();
        auto *edit = qobject_cast<QLineEdit *>(campo);
        QVERIFY(edit && janela->isAncestorOf(edit));
        qortest::typeText(edit, QStringLiteral("LITRO"));
        const QString texto = edit->text();
        for (int vez = 0; vez < 2; ++vez) {
            if (maximizada)
                janela->showMaximized();
            else
                janela->showMinimized();
            QTRY_VERIFY(maximizada ? janela->isMaximized() : janela->isMinimized());
            if (maximizada)
                QTRY_COMPARE(focadoNoAcesso(), campo);
            if (pelaCaixa) {
                QTRY_VERIFY(w.cbAbreTela->isEnabled());
                QTest::keyClick(focadoNoAcesso() ? focadoNoAcesso() : static_cast<QWidget *>(&w), Qt::Key_F12);
                QTRY_VERIFY(w.cbAbreTela->hasFocus());
                w.cbAbreTela->clearEditText();
                qortest::typeText(w.cbAbreTela, tela);
                QTest::keyClick(w.cbAbreTela, Qt::Key_Return);
            } else {
                janela->showNormal();
            }
            QTRY_VERIFY(!janela->isMinimized());
            QTRY_VERIFY(focadoNoAcesso() && janela->isAncestorOf(focadoNoAcesso()));
            // the events of the restore all delivered
            QCoreApplication::processEvents();
            QCOMPARE(focadoNoAcesso(), campo);
            QCOMPARE(edit->text(), texto);
            QVERIFY(!edit->hasSelectedText());
            QCOMPARE(edit->cursorPosition(), int(texto.size()));
        }
        fechaTudo(w);
    }

    // F6 of a truck screen opens the truck report on its own kind of weighings: "Expedição"
    // from PRD1200 (it opened on "Recebimento"), "Recebimento" from PRD1100.
    void truckReportOnTheKindOfItsScreen()
    {
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        for (const auto &[tela, modo] : {std::pair{QStringLiteral("PRD1200"), 1}, std::pair{QStringLiteral("PRD1100"), 0}}) {
            QTRY_VERIFY(w.cbAbreTela->isEnabled());
            qortest::digitaNoAcessoRapido(w, tela);
            QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), tela);
            QMdiSubWindow *pesagem = w.mdiArea->activeSubWindow();
            QTRY_VERIFY(focadoNoAcesso() && pesagem->isAncestorOf(focadoNoAcesso()));
            QTest::keyClick(focadoNoAcesso(), Qt::Key_F6);
            QTRY_VERIFY(w.mdiArea->activeSubWindow() != pesagem);
            auto *rel = qobject_cast<TfRelPrdPesagemTransp *>(fTelaDaJanela(w.mdiArea->activeSubWindow()));
            QVERIFY(rel);
            QCOMPARE(rel->rgTpTela->ItemIndex(), modo);
            const QString percurso = tabPercorre(rel);
            QVERIFY2(percurso.isEmpty(), qPrintable(percurso));
        }
        fechaTudo(w);
        // from the quick-access box the same
        QTRY_VERIFY(w.cbAbreTela->isEnabled());
        qortest::digitaNoAcessoRapido(w, QStringLiteral("REL1100"));
        QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), QStringLiteral("REL1100"));
        auto *rel = qobject_cast<TfRelPrdPesagemTransp *>(fTelaDaJanela(w.mdiArea->activeSubWindow()));
        QVERIFY(rel);
        const QString percurso = tabPercorre(rel);
        QVERIFY2(percurso.isEmpty(), qPrintable(percurso));
        fechaTudo(w);
    }

};
QOR_DB_TEST(TestAcessoRapidoTeclas)

// On a server, the session's first screen that reads none of the settings but the screens'
// list, by the link's speed. Where a request takes as long as the server's first read of every
// settings table on a connection, that screen reads them all with the list, in one request,
// and the next screen's opening sends none of them; on a quick link it reads the list alone,
// and the next screen the others, together. The link through a relay that delays every
// request; the connection made again before each, as at the program's start.
class TestAcessoRapidoPelaLigacao : public QObject
{
    Q_OBJECT
    SessaoAdm m_sessao;

private slots:
    void initTestCase() { m_sessao.inicia(); }
    void cleanupTestCase() { m_sessao.encerra(); }

    void settingsByTheLinksSpeed_data()
    {
        QTest::addColumn<int>("idaEVolta"); // ms
        QTest::addColumn<bool>("lenta");
        QTest::newRow("a quick link") << 0 << false;
        QTest::newRow("a slow link") << 20 << true;
    }
    void settingsByTheLinksSpeed()
    {
        QFETCH(int, idaEVolta);
        QFETCH(bool, lenta);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        const auto fecha = [&w] {
            w.mdiArea->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(fGravacoesFundoConcluidas(QOR_TEST_ESPERA_MS));
        };
        // each screen's first opening ever on this database writes its parameters: done before
        for (const QString tela : {QStringLiteral("CAD1600"), QStringLiteral("CAD1400")}) {
            qortest::digitaNoAcessoRapido(w, tela);
            QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), tela);
            fecha();
        }

        const QString host = qortest::testServer().host;
        bench::Rele rele(host.mid(host.indexOf(u'/') + 1).toInt());
        QVERIFY(rele.ok());
        rele.defineIdaEVolta(idaEVolta);
        fb::Attachment &c = fConexaoPrincipal();
        const QString banco = c.database();
        c.detach();
        c.attach(rele.caminho(banco), qortest::dbUser(), qortest::dbPassword());
        // (the connection through the relay ends before the relay does)
        const auto volta = qScopeGuard([&c, banco] {
            c.detach();
            c.attach(banco, qortest::dbUser(), qortest::dbPassword());
            pEsqueceConfiguracao();
        });
        // the login's reads start the connection's read transaction; a few more starts, so
        // that a moment's load on the machine does not make a quick link seem slow
        c.readTransaction();
        for (int i = 0; i < 3; ++i)
            fb::Transaction(c, fb::Access::ReadOnly).commit();
        QCOMPARE(fRetratoLigacaoLenta(c), lenta);
        pEsqueceConfiguracao();

        // the statements each opening sends (the history row and its audit go on connections
        // of their own)
        QStringList enviados;
        fb::setCallObserver([&enviados](const char *chamada, const QString &sql) {
            if ((qstrcmp(chamada, "prepare") == 0 || qstrcmp(chamada, "execute") == 0
                 || qstrcmp(chamada, "execute_immediate") == 0)
                && !sql.contains(QLatin1String("syshisttela"), Qt::CaseInsensitive)
                && !sql.contains(QLatin1String("SysLog."), Qt::CaseInsensitive))
                enviados << QLatin1String(chamada) + u' ' + sql.simplified().left(100);
        });
        const auto semObservador = qScopeGuard([] { fb::setCallObserver(nullptr); });
        const auto juntas = [&enviados] {
            return int(std::count_if(enviados.cbegin(), enviados.cend(),
                                     [](const QString &e) { return e.contains(QLatin1String("QORRETRATO")); }));
        };

        qortest::digitaNoAcessoRapido(w, QStringLiteral("CAD1600"));
        QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), QStringLiteral("CAD1600"));
        fecha();
        QCOMPARE(juntas(), lenta ? 1 : 0);
        if (!lenta) // the list alone, read whole
            QVERIFY2(enviados.filter(QRegularExpression(QStringLiteral("from systela\\b"), QRegularExpression::CaseInsensitiveOption)).size() >= 1,
                     qPrintable(enviados.join(u'\n')));
        const QString primeira = enviados.join(u'\n');

        enviados.clear();
        qortest::digitaNoAcessoRapido(w, QStringLiteral("CAD1400"));
        QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), QStringLiteral("CAD1400"));
        fecha();
        const QString lista = primeira + QStringLiteral("\n--\n") + enviados.join(u'\n');
        // the rights' read (prepared by the first screen), and on a quick link the others
        // of the settings, together
        QVERIFY2(enviados.size() <= (lenta ? 1 : 2), qPrintable(lista));
        QCOMPARE(juntas(), lenta ? 0 : 1);
        for (const QString &e : std::as_const(enviados))
            QVERIFY2(!e.contains(QLatin1String("rdb$relation_fields")), qPrintable(lista));
        QVERIFY(msg.texts().isEmpty());
    }
};
QOR_SERVER_TEST(TestAcessoRapidoPelaLigacao)

#include "tst_acessorapido.moc"
