#include "UQorQuickHelp.h"

#include "UQorAbout.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "USys0001.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
            QStringLiteral("- Ctrl + F: Abre a tela de procura")};
}

TfQorQuickHelp::TfQorQuickHelp(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fQorQuickHelp"));
    setWindowTitle(QStringLiteral("Ajuda rápida"));

    mmAjuda = new QPlainTextEdit(this);
    mmAjuda->setObjectName(QStringLiteral("mmAjuda"));
    mmAjuda->setPlainText(fLinhas().join(QLatin1Char('\n')));
    mmAjuda->setEnabled(false);
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::TypeWriter);
    fixa.setFixedPitch(true);
    mmAjuda->setFont(fixa);
    QPalette pal = mmAjuda->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(grupo, QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
        pal.setColor(grupo, QPalette::Text, Qt::black);
    }
    mmAjuda->setPalette(pal);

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
    auto *principal = qobject_cast<TfSys0001 *>(area ? area->window() : nullptr);
    if (!area)
        return;
    const int altura = qMax(100, area->window()->height() - 130);
    // the child-window area ends where the quick-access panel starts: stand 5 pixels left of it
    int direita = area->viewport()->width();
    if (principal && principal->pnAcessoRapido && principal->pnAcessoRapido->isVisible()) {
        const QPoint p = principal->pnAcessoRapido->mapTo(principal, QPoint(0, 0));
        direita = area->viewport()->mapFrom(principal, p).x();
    }
    janela->setGeometry(direita - 5 - 294, 0, 294, altura);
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
    ajuda.cria = [](QWidget *) -> QWidget * { return new TfQorQuickHelp; };
    ajuda.verificaDireito = false;
    ajuda.prepara = false;
    ajuda.ajusta = [](QWidget *form, QObject *, const QString &) {
        auto *sub = qobject_cast<QMdiSubWindow *>(fJanelaDaTela(form));
        if (sub && !(sub->windowFlags() & Qt::FramelessWindowHint))
            sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    };
    ajuda.depois = [](QWidget *form) {
        if (auto *f = qobject_cast<TfQorQuickHelp *>(form))
            f->pPosiciona();
    };
    pRegistraTela(QStringLiteral("QUICKHELP"), ajuda);
}
