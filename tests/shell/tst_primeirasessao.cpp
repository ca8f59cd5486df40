// A user's first session on a database reached over a server, counted as the client library
// sends its requests: the first start on a database the program just made, a screen's first
// opening ever (which records the parameters it reads) and the partner look-up's first opening
// and close ever (which register and store its grid's and window's layout) send what the later
// ones send; what they write goes beside them, the rows as before.

#include "DatabaseCreator.h"
#include "FbClient.h"
#include "FbObserver.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestJanelaPrincipal.h"
#include "QorTestMessages.h"
#include "QorTestModal.h"
#include "QorTestRastro.h"
#include "UCnsCadCliFor.h"
#include "UQorConexao.h"
#include "UQorConsulta.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorGravacaoFundo.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "USys0001.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <mutex>

namespace {

// The statements the GUI thread sends (each a request or two on a server) while it lives: what
// the operator waits for. The history row and its audit go on connections of their own.
class Enviados
{
public:
    Enviados()
    {
        fb::setCallObserver([this](const char *chamada, const QString &sql) {
            if (QThread::currentThread() != qApp->thread())
                return;
            if ((qstrcmp(chamada, "prepare") == 0 || qstrcmp(chamada, "execute") == 0
                 || qstrcmp(chamada, "execute_immediate") == 0)
                && !sql.contains(QLatin1String("syshisttela"), Qt::CaseInsensitive)
                && !(sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive) && sql.contains(QLatin1String("DeCorCli"))))
                m_lista << QLatin1String(chamada) + u' ' + sql.simplified().left(100);
        });
    }
    ~Enviados() { fb::setCallObserver(nullptr); }
    QStringList tira() { return std::exchange(m_lista, {}); }

private:
    QStringList m_lista;
};

QString codigoDa(QMdiSubWindow *sub)
{
    QWidget *t = sub ? fTelaDaJanela(sub) : nullptr;
    return t ? t->windowTitle().left(7) : QString();
}

} // namespace

class TestPrimeiraSessao : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    std::unique_ptr<qortest::TestDatabase> m_log;

    QString valor(const QString &sql) { return qortest::scalar(fConexaoPrincipal(), sql); }

