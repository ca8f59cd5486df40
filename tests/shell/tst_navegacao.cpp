// Record navigation on a screen with a key field and two data fields: the keys and the
// toolbar's four buttons load the record reached through the key's own exit handling,
// wherever the focus is.

#include "FbClient.h"
#include "QorControls.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "QorTestUsuarios.h"
#include "QorXolla.h"
#include "UQorChamaTela.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorMontaSQL.h"
#include "UQorSQL.h"
#include "UQorTelas.h"
#include "UQorUtils.h"
#include "USys0001.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using qortest::exec;

// Only cdCod carries a load: leaving it runs the select that fills deNome and deObs. The XollaMain
// handlers pass just the key field to pNavegaRegistro, so the two data fields can change only if
// the key's exit handler runs too.
class TfTelaNav : public QWidget
{
    Q_OBJECT
public:
    explicit TfTelaNav(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName("fTelaNav");
        XollaMain = new TQorXolla(this);
        XollaMain->setObjectName("XollaMain");
        cdCod = new TQorEdit(this);
        // The object names of the three edits are what keys() searches with findChild, so they
        // must match the strings in keys_data().
        cdCod->setObjectName("cdCod");
        deNome = new TQorEdit(this);
        deNome->setObjectName("deNome");
        deObs = new TQorEdit(this);
        deObs->setObjectName("deObs");
        auto *v = new QVBoxLayout(this);
        for (TQorEdit *e : {cdCod, deNome, deObs}) {
            e->XollaMain = XollaMain;
            v->addWidget(e);
        }
        cdCod->OnExit = [this](QObject *) {
            ++carregamentos;
            // CD is a varchar column, so the key goes into the condition as quoted text. A NULL
            // column has to leave its edit empty: key 2 must end as DOIS and a blank note.
            fSQLSelect(this, {"NOME", "OBS"}, "NAVREG", "CD = " + fAspas(cdCod->text()), {deNome, deObs});
        };
        // Builds one handler per direction. The inner lambda holds its own copy of direcao, so it
        // stays valid after the constructor returns; the alias in "a.CD" must agree with the one
        // in "NAVREG a".
        auto navega = [this](QChar direcao) {
            return [this, direcao](QObject *) { pNavegaRegistro(this, cdCod, "a.CD", "NAVREG a", direcao, QString(), QString()); };
        };
        XollaMain->OnPrimeiro = navega(u'P');
        XollaMain->OnAnterior = navega(u'A');
        XollaMain->OnPosterior = navega(u'S');
        XollaMain->OnUltimo = navega(u'U');
        resize(300, 150);
    }
    TQorXolla *XollaMain;
    TQorEdit *cdCod;
    TQorEdit *deNome;
    TQorEdit *deObs;
    int carregamentos = 0;
};

// Joins the three fields so that one comparison also catches a stale one: "2|DOIS|" ends in a bar
// because the note is empty.
QString mostrado(const TfTelaNav *t)
{
    return t->cdCod->text() + "|" + t->deNome->text() + "|" + t->deObs->text();
}

} // namespace

