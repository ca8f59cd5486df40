/*
 * Holds one product as text values keyed by lower-cased column name, and builds the SQL that
 * reads, inserts and copies it. Reading takes two steps: fMontaSelect fetches the rows of several
 * codes, then pCarregaCampos makes one of them the current product. For a new record,
 * fInsereProduto settles the code and hands back the insert, and fCopiaDetalhes adds the
 * statements that copy another product's detail rows to that code, so the code must be set before
 * it is called. Neither runs its SQL; that is left to the caller. A single column table feeds both
 * the select and the insert.
 */
#include "UCadProClasse.h"

#include "FbClient.h"
#include "QorDialogs.h"
#include "UQorConexao.h"
#include "UQorMaskUtils.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QLocale>

namespace {

// Tells how fInsereProduto prepares a value: T goes in as it is, Num passes through fVirgulaPonto,
// Dat through fDataPonto, and Gtin takes the product code when it is blank.
enum Conv { T, Num, Dat, Gtin };

struct Col
{
    const char *nome;
    // Used for the insert only; the read takes each column as text whatever its conversion.
    Conv conv;
};

// A column added here enters both the select and the insert, in this order. Upper and lower case
// do not matter for storing values, as the keys are lower-cased, but listaSelect compares TpEspes,
// cdunmed_prd, DeMaterial and DtCad exactly as spelled here, so respelling one would switch off
// its special treatment.
const Col kColunas[] = {
    {"CdPro", T},           {"cdProRef", T},        {"dePro", T},           {"deProNF", T},
    {"DeProLong", T},       {"TpPro", T},           {"idServPro", T},       {"cdUnMed", T},
    {"cdunmed_prd", T},     {"DtCad", Dat},         {"deMasc", T},          {"VlPesoBruto", Num},
    {"VlPesoLiq", Num},     {"VlPeso", Num},        {"VlVenda", Num},       {"VlVenda2", Num},
    {"VlVendaMin", Num},    {"QtEstMin", Num},      {"DeLocProd", T},       {"VlIcms", Num},
    {"VlComissao", Num},    {"VlReducao", Num},     {"DeCST", T},           {"DeCST_ent", T},
    {"IdAtivo", T},         {"cdEcf", T},           {"IdDestIpi", T},       {"IdMovEst", T},
    {"QtBase", Num},        {"TpClassPro", T},      {"VlPesoTar", Num},     {"VlConv", Num},
    {"cdtipo", T},          {"IdSexo", T},          {"vlLucro", Num},       {"vlPis", Num},
    {"vlCofins", Num},      {"cdGTIN", Gtin},       {"idIAT", T},           {"idIPPT", T},
    {"DeMaterial", T},      {"cdClsFis", T},        {"idClass", T},         {"pecomisvnd", Num},
    {"pecomismnt", Num},    {"hrBase", Num},        {"qtPares", Num},       {"vlMatriz", Num},
    {"peAmortiza", Num},    {"pePerda", Num},       {"vlVolume", Num},      {"vlServ", Num},
    {"vlcomp", Num},        {"vllarg", Num},        {"vlespes", Num},       {"cdcor", T},
    {"cdetiq", T},          {"cdBarras", T},        {"deProEtiq", T},       {"deProApont", T},
    {"idSubst", T},         {"idAgrotox", T},       {"cdlocalidade", T},    {"TpEspes", T},
    {"deEspes", T},         {"VdUtilKm", Num},      {"VdUtilHr", Num},      {"vlM3", Num},
    {"idOrigPro", T},       {"demascIdent", T},     {"cdproIdent", T},      {"DeObsTec", T},
    {"VlMarkup", Num},      {"CdProApara", T},      {"CdProAparaExtra", T}, {"DeNSF", T},
    {"CdMarca", T},         {"CdMat", T},           {"cdOrigemA", T},       {"cdOrigemT", T},
    {"QtGram", Num},        {"IdDesenho", T},       {"IdExtrus", T},        {"deNuNcm", T},
    {"deCstPis", T},        {"deCstCofins", T},     {"cdServ", T},          {"idCondenado", T},
    {"qtPorcao", Num},      {"vlenerg", Num},       {"demedCaseira", T},    {"vlVD", Num},
    {"deconservacao", T},   {"deLongEtiq", T},      {"deEtiqueta", T},      {"nuPesoEmb", Num},
    {"deAdicional", T},     {"cdCFOp", T},          {"deTabNutricional", T}, {"tpEtiq", T},
    {"NuDiasValidade", Num}, {"vlCstCmv", Num},     {"deDipoa", T},         {"deModEtiq", T},
    {"DeModEtiqHint", T},   {"idImpLaudo", T},      {"idArredonda_up", T},  {"deModEtiq2", T},
    {"NuDipoa", Num},       {"NuPesoCaixa", Num},   {"IdProdPropria", T},   {"CdBase", T},
    {"CdColor", T},         {"CdCorante", T},       {"cdBarrasEtiq", T},    {"CdFruta", T},
    {"CdVariedade", T},     {"CdCateg", T},         {"CdCultura", T},       {"CdCalibre", T},
    {"CdPesagem", T},       {"CdCopia", T},         {"IdBin", T},           {"TpProFis", T},
    {"deExTipi", T},        {"deAnp", T},           {"deGeneroFis", T},     {"deLst", T},
    {"deProContrato", T},   {"IdPesaTarugo", T},    {"QtPesoMin", Num},     {"QtPesoMax", Num},
    {"QtMultiplo", Num},    {"PeIss", Num},         {"PeInss", Num},        {"deRegistroRotulo", T},
    {"deOrigSif", T},       {"deIngredientes", T},  {"deObsRotulo", T},     {"DtIncReg", Dat},
};
// Stops the build when a column is added or removed without this number being changed too, so the
// list cannot shrink or grow unnoticed.
static_assert(std::size(kColunas) == 140);

// The qualifier is needed because joined tables have columns of the same name, such as cdcor in
// both CadPro and CadCor.
const QString kTab = QStringLiteral("CadPro.");

// The read's select list: every column of the object (with the expressions the read
// needs in place of some), then descriptions and stamps the insert does not write.
QStringList listaSelect()
{
    QStringList l;
    for (const Col &c : kColunas) {
        const QString n = QLatin1String(c.nome);
        // TpEspes is not read, so a loaded product has no value for it until setCampo gives one,
        // though the insert still lists the column.
        if (n == QLatin1String("TpEspes"))
            continue;
        // The production unit falls back to cdUnMed when null, so a product with "KG" and no
        // production unit reads as "KG" in both. The material prefers the description in CadMat
        // over the product's own text and comes back under the name DeMat, which pCarregaCampos
        // copies to dematerial.
        if (n == QLatin1String("cdunmed_prd"))
            l << QStringLiteral("coalesce(") + kTab + n + QStringLiteral(",") + kTab + QStringLiteral("cdUnMed") + QStringLiteral(")") + n;
        else if (n == QLatin1String("DeMaterial"))
            l << QStringLiteral("Coalesce(CadMat.DeMat,") + kTab + n + QStringLiteral(")DeMat");
        else if (n == QLatin1String("DtCad"))
            l << QStringLiteral("Cast(") + kTab + n + QStringLiteral(" as Date) ") + n;
        else
            l << kTab + n;
    }
    // The aliases keep the keys apart: DeOrigem is read twice, from OrigA and OrigT, and without
    // DeOrigemA and DeOrigemT the second would overwrite the first in the row's hash. CdUsua and
    // DtReg give the last change, or the inclusion when the record was never changed.
    l << QStringLiteral("CadClsFis.deClsFis") << QStringLiteral("CadClsFis.vlIpi")
      << QStringLiteral("(case when CadEcf.IdTipo = 'T' then 'T - Tributado' when CadEcf.IdTipo = 'I' then 'I - Isento' "
                        "when CadEcf.IdTipo = 'S' then 'S - Serviço' else '' end) IdTipoECF")
      << QStringLiteral("CadTipo.detipo") << QStringLiteral("CadCor.decor") << QStringLiteral("CadEtiq.deetiq")
      << QStringLiteral("CadLocalidade.delocalidade") << QStringLiteral("CadMarca.DeMarca")
      << QStringLiteral("OrigA.DeOrigem DeOrigemA") << QStringLiteral("OrigT.DeOrigem DeOrigemT")
      << QStringLiteral("CadCFOP.deCFOPLong") << QStringLiteral("CadFruta.NmFruta")
      << QStringLiteral("CadVariedade.DeVariedade") << QStringLiteral("CadCateg.DeCateg")
      << QStringLiteral("CadCultura.DeCultura") << QStringLiteral("CadCalibre.DeCalibre")
      << QStringLiteral("CadPesagem.DePesagem") << QStringLiteral("CadEcf.DeEcf") << QStringLiteral("CadUnMed.DeUnMed")
      << kTab + QStringLiteral("vlcstins") << kTab + QStringLiteral("vlcstpint") << kTab + QStringLiteral("vlcstext")
      << kTab + QStringLiteral("vlcstmdo") << kTab + QStringLiteral("vlcstcif")
      << QStringLiteral("('CUSTOS DA ORDEM: '|| ") + kTab + QStringLiteral("DeNroOrd") + QStringLiteral(")") + QStringLiteral("DeNroOrd")
      << kTab + QStringLiteral("DeBase") << kTab + QStringLiteral("DeColor") << kTab + QStringLiteral("DeLitros")
      << QStringLiteral("Coalesce(") + kTab + QStringLiteral("cdusuaAlt") + QStringLiteral(",") + kTab
             + QStringLiteral("cdusuainc") + QStringLiteral(")") + QStringLiteral("CdUsua")
      << QStringLiteral("Cast(Coalesce(") + kTab + QStringLiteral("dtaltreg") + QStringLiteral(",") + kTab
             + QStringLiteral("DtIncReg") + QStringLiteral(") as Date)") + QStringLiteral("DtReg")
      << kTab + QStringLiteral("dtaltreg") << kTab + QStringLiteral("cdusuainc") << kTab + QStringLiteral("cdusuaAlt");
    return l;
}

// Left joins keep a product whose unit, colour or other code is empty or has no match; its
// description is then null. CadOrigem is joined twice, and the tpOrigem test sits in the join
// condition, since in the where clause it would drop products without an origin. The text must end
// in a space because the branch join is appended straight after it.
const char *const kJuncoesClasse =
    "Left Join CadUnmed on (CadUnmed.cdUnMed = CadPro.cdUnMed) "
    "Left Join CadEcf on (CadEcf.cdEcf = CadPro.cdEcf) "
    "Left Join CadTipo on (CadTipo.cdtipo = CadPro.cdtipo) "
    "Left Join CadClsfis on (CadClsfis.cdClsFis = CadPro.cdClsFis) "
    "Left Join CadCor on (CadCor.cdcor = CadPro.cdcor) "
    "Left Join CadEtiq on (CadEtiq.cdetiq = CadPro.cdetiq) "
    "Left Join CadLocalidade on (CadLocalidade.cdlocalidade = CadPro.cdlocalidade) "
    "Left Join CadMarca on (CadMarca.CdMarca = CadPro.CdMarca) "
    "Left Join CadMat on (CadMat.CdMat = CadPro.CdMat) "
    "Left Join CadOrigem OrigA on (OrigA.CdOrigem = CadPro.cdOrigemA and OrigA.tpOrigem = 'A') "
    "Left Join CadOrigem OrigT on (OrigT.CdOrigem = CadPro.cdOrigemT and OrigT.tpOrigem = 'T') "
    "Left Join CadCFOP on (CadCFOP.cdCFOp = CadPro.cdCFOp) "
    "Left Join CadFruta on (CadFruta.CdFruta = CadPro.CdFruta) "
    "Left Join CadVariedade on (CadVariedade.CdVariedade = CadPro.CdVariedade) "
    "Left Join CadCateg on (CadCateg.CdCateg = CadPro.CdCateg) "
    "Left Join CadCultura on (CadCultura.CdCultura = CadPro.CdCultura) "
    "Left Join CadCalibre on (CadCalibre.CdCalibre = CadPro.CdCalibre) "
    "Left Join CadPesagem on (CadPesagem.CdPesagem = CadPro.CdPesagem) ";

} // namespace

