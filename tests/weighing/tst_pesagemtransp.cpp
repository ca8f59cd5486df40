#include "PesagemTestSupport.h"

#include "LiveWeight.h"
#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorLookup.h"
#include "QorQueryDataSet.h"
#include "QorTeclado.h"
#include "QorXolla.h"
#include "UPrdPesagem.h"
#include "UPrdPesagemTransp.h"
#include "UQorAbreTela.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "UQorRelogio.h"
#include "UQorTelas.h"
#include "USys0001.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QToolButton>

#include <algorithm>

using qortest::PesagemAmbiente;

namespace {

// The where-texts the weighing look-up was asked with.
QStringList g_filtrosConsulta;

} // namespace

class TestPesagemTransp : public qortest::PesagemSuite<TfPrdPesagemTransp>
{
    Q_OBJECT

    TfPrdPesagemTransp *abre(bool expedicao)
    {
        TfPrdPesagemTransp *t = expedicao ? new TfPrdPesagemExpedicao : new TfPrdPesagemTransp;
        t->pAjustaTela(nullptr, expedicao ? QStringLiteral("EXPEDIÇÃO") : QString());
        return mostra(t);
    }

    // A weighing of the driver `motorista`, and the screen at its default size in a workspace of
    // `tamanho` (shown and active); null when the workspace did not become active.
    TfPrdPesagemTransp *naArea(QMdiArea &area, QSize tamanho, bool expedicao, const QString &motorista)
    {
        const QString n = grava(expedicao ? u'E' : u'R', 18450, 6200, QStringLiteral("M"));
        qortest::exec(db(), QStringLiteral("update prdPesagem set nuPlaca = 'WXZ2026', nuPlaca2 = 'WXZ2027', "
                                           "nmMotorista = ? where nuPesagem = ") + n,
                      {motorista});
        area.resize(tamanho);
        area.show();
        if (!QTest::qWaitForWindowActive(&area))
            return nullptr;
        TfPrdPesagemTransp *t = expedicao ? new TfPrdPesagemExpedicao : new TfPrdPesagemTransp;
        t->pAjustaTela(nullptr, expedicao ? QStringLiteral("EXPEDIÇÃO") : QString());
        auto *janela = new QorJanelaTela(t);
        area.addSubWindow(janela);
        janela->show();
        return t;
    }

    // The live weight as the scale sends it, waited for on the screen.
    using PesagemSuite::pesa;
    bool pesa(qint64 quilos)
    {
        return pesa("D" + QByteArray::number(quilos).rightJustified(6, '0'), Currency::fromInt(quilos));
    }

    void digita(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
    // A modal dialog has closed: the screen's window is active again, as the window
    // system does for the user.
    void reativa()
    {
        m_tela->activateWindow();
        [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(m_tela.get());
    }
    void tab(QWidget *campo) { QTest::keyClick(campo, Qt::Key_Tab); }

    // A new truck: plate, product, client, carrier, typed from the plate field as an operator does.
    void preencheCaminhao(const QString &placa)
    {
        TfPrdPesagemTransp *t = m_tela.get();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
        QTest::keyClicks(t->nuPlaca, placa);
        tab(t->nuPlaca);
        tab(t->nuPlaca2);
        QTest::keyClicks(t->nmMotorista, QStringLiteral("JOAO"));
        tab(t->nmMotorista);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->cdPro));
        QTest::keyClicks(t->cdPro, QStringLiteral("1"));
        tab(t->cdPro);
        QTest::keyClicks(t->cdClifor, QStringLiteral("10"));
        tab(t->cdClifor);
        QTest::keyClicks(t->nuNota, QStringLiteral("4567"));
        tab(t->nuNota);
        QTest::keyClicks(t->cdTrans, QStringLiteral("20"));
        tab(t->cdTrans);
    }

    QString ultimaPesagem() { return valor(QStringLiteral("select max(nuPesagem) from prdPesagem")); }
    int logs(const QString &tipo)
    {
        return valor(QStringLiteral("select count(*) from syslog where upper(nmTabela) = 'PRDPESAGEM' and idLog = '%1'")
                         .arg(tipo))
            .toInt();
    }

    // A weighing written straight into the table.
    QString grava(QChar modo, qint64 entrada, qint64 saida, const QString &tp = QStringLiteral("A"), int diasAtras = 0)
    {
        const QString n = valor(QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
        qortest::exec(db(),
                      QStringLiteral("insert into prdPesagem (nuPesagem, nuPlaca, cdPro, dtPesagem, dtFecha, qtPesagem, "
                                     "qtSaida, tpPesagem, tpTela) values (?, 'XYZ9876', '000001', current_timestamp - %1, %2, "
                                     "?, ?, ?, ?)")
                          .arg(diasAtras)
                          .arg(saida ? QStringLiteral("current_timestamp") : QStringLiteral("null")),
                      {n, entrada ? fb::Param(entrada) : fb::Param(), saida ? fb::Param(saida) : fb::Param(), tp,
                       QString(modo)});
        return n;
    }

    void carrega(const QString &numero)
    {
        digita(m_tela->nuPesagem, numero);
        tab(m_tela->nuPesagem);
    }

private slots:
    void init()
    {
        QVERIFY(novoAmbiente());
        // the newest weighing
        qortest::substituiConsultaPesagens(QStringLiteral("p.dtPesagem desc, p.nuPesagem desc"), &g_filtrosConsulta);
        g_filtrosConsulta.clear();
    }
    void cleanup() { encerra(); }

    // The scale's port held already (by another program or screen): its box comes as the
    // screen opens from the launcher, a real one answered by Enter; the screen then starts
    // with the cursor in "Placa", as any other opening does.
    void busyPortBoxThenCursorInPlaca()
    {
        QSerialPort outra(scalesettings::devicePath(0));
        QVERIFY2(outra.open(QIODevice::ReadOnly), qPrintable(outra.errorString()));
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        pRegistraAreaTelas(&area);
        pRegistraTelas();
        const auto fim = qScopeGuard([&] {
            area.closeAllSubWindows();
            pRegistraAreaTelas(nullptr);
        });
        QStringList caixas;
        qordialogs::ScopedPresenter reais{QorMessagePresenter()};
        QTimer enter;
        connect(&enter, &QTimer::timeout, this, [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (caixa && caixa->isVisible() && QApplication::activeWindow() == caixa) {
                caixas << caixa->text();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : caixa, Qt::Key_Return);
            }
        });
        enter.start(20);
        QCOMPARE(fAbreTela(nullptr, QStringLiteral("PRD1100"), QStringLiteral("PRDPESAGEMTRANSP")), 0);
        QTRY_COMPARE(caixas.size(), 1);
        QVERIFY2(caixas.first().startsWith(QStringLiteral("Não foi possível abrir a porta")), qPrintable(caixas.first()));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        enter.stop();
        // the window manager gives the activation back to the main window the box came over
        if (!QApplication::activeWindow())
            area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        auto *t = area.findChild<TfPrdPesagemTransp *>();
        QVERIFY(t);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
        // the next key goes there
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ABC"));
        QCOMPARE(t->nuPlaca->GetUnmaskedText(), QStringLiteral("ABC"));
        QCOMPARE(caixas.size(), 1);
    }

    void creation()
    {
        TfPrdPesagemTransp *t = abre(false);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(t->windowTitle(), QStringLiteral("Pesagem de caminhões"));
        QCOMPARE(t->sDirIntegracao(), amb().integracao() + u'/');
        QCOMPARE(t->vlPesoMinimo(), Currency::fromInt(30));
        QCOMPARE(t->XollaMain->Situacao, stInc);
        QVERIFY(t->sbEntrada->isChecked());
        QVERIFY(t->rbAuto->isChecked());
        QVERIFY(t->qtPesagem->isReadOnly() && t->qtSaida->isReadOnly() && t->qtLiquido->isReadOnly());
        QVERIFY(t->cbAtivar->isChecked() && !t->cbAtivar->isVisible());
        QVERIFY(t->balanca->cpBalanca().isConnected());
        QVERIFY(!t->bGradeVisivel() && !t->pnGrade->isVisible());
        QCOMPARE(t->height(), TfPrdPesagemTransp::kAlturaSemHistorico);
        QCOMPARE(t->historicoLido(), 1);
        QCOMPARE(t->lbPeso1->text(), QStringLiteral("Peso bruto:"));
        QCOMPARE(t->lbPeso2->text(), QStringLiteral("Peso tara:"));
        QCOMPARE(t->lbData1->text(), QStringLiteral("Entrada em:"));
        QCOMPARE(t->lbFiltro2->text(), QStringLiteral("Saída em:"));
        QCOMPARE(t->pnBotoes->palette().color(QPalette::Window), QColor(0x45, 0xAB, 0x36));
        QCOMPARE(t->dtEntradaIni->Text(), QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(t->dtEntradaFim->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));

        // the history toggles the height; showing it does not read it again
        t->bHistorico->click();
        QVERIFY(t->pnGrade->isVisible());
        QCOMPARE(t->height(), TfPrdPesagemTransp::kAlturaComHistorico);
        QCOMPARE(t->historicoLido(), 1);
        // set up again (the launcher reuses an open screen): the history is not read again
        t->pAjustaTela(nullptr, QString());
        QCOMPARE(t->historicoLido(), 1);

        // F6 opens the truck report, "Ajuda" the quick help, through the launcher
        QStringList abertas;
        pRegistraAbreTela([&abertas](QObject *, const QString &, const QString &objeto, const QString &) {
            abertas << objeto;
            return 0;
        });
        QTest::keyClick(t->nuPlaca, Qt::Key_F6);
        t->bAjuda->click();
        pRegistraAbreTela(nullptr);
        QCOMPARE(abertas, (QStringList{QStringLiteral("RELPRDPESAGEMTRANSP"), QStringLiteral("QUICKHELP")}));
    }

