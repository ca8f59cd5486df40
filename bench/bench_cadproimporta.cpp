// The product text import: a generated file (default 10,000 lines, each a new tinted
// product over 20 bases and 40 colorants) through the screen's import routine, against
// the statements such a run writes, run directly on the database layer in one transaction.
// Two rounds, each on a new database, the road that goes first swapped; the figures are
// their means.

#include "BenchImporta.h"
#include "BenchSupport.h"
#include "QorDialogs.h"
#include "UCadPro.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Rodada
{
    bool ok = true;
    qint64 msImporta = 0, msBruto = 0;
    int caixas = 0;
};

// One round on a database of its own: the import and the raw statements, in the order asked.
Rodada rodada(int n, bool importaPrimeiro, const QTemporaryDir &pasta)
{
    Rodada r;
    const QString banco = pasta.filePath(QStringLiteral("importa-%1.fdb").arg(importaPrimeiro ? 1 : 2));
    if (!bench::createProgramDatabase(banco)) {
        r.ok = false;
        return r;
    }
    bench::DataModule dm(banco);
    fb::Attachment &db = dm.db();
    bench::execAll(db,
                   {"update or insert into admconfig (cdfil, demasc, pemarkup, cdestvnd) values ('01', '9.99.99999', 20, '01') matching (cdfil)",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('000001', 'G', 'G', '2')",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('000002', 'G', 'G', '2.01')",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('000003', 'G', 'G', '2.02')",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('000004', 'G', 'G', '2.03')",
                    "update or insert into sysparam (cdparam, vlparam1, vlparam2, vlparam3) values ('IDIMPORTPRO_DEMASC', '2.01', "
                    "'2.02', '2.03') matching (cdparam)"});
    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    qordialogs::ScopedPresenter presenter(QorMessagePresenter([&r](const QorMessageRequest &) {
        ++r.caixas;
        return QorAnswer::Yes;
    }));

    const QString arquivo = pasta.filePath(QStringLiteral("importa.txt"));
    if (!bench::writeImportFile(arquivo, n))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arquivo));

    auto importa = [&] {
        TfCadPro tela;
        tela.show();
        QElapsedTimer t;
        t.start();
        const bool ok = tela.fImportaArquivo(arquivo);
        r.msImporta = std::max<qint64>(1, t.elapsed());
        if (!ok) {
            std::fprintf(stderr, "import failed\n");
            r.ok = false;
        }
    };
    auto bruto = [&] {
        // The same rows written raw and at their fastest: one transaction, each statement
        // prepared once and run again with parameters. Bases and colorants are written once;
        // then per line the finished product is looked up by its key and written, its current
        // cost read, its cost row written and its composition rebuilt (base and two colorants),
        // with the columns and values the import writes. Only the look-ups of bases and
        // colorants already written are left out, as a program that writes everything itself
        // would.
        QElapsedTimer t;
        t.start();
        {
            fb::Transaction tr(db);
            auto prepara = [&](const char *sql) { return std::make_unique<fb::Statement>(db, tr, QLatin1String(sql)); };
            auto roda = [](fb::Statement &st, const std::vector<fb::Param> &v) {
                st.bind(v);
                st.execute();
            };
            auto le = [](fb::Statement &st, const std::vector<fb::Param> &v) {
                st.bind(v);
                st.execute();
                st.fetch();
                st.close();
            };
            auto insSimples = prepara(
                "Insert Into CadPro(CdPro, DePro, deProNF, DeMasc, CdProRef, TpPro, IdServPro, CdUnMed, IdSexo, TpClassPro, "
                "QtBase,idMovEst, IdAtivo, IdDestIpi, DeProLong, VlVenda, CdBase, CdColor, CdCorante, DeBase, DeColor, "
                "DeLitros, CdSysLog) Values(?, ?, ?, ?, ?, 'P', 'P', ?, 'U', ?, '1', 'S', 'S', 'N', ?, '0', ?, Null, ?, ?, "
                "Null, ?, 'IMPORTADO_TXT')");
            auto selAcabado = prepara("Select Cdpro From CadPro p where (Coalesce(p.CdBase,'') || ';' || "
                                      "Coalesce(p.CdColor,'')) = cast(? as varchar(8000))");
            auto insAcabado = prepara(
                "Insert Into CadPro(CdPro, DePro, deProNF, DeMasc, CdproRef, TpPro, IdServPro, CdUnMed, IdSexo, TpClassPro, "
                "QtBase,idMovEst, IdAtivo, IdDestIpi, DeProLong, VlVenda, CdBase, CdColor, CdCorante, DeBase, DeColor, "
                "DeLitros, CdClsFis, DeNuNcm, DeCst, CdCfop, CdEcf, CdSysLog) Values(?, ?, ?, ?, ?, 'P', 'P', 'UN', 'U', "
                "'A', '1', 'S', 'S', 'N', ?, ?, ?, ?, Null, ?, ?, ?, Null, Null, Null, Null, 'FF', 'IMPORTADO_TXT')");
            auto selCusto = prepara("SELECT Coalesce(RVLCSTPRO,0) rVlCstPro FROM FTCUSTOPRO(?, ?, ?, ?, 'X', 'N')");
            auto insCusto = prepara(
                "insert into EstMov (cdFil, cdEst, tpMov, deMov, dtMov, cdCliFor, cdPro, deNuSerie, qtPro, vlPro, vlVenda, "
                "idOrig, cdOrig, CdOrig2, idAltCst, dtIncReg) values ('01', '01', 'E', ?, Current_Date, Null, ?, NULL, '0', "
                "?, ?, 'IM', NULL, NULL, 'S', Current_TimeStamp)");
            auto delComp = prepara("Delete From CadComp Where Cdpro = ?");
            auto insComp = prepara("insert into cadcomp (cdPro, nuSeq, cdComp, qtComp) values (?, ?, ?, ?)");
            int codigo = 900000;
            const auto nivel = [](int i) { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); };
            const QString deBase = QStringLiteral("BASE ACRILICO - FOSCO - 3,6L");
            for (int b = 0; b < 20; ++b) {
                const QString cd = QStringLiteral("R%1").arg(b);
                roda(*insSimples, {QString::number(++codigo), deBase, deBase, QStringLiteral("3.02.") + nivel(b + 1), cd,
                                   "UN", "B", deBase, cd, fb::Param(), "ACRILICO", "3,6"});
            }
            for (int c = 0; c < 40; ++c) {
                const QString cd = QStringLiteral("R%1").arg(c);
                const QString de = QStringLiteral("CORANTE ") + cd;
                roda(*insSimples, {QString::number(++codigo), de, de, QStringLiteral("3.03.") + nivel(c + 1), cd, "LT", "Y",
                                   de, fb::Param(), cd, fb::Param(), fb::Param()});
            }
            for (int i = 0; i < n; ++i) {
                const QString pro = QString::number(++codigo);
                const QString base = QStringLiteral("R%1").arg(i % 20);
                const QString cor = QString::number(100000 + i);
                const QString de = QStringLiteral("COR ") + cor + QStringLiteral(": BASE ACRILICO - FOSCO - 3,6L");
                le(*selAcabado, {base + u';' + cor});
                roda(*insAcabado, {pro, de, de, QStringLiteral("3.01.") + QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                                   base + u'-' + cor, de, "50", base, cor, "ACRILICO", "FOSCO", "3,6"});
                le(*selCusto, {"adm", "01", "01", pro});
                roda(*insCusto, {QStringLiteral("AJUSTE CUSTO - PRODUTO ACABADO: ") + pro + QStringLiteral(" (IMPORTADO DE TXT)"),
                                 pro, "20", "50"});
                roda(*delComp, {pro});
                roda(*insComp, {pro, "01", QString::number(900001 + i % 20), "1"});
                roda(*insComp, {pro, "02", QString::number(900021 + i % 40), "3.08"});
                roda(*insComp, {pro, "03", QString::number(900021 + (i + 7) % 40), "1.694"});
            }
            insSimples.reset();
            selAcabado.reset();
            insAcabado.reset();
            selCusto.reset();
            insCusto.reset();
            delComp.reset();
            insComp.reset();
            tr.commit();
        }
        r.msBruto = std::max<qint64>(1, t.elapsed());
    };
    if (importaPrimeiro) {
        importa();
        bruto();
    } else {
        bruto();
        importa();
    }
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = bench::intArg(argc, argv, 1, 10000);
    QTemporaryDir motor;
    if (!bench::startEngine(motor))
        return 1;
    // two rounds, each on a new database, the road that goes first swapped
    qint64 importa = 0, bruto = 0;
    int caixas = 0;
    for (bool primeiro : {true, false}) {
        const Rodada r = rodada(n, primeiro, motor);
        if (!r.ok)
            return 1;
        std::printf("%s first: import %lld ms, raw %lld ms\n", primeiro ? "import" : "raw",
                    static_cast<long long>(r.msImporta), static_cast<long long>(r.msBruto));
        importa += r.msImporta;
        bruto += r.msBruto;
        caixas += r.caixas;
    }
    const qint64 msImporta = importa / 2, msBruto = bruto / 2;
    std::printf("product import, %d lines: %lld ms, %.0f lines/s\n", n, static_cast<long long>(msImporta),
                n * 1000.0 / double(msImporta));
    std::printf("raw statements:            %lld ms, %.0f lines/s\n", static_cast<long long>(msBruto),
                n * 1000.0 / double(msBruto));
    std::printf("ratio import/raw: %.2f (goal: at most 3)\n", double(msImporta) / double(msBruto));
    std::printf("message boxes: %d\n", caixas);
    return 0;
}
