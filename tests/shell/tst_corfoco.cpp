// Only the field that has the focus wears the focus colour: after a save, after a message
// box has taken the focus and given it back, after a wrong password. Worked by keys on
// real screens opened as the menu opens them, with real message boxes answered by Enter.

#include "FbClient.h"
#include "QorControlBase.h"
#include "QorControls.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorTelas.h"
#include "USysLogin.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

using qortest::exec;

// The window the test works. The offscreen platform gives no window the activation when a
// message box closes; a window manager gives it back to the window below, as done here.
QPointer<QWidget> g_janela;

QWidget *focado()
{
    if (!QApplication::focusWidget() && !QApplication::activeWindow()) {
        QWidget *w = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : g_janela.data();
        if (w) {
            w->activateWindow();
            QApplication::processEvents();
        }
    }
    return QApplication::focusWidget();
}

void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTRY_VERIFY(focado());
    QTest::keyClick(focado(), k, m);
}

void digita(const QString &texto)
{
    QTRY_VERIFY(focado());
    qortest::typeText(focado(), texto);
}

// Answers every message box with Enter, as the user would, and keeps its text.
class Respostas
{
public:
    Respostas()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box->property("respondida").toBool() || !box->isActiveWindow())
                return;
            box->setProperty("respondida", true);
            textos << box->text();
            QWidget *alvo = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(alvo, Qt::Key_Return);
        });
        m_timer.start();
    }
    QStringList textos;

private:
    QTimer m_timer;
};

// The fields of a window wearing their focus colour, by name.
QStringList acesos(QWidget *janela)
{
    QStringList l;
    const auto filhos = janela->findChildren<QWidget *>();
    for (QWidget *w : filhos) {
        auto *f = dynamic_cast<QorFieldLink *>(w);
        if (!f || !w->isVisible() || f->FocusedColor == clBtnFace())
            continue;
        if (f->Color() == f->FocusedColor)
            l << w->objectName();
    }
    l.sort();
    return l;
}

// What the window shows once everything pending has run: the focused field alone lit
// (nothing lit while the focus is on a control that is no field).
void soFocadoAceso(QWidget *janela, const QString &esperado)
{
    QTRY_COMPARE(focado() ? focado()->objectName() : QString(), esperado);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    auto *f = dynamic_cast<QorFieldLink *>(focado());
    QCOMPARE(acesos(janela), f ? QStringList{esperado} : QStringList());
}

// Tab until the named field has the focus, each control on the way checked.
void tabAte(QWidget *janela, const QString &nome)
{
    for (int i = 0; i < 12 && focado() && focado()->objectName() != nome; ++i) {
        tecla(Qt::Key_Tab);
        QApplication::processEvents();
        soFocadoAceso(janela, focado() ? focado()->objectName() : QString());
    }
    QCOMPARE(focado() ? focado()->objectName() : QString(), nome);
}

