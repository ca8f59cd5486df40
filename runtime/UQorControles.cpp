/*
 * Fills, clears, locks, colours and focuses controls whose class the caller need not know. Two
 * ways of recognising a control are at work. Setting, clearing and exit handling switch on
 * fTipoComponente, which wants the exact class name and so makes the static casts in those
 * switches valid. Locking and colouring use qobject_cast, often through campo, and therefore reach
 * subclasses too. bNaoFocar is the one changeable variable here, and only pFocaControle heeds it.
 */
#include "UQorControles.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "QorShape.h"
#include "QorDialogs.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QMetaObject>
#include <algorithm>

bool bNaoFocar = false;

namespace {

// The names are in upper case because fTipoComponente raises the class name before comparing. Each
// must be paired with the kind whose switch cases cast to that very class.
const struct
{
    const char *nome;
    int tipo;
} kTipos[] = {
    {"TQORCOMBOEDIT", tkComboEdit}, {"TQOREDIT", tkEdit},         {"TQORDATEEDIT", tkDateEdit},
    {"TQORNUMERICEDIT", tkNumericEdit}, {"TQORGRID", tkGrid},     {"TQORCOMBOBOX", tkComboBox},
    {"TQORMEMO", tkMemo},           {"TQORCHECKBOX", tkCheckBox}, {"TQORRADIOGROUP", tkRadioGroup},
    {"TQORLABEL", tkLabel},
};

// TRUE and FALSE are understood by each check box. After them, a box with a value of its own in
// ValueChecked or ValueUnchecked is compared with those alone, and the letters S, V, N and F count
// only when both are empty. With ValueChecked "1" and ValueUnchecked "0", "1" checks the box and
// "S" changes nothing. A text that matches nothing leaves the box as it was.
void atribuiCheckBox(TQorCheckBox *c, const QString &texto)
{
    const QString v = texto.trimmed().toUpper();
    if (v == QLatin1String("TRUE")) {
        c->setChecked(true);
    } else if (v == QLatin1String("FALSE")) {
        c->setChecked(false);
    } else if (!c->ValueChecked.isEmpty() || !c->ValueUnchecked.isEmpty()) {
        if (v == c->ValueChecked)
            c->setChecked(true);
        else if (v == c->ValueUnchecked)
            c->setChecked(false);
    } else if (v == QLatin1String("S") || v == QLatin1String("V")) {
        c->setChecked(true);
    } else if (v == QLatin1String("N") || v == QLatin1String("F")) {
        c->setChecked(false);
    }
}

void atribuiRadioGroup(TQorRadioGroup *r, const QString &texto)
{
    QString v = texto.trimmed().toUpper();
    // An empty text, which is also how NULL arrives, selects index 0 and not "no choice"; "2"
    // selects index 2, and "1,5" throws.
    if (v.isEmpty())
        v = QStringLiteral("0");
    bool ok = false;
    const int indice = v.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v).toStdString());
    r->setItemIndex(indice);
}

// The windowed controls of a form in tab order, nested ones included.
QList<QObject *> controlesDoForm(QWidget *form)
{
    QList<QObject *> lista;
    QWidget *w = form;
    for (;;) {
        // The focus chain is a ring through the whole window, so the walk ends on coming back to
        // the form, and controls outside the form are passed over.
        w = w->nextInFocusChain();
        if (!w || w == form)
            break;
        if (form->isAncestorOf(w) && !lista.contains(w))
            lista.append(w);
    }
    // controls that take no focus (a disabled one is still in the chain) follow in creation order
    for (QWidget *c : form->findChildren<QWidget *>())
        if (!lista.contains(c))
            lista.append(c);
    return lista;
}

// Clearing goes by kind: a combo box ends with no item selected and a check box unchecked. Radio
// groups and labels have no case here and keep what they show, as does a control of unknown kind.
void limpa(QObject *o)
{
    switch (fTipoComponente(o)) {
    case tkComboEdit:
        static_cast<TQorComboEdit *>(o)->SetTextWhole(QString());
        break;
    case tkEdit:
        static_cast<TQorEdit *>(o)->setText(QString());
        break;
    case tkDateEdit:
        static_cast<TQorDateEdit *>(o)->setText(QString());
        break;
    case tkNumericEdit:
        static_cast<TQorNumericEdit *>(o)->setText(QString());
        break;
    case tkMemo:
        static_cast<TQorMemo *>(o)->clear();
        break;
    case tkGrid: {
        auto *g = static_cast<TQorGrid *>(o);
        g->Clear();
        g->GoToCol(1);
        break;
    }
    case tkComboBox:
        static_cast<TQorComboBox *>(o)->setCurrentIndex(-1);
        break;
    case tkCheckBox:
        static_cast<TQorCheckBox *>(o)->setChecked(false);
        break;
    default:
        break;
    }
}

