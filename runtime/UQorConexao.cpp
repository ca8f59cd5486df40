#include "UQorConexao.h"
#include "UQorComplementoAviso.h"

#include "FbClient.h"
#include "FbOnce.h"
#include "FbEnvironment.h"
#include "QorXolla.h"
#include "QorXollaPermite.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorDuasFases.h"
#include "UQorEsperaServidor.h"
#include "UQorLogPane.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "USysProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

struct EstadoConexao
{
    bool principalPerdida = false;
    bool logPerdida = false;
    bool avisado = false;   // the notice was given since the link was lost
    bool tentou = false;    // a try to connect again failed in this action
    bool avisouNestaAcao = false; // the notice was given in this action
    QString palavras;       // the server's words of the last failure
    struct Pendente
    {
        qint64 transacao;
        QString marca;
        QString tela;
        QPointer<QWidget> form;
        bool rele;
        QString seGravada; // what the box adds when the save may have been done
    };
    std::vector<Pendente> pendentes; // saves whose commit was not confirmed
    quint64 naoConfirmadas = 0;      // how many were registered, ever
    std::vector<std::function<void()>> aoReconectar;
    QStringList marcasARemover; // of saves answered, removed by the next save
    QString complementoAviso; // added to the notice given now (fTrataConexaoPerdida)
    int avisos = 0;           // notices given so far
    int quedas = 0;           // lost links met by reads and saves so far
};

EstadoConexao &estadoConexao()
{
    static EstadoConexao e;
    return e;
}

const QString kQuebraConexao = QStringLiteral("\r\n");

QString agoraConexao()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Whether a connection still reaches its server (one round trip).
bool conexaoResponde(fb::Attachment &db)
{
    if (!db.isAttached())
        return false;
    try {
        db.ping();
        return true;
    } catch (const fb::Error &) {
        return false;
    }
}

// The next action may try again: the flag lives until the event loop runs again.
void tentouNestaAcao()
{
    EstadoConexao &s = estadoConexao();
    if (s.tentou)
        return;
    s.tentou = true;
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { estadoConexao().tentou = false; });
    else
        s.tentou = false;
}

} // namespace

QString fPalavrasDaQueda(const QString &texto)
{
    struct Frase
    {
        const char *padrao;
        const char *traducao;
    };
    static const Frase frases[] = {
        {"^Error reading data from the connection\\.?$", "erro ao ler dados da conexão com o servidor"},
        {"^Error writing data to the connection\\.?$", "erro ao enviar dados pela conexão com o servidor"},
        {"^Unable to complete network request to host \"(.*)\"\\.?$",
         "não foi possível completar a comunicação com o servidor \"\\1\""},
        {"^Failed to establish a connection\\.?$", "não foi possível estabelecer a conexão"},
        {"^connection shutdown$", "a conexão foi encerrada"},
        {"^connection lost to database$", "a conexão com o banco de dados foi perdida"},
        {"^Connection refused$", "conexão recusada"},
        {"^Connection reset by peer$", "conexão interrompida pelo servidor"},
        {"^Connection timed out$", "tempo de conexão esgotado"},
        {"^No route to host$", "servidor inacessível"},
        {"^Broken pipe$", "conexão interrompida"},
        {"^send_packet/send$", "falha no envio"},
        {"^receive_packet/recv$", "falha no recebimento"},
    };
    static const std::vector<std::pair<QRegularExpression, QString>> tabela = [] {
        std::vector<std::pair<QRegularExpression, QString>> t;
        for (const Frase &f : frases)
            t.emplace_back(QRegularExpression(QString::fromUtf8(f.padrao), QRegularExpression::CaseInsensitiveOption),
                           QString::fromUtf8(f.traducao));
        return t;
    }();
    QStringList linhas;
    for (QString linha : texto.split(u'\n', Qt::SkipEmptyParts)) {
        linha = linha.trimmed();
        if (linha.startsWith(u'-'))
            linha = linha.mid(1).trimmed();
        if (linha.isEmpty())
            continue;
        for (const auto &[padrao, traducao] : tabela) {
            const QRegularExpressionMatch m = padrao.match(linha);
            if (m.hasMatch()) {
                linha = traducao;
                if (m.lastCapturedIndex() >= 1)
                    linha.replace(QStringLiteral("\\1"), m.captured(1));
                break;
            }
        }
        // "errno = 104" and the like say again what the line before said
        static const QRegularExpression numero(QStringLiteral("^(\\w+ )?errno = \\d+$"));
        if (numero.match(linha).hasMatch() && !linhas.isEmpty())
            continue;
        if (!linhas.contains(linha))
            linhas << linha;
    }
    if (linhas.isEmpty())
        return texto;
    QString r = linhas.join(QStringLiteral("; "));
    r[0] = r[0].toUpper();
    return r;
}

