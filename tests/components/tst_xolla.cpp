/*
 * Checks how a TQorXolla form controller turns command calls into questions, handler calls and
 * changes of Situacao, and separately how QorKeyCommand maps a key press to a QorCommand. The
 * tests build a controller on a local QWidget, set its public fields and handlers, call one or
 * more commands, then compare what was asked, what was raised and the state left behind. Where a
 * question may come up, an Answers object has to exist before the command runs, since it supplies
 * the reply. Slots ending in _data feed rows to the slot of the same name without that ending.
 */
#include "QorTest.h"

#include "QorDialogs.h"
#include "QorXolla.h"

#include <QWidget>
#include <stdexcept>

// Lets QorCommand travel in a QVariant, which addColumn and QFETCH need for the "command" column;
// it has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(QorCommand)

namespace {
// Answers every question with a fixed reply and records the texts asked.
struct Answers
{
    // Read at the moment a question comes up, so a test may change it after construction, as long
    // as it does so before running the command.
    bool reply = true;
    QStringList asked;
    // The lambda holds this, so an Answers must stay where it was built and not be copied or
    // moved. Declared last, it is set up after reply and asked and destroyed before them.
    qordialogs::ScopedPresenter scope{[this](qordialogs::Kind, QWidget *, const QString &t) {
        asked << t;
        return reply;
    }};
};
} // namespace