// The fields with exit handling and a focus colour.
QorFieldLink *campo(QObject *o)
{
    // Each cast that succeeds converts to the control's QorFieldLink base. A null object, or one
    // of another class, ends in null, which callers use to tell fields from other controls.
    if (auto *e = qobject_cast<TQorComboBox *>(o))
        return e;
    if (auto *e = qobject_cast<TQorComboEdit *>(o))
        return e;
    if (auto *e = qobject_cast<TQorEdit *>(o))
        return e;
    if (auto *e = qobject_cast<TQorDateEdit *>(o))
        return e;
    if (auto *e = qobject_cast<TQorNumericEdit *>(o))
        return e;
    if (auto *e = qobject_cast<TQorMemo *>(o))
        return e;
    return nullptr;
}

// Only the Base role changes, the background of entry fields and lists; the rest of the palette is
// kept.
void pintaFundo(QWidget *w, const QColor &cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

void bloqueia(QWidget *w, bool travar, const QColor &cor, const QColor &corFoco)
{
    // A locked control leaves the tab order but can still be clicked where it is not disabled, so
    // the text of a read-only field can be selected and copied.
    const Qt::FocusPolicy foco = travar ? Qt::ClickFocus : Qt::StrongFocus;
    // Has to come before the campo branch, which would match a combo box too: having no read-only
    // state for its list, it is disabled instead.
    if (auto *c = qobject_cast<TQorComboBox *>(w)) {
        c->setEnabled(!travar);
        c->setFocusPolicy(foco);
        c->setColor(cor);
        c->FocusedColor = corFoco;
    } else if (QorFieldLink *f = campo(w)) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(travar);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            m->setReadOnly(travar);
        w->setFocusPolicy(foco);
        f->setColor(cor);
        f->FocusedColor = corFoco;
    } else if (auto *g = qobject_cast<TQorCustomGrid *>(w)) {
        g->setEnabled(!travar);
        g->setFocusPolicy(foco);
        pintaFundo(g, cor);
    } else if (qobject_cast<TQorCheckBox *>(w) || qobject_cast<TQorRadioGroup *>(w)) {
        w->setEnabled(!travar);
        w->setFocusPolicy(foco);
    } else if (auto *l = qobject_cast<TQorLabel *>(w)) {
        l->setEnabled(!travar);
        // A label does not normally paint its own background, so without this the Window colour
        // set below would not show.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, cor);
        l->setPalette(p);
    } else if (auto *s = qobject_cast<TQorShape *>(w)) {
        s->setBrushColor(cor);
    }
}

} // namespace

int fTipoComponente(const QObject *componente)
{
    if (!componente)
        return tkOutro;
    // className gives the nearest class declared with Q_OBJECT: a subclass that has the macro gets
    // tkOutro, while one without it still counts as its base class.
    const QByteArray nome = QByteArray(componente->metaObject()->className()).toUpper();
    for (const auto &t : kTipos)
        if (nome == t.nome)
            return t.tipo;
    return tkOutro;
}

void pAtribuiValor(QWidget *, const QVariant &valor, QObject *controle)
{
    const QString texto = fTextoValor(valor);
    switch (fTipoComponente(controle)) {
    case tkComboEdit:
        // a stored code that does not fit the mask is shown whole
        static_cast<TQorComboEdit *>(controle)->SetTextWhole(texto);
        break;
    case tkEdit:
        static_cast<TQorEdit *>(controle)->setText(texto);
        break;
    case tkDateEdit:
        static_cast<TQorDateEdit *>(controle)->setDate(texto);
        break;
    case tkNumericEdit:
        static_cast<TQorNumericEdit *>(controle)->setText(texto);
        break;
    case tkComboBox:
        static_cast<TQorComboBox *>(controle)->setValue(texto);
        break;
    case tkMemo: {
        auto *m = static_cast<TQorMemo *>(controle);
        m->clear();
        m->setText(texto);
        break;
    }
    case tkCheckBox:
        atribuiCheckBox(static_cast<TQorCheckBox *>(controle), texto);
        break;
    case tkRadioGroup:
        atribuiRadioGroup(static_cast<TQorRadioGroup *>(controle), texto);
        break;
    default: // grid, label and anything else
        break;
    }
}

