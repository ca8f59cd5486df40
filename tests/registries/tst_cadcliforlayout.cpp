// The client look-up opened from the partner screen (F4) keeps the layout its user left:
// a column hidden from the grid menu, a width dragged, a position, across closes, reopens
// and refreshes; the columns the screen hides by design are never offered.

#include "CadastroTestSupport.h"

#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "QorTestModal.h"
#include "UCadCliFor.h"
#include "UCnsCadCliFor.h"
#include "UQorConsultas.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <memory>

using qortest::CadastroFixture;

namespace {

const QString kItem = QStringLiteral("PMIt__CNSCADCLIFOR__GDCADCLIFOR__%1__");

// Runs act on the client look-up once it is open (modal, inside the F4 of the screen):
// asked again every few milliseconds, as the screen handles events before the look-up shows.
void naConsulta(std::function<void(TfCnsCadCliFor *)> act)
{
    qortest::naJanelaModal<TfCnsCadCliFor>(std::move(act));
}

int coluna(TfCnsCadCliFor *d, const char *campo)
{
    return d->SDS->FieldIndex(QString::fromLatin1(campo));
}

// What the list shows of the three things the test changes: "Status" hidden or not, the
// width of "Razão Social", the field of the first column.
QString layout(TfCnsCadCliFor *d)
{
    return QStringLiteral("TPSTATUS %1, NMCLIFOR %2, first %3")
        .arg(d->Grade->isColumnHidden(coluna(d, "TPSTATUS")) ? QStringLiteral("hidden") : QStringLiteral("shown"))
        .arg(d->Grade->columnWidth(coluna(d, "NMCLIFOR")))
        .arg(d->SDS->FieldName(d->Grade->horizontalHeader()->logicalIndex(0)).toUpper());
}
QString layoutMudado(int larguraNome)
{
    return QStringLiteral("TPSTATUS hidden, NMCLIFOR %1, first CDCID").arg(larguraNome);
}

// A refresh of the list (Ctrl+A in it).
void refazLista(TfCnsCadCliFor *d)
{
    d->Grade->setFocus();
    QTest::keyClick(d->Grade, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
}

// What the list's layout stores for the user 'adm': `item` of the field `campo`.
QString gravado(CadastroFixture &fx, const char *item, const char *campo)
{
    return fx.value(QStringLiteral("select %1 from SysGrids where CdForm = 'CNSCADCLIFOR' and NmGrid = 'GDCADCLIFOR' "
                                   "and CdUsua = 'adm' and NmField = '%2'")
                        .arg(QLatin1String(item), QLatin1String(campo)));
}
// The same three as stored.
QString layoutGravado(CadastroFixture &fx)
{
    return QStringLiteral("TPSTATUS %1, NMCLIFOR %2, CDCID at %3")
        .arg(gravado(fx, "IdVisivel", "TPSTATUS"), gravado(fx, "VlLarg", "NMCLIFOR"),
             gravado(fx, "NuPosicaoColuna", "CDCID"));
}
QString gravadoMudado(int larguraNome)
{
    return QStringLiteral("TPSTATUS N, NMCLIFOR %1, CDCID at 0").arg(larguraNome);
}

// The grid menu opened from the keyboard (the menu key), its first item's submenu entered.
QMenu *abreMenuColunas(TfCnsCadCliFor *d)
{
    QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(20, 20), d->Grade->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(d->Grade, &e);
    QApplication::processEvents();
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return nullptr;
    QTest::keyClick(menu, Qt::Key_Down);  // "Mostrar/Ocultar Colunas"
    QTest::keyClick(menu, Qt::Key_Right); // its columns
    QApplication::processEvents();
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Walks the column menu down to the item of that caption and presses Enter on it.
bool alternaPorTeclas(QMenu *colunas, const QString &titulo)
{
    for (int i = 0; i < 40; ++i) {
        if (colunas->activeAction() && colunas->activeAction()->text() == titulo) {
            QTest::keyClick(colunas, Qt::Key_Return);
            QApplication::processEvents();
            return true;
        }
        QTest::keyClick(colunas, Qt::Key_Down);
    }
    return false;
}

// Drags the right edge of a column's title by dx pixels.
void arrastaBorda(TfCnsCadCliFor *d, int logica, int dx)
{
    QHeaderView *h = d->Grade->horizontalHeader();
    QWidget *v = h->viewport();
    const int x = h->sectionViewportPosition(logica) + h->sectionSize(logica) - 1;
    const int y = h->height() / 2;
    QTest::mousePress(v, Qt::LeftButton, {}, QPoint(x, y));
    QTest::mouseMove(v, QPoint(x + dx / 2, y));
    QTest::mouseMove(v, QPoint(x + dx, y));
    QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(x + dx, y));
    QApplication::processEvents();
}

} // namespace

class TestCadCliForLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { pRegistraConsultas(); }