private slots:
    // adm logged in on branch 01, the log database beside the main one, as a branch's program
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        m_log = std::make_unique<qortest::TestDatabase>();
        fQorDM->SQLConnection_Syslog.attach(m_log->path(), qortest::dbUser(), qortest::dbPassword());
        bConectadoLog = true;
        pResolvePendenciasConexao();
        pDefineUsuario("adm");
        pDefineFilial("01");
        pDefineEmpresa("01");
        pDefineNomeFilial("MATRIZ");
    }
    void cleanupTestCase()
    {
        QVERIFY(fGravacoesFundoConcluidas(QOR_TEST_ESPERA_MS));
        pEncerraGravacoesFundo();
        fQorDM->SQLConnection_Syslog.detach();
        bConectadoLog = false;
        qortest::clearLogin();
        m_db.reset();
        m_log.reset();
    }

    // The first start on a database the program has just made asks it the one question a
    // later start asks (it looked at every object of the schema, some 170 requests); one made
    // otherwise (without the mark) is still looked at whole, and lacks nothing.
    void newDatabaseFirstStartAsksOnce()
    {
        const QString host = qortest::testServer().host;
        bench::Rele rele(host.mid(host.indexOf(u'/') + 1).toInt());
        QVERIFY(rele.ok());
        DatabaseCreateOptions o;
        o.path = qortest::testServer().pathOf(qortest::testServer().newFile(QStringLiteral("novo.fdb")));
        o.adminPassword = QStringLiteral("x");
        o.dbUser = qortest::dbUser();
        o.dbPassword = qortest::dbPassword();
        QCOMPARE(createDatabase(o), QString());
        fb::Attachment a;
        a.attach(rele.caminho(o.path), qortest::dbUser(), qortest::dbPassword());
        const auto apaga = qScopeGuard([&a] { a.drop(); });
        QStringList linhas;
        quint64 pedidos = 0;
        QString lista;
        {
            qortest::Rastro r(rele);
            linhas = fAtualizaBanco(a);
            pedidos = r.pedidos();
            lista = r.linhas();
        }
        QCOMPARE(linhas, QStringList());
        // the read transaction the session keeps, and the question
        QVERIFY2(pedidos <= 2, qPrintable(QStringLiteral("%1 requests:\n%2").arg(pedidos).arg(lista)));
        QCOMPARE(qortest::scalar(a, QStringLiteral("select list(DEVERSAO) from SYSESQUEMA")), fVersaoEsquema());

        qortest::exec(a, "delete from SYSESQUEMA");
        {
            qortest::Rastro r(rele);
            QCOMPARE(fAtualizaBanco(a), QStringList());
            QVERIFY2(r.pedidos() > 20, qPrintable(QString::number(r.pedidos())));
        }
        QCOMPARE(qortest::scalar(a, QStringLiteral("select list(DEVERSAO) from SYSESQUEMA")), fVersaoEsquema());
    }

    // A screen's first opening ever sends what its first opening in a later session sends (the
    // settings' tables in their one read, no read of them again): the record of the parameters
    // it reads goes beside it, audited, and holds what the next opening reads (it writes nothing).
    void screensFirstOpeningEver_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::newRow("products") << "CAD1100";
        QTest::newRow("partners") << "CAD1400";
    }
    void screensFirstOpeningEver()
    {
        QFETCH(QString, tela);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        const auto fecha = [&w] {
            w.mdiArea->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(fGravacoesFundoConcluidas(QOR_TEST_ESPERA_MS));
        };
        // (the quick box's list, the rights' statement: as a session has them)
        qortest::digitaNoAcessoRapido(w, QStringLiteral("CAD1600"));
        QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), QStringLiteral("CAD1600"));
        fecha();
        qortest::exec(fConexaoPrincipal(), QStringLiteral("delete from SYSTELAPARAM where cdTela = '%1'").arg(tela));
        const QString auditadas =
            QStringLiteral("select count(*) from SYSLOG where upper(nmTabela) = 'SYSTELAPARAM'");
        const QString antes = qortest::scalar(fQorDM->SQLConnection_Syslog, auditadas);

        QStringList vezes[2];
        for (int vez = 0; vez < 2; ++vez) {
            pEsqueceConfiguracao();
            fConexaoPrincipal().dropIdleStatements();
            {
                Enviados e;
                qortest::digitaNoAcessoRapido(w, tela);
                QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), tela);
                vezes[vez] = e.tira();
            }
            fecha();
            QVERIFY(!valor(QStringLiteral("select count(*) from SYSTELAPARAM where cdTela = '%1'").arg(tela)).startsWith(u'0'));
        }
        const QString lista = vezes[0].join(u'\n') + QStringLiteral("\n--\n") + vezes[1].join(u'\n');
        QVERIFY2(vezes[0].size() <= vezes[1].size(), qPrintable(lista));
        // the second wrote nothing: the record holds what the opening reads
        QVERIFY2(vezes[1].filter(QStringLiteral("SYSTELAPARAM"), Qt::CaseInsensitive).filter(QStringLiteral("insert"), Qt::CaseInsensitive).isEmpty(),
                 qPrintable(lista));
        QVERIFY(qortest::scalar(fQorDM->SQLConnection_Syslog, auditadas).toInt() > antes.toInt());
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
    }

    // A screen opened again before the record of the parameters its opening handed over was
    // written (the write held behind a row another connection keeps locked) reads the rows as
    // they were, and hands nothing more: the record is written once, and the audit log tells
    // that one write (a second would delete and insert the same rows, audited as a change).
    void screenOpenedAgainBeforeItsRecordIsWritten()
    {
        const QString tela = QStringLiteral("CAD1100");
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        const auto abreEFecha = [&w, &tela] {
            qortest::digitaNoAcessoRapido(w, tela);
            QTRY_COMPARE(codigoDa(w.mdiArea->activeSubWindow()), tela);
            w.mdiArea->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // the screen's rows, in one order
        const auto registro = [&tela] {
            QStringList r;
            for (const QStringList &l : fGetMatrixPreparada(nullptr,
                                                            QStringLiteral("select TpReg, CdParam, NuColuna, VlPadrao from SYSTELAPARAM "
                                                                           "where cdTela = ? order by 1, 2, 3, 4"),
                                                            {tela}))
                r << l.join(u':');
            return r;
        };
        // the record as an opening writes it
        pEsqueceConfiguracao();
        abreEFecha();
        QVERIFY(fGravacoesFundoConcluidas(QOR_TEST_ESPERA_MS));
        const QStringList escrito = registro();
        QVERIFY(!escrito.isEmpty());
        const QString grupo = valor(QStringLiteral("select first 1 TpReg from SYSTELAPARAM where cdTela = '%1'").arg(tela));
        const int linhasDoGrupo =
            valor(QStringLiteral("select count(*) from SYSTELAPARAM where cdTela = '%1' and TpReg = '%2'").arg(tela, grupo)).toInt();
        // a row of that group the screen does not read: the next opening writes the group again
        qortest::exec(fConexaoPrincipal(),
                      QStringLiteral("insert into SYSTELAPARAM (cdTela, CdParam, NuColuna, TpReg, VlPadrao) "
                                     "values ('%1', 'SOBRA', '1', '%2', 'N')")
                          .arg(tela, grupo));
        const QString auditadas = QStringLiteral("select count(*) from SYSLOG where upper(nmTabela) = 'SYSTELAPARAM'");
        const int antes = qortest::scalar(fQorDM->SQLConnection_Syslog, auditadas).toInt();
        {
            // that row locked by another connection: the write's delete waits for its end
            fb::Attachment outra;
            outra.attach(fConexaoPrincipal().database(), qortest::dbUser(), qortest::dbPassword());
            fb::Transaction trava(outra);
            fb::Statement(outra, trava,
                          QStringLiteral("update SYSTELAPARAM set VlPadrao = VlPadrao where cdTela = '%1' and CdParam = 'SOBRA'").arg(tela))
                .execute();
            abreEFecha();
            abreEFecha();
            QVERIFY(!fGravacoesFundoConcluidas(0));
            trava.rollback();
        }
        QVERIFY(fGravacoesFundoConcluidas(QOR_TEST_ESPERA_MS));
        QCOMPARE(registro(), escrito);
        // one delete and the group's inserts
        QCOMPARE(qortest::scalar(fQorDM->SQLConnection_Syslog, auditadas).toInt() - antes, 1 + linhasDoGrupo);
        // and the next opening writes nothing
        abreEFecha();
        QVERIFY(fGravacoesFundoConcluidas(QOR_TEST_ESPERA_MS));
        QCOMPARE(qortest::scalar(fQorDM->SQLConnection_Syslog, auditadas).toInt() - antes, 1 + linhasDoGrupo);
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
    }

    // The partner look-up's first opening and close ever for a user: the opening sends its one
    // read and its list, as the next opening does, and its close nothing (the grid's columns
    // registered as it opens, its layout and its window stored as it closes, go beside it, in
    // that order); the rows stored are the grid's as it closed, and the next opening shows it so.
    void lookUpsFirstOpeningAndCloseEver()
    {
        qortest::MessageCatcher msg(QorAnswer::Ok);
        qortest::exec(fConexaoPrincipal(),
                      "execute block as declare i integer = 0; begin while (i < 30) do begin "
                      "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran, tpPessoa, nuCpfCnpj) "
                      "values (lpad(:i + 1, 6, '0'), 'EMPRESA ' || :i || ' LTDA', 'LOJA ' || :i, 'S', 'N', 'N', 'J', "
                      "lpad(:i, 14, '0')); i = i + 1; end end");
        qortest::exec(fConexaoPrincipal(), "delete from SysGrids where CdUsua = 'adm'");
        qortest::exec(fConexaoPrincipal(), "delete from SysLkpCfg where CdUsua = 'adm'");
        struct Vez
        {
            QStringList abertura, fechamento;
            QStringList colunas; // field, width, visible, in the grid's order
            QStringList menu;    // the grid menu's items: caption, ticked
        };
        auto abre = [] {
            Vez v;
            pEsqueceConfiguracao();
            fConexaoPrincipal().dropIdleStatements();
            Enviados enviados;
            Enviados *e = &enviados;
            qortest::naJanelaModal<TfCnsCadCliFor>([&v, e](TfCnsCadCliFor *d) {
                QTRY_VERIFY(d->SDS->Active() && d->SDS->FetchedCount() > 0);
                v.abertura = e->tira();
                QHeaderView *h = d->gdCadCliFor->horizontalHeader();
                for (int pos = 0; pos < h->count(); ++pos) {
                    const int l = h->logicalIndex(pos);
                    v.colunas << QStringLiteral("%1 %2 %3")
                                     .arg(d->SDS->FieldName(l))
                                     .arg(d->gdCadCliFor->columnWidth(l))
                                     .arg(d->gdCadCliFor->isColumnHidden(l) ? QStringLiteral("N") : QStringLiteral("S"));
                }
                if (auto *menu = d->gdCadCliFor->findChild<QMenu *>(QStringLiteral("PMIt1")))
                    for (QAction *a : menu->actions())
                        v.menu << a->text() + (a->isChecked() ? QStringLiteral(" S") : QStringLiteral(" N"));
                QTest::keyClick(d->gdCadCliFor, Qt::Key_Escape);
            });
            fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1);
            v.fechamento = enviados.tira();
            return v;
        };
        const Vez primeira = abre();
        QVERIFY(fGravacoesFundoConcluidas(QOR_TEST_ESPERA_MS));
        const Vez segunda = abre();
        QVERIFY(fGravacoesFundoConcluidas(QOR_TEST_ESPERA_MS));
        const QString lista = primeira.abertura.join(u'\n') + QStringLiteral("\n-- close\n") + primeira.fechamento.join(u'\n')
                              + QStringLiteral("\n-- again\n") + segunda.abertura.join(u'\n');
        QVERIFY2(primeira.abertura.size() <= segunda.abertura.size(), qPrintable(lista));
        QVERIFY2(primeira.fechamento.isEmpty(), qPrintable(lista));
        QVERIFY(!primeira.colunas.isEmpty());
        QCOMPARE(segunda.colunas, primeira.colunas);
        // the grid menu's items (the rows the close gave a position come first at the next)
        QStringList menu1 = primeira.menu, menu2 = segunda.menu;
        menu1.sort();
        menu2.sort();
        QVERIFY(!menu1.isEmpty());
        QCOMPARE(menu2, menu1);
        // a row a column, stored as the grid closed: its width and whether it showed
        const QorMatrix linhas = fGetMatrixPreparada(
            nullptr,
            QStringLiteral("select NmField, VlLarg, IdVisivel from SysGrids where CdUsua = 'adm' and CdForm = ? "
                           "order by NmField"),
            {QStringLiteral("CNSCADCLIFOR")});
        QStringList gravadas, esperadas;
        for (const QStringList &l : linhas)
            gravadas << QStringLiteral("%1 %2 %3").arg(l.value(0), l.value(1), l.value(2) == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
        for (const QString &c : primeira.colunas)
            if (!c.startsWith(u' '))
                esperadas << c.section(u' ', 0, 0).toUpper() + u' ' + c.section(u' ', 1);
        gravadas.sort();
        esperadas.sort();
        QCOMPARE(gravadas, esperadas);
        // its window stored once
        QVERIFY(!valor(QStringLiteral("select count(*) from SysLkpCfg where CdUsua = 'adm' and CdCampo = 'NIL'")).startsWith(u'0'));
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
    }
};
QOR_SERVER_TEST(TestPrimeiraSessao)

#include "tst_primeirasessao.moc"
