/*
 * Drives the city screen with simulated keystrokes over a test database, then compares the
 * messages raised, the grid cells and the rows stored. A typical test builds a CadastroFixture,
 * seeds it through preparaCidades, opens the form, loads a city by filling CdCid and types into
 * whatever widget holds the focus, so the order of the steps decides where each text lands. Extra
 * rows or triggers a test needs are written before the form opens. fx.msg gathers the messages,
 * and an empty list there is the sign that nothing was refused; tests with two phases clear it in
 * between.
 */
#include "CadastroTestSupport.h"

#include "UCadCid.h"

using qortest::CadastroFixture;

namespace {

// Leaves exactly two cities with one postal code each. Tests lean on those numbers: a count of 2
// in cadCep means nothing was added, and 0020 being the highest city code is why a new city is
// expected to get 0021.
void preparaCidades(CadastroFixture &fx)
{
    fx.exec(QStringLiteral("insert into cadPais (cdPais, nmPais) values ('001', 'BRASIL')"));
    fx.exec(QStringLiteral("insert into cadUF (cdUF, nmUF, cdPais) values ('SP', 'SAO PAULO', '001')"));
    // Postal codes carry the cdCid of their city, so they are removed before the cities; the
    // inserts below run the other way round, city first.
    fx.exec(QStringLiteral("delete from cadCep"));
    fx.exec(QStringLiteral("delete from cadCid"));
    // 0010 is the city most tests load. 0020 exists to own a postal code that is taken by another
    // city, and to be deleted where 0010 is refused.
    fx.exec(QStringLiteral("insert into cadCid (cdCid, nmCid, cdUF) values ('0010', 'SANTOS', 'SP')"));
    fx.exec(QStringLiteral("insert into cadCep (cdCid, cdCep, nmLogra) values ('0010', '11000000', 'RUA DO PORTO')"));
    fx.exec(QStringLiteral("insert into cadCid (cdCid, nmCid, cdUF) values ('0020', 'CAMPINAS', 'SP')"));
    fx.exec(QStringLiteral("insert into cadCep (cdCid, cdCep, nmLogra) values ('0020', '13000000', 'AV CENTRAL')"));
}

// Enters the grid on a blank row after the filled ones, in the postal-code column.
void novaLinha(TfCadCid *f)
{
    TQorGrid *g = f->gdCadCep;
    g->setFocus();
    // Lets the grid handle the focus change before its current row is read.
    QApplication::processEvents();
    // A filled row means going to the last row and pressing Down to get a blank one: with the
    // single stored code of city 0010 the cursor ends on row 2. A row that is already blank is
    // used as it is.
    if (!g->IsBlankRow(g->CurrentRow())) {
        g->MoveTo(1, g->RowCount());
        CadastroFixture::key(Qt::Key_Down);
    }
    // Typing goes into the current cell, so the cursor is put back on the postal code whatever
    // column it was in.
    g->MoveTo(1, g->CurrentRow());
}

// Leaves the cell being typed as the operator does: Enter closes the editor, then Tab moves on.
void saiCelula(TQorGrid *g)
{
    CadastroFixture::key(Qt::Key_Return);
    // Tab is sent only if Enter closed the editor and left the cursor on the postal code. If Enter
    // already moved on, a Tab would skip the street; if the editor is still open, it would submit
    // the same text a second time.
    if (g->CurrentCol() == 1 && !g->EditorMode())
        CadastroFixture::key(Qt::Key_Tab);
}

// Works the keys of a list as the operator presses them: "<Tab>", "<Shift+Tab>", "<Enter>",
// "<F2>", "<Esc>", anything else typed as text.
void teclas(const QStringList &passos)
{
    // Each key goes to the widget focused at that moment, so a step depends on where the earlier
    // ones left the cursor. A marker must match exactly, or it is typed as text. Shift+Tab is sent
    // as Key_Backtab, which is how Qt reports that combination.
    for (const QString &p : passos) {
        if (p == QLatin1String("<Tab>"))
            CadastroFixture::key(Qt::Key_Tab);
        else if (p == QLatin1String("<Shift+Tab>"))
            CadastroFixture::key(Qt::Key_Backtab, Qt::ShiftModifier);
        else if (p == QLatin1String("<Enter>"))
            CadastroFixture::key(Qt::Key_Return);
        else if (p == QLatin1String("<F2>"))
            CadastroFixture::key(Qt::Key_F2);
        else if (p == QLatin1String("<Esc>"))
            CadastroFixture::key(Qt::Key_Escape);
        else
            CadastroFixture::type(p);
    }
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without the suffix. QFETCH finds a column by the variable's name, so the
// two must be renamed together. The class has no members: each run builds its own fixture and
// passes nothing on to the next.
class TestCadCid : public QObject
{
    Q_OBJECT
private slots:
    void postalCodes_data()
    {
        QTest::addColumn<QString>("digitado");
        // An empty mensagem marks a code that must be accepted, and gravado is then the text
        // expected in the table. With a message, the code must be refused and gravado is not
        // looked at.
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravado");
        // The separators are for display only: 12.345-678 is stored as 12345678.
        QTest::newRow("masked") << QStringLiteral("12.345-678") << QString() << QStringLiteral("12345678");
        QTest::newRow("digits") << QStringLiteral("12345678") << QString() << QStringLiteral("12345678");
        QTest::newRow("seven digits") << QStringLiteral("1234567") << QStringLiteral("CEP inválido") << QString();
        // refused as they are typed: the digits around them make the code
        QTest::newRow("letters among the digits") << QStringLiteral("12AB3x45678") << QString() << QStringLiteral("12345678");
        // With every letter refused the cell is still empty, so the complaint is about a missing
        // value and not about a malformed code.
        QTest::newRow("letters only") << QStringLiteral("ABCDEFGH") << QStringLiteral("Campo requerido") << QString();
        // The apostrophe does not count as an eighth digit, so this ends like the seven-digit
        // case.
        QTest::newRow("quote") << QStringLiteral("1234567'") << QStringLiteral("CEP inválido") << QString();
        // 13000000 belongs to city 0020 while 0010 is open, so a code is unique across cities.
        // Typing a code the open city already has is handled differently, see
        // sameCityCodeBecomesAnUpdate.
        QTest::newRow("other city") << QStringLiteral("13000000")
                                    << QStringLiteral("Já existe um registro cadastrado com esse CEP") << QString();
    }
    void postalCodes()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        CadastroFixture fx;
        preparaCidades(fx);
        auto *f = fx.open<TfCadCid>();
        // The short code is completed to the four characters stored: 10 finds city 0010, and stAlt
        // shows that an existing record was loaded.
        CadastroFixture::fill(f->CdCid, QStringLiteral("10"));
        QCOMPARE(fx.state(), stAlt);
        // AsStr gives the digits as stored, DisplayText the same cell with its mask.
        QCOMPARE(f->gdCadCep->AsStr(1, 1), QStringLiteral("11000000"));
        QCOMPARE(f->gdCadCep->DisplayText(1, 1), QStringLiteral("11.000-000"));
        novaLinha(f);
        QCOMPARE(f->gdCadCep->CurrentRow(), 2);
        CadastroFixture::type(digitado);
        saiCelula(f->gdCadCep);
        // The cursor reaches the street only if the code was taken. After a refusal it is still on
        // the code, where the street text would spoil the state checked below.
        if (f->gdCadCep->CurrentCol() == 2) {
            CadastroFixture::type(QStringLiteral("RUA NOVA"));
            // F2 is pressed while the street is still in its editor; finding RUA NOVA in the table
            // shows that the save takes the text being typed.
            CadastroFixture::key(Qt::Key_F2);
        }
        if (mensagem.isEmpty()) {
            QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(QLatin1Char('|'))));
            QCOMPARE(fx.value(QStringLiteral("select nmLogra from cadCep where cdCid = '0010' and cdCep = '%1'").arg(gravado)),
                     QStringLiteral("RUA NOVA"));
            // The masked text can be fixed here because each accepted data row stores the same
            // 12345678. A new accepted code would need its own expected text.
            QCOMPARE(f->gdCadCep->DisplayText(1, 2), QStringLiteral("12.345-678"));
            QVERIFY(f->gdCadCep->Columns()->Items(0)->ReadOnly()); // a stored code is never changed
        } else {
            // Only the last message is compared, so earlier ones raised on the way do not fail the
            // test.
            QCOMPARE(fx.msg.texts().last(), mensagem);
            // Two is the seeded total, so the refused code was not inserted.
            QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCep")), QStringLiteral("2"));
            QCOMPARE(f->gdCadCep->CurrentRow(), 2);
        }
    }

    // Typing a code the open city already has on a blank row turns that row into an edit of the
    // stored one: its street is brought in, Situacao becomes gsAlt, and F2 updates instead of
    // inserting. The final count of 2 proves that no second row was made.
    void sameCityCodeBecomesAnUpdate()
    {
        CadastroFixture fx;
        preparaCidades(fx);
        auto *f = fx.open<TfCadCid>();
        CadastroFixture::fill(f->CdCid, QStringLiteral("10"));
        novaLinha(f);
        CadastroFixture::type(QStringLiteral("11000000"));
        saiCelula(f->gdCadCep);
        QCOMPARE(f->gdCadCep->AsStr(2, 2), QStringLiteral("RUA DO PORTO"));
        QCOMPARE(f->gdCadCep->Situacao, gsAlt);
        // Closed before the cell is set directly, so no open editor holds another text for it when
        // F2 saves.
        f->gdCadCep->HideEditor();
        f->gdCadCep->SetCellText(2, 2, QStringLiteral("RUA DO CAIS"));
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(QLatin1Char('|'))));
        QCOMPARE(fx.value(QStringLiteral("select nmLogra from cadCep where cdCid = '0010' and cdCep = '11000000'")),
                 QStringLiteral("RUA DO CAIS"));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCep")), QStringLiteral("2"));
    }

    // Leaving cdCidTOM with Tab is what saves a new city; no F2 is pressed before the row is
    // looked up.
    void tomExitSavesANewCity()
    {
        CadastroFixture fx;
        preparaCidades(fx);
        auto *f = fx.open<TfCadCid>();
        // No city 0050 exists, so the screen goes to stInc. The typed 50 is not kept: the city is
        // stored under the next code after 0020.
        CadastroFixture::fill(f->CdCid, QStringLiteral("50"));
        QCOMPARE(fx.state(), stInc);
        CadastroFixture::fill(f->nmCid, QStringLiteral("GUARUJA"));
        CadastroFixture::fill(f->cdUF, QStringLiteral("SP"));
        // Filling the state moves the focus on to this field, which the typing below relies on.
        QCOMPARE(CadastroFixture::focused(), f->cdCidTOM);
        CadastroFixture::type(QStringLiteral("6475"));
        CadastroFixture::key(Qt::Key_Tab);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(QLatin1Char('|'))));
        // The two columns are joined to check both at once: 0021 followed by 6475 gives 00216475.
        QCOMPARE(fx.value(QStringLiteral("select cdCid || cdCidTOM from cadCid where nmCid = 'GUARUJA'")),
                 QStringLiteral("00216475"));
        // The form must show the assigned code and be in stAlt, since the postal codes typed next
        // are stored under that city.
        QCOMPARE(f->CdCid->Text(), QStringLiteral("0021"));
        QCOMPARE(fx.state(), stAlt);

        // its first postal code
        novaLinha(f);
        CadastroFixture::type(QStringLiteral("11400000"));
        saiCelula(f->gdCadCep);
        CadastroFixture::type(QStringLiteral("PRAIA"));
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value(QStringLiteral("select cdCid from cadCep where cdCep = '11400000'")), QStringLiteral("0021"));
    }

    void stateIsChecked()
    {
        CadastroFixture fx;
        preparaCidades(fx);
        auto *f = fx.open<TfCadCid>();
        CadastroFixture::fill(f->CdCid, QString());
        CadastroFixture::fill(f->nmCid, QStringLiteral("X"));
        CadastroFixture::fill(f->cdUF, QStringLiteral("ZZ"));
        // The whole list is compared, so the blank code and the name must raise nothing of their
        // own, and the unknown state exactly one message. The focus then has to be back on the
        // state for it to be corrected.
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Sigla de estado não cadastrado")});
        QCOMPARE(CadastroFixture::focused(), f->cdUF);
    }

    void deleteAsksAgain_data()
    {
        // The answer to the second question only; the first is answered yes in both rows.
        QTest::addColumn<bool>("sim");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void deleteAsksAgain()
    {
        QFETCH(bool, sim);
        CadastroFixture fx;
        preparaCidades(fx);
        auto *f = fx.open<TfCadCid>();
        CadastroFixture::fill(f->CdCid, QStringLiteral("10"));
        // Shift+F2 deletes according to the focus: from the code field it is the city, from the
        // grid it is the current postal code.
        f->CdCid->setFocus();
        // The answers are used in the order of the questions, so the second entry decides.
        fx.msg.answers = {QorAnswer::Yes, sim ? QorAnswer::Yes : QorAnswer::No};
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(fx.msg.texts(),
                 (QStringList{QStringLiteral("Confirma exclusão do registro?"),
                              QStringLiteral("A exclusão do registro principal excluirá todos os itens relacionados a "
                                             "ele. Confirma exclusão do registro principal?")}));
        // One expected count serves both tables, since a city and its postal codes go or stay
        // together: 0 and 0 after yes, 1 and 1 after no.
        const QString n = sim ? QStringLiteral("0") : QStringLiteral("1");
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCid where cdCid = '0010'")), n);
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCep where cdCid = '0010'")), n);
        QCOMPARE(fx.state(), sim ? stNil : stAlt);
    }

    // The trigger makes the database refuse the city itself. Its postal code must still be there
    // afterwards, so a failed delete may not leave the city stripped of its codes, and the screen
    // stays on the record in stAlt.
    void refusedDeleteKeepsThePostalCodes()
    {
        CadastroFixture fx;
        preparaCidades(fx);
        // The exception comes first because the trigger names it.
        fx.exec(QStringLiteral("create exception e_cidade 'cidade em uso'"));
        fx.exec(QStringLiteral("create trigger t_cidade for cadCid before delete as begin exception e_cidade; end"));
        auto *f = fx.open<TfCadCid>();
        CadastroFixture::fill(f->CdCid, QStringLiteral("10"));
        f->CdCid->setFocus();
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        // Only the fixed opening is compared, as the rest of the text comes from the error.
        QVERIFY(fx.msg.texts().last().startsWith(QStringLiteral("Ocorreu o seguinte erro na execução: ")));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCep where cdCid = '0010'")), QStringLiteral("1"));
        QCOMPARE(fx.state(), stAlt);
    }

    // A city, or a postal code, still named elsewhere is not deleted: the refusal says where,
    // and the city keeps its postal codes.
    void inUseIsRefused_data()
    {
        // The statement that makes another table name the city, the code or both. It runs after
        // the seeding and before the form opens.
        QTest::addColumn<QString>("uso");
        QTest::addColumn<bool>("cep"); // the postal code's row deleted, not the city
        QTest::addColumn<QString>("onde");
        const QString parceiro = QStringLiteral("cadastro de clientes e fornecedores (1)");
        const QString endereco = QStringLiteral("endereços de clientes e fornecedores (1)");
        const QString funcionario = QStringLiteral("cadastro de funcionários (1)");
        const QString config = QStringLiteral("configuração da filial (endereço principal) (1)");
        // The same four uses are tried against the city and against its postal code, which is
        // possible because each names both 0010 and 11000000. The prefix keeps the row names
        // distinct.
        for (bool cep : {false, true}) {
            const char *k = cep ? "postal code: " : "city: ";
            QTest::newRow(qPrintable(k + QStringLiteral("partner")))
                << "insert into cadCliFor (cdCliFor, nmCliFor, cdCid, cdCep) values ('000001', 'CLIENTE', '0010', "
                   "'11000000')"
                << cep << parceiro;
            QTest::newRow(qPrintable(k + QStringLiteral("partner's address")))
                << "insert into cadCliForEnder (cdCliFor, cdEnder, cdCid, cdCep) values ('000001', '01', '0010', "
                   "'11000000')"
                << cep << endereco;
            QTest::newRow(qPrintable(k + QStringLiteral("employee")))
                << "insert into cadFunc (cdFunc, nmFunc, cdcid, cdcep) values ('0001', 'FUNCIONARIO', '0010', "
                   "'11000000')"
                << cep << funcionario;
            // Branch 01 may already have a configuration row, so the statement updates it if it
            // exists and inserts it if not.
            QTest::newRow(qPrintable(k + QStringLiteral("branch configuration")))
                << "update or insert into admConfig (cdFil, cdCidCfg, cdCepCfg) values ('01', '0010', '11000000') "
                   "matching (cdFil)"
                << cep << config;
        }
        // a partner naming only a postal code of the city holds the city too
        QTest::newRow("city: partner by its postal code")
            << "insert into cadCliFor (cdCliFor, nmCliFor, cdCep) values ('000001', 'CLIENTE', '11000000')" << false
            << parceiro;
    }
    void inUseIsRefused()
    {
        QFETCH(QString, uso);
        QFETCH(bool, cep);
        QFETCH(QString, onde);
        CadastroFixture fx;
        preparaCidades(fx);
        fx.exec(uso);
        auto *f = fx.open<TfCadCid>();
        CadastroFixture::fill(f->CdCid, QStringLiteral("10"));
        // The focus chooses what Shift+F2 will delete: the postal code's row or the city.
        if (cep) {
            f->gdCadCep->setFocus();
            QApplication::processEvents();
        } else {
            f->CdCid->setFocus();
        }
        // Drops whatever loading the city may have raised, so the list compared below belongs to
        // the delete alone.
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        const QString recusa = cep ? QStringLiteral("Este CEP não pode ser excluído: está em uso em ")
                                   : QStringLiteral("Esta cidade não pode ser excluída: está em uso em ");
        // Exactly one question and then the refusal. For a city, the second question about related
        // items must not appear, so the use is checked before it is asked.
        QCOMPARE(fx.msg.texts(),
                 (QStringList{cep ? QStringLiteral("Excluir registro selecionado na tabela?")
                                  : QStringLiteral("Confirma exclusão do registro?"),
                              recusa + onde + QLatin1Char('.')}));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCid where cdCid = '0010'")), QStringLiteral("1"));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCep where cdCid = '0010'")), QStringLiteral("1"));
        QCOMPARE(f->gdCadCep->AsStr(1, 1), QStringLiteral("11000000"));
        QCOMPARE(fx.state(), stAlt);
        // the other city, named nowhere, still goes with its postal code
        CadastroFixture::fill(f->CdCid, QStringLiteral("20"));
        f->CdCid->setFocus();
        // Two answers again, because this city has a postal code and its delete goes through both
        // questions.
        fx.msg.answers = {QorAnswer::Yes, QorAnswer::Yes};
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCid where cdCid = '0020'")), QStringLiteral("0"));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCep where cdCid = '0020'")), QStringLiteral("0"));
    }

    // The counterpart of refusedDeleteKeepsThePostalCodes for a single row: when the database
    // refuses the delete, the row must stay in the grid, not only in the table.
    void failedRowDeleteKeepsTheRow()
    {
        CadastroFixture fx;
        preparaCidades(fx);
        fx.exec(QStringLiteral("create exception e_cep 'cep em uso'"));
        fx.exec(QStringLiteral("create trigger t_cep for cadCep before delete as begin exception e_cep; end"));
        auto *f = fx.open<TfCadCid>();
        CadastroFixture::fill(f->CdCid, QStringLiteral("10"));
        f->gdCadCep->setFocus();
        QApplication::processEvents();
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(fx.msg.texts().first(), QStringLiteral("Excluir registro selecionado na tabela?"));
        QVERIFY(fx.msg.texts().last().startsWith(QStringLiteral("Ocorreu o seguinte erro na execução: ")));
        QCOMPARE(f->gdCadCep->AsStr(1, 1), QStringLiteral("11000000"));
    }

    // Esc in a cell's editor cancels the edit of that cell only: the screen stays, with the
    // row typed so far, and the row is still saved by F2; Esc outside the editor closes it.
    void escInACellCancelsOnlyThatEdit_data()
    {
        QTest::addColumn<bool>("noLogradouro");
        QTest::newRow("postal code being typed") << false;
        QTest::newRow("street being typed") << true;
    }
    void escInACellCancelsOnlyThatEdit()
    {
        QFETCH(bool, noLogradouro);
        CadastroFixture fx;
        preparaCidades(fx);
        auto *f = fx.open<TfCadCid>();
        // Becomes null if the form is destroyed when it closes, so visibility can be tested at the
        // end without touching a deleted object.
        QPointer<TfCadCid> p(f);
        TQorGrid *g = f->gdCadCep;
        CadastroFixture::fill(f->CdCid, QStringLiteral("10"));
        novaLinha(f);
        CadastroFixture::type(QStringLiteral("11300000"));
        if (noLogradouro) {
            // Takes the code into the row first, so that the Esc below has only the street to
            // cancel.
            saiCelula(g);
            QCOMPARE(g->CurrentCol(), 2);
            CadastroFixture::type(QStringLiteral("RUA VELHA"));
        }
        QVERIFY(g->EditorMode());
        CadastroFixture::key(Qt::Key_Escape);
        QVERIFY(p && f->isVisible());
        QVERIFY(!g->EditorMode());
        QCOMPARE(g->CurrentRow(), 2);
        // Esc during the code leaves that cell empty; Esc during the street leaves 11300000 in the
        // row and only the street blank.
        QCOMPARE(g->AsStr(1, 2), noLogradouro ? QStringLiteral("11300000") : QString());
        QCOMPARE(g->AsStr(2, 2), QString());
        // The cancelled code has to be typed again, which also brings both cases to the street
        // column before RUA NOVA is typed.
        if (!noLogradouro) {
            CadastroFixture::type(QStringLiteral("11300000"));
            saiCelula(g);
        }
        CadastroFixture::type(QStringLiteral("RUA NOVA"));
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(QLatin1Char('|'))));
        QCOMPARE(fx.value(QStringLiteral("select nmLogra from cadCep where cdCid = '0010' and cdCep = '11300000'")),
                 QStringLiteral("RUA NOVA"));
        // with no editor open, Esc closes the screen, as it does from its fields
        QVERIFY(!g->EditorMode());
        CadastroFixture::key(Qt::Key_Escape);
        // Waits for the close to take effect; a form already destroyed counts as closed.
        QTRY_VERIFY(!p || !p->isVisible());
    }

    // Tab and Shift+Tab in a cell being typed take its text as Enter does, with the cell's
    // check, and move on at once: the next text goes into the next cell. (Tab was dropped
    // while the cell was typed, so the street ran into the postal code.)
    void tabTakesTheCellAndMovesOn_data()
    {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QString>("logradouro");
        QTest::addColumn<QString>("ibge");
        QTest::addColumn<int>("linhaFinal"); // the row the cursor ends on
        QTest::addColumn<int>("colunaFinal");
        // F2 saves without moving the cursor, so it stays in the third column of row 2.
        QTest::newRow("Tab through the row, F2")
            << QStringList{"88701000", "<Tab>", "RUA LAURO MULLER", "<Tab>", "4218707", "<F2>"}
            << "RUA LAURO MULLER" << "4218707" << 2 << 3;
        // the last cell of a row: as Enter twice, the row saved and a new one begun on its code
        QTest::newRow("Tab off the last cell")
            << QStringList{"88701000", "<Tab>", "RUA A", "<Tab>", "42", "<Tab>"} << "RUA A" << "42" << 3 << 1;
        // Shift+Tab must take RUA B as it goes back, since F2 is pressed from the code column. The
        // third column is never visited and stays empty.
        QTest::newRow("Shift+Tab back to the code")
            << QStringList{"88701000", "<Tab>", "RUA B", "<Shift+Tab>", "<F2>"} << "RUA B" << "" << 2 << 1;
    }
    void tabTakesTheCellAndMovesOn()
    {
        QFETCH(QStringList, passos);
        QFETCH(QString, logradouro);
        QFETCH(QString, ibge);
        QFETCH(int, linhaFinal);
        QFETCH(int, colunaFinal);
        CadastroFixture fx;
        preparaCidades(fx);
        auto *f = fx.open<TfCadCid>();
        TQorGrid *g = f->gdCadCep;
        CadastroFixture::fill(f->CdCid, QStringLiteral("10"));
        novaLinha(f);
        // The final positions in the data rows count from this starting cell.
        QCOMPARE(g->CurrentRow(), 2);
        QCOMPARE(g->CurrentCol(), 1);
        teclas(passos);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(QLatin1Char('|'))));
        // In SQL, joining a null gives null, so an unfilled CDIBGE is read as empty text;
        // otherwise the street would be lost from the result. The Shift+Tab row gives "RUA B|".
        QCOMPARE(fx.value(QStringLiteral("select nmLogra || '|' || coalesce(CDIBGE, '') from cadCep "
                                         "where cdCid = '0010' and cdCep = '88701000'")),
                 logradouro + QLatin1Char('|') + ibge);
        QCOMPARE(g->CurrentRow(), linhaFinal);
        QCOMPARE(g->CurrentCol(), colunaFinal);
    }

    // A cell that refuses its text on Tab keeps it in its editor, selected: what is typed next
    // replaces it, and Tab then moves on.
    void tabOnARefusedCellKeepsItsEditor()
    {
        CadastroFixture fx;
        preparaCidades(fx);
        auto *f = fx.open<TfCadCid>();
        TQorGrid *g = f->gdCadCep;
        CadastroFixture::fill(f->CdCid, QStringLiteral("10"));
        novaLinha(f);
        teclas({"1234", "<Tab>"});
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("CEP inválido")});
        QCOMPARE(g->CurrentCol(), 1);
        // The editor is checked before it is used in the lines below, because a failed QVERIFY
        // leaves the test there.
        QVERIFY(g->InplaceEditor());
        QCOMPARE(g->InplaceEditor()->selectedText(), QStringLiteral("1234"));
        QCOMPARE(CadastroFixture::focused(), static_cast<QWidget *>(g->InplaceEditor()));
        fx.msg.clear();
        // The new code is typed with nothing erased first. Were 1234 not selected, the digits
        // would be added to it and the code would not be 88701000.
        teclas({"88701000", "<Tab>", "RUA C", "<F2>"});
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(QLatin1Char('|'))));
        QCOMPARE(fx.value(QStringLiteral("select nmLogra from cadCep where cdCep = '88701000'")), QStringLiteral("RUA C"));
    }

    // A postal code typed and taken with Enter is not dropped by closing the screen (its Esc,
    // its window closed): it is saved as leaving the grid saves it. A row its check refuses
    // keeps the screen open, with the keys on the cell to type; typed, the close saves it.
    void closingSavesTheRowTyped_data()
    {
        QTest::addColumn<bool>("porEsc"); // else the window's close (its title bar's button)
        QTest::newRow("Esc") << true;
        QTest::newRow("window closed") << false;
    }
    void closingSavesTheRowTyped()
    {
        QFETCH(bool, porEsc);
        CadastroFixture fx;
        preparaCidades(fx);
        auto *f = fx.open<TfCadCid>();
        QPointer<TfCadCid> p(f);
        TQorGrid *g = f->gdCadCep;
        // Closes the screen in the way the data row asks for, then runs the pending events so that
        // the save or the refusal has happened before anything is compared.
        auto fecha = [&] {
            if (porEsc)
                CadastroFixture::key(Qt::Key_Escape);
            else
                f->close();
            QApplication::processEvents();
        };
        CadastroFixture::fill(f->CdCid, QStringLiteral("10"));
        novaLinha(f);
        // the street left blank: refused, the screen stays with the keys on the street
        teclas({"88702000", "<Enter>", "<Tab>"});
        QCOMPARE(g->CurrentCol(), 2);
        // First close: the row has a code but no street, so it is refused, nothing is stored and
        // the cursor stays on the street with its editor open.
        fecha();
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Campo requerido")});
        QVERIFY(p && p->isVisible());
        QCOMPARE(g->CurrentCol(), 2);
        QVERIFY(g->InplaceEditor());
        QCOMPARE(CadastroFixture::focused(), static_cast<QWidget *>(g->InplaceEditor()));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCep where cdCep = '88702000'")), QStringLiteral("0"));
        fx.msg.clear();
        // The missing street goes into the editor that the refusal left open. No F2 follows, so
        // the row found in the table can only come from the second close.
        teclas({"RUA DOIS", "<Enter>"});
        fecha();
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(QLatin1Char('|'))));
        QTRY_VERIFY(!p || !p->isVisible());
        QCOMPARE(fx.value(QStringLiteral("select nmLogra from cadCep where cdCid = '0010' and cdCep = '88702000'")),
                 QStringLiteral("RUA DOIS"));
    }

    // With a city loaded and nothing typed in the grid there is no row to save, so a single Esc
    // closes the screen without any message.
    void escCloses()
    {
        CadastroFixture fx;
        preparaCidades(fx);
        auto *f = fx.open<TfCadCid>();
        QPointer<TfCadCid> p(f);
        CadastroFixture::fill(f->CdCid, QStringLiteral("10"));
        CadastroFixture::key(Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QVERIFY(fx.msg.requests.isEmpty());
    }
};
QOR_DB_TEST(TestCadCid)

#include "tst_cadcid.moc"
