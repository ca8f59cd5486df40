#pragma once
// The form controller: the record state of a screen and its nine commands. Each command
// only checks the state, asks its question when told to, and raises its event; the
// screen's handler does the real work. The controller knows nothing of the fields.

#include <QObject>
#include <QString>
#include <Qt>
#include <functional>

class QKeyEvent;
class QWidget;

// Record state of a screen (the ordinals are part of the contract).
enum TpSituacao { stNil = 0, stInc = 1, stAlt = 2, stLim = 3 };

// Every event of the controller and of the controls takes the object that raised it.
using TQorNotifyEvent = std::function<void(QObject *sender)>;
using TQorOnNext = TQorNotifyEvent;

enum class QorCommand { None, Salvar, Excluir, Limpar, Pesquisar, Relatorio, Primeiro, Anterior, Posterior, Ultimo };

// The function-key map of the controls: F2 save, Shift+F2 delete, F4 search, F5 clear,
// F6 report, F7 previous, F8 next, Ctrl+F7 first, Ctrl+F8 last. The modifiers must match
// exactly and no mouse button may be held; anything else gives None.
QorCommand QorKeyCommand(int qtKey, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
// The same for a key event, with the mouse buttons held right now.
QorCommand QorKeyCommand(const QKeyEvent *event);

class TQorXolla : public QObject
{
    Q_OBJECT
public:
    // The owner must be the form (a widget); anything else throws std::invalid_argument.
    explicit TQorXolla(QObject *owner);

    QWidget *form() const { return m_form; }

    int Tag = 1;
    TpSituacao Situacao = stNil;
    bool Erro = false; // written by the screens only
    bool ConfirmarSalvar = true;
    QString PerguntaSalvar = QStringLiteral("Confirma inclusão/alteração do registro?");
    bool ConfirmarExcluir = true;
    QString PerguntaExcluir = QStringLiteral("Confirma exclusão do registro?");
    bool ConfirmarLimpar = false;
    QString PerguntaLimpar = QStringLiteral("Confirma limpeza da tela?");
    bool ResetOnClear = true;
    // The record on the screen holds something typed and not saved: set by the screen's
    // controls when the user types or chooses in them (those that change the record), cleared
    // by a clear, by a save that went through and by the screen when it loads a record.
    bool Digitado = false;
    // Asked when the screen closes with such a record.
    QString PerguntaFechar = QStringLiteral("Salvar as alterações?");

    // The key's record could not be read because the link to the database was lost: the
    // screen does not know whether it edits a new record or a stored one. Set by the screen;
    // a clear forgets it.
    bool CargaPendente = false;
    // Asked by save and delete once they may go on, before their state check, while
    // CargaPendente is set: the screen settles the record (new, or the stored one shown);
    // false stops the command.
    std::function<bool(QObject *sender)> OnRetomar;

    TQorNotifyEvent OnExcluir;
    TQorNotifyEvent OnLimpar;
    TQorNotifyEvent OnPesquisar;
    TQorNotifyEvent OnSalvar;
    TQorNotifyEvent OnPrimeiro;
    TQorNotifyEvent OnAnterior;
    TQorNotifyEvent OnPosterior;
    TQorNotifyEvent OnUltimo;
    TQorNotifyEvent OnRelatorio;

    // The commands hand the sender on unchanged to their event: the control on which the
    // key was pressed, or whatever a direct caller passes (the toolbar passes the controller).
    void Salvar(QObject *sender);
    void Excluir(QObject *sender);
    void Limpar(QObject *sender);
    void Pesquisar(QObject *sender);
    void Relatorio(QObject *sender);
    void Primeiro(QObject *sender);
    void Anterior(QObject *sender);
    void Posterior(QObject *sender);
    void Ultimo(QObject *sender);

    // The settling of a record whose read the lost link cut short (OnRetomar), when there
    // is one; true when the command may go on.
    bool Retomar(QObject *sender);

    // The screen is closing: a record typed and not saved (Digitado, in stInc or stAlt) is
    // asked about (PerguntaFechar). "Sim" saves it as F2 does, with its checks but without
    // F2's own question; "Não" drops it; "Cancela" (Esc) keeps the screen as it was. False
    // when the screen is to stay: kept, or its save refused (the message shown, the keys on
    // the field refused, else where they were).
    bool FechaRegistro();

    // Runs one command; None does nothing.
    void Executar(QorCommand command, QObject *sender);

    // The field of this screen that has the focus is left as Tab leaves it (its checks and
    // its exit), when it holds typing its exit has not seen; the save runs this first, so
    // that it saves what the exit makes of the typing. False when the field refused to be
    // left (its message shown, the focus in it) or its exit set Erro.
    bool DeixaCampoAtual();

private:
    static void raise(const TQorNotifyEvent &event, QObject *sender);
    QWidget *m_form = nullptr;
};
