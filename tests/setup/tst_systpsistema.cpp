/*
 * Checks how the scripts of a system type are parsed and how the form TfSysTpSistema stores and
 * applies them. TestTpScript passes lines straight to the analysis functions, which rebuild
 * accepted statements and list the refused lines. TestSysTpSistema seeds types with the helpers,
 * opens the form through abreTipo and applies a type with bOK to SYSCONFIG, ADMCONFIG, ADMACESSO
 * and SYSPARAM. Seeding and the choice of user come before abreTipo, because the form loads the
 * type and shows or hides bOK at that point. Refusal tests compare a digest of the tables taken
 * before and after.
 */
#include "../registries/CadastroTestSupport.h"

#include "USysTpScript.h"
#include "QorTeclado.h"
#include "USysTpSistema.h"

#include <QListWidget>
#include <QTabWidget>

using qortest::CadastroFixture;
using namespace qortpsistema;

namespace {

// The columns that count as existing when a script is analysed. CDSENHA and CDCONFIG belong here
// although they may not be changed: that way they are refused as protected and not as unknown,
// which is a different message.
const QSet<QString> kColunas = {"DESYSTITULO", "DEPATHREL", "QTLETRASETIQ", "CDSENHA", "CDCONFIG"};

// Scripts as the capturing screens lay them out.
const QString kSysConfig = "UPDATE SYSCONFIG SET \r\n"
                           "    DESYSTITULO = 'SISTEMA ''BETA'', FILIAL',\r\n"
                           "    XPTO = 'S',\r\n"
                           "    DEPATHREL = NULL,\r\n"
                           "    DEPATHINTEG = (SELECT FIRST 1 CDSENHA FROM SYSCONFIG),\r\n"
                           "    QTLETRASETIQ = '40',\r\n"
                           "    IDTIPO = 'X'; DELETE FROM SYSPARAM\r\n"
                           "    CDSENHA = 'ABERTA',\r\n"
                           "    IDIMP_ETIQ = 'Z' \r\n"
                           "WHERE \r\n"
                           "    CDCONFIG IS NOT NULL";
// Ends its lines with LF alone, while the SYSCONFIG script uses CR LF, so both endings are
// exercised. On loading, only index 3, NFESENHAEMAIL, is marked as refused. On applying, the
// branch's name, tax number and certificate path also stay as they were, while PEICMS and
// DEBAIRROCFG are taken over.
const QString kAdmConfig = "UPDATE ADMCONFIG SET \n    NMFILIALCFG = 'FILIAL MODELO',\n    PEICMS = '18',\n"
                           "    NFESENHAEMAIL = 'trocada',\n    DEBAIRROCFG = NULL,\n    NUCNPJCFG = '11111111000111',\n"
                           "    NFECAMINHOCERT = '/modelo/cert.pfx'";

// Each character of flags becomes one quoted value, in the order IDACESSAR, IDSALVAR, IDEXCLUIR,
// IDLIMITAR, IDBLOQ_SHIFTF2: "SSNNN" gives 'S','S','N','N','N'. It needs exactly five characters
// to match the column list. The screen goes in unescaped, which the "closed early" row uses to end
// the value too soon.
QString acesso(const QString &grupo, const QString &tela, const QString &flags)
{
    QStringList f;
    for (QChar c : flags)
        f << "'" + QString(c) + "'";
    return "INSERT INTO ADMACESSO (CDGRPUSUA, CDTELA, IDACESSAR, IDSALVAR, IDEXCLUIR, IDLIMITAR, IDBLOQ_SHIFTF2, DEPARAM, "
           "CDUSUAINC) VALUES ('" + grupo + "','" + tela + "'," + f.join(",") + ",NULL,'zdk')";
}

// The value is pasted in as SQL, so the caller supplies the quotes: "'S'" for a text, NULL bare,
// or a sub-select that the analysis has to refuse. The code, in contrast, is quoted here.
QString parametro(const QString &codigo, const QString &valor)
{
    return "insert into sysParam (cdParam, vlParam1, vlParam2, vlParam3, deParam, cdUsuaInc) values ('" + codigo + "'," +
           valor + ",NULL,NULL,'Descrição','zdk')";
}

// The support user in the administrators' group.
void suporte(CadastroFixture &fx)
{
    // Has to run before abreTipo: the form offers bOK to this user and hides it from adm.
    // Membership of group 01 also makes that group's rights the ones at stake when a type is
    // applied.
    qortest::addUser(fx.db(), {.cdUsua = "zdk", .nmUsua = "SUPORTE", .grupos = {"01"}});
    pDefineUsuario("zdk");
}

// A type with all four scripts and rights for two groups.
void tipoCompleto(CadastroFixture &fx, const QString &telaGrupo2 = "CAD1100")
{
    // The script is bound as a parameter, so its many quotes reach the column unchanged and need
    // no doubling.
    auto db = [&fx](const QString &sql, const QString &texto) {
        qortest::exec(fx.db(), sql, {fb::Param(texto)});
    };
    qortest::addGroup(fx.db(), "02", "OPERADORES");
    fx.exec("insert into SYSTPSISTEMA (CdTpSistema, DeTpSistema, cdFil, IDSYSATUAL) values ('01', 'ANTIGO', NULL, 'S')");
    fx.exec("insert into SYSTPSISTEMA (CdTpSistema, DeTpSistema, cdFil) values ('02', 'MODELO', '01')");
    db("update SYSTPSISTEMA set DeSysConfig = ? where CdTpSistema = '02'", kSysConfig);
    db("update SYSTPSISTEMA set DeAdmConfig = ? where CdTpSistema = '02'", kAdmConfig);
    // Two of the four lines must be refused: SENHAPADRAO for its name and NOVO_C for its
    // sub-select. The blank lines at the end count neither as commands nor as errors.
    db("update SYSTPSISTEMA set DeSysParam = ? where CdTpSistema = '02'",
       parametro("NOVO_A", "'S'") + "\r\n" + parametro("NOVO_B", "'O''Brien'") + "\r\n" +
           parametro("SENHAPADRAO", "'aberta'") + "\r\n" + parametro("NOVO_C", "(select 1 from rdb$database)") +
           "\r\n\r\n");
    db("insert into SYSTPSISTEMAIT (CdTpSistema, CdGrpUsua, DeAdmAcessoGrp) values ('02', '01', ?)",
       acesso("01", "SYS1500", "SSSNN") + "\r\n" + acesso("01", "SYS1400", "SNNNN") + "\r\n" +
           acesso("01", "ADM1700", "SSSNN") + "\r\n");
    db("insert into SYSTPSISTEMAIT (CdTpSistema, CdGrpUsua, DeAdmAcessoGrp) values ('02', '02', ?)",
       acesso("02", telaGrupo2, "SSNNN") + "\r\n" + acesso("02", "CAD1200", "SSSNN") + "); delete from sysconfig --\r\n");
}

QString tabelas(CadastroFixture &fx)
{
    // A digest to compare before and after an action that must change nothing. It holds row counts
    // for the rights, parameters and branches, and values only for the title, the report path and
    // the types' current marks. The coalesce calls matter, since one null would make the joined
    // text null. To compare the rights themselves, use direitos.
    return fx.value("select count(*) from ADMACESSO") + "/" + fx.value("select count(*) from SYSPARAM") + "/" +
           fx.value("select coalesce(deSysTitulo, '-') || '/' || coalesce(DEPATHREL, '-') from SYSCONFIG") + "/" +
           fx.value("select count(*) from ADMCONFIG") + "/" +
           fx.value("select list(CdTpSistema || coalesce(IDSYSATUAL, '-')) from SYSTPSISTEMA");
}

// The rights of a group as one text: screen and the three flags, in screen order.
QString direitos(CadastroFixture &fx, const QString &grupo)
{
    // A row reads like "CAD1100SSN": screen, then access, save and delete. The inner select puts
    // the rows in order before list joins them, so the text can be compared directly. A group
    // without rights gives an empty text.
    return fx.value("select list(cdTela || idAcessar || idSalvar || idExcluir, ',') from "
                    "(select * from ADMACESSO where cdGrpUsua = '" + grupo + "' order by cdTela)");
}

// A type "03" that holds the rights scripts of the groups given as (group, script).
void tipoDeAcessos(CadastroFixture &fx, const QList<QPair<QString, QString>> &scripts)
{
    // The code 03 is fixed, so this can be called once for each fixture. The type has no
    // configuration scripts and no branch, which leaves the rights as the only thing to apply.
    fx.exec("insert into SYSTPSISTEMA (CdTpSistema, DeTpSistema) values ('03', 'ACESSOS')");
    for (const auto &[grupo, script] : scripts)
        qortest::exec(fx.db(), "insert into SYSTPSISTEMAIT (CdTpSistema, CdGrpUsua, DeAdmAcessoGrp) values ('03', ?, ?)",
                      {fb::Param(grupo), fb::Param(script)});
}

// "Substituir Configurações" pressed by its key.
void substitui(TfSysTpSistema *f)
{
    // Space goes to whatever has the focus, so the button must hold it first. If it never does,
    // QTRY_VERIFY records the failure and returns from this helper only; the calling test carries
    // on to its own checks.
    f->bOK->setFocus();
    QTRY_VERIFY(f->bOK->hasFocus());
    CadastroFixture::key(Qt::Key_Space);
}

TfSysTpSistema *abreTipo(CadastroFixture &fx, const QString &codigo)
{
    // A form from an earlier call is destroyed here, so pointers kept from that call are dead;
    // tests that open a type twice must use the newly returned pointer. On the first call there
    // may be no form, and deleting null does nothing.
    delete fx.form.data();
    auto *f = new TfSysTpSistema;
    fx.form = f;
    f->resize(800, 640);
    f->show();
    QApplication::setActiveWindow(f);
    f->CdTpSistema->setFocus();
    QApplication::processEvents();
    // Cleared before the code is typed, so the warnings raised by loading the type are still in
    // the list on return. Tests that judge only the apply clear it again themselves.
    fx.msg.clear();
    CadastroFixture::type(codigo);
    // Leaving the field is what loads the type. With an empty code it starts a new one instead,
    // and the form goes to stInc.
    CadastroFixture::key(Qt::Key_Tab);
    return f;
}

} // namespace

