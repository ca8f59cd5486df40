// The word search of the partner and product look-ups: the rows the list shows (typed by
// keys, the refresh asked with Ctrl+A) are the rows, in the same order, that the search
// without the collation's pre-test and with the order sorted after the read gives, over
// names with accents, case, quotes, LIKE characters and words inside words.

#include "FbClient.h"
#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestBuscaAntiga.h"
#include "QorTestMessages.h"
#include "QorTestModal.h"
#include "QorReadProgress.h"
#include "UCnsCadCliFor.h"
#include "UCnsCadPro.h"
#include "UCnsCadProSQL.h"
#include "UCnsFiltro.h"
#include "UQorLogin.h"
#include "UQorUtils.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <thread>

using qortest::exec;

namespace {

// Names written as users write them: accents and none, lower case, quotes, LIKE
// characters, letters the accent folding leaves alone, words inside other words.
const char *const kNomes[] = {
    "JOSÉ DA SILVA",     "jose da silva",      "JOSE  SILVEIRA",      "D'ÁVILA & CIA",     "DAVILA COMERCIO",
    "CONCEIÇÃO",         "conceicao ltda",     "SØREN HANSEN",        "ÿVES",              "MAÑANA",
    "ÆRO",               "STRASSE",            "STRAßE",              "ABC_DEF",           "ABC%DEF",
    "ABCXDEF",           "SÃO JOÃO",           "SAO JOAO DEL REI",    "ªNA",               "NA",
    "Ç",                 "BÜLOW",              "BULOW",               "ÉLAN",              "elan vital",
    "PEÇAS \"ESPECIAIS\"", "\"ASPAS\"",        "O'BRIEN",             "OBRIEN",            "ÀÁÂÃÄÅ",
    "aàáâãäå",           "ÌÍÎÏ ìíîï",          "ÒÓÔÕÖ òóôõö",         "ÙÚÛÜ ùúûü",         "ÝY ýy",
    "ÐÞ ðþ",             "SILVA",              "PARAFUSO SEXTAVADO",  "SEXTAVADO PARAFUSO", "SEXTA-FEIRA",
    "XU LI",             "QUIXUXA",            "ZÉ DA SÁ",            "JOSEFA SANTOS",     "CONSTRUÇÃO CIVIL",
    // RU in ten words (more than a row looks for in the index); a person's whole name whose
    // pieces each lie in several words
    "RUA BRUNO CRUZ",    "GRUPO TRUCO",        "FRUTA PRUMO ARUBA",   "DRUSO ERUDITO",     "LUIZ CARLOS DA ROCHA",
    "LUIZA CARLOTA ROCHEDO", "LUIZ ROCHA",     "CARLOS LUIZINHO",
    // more words than the places of the words side by side: ROCHA and LUIZ past the sixth
    "ALFA BRAVO CHARLIE DELTA ECHO FOXTROT ROCHA LUIZ",
    // a company's full name, a person named whole and descriptions of seven words and more
    // (their words in groups of three, a row of the words side by side for each two groups)
    "COMERCIO DE MATERIAIS DE CONSTRUCAO PEDRO DA COSTA & SANTOS LTDA ME",
    "MARIA HELENA DOS SANTOS DE OLIVEIRA DA COSTA ROCHA LUIZ CARLOS FILHO",
    "PARAFUSO SEXTAVADO AÇO INOX 3/8 PARA MADEIRA EMBALAGEM COM 100 UNIDADES REF.0153",
    "CAIXA PAPELÃO ONDULADO 10X8X5 KRAFT PARA ALIMENTOS FARDO COM 24 UNIDADES REF.2014", "CAIXA 12X8X4 REF.3301"};

// The longer values among them (for the test of any two of their words together).
const char *const kLongos[] = {"COMERCIO DE MATERIAIS DE CONSTRUCAO PEDRO DA COSTA & SANTOS LTDA ME",
                               "MARIA HELENA DOS SANTOS DE OLIVEIRA DA COSTA ROCHA LUIZ CARLOS FILHO",
                               "PARAFUSO SEXTAVADO AÇO INOX 3/8 PARA MADEIRA EMBALAGEM COM 100 UNIDADES REF.0153",
                               "CAIXA PAPELÃO ONDULADO 10X8X5 KRAFT PARA ALIMENTOS FARDO COM 24 UNIDADES REF.2014"};

// Searches of several pieces that the words side by side serve, every word taken as common.
const char *const kBuscasConjunto[] = {"SAO JOAO",     "JOAO SAO",     "LUIZ CARLOS DA ROCHA", "LUIZ CARLOS ROCHA",
                                       "ROCHA LUIZ",   "PEDRO LTDA",   "MARIA CARLOS",         "MARIA COSTA LUIZ",
                                       "X8X 01",       "ALFA LUIZ",    "COMERCIO LTDA SANTOS", "SEXTAVADO UNIDADES 0153"};

// What is typed into the filter.
const char *const kBuscas[] = {
    "JOSE",      "JOSÉ",     "SILV",       "ILV",        "D'AVILA",   "DÁVILA",      "AVILA",   "CONCEICAO",
    "CONCEIÇÃO", "SOREN",    "SØREN",      "YVES",       "MANANA",    "AERO",        "ÆRO",     "STRASSE",
    "ß",         "ABC_DEF",  "ABC%DEF",    "_",          "%",         "SAO JOAO",    "JOAO SAO", "NA",
    "Ç",         "C",        "BULOW",      "ELAN",       "\"ESPECIAIS\"", "ASPAS",   "O'BRIEN", "E",
    "XYZ",       " SILVA",   "A B",        "AAAAAA",     "IIII",      "OOOOO",       "UUUU",    "Y",
    "Ð",         "Þ",        "\"PARAFUSO SEXTAVADO\"", "SEXTAVADO \"PARAFUSO", "SEXTA", "A  SILVA", "ª",
    "áé",        "\"",      "XU",         "UX",         "ZE DA SA",    "SA",      "ÇÃO",      "josé",
    "RU",        "LUIZ CARLOS DA ROCHA", "LUIZ CARLOS ROCHA", "ROCHA LUIZ",
    // pieces in different groups of a longer value's words, pieces of sizes and references
    "PEDRO LTDA", "MARIA CARLOS", "MARIA COSTA LUIZ", "X8X 01", "X8X", "01", "ALFA LUIZ", "COMERCIO LTDA SANTOS",
    "SEXTAVADO UNIDADES 0153", "SANTOS ROCHA FILHO", "MARIA FILHO",
    // pieces lying in words of one or two characters, alone and with others
    "LI XU", "24 100", "0X 24", "ME LTDA",
    // a company's full name and a long description typed whole
    "COMERCIO DE MATERIAIS DE CONSTRUCAO PEDRO DA COSTA & SANTOS LTDA ME",
    "PARAFUSO SEXTAVADO ACO INOX 3/8 PARA MADEIRA EMBALAGEM COM 100 UNIDADES"};

QStringList linhas(fb::Attachment &db, const QString &sql)
{
    QStringList r;
    fb::Transaction tr(db);
    fb::Statement st(db, tr, sql);
    st.execute();
    while (st.fetch())
        r << st.text(0);
    st.close();
    tr.commit();
    return r;
}

// The rows the look-up's list holds, all of them read, by the first column.
QStringList lista(TQorDataSet *ds)
{
    while (!ds->AllFetched() && ds->FetchMore(1000) > 0) {
    }
    QStringList r;
    for (int i = 0; i < ds->FetchedCount(); ++i)
        r << ds->FieldText(i, 0);
    return r;
}

void digita(QWidget *campo, QWidget *grade, const QString &texto)
{
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Delete);
    qortest::typeText(campo, texto);
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_A, Qt::ControlModifier);
}

// The sort box's first combo moved by the arrow keys to the item of `chave`.
bool ordenaPor(QWidget *form, const QString &combo, const QString &chave)
{
    auto *c = form->findChild<QComboBox *>(combo);
    if (!c)
        return false;
    c->setFocus();
    // none: up to the blank first item (a look-up keeps the sort it was left with)
    if (chave.isEmpty()) {
        for (int i = 0; i < c->count() && !c->currentText().trimmed().isEmpty(); ++i)
            QTest::keyClick(c, Qt::Key_Up);
        return c->currentText().trimmed().isEmpty();
    }
    for (int i = 0; i < c->count() && !c->currentText().contains(chave); ++i)
        QTest::keyClick(c, Qt::Key_Down);
    return c->currentText().contains(chave);
}

// The product list's statement as the old road ran it: no pre-test, the order walked
// along the index.
QString produtosComoAntes(const QString &sql)
{
    QString antigo = qortest::buscaSemPreTeste(sql);
    antigo.replace(QLatin1String("order by Pro.deMasc || '', dePro, cdPro"), QLatin1String("order by Pro.deMasc, dePro, cdPro"));
    return antigo;
}

// The searches of kBuscas as the partner and product lists test them (see partners).
void dadosBuscas()
{
    QTest::addColumn<QString>("busca");
    QTest::addColumn<int>("limite");
    QTest::addColumn<int>("conjunto");
    for (const char *b : kBuscas) {
        QTest::addRow("%s", b) << QString::fromUtf8(b) << TQorFiltroConsulta::kLimitePalavras
                               << TQorFiltroConsulta::kLinhasConjunto;
        QTest::addRow("%s (in order)", b) << QString::fromUtf8(b) << 0 << -1;
        if (QString::fromUtf8(b).trimmed().contains(u' ')) {
            QTest::addRow("%s (side by side)", b) << QString::fromUtf8(b) << 0 << TQorFiltroConsulta::kLinhasConjunto;
            // (none few enough side by side: the leader's word rows gathered, the others
            // tested on the text each carries)
            QTest::addRow("%s (gathered)", b) << QString::fromUtf8(b) << 0 << 0;
        }
    }
}

// A product or partner look-up whose searches follow no bound of words nor of gathered rows
// (the roads the tests compare: the words', not the pairs of digits side by side), with its search
// field.
std::unique_ptr<TfCnsGradeBase> consultaSemLimites(bool produtos, QLineEdit *&campo)
{
    if (produtos) {
        auto p = std::make_unique<TfCnsCadPro>();
        p->LimitePalavras = 0;
        p->LinhasConjunto = -1;
        p->LinhasPares = -1;
        campo = p->dePro;
        return p;
    }
    auto c = std::make_unique<TfCnsCadCliFor>();
    c->LimitePalavras = 0;
    c->LinhasConjunto = -1;
    campo = c->nmCliFor;
    return c;
}

} // namespace

// The fixture of the classes below: the names above as partners and as products (two a name,
// in two branches of the hierarchy), each class on a database of its own. The searches are
// tested in classes that run side by side, each some hundreds of searches under the sanitizers.
class BuscaPalavrasBase : public QObject
{
protected:
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    fb::Attachment &db() { return m_db->db(); }

