// Work by keys alone on the controls: a date completed when it is left, a masked field
// typed from its first free position, the search dialog worked by Tab and arrows, a
// warning closed by Esc, and what every prepared screen gets (reading-order Tab chain,
// page keys, command keys from any control, its own Alt+letter).

#include "QorTest.h"
#include "QorTestSearch.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorLookup.h"
#include "QorTeclado.h"
#include "QorXolla.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A field before and after the one tried, so that it is entered and left by Tab.
struct TresCampos
{
    QWidget form;
    TQorEdit *antes;
    QLineEdit *campo;
    TQorEdit *depois;

    explicit TresCampos(QLineEdit *c)
        : antes(new TQorEdit(&form))
        , campo(c)
        , depois(new TQorEdit(&form))
    {
        c->setParent(&form);
        auto *v = new QVBoxLayout(&form);
        v->addWidget(antes);
        v->addWidget(campo);
        v->addWidget(depois);
        QWidget::setTabOrder(antes, campo);
        QWidget::setTabOrder(campo, depois);
        form.resize(300, 120);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        antes->setFocus();
        QTRY_VERIFY(antes->hasFocus());
    }
};

// Answers the next modal window with a key, sent to its focused control.
void teclaNoModal(Qt::Key key, QString *titulo = nullptr)
{
    QTimer::singleShot(50, qApp, [key, titulo] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m)
            return;
        if (titulo)
            *titulo = m->windowTitle();
        QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : m;
        QTest::keyClick(alvo, key);
    });
}

} // namespace

