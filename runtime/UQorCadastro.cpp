/*
 * Drives a one-record form: events from the controller and the linked controls meet in
 * ValidaCampos, where the sender decides which blocks run. The blocks and the handlers talk
 * through state kept on XollaMain: Erro stops a save, Situacao chooses between insert and update,
 * Digitado marks typing not yet saved and CargaPendente a load cut short. The screen's constructor
 * has to fill the parameters and lists before the first event, because the handlers read them
 * afresh at each call.
 */
#include "UQorCadastro.h"
#include "UQorExec.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "QorXollaChave.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorGradeDetalhe.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

// QorFieldLink is a side base of the controls, so reaching it from a QObject takes dynamic_cast;
// the result is null for a control without that base.
QorFieldLink *campoDe(QObject *o)
{
    return dynamic_cast<QorFieldLink *>(o);
}

// The text a required-field check reads and writes back.
bool textoDe(QWidget *w, QString &texto)
{
    switch (fTipoComponente(w)) {
    case tkComboEdit:
        texto = static_cast<TQorComboEdit *>(w)->Text();
        return true;
    case tkEdit:
        texto = static_cast<TQorEdit *>(w)->text();
        return true;
    case tkMemo:
        texto = static_cast<TQorMemo *>(w)->Text();
        return true;
    case tkNumericEdit:
        texto = static_cast<TQorNumericEdit *>(w)->Text();
        return true;
    case tkComboBox:
        texto = static_cast<TQorComboBox *>(w)->Value();
        return true;
    case tkDateEdit:
        // Without the slashes, a date holding only separators and spaces trims to empty and counts
        // as blank.
        texto = static_cast<TQorDateEdit *>(w)->text().remove(QLatin1Char('/'));
        return true;
    // Other kinds are skipped by fValidaRequeridos, so a check box listed in Requeridos is never
    // refused.
    default:
        return false;
    }
}

// The date edit has to stay out of this switch: textoDe removes its slashes, so the text received
// here is not the text the control shows.
void escreveTexto(QWidget *w, const QString &texto)
{
    switch (fTipoComponente(w)) {
    case tkComboEdit:
        static_cast<TQorComboEdit *>(w)->SetTextWhole(texto);
        break;
    case tkEdit:
        static_cast<TQorEdit *>(w)->setText(texto);
        break;
    case tkMemo:
        static_cast<TQorMemo *>(w)->setText(texto);
        break;
    default:
        break; // the others hold no blanks to trim
    }
}

// Names the screen's key control (set by the screen's constructor, after this one) to its
// controller before the screen is first shown: the key's exit then keeps a record whose code
// is left as it was.
class NomeiaChave : public QObject
{
public:
    // Parented to the form, so it is freed with it and nobody needs to keep the pointer.
    explicit NomeiaChave(TfQorCadastro *form) : QObject(form), m_form(form) { form->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // Chave is still null while the base constructor runs, hence the wait for these events.
        // Comparing first keeps later shows from naming the same key again.
        if (watched == m_form && (e->type() == QEvent::Polish || e->type() == QEvent::Show)
            && qorChave(m_form->XollaMain) != m_form->Chave)
            qorDefineChave(m_form->XollaMain, m_form->Chave);
        // False lets the event go on to the form.
        return false;
    }

private:
    TfQorCadastro *m_form;
};

} // namespace

TfQorCadastro::TfQorCadastro(QWidget *parent)
    : QWidget(parent)
    , XollaMain(new TQorXolla(this))
{
    XollaMain->setObjectName(QStringLiteral("XollaMain"));
    // The lambdas call virtual handlers, resolved when the event comes, so a screen's overrides
    // run although the binding is done in the base constructor.
    XollaMain->OnSalvar = [this](QObject *s) { XollaMainSalvar(s); };
    XollaMain->OnExcluir = [this](QObject *s) { XollaMainExcluir(s); };
    XollaMain->OnLimpar = [this](QObject *s) { XollaMainLimpar(s); };
    XollaMain->OnPesquisar = [this](QObject *s) { XollaMainPesquisar(s); };
    XollaMain->OnPrimeiro = [this](QObject *s) { XollaMainPrimeiro(s); };
    XollaMain->OnAnterior = [this](QObject *s) { XollaMainAnterior(s); };
    XollaMain->OnPosterior = [this](QObject *s) { XollaMainPosterior(s); };
    XollaMain->OnUltimo = [this](QObject *s) { XollaMainUltimo(s); };
    XollaMain->OnRelatorio = [this](QObject *s) { XollaMainRelatorio(s); };
    // The only one of these callbacks that returns a value: true lets the pending command go on,
    // false stops it.
    XollaMain->OnRetomar = [this](QObject *) { return pRetomaCarga(); };
    new NomeiaChave(this);
}

