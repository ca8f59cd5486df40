#include "QorXolla.h"
#include "QorXollaChave.h"
#include "QorXollaPermite.h"

#include "QorControlBase.h"
#include "QorControls.h"
#include "QorDialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

QorCommand QorKeyCommand(int qtKey, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    if (buttons != Qt::NoButton)
        return QorCommand::None;
    // the keypad and layout-group flags are not part of the shift state
    const Qt::KeyboardModifiers m = modifiers & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (m == Qt::NoModifier) {
        switch (qtKey) {
        case Qt::Key_F2: return QorCommand::Salvar;
        case Qt::Key_F4: return QorCommand::Pesquisar;
        case Qt::Key_F5: return QorCommand::Limpar;
        case Qt::Key_F6: return QorCommand::Relatorio;
        case Qt::Key_F7: return QorCommand::Anterior;
        case Qt::Key_F8: return QorCommand::Posterior;
        default: return QorCommand::None;
        }
    }
    if (m == Qt::ControlModifier) {
        if (qtKey == Qt::Key_F7)
            return QorCommand::Primeiro;
        if (qtKey == Qt::Key_F8)
            return QorCommand::Ultimo;
        return QorCommand::None;
    }
    if (m == Qt::ShiftModifier && qtKey == Qt::Key_F2)
        return QorCommand::Excluir;
    return QorCommand::None;
}

QorCommand QorKeyCommand(const QKeyEvent *event)
{
    return QorKeyCommand(event->key(), event->modifiers(), QGuiApplication::mouseButtons());
}

TQorXolla::TQorXolla(QObject *owner) : QObject(owner), m_form(qobject_cast<QWidget *>(owner))
{
    if (!m_form)
        throw std::invalid_argument("TQorXolla: the owner must be a form");
    setObjectName(QStringLiteral("XollaMain"));
}

void TQorXolla::raise(const TQorNotifyEvent &event, QObject *sender)
{
    if (event)
        event(sender);
}

namespace {
QorXollaPermite &permiteGravar()
{
    static QorXollaPermite p;
    return p;
}
} // namespace

void qorRegistraPermiteGravar(QorXollaPermite permite)
{
    permiteGravar() = std::move(permite);
}

bool qorPermiteGravar(QWidget *form)
{
    return !permiteGravar() || permiteGravar()(form);
}

namespace {

// What the controller keeps of its screen's key: the field, the code the record typed was
// typed under (valid while temCodigo and Digitado; a clear forgets it), and whether the key's
// question saved the record (the save that ran the key's exit then stops).
class EstadoChave : public QObject
{
public:
    explicit EstadoChave(QObject *dono) : QObject(dono) { setObjectName(nome()); }
    static QString nome() { return QStringLiteral("qorEstadoChave"); }
    QPointer<QWidget> chave;
    QList<QPointer<QWidget>> partes;
    QStringList codigo; // the key's, then the parts'

    bool temCodigo = false;
    bool salvouNaChave = false;
};

EstadoChave *estadoChave(const TQorXolla *xolla)
{
    // the controller's only child of that name is its key's state
    return xolla ? static_cast<EstadoChave *>(xolla->findChild<QObject *>(EstadoChave::nome(), Qt::FindDirectChildrenOnly))
                 : nullptr;
}

QString textoChave(QWidget *w)
{
    if (auto *ce = qobject_cast<TQorComboEdit *>(w))
        return ce->Text().trimmed();
    if (auto *le = qobject_cast<QLineEdit *>(w))
        return le->text().trimmed();
    return QString();
}

void poeTextoChave(QWidget *w, const QString &texto)
{
    if (auto *ce = qobject_cast<TQorComboEdit *>(w))
        ce->SetTextWhole(texto);
    else if (auto *le = qobject_cast<QLineEdit *>(w))
        le->setText(texto);
}

// The codes that name the record shown: the key's, then its parts'.
QStringList codigosDe(const EstadoChave *e)
{
    QStringList r{textoChave(e->chave)};
    for (const QPointer<QWidget> &p : e->partes)
        r << textoChave(p);
    return r;
}

void poeCodigos(EstadoChave *e, const QStringList &codigos)
{
    for (qsizetype i = 1; i < codigos.size() && i - 1 < e->partes.size(); ++i)
        if (e->partes.at(i - 1) && textoChave(e->partes.at(i - 1)) != codigos.at(i))
            poeTextoChave(e->partes.at(i - 1), codigos.at(i));
    if (!codigos.isEmpty())
        poeTextoChave(e->chave, codigos.first());
}

// The record on the screen holds typing of its own (not only a code typed in the key).
bool registroDigitado(const TQorXolla *x, const EstadoChave *e)
{
    return e && e->chave && x->Digitado && e->temCodigo && (x->Situacao == stInc || x->Situacao == stAlt)
        && !x->CargaPendente;
}

// Saves the record with no question of the save's own (the close's question, answered Sim,
// confirmed it). False when the controller went with the save; else `salvo` tells whether it
// went through (nothing refused, nothing left typed).
bool salvaSemPerguntar(TQorXolla *x, bool &salvo)
{
    QPointer<TQorXolla> self(x);
    x->Erro = false;
    const bool confirmar = x->ConfirmarSalvar;
    x->ConfirmarSalvar = false;
    x->Salvar(x);
    if (!self)
        return false;
    x->ConfirmarSalvar = confirmar;
    salvo = !x->Erro && !x->Digitado;
    return true;
}

} // namespace

