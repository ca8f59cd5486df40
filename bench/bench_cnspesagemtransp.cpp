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
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kFiltro = QStringLiteral(" and p.tpTela = 'R' ");

qint64 median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void fill(fb::Attachment &db, int weighings)
{
    fb::Transaction tr(db);
    fb::Statement st(db, tr,
                     QStringLiteral("insert into prdPesagem (nuPesagem, nuPlaca, cdPro, cdCliFor, dtPesagem, dtFecha, "
                                    "qtPesagem, qtSaida, tpPesagem, tpTela, nmMotorista) values (?, ?, '000001', '000010', "
                                    "dateadd(? minute to current_timestamp), dateadd(? minute to current_timestamp), ?, ?, "
                                    "'A', ?, 'MOTORISTA')"));
    for (int i = 1; i <= weighings; ++i) {
        const qint64 minutos = qint64(weighings - i) * 5 + 60;
        st.bind({qint64(i), QStringLiteral("ABC%1").arg(i % 10000, 4, 10, QLatin1Char('0')), -minutos, 30 - minutos,
                 qint64(18000 + i % 1000), qint64(6000 + i % 500), QString(i % 2 ? QStringLiteral("R") : QStringLiteral("E"))});
        st.execute();
    }
    tr.commit();
}

qint64 rawFirstPage(fb::Attachment &db, const QString &sql, int page)
{
    QElapsedTimer t;
    t.start();
    fb::Transaction tr(db);
    fb::Statement st(db, tr, sql);
    st.execute();
    int n = 0;
    qsizetype chars = 0;
    while (n < page && st.fetch()) {
        for (int i = 0; i < st.columnCount(); ++i)
            chars += st.text(i).size();
        ++n;
    }
    const qint64 ns = t.nsecsElapsed();
    st.close();
    tr.rollback();
    if (n != page || chars == 0)
        std::fprintf(stderr, "raw page read %d rows\n", n);
    return ns;
}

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
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int weighings = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 15;

    QTemporaryDir dir;
    if (!bench::startEngine(dir))
        return 1;
    const QString path = dir.filePath(QStringLiteral("bench.fdb"));
    if (!bench::createProgramDatabase(path))
        return 1;
    bench::DataModule dm(path);
    fb::Attachment &db = dm.db();
    {
        fb::Transaction tr(db);
        fb::Statement cfg(db, tr, QStringLiteral("update SYSCONFIG set dePathInteg = ?"));
        cfg.bind({dir.filePath(QStringLiteral("integ"))});
        cfg.execute();
        fb::Statement pro(db, tr, QStringLiteral("insert into CADPRO (cdPro, dePro, cdUnMed, tpPro) values ('000001', 'SOJA', 'KG', 'P')"));
        pro.execute();
        fb::Statement cli(db, tr, QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor) values ('000010', 'COOPERATIVA SUL')"));
        cli.execute();
        tr.commit();
    }
    QElapsedTimer fillTimer;
    fillTimer.start();
    fill(db, weighings);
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
    std::vector<qint64> raw, painted;
    for (int r = 0; r < rounds + 2; ++r) {
        const qint64 w = rawFirstPage(db, sql, 100);
        const qint64 s = lookupFirstPaint(tela, shown);
        if (r >= 2) { // the first rounds warm the caches
            raw.push_back(w);
            painted.push_back(s);
        }
    }
    const double rm = double(median(raw)) / 1e6, pm = double(median(painted)) / 1e6;
    std::printf("weighings of the screen's kind:   %d\n", (weighings + 1) / 2);
    std::printf("rows in the list when painted:     %d\n", shown);
    std::printf("raw open + first page (median):   %8.3f ms\n", rm);
    std::printf("F4 to look-up first paint:        %8.3f ms\n", pm);
    std::printf("ratio:                            %8.2f x (goal <= 2)\n", pm / rm);
    return 0;
}
