/*
 * Drives the screens for types, countries, states, branches and cities by keyboard, each test with
 * its own fixture, and compares what they show with what the database holds. A table of Tela
 * entries feeds one common test: open the screen, type a key, fill the fields, save with F2 and
 * look the row up. A second class walks between stored records with F7 and F8, and a third opens
 * the same screens by name as windows of an MDI area. Rows a test depends on are written before
 * the screen opens.
 */
#include "CadastroTestSupport.h"

#include "UCadCid.h"
#include "UCadFil.h"
#include "UCadPais.h"
#include "UCadTipo.h"
#include "UCadUF.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "UQorTelas.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using qortest::CadastroFixture;

namespace {

// What one screen needs for the common table: how to open it, how to type a new record
// (its key first) and where the saved record is found.
struct Tela
{
    // Returns the screen ready for its key, with anything the key depends on already filled in.
    std::function<TfQorCadastro *(CadastroFixture &)> abre;
    QString digitado;  // what is typed into the key
    QString mostrado;  // the key after it was left
    // Runs after the key was left and casts to the concrete screen class, so it must belong to the
    // same screen that abre opens.
    std::function<void(TfQorCadastro *)> preenche;
    QString consulta;  // select of the saved key
    QString gravado;   // the key the record got
    TpSituacao depois; // the state after the save
};

// Opener for a screen that needs nothing before its key. The fixture arrives at call time, so the
// table can be built while there is no screen or database yet.
template <class F>
std::function<TfQorCadastro *(CadastroFixture &)> abre()
{
    return [](CadastroFixture &fx) -> TfQorCadastro * { return fx.open<F>(); };
}

// Built anew at each call. The initializers follow the order of the fields in Tela, and the map
// hands the screens out sorted by name, not in the order written here.
QMap<QString, Tela> telas()
{
    QMap<QString, Tela> t;
    t[QStringLiteral("tipos")] = {abre<TfCadTipo>(), QStringLiteral("7"), QStringLiteral("007"),
                                  [](TfQorCadastro *f) {
                                      CadastroFixture::fill(static_cast<TfCadTipo *>(f)->deTipo, QStringLiteral("CAIXA"));
                                  },
                                  QStringLiteral("select cdTipo from cadTipo where deTipo = 'CAIXA'"),
                                  QStringLiteral("001"), stNil};
    // The saved code 001 relies on newRecord() emptying cadPais first, since prepara() puts
    // country 010 there.
    t[QStringLiteral("países")] = {abre<TfCadPais>(), QStringLiteral("7"), QStringLiteral("007"),
                                   [](TfQorCadastro *f) {
                                       auto *p = static_cast<TfCadPais *>(f);
                                       CadastroFixture::fill(p->nmpais, QStringLiteral("BRASIL"));
                                       CadastroFixture::fill(p->cdPaisNfe, QStringLiteral("1058"));
                                   },
                                   QStringLiteral("select cdPais from cadPais where nmPais = 'BRASIL'"),
                                   QStringLiteral("001"), stNil};
    // The one key here that is kept as typed, apart from upper case. The query also checks fields
    // nobody filled: cdEcf must be stored as null and idConvenio as N.
    t[QStringLiteral("estados")] = {abre<TfCadUF>(), QStringLiteral("sp"), QStringLiteral("SP"),
                                    [](TfQorCadastro *f) {
                                        auto *u = static_cast<TfCadUF *>(f);
                                        CadastroFixture::fill(u->NmUF, QStringLiteral("SAO PAULO"));
                                        // 10 is completed to 010, the country that prepara()
                                        // inserts, and the query looks for it in that form.
                                        CadastroFixture::fill(u->cdPais, QStringLiteral("10"));
                                    },
                                    QStringLiteral("select cdUF from cadUF where nmUF = 'SAO PAULO' and cdPais = '010' "
                                                   "and cdEcf is null and idConvenio = 'N'"),
                                    QStringLiteral("SP"), stNil};
    // A branch is numbered within its company, so the company is filled before the key. The typed
    // 7 is not kept: the row ends up as 01/02, number 01 within company 02 and code 02 in cdFil.
    t[QStringLiteral("filiais")] = {[](CadastroFixture &fx) -> TfQorCadastro * {
                                        auto *f = fx.open<TfCadFil>();
                                        CadastroFixture::fill(f->cdEmp, QStringLiteral("2"));
                                        return f;
                                    },
                                    QStringLiteral("7"), QString() /* the number is assigned on save */,
                                    [](TfQorCadastro *f) {
                                        CadastroFixture::fill(static_cast<TfCadFil *>(f)->NmFil, QStringLiteral("NOVA"));
                                    },
                                    QStringLiteral("select cdFilEmp || '/' || cdFil from cadFil where nmFil = 'NOVA' "
                                                   "and cdEmp = '02'"),
                                    QStringLiteral("01/02"), stNil};
    // City codes have four digits, so 7 shows as 0007. This screen stays on the saved record
    // (stAlt), while the other four are cleared (stNil).
    t[QStringLiteral("cidades")] = {abre<TfCadCid>(), QStringLiteral("7"), QStringLiteral("0007"),
                                    [](TfQorCadastro *f) {
                                        auto *c = static_cast<TfCadCid *>(f);
                                        CadastroFixture::fill(c->nmCid, QStringLiteral("CAMPINAS"));
                                        CadastroFixture::fill(c->cdUF, QStringLiteral("SP"));
                                    },
                                    QStringLiteral("select cdCid from cadCid where nmCid = 'CAMPINAS'"),
                                    QStringLiteral("0001"), stAlt};
    return t;
}

// Rows the screens refer to: company 02 for branches, country 010 for states and state SP for
// cities. The country goes in before the state that names it.
void prepara(CadastroFixture &fx)
{
    fx.exec(QStringLiteral("insert into cadEmp (cdEmp, nmEmp) values ('02', 'SEGUNDA')"));
    fx.exec(QStringLiteral("insert into cadPais (cdPais, nmPais) values ('010', 'ARGENTINA')"));
    fx.exec(QStringLiteral("insert into cadUF (cdUF, nmUF, cdPais) values ('SP', 'SAO PAULO', '010')"));
}

} // namespace

