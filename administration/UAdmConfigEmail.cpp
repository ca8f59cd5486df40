/*
 * Sends one message with a file attached over SMTP through libcurl and reports a failure as
 * Portuguese text. fEnviaEmailNfe does the work on the calling thread: it checks its input,
 * prepares an easy handle with transport, envelope, headers and MIME parts, performs the transfer
 * and releases the handle. pEnviaEmailNfe runs the same function on a worker thread with its own
 * copy of the data and passes a failure back to the GUI thread; a success is silent there.
 */
#include "UAdmConfigEmail.h"

#include "QorDialogs.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <curl/curl.h>

namespace {

// A header value: plain when it is ASCII, else encoded as UTF-8 words.
QByteArray cabecalho(const QString &texto)
{
    bool ascii = true;
    // Control characters also count as not plain, so a line break in the text ends up inside the
    // base64 and cannot start another header line.
    for (QChar c : texto)
        if (c.unicode() > 126 || c.unicode() < 32)
            ascii = false;
    if (ascii)
        return texto.toLatin1();
    return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
}

// Owns a curl_slist. libcurl keeps just the pointer it is given, so a Lista has to stay alive
// until the transfer is over.
struct Lista
{
    curl_slist *l = nullptr;
    ~Lista() { curl_slist_free_all(l); }
    // curl_slist_append copies the string, so a temporary may be passed.
    void add(const QByteArray &s) { l = curl_slist_append(l, s.constData()); }
};

} // namespace

bool fEnviaEmailNfe(const TEmailNfe &email, QString &erro)
{
    if (email.servidor.isEmpty()) {
        erro = QStringLiteral("Servidor SMTP não informado.");
        return false;
    }
    if (email.destino.isEmpty()) {
        erro = QStringLiteral("E-mail de destino não informado.");
        return false;
    }
    if (!QFileInfo::exists(email.anexo)) {
        erro = QStringLiteral("Arquivo não encontrado: ") + email.anexo;
        return false;
    }
    // The static runs the global set-up once, before the first handle, even when two worker
    // threads arrive here together.
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(iniciado);
    CURL *c = curl_easy_init();
    if (!c) {
        erro = QStringLiteral("Não foi possível iniciar o envio do e-mail.");
        return false;
    }
    const int porta = email.porta > 0 ? email.porta : (email.seguro ? 587 : 25);
    const bool implicito = email.seguro && porta == 465;
    const QByteArray url = (implicito ? QByteArray("smtps://") : QByteArray("smtp://")) + email.servidor.toUtf8() + ':' +
                           QByteArray::number(porta);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // With CURLUSESSL_ALL the transfer fails if TLS cannot be had, instead of going on in clear
    // text.
    if (email.seguro)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    // Keeps libcurl from using signals for its timeouts, which matters because this may run on a
    // worker thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const QByteArray usuario = email.usuario.toUtf8(), senha = email.senha.toUtf8();
    if (!usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    const QByteArray de = '<' + usuario + '>';
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    Lista destinatarios;
    // This envelope list decides who receives the message; the To and Cc headers further down are
    // what the reader sees.
    destinatarios.add('<' + email.destino.toUtf8() + '>');
    QStringList copias;
    for (const QString &cc : email.copias)
        if (!cc.trimmed().isEmpty()) {
            copias << cc.trimmed();
            destinatarios.add('<' + cc.trimmed().toUtf8() + '>');
        }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinatarios.l);

    Lista cabecalhos;
    cabecalhos.add("From: " + cabecalho(email.remetenteNome) + " " + de);
    cabecalhos.add("To: <" + email.destino.toUtf8() + ">");
    if (!copias.isEmpty())
        cabecalhos.add("Cc: " + copias.join(QStringLiteral(", ")).toUtf8());
    cabecalhos.add("Subject: " + cabecalho(email.assunto));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.l);

    curl_mime *mime = curl_mime_init(c);
    curl_mimepart *texto = curl_mime_addpart(mime);
    const QByteArray corpo = email.corpo.toUtf8();
    curl_mime_data(texto, corpo.constData(), size_t(corpo.size()));
    curl_mime_type(texto, "text/plain; charset=UTF-8");
    curl_mimepart *arquivo = curl_mime_addpart(mime);
    const QByteArray caminho = email.anexo.toLocal8Bit();
    curl_mime_filedata(arquivo, caminho.constData());
    curl_mime_type(arquivo, "application/xml");
    curl_mime_encoder(arquivo, "base64");
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);

    // Zeroed so that an empty first byte means libcurl left no detail; the general text for the
    // code is used then.
    char buffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, buffer);
    const CURLcode r = curl_easy_perform(c);
    curl_mime_free(mime);
    curl_easy_cleanup(c);
    if (r != CURLE_OK) {
        const QString detalhe = buffer[0] ? QString::fromLocal8Bit(buffer) : QString::fromLatin1(curl_easy_strerror(r));
        erro = QStringLiteral("Não foi possível enviar o e-mail: ") + detalhe;
        return false;
    }
    return true;
}

void pEnviaEmailNfe(QWidget *form, const TEmailNfe &email)
{
    // The pointer turns null if the window is destroyed while the mail is still going out.
    QPointer<QWidget> dono(form);
    QThread *t = QThread::create([dono, email] {
        QString erro;
        if (fEnviaEmailNfe(email, erro))
            return;
        // the failure is told in the window's thread
        QMetaObject::invokeMethod(qApp, [dono, erro] { qordialogs::warn(dono, erro); }, Qt::QueuedConnection);
    });
    // Nobody keeps the thread pointer, so the object deletes itself when its work ends.
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
}
