#include "UQorExec.h"
#include "UQorDireitos.h"

#include "Cp1252.h"
#include "FbClient.h"
#include "FbEnvironment.h"
#include "FbOnce.h"
#include "QorControlBase.h"
#include "QorSqlText.h"
#include "UQorConexao.h"
#include "UQorDm.h"
#include "UQorDuasFases.h"
#include "UQorEsperaServidor.h"
#include "UQorLogPane.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "UQorMsg.h"
#include "UQorUtils.h"
#include "UQorMontaSQL.h"
#include "USysProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace {

// The most text of a save's statements run together in one block, and the most of them: the
// engine takes a statement of up to 64 KB, and a block compiled to no more than 64 KB
// (about the text's own size, each literal carried whole).
constexpr qsizetype kTextoDoBloco = 24000;
constexpr size_t kComandosDoBloco = 128;

const QString kCrLf = QStringLiteral("\r\n");

struct Direitos
{
    bool excluir = false;
    bool salvar = false;
};

// The two rights as the user's groups grant them on a screen, and where they are read
// from (its values: the user, then the screen's object name).
const QString kDireitoExcluir = QStringLiteral("max(case when a.idExcluir is not null and a.idExcluir <> 'N' then 1 else 0 end)");
const QString kDireitoSalvar = QStringLiteral("max(case when a.idSalvar is not null and a.idSalvar <> 'N' then 1 else 0 end)");
const QString kDireitosDe = QStringLiteral(
    " from admGrpAcesso g join admAcesso a on a.cdGrpUsua = g.cdGrpUsua "
    "join systela t on t.cdtela = a.cdtela where g.cdusua = ? and t.cdobj = ?");

// Whether any group of the user grants delete and save on the screen (an ADMACESSO row
// whose flag is set and not 'N'): one indexed read on the kept read transaction, so a
// right changed and committed elsewhere counts from the next save on. The aggregate gives
// one row always: prepared and read in one request, the first save of a connection too
// (nothing is kept with the connection). Throws fb::Error.
Direitos direitos(fb::Attachment &db, const QString &tela, const QString &usuario)
{
    static const QString sql = QStringLiteral("select ") + kDireitoExcluir + QStringLiteral(", ") + kDireitoSalvar
                               + kDireitosDe;
    const QStringList lidos = fb::readRowOnce(db, db.readTransaction(), sql, {usuario, tela}, {2, 2});
    Direitos d;
    d.excluir = lidos.value(0).trimmed() == QLatin1String("1");
    d.salvar = lidos.value(1).trimmed() == QLatin1String("1");
    return d;
}

// The rights a save's first read brought (see QorDireitosNaLeitura), for that save only.
struct DireitosDaLeitura
{
    QPointer<QWidget> form;
    bool lidos = false;
    QString tela;
    QString usuario;
    quint64 geracao = 0; // of the connection they were read on
    Direitos d;
};

// One scope per save; a scope inside another stands for its own save and gives the outer
// one back at its end.
std::vector<std::unique_ptr<DireitosDaLeitura>> &escoposDireitos()
{
    static std::vector<std::unique_ptr<DireitosDaLeitura>> e;
    return e;
}

// The innermost scope's; nullptr outside any.
DireitosDaLeitura *direitosDaLeitura()
{
    const auto &escopos = escoposDireitos();
    return escopos.empty() ? nullptr : escopos.back().get();
}

// The rights the scope's read brought for this save of `tela` by `usuario`, taken once.
bool tomaDireitosDaLeitura(const QString &tela, const QString &usuario, Direitos &d)
{
    DireitosDaLeitura *l = direitosDaLeitura();
    if (!l || !l->lidos || l->tela != tela || l->usuario != usuario || !fQorDM
        || fQorDM->SQLConnection.generation() != l->geracao)
        return false;
    l->lidos = false;
    d = l->d;
    return true;
}

QorExclusaoBloqueada &exclusaoBloqueada()
{
    static QorExclusaoBloqueada b;
    return b;
}

