// Every screen of the menu, opened as the administrator in a main window of the size a
// maximised window has on a 1280x900 display, shows what it holds: the text each control
// must show fits in it, no control lies outside its form or under another, every tab of
// a tab bar can be reached. The offenders are printed as a table.

#include "FbClient.h"
#include "QorAbas.h"
#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorGrid.h"
#include "QorLookup.h"
#include "QorShape.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "UQorChamaTela.h"
#include "UQorCadastroLayout.h"
#include "UQorConsulta.h"
#include "UQorConsultas.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "UQorTelas.h"
#include "USys0001.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace {

using qortest::exec;

// One finding: the screen, the control, what is wrong, and the pixels needed (precisa) against the
// pixels there are (tem).
struct Falta
{
    QString tela, controle, problema;
    int precisa = 0, tem = 0;
    // The measures are left out, so the same problem met again on another tab page equals the
    // first one even if the sizes differ.
    bool operator==(const Falta &o) const { return tela == o.tela && controle == o.controle && problema == o.problema; }
};

// Gives a caption as it is drawn, without its mnemonic marks. A doubled ampersand is a literal
// one, so it is parked as \x01 while the single ones are removed: "Peso && &Tara" becomes "Peso &
// Tara".
QString semAtalho(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

// Width of the widest line, since a caption may hold line breaks; an empty text gives 0.
int larguraLinhas(const QFontMetrics &fm, const QString &texto)
{
    int w = 0;
    for (const QString &l : texto.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(l));
    return w;
}

// The text a masked edit shows when every position is filled.
QString textoDaMascara(QString mascara)
{
    // Only the part before the first semicolon describes positions: "99/99/00;1;_" is cut to
    // "99/99/00" and then gives "00/00/00".
    const int ponto = mascara.indexOf(u';');
    if (ponto >= 0)
        mascara = mascara.left(ponto);
    QString t;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        // A backslash makes the next character a literal, so "\A00" gives "A00" and not "W00".
        if (c == u'\\' && i + 1 < mascara.size()) {
            t += mascara.at(++i);
        } else if (QStringLiteral("09#").contains(c)) {
            t += u'0';
        } else if (QStringLiteral("LlAaCcXxHhBbNn").contains(c)) {
            // W is a wide glyph, which brings the measured text near the worst case for a letter
            // position.
            t += u'W';
        } else if (QStringLiteral("!<>{}[]").contains(c)) {
            continue;
        } else {
            t += c;
        }
    }
    return t;
}

// The width a line edit gives its text: its contents less its margins, side buttons and
// the 2-pixel margin the edit keeps on either side of the text.
int larguraTextoEdit(QLineEdit *e)
{
    // QLineEdit's own initStyleOption is protected, so the option is filled in here before the
    // style is asked for the contents rectangle.
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    const auto botoes = e->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QToolButton *b : botoes) {
        if (!b->isVisible())
            continue;
        // A button centred right of the middle cuts the right end, any other visible one the left.
        // In an edit 100 wide with a button at x 80, the text ends at 79 at the latest.
        if (b->geometry().center().x() > e->width() / 2)
            r.setRight(std::min(r.right(), b->x() - 1));
        else
            r.setLeft(std::max(r.left(), b->geometry().right() + 1));
    }
    return r.width() - 4;
}

// The text an edit must show whole; empty for free text, which scrolls.
QString textoExigido(QLineEdit *e)
{
    // the widest form the screen names for a field whose form follows what it holds
    if (const QVariant proprio = e->property(kTextoInteiroCampo); proprio.isValid())
        return proprio.toString();
    if (qobject_cast<TQorDateEdit *>(e))
        return QStringLiteral("00/00/0000");
    if (auto *c = qobject_cast<TQorComboEdit *>(e)) {
        // A mask wins over the length limit, since it also tells the fixed separators that take up
        // width.
        if (!c->EditMask().isEmpty())
            return textoDaMascara(c->EditMask());
        // A short code is measured at full length: with MaxLength 6, "000000" when the field pads
        // with zeros, else six W. No limit, or one above kMaiorCodigo, makes it free text.
        if (c->MaxLength() > 0 && c->MaxLength() <= kMaiorCodigo)
            return QString(c->MaxLength(), c->LPadZeros ? u'0' : u'W').left(c->MaxLength());
        return QString();
    }
    if (auto *n = qobject_cast<TQorNumericEdit *>(e)) {
        // six whole digits: weights, prices and quantities of the screens
        const auto v = Currency::parseSql(n->DecimalPlaces() > 0
                                              ? QStringLiteral("999999.") + QString(n->DecimalPlaces(), u'9')
                                              : QStringLiteral("999999"));
        // The number goes through the field's own format, so its separators count too: two decimal
        // places start from 999999.99, none from 999999.
        return QorFormatFloat(n->DisplayFormat(), v.value_or(Currency()));
    }
    if (!e->inputMask().isEmpty())
        return textoDaMascara(e->inputMask());
    return QString();
}

