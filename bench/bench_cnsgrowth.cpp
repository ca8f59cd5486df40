// Two look-ups as their tables grow, from the label weighing screen, each step against its
// raw road: the same select opened on the connection's kept read transaction, its first page
// of 100 rows read and painted in a plain table view already on screen. The product
// look-up's statement is built on the raw road too, inside the time, as its refresh builds
// it (fMontaSQL: the look at the first rows in the list's order, the word tables' vocabulary
// and counts), so that both roads do the same work up to the list; the label weighing
// look-up's refresh asks nothing before its select, which is taken from the look-up.
//
// - Products (F4 on the product code): `rows` products.
// - Label weighings (F4 on the weighing number): `rows` weighed pieces, one every 30 s.
//
// Both look-ups open with an empty list until the operator refreshes it, so the open is
// F4, the look-up painted, the refresh with no filter, until its first page is painted.
// The searches are typed into the filters of a look-up held open, then the refresh, until
// its list is painted again: description words for the products; a two-day period and a
// product for the weighings.
//
// Rounds alternate, the road that goes first swapping every round, on one fresh database
// filled in key order in one transaction per table, its indexes built afterwards.
//
// Usage: bench_cnsgrowth [rows] [rounds]   (defaults 100000 and 10)

#include "BenchSupport.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "UCnsCadPro.h"
#include "UCnsPrdPesagemEtiq.h"
#include "UPrdPesagemEtiq.h"
#include "UQorConsultas.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

using bench::median;

// One piece every 30 seconds, the newest a minute ago.
constexpr int kSegundosEntrePecas = 30;

void fillProducts(fb::Attachment &db, int rows)
{
    // a first word of twenty (one product in twenty each), a second of thirteen and a
    // number; the hierarchy follows the first word; codes of six digits in order
    db.executeImmediate(
        QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < %1) do begin "
            "insert into CADPRO (cdPro, tpPro, deMasc, dePro, cdUnMed, vlVenda, idAtivo, idServPro) values ("
            "lpad(mod(:i + 1, 1000000), 6, '0'), 'P', '1.' || lpad(mod(:i, 20) + 1, 2, '0'), "
            "decode(mod(:i, 20), 0, 'PARAFUSO', 1, 'PORCA', 2, 'ARRUELA', 3, 'CAIXA', 4, 'SACO', 5, 'TAMPA', "
            "6, 'FRASCO', 7, 'ETIQUETA', 8, 'BOBINA', 9, 'FITA', 10, 'CHAPA', 11, 'BARRA', 12, 'TUBO', "
            "13, 'CONEXAO', 14, 'LUVA', 15, 'BUCHA', 16, 'PREGO', 17, 'REBITE', 18, 'MOLA', 'PINO') || ' ' || "
            "decode(mod(:i * 7, 13), 0, 'SEXTAVADO', 1, 'ZINCADO', 2, 'INOX', 3, 'GALVANIZADO', 4, 'PLASTICO', "
            "5, 'PAPELAO', 6, 'ACO', 7, 'LATAO', 8, 'COBRE', 9, 'ALUMINIO', 10, 'NYLON', 11, 'BORRACHA', "
            "'MADEIRA') || ' ' || mod(:i * 7919, 100003), 'KG', 10 + mod(:i, 500), 'S', 'P'); "
            "i = i + 1; end end")
            .arg(rows));
}

void fillLabelWeighings(fb::Attachment &db, int rows)
{
    // numbered from 1, the oldest first; products cycling over the first fifty
    db.executeImmediate(QStringLiteral("execute block as declare i integer = 1; declare s bigint; declare t timestamp; "
                                       "begin t = current_timestamp; while (i <= %1) do begin "
                                       "s = -((%1 - :i) * %2 + 60); "
                                       "insert into prdPesagem (nuPesagem, dtPesagem, cdCliFor, cdPro, nuLote, "
                                       "qtMilheiro, qtPesagem, vlPesoTar) values (:i, dateadd(:s second to :t), "
                                       "'000010', lpad(mod(:i, 50) + 1, 6, '0'), 'L' || (:i / 1000), 3, "
                                       "12.345 + mod(:i, 100), 0.5); i = i + 1; end end")
                            .arg(rows)
                            .arg(kSegundosEntrePecas));
    bench::restartWeighingSequence(db, rows + 1);
}

