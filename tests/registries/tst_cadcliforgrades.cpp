/*
 * Drives the grids of the partner screen, and its plate field, contract buttons and mailing list,
 * mostly by keys, then reads the database to see what was stored. A case usually runs
 * preparaGrades, gets a screen from carregado (a stored partner) or novoParceiro (one not stored
 * yet), lets grade put the cursor on a blank row, fills cells with celulaDaGrade and sends F2.
 * Settings and stored rows go in before the screen is opened, since the cases rely on what it
 * loads. The messages shown pile up in fx.msg, so it is cleared just before the step whose
 * messages are judged.
 */
#include "CadastroTestSupport.h"

#include "Currency.h"
#include "UCadCliFor.h"
#include "UQorMontaSQL.h"
#include "UQorUtils.h"

#include <QToolTip>
#include <QTabWidget>

using qortest::CadastroFixture;

namespace {

// Gives a case its branch, its settings and one state, city and postal code. It runs first in each
// case, before the screen opens; a case that needs another setting updates sysconfig again after
// it, as the branch cases do to turn IDFILTRARFILIAL back to 'S'.
void preparaGrades(CadastroFixture &fx)
{
    pDefineFilial(QStringLiteral("01"));
    // There is no where clause, so the update covers whatever rows sysconfig has.
    fx.exec(QStringLiteral("update sysconfig set IDCLIFOR_AVAL = 'S', IDCLIFOR_VEIC = 'S', IDCLIFOR_CPFCNPJ = 'N', "
                           "IDCLIMOSTRAABACONTR = 'S', IDCLIMOSTRAHISTORICO = 'S', IDFILTRARFILIAL = 'N'"));
    // Each of these three rows names the one before it (SP, then 0001), so they go in this order.
    // The city and the street have different names on purpose: addresses() can then tell which of
    // the two the grid shows.
    fx.exec(QStringLiteral("insert into CADUF (cdUF, nmUF) values ('SP', 'SAO PAULO')"));
    fx.exec(QStringLiteral("insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CAMPINAS', 'SP')"));
    fx.exec(QStringLiteral("insert into CADCEP (cdCid, cdCep, nmLogra) values ('0001', '13010000', 'RUA A')"));
}

// Inserts a client straight into the table, without the screen. `extra` and `valores` are spliced
// onto the column list and the value list as they stand, so each must start with a comma, the two
// must match in number and order, and texts need their own quotes: ", idConsolida" goes with ",
// 'N'". The code also makes the name, so 000001 is called P 000001.
void parceiroComGrades(CadastroFixture &fx, const QString &codigo, const QString &extra = QString(),
              const QString &valores = QString())
{
    fx.exec(QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran%1) values ('%2', 'P %2', 'S', "
                           "'N', 'N'%3)")
                .arg(extra, codigo, valores));
}

// Types into a cell of the current row and closes its editor.
void celulaDaGrade(TQorGrid *g, int coluna, const QString &texto)
{
    // Columns and rows count from 1 here. The row is whichever one the cursor is on, so the caller
    // has to place it first, normally through grade().
    g->MoveTo(coluna, g->CurrentRow());
    QApplication::processEvents();
    // With an empty text nothing is typed and the cell only gets the Return below.
    if (!texto.isEmpty())
        CadastroFixture::type(texto);
    // Return takes the text and closes the editor but does not save the row; a case sends F2 or
    // leaves the row for that. Messages raised by this key are wiped when the caller clears fx.msg
    // afterwards.
    CadastroFixture::key(Qt::Key_Return);
    QApplication::processEvents();
}

// Focuses a grid on its tab, on the blank row after the filled ones.
TQorGrid *grade(TfCadCliFor *f, const QString &nome)
{
    // The grid's parent is handed over as the tab page, so this works for a grid that sits
    // directly on its page. The page is made current before setFocus because a widget on a hidden
    // page cannot take the keys that follow.
    auto *g = f->campo<TQorGrid>(nome);
    f->PC->setCurrentWidget(g->parentWidget());
    g->setFocus();
    QApplication::processEvents();
    // Looks for the first blank row from the top. With one address stored, the search passes row 1
    // and the cursor ends on row 2, which addresses() checks.
    int linha = 1;
    while (linha <= g->RowCount() && !g->IsBlankRow(linha))
        ++linha;
    // When no row is blank, Down on the last row is what opens a new one. That key also leaves the
    // last row, so a pending or refused row there would be handled first.
    if (linha > g->RowCount()) {
        g->MoveTo(1, g->RowCount());
        CadastroFixture::key(Qt::Key_Down);
    } else {
        g->MoveTo(1, linha);
    }
    return g;
}

// Leaves a new client filled in on the screen and not yet stored. The blank code is what makes it
// new; its number comes with the first save, 000001 on an empty table.
TfCadCliFor *novoParceiro(CadastroFixture &fx)
{
    auto *f = fx.open<TfCadCliFor>();
    CadastroFixture::fill(f->CdCliFor, QString());
    CadastroFixture::fill(f->NmCliFor, QStringLiteral("NOVO CLIENTE"));
    f->idCli->setChecked(true);
    return f;
}