    void preparaCadastro()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        pDefineUsuario("adm");
        pDefineFilial("01");
        exec(db(), "update SYSCONFIG set IDCNSCLIFORPORSEMELHANCA = 'S'");
        int i = 0;
        for (const char *n : kNomes) {
            ++i;
            const QString nome = QString::fromUtf8(n);
            const QString codigo = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
            exec(db(), "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran) values (?, ?, ?, "
                       "'S', 'N', 'N')",
                 {codigo, nome, nome});
            // two products a name, in two branches of the hierarchy
            exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values (?, 'P', ?, ?, 'S', 'P')",
                 {codigo, QStringLiteral("1.0%1").arg(i % 3), nome});
            exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values (?, 'P', '1.01', ?, "
                       "'S', 'P')",
                 {QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0')), nome.toLower()});
        }
        // one of no name
        exec(db(), "insert into CADCLIFOR (cdCliFor, idCli, idFor, idTran) values ('099999', 'S', 'N', 'N')");
        exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, idAtivo, idServPro) values ('099999', 'P', '1.02', 'S', 'P')");
    }
    void liberaCadastro()
    {
        qortest::clearLogin();
        m_db.reset();
    }
};

// The folding of every pair of characters, and the partner list as it chooses its road.
class TestBuscaPalavras : public BuscaPalavrasBase
{
    Q_OBJECT

private slots:
    void initTestCase() { preparaCadastro(); }
    void cleanupTestCase() { liberaCadastro(); }

    // Every pair of characters (a value of one character, a word of one): the word's
    // condition as the look-ups now write it finds exactly what the folded LIKE finds; and
    // the collation alone never misses what the folded LIKE finds.
    void everyCharacterPair()
    {
        exec(db(), "recreate table TMPCHARS (n integer, c varchar(1), d varchar(1))");
        exec(db(), "execute block as declare i integer = 1; begin while (i < 256) do begin "
                   "insert into TMPCHARS (n, c) values (:i, ascii_char(:i)); i = i + 1; end end");
        // each character folded once: the folding goes character by character, so a value's
        // folding is its characters' foldings side by side (checked here for the LIKE's pattern
        // and the values of two characters), and the folded LIKE of the hundreds of thousands of
        // pairs below compares those (the function called at every pair cost minutes on a
        // loaded machine)
        exec(db(), "update TMPCHARS set d = UDF_COLLATEBR(upper(c))");
        const QString dobrada = "a.d like '%' || b.d || '%'";
        QCOMPARE(qortest::scalar(db(), "select count(*) from TMPCHARS b where UDF_COLLATEBR('%' || b.c || '%') is distinct "
                                       "from '%' || b.d || '%'"),
                 QStringLiteral("0"));
        QCOMPARE(qortest::scalar(db(), "select count(*) from TMPCHARS a cross join TMPCHARS z where z.n in (32, 65, 199, 223, "
                                       "255) and UDF_COLLATEBR(upper(a.c || z.c)) is distinct from a.d || z.d"),
                 QStringLiteral("0"));
        // (the look-ups' condition calls the folding itself, for a value holding a character of
        // the wider folding)
        const QString agora = "a.c collate PT_BR containing b.c and (not (a.c similar to '%"
                              + TQorFiltroConsulta::kDobraLarga
                              + "%') or UDF_COLLATEBR(upper(a.c)) like UDF_COLLATEBR('%' || b.c || '%'))";
        const QString palavras = "from TMPCHARS a cross join TMPCHARS b where b.c not in ('%', '_') and ";
        QCOMPARE(qortest::scalar(db(), "select count(*) " + palavras + dobrada
                                           + " and not (a.c collate PT_BR containing b.c)"),
                 QStringLiteral("0"));
        // a word without a character of the wider folding: the collation's test with its
        // shortcut answers as the folded LIKE does, for every value
        QCOMPARE(qortest::scalar(db(), "select count(*) " + palavras + "not (b.c similar to '"
                                           + TQorFiltroConsulta::kDobraLarga + "') and ((" + agora + ") is distinct from ("
                                           + dobrada + "))"),
                 QStringLiteral("0"));
        // the word tables: a value of one or two characters that the folded LIKE finds a
        // one-character word in has a word that the vocabulary's condition lets through
        // (blanks and LIKE characters are never pieces of a word)
        // (the five second characters first: a filter on them met only after the other two,
        // sixteen million triples, cost a minute)
        QCOMPARE(qortest::scalar(db(), "select count(*) from (select * from TMPCHARS where n in (32, 65, 199, 223, 255)) z "
                                       "cross join TMPCHARS a cross join TMPCHARS b where b.c not in ('%', '_', ' ') and "
                                       "a.d || z.d like '%' || b.d || '%' and "
                                       "not exists (select 1 from FTPALAVRAS(a.c || z.c) p where "
                                           + TQorFiltroConsulta::CondicaoPedaco("p.dePalavra", "x").replace("'x'", "b.d")
                                           + ")"),
                 QStringLiteral("0"));
        exec(db(), "drop table TMPCHARS");
    }

    // Each search twice: as the look-up chooses over this small table (rare words: their
    // rows read and sorted), and with every word taken as common (the word rows read along
    // the index in the list's order, nothing sorted).
    // A third time, a search of several pieces: the rows holding a word of each, from the words
    // side by side, read and sorted by the list.
    void partners_data() { dadosBuscas(); }
    void partners()
    {
        QFETCH(QString, busca);
        QFETCH(int, limite);
        QFETCH(int, conjunto);
        qortest::MessageCatcher msg;
        TfCnsCadCliFor f;
        f.LimitePalavras = limite;
        f.LinhasConjunto = conjunto;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (QLineEdit *campo : {static_cast<QLineEdit *>(f.nmCliFor), static_cast<QLineEdit *>(f.nmFantasia)}) {
            digita(campo, f.Grade, busca);
            QVERIFY(f.SDS->Active());
            const QString sql = f.SDS->CommandText();
            const QStringList novas = lista(f.SDS);
            QCOMPARE(novas, linhas(db(), sql));
            // the old road (no pre-test, the order walked or sorted as the plan chooses), and
            // the order sorted after the read
            QCOMPARE(novas, linhas(db(), qortest::buscaSemPreTeste(f.fMontaSQL(true))));
            QCOMPARE(novas, linhas(db(), f.fMontaSQL(false)));
            QCOMPARE(novas, linhas(db(), qortest::buscaSemPreTeste(sql)));
            if (busca == QLatin1String("JOSE")) {
                QVERIFY2(sql.contains(QLatin1String("collate PT_BR containing 'JOSE' and ")), qPrintable(sql));
                QVERIFY2(sql.contains(QLatin1String("from CADCLIFORPALAVRA")), qPrintable(sql));
                QCOMPARE(sql.contains(QLatin1String(" k left join cadclifor c ")), limite == 0);
            }
            // a piece lying in several words (JOSE in JOSE and JOSEFA, ÇÃO in CONCEIÇÃO and
            // CONSTRUÇÃO), every word common: their rows merged in the list's order, nothing
            // sorted; typed with its accent or in lower case, the same road as without
            if (limite == 0
                && QStringList{"JOSE", "JOSÉ", "josé", "ÇÃO"}.contains(busca))
                QVERIFY2(sql.contains(QLatin1String("from CADCLIFORPALAVRA_UNIAO(")), qPrintable(sql));
            // a piece of more words than a row looks for in the index (RU in ten) merged all the
            // same, not the whole table read
            if (limite == 0 && busca == QLatin1String("RU"))
                QVERIFY2(sql.contains(QLatin1String("from CADCLIFORPALAVRA_UNIAO(")), qPrintable(sql));
            // a person's whole name: the other pieces of the name tested on the name the word
            // row carries, no look in the index for them (a fantasy name's pieces are looked for)
            if (limite == 0 && conjunto < 0 && busca == QLatin1String("LUIZ CARLOS ROCHA") && campo == f.nmCliFor) {
                QVERIFY2(sql.contains(QLatin1String("w.nmCliFor collate PT_BR containing ")), qPrintable(sql));
                QVERIFY2(!sql.contains(QLatin1String("exists (")), qPrintable(sql));
            }
            // several common pieces: the words side by side give the rows of all of them
            if (limite == 0 && conjunto > 0 && std::any_of(std::cbegin(kBuscasConjunto), std::cend(kBuscasConjunto),
                                                           [&](const char *b) { return busca == QString::fromUtf8(b); }))
                QVERIFY2(sql.contains(QLatin1String("from CADCLIFORCONJUNTO s where s.idCampo = ")), qPrintable(sql));
            // none few enough there: the word rows of the piece the first rows hold least, each kept
            // when the name it carries holds the others
            if (limite == 0 && conjunto == 0 && busca == QLatin1String("MARIA COSTA LUIZ") && campo == f.nmCliFor)
                QVERIFY2(sql.contains(QLatin1String("(select distinct w.cdCliFor from CADCLIFORPALAVRA w where w.idCampo = 'N' "))
                             && sql.contains(QLatin1String(" and w.nmCliFor collate PT_BR containing ")),
                         qPrintable(sql));
            if (conjunto < 0)
                QVERIFY2(!sql.contains(QLatin1String("CONJUNTO")), qPrintable(sql));
            if (busca == QLatin1String("JOSÉ") || busca == QLatin1String("josé")) {
                campo->setText(QStringLiteral("JOSE"));
                const QString semAcento = f.fMontaSQL();
                const auto leitura = [](const QString &t) { return t.left(t.lastIndexOf(QLatin1String(" where ("))); };
                QCOMPARE(leitura(sql), leitura(semAcento));
            }
            // words of two characters have no word rows: XU (a word of XU LI) is left to the
            // list's test, UX (only inside QUIXUXA) is read from the word table
            if (busca == QLatin1String("XU") || busca == QLatin1String("UX"))
                QVERIFY2(sql.contains(QLatin1String("from CADCLIFORPALAVRA")) == (busca == QLatin1String("UX")),
                         qPrintable(sql));
            campo->clear();
        }
        f.reject();
    }
};

QOR_DB_TEST(TestBuscaPalavras)

// The partner list sorted by code and with the similarity switch off, the document, and the
// product code.
class TestBuscaPalavrasOutrasVias : public BuscaPalavrasBase
{
    Q_OBJECT

private slots:
    void initTestCase() { preparaCadastro(); }
    void cleanupTestCase() { liberaCadastro(); }

