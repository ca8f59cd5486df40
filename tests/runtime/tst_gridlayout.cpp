// Per-user grid layouts on the display grid and on the editable grid.

#include "FbClient.h"
#include "QorDisplayGrid.h"
#include "QorGrid.h"
#include "QorQueryDataSet.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "UQorGridLayout.h"
#include "UQorLogin.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

using qortest::exec;
using qortest::scalar;

namespace {

// A screen with a display grid of four fields; DT is hidden in the screen's own layout.
struct Tela
{
    // Deleting this form also deletes the grid, its child, so the struct keeps only a plain
    // pointer to it.
    QWidget form;
    QorQueryDataSet ds;
    TQorDisplayGrid *grid;
    Tela()
    {
        // The stored key is derived from this name: the leading f is dropped and the rest
        // upper-cased, so fCnsGrade becomes CNSGRADE in SysGrids and in the menu action names. The
        // grid name keeps its prefix and becomes GDGRADE. Renaming either object breaks the
        // literals in the tests.
        form.setObjectName("fCnsGrade");
        grid = new TQorDisplayGrid(&form);
        grid->setObjectName("gdGrade");
        ds.SetCommandText("select cdUsua, nmUsua, IdLimitar, cast('today' as date) DT from admUsua");
        ds.Open();
        grid->SetDataSet(&ds);
        // The grid has columns only once the opened data set is attached, so label, hiding and
        // width come last. Indexes follow the select list: 1 is NMUSUA, 3 is DT.
        grid->Model()->SetDisplayLabel("NMUSUA", "Nome");
        grid->setColumnHidden(3, true);
        grid->setColumnWidth(1, 150);
    }
    // Null until a load has built the menu, and null again once a save has freed it.
    QMenu *menu() const { return grid->findChild<QMenu *>("XPOPUPGRID"); }
    // Also null when the menu exists but leaves the field out, which lets a test tell a column
    // that is not offered from one that is merely unticked.
    QAction *item(const QString &campo) const
    {
        return menu() ? menu()->findChild<QAction *>("PMIt__CNSGRADE__GDGRADE__" + campo + "__") : nullptr;
    }
    // Maps each visual position, left to right, back to its logical column, which is also the
    // field index in ds. Hidden columns keep their position, so DT is listed too.
    QStringList ordem() const
    {
        QStringList l;
        for (int v = 0; v < 4; ++v)
            l << ds.FieldName(grid->horizontalHeader()->logicalIndex(v)).toUpper();
        return l;
    }
};

} // namespace

// One database serves the whole class; init() keeps the tests apart by emptying SysGrids and
// resetting both parameters before each one. A test that needs another parameter value sets it
// before it loads a layout.
class TestGridLayout : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    fb::Attachment &db() { return m_db->db(); }

