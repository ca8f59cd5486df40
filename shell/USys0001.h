#pragma once
// The main window: a multiple-document frame holding every screen as a child window,
// with the menu built for the logged-in user, the toolbar that forwards commands to
// the active screen's form controller, the quick-access box and buttons, the log pane
// and the status bar. Its creation runs the start-up sequence; its activation runs
// the login, the branch choice and the reminders.

#include <QDate>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QStringList>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolBar;
class QToolButton;
class TQorComboBox;

// The child-window area; paints the background picture stretched over it when set.
class QorMdiArea : public QMdiArea
{
    Q_OBJECT
public:
    using QMdiArea::QMdiArea;
    void setImagemFundo(const QPixmap &picture);
    const QPixmap &imagemFundo() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    QPixmap m_picture;
};

// Per-computer settings of the calculator button: the program and its arguments
// (a list, never run through a shell).
inline constexpr const char *kQorCalculadoraKey = "Calculadora/Programa";
inline constexpr const char *kQorCalculadoraArgsKey = "Calculadora/Argumentos";
inline constexpr const char *kQorCalculadoraPadrao = "galculator";

// The login reminders run after a branch has been chosen; registered by their unit.
using QorLembretes = std::function<void(QWidget *principal)>;
void pRegistraLembretes(QorLembretes lembretes);

// The status bar's hint: " Weekday, dd  de Month de  yyyy".
QString fDataPorExtenso(const QDate &data);

class TfSys0001 : public QMainWindow
{
    Q_OBJECT
public:
    // SemInicializacao: the window leaves the start-up and the data module to its
    // caller (tests that attach their own database).
    enum class Inicio { Completo, SemInicializacao };
    explicit TfSys0001(QWidget *parent = nullptr, Inicio inicio = Inicio::Completo);
    ~TfSys0001() override;

    // False when the start-up did not connect: the program must end.
    bool iniciado() const { return m_iniciado; }

    QorMdiArea *mdiArea = nullptr;
    QPlainTextEdit *reLog = nullptr;
    QPushButton *bEscondeLog = nullptr;
    QStatusBar *QorStatusBar = nullptr;
    QLabel *pnStatus[7] = {};
    QLabel *lbModoDepuracao = nullptr;
    QLabel *lbAvisoRede = nullptr;
    QTimer *QorTimer = nullptr;

    QToolBar *ToolBar = nullptr;
    QToolButton *bSalvar = nullptr;
    QToolButton *bLimpar = nullptr;
    QToolButton *bPrimeiro = nullptr;
    QToolButton *bAnterior = nullptr;
    QToolButton *bPosterior = nullptr;
    QToolButton *bUltimo = nullptr;
    QToolButton *bRelatorio = nullptr;
    QToolButton *bCalc = nullptr;
    QToolButton *bOrdHor = nullptr;
    QToolButton *bOrdVert = nullptr;
    QToolButton *bCascade = nullptr;
    QToolButton *bLogoff = nullptr;
    QToolButton *bSair = nullptr;
    TQorComboBox *cbAbreTela = nullptr;

    QWidget *pnAcessoRapido = nullptr;
    QToolButton *sbEsconder = nullptr;
    QToolButton *sbReceb = nullptr;
    QToolButton *sbExped = nullptr;
    QToolButton *sbTimer = nullptr;
    QToolButton *sbEtiq = nullptr;
    QToolButton *sbCliFor = nullptr;
    QToolButton *sbProdutos = nullptr;

    // Login (with the menu), branch choice, reminders, then the quick-access list and
    // its focus. Runs on every activation; a call while it runs does nothing.
    void FormActivate();
    void FormResize();
    void pAtlzMenu();

    // Toolbar buttons and "utl_Salvar"/"utl_Limpar": the command for the active screen.
    void UtilClick(QObject *sender);
    // Runs a command ("SALVAR", "LIMPAR", ...) on the form's controller, if it has one.
    static void ExecAction(QWidget *form, const QString &acao);

    void bLogoffClick();
    void bSairClick();
    void OrdenaForms(QObject *sender);
    // Starts the configured calculator; false when it could not be started.
    // Starts the configured calculator; when it cannot, tells the user which program failed.
    bool bCalcClick();
    void bEscondeLogClick();
    void QorTimerTimer();
    void pVoltaAoAcessoRapido();
    void pVoltaATelaAtiva();
    void pShowHint(const QString &hint);

    // Quick access.
    void cbAbreTelaExecuta(); // what Enter does in the box
    void cbAbreTelaRefresh();
    void pAcessoRapido(QObject *sender);
    void pnAcessoRapidoResize();
    void pAtlzAcessoRapido();
    bool fModoDepuracaoLigado() const;

    // How a cancelled login or branch choice ends the program (tests watch it instead).
    std::function<void()> pedeEncerramento;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void criaToolBar();
    void criaAcessoRapido();
    // Steps 3 and 4 of the activation: false when the program was asked to end.
    bool pLoginFilial();
    void pDefineDepuracao(bool ligado);
    // Closes every screen for the log-off or the exit, each brought forward before it is
    // closed as Ctrl+F4 closes it; false, with the screens left open as they are, as soon
    // as one stays (its question answered "Cancela", its save refused).
    bool fFechaTelas();

    Inicio m_inicio;
    bool m_iniciado = false;
    bool m_naAtivacao = false;
    bool m_voltaAoAcesso = false; // the focus goes back to the quick-access box once it is enabled
    bool m_primeiraVez = true;
    // the window gave its activation to a window of the program (a message box, a dialog,
    // a look-up): coming back from it is no new activation of the program
    bool m_ativacaoEmprestada = false;
    bool m_historicoNaAtivacao = true;
};
