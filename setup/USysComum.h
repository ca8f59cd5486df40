#pragma once
// What the system-setup screens share: the support user, the question before a system
// type is changed, and the private folder the type scripts are written to.

#include "UQorDireitos.h"

#include <QString>

class QWidget;


// "Deseja realmente Alterar as Configurações do tipo do Sistema?", asked again until
// "Sim" or "Não" is chosen; true for "Sim".
bool fConfirmaTipoSistema();

// Writes a script file into the folder "Qorvane" under the temporary folder, both
// readable by the user alone. The file is only a copy for the user to look at: nothing
// reads it back. False (after the warning) when the folder cannot be made. A script that
// holds secrets (the parameters' hashes) is removed by its caller when the capture ends.
// The path of a script file in the folder "Qorvane" of the temporary folder.
QString fArquivoScript(const QString &nomeArquivo);
bool fGravaArquivoScript(const QString &nomeArquivo, const QString &texto);

// Every empty constant '' of a script written as NULL (a doubled quote inside a value
// stays).
QString fVaziosComoNulo(const QString &script);
