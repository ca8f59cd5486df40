/*
 * Drives the label-weighing screen as an operator would, with keys, clicks and simulated scale
 * readings, and compares what it shows with the rows in prdPesagem and the documents it prints. A
 * test opens the screen through abre(), fills the form with preenche() or digita(), feeds a weight
 * and saves with the button or F2. It then checks the messages, the focus, the stored row and the
 * captured label. The order matters: the form is filled starting from the number field, and a save
 * needs a live reading from the scale. Database, messages, documents and the screen itself come
 * from the shared suite, and each test gets a new environment in init().
 */
#include "PesagemTestSupport.h"
#include "QorTestReport.h"

#include "LiveWeight.h"
#include "QorControls.h"
#include "QorXolla.h"
#include "UPrdPesagemEtiq.h"
#include "UQorAbreTela.h"
#include "UQorConsulta.h"
#include "UQorSQL.h"

#include <QDialog>
#include <QPrinterInfo>
#include <QFontMetricsF>

using qortest::PesagemAmbiente;
using qortest::PesagemSuite;

namespace {

// The EAN-13 check digit of 12 digits.
QString ean13(const QString &doze)
{
    // Digits at even positions from the left weigh 1 and those at odd positions 3. For
    // 000000001234 the sum is 1 + 6 + 3 + 12 = 22, so the check digit is 10 - 2 = 8. The caller
    // must pass at least 12 digits, because the loop reads positions 0 to 11 without looking at
    // the length.
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += (doze.at(i).unicode() - u'0') * (i % 2 ? 3 : 1);
    // The outer remainder covers a sum that is a multiple of ten: 10 - 0 would append the two
    // digits "10", and the result has to be a single 0.
    return doze + QString::number((10 - soma % 10) % 10);
}

// Must stay in the format of the date field, since the tests compare it with that field's text and
// look for it in the printed label.
QString hoje() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// m_consultas collects the names of the look-ups the screen asks for, in order. It outlives a
// single test because Qt Test runs all the test functions on one object, so init() has to empty
// it.
class TestPesagemEtiq : public PesagemSuite<TfPrdPesagemEtiq>
{
    Q_OBJECT
    QStringList m_consultas;

    TfPrdPesagemEtiq *abre()
    {
        // The suite keeps the shown screen in m_tela, which is how preenche() reaches it without
        // being handed a pointer.
        TfPrdPesagemEtiq *t = mostra(new TfPrdPesagemEtiq);
        // Starting on the number field is the precondition that preenche() checks first.
        t->nuPesagem->setFocus();
        return t;
    }
    void digita(QWidget *campo, const QString &texto)
    {
        // keyClicks delivers to the widget it is given whether or not that widget has the focus.
        // Setting the focus first makes the field go through the same enter and leave events as
        // with a real operator.
        campo->setFocus();
        // In a line edit the typed text replaces what was there. For any other kind of widget the
        // cast gives null, nothing is selected, and the keys go in at the cursor.
        if (auto *e = qobject_cast<QLineEdit *>(campo))
            e->selectAll();
        QTest::keyClicks(campo, texto);
    }
    void tab(QWidget *campo) { QTest::keyClick(campo, Qt::Key_Tab); }
    // Gives null when no widget of the application has the focus, so compare the pointer before
    // using it.
    QWidget *foco() const { return QApplication::focusWidget(); }

