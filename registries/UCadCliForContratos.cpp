// The partner's service contracts: the grid, the totals per billing period, and the two
// routines that turn the contracts into receivable instalments and take them out again.

#include "UCadCliFor.h"

#include "Currency.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorExec.h"
#include "UQorGridFill.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QDate>
#include <cmath>

namespace {

// The cell rewritten from its first letter; anything else empties it.
void normaliza(TQorGrid *g, int coluna, const QStringList &itens)
{
    // Works on the grid's current row, so the caller must have the row being checked as the
    // current one.
    const int linha = g->CurrentRow();
    const QString texto = g->AsStr(coluna, linha).trimmed();
    // A blank cell stays blank, and a cell that already holds a full item is left alone, so
    // checking the same row twice changes nothing.
    if (texto.isEmpty() || itens.contains(texto))
        return;
    // One typed letter is enough: with the periods, "t" or "trim" becomes "T - TRIMESTRAL", while
    // "x" matches no item, leaves novo empty and clears the cell.
    const QChar letra = texto.at(0).toUpper();
    QString novo;
    for (const QString &item : itens)
        if (item.at(0) == letra)
            novo = item;
    g->SetCellText(coluna, linha, novo);
}

// The first letters must stay distinct within a list: normaliza picks the item by its letter, the
// last match winning, and that letter is what the table stores. The texts are also those the CASE
// expressions of the grid's query produce.
const QStringList kPeriodos = {QStringLiteral("M - MENSAL"), QStringLiteral("T - TRIMESTRAL"),
                               QStringLiteral("S - SEMESTRAL"), QStringLiteral("A - ANUAL")};
const QStringList kAtivo = {QStringLiteral("S - SIM"), QStringLiteral("N - NAO")};

// Turns the shown text back into the stored code: "T - TRIMESTRAL" gives "T", and a blank cell
// gives an empty string. The letter's case is kept as it stands.
QString primeiraLetra(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QString() : t.left(1);
}

// Shown in two places of bIntegraClick: when a document's counter is not a whole number, and when
// storing the advanced counter fails.
const QString kProblemaReferencia = QStringLiteral("Problemas em utilizar o Nro Referencial do Cadastro de Documentos.");

} // namespace