// Reads once whether product codes are typed by hand; a later change of the setting is not seen by
// an existing object. Selecting from rdb$database, which has one row, returns a value even when
// sysconfig is empty, and coalesce makes that "N". Only "S" turns manual codes on.
TCadProClasse::TCadProClasse(QWidget *owner)
    : m_owner(owner)
{
    const QString v = fSQLValor(owner, QStringLiteral("select coalesce((select IDCADPRO_CODMANUAL from sysconfig ),'N')"
                                                      "IDCADPRO_CODMANUAL  from rdb$database"))
                          .toString();
    m_codManual = v.trimmed() == QLatin1String("S");
}

TCadProClasse::~TCadProClasse() = default;

// Built on the first call and kept for the life of the program, so the reference returned stays
// valid. The names follow the order that fInsereProduto uses.
const QStringList &TCadProClasse::colunasInsert()
{
    static const QStringList l = [] {
        QStringList r;
        for (const Col &c : kColunas)
            r << QLatin1String(c.nome);
        return r;
    }();
    return l;
}

// A column never set and one set to empty text both read as empty here, and so does a misspelled
// name.
QString TCadProClasse::campo(const QString &coluna) const
{
    return m_campos.value(coluna.toLower());
}

// Any name is accepted and replaces the earlier value, whatever its case. A name outside kColunas
// can be read back with campo but is not written by the insert.
void TCadProClasse::setCampo(const QString &coluna, const QString &valor)
{
    m_campos.insert(coluna.toLower(), valor);
}

