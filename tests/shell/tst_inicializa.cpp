#include "DatabaseCreator.h"
#include "FbClient.h"
#include "FbObserver.h"
#include "FbScript.h"
#include "QorTest.h"
#include "QorTestInicio.h"
#include "QorTestMessages.h"
#include "UQorDefBD.h"
#include "UQorDm.h"
#include "UQorInicializa.h"
#include "UQorLogPane.h"
#include "UQorMsg.h"
#include "UQorSplhScr.h"
#include "USys0001.h"
#include "UCnsFiltro.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using qortest::ProgramFolder;
using qortest::resetState;

const QRegularExpression kStartLine(QStringLiteral(
    "^Início da aplicação: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\n(=-){24}=$"));

// The program started on the folder's database as its user starts it, its log pane kept for
// the scope: whether it started, the boxes it showed meanwhile and the pane's text then.
struct Inicio
{
    QPlainTextEdit pane;
    qortest::MessageCatcher messages;
    bool ok = false;
    QStringList caixas;
    QString log;
    Inicio()
    {
        pRegistraLog(&pane, nullptr);
        ok = fInicializaSistema(u'F');
        caixas = messages.texts();
        log = pane.toPlainText();
    }
};

// Starts the program on the folder's database with no message shown; its log tells that it
// prepared the word search of so many tables, and nothing it could not do.
void iniciaPreparandoPalavras(int preparadas)
{
    const Inicio inicio;
    QVERIFY(inicio.ok);
    QVERIFY2(inicio.caixas.isEmpty(), qPrintable(inicio.caixas.join(u'|')));
    const QString &log = inicio.log;
    QCOMPARE(log.count(QStringLiteral("Busca por palavras preparada: ")), preparadas);
    QVERIFY2(!log.contains(QStringLiteral("Não foi possível")), qPrintable(log));
}

} // namespace

