// The per-branch configuration's load: a branch's whole record (226 columns and the
// descriptions of its codes, one select with a left join per code) read by the screen
// when its key is left, against the same select run and read directly on the database
// layer. The roads alternate, the one that goes first swapping every round.

#include "BenchSupport.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UAdmConfig.h"
#include "UQorLogin.h"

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
    // one load of the screen against one raw read of the same select, on the connection's
    // kept read transaction as the screen's reads run; the road that goes first swaps
    // every round
    const bench::Alternated t = bench::alternateTimed(
        5, n, [&] { form.ValidaCampos(form.cdFil); }, [&] { bench::readToEnd(db, sql, &colunas); });
    const double tela = double(bench::median(t.first)) / 1e6;
    const double direto = double(bench::median(t.second)) / 1e6;
    std::printf("per-branch configuration load, %d fields, %d rounds (medians)\n", colunas, n);
    std::printf("  screen (branch check, record, system type): %.3f ms\n", tela);
    std::printf("  same select on the database layer:          %.3f ms\n", direto);
    std::printf("  ratio: %.2f\n", tela / direto);
    return form.XollaMain->Situacao == stAlt ? 0 : 1;
}