namespace {

// Marks which of the connections no longer reaches its server.
void marcaPerdidas(const fb::Error &e)
{
    EstadoConexao &s = estadoConexao();
    s.palavras = fPalavrasDaQueda(e.message());
    if (!fQorDM)
        return;
    const bool principal = !conexaoResponde(fQorDM->SQLConnection);
    const bool log = bConectadoLog && !conexaoResponde(fQorDM->SQLConnection_Syslog);
    s.principalPerdida = s.principalPerdida || principal;
    s.logPerdida = s.logPerdida || log;
    if (!s.principalPerdida && !s.logPerdida)
        s.principalPerdida = true; // the error said so, whichever it was
}

int &avisosAbertos()
{
    static int n = 0;
    return n;
}

void avisaConexaoPerdida(bool sempre)
{
    EstadoConexao &s = estadoConexao();
    if (s.avisado && !sempre)
        return;
    // one notice per action: a save whose own check read met the drop first is not told
    // again by the executor
    if (s.avisouNestaAcao)
        return;
    const bool primeiro = !s.avisado;
    s.avisado = true;
    s.avisouNestaAcao = true;
    // the action ends when the event loop runs again after the notice's box (the box's
    // own loop is still inside the action)
    const auto fimDaAcao = qScopeGuard([&s] {
        if (QCoreApplication::instance())
            QTimer::singleShot(0, QCoreApplication::instance(), [] { estadoConexao().avisouNestaAcao = false; });
        else
            s.avisouNestaAcao = false;
    });
    // what was typed during the given-up wait, read before the wait's window goes: its going
    // lets the action's end run, which forgets it
    const bool teclasDescartadas = fTeclasDescartadasNaAcao();
    // the wait's window, kept after the wait it stood for was given up, goes as the notice comes
    pFechaJanelaEspera();
    pAvisoRede(true);
    if (primeiro) {
        QString qual;
        if (s.principalPerdida && s.logPerdida)
            qual = QStringLiteral("os bancos de dados principal e de log");
        else if (s.logPerdida)
            qual = QStringLiteral("o banco de dados de log");
        else
            qual = QStringLiteral("o banco de dados principal");
        pAdicionaLog(QStringLiteral("Data/Hora: ") + agoraConexao() + kQuebraConexao + QStringLiteral("Conexão perdida com ") + qual
                     + QStringLiteral(": ") + s.palavras + kQuebraConexao + QStringLiteral("=-").repeated(24) + u'=');
        pMostraLog();
    }
    ++avisosAbertos();
    const auto fechado = qScopeGuard([] { --avisosAbertos(); });
    ++s.avisos;
    // what the action could not do, and what was typed during the wait that was given up
    // and is not kept: said with the notice
    const QString complemento = s.complementoAviso
                                + (teclasDescartadas ? QStringLiteral("\n\n") + fTextoTeclasDescartadas() : QString());
    pMensagemComplemento(nullptr, nullptr, 2, 270, complemento);
}

bool conectaDeNovo(fb::Attachment &db, const QString &caminho)
{
    db.detachLost();
    if (caminho.isEmpty())
        return false;
    try {
        db.attach(caminho, fBDUsuario(), fBDSenha());
        return true;
    } catch (const fb::Error &) {
        // the words of the failure that lost the link are the ones told
        return false;
    }
}

// Tells what became of the saves whose commit could not be confirmed.
void contaGravacoesPendentes()
{
    EstadoConexao &s = estadoConexao();
    if (s.pendentes.empty() || !fQorDM || !fQorDM->SQLConnection.isAttached())
        return;
    const std::vector<EstadoConexao::Pendente> pendentes = std::move(s.pendentes);
    s.pendentes.clear();
    for (const EstadoConexao::Pendente &p : pendentes) {
        const DestinoGravacao st = fDestinoGravacao(fQorDM->SQLConnection, p.transacao, p.marca);
        QString texto;
        if (st == DestinoGravacao::Concluida)
            texto = QStringLiteral("A gravação da tela %1 que não pôde ser confirmada quando a conexão caiu foi concluída "
                                   "no servidor.").arg(p.tela);
        else if (st == DestinoGravacao::NaoGravada)
            texto = QStringLiteral("A gravação da tela %1 que não pôde ser confirmada quando a conexão caiu não foi "
                                   "gravada: confira os dados e grave novamente.").arg(p.tela);
        else
            texto = QStringLiteral("Não foi possível saber se a gravação da tela %1 interrompida pela queda da conexão "
                                   "foi concluída: confira os dados.").arg(p.tela);
        // what the screen does after a save it could not do then (a file, a ticket): said in the
        // same box, not done now, in the middle of whatever the operator does now
        if (st != DestinoGravacao::NaoGravada && !p.seGravada.isEmpty())
            texto += u' ' + p.seGravada;
        pAdicionaLog(QStringLiteral("Data/Hora: ") + agoraConexao() + kQuebraConexao + texto);
        pMensagemSimples(texto);
        if (auto *r = p.rele ? dynamic_cast<QorReleitura *>(p.form.data()) : nullptr)
            r->pReleDepoisDaQueda(st == DestinoGravacao::Concluida);
    }
}

} // namespace