    // Client, product, tare, batch, milheiro and observation typed from the number field on.
    void preenche(const QString &tara)
    {
        // A failing QCOMPARE in here returns from this helper only. The test is marked as failed,
        // but its own code carries on with a half-filled form, so the first failure reported is
        // the one to look at.
        TfPrdPesagemEtiq *t = m_tela.get();
        QCOMPARE(foco(), static_cast<QWidget *>(t->nuPesagem));
        // Leaving the empty number field is what fills in today's date. Without this Tab the date
        // stays blank and a save stops at "Campo requerido".
        tab(t->nuPesagem);
        QCOMPARE(t->dtPesagem->Text(), hoje());
        tab(t->dtPesagem);
        QCOMPARE(foco(), static_cast<QWidget *>(t->cdClifor));
        // Short codes are enough: leaving the field pads them, so "10" becomes 000010 and "1"
        // becomes 000001, as labelCycle() checks later.
        QTest::keyClicks(t->cdClifor, QStringLiteral("10"));
        tab(t->cdClifor);
        QTest::keyClicks(t->cdPro, QStringLiteral("1"));
        tab(t->cdPro);
        QCOMPARE(foco(), static_cast<QWidget *>(t->vlPesoTar));
        // The selection lets the typed tare replace the one on display. With an empty tara nothing
        // is typed and the field keeps its value, which loadedLabelSavedAgain() uses.
        t->vlPesoTar->selectAll();
        QTest::keyClicks(t->vlPesoTar, tara);
        tab(t->vlPesoTar);
        QTest::keyClicks(t->nuLote, QStringLiteral("L77"));
        tab(t->nuLote);
        QTest::keyClicks(t->qtMilheiro, QStringLiteral("3"));
        tab(t->qtMilheiro);
        QTest::keyClicks(t->deObs, QStringLiteral("FRAGIL"));
        // Tab stays in the memo and adds nothing to the text (printed on every label): the
        // operator leaves it with the mouse
        tab(t->deObs);
        QCOMPARE(t->deObs->Text(), QStringLiteral("FRAGIL"));
        // The form ends with the focus on the save button, so a test can press Space there
        // straight away. The client and product names are compared only now, after every field has
        // been left.
        t->bSalvar->setFocus(Qt::MouseFocusReason);
        QCOMPARE(t->nmCliFor->text(), QStringLiteral("COOPERATIVA SUL"));
        QCOMPARE(t->dePro->text(), QStringLiteral("SOJA EM GRAO"));
    }

private slots:
    void init()
    {
        QVERIFY(novoAmbiente());
        // With three decimals the frame D012345 is read as 12345 / 1000 = 12,345.
        // labelTextsFitTheirBoxes() sets 0 instead, and there D018450 is read as 18450.
        QVERIFY(PesagemAmbiente::decimaisBalanca(3));
        // Two products with different tares, 0.5 and 1.25, let tareRule() tell which of them the
        // screen took. labelCycle() weighs product 000001, which brings no tare of its own.
        qortest::exec(db(), QStringLiteral("insert into CADPRO (cdPro, dePro, cdUnMed, tpPro, vlPesoTar) values "
                                           "('000003', 'CAIXA', 'UN', 'P', 0.5)"));
        qortest::exec(db(), QStringLiteral("insert into CADPRO (cdPro, dePro, cdUnMed, tpPro, vlPesoTar) values "
                                           "('000004', 'SACO', 'UN', 'P', 1.25)"));
        m_consultas.clear();
        // These three look-ups only leave their names in m_consultas, which creation() compares
        // after pressing F4 in each field.
        qortest::consultasFechadas({"CnsPrdPesagemEtiq", "CnsCadPro", "CnsCadCliFor"}, m_consultas);
    }
    void cleanup() { encerra(); }

    void creation()
    {
        TfPrdPesagemEtiq *t = abre();
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(t->windowTitle(), QStringLiteral("Expedição e impressão de etiquetas"));
        // A freshly opened screen is in the insert state. It changes to stAlt only when a stored
        // weighing is loaded, and the tests use this state to tell the two apart.
        QCOMPARE(t->XollaMain->Situacao, stInc);
        QVERIFY(t->cbAtivar->isChecked() && t->cbAtivar->isVisible());
        QVERIFY(t->balanca->cpBalanca().isConnected());
        QCOMPARE(t->bSalvar->text(), QStringLiteral("  Salvar / Imprimir"));
        QCOMPARE(t->bConfig->text(), QStringLiteral(" Configurar"));
        QCOMPARE(t->cbVisualizar->text(), QStringLiteral("Visualizar impressão"));
        // Gross and net weight are read-only for the operator: the gross comes from the scale and
        // the net is worked out from it. Only the tare can be typed.
        QVERIFY(t->qtPesagem->isReadOnly() && t->qtLiquido->isReadOnly() && !t->vlPesoTar->isReadOnly());
        QVERIFY(pesa("D012345", QStringLiteral("12,345")));

        // unticking closes the port, ticking opens it again
        t->cbAtivar->click();
        QVERIFY(!t->balanca->cpBalanca().isConnected());
        t->cbAtivar->click();
        QVERIFY(t->balanca->cpBalanca().isConnected());

        // F6 the report, " Configurar" the scale set-up, through the launcher
        QStringList abertas;
        // The hook stands in for the launcher, so the screens asked for are recorded and not
        // opened. It holds abertas by reference and must therefore be unregistered before this
        // function ends; passing nullptr below does that.
        pRegistraAbreTela([&abertas](QObject *, const QString &, const QString &objeto, const QString &) {
            abertas << objeto;
            return 0;
        });
        QTest::keyClick(t->nuPesagem, Qt::Key_F6);
        t->bConfig->click();
        pRegistraAbreTela(nullptr);
        QCOMPARE(abertas, (QStringList{QStringLiteral("RELPRDPESAGEMETIQ"), QStringLiteral("ADMCONFIGBALANCA")}));

        // F4 asks for the look-up of each field
        QTest::keyClick(t->nuPesagem, Qt::Key_F4);
        // F4 opens the look-up that belongs to the field receiving the key, so the focus moves
        // between presses. The expected list also fixes the order: weighings, clients, products.
        t->cdClifor->setFocus();
        QTest::keyClick(t->cdClifor, Qt::Key_F4);
        t->cdPro->setFocus();
        QTest::keyClick(t->cdPro, Qt::Key_F4);
        QCOMPARE(m_consultas,
                 (QStringList{QStringLiteral("CnsPrdPesagemEtiq"), QStringLiteral("CnsCadCliFor"), QStringLiteral("CnsCadPro")}));
    }

