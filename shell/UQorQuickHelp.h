#pragma once
// The quick help: the keyboard shortcuts of the form components in a borderless child
// window beside the main window's quick-access panel.

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TfQorQuickHelp : public QWidget
{
    Q_OBJECT
public:
    explicit TfQorQuickHelp(QWidget *parent = nullptr);

    QPlainTextEdit *mmAjuda = nullptr;
    QPushButton *bFechar = nullptr;

    // The lines of the help, blanks included.
    static QStringList fLinhas();

    // Stands the window beside the quick-access panel with the main window's height less 130,
    // moved left of the live weight of the screen that opened it when it would cover it, and
    // gives it the keyboard (on "Fechar").
    void pPosiciona();
    // The screen whose help button opened the window.
    QPointer<QWidget> chamador;

protected:
    // Esc and Alt+F close it
    bool event(QEvent *e) override;
};

// Registers the about box (SOBRE) and the quick help (QUICKHELP) with the launcher.
void pRegistraTelasAjuda();
