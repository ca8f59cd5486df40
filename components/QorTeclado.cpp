#include "QorTeclado.h"

#include "QorControlBase.h"
#include "QorDisplayGrid.h"
#include "QorGrid.h"
#include "QorXolla.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace {

const char *const kPreparado = "qorTecladoPreparado";

bool tomaTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Pages not shown yet are laid out as they will show, so that their controls have the
// places they will be seen in (parents first: a child's size comes from its parent's layout).
void ativaLayouts(QWidget *form)
{
    QList<QWidget *> todos{form};
    todos += form->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(todos)) {
        if (w != form && w->isWindow())
            continue;
        if (auto *pilha = qobject_cast<QStackedWidget *>(w)) {
            for (int i = 0; i < pilha->count(); ++i)
                if (QWidget *p = pilha->widget(i); p != pilha->currentWidget() && p->size() != pilha->size())
                    p->setGeometry(QRect(QPoint(0, 0), pilha->size()));
        }
        // a hidden page's scroll area has not sized its contents yet: as it will when shown
        // (else its fields are squeezed together and their rows mixed up)
        if (auto *area = qobject_cast<QScrollArea *>(w); area && area->widgetResizable() && area->widget()
                                                          && !area->isVisible()) {
            QWidget *conteudo = area->widget();
            conteudo->resize(area->contentsRect().size().expandedTo(conteudo->minimumSizeHint())
                                 .boundedTo(conteudo->maximumSize()));
        }
        if (QLayout *l = w->layout()) {
            l->invalidate();
            l->activate();
        }
    }
}

// The other buttons of the exclusive group a button belongs to (a button group, or the
// auto-exclusive buttons beside it), in reading order; none for any other control.
QList<QAbstractButton *> irmaosExclusivos(QWidget *w)
{
    auto *b = qobject_cast<QAbstractButton *>(w);
    if (!b || !b->isCheckable())
        return {};
    QList<QAbstractButton *> irmaos;
    if (QButtonGroup *g = b->group()) {
        if (g->exclusive())
            irmaos = g->buttons();
    } else if (b->autoExclusive() && b->parentWidget()) {
        for (QAbstractButton *o : b->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (o->isCheckable() && o->autoExclusive())
                irmaos << o;
    }
    irmaos.removeAll(b);
    std::stable_sort(irmaos.begin(), irmaos.end(), [](const QWidget *x, const QWidget *y) {
        return x->geometry().top() != y->geometry().top() ? x->geometry().top() < y->geometry().top()
                                                          : x->geometry().left() < y->geometry().left();
    });
    return irmaos;
}

// Reading order of controls side by side: rows from the top; a control joins a row when it
// starts above the middle of the row's first control; each row from the left.
void ordenaLeitura(QList<QWidget *> &ws)
{
    std::stable_sort(ws.begin(), ws.end(), [](const QWidget *a, const QWidget *b) {
        return a->geometry().top() != b->geometry().top() ? a->geometry().top() < b->geometry().top()
                                                          : a->geometry().left() < b->geometry().left();
    });
    qsizetype inicio = 0;
    while (inicio < ws.size()) {
        const QRect primeiro = ws.at(inicio)->geometry();
        const int meio = primeiro.top() + primeiro.height() / 2;
        qsizetype fim = inicio + 1;
        while (fim < ws.size() && ws.at(fim)->geometry().top() <= meio)
            ++fim;
        std::stable_sort(ws.begin() + inicio, ws.begin() + fim,
                         [](const QWidget *a, const QWidget *b) { return a->geometry().left() < b->geometry().left(); });
        inicio = fim;
    }
}

// A field locked by its screen (read-only until something unlocks it, as a weight typed by
// hand) keeps the focus by click only; Tab passes it by while it is locked.
bool travado(const QWidget *w)
{
    return w->focusPolicy() == Qt::ClickFocus;
}

// The controls in reading order; with `travados`, the locked fields too, in their places.
void recolhe(QWidget *container, QList<QWidget *> &out, bool travados = false)
{
    auto *pilha = qobject_cast<QStackedWidget *>(container);
    QList<QWidget *> filhos;
    const auto objetos = container->children();
    for (QObject *o : objetos) {
        auto *w = qobject_cast<QWidget *>(o);
        // the pages a stack hides are still its pages
        if (!w || w->isWindow() || (w->isHidden() && !pilha))
            continue;
        filhos << w;
    }
    if (pilha)
        std::sort(filhos.begin(), filhos.end(),
                  [pilha](QWidget *a, QWidget *b) { return pilha->indexOf(a) < pilha->indexOf(b); });
    else
        ordenaLeitura(filhos);
    for (QWidget *w : std::as_const(filhos)) {
        if (auto *abas = qobject_cast<QTabWidget *>(w)) {
            // the tab bar, then the pages one after the other
            if (tomaTab(abas->tabBar()) && !abas->tabBar()->isHidden())
                out << abas->tabBar();
            for (int i = 0; i < abas->count(); ++i)
                if (QWidget *pagina = abas->widget(i))
                    recolhe(pagina, out, travados);
            continue;
        }
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            if (area->widget())
                recolhe(area->widget(), out, travados);
            continue;
        }
        if (qobject_cast<QGroupBox *>(w)) {
            if (tomaTab(w) || (travados && travado(w)))
                out << w;
            recolhe(w, out, travados);
            continue;
        }
        if (tomaTab(w)) {
            out << w;
            continue;
        }
        if (travados && travado(w))
            out << w;
        recolhe(w, out, travados);
    }
}