// F4 on `field`, the look-up painted, its refresh with no filter, until its first page is
// painted.
qint64 lookupOpen(QWidget *field, int &rowsShown)
{
    QElapsedTimer t;
    qint64 ns = 0;
    t.start();
    bench::withLookup<TfCnsGradeBase>(field, [&](TfCnsGradeBase *d) {
        bench::PaintCounter paints;
        d->Grade->viewport()->installEventFilter(&paints);
        bench::exposeAndPaint(d, paints);
        const int vazia = paints.paints;
        d->bRefazLista->click();
        d->Grade->repaint();
        ns = t.nsecsElapsed();
        rowsShown = d->Grade->model()->rowCount();
        d->Grade->viewport()->removeEventFilter(&paints);
        if (paints.paints == vazia)
            std::fprintf(stderr, "the look-up's first page was not painted\n");
    });
    return ns;
}

void report(const char *what, int shown, int rawRows, const bench::Alternated &t, const char *road)
{
    const double r = double(median(t.first)) / 1e6, g = double(median(t.second)) / 1e6;
    std::printf("%s: rows in the list %d, raw rows painted %d\n", what, shown, rawRows);
    std::printf("  raw open + first page painted (median): %10.3f ms\n", r);
    std::printf("  %-38s %10.3f ms\n", road, g);
    std::printf("  ratio: %.2fx\n", g / r);
    std::fflush(stdout);
}

// The raw road's statement: built as the look-up's refresh builds it (empty: the look-up's
// own, taken once).
using Monta = std::function<QString()>;

// The raw road: the statement built (when the look-up builds it with looks of its own),
// opened and its first page painted.
qint64 rawRoad(fb::Attachment &db, const QString &sql, const Monta &monta, bench::RawView &raw, int *rawRows)
{
    QElapsedTimer t;
    t.start();
    const QString s = monta ? monta() : sql;
    const qint64 montagem = t.nsecsElapsed();
    return montagem + bench::rawFirstPagePainted(db, s, 100, raw, rawRows);
}

// The open of the look-up behind `field`, against its select without a filter.
void measureOpen(const char *what, QWidget *field, fb::Attachment &db, bench::RawView &raw, int rounds,
                 const Monta &monta = {})
{
    QString sql;
    bench::withLookup<TfCnsGradeBase>(field, [&](TfCnsGradeBase *d) {
        d->bRefazLista->click();
        sql = d->SDS->CommandText();
    });
    if (monta && monta() != sql)
        std::fprintf(stderr, "%s: the raw road builds another statement than the look-up's\n", what);
    int shown = 0, rawRows = 0;
    const bench::Alternated t = bench::alternate(
        2, rounds, [&] { return rawRoad(db, sql, monta, raw, &rawRows); }, [&] { return lookupOpen(field, shown); });
    report(what, shown, rawRows, t, "F4, refresh, first page painted (median):");
}

