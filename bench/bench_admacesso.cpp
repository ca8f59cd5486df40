// The rights grid of the access-control screen over 500 screens x 20 groups (10,000
// rows), against the raw select of the same rows through the database layer, each value
// read as text. The roads alternate; the medians are printed with their ratio (goal: at
// most 2x).
//
// Usage: bench_admacesso [rounds]   (default 9)

#include "BenchSupport.h"
#include "QorControls.h"
#include "QorGrid.h"
#include "UAdmAcesso.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The grid's own statement, as the screen sends it for a user who is not the support user.
const QString kSelect = QStringLiteral(
    "select sysTela.cdTela, sysTela.deTela, admGrpUsua.cdGrpUsua, admGrpUsua.deGrpUsua, "
    "(case when idAcessar is null then 'FALSE' when idAcessar = 'N' then 'FALSE' when idAcessar = 'S' then 'TRUE' end) idAcessar, "
    "(case when IdSalvar is null then 'FALSE' when IdSalvar = 'N' then 'FALSE' when IdSalvar = 'S' then 'TRUE' end) IdSalvar, "
    "(case when IdExcluir is null then 'FALSE' when IdExcluir = 'N' then 'FALSE' when IdExcluir = 'S' then 'TRUE' end) IdExcluir, "
    "(case when AdmAcesso.IDBLOQ_SHIFTF2 is null then 'FALSE' when AdmAcesso.IDBLOQ_SHIFTF2 = 'N' then 'FALSE' when "
    "AdmAcesso.IDBLOQ_SHIFTF2 = 'S' then 'TRUE' end) IDBLOQ_SHIFTF2, "
    "(case when AdmAcesso.Idlimitar is null then 'FALSE' when AdmAcesso.Idlimitar = 'N' then 'FALSE' when "
    "AdmAcesso.Idlimitar = 'S' then 'TRUE' end) Idlimitar, AdmAcesso.DeParam "
    "from AdmAcesso join systela on (SysTela.cdTela = AdmAcesso.cdTela) join admGrpUsua on (admGrpUsua.cdGrpUsua = "
    "AdmAcesso.cdGrpUsua) where SYSTELA.IDMOSTRAR = 'S' AND UDF_TRIM(ADMGRPUSUA.DEGRPUSUA) <> 'QORVANE' AND "
    "ADMGRPUSUA.CDGRPUSUA <> '99' and SubString(systela.cdtela from 1 for 3) = 'BEN' and 1=1 "
    "order by systela.cdTela, admGrpUsua.cdGrpUsua");

using bench::median;

// The same rows raw: prepared, fetched, every value turned into text.
qint64 rawSelect(fb::Attachment &db, int &rows)
{
    // The clock starts before the transaction opens, so opening it, preparing, executing, fetching
    // and committing all count in the raw time.
    QElapsedTimer t;
    t.start();
    fb::Transaction tr(db, fb::Access::ReadOnly);
    fb::Statement st(db, tr, kSelect);
    st.execute();
    // The caller passes the same variable every round, so the count restarts here instead of
    // adding up across runs.
    rows = 0;
    qint64 chars = 0;
    while (st.fetch()) {
        // Summing the lengths gives each value's text a use, so the conversion remains part of the
        // measured work.
        for (int c = 0; c < st.columnCount(); ++c)
            chars += st.text(c).size();
        ++rows;
    }
    tr.commit();
    const qint64 ns = t.nsecsElapsed();
    // Checked after the time is taken, so the warning never counts in the result.
    if (chars == 0)
        std::fprintf(stderr, "no text read\n");
    return ns;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is built, so this has to come
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number converts to 0 and is raised to 1, so the medians always have at
    // least one sample.
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 9;

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    {
        // The block ends the statements and their transaction before the screen is created; the
        // commit makes the rows visible to the transactions that read them later.
        fb::Transaction tr(db);
        fb::Statement grupo(db, tr, QStringLiteral("insert into admGrpUsua (cdGrpUsua, deGrpUsua) values (?, ?)"));
        for (int g = 10; g < 30; ++g) {
            grupo.bind({QString::number(g), QStringLiteral("GRUPO %1").arg(g)});
            grupo.execute();
        }
        // IdMostrar is 'S' because the raw select drops screens with another value.
        fb::Statement tela(db, tr, QStringLiteral("insert into sysTela (cdTela, deTela, idSep, cdObj, cdGrpTela, nuMenu, "
                                                  "nuSubMenu, idSubMenu, nuItSubMenu, IdMostrar) values (?, ?, 'N', ?, "
                                                  "'SYS', 1, 1, 'N', 0, 'S')"));
        for (int s = 0; s < 500; ++s) {
            // Padding to four digits keeps text order equal to number order: 7 gives BEN0007,
            // which sorts before BEN0010. The BEN prefix is what both the rights insert and the
            // select look for.
            const QString codigo = QStringLiteral("BEN%1").arg(s, 4, 10, QLatin1Char('0'));
            tela.bind({codigo, QStringLiteral("Tela de medida %1").arg(s), codigo});
            tela.execute();
        }
        // A cross join writes one row per pair, 500 x 20 = 10,000. It must run after the two
        // loops, in their transaction, to see their uncommitted rows. The select then turns 'S'
        // into TRUE and 'N' into FALSE.
        fb::Statement acessos(db, tr, QStringLiteral("insert into admAcesso (cdGrpUsua, cdTela, idAcessar, idSalvar, "
                                                     "idExcluir, IdLimitar, IDBLOQ_SHIFTF2) select g.cdGrpUsua, t.cdTela, "
                                                     "'S', 'N', 'S', 'N', 'N' from admGrpUsua g, sysTela t where "
                                                     "g.cdGrpUsua >= '10' and t.cdTela starting with 'BEN'"));
        acessos.execute();
        tr.commit();
    }
    pDefineUsuario(QStringLiteral("adm"));

    TfAdmAcesso form;
    form.resize(900, 560);
    form.show();
    // The same prefix as in the raw select, so both roads are meant to cover the same rows.
    form.CdGrpTela->SetTextWhole(QStringLiteral("BEN"));

    std::vector<qint64> grade, cru;
    int linhasCru = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        form.tbAdmAcesso->Atualiza(&form);
        // Events left pending by the reload, such as repaints, are handled inside the timed span.
        QApplication::processEvents();
        grade.push_back(t.nsecsElapsed());
        cru.push_back(rawSelect(db, linhasCru));
    }
    // Both row counts are printed, since the ratio only means something when they agree.
    const int linhasGrade = form.tbAdmAcesso->RowCount();
    const double g = median(grade) / 1e6, c = median(cru) / 1e6;
    std::printf("rights grid: %d rows in %.1f ms (median of %d)\n", linhasGrade, g, rounds);
    std::printf("raw select:  %d rows in %.1f ms\n", linhasCru, c);
    std::printf("ratio: %.2fx (goal: at most 2x)\n", g / c);
    return 0;
}