    void labelCycle()
    {
        TfPrdPesagemEtiq *t = abre();
        preenche(QStringLiteral("0,50"));
        QStringList numeros;
        for (int i = 0; i < 3; ++i) {
            // each piece on the scale: a fresh reading for each save
            QVERIFY(pesa("D012345", QStringLiteral("12,345")));
            QCOMPARE(foco(), static_cast<QWidget *>(t->bSalvar));
            QTest::keyClick(t->bSalvar, Qt::Key_Space);
            QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
            // The number field is already empty after a save, so the number just given is read
            // from the table. The highest one is the newest because the numbers come from an
            // increasing generator.
            numeros << valor(QStringLiteral("select max(nuPesagem) from prdPesagem"));
            // ready for the next piece: number and weight cleared, the rest kept
            QCOMPARE(t->nuPesagem->Text(), QString());
            QCOMPARE(t->qtPesagem->Value(), Currency());
            QCOMPARE(t->cdClifor->Text(), QStringLiteral("000010"));
            QCOMPARE(t->cdPro->Text(), QStringLiteral("000001"));
            QCOMPARE(t->vlPesoTar->Value(), *Currency::parse(QStringLiteral("0,5")));
            QCOMPARE(t->nuLote->text(), QStringLiteral("L77"));
            QCOMPARE(t->XollaMain->Situacao, stInc);
        }
        QCOMPARE(numeros.size(), 3);
        // removeDuplicates returns how many entries it removed, so 0 means that the three saves
        // took three different numbers.
        QCOMPARE(numeros.removeDuplicates(), 0);
        // Joining with || gives null as soon as one part is null, so tpTela goes through coalesce.
        // It must be null for a weighing saved here; truckWeighingRefused() stores 'R' there for a
        // truck.
        QCOMPARE(valor(QStringLiteral("select count(*) || '|' || min(cdCliFor) || '|' || min(cdPro) || '|' || "
                                      "min(qtPesagem) || '|' || min(vlPesoTar) || '|' || min(nuLote) || '|' || "
                                      "min(qtMilheiro) || '|' || min(deObs) || '|' || min(cdUsuaInc) || '|' || "
                                      "coalesce(min(tpTela), 'null') from prdPesagem")),
                 QStringLiteral("3|000010|000001|12.345|0.50|L77|3|FRAGIL|adm|null"));
        // The column can also hold a time of day, as the truck test shows with 8:15. The equality
        // with current_date therefore counts only rows stored without one.
        QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem where dtPesagem = current_date")), QStringLiteral("3"));

        // three labels, straight to the printer
        QCOMPARE(amb().documentos.size(), 3);
        QCOMPARE(amb().vistas, QList<report::View>(3, report::View::Print));
        // Index 2 is the third label, so it has to carry numeros[2]. Its net weight is 12,345 -
        // 0,50 = 11,845.
        const QString texto = amb().textoPdf(2);
        for (const QString &s : {QStringLiteral("12,345"), QStringLiteral("0,50"), QStringLiteral("11,845"), numeros[2],
                                 QStringLiteral("COOPERATIVA SUL"), QStringLiteral("SOJA EM GRAO"), QStringLiteral("MATRIZ"),
                                 QStringLiteral("L77"), QStringLiteral("FRAGIL"), hoje()})
            QVERIFY2(texto.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + texto));
        // The bar code is the weighing number padded with zeros to 12 digits plus the check digit.
        // Number 7, for example, gives 000000000007 and a sum of 7 x 3 = 21, hence the check digit
        // 9.
        const QString barras = ean13(numeros[2].rightJustified(12, u'0'));
        QString digitos = texto;
        // The text taken from the PDF may have blanks or line breaks between the digits of the bar
        // code, so all white space goes before the search.
        digitos.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(digitos.contains(barras), qPrintable(barras + QStringLiteral(" not in:\n") + texto));

