/*
 * Tests dialog, grid, lookup, colour and notice helpers by calling them and checking what they
 * return and show. The dialog calls block, so a test either installs a scoped presenter that
 * answers without a box, or starts a timer first whose callback runs in the dialog's own event
 * loop, reads the widgets and closes it. The callbacks copy what they see into locals of the test,
 * which are compared once the call returns. Where a timer repeats, a guarded pointer to the last
 * box handled keeps one box from being answered twice.
 */
#include "QorTest.h"

#include "QorControlBase.h"
#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorLookup.h"
#include "UQorServicos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and its partner then runs once per row; the names given to QFETCH must match those given to
// addColumn, and the types too.
class TestServicos : public QObject
{
    Q_OBJECT

private slots:
    // The presenter takes the place of the box while p is in scope, so the request can be read
    // field by field and no event loop is needed.
    void buttonsRenamedAndFirst()
    {
        QList<QorMessageRequest> seen;
        qordialogs::ScopedPresenter p{[&](const QorMessageRequest &r) {
            seen << r;
            return QorAnswer::Ignore;
        }};
        // Names match whatever their case, and the two lists pair by index: "IGNORE" becomes
        // "Pular" and moves to the front, "nada" matches no button, then "abort" becomes "Parar"
        // and moves ahead of it. Retry, not renamed, ends up last with its usual caption.
        const int r = fMensagemBotoes(QStringLiteral("Texto"), mtWarning, mbAbort | mbRetry | mbIgnore, 0, 100, -1,
                                      QString(), {"IGNORE", "nada", "abort"}, {"Pular", "X", "Parar"});
        QCOMPARE(r, int(mrIgnore));
        QCOMPARE(seen.size(), 1);
        const QorMessageRequest &q = seen.first();
        QCOMPARE(q.kind, QorMessageRequest::Warning);
        QCOMPARE(q.caption, QStringLiteral("Aviso"));
        QCOMPARE(q.text, QStringLiteral("Texto"));
        // The two numbers passed before the empty string arrive as the position, with -1 handed on
        // as it is.
        QCOMPARE(q.position, QPoint(100, -1));
        QStringList captions;
        for (const QorMessageButton &b : q.buttons)
            captions << b.name + u'=' + b.caption;
        // each renamed button went first in turn; a name the box lacks is skipped
        QCOMPARE(captions, QStringList({"Abort=Parar", "Ignore=Pular", "Retry=&Repetir"}));
    }

