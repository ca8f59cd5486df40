/*
 * Describes the city screen mostly as data: the constructor fills in the table, key, load,
 * reference and lookup settings of TfQorCadastro, and those of the TQorGradeDetalhe that handles
 * the postal code rows. The methods add the checks such settings cannot express. verificaCep
 * accepts a typed code and marks its row as new or changed, cepLivre guards the insert of a row
 * and cepSemUso its deletion. Deleting a city or a postal code first goes through usosDaCidade,
 * which counts the records in other tables that still name it.
 */
#include "UCadCid.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorCadastroLayout.h"
#include "UQorExec.h"
#include "UQorGradeDetalhe.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"
#include "UQorJanelaTela.h"

#include <QApplication>
#include <QRegularExpression>
#include <QShortcut>

namespace {

// Expects bare digits: 01310100 passes and 01310-100 does not, so the callers strip the mask
// first.
bool oitoDigitos(const QString &cep)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{8}$"));
    return re.match(cep).hasMatch();
}

// The tables that name a city (and one of its postal codes), with the words that tell the
// operator where. A city's column holds its code; a postal code's, its eight digits.
struct UsoCidade
{
    const char *onde;
    const char *tabela;
    const char *cidade;
    const char *cep; // null: the table keeps no postal code
};
// The order of the rows is the order of the columns in the query below, and a row added here joins
// both the query and its reading. admConfig stands twice because it has two pairs of city and
// postal code columns. The names go into the SQL text unbound, so they must stay constants.
constexpr UsoCidade kUsosCidade[] = {
    {"cadastro de clientes e fornecedores", "cadCliFor", "cdCid", "cdCep"},
    {"endereços de clientes e fornecedores", "cadCliForEnder", "cdCid", "cdCep"},
    {"avaliações de clientes e fornecedores", "cadCliForAval", "cdCid", nullptr},
    {"cadastro de funcionários", "cadFunc", "cdCid", "cdCep"},
    {"treinamentos de funcionários", "cadFuncTrein", "cdCid", nullptr},
    {"configuração da filial (endereço principal)", "admConfig", "cdCidCfg", "cdCepCfg"},
    {"configuração da filial (contabilidade)", "admConfig", "cdCidCtb", "cdCepCtb"},
};

// Where a city, or one postal code of it (`cep` not empty), is still named: one line per
// place with its count; empty when nowhere. A city counts as named also where one of its
// postal codes is. One statement, the values bound.
QStringList usosDaCidade(QWidget *form, const QString &cidade, const QString &cep)
{
    QStringList contagens;
    QStringList parametros;
    for (const UsoCidade &u : kUsosCidade) {
        QString filtro;
        if (cep.isEmpty()) {
            // Values are added in the order of their question marks. A table with a postal code
            // column takes the city twice, one without takes it once: for the seven rows above,
            // five of them with such a column, that makes 12 values.
            filtro = QStringLiteral("%1 = ?").arg(QLatin1String(u.cidade));
            parametros << cidade;
            if (u.cep) {
                filtro += QStringLiteral(" or %1 in (select cdCep from cadCep where cdCid = ?)").arg(QLatin1String(u.cep));
                parametros << cidade;
            }
        } else {
            if (!u.cep)
                continue;
            filtro = QStringLiteral("%1 = ?").arg(QLatin1String(u.cep));
            parametros << cep;
        }
        // Each count is a subquery of its own, so all of them come back as columns of a single
        // row; rdb$database serves as the one-row source.
        contagens << QStringLiteral("(select count(*) from %1 where %2)").arg(QLatin1String(u.tabela), filtro);
    }
    const QorMatrix m = fGetMatrixPreparada(form, QStringLiteral("select ") + contagens.join(u',')
                                                      + QStringLiteral(" from rdb$database"),
                                            parametros);
    QStringList usos;
    // No row means the counts could not be read. The text returned makes the list non-empty, so
    // both callers refuse the deletion instead of taking silence for "not in use".
    if (m.isEmpty())
        return {QStringLiteral("(não foi possível verificar)")};
    int i = 0;
    for (const UsoCidade &u : kUsosCidade) {
        // Must skip the same rows as the loop that built the query, or the counts would be read
        // under the wrong table. For a postal code, cadFunc is the fourth row here but the third
        // column, index 2, since cadCliForAval was left out.
        if (!cep.isEmpty() && !u.cep)
            continue;
        const int n = m.first().value(i++).toInt();
        if (n > 0)
            usos << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(u.onde)).arg(n);
    }
    return usos;
}

} // namespace