QString kindLetter(qorsql::Kind kind)
{
    switch (kind) {
    case qorsql::Kind::Insert:
        return QStringLiteral("I");
    case qorsql::Kind::Update:
        return QStringLiteral("U");
    case qorsql::Kind::Delete:
        return QStringLiteral("D");
    case qorsql::Kind::Other:
        break;
    }
    return {};
}

int g_renumeracao = 0;

// Who changed the row a failed update or delete aimed at: the user stamped on it by the
// save that came first. Empty when the statement names no single table and filter or the
// table keeps no such column.
QString usuarioDaAlteracao(fb::Attachment &db, const QString &sql, const QString &tabela)
{
    if (tabela.isEmpty())
        return {};
    const QString upper = sql.toUpper();
    const qsizetype where = upper.lastIndexOf(QStringLiteral(" WHERE "));
    if (where < 0 || upper.indexOf(QStringLiteral("SELECT")) >= 0)
        return {};
    try {
        fb::Transaction tr(db, fb::Access::ReadOnly);
        fb::Statement st(db, tr, QStringLiteral("select first 1 cdUsuaAlt from ") + tabela + sql.mid(where));
        st.execute();
        const QString u = st.fetch() && !st.isNull(0) ? st.text(0).trimmed() : QString();
        st.close();
        return u;
    } catch (const fb::Error &) {
        return {};
    }
}

} // namespace

QorDireitosNaLeitura::QorDireitosNaLeitura(QWidget *tela)
{
    auto l = std::make_unique<DireitosDaLeitura>();
    l->form = tela;
    escoposDireitos().push_back(std::move(l));
}

QorDireitosNaLeitura::~QorDireitosNaLeitura() { escoposDireitos().pop_back(); }

QString fSQLValorDaGravacao(const QString &sql, bool *lido)
{
    if (lido)
        *lido = false;
    DireitosDaLeitura *l = direitosDaLeitura();
    const QString tela = l && l->form ? fObjetoTela(l->form) : QString();
    if (tela.isEmpty() || !fQorDM || !fQorDM->SQLConnection.isAttached()) {
        // read as it stands now (a save's next number), its error told
        const int r = fSQLAbre(sql);
        if (r == kSQLErro)
            return QString();
        if (lido)
            *lido = true;
        return r == kSQLOk ? fSQLQuery().asString(0) : QString();
    }
    const QString usuario = fUsuarioAtual();
    // the value, then the two rights as one text ("01": no delete, save), null when no
    // group of the user names the screen
    const QString junto = QStringLiteral("select (") + sql + QStringLiteral("), (select ") + kDireitoExcluir
                          + QStringLiteral(" || ") + kDireitoSalvar + kDireitosDe
                          + QStringLiteral(") from rdb$database");
    // prepared and read in one request: the save's first costs one round trip on a connection
    // that has not read it yet too (the value is a sequence's next number or a code's highest,
    // text or whole)
    const std::optional<QStringList> m = fGetLinhaUmaVez(l->form, junto, {usuario, tela}, {1000, 2});
    if (!m)
        return QString(); // the read's error was told
    if (lido)
        *lido = true;
    const QString direitosLidos = m->value(1).trimmed();
    l->d.excluir = direitosLidos.size() == 2 && direitosLidos.at(0) == u'1';
    l->d.salvar = direitosLidos.size() == 2 && direitosLidos.at(1) == u'1';
    l->tela = tela;
    l->usuario = usuario;
    l->geracao = fQorDM->SQLConnection.generation();
    l->lidos = true;
    return m->value(0);
}

QorRenumeracao::QorRenumeracao() { ++g_renumeracao; }
QorRenumeracao::~QorRenumeracao() { --g_renumeracao; }
bool QorRenumeracao::ativa() { return g_renumeracao > 0; }

int fGravaNumerando(const std::function<int()> &grava, int tentativas)
{
    for (int i = 1; i < tentativas; ++i) {
        QorRenumeracao escopo;
        const int r = grava();
        if (r != QorExecNumeroTomado)
            return r;
    }
    return grava();
}

