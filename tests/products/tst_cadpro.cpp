/*
 * Drives the product screen through loading, typing, saving and refusing, then checks fields,
 * focus, messages and stored rows. Preparation comes first in each test: switches, parameters and
 * rows are written to the database copy before the screen is opened. Fields are filled by bringing
 * their tab forward, typing and leaving by Tab, because leaving a field is what sets off its
 * lookup, its copy to other fields or its refusal. F2 starts the save, whose result is read from
 * the database through the environment. The record state tells the phases apart: nothing loaded, a
 * new record or an existing one.
 */
#include "ProdutosTeste.h"

#include "FbClient.h"

#include "QorControls.h"
#include "QorXolla.h"
#include "UCadPro.h"
#include "UCadProConfig.h"

#include <QTabWidget>

using namespace produtos;

namespace {

// The 26 switch columns that chaves() writes. Their order matters to
// chaveNulaNaoDesligaAsOutras(), whose positions 1 and 4 are the first and fourth names here.
const char *const kChaves[] = {
    "IDPRD_PLASTICO",  "IDCADPRO_PRD",     "IDCADPRO_PRDS",          "IDCONV_PROD",
    "IDUSA_CLASS_PROD", "IDPROD_OVOS",     "IDCADPRO_CODMANUAL",     "IDPROD_SOLADOS",
    "IDCADPRO_TREEVIEW", "IDHORA_SRV",     "IDCADPRO_COMIS",         "IDVNDNOTA_BAIXA_COMP",
    "IDCADPRO_VALIDA_REFER", "IDUSA_CULTURA", "IDCADPRO_FASES",      "IDMOSTRA_VIDAUTIL",
    "IDCADPRO_BLOQ_CDUNMED_PRD", "idCadPro_ProdIdent_Hier", "IDMOSTRAGUIADEOBSTEC", "IDCDPROREFINCREMENTAR",
    "IDFILTRARFILIAL", "IDPROMOSTRAREFEICAO", "IDPROMOSTRACDPROFILHOS", "IDPRD_FRIG",
    "IDPROMOSTRAQTGRAM", "IDPROMOSTRAIDDESENHO",
};

} // namespace

class TestCadPro : public QObject
{
    Q_OBJECT
    std::unique_ptr<Ambiente> m_amb;
    // Records each message and answers Yes by default, so a save passes its question unless a test
    // gives another answer.
    std::unique_ptr<qortest::MessageCatcher> m_msgs;
    TfCadPro *m_tela = nullptr;