// Says only why the code is refused, so that a caller can add what happened to the record.
QString TCadProClasse::fCdProNaoCabe(const QString &codigo)
{
    return QStringLiteral("O código de produto %1 não cabe nos %2 caracteres do código: a numeração dos produtos "
                          "chegou ao fim.")
        .arg(codigo.trimmed())
        .arg(kLarguraCdPro);
}

// Meant for a refusal before anything is written, as in fInsereProduto, which checks the code
// before it builds the statement.
QString TCadProClasse::fMensagemCdProNaoCabe(const QString &codigo)
{
    return fCdProNaoCabe(codigo) + QStringLiteral(" Nada foi gravado.");
}

// Returns a warning when few automatic codes are left, or empty text when there is nothing to warn
// about. It counts from the last code used to the highest number that fits the width: with six
// digits that is 999999, so after 999990 there are 9 left.
QString TCadProClasse::fAvisoCdProRestantes(const QString &ultimo)
{
    bool ok = false;
    const qlonglong n = ultimo.trimmed().toLongLong(&ok);
    // Multiplying by ten once per digit and taking one off gives the highest code, so the limit
    // follows kLarguraCdPro.
    qlonglong fim = 1;
    for (int i = 0; i < kLarguraCdPro; ++i)
        fim *= 10;
    --fim;
    const qlonglong restam = fim - n;
    // Stays silent for text that is not a number, a negative number, one already past the end, or
    // a remainder at or above the warning limit. A failed conversion leaves n at zero, so the
    // subtraction above does no harm before ok is tested.
    if (!ok || n < 0 || restam < 0 || restam >= kAvisoCdProRestantes)
        return {};
    const QString ultimoCodigo = QString::number(fim);
    // None left and one left have their own sentences, as the plural text would read wrongly for
    // them.
    if (restam == 0)
        return QStringLiteral("Não resta nenhum código de produto: a numeração automática dos produtos chegou a %1.")
            .arg(ultimoCodigo);
    if (restam == 1)
        return QStringLiteral("Resta 1 código de produto: a numeração automática dos produtos termina em %1.").arg(ultimoCodigo);
    // The count is written with Brazilian digit grouping, but the last code stays plain so that it
    // looks like a code.
    return QStringLiteral("Restam %1 códigos de produto: a numeração automática dos produtos termina em %2.")
        .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(restam), ultimoCodigo);
}

