#pragma once
// A screen's key field and its record. Leaving the key loads the record its code names; a
// record holding typing whose key is left with the same code stays as it stands (nothing is
// read over it), and another code typed over it asks first, as closing the screen does.
// The form controller keeps what this needs; the screens name their key, the controls
// report the user's changes.

#include <QList>
#include <functional>

class QObject;
class QWidget;
class TQorXolla;

// Names the screen's key field to its controller: its exit then runs through qorSaiDaChave.
// `partes` are the fields typed before the key that name the record with it (the company of a
// branch): the record is the one of the key's code and their codes together.
void qorDefineChave(TQorXolla *xolla, QWidget *chave, const QList<QWidget *> &partes = {});
// The key field named, or null.
QWidget *qorChave(const TQorXolla *xolla);

// The key field is being left (by any road: Tab, a click, a look-up or a move key writing a
// code into it); `carrega` is its exit, which loads the record the code names. A record
// holding typing, its key left with the code it was typed under (a new record's too), is
// kept as it stands and nothing is read. Another code while the record holds typing asks the
// close's question (PerguntaFechar) first: "Sim" saves the record under its own code and then
// reads the new one, "Não" drops the typing and reads it, "Cancela" (Esc) puts the record's
// code back in the key and keeps the screen as it was. False when the key kept its record's
// code (the answer, or a save refused).
bool qorSaiDaChave(TQorXolla *xolla, QWidget *campo, const std::function<void()> &carrega);

// The user changed a control of the screen (its Digitado set): the first change of the
// record notes the code the key shows, the record's own.
void qorMarcaDigitado(TQorXolla *xolla, QObject *controle);
