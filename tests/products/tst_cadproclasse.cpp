/*
 * Checks TCadProClasse, which builds the product insert and reads products back, and the copy
 * button of TfCadPro. The insert is compared with a complete expected statement, while the copy is
 * judged by the rows it leaves in the product, detail and audit tables. init gives each test a new
 * Ambiente and a message catcher that answers Yes, so questions are confirmed without a user, and
 * the error paths are recognised by the texts caught.
 */
#include "ProdutosTeste.h"

#include "QorControls.h"
#include "QorXolla.h"
#include "UCadPro.h"
#include "UCadProClasse.h"

using namespace produtos;

namespace {

// The insert's columns in the order the table's writers have always used.
const char *const kColunas =
    "CdPro,cdProRef,dePro,deProNF,DeProLong,TpPro,idServPro,cdUnMed,cdunmed_prd,DtCad,deMasc,VlPesoBruto,VlPesoLiq,"
    "VlPeso,VlVenda,VlVenda2,VlVendaMin,QtEstMin,DeLocProd,VlIcms,VlComissao,VlReducao,DeCST,DeCST_ent,IdAtivo,cdEcf,"
    "IdDestIpi,IdMovEst,QtBase,TpClassPro,VlPesoTar,VlConv,cdtipo,IdSexo,vlLucro,vlPis,vlCofins,cdGTIN,idIAT,idIPPT,"
    "DeMaterial,cdClsFis,idClass,pecomisvnd,pecomismnt,hrBase,qtPares,vlMatriz,peAmortiza,pePerda,vlVolume,vlServ,"
    "vlcomp,vllarg,vlespes,cdcor,cdetiq,cdBarras,deProEtiq,deProApont,idSubst,idAgrotox,cdlocalidade,TpEspes,deEspes,"
    "VdUtilKm,VdUtilHr,vlM3,idOrigPro,demascIdent,cdproIdent,DeObsTec,VlMarkup,CdProApara,CdProAparaExtra,DeNSF,"
    "CdMarca,CdMat,cdOrigemA,cdOrigemT,QtGram,IdDesenho,IdExtrus,deNuNcm,deCstPis,deCstCofins,cdServ,idCondenado,"
    "qtPorcao,vlenerg,demedCaseira,vlVD,deconservacao,deLongEtiq,deEtiqueta,nuPesoEmb,deAdicional,cdCFOp,"
    "deTabNutricional,tpEtiq,NuDiasValidade,vlCstCmv,deDipoa,deModEtiq,DeModEtiqHint,idImpLaudo,idArredonda_up,"
    "deModEtiq2,NuDipoa,NuPesoCaixa,IdProdPropria,CdBase,CdColor,CdCorante,cdBarrasEtiq,CdFruta,CdVariedade,CdCateg,"
    "CdCultura,CdCalibre,CdPesagem,CdCopia,IdBin,TpProFis,deExTipi,deAnp,deGeneroFis,deLst,deProContrato,"
    "IdPesaTarugo,QtPesoMin,QtPesoMax,QtMultiplo,PeIss,PeInss,deRegistroRotulo,deOrigSif,deIngredientes,deObsRotulo,"
    "DtIncReg";

} // namespace

class TestCadProClasse : public QObject
{
    Q_OBJECT
    std::unique_ptr<Ambiente> m_amb;
    std::unique_ptr<qortest::MessageCatcher> m_msgs;
    // Owner handed to the TCadProClasse objects; it is never shown.
    QWidget m_dono;

    // Gives the product one row in each of eight detail tables, which the copy test later expects
    // to find again under the new code. cadprofil names its key cdproduto, not cdpro. The
    // composition points at 000020, so a caller needs that product too.
    void detalhes(const QString &cd)
    {
        const QString c = QLatin1Char('\'') + cd + QLatin1Char('\'');
        m_amb->sql("insert into cadproclass (cdpro, nuseq, declass, qtpesoini, qtpesofim, pedesc) values (" + c
                   + ", '001', 'A', 1, 2, 3)");
        m_amb->sql("insert into cadcomp (cdpro, nuseq, cdcomp, qtcomp) values (" + c + ", '01', '000020', 1.5)");
        m_amb->sql("insert into cadprofases (cdpro, nuseq, cdccusto, qtpass) values (" + c + ", '001', '0001', 2)");
        m_amb->sql("insert into cadprofil (cdproduto, cdfilial, idmostrar) values (" + c + ", '01', 'S')");
        m_amb->sql("insert into cadprofunc (cdpro, cdfunc, pecomis) values (" + c + ", '0001', 5)");
        m_amb->sql("insert into cadprorefeicao (cdpro, cdrefeicao, qtref, vlunit) values (" + c + ", '000001', 1, 2)");
        m_amb->sql("insert into cadproestmin (cdpro, cdfil, cdest, qtmin) values (" + c + ", '01', '01', 7)");
        m_amb->sql("insert into cadprotabnutr (cdpro, nuseq, cdcompos, qtcompos, vd) values (" + c + ", '0001', '000001', 1, 'X')");
    }

private slots:
    void init()
    {
        m_amb = std::make_unique<Ambiente>();
        m_msgs = std::make_unique<qortest::MessageCatcher>(QorAnswer::Yes);
    }
    // Runs in the reverse order of init: the catcher goes first, the environment it was created in
    // last.
    void cleanup()
    {
        m_msgs.reset();
        m_amb.reset();
    }

