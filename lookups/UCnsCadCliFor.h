#pragma once
// Client, supplier and carrier look-up (display grid): filters by name, trade name, role,
// segment, state, city, postal code, plate, tax number, phones, representative, payment form
// and IBGE code, hides inactive partners unless asked, limits limited users to their own
// partners, sorts by up to three keys and colours each row by the partner's status.

#include "UCnsFiltro.h"
#include "UCnsFrame.h"

#include <QColor>
#include <QHash>

class TQorCheckBox;
class TQorComboEdit;
class TQorEdit;

// The document filter's second condition, served by the document's indexes ("(... or ...) and "),
// for the document's characters as the filter holds them (digits, a CNPJ's upper-case letters,
// no punctuation); empty when none serves it.
QString fPecaDocumento(const QString &texto);

class TfCnsCadCliFor : public TfCnsGradeBase
{
    Q_OBJECT
public:
    explicit TfCnsCadCliFor(QWidget *parent = nullptr);

    TQorEdit *nmCliFor = nullptr;
    TQorEdit *nmFantasia = nullptr;
    TQorCheckBox *idCli = nullptr;
    TQorCheckBox *idFor = nullptr;
    TQorCheckBox *idTran = nullptr;
    TQorComboEdit *cdSegmento = nullptr;
    TQorEdit *deSegmento = nullptr;
    TQorComboEdit *cdUf = nullptr;
    TQorComboEdit *cdCid = nullptr;
    TQorEdit *nmCid = nullptr;
    TQorComboEdit *cdCep = nullptr;
    TQorComboEdit *nuPlaca = nullptr;
    TQorEdit *nuCpfCnpj = nullptr;
    TQorCheckBox *cbMostrar_inativos = nullptr;
    TQorEdit *nuFone = nullptr;
    TQorEdit *nuCelular = nullptr;
    TQorComboEdit *cdFunc = nullptr;
    TQorEdit *nmFunc = nullptr;
    TQorEdit *deTpPgto = nullptr;
    TQorEdit *cdIbge = nullptr;
    TQorComboEdit *idFlag = nullptr;
    TQorDisplayGrid *gdCadCliFor = nullptr;

    // The where-text pieces of the filters, in their order (each ending in " and ").
    QString fFiltros() const;
    // The order list of the sort combos.
    QString fOrdem() const;
    // The whole statement of the list, in the order that reads its first page soonest.
    QString fMontaSQL() const;
    // The statement with its own order read along the index (true) or sorted after the read
    // (false: same rows, same order); `tabela` replaces the partner table in the from-list,
    // and when it hands its rows in the list's order (`naOrdem`) nothing is sorted.
    QString fMontaSQL(bool ordemDoIndice, const QString &tabela = QString(), bool naOrdem = false) const;
    // The from-list's partner table narrowed by the word tables to the partners that can
    // hold the searched words (in the list's own order when `ordemDaLista` and the words are
    // common), or the whole table.
    // (decimoNaOrdem: see fLeituraPalavras)
    TQorLeituraPalavras fTabelaPalavras(bool ordemDaLista, bool decimoNaOrdem = false) const;
    // Fewer word rows than this for a searched piece: its rows are read and sorted.
    int LimitePalavras = TQorFiltroConsulta::kLimitePalavras;
    // More rows than this that several common pieces have together: the leader's walk, not the
    // rows of the words side by side read and sorted (below 0: never those).
    int LinhasConjunto = TQorFiltroConsulta::kLinhasConjunto;
    // Off: the word tables are not asked and the whole table is read, as before them.
    bool UsaPalavras = true;

    void AtlzSG() override;
    void ValidaCampos(QObject *sender);
    void XollaMainPesquisar(QObject *sender);
    void XollaMainLimpar(QObject *sender);
    // Finds where each named column stands now (the user or a saved layout may move them).
    void pSetarVariaveisDasColunas();
    // The status colour of a record's cells (invalid: drawn normally) and their background.
    QColor fCorFonte(int registro) const;
    QColor fCorFundo(int registro) const;
    int ColunaStatus() const { return m_colStatus; }

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormClose() override;

private:
    // Widens the document and status columns to their widest text.
    void mostraTextosInteiros();
    bool m_focaFiltro = false;
    bool m_limpa = false;
    bool m_umCpfCnpj = false;
    bool m_semelhanca = false;
    bool m_endereco = false;
    bool m_placa = false;
    // The look-up's starting state (the stored layout, the clear of IDCNSCLIFOR_LIMPA, the role
    // boxes unticked) is set once, as it first shows: an activation after a nested look-up
    // keeps the sort, filters and boxes the operator set meanwhile, and refreshes the list.
    bool m_inicioFeito = false;
    int m_colStatus = -1;
    mutable QHash<QChar, QColor> m_cores;
    // The texts of the status colours (fTextosCoresSituacao) of the present refresh, and as the
    // opening read them for its first.
    mutable QStringList m_textosCores;
    QStringList m_textosCoresAbertura;
    QChar letraStatus(int registro) const;
    void escondeColunas();
};
