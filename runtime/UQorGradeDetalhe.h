#pragma once
// A detail grid of a registry screen (UQorCadastro.h): the rows of a detail table that
// belong to the record on the screen. Created over a TQorGrid, it binds the grid's
// events and gives the grid its whole life:
//
//   fill      (OnAtualizaGrid; Ctrl+A, and after the record is loaded) the select of
//             CamposCarga from Tabela where CampoRegistro = quoted record key, ordered
//   checks    (OnValidaGrid) each registered check runs on 'R', or on 'C' when its column
//             is the one left; the first failing one sets the grid's Erro (on 'R' the
//             cursor goes to the failing check's column)
//   row save  (OnSalvar: F2 in the grid, leaving a modified filled row) the record is saved
//             first without its question (a new record gets its code here), then the row
//             checks with 'R', 999, 999; a new row (gsInc) gets its number max + 1 within
//             the record (when NumeraLinha) and is inserted, a filled row (gsAlt) updated by
//             record key and row key; a non-zero result sets the grid's Erro (the row keeps
//             its marks and the cursor, and a new row gives back the number it never
//             stored). While the record is in stNil or stLim nothing is written and the
//             grid's Erro is set. A detail that is no part of the record's save
//             (SalvaRegistroAntes false) writes its row without it.
//   row delete (OnExcluir: Shift+F2) delete by record key and row key; a non-zero result
//             sets Erro, so the grid keeps the row
//   row entry (OnRowEnter) the row-key column is read-only on a filled row
//
// Example (the postal codes of a city; the row's own key is the code in column 1):
//
//   auto *g = new TQorGradeDetalhe(this, gdCadCep);
//   g->Tabela = "cadCep"; g->CampoRegistro = "cdCid";
//   g->CampoChaveLinha = "cdCep"; g->ColunaChaveLinha = 1;
//   g->CamposCarga = {"cdCep", "nmLogra", "CDIBGE"}; g->Ordem = "cdCep";
//   g->pAdicionaColuna(2, "nmLogra"); g->pAdicionaColuna(3, "CDIBGE");
//   g->pAdicionaVerificacao(2, [](QChar, int, int) { ... return true; });
//
// A numbered detail (a sequence column) sets NumeraLinha and LarguraLinha instead. Any
// grid event may still be replaced by the screen after the helper bound it.

#include <QChar>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class TQorGrid;
class TfQorCadastro;
class QWidget;

class TQorGradeDetalhe : public QObject
{
    Q_OBJECT
public:
    // Binds the grid's events and its controller, and registers with the form.
    TQorGradeDetalhe(TfQorCadastro *form, TQorGrid *grid);

    TQorGrid *Grid() const { return m_grid; }
    TfQorCadastro *Form() const { return m_form; }

    QString Tabela;                  // the detail table
    QString CampoRegistro;           // its column of the record's key
    QWidget *ChaveRegistro = nullptr; // control with the record's key (default: the form's key value)
    QString CampoChaveLinha;         // the row's own key (a sequence or a code)
    int ColunaChaveLinha = 0;        // its grid column (from 1)
    bool NumeraLinha = false;        // new rows get max(CampoChaveLinha) + 1 within the record
    int LarguraLinha = 2;            // width of that number
    bool TravaChaveLinha = true;     // row-key column read-only on filled rows
    bool VerificaAntesDoRegistro = false; // row checks before the record's save
    bool SalvaRegistroAntes = true;  // the record saved (without its question) before a row

    QStringList CamposCarga;         // selected fields, column 1 onwards
    QString Ordem;                   // order-by text
    std::function<QString()> ComplementoCarga; // replaces the whole tail (from, joins, where, order)

    // tvMarca: a check-box column, written 'S' when ticked and 'N' otherwise.
    enum TpValor { tvTexto, tvData, tvNumero, tvMarca };
    // A column the row save writes (besides record key and row key).
    void pAdicionaColuna(int coluna, const QString &campo, TpValor tipo = tvTexto);
    // A column whose text the screen computes from the row (quoted as text).
    void pAdicionaColuna(const QString &campo, std::function<QString(int linha)> valor);
    // A row check: runs on 'R', or on 'C' when `coluna` is the column left. It shows its own
    // message (pMensagem without a control) and returns false on failure.
    // A check added for kTodasColunas runs on every call and tells the cases apart itself.
    using TVerificacao = std::function<bool(QChar idType, int itemOut, int itemIn)>;
    static constexpr int kTodasColunas = -1;
    void pAdicionaVerificacao(int coluna, TVerificacao verificacao);
    // Step after every check of a call passed (computed columns of the row).
    std::function<void(QChar idType)> AposVerificacoes;
    // Step before a new row is inserted (after its number); false sets Erro, nothing written.
    std::function<bool(int linha)> AntesInserir;
    // Save checks after the row checks passed (rules of the whole grid, not of one cell);
    // false sets Erro, nothing written. They show their own message.
    std::function<bool()> AntesSalvar;
    // After a row was written; after the database refused it (the row stays pending).
    std::function<void()> AposSalvar;
    std::function<void()> AoFalhar;
    // Step before a row is deleted; false sets Erro, nothing deleted. It shows its own message.
    std::function<bool(int linha)> AntesExcluir;
    // After a row was deleted.
    std::function<void()> AposExcluir;

    // The record's key value and the row's key value.
    QString fChaveRegistro() const;
    QString fChaveLinha(int linha) const;
    // A cell's value as SQL receives it.
    QString fValorColuna(int coluna, int linha, TpValor tipo) const;

    // The handlers bound to the grid.
    void AtualizaGrid(QObject *sender);
    void ValidaGrid(QObject *sender, QChar idType, int itemOut, int itemIn);
    void Salvar(QObject *sender);
    void Excluir(QObject *sender);
    void RowEnter(QObject *sender, int oldRow, int &newRow);

private:
    struct TColuna
    {
        int coluna;
        QString campo;
        TpValor tipo;
        std::function<QString(int linha)> valor;
    };
    struct TCheck
    {
        int coluna;
        TVerificacao verificacao;
    };
    TfQorCadastro *m_form;
    TQorGrid *m_grid;
    QList<TColuna> m_colunas;
    QList<TCheck> m_checks;
    QString filtroRegistro() const;
    bool salvaRegistro();
    int gravaLinha(int linha);
};
