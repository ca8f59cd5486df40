/*
 * Builds the main menu bar from the rows of a user's screens and turns a click on an entry back
 * into a screen to open. pMontaMenu discards the old menus, then adds the fixed utilities menu,
 * one menu for each group of rows and the help menu. An entry carries its target in itself: the
 * object name holds the screen's object and the caption starts with its code. fTelaDoMenu takes
 * both apart again for MenuClick, so the way names and captions are put together must stay in step
 * with the way they are read.
 */
#include "UQorMenu.h"

#include "UQorChamaTela.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "UQorSessao.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

namespace {

// Positions in a row of fLinhasMenu. They must follow the column order of the query behind it, so
// a column that is not read here still needs its place.
enum Coluna { cCdTela, cDeTela, cIdSep, cCdObj, cCdGrpTela, cDeGrpTela, cNuOrder, cNuMenu, cNuSubMenu, cIdSubMenu, cNuItSubMenu };

QAction *adicionaItem(QMenu *menu, const QString &nome, const QString &texto, const std::function<void(QAction *)> &click,
                      QStyle::StandardPixmap icone = QStyle::SP_CustomBase)
{
    QAction *a = menu->addAction(texto);
    a->setObjectName(nome);
    if (icone != QStyle::SP_CustomBase)
        a->setIcon(menu->style()->standardIcon(icone));
    // The action is also the context of the connection, so the handler goes away with it. Without
    // a handler the entry is made but not connected, which lets the caller attach one that takes
    // no argument.
    if (click)
        QObject::connect(a, &QAction::triggered, a, [a, click] { click(a); });
    return a;
}

} // namespace

QorMatrix fLinhasMenu(const QString &usuario)
{
    // the login's read holds the logged-in user's
    return fLeParteSessao(nullptr, QorParteSessao::Menu, usuario);
}