QString fMensagemConflito(const QString &usuario, const QString &tabela)
{
    const QString quem = usuario.isEmpty() ? QStringLiteral("Outro usuário")
                                           : QStringLiteral("O usuário ") + usuario;
    return quem + QStringLiteral(" gravou este mesmo registro (") + tabela.toUpper()
           + QStringLiteral(") ao mesmo tempo, em outro computador. Nada foi gravado aqui: "
                            "confira os dados e grave novamente.");
}

void pRegistraServicosExecutor()
{
    pRegistraExecutor(&fSQLExec);
    pRegistraFormataSQL(&fFormataSQL);
}

void pRegistraExclusaoBloqueada(QorExclusaoBloqueada bloqueada)
{
    exclusaoBloqueada() = std::move(bloqueada);
}

namespace {
const bool registrado = (pRegistraServicosExecutor(), true);
}

QString fSQLSysLog(const QString &Tipo, const QString &Comando, const QString &Tela, const QString &Tabela,
                   const QString &Sistema, bool ComUsuario)
{
    const QString sep = QStringLiteral(", ");
    QString sql = ComUsuario
                      ? QStringLiteral("insert into SysLog (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, cdUsuaInc) "
                                       "values (current_timestamp, ")
                      : QStringLiteral("insert into SysLog (dtLog, idLog, deLog, cdTela, nmTabela, idSystem) "
                                       "values (current_timestamp, ");
    sql += fAspas(Tipo) + sep + fAspas(Comando) + sep + fAspas(Tela) + sep + fAspas(Tabela) + sep + fAspas(Sistema);
    if (ComUsuario)
        sql += sep + fAspas(fUsuarioAtual());
    return sql + QStringLiteral(")");
}

QString fBlocoAuditoria(int linhas)
{
    QStringList entradas;
    QStringList insercoes;
    for (int i = 1; i <= linhas; ++i) {
        entradas << QStringLiteral("k%1 type of column SysLog.idLog = ?, d%1 type of column SysLog.deLog = ?, "
                                   "t%1 type of column SysLog.cdTela = ?, n%1 type of column SysLog.nmTabela = ?, "
                                   "u%1 type of column SysLog.cdUsuaInc = ?")
                        .arg(i);
        insercoes << QStringLiteral("insert into SysLog (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, cdUsuaInc) "
                                    "values (current_timestamp, :k%1, :d%1, :t%1, :n%1, 'S', :u%1);")
                         .arg(i);
    }
    return QStringLiteral("execute block (") + entradas.join(QStringLiteral(", "))
           + QStringLiteral(") returns (tr bigint) as begin ") + insercoes.join(u' ')
           + QStringLiteral(" tr = current_transaction; suspend; end");
}

QString fTipoAuditoria(qorsql::Kind kind) { return kindLetter(kind); }

bool fUsuarioSuporte()
{
    return fUsuarioAtual().trimmed() == QLatin1String(kUsuarioSuporte);
}

bool fPodeSalvarTela(const QString &objeto)
{
    try {
        if (!fQorDM || !fQorDM->SQLConnection.isAttached())
            return false;
        return direitos(fConexaoPrincipal(), objeto.toUpper(), fUsuarioAtual()).salvar;
    } catch (const fb::Error &e) {
        fTrataConexaoPerdida(e);
        return false;
    }
}

