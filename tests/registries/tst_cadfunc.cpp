/*
 * Drives the employee screen TfCadFunc with typed text and key presses, then checks what follows
 * in its fields and grids, in the messages it raises, in its state and in the database. A test
 * typically builds a CadastroFixture, seeds the lookup tables, inserts the employees it needs,
 * opens the screen and brings one in by typing its code. Rows and configuration flags go in before
 * the screen is opened, so that it can read them from the start. The helpers then bring the right
 * tab page forward, type, and save with F2, which acts on the employee or on a grid row depending
 * on where the focus is. Messages gather in fx.msg, which tests clear just before the step they
 * measure so that the list compared belongs to that step.
 */
#include "CadastroTestSupport.h"

#include "UCadFunc.h"
#include "UQorMsg.h"
#include "UQorSenha.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using qortest::CadastroFixture;

namespace {

// Seeds the one valid code that tests type for each lookup, such as city 0010 and region 0001.
// Codes like 99, 9 or 77 are absent on purpose and serve as the refused ones, so adding rows here
// can turn a refusal test into an acceptance.
void preparaFuncionarios(CadastroFixture &fx)
{
    fx.exec(QStringLiteral("insert into cadPais (cdPais, nmPais) values ('001', 'BRASIL')"));
    fx.exec(QStringLiteral("insert into cadUF (cdUF, nmUF, cdPais) values ('SP', 'SAO PAULO', '001')"));
    // These tables are emptied before their rows go in, so a query on cadFunc with no where clause
    // sees just the employees of the test, and the first code given to a new one is 0001.
    fx.exec(QStringLiteral("delete from cadCep"));
    fx.exec(QStringLiteral("delete from cadCid"));
    fx.exec(QStringLiteral("delete from cadFunc"));
    fx.exec(QStringLiteral("insert into cadCid (cdCid, nmCid, cdUF) values ('0010', 'SANTOS', 'SP')"));
    fx.exec(QStringLiteral("insert into cadCep (cdCid, cdCep, nmLogra) values ('0010', '11000000', 'RUA DO PORTO')"));
    fx.exec(QStringLiteral("insert into cadCCusto (cdCCusto, deCCusto, idCCusto) values ('0001', 'VENDAS', 'A')"));
    // A cost centre that exists but is of kind G: checks expects typing it to be refused with
    // message 583, apart from the 539 of a code that is not there.
    fx.exec(QStringLiteral("insert into cadCCusto (cdCCusto, deCCusto, idCCusto) values ('0002', 'GRUPO', 'G')"));
    fx.exec(QStringLiteral("insert into cadRegiao (cdRegiao, deRegiao) values ('0001', 'LITORAL')"));
    fx.exec(QStringLiteral("insert into cadTurno (cdTurno, deTurno) values ('0001', 'MANHA')"));
    fx.exec(QStringLiteral("insert into cadFuncao (cdFuncao, deFuncao) values ('01', 'PESADOR')"));
    fx.exec(QStringLiteral("insert into cadDemissao (cdDemissao, deDemissao) values ('01', 'PEDIDO')"));
    fx.exec(QStringLiteral("insert into cadAfastamento (cdAfastamento, deAfastamento) values ('01', 'DOENCA')"));
}

// Writes the employee straight into the table, past the screen's own checks. That is how a test
// gets a state the screen might not produce, such as the city 0099 that has no row in cadCid. No
// password is set, so a test that needs one updates cdSenha afterwards.
void funcionario(CadastroFixture &fx, const QString &codigo, const QString &nome, const QString &cidade = QStringLiteral("0010"))
{
    fx.exec(QStringLiteral("insert into cadFunc (cdFunc, nmFunc, tpFunc, cdCid, cdCep) values ('%1', '%2', 'F', '%3', "
                           "'11000000')")
                .arg(codigo, nome, cidade));
}

// Shows the page that holds a field, then fills it as the operator does.
void preenche(TfCadFunc *f, QWidget *w, const QString &texto)
{
    // Finds the page by asking each one whether it contains the widget. A widget that is on no
    // page leaves the current page as it is, so the helper also serves fields outside the tabs.
    for (int i = 0; i < f->PC->count(); ++i)
        if (f->PC->widget(i)->isAncestorOf(w))
            f->PC->setCurrentIndex(i);
    // Lets the page finish showing before the typing starts, as a widget on a hidden page does not
    // hold the keyboard focus.
    QApplication::processEvents();
    CadastroFixture::fill(w, texto);
}

// A new employee with the required fields, left unsaved.
void novo(TfCadFunc *f)
{
    // The code is left blank and comes first: the screen is then in stInc, and the code is given
    // when the record is saved. The city goes in as 10 and is found as 0010.
    CadastroFixture::fill(f->CdFunc, QString());
    CadastroFixture::fill(f->NmFunc, QStringLiteral("JOAO DA SILVA"));
    preenche(f, f->TpFunc, QStringLiteral("F"));
    preenche(f, f->CdCid, QStringLiteral("10"));
    preenche(f, f->CdCep, QStringLiteral("11000000"));
}

// Saves the employee, not a grid row: the focus goes to the name field first, because F2 pressed
// inside a grid stores that grid's row. Moving the focus also takes it off the field last typed
// in, so what the screen does on leaving that field is done before the save starts.
void salva(TfCadFunc *f)
{
    f->NmFunc->setFocus();
    QApplication::processEvents();
    CadastroFixture::key(Qt::Key_F2);
}

// Answers the input dialogs that open, in turn: each gets its text and OK, or Cancelar
// when the text is null. Records the questions and whether the text was hidden.
class Respostas
{
public:
    // Build it before the key press that opens the dialogs. A modal dialog runs its own event loop
    // and the key press does not return until it closes, so the answers have to come from this
    // timer, which keeps firing inside that loop. The object must also stay alive until the last
    // dialog is closed.
    explicit Respostas(QList<QString> textos)
        : m_textos(std::move(textos))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { responde(); });
        m_timer.start();
    }
    // One question for each dialog answered, in the order they opened, taken from the first label
    // found in the dialog.
    QStringList perguntas;
    // Starts true and is combined with each dialog's echo mode, so a single line edit that shows
    // its text turns it false for good. It is also true when no dialog opened, which is why the
    // test reads perguntas as well.
    bool oculto = true;