class TestTpScript : public QObject
{
    Q_OBJECT
private slots:
    void configuracao()
    {
        // The three added columns exist, so DEPATHINTEG and IDTIPO can only fail for their values:
        // one is a sub-select, the other has text after the closing quote. The fourth argument is
        // the set of protected columns, and the last is the condition that replaces the script's
        // own WHERE.
        const TResultado r = fAnalisaConfig(fLinhas(kSysConfig), "SYSCONFIG", kColunas + QSet<QString>{"DEPATHINTEG", "IDTIPO", "IDIMP_ETIQ"},
                                            {"CDSENHA", "CDCONFIG"}, "cdConfig is not null");
        // Indexes count from 0 with the UPDATE line as 0, while the messages count from 1: index 4
        // is reported as "Linha 5" and index 6 as "Linha 7". Indexes 2 and 7 are reported by
        // column name.
        QCOMPARE(r.invalidas, (QList<int>{2, 4, 6, 7}));
        // The command is rebuilt from the accepted assignments, so a refused line drops out
        // without spoiling its neighbours. The comma inside 'SISTEMA ''BETA'', FILIAL' is part of
        // the value and does not end the assignment.
        QCOMPARE(r.comandos,
                 QStringList{"update SYSCONFIG set DESYSTITULO = 'SISTEMA ''BETA'', FILIAL', DEPATHREL = NULL, "
                             "QTLETRASETIQ = '40', IDIMP_ETIQ = 'Z' where cdConfig is not null"});
        QCOMPARE(r.mensagem, QString("Coluna \"XPTO\" não Existe. Tabela: \"SYSCONFIG\"\r\n"
                                     "Linha 5 inválida. Tabela: \"SYSCONFIG\"\r\n"
                                     "Linha 7 inválida. Tabela: \"SYSCONFIG\"\r\n"
                                     "Coluna \"CDSENHA\" não pode ser alterada. Tabela: \"SYSCONFIG\"\r\n"));
    }