// Loads a stored partner by typing its code the way a user would: the cases pass "1" and expect
// 000001. Each call opens a screen of its own, so a second call reads the partner from the
// database again.
TfCadCliFor *carregado(CadastroFixture &fx, const QString &codigo)
{
    auto *f = fx.open<TfCadCliFor>();
    CadastroFixture::fill(f->CdCliFor, codigo);
    return f;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds. The
// names and types given to addColumn must therefore match the QFETCH lines of its partner. A fresh
// fixture in each case keeps rows of one from reaching the next.
class TestCadCliForGrades : public QObject
{
    Q_OBJECT
private slots:
    // One row for each grid that numbers its own lines. The width of the first number differs: two
    // digits for contacts and evaluations, three for accounts, four for vehicles and history. In
    // the history grid the number stands after the text, in column 5, so its position cannot be
    // taken for granted.
    void numberedGrids_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("coluna");     // the required text's column
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("colCodigo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("campo");
        QTest::newRow("contacts") << "gdCadCliForCont" << 2 << "JOAO" << 1 << "01" << "CadCliForCont" << "nmContato";
        QTest::newRow("vehicles") << "gdCadCliForVeic" << 3 << "BAU" << 1 << "0001" << "CadCliForVeic" << "deCarreta";
        QTest::newRow("evaluations") << "gdCadCliForAval" << 2 << "FIRMA" << 1 << "01" << "CadCliForAval"
                                     << "nmEmpresa";
        QTest::newRow("accounts") << "gdCadCliForContas" << 3 << "CORRENTE" << 1 << "001" << "CadCliForContas"
                                  << "deConta";
        QTest::newRow("history") << "GdCadCliforHistor" << 4 << "LIGOU" << 5 << "0001" << "CadCliForHistor" << "DeHist";
    }
    // Takes one row through insert, update and delete, starting from a partner that is not stored.
    // A single F2 in the grid has to store the partner first, because the row needs its code, and
    // then the row itself.
    void numberedGrids()
    {
        QFETCH(QString, nome);
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(int, colCodigo);
        QFETCH(QString, codigo);
        QFETCH(QString, tabela);
        QFETCH(QString, campo);
        CadastroFixture fx;
        preparaGrades(fx);
        auto *f = novoParceiro(fx);
        TQorGrid *g = grade(f, nome);
        celulaDaGrade(g, coluna, texto);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        // The whole list of requests must be empty: saving from a grid asks nothing, while saving
        // the partner from its own fields asks for confirmation, as valuesPlate() checks.
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        // the partner was created first, without its question
        QCOMPARE(f->CdCliFor->Text(), QStringLiteral("000001"));
        // The number was not typed; it is given on saving and has to show in the grid without a
        // reload.
        QCOMPARE(g->AsStr(colCodigo, 1), codigo);
        const QString consulta = QStringLiteral("select %1 from %2 where cdCliFor = '000001'").arg(campo, tabela);
        QCOMPARE(fx.value(consulta), texto);
        // an update of the same row (typing replaces the cell)
        celulaDaGrade(g, coluna, QStringLiteral("OUTRO"));
        CadastroFixture::key(Qt::Key_F2);
        // The second F2 runs on the row just saved, with the cursor still there. The new text
        // together with a count of 1 shows that the row was updated and not inserted again under
        // the next number.
        QCOMPARE(fx.value(consulta), QStringLiteral("OUTRO"));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from %1").arg(tabela)), QStringLiteral("1"));
        // and its delete
        fx.msg.clear();
        // Shift+F2 deletes the row under the cursor, which is still the one updated above.
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(fx.value(QStringLiteral("select count(*) from %1").arg(tabela)), QStringLiteral("0"));
    }

    // A write refused by the server must leave the row as the user typed it, still marked as
    // failed, so that it can be saved again.
    void failedWriteKeepsTheRowPending()
    {
        CadastroFixture fx;
        preparaGrades(fx);
        parceiroComGrades(fx, QStringLiteral("000001"));
        // The trigger raises an exception on any insert into the contacts table. The row itself is
        // valid, so it passes the screen's own checks and fails in the database, which is the path
        // wanted here.
        fx.exec(QStringLiteral("create exception e_recusa 'recusado'"));
        fx.exec(QStringLiteral("create trigger tr_recusa for cadcliforcont before insert as begin exception e_recusa; end"));
        auto *f = carregado(fx, QStringLiteral("1"));
        TQorGrid *g = grade(f, QStringLiteral("gdCadCliForCont"));
        celulaDaGrade(g, 2, QStringLiteral("MARIA"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY(fx.msg.texts().join(u'|').contains(QStringLiteral("Ocorreu o seguinte erro")));
        // The grid's error flag must be up after the failure; the name stays in its cell while the
        // table remains empty.
        QVERIFY(g->Erro);
        QCOMPARE(g->AsStr(1, 1), QString()); // no code that was never stored
        QCOMPARE(g->AsStr(2, 1), QStringLiteral("MARIA"));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCliForCont")), QStringLiteral("0"));
    }

    // "Contatos": Tab in the name being typed takes it and moves to the phone, so the
    // phone typed next is the phone (it ran into the name); Shift+Tab goes back the same way.
    void contactTypedWithTab()
    {
        CadastroFixture fx;
        preparaGrades(fx);
        parceiroComGrades(fx, QStringLiteral("000001"));
        auto *f = carregado(fx, QStringLiteral("1"));
        TQorGrid *g = grade(f, QStringLiteral("gdCadCliForCont"));
        g->MoveTo(2, g->CurrentRow());
        QApplication::processEvents();
        // The row is remembered before typing, so the phone is later read from the row it was
        // typed in, wherever the cursor is by then.
        const int linha = g->CurrentRow();
        fx.msg.clear();
        CadastroFixture::type(QStringLiteral("joao"));
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(g->CurrentCol(), 3);
        CadastroFixture::type(QStringLiteral("4833330000"));
        // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab. Leaving
        // the phone this way must also take its text, which the check of column 3 below proves
        // before anything is saved.
        CadastroFixture::key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(g->CurrentCol(), 2);
        QCOMPARE(g->AsStr(3, linha), QStringLiteral("4833330000"));
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        // The name typed in lower case is stored in capitals, and name and phone land in their own
        // columns.
        QCOMPARE(fx.value(QStringLiteral("select nmContato || '|' || nuFone from cadCliForCont where cdCliFor = '000001'")),
                 QStringLiteral("JOAO|4833330000"));
    }

    // A row refused for a blank required cell gives the cursor to that cell, whichever cell it
    // was left from (F2, or Down to the next row): what is typed next goes into it, not over the
    // cell typed before, and the row is then saved with both.
    void refusedRowGivesTheCursorToItsCell_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("coluna");    // the cell typed first
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("requerida"); // the cell the refusal names
        QTest::addColumn<QString>("linha"); // the row as stored: the required cell, then the other
        // Each grid is described once and combined below with the two keys, giving 4 x 2 = 8 rows.
        // `linha` holds the query that reads the saved row back, not the row's text; it puts the
        // required cell first so that one comparison fits the four grids.
        const struct
        {
            const char *nome, *titulo;
            int coluna;
            const char *texto;
            int requerida;
            const char *linha;
        } grades[] = {
            {"gdCadCliForCont", "contacts", 3, "4799990000", 2, "select nmContato || '|' || nuFone from CadCliForCont"},
            {"gdCadCliForContas", "accounts", 4, "0001", 3, "select deConta || '|' || deAgencia from CadCliForContas"},
            {"gdCadCliForAval", "evaluations", 3, "4833330000", 2, "select nmEmpresa || '|' || nuFone from CadCliForAval"},
            {"gdCadCliForVeic", "vehicles", 7, "JOSE", 3, "select deCarreta || '|' || nmMotorista from CadCliForVeic"},
        };
        // The key travels as an int through the data table and is turned back into a Qt::Key where
        // it is pressed.
        for (const auto &g : grades)
            for (const auto &[tecla, nomeTecla] : {std::pair{int(Qt::Key_F2), "F2"}, std::pair{int(Qt::Key_Down), "Down"}})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(g.titulo), QLatin1String(nomeTecla))))
                    << g.nome << tecla << g.coluna << g.texto << g.requerida << g.linha;
    }
    void refusedRowGivesTheCursorToItsCell()
    {
        QFETCH(QString, nome);
        QFETCH(int, tecla);
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(int, requerida);
        QFETCH(QString, linha);
        CadastroFixture fx;
        preparaGrades(fx);
        parceiroComGrades(fx, QStringLiteral("000001"));
        auto *f = carregado(fx, QStringLiteral("1"));
        TQorGrid *g = grade(f, nome);
        // Fills a cell other than the required one. For contacts that is the phone in column 3,
        // while the name in column 2 stays blank, so the cursor has to move on its own for the
        // checks below to pass.
        celulaDaGrade(g, coluna, texto);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key(tecla));
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Campo requerido")});
        QCOMPARE(g->CurrentCol(), requerida);
        // For Down this shows that the cursor did not go on to the next row and leave the refused
        // one behind.
        QCOMPARE(g->CurrentRow(), 1);
        // The table is still empty, so the query finds no row and the fixture gives back an empty
        // text.
        QCOMPARE(fx.value(linha), QString());
        fx.msg.clear();
        // There is deliberately no MoveTo here: the text goes wherever the refusal put the cursor.
        // For contacts the row is then stored as MARIA|4799990000; had the cursor stayed on the
        // phone, the name would have replaced it.
        CadastroFixture::type(QStringLiteral("maria"));
        CadastroFixture::key(Qt::Key_Return);
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        QCOMPARE(fx.value(linha), QStringLiteral("MARIA|") + texto);
    }

    // "Contatos": a name typed and taken with Enter is not dropped by closing the screen (its
    // Esc): the contact is saved as leaving the grid saves it.
    void contactKeptByClosing()
    {
        CadastroFixture fx;
        preparaGrades(fx);
        parceiroComGrades(fx, QStringLiteral("000001"));
        auto *f = carregado(fx, QStringLiteral("1"));
        // The screen may be deleted when it closes. QPointer turns null in that case, so the wait
        // below can accept either a deleted screen or a hidden one without touching freed memory.
        QPointer<TfCadCliFor> p(f);
        TQorGrid *g = grade(f, QStringLiteral("gdCadCliForCont"));
        g->MoveTo(2, g->CurrentRow());
        QApplication::processEvents();
        fx.msg.clear();
        CadastroFixture::type(QStringLiteral("ana"));
        CadastroFixture::key(Qt::Key_Return);
        // Makes sure the editor is closed before Esc is sent, so that the key reaches the screen
        // and not a cell still being edited.
        QVERIFY(!g->EditorMode());
        CadastroFixture::key(Qt::Key_Escape);
        QTRY_VERIFY(!p || !p->isVisible());
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        QCOMPARE(fx.value(QStringLiteral("select nmContato from cadCliForCont where cdCliFor = '000001'")),
                 QStringLiteral("ANA"));
    }

    // One row is refused for a repeated type, then for an unknown type, and at last saved, without
    // being typed again from the start: each step corrects one cell and keeps the others.
    void addresses()
    {
        CadastroFixture fx;
        preparaGrades(fx);
        parceiroComGrades(fx, QStringLiteral("000001"));
        fx.exec(QStringLiteral("insert into CADCLIFORENDER (cdCliFor, cdEnder, tpEnder, deEnder) values ('000001', '01', "
                               "'ENTREGA', 'RUA 1')"));
        auto *f = carregado(fx, QStringLiteral("1"));
        TQorGrid *g = grade(f, QStringLiteral("gdCadCliForEnder"));
        // Row 1 is the stored address, so the blank row must be the second.
        QCOMPARE(g->CurrentRow(), 2);
        celulaDaGrade(g, 2, QStringLiteral("ENTREGA"));
        celulaDaGrade(g, 3, QStringLiteral("RUA 2"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().value(0), QStringLiteral("O Cliente só pode ter um endereço de cada tipo."));
        // The count stays at 1, the address inserted by the test; the refused one did not reach
        // the table.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCliForEnder")), QStringLiteral("1"));

        celulaDaGrade(g, 2, QStringLiteral("QUINTAL"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2); // F2 again after the refusal
        QCOMPARE(fx.msg.texts().value(0), QStringLiteral("Tipo de endereço inválido"));

        // The type is accepted in lower case and stored in capitals, as COMERCIAL. Columns 6, 7
        // and 8 are the city's code, the postal code and the city's name; the last one is filled
        // by the grid.
        celulaDaGrade(g, 2, QStringLiteral("comercial"));
        celulaDaGrade(g, 6, QStringLiteral("0001"));
        // the CEP's cell takes digits only, as they are typed
        celulaDaGrade(g, 7, QStringLiteral("13a010b000"));
        // The two letters are dropped one by one, so 13a010b000 leaves the eight digits 13010000.
        QCOMPARE(g->AsStr(7, 2), QStringLiteral("13010000"));
        g->MoveTo(6, 2);
        // "Nome da Cidade" names the city, not the street of the postal code
        QCOMPARE(g->AsStr(8, 2), QStringLiteral("CAMPINAS"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        // The new address gets number 02 because 01 belongs to the stored one, and the type joined
        // to it reads COMERCIAL02.
        QCOMPARE(fx.value(QStringLiteral("select tpEnder || cdEnder from cadCliForEnder where deEnder = 'RUA 2'")),
                 QStringLiteral("COMERCIAL02"));
        // loaded again, the same name
        g->Atualiza(f);
        // After the reload this address is on row 1, although it was typed on row 2: the order
        // read back is not the order typed.
        QCOMPARE(g->AsStr(8, 1), QStringLiteral("CAMPINAS"));
        QCOMPARE(g->AsStr(3, 1), QStringLiteral("RUA 2"));
        // a city not registered empties the name, without a message
        g->MoveTo(6, 1);
        celulaDaGrade(g, 6, QStringLiteral("9999"));
        // The name is looked up when the city's cell is left, hence the move before the check.
        g->MoveTo(7, 1);
        QCOMPARE(g->AsStr(8, 1), QString());
        // The list was last cleared before the successful F2, so this also covers the reload.
        QVERIFY(fx.msg.requests.isEmpty());
    }

    // Checks the columns shown, then two refusals that come at different moments: a missing
    // trailer on F2, and an unknown state as soon as its cell is left.
    void vehicles()
    {
        CadastroFixture fx;
        preparaGrades(fx);
        parceiroComGrades(fx, QStringLiteral("000001"));
        auto *f = carregado(fx, QStringLiteral("1"));
        // every column of the list but the state's name
        for (int c = 1; c <= 18; ++c)
            QVERIFY(f->gdCadCliForVeic->Columns()->Items(c - 1)->Visible());
        // Items counts from 0 while MoveTo and AsStr count from 1, so Items(18) is column 19, one
        // past the last visible column.
        QVERIFY(!f->gdCadCliForVeic->Columns()->Items(18)->Visible());
        TQorGrid *g = grade(f, QStringLiteral("gdCadCliForVeic"));
        celulaDaGrade(g, 2, QStringLiteral("ABC1234"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().value(0), QStringLiteral("Campo requerido"));
        celulaDaGrade(g, 3, QStringLiteral("BAU"));
        celulaDaGrade(g, 18, QStringLiteral("ZZ"));
        fx.msg.clear();
        // Moving to column 17 leaves the state's cell and sets off its check. The list is cleared
        // after the cell's Return, so the message judged here comes from the move itself.
        g->MoveTo(17, g->CurrentRow());
        QCOMPARE(fx.msg.texts().value(0), QStringLiteral("Estado nao cadastrado!"));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCliForVeic")), QStringLiteral("0"));
        celulaDaGrade(g, 18, QStringLiteral("SP"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        QCOMPARE(fx.value(QStringLiteral("select cdVeic || nuPlaca || deCarreta || cdUf from cadCliForVeic")),
                 QStringLiteral("0001ABC1234BAUSP"));
    }

    // A vehicle's plate of either form, typed with its hyphen or in lower case, is stored as its
    // seven characters. Each character lands where it is typed or nowhere, as in the plate
    // fields (a beep, and a hint of what the place takes), and the cell shows it so while it is
    // typed ("1234abc" stayed as typed until the cell was left); an unfinished one is refused
    // and nothing is saved.
    void vehiclePlates_data()
    {
        // The first three places take letters and the fourth a digit. In "ab12c34" A and B are
        // taken, 1 and 2 are refused because a letter is due, C is the third letter, and 34
        // follows: ABC-34. In "ABCD123" the D is refused, leaving six characters, so that plate is
        // incomplete.
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("mostrada"); // in the cell as it is typed
        QTest::addColumn<QString>("gravada");  // empty: refused
        QTest::addColumn<QString>("dica");     // the first hint of a refused character
        const QString letra = QStringLiteral("Nesta posição vai uma letra");
        const QString algarismo = QStringLiteral("Nesta posição vai um algarismo");
        QTest::newRow("old form") << "ABC1234" << "ABC-1234" << "ABC1234" << "";
        QTest::newRow("old form with hyphen") << "abc-1234" << "ABC-1234" << "ABC1234" << "";
        QTest::newRow("Mercosul") << "BRA2E19" << "BRA-2E19" << "BRA2E19" << "";
        QTest::newRow("Mercosul with hyphen, lower case") << "bra-2e19" << "BRA-2E19" << "BRA2E19" << "";
        QTest::newRow("unfinished") << "BRA2E" << "BRA-2E" << "" << "";
        QTest::newRow("letter where a digit goes") << "ABCD123" << "ABC-123" << "" << algarismo;
        QTest::newRow("digits first") << "1234abc" << "ABC-" << "" << letra;
        QTest::newRow("digits among the letters") << "ab12c34" << "ABC-34" << "" << letra;
    }
    void vehiclePlates()
    {
        QFETCH(QString, digitada);
        QFETCH(QString, mostrada);
        QFETCH(QString, gravada);
        QFETCH(QString, dica);
        CadastroFixture fx;
        preparaGrades(fx);
        parceiroComGrades(fx, QStringLiteral("000001"));
        auto *f = carregado(fx, QStringLiteral("1"));
        TQorGrid *g = grade(f, QStringLiteral("gdCadCliForVeic"));
        celulaDaGrade(g, 3, QStringLiteral("BAU"));
        g->MoveTo(2, g->CurrentRow());
        QApplication::processEvents();
        QStringList dicas;
        // Typed one character at a time because the tooltip holds a single text and a later one
        // would replace it. Each different hint is kept in order, so value(0) is the first one, or
        // an empty text when no character was refused.
        for (const QChar c : digitada) {
            CadastroFixture::type(QString(c));
            if (QToolTip::isVisible() && !dicas.contains(QToolTip::text()))
                dicas << QToolTip::text();
        }
        QCOMPARE(g->AsStr(2, g->CurrentRow()), mostrada);
        QCOMPARE(dicas.value(0), dica);
        CadastroFixture::key(Qt::Key_Return);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        // An empty `gravada` marks a plate that must be refused; the case then ends here, with the
        // cursor back on the plate and no vehicle stored.
        if (gravada.isEmpty()) {
            QVERIFY2(fx.msg.texts().value(0).startsWith(QStringLiteral("Placa incompleta ou inválida")),
                     qPrintable(fx.msg.texts().join(u'|')));
            // what the cell shows, not a rearranged plate
            QVERIFY2(fx.msg.texts().value(0).contains(u'"' + mostrada + u'"'),
                     qPrintable(fx.msg.texts().join(u'|')));
            QCOMPARE(g->CurrentCol(), 2);
            QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCliForVeic")), QStringLiteral("0"));
            return;
        }
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        QCOMPARE(fx.value(QStringLiteral("select nuPlaca from cadCliForVeic")), gravada);
        // the row shows it as typed on the truck screens
        QCOMPARE(g->AsStr(2, 1), fPlacaFormatada(gravada));
    }

    // The vehicles read back show each plate with its hyphen (one an older save kept with the
    // hyphen too, one that is no plate as it is), and a row saved again stores it without.
    void vehiclePlatesShownAsTyped()
    {
        CadastroFixture fx;
        preparaGrades(fx);
        parceiroComGrades(fx, QStringLiteral("000001"));
        fx.exec(QStringLiteral("insert into CADCLIFORVEIC (cdCliFor, cdVeic, nuPlaca, deCarreta) values "
                               "('000001', '0001', 'BRA2E19', 'RIO2A18')"));
        fx.exec(QStringLiteral("insert into CADCLIFORVEIC (cdCliFor, cdVeic, nuPlaca, deCarreta) values "
                               "('000001', '0002', 'DEF-1234', 'SIDER')"));
        fx.exec(QStringLiteral("insert into CADCLIFORVEIC (cdCliFor, cdVeic, nuPlaca, deCarreta) values "
                               "('000001', '0003', 'XX12', 'GRADE')"));
        auto *f = carregado(fx, QStringLiteral("1"));
        // The grid is only read, so grade() is not used: the page need not be in front and the
        // cursor need not move to a blank row.
        TQorGrid *g = f->gdCadCliForVeic;
        QCOMPARE(g->AsStr(2, 1), QStringLiteral("BRA-2E19"));
        QCOMPARE(g->AsStr(2, 2), QStringLiteral("DEF-1234"));
        QCOMPARE(g->AsStr(2, 3), QStringLiteral("XX12"));
        // the trailer's plate too; a kind of trailer as it is
        QCOMPARE(g->AsStr(3, 1), QStringLiteral("RIO-2A18"));
        QCOMPARE(g->AsStr(3, 2), QStringLiteral("SIDER"));
        // a whole plate fits its column ("QWE-1A…" was cut)
        for (int c : {2, 3})
            QVERIFY2(g->columnWidth(c - 1) >= g->fontMetrics().horizontalAdvance(QStringLiteral("WWW-8W88")) + 8,
                     qPrintable(QString::number(g->columnWidth(c - 1))));
        // shown, not written: the rows keep their stored form
        QCOMPARE(fx.value(QStringLiteral("select list(nuPlaca, '|') from (select nuPlaca from cadCliForVeic "
                                         "order by cdVeic)")),
                 QStringLiteral("BRA2E19|DEF-1234|XX12"));
    }

    // "Carreta" typed as a plate reads with its hyphen once the cell is left, as the plates do
    // (it stayed "RIO2A18"), and is kept so; a kind of trailer stays as typed.
    void trailerPlateShownWithItsHyphen_data()
    {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("a plate") << "rio2a18" << "RIO-2A18";
        QTest::newRow("a plate with its hyphen") << "RIO-2A18" << "RIO-2A18";
        QTest::newRow("a kind of trailer") << "bau" << "BAU";
    }
    void trailerPlateShownWithItsHyphen()
    {
        QFETCH(QString, digitada);
        QFETCH(QString, mostrada);
        CadastroFixture fx;
        preparaGrades(fx);
        parceiroComGrades(fx, QStringLiteral("000001"));
        auto *f = carregado(fx, QStringLiteral("1"));
        TQorGrid *g = grade(f, QStringLiteral("gdCadCliForVeic"));
        celulaDaGrade(g, 2, QStringLiteral("ABC1234"));
        celulaDaGrade(g, 3, digitada);
        // The Return inside celulaDaGrade closed the editor without leaving the cell. It is this
        // Tab that leaves it, and the hyphen must be there before anything is saved.
        CadastroFixture::key(Qt::Key_Tab); // on to "Veículo"
        QCOMPARE(g->CurrentCol(), 4);
        QCOMPARE(g->AsStr(3, g->CurrentRow()), mostrada);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        // The two columns keep plates differently: nuPlaca loses its hyphen on saving, while
        // deCarreta is stored as shown. The first row therefore reads ABC1234|RIO-2A18.
        QCOMPARE(fx.value(QStringLiteral("select nuPlaca || '|' || deCarreta from cadCliForVeic")),
                 QStringLiteral("ABC1234|") + mostrada);
    }

    // CAD1400 "Valores", "Placa:": typed as on the truck screens (each character where it is
    // typed or nowhere), stored as its seven characters, shown with its hyphen; anything that
    // is not a plate is refused with the field given back, selected, and nothing is written.
    void valuesPlate_data()
    {
        // Unlike the grid's cell, this field shows its unfilled places as underscores. "ab12"
        // gives AB_-____: the third place wants a letter, so both digits are refused and nothing
        // moves into it.
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<QString>("gravada"); // empty: refused
        QTest::newRow("old form") << "abc1234" << "ABC-1234" << "ABC1234";
        QTest::newRow("Mercosul, hyphen typed") << "bra-2e19" << "BRA-2E19" << "BRA2E19";
        QTest::newRow("digits first") << "1234abc" << "ABC-____" << "";
        QTest::newRow("digits among the letters") << "ab12c34" << "ABC-34__" << "";
        QTest::newRow("too short") << "ab12" << "AB_-____" << "";
    }
    void valuesPlate()
    {
        QFETCH(QString, digitada);
        QFETCH(QString, mostrada);
        QFETCH(QString, gravada);
        CadastroFixture fx;
        preparaGrades(fx);
        parceiroComGrades(fx, QStringLiteral("000001"));
        auto *f = carregado(fx, QStringLiteral("1"));
        // The plate is on the values tab, which has to be in front before the field can take the
        // focus.
        f->PC->setCurrentWidget(f->campo(QStringLiteral("tsValores")));
        f->nuPlaca->setFocus();
        QApplication::processEvents();
        CadastroFixture::type(digitada);
        QCOMPARE(f->nuPlaca->displayText(), mostrada);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_Tab);
        if (gravada.isEmpty()) {
            QVERIFY2(fx.msg.texts().value(0).startsWith(QStringLiteral("Placa incompleta ou inválida")),
                     qPrintable(fx.msg.texts().join(u'|')));
            // The message quotes the text shown with its underscores turned into blanks and the
            // ends trimmed: ABC-34__ becomes "ABC-34", and AB_-____ becomes "AB -" with the inner
            // blank kept.
            QVERIFY2(fx.msg.texts().value(0).contains(u'"' + QString(mostrada).replace(u'_', u' ').trimmed() + u'"'),
                     qPrintable(fx.msg.texts().join(u'|')));
            // The focus may come back only after pending events have run, so the check waits for
            // it.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->nuPlaca));
            QVERIFY(f->nuPlaca->hasSelectedText());
            // F2 refuses it too and writes nothing
            fx.msg.clear();
            CadastroFixture::key(Qt::Key_F2);
            QVERIFY2(fx.msg.texts().join(u'|').contains(QStringLiteral("Placa incompleta ou inválida")),
                     qPrintable(fx.msg.texts().join(u'|')));
            // The coalesce turns a missing plate into '-', which tells a column left null from one
            // overwritten with an empty text.
            QCOMPARE(fx.value(QStringLiteral("select coalesce(nuPlaca, '-') from cadCliFor where cdCliFor = '000001'")),
                     QStringLiteral("-"));
            return;
        }
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        CadastroFixture::key(Qt::Key_F2);
        // Exactly one message is accepted: the question asked when the partner's own fields are
        // saved.
        QVERIFY2(fx.msg.texts() == QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")},
                 qPrintable(fx.msg.texts().join(u'|')));
        QCOMPARE(fx.value(QStringLiteral("select nuPlaca from cadCliFor where cdCliFor = '000001'")), gravada);
        // read again it shows as typed
        auto *outra = carregado(fx, QStringLiteral("1"));
        QCOMPARE(outra->nuPlaca->displayText(), mostrada);
    }

    // Hides the partner from branch 01 through the grid, checks that the filter used by the lists
    // obeys, and then tries a branch that does not exist.
    void branchesAndTheirFilter()
    {
        CadastroFixture fx;
        preparaGrades(fx);
        fx.exec(QStringLiteral("update sysconfig set IDFILTRARFILIAL = 'S'"));
        // The case gives the user adm this special access and turns the filter on before the
        // screen opens, then checks that the branch tab is visible.
        fx.exec(QStringLiteral("insert into ADMACESSOESP (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('adm', '01', "
                               "'GRADE FILIAL', 'S')"));
        parceiroComGrades(fx, QStringLiteral("000001"));
        fx.exec(QStringLiteral("insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) values ('000001', '01', 'S')"));
        auto *f = carregado(fx, QStringLiteral("1"));
        QVERIFY(f->fAbaVisivel(QStringLiteral("tsFilial")));
        TQorGrid *g = f->GdCadCliForFil;
        // The row inserted holds just the branch's number; the name shown beside it is looked up.
        QCOMPARE(g->AsStr(2, 1), QStringLiteral("MATRIZ"));
        f->PC->setCurrentWidget(g->parentWidget());
        g->setFocus();
        // The cursor goes to the stored row by hand, because grade() would go to a blank one.
        // Column 3 holds the tick, and Space turns its 'S' into 'N'.
        g->MoveTo(3, 1);
        CadastroFixture::key(Qt::Key_Space);
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value(QStringLiteral("select IdMostrar from CadCliForFil where CdCliForFil = '000001'")),
                 QStringLiteral("N"));
        // the partner is no longer in this branch's list while the branch filter is on
        fx.exec(QStringLiteral("delete from ADMACESSOESP"));
        // The function returns a piece of SQL that is appended to the from clause, so this count
        // is what a partner list filtered by branch would hold: the one partner is stored, yet 0
        // come back.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadclifor ")
                          + fJoinFilialCliFor(QStringLiteral("CADCLIFOR"), true)),
                 QStringLiteral("0"));
        // an unknown branch
        TQorGrid *g2 = grade(f, QStringLiteral("GdCadCliForFil"));
        celulaDaGrade(g2, 1, QStringLiteral("77"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().value(0), QStringLiteral("Filial não cadastrada"));
    }

    // A branch the partner is listed in already is refused in words, as ADM1200 refuses a
    // user's branch twice, when its cell is left and on F2; nothing more is stored.
    void branchTwiceIsRefusedInWords_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("F2") << int(Qt::Key_F2);
    }
    void branchTwiceIsRefusedInWords()
    {
        QFETCH(int, tecla);
        CadastroFixture fx;
        preparaGrades(fx);
        fx.exec(QStringLiteral("update sysconfig set IDFILTRARFILIAL = 'S'"));
        fx.exec(QStringLiteral("insert into ADMACESSOESP (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('adm', '01', "
                               "'GRADE FILIAL', 'S')"));
        parceiroComGrades(fx, QStringLiteral("000001"));
        fx.exec(QStringLiteral("insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) values ('000001', '01', 'S')"));
        auto *f = carregado(fx, QStringLiteral("1"));
        QVERIFY(f->fAbaVisivel(QStringLiteral("tsFilial")));
        TQorGrid *g = grade(f, QStringLiteral("GdCadCliForFil"));
        QCOMPARE(g->CurrentRow(), 2);
        // The Return in this call comes before the list is cleared, so the refusal has to be
        // raised by the Tab or F2 that follows.
        celulaDaGrade(g, 1, QStringLiteral("01"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key(tecla));
        const QStringList textos = fx.msg.texts();
        QVERIFY2(textos.contains(QStringLiteral("Esta filial já está lançada para este cliente/fornecedor")),
                 qPrintable(textos.join(u'|')));
        // Neither the name of the primary key nor the general error text may appear among the
        // messages: the repeated branch has to be caught before the insert reaches the database.
        for (const QString &t : textos)
            QVERIFY2(!t.contains(QStringLiteral("PRIMARY")) && !t.startsWith(QStringLiteral("Ocorreu")), qPrintable(t));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from CadCliForFil where CdCliForFil = '000001'")),
                 QStringLiteral("1"));
    }

    // Adds users one by one, then an unknown one, then the whole list through the button.
    void reminderUsers()
    {
        CadastroFixture fx;
        preparaGrades(fx);
        qortest::addUser(fx.db(), {.cdUsua = "bia", .nmUsua = "BEATRIZ"});
        parceiroComGrades(fx, QStringLiteral("000001"));
        auto *f = carregado(fx, QStringLiteral("1"));
        TQorGrid *g = grade(f, QStringLiteral("GdCadCliForUsua"));
        celulaDaGrade(g, 1, QStringLiteral("ADM"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        // The code was typed as ADM but is stored as adm, the way the user is registered.
        QCOMPARE(fx.value(QStringLiteral("select CdUsua from CadCliForUsua")), QStringLiteral("adm"));
        // Called again so that the cursor moves to the next blank row; typing without it could
        // overwrite the user just saved.
        g = grade(f, QStringLiteral("GdCadCliForUsua"));
        celulaDaGrade(g, 1, QStringLiteral("bia"));
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value(QStringLiteral("select count(*) from CadCliForUsua")), QStringLiteral("2"));
        g = grade(f, QStringLiteral("GdCadCliForUsua"));
        celulaDaGrade(g, 1, QStringLiteral("XYZ"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().value(0), QStringLiteral("Usuário inválido"));
        // every user, on each click
        const QString usuarios = fx.value(QStringLiteral("select count(*) from AdmUsua"));
        f->IdMostrarUsuaAll->click();
        // The count is compared with the user table, not with a fixed number, so it holds whatever
        // users the test database starts with. Two users were listed already, so a match also
        // means that they were not added twice.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from CadCliForUsua")), usuarios);
        f->IdMostrarUsuaAll->click();
        // A second click must neither repeat the rows nor take them out again.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from CadCliForUsua")), usuarios);
    }

    // Short hours are completed with zeros. "93" cannot be an hour, so it is read as 9 and 3 and
    // becomes 0930, while "25" begins like a two-digit hour and is refused as hour 25.
    void historyHours_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("one digit") << "7" << "0700";
        QTest::newRow("two digits above 2") << "93" << "0930";
        QTest::newRow("three digits") << "930" << "0930";
        QTest::newRow("25 refused") << "25" << QString();
        QTest::newRow("2560 refused") << "2560" << QString();
    }
    void historyHours()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        CadastroFixture fx;
        preparaGrades(fx);
        parceiroComGrades(fx, QStringLiteral("000001"));
        auto *f = carregado(fx, QStringLiteral("1"));
        TQorGrid *g = grade(f, QStringLiteral("GdCadCliforHistor"));
        celulaDaGrade(g, 2, digitado);
        fx.msg.clear();
        // The hour is checked and completed when its cell is left, so the cursor moves on before
        // the result is read.
        g->MoveTo(3, 1);
        if (gravado.isEmpty()) {
            QCOMPARE(fx.msg.texts().value(0), QStringLiteral("Hora inválida"));
            QCOMPARE(g->CurrentCol(), 2);
            return;
        }
        QCOMPARE(g->AsStr(2, 1), gravado);
        celulaDaGrade(g, 4, QStringLiteral("VISITA"));
        CadastroFixture::key(Qt::Key_F2);
        // The hour is stored as four digits and followed here by the line's number, so "7" reads
        // back as 07000001.
        QCOMPARE(fx.value(QStringLiteral("select HrHist || NuSeq from CadCliForHistor")), gravado + QStringLiteral("0001"));
    }

    void contractLetters_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("t") << 8 << "t" << "T - TRIMESTRAL";
        QTest::newRow("a") << 8 << "a" << "A - ANUAL";
        QTest::newRow("x") << 8 << "x" << "";
        QTest::newRow("active s") << 13 << "s" << "S - SIM";
        QTest::newRow("active n") << 13 << "N" << "N - NAO";
    }
    void contractLetters()
    {
        QFETCH(int, coluna);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        CadastroFixture fx;
        preparaGrades(fx);
        parceiroComGrades(fx, QStringLiteral("000001"));
        auto *f = carregado(fx, QStringLiteral("1"));
        // These cases work on row 1 directly and save nothing, so the grid is used without
        // grade().
        TQorGrid *g = f->gdContratoServ;
        g->setFocus();
        g->MoveTo(coluna, 1);
        // The letter is put straight into the cell; moving to the next column (8 to 9, 13 to 14)
        // is what turns it into the full text or, for a letter not known, empties it.
        g->SetCellText(coluna, 1, digitado);
        g->MoveTo(coluna == 8 ? 9 : 14, 1);
        QCOMPARE(g->AsStr(coluna, 1), mostrado);
    }

    // Turns three contract rows into instalments, checks their number, dates, references and
    // totals, runs it again and undoes both runs.
    void contractsTotalsAndInstalments()
    {
        CadastroFixture fx;
        preparaGrades(fx);
        fx.exec(QStringLiteral("update sysparam set vlparam1 = 'S' where cdparam = 'IDMOSTRA_CONTRATOSERV'"));
        fx.exec(QStringLiteral("insert into CADPRO (cdPro, tpPro, dePro) values ('000010', 'P', 'HOSPEDAGEM')"));
        // The document's last reference is 100, so the first instalment must take 101.
        fx.exec(QStringLiteral("insert into CADDOC (cdDoc, NmDoc, NUREFERATUAL) values ('001', 'BOLETO', '100')"));
        parceiroComGrades(fx, QStringLiteral("000001"), QStringLiteral(", cdDocCobranca, idConsolida"),
                 QStringLiteral(", '001', 'N'"));
        // another client's group must not block this one
        parceiroComGrades(fx, QStringLiteral("000002"));
        // Dates are written month first, as the database reads them with slashes: '01/31/2013' is
        // 31 January. The arg call swaps two parameters, since the value fills %3 and the charge
        // type %4.
        auto linha = [&fx](const QString &cli, const QString &seq, const QString &tipo, const QString &valor,
                           const QString &de, const QString &ate, const QString &ativo) {
            fx.exec(QStringLiteral("insert into CADCLIFORCONTSRV (CDCLIFOR, NUSEQ, CDPRO, NUCONS, VLMENSAL, TPCOBRANCA, "
                                   "DTCOBRANCA, DTULTVCTO, IDATIVO) values ('%1', '%2', '000010', '001', %3, '%4', "
                                   "'%5', '%6', '%7')")
                        .arg(cli, seq, valor, tipo, de, ate, ativo));
        };
        linha(QStringLiteral("000001"), QStringLiteral("001"), QStringLiteral("M"), QStringLiteral("100"),
              QStringLiteral("01/10/2013"), QStringLiteral("12/10/2013"), QStringLiteral("S"));
        linha(QStringLiteral("000001"), QStringLiteral("002"), QStringLiteral("T"), QStringLiteral("300"),
              QStringLiteral("01/10/2013"), QStringLiteral("12/10/2013"), QStringLiteral("N"));
        linha(QStringLiteral("000001"), QStringLiteral("003"), QStringLiteral("M"), QStringLiteral("50"),
              QStringLiteral("01/31/2013"), QStringLiteral("05/31/2013"), QStringLiteral("S"));
        // If this client's row were taken too, it would add instalments to the totals checked
        // below.
        linha(QStringLiteral("000002"), QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("9"),
              QStringLiteral("01/01/2013"), QStringLiteral("01/01/2014"), QStringLiteral("S"));
        auto *f = carregado(fx, QStringLiteral("1"));
        QCOMPARE(f->gdContratoServ->AsStr(8, 1).trimmed(), QStringLiteral("M - MENSAL"));
        // every row counts, the inactive one too
        QCOMPARE(f->campo<TQorNumericEdit>(QStringLiteral("vlTotMen"))->Value(), Currency::fromInt(150));
        // The quarterly row is the inactive one, so this total would be zero if inactive rows were
        // left out.
        QCOMPARE(f->campo<TQorNumericEdit>(QStringLiteral("vlTotTri"))->Value(), Currency::fromInt(300));

        fx.msg.clear();
        f->bIntegraClick(f->campo(QStringLiteral("bIntegra")));
        QCOMPARE(fx.msg.texts().value(0), QStringLiteral("Procedimento concluído"));
        auto conta = [&fx](const QString &filtro) {
            return fx.value(QStringLiteral("select count(*) from FINPAGREC where ") + filtro).toInt();
        };
        // monthly 10/01 to 10/12/2013: 11; quarterly: 4; 31/01 to 31/05 (3 whole months): 4
        QCOMPARE(conta(QStringLiteral("VLLANC = 100")), 11);
        // The inactive row is turned into instalments as well, four of them.
        QCOMPARE(conta(QStringLiteral("VLLANC = 300")), 4);
        QCOMPARE(conta(QStringLiteral("VLLANC = 50")), 4);
        // Each due date is counted from the first one and cut to the length of its month. Counting
        // from the previous date would carry the 28 of February on, giving 28/3 and not 31/3.
        QCOMPARE(fx.value(QStringLiteral("select list(extract(day from DTVCTO) || '/' || extract(month from DTVCTO), ' ') "
                                         "from (select DTVCTO from FINPAGREC where VLLANC = 50 order by DTVCTO)")),
                 QStringLiteral("31/1 28/2 31/3 30/4"));
        QCOMPARE(fx.value(QStringLiteral("select list(extract(month from DTVCTO), ' ') from (select DTVCTO from "
                                         "FINPAGREC where VLLANC = 300 order by DTVCTO)")),
                 QStringLiteral("1 4 7 10"));
        // the references continue from one row to the next
        QCOMPARE(fx.value(QStringLiteral("select min(NUREFER) || '-' || max(NUREFER) from FINPAGREC")),
                 QStringLiteral("001101-001119"));
        // 11 + 4 + 4 = 19 instalments take references 101 to 119, and the document keeps the last
        // one used for the next run.
        QCOMPARE(fx.value(QStringLiteral("select NUREFERATUAL from CADDOC")), QStringLiteral("119"));
        // One row carries the total of the monthly contract of 100: 11 instalments x 100 = 1100.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from FINREGCPT where VLMOV = 1100")), QStringLiteral("1"));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from FINPAGIT")), QStringLiteral("19"));

        // a second run, then the undo takes both out
        f->bIntegraClick(f->campo(QStringLiteral("bIntegra")));
        // A second run is not refused and adds the same 19 again: 2 x 19 = 38.
        QCOMPARE(conta(QStringLiteral("1 = 1")), 38);
        fx.msg.clear();
        f->bDesfazerClick(f->campo(QStringLiteral("bDesfazer")));
        QCOMPARE(fx.msg.texts().value(0), QStringLiteral("Procedimento concluído"));
        QCOMPARE(conta(QStringLiteral("1 = 1")), 0);
        QCOMPARE(fx.value(QStringLiteral("select count(*) from FINPAGIT")), QStringLiteral("0"));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from FINREGCPT")), QStringLiteral("0"));
    }

    // Two cases in which nothing may be created: a client without contracts, and a contract
    // without its last due date.
    void instalmentGuards()
    {
        CadastroFixture fx;
        preparaGrades(fx);
        fx.exec(QStringLiteral("insert into CADPRO (cdPro, tpPro, dePro) values ('000010', 'P', 'HOSPEDAGEM')"));
        parceiroComGrades(fx, QStringLiteral("000001"), QStringLiteral(", idConsolida"), QStringLiteral(", 'N'"));
        auto *f = carregado(fx, QStringLiteral("1"));
        fx.msg.clear();
        f->bIntegraClick(f->campo(QStringLiteral("bIntegra")));
        QCOMPARE(fx.msg.texts().value(0), QStringLiteral("Não existem parcela a serem lançadas."));
        // The contract goes into the table while the screen is already open, so the click has to
        // read the table and not what was loaded. DTULTVCTO is left out on purpose.
        fx.exec(QStringLiteral("insert into CADCLIFORCONTSRV (CDCLIFOR, NUSEQ, CDPRO, VLMENSAL, TPCOBRANCA, DTCOBRANCA) "
                               "values ('000001', '001', '000010', 10, 'M', '01/10/2013')"));
        fx.msg.clear();
        f->bIntegraClick(f->campo(QStringLiteral("bIntegra")));
        QCOMPARE(fx.msg.texts().value(0), QStringLiteral("Contrato sem data de cobrança ou de último vencimento."));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from FINPAGREC")), QStringLiteral("0"));
    }

    // Four partners differ by one trait at a time: BRUNO is the supplier, CARLA the inactive one,
    // and ANA the one with a city. A row without a status counts as active. Each entry ends in a
    // comma and a blank, the last one too, and entries are separated by a line break.
    void mailingList_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("lista");
        const QString a = QStringLiteral("\"ANA\" <ana@x.com>, ");
        const QString b = QStringLiteral("\"BRUNO\" <bruno@y.com>, ");
        const QString c = QStringLiteral("\"CARLA\" <carla@z.com>, ");
        QTest::newRow("everyone with @") << QString() << QStringList{a, b, c}.join(u'\n');
        QTest::newRow("clients") << "cli" << QStringList{a, c}.join(u'\n');
        QTest::newRow("suppliers") << "for" << b;
        QTest::newRow("active") << "ativos" << QStringList{a, b}.join(u'\n');
        QTest::newRow("inactive") << "inativos" << c;
        QTest::newRow("name folded") << "nome" << b;
        QTest::newRow("city") << "cidade" << a;
    }
    void mailingList()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, lista);
        CadastroFixture fx;
        preparaGrades(fx);
        fx.exec(QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, deEmail, cdCid) values "
                               "('000001', 'ANA', 'S', 'N', 'ana@x.com', '0001')"));
        fx.exec(QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, deEmail) values "
                               "('000002', 'BRUNO', 'N', 'S', 'bruno@y.com')"));
        fx.exec(QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, deEmail, tpStatus) values "
                               "('000003', 'CARLA', 'S', 'N', 'carla@z.com', 'I')"));
        // This client has no @ in the address and must stay out of each list, even the one for
        // clients.
        fx.exec(QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, deEmail) values "
                               "('000004', 'DANI', 'S', 'N', 'sem arroba')"));
        auto *f = fx.open<TfCadCliFor>();
        // `ajuste` picks the one filter to set; empty leaves them as the screen opens. In the
        // radio group, item 1 stands for active and 2 for inactive. The name is given with an
        // accent to show that the search ignores it.
        if (ajuste == QLatin1String("cli"))
            f->campo<TQorCheckBox>(QStringLiteral("idCliFiltro"))->setChecked(true);
        else if (ajuste == QLatin1String("for"))
            f->campo<TQorCheckBox>(QStringLiteral("idForFiltro"))->setChecked(true);
        else if (ajuste == QLatin1String("ativos"))
            f->campo<TQorRadioGroup>(QStringLiteral("idAtivo"))->setItemIndex(1);
        else if (ajuste == QLatin1String("inativos"))
            f->campo<TQorRadioGroup>(QStringLiteral("idAtivo"))->setItemIndex(2);
        else if (ajuste == QLatin1String("nome"))
            f->campo<TQorEdit>(QStringLiteral("nmCliForFiltro"))->setText(QStringLiteral("BRÚNO"));
        else if (ajuste == QLatin1String("cidade"))
            f->cdCidFiltro->SetTextWhole(QStringLiteral("0001"));
        f->campo<TQorBitBtn>(QStringLiteral("bGeraLista"))->click();
        QCOMPARE(f->campo<TQorMemo>(QStringLiteral("mmEMails"))->Text(), lista);
        // The filters share the screen with the partner's own fields; building the list must not
        // add or remove a partner.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadCliFor")), QStringLiteral("4"));
    }
};

// The class is declared in a source file, so the moc output has to be included at its end; without
// it the code generated for Q_OBJECT would be missing at link time.
QOR_DB_TEST(TestCadCliForGrades)
#include "tst_cadcliforgrades.moc"
