#include "QorDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace qordialogs {

namespace {
Presenter &current()
{
    static Presenter p;
    return p;
}

bool show(Kind kind, QWidget *parent, const QString &text)
{
    if (current())
        return current()(kind, parent, text);
    QMessageBox box(parent ? parent->window() : QApplication::activeWindow());
    box.setText(text);
    switch (kind) {
    case Kind::Confirmation: {
        box.setWindowTitle(QStringLiteral("Confirmação"));
        box.setIcon(QMessageBox::Question);
        QPushButton *yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
    case Kind::Information:
        box.setWindowTitle(QStringLiteral("Informação"));
        box.setIcon(QMessageBox::Information);
        break;
    case Kind::Warning:
        box.setWindowTitle(QStringLiteral("Aviso"));
        box.setIcon(QMessageBox::Warning);
        break;
    case Kind::Error:
        box.setWindowTitle(QStringLiteral("Erro"));
        box.setIcon(QMessageBox::Critical);
        break;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return true;
}
} // namespace

void setPresenter(Presenter presenter)
{
    current() = std::move(presenter);
}

const Presenter &presenter()
{
    return current();
}

bool confirm(QWidget *parent, const QString &text)
{
    return show(Kind::Confirmation, parent, text);
}

void inform(QWidget *parent, const QString &text)
{
    show(Kind::Information, parent, text);
}

void warn(QWidget *parent, const QString &text)
{
    show(Kind::Warning, parent, text);
}

void error(QWidget *parent, const QString &text)
{
    show(Kind::Error, parent, text);
}

ScopedPresenter::ScopedPresenter(Presenter p) : m_previous(current())
{
    current() = std::move(p);
}

ScopedPresenter::~ScopedPresenter()
{
    current() = std::move(m_previous);
}

} // namespace qordialogs