TfQorCadastro::~TfQorCadastro() = default;

// The order of adding is the order of checking: ValidaCampos stops at the first reference that
// fails.
void TfQorCadastro::pAdicionaReferencia(const TReferencia &referencia)
{
    m_referencias << referencia;
}

// Leave the key column out: fGrava puts CampoChave in front on insert, and a second entry would
// name it twice.
void TfQorCadastro::pAdicionaColuna(const QString &campo, QWidget *controle)
{
    m_colunas << qMakePair(campo, controle);
}

// The filter is kept as a function and called at each opening, so it can depend on what the screen
// holds at that moment.
void TfQorCadastro::pAdicionaConsulta(QWidget *controle, const QString &nome, int coluna, std::function<QString()> filtro)
{
    m_consultas << TConsulta{controle, nome, coluna, std::move(filtro)};
}

void TfQorCadastro::pAdicionaGrade(TQorGradeDetalhe *grade)
{
    m_grades << grade;
    // A screen with grids that wants another value has to set it after its grids are added.
    FicaNoRegistro = true;
}

// The casts are independent, so one control can take several of these links. OnExit and
// OnButtonClick are overwritten: a screen's own handler must be assigned after this call.
void TfQorCadastro::pLigaControle(QWidget *controle, bool valida)
{
    if (auto *link = dynamic_cast<QorControlLink *>(controle))
        link->XollaMain = XollaMain;
    if (auto *grid = qobject_cast<TQorCustomGrid *>(controle))
        grid->XollaMain = XollaMain;
    if (valida)
        if (QorFieldLink *f = campoDe(controle))
            f->OnExit = [this](QObject *s) {
                ValidaCampos(s);
                // the key's exit shows the record it names (or starts a new one): nothing
                // of it is typed yet
                if (s == Chave)
                    XollaMain->Digitado = false;
            };
    if (auto *ce = qobject_cast<TQorComboEdit *>(controle))
        ce->OnButtonClick = [this](QObject *s) { XollaMainPesquisar(s); };
}

// ---- selection ------------------------------------------------------------------

int TfQorCadastro::fTag(const QObject *objeto)
{
    if (!objeto)
        return 0;
    if (auto *x = qobject_cast<const TQorXolla *>(objeto))
        return x->Tag;
    if (auto *g = qobject_cast<const TQorCustomGrid *>(objeto))
        return g->Tag;
    if (auto *l = dynamic_cast<const QorControlLink *>(objeto))
        return l->Tag;
    return 0;
}

bool TfQorCadastro::fNoConjunto(int tag, std::initializer_list<int> conjunto)
{
    // a set of the checks holds the numbers 0..255 only
    if (tag < 0 || tag > 255)
        return false;
    for (int t : conjunto)
        if (t == tag)
            return true;
    return false;
}

// In dsTag the Tags are compared, not the objects: any sender carrying the controller's Tag counts
// as a save.
bool TfQorCadastro::fNoSalvar(QObject *sender) const
{
    if (Disparo == dsTag)
        return fNoConjunto(fTag(sender), {XollaMain->Tag});
    return sender == XollaMain;
}

// In dsTag, with the controller at 1 and the control at 20, a sender tagged 20 gives the set {1,
// 20} and matches; one tagged 300 never does, even for a control tagged 300. Controls that share a
// Tag run each other's blocks, so give each its own.
bool TfQorCadastro::fNoControle(QObject *sender, const QObject *controle) const
{
    if (Disparo == dsTag)
        return fNoConjunto(fTag(sender), {XollaMain->Tag, fTag(controle)});
    return sender == XollaMain || sender == controle;
}

