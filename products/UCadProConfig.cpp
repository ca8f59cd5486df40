/*
 * Gathers the product screen's settings from the database and returns them as one TCadProConfig
 * value. fLeConfiguracao drives the reads: coded parameters from sysparam, the switch string from
 * the columns listed here, the user's rights through direito, and the branch's markup and mask
 * from AdmConfig. Two constant tables fix the order: a parameter's answer is matched to its alias
 * by index, and a switch is known only by its place in the string. The switch string must be read
 * before the branch-grid right, which depends on it.
 */
#include "UCadProConfig.h"

#include "UQorLogin.h"
#include "UQorRestricao.h"
#include "UQorChaves.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

namespace {

struct Item
{
    const char *chave;
    int coluna;
    const char *padrao;
    // Null means the key itself is the alias. Rows that take a second or third value of the same
    // key need their own, or they would overwrite each other in params.
    const char *apelido;
};

// In the order the screen reads them.
const Item kItens[] = {
    {"IDMOSTRACARACTERISTICAS", 1, "N", nullptr},
    {"IDULTALT", 1, "N", nullptr},
    {"IDCADPROCONDENADO", 1, "N", nullptr},
    {"IDCOMISSAO_PRODFUNC", 1, "N", nullptr},
    {"IDMOSTRAINFNUTRICIONAIS", 1, "N", nullptr},
    {"IDMOSTRAETIQUETA", 1, "N", nullptr},
    {"IDCADPRO_VMESTMINFIL", 1, "N", nullptr},
    {"IDVNDPEDARREDONDBXCOMP", 1, "N", nullptr},
    {"IDRELVNDPED_IMPLAUDO", 1, "N", nullptr},
    {"IDPRDFRIGMODELO", 1, "S", nullptr},
    {"IDPROMOSTRA_BTCOPYPROD", 1, "N", nullptr},
    {"IDPROMOSTRA_PRODPROPRIA", 1, "N", nullptr},
    {"IDCADPRO_ETIQAVULSA", 1, "N", nullptr},
    {"IDCADPRO_PESOCAIXA", 1, "N", nullptr},
    {"IDCADPRO_NUDIPOA", 1, "N", nullptr},
    {"IDIMPORTPRO_DEMASC", 1, "", nullptr},
    {"IDIMPORTPRO_DEMASC", 2, "", "IDIMPORTPRO_DEMASC2"},
    {"IDIMPORTPRO_DEMASC", 3, "", "IDIMPORTPRO_DEMASC3"},
    {"IDIMPORTPRO_MOSTRABOTAO", 1, "N", nullptr},
    {"IDCADPRO_MOSTRAINCLUSAO", 1, "N", nullptr},
    {"IDCADPRO_CODBARRAS", 1, "N", nullptr},
    {"IDCADPRO_FRUTAS", 1, "N", nullptr},
    {"IDUSAMINUSCULO_CADCLIFOR", 1, "N", nullptr},
    {"IDMOSTRADEPROCONTRATO", 1, "N", nullptr},
    {"IDPROMOSTRACDPROREF", 1, "S", nullptr},
    {"IDPROMOSTRAQTPESOMINMAX", 1, "N", nullptr},
    {"IDCADPRO_FLAG_ATUALIZAR", 1, "S", nullptr},
    {"IDCDPROREF_PADRAO", 1, "N", nullptr},
    {"IDCDPROREF_PADRAO", 2, "12", "IDCDPROREF_PADRAO2"},
    {"IDPROCOMP_APENASUMABASE", 1, "N", nullptr},
    {"PAFCAMPOSOBRIGATORIOS", 1, "N", nullptr},
    {"IDQTMULTIPLAPARAVENDA", 1, "N", nullptr},
    {"CADPRO_SUPER_RESUMIDA", 1, "N", nullptr},
};

// The place in this list is the switch number: IDCADPRO_CODMANUAL stands seventh and is read as
// posicao(7). Adding or removing a name before the end shifts every later switch.
const char *const kColunasConfig[] = {
    "IDPRD_PLASTICO",         "IDCADPRO_PRD",          "IDCADPRO_PRDS",         "IDCONV_PROD",
    "IDUSA_CLASS_PROD",       "IDPROD_OVOS",           "IDCADPRO_CODMANUAL",    "IDPROD_SOLADOS",
    "IDCADPRO_TREEVIEW",      "IDHORA_SRV",            "IDCADPRO_COMIS",        "IDVNDNOTA_BAIXA_COMP",
    "IDCADPRO_VALIDA_REFER",  "IDUSA_CULTURA",         "IDCADPRO_FASES",        "IDMOSTRA_VIDAUTIL",
    "IDCADPRO_BLOQ_CDUNMED_PRD", "idCadPro_ProdIdent_Hier", "IDMOSTRAGUIADEOBSTEC", "IDCDPROREFINCREMENTAR",
    "IDFILTRARFILIAL",        "IDPROMOSTRAREFEICAO",   "IDPROMOSTRACDPROFILHOS", "IDPRD_FRIG",
    "IDPROMOSTRAQTGRAM",      "IDPROMOSTRAIDDESENHO",  "IDVNDNOTA_BAIXA_COMP",
};

QString apelido(const Item &i)
{
    return QLatin1String(i.apelido ? i.apelido : i.chave);
}

// Only the text "S" grants the right; a user with no row for it yields empty text and so false.
bool direito(QWidget *form, const QString &nome)
{
    return fSQLValor(form, QStringLiteral("select idOK from admAcessoEsp where cdUsua = ") + fAspas(fUsuarioAtual())
                               + QStringLiteral(" and ") + QStringLiteral("nmAcessoEsp = ") + fAspas(nome))
               .toString()
               .trimmed()
           == QLatin1String("S");
}

} // namespace

