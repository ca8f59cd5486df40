// The operator's day on real windows, by keys: log-off and log-in again with screens open,
// every screen of the menu closed by Esc or Ctrl+F4 together with its window, and a
// screen whose key field would refuse to be left still closing.

#include "QorControls.h"
#include "QorGrid.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestUsuarios.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorMenu.h"
#include "UQorRegistroTelas.h"
#include "USys0001.h"
#include "USysLogin.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QApplication>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include <functional>

namespace {

// The window the operator works in takes the keyboard, as a window manager would give it.
void ativa(QWidget *janela)
{
    QApplication::setActiveWindow(janela);
    [[maybe_unused]] const bool ativada = QTest::qWaitForWindowActive(janela);
}

// Answers by keys whatever modal window shows: the login gets the user, Tab, the
// password and Enter; a message gets Enter (a question's first button, "Sim"), or once
// the key `teclas` holds for its text; a modal screen gets Esc. Counts what it answered.
struct Operador
{
    QString usuario = QStringLiteral("adm");
    QString senha = QStringLiteral("test");
    int logins = 0;
    QStringList mensagens;
    QMap<QString, Qt::Key> teclas;
    std::function<void(QMessageBox *)> aoVerMensagem; // what the test looks at before the answer
    QTimer timer;

    Operador()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { responde(); });
        timer.start();
    }

    void responde()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->property("respondido").toBool() || !modal->isVisible())
            return;
        modal->setProperty("respondido", true);
        ativa(modal);
        if (auto *login = qobject_cast<TfSysLogin *>(modal)) {
            ++logins;
            QWidget *campo = login->focusWidget() ? login->focusWidget() : login->CdUsua;
            QTest::keyClicks(campo, usuario);
            QTest::keyClick(campo, Qt::Key_Tab);
            campo = login->focusWidget();
            QTest::keyClicks(campo, senha);
            QTest::keyClick(campo, Qt::Key_Return);
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            mensagens << box->text();
            if (aoVerMensagem)
                aoVerMensagem(box);
            // the answer goes where the keys are once the test has looked (and typed)
            QWidget *campo = modal->focusWidget() ? modal->focusWidget() : modal;
            QTest::keyClick(campo, teclas.contains(box->text()) ? teclas.take(box->text()) : Qt::Key_Return);
        } else {
            QWidget *campo = modal->focusWidget() ? modal->focusWidget() : modal;
            QTest::keyClick(campo, Qt::Key_Escape); // a modal screen: left as it came
        }
    }
};

QWidget *foco(QWidget *janela)
{
    QWidget *f = QApplication::focusWidget();
    return f ? f : janela;
}

// Types a screen code into the quick-access box and presses Enter.
void abrePorCodigo(TfSys0001 &w, const QString &codigo)
{
    // the box rests a moment after each screen it opened, as the operator sees
    QTRY_VERIFY_WITH_TIMEOUT(w.cbAbreTela->isEnabled(), QOR_TEST_ESPERA_MS);
    ativa(&w);
    w.cbAbreTela->setFocus();
    w.cbAbreTela->setCurrentText(QString());
    QTest::keyClicks(w.cbAbreTela, codigo);
    QTest::keyClick(w.cbAbreTela, Qt::Key_Return);
}

// The screen of `codigo` opened from the quick-access box of the window just logged in, as
// the one child window; `campo` is the field of it the focus is on.
void abreNoCampo(TfSys0001 &w, const QString &codigo, QPointer<QWidget> &campo)
{
    QTRY_COMPARE(fUsuarioAtual(), QString("adm"));
    abrePorCodigo(w, codigo);
    QTRY_COMPARE(w.mdiArea->subWindowList().size(), 1);
    campo = QApplication::focusWidget();
    QVERIFY(campo && w.mdiArea->subWindowList().first()->isAncestorOf(campo));
}

// A screen far larger than any workspace, with a field in each far corner.
class TfTelaGrande : public QWidget
{
    Q_OBJECT
public:
    TfTelaGrande()
    {
        setMinimumSize(2600, 1900);
        resize(2600, 1900);
        primeiro = new TQorEdit(this);
        primeiro->setObjectName("primeiro");
        primeiro->move(10, 10);
        ultimo = new TQorEdit(this);
        ultimo->setObjectName("ultimo");
        ultimo->move(2450, 1850);
    }
    TQorEdit *primeiro;
    TQorEdit *ultimo;
};

QStringList telasAbertas(QMdiArea *area)
{
    QStringList l;
    const auto subs = area->subWindowList();
    for (QMdiSubWindow *s : subs) {
        QWidget *t = fTelaDaJanela(s);
        l << (t ? QString::fromLatin1(t->metaObject()->className()) : QStringLiteral("(vazia)"));
    }
    return l;
}

bool focoEm(const QWidget *w)
{
    return QApplication::focusWidget() && (QApplication::focusWidget() == w || w->isAncestorOf(QApplication::focusWidget()));
}

// The record `chave` typed into the screen's first field and loaded, then the grid of its
// new row reached by keys: CAD1300 its postal codes (Tab from the city), CAD1400 its
// "Contatos" or the grid named (Ctrl+PgDn to their page), with the cursor on the first cell typed.
TQorGrid *gradeDaTela(TfSys0001 &w, const QString &codigo, QWidget *campo, const QString &chave,
                      const QString &nomeGrade = QString())
{
    QMdiSubWindow *sub = w.mdiArea->activeSubWindow();
    QWidget *form = fTelaDaJanela(sub);
    const bool cidades = codigo == "CAD1300";
    auto *grade = form->findChild<TQorGrid *>(!nomeGrade.isEmpty() ? nomeGrade
                                              : cidades          ? QStringLiteral("gdCadCep")
                                                                 : QStringLiteral("gdCadCliForCont"));
    if (!grade)
        return nullptr;
    QTest::keyClicks(campo, chave);
    QTest::keyClick(campo, Qt::Key_Tab);
    for (int i = 0; i < 10 && !focoEm(grade); ++i) {
        if (cidades)
            QTest::keyClick(foco(&w), Qt::Key_Tab);
        else
            QTest::keyClick(foco(&w), Qt::Key_PageDown, Qt::ControlModifier);
    }
    if (!QTest::qWaitFor([grade] { return focoEm(grade); }, QOR_TEST_ESPERA_MS))
        return nullptr;
    return grade;
}

// Closes the screen in use by keys: "Ctrl+F4"; "logoff", menu Utilitários > "Efetuar logoff";
// "sair", menu Utilitários > "Sair do sistema". The operator answers "Sim" to their questions.
void fechaPor(TfSys0001 &w, const QString &fecho)
{
    if (fecho == "Ctrl+F4") {
        QTest::keyClick(foco(&w), Qt::Key_F4, Qt::ControlModifier);
        return;
    }
    QTest::keyClick(foco(&w), Qt::Key_U, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; },
                            QOR_TEST_ESPERA_MS));
    QTest::keyClick(QApplication::activePopupWidget(), fecho == "logoff" ? Qt::Key_F : Qt::Key_R);
}

