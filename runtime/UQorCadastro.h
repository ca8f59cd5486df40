#pragma once
// The registry screen: one child window that edits one row of one table (the record),
// found by the code typed into a key control, optionally with detail grids
// (UQorGradeDetalhe.h). A screen builds its controls, fills in its parameters in its
// constructor and gets the whole life of a registry from here:
//
//   leaving the key        loads the record (found: stAlt; not found: stInc; error: Erro)
//   F2 / toolbar save      ValidaCampos(XollaMain), then insert (stInc, new code max + 1
//                          when Numera) or update (stAlt); success clears the screen, or
//                          keeps it on the record in stAlt when FicaNoRegistro is set
//   Shift+F2               delete by the key; success clears
//   F5                     empties the controls and focuses the key
//   F4 / search button     the look-up registered for the control the Sender names
//   Ctrl+F7 F7 F8 Ctrl+F8  first, previous, next, last record (pNavegaRegistro)
//
// Minimal screen (a type registry):
//
//   TfCadTipo::TfCadTipo(QWidget *parent) : TfQorCadastro(parent)
//   {
//       ... create cdTipo (TQorComboEdit, MaxLength 3, LPadZeros) and deTipo (TQorEdit),
//       ... then pLigaControle() on each so F-keys and exits reach this form
//       Disparo = dsTag; cdTipo->Tag = 10; deTipo->Tag = 20;
//       Tabela = "cadTipo"; CampoChave = "cdTipo"; Chave = cdTipo; Numera = true;
//       Carga.campos = {"deTipo"}; Carga.controles = {deTipo};
//       Requeridos = {deTipo};
//       pAdicionaColuna("deTipo", deTipo);
//       pAdicionaConsulta(cdTipo, "CnsCadTipo");
//       TabelaNavegacao = "CadTipo a"; CampoNavegacao = "a.cdTipo";
//       ControlesLimpar = {cdTipo, deTipo};
//   }
//
// ValidaCampos runs, in this order, each block only when the Sender selects it:
//   1. required fields (on save only): trimmed and written back; the first blank one gives
//      message 1 on it, sets Erro and ends;
//   2. pAntesCarregar (a screen's own check before the load; false ends the routine);
//   3. the load (on the key's exit only);
//   4. each referenced code (on its control's exit or on save; skipped in stLim and when
//      the code is blank): description into its name controls, or the registry's message,
//      Erro, end;
//   5. pAposValidar (a screen's own step after the blocks).
// Selection by Sender (Disparo dsSender): the save block runs for Sender == XollaMain, a
// control's block for that control or XollaMain, the load for the key. Selection by Tag
// (dsTag): t := the Sender's Tag; membership in a set covers 0..255 only, so a control
// whose Tag is above 255 runs no block (XollaMain's Tag is 1).
//
// Every handler is virtual: a screen overrides only what departs, and may call the
// blocks (fValidaRequeridos, fCarregaRegistro, fVerificaReferencia) from its own
// ValidaCampos. Message boxes of the blocks are information boxes unless TipoMensagem
// says warning (1).

#include "UQorConexao.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QCloseEvent;
class QKeyEvent;
class TQorComboEdit;
class TQorGradeDetalhe;
class TQorXolla;

class TfQorCadastro : public QWidget, public QorReleitura
{
    Q_OBJECT
public:
    explicit TfQorCadastro(QWidget *parent = nullptr);
    ~TfQorCadastro() override;

    // The form controller (Tag 1), its nine events bound to the handlers below.
    TQorXolla *XollaMain;

    // ---- parameters, set by the screen's constructor ---------------------------

    enum TpDisparo { dsSender, dsTag };
    TpDisparo Disparo = dsSender;