// Ties the contract grid to its table: how it is filled, how a row is checked, which columns are
// written, and what the two buttons run. The grid and the buttons must already exist, since they
// are used here directly or found by name.
void TfCadCliFor::pDefineContratos()
{
    TQorGrid *g = gdContratoServ;
    auto q = [this, g](int coluna, char tipo = 'T') { return fCelula(g, coluna, tipo); };
    // The order of the selected columns is the grid's column order, counted from 1: CDPRO is 1,
    // TPCOBRANCA 8, IDATIVO 13 and NUSEQ 17. The checks and the written columns below use these
    // numbers, so a column added in the middle shifts them all. The inner join leaves out a
    // contract whose product is not in CADPRO.
    const TQorAtualizaGridEvent preenche = [this, g](QObject *) {
        pPreencheGridSQL(
            this, g,
            {QStringLiteral("CONT.CDPRO"), QStringLiteral("PRO.DEPRO"), QStringLiteral("CONT.NUCONS"),
             QStringLiteral("CONT.DEDOMINIO"), QStringLiteral("CONT.DTCOBINI"), QStringLiteral("CONT.VLPRO"),
             QStringLiteral("CONT.VLMENSAL"),
             QStringLiteral("(CASE WHEN CONT.TPCOBRANCA = 'M' THEN 'M - MENSAL'WHEN CONT.TPCOBRANCA = 'T' THEN 'T - "
                            "TRIMESTRAL'WHEN CONT.TPCOBRANCA = 'S' THEN 'S - SEMESTRAL'WHEN CONT.TPCOBRANCA = 'A' THEN "
                            "'A - ANUAL'END) TPCOBRANCA"),
             QStringLiteral("CONT.DTCOBRANCA"), QStringLiteral("CONT.DTULTVCTO"), QStringLiteral("CONT.QTESPACO"),
             QStringLiteral("CONT.QTEMAIL"),
             QStringLiteral("(CASE WHEN CONT.IDATIVO = 'S' THEN 'S - SIM' WHEN CONT.IDATIVO = 'N' THEN 'N - NAO' END) "
                            "IDATIVO"),
             QStringLiteral("CONT.CDPLANO"), QStringLiteral("CONT.CDCCUSTO"), QStringLiteral("CONT.DEOBS"),
             QStringLiteral("CONT.NUSEQ")},
            QStringLiteral("FROM CADCLIFORCONTSRV CONT JOIN CADPRO PRO on (PRO.CDPRO = CONT.CDPRO) WHERE CONT.CDCLIFOR = ")
                + fCliente() + QStringLiteral(" ") + QStringLiteral("order by 1"));
        pCalculaTotais();
    };
    // Checks either the whole row (t is 'R') or just the column o that changed (t is 'C'). The
    // result is not returned but left in g->Erro, which the wrapper given to the grid reads.
    auto valida = [this, g, q](QChar t, int o, int) {
        // Cleared first, because an error left by an earlier check would otherwise make a good row
        // fail.
        g->Erro = false;
        const int linha = g->CurrentRow();
        // Reports the failure, puts the cursor on the offending cell and raises both error flags:
        // the grid's one rejects the row, and XollaMain->Erro is the one bIntegraClick tests after
        // its save.
        auto falha = [this, g, linha](int coluna, int numero) {
            pMensagem(this, g, 1, numero);
            g->MoveTo(coluna, linha);
            XollaMain->Erro = true;
            g->Erro = true;
        };
        // When only the cell is checked, a blank product passes, so the user can leave it; the row
        // check looks the product up even when blank. The look-up is given columns 1 and 2 as
        // targets for the code and its description, and any result but zero is a failure.
        if (t == u'R' || (t == u'C' && o == 1 && !g->AsStr(1, linha).isEmpty())) {
            if (fSQLSelectGrid(this, {QStringLiteral("CDPRO"), QStringLiteral("DEPRO")}, QStringLiteral("CADPRO"),
                               QStringLiteral("CDPRO = ") + q(1), g, linha, {1, 2})
                != 0)
                return falha(1, 504);
        }
        // A filled plan must exist in CADPLANO; otherwise message 530 is shown and the cursor goes
        // back to column 14.
        if (t == u'R' || (t == u'C' && o == 14)) {
            if (g->AsStr(14, linha).trimmed().isEmpty())
                return;
            if (fSQLSelectGrid(this, {QStringLiteral("CDPLANO")}, QStringLiteral("CADPLANO"),
                               QStringLiteral("CDPLANO = ") + q(14), g, linha, {14})
                != 0)
                return falha(14, 530);
        }
        if (t == u'R' || (t == u'C' && o == 15)) {
            if (g->AsStr(15, linha).trimmed().isEmpty())
                return;
            if (fSQLSelectGrid(this, {QStringLiteral("CDCCUSTO")}, QStringLiteral("CADCCUSTO"),
                               QStringLiteral("CDCCUSTO = ") + q(15), g, linha, {15})
                != 0)
                return falha(15, 539);
        }
        // Period and active are not refused when wrong: they are rewritten to a full item or
        // emptied.
        if (t == u'R' || (t == u'C' && o == 8))
            normaliza(g, 8, kPeriodos);
        if (t == u'R' || (t == u'C' && o == 13))
            normaliza(g, 13, kAtivo);
    };
    // NUSEQ, in column 17, is the row's own key, numbered within the partner with a width of 3.
    // Column 2, the product's description, is missing from the written columns because it belongs
    // to CADPRO and is only shown.
    auto *d = pDetalhe(g, QStringLiteral("CADCLIFORCONTSRV"), QStringLiteral("NUSEQ"), 17, 3,
                       {{1, "CDPRO"},
                        {3, "NUCONS"},
                        {4, "DEDOMINIO"},
                        {5, "DTCOBINI", TQorGradeDetalhe::tvData},
                        {6, "VLPRO", TQorGradeDetalhe::tvNumero},
                        {7, "VLMENSAL", TQorGradeDetalhe::tvNumero}});
    // one routine for the row: a blank plan or cost centre ends it, and a failure gives the
    // cursor to its cell itself
    d->pAdicionaVerificacao(TQorGradeDetalhe::kTodasColunas, [g, valida](QChar t, int o, int i) {
        // valida has no return value, so its outcome is taken from g->Erro straight after the
        // call.
        valida(t, o, i);
        return !g->Erro;
    });
    // period and active are stored by their letter
    d->pAdicionaColuna(QStringLiteral("TPCOBRANCA"), [g](int linha) { return primeiraLetra(g->AsStr(8, linha)); });
    // The list is split around TPCOBRANCA and IDATIVO because those two need a function to compute
    // their value; adding the pieces in this sequence keeps the written columns in grid order.
    pAdicionaColunas(d, {{9, "DTCOBRANCA", TQorGradeDetalhe::tvData},
                         {10, "DTULTVCTO", TQorGradeDetalhe::tvData},
                         {11, "QTESPACO", TQorGradeDetalhe::tvNumero},
                         {12, "QTEMAIL", TQorGradeDetalhe::tvNumero}});
    d->pAdicionaColuna(QStringLiteral("IDATIVO"), [g](int linha) { return primeiraLetra(g->AsStr(13, linha)); });
    pAdicionaColunas(d, {{14, "CDPLANO"}, {15, "CDCCUSTO"}, {16, "DEOBS"}});
    d->AoFalhar = [this] { qordialogs::error(this, QStringLiteral("Erro ao Salvar/Alterar o registro no banco de dados.")); };
    // The totals are summed from the table, not from the grid's cells, so they have to be read
    // again after each row saved or deleted.
    d->AposSalvar = [this] { pCalculaTotais(); };
    d->AposExcluir = [this] { pCalculaTotais(); };
    g->OnAtualizaGrid = preenche;
    auto *bIntegra = campo<TQorBitBtn>(QStringLiteral("bIntegra"));
    auto *bDesfazer = campo<TQorBitBtn>(QStringLiteral("bDesfazer"));
    // The button is passed on as the sender because bIntegraClick hands it to the save.
    connect(bIntegra, &QPushButton::clicked, this, [this, bIntegra] { bIntegraClick(bIntegra); });
    connect(bDesfazer, &QPushButton::clicked, this, [this, bDesfazer] { bDesfazerClick(bDesfazer); });
}