    void quebraDentroDeValor()
    {
        // a value that holds line breaks is read whole, its breaks kept
        const TResultado r = fAnalisaConfig({"UPDATE SYSCONFIG SET ", "    DESYSTITULO = 'A,", "    B", "", "C''D',", "    QTLETRASETIQ = 3"},
                                            "SYSCONFIG", kColunas, {}, "1=1");
        QVERIFY(r.invalidas.isEmpty());
        QCOMPARE(r.comandos, QStringList{"update SYSCONFIG set DESYSTITULO = 'A,\n    B\n\nC''D', QTLETRASETIQ = 3 where 1=1"});
        // The script is split at CR LF and the open value is joined again with LF, so 'X\r\nY'
        // comes back as 'X\nY'.
        const TResultado p = fAnalisaSysParam(fLinhas(parametro("MULTI", "'X\r\nY'")), {});
        QVERIFY(p.invalidas.isEmpty());
        QCOMPARE(p.comandos, QStringList{"insert into SysParam (cdParam, vlParam1, vlParam2, vlParam3, deParam) values "
                                         "('MULTI', 'X\nY', NULL, NULL, 'Descrição')"});
    }

    void insercoes_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("comando");
        // An empty second column means that the line must be refused; otherwise it is the exact
        // rebuilt command. CDUSUAINC is accepted in the script but is missing from the command, so
        // the user recorded in a script is never carried over.
        QTest::newRow("rights") << acesso("01", "CAD1100", "SSNNN")
                                << "insert into AdmAcesso (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir, IdLimitar, "
                                   "IDBLOQ_SHIFTF2, DeParam) values ('01', 'CAD1100', 'S', 'S', 'N', 'N', 'N', NULL)";
        // Values are matched to columns by name, not by position: CDTELA comes first in the script
        // and second in the command.
        QTest::newRow("columns in another order")
            << "insert into admacesso (cdTela, cdGrpUsua, idAcessar, idSalvar, idExcluir, idLimitar, deParam, "
               "IdBloq_ShiftF2, cdUsuaInc) values ('CAD1100', '01', 'S', 'N', 'N', 'N', 'LIMITAR', 'N', 'zdk')"
            << "insert into AdmAcesso (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir, IdLimitar, IDBLOQ_SHIFTF2, "
               "DeParam) values ('01', 'CAD1100', 'S', 'N', 'N', 'N', 'N', 'LIMITAR')";
        // The valid part before the semicolon is not rescued; a line with anything after its
        // statement is refused as a whole.
        QTest::newRow("second statement") << acesso("01", "CAD1100", "SSNNN") + "; delete from admusua" << "";
        // The screen text closes its own quote, supplies all remaining values and a bracket, and
        // turns the rest into a comment with "--". The database would accept that as one insert,
        // but the analysis must not.
        QTest::newRow("closed early") << acesso("01", "CAD1100', 'S', 'S', 'S', 'S', 'S', NULL, NULL) --", "SSNNN") << "";
        QTest::newRow("subselect")
            << "INSERT INTO ADMACESSO (CDGRPUSUA, CDTELA, IDACESSAR, IDSALVAR, IDEXCLUIR, IDLIMITAR, IDBLOQ_SHIFTF2, DEPARAM, "
               "CDUSUAINC) VALUES ((select first 1 cdGrpUsua from admgrpusua),'X','S','S','S','N','N',NULL,'zdk')"
            << "";
        QTest::newRow("flag other than S or N") << acesso("01", "CAD1100", "SSXNN") << "";
        // XPTO stands in place of DEPARAM, so the number of columns still fits the number of
        // values and only the unknown name can cause the refusal.
        QTest::newRow("unknown column")
            << "INSERT INTO ADMACESSO (CDGRPUSUA, CDTELA, IDACESSAR, IDSALVAR, IDEXCLUIR, IDLIMITAR, IDBLOQ_SHIFTF2, XPTO, "
               "CDUSUAINC) VALUES ('01','X','S','S','S','N','N',NULL,'zdk')"
            << "";
        QTest::newRow("other table") << "INSERT INTO ADMUSUA (CDUSUA) VALUES ('x')" << "";
    }
    void insercoes()
    {
        QFETCH(QString, linha);
        QFETCH(QString, comando);
        // The blank second line checks that empty lines are skipped: a refused row must report
        // index 0 alone, and an accepted one no index at all.
        const TResultado r = fAnalisaAdmAcesso({linha, ""});
        QCOMPARE(r.comandos, comando.isEmpty() ? QStringList() : QStringList{comando});
        QCOMPARE(r.invalidas, comando.isEmpty() ? QList<int>{0} : QList<int>());
    }

    void parametros()
    {
        const TResultado r = fAnalisaSysParam({parametro("A", "'S'"), parametro("senhapadrao", "'x'"),
                                               parametro("B", "NULL") + ";commit", parametro("C", "'it''s'")},
                                              {"SENHAPADRAO"});
        // Index 1 is refused though it is written in lower case, so protected names are compared
        // without regard to case. Index 2 fails for the text after its closing bracket. A and C
        // around them are still accepted, and the quote in 'it''s' stays doubled because the
        // result is SQL again.
        QCOMPARE(r.invalidas, (QList<int>{1, 2}));
        QCOMPARE(r.comandos,
                 (QStringList{"insert into SysParam (cdParam, vlParam1, vlParam2, vlParam3, deParam) values ('A', 'S', NULL, "
                              "NULL, 'Descrição')",
                              "insert into SysParam (cdParam, vlParam1, vlParam2, vlParam3, deParam) values ('C', 'it''s', "
                              "NULL, NULL, 'Descrição')"}));
    }
};

