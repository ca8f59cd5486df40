/*
 * Shows the keyboard shortcuts as fixed text in a window placed over the screen area, and
 * registers that window and the about box with the launcher. The launcher's hooks drive the help:
 * one stores the weighing screen it was opened from and drops the frame, the next calls
 * pPosiciona, which reads that stored screen, so the hooks must run in that order. pPosiciona sets
 * the window's geometry first and then shrinks the font until the text from fLinhas fits. The
 * closing keys are caught in event(), ahead of the shortcuts of the windows around it.
 */
#include "UQorQuickHelp.h"

#include "UQorAbout.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "USys0001.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Used twice: joined as the text of the memo, and measured in pPosiciona for its longest line and
// its number of lines. A longer or an added line therefore makes the font smaller. The columns are
// lined up with spaces, which only works in a fixed-pitch font.
QStringList TfQorQuickHelp::fLinhas()
{
    return {QString(),
            QStringLiteral("Atalhos:"),
            QStringLiteral("- F2        : Salvar o registro"),
            QStringLiteral("- Shift + F2: Excluir o registro"),
            QStringLiteral("- F4        : Abrir tela de consulta"),
            QStringLiteral("- F5        : Limpar a tela/Incluir novo"),
            QStringLiteral("- F6        : Abrir tela de relatórios"),
            QStringLiteral("- Ctrl + F7 : Primeiro registro"),
            QStringLiteral("- F7        : Registro anterior"),
            QStringLiteral("- F8        : Registro posterior"),
            QStringLiteral("- Ctrl + F8 : Último registro"),
            QString(),
            QString(),
            QStringLiteral("Atalhos para grids:"),
            QStringLiteral("- F2          : Salvar o registro"),
            QStringLiteral("- Shift + F2  : Excluir o registro"),
            QStringLiteral("- F4          : Abre tela de consulta"),
            QStringLiteral("- F5          : Cancelar / Limpar"),
            QStringLiteral("- Ctrl + A    : Atualiza tabela"),
            QStringLiteral("- Ctrl + Enter: Editar a célula"),
            QStringLiteral("   "),
            QString(),
            QStringLiteral("Atalhos para grids de consulta:"),
            QStringLiteral("- Ctrl + A: Atualiza tabela"),
            QStringLiteral("- Ctrl + F: Abre a tela de procura"),
            // the keys below are the program's own, each as the README tells it: the look-ups'
            // choice, the ways out of a grid, the main window's and the pages' keys
            QStringLiteral("- Alt + Z : Atualiza a lista"),
            QStringLiteral("- Enter   : Escolher o registro"),
            QStringLiteral("- Esc     : Cancelar a consulta"),
            QString(),
            QStringLiteral("Mais atalhos para grids:"),
            QStringLiteral("- Esc           : Desfazer a célula"),
            QStringLiteral("- Ctrl + Tab    : Sair da grade"),
            QStringLiteral("- Ctrl+Shift+Tab: Voltar da grade"),
            QString(),
            QStringLiteral("Atalhos da janela principal:"),
            QStringLiteral("- F12        : Acesso rápido"),
            QStringLiteral("- Ctrl + F4  : Fechar a tela"),
            QStringLiteral("- Ctrl + Tab : Tela usada antes"),
            QStringLiteral("- Ctrl + PgDn: Próxima página"),
            QStringLiteral("- Ctrl + PgUp: Página anterior"),
            QStringLiteral("- Esc        : Fechar a tela (*)"),
            QStringLiteral("  (*) ADM1200 a ADM1700, CAD1300,"),
            QStringLiteral("      CAD1400 e as janelas à parte"),
            QString(),
            QStringLiteral("Pesagem de caminhões:"),
            QStringLiteral("- Alt + E: Entrada"),
            QStringLiteral("- Alt + D: Saída")};
}

