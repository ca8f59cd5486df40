/*
 * Drives the type, state and branch forms as a user would, filling fields and pressing keys, then
 * compares the messages raised, the form's state and the stored rows. Each slot builds its own
 * fixture and form, so no rows or messages are meant to pass between slots. Leaving the key field
 * decides the state: stAlt when a row was loaded, stInc when the entry is new; an accepted F2 save
 * ends in stNil. Messages pile up in fx.msg, so it is cleared before a comparison with an exact
 * list, while last() is used where earlier messages may precede the one of interest.
 */
#include "CadastroTestSupport.h"

#include "UCadFil.h"
#include "UCadTipo.h"
#include "UCadUF.h"

using qortest::CadastroFixture;

class TestCadTipo : public QObject
{
    Q_OBJECT
private slots:
    // Comparison ignores case and leaves out the row being edited. It runs on leaving the field
    // and again on F2, so a user who ignores the first message still cannot store the duplicate.
    void duplicateDescriptions()
    {
        CadastroFixture fx;
        fx.exec(QStringLiteral("insert into cadTipo (cdTipo, deTipo) values ('001', 'Caixa')"));
        fx.exec(QStringLiteral("insert into cadTipo (cdTipo, deTipo) values ('002', 'SACO')"));
        auto *f = fx.open<TfCadTipo>();

        // a new type whose description differs from another's only in case: on exit and on save
        CadastroFixture::fill(f->cdTipo, QString());
        // An empty code is accepted here and starts a new record, unlike the empty company code in
        // the branch form.
        QCOMPARE(fx.state(), stInc);
        CadastroFixture::fill(f->deTipo, QStringLiteral("caixa"));
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Já existe um tipo com esta descrição")});
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().last(), QStringLiteral("Já existe um tipo com esta descrição"));
        // Still the two seeded rows, which shows that the refused save inserted nothing.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadTipo")), QStringLiteral("2"));

        // its own description passes (its own key is excluded)
        CadastroFixture::key(Qt::Key_F5);
        fx.msg.clear();
        // The short code is matched in its padded form: 1 finds the row stored as 001.
        CadastroFixture::fill(f->cdTipo, QStringLiteral("1"));
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(f->deTipo->text(), QStringLiteral("Caixa"));
        CadastroFixture::fill(f->deTipo, QStringLiteral("CAIXA GRANDE"));
        CadastroFixture::key(Qt::Key_F2);
        // The exact list matters: the confirmation is the sole message, so neither leaving the
        // description nor saving raised the duplicate warning.
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        QCOMPARE(fx.value(QStringLiteral("select deTipo from cadTipo where cdTipo = '001'")), QStringLiteral("CAIXA GRANDE"));
        QCOMPARE(fx.state(), stNil);

        // a code typed over a loaded type whose description belongs to another: nothing loads
        fx.msg.clear();
        // Loads 002 with SACO, the starting point for typing another code over it.
        CadastroFixture::fill(f->cdTipo, QStringLiteral("2"));
        f->cdTipo->setFocus();
        // With the old code selected, the typed 1 replaces it instead of being added to it.
        f->cdTipo->selectAll();
        CadastroFixture::type(QStringLiteral("1"));
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Já existe um tipo com esta descrição")});
        // The check pairs the new code 001 with the SACO still on screen, which belongs to 002, so
        // it refuses before 001 and its CAIXA GRANDE can be loaded.
        QCOMPARE(f->deTipo->text(), QStringLiteral("SACO"));
    }

    void requiredOnlyOnSave()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfCadTipo>();
        CadastroFixture::fill(f->cdTipo, QString());
        CadastroFixture::fill(f->deTipo, QStringLiteral("   "));
        // Leaving a blank description is silent, so the user can move about the form before
        // filling it.
        QVERIFY(fx.msg.requests.isEmpty());
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().last(), QStringLiteral("Campo requerido"));
        QCOMPARE(fx.msg.requests.last().kind, QorMessageRequest::Information);
        QCOMPARE(CadastroFixture::focused(), f->deTipo);
        // The three spaces count as no value and are gone from the field after the refused save.
        QCOMPARE(f->deTipo->text(), QString());
    }
};
QOR_DB_TEST(TestCadTipo)

class TestCadUF : public QObject
{
    Q_OBJECT
private slots:
    void countryAndRateChecks()
    {
        CadastroFixture fx;
        fx.exec(QStringLiteral("insert into cadPais (cdPais, nmPais) values ('001', 'BRASIL')"));
        fx.exec(QStringLiteral("insert into cadEcf (cdEcf, deEcf, idTipo) values ('01', 'ISENTO', 'I')"));
        auto *f = fx.open<TfCadUF>();
        CadastroFixture::fill(f->CdUF, QStringLiteral("mg"));
        // The state code is turned to upper case on entry, which is why the later query can look
        // for MG.
        QCOMPARE(f->CdUF->Text(), QStringLiteral("MG"));
        QCOMPARE(fx.state(), stInc);
        CadastroFixture::fill(f->NmUF, QStringLiteral("MINAS"));
        // Only country 001 is seeded, so 2 has no match; the message comes on exit and the focus
        // goes back to the field.
        CadastroFixture::fill(f->cdPais, QStringLiteral("2"));
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Código de país não cadastrado")});
        QCOMPARE(CadastroFixture::focused(), f->cdPais);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().last(), QStringLiteral("Código de país não cadastrado"));
        // Relies on cadUF being empty when the slot starts, since no state is seeded.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadUF")), QStringLiteral("0"));

