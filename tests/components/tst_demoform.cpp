#include "QorTest.h"

#include "QorDemoForm.h"
#include "QorDialogs.h"

#include <QApplication>
#include <QRadioButton>

namespace {

// The demo form on screen, every message box answered "Sim" and remembered.
struct Demo
{
    QorDemoForm form;
    QStringList messages;
    qordialogs::ScopedPresenter presenter{[this](qordialogs::Kind, QWidget *, const QString &t) {
        messages << t;
        return true;
    }};

    Demo()
    {
        form.show();
        QApplication::setActiveWindow(&form);
    }

    // Keys go where the user's would: to the control that has the focus.
    static QWidget *focused() { return QApplication::focusWidget(); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(focused(), k, m);
        QCoreApplication::processEvents();
    }
    static void type(const QString &text)
    {
        qortest::typeText(focused(), text);
        QCoreApplication::processEvents();
    }
    QString lastLog() const { return form.log().isEmpty() ? QString() : form.log().last(); }
};

} // namespace

class TestQorDemoForm : public QObject
{
    Q_OBJECT
private slots:
    // A whole record typed with the keyboard, saved with F2, found again by its code,
    // and deleted with Shift+F2.
    void typeSaveLoadDelete()
    {
        Demo d;
        QVERIFY(QTest::qWaitForWindowActive(&d.form));
        QTRY_COMPARE(Demo::focused(), d.form.edCodigo);
        QCOMPARE(d.form.XollaMain->Situacao, stNil);

        // the required code refuses an Enter while empty and keeps the focus
        Demo::key(Qt::Key_Return);
        QCOMPARE(d.messages, QStringList{QStringLiteral("Campo requerido")});
        QCOMPARE(Demo::focused(), d.form.edCodigo);
        QVERIFY(d.form.log().isEmpty()); // no exit event

        // a new code, padded before the exit looks it up
        Demo::type(QStringLiteral("42"));
        Demo::key(Qt::Key_Return);
        QCOMPARE(d.form.edCodigo->Text(), QStringLiteral("000042"));
        QCOMPARE(d.lastLog(), QStringLiteral("Código 000042 novo: inclusão"));
        QCOMPARE(d.form.XollaMain->Situacao, stInc);
        QCOMPARE(Demo::focused(), d.form.edNome);

        Demo::type(QStringLiteral("pão de açúcar"));
        QCOMPARE(d.form.edNome->text(), QStringLiteral("PÃO DE AÇÚCAR"));
        Demo::key(Qt::Key_Tab);
        QCOMPARE(Demo::focused(), d.form.edData);
        Demo::type(QStringLiteral("31122012"));
        Demo::key(Qt::Key_Return);
        QCOMPARE(Demo::focused(), d.form.edValor);
        Demo::type(QStringLiteral("1234.56"));
        Demo::key(Qt::Key_Return);
        QCOMPARE(d.form.edValor->text(), QStringLiteral("1.234,56"));
        QCOMPARE(Demo::focused(), d.form.cbAtivo);
        Demo::key(Qt::Key_N);
        Demo::key(Qt::Key_Return);
        QCOMPARE(d.form.cbAtivo->Value(), QStringLiteral("N"));
        QCOMPARE(Demo::focused(), d.form.ckEstoque);
        Demo::key(Qt::Key_Space);
        Demo::key(Qt::Key_Return);
        QCOMPARE(d.form.ckEstoque->Value(), QStringLiteral("S"));
        QVERIFY(d.form.rgTipo->isAncestorOf(Demo::focused()));
        Demo::key(Qt::Key_Right);
        QCOMPARE(d.form.rgTipo->ItemIndex(), 1);
        Demo::key(Qt::Key_Return);
        QCOMPARE(Demo::focused(), d.form.mmObs);
        Demo::type(QStringLiteral("entrega às terças"));
        QCOMPARE(d.form.mmObs->Text(), QStringLiteral("ENTREGA ÀS TERÇAS"));

        // F2 asks and saves; the save clears the form
        d.messages.clear();
        Demo::key(Qt::Key_F2);
        QCOMPARE(d.messages, QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        QVERIFY(d.form.log().contains(QStringLiteral(
            "Salvar [mmObs]: inclusão código=000042 nome=PÃO DE AÇÚCAR data=12/31/2012 valor=1234.56 ativo=N "
            "estoque=S tipo=1")));
        QCOMPARE(d.lastLog(), QStringLiteral("Limpar [XollaMain]"));
        QCOMPARE(d.form.XollaMain->Situacao, stNil);
        QVERIFY(d.form.edNome->text().isEmpty());
        QCOMPARE(d.form.edValor->Text(), QStringLiteral("0.00"));
        QCOMPARE(d.form.ckEstoque->Value(), QStringLiteral("N"));
        QTRY_COMPARE(Demo::focused(), d.form.edCodigo);

        // the code typed again finds the record
        Demo::type(QStringLiteral("42"));
        Demo::key(Qt::Key_Tab);
        QCOMPARE(d.lastLog(), QStringLiteral("Código 000042 encontrado: alteração"));
        QCOMPARE(d.form.XollaMain->Situacao, stAlt);
        QCOMPARE(d.form.edNome->text(), QStringLiteral("PÃO DE AÇÚCAR"));
        QCOMPARE(d.form.edData->Date(), QStringLiteral("12/31/2012"));
        QCOMPARE(d.form.edValor->text(), QStringLiteral("1.234,56"));
        QCOMPARE(d.form.cbAtivo->Value(), QStringLiteral("N"));
        QCOMPARE(d.form.ckEstoque->Value(), QStringLiteral("S"));
        QCOMPARE(d.form.rgTipo->ItemIndex(), 1);

        // Shift+F2 asks and deletes
        d.messages.clear();
        Demo::key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(d.messages, QStringList{QStringLiteral("Confirma exclusão do registro?")});
        QCOMPARE(d.form.log().at(d.form.log().size() - 2), QStringLiteral("Excluir [edNome]: código=000042"));
        QCOMPARE(d.form.XollaMain->Situacao, stNil);
        QVERIFY(d.form.registro().codigo.isEmpty());
    }

    // F2 in the field being typed leaves it first as Tab would (its checks and its exit),
    // then saves; a field whose exit refuses keeps the focus and nothing is saved; a field
    // only passed through is not left again (the loaded record keeps what was typed).
    void saveLeavesTheTypedFieldFirst_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("code typed, F2 at once") << "codigo";
        QTest::newRow("date refused by its exit") << "data";
        QTest::newRow("code passed through, loaded record") << "carregado";
    }
    void saveLeavesTheTypedFieldFirst()
    {
        QFETCH(QString, caso);
        Demo d;
        QVERIFY(QTest::qWaitForWindowActive(&d.form));
        QTRY_COMPARE(Demo::focused(), d.form.edCodigo);
        if (caso == QLatin1String("codigo")) {
            Demo::type(QStringLiteral("7"));
            Demo::key(Qt::Key_F2);
            QCOMPARE(d.form.log().value(0), QStringLiteral("Código 000007 novo: inclusão"));
            QCOMPARE(d.messages, QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
            QCOMPARE(d.form.registro().codigo, QStringLiteral("000007"));
            return;
        }
        if (caso == QLatin1String("data")) {
            Demo::type(QStringLiteral("7"));
            Demo::key(Qt::Key_Return);
            Demo::type(QStringLiteral("pera"));
            Demo::key(Qt::Key_Return);
            QCOMPARE(Demo::focused(), d.form.edData);
            Demo::type(QStringLiteral("31022012"));
            Demo::key(Qt::Key_F2);
            QCOMPARE(d.messages, QStringList{QStringLiteral("'31/02/2012' não é uma data válida")});
            QTRY_COMPARE(Demo::focused(), d.form.edData);
            QVERIFY(d.form.registro().codigo.isEmpty());
            // mended, F2 again
            d.form.edData->selectAll();
            Demo::type(QStringLiteral("28022012"));
            Demo::key(Qt::Key_F2);
            QCOMPARE(d.form.registro().data, QStringLiteral("02/28/2012"));
            QCOMPARE(d.form.registro().nome, QStringLiteral("PERA"));
            return;
        }
        // a stored record loaded, a name typed, back to the code by Shift+Tab and F2 there:
        // the code was not typed, so it is not looked up again over the typed name
        Demo::type(QStringLiteral("7"));
        Demo::key(Qt::Key_Return);
        Demo::type(QStringLiteral("pera"));
        Demo::key(Qt::Key_F2);
        QCOMPARE(d.form.registro().nome, QStringLiteral("PERA"));
        QTRY_COMPARE(Demo::focused(), d.form.edCodigo);
        Demo::type(QStringLiteral("7"));
        Demo::key(Qt::Key_Return);
        QCOMPARE(d.form.XollaMain->Situacao, stAlt);
        d.form.edNome->selectAll();
        Demo::type(QStringLiteral("uva"));
        Demo::key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Demo::focused(), d.form.edCodigo);
        Demo::key(Qt::Key_F2);
        QCOMPARE(d.form.registro().nome, QStringLiteral("UVA"));
    }