private slots:
    void initTestCase() { m_db = std::make_unique<qortest::DataModuleDatabase>(); }
    void init()
    {
        // Layout rows are stored under the current user, and the queries and inserts below expect
        // 'adm'.
        pDefineUsuario("adm");
        exec(db(), "delete from SysGrids");
        exec(db(), "update SYSPARAM set vlParam1 = 'S' where cdParam = 'AJUSTARPROPRIEDADEDAGRID'");
        exec(db(), "update SYSPARAM set vlParam1 = 'N' where cdParam = 'IDSYSGRIDSDESENVOLVIMENTO'");
    }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    void properties()
    {
        Tela t;
        QCOMPARE(fPropriedadeGrid(t.grid, "NAME", 0), QString("GDGRADE"));
        // The hidden DT is counted as well. The column argument of fPropriedadeGrid is zero-based,
        // whereas fIndiceColuna below returns a one-based position.
        QCOMPARE(fPropriedadeGrid(t.grid, "COLCOUNT", 0), QString("4"));
        QCOMPARE(fPropriedadeGrid(t.grid, "FIELDNAME", 1), QString("NMUSUA"));
        QCOMPARE(fPropriedadeGrid(t.grid, "CAPTION", 1), QString("Nome"));
        QCOMPARE(fPropriedadeGrid(t.grid, "WIDTH", 1), QString("150"));
        QCOMPARE(fPropriedadeGrid(t.grid, "VISIBLE", 3), QString("N"));
        QCOMPARE(fPropriedadeGrid(t.grid, "POPUP_EXISTE", 0), QString("N"));
        // IDLIMITAR is field 2 and is reported as 3; the lookup ignores case.
        QCOMPARE(fIndiceColuna(t.grid, "idlimitar"), 3);
        QCOMPARE(fIndiceColuna(t.grid, "NADA"), -1);
        // Both numbers passed here are zero-based: column 2 moves to 0, which fIndiceColuna then
        // reports as 1.
        pAlteraPropriedadeGrid(t.grid, "INDEX", 2, "0");
        QCOMPARE(fIndiceColuna(t.grid, "IDLIMITAR"), 1);
    }

    void firstOpeningRegistersDesign()
    {
        Tela t;
        pCarregaLayoutGrid(&t.form, t.grid, 'T');
        // The inner select sorts the rows so that list() joins them in field order. The first load
        // stores 'I' for a column the screen itself hides and 'S' for the others; the coalesced -1
        // shows that no column position is stored yet.
        QCOMPARE(scalar(db(), "select list(NmField || ':' || NuPosicaoOriginal || ':' || IdVisivel || ':' || "
                              "coalesce(NuPosicaoColuna, -1), ' ') from (select * from SysGrids where CdForm = "
                              "'CNSGRADE' and NmGrid = 'GDGRADE' and CdUsua = 'adm' order by NuPosicaoOriginal)"),
                 QString("CDUSUA:0:S:-1 NMUSUA:1:S:-1 IDLIMITAR:2:S:-1 DT:3:I:-1"));
        QCOMPARE(scalar(db(), "select DeColuna from SysGrids where NmField = 'NMUSUA'"), QString("Nome"));
        QCOMPARE(t.ordem(), (QStringList{"CDUSUA", "NMUSUA", "IDLIMITAR", "DT"}));
        QVERIFY(t.menu());
        QVERIFY(t.item("NMUSUA"));
        QVERIFY(t.item("NMUSUA")->isChecked());
        QVERIFY(!t.item("DT")); // hidden in the screen's layout: never offered
        QCOMPARE(t.grid->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void untickCloseReopen()
    {
        {
            // This Tela is gone at the end of the block, so the second one starts from the
            // screen's own layout and only the SysGrids rows carry the changes over.
            Tela t;
            pCarregaLayoutGrid(&t.form, t.grid, 'T');
            t.item("IDLIMITAR")->trigger();
            QVERIFY(t.grid->isColumnHidden(2));
            // Moves by visual position, so NMUSUA goes ahead of CDUSUA, while the width below goes
            // by logical index and still reaches CDUSUA. IDLIMITAR stays at visual position 2,
            // hence the stored "N2".
            t.grid->horizontalHeader()->moveSection(1, 0);
            t.grid->setColumnWidth(0, 77);
            pSalvaLayoutGrid(&t.form, t.grid, true);
            QVERIFY(!t.menu());
            QCOMPARE(scalar(db(), "select IdVisivel || NuPosicaoColuna from SysGrids where NmField = 'IDLIMITAR'"),
                     QString("N2"));
        }
        Tela t;
        pCarregaLayoutGrid(&t.form, t.grid, 'T');
        QVERIFY(t.grid->isColumnHidden(2));
        QVERIFY(!t.item("IDLIMITAR")->isChecked());
        QVERIFY(!t.item("DT"));
        QCOMPARE(t.ordem(), (QStringList{"NMUSUA", "CDUSUA", "IDLIMITAR", "DT"}));
        QCOMPARE(t.grid->columnWidth(0), 77);
        // one restore per screen until a save frees the menu
        t.grid->setColumnHidden(2, false);
        // With the menu still present this second load must leave the grid alone; otherwise the
        // stored 'N' would hide column 2 again.
        pCarregaLayoutGrid(&t.form, t.grid, 'T');
        QVERIFY(!t.grid->isColumnHidden(2));
    }

    // A screen that restores before its list has columns (a look-up before its first
    // select) restores nothing yet and builds no menu; the restore once the columns exist
    // brings the layout back, twice over.
    void restoreWaitsForTheColumns()
    {
        {
            Tela t;
            pCarregaLayoutGrid(&t.form, t.grid, 'T');
            t.item("IDLIMITAR")->trigger();
            t.grid->horizontalHeader()->moveSection(1, 0);
            t.grid->setColumnWidth(1, 210);
            pSalvaLayoutGrid(&t.form, t.grid, true);
        }
        // The second pass starts from what the first one saved, so it fails if the early load
        // without columns, or the save after it, had overwritten the stored layout.
        for (int vez = 0; vez < 2; ++vez) {
            QWidget form;
            form.setObjectName("fCnsGrade");
            QorQueryDataSet ds;
            auto *grid = new TQorDisplayGrid(&form);
            grid->setObjectName("gdGrade");
            // The data set has no command and is not open yet, so the grid has no columns at the
            // first load. A menu built at that point would block the real restore further down.
            grid->SetDataSet(&ds);
            pCarregaLayoutGrid(&form, grid, 'T');
            QVERIFY(!grid->findChild<QMenu *>("XPOPUPGRID"));
            ds.SetCommandText("select cdUsua, nmUsua, IdLimitar, cast('today' as date) DT from admUsua");
            ds.Open();
            // The screen's own hiding has to precede the load, which is why DT stays out of the
            // menu.
            grid->setColumnHidden(3, true);
            pCarregaLayoutGrid(&form, grid, 'T');
            auto *menu = grid->findChild<QMenu *>("XPOPUPGRID");
            QVERIFY(menu);
            QVERIFY(grid->isColumnHidden(2));
            QCOMPARE(grid->columnWidth(1), 210);
            QCOMPARE(grid->horizontalHeader()->logicalIndex(0), 1);
            QVERIFY(!menu->findChild<QAction *>("PMIt__CNSGRADE__GDGRADE__DT__"));
            QAction *limitar = menu->findChild<QAction *>("PMIt__CNSGRADE__GDGRADE__IDLIMITAR__");
            QVERIFY(limitar && !limitar->isChecked());
            pSalvaLayoutGrid(&form, grid, true);
            QCOMPARE(scalar(db(), "select IdVisivel from SysGrids where NmField = 'IDLIMITAR'"), QString("N"));
            QCOMPARE(scalar(db(), "select VlLarg from SysGrids where NmField = 'NMUSUA'"), QString("210"));
        }
        // the editable grid: columns added after a first restore
        QWidget form;
        form.setObjectName("fCadTeste");
        auto *g = new TQorGrid(&form);
        g->setObjectName("gdItens");
        // the rows a save leaves
        for (const char *linha : {"'QTPRO', 90, 0, 'N'", "'CDPRO', 60, 1, 'S'", "'VLPRO', 70, 2, 'S'"})
            exec(db(), QString("insert into SysGrids (CdForm, NmGrid, CdUsua, NmField, VlLarg, NuPosicaoColuna, "
                               "IdVisivel) values ('CADTESTE', 'GDITENS', 'adm', %1)")
                           .arg(QLatin1String(linha)));
        // No columns yet, so the three stored rows must survive this call untouched.
        pCarregaLayoutGrid(&form, g, 'T');
        QVERIFY(!g->findChild<QMenu *>("XPOPUPGRID"));
        for (const char *f : {"CDPRO", "QTPRO", "VLPRO"})
            g->Columns()->Add()->SetFieldName(f);
        pCarregaLayoutGrid(&form, g, 'T');
        QVERIFY(g->findChild<QMenu *>("XPOPUPGRID"));
        // The editable grid is reordered through its column collection rather than through header
        // positions: QTPRO was added second, but its stored position 0 makes it item 0, with its
        // width of 90 and its 'N'.
        QCOMPARE(g->Columns()->Items(0)->FieldName(), QString("QTPRO"));
        QVERIFY(!g->Columns()->Items(0)->Visible());
        QCOMPARE(g->Columns()->Items(0)->Width(), 90);
    }

    void zeroWidthAndVanishedFields()
    {
        // A stored width of 0 counts as no width, so NMUSUA keeps the 150 set by the screen.
        exec(db(), "insert into SysGrids (CdForm, NmGrid, CdUsua, NmField, VlLarg, NuPosicaoColuna, IdVisivel) "
                   "values ('CNSGRADE', 'GDGRADE', 'adm', 'NMUSUA', 0, 1, 'S')");
        // SUMIU is not in the query. Its row claims position 0, yet it must be skipped without
        // shifting the real columns.
        exec(db(), "insert into SysGrids (CdForm, NmGrid, CdUsua, NmField, VlLarg, NuPosicaoColuna, IdVisivel) "
                   "values ('CNSGRADE', 'GDGRADE', 'adm', 'SUMIU', 300, 0, 'S')");
        Tela t;
        pCarregaLayoutGrid(&t.form, t.grid, 'T');
        QCOMPARE(t.grid->columnWidth(1), 150);
        QCOMPARE(t.ordem(), (QStringList{"CDUSUA", "NMUSUA", "IDLIMITAR", "DT"}));
    }

    void switchedOff()
    {
        // With the parameter at 'N' both load and save do nothing: no rows are registered and no
        // menu is built.
        exec(db(), "update SYSPARAM set vlParam1 = 'N' where cdParam = 'AJUSTARPROPRIEDADEDAGRID'");
        Tela t;
        pCarregaLayoutGrid(&t.form, t.grid, 'T');
        pSalvaLayoutGrid(&t.form, t.grid, true);
        QCOMPARE(scalar(db(), "select count(*) from SysGrids"), QString("0"));
        QVERIFY(!t.menu());
    }

    void developmentScript()
    {
        exec(db(), "update SYSPARAM set vlParam1 = 'S' where cdParam = 'IDSYSGRIDSDESENVOLVIMENTO'");
        Tela t;
        pCarregaLayoutGrid(&t.form, t.grid, 'T');
        // The current cell selects the column to be placed, NMUSUA, while the action belongs to
        // the base column, CDUSUA. The script therefore reads "NMUSUA after CDUSUA" and ends with
        // the current column's label.
        t.grid->setCurrentIndex(t.grid->model()->index(0, 1));
        auto *dev = t.menu()->findChild<QAction *>("PMIt__CNSGRADE__GDGRADE__CDUSUA__DEPOISDE__");
        QVERIFY(dev);
        // Must exist before the trigger, because the script is delivered as a message that the
        // catcher records.
        qortest::MessageCatcher msgs;
        dev->trigger();
        QCOMPARE(msgs.requests.size(), 1);
        QCOMPARE(msgs.requests.first().caption, QString("Para o Desenvolvimento Qorvane"));
        QCOMPARE(msgs.texts().first(),
                 QString("--Script para ser rodado no cliente para definir posição padrão contendo uma coluna base \n"
                         "EXECUTE PROCEDURE PDSYSGRIDSPOSICIONAMENTO('CNSGRADE','GDGRADE','NMUSUA','DEPOISDE',"
                         "'CDUSUA',1,'Nome')"));
    }

    void editableGrid()
    {
        QWidget form;
        form.setObjectName("fCadTeste");
        auto *g = new TQorGrid(&form);
        g->setObjectName("gdItens");
        for (const char *f : {"CDPRO", "QTPRO", "VLPRO"}) {
            TQorColumn *c = g->Columns()->Add();
            c->SetFieldName(f);
            c->Title()->SetCaption(QString(f).toLower());
        }
        pCarregaLayoutGrid(&form, g, 'T');
        QCOMPARE(scalar(db(), "select count(*) from SysGrids where CdForm = 'CADTESTE'"), QString("3"));
        // CDPRO, QTPRO, VLPRO becomes VLPRO, CDPRO, QTPRO, so the item 1 hidden next is CDPRO.
        g->Columns()->Move(2, 0);
        g->Columns()->Items(1)->SetVisible(false);
        pSalvaLayoutGrid(&form, g, true);
        QWidget form2;
        // The same form and grid names give the same key, so this second screen reads the rows
        // saved by the first.
        form2.setObjectName("fCadTeste");
        auto *g2 = new TQorGrid(&form2);
        g2->setObjectName("gdItens");
        for (const char *f : {"CDPRO", "QTPRO", "VLPRO"})
            g2->Columns()->Add()->SetFieldName(f);
        pCarregaLayoutGrid(&form2, g2, 'T');
        QCOMPARE(g2->Columns()->Items(0)->FieldName(), QString("VLPRO"));
        QVERIFY(!g2->Columns()->Items(1)->Visible());
    }
};
QOR_DB_TEST(TestGridLayout)

#include "tst_gridlayout.moc"
