#include "QorXolla.h"
#include "QorXollaPermite.h"

#include "QorControlBase.h"
#include "QorDialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QKeyEvent>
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
    const bool saiu = campo->ExitAsByKey();
    if (!self)
        return false;
    if (!saiu)
        return false;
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
        Erro = false;
        const bool confirmar = ConfirmarSalvar;
        ConfirmarSalvar = false;
        Salvar(this);
        if (!self)
            return true;
        ConfirmarSalvar = confirmar;
        if (!Erro && !Digitado)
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
