#include "PesagemTestSupport.h"

#include "LiveWeight.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UPrdPesagemTimer.h"
#include "UQorAbreTela.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "UQorTelas.h"
#include "UQorConsulta.h"
#include "UQorLogPane.h"
#include "UQorRelogio.h"
#include "UQorSQL.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>

using qortest::PesagemAmbiente;
using qortest::PesagemSuite;

class TestPesagemTimer : public PesagemSuite<TfPrdPesagemTimer>
{
    Q_OBJECT
    QDateTime m_agora;

    int linhas() { return valor(QStringLiteral("select count(*) from prdPesagem")).toInt(); }

    // The clock of the program at hh:mm:ss today.
    void relogio(const QString &hora) { m_agora = QDateTime(QDate::currentDate(), QTime::fromString(hora, QStringLiteral("HH:mm:ss"))); }
    // One tick at hh:mm:ss.
    void tique(const QString &hora)
    {
        relogio(hora);
        m_tela->Timer1Timer();
    }

    TfPrdPesagemTimer *abre()
    {
        auto *t = new TfPrdPesagemTimer;
        // the real ticks only get in the way of the set clock
        t->Timer1->stop();
        t->pAjustaTela(nullptr, QString());
        return mostra(t);
    }
    void digita(QWidget *campo, const QString &texto)
    {
        campo->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(campo))
            e->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    QByteArray arquivoPeso()
    {
        QFile f(amb().integracao() + QStringLiteral("/peso.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        QVERIFY(novoAmbiente());
        QVERIFY(PesagemAmbiente::decimaisBalanca(3));
        relogio(QStringLiteral("10:00:30"));
        pDefineRelogio([this] { return m_agora; });
    }
    void cleanup()
    {
        encerra();
        pDefineRelogio(nullptr);
    }

    void creation()
    {
        TfPrdPesagemTimer *t = abre();
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(t->windowTitle(), QStringLiteral("Pesagem com temporizador"));
        QCOMPARE(t->nuMinutos->text(), QStringLiteral("5 minutos"));
        QCOMPARE(t->fMinutos(), 5);
        QCOMPARE(t->sDirIntegracao(), amb().integracao() + u'/');
        QCOMPARE(t->dtUltimaPesagem(), m_agora);
        QVERIFY(t->cbAtivar->isChecked() && !t->cbAtivar->isVisible());
        QVERIFY(t->balanca->cpBalanca().isConnected());
        QCOMPARE(t->XollaMain->Situacao, stInc);
        QCOMPARE(t->Timer1->interval(), 1000);
        QCOMPARE(t->Timer1->timerType(), Qt::PreciseTimer);

        QStringList abertas;
        pRegistraAbreTela([&abertas](QObject *, const QString &, const QString &objeto, const QString &) {
            abertas << objeto;
            return 0;
        });
        QTest::keyClick(t->nuPesagem, Qt::Key_F6);
        t->bAjuda->click();
        pRegistraAbreTela(nullptr);
        QCOMPARE(abertas, (QStringList{QStringLiteral("RELPRDPESAGEMTIMER"), QStringLiteral("QUICKHELP")}));

        QStringList consultas;
        qortest::consultasFechadas({"CnsPrdPesagemTimer", "CnsCadPro"}, consultas);
        QTest::keyClick(t->nuPesagem, Qt::Key_F4);
        QTest::keyClick(t->cdPro, Qt::Key_F4);
        QCOMPARE(consultas, (QStringList{QStringLiteral("CnsPrdPesagemTimer"), QStringLiteral("CnsCadPro")}));
    }

    // The interval reads with its unit in the singular for one minute, as set up and as typed;
    // the one minute is what the timer counts.
    void intervalReadsInTheSingularForOneMinute_data()
    {
        QTest::addColumn<QString>("parametro");
        QTest::addColumn<QString>("digitado"); // typed into "Salvar a cada:" and left by Tab
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<int>("minutos");
        QTest::newRow("set up as one") << "1" << "" << "1 minuto" << 1;
        QTest::newRow("typed one") << "5" << "1" << "1 minuto" << 1;
        QTest::newRow("typed two over one") << "1" << "2" << "2 minutos" << 2;
        QTest::newRow("typed ten") << "1" << "10" << "10 minutos" << 10;
        QTest::newRow("typed zero") << "1" << "0" << "0 minutos" << 0;
    }
    void intervalReadsInTheSingularForOneMinute()
    {
        QFETCH(QString, parametro);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(int, minutos);
        qortest::exec(db(), QStringLiteral("update SYSPARAM set vlParam1 = ? where cdParam = 'BALANÇAS_VESK'"), {parametro});
        TfPrdPesagemTimer *t = abre();
        if (!digitado.isEmpty())
            digita(t->nuMinutos, digitado);
        QCOMPARE(t->nuMinutos->text(), mostrado);
        QCOMPARE(t->fMinutos(), minutos);
        if (minutos != 1)
            return;
        // one minute after the opening the product is weighed
        digita(t->cdPro, QStringLiteral("1"));
        QVERIFY(pesa("D012345", QStringLiteral("12,345")));
        tique(QStringLiteral("10:01:29"));
        QCOMPARE(linhas(), 0);
        tique(QStringLiteral("10:01:30"));
        QCOMPARE(linhas(), 1);
        tique(QStringLiteral("10:01:31"));
        QCOMPARE(t->lbProximaPesagem->text(), QStringLiteral("Próxima pesagem em: 10:02"));
    }

    void brokenInterval_data()
    {
        QTest::addColumn<QString>("parametro");
        QTest::addColumn<int>("minutos");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("not a number") << "cinco" << 0 << true;
        QTest::newRow("decimal") << "2,5" << 0 << true;
        QTest::newRow("empty means 5") << "" << 5 << false;
        QTest::newRow("ten") << " 10 " << 10 << false;
    }
    void brokenInterval()
    {
        QFETCH(QString, parametro);
        QFETCH(int, minutos);
        QFETCH(bool, aviso);
        qortest::exec(db(), QStringLiteral("update SYSPARAM set vlParam1 = ? where cdParam = 'BALANÇAS_VESK'"), {parametro});
        TfPrdPesagemTimer *t = abre();
        QCOMPARE(t->fMinutos(), minutos);
        QCOMPARE(mensagens().size(), aviso ? 1 : 0);
        if (aviso)
            QVERIFY(mensagens().constFirst().contains(QStringLiteral("'BALANÇAS_VESK'")));
        // the creation went on: the port is open
        QVERIFY(t->balanca->cpBalanca().isConnected());
    }

    void schedule()
    {
        TfPrdPesagemTimer *t = abre();
        digita(t->cdPro, QStringLiteral("1"));
        QCOMPARE(t->dePro->text(), QStringLiteral("SOJA EM GRAO"));
        QVERIFY(pesa("D012345", QStringLiteral("12,345")));

        tique(QStringLiteral("10:00:31"));
        // the opening starts the count, but it is no weighing
        QCOMPARE(t->lbUltimaPesagem->text(), QStringLiteral("Última pesagem: nenhuma"));
        QCOMPARE(t->lbProximaPesagem->text(), QStringLiteral("Próxima pesagem em: 10:05"));
        tique(QStringLiteral("10:05:29"));
        QCOMPARE(linhas(), 0);
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco && foco != t->bSalvar);
        tique(QStringLiteral("10:05:30"));
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(linhas(), 1);
        QCOMPARE(valor(QStringLiteral("select cdPro || '|' || qtPesagem || '|' || extract(hour from dtPesagem) || ':' || "
                                      "extract(minute from dtPesagem) || '|' || coalesce(tpTela, 'null') || '|' || "
                                      "coalesce(cdCliFor, 'null') from prdPesagem")),
                 QStringLiteral("000001|12.345|10:5|null|null"));
        QCOMPARE(arquivoPeso(), QByteArray("12,345\r\n"));
        QCOMPARE(t->dtUltimaPesagem(), m_agora);
        // cleared for the next one, the product kept
        QCOMPARE(t->nuPesagem->Text(), QString());
        QCOMPARE(t->cdPro->Text(), QStringLiteral("000001"));
        QCOMPARE(t->XollaMain->Situacao, stInc);
        // a timed turn leaves the cursor where the operator has it
        QCOMPARE(QApplication::focusWidget(), foco);

        tique(QStringLiteral("10:05:31"));
        QCOMPARE(linhas(), 1);
        QCOMPARE(t->lbProximaPesagem->text(), QStringLiteral("Próxima pesagem em: 10:10"));

        // a save by hand adds a row and leaves the schedule
        relogio(QStringLiteral("10:07:00"));
        QVERIFY(pesa("D000250", QStringLiteral("0,25")));
        t->bSalvar->click();
        QCOMPARE(linhas(), 2);
        QCOMPARE(arquivoPeso(), QByteArray("0,250\r\n"));
        // a save by hand leaves the cursor on "Salvar", for the next one
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));
        tique(QStringLiteral("10:07:01"));
        QCOMPARE(t->lbUltimaPesagem->text(), QStringLiteral("Última pesagem: 10:07"));
        QCOMPARE(t->lbProximaPesagem->text(), QStringLiteral("Próxima pesagem em: 10:10"));

