#pragma once
// Values into controls and the small routines over lists of controls. Screens move data
// between the database and their fields without knowing each field's class: the control
// kind is found by the exact class name, so a subclass of a Qor control is kind 0.
// Form is the calling form, taken first by the house convention.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

// Control kinds (the numbers are part of the contract).
enum TQorTipoComponente {
    tkOutro = 0,
    tkComboEdit = 1,
    tkEdit = 2,
    tkDateEdit = 3,
    tkNumericEdit = 4,
    tkGrid = 5,
    tkComboBox = 6,
    tkMemo = 7,
    tkCheckBox = 8,
    tkRadioGroup = 9,
    tkLabel = 10,
};

// The kind of a component by its class name in upper case, compared for equality.
int fTipoComponente(const QObject *componente);

// Puts a value into a control by its kind; the value arrives as its text form (fTextoValor:
// NULL as the empty text, decimal comma, "dd/mm/yyyy"). A radio-group value that is no whole number
// throws EConvertError (QorControls.h).
void pAtribuiValor(QWidget *form, const QVariant &valor, QObject *controle);
// Short form of the select family: the value already as text.
inline void pAtribuiValor(QWidget *controle, const QString &valor)
{
    pAtribuiValor(nullptr, QVariant(valor), controle);
}

// Puts a value as text into cell (coluna, linha) of an editable grid (row 0 is the title
// row); anything that is not of kind 5 is left alone.
void pAtribuiValorGrid(QWidget *form, const QVariant &valor, QObject *grid, int coluna, int linha);
inline void pAtribuiValorGrid(QWidget *grid, int coluna, int linha, const QString &valor)
{
    pAtribuiValorGrid(nullptr, QVariant(valor), grid, coluna, linha);
}

// Clears controls by kind and focuses foco when it can take the focus. When the first
// item is the form itself, every windowed control of the form is cleared, in tab order.
void pLimpaCampos(QWidget *form, const QList<QObject *> &controles, QWidget *foco = nullptr);

// Runs a field's exit handling as if the user had left it (edits, date and numeric
// edits, combo edit, combo box, memo); other kinds are left alone.
void pSaiCampo(QWidget *form, QObject *controle);

// Disable and hide, or enable and show, each control.
void pEscondeComponentes(QWidget *form, const QList<QWidget *> &controles);
void pMostraComponentes(QWidget *form, const QList<QWidget *> &controles);

// Disable each control painted in the read-only colour, or enable each in the field
// colour (check boxes and radio groups keep their colour when enabled).
void pDesabilitaCampos(QWidget *form, const QList<QWidget *> &controles);
void pHabilitaCampos(QWidget *form, const QList<QWidget *> &controles);

// Lock or release each control for input, with its colour and focused colour.
void pBloqueiaCampos(QWidget *form, const QList<QWidget *> &controles, const QColor &cor, const QColor &corFoco);
void pLiberaCampos(QWidget *form, const QList<QWidget *> &controles, const QColor &cor, const QColor &corFoco);

// While set, pFocaControle moves no focus (set by the login reminders, cleared by the
// main window).
extern bool bNaoFocar;

// Gives the control the focus unless bNaoFocar is set or it cannot take the focus.
void pFocaControle(QWidget *controle);

// ---- plate fields ---------------------------------------------------------------------
class TQorComboEdit;

// Makes a combo edit a plate field: the plate's edit mask (each character lands where it is
// typed or not at all), no search button.
void pCampoPlaca(TQorComboEdit *campo);
// The plate of a plate field in its stored form (seven characters, no hyphen; empty when
// nothing was typed).
QString fPlacaDoCampo(const TQorComboEdit *campo);
// A plate field holding neither form refuses it: the message quotes what the field shows,
// and the field is given back with it selected (false). An empty field passes.
bool fPlacaAceita(QWidget *form, TQorComboEdit *campo);
