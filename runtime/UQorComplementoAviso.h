#pragma once
// What an action could not do because the link to the database was lost, said in the network
// notice's own box (one box for the one event).

#include <QString>

// While it lives, the network notice, should one be given, adds `complemento`.
class QorComplementoAviso
{
public:
    explicit QorComplementoAviso(const QString &complemento);
    ~QorComplementoAviso();
    QorComplementoAviso(const QorComplementoAviso &) = delete;
    QorComplementoAviso &operator=(const QorComplementoAviso &) = delete;

private:
    QString m_antes;
};

// How many network notices were given so far (one more: a notice was given meanwhile).
int fAvisosConexao();