int fSQLExec(QWidget *Owner, const QStringList &Comandos, bool GravaLog, bool VerificaAcesso, bool MostraProgresso,
             bool GravaUsuario, bool ParamCheck)
{
    Q_UNUSED(ParamCheck);
    const bool comLog = bConectadoLog;
    if (comLog)
        GravaLog = true;
    const QString tela = Owner ? fObjetoTela(Owner) : QString();
    const QString usuario = fUsuarioAtual();

    bool exclui = false;
    bool grava = false;
    for (const QString &c : Comandos) {
        switch (qorsql::statementKind(c)) {
        case qorsql::Kind::Delete:
            exclui = true;
            break;
        case qorsql::Kind::Insert:
        case qorsql::Kind::Update:
            grava = true;
            break;
        case qorsql::Kind::Other:
            break;
        }
    }

    // A blocked delete command must not be reachable another way (a grid row's delete,
    // a screen's own button). Saves that rewrite detail rows (delete and insert in one
    // list) still go through.
    if (exclui && !grava && exclusaoBloqueada() && exclusaoBloqueada()(Owner)) {
        pMensagem(Owner, nullptr, 1, 2);
        return QorExecSemDireitoExclusao;
    }

    // On a server the log database's transaction starts beside the rights' read, on its own
    // connection (the two requests take the time of one); a refused save ends it unused.
    std::unique_ptr<fb::Transaction> trLog;
    fb::Attachment *logDoPar = nullptr;
    quint64 geracaoDoPar = 0;
    std::optional<fb::Error> erroInicioLog; // its start's failure, met where the save starts
    auto leDireitos = [&](Direitos &d) {
        fb::Attachment &main = fConexaoPrincipal();
        fb::Attachment *logDb = nullptr;
        if (comLog && main.isRemote()) {
            try {
                logDb = &fConexaoLog();
            } catch (const fb::Error &) {
                // met again where the save starts, and told there
            }
        }
        if (!logDb) {
            d = direitos(main, tela, usuario);
            return;
        }
        bool lidos = false;
        try {
            fb::together(
                main,
                [&] {
                    d = direitos(main, tela, usuario);
                    lidos = true;
                },
                *logDb,
                [&] {
                    trLog = std::make_unique<fb::Transaction>(*logDb);
                    logDoPar = logDb;
                    geracaoDoPar = logDb->generation();
                });
        } catch (const fb::Error &e) {
            if (!lidos)
                throw;
            erroInicioLog = e;
        }
    };

    // the rights brought by this save's first read (see QorDireitosNaLeitura): the log
    // database's transaction then starts beside the main one
    Direitos daLeitura;
    const bool lidosNaLeitura = VerificaAcesso && (exclui || grava) && tomaDireitosDaLeitura(tela, usuario, daLeitura);
    if (VerificaAcesso && (exclui || grava)) {
        Direitos d = daLeitura;
        try {
            try {
                if (!lidosNaLeitura)
                    leDireitos(d);
            } catch (const fb::Error &e) {
                trLog.reset();
                erroInicioLog.reset();
                if (!fRefazConexao(e))
                    throw;
                d = direitos(fConexaoPrincipal(), tela, usuario);
            }
        } catch (const fb::Error &e) {
            // a save that cannot reach the server is refused with the notice alone
            if (fTrataConexaoPerdidaGravacao(e))
                return QorExecErro;
            // unreadable rights grant nothing
            pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na consulta: ") + e.message());
        }
        if (exclui && !d.excluir) {
            pMensagem(Owner, nullptr, 3, 2);
            return QorExecSemDireitoExclusao;
        }
        if (grava && !d.salvar) {
            pMensagem(Owner, nullptr, 3, 3);
            return QorExecSemDireitoGravacao;
        }
    }

    QPointer<TfSysProgress> progresso;
    qint64 transacao = -1; // the main transaction's number, once its commit has begun
    QString marca; // the save's mark (see fMarcaGravacao), once its commit has begun
    QString tabela;
    QString tabelaExecutando; // the table of the statement being run, whether audited or not
    QString executando; // the statement being run, masked, for the error report
    const QString quotedUser = fAspas(usuario);
    try {
        // a lost connection is made again first; while the server (or the log database's)
        // does not answer nothing starts, so no main row goes without its audit row
        fb::Attachment &main = fConexaoPrincipal();
        fb::Attachment &logDb = comLog ? fConexaoLog() : main;
        // text the database cannot hold is refused before anything starts
        for (const QString &comando : Comandos) {
            const QString recusa = cp1252::unstorableMessage(comando);
            if (!recusa.isEmpty()) {
                executando = qorsql::maskPasswords(comando.trimmed());
                throw fb::Error(recusa);
            }
        }
        // a log transaction started beside the rights on a connection made again since is
        // of no use
        if (trLog && (logDoPar != &logDb || geracaoDoPar != logDb.generation()))
            trLog.reset();
        if (erroInicioLog && comLog)
            throw *erroInicioLog;

        // what the save sends is known before it starts: its statements as they go, and
        // the audit rows, which go together in one request per block of them (the block
        // also tells the audit transaction's number, for the two phases)
        struct Passo
        {
            qorsql::Prepared p;
            QString mascarado;
            bool tabelaDoLog = false; // its table named in the error's report
        };
        std::vector<Passo> passos;
        std::vector<std::vector<fb::Param>> auditoria(1);
        std::vector<int> linhasAuditoria(1, 0);
        for (const QString &comando : Comandos) {
            const QString entrada = comando.trimmed();
            if (entrada.isEmpty())
                continue;
            Passo passo{qorsql::prepare(entrada, quotedUser, GravaUsuario), {}, false};
            const qorsql::Prepared &p = passo.p;
            // the settings a screen's opening keeps are read again once the program writes them
            if (p.kind == qorsql::Kind::Other || fTabelaConfiguracao(p.table))
                pEsqueceConfiguracao();
            const bool audita = GravaLog && p.kind != qorsql::Kind::Other && p.table != QLatin1String("SYSLOG");
            passo.tabelaDoLog = GravaLog && p.kind != qorsql::Kind::Other;
            passo.mascarado = qorsql::maskPasswords(p.sql);
            if (audita) {
                if (linhasAuditoria.back() == 50) {
                    auditoria.emplace_back();
                    linhasAuditoria.push_back(0);
                }
                auditoria.back().insert(auditoria.back().end(),
                                        {kindLetter(p.kind), passo.mascarado, tela, p.table, usuario});
                ++linhasAuditoria.back();
            }
            passos.push_back(std::move(passo));
        }

        // one transaction per database, committed in two phases (main first) when the
        // log database takes the audit rows; on a server what the two databases do apart
        // goes beside each other, on their two connections
        std::unique_ptr<fb::Transaction> trMain;
        // a failed save ends the log half first, then the main one
        const auto soltaLog = qScopeGuard([&trLog] { trLog.reset(); });
        std::function<void()> gravaAuditoria = [&] {
            fb::Transaction &trAudit = comLog ? *trLog : *trMain;
            for (size_t i = 0; i < auditoria.size(); ++i) {
                if (linhasAuditoria[i] == 0)
                    continue;
                const qint64 numero = fb::executeOnce(logDb, trAudit, fBlocoAuditoria(linhasAuditoria[i]), auditoria[i], true);
                if (numero >= 0)
                    fb::noteTransactionId(trAudit, numero);
            }
        };
        auto iniciaPrincipal = [&] { trMain = std::make_unique<fb::Transaction>(main); };
        if (!comLog) {
            iniciaPrincipal();
        } else if (trLog) {
            fb::together(main, iniciaPrincipal, logDb, gravaAuditoria);
            gravaAuditoria = nullptr;
        } else {
            fb::together(main, iniciaPrincipal, logDb, [&] { trLog = std::make_unique<fb::Transaction>(logDb); });
        }
        fb::Transaction &tr = *trMain;

        if (MostraProgresso && Comandos.size() > 5) {
            progresso = new TfSysProgress(Owner);
            progresso->pInicia(Owner, 0, int(Comandos.size()), 0,
                               QStringLiteral("Aguarde a finalização do procedimento"));
            progresso->show();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }

        // the statements one by one, the last with the save's mark (should the link drop
        // during the commit, the mark tells afterwards whether it was done, once its
        // transaction, known by its number, has ended)
        QString m;
        const bool comMarca = fb::isServerPath(main.database());
        const auto umPasso = [&](size_t i) {
            executando = passos[i].mascarado;
            tabelaExecutando = passos[i].p.table;
            if (passos[i].tabelaDoLog)
                tabela = passos[i].p.table;
            // prepared and run in one request: a save's text is not run again
            if (comMarca && i + 1 == passos.size())
                m = fMarcaGravacao(main, tr, passos[i].p.sql);
            else
                fb::executeOnce(main, tr, passos[i].p.sql);
            if (progresso)
                progresso->pAvanca();
        };
        auto executa = [&] {
            size_t i = 0;
            while (i < passos.size()) {
                // on a server the writes that can run inside a block go together, as many as
                // one request's text holds (the last of them with the mark): one round trip
                // where each cost one. A block met by an error undid all it did: its
                // statements then run one by one, and the one at fault tells it as before.
                size_t fim = i;
                qsizetype texto = 0;
                while (comMarca && fim < passos.size() && fim - i < kComandosDoBloco && fJuntaNumBloco(passos[fim].p.sql)
                       && texto + passos[fim].p.sql.size() < kTextoDoBloco) {
                    texto += passos[fim].p.sql.size() + 3;
                    ++fim;
                }
                if (fim - i < 2) {
                    umPasso(i++);
                    continue;
                }
                QStringList comandos;
                QStringList mascarados;
                for (size_t k = i; k < fim; ++k) {
                    comandos << passos[k].p.sql;
                    mascarados << passos[k].mascarado;
                    tabelaExecutando = passos[k].p.table;
                    if (passos[k].tabelaDoLog)
                        tabela = passos[k].p.table;
                }
                executando = mascarados.join(u'\n');
                const bool ultimos = fim == passos.size();
                try {
                    const QString marcaDoBloco = fExecutaNumBloco(main, tr, comandos, ultimos);
                    if (ultimos)
                        m = marcaDoBloco;
                    if (progresso)
                        for (size_t k = i; k < fim; ++k)
                            progresso->pAvanca();
                    i = fim;
                    continue;
                } catch (const fb::Error &e) {
                    if (e.isConnectionLost() || e.gdsCode() == fb::kCancelled)
                        throw;
                }
                for (; i < fim; ++i)
                    umPasso(i);
            }
        };
        if (comLog && gravaAuditoria && !progresso) {
            fb::together(main, executa, logDb, gravaAuditoria);
        } else {
            executa();
            if (gravaAuditoria)
                gravaAuditoria();
        }
        if (comMarca && passos.empty())
            m = fMarcaGravacao(main, tr);
        const qint64 numero = tr.id();
        marca = m;
        transacao = numero;
        // on a server the log half's commit ends beside what comes next: the save is whole
        // once the main half has committed
        if (trLog) {
            pConfirmaDuasFases(main, tr, logDb, std::move(trLog), fConexoesDuasFases(main, logDb));
        } else {
            pRecusaSeEscSemEfeito();
            tr.commit();
        }
        pGravacaoConfirmada(marca);
        if (progresso)
            delete progresso.data();
        return QorExecOk;
    } catch (const std::exception &e) {
        if (progresso)
            delete progresso.data();
        const auto *fbErro = dynamic_cast<const fb::Error *>(&e);
        const QString erro = !fbErro                      ? QString::fromLocal8Bit(e.what())
                             : fbErro->isConnectionLost() ? fPalavrasDaQueda(fbErro->message())
                                                          : fbErro->message();
        // another computer saved the number this new record was to take: the caller numbers again
        if (fbErro && fbErro->isDuplicateKey() && QorRenumeracao::ativa())
            return QorExecNumeroTomado;
        const QString linha = QStringLiteral("=-").repeated(24) + QStringLiteral("=");
        auto blocoLog = [&](const QString &texto) {
            pAdicionaLog(QStringLiteral("Data/Hora: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                         + kCrLf + QStringLiteral("Usuário: ") + usuario + kCrLf + QStringLiteral("Tela: ") + tela + kCrLf
                         + QStringLiteral("Tabela: ") + tabela + kCrLf + kCrLf + QStringLiteral("Erro ocorrido: ") + texto
                         + kCrLf + kCrLf + kCrLf + QStringLiteral("SQL: ") + kCrLf + executando + kCrLf + linha);
        };
        if (fbErro && fbErro->isConnectionLost()) {
            if (transacao < 0) {
                // the link dropped before the commit: the server undoes the whole
                // transaction (both halves with the log database), nothing was saved
                fTrataConexaoPerdidaGravacao(*fbErro);
                blocoLog(erro + QStringLiteral(" (nada foi gravado)"));
                return QorExecErro;
            }
            // the commit was sent and its answer lost: whether it was done is asked of
            // the server once it answers, after what it left in limbo is settled
            if (fRefazConexao(*fbErro)) {
                DestinoGravacao estado = DestinoGravacao::Desconhecido;
                try {
                    estado = fDestinoGravacao(fConexaoPrincipal(), transacao, marca);
                } catch (const fb::Error &) {
                }
                // the screen named as the operator knows it, by its code and title
                const QString nomeTela = fNomeDaTela(Owner);
                const QString daTela = nomeTela.isEmpty() ? QString() : QStringLiteral(" da tela ") + nomeTela;
                if (estado == DestinoGravacao::Concluida) {
                    const QString texto = QStringLiteral("A conexão caiu durante a gravação%1 e foi refeita: "
                                                         "a gravação foi concluída no servidor.")
                                              .arg(daTela);
                    pAdicionaLog(QStringLiteral("Data/Hora: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                                 + kCrLf + texto);
                    pMensagemSimples(texto);
                    return QorExecOk;
                }
                if (estado == DestinoGravacao::NaoGravada) {
                    const QString texto = QStringLiteral("A conexão caiu durante a gravação%1 e foi refeita. Nada foi "
                                                         "gravado: confira os dados e grave novamente.")
                                              .arg(daTela);
                    pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na execução: ") + texto);
                    // the log pane tells it in the box's words, the screen named as there
                    blocoLog(texto);
                    return QorExecErro;
                }
            }
            pRegistraGravacaoNaoConfirmada(transacao, marca, Owner);
            fTrataConexaoPerdidaGravacao(*fbErro);
            const QString texto = QStringLiteral("A gravação não pôde ser confirmada: a conexão com o servidor caiu "
                                                 "durante a gravação. Quando o servidor voltar a responder o sistema "
                                                 "informará se ela foi concluída.");
            pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na execução: ") + texto);
            blocoLog(erro + QStringLiteral(" (gravação não confirmada)"));
            return QorExecErro;
        }
        // its statement cancelled on the server at the operator's Esc: the transaction is
        // undone, the connection stays
        if (fbErro && fbErro->gdsCode() == fb::kCancelled) {
            pMensagemSimples(erro);
            blocoLog(erro);
            return QorExecErro;
        }
        QString texto = QStringLiteral("Ocorreu o seguinte erro na execução: ") + erro;
        // the field the operator was in when the save met another computer's: its text comes
        // back selected, to be typed over once the record has been looked at again
        QPointer<QWidget> campoDoConflito;
        if (fbErro && fbErro->isConflict()) {
            // two saves met on one row and this one was undone whole: say so, not "deadlock"
            QString quem;
            if (fQorDM && fQorDM->SQLConnection.isAttached())
                quem = usuarioDaAlteracao(fQorDM->SQLConnection, executando, tabelaExecutando);
            texto = QStringLiteral("Ocorreu o seguinte erro na execução: ") + fMensagemConflito(quem, tabelaExecutando);
            campoDoConflito = QApplication::focusWidget();
        }
        pMensagemSimples(texto);
        if (campoDoConflito)
            QorReturnToField(campoDoConflito);
        if (fModoDepuracao() && !executando.isEmpty())
            pMensagemSimples(fFormataSQL(executando));
        blocoLog(erro);
        return QorExecErro;
    }
}
