#pragma once
// The child window of the main window that holds one screen. The screen sits in a
// scroll area, so a screen larger than the workspace keeps every control and the
// window's title bar reachable; closing the screen closes its window, and while the
// window closes its fields run no exit checks. Ctrl+F4 from any control of the screen
// closes it, on every platform (the window's own menu binds its close to another key
// on some). A window that the workspace no longer holds (the main window made smaller)
// moves and shrinks into it, its screen scrolling; the workspace grown again gives it back
// the size it had.

#include <QMdiSubWindow>
#include <QPointer>

class QorJanelaTela : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit QorJanelaTela(QWidget *form, QWidget *parent = nullptr);
    QWidget *tela() const { return m_tela; }
    // Going away: its close accepted (the workspace no longer holds it, its deletion still to
    // come), or its screen closed itself and the window closes next.
    bool saindo() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void marcaFechando(bool fechando);
    // Into the workspace it lies in: as much of the size it was given as the workspace holds.
    void cabeNaArea();
    QPointer<QWidget> m_tela;
    QPointer<QWidget> m_area; // the workspace's viewport, followed as it is resized
    QSize m_tamanho;          // the size given by its opening or by the operator
    bool m_ajustando = false;
    bool m_fechando = false;
};

// The window that holds a screen: its child window, or the form itself when it is a window.
QWidget *fJanelaDaTela(QWidget *form);
// The screen a child window holds (null when it holds none).
QWidget *fTelaDaJanela(QMdiSubWindow *janela);
// Closes a screen together with its window.
void pFechaTela(QWidget *form);
// Whether a screen in a child window is going away (see QorJanelaTela::saindo); false for a
// screen that is a window of its own.
bool fTelaSaindo(QWidget *form);