// A widget whose children are its own parts, not controls placed by the screen.
bool composto(QWidget *w)
{
    // checaArvore and folhasSob do not go below these widgets. QScrollArea is the exception among
    // the scroll areas, since the page inside it holds controls of the screen.
    return qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QLineEdit *>(w)
           || qobject_cast<QTabBar *>(w) || qobject_cast<QAbstractButton *>(w)
           || (qobject_cast<QAbstractScrollArea *>(w) && !qobject_cast<QScrollArea *>(w));
}

// Decoration drawn behind controls: a shape, or a bare frame holding nothing.
bool decoracao(QWidget *w)
{
    if (qobject_cast<TQorShape *>(w))
        return true;
    // The class name is compared exactly because QLabel and other widgets inherit QFrame and would
    // pass a qobject_cast.
    return QByteArray(w->metaObject()->className()) == "QFrame" && w->findChildren<QWidget *>().isEmpty();
}

// Measures screens and gathers the findings in one list. The caller sets the limits below first,
// then calls checaTela, checaLista or checaDicas, which report through falta instead of stopping
// the test.
class Verificador
{
public:
    // Grows from screen to screen; a test passes when it is empty at the end.
    QList<Falta> faltas;
    // Pixels a hint has in the status bar; at 0, the value before it is measured, checaDicas does
    // nothing.
    int larguraDica = 0;
    // the lists of the look-ups show this many rows at their opening size
    int linhasMinimas = 0;
    // Must be the font of the same panel that larguraDica was measured on, or the comparison in
    // checaDicas means nothing.
    QFont fonteDica;

    void falta(const QString &tela, QWidget *w, const QString &problema, int precisa, int tem)
    {
        QString nome = w->objectName();
        // Names starting with qt_ belong to inner widgets of Qt and tell little, so the class and
        // up to 30 characters of the text serve instead, after the parent's name: gbTotal/QLabel
        // "Peso".
        if (nome.isEmpty() || nome.startsWith(QLatin1String("qt_"))) {
            nome = QString::fromLatin1(w->metaObject()->className());
            if (auto *l = qobject_cast<QLabel *>(w))
                nome += QStringLiteral(" \"") + l->text().left(30) + u'"';
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                nome += QStringLiteral(" \"") + b->text().left(30) + u'"';
            if (w->parentWidget() && !w->parentWidget()->objectName().isEmpty())
                nome = w->parentWidget()->objectName() + u'/' + nome;
        }
        const Falta f{tela, nome, problema, precisa, tem};
        // Repeats are expected, since checaTela walks the whole form once per page; the measures
        // of the first finding stay.
        if (!faltas.contains(f))
            faltas << f;
    }

