// The truck screen on a server reached through a relay that counts the requests the program
// sends: an entry and an exit saved by keys cost the requests they need and no more (what the
// screen holds, the product and the history, not read again), and the history shown after
// them is the one the database gives.

#include "PesagemTestSupport.h"
#include "QorTestRastro.h"

#include "FbObserver.h"
#include "LiveWeight.h"
#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "QorTeclado.h"
#include "QorXolla.h"
#include "UPrdPesagemTransp.h"
#include "UQorDefBD.h"
#include "UQorDm.h"

#include <QFile>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>

#include <atomic>

using qortest::PesagemAmbiente;
using qortest::Rastro;

namespace {

QStringList g_filtrosConsulta;

} // namespace

class TestPesagemPedidos : public qortest::PesagemSuite<TfPrdPesagemTransp>
{
    Q_OBJECT

    std::unique_ptr<bench::Rele> m_rele;
    std::unique_ptr<qortest::TestDatabase> m_log;

    bool pesa(qint64 quilos)
    {
        return PesagemSuite::pesa("D" + QByteArray::number(quilos).rightJustified(6, '0'), Currency::fromInt(quilos));
    }
    QString valor(const QString &sql) { return qortest::scalar(db(), sql); }
    QString valorLog(const QString &sql)
    {
        const auto log = m_log->attach();
        return qortest::scalar(*log, sql);
    }
    void tab(QWidget *campo) { QTest::keyClick(campo, Qt::Key_Tab); }
    // The field with the cursor; after a box the screen's window is active again, as the
    // window system makes it for the user.
    QWidget *foco()
    {
        if (!QApplication::focusWidget()) {
            m_tela->activateWindow();
            [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(m_tela.get());
        }
        return QApplication::focusWidget() ? QApplication::focusWidget() : m_tela.get();
    }

    // The history as its select reads it from the database now (the screen's, beside it).
    QStringList historicoNoBanco()
    {
        QorQueryDataSet lido;
        lido.SetCommandText(m_tela->cdsPesagem->CommandText());
        lido.Open();
        lido.RecordCount();
        return qortest::linhasDaLista(lido);
    }

    // An entry typed from the plate: the product's exit counted apart, then F2 (its question
    // answered "Sim"); the requests of each.
    std::pair<quint64, quint64> entrada(const QString &placa, qint64 peso, QString *rastro)
    {
        TfPrdPesagemTransp *t = m_tela.get();
        t->nuPlaca->setFocus();
        QTest::keyClicks(t->nuPlaca, placa);
        tab(t->nuPlaca);
        tab(t->nuPlaca2);
        QTest::keyClicks(t->nmMotorista, QStringLiteral("JOAO"));
        tab(t->nmMotorista);
        QTest::keyClicks(t->cdPro, QStringLiteral("1"));
        quint64 produto = 0;
        {
            Rastro r(*m_rele);
            tab(t->cdPro);
            produto = r.pedidos();
        }
        if (!pesa(peso))
            return {};
        Rastro r(*m_rele);
        QTest::keyClick(foco(), Qt::Key_F2);
        // the audit half's commit, which may end after the save was told
        fQorDM->SQLConnection_Syslog.waitBeside();
        *rastro = r.linhas();
        return {produto, r.pedidos()};
    }

    // That truck's exit: "Saída" by Alt+D (the look-up gives the open weighing), then F2; the
    // requests of the save.
    quint64 saida(qint64 peso, QString *rastro)
    {
        TfPrdPesagemTransp *t = m_tela.get();
        QTest::keyClick(foco(), Qt::Key_D, Qt::AltModifier);
        if (!QTest::qWaitFor([t] { return t->sbSaida->isChecked() && t->XollaMain->Situacao == stAlt; }))
            return 0;
        if (!pesa(peso))
            return 0;
        Rastro r(*m_rele);
        QTest::keyClick(foco(), Qt::Key_F2);
        fQorDM->SQLConnection_Syslog.waitBeside();
        *rastro = r.linhas();
        return r.pedidos();
    }

    // The ticket printed last is weighing `n`'s: its plate, product, times and weights.
    bool ticketDe(const QString &n, const QString &placa)
    {
        const QString ticket = amb().textoPdf();
        if (!ticket.contains(n)) {
            qWarning("%s", qPrintable(ticket));
            return false;
        }
        for (const QString &parte : {QStringLiteral("Placa:\\s+") + placa + QStringLiteral("\\s"),
                                     QStringLiteral("Produto:\\s+000001 - SOJA EM GRAO"),
                                     QStringLiteral("Entrada:\\s+\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\\s"),
                                     QStringLiteral("Saída:\\s+\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\\s"),
                                     QStringLiteral("Peso NF:\\s+0,000\\s"),
                                     QStringLiteral("Peso líquido:\\s+12\\.250\\s")})
            if (!ticket.contains(QRegularExpression(parte))) {
                qWarning("%s\n%s", qPrintable(parte), qPrintable(ticket));
                return false;
            }
        return true;
    }

    // The truck screen opened as the program opens it, by its shown event; nothing told.
    TfPrdPesagemTransp *abreTela(bool expedicao)
    {
        TfPrdPesagemTransp *t = expedicao ? new TfPrdPesagemExpedicao : new TfPrdPesagemTransp;
        t->pAjustaTela(nullptr, expedicao ? QStringLiteral("EXPEDIÇÃO") : QString());
        mostra(t);
        QorTeclado::Prepara(t);
        return t;
    }

    // The program's connections, to the main and the log database, made (again) through the
    // relay as at the program's start.
    void conexoesComoNoInicio()
    {
        const QString principal = db().database();
        fQorDM->SQLConnection_Syslog.detach();
        fQorDM->SQLConnection.detach();
        fQorDM->SQLConnection.attach(m_rele->caminho(principal), qortest::dbUser(), qortest::dbPassword());
        fQorDM->SQLConnection_Syslog.attach(m_rele->caminho(m_log->path()), qortest::dbUser(), qortest::dbPassword());
        bConectadoLog = true;
        // as at the program's start: the look for what a save cut short left, which tells each
        // connection's number on the server too
        pResolvePendenciasConexao();
    }

private slots:
    void init()
    {
        QVERIFY(novoAmbiente());
        qortest::substituiConsultaPesagens(QStringLiteral("p.dtPesagem desc, p.nuPesagem desc"), &g_filtrosConsulta);
        const QString host = qortest::testServer().host;
        m_rele = std::make_unique<bench::Rele>(host.mid(host.indexOf(u'/') + 1).toInt());
        QVERIFY(m_rele->ok());
        m_log = std::make_unique<qortest::TestDatabase>();
        conexoesComoNoInicio();
    }
    void cleanup()
    {
        encerra();
        m_log.reset();
    }

    // Per mode, an entry and its exit saved twice on connections made as at the program's
    // start, then once more on connections made again: the product read once, on its code's
    // exit. The entry's save, 9 requests the first time as the next: its number with the
    // screen's rights (prepared and read in one request), the two transactions' starts side by
    // side, the row beside its audit row, the two phases (the main half prepared, the log half
    // prepared, the main half committed) and the log half's commit. The exit's save, 10: the
    // rights (prepared and read in one request) beside the log transaction's start, the main
    // start beside the audit row, the row, the same two phases and commit, and the ticket's row
    // read in one request (its select prepared beside once the screen showed; on a connection
    // made again its row is read in one request as it was described then). Neither
    // asks the connections' numbers (read at the start), nor reads the product, the weighing or
    // the history again: the history shown is the database's, row by row.
    void requestsOfEntryAndExit_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::newRow("receiving") << false;
        QTest::newRow("shipping") << true;
    }
    void requestsOfEntryAndExit()
    {
        QFETCH(bool, expedicao);
        TfPrdPesagemTransp *t = expedicao ? new TfPrdPesagemExpedicao : new TfPrdPesagemTransp;
        t->pAjustaTela(nullptr, expedicao ? QStringLiteral("EXPEDIÇÃO") : QString());
        mostra(t);
        QorTeclado::Prepara(t);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
        const int lido = t->historicoLido();
        const qint64 primeiro = expedicao ? 6200 : 18450;
        const qint64 segundo = expedicao ? 18450 : 6200;

        for (int vez = 0; vez < 3; ++vez) {
            // the third on connections made again, as after a lost link or at the next start
            if (vez == 2)
                conexoesComoNoInicio();
            QString rastro;
            const QString placa = QStringLiteral("abc123%1").arg(4 + vez);
            const auto [produto, gravacao] = entrada(placa, primeiro, &rastro);
            QCOMPARE(alemDaConfirmacao(), QString());
            const QString n = valor(QStringLiteral("select max(nuPesagem) from prdPesagem"));
            QCOMPARE(valor(QStringLiteral("select nuPlaca || '|' || cdPro || '|' || cast(qtPesagem as integer) || '|' || "
                                          "tpTela from prdPesagem where nuPesagem = ") + n),
                     QStringLiteral("ABC123%1|000001|%2|%3").arg(4 + vez).arg(primeiro).arg(expedicao ? QStringLiteral("E") : QStringLiteral("R")));
            // (on connections made again its statement is prepared again)
            if (vez == 1)
                QCOMPARE(produto, quint64(1));
            QVERIFY2(gravacao <= 9, qPrintable(rastro));
            // the history not read again, and as the database has it
            QCOMPARE(t->historicoLido(), lido);
            QCOMPARE(qortest::linhasDaLista(*t->cdsPesagem), historicoNoBanco());
            QCOMPARE(t->cdsPesagem->FieldText(0, 0), n);

            const quint64 pedidosSaida = saida(segundo, &rastro);
            QCOMPARE(alemDaConfirmacao(), QString());
            QCOMPARE(valor(QStringLiteral("select cast(qtSaida as integer) || '|' || iif(dtFecha is null, 'aberta', "
                                          "'fechada') from prdPesagem where nuPesagem = ") + n),
                     QStringLiteral("%1|fechada").arg(segundo));
            QVERIFY2(pedidosSaida <= 10, qPrintable(rastro));
            QCOMPARE(t->historicoLido(), lido);
            QCOMPARE(qortest::linhasDaLista(*t->cdsPesagem), historicoNoBanco());
            // the weight file and the ticket as always
            QFile peso(amb().integracao() + QStringLiteral("/peso.txt"));
            QVERIFY(peso.open(QIODevice::ReadOnly));
            QCOMPARE(peso.readAll(), QByteArray("12250\r\n"));
            QCOMPARE(amb().documentos.size(), vez + 1);
            const QString ticket = amb().textoPdf();
            QVERIFY(ticket.contains(n));
            // its values as the row's columns give them (dates, weights, texts), also when the
            // row was read in one request
            for (const QString &parte : {QStringLiteral("Placa:\\s+ABC-123%1\\s").arg(4 + vez),
                                         QStringLiteral("Produto:\\s+000001 - SOJA EM GRAO"),
                                         QStringLiteral("Entrada:\\s+\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\\s"),
                                         QStringLiteral("Saída:\\s+\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\\s"),
                                         QStringLiteral("Peso NF:\\s+0,000\\s"),
                                         QStringLiteral("Peso líquido:\\s+12\\.250\\s")})
                QVERIFY2(ticket.contains(QRegularExpression(parte)), qPrintable(parte + u'\n' + ticket));
        }
        // each save with its audit row in the log database, nothing left in limbo
        QCOMPARE(valorLog(QStringLiteral("select count(*) from SYSLOG where upper(nmTabela) = 'PRDPESAGEM'")),
                 QStringLiteral("6"));
        QCOMPARE(fQorDM->SQLConnection.limboTransactions().size(), size_t(0));
    }

