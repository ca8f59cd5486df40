#include "QorTest.h"

#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorLookup.h"
#include "QorReadProgress.h"
#include "QorTestMessages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A large result that comes slowly: every read waits a little, as a far server would.
// Rows are made from their number, so nothing is held in memory.
class SlowDataSet : public TQorDataSet
{
public:
    explicit SlowDataSet(int total) : total(total) {}
    const int total;
    int fetched = 0;
    bool active = false;

    void open()
    {
        emit aboutToReset();
        active = true;
        fetched = 0;
        emit reset();
    }
    bool Active() const override { return active; }
    int FieldCount() const override { return 2; }
    QString FieldName(int f) const override { return f ? QStringLiteral("NOME") : QStringLiteral("CODIGO"); }
    int FetchedCount() const override { return fetched; }
    bool AllFetched() const override { return fetched >= total; }
    int FetchMore(int count) override
    {
        QThread::msleep(20);
        const int n = std::min(count, total - fetched);
        fetched += n;
        return n;
    }
    QString FieldText(int row, int f) const override
    {
        if (row >= fetched)
            return {};
        return f ? QStringLiteral("Produto %1").arg(row + 1) : QString::number(row + 1);
    }
};

// A display grid over the data set, alone on a shown form, with the focus.
TQorDisplayGrid *gradeMostrada(QWidget &form, SlowDataSet &ds)
{
    auto *grid = new TQorDisplayGrid(&form);
    (new QVBoxLayout(&form))->addWidget(grid);
    grid->SetDataSet(&ds);
    ds.open();
    form.resize(400, 300);
    form.show();
    grid->setFocus();
    QCoreApplication::processEvents();
    return grid;
}

} // namespace

