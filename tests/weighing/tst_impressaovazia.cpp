// Every print and preview button of the weighing screens and of the report screens, pressed
// by keys with the screen's fields empty: the operator is told in Portuguese what to do, or
// gets the report; never the database's own message.

#include "PesagemTestSupport.h"

#include "QorControls.h"
#include "QorTeclado.h"
#include "QorXolla.h"
#include "UPrdPesagemEtiq.h"
#include "UPrdPesagemTransp.h"
#include "URelAdmSyslog.h"
#include "URelPrdPesagem.h"
#include "URelSysLog2.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPushButton>


namespace {

enum class TelaVazia { Recebimento, Expedicao, Etiqueta, RelTransp, RelEtiq, RelTimer, RelSysLog, RelSysLog2 };

const QString kSemPesagem = QStringLiteral(
    "Não há pesagem na tela para imprimir: digite o número da pesagem em \"Número\" e tecle Enter.");

// Texts of the database engine that must never reach the operator.
bool mensagemDoBanco(const QString &texto)
{
    for (const char *s : {"SQL", "Dynamic", "conversion", "error", "Motivo"})
        if (texto.contains(QLatin1String(s), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

Q_DECLARE_METATYPE(TelaVazia)

class TestImpressaoVazia : public qortest::PesagemSuite<QWidget>
{
    Q_OBJECT

    QWidget *cria(TelaVazia tela)
    {
        switch (tela) {
        case TelaVazia::Recebimento: {
            auto *t = new TfPrdPesagemTransp;
            t->pAjustaTela(nullptr, QString());
            return t;
        }
        case TelaVazia::Expedicao: {
            auto *t = new TfPrdPesagemExpedicao;
            t->pAjustaTela(nullptr, QStringLiteral("EXPEDIÇÃO"));
            return t;
        }
        case TelaVazia::Etiqueta: return new TfPrdPesagemEtiq;
        case TelaVazia::RelTransp: return new TfRelPrdPesagemTransp;
        case TelaVazia::RelEtiq: return new TfRelPrdPesagemEtiq;
        case TelaVazia::RelTimer: return new TfRelPrdPesagemTimer;
        case TelaVazia::RelSysLog: return new TfRelAdmSyslog;
        case TelaVazia::RelSysLog2: return new TfRelSysLog2;
        }
        return nullptr;
    }

    // Tab from the field that has the focus on to the button, then Space, as the operator does.
    bool pressiona(QAbstractButton *botao)
    {
        if (!QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, QOR_TEST_ESPERA_MS))
            return false;
        for (int i = 0; i < 80 && QApplication::focusWidget() != botao; ++i) {
            // a memo takes Tab as a key of its own: it is left by Ctrl+Tab
            QWidget *w = QApplication::focusWidget();
            QTest::keyClick(w, Qt::Key_Tab, qobject_cast<QPlainTextEdit *>(w) ? Qt::ControlModifier : Qt::NoModifier);
        }
        if (QApplication::focusWidget() != botao)
            return false;
        QTest::keyClick(botao, Qt::Key_Space);
        return true;
    }

private slots:
    void init()
    {
        QVERIFY(novoAmbiente());
        // the trucks in the yard: the newest first
        qortest::substituiConsultaPesagens(QStringLiteral("p.dtPesagem desc, p.nuPesagem desc"));
    }
    void cleanup() { encerra(); }

    void botaoComCamposVazios_data()
    {
        QTest::addColumn<TelaVazia>("tela");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("mensagem"); // empty: the report comes, without a message
        QTest::addColumn<int>("documentos");
        QTest::addColumn<QString>("obrigatorio"); // typed into a required first field
        QTest::newRow("PRD1100 Visualiza impressão") << TelaVazia::Recebimento << "bVisualizar" << kSemPesagem << 0 << QString();
        QTest::newRow("PRD1100 Imprime diretamente") << TelaVazia::Recebimento << "bImprimir" << kSemPesagem << 0 << QString();
        QTest::newRow("PRD1200 Visualiza impressão") << TelaVazia::Expedicao << "bVisualizar" << kSemPesagem << 0 << QString();
        QTest::newRow("PRD1200 Imprime diretamente") << TelaVazia::Expedicao << "bImprimir" << kSemPesagem << 0 << QString();
        QTest::newRow("etiqueta Salvar / Imprimir") << TelaVazia::Etiqueta << "bSalvar" << "Campo requerido" << 0 << QString();
        QTest::newRow("relatório caminhões Visualizar") << TelaVazia::RelTransp << "bVisualizar" << QString() << 1 << QString();
        QTest::newRow("relatório caminhões Imprimir") << TelaVazia::RelTransp << "bImprimir" << QString() << 1 << QString();
        QTest::newRow("relatório etiquetas Visualizar") << TelaVazia::RelEtiq << "bVisualizar" << QString() << 1 << QString();
        QTest::newRow("relatório etiquetas Imprimir") << TelaVazia::RelEtiq << "bImprimir" << QString() << 1 << QString();
        QTest::newRow("relatório tempo Visualizar") << TelaVazia::RelTimer << "bVisualizar" << QString() << 1 << QString();
        QTest::newRow("relatório tempo Imprimir") << TelaVazia::RelTimer << "bImprimir" << QString() << 1 << QString();
        QTest::newRow("log Visualizar") << TelaVazia::RelSysLog << "bVisualizar" << QString() << 1 << "adm";
        QTest::newRow("log personalizado Visualizar")
            << TelaVazia::RelSysLog2 << "bVisualizar" << "Não há dados para imprimir" << 0 << QString();
        QTest::newRow("log personalizado Imprimir")
            << TelaVazia::RelSysLog2 << "bImprimir" << "Não há dados para imprimir" << 0 << QString();
    }
    void botaoComCamposVazios()
    {
        QFETCH(TelaVazia, tela);
        QFETCH(QString, botao);
        QFETCH(QString, mensagem);
        QFETCH(int, documentos);
        QFETCH(QString, obrigatorio);
        QWidget *t = mostra(cria(tela));
        QorTeclado::Prepara(t);
        if (!obrigatorio.isEmpty()) {
            QTRY_VERIFY(QApplication::focusWidget());
            QTest::keyClicks(QApplication::focusWidget(), obrigatorio);
        }
        auto *b = t->findChild<QAbstractButton *>(botao);
        QVERIFY(b);
        QVERIFY(pressiona(b));
        const QStringList m = mensagens();
        for (const QString &texto : m)
            QVERIFY2(!mensagemDoBanco(texto), qPrintable(texto));
        QCOMPARE(m.join(u'|'), mensagem);
        QCOMPARE(amb().documentos.size(), documentos);
        if (auto *p = qobject_cast<TfPrdPesagem *>(t); p && mensagem == kSemPesagem)
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p->nuPesagem));
    }

    // The case seen: PRD1100 after an exit save (the ticket printed, the screen cleared for
    // the next truck), "Visualiza impressão" says what to do; with the number typed in
    // "Número" the same button shows that weighing's ticket. A number of no saved weighing
    // is told as such where it is typed.
    void visualizaDepoisDaSaida()
    {
        const QString n = valor(QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
        qortest::exec(db(),
                      QStringLiteral("insert into prdPesagem (nuPesagem, nuPlaca, cdPro, dtPesagem, qtPesagem, tpPesagem, "
                                     "tpTela) values (?, 'XYZ9876', '000001', current_timestamp, 18450, 'A', 'R')"),
                      {n});
        auto *t = static_cast<TfPrdPesagemTransp *>(mostra(cria(TelaVazia::Recebimento)));
        QorTeclado::Prepara(t);
        // to "Saída" by keys: on to the save button, back to the direction, Right
        for (int i = 0; i < 30 && QApplication::focusWidget() != t->bSalvar; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));
        QTest::keyClick(t->bSalvar, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->sbEntrada));
        QTest::keyClick(t->sbEntrada, Qt::Key_Right);
        QTRY_COMPARE(t->nuPesagem->Text(), n);
        t->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->bSalvar));
        QVERIFY(amb().pesa("D006200"));
        QTRY_COMPARE(t->vlPesoAtual->Value(), Currency::fromInt(6200));
        QTest::keyClick(t->bSalvar, Qt::Key_Space);
        QCOMPARE(valor(QStringLiteral("select cast(qtSaida as integer) from prdPesagem where nuPesagem = ") + n),
                 QStringLiteral("6200"));
        QCOMPARE(amb().documentos.size(), 1); // the exit's ticket
        QCOMPARE(t->nuPesagem->Text(), QString());
        QVERIFY(mensagens().isEmpty());

        QVERIFY(pressiona(t->bVisualizar));
        QCOMPARE(mensagens(), QStringList{kSemPesagem});
        QCOMPARE(amb().documentos.size(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPesagem));

        // the number typed in "Número": the same button shows its ticket
        amb().mensagens.clear();
        QTest::keyClicks(t->nuPesagem, n);
        QTest::keyClick(t->nuPesagem, Qt::Key_Return);
        QTRY_COMPARE(t->XollaMain->Situacao, stAlt);
        QVERIFY(pressiona(t->bVisualizar));
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'|')));
        QCOMPARE(amb().documentos.size(), 2);
        QCOMPARE(amb().vistas.last(), report::View::Preview);
        QVERIFY2(amb().textoPdf().contains(QStringLiteral("6.200")), qPrintable(amb().textoPdf()));

        // a number no weighing has
        t->nuPesagem->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPesagem));
        t->nuPesagem->selectAll();
        QTest::keyClicks(t->nuPesagem, QStringLiteral("98765"));
        QTest::keyClick(t->nuPesagem, Qt::Key_Return);
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Pesagem 98765 não encontrada")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t->nuPesagem));
        QCOMPARE(t->nuPesagem->selectedText(), QStringLiteral("98765"));
        QCOMPARE(amb().documentos.size(), 2);
    }
};

QOR_DB_TEST(TestImpressaoVazia)

#include "tst_impressaovazia.moc"