    // The list sorted by code (the sort box) and the similarity switch off (the text looked
    // for as typed, blanks included): the same rows in the same order as the whole table and
    // as the look-up without the word tables, every word taken as common (its word rows
    // leading, each kept when the row has the other pieces too) and, with the switch off,
    // as the look-up chooses; common words are read from the word tables on these roads too.
    void partnersOtherRoads_data()
    {
        QTest::addColumn<QString>("busca");
        QTest::addColumn<bool>("porCodigo");
        QTest::addColumn<bool>("semelhanca");
        QTest::addColumn<int>("limite");
        for (const char *b : kBuscas) {
            const QString busca = QString::fromUtf8(b);
            QTest::addRow("%s, by code", b) << busca << true << true << 0;
            QTest::addRow("%s, similarity off", b) << busca << false << false << 0;
            QTest::addRow("%s, similarity off, rare", b) << busca << false << false << TQorFiltroConsulta::kLimitePalavras;
            QTest::addRow("%s, by code, similarity off", b) << busca << true << false << 0;
        }
        for (const char *b : {"JOSE SILVA", "JOSÉ DA SILVA", "SE DA SIL", "DA SILVA", "jose da silva", "A  SILVA"}) {
            QTest::addRow("phrase %s, similarity off", b) << QString::fromUtf8(b) << false << false << 0;
            QTest::addRow("phrase %s, by code", b) << QString::fromUtf8(b) << true << true << 0;
        }
    }
    void partnersOtherRoads()
    {
        QFETCH(QString, busca);
        QFETCH(bool, porCodigo);
        QFETCH(bool, semelhanca);
        QFETCH(int, limite);
        qortest::MessageCatcher msg;
        if (!semelhanca)
            exec(db(), "update SYSCONFIG set IDCNSCLIFORPORSEMELHANCA = 'N'");
        TfCnsCadCliFor f;
        exec(db(), "update SYSCONFIG set IDCNSCLIFORPORSEMELHANCA = 'S'");
        f.LimitePalavras = limite;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(ordenaPor(&f, QStringLiteral("OrderCliFor1"), porCodigo ? QStringLiteral("CADCLIFOR.CDCLIFOR") : QString()));
        for (QLineEdit *campo : {static_cast<QLineEdit *>(f.nmCliFor), static_cast<QLineEdit *>(f.nmFantasia)}) {
            digita(campo, f.Grade, busca);
            QVERIFY(f.SDS->Active());
            const QString sql = f.SDS->CommandText();
            QCOMPARE(sql.contains(QLatin1String("order by CADCLIFOR.CDCLIFOR")), porCodigo);
            const QStringList novas = lista(f.SDS);
            QCOMPARE(novas, linhas(db(), sql));
            QCOMPARE(novas, linhas(db(), qortest::buscaSemPreTeste(sql)));
            f.UsaPalavras = false;
            const QString semPalavras = f.fMontaSQL();
            f.UsaPalavras = true;
            QVERIFY(!semPalavras.contains(QLatin1String("PALAVRA")));
            QCOMPARE(novas, linhas(db(), semPalavras));
            if (busca == QLatin1String("SILVA") || busca == QLatin1String("JOSE SILVA"))
                QVERIFY2(sql.contains(QLatin1String("from CADCLIFORPALAVRA")) || sql.contains(QLatin1String("from CADCLIFORCONJUNTO")),
                         qPrintable(sql));
            campo->clear();
        }
        // the look-up keeps its sort for the next one
        QVERIFY(ordenaPor(&f, QStringLiteral("OrderCliFor1"), QString()));
        f.reject();
    }

    // The document's characters anywhere in it (three or more; a CNPJ's letters typed in either
    // case) served by the indexes of the document
    // from its first to twelfth character, and a document longer than 14 (punctuated as typed
    // long ago) by the index of what it holds past the 14th: the same rows, in the same order, as
    // the LIKE alone over the whole table.
    void partnerDocument_data()
    {
        QTest::addColumn<QString>("digitado");
        for (const char *c : {"4821", "482", "48", "4", "12345678", "12345678000199", "0001", "000199", "821",
                              "12.345.678/0001-99", "4%21", "48_1", "NOP4821", "99999999999999", "12abc",
                              "ABC345", "12.abc.345/01de-35", "DE35"})
            QTest::addRow("%s", c) << QString::fromUtf8(c);
    }
    void partnerDocument()
    {
        QFETCH(QString, digitado);
        const char *const documentos[][2] = {{"48210000000", "DOC UM"},          {"00000004821", "DOC DOIS"},
                                             {"12345678000199", "DOC TRES"},     {"1234567800019", "DOC QUATRO"},
                                             {"ABCDEFGHIJKLMNOP4821", "DOC CINCO"}, {"0004821", "DOC SEIS"},
                                             {"99482100000100", "DOC SETE"},     {"12ABC34501DE35", "DOC OITO"}};
        int i = 0;
        for (const auto &[documento, nome] : documentos)
            exec(db(), "insert into CADCLIFOR (cdCliFor, nmCliFor, nuCpfCnpj, idCli, idFor, idTran) values (?, ?, ?, 'S', "
                       "'N', 'N')",
                 {QStringLiteral("0800%1").arg(++i, 2, 10, QLatin1Char('0')), QString::fromLatin1(nome),
                  QString::fromLatin1(documento)});
        const auto tira = qScopeGuard([this] { exec(db(), "delete from CADCLIFOR where cdCliFor starting with '0800'"); });
        qortest::MessageCatcher msg;
        TfCnsCadCliFor f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        digita(f.nuCpfCnpj, f.Grade, digitado);
        QVERIFY(f.SDS->Active());
        const QString sql = f.SDS->CommandText();
        const QStringList novas = lista(f.SDS);
        QCOMPARE(novas, linhas(db(), sql));
        // a CNPJ's letters are stored in upper case: found typed in either
        QString digitos = digitado.toUpper();
        digitos.remove(u'.').remove(u'/').remove(u'-');
        const QString peca = fPecaDocumento(digitos);
        QString soLike = sql;
        soLike.remove(peca);
        QCOMPARE(novas, linhas(db(), soLike));
        if (!digitos.contains(u'%') && !digitos.contains(u'_')) {
            QStringList esperadas;
            for (const QString &l : linhas(db(), "select cdCliFor || '|' || coalesce(nuCpfCnpj, '') from CADCLIFOR where "
                                                 "coalesce(tpStatus, 'X') <> 'I' order by nmCliFor, cdCliFor"))
                if (l.section(u'|', 1).contains(digitos))
                    esperadas << l.section(u'|', 0, 0);
            QCOMPARE(novas, esperadas);
        }
        const bool servido = digitos.size() >= 3 && !digitos.contains(u'%') && !digitos.contains(u'_');
        QCOMPARE(!peca.isEmpty(), servido);
        if (servido) {
            fb::Statement st(db(), db().readTransaction(), sql);
            const QString plano = st.plan();
            QVERIFY2(plano.contains(QLatin1String("IDX_CADCLIFOR_CPFCNPJ_15")), qPrintable(plano));
        }
        digita(f.nuCpfCnpj, f.Grade, QString());
        f.reject();
    }

    // The code filter (the text anywhere in the code) served by the indexes of the code from
    // its first to fifth character (a text of two characters or more): the same rows, in the
    // same order, as the LIKE alone.
    void productCode_data()
    {
        QTest::addColumn<QString>("digitado");
        for (const char *c : {"000", "0001", "00001", "000001", "001", "9000", "99999", "099999", "012", "00%", "0_1",
                              "40", "1", "x'y", " 00", "0 0", "00003", "00004", "99", "09", "00"})
            QTest::addRow("%s", c) << QString::fromUtf8(c);
    }
    void productCode()
    {
        QFETCH(QString, digitado);
        qortest::MessageCatcher msg;
        TfCnsCadPro f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        digita(f.cdPro, f.Grade, digitado);
        const QString codigo = f.cdPro->text();
        QVERIFY(f.SDS->Active());
        const QString sql = f.SDS->CommandText();
        const QStringList novas = lista(f.SDS);
        QCOMPARE(novas, linhas(db(), sql));
        const QString peca = cnscadpro::PecaCodigo(codigo);
        QString soLike = sql;
        soLike.remove(peca);
        QCOMPARE(novas, linhas(db(), soLike));
        QStringList esperadas;
        for (const QString &c : linhas(db(), "select cdPro from CADPRO order by deMasc, dePro, cdPro"))
            if (c.contains(codigo))
                esperadas << c;
        if (!codigo.contains(u'%') && !codigo.contains(u'_'))
            QCOMPARE(novas, esperadas);
        const bool servido = codigo.size() >= 2 && codigo.size() <= 5 && !codigo.contains(u'%') && !codigo.contains(u'_');
        QCOMPARE(!peca.isEmpty() && codigo.size() < 6, servido);
        if (servido) {
            fb::Statement st(db(), db().readTransaction(), sql);
            const QString plano = st.plan();
            QVERIFY2(plano.contains(QLatin1String("IDX_CADPRO_CD_2")), qPrintable(plano));
        }
        // the look-up keeps its filters for the next one
        digita(f.cdPro, f.Grade, QString());
        QVERIFY(f.cdPro->text().isEmpty());
        f.reject();
    }
};

QOR_DB_TEST(TestBuscaPalavrasOutrasVias)

// The product list's description: as it chooses, a piece in many words or beginnings, longer
// values.
class TestBuscaPalavrasProdutos : public BuscaPalavrasBase
{
    Q_OBJECT

    // The products' word tables, as the look-up describes them.
    static TQorBuscaPalavras tabelaProdutos()
    {
        return {QStringLiteral("CADPRO"),
                QStringLiteral("pro"),
                {QStringLiteral("deMasc"), QStringLiteral("dePro"), QStringLiteral("cdPro")},
                QStringLiteral("IDX_CADPROPALAVRA_ORDEM"),
                {{QString(), QStringLiteral("dePro")}},
                QString()};
    }

    // The road the look-up reads for the description's pieces (blank-separated in busca), and
    // in filtro the plain scan's test of every piece (the pairs of digits side by side asked when
    // `pares` is not below 0).
    static TQorLeituraPalavras leituraDescricao(QWidget *f, const QStringList &busca, int limite, int conjunto,
                                                 QString &filtro, int pares = -1)
    {
        QList<TQorPedacoBusca> pedacos;
        filtro = QStringLiteral(" where 1 = 1");
        for (const QString &b : busca) {
            pedacos.append({QString(), b});
            filtro += " and UDF_COLLATEBR(upper(dePro)) like UDF_COLLATEBR(" + fAspas("%" + b + "%") + ")";
        }
        return fLeituraPalavras(f, tabelaProdutos(), pedacos, true, limite, conjunto, false, pares);
    }

private slots:
    void initTestCase() { preparaCadastro(); }
    void cleanupTestCase() { liberaCadastro(); }