// Fills the four total fields with one query, each CASE letting through the contracts of a single
// period. Contracts of 100 and 50 monthly and 300 quarterly give 150, 300, 0 and 0. VLMENSAL holds
// the amount of one billing period, whichever that period is.
void TfCadCliFor::pCalculaTotais()
{
    // The four sums and the four target fields are matched by position, so both lists must keep
    // the same order.
    fSQLSelect(this,
               {QStringLiteral("SUM( CASE WHEN CONTSRV.TPCOBRANCA = 'M' THEN CONTSRV.VLMENSAL ELSE 0 END ) VLMENSAL"),
                QStringLiteral("SUM( CASE WHEN CONTSRV.TPCOBRANCA = 'T' THEN CONTSRV.VLMENSAL ELSE 0 END ) VLTRIMESTRAL"),
                QStringLiteral("SUM( CASE WHEN CONTSRV.TPCOBRANCA = 'S' THEN CONTSRV.VLMENSAL ELSE 0 END ) VLSEMESTRAL"),
                QStringLiteral("SUM( CASE WHEN CONTSRV.TPCOBRANCA = 'A' THEN CONTSRV.VLMENSAL ELSE 0 END ) VLANUAL")},
               QStringLiteral("CADCLIFORCONTSRV CONTSRV"), QStringLiteral("CONTSRV.CDCLIFOR = ") + fCliente(),
               {campo(QStringLiteral("vlTotMen")), campo(QStringLiteral("vlTotTri")), campo(QStringLiteral("vlTotSem")),
                campo(QStringLiteral("vlTotAnual"))});
}

