#pragma once
// The look-up launcher: a screen asks for a look-up screen by name and receives the
// code the user chose. Look-up screens register a factory under their name; a name
// without a screen opens nothing and gives the empty text.

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// The code chosen in the look-up screen that is open: emptied before a look-up opens,
// written by the screen's OK action.
extern QString sRetornoConsulta;

// What the launcher hands a look-up screen it creates.
struct QorConsultaPedido
{
    QWidget *form = nullptr;  // the calling form
    int colunaRetorno = 1;    // 1-based column whose value is returned
    QString filtro;           // extra where-text, ending with " and " (may be empty)
};

// Creates the look-up screen (no owner); the launcher shows it modally and frees it.
using QorConsultaFabrica = std::function<QDialog *(const QorConsultaPedido &)>;

// Registers (or replaces) the look-up screen of a name (case-insensitive).
void pRegistraConsulta(const QString &nome, QorConsultaFabrica fabrica);
bool fConsultaRegistrada(const QString &nome);

// The chosen code, or the empty text when cancelled or when the name has no screen.
QString fConsulta(QWidget *form, const QString &nomeConsulta, int colunaRetorno, const QString &filtro = QString(),
                  const QString &ignorado = QString());
// A chosen code goes into the control, whose exit handling then runs.
void pConsulta(QWidget *form, const QString &nomeConsulta, QWidget *controle, int colunaRetorno);
void pConsultaFiltro(QWidget *form, const QString &nomeConsulta, QWidget *controle, int colunaRetorno,
                     const QString &filtro);
