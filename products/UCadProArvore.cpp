// The product screen's hierarchy tree (groups and products by their dotted codes), the
// proposal of the next free code, the product delete and the report command.

#include "UCadPro_p.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UQorAbreTela.h"
#include "UQorExec.h"
#include "UQorLogin.h"
#include "UQorMaskUtils.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The tables a product may still be used in, with the text that refuses its delete.
struct Uso
{
    // Each row names one table that is counted with a where clause on its own column, so a new
    // place of use needs only a new row here.
    const char *tabela;
    // Holds the product code in that table. It is cdPro nearly everywhere, but VndNota is searched
    // by cdProIncub and CadComp by cdComp.
    const char *coluna;
    const char *texto;
};

// The order matters to the user: the delete stops at the first table with a row and shows only
// that text. CadComp is searched by cdComp, that is, where the product is a component of another
// one; the product's own composition rows, under cdPro, do not block the delete.
const Uso kUsos[] = {
    {"EstMov", "cdPro", "O produto possui movimentação de estoque"},
    {"EstConfIt", "cdPro", "O produto possui lançamento(s) na conferência estoque"},
    {"EstTransf", "cdPro", "O produto possui lançamento(s) na transferência de estoques"},
    {"EstDist", "cdPro", "O produto possui lançamento(s) na distribuição de materiais"},
    {"VndItPed", "cdPro", "O produto possui lançamento(s) no pedido de vendas"},
    {"VndItNota", "cdPro", "O produto possui lançamento(s) em notas de vendas"},
    {"VndBonus", "cdPro", "O produto possui lançamento(s) na troca de produtos"},
    {"VndComissao", "cdPro", "O produto possui movimentação de comissão de vendas"},
    {"VndNota", "cdProIncub", "O produto possui lançamentos em Notas Fiscais"},
    {"VndItPedOS", "cdPro", "O produto possui lançamento(s) na consolidação de Ped. venda e O.S"},
    {"VndAlug", "cdPro", "O produto possui lançamento(s) no Contrato de ALuguel"},
    {"VndCupIt", "cdPro", "O produto possui movimentação de Cupom Fiscal"},
    {"VndCupNfPro", "cdPro", "O produto possui lançamentos manual de cupom fiscal"},
    {"VndResumo", "cdPro", "O produto possui lançamentos no pedido de venda"},
    {"CadComp", "cdComp", "O produto possui lançamentos no cadastro de composição"},
    {"CadSubst", "cdPro", "O produto possui lançamento(s) no cadastro de substituição tributária"},
    {"CadPrecoRefer", "cdPro", "O produto possui lançamento(s) na tela Tabela de Referencial"},
    {"CmpAmostPed", "cdPro", "O produto possui lançamento(s) no pedido de compra por amostragem"},
    {"CmpCtrlProd", "cdPro", "O produto possui lançamento(s) no controle de produtor"},
    {"CadPrecoPro", "cdPro", "O produto possui lançamento(s) no cadastro de Lista de preços"},
    {"CadVeicManuPre", "cdPro", "O produto possui lançamento(s) no cadastro de veículos"},
    {"CadProTmPEtiq", "cdPro", "O produto possui lançamentos no tamanho de etiquetas"},
    {"FisEst", "cdPro", "O produto possui lançamentos no Estoque Fiscal"},
    {"CmpItPed", "cdPro", "O produto possui lançamento(s) no pedido de compras"},
    {"CmpItNota", "cdPro", "O produto possui lançamento(s) na nota de compras"},
    {"FinAdiant", "cdPro", "O produto possui lançamentos no adiantamento de recebimento de pagamentos"},
};

// A count read back as a number; false (after a message) when it is none.
bool contagem(QWidget *form, const QString &sql, int &n)
{
    // An empty result is not read as zero: it fails the conversion below, so the caller stops
    // instead of taking the product as unused.
    const QString v = fSQLValor(form, sql).toString().trimmed();
    bool ok = false;
    n = v.toInt(&ok);
    if (!ok) {
        qordialogs::error(form, QStringLiteral("'%1' não é um valor inteiro válido").arg(v));
        return false;
    }
    return true;
}

} // namespace

