// The system configuration screen on a template database copy.

#include "../registries/CadastroTestSupport.h"
#include "QorTestModal.h"

#include "QorControls.h"
#include "UQorCorBox.h"
#include "UQorInicializa.h"
#include "UQorRestricao.h"
#include "UQorSenha.h"
#include "USysConfig.h"
#include "USysConfigColunas.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QMessageBox>
#include <QTabWidget>

using qortest::CadastroFixture;

namespace {

// Opens a new screen in the fixture and returns it ready for keys. Rows a slot wants on the screen
// must be written before this call, as the form loads them on opening.
TfSysConfig *abre(CadastroFixture &fx)
{
    // The fixture holds one form at a time, so a screen left from an earlier call goes first.
    delete fx.form.data();
    auto *f = new TfSysConfig;
    fx.form = f;
    f->show();
    QApplication::setActiveWindow(f);
    // Keyboard focus works only in the active window, so this waits for it. The outcome is not
    // tested here; a slot that depends on focus checks it later.
    [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(f);
    QApplication::processEvents();
    // Drops messages raised while opening, so that a slot counts only those it causes itself.
    fx.msg.clear();
    return f;
}

// Types into a configuration field found by its column name.
void digita(TfSysConfig *f, const QString &campo, const QString &texto)
{
    QWidget *w = f->Campo(campo);
    // A widget on a page that is not in front cannot take focus, so the page holding the field is
    // turned to first.
    for (int i = 0; i < f->PC->count(); ++i)
        if (f->PC->widget(i)->isAncestorOf(w))
            f->PC->setCurrentIndex(i);
    CadastroFixture::fill(w, texto);
}

// Turns to the field's page and puts the cursor in it.
void foca(TfSysConfig *f, QWidget *w)
{
    for (int i = 0; i < f->PC->count(); ++i)
        if (f->PC->widget(i)->isAncestorOf(w))
            f->PC->setCurrentIndex(i);
    w->setFocus();
    // On failure this macro returns from foca only: the failure is recorded, but the calling slot
    // runs on.
    QTRY_VERIFY(w->hasFocus());
}

// Gives the item texts in list order, so a whole list can be compared at once.
QStringList itens(QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

} // namespace

// Drives the configuration screen as an operator would and then reads the stored row with plain
// SQL. Each slot builds its own CadastroFixture, sets the columns it needs, opens the form through
// abre and looks at messages, widgets and database. Several checks join columns with || into one
// string, so a single comparison covers them; a NULL in any of them would make the whole string
// NULL.
class TestSysConfig : public QObject
{
    Q_OBJECT
private slots:
    // The column table is the measure: for every entry the form must have a control of the right
    // class, named after the column, and a label with its caption.
    void everyColumnHasItsControl()
    {
        CadastroFixture fx;
        TfSysConfig *f = abre(fx);
        // The number is fixed on purpose of the comparison: a column added to or taken from the
        // table needs this figure changed too.
        QCOMPARE(fColunasSysConfig().size(), 300);
        for (const TColunaSysConfig &c : fColunasSysConfig()) {
            QWidget *w = f->Campo(c.nome());
            QVERIFY2(w, qPrintable(c.nome()));
            QCOMPARE(w->objectName(), c.nome());
            // The column type picks the control: lists for letters, numeric edits for numbers,
            // code fields with a button, memos for both long-text types and plain edits for the
            // rest.
            const char *classe = c.tipo == tsLetra                              ? "TQorComboBox"
                                 : c.tipo == tsNumero                           ? "TQorNumericEdit"
                                 : c.tipo == tsCodigo                           ? "TQorComboEdit"
                                 : (c.tipo == tsLinhas || c.tipo == tsColunas) ? "TQorMemo"
                                                                                : "TQorEdit";
            // The class name is compared exactly, so a control of a derived class with its own
            // meta-object would fail.
            QCOMPARE(w->metaObject()->className(), classe);
            // Labels are reached through Campo as well, under "lb" plus the column name.
            QCOMPARE(static_cast<QLabel *>(f->Campo(QStringLiteral("lb") + c.nome()))->text(),
                     QString::fromUtf16(c.rotulo));
        }
        QStringList abas;
        for (int i = 0; i < f->PC->count(); ++i)
            abas << f->PC->tabText(i);
        // Page titles must match in order, not just in number.
        QCOMPARE(abas, fAbasSysConfig());
        QCOMPARE(f->size(), QSize(776, 561));
        // Shift+F2 does nothing here
        f->Campo(QStringLiteral("deSysTitulo"))->setFocus();
        // The key is sent with the focus in a field, and the empty message list shows that no
        // question or warning came up.
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        QVERIFY(fx.msg.requests.isEmpty());
    }

    // F2 saves the configuration as "Salvar" does, after the registry's question: "Não"
    // writes nothing, "Sim" writes what was typed and chosen.
    void f2Saves()
    {
        CadastroFixture fx;
        fx.exec(QStringLiteral("update sysconfig set deSysTitulo = 'ANTES', IDFILTRARFILIAL = 'N'"));
        TfSysConfig *f = abre(fx);
        digita(f, QStringLiteral("deSysTitulo"), QStringLiteral("DEPOIS"));
        auto *cb = static_cast<TQorComboBox *>(f->Campo(QStringLiteral("IDFILTRARFILIAL")));
        foca(f, cb);
        // The list has S before N, so one step up from the loaded N selects S.
        CadastroFixture::key(Qt::Key_Up);
        QCOMPARE(cb->Value(), QStringLiteral("S"));
        // The answer for the next question is set before the key, because the question is asked
        // while the key is being handled.
        fx.msg.answers = {QorAnswer::No};
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        // ANTES and N joined: neither the typed title nor the chosen switch was written.
        QCOMPARE(fx.value(QStringLiteral("select deSysTitulo || IDFILTRARFILIAL from sysconfig")), QStringLiteral("ANTESN"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        // Both changes refused a moment ago are still on the screen, and this save stores them
        // together.
        QCOMPARE(fx.value(QStringLiteral("select deSysTitulo || IDFILTRARFILIAL from sysconfig")), QStringLiteral("DEPOISS"));
        // saved: closing asks nothing
        fx.msg.clear();
        QVERIFY(f->close());
        QVERIFY(fx.msg.requests.isEmpty());
    }

    // Closed with a setting changed and not saved, the screen asks "Salvar as alterações?":
    // "Cancela" keeps it open as it was, "Não" drops the change, "Sim" saves it; nothing is
    // asked when nothing was changed, nor for the field filter.
    void closingAsks_data()
    {
        // The answer is kept as an int in the table and turned back into QorAnswer by the slot.
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("fechou");
        QTest::addColumn<QString>("gravado");
        // Cancel must leave three things alone: the window, the stored row and the unsaved choice
        // on the screen.
        QTest::newRow("Cancela") << int(QorAnswer::Cancel) << false << "ANTESN";
        QTest::newRow("Não") << int(QorAnswer::No) << true << "ANTESN";
        QTest::newRow("Sim") << int(QorAnswer::Yes) << true << "ANTESS";
    }
    void closingAsks()
    {
        QFETCH(int, resposta);
        QFETCH(bool, fechou);
        QFETCH(QString, gravado);
        CadastroFixture fx;
        fx.exec(QStringLiteral("update sysconfig set deSysTitulo = 'ANTES', IDFILTRARFILIAL = 'N'"));
        {
            // nothing changed (a filter typed): nothing asked
            TfSysConfig *f = abre(fx);
            // The filter is typed by keyboard like a setting, yet it is not part of the
            // configuration and must not count as a change.
            f->CdFiltro->setFocus();
            CadastroFixture::type(QStringLiteral("CadPro"));
            QVERIFY(f->close());
            QVERIFY(fx.msg.requests.isEmpty());
        }
        // Opening again deletes the closed form, so f in the block above must not be used after
        // this.
        TfSysConfig *f = abre(fx);
        auto *cb = static_cast<TQorComboBox *>(f->Campo(QStringLiteral("IDFILTRARFILIAL")));
        foca(f, cb);
        CadastroFixture::key(Qt::Key_Up);
        QCOMPARE(cb->Value(), QStringLiteral("S"));
        fx.msg.answers = {QorAnswer(resposta)};
        // close() returns false when the form refuses to close, which is the case for Cancel only.
        QCOMPARE(f->close(), fechou);
        // value(0) gives an empty text when no question came, so a missing question fails the
        // comparison without reading past the list.
        QCOMPARE(fx.msg.texts().value(0), QStringLiteral("Salvar as alterações?"));
        QCOMPARE(fx.value(QStringLiteral("select deSysTitulo || IDFILTRARFILIAL from sysconfig")), gravado);
        // The form is still open, so the combo can be read; it must show the choice that was not
        // saved.
        if (!fechou)
            QCOMPARE(cb->Value(), QStringLiteral("S"));
    }

    // With no row to update, the first save has to insert one, and the second must find that row
    // and update it.
    void emptyTableIsCreatedThenUpdated()
    {
        CadastroFixture fx;
        fx.exec(QStringLiteral("delete from sysconfig"));
        TfSysConfig *f = abre(fx);
        digita(f, QStringLiteral("deSysTitulo"), QStringLiteral("Minha Empresa"));
        f->bSalvar->click();
        // An empty table is no cause for a warning; the messages are joined into the failure text
        // to show what came up.
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from sysconfig")), QStringLiteral("1"));
        // The stored default password value is read first, since the new row must carry that same
        // value.
        const QString hash = fx.value(QStringLiteral("select vlParam1 from sysparam where cdParam = 'SENHAPADRAO'"));
        QVERIFY(!hash.isEmpty());
        // The created row gets X as its key and the default in all three password columns, so none
        // of them is left NULL.
        QCOMPARE(fx.value(QStringLiteral("select cdConfig || cdSenha || cdSenhaVnd || cdSenhaFin from sysconfig")),
                 QStringLiteral("X") + hash + hash + hash);
        QCOMPARE(fx.value(QStringLiteral("select deSysTitulo from sysconfig")), QStringLiteral("Minha Empresa"));
        // the main window takes the title at its next start
        QVERIFY(fTituloSistema().startsWith(QStringLiteral("Minha Empresa")));
        f->bSalvar->click();
        // Still one row: the second save did not insert again.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from sysconfig")), QStringLiteral("1"));
    }

    void twoRowsAreWarnedAndBothUpdated()
    {
        CadastroFixture fx;
        // Adds a second row beside the one of the template.
        fx.exec(QStringLiteral("insert into sysconfig (cdConfig) values ('Y')"));
        TfSysConfig *f = abre(fx);
        digita(f, QStringLiteral("deSysTitulo"), QStringLiteral("Dois"));
        f->bSalvar->click();
        // The warning does not stop the save.
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Existe mais que 1 registro na sysconfig")});
        // The update has no key in its filter, so both rows take the new title.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from sysconfig where deSysTitulo = 'Dois'")), QStringLiteral("2"));
    }

    void auditOnlyWhenAsked()
    {
        CadastroFixture fx;
        TfSysConfig *f = abre(fx);
        const QString conta = QStringLiteral("select count(*) from syslog where upper(nmTabela) = 'SYSCONFIG'");
        // Counted before the save, because the log may already have entries for this table.
        const QString antes = fx.value(conta);
        f->bSalvar->click();
        // With the box unticked a save leaves the log as it was.
        QCOMPARE(fx.value(conta), antes);
        f->CkGeraLog->setChecked(true);
        f->bSalvar->click();
        // One ticked save adds exactly one entry, however many columns the row has.
        QCOMPARE(fx.value(conta).toInt(), antes.toInt() + 1);
    }

    void switchesAndNumbersRoundTrip()
    {
        CadastroFixture fx;
        TfSysConfig *f = abre(fx);
        // Index 0 is S and index 1 is N, which the stored "SN" below confirms.
        static_cast<QComboBox *>(f->Campo(QStringLiteral("IDFILTRARFILIAL")))->setCurrentIndex(0);
        static_cast<QComboBox *>(f->Campo(QStringLiteral("IDUSAEMPRESA")))->setCurrentIndex(1);
        // Typed with a decimal comma; the database must get 1234.5.
        digita(f, QStringLiteral("iVdoPaperLines"), QStringLiteral("1234,5"));
        digita(f, QStringLiteral("dePathInteg"), QStringLiteral("/tmp/integra"));
        f->bSalvar->click();
        // The cast shows the digits of the column's scale. Eleven characters cover S, N and
        // 1234.5000, so further zeros would not matter.
        QCOMPARE(fx.value(QStringLiteral("select IDFILTRARFILIAL || IDUSAEMPRESA || cast(iVdoPaperLines as varchar(20)) "
                                         "from sysconfig")).left(11),
                 QStringLiteral("SN1234.5000").left(11));
        QCOMPARE(fx.value(QStringLiteral("select dePathInteg from sysconfig")), QStringLiteral("/tmp/integra"));
        // after F5 every switch is empty, and a save, once confirmed, stores NULL in it
        f->Campo(QStringLiteral("deSysTitulo"))->setFocus();
        // F5 is sent with the focus in a field of the form and clears every field on the screen,
        // not the stored row.
        CadastroFixture::key(Qt::Key_F5);
        QCOMPARE(static_cast<TQorComboBox *>(f->Campo(QStringLiteral("IDFILTRARFILIAL")))->Value(), QString());
        fx.msg.clear();
        f->bSalvar->click();
        // The one message is the question asked when saving after a clear.
        QCOMPARE(fx.msg.texts().size(), 1);
        // An empty switch is stored as NULL and not as an empty string; coalesce makes that
        // visible.
        QCOMPARE(fx.value(QStringLiteral("select coalesce(IDFILTRARFILIAL, 'nulo') from sysconfig")), QStringLiteral("nulo"));
        // "Carregar da base" brings the row back
        f->bCarregar->click();
        // The load shows an empty switch again because NULL is what the save has just stored.
        QCOMPARE(static_cast<TQorComboBox *>(f->Campo(QStringLiteral("IDFILTRARFILIAL")))->Value(), QString());
    }

    // A value a list does not offer (set by another tool) is shown as one more item and
    // saved as it is, not as NULL; loading again does not add the item twice.
    void valueOutsideTheListIsKept()
    {
        CadastroFixture fx;
        // S is a valid choice for the second switch but is not in the list of the first.
        fx.exec(QStringLiteral("update sysconfig set IDCONV_PROD = 'S', IDFILTRARFILIAL = 'S'"));
        TfSysConfig *f = abre(fx);
        auto *cb = static_cast<TQorComboBox *>(f->Campo(QStringLiteral("IDCONV_PROD")));
        // The extra item shows the value with a note, while Value() still gives the bare letter.
        QCOMPARE(cb->currentText(), QStringLiteral("S - VALOR FORA DA LISTA"));
        QCOMPARE(cb->Value(), QStringLiteral("S"));
        // The count includes the extra item, and serves as reference for both loads below.
        const int itens = cb->count();
        f->bSalvar->setFocus();
        QTRY_VERIFY(f->bSalvar->hasFocus());
        // Space presses the button that has the focus, so the save goes the keyboard way.
        CadastroFixture::key(Qt::Key_Space);
        QVERIFY2(fx.msg.texts().isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        // Both values survive a save in which nothing was touched.
        QCOMPARE(fx.value(QStringLiteral("select coalesce(IDCONV_PROD, 'nulo') || IDFILTRARFILIAL from sysconfig")),
                 QStringLiteral("SS"));
        f->bCarregar->setFocus();
        QTRY_VERIFY(f->bCarregar->hasFocus());
        CadastroFixture::key(Qt::Key_Space);
        // The second load finds the extra item already there and uses it again.
        QCOMPARE(cb->count(), itens);
        QCOMPARE(cb->Value(), QStringLiteral("S"));
        // a value the list offers again: the extra item goes
        fx.exec(QStringLiteral("update sysconfig set IDCONV_PROD = 'C'"));
        // The focus is still on the load button, so Space loads once more, now with a value the
        // list offers.
        CadastroFixture::key(Qt::Key_Space);
        // One item fewer: an extra item left from the former value would offer a choice that does
        // not belong there.
        QCOMPARE(cb->count(), itens - 1);
        QCOMPARE(cb->currentText(), QStringLiteral("C - CONV. CAIXA"));
    }

    // A save after F5 asks first: "Não" writes nothing; after the row is loaded again a save
    // asks nothing.
    void saveAfterClearAsks()
    {
        CadastroFixture fx;
        fx.exec(QStringLiteral("update sysconfig set deSysTitulo = 'TITULO', IDFILTRARFILIAL = 'S'"));
        TfSysConfig *f = abre(fx);
        f->Campo(QStringLiteral("deSysTitulo"))->setFocus();
        CadastroFixture::key(Qt::Key_F5);
        // The field is empty before the save, so the question that follows is about blank fields.
        QCOMPARE(static_cast<TQorEdit *>(f->Campo(QStringLiteral("deSysTitulo")))->text(), QString());
        // Answering No has to leave the row untouched, although every field on the screen is
        // blank.
        fx.msg.answers = {QorAnswer::No};
        f->bSalvar->setFocus();
        QTRY_VERIFY(f->bSalvar->hasFocus());
        CadastroFixture::key(Qt::Key_Space);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Os campos foram limpos (F5) e a configuração não foi "
                                                            "carregada de novo: salvar agora grava todos os campos em "
                                                            "branco. Deseja salvar assim mesmo?")});
        // TITULO and S joined, as they were before the clear.
        QCOMPARE(fx.value(QStringLiteral("select deSysTitulo || IDFILTRARFILIAL from sysconfig")), QStringLiteral("TITULOS"));
        f->bCarregar->setFocus();
        QTRY_VERIFY(f->bCarregar->hasFocus());
        // Loading the row ends the cleared state, so the next save has nothing to ask.
        CadastroFixture::key(Qt::Key_Space);
        fx.msg.clear();
        f->bSalvar->setFocus();
        QTRY_VERIFY(f->bSalvar->hasFocus());
        CadastroFixture::key(Qt::Key_Space);
        QVERIFY2(fx.msg.texts().isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        // The last save wrote the loaded values back and not the blanks.
        QCOMPARE(fx.value(QStringLiteral("select deSysTitulo || IDFILTRARFILIAL from sysconfig")), QStringLiteral("TITULOS"));
    }

    // The question after F5 is a real box: Enter presses its default, "Não", and Esc
    // answers "Não" too; either way the stored configuration stays as it was.
    void clearedSaveQuestionDefaultsToNo_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void clearedSaveQuestionDefaultsToNo()
    {
        QFETCH(int, tecla);
        CadastroFixture fx;
        fx.exec(QStringLiteral("update sysconfig set deSysTitulo = 'TITULO', IDFILTRARFILIAL = 'S', dePathInteg = 'INTEG'"));
        TfSysConfig *f = abre(fx);
        // An empty presenter makes messages open as real boxes, for as long as this object lives.
        // The fixture's catcher sees none of them meanwhile.
        qordialogs::ScopedPresenter caixas{QorMessagePresenter{}}; // the real boxes
        f->Campo(QStringLiteral("deSysTitulo"))->setFocus();
        QTRY_VERIFY(f->Campo(QStringLiteral("deSysTitulo"))->hasFocus());
        CadastroFixture::key(Qt::Key_F5);
        QCOMPARE(static_cast<TQorEdit *>(f->Campo(QStringLiteral("deSysTitulo")))->text(), QString());
        // Shift+Tab back to "Salvar", as the operator reaches it
        for (int i = 0; i < 400 && !f->bSalvar->hasFocus(); ++i)
            CadastroFixture::key(Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(f->bSalvar->hasFocus());
        // Filled inside the box handler and compared after it, because a failing QCOMPARE in the
        // lambda would leave only the lambda.
        QString texto, padrao, escolhido;
        // The handler must be set up before the key that opens the box: the modal box blocks, and
        // the key call returns only after it is closed.
        qortest::naJanelaModal<QMessageBox>([&](QMessageBox *box) {
            texto = box->text();
            padrao = box->defaultButton() ? box->defaultButton()->text() : QString();
            if (auto *b = qobject_cast<QAbstractButton *>(box->focusWidget()))
                escolhido = b->text();
            // The key goes to the widget with the focus inside the box, as a real key would, or to
            // the box itself if none has it.
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(tecla));
        });
        CadastroFixture::key(Qt::Key_Space);
        // Only the end of the question is compared; its full wording is checked in the slot on
        // saving after a clear.
        QVERIFY2(texto.endsWith(QStringLiteral("Deseja salvar assim mesmo?")), qPrintable(texto));
        // Three columns joined, TITULO, S and INTEG, so a partial write would show as well.
        QCOMPARE(fx.value(QStringLiteral("select deSysTitulo || IDFILTRARFILIAL || dePathInteg from sysconfig")),
                 QStringLiteral("TITULOSINTEG"));
        // The button texts carry the ampersand of their accelerator.
        QCOMPARE(padrao, QStringLiteral("&Não"));
        // Default button and focused button are checked apart, since Enter may act on either of
        // them.
        QCOMPARE(escolhido, QStringLiteral("&Não"));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from sysconfig")), QStringLiteral("1"));
    }

    void titleColumns()
    {
        CadastroFixture fx;
        // The stored list has a semicolon after each name and a line feed at the end, which must
        // not turn into a third item.
        fx.exec(QStringLiteral("update sysconfig set deConsTit_Cols = 'VLLANC;DTBAIXA;' || ascii_char(10)"));
        TfSysConfig *f = abre(fx);
        // Each item is a two-digit position, the caption filled to 20 characters and the column
        // name in brackets. DTBAIXA has no caption, so its first part is just "02" and blanks.
        QCOMPARE(itens(f->ListBox1),
                 (QStringList{QStringLiteral("01  VL TITULO").leftJustified(20) + QStringLiteral("[VLLANC]"),
                              QStringLiteral("02  ").leftJustified(20) + QStringLiteral("[DTBAIXA]")}));
        // Replaces the two stored columns by the full standard list.
        f->bConsTitPadrao->click();
        QCOMPARE(f->ListBox1->count(), 39);
        // Rows count from 0 and the shown numbers from 1, so row 15 reads 16.
        QCOMPARE(f->ListBox1->item(15)->text(), QStringLiteral("16  ").leftJustified(20) + QStringLiteral("[DTBAIXA]"));
        auto *memo = static_cast<TQorMemo *>(f->Campo(QStringLiteral("deConsTit_Cols")));
        // The memo is what a save stores, so every change to the list has to be written into it.
        QVERIFY(memo->Text().startsWith(QStringLiteral("IDTIPO;IDIMPRECIBO;IDVERDUP;")));
        QVERIFY(memo->Text().endsWith(QStringLiteral("IDSTATUS;\n")));
        // moving keeps the numbers; up on the first does nothing
        f->ListBox1->setCurrentRow(0);
        // The first row has nowhere to go, so the list must stay as it is.
        f->bParaCima->click();
        QCOMPARE(f->ListBox1->item(0)->text(), QStringLiteral("01  TIPO").leftJustified(20) + QStringLiteral("[IDTIPO]"));
        f->bParaBaixo->click();
        // The number moves with its item: 01 now stands in the second row, as numbers are not
        // given anew after a move.
        QCOMPARE(f->ListBox1->item(1)->text(), QStringLiteral("01  TIPO").leftJustified(20) + QStringLiteral("[IDTIPO]"));
        // The selection follows the moved item, so the next click moves the same one.
        QCOMPARE(f->ListBox1->currentRow(), 1);
        f->bUltimo->click();
        // Row 38 is the last of the 39.
        QCOMPARE(f->ListBox1->item(38)->text(), QStringLiteral("01  TIPO").leftJustified(20) + QStringLiteral("[IDTIPO]"));
        QVERIFY(memo->Text().endsWith(QStringLiteral("IDSTATUS;IDTIPO;\n")));
        f->bSalvar->click();
        // The stored text ends at the last semicolon, without the line feed the memo shows.
        QVERIFY(fx.value(QStringLiteral("select deConsTit_Cols from sysconfig")).endsWith(QStringLiteral("IDTIPO;")));
    }

    void fieldFilter_data()
    {
        QTest::addColumn<bool>("semelhanca");
        QTest::addColumn<bool>("cadPro");
        QTest::addColumn<bool>("cadProGrade");
        QTest::addColumn<bool>("cnsCadPro");
        // As a whole word the filter leaves only fields that belong to CadPro itself.
        QTest::newRow("whole word") << false << true << false << false;
        // By likeness a match inside a longer name is enough, so CadProGrade and CnsCadPro stay
        // too.
        QTest::newRow("by likeness") << true << true << true << true;
    }
    void fieldFilter()
    {
        QFETCH(bool, semelhanca);
        QFETCH(bool, cadPro);
        QFETCH(bool, cadProGrade);
        QFETCH(bool, cnsCadPro);
        CadastroFixture fx;
        TfSysConfig *f = abre(fx);
        // Likeness is on when the screen opens; the row then sets the box to its own value.
        QVERIFY(f->CbSemelh->isChecked());
        f->CbSemelh->setChecked(semelhanca);
        f->CdFiltro->setFocus();
        CadastroFixture::type(QStringLiteral("CadPro"));
        // Alt+Z applies the filter without leaving the filter field.
        QTest::keyClick(f->CdFiltro, Qt::Key_Z, Qt::AltModifier);
        QApplication::processEvents();
        // isHidden tells whether the field itself was hidden. isVisible would also be false for a
        // field that is merely on a page not in front.
        QCOMPARE(!f->Campo(QStringLiteral("IDCADPRO_PRD"))->isHidden(), cadPro);       // CadPro
        QCOMPARE(!f->Campo(QStringLiteral("lbIDCADPRO_PRD"))->isHidden(), cadPro);
        QCOMPARE(!f->Campo(QStringLiteral("IdEtiqAutom"))->isHidden(), cadProGrade);   // CadProGrade
        QCOMPARE(!f->Campo(QStringLiteral("IDCNSPRO_GRUPOS"))->isHidden(), cnsCadPro); // CnsCadPro
        // A field unrelated to the filter must be gone; without this check a filter that does
        // nothing could pass the likeness row.
        QVERIFY(f->Campo(QStringLiteral("deSysTitulo"))->isHidden());
        // The focus stays in the filter, so the operator can go on typing.
        QCOMPARE(CadastroFixture::focused(), f->CdFiltro);
        // a blank filter shows every field again
        f->CdFiltro->clear();
        // This time the filter is applied with its button, the other way to do it.
        f->bAtlzCampos->click();
        QVERIFY(!f->Campo(QStringLiteral("deSysTitulo"))->isHidden());
        QVERIFY(!f->Campo(QStringLiteral("IDCNSPRO_GRUPOS"))->isHidden());
    }

    // The field filter compares without accents and letter case, as the look-ups do.
    void fieldFilterIgnoresAccents_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::newRow("without accents") << "arvore";
        QTest::newRow("with accents") << "árvore";
        QTest::newRow("upper case") << "ARVORE";
    }
    void fieldFilterIgnoresAccents()
    {
        QFETCH(QString, filtro);
        CadastroFixture fx;
        TfSysConfig *f = abre(fx);
        QWidget *arvore = nullptr;
        // The field is found by its caption, so the slot does not depend on a column name. If
        // several captions match, the last one is taken.
        for (const TColunaSysConfig &c : fColunasSysConfig())
            if (QString::fromUtf16(c.rotulo).contains(QStringLiteral("árvore"), Qt::CaseInsensitive))
                arvore = f->Campo(c.nome());
        // Without a matching caption the checks below would use a null pointer, so the slot stops
        // here.
        QVERIFY(arvore);
        f->CdFiltro->setFocus();
        CadastroFixture::type(filtro);
        QTest::keyClick(f->CdFiltro, Qt::Key_Z, Qt::AltModifier);
        QApplication::processEvents();
        QVERIFY(!arvore->isHidden());
        QVERIFY(f->Campo(QStringLiteral("deSysTitulo"))->isHidden());
        // the filter's own caption stays beside the filter it names
        QVERIFY(!f->LbFiltro->isHidden());
    }

    // The column name closes each hint, which lets an operator tell which column a field fills.
    // Leading blanks are part of the expected text.
    void hints()
    {
        CadastroFixture fx;
        TfSysConfig *f = abre(fx);
        QCOMPARE(f->Campo(QStringLiteral("IDUSAEMPRESA"))->toolTip(),
                 QStringLiteral(" CadFil Usa empresa nas filiais: IDUSAEMPRESA"));
        // Nothing but the column name is shown here, after the blank.
        QCOMPARE(f->Campo(QStringLiteral("CdPro_Marek"))->toolTip(), QStringLiteral(" CdPro_Marek"));
        QCOMPARE(f->Campo(QStringLiteral("idTipo"))->toolTip(), QStringLiteral("idTipo (etiquetas): idTipo"));
    }

    void coloursAndReaders()
    {
        CadastroFixture fx;
        TfSysConfig *f = abre(fx);
        // empty colours show the defaults and stay empty
        QCOMPARE(f->CorBox(QStringLiteral("DeCorCliBloqueado"))->CorTexto(), QStringLiteral("$000080FF"));
        QCOMPARE(static_cast<TQorEdit *>(f->Campo(QStringLiteral("DeCorCliBloqueado")))->text(), QString());
        TQorCorBox *box = f->CorBox(QStringLiteral("DeCorCliAtencao"));
        box->setCurrentIndex(box->findText(QStringLiteral("Navy")));
        // Qt emits activated only when the user picks an item, not on setCurrentIndex, so the
        // signal is sent by hand to let the form copy the colour name.
        emit box->activated(box->currentIndex());
        QCOMPARE(static_cast<TQorEdit *>(f->Campo(QStringLiteral("DeCorCliAtencao")))->text(), QStringLiteral("clNavy"));
        digita(f, QStringLiteral("DEPATHREL"), QStringLiteral("/srv/relatorios"));
        f->bSalvar->click();
        QCOMPARE(fx.value(QStringLiteral("select DeCorCliAtencao from sysconfig")), QStringLiteral("clNavy"));
        // The reader gives the saved folder with a slash added, so a file name can be put straight
        // after it.
        QCOMPARE(fCaminhoRelatorios(true), QStringLiteral("/srv/relatorios/"));
    }

    // Folders and files are stored as typed (on Linux the letter case names another
    // folder); the other texts keep the upper-case rule.
    void foldersAsTyped_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("report folder") << "DEPATHREL" << "/srv/balanca/relatorios" << "/srv/balanca/relatorios";
        QTest::newRow("integration folder") << "dePathInteg" << "/srv/balanca/integ" << "/srv/balanca/integ";
        QTest::newRow("print file") << "dePathImp" << "/tmp/Etiqueta.prn" << "/tmp/Etiqueta.prn";
        // A command is no path, so it follows the upper-case rule and comes back changed.
        QTest::newRow("print command stays upper") << "deCmdImp" << "copia etiq" << "COPIA ETIQ";
    }
    void foldersAsTyped()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        CadastroFixture fx;
        TfSysConfig *f = abre(fx);
        digita(f, campo, digitado);
        f->bSalvar->setFocus();
        QTest::keyClick(f->bSalvar, Qt::Key_Space);
        // The column name comes from the row of the table and is joined into the query, so it must
        // be the exact name of a column in sysconfig.
        QCOMPARE(fx.value(QStringLiteral("select ") + campo + QStringLiteral(" from sysconfig")), gravado);
        // loaded again as stored
        f->bCarregar->setFocus();
        QTest::keyClick(f->bCarregar, Qt::Key_Space);
        // Loading must not change letter case either, or the next save would store another folder.
        QCOMPARE(static_cast<TQorEdit *>(f->Campo(campo))->text(), gravado);
    }

