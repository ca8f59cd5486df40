/*
 * Drives the TfCadCliFor partner screen as a user would, through keys, typed text and focus, and
 * checks both what the screen shows and what the database then holds. Each test builds its own
 * CadastroFixture, seeds the shared rows with preparaParceiros, except the one on recorded
 * parameters, and opens the screen with abre. Switches, rights and rows that shape the screen go
 * in before the opening, because the screen takes them from the database when it opens. Most tests
 * then fill the code field, which decides between an existing partner (stAlt) and a new one
 * (stInc), and save with F2. Messages are collected in fx.msg, which also supplies the answers to
 * questions.
 */
#include "CadastroTestSupport.h"

#include "UCadCliFor.h"
#include "UQorRestricao.h"

#include <QLabel>
#include <QTabWidget>

using qortest::CadastroFixture;

namespace {

// Seeds the rows that the tests refer to by code: the city and postal code that
// typedCodeLoadsThePartner attaches to its partner, employees 0001 and 0002 for
// limitedUserSeesOwnPartners, and price list 000001 for unknownPriceListIsEmptied. It has to run
// before parceiro and abre. Changing a code or a name here breaks the expected texts of those
// tests.
void preparaParceiros(CadastroFixture &fx)
{
    // Branch 01 is the current one for the tests that follow. parceiro ties its partners to it,
    // and a new partner's own branch row is expected under 01.
    pDefineFilial(QStringLiteral("01"));
    // A second branch has to exist so that duplicateTaxNumberAcrossBranches can hold a partner
    // that belongs to a branch other than the current one.
    qortest::addBranch(fx.db(), "02", "FILIAL 2", "01", "02");
    fx.exec(QStringLiteral("insert into CADUF (cdUF, nmUF) values ('SP', 'SAO PAULO')"));
    fx.exec(QStringLiteral("insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CAMPINAS', 'SP')"));
    fx.exec(QStringLiteral("insert into CADCEP (cdCid, cdCep, nmLogra) values ('0001', '13010000', 'RUA A')"));
    fx.exec(QStringLiteral("insert into CADFUNC (cdFunc, nmFunc, idAtivo) values ('0001', 'ANA', 'S')"));
    fx.exec(QStringLiteral("insert into CADFUNC (cdFunc, nmFunc, idAtivo) values ('0002', 'BRUNO', 'S')"));
    fx.exec(QStringLiteral("insert into CADPRECO (CdPreco, DePreco) values ('000001', 'TABELA 1')"));
}

// Inserts a customer that is neither supplier nor carrier, plus its row for branch 01. extra and
// valores are raw SQL tails for the column list and the value list, so each starts with a comma
// and both must name the same number of items. For example ", tpStatus" goes with ", 'C'". Left
// out, both are empty and the statement stays valid. The code is stored as given, so callers pass
// all six digits.
void parceiro(CadastroFixture &fx, const QString &codigo, const QString &nome, const QString &extra = QString(),
              const QString &valores = QString())
{
    // The four texts go to one arg call, which replaces the markers in a single pass. A percent
    // sign inside a name or value is therefore not taken for a marker, as it could be with chained
    // arg calls.
    fx.exec(QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran%1) values ('%2', '%3', 'S', "
                           "'N', 'N'%4)")
                .arg(extra, codigo, nome, valores));
    // The partner gets its row for branch 01 as well, shown there through IdMostrar 'S'. The
    // delete test counts this row as one of its ten.
    fx.exec(QStringLiteral("insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) values ('%1', '01', 'S')")
                .arg(codigo));
}

// Opens the screen on the fixture's database. Parameters have to be updated before this call.
// fieldsBySwitches changes them with a screen already open and calls this again to see the effect,
// using the new pointer from then on.
TfCadCliFor *abre(CadastroFixture &fx)
{
    auto *f = fx.open<TfCadCliFor>();
    return f;
}

// Saves by F2 from the key, answering the question Yes.
void salva(TfCadCliFor *f)
{
    // Focus goes to the name first, so that the field being edited is left and F2 is pressed
    // outside the grids, where the tests on contacts press it on purpose. The event passes before
    // and after let pending focus and key work finish before the caller checks anything. The reply
    // to the question comes from fx.msg, not from here.
    f->NmCliFor->setFocus();
    QApplication::processEvents();
    CadastroFixture::key(Qt::Key_F2);
    QApplication::processEvents();
}

} // namespace

// Qt Test calls each private slot as a test, and a slot with a _data partner once for each row of
// its table. The fixture is a local variable of the slot, so each row starts with its own fixture
// and no test depends on what another one saved.
class TestCadCliFor : public QObject
{
    Q_OBJECT
private slots:
    // Covers loading by code: "12" is completed to 000012 when the field is left, the partner is
    // found and the state becomes stAlt. City and street names are not stored in the inserted
    // partner row, which holds just their codes, so seeing CAMPINAS and RUA A proves the lookups
    // ran too.
    void typedCodeLoadsThePartner()
    {
        CadastroFixture fx;
        preparaParceiros(fx);
        // The two tails are matched by position: tpStatus 'C', cdCid '0001', cdCep '13010000'. The
        // last two must exist among the rows of preparaParceiros for the names to be found.
        parceiro(fx, QStringLiteral("000012"), QStringLiteral("DOZE LTDA"), QStringLiteral(", tpStatus, cdCid, cdCep"),
                 QStringLiteral(", 'C', '0001', '13010000'"));
        auto *f = abre(fx);
        CadastroFixture::fill(f->CdCliFor, QStringLiteral("12"));
        QCOMPARE(f->CdCliFor->Text(), QStringLiteral("000012"));
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(f->NmCliFor->text(), QStringLiteral("DOZE LTDA"));
        QCOMPARE(f->campo<TQorEdit>(QStringLiteral("NmCid"))->text(), QStringLiteral("CAMPINAS"));
        QCOMPARE(f->campo<TQorEdit>(QStringLiteral("NmLogra"))->text(), QStringLiteral("RUA A"));
        // Status 'C' is expected as a red warning text. The other statuses are in
        // statusTextAndColour. Spaces around the text are ignored.
        QCOMPARE(f->tpStatus->text().trimmed(), QStringLiteral("ATENÇÃO"));
        QCOMPARE(f->tpStatus->palette().color(QPalette::Text), QColor(Qt::red));
        // The partner was inserted as customer and nothing else, which is the case that gives this
        // label. nameLabelFollowsRoles shows it changing once the supplier role is added.
        QCOMPARE(f->lbNmCliFor->text(), QStringLiteral("Cliente:"));
        QVERIFY(f->idCli->isChecked());
    }

