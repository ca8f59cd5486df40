/*
 * Builds the state screen and describes to the inherited registry logic how a state is loaded,
 * checked and saved. Country and rate are stored as codes; their texts are shown beside them,
 * filled by the joined load of a whole state or by the two references when a code is checked
 * alone.
 */
#include "UCadUF.h"

#include "QorControls.h"
#include "QorXolla.h"
#include "UQorCadastroLayout.h"
#include "UQorControles.h"
#include "UQorUtils.h"

QString TfCadUF::fExpressaoTipoEcf()
{
    return QStringLiteral("(case when CadEcf.idTipo = 'T' then 'T - Tributado'  when CadEcf.idTipo = 'I' then 'I - "
                          "Isento'  when CadEcf.idTipo = 'S' then 'S - Serviço'  else '' end) idTipoEcf");
}

TfCadUF::TfCadUF(QWidget *parent)
    : TfQorCadastro(parent)
{
    fCadUF = this;
    setWindowTitle(QStringLiteral("Cadastro de Estados"));
    QorCadastroLayout lay(this);
    CdUF = lay.comboEdit(QStringLiteral("Código:"), 2, false);
    CdUF->Required = true;
    CdUF->setToolTip(QStringLiteral("Código do estado"));
    NmUF = lay.edit(QStringLiteral("Nome:"));
    NmUF->setMaxLength(30);
    NmUF->setToolTip(QStringLiteral("Nome do estado"));
    cdPais = lay.comboEdit(QStringLiteral("País:"), 3, true);
    cdPais->setToolTip(QStringLiteral("Código do país"));
    nmPais = lay.nome();
    cdEcf = lay.comboEdit(QStringLiteral("Alíq. de ECF:"), 2, true);
    cdEcf->setToolTip(QStringLiteral("Código da alíquote de ECF (para o cupom fiscal)"));
    deEcf = lay.nome();
    idTipoEcf = new TQorEdit(this);
    idTipoEcf->setFocusPolicy(Qt::NoFocus);
    lay.campo(QString(), idTipoEcf, false);
    pDesabilitaCampos(this, {idTipoEcf});
    peIcms = lay.numeric(QStringLiteral("% Icms:"));
    peIcmsDest = lay.numeric(QStringLiteral("% Icms destino:"));
    for (TQorNumericEdit *n : {peIcms, peIcmsDest}) {
        n->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        // Both percentages start at zero instead of blank.
        n->setText(QStringLiteral("0"));
    }
    idConvenio = lay.checkBox(QStringLiteral("Estado conveniado pela substituição tributária"));
    idConvenio->ValueChecked = QStringLiteral("S");
    idConvenio->ValueUnchecked = QStringLiteral("N");
    // The box holds S or N, and a new screen starts at N.
    idConvenio->setValue(QStringLiteral("N"));
    lay.fim();

    Disparo = dsSender;
    ZeraErro = true;
    Tabela = QStringLiteral("cadUF");
    CampoChave = QStringLiteral("cdUF");
    Chave = CdUF;
    // Nine expressions match the nine controls below by position. cdPais and cdEcf carry the table
    // name because the joined tables have columns of the same name.
    Carga.campos = {QStringLiteral("nmUF"),       QStringLiteral("cadUF.cdPais"), QStringLiteral("nmPais"),
                    QStringLiteral("cadUf.cdEcf"), QStringLiteral("deEcf"),        fExpressaoTipoEcf(),
                    QStringLiteral("peIcms"),     QStringLiteral("peIcmsDest"),   QStringLiteral("idConvenio")};
    Carga.controles = {NmUF, cdPais, nmPais, cdEcf, deEcf, idTipoEcf, peIcms, peIcmsDest, idConvenio};
    // Built at each call, so it uses the code on the screen at that moment. The rate is a left
    // join because a state may have none, as cdEcf is not in Requeridos; the country is required
    // and joined directly.
    Carga.complemento = [this] {
        return QStringLiteral("From cadUF join cadPais on (cadUF.cdPais = cadPais.cdPais) left join cadEcf on "
                              "(cadUF.cdEcf = cadEcf.cdEcf) where cadUF.cdUF = ") +
               fAspas(CdUF->Text());
    };
    Carga.limpaNovo = {NmUF};
    Requeridos = {CdUF, NmUF, cdPais};

    TReferencia pais;
    pais.controle = cdPais;
    pais.campos = {QStringLiteral("nmPais")};
    pais.tabela = QStringLiteral("CadPais");
    pais.campoCodigo = QStringLiteral("cdPais");
    pais.destinos = {nmPais};
    pais.mensagem = 502;
    pAdicionaReferencia(pais);
    TReferencia ecf;
    ecf.controle = cdEcf;
    // Same order as destinos: the description goes to deEcf, the kind's text to idTipoEcf.
    ecf.campos = {QStringLiteral("deEcf"), fExpressaoTipoEcf()};
    ecf.tabela = QStringLiteral("CadEcf");
    ecf.campoCodigo = QStringLiteral("cdEcf");
    ecf.destinos = {deEcf, idTipoEcf};
    ecf.mensagem = 527;
    pAdicionaReferencia(ecf);

    // Only cadUF's own columns are listed here; nmPais, deEcf and idTipoEcf belong to the joined
    // tables and are for display.
    pAdicionaColuna(QStringLiteral("nmUF"), NmUF);
    pAdicionaColuna(QStringLiteral("cdPais"), cdPais);
    pAdicionaColuna(QStringLiteral("cdEcf"), cdEcf);
    pAdicionaColuna(QStringLiteral("peIcms"), peIcms);
    pAdicionaColuna(QStringLiteral("peIcmsDest"), peIcmsDest);
    pAdicionaColuna(QStringLiteral("idConvenio"), idConvenio);
    pAdicionaConsulta(CdUF, QStringLiteral("CnsCadUF"));
    pAdicionaConsulta(cdPais, QStringLiteral("CnsCadPais"));
    pAdicionaConsulta(cdEcf, QStringLiteral("CnsCadEcf"));
    TabelaNavegacao = QStringLiteral("CadUF a");
    CampoNavegacao = QStringLiteral("a.CdUF");
    FocoLimpar = CdUF;
}

bool TfCadUF::pAntesCarregar(QObject *sender)
{
    // Done only for the key: leaving another field keeps the state of the record already loaded.
    if (fNaChave(sender))
        XollaMain->Situacao = stNil;
    return true;
}