    QString Tabela;                     // the record's table ("cadTipo")
    QString CampoChave;                 // its key column ("cdTipo")
    TQorComboEdit *Chave = nullptr;     // key control: its exit loads, its Tag/identity selects the load
    // Control whose text is the key value of update and delete (default: Chave); the
    // branch screen keeps its hidden system-wide code here.
    QWidget *ChaveGravacao = nullptr;
    bool Numera = false;                // new records get max(CampoChave) + 1 at save time
    int TipoMensagem = 3;               // 3 information, 1 warning
    bool ZeraErro = false;              // ValidaCampos starts with Erro := false
    bool FicaNoRegistro = false;        // a successful save keeps the record in stAlt (set by grids)

    // The load on the key's exit: campos into controles; complemento, when set, gives the
    // whole tail ("from ... join ... where ..."), else Tabela with CampoChave = quoted key.
    struct TCarga
    {
        QStringList campos;
        QList<QWidget *> controles;
        std::function<QString()> complemento;
        QList<QObject *> limpaNovo;     // further controls emptied when the record is new
    };
    TCarga Carga;

    QList<QWidget *> Requeridos;        // checked on save, in order

    // A referenced code: on its exit or on save, campos of tabela where campoCodigo =
    // quoted code go into destinos; not found gives message `mensagem`.
    struct TReferencia
    {
        QWidget *controle = nullptr;
        QStringList campos;
        QString tabela;
        QString campoCodigo;
        QList<QWidget *> destinos;
        int mensagem = 0;
        int tipoMensagem = 0;            // 0: TipoMensagem
        std::function<QString()> filtro; // replaces campoCodigo = quoted code
        bool verificaVazio = false;      // a blank code is looked up too
        // found typed with or without its leading zeros, and written back as the registry holds it
        bool zerosLivres = false;
    };
    void pAdicionaReferencia(const TReferencia &referencia);

    // Columns written by insert and update (the key is written first on insert by itself).
    void pAdicionaColuna(const QString &campo, QWidget *controle);
    // Those columns with their controls, in the order added.
    const QList<QPair<QString, QWidget *>> &Colunas() const { return m_colunas; }

    // The look-up F4 opens on a control (and its search button); filtro, when set, gives the
    // extra where-text ending in " and ".
    void pAdicionaConsulta(QWidget *controle, const QString &nome, int coluna = 1,
                           std::function<QString()> filtro = {});

    // Navigation: pNavegaRegistro(this, Chave, CampoNavegacao, TabelaNavegacao, letter,
    // FiltroNavegacao(), Juncao).
    QString TabelaNavegacao;
    QString CampoNavegacao;
    QString Juncao;
    std::function<QString()> FiltroNavegacao;

    // Clear: these controls (grids included) or, when empty, every Qor control of the form;
    // then the focus goes to FocoLimpar (default: Chave).
    QList<QObject *> ControlesLimpar;
    QWidget *FocoLimpar = nullptr;

    // Links a Qor control to this form: XollaMain set, OnExit to ValidaCampos on edits (when
    // valida), the search button to XollaMainPesquisar on combo edits.
    void pLigaControle(QWidget *controle, bool valida = true);

    // ---- handlers ----------------------------------------------------------------

    virtual void FormClose();
    virtual void ValidaCampos(QObject *sender);
    virtual void XollaMainSalvar(QObject *sender);
    virtual void XollaMainExcluir(QObject *sender);
    virtual void XollaMainLimpar(QObject *sender);
    virtual void XollaMainPesquisar(QObject *sender);
    virtual void XollaMainPrimeiro(QObject *sender);
    virtual void XollaMainAnterior(QObject *sender);
    virtual void XollaMainPosterior(QObject *sender);
    virtual void XollaMainUltimo(QObject *sender);
    virtual void XollaMainRelatorio(QObject *sender);

    // ---- the blocks, for screens that write their own ValidaCampos ------------------