private:
    void responde()
    {
        // Ticks that come before a dialog shows use up no answer. Once the list is empty nothing
        // is answered any more, so it must hold one text for every input dialog expected, or the
        // modal loop waits on.
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || m_textos.isEmpty())
            return;
        auto *e = d->findChild<QLineEdit *>();
        // A modal window with no line edit is passed over, and its tick uses up no answer either.
        if (!e)
            return;
        perguntas << d->findChild<QLabel *>()->text();
        oculto = oculto && e->echoMode() == QLineEdit::Password;
        // The answer is taken off the list before the dialog closes, so the tick that finds the
        // next dialog gets the next text. Null and empty differ here: QString() cancels, while an
        // empty or blank text is typed and confirmed with OK.
        const QString texto = m_textos.takeFirst();
        if (texto.isNull()) {
            d->reject();
            return;
        }
        e->setText(texto);
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("OK"))
                b->click();
    }
    QList<QString> m_textos;
    QTimer m_timer;
};

// Brings the grid's page forward and leaves the cursor on a blank row, ready for celula. An
// employee with no rows already has one blank row, so nothing is added and RowCount stays 1. With
// one stored row the cursor ends on row 2 and RowCount is 2, as eventsAreNumberedAcrossEmployees
// checks.
TQorGrid *abreGrade(TfCadFunc *f, TQorGrid *g)
{
    for (int i = 0; i < f->PC->count(); ++i)
        if (f->PC->widget(i)->isAncestorOf(g))
            f->PC->setCurrentIndex(i);
    g->setFocus();
    QApplication::processEvents();
    if (!g->IsBlankRow(g->CurrentRow())) {
        // Down opens a new row from the last one, so the cursor goes there first; from a row in
        // the middle it would just step to the next stored row.
        g->MoveTo(1, g->RowCount());
        CadastroFixture::key(Qt::Key_Down);
    }
    return g;
}

// Types a cell: moves the cursor to its column, types, and closes the editor with Enter.
void celula(TQorGrid *g, int coluna, const QString &texto)
{
    // Columns and rows count from 1. Return is sent only while the cell editor is open, since with
    // the editor closed the key would go to the grid itself. The row is not stored here: the
    // caller does that with F2 or by leaving the row.
    g->MoveTo(coluna, g->CurrentRow());
    CadastroFixture::type(texto);
    if (g->EditorMode())
        CadastroFixture::key(Qt::Key_Return);
}

} // namespace

// Qt Test runs these private slots in the order they are declared, and runs a slot once for each
// row of its _data partner. A failed QCOMPARE or QVERIFY returns from the slot at once, so the
// later steps of that test do not run. The fixture is a local of the slot and goes away with it,
// so no test may count on rows left by another.
class TestCadFunc : public QObject
{
    Q_OBJECT
private slots:
    // Follows a new record from stInc through the save to stAlt. The messages are not cleared
    // after the fields are typed, so the single question expected also shows that filling them
    // raised nothing.
    void newEmployeeGetsFirstCodeAndDefaultPassword()
    {
        CadastroFixture fx;
        preparaFuncionarios(fx);
        auto *f = fx.open<TfCadFunc>();
        novo(f);
        QCOMPARE(fx.state(), stInc);
        QCOMPARE(f->NmCid->text(), QStringLiteral("SANTOS"));
        QCOMPARE(f->NmLogra->text(), QStringLiteral("RUA DO PORTO"));
        salva(f);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        QCOMPARE(f->CdFunc->Text(), QStringLiteral("0001"));
        QCOMPARE(fx.state(), stAlt);
        // idAtivo and IdFuncao were never typed, so S and O are the values the save supplies. In
        // SQL a NULL joined with || makes the whole text NULL, so the comparison also fails if any
        // of these columns was left unset.
        QCOMPARE(fx.value(QStringLiteral("select nmFunc || '|' || tpFunc || '|' || idAtivo || '|' || IdFuncao || '|' || "
                                         "cdCep from cadFunc where cdFunc = '0001'")),
                 QStringLiteral("JOAO DA SILVA|F|S|O|11000000"));
        // The stored text is tested with fConfereSenha and not compared with a fixed string: what
        // matters is that it has the form of a hash and that the default password verifies against
        // it.
        const QString hash = fx.value(QStringLiteral("select cdSenha from cadFunc where cdFunc = '0001'"));
        QVERIFY(qorsenha::fEhHashSenha(hash));
        QVERIFY(qorsenha::fConfereSenha(QStringLiteral("pravont"), hash));
    }