// The controller is not accepted here, unlike in fNoControle: a save that selected the load would
// read the stored record over the fields just typed.
bool TfQorCadastro::fNaChave(QObject *sender) const
{
    if (!Chave)
        return false;
    if (Disparo == dsTag)
        return fNoConjunto(fTag(sender), {fTag(Chave)});
    return sender == Chave;
}

// ---- blocks ---------------------------------------------------------------------

bool TfQorCadastro::fValidaRequeridos(const QList<QWidget *> &controles)
{
    for (QWidget *w : controles) {
        QString texto;
        if (!textoDe(w, texto))
            continue;
        const QString aparado = texto.trimmed();
        // Written back only when trimming changed something, so an unchanged control is not
        // touched.
        if (aparado != texto)
            escreveTexto(w, aparado);
        if (aparado.isEmpty()) {
            // Stops at the first blank control, so the user gets one message at a time, in the
            // order of the list.
            pMensagem(this, w, TipoMensagem, 1);
            XollaMain->Erro = true;
            return false;
        }
    }
    return true;
}

// Reads the record and turns the result into the state that fGrava acts on: found means update,
// missing means insert. An error leaves Situacao as it was and raises Erro.
int TfQorCadastro::fCarregaRegistro()
{
    int r;
    if (Carga.complemento)
        r = fSQLSelectTexto(this, Carga.campos, Carga.complemento(), Carga.controles);
    else
        r = fSQLSelect(this, Carga.campos, Tabela, CampoChave + QStringLiteral(" = ") + fAspas(fValorCampo(Chave)),
                       Carga.controles);
    if (r == kSQLOk) {
        XollaMain->Situacao = stAlt;
    } else if (r == kSQLSemRegistro) {
        XollaMain->Situacao = stInc;
        if (!Carga.limpaNovo.isEmpty())
            pLimpaCampos(this, Carga.limpaNovo, nullptr);
    } else {
        XollaMain->Erro = true;
    }
    // cut short by the lost link, the record is neither new nor loaded until it is read
    XollaMain->CargaPendente = r == kSQLErro && fConexaoPerdida();
    // After an error the fields may still hold unsaved typing, so the mark stays. Otherwise they
    // now show the stored record or the start of a new one.
    if (r != kSQLErro)
        XollaMain->Digitado = false;
    // Called after an error too, so an override has to test the result it receives.
    pAposCarregar(r);
    return r;
}

// Selects the constant 1 from at most one row. It uses the same tail as fCarregaRegistro, so both
// agree on which record the key names; a change to one condition must be made in both.
int TfQorCadastro::fProcuraRegistro()
{
    const QString resto = Carga.complemento ? Carga.complemento()
                                            : QStringLiteral("from ") + Tabela + QStringLiteral(" where ") + CampoChave
                                                  + QStringLiteral(" = ") + fAspas(fValorCampo(Chave));
    return fSQLAbre(QStringLiteral("select first 1 1 ") + resto);
}

bool TfQorCadastro::pRetomaCarga()
{
    if (!Chave)
        return true;
    const int r = fProcuraRegistro();
    // Without an answer the flags stay up, so the next command asks again.
    if (r == kSQLErro)
        return false;
    // The cut load left Erro raised; it is lowered here together with the pending mark, once the
    // server has answered.
    XollaMain->CargaPendente = false;
    XollaMain->Erro = false;
    if (r == kSQLSemRegistro) {
        XollaMain->Situacao = stInc;
        return true;
    }
    // typed over a stored record it could not show: the record as stored, nothing saved
    ValidaCampos(Chave);
    return false;
}

