// The partner screen's detail grids: what each one reads, checks and writes.
//
// Each grid is a detail of the partner (TQorGradeDetalhe) and shares its row save: the
// row's checks, the partner saved first without its question (a new partner gets its code
// here), the number max + 1 for a new row, one statement. A write the database refuses
// keeps the row pending, and a new row gives its number back, so no row shows a code that
// was never stored. The grids supply their checks, columns and what differs; each check
// belongs to the column it names, so that a row it refuses leaves the cursor on that cell,
// to be typed, whatever cell the row was left from.

#include "UCadCliFor.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorExec.h"
#include "UQorGridFill.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorServicos.h"
#include "UQorUtils.h"

#include <QApplication>

namespace {

// Types are compared with this list trimmed and in upper case. The save of an address both refuses
// a type that is not here and counts the rows of each type that is, so a type added here is
// accepted and limited to one row at the same time.
const QStringList kTiposEndereco = {QStringLiteral("COBRANÇA"), QStringLiteral("COMERCIAL"), QStringLiteral("ENTREGA")};

} // namespace

// ---- shared pieces ------------------------------------------------------------------

QString TfCadCliFor::fCliente() const
{
    // Reads the edit at the moment of the call, so the grids' handlers, defined once, build their
    // SQL for the partner then on the screen. The result is already quoted and is appended as it
    // comes.
    return fAspas(CdCliFor->Text());
}

// The letter chooses how the cell is read: 'D' as an SQL date, 'N' as an SQL number, anything else
// as its text. The result is quoted in all three cases, so callers must not add quotes of their
// own.
QString TfCadCliFor::fCelula(TQorGrid *g, int coluna, char tipo) const
{
    const int linha = g->CurrentRow();
    QString texto;
    if (tipo == 'D')
        g->GetAsDatSQL(coluna, linha, texto);
    else if (tipo == 'N')
        g->GetAsFltSQL(coluna, linha, texto);
    else
        g->GetAsStr(coluna, linha, texto);
    return fAspas(texto);
}

// The width also decides who supplies the key. Above zero the rows are numbered, as in the bank
// accounts with 3; with 0 the user types the key, as in the meals, and it is locked instead. The
// caller adds checks, loading and exceptions to the object returned.
TQorGradeDetalhe *TfCadCliFor::pDetalhe(TQorGrid *g, const QString &tabela, const QString &chave, int coluna,
                                        int largura, std::initializer_list<TColunaDetalhe> colunas)
{
    auto *d = new TQorGradeDetalhe(this, g);
    d->Tabela = tabela;
    // The default name of the partner's column in the detail table; a grid whose table spells it
    // otherwise replaces it after this call.
    d->CampoRegistro = QStringLiteral("cdCliFor");
    d->CampoChaveLinha = chave;
    d->ColunaChaveLinha = coluna;
    d->NumeraLinha = largura > 0;
    d->LarguraLinha = largura;
    d->TravaChaveLinha = largura == 0; // a number column is read-only anyway
    d->VerificaAntesDoRegistro = true;
    pAdicionaColunas(d, colunas);
    return d;
}

// Kept apart from pDetalhe so that a grid can add a computed column between two groups of plain
// ones, as the vehicles do with the plate.
void TfCadCliFor::pAdicionaColunas(TQorGradeDetalhe *d, std::initializer_list<TColunaDetalhe> colunas)
{
    for (const TColunaDetalhe &c : colunas)
        d->pAdicionaColuna(c.coluna, QString::fromLatin1(c.campo), c.tipo);
}

// A required cell of the current row: blank, message 1 and false.
static bool preenchida(QWidget *form, TQorGrid *g, int coluna)
{
    // Spaces alone count as blank. The row looked at is the current one, so the check must run
    // while the cursor is still on the row being judged.
    if (!g->AsStr(coluna, g->CurrentRow()).trimmed().isEmpty())
        return true;
    pMensagem(form, nullptr, 3, 1);
    return false;
}

// A check of a column runs on the row, or when its column is left; some only when it is left
// towards its right.
static bool paraDireita(QChar idType, int itemIn, int coluna)
{
    // For column 2, moving on to column 3 gives 3 > 2 and the check applies; going back to column
    // 1 gives 1 > 2, false, and the cell may stay blank for now. A row check ('R') applies
    // whatever the columns are.
    return idType == u'R' || itemIn > coluna;
}

// ---- the grids ------------------------------------------------------------------------

