// The truck look-up over 100,000 weighings, opened by F4 on the number of the truck screen
// (all weighings of the screen's kind) until its first page is painted, against the raw
// time to open its statement and read the first page of 100 rows through the database
// layer. Rounds alternate, on one fresh database.
//
// Usage: bench_cnspesagemtransp [weighings] [rounds]   (defaults 100000 and 15)

#include "BenchSupport.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorDisplayGrid.h"
#include "UCnsPrdPesagemSQL.h"
#include "UCnsPrdPesagemTransp.h"
#include "UPrdPesagemTransp.h"
#include "UQorConsultas.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>

namespace {

const QString kFiltro = QStringLiteral(" and p.tpTela = 'R' ");

// F4 on the number until the look-up's first page is painted; the look-up is then
// cancelled (outside the time).
qint64 lookupFirstPaint(TfPrdPesagemTransp &tela, int &rowsShown)
{
    QElapsedTimer t;
    qint64 ns = 0;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TfCnsPrdPesagemTransp *>(QApplication::activeModalWidget());
        if (!d)
            return;
        d->repaint();
        ns = t.nsecsElapsed();
        rowsShown = d->gdPesagem->model()->rowCount();
        d->bCancela->click();
    });
    tela.nuPesagem->setFocus();
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    t.start();
    QApplication::sendEvent(tela.nuPesagem, &f4);
    return ns;
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int weighings = bench::intArg(argc, argv, 1, 100000);
    const int rounds = bench::intArg(argc, argv, 2, 15);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    bench::setFolders(db, banco.dir().filePath(QStringLiteral("integ")));
    bench::execAll(db, {"insert into CADPRO (cdPro, dePro, cdUnMed, tpPro) values ('000001', 'SOJA', 'KG', 'P')",
                        "insert into CADCLIFOR (cdCliFor, nmCliFor) values ('000010', 'COOPERATIVA SUL')"});
    QElapsedTimer fillTimer;
    fillTimer.start();
    bench::fillTruckWeighings(db, weighings, QStringLiteral("000010"));
    std::printf("%d weighings written in %lld ms\n", weighings, fillTimer.elapsed());

    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    pRegistraConsultas();
    // no boxes: the port warning stops here
    qorSetMessagePresenter([](const QorMessageRequest &) { return QorAnswer::Ok; });

    TfPrdPesagemTransp tela;
    tela.pAjustaTela(nullptr, QString());
    tela.show();
    QCoreApplication::processEvents();

    const QString sql = fSQLCnsPrdPesagemTransp(QorFiltroPesagem(), false, kFiltro);
    int shown = 0;
    const bench::Alternated t = bench::alternate(
        2, rounds, [&] { return bench::rawFirstPage(db, sql, 100); }, [&] { return lookupFirstPaint(tela, shown); });
    const double rm = double(bench::median(t.first)) / 1e6, pm = double(bench::median(t.second)) / 1e6;
    std::printf("weighings of the screen's kind:   %d\n", (weighings + 1) / 2);
    std::printf("rows in the list when painted:     %d\n", shown);
    std::printf("raw open + first page (median):   %8.3f ms\n", rm);
    std::printf("F4 to look-up first paint:        %8.3f ms\n", pm);
    std::printf("ratio:                            %8.2f x (goal <= 2)\n", pm / rm);
    return 0;
}