    // Every switch of the configuration row off except the named ones.
    void chaves(const QStringList &ligadas)
    {
        QStringList sets;
        // Names are matched without regard to case, since the list mixes capitals with
        // "idCadPro_ProdIdent_Hier". Columns not named in the call are set to 'N', so a call in a
        // test undoes the switches that init() turned on.
        for (const char *c : kChaves)
            sets << QLatin1String(c) + QStringLiteral(" = '")
                        + (ligadas.contains(QLatin1String(c), Qt::CaseInsensitive) ? "S" : "N") + "'";
        m_amb->sql(QStringLiteral("update sysconfig set ") + sets.join(QStringLiteral(", ")));
    }
    void parametro(const QString &chave, const QString &v1, const QString &v2 = QString())
    {
        // An empty second value is stored as null. The statement updates the row when the
        // parameter exists and inserts it otherwise, so a test may set the same parameter again.
        m_amb->sql(QStringLiteral("update or insert into sysparam (cdparam, vlparam1, vlparam2) values ('%1', '%2', %3) "
                                  "matching (cdparam)")
                       .arg(chave, v1, v2.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + v2 + QLatin1Char('\'')));
    }
    void produto(const QString &cd, const QString &masc, const QString &extraCols = QString(),
                 const QString &extraVals = QString())
    {
        // The extra columns and values go at the end of both lists, so each text must begin with a
        // comma. The product is active, uses unit UN and must get a hierarchy that is not taken.
        m_amb->sql(QStringLiteral("insert into cadpro (cdpro, depro, depronf, tppro, demasc, cdunmed, idativo, idmovest, "
                                  "idservpro, tpclasspro%1) values ('%2', 'PRODUTO %2', 'PRODUTO %2', 'P', '%3', 'UN', "
                                  "'S', 'S', 'P', 'A'%4)")
                       .arg(extraCols, cd, masc, extraVals));
    }
    void abre()
    {
        m_tela = new TfCadPro;
        QVERIFY(mostra(*m_tela));
        // The tests type the code right away, so the screen must have put the focus in the code
        // field first.
        QTRY_COMPARE(focado(), m_tela->campo("cdPro"));
    }
    // Clicks into a field (its tab first) and types.
    void em(const QString &campo, const QString &texto, bool sai = true)
    {
        QWidget *w = m_tela->campo(campo);
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (m_tela->PC->indexOf(p) >= 0)
                m_tela->PC->setCurrentWidget(p);
        w->setFocus();
        // Waits for the focus because digita() types into the focused control, whichever it is;
        // typing too early would fill another field.
        QTRY_COMPARE(focado(), w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->selectAll();
        digita(texto);
        if (sai)
            tecla(Qt::Key_Tab);
    }
    void carrega(const QString &cd) { em("cdPro", cd); }
    // A new product typed into the screen, ready for F2.
    void novo(const QString &cd = QString(), const QString &masc = QStringLiteral("1.01.001"))
    {
        // The code comes first: leaving it puts the screen in insert mode. A blank code or one
        // that does not exist starts a new product, so cd must not name an existing one.
        carrega(cd);
        QCOMPARE(m_tela->XollaMain->Situacao, stInc);
        em("deMasc", masc);
        em("dePro", "CAFE");
        em("cdUnMed", "UN");
    }
    // F2 as pressed in a field.
    void salva(const QString &campo = QStringLiteral("dePro"))
    {
        // Typing nothing and not leaving serves just to move the focus. The field left behind runs
        // its exit, and F2 is then pressed in campo, a place that matters to the price date.
        em(campo, QString(), false);
        tecla(Qt::Key_F2);
    }
    QString aba() const { return m_tela->PC->currentWidget()->objectName(); }

private slots:
    void init()
    {
        m_amb = std::make_unique<Ambiente>();
        m_msgs = std::make_unique<qortest::MessageCatcher>(QorAnswer::Yes);
        // the switches that only show fields and tabs: the record's fields all in reach
        chaves({"IDPRD_PLASTICO", "IDCADPRO_PRD", "IDPRD_FRIG"});
        parametro("IDMOSTRACARACTERISTICAS", "S");
        parametro("IDCADPRO_FRUTAS", "S");
        // The unit and the two groups are what novo() relies on: unit UN, and group 1.01 as the
        // parent of 1.01.001.
        m_amb->sql("insert into cadunmed (cdunmed, deunmed) values ('UN', 'UNIDADE')");
        m_amb->sql("insert into cadpro (cdpro, depro, tppro, demasc) values ('000001', 'GRUPO', 'G', '1')");
        m_amb->sql("insert into cadpro (cdpro, depro, tppro, demasc) values ('000002', 'SUBGRUPO', 'G', '1.01')");
    }
    void cleanup()
    {
        // The screen is deleted before the catcher and the database, both of which it may still
        // use while closing.
        delete m_tela;
        m_tela = nullptr;
        m_msgs.reset();
        m_amb.reset();
    }

    void telaTemAbasECampos()
    {
        abre();
        // count() takes in hidden pages too, so the total does not depend on the switches turned
        // on in init().
        QCOMPARE(m_tela->PC->count(), 20);
        QCOMPARE(m_tela->PC->tabText(1), QString(" Características "));
        QCOMPARE(m_tela->PC->tabText(19), QString("Frutas"));
        auto *tp = m_tela->campo<TQorComboBox>("tpClassPro");
        QCOMPARE(tp->count(), 10);
        QCOMPARE(tp->itemText(9), QString("I - INFLAMÁVEL/COMBUSTIVEL"));
        QCOMPARE(m_tela->campo<TQorNumericEdit>("vlVenda")->DecimalPlaces(), 4);
        QCOMPARE(m_tela->campo<QLineEdit>("dePro")->maxLength(), 100);
        QCOMPARE(m_tela->campo<QPushButton>("bSalvar")->text(), QString("Salvar"));
        QCOMPARE(m_tela->campo<QPushButton>("bCopiaProduto")->text(), QString("Cop&iar"));
        // defaults of a new product
        QCOMPARE(m_tela->valor("idAtivo") + m_tela->valor("idMovEst") + m_tela->valor("idServPro")
                     + m_tela->valor("tpClassPro") + m_tela->valor("idOrigPro") + m_tela->valor("idSexo")
                     + m_tela->valor("idIAT") + m_tela->valor("idIPPT") + m_tela->valor("tpProFis"),
                 QString("SSPA0UTT00"));
        QCOMPARE(m_tela->campo<TQorNumericEdit>("qtBase")->Value(), Currency::fromInt(1));
        QCOMPARE(m_tela->campo<QLineEdit>("MaskDef")->text(), QString("9.99.999"));
    }

    void carregaPorCodigo()
    {
        // The rows the product refers to are inserted before it, so that the load finds their
        // descriptions to show beside the codes.
        m_amb->sql("insert into cadtipo (cdtipo, detipo) values ('001', 'REVENDA')");
        m_amb->sql("insert into cadmarca (cdmarca, demarca) values ('007', 'MARCA SETE')");
        m_amb->sql("insert into cadclsfis (cdclsfis, declsfis, vlipi, demasc, denuncm) values ('00001', 'CLS', 5, 'X', 'Y')");
        produto("000012", "1.01.012", ", cdtipo, cdmarca, nudiasvalidade, vlvenda, cdclsfis, denuncm, iddestipi",
                ", '001', '007', 30, 12.5, '00001', '1234', null");
        abre();
        carrega("12");
        QCOMPARE(m_tela->valor("cdPro"), QString("000012"));
        QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
        QCOMPARE(m_tela->valor("dePro"), QString("PRODUTO 000012"));
        QCOMPARE(m_tela->valor("deUnMed"), QString("UNIDADE"));
        QCOMPARE(m_tela->valor("deTipo"), QString("REVENDA"));
        // The classification row holds 'Y' as its denuncm and the product '1234'; the product's
        // own value is the one shown.
        QCOMPARE(m_tela->valor("deNuNcm"), QString("1234"));
        QCOMPARE(m_tela->valor("deClsFis"), QString("CLS"));
        QCOMPARE(m_tela->valor("cdUnMed_Prd"), QString("UN"));
        QCOMPARE(m_tela->campo<TQorNumericEdit>("vlVenda")->Value().toDouble(), 12.5);
        // The column was stored as null and the screen shows S.
        QCOMPARE(m_tela->valor("idDestIpi"), QString("S"));
        // The same column appears in more than one field, and the load must fill the copies as
        // well as the original.
        QCOMPARE(m_tela->valor("nuDiasValidade_copia1"), QString("30"));
        QCOMPARE(m_tela->valor("nuDiasValidade_copia2"), QString("30"));
        QCOMPARE(m_tela->valor("CdMarca_Copia1"), QString("007"));
        QCOMPARE(m_tela->valor("deMarca_Copia2"), QString("MARCA SETE"));
        QVERIFY(m_msgs->requests.isEmpty());

        // An unknown code typed over a loaded product must not keep that product's data: the
        // description is emptied, the defaults come back and the state turns to insert.
        carrega("77");
        QCOMPARE(m_tela->valor("cdPro"), QString("000077"));
        QCOMPARE(m_tela->XollaMain->Situacao, stInc);
        QVERIFY(m_tela->valor("dePro").isEmpty());
        QCOMPARE(m_tela->valor("idAtivo"), QString("S"));
    }

    // A product loaded and its description changed: back to the code by Shift+Tab and on by
    // Tab (the code unchanged), the description stays as typed and closing asks about it.
    void codigoMantidoGuardaODigitado()
    {
        produto("000012", "1.01.012");
        abre();
        digita(QStringLiteral("12"));
        tecla(Qt::Key_Tab);
        QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
        QWidget *codigo = m_tela->campo("cdPro");
        QWidget *descricao = m_tela->campo("dePro");
        // At most 40 Tabs, so that a description out of reach fails the check after the loop.
        // Inside it, the focus must stay within the screen.
        for (int i = 0; i < 40 && focado() != descricao; ++i) {
            QVERIFY(m_tela->isAncestorOf(focado()));
            tecla(Qt::Key_Tab);
        }
        QCOMPARE(focado(), descricao);
        // Selects the old description so that the typing replaces it instead of adding to it.
        tecla(Qt::Key_A, Qt::ControlModifier);
        digita(QStringLiteral("CAFE MOIDO"));
        // Done twice, because the second pass starts from a code field that was already left once
        // with changes pending.
        for (int vez = 0; vez < 2; ++vez) {
            for (int i = 0; i < 40 && focado() != codigo; ++i)
                tecla(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focado(), codigo);
            tecla(Qt::Key_Tab);
            QCOMPARE(m_tela->valor("dePro"), QString("CAFE MOIDO"));
            QCOMPARE(m_tela->valor("cdPro"), QString("000012"));
            QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
        }
        QVERIFY(m_msgs->requests.isEmpty());
        // Queues Cancel for the question on closing; the window must then stay open with the typed
        // text in place.
        m_msgs->answers = {QorAnswer::Cancel};
        QVERIFY(!m_tela->close());
        QCOMPARE(m_msgs->texts(), QStringList{"Salvar as alterações?"});
        QCOMPARE(m_tela->valor("dePro"), QString("CAFE MOIDO"));
    }

    // A load (record, descriptions, detail grids) reads on the connection's kept read
    // transaction: it starts no transaction of its own, so it waits for no commit.
    void cargaNaoAbreTransacao()
    {
        // Turns on more switches than init() does, among them those for phases, commissions and
        // child products, so that the load measured has more to read.
        chaves({"IDPRD_PLASTICO", "IDCADPRO_PRD", "IDPRD_FRIG", "IDCADPRO_FASES", "IDCADPRO_COMIS",
                "IDPROMOSTRAREFEICAO", "IDPROMOSTRACDPROFILHOS", "IDUSA_CLASS_PROD"});
        produto("000012", "1.01.012");
        produto("000013", "1.01.013");
        m_amb->sql("insert into CadProFil (cdProduto, CdFilial, IdMostrar) values ('000012', '01', 'S')");
        abre();
        // A first load takes place before counting, so that what is done once per screen does not
        // enter the count.
        carrega("13");
        // Each probe runs in a transaction of its own and returns its number. Firebird numbers
        // transactions in sequence for the whole database, so two probes with nothing started in
        // between differ by 1: after 500 comes 501.
        auto proxima = [this] { return m_amb->valor("select current_transaction from rdb$database").toLongLong(); };
        const qint64 antes = proxima();
        carrega("12");
        QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
        QCOMPARE(m_tela->valor("dePro"), QString("PRODUTO 000012"));
        QCOMPARE(proxima(), antes + 1); // only the probe itself
        QVERIFY(m_msgs->requests.isEmpty());
    }

    void carregaPorCodigoDeBarras()
    {
        produto("000012", "1.01.012", ", cdgtin", ", '7891234567895'");
        abre();
        // Thirteen digits cannot be a six-character product code; the value is found in cdgtin,
        // and the code field then shows 000012 instead of the barcode.
        carrega("7891234567895");
        QCOMPARE(m_tela->valor("cdPro"), QString("000012"));
        QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
    }

    void codigoDeGrupoNaoCarrega()
    {
        abre();
        // Code 2 is the subgroup inserted by init(), which shares the table with the products. It
        // is neither loaded nor taken as a new code, and no message is given.
        carrega("2");
        QCOMPARE(m_tela->XollaMain->Situacao, stNil);
        QVERIFY(m_tela->valor("dePro").isEmpty());
        QVERIFY(m_msgs->requests.isEmpty());
    }

    void codigoInexistente_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        // The tab expected in front after the refusal, so that the operator sees the field with
        // the wrong code.
        QTest::addColumn<QString>("aba");
        QTest::newRow("unidade") << "cdUnMed" << "Unidade de medida não cadastrada" << "tsGeral";
        QTest::newRow("localizacao") << "cdLocalidade" << "Localização não cadastrada" << "tsGeral";
        QTest::newRow("cor") << "cdCor" << "Cor não cadastrada" << "tsCarac";
        QTest::newRow("etiqueta") << "cdEtiq" << "Etiqueta não cadastrada" << "tsPrd";
        QTest::newRow("tipo") << "cdTipo" << "Tipo não cadastrado" << "tsGeral";
        QTest::newRow("ncm") << "cdClsFis" << "Código de classificação fiscal não cadastrado" << "tsFiscal";
        QTest::newRow("ecf") << "cdEcf" << "Código de alíquota de ECF não cadastrado" << "tsFiscal";
        QTest::newRow("apara") << "cdProApara" << "Produto não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo." << "tsPrd";
        QTest::newRow("marca") << "CdMarca_Copia1" << "Marca não cadastrada" << "tsCarac";
        QTest::newRow("material") << "cdMat" << "Material não Cadastrado" << "tsPrd";
        QTest::newRow("origem") << "cdOrigemA" << "Origem não cadastrada" << "tsPrd";
        QTest::newRow("cfop") << "cdCFOP" << "Código de CFOP não cadastrado" << "tsFiscal";
        QTest::newRow("fruta") << "CdFruta" << "Código de Fruta não Cadastrada." << "TsFrutas";
        QTest::newRow("variedade") << "CdVariedade" << "Código de Variedade não Cadastrada." << "TsFrutas";
        QTest::newRow("pesagem") << "CdPesagem" << "Código de Pesagem não Cadastrada." << "TsFrutas";
    }
    void codigoInexistente()
    {
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        QFETCH(QString, aba);
        abre();
        carrega("90");
        // No row with code 99 is inserted in the tables looked up, and leaving the field is what
        // sets off the search.
        em(campo, "99");
        QCOMPARE(m_msgs->texts(), QStringList{mensagem});
        QVERIFY(m_tela->XollaMain->Erro);
        // The local variable fetched from the row hides the method of the same name, hence the
        // this->.
        QCOMPARE(this->aba(), aba);
    }