int TCadProConfig::digitosReferencia() const
{
    // "14" gives 14, while an empty or non-numeric value falls back to 12.
    bool ok = false;
    const int n = param(QStringLiteral("IDCDPROREF_PADRAO2")).trimmed().toInt(&ok);
    return ok ? n : 12;
}

QStringList TCadProConfig::itensParametros()
{
    // The item with column 2 of IDCDPROREF_PADRAO reads vlparam2, falls back to '12' when the row
    // is missing or null, and is named IDCDPROREF_PADRAO2.
    QStringList l;
    for (const Item &i : kItens)
        l << QStringLiteral("coalesce((select vlparam%1 from sysparam where cdparam = '%2'),'%3')%4 ")
                 .arg(i.coluna)
                 .arg(QLatin1String(i.chave), QLatin1String(i.padrao), apelido(i));
    return l;
}

QString TCadProConfig::sqlConfiguracao()
{
    QStringList colunas;
    for (const char *c : kColunasConfig)
        colunas << QLatin1String(c);
    return fSQLTextoChaves(colunas);
}

TCadProConfig TCadProConfig::fLeConfiguracao(QWidget *form)
{
    TCadProConfig c;
    const QString filial = fAspas(fFilialAtual());
    const QString markup =
        fSQLValor(form, QStringLiteral("select peMarkup from AdmConfig where cdFil = ") + filial).toString();
    // A missing markup counts as zero, and text that does not convert leaves a default Currency
    // instead of stopping the load.
    try {
        c.peMarkup = fTextoParaValor(markup.isEmpty() ? QStringLiteral("0") : markup);
    } catch (const QorConvertError &) {
        c.peMarkup = Currency();
    }
    c.custoCmv = direito(form, QStringLiteral("CUSTO CMV"));

    const QorMatrix m = fGetMatrixParam(form, QStringLiteral("CREATE"), itensParametros(),
                                        QStringLiteral("from rdb$database"));
    // With no row returned the list is empty, so each parameter takes its default from the table
    // below.
    const QStringList linha = m.value(0);
    int i = 0;
    for (const Item &item : kItens) {
        c.params.insert(apelido(item), i < linha.size() ? linha.at(i) : QLatin1String(item.padrao));
        ++i;
    }
    c.cdX = fSQLValor(form, sqlConfiguracao()).toString();
    c.mascaraSaldo = fSQLValor(form, QStringLiteral("select DEMASK_CADPRO_QTSALDO from sysconfig")).toString();
    c.cadastroProdutos = direito(form, QStringLiteral("CADASTRO PRODUTOS"));
    c.historico = direito(form, QStringLiteral("HISTORICO DO PRODUTO"));
    if (c.posicao(21))
        c.gradeFilial = direito(form, QStringLiteral("GRADE FILIAL"));
    c.estoqueVenda = fEstoqueVenda(form, fFilialAtual(), u'G');
    c.mascara = fSQLValor(form, QStringLiteral("select deMasc from AdmConfig where cdFil = ") + filial).toString();
    return c;
}