bool fConexaoPerdida()
{
    return estadoConexao().principalPerdida || estadoConexao().logPerdida;
}

void pAvisaConexaoPerdida()
{
    if (!fConexaoPerdida() || estadoConexao().avisouNestaAcao)
        return;
    avisaConexaoPerdida(true);
}

bool fConexaoPrincipalPerdida()
{
    return estadoConexao().principalPerdida;
}

bool fReconecta()
{
    EstadoConexao &s = estadoConexao();
    if (!fQorDM)
        return false;
    if (!fConexaoPerdida())
        return true;
    bool refez = false;
    if (s.principalPerdida && conectaDeNovo(fQorDM->SQLConnection, fBDCaminho())) {
        s.principalPerdida = false;
        refez = true;
    }
    if (s.logPerdida && bConectadoLog && conectaDeNovo(fQorDM->SQLConnection_Syslog, fBDLog())) {
        s.logPerdida = false;
        refez = true;
    }
    if (!bConectadoLog)
        s.logPerdida = false;
    if (fConexaoPerdida()) {
        tentouNestaAcao();
        return false;
    }
    s.avisado = false;
    pAvisoRede(false);
    if (refez) {
        pAdicionaLog(QStringLiteral("Data/Hora: ") + agoraConexao() + kQuebraConexao
                     + QStringLiteral("Conexão com o banco de dados restabelecida."));
        // what a save cut short left between its two commits is settled now, as at start-up,
        // once the connections lost with the link are ended on the server (what they carried
        // is then done or never will be)
        try {
            pEncerraConexoesPerdidas(fQorDM->SQLConnection);
            const QStringList linhas = bConectadoLog
                                           ? fResolveTransacoesLimbo(fQorDM->SQLConnection, fQorDM->SQLConnection_Syslog, true)
                                           : fAvisaTransacoesLimbo(fQorDM->SQLConnection);
            for (const QString &l : linhas)
                pAdicionaLog(l);
        } catch (const fb::Error &e) {
            pAdicionaLog(QStringLiteral("Não foi possível resolver as transações pendentes: ") + e.message());
        }
        const std::vector<std::function<void()>> tarefas = std::move(s.aoReconectar);
        s.aoReconectar.clear();
        for (const auto &t : tarefas)
            t();
        contaGravacoesPendentes();
    }
    return true;
}