// The screen (prepared form) a widget belongs to; null outside one.
QWidget *telaDe(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (w->property(kPreparado).toBool())
            return w;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

// A control that raised the command itself: a Qor control linked to a controller, or a
// grid (grids keep their own key map, and what they leave raises nothing).
bool respondeSozinho(QWidget *foco, QWidget *form)
{
    for (QWidget *w = foco; w && w != form; w = w->parentWidget()) {
        if (auto *link = dynamic_cast<QorControlLink *>(w); link && link->XollaMain)
            return true;
        if (qobject_cast<TQorCustomGrid *>(w))
            return true;
        // a read-only grid that is one stop of the screen leaves the command keys to it
        if (auto *g = qobject_cast<TQorCustomDBGrid *>(w))
            return !g->ParadaDaTela();
    }
    return false;
}

bool mnemonicoDe(const QString &texto, int tecla)
{
    const QKeySequence m = QKeySequence::mnemonic(texto);
    return !m.isEmpty() && m[0].key() == Qt::Key(tecla);
}

struct Alvo
{
    QWidget *w = nullptr;
    int aba = -1; // the tab of a tab bar
};

// The button, label (for its buddy) or page tab of the screen that Alt+letter calls.
Alvo alvoDe(QWidget *form, int tecla)
{
    const auto todos = form->findChildren<QWidget *>();
    for (QWidget *w : todos) {
        if (w->isWindow() || !w->isVisible() || !w->isEnabled() || telaDe(w) != form)
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && mnemonicoDe(b->text(), tecla))
            return {b};
        if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy() && mnemonicoDe(l->text(), tecla))
            return {l};
        if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabEnabled(i) && mnemonicoDe(t->tabText(i), tecla))
                    return {t, i};
        }
    }
    return {};
}

void aciona(const Alvo &a)
{
    if (auto *b = qobject_cast<QAbstractButton *>(a.w)) {
        QPointer<QAbstractButton> guarda(b);
        if (b->focusPolicy() != Qt::NoFocus)
            b->setFocus(Qt::ShortcutFocusReason);
        // a field that refused to be left keeps the focus: the button is not pressed then
        if (guarda && (b->focusPolicy() == Qt::NoFocus || b->hasFocus()))
            b->click();
    } else if (auto *l = qobject_cast<QLabel *>(a.w)) {
        l->buddy()->setFocus(Qt::ShortcutFocusReason);
    } else if (auto *t = qobject_cast<QTabBar *>(a.w)) {
        t->setCurrentIndex(a.aba);
    }
}