    // Checks one screen: every page of every tab bar in turn.
    void checaTela(const QString &tela, QWidget *form)
    {
        esvazia();
        // This pass takes the pages as the screen opens them and covers a form without tabs. Two
        // tab widgets with 3 and 2 visible pages make 1 + 3 + 2 = 6 passes.
        checaArvore(tela, form, form);
        const auto abas = form->findChildren<QTabWidget *>();
        for (QTabWidget *t : abas) {
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabVisible(i))
                    continue;
                // checaArvore skips what is not visible, so a tab widget on a hidden page of
                // another would be missed unless the outer pages are turned first.
                mostraAncestrais(t, form);
                t->setCurrentIndex(i);
                esvazia();
                checaArvore(tela, form, form);
            }
        }
    }

    // The list of a look-up (its largest grid) shows some rows at the opening size.
    void checaLista(const QString &tela, QWidget *form)
    {
        QTableView *lista = nullptr;
        const auto grades = form->findChildren<QTableView *>();
        // Takes the largest visible grid by area; a form without one is left alone.
        for (QTableView *v : grades)
            if (v->isVisible() && (!lista || v->width() * v->height() > lista->width() * lista->height()))
                lista = v;
        if (!lista)
            return;
        // With 8 rows of 20 pixels the viewport must be 160 high. The viewport excludes the
        // header, and the number of rows loaded does not matter.
        const int precisa = linhasMinimas * lista->verticalHeader()->defaultSectionSize();
        if (lista->viewport()->height() < precisa)
            falta(tela, lista, QStringLiteral("lista com menos de %1 linhas").arg(linhasMinimas), precisa,
                  lista->viewport()->height());
    }

    // Compares status tips with the room in the status bar. Widgets on hidden pages count too, so
    // one call per screen is enough.
    void checaDicas(const QString &tela, QWidget *form)
    {
        if (larguraDica <= 0)
            return;
        const QFontMetrics fm(fonteDica);
        auto filhos = form->findChildren<QWidget *>();
        // findChildren leaves out the form itself, whose own hint must fit as well.
        filhos.prepend(form);
        for (QWidget *w : std::as_const(filhos)) {
            const QString dica = w->statusTip();
            if (!dica.isEmpty() && fm.horizontalAdvance(dica) > larguraDica)
                falta(tela, w, QStringLiteral("dica cortada na barra de estado"), fm.horizontalAdvance(dica), larguraDica);
        }
    }

    static void esvazia()
    {
        // Laying out a parent can post new layout requests for its children, so after a single
        // round inner widgets might still have their old sizes.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }

private:
    // Turns the enclosing tab widgets to the pages that hold w. A page is a child of the
    // QStackedWidget inside its QTabWidget, which is how the walk upwards recognises one.
    static void mostraAncestrais(QWidget *w, QWidget *form)
    {
        QList<QPair<QTabWidget *, QWidget *>> passos;
        for (QWidget *p = w; p && p != form; p = p->parentWidget()) {
            QWidget *pai = p->parentWidget();
            if (auto *pilha = qobject_cast<QStackedWidget *>(pai))
                if (auto *t = qobject_cast<QTabWidget *>(pilha->parentWidget()))
                    passos.prepend({t, p});
        }
        // The steps were prepended on the way up, so the outermost tab widget turns first.
        for (const auto &[t, pagina] : passos)
            t->setCurrentWidget(pagina);
    }

    // Checks the visible children of pai for bounds, overlap and their own content, then goes down
    // into those that are containers.
    void checaArvore(const QString &tela, QWidget *form, QWidget *pai)
    {
        QList<QWidget *> filhos;
        const auto todos = pai->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        // Windows owned by a widget are placed in screen coordinates, not in those of pai, so they
        // are left out.
        for (QWidget *w : todos)
            if (w->isVisible() && !w->isWindow())
                filhos << w;
        // True when pai is the viewport of a QScrollArea, whose page may be larger than it;
        // checaControle reports sideways scrolling instead.
        const bool rola = qobject_cast<QScrollArea *>(pai->parentWidget()) != nullptr;
        // a field of a pixel or none only holds the focus for a moment: nothing to see
        filhos.removeIf([](QWidget *w) { return w->width() <= 1 || w->height() <= 1; });
        for (int i = 0; i < filhos.size(); ++i) {
            QWidget *w = filhos.at(i);
            if (!rola && !pai->rect().contains(w->geometry())) {
                // The sizes reported are the longer sides of the joined rectangle and of pai: a
                // control at x 350, 100 wide, in a 400x300 parent gives 450 against 400.
                const QRect fora = w->geometry().united(pai->rect());
                falta(tela, w, QStringLiteral("fora de %1").arg(nomeDe(pai)),
                      std::max(fora.width(), fora.height()), std::max(pai->width(), pai->height()));
            }
            // a later sibling lies above: it may rest on an empty part of a page or a panel,
            // never on a control
            if (!decoracao(w)) {
                for (int j = i + 1; j < filhos.size(); ++j) {
                    QWidget *o = filhos.at(j);
                    if (decoracao(o))
                        continue;
                    // folhasSob finds the controls hit inside w. An overlap has no needed size, so
                    // precisa is 0, and tem carries the width of the overlap when w itself is the
                    // covered one.
                    for (QWidget *coberto : folhasSob(w, o->geometry()))
                        falta(tela, coberto, QStringLiteral("sob %1").arg(nomeDe(o)), 0,
                              coberto == w ? w->geometry().intersected(o->geometry()).width() : 0);
                }
            }
            checaControle(tela, w);
            // The parts of a composite may overlap by design, as a button inside an edit does, and
            // would give false findings.
            if (!composto(w))
                checaArvore(tela, form, w);
        }
    }

    // The controls of w (w itself when it is one) that the rectangle, in the coordinates of
    // w's parent, covers.
    static QList<QWidget *> folhasSob(QWidget *w, const QRect &area)
    {
        const QRect comum = w->geometry().intersected(area);
        if (comum.width() <= 0 || comum.height() <= 0)
            return {};
        if (auto *barra = qobject_cast<QTabBar *>(w)) {
            int vistas = 0;
            for (int i = 0; i < barra->count(); ++i)
                vistas += barra->isTabVisible(i) ? 1 : 0;
            if (vistas <= 1)
                return {}; // a single page needs no tab to be reached
        }
        QList<QWidget *> filhos;
        if (!composto(w))
            for (QWidget *f : w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (f->isVisible() && !f->isWindow())
                    filhos << f;
        // A composite, or a widget without visible children, is itself the covered leaf. A panel
        // with children returns only those hit, possibly none.
        if (filhos.isEmpty())
            return {w};
        QList<QWidget *> l;
        // Children use the coordinates of w: with w at (10, 20), an area starting at (30, 50)
        // starts at (20, 30) for them.
        const QRect local = area.translated(-w->pos());
        for (QWidget *f : std::as_const(filhos))
            if (!decoracao(f))
                l << folhasSob(f, local);
        return l;
    }

    static QString nomeDe(QWidget *w)
    {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }

    // Picks a branch by the kind of control, works out the room its text needs and the room it
    // has, and reports when the need is larger. Kinds without a branch pass unmeasured.
    void checaControle(const QString &tela, QWidget *w)
    {
        const QFontMetrics fm = w->fontMetrics();
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            const QString t = textoExigido(e);
            // Read-only and disabled edits, and limits under 10 characters, are let off. An edit
            // with no limit set counts, since QLineEdit's default maximum is 32767.
            if (t.isEmpty() && qobject_cast<TQorEdit *>(e) && !e->isReadOnly() && e->isEnabled() && e->maxLength() >= 10) {
                // free text scrolls, but ten characters of it are in sight
                const int precisa = fm.horizontalAdvance(QString(10, u'0'));
                const int tem = larguraTextoEdit(e);
                if (precisa > tem)
                    falta(tela, w, QStringLiteral("campo de texto estreito"), precisa, tem);
            }
            if (!t.isEmpty()) {
                const int precisa = fm.horizontalAdvance(t);
                const int tem = larguraTextoEdit(e);
                if (precisa > tem)
                    falta(tela, w, QStringLiteral("texto \"%1\" cortado").arg(t), precisa, tem);
            }
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            // Plain font metrics cannot measure markup, so rich text is skipped, including text a
            // label would detect as rich by itself.
            if (l->text().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
                return;
            const QString t = l->buddy() || l->hasSelectedText() ? semAtalho(l->text()) : semAtalho(l->text());
            // contentsRect already leaves out the frame; the label's margin comes off each side on
            // top of that.
            const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            if (l->wordWrap()) {
                // Wrapped text adapts to the width, so the height it needs at this width is what
                // can fall short.
                const int precisa = l->heightForWidth(l->width());
                if (precisa > l->height())
                    falta(tela, w, QStringLiteral("rótulo \"%1\" cortado embaixo").arg(t.left(30)), precisa, l->height());
                return;
            }
            // An indent that was not set is -1, hence the floor at 0.
            const int precisa = larguraLinhas(fm, t) + std::max(0, l->indent());
            if (precisa > cr.width())
                falta(tela, w, QStringLiteral("rótulo \"%1\" cortado").arg(t.left(40)), precisa, cr.width());
            const int alto = fm.height() * int(t.count(u'\n') + 1);
            // Two pixels are tolerated: two lines of 16 need 32, which passes in 30 and fails in
            // 29.
            if (alto > cr.height() + 2)
                falta(tela, w, QStringLiteral("rótulo \"%1\" baixo").arg(t.left(40)), alto, cr.height());
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *b = static_cast<QAbstractButton *>(w);
            // sizeHint includes the indicator and the gap before the text, which font metrics
            // alone would leave out.
            if (!b->text().isEmpty() && b->sizeHint().width() > b->width())
                falta(tela, w, QStringLiteral("legenda \"%1\" cortada").arg(semAtalho(b->text())), b->sizeHint().width(),
                      b->width());
        } else if (auto *b = qobject_cast<QPushButton *>(w)) {
            if (b->text().isEmpty())
                return;
            const int fw = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            const int bm = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
            const int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            // Added up here because a style may make sizeHint wider than the caption needs. Text
            // of 60, an icon of 16 plus 4, a margin of 4 and a frame of 2 on each side make 88.
            const int precisa = larguraLinhas(fm, semAtalho(b->text())) + icone + bm + 2 * fw;
            if (precisa > b->width())
                falta(tela, w, QStringLiteral("legenda \"%1\" cortada").arg(semAtalho(b->text())), precisa, b->width());
        } else if (auto *b = qobject_cast<QToolButton *>(w)) {
            // An icon-only button draws its text when it has no icon; with an icon there is no
            // caption to cut.
            if (b->text().isEmpty() || (b->toolButtonStyle() == Qt::ToolButtonIconOnly && !b->icon().isNull()))
                return;
            const int precisa = larguraLinhas(fm, semAtalho(b->text()))
                                + 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            if (precisa > b->width())
                falta(tela, w, QStringLiteral("legenda \"%1\" cortada").arg(semAtalho(b->text()).simplified()), precisa,
                      b->width());
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            // The style is asked for the field left beside the arrow, and 4 pixels come off it as
            // in larguraTextoEdit.
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = c->isEditable();
            opt.frame = c->hasFrame();
            opt.subControls = QStyle::SC_All;
            const int tem =
                c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 4;
            for (int i = 0; i < c->count(); ++i) {
                // blanks at the end of an item show nothing
                QString item = c->itemText(i);
                while (item.endsWith(u' '))
                    item.chop(1);
                const int precisa = fm.horizontalAdvance(item);
                if (precisa > tem) {
                    falta(tela, w, QStringLiteral("item \"%1\" cortado").arg(item), precisa, tem);
                    // One finding per combo: the first item that is cut, not necessarily the
                    // widest.
                    break;
                }
            }
        } else if (auto *t = qobject_cast<QTabWidget *>(w)) {
            // a tab is reached when it is in sight or the bar's arrows scroll to it
            QTabBar *barra = t->tabBar();
            // QTabBar keeps its scroll arrows as QToolButton children; one that is visible and
            // enabled means the bar can scroll.
            bool setas = false;
            for (QToolButton *b : barra->findChildren<QToolButton *>())
                setas = setas || (b->isVisible() && b->isEnabled());
            int visiveis = 0;
            for (int i = 0; i < t->count(); ++i)
                visiveis += t->isTabVisible(i) ? 1 : 0;
            // one page shown without its strip: there is no other page to reach
            const bool semFaixa = barra->isHidden() && visiveis <= 1;
            for (int i = 0; i < t->count() && !semFaixa; ++i) {
                if (!t->isTabVisible(i))
                    continue;
                // a strip of rows has no arrows: each tab in sight
                auto *emLinhas = qobject_cast<TQorBarraAbas *>(barra);
                const QRect r = emLinhas ? emLinhas->retanguloAba(i) : barra->tabRect(i);
                // A tab outside the bar is accepted only when arrows can bring it in and the bar
                // is not one of rows. A bar that sticks out of its tab widget is reported in
                // either case.
                if ((!barra->rect().contains(r) && (!setas || emLinhas)) || !t->rect().contains(barra->geometry()))
                    falta(tela, w, QStringLiteral("aba \"%1\" fora do alcance").arg(semAtalho(t->tabText(i)).trimmed()),
                          r.right() + barra->x(), t->width());
            }
        } else if (auto *a = qobject_cast<QScrollArea *>(w)) {
            // Scrolling down is accepted; scrolling sideways is a finding.
            if (a->horizontalScrollBar()->isVisible() && a->widget())
                falta(tela, w, QStringLiteral("página mais larga que a tela"), a->widget()->minimumSizeHint().width(),
                      a->viewport()->width());
        } else if (auto *v = qobject_cast<QTableView *>(w)) {
            checaGrade(tela, v);
        }
    }

    // For each column with a set width, checks the title and then a typical wide value, taken from
    // the column's settings, from the data set's format or, failing both, from the rows loaded.
    void checaGrade(const QString &tela, QTableView *v)
    {

        QHeaderView *h = v->horizontalHeader();
        if (!h->isVisible() || !v->model())
            return;
        const QFontMetrics fmT(h->font());
        const QFontMetrics fm(v->font());
        const int margem = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        // Either cast may give null. Column settings are read through grade and data set formats
        // through dbgrade; a plain QTableView is left with the header font and its rows.
        auto *grade = qobject_cast<TQorCustomGrid *>(v);
        auto *dbgrade = qobject_cast<TQorCustomDBGrid *>(v);
        for (int s = 0; s < h->count(); ++s) {
            if (h->isSectionHidden(s) || h->sectionSize(s) <= 0)
                continue;
            // These widths follow the view or the contents, so there is no set width to judge.
            if (h->sectionResizeMode(s) == QHeaderView::Stretch || h->sectionResizeMode(s) == QHeaderView::ResizeToContents)
                continue;
            if (s == h->count() - 1 && h->stretchLastSection())
                continue;
            const int tem = h->sectionSize(s);
            const QString titulo = semAtalho(v->model()->headerData(s, Qt::Horizontal).toString());
            // A sortable column must have room for the sort arrow even while it is not the sorted
            // one.
            int seta = 0;
            // the model's sections are the data columns, the first at section 0
            if (grade && s < grade->DataColCount() && grade->Columns()->Items(s)->Sort())
                seta = h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + 4;
            // the grid draws each title in its column's title font
            const QFontMetrics fmTitulo = grade && s < grade->DataColCount()
                                              ? QFontMetrics(grade->Columns()->Items(s)->Title()->Font())
                                              : fmT;
            // A title of 70, margins of 4 on each side and an arrow of 8 + 4 need 90.
            const int precisaT = larguraLinhas(fmTitulo, titulo) + margem + seta;
            if (!titulo.isEmpty() && precisaT > tem)
                falta(tela, v, QStringLiteral("título \"%1\" cortado").arg(titulo), precisaT, tem);
            // Stays empty when no setting tells the form of the values, and that is what lets the
            // loop over the rows run.
            QString valor;
            if (grade && s < grade->DataColCount()) {
                // Padding comes before type, and type before mask: LeftZeros 6 gives "000000", and
                // a date column without a mask gives "00/00/0000".
                TQorColumn *c = grade->Columns()->Items(s);
                if (c->LeftZeros() > 0)
                    valor = QString(c->LeftZeros(), u'0');
                else if (c->TypeColumn() == tcDateTime)
                    valor = c->DisplayMask().isEmpty() ? QStringLiteral("00/00/0000") : c->DisplayMask();
                else if (c->DisplayMask().contains(QLatin1String("hh")) || c->DisplayMask().contains(QLatin1String("dd")))
                    valor = c->DisplayMask();
            } else if (dbgrade && dbgrade->DataSet() && dbgrade->DataSet()->Active()) {
                const QString f = dbgrade->Model()->DisplayFormat(dbgrade->DataSet()->FieldName(s));
                if (f.contains(QLatin1String("dd")) || f.contains(QLatin1String("hh")))
                    valor = f;
            }
            // codes and times in the rows read: a word with a digit, no longer than a code
            for (int r = 0; r < std::min(v->model()->rowCount(), 50) && valor.isEmpty(); ++r) {
                // The text is part of the message, so each different value that is cut becomes a
                // finding of its own.
                const QString t = v->model()->index(r, s).data().toString();
                if (!t.isEmpty() && t.size() <= 14 && !t.contains(u' ') && std::any_of(t.begin(), t.end(), [](QChar c) {
                        return c.isDigit();
                    }) && fm.horizontalAdvance(t) + 6 > tem)
                    falta(tela, v, QStringLiteral("coluna \"%1\": \"%2\" cortado").arg(titulo, t), fm.horizontalAdvance(t) + 6,
                          tem);
            }
            // "dd/mm/yyyy hh:nn" becomes "00/00/0000 00:00"; a run of zeros passes unchanged.
            if (!valor.isEmpty()) {
                // the widest text of a date or time format: its letters become digits
                for (QChar &ch : valor)
                    if (ch.isLetter())
                        ch = u'0';
                const int precisa = fm.horizontalAdvance(valor) + 6;
                if (precisa > tem)
                    falta(tela, v, QStringLiteral("coluna \"%1\": \"%2\" cortado").arg(titulo, valor), precisa, tem);
            }
        }
    }
};

// Answers every modal window that opens while a screen is being opened: checks it, then
// closes it (its message boxes are answered by the catcher).
class Modal : public QObject
{
public:
    // The timer fires in the event loop a dialog runs while the opening call is blocked, so this
    // object must exist before that call. It keeps a reference to v, which must outlive it.
    Modal(Verificador &v, const QString &tela)
        : m_v(v)
        , m_tela(tela)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || d->property("verificado").toBool())
                return;
            // Set before esvazia, which processes events and may fire this timer again while the
            // dialog is being checked. The mark sits on the dialog, so another one of the same
            // class is still checked.
            d->setProperty("verificado", true);
            ++vistos;
            Verificador::esvazia();
            const QString nome = m_tela + u'/' + QString::fromLatin1(d->metaObject()->className());
            m_v.checaTela(nome, d);
            if (m_v.linhasMinimas > 0)
                m_v.checaLista(nome, d);
            // Ends the dialog's event loop as a cancel, so the blocked caller can go on.
            d->reject();
        });
        m_timer.start();
    }
    // Dialogs checked so far; everyScreen reads it to be sure that a look-up did open one.
    int vistos = 0;