    // The other commands from their keys, with the control as sender.
    void commandKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("line");
        QTest::newRow("F4") << int(Qt::Key_F4) << 0 << QStringLiteral("Pesquisar [edCodigo]: encontrado 000007");
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << QStringLiteral("Limpar [edCodigo]");
        QTest::newRow("F6") << int(Qt::Key_F6) << 0 << QStringLiteral("Relatório [edCodigo]: 1 registro(s)");
        QTest::newRow("F7") << int(Qt::Key_F7) << 0 << QStringLiteral("Anterior [edCodigo]: nenhum registro");
        QTest::newRow("F8") << int(Qt::Key_F8) << 0 << QStringLiteral("Posterior [edCodigo]: nenhum registro");
        QTest::newRow("Ctrl+F7") << int(Qt::Key_F7) << int(Qt::ControlModifier)
                                 << QStringLiteral("Primeiro [edCodigo]: 000007");
        QTest::newRow("Ctrl+F8") << int(Qt::Key_F8) << int(Qt::ControlModifier)
                                 << QStringLiteral("Último [edCodigo]: 000007");
        QTest::newRow("Ctrl+F2 nothing") << int(Qt::Key_F2) << int(Qt::ControlModifier) << QString();
        QTest::newRow("Alt+F4 nothing") << int(Qt::Key_F4) << int(Qt::AltModifier) << QString();
    }
    void commandKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, line);
        Demo d;
        QVERIFY(QTest::qWaitForWindowActive(&d.form));
        // one record saved by the button
        d.form.edCodigo->setText(QStringLiteral("7"));
        d.form.edCodigo->DoExit();
        d.form.edNome->setText(QStringLiteral("BALANÇA"));
        d.form.bSalvar->click();
        QCOMPARE(d.form.registro().codigo, QStringLiteral("000007"));
        const qsizetype before = d.form.log().size();
        d.form.edCodigo->setFocus();
        Demo::key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (line.isEmpty())
            QCOMPARE(d.form.log().size(), before);
        else
            QCOMPARE(d.form.log().value(before), line);
    }
};
QOR_TEST(TestQorDemoForm)

#include "tst_demoform.moc"