// The test functions share one database, filled once. keys() builds the screen directly, while
// toolbarButtons() opens it through the main window by its registered name.
class TestRecordNavigation : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    // Valid only between initTestCase() and cleanupTestCase(), since m_db is null outside them.
    fb::Attachment &db() { return m_db->db(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        exec(db(), "create table NAVREG (CD varchar(6), NOME varchar(20), OBS varchar(20))");
        // The keys tell numeric order from text order: as text they would sort 1, 10, 2. The NULL
        // note between two filled ones exposes a value left over from the previous record.
        exec(db(), "insert into NAVREG values ('1', 'UM', 'PRIMEIRO')");
        exec(db(), "insert into NAVREG values ('2', 'DOIS', NULL)");
        exec(db(), "insert into NAVREG values ('10', 'DEZ', 'ULTIMO')");
        qortest::addMenuScreen(db(), {.cdTela = "SYS9300", .deTela = "Navegacao", .cdObj = "TELANAV", .nuSubMenu = 3});
        qortest::grant(db(), "01", "SYS9300");
        QorTela t;
        t.cria = [](QWidget *dono) { return new TfTelaNav(dono); };
        // The name must equal the cdObj of the menu row above and the one given to fAbreTela in
        // toolbarButtons().
        pRegistraTela("TELANAV", t);
        pDefineUsuario("adm");
        pDefineFilial("01");
    }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    void keys_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::newRow("focus on the key") << "cdCod";
        QTest::newRow("focus on the name") << "deNome";
        QTest::newRow("focus on the note") << "deObs";
    }
    void keys()
    {
        QFETCH(QString, campo);
        TfTelaNav t;
        t.show();
        // Without an active window QApplication::focusWidget() is null, and the key presses below
        // would have no target.
        QVERIFY(QTest::qWaitForWindowActive(&t));
        auto *f = t.findChild<QWidget *>(campo);
        f->setFocus();
        QTRY_VERIFY(f->hasFocus());
        struct Passo
        {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            const char *shown;
        };
        // The steps are cumulative: each starts from the record the previous one left, so
        // inserting or reordering one changes what the later ones must show.
        const Passo passos[] = {
            {Qt::Key_F8, Qt::NoModifier, "1|UM|PRIMEIRO"}, // next from an empty screen: the first
            {Qt::Key_F8, Qt::NoModifier, "2|DOIS|"},       // the note of 1 does not stay under 2
            {Qt::Key_F8, Qt::NoModifier, "10|DEZ|ULTIMO"},
            {Qt::Key_F8, Qt::NoModifier, "10|DEZ|ULTIMO"}, // nothing beyond the last
            {Qt::Key_F7, Qt::NoModifier, "2|DOIS|"},
            {Qt::Key_F7, Qt::ControlModifier, "1|UM|PRIMEIRO"},
            {Qt::Key_F8, Qt::ControlModifier, "10|DEZ|ULTIMO"}, // last by number: 10, not 2
            {Qt::Key_F7, Qt::NoModifier, "2|DOIS|"},
        };
        for (const Passo &p : passos) {
            QTest::keyClick(QApplication::focusWidget(), p.key, p.mods);
            QCOMPARE(mostrado(&t), QString(p.shown));
            QCOMPARE(QApplication::focusWidget(), f); // the focus stays where it was
        }
    }

    void toolbarButtons()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(fAbreTela(nullptr, "SYS9300", "TELANAV"), 0);
        QMdiSubWindow *sub = w.mdiArea->subWindowList().value(0);
        QVERIFY(sub);
        // The cast gives null if the subwindow holds some other screen, and it relies on Q_OBJECT
        // in TfTelaNav.
        auto *t = qobject_cast<TfTelaNav *>(fTelaDaJanela(sub));
        QVERIFY(t);
        w.mdiArea->setActiveSubWindow(sub);
        // Starts from a data field with the key still empty, so the first click must reach 10
        // without a current record.
        t->deObs->setFocus();
        w.bUltimo->click();
        QCOMPARE(mostrado(t), QString("10|DEZ|ULTIMO"));
        w.bAnterior->click();
        QCOMPARE(mostrado(t), QString("2|DOIS|"));
        w.bPrimeiro->click();
        QCOMPARE(mostrado(t), QString("1|UM|PRIMEIRO"));
        w.bPosterior->click();
        QCOMPARE(mostrado(t), QString("2|DOIS|"));
        sub->close();
    }

    void textOfEveryKind()
    {
        TQorDateEdit data;
        data.setDate("05/02/2013");
        // The first two parts of the date change places between what setDate takes and the text
        // returned; an empty date gives empty text.
        QCOMPARE(fTextoComponente(nullptr, &data), QString("02/05/2013"));
        data.setDate(QString());
        QCOMPARE(fTextoComponente(nullptr, &data), QString());
        TQorNumericEdit numero;
        // The raw value counts ten-thousandths, so this is 1234.5678. The text is rounded to two
        // places, as cutting would give 1234.56, and has no thousands separator.
        numero.setValue(Currency::fromRaw(12345678));
        QCOMPARE(fTextoComponente(nullptr, &numero), QString("1234.57"));
        TQorEdit texto;
        texto.setText("ABC");
        QCOMPARE(fTextoComponente(nullptr, &texto), QString("ABC"));
        QLineEdit simples; // not one of the system's controls
        simples.setText("X");
        QCOMPARE(fTextoComponente(nullptr, &simples), QString());
    }
};
QOR_DB_TEST(TestRecordNavigation)

#include "tst_navegacao.moc"
