// A registry's save on a server reached through a relay that counts the requests the program
// sends: a new CAD1600 country saved by keys, its audit row in the log database in the same
// two-phase commit, costs the requests it needs and no more, the first save of a connection
// as the next.

#include "CadastroTestSupport.h"
#include "QorTestRastro.h"

#include "FbObserver.h"
#include "UCadPais.h"
#include "UQorDefBD.h"
#include "UQorDm.h"

#include <QScopeGuard>

using qortest::CadastroFixture;
using qortest::Rastro;

class TestGravacaoPedidos : public QObject
{
    Q_OBJECT
private slots:
    // Two new countries, each saved with F2 (its question answered "Sim") on connections
    // made as at the program's start (its look for what a save cut short left also tells each
    // connection's number on the server, which the two phases keep with each half): 9 requests
    // each. The code with the screen's rights in one request, prepared and read at once (the
    // first save of a connection too), the two starts side by side, the row beside its audit
    // row, the main half prepared, the log half prepared, the main half committed and the log
    // half's commit. Neither asks the connections' numbers apart.
    void requestsOfASave()
    {
        CadastroFixture fx;
        qortest::TestDatabase log;
        const QString host = qortest::testServer().host;
        bench::Rele rele(host.mid(host.indexOf(u'/') + 1).toInt());
        QVERIFY(rele.ok());
        const QString principal = fx.db().database();
        fQorDM->SQLConnection.detach();
        fQorDM->SQLConnection.attach(rele.caminho(principal), qortest::dbUser(), qortest::dbPassword());
        fQorDM->SQLConnection_Syslog.attach(rele.caminho(log.path()), qortest::dbUser(), qortest::dbPassword());
        bConectadoLog = true;
        // the connections through the relay end before it and the log database do
        const auto fim = qScopeGuard([&fx] {
            delete fx.form.data();
            fQorDM->SQLConnection_Syslog.detach();
            fQorDM->SQLConnection.detach();
        });
        pResolvePendenciasConexao();
        QVERIFY(fQorDM->SQLConnection.serverIdAtHand());
        QVERIFY(fQorDM->SQLConnection_Syslog.serverIdAtHand());
        fx.exec(QStringLiteral("delete from cadUF"));
        fx.exec(QStringLiteral("delete from cadPais"));

        auto *f = fx.open<TfCadPais>();
        for (int vez = 0; vez < 2; ++vez) {
            const QString nome = QStringLiteral("PAIS %1").arg(vez + 1);
            CadastroFixture::fill(f->Chave, QString::number(vez + 1));
            QCOMPARE(fx.state(), stInc);
            CadastroFixture::fill(f->nmpais, nome);
            CadastroFixture::fill(f->cdPaisNfe, QStringLiteral("1058"));
            fx.msg.clear();
            quint64 pedidos = 0;
            QString linhas;
            {
                Rastro r(rele);
                CadastroFixture::key(Qt::Key_F2);
                // the audit half's commit, which may end after the save was told
                fQorDM->SQLConnection_Syslog.waitBeside();
                pedidos = r.pedidos();
                linhas = r.linhas();
            }
            QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
            QCOMPARE(fx.value(QStringLiteral("select cdPais from cadPais where nmPais = '%1'").arg(nome)),
                     QStringLiteral("00%1").arg(vez + 1));
            QVERIFY2(pedidos <= 9, qPrintable(QStringLiteral("%1 requests:\n%2").arg(pedidos).arg(linhas)));
            QVERIFY2(!linhas.contains(QLatin1String(" info")), qPrintable(linhas));
            QCOMPARE(fx.state(), stNil);
        }
        // each save with its audit row in the log database, nothing left in limbo
        const auto logDb = log.attach();
        QCOMPARE(qortest::scalar(*logDb, QStringLiteral("select count(*) from SYSLOG where upper(nmTabela) = 'CADPAIS'")),
                 QStringLiteral("2"));
        QCOMPARE(fQorDM->SQLConnection.limboTransactions().size(), size_t(0));
    }
};
QOR_SERVER_TEST(TestGravacaoPedidos)

#include "tst_gravacaopedidos.moc"