void pAtribuiValorGrid(QWidget *, const QVariant &valor, QObject *grid, int coluna, int linha)
{
    if (fTipoComponente(grid) != tkGrid)
        return;
    static_cast<TQorGrid *>(grid)->SetCellText(coluna, linha, fTextoValor(valor));
}

void pLimpaCampos(QWidget *form, const QList<QObject *> &controles, QWidget *foco)
{
    // When the form comes first in the list it stands for the whole form, and the items after it
    // are ignored.
    const QList<QObject *> lista =
        (form && !controles.isEmpty() && controles.first() == form) ? controlesDoForm(form) : controles;
    for (QObject *o : lista)
        limpa(o);
    // isVisible is false while the form itself is not yet shown, so clearing a form before it
    // opens moves no focus.
    if (foco && foco->isVisible() && foco->isEnabled() && foco->focusPolicy() != Qt::NoFocus)
        foco->setFocus(Qt::OtherFocusReason);
}

void pSaiCampo(QWidget *, QObject *controle)
{
    switch (fTipoComponente(controle)) {
    case tkComboEdit:
    case tkEdit:
    case tkDateEdit:
    case tkNumericEdit:
    case tkMemo:
    case tkComboBox:
        // The kinds listed above are the ones campo recognises, so it cannot return null here. A
        // kind added to this switch must be added to campo as well.
        campo(controle)->DoExit();
        break;
    default:
        break;
    }
}

void pEscondeComponentes(QWidget *, const QList<QWidget *> &controles)
{
    for (QWidget *w : controles) {
        w->setEnabled(false);
        w->setVisible(false);
    }
}

void pMostraComponentes(QWidget *, const QList<QWidget *> &controles)
{
    for (QWidget *w : controles) {
        w->setEnabled(true);
        w->setVisible(true);
    }
}

void pDesabilitaCampos(QWidget *, const QList<QWidget *> &controles)
{
    for (QWidget *w : controles) {
        w->setEnabled(false);
        // Fields take their colour through QorFieldLink; other controls have it set in their
        // palette.
        if (QorFieldLink *f = campo(w))
            f->setColor(clBtnFace());
        else
            pintaFundo(w, clBtnFace());
    }
}

void pHabilitaCampos(QWidget *, const QList<QWidget *> &controles)
{
    for (QWidget *w : controles) {
        w->setEnabled(true);
        if (QorFieldLink *f = campo(w))
            f->setColor(clWindow());
        else if (!qobject_cast<QCheckBox *>(w) && !qobject_cast<TQorRadioGroup *>(w))
            pintaFundo(w, clWindow());
    }
}

// Nothing is remembered about a control's state before the lock. pLiberaCampos gives the colours
// it is passed and, where bloqueia sets a focus policy, StrongFocus, whatever the control had
// earlier.
void pBloqueiaCampos(QWidget *, const QList<QWidget *> &controles, const QColor &cor, const QColor &corFoco)
{
    for (QWidget *w : controles)
        bloqueia(w, true, cor, corFoco);
}

void pLiberaCampos(QWidget *, const QList<QWidget *> &controles, const QColor &cor, const QColor &corFoco)
{
    for (QWidget *w : controles)
        bloqueia(w, false, cor, corFoco);
}

void pFocaControle(QWidget *controle)
{
    if (bNaoFocar || !controle)
        return;
    if (controle->isVisible() && controle->isEnabled() && controle->focusPolicy() != Qt::NoFocus)
        controle->setFocus(Qt::OtherFocusReason);
}

// ---- plate fields ---------------------------------------------------------------------

void pCampoPlaca(TQorComboEdit *campo)
{
    campo->setEditMask(QString::fromLatin1(kMascaraPlaca));
    campo->button()->setVisible(false);
}

QString fPlacaDoCampo(const TQorComboEdit *campo)
{
    return fPlacaSemMascara(campo->GetUnmaskedText());
}

bool fPlacaAceita(QWidget *form, TQorComboEdit *campo)
{
    const QString placa = fPlacaDoCampo(campo);
    // Both tests look at the plate without its mask, so characters that belong to the mask do not
    // make an untouched field count as filled.
    if (placa.isEmpty() || fPlacaValida(placa))
        return true;
    qordialogs::warn(form, fMensagemPlacaInvalida(campo->Text()));
    QorReturnToField(campo);
    return false;
}