    // A process's first exit costs from "Sim" what its next exit costs: the ticket's select is
    // prepared beside once the screen has shown (while the operator types the plate), so the
    // first ticket's row is read in one request as the next one's. Per mode, in a process as
    // just started (no description kept, connections made as at the start): two trucks'
    // entries and exits by keys, the requests of each exit from "Sim" the same, the tickets
    // right, nothing told but the save's question.
    void firstExitOfTheProcessAsTheNext_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::newRow("receiving") << false;
        QTest::newRow("shipping") << true;
    }
    void firstExitOfTheProcessAsTheNext()
    {
        QFETCH(bool, expedicao);
        // the ticket's select, prepared (on whichever thread)
        std::atomic<int> preparosTicket{0};
        fb::setPrepareObserver([&preparosTicket](const QString &sql) {
            if (sql.contains(QLatin1String("nmCliFor nmTrans")) && sql.contains(QLatin1String("p.tpTela = ?")))
                ++preparosTicket;
        });
        const auto semObservador = qScopeGuard([] { fb::setPrepareObserver(nullptr); });
        fb::forgetKeptDescriptions();
        conexoesComoNoInicio();
        TfPrdPesagemTransp *t = abreTela(expedicao);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'|')));
        const qint64 primeiro = expedicao ? 6200 : 18450;
        const qint64 segundo = expedicao ? 18450 : 6200;
        quint64 pedidos[2] = {};
        QString rastros[2];
        for (int vez = 0; vez < 2; ++vez) {
            QString rastro;
            const QString placa = QStringLiteral("abc123%1").arg(4 + vez);
            entrada(placa, primeiro, &rastro);
            QCOMPARE(alemDaConfirmacao(), QString());
            const QString n = valor(QStringLiteral("select max(nuPesagem) from prdPesagem"));
            pedidos[vez] = saida(segundo, &rastros[vez]);
            QCOMPARE(alemDaConfirmacao(), QString());
            QCOMPARE(valor(QStringLiteral("select cast(qtSaida as integer) || '|' || iif(dtFecha is null, 'aberta', "
                                          "'fechada') from prdPesagem where nuPesagem = ") + n),
                     QStringLiteral("%1|fechada").arg(segundo));
            QCOMPARE(amb().documentos.size(), vez + 1);
            QVERIFY(ticketDe(n, QStringLiteral("ABC-123%1").arg(4 + vez)));
        }
        QVERIFY2(pedidos[0] > 0 && pedidos[0] == pedidos[1], qPrintable(rastros[0] + QStringLiteral("\n--\n") + rastros[1]));
        QVERIFY2(pedidos[0] <= 10, qPrintable(rastros[0]));
        // prepared once, beside the screen, never by a print
        QCOMPARE(preparosTicket.load(), 1);
        // the screen opened again in the process prepares nothing more
        m_tela.reset();
        t = abreTela(expedicao);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
        QCoreApplication::processEvents();
        fQorDM->SQLConnection.waitBeside();
        QCOMPARE(preparosTicket.load(), 1);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'|')));
    }

    // A ticket's select that cannot be prepared (a template of another database's columns)
    // costs the screen nothing: its opening and the entry tell nothing of it, and the exit is
    // saved and tells the report's own error, once, as the print has always told it.
    void ticketSelectRefusedTellsNothingBeforeThePrint()
    {
        QTemporaryDir pasta;
        QFile modelo(qortest::sourceDir() + QStringLiteral("/reports/UFrPrdPesagemTransp.fr3"));
        QVERIFY(modelo.open(QIODevice::ReadOnly));
        QByteArray texto = modelo.readAll();
        QVERIFY(texto.contains("p.nmMotorista"));
        texto.replace("p.nmMotorista", "p.nmMotoristaOutro");
        QFile copia(pasta.filePath(QStringLiteral("UFrPrdPesagemTransp.fr3")));
        QVERIFY(copia.open(QIODevice::WriteOnly));
        copia.write(texto);
        copia.close();
        qortest::exec(db(), QStringLiteral("update SYSCONFIG set DEPATHREL = ?"), {pasta.path() + u'/'});
        fb::forgetKeptDescriptions();
        conexoesComoNoInicio();
        TfPrdPesagemTransp *t = abreTela(false);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
        QString rastro;
        entrada(QStringLiteral("abc1234"), 18450, &rastro);
        QCOMPARE(alemDaConfirmacao(), QString());
        const QString n = valor(QStringLiteral("select max(nuPesagem) from prdPesagem"));
        saida(6200, &rastro);
        QCOMPARE(valor(QStringLiteral("select cast(qtSaida as integer) from prdPesagem where nuPesagem = ") + n),
                 QStringLiteral("6200"));
        const QStringList ditas = mensagens();
        QVERIFY2(ditas.size() == 2 && ditas[0] == QStringLiteral("Confirma inclusão/alteração do registro?")
                     && ditas[1].startsWith(QStringLiteral("O relatório não pôde ser visualizado. Motivo: "))
                     && ditas[1].contains(QStringLiteral("NMMOTORISTAOUTRO"), Qt::CaseInsensitive),
                 qPrintable(ditas.join(u'|')));
        QCOMPARE(amb().documentos.size(), 0);
        // the screen goes on: the next truck's plate
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
    }
};
QOR_SERVER_TEST(TestPesagemPedidos)

#include "tst_pesagempedidos.moc"