void qorDefineChave(TQorXolla *xolla, QWidget *chave, const QList<QWidget *> &partes)
{
    if (!xolla)
        return;
    EstadoChave *e = estadoChave(xolla);
    if (!e)
        e = new EstadoChave(xolla);
    e->chave = chave;
    e->partes.clear();
    for (QWidget *p : partes)
        e->partes << p;
}

QWidget *qorChave(const TQorXolla *xolla)
{
    const EstadoChave *e = estadoChave(xolla);
    return e ? e->chave.data() : nullptr;
}

void qorMarcaDigitado(TQorXolla *xolla, QObject *controle)
{
    if (!xolla)
        return;
    EstadoChave *e = estadoChave(xolla);
    const bool noRegistro = xolla->Situacao == stInc || xolla->Situacao == stAlt;
    if (e && e->chave) {
        if (!noRegistro) {
            e->temCodigo = false; // no record shown yet: the key's read starts one
        } else if (controle == e->chave.data() || e->partes.contains(qobject_cast<QWidget *>(controle))) {
            // a code being typed in the key (or a part of it): the record's own typing starts
            // after its read
            if (!xolla->Digitado)
                e->temCodigo = false;
        } else if (!xolla->Digitado || !e->temCodigo) {
            // the first typing of the record shown: the code the key shows is the record's
            e->temCodigo = true;
            e->codigo = codigosDe(e);
        }
    }
    xolla->Digitado = true;
}

bool qorSaiDaChave(TQorXolla *xolla, QWidget *campo, const std::function<void()> &carrega)
{
    EstadoChave *e = estadoChave(xolla);
    if (!e || e->chave != campo) {
        carrega();
        return true;
    }
    QPointer<TQorXolla> self(xolla);
    QPointer<QWidget> vivo(campo);
    const QStringList codigo = codigosDe(e);
    if (registroDigitado(xolla, e) && codigo == e->codigo)
        return true; // the record typed stays as it stands
    // a new record typed with no code yet takes the one typed now (as the record being typed)
    if (registroDigitado(xolla, e) && !e->codigo.value(0).isEmpty()) {
        QWidget *form = xolla->form();
        // where the cursor was going (the field after the key, on a Tab)
        QPointer<QWidget> destino = QApplication::focusWidget();
        const QorAnswer resposta = qordialogs::confirmOrCancel(form, xolla->PerguntaFechar, form->windowTitle());
        if (!self || !vivo)
            return false;
        if (resposta != QorAnswer::No) {
            // the record typed belongs to its own code: back in the key
            poeCodigos(e, e->codigo);
            if (resposta != QorAnswer::Yes) {
                QTimer::singleShot(0, vivo, [vivo] { QorReturnToField(vivo); });
                return false;
            }
            bool salvo = false;
            if (!salvaSemPerguntar(xolla, salvo) || !vivo)
                return false;
            // refused: the record and its code stay, the cursor where the refusal put it
            if (!salvo)
                return false;
            e->salvouNaChave = true;
            // saved (the screen cleared, or kept on the stored record): the new code is read
            poeCodigos(e, codigo);
            if (destino && destino != vivo && form->isAncestorOf(destino))
                QTimer::singleShot(0, destino, [destino, vivo] {
                    if (destino && destino->isEnabled() && vivo && vivo->hasFocus())
                        destino->setFocus(Qt::TabFocusReason);
                });
        } else {
            xolla->Digitado = false;
        }
    }
    carrega();
    return true;
}

bool TQorXolla::Retomar(QObject *sender)
{
    if (!CargaPendente || !OnRetomar)
        return true;
    return OnRetomar(sender);
}

bool TQorXolla::DeixaCampoAtual()
{
    // a question just answered may leave the window without the focus for a moment: the
    // field it comes back to is the one being typed
    QWidget *focado = QApplication::focusWidget();
    if (!focado)
        focado = m_form->window()->focusWidget();
    if (!focado || !m_form->isAncestorOf(focado))
        return true;
    // an editable combo box's line edit stands for the box
    QorFieldLink *campo = dynamic_cast<QorFieldLink *>(focado);
    if (!campo && focado->parentWidget() && focado->parentWidget() != m_form) {
        focado = focado->parentWidget();
        campo = dynamic_cast<QorFieldLink *>(focado);
    }
    if (!campo || (campo->XollaMain && campo->XollaMain != this) || !campo->ExitPending())
        return true;
    QPointer<TQorXolla> self(this);
    QPointer<QWidget> vivo(focado);
    // the exit's own verdict: the screens set Erro when a check of it fails
    const bool erroAntes = Erro;
    Erro = false;
    EstadoChave *chave = estadoChave(this);
    if (chave)
        chave->salvouNaChave = false;
    const bool saiu = campo->ExitAsByKey();
    if (!self)
        return false;
    if (!saiu)
        return false;
    // the key's question saved the record being left and read the new code: that was the save
    chave = estadoChave(this);
    if (chave && chave->salvouNaChave) {
        chave->salvouNaChave = false;
        return false;
    }
    if (Erro) {
        if (vivo)
            campo->SetExitRefused();
        return false;
    }
    Erro = erroAntes;
    return true;
}