namespace {

void garanteConexao(bool log)
{
    EstadoConexao &s = estadoConexao();
    if (!fQorDM)
        throw fb::Error(QStringLiteral("Banco de dados não conectado"));
    if (fConexaoPerdida() && !s.tentou)
        fReconecta();
    if (s.principalPerdida || (log && s.logPerdida))
        throw fb::Error::connectionLost(s.palavras.isEmpty() ? QStringLiteral("Conexão com o banco de dados perdida")
                                                            : s.palavras);
}

} // namespace

fb::Attachment &fConexaoPrincipal()
{
    garanteConexao(false);
    if (!fQorDM->SQLConnection.isAttached())
        throw fb::Error(QStringLiteral("Banco de dados não conectado"));
    return fQorDM->SQLConnection;
}

fb::Attachment &fConexaoLog()
{
    garanteConexao(true);
    if (!fQorDM->SQLConnection_Syslog.isAttached())
        throw fb::Error(QStringLiteral("Banco de dados de log não conectado"));
    return fQorDM->SQLConnection_Syslog;
}

bool fRefazConexao(const fb::Error &e)
{
    if (!e.isConnectionLost())
        return false;
    marcaPerdidas(e);
    if (estadoConexao().tentou)
        return false;
    return fReconecta();
}

namespace {

// A lost link met by a read (told once an outage) or a save (told each time).
bool trataConexaoPerdida(const fb::Error &e, bool gravacao)
{
    if (!e.isConnectionLost())
        return false;
    ++estadoConexao().quedas;
    if (!fConexaoPerdida())
        marcaPerdidas(e);
    avisaConexaoPerdida(gravacao);
    return true;
}

} // namespace

bool fAvisoConexaoAberto()
{
    return avisosAbertos() > 0;
}

bool fTrataConexaoPerdida(const fb::Error &e)
{
    return trataConexaoPerdida(e, false);
}

bool fTrataConexaoPerdida(const fb::Error &e, const QString &complemento, bool *avisou)
{
    const int antesAvisos = fAvisosConexao();
    bool perdida = false;
    {
        const QorComplementoAviso c(complemento);
        perdida = trataConexaoPerdida(e, false);
    }
    if (avisou)
        *avisou = fAvisosConexao() != antesAvisos;
    return perdida;
}

QorComplementoAviso::QorComplementoAviso(const QString &complemento)
    : m_antes(estadoConexao().complementoAviso)
    , m_proprio(complemento)
{
    estadoConexao().complementoAviso = complemento;
}

QorComplementoAviso::~QorComplementoAviso()
{
    if (estadoConexao().complementoAviso == m_proprio)
        estadoConexao().complementoAviso = m_antes;
}

int fAvisosConexao()
{
    return estadoConexao().avisos;
}

int fQuedasEncontradas()
{
    return estadoConexao().quedas;
}

bool fTrataConexaoPerdidaGravacao(const fb::Error &e)
{
    return trataConexaoPerdida(e, true);
}

