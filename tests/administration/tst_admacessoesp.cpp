/*
 * Checks the special-access screen TfAdmAcessoEsp by what it shows and by what reaches the
 * admAcessoEsp table. The name tests call fComporNome and fDecomporNome directly, with no database
 * or window. The others create a CadastroFixture, seed rows, and then construct or open the screen
 * and drive it with keys and clicks. Order matters there: the panel is settled from sysConfig
 * while the screen is being built, so lists written afterwards would come too late for that
 * instance.
 */
#include "../registries/CadastroTestSupport.h"

#include "UAdmAcessoEsp.h"
#include "UQorRestricao.h"

#include <QGroupBox>

using qortest::CadastroFixture;

namespace {

// Fills the two sysConfig lists that make the panel appear and adds the user the panel tests
// choose. Each list line is "code - description", and the tests read back only the code:
// "CADCLIFOR - Clientes" gives CADCLIFOR. One list uses CRLF with a trailing line end and the
// other a bare LF, so both forms go through the screen. Call it before building the screen.
void listas(CadastroFixture &fx)
{
    qortest::exec(fx.db(), QStringLiteral("update sysConfig set NmTelasAEUsuario = ?, NmTelasAEOrigem = ?"),
                  {QStringLiteral("CADCLIFOR - Clientes\r\nCAD_CLI - Outra tela\r\n"),
                   QStringLiteral("01 - Balcão\n02 - Internet")});
    fx.exec(QStringLiteral("insert into admUsua (cdUsua, nmUsua) values ('abc', 'USUARIO ABC')"));
}

// Double-clicks a grid row as the operator does.
void duploClique(TQorGrid *g, int linha)
{
    // linha counts from 1, as RowCount and AsStr do, while model rows count from 0, so grid row 1
    // is model row 0. The rectangle is in viewport coordinates, which is why the events go to the
    // viewport and not to the grid.
    const QRect r = g->visualRect(g->model()->index(linha - 1, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    qortest::doubleClick(g->viewport(), r.center());
    // the test's double click leaves the button down; the operator lets it go
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
}

// Returns the 1-based row whose column 2 equals nome, or 0 when there is none. duploClique does
// not check for 0, which would become model row -1, so the name must be in the grid.
int linhaDe(TQorGrid *g, const QString &nome)
{
    for (int i = 1; i <= g->RowCount(); ++i)
        if (g->AsStr(2, i) == nome)
            return i;
    return 0;
}

} // namespace

class TestAdmAcessoEsp : public QObject
{
    Q_OBJECT
private slots:
    void namesComposed_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("nome");
        // The user is put in upper case and placed between fixed words: abc, CADCLIFOR and 01 give
        // AE_USUARIO_ABC_CADCLIFOR_ORIGEM_01.
        QTest::newRow("panel user") << "abc" << "CADCLIFOR" << "01" << "AE_USUARIO_ABC_CADCLIFOR_ORIGEM_01";
        QTest::newRow("no panel user") << "" << "CADCLIFOR" << "01" << "AE_CADCLIFOR_ORIGEM_01";
        // A user made only of spaces counts as no user, so the USUARIO part is dropped. The
        // lower-case screen code comes out in upper case.
        QTest::newRow("blank panel user") << "   " << "cadclifor" << "02" << "AE_CADCLIFOR_ORIGEM_02";
    }
    void namesComposed()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, tela);
        QFETCH(QString, origem);
        QFETCH(QString, nome);
        QCOMPARE(TfAdmAcessoEsp::fComporNome(usuario, tela, origem), nome);
    }

    void namesParsed_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("origem");
        QTest::newRow("panel user") << "AE_USUARIO_ABC_CADCLIFOR_ORIGEM_01" << "ABC" << "CADCLIFOR" << "01";
        QTest::newRow("no panel user") << "AE_CADCLIFOR_ORIGEM_01" << "" << "CADCLIFOR" << "01";
        // The fixed words are recognised in either case, but the parts are returned as written:
        // cadclifor is not raised to upper case.
        QTest::newRow("lower case") << "ae_cadclifor_origem_02" << "" << "cadclifor" << "02";
        QTest::newRow("screen with underscore") << "AE_CAD_CLI_ORIGEM_01" << "" << "CAD" << "CAD";
        // A name not built by the panel gives three empty parts. The screen depends on this to
        // leave its lists unchosen for a plain right.
        QTest::newRow("plain right") << "GRADE FILIAL" << "" << "" << "";
    }
    void namesParsed()
    {
        QFETCH(QString, nome);
        QFETCH(QString, usuario);
        QFETCH(QString, tela);
        QFETCH(QString, origem);
        const auto p = TfAdmAcessoEsp::fDecomporNome(nome);
        QCOMPARE(p.usuario, usuario);
        QCOMPARE(p.tela, tela);
        QCOMPARE(p.origem, origem);
    }

    void panelHiddenWithoutScreens()
    {
        CadastroFixture fx;
        // Built before listas runs, so it finds no lists; larga is built after it. Neither is
        // shown, so the width difference has to come from construction alone.
        TfAdmAcessoEsp sem;
        QVERIFY(sem.GbAEUsua->isHidden());
        listas(fx);
        TfAdmAcessoEsp larga;
        QVERIFY(larga.width() > sem.width());
        auto *com = fx.open<TfAdmAcessoEsp>();
        QVERIFY(!com->GbAEUsua->isHidden());
        // The first line of each list is chosen on opening, and the screen starts out ready to add
        // a record.
        QCOMPARE(com->NmTela->Value(), QStringLiteral("CADCLIFOR"));
        QCOMPARE(com->IdOrig->Value(), QStringLiteral("01"));
        QCOMPARE(com->XollaMain->Situacao, stInc);
    }

    // The "Tela" and "Origem" lists, widened when entered, stand whole inside their group box
    // (the arrow shown, the item read whole).
    void widenedListsStayInsideTheirBox()
    {
        CadastroFixture fx;
        listas(fx);
        auto *f = fx.open<TfAdmAcessoEsp>();
        QApplication::setActiveWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(f));
        QVERIFY(f->GbAEUsua->isVisible());
        // the widths the lists take on entry (Tela 350, Origem 300) fit inside the box
        for (auto [c, largura] : {std::pair{f->NmTela, 350}, std::pair{f->IdOrig, 300}}) {
            const QRect dentro = f->GbAEUsua->contentsRect();
            // Works out the widened rectangle from the list's present position instead of entering
            // the list, so the check needs no focus change. QRect's right edge is inclusive: a
            // list at x = 10 with width 350 spans 10 to 359.
            const QRect larga(c->pos(), QSize(largura, c->height()));
            QVERIFY2(dentro.contains(larga), qPrintable(c->objectName() + QStringLiteral(" %1..%2 in %3..%4")
                                                             .arg(larga.left()).arg(larga.right())
                                                             .arg(dentro.left()).arg(dentro.right())));
        }
    }

    void panelStoresTheNameSwitchedOnAndParsesItBack()
    {
        CadastroFixture fx;
        listas(fx);
        // Takes sequence 01 for adm, so the name composed by the panel must be stored under 02.
        fx.exec(QStringLiteral("insert into admAcessoEsp (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('adm', '01', 'GRADE FILIAL', 'S')"));
        auto *f = fx.open<TfAdmAcessoEsp>();
        CadastroFixture::fill(f->cdUsua, QStringLiteral("adm"));
        QCOMPARE(f->gdAdmAcessoEsp->AsStr(2, 1), QStringLiteral("GRADE FILIAL"));
        CadastroFixture::fill(f->CdUsuaAcesso, QStringLiteral("ABC"));
        QCOMPARE(f->nmUsuaAcesso->text(), QStringLiteral("USUARIO ABC"));
        // The second pass saves the same choice again and must find the existing row. Had it added
        // another, list() would return two entries and the comparison would fail.
        for (int vez = 0; vez < 2; ++vez) {
            f->bSalvar->setFocus();
            CadastroFixture::key(Qt::Key_Return);
            // The expected text is nuSeq, name and idOK run together: 02, then the composed name,
            // then S for switched on.
            QCOMPARE(fx.value(QStringLiteral("select list(nuSeq || nmAcessoEsp || idOK) from admAcessoEsp where "
                                             "nmAcessoEsp starting with 'AE_'")),
                     QStringLiteral("02AE_USUARIO_ABC_CADCLIFOR_ORIGEM_01S"));
            QCOMPARE(f->XollaMain->Situacao, stInc);
            QCOMPARE(f->nmAcessoEsp->text(), QString());
        }
        // switched off by hand, the panel switches it on again instead of adding it
        fx.exec(QStringLiteral("update admAcessoEsp set idOK = 'N' where nuSeq = '02'"));
        f->bSalvar->click();
        // One row, switched on. An added row would give 2S, and a row left as it was would give
        // 1N.
        QCOMPARE(fx.value(QStringLiteral("select count(*) || max(idOK) from admAcessoEsp where nmAcessoEsp starting with 'AE_'")),
                 QStringLiteral("1S"));

        // the plain right leaves the lists unchosen and the panel user empty
        f->bAtualizar->click();
        // GRADE FILIAL has no parts to match against the lists, so both go to index -1 instead of
        // keeping the item chosen earlier.
        duploClique(f->gdAdmAcessoEsp, linhaDe(f->gdAdmAcessoEsp, QStringLiteral("GRADE FILIAL")));
        QCOMPARE(f->XollaMain->Situacao, stAlt);
        QCOMPARE(f->nmAcessoEsp->text(), QStringLiteral("GRADE FILIAL"));
        QCOMPARE(f->NmTela->currentIndex(), -1);
        QCOMPARE(f->IdOrig->currentIndex(), -1);
        QCOMPARE(f->CdUsuaAcesso->Text(), QString());
        // the composed one chooses its items and its user again
        duploClique(f->gdAdmAcessoEsp, linhaDe(f->gdAdmAcessoEsp, QStringLiteral("AE_USUARIO_ABC_CADCLIFOR_ORIGEM_01")));
        QCOMPARE(f->NmTela->Value(), QStringLiteral("CADCLIFOR"));
        QCOMPARE(f->IdOrig->Value(), QStringLiteral("01"));
        // The name carries ABC, yet the field shows abc, the way listas stored the user.
        QCOMPARE(f->CdUsuaAcesso->Text(), QStringLiteral("abc"));
        QCOMPARE(f->nmUsuaAcesso->text(), QStringLiteral("USUARIO ABC"));
        QCOMPARE(f->nuSeq->text(), QStringLiteral("02"));

        // only the composed names
        f->bAtlzSoAEUsua->click();
        QCOMPARE(f->gdAdmAcessoEsp->RowCount(), 1);
        QCOMPARE(f->gdAdmAcessoEsp->AsStr(2, 1), QStringLiteral("AE_USUARIO_ABC_CADCLIFOR_ORIGEM_01"));
    }

    void untickedRightIsNotHeld()
    {
        CadastroFixture fx;
        auto *f = fx.open<TfAdmAcessoEsp>();
        CadastroFixture::fill(f->cdUsua, QStringLiteral("adm"));
        f->nmAcessoEsp->setFocus();
        // Typed in lower case and stored in upper case. The tick is left alone, so the row is
        // saved with idOK N.
        CadastroFixture::type(QStringLiteral("grade filial"));
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.texts() == QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")},
                 qPrintable(fx.msg.texts().join(u'|')));
        QCOMPARE(fx.value(QStringLiteral("select nuSeq || nmAcessoEsp || idOK from admAcessoEsp where cdUsua = 'adm'")),
                 QStringLiteral("01GRADE FILIALN"));
        // A stored row is not enough to hold the right; it also needs idOK S. The same call
        // succeeds further down, once the box is ticked.
        QVERIFY(!fAcessoEspecial(QStringLiteral("GRADE FILIAL")));
        QCOMPARE(f->XollaMain->Situacao, stInc);
        QCOMPARE(CadastroFixture::focused(), f->nmAcessoEsp);

        // Double-clicking loads the row and turns the state from stInc to stAlt, so the next F2
        // updates row 01. The count of 1 below proves that nothing was inserted.
        duploClique(f->gdAdmAcessoEsp, 1);
        QCOMPARE(f->XollaMain->Situacao, stAlt);
        QCOMPARE(f->nuSeq->text(), QStringLiteral("01"));
        f->idOK->setFocus();
        CadastroFixture::key(Qt::Key_Space);
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY(fAcessoEspecial(QStringLiteral("GRADE FILIAL")));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from admAcessoEsp")), QStringLiteral("1"));
        QCOMPARE(f->gdAdmAcessoEsp->AsStr(3, 1).trimmed(), QStringLiteral("SIM"));

        // blank name and unknown user
        fx.msg.clear();
        // The previous save emptied the name, so this F2 stops at the required field.
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().last(), QStringLiteral("Campo requerido"));
        // An unknown user is refused as soon as the field is left, with no save involved.
        CadastroFixture::fill(f->cdUsua, QStringLiteral("nin"));
        QCOMPARE(fx.msg.texts().last(), QStringLiteral("Usuário inválido"));
        QCOMPARE(fx.msg.requests.last().kind, QorMessageRequest::Warning);
    }

    // Without the mouse: Enter on a row of the list loads it (as the double click), so the right
    // can be switched off and deleted by keys.
    void rowLoadedByEnterChangedAndDeleted()
    {
        CadastroFixture fx;
        fx.exec(QStringLiteral("insert into admAcessoEsp (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('adm', '01', 'GRADE FILIAL', 'S')"));
        // Inserted second but listed first, because the grid sorts by name. Row 1 is therefore
        // sequence 02 and row 2 is sequence 01, which explains the sequences expected below.
        fx.exec(QStringLiteral("insert into admAcessoEsp (cdUsua, nuSeq, nmAcessoEsp, idOK) values ('adm', '02', 'CUSTO CMV', 'S')"));
        auto *f = fx.open<TfAdmAcessoEsp>();
        QCOMPARE(CadastroFixture::focused(), f->cdUsua);
        CadastroFixture::type(QStringLiteral("adm"));
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(CadastroFixture::focused(), f->nmAcessoEsp);
        CadastroFixture::key(Qt::Key_Tab);
        // The first Tab stops on the idOK box and the second reaches the grid.
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(CadastroFixture::focused(), f->gdAdmAcessoEsp);
        QCOMPARE(f->gdAdmAcessoEsp->AsStr(2, 1), QStringLiteral("CUSTO CMV")); // by name
        // Moves from CUSTO CMV on row 1 to GRADE FILIAL on row 2, so Enter loads sequence 01.
        CadastroFixture::key(Qt::Key_Down);
        CadastroFixture::key(Qt::Key_Return);
        QCOMPARE(f->XollaMain->Situacao, stAlt);
        QCOMPARE(f->nuSeq->text(), QStringLiteral("01"));
        QCOMPARE(f->nmAcessoEsp->text(), QStringLiteral("GRADE FILIAL"));
        QCOMPARE(CadastroFixture::focused(), f->nmAcessoEsp);
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(CadastroFixture::focused(), f->idOK);
        // The loaded row has idOK S, so Space unticks it and F2 writes N to the same row; the
        // total stays at 2.
        CadastroFixture::key(Qt::Key_Space);
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value(QStringLiteral("select idOK from admAcessoEsp where nuSeq = '01'")), QStringLiteral("N"));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from admAcessoEsp")), QStringLiteral("2"));

        f->gdAdmAcessoEsp->setFocus();
        // Retries until the grid has the focus, since Enter sent earlier would reach another
        // control.
        QTRY_VERIFY(f->gdAdmAcessoEsp->hasFocus());
        CadastroFixture::key(Qt::Key_Return); // the first row: CUSTO CMV
        QCOMPARE(f->nuSeq->text(), QStringLiteral("02"));
        fx.msg.clear();
        // Shift+F2 deletes the loaded record after one question. Sequence 02 goes, while 01 stays
        // with the N written above.
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma exclusão do registro?")});
        QCOMPARE(fx.value(QStringLiteral("select list(nuSeq || nmAcessoEsp || idOK) from admAcessoEsp")),
                 QStringLiteral("01GRADE FILIALN"));
        QCOMPARE(f->XollaMain->Situacao, stInc);

    }
};
QOR_DB_TEST(TestAdmAcessoEsp)

#include "tst_admacessoesp.moc"
