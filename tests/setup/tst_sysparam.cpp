/*
 * Drives the TfSysParam form through simulated typing, keys and clicks, then compares its filter
 * text, grid rows, messages and stored database rows with expected values. The tests that read or
 * write rows work in a fixed order: put parameters in where needed, type a filter, press
 * bAtualizar, and only then read or edit the grid. Helpers at the top build the expected SQL, type
 * into a field, insert two sample parameters and read the listed codes back. Test slots create
 * their own CadastroFixture and form and hand the form over through fx.form.
 */
#include "../registries/CadastroTestSupport.h"

#include "USysParam.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using qortest::CadastroFixture;

namespace {

// One word's condition as the list's filter carries it.
QString palavra(const QString &w)
{
    // The percent signs make this a "contains" match: ALFA becomes '%ALFA%', and an empty word
    // becomes '%%', which any non-null text matches.
    const QString q = "'%" + w + "%'";
    QString r = " ( ";
    // The description is searched in overlapping pieces: characters 1 to 250, 200 to 599 and 350
    // to 849. A short word that crosses position 250 is cut in the first piece but still whole in
    // the second. The word and the range go in through one arg call, so a % inside the word is not
    // taken for a place marker.
    for (const char *trecho : {"001 for 250", "200 for 400", "350 for 500"})
        r += QString("UDF_COLLATEBR(upper(Substring(SysParam.deParam from %1))) like UDF_COLLATEBR(%2) or ")
                 .arg(QString::fromLatin1(trecho), q);
    // The pieces above end in " or ", so this last condition, on the code, must follow them to
    // keep the SQL complete.
    r += "UDF_COLLATEBR(upper(SysParam.cdParam)) like UDF_COLLATEBR(" + q + ") ) ";
    return r;
}

// Replaces a field's content as a user would. The typing helpers are given no widget, so the focus
// must be on the field, and its events handled, before a key is sent.
void digita(QWidget *w, const QString &texto)
{
    w->setFocus();
    QApplication::processEvents();
    // Selecting the old text makes the first typed key replace it. With an empty texto, the Delete
    // key removes the selection, which is how the tests clear a filter.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    if (!texto.isEmpty())
        CadastroFixture::type(texto);
    else
        CadastroFixture::key(Qt::Key_Delete);
}

// TESTE_BALANCA has accents in its description and a link to screen PRD1400; TESTE_OUTRO has no
// link, so a screen filter must drop it. vlParam2 and vlParam3 stay null, and later checks on NULL
// and on empty cells rely on that.
void prepara(CadastroFixture &fx)
{
    fx.exec("insert into SYSPARAM (cdParam, vlParam1, deParam) values ('TESTE_BALANCA', '5', 'Balança do pátio em minutos')");
    fx.exec("insert into SYSPARAM (cdParam, vlParam1, deParam) values ('TESTE_OUTRO', 'N', 'Outra coisa qualquer')");
    fx.exec("insert into SYSTELAPARAM (cdTela, CdParam) values ('PRD1400', 'TESTE_BALANCA')");
}

QStringList codigos(TQorGrid *g)
{
    QStringList l;
    // Grid rows count from 1, and blank rows are skipped, so a grid that shows just an empty line
    // gives an empty list.
    for (int i = 1; i <= g->RowCount(); ++i)
        if (!g->IsBlankRow(i))
            l << g->AsStr(1, i);
    return l;
}

} // namespace

