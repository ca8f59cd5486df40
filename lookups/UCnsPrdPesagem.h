#pragma once
// What the three weighing look-ups share: a display grid over PRDPESAGEM, the product
// filter (and the client or supplier filter where the screen has one) with its check and
// nested look-up, pairs of date filters, F5 clearing every filter, and the close that ends
// the list's read and keeps the user's layout.

#include "UCnsFrame.h"

class QLabel;
class TQorComboEdit;
class TQorDateEdit;
class TQorEdit;

class TfCnsPrdPesagemBase : public TfCnsGradeBase
{
    Q_OBJECT
public:
    TQorDisplayGrid *gdPesagem = nullptr;
    TQorComboEdit *cdPro = nullptr;
    TQorEdit *dePro = nullptr;
    TQorComboEdit *cdCliFor = nullptr; // label and truck look-ups
    TQorEdit *nmCliFor = nullptr;

    // Exit of the code filters: the description, or message 504 / 511 and the
    // controller's failure flag. Nothing while the controller clears.
    void ValidaCampos(QObject *sender);
    // F4 or the button of a code filter: the nested look-up, return column 1.
    void Pesquisar(QObject *sender);
    // F5: every filter emptied, the focus on the screen's first filter; the list stays.
    void Limpar(QObject *sender);

    // "mm/dd/yyyy" of a date filter, empty when it holds no date.
    static QString DataFiltro(const TQorDateEdit *e);

protected:
    TfCnsPrdPesagemBase(const QString &nomeForm, const QString &titulo, const QList<TQorColunaCns> &colunas,
                        QWidget *parent);

    TQorDateEdit *CriaData(const char *nome);
    // "label: first até second" in the filters.
    void AdicionaPeriodo(const QString &rotulo, TQorDateEdit *ini, TQorDateEdit *fim);
    void CriaProduto();
    void CriaCliFor();
    // The refresh button and Ctrl+A in the list, then the layout of the form.
    void Termina(int largura, int altura);

    // Opens the statement, applies the display formats (field, format) and puts the focus
    // in the list.
    void Abre(const QString &sql, const QList<QPair<QString, QString>> &formatos);

    // The filter F5 puts the focus on.
    virtual QWidget *PrimeiroFiltro() const = 0;
    // Whether this opening keeps the user's layout.
    virtual bool GuardaLayout() const { return true; }

    void FormClose() override;

private:
    TQorComboEdit *codigo(const char *nome);
    TQorEdit *descricao(const char *nome);
};