class TestCadastrosComuns : public QObject
{
    Q_OBJECT
private slots:
    // Only the name travels in the data column; newRecord() uses it to look up the entry again.
    void newRecord_data()
    {
        QTest::addColumn<QString>("tela");
        // keys() returns a list of its own, which the loop keeps alive after the temporary map is
        // gone.
        for (const QString &n : telas().keys())
            QTest::newRow(n.toUtf8().constData()) << n;
    }
    void newRecord()
    {
        QFETCH(QString, tela);
        const Tela t = telas().value(tela);
        CadastroFixture fx;
        prepara(fx);
        // SP from prepara() would be found and loaded instead of starting a new record, and the
        // states name countries, so they are removed before the countries below.
        if (tela == QLatin1String("estados") || tela == QStringLiteral("países"))
            fx.exec(QStringLiteral("delete from cadUF"));
        if (tela == QStringLiteral("países"))
            fx.exec(QStringLiteral("delete from cadPais"));
        // Leaves the table empty, so the first free code is 0001 and the typed 0007 cannot be an
        // existing city.
        if (tela == QLatin1String("cidades"))
            fx.exec(QStringLiteral("delete from cadCid"));
        TfQorCadastro *f = t.abre(fx);

        // nothing loaded: save and delete do nothing
        CadastroFixture::key(Qt::Key_F2);
        // F2 with Shift is the delete key. Neither key may ask a question or change the state
        // while no record is loaded.
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(fx.state(), stNil);
        QVERIFY(fx.msg.requests.isEmpty());

        // the key is typed and left: padded, not found, a new record
        CadastroFixture::fill(f->Chave, t.digitado);
        QCOMPARE(f->Chave->Text(), t.mostrado);
        QCOMPARE(fx.state(), stInc);
        t.preenche(f);
        // Filling the fields must raise no message; if it does, the texts are printed with the
        // failure.
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(QLatin1Char('|'))));
        CadastroFixture::key(Qt::Key_F2);
        // The fixture answers Yes, so the save goes on after this question, and a further message
        // would make the lists differ.
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        // the typed code was replaced by the next free one (the state key is typed)
        QCOMPARE(fx.value(t.consulta), t.gravado);
        // The save leaves exactly one insert entry in the log.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from SYSLOG where idLog = 'I'")), QStringLiteral("1"));
        QCOMPARE(fx.state(), t.depois);
        // A cleared screen puts the cursor back where typing starts: FocoLimpar when the screen
        // sets one, else the key. A screen still on its record is not held to this.
        if (t.depois == stNil)
            QCOMPARE(CadastroFixture::focused(), f->FocoLimpar ? f->FocoLimpar : f->Chave);
    }
};
QOR_DB_TEST(TestCadastrosComuns)