    void shippingModeLooks()
    {
        TfPrdPesagemTransp *t = abre(true);
        QVERIFY(t->bExpedicao());
        QCOMPARE(t->tpTela(), QChar(u'E'));
        QCOMPARE(t->lbPeso1->text(), QStringLiteral("Peso tara:"));
        QCOMPARE(t->lbPeso2->text(), QStringLiteral("Peso bruto:"));
        QCOMPARE(t->pnBotoes->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x00));
        QCOMPARE(t->gdPesagem->Model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("P.tara"));
        QCOMPARE(t->gdPesagem->Model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("P.bruto"));
    }

    void road_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::addColumn<qint64>("entrada");
        QTest::addColumn<qint64>("saida");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("receiving: gross first") << false << qint64(18450) << qint64(6200) << QStringLiteral("RECEBIMENTO");
        QTest::newRow("shipping: tare first") << true << qint64(6200) << qint64(18450) << QStringLiteral("EXPEDIÇÃO");
    }
    void road()
    {
        QFETCH(bool, expedicao);
        QFETCH(qint64, entrada);
        QFETCH(qint64, saida);
        QFETCH(QString, titulo);
        const QString modo = expedicao ? QStringLiteral("E") : QStringLiteral("R");
        // the company of the branch, as its configuration screen stores it: the ticket names it
        qortest::exec(db(), QStringLiteral("update or insert into ADMCONFIG (cdFil, nmFilialCfg, nuCnpjCfg) values "
                                           "('01', 'ARMAZENS GERAIS DO VALE LTDA', '11222333000181') matching (cdFil)"));
        TfPrdPesagemTransp *t = abre(expedicao);
        const int lido = t->historicoLido();
        preencheCaminhao(QStringLiteral("abc1234"));
        QVERIFY(pesa(entrada));
        QTest::mouseClick(t->bSalvar, Qt::LeftButton);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));

        const QString n = ultimaPesagem();
        QVERIFY(!n.isEmpty());
        const QString linha = QStringLiteral("select nuPlaca || '|' || cdPro || '|' || cdCliFor || '|' || cdTrans || '|' || "
                                             "nuNota || '|' || cast(qtPesagem as integer) || '|' || tpTela || '|' || "
                                             "tpPesagem || '|' || cdUsuaInc || '|' || coalesce(cast(qtSaida as integer), 'null') "
                                             "|| '|' || trim(iif(dtFecha is null, 'aberta', 'fechada')) from prdPesagem where nuPesagem = ")
                              + n;
        QCOMPARE(valor(linha), QStringLiteral("ABC1234|000001|000010|000020|4567|%1|%2|A|adm|0|aberta").arg(entrada).arg(modo));
        QVERIFY(!valor(QStringLiteral("select dtPesagem from prdPesagem where nuPesagem = ") + n).isEmpty());
        QCOMPARE(logs(QStringLiteral("I")), 1);
        // an entry writes no weight file and prints nothing
        QVERIFY(!QFile::exists(amb().integracao() + QStringLiteral("/peso.txt")));
        QVERIFY(amb().documentos.isEmpty());
        // cleared for the next truck; the history not read again, the saved row put first
        QCOMPARE(t->nuPlaca->GetUnmaskedText(), QString());
        QCOMPARE(t->XollaMain->Situacao, stInc);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
        QCOMPARE(t->historicoLido(), lido);
        QCOMPARE(t->cdsPesagem->FieldText(0, 0), n);

        // "Saída" offers the open weighings of this mode, loads the chosen one, goes to save
        QTest::mouseClick(t->sbSaida, Qt::LeftButton);
        QCOMPARE(g_filtrosConsulta.value(0), QStringLiteral(" and p.dtfecha is null  and p.tpTela = '%1' ").arg(modo));
        QCOMPARE(t->nuPesagem->Text(), n);
        QCOMPARE(t->XollaMain->Situacao, stAlt);
        QCOMPARE(t->qtPesagem->Value(), Currency::fromInt(entrada));
        QCOMPARE(t->nuPlaca->Text(), QStringLiteral("ABC-1234"));
        reativa();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));

        QVERIFY(pesa(saida));
        QTest::keyClick(t->bSalvar, Qt::Key_Space);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(valor(QStringLiteral("select cast(qtSaida as integer) || '|' || trim(iif(dtFecha is null, 'aberta', 'fechada')) || "
                                      "'|' || tpTela from prdPesagem where nuPesagem = ")
                       + n),
                 QStringLiteral("%1|fechada|%2").arg(saida).arg(modo));
        QCOMPARE(logs(QStringLiteral("U")), 1);

        QFile peso(amb().integracao() + QStringLiteral("/peso.txt"));
        QVERIFY(peso.open(QIODevice::ReadOnly));
        QCOMPARE(peso.readAll(), QByteArray("12250\r\n"));

        QCOMPARE(amb().documentos.size(), 1);
        QCOMPARE(amb().vistas[0], report::View::Print);
        const QString pdf = amb().textoPdf();
        QVERIFY2(pdf.contains(n) && pdf.contains(QStringLiteral("ABC-1234")) && pdf.contains(QStringLiteral("12.250"))
                     && pdf.contains(titulo) && pdf.contains(QStringLiteral("MATRIZ"))
                     && pdf.contains(QStringLiteral("SOJA EM GRAO")) && pdf.contains(QStringLiteral("COOPERATIVA SUL"))
                     && pdf.contains(QStringLiteral("AUTO")),
                 qPrintable(pdf));
        QVERIFY2(pdf.contains(QStringLiteral("ARMAZENS GERAIS DO VALE LTDA")) && pdf.contains(QStringLiteral("CNPJ: 11.222.333/0001-81"))
                     && pdf.contains(QStringLiteral("MATRIZ - (01)")),
                 qPrintable(pdf));
        QCOMPARE(t->nuPesagem->Text(), QString());
        QCOMPARE(t->XollaMain->Situacao, stInc);
    }

    // A scale that falls silent with its port open (frames, then none): once the live weight
    // shows it silent, a save by F2 or by the save button writes nothing (no row, no exit, no
    // weight file, no ticket) and says why; frames again bring the weight back, and the same
    // key saves the new weight.
    void silentScaleSavesNothing_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::addColumn<bool>("saida");
        QTest::addColumn<bool>("porF2"); // else Space on "Salvar"
        QTest::newRow("PRD1100 entry, F2") << false << false << true;
        QTest::newRow("PRD1100 entry, Salvar") << false << false << false;
        QTest::newRow("PRD1100 exit, Salvar") << false << true << false;
        QTest::newRow("PRD1200 exit, F2") << true << true << true;
    }
    void silentScaleSavesNothing()
    {
        QFETCH(bool, expedicao);
        QFETCH(bool, saida);
        QFETCH(bool, porF2);
        const QString pergunta = QStringLiteral("Confirma inclusão/alteração do registro?");
        const QString recusa = QStringLiteral("Nada foi gravado: a balança não envia leitura válida há mais de 3 segundos. "
                                              "Confira a balança: o peso volta a valer quando aparecer em "
                                              "\"Peso na balança\".");
        const qint64 entrada = expedicao ? 2000 : 18450;
        const QString n = saida ? grava(expedicao ? u'E' : u'R', entrada, 0) : QString();
        TfPrdPesagemTransp *t = abre(expedicao);
        auto foco = [] { return QApplication::focusWidget(); };
        if (saida) {
            QorTeclado::Prepara(t);
            for (int i = 0; i < 30 && foco() != t->bSalvar; ++i)
                tab(foco());
            QTest::keyClick(t->bSalvar, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(foco(), static_cast<QWidget *>(t->sbEntrada));
            QTest::keyClick(t->sbEntrada, Qt::Key_Right);
            QCOMPARE(t->nuPesagem->Text(), n);
            reativa();
        } else {
            preencheCaminhao(QStringLiteral("abc1234"));
            QorTeclado::Prepara(t);
            for (int i = 0; i < 30 && foco() != t->bSalvar; ++i)
                tab(foco());
        }
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->bSalvar));
        auto salva = [&] { QTest::keyClick(foco(), porF2 ? Qt::Key_F2 : Qt::Key_Space); };
        const QString linha = QStringLiteral("select count(*) || '|' || coalesce(max(cast(qtPesagem as integer)), 0) || '|' || "
                                             "coalesce(max(cast(qtSaida as integer)), 0) || '|' || count(dtFecha) from prdPesagem");
        const QString antes = valor(linha);
        const QString arquivo = amb().integracao() + QStringLiteral("/peso.txt");

        QVERIFY(alimenta("D006200", Currency::fromInt(6200)));
        QVERIFY(silencio());
        salva();
        QCOMPARE(mensagens(), porF2 ? (QStringList{pergunta, recusa}) : (QStringList{recusa}));
        QCOMPARE(valor(linha), antes);
        QCOMPARE(logs(QStringLiteral("I")) + logs(QStringLiteral("U")), 0);
        QVERIFY(!QFile::exists(arquivo));
        QVERIFY(amb().documentos.isEmpty());
        // the screen as before the save: no weight taken, the weighing still the same
        QCOMPARE((saida ? t->qtSaida : t->qtPesagem)->Value(), Currency());
        QCOMPARE(t->nuPesagem->Text(), n);
        QCOMPARE(t->vlPesoAtual->text(), fTextoSemLeitura());

        amb().mensagens.clear();
        QVERIFY(alimenta("D006300", Currency::fromInt(6300)));
        QCOMPARE(foco(), static_cast<QWidget *>(t->bSalvar));
        salva();
        QCOMPARE(mensagens(), porF2 ? (QStringList{pergunta}) : QStringList());
        if (saida) {
            QCOMPARE(valor(linha), QStringLiteral("1|%1|6300|1").arg(entrada));
            QVERIFY(QFile::exists(arquivo));
            QCOMPARE(amb().documentos.size(), 1);
        } else {
            QCOMPARE(valor(linha), QStringLiteral("1|6300|0|0"));
        }
    }

    // A scale whose frames do not fit the mask (shifted one place against "D000000", the
    // screen's mask: its "D" where the mask has none): no weight. The live weight stays silent and a save by F2 stores nothing
    // and says why; frames that fit bring the weight, and the same key saves it.
    void frameOffTheMaskIsNoWeight_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::newRow("PRD1100") << false;
        QTest::newRow("PRD1200") << true;
    }
    void frameOffTheMaskIsNoWeight()
    {
        QFETCH(bool, expedicao);
        TfPrdPesagemTransp *t = abre(expedicao);
        int recebidos = 0;
        QObject::connect(&t->balanca->cpBalanca(), &ScalePort::received, t, [&recebidos] { ++recebidos; });
        preencheCaminhao(QStringLiteral("abc1234"));
        QorTeclado::Prepara(t);
        auto foco = [] { return QApplication::focusWidget(); };
        for (int i = 0; i < 30 && foco() != t->bSalvar; ++i)
            tab(foco());
        QCOMPARE(foco(), static_cast<QWidget *>(t->bSalvar));
        const QString linhas = QStringLiteral("select count(*) from prdPesagem");

        QVERIFY(amb().alimenta(" D018450"));
        QTRY_VERIFY(recebidos >= 3);
        QCOMPARE(t->vlPesoAtual->text(), fTextoSemLeitura());
        QVERIFY(!t->balanca->leituraValida());
        QTest::keyClick(foco(), Qt::Key_F2);
        QCOMPARE(valor(linhas), QStringLiteral("0"));
        QCOMPARE(mensagens().size(), 2); // the save's question, then why nothing was saved
        QVERIFY2(mensagens().last().startsWith(QStringLiteral("Nada foi gravado: ")), qPrintable(mensagens().last()));
        QCOMPARE(t->qtPesagem->Value(), Currency());

        amb().mensagens.clear();
        QVERIFY(alimenta("D018450", Currency::fromInt(18450)));
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->bSalvar));
        QTest::keyClick(foco(), Qt::Key_F2);
        QCOMPARE(mensagens().size(), 1); // the question alone
        QCOMPARE(valor(QStringLiteral("select cast(qtPesagem as integer) from prdPesagem")), QStringLiteral("18450"));
    }

    // A scale whose readings carry no end, five a second, with one line end after one of them:
    // the readings after it are read at once, the scale never silent, and F2 saves the weight.
    void readingsWithoutEndAfterALineEnd()
    {
        QVERIFY(qortest::storeScaleSettings({{QStringLiteral("MASCARA"), QStringLiteral("PB:00000,00")},
                                             {QStringLiteral("DECIMAIS"), QStringLiteral("2")}}));
        TfPrdPesagemTransp *t = abre(false);
        int silencios = 0;
        connect(t->balanca, &LiveWeight::silenciou, this, [&] { ++silencios; });
        preencheCaminhao(QStringLiteral("abc1234"));
        QorTeclado::Prepara(t);
        auto foco = [] { return QApplication::focusWidget(); };
        for (int i = 0; i < 30 && foco() != t->bSalvar; ++i)
            tab(foco());
        QCOMPARE(foco(), static_cast<QWidget *>(t->bSalvar));

        const int antes = m_leituras;
        QVERIFY(amb().alimentaSemFim("PB:21000,00kg", 200));
        QVERIFY(leituraMostrada(antes, Currency::fromInt(21000)));
        QVERIFY(amb().pesa("PB:21000,00kg")); // the same reading, with CR LF after it
        silencios = 0;
        const int depois = m_leituras;
        QVERIFY(amb().alimentaSemFim("PB:21000,00kg", 200));
        QTRY_VERIFY(m_leituras > depois + 20); // past the silence bound
        QCOMPARE(silencios, 0);
        QCOMPARE(t->vlPesoAtual->text(), QStringLiteral("21.000"));
        QTest::keyClick(foco(), Qt::Key_F2);
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        QCOMPARE(valor(QStringLiteral("select cast(qtPesagem as integer) from prdPesagem")), QStringLiteral("21000"));
        amb().cala();
    }

    void weightFileBytes_data()
    {
        QTest::addColumn<QString>("peso");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QByteArray>("linha");
        QTest::newRow("whole") << "12250" << 0 << QByteArray("12250\r\n");
        QTest::newRow("three places") << "12250" << 3 << QByteArray("12250,000\r\n");
        QTest::newRow("rounded") << "12,3456" << 3 << QByteArray("12,346\r\n");
        QTest::newRow("below one") << "0,25" << 2 << QByteArray("0,25\r\n");
        QTest::newRow("negative") << "-340,5" << 0 << QByteArray("-341\r\n");
        QTest::newRow("negative places") << "-12,3456" << 1 << QByteArray("-12,3\r\n");
    }
    void weightFileBytes()
    {
        QFETCH(QString, peso);
        QFETCH(int, decimais);
        QFETCH(QByteArray, linha);
        QTemporaryDir pasta;
        QFile velho(pasta.filePath(QStringLiteral("peso.txt")));
        QVERIFY(velho.open(QIODevice::WriteOnly));
        velho.write("999999,999999\r\nlixo\r\n");
        velho.close();
        QVERIFY(fGravaArquivoPeso(pasta.path() + u'/', *Currency::parse(peso), decimais));
        QFile f(pasta.filePath(QStringLiteral("peso.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), linha);
        // replaced through a temporary file: nothing else is left in the folder
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("peso.txt")});
    }

    void unwritableWeightFile()
    {
        // the integration folder is a file: neither the folder nor the weight file can be made
        QFile bloqueio(amb().integracao() + QStringLiteral("/bloqueio"));
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        qortest::exec(db(), QStringLiteral("update SYSCONFIG set dePathInteg = ?"), {bloqueio.fileName() + QStringLiteral("/sub")});
        const QString n = grava(u'R', 18450, 0);
        TfPrdPesagemTransp *t = abre(false);
        QTest::mouseClick(t->sbSaida, Qt::LeftButton);
        QCOMPARE(t->nuPesagem->Text(), n);
        reativa();
        // the product is required for the save
        digita(t->cdPro, QStringLiteral("1"));
        tab(t->cdPro);
        QVERIFY(pesa(6200));
        t->bSalvar->click();
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Não foi possível gravar o arquivo com o peso!")});
        QCOMPARE(valor(QStringLiteral("select cast(qtSaida as integer) from prdPesagem where nuPesagem = ") + n),
                 QStringLiteral("6200"));
        QCOMPARE(amb().documentos.size(), 1);
    }

    void noPrinterSaysSo()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this computer has a default printer");
        report::setOutputHook(nullptr); // the real road to the printers
        const QString n = grava(u'R', 18450, 0);
        TfPrdPesagemTransp *t = abre(false);
        QTest::mouseClick(t->sbSaida, Qt::LeftButton);
        QCOMPARE(t->nuPesagem->Text(), n);
        reativa();
        digita(t->cdPro, QStringLiteral("1"));
        tab(t->cdPro);
        QVERIFY(pesa(6200));
        QTest::keyClick(t->bSalvar, Qt::Key_Space);
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Nenhuma impressora configurada: o ticket não foi impresso.")});
        // the weighing is saved and its weight file written all the same
        QCOMPARE(valor(QStringLiteral("select cast(qtSaida as integer) || '|' || trim(iif(dtFecha is null, 'aberta', 'fechada')) "
                                      "from prdPesagem where nuPesagem = ")
                       + n),
                 QStringLiteral("6200|fechada"));
        QVERIFY(QFile::exists(amb().integracao() + QStringLiteral("/peso.txt")));
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("saida");
        QTest::addColumn<qint64>("registrado"); // weight already in the loaded weighing's field
        QTest::addColumn<qint64>("balanca");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("entry recorded") << false << qint64(18450) << qint64(500) << QStringLiteral("Peso de ENTRADA já registrado!");
        QTest::newRow("exit recorded") << true << qint64(6200) << qint64(500) << QStringLiteral("Peso de SAÍDA já registrado!");
        QTest::newRow("entry below minimum") << false << qint64(0) << qint64(25) << QStringLiteral("Peso mínimo de ENTRADA é 30,000");
        QTest::newRow("exit of 0") << true << qint64(0) << qint64(0) << QStringLiteral("Peso mínimo de SAÍDA é 30,000");
        QTest::newRow("equal to the minimum passes") << false << qint64(0) << qint64(30) << QString();
    }
    void refusals()
    {
        QFETCH(bool, saida);
        QFETCH(qint64, registrado);
        QFETCH(qint64, balanca);
        QFETCH(QString, mensagem);
        const QString n = saida ? grava(u'R', 18450, registrado) : grava(u'R', registrado, 0);
        TfPrdPesagemTransp *t = abre(false);
        if (saida) {
            qortest::exec(db(), QStringLiteral("update prdPesagem set dtFecha = null"));
            QTest::mouseClick(t->sbSaida, Qt::LeftButton);
            reativa();
        } else {
            carrega(n);
        }
        QCOMPARE(t->nuPesagem->Text(), n);
        digita(t->cdPro, QStringLiteral("1"));
        tab(t->cdPro);
        QVERIFY(pesa(balanca));
        const QString antes = valor(QStringLiteral("select cast(coalesce(qtPesagem, 0) as integer) || '|' || "
                                                   "cast(coalesce(qtSaida, 0) as integer) || '|' || coalesce(cdPro, '') "
                                                   "from prdPesagem where nuPesagem = ")
                                    + n);
        t->bSalvar->click();
        if (mensagem.isEmpty()) {
            QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
            QCOMPARE(valor(QStringLiteral("select cast(qtPesagem as integer) from prdPesagem where nuPesagem = ") + n),
                     QString::number(balanca));
            return;
        }
        QCOMPARE(mensagens(), QStringList{mensagem});
        QCOMPARE(valor(QStringLiteral("select cast(coalesce(qtPesagem, 0) as integer) || '|' || "
                                      "cast(coalesce(qtSaida, 0) as integer) || '|' || coalesce(cdPro, '') "
                                      "from prdPesagem where nuPesagem = ")
                       + n),
                 antes);
        QCOMPARE(logs(QStringLiteral("U")), 0);
        QCOMPARE(t->XollaMain->Situacao, stAlt);
        if (registrado == 0) {
            // nothing was stored: the weight taken goes back, and the next save reads the scale
            QCOMPARE((saida ? t->qtSaida : t->qtPesagem)->Value(), Currency());
            amb().mensagens.clear();
            QVERIFY(pesa(18000));
            t->bSalvar->click();
            QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
            QCOMPARE(valor(QStringLiteral("select cast(%1 as integer) from prdPesagem where nuPesagem = ")
                               .arg(saida ? QStringLiteral("qtSaida") : QStringLiteral("qtPesagem"))
                           + n),
                     QStringLiteral("18000"));
        }
    }

    // A save refused because another computer changed the same weighing leaves the screen
    // as it was before it: no exit time of the refused attempt is kept for the next save,
    // which takes its own time with its own weight.
    void refusedSaveLeavesTheScreenAsItWas()
    {
        const QString n = grava(u'R', 18450, 0);
        // another computer writes the same row while the exit is being saved, once
        qortest::exec(db(), QStringLiteral("create sequence TST_CONFLITO"));
        qortest::exec(db(), QStringLiteral(
            "create trigger TST_CONFLITO_BU for prdPesagem before update as begin "
            "if (new.qtSaida is not null and old.qtSaida is null and gen_id(TST_CONFLITO, 1) = 1) then "
            "in autonomous transaction do update prdPesagem set nuNota = '999' where nuPesagem = old.nuPesagem; end"));
        TfPrdPesagemTransp *t = abre(false);
        QTest::mouseClick(t->sbSaida, Qt::LeftButton);
        reativa();
        QCOMPARE(t->nuPesagem->Text(), n);
        QCOMPARE(t->dtFecha->Date(), QString());
        QCOMPARE(t->hrFecha->GetUnmaskedText().trimmed(), QString());
        const QString entrada = t->dtPesagem->Text() + u' ' + t->hrPesagem->Text();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));
        QVERIFY(pesa(6200));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);

        // F2 asks, the save is refused
        const QString pergunta = QStringLiteral("Confirma inclusão/alteração do registro?");
        QVERIFY2(mensagens().size() == 2 && mensagens().first() == pergunta, qPrintable(mensagens().join(u'|')));
        QVERIFY2(mensagens().last().startsWith(QStringLiteral("Ocorreu o seguinte erro na execução: "))
                     && mensagens().last().contains(QStringLiteral("ao mesmo tempo, em outro computador")),
                 qPrintable(mensagens().last()));
        QCOMPARE(valor(QStringLiteral("select coalesce(cast(qtSaida as integer), 0) || '|' || "
                                      "trim(iif(dtFecha is null, 'aberta', 'fechada')) from prdPesagem where nuPesagem = ")
                       + n),
                 QStringLiteral("0|aberta"));
        QCOMPARE(logs(QStringLiteral("U")), 0);
        // the screen as before the save: no exit time, no exit weight, the same entry and kind
        QCOMPARE(t->XollaMain->Situacao, stAlt);
        QCOMPARE(t->dtFecha->Date(), QString());
        QCOMPARE(t->hrFecha->GetUnmaskedText().trimmed(), QString());
        QCOMPARE(t->qtSaida->Value(), Currency());
        QCOMPARE(t->dtPesagem->Text() + u' ' + t->hrPesagem->Text(), entrada);
        QCOMPARE(t->tpPesagem->text(), QStringLiteral("A"));

        // saved again, the exit takes this save's time and weight
        amb().mensagens.clear();
        reativa();
        QVERIFY(pesa(6300));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(mensagens(), QStringList{pergunta});
        QCOMPARE(valor(QStringLiteral("select cast(qtSaida as integer) || '|' || "
                                      "trim(iif(dtFecha is null, 'aberta', 'fechada')) from prdPesagem where nuPesagem = ")
                       + n),
                 QStringLiteral("6300|fechada"));
        QCOMPARE(logs(QStringLiteral("U")), 1);
    }

    void fieldChecks_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no product") << "cdPro" << "" << "Campo requerido";
        QTest::newRow("unknown product") << "cdPro" << "77" << "Produto não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo.";
        QTest::newRow("product group") << "cdPro" << "2" << "Produto não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo.";
        QTest::newRow("unknown client") << "cdClifor" << "99" << "Cliente/Fornecedor não cadastrado";
        QTest::newRow("unknown carrier") << "cdTrans" << "98" << "Transportadora não cadastrada";
        QTest::newRow("bad hour") << "hrPesagem" << "2675" << "Hora inválida";
    }
    void fieldChecks()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        TfPrdPesagemTransp *t = abre(false);
        if (campo != QLatin1String("cdPro")) {
            digita(t->cdPro, QStringLiteral("1"));
            tab(t->cdPro);
        }
        auto *w = t->findChild<QLineEdit *>(campo);
        QVERIFY(w);
        w->setFocus();
        w->selectAll();
        QTest::keyClicks(w, texto);
        QVERIFY(pesa(500));
        amb().mensagens.clear();
        t->bSalvar->click();
        QCOMPARE(mensagens().value(0), mensagem);
        QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem")), QStringLiteral("0"));
        QVERIFY(t->XollaMain->Erro);
        // the checks run before the weight is taken
        QCOMPARE(t->qtPesagem->Value(), Currency());
    }

    void modeIsolation()
    {
        const QString r1 = grava(u'R', 10000, 3000, QStringLiteral("A"), 0);
        const QString e1 = grava(u'E', 3000, 9000, QStringLiteral("A"), 0);
        const QString r2 = grava(u'R', 11000, 0, QStringLiteral("A"), 0);
        const QString e2 = grava(u'E', 4000, 0, QStringLiteral("A"), 0);
        TfPrdPesagemTransp *t = abre(false);
        // the history lists only this mode's weighings, newest first
        QCOMPARE(t->cdsPesagem->RecordCount(), 2);
        QCOMPARE(t->cdsPesagem->FieldText(0, 0), r2);
        QCOMPARE(t->cdsPesagem->FieldText(1, 0), r1);
        QCOMPARE(t->cdsPesagem->FieldText(1, t->cdsPesagem->FieldIndex(QStringLiteral("QTLIQUIDO"))), QStringLiteral("7000"));

        // a shipping number typed here names no weighing of this screen
        carrega(e1);
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Pesagem ") + e1 + QStringLiteral(" não encontrada")});
        QCOMPARE(t->XollaMain->Situacao, stInc);
        QCOMPARE(t->qtPesagem->Value(), Currency());
        amb().mensagens.clear();
        carrega(r1);
        QCOMPARE(t->XollaMain->Situacao, stAlt);
        QCOMPARE(t->qtLiquido->Value(), Currency::fromInt(7000));

        // navigation stays in the mode: F8 from r1 skips e1 and lands on r2, Ctrl+F8 too
        QTest::keyClick(t->nuPesagem, Qt::Key_F8);
        QCOMPARE(t->nuPesagem->Text(), r2);
        QTest::keyClick(t->nuPesagem, Qt::Key_F8);
        QCOMPARE(t->nuPesagem->Text(), r2);
        QTest::keyClick(t->nuPesagem, Qt::Key_F7, Qt::ControlModifier);
        QCOMPARE(t->nuPesagem->Text(), r1);
        QTest::keyClick(t->nuPesagem, Qt::Key_F8, Qt::ControlModifier);
        QCOMPARE(t->nuPesagem->Text(), r2);
        QCOMPARE(t->qtPesagem->Value(), Currency::fromInt(11000));
        Q_UNUSED(e2);

        // F4 on the number: the whole mode
        QTest::keyClick(t->nuPesagem, Qt::Key_F4);
        QCOMPARE(g_filtrosConsulta.value(0), QStringLiteral(" and p.tpTela = 'R' "));
    }

    // A number no weighing of the screen has, typed in "Número" and left by Tab: told, and the
    // number given back selected, the screen as it was; F2 there tells it again and saves
    // nothing. The next number typed replaces it; an empty number is a new weighing.
    void unknownNumberIsRefused_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::addColumn<bool>("outroModo"); // the number of a weighing of the other screen
        QTest::addColumn<bool>("carregada"); // a weighing shown before
        QTest::newRow("PRD1100, 999") << false << false << false;
        QTest::newRow("PRD1100, 999 over a weighing shown") << false << false << true;
        QTest::newRow("PRD1100, a shipping weighing's number") << false << true << false;
        QTest::newRow("PRD1200, 999") << true << false << false;
    }
    void unknownNumberIsRefused()
    {
        QFETCH(bool, expedicao);
        QFETCH(bool, outroModo);
        QFETCH(bool, carregada);
        const QString outro = grava(expedicao ? u'R' : u'E', 10000, 3000);
        const QString proprio = grava(expedicao ? u'E' : u'R', 11000, 0);
        const QString numero = outroModo ? outro : QStringLiteral("999");
        TfPrdPesagemTransp *t = abre(expedicao);
        QorTeclado::Prepara(t);
        auto foco = [] { return QApplication::focusWidget(); };
        const QString linhas = QStringLiteral("select count(*) from prdPesagem");
        // from the plate back to the number, as the operator goes
        QCOMPARE(foco(), static_cast<QWidget *>(t->nuPlaca));
        QTest::keyClick(t->nuPlaca, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(foco(), static_cast<QWidget *>(t->nuPesagem));
        if (carregada) {
            QTest::keyClicks(t->nuPesagem, proprio);
            tab(t->nuPesagem);
            QCOMPARE(t->XollaMain->Situacao, stAlt);
            QCOMPARE(foco(), static_cast<QWidget *>(t->nuPlaca));
            QTest::keyClick(t->nuPlaca, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(t->nuPesagem->selectedText(), proprio);
        }
        const QString entrada = t->dtPesagem->Text();
        const QString placa = t->nuPlaca->Text();
        QTest::keyClicks(t->nuPesagem, numero);
        tab(t->nuPesagem);
        const QString aviso = QStringLiteral("Pesagem ") + numero + QStringLiteral(" não encontrada");
        QCOMPARE(mensagens(), QStringList{aviso});
        QCOMPARE(amb().mensagens.requests.first().kind, QorMessageRequest::Warning);
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->nuPesagem));
        QCOMPARE(t->nuPesagem->Text(), numero);
        QCOMPARE(t->nuPesagem->selectedText(), numero);
        // nothing of a new weighing under it, nor of another; what was shown stays
        QCOMPARE(t->XollaMain->Situacao, stInc);
        QCOMPARE(t->dtPesagem->Text(), entrada);
        QCOMPARE(t->nuPlaca->Text(), placa);

        // F2 from there: the number is told again, nothing is written
        amb().mensagens.clear();
        const QString antes = valor(linhas);
        QTest::keyClick(t->nuPesagem, Qt::Key_F2);
        QCOMPARE(mensagens(), QStringList{aviso});
        QCOMPARE(valor(linhas), antes);
        QCOMPARE(logs(QStringLiteral("I")) + logs(QStringLiteral("U")), 0);
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->nuPesagem));
        // Shift+F2 deletes nothing either
        QTest::keyClick(t->nuPesagem, Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(valor(linhas), antes);
        QCOMPARE(logs(QStringLiteral("D")), 0);

        // the number typed next replaces it and loads its weighing
        amb().mensagens.clear();
        QCOMPARE(t->nuPesagem->selectedText(), numero);
        QTest::keyClicks(t->nuPesagem, proprio);
        QCOMPARE(t->nuPesagem->Text(), proprio);
        tab(t->nuPesagem);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'|')));
        QCOMPARE(t->XollaMain->Situacao, stAlt);
        QCOMPARE(t->qtPesagem->Value(), Currency::fromInt(11000));

        // an empty number is a new weighing, as ever
        QTest::keyClick(t->nuPlaca, Qt::Key_F5);
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->nuPlaca));
        QTest::keyClick(t->nuPlaca, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(foco(), static_cast<QWidget *>(t->nuPesagem));
        tab(t->nuPesagem);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'|')));
        QCOMPARE(foco(), static_cast<QWidget *>(t->nuPlaca));
        QCOMPARE(t->XollaMain->Situacao, stInc);
        QCOMPARE(t->dtPesagem->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    }

    void numberTakesDigitsOnly()
    {
        TfPrdPesagemTransp *t = abre(false);
        digita(t->nuPesagem, QStringLiteral("1 or 1=1"));
        QCOMPARE(t->nuPesagem->Text(), QStringLiteral("111"));
        QCOMPARE(fFiltroNumeroPesagem(QStringLiteral("5; drop table x"), QStringLiteral("p")), QStringLiteral("p.nuPesagem = 0"));
        QCOMPARE(fFiltroNumeroPesagem(QStringLiteral(" 0042 ")), QStringLiteral("nuPesagem = 42"));
    }

    void manualWeighing()
    {
        TfPrdPesagemTransp *t = abre(false);
        // refused: back to automatic, fields locked
        amb().respondeSenha(QString());
        QTest::mouseClick(t->rbManual, Qt::LeftButton);
        QCOMPARE(amb().senhasPedidas, 1);
        QVERIFY(t->rbAuto->isChecked());
        QVERIFY(t->qtPesagem->isReadOnly());
        QCOMPARE(t->rbManual->text(), QStringLiteral("Manual (senha)"));

        amb().respondeSenha(PesagemAmbiente::senhaSys());
        QTest::mouseClick(t->rbManual, Qt::LeftButton);
        QCOMPARE(amb().senhasPedidas, 1);
        QVERIFY(t->bManualLiberado());
        QVERIFY(t->rbManual->isChecked());
        QCOMPARE(t->rbManual->text(), QStringLiteral("Manual (liberado)"));
        QVERIFY(!t->qtPesagem->isReadOnly() && !t->qtSaida->isReadOnly());
        reativa();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->qtPesagem));

        // asked once per screen
        QTest::mouseClick(t->rbAuto, Qt::LeftButton);
        QVERIFY(t->qtPesagem->isReadOnly());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));
        amb().respondeSenha(QString());
        QTest::mouseClick(t->rbManual, Qt::LeftButton);
        QCOMPARE(amb().senhasPedidas, 0);
        QVERIFY(t->rbManual->isChecked());

        // Enter on the radio goes to the save button
        t->rbManual->setFocus();
        QTest::keyClick(t->rbManual, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));

        // a typed entry below the minimum is refused, then a typed one is saved as 'M'
        digita(t->cdPro, QStringLiteral("1"));
        tab(t->cdPro);
        t->qtPesagem->setFocus();
        t->qtPesagem->selectAll();
        QTest::keyClicks(t->qtPesagem, QStringLiteral("20"));
        tab(t->qtPesagem);
        t->bSalvar->click();
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Peso mínimo de ENTRADA é 30,000")});
        QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem")), QStringLiteral("0"));
        amb().mensagens.clear();
        t->qtPesagem->setFocus();
        t->qtPesagem->selectAll();
        QTest::keyClicks(t->qtPesagem, QStringLiteral("17500"));
        tab(t->qtPesagem);
        QCOMPARE(t->qtLiquido->Value(), Currency::fromInt(17500));
        t->bSalvar->click();
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        const QString n = ultimaPesagem();
        QCOMPARE(valor(QStringLiteral("select tpPesagem || cast(qtPesagem as integer) from prdPesagem where nuPesagem = ") + n),
                 QStringLiteral("M17500"));

        // a later automatic exit keeps the weighing manual
        QTest::mouseClick(t->rbAuto, Qt::LeftButton);
        QTest::mouseClick(t->sbSaida, Qt::LeftButton);
        QCOMPARE(t->nuPesagem->Text(), n);
        reativa();
        QVERIFY(pesa(5000));
        t->bSalvar->click();
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(valor(QStringLiteral("select tpPesagem || cast(qtSaida as integer) from prdPesagem where nuPesagem = ") + n),
                 QStringLiteral("M5000"));
        QVERIFY(amb().textoPdf().contains(QStringLiteral("MANUAL")));
    }

    // Manual weighing, both weights typed and saved in the entry direction: the weighing is
    // closed at that save (exit time written), so "Saída" no longer offers it as a truck in
    // the yard, the ticket and the weight file have its net weight.
    void bothWeightsTypedCloseTheWeighing()
    {
        TfPrdPesagemTransp *t = abre(false);
        auto foco = [] { return QApplication::focusWidget(); };
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->nuPlaca));
        preencheCaminhao(QStringLiteral("abc1234"));
        // the Tab chain in reading order, as the launcher prepares a screen
        QorTeclado::Prepara(t);
        for (int i = 0; i < 30 && foco() != t->rbAuto; ++i)
            tab(foco());
        QCOMPARE(foco(), static_cast<QWidget *>(t->rbAuto));
        amb().respondeSenha(PesagemAmbiente::senhaSys());
        QTest::keyClick(t->rbAuto, Qt::Key_Down);
        QCOMPARE(t->rbManual->text(), QStringLiteral("Manual (liberado)"));
        reativa();
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->qtPesagem));
        QVERIFY(t->sbEntrada->isChecked());
        QTest::keyClicks(t->qtPesagem, QStringLiteral("17500"));
        tab(t->qtPesagem);
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->qtSaida));
        QTest::keyClicks(t->qtSaida, QStringLiteral("5000"));
        tab(t->qtSaida);
        QCOMPARE(t->qtLiquido->Value(), Currency::fromInt(12500));
        amb().mensagens.clear();
        QTest::keyClick(foco(), Qt::Key_F2);
        QVERIFY2(mensagens() == QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")},
                 qPrintable(mensagens().join(u'|')));
        const QString n = ultimaPesagem();
        QCOMPARE(valor(QStringLiteral("select tpPesagem || '|' || cast(qtPesagem as integer) || '|' || "
                                      "cast(qtSaida as integer) || '|' || trim(iif(dtFecha is null, 'aberta', 'fechada')) "
                                      "|| '|' || trim(iif(dtFecha >= dtPesagem, 'depois', 'antes')) from prdPesagem "
                                      "where nuPesagem = ")
                       + n),
                 QStringLiteral("M|17500|5000|fechada|depois"));
        QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem where dtFecha is null")), QStringLiteral("0"));
        QFile peso(amb().integracao() + QStringLiteral("/peso.txt"));
        QVERIFY(peso.open(QIODevice::ReadOnly));
        QCOMPARE(peso.readAll(), QByteArray("12500\r\n"));
        QCOMPARE(amb().documentos.size(), 1);
    }

    // With the manual weighing unlocked the two weights follow the times in the Tab order (they
    // came after "Ajuda"), and the weight typed at the first of them is the weight saved.
    void manualWeightsFollowTheTimes_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::newRow("PRD1100") << false;
        QTest::newRow("PRD1200") << true;
    }
    void manualWeightsFollowTheTimes()
    {
        QFETCH(bool, expedicao);
        TfPrdPesagemTransp *t = abre(expedicao);
        auto foco = [] { return QApplication::focusWidget(); };
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->nuPlaca));
        preencheCaminhao(QStringLiteral("abc1234"));
        // the Tab chain in reading order, as the launcher prepares a screen
        QorTeclado::Prepara(t);
        // locked, the weights are passed by: the exit hour leads to the weighing kind
        for (int i = 0; i < 30 && foco() != t->hrFecha; ++i)
            tab(foco());
        QCOMPARE(foco(), static_cast<QWidget *>(t->hrFecha));
        tab(t->hrFecha);
        QCOMPARE(foco(), static_cast<QWidget *>(t->rbAuto));
        amb().respondeSenha(PesagemAmbiente::senhaSys());
        QTest::keyClick(t->rbAuto, Qt::Key_Down);
        QCOMPARE(t->rbManual->text(), QStringLiteral("Manual (liberado)"));
        reativa();
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->qtPesagem));
        // unlocked, they stand between the times and the kind, both ways
        QTest::keyClick(foco(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(foco(), static_cast<QWidget *>(t->hrFecha));
        QTest::keyClick(foco(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(foco(), static_cast<QWidget *>(t->dtFecha));
        tab(foco());
        tab(foco());
        QCOMPARE(foco(), static_cast<QWidget *>(t->qtPesagem));
        QTest::keyClicks(foco(), QStringLiteral("16000"));
        QCOMPARE(t->qtPesagem->Value(), Currency::fromInt(16000));
        tab(foco());
        QCOMPARE(foco(), static_cast<QWidget *>(t->qtSaida));
        tab(foco());
        QCOMPARE(foco(), static_cast<QWidget *>(t->rbManual));
        QTest::keyClick(foco(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(foco(), static_cast<QWidget *>(t->qtSaida));
        amb().mensagens.clear();
        QTest::keyClick(foco(), Qt::Key_F2);
        QVERIFY2(mensagens() == QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")},
                 qPrintable(mensagens().join(u'|')));
        QCOMPARE(valor(QStringLiteral("select tpPesagem || '|' || cast(qtPesagem as integer) || '|' || "
                                      "trim(iif(dtFecha is null, 'aberta', 'fechada')) from prdPesagem where nuPesagem = ")
                       + ultimaPesagem()),
                 QStringLiteral("M|16000|aberta"));
    }

    // The history is one stop of the screen, not a place that keeps the keys: Tab and
    // Shift+Tab leave it, typing still opens its search box, F5 clears the screen from it and
    // Ctrl+Tab goes on to the next screen of the workspace.
    void historyIsOneStopOfTheScreen()
    {
        QorMdiArea area;
        auto *outra = new QLineEdit;
        outra->setObjectName(QStringLiteral("outraTela"));
        auto *janelaOutra = area.addSubWindow(outra);
        janelaOutra->show();
        TfPrdPesagemTransp *t = naArea(area, QSize(1000, 800), false, QStringLiteral("JOAO"));
        QVERIFY(t);
        auto guarda = qScopeGuard([&area] { area.closeAllSubWindows(); });
        QorTeclado::Prepara(t);
        QWidget *janela = fJanelaDaTela(t);
        area.setActiveSubWindow(static_cast<QMdiSubWindow *>(janela));
        auto foco = [] { return QApplication::focusWidget(); };
        auto tecla = [&foco](int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(foco(), Qt::Key(k), m); };
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->nuPlaca));
        // the history opened by keys
        t->bHistorico->setFocus(Qt::TabFocusReason);
        tecla(Qt::Key_Space);
        QTRY_VERIFY(t->gdPesagem->isVisible());
        QVERIFY(t->cdsPesagem->RecordCount() > 0);
        t->nuPlaca->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(t->nuPlaca, QStringLiteral("ABC1234"));
        // back from the plate into the history
        for (int i = 0; i < 10 && foco() != t->gdPesagem; ++i)
            tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(foco(), static_cast<QWidget *>(t->gdPesagem));
        // Shift+Tab leaves it backwards, Tab forwards
        tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(foco(), static_cast<QWidget *>(t->bAtualizar));
        tecla(Qt::Key_Tab);
        QCOMPARE(foco(), static_cast<QWidget *>(t->gdPesagem));
        const int linha = t->gdPesagem->CurrentRecord();
        tecla(Qt::Key_Tab);
        QVERIFY2(foco() != t->gdPesagem && t->isAncestorOf(foco()), qPrintable(foco() ? foco()->objectName() : QString()));
        QCOMPARE(t->gdPesagem->CurrentRecord(), linha);
        t->gdPesagem->setFocus(Qt::TabFocusReason);
        // a digit typed opens the history's search with it; Esc gives the keys back to the grid
        QString procurado;
        QTimer espera;
        espera.setInterval(20);
        QObject::connect(&espera, &QTimer::timeout, t, [t, &procurado, &espera] {
            if (TQorSearchDialog *d = t->gdPesagem->SearchDialog(); d && d->isVisible()) {
                espera.stop();
                procurado = d->edPesquisa->text();
                d->reject();
            }
        });
        espera.start();
        tecla(Qt::Key_8);
        espera.stop();
        QCOMPARE(procurado, QStringLiteral("8"));
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->gdPesagem));
        // F5 from the history clears the screen for the next truck
        tecla(Qt::Key_F5);
        QCOMPARE(t->nuPlaca->GetUnmaskedText().trimmed(), QString());
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->nuPlaca));
        // Ctrl+Tab from the history: the workspace's next screen
        t->gdPesagem->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->gdPesagem));
        tecla(Qt::Key_Tab, Qt::ControlModifier);
        QTRY_COMPARE(area.activeSubWindow(), janelaOutra);
    }

    // Typing in the history searches where the text can be: a letter on "Placa" (the number's
    // column would find no plate), digits on "Nº", and on the column the arrows moved to when
    // the text can begin its values. The box stands beside the list: the screen's fields and
    // the list's first columns stay in sight. Enter on the row found loads its weighing.
    void historySearchTyped_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("direitas"); // Right pressed in the list before typing
        QTest::addColumn<int>("coluna");
        QTest::addColumn<bool>("daCarreta"); // found: the weighing whose trailer it is
        QTest::newRow("a plate") << QStringLiteral("bra2e19") << 0 << 2 << false;
        QTest::newRow("a plate with its hyphen") << QStringLiteral("BRA-2E19") << 0 << 2 << false;
        QTest::newRow("the start of a plate") << QStringLiteral("BRA") << 0 << 2 << false;
        QTest::newRow("a number") << QString() << 0 << 1 << false;
        QTest::newRow("a plate on the trailer's column") << QStringLiteral("bra2e19") << 2 << 3 << true;
        QTest::newRow("a number from the plate's column") << QString() << 1 << 1 << false;
    }
    void historySearchTyped()
    {
        QFETCH(QString, texto);
        QFETCH(int, direitas);
        QFETCH(int, coluna);
        QFETCH(bool, daCarreta);
        const QString placa = grava(u'R', 18450, 6200, QStringLiteral("A"), 1);
        qortest::exec(db(), QStringLiteral("update prdPesagem set nuPlaca = 'BRA2E19', nuPlaca2 = 'QWE1234' "
                                           "where nuPesagem = ") + placa);
        const QString carreta = grava(u'R', 17000, 0);
        qortest::exec(db(), QStringLiteral("update prdPesagem set nuPlaca = 'ABC1234', nuPlaca2 = 'BRA2E19' "
                                           "where nuPesagem = ") + carreta);
        if (texto.isEmpty())
            texto = placa;
        TfPrdPesagemTransp *t = abre(false);
        QorTeclado::Prepara(t);
        auto foco = [] { return QApplication::focusWidget(); };
        t->bHistorico->setFocus(Qt::TabFocusReason);
        QTest::keyClick(t->bHistorico, Qt::Key_Space);
        QTRY_VERIFY(t->gdPesagem->isVisible());
        QCOMPARE(t->gdPesagem->model()->rowCount(), 2);
        for (int i = 0; i < 30 && foco() != t->gdPesagem; ++i)
            tab(foco());
        QCOMPARE(foco(), static_cast<QWidget *>(t->gdPesagem));
        QCOMPARE(t->gdPesagem->CurrentRecord(), 0);
        for (int i = 0; i < direitas; ++i)
            QTest::keyClick(t->gdPesagem, Qt::Key_Right);

        // the rest of the text typed into the box, then Enter
        int colunaDaCaixa = 0;
        QString aberta;
        QRect caixa;
        QTimer espera;
        espera.setInterval(20);
        QObject::connect(&espera, &QTimer::timeout, t, [&] {
            TQorSearchDialog *d = t->gdPesagem->SearchDialog();
            if (!d || !d->isVisible())
                return;
            espera.stop();
            colunaDaCaixa = d->Column();
            aberta = d->edPesquisa->text();
            caixa = QRect(d->mapTo(t, QPoint(0, 0)), d->size());
            QTest::keyClicks(d->edPesquisa, texto.mid(1));
            QTest::keyClick(d->edPesquisa, Qt::Key_Return);
        });
        espera.start();
        QTest::keyClicks(t->gdPesagem, texto.left(1));
        espera.stop();
        // (a letter opens it as its key: in upper case, which the search does not tell apart)
        QCOMPARE(aberta, texto.left(1).toUpper());
        QCOMPARE(colunaDaCaixa, coluna);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'|')));
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->gdPesagem));

        // beside the list: over none of the fields, nor over the number's and the plate's columns
        for (QWidget *campo : std::initializer_list<QWidget *>{t->nuPesagem, t->nuPlaca, t->nuPlaca2, t->nmMotorista,
                                                                t->cdPro, t->cdClifor, t->nuNota, t->cdTrans, t->dtPesagem,
                                                                t->hrFecha, t->qtPesagem, t->qtSaida, t->vlPesoAtual}) {
            const QRect r(campo->mapTo(t, QPoint(0, 0)), campo->size());
            QVERIFY2(!caixa.intersects(r), qPrintable(campo->objectName()));
        }
        QHeaderView *cabecalho = t->gdPesagem->horizontalHeader();
        const int fimDaPlaca = t->gdPesagem->viewport()->mapTo(t, QPoint(cabecalho->sectionViewportPosition(1)
                                                                           + cabecalho->sectionSize(1), 0)).x();
        QVERIFY2(caixa.left() >= fimDaPlaca, qPrintable(QStringLiteral("%1 < %2").arg(caixa.left()).arg(fimDaPlaca)));
        QVERIFY(caixa.bottom() < t->height());

        QTest::keyClick(t->gdPesagem, Qt::Key_Return);
        QCOMPARE(t->nuPesagem->Text(), daCarreta ? carreta : placa);
        QCOMPARE(t->XollaMain->Situacao, stAlt);
    }

    // A screen just opened shows the clock's date and hour as its entry time, as a cleared one
    // does, and keeps them current while nobody types there; the entry saved is the clock's.
    void openedShowsTheClock_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::newRow("PRD1100") << false;
        QTest::newRow("PRD1200") << true;
    }
    void openedShowsTheClock()
    {
        QFETCH(bool, expedicao);
        QDateTime agora(QDate::currentDate(), QTime(9, 41));
        pDefineRelogio([&agora] { return agora; });
        auto volta = qScopeGuard([] { pDefineRelogio(nullptr); });
        TfPrdPesagemTransp *t = abre(expedicao);
        QCOMPARE(t->dtPesagem->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(t->hrPesagem->Text(), QStringLiteral("09:41"));
        agora = agora.addSecs(120);
        QTRY_COMPARE(t->hrPesagem->Text(), QStringLiteral("09:43"));
        preencheCaminhao(QStringLiteral("abc1234"));
        QVERIFY(pesa(18450));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(valor(QStringLiteral("select lpad(extract(hour from dtPesagem), 2, '0') || ':' || "
                                      "lpad(extract(minute from dtPesagem), 2, '0') from prdPesagem where nuPesagem = ")
                       + ultimaPesagem()),
                 QStringLiteral("09:43"));
    }

    // The weighing kind and the direction chosen by arrow keys, as by a click: the focus
    // goes where the screen sends it (the first weight, the save button, the plate), not
    // back onto the button the arrow reached.
    void kindAndDirectionByArrows()
    {
        const QString n = grava(u'R', 18450, 0);
        TfPrdPesagemTransp *t = abre(false);
        // the Tab chain in reading order, as the launcher prepares a screen
        QorTeclado::Prepara(t);
        auto foco = [] { return QApplication::focusWidget(); };
        for (int i = 0; i < 30 && foco() != t->rbAuto; ++i)
            tab(foco());
        QCOMPARE(foco(), static_cast<QWidget *>(t->rbAuto));

        amb().respondeSenha(PesagemAmbiente::senhaSys());
        QTest::keyClick(t->rbAuto, Qt::Key_Down);
        QCOMPARE(amb().senhasPedidas, 1);
        QVERIFY(t->rbManual->isChecked());
        QCOMPARE(t->rbManual->text(), QStringLiteral("Manual (liberado)"));
        reativa();
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->qtPesagem));

        t->rbManual->setFocus(Qt::BacktabFocusReason);
        QTest::keyClick(t->rbManual, Qt::Key_Up);
        QVERIFY(t->rbAuto->isChecked());
        QVERIFY(t->qtPesagem->isReadOnly());
        QCOMPARE(foco(), static_cast<QWidget *>(t->bSalvar));

        // back to the direction, then Right: the open weighings' look-up
        QTest::keyClick(t->bSalvar, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(foco() == t->sbEntrada || foco() == t->sbSaida);
        QTest::keyClick(foco(), Qt::Key_Right);
        QVERIFY(t->sbSaida->isChecked());
        QCOMPARE(t->nuPesagem->Text(), n);
        reativa();
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->bSalvar));

        QTest::keyClick(t->bSalvar, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(foco() == t->sbEntrada || foco() == t->sbSaida);
        QTest::keyClick(foco(), Qt::Key_Left);
        QVERIFY(t->sbEntrada->isChecked());
        QCOMPARE(foco(), static_cast<QWidget *>(t->nuPlaca));
    }

    // A weighing loaded for its exit by keys, in manual mode: the cursor stands on the exit
    // weight, whether the manual weight is unlocked before or after "Saída" (it stood on the
    // entry weight, where the exit weight typed replaced it).
    void exitLoadedStandsOnTheExitWeight_data()
    {
        QTest::addColumn<bool>("liberaAntes");
        QTest::newRow("unlocked after the exit is loaded") << false;
        QTest::newRow("unlocked before choosing the exit") << true;
    }
    void exitLoadedStandsOnTheExitWeight()
    {
        QFETCH(bool, liberaAntes);
        const QString n = grava(u'R', 18450, 0);
        TfPrdPesagemTransp *t = abre(false);
        QorTeclado::Prepara(t);
        auto foco = [] { return QApplication::focusWidget(); };
        auto libera = [&] {
            for (int i = 0; i < 30 && foco() != t->rbAuto; ++i)
                tab(foco());
            QCOMPARE(foco(), static_cast<QWidget *>(t->rbAuto));
            amb().respondeSenha(PesagemAmbiente::senhaSys());
            QTest::keyClick(t->rbAuto, Qt::Key_Down);
            QCOMPARE(t->rbManual->text(), QStringLiteral("Manual (liberado)"));
            reativa();
        };
        auto saida = [&] {
            for (int i = 0; i < 30 && foco() != t->sbEntrada; ++i)
                tab(foco());
            QCOMPARE(foco(), static_cast<QWidget *>(t->sbEntrada));
            QTest::keyClick(t->sbEntrada, Qt::Key_Right);
            QVERIFY(t->sbSaida->isChecked());
            QCOMPARE(t->nuPesagem->Text(), n);
            reativa();
        };
        if (liberaAntes) {
            libera();
            saida();
        } else {
            saida();
            libera();
        }
        QTRY_COMPARE(foco(), static_cast<QWidget *>(t->qtSaida));
        QTest::keyClicks(t->qtSaida, QStringLiteral("5000"));
        QCOMPARE(t->qtPesagem->Value(), Currency::fromInt(18450));
        QCOMPARE(t->qtSaida->Value(), Currency::fromInt(5000));
    }

    // The caption of the direction not chosen is white: it stands on the panel's colour.
    void directionCaptionsOnThePanel_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::newRow("receiving") << false;
        QTest::newRow("shipping") << true;
    }
    void directionCaptionsOnThePanel()
    {
        QFETCH(bool, expedicao);
        TfPrdPesagemTransp *t = abre(expedicao);
        const QColor painel = t->pnBotoes->palette().color(QPalette::Window);
        const QImage img = t->pnBotoes->grab(t->sbSaida->geometry()).toImage();
        qsizetype iguais = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y).rgb() == painel.rgb())
                    ++iguais;
        QVERIFY2(iguais * 2 > qsizetype(img.width()) * img.height(),
                 qPrintable(QStringLiteral("%1 of %2 pixels").arg(iguais).arg(img.width() * img.height())));
    }

    // The delete asks the unlock password; the deleted weighing leaves the history at once (no
    // "Atualizar"), the others stay, and Enter on the row where it was finds no deleted number.
    void deleteNeedsThePassword()
    {
        const QString outra = grava(u'R', 17000, 0);
        const QString n = grava(u'R', 18450, 0);
        TfPrdPesagemTransp *t = abre(false);
        auto numeros = [t] {
            QStringList l;
            for (int r = 0; r < t->cdsPesagem->FetchedCount(); ++r)
                l << t->cdsPesagem->FieldText(r, 0);
            return l;
        };
        QCOMPARE(numeros(), (QStringList{n, outra}));
        const int lido = t->historicoLido();
        carrega(n);
        QCOMPARE(t->XollaMain->Situacao, stAlt);

        amb().respondeSenha(QString());
        t->nuPesagem->setFocus();
        QTest::keyClick(t->nuPesagem, Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(mensagens(), (QStringList{QStringLiteral("Confirma exclusão do registro?"),
                                           QStringLiteral("Para excluir é preciso digitar a senha")}));
        QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem")), QStringLiteral("2"));
        QCOMPARE(numeros(), (QStringList{n, outra}));

        amb().mensagens.clear();
        amb().respondeSenha(PesagemAmbiente::senhaSys());
        QTest::keyClick(t->nuPesagem, Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Confirma exclusão do registro?")});
        QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem")), QStringLiteral("1"));
        QCOMPARE(logs(QStringLiteral("D")), 1);
        QCOMPARE(t->nuPesagem->Text(), QString());
        QCOMPARE(t->XollaMain->Situacao, stInc);
        // out of the history without reading it again
        QCOMPARE(numeros(), QStringList{outra});
        QCOMPARE(t->gdPesagem->model()->rowCount(), 1);
        QCOMPARE(t->historicoLido(), lido);
        // the first row is the weighing that stays: Enter on it loads it
        amb().mensagens.clear();
        t->bHistorico->click();
        QTRY_VERIFY(t->gdPesagem->isVisible());
        reativa(); // the password's dialog has closed
        t->gdPesagem->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->gdPesagem));
        t->gdPesagem->GoToRecord(0);
        QTest::keyClick(t->gdPesagem, Qt::Key_Return);
        QTRY_COMPARE(t->nuPesagem->Text(), outra);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
    }

    // The history shows its values whole (a date with its minutes, the plates, "MANUAL") and
    // leaves no width unused; the live weight keeps its width when the manual weighing is
    // released.
    void historyAndLiveWeightKeepTheirWidths_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::addColumn<QString>("motorista");
        QTest::newRow("PRD1100") << false << QStringLiteral("JOSE");
        QTest::newRow("PRD1200") << true << QStringLiteral("JOSE");
        // a long name is shown whole ("CARLOS LIN" was), the grid scrolling sideways for it
        QTest::newRow("PRD1100, long driver name") << false << QStringLiteral("CARLOS LINDOMAR DE ALBUQUERQUE FERREIRA");
        QTest::newRow("PRD1200, long driver name") << true << QStringLiteral("CARLOS LINDOMAR DE ALBUQUERQUE FERREIRA");
    }
    void historyAndLiveWeightKeepTheirWidths()
    {
        QFETCH(bool, expedicao);
        QFETCH(QString, motorista);
        const QString n = grava(expedicao ? u'E' : u'R', 18450, 6200, QStringLiteral("M"));
        // yesterday, the history's first day, at hours of two digits (the widest a time shows)
        const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        qortest::exec(db(), QStringLiteral("update prdPesagem set nuPlaca = 'WXZ2026', nuPlaca2 = 'WXZ2027', "
                                           "nmMotorista = ?, dtPesagem = '%1 22:58', "
                                           "dtFecha = '%1 23:59' where nuPesagem = ").arg(ontem) + n,
                      {motorista});
        TfPrdPesagemTransp *t = abre(expedicao);
        t->bHistorico->setFocus();
        QTest::keyClick(t->bHistorico, Qt::Key_Space);
        QTRY_COMPARE(t->gdPesagem->model()->rowCount(), 1);
        const QFontMetrics fm(t->gdPesagem->font());
        const QFontMetrics fmTitulo(t->gdPesagem->horizontalHeader()->font());
        int soma = 0;
        for (int c = 0; c < t->gdPesagem->model()->columnCount(); ++c) {
            const QString texto = t->gdPesagem->model()->index(0, c).data().toString();
            const QString titulo = t->gdPesagem->model()->headerData(c, Qt::Horizontal).toString();
            const int largura = t->gdPesagem->columnWidth(c);
            soma += largura;
            QVERIFY2(fm.horizontalAdvance(texto) + 6 <= largura && fmTitulo.horizontalAdvance(titulo) + 6 <= largura,
                     qPrintable(QStringLiteral("%1 \"%2\" in %3 px").arg(titulo, texto).arg(largura)));
        }
        QVERIFY(t->gdPesagem->model()->index(0, 3).data().toString().endsWith(QStringLiteral("22:58")));
        QVERIFY2(soma >= t->gdPesagem->viewport()->width() - 4,
                 qPrintable(QStringLiteral("%1 of %2").arg(soma).arg(t->gdPesagem->viewport()->width())));

        const int antes = t->vlPesoAtual->width();
        amb().respondeSenha(PesagemAmbiente::senhaSys());
        t->rbManual->setFocus();
        QTest::keyClick(t->rbManual, Qt::Key_Space);
        QTRY_COMPARE(t->rbManual->text(), QStringLiteral("Manual (liberado)"));
        reativa();
        QTRY_COMPARE(t->vlPesoAtual->width(), antes);
        // every pending layout pass done: still the same
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QCOMPARE(t->vlPesoAtual->width(), antes);
    }

    // In the workspace at the window's default size, a driver's name longer than the room the
    // other columns leave is seen whole: the window grows for it (the name was cut by the grid's
    // edge, "LUIS COSTA BARBOSA FILHO" read "LUIS COSTA BARBOSA").
    void historyShowsTheDriverWholeInTheWorkspace_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::newRow("PRD1100") << false;
        QTest::newRow("PRD1200") << true;
    }
    void historyShowsTheDriverWholeInTheWorkspace()
    {
        QFETCH(bool, expedicao);
        const QString motorista = QStringLiteral("LUIS COSTA BARBOSA FILHO");
        QMdiArea area;
        TfPrdPesagemTransp *t = naArea(area, QSize(1200, 850), expedicao, motorista);
        QVERIFY(t);
        QWidget *janela = fJanelaDaTela(t);
        const int largura = janela->width();
        t->bHistorico->setFocus();
        QTest::keyClick(t->bHistorico, Qt::Key_Space);
        QTRY_COMPARE(t->gdPesagem->model()->rowCount(), 1);
        constexpr int kMotorista = 8;
        QCOMPARE(t->gdPesagem->model()->index(0, kMotorista).data().toString(), motorista);
        const QFontMetrics fm(t->gdPesagem->font());
        QTRY_VERIFY2(t->gdPesagem->columnViewportPosition(kMotorista) + fm.horizontalAdvance(motorista) + 4
                         <= t->gdPesagem->viewport()->width(),
                     qPrintable(QStringLiteral("the name from %1 to %2 in a grid %3 wide")
                                    .arg(t->gdPesagem->columnViewportPosition(kMotorista))
                                    .arg(t->gdPesagem->columnViewportPosition(kMotorista) + fm.horizontalAdvance(motorista))
                                    .arg(t->gdPesagem->viewport()->width())));
        QVERIFY(janela->width() > largura);
        QVERIFY(janela->geometry().right() < area.viewport()->width()); // inside the workspace
        area.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A name longer than the window at its widest: the window grows to the workspace's edge,
    // every column but the name's is seen whole ("Tipo" ran past the edge), and the name comes
    // last, from its start.
    void historyKeepsTheColumnsInSightAtTheWindowsWidest_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::newRow("PRD1100") << false;
        QTest::newRow("PRD1200") << true;
    }
    void historyKeepsTheColumnsInSightAtTheWindowsWidest()
    {
        QFETCH(bool, expedicao);
        const QString motorista = QStringLiteral("CARLOS LINDOMAR DE ALBUQUERQUE FERREIRA DOS SANTOS JUNIOR NETO");
        QMdiArea area;
        TfPrdPesagemTransp *t = naArea(area, QSize(1000, 800), expedicao, motorista);
        QVERIFY(t);
        QWidget *janela = fJanelaDaTela(t);
        t->bHistorico->setFocus();
        QTest::keyClick(t->bHistorico, Qt::Key_Space);
        QTRY_COMPARE(t->gdPesagem->model()->rowCount(), 1);
        constexpr int kMotorista = 8;
        QHeaderView *h = t->gdPesagem->horizontalHeader();
        QTRY_COMPARE(h->visualIndex(kMotorista), t->gdPesagem->model()->columnCount() - 1);
        // the window at the workspace's edge, the name still longer than what is left
        QTRY_VERIFY(janela->geometry().right() >= area.viewport()->width() - 2);
        QVERIFY(janela->geometry().right() < area.viewport()->width());
        const QFontMetrics fm(t->gdPesagem->font());
        QVERIFY(t->gdPesagem->columnViewportPosition(kMotorista) + fm.horizontalAdvance(motorista)
                > t->gdPesagem->viewport()->width());
        for (int c = 0; c < t->gdPesagem->model()->columnCount(); ++c) {
            if (c == kMotorista)
                continue;
            const int de = t->gdPesagem->columnViewportPosition(c);
            const int ate = de + t->gdPesagem->columnWidth(c);
            QVERIFY2(de >= 0 && ate <= t->gdPesagem->viewport()->width(),
                     qPrintable(QStringLiteral("\"%1\" from %2 to %3 in a grid %4 wide")
                                    .arg(t->gdPesagem->model()->headerData(c, Qt::Horizontal).toString())
                                    .arg(de).arg(ate).arg(t->gdPesagem->viewport()->width())));
        }
        QVERIFY(t->gdPesagem->columnViewportPosition(kMotorista) < t->gdPesagem->viewport()->width());
        area.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void historyDoubleClickLoads_data()
    {
        QTest::addColumn<bool>("teclado");
        QTest::newRow("double click") << false;
        QTest::newRow("Enter on the row") << true;
    }
    void historyDoubleClickLoads()
    {
        QFETCH(bool, teclado);
        const QString n = grava(u'R', 18450, 0);
        TfPrdPesagemTransp *t = abre(false);
        t->bHistorico->click();
        QTRY_COMPARE(t->gdPesagem->model()->rowCount(), 1);
        if (teclado) {
            // from the refresh button on to the list, as the operator tabs
            t->bAtualizar->setFocus(Qt::TabFocusReason);
            QTest::keyClick(t->bAtualizar, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->gdPesagem));
            QTest::keyClick(t->gdPesagem, Qt::Key_Return);
        } else {
            const QRect celula = t->gdPesagem->visualRect(t->gdPesagem->model()->index(0, 1));
            qortest::doubleClick(t->gdPesagem->viewport(), celula.center());
            // the double click leaves the button down in the window system's state: let it go,
            // or the function keys (which refuse while a button is held) stay dead afterwards
            QTest::mouseRelease(t->gdPesagem->viewport(), Qt::LeftButton, Qt::NoModifier, celula.center());
        }
        QCOMPARE(t->nuPesagem->Text(), n);
        QCOMPARE(t->XollaMain->Situacao, stAlt);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));
    }

    // The history after an entry and its exit is the one the database gives, row by row: the
    // saved row put in where the history's order and filters place it, without reading the
    // history again; read again only when the filters were changed since it was read.
    void historyFollowsTheSaves_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::addColumn<bool>("filtroSaida"); // exits from today on, refreshed before the entry
        QTest::addColumn<bool>("filtroDigitado"); // the entries' first day typed, not refreshed
        QTest::addColumn<int>("leituras");     // reads of the history by the two saves
        QTest::newRow("as opened") << false << false << false << 0;
        QTest::newRow("shipping, as opened") << true << false << false << 0;
        QTest::newRow("exits of today only: the entry left out, its exit put in") << false << true << false << 0;
        QTest::newRow("a filter typed since: read again once") << false << false << true << 1;
    }
    void historyFollowsTheSaves()
    {
        QFETCH(bool, expedicao);
        QFETCH(bool, filtroSaida);
        QFETCH(bool, filtroDigitado);
        QFETCH(int, leituras);
        const QChar modo = expedicao ? u'E' : u'R';
        // a closed weighing of today, an open one of yesterday, one of three days ago and one of
        // the other mode
        grava(modo, 18450, 6200);
        grava(modo, 17000, 0, QStringLiteral("A"), 1);
        grava(modo, 16000, 5000, QStringLiteral("A"), 3);
        grava(expedicao ? u'R' : u'E', 15000, 0);
        // to the minute, as the screens write a weighing's times
        for (const char *coluna : {"dtPesagem", "dtFecha"})
            qortest::exec(db(), QStringLiteral("update prdPesagem set %1 = dateadd(minute, extract(hour from %1) * 60 + "
                                               "extract(minute from %1), cast(cast(%1 as date) as timestamp))")
                                    .arg(QLatin1String(coluna)));
        TfPrdPesagemTransp *t = abre(expedicao);
        t->bHistorico->click();
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (filtroSaida) {
            t->dtSaidaIni->setDate(hoje);
            QTest::mouseClick(t->bAtualizar, Qt::LeftButton);
            QTRY_COMPARE(t->gdPesagem->model()->rowCount(), 1);
        }
        if (filtroDigitado)
            t->dtEntradaIni->setDate(QDate::currentDate().addDays(-5).toString(QStringLiteral("dd/MM/yyyy")));
        const int lido = t->historicoLido();
        auto noBanco = [t] {
            QorQueryDataSet ds;
            ds.SetCommandText(t->cdsPesagem->CommandText());
            ds.Open();
            ds.RecordCount();
            return qortest::linhasDaLista(ds);
        };

        t->nuPlaca->setFocus();
        preencheCaminhao(QStringLiteral("abc1234"));
        QVERIFY(pesa(expedicao ? 6200 : 18450));
        QTest::mouseClick(t->bSalvar, Qt::LeftButton);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        const QString n = ultimaPesagem();
        QCOMPARE(qortest::linhasDaLista(*t->cdsPesagem), noBanco());
        auto mostrada = [&n](const QStringList &linhas) {
            return std::any_of(linhas.cbegin(), linhas.cend(), [&n](const QString &l) { return l.startsWith(n + u'|'); });
        };
        QCOMPARE(mostrada(qortest::linhasDaLista(*t->cdsPesagem)), !filtroSaida);

        reativa();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(t->nuPesagem->Text(), n);
        reativa();
        QVERIFY(pesa(expedicao ? 18450 : 6200));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));
        QTest::keyClick(t->bSalvar, Qt::Key_Space);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(valor(QStringLiteral("select count(dtFecha) from prdPesagem where nuPesagem = ") + n), QStringLiteral("1"));
        const QStringList depois = qortest::linhasDaLista(*t->cdsPesagem);
        QCOMPARE(depois, noBanco());
        QVERIFY(mostrada(depois));
        QCOMPARE(t->historicoLido(), lido + leituras);
    }

    // After a save by F2 (its question) or one that shows the ticket's notice, the cleared
    // screen shows today and now as the next entry time, as after a "Salvar" with no box
    // (" / /" and "__:__" stood there: the number's exit does not run while a box holds the
    // window). The boxes here are real windows, answered by Enter once they are active.
    void clearedAfterABoxShowsTheEntryTime_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::addColumn<bool>("saida"); // the exit save by "Salvar" with no printer, else the entry by F2
        QTest::newRow("PRD1100 entry by F2") << false << false;
        QTest::newRow("PRD1200 entry by F2") << true << false;
        QTest::newRow("PRD1100 exit, the ticket's notice") << false << true;
        QTest::newRow("PRD1200 exit, the ticket's notice") << true << true;
    }
    void clearedAfterABoxShowsTheEntryTime()
    {
        QFETCH(bool, expedicao);
        QFETCH(bool, saida);
        if (saida && !QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this computer has a default printer");
        QStringList caixas;
        qordialogs::ScopedPresenter reais(QorMessagePresenter([&caixas](const QorMessageRequest &r) {
            caixas << r.text;
            QDialog caixa(r.parent ? r.parent->window() : nullptr);
            caixa.setWindowTitle(r.caption);
            auto *ok = new QPushButton(QStringLiteral("OK"), &caixa);
            ok->setDefault(true);
            QObject::connect(ok, &QPushButton::clicked, &caixa, &QDialog::accept);
            QTimer enter;
            enter.setInterval(20);
            QObject::connect(&enter, &QTimer::timeout, &caixa, [&caixa] {
                if (caixa.isActiveWindow())
                    QTest::keyClick(&caixa, Qt::Key_Return);
            });
            enter.start();
            caixa.exec();
            return r.kind == QorMessageRequest::Confirmation ? QorAnswer::Yes : QorAnswer::Ok;
        }));
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QString esperada;
        QString n;
        if (saida) {
            report::setOutputHook(nullptr); // the real road to the printers
            n = grava(expedicao ? u'E' : u'R', 18450, 0);
            TfPrdPesagemTransp *t = abre(expedicao);
            QorTeclado::Prepara(t);
            // to "Saída" by keys: on to the save button, back to the direction, Right
            for (int i = 0; i < 30 && QApplication::focusWidget() != t->bSalvar; ++i)
                tab(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));
            QTest::keyClick(t->bSalvar, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->sbEntrada));
            QTest::keyClick(t->sbEntrada, Qt::Key_Right);
            QCOMPARE(t->nuPesagem->Text(), n);
            reativa();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));
            QVERIFY(pesa(6200));
            QTest::keyClick(t->bSalvar, Qt::Key_Space);
            esperada = QStringLiteral("Nenhuma impressora configurada: o ticket não foi impresso.");
        } else {
            QVERIFY(abre(expedicao));
            preencheCaminhao(QStringLiteral("abc1234"));
            QVERIFY(pesa(18450));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            esperada = QStringLiteral("Confirma inclusão/alteração do registro?");
            n = ultimaPesagem();
        }
        TfPrdPesagemTransp *t = m_tela.get();
        QCOMPARE(caixas, QStringList{esperada});
        QVERIFY(!n.isEmpty());
        QCOMPARE(valor(QStringLiteral("select trim(iif(dtFecha is null, 'aberta', 'fechada')) from prdPesagem where nuPesagem = ")
                       + n),
                 saida ? QStringLiteral("fechada") : QStringLiteral("aberta"));
        // cleared for the next truck, its entry time now
        QCOMPARE(t->nuPesagem->Text(), QString());
        QCOMPARE(t->XollaMain->Situacao, stInc);
        QCOMPARE(t->dtPesagem->Text(), hoje);
        QVERIFY2(QTime::fromString(t->hrPesagem->Text(), QStringLiteral("HH:mm")).isValid(), qPrintable(t->hrPesagem->Text()));
        reativa();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
        QCOMPARE(t->dtPesagem->Text(), hoje);
        QVERIFY(QTime::fromString(t->hrPesagem->Text(), QStringLiteral("HH:mm")).isValid());
    }

    // Each truck's ticket holds the time of its own weighing: two entries saved two minutes
    // apart by keys, an exit two minutes later, each stored time read back right after its
    // save; a cleared screen keeps its entry time current; an hour the operator typed stays.
    void timesAreTheWeighings_data()
    {
        QTest::addColumn<bool>("expedicao");
        QTest::newRow("PRD1100") << false;
        QTest::newRow("PRD1200") << true;
    }
    void timesAreTheWeighings()
    {
        QFETCH(bool, expedicao);
        const QDate hoje = QDate::currentDate();
        QDateTime agora(hoje, QTime(22, 2, 5));
        pDefineRelogio([&agora] { return agora; });
        auto repoeRelogio = qScopeGuard([] { pDefineRelogio({}); });
        const QString dia = hoje.toString(QStringLiteral("yyyy-MM-dd"));
        auto momento = [this](const char *coluna, const QString &n) {
            return valor(QStringLiteral("select substring(cast(%1 as varchar(24)) from 1 for 16) from prdPesagem "
                                        "where nuPesagem = ")
                             .arg(QLatin1String(coluna))
                         + n);
        };

        TfPrdPesagemTransp *t = abre(expedicao);
        preencheCaminhao(QStringLiteral("abc1234"));
        QVERIFY(pesa(18450));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY2(mensagens() == QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")},
                 qPrintable(mensagens().join(u'\n')));
        const QString primeira = ultimaPesagem();
        QCOMPARE(momento("dtPesagem", primeira), dia + QStringLiteral(" 22:02"));

        // the cleared screen follows the clock while it waits for the next truck
        agora = QDateTime(hoje, QTime(22, 4, 14));
        QTRY_COMPARE(t->hrPesagem->Text(), QStringLiteral("22:04"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
        amb().mensagens.clear();
        preencheCaminhao(QStringLiteral("bra2e19"));
        agora = QDateTime(hoje, QTime(22, 4, 50));
        QVERIFY(pesa(17000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        const QString segunda = ultimaPesagem();
        QVERIFY(segunda != primeira);
        QCOMPARE(momento("dtPesagem", segunda), dia + QStringLiteral(" 22:04"));
        QCOMPARE(momento("dtPesagem", primeira), dia + QStringLiteral(" 22:02"));

        // an hour the operator typed is the entry's, whenever it is saved
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
        amb().mensagens.clear();
        preencheCaminhao(QStringLiteral("XYZ1A23"));
        digita(t->hrPesagem, QStringLiteral("0730"));
        tab(t->hrPesagem);
        agora = QDateTime(hoje, QTime(22, 5, 10));
        QVERIFY(pesa(15000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        const QString terceira = ultimaPesagem();
        QVERIFY2(terceira != segunda, qPrintable(mensagens().join(u'\n')));
        QCOMPARE(momento("dtPesagem", terceira), dia + QStringLiteral(" 07:30"));
        QCOMPARE(valor(QStringLiteral("select nuPlaca from prdPesagem where nuPesagem = ") + terceira),
                 QStringLiteral("XYZ1A23"));

        // the second truck leaves two minutes later: its exit time is the exit weighing's
        agora = QDateTime(hoje, QTime(22, 6, 30));
        reativa();
        // (the entry of the truck typed at 07:30 is older than the second's: the look-up
        // offers the second first)
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
        QorTeclado::Prepara(t);
        QTest::keyClick(t->nuPlaca, Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(t->sbSaida->isChecked());
        QCOMPARE(t->nuPesagem->Text(), segunda);
        reativa();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));
        QVERIFY(pesa(6200));
        QTest::keyClick(t->bSalvar, Qt::Key_Space);
        QCOMPARE(momento("dtFecha", segunda), dia + QStringLiteral(" 22:06"));
        QCOMPARE(momento("dtPesagem", segunda), dia + QStringLiteral(" 22:04"));
        QCOMPARE(momento("dtFecha", primeira), QString());
    }

    // Both forms of plate, typed in either case, are stored as their seven characters; a plate
    // left unfinished is refused with its field given back, selected, to be typed again. Each
    // character lands where it is typed or nowhere: a digit where a letter goes (or a letter
    // where a digit goes) is not carried on to a later place, so a plate typed in the wrong
    // order is refused as the operator typed it instead of becoming another truck's plate.
    void platesOfBothForms_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<QString>("gravada"); // empty: refused
        QTest::newRow("old form") << "nuPlaca" << "ABC1234" << "ABC-1234" << "ABC1234";
        QTest::newRow("old form, hyphen typed") << "nuPlaca" << "abc-1234" << "ABC-1234" << "ABC1234";
        QTest::newRow("Mercosul") << "nuPlaca" << "BRA2E19" << "BRA-2E19" << "BRA2E19";
        QTest::newRow("Mercosul typed in lower case") << "nuPlaca" << "bra2e19" << "BRA-2E19" << "BRA2E19";
        QTest::newRow("trailer, Mercosul") << "nuPlaca2" << "rio2a18" << "RIO-2A18" << "RIO2A18";
        QTest::newRow("too short") << "nuPlaca" << "ABC12" << "ABC-12__" << "";
        QTest::newRow("trailer too short") << "nuPlaca2" << "QRS9" << "QRS-9___" << "";
        QTest::newRow("digits first") << "nuPlaca" << "1234abc" << "ABC-____" << "";
        QTest::newRow("trailer, digits first") << "nuPlaca2" << "1234abc" << "ABC-____" << "";
        QTest::newRow("digits among the letters") << "nuPlaca" << "ab12c34" << "ABC-34__" << "";
        QTest::newRow("trailer, digits among the letters") << "nuPlaca2" << "ab12c34" << "ABC-34__" << "";
        QTest::newRow("letter where a digit goes") << "nuPlaca" << "ABCD123" << "ABC-123_" << "";
        QTest::newRow("hyphen first") << "nuPlaca" << "-ABC1234" << "ABC-1234" << "ABC1234";
    }
    void platesOfBothForms()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitada);
        QFETCH(QString, mostrada);
        QFETCH(QString, gravada);
        TfPrdPesagemTransp *t = abre(false);
        TQorComboEdit *placa = campo == QLatin1String("nuPlaca") ? t->nuPlaca : t->nuPlaca2;
        if (placa == t->nuPlaca2) {
            QTest::keyClicks(t->nuPlaca, QStringLiteral("KLM4321"));
            tab(t->nuPlaca);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(placa));
        QTest::keyClicks(placa, digitada);
        QCOMPARE(placa->displayText(), mostrada);
        tab(placa);
        if (gravada.isEmpty()) {
            QCOMPARE(mensagens().size(), 1);
            QVERIFY2(mensagens().value(0).startsWith(QStringLiteral("Placa incompleta ou inválida")),
                     qPrintable(mensagens().join(u'\n')));
            // it quotes what the field shows, as typed
            const QString citada = u'"' + QString(mostrada).replace(u'_', u' ').trimmed() + u'"';
            QVERIFY2(mensagens().value(0).contains(citada), qPrintable(mensagens().join(u'\n')));
            // given back, selected: what is typed next replaces it
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(placa));
            QVERIFY(placa->hasSelectedText());
            QTest::keyClicks(placa, QStringLiteral("DEF5G67"));
            QCOMPARE(placa->displayText(), QStringLiteral("DEF-5G67"));
            amb().mensagens.clear();
            // F2 with it unfinished again is refused too, and writes nothing
            placa->selectAll();
            QTest::keyClick(placa, Qt::Key_Backspace);
            QTest::keyClicks(placa, digitada);
            QVERIFY(pesa(18450));
            QTest::keyClick(placa, Qt::Key_F2);
            QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem")), QStringLiteral("0"));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(placa));
            return;
        }
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        for (QWidget *w = QApplication::focusWidget(); w != t->cdPro; w = QApplication::focusWidget())
            tab(w);
        QTest::keyClicks(t->cdPro, QStringLiteral("1"));
        tab(t->cdPro);
        QVERIFY(pesa(18450));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        const QString n = ultimaPesagem();
        QVERIFY(!n.isEmpty());
        QCOMPARE(valor(QStringLiteral("select %1 from prdPesagem where nuPesagem = ").arg(campo) + n), gravada);
        // loaded again it reads as it was typed
        reativa();
        carrega(n);
        QCOMPARE(placa->displayText(), mostrada);
    }

    // The history shows plates as the screen and the ticket do, whether a weighing holds them
    // in the stored form or not at all.
    void historyShowsPlatesAsTyped()
    {
        const QString n = grava(u'R', 18450, 6200);
        const QString vazia = grava(u'R', 17000, 0);
        qortest::exec(db(), QStringLiteral("update prdPesagem set nuPlaca = 'BRA2E19', nuPlaca2 = 'ABC1234' "
                                           "where nuPesagem = ") + n);
        qortest::exec(db(), QStringLiteral("update prdPesagem set nuPlaca = null, nuPlaca2 = null, "
                                           "dtPesagem = dtPesagem - 1 where nuPesagem = ") + vazia);
        TfPrdPesagemTransp *t = abre(false);
        t->bHistorico->setFocus();
        QTest::keyClick(t->bHistorico, Qt::Key_Space);
        QTRY_COMPARE(t->gdPesagem->model()->rowCount(), 2);
        auto celula = [t](int linha, int coluna) { return t->gdPesagem->model()->index(linha, coluna).data().toString(); };
        QCOMPARE(celula(0, 0), n);
        QCOMPARE(celula(0, 1), QStringLiteral("BRA-2E19"));
        QCOMPARE(celula(0, 2), QStringLiteral("ABC-1234"));
        QCOMPARE(celula(1, 1), QString());
        QCOMPARE(celula(1, 2), QString());
    }

    void clearKeepsModeAndKind()
    {
        const QString n = grava(u'R', 18450, 0);
        TfPrdPesagemTransp *t = abre(false);
        carrega(n);
        QTest::keyClick(t->nuPesagem, Qt::Key_F5);
        QCOMPARE(t->nuPesagem->Text(), QString());
        QCOMPARE(t->qtPesagem->Value(), Currency());
        QCOMPARE(t->XollaMain->Situacao, stInc);
        QVERIFY(t->sbEntrada->isChecked());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
        // leaving the empty number put the current date as the entry
        QCOMPARE(t->dtPesagem->Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    }

    // Alt+D chooses "Saída" and Alt+E "Entrada" from the first field, as the arrows do on the
    // direction buttons (reached before only past every field and button by Tab)
    void directionByAltLetters()
    {
        const QString n = grava(u'R', 18450, 0);
        TfPrdPesagemTransp *t = abre(false);
        QorTeclado::Prepara(t);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
        QorTeclado::Prepara(t);
        QTest::keyClick(t->nuPlaca, Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(t->sbSaida->isChecked());
        QCOMPARE(t->nuPesagem->Text(), n);
        reativa();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(t->sbEntrada->isChecked());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPlaca));
    }
};
QOR_DB_TEST(TestPesagemTransp)