void pMontaMenu(QMenuBar *barra, const QorMatrix &linhas, const QorMenuAcoes &acoes)
{
    barra->clear();
    // the old menus may still be inside the handling of the item that led here
    const auto antigos = barra->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    for (QMenu *m : antigos) {
        m->hide();
        // clear() takes the entries off the bar but leaves the menu objects as its children.
        // Detaching them keeps the next rebuild from finding them again; the deletion waits for
        // the event loop, as the clicked action may belong to one of them.
        m->setParent(nullptr);
        m->deleteLater();
    }

    QMenu *util = barra->addMenu(QStringLiteral("&Utilitários"));
    util->setObjectName(QStringLiteral("mnu_Util"));
    util->menuAction()->setObjectName(QStringLiteral("mnu_Util"));
    adicionaItem(util, QStringLiteral("utl_Salvar"), QStringLiteral("  &Salvar"), acoes.util, QStyle::SP_DialogSaveButton);
    adicionaItem(util, QStringLiteral("utl_Limpar"), QStringLiteral("  &Limpar"), acoes.util, QStyle::SP_DialogResetButton);
    util->addSeparator()->setObjectName(QStringLiteral("sep0_1"));
    QAction *logoff = adicionaItem(util, QStringLiteral("utl_LogOff"), QStringLiteral("  Efetuar logo&ff"), {}, QStyle::SP_BrowserReload);
    if (acoes.logoff)
        QObject::connect(logoff, &QAction::triggered, logoff, [f = acoes.logoff] { f(); });
    QAction *sair = adicionaItem(util, QStringLiteral("utl_Sair"), QStringLiteral("  Sai&r do sistema"), {}, QStyle::SP_DialogCloseButton);
    if (acoes.sair)
        QObject::connect(sair, &QAction::triggered, sair, [f = acoes.sair] { f(); });

    // Counts on through all groups, so no two separators made here share a name.
    int nuSep = 2;
    auto separador = [&nuSep](QMenu *m) { m->addSeparator()->setObjectName(QStringLiteral("sep_%1").arg(nuSep++)); };

    QStringList grupos;
    QMenu *grupo = nullptr;
    QMenu *subMenu = nullptr;
    for (int i = 0; i < linhas.size(); ++i) {
        const QStringList &l = linhas.at(i);
        const QString cdGrp = l.value(cCdGrpTela);
        // Only a code not met before changes `grupo`. The rows of a group must therefore be
        // adjacent: a late row of an earlier group would land in the menu open at that moment.
        if (!grupos.contains(cdGrp)) {
            grupos << cdGrp;
            grupo = barra->addMenu(l.value(cDeGrpTela));
            const QString nome = QStringLiteral("mnu%1_%2").arg(i).arg(cdGrp);
            grupo->setObjectName(nome);
            grupo->menuAction()->setObjectName(nome);
            // a sub-menu belongs to its own group: the next group starts without one
            subMenu = nullptr;
        }
        if (!grupo)
            continue;
        const bool sep = l.value(cIdSep) == QLatin1String("S");
        if (sep)
            separador(grupo);
        const QString nuMenu = l.value(cNuMenu);
        const QString nuSubMenu = l.value(cNuSubMenu);
        // Such a row makes no entry, but by now it has opened its group and placed its separator.
        if (nuMenu == QLatin1String("0") && nuSubMenu == QLatin1String("0"))
            continue;
        const QString cdObj = l.value(cCdObj);
        // With group 001, menu 2, sub-menu 1 and item 3 the caption starts with 0012103.
        // fTelaDoMenu reads the screen code from these first seven characters.
        const QString legenda = cdGrp + nuMenu + nuSubMenu + fLPad(l.value(cNuItSubMenu), u'0', 2) + QStringLiteral(" - ")
                                + l.value(cDeTela);
        // A sub-menu stays current until the next one or a new group. Rows with an item number
        // above 0 go into it; those with 0, or before any sub-menu, go straight into the group.
        if (l.value(cIdSubMenu) == QLatin1String("S")) {
            subMenu = grupo->addMenu(legenda);
            const QString nome = QStringLiteral("smn%1_%2").arg(i).arg(cdObj);
            subMenu->setObjectName(nome);
            subMenu->menuAction()->setObjectName(nome);
        } else if (l.value(cNuItSubMenu).toInt() > 0 && subMenu) {
            if (sep)
                separador(subMenu);
            // The row index keeps names unique when two rows open the same object: imn5_X and
            // imn9_X both lead to X.
            adicionaItem(subMenu, QStringLiteral("imn%1_%2").arg(i).arg(cdObj), legenda, acoes.tela);
        } else {
            adicionaItem(grupo, QStringLiteral("imn%1_%2").arg(i).arg(cdObj), legenda, acoes.tela);
        }
    }

    QMenu *ajuda = barra->addMenu(QStringLiteral("A&juda"));
    ajuda->setObjectName(QStringLiteral("mnu_Ajuda"));
    ajuda->menuAction()->setObjectName(QStringLiteral("mnu_Ajuda"));
    adicionaItem(ajuda, QStringLiteral("imn_QuickHelp"), QStringLiteral("  &Ajuda rápida..."), acoes.tela,
                 QStyle::SP_DialogHelpButton);
    adicionaItem(ajuda, QStringLiteral("imn_Sobre"), QStringLiteral("  &Sobre..."), acoes.tela,
                 QStyle::SP_MessageBoxInformation);
}

void pAtlzMenu(QMenuBar *barra, const QorMenuAcoes &acoes)
{
    pMontaMenu(barra, fLinhasMenu(fUsuarioAtual()), acoes);
}

bool fTelaDoMenu(const QAction *item, QString *objeto, QString *cdTela)
{
    const QString nome = item->objectName();
    if (!nome.startsWith(QLatin1String("imn")))
        return false;
    // Splits at the first underscore, so an object name with underscores of its own stays whole:
    // imn12_A_B gives A_B.
    const int p = nome.indexOf(u'_');
    if (objeto)
        *objeto = p < 0 ? QString() : nome.mid(p + 1);
    // The mnemonic marks go first, otherwise an & within the code would take one of the seven
    // places.
    if (cdTela)
        *cdTela = QString(item->text()).remove(u'&').left(7);
    return true;
}

// The action itself is passed as the caller. An entry whose name does not start with imn, such as
// utl_Salvar, opens nothing.
void MenuClick(QAction *item)
{
    QString objeto, cdTela;
    if (fTelaDoMenu(item, &objeto, &cdTela))
        fAbreTela(item, cdTela, objeto, QString());
}