    // Pins the statement down to its spaces and column order. Input is in screen format and must
    // come out in database format: "12,5" becomes '12.5', "31/12/2026" becomes '31.12.2026', and
    // the quote in D'OURO is doubled.
    void insertDeOuro()
    {
        TCadProClasse p(&m_dono);
        p.setCdPro("000007");
        p.setCampo("dePro", "CAFE D'OURO");
        p.setCampo("VlVenda", "12,5");
        p.setCampo("DtCad", "31/12/2026");
        p.setCampo("DtIncReg", "01/02/2026 10:11:12");
        p.setCampo("TpPro", "P");
        QString sql;
        QVERIFY(p.fInsereProduto(sql));
        QStringList valores;
        // Walking the same column list keeps values and columns in step, whatever the order in
        // which the fields were set.
        for (const QString &c : QString(kColunas).split(',')) {
            // cdGTIN was not set above, yet it is expected to take the product code. Other unset
            // fields go in as empty strings.
            if (c == "CdPro" || c == "cdGTIN")
                valores << "'000007'";
            else if (c == "dePro")
                valores << "'CAFE D''OURO'";
            else if (c == "VlVenda")
                valores << "'12.5'";
            else if (c == "DtCad")
                valores << "'31.12.2026'";
            else if (c == "DtIncReg")
                valores << "'01.02.2026 10:11:12'";
            else if (c == "TpPro")
                valores << "'P'";
            else
                valores << "''";
        }
        QCOMPARE(sql, "Insert Into CadPro( " + QString(kColunas) + " ) Values ( " + valores.join(',') + " )");
        QCOMPARE(TCadProClasse::colunasInsert().join(','), QString(kColunas));
    }

    // With manual codes switched on, an insert without a code must fail with one message.
    void codigoManualSemCodigo()
    {
        m_amb->sql("update sysconfig set idcadpro_codmanual = 'S'");
        TCadProClasse p(&m_dono);
        QVERIFY(p.codigoManual());
        // A marker value: finding it unchanged proves that a failed call does not touch its output
        // argument.
        QString sql = "antes";
        QVERIFY(!p.fInsereProduto(sql));
        QCOMPARE(sql, QString("antes"));
        QCOMPARE(m_msgs->texts(), QStringList{"Código de Produto Requerido."});
    }