// Derives the next code from the highest one stored, asking for six characters. Nothing is
// reserved: until the insert is run, another call can return the same code. With no products, max
// is null and fProximoCodigo receives empty text.
QString TCadProClasse::fProximoCdPro() const
{
    return fProximoCodigo(
        fSQLValor(m_owner, QStringLiteral("Select max(CdPro) CdPro from CadPro")).toString(), 6);
}

// Fetches the given products into m_linhas for pCarregaCampos. True means that the query ran, not
// that every code was found: unknown codes and groups just give no row. The list must hold at
// least one code, since an empty one would produce "IN ()", which is not valid SQL.
bool TCadProClasse::fMontaSelect(const QStringList &codigos)
{
    // Rows of an earlier read go first, so they cannot be mistaken for the result if this one
    // fails.
    m_linhas.clear();
    QStringList aspas;
    for (const QString &c : codigos)
        aspas << fAspas(c);
    const QString sql = QStringLiteral("Select ") + listaSelect().join(QStringLiteral(",")) + QStringLiteral(" ")
                        + QStringLiteral("from ") + QStringLiteral("CadPro") + QStringLiteral(" ")
                        + QLatin1String(kJuncoesClasse) + fJoinFilialProduto(QStringLiteral("CADPRO"), true)
                        + QStringLiteral(" ") + QStringLiteral("where ") + QStringLiteral("CadPro.") + QStringLiteral("TpPro")
                        + QStringLiteral(" <> 'G' and ") + QStringLiteral("CadPro.") + QStringLiteral("CdPro")
                        + QStringLiteral(" IN (") + aspas.join(QStringLiteral(",")) + QStringLiteral(") ");
    if (fModoDepuracao())
        pMensagemSimples(fFormataSQL(sql));
    // The query object comes by reference from fSQLQuery, so it is closed on success and on error
    // alike, before control goes back.
    QorQuery &q = fSQLQuery();
    try {
        q.open(sql);
        for (q.first(); !q.eof(); q.next()) {
            QHash<QString, QString> linha;
            // Keys are lower-cased to match campo and setCampo, whatever case the database reports
            // for the field names.
            for (int i = 0; i < q.fieldCount(); ++i)
                linha.insert(q.fieldName(i).toLower(), q.asString(i));
            m_linhas << linha;
        }
        q.close();
    } catch (const fb::Error &e) {
        q.close();
        // When fTrataConexaoPerdida has dealt with the error, no second message appears. The SQL
        // text is added only in debug mode.
        if (!fTrataConexaoPerdida(e))
            pMensagemSimples(QStringLiteral("Erro encontrado: ") + e.message()
                             + (fModoDepuracao() ? QStringLiteral("\r\n") + fFormataSQL(sql) : QString()));
        // Rows read before the error remain in m_linhas, so the caller has to go by this result.
        return false;
    }
    return true;
}

