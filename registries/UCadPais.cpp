/*
 * Sets up the country screen wholly in its constructor: three controls are built first, then
 * handed to the inherited registry logic as key, load list, required field, saved columns and
 * look-up.
 */
#include "UCadPais.h"

#include "QorControls.h"
#include "UQorCadastroLayout.h"

TfCadPais::TfCadPais(QWidget *parent)
    : TfQorCadastro(parent)
{
    fCadPais = this;
    setWindowTitle(QStringLiteral("Cadastro de Países"));
    QorCadastroLayout lay(this);
    cdpais = lay.comboEdit(QStringLiteral("Código:"), 3, true);
    nmpais = lay.edit(QStringLiteral("Nome:"));
    nmpais->setMaxLength(100);
    cdPaisNfe = lay.edit(QStringLiteral("País(NFE/EFD):"));
    cdPaisNfe->setMaxLength(10);
    lay.fim();

    Disparo = dsTag;
    cdpais->Tag = 10;
    nmpais->Tag = 20;
    cdPaisNfe->Tag = 20;
    Tabela = QStringLiteral("cadPais");
    CampoChave = QStringLiteral("cdPais");
    Chave = cdpais;
    Numera = true;
    // Fields and controls pair by position: nmpais goes to the first control, cdPaisNfe to the
    // second. A field added to one list needs its partner at the same place in the other.
    Carga.campos = {QStringLiteral("nmpais"), QStringLiteral("cdPaisNfe")};
    Carga.controles = {nmpais, cdPaisNfe};
    Requeridos = {nmpais};
    pAdicionaColuna(QStringLiteral("nmPais"), nmpais);
    pAdicionaColuna(QStringLiteral("cdPaisNfe"), cdPaisNfe);
    pAdicionaConsulta(cdpais, QStringLiteral("CnsCadpais"));
    TabelaNavegacao = QStringLiteral("Cadpais a");
    CampoNavegacao = QStringLiteral("a.cdpais");
    ControlesLimpar = {cdpais, nmpais, cdPaisNfe};
}
