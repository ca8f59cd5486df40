/*
 * Runs a table of refused operations against the weighing screens, all by keys, on a fresh
 * environment for each row. The row's case name picks the set-up that leads one screen to its
 * refusal, which is then set off by Tab or F2. The last message, the count of weighings and the
 * field with the cursor are checked, and where the row expects a save, the correction is typed, F2
 * pressed and one column read back from the database. Messages gather in a shared list, so it is
 * emptied just before the refusal and again before the correction.
 */
#include "PesagemTestSupport.h"

#include "LiveWeight.h"
#include "QorControls.h"
#include "QorTeclado.h"
#include "QorXolla.h"
#include "UPrdPesagem.h"
#include "UPrdPesagemEtiq.h"
#include "UPrdPesagemTimer.h"
#include "UPrdPesagemTransp.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

using qortest::PesagemAmbiente;

// Every refusal of the weighing screens gives its own field back: after the message the
// cursor stands in the field the message is about, its text selected, so that what is typed
// next replaces it, and the save then goes through with it. A refusal of the scale's weight,
// which is read and not typed, leaves the cursor where the operator acts next: the save
// button (weigh again) or the direction (the other weighing of the truck).
class TestPesagemRecusas : public qortest::PesagemSuite<TfPrdPesagem>
{
    Q_OBJECT