// Makes one row from the last fMontaSelect the current product, without going to the database. The
// fields are cleared first, so when the code is not among the rows the object ends up empty and
// the result is false.
bool TCadProClasse::pCarregaCampos(const QString &codigo)
{
    m_campos.clear();
    for (const auto &linha : m_linhas) {
        // An exact text comparison: "123" does not find "000123", so the code must be given as it
        // is stored.
        if (linha.value(QStringLiteral("cdpro")) != codigo)
            continue;
        // Descriptions and stamps are copied too and can be read with campo; the insert passes
        // over them because it goes by kColunas.
        for (auto it = linha.begin(); it != linha.end(); ++it)
            m_campos.insert(it.key(), it.value());
        // The select returns the material as DeMat, while the insert looks for DeMaterial. Without
        // this copy, a product loaded and then inserted under a new code would lose its material.
        m_campos.insert(QStringLiteral("dematerial"), linha.value(QStringLiteral("demat")));
        m_campos.remove(QStringLiteral("tpespes"));
        return true;
    }
    return false;
}

// Builds the insert for the current fields. On false the user has been told why and sql is left
// unchanged; on true the code may have been filled in, so the caller can read it from CdPro.
bool TCadProClasse::fInsereProduto(QString &sql)
{
    // A blank code is refused when codes are typed by hand; otherwise the next one is taken and
    // kept in the object, where fCopiaDetalhes will find it.
    if (CdPro().trimmed().isEmpty()) {
        if (m_codManual) {
            qordialogs::warn(nullptr, QStringLiteral("Código de Produto Requerido."));
            return false;
        }
        setCdPro(fProximoCdPro());
    }
    // Covers typed and generated codes alike, including the one that follows the last code of the
    // numbering.
    if (!fCdProCabe(CdPro())) {
        qordialogs::warn(nullptr, fMensagemCdProNaoCabe(CdPro()));
        return false;
    }
    QStringList colunas;
    QStringList valores;
    for (const Col &c : kColunas) {
        const QString nome = QLatin1String(c.nome);
        QString v = campo(nome);
        switch (c.conv) {
        case Num: v = fVirgulaPonto(v); break;
        case Dat: v = fDataPonto(v); break;
        // A blank GTIN takes the product code, which is why the code has to be settled before this
        // loop.
        case Gtin:
            if (v.trimmed().isEmpty())
                v = CdPro();
            break;
        case T: break;
        }
        // Name and value are added in the same pass, so they stay in matching positions. Each
        // value goes through fAspas, numbers and dates included.
        colunas << nome;
        valores << fAspas(v);
    }
    sql = QStringLiteral("Insert Into CadPro( ") + colunas.join(QStringLiteral(",")) + QStringLiteral(" ")
          + QStringLiteral(") Values ( ") + valores.join(QStringLiteral(",")) + QStringLiteral(" ") + QStringLiteral(")");
    return true;
}

