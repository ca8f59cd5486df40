// The program worked by keys alone, on real screens over the test database: look-up lists
// that take the keyboard, the Tab chain of every screen of the menu in reading order, the
// screen's accelerators before the main menu's, dates typed from the first position.

#include "FbClient.h"
#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorGrid.h"
#include "QorLookup.h"
#include "QorTeclado.h"
#include "QorTestJanelaPrincipal.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "QorTestUsuarios.h"
#include "UCnsFrame.h"
#include "UCnsSysFil.h"
#include "UQorChamaTela.h"
#include "UQorConsulta.h"
#include "UQorCadastro.h"
#include "UQorConsultas.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "UQorTelas.h"
#include "UQorDefBD.h"
#include "USys0001.h"
#include "USysEmp.h"
#include "USysParam.h"
#include "UAdmAcessoEsp.h"
#include "QorTestModal.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QDir>
#include <QButtonGroup>
#include <QDate>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

using qortest::exec;
using qortest::scalar;

// The key to the focused control; after a window closed, to the control the active one
// keeps focused while it is activated again.
QWidget *focado()
{
    if (QWidget *f = QApplication::focusWidget())
        return f;
    QWidget *m = QApplication::activeModalWidget();
    if (m)
        m->activateWindow();
    return m ? m->focusWidget() : nullptr;
}

void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTRY_VERIFY(focado());
    QTest::keyClick(focado(), k, m);
}

// The employee screen (CAD1700) opened in `w` and its birth date reached by Tab from the
// first field; null when not reached.
TQorDateEdit *nascimentoPorTab(TfSys0001 &w)
{
    QWidget *form = qortest::abreTelaNoPrincipal(w, QStringLiteral("CAD1700"), QStringLiteral("CADFUNC"));
    if (!form)
        return nullptr;
    TQorDateEdit *nascimento = nullptr;
    const auto rotulos = form->findChildren<QLabel *>();
    for (QLabel *l : rotulos)
        if (l->text() == QStringLiteral("Nascimento:"))
            nascimento = qobject_cast<TQorDateEdit *>(l->buddy());
    if (!nascimento || !QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, QOR_TEST_ESPERA_MS))
        return nullptr;
    for (int i = 0; i < 6 && QApplication::focusWidget() != nascimento; ++i)
        tecla(Qt::Key_Tab);
    return QApplication::focusWidget() == nascimento ? nascimento : nullptr;
}

// Steps run one after the other on the modal windows that open: each waits until its
// window is the active modal one, then works it by keys. A step may open the next window.
struct Passos
{
    struct Passo
    {
        std::function<bool(QWidget *)> e;
        std::function<void(QWidget *)> faz;
    };
    QList<Passo> fila;
    int feitos = 0;
    int espera = 0;
    QTimer timer;
    Passos()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            if (feitos >= fila.size())
                return;
            QWidget *m = QApplication::activeModalWidget();
            // a grid's search box open inside the window is the step's window
            if (m)
                for (TQorSearchDialog *caixa : m->findChildren<TQorSearchDialog *>())
                    if (caixa->isVisible())
                        m = caixa;
            QWidget *foco = focado();
            if (!m || !foco || !m->isAncestorOf(foco) || !fila.at(feitos).e(m)) {
                // a window no step answers would hang the test: close it, and fail later
                if (m && ++espera > 150 && qobject_cast<QDialog *>(m)) {
                    espera = 0;
                    qWarning() << "unanswered" << m << foco;
                    qobject_cast<QDialog *>(m)->reject();
                }
                return;
            }
            espera = 0;
            // run apart from this timer: a step that opens another window waits in it, and
            // the timer must go on to answer that window
            const Passo p = fila.at(feitos++);
            QPointer<QWidget> janela(m);
            QTimer::singleShot(0, qApp, [p, janela] {
                if (janela)
                    p.faz(janela);
            });
        });
        timer.start();
    }
    template <class T>
    void quando(std::function<void(T *)> faz)
    {
        fila << Passo{[](QWidget *m) { return qobject_cast<T *>(m) != nullptr; },
                      [faz](QWidget *m) { faz(qobject_cast<T *>(m)); }};
    }
};



// The cities screen (CAD1300) opened in `w` and the city `cidade` typed into its code, the
// first field; Tab is then pressed until the focus is in the city's postal codes.
struct CepsDaCidade
{
    QWidget *form = nullptr;
    QWidget *codigo = nullptr;
    TQorGrid *grade = nullptr;
};
bool focoNaGradeDeCeps(const TQorGrid *grade)
{
    return QApplication::focusWidget() == grade || grade->isAncestorOf(QApplication::focusWidget());
}
void entraNosCepsDaCidade(TfSys0001 &w, const char *cidade, CepsDaCidade &c)
{
    c.form = qortest::abreTelaNoPrincipal(w, QStringLiteral("CAD1300"), QStringLiteral("CADCID"));
    QVERIFY(c.form);
    c.grade = c.form->findChild<TQorGrid *>(QStringLiteral("gdCadCep"));
    QVERIFY(c.grade);
    QTRY_VERIFY(QApplication::focusWidget() && c.form->isAncestorOf(QApplication::focusWidget()));
    c.codigo = QApplication::focusWidget();
    QTest::keyClicks(c.codigo, cidade);
    tecla(Qt::Key_Tab);
    for (int i = 0; i < 8 && !focoNaGradeDeCeps(c.grade); ++i)
        tecla(Qt::Key_Tab);
    QVERIFY(focoNaGradeDeCeps(c.grade));
}

} // namespace

class TestTecladoConsultas : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    fb::Attachment &db() { return m_db->db(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        qortest::addSecondBranchUser(db());
        exec(db(), "update SYSCONFIG set IDUSAEMPRESA = 'S'");
        for (const char *sql : {"insert into CADPAIS (cdPais, nmPais) values ('AR', 'ARGENTINA')",
                                "insert into CADPAIS (cdPais, nmPais) values ('BR', 'BRASIL')",
                                "insert into CADPAIS (cdPais, nmPais) values ('UY', 'URUGUAI')",
                                "insert into CADUF (cdUF, nmUF) values ('SP', 'SAO PAULO')",
                                "insert into CADUF (cdUF, nmUF) values ('PR', 'PARANA')",
                                "insert into CADUF (cdUF, nmUF) values ('RS', 'RIO GRANDE DO SUL')",
                                "insert into CADUNMED (cdUnMed, deUnMed) values ('CX', 'CAIXA')",
                                "insert into CADUNMED (cdUnMed, deUnMed) values ('KG', 'QUILO')",
                                "insert into CADUNMED (cdUnMed, deUnMed) values ('UN', 'UNIDADE')"})
            exec(db(), sql);
        pRegistraConsultas();
        pDefineUsuario("two");
    }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    void branchChoiceByKeys()
    {
        TfSysEmp dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QTRY_VERIFY(dlg.cdFilEmp->hasFocus()); // the company is proposed: the branch is asked
        QString foco;
        Passos p;
        p.quando<TfCnsSysFil>([&](TfCnsSysFil *f) {
            foco = QApplication::focusWidget()->objectName();
            tecla(Qt::Key_Down);
            tecla(Qt::Key_Return);
            Q_UNUSED(f);
        });
        QTest::keyClick(dlg.cdFilEmp, Qt::Key_F4);
        QCOMPARE(p.feitos, 1);
        QCOMPARE(foco, QStringLiteral("SG")); // the list has the keys
        QCOMPARE(dlg.cdFilEmp->text(), QStringLiteral("02"));
        QCOMPARE(dlg.nmFil->text(), QStringLiteral("FILIAL DOIS"));
        // Esc cancels and leaves the field as it was
        p.quando<TfCnsSysFil>([](TfCnsSysFil *) { tecla(Qt::Key_Escape); });
        QTest::keyClick(dlg.cdFilEmp, Qt::Key_F4);
        QCOMPARE(p.feitos, 2);
        QCOMPARE(dlg.cdFilEmp->text(), QStringLiteral("02"));
    }

    void registryLookupsByKeys_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("segunda"); // Down, Enter
        QTest::addColumn<int>("letra");
        QTest::addColumn<QString>("daLetra"); // the letter, Enter in "Pesquisa", Enter
        QTest::newRow("countries") << "CnsCadPais" << "Consulta de Países" << "BR" << int(Qt::Key_U) << "UY";
        QTest::newRow("states") << "CnsCadUF" << "Consulta de Estados" << "RS" << int(Qt::Key_S) << "SP";
        QTest::newRow("units") << "CnsCadUnMed" << "Consulta de Unidades de Medida" << "KG" << int(Qt::Key_U) << "UN";
    }
    void registryLookupsByKeys()
    {
        QFETCH(QString, nome);
        QFETCH(QString, titulo);
        QFETCH(QString, segunda);
        QFETCH(int, letra);
        QFETCH(QString, daLetra);
        {
            Passos p;
            QString visto;
            p.quando<TfCnsBase>([&](TfCnsBase *f) {
                visto = f->windowTitle();
                QVERIFY(qobject_cast<TQorLookup *>(QApplication::focusWidget()));
                tecla(Qt::Key_Down);
                tecla(Qt::Key_Return);
            });
            QCOMPARE(fConsulta(nullptr, nome, 1), segunda);
            QCOMPARE(visto, titulo);
        }
        {
            Passos p;
            QString aberta;
            p.quando<TfCnsBase>([&](TfCnsBase *) { tecla(Qt::Key(letra)); }); // opens "Pesquisa"
            p.quando<TQorSearchDialog>([&](TQorSearchDialog *d) {
                aberta = d->windowTitle() + " " + d->SearchText();
                tecla(Qt::Key_Return);
            });
            p.quando<TfCnsBase>([&](TfCnsBase *) { tecla(Qt::Key_Return); });
            QCOMPARE(fConsulta(nullptr, nome, 1), daLetra);
            QCOMPARE(p.feitos, 3);
            QCOMPARE(aberta, QStringLiteral("Pesquisa ") + QChar(letra));
        }
        {
            Passos p;
            p.quando<TfCnsBase>([&](TfCnsBase *) { tecla(Qt::Key_Escape); });
            QCOMPARE(fConsulta(nullptr, nome, 1), QString());
        }
    }

    // The row found by the search of a look-up stays current when the search closes: the
    // activation that follows did refill the list and put the cursor back on row 1.
    void searchKeepsTheRowFound_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("digitado"); // the first key opens "Pesquisa", the rest go into it
        QTest::addColumn<QString>("esperado");
        QTest::newRow("branches") << "CnsSysFil" << "02" << "02";
        QTest::newRow("postal codes") << "CnsCadCep" << "r" << "02000000";
        QTest::newRow("clients") << "CnsCadCliFor" << "m" << "000002";
    }
    void searchKeepsTheRowFound()
    {
        QFETCH(QString, nome);
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        pDefineFilial("01");
        exec(db(), "update or insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CIDADE', 'SP') matching (cdCid)");
        exec(db(), "update or insert into CADCEP (cdCid, cdCep, nmLogra) values ('0001', '01000000', 'AVENIDA A') "
                   "matching (cdCid, cdCep)");
        exec(db(), "update or insert into CADCEP (cdCid, cdCep, nmLogra) values ('0001', '02000000', 'RUA M') "
                   "matching (cdCid, cdCep)");
        for (const char *sql : {"update or insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values "
                                "('000001', 'ALFA', 'S', 'N', 'N') matching (cdCliFor)",
                                "update or insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values "
                                "('000002', 'MERCADO', 'S', 'N', 'N') matching (cdCliFor)",
                                "update or insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) values "
                                "('000001', '01', 'S') matching (CdCliForFil, CdFilial)",
                                "update or insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) values "
                                "('000002', '01', 'S') matching (CdCliForFil, CdFilial)"})
            exec(db(), sql);
        Passos p;
        QString aberta;
        p.quando<TfCnsBase>([&](TfCnsBase *) { QTest::keyClicks(focado(), digitado.left(1)); });
        p.quando<TQorSearchDialog>([&](TQorSearchDialog *) {
            if (digitado.size() > 1)
                QTest::keyClicks(focado(), digitado.mid(1));
            tecla(Qt::Key_Return);
        });
        p.quando<TfCnsBase>([&](TfCnsBase *f) {
            // a window manager gives the activation back to the look-up when the search closes
            // (the offscreen platform leaves it with no window): that activation is no reason
            // to refill the list
            f->activateWindow();
            QTRY_VERIFY(f->isActiveWindow());
            QCoreApplication::processEvents();
            tecla(Qt::Key_Return);
        });
        QCOMPARE(fConsulta(nullptr, nome, 1), esperado);
        QCOMPARE(p.feitos, 3);
        pDefineFilial(QString());
    }

    // From the list back to the filters by keys, and again to the list: Ctrl+Shift+Tab leaves
    // the list (Tab walks its cells), Tab from the filters comes back; the truck look-up's F5
    // clears the filters and puts the focus on the first entry date.
    void filtersReachedFromTheList_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("f5"); // the filter F5 focuses, empty where F5 clears nothing
        QTest::addColumn<QString>("texto"); // a text filter then reached by Tab and typed into
        QTest::newRow("trucks") << "CnsPrdPesagemTransp" << "dtEntradaIni" << "";
        QTest::newRow("employees") << "CnsCadFunc" << "" << "nmFunc";
        QTest::newRow("clients") << "CnsCadCliFor" << "" << "nmCliFor";
        QTest::newRow("products") << "CnsCadPro" << "" << "dePro";
    }
    void filtersReachedFromTheList()
    {
        QFETCH(QString, nome);
        QFETCH(QString, f5);
        QFETCH(QString, texto);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        QStringList problemas;
        Passos p;
        p.quando<TfCnsBase>([&](TfCnsBase *f) {
            auto *lista = f->findChild<QAbstractItemView *>(QStringLiteral("gdPesagem"));
            const auto listas = f->findChildren<QAbstractItemView *>();
            for (QAbstractItemView *v : listas)
                if (!lista && v->isVisible() && v->width() > 100)
                    lista = v;
            auto filtros = f->findChild<QGroupBox *>(QStringLiteral("gbFiltros"));
            if (!lista || !filtros) {
                problemas << QStringLiteral("no list or no filters");
                tecla(Qt::Key_Escape);
                return;
            }
            // into the list by Tab from wherever the screen put the focus
            for (int i = 0; i < 30 && focado() != lista; ++i)
                tecla(Qt::Key_Tab);
            if (focado() != lista)
                problemas << QStringLiteral("the list is not reached by Tab");
            tecla(Qt::Key_Tab);
            tecla(Qt::Key_Tab, Qt::ShiftModifier);
            if (focado() != lista)
                problemas << QStringLiteral("Tab and Shift+Tab left the list");
            tecla(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
            auto *ordem = f->findChild<QGroupBox *>(QStringLiteral("GroupBox1")); // the sort group, beside the filters
            if (!filtros->isAncestorOf(focado()) && !(ordem && ordem->isAncestorOf(focado())))
                problemas << QStringLiteral("Ctrl+Shift+Tab went to ") + (focado() ? focado()->objectName() : QString());
            if (!texto.isEmpty()) {
                // on through the filters to a text one, and what is typed lands there
                for (int i = 0; i < 30 && focado() != lista && (!focado() || focado()->objectName() != texto); ++i)
                    tecla(Qt::Key_Tab);
                auto *e = qobject_cast<QLineEdit *>(focado());
                if (!e || e->objectName() != texto) {
                    problemas << QStringLiteral("Tab never reached ") + texto;
                } else {
                    QTest::keyClicks(e, QStringLiteral("7"));
                    if (!e->text().contains(u'7'))
                        problemas << texto + QStringLiteral(" took no typing");
                    // back to the list and straight back to the filter typed in
                    for (int i = 0; i < 30 && focado() != lista; ++i)
                        tecla(Qt::Key_Tab);
                    tecla(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
                    if (focado() != e)
                        problemas << QStringLiteral("Ctrl+Shift+Tab did not go back to ") + texto + QStringLiteral(" but to ") + lista->objectName() + QLatin1Char(' ') + (focado() ? focado()->objectName() + QLatin1Char('/') + QString::fromLatin1(focado()->metaObject()->className()) : QString());
                }
            }
            for (int i = 0; i < 30 && focado() != lista; ++i)
                tecla(Qt::Key_Tab);
            if (focado() != lista)
                problemas << QStringLiteral("the list is not reached again by Tab");
            tecla(Qt::Key_Tab, Qt::ControlModifier);
            if (focado() == lista)
                problemas << QStringLiteral("Ctrl+Tab stayed in the list");
            if (!f5.isEmpty()) {
                lista->setFocus(Qt::TabFocusReason);
                tecla(Qt::Key_F5);
                if (!focado() || focado()->objectName() != f5)
                    problemas << QStringLiteral("F5 went to ") + (focado() ? focado()->objectName() : QString());
            }
            tecla(Qt::Key_Escape);
        });
        QCOMPARE(fConsulta(nullptr, nome, 1), QString());
        QCOMPARE(p.feitos, 1);
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(u'|')));
    }
};
QOR_DB_TEST(TestTecladoConsultas)

