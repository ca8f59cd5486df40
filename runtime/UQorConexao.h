#pragma once
// The link to the database server going away and coming back. A lost link is told once
// (message 270, with the server's own words in the log pane), not once per query; every
// later action first tries to connect again and, when the server answers, goes on as
// before: the kept read transaction and prepared statements are made again on the new
// connection, the logged-in user and the open screens stay as they are, and what a save
// cut short left in limbo is settled as at start-up.

#include <QString>

#include <functional>

class QWidget;
class TQorXolla;

namespace fb {
class Attachment;
class Error;
class Transaction;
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
// Whether the network notice is open now, waiting for its OK (inside the action that met the
// drop): a timed task goes on at its turns meanwhile.
bool fAvisoConexaoAberto();

bool fTrataConexaoPerdida(const fb::Error &e);
// The same, `complemento` added to the network notice when this call gives it (`avisou`
// then set): what the action could not do told in the notice's own box.
bool fTrataConexaoPerdida(const fb::Error &e, const QString &complemento, bool *avisou);
// The client library's words for a lost link in Portuguese: each line it knows is told in
// the operator's language (the host as it came), the others kept as they are.
QString fPalavrasDaQueda(const QString &texto);

// As fTrataConexaoPerdida for a save refused by a lost link: the notice is given every
// time, so that no save goes untold.
bool fTrataConexaoPerdidaGravacao(const fb::Error &e);

// After a lost link: marks the lost connections and tries to make them again at once
// (the server may already be back, restarted between two actions). True when both are
// working again: a read can then run once more.
bool fRefazConexao(const fb::Error &e);

// Tries now to make every lost connection again; true when none is lost afterwards.
bool fReconecta();

// For an action refused because a connection is lost (a login): the notice, unless this
// action gave it already.
void pAvisaConexaoPerdida();

// Whether a connection is known lost and not yet made again.
bool fConexaoPerdida();
// The same for the main connection alone (the one reads go to).
bool fConexaoPrincipalPerdida();

// A save's mark: a row of SYSGRAVACAO with a value of its own, written by the save in its
// own transaction on the main database just before the commit (the two-phase commit keeps
// the log database's half with it). Should the commit's answer be lost, the row tells
// what became of the save: there, it was kept; absent once the transaction has ended, it
// was undone (the transaction's state cannot tell, the engine marking as committed a
// transaction whose changes a rollback undid). Returns the mark; empty on an embedded
// database (no link to lose) or when it could not be written (a database without the
// table), the save then going on unmarked. The marks of
// earlier saves that were answered are removed in the same statement.
QString fMarcaGravacao(fb::Attachment &db, fb::Transaction &tr);
// The same with the save's last statement `comando` run first in the same request (one
// round trip for both on a server). Whatever the statement meets is thrown as if it had
// run alone: its own words, its own codes (a duplicate key, a conflict, a cancel).
QString fMarcaGravacao(fb::Attachment &db, fb::Transaction &tr, const QString &comando);
// Whether a save's statement can run inside a block as it runs alone (a write with nothing
// it would give back, short enough): such statements of one save go to a server together.
bool fJuntaNumBloco(const QString &comando);
// Runs the statements `comandos` (each fJuntaNumBloco) in one request, with the save's mark
// after them when `comMarca` (as fMarcaGravacao; the mark returned, else empty). What the
// server tells is thrown; a block refused or met by an error undid all it did, so its
// statements may then run one by one, to tell the one at fault in its own words.
QString fExecutaNumBloco(fb::Attachment &db, fb::Transaction &tr, const QStringList &comandos, bool comMarca);
// The commit of the save marked `marca` was answered: its row is removed by the next save.
void pGravacaoConfirmada(const QString &marca);
// The end of the program's connection: the mark of its last answered save, which no save
// after it will remove, is removed now (a connection known lost leaves it to the start-up's
// sweep of the marks a week old).
void pRemoveMarcasConfirmadas(fb::Attachment &db);

enum class DestinoGravacao { Concluida, NaoGravada, Desconhecido };
// What became of a save whose commit went unanswered, read on the main connection (made
// again): once its transaction (number `transacao`) has ended on the server, the save was
// kept exactly when its mark is there (the mark is then removed). Unknown when the
// transaction is still running after a while, is left in limbo, or nothing can be read.
DestinoGravacao fDestinoGravacao(fb::Attachment &db, qint64 transacao, const QString &marca);

// A screen as a save tells it: its code and title ("CAD1600 - Cadastro de Países"), its
// object's name when it has no title.
QString fNomeDaTela(const QWidget *tela);

// A save whose commit could not be confirmed (its transaction number on the main
// database and its mark): what became of it is read once the server answers again, and
// told in the log pane and in a message box; the screen that saved, when it is still open
// and knows how (QorReleitura), then reads its record again.
// rele false: the save was not of the screen's record, which is left as it is.
void pRegistraGravacaoNaoConfirmada(qint64 transacao, const QString &marca, QWidget *tela, bool rele = true);
// How many saves were registered so far as above (it only counts up): a screen compares it
// before and after its save to know that its save is one of them.
quint64 fGravacoesNaoConfirmadas();
// The words the box about the last save registered adds when that save was done on the server
// (or may have been): what the screen did not do after it (a file, a ticket) and how to do it.
void pComplementaGravacaoNaoConfirmada(const QString &seGravada);

// A screen that reads its record again after a save whose outcome was not known;
// concluida: the server says the save was done.
class QorReleitura
{
public:
    virtual ~QorReleitura() = default;
    virtual void pReleDepoisDaQueda(bool concluida) = 0;

protected:
    // The rule of a registry screen, whose record is found by the code in its key field:
    // with a code on the screen, the record is loaded again (`carrega`, as the key's exit
    // loads it) after an alteration, and after a new record the server says was saved; a
    // new record not saved keeps what was typed, to be saved again with F2.
    static void pReleRegistro(TQorXolla *xolla, const QString &codigo, bool concluida,
                              const std::function<void()> &carrega);
};

// A save of a screen's own, outside the executor and not of the screen's record, in a
// transaction of its own on the main connection: `corpo` runs its statements, then it is
// committed. True when it was committed. A lost link is told as the executor tells it (the notice, and a commit
// whose answer was lost as not confirmed, settled when the server answers again) and
// false returned; any other database error is thrown for the screen's own message.
bool fGravaPropria(QWidget *tela, const std::function<void(fb::Attachment &, fb::Transaction &)> &corpo);

// As the executor tells a save that met a lost link: before its commit (nothing saved)
// the notice; in its commit (transacao, the main transaction's number, >= 0) the notice,
// the message that it could not be confirmed, and what became of it (by its mark) once the
// server answers again (the screen `tela` then reads its record again when rele, see QorReleitura).
void pTrataGravacaoInterrompida(const fb::Error &e, qint64 transacao, const QString &marca, QWidget *tela,
                                bool rele = true);

// Work to do on the database once its lost link is made again (a mark of a run that
// the drop cut short, to be taken back); run once, after what was left in limbo is settled.
void pAoReconectar(std::function<void()> tarefa);

// Forgets every lost link and pending notice (tests, and the data module's end).
void pLimpaConexaoPerdida();