// Walks the whole tree and compares the code cut from each node's text, as the nodes carry no code
// of their own. Returns the first match, or null when the code is not loaded.
QTreeWidgetItem *TfCadProPrivate::FindItem(const QString &codigo) const
{
    // "0" marks the root, which is not to be found by code, so AddItem gets no parent for a row
    // coded "0" and puts it at the top level.
    if (codigo == QLatin1String("0") || !TV)
        return nullptr;
    for (QTreeWidgetItemIterator it(TV); *it; ++it) {
        if ((*it)->parent() == nullptr && (*it)->data(0, Qt::UserRole).toString() == QLatin1String("0"))
            continue; // the root has no code
        if (fCodigoDoTexto((*it)->text(0)) == codigo)
            return *it;
    }
    return nullptr;
}

// Places a node by its code. "01.02" goes below the node "01", which must already be in the tree;
// "01" has no dot and goes below the first top-level item, the root. When the parent is not
// loaded, as when the group filter starts at "01.02", the node goes to the top level beside the
// root.
QTreeWidgetItem *TfCadProPrivate::AddItem(const QString &codigo, const QString &texto)
{
    QTreeWidgetItem *pai = nullptr;
    if (codigo.contains(u'.') || codigo == QLatin1String("0"))
        pai = FindItem(codigo == QLatin1String("0") ? codigo : fMascaraPai(codigo));
    else
        pai = TV->topLevelItem(0);
    auto *no = new QTreeWidgetItem(QStringList{texto});
    if (texto.contains(QLatin1String("[X]")))
        no->setForeground(0, QBrush(Qt::red));
    if (pai)
        pai->addChild(no);
    else
        TV->addTopLevelItem(no);
    return no;
}

// Rebuilds the tree from the database, unless position 9 of the configuration is off. The root is
// added before the rows because AddItem takes top-level item 0 as the parent of codes without a
// dot.
void TfCadPro::AtlzTreeView()
{
    if (!d->cfg.posicao(9))
        return;
    QTreeWidget *tv = d->TV;
    tv->clear();
    auto *raiz = new QTreeWidgetItem(QStringList{QStringLiteral("Cadastro de Produtos")});
    // This mark is how FindItem and TVDblClick tell the root from a stored row.
    raiz->setData(0, Qt::UserRole, QStringLiteral("0"));
    tv->addTopLevelItem(raiz);

    // With a branch join in use, the LEFT put before it keeps rows that have no CADPROFIL record,
    // and the condition then drops those that are not groups. Groups stay, so the products shown
    // still have their parents.
    const QString j = fJoinFilialProduto(QStringLiteral("CADPRO"), false);
    QString tabela = QStringLiteral("cadpro ");
    QString filial;
    if (!j.isEmpty()) {
        tabela = QStringLiteral("cadpro ") + QStringLiteral("LEFT ") + j;
        filial = QStringLiteral(" ((CADPROFIL.cdproduto is not null) or (Cadpro.TpPro = 'G')) and ");
    }
    // Each condition added ends in "and", so the closing 1=1 makes the clause valid with any mix
    // of filters, or with none.
    QString filtro;
    if (d->cbIdAtivo_TV->isChecked())
        filtro += QStringLiteral("idativo = 'S' and ");
    const QString grupo = d->deMasc_TV->Text();
    if (!grupo.isEmpty())
        filtro += QStringLiteral("demasc like ") + fAspas(grupo + QStringLiteral("%")) + QStringLiteral(" and ");
    // Sorting by demasc brings "01" before "01.02", so AddItem finds the parent already in place.
    filtro += filial + QStringLiteral(" ") + QStringLiteral("1=1 order by demasc");
    const QorMatrix m =
        fGetMatrixTabela(this, {QStringLiteral("demasc"), QStringLiteral("depro")}, tabela, filtro);
    // Painting is held back while the rows go in, so the widget does not redraw for each one.
    tv->setUpdatesEnabled(false);
    for (const QStringList &linha : m) {
        const QString codigo = linha.value(0);
        d->AddItem(codigo, codigo + QStringLiteral(" - ") + linha.value(1));
    }
    tv->setUpdatesEnabled(true);
    raiz->setExpanded(true);
}

// Loads the product of the node double-clicked. The root, a group and a code no longer stored are
// ignored, and the screen keeps its contents.
void TfCadPro::TVDblClick()
{
    QTreeWidgetItem *no = d->TV->currentItem();
    if (!no || no->data(0, Qt::UserRole).toString() == QLatin1String("0"))
        return;
    const QString codigo = fCodigoDoTexto(no->text(0));
    if (codigo.isEmpty())
        return;
    // Type and code come back joined in one value: "G" in front means a group, and for a product
    // the first character is cut off, so "X000123" loads "000123".
    const QString r = fSQLValor(this, QStringLiteral("select coalesce((tpPro || cdpro),'') cdPro from cadpro where "
                                                     "deMasc = ")
                                          + fAspas(codigo))
                          .toString();
    if (r.startsWith(u'G') || r.isEmpty())
        return;
    // The screen is cleared before the code is set; the other way round the code would be wiped
    // before the validation used it.
    XollaMain->Limpar(this);
    d->cdPro->setText(r.mid(1));
    ValidaCampos(d->cdPro);
}

