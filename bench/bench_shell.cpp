// Shell figures: building the menu for 500 registered screens, and creating and
// showing the login dialog (the part of the road to login that belongs to the shell).
#include "UQorMenu.h"
#include "USysLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    QorMatrix linhas;
    for (int i = 0; i < 500; ++i) {
        const QString grp = QStringLiteral("G%1").arg(i / 50, 2, 10, QLatin1Char('0'));
        const int menu = (i % 50) / 10 + 1;
        const int item = i % 10;
        linhas << QStringList{QStringLiteral("%1%2%3").arg(grp).arg(menu).arg(item),
                              QStringLiteral("Tela %1").arg(i),
                              item == 0 ? QStringLiteral("S") : QStringLiteral("N"),
                              QStringLiteral("OBJ%1").arg(i),
                              grp,
                              QStringLiteral("Grupo ") + grp,
                              QString::number(i / 50),
                              QString::number(menu),
                              QString::number(item == 0 ? 0 : 1),
                              item == 0 ? QStringLiteral("S") : QStringLiteral("N"),
                              QString::number(item)};
    }
    QMenuBar barra;
    QorMenuAcoes acoes;
    acoes.tela = [](QAction *) {};
    const int voltas = 20;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < voltas; ++i)
        pMontaMenu(&barra, linhas, acoes);
    std::printf("menu build, 500 screens: %.2f ms (goal 50 ms)\n", double(t.nsecsElapsed()) / 1e6 / voltas);

    t.restart();
    auto *dlg = new TfSysLogin;
    dlg->show();
    QCoreApplication::processEvents();
    std::printf("login dialog created and shown: %.2f ms\n", double(t.nsecsElapsed()) / 1e6);
    delete dlg;
    return 0;
}