void TfCadCliFor::pDefineGrades()
{
    // Wraps the save and delete handlers the grid has at this moment, by copying them and calling
    // the copies. It must therefore come after the grid's detail object is set up: a handler
    // assigned later would replace the wrapper and its test.
    auto protege = [this](TQorGrid *g) {
        // a restricted screen writes and deletes no row either
        auto salvar = g->OnSalvar;
        g->OnSalvar = [this, g, salvar](QObject *s) {
            // Erro tells the grid that the action did not happen; returning without it would look
            // the same as a completed save.
            if (fBloqueiaRestrita(true)) {
                g->Erro = true;
                return;
            }
            salvar(s);
        };
        auto excluir = g->OnExcluir;
        g->OnExcluir = [this, g, excluir](QObject *s) {
            if (fBloqueiaRestrita(true)) {
                g->Erro = true;
                return;
            }
            excluir(s);
        };
    };
    // Holds nothing but the form's pointer and is captured by copy in the checks below, which run
    // long after this function has returned. Capturing it by reference would leave them with a
    // dead local.
    auto q = [this](TQorGrid *g, int coluna, char tipo = 'T') { return fCelula(g, coluna, tipo); };

    // ---- contacts
    {
        TQorGrid *g = gdCadCliForCont;
        auto *d = pDetalhe(g, QStringLiteral("CadCliForCont"), QStringLiteral("cdContato"), 1, 2);
        // The name is demanded when the row is checked or the cursor moves right of column 2;
        // moving left lets a blank one wait.
        d->pAdicionaVerificacao(2, [this, g](QChar t, int, int i) { return !paraDireita(t, i, 2) || preenchida(this, g, 2); });
        // The order is that of the grid's columns, starting at column 1, and the loop below relies
        // on it to pair cells with fields.
        d->CamposCarga = {QStringLiteral("cdContato"), QStringLiteral("nmContato"), QStringLiteral("nuFone"),
                          QStringLiteral("deEmail"),   QStringLiteral("deSetor"),   QStringLiteral("dtNasc"),
                          QStringLiteral("deEndereco"), QStringLiteral("deObs"),    QStringLiteral("nuFax"),
                          QStringLiteral("nuCelular")};
        d->Ordem = QStringLiteral("nmContato, cdContato");
        // Column c takes field c - 1 because the list counts from zero: column 6 gives at(5),
        // dtNasc, hence the date type for 6. Column 1 is left out, being the key already given to
        // pDetalhe. A field inserted in the list moves both the pairs and the date's number.
        for (int c = 2; c <= 10; ++c)
            d->pAdicionaColuna(c, d->CamposCarga.at(c - 1), c == 6 ? TQorGradeDetalhe::tvData : TQorGradeDetalhe::tvTexto);
        protege(g);
    }

    // ---- addresses
    {
        TQorGrid *g = gdCadCliForEnder;
        auto *d = pDetalhe(g, QStringLiteral("CadCliForEnder"), QStringLiteral("cdEnder"), 1, 2);
        d->pAdicionaVerificacao(1, [this, g](QChar t, int o, int) {
            const int linha = g->CurrentRow();
            if (t == u'C') {
                // a stored code reloads its address; a new row must not take one
                const int r = fSQLSelectGrid(this,
                                             {QStringLiteral("tpEnder"), QStringLiteral("deEnder"),
                                              QStringLiteral("deComplem"), QStringLiteral("deBairro"),
                                              QStringLiteral("cdCid"), QStringLiteral("cdCep")},
                                             QStringLiteral("CadCliForEnder"),
                                             QStringLiteral("cdCliFor = ") + fCliente() + QStringLiteral(" and ")
                                                 + QStringLiteral("cdEnder = ") + fAspas(g->AsStr(1, linha).trimmed()),
                                             g, linha, {2, 3, 4, 5, 6, 7});
                // Zero means that the code was found. That is right for a row already stored,
                // which has just been reloaded, and wrong for a new one, which gets the message.
                if (r == 0 && g->Situacao == gsInc)
                    pMensagem(this, nullptr, 3, 10);
                // A negative result lets the cell be left in either state. Zero does so just for a
                // row that is not new.
                return r < 0 || (r == 0 && g->Situacao != gsInc);
            }
            // The value 999 marks the check made by the save; other row checks pass here. A stored
            // row passes as well, since the query below would find the row itself and refuse it.
            if (o != 999 || g->Situacao != gsInc)
                return true;
            // the save's own check of a new row
            const int r = fSQLAbre(QStringLiteral("select cdEnder from CadCliForEnder where cdCliFor = ") + fCliente()
                                   + QStringLiteral(" and ") + QStringLiteral("cdEnder = ")
                                   + fAspas(g->AsStr(1, linha).trimmed()));
            // The row goes in on the one answer that says no such record exists. Any other result
            // refuses it, so an unclear answer never counts as a free code.
            if (r == kSQLSemRegistro)
                return true;
            pMensagem(this, nullptr, 3, 10);
            return false;
        });
        // The street is demanded only when a new row is being saved. Moving between cells does not
        // ask for it, and a stored row without one can still be changed.
        d->pAdicionaVerificacao(3, [this, g](QChar t, int o, int) {
            return t != u'R' || o != 999 || g->Situacao != gsInc || preenchida(this, g, 3);
        });
        d->pAdicionaVerificacao(6, [this, g, q](QChar, int, int) {
            // "Nome da Cidade" names the row's city (it showed the street of the postal code,
            // which the address's own "Endereço" holds), without a message: empty for none
            const int linha = g->CurrentRow();
            // Cleared before the lookup, so that a blank or unknown city does not leave the
            // previous city's name beside the new code. The lookup's result is not used: this
            // check fills a caption and refuses nothing.
            g->SetCellText(8, linha, QString());
            if (!g->AsStr(6, linha).trimmed().isEmpty())
                fSQLSelectGrid(this, {QStringLiteral("nmCid")}, QStringLiteral("CadCid"),
                               QStringLiteral("cdCid = ") + q(g, 6), g, linha, {8});
            return true;
        });
        // The eight fields fill columns 1 to 8 in this order. The left join keeps an address whose
        // city is blank or unknown in the list; an inner join would hide it. The fields cdCid and
        // cdCep carry their table's name, and cdCid needs it because both tables have one.
        g->OnAtualizaGrid = [this, g](QObject *) {
            pPreencheGridSQL(this, g,
                             {QStringLiteral("cdEnder"), QStringLiteral("tpEnder"), QStringLiteral("deEnder"),
                              QStringLiteral("deComplem"), QStringLiteral("deBairro"),
                              QStringLiteral("CadCliForEnder.cdCid"), QStringLiteral("CadCliForEnder.cdCep"),
                              QStringLiteral("cadCid.nmCid")},
                             QStringLiteral("From CadCliForEnder left join cadCid on (cadCid.cdCid = "
                                            "CadCliForEnder.cdCid) Where cdCliFor = ")
                                 + fCliente() + QStringLiteral(" ") + QStringLiteral("order by tpEnder, deEnder, cdEnder"));
        };
        // Given as a function instead of a cell number because the stored value differs from the
        // typed one: it goes to the table in upper case.
        d->pAdicionaColuna(QStringLiteral("tpEnder"), [g](int linha) { return g->AsStr(2, linha).toUpper(); });
        pAdicionaColunas(d, {{3, "deEnder"}, {4, "deComplem"}, {5, "deBairro"}, {6, "cdCid"}, {7, "cdCep"}});
        d->AntesSalvar = [this, g] {
            // one address of each type, and only the listed types
            for (const QString &tipo : kTiposEndereco) {
                int conta = 0;
                // Rows count from 1 up to and including RowCount, the row being saved among them,
                // so a count of 1 is the normal case. With "ENTREGA" already listed, typing
                // "entrega" makes 2 and the save stops. The whole grid is counted, so a pair in
                // other rows stops it too.
                for (int r = 1; r <= g->RowCount(); ++r)
                    if (g->AsStr(2, r).trimmed().toUpper() == tipo)
                        ++conta;
                if (conta > 1) {
                    g->MoveTo(2, g->CurrentRow());
                    pMensagem(this, nullptr, 3, 581);
                    g->Erro = true;
                    return false;
                }
            }
            // A blank type is not in the list either, so this test also makes the type required.
            const QString tipo = g->AsStr(2, g->CurrentRow()).trimmed().toUpper();
            if (!kTiposEndereco.contains(tipo)) {
                pMensagem(this, g, 3, 543);
                g->MoveTo(2, g->CurrentRow());
                XollaMain->Erro = true;
                g->Erro = true;
                return false;
            }
            return true;
        };
        // Brings the cell in line with what was stored, without reading the grid again.
        d->AposSalvar = [g] { g->SetCellText(2, g->CurrentRow(), g->AsStr(2, g->CurrentRow()).toUpper()); };
        protege(g);
    }

    // ---- vehicles
    {
        TQorGrid *g = gdCadCliForVeic;
        // Each pair names its own grid column, so the list need not follow the grid: NuRenavam is
        // column 6 and comes last. Column 2 is missing because the plate is computed below, and
        // column 19, the state's name, because it is shown and not stored.
        auto *d = pDetalhe(g, QStringLiteral("CadCliForVeic"), QStringLiteral("cdVeic"), 1, 4,
                           {{3, "deCarreta"},  {4, "deCavalo"},  {5, "nuChassi"},   {7, "nmMotorista"}, {8, "nuFoneVeic"},
                            {9, "deAno"},      {10, "deModelo"}, {11, "deMarca"},   {12, "deCor"},      {13, "deSerie"},
                            {14, "deBM"},      {15, "deObsVeic"}, {16, "deValvula"}, {17, "deMotor"},    {6, "NuRenavam"}});
        d->pAdicionaColuna(QStringLiteral("nuplaca"), [g](int linha) { return fPlacaSemMascara(g->AsStr(2, linha)); });
        pAdicionaColunas(d, {{18, "cduf"}});
        // a plate of either form, typed with or without its hyphen: shown with it, as on the
        // truck screens, and stored without it (the save's column above)
        d->pAdicionaVerificacao(2, [this, g](QChar, int, int) {
            const int linha = g->CurrentRow();
            // The hyphen is taken off before the test, so both ways of typing a plate are judged
            // alike. An empty plate is accepted: only one that has characters must be valid.
            const QString placa = fPlacaSemMascara(g->AsStr(2, linha));
            if (!placa.isEmpty() && !fPlacaValida(placa)) {
                qordialogs::warn(this, fMensagemPlacaInvalida(g->AsStr(2, linha)));
                return false;
            }
            // The cell is written only when the text changes, so a plate already in its shown form
            // is left alone.
            if (const QString mostrada = fPlacaFormatada(placa); mostrada != g->AsStr(2, linha))
                g->SetCellText(2, linha, mostrada);
            return true;
        });
        d->pAdicionaVerificacao(3, [this, g](QChar t, int, int i) {
            // the trailer: its plate reads as the plates do, with the hyphen (any other text,
            // a kind of trailer, stays as typed)
            const int linha = g->CurrentRow();
            // Done before the required test and on every call, so the hyphen appears whichever way
            // the cursor leaves the cell.
            if (const QString mostrada = fPlacaFormatada(g->AsStr(3, linha)); mostrada != g->AsStr(3, linha))
                g->SetCellText(3, linha, mostrada);
            return !paraDireita(t, i, 3) || preenchida(this, g, 3);
        });
        d->pAdicionaVerificacao(18, [this, g, q](QChar, int, int) {
            if (g->AsStr(18, g->CurrentRow()).trimmed().isEmpty())
                return true;
            // Also writes column 18 back, so the cell takes the code as the states' table holds
            // it, with the name beside it in 19. A blank state never gets here, and any result but
            // zero is refused.
            const int r = fSQLSelectGrid(this, {QStringLiteral("cdUf"), QStringLiteral("nmUf")}, QStringLiteral("CadUf"),
                                         QStringLiteral("cdUf= ") + q(g, 18), g, g->CurrentRow(), {18, 19});
            if (r == 0)
                return true;
            qordialogs::warn(this, QStringLiteral("Estado nao cadastrado!"));
            return false;
        });
        g->OnAtualizaGrid = [this, g](QObject *) { pPreencheVeiculos(this, g, CdCliFor->Text()); };
        protege(g);
    }

    // ---- branches that show the partner (the partner is not saved first)
    {
        TQorGrid *g = GdCadCliForFil;
        auto *d = pDetalhe(g, QStringLiteral("CadCliForFil"), QStringLiteral("CdFilial"), 1, 0,
                           {{3, "IdMostrar", TQorGradeDetalhe::tvMarca}});
        // Runs both when the cell is left and on the row. The branch must exist first, which also
        // fills its name in column 2; then a new row must not repeat one already stored.
        d->pAdicionaVerificacao(1, [this, g](QChar, int, int) {
            const int linha = g->CurrentRow();
            const int r = fSQLSelectGrid(this, {QStringLiteral("NmFil")}, QStringLiteral("CadFil"),
                                         QStringLiteral("cdFil = ") + fAspas(g->AsStr(1, linha).trimmed()), g, linha, {2});
            if (r != 0) {
                pMensagem(this, nullptr, 1, 513);
                return false;
            }
            // a branch is listed once per partner: told in words before the database's key refuses it
            if (g->Situacao == gsInc) {
                // The two values take the place of the question marks in order, partner first, so
                // they need no quoting. A stored row skips this query because it would count
                // itself.
                const QorMatrix m = fGetMatrixPreparada(
                    this, QStringLiteral("select count(*) from CadCliForFil where CdCliForFil = ? and CdFilial = ?"),
                    {CdCliFor->Text(), g->AsStr(1, linha).trimmed()});
                // A count returns one row even when it counts nothing, so an empty matrix means
                // that the query did not run. The row is refused, as nothing is known about a
                // duplicate.
                if (m.isEmpty())
                    return false;
                if (m.first().value(0).toInt() > 0) {
                    qordialogs::inform(this, QStringLiteral("Esta filial já está lançada para este cliente/fornecedor"));
                    return false;
                }
            }
            return true;
        });
        // Must follow pDetalhe, which has just set the common name; in this table the partner's
        // column is called CdCliForFil.
        d->CampoRegistro = QStringLiteral("CdCliForFil");
        d->SalvaRegistroAntes = false;
        // The two tables are joined by the condition, so a row whose branch is not in CadFil is
        // not listed. The order is by the first field, the branch code.
        g->OnAtualizaGrid = [this, g](QObject *) {
            pPreencheGrid(this, g,
                          {QStringLiteral("Fil.CdFilial"), QStringLiteral("CadFil.NmFil"), QStringLiteral("Fil.IdMostrar")},
                          QStringLiteral("CadCliforFil Fil, CadFil"),
                          QStringLiteral("FIL.CDFILial = CADFIL.CDFIL and FIL.CdCliForFil = ") + fCliente()
                              + QStringLiteral(" ") + QStringLiteral("Order By 1 "));
        };
        protege(g);
    }

    // ---- users reminded of the contract
    {
        TQorGrid *g = GdCadCliForUsua;
        auto *d = pDetalhe(g, QStringLiteral("CadCliForUsua"), QStringLiteral("CdUsua"), 1, 0);
        d->pAdicionaVerificacao(1, [this, g](QChar, int, int) {
            const int linha = g->CurrentRow();
            // user codes are stored in lower case while the grid upper-cases typing: the code is
            // found in any case and written back as the users' table holds it
            const int r = fSQLSelectGrid(this, {QStringLiteral("Adm.CdUsua"), QStringLiteral("Adm.NmUsua")},
                                         QStringLiteral("AdmUsua Adm"),
                                         QStringLiteral("upper(Adm.CdUsua) = ")
                                             + fAspas(g->AsStr(1, linha).trimmed().toUpper()),
                                         g, linha, {1, 2});
            if (r == 0)
                return true;
            pMensagem(this, nullptr, 1, 251);
            return false;
        });
        d->CampoRegistro = QStringLiteral("CdClifor");
        g->OnAtualizaGrid = [this, g](QObject *) {
            pPreencheGridSQL(this, g, {QStringLiteral("Usua.CdUsua"), QStringLiteral("adm.NmUsua")},
                             QStringLiteral("from CadCliForUsua Usua join AdmUsua Adm on (Adm.CdUsua = Usua .Cdusua ) "
                                            "where Usua.CdClifor = ")
                                 + fCliente() + QStringLiteral(" ") + QStringLiteral("order by 1"));
        };
        protege(g);
        // The clicked signal comes from the user's click and not from setChecked, so code that
        // sets the box does not rewrite the partner's list.
        connect(IdMostrarUsuaAll, &QCheckBox::clicked, this, [this] { IdMostrarUsuaAllClick(IdMostrarUsuaAll); });
    }

    // ---- evaluations
    {
        TQorGrid *g = gdCadCliForAval;
        // Columns 13 and 14, the city's name and state, are missing here on purpose: the city
        // check and the loading query fill them, and they are not stored with the evaluation.
        auto *d = pDetalhe(g, QStringLiteral("CadCliForAval"), QStringLiteral("cdAval"), 1, 2,
                 {{2, "nmEmpresa"}, {3, "nuFone"}, {4, "nmResp"}, {5, "dtDesde", TQorGradeDetalhe::tvData}, {6, "dePgto"},
                  {7, "dtUltCmp", TQorGradeDetalhe::tvData}, {8, "vlUltCmp", TQorGradeDetalhe::tvNumero},
                  {9, "dtMaiorCmp", TQorGradeDetalhe::tvData}, {10, "vlMaiorCmp", TQorGradeDetalhe::tvNumero},
                  {11, "deConceito"}, {12, "cdcid"}});
        d->pAdicionaVerificacao(2, [this, g](QChar t, int, int i) { return !paraDireita(t, i, 2) || preenchida(this, g, 2); });
        d->pAdicionaVerificacao(12, [this, g, q](QChar, int, int) {
            if (g->AsStr(12, g->CurrentRow()).trimmed().isEmpty())
                return true;
            // The city is optional, but a code that is typed must exist. Finding it fills the two
            // cells beside it, 13 and 14.
            const int r = fSQLSelectGrid(this, {QStringLiteral("nmcid"), QStringLiteral("cduf")}, QStringLiteral("CadCid"),
                                         QStringLiteral("cdCid = ") + q(g, 12), g, g->CurrentRow(), {13, 14});
            if (r == 0)
                return true;
            pMensagem(this, nullptr, 3, 514);
            return false;
        });
        // Fourteen fields for fourteen columns, in the grid's order. The left join keeps
        // evaluations that have no city.
        g->OnAtualizaGrid = [this, g](QObject *) {
            pPreencheGridSQL(this, g,
                             {QStringLiteral("aval.cdAval"), QStringLiteral("aval.nmEmpresa"),
                              QStringLiteral("aval.nuFone"), QStringLiteral("aval.nmResp"),
                              QStringLiteral("aval.dtDesde"), QStringLiteral("aval.dePgto"),
                              QStringLiteral("aval.dtUltCmp"), QStringLiteral("aval.vlUltCmp"),
                              QStringLiteral("aval.dtMaiorCmp"), QStringLiteral("aval.vlMaiorCmp"),
                              QStringLiteral("aval.deConceito"), QStringLiteral("aval.cdcid"),
                              QStringLiteral("cadcid.nmcid"), QStringLiteral("cadCid.cduf")},
                             QStringLiteral("from cadcliforAval aval Left join cadcid on (aval.cdcid = cadcid.cdcid) "
                                            "where aval.cdclifor = ")
                                 + fCliente() + QStringLiteral(" ") + QStringLiteral("order by aval.cdclifor, aval.cdaval"));
        };
        protege(g);
    }

    // ---- bank accounts
    {
        TQorGrid *g = gdCadCliForContas;
        auto *d = pDetalhe(g, QStringLiteral("CadCliForContas"), QStringLiteral("cdConta"), 1, 3);
        d->pAdicionaVerificacao(3, [this, g](QChar t, int, int i) { return !paraDireita(t, i, 3) || preenchida(this, g, 3); });
        // In the grid's column order, as the loop below takes field c - 1 for column c: 2 gives
        // deNroBanco and 6 gives deObs. Column 3, which the check above requires, is therefore
        // deConta.
        d->CamposCarga = {QStringLiteral("cdConta"),   QStringLiteral("deNroBanco"), QStringLiteral("deConta"),
                          QStringLiteral("deAgencia"), QStringLiteral("deNroConta"), QStringLiteral("deObs")};
        d->Ordem = QStringLiteral("cdConta");
        for (int c = 2; c <= 6; ++c)
            d->pAdicionaColuna(c, d->CamposCarga.at(c - 1));
        protege(g);
    }

    // ---- meal items of the contract (keyed by the meal, no number; the key is locked on filled rows)
    {
        TQorGrid *g = GdCadCliForContRef;
        auto *d = pDetalhe(g, QStringLiteral("CadCliForContRef"), QStringLiteral("CdRefeicao"), 1, 0,
                           {{3, "QtRef", TQorGradeDetalhe::tvNumero}, {4, "VlUnit", TQorGradeDetalhe::tvNumero},
                            {5, "VlMetaCusto", TQorGradeDetalhe::tvNumero}});
        d->pAdicionaVerificacao(1, [this, g, q](QChar t, int, int) {
            const int linha = g->CurrentRow();
            // A blank cell may be left, so the user can move about an unfinished row. The row
            // check does not stop here: it sends the blank on to the lookup, which has to find a
            // meal for the row to pass.
            if (t != u'R' && g->AsStr(1, linha).isEmpty())
                return true;
            const int r = fSQLSelectGrid(this, {QStringLiteral("CdRefeicao"), QStringLiteral("DeRefeicao")},
                                         QStringLiteral("CadRefeicao"), QStringLiteral("CdRefeicao = ") + q(g, 1), g,
                                         linha, {1, 2});
            if (r == 0)
                return true;
            pMensagem(this, g, 1, 576);
            XollaMain->Erro = true;
            return false;
        });
        // The inner join lists only items whose meal exists in CadRefeicao. Column 2 comes from
        // that table and is not among the columns saved.
        g->OnAtualizaGrid = [this, g](QObject *) {
            pPreencheGridSQL(this, g,
                             {QStringLiteral("CadCliforContRef.CdRefeicao"), QStringLiteral("CadRefeicao.DeRefeicao  "),
                              QStringLiteral("CadCliForContRef.QtRef"), QStringLiteral("CadCliForContRef.VlUnit"),
                              QStringLiteral("CadCliForContRef.VlMetaCusto")},
                             QStringLiteral("From CadCliForContRef Join CadRefeicao on (CadRefeicao.cdRefeicao = "
                                            "CadCliForContRef.CdRefeicao) Where CadCliForContRef.cdCliFor = ")
                                 + fCliente() + QStringLiteral(" ") + QStringLiteral("order by 1"));
        };
        protege(g);
    }

    // ---- history
    {
        TQorGrid *g = GdCadCliforHistor;
        auto *deHist = campo<TQorMemo>(QStringLiteral("DeHist"));
        // The row's number is in column 5 here, after the data, and not in column 1 as in the
        // other numbered grids of this function.
        auto *d = pDetalhe(g, QStringLiteral("CadCliForHistor"), QStringLiteral("Nuseq"), 5, 4,
                           {{1, "DtHist", TQorGradeDetalhe::tvData}, {2, "HrHist"}, {4, "DeHist"}, {3, "nmContato"}});
        d->pAdicionaVerificacao(2, [this, g](QChar, int, int) {
            const int linha = g->CurrentRow();
            const QString hora = g->AsStr(2, linha).trimmed();
            if (hora.isEmpty())
                return true;
            // The completed time is written back before it is judged, so a refused cell shows the
            // text that was actually tested. A blank time is accepted above and never reaches this
            // point.
            const QString completa = fFormataHora(hora, QString());
            g->SetCellText(2, linha, completa);
            if (fHoraValida(fFormataHora(completa, QStringLiteral("D"))))
                return true;
            pMensagem(this, nullptr, 3, 30);
            return false;
        });
        // Follows the grid's columns, which puts DeHist fourth and the key NuSeq fifth. The memo
        // below reads column 4, so the two must change together.
        d->CamposCarga = {QStringLiteral("DtHist"), QStringLiteral("HrHist"), QStringLiteral("nmContato"),
                          QStringLiteral("DeHist"), QStringLiteral("NuSeq")};
        d->Ordem = QStringLiteral("nuSeq");
        // The memo shows the text of the row being entered, whose number arrives in novo.
        g->OnRowEnter = [g, deHist](QObject *, int, int &novo) { deHist->setText(g->AsStr(4, novo)); };
        protege(g);
    }

    // ---- service contracts
    pDefineContratos();
    // Has to come after pDefineContratos, because protege wraps the handlers the grid holds when
    // it is called.
    protege(gdContratoServ);

    auto *bGeraLista = campo<TQorBitBtn>(QStringLiteral("bGeraLista"));
    connect(bGeraLista, &QPushButton::clicked, this, [this, bGeraLista] { bGeraListaClick(bGeraLista); });
}

