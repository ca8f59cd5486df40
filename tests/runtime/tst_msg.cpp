/*
 * Checks the message texts and how a message reaches the user, mostly without opening a window. A
 * presenter installed for the whole class records the requests in a list and returns the answer a
 * test has chosen; the tests then read kind, caption and text from the list. List and answer are
 * shared state, reset before each test function and each data row, so indexes start at zero every
 * time. One test takes the recorder out to drive the real dialog and has to put it back.
 */
#include "QorTest.h"

#include "QorXolla.h"
#include "UQorMsg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>

class TestMsg : public QObject
{
    Q_OBJECT

    QList<QorMessageRequest> m_shown;
    // Returned by the recorder for the next message; a test sets it before the call that asks.
    QorAnswer m_answer = QorAnswer::Ok;
    // The presenter found at the start. It is put back at the end because the recorder captures
    // this object and must not be called after it is gone.
    QorMessagePresenter m_old;
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        // On Unix, QSettings takes the user's settings folder from this variable, so it is set
        // before the first message is built. The tests then neither read nor change the settings
        // of whoever runs them.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        m_old = qorSetMessagePresenter([this](const QorMessageRequest &r) {
            m_shown << r;
            return m_answer;
        });
    }
    void cleanupTestCase() { qorSetMessagePresenter(m_old); }
    void init()
    {
        m_shown.clear();
        m_answer = QorAnswer::Ok;
    }

    // The texts are compared to the letter, including the blank at the end of 46, the blank at the
    // start of 2009 and spellings such as "permito" and "tentanto". Tidying a text in the
    // catalogue therefore fails here. Numbers without a text, zero and negative ones among them,
    // give an empty string and not an error.
    void catalogue_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1") << 1 << "Campo requerido";
        QTest::newRow("7") << 7 << "Deseja realmente efetuar logoff?";
        QTest::newRow("10 inner quotes") << 10
            << "Item já lançado e disponível apenas para alteração ou exclusão. Pressione \"F5\" para abandonar a alteração";
        QTest::newRow("46 trailing blank") << 46 << "Nenhum Pedido ou Ordem Consolidado ";
        QTest::newRow("255") << 255 << "Deseja realmente sair do sistema?";
        QTest::newRow("507") << 507 << "CPF/CNPJ Invalido";
        QTest::newRow("508 shares 507") << 508 << "CPF/CNPJ Invalido";
        QTest::newRow("518") << 518 << "Grupo de produtos não cadastrado";
        QTest::newRow("562 shares 518") << 562 << "Grupo de produtos não cadastrado";
        QTest::newRow("520 spelling") << 520 << "Não é permito edição de grupos no cadastro de produtos";
        QTest::newRow("583 line break") << 583
            << "Um grupo ou sub-grupo foi selecionado,\r\nPor favor selecione um Centro de Custo.";
        QTest::newRow("1761") << 1761 << "Verifique os campos \"cst Pis\" e \"cst Cofins\" no cadastro da cfop";
        QTest::newRow("2009 leading blank") << 2009 << " Valor de venda não pode estar abaixo do valor mínimo.";
        QTest::newRow("2264 tentanto") << 2264
            << "Você está tentanto excluir um título que não foi lançado manualmente no financeiro. \r\n"
               "Esse procedimento NÃO É RECOMENDADO. Deseja realmente excluir o título?";
        QTest::newRow("3500 no head") << 3500 << "Ordem de abate inválida";
        QTest::newRow("3603") << 3603 << "N° de nota já lançado.";
        QTest::newRow("3604 last") << 3604 << "Serviço não cadastrado.";
        QTest::newRow("head 250") << 250 << "";
        QTest::newRow("head 3599") << 3599 << "";
        QTest::newRow("head 3790") << 3790 << "";
        QTest::newRow("0") << 0 << "";
        QTest::newRow("negative") << -1 << "";
        QTest::newRow("9999") << 9999 << "";
        QTest::newRow("gap 6 of general is there") << 6 << "Ocorreu um erro ao tentar salvar o registro";
        QTest::newRow("gap 63 is not") << 63 << "";
    }
    void catalogue()
    {
        QFETCH(int, numero);
        QFETCH(QString, texto);
        QCOMPARE(fMensagem(numero), texto);
    }

    void catalogueSize()
    {
        int texts = 0;
        // Counts the non-empty texts from -5 to 4000, which catches a message lost or added
        // outside the rows above. A new message in that range means raising the expected total.
        for (int n = -5; n <= 4000; ++n)
            texts += fMensagem(n).isEmpty() ? 0 : 1;
        QCOMPARE(texts, 294);
    }

    // The notice ends with the support telephone of this computer's settings, else the
    // maker's; with neither, with the line before it (no empty "Fone: ").
    void networkNotice_data()
    {
        QTest::addColumn<QString>("suporte");
        QTest::addColumn<QString>("fabricante");
        QTest::addColumn<QString>("fim");
        const QString linha = QStringLiteral("Se o problema persistir contate o suporte técnico da Qorvane.");
        // A null string leaves its key unwritten, while the three blanks of the last row are
        // written. The two cases differ in the settings file but must end in the same notice.
        QTest::newRow("none set") << QString() << QString() << linha;
        QTest::newRow("support phone") << "(48) 3000-0000" << QString() << linha + "\r\nFone: (48) 3000-0000";
        QTest::newRow("maker's phone") << QString() << "(48) 3222-1111" << linha + "\r\nFone: (48) 3222-1111";
        QTest::newRow("both: support") << "(48) 3000-0000" << "(48) 3222-1111" << linha + "\r\nFone: (48) 3000-0000";
        QTest::newRow("blank support") << "   " << QString() << linha;
    }
    void networkNotice()
    {
        QFETCH(QString, suporte);
        QFETCH(QString, fabricante);
        QFETCH(QString, fim);
        QTemporaryDir cfg;
        // Each row gets its own folder, so a number stored by one row cannot show up in the next.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cfg.path());
        {
            // The block matters: QSettings writes its pending changes when it is destroyed, so the
            // values are on disk before the notice is built.
            QSettings s(QStringLiteral("Qorvane"), QStringLiteral("Qorvane"));
            if (!suporte.isNull())
                s.setValue(QLatin1String(kQorFoneSuporteKey), suporte);
            if (!fabricante.isNull())
                s.setValue(QLatin1String(kQorFoneFabricanteKey), fabricante);
        }
        const QString t = fMensagem(270);
        QVERIFY(t.startsWith(QStringLiteral("COMPUTADOR DESCONECTADO DA REDE.\r\n\r\nÉ ALTAMENTE RECOMENDADO: \r\n")));
        QVERIFY2(t.endsWith(fim), qPrintable(t));
        // Looks for a label without a number both in the middle of the text and at its end.
        QVERIFY(!t.contains(QStringLiteral("Fone: \r\n")) && !t.endsWith(QStringLiteral("Fone: ")));
    }

    void kinds_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("warning") << 1 << int(QorMessageRequest::Warning) << "Aviso";
        QTest::newRow("error") << 2 << int(QorMessageRequest::Error) << "Erro";
        QTest::newRow("information") << 3 << int(QorMessageRequest::Information) << "Informação";
    }
    void kinds()
    {
        QFETCH(int, tipo);
        QFETCH(int, kind);
        QFETCH(QString, caption);
        // The third argument chooses kind and caption, the fourth is the catalogue number; 1
        // stands for "Campo requerido" in all three rows.
        pMensagem(nullptr, nullptr, tipo, 1);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(int(m_shown[0].kind), kind);
        QCOMPARE(m_shown[0].caption, caption);
        QCOMPARE(m_shown[0].text, QStringLiteral("Campo requerido"));
    }

    void complementAlone()
    {
        // Number 0 has no text, so the complement is shown alone with its leading blank kept. With
        // 513 the two are joined without a separator, which is why the caller passes the colon and
        // the blank itself.
        pMensagemComplemento(nullptr, nullptr, 3, 0, QStringLiteral(" X"));
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].text, QStringLiteral(" X"));
        pMensagemComplemento(nullptr, nullptr, 1, 513, QStringLiteral(": 07"));
        QCOMPARE(m_shown[1].text, QStringLiteral("Filial não cadastrada: 07"));
    }

    void focusRules()
    {
        QWidget form;
        auto *lay = new QVBoxLayout(&form);
        auto *first = new QLineEdit(&form);
        auto *target = new QLineEdit(&form);
        auto *disabled = new QLineEdit(&form);
        auto *hidden = new QLineEdit(&form);
        lay->addWidget(first);
        lay->addWidget(target);
        lay->addWidget(disabled);
        lay->addWidget(hidden);
        disabled->setEnabled(false);
        form.show();
        hidden->hide();
        form.activateWindow();
        // A widget reports focus only while its window is active, so the checks below would fail
        // without this wait. The focus checks that follow a change retry, since the change may
        // arrive through the event loop.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());

        // any other Tipo shows nothing but still focuses
        pMensagem(&form, target, 4, 1);
        QVERIFY(m_shown.isEmpty());
        QTRY_VERIFY(target->hasFocus());

        first->setFocus();
        QTRY_VERIFY(first->hasFocus());
        // The three messages are shown, yet the focus stays where it was: a disabled or hidden
        // control is passed over, and so is a TQorXolla.
        pMensagem(&form, disabled, 3, 1);
        pMensagem(&form, hidden, 3, 1);
        TQorXolla xolla(&form);
        pMensagem(&form, &xolla, 3, 1);
        QCOMPARE(m_shown.size(), 3);
        QVERIFY(first->hasFocus());

        // A confirmation moves the focus as well, here after a yes, and is recorded under its own
        // kind and caption.
        m_answer = QorAnswer::Yes;
        QVERIFY(fConfirma(&form, target, 7));
        QTRY_VERIFY(target->hasFocus());
        QCOMPARE(m_shown.last().kind, QorMessageRequest::Confirmation);
        QCOMPARE(m_shown.last().caption, QStringLiteral("Confirmação"));
        QCOMPARE(m_shown.last().text, QStringLiteral("Deseja realmente efetuar logoff?"));
    }

    void confirmAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("yes") << int(QorAnswer::Yes) << true;
        QTest::newRow("no") << int(QorAnswer::No) << false;
        QTest::newRow("closed") << int(QorAnswer::Closed) << false;
    }
    // Only an explicit yes confirms. Closing the box without choosing a button counts as a no.
    void confirmAnswers()
    {
        QFETCH(int, answer);
        QFETCH(bool, result);
        m_answer = QorAnswer(answer);
        QCOMPARE(fConfirma(nullptr, nullptr, 255), result);
    }

    void plainBox()
    {
        // The text comes straight from the caller and not from the catalogue.
        pMensagemSimples(QStringLiteral("texto"));
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].kind, QorMessageRequest::Plain);
        QCOMPARE(m_shown[0].text, QStringLiteral("texto"));
    }

    // The real dialog: Portuguese buttons, Esc answers no.
    void realDialog()
    {
        // An empty presenter brings back the real dialog. The call returns the recorder, which is
        // kept so that it can be installed again.
        auto mine = qorSetMessagePresenter({});
        QStringList buttons;
        // The timer has to be started before fConfirma, which does not return until the dialog is
        // closed. It fires inside the dialog's own event loop, reads the buttons and presses Esc.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Confirmação"));
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QVERIFY(!fConfirma(nullptr, nullptr, 7));
        // The order of the buttons depends on the platform, so they are sorted before comparing.
        // The ampersand marks the shortcut letter and is part of the text.
        buttons.sort();
        QCOMPARE(buttons, QStringList({QStringLiteral("&Não"), QStringLiteral("&Sim")}));
        // Later tests count on the recorder; without this line they would open real dialogs and
        // wait for an answer.
        qorSetMessagePresenter(mine);
    }
};

QOR_TEST(TestMsg)
#include "tst_msg.moc"