class TestDisplayGridRead : public QObject
{
    Q_OBJECT

private slots:
    void escStopsAFullReadAndKeepsTheRowsRead()
    {
        SlowDataSet ds(2'000'000);
        QWidget form;
        TQorDisplayGrid *grid = gradeMostrada(form, ds);
        QCOMPARE(grid->CurrentRecord(), 0);

        // the operator waits for the progress window, reads the count and presses Esc
        int atEsc = -1;
        QString shown;
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto *p = qobject_cast<TQorReadProgress *>(QApplication::activeModalWidget());
            if (!p || !p->isVisible())
                return;
            watch.stop();
            atEsc = ds.fetched;
            shown = p->findChild<QLabel *>(QStringLiteral("lbMsg"))->text();
            QTest::keyClick(p, Qt::Key_Escape);
        });
        watch.start();
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);

        QVERIFY(atEsc > 0);
        QVERIFY(shown.startsWith(QStringLiteral("Lendo registros: ")));
        QVERIFY(ds.fetched < ds.total);
        // at most the step under way when Esc came is read after it (and the page the
        // view asks for once it stands on the last row)
        QVERIFY(ds.fetched - atEsc <= 10000 + grid->Model()->PageSize);
        QCOMPARE(grid->Model()->rowCount(), ds.fetched);
        // the grid stands on the last row read when the read stopped
        QVERIFY(grid->CurrentRecord() >= atEsc - 1);
        QVERIFY(grid->CurrentRecord() >= ds.fetched - 1 - grid->Model()->PageSize);
        QCOMPARE(grid->ColumnText(1), QString::number(grid->CurrentRecord() + 1));
        QVERIFY(!QApplication::activeModalWidget());

        // the rows read stay; moving about reads no more than it needs
        const int kept = ds.fetched;
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(grid->CurrentRecord(), 0);
        QCOMPARE(grid->Model()->rowCount(), kept);
        QCOMPARE(grid->Model()->data(grid->Model()->index(kept - 1, 1)).toString(),
                 QStringLiteral("Produto %1").arg(kept));
    }

    // A search of the list stopped by Esc while it reads says it was stopped: the rows it did
    // not read may hold what was asked ("A pesquisa não encontrou resultados" told the
    // operator that no partner started with a text thousands of them started with).
    void escStoppedSearchSaysItWasStopped()
    {
        qortest::MessageCatcher msg;
        SlowDataSet ds(2'000'000);
        QWidget form;
        TQorDisplayGrid *grid = gradeMostrada(form, ds);

        // the search box takes Enter; then the operator waits for the read's window and
        // presses Esc (a timer of its own: the first is still inside its Enter)
        bool pesquisou = false;
        int atEsc = -1;
        QTimer busca, espera;
        busca.setInterval(10);
        espera.setInterval(10);
        connect(&busca, &QTimer::timeout, this, [&] {
            if (auto *d = form.findChild<TQorSearchDialog *>(); d && d->isVisible()) {
                busca.stop();
                pesquisou = true;
                QTest::keyClick(d->edPesquisa, Qt::Key_Return);
            }
        });
        connect(&espera, &QTimer::timeout, this, [&] {
            if (auto *p = qobject_cast<TQorReadProgress *>(QApplication::activeModalWidget()); p && p->isVisible()) {
                espera.stop();
                atEsc = ds.fetched;
                QTest::keyClick(p, Qt::Key_Escape);
            }
        });
        busca.start();
        espera.start();
        // no code starts with X
        QTest::keyClick(grid, Qt::Key_X);
        QTRY_VERIFY(!msg.texts().isEmpty());
        QVERIFY(pesquisou);
        QVERIFY(atEsc > 0);
        QVERIFY(ds.fetched < ds.total);
        QCOMPARE(msg.texts().size(), 1);
        const QString dito = msg.texts().constFirst();
        QVERIFY2(dito.startsWith(QStringLiteral("Pesquisa interrompida: nenhum dos ")), qPrintable(dito));
        QVERIFY2(dito.contains(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ds.fetched)), qPrintable(dito));
        // the row current before the search stays current
        QCOMPARE(grid->CurrentRecord(), 0);

        // a search read to its end that finds nothing says so as before
        SlowDataSet pequeno(300);
        grid->SetDataSet(&pequeno);
        pequeno.open();
        msg.clear();
        pesquisou = false;
        busca.start();
        QTest::keyClick(grid, Qt::Key_X);
        QTRY_COMPARE(msg.texts(), QStringList{QStringLiteral("A pesquisa não encontrou resultados")});
        QVERIFY(pesquisou);
    }

    // The look-up list reads the rest of a large result the same way: Ctrl+End shows how
    // far the read got, Esc stops it within the step under way, and the rows read stay with
    // the rest still to come.
    void escStopsALookupListsFullRead()
    {
        const int total = 2'000'000;
        int fetched = 0;
        QWidget form;
        auto *lookup = new TQorLookup(&form);
        (new QVBoxLayout(&form))->addWidget(lookup);
        for (int i = 0; i < 2; ++i)
            lookup->Columns()->Add();
        auto linhas = [&](int n) {
            QThread::msleep(20); // as a far server would
            const int ate = std::min(total, fetched + n);
            lookup->SetRowCount(ate);
            for (int r = fetched; r < ate; ++r) {
                lookup->SetCellText(1, r + 1, QString::number(r + 1));
                lookup->SetCellText(2, r + 1, QStringLiteral("Produto %1").arg(r + 1));
            }
            fetched = ate;
            return fetched < total;
        };
        linhas(100);
        bool liberado = false;
        lookup->SetPendingRows([&](int n) { return linhas(n < 0 ? total : n); }, [&] { liberado = true; });
        form.resize(400, 300);
        form.show();
        lookup->setFocus();
        QCoreApplication::processEvents();

        int atEsc = -1;
        QString shown;
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto *p = qobject_cast<TQorReadProgress *>(QApplication::activeModalWidget());
            if (!p || !p->isVisible())
                return;
            watch.stop();
            atEsc = fetched;
            shown = p->findChild<QLabel *>(QStringLiteral("lbMsg"))->text();
            QTest::keyClick(p, Qt::Key_Escape);
        });
        watch.start();
        QTest::keyClick(lookup, Qt::Key_End, Qt::ControlModifier);

        QVERIFY(atEsc > 0);
        QVERIFY(shown.startsWith(QStringLiteral("Lendo registros: ")));
        QVERIFY(fetched < total);
        // at most the step under way when Esc came is read after it (and the page the list
        // asks for once it stands on the last row)
        QVERIFY(fetched - atEsc <= 10000 + lookup->FetchPage);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(lookup->RowCount(), fetched);
        // on the last row read when the read stopped
        QVERIFY(lookup->CurrentRow() >= atEsc);
        QVERIFY(lookup->CurrentRow() >= fetched - lookup->FetchPage);
        QCOMPARE(lookup->AsStr(2, fetched), QStringLiteral("Produto %1").arg(fetched));
        QVERIFY(lookup->HasPendingRows());
        QVERIFY(!liberado);
    }
};
QOR_TEST(TestDisplayGridRead)

#include "tst_displaygridread.moc"
