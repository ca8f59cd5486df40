#pragma once
// Login: the dialog that asks who is working, and the driver the main window runs
// after start-up and after every log-off.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class TQorButton;
class TQorEdit;

// The outcome of the login checks, widget-free.
struct QorLogin
{
    // SemConexao: the server could not be reached (the notice told it), nothing checked
    enum Falha { Nenhuma, UsuarioEmBranco, SenhaEmBranco, CaracteresInvalidos, Invalido, SemConexao };
    Falha falha = Invalido;
    QString usuario; // the user's code as the database stores it
    // read with the check, for the login that follows it: the user's employee, his region
    // when a group of his limits by region, and the text of the status bar
    QString funcionario;
    QString regiao;
    QString textoStatus;
};

// Checks a typed user code and password: blanks, quotes, then the stored hash of the
// user found by code only (case-insensitive code, exact password after trimming).
QorLogin fConfereLogin(const QString &usuario, const QString &senha);

class TfSysLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TfSysLogin(QWidget *parent = nullptr);

    TQorEdit *CdUsua = nullptr;
    TQorEdit *CdSenha = nullptr;
    QLabel *lbCaps = nullptr;
    TQorButton *bOK = nullptr;
    TQorButton *bCancelar = nullptr;
    QTimer *Timer1 = nullptr;

    // Runs the checks; on success writes the login state and closes with OK.
    void ValidaUsuario();
    // The status bar's text of the user let in (read with the check).
    const QString &textoStatus() const { return m_textoStatus; }

private:
    QString m_textoStatus;
};

// True while Caps Lock is on: as the window system tells where it does, otherwise as the
// letters typed since the start show it (a capital typed without Shift, or a small letter
// with it).
bool fCapsLockLigado();

// The password dialogs' 500 ms watch: `lbCaps` shown exactly while Caps Lock is on, and
// `ok` the dialog's default button exactly while `senha` has the focus (also at once on
// every focus change, so that Enter in the password confirms however fast it is typed).
QTimer *pVigiaSenha(QDialog *dialogo, QWidget *senha, QPushButton *ok, QLabel *lbCaps);

// The password a new user is given (his code) lets him in only once he has chosen his own:
// this dialog asks it twice, refuses one equal to the code, and stores its hash.
class TfSysSenhaInicial : public QDialog
{
    Q_OBJECT
public:
    TfSysSenhaInicial(const QString &usuario, QWidget *parent = nullptr);

    TQorEdit *cdSenhaNew = nullptr;
    TQorEdit *cdSenhaConf = nullptr;
    TQorButton *bOK = nullptr;
    TQorButton *bCancelar = nullptr;

    void bOKClick();

private:
    QString m_usuario;
};

// True when the typed password is the user's own code (the first password of a new user).
bool fSenhaInicial(const QString &usuario, const QString &senha);

// Shows the login dialog; writes the user text into `status` (also after a cancel)
// and runs `aposLogin` after a successful login. True when the user logged in.
bool fLogin(QWidget *dono, const std::function<void(const QString &)> &status, const std::function<void()> &aposLogin);
// The user text of the status bar ("[R] " for a restricted user, then " code - name").
QString fTextoStatusUsuario();
