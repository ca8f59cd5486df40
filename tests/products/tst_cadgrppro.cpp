/*
 * Drives the product group screen by keyboard against a database copy and compares what is stored,
 * shown and asked. Tests insert their rows first and open the screen afterwards, so that the tree
 * and the configuration are read from them. From the code field, Tab either starts a new group or
 * loads one, F2 saves and Shift+F2 deletes. The message catcher answers the questions and keeps
 * their texts, which the tests read to tell a refusal from a save. Several tests add a database
 * trigger that raises an exception, to see that a failed write leaves both the rows and the screen
 * as they should be.
 */
#include "ProdutosTeste.h"

#include "QorControls.h"
#include "QorXolla.h"
#include "UCadGrpPro.h"

#include <QLineEdit>
#include <QToolTip>
#include <QTreeWidget>

using namespace produtos;

// Each test gets its own environment, message catcher and screen pointer. The screen is not opened
// in init(), because tests still have rows, triggers or switches to put in the database before
// abre().
class TestCadGrpPro : public QObject
{
    Q_OBJECT
    std::unique_ptr<Ambiente> m_amb;
    // Answers Yes unless a test changes the answer, so saves and deletions go on past their
    // confirmation; the texts stay listed in the order they came.
    std::unique_ptr<qortest::MessageCatcher> m_msgs;
    TfCadGrpPro *m_tela = nullptr;

    // Inserts a row described as "ITEM" plus its code; tp is 'G' for a group and 'P' for a
    // product, both kept in the same table.
    void linha(const QString &cd, const QString &masc, const QString &tp = QStringLiteral("G"))
    {
        m_amb->sql(QStringLiteral("insert into cadpro (cdpro, depro, tppro, demasc) values ('%1', 'ITEM %1', '%2', '%3')")
                       .arg(cd, tp, masc));
    }
    void abre()
    {
        m_tela = new TfCadGrpPro;
        QVERIFY(mostra(*m_tela));
        m_tela->CdPro->setFocus();
        QTRY_COMPARE(focado(), m_tela->CdPro);
    }
    // Loads a group by its code from the code field.
    void carrega(const QString &cd)
    {
        // Leaving the code field by Tab is what loads the record, so the whole code is selected
        // and replaced before the key is sent.
        m_tela->CdPro->setFocus();
        m_tela->CdPro->selectAll();
        digita(cd);
        tecla(Qt::Key_Tab);
    }
    void trocaHierarquia(const QString &nova)
    {
        // Leaves the focus in the field on purpose: the F2 that follows is pressed there, before
        // the new hierarchy has been left.
        m_tela->DeMasc->setFocus();
        m_tela->DeMasc->selectAll();
        digita(nova);
    }
    QString mascaras()
    {
        // Puts the whole table in one string ordered by code, such as "000001=1 000002=1.01", so
        // that one comparison shows both the rows that moved and those that had to stay.
        QStringList l;
        // A transaction of its own sees what the screen has committed and not work still pending
        // there.
        fb::Transaction tr(m_amb->banco.db());
        fb::Statement st(m_amb->banco.db(), tr, QStringLiteral("select cdpro, demasc from cadpro order by cdpro"));
        st.execute();
        while (st.fetch())
            l << st.text(0).trimmed() + QLatin1Char('=') + st.text(1).trimmed();
        return l.join(QLatin1Char(' '));
    }

private slots:
    void init()
    {
        m_amb = std::make_unique<Ambiente>();
        m_msgs = std::make_unique<qortest::MessageCatcher>(QorAnswer::Yes);
    }
    void cleanup()
    {
        // The screen is deleted before the catcher and the database it works with, and the pointer
        // is cleared so that a following test that fails before abre() does not delete it twice.
        delete m_tela;
        m_tela = nullptr;
        m_msgs.reset();
        m_amb.reset();
    }