        fx.msg.clear();
        CadastroFixture::fill(f->cdPais, QStringLiteral("1"));
        QCOMPARE(f->nmPais->text(), QStringLiteral("BRASIL"));
        CadastroFixture::fill(f->cdEcf, QStringLiteral("9"));
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Código de alíquota de ECF não cadastrado")});
        fx.msg.clear();
        CadastroFixture::fill(f->cdEcf, QStringLiteral("1"));
        QCOMPARE(f->deEcf->text(), QStringLiteral("ISENTO"));
        QCOMPARE(f->idTipoEcf->text().trimmed(), QStringLiteral("I - Isento"));
        CadastroFixture::fill(f->peIcms, QStringLiteral("18"));
        f->idConvenio->setChecked(true);
        CadastroFixture::key(Qt::Key_F2);
        // One string checks four columns: country 001, rate code 01, 18 and S for the ticked box
        // give 0010118S. The cast keeps decimals of the percentage out of the text.
        QCOMPARE(fx.value(QStringLiteral("select cdPais || cdEcf || cast(peIcms as integer) || idConvenio from cadUF "
                                         "where cdUF = 'MG'")),
                 QStringLiteral("0010118S"));

        // loaded with its joins
        CadastroFixture::fill(f->CdUF, QStringLiteral("MG"));
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(f->nmPais->text(), QStringLiteral("BRASIL"));
        QCOMPARE(f->idTipoEcf->text().trimmed(), QStringLiteral("I - Isento"));
        QVERIFY(f->idConvenio->isChecked());
    }

    // A state loads only together with its country. Row XX exists but points to country 999, which
    // is not seeded, so the form treats the code as new and leaves the name empty.
    void stateWithoutItsCountryIsNew()
    {
        CadastroFixture fx;
        fx.exec(QStringLiteral("insert into cadUF (cdUF, nmUF, cdPais) values ('XX', 'SEM PAIS', '999')"));
        auto *f = fx.open<TfCadUF>();
        CadastroFixture::fill(f->CdUF, QStringLiteral("XX"));
        QCOMPARE(fx.state(), stInc);
        QCOMPARE(f->NmUF->text(), QString());
    }
};
QOR_DB_TEST(TestCadUF)

class TestCadFil : public QObject
{
    Q_OBJECT
private slots:
    // Uses company 01 and its branch 01, which the fixture must supply because this slot inserts
    // nothing. An empty company code is refused just like an unknown one.
    void companyIsChecked()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfCadFil>();
        CadastroFixture::fill(f->cdEmp, QString());
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Empresa não cadastrada")});
        QCOMPARE(fx.msg.requests.last().kind, QorMessageRequest::Warning);
        QCOMPARE(CadastroFixture::focused(), f->cdEmp);
        fx.msg.clear();
        CadastroFixture::fill(f->cdEmp, QStringLiteral("9"));
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Empresa não cadastrada")});
        fx.msg.clear();
        CadastroFixture::fill(f->cdEmp, QStringLiteral("1"));
        QVERIFY(fx.msg.requests.isEmpty());
        QCOMPARE(f->nmEmp->text(), QStringLiteral("EMPRESA"));
        // A branch is found by company and number together; its own code, CdFil, is filled from
        // the row and stays hidden.
        CadastroFixture::fill(f->cdFilEmp, QStringLiteral("1"));
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(f->NmFil->text(), QStringLiteral("MATRIZ"));
        QCOMPARE(f->CdFil->Text(), QStringLiteral("01"));
        QVERIFY(!f->CdFil->isVisible());
    }

    // The number cdFilEmp may repeat across companies but not within one, while cdFil identifies
    // the row whichever company holds it.
    void moveIntoTakenNumberIsRefused()
    {
        CadastroFixture fx;
        fx.exec(QStringLiteral("insert into cadEmp (cdEmp, nmEmp) values ('02', 'SEGUNDA')"));
        fx.exec(QStringLiteral("insert into cadFil (cdFil, nmFil, cdEmp, cdFilEmp) values ('02', 'OUTRA', '02', '01')"));
        fx.exec(QStringLiteral("insert into cadFil (cdFil, nmFil, cdEmp, cdFilEmp) values ('03', 'LIVRE', '02', '05')"));
        auto *f = fx.open<TfCadFil>();
        CadastroFixture::fill(f->cdEmp, QStringLiteral("1"));
        CadastroFixture::fill(f->cdFilEmp, QStringLiteral("1"));
        // From here a changed company edits the loaded branch instead of starting another search,
        // which is how a move is made.
        QCOMPARE(fx.state(), stAlt);
        // company 02 already has a branch number 01
        CadastroFixture::fill(f->cdEmp, QStringLiteral("2"));
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().last(), QStringLiteral("Já existe uma filial com este número nesta empresa."));
        // Read by cdFil, the row still belongs to company 01, so the refusal left it untouched;
        // the form also stays in stAlt, open for correction.
        QCOMPARE(fx.value(QStringLiteral("select cdEmp from cadFil where cdFil = '01'")), QStringLiteral("01"));
        QCOMPARE(fx.state(), stAlt);

        // number 05 of company 02 moves to company 01, keeping its number and code
        fx.msg.clear();
        CadastroFixture::fill(f->cdEmp, QStringLiteral("2"));
        CadastroFixture::fill(f->cdFilEmp, QStringLiteral("5"));
        CadastroFixture::fill(f->cdEmp, QStringLiteral("1"));
        CadastroFixture::key(Qt::Key_F2);
        // Company 01 followed by number 05 gives 0105, found under the unchanged code 03. The move
        // passes because company 01 has no number 05 yet.
        QCOMPARE(fx.value(QStringLiteral("select cdEmp || cdFilEmp from cadFil where cdFil = '03'")), QStringLiteral("0105"));
        QCOMPARE(fx.state(), stNil);
    }
};
QOR_DB_TEST(TestCadFil)

#include "tst_cadtelas.moc"
