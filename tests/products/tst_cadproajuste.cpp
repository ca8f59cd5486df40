#include "CadProTeste.h"

using namespace produtos;

class TestCadProAjuste : public QObject
{
    Q_OBJECT

private slots:
    // Switches of the configuration row and parameters, and what the screen then shows.
    void abasPorConfiguracao_data()
    {
        QTest::addColumn<QStringList>("ligadas");
        QTest::addColumn<QStringList>("parametros"); // KEY=value
        QTest::addColumn<QStringList>("abas");       // visible tabs, in page order
        QTest::addColumn<QStringList>("mostrados");
        QTest::addColumn<QStringList>("escondidos");

        QTest::newRow("tudo desligado")
            << QStringList{} << QStringList{} << QStringList{"tsGeral", "tsProLong", "tsFiscal"}
            << QStringList{"cdProRef", "qtEstMin"}
            << QStringList{"gdEstMin", "vlCusto", "cdCor", "idClass", "deMascIdent", "IdDesenho", "bImportar",
                           "bCopiaProduto", "TV"};
        QTest::newRow("producao e composicao")
            << QStringList{"IDCADPRO_PRD", "IDPRD_PLASTICO", "IDCADPRO_FASES"} << QStringList{}
            << QStringList{"tsGeral", "tsProLong", "tsPrd", "tsFiscal", "tsCCusto", "tsComp"}
            << QStringList{"cdCor", "pnPrdPlast"} << QStringList{"nuDiasValidade_copia2"};
        QTest::newRow("so composicao pela baixa")
            << QStringList{"IDVNDNOTA_BAIXA_COMP"} << QStringList{}
            << QStringList{"tsGeral", "tsProLong", "tsFiscal", "tsComp"} << QStringList{} << QStringList{};
        QTest::newRow("identificador e desenho")
            << QStringList{"idCadPro_ProdIdent_Hier", "IDPROMOSTRAIDDESENHO", "IDPROMOSTRACDPROFILHOS"} << QStringList{}
            << QStringList{"tsGeral", "tsProLong", "tsFiscal", "tsFilhos"} << QStringList{"IdDesenho"}
            << QStringList{"deMascIdent", "idDemascIdent"};
        QTest::newRow("identificador esconde filhos")
            << QStringList{"idCadPro_ProdIdent_Hier", "IDPROMOSTRACDPROFILHOS"} << QStringList{}
            << QStringList{"tsGeral", "tsProLong", "tsFiscal"} << QStringList{"deMascIdent", "idDemascIdent"}
            << QStringList{};
        QTest::newRow("parametros")
            << QStringList{"IDCADPRO_TREEVIEW"}
            << QStringList{"IDMOSTRACARACTERISTICAS=S", "IDCADPRO_VMESTMINFIL=S", "IDPRDFRIGMODELO=BOI",
                           "IDIMPORTPRO_MOSTRABOTAO=S", "IDCADPRO_FRUTAS=S", "IDPROMOSTRACDPROREF=N",
                           "IDMOSTRAETIQUETA=S"}
            << QStringList{"tsGeral",      "tsCarac",    "tsProLong",       "tsFiscal",       "tsEtiqueta",
                           "tsEtiqueta2", "tsClassificacao", "TsImportacao", "TsFrutas"}
            << QStringList{"gdEstMin", "bImportar", "TV", "idSexo"} << QStringList{"qtEstMin", "cdProRef"};
        QTest::newRow("filial sem direito")
            << QStringList{"IDFILTRARFILIAL", "IDPROMOSTRAREFEICAO"} << QStringList{}
            << QStringList{"tsGeral", "tsProLong", "tsFiscal", "tsRef"} << QStringList{} << QStringList{};
        QTest::newRow("minima")
            << QStringList{"IDCADPRO_PRD"} << QStringList{"CADPRO_SUPER_RESUMIDA=S"} << QStringList{}
            << QStringList{"cdPro", "dePro", "deMasc", "cdUnMed", "bSalvar"}
            << QStringList{"deProNF", "cdProRef", "vlVenda", "qtSaldo", "cdTipo"};
    }
    void abasPorConfiguracao()
    {
        QFETCH(QStringList, ligadas);
        QFETCH(QStringList, parametros);
        QFETCH(QStringList, abas);
        QFETCH(QStringList, mostrados);
        QFETCH(QStringList, escondidos);
        TelaProduto t;
        t.chaves(ligadas);
        for (const QString &p : parametros)
            t.parametro(p.section(u'=', 0, 0), p.section(u'=', 1));
        QVERIFY(t.abre());
        QStringList visiveis;
        for (int i = 0; i < t.tela->PC->count(); ++i)
            if (t.tela->PC->isTabVisible(i))
                visiveis << t.tela->PC->widget(i)->objectName();
        QCOMPARE(visiveis, abas);
        for (const QString &m : mostrados)
            QVERIFY2(t.visivel(m), qPrintable(m));
        for (const QString &e : escondidos)
            QVERIFY2(!t.visivel(e), qPrintable(e));
    }

