/*
 * Checks amounts of money and quantities spelled out in Portuguese. A row holds a number as text,
 * which is parsed to a Currency, and the exact words expected, blanks and commas included. Money
 * names reais and centavos and ends in a blank; a quantity leaves the unit out, has no blank at
 * the end and takes its gender from the unit's name. Zero gives an empty text in both.
 */
#include "QorTest.h"

#include "UQorExtensoUtils.h"

class TestRelExtenso : public QObject
{
    Q_OBJECT
private slots:
    void extenso_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1,50") << "1,50" << "UM REAL E CINQUENTA CENTAVOS ";
        QTest::newRow("0,50") << "0,50" << "CINQUENTA CENTAVOS ";
        QTest::newRow("0,01") << "0,01" << "UM CENTAVO ";
        QTest::newRow("100") << "100" << "CEM REAIS ";
        QTest::newRow("101") << "101" << "CENTO E UM REAIS ";
        // The thousand keeps its "UM", unlike everyday speech. In these rows a last group of one
        // word is joined by E, as in 2500 and 1100, and a longer one by a comma, as in 1150.
        QTest::newRow("1000") << "1000" << "UM MIL REAIS ";
        QTest::newRow("2500") << "2500" << "DOIS MIL E QUINHENTOS REAIS ";
        QTest::newRow("1234,56") << "1234,56" << "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS ";
        // "DE" comes before REAIS when the amount ends in whole millions; 1001000, which goes on
        // with thousands, has none.
        QTest::newRow("1000000") << "1000000" << "UM MILHÃO DE REAIS ";
        QTest::newRow("0") << "0" << "";
        // Digits after the hundredths are cut, not rounded: 1,999 gives 99 centavos and not two
        // reais.
        QTest::newRow("1,999 truncated") << "1,999" << "UM REAL E NOVENTA E NOVE CENTAVOS ";
        // In binary floating point 0.29 times 100 is slightly below 29 and would be cut to 28, so
        // the amount has to stay decimal all the way.
        QTest::newRow("0,29 exact") << "0,29" << "VINTE E NOVE CENTAVOS ";
        QTest::newRow("0,07") << "0,07" << "SETE CENTAVOS ";
        QTest::newRow("345") << "345" << "TREZENTOS E QUARENTA E CINCO REAIS ";
        QTest::newRow("115") << "115" << "CENTO E QUINZE REAIS ";
        QTest::newRow("21") << "21" << "VINTE E UM REAIS ";
        QTest::newRow("1 real") << "1" << "UM REAL ";
        QTest::newRow("2,02") << "2,02" << "DOIS REAIS E DOIS CENTAVOS ";
        QTest::newRow("1100") << "1100" << "UM MIL E CEM REAIS ";
        QTest::newRow("1150") << "1150" << "UM MIL, CENTO E CINQUENTA REAIS ";
        QTest::newRow("2000000,10") << "2000000,10" << "DOIS MILHÕES DE REAIS E DEZ CENTAVOS ";
        QTest::newRow("1001000") << "1001000" << "UM MILHÃO E UM MIL REAIS ";
        // the largest amount a Currency holds
        QTest::newRow("largest") << "922337203685477,58"
                                 << "NOVECENTOS E VINTE E DOIS TRILHÕES, TREZENTOS E TRINTA E SETE BILHÕES, "
                                    "DUZENTOS E TRÊS MILHÕES, SEISCENTOS E OITENTA E CINCO MIL, "
                                    "QUATROCENTOS E SETENTA E SETE REAIS E CINQUENTA E OITO CENTAVOS ";
        QTest::newRow("negative") << "-5" << "";
    }
    void extenso()
    {
        QFETCH(QString, numero);
        QFETCH(QString, texto);
        // The parsed value is used directly, so a number in the table must be one that parses,
        // with a decimal comma.
        QCOMPARE(Extenso(*Currency::parse(numero)), texto);
    }

    void quantidade_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("texto");
        // Gender follows the unit in singular or plural and in either case: caixas, unidade and
        // peça give feminine words, kg and litros masculine ones. The decimals are read as
        // hundredths, so 1,5 becomes "UM E CINQUENTA", and they take the gender too: 0,02 caixa is
        // "DUAS".
        QTest::newRow("caixas") << "2" << "caixas" << "DUAS";
        QTest::newRow("unidade") << "200" << "unidade" << "DUZENTAS";
        QTest::newRow("kg") << "1,5" << "kg" << "UM E CINQUENTA";
        QTest::newRow("peça") << "1000" << "peça" << "UMA MIL";
        QTest::newRow("litros") << "2" << "litros" << "DOIS";
        QTest::newRow("CAIXA upper") << "1" << "CAIXA" << "UMA";
        QTest::newRow("zero") << "0" << "kg" << "";
        QTest::newRow("0,29") << "0,29" << "kg" << "VINTE E NOVE";
        QTest::newRow("feminine hundredths") << "0,02" << "caixa" << "DUAS";
    }
    void quantidade()
    {
        QFETCH(QString, numero);
        QFETCH(QString, unidade);
        QFETCH(QString, texto);
        QCOMPARE(QuantidadeExtenso(*Currency::parse(numero), unidade), texto);
    }

};
QOR_TEST(TestRelExtenso)
#include "tst_relextenso.moc"