        // the scanned label loads its weighing
        digita(t->nuPesagem, barras);
        tab(t->nuPesagem);
        QCOMPARE(t->nuPesagem->Text(), numeros[2]);
        QCOMPARE(t->XollaMain->Situacao, stAlt);
        QCOMPARE(t->qtPesagem->Value(), *Currency::parse(QStringLiteral("12,345")));
        QCOMPARE(t->qtLiquido->Value(), *Currency::parse(QStringLiteral("11,845")));

        // F5 with a number: number and weight only; again: everything, the scale stays on
        t->vlPesoTar->setFocus();
        t->cbVisualizar->setChecked(true);
        QTest::keyClick(t->vlPesoTar, Qt::Key_F5);
        QCOMPARE(t->nuPesagem->Text(), QString());
        QCOMPARE(t->qtPesagem->Value(), Currency());
        QCOMPARE(t->cdPro->Text(), QStringLiteral("000001"));
        QCOMPARE(t->nuLote->text(), QStringLiteral("L77"));
        QVERIFY(t->cbVisualizar->isChecked());
        QCOMPARE(foco(), static_cast<QWidget *>(t->cdClifor));
        QCOMPARE(t->XollaMain->Situacao, stInc);
        // The first F5 emptied the number, so this one takes the other path and clears the whole
        // form. Preview is unticked as well, while the scale's own check box and its open port are
        // left alone.
        QTest::keyClick(t->cdClifor, Qt::Key_F5);
        QCOMPARE(t->cdClifor->Text(), QString());
        QCOMPARE(t->cdPro->Text(), QString());
        QCOMPARE(t->nuLote->text(), QString());
        QCOMPARE(t->deObs->Text(), QString());
        QVERIFY(!t->cbVisualizar->isChecked());
        QVERIFY(t->cbAtivar->isChecked());
        QVERIFY(t->balanca->cpBalanca().isConnected());
        QCOMPARE(foco(), static_cast<QWidget *>(t->nuPesagem));
    }

    // A scale that falls silent with its port open: once the live weight shows it silent,
    // "Salvar / Imprimir" and F2 store no weighing and print no label, and say why; frames
    // again bring the weight back and the same key saves the new weight.
    void silentScaleSavesNoLabel_data()
    {
        QTest::addColumn<bool>("porF2"); // else Space on "Salvar / Imprimir"
        QTest::newRow("Salvar / Imprimir") << false;
        QTest::newRow("F2") << true;
    }
    void silentScaleSavesNoLabel()
    {
        QFETCH(bool, porF2);
        const QString pergunta = QStringLiteral("Confirma inclusão/alteração do registro?");
        const QString recusa = QStringLiteral("Nada foi gravado: a balança não envia leitura válida há mais de 3 segundos. "
                                              "Confira a balança: o peso volta a valer quando aparecer em "
                                              "\"Peso na balança\".");
        TfPrdPesagemEtiq *t = abre();
        preenche(QStringLiteral("0,50"));
        QCOMPARE(foco(), static_cast<QWidget *>(t->bSalvar));
        QVERIFY(alimenta("D012345", *Currency::parse(QStringLiteral("12,345"))));
        QVERIFY(silencio());
        QTest::keyClick(foco(), porF2 ? Qt::Key_F2 : Qt::Key_Space);
        // F2 asks for confirmation before it tries to save, so the refusal comes second. The
        // button asks nothing and shows the refusal alone.
        QCOMPARE(mensagens(), porF2 ? (QStringList{pergunta, recusa}) : (QStringList{recusa}));
        QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem")), QStringLiteral("0"));
        QVERIFY(amb().documentos.isEmpty());
        QCOMPARE(t->qtPesagem->Value(), Currency());
        QCOMPARE(t->nuPesagem->Text(), QString());
        QCOMPARE(t->vlPesoAtual->text(), fTextoSemLeitura());

        // Messages pile up in the environment, so the earlier refusal is removed before the second
        // attempt is judged.
        amb().mensagens.clear();
        QVERIFY(alimenta("D013000", Currency::fromInt(13)));
        QCOMPARE(foco(), static_cast<QWidget *>(t->bSalvar));
        QTest::keyClick(foco(), porF2 ? Qt::Key_F2 : Qt::Key_Space);
        QCOMPARE(mensagens(), porF2 ? (QStringList{pergunta}) : QStringList());
        QCOMPARE(valor(QStringLiteral("select count(*) || '|' || min(qtPesagem) || '|' || min(vlPesoTar) from prdPesagem")),
                 QStringLiteral("1|13.000|0.50"));
        QCOMPARE(amb().documentos.size(), 1);
    }