void TfCadPro::bGeraMascaraClick()
{
    // MaskDef must be filled first, since the search for the free code below reads the mask from
    // that field.
    d->MaskDef->setText(
        fSQLValor(this, QStringLiteral("select deMasc from AdmConfig where cdFil = ") + fAspas(fFilialAtual()))
            .toString());
    // If the code cannot be converted, the exception comes before setText, so deMasc keeps what
    // the user typed.
    try {
        d->deMasc->setText(fProximoNivelLivre(this, d->deMasc->Text(), d->MaskDef->text(), QStringLiteral("CADPRO"),
                                              QStringLiteral("DeMasc")));
    } catch (const QorConvertError &e) {
        qordialogs::error(this, e.message());
    }
}

// Gathers the statements while checking and runs them together at the end, so a refusal or a
// failed count on the way leaves the database untouched.
void TfCadPro::XollaMainExcluir(QObject *)
{
    const QString q = fAspas(d->cdPro->Text());
    QStringList comandos;
    int n = 0;
    if (!contagem(this, QStringLiteral("select count(*) cont from CadComp where cdPro = ") + q, n))
        return;
    // The product's own composition is deleted with it, but only after the user confirms.
    if (n > 0) {
        if (!fConfirma(this, nullptr, 4))
            return;
        comandos << QStringLiteral("delete from CadComp where cdPro = ") + q;
    }
    for (const Uso &u : kUsos) {
        if (!contagem(this,
                      QStringLiteral("select count(*) cont from ") + QLatin1String(u.tabela) + QStringLiteral(" where ")
                          + QLatin1String(u.coluna) + QStringLiteral(" = ") + q,
                      n))
            return;
        if (n > 0) {
            qordialogs::warn(this, QString::fromUtf8(u.texto));
            return;
        }
    }
    comandos << QStringLiteral("delete from CadProFil where cdProduto = ") + q
             << QStringLiteral("delete from CadProFunc where cdPro = ") + q
             << QStringLiteral("delete from CadPro where cdPro = ") + q
             << QStringLiteral("delete from CadProEstMin where cdPro = ") + q
             // the other detail rows go with their product
             << QStringLiteral("delete from CadProFases where cdPro = ") + q
             << QStringLiteral("delete from CadProRefeicao where cdPro = ") + q
             << QStringLiteral("delete from CadProFilhos where CdProFilho = ") + q + QStringLiteral(" or CdProPai = ") + q
             << QStringLiteral("delete from CadProTabNutr where cdPro = ") + q
             << QStringLiteral("delete from CadProClass where cdPro = ") + q;
    // count(demascident) skips nulls, so n is non-zero only if this product has an identifying
    // code. Then CdproIdent is cleared on the products under the same parent: for "01.02.003"
    // those whose demasc starts with "01.02". Groups are left alone.
    if (d->cfg.identificadorHierarquia()) {
        if (!contagem(this, QStringLiteral("select count(demascident) from cadpro where cadpro.cdpro = ") + q, n))
            return;
        if (n != 0) {
            const QString pai = fMascaraPai(d->deMasc->Text());
            comandos << QStringLiteral("Update cadpro set CdproIdent = NULL where tppro <> 'G' and demasc like ")
                            + fAspas(pai) + QStringLiteral(" || '%' ");
        }
    }
    // Kept now because Limpar clears the screen before the tree node is looked up.
    const QString hierarquia = d->deMasc->Text();
    // Screen and tree change only after the statements succeed. The node may be absent if the tree
    // is filtered, and one with children is kept, since deleting it would delete them too.
    if (fSQLExec(this, comandos, true, true, true, true, false) == QorExecOk) {
        XollaMain->Limpar(this);
        // the tree shows what is stored: the product deleted leaves it
        if (QTreeWidgetItem *no = d->FindItem(hierarquia); no && no->childCount() == 0)
            delete no;
    }
}

void TfCadPro::XollaMainRelatorio(QObject *)
{
    fAbreTelaModulo(this, QStringLiteral("RelCadPro"), d->cfg.limitado ? QStringLiteral("LIMITAR") : QString());
}