class TestInicializa : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { resetState(); }

    void title_data()
    {
        QTest::addColumn<QString>("deSysTitulo");
        QTest::addColumn<QString>("caption");
        QTest::newRow("empty") << QString() << QStringLiteral("Sistema Gerencial Qorvane - versão 130610-A");
        QTest::newRow("blanks") << QStringLiteral("   ") << QStringLiteral("Sistema Gerencial Qorvane - versão 130610-A");
        QTest::newRow("own title") << QStringLiteral("Frigorífico São João")
                                   << QStringLiteral("Frigorífico São João - versão 130610-A");
        QTest::newRow("cut to 255") << QString(300, u'x') << QString(255, u'x') + QStringLiteral(" - versão 130610-A");
    }
    void title()
    {
        QFETCH(QString, deSysTitulo);
        QFETCH(QString, caption);
        QCOMPARE(fMontaTitulo(deSysTitulo), caption);
    }

    void titleFromDatabase()
    {
        qortest::TestDatabase db;
        {
            auto a = db.attach();
            a->executeImmediate(QStringLiteral("update sysconfig set desystitulo = 'Cerealista Três Irmãos € Cia'"));
        }
        fQorDM = new TfQorDM;
        QCOMPARE(fTituloSistema(), QStringLiteral("Sistema Gerencial Qorvane - versão 130610-A")); // not connected
        fQorDM->SQLConnection.attach(db.path(), qortest::dbUser(), qortest::dbPassword());
        QCOMPARE(fTituloSistema(), QStringLiteral("Cerealista Três Irmãos € Cia - versão 130610-A"));
        fQorDM->SQLConnection.executeImmediate(QStringLiteral("delete from sysconfig"));
        QCOMPARE(fTituloSistema(), QStringLiteral("Sistema Gerencial Qorvane - versão 130610-A"));
    }

    void startLine()
    {
        const QString line = fLinhaInicioLog(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
        QCOMPARE(line, QStringLiteral("Início da aplicação: 05/03/2026 14:07:09\r\n")
                           + QStringLiteral("=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-="));
        QCOMPARE(line.section(QStringLiteral("\r\n"), 1).size(), 49);
    }

    void startUpConnectsAfterMinimumSplashTime()
    {
        qortest::TestDatabase db;
        ProgramFolder folder;
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        QPlainTextEdit pane;
        pane.hide();
        pRegistraLog(&pane, nullptr);
        qortest::MessageCatcher messages;
        QElapsedTimer t;
        t.start();
        QVERIFY(fInicializaSistema(u'F'));
        QVERIFY(t.elapsed() >= 1500);
        QVERIFY(bConectado);
        QVERIFY(fQorDM && fQorDM->SQLConnection.isAttached());
        QVERIFY(!fQorSplhScr); // freed on the connected road
        QVERIFY(messages.texts().isEmpty());
        QVERIFY2(kStartLine.match(pane.toPlainText()).hasMatch(), qPrintable(pane.toPlainText()));
        QVERIFY(!QApplication::overrideCursor());
    }

    // A database made before some indexes existed gets them when the program opens it,
    // once: the next start finds them there and creates nothing.
    void startUpCreatesMissingIndexes()
    {
        qortest::TestDatabase db;
        const QString descendente = QStringLiteral("IDX_PRDPESAGEM_TPDTNU_DESC");
        const QString cep = QStringLiteral("IDX_CADCEP_NMLOGRA");
        // the look-up orders and the new codes of the large registries
        const QStringList outros{QStringLiteral("IDX_CADCLIFOR_NMCLIFOR_CD"), QStringLiteral("IDX_CADPRO_DEMASC_DEPRO"),
                                 QStringLiteral("IDX_CADPRO_CD_DESC"), QStringLiteral("IDX_CADCLIFOR_CD_DESC")};
        const QStringList todos = QStringList{descendente, cep} + outros;
        const QString conta = QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME in ('%1')")
                                  .arg(todos.join(QStringLiteral("', '")));
        {
            auto a = db.attach();
            for (const QString &i : todos)
                qortest::exec(*a, QStringLiteral("drop index ") + i);
            QCOMPARE(qortest::scalar(*a, conta), QStringLiteral("0"));
        }
        ProgramFolder folder;
        // as an older program left it: the start looks at it whole (the program marks a database it makes)
        qortest::exec(*db.attach(), "delete from SYSESQUEMA");
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        for (int vez = 1; vez <= 2; ++vez) {
            const Inicio inicio;
            QVERIFY(inicio.ok);
            QVERIFY2(inicio.caixas.isEmpty(), qPrintable(inicio.caixas.join(u'|')));
            const QString &log = inicio.log;
            QCOMPARE(log.contains(QStringLiteral("Índice criado: ") + descendente), vez == 1);
            QCOMPARE(log.contains(QStringLiteral("Índice criado: ") + cep), vez == 1);
            for (const QString &i : outros)
                QCOMPARE(log.contains(QStringLiteral("Índice criado: ") + i), vez == 1);
            QCOMPARE(log.count(QStringLiteral("Índice criado")), vez == 1 ? int(todos.size()) : 0);
            QVERIFY2(!log.contains(QStringLiteral("Não foi possível")), qPrintable(log));
            fb::Attachment &c = fQorDM->SQLConnection;
            QCOMPARE(qortest::scalar(c, conta), QString::number(todos.size()));
            QCOMPARE(qortest::scalar(c, QStringLiteral("select RDB$INDEX_TYPE from RDB$INDICES where RDB$INDEX_NAME = "
                                                       "'IDX_CADPRO_CD_DESC'")),
                     QStringLiteral("1"));
            // as the schema defines it: descending, over its three columns
            QCOMPARE(qortest::scalar(c, QStringLiteral("select RDB$INDEX_TYPE from RDB$INDICES where RDB$INDEX_NAME = '%1'")
                                            .arg(descendente)),
                     QStringLiteral("1"));
            QCOMPARE(qortest::scalar(c, QStringLiteral("select count(*) from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME = '%1'")
                                            .arg(descendente)),
                     QStringLiteral("3"));
            resetState();
        }
    }

    // A database made before the word tables of the look-ups' word search gets them when the
    // program opens it, filled from the partners and products it holds, with the triggers
    // that keep them; the next start finds them and does nothing.
    void startUpCreatesAndFillsWordTables()
    {
        qortest::TestDatabase db;
        const QString pecas = QStringLiteral("select list(dePalavra, ',') from (select dePalavra from CADCLIFORPALAVRA "
                                             "where cdCliFor = '%1' and idCampo = 'N' order by dePalavra)");
        const QString vocabulario = QStringLiteral("select list(idCampo || ':' || dePalavra, ',') from (select idCampo, "
                                                   "dePalavra from CADCLIFORVOCABULO order by idCampo desc, dePalavra)");
        {
            auto a = db.attach();
            for (const char *sql : {"drop trigger CADCLIFOR_PALAVRAS", "drop trigger CADPRO_PALAVRAS",
                                    "drop procedure CADCLIFORPALAVRA_UNIAO", "drop procedure CADPROPALAVRA_UNIAO",
                                    "drop procedure CADCLIFORPALAVRA_LINHAS", "drop procedure CADPROPALAVRA_LINHAS",
                                    "drop procedure FTCONJUNTO", "drop table CADCLIFORCONJUNTO", "drop table CADPROCONJUNTO",
                                    "drop procedure FTPARES", "drop table CADPROPARES", "drop procedure FTPALAVRAS",
                                    "drop procedure CADCLIFORVOCABULO_ADD", "drop procedure CADPROVOCABULO_ADD",
                                    "drop table CADCLIFORPALAVRA",
                                    "drop table CADCLIFORVOCABULO", "drop table CADPROPALAVRA", "drop table CADPROVOCABULO"})
                qortest::exec(*a, QString::fromLatin1(sql));
            qortest::exec(*a, "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran) values "
                              "('000001', 'JOSÉ  DA SILVA DA', 'LOJA', 'S', 'N', 'N')");
            qortest::exec(*a, "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('000001', "
                              "'P', '1.01', 'PARAFUSO SEXTAVADO AÇO', 'S', 'P')");
        }
        ProgramFolder folder;
        // as an older program left it: the start looks at it whole (the program marks a database it makes)
        qortest::exec(*db.attach(), "delete from SYSESQUEMA");
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        // what the splash shows while the start works (read whenever the start lets events through)
        QStringList splash;
        QTimer olha;
        connect(&olha, &QTimer::timeout, [&] {
            if (fQorSplhScr && (splash.isEmpty() || splash.last() != fQorSplhScr->textoAtual()))
                splash << fQorSplhScr->textoAtual();
        });
        olha.start(0);
        for (int vez = 1; vez <= 2; ++vez) {
            // the word tables and the words side by side of partners and products
            // (the two word tables, the two of the words side by side, the pairs of digits)
            iniciaPreparandoPalavras(vez == 1 ? 5 : 0);
            if (QTest::currentTestFailed())
                return;
            if (vez == 1) {
                // the fill told on the splash, with its count, before the login
                for (const char *passo : {"Preparando a busca por palavras dos parceiros: 1 de 1...",
                                          "Preparando a busca por palavras dos parceiros: índice...",
                                          "Preparando a busca por palavras dos produtos: 1 de 1...",
                                          "Preparando a busca por palavras dos produtos: índice..."})
                    QVERIFY2(splash.contains(QStringLiteral("     ") + QString::fromUtf8(passo)), qPrintable(splash.join(u'|')));
            }
            fb::Attachment &c = fQorDM->SQLConnection;
            // the words of the partner already there, each once (DA only in the vocabulary),
            // and the vocabulary
            QCOMPARE(qortest::scalar(c, pecas.arg(QStringLiteral("000001"))), QStringLiteral("JOSE,SILVA"));
            QCOMPARE(qortest::scalar(c, "select list(dePalavra, ',') from (select dePalavra from CADPROPALAVRA "
                                        "where cdPro = '000001' order by dePalavra)"),
                     QStringLiteral("ACO,PARAFUSO,SEXTAVADO"));
            QCOMPARE(qortest::scalar(c, vocabulario), vez == 1 ? QStringLiteral("N:DA,N:JOSE,N:SILVA,F:LOJA")
                                                                : QStringLiteral("N:ANA,N:DA,N:JOSE,N:LIA,N:SILVA,F:JOSE,F:LOJA"));
            QCOMPARE(qortest::scalar(c, "select count(*) from CADPROVOCABULO"), QStringLiteral("3"));
            if (vez == 1) {
                // and the triggers keep them: a new partner, a name changed
                qortest::exec(c, "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('000002', "
                                 "'ANA', 'S', 'N', 'N')");
                QCOMPARE(qortest::scalar(c, pecas.arg(QStringLiteral("000002"))), QStringLiteral("ANA"));
                qortest::exec(c, "update CADCLIFOR set nmCliFor = 'LIA' where cdCliFor = '000002'");
                QCOMPARE(qortest::scalar(c, pecas.arg(QStringLiteral("000002"))), QStringLiteral("LIA"));
                // a word already in the vocabulary is not added again; a word left by every
                // row stays there, leading to none
                qortest::exec(c, "update CADCLIFOR set nmFantasia = 'JOSE' where cdCliFor = '000002'");
            }
            resetState();
        }
    }

    // A database made before the words side by side (filled word tables, the triggers of before):
    // the start makes their tables, fills them from the rows (the same rows the triggers write),
    // makes their indexes and replaces the triggers, which keep them from then on; once.
    void startUpGivesTheWordsSideBySide()
    {
        qortest::TestDatabase db;
        auto a = db.attach();
        qortest::exec(*a, "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran) values ('000001', "
                          "'JOSÉ DA SILVA A B C DEF GHI JKL MNO', 'LOJA', 'S', 'N', 'N')");
        qortest::exec(*a, "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('000001', 'P', "
                          "'1.01', 'PARAFUSO AÇO 3/8', 'S', 'P')");
        const QString parceiros = QStringLiteral(
            "select list(cdCliFor || idCampo || ':' || coalesce(dePalavra1, '-') || ',' || coalesce(dePalavra2, '-') || "
            "',' || coalesce(dePalavra3, '-') || ',' || coalesce(dePalavra4, '-') || ',' || coalesce(dePalavra5, '-') || "
            "',' || coalesce(dePalavra6, '-') || ',' || coalesce(idMais, '-'), ' ') from (select * from "
            "CADCLIFORCONJUNTO order by cdCliFor, idCampo desc, dePalavra1, dePalavra2, dePalavra3, dePalavra4)");
        const QString produtos = QStringLiteral(
            "select list(cdPro || ':' || coalesce(dePalavra1, '-') || ',' || coalesce(dePalavra2, '-') || ',' || "
            "coalesce(dePalavra3, '-') || ',' || coalesce(dePalavra4, '-') || ',' || coalesce(idMais, '-'), ' ') from "
            "(select * from CADPROCONJUNTO order by cdPro)");
        const QString escritos = qortest::scalar(*a, parceiros), escritosPro = qortest::scalar(*a, produtos);
        QCOMPARE(escritos, QStringLiteral("000001N:JOSE,SILVA,DEF,GHI,JKL,MNO,- 000001F:LOJA,-,-,-,-,-,-"));
        QCOMPARE(escritosPro, QStringLiteral("000001:PARAFUSO,ACO,3/8,-,-"));
        // seven words: in groups of three, a row for each two groups
        qortest::exec(*a, "update CADCLIFOR set nmCliFor = nmCliFor || ' PQR' where cdCliFor = '000001'");
        const QString mais = qortest::scalar(*a, parceiros);
        QCOMPARE(mais, QStringLiteral("000001N:GHI,JKL,MNO,PQR,-,-,S 000001N:JOSE,SILVA,DEF,GHI,JKL,MNO,S "
                                      "000001N:JOSE,SILVA,DEF,PQR,-,-,S 000001F:LOJA,-,-,-,-,-,-"));
        // the database of before
        for (const char *sql : {"drop trigger CADCLIFOR_PALAVRAS", "drop trigger CADPRO_PALAVRAS", "drop table CADCLIFORCONJUNTO",
                                "drop table CADPROCONJUNTO", "drop procedure FTCONJUNTO",
                                "create trigger CADCLIFOR_PALAVRAS for CADCLIFOR active after insert or update or delete "
                                "position 10 as begin end",
                                "create trigger CADPRO_PALAVRAS for CADPRO active after insert or update or delete position "
                                "10 as begin end"})
            qortest::exec(*a, QString::fromLatin1(sql));
        QStringList passos;
        const QStringList linhas = fCriaBuscaPalavras(*a, [&](const QString &t) { passos << t.trimmed(); });
        QVERIFY2(linhas.contains(QLatin1String("Busca por palavras atualizada: CADCLIFOR_PALAVRAS")), qPrintable(linhas.join(u'|')));
        QVERIFY2(std::any_of(linhas.cbegin(), linhas.cend(),
                             [](const QString &l) { return l.startsWith(QLatin1String("Busca por palavras preparada: CADPROCONJUNTO")); }),
                 qPrintable(linhas.join(u'|')));
        QVERIFY2(passos.contains(QStringLiteral("Preparando a busca por palavras dos parceiros: conjuntos, 1 de 1...")),
                 qPrintable(passos.join(u'|')));
        QCOMPARE(qortest::scalar(*a, parceiros), mais);
        QCOMPARE(qortest::scalar(*a, produtos), escritosPro);
        QCOMPARE(qortest::scalar(*a, "select count(*) from RDB$INDICES where RDB$INDEX_NAME starting with 'IDX_CADCLIFORCONJUNTO_'"),
                 QStringLiteral("8"));
        // the triggers keep them now; a second start does nothing more
        qortest::exec(*a, "update CADPRO set dePro = 'PREGO' where cdPro = '000001'");
        QCOMPARE(qortest::scalar(*a, produtos), QStringLiteral("000001:PREGO,-,-,-,-"));
        QCOMPARE(fCriaBuscaPalavras(*a), QStringList());
    }

    // Words side by side filled by a version that kept a longer value in a single row (its first
    // six words, the table keyed by code and field): the start drops the key, makes the procedure
    // of today and writes the longer values' rows again, in groups as the triggers write them now,
    // telling each step; the shorter values' rows stay. Once: a second start does nothing.
    void startUpSplitsLongerValuesOfBefore()
    {
        qortest::TestDatabase db;
        auto a = db.attach();
        const char *const nomes[][2] = {{"000001", "JOSÉ DA SILVA SANTOS OLIVEIRA SOUZA LIMA COSTA"},
                                        {"000002", "ANA LIMA"},
                                        {"000003", "COMERCIO DE PECAS E ACESSORIOS PARA VEICULOS COSTA & FILHOS LTDA ME"}};
        for (const auto &[codigo, nome] : nomes) {
            qortest::exec(*a, "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran) values (?, ?, "
                              "'LOJA', 'S', 'N', 'N')",
                          {QString::fromLatin1(codigo), QString::fromUtf8(nome)});
            qortest::exec(*a, "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values (?, 'P', "
                              "'1.01', ?, 'S', 'P')",
                          {QString::fromLatin1(codigo), QString::fromUtf8(nome)});
        }
        const QString parceiros = QStringLiteral(
            "select list(cdCliFor || idCampo || ':' || coalesce(dePalavra1, '-') || ',' || coalesce(dePalavra2, '-') || "
            "',' || coalesce(dePalavra3, '-') || ',' || coalesce(dePalavra4, '-') || ',' || coalesce(dePalavra5, '-') || "
            "',' || coalesce(dePalavra6, '-') || ',' || coalesce(idMais, '-'), ' ') from (select * from "
            "CADCLIFORCONJUNTO order by cdCliFor, idCampo desc, dePalavra1, dePalavra2, dePalavra3, dePalavra4)");
        const QString produtos = QStringLiteral(
            "select list(cdPro || ':' || coalesce(dePalavra1, '-') || ',' || coalesce(dePalavra4, '-') || ',' || "
            "coalesce(idMais, '-'), ' ') from (select * from CADPROCONJUNTO order by cdPro, dePalavra1, dePalavra2, "
            "dePalavra3, dePalavra4)");
        const QString hoje = qortest::scalar(*a, parceiros), hojePro = qortest::scalar(*a, produtos);
        QVERIFY2(hoje.contains(QLatin1String("000001N:JOSE,SILVA,SANTOS,COSTA,-,-,S")), qPrintable(hoje));
        QVERIFY2(hojePro.contains(QLatin1String("000003:PARA,FILHOS,S")), qPrintable(hojePro));
        // the database of before: its procedure, its rows, its key
        qortest::exec(*a, "drop index IDX_CADCLIFORCONJUNTO_CODIGO");
        qortest::exec(*a, "drop index IDX_CADPROCONJUNTO_CODIGO");
        qortest::exec(*a, "create or alter procedure FTCONJUNTO (E varchar(8000)) returns (P1 varchar(100), P2 varchar(100), "
                          "P3 varchar(100), P4 varchar(100), P5 varchar(100), P6 varchar(100), MAIS char(1)) as "
                          "declare P varchar(100); declare N integer = 0; begin "
                          "for select DEPALAVRA from FTPALAVRAS(:E) into :P do if (char_length(P) > 2) then begin "
                          "N = N + 1; if (N = 1) then P1 = P; else if (N = 2) then P2 = P; else if (N = 3) then P3 = P; "
                          "else if (N = 4) then P4 = P; else if (N = 5) then P5 = P; else if (N = 6) then P6 = P; "
                          "else MAIS = 'S'; end if (N > 0) then suspend; end");
        for (const char *sql : {"delete from CADCLIFORCONJUNTO", "delete from CADPROCONJUNTO",
                                "insert into CADCLIFORCONJUNTO select c.cdCliFor, 'N', f.* from CADCLIFOR c cross join "
                                "FTCONJUNTO(c.nmCliFor) f",
                                "insert into CADCLIFORCONJUNTO select c.cdCliFor, 'F', f.* from CADCLIFOR c cross join "
                                "FTCONJUNTO(c.nmFantasia) f",
                                "insert into CADPROCONJUNTO select c.cdPro, f.* from CADPRO c cross join FTCONJUNTO(c.dePro) f",
                                "alter table CADCLIFORCONJUNTO add constraint PK_CADCLIFORCONJUNTO primary key (cdCliFor, idCampo)",
                                "alter table CADPROCONJUNTO add constraint PK_CADPROCONJUNTO primary key (cdPro)"})
            qortest::exec(*a, QString::fromLatin1(sql));
        QVERIFY2(qortest::scalar(*a, parceiros).contains(QLatin1String("000001N:JOSE,SILVA,SANTOS,OLIVEIRA,SOUZA,LIMA,S ")),
                 qPrintable(qortest::scalar(*a, parceiros)));
        a.reset();
        a = db.attach();
        QStringList passos;
        const QStringList linhas = fCriaBuscaPalavras(*a, [&](const QString &t) { passos << t.trimmed(); });
        QCOMPARE(linhas.size(), 2);
        QVERIFY2(linhas.first().startsWith(QLatin1String("Busca por palavras preparada: CADCLIFORCONJUNTO (")), qPrintable(linhas.join(u'|')));
        QVERIFY2(linhas.last().startsWith(QLatin1String("Busca por palavras preparada: CADPROCONJUNTO (")), qPrintable(linhas.join(u'|')));
        for (const char *passo : {"Preparando a busca por palavras dos parceiros: conjuntos de mais de seis palavras...",
                                  "Preparando a busca por palavras dos parceiros: índice IDX_CADCLIFORCONJUNTO_CODIGO...",
                                  "Preparando a busca por palavras dos produtos: conjuntos de mais de seis palavras...",
                                  "Preparando a busca por palavras dos produtos: índice IDX_CADPROCONJUNTO_CODIGO..."})
            QVERIFY2(passos.contains(QString::fromUtf8(passo)), qPrintable(passos.join(u'|')));
        QCOMPARE(qortest::scalar(*a, parceiros), hoje);
        QCOMPARE(qortest::scalar(*a, produtos), hojePro);
        QCOMPARE(qortest::scalar(*a, "select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME in "
                                     "('PK_CADCLIFORCONJUNTO', 'PK_CADPROCONJUNTO')"),
                 QStringLiteral("0"));
        // the triggers write them in groups now; a second start does nothing more
        qortest::exec(*a, "update CADPRO set dePro = 'UM DOIS TRES QUATRO CINCO SEIS SETE OITO' where cdPro = '000002'");
        QVERIFY2(qortest::scalar(*a, produtos).contains(QLatin1String("000002:CINCO,OITO,S 000002:DOIS,CINCO,S 000002:DOIS,OITO,S")),
                 qPrintable(qortest::scalar(*a, produtos)));
        QCOMPARE(fCriaBuscaPalavras(*a), QStringList());
    }

    // The pairs of digits side by side of the products: a database made before them gets them at
    // start, filled from the products, with the trigger that keeps them; one whose products'
    // trigger was put back by an older program (another computer's start) gets them filled again,
    // the products saved meanwhile among them. Each step told; a second start does nothing.
    void startUpGivesThePairsOfDigits_data()
    {
        QTest::addColumn<bool>("feitosAntes");
        QTest::newRow("made before them") << false;
        QTest::newRow("an older program's trigger put back") << true;
    }
    void startUpGivesThePairsOfDigits()
    {
        QFETCH(bool, feitosAntes);
        qortest::TestDatabase db;
        auto a = db.attach();
        qortest::exec(*a, "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('000001', 'P', "
                          "'1.01', 'CAIXA 40x30 REF.15', 'S', 'P')");
        const QString pares = QStringLiteral(
            "select list(cdPro || ':' || coalesce(dePar1, '-') || ',' || coalesce(dePar2, '-') || ',' || coalesce(dePar3, "
            "'-') || ',' || coalesce(dePar4, '-') || ',' || coalesce(dePar5, '-') || ',' || coalesce(dePar6, '-') || ',' || "
            "coalesce(dePar7, '-') || ',' || coalesce(dePar16, '-') || ',' || coalesce(idMais, '-'), ' ') from (select * "
            "from CADPROPARES order by cdPro)");
        QCOMPARE(qortest::scalar(*a, pares), QStringLiteral("000001:40,0X,X3,30,.1,15,-,-,-"));
        // the trigger of before: today's without the lines of the pairs
        QFile f(QDir(schemaDir()).filePath(QStringLiteral("095_word_search.sql")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        static const QRegularExpression linhasPares(QStringLiteral("\\s*(DELETE FROM|INSERT INTO) CADPROPARES[^;]*;"));
        for (QString stmt : fb::splitScript(QString::fromUtf8(f.readAll())))
            if (stmt.startsWith(QLatin1String("CREATE OR ALTER TRIGGER CADPRO_PALAVRAS ")))
                qortest::exec(*a, stmt.remove(linhasPares));
        if (!feitosAntes) {
            qortest::exec(*a, "drop table CADPROPARES");
            qortest::exec(*a, "drop procedure FTPARES");
        }
        // saved while that trigger stood: no pairs written
        qortest::exec(*a, "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('000002', 'P', "
                          "'1.01', 'A1 B2 C3 D4 E5 F6 G7 H8 I9 J0 K1 L2 M3 N4 O5 P6 Q7', 'S', 'P')");
        qortest::exec(*a, "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('000003', 'P', "
                          "'1.01', 'SEM MEDIDA', 'S', 'P')");
        if (feitosAntes)
            QCOMPARE(qortest::scalar(*a, pares), QStringLiteral("000001:40,0X,X3,30,.1,15,-,-,-"));
        a.reset();
        a = db.attach();
        QStringList passos;
        const QStringList linhas = fCriaBuscaPalavras(*a, [&](const QString &t) { passos << t.trimmed(); });
        QVERIFY2(linhas.contains(QLatin1String("Busca por palavras atualizada: CADPRO_PALAVRAS")), qPrintable(linhas.join(u'|')));
        QVERIFY2(linhas.last().startsWith(QLatin1String("Busca por palavras preparada: CADPROPARES (")), qPrintable(linhas.join(u'|')));
        const QString q = QStringLiteral("Preparando a busca por palavras dos produtos: pares de dígitos");
        for (const QString &passo : {q + QStringLiteral(", 3 de 3..."), q + QStringLiteral(": índice IDX_CADPROPARES_MAIS...")})
            QVERIFY2(passos.contains(passo), qPrintable(passos.join(u'|')));
        QCOMPARE(qortest::scalar(*a, pares),
                 QStringLiteral("000001:40,0X,X3,30,.1,15,-,-,- 000002:A1,B2,C3,D4,E5,F6,G7,P6,S"));
        QCOMPARE(qortest::scalar(*a, "select count(*) from RDB$INDICES where RDB$INDEX_NAME starting with 'IDX_CADPROPARES_'"),
                 QStringLiteral("18"));
        // the trigger keeps them now; a second start does nothing more
        qortest::exec(*a, "update CADPRO set dePro = 'SEM MEDIDA 2L' where cdPro = '000001'");
        QCOMPARE(qortest::scalar(*a, pares),
                 QStringLiteral("000001:2L,-,-,-,-,-,-,-,- 000002:A1,B2,C3,D4,E5,F6,G7,P6,S"));
        QCOMPARE(fCriaBuscaPalavras(*a), QStringList());
    }

    // A step of the start that takes long (an index made over a million rows) tells its text
    // with the seconds gone by, every second, while it runs: the start never stands still.
    void longStepTellsItsSeconds()
    {
        QStringList passos;
        QElapsedTimer t;
        t.start();
        pPassoComTempo([&](const QString &p) { passos << p; }, QStringLiteral("Criando o índice X..."),
                       [] { std::this_thread::sleep_for(std::chrono::milliseconds(2300)); });
        QVERIFY(t.elapsed() >= 2300);
        QCOMPARE(passos.mid(0, 3), (QStringList{"Criando o índice X...", "Criando o índice X... 1 s", "Criando o índice X... 2 s"}));
        // what the step throws comes out of it
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, pPassoComTempo([](const QString &) {}, QStringLiteral("x"), [] {
            throw std::runtime_error("falhou");
        }));
    }

    // The fill goes a block of rows at a time, telling after each how many of all are done,
    // then each further step (a step that lasts adds its seconds, left out here), and leaves the
    // same word rows, vocabulary and words side by side the triggers wrote.
    void wordTablesFilledInBlocks()
    {
        qortest::TestDatabase db;
        auto a = db.attach();
        for (int i = 1; i <= 5; ++i) {
            qortest::exec(*a, QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran) "
                                             "values ('%1', 'JOSÉ %2 DA SILVA', 'LOJA %2', 'S', 'N', 'N')")
                                  .arg(i, 6, 10, QLatin1Char('0'))
                                  .arg(i));
            qortest::exec(*a, QStringLiteral("insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values "
                                             "('%1', 'P', '1.01', 'PARAFUSO %2 AÇO', 'S', 'P')")
                                  .arg(i, 6, 10, QLatin1Char('0'))
                                  .arg(i));
        }
        const QString palavras = QStringLiteral("select list(cdCliFor || idCampo || dePalavra || nmCliFor, ',') from (select "
                                                "* from CADCLIFORPALAVRA order by 1, 2, 3)");
        const QString palavrasPro = QStringLiteral("select list(cdPro || dePalavra || deMasc || dePro, ',') from (select * "
                                                   "from CADPROPALAVRA order by 1, 2)");
        const QString vocabulario = QStringLiteral("select list(idCampo || dePalavra, ',') from (select * from "
                                                   "CADCLIFORVOCABULO order by 1, 2)");
        const QString antes = qortest::scalar(*a, palavras), antesPro = qortest::scalar(*a, palavrasPro),
                      antesVocabulario = qortest::scalar(*a, vocabulario);
        QVERIFY(antes.contains(QLatin1String("000005FLOJA")) && antesPro.contains(QLatin1String("000005PARAFUSO")));
        const QString conjuntos = QStringLiteral("select list(cdCliFor || idCampo || dePalavra1 || coalesce(dePalavra2, '-'), "
                                                 "',') from (select * from CADCLIFORCONJUNTO order by 1, 2, 3, 4)");
        const QString antesConjuntos = qortest::scalar(*a, conjuntos);
        QVERIFY2(antesConjuntos.contains(QLatin1String("000005FLOJA-")), qPrintable(antesConjuntos));
        // a start cut short: no index, the tables filled again
        for (const char *sql : {"drop index IDX_CADCLIFORPALAVRA_ORDEM", "drop index IDX_CADPROPALAVRA_ORDEM",
                                "delete from CADCLIFORVOCABULO", "drop index IDX_CADCLIFORCONJUNTO_MAIS",
                                "drop index IDX_CADPROCONJUNTO_MAIS"})
            qortest::exec(*a, QString::fromLatin1(sql));
        QStringList passos;
        static const QRegularExpression segundos(QStringLiteral(" \\d+ s$"));
        const auto anota = [&](const QString &t) {
            if (!segundos.match(t).hasMatch())
                passos << t.trimmed();
        };
        const QStringList linhas = fCriaBuscaPalavras(*a, anota, 2);
        QCOMPARE(linhas.size(), 4);
        const QString p = QStringLiteral("Preparando a busca por palavras dos parceiros");
        const QString q = QStringLiteral("Preparando a busca por palavras dos produtos");
        QCOMPARE(passos, (QStringList{p + "...", p + ": 0 de 5...", p + ": 2 de 5...", p + ": 4 de 5...", p + ": 5 de 5...",
                                      p + QStringLiteral(": vocabulário..."), p + QStringLiteral(": índice..."),
                                      q + "...", q + ": 0 de 5...", q + ": 2 de 5...", q + ": 4 de 5...", q + ": 5 de 5...",
                                      q + QStringLiteral(": vocabulário..."), q + QStringLiteral(": índice..."),
                                      p + ": conjuntos, 0 de 5...", p + ": conjuntos, 2 de 5...", p + ": conjuntos, 4 de 5...",
                                      p + ": conjuntos, 5 de 5...", p + QStringLiteral(": índice IDX_CADCLIFORCONJUNTO_MAIS..."),
                                      q + ": conjuntos, 0 de 5...", q + ": conjuntos, 2 de 5...", q + ": conjuntos, 4 de 5...",
                                      q + ": conjuntos, 5 de 5...", q + QStringLiteral(": índice IDX_CADPROCONJUNTO_MAIS...")}));
        QCOMPARE(qortest::scalar(*a, palavras), antes);
        QCOMPARE(qortest::scalar(*a, palavrasPro), antesPro);
        QCOMPARE(qortest::scalar(*a, vocabulario), antesVocabulario);
        QCOMPARE(qortest::scalar(*a, conjuntos), antesConjuntos);
    }

    // Word tables made before they carried the list's order key (the columns, the trigger
    // writing them and the index following them missing, the index of before there), and a
    // start that was cut short while giving it (the columns there, the trigger of before, no
    // index): the start adds what is missing, drops the old index, replaces the trigger and
    // fills the tables again, once.
    void startUpGivesOlderWordTablesTheOrderKey_data()
    {
        QTest::addColumn<bool>("cortada");
        QTest::newRow("made before the key") << false;
        QTest::newRow("a start cut short") << true;
    }
    void startUpGivesOlderWordTablesTheOrderKey()
    {
        QFETCH(bool, cortada);
        qortest::TestDatabase db;
        {
            auto a = db.attach();
            for (const char *sql :
                 {"drop trigger CADCLIFOR_PALAVRAS", "drop trigger CADPRO_PALAVRAS", "drop procedure CADCLIFORPALAVRA_UNIAO",
                  "drop procedure CADPROPALAVRA_UNIAO", "drop procedure CADCLIFORPALAVRA_LINHAS",
                  "drop procedure CADPROPALAVRA_LINHAS", "drop index IDX_CADCLIFORPALAVRA_ORDEM",
                  "drop index IDX_CADPROPALAVRA_ORDEM", "alter table CADCLIFORPALAVRA drop nmCliFor",
                  "alter table CADPROPALAVRA drop deMasc, drop dePro"})
                qortest::exec(*a, QString::fromLatin1(sql));
            if (cortada) {
                // the old triggers stand for any that does not write the key
                for (const char *sql :
                     {"alter table CADCLIFORPALAVRA add nmCliFor varchar(100)",
                      "alter table CADPROPALAVRA add deMasc varchar(255), add dePro varchar(100)",
                      "create trigger CADCLIFOR_PALAVRAS for CADCLIFOR active after insert or update or delete "
                      "position 10 as begin end",
                      "create trigger CADPRO_PALAVRAS for CADPRO active after insert or update or delete position 10 "
                      "as begin end"})
                    qortest::exec(*a, QString::fromLatin1(sql));
            } else {
                for (const char *sql : {"create index IDX_CADCLIFORPALAVRA on CADCLIFORPALAVRA (idCampo, dePalavra, cdCliFor)",
                                        "create index IDX_CADPROPALAVRA on CADPROPALAVRA (dePalavra, cdPro)"})
                    qortest::exec(*a, QString::fromLatin1(sql));
            }
            qortest::exec(*a, "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran) values "
                              "('000001', 'JOSÉ DA SILVA', 'LOJA', 'S', 'N', 'N')");
            qortest::exec(*a, "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('000001', "
                              "'P', '1.01', 'PARAFUSO AÇO', 'S', 'P')");
        }
        const QString chaves = QStringLiteral("select list(idCampo || ':' || dePalavra || '=' || coalesce(nmCliFor, '-'), "
                                              "',') from (select * from CADCLIFORPALAVRA where cdCliFor = '%1' order by "
                                              "idCampo desc, dePalavra)");
        const QString chavesPro = QStringLiteral("select list(dePalavra || '=' || deMasc || '/' || dePro, ',') from "
                                                 "(select * from CADPROPALAVRA where cdPro = '000001' order by dePalavra)");
        const QString indices = QStringLiteral("select list(trim(RDB$INDEX_NAME), ',') from (select RDB$INDEX_NAME from "
                                               "RDB$INDICES where RDB$RELATION_NAME in ('CADCLIFORPALAVRA', "
                                               "'CADPROPALAVRA') order by 1)");
        ProgramFolder folder;
        // as an older program left it: the start looks at it whole (the program marks a database it makes)
        qortest::exec(*db.attach(), "delete from SYSESQUEMA");
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        for (int vez = 1; vez <= 2; ++vez) {
            // (the two word tables; the pairs of digits again, their trigger gone meanwhile)
            iniciaPreparandoPalavras(vez == 1 ? 3 : 0);
            if (QTest::currentTestFailed())
                return;
            fb::Attachment &c = fQorDM->SQLConnection;
            QCOMPARE(qortest::scalar(c, indices), QStringLiteral("IDX_CADCLIFORPALAVRA_ORDEM,IDX_CADPROPALAVRA_ORDEM"));
            QCOMPARE(qortest::scalar(c, chaves.arg(QStringLiteral("000001"))),
                     QStringLiteral("N:JOSE=JOSÉ DA SILVA,N:SILVA=JOSÉ DA SILVA,F:LOJA=JOSÉ DA SILVA"));
            QCOMPARE(qortest::scalar(c, chavesPro), vez == 1 ? QStringLiteral("ACO=1.01/PARAFUSO AÇO,PARAFUSO=1.01/PARAFUSO AÇO")
                                                             : QStringLiteral("ACO=1.02/PARAFUSO AÇO,PARAFUSO=1.02/PARAFUSO AÇO"));
            if (vez == 1) {
                // the triggers write the key: a new partner, one renamed, a product moved in
                // the hierarchy
                qortest::exec(c, "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('000002', "
                                 "'ANA', 'S', 'N', 'N')");
                QCOMPARE(qortest::scalar(c, chaves.arg(QStringLiteral("000002"))), QStringLiteral("N:ANA=ANA"));
                qortest::exec(c, "update CADCLIFOR set nmCliFor = 'ANA LIMA', nmFantasia = 'ALFA' where cdCliFor = '000002'");
                QCOMPARE(qortest::scalar(c, chaves.arg(QStringLiteral("000002"))),
                         QStringLiteral("N:ANA=ANA LIMA,N:LIMA=ANA LIMA,F:ALFA=ANA LIMA"));
                qortest::exec(c, "update CADCLIFOR set nmCliFor = null where cdCliFor = '000002'");
                QCOMPARE(qortest::scalar(c, chaves.arg(QStringLiteral("000002"))), QStringLiteral("F:ALFA=-"));
                qortest::exec(c, "update CADCLIFOR set nmFantasia = 'BETA' where cdCliFor = '000002'");
                QCOMPARE(qortest::scalar(c, chaves.arg(QStringLiteral("000002"))), QStringLiteral("F:BETA=-"));
                qortest::exec(c, "update CADPRO set deMasc = '1.02' where cdPro = '000001'");
            }
            resetState();
        }
    }

    // Word tables filled by triggers that still wrote the rows of words of one or two
    // characters: the start replaces the triggers by today's (once), the short rows already
    // there stay (the products' written again from the products, once each), and the partners'
    // rows written after leave the short words to the vocabulary; the products' keep them.
    void startUpReplacesWordTriggersOfShortWords()
    {
        qortest::TestDatabase db;
        {
            auto a = db.attach();
            qortest::exec(*a, "create or alter trigger CADCLIFOR_PALAVRAS for CADCLIFOR active after insert or update or "
                              "delete position 10 as declare p varchar(100); begin if (not deleting) then for select "
                              "dePalavra from FTPALAVRAS(new.nmCliFor) into :p do insert into CADCLIFORPALAVRA (cdCliFor, "
                              "idCampo, dePalavra, nmCliFor) values (new.cdCliFor, 'N', :p, new.nmCliFor); end");
            qortest::exec(*a, "create or alter trigger CADPRO_PALAVRAS for CADPRO active after insert or update or delete "
                              "position 10 as declare p varchar(100); begin if (not deleting) then for select dePalavra "
                              "from FTPALAVRAS(new.dePro) into :p do insert into CADPROPALAVRA (cdPro, dePalavra, deMasc, "
                              "dePro) values (new.cdPro, :p, new.deMasc, new.dePro); end");
            qortest::exec(*a, "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('000001', "
                              "'JOSÉ DA SILVA', 'S', 'N', 'N')");
            qortest::exec(*a, "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('000001', "
                              "'P', '1.01', 'CAIXA 3 X 4', 'S', 'P')");
        }
        const QString palavras = QStringLiteral("select list(dePalavra, ',') from (select dePalavra from CADCLIFORPALAVRA "
                                                "where cdCliFor = '%1' order by dePalavra)");
        const QString palavrasPro = QStringLiteral("select list(dePalavra, ',') from (select dePalavra from CADPROPALAVRA "
                                                   "where cdPro = '%1' order by dePalavra)");
        ProgramFolder folder;
        // as an older program left it: the start looks at it whole (the program marks a database it makes)
        qortest::exec(*db.attach(), "delete from SYSESQUEMA");
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        for (int vez = 1; vez <= 2; ++vez) {
            const Inicio inicio;
            QVERIFY(inicio.ok);
            QVERIFY2(inicio.caixas.isEmpty(), qPrintable(inicio.caixas.join(u'|')));
            const QString &log = inicio.log;
            QVERIFY2(!log.contains(QStringLiteral("Não foi possível")), qPrintable(log));
            // (nothing but the pairs of digits side by side, filled again after the products' trigger
            // of before, which did not write them)
            QCOMPARE(log.count(QStringLiteral("Busca por palavras preparada")), vez == 1 ? 1 : 0);
            QCOMPARE(log.count(QStringLiteral("Busca por palavras preparada: CADPROPARES")), vez == 1 ? 1 : 0);
            for (const char *gatilho : {"CADCLIFOR_PALAVRAS", "CADPRO_PALAVRAS"})
                QCOMPARE(log.count(QStringLiteral("Busca por palavras atualizada: ") + QLatin1String(gatilho)), vez == 1 ? 1 : 0);
            fb::Attachment &c = fQorDM->SQLConnection;
            // the rows of before stay as they were
            QCOMPARE(qortest::scalar(c, palavras.arg(QStringLiteral("000001"))), QStringLiteral("DA,JOSE,SILVA"));
            QCOMPARE(qortest::scalar(c, palavrasPro.arg(QStringLiteral("000001"))), QStringLiteral("3,4,CAIXA,X"));
            if (vez == 1) {
                qortest::exec(c, "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('000002', "
                                 "'ANA DE SÁ LIMA', 'S', 'N', 'N')");
                qortest::exec(c, "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('000002', "
                                 "'P', '1.01', 'CAIXA 30 X 40 CM', 'S', 'P')");
            }
            QCOMPARE(qortest::scalar(c, palavras.arg(QStringLiteral("000002"))), QStringLiteral("ANA,LIMA"));
            QCOMPARE(qortest::scalar(c, palavrasPro.arg(QStringLiteral("000002"))), QStringLiteral("30,40,CAIXA,CM,X"));
            // the short words in the vocabulary (the triggers of before wrote none there)
            QCOMPARE(qortest::scalar(c, "select list(dePalavra, ',') from (select dePalavra from CADCLIFORVOCABULO where "
                                        "idCampo = 'N' order by dePalavra)"),
                     QStringLiteral("ANA,DE,LIMA,SA"));
            QCOMPARE(qortest::scalar(c, "select list(dePalavra, ',') from (select dePalavra from CADPROVOCABULO order by "
                                        "dePalavra)"),
                     QStringLiteral("30,40,CAIXA,CM,X"));
            resetState();
        }
    }

    // The products' word table filled by the trigger that left the words of one or two
    // characters out (the rows of a trigger older still there for some): the start writes every
    // product's short words' rows (each once) with today's trigger, in one transaction, telling
    // the step; once: a second start does nothing. The partners' table keeps none.
    void startUpWritesProductsShortWords()
    {
        qortest::TestDatabase db;
        auto a = db.attach();
        const QString marcado = QStringLiteral("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'CADPRO_PALAVRAS' "
                                               "and RDB$TRIGGER_SOURCE containing '%1'")
                                    .arg(QLatin1String(TQorFiltroConsulta::kMarcaCurtas));
        QCOMPARE(qortest::scalar(*a, marcado), QStringLiteral("1"));
        // the trigger of before: the short words to the vocabulary only
        qortest::exec(*a, "create or alter trigger CADPRO_PALAVRAS for CADPRO active after insert or update or delete "
                          "position 10 as declare p varchar(100); begin "
                          "if (not inserting) then begin for select dePalavra from FTPALAVRAS(old.dePro) into :p do "
                          "delete from CADPROPALAVRA where dePalavra = :p and deMasc is not distinct from old.deMasc and "
                          "dePro is not distinct from old.dePro and cdPro = old.cdPro; "
                          "delete from CADPROCONJUNTO where cdPro = old.cdPro; end "
                          "if (not deleting) then begin for select dePalavra from FTPALAVRAS(new.dePro) into :p do begin "
                          "if (char_length(p) > 2) then insert into CADPROPALAVRA (cdPro, dePalavra, deMasc, dePro) values "
                          "(new.cdPro, :p, new.deMasc, new.dePro); execute procedure CADPROVOCABULO_ADD(:p); end "
                          "insert into CADPROCONJUNTO (cdPro, dePalavra1, dePalavra2, dePalavra3, dePalavra4, dePalavra5, "
                          "dePalavra6, idMais) select new.cdPro, P1, P2, P3, P4, P5, P6, MAIS from FTCONJUNTO(new.dePro); "
                          "end end");
        QCOMPARE(qortest::scalar(*a, marcado), QStringLiteral("0"));
        const char *const produtos[][2] = {{"000001", "CAIXA 30 X 40 CM"}, {"000002", "TUBO 25 50 II"}, {"000003", "PREGO"}};
        for (const auto &[codigo, descricao] : produtos)
            qortest::exec(*a, "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values (?, 'P', '1.01', ?, "
                              "'S', 'P')",
                          {QString::fromLatin1(codigo), QString::fromLatin1(descricao)});
        qortest::exec(*a, "update CADPRO set dePro = 'TUBO 25 50 II 2L' where cdPro = '000002'");
        qortest::exec(*a, "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('000001', 'ANA DE SÁ', "
                          "'S', 'N', 'N')");
        // a short word's row a trigger older still wrote
        qortest::exec(*a, "insert into CADPROPALAVRA (cdPro, dePalavra, deMasc, dePro) values ('000001', 'X', '1.01', "
                          "'CAIXA 30 X 40 CM')");
        const QString palavras = QStringLiteral("select list(cdPro || ':' || dePalavra, ',') from (select * from CADPROPALAVRA "
                                                "order by cdPro, dePalavra)");
        QCOMPARE(qortest::scalar(*a, palavras), QStringLiteral("000001:CAIXA,000001:X,000002:TUBO,000003:PREGO"));
        a.reset();
        a = db.attach();
        QStringList passos;
        static const QRegularExpression segundos(QStringLiteral(" \\d+ s$"));
        const QStringList linhas = fCriaBuscaPalavras(*a, [&](const QString &t) {
            if (!segundos.match(t).hasMatch())
                passos << t.trimmed();
        });
        // (and the pairs of digits side by side filled again after the trigger of before)
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(linhas.first(), QStringLiteral("Busca por palavras atualizada: CADPRO_PALAVRAS"));
        QVERIFY2(linhas.last().startsWith(QLatin1String("Busca por palavras preparada: CADPROPARES (")), qPrintable(linhas.join(u'|')));
        QCOMPARE(passos.first(), QStringLiteral("Preparando a busca por palavras dos produtos: palavras curtas..."));
        QCOMPARE(qortest::scalar(*a, marcado), QStringLiteral("1"));
        QCOMPARE(qortest::scalar(*a, palavras),
                 QStringLiteral("000001:30,000001:40,000001:CAIXA,000001:CM,000001:X,000002:25,000002:2L,000002:50,"
                                "000002:II,000002:TUBO,000003:PREGO"));
        // the partners' short words stay out; the trigger keeps the products' from now on
        QCOMPARE(qortest::scalar(*a, "select list(dePalavra, ',') from (select dePalavra from CADCLIFORPALAVRA order by 1)"),
                 QStringLiteral("ANA"));
        qortest::exec(*a, "update CADPRO set dePro = 'PREGO 3 X 4' where cdPro = '000003'");
        QVERIFY2(qortest::scalar(*a, palavras).endsWith(QLatin1String("000003:3,000003:4,000003:PREGO,000003:X")),
                 qPrintable(qortest::scalar(*a, palavras)));
        QCOMPARE(fCriaBuscaPalavras(*a), QStringList());
    }

    // The cache a connection keeps of the database: the program writes its size in the header
    // of each database it makes (the tests' template is made by its own creation, on each
    // road) and asks for it on every connection; the start writes it in the header of an older
    // database (0 there: the engine's default; such a database is of an earlier version,
    // without this one's row in SYSESQUEMA), once, and leaves a count an administrator wrote.
    void databaseCacheInTheHeader_data()
    {
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("depois");
        QTest::newRow("made by the program") << fb::kPageBuffers << fb::kPageBuffers;
        QTest::newRow("older database") << 0 << fb::kPageBuffers;
        QTest::newRow("administrator's count") << 5000 << 5000;
    }
    void databaseCacheInTheHeader()
    {
        QFETCH(int, antes);
        QFETCH(int, depois);
        qortest::TestDatabase db;
        const auto cabecalho = [&] { return db.attach()->headerPageBuffers(); };
        const auto paginas = [&] { return qortest::scalar(*db.attach(), "select MON$PAGE_BUFFERS from MON$DATABASE"); };
        QCOMPARE(cabecalho(), fb::kPageBuffers);
        QCOMPARE(paginas(), QString::number(fb::kPageBuffers));
        if (antes != fb::kPageBuffers)
            db.attach()->setHeaderPageBuffers(antes);
        QCOMPARE(cabecalho(), antes);
        // a connection gets the header's count, or, embedded, the program's where the header
        // has none (a server of one cache for all its connections sizes it itself)
        if (antes || !qortest::serverMode())
            QCOMPARE(paginas(), QString::number(antes ? antes : fb::kPageBuffers));
        if (antes == 0)
            qortest::exec(*db.attach(), "delete from SYSESQUEMA");
        ProgramFolder folder;
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        for (int vez = 1; vez <= 2; ++vez) {
            const Inicio inicio;
            QVERIFY(inicio.ok);
            QVERIFY2(inicio.caixas.isEmpty(), qPrintable(inicio.caixas.join(u'|')));
            const QString &log = inicio.log;
            QVERIFY2(!log.contains(QStringLiteral("não ajustado")), qPrintable(log));
            QCOMPARE(log.count(QStringLiteral("Cache do banco de dados ajustado: %1 páginas por conexão").arg(fb::kPageBuffers)),
                     antes == 0 && vez == 1 ? 1 : 0);
        }
        // (a server keeps the count it read while a connection stays)
        fQorDM->SQLConnection.detach();
        QCOMPARE(cabecalho(), depois);
        QCOMPARE(paginas(), QString::number(depois));
    }

    // A login that is neither the database's owner nor an administrator may not write the
    // header: the step says why, and the header stays as it was.
    void databaseCacheLeftToItsOwner()
    {
        qortest::TestDatabase db;
        db.attach()->setHeaderPageBuffers(0);
        const QString outro = QStringLiteral("QOROUTRO%1").arg(QCoreApplication::applicationPid());
        const QString senha = QStringLiteral("outra1");
        std::unique_ptr<fb::Attachment> sysdba;
        if (qortest::serverMode()) {
            sysdba = std::make_unique<fb::Attachment>();
            sysdba->attach(db.path(), QStringLiteral("SYSDBA"), qortest::testServer().sysdbaPassword);
            sysdba->executeImmediate(QStringLiteral("create user %1 password '%2'").arg(outro, senha));
        }
        const auto fim = qScopeGuard([&] {
            try {
                if (sysdba)
                    sysdba->executeImmediate(QStringLiteral("drop user %1").arg(outro));
            } catch (const fb::Error &e) {
                qWarning("%s", qPrintable(e.message()));
            }
        });
        {
            fb::Attachment o;
            o.attach(db.path(), outro, senha);
            QVERIFY_THROWS_EXCEPTION(fb::Error, fAjustaCachePaginas(o));
        }
        QCOMPARE(db.attach()->headerPageBuffers(), 0);
    }

    // A database made before the merge of several words' rows in the list's order (and the
    // code filter's index from the fifth character, and the rows of a list of words): the start
    // makes the procedures and the index (once), and the procedures hand the rows of the words
    // merged, each row once, and the rows of each word named.
    void startUpMakesWordMergeProcedures()
    {
        qortest::TestDatabase db;
        {
            auto a = db.attach();
            qortest::exec(*a, "drop procedure CADCLIFORPALAVRA_UNIAO");
            qortest::exec(*a, "drop procedure CADPROPALAVRA_UNIAO");
            qortest::exec(*a, "drop procedure CADCLIFORPALAVRA_LINHAS");
            qortest::exec(*a, "drop procedure CADPROPALAVRA_LINHAS");
            qortest::exec(*a, "drop index IDX_CADPRO_CD_5");
            int i = 0;
            for (const char *n : {"JOSEFA LIMA", "JOSÉ DA SILVA", "ANA JOSEFA JOSÉ", "JOSE  SILVEIRA", "MARIA"}) {
                ++i;
                qortest::exec(*a, "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values (?, ?, 'S', "
                                  "'N', 'N')",
                              {QStringLiteral("%1").arg(10 - i, 6, 10, QLatin1Char('0')), QString::fromUtf8(n)});
                qortest::exec(*a, "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values (?, 'P', "
                                  "'1.01', ?, 'S', 'P')",
                              {QStringLiteral("%1").arg(10 - i, 6, 10, QLatin1Char('0')), QString::fromUtf8(n)});
            }
        }
        ProgramFolder folder;
        // as an older program left it: the start looks at it whole (the program marks a database it makes)
        qortest::exec(*db.attach(), "delete from SYSESQUEMA");
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        for (int vez = 1; vez <= 2; ++vez) {
            const Inicio inicio;
            QVERIFY(inicio.ok);
            QVERIFY2(inicio.caixas.isEmpty(), qPrintable(inicio.caixas.join(u'|')));
            const QString &log = inicio.log;
            QVERIFY2(!log.contains(QStringLiteral("Não foi possível")), qPrintable(log));
            for (const char *p : {"CADCLIFORPALAVRA_UNIAO", "CADPROPALAVRA_UNIAO", "CADCLIFORPALAVRA_LINHAS",
                                  "CADPROPALAVRA_LINHAS"})
                QCOMPARE(log.count(QStringLiteral("Busca por palavras atualizada: ") + QLatin1String(p)), vez == 1 ? 1 : 0);
            QCOMPARE(log.count(QStringLiteral("Índice criado: IDX_CADPRO_CD_5")), vez == 1 ? 1 : 0);
            fb::Attachment &c = fQorDM->SQLConnection;
            // JOSE and JOSEFA merged in the name's order, the partner holding both once
            QCOMPARE(qortest::scalar(c, "select list(cdCliFor, ',') from CADCLIFORPALAVRA_UNIAO('N', 'JOSE JOSEFA')"),
                     QStringLiteral("000007,000006,000009,000008"));
            QCOMPARE(qortest::scalar(c, "select list(cdPro, ',') from CADPROPALAVRA_UNIAO('JOSEFA SILVA JOSE')"),
                     QStringLiteral("000007,000006,000009,000008"));
            QCOMPARE(qortest::scalar(c, "select count(*) from CADCLIFORPALAVRA_UNIAO('N', 'XYZ')"),
                     QStringLiteral("0"));
            // each word's rows, a row holding two of the words once for each, a word in no row none
            QCOMPARE(qortest::scalar(c, "select list(cdCliFor, ',') from (select cdCliFor from "
                                        "CADCLIFORPALAVRA_LINHAS('N', 'JOSEFA  XYZ JOSE ') order by cdCliFor)"),
                     QStringLiteral("000006,000007,000007,000008,000009"));
            QCOMPARE(qortest::scalar(c, "select list(cdPro, ',') from (select cdPro from CADPROPALAVRA_LINHAS('SILVA "
                                        "JOSEFA') order by cdPro)"),
                     QStringLiteral("000007,000008,000009"));
            resetState();
        }
    }

    // A fill of a word table that fails leaves the table without its index (a table with it
    // is taken as filled by the look-ups), and the next start fills it.
    void startUpWordTableFillFailedIsNotMarkedFilled()
    {
        qortest::TestDatabase db;
        {
            auto a = db.attach();
            qortest::exec(*a, "insert into CADPRO (cdPro, tpPro, deMasc, dePro, idAtivo, idServPro) values ('000001', "
                              "'P', '1.01', 'PARAFUSO AÇO', 'S', 'P')");
            qortest::exec(*a, "drop index IDX_CADPROPALAVRA_ORDEM");
            // a word the fill cannot write
            qortest::exec(*a, "alter table CADPROPALAVRA add constraint CK_TESTE_PALAVRA check (dePalavra <> 'ACO')");
        }
        const QString indice =
            QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'IDX_CADPROPALAVRA_ORDEM'");
        ProgramFolder folder;
        // as an older program left it: the start looks at it whole (the program marks a database it makes)
        qortest::exec(*db.attach(), "delete from SYSESQUEMA");
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        for (int vez = 1; vez <= 2; ++vez) {
            if (vez == 2) {
                auto a = db.attach();
                qortest::exec(*a, "alter table CADPROPALAVRA drop constraint CK_TESTE_PALAVRA");
            }
            QPlainTextEdit pane;
            pRegistraLog(&pane, nullptr);
            qortest::MessageCatcher messages;
            QVERIFY(fInicializaSistema(u'F'));
            const QString log = pane.toPlainText();
            fb::Attachment &c = fQorDM->SQLConnection;
            // a start that could not add all stays unmarked: the next one looks at the whole again
            QCOMPARE(qortest::scalar(c, QStringLiteral("select count(*) from SYSESQUEMA where DEVERSAO = '%1'").arg(fVersaoEsquema())),
                     QString::number(vez - 1));
            if (vez == 1) {
                QVERIFY2(log.contains(QStringLiteral("Não foi possível preparar a busca por palavras")), qPrintable(log));
                QVERIFY2(!log.contains(QStringLiteral("IDX_CADPROPALAVRA_ORDEM")), qPrintable(log));
                QCOMPARE(qortest::scalar(c, indice), QStringLiteral("0"));
            } else {
                QCOMPARE(log.count(QStringLiteral("Busca por palavras preparada: CADPROPALAVRA")), 1);
                QCOMPARE(qortest::scalar(c, indice), QStringLiteral("1"));
                QCOMPARE(qortest::scalar(c, "select list(dePalavra, ',') from (select dePalavra from CADPROPALAVRA "
                                            "where cdPro = '000001' order by dePalavra)"),
                         QStringLiteral("ACO,PARAFUSO"));
            }
            resetState();
        }
    }

    // A database marked as holding this program's schema is asked one question at start
    // (one request), and the sweep of the save marks a week old runs only while there is one.
    void startUpOnAMarkedDatabaseAsksOnce()
    {
        qortest::TestDatabase db;
        auto a = db.attach();
        // a new database lacks nothing: looked at whole once (without the mark its making
        // wrote), then marked
        qortest::exec(*a, "delete from SYSESQUEMA");
        QCOMPARE(fAtualizaBanco(*a), QStringList());
        QCOMPARE(qortest::scalar(*a, "select list(DEVERSAO) from SYSESQUEMA"), fVersaoEsquema());
        qortest::exec(*a, "insert into SYSGRAVACAO (CDGRAVACAO, DTGRAVACAO) values ('VELHA', "
                          "dateadd(-8 day to current_timestamp))");
        qortest::exec(*a, "insert into SYSGRAVACAO (CDGRAVACAO, DTGRAVACAO) values ('NOVA', current_timestamp)");
        for (int vez = 1; vez <= 2; ++vez) {
            auto inicio = db.attach(); // a connection of its own, as a start's
            QStringList chamadas;
            fb::setCallObserver([&chamadas](const char *call, const QString &) { chamadas << QLatin1String(call); });
            const QStringList linhas = fAtualizaBanco(*inicio);
            fb::setCallObserver(nullptr);
            QCOMPARE(linhas, QStringList());
            // the connection's read transaction (kept for the session's reads) and the one request
            QCOMPARE(chamadas.mid(0, 2), (QStringList{QStringLiteral("start_read"), QStringLiteral("execute_immediate")}));
            // the sweep's own statement only on the first
            QVERIFY2((chamadas.size() == 2) == (vez == 2), qPrintable(chamadas.join(u' ')));
            QCOMPARE(qortest::scalar(*a, "select list(CDGRAVACAO) from SYSGRAVACAO"), QStringLiteral("NOVA"));
        }
    }

    // A database marked by another schema, or made before the mark, is looked at whole at
    // start and gets what it lacks; then it is marked, and the next start adds nothing.
    void startUpLooksAtAnOlderDatabaseWhole_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<bool>("semTabela");
        QTest::newRow("marked by another schema") << "update SYSESQUEMA set DEVERSAO = 'OUTRO'" << false;
        QTest::newRow("made before the mark") << "drop table SYSESQUEMA" << true;
    }
    void startUpLooksAtAnOlderDatabaseWhole()
    {
        QFETCH(QString, antes);
        QFETCH(bool, semTabela);
        qortest::TestDatabase db;
        {
            auto a = db.attach();
            QCOMPARE(fAtualizaBanco(*a), QStringList());
        }
        {
            auto a = db.attach();
            qortest::exec(*a, antes);
            qortest::exec(*a, "drop procedure CADPROPALAVRA_LINHAS");
            qortest::exec(*a, "drop index IDX_CADPRO_CD_DESC");
            qortest::exec(*a, "drop procedure QORRETRATO"); // the screens' settings' read
        }
        ProgramFolder folder;
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        for (int vez = 1; vez <= 2; ++vez) {
            const Inicio inicio;
            QVERIFY(inicio.ok);
            QVERIFY2(inicio.caixas.isEmpty(), qPrintable(inicio.caixas.join(u'|')));
            const QString &log = inicio.log;
            QVERIFY2(!log.contains(QStringLiteral("Não foi possível")), qPrintable(log));
            QCOMPARE(log.count(QStringLiteral("Tabela criada: SYSESQUEMA")), vez == 1 && semTabela ? 1 : 0);
            QCOMPARE(log.count(QStringLiteral("Busca por palavras atualizada: CADPROPALAVRA_LINHAS")), vez == 1 ? 1 : 0);
            QCOMPARE(log.count(QStringLiteral("Índice criado: IDX_CADPRO_CD_DESC")), vez == 1 ? 1 : 0);
            fb::Attachment &c = fQorDM->SQLConnection;
            QCOMPARE(qortest::scalar(c, "select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = "
                                        "'CADPROPALAVRA_LINHAS'"),
                     QStringLiteral("1"));
            QCOMPARE(qortest::scalar(c, "select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'QORRETRATO'"),
                     QStringLiteral("1"));
            QCOMPARE(qortest::scalar(c, "select list(DEVERSAO) from SYSESQUEMA"), fVersaoEsquema());
            resetState();
        }
    }

    void startUpWithoutConfigurationEnds()
    {
        ProgramFolder folder;
        qortest::MessageCatcher messages;
        QVERIFY(!fInicializaSistema(u'F'));
        QVERIFY(!bConectado);
        QCOMPARE(messages.texts(), (QStringList{QStringLiteral("Arquivo de configurações não encontrado"),
                                              QStringLiteral("Não foi possível conectar o banco de dados")}));
        QVERIFY(fQorSplhScr); // stays until the program frees it
        QCOMPARE(fQorSplhScr->textoAtual(), QStringLiteral("     Conectando banco de dados..."));
        QVERIFY(!QApplication::overrideCursor());
    }

    // DefBD.qor written, then the scrambling characters of this computer changed (or a key
    // left out): the start-up ends with a message that names the file and the command that
    // writes it again, not with a bare "Não foi possível conectar o banco de dados".
    void startUpWithUnreadableDefBDSaysHowToWriteItAgain_data()
    {
        QTest::addColumn<QString>("separador");       // the setting after the file was written
        QTest::addColumn<QString>("preenchimento");
        QTest::addColumn<bool>("semUsuario");          // the file has no [USU]
        QTest::addColumn<QString>("falta");            // what the message says of the file
        QTest::newRow("separator changed") << "#" << "" << false << "tem o usuário e a senha embaralhados";
        QTest::newRow("separator and fillers changed") << "#" << "!@$%" << false
                                                       << "tem o usuário e a senha embaralhados";
        QTest::newRow("no user in the file") << "" << "" << true << "não tem o usuário ([USU])";
    }
    void startUpWithUnreadableDefBDSaysHowToWriteItAgain()
    {
        QFETCH(QString, separador);
        QFETCH(QString, preenchimento);
        QFETCH(bool, semUsuario);
        QFETCH(QString, falta);
        qortest::TestDatabase db;
        ProgramFolder folder;
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        if (semUsuario) {
            QFile f(folder.defbd());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray texto;
            for (const QByteArray &l : f.readAll().split('\n'))
                if (!l.startsWith("[USU]") && !l.isEmpty())
                    texto += l + '\n';
            f.close();
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(texto);
        }
        // the setting goes away with the test, also when it fails
        const auto semAjuste = qScopeGuard([] { QSettings(QStringLiteral("Qorvane"), QStringLiteral("Qorvane")).remove(QStringLiteral("DefBD")); });
        {
            QSettings s(QStringLiteral("Qorvane"), QStringLiteral("Qorvane"));
            s.beginGroup(QStringLiteral("DefBD"));
            if (!separador.isEmpty())
                s.setValue(QStringLiteral("Separador"), separador);
            if (!preenchimento.isEmpty())
                s.setValue(QStringLiteral("Preenchimento"), preenchimento);
        }
        qortest::MessageCatcher messages;
        QVERIFY(!fInicializaSistema(u'F'));
        QVERIFY(!bConectado);
        const QString texto = messages.texts().join(QStringLiteral(" | "));
        QCOMPARE(messages.texts().size(), 1);
        const QString m = messages.texts().constFirst();
        QVERIFY2(m.startsWith(QStringLiteral("Não foi possível conectar o banco de dados\n\nO arquivo DefBD.qor (")
                              + folder.defbd() + QStringLiteral(") ") + falta),
                 qPrintable(texto));
        QVERIFY2(m.contains(QStringLiteral("qorvane --write-defbd ") + db.path() + QStringLiteral(" --db-user USUARIO --replace")),
                 qPrintable(texto));
        if (!semUsuario)
            QVERIFY2(m.contains(QStringLiteral("[DefBD]")), qPrintable(texto));
    }

    void splashClosesOnlyAfterItsTimer()
    {
        TfQorSplhScr splash;
        splash.show();
        QVERIFY(!splash.FormCloseQuery());
        QVERIFY(!splash.close());
        QTRY_VERIFY(splash.FormCloseQuery());
        QVERIFY(!splash.Timer->isActive());
        QVERIFY(splash.close());
    }

    void mainWindowAfterStartUp()
    {
        qortest::TestDatabase db;
        {
            auto a = db.attach();
            a->executeImmediate(QStringLiteral("update sysconfig set desystitulo = 'Armazém Central'"));
        }
        ProgramFolder folder;
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        QDir(folder.dir.path()).mkpath(QStringLiteral("img"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(folder.dir.filePath(QStringLiteral("img/fundo.jpg"))));
        qortest::MessageCatcher messages;
        {
            TfSys0001 w;
            QVERIFY(w.iniciado());
            QCOMPARE(w.windowTitle(), QStringLiteral("Armazém Central - versão 130610-A"));
            QVERIFY(!w.mdiArea->imagemFundo().isNull());
            QVERIFY(w.reLog->isHidden());
            QVERIFY(!w.reLog->isEnabled());
            QVERIFY(kStartLine.match(w.reLog->toPlainText()).hasMatch());
            QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
            QCOMPARE(QLocale().toString(QDate(2026, 1, 2), QLocale::ShortFormat), QStringLiteral("02/01/2026"));
            pMostraLog();
            QVERIFY(!w.reLog->isHidden() && !w.bEscondeLog->isHidden());
            w.bEscondeLog->click();
            QVERIFY(w.reLog->isHidden() && w.bEscondeLog->isHidden());
        }
        QVERIFY(!fQorDM); // the window frees the data module and its connections
        QVERIFY(messages.texts().isEmpty());
    }

    void mainWindowWithoutPictureStaysGrey()
    {
        qortest::TestDatabase db;
        ProgramFolder folder;
        folder.write(QorDefBD{db.path(), qortest::dbUser(), qortest::dbPassword(), {}});
        TfSys0001 w;
        QVERIFY(w.iniciado());
        QVERIFY(w.mdiArea->imagemFundo().isNull());
    }
};
QOR_DB_TEST(TestInicializa)

#include "tst_inicializa.moc"