    // A scale whose readings carry no end, sent back to back ten times a second: the screen
    // reads them one by one and never falls silent meanwhile; the save takes the weight.
    void readingsWithoutEndBackToBack()
    {
        // The mask and the decimals are stored before abre(), so the screen opens with them
        // already in place.
        QVERIFY(qortest::storeScaleSettings({{QStringLiteral("MASCARA"), QStringLiteral("PB:0000,00")},
                                             {QStringLiteral("DECIMAIS"), QStringLiteral("2")}}));
        TfPrdPesagemEtiq *t = abre();
        int silencios = 0;
        connect(t->balanca, &LiveWeight::silenciou, this, [&] { ++silencios; });
        preenche(QStringLiteral("0,50"));
        // Readings are counted from here on, so those that arrived while the form was being filled
        // don't count towards the wait below.
        const int antes = m_leituras;
        QVERIFY(amb().alimentaSemFim("PB:0034,75kg", 100));
        QVERIFY(leituraMostrada(antes, *Currency::parse(QStringLiteral("34,75"))));
        // past the silence bound, reading after reading
        QTRY_VERIFY_WITH_TIMEOUT(m_leituras > antes + 40, 10000 + QOR_TEST_ESPERA_MS);
        QCOMPARE(silencios, 0);
        QCOMPARE(t->vlPesoAtual->text(), QStringLiteral("34,750"));
        QCOMPARE(foco(), static_cast<QWidget *>(t->bSalvar));
        QTest::keyClick(foco(), Qt::Key_Space);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(valor(QStringLiteral("select qtPesagem from prdPesagem")), QStringLiteral("34.75"));
        amb().cala();
    }

    // F2 from "Obs": the save moves the cursor on while its question holds the window, and
    // "Obs" loses its focus colour with it.
    void obsPerdeACorDoFocoAoSalvar()
    {
        TfPrdPesagemEtiq *t = abre();
        preenche(QStringLiteral("0,50"));
        QVERIFY(alimenta("D013000", Currency::fromInt(13)));
        t->deObs->setFocus();
        // The colour is waited for and not read at once, because it may arrive after the focus
        // event. Seeing it here first gives meaning to the later check that it has gone.
        QTRY_COMPARE(t->deObs->palette().color(QPalette::Base), clInfoBk());
        QTest::keyClick(t->deObs, Qt::Key_F2);
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem")), QStringLiteral("1"));
        QTRY_VERIFY(foco() != t->deObs);
        QVERIFY(t->deObs->palette().color(QPalette::Base) != clInfoBk());
        amb().cala();
    }

    // Direct print with no printer on the computer: the label is saved and the operator told
    // so in plain words, as on the truck ticket.
    void noPrinterSaysSo()
    {
        // A default printer would receive a real page, because the next step removes the hook that
        // captures the output.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this computer has a default printer");
        report::setOutputHook(nullptr); // the real road to the printers
        TfPrdPesagemEtiq *t = abre();
        preenche(QStringLiteral("0,50"));
        QVERIFY(pesa("D012345", QStringLiteral("12,345")));
        QCOMPARE(foco(), static_cast<QWidget *>(t->bSalvar));
        QTest::keyClick(t->bSalvar, Qt::Key_Space);
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Nenhuma impressora configurada: a etiqueta não foi impressa.")});
        // The row is there although nothing was printed: the weighing is stored before the label
        // is sent, and a printing failure does not undo it.
        QCOMPARE(valor(QStringLiteral("select count(*) || '|' || min(qtPesagem) from prdPesagem")), QStringLiteral("1|12.345"));
        QCOMPARE(t->nuPesagem->Text(), QString());
    }

