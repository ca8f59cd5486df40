#pragma once
// Builds the fields of a registry screen (UQorCadastro.h) row by row: a label, the control,
// and optionally a read-only name control beside it; every control made here is linked to
// the form (pLigaControle: its controller, exit to ValidaCampos, search button to
// XollaMainPesquisar). The tab order is the order of creation.
//
//   QorCadastroLayout lay(this);
//   cdPais = lay.comboEdit("País:", 3, true);
//   nmPais = lay.nome();            // beside cdPais
//   peIcms = lay.numeric("% Icms:");
//   lay.linha(grid);                // a whole-width row
//   lay.fim();

#include <QString>

class QGridLayout;
class QWidget;
class TfQorCadastro;
class TQorCheckBox;
class TQorComboEdit;
class TQorEdit;
class TQorNumericEdit;

class QorCadastroLayout
{
public:
    explicit QorCadastroLayout(TfQorCadastro *form);

    // A code field: MaxLength and LPadZeros as given.
    TQorComboEdit *comboEdit(const QString &rotulo, int maxLength, bool lpadZeros);
    TQorEdit *edit(const QString &rotulo);
    TQorNumericEdit *numeric(const QString &rotulo);
    TQorCheckBox *checkBox(const QString &legenda);
    // A read-only name control beside the last field (disabled, clBtnFace, no exit check).
    TQorEdit *nome();
    // Any widget on a row of its own (a grid), linked when it is a Qor control or grid.
    void linha(QWidget *w, bool liga = true);
    // A labelled row with any widget.
    void campo(const QString &rotulo, QWidget *w, bool liga = true);
    // Ends the rows (the remaining space stays below them).
    void fim();

    QGridLayout *grade() const { return m_grade; }

private:
    void campo(const QString &rotulo, QWidget *w, bool liga, int colunas);
    TfQorCadastro *m_form;
    QGridLayout *m_grade;
    int m_linha = 0;
    bool m_esticou = false;
};

class TQorCustomGrid;

// The columns of a grid as wide as their titles and their dates, times and zero-padded codes;
// a grid marked by pColunasInteiras then gets the width they take side by side.
void pAjustaColunas(TQorCustomGrid *g);
// A grid that shows all its columns side by side, none scrolled out of sight: it is at least as
// wide as its visible columns, its indicator, its frame and its vertical bar. The mark holds
// for every later widening of its columns (pAjustaColunas), so the screen that sets it and the
// window it opens in take that width.
void pColunasInteiras(TQorCustomGrid *g);
class QLineEdit;

// The longest code a combo edit holds; a longer text in one (a file name) is free text.
inline constexpr int kMaiorCodigo = 30;
// The text a field must show whole: its full mask, a date, its code at full length, a
// number of six whole digits in its format; empty for free text, which scrolls. A field
// whose form changes with what it holds names its widest form in the property below.
QString fTextoInteiroCampo(QLineEdit *e);
// The property by which a field names the text it must show whole (a string).
inline constexpr char kTextoInteiroCampo[] = "qorTextoInteiro";
// The width a line edit needs to show a text whole (frame, margins and buttons included).
int fLarguraParaTexto(QLineEdit *e, const QString &texto);
// Widens every field, list box and grid column of a form that is narrower than the text it
// must show whole (the sizes the screens give are another font's): a fixed width grows to
// what is needed, a field under a layout gets it as its minimum. Pages of tabs that scroll
// get their content's width as their minimum, so that they scroll downwards only.
void pAjustaLarguras(QWidget *form);