    // Copies 000010 with all its details and checks the new code, the new hierarchy number, the
    // fields carried over, the family and the audit trail.
    void copiaDeProduto()
    {
        m_amb->sql("insert into cadpro (cdpro, depro, tppro, demasc) values ('000001', 'G', 'G', '1')");
        m_amb->sql("insert into cadpro (cdpro, depro, tppro, demasc) values ('000002', 'G', 'G', '1.02')");
        m_amb->sql("insert into cadpro (cdpro, depro, deprolong, tppro, demasc, cdunmed, pecomisvnd, qtmultiplo, peiss, "
                   "nudiasvalidade, dtcad, cdcopia, idativo, idmovest, idservpro, tpclasspro, depronf) values "
                   "('000010', 'SUCO', 'SUCO DE LARANJA', 'P', '1.02.005', 'UN', 2.5, 0.125, 1.75, 30, '2026-03-04', "
                   "'X9', 'S', 'S', 'P', 'A', 'SUCO')");
        // This row sets both next numbers. The highest code, 000154, makes the copy 000155, and
        // the highest number in group 1.02, 017, makes it 1.02.018; the free 1.02.006 right after
        // the source is not used.
        m_amb->sql("insert into cadpro (cdpro, depro, tppro, demasc) values ('000154', 'OUTRO', 'P', '1.02.017')");
        // Component and family member of the source. It sits in 1.03 so that it has no part in the
        // numbering of 1.02.
        m_amb->sql("insert into cadpro (cdpro, depro, tppro, demasc) values ('000020', 'FILHO', 'P', '1.03.001')");
        detalhes("000010");
        m_amb->sql("insert into cadprofilhos (cdpropai, cdprofilho, idtipo) values ('000010', '000010', 'P')");
        m_amb->sql("insert into cadprofilhos (cdpropai, cdprofilho, idtipo) values ('000010', '000020', 'F')");

        // Works whether or not the parameter row already exists. It is set before the screen is
        // created.
        m_amb->sql("update or insert into sysparam (cdparam, vlparam1) values ('IDPROMOSTRA_BTCOPYPROD', 'S') matching "
                   "(cdparam)");
        auto *tela = new TfCadPro;
        QVERIFY(mostra(*tela));
        tela->campo<TQorComboEdit>("cdPro")->setText("10");
        // setText alone does not stand for a user leaving the field; DoExit does, and the state
        // check below confirms that the record was loaded.
        tela->campo<TQorComboEdit>("cdPro")->DoExit();
        QCOMPARE(tela->XollaMain->Situacao, stAlt);
        // Baseline taken just before the click, so that earlier audit rows do not count.
        const int auditoria = m_amb->valor("select count(*) from syslog where idlog = 'I'").toInt();
        tela->campo<QPushButton>("bCopiaProduto")->click();
        QCOMPARE(m_msgs->texts(),
                 (QStringList{"Deseja copiar o Produto e Gerar um novo? ", "Procedimento concluído com sucesso"}));
        // In SQL one null operand turns the whole concatenation null, hence the coalesce on
        // tpespes. The source never set that column, and '-' shows that the copy kept it null
        // instead of storing an empty string. cdgtin follows the new code, while cdcopia and dtcad
        // are taken from the source.
        QCOMPARE(m_amb->valor("select demasc || '|' || depro || '|' || deprolong || '|' || pecomisvnd || '|' || qtmultiplo "
                              "|| '|' || peiss || '|' || nudiasvalidade || '|' || cdgtin || '|' || cdcopia || '|' || dtcad "
                              "|| '|' || coalesce(tpespes, '-') from cadpro where cdpro = '000155'"),
                 QString("1.02.018|SUCO|SUCO DE LARANJA|2.50|0.125|1.75|30|000155|X9|2026-03-04|-"));
        for (const char *t : {"cadproclass", "cadcomp", "cadprofases", "cadprofunc", "cadprorefeicao", "cadproestmin",
                              "cadprotabnutr"})
            QCOMPARE(m_amb->valor(QStringLiteral("select count(*) from %1 where cdpro = '000155'").arg(t)), QString("1"));
        QCOMPARE(m_amb->valor("select count(*) from cadprofil where cdproduto = '000155'"), QString("1"));
        // the copy heads a family of its own; the source's members stay with the source
        QCOMPARE(m_amb->valor("select list(cdprofilho || idtipo) from cadprofilhos where cdpropai = '000155'"),
                 QString("000155P"));
        QCOMPARE(m_amb->valor("select count(*) from cadprofilhos where cdpropai = '000010'"), QString("2"));
        // one transaction of ten statements, each with its audit row
        QCOMPARE(m_amb->valor("select count(*) from syslog where idlog = 'I'").toInt(), auditoria + 10);
        // the screen is back on the source
        QCOMPARE(tela->valor("cdPro"), QString("000010"));
        QCOMPARE(tela->valor("deMasc"), QString("1.02.005"));
        delete tela;
    }

    // 000001 exists but is a group (tppro 'G'), so the copy must be refused and no row added.
    void copiaRecusadaSemProduto()
    {
        m_amb->sql("insert into cadpro (cdpro, depro, tppro, demasc) values ('000001', 'G', 'G', '1')");
        m_amb->sql("update or insert into sysparam (cdparam, vlparam1) values ('IDPROMOSTRA_BTCOPYPROD', 'S') matching "
                   "(cdparam)");
        auto *tela = new TfCadPro;
        QVERIFY(mostra(*tela));
        tela->campo<TQorComboEdit>("cdPro")->setText("000001");
        tela->campo<QPushButton>("bCopiaProduto")->click();
        // Only the last message matters here, as a question may come before the refusal.
        QCOMPARE(m_msgs->texts().value(m_msgs->texts().size() - 1),
                 QString("Produto não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo."));
        QCOMPARE(m_amb->valor("select count(*) from cadpro"), QString("1"));
        delete tela;
    }

    // Dropping a table that the product select uses makes the query fail. Both reading methods
    // must then report false, and the error must reach the user as a message.
    void leituraComErro()
    {
        m_amb->sql("drop table cadvariedade");
        TCadProClasse p(&m_dono);
        QVERIFY(!p.fMontaSelect({"000010"}));
        // Only the prefix is compared, because the rest of the text depends on the error raised.
        QVERIFY(m_msgs->texts().value(0).startsWith("Erro encontrado: "));
        QVERIFY(!p.pCarregaCampos("000010"));
    }
};
QOR_DB_TEST(TestCadProClasse)

#include "tst_cadproclasse.moc"