    // Every caption and value of the label stands whole inside its box, with a weight of
    // five whole digits (nothing cut, nothing running into its neighbour).
    void labelTextsFitTheirBoxes()
    {
        QVERIFY(PesagemAmbiente::decimaisBalanca(0));
        TfPrdPesagemEtiq *t = abre();
        preenche(QStringLiteral("0,5"));
        QVERIFY(pesa("D018450", QStringLiteral("18450")));
        t->bSalvar->click();
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(amb().documentos.size(), 1);
        const report::Document &d = amb().documentos.constLast();
        // The net weight is the widest case: 18450 - 0,5 = 18449,5, printed with a thousands
        // separator and three decimals.
        QVERIFY(d.pageText(0).contains(QStringLiteral("18.449,500")));
        constexpr double pxPorMm = 10;
        int textos = 0;
        for (const report::DrawItem &i : d.pages.value(0).items) {
            // Only single-line texts are measured. A wrapped text continues on the next line, so
            // its full width says nothing about whether it fits.
            if (i.type != report::DrawItem::Text || i.wrap || i.text.isEmpty())
                continue;
            ++textos;
            const double largura = qortest::larguraTextoMm(i.font, i.text, pxPorMm);
            QVERIFY2(largura <= i.rect.width(), qPrintable(QStringLiteral("\"%1\": %2 mm in a box of %3 mm")
                                                              .arg(i.text)
                                                              .arg(largura, 0, 'f', 1)
                                                              .arg(i.rect.width(), 0, 'f', 1)));
        }
        // Guards against an empty pass: with no page or no text items the loop would check nothing
        // and the test would still succeed.
        QVERIFY(textos > 10);
    }

    void scannedNumber_data()
    {
        QTest::addColumn<QString>("lido");
        QTest::addColumn<QString>("numero");
        // From 12 digits on, the last one counts as the check digit and is dropped, then the
        // leading zeros go: 000000012345 becomes 1234. Eleven digits are taken as typed, zeros
        // included. All zeros leave a single 0, not an empty text. Twenty nines lose one and are
        // still too large for a signed 64-bit integer.
        QTest::newRow("label code") << "000000012345" << "1234";
        QTest::newRow("eleven kept") << "00000012345" << "00000012345";
        QTest::newRow("thirteen digits") << "0000000004321" << "432";
        QTest::newRow("all zeros") << "0000000000000" << "0";
        QTest::newRow("too large") << "99999999999999999999" << "9999999999999999999";
    }
    void scannedNumber()
    {
        QFETCH(QString, lido);
        QFETCH(QString, numero);
        QCOMPARE(TfPrdPesagemEtiq::fNumeroEtiqueta(lido), numero);
    }

    void tooLargeScanIsNotFound()
    {
        TfPrdPesagemEtiq *t = abre();
        // A number with no weighing behind it is no error for the operator: no message appears,
        // the screen stays ready to insert, and today's date is filled in as after an empty
        // number.
        digita(t->nuPesagem, QStringLiteral("9999999999999999999"));
        tab(t->nuPesagem);
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(t->XollaMain->Situacao, stInc);
        QCOMPARE(t->dtPesagem->Text(), hoje());
    }