// The tab widget the page keys turn: the one holding the focus, else the screen's first shown.
QTabWidget *abasDe(QWidget *foco, QWidget *form)
{
    for (QWidget *w = foco; w && w != form; w = w->parentWidget())
        if (auto *t = qobject_cast<QTabWidget *>(w))
            return t;
    const auto todas = form->findChildren<QTabWidget *>();
    for (QTabWidget *t : todas)
        if (t->isVisible() && t->count() > 1)
            return t;
    return nullptr;
}

void mudaPagina(QTabWidget *abas, int passo)
{
    const int n = abas->count();
    int i = abas->currentIndex();
    for (int k = 0; k < n; ++k) {
        i = (i + passo + n) % n;
        if (abas->isTabEnabled(i) && abas->isTabVisible(i))
            break;
    }
    if (i == abas->currentIndex())
        return;
    abas->setCurrentIndex(i);
    QWidget *primeiro = QorTeclado::PrimeiroControle(abas->widget(i));
    if (!primeiro)
        return;
    if (primeiro->hasFocus()) {
        // the page stack has put the focus there already, as a plain move: without the
        // entry of a Tab (the text selected, the caret on the first free place) what is
        // typed goes after the value standing in the field, and a number field drops it
        QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(primeiro, &entrada);
        return;
    }
    primeiro->setFocus(Qt::TabFocusReason);
}

// An Alt combination never types: the key that no accelerator took goes on without its
// text, so a field, a combo's search or a grid's editor sees the key and types nothing.
// True when the key was sent on so (the original is then done with).
bool semTextoDeAlt(QObject *obj, QKeyEvent *k)
{
    if (!(k->modifiers() & Qt::AltModifier) || k->text().isEmpty() || !k->text().at(0).isPrint()
        || !obj->isWidgetType())
        return false;
    QKeyEvent semTexto(k->type(), k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                       k->nativeModifiers(), QString(), k->isAutoRepeat(), k->count());
    QCoreApplication::sendEvent(obj, &semTexto);
    k->setAccepted(semTexto.isAccepted());
    return true;
}

class Filtro : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (e->type() == QEvent::KeyPress && semTextoDeAlt(obj, k))
            return true;
        auto *w = qobject_cast<QWidget *>(obj);
        QWidget *form = w ? telaDe(w) : nullptr;
        if (!form)
            return false;
        const Qt::KeyboardModifiers mods = k->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
        const int tecla = k->key();

        // Alt+letter of the screen before the main menu's
        if (mods == Qt::AltModifier
            && ((tecla >= Qt::Key_A && tecla <= Qt::Key_Z) || (tecla >= Qt::Key_0 && tecla <= Qt::Key_9))) {
            const Alvo a = alvoDe(form, tecla);
            if (!a.w)
                return false;
            k->accept();
            if (e->type() == QEvent::KeyPress && !k->isAutoRepeat())
                aciona(a);
            return true;
        }
        if (e->type() != QEvent::KeyPress)
            return false;

        if (mods == Qt::ControlModifier && (tecla == Qt::Key_PageDown || tecla == Qt::Key_PageUp)) {
            if (QTabWidget *abas = abasDe(w, form)) {
                k->accept();
                mudaPagina(abas, tecla == Qt::Key_PageDown ? 1 : -1);
                return true;
            }
            return false;
        }

        // a command key that came back to the screen unanswered (from a tab bar, a plain button)
        if (obj == form) {
            const QorCommand c = QorKeyCommand(k);
            QWidget *foco = QApplication::focusWidget();
            if (c == QorCommand::None || respondeSozinho(foco, form))
                return false;
            auto *xolla = form->findChild<TQorXolla *>(QStringLiteral("XollaMain"));
            if (!xolla)
                return false;
            k->accept();
            xolla->Executar(c, foco && form->isAncestorOf(foco) ? static_cast<QObject *>(foco) : xolla);
            return true;
        }
        return false;
    }
};

