/*
 * Checks the reminders run, pLembretes, together with the about box and the quick help screen.
 * Reminder tests change rows in a freshly seeded database, call pLembretes, then read the agenda
 * tables back with SQL or inspect the messages it raised. Screen tests build the dialog or a real
 * main window, open the help through fAbreTela or menu keys, and measure geometry, focus and
 * closing. The tests share the database held by the class, the logged-in user and branch, and the
 * bNaoFocar flag, so setup and teardown around each test must restore them.
 */
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"

#include "QorControls.h"
#include "UQorAbout.h"
#include "UQorChamaTela.h"
#include "UQorInstalacao.h"
#include "UQorControles.h"
#include "UQorJanelaTela.h"
#include "UQorLembretes.h"
#include "UQorLogPane.h"
#include "UQorLogin.h"
#include "UQorQuickHelp.h"
#include "UQorTelas.h"
#include "USys0001.h"

#include <QComboBox>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// Qt Test calls init() and cleanup() around each test function, and around each row of a
// data-driven one, so no test sees rows written by another. An expected number such as agenda code
// 000001 relies on that fresh start.
class TestLembretes : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    // Dereferences m_db unchecked, so it is valid just between init() and cleanup().
    fb::Attachment &db() { return m_db->db(); }
    // Returns one string per row with the columns joined by '|', as in "000001|CN|0001|N|adm", so
    // a whole result set compares against a string list. Give the query an "order by" when more
    // than one row can come back, since the list keeps the fetch order.
    QStringList linhas(const QString &sql)
    {
        QStringList l;
        // The query runs in its own transaction, begun after the code under test has finished, so
        // what it reads back is what that code committed.
        fb::Transaction tr(db());
        fb::Statement st(db(), tr, sql);
        st.execute();
        while (st.fetch()) {
            QStringList campos;
            // Null becomes an empty field, so a null and a blank column look the same here.
            // Trimming removes the padding of fixed-width columns, which would otherwise break the
            // comparisons.
            for (int i = 0; i < st.columnCount(); ++i)
                campos << (st.isNull(i) ? QString() : st.text(i).trimmed());
            l << campos.join('|');
        }
        st.close();
        tr.commit();
        return l;
    }