    void tareRule_data()
    {
        QTest::addColumn<QString>("tara");
        QTest::addColumn<QStringList>("produtos");
        QTest::addColumn<QString>("esperada");
        // The product's tare is taken only while the field is still zero. In the third row product
        // 3 sets 0,50, so product 4 with 1,25 no longer changes it. The second row shows that a
        // typed 0,2 wins over the product's 0,50.
        QTest::newRow("zero tare takes the product's") << "" << QStringList{"3"} << "0,50";
        QTest::newRow("typed tare kept") << "0,2" << QStringList{"3"} << "0,20";
        QTest::newRow("earlier product's tare kept") << "" << QStringList{"3", "4"} << "0,50";
        QTest::newRow("product without tare") << "" << QStringList{"1"} << "0,00";
    }
    void tareRule()
    {
        QFETCH(QString, tara);
        QFETCH(QStringList, produtos);
        QFETCH(QString, esperada);
        TfPrdPesagemEtiq *t = abre();
        if (!tara.isEmpty()) {
            digita(t->vlPesoTar, tara);
            tab(t->vlPesoTar);
        }
        for (const QString &p : produtos) {
            // The product has to be left with Tab each time, since it is on leaving the field that
            // its tare is looked up.
            digita(t->cdPro, p);
            tab(t->cdPro);
        }
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        QCOMPARE(t->vlPesoTar->text(), esperada);
        // no piece weighed yet: no net weight (the tare alone showed as a negative one)
        QCOMPARE(t->qtLiquido->Value(), Currency());
        // typing a tare leaves the net as it was
        const Currency liquido = t->qtLiquido->Value();
        digita(t->vlPesoTar, QStringLiteral("3"));
        tab(t->vlPesoTar);
        QCOMPARE(t->qtLiquido->Value(), liquido);
    }