    void codeChecks_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("client") << "cdCliForAVista" << "9" << "Cliente não cadastrado";
        // The message covers both a product that is missing and one that is only a group.
        QTest::newRow("group product") << "CdPro_Marek" << "1" << "Produto não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo.";
        QTest::newRow("system type") << "CdTpSistema" << "7" << "Campo requerido";
    }
    void codeChecks()
    {
        QFETCH(QString, campo);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        CadastroFixture fx;
        // A product of type G, a group, which the field must not accept.
        fx.exec(QStringLiteral("insert into cadpro (cdPro, dePro, tpPro) values ('000001', 'GRUPO', 'G')"));
        // Changes the signed-in user before the form opens; the last line of the slot sets adm
        // again, as this setting is not part of the form.
        pDefineUsuario(QStringLiteral("zdk"));
        TfSysConfig *f = abre(fx);
        // CdTpSistema is a member of the form and not a configuration column, so it is not asked
        // from Campo.
        QWidget *w = campo == QLatin1String("CdTpSistema") ? static_cast<QWidget *>(f->CdTpSistema) : f->Campo(campo);
        for (int i = 0; i < f->PC->count(); ++i)
            if (f->PC->widget(i)->isAncestorOf(w))
                f->PC->setCurrentIndex(i);
        CadastroFixture::fill(w, codigo);
        // Exactly one message: the check must not run twice when the field is left.
        QCOMPARE(fx.msg.texts(), QStringList{mensagem});
        // After a refused code the cursor is back in the same field.
        QCOMPARE(CadastroFixture::focused(), w);
        pDefineUsuario(QStringLiteral("adm"));
    }

    void sequenceReset_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("sequencia");
        QTest::newRow("whole") << "500" << "500";
    }
    void sequenceReset()
    {
        QFETCH(QString, numero);
        QFETCH(QString, sequencia);
        CadastroFixture fx;
        TfSysConfig *f = abre(fx);
        // The number is only typed here; the button beside it does the writing, with no save of
        // the whole screen.
        digita(f, QStringLiteral("iSeqCdProRef"), numero);
        f->bAtlzSeqCdProRef->click();
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Deseja Alterar Sequencial do Código Referencial?")});
        // A step of 0 reads the generator without moving it, so looking does not use up a number.
        QCOMPARE(fx.value(QStringLiteral("select gen_id(SQ_CADPRO_CDPROREF, 0) from rdb$database")), sequencia);
        // The button also stores the number in the configuration row, so both places agree.
        QCOMPARE(fx.value(QStringLiteral("select cast(iSeqCdProRef as integer) from sysconfig")), sequencia);
    }

    void updateData()
    {
        CadastroFixture fx;
        TfSysConfig *f = abre(fx);
        f->bSalvarAtlz->click();
        // Empty fields are stored with their frames: [] for the base, {} for the client and 0 for
        // the version.
        QCOMPARE(fx.value(QStringLiteral("select tpBase || idCliente || nuVersao from sysAtlz")), QStringLiteral("[]{}0"));
        // The closing bracket is left out on purpose of the check: the stored text below has it,
        // so the save completes the frame.
        f->tpBase->setText(QStringLiteral("[X"));
        // Starts with a digit but is not a whole number, so the entire text has to be tested and
        // not just its beginning.
        CadastroFixture::fill(f->nuVersao, QStringLiteral("1; drop table x"));
        f->bSalvarAtlz->click();
        QCOMPARE(fx.msg.texts().last(), QStringLiteral("O número de versão deve ser um número inteiro."));
        CadastroFixture::fill(f->nuVersao, QStringLiteral("12"));
        f->bSalvarAtlz->click();
        // The refused text left no trace, and the missing bracket was added.
        QCOMPARE(fx.value(QStringLiteral("select tpBase || idCliente || nuVersao from sysAtlz")), QStringLiteral("[X]{}12"));
        // Three presses of the button, and still one row.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from sysAtlz")), QStringLiteral("1"));
    }

    // Captures the configuration as a script in the system type, empties two columns and runs the
    // script to bring them back.
    void captureThenApplyRestoresValues()
    {
        CadastroFixture fx;
        // The S marks this type as the current one, and the form shows its code on opening.
        fx.exec(QStringLiteral("insert into SysTpSistema (CdTpSistema, DeTpSistema, IDSYSATUAL) values ('01', 'PADRAO', 'S')"));
        // The title holds a quote, a comma and an accented letter, each of which could break a
        // script made of assignments.
        fx.exec(QStringLiteral("update sysconfig set deSysTitulo = 'Casa D''ÁGUA, Filial 1', NMFINRECIBO = 'Recibo.frx'"));
        pDefineUsuario(QStringLiteral("zdk"));
        // The user also needs a row of its own, in group 01; setting the name alone does not
        // create one.
        qortest::addUser(fx.db(), {.cdUsua = "zdk", .nmUsua = "SUPORTE", .grupos = {"01"}});
        TfSysConfig *f = abre(fx);
        QCOMPARE(f->CdTpSistema->Text(), QStringLiteral("01"));
        fx.msg.answers = {QorAnswer::Yes};
        f->bTpSistema->click();
        QCOMPARE(fx.msg.texts().last(), QStringLiteral("Alterações Realizadas com Sucesso."));
        const QString script = fx.value(QStringLiteral("select DeSysConfig from SysTpSistema where CdTpSistema = '01'"));
        // One assignment per line, indented by four blanks, with the column name in upper case and
        // the inner quote doubled again.
        QVERIFY(script.contains(QStringLiteral("\n    DESYSTITULO = 'Casa D''ÁGUA, Filial 1',\n")));
        // applied as the system types do it: the lines joined without a separator
        fx.exec(QStringLiteral("update sysconfig set deSysTitulo = null, NMFINRECIBO = null"));
        // With the line feeds gone, only the indent keeps one line's end apart from the next
        // line's first word, so the blanks in the script are needed.
        fx.exec(script.split(u'\n').join(QString()));
        // The quote is single again in the stored value, so it was doubled once and not twice.
        QCOMPARE(fx.value(QStringLiteral("select deSysTitulo || '|' || NMFINRECIBO from sysconfig")),
                 QStringLiteral("Casa D'ÁGUA, Filial 1|Recibo.frx"));
        pDefineUsuario(QStringLiteral("adm"));
    }
};

QOR_DB_TEST(TestSysConfig)

#include "tst_sysconfig.moc"