private slots:
    // Seeds one due case for each kind of reminder plus some that must stay silent. Dates are
    // relative to current_date, so the cases remain due whatever day the tests run.
    void init()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        // This user ends up in cdUsuaInc of the agenda rows, which agenda() compares with "adm".
        pDefineUsuario("adm");
        // Cleared here because pLembretes can set it, and startScreens() proves nothing unless it
        // starts out false.
        bNaoFocar = false;
        auto &d = db();
        qortest::exec(d, "insert into ADMUSUA (cdUsua, nmUsua) values ('ope', 'OPERADOR')");
        qortest::exec(d, "insert into ADMUSUA (cdUsua, nmUsua) values ('vnd', 'VENDEDOR')");
        // a licence warned today, one long expired
        qortest::exec(d, "insert into CADFUNC (cdFunc, nmFunc, DtVctoCnh, DtAvisaVctoCnh) values "
                         "('0001', 'JOSE', current_date + 20, current_date)");
        // ANA has no DtAvisaVctoCnh, and agenda() expects no CN entry for her although her licence
        // ran out 30 days ago. Her CF entry comes from the event inserted further down.
        qortest::exec(d, "insert into CADFUNC (cdFunc, nmFunc, DtVctoCnh) values ('0002', 'ANA', current_date - 30)");
        // a part whose distance has been reached
        qortest::exec(d, "insert into CADPRO (cdPro, dePro, VdUtilKm) values ('000010', 'OLEO', 10000)");
        // With the part's life of 10000 and the change at 12000 below, the next change falls due
        // at 22000. The vehicle stands at 25000, so the reminder is due.
        qortest::exec(d, "insert into CADVEIC (cdVeic, deVeic, nuPlaca, VLKMATUAL) values ('0001', 'CAMINHAO', 'ABC1234', 25000)");
        // The agenda refers to this row as 0010001, the sequence 001 followed by the vehicle 0001.
        qortest::exec(d, "insert into CADVEICMANUPRE (CDVEIC, nuseq, CDPRO, KMVEICTRO, DELEMBR) values "
                         "('0001', '001', '000010', 12000, 'trocar oleo')");
        qortest::exec(d, "insert into CADEVENTOS_GEN (nuseq, cdFunc, De_Evento, id_ORIGEM, dtvalidade) values "
                         "('000001', '0002', 'CURSO DE EMPILHADEIRA', 'CADFUNC', current_date - 1)");
        // The notice day is the contract's end plus a negative offset: five days ahead minus 5
        // gives today, so the reminder is due now.
        qortest::exec(d, "insert into CADCLIFOR (cdCliFor, nmCliFor, dtValContrato, NuDiasValAvisaContrato) values "
                         "('000100', 'CLIENTE UM', current_date + 5, -5)");
        // An offset of zero puts the notice on the last day itself. This client gets no row in
        // CADCLIFORUSUA, which gives the case of a reminder without users.
        qortest::exec(d, "insert into CADCLIFOR (cdCliFor, nmCliFor, dtValContrato, NuDiasValAvisaContrato) values "
                         "('000200', 'CLIENTE DOIS', current_date, 0)");
        qortest::exec(d, "insert into CADCLIFORUSUA (CdClifor, CdUsua) values ('000100', 'vnd')");
        // Turns the agenda on for the seeded database. Tests that want it quiet set this flag back
        // to 'N'.
        qortest::exec(d, "update sysconfig set IDCNSCADAGEND_INI = 'S'");
    }
    // Undoes the state that lives outside the database as well, since the flag and the login would
    // otherwise carry over into the next test. The database goes last.
    void cleanup()
    {
        bNaoFocar = false;
        qortest::clearLogin();
        m_db.reset();
    }

    // Runs the whole agenda once against the seeded rows, checks what was written and for whom,
    // then runs it again to show that the same day is not entered twice.
    void agenda()
    {
        qortest::MessageCatcher msgs;
        pLembretes(nullptr);
        QVERIFY2(msgs.texts().isEmpty(), qPrintable(msgs.texts().join('\n')));
        // The codes follow the order in which the kinds are handled: licence, vehicle part, event,
        // then the two contracts. A change in that order renumbers the rows and breaks the lookups
        // by CdAgend below.
        const QStringList agenda = linhas("select CdAgend, IdOrig, CdOrig, idEsconder, cdUsuaInc from cadagend order by CdAgend");
        QCOMPARE(agenda, (QStringList{"000001|CN|0001|N|adm", "000002|CV|0010001|N|adm", "000003|CF|0002|N|adm",
                                      "000004|CL|000100|N|adm", "000005|CL|000200|N|adm"}));
        QCOMPARE(qortest::scalar(db(), "select Deagend from cadagend where CdAgend = '000001'"), QString("CNH DE: JOSE"));
        // Compares the start of the text alone, because the date that follows moves with the day
        // of the run.
        QVERIFY(qortest::scalar(db(), "select DeAgendLong from cadagend where CdAgend = '000001'")
                    .startsWith("0001 - CNH de JOSE válido até o dia "));
        QCOMPARE(qortest::scalar(db(), "select count(*) from cadagend where DtAgend = current_date and IdOrig = 'CN'"), QString("1"));
        QVERIFY(qortest::scalar(db(), "select DeAgendLong from cadagend where CdAgend = '000004'")
                    .startsWith("CONTRATO DO CLIENTE 000100 - \"CLIENTE UM\" IRÁ VENCER DIA: "));
        // The value depends on the clock, so the test fixes just its length of four characters.
        QCOMPARE(qortest::scalar(db(), "select hr from cadagend where CdAgend = '000001'").size(), 4);
        // every user for the first three kinds, the client's users for a contract
        QCOMPARE(linhas("select CdUsua from cadagendusua where CdAgend = '000002' order by CdUsua"),
                 (QStringList{"adm", "ope", "vnd"}));
        QCOMPARE(linhas("select CdUsua from cadagendusua where CdAgend = '000004'"), QStringList{"vnd"});
        QVERIFY(linhas("select CdUsua from cadagendusua where CdAgend = '000005'").isEmpty());
        // audited
        QCOMPARE(qortest::scalar(db(), "select count(*) from syslog where nmTabela = 'CADAGEND'"), QString("5"));

        // a second run the same day adds nothing
        pLembretes(nullptr);
        QCOMPARE(qortest::scalar(db(), "select count(*) from cadagend"), QString("5"));
        // Three reminders for three users each make 9, the first contract adds 1 for 'vnd' and the
        // second adds none, so 10. The same total after the second run shows that the user rows
        // were not repeated either.
        QCOMPARE(qortest::scalar(db(), "select count(*) from cadagendusua"), QString("10"));
    }

    // A failing write rolls back every agenda statement of the run.
    void failedWrite()
    {
        // Takes the pair 000003/ope in advance, so the run fails when it gives its third reminder
        // to that user. By then earlier reminders have been written, which makes the zero count at
        // the end a real test of the rollback.
        qortest::exec(db(), "insert into cadagendusua (CdAgend, CdUsua) values ('000003', 'ope')");
        qortest::MessageCatcher msgs;
        pLembretes(nullptr);
        // Two messages are expected in this order: the database error first, then the one saying
        // that the day's agenda could not be loaded.
        QCOMPARE(msgs.texts().size(), 2);
        QVERIFY(msgs.texts()[0].startsWith("Ocorreu o seguinte erro na execução: "));
        QCOMPARE(msgs.texts()[1], QString("Não foi possível Carregar o Agendamento do Dia"));
        QCOMPARE(qortest::scalar(db(), "select count(*) from cadagend"), QString("0"));
    }

    void switchedOff()
    {
        qortest::exec(db(), "update sysconfig set IDCNSCADAGEND_INI = 'N', IDSYS_AVISO_VEIC = 'N'");
        // The insurance warning is made due on purpose: its notice date was yesterday. With both
        // switches at 'N', the silence below comes from the switches and not from a lack of data.
        qortest::exec(db(), "update CADVEIC set dtAviso = current_date - 1, dtVcto = current_date + 9");
        qortest::MessageCatcher msgs;
        pLembretes(nullptr);
        QVERIFY(msgs.texts().isEmpty());
        QCOMPARE(qortest::scalar(db(), "select count(*) from cadagend"), QString("0"));
    }

    // The insurance notice comes back until OK; "Atenção" shows it again.
    void vehicleNotice()
    {
        qortest::exec(db(), "update sysconfig set IDCNSCADAGEND_INI = 'N', IDSYS_AVISO_VEIC = 'S'");
        // One vehicle with two due notices, one in dtAviso and one in dtAvisoTerc, must give two
        // lines. The long description is there to show the cut at 25 characters, ending in "DE
        // EN".
        qortest::exec(db(), "update CADVEIC set deVeic = 'CAMINHAO TRUCK AZUL DE ENTREGAS', dtAviso = current_date - 1, "
                            "dtVcto = '2027-01-10', dtAvisoTerc = current_date, dtVctoTerc = '2027-02-20'");
        // This notice date is three days ahead, so vehicle 0002 must not appear in the text.
        qortest::exec(db(), "insert into CADVEIC (cdVeic, deVeic, nuPlaca, dtAviso, dtVcto) values "
                            "('0002', 'CARRO', 'XYZ9876', current_date + 3, current_date + 30)");
        QList<QorMessageRequest> pedidos;
        // The presenter stands in for the user and records each request. The request is appended
        // before the size is tested, so the first two get Ignore and the third gets Ok: three
        // requests in all. The list is captured by reference and must outlive the presenter, hence
        // its earlier declaration.
        qordialogs::ScopedPresenter p(QorMessagePresenter([&](const QorMessageRequest &r) {
            pedidos << r;
            return pedidos.size() < 3 ? QorAnswer::Ignore : QorAnswer::Ok;
        }));
        pLembretes(nullptr);
        QCOMPARE(pedidos.size(), 3);
        const QorMessageRequest &r = pedidos.first();
        QCOMPARE(r.kind, QorMessageRequest::Warning);
        QCOMPARE(r.buttons.size(), 2);
        QCOMPARE(r.buttons.first().caption, QString("Atenção"));
        QCOMPARE(r.buttons.first().answer, QorAnswer::Ignore);
        // The plate is stored as ABC1234 and shown with a hyphen, and the dates appear as
        // day/month/year. Fixed due dates in the update above let the whole text be compared.
        QCOMPARE(r.text, QString("Veículos com seguro perto do vencimento: \n\n"
                                 "Cod: 0001 - Placa: ABC-1234 - Vcto: 10/01/2027 - Desc: CAMINHAO TRUCK AZUL DE EN\n"
                                 "Cod: 0001 - Placa: ABC-1234 - Vcto: 20/02/2027 - Desc: CAMINHAO TRUCK AZUL DE EN\n"));
        QCOMPARE(pedidos[2].text, r.text);
    }

    // With IDSRVORDFUNC at 'S' the run must leave bNaoFocar set, even though the agenda is off and
    // no parent window is passed.
    void startScreens()
    {
        qortest::exec(db(), "update sysconfig set IDCNSCADAGEND_INI = 'N'");
        qortest::exec(db(), "update sysparam set vlparam1 = 'S' where cdparam = 'IDSRVORDFUNC'");
        qortest::MessageCatcher msgs;
        pLembretes(nullptr);
        QVERIFY(bNaoFocar);
        QVERIFY(msgs.texts().isEmpty());
    }

    // Builds the dialog three times, because its labels are filled on construction: with the
    // version of a new database, with an edited version and contacts, and with the version row
    // deleted.
    void aboutBox()
    {
        QTemporaryDir cfg;
        // Points user settings at a temporary folder before any QSettings object is made.
        // Otherwise the test would read and overwrite the settings of whoever runs it, and the
        // check for empty contacts would depend on that machine.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cfg.path());
        {
            TfQorAbout f;
            QCOMPARE(f.windowTitle(), QString("Sobre..."));
            QCOMPARE(f.size(), QSize(508, 221));
            // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
            QCOMPARE(f.minimumSize(), f.maximumSize());
            // a new database carries the version of the program that made it
            QCOMPARE(f.lbVersao->text(), QStringLiteral("Versão ") + QString::fromLatin1(kVersaoPrograma));
            QCOMPARE(f.bOK->text(), QString("  OK"));
            // nothing is invented: without settings the contacts stay empty
            QVERIFY(f.lbNome->text().isEmpty() && f.lbFone->text().isEmpty() && f.lbSite->text().isEmpty());
            QVERIFY(TfQorAbout::fLink(f.lbEmail1).isEmpty());
        }
        qortest::exec(db(), "update sysparam set vlparam1 = '2.4.1' where cdparam = 'PAF_VERSAO'");
        QSettings s(QStringLiteral("Qorvane"), QStringLiteral("Qorvane"));
        s.setValue(kQorSobreSiteKey, "www.exemplo.com.br");
        s.setValue(kQorSobreEmail1Key, "suporte@exemplo.com.br");
        // Writes the values out before the next dialog reads them.
        s.sync();
        {
            TfQorAbout f;
            QCOMPARE(f.lbVersao->text(), QString("Versão 2.4.1"));
            QCOMPARE(TfQorAbout::fLink(f.lbSite), QString("http://www.exemplo.com.br"));
            QCOMPARE(TfQorAbout::fLink(f.lbEmail1), QString("mailto:suporte@exemplo.com.br"));
            QVERIFY(f.lbEmail1->openExternalLinks());
        }
        qortest::exec(db(), "delete from sysparam where cdparam = 'PAF_VERSAO'");
        TfQorAbout f;
        // A missing version row gives the placeholder XXXX, not an empty label or the program's
        // own version.
        QCOMPARE(f.lbVersao->text(), QString("Versão XXXX"));
    }

    // The keys of the main window, the pages and the truck screen's directions are listed too.
    void quickHelpListsTheWindowKeys_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::newRow("F12") << "- F12        : Acesso rápido";
        QTest::newRow("Ctrl+F4") << "- Ctrl + F4  : Fechar a tela";
        QTest::newRow("Ctrl+Tab") << "- Ctrl + Tab : Tela usada antes";
        QTest::newRow("Esc closes") << "- Esc        : Fechar a tela (*)";
        QTest::newRow("Esc in a cell") << "- Esc           : Desfazer a célula";
        QTest::newRow("out of a grid") << "- Ctrl + Tab    : Sair da grade";
        QTest::newRow("back out of a grid") << "- Ctrl+Shift+Tab: Voltar da grade";
        QTest::newRow("look-up choice") << "- Enter   : Escolher o registro";
        QTest::newRow("look-up cancel") << "- Esc     : Cancelar a consulta";
        QTest::newRow("look-up refresh") << "- Alt + Z : Atualiza a lista";
        QTest::newRow("Ctrl+PgDn") << "- Ctrl + PgDn: Próxima página";
        QTest::newRow("Ctrl+PgUp") << "- Ctrl + PgUp: Página anterior";
        QTest::newRow("Alt+E") << "- Alt + E: Entrada";
        QTest::newRow("Alt+D") << "- Alt + D: Saída";
    }
    void quickHelpListsTheWindowKeys()
    {
        QFETCH(QString, linha);
        QVERIFY(TfQorQuickHelp::fLinhas().contains(linha));
        // after the lines of the form components, which keep their places
        QVERIFY(TfQorQuickHelp::fLinhas().indexOf(linha) > 24);
    }

    // Opens the help in a real main window and checks its text, its docking beside the
    // quick-access panel, that a second opening reuses the window, and that the button closes it.
    void quickHelp()
    {
        QCOMPARE(TfQorQuickHelp::fLinhas().size(), 47);
        QCOMPARE(TfQorQuickHelp::fLinhas().at(24), QString("- Ctrl + F: Abre a tela de procura"));
        pDefineFilial("01"); // logged in with a branch: the activation asks for nothing
        pDefineNomeFilial("MATRIZ");
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        // Clears any maximised state so that the resize takes effect. The expected height and
        // position are still computed from the live window, not from 1000 by 700.
        w.setWindowState(Qt::WindowNoState);
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        pRegistraTelas();
        QCOMPARE(fAbreTela(&w, QString(), "QUICKHELP"), 0);
        // The help may not be the active subwindow yet, so the first one in the list serves as a
        // fallback.
        auto *sub = w.mdiArea->activeSubWindow() ? w.mdiArea->activeSubWindow() : w.mdiArea->subWindowList().value(0);
        QVERIFY(sub);
        auto *f = qobject_cast<TfQorQuickHelp *>(fTelaDaJanela(sub));
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QString("Ajuda rápida"));
        QCOMPARE(f->mmAjuda->toPlainText(), TfQorQuickHelp::fLinhas().join('\n'));
        QCOMPARE(f->mmAjuda->toPlainText().split('\n').at(20), QString("   "));
        QVERIFY(!f->mmAjuda->isEnabled());
        QCOMPARE(f->bFechar->toolTip(), QString("Fecha a tela de ajuda rápida"));
        QVERIFY(sub->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(sub->width(), 294);
        QCOMPARE(sub->height(), w.height() - 130);
        // beside the quick-access panel, 5 pixels from it
        const int painel = w.mdiArea->viewport()->mapFrom(&w, w.pnAcessoRapido->mapTo(&w, QPoint(0, 0))).x();
        // QRect::right() is left + width - 1, so one is added to get the true outer edge before
        // comparing it with the 5 pixel gap.
        QCOMPARE(sub->geometry().right() + 1, painel - 5);
        // opened again: the same window
        QCOMPARE(fAbreTela(&w, QString(), "QUICKHELP"), 0);
        QCOMPARE(w.mdiArea->subWindowList().size(), 1);
        QTest::mouseClick(f->bFechar, Qt::LeftButton);
        QTRY_COMPARE(w.mdiArea->subWindowList().size(), 0);
    }

    // Opened from a weighing screen's "Ajuda": the keyboard is on the help (Esc and Alt+F
    // close it, nothing goes to the quick-access box), it covers no live weight and none of
    // its lines wraps.
    void quickHelpByKeysBesideTheLiveWeight()
    {
        pDefineFilial("01");
        pDefineNomeFilial("MATRIZ");
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.setWindowState(Qt::WindowNoState);
        w.resize(1000, 700);
        w.show();
        // Focus checks and key events need an active window; without one, focusWidget() can be
        // null.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        pRegistraTelas();
        // a weighing screen with its live weight at its right, under where the help docks
        auto *pesagem = new QWidget;
        // A plain widget with these two object names is enough for the help to treat it as a
        // weighing screen with a live weight.
        pesagem->setObjectName("fPrdPesagemTransp");
        auto *peso = new QLineEdit(pesagem);
        peso->setObjectName("vlPesoAtual");
        auto *sub = w.mdiArea->addSubWindow(pesagem);
        sub->setGeometry(0, 0, w.mdiArea->viewport()->width(), 300);
        sub->show();
        // Placed after show(), when the width is final. The field ends 60 pixels short of the
        // right edge (260 - 200), in the strip where the help would normally dock.
        peso->setGeometry(pesagem->width() - 260, 20, 200, 40);
        peso->show();
        // Runs the same check for both closing keys, Esc and Alt+F, opening a new help window each
        // time.
        for (const auto &tecla : {std::pair{Qt::Key_Escape, Qt::NoModifier}, std::pair{Qt::Key_F, Qt::AltModifier}}) {
            // Focus starts in the quick-access box, so the test fails if opening the help does not
            // move it. The box is emptied to reveal any key that lands there by mistake.
            w.cbAbreTela->setFocus();
            w.cbAbreTela->setCurrentText(QString());
            QCOMPARE(fAbreTela(pesagem, QString(), "QUICKHELP"), 0);
            TfQorQuickHelp *f = nullptr;
            for (QMdiSubWindow *s : w.mdiArea->subWindowList())
                if (auto *q = qobject_cast<TfQorQuickHelp *>(fTelaDaJanela(s)))
                    f = q;
            QVERIFY(f);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->bFechar));
            const QRect ajuda = fJanelaDaTela(f)->geometry();
            // Both rectangles must be in viewport coordinates for intersects() to mean anything,
            // so the field is mapped out of its own screen first.
            const QRect vivo(peso->mapTo(w.mdiArea->viewport(), QPoint(0, 0)), peso->size());
            QVERIFY2(!ajuda.intersects(vivo), qPrintable(QString("%1,%2 %3x%4").arg(ajuda.x()).arg(ajuda.y())
                                                             .arg(ajuda.width()).arg(ajuda.height())));
            QCOMPARE(ajuda.width(), 294);
            const QFontMetrics fm(f->mmAjuda->font());
            for (const QString &l : TfQorQuickHelp::fLinhas())
                QVERIFY2(fm.horizontalAdvance(l) <= f->mmAjuda->viewport()->width(), qPrintable(l));
            QTest::keyClick(QApplication::focusWidget(), tecla.first, tecla.second);
            // The one window left is the weighing screen.
            QTRY_COMPARE(w.mdiArea->subWindowList().size(), 1);
            QCOMPARE(w.cbAbreTela->currentText(), QString());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // gone, as the event loop does
        }
    }

    // Opened by its menu's keys over the timed weighing with the log pane shown: the help
    // lies inside the free workspace above the pane, "Fechar" in sight (it ran under the pane).
    void quickHelpAboveTheLogPane()
    {
        qortest::MessageCatcher msg(QorAnswer::Ok);
        pDefineFilial("01");
        pDefineEmpresa("01");
        pDefineNomeFilial("MATRIZ");
        TfSys0001 w(nullptr, TfSys0001::Inicio::SemInicializacao);
        w.setWindowState(Qt::WindowNoState);
        w.resize(1200, 850);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The menu must be built before the test can open the weighing screen and use its keys.
        w.pAtlzMenu();
        pMostraLog(); // as a lost connection shows it
        QTRY_VERIFY(w.reLog->isVisible());
        QCOMPARE(fAbreTela(&w, QStringLiteral("PRD1400"), QStringLiteral("PRDPESAGEMTIMER")), 0);
        QTRY_VERIFY(w.mdiArea->activeSubWindow());
        QWidget *pesagem = fTelaDaJanela(w.mdiArea->activeSubWindow());
        // Waits until focus is inside the weighing screen, because the next key goes to whichever
        // widget has it and must open that screen's menu.
        QTRY_VERIFY(QApplication::focusWidget() && pesagem->isAncestorOf(QApplication::focusWidget()));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
        TfQorQuickHelp *f = nullptr;
        // The lambda runs again on each retry, since the help may appear some time after the key
        // press.
        QTRY_VERIFY([&] {
            for (QMdiSubWindow *s : w.mdiArea->subWindowList())
                if (auto *q = qobject_cast<TfQorQuickHelp *>(fTelaDaJanela(s)))
                    f = q;
            return f != nullptr;
        }());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->bFechar));

        QWidget *livre = w.mdiArea->viewport();
        // The viewport is the part of the workspace left free by the log pane, so lying inside it
        // means lying above the pane.
        const QRect area = livre->rect();
        const QRect ajuda(fJanelaDaTela(f)->mapTo(livre, QPoint(0, 0)), fJanelaDaTela(f)->size());
        const QRect fechar(f->bFechar->mapTo(livre, QPoint(0, 0)), f->bFechar->size());
        auto texto = [](const QRect &r) {
            return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QVERIFY2(area.contains(ajuda), qPrintable(texto(ajuda) + " in " + texto(area)));
        QVERIFY2(f->bFechar->isVisible() && area.contains(fechar), qPrintable(texto(fechar) + " in " + texto(area)));
        // every line in sight (the memo is disabled: it does not scroll), its last one included
        const QFontMetrics fm(f->mmAjuda->font());
        const int linhas = int(TfQorQuickHelp::fLinhas().size());
        // The height needed is the line spacing times the number of lines, 47 at present. Adding
        // help lines can make this fail on a short window.
        QVERIFY2(fm.lineSpacing() * linhas <= f->mmAjuda->viewport()->height(),
                 qPrintable(QString("%1 lines of %2 in %3").arg(linhas).arg(fm.lineSpacing()).arg(f->mmAjuda->viewport()->height())));
        const QTextBlock ultima = f->mmAjuda->document()->lastBlock();
        // Asks the laid-out text itself where its last line ends, which also catches margins or
        // wrapping that the multiplication above leaves out.
        QVERIFY(f->mmAjuda->viewport()->rect().contains(
            f->mmAjuda->cursorRect(QTextCursor(ultima)).bottomLeft()));
        // and above the pane, in the main window's own terms
        const QRect pane(w.reLog->mapTo(&w, QPoint(0, 0)), w.reLog->size());
        const QRect fecharNaJanela(f->bFechar->mapTo(&w, QPoint(0, 0)), f->bFechar->size());
        // The log pane is outside the workspace, so both rectangles are taken in main window
        // coordinates this time.
        QVERIFY2(!fecharNaJanela.intersects(pane), qPrintable(texto(fecharNaJanela) + " over " + texto(pane)));

        QTest::keyClick(f->bFechar, Qt::Key_Escape);
        QTRY_COMPARE(w.mdiArea->subWindowList().size(), 1);
        pEscondeLog();
        // Closes the weighing screen and handles its pending deletion while the main window and
        // the database still exist; cleanup() drops the database afterwards.
        w.mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is declared in this source
// file and not in a header.
QOR_DB_TEST(TestLembretes)
#include "tst_lembretes.moc"