class TestTecladoControles : public QObject
{
    Q_OBJECT

private slots:
    void dateCompletedOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sql");
        QTest::newRow("d/m/yy, Tab") << "1/2/13" << int(Qt::Key_Tab) << "01/02/2013" << "02/01/2013";
        QTest::newRow("d/m/yyyy, Enter") << "1/2/2013" << int(Qt::Key_Return) << "01/02/2013" << "02/01/2013";
        QTest::newRow("dd/m/yy, Tab") << "01/2/13" << int(Qt::Key_Tab) << "01/02/2013" << "02/01/2013";
        QTest::newRow("whole, Tab") << "31122012" << int(Qt::Key_Tab) << "31/12/2012" << "12/31/2012";
        QTest::newRow("empty, Tab") << "" << int(Qt::Key_Tab) << "  /  /    " << "";
    }
    void dateCompletedOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, shown);
        QFETCH(QString, sql);
        auto *data = new TQorDateEdit;
        TresCampos f(data);
        QString visto;
        data->OnExit = [&](QObject *) { visto = data->displayText(); };
        QTest::keyClick(f.antes, Qt::Key_Tab);
        QTRY_VERIFY(data->hasFocus());
        QTest::keyClicks(data, typed);
        QTest::keyClick(data, Qt::Key(key));
        QTRY_VERIFY(f.depois->hasFocus());
        QCOMPARE(data->displayText(), shown);
        QCOMPARE(visto, shown); // the screen's exit check sees the whole date
        QCOMPARE(data->Date(), sql);
    }

    void maskedFieldTypesFromFirstFree_data()
    {
        QTest::addColumn<QString>("mask"); // empty: a date edit
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("entry"); // "tab", "code" (focus given by the screen), "click"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date by Tab") << "" << "" << "tab" << "01022013" << "01/02/2013";
        QTest::newRow("date loaded, focus by code") << "" << "" << "code" << "01022013" << "01/02/2013";
        QTest::newRow("date clicked after the blanks") << "" << "" << "click" << "01022013" << "01/02/2013";
        QTest::newRow("date half typed, clicked at its end") << "" << "12/05/" << "click" << "2020" << "12/05/2020";
        QTest::newRow("plate clicked mid-field") << "LLL-0000;1;_" << "" << "click" << "XYZ9876" << "XYZ-9876";
        QTest::newRow("plate by Tab") << "LLL-0000;1;_" << "" << "tab" << "ABC1234" << "ABC-1234";
    }
    void maskedFieldTypesFromFirstFree()
    {
        QFETCH(QString, mask);
        QFETCH(QString, before);
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TQorDateEdit *data = nullptr;
        TQorComboEdit *placa = nullptr;
        QLineEdit *campo;
        if (mask.isEmpty()) {
            campo = data = new TQorDateEdit;
        } else {
            campo = placa = new TQorComboEdit;
            placa->setEditMask(mask);
        }
        TresCampos f(campo);
        campo->setText(before);
        campo->setCursorPosition(int(campo->displayText().size())); // where a load leaves it
        if (entry == QLatin1String("tab")) {
            QTest::keyClick(f.antes, Qt::Key_Tab);
        } else if (entry == QLatin1String("code")) {
            campo->setFocus();
        } else {
            // a click towards the right end, past what is typed
            QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, QPoint(campo->width() * 2 / 3, campo->height() / 2));
        }
        QTRY_VERIFY(campo->hasFocus());
        QTest::keyClicks(campo, typed);
        if (data)
            QCOMPARE(data->displayText(), shown);
        else
            QCOMPARE(placa->Text(), shown);
    }

    void searchDialogByKeys()
    {
        struct Form : qortest::SearchDialogDriver<Form>
        {
            QWidget form;
            TQorLookup *grid = new TQorLookup(&form);
            Form()
            {
                auto *lay = new QVBoxLayout(&form);
                lay->addWidget(grid);
                for (const char *t : {"Código", "Nome"})
                    grid->Columns()->Add()->Title()->SetCaption(QString::fromUtf8(t));
                const QStringList nomes = {"ALFA", "BETA", "CARLOS BRAVO", "BRAVO", "DELTA"};
                grid->SetRowCount(5);
                for (int r = 1; r <= 5; ++r) {
                    grid->SetCellText(1, r, QStringLiteral("0%1").arg(r));
                    grid->SetCellText(2, r, nomes.at(r - 1));
                }
                form.resize(400, 300);
                form.show();
                grid->setFocus();
                QCoreApplication::processEvents();
            }
        } f;
        f.grid->GoToCol(2);
        f.grid->GoToRow(3);
        QStringList passos;
        f.onDialog([&](TQorSearchDialog *d) {
            // both option groups show their two options whole, and no caption is cut
            for (TQorRadioGroup *rg : {d->rgProcurar, d->rgTipo})
                for (int i = 0; i < 2; ++i) {
                    QRadioButton *b = rg->button(i);
                    QVERIFY(b->isVisible());
                    QVERIFY(b->height() >= b->sizeHint().height());
                    QVERIFY(b->width() >= b->sizeHint().width());
                    QVERIFY(rg->contentsRect().contains(b->geometry()));
                }
            for (QLabel *l : {static_cast<QLabel *>(d->lbPesquisar), static_cast<QLabel *>(d->lbColuna)})
                QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
            QTRY_VERIFY(d->edPesquisa->hasFocus());
            QTest::keyClick(d->edPesquisa, Qt::Key_R);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // to "Todas as linhas"
            QVERIFY(QApplication::focusWidget() == d->rgProcurar->button(0));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // "A partir desta linha"
            QCOMPARE(d->rgProcurar->ItemIndex(), 1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // to the chosen "No começo"
            QVERIFY(QApplication::focusWidget() == d->rgTipo->button(1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left); // "Por semelhança"
            QCOMPARE(d->rgTipo->ItemIndex(), 0);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() == d->cbColuna);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() == d->bPesquisar);
            passos << QStringLiteral("ok");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        f.key(Qt::Key_B);
        QCOMPARE(passos, QStringList{QStringLiteral("ok")});
        QCOMPARE(f.openedWith, QStringLiteral("B"));
        // "BR" anywhere, from the row below CARLOS BRAVO: BRAVO
        QCOMPARE(f.grid->CurrentRow(), 4);
        QVERIFY(!f.grid->SearchDialog());
        // Esc closes it without moving
        f.onDialog([](TQorSearchDialog *d) { QTest::keyClick(d->edPesquisa, Qt::Key_Escape); });
        f.key(Qt::Key_A);
        QVERIFY(f.opened);
        QVERIFY(!f.grid->SearchDialog());
        QCOMPARE(f.grid->CurrentRow(), 4);
    }

    void warningWithOkEndsOnEsc_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("Esc is OK") << int(Qt::Key_Escape) << int(QorAnswer::Ok);
        QTest::newRow("Enter on the first button") << int(Qt::Key_Return) << int(QorAnswer::Ignore);
    }
    void warningWithOkEndsOnEsc()
    {
        QFETCH(int, key);
        QFETCH(int, answer);
        QorMessageRequest r;
        r.kind = QorMessageRequest::Warning;
        r.text = QStringLiteral("Veículos com seguro perto do vencimento: ");
        r.buttons = {{QStringLiteral("Ignore"), QStringLiteral("Atenção"), QorAnswer::Ignore},
                     {QStringLiteral("OK"), QStringLiteral("OK"), QorAnswer::Ok}};
        QString titulo;
        teclaNoModal(Qt::Key(key));
        QTimer guard;
        guard.setSingleShot(true);
        // a box left open would hang the test: close it, and fail below
        QObject::connect(&guard, &QTimer::timeout, qApp, [] {
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                m->done(-1);
        });
        guard.start(QOR_TEST_ESPERA_MS);
        QCOMPARE(int(qorShowMessage(r)), answer);
    }
};
QOR_TEST(TestTecladoControles)