        // a late tick counts from its own time
        tique(QStringLiteral("10:10:29"));
        QCOMPARE(linhas(), 2);
        tique(QStringLiteral("10:10:42"));
        QCOMPARE(linhas(), 3);
        tique(QStringLiteral("10:10:43"));
        QCOMPARE(t->lbUltimaPesagem->text(), QStringLiteral("Última pesagem: 10:10"));
        QCOMPARE(t->lbProximaPesagem->text(), QStringLiteral("Próxima pesagem em: 10:15"));
        tique(QStringLiteral("10:15:41"));
        QCOMPARE(linhas(), 3);

        // interval 0: no timed saves; back to 5: due at once
        digita(t->nuMinutos, QStringLiteral("0"));
        QCOMPARE(t->nuMinutos->text(), QStringLiteral("0 minutos"));
        tique(QStringLiteral("10:30:00"));
        QCOMPARE(t->lbProximaPesagem->text(), QStringLiteral("Intervalo de minutos inválido"));
        QCOMPARE(linhas(), 3);
        digita(t->nuMinutos, QStringLiteral("5"));
        tique(QStringLiteral("10:30:01"));
        QCOMPARE(linhas(), 4);
        QCOMPARE(t->dtUltimaPesagem(), m_agora);
    }

    // The real ticks through a silent interval: the scale's frames stop, the live weight
    // shows it silent, and the due tick writes no row and no weight file and says why on the
    // screen, with no box; frames again, and the next due tick saves the new weight.
    void silentIntervalWritesNothing()
    {
        TfPrdPesagemTimer *t = abre();
        QSignalSpy tiques(t, &TfPrdPesagemTimer::tique);
        t->Timer1->start();
        digita(t->cdPro, QStringLiteral("1"));
        QCOMPARE(t->dePro->text(), QStringLiteral("SOJA EM GRAO"));
        QVERIFY(alimenta("D012345", *Currency::parse(QStringLiteral("12,345"))));
        QVERIFY(silencio());

        relogio(QStringLiteral("10:05:30"));
        tiques.clear();
        QVERIFY(tiques.wait(QOR_TEST_ESPERA_MS));
        QCOMPARE(t->dtUltimaPesagem(), m_agora);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QVERIFY(t->lbAvisoPesagem->isVisible());
        QCOMPARE(t->lbAvisoPesagem->text(),
                 QStringLiteral("Pesagem das 10:05 não gravada: Nada foi gravado: a balança não envia leitura válida há "
                                "mais de 3 segundos. Confira a balança: o peso volta a valer quando aparecer em "
                                "\"Peso na balança\"."));
        QCOMPARE(linhas(), 0);
        QVERIFY(!QFile::exists(amb().integracao() + QStringLiteral("/peso.txt")));
        QCOMPARE(t->vlPesoAtual->text(), fTextoSemLeitura());

        amb().mensagens.clear();
        QVERIFY(alimenta("D013000", Currency::fromInt(13)));
        relogio(QStringLiteral("10:10:31"));
        tiques.clear();
        QVERIFY(tiques.wait(QOR_TEST_ESPERA_MS));
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(valor(QStringLiteral("select count(*) || '|' || min(qtPesagem) from prdPesagem")), QStringLiteral("1|13.000"));
        QCOMPARE(arquivoPeso(), QByteArray("13,000\r\n"));
        // the turn that saved takes the refusal off the screen
        QVERIFY(!t->lbAvisoPesagem->isVisible());
        QCOMPARE(t->lbAvisoPesagem->text(), QString());
    }

    void loadedWeighingUntouchedByTimer()
    {
        const QString n = valor(QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
        qortest::exec(db(), QStringLiteral("insert into prdPesagem (nuPesagem, cdPro, dtPesagem, qtPesagem, deObs) values "
                                           "(?, '000001', '03/01/2013 08:15', 7, 'VELHA')"),
                      {n});
        TfPrdPesagemTimer *t = abre();
        digita(t->nuPesagem, n);
        QCOMPARE(t->XollaMain->Situacao, stAlt);
        QCOMPARE(t->hrPesagem->Text(), QStringLiteral("08:15"));
        QCOMPARE(t->deObs->Text(), QStringLiteral("VELHA"));
        QVERIFY(pesa("D001000", QStringLiteral("1")));
        tique(QStringLiteral("10:05:30"));
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(linhas(), 2);
        QCOMPARE(valor(QStringLiteral("select cast(qtPesagem as integer) from prdPesagem where nuPesagem = ") + n),
                 QStringLiteral("7"));

        // by hand, a loaded weighing takes the current weight and time
        digita(t->nuPesagem, n);
        relogio(QStringLiteral("10:06:00"));
        t->bSalvar->click();
        QCOMPARE(linhas(), 2);
        QCOMPARE(valor(QStringLiteral("select cast(qtPesagem as integer) || '|' || extract(hour from dtPesagem) || ':' || "
                                      "extract(minute from dtPesagem) from prdPesagem where nuPesagem = ")
                       + n),
                 QStringLiteral("1|10:6"));
    }

    void truckWeighingRefused()
    {
        const QString n = valor(QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
        qortest::exec(db(), QStringLiteral("insert into prdPesagem (nuPesagem, cdPro, dtPesagem, qtPesagem, tpTela) values "
                                           "(?, '000001', '03/01/2013 08:15', 18450, 'E')"),
                      {n});
        TfPrdPesagemTimer *t = abre();
        digita(t->nuPesagem, n);
        t->bSalvar->click();
        QCOMPARE(mensagens().value(mensagens().size() - 1), QStringLiteral("Pesagem de caminhão não pode ser alterada nesta tela."));
        QCOMPARE(valor(QStringLiteral("select cast(qtPesagem as integer) from prdPesagem where nuPesagem = ") + n),
                 QStringLiteral("18450"));
    }

    // A turn without a product opens no box: the field is named on the screen and in the
    // log pane, and the operator's cursor stays where it was; the schedule goes on, and the
    // next turn with a product saves.
    void noProductToldOnTheScreen()
    {
        QPlainTextEdit log;
        pRegistraLog(&log, nullptr);
        const auto semLog = qScopeGuard([] { pRegistraLog(nullptr, nullptr); });
        TfPrdPesagemTimer *t = abre();
        QVERIFY(pesa("D001000", QStringLiteral("1")));
        t->deObs->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->deObs));
        tique(QStringLiteral("10:05:30"));
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(linhas(), 0);
        QCOMPARE(t->lbAvisoPesagem->text(), QStringLiteral("Pesagem das 10:05 não gravada: Campo requerido: Produto"));
        QVERIFY(log.toPlainText().contains(QStringLiteral("Pesagem das 10:05 não gravada: Campo requerido: Produto")));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->deObs));
        QCOMPARE(t->dtUltimaPesagem().time(), QTime(10, 5, 30));
        // a second refused turn says its own time
        tique(QStringLiteral("10:10:31"));
        QCOMPARE(t->lbAvisoPesagem->text(), QStringLiteral("Pesagem das 10:10 não gravada: Campo requerido: Produto"));
        digita(t->cdPro, QStringLiteral("1"));
        QVERIFY(pesa("D002000", QStringLiteral("2")));
        tique(QStringLiteral("10:15:32"));
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(linhas(), 1);
        QVERIFY(!t->lbAvisoPesagem->isVisible());
        // by hand, the box still says it, at the field
        t->cdPro->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(t->cdPro))
            e->selectAll();
        QTest::keyClick(t->cdPro, Qt::Key_Backspace);
        QTest::keyClick(t->cdPro, Qt::Key_Tab);
        QCOMPARE(t->cdPro->Text(), QString());
        t->bSalvar->click();
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Campo requerido")});
    }

    // The boxes as the program shows them, none ever answered: the real ticks, a turn refused
    // (no product; a silent scale), the cause gone, and the next turns save, each one's row
    // read back, with no box open at any time.
    void turnsGoOnWithNoOneAtTheScreen_data()
    {
        QTest::addColumn<bool>("semProduto");
        QTest::addColumn<QString>("dito");
        QTest::newRow("no product") << true << "Campo requerido: Produto";
        QTest::newRow("silent scale") << false << "a balança não envia leitura válida";
    }
    void turnsGoOnWithNoOneAtTheScreen()
    {
        QFETCH(bool, semProduto);
        QFETCH(QString, dito);
        // the program's own boxes, modal: a test that never presses OK
        const QorMessagePresenter registro = qorSetMessagePresenter(nullptr);
        const auto volta = qScopeGuard([registro] { qorSetMessagePresenter(registro); });
        qortest::exec(db(), QStringLiteral("update SYSPARAM set vlParam1 = '1' where cdParam = 'BALANÇAS_VESK'"));
        TfPrdPesagemTimer *t = abre();
        QSignalSpy tiques(t, &TfPrdPesagemTimer::tique);
        int caixas = 0;
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, &vigia, [&] {
            // a box would hold every tick: counted, and closed only so that the test can end
            if (QWidget *m = QApplication::activeModalWidget()) {
                ++caixas;
                m->close();
            }
        });
        vigia.start(200);
        if (!semProduto)
            digita(t->cdPro, QStringLiteral("1"));
        QVERIFY(alimenta("D012345", *Currency::parse(QStringLiteral("12,345"))));
        if (!semProduto)
            QVERIFY(silencio());
        t->Timer1->start();
        auto turno = [&](const QString &hora) {
            relogio(hora);
            tiques.clear();
            // the tick after this one: the turn's handler has ended
            return tiques.wait(QOR_TEST_ESPERA_MS) && tiques.wait(QOR_TEST_ESPERA_MS);
        };
        QVERIFY(turno(QStringLiteral("10:01:30")));
        QCOMPARE(linhas(), 0);
        QVERIFY2(t->lbAvisoPesagem->text().startsWith(QStringLiteral("Pesagem das 10:01 não gravada: ")),
                 qPrintable(t->lbAvisoPesagem->text()));
        QVERIFY2(t->lbAvisoPesagem->text().contains(dito), qPrintable(t->lbAvisoPesagem->text()));
        if (semProduto)
            digita(t->cdPro, QStringLiteral("1"));
        else
            QVERIFY(alimenta("D013000", Currency::fromInt(13)));
        QVERIFY(turno(QStringLiteral("10:02:31")));
        QCOMPARE(valor(QStringLiteral("select count(*) || '|' || max(qtPesagem) from prdPesagem")),
                 semProduto ? QStringLiteral("1|12.345") : QStringLiteral("1|13.000"));
        QVERIFY(!t->lbAvisoPesagem->isVisible());
        QVERIFY(alimenta("D014000", Currency::fromInt(14)));
        QVERIFY(turno(QStringLiteral("10:03:32")));
        QCOMPARE(valor(QStringLiteral("select count(*) || '|' || max(qtPesagem) from prdPesagem")), QStringLiteral("2|14.000"));
        QCOMPARE(caixas, 0);
    }

    // A save by hand refused with its box (the scale silent), the box left open: the scale
    // sends again, and the turns that come under the box save, each one's row read back.
    void turnsGoOnUnderTheBoxOfASaveByHand()
    {
        const QorMessagePresenter registro = qorSetMessagePresenter(nullptr);
        const auto volta = qScopeGuard([registro] { qorSetMessagePresenter(registro); });
        qortest::exec(db(), QStringLiteral("update SYSPARAM set vlParam1 = '1' where cdParam = 'BALANÇAS_VESK'"));
        TfPrdPesagemTimer *t = abre();
        QSignalSpy tiques(t, &TfPrdPesagemTimer::tique);
        digita(t->cdPro, QStringLiteral("1"));
        QVERIFY(alimenta("D012345", *Currency::parse(QStringLiteral("12,345"))));
        QVERIFY(silencio());
        t->Timer1->start();
        QString caixa;
        QString sobACaixa;
        bool aindaAberta = false;
        QTimer::singleShot(0, t, [&] {
            QWidget *m = nullptr;
            if (!QTest::qWaitFor([&] { return (m = QApplication::activeModalWidget()) != nullptr; }, QOR_TEST_ESPERA_MS))
                return;
            if (auto *b = qobject_cast<QMessageBox *>(m))
                caixa = b->text();
            // the operator away: the scale sends again, two turns come
            if (alimenta("D013000", Currency::fromInt(13))) {
                for (const QString &hora : {QStringLiteral("10:01:30"), QStringLiteral("10:02:31")}) {
                    relogio(hora);
                    tiques.clear();
                    if (!tiques.wait(QOR_TEST_ESPERA_MS) || !tiques.wait(QOR_TEST_ESPERA_MS))
                        break;
                }
                sobACaixa = valor(QStringLiteral("select count(*) || '|' || max(qtPesagem) from prdPesagem"));
            }
            aindaAberta = QApplication::activeModalWidget() == m;
            m->close(); // the test ends
        });
        t->bSalvar->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));
        QTest::keyClick(t->bSalvar, Qt::Key_Space);
        QVERIFY2(caixa.startsWith(QStringLiteral("Nada foi gravado: a balança")), qPrintable(caixa));
        QCOMPARE(sobACaixa, QStringLiteral("2|13.000"));
        QVERIFY(aindaAberta);
    }

    // The timed weighing opened from the launcher, then the unit screen in front of it, worked
    // by keys while the real ticks go on: each turn saves its row in the background; the unit
    // screen stays in front with its cursor, and every key typed there lands there (a Space
    // among them presses nothing on the timed screen). Typing in the timed screen's own
    // observation is not moved by a turn either.
    void turnsSaveInTheBackground()
    {
        qortest::exec(db(), QStringLiteral("update SYSPARAM set vlParam1 = '1' where cdParam = 'BALANÇAS_VESK'"));
        QMdiArea area;
        area.resize(1100, 750);
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        pRegistraAreaTelas(&area);
        pRegistraTelas();
        const auto fim = qScopeGuard([&] {
            area.closeAllSubWindows();
            pRegistraAreaTelas(nullptr);
        });
        auto tecla = [](Qt::Key k) {
            QTRY_VERIFY(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), k);
        };
        auto digitaTexto = [](const QString &texto) {
            QTRY_VERIFY(QApplication::focusWidget());
            QTest::keyClicks(QApplication::focusWidget(), texto);
        };

        QCOMPARE(fAbreTela(nullptr, QStringLiteral("PRD1400"), QStringLiteral("PRDPESAGEMTIMER")), 0);
        QTRY_VERIFY(area.activeSubWindow());
        auto *t = qobject_cast<TfPrdPesagemTimer *>(fTelaDaJanela(area.activeSubWindow()));
        QVERIFY(t);
        QSignalSpy tiques(t, &TfPrdPesagemTimer::tique);
        // the product by keys, from the first field
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPesagem));
        tecla(Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->cdPro));
        digitaTexto(QStringLiteral("1"));
        tecla(Qt::Key_Tab);
        QTRY_COMPARE(t->dePro->text(), QStringLiteral("SOJA EM GRAO"));
        QVERIFY(amb().alimenta("D012345"));
        QTRY_COMPARE(t->vlPesoAtual->Value(), *Currency::parse(QStringLiteral("12,345")));

        // the unit screen in front, its cursor in "Código"
        QCOMPARE(fAbreTela(nullptr, QStringLiteral("CAD1200"), QStringLiteral("CADUNMED")), 0);
        QTRY_VERIFY(area.activeSubWindow() && fTelaDaJanela(area.activeSubWindow()) != t);
        QMdiSubWindow *frente = area.activeSubWindow();
        QWidget *unidade = fTelaDaJanela(frente);
        auto *codigo = unidade->findChild<QWidget *>(QStringLiteral("CdUnMed"));
        auto *descricao = unidade->findChild<QLineEdit *>(QStringLiteral("DeUnMed"));
        QVERIFY(codigo && descricao);
        QTRY_COMPARE(QApplication::focusWidget(), codigo);

        auto turno = [&](const QString &hora) {
            relogio(hora);
            tiques.clear();
            // the tick after this one: the turn's handler has ended
            return tiques.wait(QOR_TEST_ESPERA_MS) && tiques.wait(QOR_TEST_ESPERA_MS);
        };
        digitaTexto(QStringLiteral("k"));
        QVERIFY(turno(QStringLiteral("10:01:30")));
        QCOMPARE(linhas(), 1);
        QCOMPARE(area.activeSubWindow(), frente);
        QCOMPARE(QApplication::focusWidget(), codigo);
        digitaTexto(QStringLiteral("g"));
        tecla(Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(descricao));
        digitaTexto(QStringLiteral("QUILO"));
        QVERIFY(turno(QStringLiteral("10:02:31")));
        QCOMPARE(area.activeSubWindow(), frente);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(descricao));
        // the Space that once pressed "Salvar" goes into the description
        digitaTexto(QStringLiteral(" GRAMA"));
        QCOMPARE(descricao->text(), QStringLiteral("QUILO GRAMA"));
        QCOMPARE(valor(QStringLiteral("select count(*) || '|' || count(distinct nuPesagem) || '|' || max(qtPesagem) "
                                      "from prdPesagem")),
                 QStringLiteral("2|2|12.345"));
        QCOMPARE(area.activeSubWindow(), frente);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));

        // the timed screen in front, the cursor in its observation: a turn leaves it there
        for (QMdiSubWindow *j : area.subWindowList())
            if (fTelaDaJanela(j) == t)
                area.setActiveSubWindow(j);
        QTRY_VERIFY(fTelaDaJanela(area.activeSubWindow()) == t);
        t->deObs->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->deObs));
        digitaTexto(QStringLiteral("LOTE"));
        QVERIFY(turno(QStringLiteral("10:03:32")));
        QCOMPARE(linhas(), 3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->deObs));
        digitaTexto(QStringLiteral(" 7"));
        QCOMPARE(t->deObs->Text(), QStringLiteral("LOTE 7"));
        // by hand the cursor goes to "Salvar" after the save, as it always did
        QVERIFY(amb().alimenta("D013000"));
        QTRY_COMPARE(t->vlPesoAtual->Value(), Currency::fromInt(13));
        t->bSalvar->setFocus(Qt::TabFocusReason);
        tecla(Qt::Key_Space);
        QCOMPARE(linhas(), 4);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));
    }

    void realTicksKeepTheirSeconds()
    {
        pDefineRelogio(nullptr);
        QList<qint64> momentos;
        QElapsedTimer relogioReal;
        m_tela = std::make_unique<TfPrdPesagemTimer>();
        relogioReal.start();
        QEventLoop espera;
        connect(m_tela.get(), &TfPrdPesagemTimer::tique, &espera, [&] {
            momentos << relogioReal.elapsed();
            if (momentos.size() >= 30)
                espera.quit();
        });
        QTimer::singleShot(120000, &espera, &QEventLoop::quit); // a bound only: 30 ticks end the wait
        espera.exec();
        QCOMPARE(momentos.size(), 30);
        // each tick keeps to its own second: a late one (a busy machine) does not move the ones
        // after it, so no tick comes early and every one lands within its own second; a drift of
        // the schedule would push the later ticks into the following seconds
        QStringList fora;
        for (int i = 0; i < 30; ++i) {
            const qint64 alvo = (i + 1) * 1000;
            if (momentos[i] < alvo - 50 || momentos[i] >= alvo + 1000)
                fora << QStringLiteral("%1: %2 ms").arg(i + 1).arg(momentos[i]);
        }
        // a machine so busy that the event loop stood for a second can push one or two over
        QVERIFY2(fora.size() <= 2, qPrintable(fora.join(QStringLiteral(", "))));
    }
};
QOR_DB_TEST(TestPesagemTimer)

#include "tst_pesagemtimer.moc"