    void secondSaveUpdatesAndKeepsThePassword()
    {
        CadastroFixture fx;
        preparaFuncionarios(fx);
        funcionario(fx, QStringLiteral("0007"), QStringLiteral("ANA"));
        // The date literal is month first in SQL and shows day first on the screen, 15/01/1990; a
        // day of 15 cannot be read as a month. The password is a plain marker word, so any
        // rewriting of that column by the save would show.
        fx.exec(QStringLiteral("update cadFunc set cdSenha = 'guardada', dtnascmto = '01/15/1990', vlSalario = 1000, "
                               "vlBonus = 200.5 where cdFunc = '0007'"));
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QStringLiteral("7"));
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(f->NmFunc->text(), QStringLiteral("ANA"));
        QCOMPARE(f->DtNascmto->Text(), QStringLiteral("15/01/1990"));
        // The age depends on the day the test runs, so it is only required to be there.
        QVERIFY(!f->vlIdade->text().isEmpty());
        // 1000 of salary plus 200,50 of bonus, with the extra not set and counting as zero. Typing
        // 10 into the extra brings the total to 1.210,50 without a save.
        QCOMPARE(f->vlTotal->text(), QStringLiteral("1.200,50"));
        preenche(f, f->vlExtra, QStringLiteral("10"));
        QCOMPARE(f->vlTotal->text(), QStringLiteral("1.210,50"));
        CadastroFixture::fill(f->NmFunc, QStringLiteral("ANA MARIA"));
        salva(f);
        QCOMPARE(fx.value(QStringLiteral("select nmFunc || '|' || cdSenha || '|' || vlExtra from cadFunc")),
                 QStringLiteral("ANA MARIA|guardada|10.0000"));
        QCOMPARE(fx.state(), stAlt);
    }

    // "Nº filhos:" holds what its INTEGER column holds: the tenth digit is refused as it is
    // typed (99999999999 reached the database, which refused the save in its own words), a
    // letter too, and what was taken is saved.
    void childrenCountHoldsWhatItsColumnHolds()
    {
        // Of the text typed, the 2 is taken, the x refused, and then 8 of the 11 nines fit, giving
        // the nine digits 299999999. Nine digits cannot overflow a 32-bit INTEGER, whose largest
        // value is 2147483647, while ten digits can.
        CadastroFixture fx;
        preparaFuncionarios(fx);
        auto *f = fx.open<TfCadFunc>();
        novo(f);
        preenche(f, f->qtFilhos, QStringLiteral("2x99999999999"));
        QCOMPARE(f->qtFilhos->text(), QStringLiteral("299999999"));
        fx.msg.clear();
        salva(f);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        QCOMPARE(fx.value(QStringLiteral("select qtFilhos from cadFunc where cdFunc = '0001'")),
                 QStringLiteral("299999999"));
    }

    void employeeWithoutCityRowIsStillLoaded()
    {
        CadastroFixture fx;
        preparaFuncionarios(fx);
        // City 0099 has no row in cadCid. If loading the employee depended on a matching city, the
        // code would look unknown and the screen would not reach stAlt; here the record loads and
        // just the city name stays empty.
        funcionario(fx, QStringLiteral("0003"), QStringLiteral("SEM CIDADE"), QStringLiteral("0099"));
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QStringLiteral("3"));
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(f->NmFunc->text(), QStringLiteral("SEM CIDADE"));
        QCOMPARE(f->NmCid->text(), QString());
    }

    // An empty mensagem means the value must be accepted in silence. Codes are typed without their
    // zeros, so 2 means cost centre 0002, which exists but is a group. An unlisted postal code is
    // accepted, unlike an unlisted city, region, shift or function.
    void checks_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("branch") << QStringLiteral("cdFil") << QStringLiteral("99") << fMensagem(513);
        QTest::newRow("branch ok") << QStringLiteral("cdFil") << QStringLiteral("1") << QString();
        QTest::newRow("cost centre") << QStringLiteral("cdCCusto") << QStringLiteral("9") << fMensagem(539);
        QTest::newRow("cost centre group") << QStringLiteral("cdCCusto") << QStringLiteral("2") << fMensagem(583);
        QTest::newRow("cost centre ok") << QStringLiteral("cdCCusto") << QStringLiteral("1") << QString();
        QTest::newRow("city") << QStringLiteral("CdCid") << QStringLiteral("99") << fMensagem(514);
        QTest::newRow("region") << QStringLiteral("CdRegiao") << QStringLiteral("99") << fMensagem(573);
        QTest::newRow("shift number 4") << QStringLiteral("deTurno") << QStringLiteral("4") << QStringLiteral("Turno inválido (possível apenas 1, 2 ou 3)");
        QTest::newRow("shift number blank") << QStringLiteral("deTurno") << QStringLiteral("") << QString();
        QTest::newRow("shift number 2") << QStringLiteral("deTurno") << QStringLiteral("2") << QString();
        QTest::newRow("shift") << QStringLiteral("cdTurno") << QStringLiteral("99") << fMensagem(615);
        QTest::newRow("function") << QStringLiteral("cdFuncao") << QStringLiteral("99") << fMensagem(616);
        QTest::newRow("postal code not listed") << QStringLiteral("CdCep") << QStringLiteral("12345678") << QString();
    }
    void checks()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        CadastroFixture fx;
        preparaFuncionarios(fx);
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QString());
        // Done before the messages are cleared, so nothing raised by the new record or its city is
        // counted against the field under test. In the city row, this valid code is then typed
        // over with 99.
        preenche(f, f->CdCid, QStringLiteral("10"));
        fx.msg.clear();
        auto *w = f->findChild<QWidget *>(campo);
        // The field is looked up by object name first; the table of members covers fields that are
        // not found under that name.
        if (!w) {
            const QHash<QString, QWidget *> campos = {{"cdFil", f->cdFil},     {"cdCCusto", f->cdCCusto},
                                                      {"CdCid", f->CdCid},     {"CdRegiao", f->CdRegiao},
                                                      {"deTurno", f->deTurno}, {"cdTurno", f->cdTurno},
                                                      {"cdFuncao", f->cdFuncao}, {"CdCep", f->CdCep}};
            w = campos.value(campo);
        }
        QVERIFY(w);
        preenche(f, w, valor);
        // Accepted means no message and Erro off. Refused means three things together: exactly the
        // expected message, Erro on, and the focus back in the same field so that it can be
        // corrected.
        if (mensagem.isEmpty()) {
            QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(QLatin1Char('|'))));
            QVERIFY(!f->XollaMain->Erro);
        } else {
            QCOMPARE(fx.msg.texts(), QStringList{mensagem});
            QVERIFY(f->XollaMain->Erro);
            QCOMPARE(CadastroFixture::focused(), w);
        }
    }

    // A region code is found typed with or without its leading zeros and kept as the registry
    // holds it: "3" and "0003" find "03", "1" finds "0001".
    void regionCodeAsStored_data()
    {
        // The codes have two widths on purpose: 0001 comes from the common seed and 03 from the
        // test itself. Padding every code to four digits would miss 03, and padding to two would
        // miss 0001. When nothing matches, the text stays as typed, 7, with no description.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("two characters") << "03" << "03" << "SERRA" << QString();
        QTest::newRow("four characters") << "0001" << "0001" << "LITORAL" << QString();
        QTest::newRow("without its zeros") << "1" << "0001" << "LITORAL" << QString();
        QTest::newRow("without its zero") << "3" << "03" << "SERRA" << QString();
        QTest::newRow("with more zeros") << "0003" << "03" << "SERRA" << QString();
        QTest::newRow("no such region") << "7" << "7" << QString() << fMensagem(573);
    }
    void regionCodeAsStored()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, guardado);
        QFETCH(QString, descricao);
        QFETCH(QString, mensagem);
        CadastroFixture fx;
        preparaFuncionarios(fx);
        fx.exec(QStringLiteral("insert into cadRegiao (cdRegiao, deRegiao) values ('03', 'SERRA')"));
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QString());
        fx.msg.clear();
        preenche(f, f->CdRegiao, digitado);
        QCOMPARE(f->CdRegiao->Text(), guardado);
        QCOMPARE(f->DeRegiao->text(), descricao);
        QCOMPARE(fx.msg.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // A refused code ends the test here, as there is nothing to save. The rows that go on fill
        // the other required fields only now, so the value stored also shows that typing them left
        // the region alone.
        if (!mensagem.isEmpty())
            return;
        // saved as the registry holds it
        preenche(f, f->NmFunc, QStringLiteral("JOAO DA SILVA"));
        preenche(f, f->TpFunc, QStringLiteral("F"));
        preenche(f, f->CdCid, QStringLiteral("10"));
        preenche(f, f->CdCep, QStringLiteral("11000000"));
        fx.msg.answer = QorAnswer::Yes;
        salva(f);
        // Asks the database again until the value matches or the time limit of QTRY_COMPARE runs
        // out, so a save that ends a little after F2 is still seen.
        QTRY_COMPARE(fx.value(QStringLiteral("select cdRegiao from cadFunc where nmFunc = 'JOAO DA SILVA'")), guardado);
    }

    // The letters follow the order of the columns in the update. In these rows the first being S
    // shows the payment form and the fourth being S shows the commission per kg. The third being S
    // hides the cost centre and turns "% Comissão:" into "% Comis. direta:". The second being S
    // gives the "relatório" and "diária" captions; when it is N, the third chooses between
    // icms/Frete at S and usados/internet at N.
    void configurationFlags_data()
    {
        QTest::addColumn<QString>("flags"); // four letters, or "NULL" in one place
        QTest::addColumn<QString>("comissao");
        QTest::addColumn<QString>("usados");
        QTest::addColumn<QString>("internet");
        QTest::addColumn<bool>("formaPgto");
        QTest::addColumn<bool>("centroCusto");
        QTest::addColumn<bool>("comisKg");
        QTest::newRow("S S N N") << QStringLiteral("SSNN") << QStringLiteral("% Comissão:") << QStringLiteral("% Comis. relatório:") << QStringLiteral("% Comis. p/ diária:") << true
                                 << true << false;
        QTest::newRow("S N S S") << QStringLiteral("SNSS") << QStringLiteral("% Comis. direta:") << QStringLiteral("% icms: ") << QStringLiteral("% Frete: ") << true << false << true;
        // the fourth never set: off, the three others as they are
        QTest::newRow("one NULL") << QStringLiteral("SSS") << QStringLiteral("% Comis. direta:") << QStringLiteral("% Comis. relatório:") << QStringLiteral("% Comis. p/ diária:") << true
                                  << false << false;
        QTest::newRow("first NULL") << QStringLiteral("?NNS") << QStringLiteral("% Comissão:") << QStringLiteral("% Comis. usados:") << QStringLiteral("% Comis. internet:") << false
                                    << true << true;
    }
    void configurationFlags()
    {
        QFETCH(QString, flags);
        QFETCH(QString, comissao);
        QFETCH(QString, usados);
        QFETCH(QString, internet);
        QFETCH(bool, formaPgto);
        QFETCH(bool, centroCusto);
        QFETCH(bool, comisKg);
        CadastroFixture fx;
        // Turns a position into an SQL literal: S becomes 'S' in quotes, while a ? or a position
        // past the end becomes a bare NULL. So "SSS" leaves the fourth flag NULL and "?NNS" leaves
        // the first one NULL.
        auto flag = [&flags](int i) {
            return i < flags.size() && flags.at(i) != u'?' ? QStringLiteral("'%1'").arg(flags.at(i)) : QStringLiteral("NULL");
        };
        fx.exec(QStringLiteral("update sysconfig set IDPROD_SOLADOS = %1, IDCADFUNC_COMIS_TRANSP = %2, IDCADFUNC_VEIC = %3, "
                               "IDCADFUNC_COMIS_KG = %4")
                    .arg(flag(0), flag(1), flag(2), flag(3)));
        auto *f = fx.open<TfCadFunc>();
        QCOMPARE(f->lbPeComissao->text(), comissao);
        QCOMPARE(f->lbPeComUsados->text(), usados);
        QCOMPARE(f->lbPeComInternet->text(), internet);
        // isHidden is used because a widget on a tab page that is not in front is not visible even
        // when the screen means to show it; isHidden tells only whether it was hidden explicitly.
        QCOMPARE(!f->deFormaPgto->isHidden(), formaPgto);
        QCOMPARE(!f->lbDeFormaPgto->isHidden(), formaPgto);
        QCOMPARE(!f->cdCCusto->isHidden(), centroCusto);
        QCOMPARE(!f->lbCdCCusto->isHidden(), centroCusto);
        QCOMPARE(!f->vlComisKG->isHidden(), comisKg);
        QVERIFY(f->IdFuncao->isHidden());
        QVERIFY(f->GdEvento->Columns()->Items(2)->ReadOnly());
        QCOMPARE(f->PC->currentIndex(), 0);
    }

    // Each text answers one dialog: the current password first, then the new one. Cancelling the
    // first dialog gives the same message as a wrong password. In valida comes the password that
    // must verify at the end, which tells the refused rows from the changed one.
    void passwordChange_data()
    {
        QTest::addColumn<QStringList>("respostas");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("valida"); // the password that verifies afterwards
        QTest::newRow("wrong current") << QStringList{"errada"} << fMensagem(265) << QStringLiteral("pravont");
        QTest::newRow("cancelled") << QStringList{QString()} << fMensagem(265) << QStringLiteral("pravont");
        QTest::newRow("blank new") << QStringList{"pravont", "  "} << QStringLiteral("A senha não pode estar em branco") << QStringLiteral("pravont");
        QTest::newRow("changed") << QStringList{"pravont", "nova123"} << fMensagem(5) << QStringLiteral("nova123");
    }
    void passwordChange()
    {
        QFETCH(QStringList, respostas);
        QFETCH(QString, mensagem);
        QFETCH(QString, valida);
        CadastroFixture fx;
        preparaFuncionarios(fx);
        funcionario(fx, QStringLiteral("0001"), QStringLiteral("ANA"));
        // Gives the employee the default password by copying its stored form from SYSPARAM, as
        // funcionario leaves the column unset. Without it, the rows that type the right current
        // password could not get to the second dialog.
        fx.exec(QStringLiteral("update cadFunc set cdSenha = (select vlParam1 from SYSPARAM where cdParam = 'SENHAPADRAO')"));
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QStringLiteral("1"));
        fx.msg.clear();
        const QString antes = fx.value(QStringLiteral("select cdSenha from cadFunc"));
        // Has to exist before the space key presses the button, since that call returns only when
        // the dialogs are closed and the message has been raised.
        Respostas r(respostas);
        f->bMudaSenha->setFocus();
        CadastroFixture::key(Qt::Key_Space);
        QCOMPARE(fx.msg.texts(), QStringList{mensagem});
        QVERIFY(r.oculto);
        QCOMPARE(r.perguntas.first(), QStringLiteral("Digite a senha ATUAL:"));
        const QString depois = fx.value(QStringLiteral("select cdSenha from cadFunc"));
        QVERIFY(qorsenha::fConfereSenha(valida, depois));
        // A refusal must leave the stored text identical, not merely still valid: writing the same
        // password again as another hash would verify but fail this comparison.
        if (valida == QLatin1String("pravont")) {
            QCOMPARE(depois, antes);
            return;
        }
        QCOMPARE(r.perguntas.last(), QStringLiteral("Digite a NOVA senha:"));
        // The change has to leave a trace in the log, yet neither the new stored value nor the
        // typed password may appear in it. list() joins the log rows into one text so that all of
        // them are searched.
        const QString log = fx.value(QStringLiteral("select list(deLog, '|') from SYSLOG where upper(nmTabela) = 'CADFUNC'"));
        QVERIFY(!log.isEmpty());
        QVERIFY2(!log.contains(depois) && !log.contains(QStringLiteral("nova123")), qPrintable(log));
    }

    // Valid and invalid numbers differ only in the last digit, so length and mask cannot be the
    // reason for a refusal. For the CPF 111444777, the weights 10 down to 2 give 162, which leaves
    // 8 when divided by 11, so the first check digit is 11 - 8 = 3. With that digit and the
    // weights 11 down to 2 the sum is 204, which leaves 6, so the second is 5.
    void documentCheck_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("mascara");
        QTest::newRow("valid CPF") << QStringLiteral("F") << QStringLiteral("11144477735") << fMensagem(541) << QStringLiteral("111.444.777-35");
        QTest::newRow("invalid CPF") << QStringLiteral("F") << QStringLiteral("11144477734") << fMensagem(507) << QStringLiteral("111.444.777-34");
        QTest::newRow("valid CNPJ") << QStringLiteral("J") << QStringLiteral("11222333000181") << fMensagem(542) << QStringLiteral("11.222.333/0001-81");
        QTest::newRow("invalid CNPJ") << QStringLiteral("J") << QStringLiteral("11222333000180") << fMensagem(508) << QStringLiteral("11.222.333/0001-80");
        QTest::newRow("valid CNPJ with letters") << QStringLiteral("J") << QStringLiteral("12ABC34501DE35") << fMensagem(542) << QStringLiteral("12.ABC.345/01DE-35");
        QTest::newRow("invalid CNPJ with letters") << QStringLiteral("J") << QStringLiteral("12ABC34501DE36") << fMensagem(508) << QStringLiteral("12.ABC.345/01DE-36");
        QTest::newRow("other type") << QStringLiteral("X") << QStringLiteral("12345") << QString() << QStringLiteral("12345");
    }
    void documentCheck()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, numero);
        QFETCH(QString, mensagem);
        QFETCH(QString, mascara);
        CadastroFixture fx;
        preparaFuncionarios(fx);
        auto *f = fx.open<TfCadFunc>();
        novo(f);
        // The person type goes in before the number, because the mask depends on it: the same
        // field shows 111.444.777-35 under F, 11.222.333/0001-81 under J, and bare digits when
        // there is no type.
        preenche(f, f->tpPessoa, tipo);
        QCOMPARE(f->tpPessoa->Value(), tipo);
        preenche(f, f->NuCpfCnpj, numero);
        QCOMPARE(f->NuCpfCnpj->displayText(), mascara);
        fx.msg.clear();
        f->bValCpfCnpj->setFocus();
        CadastroFixture::key(Qt::Key_Space);
        QCOMPARE(fx.msg.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // novo supplied the required fields, so this save goes through and leaves one row to read.
        // The query needs coalesce because a NULL person type would otherwise make the whole
        // joined text NULL.
        salva(f);
        // only the digits are stored; "X - [LIMPAR]" leaves no person type
        QCOMPARE(fx.value(QStringLiteral("select coalesce(tpPessoa, 'NULL') || '|' || nucpfcnpj from cadFunc")),
                 (tipo == QLatin1String("X") ? QStringLiteral("NULL") : tipo) + QLatin1Char('|') + numero);
    }

    void tabFromTheLastFieldTurnsThePage()
    {
        CadastroFixture fx;
        preparaFuncionarios(fx);
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QString());
        // Filling the last field of its page must carry the operator on to the page at index 2,
        // with the focus in the region code. Both checks keep trying for a while, as the page may
        // turn only once further events are handled.
        preenche(f, f->nuCNH, QStringLiteral("123"));
        QTRY_COMPARE(f->PC->currentIndex(), 2);
        QTRY_COMPARE(CadastroFixture::focused(), f->CdRegiao);
    }

    void reportOpensNothing()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfCadFunc>();
        // F6 must neither raise a message nor close the screen. No employee is loaded, so no
        // seeding is needed.
        CadastroFixture::key(Qt::Key_F6);
        QVERIFY(fx.msg.requests.isEmpty());
        QVERIFY(f->isVisible());
    }

    // The lengths agree with a year of 365,25 days and a month of a twelfth of that, 30,4375, both
    // cut down to whole numbers. 487 days are exactly 16 months, hence 1 a 4 m, while 486 fall
    // just short and give 1 a 3 m. In the same way 1461 is exactly 4 years and 1460 is not. A
    // negative length counts as its absolute value.
    void periodLength_data()
    {
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("tempo");
        QTest::newRow("0") << 0 << QStringLiteral("0 a 0 m");
        QTest::newRow("365") << 365 << QStringLiteral("0 a 11 m");
        QTest::newRow("366") << 366 << QStringLiteral("1 a 0 m");
        QTest::newRow("486") << 486 << QStringLiteral("1 a 3 m");
        QTest::newRow("487 months tie") << 487 << QStringLiteral("1 a 4 m");
        QTest::newRow("1460") << 1460 << QStringLiteral("3 a 11 m");
        QTest::newRow("1461 years tie") << 1461 << QStringLiteral("4 a 0 m");
        QTest::newRow("backwards") << -366 << QStringLiteral("1 a 0 m");
    }
    void periodLength()
    {
        QFETCH(int, dias);
        QFETCH(QString, tempo);
        // fTempoPeriodo is called on the class itself, so this test opens no screen and no
        // fixture.
        QCOMPARE(TfCadFunc::fTempoPeriodo(dias), tempo);
    }

    // A training row needs the code of its employee, which a record still in stInc does not have.
    // F2 in the grid therefore saves the employee first, with no confirmation asked, and then the
    // row. The new code is 0005, since 0004 is already taken.
    void trainingRowOfAnUnsavedEmployeeCreatesItFirst()
    {
        CadastroFixture fx;
        preparaFuncionarios(fx);
        funcionario(fx, QStringLiteral("0004"), QStringLiteral("OUTRO"));
        auto *f = fx.open<TfCadFunc>();
        novo(f);
        fx.msg.clear();
        TQorGrid *g = abreGrade(f, f->gdTrein);
        // Start date, end date, city and description, in that order. The dates are day first and
        // 367 days apart, so column 4 shows 1 a 0 m; the city typed as 10 is stored as 0010 and
        // its name appears in column 7.
        celula(g, 2, QStringLiteral("01/02/2020"));
        celula(g, 3, QStringLiteral("02/02/2021"));
        celula(g, 6, QStringLiteral("10"));
        celula(g, 9, QStringLiteral("SEGURANCA"));
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(QLatin1Char('|'))));
        QCOMPARE(f->CdFunc->Text(), QStringLiteral("0005"));
        QCOMPARE(fx.value(QStringLiteral("select cdFunc || '|' || nuSeq || '|' || cdCid || '|' || deTrein from cadFuncTrein")),
                 QStringLiteral("0005|01|0010|SEGURANCA"));
        QCOMPARE(g->AsStr(1, 1), QStringLiteral("01"));
        QCOMPARE(g->AsStr(4, 1), QStringLiteral("1 a 0 m"));
        QCOMPARE(g->AsStr(7, 1), QStringLiteral("SANTOS"));
    }

    // Object names of the grids paired with the tables they store to; the test also uses these
    // names as keys to reach the grid members.
    void firstRowOfEachTableIsNumberedOne_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("tabela");
        QTest::newRow("periods") << QStringLiteral("gdRotativ") << QStringLiteral("cadFuncRotativ");
        QTest::newRow("training") << QStringLiteral("gdTrein") << QStringLiteral("cadFuncTrein");
        QTest::newRow("vacations") << QStringLiteral("gdFerias") << QStringLiteral("cadFuncFerias");
        QTest::newRow("leaves") << QStringLiteral("gdAfast") << QStringLiteral("cadFuncAfast");
        QTest::newRow("salary") << QStringLiteral("gdSalario") << QStringLiteral("cadFuncSalario");
    }
    void firstRowOfEachTableIsNumberedOne()
    {
        QFETCH(QString, grade);
        QFETCH(QString, tabela);
        CadastroFixture fx;
        preparaFuncionarios(fx);
        funcionario(fx, QStringLiteral("0001"), QStringLiteral("ANA"));
        funcionario(fx, QStringLiteral("0002"), QStringLiteral("BIA"));
        // Employee 0001 already owns number 01 in this table. The first row of 0002 must be 01 as
        // well, because these tables number their rows within each employee; a count over the
        // whole table would give 02.
        fx.exec(QStringLiteral("insert into %1 (cdFunc, nuSeq) values ('0001', '01')").arg(tabela));
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QStringLiteral("2"));
        QCOMPARE(fx.state(), stAlt);
        fx.msg.clear();
        auto *g = f->findChild<TQorGrid *>(grade);
        if (!g) {
            const QHash<QString, TQorGrid *> grades = {{"gdRotativ", f->gdRotativ}, {"gdTrein", f->gdTrein},
                                                       {"gdFerias", f->gdFerias},   {"gdAfast", f->gdAfast},
                                                       {"gdSalario", f->gdSalario}};
            g = grades.value(grade);
        }
        abreGrade(f, g);
        QCOMPARE(g->RowCount(), 1);
        // Column 2 is the only cell typed, and it is enough for a row to be stored in each of the
        // five grids.
        celula(g, 2, QStringLiteral("10/03/2022"));
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(QLatin1Char('|'))));
        QCOMPARE(fx.value(QStringLiteral("select nuSeq from %1 where cdFunc = '0002'").arg(tabela)), QStringLiteral("01"));
        QCOMPARE(g->AsStr(1, 1), QStringLiteral("01"));
        QCOMPARE(g->Situacao, gsAlt);
    }

    void salaryTotal()
    {
        CadastroFixture fx;
        preparaFuncionarios(fx);
        funcionario(fx, QStringLiteral("0001"), QStringLiteral("ANA"));
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QStringLiteral("1"));
        TQorGrid *g = abreGrade(f, f->gdSalario);
        celula(g, 2, QStringLiteral("01/01/2023"));
        // 1234,56 + 100 + 0,45 = 1335,01. The grid shows it in column 7 as 1.335,01, and the query
        // adds the three stored columns again to confirm that each part reached the database.
        celula(g, 4, QStringLiteral("1234,56"));
        celula(g, 5, QStringLiteral("100"));
        celula(g, 6, QStringLiteral("0,45"));
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(g->DisplayText(7, 1), QStringLiteral("1.335,01"));
        QCOMPARE(fx.value(QStringLiteral("select vlSalario + vlBonus + vlExtra from cadFuncSalario")),
                 QStringLiteral("1335.01"));
        // a stored row shows its total as it is loaded
        CadastroFixture::fill(f->CdFunc, QStringLiteral("1"));
        QCOMPARE(g->DisplayText(7, 1), QStringLiteral("1.335,01"));
    }

    // The number is the column that holds the code, counted from 1. The value typed there, 77, is
    // in none of the tables that the seed fills.
    void codesAreChecked_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("reason for leaving") << QStringLiteral("gdRotativ") << 5 << fMensagem(617);
        QTest::newRow("opinion") << QStringLiteral("gdRotativ") << 7 << fMensagem(618);
        QTest::newRow("training city") << QStringLiteral("gdTrein") << 6 << fMensagem(514);
        QTest::newRow("reason for leave") << QStringLiteral("gdAfast") << 5 << fMensagem(619);
    }
    void codesAreChecked()
    {
        QFETCH(QString, grade);
        QFETCH(int, coluna);
        QFETCH(QString, mensagem);
        CadastroFixture fx;
        preparaFuncionarios(fx);
        funcionario(fx, QStringLiteral("0001"), QStringLiteral("ANA"));
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QStringLiteral("1"));
        // The grid is chosen by name, and a name other than the first two falls to gdAfast; a new
        // data row for another grid needs a case of its own here.
        TQorGrid *g = grade == QLatin1String("gdRotativ") ? f->gdRotativ
                      : grade == QLatin1String("gdTrein") ? f->gdTrein
                                                          : f->gdAfast;
        abreGrade(f, g);
        // The start date is filled so that it cannot be the cause of a refusal, which leaves the
        // unknown code as the one thing wrong in the row.
        celula(g, 2, QStringLiteral("01/01/2023"));
        celula(g, coluna, QStringLiteral("77"));
        fx.msg.clear();
        // Tab tries to leave the cell, and the check keeps the cursor where it is. F2 after that
        // must not get round the refusal, so the table stays empty. Its name comes from the
        // grid's: gdTrein without its first two letters gives cadFuncTrein.
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.msg.texts(), QStringList{mensagem});
        QCOMPARE(g->CurrentCol(), coluna);
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadFunc%1").arg(grade.mid(2))), QStringLiteral("0"));
    }

    void startDateIsRequired()
    {
        CadastroFixture fx;
        preparaFuncionarios(fx);
        funcionario(fx, QStringLiteral("0001"), QStringLiteral("ANA"));
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QStringLiteral("1"));
        TQorGrid *g = abreGrade(f, f->gdFerias);
        // Only column 3 is filled, so the row is not blank but lacks its start date. It is refused
        // with a warning, the cursor is taken to column 2, and nothing is stored.
        celula(g, 3, QStringLiteral("01/01/2023"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts(), QStringList{fMensagem(1)});
        QCOMPARE(fx.msg.requests.first().kind, QorMessageRequest::Warning);
        QCOMPARE(g->CurrentCol(), 2);
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadFuncFerias")), QStringLiteral("0"));
    }

    // Unlike the detail tables, events are numbered across all employees within one origin: 0001
    // holds 000001 of CADFUNC, so the first event of 0002 is 000002. The row of origin CADCLIFOR
    // that already carries 000002 does not push it on to 000003.
    void eventsAreNumberedAcrossEmployees()
    {
        CadastroFixture fx;
        preparaFuncionarios(fx);
        funcionario(fx, QStringLiteral("0001"), QStringLiteral("ANA"));
        funcionario(fx, QStringLiteral("0002"), QStringLiteral("BIA"));
        fx.exec(QStringLiteral("insert into CADEVENTOS_GEN (nuseq, cdFunc, De_Evento, id_ORIGEM) values ('000001', '0001', "
                               "'NR-10', 'CADFUNC')"));
        // another origin numbers on its own; the same number is no clash
        fx.exec(QStringLiteral("insert into CADEVENTOS_GEN (nuseq, cdFunc, De_Evento, id_ORIGEM) values ('000002', '0002', "
                               "'VISITA', 'CADCLIFOR')"));
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QStringLiteral("2"));
        TQorGrid *g = abreGrade(f, f->GdEvento);
        // Row 1 is the CADCLIFOR event, which the grid also lists for this employee, and row 2 is
        // the blank one that abreGrade opened.
        QCOMPARE(g->RowCount(), 2);
        QCOMPARE(g->CurrentRow(), 2);
        celula(g, 1, QStringLiteral("05/05/2024"));
        celula(g, 2, QStringLiteral("EMPILHADEIRA"));
        celula(g, 4, QStringLiteral("05/05/2025"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(QLatin1Char('|'))));
        QCOMPARE(fx.value(QStringLiteral("select nuseq || '|' || Dt_evento || '|' || dtvalidade from CADEVENTOS_GEN "
                                         "where cdFunc = '0002' and id_ORIGEM = 'CADFUNC'")),
                 QStringLiteral("000002|2024-05-05|2025-05-05"));
        QCOMPARE(g->AsStr(3, 2), QStringLiteral("000002"));
    }

    // An event row left without its date is refused with the cursor on the date's cell: the
    // date typed next goes there.
    void eventWithoutDateGivesTheCursorToIt()
    {
        CadastroFixture fx;
        preparaFuncionarios(fx);
        funcionario(fx, QStringLiteral("0001"), QStringLiteral("ANA"));
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QStringLiteral("1"));
        TQorGrid *g = abreGrade(f, f->GdEvento);
        celula(g, 2, QStringLiteral("EMPILHADEIRA"));
        fx.msg.clear();
        // Leaving the row is what tries to store it here, instead of F2. The refusal keeps the
        // cursor on row 1 and moves it to the date in column 1.
        CadastroFixture::key(Qt::Key_Down);
        QCOMPARE(fx.msg.texts(), QStringList{fMensagem(1)});
        QCOMPARE(g->CurrentCol(), 1);
        QCOMPARE(g->CurrentRow(), 1);
        fx.msg.clear();
        // Typed with no MoveTo, so the date reaches the right cell only if the refusal really left
        // the cursor there.
        CadastroFixture::type(QStringLiteral("05/05/2024"));
        CadastroFixture::key(Qt::Key_Return);
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(QLatin1Char('|'))));
        QCOMPARE(fx.value(QStringLiteral("select Dt_evento || '|' || De_Evento from CADEVENTOS_GEN where cdFunc = '0001'")),
                 QStringLiteral("2024-05-05|EMPILHADEIRA"));
    }

    void eventOfAnotherOriginIsReadOnly()
    {
        CadastroFixture fx;
        preparaFuncionarios(fx);
        funcionario(fx, QStringLiteral("0001"), QStringLiteral("ANA"));
        fx.exec(QStringLiteral("insert into CADEVENTOS_GEN (nuseq, cdFunc, De_Evento, id_ORIGEM) values ('000001', '0001', "
                               "'VISITA', 'CADCLIFOR')"));
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QStringLiteral("1"));
        TQorGrid *g = abreGrade(f, f->GdEvento);
        // abreGrade left the cursor on a new blank row, so it goes back to the stored event; the
        // read-only check is made with that row current.
        g->MoveTo(2, 1);
        QApplication::processEvents();
        QCOMPARE(g->CurrentRow(), 1);
        QVERIFY(g->Columns()->Items(1)->ReadOnly());
        fx.msg.clear();
        // Shift+F2 asks for the row to be deleted. Just the last message is compared, so others
        // may come before it; the row must still be there both in the table and in the grid.
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(fx.msg.texts().last(), TfCadFunc::fMsgOutraOrigem());
        QCOMPARE(fx.value(QStringLiteral("select count(*) from CADEVENTOS_GEN")), QStringLiteral("1"));
        QCOMPARE(g->AsStr(2, 1), QStringLiteral("VISITA"));
    }

    void eventDeleteRemovesOnlyThatRow()
    {
        CadastroFixture fx;
        preparaFuncionarios(fx);
        funcionario(fx, QStringLiteral("0001"), QStringLiteral("ANA"));
        funcionario(fx, QStringLiteral("0002"), QStringLiteral("BIA"));
        fx.exec(QStringLiteral("insert into CADEVENTOS_GEN (nuseq, cdFunc, Dt_evento, De_Evento, id_ORIGEM) values ('000001', "
                               "'0001', '03/01/2024', 'NR-10', 'CADFUNC')"));
        // Same number and same employee as the row above, differing only in origin. A delete that
        // matched on number and employee alone would take this one too, and one that matched on
        // origin alone would take the row of employee 0002.
        fx.exec(QStringLiteral("insert into CADEVENTOS_GEN (nuseq, cdFunc, De_Evento, id_ORIGEM) values ('000001', '0001', "
                               "'VISITA', 'CADCLIFOR')"));
        fx.exec(QStringLiteral("insert into CADEVENTOS_GEN (nuseq, cdFunc, De_Evento, id_ORIGEM) values ('000002', '0002', "
                               "'NR-35', 'CADFUNC')"));
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QStringLiteral("1"));
        TQorGrid *g = abreGrade(f, f->GdEvento);
        // Looks for the row by its origin in column 5, so the test does not depend on the order in
        // which the grid lists events. The check after the loop makes sure that one was found
        // before anything is deleted.
        for (int r = 1; r <= g->RowCount(); ++r)
            if (g->AsStr(5, r) == QLatin1String("CADFUNC"))
                g->MoveTo(2, r);
        QCOMPARE(g->AsStr(5, g->CurrentRow()), QStringLiteral("CADFUNC"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(fx.msg.texts(), QStringList{g->PerguntaExcluir});
        // The inner select sorts the rows so that list() puts them together in a known order. One
        // event is left for this employee and RowCount is 1, so the blank row added by abreGrade
        // is gone as well.
        QCOMPARE(fx.value(QStringLiteral("select list(nuseq || id_ORIGEM, ',') from (select nuseq, id_ORIGEM from "
                                         "CADEVENTOS_GEN order by 1, 2)")),
                 QStringLiteral("000001CADCLIFOR,000002CADFUNC"));
        QCOMPARE(g->RowCount(), 1);
    }

    // The value is the answer to the second question; the first is answered Yes in both rows.
    void deleteTakesTheDetailRows_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void deleteTakesTheDetailRows()
    {
        QFETCH(bool, sim);
        CadastroFixture fx;
        preparaFuncionarios(fx);
        funcionario(fx, QStringLiteral("0001"), QStringLiteral("ANA"));
        for (const char *t : {"cadFuncRotativ", "cadFuncTrein", "cadFuncFerias", "cadFuncAfast", "cadFuncSalario"})
            fx.exec(QStringLiteral("insert into %1 (cdFunc, nuSeq) values ('0001', '01')").arg(QLatin1String(t)));
        fx.exec(QStringLiteral("insert into CADEVENTOS_GEN (nuseq, cdFunc, id_ORIGEM) values ('000001', '0001', 'CADFUNC')"));
        fx.exec(QStringLiteral("insert into CADEVENTOS_GEN (nuseq, cdFunc, id_ORIGEM) values ('000001', '0001', 'OUTRA')"));
        auto *f = fx.open<TfCadFunc>();
        CadastroFixture::fill(f->CdFunc, QStringLiteral("1"));
        // With the focus in the code field, Shift+F2 deletes the employee; inside a grid the same
        // keys delete a row.
        f->CdFunc->setFocus();
        fx.msg.clear();
        // Answers are listed in the order of the two questions: the confirmation of the delete,
        // then message 4. A No to the second must leave everything as it was.
        fx.msg.answers = {QorAnswer::Yes, sim ? QorAnswer::Yes : QorAnswer::No};
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(fx.msg.texts(), (QStringList{QStringLiteral("Confirma exclusão do registro?"), fMensagem(4)}));
        // Each table started with one row for this employee, so its count afterwards is 0 when the
        // delete went ahead and 1 when it was refused. Events follow the same rule only for the
        // CADFUNC origin; the one of origin OUTRA stays in both cases.
        const QString n = sim ? QStringLiteral("0") : QStringLiteral("1");
        QCOMPARE(fx.value(QStringLiteral("select count(*) from cadFunc")), n);
        for (const char *t : {"cadFuncRotativ", "cadFuncTrein", "cadFuncFerias", "cadFuncAfast", "cadFuncSalario"})
            QCOMPARE(fx.value(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))), n);
        QCOMPARE(fx.value(QStringLiteral("select count(*) from CADEVENTOS_GEN where id_ORIGEM = 'CADFUNC'")), n);
        QCOMPARE(fx.value(QStringLiteral("select count(*) from CADEVENTOS_GEN where id_ORIGEM = 'OUTRA'")),
                 QStringLiteral("1"));
        // After the delete the screen holds no record, stNil; after a refusal it still has the
        // employee open for change, stAlt.
        QCOMPARE(fx.state(), sim ? stNil : stAlt);
    }
};
// The class sits in a .cpp file with Q_OBJECT, so its moc file has to be included below it;
// without that the program does not link.
QOR_DB_TEST(TestCadFunc)

#include "tst_cadfunc.moc"