private:
    Verificador &m_v;
    QString m_tela;
    QTimer m_timer;
};

void imprime(const QList<Falta> &faltas)
{
    // The starting widths are the lengths of the headings "tela" and "controle", so short names do
    // not break the columns.
    int l0 = 4, l1 = 8;
    for (const Falta &f : faltas) {
        l0 = std::max<int>(l0, int(f.tela.size()));
        l1 = std::max<int>(l1, int(f.controle.size()));
    }
    // A negative field width in arg pads on the right, which aligns names to the left; the numbers
    // below use positive widths and align to the right.
    QString saida = QStringLiteral("\n%1 | %2 | precisa | tem | problema\n").arg(QStringLiteral("tela"), -l0).arg(
        QStringLiteral("controle"), -l1);
    for (const Falta &f : faltas)
        saida += QStringLiteral("%1 | %2 | %3 | %4 | %5\n")
                     .arg(f.tela, -l0)
                     .arg(f.controle, -l1)
                     .arg(f.precisa, 7)
                     .arg(f.tem, 3)
                     .arg(f.problema);
    // noquote prints the line breaks as such instead of escaping them.
    qInfo().noquote() << saida;
}

} // namespace

// Opens the screens one after another in a single main window of fixed size. Findings gather in
// m_v and are asserted at the end of a slot, so one run lists the offenders together instead of
// stopping at the first.
class TestScreenLayout : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    fb::Attachment &db() { return m_db->db(); }
    std::unique_ptr<TfSys0001> m_w;
    Verificador m_v;

    // Deletes the windows outright rather than closing them, so no close handling can keep one
    // open for the next screen.
    void fechaTelas()
    {
        const auto subs = m_w->mdiArea->subWindowList();
        for (QMdiSubWindow *s : subs)
            delete s;
        Verificador::esvazia();
        // processEvents does not carry out deletions asked for with deleteLater at this level, so
        // they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens one screen, checks each form found in the MDI area and closes them again. The catcher
    // and Modal are made first because opening may block in a dialog; such dialogs are checked
    // under the same label.
    void abre(const QString &rotulo, const QString &cdTela, const QString &objeto, const QString &deParam = QString())
    {
        qortest::MessageCatcher mensagens;
        Modal modal(m_v, rotulo);
        fAbreTela(nullptr, cdTela, objeto, deParam);
        Verificador::esvazia();
        const auto subs = m_w->mdiArea->subWindowList();
        for (QMdiSubWindow *s : subs) {
            QWidget *form = fTelaDaJanela(s);
            if (!form)
                continue;
            // the form whole inside the area of a maximised main window, and inside its window:
            // a window scrolls only when its screen is larger than the area
            const QSize moldura = s->size() - s->widget()->size();
            // The larger of hint and minimum in each direction, plus the window frame: 800x500 and
            // 820x400 with a frame of 8x30 give 828x530. A form without a layout has an invalid
            // hint, and its minimum size then decides.
            const QSize minimo = form->minimumSizeHint().expandedTo(form->minimumSize()) + moldura;
            const QSize area = m_w->mdiArea->viewport()->size();
            if (minimo.width() > area.width() || minimo.height() > area.height())
                m_v.falta(rotulo, form, QStringLiteral("janela maior que a área"),
                          minimo.width() > area.width() ? minimo.width() : minimo.height(),
                          minimo.width() > area.width() ? area.width() : area.height());
            else if (auto *rolagem = qobject_cast<QScrollArea *>(s->widget());
                     rolagem && (rolagem->horizontalScrollBar()->isVisible() || rolagem->verticalScrollBar()->isVisible()))
                m_v.falta(rotulo, form, QStringLiteral("tela rola na janela"), form->width() + moldura.width(),
                          s->width());
            // Without a layout a plain widget gives no valid minimum hint to compare with.
            if (form->layout() && (form->width() < form->minimumSizeHint().width()
                                   || form->height() < form->minimumSizeHint().height()))
                m_v.falta(rotulo, form, QStringLiteral("tela menor que o que contém"),
                          form->minimumSizeHint().width(), form->width());
            m_v.checaTela(rotulo, form);
            m_v.checaDicas(rotulo, form);
        }
        fechaTelas();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        pRegistraConsultas();
        pRegistraTelas();
        qortest::clearLogin();
        pDefineUsuario(QStringLiteral("adm"));
        pDefineFilial(QStringLiteral("01"));
        m_w = std::make_unique<TfSys0001>(nullptr, TfSys0001::Inicio::SemInicializacao);
        // a maximised window on a 1280x900 display, less the window manager's title bar
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
        // the offscreen screen is smaller than that: the size is given, not maximised
        m_w->setWindowState(Qt::WindowNoState);
        m_w->setGeometry(0, 0, 1280, 876);
        Verificador::esvazia();
        // The hint width and the MDI area follow from this size, so a window that refused it would
        // make the later findings meaningless.
        QCOMPARE(m_w->size(), QSize(1280, 876));
        m_w->pAtlzAcessoRapido();
        Verificador::esvazia();
        // The text room of the first status panel: its contents less the label's margin on both
        // sides, read after the layout has settled.
        m_v.larguraDica = m_w->pnStatus[0]->contentsRect().width() - 2 * m_w->pnStatus[0]->margin();
        m_v.fonteDica = m_w->pnStatus[0]->font();
    }
    void cleanupTestCase()
    {
        // The window is null when initTestCase stopped before making it. It goes before m_db,
        // since its screens work on that database.
        if (m_w)
            fechaTelas();
        m_w.reset();
        qortest::clearLogin();
        m_db.reset();
    }

    void everyScreen()
    {
        // every screen of the menu, then with the options that show more on the screens
        const QorMatrix telas = fGetMatrixTabela(nullptr, {QStringLiteral("cdtela"), QStringLiteral("cdobj")},
                                                 QStringLiteral("systela"),
                                                 QStringLiteral("coalesce(idsubmenu, 'N') <> 'S' and cdobj is not null "
                                                                "order by cdtela"));
        // A query that returned few or no rows would let the test pass with hardly a screen
        // opened.
        QVERIFY(telas.size() > 20);
        for (const QStringList &t : telas)
            if (fTelaRegistrada(t.value(1).trimmed()))
                abre(t.value(0), t.value(0), t.value(1).trimmed());
        abre(QStringLiteral("Sobre"), QString(), QStringLiteral("SOBRE"));
        abre(QStringLiteral("Ajuda"), QString(), QStringLiteral("QUICKHELP"));

        // Nothing sets these options back, so later steps on the same database,
        // condensedPartnerScreen included, run after this change.
        for (const char *coluna : {"IDCLIFOR_AVAL", "IDCLIFOR_VEIC", "IDCLIFOR_CPFCNPJ", "IDCLIMOSTRAABACONTR",
                                   "IDCLIMOSTRAHISTORICO", "IDFILTRARFILIAL", "IDCADPRO_TREEVIEW", "IDMOSTRA_VIDAUTIL",
                                   "IDCADPRO_PRDS", "IDCADPRO_PRD"})
            exec(db(), QStringLiteral("update SYSCONFIG set %1 = 'S'").arg(QLatin1String(coluna)));
        for (const QStringList &t : telas) {
            const QString obj = t.value(1).trimmed();
            // The suffix keeps these findings apart from those of the first pass, which would
            // otherwise count as repeats.
            if (obj == QLatin1String("CADCLIFOR") || obj == QLatin1String("CADPRO"))
                abre(t.value(0) + QStringLiteral(" (tudo ligado)"), t.value(0), obj);
        }

        // the look-ups and the search dialog of their lists
        for (const char *nome : {"CNSCADGRPPRO", "CNSCADPRO", "CNSCADUNMED", "CNSCADPAIS", "CNSCADUF", "CNSCADCID",
                                 "CNSCADCEP", "CNSCADFUNC", "CNSCADCLIFOR", "CNSCADTIPO", "CNSADMUSUA", "CNSADMGRPUSUA",
                                 "CNSSYSTELA", "CNSSYSGRPTELA", "CNSSYSFIL", "CNSSYSTPSISTEMA", "CNSPRDPESAGEMETIQ",
                                 "CNSPRDPESAGEMTRANSP", "CNSPRDPESAGEMTIMER"}) {
            qortest::MessageCatcher mensagens;
            Modal modal(m_v, QString::fromLatin1(nome));
            // Makes Modal check the list as well. It returns to 0 before the assertion below,
            // which may leave the function, so other dialogs are not held to it.
            m_v.linhasMinimas = 8;
            fConsulta(nullptr, QString::fromLatin1(nome), 1);
            m_v.linhasMinimas = 0;
            // A look-up that opened no dialog would otherwise pass unchecked.
            QVERIFY2(modal.vistos >= 1, nome);
        }
        {
            // Declared before the dialog that receives its address, so it is destroyed after it.
            // The dialog is shown without its own event loop and is checked directly, with no
            // Modal.
            TQorDisplayGrid g;
            TQorSearchDialog d(&g, 5, 1, true, QStringLiteral("A"));
            d.show();
            Verificador::esvazia();
            m_v.checaTela(QStringLiteral("pesquisa"), &d);
        }

        // the main window itself, with its quick-access panel open and folded
        m_v.checaTela(QStringLiteral("principal"), m_w.get());
        m_w->pAcessoRapido(m_w->sbEsconder);
        Verificador::esvazia();
        m_v.checaTela(QStringLiteral("principal (painel dobrado)"), m_w.get());
        // The second call with the same button unfolds the panel, leaving the window as it was for
        // the next slot.
        m_w->pAcessoRapido(m_w->sbEsconder);
        Verificador::esvazia();

        // Printed before the assertion, which leaves the function when it fails.
        if (!m_v.faltas.isEmpty())
            imprime(m_v.faltas);
        QVERIFY2(m_v.faltas.isEmpty(),
                 qPrintable(QStringLiteral("%1 controls do not show what they hold").arg(m_v.faltas.size())));
    }

    // The condensed partner screen, as a menu entry with its parameter opens it.
    void condensedPartnerScreen()
    {
        // m_v is shared by the slots, so findings left by everyScreen would fail this test too.
        m_v.faltas.clear();
        // The parameter selects the condensed form, and the label sets its findings apart from
        // those of the full screen.
        abre(QStringLiteral("CAD1400 (resumida)"), QStringLiteral("CAD1400"), QStringLiteral("CADCLIFOR"),
             QStringLiteral("TELA_RESUMIDA"));
        if (!m_v.faltas.isEmpty())
            imprime(m_v.faltas);
        QVERIFY(m_v.faltas.isEmpty());
    }
};
QOR_DB_TEST(TestScreenLayout)

#include "tst_layout.moc"