    void lookupKeepsItsLayout()
    {
        CadastroFixture fx;
        pDefineFilial(QStringLiteral("01"));
        fx.exec("insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran, tpStatus) values ('000001', "
                "'ALFA COMERCIO', 'S', 'N', 'N', 'C')");
        fx.exec("insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('000002', 'BETA SERVICOS', "
                "'S', 'N', 'N')");
        QPointer<TfCadCliFor> f;
        // F4 in the partner code of CAD1400 (opened again when it is not open)
        auto f4 = [&f, &fx] {
            if (!f)
                f = fx.open<TfCadCliFor>();
            f->CdCliFor->setFocus();
            QApplication::processEvents();
            QTest::keyClick(f->CdCliFor, Qt::Key_F4);
            QApplication::processEvents();
        };

        // First opening: untick "Status" by keys, widen "Razão Social" by its title's edge,
        // put "Cid." first; Esc stores it.
        int larguraNome = 0;
        bool visto = false;
        naConsulta([&](TfCnsCadCliFor *d) {
            visto = true;
            QVERIFY(!d->Grade->isColumnHidden(coluna(d, "TPSTATUS")));
            QMenu *colunas = abreMenuColunas(d);
            QVERIFY(colunas);
            QVERIFY(alternaPorTeclas(colunas, QStringLiteral("Status")));
            QVERIFY(d->Grade->isColumnHidden(coluna(d, "TPSTATUS")));
            const int nome = coluna(d, "NMCLIFOR");
            const int antes = d->Grade->columnWidth(nome);
            arrastaBorda(d, nome, 90);
            larguraNome = d->Grade->columnWidth(nome);
            QVERIFY2(larguraNome >= antes + 80, qPrintable(QString::number(larguraNome)));
            // the display grid's titles do not drag; a position comes from the stored layout
            // or from a move such as this one
            QHeaderView *h = d->Grade->horizontalHeader();
            h->moveSection(h->visualIndex(coluna(d, "CDCID")), 0);
            // a refresh keeps all three
            refazLista(d);
            QCOMPARE(layout(d), layoutMudado(larguraNome));
            QTest::keyClick(d->Grade, Qt::Key_Escape);
        });
        f4();
        QVERIFY(visto);
        QCOMPARE(layoutGravado(fx), gravadoMudado(larguraNome));

        // Two more openings: the layout comes back, the menu offers what the screen shows
        // (the columns hidden by design never), and each close stores it unchanged.
        for (int vez = 0; vez < 2; ++vez) {
            visto = false;
            naConsulta([&](TfCnsCadCliFor *d) {
                visto = true;
                QCOMPARE(layout(d), layoutMudado(larguraNome));
                auto *menu = d->Grade->findChild<QMenu *>(QStringLiteral("XPOPUPGRID"));
                QVERIFY(menu);
                for (const char *oculta : {"NMFANTASIA", "DEENDERECO", "NUCPFCNPJ"})
                    QVERIFY2(!menu->findChild<QAction *>(kItem.arg(QLatin1String(oculta))), oculta);
                QAction *status = menu->findChild<QAction *>(kItem.arg(QStringLiteral("TPSTATUS")));
                QVERIFY(status && !status->isChecked());
                QAction *nome = menu->findChild<QAction *>(kItem.arg(QStringLiteral("NMCLIFOR")));
                QVERIFY(nome && nome->isChecked());
                QVERIFY(menu->findChild<QAction *>(kItem.arg(QStringLiteral("NUCPFCNPJ2"))));
                // a refresh of the list keeps the layout
                refazLista(d);
                QCOMPARE(layout(d), layoutMudado(larguraNome));
                QTest::keyClick(d->Grade, Qt::Key_Escape);
            });
            f4();
            QVERIFY(visto);
            QCOMPARE(layoutGravado(fx), gravadoMudado(larguraNome));
        }

        // Ticking "Status" again by keys shows it, and the next opening has it back.
        visto = false;
        naConsulta([&](TfCnsCadCliFor *d) {
            visto = true;
            QMenu *colunas = abreMenuColunas(d);
            QVERIFY(colunas);
            QVERIFY(alternaPorTeclas(colunas, QStringLiteral("Status")));
            QVERIFY(!d->Grade->isColumnHidden(coluna(d, "TPSTATUS")));
            QTest::keyClick(d->Grade, Qt::Key_Escape);
        });
        f4();
        QVERIFY(visto);
        QCOMPARE(gravado(fx, "IdVisivel", "TPSTATUS"), QString("S"));
    }
};

QOR_DB_TEST(TestCadCliForLayout)
#include "tst_cadcliforlayout.moc"