void TfCadCliFor::IdMostrarUsuaAllClick(QObject *)
{
    // Without a code there is no partner to attach the rows to. The code is tested first, so the
    // restriction is not consulted for an empty screen.
    if (CdCliFor->Text().trimmed().isEmpty() || fBloqueiaRestrita(true))
        return;
    // The partner's rows are deleted before the inserts so that a user already listed does not
    // appear twice. With three users the list holds four statements, all handed to one fSQLExec
    // call in this order.
    QStringList l{QStringLiteral("Delete From CadCliForUsua Where CdClifor = ") + fCliente()};
    const QorMatrix m = fGetMatrix(this, {QStringLiteral("Adm.CdUsua")}, QStringLiteral("From AdmUsua Adm"));
    for (const QStringList &linha : m)
        l << QStringLiteral("insert into CadCliForUsua (CdClifor, CdUsua) values ( ") + fCliente() + QStringLiteral(",")
                 + fAspas(linha.value(0)) + QStringLiteral(")");
    // Anything but zero is a failure: the grid is marked and not refilled. On success it is read
    // again, as the rows were written behind its back.
    if (fSQLExec(this, l, true, true, true, true, false) != 0)
        GdCadCliForUsua->Erro = true;
    else
        GdCadCliForUsua->Atualiza(IdMostrarUsuaAll);
}