// Saves the screen, checks the contracts, then builds for each source row its instalments
// (FINPAGREC), one item per instalment (FINPAGIT) and one total entry (FINREGCPT). The inserts are
// gathered in a list and sent together at the end, so a return before that writes none of them.
void TfCadCliFor::bIntegraClick(QObject *sender)
{
    if (fBloqueiaRestrita(true))
        return;
    // The save comes first because everything after it reads the contracts from the table, not
    // from the screen. The flag is set back before the error test, so it is restored even when the
    // save fails.
    XollaMain->ConfirmarSalvar = false;
    XollaMain->Salvar(sender);
    XollaMain->ConfirmarSalvar = true;
    if (XollaMain->Erro)
        return;
    const QString cliente = fCliente();
    // Contracts with a zero amount produce no instalment, so a partner holding only such contracts
    // stops here with a warning.
    const int linhas = fSQLValor(this, QStringLiteral("SELECT COUNT(*) FROM CADCLIFORCONTSRV CONTSRV WHERE CONTSRV.CDCLIFOR = ")
                                           + cliente + QStringLiteral(" AND ") + QStringLiteral("CONTSRV.VLMENSAL <> 0 "))
                           .toString()
                           .toInt();
    if (linhas == 0) {
        qordialogs::warn(this, QStringLiteral("Não existem parcela a serem lançadas."));
        return;
    }
    // "N" bills each contract on its own; "S" adds together the contracts that share a NUCONS.
    const QString consolida = campo<TQorComboBox>(QStringLiteral("idConsolida"))->Value();
    if (consolida == QLatin1String("S")) {
        // Each grid row's consolidation number is grouped by period, dates, plan and cost centre,
        // giving one result row per distinct combination. Two contracts under number 10, one
        // monthly and one quarterly, give two rows, and the routine stops. A group repeated on
        // several grid rows is simply checked again.
        for (int r = 1; r <= gdContratoServ->RowCount(); ++r) {
            // only this partner's rows form its consolidation groups
            const QorMatrix m = fGetMatrixTabela(
                this, {QStringLiteral("COUNT(*)")}, QStringLiteral("CADCLIFORCONTSRV CS "),
                QStringLiteral("CS.CDCLIFOR = ") + cliente + QStringLiteral(" AND ") + QStringLiteral("CS.NUCONS = ")
                    + fAspas(gdContratoServ->AsStr(3, r)) + QStringLiteral(" ")
                    + QStringLiteral("GROUP BY CS.NUCONS, CS.TPCOBRANCA, CS.DTCOBRANCA, ")
                    + QStringLiteral("CS.DTULTVCTO, CS.CDPLANO, CS.CDCCUSTO"));
            if (m.size() > 1) {
                qordialogs::warn(this, QStringList{QStringLiteral("Existe consolidação com dados divergentes. "),
                                                   QStringLiteral("Para que seja possível enviar para o financeiro, Por "
                                                                  "favor verifique:"),
                                                   QStringLiteral("   - O Periodo de cobrança"),
                                                   QStringLiteral("   - A Data de cobrança"),
                                                   QStringLiteral("   - A Data do Ultimo Vencimento"),
                                                   QStringLiteral("   - O Plano de contas"),
                                                   QStringLiteral("   - O Centro de Custo."),
                                                   QStringLiteral("Estes dados devem ser iguais para cada consolidação.")}
                                           .join(QStringLiteral("\n\r")));
                return;
            }
        }
    }
    const QString tabela = QStringLiteral("CADCLIFORCONTSRV CS JOIN CADPRO PRO ON (PRO.CDPRO = CS.CDPRO) JOIN CADCLIFOR "
                                          "CLIFOR ON (CLIFOR.CDCLIFOR = CS.CDCLIFOR) ");
    const QString periodo = QStringLiteral("(CASE WHEN CS.TPCOBRANCA = 'M' THEN 'MENSAL'WHEN CS.TPCOBRANCA = 'T' THEN "
                                           "'TRIMESTRAL'WHEN CS.TPCOBRANCA = 'S' THEN 'SEMESTRAL'WHEN CS.TPCOBRANCA = 'A' "
                                           "THEN 'ANUAL'END)");
    // Both queries below must return the same 13 columns in the same order, as the loop reads them
    // by position: 0 the description, 6 and 7 the amounts, 8 plan, 9 cost centre, 10 first due
    // date, 11 last due date, 12 period.
    QorMatrix fontes;
    if (consolida == QLatin1String("N")) {
        fontes = fGetMatrixTabela(
            this,
            {QStringLiteral("('PAGAMENTO ' || ") + periodo + QStringLiteral(" || ' REF. ' || PRO.DEPRO) DELANC"),
             QStringLiteral("(CS.CDCLIFOR) CDORIG"), QStringLiteral("(CS.NUSEQ)    CDORIG2"),
             QStringLiteral("(CS.CDCLIFOR) CDCLIFOR"), QStringLiteral("(CLIFOR.CDDOCCOBRANCA) CDDOC"),
             QStringLiteral("(CURRENT_DATE) DTEMISSAO"), QStringLiteral("(CS.VLMENSAL) VLORIGINAL"),
             QStringLiteral("(CS.VLMENSAL) VLLANC"), QStringLiteral("(CS.CDPLANO) CDPLANO"),
             QStringLiteral("(CS.CDCCUSTO) CDCCUSTO"), QStringLiteral("(CS.DTCOBRANCA) DTINI"),
             QStringLiteral("(CS.DTULTVCTO) DTFIM"), QStringLiteral("(CS.TPCOBRANCA) TPCOBRANCA")},
            tabela,
            QStringLiteral("CS.CDCLIFOR = ") + cliente + QStringLiteral(" AND ") + QStringLiteral("CS.VLMENSAL <> 0 ")
                + QStringLiteral(" ") + QStringLiteral("ORDER BY CS.NUCONS, CS.CDPRO"));
    } else if (consolida == QLatin1String("S")) {
        // One source row per NUCONS, with the amounts summed: contracts of 100 and 50 become
        // instalments of 150. MAX only satisfies the grouping for period, dates, plan and cost
        // centre, since the check above has made them equal within a group; for NUSEQ it picks the
        // highest.
        fontes = fGetMatrixTabela(
            this,
            {QStringLiteral("MAX(('PAGAMENTO ' || ") + periodo + QStringLiteral(" || ' DE PRODUTOS / SERVICOS')) DELANC"),
             QStringLiteral("MAX((CS.CDCLIFOR)) CDORIG"), QStringLiteral("MAX((CS.NUSEQ)) CDORIG2"),
             QStringLiteral("MAX((CS.CDCLIFOR)) CDCLIFOR"), QStringLiteral("MAX((CLIFOR.CDDOCCOBRANCA)) CDDOC"),
             QStringLiteral("MAX((CURRENT_DATE)) DTEMISSAO"), QStringLiteral("SUM((CS.VLMENSAL)) VLORIGINAL"),
             QStringLiteral("SUM((CS.VLMENSAL)) VLLANC"), QStringLiteral("MAX((CS.CDPLANO)) CDPLANO"),
             QStringLiteral("MAX((CS.CDCCUSTO)) CDCCUSTO"), QStringLiteral("MAX((CS.DTCOBRANCA)) DTINI"),
             QStringLiteral("MAX((CS.DTULTVCTO)) DTFIM"), QStringLiteral("MAX((CS.TPCOBRANCA)) TPCOBRANCA")},
            tabela,
            QStringLiteral("CS.CDCLIFOR = ") + cliente + QStringLiteral(" AND ") + QStringLiteral("CS.VLMENSAL <> 0 ")
                + QStringLiteral(" ") + QStringLiteral("GROUP BY CS.NUCONS ") + QStringLiteral("ORDER BY 1"));
    }
    // a row without its dates would give no instalment or well over a thousand: refused before anything moves
    for (const QStringList &f : std::as_const(fontes))
        if (f.value(10).trimmed().isEmpty() || f.value(11).trimmed().isEmpty()) {
            qordialogs::warn(this, QStringLiteral("Contrato sem data de cobrança ou de último vencimento."));
            return;
        }

    QStringList lista;
    const QString filial = fAspas(fFilialAtual());
    for (const QStringList &f : std::as_const(fontes)) {
        const QString delanc = f.value(0), cdorig = f.value(1), cdclifor = f.value(3), cddoc = f.value(4);
        const QString emissao = f.value(5), vloriginal = f.value(6), vllanc = f.value(7);
        const QString plano = f.value(8), ccusto = f.value(9), tipo = f.value(12).trimmed();
        // The document's last used reference number. An empty result counts as 0, so the first
        // instalment gets 1.
        QString ref = fSQLValor(this, QStringLiteral(" select NuReferAtual from CadDoc  where cdDoc = ") + fAspas(cddoc))
                          .toString()
                          .trimmed();
        if (ref.isEmpty())
            ref = QStringLiteral("0");
        QDate inicio, fim;
        // A date that cannot be converted ends the whole routine, not just this contract.
        try {
            inicio = fTextoParaData(f.value(10));
            fim = fTextoParaData(f.value(11));
        } catch (const QorConvertError &e) {
            qordialogs::error(this, QString::fromUtf8(e.what()));
            return;
        }
        // Whole months between the two dates, by the average month of 30.4375 days. From 10
        // January to 10 December 2024 is 335 days, 11.006 months, cut to 11. The absolute value
        // makes the count the same whichever date comes first.
        const int meses = int(std::trunc(double(std::llabs(inicio.daysTo(fim))) / 30.4375));
        int k = 0;
        if (tipo == QLatin1String("M"))
            k = 1;
        else if (tipo == QLatin1String("T"))
            k = 3;
        else if (tipo == QLatin1String("S"))
            k = 6;
        else if (tipo == QLatin1String("A"))
            k = 12;
        // The division drops an unfinished period, and the loop runs from 0 to parcelas inclusive,
        // so there is one instalment more than this number. With 11 months, a monthly contract
        // gets 12 instalments and a quarterly one 11 / 3 = 3, hence 4.
        const int parcelas = k > 0 ? meses / k : meses;
        for (int i = 0; i <= parcelas; ++i) {
            bool ok = false;
            // The counter is text and may hold something that is not a number; adding to it would
            // then be meaningless, so the routine stops.
            const qlonglong atual = ref.toLongLong(&ok);
            if (!ok) {
                qordialogs::warn(this, kProblemaReferencia);
                return;
            }
            ref = QString::number(atual + 1).trimmed();
            // The entry's code, zero-filled to 6 places. The instalment and its item both carry
            // it, and bDesfazerClick relies on that to delete them as a pair.
            const QString lanc = fLPad(fProximoSequence(QStringLiteral("SQ_FINPAGREC_CDLANC")), u'0', 6);
            // Counted from the first date each time, not from the previous instalment, so a short
            // month does not shift the later ones: 31 January gives the last day of February, then
            // 31 March again.
            const QDate vencimento = inicio.addMonths(i * k);
            // These 14 values follow the first 14 columns of the insert, CDFIL to NUREFER; the
            // fixed tail added below fills the other eight. A new column needs its value at the
            // same position. filial is already quoted, so it goes in as it is.
            const QStringList valores{filial,
                                      fAspas(lanc),
                                      fAspas(delanc),
                                      fAspas(QStringLiteral("R")),
                                      fAspas(QStringLiteral("CS")),
                                      fAspas(cdorig),
                                      fAspas(QStringLiteral("P")),
                                      fAspas(cdclifor),
                                      fAspas(cddoc),
                                      fAspas(fDataSQL(emissao)),
                                      fAspas(fDataSQL(vencimento)),
                                      fAspas(fVirgulaPonto(vloriginal)),
                                      fAspas(fVirgulaPonto(vllanc)),
                                      fAspas(cddoc.trimmed() + ref)};
            QString ins = QStringLiteral("INSERT INTO FINPAGREC (CDFIL,      CDLANC,     DELANC, IDPAGREC,   IDORIG,     "
                                         "CDORIG, IDSIT,      CDCLIFOR,   CDDOC, DTEMISSAO,  DTVCTO,     VLORIGINAL, "
                                         "VLLANC,     NUREFER,    VLPGTO, VLDESC,     VLJUROS,    PEJUROS, IDGEROUDIF, "
                                         "VLBASEICMS, VLICMS, DTINCREG) values (");
            for (const QString &v : valores)
                ins += v + QStringLiteral(", ");
            lista << ins + QStringLiteral("0, 0, 0, 0, 'N', 0, 0, Current_TimeStamp)");
            // The single item of the instalment, with sequence 01: it repeats the full amount and
            // carries the plan and cost centre, which the FINPAGREC row does not hold.
            lista << QStringLiteral("INSERT INTO FINPAGIT (CDFIL, CDLANC, NUSEQ, TPBAIXA, CDCODTIPO, IDDEBCRED, CDPLANO, "
                                    "CDCCUSTO, DEBAIXA, VLBAIXA, NUCHEQUE, DTINCREG) values (")
                         + filial + QStringLiteral(", ") + fAspas(lanc) + QStringLiteral(", ")
                         + fAspas(QStringLiteral("01")) + QStringLiteral(", ") + fAspas(QStringLiteral("C"))
                         + QStringLiteral(", ") + QStringLiteral("NULL, ") + fAspas(QStringLiteral("C"))
                         + QStringLiteral(", ") + fAspas(plano) + QStringLiteral(", ") + fAspas(ccusto)
                         + QStringLiteral(", ") + fAspas(delanc) + QStringLiteral(", ") + fAspas(fVirgulaPonto(vllanc))
                         + QStringLiteral(", ") + QStringLiteral("NULL, Current_TimeStamp)");
        }
        // The total of all instalments of this source, hence parcelas + 1: four instalments of
        // 150.00 give 600.00. An amount that cannot be parsed falls back to a default Currency.
        const Currency valor = Currency::parse(vllanc).value_or(Currency());
        const Currency total = valor * Currency::fromInt(parcelas + 1);
        // One entry per source row, not per instalment. It carries no CDLANC, so its origin, 'CS'
        // plus the partner, is what identifies it when it is removed.
        lista << QStringLiteral("INSERT INTO FINREGCPT (CDFIL, IDDEBCRED, DEMOV, CDPLANO, CDCCUSTO, IDORIG, CDORIG, DTMOV, "
                                "VLMOV, CDCLIFOR, DTINCREG) VALUES ( ")
                     + filial + QStringLiteral(", ") + fAspas(QStringLiteral("C")) + QStringLiteral(", ")
                     + fAspas(delanc) + QStringLiteral(", ") + fAspas(plano) + QStringLiteral(", ") + fAspas(ccusto)
                     + QStringLiteral(", ") + fAspas(QStringLiteral("CS")) + QStringLiteral(", ") + cliente
                     + QStringLiteral(", ") + fAspas(fDataSQL(emissao)) + QStringLiteral(", ") + fAspas(total.toSql())
                     + QStringLiteral(", ") + fAspas(cdclifor) + QStringLiteral(", ") + QStringLiteral("Current_TimeStamp)");
        // Run at once instead of joining the list, because the next source row may use the same
        // document and reads its counter again. Starting from 41, four instalments take 42 to 45
        // and 45 is stored, so the next row begins at 46.
        if (fSQLExec(this,
                     {QStringLiteral("UPDATE CADDOC SET NUREFERATUAL = ") + ref + QStringLiteral(" WHERE CDDOC = ")
                      + fAspas(cddoc)},
                     true, true, true, true, false)
            != 0) {
            qordialogs::warn(this, kProblemaReferencia);
            return;
        }
    }
    if (fSQLExec(this, lista, true, true, true, true, false) == 0)
        qordialogs::inform(this, QStringLiteral("Procedimento concluído"));
}