    void products_data() { dadosBuscas(); }
    void products()
    {
        QFETCH(QString, busca);
        QFETCH(int, limite);
        QFETCH(int, conjunto);
        qortest::MessageCatcher msg;
        TfCnsCadPro f;
        f.LimitePalavras = limite;
        f.LinhasConjunto = conjunto;
        // (the roads of the words themselves, not the pairs of digits that would come first)
        if (limite == 0)
            f.LinhasPares = -1;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        digita(f.dePro, f.Grade, busca);
        QVERIFY(f.SDS->Active());
        const QString sql = f.SDS->CommandText();
        const QStringList novas = lista(f.SDS);
        QCOMPARE(novas, linhas(db(), sql));
        QCOMPARE(novas, linhas(db(), produtosComoAntes(sql)));
        // several pieces holding digits: the pairs side by side
        if (limite != 0 && (busca == QLatin1String("X8X 01") || busca == QLatin1String("24 100") || busca == QLatin1String("0X 24")))
            QVERIFY2(sql.contains(QLatin1String("from CADPROPARES s where (s.dePar1 = ")), qPrintable(sql));
        // the same rows sorted after the read
        QString ordenado = sql;
        ordenado.replace(QLatin1String("order by Pro.deMasc, dePro, cdPro"),
                         QLatin1String("order by Pro.deMasc || '', dePro, cdPro"));
        QCOMPARE(novas, linhas(db(), ordenado));
        if (busca == QLatin1String("SILV")) {
            QVERIFY2(sql.contains(QLatin1String("from CADPROPALAVRA")), qPrintable(sql));
            QCOMPARE(sql.contains(QLatin1String(" k left join cadpro c ")), limite == 0);
        }
        // RU in ten words: merged along the index in the list's order, not the whole table;
        // the pieces of several words tested on the description the word row carries
        if (limite == 0 && busca == QLatin1String("RU"))
            QVERIFY2(sql.contains(QLatin1String("from CADPROPALAVRA_UNIAO(")), qPrintable(sql));
        if (limite == 0 && conjunto > 0 && std::any_of(std::cbegin(kBuscasConjunto), std::cend(kBuscasConjunto),
                                                       [&](const char *b) { return busca == QString::fromUtf8(b); }))
            QVERIFY2(sql.contains(QLatin1String("from CADPROCONJUNTO s where (")), qPrintable(sql));
        if (limite == 0 && conjunto == 0 && busca == QLatin1String("X8X 01"))
            QVERIFY2(sql.contains(QLatin1String("(select distinct w.cdPro from CADPROPALAVRA w where ")), qPrintable(sql));
        if (limite == 0 && conjunto < 0 && busca == QLatin1String("LUIZ CARLOS ROCHA")) {
            QVERIFY2(sql.contains(QLatin1String("w.dePro collate PT_BR containing ")), qPrintable(sql));
            QVERIFY2(!sql.contains(QLatin1String("exists (")), qPrintable(sql));
        }
        f.reject();
    }

    // A piece alone in hundreds of words (XZ in 300, as a size's piece is at a million rows),
    // every word taken as common: its words' rows merged along the index in the list's order by
    // the procedure, not the whole table read; the same rows in the same order as the whole table.
    void productsPieceOfManyWords()
    {
        exec(db(), "execute block as declare i integer = 1; begin while (i <= 300) do begin insert into CADPRO (cdPro, "
                   "tpPro, deMasc, dePro, idAtivo, idServPro) values (lpad(700 + :i, 6, '0'), 'P', '1.0' || mod(:i, 3), "
                   "'PECA XZ' || lpad(:i, 3, '0'), 'S', 'P'); i = i + 1; end end");
        const auto tira = qScopeGuard([this] { exec(db(), "delete from CADPRO where cdPro between '000701' and '001000'"); });
        qortest::MessageCatcher msg;
        TfCnsCadPro f;
        f.LimitePalavras = 0;
        f.LinhasConjunto = 400;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // (the first rows of this small list hold a page of XZ, so the list itself never asks the
        // word tables: the road asked directly, as the list would on a registry where XZ is rare)
        const TQorBuscaPalavras tabela = tabelaProdutos();
        for (const char *b : {"XZ", "xz"}) {
            const TQorLeituraPalavras l = fLeituraPalavras(&f, tabela, {{QString(), QString::fromUtf8(b)}}, true, 0, 400);
            QVERIFY2(l.tabela.contains(QLatin1String("from CADPROPALAVRA_UNIAO('XZ")), qPrintable(l.tabela));
            QVERIFY(l.naOrdem);
            const QString filtro = " where UDF_COLLATEBR(upper(dePro)) like UDF_COLLATEBR(" + fAspas(QStringLiteral("%") + b + "%") + ")";
            const QStringList novas = linhas(db(), "select pro.cdPro from " + l.tabela + filtro);
            QCOMPARE(novas.size(), 300);
            QCOMPARE(novas, linhas(db(), "select cdPro from CADPRO" + filtro + " order by deMasc, dePro, cdPro"));
        }
        f.reject();
    }

    // A piece whose words differ before it (QW in 1QW1, 2QW2... 50QW50: fifty beginnings, more
    // than a statement names) read through the vocabulary, each of its words looked up in the
    // word index: rare, its rows; alone and common, its words merged along the index; beside
    // another piece, not served by the words side by side, its word rows gathered whole with the
    // other piece tested on the description each carries. The same rows in the same order as the
    // whole table every time.
    void productsPieceOfManyBeginnings_data()
    {
        QTest::addColumn<QString>("busca");
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("conjunto");
        QTest::addColumn<QString>("leitura");
        QTest::newRow("rare") << "QW" << TQorFiltroConsulta::kLimitePalavras << TQorFiltroConsulta::kLinhasConjunto
                              << "(select distinct w.cdPro from (select * from CADPROPALAVRA_LINHAS('";
        QTest::newRow("common, alone") << "QW" << 0 << TQorFiltroConsulta::kLinhasConjunto << "from CADPROPALAVRA_UNIAO('";
        QTest::newRow("common, with another") << "QW LOTE3" << 0 << TQorFiltroConsulta::kLinhasConjunto
                                              << "(select distinct w.cdPro from (select * from CADPROPALAVRA_LINHAS('";
        QTest::newRow("common, with another, in the list's order")
            << "lote3 qw" << 0 << TQorFiltroConsulta::kLinhasConjunto
            << "(select distinct w.cdPro from (select * from CADPROPALAVRA_LINHAS('";
        // (walked in the list's order: LOTE3 leads, though QW is rarer, for its rows reach the
        // rows holding both sooner, 24QW24 in the first group after one of LOTE3 and five of QW)
        QTest::newRow("with another, walked") << "QW LOTE3" << 0 << -1
                                              << "w.dePalavra = 'LOTE3' and w.dePro collate PT_BR containing 'QW'";
    }
    void productsPieceOfManyBeginnings()
    {
        QFETCH(QString, busca);
        QFETCH(int, limite);
        QFETCH(int, conjunto);
        QFETCH(QString, leitura);
        // (and sixty more of LOTE3 without QW: QW the rarer piece, LOTE3 with it in seven)
        exec(db(), "execute block as declare i integer = 1; begin while (i <= 50) do begin insert into CADPRO (cdPro, "
                   "tpPro, deMasc, dePro, idAtivo, idServPro) values (lpad(600 + :i, 6, '0'), 'P', '1.0' || mod(:i, 3), "
                   "'PECA ' || :i || 'QW' || :i || ' LOTE' || mod(:i, 7), 'S', 'P'); i = i + 1; end "
                   "i = 1; while (i <= 60) do begin insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) "
                   "values (lpad(660 + :i, 6, '0'), 'P', '1.01', 'CAIXA LOTE3 ' || :i, 'S', 'P'); i = i + 1; end end");
        const auto tira = qScopeGuard([this] { exec(db(), "delete from CADPRO where cdPro between '000601' and '000720'"); });
        qortest::MessageCatcher msg;
        TfCnsCadPro f;
        QString filtro;
        const TQorLeituraPalavras l = leituraDescricao(&f, busca.split(u' '), limite, conjunto, filtro);
        QVERIFY2(l.tabela.contains(leitura), qPrintable(l.tabela));
        const QStringList esperadas = linhas(db(), "select cdPro from CADPRO" + filtro + " order by deMasc, dePro, cdPro");
        QCOMPARE(esperadas.size(), busca.contains(u' ') ? 7 : 50);
        const QString ordem = l.naOrdem ? QString() : QStringLiteral(" order by pro.deMasc, pro.dePro, pro.cdPro");
        QCOMPARE(linhas(db(), "select pro.cdPro from " + l.tabela + filtro + ordem), esperadas);
        f.reject();
    }

