#pragma once
// The statement of the product look-up, built from its switches and filters without any
// widget: the where-text pieces (description phrases, long-description windows, stock
// sign), the select items by switch, the order list and the whole select.

#include <QList>
#include <QString>
#include <QStringList>

struct TCnsCadProChaves
{
    // SYSCONFIG flags
    bool filialSaldo = false;    // IDFILTRA_FILIAL_SALDO
    bool saldo = false;          // IDCNSPRO_SALDO
    bool grupos = false;         // IDCNSPRO_GRUPOS
    bool tracos = false;         // IDCNSPRO_TRACOS
    bool limpaCampos = false;    // IDCNSPRO_LIMPACAMPOS
    bool proFilhos = false;      // IDPROMOSTRACDPROFILHOS
    QChar tpOrdSrv;              // TPORDSRV ('V' vehicle mode)
    // SYSPARAM switches
    bool classifProd = false;    // IDCNSCADPRO_CLASSIFPROD
    bool filtroProEst = false;   // IDCNSCADPRO_FILTROPROEST
    bool usaFiltProdPropria = false; // IDCNSPRO_USAFILTPRODPRIA
    // the special right "CADASTRO PRODUTOS" and what the cost reads
    bool cadastroProdutos = false;
    QString usuario, filial, estoqueVenda;
    bool doCadastro = false;
};

struct TCnsCadProFiltros
{
    QString cdPro, cdProRef, dePro, deProLong, cdUnMed, deMasc, cdProPai;
    int idAtivo = 0;        // 0 both, 1 active, 2 inactive
    int idServPro = 0;      // 0 both, 1 products, 2 services
    int idProEst = 0;       // 0 both, 1 positive, 2 negative
    QString idProdPropria;  // "A", "S" or "N"
};

namespace cnscadpro {

// The description words and phrases: the accent-folded containing conditions.
QString PecaDescricao(const QString &texto);
// The words and phrases of the description filter, each searched alone.
QStringList BuscasDescricao(const QString &texto);
// The long-description words over its three windows.
QString PecaDescLonga(const QString &texto);
// The stock-balance subquery up to its "group by" (without it).
QString SubSaldo(const TCnsCadProChaves &c);
// The code filter's text (looked for anywhere in the code) as conditions the indexes of the
// code serve; empty when they cannot (a short text, a LIKE pattern).
QString PecaCodigo(const QString &texto);
// Every piece of the filters, in their order; the text is empty when no filter is set.
QString Filtros(const TCnsCadProChaves &c, const TCnsCadProFiltros &f);
// The key of a sort item ("CÓDIGO" gives cdPro); empty for an unknown item.
QString ChaveOrdem(const QString &item);
// The sort items, in the combos' order.
QStringList ItensOrdem();
// The select items of the grid's 27 columns, with idProm and dtProm after VLVENDAMIN.
QStringList Campos(const TCnsCadProChaves &c);
// The whole select; `tabela` replaces the product table (aliased Pro) in the from-list,
// and when it hands its rows in the list's order (`naOrdem`) nothing is sorted.
QString Select(const TCnsCadProChaves &c, const TCnsCadProFiltros &f, const QString &filtroExtra,
               const QString &ordem, const QString &joinFilial, const QString &tabela = QString(),
               bool naOrdem = false);
// The list's own order, served by the index on (deMasc, dePro, cdPro).
inline constexpr const char *kOrdemPadrao = "Pro.deMasc, dePro, cdPro";
// The same order sorted after the read instead of walked along the index: same rows, same
// order; for filters that let few products through.
inline constexpr const char *kOrdemPadraoOrdenada = "Pro.deMasc || '', dePro, cdPro";
// The first rows in an order (the list's own by default), read to judge the filters: the
// from-list item that stands for the product table.
QString AmostraOrdem(int linhas, const QString &ordem = QStringLiteral("deMasc, dePro, cdPro"));

} // namespace cnscadpro
