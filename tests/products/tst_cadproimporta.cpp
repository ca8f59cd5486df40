#include "CadProTeste.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "QorTeclado.h"
#include "QorTestModal.h"
#include "UCnsCadPro.h"
#include "UQorConsultas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTemporaryDir>

using namespace produtos;

namespace {

struct Linha
{
    QString cor = "1234", base = "ACRILICO", ml = "3600", desc = "FOSCO";
    QStringList corantes{"AZ1", "", "", "", ""};
    QStringList qts{"10", "0", "0", "0", "0"};
    QString preco = "50", custo = "20", nomeCor, cdBase = "B01";

    QString texto() const
    {
        QStringList f{"1", cor, "", base, ml, desc};
        f << corantes << qts << "" << "" << "0" << preco << "" << custo << "" << nomeCor << cdBase;
        return f.join(';') + ';';
    }
};

} // namespace

class TestCadProImporta : public QObject
{
    Q_OBJECT
    std::unique_ptr<TelaProduto> t;
    QTemporaryDir dir;

    QString arquivo(const QStringList &linhas)
    {
        static int n = 0;
        const QString p = dir.filePath(QString("importa%1.txt").arg(++n));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(linhas.join("\r\n").toLatin1());
        return p;
    }
    bool importa(const QStringList &linhas) { return t->tela->fImportaArquivo(arquivo(linhas)); }
    QString v(const QString &sql) { return t->valor(sql); }

private slots:
    void init()
    {
        t = std::make_unique<TelaProduto>();
        t->parametro("IDIMPORTPRO_DEMASC", "2.01", "2.02", "2.03");
        t->parametro("IDIMPORTPRO_MOSTRABOTAO", "S");
        t->amb->sql("update admconfig set cdestvnd = '01' where cdfil = '01'");
        t->amb->sql("insert into cadpro (cdpro, depro, tppro, demasc) values ('000005', 'TINTAS', 'G', '2')");
        for (const char *g : {"2.01", "2.02", "2.03"})
            t->amb->sql(QString("insert into cadpro (cdpro, depro, tppro, demasc) values ('00000%1', 'G', 'G', '%2')")
                            .arg(QString(g).right(1).toInt() + 5)
                            .arg(g));
        QVERIFY(t->abre());
        t->msgs->clear();
    }
    void cleanup() { t.reset(); }

