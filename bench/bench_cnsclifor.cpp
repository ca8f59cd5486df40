// Time from the refresh of the client look-up with a word search on the name (words folded
// by the database) until its first rows are shown, against the raw open of the same
// statement and the read of its first page of 100 rows through the database layer, over a
// table of partners. The two roads alternate, on one fresh database.
//
// Usage: bench_cnsclifor [rows] [rounds]   (defaults 100000 and 10)

#include "BenchSupport.h"
#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "UCnsCadCliFor.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

using bench::median;

qint64 lookupFirstRows(TfCnsCadCliFor *f, int &rowsShown)
{
    QElapsedTimer t;
    t.start();
    f->AtlzSG();
    f->gdCadCliFor->repaint();
    const qint64 ns = t.nsecsElapsed();
    rowsShown = f->SDS->FetchedCount();
    return ns;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = bench::intArg(argc, argv, 1, 100000);
    const int rounds = bench::intArg(argc, argv, 2, 10);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    pDefineUsuario(QStringLiteral("adm"));
    db.executeImmediate(QStringLiteral("update sysconfig set IDCNSCLIFORPORSEMELHANCA = 'S'"));
    QElapsedTimer seed;
    seed.start();
    db.executeImmediate(QStringLiteral("insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CAMPINAS', NULL)"));
    // names of a few words each, spread over the alphabet
    db.executeImmediate(
        QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                       "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran, tpPessoa, "
                       "nuCpfCnpj, cdCid, cdCep, nuFone, tpStatus) values (lpad(:i + 1, 6, '0'), "
                       "'EMPRESA ' || ascii_char(65 + mod(:i * 7, 26)) || ' ' || mod(:i * 7919, 100003) || "
                       "' COMERCIO LTDA', 'LOJA ' || :i, 'S', 'N', 'N', 'J', lpad(:i, 14, '0'), '0001', "
                       "'13010000', '19 3' || lpad(mod(:i, 10000), 7, '0'), case when mod(:i, 10) = 0 then 'C' "
                       "else null end); i = i + 1; end end")
            .arg(rows));
    std::printf("seeded %d partners in %.1f s\n", rows, double(seed.elapsed()) / 1000.0);

    auto *f = new TfCnsCadCliFor;
    f->nmCliFor->setText(QStringLiteral("EMPRESA COMERCIO"));
    const QString sql = f->fMontaSQL();
    int shown = 0, lidas = 0;
    const bench::Alternated t = bench::alternate(
        2, rounds, [&] { return bench::rawFirstPage(db, sql, 100, &lidas); }, [&] { return lookupFirstRows(f, shown); });
    delete f;
    const double r = double(median(t.first)) / 1e6;
    const double g = double(median(t.second)) / 1e6;
    std::printf("partners in the table:             %d\n", rows);
    std::printf("rows read by the raw page:         %d\n", lidas);
    std::printf("rows held when the list is shown:  %d\n", shown);
    std::printf("raw open + first page (median):    %8.3f ms\n", r);
    std::printf("look-up refresh to first rows:     %8.3f ms\n", g);
    std::printf("ratio:                             %8.2f x (goal <= 3)\n", g / r);
    return 0;
}