    static QWidget *foco() { return QApplication::focusWidget(); }
    // The key goes to whichever widget holds the cursor at that moment, not to a named one, so a
    // screen that moved the cursor elsewhere shows up in the steps that follow.
    static void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(foco(), Qt::Key(k), m); }
    // The cursor put into a field as the operator's Tab leaves it there: its text selected.
    static void entra(QWidget *campo)
    {
        campo->setFocus(Qt::TabFocusReason);
        // setFocus sends no focus event to a field that already has the cursor, so the selection
        // is made here as well; without it, typed text would be added to the old one.
        if (auto *e = qobject_cast<QLineEdit *>(campo))
            e->selectAll();
    }
    // Needed after steps that may open a box: while the window is not active there may be no focus
    // widget, and tecla has nowhere to send its key. The result of the wait is dropped, as the
    // next check on the cursor tells a failure.
    void reativa()
    {
        m_tela->activateWindow();
        [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(m_tela.get());
    }
    // Puts an entry into the table directly, past the screens, and returns its number. It sets
    // neither an exit weight nor a closing date, so a screen can load it as a truck waiting for
    // its exit. An empty tpTela is stored as null.
    QString grava(const QString &tpTela, qint64 entrada)
    {
        const QString n = valor(QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
        qortest::exec(db(),
                      QStringLiteral("insert into prdPesagem (nuPesagem, nuPlaca, cdPro, cdCliFor, dtPesagem, qtPesagem, "
                                     "tpPesagem, tpTela) values (?, 'XYZ9876', '000001', '000010', current_timestamp, ?, "
                                     "'A', ?)"),
                      {n, entrada, tpTela.isEmpty() ? fb::Param() : fb::Param(tpTela)});
        return n;
    }
    // The highest number stands for the weighing saved last, so this suits a save that inserts;
    // one that changes the loaded weighing is looked up by the number grava returned.
    QString ultima() { return valor(QStringLiteral("select max(nuPesagem) from prdPesagem")); }
    // Sends a weight as the scale's text and gives the base class the text expected for it. With
    // 18450 the scale sends D018450, and the expected text is 18450 for no decimals or 18,450 for
    // three.
    bool pesa(qint64 quilos, int casas)
    {
        const QByteArray leitura = "D" + QByteArray::number(quilos).rightJustified(6, '0');
        // the scale's digits with its decimals: D018450 is 18,450 with three
        QString texto = QString::number(quilos).rightJustified(casas + 1, u'0');
        // The padding to casas + 1 digits keeps a zero before the comma for small weights: 25 with
        // three decimals becomes 0025, then 0,025.
        if (casas > 0)
            texto.insert(texto.size() - casas, u',');
        return PesagemSuite::pesa(leitura, texto);
    }

    // Creates the screen for a code and returns it as the common base; the test casts it back by
    // the same code. A code other than the three compared here gives the timer screen.
    TfPrdPesagem *abre(const QString &tela)
    {
        TfPrdPesagem *t = nullptr;
        if (tela == QLatin1String("PRD1100") || tela == QLatin1String("PRD1200")) {
            auto *c = tela == QLatin1String("PRD1200") ? new TfPrdPesagemExpedicao : new TfPrdPesagemTransp;
            c->pAjustaTela(nullptr, tela == QLatin1String("PRD1200") ? QStringLiteral("EXPEDIÇÃO") : QString());
            t = c;
        } else if (tela == QLatin1String("PRD1300")) {
            t = new TfPrdPesagemEtiq;
        } else {
            auto *c = new TfPrdPesagemTimer;
            // Stopped before the screen is shown, so that its ticks do not fall between the keys
            // of the test.
            c->Timer1->stop();
            t = c;
        }
        mostra(t);
        // the Tab chain and the keys as the launcher prepares a screen
        QorTeclado::Prepara(t);
        return t;
    }

private slots:
    // Qt Test calls this before each data row, so a weighing saved or a setting changed by one row
    // is not carried into the next.
    void init()
    {
        QVERIFY(novoAmbiente());
        // the weighing still open for its exit
        qortest::substituiConsultaPesagens(QStringLiteral("p.dtPesagem desc, p.nuPesagem desc"));
    }
    // Runs also when a check has ended the row early, so the screen does not stay open for the
    // next row.
    void cleanup() { encerra(); }

    // The case name is both part of the row's label and the selector the test body compares, so a
    // name changed here must be changed there too. A name that matches no branch goes straight to
    // F2 with only the common fields filled.
    void eachRefusalGivesItsFieldBack_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");  // its start
        QTest::addColumn<QString>("devolvido"); // the control holding the cursor after it
        QTest::addColumn<QString>("correcao");  // typed there (then Tab), before the save that goes through
        QTest::addColumn<QString>("gravado");   // "column=value" of the saved row; empty: nothing saved
        const QString requerido = QStringLiteral("Campo requerido");
        const QString produto = QStringLiteral("Produto não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo.");
        const QString hora = QStringLiteral("Hora inválida");
        const QString calada = QStringLiteral("Nada foi gravado: ");
        const QString caminhao = QStringLiteral("Pesagem de caminhão não pode ser alterada nesta tela.");
        for (const char *c : {"PRD1100", "PRD1200"}) {
            const QString tela = QLatin1String(c);
            // Fills the first two columns and returns the row, so each call below streams just the
            // other four, in the order declared: message, control, correction, saved value.
            auto linha = [&](const char *caso) -> QTestData & {
                return QTest::addRow("%s %s", c, caso) << tela << QString::fromLatin1(caso);
            };
            // The code is typed short and expected in full: 1 is saved as 000001.
            linha("no product") << requerido << "cdPro" << "1" << "cdPro=000001";
            linha("unknown product") << produto << "cdPro" << "1" << "cdPro=000001";
            linha("product group") << produto << "cdPro" << "1" << "cdPro=000001";
            linha("unknown client") << "Cliente/Fornecedor não cadastrado" << "cdClifor" << "10" << "cdCliFor=000010";
            linha("unknown carrier") << "Transportadora não cadastrada" << "cdTrans" << "20" << "cdTrans=000020";
            // "hora" is no column of the table; the test turns it into the hour and minute of
            // dtPesagem, so 0815 typed must read back as 08:15.
            linha("bad entry hour") << hora << "hrPesagem" << "0815" << "hora=08:15";
            linha("bad exit hour") << hora << "hrFecha" << "1730" << "cdPro=000001";
            linha("typed entry below the minimum") << QStringLiteral("Peso mínimo de ENTRADA é 30,000") << "qtPesagem"
                                                   << "16000" << "qtPesagem=16000";
            linha("typed exit below the minimum") << QStringLiteral("Peso mínimo de SAÍDA é 30,000") << "qtSaida" << "6200"
                                                  << "qtSaida=6200";
            // No field is at fault here, so the correction is empty: the truck is weighed again
            // with 18450 and F2 repeated.
            linha("weighed entry below the minimum") << QStringLiteral("Peso mínimo de ENTRADA é 30,000") << "bSalvar"
                                                     << "" << "qtPesagem=18450";
            linha("entry already weighed") << QStringLiteral("Peso de ENTRADA já registrado!") << "sbEntrada" << ""
                                           << "qtSaida=6200";
            linha("silent scale") << calada << "bSalvar" << "" << "qtPesagem=18450";
            // The empty last column ends the test after the cursor check; there is no weighing to
            // save under a number that does not exist.
            linha("unknown number") << QStringLiteral("Pesagem 999 não encontrada") << "nuPesagem" << "" << "";
        }
        auto etiq = [&](const char *caso) -> QTestData & {
            return QTest::addRow("PRD1300 %s", caso) << QStringLiteral("PRD1300") << QString::fromLatin1(caso);
        };
        // "hoje" is a marker, replaced by the current date when it is typed, because a date fixed
        // in the table would not be today's.
        etiq("no date") << requerido << "dtPesagem" << "hoje" << "cdPro=000001";
        etiq("no client") << requerido << "cdClifor" << "10" << "cdCliFor=000010";
        etiq("no product") << requerido << "cdPro" << "1" << "cdPro=000001";
        etiq("unknown client") << "Cliente/Fornecedor não cadastrado" << "cdClifor" << "10" << "cdCliFor=000010";
        etiq("unknown product") << produto << "cdPro" << "1" << "cdPro=000001";
        etiq("a truck's weighing") << caminhao << "nuPesagem" << "" << "";
        // This screen runs with three decimals, so the reading of 18450 is compared as 18,450,
        // where the truck screens expect 18450.
        etiq("silent scale") << calada << "bSalvar" << "" << "qtPesagem=18,450";
        auto timer = [&](const char *caso) -> QTestData & {
            return QTest::addRow("PRD1400 %s", caso) << QStringLiteral("PRD1400") << QString::fromLatin1(caso);
        };
        timer("no product") << requerido << "cdPro" << "1" << "cdPro=000001";
        timer("unknown product") << produto << "cdPro" << "1" << "cdPro=000001";
        timer("bad hour") << hora << "hrPesagem" << "0815" << "cdPro=000001";
        timer("a truck's weighing") << caminhao << "nuPesagem" << "" << "";
        timer("silent scale") << calada << "bSalvar" << "" << "qtPesagem=18,450";
    }
    void eachRefusalGivesItsFieldBack()
    {
        QFETCH(QString, tela);
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        QFETCH(QString, devolvido);
        QFETCH(QString, correcao);
        QFETCH(QString, gravado);
        const bool caminhoes = tela == QLatin1String("PRD1100") || tela == QLatin1String("PRD1200");
        const int casas = caminhoes ? 0 : 3;
        // Set before the screen is created, so that it opens with the three decimals in force.
        if (!caminhoes)
            QVERIFY(PesagemAmbiente::decimaisBalanca(3));
        // True for "no product", "unknown product" and "product group": the set-up must then leave
        // the product field alone, while the other cases fill it so that its own refusal does not
        // come first.
        const bool produto = caso.endsWith(QLatin1String("product")) || caso == QLatin1String("product group");
        TfPrdPesagem *t = abre(tela);
        auto campo = [t](const char *nome) { return t->findChild<QWidget *>(QLatin1String(nome)); };
        auto digita = [&](const char *nome, const QString &texto) {
            entra(campo(nome));
            QTest::keyClicks(foco(), texto);
        };
        // Inserted in each row, also where the case does not load it, so the count taken later
        // includes it. The shipping screen gets type E and the others R; on the label and timer
        // screens this same row serves as the truck's weighing they refuse.
        const QString carregada = caminhoes ? grava(tela == QLatin1String("PRD1200") ? QStringLiteral("E") : QStringLiteral("R"), 18450)
                                            : grava(QStringLiteral("R"), 18450);
        // the message comes on leaving the field (Tab) or on the save (F2 from the field typed last)
        bool porTab = false;

        if (caminhoes) {
            auto *c = static_cast<TfPrdPesagemTransp *>(t);
            QTRY_COMPARE(foco(), static_cast<QWidget *>(c->nuPlaca));
            auto manual = [&] {
                // The password's answer is set before the key that asks for it, since the box
                // opens while that key is still being handled.
                amb().respondeSenha(PesagemAmbiente::senhaSys());
                entra(c->rbAuto);
                tecla(Qt::Key_Down);
                QTRY_COMPARE(c->rbManual->text(), QStringLiteral("Manual (liberado)"));
                reativa();
            };
            if (!produto) {
                digita("cdPro", QStringLiteral("1"));
                tecla(Qt::Key_Tab);
            }
            // the cases refused for what one field holds, typed and left by Tab
            struct Digitado { const char *caso, *campo, *texto; };
            // Typed codes with no record of their kind, a product code that is a group, and 2675,
            // which would be hour 26 and minute 75.
            static const Digitado digitados[] = {
                {"unknown product", "cdPro", "77"},        {"product group", "cdPro", "2"},
                {"unknown client", "cdClifor", "99"},      {"unknown carrier", "cdTrans", "98"},
                {"bad entry hour", "hrPesagem", "2675"},   {"bad exit hour", "hrFecha", "2675"},
            };
            for (const Digitado &d : digitados)
                if (caso == QLatin1String(d.caso)) {
                    // The text is typed but the field not yet left: the Tab that brings the
                    // refusal comes later, after the messages are emptied.
                    digita(d.campo, QString::fromLatin1(d.texto));
                    porTab = true;
                }
            // The Tab cases are ready and need nothing more. "no product" and "silent scale" match
            // no branch either and reach F2 without a weight, so the missing product must be told
            // ahead of the missing weight.
            if (porTab) {
            } else if (caso == QLatin1String("typed entry below the minimum")) {
                manual();
                QTRY_COMPARE(foco(), static_cast<QWidget *>(c->qtPesagem));
                // 20 is under the minimum of 30; the field was reached by the screen itself once
                // the manual mode was released.
                QTest::keyClicks(foco(), QStringLiteral("20"));
            } else if (caso == QLatin1String("typed exit below the minimum")) {
                manual();
                tecla(Qt::Key_D, Qt::AltModifier);
                reativa();
                // Alt+D must have found the open weighing inserted above; otherwise the exit typed
                // next would belong to another record or to none.
                QCOMPARE(c->nuPesagem->Text(), carregada);
                QTRY_COMPARE(foco(), static_cast<QWidget *>(c->qtSaida));
                QTest::keyClicks(foco(), QStringLiteral("20"));
            } else if (caso == QLatin1String("weighed entry below the minimum")) {
                QVERIFY(pesa(25, casas));
            } else if (caso == QLatin1String("entry already weighed")) {
                digita("nuPesagem", carregada);
                tecla(Qt::Key_Tab);
                QCOMPARE(t->XollaMain->Situacao, stAlt);
                // The direction is still the entry, which this weighing already has. 500 is above
                // the minimum of 30, so the minimum cannot be what is refused.
                QVERIFY(pesa(500, casas));
            } else if (caso == QLatin1String("unknown number")) {
                digita("nuPesagem", QStringLiteral("999"));
                porTab = true;
            }
        } else if (tela == QLatin1String("PRD1300")) {
            auto *e = static_cast<TfPrdPesagemEtiq *>(t);
            // the number left empty: a new weighing of today
            entra(e->nuPesagem);
            tecla(Qt::Key_Tab);
            // Both client cases need the field still empty: one saves without it, the other types
            // an unknown code into it later.
            if (caso != QLatin1String("no client") && caso != QLatin1String("unknown client")) {
                digita("cdClifor", QStringLiteral("10"));
                tecla(Qt::Key_Tab);
            }
            if (!produto) {
                digita("cdPro", QStringLiteral("1"));
                tecla(Qt::Key_Tab);
            }
            if (caso == QLatin1String("no date")) {
                entra(e->dtPesagem);
                // One Delete empties the date because entra has selected all of it.
                tecla(Qt::Key_Delete);
            } else if (caso == QLatin1String("unknown client")) {
                digita("cdClifor", QStringLiteral("99"));
                porTab = true;
            } else if (caso == QLatin1String("unknown product")) {
                digita("cdPro", QStringLiteral("77"));
                porTab = true;
            } else if (caso == QLatin1String("a truck's weighing")) {
                digita("nuPesagem", carregada);
                tecla(Qt::Key_Tab);
                // Loading the truck's weighing is allowed, and only its save is refused. The
                // weight is given so that a silent scale is not the reason told.
                QCOMPARE(t->XollaMain->Situacao, stAlt);
                QVERIFY(pesa(18450, casas));
            }
            // With a weight already read, the empty field is all that is left to refuse.
            if (caso == QLatin1String("no client") || caso == QLatin1String("no product") || caso == QLatin1String("no date"))
                QVERIFY(pesa(18450, casas));
        } else {
            auto *m = static_cast<TfPrdPesagemTimer *>(t);
            entra(m->nuPesagem);
            tecla(Qt::Key_Tab);
            if (!produto) {
                digita("cdPro", QStringLiteral("1"));
                tecla(Qt::Key_Tab);
            }
            if (caso == QLatin1String("unknown product")) {
                digita("cdPro", QStringLiteral("77"));
                porTab = true;
            } else if (caso == QLatin1String("bad hour")) {
                digita("hrPesagem", QStringLiteral("2675"));
                porTab = true;
            } else if (caso == QLatin1String("a truck's weighing")) {
                digita("nuPesagem", carregada);
                tecla(Qt::Key_Tab);
                QCOMPARE(t->XollaMain->Situacao, stAlt);
                QVERIFY(pesa(18450, casas));
            }
            if (caso == QLatin1String("no product"))
                QVERIFY(pesa(18450, casas));
        }

        // Counted after the set-up, so that a refusal must leave it equal and a later save is
        // measured from it.
        const int antes = valor(QStringLiteral("select count(*) from prdPesagem")).toInt();
        amb().mensagens.clear();
        // the refusal
        if (porTab) {
            tecla(Qt::Key_Tab);
        } else {
            tecla(Qt::Key_F2);
        }
        QVERIFY2(!mensagens().isEmpty() && mensagens().constLast().startsWith(mensagem), qPrintable(mensagens().join(u'|')));
        QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem")).toInt(), antes);
        QWidget *esperado = campo(devolvido.toLatin1().constData());
        QVERIFY(esperado);
        // Retried for a while, as the cursor may be given back only after the message has closed
        // and events have run.
        QTRY_VERIFY2(foco() == esperado, qPrintable(QStringLiteral("the cursor in %1").arg(foco() ? foco()->objectName() : QStringLiteral("nothing"))));
        // a text in it (not the bare bars of an empty date) is selected whole
        // (the text read once: the begin and end of two copies of it are no range)
        if (auto *e = qobject_cast<QLineEdit *>(esperado); e && !e->isReadOnly()) {
            const QString texto = e->text();
            if (std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
                QVERIFY2(e->selectedText() == texto, qPrintable(e->selectedText() + QStringLiteral(" of ") + texto));
        }
        if (gravado.isEmpty())
            return;

        // what is typed goes into that field, and the save then goes through with it
        amb().mensagens.clear();
        // The typed text must replace the selected one: over a refused 77, typing 1 leaves 1;
        // without the selection it would give 771 and be refused again.
        if (!correcao.isEmpty()) {
            QTest::keyClicks(foco(), correcao == QLatin1String("hoje") ? QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))
                                                                      : correcao);
            tecla(Qt::Key_Tab);
            // Leaving the corrected field must be silent; a message here means the correction
            // itself was refused.
            QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'|')));
        }
        if (caso == QLatin1String("entry already weighed")) {
            // the other direction: the exit of the weighing loaded
            tecla(Qt::Key_Right);
            reativa();
            QVERIFY(pesa(6200, casas));
        } else if (t->findChild<QRadioButton *>(QStringLiteral("rbAuto")) == nullptr
                   || t->findChild<QRadioButton *>(QStringLiteral("rbAuto"))->isChecked()) {
            // Weighed only in automatic mode, or on a screen without that choice. In the typed
            // cases the mode is manual, and the typed 16000 or 6200 is what must be saved.
            QVERIFY(pesa(18450, casas));
        }
        tecla(Qt::Key_F2);
        // An exit completes the weighing already loaded, so the count stays the same; the other
        // saves add one row.
        QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem")).toInt(),
                 antes + (caso == QLatin1String("entry already weighed") || caso.startsWith(QLatin1String("typed exit")) ? 0 : 1));
        const QString coluna = gravado.section(u'=', 0, 0);
        const QString esperadoGravado = gravado.section(u'=', 1);
        // The same split decides which row to read: the loaded weighing for an exit, the newest
        // one for the rest.
        const QString n = caso == QLatin1String("entry already weighed") || caso.startsWith(QLatin1String("typed exit")) ? carregada : ultima();
        // Weights are cast to the scale's decimals and given a comma: 18.450 reads 18,450 with
        // three, and with none there is no point to replace. Other columns are compared as stored.
        const QString expr = coluna == QLatin1String("hora")
                                 ? QStringLiteral("lpad(extract(hour from dtPesagem), 2, '0') || ':' || lpad(extract(minute from dtPesagem), 2, '0')")
                                 : coluna.startsWith(QLatin1String("qt")) ? QStringLiteral("replace(cast(cast(%1 as numeric(18, %2)) as varchar(30)), '.', ',')").arg(coluna).arg(casas)
                                                                          : coluna;
        QCOMPARE(valor(QStringLiteral("select %1 from prdPesagem where nuPesagem = %2").arg(expr, n)), esperadoGravado);
    }
};
QOR_DB_TEST(TestPesagemRecusas)

#include "tst_pesagemrecusas.moc"