// ---------------------------------------------------------------------------------

namespace {

bool tomaTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A control of its own: not a part inside another control (a combo's edit, a list's viewport).
bool controle(QWidget *w, QWidget *form)
{
    // a widget that hands its focus on (a tab widget to its bar) is not a stop of its own
    if (!tomaTab(w) || !w->isVisible() || !w->isEnabled() || w->isWindow() || w->focusProxy())
        return false;
    // the screens' focus traps hand the focus on as they receive it (page ends)
    if (w->objectName().startsWith(QLatin1String("EnganaFoco")))
        return false;
    for (QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (tomaTab(p) && !qobject_cast<QGroupBox *>(p) && !qobject_cast<QScrollArea *>(p))
            return false;
    return true;
}

// Controls whose Tab stays inside them (the grids walk their cells, the memo writes it).
bool guardaTab(QWidget *w)
{
    return qobject_cast<QAbstractItemView *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
}

// The unit a control counts as: an exclusive group of radio buttons is one stop.
QWidget *unidade(QWidget *w)
{
    if (auto *r = qobject_cast<QRadioButton *>(w); r && r->autoExclusive())
        return r->parentWidget();
    if (auto *r = qobject_cast<QRadioButton *>(w); r && r->group())
        return r->parentWidget();
    // so are the buttons of an exclusive group (Tab stops on the one checked, arrows move)
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->group() && b->group()->exclusive())
        return b->group()->buttons().constFirst();
    return w;
}

QString nomeDe(QWidget *w)
{
    QString n = w->objectName();
    if (n.isEmpty()) {
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            n = b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            n = g->title();
    }
    return QString::fromLatin1(w->metaObject()->className()) + ":" + n;
}

// Whether b, reached after a, is seen before it: entirely above it, or on its line and to its left.
// Compared as the two children of their nearest common container.
QString foraDeOrdem(QWidget *a, QWidget *b)
{
    QWidget *pa = a;
    QList<QWidget *> acima;
    for (QWidget *x = a; x; x = x->parentWidget())
        acima << x;
    QWidget *comum = b;
    QWidget *filhoB = b;
    while (comum && !acima.contains(comum)) {
        filhoB = comum;
        comum = comum->parentWidget();
    }
    if (!comum || comum == a || comum == b || qobject_cast<QStackedWidget *>(comum))
        return {};
    const qsizetype i = acima.indexOf(comum);
    pa = acima.at(i - 1);
    const QRect ra = pa->geometry();
    const QRect rb = filhoB->geometry();
    const bool acimaDe = rb.bottom() < ra.top();
    const bool mesmaLinha = std::abs(ra.center().y() - rb.center().y()) <= std::min(ra.height(), rb.height()) / 2;
    if (acimaDe || (mesmaLinha && rb.left() < ra.left()))
        return nomeDe(b) + " after " + nomeDe(a);
    return {};
}

struct Caminhada
{
    QList<QWidget *> vistos;
    QStringList problemas;
};

// What keeps a stop of the chain from showing the focus to the operator; empty when it shows
// it. A page that scrolls is all covered by what it holds: focused, it draws nothing. The
// screens' focus traps hand the focus on as they receive it.
QString paradaSemFoco(QWidget *w)
{
    if (w->objectName().startsWith(QLatin1String("EnganaFoco")))
        return {};
    if (!w->isVisible() || w->width() <= 2 || w->height() <= 2)
        return QStringLiteral("cannot be seen: ") + nomeDe(w);
    if (qobject_cast<QAbstractScrollArea *>(w) && !qobject_cast<QAbstractItemView *>(w)
        && !qobject_cast<QPlainTextEdit *>(w) && !qobject_cast<QTextEdit *>(w))
        return QStringLiteral("a scrolling page: ") + nomeDe(w);
    // a page strip shows at most a faint frame round its current tab
    if (qobject_cast<QTabBar *>(w))
        return QStringLiteral("a page strip: ") + nomeDe(w);
    // inside a page that scrolls, the stop lies in the part of the page in sight (as much of
    // it as the page can show)
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p); area && area->widget() && area->widget()->isAncestorOf(w)) {
            const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
            if (r.intersected(area->viewport()->rect()).size() != r.size().boundedTo(area->viewport()->size()))
                return QStringLiteral("out of sight in its page ") + nomeDe(area) + ": " + nomeDe(w);
        }
    return {};
}

// Walks the screen with Tab from its first control until the focus comes round or leaves it.
// digitar: what the operator types into a field before leaving it (a key the screen will
// not let go empty or unknown).
Caminhada caminha(QWidget *form, const QHash<QString, QString> &digitar = {})
{
    Caminhada c;
    QList<QWidget *> todos;
    const auto filhos = form->findChildren<QWidget *>();
    for (QWidget *w : filhos)
        if (controle(w, form))
            todos << w;
    if (todos.isEmpty())
        return c;
    QWidget *primeiro = nullptr;
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (todos.contains(w)) {
            primeiro = w;
            break;
        }
    if (!primeiro)
        return c;
    primeiro->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QWidget *atual = QApplication::focusWidget();
    for (int passos = 0; atual && form->isAncestorOf(atual) && passos < 4 * todos.size() + 4; ++passos) {
        if (c.vistos.isEmpty() || c.vistos.last() != atual) {
            if (c.vistos.contains(atual))
                break; // round again
            c.vistos << atual;
            if (const QString p = paradaSemFoco(atual); !p.isEmpty())
                c.problemas << "shows no focus: " + p;
            if (const auto t = digitar.constFind(atual->objectName()); t != digitar.cend() && !t->isEmpty())
                QTest::keyClicks(atual, *t);
        }
        QTest::keyClick(atual, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget *depois = QApplication::focusWidget();
        if (depois == atual || guardaTab(atual)) {
            // the control kept the Tab (its own use, or a refused exit): on along the chain
            QWidget *n = atual->nextInFocusChain();
            while (n && n != atual && !todos.contains(n))
                n = n->nextInFocusChain();
            if (!n || n == atual)
                break;
            n->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            depois = QApplication::focusWidget();
        }
        atual = depois;
    }
    QSet<QWidget *> alcancados;
    for (QWidget *w : std::as_const(c.vistos))
        alcancados << unidade(w);
    for (QWidget *w : std::as_const(todos))
        if (!alcancados.contains(unidade(w)))
            c.problemas << "not reached: " + nomeDe(w);
    for (qsizetype i = 0; i < c.vistos.size(); ++i)
        for (qsizetype j = i + 1; j < c.vistos.size(); ++j)
            if (const QString p = foraDeOrdem(c.vistos.at(i), c.vistos.at(j)); !p.isEmpty())
                c.problemas << "out of order: " + p;
    return c;
}

QString nomes(const QList<QWidget *> &ws)
{
    QStringList l;
    for (QWidget *w : ws)
        l << w->objectName();
    return l.join(QLatin1Char(' '));
}

// Controls that must follow one another in the chain (what the operator types in a row).
struct Seguidos
{
    const char *tela;
    QStringList nomes;
};

// A field the screen's own start passes over (its page begins on the field after it when
// the branch is loaded): reached by Shift+Tab from that field instead.
struct Atras
{
    const char *tela;
    const char *campo;
    const char *depois;
};

// What the operator types on the way: the fields that refuse to be left empty or unknown.
struct Digitados
{
    const char *tela;
    QHash<QString, QString> campos;
};

} // namespace