// A control of a screen that takes the focus is brought whole into sight in the pages that
// scroll around it, whichever way it came (a page's focus trap, a screen's own move): the
// scroll area by itself follows only a Tab pressed inside it, and then shows no more than a
// field's caret (the field's lower edge, a memo's lines left out). Innermost page first;
// a control larger than the page shows from its top.
// Scrolls every page between `controle` and `ate` (not included) to it.
void rolaPaginasAte(QWidget *controle, QWidget *ate)
{
    const int margem = 4;
    for (QWidget *p = controle->parentWidget(); p && p != ate; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p); area && area->widget() && area->widget()->isAncestorOf(controle)) {
            const QPoint meio = controle->mapTo(area->widget(), QPoint(controle->width() / 2, controle->height() / 2));
            area->ensureVisible(meio.x(), meio.y(), controle->width() / 2 + margem, controle->height() / 2 + margem);
        }
}

void rolaAte(QWidget *foco)
{
    if (QWidget *form = foco ? telaDe(foco) : nullptr)
        rolaPaginasAte(foco, form);
}

} // namespace

namespace QorTeclado {

void MostraAba(QTabWidget *abas, QWidget *pagina, bool visivel)
{
    if (!abas || !pagina || abas->indexOf(pagina) < 0)
        return;
    static const char *const kOrdem = "qorOrdemAbas";
    QVariantList ordem = abas->property(kOrdem).toList();
    if (ordem.size() != abas->count()) {
        ordem.clear();
        for (int i = 0; i < abas->count(); ++i)
            ordem << QVariant::fromValue(static_cast<QObject *>(abas->widget(i)));
        abas->setProperty(kOrdem, ordem);
    }
    // the pages back in their own order, then the one asked for
    for (int k = 0; k < ordem.size(); ++k) {
        const int i = abas->indexOf(qobject_cast<QWidget *>(ordem.at(k).value<QObject *>()));
        if (i >= 0 && i != k)
            abas->tabBar()->moveTab(i, k);
    }
    abas->setTabVisible(abas->indexOf(pagina), visivel);
    const int n = abas->count();
    if (n == 0 || abas->isTabVisible(n - 1))
        return;
    for (int i = n - 2; i >= 0; --i) {
        if (abas->isTabVisible(i)) {
            abas->tabBar()->moveTab(i, n - 1);
            return;
        }
    }
}

bool MostraControle(QWidget *controle)
{
    if (!controle)
        return false;
    // the tab widgets around it, outermost first, with the page holding it; a control hidden
    // by its screen (not by a page behind another) stays so, and no page turns for it
    QList<std::pair<QTabWidget *, QWidget *>> paginas;
    for (QWidget *w = controle; w && !w->isWindow(); w = w->parentWidget()) {
        QTabWidget *abas = nullptr;
        if (auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget()))
            abas = qobject_cast<QTabWidget *>(pilha->parentWidget());
        if (abas)
            paginas.prepend({abas, w});
        else if (w->isHidden())
            return false;
    }
    for (const auto &[abas, pagina] : std::as_const(paginas)) {
        const int i = abas->indexOf(pagina);
        if (i < 0 || !abas->isTabVisible(i) || !abas->isTabEnabled(i))
            return false;
        if (abas->currentIndex() != i)
            abas->setCurrentIndex(i);
    }
    // a page that scrolls brings it into view; the screen's own window scrolls to the focus
    // by itself once the control has it
    if (!paginas.isEmpty())
        rolaPaginasAte(controle, paginas.constFirst().first);
    return controle->isVisible();
}

QList<QWidget *> OrdemLeitura(QWidget *form)
{
    QList<QWidget *> out;
    if (form)
        recolhe(form, out);
    return out;
}