    void codigoVazioNaoPulaOsOutros()
    {
        abre();
        novo();
        // Set directly, without typing or leaving the field, so the check on exit does not run and
        // the save has to find the unknown code.
        m_tela->atribui("CdFruta", "0099"); // an unknown fruit, with the sale CFOP left empty
        m_msgs->clear();
        salva();
        // The refusal is the second message of this save; value() gives an empty string, not a
        // crash, if there is just one.
        QCOMPARE(m_msgs->texts().value(1), QString("Código de Fruta não Cadastrada."));
        QCOMPARE(m_amb->valor("select count(*) from cadpro where tppro = 'P'"), QString("0"));
    }

    void obrigatorios()
    {
        abre();
        carrega("90");
        // With nothing but a code entered, the description is the first required field asked for,
        // and the focus moves to it.
        salva("cdPro");
        QCOMPARE(m_msgs->texts().last(), QString("Campo requerido"));
        QCOMPARE(focado(), m_tela->campo("dePro"));
        em("dePro", "CAFE");
        em("idServPro", QString(), false);
        // Type P makes the unit required, so the next refusal must land on cdUnMed.
        m_tela->atribui("idServPro", "P");
        salva();
        QCOMPARE(m_msgs->texts().last(), QString("Campo requerido"));
        QCOMPARE(focado(), m_tela->campo("cdUnMed"));
        // a service needs no unit
        m_tela->atribui("idServPro", "S");
        // The hierarchy is given now, so the missing unit is the one thing left that could stop
        // the save of type S.
        m_tela->atribui("deMasc", "1.01.001");
        m_msgs->clear();
        salva();
        QCOMPARE(m_msgs->texts(), QStringList{"Confirma inclusão/alteração do registro?"});
        QCOMPARE(m_amb->valor("select idservpro from cadpro where depro = 'CAFE'"), QString("S"));
    }