    // The Tag of a Qor control, grid or controller (0 for anything else).
    static int fTag(const QObject *objeto);
    // Set membership as the checks use it: only 0..255 can be members.
    static bool fNoConjunto(int tag, std::initializer_list<int> conjunto);
    // Whether the Sender selects the save block, the block of `controle`, the load.
    bool fNoSalvar(QObject *sender) const;
    bool fNoControle(QObject *sender, const QObject *controle) const;
    bool fNaChave(QObject *sender) const;

    // Trims each control's text and writes it back; the first blank one: message 1 on it,
    // Erro, false.
    bool fValidaRequeridos(const QList<QWidget *> &controles);
    // Carga into its controls; sets Situacao (0 stAlt, -1 stInc with limpaNovo emptied),
    // Erro on 1; then pAposCarregar(r). Returns r.
    int fCarregaRegistro();
    // One referenced code; true when it passed (or was skipped).
    bool fVerificaReferencia(const TReferencia &referencia);

    // ---- save and delete steps -------------------------------------------------------

    // The record's key value (ChaveGravacao, else Chave) and CampoChave = quoted value.
    QString fValorChave() const;
    QString fFiltroRegistro() const;
    // fProximoCodigo of the value of a "select max(...)" at a width; empty when the read failed
    // (its error told): the save then stops.
    QString fNovoCodigo(const QString &sqlMaximo, int largura);
    // A control's value as SQL receives it: combo box code, check box value, numeric text
    // with ".", date "mm/dd/yyyy", edit text, combo edit text as its mask reports it.
    static QString fValorCampo(QWidget *controle);

    // Insert (stInc, numbered when Numera) or update (stAlt) of the declared columns;
    // the executor's result, 1 in any other state.
    virtual int fGrava();
    // Delete of the record; the executor's result.
    virtual int fExclui();

    // Whether the key's record is stored, read as its load would find it (kSQLOk, kSQLSemRegistro,
    // kSQLErro shown), without touching the fields.
    virtual int fProcuraRegistro();
    // A record typed while the server was away (its key's load cut short by the lost link),
    // at the next save or delete that may go on: a code not stored makes it the new record
    // it was typed as, keeping every field; a stored one is loaded and shown, and the command
    // stops there.
    virtual bool pRetomaCarga();

    // After a save whose answer the lost connection hid, once the server answers again:
    // the record as the server has it (loaded as on the key's exit, grids included) after
    // an alteration, and after a new record the server says was saved; a new record not
    // saved keeps what was typed, to be saved again.
    void pReleDepoisDaQueda(bool concluida) override;

    // The detail grids (registered by TQorGradeDetalhe): filled after a found record,
    // emptied after a missing one.
    void pAdicionaGrade(TQorGradeDetalhe *grade);
    const QList<TQorGradeDetalhe *> &Grades() const { return m_grades; }

protected:
    // Hooks around the blocks; the defaults do nothing (true goes on).
    virtual bool pAntesCarregar(QObject *sender);
    virtual void pAposCarregar(int resultado);
    virtual void pAposValidar(QObject *sender);
    // Whether the key is being filled by the look-up or by a move to another record, not
    // typed: the fields on the screen still hold the record being left.
    bool fTrocandoRegistro() const { return m_trocandoRegistro; }

    void closeEvent(QCloseEvent *e) override;

private:
    struct TConsulta
    {
        QPointer<QWidget> controle;
        QString nome;
        int coluna = 1;
        std::function<QString()> filtro;
    };
    QList<TReferencia> m_referencias;
    QList<QPair<QString, QWidget *>> m_colunas;
    QList<TConsulta> m_consultas;
    QList<TQorGradeDetalhe *> m_grades;
    bool m_trocandoRegistro = false;
    void navega(QChar direcao);
};

// The code of tabela.coluna that was typed: the one that equals it, otherwise the one that
// differs from it only in leading zeros ("3" finds "03", "0003" finds "03"); empty when none.
QString fCodigoCadastrado(QWidget *form, const QString &tabela, const QString &coluna, const QString &digitado);