    void criacaoLeMascaraEArvore()
    {
        linha("000001", "1");
        linha("000002", "1.01");
        linha("000003", "1.01.001", "P");
        linha("000004", "2.05"); // parent missing: at the top of the tree
        abre();
        QCOMPARE(m_tela->MaskDef->text(), QString("9.99.999"));
        // Two items at the top: the root that holds the groups, and 2.05, which has no group 2 to
        // hang from.
        QCOMPARE(m_tela->TV->topLevelItemCount(), 2);
        QTreeWidgetItem *raiz = m_tela->TV->topLevelItem(0);
        QCOMPARE(raiz->text(0), QString("Cadastro de Grupos"));
        QVERIFY(raiz->isExpanded());
        QCOMPARE(raiz->child(0)->text(0), QString("1 - ITEM 000001"));
        QCOMPARE(raiz->child(0)->child(0)->text(0), QString("1.01 - ITEM 000002"));
        // The row 1.01.001 is a product, and the tree takes groups only, so 1.01 has no child.
        QCOMPARE(raiz->child(0)->child(0)->childCount(), 0);
        QCOMPARE(m_tela->TV->topLevelItem(1)->text(0), QString("2.05 - ITEM 000004"));
        QCOMPARE(m_tela->vlComissao->displayText(), QString("0,00"));
    }