    // A region code is found typed with or without its leading zeros ("03" was padded into
    // "0003" and refused) and is saved as the registry holds it.
    void regionCodeAsStored_data()
    {
        // digitado is what is typed, guardado the code expected both in the field and in the saved
        // row, and descricao the region name shown beside it.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("two characters") << "03" << "03" << "SERRA";
        QTest::newRow("without its zero") << "3" << "03" << "SERRA";
        QTest::newRow("four characters") << "0004" << "0004" << "PLANALTO";
        QTest::newRow("without its zeros") << "4" << "0004" << "PLANALTO";
        // An empty guardado marks the row whose code must be refused. The test returns after
        // checking the message and does not save.
        QTest::newRow("no such region") << "7" << "" << "";
    }
    // The registry holds one region of two characters and one of four, so padding to a fixed width
    // cannot satisfy all rows. "3" has to find 03 and "4" has to find 0004, and in both cases the
    // partner must be saved with the code in the registry's own width.
    void regionCodeAsStored()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, guardado);
        QFETCH(QString, descricao);
        CadastroFixture fx;
        preparaParceiros(fx);
        fx.exec(QStringLiteral("insert into cadRegiao (cdRegiao, deRegiao) values ('03', 'SERRA')"));
        fx.exec(QStringLiteral("insert into cadRegiao (cdRegiao, deRegiao) values ('0004', 'PLANALTO')"));
        parceiro(fx, QStringLiteral("000012"), QStringLiteral("DOZE LTDA"));
        auto *f = abre(fx);
        CadastroFixture::fill(f->CdCliFor, QStringLiteral("12"));
        QCOMPARE(fx.state(), stAlt);
        // Messages from opening and loading are dropped here, so that the counts below concern the
        // region field alone.
        fx.msg.clear();
        auto *regiao = f->campo<TQorComboEdit>(QStringLiteral("CdRegiao"));
        CadastroFixture::fill(regiao, digitado);
        if (guardado.isEmpty()) {
            QCOMPARE(fx.msg.texts().size(), 1); // "Região não Cadastrada"
            return;
        }
        // On failure the collected messages are printed, joined by a bar, which tells at once
        // which refusal came up.
        QVERIFY2(fx.msg.texts().isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        // The field itself must change to the stored form, so typing "4" leaves 0004 on the screen
        // before anything is saved.
        QCOMPARE(regiao->Text(), guardado);
        QCOMPARE(f->campo<TQorEdit>(QStringLiteral("DeRegiao"))->text(), descricao);
        fx.msg.answer = QorAnswer::Yes;
        salva(f);
        // Polls until the row holds the code or the wait runs out, so a save that ends in a later
        // pass of the event loop still counts.
        QTRY_COMPARE(fx.value(QStringLiteral("select cdRegiao from CADCLIFOR where cdCliFor = '000012'")), guardado);
    }

    // status is a piece of SQL, with its quotes included, so that the last row can pass a bare
    // null. An invalid QColor stands for "no colour of its own": the test then expects the form's
    // normal text colour.
    void statusTextAndColour_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QColor>("cor");
        QTest::newRow("collection") << QStringLiteral("'E'") << QStringLiteral("EM COBRANÇA") << QColor(Qt::blue);
        QTest::newRow("inactive") << QStringLiteral("'I'") << QStringLiteral("INATIVO") << QColor();
        QTest::newRow("none") << QStringLiteral("null") << QStringLiteral("SEM RESTRIÇÕES") << QColor();
    }
    // Loads a partner with the given status and checks the text and the colour together. With 'E'
    // the text must be blue. With 'I' or null it must look like any other text of the form.
    void statusTextAndColour()
    {
        QFETCH(QString, status);
        QFETCH(QString, texto);
        QFETCH(QColor, cor);
        CadastroFixture fx;
        preparaParceiros(fx);
        parceiro(fx, QStringLiteral("000003"), QStringLiteral("TRES"), QStringLiteral(", tpStatus"), QStringLiteral(", ") + status);
        auto *f = abre(fx);
        CadastroFixture::fill(f->CdCliFor, QStringLiteral("3"));
        QCOMPARE(f->tpStatus->text().trimmed(), texto);
        // The expected default is read from the form's palette and not written as a fixed colour,
        // so the check holds under whatever theme the test runs with.
        QCOMPARE(f->tpStatus->palette().color(QPalette::Text),
                 cor.isValid() ? cor : f->palette().color(QPalette::WindowText));
    }

    // Follows a new partner from an unknown code to a second save. The screen must stay on the
    // partner after the first save, in state stAlt and with the new number, since otherwise the
    // second save would insert another row.
    void newPartnerNumberedWithBranchRowAndStays()
    {
        CadastroFixture fx;
        preparaParceiros(fx);
        auto *f = abre(fx);
        CadastroFixture::fill(f->CdCliFor, QStringLiteral("55"));
        // Code 55 is not in the table, so leaving the field opens a new record instead of loading
        // one.
        QCOMPARE(fx.state(), stInc);
        CadastroFixture::fill(f->NmCliFor, QStringLiteral("PRIMEIRO"));
        f->idCli->setChecked(true);
        salva(f);
        // The whole list is compared, so the confirmation must be the one message shown: an extra
        // warning fails the test as well.
        QVERIFY2(fx.msg.texts() == QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")},
                 qPrintable(fx.msg.texts().join(u'|')));
        // the typed code is replaced: the first partner of an empty table
        QCOMPARE(f->CdCliFor->Text(), QStringLiteral("000001"));
        QCOMPARE(fx.state(), stAlt);
        // The columns are joined into one text and read in order: PRIMEIRO, then S for idCli, N
        // for idFor, O for tpEstCiv, M for idSexo, N for idMail, S for idReplicar and S for
        // idSomaIR. A null in tpPessoa would show as NULO, so the text also proves that column is
        // empty and not null. In SQL a null in one of the other columns would make the whole
        // result null. The closing dot marks the end of the value.
        QCOMPARE(fx.value(QStringLiteral("select nmCliFor || idCli || idFor || tpEstCiv || idSexo || idMail || "
                                         "idReplicar || idSomaIR || coalesce(tpPessoa, 'NULO') || '.' from cadCliFor")),
                 QStringLiteral("PRIMEIROSNOMNSS."));
        // Saving the partner also has to write its row for the current branch, and the branch grid
        // must show that row without the partner being loaded again.
        QCOMPARE(fx.value(QStringLiteral("select CdFilial || IdMostrar from CadCliForFil where CdCliForFil = '000001'")),
                 QStringLiteral("01S"));
        QCOMPARE(f->GdCadCliForFil->AsStr(1, 1), QStringLiteral("01"));
        // the next save updates the same partner
        CadastroFixture::fill(f->NmCliFor, QStringLiteral("PRIMEIRO NOME"));
        salva(f);
        // One row in the table proves that the second F2 changed the partner and did not insert a
        // copy.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCliFor")), QStringLiteral("1"));
        QCOMPARE(fx.value(QStringLiteral("select nmCliFor from cadCliFor")), QStringLiteral("PRIMEIRO NOME"));
    }

    // A new partner has no class, type, tax regime, sending form or consolidation until they
    // are chosen: the boxes are empty once the code is left, the row holds NULL there, and
    // the partner loaded again shows the same, with its registration day under "Cadastrado".
    void newPartnerShowsWhatIsSaved_data()
    {
        // With limpa the screen is cleared by F5 before the code is left. Both ways into a new
        // record must give the same empty boxes.
        QTest::addColumn<bool>("limpa");
        QTest::newRow("code left at once") << false;
        QTest::newRow("F5 first") << true;
    }
    void newPartnerShowsWhatIsSaved()
    {
        QFETCH(bool, limpa);
        CadastroFixture fx;
        preparaParceiros(fx);
        auto *f = abre(fx);
        // These are control names, looked up through campo. All five must be combo boxes, because
        // semEscolha asks for them as TQorComboBox.
        const QStringList caixas{QStringLiteral("TpNivel"), QStringLiteral("TpCli"), QStringLiteral("TpRegimeTrib"),
                                 QStringLiteral("tpEnvio"), QStringLiteral("idConsolida")};
        // Returns "name=text" for each box that shows a choice, joined by a bar, and an empty text
        // when none does. Comparing with an empty string therefore checks all five boxes at once,
        // and a failure names the ones that were filled.
        auto semEscolha = [&] {
            QStringList escolhidas;
            for (const QString &n : caixas)
                if (auto *c = f->campo<TQorComboBox>(n); !c->currentText().trimmed().isEmpty())
                    escolhidas << n + u'=' + c->currentText();
            return escolhidas.join(u'|');
        };
        // the empty screen shows no choice the save would not store
        QCOMPARE(semEscolha(), QString());
        if (limpa)
            CadastroFixture::key(Qt::Key_F5);
        QCOMPARE(semEscolha(), QString());
        QCOMPARE(CadastroFixture::focused(), static_cast<QWidget *>(f->CdCliFor));
        // Tab leaves the empty code field, which starts a new partner and takes the focus to the
        // name. The typing that follows goes to whatever has the focus, so the focus checks around
        // it are part of the path.
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.state(), stInc);
        QCOMPARE(semEscolha(), QString());
        QCOMPARE(CadastroFixture::focused(), static_cast<QWidget *>(f->NmCliFor));
        CadastroFixture::type(QStringLiteral("NOVO PARCEIRO"));
        // The role is ticked with the space bar, as a user would do it. A partner without a role
        // is refused, as saveChecks shows.
        f->idCli->setFocus();
        CadastroFixture::key(Qt::Key_Space);
        QVERIFY(f->idCli->isChecked());
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.texts() == QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")},
                 qPrintable(fx.msg.texts().join(u'|')));
        QCOMPARE(fx.state(), stAlt);
        // Each null becomes a dash, and the last character is H when dtCad is today's date in the
        // database and X otherwise. "-----H" therefore means five nulls and a registration date of
        // today. A box that saved a blank or a default would change one of the dashes.
        QCOMPARE(fx.value(QStringLiteral("select coalesce(TpNivel, '-') || coalesce(TpCli, '-') || "
                                         "coalesce(TpRegimeTrib, '-') || coalesce(tpEnvio, '-') || "
                                         "coalesce(idConsolida, '-') || iif(dtCad = current_date, 'H', 'X') "
                                         "from cadCliFor where nmCliFor = 'NOVO PARCEIRO'")),
                 QStringLiteral("-----H"));
        // the screen stays on the partner, with the day its insert wrote
        QCOMPARE(f->campo<TQorDateEdit>(QStringLiteral("dtCad"))->text(),
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(semEscolha(), QString());

        // loaded again: the same empty boxes, and the day of its registration
        CadastroFixture::key(Qt::Key_F5);
        QCOMPARE(CadastroFixture::focused(), static_cast<QWidget *>(f->CdCliFor));
        // The table was empty before the save, so the new partner has number 000001 and "1" is
        // enough to find it.
        CadastroFixture::type(QStringLiteral("1"));
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(f->NmCliFor->text(), QStringLiteral("NOVO PARCEIRO"));
        QCOMPARE(semEscolha(), QString());
        QCOMPARE(f->campo<TQorDateEdit>(QStringLiteral("dtCad"))->text(),
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    }

    // "Alterado por" names the user of the last change: right after a new partner's first
    // save (it stayed blank, the insert stamping only who registered it), loaded again, and
    // after a change by another user, as the rows read back say.
    void changedByShowsTheUser()
    {
        // The user shown and the user stored differ on purpose after an insert: cdUsuaAlt is still
        // empty in the row while the field already names whoever registered the partner. The test
        // follows that field through insert, clearing, reloading and a change by a second user.
        CadastroFixture fx;
        preparaParceiros(fx);
        qortest::addUser(fx.db(), {.cdUsua = QStringLiteral("seg"), .nmUsua = QStringLiteral("SEGUNDO")});
        // The second user is put in the same access groups as adm, so that the change made later
        // under that name is judged by the same group rights.
        fx.exec(QStringLiteral("insert into ADMGRPACESSO (cdUsua, cdGrpUsua) select 'seg', cdGrpUsua from ADMGRPACESSO "
                               "where cdUsua = 'adm'"));
        auto *f = abre(fx);
        auto *alteradoPor = f->campo<TQorEdit>(QStringLiteral("cdUsuaAlt"));
        // The user is read from the session instead of being written as a fixed name. The check
        // that it is not empty matters, because an empty name would make the later comparisons
        // pass without proving anything.
        const QString usuario = fUsuarioAtual();
        QVERIFY(!usuario.isEmpty());
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.state(), stInc);
        CadastroFixture::type(QStringLiteral("NOVO PARCEIRO"));
        f->idCli->setFocus();
        CadastroFixture::key(Qt::Key_Space);
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.state(), stAlt);
        // Gives "inserted by|changed by". The coalesce is needed because a null joined to a text
        // makes the whole result null, and cdUsuaAlt may be null until the first change.
        const QString linha = QStringLiteral("select cdUsuaInc || '|' || coalesce(cdUsuaAlt, '') from cadCliFor "
                                             "where nmCliFor = 'NOVO PARCEIRO'");
        QCOMPARE(fx.value(linha), usuario + QStringLiteral("|"));
        QCOMPARE(alteradoPor->text(), usuario);

        // F5 clears it with the rest of the partner: it named the user of the record cleared away
        CadastroFixture::key(Qt::Key_F5);
        QCOMPARE(alteradoPor->text(), QString());
        // loaded again by its code
        CadastroFixture::type(QStringLiteral("1"));
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.state(), stAlt);
        // The row still has no changing user, so on loading the field must fall back to the one
        // who inserted the partner.
        QCOMPARE(alteradoPor->text(), usuario);

        // changed by another user: that user
        pDefineUsuario(QStringLiteral("seg"));
        // The session's user has just been switched with the screen open. The save must use the
        // user of that moment, not the one who opened the screen.
        CadastroFixture::fill(f->NmCliFor, QStringLiteral("NOVO PARCEIRO LTDA"));
        CadastroFixture::key(Qt::Key_F2);
        // No coalesce here: a cdUsuaAlt left null would turn the whole value null and fail the
        // comparison.
        QCOMPARE(fx.value(QStringLiteral("select cdUsuaInc || '|' || cdUsuaAlt from cadCliFor where nmCliFor = "
                                         "'NOVO PARCEIRO LTDA'")),
                 usuario + QStringLiteral("|seg"));
        QCOMPARE(alteradoPor->text(), QStringLiteral("seg"));
    }

    // Partner 000012 is already in the table, so the next automatic number is 000013. With manual
    // codes off, the typed 77 gives way to it. With them on, 77 is kept as 000077, and a blank
    // code still takes 000013.
    void manualCodes_data()
    {
        QTest::addColumn<QString>("manual");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("automatic replaces") << QStringLiteral("N") << QStringLiteral("77") << QStringLiteral("000013");
        QTest::newRow("manual keeps") << QStringLiteral("S") << QStringLiteral("77") << QStringLiteral("000077");
        QTest::newRow("manual blank numbers") << QStringLiteral("S") << QString() << QStringLiteral("000013");
    }
    // Runs a new partner through each way of numbering and looks the row up by the code expected,
    // so that screen and table must agree on it.
    void manualCodes()
    {
        QFETCH(QString, manual);
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        CadastroFixture fx;
        preparaParceiros(fx);
        // The parameter is changed before the screen opens, and the label that announces manual
        // codes must follow it.
        fx.exec(QStringLiteral("update sysparam set vlparam1 = '%1' where cdparam = 'IDCADCLIFOR_CODIGO_MANUAL'").arg(manual));
        parceiro(fx, QStringLiteral("000012"), QStringLiteral("DOZE"));
        auto *f = abre(fx);
        QCOMPARE(f->lbCodigoManual->isVisibleTo(f), manual == QLatin1String("S"));
        CadastroFixture::fill(f->CdCliFor, digitado);
        CadastroFixture::fill(f->NmCliFor, QStringLiteral("NOVO"));
        // The supplier role is used here, which shows that a role other than customer is enough
        // for the save.
        f->idFor->setChecked(true);
        salva(f);
        QCOMPARE(f->CdCliFor->Text(), gravado);
        QCOMPARE(fx.value(QStringLiteral("select nmCliFor from cadCliFor where cdCliFor = '%1'").arg(gravado)),
                 QStringLiteral("NOVO"));
    }

    // An empty mensagem means the save must succeed. Otherwise it is the last message expected,
    // and foco is the object name of the control that must receive the focus. papel says whether
    // the customer box is ticked, and the row without it expects to be stopped before any tax
    // number matters.
    void saveChecks_data()
    {
        QTest::addColumn<bool>("papel");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("estrangeiro");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("no role") << false << QString() << QString() << false << QStringLiteral("Campo requerido")
                                 << QStringLiteral("idCli");
        // The two final digits of a CPF are computed from the nine before them. For 123456789 they
        // are 09, so a number ending in 00 is refused.
        QTest::newRow("cpf wrong digits") << true << QStringLiteral("F") << QStringLiteral("12345678900") << false
                                          << QStringLiteral("CPF/CNPJ Invalido") << QStringLiteral("NuCpfCnpj");
        // The digits before the last one are consistent here, and the correct final digit would be
        // 1, as in the company row of masksByPersonType. This proves that the last check digit is
        // verified too.
        QTest::newRow("cnpj wrong digits") << true << QStringLiteral("J") << QStringLiteral("11222333000180") << false
                                           << QStringLiteral("CPF/CNPJ Invalido") << QStringLiteral("NuCpfCnpj");
        QTest::newRow("cpf valid") << true << QStringLiteral("F") << QStringLiteral("52998224725") << false << QString()
                                   << QString();
        // For a foreigner the number is free text: letters are accepted and stored as typed, even
        // with person type F.
        QTest::newRow("foreigner anything") << true << QStringLiteral("F") << QStringLiteral("X12") << true << QString()
                                            << QString();
    }
    void saveChecks()
    {
        QFETCH(bool, papel);
        QFETCH(QString, tipo);
        QFETCH(QString, documento);
        QFETCH(bool, estrangeiro);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        CadastroFixture fx;
        preparaParceiros(fx);
        // This switch brings the foreigner box onto the screen, as fieldsBySwitches shows. It is
        // on for all rows, so the ordinary numbers are also checked with the box present.
        fx.exec(QStringLiteral("update sysparam set vlparam1 = 'S' where cdparam = 'IDUSACPFCNPJESTRANGEIRO'"));
        auto *f = abre(fx);
        // Filling the code with nothing and leaving it starts a new partner, which then receives
        // an automatic number.
        CadastroFixture::fill(f->CdCliFor, QString());
        CadastroFixture::fill(f->NmCliFor, QStringLiteral("FULANO"));
        f->idCli->setChecked(papel);
        // The foreigner box and the person type are set before the number is typed, because they
        // decide the mask that the number field applies.
        f->idEstrangeiro->setChecked(estrangeiro);
        f->TpPessoa->setValue(tipo);
        if (!documento.isEmpty()) {
            f->NuCpfCnpj->setFocus();
            // Selecting everything makes the typed text replace the field's contents, mask
            // included, as happens when a user tabs into it.
            f->NuCpfCnpj->selectAll();
            CadastroFixture::type(documento);
        }
        fx.msg.clear();
        salva(f);
        if (mensagem.isEmpty()) {
            QCOMPARE(fx.state(), stAlt);
            QString esperado = documento;
            // The column must hold the bare characters that were typed, without the dots and dash
            // of the mask. The table has one partner, so the query needs no condition.
            QCOMPARE(fx.value(QStringLiteral("select nuCpfCnpj from cadCliFor")), esperado);
            return;
        }
        // The last message is compared because the refusal may come after other messages.
        QCOMPARE(fx.msg.texts().last(), mensagem);
        QCOMPARE(CadastroFixture::focused()->objectName(), foco);
        // A refused save must leave no row behind, not even a partial one.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCliFor")), QStringLiteral("0"));
    }

    // direito says whether the user holds the special right that allows a tax number to be
    // repeated.
    void duplicateTaxNumberAcrossBranches_data()
    {
        QTest::addColumn<bool>("direito");
        QTest::newRow("refused") << false;
        QTest::newRow("right exempts") << true;
    }
    // The partner that already has the number belongs to branch 02 while the user works in branch
    // 01. The check must therefore look at all partners, not just those of the current branch.
    void duplicateTaxNumberAcrossBranches()
    {
        QFETCH(bool, direito);
        CadastroFixture fx;
        preparaParceiros(fx);
        // parceiro is not used here, since it would tie the partner to branch 01.
        fx.exec(QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, tpPessoa, nuCpfCnpj) values ('000009', "
                               "'OUTRA FILIAL', 'S', 'F', '52998224725')"));
        fx.exec(QStringLiteral("insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) values ('000009', '02', 'S')"));
        if (direito)
            fx.exec(QStringLiteral("insert into ADMACESSOESP (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('adm', '01', "
                                   "'CADASTRO CLI/FOR/TRAN', 'S')"));
        auto *f = abre(fx);
        CadastroFixture::fill(f->CdCliFor, QString());
        CadastroFixture::fill(f->NmCliFor, QStringLiteral("MESMO CPF"));
        f->idCli->setChecked(true);
        f->TpPessoa->setValue(QStringLiteral("F"));
        f->NuCpfCnpj->setFocus();
        f->NuCpfCnpj->selectAll();
        CadastroFixture::type(QStringLiteral("52998224725"));
        fx.msg.clear();
        // With the right, the save goes through and two rows share the number. Without it, one row
        // remains and the screen stays in stInc, so the user can correct the number and save
        // again.
        salva(f);
        if (direito) {
            QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCliFor where nuCpfCnpj = '52998224725'")),
                     QStringLiteral("2"));
        } else {
            QCOMPARE(fx.msg.texts().last(), QStringLiteral("Já existe um registro com esse número de CPF/CNPJ"));
            QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCliFor")), QStringLiteral("1"));
            QCOMPARE(fx.state(), stInc);
        }
    }

    // The answers are used up in order, one for each question. A "no" to the second question must
    // leave all ten tables as they were.
    void deleteAsksTwiceAndEmptiesTenTables_data()
    {
        QTest::addColumn<QList<int>>("respostas"); // 1 yes, 0 no
        QTest::addColumn<bool>("apaga");
        QTest::newRow("yes yes") << QList<int>{1, 1} << true;
        QTest::newRow("no to the second") << QList<int>{1, 0} << false;
    }
    // One row is placed in each table that depends on the partner, counting the branch row that
    // parceiro adds, and the partner itself is the tenth. Adding another dependent table to the
    // screen means adding its row here and raising the expected total.
    void deleteAsksTwiceAndEmptiesTenTables()
    {
        QFETCH(QList<int>, respostas);
        QFETCH(bool, apaga);
        CadastroFixture fx;
        preparaParceiros(fx);
        parceiro(fx, QStringLiteral("000004"), QStringLiteral("QUATRO"));
        const QString c = QStringLiteral("'000004'");
        fx.exec(QStringLiteral("insert into CADCLIFORENDER (cdCliFor, cdEnder, tpEnder) values (%1, '01', 'ENTREGA')").arg(c));
        fx.exec(QStringLiteral("insert into CADCLIFORCONT (cdCliFor, cdContato, nmContato) values (%1, '01', 'X')").arg(c));
        fx.exec(QStringLiteral("insert into CADCLIFORCONTAS (cdCliFor, cdConta, deConta) values (%1, '001', 'X')").arg(c));
        fx.exec(QStringLiteral("insert into CADCLIFORAVAL (cdCliFor, cdAval, nmEmpresa) values (%1, '01', 'X')").arg(c));
        fx.exec(QStringLiteral("insert into CADCLIFORVEIC (cdCliFor, cdVeic, deCarreta) values (%1, '0001', 'X')").arg(c));
        // The meal has to be registered before the partner's row can name it. It is not one of the
        // partner's tables, so it is left out of the count.
        fx.exec(QStringLiteral("insert into CADREFEICAO (cdRefeicao, DeRefeicao) values ('000001', 'ALMOCO')"));
        fx.exec(QStringLiteral("insert into CADCLIFORCONTREF (cdCliFor, CdRefeicao) values (%1, '000001')").arg(c));
        fx.exec(QStringLiteral("insert into CADCLIFORHISTOR (cdCliFor, NuSeq, DeHist) values (%1, '0001', 'X')").arg(c));
        fx.exec(QStringLiteral("insert into CADCLIFORUSUA (CdClifor, CdUsua) values (%1, 'adm')").arg(c));
        auto *f = abre(fx);
        CadastroFixture::fill(f->CdCliFor, QStringLiteral("4"));
        // Column 2 of row 1 holds the contact's name. Seeing it here makes the emptied grid at the
        // end meaningful.
        QCOMPARE(f->gdCadCliForCont->AsStr(2, 1), QStringLiteral("X"));
        fx.msg.answers.clear();
        for (int r : respostas)
            fx.msg.answers << (r ? QorAnswer::Yes : QorAnswer::No);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        // Just the first two messages are compared, so a message that follows the deletion does
        // not matter.
        QCOMPARE(fx.msg.texts().mid(0, 2),
                 (QStringList{QStringLiteral("Confirma exclusão do registro?"),
                              QStringLiteral("A exclusão do registro principal excluirá todos os itens relacionados a "
                                             "ele. Confirma exclusão do registro principal?")}));
        int linhas = 0;
        for (const char *t : {"CADCLIFORENDER", "CADCLIFORCONT", "CADCLIFORCONTAS", "CADCLIFORAVAL", "CADCLIFORVEIC",
                              "CADCLIFORCONTREF", "CADCLIFORHISTOR", "CADCLIFORUSUA", "CADCLIFOR"})
            linhas += fx.value(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t))).toInt();
        // The branch table names its partner column differently, but no condition is needed
        // because the fixture holds a single partner. Nine tables in the loop and this one give 10
        // rows when nothing was deleted.
        linhas += fx.value(QStringLiteral("select count(*) from CADCLIFORFIL")).toInt();
        QCOMPARE(linhas, apaga ? 0 : 10);
        // After the deletion the screen has no record at all. After a refusal it stays on the
        // partner, ready for changes.
        QCOMPARE(fx.state(), apaga ? stNil : stAlt);
        if (apaga)
            QCOMPARE(f->gdCadCliForCont->AsStr(2, 1), QString());
    }

    // With the restriction on, the screen can still be filled in, but each way of writing is tried
    // and must leave the tables alone: F2 on the partner, Shift+F2, and F2 inside a grid.
    void restrictedScreenWritesNothing()
    {
        CadastroFixture fx;
        preparaParceiros(fx);
        parceiro(fx, QStringLiteral("000005"), QStringLiteral("CINCO"));
        auto *f = abre(fx);
        pDefineRestricao(nullptr, true, false, QString());
        // lifted again while the database is still there
        struct Levanta
        {
            // A failing QCOMPARE returns from the test at once, so the restriction is lifted in a
            // destructor, which runs on that path as well. The object is declared after fx and
            // locals are destroyed in reverse order, so this runs before the fixture goes away.
            ~Levanta() { pDefineRestricao(nullptr, false, false, QString()); }
        } levanta;
        CadastroFixture::fill(f->CdCliFor, QStringLiteral("5"));
        CadastroFixture::fill(f->NmCliFor, QStringLiteral("MUDADO"));
        fx.msg.clear();
        salva(f);
        QCOMPARE(fx.msg.texts().last(),
                 QStringLiteral("Usuário sem permissão para Inclusão/Alteração das informações da tela."));
        QCOMPARE(fx.value(QStringLiteral("select nmCliFor from cadCliFor")), QStringLiteral("CINCO"));
        // the delete says nothing and deletes nothing
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        // Just the first question is asked. In the unrestricted delete a second one follows, so
        // its absence shows that the deletion stopped there.
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma exclusão do registro?")});
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCliFor")), QStringLiteral("1"));
        // nor does a grid write a row
        f->PC->setCurrentWidget(f->campo(QStringLiteral("tsCont")));
        f->gdCadCliForCont->setFocus();
        // Column 2 of the contact grid is the name. Return finishes the cell, and F2 with the
        // focus in the grid then tries to write that row.
        f->gdCadCliForCont->MoveTo(2, 1);
        CadastroFixture::type(QStringLiteral("JOSE"));
        CadastroFixture::key(Qt::Key_Return);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().last(),
                 QStringLiteral("Usuário sem permissão para Inclusão/Alteração das informações da tela."));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCliForCont")), QStringLiteral("0"));
    }

    // The current user is limited to the partners of employee 0002. Of three partners just 000002
    // qualifies, with another employee's partner on either side of it, so moving through the
    // records cannot leave it.
    void limitedUserSeesOwnPartners()
    {
        CadastroFixture fx;
        preparaParceiros(fx);
        // The limit is set in two places: on the user's row in the database and as the employee of
        // the running session.
        fx.exec(QStringLiteral("update ADMUSUA set IdLimitar = 'S', cdFunc = '0002' where cdUsua = 'adm'"));
        pDefineFuncionario(QStringLiteral("0002"));
        parceiro(fx, QStringLiteral("000001"), QStringLiteral("DA ANA"), QStringLiteral(", cdFunc"), QStringLiteral(", '0001'"));
        parceiro(fx, QStringLiteral("000002"), QStringLiteral("DO BRUNO"), QStringLiteral(", cdFunc"), QStringLiteral(", '0002'"));
        parceiro(fx, QStringLiteral("000003"), QStringLiteral("DA ANA 2"), QStringLiteral(", cdFunc"), QStringLiteral(", '0001'"));
        auto *f = abre(fx);
        // The employee field is locked, so a limited user cannot hand a partner to somebody else.
        QVERIFY(!f->cdFunc->isEnabled());
        CadastroFixture::key(Qt::Key_F7, Qt::ControlModifier);
        QCOMPARE(f->CdCliFor->Text(), QStringLiteral("000002"));
        // Partner 000003 exists but belongs to employee 0001, so moving on has nowhere to go and
        // stays on 000002.
        CadastroFixture::key(Qt::Key_F8);
        QCOMPARE(f->CdCliFor->Text(), QStringLiteral("000002"));
        // another representative's partner loads as a new one, with the user's own employee
        CadastroFixture::fill(f->CdCliFor, QStringLiteral("1"));
        QCOMPARE(fx.state(), stInc);
        QCOMPARE(f->NmCliFor->text(), QString());
        QCOMPARE(f->cdFunc->Text(), QStringLiteral("0002"));
        QCOMPARE(f->campo<TQorEdit>(QStringLiteral("nmFunc"))->text(), QStringLiteral("BRUNO"));
        pDefineFuncionario(QString());
    }

    // Two outcomes of leaving the price list field: an unknown code such as 999 brings a message
    // and empties the field, while "1" is completed to 000001 and kept.
    void unknownPriceListIsEmptied()
    {
        CadastroFixture fx;
        preparaParceiros(fx);
        fx.exec(QStringLiteral("update sysparam set vlparam1 = 'S' where cdparam = 'IDCADPRECOPORPRAZOPALM'"));
        auto *f = abre(fx);
        CadastroFixture::fill(f->CdCliFor, QString());
        CadastroFixture::fill(f->CdPreco, QStringLiteral("999"));
        QCOMPARE(fx.msg.texts().last(), QStringLiteral("Lista de preços não cadastrada"));
        QCOMPARE(f->CdPreco->Text(), QString());
        CadastroFixture::fill(f->CdPreco, QStringLiteral("1"));
        QCOMPARE(f->CdPreco->Text(), QStringLiteral("000001"));
    }

    // The contact row is typed while its partner is not yet saved, so F2 in the grid has to insert
    // the partner first. When that insert fails, the contact must not be written, as it would
    // belong to no partner.
    void failedInsertLeavesNoGridRow()
    {
        CadastroFixture fx;
        preparaParceiros(fx);
        fx.exec(QStringLiteral("create exception e_recusa 'recusado'"));
        // The trigger makes the database itself refuse each insert into the partner table. The
        // failure therefore comes after the screen's own checks have passed, which a wrong field
        // value could not achieve.
        fx.exec(QStringLiteral("create trigger tr_recusa for cadclifor before insert as begin exception e_recusa; end"));
        auto *f = abre(fx);
        CadastroFixture::fill(f->CdCliFor, QString());
        CadastroFixture::fill(f->NmCliFor, QStringLiteral("NAO GRAVA"));
        f->idCli->setChecked(true);
        f->PC->setCurrentWidget(f->campo(QStringLiteral("tsCont")));
        f->gdCadCliForCont->setFocus();
        f->gdCadCliForCont->MoveTo(2, 1);
        CadastroFixture::type(QStringLiteral("JOSE"));
        CadastroFixture::key(Qt::Key_Return);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY(fx.msg.texts().join(u'|').contains(QStringLiteral("Ocorreu o seguinte erro")));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCliForCont")), QStringLiteral("0"));
        // The screen remains on the new record and the grid keeps its error flag, so the typed
        // data is not treated as saved.
        QCOMPARE(fx.state(), stInc);
        QVERIFY(f->gdCadCliForCont->Erro);
    }

    // Moving from a partner with contacts to a code that does not exist must empty the grid.
    // Otherwise MARIA would appear to belong to the new partner 99.
    void missingKeyEmptiesTheGrids()
    {
        CadastroFixture fx;
        preparaParceiros(fx);
        parceiro(fx, QStringLiteral("000006"), QStringLiteral("SEIS"));
        fx.exec(QStringLiteral("insert into CADCLIFORCONT (cdCliFor, cdContato, nmContato) values ('000006', '01', 'MARIA')"));
        auto *f = abre(fx);
        CadastroFixture::fill(f->CdCliFor, QStringLiteral("6"));
        QCOMPARE(f->gdCadCliForCont->AsStr(2, 1), QStringLiteral("MARIA"));
        CadastroFixture::fill(f->CdCliFor, QStringLiteral("99"));
        QCOMPARE(fx.state(), stInc);
        QCOMPARE(f->gdCadCliForCont->AsStr(2, 1), QString());
    }

    // ---- variants ----------------------------------------------------------------

    void switchesDecideTabs_data()
    {
        QTest::addColumn<QString>("config");   // the six SYSCONFIG flags
        QTest::addColumn<QString>("parametros"); // SYSPARAM keys set 'S'
        QTest::addColumn<bool>("grade");       // holds "GRADE FILIAL"
        QTest::addColumn<QStringList>("visiveis");
        QTest::addColumn<QStringList>("ocultas");
        const QStringList sempre{QStringLiteral("tsGeral"), QStringLiteral("tsValores"), QStringLiteral("tsEnder"),
                                 QStringLiteral("tsCont"), QStringLiteral("tsContas"), QStringLiteral("tsFormaPgto"),
                                 QStringLiteral("tsListaEmail")};
        // With all switches off, the tabs in sempre still have to be there. They are the base list
        // to which the other rows add.
        QTest::newRow("all off") << QStringLiteral("NNNNNN") << QString() << false << sempre
                                 << QStringList{QStringLiteral("tsSuporte"), QStringLiteral("tsAval"),
                                                QStringLiteral("tsVeic"), QStringLiteral("tsContrato"),
                                                QStringLiteral("tsHistor"), QStringLiteral("tsFilial"),
                                                QStringLiteral("tsContratoServ")};
        // visiveis and ocultas need not cover every tab: a tab in neither list is not checked in
        // that row. tsAval, for instance, is left open here, while tsSuporte must stay hidden even
        // with all the flags on.
        QTest::newRow("all on with right")
            << QStringLiteral("SSSSSS") << QStringLiteral("IDMOSTRA_CONTRATOSERV") << true
            << sempre + QStringList{QStringLiteral("tsVeic"), QStringLiteral("tsContrato"), QStringLiteral("tsHistor"),
                                    QStringLiteral("tsFilial"), QStringLiteral("tsContratoServ")}
            << QStringList{QStringLiteral("tsSuporte")};
        // The sixth flag is on but the user lacks the GRADE FILIAL right. Both are needed for the
        // branch tab, so it stays hidden.
        QTest::newRow("branch tab needs the right")
            << QStringLiteral("NNNNNS") << QString() << false << sempre << QStringList{QStringLiteral("tsFilial")};
        // The fourth character is the null one and belongs to the contract tab, which must be
        // hidden. The flags after it still count, so the history and branch tabs show up.
        QTest::newRow("one null is off, the others as set")
            << QStringLiteral("SSS?SS") << QString() << true
            << sempre + QStringList{QStringLiteral("tsVeic"), QStringLiteral("tsHistor"), QStringLiteral("tsFilial")}
            << QStringList{QStringLiteral("tsContrato"), QStringLiteral("tsSuporte")};
        // This parameter outranks the flags: all six are on, yet the general tab is the one
        // expected to remain.
        QTest::newRow("super condensed")
            << QStringLiteral("SSSSSS") << QStringLiteral("CADCLIFOR_SUPER_RESUMIDA") << true
            << QStringList{QStringLiteral("tsGeral")}
            << QStringList{QStringLiteral("tsValores"), QStringLiteral("tsVeic"), QStringLiteral("tsListaEmail")};
    }
    // Turns the row's data into flags, parameter and right, opens the screen and asks it about
    // each listed tab.
    void switchesDecideTabs()
    {
        QFETCH(QString, config);
        QFETCH(QString, parametros);
        QFETCH(bool, grade);
        QFETCH(QStringList, visiveis);
        QFETCH(QStringList, ocultas);
        CadastroFixture fx;
        preparaParceiros(fx);
        // The order of these columns is the order of the characters in config. Moving one means
        // rewriting the rows of the data table.
        const char *const colunas[] = {"IDCLIFOR_AVAL", "IDCLIFOR_VEIC", "IDCLIFOR_CPFCNPJ", "IDCLIMOSTRAABACONTR",
                                       "IDCLIMOSTRAHISTORICO", "IDFILTRARFILIAL"};
        for (int i = 0; i < 6; ++i) {
            // '?' becomes a bare SQL null and any other character a quoted value, which is why the
            // quotes are added here and not in the statement.
            const QString v = config.at(i) == u'?' ? QStringLiteral("null") : u'\'' + QString(config.at(i)) + u'\'';
            fx.exec(QStringLiteral("update sysconfig set %1 = %2").arg(QString::fromLatin1(colunas[i]), v));
        }
        // The row names at most one parameter, because the text is compared whole with a single
        // key.
        if (!parametros.isEmpty())
            fx.exec(QStringLiteral("update sysparam set vlparam1 = 'S' where cdparam = '%1'").arg(parametros));
        if (grade)
            fx.exec(QStringLiteral("insert into ADMACESSOESP (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('adm', '02', "
                                   "'GRADE FILIAL', 'S')"));
        auto *f = abre(fx);
        for (const QString &a : visiveis)
            QVERIFY2(f->fAbaVisivel(a), qPrintable(a));
        for (const QString &a : ocultas)
            QVERIFY2(!f->fAbaVisivel(a), qPrintable(a));
        // The third flag decides no tab here. It sets whether the tax number is required, so it is
        // read from the form directly.
        QCOMPARE(f->bCpfCnpjObrigatorio, config.at(2) == u'S');
        if (parametros == QLatin1String("CADCLIFOR_SUPER_RESUMIDA")) {
            QVERIFY(!f->cdSegmento->isVisibleTo(f));
            QVERIFY(!f->DeObs->isVisibleTo(f));
            QVERIFY(!f->campo(QStringLiteral("pnEscondido"))->isVisibleTo(f));
        }
    }

    // Checks the same controls twice, first with the parameters as the fixture provides them and
    // then with five of them turned on. The screen is opened again in between so that it picks up
    // the new values.
    void fieldsBySwitches()
    {
        CadastroFixture fx;
        preparaParceiros(fx);
        auto *f = abre(fx);
        // no rows turned on: no printing notes, no price list, no foreigner box, no indemnity group
        QVERIFY(!f->campo(QStringLiteral("deObsImp"))->isVisibleTo(f));
        QVERIFY(!f->CdPreco->isVisibleTo(f));
        QVERIFY(!f->idEstrangeiro->isVisibleTo(f));
        // isHidden asks for the group's own state, while isVisibleTo also depends on the parents
        // between it and the form.
        QVERIFY(f->campo(QStringLiteral("gbContratoVenda"))->isHidden());
        QCOMPARE(f->campo<TQorEdit>(QStringLiteral("DeEndereco"))->CharCase, ecUpperCase);
        // the history grid's sequence column is hidden outside debug mode
        QVERIFY(!f->GdCadCliforHistor->Columns()->Items(4)->Visible());

        fx.exec(QStringLiteral("update sysparam set vlparam1 = 'S' where cdparam in ('IDCADCLIFOROBSIMP', "
                               "'IDMOSTRA_LISTASIMPLESCLI', 'IDUSACPFCNPJESTRANGEIRO', 'IDMOSTRA_INDENIZ_CONTRATO', "
                               "'IDUSAMINUSCULO_CADCLIFOR')"));
        f = abre(fx);
        QVERIFY(f->campo(QStringLiteral("deObsImp"))->isVisibleTo(f));
        QVERIFY(f->CdPreco->isVisibleTo(f));
        QVERIFY(f->idEstrangeiro->isVisibleTo(f));
        QVERIFY(!f->campo(QStringLiteral("gbContratoVenda"))->isHidden());
        // With the lower case parameter on, the address accepts text as typed. Before, the field
        // turned it into capitals.
        QCOMPARE(f->campo<TQorEdit>(QStringLiteral("DeEndereco"))->CharCase, ecNormal);
    }

    // The condensed form is the same screen rearranged by pAjustaTela. Controls are hidden or
    // moved to other parents, new partners get other starting values, and partners that are not
    // approved are treated as unknown.
    void condensedScreen()
    {
        CadastroFixture fx;
        preparaParceiros(fx);
        parceiro(fx, QStringLiteral("000007"), QStringLiteral("SEM APROVACAO"));
        parceiro(fx, QStringLiteral("000008"), QStringLiteral("APROVADO"), QStringLiteral(", idAprovado"),
                 QStringLiteral(", 'S'"));
        auto *f = abre(fx);
        // The text is matched with its case: the lower case form must change nothing, so the flag
        // stays off and the save button stays in view.
        f->pAjustaTela(nullptr, QStringLiteral("tela_resumida"));
        QVERIFY(!f->bTelaResumida);
        QVERIFY(f->bSalvar->isVisibleTo(f));

        f->pAjustaTela(nullptr, QStringLiteral("TELA_RESUMIDA"));
        QVERIFY(f->bTelaResumida);
        // the table's size, widened where this font's text needs more
        QVERIFY(f->width() >= 659 && f->height() >= 293);
        // the key row at the top: no empty band of a tab strip above it
        QVERIFY2(f->CdCliFor->y() < f->CdCliFor->height() / 2, qPrintable(QString::number(f->CdCliFor->y())));
        // Kept to compare with the size after the second call, which must not shrink or widen the
        // form again.
        const QSize tamanho = f->size();
        for (const char *n : {"CdCliFor", "NmCliFor", "NuCpfCnpj", "dtNasc", "IdAprovado", "DeEndereco", "deBairro",
                              "CdCid", "NmCid", "CdCep", "NmLogra", "NuFone", "DeEmail", "DeObs", "Panel1"})
            QVERIFY2(f->campo(QString::fromLatin1(n))->isVisibleTo(f), n);
        // These belong to the full screen and must be gone. idCli is hidden but still in use,
        // since a new partner is ticked as customer below.
        for (const char *n : {"idCli", "idFor", "idTran", "bSalvar", "tpStatus", "deComplem", "nuFoneCom", "dtCad"})
            QVERIFY2(!f->campo(QString::fromLatin1(n))->isVisibleTo(f), n);
        // The parent is checked as well as the visibility, because a control that stayed in a
        // container hidden by the rearrangement would disappear with it.
        QCOMPARE(f->NuCpfCnpj->parentWidget(), f->campo(QStringLiteral("tsGeral")));
        QVERIFY(f->NuCpfCnpj->width() >= 161);
        QCOMPARE(f->campo(QStringLiteral("gbEndereco"))->parentWidget(), f->campo(QStringLiteral("tsGeral")));
        QVERIFY(f->campo(QStringLiteral("gbEndereco"))->width() >= 449);
        QCOMPARE(f->campo(QStringLiteral("DeEndereco"))->parentWidget(), f->campo(QStringLiteral("gbEndereco")));
        QCOMPARE(f->campo(QStringLiteral("NuFone"))->parentWidget(), f->campo(QStringLiteral("gbContato")));
        QCOMPARE(f->NmCliFor->parentWidget(), f);

        f->CdCliFor->setFocus();
        CadastroFixture::fill(f->CdCliFor, QStringLiteral("7"));
        QCOMPARE(fx.state(), stInc); // idAprovado NULL: not loaded here
        // A new record here starts as a person, a customer and approved. The user cannot tick the
        // role, whose box is hidden, so it has to be set for the save to be accepted.
        QCOMPARE(f->TpPessoa->Value(), QStringLiteral("F"));
        QVERIFY(f->idCli->isChecked());
        QCOMPARE(f->IdAprovado->Value(), QStringLiteral("S"));
        CadastroFixture::fill(f->CdCliFor, QStringLiteral("8"));
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(f->NmCliFor->text(), QStringLiteral("APROVADO"));

        // called again on the open form: still condensed; another text clears only the flag
        f->pAjustaTela(nullptr, QStringLiteral("TELA_RESUMIDA"));
        QCOMPARE(f->size(), tamanho);
        // The layout itself is not undone by this call. Code that needs the full screen again
        // cannot rely on clearing the flag.
        f->pAjustaTela(nullptr, QString());
        QVERIFY(!f->bTelaResumida);
    }

    // digitado is typed key by key and mostrado is what the field displays. The mask depends on
    // the person type, and a foreigner or a partner without a type has none.
    void masksByPersonType_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("estrangeiro");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("company") << QStringLiteral("J") << false << QStringLiteral("11222333000181")
                                 << QStringLiteral("11.222.333/0001-81");
        QTest::newRow("person") << QStringLiteral("F") << false << QStringLiteral("52998224725")
                                << QStringLiteral("529.982.247-25");
        QTest::newRow("foreigner") << QStringLiteral("F") << true << QStringLiteral("AB-123") << QStringLiteral("AB-123");
        QTest::newRow("no type") << QString() << false << QStringLiteral("123") << QStringLiteral("123");
    }
    // Sets the foreigner box and the type first and types afterwards, so that the mask is in place
    // when the characters arrive.
    void masksByPersonType()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, estrangeiro);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        CadastroFixture fx;
        preparaParceiros(fx);
        auto *f = abre(fx);
        CadastroFixture::fill(f->CdCliFor, QString());
        f->idEstrangeiro->setChecked(estrangeiro);
        f->TpPessoa->setValue(tipo);
        f->NuCpfCnpj->setFocus();
        f->NuCpfCnpj->selectAll(); // as a Tab into the field leaves it
        CadastroFixture::type(digitado);
        QCOMPARE(f->NuCpfCnpj->displayText(), mostrado);
        // For masked numbers the field must also give back the bare digits, the form in which
        // saveChecks finds them stored. Rows without a mask have nothing to strip and are skipped.
        if (!estrangeiro && !tipo.isEmpty())
            QCOMPARE(f->NuCpfCnpj->GetUnmaskedText(), digitado);
    }

    // The customer role alone gives "Cliente:". As soon as the supplier role is added, the label
    // switches to the company name, and it must do so when the box changes, without a save or
    // reload.
    void nameLabelFollowsRoles()
    {
        CadastroFixture fx;
        preparaParceiros(fx);
        auto *f = abre(fx);
        f->idCli->setChecked(true);
        QCOMPARE(f->lbNmCliFor->text(), QStringLiteral("Cliente:"));
        f->idFor->setChecked(true);
        QCOMPARE(f->lbNmCliFor->text(), QStringLiteral("Razão Social:"));
    }

    void escClosesAndReportOpensNothing()
    {
        CadastroFixture fx;
        preparaParceiros(fx);
        auto *f = abre(fx);
        CadastroFixture::key(Qt::Key_F6);
        // F6 must leave the screen open. After Escape the same member is expected to become null,
        // so it serves as the sign of the form being alive.
        QVERIFY(fx.form);
        f->NmCliFor->setFocus();
        CadastroFixture::key(Qt::Key_Escape);
        // The form may be destroyed in a later pass of the event loop, so the check is repeated
        // until it is gone or the wait ends.
        QTRY_VERIFY(!fx.form);
    }

    // The screen records the parameters it reads on its first opening; opened again it finds
    // them as they stand and writes nothing, no audit row either. A recorded row that no
    // longer matches is written again, once.
    void openingAgainWritesNothing()
    {
        CadastroFixture fx;
        // Counts the audit rows for SYSTELAPARAM, which shows writes that leave the table looking
        // the same, such as a delete followed by identical inserts.
        const QString escritas = QStringLiteral("select count(*) from sysLog where upper(nmTabela) = 'SYSTELAPARAM'");
        // Joins each recorded row as parameter, column number and default, with a dash for a null
        // default. The inner query sorts by column so that the list comes out in a fixed order.
        // The first entry, for example, is CADCLIFOR_COLUNAS_VEIC, then 1, then TODAS.
        const QString gravadas = QStringLiteral("select list(CdParam || NuColuna || coalesce(VlPadrao, '-'), ' ') from "
                                                "(select * from SYSTELAPARAM where CdTela = 'CAD1400' order by NuColuna)");
        const QString linhas = QStringLiteral("CADCLIFOR_COLUNAS_VEIC1TODAS CADCLIFOR_COLUNAS_VEIC2- "
                                              "CADCLIFOR_COLUNAS_VEIC3-");
        abre(fx);
        QCOMPARE(fx.value(gravadas), linhas);
        const int primeira = fx.value(escritas).toInt();
        QCOMPARE(primeira, 4); // the group's delete and its three inserts
        // Three more openings must leave the count at 4. If the group were rewritten each time,
        // the first pass would already give 8.
        for (int vez = 0; vez < 3; ++vez) {
            abre(fx);
            QCOMPARE(fx.value(escritas).toInt(), primeira);
        }
        // Spoils one of the three recorded rows. The next opening must notice it and write the
        // whole group again, and the opening after that must find nothing to do.
        fx.exec(QStringLiteral("update SYSTELAPARAM set VlPadrao = 'OUTRO' where CdTela = 'CAD1400' and NuColuna = '1'"));
        abre(fx);
        abre(fx);
        QCOMPARE(fx.value(gravadas), linhas);
        // Two openings add 4 audit rows between them, from 4 to 8: one delete and three inserts by
        // the first, none by the second. The direct update above adds none to this total.
        QCOMPARE(fx.value(escritas).toInt(), primeira + 4);
    }
};

// The test class carries Q_OBJECT and is declared in a .cpp file, so the code that moc generates
// for it is included at the end, where the class is already known.
QOR_DB_TEST(TestCadCliFor)
#include "tst_cadclifor.moc"