    void obrigatoriosPaf()
    {
        parametro("PAFCAMPOSOBRIGATORIOS", "S");
        abre();
        novo();
        salva();
        // novo() has filled the ordinary required fields, so the message comes from the extra ones
        // that the parameter turns on. The first of these without a value is cdEcf, on the fiscal
        // tab.
        QCOMPARE(m_msgs->texts().last(), QString("Campo requerido - Obrigatório para o Paf-Ecf"));
        QCOMPARE(m_msgs->requests.last().kind, QorMessageRequest::Warning);
        QCOMPARE(aba(), QString("tsFiscal"));
        QCOMPARE(focado(), m_tela->campo("cdEcf"));
    }

    void codigoAutomaticoEManual()
    {
        produto("000041", "1.01.041");
        abre();
        // With automatic codes, the 50 typed serves just to start a new product: the save gives
        // the highest existing code plus one, 41 + 1 = 000042.
        novo("50");
        salva();
        QCOMPARE(m_amb->valor("select depro from cadpro where cdpro = '000042'"), QString("CAFE"));
        QCOMPARE(m_tela->valor("cdPro"), QString("000042"));
        // Unlike the group screen, which goes blank, this one stays on the product just saved,
        // ready to change it.
        QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
        // The save also adds the product to the branch of the login, 01, marked to be shown.
        QCOMPARE(m_amb->valor("select cdfilial || idmostrar from cadprofil where cdproduto = '000042'"), QString("01S"));
        // No barcode was typed, so the column gets the new code itself.
        QCOMPARE(m_amb->valor("select cdgtin from cadpro where cdpro = '000042'"), QString("000042"));
        QCOMPARE(m_amb->valor("select tpespes || tppro from cadpro where cdpro = '000042'"), QString("VP"));
        QVERIFY(m_amb->valor("select dtcad from cadpro where cdpro = '000042'") != QString());
    }

    void codigoManual()
    {
        chaves({"IDCADPRO_CODMANUAL"});
        abre();
        QVERIFY(m_tela->Configuracao().codigoManual());
        novo("");
        salva();
        QCOMPARE(m_msgs->texts().last(), QString("Código de Produto Requerido."));
        // A refused save leaves the screen in insert mode, so the product can be completed without
        // starting again.
        QCOMPARE(m_tela->XollaMain->Situacao, stInc);
        QCOMPARE(m_amb->valor("select count(*) from cadpro where tppro = 'P'"), QString("0"));
        em("cdPro", "50");
        em("deMasc", "1.01.001");
        em("dePro", "CAFE");
        em("cdUnMed", "UN");
        salva();
        // The code typed is the one used, filled with zeros to six characters, and not the next
        // number.
        QCOMPARE(m_amb->valor("select depro from cadpro where cdpro = '000050'"), QString("CAFE"));
    }

