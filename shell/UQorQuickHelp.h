#pragma once
// The quick help: the keyboard shortcuts of the form components in a borderless child
// window beside the main window's quick-access panel.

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

    // Stands the window beside the quick-access panel with the main window's height less 130.
    void pPosiciona();
};

// Registers the about box (SOBRE) and the quick help (QUICKHELP) with the launcher.
void pRegistraTelasAjuda();
