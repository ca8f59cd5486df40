// The per-branch configuration's load: a branch's whole record (226 columns and the
// descriptions of its codes, one select with a left join per code) read by the screen
// when its key is left, against the same select run and read directly on the database
// layer.

#include "BenchSupport.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UAdmConfig.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QElapsedTimer>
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
    // warm both roads once
    form.ValidaCampos(form.cdFil);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i)
        form.ValidaCampos(form.cdFil);
    const double tela = double(t.nsecsElapsed()) / 1e6 / n;

    int colunas = 0;
    t.restart();
    for (int i = 0; i < n; ++i) {
        fb::Transaction tr(db);
        fb::Statement st(db, tr, sql);
        st.execute();
        while (st.fetch()) {
            colunas = st.columnCount();
            for (int c = 0; c < colunas; ++c)
                (void)st.text(c);
        }
    }
    const double direto = double(t.nsecsElapsed()) / 1e6 / n;
    std::printf("per-branch configuration load, %d fields, %d runs\n", colunas, n);
    std::printf("  screen (branch check, record, system type): %.3f ms\n", tela);
    std::printf("  same select on the database layer:          %.3f ms\n", direto);
    std::printf("  ratio: %.2f\n", tela / direto);
    return form.XollaMain->Situacao == stAlt ? 0 : 1;
}