// ---------------------------------------------------------------------------

namespace {

// A screen with a controller, a head field, two pages and buttons of its own.
class TelaAbas : public QWidget
{
public:
    TelaAbas()
    {
        xolla = new TQorXolla(this);
        xolla->setObjectName(QStringLiteral("XollaMain"));
        codigo = new TQorEdit(this);
        abas = new QTabWidget(this);
        auto *p1 = new QWidget;
        auto *p2 = new QWidget;
        // created out of the order they are seen in
        p1b = new TQorEdit(p1);
        p1a = new TQorEdit(p1);
        auto *g1 = new QGridLayout(p1);
        g1->addWidget(p1a, 0, 0);
        g1->addWidget(p1b, 1, 0);
        p2a = new TQorEdit(p2);
        auto *g2 = new QVBoxLayout(p2);
        g2->addWidget(p2a);
        abas->addTab(p1, QStringLiteral("Geral"));
        abas->addTab(p2, QStringLiteral("&Outros"));
        validar = new QPushButton(QStringLiteral("Validar"), this);
        incluir = new QPushButton(QStringLiteral("In&cluir novas"), this);
        auto *rotulo = new QLabel(QStringLiteral("&Nome:"), this);
        nome = new TQorEdit(this);
        rotulo->setBuddy(nome);
        auto *v = new QGridLayout(this);
        v->addWidget(codigo, 0, 0);
        v->addWidget(validar, 0, 1);
        v->addWidget(rotulo, 1, 0);
        v->addWidget(nome, 1, 1);
        v->addWidget(abas, 2, 0, 1, 2);
        v->addWidget(incluir, 3, 1);
        for (TQorEdit *e : {codigo, p1a, p1b, p2a, nome})
            e->XollaMain = xolla;
        xolla->Situacao = stInc;
        xolla->ConfirmarSalvar = false;
        xolla->OnSalvar = [this](QObject *s) { salvos << s; };
        connect(incluir, &QPushButton::clicked, this, [this] { ++inclusoes; });
        resize(400, 300);
    }
    TQorXolla *xolla;
    TQorEdit *codigo, *nome, *p1a, *p1b, *p2a;
    QTabWidget *abas;
    QPushButton *validar, *incluir;
    QList<QObject *> salvos;
    int inclusoes = 0;
};

} // namespace

