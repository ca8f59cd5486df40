#pragma once
// What the program writes for its own bookkeeping (the screens opened through the
// quick-access box) need not hold up the operator. On a server every statement, the audit
// rows and each step of the two-phase commit cost a round trip (ten for one history row: a
// second at 100 ms a round trip over a VPN). Such writes are handed to a thread of their own,
// on connections of its own to the same databases, and the screen opens meanwhile. They keep
// the executor's rules: the user stamped on inserts, one audit row per statement in the log
// database when it is connected, both halves committed in two phases (main first). On an
// embedded database (no round trips) they run in place through the executor, as before.

#include <QStringList>
#include <functional>

class QObject;
class QWidget;

// Runs `comandos` as fSQLExec(owner, comandos, false, false, false, true, false) does (no
// rights check; audit rows when the log database is connected). On a server they are written
// in the background, in the order handed over; `feito` then runs on the GUI thread with
// whether they were written (a failure is told in the log pane, not by a box), unless
// `contexto` is gone by then. Where they run in place, `feito` runs before this returns.
// `oQue`: what the log pane's line of a failure says was not written (the screens' history
// unless told).
void pGravaEmSegundoPlano(QWidget *owner, const QStringList &comandos, QObject *contexto = nullptr,
                          std::function<void(bool ok)> feito = {}, const QString &oQue = {});

// Waits up to `ms`, the GUI's events running, until every write handed over has ended and
// its `feito` has run; true when none is left.
bool fGravacoesFundoConcluidas(int ms);

// What a screen keeps for its user as it opens and closes (a grid's columns, a look-up's
// window and filters, the record of the parameters a screen reads): `comandos` written as
// fSQLExec(owner, comandos, gravaLog, false, false, true, false) writes them. Where
// fGravaAoLado, handed to the background as above (the screen does not wait for them, a
// failure is told in the log pane) and true; elsewhere in place, and whether they were
// written. `feito`, when given, runs on the GUI thread once they were written or not (with
// whether they were), before this returns where they run in place.
bool fGravaLayoutTela(QWidget *owner, const QStringList &comandos, bool gravaLog,
                      std::function<void(bool ok)> feito = {});
// Whether such writes go to the background: on a server, with the log database connected
// (the audit rows as the executor writes them).
bool fGravaAoLado();
// Waits up to `ms` until the writes fGravaLayoutTela handed to the background have ended,
// the operator's keys and clicks left for after: for a screen about to read what they write
// (a look-up opened again just after its close). True when none is left.
bool fLayoutsTelaGravados(int ms);

// Ends the thread and its connections (when the program's own connection ends): a write in
// flight is waited for up to `ms`, then its connections are broken (the server undoes it).
void pEncerraGravacoesFundo(int ms = 3000);