class TestCadastrosNavegacao : public QObject
{
    Q_OBJECT
private slots:
    // From 9 the next country is 010. Compared as text, "9" sorts after "010" and there would be
    // no next record.
    void codesCompareAsIntegers()
    {
        CadastroFixture fx;
        fx.exec(QStringLiteral("delete from cadPais"));
        for (const char *c : {"001", "009", "010"})
            fx.exec(QStringLiteral("insert into cadPais (cdPais, nmPais) values ('%1', 'P%1')").arg(QLatin1String(c)));
        auto *f = fx.open<TfCadPais>();
        CadastroFixture::fill(f->cdpais, QStringLiteral("9"));
        // fill() left the key by Tab, so the focus goes back before F8 is pressed there.
        f->cdpais->setFocus();
        CadastroFixture::key(Qt::Key_F8);
        QCOMPARE(f->cdpais->Text(), QStringLiteral("010"));
        QCOMPARE(f->nmpais->text(), QStringLiteral("P010"));
        QCOMPARE(fx.state(), stAlt);
    }

    // With nothing typed in the key there is no record to start from: next, previous and first all
    // load AC, and only Ctrl+F8 goes to the other end, SP.
    void blankKeyGivesTheFirst_data()
    {
        QTest::addColumn<Qt::Key>("tecla");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<QString>("esperado");
        // The modifiers are wrapped as Qt::KeyboardModifiers because Qt Test requires streamed
        // values to have exactly the type of their column.
        QTest::newRow("next") << Qt::Key_F8 << Qt::KeyboardModifiers() << QStringLiteral("AC");
        QTest::newRow("previous") << Qt::Key_F7 << Qt::KeyboardModifiers() << QStringLiteral("AC");
        QTest::newRow("first") << Qt::Key_F7 << Qt::KeyboardModifiers(Qt::ControlModifier) << QStringLiteral("AC");
        QTest::newRow("last") << Qt::Key_F8 << Qt::KeyboardModifiers(Qt::ControlModifier) << QStringLiteral("SP");
    }
    void blankKeyGivesTheFirst()
    {
        QFETCH(Qt::Key, tecla);
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(QString, esperado);
        CadastroFixture fx;
        prepara(fx);
        // SP, BA and AC are inserted in reverse, so a walk in order of insertion would not give
        // the expected results.
        fx.exec(QStringLiteral("insert into cadUF (cdUF, nmUF, cdPais) values ('BA', 'BAHIA', '010')"));
        fx.exec(QStringLiteral("insert into cadUF (cdUF, nmUF, cdPais) values ('AC', 'ACRE', '010')"));
        auto *f = fx.open<TfCadUF>();
        CadastroFixture::key(tecla, mods);
        QCOMPARE(f->CdUF->Text(), esperado);
        QCOMPARE(fx.state(), stAlt);
    }