TfCadCid::TfCadCid(QWidget *parent)
    : TfQorCadastro(parent)
{
    // The global is a QPointer, so it empties itself when the screen is destroyed.
    fCadCid = this;
    setWindowTitle(QStringLiteral("CAD1300 - Cadastro de Cidades"));
    resize(560, 420);
    QorCadastroLayout lay(this);
    CdCid = lay.comboEdit(QStringLiteral("Código:"), 4, true);
    CdCid->setToolTip(QStringLiteral("Código da cidade (CEP)"));
    nmCid = lay.edit(QStringLiteral("Nome:"));
    nmCid->setMaxLength(50);
    nmCid->Required = true;
    nmCid->setToolTip(QStringLiteral("Nome da cidade"));
    nmCid->OnExit = nullptr; // its exit checks nothing
    cdUF = lay.comboEdit(QStringLiteral("UF:"), 2, false);
    cdUF->Required = true;
    cdUF->setToolTip(QStringLiteral("Sigla do estado"));
    nmUF = lay.nome();
    CdCid->setObjectName(QStringLiteral("CdCid"));
    nmCid->setObjectName(QStringLiteral("nmCid"));
    cdUF->setObjectName(QStringLiteral("cdUF"));
    nmUF->setObjectName(QStringLiteral("nmUF"));
    cdCidTOM = lay.edit(QStringLiteral("Código TOM:"));
    cdCidTOM->setMaxLength(20);
    gdCadCep = new TQorGrid(this);
    gdCadCep->setObjectName(QStringLiteral("gdCadCep"));
    const struct
    {
        const char *titulo;
        int largura;
    } colunas[] = {{"CEP", 85}, {"Logradouro", 240}, {"Código IBGE", 180}};
    for (const auto &c : colunas) {
        TQorColumn *col = gdCadCep->Columns()->Add();
        col->Title()->SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.largura);
    }
    // Shows the stored 01310100 as 01.310-100. Items counts columns from 0, while the cell calls
    // below count from 1: Items(0) and AsStr(1, ...) mean the same column.
    gdCadCep->Columns()->Items(0)->SetDisplayMask(QStringLiteral("00.000-000;0;_"));
    lay.linha(gdCadCep);

    Disparo = dsTag;
    ZeraErro = true;
    CdCid->Tag = 10;
    nmCid->Tag = 20;
    cdUF->Tag = 30;
    nmUF->Tag = 10030;
    cdCidTOM->Tag = 0;
    Tabela = QStringLiteral("cadCid");
    CampoChave = QStringLiteral("cdCid");
    Chave = CdCid;
    Numera = true;
    // Each field pairs with the control at the same position in the next list. cdUF carries its
    // table name because both joined tables have that column.
    Carga.campos = {QStringLiteral("nmCid"), QStringLiteral("cadCid.cdUF"), QStringLiteral("nmUF"),
                    QStringLiteral("cdCidTOM")};
    Carga.controles = {nmCid, cdUF, nmUF, cdCidTOM};
    Carga.complemento = [this] {
        // The join also brings the state's name; a city is found only if its state exists in
        // cadUF.
        return QStringLiteral("from cadCid, cadUF where cadCid.cdUF = cadUF.cdUF and cadCid.cdCid = ") +
               fAspas(CdCid->Text());
    };
    // Leaves out CdCid, unlike ControlesLimpar below: for a new city the code just typed has to
    // stay.
    Carga.limpaNovo = {nmCid, cdUF, nmUF, cdCidTOM, gdCadCep};
    Requeridos = {nmCid, cdUF};
    TReferencia uf;
    uf.controle = cdUF;
    uf.campos = {QStringLiteral("nmUf")};
    uf.tabela = QStringLiteral("CadUF");
    uf.campoCodigo = QStringLiteral("cdUF");
    uf.destinos = {nmUF};
    uf.mensagem = 503;
    pAdicionaReferencia(uf);
    // nmUF is not among the saved columns; it belongs to cadUF and is only shown here.
    pAdicionaColuna(QStringLiteral("nmCid"), nmCid);
    pAdicionaColuna(QStringLiteral("cdUF"), cdUF);
    pAdicionaColuna(QStringLiteral("cdCidTOM"), cdCidTOM);
    pAdicionaConsulta(CdCid, QStringLiteral("CnsCadCid"));
    pAdicionaConsulta(cdUF, QStringLiteral("CnsCadUF"));
    TabelaNavegacao = QStringLiteral("CadCid a");
    CampoNavegacao = QStringLiteral("a.CdCid");
    ControlesLimpar = {CdCid, nmCid, cdUF, nmUF, cdCidTOM, gdCadCep};

    Ceps = new TQorGradeDetalhe(this, gdCadCep);
    Ceps->Tabela = QStringLiteral("cadCep");
    Ceps->CampoRegistro = QStringLiteral("cdCid");
    Ceps->CampoChaveLinha = QStringLiteral("cdCep");
    Ceps->ColunaChaveLinha = 1;
    // The order matches grid columns 1 to 3, the numbers also used for the key column, the saved
    // columns and the checks below.
    Ceps->CamposCarga = {QStringLiteral("cdCep"), QStringLiteral("nmLogra"), QStringLiteral("CDIBGE")};
    Ceps->Ordem = QStringLiteral("cdCep");
    Ceps->pAdicionaColuna(2, QStringLiteral("nmLogra"));
    Ceps->pAdicionaColuna(3, QStringLiteral("CDIBGE"));
    Ceps->pAdicionaVerificacao(1, [this](QChar t, int, int) { return verificaCep(t); });
    Ceps->pAdicionaVerificacao(2, [this](QChar, int, int) { return verificaLogradouro(); });
    Ceps->AntesInserir = [this](int linha) { return cepLivre(linha); };
    Ceps->AntesExcluir = [this](int linha) { return cepSemUso(linha); };

    // Esc closes the screen without a question
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { pFechaTela(this); });
    // Esc works with the focus in any field of this screen, but not while it is in another screen
    // of the same window.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
}