    // The button (out of the Tab chain) is pressed by Alt+T from the code; its question is
    // answered "Sim" by Enter, and the file to import is asked for next: the question is not
    // asked again.
    void questionAnsweredByEnter()
    {
        qordialogs::ScopedPresenter caixas{QorMessagePresenter{}}; // the real boxes
        auto *botao = t->tela->findChild<QAbstractButton *>("bImportar");
        QVERIFY(botao && botao->isVisible());
        QStringList perguntas;
        bool arquivoPedido = false;
        QPointer<QWidget> vista;
        QTimer responde;
        responde.setInterval(10);
        QObject::connect(&responde, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || m == vista || !m->isVisible() || !m->focusWidget())
                return;
            vista = m;
            if (auto *box = qobject_cast<QMessageBox *>(m)) {
                perguntas << box->text();
                // a question that comes back would hang the test: its second showing says "Não"
                QTest::keyClick(box->focusWidget(), perguntas.size() > 1 ? Qt::Key_N : Qt::Key_Return,
                                perguntas.size() > 1 ? Qt::AltModifier : Qt::NoModifier);
            } else if (auto *d = qobject_cast<QFileDialog *>(m)) {
                arquivoPedido = true;
                QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
            }
        });
        QorTeclado::Prepara(t->tela); // the keys as the program's screens have them
        QWidget *codigo = t->tela->findChild<QWidget *>("cdPro");
        QVERIFY(codigo);
        t->tela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t->tela));
        codigo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), codigo);
        responde.start();
        QTest::keyClick(codigo, Qt::Key_T, Qt::AltModifier);
        responde.stop();
        QCOMPARE(perguntas.size(), 1);
        QVERIFY2(perguntas.first().startsWith("Deseja Importar os Produtos de um Arquivo de TXT?"),
                 qPrintable(perguntas.first()));
        QVERIFY(arquivoPedido);
        QCOMPARE(v("select count(*) from cadpro"), QString("6"));
    }

    // With the branch filter on, every product the import creates gets the row of the
    // branch it was imported in: the import, by Alt+T, its question and the file typed into
    // the file dialog, brings the finished product up loaded; typed by its code it loads,
    // and the product look-up (F4) lists it and hands it back.
    void filtroDeFilialMostraOsImportados()
    {
        t->chaves({"IDFILTRARFILIAL"});
        pRegistraConsultas();
        Linha a;
        a.nomeCor = "AZUL";
        const QString caminho = arquivo({"RECORDID", a.texto()});
        QorTeclado::Prepara(t->tela);
        qortest::naJanelaModal<QFileDialog>([&](QFileDialog *d) {
            auto *nome = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(nome);
            // typed only once the name has the keyboard: while it has not, each file the
            // dialog's list selects as the name grows is written over the name
            QVERIFY(QTest::qWaitForWindowActive(d));
            QTRY_VERIFY(nome->hasFocus());
            qortest::typeText(nome, caminho);
            // the dialog may take the typed folder as its own, leaving the file's name typed
            const QFileInfo f(caminho);
            QTRY_VERIFY2(nome->text() == caminho
                             || (nome->text() == f.fileName() && d->directory().absolutePath() == f.absolutePath()),
                         qPrintable(nome->text() + QStringLiteral(" in ") + d->directory().absolutePath()));
            // the name's completion list, when it opened, is closed first: Enter there only
            // completes the name
            if (QCompleter *c = nome->completer(); c && c->popup() && c->popup()->isVisible()) {
                QTest::keyClick(c->popup(), Qt::Key_Escape);
                QTRY_VERIFY(!c->popup()->isVisible());
            }
            QTest::keyClick(nome, Qt::Key_Return);
        });
        QTest::keyClick(t->tela->campo("cdPro"), Qt::Key_T, Qt::AltModifier);
        QCOMPARE(t->msgs->texts().value(1), QString("Procedimento concluído com sucesso"));
        const QString acabado = v("select cdpro from cadpro where cdbase = 'B01' and cdcolor = '1234'");
        QVERIFY(!acabado.isEmpty());
        // base, colorant and finished product: each shown in branch 01
        QCOMPARE(v("select count(*) from cadpro p where p.tppro = 'P' and not exists (select 1 from cadprofil f where "
                   "f.cdproduto = p.cdpro and f.cdfilial = '01' and f.idmostrar = 'S')"),
                 QString("0"));
        QCOMPARE(v("select count(*) from cadprofil"), QString("3"));
        // the screen shows the product the import ended on, loaded
        QCOMPARE(t->tela->valor("cdPro"), acabado);
        QCOMPARE(t->tela->XollaMain->Situacao, stAlt);
        QCOMPARE(t->tela->valor("dePro"), QString("AZUL: BASE ACRILICO - FOSCO - 3,6L"));

        // the file dialog has closed: the screen's window is active again, as the window
        // system does for the user
        t->tela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t->tela));
        // F5, then the code typed
        t->tela->campo("cdPro")->setFocus();
        tecla(Qt::Key_F5);
        QTRY_COMPARE(focado(), t->tela->campo("cdPro"));
        QVERIFY(t->tela->valor("dePro").isEmpty());
        digita(acabado);
        tecla(Qt::Key_Tab);
        QCOMPARE(t->tela->XollaMain->Situacao, stAlt);
        QCOMPARE(t->tela->valor("dePro"), QString("AZUL: BASE ACRILICO - FOSCO - 3,6L"));

        // F5, then F4 in the code: the look-up finds it by its description
        t->tela->campo("cdPro")->setFocus();
        tecla(Qt::Key_F5);
        QTRY_COMPARE(focado(), t->tela->campo("cdPro"));
        int linhas = -1;
        qortest::naJanelaModal<TfCnsCadPro>([&](TfCnsCadPro *d) {
            d->dePro->setFocus();
            qortest::typeText(d->dePro, "AZUL");
            QTest::keyClick(d->bRefazLista, Qt::Key_Space);
            linhas = d->SDS->Active() ? d->SDS->RecordCount() : 0;
            d->Grade->setFocus();
            QTest::keyClick(d->Grade, Qt::Key_Return);
        });
        tecla(Qt::Key_F4);
        QCOMPARE(linhas, 1);
        QTRY_COMPARE(t->tela->valor("cdPro"), acabado);
        QTRY_COMPARE(t->tela->XollaMain->Situacao, stAlt);
        QCOMPARE(t->tela->valor("dePro"), QString("AZUL: BASE ACRILICO - FOSCO - 3,6L"));
    }

    // A product not shown in this branch (imported before its branch row was written) is
    // never taken for a new one: typed by its code the screen says so and stays empty, and
    // F2 then writes no second product and leaves the product as it was.
    void produtoDeOutraFilialNaoViraNovo_data()
    {
        QTest::addColumn<QStringList>("chaves");
        QTest::newRow("codigo automatico") << QStringList{"IDFILTRARFILIAL"};
        QTest::newRow("codigo manual") << QStringList{"IDFILTRARFILIAL", "IDCADPRO_CODMANUAL"};
    }
    void produtoDeOutraFilialNaoViraNovo()
    {
        QFETCH(QStringList, chaves);
        t->chaves(chaves);
        delete t->tela;
        t->tela = nullptr;
        QVERIFY(t->abre());
        t->produto("000206", "2.01.001", ", cdbase, cdcolor", ", 'B01', '1234'");
        t->msgs->clear();
        t->carrega("206");
        QCOMPARE(t->msgs->texts(),
                 QStringList{"O produto 000206 não é mostrado nesta filial e não pode ser aberto aqui."});
        QVERIFY(t->tela->XollaMain->Situacao != stInc);
        QCOMPARE(focado(), t->tela->campo("cdPro"));
        QVERIFY(t->tela->valor("dePro").isEmpty());
        QCOMPARE(t->tela->valor("cdPro"), QString("000206"));
        // F2 on the screen as it stands, and again after leaving the code by Tab
        tecla(Qt::Key_F2);
        tecla(Qt::Key_Tab);
        QCOMPARE(t->msgs->texts().size(), 2);
        QCOMPARE(focado(), t->tela->campo("cdPro"));
        tecla(Qt::Key_F2);
        QVERIFY(t->tela->XollaMain->Situacao != stInc);
        // the operator types a product into the fields anyway, and presses F2
        t->em("dePro", "OUTRO");
        t->em("deMasc", "2.01.002");
        t->em("cdUnMed", "UN");
        tecla(Qt::Key_F2);
        QCOMPARE(v("select count(*) from cadpro where tppro = 'P'"), QString("1"));
        QCOMPARE(v("select depro || '|' || demasc from cadpro where cdpro = '000206'"),
                 QString("PRODUTO 000206|2.01.001"));
        QCOMPARE(v("select count(*) from cadprofil"), QString("0"));
    }

    void somenteCabecalho()
    {
        QVERIFY(importa({"RECORDID;COR;X", "// comentario", "", "   "}));
        QCOMPARE(t->msgs->texts(), QStringList{"Procedimento concluído com sucesso"});
        QCOMPARE(v("select count(*) from cadpro"), QString("6"));
        QCOMPARE(v("select count(*) from sysparam where cdparam = 'IMPORTANDO'"), QString("0"));
        QVERIFY(t->tela->valor("cdPro").isEmpty());
    }

    void linhaRecusada_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("mensagem");
        Linha l;
        QString curta = l.texto();
        curta.chop(QString("B01;").size()); // 24 semicolons
        QTest::newRow("24 separadores") << curta
                                        << "Código de Base não Encontrado no Arquivo de Texto.\r\nLinha: 2";
        l.preco.clear();
        QTest::newRow("preco vazio") << l.texto() << "Arquivo Incorreto!\r\nLinha: 2";
        l.preco = "CINCO";
        QTest::newRow("preco palavra") << l.texto() << "Arquivo Incorreto!\r\nLinha: 2";
        Linha semCor;
        semCor.cor.clear();
        QTest::newRow("sem cor") << semCor.texto() << "Arquivo Incorreto!\r\nLinha: 2";
    }
    void linhaRecusada()
    {
        QFETCH(QString, linha);
        QFETCH(QString, mensagem);
        QVERIFY(!importa({"RECORDID", linha}));
        QCOMPARE(t->msgs->texts(), QStringList{mensagem});
        QCOMPARE(v("select count(*) from cadpro"), QString("6"));
        QCOMPARE(v("select count(*) from sysparam where cdparam = 'IMPORTANDO'"), QString("0"));
    }

    // The product codes near the end of their six characters: the line whose new product
    // would take a seventh is refused in words, with its number, and the run is undone:
    // nothing of the file is written, the lines before it included.
    void codigoQueNaoCabeDesfazAImportacao()
    {
        t->produto("999995", "9.01.001");
        Linha a; // base 999996, colorant 999997, finished 999998
        Linha b;
        b.cor = "5678"; // finished 999999
        Linha c;
        c.cor = "9012"; // finished: one code too many
        QVERIFY(!importa({"RECORDID", a.texto(), b.texto(), c.texto()}));
        QCOMPARE(t->msgs->texts(),
                 (QStringList{"Restam 4 códigos de produto: a numeração automática dos produtos termina em 999999.",
                              "O código de produto 1000000 não cabe nos 6 caracteres do código: a numeração dos "
                              "produtos chegou ao fim.\r\nLinha: 4\r\nA importação parou nesta linha e foi desfeita: "
                              "nenhuma linha do arquivo foi gravada."}));
        QCOMPARE(t->msgs->requests.last().kind, QorMessageRequest::Warning);
        QCOMPARE(v("select count(*) from cadpro"), QString("7"));
        QCOMPARE(v("select count(*) from cadcomp"), QString("0"));
        QCOMPARE(v("select count(*) from cadprofil"), QString("0"));
        QCOMPARE(v("select count(*) from estmov"), QString("0"));
        QCOMPARE(v("select count(*) from sysparam where cdparam = 'IMPORTANDO'"), QString("0"));
        // the two lines that fit go in alone
        QVERIFY(importa({"RECORDID", a.texto(), b.texto()}));
        QCOMPARE(v("select max(cdpro) from cadpro"), QString("999999"));
    }

    // The automatic numbering near its end: before the file is read, and after the run, a
    // warning says how many codes are left when fewer than 10,000 are; the run goes on.
    void codigosRestantesDitosNaImportacao_data()
    {
        QTest::addColumn<QString>("ultimo");
        QTest::addColumn<QStringList>("mensagens");
        const QString fim = QStringLiteral(" códigos de produto: a numeração automática dos produtos termina em 999999.");
        QTest::newRow("far from the end") << "900000" << QStringList{"Procedimento concluído com sucesso"};
        QTest::newRow("10,002 left, 9,999 after") << "989997" << QStringList{"Procedimento concluído com sucesso", "Restam 9.999" + fim};
        QTest::newRow("9,000 left") << "990999"
                                    << QStringList{"Restam 9.000" + fim, "Procedimento concluído com sucesso", "Restam 8.997" + fim};
    }
    void codigosRestantesDitosNaImportacao()
    {
        QFETCH(QString, ultimo);
        QFETCH(QStringList, mensagens);
        t->produto(ultimo, "9.01.001");
        Linha a; // base, colorant and finished product: three codes
        QVERIFY(importa({"RECORDID", a.texto()}));
        QCOMPARE(t->msgs->texts(), mensagens);
        QCOMPARE(v("select max(cdpro) from cadpro"), QString::number(ultimo.toInt() + 3));
    }

    void produtosCriados()
    {
        Linha a;
        a.nomeCor = "AZUL";
        a.qts[0] = "10";
        Linha b;
        b.cor = "5678";
        b.qts[0] = "10,5";
        b.corantes[1] = "VM2";
        b.qts[1] = "10.5";
        QVERIFY(importa({"RECORDID", a.texto(), b.texto()}));
        QCOMPARE(t->msgs->texts(), QStringList{"Procedimento concluído com sucesso"});
        // one base, two colorants, two finished products
        QCOMPARE(v("select count(*) from cadpro where cdbase = 'B01' and cdcolor is null"), QString("1"));
        QCOMPARE(v("select count(*) from cadpro where cdcorante is not null"), QString("2"));
        QCOMPARE(v("select depro from cadpro where cdbase = 'B01' and cdcolor = '1234'"),
                 QString("AZUL: BASE ACRILICO - FOSCO - 3,6L"));
        QCOMPARE(v("select depro from cadpro where cdbase = 'B01' and cdcolor = '5678'"),
                 QString("COR 5678: BASE ACRILICO - FOSCO - 3,6L"));
        QCOMPARE(v("select depro || '|' || demasc || '|' || tpclasspro || '|' || cdunmed from cadpro where cdbase = "
                   "'B01' and cdcolor is null"),
                 QString("BASE ACRILICO - FOSCO - 3,6L|2.02.001|B|UN"));
        QCOMPARE(v("select demasc from cadpro where cdcorante = 'VM2'"), QString("2.03.002"));
        QCOMPARE(v("select cdproref || '|' || vlvenda || '|' || cdecf from cadpro where cdcolor = '5678'"),
                 QString("B01-5678|50.0000|FF"));
        const QString acabado = v("select cdpro from cadpro where cdcolor = '5678'");
        QCOMPARE(v("select list(nuseq || '=' || qtcomp, ' ') from (select nuseq, qtcomp from cadcomp where cdpro = '"
                   + acabado + "' order by nuseq)"),
                 QString("01=1.000000 02=3.234000 03=3.234000"));
        QCOMPARE(v("select qtcomp from cadcomp where nuseq = '02' and cdpro = (select cdpro from cadpro where cdcolor = "
                   "'1234')"),
                 QString("3.08"));
        QCOMPARE(v("select count(*) from estmov where idorig = 'IM' and vlpro = 20"), QString("2"));
        QCOMPARE(v("select count(*) from sysparam where cdparam = 'IMPORTANDO'"), QString("0"));
        // the last product comes up on the screen
        QCOMPARE(t->tela->valor("cdPro"), acabado);
        QCOMPARE(t->tela->XollaMain->Situacao, stAlt);
    }

    void produtoExistenteAtualizado()
    {
        t->produto("000040", "9.01.001", ", cdbase, cdcolor, cdecf, vlvenda", ", 'B01', '1234', 'T1', 10");
        t->amb->sql("insert into cadcomp (cdpro, nuseq, cdcomp, qtcomp) values ('000040', '09', '000005', 7)");
        Linha a;
        a.preco = "77,5";
        QVERIFY(importa({a.texto()}));
        QCOMPARE(v("select depro || '|' || demasc || '|' || vlvenda || '|' || cdecf || '|' || debase || '|' || delitros "
                   "from cadpro where cdpro = '000040'"),
                 QString("PRODUTO 000040|9.01.001|77.5000|T1|ACRILICO|3,6"));
        QCOMPARE(v("select count(*) from cadcomp where cdpro = '000040'"), QString("2"));
        QCOMPARE(v("select count(*) from cadcomp where cdpro = '000040' and nuseq = '09'"), QString("0"));

        // the same cost again writes no adjustment
        QCOMPARE(v("select count(*) from estmov where cdpro = '000040'"), QString("1"));
        QVERIFY(importa({a.texto()}));
        QCOMPARE(v("select count(*) from estmov where cdpro = '000040'"), QString("1"));
        a.custo = "21";
        QVERIFY(importa({a.texto()}));
        QCOMPARE(v("select count(*) from estmov where cdpro = '000040'"), QString("2"));
    }

    void repetidosAoLongoDoArquivo()
    {
        // a base and a colorant already in the database are found, not created again
        t->produto("000041", "9.02.001", ", cdbase, cdclsfis", ", 'B01', 'F1'");
        t->produto("000042", "9.03.001", ", cdcorante", ", 'AZ1'");
        Linha a;
        Linha b;
        b.cor = "5678";
        b.corantes[1] = "VM2";
        Linha c = a;
        c.preco = "60";
        c.corantes[1] = "VM2";
        c.qts[1] = "5";
        QVERIFY(importa({a.texto(), b.texto(), c.texto(), b.texto()}));
        QCOMPARE(t->msgs->texts(), QStringList{"Procedimento concluído com sucesso"});
        QCOMPARE(v("select count(*) from cadpro where cdbase = 'B01' and cdcolor is null"), QString("1"));
        QCOMPARE(v("select list(cdcorante, ',') from (select cdcorante from cadpro where cdcorante is not null order "
                   "by cdcorante)"),
                 QString("AZ1,VM2"));
        QCOMPARE(v("select count(*) from cadpro where cdbase = 'B01' and cdcolor = '1234'"), QString("1"));
        QCOMPARE(v("select count(*) from cadpro where cdbase = 'B01' and cdcolor = '5678'"), QString("1"));
        // the later line of a product gives its price and its composition
        const QString acabado = v("select cdpro from cadpro where cdcolor = '1234'");
        QCOMPARE(v("select vlvenda || '|' || cdclsfis from cadpro where cdpro = '" + acabado + "'"),
                 QString("60.0000|F1"));
        const QString vm2 = v("select cdpro from cadpro where cdcorante = 'VM2'");
        QCOMPARE(v("select list(nuseq || '=' || cdcomp, ' ') from (select nuseq, cdcomp from cadcomp where cdpro = '"
                   + acabado + "' order by nuseq)"),
                 QString("01=000041 02=000042 03=" + vm2));
    }

    void aspasEVaziosChegamComoValores()
    {
        Linha a;
        a.desc = "D'AGUA";
        a.base = "ACRILICO 'X'";
        a.ml = "";
        QVERIFY(importa({a.texto()}));
        QCOMPARE(t->msgs->texts(), QStringList{"Procedimento concluído com sucesso"});
        QCOMPARE(v("select depro || '|' || decolor || '|' || debase || '|' || delitros from cadpro where cdcolor = "
                   "'1234'"),
                 QString("COR 1234: BASE ACRILICO 'X' - D'AGUA - 0L|D'AGUA|ACRILICO 'X'|0"));
        // an empty value is stored as NULL
        QCOMPARE(v("select coalesce(cdcfop, 'nulo') from cadpro where cdcolor = '1234'"), QString("nulo"));
    }

    // One product on several lines of a file: a cost adjustment only where the cost differs
    // from the one the run itself has written before.
    void custoRepetidoNoArquivo_data()
    {
        QTest::addColumn<QStringList>("custos");
        QTest::addColumn<QString>("ajustes");
        QTest::newRow("same cost twice") << QStringList{"20", "20"} << "20.0000";
        QTest::newRow("cost changes") << QStringList{"20", "25"} << "20.0000,25.0000";
        QTest::newRow("three the same") << QStringList{"30", "30", "30"} << "30.0000";
    }
    void custoRepetidoNoArquivo()
    {
        QFETCH(QStringList, custos);
        QFETCH(QString, ajustes);
        QStringList linhas{"RECORDID"};
        for (const QString &c : custos) {
            Linha l;
            l.custo = c;
            linhas << l.texto();
        }
        QVERIFY(importa(linhas));
        QCOMPARE(t->msgs->texts(), QStringList{"Procedimento concluído com sucesso"});
        const QString acabado = v("select cdpro from cadpro where cdbase = 'B01' and cdcolor = '1234'");
        QCOMPARE(v("select list(vlpro, ',') from (select vlpro from estmov where cdpro = '" + acabado +
                   "' and demov starting with 'AJUSTE CUSTO' order by vlpro)"),
                 ajustes);
    }

    void comandoRecusadoDesfazTudo()
    {
        Linha a;
        Linha b;
        b.cor = "5678";
        b.cdBase = QString(30, 'B'); // longer than the column
        QVERIFY(!importa({a.texto(), b.texto()}));
        const QStringList m = t->msgs->texts();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().startsWith("Ocorreu o seguinte erro na Importação de Dados: "), qPrintable(m.first()));
        QVERIFY2(m.first().contains("Linha: 2"), qPrintable(m.first()));
        QCOMPARE(v("select count(*) from cadpro"), QString("6"));
        QCOMPARE(v("select count(*) from cadcomp"), QString("0"));
        QCOMPARE(v("select count(*) from sysparam where cdparam = 'IMPORTANDO'"), QString("0"));
    }

    void erroNaLinhaSeteDesfazTudo()
    {
        QStringList linhas;
        for (int i = 1; i <= 10; ++i) {
            Linha l;
            l.cor = QString::number(1000 + i);
            l.cdBase = QString("B%1").arg(i);
            if (i == 7)
                l.qts[0] = "X";
            linhas << l.texto();
        }
        QVERIFY(!importa(linhas));
        QCOMPARE(t->msgs->texts(), QStringList{"Arquivo Incorreto!\r\nLinha: 7"});
        QCOMPARE(v("select count(*) from cadpro"), QString("6"));
        QCOMPARE(v("select count(*) from cadcomp"), QString("0"));
        QCOMPARE(v("select count(*) from estmov"), QString("0"));
        QCOMPARE(v("select count(*) from sysparam where cdparam = 'IMPORTANDO'"), QString("0"));
    }
};
QOR_DB_TEST(TestCadProImporta)

#include "tst_cadproimporta.moc"