class TestTecladoTela : public QObject
{
    Q_OBJECT

private slots:
    void readingOrderTabChain()
    {
        TelaAbas t;
        t.show();
        QVERIFY(QTest::qWaitForWindowActive(&t));
        QorTeclado::Prepara(&t);
        t.codigo->setFocus();
        QTRY_VERIFY(t.codigo->hasFocus());
        QList<QWidget *> vistos{t.codigo};
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            vistos << QApplication::focusWidget();
        }
        // the head row, the label's field, the page from its top, the button below: the page
        // strip is no stop (the pages go by Ctrl+PgDn / Ctrl+PgUp)
        const QList<QWidget *> esperado{t.codigo, t.validar, t.nome, t.p1a, t.p1b, t.incluir};
        QCOMPARE(vistos, esperado);
    }

    // An item of a radio group chosen by the arrows becomes the group's tab stop: Tab from
    // it goes on to the control after the group, not out of the screen (the other items
    // are placed in the chain with the group, wherever they were created).
    void radioChosenByArrowsTabsOn()
    {
        QWidget janela;
        auto *fora = new TQorEdit(&janela);
        fora->setObjectName(QStringLiteral("fora"));
        auto *form = new QWidget(&janela);
        // created out of the reading order: the button below first, the group last
        auto *bOk = new QPushButton(QStringLiteral("OK"), form);
        auto *campo = new TQorEdit(form);
        auto *grupo = new TQorRadioGroup(QStringLiteral("Tipo"), form);
        grupo->setItems({QStringLiteral("Um"), QStringLiteral("Dois"), QStringLiteral("Tres")});
        grupo->setItemIndex(0);
        auto *v = new QVBoxLayout(form);
        v->addWidget(campo);
        v->addWidget(grupo);
        v->addWidget(bOk);
        auto *h = new QVBoxLayout(&janela);
        h->addWidget(fora);
        h->addWidget(form);
        janela.resize(300, 300);
        qortest::showActive(&janela);
        QorTeclado::Prepara(form);
        campo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(campo->hasFocus());

        QTest::keyClick(campo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grupo->button(0)));
        QTest::keyClick(grupo->button(0), Qt::Key_Down);
        QCOMPARE(grupo->ItemIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grupo->button(1)));
        QTest::keyClick(grupo->button(1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(bOk));
        QTest::keyClick(bOk, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grupo->button(1)));
    }

    // An arrow key moves the choice of a radio group to another button (the third item stands
    // to the right of the first in two columns); Tab then goes on after the group, Shift+Tab
    // back before it, whichever button holds the choice.
    void radioGroupLeftByTabAfterAnArrow_data()
    {
        QTest::addColumn<int>("seta");
        QTest::addColumn<int>("escolhido");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("down") << int(Qt::Key_Down) << 1;
        QTest::newRow("right") << int(Qt::Key_Right) << 2;
    }
    void radioGroupLeftByTabAfterAnArrow()
    {
        QFETCH(int, seta);
        QFETCH(int, escolhido);
        QWidget tela;
        auto *antes = new TQorEdit(&tela);
        auto *grupo = new TQorRadioGroup(QStringLiteral("Registro"), &tela);
        grupo->setItems({QStringLiteral("Um"), QStringLiteral("Dois"), QStringLiteral("Tres")});
        grupo->setColumns(2);
        grupo->setItemIndex(0);
        auto *depois = new QPushButton(QStringLiteral("Visualizar"), &tela);
        auto *ultimo = new TQorEdit(&tela);
        auto *v = new QVBoxLayout(&tela);
        v->addWidget(antes);
        v->addWidget(grupo);
        v->addWidget(depois);
        v->addWidget(ultimo);
        tela.resize(300, 240);
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        QorTeclado::Prepara(&tela);
        antes->setFocus();
        QTRY_VERIFY(antes->hasFocus());
        QTest::keyClick(antes, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grupo->button(0));
        if (seta)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(seta));
        QCOMPARE(grupo->ItemIndex(), escolhido);
        QCOMPARE(QApplication::focusWidget(), grupo->button(escolhido));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), depois);
        QTest::keyClick(depois, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), grupo->button(escolhido));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), antes);
    }

    void pageKeysAndCommandKeysFromAnyControl()
    {
        TelaAbas t;
        t.show();
        QVERIFY(QTest::qWaitForWindowActive(&t));
        QorTeclado::Prepara(&t);
        t.p1b->setFocus();
        QTRY_VERIFY(t.p1b->hasFocus());
        QTest::keyClick(t.p1b, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(t.abas->currentIndex(), 1);
        QVERIFY(t.p2a->hasFocus()); // the page's first control
        QTest::keyClick(t.p2a, Qt::Key_PageDown, Qt::ControlModifier); // round to the first page
        QCOMPARE(t.abas->currentIndex(), 0);
        QVERIFY(t.p1a->hasFocus());
        QTest::keyClick(t.p1a, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(t.abas->currentIndex(), 1);

        // F2 from a linked field once, from the tab bar and from a plain button too
        QTest::keyClick(t.p2a, Qt::Key_F2);
        QCOMPARE(t.salvos, QList<QObject *>{t.p2a});
        t.abas->tabBar()->setFocus();
        QTRY_VERIFY(t.abas->tabBar()->hasFocus());
        QTest::keyClick(t.abas->tabBar(), Qt::Key_F2);
        t.validar->setFocus();
        QTRY_VERIFY(t.validar->hasFocus());
        QTest::keyClick(t.validar, Qt::Key_F2);
        QCOMPARE(t.salvos, (QList<QObject *>{t.p2a, t.abas->tabBar(), t.validar}));
    }

    // A command key is raised once by the control that has it, also when the focus has left
    // the screen's window by the time the key goes on up: under a window manager the question
    // the command asks gives the activation back only later.
    void commandKeyOnceWhenTheFocusLeaves_data()
    {
        QTest::addColumn<QString>("controle");
        for (const char *c : {"edit", "combo edit", "date", "numeric", "combo box", "memo", "check box", "radio group"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void commandKeyOnceWhenTheFocusLeaves()
    {
        QFETCH(QString, controle);
        QWidget tela;
        auto *xolla = new TQorXolla(&tela);
        QorControlLink *link = nullptr;
        QWidget *campo = nullptr;
        auto poe = [&](auto *c) {
            link = c;
            campo = c;
        };
        if (controle == QLatin1String("edit"))
            poe(new TQorEdit(&tela));
        else if (controle == QLatin1String("combo edit"))
            poe(new TQorComboEdit(&tela));
        else if (controle == QLatin1String("date"))
            poe(new TQorDateEdit(&tela));
        else if (controle == QLatin1String("numeric"))
            poe(new TQorNumericEdit(&tela));
        else if (controle == QLatin1String("combo box")) {
            auto *c = new TQorComboBox(&tela);
            c->addItems({QStringLiteral("A"), QStringLiteral("B")});
            poe(c);
        } else if (controle == QLatin1String("memo"))
            poe(new TQorMemo(&tela));
        else if (controle == QLatin1String("check box"))
            poe(new TQorCheckBox(QStringLiteral("Ativo"), &tela));
        else {
            auto *g = new TQorRadioGroup(QStringLiteral("Tipo"), &tela);
            g->setItems({QStringLiteral("Um"), QStringLiteral("Dois")});
            poe(g);
        }
        auto *v = new QVBoxLayout(&tela);
        v->addWidget(campo);
        link->XollaMain = xolla;
        QWidget outra;
        outra.resize(120, 60);
        int salvos = 0;
        xolla->Situacao = stInc;
        xolla->ConfirmarSalvar = false;
        xolla->OnSalvar = [&](QObject *) {
            ++salvos;
            outra.show();
            outra.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&outra));
        };
        tela.resize(300, 200);
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        QorTeclado::Prepara(&tela);
        QorTeclado::FocoInicial(&tela);
        QTRY_VERIFY(QApplication::focusWidget() && tela.isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QTRY_VERIFY(outra.isActiveWindow());
        QCOMPARE(salvos, 1);
    }

    void acceleratorsOfTheScreen()
    {
        TelaAbas t;
        t.show();
        QVERIFY(QTest::qWaitForWindowActive(&t));
        QorTeclado::Prepara(&t);
        t.codigo->setFocus();
        QTRY_VERIFY(t.codigo->hasFocus());
        QTest::keyClick(t.codigo, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(t.inclusoes, 1);
        QCOMPARE(t.codigo->text(), QString()); // nothing typed
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        QVERIFY(t.nome->hasFocus()); // the label's field
        QTest::keyClick(t.nome, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(t.abas->currentIndex(), 1); // the page's tab
        QCOMPARE(t.nome->text(), QString());
    }
};
QOR_TEST(TestTecladoTela)

#include "tst_teclado.moc"