    // Pieces lying in words of one or two characters (a group's number, a size or a volume
    // standing alone: 01, 25, 2L, II), alone and together, and pieces each in sizes' words that
    // are rarely together: the products' word table holds the short words' rows too, so the word
    // tables give every such search (never the whole table), rare or common, side by side,
    // gathered or in the list's order; the same rows in the same order as the whole table.
    void productsPiecesInShortWords_data()
    {
        QTest::addColumn<QString>("busca");
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("conjunto");
        for (const char *b : {"01", "2L", "2l", "II", "25 50", "10 12 15", "0X 2L", "5X 6X", "1", "25", "X 2L", "50 CHAPA",
                              "CHAPA 10 ACO 15"}) {
            QTest::addRow("%s", b) << QString::fromUtf8(b) << TQorFiltroConsulta::kLimitePalavras
                                   << TQorFiltroConsulta::kLinhasConjunto;
            QTest::addRow("%s (in order)", b) << QString::fromUtf8(b) << 0 << -1;
            QTest::addRow("%s (side by side)", b) << QString::fromUtf8(b) << 0 << TQorFiltroConsulta::kLinhasConjunto;
            QTest::addRow("%s (gathered)", b) << QString::fromUtf8(b) << 0 << 0;
        }
    }
    void productsPiecesInShortWords()
    {
        QFETCH(QString, busca);
        QFETCH(int, limite);
        QFETCH(int, conjunto);
        const char *const descricoes[] = {
            "TUBO PVC 25 50", "TUBO PVC 25", "CHAPA 50 ACO", "CHAPA ACO 10 12 15", "CHAPA ACO 10 15", "GARRAFA PET 2L",
            "garrafa 2l 10X20", "GARRAFA 12L", "LIVRO VOLUME II", "LIVRO VOLUME III", "PORCA 01 SEXTAVADA",
            "PORCA 02 SEXTAVADA", "CAIXA 10X15X20 01", "CAIXA 25X50", "ARRUELA 1", "BARRA 5X6X7", "BARRA 15X6X2 2L",
            "TAMPA 40X30 2L", "TAMPA 2L 5X4", "CHAPA 150 AÇO 10 15"};
        int i = 0;
        for (const char *d : descricoes) {
            ++i;
            exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values (?, 'P', ?, ?, 'S', 'P')",
                 {QStringLiteral("%1").arg(3000 + i, 6, 10, QLatin1Char('0')), QStringLiteral("1.0%1").arg(i % 3),
                  QString::fromUtf8(d)});
        }
        const auto tira = qScopeGuard([this] { exec(db(), "delete from CADPRO where cdPro between '003001' and '003100'"); });
        qortest::MessageCatcher msg;
        TfCnsCadPro f;
        QString filtro;
        const TQorLeituraPalavras l = leituraDescricao(&f, busca.split(u' '), limite, conjunto, filtro,
                                                       limite == 0 ? -1 : TQorFiltroConsulta::kLinhasPares);
        // (the word rows, or the words side by side for the pieces in longer words, or the pairs of
        // digits side by side for several pieces holding digits: never the whole table)
        QVERIFY2(l.tabela.contains(QLatin1String("CADPROPALAVRA")) || l.tabela.contains(QLatin1String("from CADPROCONJUNTO"))
                     || l.tabela.contains(QLatin1String("from CADPROPARES")),
                 qPrintable(busca + ": " + l.tabela));
        static const QRegularExpression digitos(QStringLiteral("\\d.* .*\\d"));
        QCOMPARE(l.tabela.contains(QLatin1String("from CADPROPARES")), limite != 0 && digitos.match(busca).hasMatch());
        const QStringList esperadas = linhas(db(), "select cdPro from CADPRO" + filtro + " order by deMasc, dePro, cdPro");
        QVERIFY(!esperadas.isEmpty() || busca == QLatin1String("0X 2L") || busca == QLatin1String("X 2L"));
        const QString ordem = l.naOrdem ? QString() : QStringLiteral(" order by pro.deMasc, pro.dePro, pro.cdPro");
        QCOMPARE(linhas(db(), "select pro.cdPro from " + l.tabela + filtro + ordem), esperadas);
        f.reject();
    }

    // A piece of more words than one call of the procedure that hands their rows takes (the
    // words named in a text of 8,000 characters at most): the calls joined, each word's rows
    // once, rare, alone and common, beside another; the same rows in the same order as the whole
    // table every time.
    void productsPieceOfWordsPastOneCall_data()
    {
        QTest::addColumn<QString>("busca");
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("conjunto");
        QTest::newRow("rare") << "QZLONGA" << TQorFiltroConsulta::kLimitePalavras << TQorFiltroConsulta::kLinhasConjunto;
        QTest::newRow("common, alone") << "QZLONGA" << 0 << TQorFiltroConsulta::kLinhasConjunto;
        QTest::newRow("common, with another") << "QZLONGA LOTE3" << 0 << TQorFiltroConsulta::kLinhasConjunto;
    }
    void productsPieceOfWordsPastOneCall()
    {
        QFETCH(QString, busca);
        QFETCH(int, limite);
        QFETCH(int, conjunto);
        // 700 words of 17 to 22 characters holding QZLONGA, each a beginning of its own
        exec(db(), "execute block as declare i integer = 1; begin while (i <= 700) do begin insert into CADPRO (cdPro, "
                   "tpPro, deMasc, dePro, idAtivo, idServPro) values (lpad(2000 + :i, 6, '0'), 'P', '1.0' || mod(:i, 3), "
                   "'PECA ' || :i || 'QZLONGAPALAVRA' || :i || ' LOTE' || mod(:i, 7), 'S', 'P'); i = i + 1; end end");
        const auto tira = qScopeGuard([this] { exec(db(), "delete from CADPRO where cdPro between '002001' and '002700'"); });
        qortest::MessageCatcher msg;
        TfCnsCadPro f;
        QString filtro;
        const TQorLeituraPalavras l = leituraDescricao(&f, busca.split(u' '), limite, conjunto, filtro);
        // (beside LOTE3 the walk of LOTE3 in the list's order, QZLONGA tested on the text it carries)
        if (!busca.contains(u' '))
            QVERIFY2(l.tabela.contains(QLatin1String(" union all select * from CADPROPALAVRA_LINHAS('")), qPrintable(l.tabela));
        const QStringList esperadas = linhas(db(), "select cdPro from CADPRO" + filtro + " order by deMasc, dePro, cdPro");
        QCOMPARE(esperadas.size(), busca.contains(u' ') ? 100 : 700);
        const QString ordem = l.naOrdem ? QString() : QStringLiteral(" order by pro.deMasc, pro.dePro, pro.cdPro");
        QCOMPARE(linhas(db(), "select pro.cdPro from " + l.tabela + filtro + ordem), esperadas);
        f.reject();
    }

    // Two pieces each in more words than the merge follows, each counted to the bound: the rows
    // of the piece with fewer word rows gathered (QB, in 1,400, beside QA's 2,060), though the
    // first rows by code hold QB more often (its rows come first, most of QA's after them); the
    // other piece tested on the description each word row carries. The same rows in the same
    // order as the whole table, whichever piece is typed first.
    void productsCommonPiecesTheFewerRowsGathered_data()
    {
        QTest::addColumn<QString>("busca");
        QTest::newRow("QA first") << "QA QB";
        QTest::newRow("QB first") << "qb qa";
    }
    void productsCommonPiecesTheFewerRowsGathered()
    {
        QFETCH(QString, busca);
        // 1,100 of QB alone, 300 of both, 540 of neither, then 1,760 of QA alone: each word a word
        // of its own
        exec(db(), "execute block as declare i integer = 1; begin while (i <= 3700) do begin insert into CADPRO (cdPro, "
                   "tpPro, deMasc, dePro, idAtivo, idServPro) values (100000 + :i, 'P', '1.0' || mod(:i, 3), "
                   "iif(:i <= 1400, 'QB' || :i || 'Y ', '') || iif(:i > 1100 and :i <= 1400 or :i > 1940, 'QA' || :i "
                   "|| 'X', '') || iif(:i > 1400 and :i <= 1940, 'PECA', ''), 'S', 'P'); i = i + 1; end end");
        const auto tira = qScopeGuard([this] { exec(db(), "delete from CADPRO where cdPro between '100001' and '103700'"); });
        qortest::MessageCatcher msg;
        TfCnsCadPro f;
        QString filtro;
        // (the words side by side left out: they would give the 300 rows of both at once)
        const TQorLeituraPalavras l =
            leituraDescricao(&f, busca.split(u' '), TQorFiltroConsulta::kLimitePalavras, -1, filtro);
        QVERIFY2(l.tabela.contains(QLatin1String("w.dePalavra starting with 'QB'")), qPrintable(l.tabela));
        QVERIFY2(l.tabela.contains(QLatin1String("w.dePro collate PT_BR containing 'QA'")), qPrintable(l.tabela));
        const QStringList esperadas = linhas(db(), "select cdPro from CADPRO" + filtro + " order by deMasc, dePro, cdPro");
        QCOMPARE(esperadas.size(), 300);
        const QString ordem = l.naOrdem ? QString() : QStringLiteral(" order by pro.deMasc, pro.dePro, pro.cdPro");
        QCOMPARE(linhas(db(), "select pro.cdPro from " + l.tabela + filtro + ordem), esperadas);
        f.reject();
    }

    // Several pieces holding digits (sizes, references), each in many words and rare together:
    // the rows holding a pair of characters of each come from the pairs of digits side by side,
    // whatever the case typed; a description of more such pairs than the places is always among
    // them (its pairs past the sixteenth kept nowhere); more rows than the bound, the words' own
    // roads. The same rows in the same order as the whole table every time.
    void productsDigitPiecesFromThePairs_data()
    {
        QTest::addColumn<QString>("busca");
        QTest::addColumn<int>("pares");
        QTest::addColumn<bool>("dosPares");
        for (const char *b : {"10 12 15", "x4 x2 x3", "16X 5X1", "5x1 16x", "1/2 10", "REF.01 15", "3X 9Z9", "99 98", "Q7 12"})
            QTest::addRow("%s", b) << QString::fromUtf8(b) << int(TQorFiltroConsulta::kLinhasPares) << true;
        // (one piece holding digits: its words' rows)
        QTest::newRow("10 PECA") << "10 PECA" << int(TQorFiltroConsulta::kLinhasPares) << false;
        // (more rows than the bound: the words' roads)
        QTest::newRow("10 12, past the bound") << "10 12" << 2 << false;
    }
    void productsDigitPiecesFromThePairs()
    {
        QFETCH(QString, busca);
        QFETCH(int, pares);
        QFETCH(bool, dosPares);
        // 400 sizes and references (10, 12, 15 and X4... each in dozens of words), half of them in
        // lower case, a description of twenty pairs with digits, one without any
        exec(db(), "execute block as declare i integer = 1; begin while (i <= 400) do begin insert into CADPRO (cdPro, "
                   "tpPro, deMasc, dePro, idAtivo, idServPro) values (lpad(4000 + :i, 6, '0'), 'P', '1.0' || mod(:i, 3), "
                   "iif(mod(:i, 2) = 0, 'PECA ', 'peca ') || mod(:i, 17) || iif(mod(:i, 2) = 0, 'X', 'x') || mod(:i, 23) "
                   "|| 'X' || mod(:i, 7) || ' REF.' || lpad(:i, 4, '0') || iif(mod(:i, 9) = 0, ' 1/2', ''), 'S', 'P'); "
                   "i = i + 1; end end");
        exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('004401', 'P', '1.01', "
                   "'A1 B2 C3 D4 E5 F6 G7 H8 I9 J0 K1 L2 M3 N4 O5 P6 Q7 10 12 15', 'S', 'P')");
        exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('004402', 'P', '1.01', "
                   "'PECA SEM MEDIDA', 'S', 'P')");
        exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('004403', 'P', '1.02', "
                   "'CHAPA 10 12', 'S', 'P')");
        exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('004404', 'P', '1.00', "
                   "'chapa 12x10 15mm', 'S', 'P')");
        const auto tira = qScopeGuard([this] { exec(db(), "delete from CADPRO where cdPro between '004001' and '004404'"); });
        QCOMPARE(qortest::scalar(db(), "select idMais || coalesce(dePar16, '-') from CADPROPARES where cdPro = '004401'"),
                 QStringLiteral("SP6"));
        QCOMPARE(qortest::scalar(db(), "select count(*) from CADPROPARES where cdPro = '004402'"), QStringLiteral("0"));
        qortest::MessageCatcher msg;
        TfCnsCadPro f;
        QString filtro;
        const TQorLeituraPalavras l =
            leituraDescricao(&f, busca.split(u' '), TQorFiltroConsulta::kLimitePalavras, TQorFiltroConsulta::kLinhasConjunto, filtro, pares);
        QCOMPARE(l.tabela.contains(QLatin1String("from CADPROPARES s where ")), dosPares);
        const QStringList esperadas = linhas(db(), "select cdPro from CADPRO" + filtro + " order by deMasc, dePro, cdPro");
        // (the description of twenty pairs found by the rows past the places)
        if (busca.startsWith(QLatin1String("10 12")))
            QVERIFY2(esperadas.size() > (pares < 3 ? 2 : 1) && esperadas.contains(QLatin1String("004401")),
                     qPrintable(esperadas.join(u',')));
        const QString ordem = l.naOrdem ? QString() : QStringLiteral(" order by pro.deMasc, pro.dePro, pro.cdPro");
        QCOMPARE(linhas(db(), "select pro.cdPro from " + l.tabela + filtro + ordem), esperadas);
        f.reject();
    }

    // The pairs of digits side by side follow each save: a product saved, its description
    // changed (its pairs of before gone), deleted; the search by them gives what the whole table
    // gives after each.
    void pairsFollowTheSaves()
    {
        qortest::MessageCatcher msg;
        TfCnsCadPro f;
        const QStringList busca{QStringLiteral("77Q"), QStringLiteral("Q88")};
        const auto confere = [&](int quantas) {
            QString filtro;
            const TQorLeituraPalavras l = leituraDescricao(&f, busca, TQorFiltroConsulta::kLimitePalavras,
                                                           TQorFiltroConsulta::kLinhasConjunto, filtro, TQorFiltroConsulta::kLinhasPares);
            if (!l.tabela.contains(QLatin1String("from CADPROPARES s where ")))
                return QStringLiteral("not the pairs: ") + l.tabela;
            const QStringList esperadas = linhas(db(), "select cdPro from CADPRO" + filtro + " order by deMasc, dePro, cdPro");
            const QString ordem = l.naOrdem ? QString() : QStringLiteral(" order by pro.deMasc, pro.dePro, pro.cdPro");
            const QStringList achadas = linhas(db(), "select pro.cdPro from " + l.tabela + filtro + ordem);
            if (achadas != esperadas || achadas.size() != quantas)
                return achadas.join(u',') + QStringLiteral(" against ") + esperadas.join(u',');
            return QString();
        };
        QCOMPARE(confere(0), QString());
        exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('004501', 'P', '1.01', "
                   "'TUBO 77Q 5Q88', 'S', 'P')");
        exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('004502', 'P', '1.01', "
                   "'tubo 77q', 'S', 'P')");
        const auto tira = qScopeGuard([this] { exec(db(), "delete from CADPRO where cdPro between '004501' and '004502'"); });
        QCOMPARE(confere(1), QString());
        exec(db(), "update CADPRO set dePro = 'tubo 77q q88' where cdPro = '004502'");
        QCOMPARE(confere(2), QString());
        exec(db(), "update CADPRO set dePro = 'TUBO 77Q 5Q8' where cdPro = '004501'");
        QCOMPARE(confere(1), QString());
        exec(db(), "delete from CADPRO where cdPro = '004502'");
        QCOMPARE(confere(0), QString());
        QCOMPARE(qortest::scalar(db(), "select count(*) from CADPROPARES where cdPro = '004502'"), QStringLiteral("0"));
        f.reject();
    }

    // Any two words of a longer value (seven words and more, kept side by side in groups of
    // three, a row for each two groups) lie together in a row of the words side by side: every
    // two of its words, and three from three groups, find it there, every piece taken as common,
    // the same rows in the same order as the whole table. Two pieces want no more of a longer
    // value's rows than they find together; three take its rows that hold two of them.
    void longValuesAnyTwoWordsTogether()
    {
        qortest::MessageCatcher msg;
        TfCnsCadPro f;
        int vistas = 0;
        for (const char *longo : kLongos) {
            QStringList palavras;
            for (const QString &p : QString::fromUtf8(longo).split(u' ', Qt::SkipEmptyParts))
                if (p.size() >= TQorFiltroConsulta::kMenorPalavra && !palavras.contains(p))
                    palavras << p;
            QVERIFY(palavras.size() > 6);
            QList<QStringList> buscas;
            for (int i = 0; i < palavras.size(); ++i)
                for (int j = i + 1; j < palavras.size(); ++j)
                    buscas << QStringList{palavras.at(i), palavras.at(j)};
            buscas << QStringList{palavras.first(), palavras.at(4), palavras.last()}
                   << QStringList{palavras.at(1), palavras.at(3), palavras.at(6), palavras.last()};
            for (const QStringList &busca : std::as_const(buscas)) {
                QString filtro;
                const TQorLeituraPalavras l = leituraDescricao(&f, busca, 0, TQorFiltroConsulta::kLinhasConjunto, filtro);
                QVERIFY2(l.tabela.contains(QLatin1String("from CADPROCONJUNTO s where ")), qPrintable(busca.join(u' ') + ": " + l.tabela));
                QCOMPARE(l.tabela.contains(QLatin1String("s.idMais = 'S'")), busca.size() > 2);
                const QStringList novas = linhas(db(), "select pro.cdPro from " + l.tabela + filtro);
                QVERIFY2(!novas.isEmpty(), qPrintable(busca.join(u' ')));
                QCOMPARE(novas, linhas(db(), "select cdPro from CADPRO" + filtro + " order by deMasc, dePro, cdPro"));
                ++vistas;
            }
        }
        QCOMPARE(vistas, 195); // every two words of each value, and two searches of three or four words
        f.reject();
    }
};

