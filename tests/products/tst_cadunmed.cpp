#include "ProdutosTeste.h"

#include "QorControls.h"
#include "QorXolla.h"
#include "UCadUnMed.h"

using namespace produtos;

class TestCadUnMed : public QObject
{
    Q_OBJECT
    std::unique_ptr<Ambiente> m_amb;
    std::unique_ptr<qortest::MessageCatcher> m_msgs;
    TfCadUnMed *m_tela = nullptr;

private slots:
    void init()
    {
        m_amb = std::make_unique<Ambiente>();
        m_msgs = std::make_unique<qortest::MessageCatcher>(QorAnswer::Yes);
        m_amb->sql(QStringLiteral("insert into cadunmed (cdunmed, deunmed) values ('UN', 'UNIDADE')"));
        m_tela = new TfCadUnMed;
        QVERIFY(mostra(*m_tela));
        m_tela->CdUnMed->setFocus();
        QTRY_COMPARE(focado(), m_tela->CdUnMed);
    }
    void cleanup()
    {
        delete m_tela;
        m_msgs.reset();
        m_amb.reset();
    }

    void novaUnidade()
    {
        digita(QStringLiteral("KG"));
        tecla(Qt::Key_Tab);
        QCOMPARE(m_tela->XollaMain->Situacao, stInc);
        QCOMPARE(focado(), m_tela->DeUnMed);
        digita(QStringLiteral("quilo"));
        tecla(Qt::Key_F2);
        QCOMPARE(m_amb->valor("select deunmed from cadunmed where cdunmed = 'KG'"), QString("QUILO"));
        QCOMPARE(m_msgs->texts(), QStringList{"Confirma inclusão/alteração do registro?"});
        QCOMPARE(m_tela->XollaMain->Situacao, stNil);
        QVERIFY(m_tela->CdUnMed->Text().isEmpty());
        QCOMPARE(focado(), m_tela->CdUnMed);
        QCOMPARE(m_amb->valor("select count(*) from syslog where cdtela = 'CADUNMED' and idlog = 'I'"), QString("1"));
    }

    void unidadeExistenteAlterada()
    {
        digita(QStringLiteral("UN"));
        tecla(Qt::Key_Tab);
        QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
        QCOMPARE(m_tela->DeUnMed->text(), QString("UNIDADE"));
        m_tela->DeUnMed->selectAll();
        digita(QStringLiteral("PECA"));
        tecla(Qt::Key_F2);
        QCOMPARE(m_amb->valor("select deunmed from cadunmed where cdunmed = 'UN'"), QString("PECA"));
        QCOMPARE(m_amb->valor("select count(*) from cadunmed"), QString("1"));
        QVERIFY(m_tela->DeUnMed->text().isEmpty());
    }

    void exclusao()
    {
        digita(QStringLiteral("UN"));
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(m_msgs->texts(), QStringList{"Confirma exclusão do registro?"});
        QCOMPARE(m_amb->valor("select count(*) from cadunmed"), QString("0"));
        QCOMPARE(m_tela->XollaMain->Situacao, stNil);
    }

    void codigoComBrancosAparado()
    {
        digita(QStringLiteral(" CX"));
        tecla(Qt::Key_Tab);
        digita(QStringLiteral("CAIXA "));
        tecla(Qt::Key_F2);
        QCOMPARE(m_amb->valor("select deunmed || '|' from cadunmed where cdunmed = 'CX'"), QString("CAIXA|"));
    }