class TestTecladoTelas : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    fb::Attachment &db() { return m_db->db(); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        pDefineUsuario("adm");
        pDefineFilial("01");
        pDefineEmpresa("01");
        exec(db(), "insert into CADUF (cdUF, nmUF) values ('SP', 'SAO PAULO')");
    }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    void everyScreenTabChain_data()
    {
        QTest::addColumn<QString>("cdTela");
        QTest::addColumn<QString>("objeto");
        const QorMatrix telas = fGetMatrix(nullptr, {QStringLiteral("cdTela"), QStringLiteral("cdObj")},
                                           QStringLiteral("from SYSTELA where cdObj is not null and cdObj <> '' order by cdTela"));
        pRegistraTelas();
        for (const QStringList &t : telas)
            if (fTelaRegistrada(t.value(1)) && t.value(1) != QLatin1String("SOBRE"))
                QTest::newRow(qPrintable(t.value(0) + " " + t.value(1))) << t.value(0) << t.value(1);
    }
    void everyScreenTabChain()
    {
        QFETCH(QString, cdTela);
        QFETCH(QString, objeto);
        // what the Parts ask of particular screens
        static const Seguidos seguidos[] = {
            {"PRDPESAGEMETIQ", {"cdPro", "nuLote"}},
            {"CADGRPPRO", {"DeMasc", "bGeraMascara"}},
            {"CADPRO", {"deMasc", "bGeraMascara"}},
            {"CADCLIFOR", {"idCli", "idFor", "idTran"}},
            {"ADMTROCASENHASYS", {"cdSenhaAt", "cdSenhaNew", "cdSenhaConf", "bTrocar"}},
        };
        static const Digitados digitados[] = {
            {"ADMCONFIG", {{"cdFil", "01"}}},
            {"ADMGRPACESSO", {{"cdUsua", "adm"}}},
            {"ADMACESSOESP", {{"cdUsua", "adm"}}},
            {"CADFIL", {{"cdEmp", "01"}, {"cdFilEmp", "02"}, {"NmFil", "FILIAL DOIS"}}},
            {"CADCID", {{"nmCid", "CIDADE"}, {"cdUF", "SP"}}},
            {"SYSTELA", {{"DeTela", "TELA"}, {"cdObj", "OBJETO"}, {"CdGrpTela", "SYS"}}},
        };
        static const Atras atras[] = {
            {"ADMCONFIG", "peIRF", "pePis"},
        };
        QHash<QString, QString> digitar;
        for (const Digitados &d : digitados)
            if (objeto == QLatin1String(d.tela))
                digitar = d.campos;
        qortest::MessageCatcher msg(QorAnswer::Ok);
        QMdiArea area;
        area.resize(1200, 850);
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        pRegistraAreaTelas(&area);
        pRegistraTelas();

        QStringList problemas;
        QStringList vistos; // names, taken as walked: a modal screen is gone by the end
        // the problems of one walk, less the fields reached backwards as the screen means
        auto confere = [&](QWidget *form, const Caminhada &c) {
            QStringList ps = c.problemas;
            for (const Atras &a : atras) {
                if (objeto != QLatin1String(a.tela))
                    continue;
                auto *campo = form->findChild<QWidget *>(QLatin1String(a.campo));
                auto *depois = form->findChild<QWidget *>(QLatin1String(a.depois));
                if (!campo || !depois || !ps.contains(QStringLiteral("not reached: ") + nomeDe(campo)))
                    continue;
                // its page shown again (loading the branch may have turned the pages)
                QList<std::pair<QTabWidget *, int>> antes;
                for (QTabWidget *tw : form->findChildren<QTabWidget *>())
                    for (int i = 0; i < tw->count(); ++i)
                        if (tw->widget(i)->isAncestorOf(campo)) {
                            antes << std::pair{tw, tw->currentIndex()};
                            tw->setCurrentIndex(i);
                        }
                QCoreApplication::processEvents();
                depois->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                QTest::keyClick(depois, Qt::Key_Backtab, Qt::ShiftModifier);
                QCoreApplication::processEvents();
                if (QApplication::focusWidget() == campo)
                    ps.removeAll(QStringLiteral("not reached: ") + nomeDe(campo));
                else
                    ps << QStringLiteral("Shift+Tab from %1 does not reach %2").arg(a.depois, a.campo);
                for (const auto &[tw, i] : std::as_const(antes))
                    tw->setCurrentIndex(i);
                QCoreApplication::processEvents();
            }
            return ps;
        };
        auto trabalha = [&](QWidget *form) {
            QList<QTabWidget *> abas;
            for (QTabWidget *t : form->findChildren<QTabWidget *>())
                if (t->isVisible() && t->count() > 1)
                    abas << t;
            if (abas.isEmpty()) {
                const Caminhada c = caminha(form, digitar);
                problemas += confere(form, c);
                vistos << nomes(c.vistos);
                return;
            }
            QTabWidget *t = abas.first();
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabEnabled(i) || !t->isTabVisible(i))
                    continue;
                t->setCurrentIndex(i);
                QCoreApplication::processEvents();
                const Caminhada c = caminha(form, digitar);
                for (const QString &p : confere(form, c))
                    problemas << t->tabText(i) + ": " + p;
                vistos << nomes(c.vistos);
                // Shift+Tab from the page's first control lands on a stop that shows the focus
                if (QWidget *inicio = QorTeclado::PrimeiroControle(t->widget(i)); inicio && t->currentIndex() == i) {
                    inicio->setFocus(Qt::TabFocusReason);
                    QCoreApplication::processEvents();
                    QTest::keyClick(inicio, Qt::Key_Backtab, Qt::ShiftModifier);
                    QCoreApplication::processEvents();
                    QWidget *antes = QApplication::focusWidget();
                    if (antes && antes != inicio && form->isAncestorOf(antes))
                        if (const QString p = paradaSemFoco(antes); !p.isEmpty())
                            problemas << t->tabText(i) + ": Shift+Tab from " + nomeDe(inicio) + " shows no focus: " + p;
                }
            }
        };
        QWidget *modal = nullptr;
        QTimer quando;
        quando.setInterval(30);
        connect(&quando, &QTimer::timeout, this, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || modal || qobject_cast<QMessageBox *>(m))
                return;
            modal = m;
            trabalha(m);
            if (auto *d = qobject_cast<QDialog *>(m))
                d->reject();
        });
        // the backup screen opens only with its definition file
        const QString defBkp = QDir(fPastaPrograma()).filePath(QStringLiteral("DefBKP.qor"));
        const bool backup = objeto == QLatin1String("ADMBACKUP");
        if (backup) {
            QDir().mkpath(fPastaPrograma());
            QFile f(defBkp);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[GBAK]: /usr/bin/gbak\n[PARAMBKP]: -b -v\n[BKP]: copia.fbk\n[PARAMTST]: -c -v -rep\n"
                    "[TST]: teste.fdb\n[HIST]: historico.txt\n[USA_ARQUIVO]:NAO\n[LOG1]:b.log\n[LOG2]:t.log\n");
        }
        const auto semDefBkp = qScopeGuard([&] {
            if (backup)
                QFile::remove(defBkp);
        });
        quando.start();
        QCOMPARE(fAbreTela(nullptr, cdTela, objeto), 0);
        quando.stop();
        if (!modal) {
            QMdiSubWindow *sub = area.subWindowList().value(0);
            QVERIFY2(sub, "the screen did not open");
            area.setActiveSubWindow(sub);
            QCoreApplication::processEvents();
            trabalha(fTelaDaJanela(sub));
        }
        for (const Seguidos &s : seguidos) {
            if (objeto != QLatin1String(s.tela))
                continue;
            const QString cadeia = vistos.join(QLatin1Char(' '));
            QVERIFY2(cadeia.contains(s.nomes.join(QLatin1Char(' '))), qPrintable(cadeia));
        }
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QStringLiteral("\n"))));
        area.closeAllSubWindows();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pRegistraAreaTelas(nullptr);
    }

    // A save refused for a required field on another page than the one on screen: the message,
    // then the field's page shown and the field focused, in sight in the screen's window. The steps
    // are an operator's keys from the screen's first field: "type:TEXT", "tab", "down", "space",
    // "to:FIELD" (Tab, Ctrl+Tab out of a memo, until there), "page:TITLE" (Ctrl+PgDn until that page), "f2"; a field is
    // named by its object name or by its label ("Cidade:").
    void requiredFieldOnAnotherPage_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("config"); // sysconfig set before the screen opens (and undone)
        QTest::addColumn<QString>("passos");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("CAD1700 city from the documents")
            << QStringLiteral("CAD1700") << QStringLiteral("CADFUNC") << QStringLiteral("adm") << QString()
            << QStringLiteral("tab;type:JOSE DA SILVA;tab;type:15031985;to:Tipo:;down;page:Documentos;down;"
                              "to:CPF/CNPJ:;type:52998224725;f2")
            << QStringLiteral("Cidade:") << QStringLiteral("Endereço / Contato");
        QTest::newRow("CAD1400 person type from the addresses")
            << QStringLiteral("CAD1400") << QStringLiteral("CADCLIFOR") << QStringLiteral("adm")
            << QStringLiteral("sysconfig.IDCLIFOR_CPFCNPJ = 'S'")
            << QStringLiteral("tab;type:JOSE DA SILVA;to:idCli;space;page:Valores;f2") << QStringLiteral("TpPessoa")
            << QStringLiteral("Geral");
        // a field above the pages: the page stays
        QTest::newRow("CAD1100 description from the fiscal page")
            << QStringLiteral("CAD1100") << QStringLiteral("CADPRO") << QStringLiteral("adm") << QString()
            << QStringLiteral("type:90;tab;page:Fiscal;f2") << QStringLiteral("dePro") << QStringLiteral("Fiscal");
        QTest::newRow("SYS1300 unknown system type left for another page")
            << QStringLiteral("SYS1300") << QStringLiteral("SYSCONFIG") << QStringLiteral("zdk") << QString()
            << QStringLiteral("to:CdTpSistema;type:77;page:Produção") << QStringLiteral("CdTpSistema")
            << QStringLiteral("Geral");
        QTest::newRow("ADM1100 a choice on another page")
            << QStringLiteral("ADM1100") << QStringLiteral("ADMCONFIG") << QStringLiteral("adm")
            << QStringLiteral("admconfig.idAlertVnd = null") << QStringLiteral("type:01;tab;f2")
            << QStringLiteral("idAlertVnd") << QString();
    }
    void requiredFieldOnAnotherPage()
    {
        QFETCH(QString, tela);
        QFETCH(QString, tabela);
        QFETCH(QString, usuario);
        QFETCH(QString, config);
        QFETCH(QString, passos);
        QFETCH(QString, campo);
        QFETCH(QString, pagina);
        qortest::MessageCatcher msg(QorAnswer::Yes); // the save's question answered yes
        exec(db(), "update or insert into CADUNMED (cdUnMed, deUnMed) values ('UN', 'UNIDADE') matching (cdUnMed)");
        if (usuario != QLatin1String("adm")) {
            exec(db(), "update or insert into ADMUSUA (cdUsua, nmUsua) values ('" + usuario + "', 'USUARIO') matching (cdUsua)");
            exec(db(), "update or insert into ADMGRPACESSO (cdUsua, cdGrpUsua) values ('" + usuario
                           + "', '01') matching (cdUsua, cdGrpUsua)");
        }
        pDefineUsuario(usuario);
        // "table.column = value": the value before is put back afterwards
        const QString tabelaConfig = config.section(u'.', 0, 0);
        const QString colunaConfig = config.section(u'.', 1).section(u'=', 0, 0).trimmed();
        const QString antes = config.isEmpty() ? QString() : scalar(db(), "select " + colunaConfig + " from " + tabelaConfig);
        const bool antesNulo = !config.isEmpty()
                               && scalar(db(), "select count(*) from " + tabelaConfig + " where " + colunaConfig + " is null") != "0";
        auto deVolta = qScopeGuard([&] {
            pDefineUsuario("adm");
            if (!config.isEmpty())
                exec(db(), "update " + tabelaConfig + " set " + colunaConfig + " = ?",
                     {antesNulo ? fb::Param() : fb::Param(antes)});
        });
        if (!config.isEmpty())
            exec(db(), "update " + tabelaConfig + " set " + config.section(u'.', 1));
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *form = qortest::abreTelaNoPrincipal(w, tela, tabela);
        QVERIFY(form);
        auto *pc = form->findChild<QTabWidget *>(QStringLiteral("PC"));
        QVERIFY(pc);
        QTRY_VERIFY(QApplication::focusWidget() && form->isAncestorOf(QApplication::focusWidget())
                    && !QApplication::focusWidget()->objectName().startsWith(QLatin1String("EnganaFoco")));
        // a field by its name or its label
        auto achado = [form](const QString &nome) -> QWidget * {
            if (!nome.endsWith(u':'))
                return form->findChild<QWidget *>(nome);
            for (QLabel *l : form->findChildren<QLabel *>())
                if (l->text() == nome && l->buddy())
                    return l->buddy();
            return nullptr;
        };
        const QString tituloInicial = pc->tabText(pc->currentIndex()).trimmed();
        for (const QString &passo : passos.split(u';')) {
            const QString arg = passo.section(u':', 1);
            if (passo.startsWith(QLatin1String("type:"))) {
                QTest::keyClicks(focado(), arg);
            } else if (passo == QLatin1String("tab")) {
                tecla(Qt::Key_Tab);
            } else if (passo == QLatin1String("down")) {
                tecla(Qt::Key_Down);
            } else if (passo == QLatin1String("space")) {
                tecla(Qt::Key_Space);
            } else if (passo == QLatin1String("f2")) {
                tecla(Qt::Key_F2);
            } else if (passo.startsWith(QLatin1String("to:"))) {
                QWidget *alvo = achado(arg);
                QVERIFY2(alvo, qPrintable(arg));
                QStringList vistos;
                for (int i = 0; i < 400 && focado() != alvo; ++i) {
                    // a memo keeps its Tab: Ctrl+Tab leaves it
                    const bool guarda = qobject_cast<QPlainTextEdit *>(focado()) || qobject_cast<QTextEdit *>(focado());
                    tecla(Qt::Key_Tab, guarda ? Qt::ControlModifier : Qt::NoModifier);
                    QCoreApplication::processEvents();
                    vistos << (focado() ? focado()->objectName() : QString());
                }
                QVERIFY2(focado() == alvo, qPrintable(QStringLiteral("Tab never reached ") + arg + u' ' + vistos.mid(0, 60).join(u' ')));
            } else if (passo.startsWith(QLatin1String("page:"))) {
                for (int i = 0; i < pc->count() && pc->tabText(pc->currentIndex()).trimmed() != arg; ++i)
                    tecla(Qt::Key_PageDown, Qt::ControlModifier);
                QCOMPARE(pc->tabText(pc->currentIndex()).trimmed(), arg);
            }
        }
        QTRY_VERIFY2(msg.texts().contains(QStringLiteral("Campo requerido")), qPrintable(msg.texts().join(u'|')));
        QWidget *esperado = achado(campo);
        QVERIFY(esperado);
        QTRY_VERIFY2(QApplication::focusWidget() == esperado,
                     qPrintable(QStringLiteral("the focus on %1 (%2), the page %3, the messages %4")
                                    .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                                         QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "",
                                         pc->tabText(pc->currentIndex()), msg.texts().join(u'|'))));
        QCoreApplication::processEvents(); // the window's scroll, once the focus is there
        QCOMPARE(pc->tabText(pc->currentIndex()).trimmed(), pagina.isEmpty() ? pc->tabText(pc->currentIndex()).trimmed() : pagina);
        if (pagina.isEmpty())
            QVERIFY(pc->tabText(pc->currentIndex()).trimmed() != tituloInicial);
        QVERIFY(pc->currentWidget()->isAncestorOf(esperado) || !pc->isAncestorOf(esperado));
        QVERIFY(esperado->isVisible());
        // in sight: not scrolled out of its page nor out of the screen's window
        QTRY_VERIFY2(esperado->visibleRegion().boundingRect().height() >= esperado->height() / 2,
                     qPrintable(QStringLiteral("%1 out of sight").arg(campo)));
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void acceleratorsBeforeTheMainMenu()
    {
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::mostraJanelaPrincipal(w));
        w.pAtlzMenu();
        // the quick-access box: Alt+letter opens the main menu, it types nothing
        w.cbAbreTela->setFocus();
        QTRY_VERIFY(w.cbAbreTela->hasFocus());
        tecla(Qt::Key_C, Qt::AltModifier);
        QVERIFY(w.menuBar()->activeAction());
        QCOMPARE(w.menuBar()->activeAction()->text(), QStringLiteral("&Cadastros"));
        QCOMPARE(w.cbAbreTela->currentText(), QString());
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        w.menuBar()->setActiveAction(nullptr);

        // "In&cluir novas" with the focus on the screen's first field: the button, not "&Cadastros"
        QCOMPARE(fAbreTela(&w, QStringLiteral("ADM1700"), QStringLiteral("ADMACESSO")), 0);
        QTRY_VERIFY(w.mdiArea->activeSubWindow());
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco && w.mdiArea->activeSubWindow()->isAncestorOf(foco));
        msg.clear();
        tecla(Qt::Key_C, Qt::AltModifier);
        QCOMPARE(msg.texts().value(0), QStringLiteral("Campo requerido")); // pressed with no group or screen
        QVERIFY(!QApplication::activePopupWidget());
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // ADM1900: the dates typed from the field's first position, "&Salvar" by Alt+S, not "&Sistema"
        QCOMPARE(fAbreTela(&w, QStringLiteral("ADM1900"), QStringLiteral("ADMBLOQUEIO")), 0);
        QTRY_VERIFY(w.mdiArea->activeSubWindow());
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dtBloqIni"));
        QTest::keyClicks(QApplication::focusWidget(), "01012020");
        tecla(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "31/12/30");
        auto *ini = fTelaDaJanela(w.mdiArea->activeSubWindow())->findChild<TQorDateEdit *>(QStringLiteral("dtBloqIni"));
        auto *fim = fTelaDaJanela(w.mdiArea->activeSubWindow())->findChild<TQorDateEdit *>(QStringLiteral("dtBloqFim"));
        QCOMPARE(ini->Text(), QStringLiteral("01/01/2020"));
        QCOMPARE(fim->Text(), QStringLiteral("31/12/30  "));
        msg.clear();
        msg.answer = QorAnswer::Yes; // its question, if it asks one
        tecla(Qt::Key_S, Qt::AltModifier);
        QVERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty()); // saved, the screen closes
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(QLatin1Char('\n'))));
        QCOMPARE(scalar(db(), "select cast(DtBloqIni as varchar(10)) from SYSCONFIG"), QStringLiteral("2020-01-01"));
        QCOMPARE(scalar(db(), "select cast(DtBloqFim as varchar(10)) from SYSCONFIG"), QStringLiteral("2030-12-31"));
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Ctrl+PgDn/Ctrl+PgUp walk the shown pages (the hidden ones skipped) round to the first:
    // the tab bar and the page shown agree, no other page's controls are painted, and the focus
    // is on the page's first control.
    void pagesByKeys_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("codigo"); // typed first where the pages wait for a key
        QTest::addColumn<bool>("avancaNoTab"); // Tab off a page's last field turns the page
        QTest::newRow("partners") << QStringLiteral("CAD1400") << QStringLiteral("CADCLIFOR") << QString() << false;
        QTest::newRow("products") << QStringLiteral("CAD1100") << QStringLiteral("CADPRO") << QString() << true;
        QTest::newRow("employees") << QStringLiteral("CAD1700") << QStringLiteral("CADFUNC") << QString() << true;
        QTest::newRow("branch configuration") << QStringLiteral("ADM1100") << QStringLiteral("ADMCONFIG")
                                              << QStringLiteral("01") << true;
    }

    void pagesByKeys()
    {
        QFETCH(QString, tela);
        QFETCH(QString, tabela);
        QFETCH(QString, codigo);
        QFETCH(bool, avancaNoTab);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *form = qortest::abreTelaNoPrincipal(w, tela, tabela);
        QVERIFY(form);
        auto *pc = form->findChild<QTabWidget *>(QStringLiteral("PC"));
        QVERIFY(pc);
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco && form->isAncestorOf(foco));
        if (!codigo.isEmpty()) {
            QTest::keyClicks(foco, codigo);
            tecla(Qt::Key_Tab);
        }
        QList<int> mostradas;
        for (int i = 0; i < pc->count(); ++i)
            if (pc->isTabVisible(i) && pc->isTabEnabled(i))
                mostradas << i;
        QVERIFY(mostradas.size() > 1);
        const auto confere = [&](int esperada) {
            QCOMPARE(pc->currentIndex(), esperada);
            QCOMPARE(pc->tabBar()->currentIndex(), esperada);
            for (int i = 0; i < pc->count(); ++i)
                QVERIFY2(pc->widget(i)->isVisible() == (i == esperada),
                         qPrintable(QStringLiteral("page %1 painted with page %2").arg(i).arg(esperada)));
            QVERIFY(pc->currentWidget()->isAncestorOf(QApplication::focusWidget())); // on the page's first control
        };
        const int antes = mostradas.indexOf(pc->currentIndex());
        QVERIFY(antes >= 0);
        for (int k = 1; k <= mostradas.size(); ++k) {
            tecla(Qt::Key_PageDown, Qt::ControlModifier);
            confere(mostradas.at((antes + k) % mostradas.size()));
            if (QTest::currentTestFailed())
                return;
        }
        for (int k = 1; k <= mostradas.size(); ++k) {
            tecla(Qt::Key_PageUp, Qt::ControlModifier);
            confere(mostradas.at((antes - k + 2 * mostradas.size()) % mostradas.size()));
            if (QTest::currentTestFailed())
                return;
        }
        if (avancaNoTab) {
            // back on the first page: Tab through its fields until the page turns, once
            for (int k = 0; k < 200 && pc->currentIndex() == mostradas.at(antes); ++k) {
                tecla(Qt::Key_Tab);
                QCoreApplication::processEvents(); // as between two keys of an operator
            }
            QTRY_COMPARE(pc->currentIndex(), mostradas.at((antes + 1) % mostradas.size()));
            confere(pc->currentIndex());
        }
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What is typed into a page's first field, reached by Ctrl+PgDn, replaces the value standing
    // there as after a Tab (a number field took the digits after its "0,00" and dropped them).
    void typingOnAPageReachedByKeys_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("employee salary") << QStringLiteral("CAD1700") << QStringLiteral("CADFUNC")
                                         << QStringLiteral("Remuneração") << QStringLiteral("1500")
                                         << QStringLiteral("1.500,00");
    }
    void typingOnAPageReachedByKeys()
    {
        QFETCH(QString, tela);
        QFETCH(QString, tabela);
        QFETCH(QString, pagina);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *form = qortest::abreTelaNoPrincipal(w, tela, tabela);
        QVERIFY(form);
        auto *pc = form->findChild<QTabWidget *>(QStringLiteral("PC"));
        QVERIFY(pc);
        for (int k = 0; k < pc->count() && pc->tabText(pc->currentIndex()).trimmed() != pagina; ++k)
            tecla(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(pc->tabText(pc->currentIndex()).trimmed(), pagina);
        auto *alvo = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(alvo && pc->currentWidget()->isAncestorOf(alvo));
        QTest::keyClicks(alvo, digitado);
        tecla(Qt::Key_Tab);
        QCOMPARE(alvo->text(), mostrado);
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A whole date reached again by Shift+Tab and typed over: the typed date replaces it as in
    // an empty field (the old year's tail stayed: 15/03/8526); a date that is none is refused.
    void dateTypedOverADate_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<bool>("recusado");
        QTest::newRow("short year") << QStringLiteral("150385") << QStringLiteral("15/03/1985") << false;
        QTest::newRow("whole year") << QStringLiteral("15031985") << QStringLiteral("15/03/1985") << false;
        QTest::newRow("no year") << QStringLiteral("1503")
                                 << QStringLiteral("15/03/") + QString::number(QDate::currentDate().year()) << false;
        QTest::newRow("no such day") << QStringLiteral("310285") << QStringLiteral("31/02/85  ") << true;
        QTest::newRow("no such day, whole year") << QStringLiteral("31022025") << QStringLiteral("31/02/2025") << true;
    }
    // A date refused on its way out is typed again at once: after the message its text is
    // selected and the new date replaces it (the caret stood after the mask and the digits
    // were dropped until Home).
    void dateTypedOverADate()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(bool, recusado);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        TQorDateEdit *nascimento = nascimentoPorTab(w);
        QVERIFY(nascimento);
        QTest::keyClicks(nascimento, "01012026");
        tecla(Qt::Key_Tab);
        QCOMPARE(nascimento->Text(), QStringLiteral("01/01/2026"));
        QVERIFY(QApplication::focusWidget() != nascimento);
        tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), nascimento);
        msg.clear();
        QTest::keyClicks(nascimento, digitado);
        tecla(Qt::Key_Tab);
        QCOMPARE(nascimento->Text(), mostrado);
        if (recusado) {
            QVERIFY2(msg.texts().value(0).contains(QStringLiteral("não é uma data válida")), qPrintable(msg.texts().join(u'|')));
            QCOMPARE(QApplication::focusWidget(), nascimento);
            msg.clear();
            QTest::keyClicks(QApplication::focusWidget(), "15031985");
            QCOMPARE(nascimento->Text(), QStringLiteral("15/03/1985"));
            tecla(Qt::Key_Tab);
            QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
            QVERIFY(QApplication::focusWidget() != nascimento);
        } else {
            QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
            QVERIFY(QApplication::focusWidget() != nascimento);
        }
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An Alt combination that calls nothing, on the screen or in the main menu, types nothing
    // into the field that has the focus (the letter went in: "Q" in a city's code, "v" in the
    // log report's user), nor into the quick-access box.
    void altCombinationTypesNothing_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("campo"); // empty: the quick-access box
        QTest::addColumn<QString>("antes"); // typed first
        QTest::addColumn<int>("letra");
        QTest::addColumn<int>("mods");
        const int alt = int(Qt::AltModifier);
        QTest::newRow("CAD1300 code, Alt+Q") << QStringLiteral("CAD1300") << QStringLiteral("CADCID")
                                             << QStringLiteral("CdCid") << QStringLiteral("1") << int(Qt::Key_Q) << alt;
        QTest::newRow("CAD1300 code, Alt+Shift+Q")
            << QStringLiteral("CAD1300") << QStringLiteral("CADCID") << QStringLiteral("CdCid") << QStringLiteral("1")
            << int(Qt::Key_Q) << (alt | int(Qt::ShiftModifier));
        QTest::newRow("ADM2200 user, Alt+V") << QStringLiteral("ADM2200") << QStringLiteral("RELADMSYSLOG")
                                             << QStringLiteral("CdUsua") << QStringLiteral("ad") << int(Qt::Key_V) << alt;
        QTest::newRow("ADM2200 user, Alt+2") << QStringLiteral("ADM2200") << QStringLiteral("RELADMSYSLOG")
                                             << QStringLiteral("CdUsua") << QStringLiteral("ad") << int(Qt::Key_2) << alt;
        QTest::newRow("quick-access box, Alt+Q") << QString() << QString() << QString() << QStringLiteral("cad")
                                                 << int(Qt::Key_Q) << alt;
    }
    void altCombinationTypesNothing()
    {
        QFETCH(QString, tela);
        QFETCH(QString, tabela);
        QFETCH(QString, campo);
        QFETCH(QString, antes);
        QFETCH(int, letra);
        QFETCH(int, mods);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.pAtlzMenu();
        QLineEdit *edit = nullptr;
        if (tela.isEmpty()) {
            QVERIFY(qortest::mostraJanelaPrincipal(w));
            w.cbAbreTela->setEnabled(true);
            w.cbAbreTela->setFocus();
            QTRY_VERIFY(w.cbAbreTela->hasFocus());
            edit = w.cbAbreTela->lineEdit();
        } else {
            QWidget *form = qortest::abreTelaNoPrincipal(w, tela, tabela);
            QVERIFY(form);
            edit = form->findChild<QLineEdit *>(campo);
            QVERIFY(edit);
            QTRY_VERIFY(QApplication::focusWidget());
            for (int i = 0; i < 12 && QApplication::focusWidget() != edit; ++i)
                tecla(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
        }
        QTest::keyClicks(QApplication::focusWidget(), antes);
        const QString digitado = edit->text();
        QVERIFY(!digitado.trimmed().isEmpty());
        tecla(Qt::Key(letra), Qt::KeyboardModifiers(mods));
        QCOMPARE(edit->text(), digitado);
        QVERIFY(!qobject_cast<QMenu *>(QApplication::activePopupWidget())); // no menu has the letter
        // the field still takes what is typed without Alt
        QTest::keyClicks(QApplication::focusWidget(), "1");
        QCOMPARE(edit->text().size(), digitado.size() + 1);
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Another screen opened from the main menu while a field of this one holds something its
    // exit check refuses: the check does not run (its message came over the new screen); the
    // field is left, and checked, on its own screen.
    void openingAnotherScreenLeavesNoField_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("rotulo"); // the field's label, or its name
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("menu"); // the menu's letter
        QTest::addColumn<QString>("outra");
        QTest::newRow("branch, blank company") << QStringLiteral("CAD2100") << QStringLiteral("CADFIL")
                                               << QStringLiteral("Empresa:") << QString() << QStringLiteral("S")
                                               << QStringLiteral("SYS1400");
        QTest::newRow("log report, unknown user") << QStringLiteral("ADM2200") << QStringLiteral("RELADMSYSLOG")
                                                  << QStringLiteral("CdUsua") << QStringLiteral("zzz")
                                                  << QStringLiteral("C") << QStringLiteral("CAD1600");
    }
    void openingAnotherScreenLeavesNoField()
    {
        QFETCH(QString, tela);
        QFETCH(QString, tabela);
        QFETCH(QString, rotulo);
        QFETCH(QString, digitado);
        QFETCH(QString, menu);
        QFETCH(QString, outra);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.pAtlzMenu();
        QWidget *form = qortest::abreTelaNoPrincipal(w, tela, tabela);
        QVERIFY(form);
        QWidget *campo = nullptr;
        const auto rotulos = form->findChildren<QLabel *>();
        for (QLabel *l : rotulos)
            if (l->text() == rotulo && l->buddy())
                campo = l->buddy();
        if (!campo)
            campo = form->findChild<QWidget *>(rotulo);
        QVERIFY(campo);
        QTRY_VERIFY(QApplication::focusWidget());
        for (int i = 0; i < 12 && QApplication::focusWidget() != campo; ++i)
            tecla(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), campo);
        if (!digitado.isEmpty())
            QTest::keyClicks(campo, digitado);
        msg.clear();
        tecla(Qt::Key(menu.at(0).unicode()), Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(popup);
        for (int i = 0; i < 40 && !(popup->activeAction() && popup->activeAction()->text().startsWith(outra)); ++i)
            QTest::keyClick(popup, Qt::Key_Down);
        QVERIFY(popup->activeAction() && popup->activeAction()->text().startsWith(outra));
        QTest::keyClick(popup, Qt::Key_Return);
        QTRY_VERIFY(w.mdiArea->activeSubWindow() && fTelaDaJanela(w.mdiArea->activeSubWindow()) != form);
        QTRY_VERIFY(QApplication::focusWidget() && !form->isAncestorOf(QApplication::focusWidget()));
        QCoreApplication::processEvents();
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shift+Tab from the employee's code goes back to the page's last field, one that can be
    // seen and takes what is typed (it stopped on the zero-width field that turns the pages).
    void backTabFromTheFirstFieldLandsOnAField()
    {
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *form = qortest::abreTelaNoPrincipal(w, QStringLiteral("CAD1700"), QStringLiteral("CADFUNC"));
        QVERIFY(form);
        QTRY_VERIFY(QApplication::focusWidget());
        QWidget *primeiro = QApplication::focusWidget();
        tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(QApplication::focusWidget() != primeiro);
        QCoreApplication::processEvents();
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco && form->isAncestorOf(foco));
        QVERIFY2(foco->isVisible() && foco->width() > 0, qPrintable(foco->objectName()));
        auto *campo = qobject_cast<QLineEdit *>(foco);
        QVERIFY2(campo, foco->metaObject()->className());
        QTest::keyClicks(campo, "x");
        QVERIFY(campo->text().contains(u'x'));
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The types screen moved by F7/F8 and Ctrl+F7/Ctrl+F8 and fed by its look-up (F4, Alt+Z,
    // Down, Enter): each type comes with its own description, and the description left on the
    // screen is no duplicate of it.
    void typesMovedAndLookedUpByKeys()
    {
        exec(db(), "delete from CADTIPO");
        exec(db(), "insert into CADTIPO (cdTipo, deTipo) values ('001', 'CAIXA')");
        exec(db(), "insert into CADTIPO (cdTipo, deTipo) values ('002', 'SACO')");
        exec(db(), "insert into CADTIPO (cdTipo, deTipo) values ('003', 'FARDO')");
        pRegistraConsultas();
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *form = qortest::abreTelaNoPrincipal(w, QStringLiteral("CAD1800"), QStringLiteral("CADTIPO"));
        QVERIFY(form);
        auto *codigo = form->findChild<TQorComboEdit *>(QStringLiteral("cdTipo"));
        auto *descricao = form->findChild<TQorEdit *>(QStringLiteral("deTipo"));
        QVERIFY(codigo && descricao);
        QTRY_VERIFY(codigo->hasFocus());
        QTest::keyClicks(codigo, "1");
        tecla(Qt::Key_Tab);
        QCOMPARE(descricao->text(), QStringLiteral("CAIXA"));
        const struct
        {
            Qt::Key tecla;
            Qt::KeyboardModifiers mods;
            const char *codigo, *descricao;
        } passos[] = {{Qt::Key_F8, Qt::NoModifier, "002", "SACO"},
                      {Qt::Key_F8, Qt::NoModifier, "003", "FARDO"},
                      {Qt::Key_F7, Qt::NoModifier, "002", "SACO"},
                      {Qt::Key_F7, Qt::ControlModifier, "001", "CAIXA"},
                      {Qt::Key_F8, Qt::ControlModifier, "003", "FARDO"}};
        for (const auto &p : passos) {
            tecla(p.tecla, p.mods);
            QCOMPARE(codigo->Text(), QString::fromLatin1(p.codigo));
            QCOMPARE(descricao->text(), QString::fromLatin1(p.descricao));
        }
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(QLatin1Char('\n'))));

        // F4 on the key: the list asked for by Alt+Z, its second row taken by Down and Enter
        codigo->setFocus();
        QTRY_VERIFY(codigo->hasFocus());
        Passos p;
        p.quando<TfCnsBase>([](TfCnsBase *) {
            tecla(Qt::Key_Z, Qt::AltModifier);
            tecla(Qt::Key_Down);
            tecla(Qt::Key_Return);
        });
        tecla(Qt::Key_F4);
        QTRY_COMPARE(p.feitos, 1);
        QTRY_COMPARE(codigo->Text(), QStringLiteral("002"));
        QCOMPARE(descricao->text(), QStringLiteral("SACO"));
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(QLatin1Char('\n'))));

        // a code typed over a loaded type still meets the duplicate check, as before
        QApplication::setActiveWindow(&w); // the offscreen platform activates nothing by itself
        codigo->setFocus();
        QTRY_VERIFY(codigo->hasFocus());
        codigo->selectAll();
        QTest::keyClicks(codigo, "1");
        tecla(Qt::Key_Tab);
        QCOMPARE(msg.texts(), QStringList{QStringLiteral("Já existe um tipo com esta descrição")});
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A memo keeps Tab (adding nothing to its text) and is left by Ctrl+Tab and Ctrl+Shift+Tab, also inside the
    // workspace, whose own Ctrl+Tab (next window) sees every key of the program first.
    void memoLeftByCtrlTabInTheWorkspace()
    {
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *form = qortest::abreTelaNoPrincipal(w, QStringLiteral("SYS1100"), QStringLiteral("SYSTELA"));
        QVERIFY(form);
        auto *memo = form->findChild<QPlainTextEdit *>();
        QVERIFY(memo);
        memo->setFocus();
        QTRY_VERIFY(memo->hasFocus());
        QTest::keyClicks(memo, "a");
        tecla(Qt::Key_Tab);
        QTest::keyClicks(memo, "b");
        // Tab stays in the memo and puts no tab character into the stored text
        QCOMPARE(memo->toPlainText(), QStringLiteral("ab"));
        QVERIFY(memo->hasFocus());
        tecla(Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(!memo->hasFocus());
        QCOMPARE(memo->toPlainText(), QStringLiteral("ab"));
        memo->setFocus();
        QTRY_VERIFY(memo->hasFocus());
        tecla(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!memo->hasFocus());
        QCOMPARE(memo->toPlainText(), QStringLiteral("ab"));
        // the typed memo is a change: closing asks about it, answered "Não"
        qortest::MessageCatcher msg(QorAnswer::No);
        w.mdiArea->closeAllSubWindows();
        QCOMPARE(msg.requests.size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An editable grid keeps Tab and Shift+Tab for its cells but on its edges (Shift+Tab on its
    // first cell leaves it backwards): Ctrl+Tab and Ctrl+Shift+Tab leave it for the screen's
    // fields from any cell, inside the workspace too (whose own Ctrl+Tab would go to the next
    // window).
    void gridLeftByCtrlTabInTheWorkspace()
    {
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QVERIFY(qortest::abreTelaNoPrincipal(w, QStringLiteral("CAD1800"), QStringLiteral("CADTIPO")));
        QCOMPARE(fAbreTela(&w, QStringLiteral("CAD1300"), QStringLiteral("CADCID")), 0);
        QTRY_VERIFY(w.mdiArea->activeSubWindow());
        QMdiSubWindow *janela = w.mdiArea->activeSubWindow();
        QWidget *form = fTelaDaJanela(janela);
        auto *grade = form->findChild<QAbstractItemView *>(QStringLiteral("gdCadCep"));
        QVERIFY(grade);
        // a city on the screen: its postal codes are what the grid edits
        exec(db(), "update or insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CIDADE', 'SP') matching (cdCid)");
        QTRY_VERIFY(QApplication::focusWidget() && form->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), "1");
        tecla(Qt::Key_Tab);
        for (const auto mods : {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
                                Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            grade->setFocus();
            QTRY_VERIFY(grade->hasFocus());
            tecla(Qt::Key_Tab, Qt::ShiftModifier); // on the first cell: back to the screen's fields
            QTRY_VERIFY(!grade->hasFocus());
            QCOMPARE(w.mdiArea->activeSubWindow(), janela);
            QVERIFY(QApplication::focusWidget() && form->isAncestorOf(QApplication::focusWidget()));
            grade->setFocus();
            QTRY_VERIFY(grade->hasFocus());
            tecla(Qt::Key_Tab, mods);
            QTRY_VERIFY(!grade->hasFocus());
            QCOMPARE(w.mdiArea->activeSubWindow(), janela);
            QWidget *foco = QApplication::focusWidget();
            QVERIFY(foco && form->isAncestorOf(foco) && foco->isVisible());
        }
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(QLatin1Char('\n'))));
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Esc on the cities screen with a postal-code row being typed: the first Esc undoes the
    // cell being typed only; the next closes the screen as every close does. A row left blank
    // goes without a word; a typed row is checked as leaving the grid checks it, and one the
    // check refuses (no street) keeps the screen, the check's message shown over the whole
    // window and the keys on the street; F5 there drops the row after its question, and Esc
    // then closes.
    void escClosesTheCitiesWithARowTyped_data()
    {
        QTest::addColumn<QString>("cep");
        QTest::addColumn<QString>("logradouro");
        QTest::addColumn<bool>("recusada");
        QTest::newRow("short postal code") << QStringLiteral("1234") << QString() << false;
        QTest::newRow("no street") << QStringLiteral("11000001") << QString() << true;
        QTest::newRow("street typed") << QStringLiteral("11000001") << QStringLiteral("RUA NOVA") << true;
    }
    void escClosesTheCitiesWithARowTyped()
    {
        QFETCH(QString, cep);
        QFETCH(QString, logradouro);
        QFETCH(bool, recusada);
        exec(db(), "update or insert into CADCID (cdCid, nmCid, cdUF) values ('0030', 'SANTOS', 'SP') matching (cdCid)");
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        CepsDaCidade c;
        entraNosCepsDaCidade(w, "30", c);
        if (QTest::currentTestFailed())
            return;
        QWidget *form = c.form;
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
        QTest::keyClicks(QApplication::focusWidget(), cep);
        if (cep.size() == 8) {
            tecla(Qt::Key_Return);
            tecla(Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), logradouro);
        }
        msg.clear();
        QPointer<QWidget> tela(form);
        if (cep.size() != 8 || !logradouro.isEmpty()) {
            tecla(Qt::Key_Escape); // a cell's editor holds the typing
            QVERIFY(tela && tela->isVisible());
        }
        tecla(Qt::Key_Escape);
        if (recusada) {
            QCOMPARE(msg.texts(), QStringList{QStringLiteral("Campo requerido")});
            QVERIFY(tela && tela->isVisible());
            QCOMPARE(w.mdiArea->subWindowList().size(), 1);
            QCOMPARE(c.grade->CurrentCol(), 2);
            QTRY_VERIFY(c.grade->InplaceEditor() && QApplication::focusWidget() == c.grade->InplaceEditor());
            msg.clear();
            msg.answers = {QorAnswer::Yes};
            tecla(Qt::Key_F5);
            QCOMPARE(msg.texts(), QStringList{QStringLiteral("Cancelar alterações no registro selecionado na tabela?")});
            msg.clear();
            tecla(Qt::Key_Escape);
        }
        QTRY_VERIFY(w.mdiArea->subWindowList().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(!tela);
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
        QCOMPARE(scalar(db(), "select count(*) from CADCEP where cdCid = '0030'"), QStringLiteral("0"));
    }

    // F5 with the cursor in the street column of a city's postal codes, then a new city typed
    // by keys: its postal code goes into the postal-code column (it went into the street's).
    void clearedPostalCodesStartOnTheFirstColumn()
    {
        exec(db(), "update or insert into CADCID (cdCid, nmCid, cdUF) values ('0031', 'SANTOS', 'SP') matching (cdCid)");
        exec(db(), "update or insert into CADCEP (cdCid, cdCep, nmLogra) values ('0031', '11000031', 'RUA DO PORTO') "
                   "matching (cdCid, cdCep)");
        exec(db(), "delete from CADCID where cdCid = '0032'");
        qortest::MessageCatcher msg(QorAnswer::Yes);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        CepsDaCidade c;
        entraNosCepsDaCidade(w, "31", c);
        if (QTest::currentTestFailed())
            return;
        TQorGrid *grade = c.grade;
        QWidget *codigo = c.codigo;
        QCOMPARE(grade->AsStr(1, 1), QStringLiteral("11000031"));
        for (int i = 0; i < 3 && grade->CurrentCol() != 2; ++i)
            tecla(Qt::Key_Tab); // to the street
        QCOMPARE(grade->CurrentCol(), 2);
        tecla(Qt::Key_F5);
        QTRY_COMPARE(QApplication::focusWidget(), codigo);
        QCOMPARE(grade->AsStr(1, 1), QString());
        QTest::keyClicks(codigo, "32");
        tecla(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "NOVA");
        for (int i = 0; i < 8 && !focoNaGradeDeCeps(grade); ++i) {
            if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget()); e && e->objectName() == QLatin1String("cdUF"))
                QTest::keyClicks(e, "SP");
            tecla(Qt::Key_Tab);
        }
        QVERIFY(focoNaGradeDeCeps(grade));
        msg.clear();
        QTest::keyClicks(QApplication::focusWidget(), "12345678");
        QCOMPARE(grade->CurrentCol(), 1);
        QVERIFY2(grade->AsStr(1, grade->CurrentRow()).startsWith(QStringLiteral("1234")) || grade->EditorMode(),
                 qPrintable(grade->AsStr(1, grade->CurrentRow())));
        QCOMPARE(grade->AsStr(2, grade->CurrentRow()), QString());
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The blank row after a saved postal code, and Down from a filled row, start on "CEP": the
    // next code typed goes into the postal-code column (it went into the street's, as the
    // code column was read-only on the row left).
    void newPostalCodeRowStartsOnTheCode_data()
    {
        QTest::addColumn<bool>("desce"); // Down from the filled row, else Tab through a new one
        QTest::newRow("Tab after a saved row") << false;
        QTest::newRow("Down from a filled row") << true;
    }
    void newPostalCodeRowStartsOnTheCode()
    {
        QFETCH(bool, desce);
        exec(db(), "update or insert into CADCID (cdCid, nmCid, cdUF) values ('0033', 'GUARUJA', 'SP') matching (cdCid)");
        exec(db(), "delete from CADCEP where cdCid = '0033'");
        exec(db(), "insert into CADCEP (cdCid, cdCep, nmLogra) values ('0033', '11400033', 'RUA DA PRAIA')");
        qortest::MessageCatcher msg(QorAnswer::Yes);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        CepsDaCidade c;
        entraNosCepsDaCidade(w, "33", c);
        if (QTest::currentTestFailed())
            return;
        TQorGrid *grade = c.grade;
        QCOMPARE(grade->AsStr(2, 1), QStringLiteral("RUA DA PRAIA"));
        for (int i = 0; i < 3 && grade->CurrentCol() != 2; ++i)
            tecla(Qt::Key_Tab); // to the street of the filled row
        QCOMPARE(grade->CurrentCol(), 2);
        tecla(Qt::Key_Down);
        QCOMPARE(grade->CurrentRow(), 2);
        if (!desce) {
            // a new postal code typed through its row: Tab off the last column saves it
            QCOMPARE(grade->CurrentCol(), 1);
            QTest::keyClicks(QApplication::focusWidget(), "11400034");
            for (int i = 0; i < 3 && grade->CurrentCol() == 1; ++i)
                tecla(Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), "RUA DO FAROL");
            for (int i = 0; i < 3 && grade->CurrentCol() == 2; ++i)
                tecla(Qt::Key_Return);
            for (int i = 0; i < 3 && grade->CurrentRow() == 2; ++i)
                tecla(Qt::Key_Tab);
            QTRY_COMPARE(scalar(db(), "select nmLogra from CADCEP where cdCep = '11400034'"), QStringLiteral("RUA DO FAROL"));
            QCOMPARE(grade->CurrentRow(), 3);
        }
        const int nova = grade->CurrentRow();
        QCOMPARE(grade->CurrentCol(), 1);
        QTest::keyClicks(QApplication::focusWidget(), "11400035");
        for (int i = 0; i < 3 && grade->CurrentCol() == 1; ++i)
            tecla(Qt::Key_Return);
        QCOMPARE(grade->AsStr(1, nova), QStringLiteral("11400035"));
        QCOMPARE(grade->AsStr(2, nova), QString());
        QCOMPARE(grade->CurrentCol(), 2);
        QVERIFY2(msg.texts().filter(QStringLiteral("Salvar registro selecionado na tabela?")).size() == msg.texts().size(),
                 qPrintable(msg.texts().join(u'|')));
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ADM1500 filled by keys alone: the user, Tab to "Nome", the box, Tab through the read-only
    // list and out of it at its last cell; Shift+Tab back through it and out at its first cell
    // to "Nome"; F2 stores the right.
    void specialRightsFilledByKeys()
    {
        qortest::MessageCatcher msg(QorAnswer::Yes);
        exec(db(), "delete from ADMACESSOESP");
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        auto *f = qobject_cast<TfAdmAcessoEsp *>(
            qortest::abreTelaNoPrincipal(w, QStringLiteral("ADM1500"), QStringLiteral("ADMACESSOESP")));
        QVERIFY(f);
        QTRY_VERIFY(f->cdUsua->hasFocus());
        QTest::keyClicks(f->cdUsua, "adm");
        tecla(Qt::Key_Tab);
        QTRY_VERIFY(f->nmAcessoEsp->hasFocus());
        QTest::keyClicks(f->nmAcessoEsp, "ACESSO TESTE");
        tecla(Qt::Key_Tab);
        QTRY_VERIFY(f->idOK->hasFocus());
        tecla(Qt::Key_Space);
        tecla(Qt::Key_Tab);
        QTRY_VERIFY(f->gdAdmAcessoEsp->hasFocus());
        for (int i = 0; i < 12 && f->gdAdmAcessoEsp->hasFocus(); ++i)
            tecla(Qt::Key_Tab);
        QVERIFY(!f->gdAdmAcessoEsp->hasFocus());
        QVERIFY(f->isAncestorOf(QApplication::focusWidget()));
        tecla(Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(f->gdAdmAcessoEsp->hasFocus());
        for (int i = 0; i < 12 && f->gdAdmAcessoEsp->hasFocus(); ++i)
            tecla(Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(f->idOK->hasFocus());
        tecla(Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(f->nmAcessoEsp->hasFocus());
        tecla(Qt::Key_F2);
        QTRY_COMPARE(scalar(db(), "select nmAcessoEsp || idOK from ADMACESSOESP where cdUsua = 'adm'"),
                     QStringLiteral("ACESSO TESTES"));
        exec(db(), "delete from ADMACESSOESP");
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // SYS1400: a cell typed on the last row, Down, and "Sim" (Enter) on the real question: the
    // row is stored and the cursor stays in the grid, on its new row; the next key goes there,
    // not to the quick-access box.
    void gridKeepsTheCursorAfterTheRealQuestion()
    {
        exec(db(), "update or insert into SYSPARAM (cdParam, vlParam1) values ('IDIMPORTPRO_MOSTRABOTAO', 'N') "
                   "matching (cdParam)");
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        auto *f = qobject_cast<TfSysParam *>(
            qortest::abreTelaNoPrincipal(w, QStringLiteral("SYS1400"), QStringLiteral("SYSPARAM")));
        QVERIFY(f);
        QTRY_VERIFY(f->edFiltro->hasFocus());
        QTest::keyClicks(f->edFiltro, "IDIMPORTPRO_MOSTRA");
        tecla(Qt::Key_Tab);
        QTRY_VERIFY(f->bAtualizar->hasFocus());
        tecla(Qt::Key_Space);
        TQorGrid *g = f->gdParam;
        QTRY_COMPARE(g->AsStr(1, 1), QStringLiteral("IDIMPORTPRO_MOSTRABOTAO"));
        QCOMPARE(g->RowCount(), 1);
        g->setFocus();
        QTRY_VERIFY(g->hasFocus());
        g->MoveTo(2, 1);
        QTest::keyClicks(QApplication::focusWidget(), "S");
        QVERIFY(g->EditorMode());
        bool perguntou = false;
        qortest::naJanelaModal<QMessageBox>([&perguntou](QMessageBox *m) {
            perguntou = m->text() == QStringLiteral("Salvar registro selecionado na tabela?");
            QTest::keyClick(m, Qt::Key_Return);
        });
        tecla(Qt::Key_Down);
        QTRY_COMPARE(scalar(db(), "select vlParam1 from SYSPARAM where cdParam = 'IDIMPORTPRO_MOSTRABOTAO'"),
                     QStringLiteral("S"));
        QVERIFY(perguntou);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        // the focus the main window gives back as it is activated again (here, without a window
        // manager, the test activates it as one does)
        QCOMPARE(w.focusWidget(), static_cast<QWidget *>(g));
        if (!w.isActiveWindow()) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
        }
        auto foco = [] {
            QWidget *f = QApplication::focusWidget();
            return f ? QString::fromLatin1(f->metaObject()->className()) + u' ' + f->objectName() : QStringLiteral("none");
        };
        QTRY_VERIFY2(QApplication::focusWidget() == g, qPrintable(foco()));
        QVERIFY(!w.cbAbreTela->hasFocus());
        QCOMPARE(g->CurrentRow(), 2);
        // Esc or not, the next key goes to the grid: Up back to the stored row
        tecla(Qt::Key_Up);
        QCOMPARE(g->CurrentRow(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // SYS1400 in the main window, by keys as the operator goes: the list read, Tab into the
    // grid, Right to "Valor 1", a letter typed and Esc; Down leaves the row without "Salvar
    // registro selecionado na tabela?" (Esc undid the only typing) and the value stays stored.
    void gridRowWhoseTypingEscUndidAsksNothing()
    {
        exec(db(), "update or insert into SYSPARAM (cdParam, vlParam1) values ('AAA_TESTE_ESC', 'S') matching (cdParam)");
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        auto *f = qobject_cast<TfSysParam *>(
            qortest::abreTelaNoPrincipal(w, QStringLiteral("SYS1400"), QStringLiteral("SYSPARAM")));
        QVERIFY(f);
        QTRY_VERIFY(f->edFiltro->hasFocus());
        tecla(Qt::Key_Tab);
        QTRY_VERIFY(f->bAtualizar->hasFocus());
        tecla(Qt::Key_Return);
        TQorGrid *g = f->gdParam;
        QTRY_COMPARE(g->AsStr(1, 1), QStringLiteral("AAA_TESTE_ESC"));
        for (int i = 0; i < 8 && !g->hasFocus(); ++i)
            tecla(Qt::Key_Tab);
        QTRY_VERIFY(g->hasFocus());
        QCOMPARE(g->CurrentRow(), 1);
        tecla(Qt::Key_Right);
        QCOMPARE(g->CurrentCol(), 2);
        QTest::keyClicks(QApplication::focusWidget(), "z");
        QVERIFY(g->EditorMode());
        tecla(Qt::Key_Escape);
        QTRY_VERIFY(!g->EditorMode());
        QCOMPARE(g->AsStr(2, 1), QStringLiteral("S"));
        // a question, should one come, noted and declined
        QStringList perguntas;
        QTimer vigia;
        vigia.setInterval(20);
        connect(&vigia, &QTimer::timeout, &vigia, [&perguntas] {
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); m && m->isVisible()) {
                perguntas << m->text();
                m->reject();
            }
        });
        vigia.start();
        tecla(Qt::Key_Down);
        QTRY_COMPARE(g->CurrentRow(), 2);
        QCOMPARE(perguntas, QStringList());
        QCOMPARE(scalar(db(), "select vlParam1 from SYSPARAM where cdParam = 'AAA_TESTE_ESC'"), QStringLiteral("S"));
        exec(db(), "delete from SYSPARAM where cdParam = 'AAA_TESTE_ESC'");
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Ctrl+Tab and Ctrl+Shift+Tab out of a partner grid on its page land on a field the
    // operator sees and types into, never on the helper edit after the page control or a tab
    // bar.
    void partnerGridLeftByCtrlTabToAVisibleField()
    {
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *form = qortest::abreTelaNoPrincipal(w, QStringLiteral("CAD1400"), QStringLiteral("CADCLIFOR"));
        QVERIFY(form);
        QTRY_VERIFY(QApplication::focusWidget() && form->isAncestorOf(QApplication::focusWidget()));
        auto *pc = form->findChild<QTabWidget *>(QStringLiteral("PC"));
        QVERIFY(pc);
        for (const auto mods : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
            pc->setCurrentIndex(0);
            form->findChild<QWidget *>(QStringLiteral("CdCliFor"))->setFocus();
            QTRY_VERIFY(QApplication::focusWidget());
            tecla(Qt::Key_PageDown, Qt::ControlModifier);
            tecla(Qt::Key_PageDown, Qt::ControlModifier);
            QTRY_COMPARE(pc->tabText(pc->currentIndex()).trimmed(), QStringLiteral("Endereços"));
            QWidget *grade = QApplication::focusWidget();
            while (grade && !qobject_cast<QAbstractItemView *>(grade))
                grade = grade->parentWidget();
            QVERIFY(grade);
            tecla(Qt::Key_Tab, mods);
            QWidget *foco = QApplication::focusWidget();
            QVERIFY(foco && form->isAncestorOf(foco));
            QVERIFY2(foco->isVisible() && foco->width() > 1 && foco->height() > 1 && !qobject_cast<QTabBar *>(foco),
                     qPrintable(foco->objectName() + " " + foco->metaObject()->className()));
            // what is typed shows in it
            if (auto *e = qobject_cast<QLineEdit *>(foco)) {
                e->selectAll();
                QTest::keyClicks(foco, "X");
                QVERIFY(e->text().contains(u'X'));
            }
        }
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A field that refuses its own text (a document, a code, a mask, a number, a date) gives
    // it back selected after the message: the text typed next replaces it. The caret stood
    // after it: a whole CNPJ dropped the new digits and the refusal came back, a code had the
    // new one added to the old.
    void refusedTextTypedAgain_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tipoPessoa"); // typed in "Tipo Pessoa" on the way
        QTest::addColumn<QString>("recusado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("aceito");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("CNPJ") << "NuCpfCnpj" << "J" << "11222333000182" << "CPF/CNPJ Invalido" << "11222333000181"
                              << "11.222.333/0001-81";
        QTest::newRow("CPF") << "NuCpfCnpj" << "F" << "52998224724" << "CPF/CNPJ Invalido" << "52998224725"
                             << "529.982.247-25";
        QTest::newRow("segment code") << "cdSegmento" << "" << "77" << "Segmento não cadastrado" << "0001" << "0001";
        QTest::newRow("city code") << "CdCid" << "" << "9999" << "Cidade não cadastrada" << "0001" << "0001";
        QTest::newRow("region code") << "CdRegiao" << "" << "77" << "Região não Cadastrada" << "0003" << "0003";
        // (a number field takes no character that would make no number: a comma alone is one)
        QTest::newRow("number") << "PeDescFin" << "" << "," << "não é um valor de ponto flutuante válido" << "2,5"
                                << "2,5";
        QTest::newRow("date") << "dtNasc" << "" << "31022025" << "não é uma data válida" << "15031985" << "15/03/1985";
    }
    void refusedTextTypedAgain()
    {
        QFETCH(QString, campo);
        QFETCH(QString, tipoPessoa);
        QFETCH(QString, recusado);
        QFETCH(QString, mensagem);
        QFETCH(QString, aceito);
        QFETCH(QString, mostrado);
        for (const char *sql :
             {"update or insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CAMPINAS', 'SP') matching (cdCid)",
              "update or insert into CADSEGMENTO (cdSegmento, deSegmento) values ('0001', 'VAREJO') matching (cdSegmento)",
              "update or insert into CADREGIAO (CdRegiao, DeRegiao) values ('0003', 'NORTE') matching (CdRegiao)"})
            exec(db(), sql);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *form = qortest::abreTelaNoPrincipal(w, QStringLiteral("CAD1400"), QStringLiteral("CADCLIFOR"));
        QVERIFY(form);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CdCliFor"));
        // from the first field by Tab, the name and the person type typed on the way
        const QHash<QString, QString> caminho{{QStringLiteral("NmCliFor"), QStringLiteral("EMPRESA RECUSADA")},
                                              {QStringLiteral("TpPessoa"), tipoPessoa}};
        for (int i = 0; i < 60 && QApplication::focusWidget()->objectName() != campo; ++i) {
            QTest::keyClicks(QApplication::focusWidget(), caminho.value(QApplication::focusWidget()->objectName()));
            tecla(Qt::Key_Tab);
        }
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(edit);
        QCOMPARE(edit->objectName(), campo);
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
        QTest::keyClicks(edit, recusado);
        tecla(Qt::Key_Tab);
        QVERIFY2(msg.texts().value(0).contains(mensagem), qPrintable(msg.texts().join(u'|')));
        QCOMPARE(QApplication::focusWidget(), edit);
        msg.clear();
        QTest::keyClicks(QApplication::focusWidget(), aceito);
        QCOMPARE(edit->text(), mostrado);
        tecla(Qt::Key_Tab);
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
        QVERIFY(QApplication::focusWidget() != edit);
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A date a grid's cell refuses is told as a date field tells it, and stays in the cell's
    // editor, selected, to be typed again: Enter emptied the cell without a word, and a move
    // out of the cell kept a text no save could read.
    void refusedGridDateTypedAgain_data()
    {
        QTest::addColumn<QString>("recusado");
        QTest::addColumn<int>("saida"); // the key that would take the date out of the editor
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("29 February of a common year, Enter") << "29022021" << int(Qt::Key_Return)
                                                             << "'29/02/2021' não é uma data válida";
        QTest::newRow("31 February, short year, Enter") << "310285" << int(Qt::Key_Return)
                                                        << "'31/02/85' não é uma data válida";
        QTest::newRow("five digits, Enter") << "15031" << int(Qt::Key_Return) << "'15031' não é uma data válida";
        QTest::newRow("29 February of a common year, Down") << "29022021" << int(Qt::Key_Down)
                                                            << "'29/02/2021' não é uma data válida";
        QTest::newRow("29 February of a common year, F2") << "29022021" << int(Qt::Key_F2)
                                                          << "'29/02/2021' não é uma data válida";
        // a date of a year before 1900 is a slip of the keys: refused, in words that say so
        QTest::newRow("the year 1000, Enter") << "01011000" << int(Qt::Key_Return)
                                              << "'01/01/1000' não é uma data aceita: as datas vão de 01/01/1900 em diante";
        QTest::newRow("29 February 1900, Tab") << "29021900" << int(Qt::Key_Tab) << "'29/02/1900' não é uma data válida";
    }
    void refusedGridDateTypedAgain()
    {
        QFETCH(QString, recusado);
        QFETCH(int, saida);
        QFETCH(QString, mensagem);
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *form = qortest::abreTelaNoPrincipal(w, QStringLiteral("CAD1400"), QStringLiteral("CADCLIFOR"));
        QVERIFY(form);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CdCliFor"));
        auto *grade = form->findChild<TQorGrid *>(QStringLiteral("gdCadCliForCont"));
        QVERIFY(grade);
        // "Contatos" by its page key, then its "Dt. nasc." column by Tab from "Nome"
        for (int i = 0; i < 8 && !grade->isVisible(); ++i)
            tecla(Qt::Key_PageDown, Qt::ControlModifier);
        QTRY_VERIFY(QApplication::focusWidget() == grade || grade->isAncestorOf(QApplication::focusWidget()));
        tecla(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "ANA");
        tecla(Qt::Key_Return);
        for (int i = 0; i < 4 && grade->CurrentCol() != 6; ++i)
            tecla(Qt::Key_Tab);
        QCOMPARE(grade->Columns()->Items(grade->CurrentCol() - 1)->Title()->Caption(), QStringLiteral("Dt. nasc."));
        const int linha = grade->CurrentRow();
        msg.clear();
        QTest::keyClicks(QApplication::focusWidget(), recusado);
        tecla(Qt::Key(saida));
        QCOMPARE(msg.texts(), QStringList{mensagem});
        // the text stays in the cell's editor, selected, and the cell where it was
        QVERIFY(grade->InplaceEditor());
        QCOMPARE(grade->InplaceEditor()->text(), recusado);
        QCOMPARE(grade->InplaceEditor()->selectedText(), recusado);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grade->InplaceEditor()));
        QCOMPARE(grade->CurrentRow(), linha);
        QCOMPARE(grade->CurrentCol(), 6);
        msg.clear();
        QTest::keyClicks(QApplication::focusWidget(), "15031985");
        tecla(Qt::Key_Return);
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
        QVERIFY(!grade->InplaceEditor());
        QCOMPARE(grade->GetCell(6, linha)->Text(), QStringLiteral("15/03/1985"));
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A click away from a date a grid's cell refuses (another cell, or the screen's key) is
    // refused as Enter is: the message, the text kept in the cell's editor, selected. The
    // click closed the editor without a word, and F2 then saved the row with no date while
    // the cell still showed the digits typed.
    void clickAwayFromRefusedGridDate_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<int>("onde"); // where the click lands: another cell, the screen's key, the grid's empty part
        QTest::newRow("CAD1400 contacts, another cell") << "CAD1400" << 0;
        QTest::newRow("CAD1400 contacts, the partner's code") << "CAD1400" << 1;
        QTest::newRow("CAD1400 contacts, the grid below its rows") << "CAD1400" << 2;
        QTest::newRow("CAD1700 training, another cell") << "CAD1700" << 0;
        QTest::newRow("CAD1700 training, the employee's code") << "CAD1700" << 1;
        QTest::newRow("CAD1700 training, the grid below its rows") << "CAD1700" << 2;
    }
    void clickAwayFromRefusedGridDate()
    {
        QFETCH(QString, tela);
        QFETCH(int, onde);
        const bool naChave = onde == 1;
        const bool parceiro = tela == QLatin1String("CAD1400");
        exec(db(), "update or insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values "
                   "('000501', 'P CLIQUE', 'S', 'N', 'N') matching (cdCliFor)");
        exec(db(), "update or insert into CADCID (cdCid, nmCid, cdUF) values ('0501', 'CIDADE CLIQUE', 'SP') "
                   "matching (cdCid)");
        exec(db(), "update or insert into CADCEP (cdCid, cdCep, nmLogra) values ('0501', '05010000', 'RUA C') "
                   "matching (cdCid, cdCep)");
        exec(db(), "update or insert into CADFUNC (cdFunc, nmFunc, tpFunc, cdCid, cdCep) values ('0501', 'F CLIQUE', "
                   "'F', '0501', '05010000') matching (cdFunc)");
        exec(db(), "delete from CADCLIFORCONT where cdCliFor = '000501'");
        exec(db(), "delete from CADFUNCTREIN where cdFunc = '0501'");
        qortest::MessageCatcher msg(QorAnswer::Yes);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *form = parceiro ? qortest::abreTelaNoPrincipal(w, tela, QStringLiteral("CADCLIFOR"))
                                 : qortest::abreTelaNoPrincipal(w, tela, QStringLiteral("CADFUNC"));
        QVERIFY(form);
        auto *cadastro = qobject_cast<TfQorCadastro *>(form);
        QVERIFY(cadastro && cadastro->Chave);
        QWidget *chave = cadastro->Chave;
        QTRY_COMPARE(QApplication::focusWidget(), chave);
        QTest::keyClicks(chave, "501");
        tecla(Qt::Key_Return);
        // the employee's training grid is the one with a "Local" column
        TQorGrid *grade = form->findChild<TQorGrid *>(QStringLiteral("gdCadCliForCont"));
        for (TQorGrid *g : form->findChildren<TQorGrid *>())
            if (!parceiro && g->DataColCount() > 5 && g->Columns()->Items(4)->Title()->Caption() == QLatin1String("Local"))
                grade = g;
        QVERIFY(grade);
        for (int i = 0; i < 12 && !grade->isVisible(); ++i)
            tecla(Qt::Key_PageDown, Qt::ControlModifier);
        QTRY_VERIFY(QApplication::focusWidget() == grade || grade->isAncestorOf(QApplication::focusWidget()));
        // the contact's name first, then its birth date; the training's start is its first cell
        const int colData = parceiro ? 6 : 2;
        if (parceiro) {
            QTest::keyClicks(QApplication::focusWidget(), "ANA");
            tecla(Qt::Key_Return);
            for (int i = 0; i < 6 && grade->CurrentCol() != colData; ++i)
                tecla(Qt::Key_Tab);
        }
        QCOMPARE(grade->CurrentCol(), colData);
        const int linha = grade->CurrentRow();
        QTest::keyClicks(QApplication::focusWidget(), "29022021");
        tecla(Qt::Key_Return);
        QCOMPARE(msg.texts(), QStringList{QStringLiteral("'29/02/2021' não é uma data válida")});
        msg.clear();

        // the click away, through the window as the window system brings it
        QWidget *clicado = naChave ? chave : grade->viewport();
        const QPoint ponto = naChave ? QPoint(5, chave->height() / 2)
                             : onde == 2 ? QPoint(grade->viewport()->width() / 2, grade->viewport()->height() - 4)
                                         : grade->visualRect(grade->Model()->index(linha - 1, parceiro ? 1 : 4)).center();
        if (onde == 2)
            QVERIFY(!grade->indexAt(ponto).isValid());
        QVERIFY(clicado->rect().contains(ponto));
        QTest::mouseClick(clicado->window()->windowHandle(), Qt::LeftButton, {},
                          clicado->mapTo(clicado->window(), ponto));
        QTRY_COMPARE(msg.texts(), QStringList{QStringLiteral("'29/02/2021' não é uma data válida")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grade->InplaceEditor()));
        QCOMPARE(grade->InplaceEditor()->text(), QStringLiteral("29022021"));
        QCOMPARE(grade->InplaceEditor()->selectedText(), QStringLiteral("29022021"));
        QCOMPARE(grade->CurrentRow(), linha);
        QCOMPARE(grade->CurrentCol(), colData);

        // typed again over the selection, and the row saved with it
        msg.clear();
        QTest::keyClicks(QApplication::focusWidget(), "15031985");
        tecla(Qt::Key_Return);
        if (!parceiro) {
            // the training's end and description, which its save requires
            tecla(Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), "20031985");
            tecla(Qt::Key_Return);
            for (int i = 0; i < 8 && grade->CurrentCol() != 9; ++i)
                tecla(Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), "SEGURANCA");
            tecla(Qt::Key_Return);
        }
        tecla(Qt::Key_F2);
        for (const QString &t : msg.texts())
            QVERIFY2(!t.contains(QStringLiteral("DateTime")) && !t.contains(QStringLiteral("válida")), qPrintable(t));
        const QString gravada = parceiro
            ? scalar(db(), "select cast(dtNasc as varchar(10)) from CADCLIFORCONT where cdCliFor = '000501'")
            : scalar(db(), "select cast(dtInicio as varchar(10)) from CADFUNCTREIN where cdFunc = '0501'");
        QVERIFY2(gravada == QLatin1String("1985-03-15"), qPrintable(gravada + u'|' + msg.texts().join(u'|')));
        QCOMPARE(grade->AsStr(colData, linha), QStringLiteral("15/03/1985"));
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A name typed into a look-up's list without a pause reaches its search whole and in
    // order. The first letter opens the search; the letters after it are delivered to the
    // look-up's own window, as a window manager does until it has activated a newly shown
    // window (a search window of its own left them on a blocked window: "JOSE" searched "J").
    void lookupSearchTakesEveryKey_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("CAD1400 partners") << "CAD1400" << "CADCLIFOR" << "CdCliFor" << "NmCliFor" << "JOSE" << "000012"
                                          << "JOSE SILVA";
        QTest::newRow("PRD1100 products") << "PRD1100" << "PRDPESAGEMTRANSP" << "cdPro" << "dePro" << "SOJA" << "000022"
                                          << "SOJA EM GRAO";
    }
    void lookupSearchTakesEveryKey()
    {
        QFETCH(QString, tela);
        QFETCH(QString, objeto);
        QFETCH(QString, campo);
        QFETCH(QString, descricao);
        QFETCH(QString, digitado);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        for (const char *sql :
             {"update or insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('000011', 'JOAO "
              "PEREIRA', 'S', 'N', 'N') matching (cdCliFor)",
              "update or insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('000012', 'JOSE "
              "SILVA', 'S', 'N', 'N') matching (cdCliFor)",
              "update or insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('000013', 'JULIA "
              "COSTA', 'S', 'N', 'N') matching (cdCliFor)",
              "update or insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) values ('000011', '01', 'S') "
              "matching (CdCliForFil, CdFilial)",
              "update or insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) values ('000012', '01', 'S') "
              "matching (CdCliForFil, CdFilial)",
              "update or insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) values ('000013', '01', 'S') "
              "matching (CdCliForFil, CdFilial)",
              "update or insert into CADPRO (cdPro, tpPro, dePro, idAtivo) values ('000021', 'P', 'SAL GROSSO', 'S') matching (cdPro)",
              "update or insert into CADPRO (cdPro, tpPro, dePro, idAtivo) values ('000022', 'P', 'SOJA EM GRAO', 'S') matching (cdPro)",
              "update or insert into CADPRO (cdPro, tpPro, dePro, idAtivo) values ('000023', 'P', 'SORGO', 'S') matching (cdPro)"})
            exec(db(), sql);
        pRegistraConsultas();
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *form = qortest::abreTelaNoPrincipal(w, tela, objeto);
        QVERIFY(form);
        auto *codigoEdit = form->findChild<QLineEdit *>(campo);
        auto *descricaoEdit = form->findChild<QLineEdit *>(descricao);
        QVERIFY(codigoEdit && descricaoEdit);
        codigoEdit->setFocus();
        QTRY_VERIFY(codigoEdit->hasFocus());
        QString buscado;
        Passos p;
        p.quando<TfCnsBase>([&](TfCnsBase *f) {
            QWindow *janela = f->windowHandle();
            QVERIFY(janela);
            // a look-up that opens empty is filled first (Ctrl+A in its list)
            auto *grade = f->findChild<QAbstractItemView *>(QStringLiteral("SG"));
            if (auto *b = qobject_cast<TfCnsGradeBase *>(f))
                grade = b->Grade;
            QVERIFY(grade);
            if (grade->model()->rowCount() == 0)
                QTest::keyClick(janela, Qt::Key_A, Qt::ControlModifier);
            QTRY_VERIFY(grade->model()->rowCount() > 0);
            // queued before the first letter: runs while its search is open
            QTimer::singleShot(0, f, [&, janela, f] {
                for (QChar c : digitado.mid(1))
                    QTest::keyClick(janela, c.toLatin1());
                const QList<TQorSearchDialog *> caixas = f->findChildren<TQorSearchDialog *>();
                for (TQorSearchDialog *caixa : caixas)
                    if (caixa->isVisible())
                        buscado = caixa->SearchText();
                QTest::keyClick(janela, Qt::Key_Return); // "Pesquisar"
                for (TQorSearchDialog *caixa : caixas)
                    if (caixa->isVisible())
                        caixa->reject(); // the Enter was lost too
            });
            QTest::keyClick(janela, digitado.at(0).toLatin1());
            QTest::keyClick(janela, Qt::Key_Return); // the row found
        });
        tecla(Qt::Key_F4);
        QTRY_COMPARE(p.feitos, 1);
        QCOMPARE(buscado.toUpper(), digitado);
        QTRY_COMPARE(codigoEdit->text(), codigo);
        QTRY_COMPARE(descricaoEdit->text(), nome);
        // (the truck screen may tell about its scale's port: only the search's word counts)
        QVERIFY2(!msg.texts().contains(QStringLiteral("A pesquisa não encontrou resultados")),
                 qPrintable(msg.texts().join(QLatin1Char('\n'))));
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The condensed partner screen, opened as its menu entry's parameter says: Tab follows its
    // own order (the notes after both groups, though they sit beside them), and a partner typed
    // from the key to the notes is saved by F2 as a client.
    void condensedPartnerScreenByKeys()
    {
        qortest::MessageCatcher msg(QorAnswer::Yes);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        QWidget *form = qortest::abreTelaNoPrincipal(w, QStringLiteral("CAD1400"), QStringLiteral("CADCLIFOR"),
                                            QStringLiteral("TELA_RESUMIDA"));
        QVERIFY(form);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CdCliFor"));
        const struct
        {
            const char *campo;
            const char *digitado;
        } passos[] = {{"CdCliFor", "77"},          {"NmCliFor", "MARIA RESUMIDA"}, {"NuCpfCnpj", "52998224725"},
                      {"dtNasc", "01021980"},      {"IdAprovado", ""},             {"DeEndereco", "RUA DAS FLORES"},
                      {"deBairro", "CENTRO"},      {"CdCid", ""},                  {"CdCep", ""},
                      {"NuFone", "5555-1234"},     {"DeEmail", "maria@exemplo.com"}, {"DeObs", "cliente novo"}};
        for (const auto &p : passos) {
            QWidget *f = QApplication::focusWidget();
            QVERIFY(f && form->isAncestorOf(f));
            QCOMPARE(f->objectName(), QString::fromLatin1(p.campo));
            QTest::keyClicks(f, p.digitado);
            if (qstrcmp(p.campo, "DeObs") != 0)
                tecla(Qt::Key_Tab);
        }
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(QLatin1Char('\n'))));
        tecla(Qt::Key_F2);
        // a new partner takes the next number, not the one typed
        QTRY_COMPARE(scalar(db(), "select count(*) from CADCLIFOR where nmCliFor = 'MARIA RESUMIDA'"), QStringLiteral("1"));
        QCOMPARE(scalar(db(), "select nuCpfCnpj || '|' || tpPessoa || '|' || idCli || '|' || idAprovado || '|' || "
                              "deEmail from CADCLIFOR where nmCliFor = 'MARIA RESUMIDA'"),
                 QStringLiteral("52998224725|F|S|S|maria@exemplo.com"));
        QCOMPARE(msg.texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The access rights opened from the quick-access box: every column of the grid in sight,
    // the last ("Parâmetro") whole, after the launcher widened the columns to their titles.
    void accessRightsShowEveryColumn()
    {
        qortest::MessageCatcher msg(QorAnswer::Ok);
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.resize(1280, 860);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.cbAbreTela->setEnabled(true);
        w.cbAbreTela->setFocus();
        w.cbAbreTela->clearEditText();
        qortest::typeText(w.cbAbreTela, QStringLiteral("adm1700"));
        QTest::keyClick(w.cbAbreTela, Qt::Key_Return);
        QTRY_VERIFY(w.mdiArea->activeSubWindow());
        QWidget *form = fTelaDaJanela(w.mdiArea->activeSubWindow());
        QVERIFY(form);
        QCOMPARE(form->windowTitle().left(7), QStringLiteral("ADM1700"));
        auto *g = form->findChild<QAbstractItemView *>(QStringLiteral("tbAdmAcesso"));
        auto *grade = qobject_cast<QTableView *>(g);
        QVERIFY(grade);
        QTRY_VERIFY(grade->isVisible() && grade->viewport()->width() > 0);
        QCoreApplication::processEvents();
        const int ultima = grade->horizontalHeader()->logicalIndexAt(grade->horizontalHeader()->length() - 1);
        QCOMPARE(grade->model()->headerData(ultima, Qt::Horizontal).toString(), QStringLiteral("Parâmetro"));
        const int fim = grade->columnViewportPosition(ultima) + grade->columnWidth(ultima);
        QVERIFY2(fim <= grade->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(fim).arg(grade->viewport()->width())));
        QCOMPARE(grade->horizontalScrollBar()->maximum(), 0);
        // the window as wide as its grid needs, inside the area
        QVERIFY(w.mdiArea->activeSubWindow()->geometry().right() <= w.mdiArea->viewport()->width());
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
QOR_DB_TEST(TestTecladoTelas)

#include "tst_teclado.moc"