QOR_DB_TEST(TestBuscaPalavrasProdutos)

// The product list sorted by code, the second look along the index, a long read stopped, and the
// word tables following rows changed after their words.
class TestBuscaPalavrasOrdens : public BuscaPalavrasBase
{
    Q_OBJECT

private slots:
    void initTestCase() { preparaCadastro(); }
    void cleanupTestCase() { liberaCadastro(); }

    // The product list sorted by code (the sort box, either way): the same rows in the same
    // order as the whole table and as the look-up without the word tables, each search as the
    // look-up chooses and with every word taken as common. A word that a tenth of a page of
    // the first products by code holds (ARRUELA, 12 products): the list walks the code's
    // index, the word tables not asked.
    void productsByCode_data()
    {
        QTest::addColumn<QString>("busca");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<int>("limite");
        for (const char *b : kBuscas) {
            QTest::addRow("%s", b) << QString::fromUtf8(b) << false << TQorFiltroConsulta::kLimitePalavras;
            QTest::addRow("%s, common", b) << QString::fromUtf8(b) << false << 0;
        }
        for (const char *b : {"ARRUELA", "arruela lisa", "SILV", "SA", "ÇÃO", "JOSÉ"}) {
            QTest::addRow("%s, desc", b) << QString::fromUtf8(b) << true << TQorFiltroConsulta::kLimitePalavras;
            QTest::addRow("%s, desc, common", b) << QString::fromUtf8(b) << true << 0;
            QTest::addRow("%s, rare", b) << QString::fromUtf8(b) << false << TQorFiltroConsulta::kLimitePalavras;
        }
    }
    void productsByCode()
    {
        QFETCH(QString, busca);
        QFETCH(bool, desc);
        QFETCH(int, limite);
        exec(db(), "execute block as declare i integer = 1; begin while (i <= 12) do begin insert into CADPRO (cdPro, "
                   "tpPro, deMasc, dePro, idAtivo, idServPro) values (lpad(500 + :i, 6, '0'), 'P', '1.02', 'ARRUELA LISA ' "
                   "|| :i, 'S', 'P'); i = i + 1; end end");
        const auto tira = qScopeGuard([this] { exec(db(), "delete from CADPRO where dePro starting with 'ARRUELA LISA '"); });
        qortest::MessageCatcher msg;
        TfCnsCadPro f;
        f.LimitePalavras = limite;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(ordenaPor(&f, QStringLiteral("OrderPro1"), QStringLiteral("CÓDIGO")));
        if (auto *d = f.findChild<QCheckBox *>(QStringLiteral("CBOrderPro1")); d && d->isChecked() != desc) {
            d->setFocus();
            QTest::keyClick(d, Qt::Key_Space);
        }
        digita(f.dePro, f.Grade, busca);
        QVERIFY(f.SDS->Active());
        const QString sql = f.SDS->CommandText();
        QVERIFY2(sql.contains(desc ? QLatin1String("order by cdPro Desc") : QLatin1String("order by cdPro")), qPrintable(sql));
        const QStringList novas = lista(f.SDS);
        QCOMPARE(novas, linhas(db(), sql));
        QCOMPARE(novas, linhas(db(), qortest::buscaSemPreTeste(sql)));
        f.UsaPalavras = false;
        const QString semPalavras = f.fMontaSQL();
        f.UsaPalavras = true;
        QVERIFY(!semPalavras.contains(QLatin1String("PALAVRA")));
        QCOMPARE(novas, linhas(db(), semPalavras));
        // the whole table, every product tested by the folded LIKE alone, sorted by code
        QString plana = QStringLiteral("select cdPro from CADPRO where tpPro = 'P'");
        for (const QString &b : cnscadpro::BuscasDescricao(busca))
            plana += " and UDF_COLLATEBR(upper(dePro)) like UDF_COLLATEBR(" + fAspas("%" + b + "%") + ")";
        QCOMPARE(novas, linhas(db(), plana + (desc ? " order by cdPro desc" : " order by cdPro")));
        if (busca == QLatin1String("ARRUELA"))
            QVERIFY2(!sql.contains(QLatin1String("PALAVRA")), qPrintable(sql));
        if (busca == QLatin1String("SILV"))
            QVERIFY2(sql.contains(QLatin1String("from CADPROPALAVRA")), qPrintable(sql));
        // the look-up keeps its sort for the next one
        if (auto *d = f.findChild<QCheckBox *>(QStringLiteral("CBOrderPro1")); d && d->isChecked()) {
            d->setFocus();
            QTest::keyClick(d, Qt::Key_Space);
        }
        QVERIFY(ordenaPor(&f, QStringLiteral("OrderPro1"), QString()));
        f.reject();
    }

    // A piece the word tables cannot serve (XQ lies in a word of two characters, which the
    // partners' word table holds no rows of; the products' does: there XQ% stands for it, a LIKE
    // pattern), a tenth of a page in the first 2,000 rows of the list's order and a page in the first 20,000: the
    // list reads along its index, nothing sorted, the same rows in the same order as the
    // whole table; fewer there (XQ only in the first rows): the whole table, sorted.
    void secondLookAlongTheIndex_data()
    {
        QTest::addColumn<bool>("produtos");
        QTest::addColumn<int>("densas");
        QTest::newRow("partners, a page further on") << false << 200;
        QTest::newRow("partners, no page further on") << false << 50;
        QTest::newRow("products, a page further on") << true << 200;
        QTest::newRow("products, no page further on") << true << 50;
    }
    void secondLookAlongTheIndex()
    {
        QFETCH(bool, produtos);
        QFETCH(int, densas);
        // 2,000 names of which one in a hundred holds XQ, then `densas` that all hold it
        exec(db(), QStringLiteral(
                       "execute block as declare i integer = 1; declare n varchar(100); begin while (i <= %1) do begin "
                       "n = iif(:i <= 2000, 'AAAA ' || lpad(:i, 4, '0') || iif(mod(:i, 100) = 0, ' XQ', ''), "
                       "'AAAB ' || lpad(:i, 4, '0') || ' XQ'); "
                       "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values (lpad(800000 + :i, 6, "
                       "'0'), :n, 'S', 'N', 'N'); "
                       "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values (lpad(800000 + :i, 6, "
                       "'0'), 'P', '0.01', :n, 'S', 'P'); i = i + 1; end end")
                       .arg(2000 + densas));
        const auto tira = qScopeGuard([this] {
            exec(db(), "delete from CADCLIFOR where cdCliFor starting with '8'");
            exec(db(), "delete from CADPRO where cdPro starting with '8'");
        });
        qortest::MessageCatcher msg;
        std::unique_ptr<TfCnsGradeBase> f;
        QLineEdit *campo = nullptr;
        if (produtos) {
            auto *p = new TfCnsCadPro;
            campo = p->dePro;
            f.reset(p);
        } else {
            auto *c = new TfCnsCadCliFor;
            campo = c->nmCliFor;
            f.reset(c);
        }
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        digita(campo, f->Grade, produtos ? QStringLiteral("XQ%") : QStringLiteral("XQ"));
        QVERIFY(f->SDS->Active());
        const QString sql = f->SDS->CommandText();
        const QStringList novas = lista(f->SDS);
        QCOMPARE(novas.size(), 20 + densas);
        QCOMPARE(novas, linhas(db(), produtos ? produtosComoAntes(sql) : qortest::buscaSemPreTeste(sql)));
        const QString ordenada = produtos ? QStringLiteral("order by Pro.deMasc || '', dePro, cdPro")
                                          : QStringLiteral("order by nmCliFor || '', cdCliFor");
        QCOMPARE(sql.contains(ordenada), densas < 100);
        QVERIFY2(!sql.contains(QLatin1String("PALAVRA")), qPrintable(sql));
        f->reject();
    }