// Returns true to accept the cell. With idType 'C' it also looks the code up and sets the row's
// state; with another type it stops after checking and tidying the text.
bool TfCadCid::verificaCep(QChar idType)
{
    const int linha = gdCadCep->CurrentRow();
    const QString digitado = gdCadCep->AsStr(1, linha);
    // The city's code is needed as well, because the rows are filed under it.
    if (CdCid->Text().trimmed().isEmpty() || digitado.trimmed().isEmpty()) {
        pMensagem(this, nullptr, 3, 1);
        return false;
    }
    const QString cep = fMascaraCEP(digitado, QStringLiteral("TIRAR"));
    // only the eight digits of a postal code reach the database
    if (!oitoDigitos(cep)) {
        pMensagem(this, nullptr, 3, 519);
        return false;
    }
    // The bare digits replace what was typed, so the cell holds the form the table stores.
    if (cep != digitado)
        gdCadCep->SetCellText(1, linha, cep);
    if (idType != u'C')
        return true;
    // a code this city already holds turns the row into a change of it
    const int r = fSQLSelectGrid(this, {QStringLiteral("nmLogra"), QStringLiteral("CDIBGE")}, QStringLiteral("CadCep"),
                                 QStringLiteral("CadCep.cdCid  = ") + fAspas(CdCid->Text()) + QStringLiteral(" and ") +
                                     QStringLiteral("CadCep.cdCep = ") + fAspas(cep),
                                 gdCadCep, linha, {2, 3});
    // Above 0 the row is refused with its state untouched, 0 means the code was found and columns
    // 2 and 3 were filled, and below 0 it is new to this city. A code held by another city also
    // counts as new here; cepLivre catches it before the insert.
    if (r > 0)
        return false;
    gdCadCep->Situacao = r == 0 ? gsAlt : gsInc;
    return true;
}