void TQorXolla::Salvar(QObject *sender)
{
    if (!qorPermiteGravar(m_form))
        return;
    // what is being typed is taken as Tab takes it: a code is looked up (the record becomes
    // new or loaded), a description fills what follows it, a refused field stops the save
    if (!DeixaCampoAtual())
        return;
    // a record typed while the server was away: its state is known only now
    if (!Retomar(sender))
        return;
    if (Situacao != stInc && Situacao != stAlt)
        return;
    if (ConfirmarSalvar && !qordialogs::confirm(m_form, PerguntaSalvar))
        return;
    QPointer<TQorXolla> self(this);
    raise(OnSalvar, sender);
    // the record went to the table: the screen cleared, or kept on it as stored
    if (self && !Erro && (Situacao == stAlt || Situacao == stNil))
        Digitado = false;
}

void TQorXolla::Excluir(QObject *sender)
{
    if (!qorPermiteGravar(m_form))
        return;
    if (!Retomar(sender))
        return;
    if (Situacao != stAlt)
        return;
    if (ConfirmarExcluir && !qordialogs::confirm(m_form, PerguntaExcluir))
        return;
    raise(OnExcluir, sender);
}

void TQorXolla::Limpar(QObject *sender)
{
    if (ConfirmarLimpar && !qordialogs::confirm(m_form, PerguntaLimpar))
        return;
    Situacao = stLim;
    CargaPendente = false;
    if (EstadoChave *e = estadoChave(this))
        e->temCodigo = false;
    // an exception from the handler passes through and leaves the screen in stLim
    QPointer<TQorXolla> self(this);
    raise(OnLimpar, sender);
    if (!self)
        return;
    Digitado = false;
    if (!Erro && ResetOnClear)
        Situacao = stNil;
}

bool TQorXolla::FechaRegistro()
{
    // a record whose read the lost link cut short (CargaPendente) is new or stored, not yet
    // known which: what was typed in it is asked about all the same, as in stInc or stAlt
    if (!Digitado || (Situacao != stInc && Situacao != stAlt && !CargaPendente))
        return true;
    QPointer<TQorXolla> self(this);
    QPointer<QWidget> foco = QApplication::focusWidget();
    if (!foco || !m_form->isAncestorOf(foco))
        foco = m_form->focusWidget();
    // the title bar names the screen asked about: closing the workspace asks one screen after another
    const QorAnswer resposta = qordialogs::confirmOrCancel(m_form, PerguntaFechar, m_form->windowTitle());
    if (!self)
        return true;
    if (resposta == QorAnswer::No) {
        Digitado = false;
        return true;
    }
    if (resposta == QorAnswer::Yes) {
        // the record typed is saved under its own code, not under one typed in the key since
        if (EstadoChave *e = estadoChave(this); registroDigitado(this, e) && !e->codigo.value(0).isEmpty()
                                                         && codigosDe(e) != e->codigo)
            poeCodigos(e, e->codigo);
        bool salvo = false;
        if (!salvaSemPerguntar(this, salvo) || salvo)
            return true;
    }
    // the screen stays: the keys where a refusal put them (a message just closed leaves them
    // with the window, to have when it is active again), else where they were
    QWidget *agora = QApplication::focusWidget();
    if (!agora || !m_form->isAncestorOf(agora))
        agora = m_form->window()->focusWidget();
    if (!agora || !m_form->isAncestorOf(agora))
        agora = foco;
    if (agora && m_form->isAncestorOf(agora))
        QorGiveKeysBack(agora);
    return false;
}

void TQorXolla::Pesquisar(QObject *sender) { raise(OnPesquisar, sender); }
void TQorXolla::Relatorio(QObject *sender) { raise(OnRelatorio, sender); }
void TQorXolla::Primeiro(QObject *sender) { raise(OnPrimeiro, sender); }
void TQorXolla::Anterior(QObject *sender) { raise(OnAnterior, sender); }
void TQorXolla::Posterior(QObject *sender) { raise(OnPosterior, sender); }
void TQorXolla::Ultimo(QObject *sender) { raise(OnUltimo, sender); }

void TQorXolla::Executar(QorCommand command, QObject *sender)
{
    switch (command) {
    case QorCommand::None: break;
    case QorCommand::Salvar: Salvar(sender); break;
    case QorCommand::Excluir: Excluir(sender); break;
    case QorCommand::Limpar: Limpar(sender); break;
    case QorCommand::Pesquisar: Pesquisar(sender); break;
    case QorCommand::Relatorio: Relatorio(sender); break;
    case QorCommand::Primeiro: Primeiro(sender); break;
    case QorCommand::Anterior: Anterior(sender); break;
    case QorCommand::Posterior: Posterior(sender); break;
    case QorCommand::Ultimo: Ultimo(sender); break;
    }
}
