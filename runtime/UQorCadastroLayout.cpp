#include "UQorCadastroLayout.h"

#include "QorControlBase.h"
#include "QorControls.h"
#include "QorGrid.h"
#include "UQorCadastro.h"
#include "UQorControles.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QStyle>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>

QorCadastroLayout::QorCadastroLayout(TfQorCadastro *form)
    : m_form(form)
    , m_grade(new QGridLayout(form))
{
    m_grade->setColumnStretch(2, 1);
}

void QorCadastroLayout::campo(const QString &rotulo, QWidget *w, bool liga)
{
    campo(rotulo, w, liga, 1);
}

void QorCadastroLayout::campo(const QString &rotulo, QWidget *w, bool liga, int colunas)
{
    auto *l = new TQorLabel(rotulo, m_form);
    l->setBuddy(w);
    m_grade->addWidget(l, m_linha, 0, Qt::AlignRight);
    m_grade->addWidget(w, m_linha, 1, 1, colunas);
    ++m_linha;
    if (liga)
        m_form->pLigaControle(w);
}

TQorComboEdit *QorCadastroLayout::comboEdit(const QString &rotulo, int maxLength, bool lpadZeros)
{
    auto *c = new TQorComboEdit(m_form);
    c->setMaxLength(maxLength);
    c->LPadZeros = lpadZeros;
    c->setMaximumWidth(40 + 12 * maxLength);
    campo(rotulo, c);
    return c;
}

TQorEdit *QorCadastroLayout::edit(const QString &rotulo)
{
    auto *e = new TQorEdit(m_form);
    campo(rotulo, e, true, 2);
    return e;
}

TQorNumericEdit *QorCadastroLayout::numeric(const QString &rotulo)
{
    auto *n = new TQorNumericEdit(m_form);
    n->setMaximumWidth(120);
    campo(rotulo, n);
    return n;
}

TQorCheckBox *QorCadastroLayout::checkBox(const QString &legenda)
{
    auto *c = new TQorCheckBox(legenda, m_form);
    m_grade->addWidget(c, m_linha, 1, 1, 2);
    ++m_linha;
    m_form->pLigaControle(c);
    return c;
}

TQorEdit *QorCadastroLayout::nome()
{
    auto *e = new TQorEdit(m_form);
    e->setFocusPolicy(Qt::NoFocus);
    pDesabilitaCampos(m_form, {e});
    m_grade->addWidget(e, m_linha - 1, 2);
    return e;
}

void QorCadastroLayout::linha(QWidget *w, bool liga)
{
    m_grade->addWidget(w, m_linha, 0, 1, 3);
    m_grade->setRowStretch(m_linha, 1);
    m_esticou = true;
    ++m_linha;
    if (liga)
        m_form->pLigaControle(w);
}

void QorCadastroLayout::fim()
{
    if (!m_esticou)
        m_grade->setRowStretch(m_linha, 1);
}

QString fTextoInteiroCampo(QLineEdit *e)
{
    if (const QVariant proprio = e->property(kTextoInteiroCampo); proprio.isValid())
        return proprio.toString();
    // a mask's positions filled with digits (letters with a wide one)
    auto daMascara = [](QString mascara) {
        const qsizetype ponto = mascara.indexOf(u';');
        if (ponto >= 0)
            mascara = mascara.left(ponto);
        QString t;
        for (qsizetype i = 0; i < mascara.size(); ++i) {
            const QChar c = mascara.at(i);
            if (c == u'\\' && i + 1 < mascara.size())
                t += mascara.at(++i);
            else if (QStringLiteral("09#").contains(c))
                t += u'0';
            else if (QStringLiteral("LlAaCcXxHhBbNn").contains(c))
                t += u'W';
            else if (!QStringLiteral("!<>{}[]").contains(c))
                t += c;
        }
        return t;
    };
    if (qobject_cast<TQorDateEdit *>(e))
        return QStringLiteral("00/00/0000");
    if (auto *c = qobject_cast<TQorComboEdit *>(e)) {
        if (!c->EditMask().isEmpty())
            return daMascara(c->EditMask());
        // a code shows whole; a longer text (a file name) scrolls
        if (c->MaxLength() > 0 && c->MaxLength() <= kMaiorCodigo)
            return QString(c->MaxLength(), c->LPadZeros ? u'0' : u'W');
        return QString();
    }
    if (auto *n = qobject_cast<TQorNumericEdit *>(e)) {
        const auto v = Currency::parseSql(n->DecimalPlaces() > 0 ? QStringLiteral("999999.") + QString(n->DecimalPlaces(), u'9')
                                                                 : QStringLiteral("999999"));
        return QorFormatFloat(n->DisplayFormat(), v.value_or(Currency()));
    }
    if (!e->inputMask().isEmpty())
        return daMascara(e->inputMask());
    return QString();
}

int fLarguraParaTexto(QLineEdit *e, const QString &texto)
{
    // the size hint is seventeen "x" plus everything around the text
    const QFontMetrics fm = e->fontMetrics();
    const int moldura = e->sizeHint().width() - 17 * fm.horizontalAdvance(u'x');
    return moldura + fm.horizontalAdvance(texto);
}