class TestQorXolla : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        QWidget form;
        TQorXolla x(&form);
        QCOMPARE(x.Tag, 1);
        QCOMPARE(x.Situacao, stNil);
        QCOMPARE(int(stLim), 3);
        QVERIFY(!x.Erro);
        QVERIFY(x.ConfirmarSalvar);
        QVERIFY(x.ConfirmarExcluir);
        QVERIFY(!x.ConfirmarLimpar);
        QVERIFY(x.ResetOnClear);
        QCOMPARE(x.PerguntaSalvar, QStringLiteral("Confirma inclusão/alteração do registro?"));
        QCOMPARE(x.PerguntaExcluir, QStringLiteral("Confirma exclusão do registro?"));
        QCOMPARE(x.PerguntaLimpar, QStringLiteral("Confirma limpeza da tela?"));
        QCOMPARE(QString::fromLatin1(x.metaObject()->className()).toUpper(), QStringLiteral("TQORXOLLA"));
        QCOMPARE(x.form(), &form);
    }

    void ownerMustBeForm()
    {
        QObject notAForm;
        // The declaration of x is the statement under test: the constructor itself must throw,
        // both for an owner that is a plain QObject and for none.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TQorXolla x(&notAForm));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TQorXolla x(nullptr));
    }

    void keyMap_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QorCommand>("command");
        // Row values must have exactly the type of their column, so the Qt enums are turned into
        // int here and back into flags in keyMap.
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
                  alt = Qt::AltModifier, noButton = Qt::NoButton;
        QTest::newRow("F2") << int(Qt::Key_F2) << none << noButton << QorCommand::Salvar;
        QTest::newRow("Shift+F2") << int(Qt::Key_F2) << shift << noButton << QorCommand::Excluir;
        QTest::newRow("F4") << int(Qt::Key_F4) << none << noButton << QorCommand::Pesquisar;
        QTest::newRow("F5") << int(Qt::Key_F5) << none << noButton << QorCommand::Limpar;
        QTest::newRow("F6") << int(Qt::Key_F6) << none << noButton << QorCommand::Relatorio;
        QTest::newRow("F7") << int(Qt::Key_F7) << none << noButton << QorCommand::Anterior;
        QTest::newRow("F8") << int(Qt::Key_F8) << none << noButton << QorCommand::Posterior;
        QTest::newRow("Ctrl+F7") << int(Qt::Key_F7) << ctrl << noButton << QorCommand::Primeiro;
        QTest::newRow("Ctrl+F8") << int(Qt::Key_F8) << ctrl << noButton << QorCommand::Ultimo;
        // From here on, modifiers must match exactly: F2 has a meaning alone and with Shift, yet
        // Ctrl, Alt, Meta or Ctrl+Shift with it gives None instead of falling back to the plain
        // key.
        QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << ctrl << noButton << QorCommand::None;
        QTest::newRow("Alt+F2") << int(Qt::Key_F2) << alt << noButton << QorCommand::None;
        QTest::newRow("Alt+F4") << int(Qt::Key_F4) << alt << noButton << QorCommand::None;
        QTest::newRow("Shift+F4") << int(Qt::Key_F4) << shift << noButton << QorCommand::None;
        QTest::newRow("Shift+F5") << int(Qt::Key_F5) << shift << noButton << QorCommand::None;
        QTest::newRow("Ctrl+Shift+F2") << int(Qt::Key_F2) << (ctrl | shift) << noButton << QorCommand::None;
        QTest::newRow("Ctrl+Shift+F7") << int(Qt::Key_F7) << (ctrl | shift) << noButton << QorCommand::None;
        QTest::newRow("Meta+F2") << int(Qt::Key_F2) << int(Qt::MetaModifier) << noButton << QorCommand::None;
        // A held mouse button cancels a key that would otherwise give Salvar.
        QTest::newRow("F2 with mouse") << int(Qt::Key_F2) << none << int(Qt::LeftButton) << QorCommand::None;
        // The keypad flag is the one modifier ignored: F2 carrying it still gives Salvar.
        QTest::newRow("F2 keypad flag") << int(Qt::Key_F2) << int(Qt::KeypadModifier) << noButton << QorCommand::Salvar;
        QTest::newRow("F3") << int(Qt::Key_F3) << none << noButton << QorCommand::None;
        QTest::newRow("F9") << int(Qt::Key_F9) << none << noButton << QorCommand::None;
        QTest::newRow("F12") << int(Qt::Key_F12) << none << noButton << QorCommand::None;
        QTest::newRow("A") << int(Qt::Key_A) << none << noButton << QorCommand::None;
    }
    void keyMap()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, buttons);
        QFETCH(QorCommand, command);
        QCOMPARE(QorKeyCommand(key, Qt::KeyboardModifiers(modifiers), Qt::MouseButtons(buttons)), command);
    }

    void saveGuardAndQuestion_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("reply");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("raised");
        // Confirmation is on and the reply would be yes, so zero questions and no call show that
        // the state alone stops the save, before anything is asked.
        QTest::newRow("nil") << int(stNil) << true << true << 0 << false;
        QTest::newRow("lim") << int(stLim) << true << true << 0 << false;
        QTest::newRow("inc yes") << int(stInc) << true << true << 1 << true;
        QTest::newRow("alt yes") << int(stAlt) << true << true << 1 << true;
        QTest::newRow("alt no") << int(stAlt) << true << false << 1 << false;
        // The reply is set to no on purpose: the handler can run only if the question was really
        // skipped.
        QTest::newRow("inc unasked") << int(stInc) << false << false << 0 << true;
    }
    void saveGuardAndQuestion()
    {
        QFETCH(int, state);
        QFETCH(bool, confirm);
        QFETCH(bool, reply);
        QFETCH(int, questions);
        QFETCH(bool, raised);
        Answers a;
        a.reply = reply;
        QWidget form;
        TQorXolla x(&form);
        x.Situacao = TpSituacao(state);
        x.ConfirmarSalvar = confirm;
        QObject sender;
        QObject *got = nullptr;
        x.OnSalvar = [&](QObject *s) { got = s; };
        x.Salvar(&sender);
        QCOMPARE(a.asked.size(), questions);
        // first() must not be called on an empty list, which is what the unasked and blocked rows
        // leave.
        if (questions)
            QCOMPARE(a.asked.first(), QStringLiteral("Confirma inclusão/alteração do registro?"));
        // Covers both outcomes: in "alt no" got stays null, so false equals raised; in "alt yes"
        // it must be the very sender passed to Salvar.
        QCOMPARE(got == &sender, raised);
        // Saving leaves the state as it was, even after the handler ran.
        QCOMPARE(int(x.Situacao), state);
    }

    void deleteGuardAndQuestion_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("reply");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("raised");
        QTest::newRow("nil") << int(stNil) << true << true << 0 << false;
        // Unlike a save, a delete is refused in stInc, and without a question.
        QTest::newRow("inc") << int(stInc) << true << true << 0 << false;
        QTest::newRow("alt yes") << int(stAlt) << true << true << 1 << true;
        QTest::newRow("alt no") << int(stAlt) << true << false << 1 << false;
        QTest::newRow("alt unasked") << int(stAlt) << false << false << 0 << true;
    }
    void deleteGuardAndQuestion()
    {
        QFETCH(int, state);
        QFETCH(bool, confirm);
        QFETCH(bool, reply);
        QFETCH(int, questions);
        QFETCH(bool, raised);
        Answers a;
        a.reply = reply;
        QWidget form;
        TQorXolla x(&form);
        x.Situacao = TpSituacao(state);
        x.ConfirmarExcluir = confirm;
        bool got = false;
        x.OnExcluir = [&](QObject *s) { got = s == &x; };
        x.Excluir(&x);
        QCOMPARE(a.asked.size(), questions);
        if (questions)
            QCOMPARE(a.asked.first(), QStringLiteral("Confirma exclusão do registro?"));
        QCOMPARE(got, raised);
    }

    void questionAskedWithoutHandler()
    {
        Answers a;
        QWidget form;
        TQorXolla x(&form);
        x.Situacao = stAlt;
        x.ConfirmarLimpar = true;
        // Order matters: stAlt lets both Salvar and Excluir ask, while Limpar ends in stNil, where
        // neither would. With no handlers set, all three questions still come.
        x.Salvar(&x);
        x.Excluir(&x);
        x.Limpar(&x);
        QCOMPARE(a.asked.size(), 3);
        QCOMPARE(x.Situacao, stNil);
    }

    void clearSequence_data()
    {
        QTest::addColumn<bool>("setErro");
        QTest::addColumn<bool>("resetOnClear");
        QTest::addColumn<int>("after");
        // Limpar goes to stLim, calls the handler, then moves on to stNil only if Erro is false
        // and ResetOnClear is true. So stAlt ends in stNil here, while either of the next two rows
        // stops at stLim.
        QTest::newRow("default") << false << true << int(stNil);
        QTest::newRow("erro") << true << true << int(stLim);
        QTest::newRow("no reset") << false << false << int(stLim);
    }
    void clearSequence()
    {
        QFETCH(bool, setErro);
        QFETCH(bool, resetOnClear);
        QFETCH(int, after);
        Answers a;
        QWidget form;
        TQorXolla x(&form);
        x.Situacao = stAlt;
        x.ResetOnClear = resetOnClear;
        // Differs from stLim (3), so a handler that never ran fails the comparison below.
        int during = -1;
        x.OnLimpar = [&](QObject *) {
            during = x.Situacao;
            x.Erro = setErro;
        };
        x.Limpar(&x);
        // ConfirmarLimpar is off by default, hence no question.
        QCOMPARE(a.asked.size(), 0);
        QCOMPARE(during, int(stLim));
        QCOMPARE(int(x.Situacao), after);
        QCOMPARE(x.Erro, setErro); // the controller never writes it
    }

    void clearRefused()
    {
        Answers a;
        a.reply = false;
        QWidget form;
        TQorXolla x(&form);
        x.Situacao = stAlt;
        x.ConfirmarLimpar = true;
        bool raised = false;
        x.OnLimpar = [&](QObject *) { raised = true; };
        x.Limpar(&x);
        // Comparing the whole list checks the text and that it was asked just once.
        QCOMPARE(a.asked, QStringList{QStringLiteral("Confirma limpeza da tela?")});
        QVERIFY(!raised);
        // Still stAlt, so the question must come before the move to stLim.
        QCOMPARE(x.Situacao, stAlt);
    }

    void clearHandlerThrows()
    {
        QWidget form;
        TQorXolla x(&form);
        x.OnLimpar = [](QObject *) { throw std::runtime_error("falhou"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, x.Limpar(&x));
        // The exception reaches the caller and skips the final step to stNil, leaving the state
        // the handler saw.
        QCOMPARE(x.Situacao, stLim);
    }

    void plainCommands()
    {
        Answers a;
        QWidget form;
        TQorXolla x(&form);
        QStringList fired;
        QObject sender;
        auto rec = [&](const char *name) {
            // name is captured by value because it is a parameter of rec, gone once rec returns;
            // fired and sender outlive the handlers' use. A wrong sender adds "?" to the entry and
            // so breaks the comparison.
            return [&, name](QObject *s) { fired << QString::fromLatin1(name) + (s == &sender ? "" : "?"); };
        };
        x.OnPesquisar = rec("Pesquisar");
        x.OnRelatorio = rec("Relatorio");
        x.OnPrimeiro = rec("Primeiro");
        x.OnAnterior = rec("Anterior");
        x.OnPosterior = rec("Posterior");
        x.OnUltimo = rec("Ultimo");
        // None is passed last and must add nothing to fired.
        for (QorCommand c : {QorCommand::Pesquisar, QorCommand::Relatorio, QorCommand::Primeiro,
                             QorCommand::Anterior, QorCommand::Posterior, QorCommand::Ultimo, QorCommand::None})
            x.Executar(c, &sender);
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(fired, (QStringList{"Pesquisar", "Relatorio", "Primeiro", "Anterior", "Posterior", "Ultimo"}));
        QCOMPARE(a.asked.size(), 0);
        // These commands run from stNil, ask nothing and leave the state alone.
        QCOMPARE(x.Situacao, stNil);
    }
};

// The class has Q_OBJECT inside a .cpp, so the moc output is included after it, where the full
// declaration is visible.
QOR_TEST(TestQorXolla)
#include "tst_xolla.moc"
