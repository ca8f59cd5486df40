/*
 * Checks the routines that read, complete, validate and number hierarchical codes such as 1.01.001
 * against one mask. The first class covers those that work on text alone, mostly from data tables
 * whose rows name the input and the expected result. The second covers the numbering routines,
 * which look for codes already stored in cadpro, so each of its tests gets a database object of
 * its own. Where a routine reports through a message box, a MessageCatcher created before the call
 * collects the message, and the test checks its text as well as the returned value.
 */
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "UQorMaskUtils.h"
#include "UQorUtils.h"

namespace {
// Three levels of one, two and three digits: 1.1.1 completes to 1.01.001, and a fourth level has
// no place in it.
const QString kMascara = QStringLiteral("9.99.999");
}

class TestMaskUtils : public QObject
{
    Q_OBJECT

private slots:
    // One table serves six routines: rotina selects the call made in textos(), and the result is
    // compared as text whatever type the routine returns.
    void textos_data()
    {
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("completa 1.1") << "completa" << "1.1" << "1.01";
        QTest::newRow("completa 1.1.1") << "completa" << "1.1.1" << "1.01.001";
        // The level beyond the mask is dropped, not refused.
        QTest::newRow("completa 4 niveis") << "completa" << "1.1.1.1" << "1.01.001";
        QTest::newRow("completa 12.1") << "completa" << "12.1" << "12.01";
        QTest::newRow("niveis vazio") << "niveis" << "" << "0";
        QTest::newRow("niveis 1.01.001") << "niveis" << "1.01.001" << "3";
        // A top-level code is its own parent, while its last level is empty because there is no
        // dot to split at.
        QTest::newRow("pai topo") << "pai" << "1" << "1";
        QTest::newRow("pai 1.01.001") << "pai" << "1.01.001" << "1.01";
        QTest::newRow("ultimo topo") << "ultimo" << "1" << "";
        QTest::newRow("ultimo 1.01.001") << "ultimo" << "1.01.001" << "001";
        // The code ends at the first character that is neither digit nor dot, so the 9 after -X is
        // not taken for a level.
        QTest::newRow("ultimo texto") << "ultimo" << "1.02-X.9" << "02";
        QTest::newRow("codigo arvore") << "codigo" << "1.01 - BEBIDAS" << "1.01";
        QTest::newRow("codigo raiz") << "codigo" << "Cadastro de Grupos" << "";
        QTest::newRow("incrementa 1.02.017") << "incrementa" << "1.02.017" << "1.02.018";
        // A code of one level is not counted up to 4 but gets a first child, 3.1, unpadded because
        // the routine receives no mask.
        QTest::newRow("incrementa topo") << "incrementa" << "3" << "3.1";
        // The carry keeps the width of the level: 09 becomes 10, as 017 becomes 018 above.
        QTest::newRow("incrementa 1.09") << "incrementa" << "1.09" << "1.10";
    }
    // A rotina that matches no branch leaves r empty, so a new routine in the table needs its own
    // branch here.
    void textos()
    {
        QFETCH(QString, rotina);
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        QString r;
        if (rotina == "completa")
            r = fCompletaMascara(entrada, kMascara);
        else if (rotina == "niveis")
            r = QString::number(fQtdNiveis(entrada));
        else if (rotina == "pai")
            r = fMascaraPai(entrada);
        else if (rotina == "ultimo")
            r = fUltimoNivel(entrada);
        else if (rotina == "codigo")
            r = fCodigoDoTexto(entrada);
        else if (rotina == "incrementa")
            r = fIncrementaNivel(entrada);
        QCOMPARE(r, esperado);
    }

    // With ultimoNivel false the code is checked as a group, which may not reach the third level;
    // with true it is checked as a product. The message column is empty for accepted codes.
    void valida_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("ultimoNivel");
        QTest::addColumn<bool>("esperado");
        QTest::addColumn<QString>("mensagem");
        const QString invalida = QStringLiteral("Hierarquia inválida");
        QTest::newRow("grupo valido") << "1.01" << false << true << "";
        QTest::newRow("grupo no ultimo nivel") << "1.01.001" << false << false
                                               << invalida + ". A hierarquia não pode estar no último nível";
        // Validation does not pad: the second level has one digit where the mask has two, so 1.1
        // is refused although it could be completed to 1.01.
        QTest::newRow("digitos") << "1.1" << false << false
                                 << invalida + ". Erro na quantidade de dígitos nos níveis da hierarquia";
        QTest::newRow("primeiro nivel longo") << "10.01" << false << false
                                              << invalida + ". Erro na quantidade de dígitos nos níveis da hierarquia";
        // longer than the mask: the level that does not fit is the reason, not the last level
        QTest::newRow("nome no lugar do codigo") << "D'AGUA \"X\"" << false << false
                                                 << invalida + ". Erro na quantidade de dígitos nos níveis da hierarquia";
        // Four digits in a three-digit level: the digit count is the reason given, ahead of the
        // last-level rule that 1.01.001 breaks.
        QTest::newRow("ultimo nivel mais largo") << "1.01.0011" << false << false
                                                 << invalida + ". Erro na quantidade de dígitos nos níveis da hierarquia";
        QTest::newRow("abaixo do ultimo nivel") << "1.01.001.1" << false << false
                                                << invalida + ". A hierarquia não pode estar no último nível";
        QTest::newRow("produto valido") << "1.01.001" << true << true << "";
        // The same code as the row above the valid product, but checked as a product: the message
        // then carries no reason after the first words.
        QTest::newRow("produto niveis demais") << "1.01.001.1" << true << false << invalida;
        QTest::newRow("ponto final") << "1.01." << true << true << "";
        // An empty code passes without a message, so a caller that requires one must test for it
        // separately.
        QTest::newRow("vazio") << "" << false << true << "";
        QTest::newRow("minusculas e brancos") << " 1.01 " << false << true << "";
    }
    // Runs each row twice: the last argument decides whether a refusal is shown, and the result
    // must be the same either way.
    void valida()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, ultimoNivel);
        QFETCH(bool, esperado);
        QFETCH(QString, mensagem);
        qortest::MessageCatcher msgs;
        QCOMPARE(fValidaMascara(kMascara, codigo, ultimoNivel, true), esperado);
        // Joining makes no message equal to an empty text, and a second message would show up as a
        // difference.
        QCOMPARE(msgs.texts().join('|'), mensagem);
        if (!mensagem.isEmpty())
            QCOMPARE(msgs.requests.first().kind, QorMessageRequest::Information);
        // Without this the messages of the first call would fail the silent check below.
        msgs.clear();
        QCOMPARE(fValidaMascara(kMascara, codigo, ultimoNivel, false), esperado);
        QVERIFY(msgs.requests.isEmpty());
    }

    // A level that is not a number raises the conversion error instead of returning some code.
    void nivelNaoNumerico()
    {
        QVERIFY_THROWS_EXCEPTION(QorConvertError, fIncrementaNivel(QStringLiteral("1.AB")));
    }
};
QOR_TEST(TestMaskUtils)

