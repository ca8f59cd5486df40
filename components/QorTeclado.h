#pragma once
// What every screen needs to be worked by keys alone, applied once by the screen launcher
// and by the look-up frame instead of by each screen:
// - the Tab chain in reading order (top to bottom, left to right; the controls of a group
//   box or a page together, a tab widget's pages one after the other); the page strips
//   take no Tab stop, and a control that takes the focus is brought whole into sight in the
//   pages that scroll around it;
// - Ctrl+PgDn / Ctrl+PgUp change the page of the screen's tab widget and put the focus on
//   the page's first control;
// - the command keys (F2, F4 ... Ctrl+F8) reach the screen's controller from any control,
//   also from those that have no key map of their own (a tab bar, a plain button);
// - Alt+letter of a button or a label on the screen goes to it before the main menu;
// - an Alt combination types nothing, on a screen or anywhere else in the program.

#include <QList>

class QTabWidget;
class QWidget;

namespace QorTeclado {

// The controls Tab should reach, in reading order.
QList<QWidget *> OrdemLeitura(QWidget *form);
// Sets the Tab chain of the form's controls in reading order.
void AplicaOrdemLeitura(QWidget *form);
// Puts the program-wide part in force (Alt types nothing) before any screen is prepared;
// Prepara does it too. Safe to call again.
void Instala();
// Reading order once the form has its geometry, the page keys, the command keys from any
// control and the screen's own accelerators. Safe to call again (the order is made anew).
// A form marked with kOrdemPropria keeps the Tab chain it set itself.
void Prepara(QWidget *form);
// The property (true) of a form whose Tab chain is its own, not the reading order.
inline constexpr const char *kOrdemPropria = "qorOrdemPropria";
// The first and the last control of a container (a page) in reading order that are shown
// and enabled; null when none.
QWidget *PrimeiroControle(QWidget *container);
QWidget *UltimoControle(QWidget *container);
// A screen just opened starts on its first field: when the focus is outside it or on
// one of its tab bars (where typing goes nowhere), it moves to the first control in
// reading order that is not a tab bar. A focus the screen gave itself stays.
void FocoInicial(QWidget *form);
// Shows or hides a page's tab. The tab bar keeps a shown tab last (the last shown page is
// moved behind the hidden ones at the end, the order of the shown tabs unchanged): with its
// last tab hidden the platform's tab bar scrolls wrongly (the tabs pushed right, the later
// ones gone, both arrows grey). The pages keep the order they had when first asked here.
void MostraAba(QTabWidget *abas, QWidget *pagina, bool visivel);
// Brings a control into sight before it is given the focus: the page it lies on becomes the
// current one of each tab widget around it (nested ones too, outermost first), and a page that
// scrolls scrolls to it. A page whose tab is hidden or disabled is not turned to. True when the
// control can then be seen.
bool MostraControle(QWidget *controle);

} // namespace QorTeclado
