#pragma once
// The e-mail test of the electronic-invoice settings: one invoice file sent by SMTP with
// the page's server, port, user and password. The server's certificate is always
// verified; the secure switch asks for TLS (implicit on port 465, STARTTLS elsewhere).

#include <QString>
#include <QStringList>

class QWidget;

struct TEmailNfe
{
    QString servidor;
    int porta = 25;
    QString usuario;       // also the sender's address
    QString senha;
    bool seguro = false;
    QString destino;
    QStringList copias;    // blank ones are skipped
    QString assunto;
    QString corpo;
    QString remetenteNome;
    QString anexo;         // file attached as it is
};

// Sends at once; false with the reason in Portuguese in erro.
bool fEnviaEmailNfe(const TEmailNfe &email, QString &erro);
// Sends on a worker thread and returns; a failure is shown afterwards (warning box
// owned by form) instead of passing for success.
void pEnviaEmailNfe(QWidget *form, const TEmailNfe &email);
