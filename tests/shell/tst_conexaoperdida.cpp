// The program's connection when its Firebird server goes away and comes back: a server
// of the test's own on the loopback (tools/firebird-server.sh), stopped and started again
// under the program's reads and saves.

#include "../products/CadProTeste.h"
#include "../registries/CadastroTestSupport.h"
#include "FbClient.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "ServidorDeTeste.h"
#include "QorXolla.h"
#include "ReportEngine.h"
#include "UCadCliFor.h"
#include "UCadPro.h"
#include "UCadUF.h"
#include "UPrdPesagemTransp.h"
#include "UQorDireitos.h"
#include "UQorConexao.h"
#include "UQorConsultas.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorDuasFases.h"
#include "UQorExec.h"
#include "UQorGravacaoFundo.h"
#include "UQorLogPane.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorRelUtils.h"
#include "QorQueryDataSet.h"
#include "UQorSQL.h"
#include "USysLogin.h"
#include "USysParam.h"
#include "USysProgress.h"
#include "USys0001.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <csignal>
#include <sys/types.h>
#include <thread>

namespace {

using namespace qortest::servidor;

// A form whose object name is CADQUEDA, for the executor's screen column.
class TfCadQueda : public QWidget
{
    Q_OBJECT
};


// What the product import needs of a database: the branch's stock, the unit, the
// groups its hierarchy parameters name.
QStringList preparaImportacao()
{
    QStringList c{
        QStringLiteral("update or insert into admconfig (cdfil, demasc, pemarkup, cdestvnd) values ('01', '9.99.999', 20, '01')"),
        QStringLiteral("insert into cadunmed (cdunmed, deunmed) values ('UN', 'UNIDADE')"),
        QStringLiteral("update or insert into sysparam (cdparam, vlparam1, vlparam2, vlparam3) values "
                       "('IDIMPORTPRO_DEMASC', '2.01', '2.02', '2.03') matching (cdparam)"),
        QStringLiteral("insert into cadpro (cdpro, depro, tppro, demasc) values ('000005', 'TINTAS', 'G', '2')"),
    };
    // every switch of the configuration row off, as the import's own tests have it
    QStringList chaves;
    for (const char *k : produtos::kChavesConfig)
        chaves << QLatin1String(k) + QStringLiteral(" = 'N'");
    c << QStringLiteral("update sysconfig set ") + chaves.join(QStringLiteral(", "));
    for (int g = 1; g <= 3; ++g)
        c << QStringLiteral("insert into cadpro (cdpro, depro, tppro, demasc) values ('00000%1', 'G', 'G', '2.0%2')")
                 .arg(g + 5)
                 .arg(g);
    return c;
}

// One line of a product file: a base and one colorant for a colour.
QString linhaImportacao(const QString &cor)
{
    return QStringList{QStringLiteral("1"), cor, QString(), QStringLiteral("ACRILICO"), QStringLiteral("3600"),
                       QStringLiteral("FOSCO"), QStringLiteral("AZ1"), QString(), QString(), QString(), QString(),
                       QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QString(), QString(), QStringLiteral("0"), QStringLiteral("50"), QString(),
                       QStringLiteral("20"), QString(), QString(), QStringLiteral("B01")}
               .join(u';')
           + u';';
}

// The main window shown and active, with the logged-in user's quick-access box.
struct JanelaPrincipal
{
    TfSys0001 w{nullptr, TfSys0001::Inicio::SemInicializacao};
    bool ativa()
    {
        w.show();
        QApplication::setActiveWindow(&w);
        return QTest::qWaitForWindowActive(&w);
    }
    // A screen's code typed in the quick-access box as an operator does: F12, the code, Enter.
    void abre(const QString &texto)
    {
        QTRY_VERIFY(w.cbAbreTela->isEnabled());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_F12);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.cbAbreTela));
        QTest::keyClicks(w.cbAbreTela, texto);
        QTest::keyClick(w.cbAbreTela, Qt::Key_Return);
    }
};

} // namespace

class TestConexaoPerdida : public QObject
{
    Q_OBJECT
    std::unique_ptr<ServidorProprio> m_servidor;
    TfCadQueda m_tela;

    int grava(const QString &codigo) { return gravaEstado(&m_tela, codigo); }

private slots:
    // one server for the suite, each test on databases of its own
    void initTestCase() { m_servidor = std::make_unique<ServidorProprio>(); }
    void cleanupTestCase() { m_servidor.reset(); }
    void init() { QVERIFY(iniciaTeste(*m_servidor)); }

    // Stopped under a running program: one notice (message 270) for every read and save
    // that meets it, the server's own words in the log pane; reads and saves fail
    // without a box each. Started again: the next action connects again by itself and
    // saves as before.
    void stoppedAndStartedAgain()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        qortest::MessageCatcher mensagens;
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        // the main window's network notice
        QWidget janela;
        QLabel aviso(&janela);
        aviso.hide();
        const QColor cor = janela.palette().color(QPalette::Window);
        pRegistraAvisoRede(&janela, &aviso);
        const auto fim = qScopeGuard([] { pRegistraAvisoRede(nullptr, nullptr); });
        QCOMPARE(grava(QStringLiteral("AA")), 0);
        QCOMPARE(contaEstados(), QStringLiteral("1"));

        QVERIFY(m_servidor->para());
        QCOMPARE(contaEstados(), QString());
        QCOMPARE(fGetMatrix(nullptr, {QStringLiteral("cdUF")}, QStringLiteral("from CADUF")).size(), 0);
        QCOMPARE(fSQLAbre(QStringLiteral("select cdUF from CADUF")), kSQLErro);
        QCOMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        QVERIFY(fMensagem(270).startsWith(QStringLiteral("COMPUTADOR DESCONECTADO DA REDE.")));
        QVERIFY2(programa.log().contains(QStringLiteral("Conexão perdida com o banco de dados principal: ")),
                 qPrintable(programa.log()));
        QVERIFY(fConexaoPerdida());
        QVERIFY(!aviso.isHidden());

        // a save (the user's next action) meets the stopped server: refused, and told
        novaAcao();
        QCOMPARE(grava(QStringLiteral("BB")), QorExecErro);
        QCOMPARE(mensagens.texts(), (QStringList{fMensagem(270), fMensagem(270)}));
        // F2 on a screen while the link is known lost: the notice again, and the
        // screen's save does not start (its reads would fail quietly)
        {
            TQorXolla xolla(&m_tela);
            xolla.Situacao = stInc;
            bool salvou = false;
            xolla.OnSalvar = [&](QObject *) { salvou = true; };
            novaAcao();
            xolla.Executar(QorCommand::Salvar, nullptr);
            QVERIFY(!salvou);
            QCOMPARE(mensagens.texts(), (QStringList{fMensagem(270), fMensagem(270), fMensagem(270)}));
            mensagens.requests.removeLast();
        }

        // further reads in later actions stay quiet
        novaAcao();
        QCOMPARE(contaEstados(), QString());
        QCOMPARE(mensagens.requests.size(), 2);