TfQorQuickHelp::TfQorQuickHelp(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fQorQuickHelp"));
    setWindowTitle(QStringLiteral("Ajuda rápida"));

    mmAjuda = new QPlainTextEdit(this);
    mmAjuda->setObjectName(QStringLiteral("mmAjuda"));
    mmAjuda->setPlainText(fLinhas().join(QLatin1Char('\n')));
    // Disabled, the memo takes no focus and no typing, so the keys go to the button and from there
    // up to event().
    mmAjuda->setEnabled(false);
    QFont fixa(QStringLiteral("Courier New"));
    // The style hint lets Qt choose another typewriter font where Courier New is not installed,
    // which keeps the columns aligned.
    fixa.setStyleHint(QFont::TypeWriter);
    fixa.setFixedPitch(true);
    mmAjuda->setFont(fixa);
    QPalette pal = mmAjuda->palette();
    // The memo is disabled, so it is painted with the Disabled group; setting only the other two
    // would leave its text grey.
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(grupo, QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
        pal.setColor(grupo, QPalette::Text, Qt::black);
    }
    mmAjuda->setPalette(pal);
    // a line never breaks: the font is made to fit the window's width instead (pPosiciona)
    mmAjuda->setLineWrapMode(QPlainTextEdit::NoWrap);

    bFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    bFechar->setObjectName(QStringLiteral("bFechar"));
    bFechar->setToolTip(QStringLiteral("Fecha a tela de ajuda rápida"));
    connect(bFechar, &QPushButton::clicked, this, [this] {
        pFechaTela(this);
    });

    auto *baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(bFechar);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(mmAjuda, 1);
    v->addLayout(baixo);
}

void TfQorQuickHelp::pPosiciona()
{
    QWidget *janela = fJanelaDaTela(this);
    auto *area = fAreaTelas();
    // With no area this gives null as well, so the test for the area can follow it. A window of
    // another class also gives null, and then the quick-access panel is not considered.
    auto *principal = qobject_cast<TfSys0001 *>(area ? area->window() : nullptr);
    if (!area)
        return;
    // the main window's height less its bars, and never past the workspace's bottom: the log
    // pane, when shown, takes the lower part of the window, and "Fechar" stays in sight
    const int altura = qMax(100, qMin(area->window()->height() - 130, area->viewport()->height()));
    // the child-window area ends where the quick-access panel starts: stand 5 pixels left of it
    int direita = area->viewport()->width();
    if (principal && principal->pnAcessoRapido && principal->pnAcessoRapido->isVisible()) {
        const QPoint p = principal->pnAcessoRapido->mapTo(principal, QPoint(0, 0));
        // Panel and workspace have different parents, so the panel's corner goes through the main
        // window's coordinates into those of the viewport, where the subwindow is placed.
        direita = area->viewport()->mapFrom(principal, p).x();
    }
    // With direita at 1000 the window starts at 701 and covers 701 to 994, which leaves the 5 free
    // pixels.
    QRect lugar(direita - 5 - 294, 0, 294, altura);
    // the live weight of the weighing screen that opened it stays in sight: the help stands
    // left of it when there is room, else right of it
    QWidget *peso = chamador ? chamador->findChild<QWidget *>(QStringLiteral("vlPesoAtual")) : nullptr;
    // mapTo needs an ancestor as its target, so a weight shown in a window outside the workspace
    // is passed over.
    if (peso && peso->isVisible() && area->viewport()->isAncestorOf(peso)) {
        QRect caixa(peso->mapTo(area->viewport(), QPoint(0, 0)), peso->size());
        // The box around the weight is kept clear, not just the label. When the label sits
        // directly on the stored widget, that box would be the whole widget, so the label's own
        // rectangle stays in use.
        if (auto *grupo = peso->parentWidget(); grupo && grupo != chamador && area->viewport()->isAncestorOf(grupo))
            caixa = QRect(grupo->mapTo(area->viewport(), QPoint(0, 0)), grupo->size());
        if (lugar.intersects(caixa)) {
            // With a width of 294, a box starting at 800 moves the help to 501. A box starting at
            // 200 would give -99, so the help goes to its right, held back so that it does not
            // pass the right edge of the workspace.
            if (caixa.left() - 5 - lugar.width() >= 0)
                lugar.moveLeft(caixa.left() - 5 - lugar.width());
            else
                lugar.moveLeft(qMin(caixa.right() + 5, area->viewport()->width() - lugar.width()));
        }
    }
    janela->setGeometry(lugar);

    // the longest line whole on one line, and every line in sight: the memo is disabled and
    // cannot be scrolled
    QString maisLonga;
    // Counting characters is enough to find the widest line because the font has a fixed pitch.
    for (const QString &l : fLinhas())
        if (l.size() > maisLonga.size())
            maisLonga = l;
    // The geometry was set just above; without activating the layout the viewport could still
    // report its earlier size to the measurements below.
    if (layout())
        layout()->activate();
    // The document's margin lies on both sides of the text, and 2 pixels are added as slack: a
    // margin of 4 gives 10.
    const int margem = 2 * int(mmAjuda->document()->documentMargin()) + 2;
    const int util = mmAjuda->viewport()->width() - margem;
    const int alto = mmAjuda->viewport()->height() - margem;
    const int linhas = int(fLinhas().size());
    QFont f = mmAjuda->font();
    // Goes down half a point at a time until both width and height fit, or 6 points are reached.
    // For 47 lines in 600 pixels a line spacing of 13 needs 611 and is too tall, while 12 needs
    // 564 and fits. It starts from the current font, so a later call never enlarges it again.
    while (f.pointSizeF() > 6
           && (QFontMetrics(f).horizontalAdvance(maisLonga) > util || QFontMetrics(f).lineSpacing() * linhas > alto))
        f.setPointSizeF(f.pointSizeF() - 0.5);
    mmAjuda->setFont(f);

    // the keyboard goes to the help: Esc and Alt+F close it
    if (auto *sub = qobject_cast<QMdiSubWindow *>(janela))
        area->setActiveSubWindow(sub);
    // Set after the activation, since activating a subwindow can move the focus itself.
    bFechar->setFocus(Qt::OtherFocusReason);
}