// Creation with broken or missing settings.
class TestPesagemTranspConfig : public QObject
{
    Q_OBJECT
    std::unique_ptr<PesagemAmbiente> m_amb;

private slots:
    void init() { m_amb = std::make_unique<PesagemAmbiente>(); }
    void cleanup() { m_amb.reset(); }

    void minimumNotANumber()
    {
        qortest::exec(m_amb->db(), QStringLiteral("update SYSPARAM set vlParam2 = 'trinta' where cdParam = 'BALANÇAS_VESK'"));
        TfPrdPesagemTransp t;
        const QStringList m = m_amb->mensagens.texts();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m[0].contains(QStringLiteral("'BALANÇAS_VESK'")), qPrintable(m[0]));
        QCOMPARE(t.vlPesoMinimo(), Currency::fromInt(30));
        // the creation finished: history hidden, scale open
        QVERIFY(!t.bGradeVisivel());
        QVERIFY(t.balanca->cpBalanca().isConnected());
    }

    void minimumFromTheParameter()
    {
        qortest::exec(m_amb->db(), QStringLiteral("update SYSPARAM set vlParam2 = ' 45,5 ' where cdParam = 'BALANÇAS_VESK'"));
        TfPrdPesagemTransp t;
        QCOMPARE(t.vlPesoMinimo(), *Currency::parse(QStringLiteral("45,5")));
        qortest::exec(m_amb->db(), QStringLiteral("delete from SYSPARAM where cdParam = 'BALANÇAS_VESK'"));
        TfPrdPesagemTransp t2;
        QCOMPARE(t2.vlPesoMinimo(), Currency::fromInt(30));
    }

    void blankIntegrationFolder()
    {
        qortest::exec(m_amb->db(), QStringLiteral("update SYSCONFIG set dePathInteg = '  '"));
        TfPrdPesagemTransp t;
        QCOMPARE(m_amb->mensagens.texts(), QStringList{QStringLiteral("Diretório de integração está em branco")});
        QCOMPARE(t.sDirIntegracao(), QString());
        QCOMPARE(fArquivoPeso(t.sDirIntegracao()), QStringLiteral("peso.txt"));
    }

    void integrationFolderCreated()
    {
        const QString pasta = QDir::tempPath() + QStringLiteral("/qorvane-integ-%1").arg(QCoreApplication::applicationPid());
        QDir(pasta).removeRecursively();
        qortest::exec(m_amb->db(), QStringLiteral("update SYSCONFIG set dePathInteg = ?"), {pasta});
        TfPrdPesagemTransp t;
        QVERIFY(QFileInfo(pasta).isDir());
        QCOMPARE(t.sDirIntegracao(), pasta + u'/');
        QDir(pasta).removeRecursively();
    }
};
QOR_DB_TEST(TestPesagemTranspConfig)

#include "tst_pesagemtransp.moc"