class TestMaskUtilsBanco : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;

    // The three values fill %1, %2 and %3 in one call, in the order code, type, mask, which is not
    // the order of the parameters.
    void grupo(const QString &cd, const QString &masc, const QString &tp = QStringLiteral("G"))
    {
        qortest::exec(m_db->db(), QStringLiteral("insert into cadpro (cdpro, depro, tppro, demasc) values ('%1', 'X', '%2', '%3')")
                                      .arg(cd, tp, masc));
    }

private slots:
    // Qt Test calls init before and cleanup after each test function, so rows inserted by one test
    // are not there for the next.
    void init() { m_db = std::make_unique<qortest::DataModuleDatabase>(); }
    void cleanup() { m_db.reset(); }

    // With no codes stored, numbering starts at one on the level asked for: the 5 typed is
    // ignored, and only the depth and the parent of the code count.
    void tabelaVazia()
    {
        QCOMPARE(fProximoNivelLivre(nullptr, "5", kMascara, "CADPRO", "DeMasc"), QString("1"));
        QCOMPARE(fProximoNivelLivre(nullptr, "1.1", kMascara, "CADPRO", "DeMasc"), QString("1.01"));
        QCOMPARE(fPrimeiroSubnivel(nullptr, "1.01", kMascara, "CADPRO", "DeMasc"), QString("1.01.001"));
    }

    void proximos()
    {
        grupo("000001", "1");
        grupo("000002", "2");
        grupo("000003", "1.01");
        grupo("000004", "1.02");
        grupo("000005", "1.02.017", "P");
        grupo("000006", "1.02.005", "P");
        QCOMPARE(fProximoNivelLivre(nullptr, "1", kMascara, "CADPRO", "DeMasc"), QString("3"));
        QCOMPARE(fProximoNivelLivre(nullptr, "1.7", kMascara, "CADPRO", "DeMasc"), QString("1.03"));
        // The highest number plus one is taken, not the first gap: 017 and 005 are stored, so the
        // answer is 018 and not 001 or 006.
        QCOMPARE(fProximoNivelLivre(nullptr, "1.02.1", kMascara, "CADPRO", "DeMasc"), QString("1.02.018"));
        QCOMPARE(fPrimeiroSubnivel(nullptr, "1.02", kMascara, "CADPRO", "DeMasc"), QString("1.02.018"));
        QCOMPARE(fPrimeiroSubnivel(nullptr, "2", kMascara, "CADPRO", "DeMasc"), QString("2.01"));
        // The result is the same with or without the dot after the group, and with the first
        // argument empty or holding a stored code.
        QCOMPARE(fProximaMascaraProduto("", "1.02.", kMascara), QString("1.02.018"));
        QCOMPARE(fProximaMascaraProduto("1.02.017", "1.02", kMascara), QString("1.02.018"));
    }

    // A code that already fills the three levels has no room for a child: it comes back unchanged
    // and a message says why.
    void subnivelCompleto()
    {
        qortest::MessageCatcher msgs;
        QCOMPARE(fPrimeiroSubnivel(nullptr, "1.01.001", kMascara, "CADPRO", "DeMasc"), QString("1.01.001"));
        QCOMPARE(msgs.texts(),
                 QStringList{"Não é possível gerar um subitem. Os níveis da máscara já estão completos"});
    }

    // Neither code reaches the third level, so the routine returns the text ERRO in place of a
    // code, which a caller must test for before storing the result.
    void produtoForaDoUltimoNivel()
    {
        qortest::MessageCatcher msgs;
        QCOMPARE(fProximaMascaraProduto("01", "1", kMascara), QString("ERRO"));
        QCOMPARE(msgs.texts(), QStringList{"Um produto deve estar somente no último nível da hierarquia\r\n"
                                           "Parâmetro de Hierarquia não Configurado Corretamente. Contate Suporte técnico."});
        // This one is a warning, while the refusals of fValidaMascara are plain information.
        QCOMPARE(msgs.requests.first().kind, QorMessageRequest::Warning);
    }
};
QOR_DB_TEST(TestMaskUtilsBanco)

#include "tst_maskutils.moc"