bool TfQorQuickHelp::event(QEvent *e)
{
    // Qt first asks with ShortcutOverride whether the focused widget wants the key. Accepting it
    // there keeps it from firing a shortcut and brings it back as a KeyPress, which does the
    // closing. The button leaves these keys unhandled, so both events reach its parent here.
    if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // The keypad flag is ignored, but other modifiers must match exactly: Shift+Esc does not
        // close the window.
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        const bool fecha = (k->key() == Qt::Key_Escape && mods == Qt::NoModifier)
                        || (k->key() == Qt::Key_F && mods == Qt::AltModifier);
        if (fecha) {
            // before the workspace's and the main menu's own keys take it
            e->accept();
            if (e->type() == QEvent::KeyPress)
                pFechaTela(this);
            return true;
        }
    }
    return QWidget::event(e);
}

void pRegistraTelasAjuda()
{
    QorTela sobre;
    sobre.cria = [](QWidget *dono) -> QWidget * { return new TfQorAbout(dono); };
    sobre.modal = true;
    sobre.novaCadaVez = true;
    sobre.verificaDireito = false;
    sobre.prepara = false;
    pRegistraTela(QStringLiteral("SOBRE"), sobre);

    QorTela ajuda;
    // The owner handed in is ignored and the form is created without a parent, unlike the about
    // box above.
    ajuda.cria = [](QWidget *) -> QWidget * { return new TfQorQuickHelp; };
    ajuda.verificaDireito = false;
    ajuda.prepara = false;
    ajuda.ajusta = [](QWidget *form, QObject *chamador, const QString &) {
        if (auto *f = qobject_cast<TfQorQuickHelp *>(form)) {
            QWidget *tela = nullptr;
            // Climbs from the caller to the nearest widget that has a vlPesoAtual somewhere below
            // it. Without a caller or a match the result is null.
            for (QObject *o = chamador; o && !tela; o = o->parent())
                if (auto *w = qobject_cast<QWidget *>(o); w && w->findChild<QWidget *>(QStringLiteral("vlPesoAtual")))
                    tela = w;
            // Assigned even when null, so a help window that is already open does not keep the
            // screen of an earlier call.
            f->chamador = tela;
        }
        auto *sub = qobject_cast<QMdiSubWindow *>(fJanelaDaTela(form));
        // The flags are changed only while the frame is still there; a window found open again is
        // left as it is.
        if (sub && !(sub->windowFlags() & Qt::FramelessWindowHint))
            sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    };
    ajuda.depois = [](QWidget *form) {
        if (auto *f = qobject_cast<TfQorQuickHelp *>(form))
            f->pPosiciona();
    };
    pRegistraTela(QStringLiteral("QUICKHELP"), ajuda);
}
