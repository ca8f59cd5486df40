/*
 * Opens four system screens by registered name inside an MDI area, asking for each one twice, and
 * checks the window count, the titles and the global screen pointers. It then closes them all and
 * waits for those pointers to clear.
 */
#include "../registries/CadastroTestSupport.h"

#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "UQorTelas.h"
#include "USysGrpTela.h"
#include "USysParam.h"
#include "USysTela.h"
#include "USysTpSistema.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using qortest::CadastroFixture;

class TestTelasSys : public QObject
{
    Q_OBJECT
private slots:
    // The four screens open by their object names as child windows, one instance each.
    void registradas()
    {
        // Declared before the area, so it is destroyed after it and outlives any child window
        // still there.
        CadastroFixture fx;
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        pRegistraAreaTelas(&area);
        pRegistraTelas();
        const QList<QPair<QString, QString>> telas = {
            {"SYSTELA", "SYS1100 - Telas do Sistema"},
            {"SYSGRPTELA", "SYS1200 - Grupos de Telas do Sistema"},
            {"SYSPARAM", "SYS1400 - Parâmetros do sistema"},
            {"SYSTPSISTEMA", "SYS1500 - Tipos de Sistema"}};
        for (const auto &t : telas) {
            QVERIFY(fTelaRegistrada(t.first));
            // The first seven characters of the title are the screen's code, "SYS1100" for
            // SYSTELA.
            QCOMPARE(fAbreTela(nullptr, t.second.left(7), t.first), 0);
            QCOMPARE(fAbreTela(nullptr, t.second.left(7), t.first), 0); // the open one again
        }
        // Eight opens must leave four windows; a second instance of any screen would raise the
        // count.
        QCOMPARE(area.subWindowList().size(), 4);
        QStringList titulos;
        for (QMdiSubWindow *s : area.subWindowList())
            titulos << fTelaDaJanela(s)->windowTitle();
        for (const auto &t : telas)
            QVERIFY2(titulos.contains(t.second), qPrintable(titulos.join('|')));
        QVERIFY(fSysTela && fSysGrpTela && fSysParam && fSysTpSistema);
        area.closeAllSubWindows();
        // Polled, since deferred deletions need the event loop to run.
        QTRY_COMPARE(area.subWindowList().size(), 0);
        QTRY_VERIFY(!fSysTela && !fSysGrpTela && !fSysParam && !fSysTpSistema);
        // The area is local, so its registered address would dangle after the return.
        pRegistraAreaTelas(nullptr);
    }
};

QOR_DB_TEST(TestTelasSys)
#include "tst_telassys.moc"