    void novoGrupo()
    {
        // The highest code is 41, so the generated code of the new group must be 000042.
        linha("000041", "1");
        abre();
        tecla(Qt::Key_Tab); // blank code: a new group whose code the save generates
        QCOMPARE(m_tela->XollaMain->Situacao, stInc);
        digita("bebidas");
        tecla(Qt::Key_Tab);
        // The second level of the mask 9.99.999 has two digits, so "1.1" is one digit short there.
        digita("1.1");
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_Tab); // past the "..." button that proposes the next code
        digita("12,5");
        tecla(Qt::Key_Tab);
        // the typed level is only completed by the generator: 1.1 is refused
        tecla(Qt::Key_F2);
        QCOMPARE(m_msgs->texts().last(),
                 QString("Hierarquia inválida. Erro na quantidade de dígitos nos níveis da hierarquia"));
        // The final dot is dropped on saving: "1.01." is stored as "1.01".
        trocaHierarquia("1.01.");
        tecla(Qt::Key_F2);
        // The letters GSNNGU are, in the order of the query, idservpro G, idativo S, iddestipi N,
        // idmovest N, tpclasspro G and idsexo U: values the screen fills in without the operator
        // typing them. The description typed in small letters is stored in capitals.
        QCOMPARE(m_amb->valor("select depro || '|' || tppro || '|' || demasc || '|' || vlcomissao || '|' || idservpro "
                              "|| idativo || iddestipi || idmovest || tpclasspro || idsexo || '|' || vlpesotar "
                              "from cadpro where cdpro = '000042'"),
                 QString("BEBIDAS|G|1.01|12.50|GSNNGU|0.00"));
        // After a new group is saved the screen is blank and ready for another code, while the
        // tree keeps the new group selected.
        QCOMPARE(m_tela->XollaMain->Situacao, stNil);
        QVERIFY(m_tela->CdPro->Text().isEmpty());
        QCOMPARE(m_tela->TV->currentItem()->text(0), QString("1.01 - BEBIDAS"));
    }

    // Every refusal of a save gives its own field back, with its text selected: what the
    // operator types next replaces it there, and the save that follows stores it there (a
    // hierarchy on the last level left the focus on % Markup, and the corrected 1.02 typed
    // next was saved as the markup).
    void hierarquiaRecusada_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("hierarquia");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("campo"); // the field given back
        // All three levels of 9.99.999 are filled, and the last one belongs to products, so a
        // group may not use it.
        QTest::newRow("ultimo nivel") << "NOVO" << "1.01.001"
                                      << "Hierarquia inválida. A hierarquia não pode estar no último nível" << "DeMasc";
        QTest::newRow("digitos") << "NOVO" << "1.001"
                                 << "Hierarquia inválida. Erro na quantidade de dígitos nos níveis da hierarquia" << "DeMasc";
        QTest::newRow("primeiro nivel") << "NOVO" << "10"
                                        << "Hierarquia inválida. Erro na quantidade de dígitos nos níveis da hierarquia"
                                        << "DeMasc";
        // A fourth level, beyond the mask, gets the same answer as the last level, not the one
        // about digits.
        QTest::newRow("niveis demais") << "NOVO" << "1.01.001.1"
                                       << "Hierarquia inválida. A hierarquia não pode estar no último nível" << "DeMasc";
        QTest::newRow("nome no lugar da hierarquia")
            << "NOVO" << "D'AGUA \"X\"" << "Hierarquia inválida. Erro na quantidade de dígitos nos níveis da hierarquia"
            << "DeMasc";
        // The third level has four digits where the mask has three; here the digit count is
        // reported, and not the use of the last level.
        QTest::newRow("ultimo nivel mais largo")
            << "NOVO" << "1.01.0011" << "Hierarquia inválida. Erro na quantidade de dígitos nos níveis da hierarquia"
            << "DeMasc";
        // Hierarchy 2 is the one the test gives to its single existing group.
        QTest::newRow("repetida") << "NOVO" << "2" << "Já existe um produto/grupo com a hierarquia especificada" << "DeMasc";
        QTest::newRow("vazia") << "NOVO" << "" << "Campo requerido" << "DeMasc";
        // The hierarchy is valid here, so the description is what is refused, and the focus must
        // go to DePro and not to DeMasc.
        QTest::newRow("sem descricao") << "" << "1.02" << "Campo requerido" << "DePro";
    }
    void hierarquiaRecusada()
    {
        QFETCH(QString, descricao);
        QFETCH(QString, hierarquia);
        QFETCH(QString, mensagem);
        QFETCH(QString, campo);
        linha("000001", "2");
        abre();
        tecla(Qt::Key_Tab);
        digita(descricao);
        tecla(Qt::Key_Tab);
        digita(hierarquia);
        // on to % Markup, where the focus was when the refusal came
        for (int i = 0; i < 5 && focado() != m_tela->vlMarkup; ++i)
            tecla(Qt::Key_Tab);
        // The loop sends at most five Tabs, so a changed tab order makes this check fail instead
        // of looping without end. F2 has to be pressed away from the refused field, or the return
        // of the focus would prove nothing.
        QCOMPARE(focado(), m_tela->vlMarkup);
        tecla(Qt::Key_F2);
        QCOMPARE(m_msgs->texts().last(), mensagem);
        QVERIFY(m_tela->XollaMain->Erro);
        // The count is still the one row inserted by the test: the refused save wrote nothing.
        QCOMPARE(m_amb->valor("select count(*) from cadpro"), QString("1"));
        // no code shown for a group that was not saved
        QVERIFY(m_tela->CdPro->Text().isEmpty());
        // its field back, its text selected
        QTRY_COMPARE(focado()->objectName(), campo);
        auto *texto = qobject_cast<QLineEdit *>(focado());
        QVERIFY(texto);
        // Also holds for the rows with an empty field, where both texts are empty.
        QCOMPARE(texto->selectedText(), texto->text());
        // the correction typed next goes there and is saved there
        digita(campo == QLatin1String("DeMasc") ? QStringLiteral("1.02") : QStringLiteral("NOVO"));
        tecla(Qt::Key_F2);
        // Code 000002 follows the seeded 000001, so the refused save used up no number. A markup
        // of 0.00 shows that the correction did not land in that field. Only group 2 existed
        // before, so 1.02 is accepted without a group 1 above it.
        QCOMPARE(m_amb->valor("select depro || '|' || demasc || '|' || vlMarkup from cadpro where cdpro = '000002'"),
                 QString("NOVO|1.02|0.00"));
    }

    // A negative percentage typed (shown "-5,00", as every number field shows one) is saved as the number it shows; the engine's
    // "conversion error from string" came instead, and the code field kept the number the
    // failed insert had taken.
    void percentualNegativo()
    {
        abre();
        tecla(Qt::Key_Tab);
        digita("DESCONTOS");
        tecla(Qt::Key_Tab);
        digita("3");
        for (int i = 0; i < 3 && focado() != m_tela->vlComissao; ++i)
            tecla(Qt::Key_Tab);
        QCOMPARE(focado(), m_tela->vlComissao);
        digita("-5");
        tecla(Qt::Key_Tab);
        QCOMPARE(m_tela->vlComissao->displayText(), QString("-5,00"));
        // Empties the list so that the loop after F2 looks at the messages of the save alone.
        m_msgs->clear();
        tecla(Qt::Key_F2);
        for (const QString &t : m_msgs->texts())
            QVERIFY2(!t.contains(QStringLiteral("conversion")) && !t.contains(QStringLiteral("erro")), qPrintable(t));
        // The number stored must match the one displayed: "-5" typed, "-5,00" shown on leaving the
        // field and -5.00 in the column.
        QCOMPARE(m_amb->valor("select depro || '|' || demasc || '|' || vlComissao from cadpro"),
                 QString("DESCONTOS|3|-5.00"));
    }

    // A percentage takes only what makes a number: a character that would not is refused as it
    // is typed, with a beep and a hint of what the field takes (letters went without a word,
    // "a1b2" saved as 12), and the digits beyond what the column holds before the comma too;
    // what was taken is what is saved.
    void percentualSoNumero_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado"); // while the field is still being typed
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QString>("dica"); // empty: nothing refused
        const QString numero = QStringLiteral("Neste campo vai um número: algarismos, a vírgula e o sinal de menos");
        QTest::newRow("letras entre os algarismos") << "a1b2" << "12" << "12.00" << numero;
        // A refused letter does not end the number: 1, 2, 5, the comma and 5 are taken, giving
        // "125,5".
        QTest::newRow("letra no meio") << "12a5,5" << "125,5" << "125.50" << numero;
        QTest::newRow("segunda virgula") << "1,2,3" << "1,23" << "1.23" << "O número já tem a vírgula";
        QTest::newRow("menos depois") << "5-" << "5" << "5.00" << "O sinal de menos vai no início do número";
        // A dot is not refused but turned into the comma, so no hint is expected for "7.5".
        QTest::newRow("ponto por virgula") << "7.5" << "7,5" << "7.50" << "";
        QTest::newRow("negativo") << "-2,5" << "-2,5" << "-2.50" << "";
        // Fifteen digits are typed and fourteen kept: the last 5 is refused while the first
        // fourteen stay as they are.
        QTest::newRow("algarismos demais") << "123456789012345" << "12345678901234" << "12345678901234.00"
                                           << "Este campo guarda até 14 algarismos antes da vírgula";
        QTest::newRow("onze noves, que a coluna guarda") << "99999999999" << "99999999999" << "99999999999.00" << "";
    }
    void percentualSoNumero()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, gravado);
        QFETCH(QString, dica);
        abre();
        tecla(Qt::Key_Tab);
        digita("MARGENS");
        tecla(Qt::Key_Tab);
        digita("3");
        for (int i = 0; i < 5 && focado() != m_tela->vlMarkup; ++i)
            tecla(Qt::Key_Tab);
        QCOMPARE(focado(), m_tela->vlMarkup);
        QStringList dicas;
        // The characters are sent one at a time so that the hint can be read after each key,
        // before a later key may change it.
        for (const QChar c : digitado) {
            QTest::keyClicks(focado(), QString(c));
            // A hint repeated, or still on view at the next key, is listed once: "a1b2" is refused
            // at both letters and gives one entry.
            if (QToolTip::isVisible() && !dicas.contains(QToolTip::text()))
                dicas << QToolTip::text();
        }
        // Read before the Tab, while the field still shows the text as typed; the decimals are
        // completed on leaving it.
        QCOMPARE(m_tela->vlMarkup->text(), mostrado);
        QCOMPARE(dicas, dica.isEmpty() ? QStringList() : QStringList{dica});
        tecla(Qt::Key_Tab);
        m_msgs->clear();
        tecla(Qt::Key_F2);
        // The confirmation must be the one message of the save, so neither a warning nor a
        // database error came with it.
        QCOMPARE(m_msgs->texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        QCOMPARE(m_amb->valor("select depro || '|' || vlMarkup from cadpro"), QStringLiteral("MARGENS|") + gravado);
    }

    // An insert the database refuses leaves no code on the screen: it was never taken.
    void insercaoRecusadaNaoMostraCodigo()
    {
        m_amb->sql("create exception e_teste 'insercao recusada'");
        // The trigger refuses each insert into cadpro from here on, so this test cannot insert
        // rows of its own after it.
        m_amb->sql("create trigger t_teste for cadpro before insert as begin exception e_teste; end");
        abre();
        tecla(Qt::Key_Tab);
        digita("NOVO");
        tecla(Qt::Key_Tab);
        digita("4");
        tecla(Qt::Key_F2);
        QVERIFY(m_msgs->texts().last().startsWith("Ocorreu o seguinte erro na execução: "));
        QCOMPARE(m_amb->valor("select count(*) from cadpro"), QString("0"));
        QVERIFY2(m_tela->CdPro->Text().isEmpty(), qPrintable(m_tela->CdPro->Text()));
    }

    void renomearMoveSubarvore()
    {
        linha("000001", "1");
        linha("000002", "1.01");
        linha("000003", "1.01.001", "P");
        linha("000004", "1.01.002", "P");
        // 1.011 begins with the same characters as 1.01 but is not below it; a move that compared
        // the bare prefix without the dot would take it along.
        linha("000005", "1.011");
        abre();
        carrega("2");
        QCOMPARE(m_tela->CdPro->Text(), QString("000002"));
        QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
        QCOMPARE(m_tela->DeMasc->Text(), QString("1.01"));
        trocaHierarquia("1.02");
        tecla(Qt::Key_F2);
        // Both products keep their own last level under the new group: 1.01.001 becomes 1.02.001
        // and 1.01.002 becomes 1.02.002. Codes do not change.
        QCOMPARE(mascaras(), QString("000001=1 000002=1.02 000003=1.02.001 000004=1.02.002 000005=1.011"));
        // the group's row and the move ran in one transaction, with one audit row each
        QCOMPARE(m_amb->valor("select count(*) from syslog where cdtela = 'CADGRPPRO' and idlog = 'U'"), QString("2"));
    }

    void movimentoQueFalhaNaoMudaNada()
    {
        linha("000001", "1");
        linha("000002", "1.01");
        linha("000003", "1.01.001", "P");
        m_amb->sql("create exception e_teste 'movimento recusado'");
        // Raises the exception for products alone, so the update of the group's own row passes and
        // the failure comes while its products are moved. This is the case where an update without
        // a common rollback would leave half a move.
        m_amb->sql("create trigger t_teste for cadpro before update as begin "
                   "if (new.tppro = 'P') then exception e_teste; end");
        abre();
        carrega("2");
        trocaHierarquia("1.02");
        tecla(Qt::Key_F2);
        QVERIFY(m_msgs->texts().last().startsWith("Ocorreu o seguinte erro na execução: "));
        QCOMPARE(mascaras(), QString("000001=1 000002=1.01 000003=1.01.001"));
        QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
        // The rows are back to 1.01, yet the screen keeps the 1.02 typed and stays in edit mode,
        // so the operator can try again.
        QCOMPARE(m_tela->DeMasc->Text(), QString("1.02"));
    }

    void exclusaoComSubgrupos()
    {
        linha("000001", "1");
        linha("000002", "1.01");
        linha("000003", "1.01.001", "P");
        abre();
        carrega("1");
        tecla(Qt::Key_F2, Qt::ShiftModifier);
        // The second message of the deletion is compared by its first 40 characters, which end in
        // the middle of a word.
        QCOMPARE(m_msgs->texts().value(1).left(40), QString("O grupo selecionado possui registros lig"));
        // The two left behind are subgroup 000002 and product 000003: deleting a group does not
        // delete what is below it.
        QCOMPARE(m_msgs->texts().last(),
                 QString("O sistema aponta que 2 sub-grupos/produtos ficaram fora de suas hierarquias. Para resolver "
                         "este problema, acesse o cadastro de produtos e mova-os para algum grupo existente"));
        QCOMPARE(mascaras(), QString("000002=1.01 000003=1.01.001"));
        // With group 1 gone, the root has no children left; 1.01 no longer has a parent to be
        // placed under.
        QCOMPARE(m_tela->TV->topLevelItem(0)->childCount(), 0);
    }

    void exclusaoRecusadaNaPergunta()
    {
        linha("000001", "1");
        linha("000002", "1.01");
        abre();
        carrega("1");
        // Changed after the load, so the No goes to the question raised by Shift+F2.
        m_msgs->answer = QorAnswer::No;
        tecla(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(m_amb->valor("select count(*) from cadpro"), QString("2"));
    }

    void navegacaoSoPorGrupos()
    {
        linha("000001", "1");
        linha("000002", "1.01.001", "P");
        linha("000003", "2");
        abre();
        tecla(Qt::Key_F7, Qt::ControlModifier);
        QCOMPARE(m_tela->CdPro->Text(), QString("000001"));
        // The next code after 000001 belongs to a product and is passed over, so F8 stops at
        // 000003.
        tecla(Qt::Key_F8);
        QCOMPARE(m_tela->CdPro->Text(), QString("000003"));
        QCOMPARE(m_tela->DePro->text(), QString("ITEM 000003"));
        QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
    }

    void geraProximaHierarquiaEDuploClique()
    {
        linha("000001", "1");
        linha("000002", "1.01");
        linha("000003", "1.02");
        abre();
        m_tela->DeMasc->setText("1.5");
        // The level typed last is replaced, not completed: from "1.5" the part "1" is kept, and as
        // 1.01 and 1.02 exist, the proposal is 1.03.
        m_tela->bGeraMascara->click();
        QCOMPARE(m_tela->DeMasc->Text(), QString("1.03"));
        QTreeWidgetItem *no = m_tela->noDaHierarquia("1.02");
        QVERIFY(no);
        m_tela->TV->setCurrentItem(no);
        // Calls the double-click handler itself; it works on the current item, which is why that
        // is set first.
        m_tela->TVDblClick();
        QCOMPARE(m_tela->CdPro->Text(), QString("000003"));
        QCOMPARE(m_tela->DeMasc->Text(), QString("1.02"));
        QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
    }

    void codigoManualRequerido()
    {
        // Set before abre(), as the screen is asked for the switch right after opening.
        m_amb->sql("update sysconfig set idcadpro_codmanual = 'S'");
        abre();
        QVERIFY(m_tela->CodigoManual());
        // With codes typed by hand, leaving the code blank is refused here, where in novoGrupo()
        // the same key starts a new group.
        tecla(Qt::Key_Tab);
        QCOMPARE(m_msgs->texts(), QStringList{"Campo requerido"});
        QCOMPARE(m_msgs->requests.first().kind, QorMessageRequest::Warning);
    }
};
QOR_DB_TEST(TestCadGrpPro)

#include "tst_cadgrppro.moc"