    // F2 pressed in the field being typed leaves it first, as Tab would: the description
    // fills "Desc. NF" and the product is saved; a unit its exit refuses stops the save
    // before its question.
    void f2NoCampoDigitado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("descricao") << "dePro" << "LENTILHA" << "";
        QTest::newRow("unidade recusada") << "cdUnMed" << "XX" << "Unidade de medida não cadastrada";
    }
    void f2NoCampoDigitado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        abre();
        carrega("");
        QCOMPARE(m_tela->XollaMain->Situacao, stInc);
        em("deMasc", "1.01.001");
        // The field under test is skipped here and typed last, so that it is the one holding the
        // focus when F2 comes.
        if (campo != QLatin1String("dePro"))
            em("dePro", "CAFE");
        if (campo != QLatin1String("cdUnMed"))
            em("cdUnMed", "UN");
        m_msgs->clear();
        // The false keeps the cursor in the field; whatever its exit does must now be caused by
        // F2.
        em(campo, texto, false);
        tecla(Qt::Key_F2);
        if (mensagem.isEmpty()) {
            QCOMPARE(m_msgs->texts(), QStringList{"Confirma inclusão/alteração do registro?"});
            QCOMPARE(m_amb->valor("select depro || '|' || depronf from cadpro where tppro = 'P'"),
                     QString("LENTILHA|LENTILHA"));
        } else {
            // One message in all: the refused unit stopped the save before the confirmation was
            // asked.
            QCOMPARE(m_msgs->texts(), QStringList{mensagem});
            QTRY_COMPARE(focado(), m_tela->campo(campo));
            QCOMPARE(m_amb->valor("select count(*) from cadpro where tppro = 'P'"), QString("0"));
        }
    }

    // Codes typed by hand, a new product typed without one: F2 gives "Código" back, takes
    // no reference number, and the code then typed and left keeps everything typed, to be
    // saved with the next number.
    void codigoManualDevolvido()
    {
        chaves({"IDCADPRO_CODMANUAL", "IDCDPROREFINCREMENTAR"});
        m_amb->sql("alter sequence SQ_CADPRO_CDPROREF restart with 788");
        abre();
        novo("");
        // The price is not left by Tab; the salva() after it moves the focus to the description,
        // which makes the exit happen.
        em("vlVenda", "3", false);
        salva();
        QCOMPARE(m_msgs->texts().last(), QString("Código de Produto Requerido."));
        QTRY_COMPARE(focado(), m_tela->campo("cdPro"));
        // gen_id() with step 0 reads the sequence without advancing it, so 788 shows that the
        // refused save took no number.
        QCOMPARE(m_amb->valor("select gen_id(SQ_CADPRO_CDPROREF, 0) from rdb$database"), QString("788"));
        QCOMPARE(m_amb->valor("select count(*) from cadpro where tppro = 'P'"), QString("0"));
        // Typed without em(), because the focus itself is under test: the refusal must have
        // brought it back to the code.
        digita("50");
        tecla(Qt::Key_Tab);
        QCOMPARE(m_tela->XollaMain->Situacao, stInc);
        QCOMPARE(m_tela->valor("dePro"), QString("CAFE"));
        QCOMPARE(m_tela->valor("deMasc"), QString("1.01.001"));
        QCOMPARE(m_tela->valor("cdUnMed"), QString("UN"));
        salva();
        // The reference is 789, one past 788, so the two saves together took a single number. The
        // cast drops the decimals of the price to make the text easy to compare.
        QCOMPARE(m_amb->valor("select depro || '|' || cdunmed || '|' || cast(vlvenda as integer) || '|' || cdproref "
                              "from cadpro where cdpro = '000050'"),
                 QString("CAFE|UN|3|789"));
    }

    // The automatic code one past its six characters: said in words, nothing written and no
    // reference number taken; what was typed stays.
    void codigoAutomaticoQueNaoCabe()
    {
        chaves({"IDCDPROREFINCREMENTAR"});
        m_amb->sql("alter sequence SQ_CADPRO_CDPROREF restart with 788");
        // The highest code in six digits; the next, 1000000, has seven.
        produto("999999", "1.01.999");
        abre();
        novo();
        salva();
        QCOMPARE(m_msgs->texts().last(), QString("O código de produto 1000000 não cabe nos 6 caracteres do código: a "
                                                 "numeração dos produtos chegou ao fim. Nada foi gravado."));
        QCOMPARE(m_msgs->requests.last().kind, QorMessageRequest::Warning);
        QCOMPARE(m_amb->valor("select count(*) from cadpro where depro = 'CAFE'"), QString("0"));
        QCOMPARE(m_amb->valor("select gen_id(SQ_CADPRO_CDPROREF, 0) from rdb$database"), QString("788"));
        // Still in insert mode with the description in place: the refusal discards nothing of what
        // was typed.
        QCOMPARE(m_tela->XollaMain->Situacao, stInc);
        QCOMPARE(m_tela->valor("dePro"), QString("CAFE"));
    }

    // The automatic numbering near its end: after a new product is saved, a warning says how
    // many codes are left when fewer than 10,000 are; the product is saved all the same.
    void codigosRestantesDitosAoSalvar_data()
    {
        // The highest code before the save. The new product gets the next one, and what is left is
        // 999999 minus that: from 989998 the new code is 989999 and 10,000 remain, which gives no
        // warning; from 989999 it is 990000 and 9,999 remain, which does.
        QTest::addColumn<QString>("ultimo");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("10.000 left") << "989998" << QString();
        QTest::newRow("9.999 left") << "989999"
                                   << "Restam 9.999 códigos de produto: a numeração automática dos produtos termina em 999999.";
        // Here the new code is 999997, so 999998 and 999999 remain. The rows after it check the
        // singular wording and the case with none left.
        QTest::newRow("two left") << "999996" << "Restam 2 códigos de produto: a numeração automática dos produtos termina em 999999.";
        QTest::newRow("one left") << "999997" << "Resta 1 código de produto: a numeração automática dos produtos termina em 999999.";
        QTest::newRow("the last one") << "999998"
                                      << "Não resta nenhum código de produto: a numeração automática dos produtos chegou a 999999.";
    }
    void codigosRestantesDitosAoSalvar()
    {
        QFETCH(QString, ultimo);
        QFETCH(QString, aviso);
        chaves({});
        produto(ultimo, "1.01.999");
        abre();
        novo();
        salva();
        // No zero filling is needed, as the codes in these rows already have six digits.
        const QString codigo = QString::number(ultimo.toInt() + 1);
        QTRY_COMPARE(m_amb->valor("select count(*) from cadpro where cdpro = '" + codigo + "' and depro = 'CAFE'"), QString("1"));
        if (aviso.isEmpty()) {
            // The confirmation question does not contain "código", so any message found by the
            // filter would be an unwanted warning.
            QVERIFY2(m_msgs->texts().filter("código").isEmpty(), qPrintable(m_msgs->texts().join(u'|')));
        } else {
            QTRY_COMPARE(m_msgs->texts().value(m_msgs->texts().size() - 1), aviso);
            QCOMPARE(m_msgs->requests.last().kind, QorMessageRequest::Warning);
        }
        QCOMPARE(m_tela->valor("cdPro"), codigo);
    }

    // A switch never set (NULL, as a save of the configuration screen left the conversion one)
    // is off and leaves the others as they are: the code is still typed by hand.
    void chaveNulaNaoDesligaAsOutras()
    {
        chaves({"IDCADPRO_CODMANUAL", "IDPRD_PLASTICO"});
        // Run after chaves(), which writes 'S' or 'N' in the columns of its list and would
        // overwrite the null.
        m_amb->sql("update sysconfig set IDCONV_PROD = NULL");
        abre();
        // One entry more than the 26 names in kChaves. A null that dropped its entry would shorten
        // the list and shift the positions that follow.
        QCOMPARE(m_tela->Configuracao().cdX.size(), 27);
        QVERIFY(m_tela->Configuracao().codigoManual());
        QVERIFY(m_tela->Configuracao().posicao(1));
        // Position 4 is IDCONV_PROD, the switch set to null, which reads as off; position 1,
        // IDPRD_PLASTICO, stays on.
        QVERIFY(!m_tela->Configuracao().posicao(4));
        novo("");
        salva();
        QCOMPARE(m_msgs->texts().last(), QString("Código de Produto Requerido."));
        QCOMPARE(m_amb->valor("select count(*) from cadpro where tppro = 'P'"), QString("0"));
    }

    void referencia()
    {
        chaves({"IDCDPROREFINCREMENTAR"});
        parametro("IDCDPROREF_PADRAO", "EAN13", "12");
        m_amb->sql("alter sequence SQ_CADPRO_CDPROREF restart with 788");
        abre();
        novo();
        salva();
        // The sequence goes from 788 to 789, and with 12 as the second value of the parameter the
        // number is filled with zeros to twelve characters.
        QCOMPARE(m_amb->valor("select cdproref from cadpro where depro = 'CAFE'"), QString("000000000789"));
    }

    void dataDoPrecoSoPeloCampoDoPreco()
    {
        produto("000012", "1.01.012");
        abre();
        carrega("12");
        em("vlVenda", "3", false);
        // F2 is pressed in the price field itself, and this save must write the date of the price
        // change.
        salva("vlVenda");
        QVERIFY(!m_amb->valor("select dtaltvlvenda from cadpro where cdpro = '000012'").isEmpty());
        // Puts a known old date in the row behind the screen's back. The next save, made from the
        // description, must leave 2020 there; a date written on each save would show the current
        // year.
        m_amb->sql("update cadpro set dtaltvlvenda = '01.01.2020 00:00:00' where cdpro = '000012'");
        salva("dePro");
        QCOMPARE(m_amb->valor("select extract(year from dtaltvlvenda) from cadpro where cdpro = '000012'"), QString("2020"));
        QCOMPARE(m_amb->valor("select vlvenda from cadpro where cdpro = '000012'"), QString("3"));
        QVERIFY(!m_amb->valor("select dtaltreg from cadpro where cdpro = '000012'").isEmpty());
    }

    // Service life in hours and the base time show and take hours and minutes; the
    // column keeps the number the field shows without its colon (2:30 is 230).
    void horas_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("life, with colon") << "vdUtilHr" << "2:30" << "2:30" << "230";
        // Without a colon the last two digits are the minutes: 230 is read as 2:30.
        QTest::newRow("life, digits only") << "vdUtilHr" << "230" << "2:30" << "230";
        // A single digit counts as minutes, so 5 shows as 0:05 and is stored as 5.
        QTest::newRow("life, minutes only") << "vdUtilHr" << "5" << "0:05" << "5";
        // Hours are not limited to a day: 1500:00 loses its colon and is stored as 150000.
        QTest::newRow("life, many hours") << "vdUtilHr" << "1500:00" << "1500:00" << "150000";
        QTest::newRow("base, with colon") << "hrBase" << "12:45" << "12:45" << "1245";
        QTest::newRow("base, empty") << "hrBase" << "" << "0:00" << "0";
    }
    void horas()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, gravado);
        // Turns on the switches for the two fields under test, since the names replace those
        // chosen in init().
        chaves({"IDMOSTRA_VIDAUTIL", "IDCADPRO_PRDS", "IDCADPRO_PRD"});
        produto("000012", "1.01.012");
        abre();
        carrega("12");
        auto *e = qobject_cast<TQorNumericEdit *>(m_tela->campo(campo));
        QVERIFY(e);
        QCOMPARE(e->text(), QString("0:00"));
        em(campo, digitado);
        QCOMPARE(e->text(), mostrado);
        salva(campo);
        // The column has the same name as the field, so campo serves for both; the cast removes
        // the decimals before the text is compared.
        QCOMPARE(m_amb->valor(QStringLiteral("select cast(%1 as integer) from cadpro where cdpro = '000012'").arg(campo)),
                 gravado);
        // loaded again, the stored number shows as hours
        em("cdPro", "", false);
        // Clears the screen first: a code typed again unchanged keeps what is on the screen, and
        // the value would then not come from the database.
        tecla(Qt::Key_F5);
        carrega("12");
        QCOMPARE(e->text(), mostrado);
    }

    void recusasDoSalvar_data()
    {
        QTest::addColumn<QString>("hierarquia");
        QTest::addColumn<QString>("mensagem");
        // 1.01 is the subgroup inserted by init(). It is also short of the last level, so the row
        // shows that the duplicate is reported first.
        QTest::newRow("517") << "1.01" << "Já existe um produto/grupo com a hierarquia especificada";
        const QString ultimo = "Um produto deve estar somente no último nível da hierarquia, com os dígitos da máscara "
                               "9.99.999: o último nível tem 3 dígitos (ex.: 1.01.001).";
        // Two levels where a product needs the three of the mask, and no row has 1.02, so the
        // duplicate check does not step in.
        QTest::newRow("526") << "1.02" << ultimo;
        QTest::newRow("526 niveis demais") << "1.02.001.1" << ultimo;
        // Three levels, but the last has one digit where the mask asks for three.
        QTest::newRow("526 digitos de menos") << "1.01.1" << ultimo;
        // Well formed and not taken, but there is no group 1.05 to hold it.
        QTest::newRow("grupo inexistente") << "1.05.001" << "Grupo de produtos não cadastrado";
    }
    void recusasDoSalvar()
    {
        QFETCH(QString, hierarquia);
        QFETCH(QString, mensagem);
        abre();
        novo(QString(), hierarquia);
        salva();
        QCOMPARE(m_msgs->texts().last(), mensagem);
        // Each refusal must show the general tab and put the cursor in the hierarchy, although F2
        // was pressed in the description.
        QCOMPARE(aba(), QString("tsGeral"));
        QCOMPARE(focado(), m_tela->campo("deMasc"));
        QCOMPARE(m_amb->valor("select count(*) from cadpro where tppro = 'P'"), QString("0"));
    }

    void pontoFinalRetirado()
    {
        abre();
        novo(QString(), "1.01.001.");
        salva();
        QCOMPARE(m_amb->valor("select demasc from cadpro where depro = 'CAFE'"), QString("1.01.001"));
    }

    void referenciaRepetida()
    {
        chaves({"IDCADPRO_VALIDA_REFER"});
        produto("000012", "1.01.012", ", cdproref", ", 'ABC'");
        abre();
        novo();
        em("cdProRef", "ABC");
        QCOMPARE(m_msgs->texts().last(), QString("Já existe um produto com este código de referência"));
        // On leaving the field, the repeated reference is just a warning and sets no error, so the
        // operator can go on; the save is what refuses it.
        QVERIFY(!m_tela->XollaMain->Erro);
        salva();
        QCOMPARE(m_msgs->texts().last(), QString("Já existe um produto com este código de referência"));
        QCOMPARE(m_amb->valor("select count(*) from cadpro where depro = 'CAFE'"), QString("0"));
    }

    // The mark of a product import stops product saves while its holder's connection
    // lives; a mark left by a connection that is gone (the program closed or killed while
    // the server did not answer) is taken away by the next save, which goes on. A mark
    // naming no holder stops saves as always.
    void importacaoEmCurso_data()
    {
        // Who holds the mark: 0 nobody, 1 a live connection, 2 a connection closed before the
        // save, 3 a live connection whose user name in the mark is another.
        QTest::addColumn<int>("dono");
        QTest::addColumn<bool>("impede");
        QTest::newRow("mark without holder") << 0 << true;
        QTest::newRow("mark of a live connection") << 1 << true;
        QTest::newRow("mark of a connection gone") << 2 << false;
        QTest::newRow("mark of another database user") << 3 << true;
    }
    void importacaoEmCurso()
    {
        QFETCH(int, dono);
        QFETCH(bool, impede);
        parametro("IDIMPORTPRO_MOSTRABOTAO", "S");
        // the import's connection: another computer's
        std::unique_ptr<fb::Attachment> outro = m_amb->banco.database().attach();
        // Asked through the second connection itself, so the mark carries that connection's number
        // and user, not those of the one the screen works on.
        const QString conexao = qortest::scalar(*outro, "select current_connection from rdb$database").trimmed();
        const QString usuario = qortest::scalar(*outro, "select current_user from rdb$database").trimmed();
        if (dono == 0)
            parametro("IMPORTANDO", "S");
        else
            m_amb->sql(QStringLiteral("insert into sysparam (cdparam, vlparam1, vlparam2, vlparam3) values ('IMPORTANDO', "
                                      "'S', '%1', '%2')")
                           .arg(conexao, dono == 3 ? QStringLiteral("OUTRO") : usuario));
        if (dono == 2)
            outro->detach();
        // Makes sure of the starting point: the server must list the connection in the rows where
        // it lives and no longer list it once detached, or the test would prove nothing.
        QVERIFY(m_amb->valor("select count(*) from mon$attachments where mon$attachment_id = " + conexao)
                == (dono == 2 ? QString("0") : QString("1")));
        abre();
        novo();
        salva();
        const QString aviso = QStringLiteral("Procedimento de Importação em Execução.\r\nAguarde esse procedimento "
                                             "finalizar para poder alterar o Cadastro de Produtos.");
        QCOMPARE(m_msgs->texts().contains(aviso), impede);
        QCOMPARE(m_amb->valor("select count(*) from cadpro where depro = 'CAFE'"), impede ? QString("0") : QString("1"));
        // A mark that stops the save stays in place, while the one of the closed connection must
        // be gone after it.
        QCOMPARE(m_amb->valor("select count(*) from sysparam where cdparam = 'IMPORTANDO'"),
                 impede ? QString("1") : QString("0"));
    }

    void insercaoQueFalhaDepoisBoa()
    {
        m_amb->sql("create exception e_teste 'inclusao recusada'");
        // The trigger refuses a single description, FALHA, so the same screen can fail once and
        // then succeed with another.
        m_amb->sql("create trigger t_teste for cadpro before insert as begin "
                   "if (new.depro = 'FALHA') then exception e_teste; end");
        abre();
        novo();
        em("dePro", "FALHA");
        salva();
        QVERIFY(m_msgs->texts().last().startsWith("Ocorreu o seguinte erro na execução: "));
        QCOMPARE(m_tela->XollaMain->Situacao, stInc);
        em("dePro", "BOM");
        salva();
        QCOMPARE(m_amb->valor("select count(*) from cadpro where tppro = 'P'"), QString("1"));
        // One branch row for the one product saved: the failed attempt left none behind.
        QCOMPARE(m_amb->valor("select count(*) from cadprofil"), QString("1"));
        QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
        // a second save updates the same row
        salva();
        QCOMPARE(m_amb->valor("select count(*) from cadpro where tppro = 'P'"), QString("1"));
    }

    void identificadorMarcadoEDesmarcado()
    {
        chaves({"idCadPro_ProdIdent_Hier"});
        produto("000010", "1.01.001");
        produto("000011", "1.01.002");
        abre();
        QVERIFY(m_tela->Configuracao().identificadorHierarquia());
        carrega("10");
        m_tela->campo<QCheckBox>("idDemascIdent")->click();
        // The identifier takes the hierarchy of the group, 1.01.001 without its last level, and
        // names the product itself as the one that stands for it.
        QCOMPARE(m_tela->valor("deMascIdent"), QString("1.01"));
        QCOMPARE(m_tela->valor("cdProIdent"), QString("000010"));
        // The hierarchy is locked while the product is the identifier, since the mark is tied to
        // the group it is in.
        QVERIFY(!m_tela->campo("deMasc")->isEnabled());
        salva();
        // Saving product 10 also writes its code in product 11, which shares group 1.01. The
        // coalesce() shows a dash for a null, which would otherwise blank out that product's entry
        // in the list.
        QCOMPARE(m_amb->valor("select list(cdpro || '=' || coalesce(cdproident, '-'), ' ') from "
                              "(select cdpro, cdproident from cadpro where tppro = 'P' order by cdpro)"),
                 QString("000010=000010 000011=000010"));
        m_tela->campo<QCheckBox>("idDemascIdent")->click();
        QVERIFY(m_tela->valor("deMascIdent").isEmpty());
        salva();
        // Taking the mark off clears the column in both products, and not just in the one on the
        // screen.
        QCOMPARE(m_amb->valor("select count(*) from cadpro where cdproident is not null"), QString("0"));
    }

    void segundoIdentificadorRecusado()
    {
        chaves({"idCadPro_ProdIdent_Hier"});
        // Product 10 is stored as the identifier of 1.01 already, so marking 11 in the same group
        // has to be refused.
        produto("000010", "1.01.001", ", demascident, cdproident", ", '1.01', '000010'");
        produto("000011", "1.01.002");
        abre();
        carrega("11");
        m_tela->campo<QCheckBox>("idDemascIdent")->click();
        QVERIFY(m_msgs->texts().last().startsWith("A Hierarquia Já Possui um Produto Identificador ou Genérico.\r\n\r\n-> 000010 - "));
        // The click is undone: the box goes back to unmarked and the identifier stays empty, so a
        // later save carries nothing over.
        QVERIFY(!m_tela->campo<QCheckBox>("idDemascIdent")->isChecked());
        QVERIFY(m_tela->valor("deMascIdent").isEmpty());
    }

    void custoComMarkup_data()
    {
        QTest::addColumn<int>("markup");
        QTest::addColumn<QString>("cmv");
        // The markup is a share of the result and not an addition to the cost: 8 / (1 - 0.20) =
        // 10, where adding 20% would give 9.6.
        QTest::newRow("20") << 20 << "10.000";
        // At 100 the divisor 1 - 1.00 is zero; the field must show 0 instead of failing on the
        // division.
        QTest::newRow("100") << 100 << "0.000";
    }
    void custoComMarkup()
    {
        QFETCH(int, markup);
        QFETCH(QString, cmv);
        m_amb->sql(QStringLiteral("update admconfig set pemarkup = %1").arg(markup));
        // The right that makes custoCmv true for the user logged in; like the markup, it is stored
        // before the screen opens.
        m_amb->sql("insert into admacessoesp (cdusua, nuseq, nmacessoesp, idok) values ('adm', '01', 'CUSTO CMV', 'S')");
        produto("000012", "1.01.012", ", vlcstins", ", 8");
        abre();
        QVERIFY(m_tela->Configuracao().custoCmv);
        carrega("12");
        QCOMPARE(m_tela->campo<TQorNumericEdit>("vlCstCmv")->Value().toDouble(), cmv.toDouble());
        QCOMPARE(m_tela->campo<TQorNumericEdit>("vlCstTot")->Value(), Currency::fromInt(8));
    }

    void limparVoltaAosPadroes()
    {
        // Stored with M, different from the default U, so that the check after F5 tells a restored
        // default from a value left over.
        produto("000012", "1.01.012", ", idsexo", ", 'M'");
        abre();
        carrega("12");
        QCOMPARE(m_tela->valor("idSexo"), QString("M"));
        tecla(Qt::Key_F5);
        QCOMPARE(m_tela->XollaMain->Situacao, stNil);
        QVERIFY(m_tela->valor("cdPro").isEmpty());
        QVERIFY(m_tela->valor("dePro").isEmpty());
        QCOMPARE(m_tela->valor("idSexo"), QString("U"));
        QCOMPARE(focado(), m_tela->campo("cdPro"));
    }

    void navegacaoSemGrupos()
    {
        produto("000010", "1.01.001");
        produto("000011", "1.01.002");
        abre();
        // Ctrl+F7 goes to the first product: codes 000001 and 000002 are groups and are passed
        // over.
        tecla(Qt::Key_F7, Qt::ControlModifier);
        QCOMPARE(m_tela->valor("cdPro"), QString("000010"));
        tecla(Qt::Key_F8);
        QCOMPARE(m_tela->valor("cdPro"), QString("000011"));
        // Ctrl+F8 goes to the last product, which is the one already loaded, so the screen stays
        // on it in edit mode.
        tecla(Qt::Key_F8, Qt::ControlModifier);
        QCOMPARE(m_tela->valor("cdPro"), QString("000011"));
        QCOMPARE(m_tela->XollaMain->Situacao, stAlt);
    }

    void descricaoCopiadaParaNotaFiscal()
    {
        abre();
        carrega("90");
        em("dePro", "ARROZ");
        QCOMPARE(m_tela->valor("deProNF"), QString("ARROZ"));
        em("deProNF", "ARROZ TIPO 1");
        // The invoice description was changed by hand, so a new description must no longer
        // overwrite it.
        em("dePro", "FEIJAO");
        QCOMPARE(m_tela->valor("deProNF"), QString("ARROZ TIPO 1"));
    }

    void limitar()
    {
        abre();
        // Applied to a screen already open, so the tab has to disappear without building the
        // screen again.
        m_tela->pAjustaTela(nullptr, "LIMITAR");
        QVERIFY(m_tela->Configuracao().limitado);
        QVERIFY(!m_tela->PC->isTabVisible(m_tela->PC->indexOf(m_tela->campo("tsComp"))));
    }
};
QOR_DB_TEST(TestCadPro)

#include "tst_cadpro.moc"
