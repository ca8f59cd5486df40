#include "UQorControles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextEdit>

// Plain widgets by their Qt kind; the form controls take the text through their
// "text" property.
void pAtribuiValor(QWidget *controle, const QString &valor)
{
    if (!controle)
        return;
    if (auto *e = qobject_cast<QLineEdit *>(controle)) {
        e->setText(valor);
    } else if (auto *c = qobject_cast<QComboBox *>(controle)) {
        if (c->isEditable()) {
            c->setEditText(valor);
        } else {
            int i = c->findData(valor);
            if (i < 0)
                i = c->findText(valor);
            c->setCurrentIndex(i);
        }
    } else if (auto *b = qobject_cast<QAbstractButton *>(controle); b && b->isCheckable()) {
        const QString v = valor.trimmed().toUpper();
        b->setChecked(v == QStringLiteral("S") || v == QStringLiteral("V") || v == QStringLiteral("TRUE"));
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(controle)) {
        p->setPlainText(valor);
    } else if (auto *t = qobject_cast<QTextEdit *>(controle)) {
        t->setPlainText(valor);
    } else if (auto *l = qobject_cast<QLabel *>(controle)) {
        l->setText(valor);
    } else {
        controle->setProperty("text", valor);
    }
}

void pAtribuiValorGrid(QWidget *grid, int coluna, int linha, const QString &valor)
{
    if (!grid || QByteArray(grid->metaObject()->className()).toUpper() != "TQORGRID")
        return;
    QMetaObject::invokeMethod(grid, "SetCellText", Q_ARG(int, coluna), Q_ARG(int, linha), Q_ARG(QString, valor));
}
