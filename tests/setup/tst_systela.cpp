/*
 * Drives the forms TfSysTela and TfSysGrpTela with simulated keys and clicks, then checks what
 * reached the database, the message list, the report and the menu. Each test builds its own
 * CadastroFixture, opens one form in it and types a code first, because that decides the state:
 * stInc for a code not yet stored, stAlt for a stored one. F2 then saves and Shift+F2 deletes,
 * after which the form is back at stNil and can take the next code. The fixture's messages pile
 * up, so a test that judges a single key press clears them just before it.
 */
#include "../registries/CadastroTestSupport.h"

#include "ReportEngine.h"
#include "UQorMenu.h"
#include "USysGrpTela.h"
#include "USysTela.h"

#include <QMenu>
#include <QMenuBar>

using qortest::CadastroFixture;

namespace {

// Looks only at the menu's own actions, in order, and returns the first match; an entry inside a
// sub-menu is not found. The result is null when nothing starts with the text, so callers must
// check it before use.
QAction *acaoPorTexto(QMenu *menu, const QString &inicio)
{
    for (QAction *a : menu->actions())
        if (a->text().startsWith(inicio))
            return a;
    return nullptr;
}

// Space flips the box rather than setting it, so a caller has to know that it starts unticked: in
// carregaETextoSQL idSep reads "N" before the call. The events are processed between focus and key
// so that the box has taken the focus when Space arrives.
void marca(QWidget *caixa)
{
    caixa->setFocus();
    QApplication::processEvents();
    QTest::keyClick(caixa, Qt::Key_Space);
}

} // namespace