// Returns true when the caller may go on. On failure it sets Erro, which is what stops a save,
// even when no message is shown.
bool TfQorCadastro::fVerificaReferencia(const TReferencia &ref)
{
    if (XollaMain->Situacao == stLim)
        return true;
    const QString codigo = fValorCampo(ref.controle).trimmed();
    if (codigo.isEmpty() && !ref.verificaVazio)
        return true;
    QString chave = codigo;
    // Skipped when a filter is given, since the filter builds its own condition and would not use
    // the code found. Typing 3 where the table holds 03 puts 03 in the control and in the
    // condition.
    if (ref.zerosLivres && !ref.filtro) {
        const QString cadastrado = fCodigoCadastrado(this, ref.tabela, ref.campoCodigo, codigo);
        if (!cadastrado.isEmpty() && cadastrado != codigo) {
            chave = cadastrado;
            if (auto *e = qobject_cast<QLineEdit *>(ref.controle)) {
                e->setText(cadastrado);
                // QLineEdit::setText clears the modified flag, so it is set again to keep the
                // field marked as edited by the user.
                e->setModified(true);
            }
        }
    }
    const QString filtro = ref.filtro ? ref.filtro() : ref.campoCodigo + QStringLiteral(" = ") + fAspas(chave);
    const int r = fSQLSelect(this, ref.campos, ref.tabela, filtro, ref.destinos);
    if (r == kSQLOk)
        return true;
    // Only a missing record gets the message, and only if the reference has one; a failed read
    // just raises Erro here.
    if (r == kSQLSemRegistro && ref.mensagem > 0)
        pMensagem(this, ref.controle, ref.tipoMensagem > 0 ? ref.tipoMensagem : TipoMensagem, ref.mensagem);
    XollaMain->Erro = true;
    return false;
}

bool TfQorCadastro::pAntesCarregar(QObject *)
{
    return true;
}

// After a failed load the grids keep their rows. An override that still wants them refreshed or
// emptied has to call this base version.
void TfQorCadastro::pAposCarregar(int resultado)
{
    for (TQorGradeDetalhe *g : m_grades) {
        if (resultado == kSQLOk)
            g->Grid()->Atualiza(this);
        else if (resultado == kSQLSemRegistro)
            pLimpaCampos(this, {g->Grid()}, nullptr);
    }
}

void TfQorCadastro::pAposValidar(QObject *)
{
}

// ---- handlers -------------------------------------------------------------------

void TfQorCadastro::closeEvent(QCloseEvent *e)
{
    // closed by any road (Esc, Ctrl+F4, its window's button, the log-off, leaving the program),
    // a record typed and not saved is asked about first, after the grids' rows; kept, or
    // refused by its checks, it keeps the screen open
    if (Chave && !XollaMain->FechaRegistro()) {
        // Leaves before FormClose, so a screen kept open is not marked for deletion.
        e->ignore();
        return;
    }
    // Sets the delete-on-close attribute in time: Qt tests it after the close event has been
    // accepted.
    FormClose();
    QWidget::closeEvent(e);
}