void AplicaOrdemLeitura(QWidget *form)
{
    if (!form)
        return;
    ativaLayouts(form);
    // the scroll arrows of a tab bar are for the mouse: by keys the bar's own arrows move
    // through the pages, and an arrow button that took the focus would swallow what is typed
    const auto barras = form->findChildren<QTabBar *>();
    for (QTabBar *barra : barras)
        for (QToolButton *seta : barra->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            seta->setFocusPolicy(Qt::NoFocus);
    // a locked field takes its place in the chain too: unlocked later (a weight typed by
    // hand once the supervisor allows it), Tab reaches it where it stands, not after the
    // screen's last control
    QList<QWidget *> ordem;
    recolhe(form, ordem, true);
    // The other buttons of an exclusive group follow its tab stop: only the checked one
    // takes Tab now, but any of them becomes the stop when the arrows choose it, and must
    // then stand where the group stands (left where they were created, a Tab from one of
    // them would leave the screen).
    QList<QWidget *> cadeia;
    for (QWidget *w : ordem) {
        cadeia << w;
        for (QAbstractButton *irmao : irmaosExclusivos(w))
            if (!ordem.contains(irmao) && !cadeia.contains(irmao))
                cadeia << irmao;
    }
    for (qsizetype i = 1; i < cadeia.size(); ++i)
        QWidget::setTabOrder(cadeia.at(i - 1), cadeia.at(i));
}

QWidget *PrimeiroControle(QWidget *container)
{
    if (!container)
        return nullptr;
    const QList<QWidget *> ordem = OrdemLeitura(container);
    for (QWidget *w : ordem)
        if (w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

QWidget *UltimoControle(QWidget *container)
{
    if (!container)
        return nullptr;
    const QList<QWidget *> ordem = OrdemLeitura(container);
    for (auto it = ordem.crbegin(); it != ordem.crend(); ++it)
        if ((*it)->isVisible() && (*it)->isEnabled())
            return *it;
    return nullptr;
}

void FocoInicial(QWidget *form)
{
    if (!form)
        return;
    QWidget *foco = QApplication::focusWidget();
    bool naBarra = false;
    for (QWidget *w = foco; w && w != form; w = w->parentWidget())
        naBarra = naBarra || qobject_cast<QTabBar *>(w);
    if (foco && form->isAncestorOf(foco) && !naBarra)
        return;
    // The screen put its cursor somewhere while its window was not active (a message box shown
    // as it opened held the activation): that field, not the first one, is where it starts.
    if (QWidget *proprio = form->focusWidget(); proprio && proprio != form && form->isAncestorOf(proprio)
        && proprio->isVisible() && proprio->isEnabled() && !qobject_cast<QTabBar *>(proprio)) {
        proprio->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QList<QWidget *> ordem = OrdemLeitura(form);
    for (QWidget *w : ordem)
        if (w->isVisible() && w->isEnabled() && !qobject_cast<QTabBar *>(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void Instala()
{
    static QPointer<Filtro> filtro;
    if (!filtro && qApp) {
        filtro = new Filtro(qApp);
        qApp->installEventFilter(filtro);
        QObject::connect(qApp, &QApplication::focusChanged, filtro, [](QWidget *, QWidget *agora) { rolaAte(agora); });
    }
}

void Prepara(QWidget *form)
{
    if (!form)
        return;
    Instala();
    form->setProperty(kPreparado, true);
    // a page strip is no Tab stop: with the focus it shows next to nothing of it, and the
    // pages go by Ctrl+PgDn / Ctrl+PgUp
    const auto barras = form->findChildren<QTabBar *>();
    for (QTabBar *barra : barras)
        barra->setFocusPolicy(Qt::NoFocus);
    if (!form->property(kOrdemPropria).toBool())
        AplicaOrdemLeitura(form);
}

} // namespace QorTeclado
