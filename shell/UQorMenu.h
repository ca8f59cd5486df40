#pragma once
// The main window's menu, built from the screen registry (SYSTELA, SYSGRPTELA) and
// the logged-in user's rights. The items keep fixed object names, so the menu can be
// found again by them.

#include "UQorUtils.h"

#include <QString>
#include <functional>

class QAction;
class QMenuBar;
class QObject;

struct QorMenuAcoes
{
    std::function<void(QAction *)> tela;  // every screen entry and the help entries (MenuClick)
    std::function<void(QAction *)> util;  // "utl_Salvar" and "utl_Limpar" (UtilClick)
    std::function<void()> logoff;         // "utl_LogOff"
    std::function<void()> sair;           // "utl_Sair"
};

// The rows of the menu query for a user: cdtela, detela, idsep, cdobj, cdgrptela,
// degrptela, nuOrder, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu.
QorMatrix fLinhasMenu(const QString &usuario);

// Clears the bar and builds "&Utilitários", one item per screen group, then "A&juda".
void pMontaMenu(QMenuBar *barra, const QorMatrix &linhas, const QorMenuAcoes &acoes);

// Rebuilds the menu for the logged-in user.
void pAtlzMenu(QMenuBar *barra, const QorMenuAcoes &acoes);

// The screen an entry opens: object name (after the first "_" of the entry's name)
// and screen code (first seven characters of the caption without "&"). False for an
// item whose name does not begin with "imn".
bool fTelaDoMenu(const QAction *item, QString *objeto, QString *cdTela);

// MenuClick: opens the entry's screen through the launcher.
void MenuClick(QAction *item);