// A data row for each road that closes a screen: Ctrl+F4, the log-off, leaving the program.
void linhasPorFecho()
{
    QTest::addColumn<QString>("fecho");
    for (const char *fecho : {"Ctrl+F4", "logoff", "sair"})
        QTest::newRow(fecho) << fecho;
}

} // namespace

class TestFechaTelas : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;

    // Partner 40 with one account (001, bank 341, CONTA CORRENTE), CAD1400 opened on it by
    // keys and the keys in its "Contas" grid, on the first row's description.
    void abreContas(TfSys0001 &w, TQorGrid *&grade)
    {
        auto &db = m_db->db();
        qortest::exec(db, "delete from CADCLIFORCONTAS where cdCliFor = '000040'");
        qortest::exec(db, "insert into CADCLIFORCONTAS (cdCliFor, cdConta, deNroBanco, deConta) "
                          "values ('000040', '001', '341', 'CONTA CORRENTE')");
        QPointer<QWidget> campo;
        abreNoCampo(w, "CAD1400", campo);
        if (QTest::currentTestFailed())
            return;
        grade = gradeDaTela(w, "CAD1400", campo, "40", "gdCadCliForContas");
        QVERIFY(grade);
        QCOMPARE(grade->CurrentRow(), 1);
        QCOMPARE(grade->CurrentCol(), 2);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        auto &db = m_db->db();
        qortest::addMenuScreen(db, {.cdTela = "SYS9200", .deTela = "Tela grande", .cdObj = "TELAGRANDE", .nuSubMenu = 2,
                                    .mostrar = false});
        qortest::grant(db, "01", "SYS9200", {.limitar = "N"});
        pRegistraTela("TELAGRANDE", fTelaFilha<TfTelaGrande>());
        // a screen the administrators may not enter, and one granted that this program does not hold
        qortest::addMenuScreen(db, {.cdTela = "SYS9201", .deTela = "Sem direito", .cdObj = "SEMDIREITO", .nuSubMenu = 3,
                                    .mostrar = false});
        qortest::addMenuScreen(db, {.cdTela = "SYS9202", .deTela = "Outro modulo", .cdObj = "OUTROMODULO",
                                    .nuSubMenu = 4, .mostrar = false});
        qortest::grant(db, "01", "SYS9202", {.limitar = "N"});
        // a city and a partner whose grids get a row typed
        qortest::exec(db, "update or insert into CADUF (cdUF, nmUF) values ('SP', 'SAO PAULO') matching (cdUF)");
        qortest::exec(db, "insert into CADCID (cdCid, nmCid, cdUF) values ('0040', 'ITAJAI', 'SP')");
        qortest::exec(db, "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) "
                          "values ('000040', 'PARCEIRO', 'S', 'N', 'N')");
    }
    void init() { qortest::clearLogin(); }
    void cleanup()
    {
        qortest::clearLogin();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase() { m_db.reset(); }

    // Eight rounds: two screens open, Utilitários > "Efetuar logoff" by its letters, "Sim",
    // the login typed again. The menu that chose the item is still inside its own key
    // handling when the log-off starts; nothing of the old session may outlive it.
    void logoffByKeysWithScreensOpen()
    {
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QTRY_COMPARE(fUsuarioAtual(), QString("adm"));
        QCOMPARE(op.logins, 1);
        for (int volta = 0; volta < 8; ++volta) {
            abrePorCodigo(w, volta % 2 ? "SYS1200" : "CAD1300");
            abrePorCodigo(w, volta % 2 ? "ADM1200" : "SYS1300");
            QTRY_COMPARE(telasAbertas(w.mdiArea).size(), 2);
            ativa(&w);
            QTest::keyClick(foco(&w), Qt::Key_U, Qt::AltModifier);
            QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QCOMPARE(menu->objectName(), QString("mnu_Util"));
            QTest::keyClick(menu, Qt::Key_F);
            QTRY_COMPARE(op.logins, volta + 2);
            QTRY_VERIFY(w.menuBar()->findChild<QMenu *>("mnu_Util"));
            QCOMPARE(fUsuarioAtual(), QString("adm"));
            QVERIFY(w.mdiArea->subWindowList().isEmpty());
            QVERIFY(op.mensagens.contains("Deseja realmente efetuar logoff?"));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.menuBar()->findChildren<QMenu *>("mnu_Util", Qt::FindDirectChildrenOnly).size(), 1);
    }

    // Every screen of the menu, opened by its code and closed by the keys an operator uses:
    // nothing is left on the workspace, and it opens again as one window. One row per group
    // of the menu, each in a session of its own, so that no row runs for long.
    void everyScreenClosesWithItsWindow_data()
    {
        QTest::addColumn<QStringList>("codigos");
        const QorMatrix linhas = fLinhasMenu("adm");
        QMap<QString, QStringList> grupos;
        int total = 0;
        for (const QStringList &l : linhas) {
            QStringList &codigos = grupos[l.value(0).left(3)];
            if (l.value(9) != "S" && !codigos.contains(l.value(0))) {
                codigos << l.value(0);
                ++total;
            }
        }
        QVERIFY(total > 20);
        for (auto it = grupos.cbegin(); it != grupos.cend(); ++it)
            if (!it.value().isEmpty())
                QTest::newRow(qPrintable(it.key())) << it.value();
    }
    void everyScreenClosesWithItsWindow()
    {
        QFETCH(QStringList, codigos);
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QTRY_COMPARE(fUsuarioAtual(), QString("adm"));
        QStringList falhas;
        for (const QString &codigo : std::as_const(codigos)) {
            for (int vez = 0; vez < 2; ++vez) {
                abrePorCodigo(w, codigo);
                QCoreApplication::processEvents();
                const QStringList abertas = telasAbertas(w.mdiArea);
                if (abertas.isEmpty())
                    break; // a modal screen or one of another module: nothing stays open
                if (abertas.size() != 1) {
                    falhas << codigo + ": " + abertas.join(",");
                    break;
                }
                QMdiSubWindow *sub = w.mdiArea->subWindowList().first();
                ativa(&w);
                w.mdiArea->setActiveSubWindow(sub);
                // the screen opens with the focus on one of its fields, never on a tab bar or
                // its scroll arrows, where what is typed and Ctrl+F4 went nowhere
                QWidget *f = QApplication::focusWidget();
                if (!f || !sub->isAncestorOf(f) || qobject_cast<QTabBar *>(f)
                    || qobject_cast<QTabBar *>(f->parentWidget())) {
                    falhas << codigo + " abriu com o foco em "
                                  + (f ? f->objectName() + " " + f->metaObject()->className() : QString("nenhum"));
                    fTelaDaJanela(sub)->setFocus();
                }
                // Esc first; a screen without its own Esc closes by Ctrl+F4
                QTest::keyClick(foco(&w), Qt::Key_Escape);
                QTest::qWait(20);
                if (!w.mdiArea->subWindowList().isEmpty())
                    QTest::keyClick(foco(&w), Qt::Key_F4, Qt::ControlModifier);
                QTest::qWait(20);
                // the quick help has no title bar: its "Fechar" button, which holds the focus, closes it
                if (!w.mdiArea->subWindowList().isEmpty() && qobject_cast<QAbstractButton *>(foco(&w)))
                    QTest::keyClick(foco(&w), Qt::Key_Space);
                QTest::qWait(20);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // the keys go back to the quick-access box
                if (w.mdiArea->subWindowList().isEmpty()) {
                    // (the box rests a moment after it opened a screen; the next opening waits for it anyway)
                    (void)QTest::qWaitFor([&w] { return w.cbAbreTela->isEnabled(); }, QOR_TEST_ESPERA_MS);
                    if (!w.focusWidget() || w.focusWidget()->objectName() != "cbAbreTela")
                        falhas << codigo + ": o foco não voltou à caixa de acesso rápido, está em "
                                      + (w.focusWidget() ? w.focusWidget()->objectName() + " "
                                                                 + w.focusWidget()->metaObject()->className()
                                                           : QString("nenhum"));
                }
                if (!w.mdiArea->subWindowList().isEmpty()) {
                    falhas << codigo + " não fechou: " + telasAbertas(w.mdiArea).join(",") + " foco "
                                  + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() + " "
                                                                       + QApplication::focusWidget()->metaObject()->className()
                                                                 : QString("nenhum"))
                                  + " modal " + (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className() : "-");
                    for (QMdiSubWindow *s : w.mdiArea->subWindowList())
                        delete s;
                    break;
                }
            }
        }
        if (!falhas.isEmpty())
            qWarning().noquote() << falhas.join("\n");
        QVERIFY(falhas.isEmpty());
        // what the screens said on opening (no scale on this computer, and the like)
        if (!op.mensagens.isEmpty())
            qInfo().noquote() << "mensagens:" << op.mensagens.join(" | ");
    }

    // Ctrl+F4 brings forward the screen used before the closed one, with the keys in the
    // field it was left in; and again for the one before that.
    void closingActivatesTheScreenUsedBefore()
    {
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QTRY_COMPARE(fUsuarioAtual(), QString("adm"));
        const QStringList codigos{"CAD1300", "SYS1200", "ADM1300"};
        QList<QPointer<QMdiSubWindow>> janelas;
        QList<QPointer<QWidget>> campos;
        for (const QString &codigo : codigos) {
            abrePorCodigo(w, codigo);
            QTRY_COMPARE(w.mdiArea->subWindowList().size(), janelas.size() + 1);
            QTRY_VERIFY(w.mdiArea->activeSubWindow() && !janelas.contains(w.mdiArea->activeSubWindow()));
            janelas << w.mdiArea->activeSubWindow();
            QTRY_VERIFY(QApplication::focusWidget() && janelas.last()->isAncestorOf(QApplication::focusWidget()));
            campos << QApplication::focusWidget();
        }
        for (int i = 2; i > 0; --i) {
            QTest::keyClick(foco(&w), Qt::Key_F4, Qt::ControlModifier);
            QTRY_VERIFY(!janelas.at(i));
            QTRY_COMPARE(w.mdiArea->activeSubWindow(), janelas.at(i - 1).data());
            QTRY_COMPARE(QApplication::focusWidget(), campos.at(i - 1).data());
            // what is typed lands there
            auto *campo = qobject_cast<QLineEdit *>(campos.at(i - 1).data());
            QVERIFY(campo);
            QTest::keyClicks(foco(&w), "1");
            QVERIFY2(campo->text().contains(u'1'), qPrintable(campo->objectName() + ": " + campo->text()));
        }
        QTest::keyClick(foco(&w), Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
    }

    // A code typed into the quick-access box (F12) that opens nothing gives the keys back to
    // the screen in use, in the field they were in: F2 and what is typed go there again.
    void codeThatOpensNothingGivesTheKeysBack_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("unknown code") << "XYZ9999";
        QTest::newRow("no right") << "SYS9201";
        QTest::newRow("screen of another module") << "SYS9202";
    }
    void codeThatOpensNothingGivesTheKeysBack()
    {
        QFETCH(QString, codigo);
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QPointer<QWidget> campo;
        abreNoCampo(w, "SYS1200", campo);
        if (QTest::currentTestFailed())
            return;
        QMdiSubWindow *sub = w.mdiArea->subWindowList().first();
        QTRY_VERIFY(w.cbAbreTela->isEnabled());
        QTest::keyClick(foco(&w), Qt::Key_F12);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.cbAbreTela));
        QTest::keyClicks(w.cbAbreTela, codigo);
        QTest::keyClick(w.cbAbreTela, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), campo.data());
        QCOMPARE(w.mdiArea->subWindowList(), QList<QMdiSubWindow *>{sub});
        QCOMPARE(w.mdiArea->activeSubWindow(), sub);
        QCOMPARE(w.cbAbreTela->currentText(), QString());
        QTest::keyClicks(foco(&w), "1");
        QVERIFY(qobject_cast<QLineEdit *>(campo.data())->text().contains(u'1'));
        QCOMPARE(op.mensagens, QStringList());
        QTest::keyClick(foco(&w), Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
    }

    // A registry window offers its system menu and minimising, no maximising (by its button
    // or its system menu); other windows keep theirs.
    void registryWindowsCannotBeMaximised_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("cadastro");
        QTest::newRow("CAD1300") << "CAD1300" << true;
        QTest::newRow("CAD1400") << "CAD1400" << true;
        QTest::newRow("SYS1500") << "SYS1500" << true;
        QTest::newRow("SYS9200") << "SYS9200" << false;
    }
    void registryWindowsCannotBeMaximised()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, cadastro);
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QPointer<QWidget> campo;
        abreNoCampo(w, codigo, campo);
        QMdiSubWindow *sub = w.mdiArea->subWindowList().first();
        const Qt::WindowFlags f = sub->windowFlags();
        QVERIFY(f & Qt::WindowMinimizeButtonHint);
        QVERIFY(f & Qt::WindowSystemMenuHint);
        QCOMPARE(bool(f & Qt::WindowMaximizeButtonHint), !cadastro);
        bool maximizar = false;
        for (QAction *a : sub->systemMenu()->actions())
            if (a->isVisible() && a->text().remove(u'&').startsWith("Maxim"))
                maximizar = true;
        QCOMPARE(maximizar, !cadastro);
        QTest::keyClick(foco(&w), Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
    }

    // A screen larger than the workspace keeps its window inside it, with scroll bars, and
    // Tab reaches its far field with the field scrolled into view.
    void largeScreenScrollsInsideItsWindow()
    {
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QTRY_COMPARE(fUsuarioAtual(), QString("adm"));
        abrePorCodigo(w, "SYS9200");
        QTRY_COMPARE(w.mdiArea->subWindowList().size(), 1);
        QMdiSubWindow *sub = w.mdiArea->subWindowList().first();
        auto *tela = qobject_cast<TfTelaGrande *>(fTelaDaJanela(sub));
        QVERIFY(tela);
        const QRect area = w.mdiArea->viewport()->rect();
        QVERIFY2(area.contains(sub->geometry()), qPrintable(QString("%1,%2 %3x%4 in %5x%6")
                                                                .arg(sub->x()).arg(sub->y()).arg(sub->width())
                                                                .arg(sub->height()).arg(area.width()).arg(area.height())));
        auto *rolagem = sub->findChild<QAbstractScrollArea *>("qorRolagemTela");
        QVERIFY(rolagem);
        QVERIFY(rolagem->verticalScrollBar()->isVisible() && rolagem->horizontalScrollBar()->isVisible());
        tela->primeiro->setFocus();
        QTest::keyClick(tela->primeiro, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tela->ultimo));
        const QRect visivel(tela->mapFrom(rolagem->viewport(), QPoint(0, 0)), rolagem->viewport()->size());
        // the field's start, where the caret is, is in view
        QVERIFY2(visivel.contains(tela->ultimo->geometry().topLeft() + QPoint(2, 2)),
                 qPrintable(QString("%1,%2 %3x%4").arg(visivel.x()).arg(visivel.y()).arg(visivel.width()).arg(visivel.height())));
        QTest::keyClick(tela->ultimo, Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
    }

    // A key field whose exit check refuses a blank or unknown value does not keep its
    // screen open: closing puts the field away without the check.
    void closingRunsNoExitCheck_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("tecla");
        QTest::newRow("ADM1100 unknown branch") << "ADM1100" << "99" << int(Qt::Key_F4);
        QTest::newRow("ADM1100 blank branch") << "ADM1100" << "" << int(Qt::Key_F4);
        QTest::newRow("ADM2200 unknown user") << "ADM2200" << "NINGUEM" << int(Qt::Key_F4);
        QTest::newRow("CAD1300 unknown city, Esc") << "CAD1300" << "9999" << int(Qt::Key_Escape);
    }
    void closingRunsNoExitCheck()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, digitado);
        QFETCH(int, tecla);
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QPointer<QWidget> campo;
        abreNoCampo(w, codigo, campo);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClicks(campo, digitado);
        const Qt::KeyboardModifiers mods = tecla == Qt::Key_F4 ? Qt::ControlModifier : Qt::NoModifier;
        QTest::keyClick(campo, Qt::Key(tecla), mods);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
        QTest::qWait(50);
        QCOMPARE(op.mensagens, QStringList());
        // another screen opens from the quick-access box at once
        abrePorCodigo(w, "SYS1200");
        QTRY_COMPARE(telasAbertas(w.mdiArea), QStringList{"TfSysGrpTela"});
    }

    // A row typed in a grid and taken with Enter (CAD1300's postal codes, CAD1400's
    // "Contatos") is saved when its screen closes, whichever way it closes: Ctrl+F4, the
    // log-off, leaving the program. Leaving the grid saved it; closing dropped it unsaid.
    void typedGridRowSavedByClosing_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("fecho");
        for (const char *codigo : {"CAD1300", "CAD1400"})
            for (const char *fecho : {"Ctrl+F4", "logoff", "sair"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(codigo, fecho))) << codigo << fecho;
    }
    void typedGridRowSavedByClosing()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, fecho);
        auto &db = m_db->db();
        qortest::exec(db, "delete from CADCEP where cdCid = '0040'");
        qortest::exec(db, "delete from CADCLIFORCONT where cdCliFor = '000040'");
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QPointer<QWidget> campo;
        abreNoCampo(w, codigo, campo);
        if (QTest::currentTestFailed())
            return;
        TQorGrid *grade = gradeDaTela(w, codigo, campo, "40");
        QVERIFY(grade);
        if (codigo == "CAD1300") {
            QCOMPARE(grade->CurrentCol(), 1);
            QTest::keyClicks(foco(&w), "88702000");
            QTest::keyClick(foco(&w), Qt::Key_Return);
            QTest::keyClick(foco(&w), Qt::Key_Tab);
            QCOMPARE(grade->CurrentCol(), 2);
            QTest::keyClicks(foco(&w), "RUA DOIS");
        } else {
            QCOMPARE(grade->CurrentCol(), 2);
            QTest::keyClicks(foco(&w), "ana");
        }
        QTest::keyClick(foco(&w), Qt::Key_Return);
        QVERIFY(!grade->EditorMode());
        QCOMPARE(op.mensagens, QStringList());
        fechaPor(w, fecho);
        if (fecho == "sair")
            QTRY_VERIFY(!w.isVisible());
        else if (fecho == "logoff")
            QTRY_COMPARE(op.logins, 2);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
        if (codigo == "CAD1300")
            QCOMPARE(qortest::scalar(db, "select nmLogra from CADCEP where cdCid = '0040' and cdCep = '88702000'").trimmed(),
                     QStringLiteral("RUA DOIS"));
        else
            QCOMPARE(qortest::scalar(db, "select nmContato from CADCLIFORCONT where cdCliFor = '000040'").trimmed(),
                     QStringLiteral("ANA"));
        // nothing asked but the close's own question
        const QStringList perguntas{"Deseja realmente efetuar logoff?", "Deseja realmente sair do sistema?"};
        for (const QString &m : std::as_const(op.mensagens))
            QVERIFY2(perguntas.contains(m), qPrintable(op.mensagens.join(u'|')));
    }

    // A typed row its checks refuse (a postal code without its street) keeps its screen, and
    // the program, open: the check's message, then the keys on the street's cell; the street
    // typed, the same close saves the row and goes on.
    void refusedGridRowKeepsTheScreenOpen_data()
    {
        linhasPorFecho();
    }
    void refusedGridRowKeepsTheScreenOpen()
    {
        QFETCH(QString, fecho);
        auto &db = m_db->db();
        qortest::exec(db, "delete from CADCEP where cdCid = '0040'");
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QPointer<QWidget> campo;
        abreNoCampo(w, "CAD1300", campo);
        if (QTest::currentTestFailed())
            return;
        TQorGrid *grade = gradeDaTela(w, "CAD1300", campo, "40");
        QVERIFY(grade);
        QTest::keyClicks(foco(&w), "88703000");
        QTest::keyClick(foco(&w), Qt::Key_Return);
        QTest::keyClick(foco(&w), Qt::Key_Tab);
        QCOMPARE(grade->CurrentCol(), 2);
        fechaPor(w, fecho);
        QTRY_VERIFY(op.mensagens.contains("Campo requerido"));
        // the message closed, the window manager gives the main window back its activation
        ativa(&w);
        QTRY_VERIFY(grade->InplaceEditor() && QApplication::focusWidget() == grade->InplaceEditor());
        QVERIFY(w.isVisible());
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        QCOMPARE(op.logins, 1);
        QCOMPARE(grade->CurrentCol(), 2);
        QCOMPARE(qortest::scalar(db, "select count(*) from CADCEP where cdCid = '0040'").trimmed(), QStringLiteral("0"));
        op.mensagens.clear();
        QTest::keyClicks(foco(&w), "RUA TRES");
        QTest::keyClick(foco(&w), Qt::Key_Return);
        fechaPor(w, fecho);
        if (fecho == "sair")
            QTRY_VERIFY(!w.isVisible());
        else if (fecho == "logoff")
            QTRY_COMPARE(op.logins, 2);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
        QCOMPARE(qortest::scalar(db, "select nmLogra from CADCEP where cdCid = '0040' and cdCep = '88703000'").trimmed(),
                 QStringLiteral("RUA TRES"));
        QVERIFY2(!op.mensagens.contains("Campo requerido"), qPrintable(op.mensagens.join(u'|')));
    }

    // A record typed and not saved (CAD1600 a new country, ADM1300 a new group) is asked
    // about when its screen closes, whichever way: "Sim" saves it and the screen closes; Esc
    // on the question keeps the screen, with the keys where they were, and nothing saved.
    void typedRecordAskedAboutByClosing_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("fecho");
        for (const char *fecho : {"Ctrl+F4", "logoff", "sair"})
            QTest::newRow(qPrintable(QStringLiteral("CAD1600 %1").arg(QLatin1String(fecho)))) << "CAD1600" << fecho;
        QTest::newRow("ADM1300 Esc") << "ADM1300" << "Esc";
    }
    void typedRecordAskedAboutByClosing()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, fecho);
        auto &db = m_db->db();
        const bool paises = codigo == "CAD1600";
        const QString consulta = paises ? QStringLiteral("select count(*) from CADPAIS where nmPais = 'ARGENTINA'")
                                        : QStringLiteral("select count(*) from ADMGRPUSUA where deGrpUsua = 'BALANCA'");
        qortest::exec(db, paises ? "delete from CADPAIS where nmPais = 'ARGENTINA'"
                                 : "delete from ADMGRPUSUA where deGrpUsua = 'BALANCA'");
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QPointer<QWidget> campo;
        abreNoCampo(w, codigo, campo);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClicks(campo, paises ? "07" : "05");
        QTest::keyClick(campo, Qt::Key_Tab);
        QPointer<QWidget> nome = QApplication::focusWidget();
        QVERIFY(nome && nome != campo);
        QTest::keyClicks(nome, paises ? "argentina" : "balanca");
        auto fecha = [&] {
            if (fecho == "Esc")
                QTest::keyClick(foco(&w), Qt::Key_Escape);
            else
                fechaPor(w, fecho);
        };
        // Esc on the question: the screen stays, the name as typed, the keys in it
        op.teclas.insert("Salvar as alterações?", Qt::Key_Escape);
        fecha();
        QTRY_VERIFY(op.mensagens.contains("Salvar as alterações?"));
        QTRY_VERIFY(op.teclas.isEmpty());
        ativa(&w);
        QTRY_COMPARE(QApplication::focusWidget(), nome.data());
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        QCOMPARE(op.logins, 1);
        QCOMPARE(qortest::scalar(db, consulta).trimmed(), QStringLiteral("0"));
        // "Sim" (Enter): saved, and the close goes on
        op.mensagens.clear();
        fecha();
        if (fecho == "sair")
            QTRY_VERIFY(!w.isVisible());
        else if (fecho == "logoff")
            QTRY_COMPARE(op.logins, 2);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
        QVERIFY2(op.mensagens.contains("Salvar as alterações?"), qPrintable(op.mensagens.join(u'|')));
        QCOMPARE(qortest::scalar(db, consulta).trimmed(), QStringLiteral("1"));
    }

    // "Sim" to a record its checks refuse (CAD1600 without its name): "Campo requerido", the
    // screen and the program stay, the keys in the name; typed, the same close saves it.
    void refusedRecordKeepsTheKeysOnItsField_data()
    {
        QTest::addColumn<QString>("fecho");
        for (const char *fecho : {"Ctrl+F4", "logoff"})
            QTest::newRow(fecho) << fecho;
    }
    void refusedRecordKeepsTheKeysOnItsField()
    {
        QFETCH(QString, fecho);
        auto &db = m_db->db();
        qortest::exec(db, "delete from CADPAIS where nmPais = 'URUGUAI'");
        const QString consulta = QStringLiteral("select count(*) from CADPAIS where nmPais = 'URUGUAI' and cdPaisNfe = '858'");
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QPointer<QWidget> campo;
        abreNoCampo(w, "CAD1600", campo);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClicks(campo, "08");
        QTest::keyClick(campo, Qt::Key_Tab);
        QPointer<QWidget> nome = QApplication::focusWidget();
        QVERIFY(nome && nome != campo);
        QTest::keyClick(nome, Qt::Key_Tab);
        QTest::keyClicks(foco(&w), "858");
        fechaPor(w, fecho);
        QTRY_VERIFY(op.mensagens.contains("Campo requerido"));
        QVERIFY(op.mensagens.contains("Salvar as alterações?"));
        ativa(&w);
        QTRY_COMPARE(QApplication::focusWidget(), nome.data());
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        QCOMPARE(op.logins, 1);
        QCOMPARE(qortest::scalar(db, consulta).trimmed(), QStringLiteral("0"));
        op.mensagens.clear();
        QTest::keyClicks(foco(&w), "uruguai");
        fechaPor(w, fecho);
        if (fecho == "logoff")
            QTRY_COMPARE(op.logins, 2);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
        QVERIFY2(!op.mensagens.contains("Campo requerido"), qPrintable(op.mensagens.join(u'|')));
        QCOMPARE(qortest::scalar(db, consulta).trimmed(), QStringLiteral("1"));
    }

    // The product screens ask the same: a unit (CAD1200), a group (CAD1900) or a product
    // (CAD1100) typed and not saved; "Não" (N) drops it and closes, Esc keeps the screen with
    // the text as typed, "Sim" saves it; a screen only opened, or whose record was only shown,
    // closes without a question.
    void productScreensAskAboutTypedRecord_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("esperado");
        const QString unidade = QStringLiteral("select count(*) from CADUNMED where cdUnMed = 'XQZ'");
        const QString grupo = QStringLiteral("select count(*) from CADPRO where upper(dePro) = 'GRUPO NAO SALVO'");
        const QString produto = QStringLiteral("select count(*) from CADPRO where upper(dePro) = 'PRODUTO NAO SALVO'");
        QTest::newRow("CAD1200 Sim") << "CAD1200" << "XQZ" << "caixa grande" << unidade << int(Qt::Key_Return) << "1";
        QTest::newRow("CAD1200 Não") << "CAD1200" << "XQZ" << "caixa grande" << unidade << int(Qt::Key_N) << "0";
        QTest::newRow("CAD1200 shown only") << "CAD1200" << "XQZ" << "" << unidade << 0 << "1";
        QTest::newRow("CAD1900 Não") << "CAD1900" << "" << "grupo nao salvo" << grupo << int(Qt::Key_N) << "0";
        QTest::newRow("CAD1100 Não") << "CAD1100" << "" << "produto nao salvo" << produto << int(Qt::Key_N) << "0";
        QTest::newRow("CAD1100 opened only") << "CAD1100" << "" << "" << produto << 0 << "0";
    }
    void productScreensAskAboutTypedRecord()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, chave);
        QFETCH(QString, texto);
        QFETCH(QString, consulta);
        QFETCH(int, resposta);
        QFETCH(QString, esperado);
        auto &db = m_db->db();
        qortest::exec(db, "delete from CADUNMED where cdUnMed = 'XQZ'");
        if (codigo == "CAD1200" && texto.isEmpty())
            qortest::exec(db, "insert into CADUNMED (cdUnMed, deUnMed) values ('XQZ', 'CAIXA')");
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QPointer<QWidget> campo;
        abreNoCampo(w, codigo, campo);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClicks(campo, chave);
        QTest::keyClick(campo, Qt::Key_Tab);
        QPointer<QWidget> proximo = QApplication::focusWidget();
        QVERIFY(proximo && proximo != campo);
        if (texto.isEmpty()) {
            // nothing typed: the screen closes at once
            fechaPor(w, "Ctrl+F4");
            QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
            QVERIFY2(!op.mensagens.contains("Salvar as alterações?"), qPrintable(op.mensagens.join(u'|')));
            QCOMPARE(qortest::scalar(db, consulta).trimmed(), esperado);
            return;
        }
        QTest::keyClicks(proximo, texto);
        // Esc on the question: the screen stays, the text as typed, the keys in it
        op.teclas.insert("Salvar as alterações?", Qt::Key_Escape);
        fechaPor(w, "Ctrl+F4");
        QTRY_VERIFY(op.mensagens.contains("Salvar as alterações?"));
        QTRY_VERIFY(op.teclas.isEmpty());
        ativa(&w);
        QTRY_COMPARE(QApplication::focusWidget(), proximo.data());
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        QVERIFY(qobject_cast<QLineEdit *>(proximo.data()));
        QCOMPARE(qobject_cast<QLineEdit *>(proximo.data())->text().toUpper(), texto.toUpper());
        // then the answer of the row
        op.mensagens.clear();
        op.teclas.insert("Salvar as alterações?", Qt::Key(resposta));
        fechaPor(w, "Ctrl+F4");
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
        QVERIFY2(op.mensagens.contains("Salvar as alterações?"), qPrintable(op.mensagens.join(u'|')));
        QCOMPARE(qortest::scalar(db, consulta).trimmed(), esperado);
    }

    // The log-off or the exit with two screens holding typed records (CAD1200 a unit, CAD1900
    // over it a group): each screen is brought forward before its question, which names it in
    // its title bar, the one in front first. "Cancela" (Esc) on the first ends the whole close at once: no other screen
    // asked, both open as typed, nothing saved. "Sim" to both saves each one's own record.
    void closingAllAsksEachScreenInFront_data()
    {
        QTest::addColumn<QString>("fecho");
        for (const char *fecho : {"logoff", "sair"})
            QTest::newRow(fecho) << fecho;
    }
    void closingAllAsksEachScreenInFront()
    {
        QFETCH(QString, fecho);
        auto &db = m_db->db();
        const QString unidade = QStringLiteral("select count(*) from CADUNMED where cdUnMed = 'XQZ'");
        const QString grupo = QStringLiteral("select count(*) from CADPRO where upper(dePro) = 'LEGUMES NAO SALVOS'");
        qortest::exec(db, "delete from CADUNMED where cdUnMed = 'XQZ'");
        qortest::exec(db, "delete from CADPRO where upper(dePro) = 'LEGUMES NAO SALVOS'");
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QPointer<QWidget> campo;
        abreNoCampo(w, "CAD1200", campo);
        if (QTest::currentTestFailed())
            return;
        QPointer<QMdiSubWindow> unidades = w.mdiArea->activeSubWindow();
        QTest::keyClicks(campo, "XQZ");
        QTest::keyClick(campo, Qt::Key_Tab);
        QTest::keyClicks(foco(&w), "caixa grande");
        abrePorCodigo(w, "CAD1900");
        QTRY_COMPARE(w.mdiArea->subWindowList().size(), 2);
        QTRY_VERIFY(w.mdiArea->activeSubWindow() && w.mdiArea->activeSubWindow() != unidades);
        QPointer<QMdiSubWindow> grupos = w.mdiArea->activeSubWindow();
        QTRY_VERIFY(QApplication::focusWidget() && grupos->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(foco(&w), Qt::Key_Tab);
        QPointer<QWidget> nomeGrupo = QApplication::focusWidget();
        QTest::keyClicks(nomeGrupo, "legumes nao salvos");
        QTest::keyClick(nomeGrupo, Qt::Key_Tab);
        QTest::keyClicks(foco(&w), "3");
        // at each question: its title, and the screen in front
        QStringList vistos;
        op.aoVerMensagem = [&](QMessageBox *box) {
            QMdiSubWindow *frente = w.mdiArea->activeSubWindow();
            vistos << box->text() + " | " + box->windowTitle() + " | "
                          + (frente ? fTelaDaJanela(frente)->windowTitle() : QStringLiteral("(nenhuma)"));
        };
        const QString tituloUnidades = fTelaDaJanela(unidades)->windowTitle();
        const QString tituloGrupos = fTelaDaJanela(grupos)->windowTitle();
        QVERIFY(tituloUnidades != tituloGrupos);
        auto pergunta = [](const QString &titulo) {
            return QStringLiteral("Salvar as alterações? | ") + titulo + " | " + titulo;
        };
        op.teclas.insert("Salvar as alterações?", Qt::Key_Escape);
        fechaPor(w, fecho);
        // the closing runs from the event loop the wait turns: once the answer is taken and no
        // question stands, it has returned, and what it asks after Cancela it has asked; what it
        // left queued is handled before the count
        QTRY_VERIFY(op.teclas.isEmpty() && !QApplication::activeModalWidget());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY2(vistos.filter("Salvar").size() == 1, qPrintable(vistos.join(u'\n')));
        QCOMPARE(vistos.filter("Salvar").first(), pergunta(tituloGrupos));
        QVERIFY(w.isVisible());
        QCOMPARE(op.logins, 1);
        QVERIFY(unidades && grupos);
        QCOMPARE(w.mdiArea->subWindowList().size(), 2);
        QCOMPARE(qortest::scalar(db, unidade).trimmed(), QStringLiteral("0"));
        QCOMPARE(qortest::scalar(db, grupo).trimmed(), QStringLiteral("0"));
        QCOMPARE(qobject_cast<QLineEdit *>(nomeGrupo.data())->text().toUpper(), QStringLiteral("LEGUMES NAO SALVOS"));
        // "Sim" to each: asked in front, one after the other, each saving its own
        ativa(&w);
        vistos.clear();
        fechaPor(w, fecho);
        if (fecho == "sair")
            QTRY_VERIFY(!w.isVisible());
        else
            QTRY_COMPARE(op.logins, 2);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
        QCOMPARE(vistos.filter("Salvar"), (QStringList{pergunta(tituloGrupos), pergunta(tituloUnidades)}));
        QCOMPARE(qortest::scalar(db, unidade).trimmed(), QStringLiteral("1"));
        QCOMPARE(qortest::scalar(db, "select deUnMed from CADUNMED where cdUnMed = 'XQZ'").trimmed().toUpper(),
                 QStringLiteral("CAIXA GRANDE"));
        QCOMPARE(qortest::scalar(db, grupo).trimmed(), QStringLiteral("1"));
        op.aoVerMensagem = nullptr;
    }

    // CAD1400 "Contatos": a phone typed before the name, Enter, and the screen closed: the
    // refusal ("Campo requerido") keeps it open with the keys on the name's cell, so what is
    // typed next is the name, not a new phone; the same close then saves the contact.
    void refusedContactGivesTheKeysToItsName_data()
    {
        linhasPorFecho();
    }
    void refusedContactGivesTheKeysToItsName()
    {
        QFETCH(QString, fecho);
        auto &db = m_db->db();
        qortest::exec(db, "delete from CADCLIFORCONT where cdCliFor = '000040'");
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QPointer<QWidget> campo;
        abreNoCampo(w, "CAD1400", campo);
        if (QTest::currentTestFailed())
            return;
        TQorGrid *grade = gradeDaTela(w, "CAD1400", campo, "40");
        QVERIFY(grade);
        QCOMPARE(grade->CurrentCol(), 2);
        QTest::keyClick(foco(&w), Qt::Key_Tab);
        QCOMPARE(grade->CurrentCol(), 3);
        QTest::keyClicks(foco(&w), "4799990000");
        QTest::keyClick(foco(&w), Qt::Key_Return);
        fechaPor(w, fecho);
        QTRY_VERIFY(op.mensagens.contains("Campo requerido"));
        ativa(&w);
        QTRY_VERIFY(grade->InplaceEditor() && QApplication::focusWidget() == grade->InplaceEditor());
        QCOMPARE(grade->CurrentCol(), 2);
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        QCOMPARE(op.logins, 1);
        op.mensagens.clear();
        QTest::keyClicks(foco(&w), "maria");
        QTest::keyClick(foco(&w), Qt::Key_Return);
        fechaPor(w, fecho);
        if (fecho == "sair")
            QTRY_VERIFY(!w.isVisible());
        else if (fecho == "logoff")
            QTRY_COMPARE(op.logins, 2);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
        QCOMPARE(qortest::scalar(db, "select nmContato || '|' || nuFone from CADCLIFORCONT where cdCliFor = '000040'")
                     .trimmed(),
                 QStringLiteral("MARIA|4799990000"));
        QVERIFY2(!op.mensagens.contains("Campo requerido"), qPrintable(op.mensagens.join(u'|')));
    }

    // ADM1400: a group ticked for a user, then the row left by each road an operator takes;
    // the question "Salvar registro selecionado na tabela?" has "Sim" as its default, and the
    // key of the move held on (or typed again) does not put the focus on "Não": Enter keeps
    // the tick (read back from the database).
    void leavingARowAsksWithSimAsDefault_data()
    {
        QTest::addColumn<int>("linha"); // the row ticked
        QTest::addColumn<int>("tecla"); // the move away from it; 0 is a click on the user's field
        QTest::addColumn<int>("mods");
        QTest::newRow("Tab off the last cell") << 1 << int(Qt::Key_Tab) << int(Qt::NoModifier);
        QTest::newRow("Shift+Tab") << 2 << int(Qt::Key_Tab) << int(Qt::ShiftModifier);
        QTest::newRow("Down") << 1 << int(Qt::Key_Down) << int(Qt::NoModifier);
        QTest::newRow("Up") << 2 << int(Qt::Key_Up) << int(Qt::NoModifier);
        QTest::newRow("Page Down") << 1 << int(Qt::Key_PageDown) << int(Qt::NoModifier);
        QTest::newRow("click elsewhere") << 1 << 0 << int(Qt::NoModifier);
        QTest::newRow("F2") << 1 << int(Qt::Key_F2) << int(Qt::NoModifier);
    }
    void leavingARowAsksWithSimAsDefault()
    {
        QFETCH(int, linha);
        QFETCH(int, tecla);
        QFETCH(int, mods);
        auto &db = m_db->db();
        qortest::exec(db, "update or insert into ADMGRPUSUA (cdGrpUsua, deGrpUsua) values ('02', 'LINHAS') "
                          "matching (cdGrpUsua)");
        qortest::exec(db, "update or insert into ADMUSUA (cdUsua, nmUsua) values ('rt1', 'RODAS') matching (cdUsua)");
        qortest::exec(db, "delete from ADMGRPACESSO where cdUsua = 'rt1'");
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QPointer<QWidget> campo;
        abreNoCampo(w, "ADM1400", campo);
        if (QTest::currentTestFailed())
            return;
        auto *grade = fTelaDaJanela(w.mdiArea->activeSubWindow())->findChild<TQorGrid *>(QStringLiteral("Grid"));
        QVERIFY(grade);
        QTest::keyClicks(campo, "rt1");
        QTest::keyClick(campo, Qt::Key_Tab);
        QTRY_VERIFY(focoEm(grade));
        QVERIFY(grade->RowCount() >= 2);
        QCOMPARE(grade->CurrentRow(), 1);
        if (linha == 2)
            QTest::keyClick(foco(&w), Qt::Key_Down);
        QCOMPARE(grade->CurrentRow(), linha);
        const QString grupo = grade->AsStr(2, linha).trimmed();
        QTest::keyClick(foco(&w), Qt::Key_Space);
        QVERIFY(grade->GetAsBln(1, linha));

        const Qt::Key deNovo = tecla ? Qt::Key(tecla) : Qt::Key_Tab;
        QStringList vistos;
        op.aoVerMensagem = [&](QMessageBox *box) {
            QTest::keyClick(QApplication::focusWidget(), deNovo, Qt::KeyboardModifiers(mods));
            vistos << box->text() + " | " + (box->defaultButton() ? box->defaultButton()->text() : QStringLiteral("-"))
                          + " | "
                          + (QApplication::focusWidget() == box->defaultButton() ? QStringLiteral("keys on it")
                                                                                 : QStringLiteral("keys elsewhere"));
        };
        if (tecla)
            QTest::keyClick(foco(&w), Qt::Key(tecla), Qt::KeyboardModifiers(mods));
        else
            QTest::mouseClick(campo, Qt::LeftButton);
        QTRY_VERIFY(!vistos.isEmpty());
        QCOMPARE(vistos, QStringList{QStringLiteral("Salvar registro selecionado na tabela? | &Sim | keys on it")});
        QTRY_COMPARE(qortest::scalar(db, QStringLiteral("select count(*) from ADMGRPACESSO where cdUsua = 'rt1' and "
                                                        "cdGrpUsua = '%1'")
                                             .arg(grupo))
                         .trimmed(),
                     QStringLiteral("1"));
        op.aoVerMensagem = nullptr;
        ativa(&w);
        QTest::keyClick(foco(&w), Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
        qortest::exec(db, "delete from ADMGRPACESSO where cdUsua = 'rt1'");
    }

    // CAD1400 "Contas": a new account typed and stored by Tab off its last cell, then F5 on the
    // blank row that follows: the cursor stays on that row, so the next Tab and typing go into
    // it (they went into the stored account above, which its next save changed); F5 again asks
    // "Cancelar alterações no registro selecionado na tabela?" and "Sim" leaves the row blank.
    // The stored accounts read back as typed.
    void blankRowKeepsTheCursorOnF5()
    {
        auto &db = m_db->db();
        const QString contas = QStringLiteral("select list(cdConta || '|' || deNroBanco || '|' || deConta, ' ') from "
                                              "(select * from CADCLIFORCONTAS where cdCliFor = '000040' order by cdConta)");
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        TQorGrid *grade = nullptr;
        abreContas(w, grade);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(foco(&w), Qt::Key_Down);
        QCOMPARE(grade->CurrentRow(), 2);
        QTest::keyClicks(foco(&w), "237");
        QTest::keyClick(foco(&w), Qt::Key_Tab);
        QTest::keyClicks(foco(&w), "poupanca");
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(foco(&w), Qt::Key_Tab);
        QTRY_COMPARE(qortest::scalar(db, contas).trimmed(), QStringLiteral("001|341|CONTA CORRENTE 002|237|POUPANCA"));
        QTRY_COMPARE(grade->CurrentRow(), 3);
        QVERIFY(grade->IsBlankRow(3));
        QTRY_VERIFY(focoEm(grade));

        QTest::keyClick(foco(&w), Qt::Key_F5);
        QCOMPARE(grade->CurrentRow(), 3);
        QCOMPARE(grade->RowCount(), 3);
        QTest::keyClick(foco(&w), Qt::Key_Tab);
        QCOMPARE(grade->CurrentRow(), 3);
        QTest::keyClicks(foco(&w), "zzz");
        QCOMPARE(grade->CurrentRow(), 3);
        QCOMPARE(grade->AsStr(3, 2).trimmed(), QStringLiteral("POUPANCA"));
        QVERIFY(!grade->IsModifiedRow(2));
        QTest::keyClick(foco(&w), Qt::Key_F5);
        QTRY_COMPARE(op.mensagens, QStringList{QStringLiteral("Cancelar alterações no registro selecionado na tabela?")});
        QVERIFY(grade->IsBlankRow(3));
        QCOMPARE(grade->CurrentRow(), 3);
        // the question closed, the window manager gives the main window back its activation
        ativa(&w);
        QTRY_VERIFY(focoEm(grade));
        QTest::keyClick(foco(&w), Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
        QCOMPARE(qortest::scalar(db, contas).trimmed(), QStringLiteral("001|341|CONTA CORRENTE 002|237|POUPANCA"));
    }

    // CAD1400 "Contas": a stored account's description typed over, the main menu opened and
    // closed by keys (Alt+U, Esc, Esc): the cell keeps its typing and the grid its cell, so
    // Shift+Tab goes to the cell before in the same row and F5 asks, as without the menu,
    // "Cancelar alterações no registro selecionado na tabela?"; "Sim" gives the row back as
    // stored, nothing saved.
    void mainMenuKeepsTheGridCell()
    {
        auto &db = m_db->db();
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        TQorGrid *grade = nullptr;
        abreContas(w, grade);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(foco(&w), Qt::Key_Tab);
        QCOMPARE(grade->CurrentCol(), 3);
        QTest::keyClicks(foco(&w), "qqq");
        QTest::keyClick(foco(&w), Qt::Key_U, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        if (QApplication::focusWidget() == w.menuBar())
            QTest::keyClick(w.menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(focoEm(grade));
        QCOMPARE(grade->CurrentRow(), 1);
        QCOMPARE(grade->CurrentCol(), 3);
        QCOMPARE(op.mensagens, QStringList());
        QTest::keyClick(foco(&w), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(grade->CurrentCol(), 2);
        QCOMPARE(grade->CurrentRow(), 1);
        QCOMPARE(qortest::scalar(db, "select deConta from CADCLIFORCONTAS where cdCliFor = '000040'").trimmed(),
                 QStringLiteral("CONTA CORRENTE"));
        QTest::keyClick(foco(&w), Qt::Key_F5);
        QTRY_COMPARE(op.mensagens, QStringList{QStringLiteral("Cancelar alterações no registro selecionado na tabela?")});
        QTRY_COMPARE(grade->AsStr(3, 1).trimmed(), QStringLiteral("CONTA CORRENTE"));
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        QCOMPARE(qortest::scalar(db, "select deConta from CADCLIFORCONTAS where cdCliFor = '000040'").trimmed(),
                 QStringLiteral("CONTA CORRENTE"));
        // the question closed, the window manager gives the main window back its activation
        ativa(&w);
        QTRY_VERIFY(focoEm(grade));
        QCOMPARE(grade->CurrentCol(), 2);
        QTest::keyClick(foco(&w), Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
    }

    // Opening the main menu by Alt+letter from a field that refuses to be left blank (or
    // with an unknown code) does not leave the field: no refusal shows, and the field has
    // the keys again when the menu closes.
    void mainMenuDoesNotLeaveTheField_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("digitado");
        QTest::newRow("ADM1500 blank user") << "ADM1500" << "";
        QTest::newRow("ADM1100 unknown branch") << "ADM1100" << "99";
    }
    void mainMenuDoesNotLeaveTheField()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, digitado);
        Operador op;
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QPointer<QWidget> campo;
        abreNoCampo(w, codigo, campo);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClicks(campo, digitado);
        QTest::keyClick(campo, Qt::Key_U, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        if (QApplication::focusWidget() == w.menuBar())
            QTest::keyClick(w.menuBar(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), campo.data());
        QTest::qWait(50);
        QCOMPARE(op.mensagens, QStringList());
        QTest::keyClick(campo, Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
    }
};

QOR_DB_TEST(TestFechaTelas)
#include "tst_fechatelas.moc"