class TestSysTela : public QObject
{
    Q_OBJECT
private slots:
    void requeridos_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // Each row spoils one field and leaves the others filled, so the message and the focused
        // field can be traced to that one fault. "foco" holds the name of the field that must have
        // the focus after the refused save.
        QTest::newRow("description") << "SYS1700" << "" << "SYSX" << "SYS" << "Campo requerido" << "DeTela";
        QTest::newRow("object") << "SYS1700" << "Tela X" << "" << "SYS" << "Campo requerido" << "cdObj";
        QTest::newRow("unknown group") << "SYS1700" << "Tela X" << "SYSX" << "ZZZ" << "Grupo de telas não cadastrada"
                                       << "CdGrpTela";
    }
    void requeridos()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        QFETCH(QString, objeto);
        QFETCH(QString, grupo);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        CadastroFixture fx;
        auto *f = fx.open<TfSysTela>();
        CadastroFixture::fill(f->CdTela, codigo);
        QCOMPARE(fx.state(), stInc);
        CadastroFixture::fill(f->DeTela, descricao);
        CadastroFixture::fill(f->cdObj, objeto);
        // The group is typed and F2 follows with the focus still in the field. An unknown code
        // such as "ZZZ" must therefore be caught by the save itself, with no Tab out of the field
        // to help.
        f->CdGrpTela->setFocus();
        CadastroFixture::type(grupo);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.texts().contains(mensagem), qPrintable(fx.msg.texts().join(" | ")));
        QCOMPARE(fx.value("select count(*) from systela where cdTela = 'SYS1700'"), QString("0"));
        // The casts give the branches of the conditional one common pointer type. A name other
        // than "DeTela" or "cdObj" falls through to CdGrpTela, so a new field in the data rows
        // needs its own branch here.
        QWidget *esperado = foco == "DeTela" ? static_cast<QWidget *>(f->DeTela)
                            : foco == "cdObj" ? static_cast<QWidget *>(f->cdObj)
                                              : static_cast<QWidget *>(f->CdGrpTela);
        QCOMPARE(QApplication::focusWidget(), esperado);
    }

    // Loading joins the group; "SQL>>" shows the nine lines and runs nothing.
    void carregaETextoSQL()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfSysTela>();
        CadastroFixture::fill(f->CdTela, "sys1400");
        QCOMPARE(f->CdTela->Text(), QString("SYS1400"));
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(f->DeTela->text(), QString("Parâmetros do sistema"));
        QCOMPARE(f->DeGrpTela->text(), QString("Sistema"));
        QCOMPARE(f->cdObj->text(), QString("SYSPARAM"));
        QCOMPARE(f->nuSubMenu->Text(), QString("4"));
        QCOMPARE(f->IdMostrar->Value(), QString("S"));
        QCOMPARE(f->idSep->Value(), QString("N"));

        // These two changes are left unsaved on purpose: the text must show '9' and 'S' from the
        // fields, while the row read afterwards still has numenu 1. That is how the test tells
        // that the button neither reads the stored values back nor writes anything.
        CadastroFixture::fill(f->nuMenu, "9");
        marca(f->idSep);
        QTest::mouseClick(f->bSQL, Qt::LeftButton);
        const QStringList esperado = {
            "EXECUTE PROCEDURE PDSYSMENU",
            "('Parâmetros do sistema','SYSPARAM','','SYS','S','S','N','S','');",
            "-------",
            "INSERT INTO SYSTELA (CDTELA, DETELA, IDSEP, CDOBJ, DEPARAM, CDGRPTELA, NUMENU, NUSUBMENU, IDSUBMENU, "
            "NUITSUBMENU, IDMOSTRAR) ",
            "VALUES ('SYS1400','Parâmetros do sistema','S','SYSPARAM','','SYS','9','4','N','0','S')",
            "-------",
            "UPDATE SYSTELA SET ",
            "  DETELA = 'Parâmetros do sistema',  IDSEP = 'S',  CDOBJ = 'SYSPARAM',  DEPARAM = '',  CDGRPTELA = 'SYS',  "
            "NUMENU = '9',  NUSUBMENU = '4',  IDSUBMENU = 'N',   NUITSUBMENU = '0',   IDMOSTRAR = 'S' ",
            "WHERE CDTELA = 'SYS1400'"};
        QCOMPARE(f->mmSQL->Text().split('\n'), esperado);
        QCOMPARE(fx.value("select numenu from systela where cdTela = 'SYS1400'"), QString("1"));

        // Only nuMenu changes between the two clicks, from 9 to 1, and idSep stays ticked. In the
        // procedure's arguments the first flag after 'SYS' goes from 'S' to 'N', so that flag
        // depends on the menu number. value(1) is the second line and gives an empty string if the
        // text is too short.
        CadastroFixture::fill(f->nuMenu, "1");
        QTest::mouseClick(f->bSQL, Qt::LeftButton);
        QVERIFY(f->mmSQL->Text().split('\n').value(1).contains("'SYS','N','S'"));
    }

    // The group's name beside its code reads as the menu shows it, without the accelerator's
    // "&" ("&&" is one "&"), whether it came with the screen's load or with the group's code,
    // and stays so when the group's code is left again.
    void nomeDoGrupoComoNoMenu_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("grupo"); // typed into "Grupo:" after the load, empty: none
        QTest::addColumn<QString>("nome");
        QTest::newRow("a registry screen loaded") << "CAD1100" << "" << "Cadastros";
        QTest::newRow("its group typed") << "SYS1700" << "cad" << "Cadastros";
        QTest::newRow("a doubled ampersand, loaded") << "TSG1000" << "" << "P&D";
        QTest::newRow("a doubled ampersand, typed") << "SYS1700" << "TSG" << "P&D";
    }
    void nomeDoGrupoComoNoMenu()
    {
        QFETCH(QString, tela);
        QFETCH(QString, grupo);
        QFETCH(QString, nome);
        CadastroFixture fx;
        // The stored name keeps the menu's notation, so 'P&&D' has to come out as "P&D". The group
        // and its one screen are inserted before the form opens, which lets the same name be
        // reached by loading TSG1000 or by typing TSG.
        fx.exec("insert into SYSGRPTELA (cdGrpTela, deGrpTela, nuOrder) values ('TSG', 'P&&D', 9)");
        fx.exec("insert into SYSTELA (cdTela, deTela, idSep, cdObj, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, "
                "nuItSubMenu, IdMostrar) values ('TSG1000', 'Ensaios', 'N', 'TSGENSAIO', 'TSG', 1, 1, 'N', 0, 'S')");
        auto *f = fx.open<TfSysTela>();
        CadastroFixture::fill(f->CdTela, tela);
        // Rows with a group use SYS1700, a code not yet stored, so the name can only come from the
        // group code typed here. Rows without one load a stored screen and get the name with it.
        if (!grupo.isEmpty()) {
            CadastroFixture::fill(f->DeTela, "Tela X");
            CadastroFixture::fill(f->cdObj, "SYSX");
            CadastroFixture::fill(f->CdGrpTela, grupo);
        }
        QVERIFY2(fx.msg.texts().isEmpty(), qPrintable(fx.msg.texts().join(" | ")));
        QCOMPARE(f->DeGrpTela->text(), nome);
        // through the group's code once more, by Tab
        f->CdGrpTela->setFocus();
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(f->DeGrpTela->text(), nome);
    }

    // F6 previews the screen registry as the menu reads it: the groups and screens without
    // their accelerator marks ("CAD - Cadastros", a doubled one kept as "P&D"), under the
    // report's own title on its window and at its head.
    void relatorioComoNoMenu()
    {
        CadastroFixture fx;
        fx.exec("insert into SYSGRPTELA (cdGrpTela, deGrpTela, nuOrder) values ('TSG', 'P&&D', 9)");
        fx.exec("insert into SYSTELA (cdTela, deTela, idSep, cdObj, cdGrpTela, nuMenu, nuSubMenu, idSubMenu, "
                "nuItSubMenu, IdMostrar) values ('TSG1000', 'En&saios', 'N', 'TSGENSAIO', 'TSG', 1, 1, 'N', 0, 'S')");
        QList<report::Document> docs;
        // The hook takes each document instead of letting it go to a window, and returns true. It
        // has to be in place before F6, which produces the report during the key press.
        report::setOutputHook([&docs](const report::Document &doc, report::View, const QString &) {
            docs << doc;
            return true;
        });
        fx.open<TfSysTela>();
        CadastroFixture::key(Qt::Key_F6);
        // The lambda holds a reference to the local docs. It is removed before the first check,
        // because a failing check returns from the function at once and would leave the hook
        // pointing at a destroyed list.
        report::setOutputHook(nullptr);
        QVERIFY2(fx.msg.texts().isEmpty(), qPrintable(fx.msg.texts().join(" | ")));
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0].title, QStringLiteral("Telas do Sistema"));
        QString texto;
        for (int p = 0; p < docs[0].pageCount(); ++p)
            texto += docs[0].pageText(p) + u'\n';
        // Every page's text gets a line break at its end, so a search with "\n" on both sides
        // matches a whole line and not a part of one. "En&saios" must thus appear as a line
        // reading just "Ensaios". The title has no break before it, since it has to open the first
        // page.
        QVERIFY2(texto.startsWith(QStringLiteral("Telas do Sistema\n")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("\nCAD - Cadastros\n")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("\nTSG - P&D\n")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("\nEnsaios\n")), qPrintable(texto));
        QVERIFY2(!texto.contains(QStringLiteral("&C")) && !texto.contains(QStringLiteral("UFRSysTela")), qPrintable(texto));
    }

    // The delete takes the screen's rights rows with it, or neither goes.
    void exclui_data()
    {
        QTest::addColumn<bool>("podeExcluir");
        QTest::newRow("with the right") << true;
        QTest::newRow("without the right") << false;
    }
    void exclui()
    {
        QFETCH(bool, podeExcluir);
        CadastroFixture fx;
        // Group 02 gets a right on CAD1800 so that the screen has rights rows of more than one
        // group. After a refused delete both rows must still be there, hence the count of 2; after
        // a good one the count is 0.
        qortest::addGroup(fx.db(), "02", "OPERADORES");
        qortest::grant(fx.db(), "02", "CAD1800");
        if (!podeExcluir)
            fx.exec("update ADMACESSO set idExcluir = 'N' where cdGrpUsua = '01' and cdTela = 'SYS1100'");
        auto *f = fx.open<TfSysTela>();
        CadastroFixture::fill(f->CdTela, "CAD1800");
        QCOMPARE(fx.state(), stAlt);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        const QString telas = fx.value("select count(*) from systela where cdTela = 'CAD1800'");
        const QString direitos = fx.value("select count(*) from admacesso where cdTela = 'CAD1800'");
        if (podeExcluir) {
            QCOMPARE(telas, QString("0"));
            QCOMPARE(direitos, QString("0"));
            QCOMPARE(fx.state(), stNil);
        } else {
            QCOMPARE(telas, QString("1"));
            QCOMPARE(direitos, QString("2"));
            QVERIFY2(fx.msg.texts().join(" ").contains("exclusão"), qPrintable(fx.msg.texts().join("|")));
        }
    }

    // A saved heading and its item reach the menu rebuilt at the next login.
    void entradaNoMenu()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfSysTela>();
        CadastroFixture::fill(f->CdTela, "SYS1600");
        QCOMPARE(fx.state(), stInc);
        f->DeTela->setFocus();
        CadastroFixture::type("Ferramentas");
        CadastroFixture::key(Qt::Key_Tab);
        // This entry is saved with both marks, separator and sub-menu, and with position 1/6. The
        // entry saved after it uses the same 1/6 plus item number 1, which is what places it under
        // this heading.
        marca(f->idSep);
        CadastroFixture::fill(f->cdObj, "SYSFERR");
        CadastroFixture::fill(f->CdGrpTela, "sys");
        QCOMPARE(f->DeGrpTela->text(), QString("Sistema"));
        marca(f->idSubMenu);
        CadastroFixture::fill(f->nuMenu, "1");
        CadastroFixture::fill(f->nuSubMenu, "6");
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        // The columns are joined in order: "Ferramentas", 'S', 'S', 1, 6, 0, "adm". The 0 is
        // nuItSubMenu, which was never typed, so it must be stored as zero: a null in any column
        // would turn the whole joined text into null.
        QCOMPARE(fx.value("select deTela || idSep || idSubMenu || nuMenu || nuSubMenu || nuItSubMenu || cdUsuaInc "
                          "from systela where cdTela = 'SYS1600'"),
                 QString("FerramentasSS160adm"));
        QCOMPARE(fx.state(), stNil);

        // an item of the sub-menu, with its separator
        CadastroFixture::fill(f->CdTela, "SYS1601");
        f->DeTela->setFocus();
        CadastroFixture::type("Limpeza");
        CadastroFixture::key(Qt::Key_Tab);
        marca(f->idSep);
        CadastroFixture::fill(f->cdObj, "SYSLIMPA");
        CadastroFixture::fill(f->CdGrpTela, "SYS");
        CadastroFixture::fill(f->nuMenu, "1");
        CadastroFixture::fill(f->nuSubMenu, "6");
        CadastroFixture::fill(f->nuItSubMenu, "1");
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value("select count(*) from systela where cdTela in ('SYS1600', 'SYS1601')"), QString("2"));
        // Both screens get rights for group 01 before the menu lines are read for the user adm,
        // since saving a screen in the form is not what grants access to it.
        fx.exec("insert into ADMACESSO (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir) "
                "select '01', cdTela, 'S', 'S', 'S' from SYSTELA where cdTela in ('SYS1600', 'SYS1601')");

        QMenuBar barra;
        pMontaMenu(&barra, fLinhasMenu("adm"), {});
        QMenu *sistema = nullptr;
        for (QAction *a : barra.actions())
            if (a->text() == "&Sistema")
                sistema = a->menu();
        QVERIFY(sistema);
        const QList<QAction *> itens = sistema->actions();
        int pos = -1;
        for (int i = 0; i < itens.size(); ++i)
            if (itens[i]->text() == "SYS1600 - Ferramentas")
                pos = i;
        // The position must be above 0, not merely found, because the next check reads the action
        // before it. QVERIFY returns on failure, so the index and the later use of sub stay valid.
        QVERIFY(pos > 0);
        QVERIFY(itens[pos - 1]->isSeparator());
        QMenu *sub = itens[pos]->menu();
        QVERIFY(sub);
        // The item's own idSep puts a separator ahead of it inside the sub-menu, so two actions
        // stand for one screen. The last check then makes sure that an entry already in the group
        // is still found directly in its menu.
        QVERIFY(sub->actions().size() == 2);
        QVERIFY(sub->actions().first()->isSeparator());
        QCOMPARE(sub->actions().last()->text(), QString("SYS1601 - Limpeza"));
        QVERIFY(acaoPorTexto(sistema, "SYS1500 - Tipos de Sistema"));
    }
};