    // BA has a neighbour on each side; at either end the key stays on the same record instead of
    // wrapping round or clearing the screen.
    void statesAlphabetical_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<Qt::Key>("tecla");
        QTest::addColumn<QString>("para");
        QTest::newRow("BA previous") << QStringLiteral("BA") << Qt::Key_F7 << QStringLiteral("AC");
        QTest::newRow("BA next") << QStringLiteral("BA") << Qt::Key_F8 << QStringLiteral("SP");
        QTest::newRow("first previous") << QStringLiteral("AC") << Qt::Key_F7 << QStringLiteral("AC");
        QTest::newRow("last next") << QStringLiteral("SP") << Qt::Key_F8 << QStringLiteral("SP");
    }
    void statesAlphabetical()
    {
        QFETCH(QString, de);
        QFETCH(Qt::Key, tecla);
        QFETCH(QString, para);
        CadastroFixture fx;
        prepara(fx);
        fx.exec(QStringLiteral("insert into cadUF (cdUF, nmUF, cdPais) values ('BA', 'BAHIA', '010')"));
        fx.exec(QStringLiteral("insert into cadUF (cdUF, nmUF, cdPais) values ('AC', 'ACRE', '010')"));
        auto *f = fx.open<TfCadUF>();
        // Typing the code and leaving the field loads the record from which F7 or F8 then moves.
        CadastroFixture::fill(f->CdUF, de);
        f->CdUF->setFocus();
        CadastroFixture::key(tecla);
        QCOMPARE(f->CdUF->Text(), para);
        QCOMPARE(fx.state(), stAlt);
    }

    // Company 02 owns numbers 01 and 03, while 02 belongs to company 01. Moving on from 01 must
    // therefore reach 03 (B3) and skip A2.
    void branchesWithinTheirCompany()
    {
        CadastroFixture fx;
        prepara(fx);
        fx.exec(QStringLiteral("insert into cadFil (cdFil, nmFil, cdEmp, cdFilEmp) values ('02', 'B1', '02', '01')"));
        fx.exec(QStringLiteral("insert into cadFil (cdFil, nmFil, cdEmp, cdFilEmp) values ('03', 'A2', '01', '02')"));
        fx.exec(QStringLiteral("insert into cadFil (cdFil, nmFil, cdEmp, cdFilEmp) values ('04', 'B3', '02', '03')"));
        auto *f = fx.open<TfCadFil>();
        CadastroFixture::fill(f->cdEmp, QStringLiteral("2"));
        f->cdFilEmp->setFocus();
        CadastroFixture::key(Qt::Key_F8);
        QCOMPARE(f->cdFilEmp->Text(), QStringLiteral("01"));
        QCOMPARE(f->NmFil->text(), QStringLiteral("B1"));
        // Leaves the key and enters it again, so the second F8 starts from the number now shown.
        f->NmFil->setFocus();
        f->cdFilEmp->setFocus();
        CadastroFixture::key(Qt::Key_F8);
        QCOMPARE(f->cdFilEmp->Text(), QStringLiteral("03"));
        QCOMPARE(f->NmFil->text(), QStringLiteral("B3"));
        // The code across companies follows the record too: number 03 of company 02 is cdFil 04.
        QCOMPARE(f->CdFil->Text(), QStringLiteral("04"));
    }
};
QOR_DB_TEST(TestCadastrosNavegacao)

class TestCadastrosTelas : public QObject
{
    Q_OBJECT
private slots:
    void registeredAsChildWindows()
    {
        CadastroFixture fx;
        // Declared after the fixture and so destroyed before it: windows still open go while the
        // database exists.
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        pRegistraAreaTelas(&area);
        pRegistraTelas();
        // Name under which each screen is opened, and its window title. The first seven characters
        // of the title are the screen code passed to fAbreTela.
        const QList<QPair<QString, QString>> telas = {
            {QStringLiteral("CADTIPO"), QStringLiteral("CAD1800 - Cadastro de Tipos")},
            {QStringLiteral("CADPAIS"), QStringLiteral("CAD1600 - Cadastro de Países")},
            {QStringLiteral("CADUF"), QStringLiteral("CAD1500 - Cadastro de Estados")},
            {QStringLiteral("CADFIL"), QStringLiteral("CAD2100 - Cadastro de Filiais")},
            {QStringLiteral("CADCID"), QStringLiteral("CAD1300 - Cadastro de Cidades")}};
        for (const auto &t : telas) {
            QVERIFY(fTelaRegistrada(t.first));
            QCOMPARE(fAbreTela(nullptr, t.second.left(7), t.first), 0);
            QCOMPARE(fAbreTela(nullptr, t.second.left(7), t.first), 0); // the open one again
        }
        // Ten calls, five windows: opening a screen that is already open adds none.
        QCOMPARE(area.subWindowList().size(), 5);
        QStringList titulos;
        // Titles are gathered first and searched afterwards, so the order of the windows in the
        // area does not matter.
        for (QMdiSubWindow *s : area.subWindowList())
            titulos << fTelaDaJanela(s)->windowTitle();
        for (const auto &t : telas)
            QVERIFY2(titulos.contains(t.second), qPrintable(titulos.join(QLatin1Char('|'))));
        // Each screen has a global pointer that is set while it is open and must be null again
        // once it is closed.
        QVERIFY(fCadTipo && fCadPais && fCadUF && fCadFil && fCadCid);
        area.closeAllSubWindows();
        // Closed windows may be deleted later by the event loop, so these two checks wait instead
        // of testing at once.
        QTRY_COMPARE(area.subWindowList().size(), 0);
        QTRY_VERIFY(!fCadTipo && !fCadPais && !fCadUF && !fCadFil && !fCadCid);
        // The area is a local object; clearing the registration keeps later code from reaching it
        // after this function returns.
        pRegistraAreaTelas(nullptr);
    }
};
QOR_DB_TEST(TestCadastrosTelas)

#include "tst_cadastros.moc"