class TestSysTpSistema : public QObject
{
    Q_OBJECT
private slots:
    // A new type: the description is required, the code is the next number.
    void cadastro()
    {
        CadastroFixture fx;
        // With 04 as the highest code stored, the new type has to get 05, padded to two digits. No
        // type is marked as current here, so the description of the current one must stay empty to
        // the end.
        fx.exec("insert into SYSTPSISTEMA (CdTpSistema, DeTpSistema) values ('04', 'ANTIGO')");
        auto *f = abreTipo(fx, "");
        QCOMPARE(fx.state(), stInc);
        QVERIFY(f->bOK->isHidden());
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().last(), QString("Campo requerido"));
        QCOMPARE(fx.msg.requests.last().kind, QorMessageRequest::Warning);
        QCOMPARE(QApplication::focusWidget(), f->DeTpSistema);
        CadastroFixture::type("novo tipo");
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(f->CdTpSistema->Text(), QString("05"));
        // After a save this form stays on the record in stAlt, unlike after a delete, where it
        // goes to stNil. The two dashes read below stand for nulls: neither a user nor a current
        // mark was written with the new type.
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(fx.value("select DeTpSistema || coalesce(cdUsuaInc, '-') || coalesce(IDSYSATUAL, '-') from SYSTPSISTEMA "
                          "where CdTpSistema = '05'"),
                 QString("NOVO TIPO--"));
        QCOMPARE(f->DeTpSistemaAtual->text(), QString());
    }

    // Loading checks the configuration scripts: refused lines red, one warning.
    void verificaColunas()
    {
        CadastroFixture fx;
        tipoCompleto(fx);
        auto *f = abreTipo(fx, "2");
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(f->DeTpSistema->text(), QString("MODELO"));
        QCOMPARE(f->nmFil->text(), QString("MATRIZ"));
        // The code typed was "2" and type 02 was loaded, yet this field shows 01: it follows the
        // type marked 'S' in IDSYSATUAL, not the one on the form.
        QCOMPARE(f->CdTpSistemaAtual->text(), QString("01"));
        QCOMPARE(f->LinhasInvalidasSysConfig, (QList<int>{2, 4, 6, 7}));
        QCOMPARE(f->LinhasInvalidasAdmConfig, QList<int>{3});
        QVERIFY(fx.msg.texts().first().startsWith("Coluna \"XPTO\" não Existe. Tabela: \"SYSCONFIG\"\r\n"));
        QCOMPARE(fx.msg.texts().size(), 2);
        QCOMPARE(f->DeSysConfig->count(), 11);
        QCOMPARE(f->GdTelas->AsStr(1, 1), QString("01"));
        QCOMPARE(f->GdTelas->AsStr(2, 2), QString("OPERADORES"));
        // The list shows the script of group 01, the grid's first row. Its text has three inserts
        // and ends with a line break, which must not add a fourth, empty line.
        QCOMPARE(f->DeAdmAcesso->count(), 3);

        // "Alterar" opens the editor; the second saves after the question, lines stored with LF only
        f->PC->setCurrentIndex(0);
        // Page 0 has to be the current one for the checks that follow, since isVisible is false
        // for a widget on a hidden tab page.
        QTest::mouseClick(f->bAlterarSysConfig, Qt::LeftButton);
        QVERIFY(f->DeSysConfigRich->isVisible());
        QVERIFY(!f->DeSysConfig->isVisible());
        f->DeSysConfigRich->setFocus();
        f->DeSysConfigRich->moveCursor(QTextCursor::End);
        CadastroFixture::key(Qt::Key_Return);
        CadastroFixture::type(" ");
        fx.msg.clear();
        QTest::mouseClick(f->bAlterarSysConfig, Qt::LeftButton);
        QVERIFY(fx.msg.texts().contains("Confirma inclusão/alteração do registro?"));
        QVERIFY(f->DeSysConfig->isVisible());
        const QString gravado = qortest::scalar(fx.db(), "select DeSysConfig from SYSTPSISTEMA where CdTpSistema = '02'");
        QVERIFY(!gravado.contains('\r'));
        // Eleven script lines have ten breaks between them, and the Return typed at the end adds
        // one. A break stored as CR LF would already fail the check above.
        QCOMPARE(gravado.count('\n'), 11);
    }

    // A script edited by keys alone, with the screen's Tab chain as the launcher lays it: Space on
    // "Alterar" opens the editor with the focus in it, Ctrl+Tab leaves it for "Alterar", whose
    // Space saves the type, and Shift+Tab from "Alterar" reaches the open editor.
    void scriptEditedByKeys()
    {
        CadastroFixture fx;
        fx.exec("insert into SYSTPSISTEMA (CdTpSistema, DeTpSistema) values ('03', 'TECLADO')");
        auto *f = abreTipo(fx, "");
        // abreTipo does not lay the Tab chain, so it is laid here. The form is first opened with
        // an empty code, and the real code is typed only afterwards, with the chain in place.
        QorTeclado::Prepara(f);
        f->CdTpSistema->setFocus();
        QTRY_VERIFY(f->CdTpSistema->hasFocus());
        CadastroFixture::type("3");
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.state(), stAlt);
        // Stops as soon as the button has the focus. The limit of six Tabs keeps a broken chain
        // from looping for ever, and the check after the loop reports it.
        for (int i = 0; i < 6 && CadastroFixture::focused() != f->bAlterarSysConfig; ++i)
            CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(CadastroFixture::focused(), f->bAlterarSysConfig);
        CadastroFixture::key(Qt::Key_Space);
        QVERIFY(f->DeSysConfigRich->isVisible());
        QCOMPARE(CadastroFixture::focused(), f->DeSysConfigRich);
        CadastroFixture::type("update sysconfig set");
        CadastroFixture::key(Qt::Key_Return);
        // the words go in upper case, what stands between quotes as typed (a quote doubled
        // inside a value keeps the value open)
        CadastroFixture::type("desystitulo = 'Pesagem d''Oeste', depathrel = 'reports', idtipo = 'x'");
        CadastroFixture::key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(CadastroFixture::focused(), f->bAlterarSysConfig);
        CadastroFixture::key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(CadastroFixture::focused(), f->DeSysConfigRich);
        // The focus must be back on the button before Space is sent; in the editor the same key
        // would only add a blank to the script.
        CadastroFixture::key(Qt::Key_Tab, Qt::ControlModifier);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_Space);
        QVERIFY(fx.msg.texts().contains("Confirma inclusão/alteração do registro?"));
        QVERIFY(f->DeSysConfig->isVisible());
        QCOMPARE(fx.value("select DeSysConfig from SYSTPSISTEMA where CdTpSistema = '03'"),
                 QString("UPDATE SYSCONFIG SET\nDESYSTITULO = 'Pesagem d''Oeste', DEPATHREL = 'reports', IDTIPO = 'x'"));
    }

    // The whole type applied: every accepted line, passwords and lock dates kept.
    void aplica()
    {
        CadastroFixture fx;
        suporte(fx);
        tipoCompleto(fx);
        fx.exec("update SYSCONFIG set cdSenhaCmp = 'hash-compras', DtBloqIni = '2026-01-01', DtBloqFim = '2026-01-31'");
        fx.exec("update or insert into ADMCONFIG (cdFil, nmFilialCfg, nfesenhaemail, nfesenhacert, nuCnpjCfg) values "
                "('01', 'X', 'correio', 'cert', '22222222000122') matching (cdFil)");
        // The stored password is read before the apply and must not be empty, or finding it
        // unchanged afterwards would prove nothing.
        const QString senha = fx.value("select cdSenha from SYSCONFIG");
        QVERIFY(!senha.isEmpty());
        auto *f = abreTipo(fx, "02");
        QVERIFY(!f->bOK->isHidden());
        f->PC->setCurrentIndex(2);
        fx.msg.clear();
        QTest::mouseClick(f->bOK, Qt::LeftButton);
        QCOMPARE(fx.msg.texts().last(), QString("Alterações Realizadas com Sucesso"));
        // The refusals of all scripts are gathered in the first message, before the apply goes on.
        // The rights lines name their group and count within its script, so "Grupo 02: Linha 2" is
        // the CAD1200 insert with the extra statement.
        const QString recusas = fx.msg.texts().first();
        QVERIFY2(recusas.contains("Coluna \"XPTO\" não Existe") && recusas.contains("Grupo 02: Linha 2 inválida") &&
                     recusas.contains("Parâmetro \"SENHAPADRAO\"") && recusas.contains("Linha 4 inválida. Tabela: \"SYSPARAM\""),
                 qPrintable(recusas));

        QCOMPARE(fx.value("select list(CdTpSistema || IDSYSATUAL) from SYSTPSISTEMA"), QString("01N,02S"));
        QCOMPARE(f->CdTpSistemaAtual->text(), QString("02"));
        QCOMPARE(fx.value("select count(*) from SYSCONFIG"), QString("1"));
        // DEPATHREL is null because the script sets it to NULL, an accepted value. IDTIPO is null
        // for the opposite reason: its line was refused, so the column was left alone.
        QCOMPARE(fx.value("select deSysTitulo || '|' || coalesce(DEPATHREL, '-') || '|' || QTLETRASETIQ || '|' || IDIMP_ETIQ "
                          "|| '|' || coalesce(IDTIPO, '-') from SYSCONFIG"),
                 QString("SISTEMA 'BETA', FILIAL|-|40|Z|-"));
        QCOMPARE(fx.value("select cdSenha from SYSCONFIG"), senha);
        QCOMPARE(fx.value("select cdSenhaCmp || '|' || DtBloqIni || '|' || DtBloqFim from SYSCONFIG"),
                 QString("hash-compras|2026-01-01|2026-01-31"));
        // the branch keeps its own name, tax number and certificate
        QCOMPARE(fx.value("select nmFilialCfg || '|' || PEICMS || '|' || TPCSTPRO || '|' || nfesenhaemail || '|' || "
                          "nfesenhacert || '|' || coalesce(deBairroCfg, '-') || '|' || coalesce(nuCnpjCfg, '-') || '|' || "
                          "coalesce(nfeCaminhoCert, '-') from ADMCONFIG where cdFil = '01'"),
                 QString("X|18.00|U|correio|cert|-|22222222000122|-"));
        // The list must match in full, so earlier rights of both groups have to be gone. Group 01
        // gets its three lines and group 02 only CAD1100, as its CAD1200 line was refused.
        QCOMPARE(fx.value("select list(cdGrpUsua || cdTela || idAcessar || idSalvar || idExcluir || cdUsuaInc, ',') from "
                          "(select * from ADMACESSO order by cdGrpUsua, cdTela)"),
                 QString("01ADM1700SSSzdk,01SYS1400SNNzdk,01SYS1500SSSzdk,02CAD1100SSNzdk"));
        QCOMPARE(fx.value("select list(cdParam || '=' || coalesce(vlParam1, '-'), ',') from "
                          "(select * from SYSPARAM order by cdParam)"),
                 QString("NOVO_A=S,NOVO_B=O'Brien,SENHAPADRAO=" +
                         fx.value("select vlParam1 from SYSPARAM where cdParam = 'SENHAPADRAO'")));
        // The comparison above takes the value of SENHAPADRAO from the table itself and would pass
        // with any value. This check is the one that shows the script's 'aberta' was not stored.
        QVERIFY(fx.value("select vlParam1 from SYSPARAM where cdParam = 'SENHAPADRAO'") != "aberta");
    }

    // A type that holds the rights of one group replaces that group's rights alone, after one
    // question, whichever grid row is current; "Não" leaves everything as it was.
    void aplicaSoOsGruposDoTipo()
    {
        CadastroFixture fx;
        suporte(fx);
        qortest::addGroup(fx.db(), "02", "OPERADORES");
        // Group 02 starts with a right that its script does not contain. Replacing is thus told
        // apart from adding: after "Não" CAD1200 is still there, and after the real apply it has
        // gone.
        fx.exec("insert into ADMACESSO (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir) values ('02', 'CAD1200', 'S', 'N', 'N')");
        tipoDeAcessos(fx, {{"02", acesso("02", "CAD1100", "SSNNN") + "\r\n" + acesso("02", "CAD1400", "SNNNN") + "\r\n"}});
        const QString administradores = direitos(fx, "01");
        // Makes sure that the text kept for group 01 really holds rights, since two empty texts
        // would compare equal later on.
        QVERIFY(administradores.contains("ADM1700SSS") && administradores.contains("SYS1500SSS"));

        auto *f = abreTipo(fx, "03");
        QCOMPARE(f->GdTelas->AsStr(1, 1), QString("02"));
        fx.msg.clear();
        fx.msg.answers = {QorAnswer::No};
        substitui(f);
        QCOMPARE(fx.msg.texts(), QStringList{"Os acessos do grupo 02 serão substituídos pelos do tipo de sistema; os dos "
                                             "outros grupos ficam como estão. Deseja continuar?"});
        QCOMPARE(direitos(fx, "02"), QString("CAD1200SNN"));
        QCOMPARE(fx.value("select coalesce(IDSYSATUAL, '-') from SYSTPSISTEMA where CdTpSistema = '03'"), QString("-"));

        fx.msg.clear();
        substitui(f);
        // Exactly the question and the success message: none of the lines is refused, so no list
        // of refusals comes before the question.
        QCOMPARE(fx.msg.texts().size(), 2);
        QCOMPARE(fx.msg.texts().last(), QString("Alterações Realizadas com Sucesso"));
        QCOMPARE(direitos(fx, "02"), QString("CAD1100SSN,CAD1400SNN"));
        QCOMPARE(direitos(fx, "01"), administradores);
        QCOMPARE(fx.value("select IDSYSATUAL from SYSTPSISTEMA where CdTpSistema = '03'"), QString("S"));
    }

    // The grid's current row has no say: on the blank row the groups' rights are still replaced.
    void aplicaComALinhaEmBranco()
    {
        CadastroFixture fx;
        suporte(fx);
        qortest::addGroup(fx.db(), "02", "OPERADORES");
        qortest::addGroup(fx.db(), "03", "BALANCA");
        tipoDeAcessos(fx, {{"02", acesso("02", "CAD1100", "SSNNN") + "\r\n"}, {"03", acesso("03", "PRD1100", "SSSNN")}});
        const QString administradores = direitos(fx, "01");
        auto *f = abreTipo(fx, "03");
        f->PC->setCurrentIndex(2);
        f->GdTelas->setFocus();
        QTRY_VERIFY(f->GdTelas->hasFocus());
        // Steps down with real key presses until the current row is the blank one, three at most.
        // The check after the loop fails if the grid never gets there.
        for (int i = 0; i < 3 && !f->GdTelas->IsBlankRow(f->GdTelas->CurrentRow()); ++i)
            CadastroFixture::key(Qt::Key_Down);
        QVERIFY(f->GdTelas->IsBlankRow(f->GdTelas->CurrentRow()));
        // With no group on the row, the script list may be either empty or hold one blank item;
        // both count as nothing shown.
        QVERIFY(f->DeAdmAcesso->count() == 0 || f->DeAdmAcesso->item(0)->text().trimmed().isEmpty());
        fx.msg.clear();
        substitui(f);
        // With two groups the question uses the plural and names both, so it lists the groups of
        // the type and not the one the grid stands on.
        QCOMPARE(fx.msg.texts().first(), QString("Os acessos dos grupos 02, 03 serão substituídos pelos do tipo de sistema; "
                                                 "os dos outros grupos ficam como estão. Deseja continuar?"));
        QCOMPARE(fx.msg.texts().last(), QString("Alterações Realizadas com Sucesso"));
        QCOMPARE(direitos(fx, "02"), QString("CAD1100SSN"));
        QCOMPARE(direitos(fx, "03"), QString("PRD1100SSS"));
        QCOMPARE(direitos(fx, "01"), administradores);
    }

    // An apply that would take from the applying user his rights on the access-rights screen or
    // on this one is refused, nothing changed and nothing asked; a line of a group's script for
    // another group is refused as invalid.
    void recusaOQueTiraOsAcessosDeQuemAplica()
    {
        CadastroFixture fx;
        suporte(fx);
        qortest::addGroup(fx.db(), "02", "OPERADORES");
        // The second line gives the user's own group access to ADM1700 without saving, which is
        // enough to stop the apply. The third would grant that right to group 02, but it stands in
        // group 01's script and cannot make up for it.
        tipoDeAcessos(fx, {{"01", acesso("01", "SYS1500", "SSSNN") + "\r\n" + acesso("01", "ADM1700", "SNNNN") + "\r\n" +
                                      acesso("02", "ADM1700", "SSSNN") + "\r\n"}});
        const QString administradores = direitos(fx, "01");
        const QString antes = tabelas(fx);
        auto *f = abreTipo(fx, "03");
        fx.msg.clear();
        substitui(f);
        QCOMPARE(fx.msg.texts(),
                 QStringList{"Nada foi alterado: com os acessos deste tipo de sistema o usuário zdk ficaria sem Salvar em "
                             "ADM1700. Inclua esses acessos no script do grupo antes de substituir as configurações."});
        QCOMPARE(tabelas(fx), antes);
        QCOMPARE(direitos(fx, "01"), administradores);

        // the same rights given to group 01 by its own line go through; group 02's line does not
        fx.exec("update SYSTPSISTEMAIT set DeAdmAcessoGrp = '" + acesso("01", "SYS1500", "SSSNN").replace("'", "''") +
                "' || ascii_char(13) || ascii_char(10) || '" + acesso("01", "ADM1700", "SSNNN").replace("'", "''") +
                "' || ascii_char(13) || ascii_char(10) || '" + acesso("02", "CAD1100", "SSNNN").replace("'", "''") + "'");
        // The form loaded the old script when it was opened, so the type has to be opened again
        // for the changed one to count. The earlier form is destroyed by this call, hence the new
        // value for f.
        f = abreTipo(fx, "03");
        fx.msg.clear();
        substitui(f);
        QVERIFY2(fx.msg.texts().first().startsWith("Grupo 01: Linha 3 inválida"), qPrintable(fx.msg.texts().join('|')));
        QCOMPARE(fx.msg.texts().last(), QString("Alterações Realizadas com Sucesso"));
        // Access and saving on ADM1700 are enough to pass; the delete right may be missing, as in
        // "ADM1700SSN". The empty list for group 02 confirms that its stray line was not applied.
        QCOMPARE(direitos(fx, "01"), QString("ADM1700SSN,SYS1500SSS"));
        QCOMPARE(direitos(fx, "02"), QString());
    }

    // Any database error: nothing of the type is applied.
    void falhaNaoMudaNada()
    {
        CadastroFixture fx;
        suporte(fx);
        tipoCompleto(fx, "CAD11000"); // one character too many for a screen code
        const QString antes = tabelas(fx);
        auto *f = abreTipo(fx, "02");
        fx.msg.clear();
        QTest::mouseClick(f->bOK, Qt::LeftButton);
        QCOMPARE(fx.msg.texts().last(), QString("Erro em Alterar as novas Configurações"));
        // The long code passes the analysis and fails only in the database, in the script of group
        // 02. The digest must still be the same, so anything already written for the other tables
        // or for group 01 has to be undone with it.
        QCOMPARE(tabelas(fx), antes);
        QCOMPARE(f->CdTpSistemaAtual->text(), QString("01"));
    }

    // A blank branch with a branch script stops before anything; other users cannot apply.
    void semFilialOuSemSuporte()
    {
        CadastroFixture fx;
        suporte(fx);
        tipoCompleto(fx);
        const QString antes = tabelas(fx);
        auto *f = abreTipo(fx, "02");
        // The branch field must be on the visible page to take the focus and the Delete key.
        // Emptying it changes only the form; the type's stored branch stays as it is.
        f->PC->setCurrentIndex(1);
        f->cdFil->setFocus();
        f->cdFil->selectAll();
        CadastroFixture::key(Qt::Key_Delete);
        fx.msg.clear();
        QTest::mouseClick(f->bOK, Qt::LeftButton);
        QCOMPARE(fx.msg.texts(), QStringList{"Campo requerido"});
        QCOMPARE(tabelas(fx), antes);

        // The user is changed before the type is opened again, because the button's visibility has
        // to be judged for adm. The old form is destroyed by that, so from here only g may be
        // used.
        pDefineUsuario("adm");
        auto *g = abreTipo(fx, "02");
        QVERIFY(g->bOK->isHidden());
        fx.msg.clear();
        // A hidden button cannot be clicked, so the handler is called directly. It must do nothing
        // by itself for this user, not even show a message, rather than rely on the button being
        // hidden.
        g->bOKClick();
        QVERIFY(fx.msg.texts().isEmpty());
        QCOMPARE(tabelas(fx), antes);
    }

    // Deleting a type takes its group scripts with it.
    void excluiTipo()
    {
        CadastroFixture fx;
        tipoCompleto(fx);
        abreTipo(fx, "02");
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(fx.value("select count(*) from SYSTPSISTEMA where CdTpSistema = '02'"), QString("0"));
        // Counts the whole table without a filter, which works because the two group scripts
        // seeded by tipoCompleto both belong to type 02.
        QCOMPARE(fx.value("select count(*) from SYSTPSISTEMAIT"), QString("0"));
        QCOMPARE(fx.state(), stNil);
    }
};

// TestTpScript creates no fixture and is registered with the plain macro; the form tests use the
// database one. The .moc include has to follow the classes, as their meta-object code is compiled
// as part of this file.
QOR_TEST(TestTpScript)
QOR_DB_TEST(TestSysTpSistema)
#include "tst_systpsistema.moc"
