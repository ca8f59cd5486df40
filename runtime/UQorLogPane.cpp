/*
 * Keeps guarded pointers to the widgets the main window registers and works on them from free
 * functions, so a caller needs no access to the window. The two registering functions fill this
 * shared state; the others read it and skip a widget that is null or already destroyed. The
 * network notice also remembers the window's background between a showing and the hiding that
 * follows.
 */
#include "UQorLogPane.h"

#include <QAbstractButton>
#include <QColor>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace {
QPointer<QPlainTextEdit> g_reLog;
QPointer<QAbstractButton> g_bEscondeLog;
QPointer<QWidget> g_janela;
QPointer<QWidget> g_avisoRede;
// True from the showing that saved the background until the hiding that puts it back; g_corJanela
// and g_preencheJanela count only while it is true.
bool g_coresGuardadas = false;
QColor g_corJanela;
bool g_preencheJanela = false;
} // namespace

void pRegistraLog(QPlainTextEdit *reLog, QAbstractButton *bEscondeLog)
{
    g_reLog = reLog;
    g_bEscondeLog = bEscondeLog;
}

void pAdicionaLog(const QString &texto)
{
    if (!g_reLog)
        return;
    QString t = texto;
    // CR LF goes first: were the lone CR replaced before it, each CR LF would become two line
    // breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    g_reLog->appendPlainText(t);
    if (g_reLog->isVisible())
        g_reLog->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
}

void pMostraLog()
{
    if (g_reLog) {
        g_reLog->setEnabled(true);
        g_reLog->setVisible(true);
    }
    if (g_bEscondeLog) {
        g_bEscondeLog->setEnabled(true);
        g_bEscondeLog->setVisible(true);
    }
}

void pEscondeLog()
{
    if (g_reLog) {
        g_reLog->setVisible(false);
        g_reLog->setEnabled(false);
    }
    if (g_bEscondeLog) {
        g_bEscondeLog->setVisible(false);
        g_bEscondeLog->setEnabled(false);
    }
}

QString fTextoLog()
{
    return g_reLog ? g_reLog->toPlainText() : QString();
}

void pRegistraAvisoRede(QWidget *janela, QWidget *aviso)
{
    // Colours saved from the window registered before must not be painted on this one.
    g_coresGuardadas = false;
    g_janela = janela;
    g_avisoRede = aviso;
}

void pAvisoRede(bool mostra)
{
    if (g_avisoRede)
        g_avisoRede->setVisible(mostra);
    if (!g_janela)
        return;
    // A second showing in a row finds the window already yellow; saving again would make yellow
    // the colour to restore.
    if (mostra && !g_coresGuardadas) {
        // the window's own colours (the branch's) come back when the notice goes
        g_corJanela = g_janela->palette().color(QPalette::Window);
        g_preencheJanela = g_janela->autoFillBackground();
        g_coresGuardadas = true;
    }
    if (mostra) {
        QPalette p = g_janela->palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x80));
        g_janela->setPalette(p);
        g_janela->setAutoFillBackground(true);
    } else if (g_coresGuardadas) {
        // Starts from the present palette, so other roles changed meanwhile are kept.
        QPalette p = g_janela->palette();
        p.setColor(QPalette::Window, g_corJanela);
        g_janela->setPalette(p);
        g_janela->setAutoFillBackground(g_preencheJanela);
        g_coresGuardadas = false;
    }
}