bool TfCadCid::verificaLogradouro()
{
    if (!gdCadCep->AsStr(2, gdCadCep->CurrentRow()).trimmed().isEmpty())
        return true;
    pMensagem(this, nullptr, 3, 1);
    return false;
}

// Searches by postal code alone, without the city, because a code may belong to one city only. The
// digits are taken from the row given, which need not have passed through verificaCep just now.
bool TfCadCid::cepLivre(int linha)
{
    const QString cep = fMascaraCEP(gdCadCep->AsStr(1, linha), QStringLiteral("TIRAR"));
    if (!oitoDigitos(cep)) {
        pMensagem(this, nullptr, 3, 519);
        return false;
    }
    if (fSQLValor(this, QStringLiteral("select cdCep from cadcep where cdCep = ") + fAspas(cep)).toString().isEmpty())
        return true;
    pMensagem(this, nullptr, 3, 524);
    return false;
}

void TfCadCid::pAposValidar(QObject *sender)
{
    // Only leaving the TOM code counts, and a cleared screen has no city to save.
    if (sender != cdCidTOM || XollaMain->Situacao == stLim)
        return;
    QWidget *foco = QApplication::focusWidget();
    // The focus may sit on the grid itself or on a widget inside it, so both are tested. Moving to
    // any other place saves nothing.
    if (!foco || (foco != gdCadCep && !gdCadCep->isAncestorOf(foco)))
        return;
    // The question is switched off for this one call. Afterwards the flag is set to true outright,
    // not to the value it had before.
    XollaMain->ConfirmarSalvar = false;
    XollaMain->Salvar(cdCidTOM);
    XollaMain->ConfirmarSalvar = true;
}

bool TfCadCid::cepSemUso(int linha)
{
    const QString cep = fMascaraCEP(gdCadCep->AsStr(1, linha), QStringLiteral("TIRAR"));
    // With a postal code given, the search filters by that code alone; the city passed along plays
    // no part in it.
    const QStringList usos = usosDaCidade(this, CdCid->Text(), cep);
    if (usos.isEmpty())
        return true;
    qordialogs::warn(this, QStringLiteral("Este CEP não pode ser excluído: está em uso em ") + usos.join(QStringLiteral(", "))
                               + QStringLiteral("."));
    return false;
}

void TfCadCid::XollaMainExcluir(QObject *)
{
    // a city still named elsewhere stays, with its postal codes: the records naming it would
    // load with a blank city and could no longer be saved
    const QStringList usos = usosDaCidade(this, CdCid->Text(), QString());
    if (!usos.isEmpty()) {
        qordialogs::warn(this, QStringLiteral("Esta cidade não pode ser excluída: está em uso em ")
                                   + usos.join(QStringLiteral(", ")) + QStringLiteral("."));
        return;
    }
    // One condition serves the count and the deletes, as cadCep and cadCid both name the city in
    // cdCid.
    const QString filtro = QStringLiteral("cdCid = ") + fAspas(CdCid->Text());
    const int ceps = fSQLValor(this, QStringLiteral("select count(*) cont from CadCep where ") + filtro).toInt();
    int r;
    // The postal codes are deleted before the city, so no row is left naming a city already gone.
    // A city without any needs only the single delete below.
    if (ceps > 0) {
        if (!fConfirma(this, nullptr, 4))
            return;
        // the city and its postal codes go together, or neither does
        r = fSQLExec(this, {fMontaDelete(QStringLiteral("cadCep"), filtro), fMontaDelete(QStringLiteral("cadCid"), filtro)},
                     true, true, true, true, false);
        if (r != 0)
            gdCadCep->Erro = true;
    } else {
        r = fSQLDelete(this, QStringLiteral("cadCid"), filtro, true);
    }
    // After a failed delete the city stays on screen.
    if (r == 0)
        XollaMain->Limpar(this);
}