namespace {

// The statements that write the mark `marca` (and remove the answered saves' marks) and
// give back the transaction's number as `saida`, closing an execute block.
QString corpoMarca(const QString &marca, const QString &saida)
{
    EstadoConexao &s = estadoConexao();
    // hexadecimal digits of our own making: nothing from outside goes into the statement
    QString sql;
    if (!s.marcasARemover.isEmpty())
        sql += QStringLiteral("delete from SYSGRAVACAO where CDGRAVACAO in ('")
               + s.marcasARemover.join(QStringLiteral("', '")) + QStringLiteral("'); ");
    return sql + QStringLiteral("insert into SYSGRAVACAO (CDGRAVACAO, DTGRAVACAO) values ('") + marca
           + QStringLiteral("', current_timestamp); ") + saida + QStringLiteral(" = current_transaction; suspend; end");
}

// Whether a statement can run inside an execute block as it runs alone: a write with
// nothing it would give back, short enough for the block.
bool juntaComMarca(const QString &comando)
{
    static const QRegularExpression devolve(QStringLiteral("\\breturning\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression escrita(QStringLiteral("^\\s*(insert|update|delete)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return comando.size() < 30000 && escrita.match(comando).hasMatch() && !devolve.match(comando).hasMatch();
}

// A save's statement as it goes into a block: without the blanks and ";" at its ends.
QString semFim(const QString &comando)
{
    QString texto = comando.trimmed();
    while (texto.endsWith(u';'))
        texto.chop(1);
    return texto;
}

} // namespace

bool fJuntaNumBloco(const QString &comando)
{
    return juntaComMarca(semFim(comando));
}

// each statement alone on its lines (a comment at its end ends there)
QString fExecutaNumBloco(fb::Attachment &db, fb::Transaction &tr, const QStringList &comandos, bool comMarca)
{
    QString sql = comMarca ? QStringLiteral("execute block returns (qor$transacao bigint) as begin\n")
                           : QStringLiteral("execute block as begin\n");
    for (const QString &comando : comandos)
        sql += semFim(comando) + QStringLiteral("\n;\n");
    if (!comMarca) {
        fb::executeOnce(db, tr, sql + QStringLiteral("end"));
        return QString();
    }
    const QString marca = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    const qint64 numero = fb::executeOnce(db, tr, sql + corpoMarca(marca, QStringLiteral("qor$transacao")), {}, true);
    if (numero >= 0)
        fb::noteTransactionId(tr, numero);
    return marca;
}

QString fMarcaGravacao(fb::Attachment &db, fb::Transaction &tr, const QString &comando)
{
    const QString texto = semFim(comando);
    if (!fb::isServerPath(db.database()) || !juntaComMarca(texto)) {
        fb::executeOnce(db, tr, comando);
        return fMarcaGravacao(db, tr);
    }
    try {
        // the statement alone on its lines, the mark after it
        return fExecutaNumBloco(db, tr, {comando}, true);
    } catch (const fb::Error &e) {
        if (e.isConnectionLost() || e.gdsCode() == fb::kCancelled)
            throw;
        // an error the statement met while it ran names its line of the block last: the
        // statement's own words are the rest
        static const QRegularExpression linha(QStringLiteral("\n?At block line: (\\d+), col: \\d+\\s*$"));
        const QRegularExpressionMatch m = linha.match(e.message());
        const int ultimaDoComando = 2 + int(texto.count(u'\n'));
        if (m.hasMatch() && m.captured(1).toInt() >= 2 && m.captured(1).toInt() <= ultimaDoComando) {
            fb::Error proprio(e.message().left(m.capturedStart()), e.sqlCode(), e.gdsCode());
            proprio.setCodes(e.codes());
            throw proprio;
        }
    }
    // refused before anything ran (the block undoes all it did when it fails), or the mark
    // refused: each on its own, as apart
    fb::executeOnce(db, tr, comando);
    return fMarcaGravacao(db, tr);
}

QString fMarcaGravacao(fb::Attachment &db, fb::Transaction &tr)
{
    // an embedded database has no link to lose
    if (!fb::isServerPath(db.database()))
        return QString();
    const QString marca = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    // the transaction's number comes back with it (asked of the server on its own, a round trip)
    const QString sql = QStringLiteral("execute block returns (tr bigint) as begin ") + corpoMarca(marca, QStringLiteral("tr"));
    try {
        const qint64 numero = fb::executeOnce(db, tr, sql, {}, true);
        if (numero >= 0)
            fb::noteTransactionId(tr, numero);
    } catch (const fb::Error &e) {
        if (e.isConnectionLost())
            throw;
        // a database whose start-up could not add the table: the save goes on unmarked
        return QString();
    }
    return marca;
}

void pGravacaoConfirmada(const QString &marca)
{
    // the marks of before were removed by this same save
    EstadoConexao &s = estadoConexao();
    s.marcasARemover.clear();
    if (!marca.isEmpty())
        s.marcasARemover << marca;
}

void pRemoveMarcasConfirmadas(fb::Attachment &db)
{
    EstadoConexao &s = estadoConexao();
    const QStringList marcas = std::exchange(s.marcasARemover, {});
    if (marcas.isEmpty() || !db.isAttached() || s.principalPerdida)
        return;
    try {
        fb::Transaction tr(db);
        // hexadecimal digits of our own making, as they were written
        fb::Statement st(db, tr, QStringLiteral("delete from SYSGRAVACAO where CDGRAVACAO in ('")
                                     + marcas.join(QStringLiteral("', '")) + QStringLiteral("')"));
        st.execute();
        st.close();
        tr.commit();
    } catch (const fb::Error &) {
        // left to the start-up's sweep
    }
}

DestinoGravacao fDestinoGravacao(fb::Attachment &db, qint64 transacao, const QString &marca)
{
    if (marca.isEmpty() || transacao < 0)
        return DestinoGravacao::Desconhecido;
    // the save's mark read (and, once found, removed): a mark that can be read was committed
    // with the save
    auto marcaGravada = [&db, &marca] {
        fb::Transaction tr(db);
        bool achou = false;
        {
            fb::Statement st(db, tr, QStringLiteral("select count(*) from SYSGRAVACAO where CDGRAVACAO = ?"));
            st.bind({fb::Param(marca)});
            st.execute();
            achou = st.fetch() && st.toInt64(0) > 0;
            st.close();
        }
        if (achou) {
            fb::Statement st(db, tr, QStringLiteral("delete from SYSGRAVACAO where CDGRAVACAO = ?"));
            st.bind({fb::Param(marca)});
            st.execute();
        }
        tr.commit();
        return achou;
    };
    try {
        // The server may still be running the transaction (its commit under way, its
        // connection not yet let go): what it wrote is read once it has ended. The server
        // lists the transactions of its live connections of this user; one whose far end
        // is gone can stay listed after its commit, so the mark is looked for meanwhile.
        QElapsedTimer espera;
        espera.start();
        // a wait longer than a moment shows its window, so that it is not taken for a hang
        constexpr int kPasso = 50;
        constexpr int kMostraApos = 500;
        constexpr int kEsperaMaxima = 30000;
        QPointer<TfSysProgress> progresso;
        const auto fechaProgresso = qScopeGuard([&progresso] {
            if (progresso)
                progresso->close();
        });
        for (;;) {
            fb::Transaction tr(db, fb::Access::ReadOnly);
            fb::Statement st(db, tr, QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$TRANSACTION_ID = ?"));
            st.bind({fb::Param(transacao)});
            st.execute();
            const bool emCurso = st.fetch() && st.toInt64(0) > 0;
            st.close();
            tr.commit();
            if (!emCurso)
                break;
            if (marcaGravada())
                return DestinoGravacao::Concluida;
            if (espera.hasExpired(kEsperaMaxima))
                return DestinoGravacao::Desconhecido;
            if (!progresso && espera.hasExpired(kMostraApos) && qobject_cast<QApplication *>(QCoreApplication::instance())) {
                progresso = new TfSysProgress(QApplication::activeWindow());
                progresso->pInicia(nullptr, 0, kEsperaMaxima / kPasso, int(espera.elapsed() / kPasso),
                                   QStringLiteral("Conferindo a gravação no servidor..."));
                progresso->show();
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            if (progresso)
                progresso->pAvanca();
            QThread::msleep(kPasso);
        }
        // prepared and left undecided: neither kept nor undone yet
        for (qint64 l : db.limboTransactions())
            if (l == transacao)
                return DestinoGravacao::Desconhecido;
        return marcaGravada() ? DestinoGravacao::Concluida : DestinoGravacao::NaoGravada;
    } catch (const fb::Error &) {
        return DestinoGravacao::Desconhecido;
    }
}

namespace {

// A screen as the operator knows it: its code and title ("CAD1600 - Cadastro de Países"),
// or its object's name when it has no title.
} // namespace

QString fNomeDaTela(const QWidget *tela)
{
    if (!tela)
        return QString();
    QString titulo = tela->windowTitle();
    const qsizetype restricoes = titulo.indexOf(QStringLiteral(" - (Tela com RESTRIÇÕES)"));
    if (restricoes >= 0)
        titulo.truncate(restricoes);
    titulo = titulo.trimmed();
    return titulo.isEmpty() ? fObjetoTela(tela) : titulo;
}

namespace {
QString nomeDaTela(const QWidget *tela)
{
    return fNomeDaTela(tela);
}
} // namespace

void pRegistraGravacaoNaoConfirmada(qint64 transacao, const QString &marca, QWidget *tela, bool rele)
{
    estadoConexao().pendentes.push_back({transacao, marca, nomeDaTela(tela), tela, rele, QString()});
    ++estadoConexao().naoConfirmadas;
}

quint64 fGravacoesNaoConfirmadas()
{
    return estadoConexao().naoConfirmadas;
}

void pComplementaGravacaoNaoConfirmada(const QString &seGravada)
{
    EstadoConexao &s = estadoConexao();
    if (!s.pendentes.empty())
        s.pendentes.back().seGravada = seGravada;
}

void pTrataGravacaoInterrompida(const fb::Error &e, qint64 transacao, const QString &marca, QWidget *tela, bool rele)
{
    if (transacao < 0) {
        // the link dropped before the commit: the server undoes the transaction
        fTrataConexaoPerdidaGravacao(e);
        return;
    }
    // the commit was sent and its answer lost: what became of it is read by its mark once
    // the server answers (at once, when it already does)
    pRegistraGravacaoNaoConfirmada(transacao, marca, tela, rele);
    if (fRefazConexao(e))
        return;
    fTrataConexaoPerdidaGravacao(e);
    pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na execução: A gravação não pôde ser confirmada: a conexão "
                                    "com o servidor caiu durante a gravação. Quando o servidor voltar a responder o "
                                    "sistema informará se ela foi concluída."));
}

bool fGravaPropria(QWidget *tela, const std::function<void(fb::Attachment &, fb::Transaction &)> &corpo)
{
    qint64 numero = -1; // the transaction's number once its commit is sent
    QString marca;
    try {
        fb::Attachment &db = fConexaoPrincipal();
        fb::Transaction tr(db);
        try {
            corpo(db, tr);
            const QString m = fMarcaGravacao(db, tr);
            const qint64 n = tr.id();
            marca = m;
            numero = n;
            tr.commit();
        } catch (...) {
            tr.rollback();
            throw;
        }
        // what it wrote may be a setting a screen's opening keeps: read again, as after the
        // executor's writes
        pEsqueceConfiguracao();
        pGravacaoConfirmada(marca);
        return true;
    } catch (const fb::Error &e) {
        if (!e.isConnectionLost())
            throw;
        pEsqueceConfiguracao();
        pTrataGravacaoInterrompida(e, numero, marca, tela, false);
        return false;
    }
}

void QorReleitura::pReleRegistro(TQorXolla *xolla, const QString &codigo, bool concluida,
                                 const std::function<void()> &carrega)
{
    if (!xolla || codigo.trimmed().isEmpty())
        return;
    if (!concluida && xolla->Situacao != stAlt)
        return;
    xolla->Erro = false;
    carrega();
}

void pAoReconectar(std::function<void()> tarefa)
{
    estadoConexao().aoReconectar.push_back(std::move(tarefa));
}

void pLimpaConexaoPerdida()
{
    estadoConexao() = EstadoConexao();
}

namespace {

// A save or a delete asked (F2, Shift+F2) while a connection is lost: the connection is
// tried first; when the server still does not answer the notice says so and nothing
// starts (its reads would fail quietly after the first notice, and the user would be
// told nothing).
bool permiteGravarConectado(QWidget *)
{
    if (!fConexaoPerdida() || fReconecta())
        return true;
    avisaConexaoPerdida(true);
    return false;
}

const bool permiteRegistrado = (qorRegistraPermiteGravar(&permiteGravarConectado), true);

} // namespace