        QVERIFY(m_servidor->inicia());
        novaAcao();
        QCOMPARE(contaEstados(), QStringLiteral("1"));
        QVERIFY(!fConexaoPerdida());
        QVERIFY(aviso.isHidden());
        QCOMPARE(janela.palette().color(QPalette::Window), cor);
        QCOMPARE(mensagens.requests.size(), 2);
        QVERIFY2(programa.log().contains(QStringLiteral("Conexão com o banco de dados restabelecida.")),
                 qPrintable(programa.log()));
        QCOMPARE(grava(QStringLiteral("CC")), 0);
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select list(cdUF, ',') from (select cdUF from CADUF order by 1)")),
                 QStringLiteral("AA,CC"));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                 QStringLiteral("2"));
        QCOMPARE(mensagens.requests.size(), 2);
    }

    // Work of the screens' own outside the query helpers (a report, the product import)
    // meets the stopped server: the notice once, no box of its own with the server's
    // words, nothing saved; once the server answers again the same action works.
    void ownPathsStoppedAndStartedAgain_data()
    {
        QTest::addColumn<int>("caminho");
        QTest::newRow("report") << 0;
        QTest::newRow("product import") << 1;
        QTest::newRow("parameters of a system type") << 2;
    }
    void ownPathsStoppedAndStartedAgain()
    {
        QFETCH(int, caminho);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        executaNoBanco(banco, preparaImportacao()
                                  << QStringLiteral("insert into SYSTPSISTEMA (CdTpSistema, DeTpSistema, IDSYSATUAL) "
                                                    "values ('01', 'BASICO', 'S')"));
        // the type's capture writes its script file in the temporary folder
        QTemporaryDir temporaria;
        const QByteArray tmpAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
        const auto tmp = qScopeGuard([&] { qputenv("TMPDIR", tmpAnterior); });
        qortest::MessageCatcher mensagens(QorAnswer::Yes);
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        pDefineUsuario(QStringLiteral("adm"));
        pDefineFilial(QStringLiteral("01"));
        const auto fim = qScopeGuard([] {
            qortest::clearLogin();
            report::setOutputHook(nullptr);
        });
        int documentos = 0;
        report::setOutputHook([&](const report::Document &, report::View, const QString &) {
            ++documentos;
            return true;
        });
        QTemporaryDir pasta;
        std::unique_ptr<TfCadPro> produtos;
        std::unique_ptr<TfSysParam> parametros;
        if (caminho == 1) {
            produtos = std::make_unique<TfCadPro>();
            produtos->show();
            QVERIFY(QTest::qWaitForWindowExposed(produtos.get()));
        } else if (caminho == 2) {
            pDefineUsuario(QString::fromLatin1(kUsuarioSuporte));
            parametros = std::make_unique<TfSysParam>();
            parametros->show();
            QApplication::setActiveWindow(parametros.get());
            QVERIFY(QTest::qWaitForWindowActive(parametros.get()));
            QCOMPARE(parametros->CdTpSistema->Text(), QStringLiteral("01"));
        }
        const QString pergunta = QStringLiteral("Deseja realmente Alterar as Configurações do tipo do Sistema?");
        int arquivos = 0;
        // the action, and whether it did its work
        auto age = [&] {
            if (caminho == 0) {
                const int antes = documentos;
                pRelatorioFRSimples(nullptr, QStringLiteral("UFrSysParam"), {}, {}, {}, {}, {QStringLiteral("1=1")},
                                    {QStringLiteral("1=1")}, u'T');
                return documentos == antes + 1;
            }
            if (caminho == 2) {
                parametros->bTpSistema->setFocus();
                QTest::keyClick(parametros->bTpSistema, Qt::Key_Space);
                return !mensagens.texts().isEmpty()
                       && mensagens.texts().last() == QStringLiteral("Alterações Realizadas com Sucesso.");
            }
            const QString arquivo = pasta.filePath(QStringLiteral("produtos%1.txt").arg(++arquivos));
            QFile f(arquivo);
            if (!f.open(QIODevice::WriteOnly))
                return false;
            f.write((QStringLiteral("RECORDID\r\n") + linhaImportacao(QString::number(1000 + arquivos))).toLatin1());
            f.close();
            return produtos->fImportaArquivo(arquivo);
        };
        mensagens.clear();

        QVERIFY(m_servidor->para());
        novaAcao();
        QVERIFY(!age());
        // the capture's own question comes first, as always
        const QStringList antes = caminho == 2 ? QStringList{pergunta} : QStringList{};
        QVERIFY2(mensagens.texts() == antes + QStringList{fMensagem(270)}, qPrintable(mensagens.texts().join(u'|')));
        QVERIFY2(programa.log().contains(QStringLiteral("Conexão perdida com o banco de dados principal: ")),
                 qPrintable(programa.log()));
        QCOMPARE(documentos, 0);

        QVERIFY(m_servidor->inicia());
        mensagens.clear();
        novaAcao();
        QVERIFY(age());
        QVERIFY(!fConexaoPerdida());
        if (caminho == 0) {
            QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        } else if (caminho == 2) {
            QCOMPARE(mensagens.texts(), (QStringList{pergunta, QStringLiteral("Alterações Realizadas com Sucesso.")}));
            QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from SYSTPSISTEMA where DeSysParam is not null")),
                     QStringLiteral("1"));
        } else {
            QCOMPARE(mensagens.texts(), QStringList{fMensagem(5)});
            // the products of the second file alone, and the run's mark taken back
            QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from cadpro where cdcolor = '1002'")),
                     QStringLiteral("1"));
            QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from cadpro where cdcolor = '1001'")),
                     QStringLiteral("0"));
            QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from sysparam where cdparam = 'IMPORTANDO'")),
                     QStringLiteral("0"));
        }
    }

    // A login while the server is stopped (after a log-off), typed into the login box: no
    // password is called wrong, the notice is given at each try and the box stays; once
    // the server answers, the login checks the password as before and goes in.
    void loginWhileStopped()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        qortest::MessageCatcher mensagens;
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        pDefineUsuario(QString());
        const auto fim = qScopeGuard([] { qortest::clearLogin(); });
        TfSysLogin caixa;
        caixa.show();
        QApplication::setActiveWindow(&caixa);
        QVERIFY(QTest::qWaitForWindowActive(&caixa));
        caixa.CdUsua->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(caixa.CdUsua));
        qortest::typeText(caixa.CdUsua, QStringLiteral("adm"));
        QTest::keyClick(caixa.CdUsua, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(caixa.CdSenha));
        qortest::typeText(caixa.CdSenha, QStringLiteral("errada"));
        auto entra = [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };

        QVERIFY(m_servidor->para());
        novaAcao();
        entra();
        QCOMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        QVERIFY(caixa.isVisible());
        QCOMPARE(caixa.result(), 0);
        QCOMPARE(fUsuarioAtual(), QString());
        // (the test's log pane is a window of its own, shown by the notice: the box is
        // made active again, as it is in the program)
        auto ativa = [&] {
            QApplication::setActiveWindow(&caixa);
            return QTest::qWaitForWindowActive(&caixa) && QTest::qWaitFor([&] { return caixa.CdSenha->hasFocus(); });
        };
        novaAcao();
        QVERIFY(ativa());
        entra();
        QCOMPARE(mensagens.texts(), (QStringList{fMensagem(270), fMensagem(270)}));

        QVERIFY(m_servidor->inicia());
        mensagens.clear();
        novaAcao();
        QVERIFY(ativa());
        entra();
        QCOMPARE(mensagens.texts(), QStringList{QStringLiteral("Login ou senha inválidos")});
        QVERIFY(!fConexaoPerdida());
        caixa.CdSenha->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(caixa.CdSenha));
        caixa.CdSenha->selectAll();
        qortest::typeText(caixa.CdSenha, QStringLiteral("test"));
        entra();
        QCOMPARE(mensagens.requests.size(), 1);
        QCOMPARE(caixa.result(), int(QDialog::Accepted));
        QCOMPARE(fUsuarioAtual(), QStringLiteral("adm"));
    }

    // Stopped and started between two actions: the next action finds the link dead,
    // connects again and works, without any notice.
    void restartedBetweenActions()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        qortest::MessageCatcher mensagens;
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        QCOMPARE(contaEstados(), QStringLiteral("0"));
        QVERIFY(m_servidor->para());
        QVERIFY(m_servidor->inicia());
        QCOMPARE(contaEstados(), QStringLiteral("0"));
        QCOMPARE(grava(QStringLiteral("AA")), 0);
        QCOMPARE(contaEstados(), QStringLiteral("1"));
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
    }

    // The link lost at each moment of a save's two-phase commit over the main and the log
    // database, by the server stopping or by the network cut with the server running on.
    // The save is then whole (main row and audit row) or absent from both, told which once
    // the link is back; nothing stays in limbo and the next save works.
    void lostDuringSave_data()
    {
        QTest::addColumn<bool>("rede");
        QTest::addColumn<int>("etapa");
        QTest::addColumn<bool>("inteira");
        QTest::addColumn<int>("retorno");
        for (const bool rede : {false, true}) {
            const char *como = rede ? "network cut" : "server stopped";
            QTest::addRow("%s, main half prepared", como) << rede << 3 << false << int(QorExecErro);
            QTest::addRow("%s, both halves prepared", como) << rede << 1 << false << int(QorExecErro);
            QTest::addRow("%s, main half committed", como) << rede << 2 << true << int(QorExecOk);
        }
    }
    void lostDuringSave()
    {
        QFETCH(bool, rede);
        QFETCH(int, etapa);
        QFETCH(bool, inteira);
        QFETCH(int, retorno);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        Rele rele(m_servidor->porta());
        if (rede)
            QVERIFY(rele.abre());
        qortest::MessageCatcher mensagens;
        Programa programa(rede ? rele.caminho(banco) : banco, rede ? rele.caminho(bancoLog) : bancoLog);
        QVERIFY(programa.ok && bConectadoLog);
        bool perdeu = false;
        pRegistraEtapaDuasFases([&](int e) {
            if (e != etapa || perdeu)
                return;
            if (rede) {
                rele.corta();
                perdeu = true;
            } else {
                perdeu = m_servidor->para();
            }
        });
        const auto fim = qScopeGuard([] { pRegistraEtapaDuasFases(nullptr); });
        const int gravou = grava(QStringLiteral("AA"));
        QVERIFY(perdeu);
        QCOMPARE(gravou, retorno);
        pRegistraEtapaDuasFases(nullptr);
        const QStringList ditas = mensagens.texts();
        if (!inteira) {
            // the commit's answer was lost: told as not confirmed, with the notice
            QVERIFY2(ditas.contains(fMensagem(270)), qPrintable(ditas.join(u'|')));
            QVERIFY2(ditas.last().contains(QStringLiteral("A gravação não pôde ser confirmada")), qPrintable(ditas.join(u'|')));
        }

        QVERIFY(rede ? rele.abre() : m_servidor->inicia());
        mensagens.clear();
        novaAcao();
        QCOMPARE(contaEstados(), inteira ? QStringLiteral("1") : QStringLiteral("0"));
        if (!inteira) {
            // what became of it is told once the link is back
            QVERIFY2(mensagens.texts().size() == 1 && mensagens.texts().first().contains(QStringLiteral("não foi gravada")),
                     qPrintable(mensagens.texts().join(u'|')));
        } else {
            QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        }
        QCOMPARE(transacoesEmLimbo(banco), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF")), inteira ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                 inteira ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")), QStringLiteral("0"));

        // the next save works, both halves
        mensagens.clear();
        QCOMPARE(grava(QStringLiteral("BB")), 0);
        logConcluido();
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = 'BB'")), QStringLiteral("1"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF' and deLog containing 'BB'")),
                 QStringLiteral("1"));
    }

    // The network cut while the server holds a save's commit, the commit then kept or undone
    // on the server: once the link is back the save is told as the rows have it, read from
    // what the save wrote ("concluída" only when its rows are there), with and without the
    // log database. (A transaction that a rollback undid whole is marked committed by the
    // engine: its state cannot tell.) A commit the server still holds when the link is back
    // (as a cut cable leaves it) is waited for behind a progress window, not a frozen one.
    void lostCommitAnswer_data()
    {
        QTest::addColumn<bool>("comLog");
        QTest::addColumn<bool>("mantida");
        QTest::addColumn<bool>("aindaRetida");
        for (const bool comLog : {false, true}) {
            const char *como = comLog ? "with the log database" : "main database alone";
            QTest::addRow("%s, commit kept", como) << comLog << true << false;
            QTest::addRow("%s, commit undone", como) << comLog << false << false;
        }
        QTest::addRow("main database alone, commit still held when the link is back") << false << true << true;
    }
    void lostCommitAnswer()
    {
        QFETCH(bool, comLog);
        QFETCH(bool, mantida);
        QFETCH(bool, aindaRetida);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = comLog ? m_servidor->banco(QStringLiteral("log.fdb")) : QString();
        // with the log database the server holds the main half's prepare, whose hold cannot keep a save (its half
        // is left in limbo, undone when the link is back); a kept save is then the main half committed on the
        // server while the program's commit went nowhere
        const bool retem = !comLog || !mantida;
        if (retem)
            executaNoBanco(banco, retemCommit(mantida ? QStringLiteral("K") : QStringLiteral("D")));
        // the commit still held: the link cut on the program's side only, the server's end of it
        // kept open by a second relay between the first and the server
        Rele interno(m_servidor->porta());
        if (aindaRetida)
            QVERIFY(interno.abre());
        Rele rele(aindaRetida ? interno.porta() : m_servidor->porta());
        QVERIFY(rele.abre());
        auto pelosReles = [&](const QString &b) { return rele.caminho(aindaRetida ? interno.caminho(b) : b); };
        qortest::MessageCatcher mensagens;
        Programa programa(pelosReles(banco), comLog ? pelosReles(bancoLog) : QString());
        QVERIFY(programa.ok && bConectadoLog == comLog);
        const auto fim = qScopeGuard([] { pRegistraEtapaDuasFases(nullptr); });

        std::atomic<bool> cortou = false;
        std::atomic<bool> desiste = false;
        std::thread ajudante;
        const auto junta = qScopeGuard([&] {
            desiste = true;
            if (ajudante.joinable())
                ajudante.join();
        });
        fb::Attachment direto; // the server reached without the relay
        direto.attach(banco, qortest::dbUser(), qortest::dbPassword());
        std::unique_ptr<fb::Transaction> trava;
        if (retem) {
            trava = std::make_unique<fb::Transaction>(direto);
            fb::Statement st(direto, *trava, QStringLiteral("update TRAVA set id = id"));
            st.execute();
            // the commit held. Undone: the network cut, then the commit let go (the server cancels what the
            // lost connection runs). Kept: the relay frozen, the commit let go and seen done on the server, then
            // the network cut with its answer inside the relay
            ajudante = std::thread([&] {
                fb::Attachment db;
                db.attach(banco, qortest::dbUser(), qortest::dbPassword());
                auto espera = [&](const QString &sql) { return qortest::esperaContagem(db, sql, desiste); };
                if (!espera(QStringLiteral("select count(*) from RETIDO")))
                    return;
                const pid_t grupo = pid_t(rele.grupo());
                if (aindaRetida) {
                    interno.congelaConexoes();
                    ::kill(-grupo, SIGKILL);
                    cortou = true;
                } else if (mantida) {
                    ::kill(-grupo, SIGSTOP);
                    trava->rollback();
                    if (!espera(QStringLiteral("select count(*) from CADUF where cdUF = 'AA'")))
                        return;
                    ::kill(-grupo, SIGKILL);
                    cortou = true;
                } else {
                    ::kill(-grupo, SIGKILL);
                    cortou = true;
                    trava->rollback();
                }
            });
        } else {
            // both halves prepared: the network cut, and the main half committed on the server once its
            // connection is gone (listed in limbo)
            pRegistraEtapaDuasFases([&](int e) {
                if (e != 1 || cortou)
                    return;
                rele.corta();
                cortou = true;
                QVERIFY(QTest::qWaitFor([&] { return !direto.limboTransactions().empty(); }, 120000));
                const std::vector<qint64> limbo = direto.limboTransactions();
                QCOMPARE(limbo.size(), size_t(1));
                direto.resolveLimbo(limbo.front(), true);
            });
        }
        const int retorno = grava(QStringLiteral("AA"));
        if (ajudante.joinable())
            ajudante.join(); // it ends once it let the commit go
        pRegistraEtapaDuasFases(nullptr);
        QVERIFY(cortou);
        QCOMPARE(retorno, int(QorExecErro));
        QVERIFY2(mensagens.texts().contains(fMensagem(270))
                     && mensagens.texts().last().contains(QStringLiteral("A gravação não pôde ser confirmada")),
                 qPrintable(mensagens.texts().join(u'|')));
        rele.corta();

        QVERIFY(rele.abre());
        mensagens.clear();
        novaAcao();
        // the commit let go once the wait for it shows its window
        bool mostrou = false;
        TfSysProgress::setStepObserver([&](const TfSysProgress &p) {
            if (mostrou || !aindaRetida)
                return;
            mostrou = p.isVisible() && p.lbMsg->text() == QStringLiteral("Conferindo a gravação no servidor...");
            if (mostrou)
                trava->rollback();
        });
        const auto semObservador = qScopeGuard([] { TfSysProgress::setStepObserver(nullptr); });
        QCOMPARE(fSQLValor(nullptr, QStringLiteral("select count(*) from rdb$database")).toString(), QStringLiteral("1"));
        QCOMPARE(mostrou, aindaRetida);
        QVERIFY(!fSysProgress);
        // told once, as the rows have it
        QVERIFY2(mensagens.texts().size() == 1
                     && mensagens.texts().first().contains(mantida ? QStringLiteral("foi concluída no servidor")
                                                                   : QStringLiteral("não foi gravada")),
                 qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = 'AA'")),
                 mantida ? QStringLiteral("1") : QStringLiteral("0"));
        if (comLog)
            QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                     mantida ? QStringLiteral("1") : QStringLiteral("0"));
        else
            QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                     mantida ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(transacoesEmLimbo(banco), 0);
        if (comLog)
            QCOMPARE(transacoesEmLimbo(bancoLog), 0);
        // the mark looked for is gone
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from SYSGRAVACAO")), QStringLiteral("0"));

        // the next save works, and the mark it leaves goes with the save after it
        if (retem)
            executaNoBanco(banco, {QStringLiteral("update RETEM set acao = 'K'")});
        mensagens.clear();
        QCOMPARE(grava(QStringLiteral("BB")), 0);
        QCOMPARE(grava(QStringLiteral("CC")), 0);
        logConcluido();
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF in ('BB', 'CC')")),
                 QStringLiteral("2"));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from SYSGRAVACAO")), QStringLiteral("1"));
    }

    // The link drops with a save's commit under way while the server stays reachable: the
    // program connects again at once, inside the save, and tells from the save's mark what
    // became of it. The screen is named by its code and title (never by its object, which
    // reads as the table) in the box and in the log pane alike, done or not.
    void reconnectAtOnceNamesTheScreen_data()
    {
        QTest::addColumn<bool>("mantida");
        QTest::newRow("commit kept") << true;
        QTest::newRow("commit undone") << false;
    }
    void reconnectAtOnceNamesTheScreen()
    {
        QFETCH(bool, mantida);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        executaNoBanco(banco, retemCommit(mantida ? QStringLiteral("K") : QStringLiteral("D")));
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        qortest::MessageCatcher mensagens;
        Programa programa(rele.caminho(banco), QString());
        QVERIFY(programa.ok);
        TfCadQueda tela;
        tela.setWindowTitle(QStringLiteral("TST9100 - Tela de Queda"));

        fb::Attachment direto; // the server reached without the relay
        direto.attach(banco, qortest::dbUser(), qortest::dbPassword());
        auto trava = std::make_unique<fb::Transaction>(direto);
        {
            fb::Statement st(direto, *trava, QStringLiteral("update TRAVA set id = id"));
            st.execute();
        }
        std::atomic<bool> desiste = false;
        std::atomic<bool> cortou = false;
        // the commit held on the server. Kept: its connection hung, the commit let go and seen
        // done, then the connection dropped with its answer inside. Undone: the connection
        // dropped, then the commit let go (refused by its trigger); the relay takes new
        // connections all along
        std::thread ajudante([&] {
            fb::Attachment db;
            db.attach(banco, qortest::dbUser(), qortest::dbPassword());
            auto espera = [&](const QString &sql) { return qortest::esperaContagem(db, sql, desiste); };
            if (!espera(QStringLiteral("select count(*) from RETIDO")))
                return;
            if (mantida) {
                rele.congelaConexoes();
                trava->rollback();
                if (!espera(QStringLiteral("select count(*) from CADUF where cdUF = 'AA'")))
                    return;
            }
            rele.cortaConexoes();
            cortou = true;
            if (!mantida)
                trava->rollback();
        });
        const auto junta = qScopeGuard([&] {
            desiste = true;
            if (ajudante.joinable())
                ajudante.join();
        });
        const int retorno = gravaEstado(&tela, QStringLiteral("AA"));
        ajudante.join();
        QVERIFY(cortou);
        const QString contado = QStringLiteral("A conexão caiu durante a gravação da tela TST9100 - Tela de Queda e foi "
                                               "refeita");
        QVERIFY2(mensagens.texts().size() == 1 && mensagens.texts().first().contains(contado)
                     && mensagens.texts().first().contains(mantida ? QStringLiteral("a gravação foi concluída no servidor.")
                                                                   : QStringLiteral("Nada foi gravado: confira os dados")),
                 qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(retorno, mantida ? 0 : int(QorExecErro));
        QVERIFY2(programa.log().contains(contado), qPrintable(programa.log()));
        QVERIFY2(!programa.log().contains(QStringLiteral("da tela CADQUEDA")), qPrintable(programa.log()));
        QVERIFY(!fConexaoPerdida());
        // as the rows have it
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF where cdUF = 'AA'")),
                 mantida ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                 mantida ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(transacoesEmLimbo(banco), 0);
    }

    // F2 on the screen in front, the server stopped once both halves of the save are
    // prepared: told as not confirmed, with the notice.
    void salvaSemResposta(qortest::MessageCatcher &mensagens)
    {
        mensagens.clear();
        bool parou = false;
        pRegistraEtapaDuasFases([&](int e) {
            if (e == 1 && !parou)
                parou = m_servidor->para();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        pRegistraEtapaDuasFases(nullptr);
        QVERIFY(parou);
        QVERIFY2(mensagens.texts().contains(fMensagem(270))
                     && mensagens.texts().last().contains(QStringLiteral("A gravação não pôde ser confirmada")),
                 qPrintable(mensagens.texts().join(u'|')));
    }
    // The server started again: the next action tells that the save was not done, and
    // nothing is left in limbo.
    void respondeDeNovo(qortest::MessageCatcher &mensagens, const QString &banco, const QString &bancoLog)
    {
        QVERIFY(m_servidor->inicia());
        mensagens.clear();
        novaAcao();
        QCOMPARE(fSQLValor(nullptr, QStringLiteral("select count(*) from rdb$database")).toString(), QStringLiteral("1"));
        QVERIFY2(mensagens.texts().size() == 1 && mensagens.texts().first().contains(QStringLiteral("não foi gravada")),
                 qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(transacoesEmLimbo(banco), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);
    }
    // F2 again on a screen made active again, from the field given.
    static void salvaDeNovo(QWidget *tela, QWidget *campo)
    {
        novaAcao();
        QApplication::setActiveWindow(tela);
        QVERIFY(QTest::qWaitForWindowActive(tela));
        campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), campo);
        QTest::keyClick(campo, Qt::Key_F2);
    }

    // A registry screen's save whose answer the dropped link hid (the server stopped with
    // both halves prepared): told as not confirmed, the screen as it was; once the server
    // answers the screen is told that it was not saved and shows the record as the server
    // has it: after an alteration the stored one, after a new record what was typed, which
    // F2 then saves.
    void registryScreenReadsItsRecordAgain_data()
    {
        QTest::addColumn<bool>("alteracao");
        QTest::newRow("alteration") << true;
        QTest::newRow("new record") << false;
    }
    void registryScreenReadsItsRecordAgain()
    {
        using F = qortest::CadastroFixture;
        QFETCH(bool, alteracao);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        executaNoBanco(banco, {QStringLiteral("insert into cadPais (cdPais, nmPais) values ('010', 'ARGENTINA')"),
                               QStringLiteral("insert into CADUF (cdUF, nmUF, cdPais) values ('AA', 'ESTADO AA', '010')")});
        qortest::MessageCatcher mensagens(QorAnswer::Yes);
        Programa programa(banco, bancoLog);
        QVERIFY(programa.ok && bConectadoLog);
        pDefineUsuario(QStringLiteral("adm"));
        const auto fim = qScopeGuard([] {
            pRegistraEtapaDuasFases(nullptr);
            qortest::clearLogin();
        });
        TfCadUF tela;
        tela.resize(600, 450);
        tela.show();
        QApplication::setActiveWindow(&tela);
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        const QString codigo = alteracao ? QStringLiteral("AA") : QStringLiteral("BB");
        F::fill(tela.CdUF, codigo);
        QCOMPARE(tela.XollaMain->Situacao, alteracao ? stAlt : stInc);
        F::fill(tela.NmUF, QStringLiteral("ESTADO NOVO"));
        if (!alteracao)
            F::fill(tela.cdPais, QStringLiteral("010"));
        salvaSemResposta(mensagens);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(tela.NmUF->text(), QStringLiteral("ESTADO NOVO"));

        respondeDeNovo(mensagens, banco, bancoLog);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(contaEstados(), QStringLiteral("1"));
        QCOMPARE(tela.CdUF->Text(), codigo);
        if (alteracao) {
            QCOMPARE(tela.NmUF->text(), QStringLiteral("ESTADO AA"));
            QCOMPARE(tela.XollaMain->Situacao, stAlt);
            return;
        }
        QCOMPARE(tela.NmUF->text(), QStringLiteral("ESTADO NOVO"));
        QCOMPARE(tela.XollaMain->Situacao, stInc);
        mensagens.clear();
        salvaDeNovo(&tela, tela.NmUF);
        if (QTest::currentTestFailed())
            return;
        // the save's own question alone
        QVERIFY2(mensagens.texts().size() == 1 && mensagens.texts().first().startsWith(QStringLiteral("Confirma inclusão")),
                 qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select nmUF from CADUF where cdUF = 'BB'")), QStringLiteral("ESTADO NOVO"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")),
                 QStringLiteral("1"));
    }

    // F2 on a registry screen while the server is away, by keys: a new record typed after the
    // drop (its code's read failed, the screen never became a new record) is refused with
    // the notice, each time F2 is pressed; a record loaded before the drop, F2 the first
    // action of the outage: the question and one notice, not one per read that met the drop.
    void registryScreenSaveWhileStopped()
    {
        using F = qortest::CadastroFixture;
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        executaNoBanco(banco, {QStringLiteral("insert into cadPais (cdPais, nmPais) values ('010', 'ARGENTINA')"),
                               QStringLiteral("insert into CADUF (cdUF, nmUF, cdPais) values ('AA', 'ESTADO AA', '010')")});
        qortest::MessageCatcher mensagens(QorAnswer::Yes);
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        pDefineUsuario(QStringLiteral("adm"));
        const auto fim = qScopeGuard([] { qortest::clearLogin(); });
        TfCadUF tela;
        tela.resize(600, 450);
        tela.show();
        QApplication::setActiveWindow(&tela);
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        auto avisos = [&] { return int(mensagens.texts().count(fMensagem(270))); };

        // a new record typed while the server is away
        QVERIFY(m_servidor->para());
        F::fill(tela.CdUF, QStringLiteral("BB"));
        QCOMPARE(avisos(), 1); // the first read that met the drop
        QVERIFY(tela.XollaMain->Situacao != stInc && tela.XollaMain->Situacao != stAlt);
        for (int vez = 1; vez <= 2; ++vez) {
            novaAcao();
            mensagens.clear();
            salvaDeNovo(&tela, tela.CdUF);
            QCOMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        }

        // a record loaded, the server stopped, F2 the first action of the outage
        QVERIFY(m_servidor->inicia());
        novaAcao();
        QApplication::setActiveWindow(&tela);
        F::fill(tela.CdUF, QStringLiteral("AA"));
        QCOMPARE(tela.XollaMain->Situacao, stAlt);
        QVERIFY(!fConexaoPerdida());
        F::fill(tela.NmUF, QStringLiteral("ESTADO NOVO"));
        QVERIFY(m_servidor->para());
        novaAcao();
        mensagens.clear();
        salvaDeNovo(&tela, tela.NmUF);
        // the notice once (after the save's question, when the screen asks one)
        QVERIFY2(avisos() == 1 && mensagens.texts().last() == fMensagem(270)
                     && (mensagens.texts().size() == 1 || mensagens.texts().first().startsWith(QStringLiteral("Confirma"))),
                 qPrintable(mensagens.texts().join(u'|')));

        QVERIFY(m_servidor->inicia());
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select list(nmUF) from CADUF")), QStringLiteral("ESTADO AA"));
    }

    // A record typed while the server is away (its code's read failed: neither new nor
    // loaded), refused by F2 and Shift+F2 with the notice; the server back, F2 settles it
    // first: a code not stored is the new record it was typed as, saved after its question
    // with every field as typed; a stored code shows the stored record and saves nothing.
    void recordTypedDuringOutageSavedOnReturn_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("guardado");
        QTest::newRow("partner, blank code") << QStringLiteral("CAD1400") << QString() << false;
        QTest::newRow("partner, stored code") << QStringLiteral("CAD1400") << QStringLiteral("10") << true;
        // typed over a partner loaded before the drop: its contacts stay off the new one
        QTest::newRow("partner, new code over a loaded one") << QStringLiteral("CAD1400") << QStringLiteral("55")
                                                             << false;
        QTest::newRow("state, new code") << QStringLiteral("CAD1500") << QStringLiteral("BB") << false;
        QTest::newRow("state, stored code") << QStringLiteral("CAD1500") << QStringLiteral("AA") << true;
    }
    void recordTypedDuringOutageSavedOnReturn()
    {
        using F = qortest::CadastroFixture;
        QFETCH(QString, tela);
        QFETCH(QString, codigo);
        QFETCH(bool, guardado);
        const bool parceiro = tela == QLatin1String("CAD1400");
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        executaNoBanco(banco, {QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values "
                                              "('000010', 'COOPERATIVA SUL', 'S', 'N', 'N')"),
                               QStringLiteral("insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) values "
                                              "('000010', '01', 'S')"),
                               QStringLiteral("insert into CADCLIFORCONT (cdCliFor, cdContato, nmContato) values "
                                              "('000010', '01', 'MARIA')"),
                               QStringLiteral("insert into cadPais (cdPais, nmPais) values ('010', 'ARGENTINA')"),
                               QStringLiteral("insert into CADUF (cdUF, nmUF, cdPais) values ('AA', 'ESTADO AA', '010')")});
        qortest::MessageCatcher mensagens(QorAnswer::Yes);
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        pDefineUsuario(QStringLiteral("adm"));
        pDefineFilial(QStringLiteral("01"));
        const bool sobreOutro = QByteArray(QTest::currentDataTag()).contains("over a loaded one");
        const auto fim = qScopeGuard([] { qortest::clearLogin(); });
        std::unique_ptr<TfQorCadastro> form;
        if (parceiro)
            form = std::make_unique<TfCadCliFor>();
        else
            form = std::make_unique<TfCadUF>();
        TfQorCadastro *f = form.get();
        f->resize(800, 500);
        f->show();
        QApplication::setActiveWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->Chave->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->Chave));
        auto avisos = [&] { return int(mensagens.texts().count(fMensagem(270))); };
        if (sobreOutro) {
            F::fill(f->Chave, QStringLiteral("10"));
            QCOMPARE(f->XollaMain->Situacao, stAlt);
            QCOMPARE(static_cast<TfCadCliFor *>(f)->gdCadCliForCont->AsStr(2, 1), QStringLiteral("MARIA"));
            f->Chave->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->Chave));
            f->Chave->selectAll();
        }

        // typed while the server is away: F5 (or over the partner shown), the code, Tab, the fields
        QVERIFY(m_servidor->para());
        novaAcao();
        if (!sobreOutro)
            F::key(Qt::Key_F5);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->Chave));
        F::type(codigo);
        F::key(Qt::Key_Tab);
        QCOMPARE(avisos(), 1); // the code's read met the drop
        // not a new record; over a loaded partner still the state of that one, whose update
        // under the new code would write nothing
        QVERIFY(f->XollaMain->Situacao != stInc && (sobreOutro || f->XollaMain->Situacao != stAlt));
        novaAcao();
        QApplication::setActiveWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(f));
        QWidget *nome = nullptr;
        if (parceiro) {
            auto *p = static_cast<TfCadCliFor *>(f);
            nome = p->NmCliFor;
            F::fill(p->NmCliFor, QStringLiteral("NOVO PARCEIRO OFFLINE"));
            p->idCli->setFocus();
            if (!p->idCli->isChecked())
                F::key(Qt::Key_Space);
            QVERIFY(p->idCli->isChecked());
            F::fill(p->TpPessoa, QStringLiteral("F"));
            QCOMPARE(p->TpPessoa->Value(), QStringLiteral("F"));
        } else {
            auto *u = static_cast<TfCadUF *>(f);
            nome = u->NmUF;
            F::fill(u->NmUF, QStringLiteral("ESTADO OFFLINE"));
            F::fill(u->cdPais, QStringLiteral("010"));
        }
        // F2 and Shift+F2: the notice each time, nothing started
        for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            novaAcao();
            mensagens.clear();
            nome->setFocus();
            QTest::keyClick(nome, Qt::Key_F2, m);
            QCOMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        }
        // closing the screen now asks about what was typed, as any closing does; "Cancela"
        // keeps it as it was
        novaAcao();
        mensagens.clear();
        mensagens.answers = {QorAnswer::Cancel};
        QVERIFY(!f->close());
        QCOMPARE(mensagens.texts(), QStringList{QStringLiteral("Salvar as alterações?")});
        QVERIFY(f->isVisible());

        // the server back: F2 settles the record, then saves it as typed
        QVERIFY(m_servidor->inicia());
        mensagens.clear();
        salvaDeNovo(f, nome);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!fConexaoPerdida());
        if (guardado) {
            // the stored record shown, nothing asked, nothing written
            QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
            QCOMPARE(f->XollaMain->Situacao, stAlt);
            if (parceiro) {
                QCOMPARE(static_cast<TfCadCliFor *>(f)->NmCliFor->text(), QStringLiteral("COOPERATIVA SUL"));
                QCOMPARE(valorNoBanco(banco, QStringLiteral("select list(cdCliFor || '=' || nmCliFor) from CADCLIFOR")),
                         QStringLiteral("000010=COOPERATIVA SUL"));
            } else {
                QCOMPARE(static_cast<TfCadUF *>(f)->NmUF->text(), QStringLiteral("ESTADO AA"));
                QCOMPARE(valorNoBanco(banco, QStringLiteral("select list(cdUF || '=' || nmUF) from CADUF")),
                         QStringLiteral("AA=ESTADO AA"));
            }
            return;
        }
        QVERIFY2(mensagens.texts() == QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")},
                 qPrintable(mensagens.texts().join(u'|')));
        if (parceiro) {
            QCOMPARE(f->XollaMain->Situacao, stAlt);
            QCOMPARE(static_cast<TfCadCliFor *>(f)->CdCliFor->Text(), QStringLiteral("000011"));
            QCOMPARE(valorNoBanco(banco, QStringLiteral("select nmCliFor || idCli || idFor || idTran || tpPessoa from "
                                                        "CADCLIFOR where cdCliFor = '000011'")),
                     QStringLiteral("NOVO PARCEIRO OFFLINESNNF"));
            QCOMPARE(valorNoBanco(banco, QStringLiteral("select CdFilial || IdMostrar from CADCLIFORFIL where "
                                                        "CdCliForFil = '000011'")),
                     QStringLiteral("01S"));
            QCOMPARE(static_cast<TfCadCliFor *>(f)->gdCadCliForCont->AsStr(2, 1), QString());
        } else {
            QCOMPARE(valorNoBanco(banco, QStringLiteral("select nmUF || cdPais from CADUF where cdUF = 'BB'")),
                     QStringLiteral("ESTADO OFFLINE010"));
        }
    }

    // The partner screen reads before its save (a CPF/CNPJ another partner holds): a partner
    // loaded, the server stopped, F2 the first action of the outage, the program's own boxes
    // answered by keys as they come: the question, then one notice box, not one for the
    // screen's read and another for the executor's save; nothing saved.
    void partnerScreenSaveOneNoticeBox()
    {
        using F = qortest::CadastroFixture;
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        executaNoBanco(banco, {QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor, tpPessoa, nuCpfCnpj, idCli, "
                                              "idFor, idTran) values ('000010', 'COOPERATIVA SUL', 'F', '52998224725', "
                                              "'S', 'N', 'N')")});
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        const LoginAdm login;
        // the program's own modal boxes throughout, each answered by Enter once shown
        // (the question's default is "Sim", the notice's its OK)
        const QorMessagePresenter anterior = qorSetMessagePresenter({});
        const auto repoe = qScopeGuard([&] { qorSetMessagePresenter(anterior); });
        QStringList caixas;
        QPointer<QMessageBox> vista;
        QTimer vigia;
        vigia.setInterval(5);
        connect(&vigia, &QTimer::timeout, &vigia, [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caixa || caixa == vista || !caixa->isVisible())
                return;
            vista = caixa;
            caixas << caixa->text();
            QTest::keyClick(caixa, Qt::Key_Return);
        });
        vigia.start();
        TfCadCliFor tela;
        tela.resize(600, 450);
        tela.show();
        QApplication::setActiveWindow(&tela);
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        tela.CdCliFor->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tela.CdCliFor));
        F::fill(tela.CdCliFor, QStringLiteral("10"));
        QCOMPARE(tela.XollaMain->Situacao, stAlt);
        QCOMPARE(tela.NmCliFor->text(), QStringLiteral("COOPERATIVA SUL"));
        F::fill(tela.NmCliFor, QStringLiteral("COOPERATIVA NORTE"));
        QVERIFY(!fConexaoPerdida());
        QVERIFY2(caixas.isEmpty(), qPrintable(caixas.join(u'|')));

        QVERIFY(m_servidor->para());
        novaAcao();
        // F2 returns once the save's action has ended, each of its boxes closed
        salvaDeNovo(&tela, tela.NmCliFor);
        novaAcao();
        vigia.stop();
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY2(caixas.size() == 2 && caixas.first().startsWith(QStringLiteral("Confirma"))
                     && caixas.last() == fMensagem(270),
                 qPrintable(caixas.join(u'|')));
        QVERIFY(fConexaoPerdida());

        QVERIFY(m_servidor->inicia());
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select list(nmCliFor) from CADCLIFOR")),
                 QStringLiteral("COOPERATIVA SUL"));
    }

    // The truck screen's own "  Salvar" button while the server is away, by keys: refused
    // with the notice each time it is pressed, as F2 is; nothing saved.
    void truckScreenButtonWhileStopped()
    {
        using F = qortest::CadastroFixture;
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        QTemporaryDir integracao;
        executaNoBanco(banco, {QStringLiteral("update SYSCONFIG set dePathInteg = '%1', DEPATHREL = '%2'")
                                   .arg(integracao.path(), qortest::sourceDir() + QStringLiteral("/reports")),
                               QStringLiteral("insert into CADPRO (cdPro, dePro, cdUnMed, tpPro) values ('000001', "
                                              "'SOJA EM GRAO', 'KG', 'P')"),
                               QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor) values ('000010', "
                                              "'COOPERATIVA SUL')")});
        qortest::MessageCatcher mensagens(QorAnswer::Yes);
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        const LoginAdm login;
        TfPrdPesagemTransp tela;
        tela.pAjustaTela(nullptr, QString());
        tela.show();
        QApplication::setActiveWindow(&tela);
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        F::fill(tela.nuPlaca, QStringLiteral("ABC1234"));
        F::fill(tela.cdPro, QStringLiteral("1"));
        F::fill(tela.cdClifor, QStringLiteral("10"));

        QVERIFY(m_servidor->para());
        for (int vez = 1; vez <= 3; ++vez) {
            novaAcao();
            mensagens.clear();
            QApplication::setActiveWindow(&tela);
            QVERIFY(QTest::qWaitForWindowActive(&tela));
            tela.bSalvar->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), tela.bSalvar);
            QTest::keyClick(tela.bSalvar, Qt::Key_Space);
            QCOMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        }
        QVERIFY(m_servidor->inicia());
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from PRDPESAGEM")), QStringLiteral("0"));
    }

    // A look-up opened by F4 in a field of the truck weighing while the server is away: the first
    // opening meets the drop and gives the network notice, whose own box says that the list was
    // not read; each later one, the drop told already, says that alone. None reaches the screen
    // empty, and the cursor is back in the field. The weighings' own look-up, the products' and
    // the partners' alike.
    void lookUpsWhileStopped_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("consulta");
        QTest::newRow("pesagens") << QStringLiteral("nuPesagem") << QStringLiteral("fCnsPrdPesagemTransp");
        QTest::newRow("produtos") << QStringLiteral("cdPro") << QStringLiteral("fCnsCadPro");
        QTest::newRow("parceiros") << QStringLiteral("cdClifor") << QStringLiteral("fCnsCadCliFor");
    }

    void lookUpsWhileStopped()
    {
        QFETCH(QString, campo);
        QFETCH(QString, consulta);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        executaNoBanco(banco, {QStringLiteral("insert into PRDPESAGEM (nuPesagem, dtPesagem, nuPlaca, qtPesagem, tpTela) "
                                              "values (1, current_timestamp, 'ABC1234', 30000, 'R')")});
        pRegistraConsultas();
        qortest::MessageCatcher mensagens(QorAnswer::Ok);
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        const LoginAdm login;
        TfPrdPesagemTransp tela;
        tela.pAjustaTela(nullptr, QString());
        tela.show();
        QApplication::setActiveWindow(&tela);
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        auto *edit = tela.findChild<QWidget *>(campo);
        QVERIFY(edit);

        // the look-up as the operator meets it: whether its window reached the screen (its
        // platform window shown, however briefly), the messages told meanwhile; Esc closes it
        qortest::WindowsShown mostradas;
        auto abre = [&] {
            mostradas.clear();
            mensagens.clear();
            novaAcao();
            QApplication::setActiveWindow(&tela);
            edit->setFocus();
            if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 5000))
                return false;
            QTimer t;
            t.setInterval(20);
            QObject::connect(&t, &QTimer::timeout, [&] {
                QWidget *d = QApplication::activeModalWidget();
                if (!d || d->objectName() != consulta || !d->windowHandle() || !d->windowHandle()->isVisible())
                    return;
                t.stop();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
                if (d->isVisible())
                    d->close(); // Esc taken by a filter field
            });
            t.start();
            QTest::keyClick(edit, Qt::Key_F4);
            return true;
        };
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        // what opening the screen told (its scale's port, none on this machine) is not the look-up's
        QVERIFY(abre());
        QVERIFY2(mostradas.names.contains(consulta), qPrintable(mostradas.names.join(u'|')));
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        QTRY_VERIFY(!QApplication::activeModalWidget());

        QVERIFY(m_servidor->para());
        const QString semLista = QStringLiteral("Sem conexão com o servidor de banco de dados: a lista não foi lida.");
        for (int vez = 1; vez <= 2; ++vez) {
            QVERIFY(abre());
            QTRY_VERIFY(!QApplication::activeModalWidget());
            // one box for the one event: the first says both, the network's notice and why
            // nothing is listed
            QCOMPARE(mensagens.texts(), vez == 1 ? QStringList{fMensagem(270) + QStringLiteral("\n\n") + semLista}
                                                 : QStringList{semLista});
            QVERIFY2(!mostradas.names.contains(consulta), qPrintable(QString::number(vez) + u' ' + mostradas.names.join(u'|')));
            QTRY_COMPARE(QApplication::focusWidget(), edit);
        }
        QVERIFY(m_servidor->inicia());
    }

    // A screen code typed in the quick-access box while the server is away opens nothing: once
    // the box that says so is answered, the keys are back in the field of the screen in use,
    // where typing goes on (they stayed in the box, and F2 there did nothing).
    void quickAccessCodeWhileStopped()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        qortest::MessageCatcher mensagens(QorAnswer::Ok);
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        const LoginAdm login;
        JanelaPrincipal janela;
        QVERIFY(janela.ativa());
        TfSys0001 &w = janela.w;
        auto codigo = [&janela](const QString &texto) { janela.abre(texto); };
        codigo(QStringLiteral("CAD1300"));
        QTRY_COMPARE(w.mdiArea->subWindowList().size(), 1);
        QMdiSubWindow *sub = w.mdiArea->subWindowList().first();
        QTRY_VERIFY(QApplication::focusWidget() && sub->isAncestorOf(QApplication::focusWidget()));
        QPointer<QWidget> campo = QApplication::focusWidget();
        QTest::keyClicks(campo, QStringLiteral("7"));
        // the screen's history row, written in the background, is in before the server stops
        QVERIFY(fGravacoesFundoConcluidas(10000));

        QVERIFY(m_servidor->para());
        novaAcao();
        mensagens.clear();
        codigo(QStringLiteral("CAD1200"));
        QTRY_VERIFY(!mensagens.texts().isEmpty());
        QCOMPARE(w.mdiArea->subWindowList(), QList<QMdiSubWindow *>{sub});
        QTRY_COMPARE(QApplication::focusWidget(), campo.data());
        QCOMPARE(w.cbAbreTela->currentText(), QString());
        QTest::keyClicks(campo, QStringLiteral("8"));
        QVERIFY2(qobject_cast<QLineEdit *>(campo.data())->text().contains(QStringLiteral("78")),
                 qPrintable(qobject_cast<QLineEdit *>(campo.data())->text()));
        QVERIFY(m_servidor->inicia());
    }

    // The screens' history is written on connections of its own: after a server restart the
    // next screen opened by its code has its row written all the same (its connections made
    // again at once), nothing told as not written. A server stopped under an action is told in
    // the log pane in Portuguese, not in the client library's words.
    void historyAfterARestart()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        qortest::MessageCatcher mensagens(QorAnswer::Ok);
        Programa programa(banco, QString());
        QVERIFY(programa.ok);
        const LoginAdm login;
        JanelaPrincipal janela;
        QVERIFY(janela.ativa());
        TfSys0001 &w = janela.w;
        auto codigo = [&janela](const QString &texto) { janela.abre(texto); };
        const auto historico = [&](const QString &tela) {
            return valorNoBanco(banco, QStringLiteral("select count(*) from SysHistTela where cdTela = '%1'").arg(tela));
        };
        codigo(QStringLiteral("CAD1300"));
        QTRY_COMPARE(w.mdiArea->subWindowList().size(), 1);
        QVERIFY(fGravacoesFundoConcluidas(10000));
        QCOMPARE(historico(QStringLiteral("CAD1300")), QStringLiteral("1"));

        QVERIFY(m_servidor->para());
        QVERIFY(m_servidor->inicia());
        novaAcao();
        codigo(QStringLiteral("CAD1200"));
        QTRY_COMPARE(w.mdiArea->subWindowList().size(), 2);
        QVERIFY(fGravacoesFundoConcluidas(10000));
        QCOMPARE(historico(QStringLiteral("CAD1200")), QStringLiteral("1"));
        QVERIFY2(!w.reLog->toPlainText().contains(QStringLiteral("histórico de telas não gravado")),
                 qPrintable(w.reLog->toPlainText()));
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));

        QVERIFY(m_servidor->para());
        novaAcao();
        codigo(QStringLiteral("CAD1400"));
        QTRY_VERIFY(mensagens.texts().contains(fMensagem(270)));
        const QString log = w.reLog->toPlainText();
        QVERIFY2(log.contains(QStringLiteral("Conexão perdida com o banco de dados principal: ")), qPrintable(log));
        for (const char *ingles : {"Error reading", "Error writing", "connection shutdown", "Unable to complete"})
            QVERIFY2(!log.contains(QLatin1String(ingles), Qt::CaseInsensitive), qPrintable(log));
        QVERIFY(m_servidor->inicia());
    }

    // The product screen, which saves by a road of its own, does as the registry screens:
    // once the server answers after a save whose answer was lost, an altered product is
    // shown as the server has it, and a new one not saved keeps what was typed for F2.
    void productScreenReadsItsRecordAgain_data()
    {
        QTest::addColumn<bool>("alteracao");
        QTest::newRow("alteration") << true;
        QTest::newRow("new record") << false;
    }
    void productScreenReadsItsRecordAgain()
    {
        QFETCH(bool, alteracao);
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        executaNoBanco(banco, preparaImportacao()
                                  << QStringLiteral("insert into cadpro (cdpro, depro, depronf, tppro, demasc, cdunmed, "
                                                    "idativo, idmovest, idservpro, tpclasspro) values ('000010', "
                                                    "'PRODUTO DEZ', 'PRODUTO DEZ', 'P', '2.01.010', 'UN', 'S', 'S', "
                                                    "'P', 'A')"));
        qortest::MessageCatcher mensagens(QorAnswer::Yes);
        Programa programa(banco, bancoLog);
        QVERIFY(programa.ok && bConectadoLog);
        pDefineUsuario(QStringLiteral("adm"));
        pDefineFilial(QStringLiteral("01"));
        const auto fim = qScopeGuard([] {
            pRegistraEtapaDuasFases(nullptr);
            qortest::clearLogin();
        });
        TfCadPro tela;
        tela.show();
        QApplication::setActiveWindow(&tela);
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        // a field by its name, filled by keys (its tab shown first)
        auto preenche = [&](const char *nome, const QString &texto) {
            QWidget *w = tela.campo(QLatin1String(nome));
            for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
                if (tela.PC->indexOf(p) >= 0)
                    tela.PC->setCurrentWidget(p);
            qortest::CadastroFixture::fill(w, texto);
        };
        preenche("cdPro", alteracao ? QStringLiteral("10") : QString());
        QCOMPARE(tela.XollaMain->Situacao, alteracao ? stAlt : stInc);
        if (!alteracao) {
            preenche("deMasc", QStringLiteral("2.01.011"));
            preenche("cdUnMed", QStringLiteral("UN"));
        }
        preenche("dePro", QStringLiteral("CAFE"));
        QWidget *descricao = tela.campo(QStringLiteral("dePro"));
        descricao->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), descricao);
        salvaSemResposta(mensagens);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(tela.valor(QStringLiteral("dePro")), QStringLiteral("CAFE"));
        const QString codigo = tela.valor(QStringLiteral("cdPro"));

        respondeDeNovo(mensagens, banco, bancoLog);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from cadpro where tppro = 'P'")), QStringLiteral("1"));
        QCOMPARE(tela.valor(QStringLiteral("cdPro")), codigo);
        if (alteracao) {
            QCOMPARE(tela.valor(QStringLiteral("dePro")), QStringLiteral("PRODUTO DEZ"));
            QCOMPARE(tela.XollaMain->Situacao, stAlt);
            return;
        }
        QCOMPARE(tela.valor(QStringLiteral("dePro")), QStringLiteral("CAFE"));
        QCOMPARE(tela.valor(QStringLiteral("deMasc")), QStringLiteral("2.01.011"));
        QCOMPARE(tela.XollaMain->Situacao, stInc);
        mensagens.clear();
        salvaDeNovo(&tela, descricao);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!mensagens.texts().contains(fMensagem(270)), qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(tela.XollaMain->Situacao, stAlt);
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select depro from cadpro where demasc = '2.01.011'")),
                 QStringLiteral("CAFE"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADPRO'")),
                 QStringLiteral("1"));
    }

    // The network cut between the program and a server that runs on (the relay cut), in
    // the middle of a list being read: the list ends where it broke and the notice is
    // given once; later reads fail quietly and a save is refused with the notice. The
    // relay opened again, the next action connects again and reads and saves as before.
    void networkCutUnderReads()
    {
        const QString banco = m_servidor->banco(QStringLiteral("principal.fdb"));
        Rele rele(m_servidor->porta());
        QVERIFY(rele.abre());
        qortest::MessageCatcher mensagens;
        Programa programa(rele.caminho(banco), QString());
        QVERIFY(programa.ok);
        const QString sql = QStringLiteral("select a.rdb$type from rdb$types a cross join rdb$types b");
        const int total = valorNoBanco(banco, QStringLiteral("select count(*) from (") + sql + u')').toInt();
        QVERIFY(total > 10000);
        QorQueryDataSet lista;
        lista.SetCommandText(sql);
        lista.Open();
        QCOMPARE(lista.FetchMore(10), 10);

        rele.corta();
        const int lidas = 10 + lista.FetchMore(total);
        QVERIFY2(lidas < total, qPrintable(QString::number(lidas)));
        QVERIFY(lista.AllFetched());
        // told once the grid that asked for the rows is done with them
        QTRY_COMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        QVERIFY2(programa.log().contains(QStringLiteral("Conexão perdida com o banco de dados principal: ")),
                 qPrintable(programa.log()));
        novaAcao();
        QCOMPARE(contaEstados(), QString());
        QCOMPARE(mensagens.requests.size(), 1);
        QCOMPARE(grava(QStringLiteral("AA")), QorExecErro);
        QCOMPARE(mensagens.texts(), (QStringList{fMensagem(270), fMensagem(270)}));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF")), QStringLiteral("0"));

        QVERIFY(rele.abre());
        mensagens.clear();
        novaAcao();
        QCOMPARE(contaEstados(), QStringLiteral("0"));
        QVERIFY(!fConexaoPerdida());
        QCOMPARE(grava(QStringLiteral("AA")), 0);
        lista.Open();
        QCOMPARE(lista.FetchMore(10), 10);
        QVERIFY2(mensagens.texts().isEmpty(), qPrintable(mensagens.texts().join(u'|')));
        QCOMPARE(valorNoBanco(banco, QStringLiteral("select count(*) from CADUF")), QStringLiteral("1"));
    }

    // Only the log database's server stops (the main database is on another): saves are
    // refused whole with the notice, reads go on, and saves work again once it answers.
    void logDatabaseAlone()
    {
        qortest::TestDatabase principal;
        const QString bancoLog = m_servidor->banco(QStringLiteral("log.fdb"));
        qortest::MessageCatcher mensagens;
        Programa programa(principal.path(), bancoLog);
        QVERIFY(programa.ok && bConectadoLog);
        QCOMPARE(grava(QStringLiteral("AA")), 0);

        QVERIFY(m_servidor->para());
        QCOMPARE(grava(QStringLiteral("BB")), QorExecErro);
        QCOMPARE(mensagens.texts(), QStringList{fMensagem(270)});
        QVERIFY2(programa.log().contains(QStringLiteral("Conexão perdida com o banco de dados de log: ")),
                 qPrintable(programa.log()));
        // no main row without its audit row
        QCOMPARE(valorNoBanco(principal.path(), QStringLiteral("select list(cdUF) from CADUF")), QStringLiteral("AA"));
        // reads go on, quietly
        QCOMPARE(contaEstados(), QStringLiteral("1"));
        novaAcao();
        QCOMPARE(grava(QStringLiteral("BB")), QorExecErro);
        QCOMPARE(mensagens.requests.size(), 2);
        QCOMPARE(contaEstados(), QStringLiteral("1"));
        QCOMPARE(mensagens.requests.size(), 2);

        QVERIFY(m_servidor->inicia());
        novaAcao();
        QCOMPARE(grava(QStringLiteral("BB")), 0);
        logConcluido();
        QCOMPARE(mensagens.requests.size(), 2);
        QCOMPARE(valorNoBanco(principal.path(), QStringLiteral("select list(cdUF) from (select cdUF from CADUF order by 1)")),
                 QStringLiteral("AA,BB"));
        QCOMPARE(valorNoBanco(bancoLog, QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADUF'")), QStringLiteral("2"));
        QCOMPARE(transacoesEmLimbo(principal.path()), 0);
        QCOMPARE(transacoesEmLimbo(bancoLog), 0);
    }
};
QOR_SERVER_TEST(TestConexaoPerdida)

#include "tst_conexaoperdida.moc"
