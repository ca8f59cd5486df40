#pragma once
// Each process of the program keeps, in a file of its own in the data folder ("conexoes"),
// the numbers of its database connections from the moment it knows them (a server's
// connections, from then on, until they are ended on the server), with what tells that process apart from any other: its
// number, its start time, a random token of its own, this computer's boot and process space.
// A save's two halves carry that token in their description. What a process that died left on
// a server (connections, halves in limbo) is then found by a later start on this computer from
// those files alone, and only there: a server connection or a half that no file of this
// computer names is another computer's, whatever its host name and process number.

#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

// The random token of this process (hexadecimal), the same all its life.
QString fTokenProcesso();

// This computer's host name as a process's file and a save's halves carry it (no blanks).
QString fNomeComputador();

// Start time of a process of this computer (clock ticks since boot), 0 when it cannot be read
// (no such process, or one this user may not see).
qint64 fInicioProcesso(qint64 pid);

// Starts keeping this process's file in the present data folder (moved there when it was
// kept in another one before): called before the first connection is made.
void pRegistraConexoesProprias();

// The file of another process of this computer and of this user.
struct QorRegistroProcesso
{
    QString arquivo;
    QString token;
    qint64 pid = 0;
    // certainly ended: its number is gone or taken by a process started at another time, or the
    // computer has been started again since
    bool morto = false;
    std::vector<std::pair<QString, qint64>> conexoes; // database, server number
};

// The files of the other processes of this computer and of this user (those of other users are
// left to them: their processes may be hidden from this one). Local reads only.
std::vector<QorRegistroProcesso> fRegistrosOutrosProcessos();

// Whether a file of a process that died is there (something it left on a server may wait to be
// ended or settled).
bool fHaRegistroDeProcessoMorto();

// Removes the file of a process that died, once what it left is ended and settled.
void pApagaRegistro(const QorRegistroProcesso &registro);
