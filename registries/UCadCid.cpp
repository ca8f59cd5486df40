#include "UCadCid.h"

#include "QorControls.h"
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

bool oitoDigitos(const QString &cep)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{8}$"));
    return re.match(cep).hasMatch();
}

} // namespace

TfCadCid::TfCadCid(QWidget *parent)
    : TfQorCadastro(parent)
{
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
    Carga.campos = {QStringLiteral("nmCid"), QStringLiteral("cadCid.cdUF"), QStringLiteral("nmUF"),
                    QStringLiteral("cdCidTOM")};
    Carga.controles = {nmCid, cdUF, nmUF, cdCidTOM};
    Carga.complemento = [this] {
        return QStringLiteral("from cadCid, cadUF where cadCid.cdUF = cadUF.cdUF and cadCid.cdCid = ") +
               fAspas(CdCid->Text());
    };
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
    Ceps->CamposCarga = {QStringLiteral("cdCep"), QStringLiteral("nmLogra"), QStringLiteral("CDIBGE")};
    Ceps->Ordem = QStringLiteral("cdCep");
    Ceps->pAdicionaColuna(2, QStringLiteral("nmLogra"));
    Ceps->pAdicionaColuna(3, QStringLiteral("CDIBGE"));
    Ceps->pAdicionaVerificacao(1, [this](QChar t, int, int) { return verificaCep(t); });
    Ceps->pAdicionaVerificacao(2, [this](QChar, int, int) { return verificaLogradouro(); });
    Ceps->AntesInserir = [this](int linha) { return cepLivre(linha); };

    // Esc closes the screen without a question
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { pFechaTela(this); });
    esc->setContext(Qt::WidgetWithChildrenShortcut);
}

bool TfCadCid::verificaCep(QChar idType)
{
    const int linha = gdCadCep->CurrentRow();
    const QString digitado = gdCadCep->AsStr(1, linha);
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
    if (cep != digitado)
        gdCadCep->SetCellText(1, linha, cep);
    if (idType != u'C')
        return true;
    // a code this city already holds turns the row into a change of it
    const int r = fSQLSelectGrid(this, {QStringLiteral("nmLogra"), QStringLiteral("CDIBGE")}, QStringLiteral("CadCep"),
                                 QStringLiteral("CadCep.cdCid  = ") + fAspas(CdCid->Text()) + QStringLiteral(" and ") +
                                     QStringLiteral("CadCep.cdCep = ") + fAspas(cep),
                                 gdCadCep, linha, {2, 3});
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
    if (sender != cdCidTOM || XollaMain->Situacao == stLim)
        return;
    QWidget *foco = QApplication::focusWidget();
    if (!foco || (foco != gdCadCep && !gdCadCep->isAncestorOf(foco)))
        return;
    XollaMain->ConfirmarSalvar = false;
    XollaMain->Salvar(cdCidTOM);
    XollaMain->ConfirmarSalvar = true;
}

void TfCadCid::XollaMainExcluir(QObject *)
{
    const QString filtro = QStringLiteral("cdCid = ") + fAspas(CdCid->Text());
    const int ceps = fSQLValor(this, QStringLiteral("select count(*) cont from CadCep where ") + filtro).toInt();
    int r;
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
    if (r == 0)
        XollaMain->Limpar(this);
}