// Appends one insert-select per detail table, each reading the rows of origem and writing them
// under the current code. The new code goes into the text as a literal, so changing CdPro
// afterwards has no effect on the list. A table without rows for the source simply adds none.
void TCadProClasse::fCopiaDetalhes(const QString &origem, sArrayReturn &lista) const
{
    const QString novo = fAspas(CdPro());
    const QString fonte = fAspas(origem);
    // The common start of the selects puts the new code in the first column. Copying 000010 to
    // 000025 gives Select '000025' Cdpro, then the source's other columns, filtered by '000010'.
    // The first column of every insert list must therefore be the one that receives the product
    // code.
    const QString sel = QStringLiteral(" Select ") + novo + QStringLiteral(" Cdpro,");
    lista << QStringLiteral("INSERT INTO CADPROCLASS (CDPRO,     NUSEQ,     DECLASS, QTPESOINI, QTPESOFIM, PEDESC )")
                 + sel + QStringLiteral("c.NuSeq,") + QStringLiteral("c.DECLASS,") + QStringLiteral("c.QTPESOINI, ")
                 + QStringLiteral("c.QTPESOFIM, ") + QStringLiteral("c.PEDESC ") + QStringLiteral("From CADPROCLASS c ")
                 + QStringLiteral("Where ") + QStringLiteral("c.CdPro = ") + fonte;
    // Copies what the source is made of. Rows where the source is itself a component of other
    // products are not copied, so those compositions do not change.
    lista << QStringLiteral("INSERT INTO CADCOMP (CDPRO, NUSEQ, CDCOMP, QTCOMP, TPCOMP, IDAPARA, QTVOL, QTPESO, PERENDIMENTO)")
                 + sel + QStringLiteral("nuSeq, cdComp, qtComp, tpcomp, idApara, ")
                 + QStringLiteral("qtVol, qtPeso, peRendimento ") + QStringLiteral("From cadcomp c ")
                 + QStringLiteral("Where ") + QStringLiteral("c.CdPro = ") + fonte;
    lista << QStringLiteral("insert into CadProFases (cdPro, nuSeq, cdCCusto, qtPass)") + sel
                 + QStringLiteral("nuSeq, cdCCusto, qtPass ") + QStringLiteral("From CadProFases c ") + QStringLiteral("Where ")
                 + QStringLiteral("c.CdPro = ") + fonte;
    // A product belongs to one stock family at most (the family rows are keyed by the
    // member), so the copy heads a family of its own: its own head row, when the source
    // heads one; the source's members stay in the source's family.
    lista << QStringLiteral("insert into CadProFilhos (CdProPai, CdProFilho, IdTipo)") + sel + novo
                 + QStringLiteral(" CdProFilho, IdTipo ") + QStringLiteral("From CadProFilhos c ") + QStringLiteral("Where ")
                 + QStringLiteral("c.CdProPai = ") + fonte + QStringLiteral(" and c.CdProFilho = ") + fonte;
    // This table calls the product column cdPRODUTO, so both the insert list and the filter differ
    // from the neighbouring statements.
    lista << QStringLiteral("insert into CadProFil (cdPRODUTO, CdFILIAL, IdMostrar)") + sel
                 + QStringLiteral("CdFILIAL, IdMostrar ") + QStringLiteral("From CadProFil c ") + QStringLiteral("Where ")
                 + QStringLiteral("c.cdPRODUTO = ") + fonte;
    lista << QStringLiteral("insert into CadProFunc (CdPro, CdFunc, PeComis)") + sel + QStringLiteral("CdFunc, PeComis ")
                 + QStringLiteral("From CadProFunc c ") + QStringLiteral("Where ") + QStringLiteral("c.CdPro = ") + fonte;
    lista << QStringLiteral("insert into CadProRefeicao (CdPro, CdRefeicao, QtRef, VlUnit)") + sel
                 + QStringLiteral("CdRefeicao, QtRef, VlUnit ") + QStringLiteral("From CadProRefeicao c ")
                 + QStringLiteral("Where ") + QStringLiteral("c.CdPro = ") + fonte;
    lista << QStringLiteral("insert into CadProEstMin (cdpro,cdFil, cdEst, qtMin)") + sel
                 + QStringLiteral("cdFil, cdEst, qtMin ") + QStringLiteral("From CadProEstMin c ") + QStringLiteral("Where ")
                 + QStringLiteral("c.CdPro = ") + fonte;
    lista << QStringLiteral("insert into CADPROTABNUTR (cdpro, nuseq, CdCompos, qtcompos, vd)") + sel
                 + QStringLiteral("nuseq, CdCompos, qtcompos, vd ") + QStringLiteral("From CADPROTABNUTR c ")
                 + QStringLiteral("Where ") + QStringLiteral("c.CdPro = ") + fonte;
}

// Moves the product to the code after the highest one under the same parent. With "01.02.003" the
// prefix is "01.02.", and if the highest stored is "01.02.017" the result is "01.02.018". Like the
// product code, it is not reserved until the record is saved.
void TCadProClasse::fProximaMascara()
{
    // The closing dot keeps other branches out: "01.02" alone would also match "01.020.001".
    const QString prefixo = fMascaraPai(deMasc()) + QStringLiteral(".");
    const QString maior = fSQLValor(m_owner, QStringLiteral("Select Max(PRO.DEMASC) Demasc From CadPro Pro Where "
                                                            "Pro.Demasc Starting With ")
                                                 + fAspas(prefixo))
                              .toString();
    // If nothing is stored under the prefix, max is null and the product's own code is the one
    // incremented.
    setdeMasc(fIncrementaNivel(maior.isEmpty() ? deMasc() : maior));
}