void TfCadCliFor::bGeraListaClick(QObject *)
{
    // The condition is built in pieces, each ending in "and". The last one, on the e-mail, is
    // added whatever the filters are and has no "and" after it, so the statement is complete even
    // when no filter is set. A new filter must go before it and keep that ending.
    QString w;
    const bool cli = campo<TQorCheckBox>(QStringLiteral("idCliFiltro"))->isChecked();
    const bool forn = campo<TQorCheckBox>(QStringLiteral("idForFiltro"))->isChecked();
    // With both boxes ticked the two tests are joined by "or" inside outer parentheses; without
    // these, the "and" that follows would bind to the second test alone. With neither ticked no
    // condition is added.
    if (cli || forn)
        w += QStringLiteral("(") + (cli ? QStringLiteral("(cadclifor.idcli = 'S') ") : QString())
             + (cli && forn ? QStringLiteral(" or ") : QString())
             + (forn ? QStringLiteral("(cadclifor.idfor = 'S') ") : QString()) + QStringLiteral(") and ");
    const QString nome = campo<TQorEdit>(QStringLiteral("nmCliForFiltro"))->text();
    // The text is looked for anywhere in the name: "POSTO" becomes '%POSTO%'.
    if (!nome.trimmed().isEmpty())
        w += QStringLiteral(" UDF_COLLATEBR(upper(cadclifor.nmclifor)) like ") + QStringLiteral(" UDF_COLLATEBR(")
             + fAspas(u'%' + nome + u'%') + QStringLiteral(") and ");
    if (!cdCidFiltro->Text().trimmed().isEmpty())
        w += QStringLiteral(" cadcid.cdcid = ") + fAspas(cdCidFiltro->Text()) + QStringLiteral(" and ");
    const int ativo = campo<TQorRadioGroup>(QStringLiteral("idAtivo"))->ItemIndex();
    // Choice 1 leaves out status 'I', choice 2 keeps only it, and any other adds no condition. The
    // coalesce turns a null status into 'X', so such partners stay in choice 1; a bare comparison
    // with null would drop them.
    if (ativo == 1)
        w += QStringLiteral(" coalesce(cadCliFor.tpStatus, 'X') <> 'I' and ");
    else if (ativo == 2)
        w += QStringLiteral(" coalesce(cadCliFor.tpStatus, 'X') = 'I' and ");
    if (!cdSegmentoFiltro->Text().trimmed().isEmpty())
        w += QStringLiteral(" cadSegmento.cdSegmento = ") + fAspas(cdSegmentoFiltro->Text()) + QStringLiteral(" and ");
    w += QStringLiteral(" coalesce(cadclifor.deemail, '') <> '' ");
    // The left joins keep partners that have no city or segment. These drop out only when the
    // filter for that field is set, since its condition is on the joined table.
    const QorMatrix m = fGetMatrix(this, {QStringLiteral("cadclifor.nmCliFor"), QStringLiteral("cadclifor.deEmail")},
                                   QStringLiteral("from cadclifor left join cadcid on (cadcid.cdcid = cadclifor.cdcid) "
                                                  "left join cadSegmento on (cadSegmento.cdSegmento = "
                                                  "cadclifor.cdSegmento) where ")
                                       + w + QStringLiteral(" ") + QStringLiteral("order by cadclifor.nmclifor, cadclifor.cdclifor"));
    auto *memo = campo<TQorMemo>(QStringLiteral("mmEMails"));
    memo->clear();
    QStringList linhas;
    // The query drops empty addresses; this also drops text without an @. Each remaining partner
    // gives one line: the name in double quotes, the address in angle brackets, then a comma and a
    // space.
    for (const QStringList &l : m)
        if (l.value(1).contains(u'@'))
            linhas << u'"' + l.value(0) + QStringLiteral("\" <") + l.value(1) + QStringLiteral(">, ");
    memo->setText(linhas.join(u'\n'));
}

