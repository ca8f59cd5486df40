#pragma once
// The quick-access box of the main window: a screen code (or a history entry) opens
// its screen; a few plain words drive the log pane and the debug mode.

#include "UQorUtils.h"

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

// Per-computer setting holding the debug command word (default "SAOFYBR").
inline constexpr const char *kQorPalavraDepuracaoKey = "Depuracao/Palavra";
// The special right a user needs to switch the debug mode.
inline constexpr const char *kQorAcessoDepuracao = "MODO DEPURACAO";

QString fPalavraDepuracao();

struct QorComandoRapido
{
    enum Tipo { Nada, Log, DepuracaoLiga, DepuracaoDesliga, Limpa, Tela };
    Tipo tipo = Nada;
    QString codigo; // the screen code for Tela
};

// Reads the box's text: trimmed, cut at the first "-" (a picked history entry gives
// its code), then the commands in order, else a screen code.
QorComandoRapido fComandoRapido(const QString &texto, const QString &palavraDepuracao);

// Opens a screen code typed in the box: the registry's object name (not for a
// sub-menu divider; from SYSTELA as the session's openings keep it, else from the
// database), the history row and the three-day clean-up, then the launcher.
// False when the code is not a screen, or its rights could not be read. On a server the history row is written in the
// background (see UQorGravacaoFundo.h): `historicoGravado` runs once it is written and the
// screen has opened (not when it could not be written) (unless `contexto` is gone by then), the moment to read the history again.
bool fAbreTelaRapida(QWidget *form, const QString &cdTela, QObject *contexto = nullptr,
                     std::function<void()> historicoGravado = {});

// The box's history entries for the logged-in user: "code - description", the most
// recently opened first.
QStringList fHistoricoTelas();

// The six screen buttons' object names the logged-in user may open.
QStringList fTelasAcessoRapido();