// A search typed into the look-up behind `field`, held open, against its select.
template <class Lookup>
void measureSearch(const char *what, QWidget *field, fb::Attachment &db, bench::RawView &raw, int rounds,
                   const std::function<void(Lookup *)> &clear, const std::function<void(Lookup *)> &type,
                   const std::function<QString(Lookup *)> &monta = {})
{
    bench::withLookup<Lookup>(field, [&](Lookup *d) {
        type(d);
        d->bRefazLista->click();
        const QString sql = d->SDS->CommandText();
        int shown = 0, rawRows = 0;
        // the filters typed again before the raw road builds its statement (the look-up's
        // road leaves them typed, but clears them on its way)
        const Monta m = monta ? Monta([&] {
            type(d);
            return monta(d);
        })
                              : Monta();
        if (m && m() != sql)
            std::fprintf(stderr, "%s: the raw road builds another statement than the look-up's\n", what);
        const bench::Alternated t = bench::alternate(
            2, rounds, [&] { return rawRoad(db, sql, m, raw, &rawRows); },
            [&] {
                return bench::searchPainted(
                    d->bRefazLista, d->Grade, [&] { clear(d); }, [&] { d->SDS->Close(); }, [&] { type(d); }, shown);
            });
        report(what, shown, rawRows, t, "typed + refresh to paint (median):");
        clear(d); // no filter left in the layout kept on closing
    });
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int rows = bench::intArg(argc, argv, 1, 100000);
    const int rounds = bench::intArg(argc, argv, 2, 10);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    bench::setFolders(db, banco.dir().filePath(QStringLiteral("integ")));
    bench::execAll(db, {"insert into CADCLIFOR (cdCliFor, nmCliFor) values ('000010', 'CLIENTE')"});
    QElapsedTimer fill;
    fill.start();
    bench::fillWithoutIndexes(db, QStringLiteral("CADPRO"), [&] { fillProducts(db, rows); });
    std::printf("%d products written and indexed in %lld ms\n", rows, fill.restart());
    bench::fillWithoutIndexes(db, QStringLiteral("PRDPESAGEM"), [&] { fillLabelWeighings(db, rows); });
    std::printf("%d label weighings written and indexed in %lld ms\n", rows, fill.elapsed());
    std::fflush(stdout);

    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    pRegistraConsultas();
    // no boxes: the port warning stops here
    qorSetMessagePresenter([](const QorMessageRequest &) { return QorAnswer::Ok; });

    TfPrdPesagemEtiq tela;
    tela.show();
    QCoreApplication::processEvents();
    bench::RawView raw;

    // products: the raw road builds the statement as the look-up does
    TfCnsCadPro montaProdutos;
    measureOpen("products, open", tela.cdPro, db, raw, rounds, [&] { return montaProdutos.fMontaSQL(); });
    struct Palavras
    {
        const char *texto;
        const char *o_que;
    };
    for (const Palavras &p : {Palavras{"PARAFUSO", "one product in 20"},
                              Palavras{"PARAFUSO SEXTAVADO", "one in 260"},
                              Palavras{"XYZZY", "in no product"}}) {
        const QByteArray what = QByteArray("products, description \"") + p.texto + "\" (" + p.o_que + ")";
        measureSearch<TfCnsCadPro>(
            what.constData(), tela.cdPro, db, raw, rounds, [](TfCnsCadPro *d) { d->dePro->setText(QString()); },
            [&](TfCnsCadPro *d) { d->dePro->setText(QString::fromLatin1(p.texto)); },
            [](TfCnsCadPro *d) { return d->fMontaSQL(); });
    }

    // label weighings
    measureOpen("label weighings, open", tela.nuPesagem, db, raw, rounds);
    const QDate meio =
        QDateTime::currentDateTime().addSecs(-qint64(rows) * kSegundosEntrePecas / 2).date();
    const QString ini = meio.toString(QStringLiteral("dd/MM/yyyy"));
    const QString fim = meio.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    const QByteArray periodo = "label weighings, period " + ini.toLatin1() + " to " + fim.toLatin1();
    measureSearch<TfCnsPrdPesagemEtiq>(
        periodo.constData(), tela.nuPesagem, db, raw, rounds,
        [](TfCnsPrdPesagemEtiq *d) {
            d->dtIni->setText(QString());
            d->dtFim->setText(QString());
        },
        [&](TfCnsPrdPesagemEtiq *d) {
            d->dtIni->setDate(ini);
            d->dtFim->setDate(fim);
        });
    measureSearch<TfCnsPrdPesagemEtiq>(
        "label weighings, product 000007 (one piece in 50)", tela.nuPesagem, db, raw, rounds,
        [](TfCnsPrdPesagemEtiq *d) { d->cdPro->setText(QString()); },
        [](TfCnsPrdPesagemEtiq *d) { d->cdPro->setText(QStringLiteral("000007")); });
    return 0;
}
