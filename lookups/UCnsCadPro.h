#pragma once
// Product look-up: searches CADPRO by code, reference, description words and phrases,
// long description, unit, hierarchy, status, kind, stock sign, parent product and own
// production, sorted by up to four keys; shows stock, sale, cost and promotion columns,
// the stock of the current product, and its long description (which the user may change).

#include "UCnsCadProSQL.h"
#include "UCnsFiltro.h"
#include "UCnsFrame.h"

#include <QHash>

class QTreeWidget;
class TQorComboBox;
class TQorComboEdit;
class TQorEdit;
class TQorLookup;
class TQorMemo;
class TQorRadioGroup;
class TQorLabel;

class TfCnsCadPro : public TfCnsGradeBase
{
    Q_OBJECT
public:
    explicit TfCnsCadPro(QWidget *parent = nullptr);

    // The seventeen SYSCONFIG switches of the look-up, in the order of their flag numbers.
    static const QStringList &ChavesConfiguracao();

    TQorEdit *cdPro = nullptr;
    TQorEdit *cdProRef = nullptr;
    TQorEdit *dePro = nullptr;
    TQorEdit *deProLong = nullptr;
    TQorComboEdit *cdUnMed = nullptr;
    TQorEdit *deUnMed = nullptr;
    TQorComboEdit *deMasc = nullptr;
    TQorRadioGroup *idAtivo = nullptr;
    TQorRadioGroup *idServPro = nullptr;
    TQorRadioGroup *idProEst = nullptr;
    TQorEdit *CdProPai = nullptr;
    TQorComboBox *idProdPropria = nullptr;
    TQorLabel *lbAviso_Comp = nullptr;
    TQorLookup *GdEst = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QWidget *PanelDeprolong = nullptr;
    QWidget *PanelDeproLong2 = nullptr;
    TQorMemo *DeProLongMemo = nullptr;

    TCnsCadProChaves Chaves;
    // SYSPARAM switches by key (IDMOSTRAPANELDEPROLONG2 and IDCNSPRO_AMPLIADEPRO2 are the
    // second values of their rows).
    QHash<QString, QString> Parametros;
    // The 17 SYSCONFIG flags as read ("" when one of them is NULL).
    QString cdX;

    bool Flag(int n) const { return n >= 1 && n <= cdX.size() && cdX.at(n - 1) == u'S'; }
    bool Param(const QString &chave) const { return Parametros.value(chave) == QLatin1String("S"); }

    void AtlzSG() override;
    // The statement of the list for the filters and order on screen, in the order that
    // reads its first page soonest (same rows, same order either way).
    QString fMontaSQL();
    // The from-list's product table narrowed by the word tables to the products that can
    // hold the description's words (in the list's own order when `ordemDaLista` and the
    // words are common), or the whole table.
    // (decimoNaOrdem: see fLeituraPalavras)
    TQorLeituraPalavras tabelaPalavras(const QString &descricao, bool ordemDaLista, bool decimoNaOrdem = false);
    // Fewer word rows than this for a searched piece: its rows are read and sorted.
    int LimitePalavras = TQorFiltroConsulta::kLimitePalavras;
    // More rows than this that several common pieces have together: the leader's walk, not the
    // rows of the words side by side read and sorted (below 0: never those).
    int LinhasConjunto = TQorFiltroConsulta::kLinhasConjunto;
    // the rows the pairs of digits side by side lead to that the list reads whole at most (-1: not asked)
    int LinhasPares = TQorFiltroConsulta::kLinhasPares;
    // Off: the word tables are not asked and the whole table is read, as before them.
    bool UsaPalavras = true;
    void ValidaCampos(QObject *sender);
    void XollaMainPesquisar(QObject *sender);
    void XollaMainLimpar(QObject *sender);
    void XollaMainSalvar(QObject *sender);
    void bOpenClick();
    void bCloseClick();
    // "MOSTRA" for the current product, "ESCONDE" to hide.
    void pMostraSaldoEstoques(const QString &acao);
    void GdEstAtualizaGrid(const QString &acao);
    // The current row's value of a field, by name.
    QString Campo(const QString &nome) const;
    // The filters as typed.
    TCnsCadProFiltros Filtros() const;

protected:
    void FormActivate() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void colunaAtual();
    void escondeFiltro(QWidget *w);
    // Moves the filter rows of these controls so they stand (and Tab runs) in this order.
    void ordenaFiltros(const QList<QWidget *> &ordem);
    void mostraColuna(const QString &campo, bool visivel);
    // Column rules kept by column and applied again after every open.
    void ocultaColuna(int coluna, bool oculta);
    void larguraColuna(int coluna, int largura);
    void aplicaEstadoColunas();
    QHash<int, bool> m_ocultas;
    QHash<int, int> m_larguras;
    bool m_ativado = false;
    // The list read as the look-up opens: a refresh the switch IDCNSPRO_OBRIGAFILTRO refuses
    // leaves it unread without its warning (the filters are then where the cursor starts).
    bool m_abrindo = false;
};
