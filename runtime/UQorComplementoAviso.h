#pragma once
// What an action could not do because the link to the database was lost, said in the network
// notice's own box (one box for the one event).

#include <QString>

// While it lives, the network notice, should one be given, adds `complemento`. Its end puts
// back what was added before it, unless another one has replaced its own meanwhile (one
// made later and ended first goes as it came: an end out of order leaves nothing behind).
class QorComplementoAviso
{
public:
    explicit QorComplementoAviso(const QString &complemento);
    ~QorComplementoAviso();
    QorComplementoAviso(const QorComplementoAviso &) = delete;
    QorComplementoAviso &operator=(const QorComplementoAviso &) = delete;

private:
    QString m_antes;
    QString m_proprio;
};

// How many network notices were given so far (one more: a notice was given meanwhile).
int fAvisosConexao();
// How many times a read or a save met a lost link so far, told or not (one more: an action
// met it meanwhile).
int fQuedasEncontradas();
