// The per-branch configuration's load: a branch's whole record (226 columns and the
// descriptions of its codes, one select with a left join per code) read by the screen
// when its key is left, against the same select read directly on the database layer
// through a statement kept prepared (as the screen's reads are kept). The roads alternate,
// the one that goes first swapping every round; the screen's time is then split.

#include "BenchSupport.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UAdmConfig.h"
#include "UQorLogin.h"
#include "UQorSQL.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = bench::intArg(argc, argv, 1, 200);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    bench::execAll(db,
                   {"insert into cadPlano (cdPlano, dePlano, tpPlano) values ('000010', 'RECEITA DE VENDAS', 'A')",
                    "insert into cadCCusto (cdCCusto, deCCusto, idCCusto) values ('0010', 'COMERCIAL', 'A')",
                    "insert into cadEst (cdFil, cdEst, deEst) values ('01', '01', 'LOJA')",
                    "insert into cadCaixa (cdCaixa, deCaixa) values ('0001', 'CAIXA GERAL')",
                    "update admconfig set nmFilialCfg = 'EMPRESA DE TESTE LTDA', cdPlanoVnd = '000010', cdPlanoCmp = '000010', "
                    "cdCCustoVnd = '0010', cdCCustoCmp = '0010', cdEstVnd = '01', cdEstCmp = '01', cdCaixaVnd = '0001', "
                    "peIcms = 18, peMarkup = 35.5, deObsBoleto = 'NAO RECEBER APOS O VENCIMENTO' where cdFil = '01'"});
    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    qordialogs::ScopedPresenter mudo(QorMessagePresenter([](const QorMessageRequest &) { return QorAnswer::Ok; }));

    TfAdmConfig form;
    form.cdFil->SetTextWhole(QStringLiteral("01"));
    const QString sql = form.fSelectCarga();
    int colunas = 0;
    // The raw road keeps its statement prepared, as the screen's reads are kept by the
    // database layer (by their text, on the connection's kept read transaction): each run
    // executes it, reads its row with every column as text and closes it.
    fb::Statement mantido(db, db.readTransaction(), sql);
    auto bruto = [&] {
        mantido.execute();
        while (mantido.fetch())
            for (int i = 0; i < mantido.columnCount(); ++i)
                (void)mantido.text(i);
        colunas = mantido.columnCount();
        mantido.close();
    };
    // one load of the screen against one raw read of the same select; the road that goes
    // first swaps every round
    const bench::Alternated t = bench::alternateTimed(5, n, [&] { form.ValidaCampos(form.cdFil); }, bruto);
    // where the screen's time goes: the same select through the database layer into its
    // shared query (the statement kept by the layer), against the screen's two other reads
    // (the branch's name and the system type)
    const bench::Alternated partes = bench::alternateTimed(
        5, n, [&] { fSQLAbre(sql); },
        [&] {
            fSQLValor(nullptr, QStringLiteral("select nmFil from cadFil where cdFil = '01'"));
            fSQLValor(nullptr, QStringLiteral("select Sys.CdTpSistema, Sys.DeTpSistema from SysTpSistema Sys where "
                                              "Sys.IDSYSATUAL = 'S' "));
        });
    // the statement's text, as the screen builds it on every load
    const bench::Alternated texto = bench::alternateTimed(5, n, [&] { (void)form.fSelectCarga(); }, [] {});
    const double montagem = double(bench::median(texto.first)) / 1e6;
    const double tela = double(bench::median(t.first)) / 1e6;
    const double direto = double(bench::median(t.second)) / 1e6;
    const double camada = double(bench::median(partes.first)) / 1e6;
    const double outras = double(bench::median(partes.second)) / 1e6;
    std::printf("per-branch configuration load, %d fields, %d rounds (medians)\n", colunas, n);
    std::printf("  screen (branch check, record, system type): %.3f ms\n", tela);
    std::printf("  same select, statement kept, read raw:      %.3f ms\n", direto);
    std::printf("  ratio: %.2f\n", tela / direto);
    std::printf("  of the screen: the select through the database layer %.3f ms, its two other reads %.3f ms,\n"
                "  the statement's text built %.3f ms, the rest (the values written into the fields) %.3f ms\n",
                camada, outras, montagem, tela - camada - outras - montagem);
    return form.XollaMain->Situacao == stAlt ? 0 : 1;
}
