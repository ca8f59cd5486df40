// Every stop of a screen's Tab chain shows its focus, by keys on real screens: no stop on a
// field no one can see or on a strip or list that draws nothing of it, and no stop that
// selects a whole text for the next key to wipe.

#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "USys0001.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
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

    QWidget *abre(TfSys0001 &w, const QString &tela, const QString &tabela)
    {
        w.resize(1200, 850);
        w.show();
        if (!QTest::qWaitForWindowActive(&w) || fAbreTela(&w, tela, tabela) != 0
            || !QTest::qWaitFor([&w] { return w.mdiArea->activeSubWindow() != nullptr; }, QOR_TEST_ESPERA_MS))
            return nullptr;
        return fTelaDaJanela(w.mdiArea->activeSubWindow());
    }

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
        QWidget *tela = abre(w, QStringLiteral("CAD1400"), QStringLiteral("CADCLIFOR"));
        QVERIFY(tela);
        QTRY_VERIFY(focadoNaTela() && focadoNaTela()->objectName() == QLatin1String("CdCliFor"));
        QWidget *codigo = focadoNaTela();
        QTest::keyClick(codigo, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY2(semFoco(focadoNaTela(), tela).isEmpty(), qPrintable(semFoco(focadoNaTela(), tela)));
        QVERIFY(focadoNaTela() != codigo);
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
QOR_DB_TEST(TestFocoVisivel)

#include "tst_focovisivel.moc"