    void nuloDesligaTudo()
    {
        TelaProduto t;
        t.chaves({"IDCADPRO_PRD", "IDCADPRO_TREEVIEW", "IDPRD_PLASTICO"});
        t.amb->sql("update sysconfig set IDHORA_SRV = null");
        QVERIFY(t.abre());
        QVERIFY(t.tela->Configuracao().cdX.isEmpty());
        QVERIFY(!t.aba("tsPrd"));
        QVERIFY(!t.visivel("TV"));
        QVERIFY(!t.visivel("cdCor"));
    }

    void direitos()
    {
        TelaProduto t;
        t.chaves({"IDFILTRARFILIAL", "IDCADPRO_PRD"});
        t.direito("GRADE FILIAL");
        t.direito("CADASTRO PRODUTOS");
        t.direito("HISTORICO DO PRODUTO");
        QVERIFY(t.abre());
        QVERIFY(t.aba("tsFil"));
        QVERIFY(t.aba("tsHistorico"));
        QVERIFY(t.visivel("vlCusto"));
        QVERIFY(!t.visivel("vlCstCmv"));
    }

    void limitarSoMaiusculo()
    {
        TelaProduto t;
        t.chaves({"IDCADPRO_PRD"});
        QVERIFY(t.abre());
        t.tela->pAjustaTela(nullptr, "limitar");
        QVERIFY(t.aba("tsComp"));
        t.tela->pAjustaTela(nullptr, "LIMITAR");
        QVERIFY(!t.aba("tsComp"));
        QVERIFY(!t.tela->campo("gdCadComp")->isEnabled());
    }

    void f11NaoAbreNada()
    {
        TelaProduto t;
        QVERIFY(t.abre());
        tecla(Qt::Key_F11);
        QVERIFY(t.msgs->requests.isEmpty());
        QCOMPARE(focado(), t.tela->campo("cdPro"));
    }

    void alteraDescricaoPelasFrutas()
    {
        TelaProduto t;
        t.parametro("IDCADPRO_FRUTAS", "S");
        QVERIFY(t.abre());
        t.carrega("50");
        t.tela->atribui("NmFruta", "MACA");
        t.tela->atribui("DeVariedade", "GALA");
        t.tela->atribui("DeCultura", "SAFRA");
        t.tela->atribui("DeCalibre", "110");
        t.tela->atribui("deMarca_Real", "FAZENDA");
        t.tela->campo<QPushButton>("TrocaDePro")->click();
        QCOMPARE(t.tela->valor("dePro"), QString("MACA GALA SAFRA 110 FAZENDA"));
        QCOMPARE(t.tela->valor("deProNF"), QString("MACA GALA SAFRA 110 FAZENDA"));
    }
};
QOR_DB_TEST(TestCadProAjuste)

#include "tst_cadproajuste.moc"
