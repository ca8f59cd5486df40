#pragma once
// The child window of the main window that holds one screen. The screen sits in a
// scroll area, so a screen larger than the workspace keeps every control and the
// window's title bar reachable; closing the screen closes its window, and while the
// window closes its fields run no exit checks. Ctrl+F4 from any control of the screen
// closes it, on every platform (the window's own menu binds its close to another key
// on some).

#include <QMdiSubWindow>
#include <QPointer>

class QorJanelaTela : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit QorJanelaTela(QWidget *form, QWidget *parent = nullptr);
    QWidget *tela() const { return m_tela; }

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void marcaFechando(bool fechando);
    QPointer<QWidget> m_tela;
    bool m_fechando = false;
};

// The window that holds a screen: its child window, or the form itself when it is a window.
QWidget *fJanelaDaTela(QWidget *form);
// The screen a child window holds (null when it holds none).
QWidget *fTelaDaJanela(QMdiSubWindow *janela);
// Closes a screen together with its window.
void pFechaTela(QWidget *form);