// One form instance goes through insert, change and delete in turn, so each step also relies on
// the previous one having left the form ready for a new code.
class TestSysGrpTela : public QObject
{
    Q_OBJECT
private slots:
    void gravaEExclui()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfSysGrpTela>();
        CadastroFixture::fill(f->CdGrpTela, "fin");
        QCOMPARE(fx.state(), stInc);
        f->DeGrpTela->setFocus();
        // The "&" is part of the stored name and is shown again as typed when the group is loaded
        // here. Only the screen registry and its report take it out for display.
        CadastroFixture::type("&Financeiro");
        CadastroFixture::key(Qt::Key_Tab);
        CadastroFixture::fill(f->nuOrder, "7");
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value("select deGrpTela || '/' || nuOrder from sysgrptela where cdGrpTela = 'FIN'"),
                 QString("&Financeiro/7"));
        QCOMPARE(fx.state(), stNil);

        CadastroFixture::fill(f->CdGrpTela, "FIN");
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(f->DeGrpTela->text(), QString("&Financeiro"));
        QCOMPARE(f->nuOrder->Text(), QString("7"));
        CadastroFixture::fill(f->nuOrder, "8");
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value("select nuOrder from sysgrptela where cdGrpTela = 'FIN'"), QString("8"));

        // deleting the group leaves its screens
        CadastroFixture::fill(f->CdGrpTela, "SYS");
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(fx.value("select count(*) from sysgrptela where cdGrpTela = 'SYS'"), QString("0"));
        // The seven rows keep the code 'SYS' though no group row has it any more. The number comes
        // from the fixture's data, so adding a screen to that group there changes it.
        QCOMPARE(fx.value("select count(*) from systela where cdGrpTela = 'SYS'"), QString("7"));
    }
};

// The classes with Q_OBJECT are declared in this .cpp, so their meta-object code has to be
// included at its end; without the .moc line the program does not link.
QOR_DB_TEST(TestSysTela)
QOR_DB_TEST(TestSysGrpTela)
#include "tst_systela.moc"