class TestSysParam : public QObject
{
    Q_OBJECT
private slots:
    // The expected text is compared character by character, so the blanks around the brackets and
    // the doubled blanks around " and " count too.
    void montaFiltro_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("ou");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("filtro");
        QTest::newRow("nothing") << "" << false << "" << "";
        QTest::newRow("one word") << "balança" << false << "" << "(" + palavra("BALANÇA") + " ) ";
        QTest::newRow("two words, and") << "alfa beta" << false << ""
                                        << "(" + palavra("ALFA") + " AND " + palavra("BETA") + " ) ";
        QTest::newRow("two words, or") << "alfa beta" << true << ""
                                       << "(" + palavra("ALFA") + " OR " + palavra("BETA") + " ) ";
        // Splitting at single blanks leaves an empty word between "alfa" and "beta", and the
        // expected filter keeps it as a condition of its own.
        QTest::newRow("two blanks before a middle word")
            << "alfa  beta gama" << true << ""
            << "(" + palavra("ALFA") + " OR " + palavra("") + " OR " + palavra("BETA") + " OR " + palavra("GAMA") + " ) ";
        // Here the extra blank stands before the last word, and the expected filter has two
        // conditions and no empty one, unlike the row above.
        QTest::newRow("two blanks before the last word")
            << "alfa  beta" << false << "" << "(" + palavra("ALFA") + " AND " + palavra("BETA") + " ) ";
        QTest::newRow("screen only") << "" << false << "PRD1400" << " SysTelaParam.CdTela = 'PRD1400'";
        QTest::newRow("word and screen") << " alfa " << false << "PRD1400"
                                         << "(" + palavra("ALFA") + " ) " + " and " + " SysTelaParam.CdTela = 'PRD1400'";
    }
    void montaFiltro()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, ou);
        QFETCH(QString, tela);
        QFETCH(QString, filtro);
        CadastroFixture fx;
        auto *f = new TfSysParam;
        fx.form = f;
        f->show();
        digita(f->edFiltro, digitado);
        if (ou)
            f->cbOR->setChecked(true);
        digita(f->cdTela, tela);
        QCOMPARE(f->fMontaFiltro(), filtro);
        // The box is read after the filter is built and must hold the trimmed capitals: " alfa "
        // ends as "ALFA".
        QCOMPARE(f->edFiltro->text(), digitado.trimmed().toUpper());
    }

    // The list: empty until asked; words without accents or case; the screen filter.
    void lista()
    {
        CadastroFixture fx;
        prepara(fx);
        auto *f = new TfSysParam;
        fx.form = f;
        f->show();
        QApplication::setActiveWindow(f);
        QVERIFY(codigos(f->gdParam).isEmpty());
        QVERIFY(f->CdTpSistema->isHidden());
        // a key of the longest default length is read whole in its column
        QVERIFY(f->gdParam->Columns()->Items(0)->Width()
                > f->gdParam->fontMetrics().horizontalAdvance(QStringLiteral("IDCADPRO_CAMPOSOBRIGATORIO").left(25)));
        // a folder in the first value reads whole, not only its end
        QVERIFY(f->gdParam->Columns()->Items(1)->Width()
                > f->gdParam->fontMetrics().horizontalAdvance(QStringLiteral("/srv/qorvane/Fotos/")));

        // Typed without the accent, "patio" must still find "Balança do pátio em minutos".
        digita(f->edFiltro, "patio");
        QTest::mouseClick(f->bAtualizar, Qt::LeftButton);
        QCOMPARE(codigos(f->gdParam), QStringList{"TESTE_BALANCA"});
        QCOMPARE(f->DeParam->Text(), QString("Balança do pátio em minutos"));

        // With cbOR unchecked both words must match the same parameter. "pátio" fits one row and
        // "outra" the other, so nothing is listed until the box is checked below.
        digita(f->edFiltro, "pátio outra");
        QTest::mouseClick(f->bAtualizar, Qt::LeftButton);
        QVERIFY(codigos(f->gdParam).isEmpty());
        f->cbOR->setChecked(true);
        // Ctrl+A pressed in the grid must refresh the list just as bAtualizar does; the button is
        // not clicked after cbOR changes.
        f->gdParam->setFocus();
        CadastroFixture::key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(codigos(f->gdParam), (QStringList{"TESTE_BALANCA", "TESTE_OUTRO"}));

        // by screen: only what the screen reads; a screen without parameters lists nothing
        digita(f->edFiltro, "");
        digita(f->cdTela, "PRD1400");
        CadastroFixture::key(Qt::Key_Tab);
        // Leaving the code field with Tab fills in the screen's name. prepara does not insert this
        // name, so the test database must already hold it.
        QCOMPARE(f->deTela->text(), QString("Pesagem com temporizador"));
        QTest::mouseClick(f->bAtualizar, Qt::LeftButton);
        QCOMPARE(codigos(f->gdParam), QStringList{"TESTE_BALANCA"});
        digita(f->cdTela, "SYS1100");
        CadastroFixture::key(Qt::Key_Tab);
        QTest::mouseClick(f->bAtualizar, Qt::LeftButton);
        QVERIFY(codigos(f->gdParam).isEmpty());

        // statements of the current row, nothing run
        digita(f->cdTela, "");
        CadastroFixture::key(Qt::Key_Tab);
        digita(f->edFiltro, "TESTE_OUTRO");
        QTest::mouseClick(f->bAtualizar, Qt::LeftButton);
        // MoveTo takes the column first, then the row. The buttons below write statements for the
        // current row, so it has to be set before they are clicked.
        f->gdParam->MoveTo(1, 1);
        QTest::mouseClick(f->bInsert, Qt::LeftButton);
        // The script names 'zdk' although no user is set in this test, while gravaLinha, which
        // sets none either, expects 'adm' in the saved row. Null values must appear as an unquoted
        // NULL.
        QCOMPARE(f->mmSQL->Text().split('\n'),
                 (QStringList{"insert into sysParam (cdParam, vlParam1, vlParam2, vlParam3, deParam, cdUsuaInc) ",
                              "values ('TESTE_OUTRO','N', NULL , NULL ,'Outra coisa qualquer','zdk');", "commit;"}));
        // The box must now hold the update alone, so the second button replaces the insert text
        // instead of adding to it.
        QTest::mouseClick(f->bUpdate, Qt::LeftButton);
        QCOMPARE(f->mmSQL->Text().split('\n'),
                 (QStringList{"update sysParam set vlParam1  = 'N', vlParam2  =  NULL , vlParam3  =  NULL , deParam   = "
                              "'Outra coisa qualquer', cdUsuaAlt = 'zdk' where cdParam = 'TESTE_OUTRO';",
                              "commit;"}));
    }

    // Esc while a cell is typed undoes that cell: a row whose only typing Esc undid is left
    // without the save question; a row with another cell changed still asks.
    void escUndoesTheRowsChange_data()
    {
        QTest::addColumn<bool>("outraCelula");
        QTest::newRow("only the cell Esc undid") << false;
        QTest::newRow("another cell changed") << true;
    }
    void escUndoesTheRowsChange()
    {
        QFETCH(bool, outraCelula);
        CadastroFixture fx;
        prepara(fx);
        auto *f = new TfSysParam;
        fx.form = f;
        f->show();
        QApplication::setActiveWindow(f);
        digita(f->edFiltro, "TESTE");
        QTest::mouseClick(f->bAtualizar, Qt::LeftButton);
        TQorGrid *g = f->gdParam;
        QCOMPARE(codigos(g), (QStringList{"TESTE_BALANCA", "TESTE_OUTRO"}));
        g->setFocus();
        QApplication::processEvents();
        g->MoveTo(2, 1);
        // In the second case a 7 is entered in column 2 and kept, so the 9 goes into column 3. In
        // the first case the 9 goes into column 2 itself.
        if (outraCelula) {
            CadastroFixture::type("7");
            CadastroFixture::key(Qt::Key_Return);
            // Return may leave the cursor on the same column or move it on; Tab is sent only if it
            // stayed, so the test does not depend on which.
            if (g->CurrentCol() == 2 && !g->EditorMode())
                CadastroFixture::key(Qt::Key_Tab);
            QCOMPARE(g->CurrentCol(), 3);
        }
        CadastroFixture::type("9");
        QVERIFY(g->EditorMode());
        CadastroFixture::key(Qt::Key_Escape);
        QVERIFY(!g->EditorMode());
        // Messages are cleared and the answer is queued before the key, because the question comes
        // up while Down is being handled.
        fx.msg.clear();
        fx.msg.answers = {QorAnswer::No};
        CadastroFixture::key(Qt::Key_Down);
        QCOMPARE(g->CurrentRow(), 2);
        QCOMPARE(fx.msg.texts(), outraCelula ? QStringList{"Salvar registro selecionado na tabela?"} : QStringList());
        // coalesce is needed because vlParam2 is null, and joining a null would make the whole
        // result null. The expected "5" shows that neither the 7 nor the 9 was stored.
        QCOMPARE(fx.value("select coalesce(vlParam1, '') || coalesce(vlParam2, '') from SYSPARAM where cdParam = "
                          "'TESTE_BALANCA'"),
                 QString("5"));
        QCOMPARE(g->AsStr(2, 1), QString("5"));
        QCOMPARE(g->AsStr(3, 1), QString());
    }

    // A new row typed in the grid, a quote in its value; the description saved from the box.
    void gravaLinha()
    {
        CadastroFixture fx;
        auto *f = new TfSysParam;
        fx.form = f;
        f->show();
        QApplication::setActiveWindow(f);
        // No parameter matches this filter, so the grid offers a blank first row, where the code
        // column can be edited.
        digita(f->edFiltro, "TESTE_ASPAS");
        QTest::mouseClick(f->bAtualizar, Qt::LeftButton);
        TQorGrid *g = f->gdParam;
        g->setFocus();
        QApplication::processEvents();
        g->MoveTo(1, 1);
        QVERIFY(!g->Columns()->Items(0)->ReadOnly());
        // a blank code is refused
        CadastroFixture::key(Qt::Key_Tab);
        CadastroFixture::type("x");
        CadastroFixture::key(Qt::Key_Return);
        // F2 saves the row. With a value but no code it must be refused, and the cursor must
        // return to column 1 so that the code can be typed next.
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().last(), QString("Campo requerido"));
        QCOMPARE(g->CurrentCol(), 1);
        QCOMPARE(fx.value("select count(*) from SYSPARAM where vlParam1 = 'x'"), QString("0"));
        CadastroFixture::type("teste_aspas");
        CadastroFixture::key(Qt::Key_Return);
        if (g->CurrentCol() == 1 && !g->EditorMode())
            CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(g->CurrentCol(), 2);
        // Typing over the cell must replace the earlier "x"; the stored value is expected to be
        // exactly O'Brien.
        CadastroFixture::type("O'Brien");
        CadastroFixture::key(Qt::Key_Return);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value("select vlParam1 || '|' || cdUsuaInc from SYSPARAM where cdParam = 'TESTE_ASPAS'"),
                 QString("O'Brien|adm"));
        QCOMPARE(g->Situacao, gsAlt);

        f->DeParam->setFocus();
        CadastroFixture::type("Nome com 'aspas'");
        QTest::mouseClick(f->bSalvar, Qt::LeftButton);
        QCOMPARE(fx.value("select deParam from SYSPARAM where cdParam = 'TESTE_ASPAS'"), QString("Nome com 'aspas'"));
    }

    // The support user stores the list as a type's parameter script, by a bound value.
    void capturaTipo()
    {
        QTemporaryDir tmp;
        // qgetenv gives a null array when the variable is unset and an empty one when it is set to
        // nothing; the restore at the end uses that difference.
        const QByteArray antes = qgetenv("TMPDIR");
        // Set before the form exists, so that its temporary files land in tmp. The inner block
        // ends the fixture's life before the variable is put back.
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        {
            CadastroFixture fx;
            prepara(fx);
            // The doubled quote is SQL escaping: the stored value is D'Ávila. The captured script
            // is SQL too, so the quote must be doubled again there.
            fx.exec("update SYSPARAM set vlParam2 = 'D''Ávila' where cdParam = 'TESTE_OUTRO'");
            // Type 01 carries the 'S' mark and must be the one shown when the form opens; 02 has
            // none and is chosen by hand later.
            fx.exec("insert into SYSTPSISTEMA (CdTpSistema, DeTpSistema, IDSYSATUAL) values ('01', 'BASICO', 'S')");
            fx.exec("insert into SYSTPSISTEMA (CdTpSistema, DeTpSistema) values ('02', 'COMPLETO')");
            pDefineUsuario("zdk");
            auto *f = new TfSysParam;
            fx.form = f;
            f->show();
            QApplication::setActiveWindow(f);
            // The type field is filled when the window becomes active, so the checks below have to
            // wait for that.
            QVERIFY(QTest::qWaitForWindowActive(f));
            QVERIFY(!f->CdTpSistema->isHidden());
            QCOMPARE(f->CdTpSistema->Text(), QString("01"));
            QCOMPARE(f->DeTpSistema->text(), QString("BASICO"));
            // A single "2" must be completed to code 02 on leaving the field, or the name would
            // not be found.
            digita(f->CdTpSistema, "2");
            CadastroFixture::key(Qt::Key_Tab);
            QCOMPARE(f->DeTpSistema->text(), QString("COMPLETO"));
            digita(f->edFiltro, "TESTE");
            QTest::mouseClick(f->bAtualizar, Qt::LeftButton);
            fx.msg.clear();
            // The same question comes twice and is answered with Ignore, then Yes. The third text
            // reports the result and has no answer queued.
            fx.msg.answers = {QorAnswer::Ignore, QorAnswer::Yes};
            f->bTpSistema->setFocus();
            QTest::keyClick(f->bTpSistema, Qt::Key_Space);
            QCOMPARE(fx.msg.texts(), (QStringList{"Deseja realmente Alterar as Configurações do tipo do Sistema?",
                                                  "Deseja realmente Alterar as Configurações do tipo do Sistema?",
                                                  "Alterações Realizadas com Sucesso."}));
            const QString script = qortest::scalar(fx.db(), "select DeSysParam from SYSTPSISTEMA where CdTpSistema = '02'");
            // The script holds one insert per listed row, each ended by CR LF, with one more CR LF
            // closing the text. NULL has no blanks around it, unlike the statements from bInsert.
            const QString esperado =
                "insert into sysParam (cdParam, vlParam1, vlParam2, vlParam3, deParam, cdUsuaInc) values "
                "('TESTE_BALANCA','5',NULL,NULL,'Balança do pátio em minutos','zdk')\r\n"
                "insert into sysParam (cdParam, vlParam1, vlParam2, vlParam3, deParam, cdUsuaInc) values "
                "('TESTE_OUTRO','N','D''Ávila',NULL,'Outra coisa qualquer','zdk')\r\n\r\n";
            QCOMPARE(script, esperado);
            QCOMPARE(fx.value("select cdUsuaAlt from SYSTPSISTEMA where CdTpSistema = '02'"), QString("zdk"));
            // Only the chosen type 02 may receive the script; the active type 01 must stay without
            // one.
            QCOMPARE(fx.value("select count(*) from SYSTPSISTEMA where DeSysParam is not null"), QString("1"));
            // the capture's file (the parameters' hashes) is gone with the capture
            QVERIFY(QFileInfo(tmp.filePath("Qorvane")).isDir());
            // The folder check above shows that the redirected path was used, so a missing file
            // here means it was removed, not written elsewhere.
            QVERIFY(!QFileInfo::exists(tmp.filePath("Qorvane/SysParam.Txt")));

            // activating the window again shows the active type once more
            QWidget outra;
            // A second window takes the activation away so that f can get it back. The 02 typed
            // earlier is then replaced by 01.
            outra.show();
            QApplication::setActiveWindow(&outra);
            QVERIFY(QTest::qWaitForWindowActive(&outra));
            QApplication::setActiveWindow(f);
            QVERIFY(QTest::qWaitForWindowActive(f));
            QCOMPARE(f->CdTpSistema->Text(), QString("01"));

            // anyone else: the button is not there, and its routine does nothing
            pDefineUsuario("adm");
            fx.exec("update SYSTPSISTEMA set DeSysParam = NULL");
            // The slot is called directly because this user has no button to click. The form was
            // opened as zdk, so the routine must look at the user at call time. The scripts were
            // set to null first, so any capture would show in the count.
            f->bTpSistemaClick();
            QCOMPARE(fx.value("select count(*) from SYSTPSISTEMA where DeSysParam is not null"), QString("0"));
        }
        if (antes.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", antes);
    }
};

// The Q_OBJECT class lives in this .cpp, so its moc file has to be included here; without it the
// slots would have no meta-object for Qt Test to run them from.
QOR_DB_TEST(TestSysParam)
#include "tst_sysparam.moc"