// Removes what bIntegraClick wrote for this partner, found by the origin 'CS' and the partner's
// code, whichever contract or run it came from. The contracts themselves and the documents'
// reference counters are not touched.
void TfCadCliFor::bDesfazerClick(QObject *)
{
    if (fBloqueiaRestrita(true))
        return;
    const QString cliente = fCliente();
    // The branch is read along with the code because the two together form the key, so entries
    // made under another branch are removed as well.
    const QorMatrix m = fGetMatrixTabela(this, {QStringLiteral("FIN.CDFIL"), QStringLiteral("FIN.CDLANC")},
                                         QStringLiteral("FINPAGREC FIN "),
                                         QStringLiteral("FIN.IDORIG = 'CS' AND FIN.CDORIG = ") + cliente
                                             + QStringLiteral(" ") + QStringLiteral("ORDER BY 2"));
    QStringList l;
    for (const QStringList &r : m) {
        const QString chave = QStringLiteral("CDFIL = ") + fAspas(r.value(0)) + QStringLiteral(" AND ")
                              + QStringLiteral("CDLANC = ") + fAspas(r.value(1));
        // The item goes before the instalment it belongs to, so no item is left without its parent
        // between the two statements.
        l << QStringLiteral("DELETE FROM FINPAGIT WHERE ") + chave;
        l << QStringLiteral("DELETE FROM FINPAGREC WHERE ") + chave;
    }
    // Deleted once by origin, outside the loop, since these entries have no instalment code. It is
    // also the only statement when the partner has no instalments.
    l << QStringLiteral("DELETE FROM FINREGCPT WHERE IDORIG = 'CS' and CDORIG = ") + cliente;
    if (fSQLExec(this, l, true, true, true, true, false) == 0)
        qordialogs::inform(this, QStringLiteral("Procedimento concluído"));
}