    // A search the indexes cannot serve (here a calling screen's filter that costs seconds,
    // as the whole table at a million rows does): the look-up's window stays alive, the
    // read's window shows, Esc stops the read in the engine; the list stays empty with no
    // error, and the next search reads as before.
    void longReadStoppedByEsc_data()
    {
        QTest::addColumn<bool>("produtos");
        QTest::newRow("partners") << false;
        QTest::newRow("products") << true;
    }
    void longReadStoppedByEsc()
    {
        QFETCH(bool, produtos);
        qortest::MessageCatcher msg;
        std::unique_ptr<TfCnsGradeBase> f;
        QLineEdit *campo = nullptr;
        if (produtos) {
            auto *p = new TfCnsCadPro;
            campo = p->dePro;
            f.reset(p);
        } else {
            auto *c = new TfCnsCadCliFor;
            campo = c->nmCliFor;
            f.reset(c);
        }
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        // some seconds a reading (the looks that choose the road read it too). The product read
        // on a server goes on after Esc (below), and one still running 3 s later has its
        // connection given up: there it is made a quarter as long, still past the read's window
        const int vezes = produtos && qortest::serverMode() ? 1 : 4;
        f->sFiltroExtra = QStringLiteral("(select count(*) from RDB$RELATION_FIELDS a cross join RDB$RELATION_FIELDS b "
                                         "cross join (select first %1 1 x from RDB$TYPES) c) > 0 and ")
                              .arg(vezes);
        bool vista = false;
        qortest::naJanelaModal<TQorReadProgress>([&](TQorReadProgress *d) {
            vista = d->findChild<QLabel *>(QStringLiteral("lbMsg"))->text().contains(QStringLiteral("Esc interrompe"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        digita(campo, f->Grade, QStringLiteral("A"));
        QVERIFY(vista);
        QVERIFY(f->isVisible());
        // on a Firebird server the product list's read went on to its end after the cancel (the
        // window stayed alive, the list came); whether a cancel stops it in time is not asked
        // there, so a run where it does stop fails nothing. The partner list's read stops
        if (!(produtos && qortest::serverMode()))
            QVERIFY(!f->SDS->Active());
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
        f->sFiltroExtra.clear();
        digita(campo, f->Grade, QStringLiteral("SILV"));
        QVERIFY(f->SDS->Active());
        QVERIFY(!lista(f->SDS).isEmpty());
        f->reject();
    }

    // The word tables follow the rows: a name changed or removed after its words were
    // stored, a partner saved by another connection, and one being changed there without a
    // commit (its old name still found, its new one not yet). Each search lists what the
    // search over the whole table lists.
    void rowsChangedAfterTheirWords_data()
    {
        QTest::addColumn<int>("limite");
        QTest::newRow("rare words") << TQorFiltroConsulta::kLimitePalavras;
        QTest::newRow("common words, in order") << 0;
    }
    void rowsChangedAfterTheirWords()
    {
        QFETCH(int, limite);
        const bool primeiraVez = qortest::scalar(db(), "select count(*) from CADCLIFOR where cdCliFor = '000900'")
                                 == QLatin1String("0");
        auto outra = m_db->database().attach();
        if (primeiraVez) {
            exec(*outra, "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran) values ('000900', "
                         "'ZÉFIRO QUARTZO', 'QUARTZO', 'S', 'N', 'N')");
            exec(*outra, "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('000900', 'P', "
                         "'1.01', 'LIXA QUARTZO', 'S', 'P')");
            exec(db(), "update CADCLIFOR set nmCliFor = 'JOSÉ DA XAVIER' where cdCliFor = '000001'");
            exec(db(), "update CADCLIFOR set cdCliFor = '000950' where cdCliFor = '000037'"); // "SILVA"
            exec(db(), "delete from CADCLIFOR where cdCliFor = '000002'");                     // "jose da silva"
            // renamed: its place in the list's order moves ("ABCXDEF" before "ABC%DEF")
            exec(db(), "update CADCLIFOR set nmCliFor = 'AAA ABC' where cdCliFor = '000016'");
            exec(db(), "update CADPRO set dePro = 'CONCEIÇÃO XAVIER' where cdPro = '000006'");
            exec(db(), "delete from CADPRO where cdPro = '000037'");
            // its hierarchy changed: before the other "yves"
            exec(db(), "update CADPRO set deMasc = '0.99' where cdPro = '900009'");
        }
        fb::Transaction aberta(*outra);
        {
            fb::Statement st(*outra, aberta,
                             QStringLiteral("update CADCLIFOR set nmCliFor = 'ABC WOLFRAM' where cdCliFor = '000014'"));
            st.execute();
        }
        struct Caso
        {
            const char *busca;
            QStringList codigos;
        };
        const Caso casos[] = {
            {"QUARTZ", {"000900"}},
            {"zefiro", {"000900"}},
            {"XAVIER", {"000001"}},
            {"JOSE SILVA", {}},
            {"SILVA", {"000950"}},
            {"WOLFRAM", {}},
            {"ABC", {"000016", "000015", "000014"}},
            {"ABC DEF", {"000015", "000014"}},
        };
        {
            TfCnsCadCliFor f;
            f.LimitePalavras = limite;
            qortest::MessageCatcher msg;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            for (const Caso &c : casos) {
                digita(f.nmCliFor, f.Grade, QString::fromUtf8(c.busca));
                QVERIFY(f.SDS->Active());
                const QString sql = f.SDS->CommandText();
                // (several common words: from the words side by side)
                QVERIFY2(sql.contains(QLatin1String("from CADCLIFORPALAVRA")) || sql.contains(QLatin1String("from CADCLIFORCONJUNTO")),
                         qPrintable(sql));
                const QStringList novas = lista(f.SDS);
                QCOMPARE(novas, c.codigos);
                QCOMPARE(novas, linhas(db(), qortest::buscaSemPreTeste(sql)));
                QCOMPARE(novas, linhas(db(), f.fMontaSQL(false)));
            }
            f.reject();
        }
        {
            const Caso produtos[] = {{"QUARTZ", {"000900"}}, {"XAVIER", {"000006"}}, {"yves", {"900009", "000009"}}};
            TfCnsCadPro f;
            f.LimitePalavras = limite;
            qortest::MessageCatcher msg;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            for (const Caso &c : produtos) {
                digita(f.dePro, f.Grade, QString::fromUtf8(c.busca));
                QVERIFY(f.SDS->Active());
                const QString sql = f.SDS->CommandText();
                // (several common words: from the words side by side)
                QVERIFY2(sql.contains(QLatin1String("from CADPROPALAVRA")) || sql.contains(QLatin1String("from CADPROCONJUNTO")),
                         qPrintable(sql));
                const QStringList novas = lista(f.SDS);
                QCOMPARE(novas, c.codigos);
                QCOMPARE(novas, linhas(db(), qortest::buscaSemPreTeste(sql)));
            }
            f.reject();
        }
        aberta.rollback();
    }

    // The lists limited to the branch's partners and products (an inner join in the
    // statement): common words keep the list's sort after the read, with the same rows.
    void branchListKeepsItsSort()
    {
        exec(db(), "update SYSCONFIG set IDFILTRARFILIAL = 'S'");
        exec(db(), "insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) select cdCliFor, '01', case when "
                   "cdCliFor = '000003' then 'N' else 'S' end from CADCLIFOR");
        exec(db(), "insert into CADPROFIL (cdProduto, CdFilial, IdMostrar) select cdPro, '01', case when cdPro = "
                   "'000001' then 'N' else 'S' end from CADPRO");
        for (const char *b : {"JOSE", "SILV", "A B", "ABC DEF"}) {
            {
                TfCnsCadCliFor f;
                f.LimitePalavras = 0;
                qortest::MessageCatcher msg;
                f.show();
                QVERIFY(QTest::qWaitForWindowExposed(&f));
                digita(f.nmCliFor, f.Grade, QString::fromUtf8(b));
                QVERIFY(f.SDS->Active());
                const QString sql = f.SDS->CommandText();
                QVERIFY2(sql.contains(QLatin1String("JOIN CADCLIFORFIL")), qPrintable(sql));
                QVERIFY2(!sql.contains(QLatin1String(" k left join cadclifor c ")), qPrintable(sql));
                const QStringList novas = lista(f.SDS);
                QCOMPARE(novas, linhas(db(), qortest::buscaSemPreTeste(sql)));
                QCOMPARE(novas, linhas(db(), f.fMontaSQL(false)));
                QVERIFY(!novas.contains(QStringLiteral("000003")));
                f.reject();
            }
            {
                TfCnsCadPro f;
                f.LimitePalavras = 0;
                qortest::MessageCatcher msg;
                f.show();
                QVERIFY(QTest::qWaitForWindowExposed(&f));
                digita(f.dePro, f.Grade, QString::fromUtf8(b));
                QVERIFY(f.SDS->Active());
                const QString sql = f.SDS->CommandText();
                QVERIFY2(sql.contains(QLatin1String("JOIN CADPROFIL")), qPrintable(sql));
                QVERIFY2(!sql.contains(QLatin1String(" k left join cadpro c ")), qPrintable(sql));
                const QStringList novas = lista(f.SDS);
                QCOMPARE(novas, linhas(db(), produtosComoAntes(sql)));
                QVERIFY(!novas.contains(QStringLiteral("000001")));
                f.reject();
            }
        }
        exec(db(), "update SYSCONFIG set IDFILTRARFILIAL = null");
        exec(db(), "delete from CADCLIFORFIL");
        exec(db(), "delete from CADPROFIL");
    }

    // A word new to the vocabulary saved by two computers at once: the second save waits for
    // the first one's commit, finds the word there and goes on; the word finds both partners.
    void sameNewWordSavedAtOnce()
    {
        auto primeira = m_db->database().attach();
        auto segunda = m_db->database().attach();
        fb::Transaction aberta(*primeira);
        {
            fb::Statement st(*primeira, aberta,
                             QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values "
                                            "('000910', 'OBSIDIANA', 'S', 'N', 'N')"));
            st.execute();
        }
        QString erro = QStringLiteral("not run");
        std::thread outra([&] {
            try {
                exec(*segunda, "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('000911', "
                               "'OBSIDIANA NEGRA', 'S', 'N', 'N')");
                erro.clear();
            } catch (const fb::Error &e) {
                erro = e.message();
            }
        });
        // the second save running (held by the first one's uncommitted word)
        const bool vista = QTest::qWaitFor(
            [&] {
                return qortest::scalar(db(), "select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID <> "
                                             "current_connection and MON$SQL_TEXT containing 'OBSIDIANA NEGRA'")
                       != QLatin1String("0");
            },
            30000);
        aberta.commit();
        outra.join();
        QVERIFY(vista);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(qortest::scalar(db(), "select count(*) from CADCLIFORVOCABULO where dePalavra = 'OBSIDIANA'"),
                 QStringLiteral("1"));
        TfCnsCadCliFor f;
        qortest::MessageCatcher msg;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        digita(f.nmCliFor, f.Grade, QStringLiteral("BSIDIAN"));
        QVERIFY(f.SDS->Active());
        QVERIFY2(f.SDS->CommandText().contains(QLatin1String("from CADCLIFORPALAVRA")), qPrintable(f.SDS->CommandText()));
        QCOMPARE(lista(f.SDS), (QStringList{"000910", "000911"}));
        f.reject();
    }
};

QOR_DB_TEST(TestBuscaPalavrasOrdens)

// Look-ups left open with their cursor (a list keeps it until scrolled to its end), two and three
// at once, each merging a piece of the most words the merge follows: a size's piece in a thousand
// words. None fails, and every list gives the rows of a plain scan, in the list's order.
class TestBuscaPalavrasAbertas : public BuscaPalavrasBase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        preparaCadastro();
        // two thousand rows first in each list's order that hold neither piece (so the lists'
        // first rows tell both pieces rare there, and the words are merged), then a thousand
        // words of each piece: 5X4 in 0001 5X4... (a thousand), X8X in X8X0001... (998, and
        // 10X8X5 and 12X8X4 of the names above)
        exec(db(), "execute block as declare i integer = 1; begin while (i <= 2000) do begin "
                   "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('3' || lpad(:i, 5, '0'), "
                   "'AAAA ' || :i, 'S', 'N', 'N'); "
                   "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('3' || lpad(:i, 5, '0'), "
                   "'P', '0.00', 'AAAA ' || :i, 'S', 'P'); i = i + 1; end "
                   "i = 1; while (i <= 1000) do begin "
                   "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('4' || lpad(:i, 5, '0'), "
                   "'ZZZ ' || lpad(:i, 4, '0') || '5X4', 'S', 'N', 'N'); "
                   "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('4' || lpad(:i, 5, '0'), "
                   "'P', '9.99', 'PECA ' || lpad(:i, 4, '0') || '5X4', 'S', 'P'); "
                   "if (i <= 998) then begin "
                   "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('5' || lpad(:i, 5, '0'), "
                   "'ZZZ X8X' || lpad(:i, 4, '0'), 'S', 'N', 'N'); "
                   "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('5' || lpad(:i, 5, '0'), "
                   "'P', '9.99', 'PECA X8X' || lpad(:i, 4, '0'), 'S', 'P'); end "
                   "i = i + 1; end end");
        QCOMPARE(qortest::scalar(db(), "select count(*) from CADPROVOCABULO where dePalavra containing '5X4'"),
                 QStringLiteral("1000"));
        QCOMPARE(qortest::scalar(db(), "select count(*) from CADPROVOCABULO where dePalavra containing 'X8X'"),
                 QStringLiteral("1000"));
    }
    void cleanupTestCase() { liberaCadastro(); }

    // "5X4" in one, then "X8X" in the others (and "5X4" again in the third), each list with a page
    // read and its cursor open; then each read to its end.
    void lookUpsOpenAtOnce_data()
    {
        QTest::addColumn<bool>("produtos");
        QTest::addColumn<QStringList>("buscas");
        QTest::newRow("products, two") << true << QStringList{"5X4", "X8X"};
        QTest::newRow("products, three") << true << QStringList{"5X4", "X8X", "5X4"};
        QTest::newRow("products, X8X in both") << true << QStringList{"X8X", "X8X"};
        QTest::newRow("partners, two") << false << QStringList{"5X4", "X8X"};
        QTest::newRow("partners, three") << false << QStringList{"5X4", "X8X", "X8X"};
    }
    void lookUpsOpenAtOnce()
    {
        QFETCH(bool, produtos);
        QFETCH(QStringList, buscas);
        qortest::MessageCatcher msg;
        std::vector<std::unique_ptr<TfCnsGradeBase>> consultas;
        for (const QString &busca : std::as_const(buscas)) {
            QLineEdit *campo = nullptr;
            std::unique_ptr<TfCnsGradeBase> f = consultaSemLimites(produtos, campo);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
            digita(campo, f->Grade, busca);
            QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
            QVERIFY(f->SDS->Active());
            QVERIFY(!f->SDS->AllFetched());
            // the first merges its thousand words
            if (consultas.empty())
                QVERIFY2(f->SDS->CommandText().contains(produtos ? QLatin1String("from CADPROPALAVRA_UNIAO(")
                                                                 : QLatin1String("from CADCLIFORPALAVRA_UNIAO(")),
                         qPrintable(f->SDS->CommandText()));
            consultas.push_back(std::move(f));
        }
        for (size_t i = 0; i < consultas.size(); ++i) {
            const QString filtro = " like " + fAspas("%" + buscas.at(int(i)) + "%");
            const QStringList esperadas =
                produtos ? linhas(db(), "select cdPro from CADPRO where tpPro = 'P' and UDF_COLLATEBR(upper(dePro))" + filtro
                                            + " order by deMasc, dePro, cdPro")
                         : linhas(db(), "select cdCliFor from CADCLIFOR where coalesce(tpStatus, 'X') <> 'I' and "
                                        "UDF_COLLATEBR(upper(nmCliFor))" + filtro + " order by nmCliFor, cdCliFor");
            QVERIFY(esperadas.size() >= 998);
            QCOMPARE(lista(consultas[i]->SDS), esperadas);
        }
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
        for (auto &f : consultas)
            f->reject();
    }

    // Another list open on X8X holds its merge of a thousand words (a page read, its cursor open):
    // a search in a second list whose pieces' merges no longer fit beside it, every piece taken as
    // common, has the rows of its piece of fewest rows gathered by the index and sorted, never the
    // whole table; the same rows in the same order as a plain scan, in any order of the pieces.
    void piecesNotFollowedBesideAnOpenList_data()
    {
        QTest::addColumn<bool>("produtos");
        QTest::addColumn<QString>("busca");
        QTest::addColumn<bool>("colhida");
        for (bool produtos : {true, false}) {
            const char *tipo = produtos ? "products" : "partners";
            for (const char *b : {"X8X", "5X4", "5X4 X8X", "X8X 5X4"})
                QTest::addRow("%s, %s", tipo, b) << produtos << QString::fromUtf8(b) << true;
            // (a piece of few words beside them: followed, or gathered)
            for (const char *b : {"X8X 10X", "10X X8X", "5X4 0001", "0001 5X4", "X8X 0001"})
                QTest::addRow("%s, %s", tipo, b) << produtos << QString::fromUtf8(b) << false;
        }
    }
    void piecesNotFollowedBesideAnOpenList()
    {
        QFETCH(bool, produtos);
        QFETCH(QString, busca);
        QFETCH(bool, colhida);
        qortest::MessageCatcher msg;
        const auto abre = [&](const QString &texto) {
            QLineEdit *campo = nullptr;
            std::unique_ptr<TfCnsGradeBase> f = consultaSemLimites(produtos, campo);
            f->show();
            if (QTest::qWaitForWindowExposed(f.get()))
                digita(campo, f->Grade, texto);
            return f;
        };
        const std::unique_ptr<TfCnsGradeBase> outra = abre(QStringLiteral("X8X"));
        QVERIFY(outra->SDS->Active());
        QVERIFY(!outra->SDS->AllFetched());
        QVERIFY2(outra->SDS->CommandText().contains(produtos ? QLatin1String("from CADPROPALAVRA_UNIAO(")
                                                             : QLatin1String("from CADCLIFORPALAVRA_UNIAO(")),
                 qPrintable(outra->SDS->CommandText()));
        // no box but the one of a search without rows (the two pieces never together), which the
        // list may show once it has read to its end
        const auto outras = [&] {
            QStringList t = msg.texts();
            t.removeAll(QStringLiteral("A pesquisa não encontrou resultados"));
            return t;
        };
        const std::unique_ptr<TfCnsGradeBase> f = abre(busca);
        QVERIFY2(outras().isEmpty(), qPrintable(outras().join(u'|')));
        QVERIFY(f->SDS->Active());
        const QString sql = f->SDS->CommandText();
        QVERIFY2(sql.contains(produtos ? QLatin1String("CADPROPALAVRA") : QLatin1String("CADCLIFORPALAVRA")), qPrintable(sql));
        // (by the words' beginnings, or through the procedure that hands a list of words' rows; on
        // the server the other list's thousand rows come in its first hand-over, its merge ended,
        // so this one merges)
        if (colhida && !qortest::serverMode())
            QVERIFY2(sql.contains(produtos ? QLatin1String("(select distinct w.cdPro from ")
                                           : QLatin1String("(select distinct w.cdCliFor from "))
                         && !sql.contains(QLatin1String("PALAVRA_UNIAO(")),
                     qPrintable(sql));
        // the plain scan: every row tested
        const auto varre = [&](const QString &texto) {
            QString filtro;
            for (const QString &b : texto.split(u' '))
                filtro += (produtos ? QStringLiteral(" and UDF_COLLATEBR(upper(dePro)) like ")
                                    : QStringLiteral(" and UDF_COLLATEBR(upper(nmCliFor)) like "))
                          + fAspas(u'%' + b + u'%');
            return produtos ? linhas(db(), "select cdPro from CADPRO where tpPro = 'P'" + filtro
                                               + " order by deMasc, dePro, cdPro")
                            : linhas(db(), "select cdCliFor from CADCLIFOR where coalesce(tpStatus, 'X') <> 'I'" + filtro
                                               + " order by nmCliFor, cdCliFor");
        };
        QCOMPARE(lista(f->SDS), varre(busca));
        // (the other list's rows still whole)
        QCOMPARE(lista(outra->SDS), varre(QStringLiteral("X8X")));
        QVERIFY2(outras().isEmpty(), qPrintable(outras().join(u'|')));
        f->reject();
        outra->reject();
    }

    // One look-up searched again with its list's cursor open: its own merge goes with the list
    // it replaces, so the new search merges its words too.
    void searchedAgainWithItsCursorOpen()
    {
        qortest::MessageCatcher msg;
        TfCnsCadPro f;
        f.LimitePalavras = 0;
        f.LinhasConjunto = -1;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (const char *busca : {"5X4", "X8X"}) {
            digita(f.dePro, f.Grade, QString::fromUtf8(busca));
            QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
            QVERIFY(f.SDS->Active());
            QVERIFY(!f.SDS->AllFetched());
            QVERIFY2(f.SDS->CommandText().contains(QLatin1String("from CADPROPALAVRA_UNIAO(")), qPrintable(f.SDS->CommandText()));
        }
        QCOMPARE(lista(f.SDS), linhas(db(), "select cdPro from CADPRO where tpPro = 'P' and UDF_COLLATEBR(upper(dePro)) "
                                            "like '%X8X%' order by deMasc, dePro, cdPro"));
        f.reject();
    }
};

QOR_DB_TEST(TestBuscaPalavrasAbertas)

#include "tst_buscapalavras.moc"