// Opens the search that belongs to the current cell; a cell not named here does nothing. The last
// two arguments are that cell's column and row, so the column in a test and in its call must
// agree. The postal code search is narrowed to the city in column 6 of the same row, and its
// filter ends in "and" because more conditions follow it.
void TfCadCliFor::pPesquisaGrade(TQorGrid *g)
{
    const int col = g->CurrentCol();
    const int linha = g->CurrentRow();
    if (g == gdCadCliForEnder && col == 6)
        pConsultaGrid(this, QStringLiteral("CnsCadCid"), g, 1, 6, linha);
    else if (g == gdCadCliForEnder && col == 7)
        pConsultaGridFiltro(this, QStringLiteral("CnsCadCep"), g, 1, 7, linha,
                            QStringLiteral("cdcid = ") + fAspas(g->AsStr(6, linha)) + QStringLiteral(" and "));
    else if (g == GdCadCliForContRef && col == 1)
        pConsultaGrid(this, QStringLiteral("CnsCadRefeicao"), g, 1, 1, linha);
    else if (g == GdCadCliForUsua && col == 1)
        pConsultaGrid(this, QStringLiteral("CnsAdmUsua"), g, 1, 1, linha);
    else if (g == gdContratoServ && col == 1)
        pConsultaGrid(this, QStringLiteral("CnsCadPro"), g, 1, 1, linha);
    else if (g == gdContratoServ && col == 14)
        pConsultaGrid(this, QStringLiteral("CnsCadPlano"), g, 2, 14, linha);
    else if (g == gdContratoServ && col == 15)
        pConsultaGrid(this, QStringLiteral("CnsCadCCusto"), g, 2, 15, linha);
    else if (g == gdCadCliForVeic && col == 18)
        pConsultaGrid(this, QStringLiteral("CnsCadUf"), g, 1, 18, linha);
    else if (g == gdCadCliForAval && col == 12)
        pConsultaGrid(this, QStringLiteral("CnsCadCid"), g, 1, 12, linha);
}
