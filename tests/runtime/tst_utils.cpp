/*
 * Pins down the general helpers for text, numbers, dates, hours, Brazilian document numbers and
 * postal codes, as plain calls with no database or window. Larger groups are tables, with a _data
 * slot filling rows for its partner; smaller ones are straight lists of comparisons. Conversion
 * failures are expected as QorConvertError, while validators mostly answer false, and the rows
 * show where one turns into the other. Only the document formatting raises messages, which are
 * caught by a presenter put in for that slot.
 */
#include "QorTest.h"

#include "UQorMsg.h"
#include "UQorUtils.h"

class TestUtils : public QObject
{
    Q_OBJECT
private slots:
    // The helper turns text into an SQL constant: it doubles each inner quote and adds one at both
    // ends, so a lone quote gives four.
    void aspas_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("empty") << "" << "''";
        QTest::newRow("one quote") << "'" << "''''";
        QTest::newRow("inner") << "D'Ávila" << "'D''Ávila'";
        // A backslash is an ordinary character here and does not escape the quote after it, which
        // is doubled as usual.
        QTest::newRow("backslash") << "a\\'b" << "'a\\''b'";
    }
    void aspas()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(fAspas(in), out);
    }

    // Doubled quotes inside a constant are swapped for a marker, so that later steps see only
    // quotes that open or close.
    void marcaAspasDuplas_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // The two quotes of an empty constant are its ends, not an escaped quote, and stay.
        QTest::newRow("empty constant") << "x = '' and y = 'a'" << "x = '' and y = 'a'";
        QTest::newRow("inner doubled") << "x = 'D''Ávila'" << "x = 'D%C39%Ávila'";
        // From the left, the first two of the three quotes make the marker and the last one closes
        // the constant.
        QTest::newRow("doubled at end") << "x = 'abc''' and y = 1" << "x = 'abc%C39%' and y = 1";
        QTest::newRow("only a quote") << "x = ''''" << "x = '%C39%'";
        QTest::newRow("no quotes") << "select 1" << "select 1";
    }
    void marcaAspasDuplas()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(fMarcaAspasDuplas(in), out);
    }

    // The number is a least width: shorter text is filled up and longer text is returned uncut.
    void pads()
    {
        QCOMPARE(fLPad("abc", u'0', 2), QStringLiteral("abc"));
        QCOMPARE(fLPad("", u'0', 3), QStringLiteral("000"));
        QCOMPARE(fLPad("7", u'0', 3), QStringLiteral("007"));
        QCOMPARE(fRPad("ab", u' ', 4), QStringLiteral("ab  "));
        QCOMPARE(fRPad("abcde", u' ', 4), QStringLiteral("abcde"));
    }

    void texts()
    {
        // The arguments are the text sought, the text to search and the replacement, in that
        // order.
        QCOMPARE(fSubstituiTexto("&", "&Cadastro && mais", ""), QStringLiteral("Cadastro  mais"));
        // Replaced text is not searched again; otherwise putting "aa" for "a" would never end.
        QCOMPARE(fSubstituiTexto("a", "banana", "aa"), QStringLiteral("baanaanaa"));
        QCOMPARE(fSubstituiTexto("A", "banana", "x"), QStringLiteral("banana"));
        // An empty search text would match everywhere, so the input comes back unchanged.
        QCOMPARE(fSubstituiTexto("", "banana", "x"), QStringLiteral("banana"));
        QCOMPARE(fRetiraCR("a\r\nb\r"), QStringLiteral("a\nb"));
        QCOMPARE(fSemAcelerador(QStringLiteral("&Cadastros")), QStringLiteral("Cadastros"));
        QCOMPARE(fSemAcelerador(QStringLiteral("Saí&da")), QStringLiteral("Saída"));
        // A single ampersand marks the accelerator and is dropped, a doubled one stands for a real
        // ampersand, and one at the very end is dropped too.
        QCOMPARE(fSemAcelerador(QStringLiteral("Pesos && &medidas&")), QStringLiteral("Pesos & medidas"));
        QVERIFY(fExisteTexto("B", {"a", "B"}));
        QVERIFY(!fExisteTexto("b", {"a", "B"}));
        QVERIFY(fExisteInteiro(3, {1, 3}));
        QVERIFY(!fExisteInteiro(2, {1, 3}));
        // The first match decides: "b" is at the second and third place, and the value of the
        // second is returned.
        QCOMPARE(fValorCorrespondente("b", {"a", "b", "b"}, {"1", "2", "3"}), QStringLiteral("2"));
        QCOMPARE(fValorCorrespondente("B", {"a", "b"}, {"1", "2"}), QString());
        // Matches may overlap: "00" is found at the first and again at the second zero of "000".
        QCOMPARE(fContaOcorrencias("000", "00"), 2);
        QCOMPARE(fContaOcorrencias("a\"b\"", "\""), 2);
        QCOMPARE(fContaOcorrencias("abc", ""), 0);
        QCOMPARE(fMod(7, 3), 1);
        // The result takes the sign of the first number, as the C++ operator does.
        QCOMPARE(fMod(-7, 3), -1);
        // Dividing an integer by zero is undefined in C++, so the divisor has to be tested before
        // the operation.
        QVERIFY_THROWS_EXCEPTION(QorDivByZeroError, fMod(1, 0));
        QCOMPARE(fIIfChar(true, u'T', u'D'), QChar(u'T'));
        QCOMPARE(fIIf(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
        QCOMPARE(fIIf(true, 1, 2), 1);
    }

    void acentos()
    {
        const QString in = QStringLiteral("Ação São João µ€§º\"°#|*$~´ ñÑýª Ü");
        const QString out = RemoverAcentos(in);
        // One character is put for one character, so positions and field widths hold after the
        // change.
        QCOMPARE(out.size(), in.size());
        // Symbols are mapped as well: the first four give A, E, R, R and the next eight become
        // blanks, while ñ, Ñ, ý and ª are kept.
        QCOMPARE(out, QStringLiteral("Acao Sao Joao AERR         ñÑýª U"));
        QCOMPARE(RemoverAcentos(QStringLiteral("áéíóúàèìòùãõâêîôûçüÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕÇÜ")),
                 QStringLiteral("aeiouaeiouaoaeioucuAEIOUAEIOUAEIOUAOCU"));
    }

    // The raw value counts ten-thousandths, so 25000 is 2.5. Trailing zeros are cut, and the
    // decimal sign goes with them when nothing follows it.
    void numbers_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("screen");
        QTest::newRow("two and a half") << qint64(25000) << "2.5" << "2,5";
        QTest::newRow("three") << qint64(30000) << "3" << "3";
        QTest::newRow("1234.5") << qint64(12345000) << "1234.5" << "1234,5";
        QTest::newRow("negative") << qint64(-5000) << "-0.5" << "-0,5";
        QTest::newRow("zero") << qint64(0) << "0" << "0";
        QTest::newRow("four places") << qint64(10001) << "1.0001" << "1,0001";
        // This value has 19 digits, more than a double can hold exactly, so the text must be built
        // and read with whole numbers.
        QTest::newRow("large exact") << qint64(1234567890123456789) << "123456789012345.6789" << "123456789012345,6789";
    }
    void numbers()
    {
        QFETCH(qint64, raw);
        QFETCH(QString, sql);
        QFETCH(QString, screen);
        QCOMPARE(fValorSQL(Currency::fromRaw(raw)), sql);
        QCOMPARE(fValorTexto(Currency::fromRaw(raw)), screen);
        // The screen text must lead back to the same raw value, which makes each row a round trip.
        QCOMPARE(fTextoParaValor(screen), Currency::fromRaw(raw));
    }

    void numberTexts()
    {
        QCOMPARE(fVirgulaPonto("1,5;2,5"), QStringLiteral("1.5;2.5"));
        QCOMPARE(fPontoVirgula("1.5"), QStringLiteral("1,5"));
        // The dot is taken as a thousands sign and dropped, and the comma is the decimal sign:
        // 1234.56 is 12345600 ten-thousandths.
        QCOMPARE(fTextoParaValor("1.234,56"), Currency::fromRaw(12345600));
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fTextoParaValor("abc"));
    }

    // The next code is the number plus one, filled with zeros to the width. Blank text counts as
    // zero.
    void proximoCodigo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("out");
        QTest::newRow("blank") << "  " << 4 << "0001";
        QTest::newRow("empty narrow") << "" << 0 << "1";
        QTest::newRow("0041") << "0041" << 4 << "0042";
        // The width does not limit the result: 9999 grows to five digits instead of wrapping
        // round.
        QTest::newRow("overflow width") << "9999" << 4 << "10000";
        // Trailing blanks, as a fixed-length column returns them, are ignored.
        QTest::newRow("padded char") << "000041  " << 6 << "000042";
    }
    void proximoCodigo()
    {
        QFETCH(QString, codigo);
        QFETCH(int, largura);
        QFETCH(QString, out);
        QCOMPARE(fProximoCodigo(codigo, largura), out);
    }
    void proximoCodigoNotANumber()
    {
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fProximoCodigo("A1", 3));
    }

    void dates()
    {
        QCOMPARE(fFormatoDataSQL(), QStringLiteral("mm/dd/yyyy"));
        // An edit mask left unfilled has only blanks and slashes, and counts as no date.
        QCOMPARE(fLimpaDataVazia("  /  /    "), QString());
        QCOMPARE(fLimpaDataVazia("01/02/2013"), QStringLiteral("01/02/2013"));
        QCOMPARE(fDataSQL(QStringLiteral("  /  /    ")), QString());
        // Screen text has the day first and SQL text the month first, so the two parts change
        // places.
        QCOMPARE(fDataSQL(QStringLiteral("31/01/2013")), QStringLiteral("01/31/2013"));
        QCOMPARE(fDataSQL(QStringLiteral("5/2/2013")), QStringLiteral("02/05/2013"));
        QCOMPARE(fDataSQL(QDate(2013, 1, 31)), QStringLiteral("01/31/2013"));
        QCOMPARE(fDataSQL(QDate()), QString());
        // A day the month does not have is an error and does not roll over into March.
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fDataSQL(QStringLiteral("31/02/2013")));
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fDataSQL(QStringLiteral("abc")));
        QCOMPARE(fTextoParaData(QStringLiteral(" / - . ")), fDataZero());
        // Empty text reads as 30/12/1899 and not as an invalid QDate, so callers must test for
        // that date.
        QCOMPARE(fTextoParaData(QString()), QDate(1899, 12, 30));
        QCOMPARE(fTextoParaData(QStringLiteral("13/12/2026")), QDate(2026, 12, 13));
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fTextoParaData(QStringLiteral("13/13/2026")));
        QCOMPARE(fDataTexto(QDate(2026, 1, 2)), QStringLiteral("02/01/2026"));
        QCOMPARE(fHoraTexto(QTime(7, 5, 3)), QStringLiteral("07:05:03"));
        QCOMPARE(fDataHoraTexto(QDateTime(QDate(2026, 1, 2), QTime(7, 5, 3))), QStringLiteral("02/01/2026 07:05:03"));
        // Midnight is written out, so the text has the same length at any hour.
        QCOMPARE(fDataHoraTexto(QDateTime(QDate(2026, 1, 2), QTime(0, 0))), QStringLiteral("02/01/2026 00:00:00"));
        QCOMPARE(fTextoParaDataHora(QStringLiteral("2/1/2026 7:05:03")), QDateTime(QDate(2026, 1, 2), QTime(7, 5, 3)));
        // A missing time means midnight.
        QCOMPARE(fTextoParaDataHora(QStringLiteral("02/01/2026")), QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fTextoParaDataHora(QStringLiteral("02/01/2026 25:00")));
    }

    // The expected year comes from the clock, so the check does not age. In 2026 the first text is
    // "01/02/26", and the second one, with no year at all, takes the current year.
    void twoDigitYears()
    {
        const int year = QDate::currentDate().year();
        QCOMPARE(fTextoParaData(QStringLiteral("01/02/%1").arg(year % 100, 2, 10, QChar(u'0'))).year(), year);
        QCOMPARE(fTextoParaData(QStringLiteral("01/02")).year(), year);
    }

    void horas_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("out");
        QTest::newRow("7") << "7" << "" << "0700";
        // 35 is no hour, so only the 3 is taken as one and the 5 starts the minutes: 03:50.
        QTest::newRow("35") << "35" << "" << "0350";
        QTest::newRow("15") << "15" << "" << "1500";
        // 12 is a valid hour, so the 3 is left for the minutes and is filled on the right to 30.
        QTest::newRow("123") << "123" << "" << "1230";
        // 93 is no hour, so the 9 stands alone and 30 are the minutes.
        QTest::newRow("930") << "930" << "" << "0930";
        QTest::newRow("930 D") << "930" << "D" << "09:30";
        QTest::newRow("2 D") << "2" << "D" << "02:00";
        // Only a capital D asks for the colon.
        QTest::newRow("d lower") << "2" << "d" << "0200";
        // More than four characters are returned as typed.
        QTest::newRow("five digits") << "12345" << "D" << "12345";
        QTest::newRow("four") << "0815" << "D" << "08:15";
    }
    void horas()
    {
        QFETCH(QString, in);
        QFETCH(QString, modo);
        QFETCH(QString, out);
        QCOMPARE(fFormataHora(in, modo), out);
    }
    void horaNonDigit()
    {
        // With two characters the value has to be compared with the hours of a day, so a letter
        // fails the conversion.
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fFormataHora("x5", ""));
        QCOMPARE(fFormataHora("x", ""), QStringLiteral("0x00")); // one character is not tested
    }

    // Checks a finished time, so the parts need their colons: "0930" is refused although the
    // formatter accepts such digits.
    void horaValida_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<bool>("ok");
        QTest::newRow("hh:mm") << "09:30" << true;
        QTest::newRow("hh:mm:ss") << "23:59:59" << true;
        QTest::newRow("hour only") << "10" << true;
        QTest::newRow("24h") << "24:00" << false;
        QTest::newRow("minutes") << "10:60" << false;
        QTest::newRow("digits") << "0930" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "ab:cd" << false;
    }
    void horaValida()
    {
        QFETCH(QString, in);
        QFETCH(bool, ok);
        QCOMPARE(fHoraValida(in), ok);
    }

    void cpf_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<bool>("ok");
        // Worked through: the nine digits weighted 10 to 2 add up to 295, which leaves 9 over 11,
        // and 11 - 9 gives 2. With that digit and weights 11 to 2 the sum is 347, leaving 6, so
        // the last digit is 5.
        QTest::newRow("valid") << "52998224725" << true;
        QTest::newRow("bad digit") << "52998224724" << false;
        QTest::newRow("equal digits") << "11111111111" << true;
        QTest::newRow("extra chars ignored") << "52998224725XYZ" << true;
        QTest::newRow("ten chars") << "5299822472" << false;
        // The length is tested before anything is converted, so short text is false and not an
        // error.
        QTest::newRow("ten letters") << "abcdefghij" << false;
        // Letters in the two check places merely differ from the computed digits, which gives
        // false.
        QTest::newRow("check digits not digits") << "529982247ab" << false;
    }
    void cpf()
    {
        QFETCH(QString, in);
        QFETCH(bool, ok);
        QCOMPARE(fValidaCPF(in), ok);
    }

    void cnpj_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<bool>("ok");
        // Worked through: the weighted sum of the first twelve is 102, leaving 3 over 11, so the
        // first digit is 8. With it the sum is 120, leaving 10, so the second is 1.
        QTest::newRow("valid") << "11222333000181" << true;
        QTest::newRow("valid 2") << "04252011000110" << true;
        QTest::newRow("bad") << "11222333000182" << false;
        QTest::newRow("short") << "1122233300018" << false;
        // since July 2026 the first twelve places take letters too, each worth its code minus 48
        QTest::newRow("letters") << "12ABC34501DE35" << true;
        // 45 would be the check with A as 10, B as 11...
        QTest::newRow("letters, first check digit wrong") << "12ABC34501DE45" << false;
        // The first check digit, 3, is right here, so only the second comparison can refuse the
        // number.
        QTest::newRow("letters, second check digit wrong") << "12ABC34501DE36" << false;
        QTest::newRow("letters, check digits swapped") << "12ABC34501DE53" << false;
        QTest::newRow("letters only") << "AAAAAAAAAAAA45" << true;
        QTest::newRow("the last letter") << "ZZZZZZZZZZZZ62" << true;
        QTest::newRow("letters and digits in turn") << "A1B2C3D4E5F668" << true;
        // A is worth 17 and has weight 2, so the sum is 34, which leaves 1; 11 - 1 is 10 and is
        // written as 0. The second sum is 51, leaving 7, hence 4.
        QTest::newRow("a letter last, first check digit 10 as 0") << "00000000000A04" << true;
        QTest::newRow("letters, second check digit 10 as 0") << "BR000000000130" << true;
        // Check digits are digits only; a letter there gives false, not an error.
        QTest::newRow("a letter where a check digit goes") << "12ABC34501DEA5" << false;
        QTest::newRow("letters, short") << "12ABC34501DE3" << false;
    }
    void cnpj()
    {
        QFETCH(QString, in);
        QFETCH(bool, ok);
        QCOMPARE(fValidaCNPJ(in), ok);
    }

    void documentConversionErrors()
    {
        // A letter among the first nine places has to be converted for the sum, so it raises the
        // error.
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fValidaCPF("5299822a725"));
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fValidaCNPJ("1122233300a181"));
        // a CNPJ's letters are upper case, Latin, and only where the twelve first places are
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fValidaCNPJ("12abc34501de35"));
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fValidaCNPJ(QStringLiteral("12ÇBC34501DE35")));
        // The validator does not strip punctuation; the formatting function does that before it
        // validates.
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fValidaCNPJ("12.ABC.345/01DE-35"));
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fValidaCPF("529A8224725"));
    }

    void formatDocuments()
    {
        QStringList shown;
        // Messages are collected as "caption|text" instead of opening a box, which lets the slot
        // tell a silent refusal from a reported one.
        auto old = qorSetMessagePresenter([&](const QorMessageRequest &r) {
            shown << r.caption + u'|' + r.text;
            return QorAnswer::Ok;
        });
        // Blanks and punctuation are taken off before the check, so text already formatted comes
        // out the same.
        QCOMPARE(fFormataCPF(" 529.982.247-25 ", true), QStringLiteral("529.982.247-25"));
        QCOMPARE(fFormataCPF("52998224725", true), QStringLiteral("529.982.247-25"));
        QCOMPARE(fFormataCNPJ("11.222.333/0001-81", true), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(fFormataCNPJ("11222333000181", false), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(fFormataCNPJ("12ABC34501DE35", true), QStringLiteral("12.ABC.345/01DE-35"));
        QCOMPARE(fFormataCNPJ("12.ABC.345/01DE-35", true), QStringLiteral("12.ABC.345/01DE-35"));
        QVERIFY(shown.isEmpty());
        // With false as second argument an invalid number is returned without a message.
        QCOMPARE(fFormataCPF("52998224724", false), QStringLiteral("52998224724"));
        QVERIFY(shown.isEmpty());
        // An invalid number comes back exactly as given, leading blank included.
        QCOMPARE(fFormataCPF(" 52998224724", true), QStringLiteral(" 52998224724"));
        QCOMPARE(fFormataCNPJ("11222333000182", true), QStringLiteral("11222333000182"));
        QCOMPARE(shown, QStringList({QStringLiteral("Aviso|CPF inválido"), QStringLiteral("Aviso|CNPJ inválido")}));
        qorSetMessagePresenter(old);
    }

    void cep()
    {
        QCOMPARE(fMascaraCEP("88015600", "COLOCAR"), QStringLiteral("88.015-600"));
        // The mode is compared without letter case, and a mode that is not known leaves the text
        // alone.
        QCOMPARE(fMascaraCEP("88015600", "colocar"), QStringLiteral("88.015-600"));
        QCOMPARE(fMascaraCEP("88.015-600", "TIRAR"), QStringLiteral("88015600"));
        QCOMPARE(fMascaraCEP("88.015-600", "outra"), QStringLiteral("88.015-600"));
    }

    void matrixRows()
    {
        QCOMPARE(fQtdLinhasMatriz({}), 0);
        QCOMPARE(fQtdLinhasMatriz({{"a"}, {"b"}}), 2);
    }
};

QOR_TEST(TestUtils)
#include "tst_utils.moc"