    void realBoxPlacedAndAnswered()
    {
        QPoint pos;
        QStringList texts;
        // Queued before the blocking call, so it fires once the box runs its event loop. Set after
        // the call, it would come too late to answer anything.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            pos = box->pos();
            for (QAbstractButton *b : box->buttons())
                texts << b->text();
            // A second pass, so that the captions are all recorded before a click closes the box.
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QLatin1String("Sair"))
                    b->click();
        });
        const int r = fMensagemBotoes(QStringLiteral("Pergunta"), mtConfirmation, mbYes | mbNo | mbCancel, 0, 100, -1,
                                      QString(), {"cancel"}, {"Sair"});
        QCOMPARE(r, int(mrCancel));
        // Just x is compared, as y was passed as -1.
        QCOMPARE(pos.x(), 100);
        // Sorted so that the check doesn't depend on the order of the buttons; '&' sorts before
        // 'S', which puts "Sair" last.
        texts.sort();
        QCOMPARE(texts, QStringList({"&Não", "&Sim", "Sair"}));
    }

    // A text taller than the screen (the SQL the debug mode shows): the box fits the screen
    // and its text scrolls inside, reached by Tab and scrolled by PgDn to its last line.
    void longTextScrollsInABoxThatFits()
    {
        QStringList linhas;
        for (int i = 1; i <= 150; ++i)
            linhas << QStringLiteral("  and vlParam%1 = 'um valor qualquer'").arg(i);
        // One line of select plus 150 conditions gives 151 lines.
        const QString texto = QStringLiteral("select * from SYSPARAM where 1 = 1\n") + linhas.join(u'\n');
        QRect caixa, livre;
        bool rolou = false;
        // Becomes null by itself when the box is destroyed, so the check after the call never
        // touches a dead box.
        QPointer<QMessageBox> vista;
        QTimer t;
        t.setInterval(10);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The timer ticks every 10 ms, also before the box is ready. Waiting for a focus
            // widget matters because the keys below are sent to it.
            if (!box || box == vista || !box->isVisible() || !box->focusWidget())
                return;
            vista = box;
            // The frame counts the title bar and borders, and the available geometry leaves out
            // areas such as a taskbar, so the comparison covers the whole window.
            caixa = box->frameGeometry();
            livre = box->screen()->availableGeometry();
            if (auto *rolagem = box->findChild<QScrollArea *>()) {
                // At most 10 Tabs, so a scroll area that can't take the focus fails the test
                // instead of hanging it.
                for (int i = 0; i < 10 && box->focusWidget() != rolagem; ++i)
                    QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
                QScrollBar *barra = rolagem->verticalScrollBar();
                // Stops at the end of the text, when the focus leaves the area, or after 300 keys,
                // whichever comes first.
                for (int i = 0; i < 300 && box->focusWidget() == rolagem && barra->value() < barra->maximum(); ++i)
                    QTest::keyClick(rolagem, Qt::Key_PageDown);
                // The maximum must be above 0: with nothing to scroll, value and maximum would
                // both be 0 and look like the end had been reached.
                rolou = barra->maximum() > 0 && barra->value() == barra->maximum();
            }
            // Closes the box in either case, so that the blocking call returns.
            QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
        });
        t.start();
        qordialogs::inform(nullptr, texto);
        t.stop();
        QVERIFY(vista.isNull() || !vista->isVisible());
        // Also fails if no box was ever seen, since a null rectangle contains nothing.
        QVERIFY2(livre.contains(caixa), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                       .arg(caixa.width()).arg(caixa.height())
                                                       .arg(livre.width()).arg(livre.height())));
        QVERIFY(rolou);
    }

    // Enter on a box whose buttons were renamed: the box's own default answers (OK, else
    // "Sim", else "Repetir"), not the renamed button that went first in the tab order; that
    // button stands just before the default, reached by Shift+Tab.
    void enterAnswersTheDefaultOfARenamedBox_data()
    {
        // The dialog type travels as an int and is cast back to TMsgDlgType in the test.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("botoes");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<int>("resposta");
        QTest::newRow("import question") << int(mtConfirmation) << int(mbYes | mbNo | mbIgnore) << QString("IGNORE")
                                         << QString("Atenção") << int(mrYes);
        QTest::newRow("vehicle notice") << int(mtWarning) << int(mbOK | mbIgnore) << QString("Ignore")
                                        << QString("Atenção") << int(mrOk);
        // With neither OK nor "Sim" in the box, Retry is the default, although the renamed Abort
        // goes first.
        QTest::newRow("retry") << int(mtError) << int(mbAbort | mbRetry | mbIgnore) << QString("abort")
                               << QString("Parar") << int(mrRetry);
    }
    void enterAnswersTheDefaultOfARenamedBox()
    {
        QFETCH(int, tipo);
        QFETCH(int, botoes);
        QFETCH(QString, nome);
        QFETCH(QString, legenda);
        QFETCH(int, resposta);
        int caixas = 0;
        QString foco, antes;
        QPointer<QMessageBox> ultima;
        QTimer t;
        t.setInterval(10);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == ultima || !box->isVisible() || !box->focusWidget())
                return;
            ultima = box;
            if (++caixas > 1) {
                QTest::keyClick(box->focusWidget(), Qt::Key_Escape); // a second box: the test has failed
                return;
            }
            // Looks up the focus anew at each call, so it gives the button reached by the key just
            // sent, or an empty text if the focus isn't on a button.
            auto texto = [box] {
                auto *b = qobject_cast<QAbstractButton *>(box->focusWidget());
                return b ? b->text() : QString();
            };
            foco = texto();
            // One step back and one forward: the first reaches the renamed button, the second
            // returns to the default so that Return lands there.
            QTest::keyClick(box->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            antes = texto();
            QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        });
        t.start();
        const int r = fMensagemBotoes(QStringLiteral("Deseja Importar os Produtos de um Arquivo de TXT?"), TMsgDlgType(tipo),
                                      botoes, 0, -1, -1, QString(), {nome}, {legenda});
        t.stop();
        // Compared first, because with a second box the other values would say little.
        QCOMPARE(caixas, 1);
        QCOMPARE(r, resposta);
        QVERIFY2(foco != legenda, qPrintable(foco));
        QCOMPARE(antes, legenda);
    }

    // The type question by keys: Enter answers "Sim" (the default), every button has its
    // letter, Tab goes in reading order, "Atenção" asks again.
    void perguntaAteDecidir_data()
    {
        QTest::addColumn<QStringList>("teclas"); // one entry per box shown: its keys
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QString>("focos");      // the focused button after each Tab
        QTest::newRow("Enter") << QStringList{"Enter"} << true << QString();
        QTest::newRow("Alt+N") << QStringList{"Alt+N"} << false << QString();
        QTest::newRow("Alt+S") << QStringList{"Alt+S"} << true << QString();
        QTest::newRow("Tab Enter") << QStringList{"Tab Enter"} << false << QString("&Não");
        // The first box gets Tab to "&Não", Tab to "&Atenção" and Enter, which asks again; the
        // second gets a plain Enter, answered by "&Sim". Hence true, and two focus names joined by
        // '|'.
        QTest::newRow("Tab Tab Enter, Enter") << QStringList{"Tab Tab Enter", "Enter"} << true
                                              << QString("&Não|&Atenção");
        // "Atenção" by its letter asks again; the second box is answered by its own letter
        QTest::newRow("Alt+A, Alt+S") << QStringList{"Alt+A", "Alt+S"} << true << QString();
        QTest::newRow("Alt+A, Alt+N") << QStringList{"Alt+A", "Alt+N"} << false << QString();
    }
    void perguntaAteDecidir()
    {
        QFETCH(QStringList, teclas);
        QFETCH(bool, sim);
        QFETCH(QString, focos);
        QStringList vistos;
        QStringList ordem;
        int caixas = 0;
        QPointer<QMessageBox> ultima;
        QTimer t;
        t.setInterval(10);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // a button's letter is a shortcut of the active window: keys only once the box has it
            if (!box || box == ultima || !box->isVisible() || !box->isActiveWindow())
                return;
            // Marked before any key is sent, because handling the keys and waiting below can let
            // the timer's condition be met again for the same box.
            ultima = box;
            // a failed check below leaves the box open: "Não" ends the question, and the test
            struct FechaNaFalha
            {
                QMessageBox *caixa;
                // Runs on every way out of the callback, including the return hidden in a failed
                // QCOMPARE or QVERIFY2. Without it the blocking call would never come back after
                // such a failure.
                ~FechaNaFalha()
                {
                    if (QTest::currentTestFailed() && caixa->isVisible())
                        for (QAbstractButton *b : caixa->buttons())
                            if (b->text() == QStringLiteral("&Não"))
                                b->click();
                }
            } fechaNaFalha{box};
            // Also keeps the index into teclas in range further down. With one entry planned, a
            // second box makes caixas 2, which differs from the size 1.
            if (caixas >= teclas.size()) {
                // one box more than the keys planned: ended by "Não", the count tells
                ++caixas;
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == QStringLiteral("&Não"))
                        b->click();
                return;
            }
            // A missing default button gives an empty text, so the comparison fails cleanly
            // instead of following a null pointer.
            QCOMPARE(box->defaultButton() ? box->defaultButton()->text() : QString(), QStringLiteral("&Sim"));
            QStringList textos;
            for (QAbstractButton *b : box->buttons())
                textos << b->text();
            textos.sort();
            QCOMPARE(textos, (QStringList{"&Atenção", "&Não", "&Sim"}));
            // Takes this box's entry and moves on to the next box; from here on, the entry in use
            // is at caixas - 1.
            for (const QString &k : teclas[caixas++].split(u' ')) {
                QWidget *alvo = box->focusWidget() ? box->focusWidget() : box;
                // Anything but Enter and Tab is read as Alt plus its last letter, lowered by
                // adding 32: "Alt+N" gives 'N', 78, which becomes 110, 'n'.
                if (k == QLatin1String("Enter"))
                    QTest::keyClick(alvo, Qt::Key_Return);
                else if (k == QLatin1String("Tab")) {
                    QTest::keyClick(alvo, Qt::Key_Tab);
                    vistos << (box->focusWidget() ? qobject_cast<QAbstractButton *>(box->focusWidget())->text() : QString());
                } else
                    QTest::keyClick(alvo, k.back().toLatin1() + ('a' - 'A'), Qt::AltModifier);
            }
            // the keys answer the box: a letter no button takes would leave it waiting
            const QPointer<QMessageBox> respondida(box);
            // Hidden and destroyed both count as answered. The wait processes events, yet the next
            // question can't open here, since the blocking call goes on only after this callback
            // returns.
            QVERIFY2(QTest::qWaitFor([&] { return !respondida || !respondida->isVisible(); }, QOR_TEST_ESPERA_MS),
                     qPrintable(teclas[caixas - 1]));
        });
        t.start();
        const bool r = fPerguntaAteDecidir(QStringLiteral("Deseja realmente Alterar as Configurações do tipo do Sistema?"));
        t.stop();
        QCOMPARE(r, sim);
        QCOMPARE(caixas, teclas.size());
        QCOMPARE(vistos.join(u'|'), focos);
    }

    // A box is at least as wide as its title needs.
    void boxAsWideAsItsTitle()
    {
        int largura = 0, titulo = 0;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // The width is read once the box is showing, when its layout has been applied.
            QTRY_VERIFY(box->isVisible());
            largura = box->width();
            // The title is measured in bold, the wider case, and the check below asks for 100
            // pixels more than that.
            QFont negrito = box->font();
            negrito.setBold(true);
            titulo = QFontMetrics(negrito).horizontalAdvance(box->windowTitle());
            box->done(0);
        });
        // The text is kept very short so that it can't be what makes the box wide.
        qordialogs::inform(nullptr, QStringLiteral("Ok"));
        QVERIFY2(largura >= titulo + 100, qPrintable(QString::number(largura) + " / " + QString::number(titulo)));
    }

    void perguntaTexto_data()
    {
        QTest::addColumn<QChar>("senha");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("echo");
        QTest::newRow("X shows") << QChar('X') << true << "NOVO" << int(QLineEdit::Normal);
        QTest::newRow("* masks") << QChar('*') << true << "NOVO" << int(QLineEdit::Password);
        // The callback types "NOVO" in this row too, so "ANTIGO" shows that a cancelled edit is
        // dropped.
        QTest::newRow("cancel keeps") << QChar('X') << false << "ANTIGO" << int(QLineEdit::Normal);
    }
    void perguntaTexto()
    {
        QFETCH(QChar, senha);
        QFETCH(bool, ok);
        QFETCH(QString, expected);
        QFETCH(int, echo);
        // No echo mode has this value, while Normal is 0; starting from 0 would let a callback
        // that never ran pass.
        int echoSeen = -1;
        QString title, initial, question;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            title = d->windowTitle();
            auto *e = d->findChild<QLineEdit *>();
            question = d->findChild<QLabel *>()->text();
            // Reads the selection, not the text, so it also proves that the old value starts
            // selected and typing would replace it.
            initial = e->selectedText();
            echoSeen = e->echoMode();
            e->setText(QStringLiteral("NOVO"));
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text() == (ok ? QLatin1String("OK") : QLatin1String("Cancelar")))
                    b->click();
        });
        QString texto = QStringLiteral("ANTIGO");
        // texto goes in as the starting value and comes out as the answer.
        QCOMPARE(fPerguntaTexto(QStringLiteral("Título"), QStringLiteral("Qual?"), texto, senha), ok);
        QCOMPARE(texto, expected);
        QCOMPARE(echoSeen, echo);
        QCOMPARE(title, QStringLiteral("Título"));
        QCOMPARE(question, QStringLiteral("Qual?"));
        QCOMPARE(initial, QStringLiteral("ANTIGO"));
    }

    // A question shorter than the edit stands on one line; a long one wraps within the
    // edit's width and is read whole above it.
    void questionWrapsOnlyPastTheEditWidth_data()
    {
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<bool>("umaLinha");
        QTest::newRow("short") << QStringLiteral("Digite a senha ATUAL:") << true;
        QTest::newRow("long") << QStringLiteral("Informe o motivo da alteração do registro, que ficará gravado junto "
                                                "com o nome do usuário e a data em que foi feita:")
                              << false;
    }
    void questionWrapsOnlyPastTheEditWidth()
    {
        QFETCH(QString, pergunta);
        QFETCH(bool, umaLinha);
        QRect rotulo, campo;
        int linha = 0;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            auto *l = d->findChild<QLabel *>();
            // Geometry is copied while the dialog is open, for the checks after it has closed.
            rotulo = l->geometry();
            linha = l->fontMetrics().lineSpacing();
            campo = d->findChild<QLineEdit *>()->geometry();
            d->reject();
        });
        QString texto;
        fInformaTexto(QStringLiteral("Troca de senha"), pergunta, QString(), QChar('*'), texto);
        // The label must be no wider than the edit and end above it, whichever row runs.
        QVERIFY(rotulo.width() <= campo.width());
        QVERIFY(rotulo.bottom() < campo.top());
        // Two line spacings are the border: with a spacing of 16, a label under 32 high is one
        // line, and one of 32 or more has wrapped.
        if (umaLinha)
            QVERIFY2(rotulo.height() < 2 * linha, qPrintable(QString::number(rotulo.height())));
        else
            QVERIFY(rotulo.height() >= 2 * linha);
    }

    void informaTextoStartsFromTheDefault()
    {
        QString initial;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            initial = d->findChild<QLineEdit *>()->text();
            d->accept();
        });
        // A value different from the default: the edit must ignore it, and accepting must
        // overwrite it. In fPerguntaTexto the variable itself supplies the starting text.
        QString texto = QStringLiteral("outro");
        QVERIFY(fInformaTexto(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("padrão"), QChar('X'), texto));
        QCOMPARE(initial, QStringLiteral("padrão"));
        QCOMPARE(texto, QStringLiteral("padrão"));
    }

    void averageCharacter()
    {
        QFont f;
        const QSize s = fLarguraMediaCaractere(f);
        QVERIFY(s.width() > 0 && s.height() > 0);
        // The height has an exact source in the font metrics; the average width depends on the
        // font, so it is just required to be positive.
        QCOMPARE(s.height(), QFontMetrics(f).height());
    }

    void colourTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected"); // invalid: not read
        QTest::newRow("clRed") << "clRed" << QColor(255, 0, 0);
        QTest::newRow("any case") << "CLBLUE" << QColor(0, 0, 255);
        QTest::newRow("clGreen") << "clGreen" << QColor(0, 128, 0);
        QTest::newRow("clMoneyGreen") << "clMoneyGreen" << QColor(0xC0, 0xDC, 0xC0);
        // The lowest byte is red: in 000080FF, FF is red, 80 green and 00 blue. The decimal 255
        // below is therefore pure red.
        QTest::newRow("hex BGR") << "$000080FF" << QColor(0xFF, 0x80, 0x00);
        QTest::newRow("hex blue") << "$00FF0000" << QColor(0, 0, 0xFF);
        QTest::newRow("0x form") << "0x0000FF00" << QColor(0, 0xFF, 0);
        QTest::newRow("decimal") << "255" << QColor(0xFF, 0, 0);
        QTest::newRow("blanks around") << " clWhite " << QColor(255, 255, 255);
        QTest::newRow("system colour") << "clInfoBk" << clInfoBk();
        // A system colour given by number must resolve to the same colour as its function.
        QTest::newRow("system number") << "$8000000F" << clBtnFace();
        QTest::newRow("unknown name") << "vermelho" << QColor();
        QTest::newRow("bad hex") << "$00GG0000" << QColor();
        QTest::newRow("empty") << "" << QColor();
    }
    void colourTexts()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        // A start colour that no row expects, so a refused text can be shown to leave the variable
        // untouched.
        QColor c(1, 2, 3);
        QCOMPARE(fTextoParaCor(text, c), expected.isValid());
        QCOMPARE(c, expected.isValid() ? expected : QColor(1, 2, 3));
    }

    void gridColumns()
    {
        TQorGrid grid;
        for (int i = 0; i < 4; ++i)
            grid.Columns()->Add();
        // Positions count from 1: 2 is Items(1), 4 is Items(3), and 9, past the four columns, is
        // skipped. A hidden column also becomes read-only.
        pOcultaColunasGrid(&grid, {2, 4, 9});
        QVERIFY(!grid.Columns()->Items(1)->Visible() && grid.Columns()->Items(1)->ReadOnly());
        QVERIFY(grid.Columns()->Items(0)->Visible() && !grid.Columns()->Items(0)->ReadOnly());
        // The first list makes columns visible and editable, the second visible but read-only;
        // both undo the hiding above.
        pColunasVisiveisGrid(&grid, {2}, {4});
        QVERIFY(grid.Columns()->Items(1)->Visible() && !grid.Columns()->Items(1)->ReadOnly());
        QVERIFY(grid.Columns()->Items(3)->Visible() && grid.Columns()->Items(3)->ReadOnly());
    }

    void lookupColumnsTakeExceptionsFromZero()
    {
        TQorLookup lookup;
        for (int i = 0; i < 4; ++i)
            lookup.Columns()->Add();
        // The two lists count differently: {2, 3} from 1 means Items(1) and Items(2), while the
        // exception {2} from 0 means Items(2). So just Items(1) ends up hidden.
        pOcultaColunasLookup(&lookup, {2, 3}, {2});
        QVERIFY(lookup.Columns()->Items(0)->Visible());
        QVERIFY(!lookup.Columns()->Items(1)->Visible());
        QVERIFY(lookup.Columns()->Items(2)->Visible());
    }

    void networkNotice()
    {
        QWidget janela;
        QLabel aviso(&janela);
        aviso.hide();
        // The window must be showing, because isVisible() on a child is false while its parent is
        // hidden.
        janela.show();
        pRegistraAvisoRede(&janela, &aviso);
        pAvisoRede(true);
        QVERIFY(aviso.isVisible());
        QCOMPARE(janela.palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x80));
        pAvisoRede(false);
        QVERIFY(!aviso.isVisible());
        // Clears the registration, which would otherwise still refer to these two locals after the
        // test ends.
        pRegistraAvisoRede(nullptr, nullptr);
        pAvisoRede(true); // nothing registered: nothing happens
    }

    void noScreenOfOrigin()
    {
        // With a null first argument the call must return false, even though a name is given.
        QVERIFY(!fChamaTelaOrigem(nullptr, QStringLiteral("CADPRO"), QString(), QString(), QString()));
    }
};

// The class has Q_OBJECT inside a .cpp, so its moc output has to be included here, after the class
// is defined.
QOR_TEST(TestServicos)
#include "tst_servicos.moc"
