#pragma once
// The link to the database server going away and coming back. A lost link is told once
// (message 270, with the server's own words in the log pane), not once per query; every
// later action first tries to connect again and, when the server answers, goes on as
// before: the kept read transaction and prepared statements are made again on the new
// connection, the logged-in user and the open screens stay as they are, and what a save
// cut short left in limbo is settled as at start-up.

#include <QString>

class QWidget;

namespace fb {
class Attachment;
class Error;
} // namespace fb

// The main connection, made again first when its link was lost (at most one try per
// action); throws fb::Error (a lost link) while the server does not answer, or when
// nothing is connected.
fb::Attachment &fConexaoPrincipal();
// The log connection, likewise; only while a log database is connected (bConectadoLog).
fb::Attachment &fConexaoLog();

// For a database error caught by a reader: false when it is not a lost link (the caller
// shows its own message). Otherwise the lost connection is marked, to be made again by
// the next action, the notice is given unless it was given since the link was lost, and
// true is returned: the caller shows nothing more.
bool fTrataConexaoPerdida(const fb::Error &e);

// As fTrataConexaoPerdida for a save refused by a lost link: the notice is given every
// time, so that no save goes untold.
bool fTrataConexaoPerdidaGravacao(const fb::Error &e);

// After a lost link: marks the lost connections and tries to make them again at once
// (the server may already be back, restarted between two actions). True when both are
// working again: a read can then run once more.
bool fRefazConexao(const fb::Error &e);

// Tries now to make every lost connection again; true when none is lost afterwards.
bool fReconecta();

// Whether a connection is known lost and not yet made again.
bool fConexaoPerdida();

// A save whose commit could not be confirmed (its transaction number on the main
// database): what became of it is asked of the server once it answers again, and told in
// the log pane and in a message box; the screen that saved, when it is still open and
// knows how (QorReleitura), then reads its record again.
void pRegistraGravacaoNaoConfirmada(qint64 transacao, QWidget *tela);

// A screen that reads its record again after a save whose outcome was not known.
class QorReleitura
{
public:
    virtual ~QorReleitura() = default;
    virtual void pReleDepoisDaQueda() = 0;
};

// Forgets every lost link and pending notice (tests, and the data module's end).
void pLimpaConexaoPerdida();
