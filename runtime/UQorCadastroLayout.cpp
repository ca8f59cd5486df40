#include "UQorCadastroLayout.h"

#include "QorControlBase.h"
#include "QorControls.h"
#include "UQorCadastro.h"
#include "UQorControles.h"

#include <QGridLayout>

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
