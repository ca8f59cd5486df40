// The weighing screens on the folders a new database carries: the integration folder
// "integracao" and the report folder "reports", both relative to a data folder that holds
// neither (no link to the templates, no folder made by hand).

#include "PesagemTestSupport.h"

#include "QorControls.h"
#include "QorXolla.h"
#include "UPrdPesagem.h"
#include "UPrdPesagemTimer.h"
#include "UPrdPesagemTransp.h"
#include "UQorRelUtils.h"

#include <QFileInfo>
#include <QToolButton>

class TestBaseNova : public qortest::PesagemSuite<TfPrdPesagemTransp>
{
    Q_OBJECT
    QTemporaryDir m_dados;

    QString integracao() const { return m_dados.filePath(QStringLiteral("integracao")); }

private slots:
    void init()
    {
        QVERIFY(m_dados.isValid());
        QDir(integracao()).removeRecursively();
        qputenv("QORVANE_HOME", m_dados.path().toLocal8Bit());
        QVERIFY(novoAmbiente());
        // the newest weighing
        qortest::substituiConsultaPesagens(QStringLiteral("p.nuPesagem desc"));
        // the folders as a database made by "--create-database" has them
        qortest::exec(db(), QStringLiteral("update SYSCONFIG set dePathInteg = 'integracao', DEPATHREL = 'reports'"));
    }
    void cleanup()
    {
        encerra();
        qunsetenv("QORVANE_HOME");
    }

    // Every weighing screen opens without a warning and makes the folder, its owner's alone.
    void screensOpenWithoutWarning_data()
    {
        QTest::addColumn<int>("tela");
        QTest::newRow("PRD1100 trucks") << 0;
        QTest::newRow("PRD1200 shipping") << 1;
        QTest::newRow("PRD1400 timer") << 2;
    }
    void screensOpenWithoutWarning()
    {
        QFETCH(int, tela);
        QString pasta;
        if (tela == 2) {
            TfPrdPesagemTimer t;
            pasta = t.sDirIntegracao();
        } else {
            TfPrdPesagemTransp *t = tela == 1 ? new TfPrdPesagemExpedicao : new TfPrdPesagemTransp;
            pasta = t->sDirIntegracao();
            delete t;
        }
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(pasta, integracao() + u'/');
        const QFileInfo info(integracao());
        QVERIFY(info.isDir());
        QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                       | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
    }

    // A truck's exit weighed by keys: the weight file lands in the data folder's
    // integration folder and the ticket's template is the one installed with the program.
    void exitWritesTheFileAndPrints()
    {
        const QString n = valor(QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
        qortest::exec(db(),
                      QStringLiteral("insert into prdPesagem (nuPesagem, nuPlaca, cdPro, cdCliFor, dtPesagem, qtPesagem, "
                                     "tpPesagem, tpTela) values (?, 'ABC1234', '000001', '000010', current_timestamp, "
                                     "18450, 'A', 'R')"),
                      {n});
        auto *t = new TfPrdPesagemTransp;
        t->pAjustaTela(nullptr, QString());
        mostra(t);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        // "Saída" brings the open weighing
        QTest::mouseClick(t->sbSaida, Qt::LeftButton);
        QCOMPARE(t->nuPesagem->Text(), n);
        QCOMPARE(t->XollaMain->Situacao, stAlt);
        t->activateWindow();
        [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(t);
        QVERIFY(pesa("D006200", Currency::fromInt(6200)));
        t->bSalvar->setFocus();
        QTest::keyClick(t->bSalvar, Qt::Key_Space);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QFile peso(integracao() + QStringLiteral("/peso.txt"));
        QVERIFY(peso.open(QIODevice::ReadOnly));
        QCOMPARE(peso.readAll(), QByteArray("12250\r\n"));
        QCOMPARE(amb().documentos.size(), 1);
        const QString pdf = amb().textoPdf();
        QVERIFY2(pdf.contains(n) && pdf.contains(QStringLiteral("ABC-1234")) && pdf.contains(QStringLiteral("12.250")),
                 qPrintable(pdf));
        QVERIFY(!QFileInfo::exists(m_dados.filePath(QStringLiteral("reports"))));
    }

    // A template copied into the data folder's "reports" is the one a report reads.
    void dataFolderTemplateFirst()
    {
        QVERIFY(QDir(m_dados.path()).mkdir(QStringLiteral("reports")));
        QVERIFY(QFile::copy(fPastaModelosRelatorio() + QStringLiteral("/UFrPrdPesagemTransp.fr3"),
                            m_dados.filePath(QStringLiteral("reports/UFrPrdPesagemTransp.fr3"))));
        QFile modelo(m_dados.filePath(QStringLiteral("reports/UFrPrdPesagemTransp.fr3")));
        QVERIFY(modelo.open(QIODevice::ReadWrite));
        QByteArray texto = modelo.readAll();
        QVERIFY(texto.contains("TICKET"));
        texto.replace("TICKET", "CUPOM LOCAL");
        modelo.resize(0);
        modelo.write(texto);
        modelo.close();
        const QString n = valor(QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
        qortest::exec(db(),
                      QStringLiteral("insert into prdPesagem (nuPesagem, nuPlaca, cdPro, dtPesagem, qtPesagem, tpPesagem, "
                                     "tpTela) values (?, 'ABC1234', '000001', current_timestamp, 18450, 'A', 'R')"),
                      {n});
        auto *t = new TfPrdPesagemTransp;
        t->pAjustaTela(nullptr, QString());
        mostra(t);
        QTest::mouseClick(t->sbSaida, Qt::LeftButton);
        QCOMPARE(t->nuPesagem->Text(), n);
        t->activateWindow();
        [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(t);
        QVERIFY(pesa("D006200", Currency::fromInt(6200)));
        t->bSalvar->setFocus();
        QTest::keyClick(t->bSalvar, Qt::Key_Space);
        QCOMPARE(amb().documentos.size(), 1);
        QVERIFY2(amb().textoPdf().contains(QStringLiteral("CUPOM LOCAL")), qPrintable(amb().textoPdf()));
        QDir(m_dados.filePath(QStringLiteral("reports"))).removeRecursively();
    }
};
QOR_DB_TEST(TestBaseNova)

#include "tst_basenova.moc"