    // F2 with the code just typed: the code is looked up as Tab would (a new unit), and the
    // save goes on to ask for the description, in its field; typed there, F2 saves.
    void f2NoCodigoDigitado()
    {
        digita(QStringLiteral("KG"));
        tecla(Qt::Key_F2);
        QCOMPARE(m_tela->XollaMain->Situacao, stInc);
        QCOMPARE(m_msgs->texts(), (QStringList{"Confirma inclusão/alteração do registro?", "Campo requerido"}));
        QTRY_COMPARE(focado(), m_tela->DeUnMed);
        digita(QStringLiteral("quilo"));
        tecla(Qt::Key_F2);
        QCOMPARE(m_amb->valor("select deunmed from cadunmed where cdunmed = 'KG'"), QString("QUILO"));
        // a stored unit typed, its new description, and F2 from the code again (only passed
        // through: the typed description is not read over)
        QTRY_COMPARE(focado(), m_tela->CdUnMed);
        digita(QStringLiteral("UN"));
        tecla(Qt::Key_Tab);
        m_tela->DeUnMed->selectAll();
        digita(QStringLiteral("PECA"));
        tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focado(), m_tela->CdUnMed);
        tecla(Qt::Key_F2);
        QCOMPARE(m_amb->valor("select deunmed from cadunmed where cdunmed = 'UN'"), QString("PECA"));
    }

    void codigoRequerido()
    {
        tecla(Qt::Key_Return);
        QCOMPARE(m_msgs->texts(), QStringList{"Campo requerido"});
        QCOMPARE(focado(), m_tela->CdUnMed);
    }

    // Passing through the code with it unchanged keeps the unit as typed (stored or new):
    // nothing is read over it, and closing then asks about it.
    void codigoMantidoGuardaODigitado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<int>("situacao");
        QTest::newRow("unidade gravada") << "UN" << "QUILOS" << int(stAlt);
        QTest::newRow("unidade nova") << "CX" << "CAIXA" << int(stInc);
    }
    void codigoMantidoGuardaODigitado()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        QFETCH(int, situacao);
        digita(codigo);
        tecla(Qt::Key_Tab);
        QCOMPARE(focado(), m_tela->DeUnMed);
        tecla(Qt::Key_A, Qt::ControlModifier);
        digita(descricao);
        // the cursor wraps to the code, and through it again, twice
        for (int volta = 0; volta < 2; ++volta) {
            tecla(Qt::Key_Tab);
            QCOMPARE(focado(), m_tela->CdUnMed);
            tecla(Qt::Key_Tab);
            QCOMPARE(focado(), m_tela->DeUnMed);
            QCOMPARE(m_tela->DeUnMed->text(), descricao);
            QCOMPARE(int(m_tela->XollaMain->Situacao), situacao);
        }
        // by Shift+Tab and a click as well
        tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focado(), m_tela->CdUnMed);
        QTest::mouseClick(m_tela->DeUnMed, Qt::LeftButton);
        QTRY_COMPARE(focado(), m_tela->DeUnMed);
        QCOMPARE(m_tela->DeUnMed->text(), descricao);
        QVERIFY(m_msgs->texts().isEmpty());
        // closing asks, and its "Cancela" keeps the screen as it was
        m_msgs->answers = {QorAnswer::Cancel};
        QVERIFY(!m_tela->close());
        QCOMPARE(m_msgs->texts(), QStringList{"Salvar as alterações?"});
        QCOMPARE(m_tela->DeUnMed->text(), descricao);
    }

    // Another code typed over a unit holding typing asks as closing does before it is read:
    // "Sim" saves the unit typed under its own code and reads the new one, "Não" drops the
    // typing and reads it, "Cancela" keeps the unit and its code on the screen.
    void codigoTrocadoPergunta_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("gravada");  // UN's description in the table afterwards
        QTest::addColumn<QString>("codigo");   // in the code field afterwards
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<int>("situacao");
        QTest::newRow("sim") << int(QorAnswer::Yes) << "PECA" << "KG" << "QUILO" << int(stAlt);
        QTest::newRow("não") << int(QorAnswer::No) << "UNIDADE" << "KG" << "QUILO" << int(stAlt);
        QTest::newRow("cancela") << int(QorAnswer::Cancel) << "UNIDADE" << "UN" << "PECA" << int(stAlt);
    }
    void codigoTrocadoPergunta()
    {
        QFETCH(int, resposta);
        QFETCH(QString, gravada);
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        QFETCH(int, situacao);
        m_amb->sql(QStringLiteral("insert into cadunmed (cdunmed, deunmed) values ('KG', 'QUILO')"));
        digita(QStringLiteral("UN"));
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_A, Qt::ControlModifier);
        digita(QStringLiteral("PECA"));
        tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focado(), m_tela->CdUnMed);
        tecla(Qt::Key_A, Qt::ControlModifier);
        digita(QStringLiteral("KG"));
        m_msgs->answers = {QorAnswer(resposta)};
        tecla(Qt::Key_Tab);
        QCOMPARE(m_msgs->texts(), QStringList{"Salvar as alterações?"});
        QCOMPARE(m_amb->valor("select deunmed from cadunmed where cdunmed = 'UN'"), gravada);
        QCOMPARE(m_tela->CdUnMed->Text(), codigo);
        QCOMPARE(m_tela->DeUnMed->text(), descricao);
        QCOMPARE(int(m_tela->XollaMain->Situacao), situacao);
        // the cursor goes on to the description, or stays in the code kept
        QTRY_COMPARE(focado(), resposta == int(QorAnswer::Cancel) ? static_cast<QWidget *>(m_tela->CdUnMed)
                                                                    : m_tela->DeUnMed);
        // nothing typed over the unit now on the screen: closing would ask nothing more
        QCOMPARE(m_tela->XollaMain->Digitado, resposta == int(QorAnswer::Cancel));
    }

    void navegacao()
    {
        m_amb->sql(QStringLiteral("insert into cadunmed (cdunmed, deunmed) values ('KG', 'QUILO')"));
        tecla(Qt::Key_F7, Qt::ControlModifier);
        QCOMPARE(m_tela->CdUnMed->Text(), QString("KG"));
        QCOMPARE(m_tela->DeUnMed->text(), QString("QUILO"));
        tecla(Qt::Key_F8);
        QCOMPARE(m_tela->CdUnMed->Text(), QString("UN"));
        QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
    }
};
QOR_DB_TEST(TestCadUnMed)

#include "tst_cadunmed.moc"