namespace {

// A width the form gave a control, raised to what it needs: a fixed width grows, a width
// under a layout gets it as its minimum.
void alarga(QWidget *w, int precisa)
{
    if (w->minimumWidth() > 0 && w->minimumWidth() == w->maximumWidth()) {
        if (w->maximumWidth() < precisa)
            w->setFixedWidth(precisa);
        return;
    }
    if (w->maximumWidth() < precisa)
        w->setMaximumWidth(precisa);
    if (w->minimumWidth() < precisa)
        w->setMinimumWidth(precisa);
    if (w->width() < precisa)
        w->resize(precisa, w->height());
}

constexpr char kColunasInteiras[] = "qorColunasInteiras";

// The grid at least as wide as its visible columns side by side, its indicator, frame and bar.
void larguraDasColunas(TQorCustomGrid *g)
{
    int largura = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
    if (g->verticalHeader()->isVisibleTo(g))
        largura += g->verticalHeader()->width();
    for (int i = 0; i < g->Columns()->Count(); ++i)
        if (g->Columns()->Items(i)->Visible() && g->Columns()->Items(i)->Width() > 0)
            largura += g->Columns()->Items(i)->Width();
    if (g->minimumWidth() < largura)
        g->setMinimumWidth(largura);
}

} // namespace

void pColunasInteiras(TQorCustomGrid *g)
{
    g->setProperty(kColunasInteiras, true);
    larguraDasColunas(g);
}

void pAjustaColunas(TQorCustomGrid *g)
{
    QHeaderView *h = g->horizontalHeader();
    const QFontMetrics celula(g->font());
    const int margem = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const int seta = h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + 4;
    for (int i = 0; i < g->Columns()->Count(); ++i) {
        TQorColumn *c = g->Columns()->Items(i);
        // the title is drawn in its own font (bold unless the screen says otherwise)
        const QFontMetrics titulo(c->Title()->Font());
        int precisa = titulo.horizontalAdvance(c->Title()->Caption()) + margem + (c->Sort() ? seta : 0);
        // a date or a time shows whole: its format with digits in place of its letters
        QString valor = c->TypeColumn() == tcDateTime && c->DisplayMask().isEmpty() ? QStringLiteral("00/00/0000")
                                                                                     : c->DisplayMask();
        if (c->TypeColumn() == tcDateTime || valor.contains(QLatin1String("hh")) || valor.contains(QLatin1String("dd"))) {
            for (QChar &ch : valor)
                if (ch.isLetter())
                    ch = u'0';
            precisa = std::max(precisa, celula.horizontalAdvance(valor) + 6);
        }
        if (c->LeftZeros() > 0)
            precisa = std::max(precisa, celula.horizontalAdvance(QString(c->LeftZeros(), u'0')) + 6);
        if (c->Visible() && c->Width() > 0 && c->Width() < precisa)
            c->SetWidth(precisa);
    }
    // the width the screen gave the grid for its columns grows with them
    if (g->property(kColunasInteiras).toBool())
        larguraDasColunas(g);
}

void pAjustaLarguras(QWidget *form)
{
    const auto grades = form->findChildren<TQorCustomGrid *>();
    for (TQorCustomGrid *g : grades)
        pAjustaColunas(g);
    const auto combos = form->findChildren<TQorComboBox *>();
    for (TQorComboBox *c : combos) {
        // the widest item whole
        const QComboBox::SizeAdjustPolicy antes = c->sizeAdjustPolicy();
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        const int precisa = c->sizeHint().width();
        c->setSizeAdjustPolicy(antes);
        if (c->count() > 0)
            alarga(c, precisa);
    }
    const auto edits = form->findChildren<QLineEdit *>();
    for (QLineEdit *e : edits) {
        if (e->width() <= 1 || e->maximumWidth() <= 1)
            continue; // a field of no size only holds the focus for a moment
        QString texto = fTextoInteiroCampo(e);
        // free text scrolls, but ten characters of it stay in sight
        if (texto.isEmpty() && qobject_cast<TQorEdit *>(e) && !e->isReadOnly() && e->maxLength() >= 10)
            texto = QString(10, u'0');
        if (texto.isEmpty())
            continue;
        alarga(e, fLarguraParaTexto(e, texto));
    }
    // a page that scrolls does so downwards only: the form is as wide as its widest page
    const auto areas = form->findChildren<QScrollArea *>();
    for (QScrollArea *a : areas) {
        auto *pilha = qobject_cast<QStackedWidget *>(a->parentWidget());
        if (!a->widgetResizable() || !a->widget() || !pilha || !qobject_cast<QTabWidget *>(pilha->parentWidget()))
            continue;
        const int precisa = a->widget()->minimumSizeHint().width() + a->verticalScrollBar()->sizeHint().width()
                            + 2 * a->frameWidth();
        if (a->minimumWidth() < precisa)
            a->setMinimumWidth(precisa);
    }
}