    void checks_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<bool>("semData");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        // The rows follow the order of the checks. With everything empty the date is reported
        // first, with a date the client, and with a client the product. The last two rows have
        // every field filled and fail on the content of the codes.
        QTest::newRow("date first") << "" << "" << true << "dtPesagem" << "Campo requerido";
        QTest::newRow("then the client") << "" << "" << false << "cdClifor" << "Campo requerido";
        QTest::newRow("then the product") << "10" << "" << false << "cdPro" << "Campo requerido";
        QTest::newRow("unknown client") << "000099" << "000001" << false << "cdClifor" << "Cliente/Fornecedor não cadastrado";
        QTest::newRow("product group") << "000010" << "000002" << false << "cdPro"
                                       << "Produto não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo.";
    }
    void checks()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, produto);
        QFETCH(bool, semData);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        TfPrdPesagemEtiq *t = abre();
        if (!semData) {
            // The date is filled only by leaving the number field, so the rows with semData skip
            // this step to keep it empty.
            tab(t->nuPesagem);
            QCOMPARE(t->dtPesagem->Text(), hoje());
        }
        // typed without leaving the fields: the save runs every check itself
        t->cdClifor->setText(cliente);
        t->cdPro->setText(produto);
        amb().mensagens.clear();
        QTest::keyClick(t->nuLote, Qt::Key_F2);
        const QStringList m = mensagens();
        // F2 puts its confirmation question first, so the check's own message is the last one.
        // value() gives an empty text if there was no message at all, and the comparison then
        // fails without reading outside the list.
        QCOMPARE(m.value(m.size() - 1), mensagem);
        QCOMPARE(foco()->objectName(), campo);
        QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem")), QStringLiteral("0"));
    }

    void truckWeighingRefused()
    {
        // The number comes from the table's own generator, so the screen cannot hand out the same
        // one later.
        const QString n = valor(QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
        qortest::exec(db(), QStringLiteral("insert into prdPesagem (nuPesagem, cdCliFor, cdPro, dtPesagem, qtPesagem, tpTela) "
                                           "values (?, '000010', '000001', '03/01/2013 08:15', 18450, 'R')"),
                      {n});
        TfPrdPesagemEtiq *t = abre();
        // With a valid reading on the scale, the refusal can only come from the kind of weighing
        // and not from a silent scale.
        QVERIFY(pesa("D000500", QStringLiteral("0,5")));
        digita(t->nuPesagem, n);
        tab(t->nuPesagem);
        QCOMPARE(t->XollaMain->Situacao, stAlt);
        t->bSalvar->click();
        QCOMPARE(mensagens().value(mensagens().size() - 1), QStringLiteral("Pesagem de caminhão não pode ser alterada nesta tela."));
        // Weight and time must both be as inserted. The scale shows 0,5, so an update that got
        // through would show in the weight, and one that rewrote the date would lose 8:15.
        QCOMPARE(valor(QStringLiteral("select cast(qtPesagem as integer) || '|' || extract(hour from dtPesagem) || ':' || "
                                      "extract(minute from dtPesagem) from prdPesagem where nuPesagem = ")
                       + n),
                 QStringLiteral("18450|8:15"));
        QVERIFY(amb().documentos.isEmpty());
    }

    void loadedLabelSavedAgain_data()
    {
        QTest::addColumn<bool>("visualizar");
        QTest::addColumn<int>("vista");
        QTest::newRow("printer") << false << int(report::View::Print);
        QTest::newRow("preview") << true << int(report::View::Preview);
    }
    void loadedLabelSavedAgain()
    {
        QFETCH(bool, visualizar);
        QFETCH(int, vista);
        TfPrdPesagemEtiq *t = abre();
        // An empty tare leaves the field at zero, as product 000001 brings none.
        preenche(QString());
        QVERIFY(pesa("D002000", QStringLiteral("2")));
        t->bSalvar->click();
        const QString n = valor(QStringLiteral("select max(nuPesagem) from prdPesagem"));
        digita(t->nuPesagem, n);
        tab(t->nuPesagem);
        QCOMPARE(t->XollaMain->Situacao, stAlt);
        t->cbVisualizar->setChecked(visualizar);
        // The second save needs its own reading. 3,5 differs from the first 2, so the stored
        // weight shows which of the two was kept.
        QVERIFY(pesa("D003500", QStringLiteral("3,5")));
        t->bSalvar->click();
        QVERIFY2(mensagens().isEmpty(), qPrintable(mensagens().join(u'\n')));
        // The count of 1 with the same number shows that saving a loaded weighing updates its row
        // and does not insert another.
        QCOMPARE(valor(QStringLiteral("select count(*) || '|' || max(nuPesagem) || '|' || max(qtPesagem) from prdPesagem")),
                 QStringLiteral("1|%1|3.500").arg(n));
        // Only the last view is compared, because the first save went out before the preview box
        // was set.
        QCOMPARE(int(amb().vistas.last()), vista);
    }

    void navigationAndDelete()
    {
        QStringList n;
        for (int i = 0; i < 3; ++i) {
            // The weighings are inserted in increasing order of number, so n[0], n[1] and n[2] are
            // the first, the middle and the last for the navigation keys.
            n << valor(QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
            qortest::exec(db(), QStringLiteral("insert into prdPesagem (nuPesagem, cdCliFor, cdPro, dtPesagem, qtPesagem) "
                                               "values (?, '000010', '000001', current_date, ?)"),
                          {n.last(), qint64(i + 1)});
        }
        TfPrdPesagemEtiq *t = abre();
        // Ctrl+F7 goes to the first weighing, F8 to the next, Ctrl+F8 to the last and F7 to the
        // previous. The path n[0], n[1], n[2], n[1] ends on the middle one, which is the one
        // deleted below.
        QTest::keyClick(t->nuPesagem, Qt::Key_F7, Qt::ControlModifier);
        QCOMPARE(t->nuPesagem->Text(), n[0]);
        QTest::keyClick(t->nuPesagem, Qt::Key_F8);
        QCOMPARE(t->nuPesagem->Text(), n[1]);
        QTest::keyClick(t->nuPesagem, Qt::Key_F8, Qt::ControlModifier);
        QCOMPARE(t->nuPesagem->Text(), n[2]);
        QTest::keyClick(t->nuPesagem, Qt::Key_F7);
        QCOMPARE(t->nuPesagem->Text(), n[1]);
        QCOMPARE(t->XollaMain->Situacao, stAlt);
        QCOMPARE(t->nmCliFor->text(), QStringLiteral("COOPERATIVA SUL"));

        amb().respondeSenha(QString());
        // Shift+F2 deletes, but only after the password. The first attempt must leave all three
        // rows in place; the second removes just the loaded one and returns the screen to the
        // insert state with an empty number.
        QTest::keyClick(t->nuPesagem, Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(mensagens().value(mensagens().size() - 1), QStringLiteral("Para excluir é preciso digitar a senha"));
        QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem")), QStringLiteral("3"));
        amb().respondeSenha(PesagemAmbiente::senhaSys());
        QTest::keyClick(t->nuPesagem, Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(valor(QStringLiteral("select count(*) from prdPesagem where nuPesagem = ") + n[1]), QStringLiteral("0"));
        QCOMPARE(t->nuPesagem->Text(), QString());
        QCOMPARE(t->XollaMain->Situacao, stInc);
    }
};
// The class has Q_OBJECT inside a .cpp file, so the code that moc generates for it must be
// included here, after the full class definition.
QOR_DB_TEST(TestPesagemEtiq)

#include "tst_pesagemetiq.moc"