void TfQorCadastro::FormClose()
{
    // the screen frees itself when closed; the launcher's and the screen's references
    // to it are guarded pointers and empty themselves
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfQorCadastro::ValidaCampos(QObject *sender)
{
    // The blocks only raise Erro. With ZeraErro false, an error from an earlier exit stays up
    // until something else lowers it, as XollaMainSalvar does.
    if (ZeraErro)
        XollaMain->Erro = false;
    if (fNoSalvar(sender) && !fValidaRequeridos(Requeridos))
        return;
    // A hook that refuses during a save must raise Erro itself: XollaMainSalvar looks at that
    // flag, not at where this routine stopped.
    if (!pAntesCarregar(sender))
        return;
    if (fNaChave(sender)) {
        // A missing record is no reason to stop: the screen goes on as a new one.
        if (fCarregaRegistro() == kSQLErro)
            return;
    }
    // On the key's exit, references on other controls are not selected, so their descriptions have
    // to come with the load itself.
    for (const TReferencia &ref : std::as_const(m_referencias))
        if (fNoControle(sender, ref.controle) && !fVerificaReferencia(ref))
            return;
    pAposValidar(sender);
}

// Not interchangeable with textoDe: a date comes from Date() here, in the form SQL needs, while
// the required check reads the visible text.
QString TfQorCadastro::fValorCampo(QWidget *controle)
{
    switch (fTipoComponente(controle)) {
    case tkComboEdit:
        return static_cast<TQorComboEdit *>(controle)->Text();
    case tkEdit:
        return static_cast<TQorEdit *>(controle)->text();
    case tkDateEdit:
        return static_cast<TQorDateEdit *>(controle)->Date();
    case tkNumericEdit:
        return static_cast<TQorNumericEdit *>(controle)->Text();
    case tkComboBox:
        return static_cast<TQorComboBox *>(controle)->Value();
    case tkMemo:
        return static_cast<TQorMemo *>(controle)->Text();
    case tkCheckBox:
        return static_cast<TQorCheckBox *>(controle)->Value();
    default:
        return controle ? controle->property("text").toString() : QString();
    }
}

QString TfQorCadastro::fValorChave() const
{
    return fValorCampo(ChaveGravacao ? ChaveGravacao : Chave);
}

// With cdTipo and 03 this gives cdTipo = '03'. The control is read at each call, so the filter
// follows its present text, not the text at load time.
QString TfQorCadastro::fFiltroRegistro() const
{
    return CampoChave + QStringLiteral(" = ") + fAspas(fValorChave());
}

QString TfQorCadastro::fNovoCodigo(const QString &sqlMaximo, int largura)
{
    bool lido = false;
    const QString maximo = fSQLValorDaGravacao(sqlMaximo, &lido).trimmed();
    // a highest code not read (its error told: the link lost) gives no code; the first code
    // of an empty table comes from a read that found none
    return lido ? fProximoCodigo(maximo, largura) : QString();
}

// Values are read from the controls once, before the branch; the numbered insert reuses them on
// each attempt and changes only the key.
int TfQorCadastro::fGrava()
{
    QStringList campos;
    QVariantList valores;
    for (const auto &c : std::as_const(m_colunas)) {
        campos << c.first;
        valores << fValorCampo(c.second);
    }
    if (XollaMain->Situacao == stInc) {
        campos.prepend(CampoChave);
        // The lambda captures locals by reference, so it must finish running before fGrava
        // returns.
        if (Numera) {
            // the code is read at save time and replaces whatever was typed; another computer
            // may save that number first, and then the next one is taken
            return fGravaNumerando([&] {
                // the screen's rights come with the code's read
                QorDireitosNaLeitura direitos(this);
                // The column name also serves as the alias: select max(cdTipo) cdTipo from
                // cadTipo.
                const QString codigo =
                    fNovoCodigo(QStringLiteral("select max(%1) %1 from %2").arg(CampoChave, Tabela), Chave->MaxLength());
                if (codigo.isEmpty())
                    return int(QorExecErro); // told by the read: the save stops, the code typed stays
                // Written to the control first, because fValorChave below reads the key back from
                // there unless ChaveGravacao is set.
                Chave->SetTextWhole(codigo);
                // A fresh copy for each attempt; prepending to valores itself would pile up one
                // key per retry.
                QVariantList comChave = valores;
                comChave.prepend(fValorChave());
                return fSQLInsert(this, Tabela, campos, comChave, true);
            });
        }
        valores.prepend(fValorChave());
        return fSQLInsert(this, Tabela, campos, valores, true);
    }
    if (XollaMain->Situacao == stAlt)
        return fSQLUpdate(this, Tabela, campos, valores, fFiltroRegistro(), true);
    // Not zero, so the save handler takes it as a failure and neither clears the screen nor
    // changes its state.
    return 1;
}

int TfQorCadastro::fExclui()
{
    return fSQLDelete(this, Tabela, fFiltroRegistro(), true);
}

// Passing Chave as the sender selects the load block, so the reread takes the same path as leaving
// the key.
void TfQorCadastro::pReleDepoisDaQueda(bool concluida)
{
    if (Chave)
        pReleRegistro(XollaMain, fValorCampo(Chave), concluida, [this] { ValidaCampos(Chave); });
}

void TfQorCadastro::XollaMainSalvar(QObject *)
{
    // Lowered whatever ZeraErro says: the test below must see only errors raised by this save.
    XollaMain->Erro = false;
    ValidaCampos(XollaMain);
    if (XollaMain->Erro)
        return;
    // a record the table did not take: its grids write no row under it, nor does it count as saved
    if (fGrava() != 0) {
        XollaMain->Erro = true;
        return;
    }
    // After an insert that stays on screen, the next save has to be an update; left in stInc, it
    // would insert the record again.
    if (FicaNoRegistro)
        XollaMain->Situacao = stAlt;
    else
        XollaMain->Limpar(this);
}

void TfQorCadastro::XollaMainExcluir(QObject *)
{
    // Only a successful delete clears; otherwise the fields stay as they are.
    if (fExclui() == 0)
        XollaMain->Limpar(this);
}

void TfQorCadastro::XollaMainLimpar(QObject *)
{
    const QList<QObject *> lista = ControlesLimpar.isEmpty() ? QList<QObject *>{this} : ControlesLimpar;
    pLimpaCampos(this, lista, FocoLimpar ? FocoLimpar : Chave);
}

void TfQorCadastro::XollaMainPesquisar(QObject *sender)
{
    for (const TConsulta &c : std::as_const(m_consultas)) {
        // The look-ups hold guarded pointers, so one whose control was destroyed is passed over.
        if (!c.controle)
            continue;
        // By Tag, the controller is shut out explicitly; a control sharing its Tag would otherwise
        // match.
        const bool escolhida =
            Disparo == dsTag ? (sender != XollaMain && fTag(sender) == fTag(c.controle)) : sender == c.controle.data();
        if (!escolhida)
            continue;
        // Puts the flag back on every way out. While it is set, fTrocandoRegistro tells hooks that
        // the key is being filled, not typed.
        const QScopedValueRollback trocando(m_trocandoRegistro, true);
        if (c.filtro)
            pConsultaFiltro(this, c.nome, c.controle, c.coluna, c.filtro());
        else
            pConsulta(this, c.nome, c.controle, c.coluna);
        // The first match wins, so a second look-up on the same control is never reached.
        return;
    }
}

void TfQorCadastro::navega(QChar direcao)
{
    // A screen that names no TabelaNavegacao simply has no navigation: the four commands do
    // nothing.
    if (!Chave || TabelaNavegacao.isEmpty())
        return;
    const QScopedValueRollback trocando(m_trocandoRegistro, true);
    // Direction letters: P first, A previous, S next, U last. The filter is evaluated again at
    // each move.
    pNavegaRegistro(this, Chave, CampoNavegacao, TabelaNavegacao, direcao,
                    FiltroNavegacao ? FiltroNavegacao() : QString(), Juncao);
}

void TfQorCadastro::XollaMainPrimeiro(QObject *)
{
    navega(u'P');
}

void TfQorCadastro::XollaMainAnterior(QObject *)
{
    navega(u'A');
}

void TfQorCadastro::XollaMainPosterior(QObject *)
{
    navega(u'S');
}

void TfQorCadastro::XollaMainUltimo(QObject *)
{
    navega(u'U');
}

void TfQorCadastro::XollaMainRelatorio(QObject *)
{
}

// The exact code is tried first, so where 3 and 03 both exist, typing 3 gives 3. Only then are
// leading zeros dropped on both sides, 0003 and 03 both becoming 3. Several codes can match that
// way; the ordering makes the lowest one the answer each time.
QString fCodigoCadastrado(QWidget *form, const QString &tabela, const QString &coluna, const QString &digitado)
{
    const QString codigo = digitado.trimmed();
    if (codigo.isEmpty())
        return QString();
    const QString igual = fSQLValor(form, QStringLiteral("select first 1 ") + coluna + QStringLiteral(" from ") + tabela
                                              + QStringLiteral(" where ") + coluna + QStringLiteral(" = ") + fAspas(codigo))
                              .toString();
    if (!igual.isEmpty())
        return igual;
    return fSQLValor(form, QStringLiteral("select first 1 ") + coluna + QStringLiteral(" from ") + tabela
                               + QStringLiteral(" where trim(leading '0' from ") + coluna
                               + QStringLiteral(") = trim(leading '0' from ") + fAspas(codigo)
                               + QStringLiteral(") order by ") + coluna)
        .toString();
}