#define ACESO(janela, nome)                                                                                            \
    do {                                                                                                               \
        soFocadoAceso(janela, nome);                                                                                   \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

#define TAB_ATE(janela, nome)                                                                                          \
    do {                                                                                                               \
        tabAte(janela, nome);                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

} // namespace

class TestCorFoco : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    fb::Attachment &db() { return m_db->db(); }
    std::unique_ptr<QMdiArea> m_area;

    QWidget *abre(const QString &cdTela, const QString &objeto)
    {
        fAbreTela(nullptr, cdTela, objeto);
        QMdiSubWindow *sub = m_area->activeSubWindow();
        if (!sub && !m_area->subWindowList().isEmpty())
            sub = m_area->subWindowList().last();
        return fTelaDaJanela(sub);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        exec(db(), "update or insert into admconfig (cdfil, demasc, pemarkup) values ('01', '9.99.999', 20)");
        exec(db(), "insert into cadunmed (cdunmed, deunmed) values ('UN', 'UNIDADE')");
        exec(db(), "insert into cadpro (cdpro, depro, tppro, demasc, idativo) values ('000001', 'GRUPO', 'G', '1', 'S')");
        pDefineUsuario(QStringLiteral("adm"));
        pDefineFilial(QStringLiteral("01"));
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(1200, 850);
        m_area->show();
        g_janela = m_area.get();
        QVERIFY(QTest::qWaitForWindowActive(m_area.get()));
        pRegistraAreaTelas(m_area.get());
        pRegistraTelas();
    }
    void cleanup()
    {
        // a record a test leaves typed and not saved is dropped: the closing question
        // ("Salvar as alterações?") answered "Não"
        QTimer nao;
        nao.setInterval(20);
        QObject::connect(&nao, &QTimer::timeout, &nao, [] {
            // once a box: the button's click comes a moment after its key
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && !box->property("respondida").toBool()) {
                box->setProperty("respondida", true);
                QTest::keyClick(box, Qt::Key_N);
            }
        });
        nao.start();
        m_area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase()
    {
        pRegistraAreaTelas(nullptr);
        m_area.reset();
        qortest::clearLogin();
        m_db.reset();
    }

    // A new group saved with F2: the screen is cleared and the focus back on the code.
    void depoisDeSalvar()
    {
        Respostas r;
        QWidget *tela = abre(QStringLiteral("CAD1900"), QStringLiteral("CADGRPPRO"));
        QVERIFY(tela);
        ACESO(tela, QStringLiteral("CdPro"));
        TAB_ATE(tela, QStringLiteral("DePro")); // a blank code: a new group
        digita(QStringLiteral("BEBIDAS"));
        TAB_ATE(tela, QStringLiteral("DeMasc"));
        digita(QStringLiteral("1.01."));
        ACESO(tela, QStringLiteral("DeMasc"));
        tecla(Qt::Key_F2);
        QTRY_COMPARE(qortest::scalar(db(), "select count(*) from cadpro where depro = 'BEBIDAS'"), QString("1"));
        ACESO(tela, QStringLiteral("CdPro"));
        // and once more, the group saved loaded again and saved from its description
        digita(QStringLiteral("2"));
        TAB_ATE(tela, QStringLiteral("DePro"));
        tecla(Qt::Key_End);
        digita(QStringLiteral(" E SUCOS"));
        tecla(Qt::Key_F2);
        QTRY_COMPARE(qortest::scalar(db(), "select count(*) from cadpro where depro = 'BEBIDAS E SUCOS'"), QString("1"));
        ACESO(tela, QStringLiteral("CdPro"));
    }

    // A product saved without its description: the message, then the focus on the field.
    void depoisDeMensagem()
    {
        Respostas r;
        QWidget *tela = abre(QStringLiteral("CAD1100"), QStringLiteral("CADPRO"));
        QVERIFY(tela);
        ACESO(tela, QStringLiteral("cdPro"));
        digita(QStringLiteral("90"));
        tecla(Qt::Key_Tab); // a new product
        QTRY_VERIFY(focado() && focado()->objectName() != QLatin1String("cdPro"));
        ACESO(tela, focado()->objectName());
        tecla(Qt::Key_Tab, Qt::ShiftModifier);
        ACESO(tela, QStringLiteral("cdPro"));
        tecla(Qt::Key_F2);
        QTRY_VERIFY2(r.textos.contains(QStringLiteral("Campo requerido")), qPrintable(r.textos.join(u'|')));
        ACESO(tela, QStringLiteral("dePro"));
        digita(QStringLiteral("CAFE"));
        tecla(Qt::Key_Return);
        QTRY_VERIFY(focado() && focado()->objectName() != QLatin1String("dePro"));
        ACESO(tela, focado()->objectName());
        // the next field the save asks for, after its message
        tecla(Qt::Key_F2);
        QTRY_VERIFY(r.textos.count(QStringLiteral("Campo requerido")) >= 2);
        QTRY_VERIFY(!QApplication::activeModalWidget() && focado());
        ACESO(tela, focado()->objectName());
    }

    // A wrong password: the message, then the user's code again.
    void depoisDeSenhaErrada()
    {
        Respostas r;
        qortest::clearLogin();
        TfSysLogin dlg;
        g_janela = &dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        ACESO(&dlg, QStringLiteral("CdUsua"));
        digita(QStringLiteral("adm"));
        tecla(Qt::Key_Return);
        ACESO(&dlg, QStringLiteral("CdSenha"));
        digita(QStringLiteral("errada"));
        tecla(Qt::Key_Return);
        QTRY_COMPARE(r.textos, QStringList{QStringLiteral("Login ou senha inválidos")});
        ACESO(&dlg, QStringLiteral("CdUsua"));
        tecla(Qt::Key_Return);
        ACESO(&dlg, QStringLiteral("CdSenha"));
        dlg.reject();
        g_janela = m_area.get();
        pDefineUsuario(QStringLiteral("adm"));
        pDefineFilial(QStringLiteral("01"));
    }
};
QOR_DB_TEST(TestCorFoco)

#include "tst_corfoco.moc"
