// The product save (checks beyond the field checks, reference code, insert through the
// value object with the branch row, or the update), the identifier product of a group,
// and the product copy.

#include "UCadPro_p.h"

#include "QorControlBase.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UCadProClasse.h"
#include "UQorBuilders.h"
#include "UQorExec.h"
#include "UQorLogin.h"
#include "UQorMaskUtils.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QDate>
#include <QTabWidget>

namespace {

// The update's assignments in order: column and the field that gives its value; the
// special values are written by sqlUpdate.
const char *const kUpdate[][2] = {
    {"cdProRef", "cdProRef"},
    {"dePro", "dePro"},
    {"deProNF", "deProNF"},
    {"deProLong", "deProLong"},
    {"tpPro", nullptr},
    {"idServPro", "idServPro"},
    {"cdUnMed", "cdUnMed"},
    {"cdUnMed_prd", "cdUnMed_Prd"},
    {"deMasc", "deMasc"},
    {"vlPesoBruto", "vlPesoBruto"},
    {"vlPesoLiq", "vlPesoLiq"},
    {"vlPeso", "vlPeso"},
    {"vlVenda", "vlVenda"},
    {"vlVenda2", "vlVenda2"},
    {"vlVendaMin", "vlVendaMin"},
    {"qtEstMin", "qtEstMin"},
    {"deLocProd", "deLocProd"},
    {"vlIcms", "vlIcms"},
    {"vlComissao", "vlComissao"},
    {"vlReducao", "vlReducao"},
    {"deCST", "deCST"},
    {"deCST_ent", "deCst_Ent"},
    {"idAtivo", "idAtivo"},
    {"cdEcf", "cdEcf"},
    {"idDestIpi", "idDestIpi"},
    {"idMovEst", "idMovEst"},
    {"qtBase", "qtBase"},
    {"tpClassPro", "tpClassPro"},
    {"vlPesoTar", "vlPesoTar"},
    {"vlConv", "vlConv"},
    {"cdTipo", "cdTipo"},
    {"vlLucro", "vlLucro"},
    {"vlPIS", "vlPis"},
    {"vlCOFINS", "vlCofins"},
    {"cdGTIN", nullptr},
    {"idIAT", "idIAT"},
    {"idIPPT", "idIPPT"},
    {"deMaterial", "deMaterial"},
    {"cdClsFis", "cdClsFis"},
    {"idClass", "idClass"},
    {"peComisVnd", "peComisVnd"},
    {"peComisMnt", "peComisMnt"},
    {"hrBase", "hrBase"},
    {"qtPares", "qtPares"},
    {"vlMatriz", "vlMatriz"},
    {"peAmortiza", "peAmortiza"},
    {"pePerda", "pePerda"},
    {"vlVolume", "vlVolume"},
    {"vlServ", "vlServ"},
    {"vlcomp", "vlComp"},
    {"vllarg", "vlLarg"},
    {"vlespes", "vlEspes"},
    {"cdcor", "cdCor"},
    {"cdetiq", "cdEtiq"},
    {"cdBarras", "cdBarras"},
    {"deProEtiq", "deProEtiq"},
    {"deProApont", "deProApont"},
    {"idSubst", "idSubst"},
    {"idAgrotox", "idAgrotox"},
    {"cdlocalidade", "cdLocalidade"},
    {"deEspes", "deEspes"},
    {"VdUtilKm", "vdUtilKm"},
    {"VdUtilHr", "vdUtilHr"},
    {"vlM3", "vlM3"},
    {"idOrigPro", "idOrigPro"},
    {"DemascIdent", "deMascIdent"},
    {"cdproIdent", "cdProIdent"},
    {"DeObsTec", "deObsTec"},
    {"VlMarkup", "vlMarkup"},
    {"cdProApara", "cdProApara"},
    {"cdProAparaExtra", "cdProAparaExtra"},
    {"deNSF", "deNSF"},
    {"CdMarca", "cdMarca_Real"},
    {"CdMat", "cdMat"},
    {"cdOrigemA", "cdOrigemA"},
    {"cdOrigemT", "cdOrigemT"},
    {"QtGram", "QtGram"},
    {"IdDesenho", "IdDesenho"},
    {"IdExtrus", "IdExtrus"},
    {"deNuNcm", "deNuNcm"},
    {"deCstPis", "deCstPis"},
    {"deCstCofins", "deCstCofins"},
    {"cdServ", "cdServ"},
    {"IdCondenado", "idCondenado"},
    {"qtPorcao", "qtPorcao"},
    {"vlEnerg", "vlEnerg"},
    {"deMedCaseira", "deMedCaseira"},
    {"vlVD", "vlVD"},
    {"deConservacao", "deConservacao"},
    {"deLongEtiq", "deLongEtiq"},
    {"deEtiqueta", "deEtiqueta"},
    {"nuPesoEmb", "nuPesoEmb"},
    {"deAdicional", "deAdicional"},
    {"cdCFOP", "cdCFOP"},
    {"deTabNutricional", "deTabNutricional"},
    {"tpEtiq", "tpEtiq"},
    {"nuDiasValidade", "nuDiasValidade_real"},
    {"vlCstCmv", "vlCstCmv"},
    {"DeDipoa", "deDipoa"},
    {"deModEtiq", "deModEtiq"},
    {"deModEtiqHint", nullptr},
    {"idImpLaudo", "IdimpLaudo"},
    {"idArredonda_up", "idArredonda"},
    {"deModEtiq2", "deModEtiq2"},
    {"nuDipoa", "nuDipoa"},
    {"nuPesoCaixa", "nuPesoCaixa"},
    {"idSexo", "idSexo"},
    {"IdProdPropria", "IdProdPropria"},
    {"CdBase", "CdBase"},
    {"CdColor", "CdColor"},
    {"CdCorante", "CdCorante"},
    {"cdBarrasEtiq", "cdBarrasEtiq"},
    {"dtAltVlVenda", nullptr},
    {"CdFruta", "CdFruta"},
    {"CdVariedade", "CdVariedade"},
    {"CdCateg", "CdCateg"},
    {"CdCultura", "CdCultura"},
    {"CdCalibre", "CdCalibre"},
    {"CdPesagem", "CdPesagem"},
    {"IdBin", "IdBin"},
    {"tpProFis", "tpProFis"},
    {"deExTipi", "deExTipi"},
    {"deAnp", "deAnp"},
    {"deGeneroFis", "deGeneroFis"},
    {"deLst", "deLst"},
    {"deProContrato", "deProContrato"},
    {"idPesaTarugo", "idPesaTarugo"},
    {"QtPesoMin", "qtPesoMin"},
    {"QtPesoMax", "QtPesoMax"},
    {"QtMultiplo", "QtMultiplo"},
    {"peISS", "peISS"},
    {"peINSS", "peINSS"},
    {"deRegistroRotulo", "deRegistroRotulo"},
    {"deOrigSif", "deOrigSif"},
    {"deIngredientes", "deIngredientes"},
    {"deObsRotulo", "deObsRotulo"},
    {"dtAltReg", nullptr},
};
// Ties the table to its expected 137 rows, so a column added or dropped by accident stops the
// build. A row with nullptr as its field also needs its own branch in sqlUpdate, as tpPro, cdGTIN,
// deModEtiqHint, dtAltVlVenda and dtAltReg have; without one the assignment would end after the
// equals sign.
static_assert(std::size(kUpdate) == 137);

// The screen field that feeds a column of the value object, where the names differ.
const char *const kInsertCampo[][2] = {
    {"cdmarca", "cdMarca_Real"},
    {"nudiasvalidade", "nuDiasValidade_real"},
    {"idarredonda_up", "idArredonda"},
    {"cdunmed_prd", "cdUnMed_Prd"},
    {"deproLong", "deProLong"},
};

} // namespace

// Walks kUpdate once and joins the assignments into a single update of the row whose code is on
// the screen. The sender matters for one column only, dtAltVlVenda; the other values come from the
// fields and from fixed rules.
QString TfCadProPrivate::sqlUpdate(QObject *sender) const
{
    const QString codigo = cdPro->Text();
    QStringList atribuicoes;
    for (const auto &a : kUpdate) {
        const QString coluna = QLatin1String(a[0]);
        QString valor;
        if (a[1]) {
            // The usual case: the row {"vlPIS", "vlPis"} gives "vlPIS = " followed by the quoted
            // value of the field vlPis. The column and the field are kept apart because some names
            // differ by more than letter case, as CdMarca and cdMarca_Real do.
            valor = fAspas(q->valor(QLatin1String(a[1])));
        } else if (coluna == QLatin1String("tpPro")) {
            valor = fAspas(QStringLiteral("P"));
        } else if (coluna == QLatin1String("cdGTIN")) {
            // A blank GTIN is replaced by the product's own code, so a product with code 000123
            // and nothing typed gets 000123 in cdGTIN. Spaces alone count as blank.
            const QString gtin = q->valor(QStringLiteral("cdGTIN")).trimmed();
            valor = fAspas(gtin.isEmpty() ? codigo : gtin);
        } else if (coluna == QLatin1String("deModEtiqHint")) {
            // The hint has no field of its own: it lives in the tooltip of deModEtiq. The pointer
            // is used untested, so that field must stay in the screen's table.
            valor = fAspas(q->campo(QStringLiteral("deModEtiq"))->toolTip());
        } else if (coluna == QLatin1String("dtAltVlVenda")) {
            // the price-change moment moves only when F2 came from the sale price
            valor = fValorSQL(fExpressaoSQL(sender == q->campo(QStringLiteral("vlVenda"))
                                                ? QStringLiteral("Current_TimeStamp")
                                                : QStringLiteral("dtAltVlVenda")));
        } else if (coluna == QLatin1String("dtAltReg")) {
            // Passed as an SQL expression, not through fAspas, so that the database evaluates the
            // moment itself instead of receiving the words as text.
            valor = fValorSQL(fExpressaoSQL(QStringLiteral("Current_TimeStamp")));
        }
        atribuicoes << coluna + QStringLiteral(" = ") + valor;
    }
    return QStringLiteral("update cadpro set ") + atribuicoes.join(QStringLiteral(", ")) + QStringLiteral(" ")
           + QStringLiteral("where ") + QStringLiteral("cdpro = ") + fAspas(codigo);
}

// Fills the value object from the screen, then lets fInsereProduto write the statement into sql. A
// false result means there is no statement to run. The code field is updated on both outcomes, and
// the caller relies on that to build the branch row.
bool TfCadPro::fGeraInsert(QString &sql)
{
    TCadProClasse produto(this);
    for (const QString &coluna : TCadProClasse::colunasInsert()) {
        // The column name doubles as the field name unless kInsertCampo maps it to another; the
        // comparison ignores letter case, so a differently cased column still finds its pair. For
        // example, nudiasvalidade is read from nuDiasValidade_real.
        QString nome = coluna;
        for (const auto &m : kInsertCampo)
            if (coluna.toLower() == QString::fromLatin1(m[0]).toLower())
                nome = QLatin1String(m[1]);
        // A column with no field on the screen is left untouched in the value object instead of
        // being set to an empty text.
        if (campo(nome))
            produto.setCampo(coluna, valor(nome));
    }
    // Where codes are typed, the screen's code is used. Otherwise the object starts with an empty
    // code, so a code left on the screen by an earlier try is not used again.
    produto.setCdPro(d->cfg.codigoManual() ? d->cdPro->Text() : QString());
    // These fixed values must come after the loop, because a screen field of the same name would
    // otherwise win: dtIncReg, for one, is a field, and its shown text is blanked here.
    produto.setCampo(QStringLiteral("TpPro"), QStringLiteral("P"));
    produto.setCampo(QStringLiteral("DtCad"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    produto.setCampo(QStringLiteral("TpEspes"), QStringLiteral("V"));
    produto.setCampo(QStringLiteral("DtIncReg"), QString());
    produto.setCampo(QStringLiteral("DeModEtiqHint"), campo(QStringLiteral("deModEtiq"))->toolTip());
    produto.setCampo(QStringLiteral("CdCopia"), QString());
    produto.setCampo(QStringLiteral("cdGTIN"), valor(QStringLiteral("cdGTIN")));
    const bool feito = produto.fInsereProduto(sql);
    // Shows the code that the value object ended up with. XollaMainSalvar reads it from this field
    // for the CadProFil row and again for the remaining-codes notice.
    d->cdPro->setText(produto.CdPro());
    return feito;
}

// Hands pReleRegistro the code on the screen and a callback that runs ValidaCampos on the code
// field, the same validation that leaving the field triggers.
void TfCadPro::pReleDepoisDaQueda(bool concluida)
{
    pReleRegistro(XollaMain, d->cdPro->Text(), concluida, [this] { ValidaCampos(d->cdPro); });
}

void TfCadPro::bSalvarClick()
{
    // The button goes as the sender, so an update started here keeps the stored dtAltVlVenda even
    // if the price was edited; only the field vlVenda as sender moves it.
    XollaMainSalvar(d->bSalvar);
}

// Runs in a strict order: field checks, record checks, reference number, write, then the change of
// state and the refresh. A refusal is reported through XollaMain's Erro, since the method returns
// nothing, so a new check must set it before leaving.
void TfCadPro::XollaMainSalvar(QObject *sender)
{
    TQorXolla *x = XollaMain;
    // Cleared first because the outcome of ValidaCampos is read back through this same flag; a
    // refusal left from the previous save would otherwise block this one.
    x->Erro = false;
    ValidaCampos(x);
    if (x->Erro)
        return;
    // Refuses the save in one step: turns to the page, shows the message for the field and sets
    // Erro. A null page name leaves the current page in front. It returns nothing, which lets the
    // checks write "return para(...)".
    auto para = [this, x](const char *abaNome, QObject *foco, int tipo, int numero) {
        if (abaNome)
            d->mostraAba(QLatin1String(abaNome));
        pMensagem(this, foco, tipo, numero);
        x->Erro = true;
    };

    // a new product typed without its code, where codes are typed: the code is asked for
    // in its field, and everything typed stays
    if (x->Situacao == stInc && d->cfg.codigoManual() && d->cdPro->Text().trimmed().isEmpty()) {
        qordialogs::warn(this, QStringLiteral("Código de Produto Requerido."));
        QorReturnToField(d->cdPro);
        x->Erro = true;
        return;
    }

    const QString codigo = d->cdPro->Text();
    QString hierarquia = d->deMasc->Text();
    // kSQLOk is the refusal here: it means that a row already holds this hierarchy. On a change
    // the product's own row is left out, otherwise saving product 000010 unchanged would find
    // itself and be refused; a new product is compared with the rows that have a code.
    if (fSQLAbre(QStringLiteral("select deMasc from cadpro where deMasc = ") + fAspas(hierarquia) + QStringLiteral(" and ")
                 + (x->Situacao == stInc ? QStringLiteral("cdpro is not null")
                                         : QStringLiteral("cdpro <> ") + fAspas(codigo)))
        == kSQLOk)
        return para("tsGeral", d->deMasc, 3, 517);

    // fImportacaoEmCurso is asked only when the import switch is on, since the second operand is
    // skipped otherwise.
    if (d->cfg.importacao() && fImportacaoEmCurso(this)) {
        qordialogs::warn(this, QStringLiteral("Procedimento de Importação em Execução.\r\n"
                                              "Aguarde esse procedimento finalizar para poder alterar o Cadastro de Produtos."));
        x->Erro = true;
        return;
    }

    if (hierarquia.endsWith(u'.')) {
        // A dot left at the end by typing level after level is dropped, so "1.01." becomes "1.01".
        // The field is rewritten too, because the insert and the update read the hierarchy from
        // the screen and not from this variable.
        hierarquia.chop(1);
        d->deMasc->setText(hierarquia);
    }
    // The mask belongs to the current branch and is read again at each save, so a mask changed in
    // AdmConfig applies without reopening the screen. MaskDef only shows it.
    const QString mascara =
        fSQLValor(this, QStringLiteral("select deMasc from AdmConfig where cdFil = ") + fAspas(fFilialAtual())).toString();
    d->MaskDef->setText(mascara);
    // Both tests are needed: the first checks the digits against the mask, the second demands the
    // full depth. Under a mask 9.99.999, with three levels, the hierarchy 1.01 has two and is
    // refused here.
    if (!fValidaMascara(mascara, hierarquia, true, false) || fQtdNiveis(hierarquia) != fQtdNiveis(mascara)) {
        // said with the mask's own shape: "1.01.1" stands on the last level, its width is what is wrong
        QString exemplo;
        // Each level of n characters becomes n - 1 zeros and a 1. A mask 9.99.999 therefore gives
        // 1, 01 and 001, joined as 1.01.001, and the message below says that the last level has 3
        // digits.
        for (const QString &nivel : mascara.split(u'.'))
            exemplo += (exemplo.isEmpty() ? QString() : QStringLiteral(".")) + QString(nivel.size() - 1, u'0') + u'1';
        d->mostraAba(QStringLiteral("tsGeral"));
        pMensagemComplemento(this, d->deMasc, 3, 526,
                             QStringLiteral(", com os dígitos da máscara %1: o último nível tem %2 dígitos (ex.: %3).")
                                 .arg(mascara)
                                 .arg(mascara.section(u'.', -1).size())
                                 .arg(exemplo));
        x->Erro = true;
        return;
    }
    // a product hangs under a group that exists: else it would stand alone in the tree
    if (const QString grupo = fMascaraPai(hierarquia);
        grupo != hierarquia
        && fSQLValor(this, QStringLiteral("select count(*) from cadpro where tpPro = 'G' and deMasc = ") + fAspas(grupo))
                   .toString()
                   .trimmed()
               == QLatin1String("0"))
        return para("tsGeral", d->deMasc, 3, 518);

    // With the fruit switch on, a product marked as bin must have a net weight; zero is refused
    // and the focus is sent to that field.
    if (d->cfg.frutas() && valor(QStringLiteral("IdBin")) == QLatin1String("S")
        && campo<TQorNumericEdit>(QStringLiteral("vlPesoLiq"))->Value().isZero())
        return para("tsGeral", campo(QStringLiteral("vlPesoLiq")), 3, 1);

    // Kept now because Situacao turns to stAlt after a successful write, while the identifier step
    // and the notice about remaining codes still need to know that the product was new.
    const bool novo = x->Situacao == stInc;
    // the numbering past the code's width: said in words before anything is taken or written
    if (novo && !d->cfg.codigoManual()) {
        // This only looks at the next number. The code that is really written is worked out again
        // inside each try of the insert, so the two can differ when another computer saves in
        // between.
        const QString proximo = TCadProClasse(this).fProximoCdPro();
        if (!TCadProClasse::fCdProCabe(proximo)) {
            qordialogs::warn(this, TCadProClasse::fMensagemCdProNaoCabe(proximo));
            x->Erro = true;
            return;
        }
    }

    // a reference used by another product (when references must be unique)
    auto referenciaRepetida = [&] {
        // A true result means that the save was already refused and the message shown, so the
        // callers just return. With the uniqueness switch off, or with a blank reference, nothing
        // is looked up.
        if (!d->cfg.validaReferencia())
            return false;
        // The trimmed text goes back into the field so that the value compared and the value saved
        // are the same one.
        atribui(QStringLiteral("cdProRef"), valor(QStringLiteral("cdProRef")).trimmed());
        const QString ref = valor(QStringLiteral("cdProRef"));
        if (ref.isEmpty())
            return false;
        // The product's own row is left out of the count, so a change that keeps its reference is
        // not taken for a repetition.
        QString n = fSQLValor(this, QStringLiteral("select count(*) cont from cadpro where cdProRef = ") + fAspas(ref)
                                        + QStringLiteral(" and ") + QStringLiteral("cdpro <> ") + fAspas(codigo))
                        .toString();
        if (n.isEmpty())
            n = QStringLiteral("0");
        if (n.toInt() > 0) {
            para(nullptr, campo(QStringLiteral("cdProRef")), 1, 552);
            return true;
        }
        return false;
    };
    auto completaReferencia = [&](QString referencia) {
        // Pads with zeros on the left only under the EAN-13 switch: with 13 digits configured,
        // "123" becomes "0000000000123". An empty reference stays empty, otherwise it would turn
        // into a row of zeros and no longer count as blank.
        if (d->cfg.referenciaEan13() && !referencia.isEmpty())
            atribui(QStringLiteral("cdProRef"), fLPad(referencia, u'0', d->cfg.digitosReferencia()));
    };
    const QString referenciaDigitada = valor(QStringLiteral("cdProRef")).trimmed();
    // Padding comes before the search for repetitions because the padded form is the one stored: a
    // typed "123" would not match a saved "0000000000123".
    completaReferencia(referenciaDigitada);
    if (referenciaRepetida())
        return;
    // the next reference number is taken only now that every check has passed: a refused
    // save takes none
    if (d->cfg.referenciaIncrementar() && referenciaDigitada.isEmpty()) {
        const QString referencia = fProximoSequence(QStringLiteral("SQ_CADPRO_CDPROREF"));
        if (referencia.isEmpty()) {
            x->Erro = true; // not read (told): nothing is saved without it
            return;
        }
        // A number from the sequence goes through the same padding and the same search as a typed
        // one, since somebody may have typed that very reference before.
        atribui(QStringLiteral("cdProRef"), referencia);
        completaReferencia(referencia);
        if (referenciaRepetida())
            return;
    }

    int r = QorExecErro;
    if (novo) {
        // the code is the highest + 1 at each try (unless typed): another computer may save
        // that number first
        bool parou = false;
        // One complete try: builds the insert with its code, then runs it together with the branch
        // row. It is a callable so that fGravaNumerando can repeat the whole of it; repeating only
        // the execution would send the same code again.
        auto grava = [&] {
            QString insert;
            if (!fGeraInsert(insert)) {
                // Tells the code after the tries that the statement could not even be built, in
                // which case nothing was sent to the database.
                parou = true;
                return int(QorExecErro);
            }
            // The list is built after fGeraInsert because the branch row takes the code from the
            // field that fGeraInsert has just filled. The product's insert goes first, so its row
            // exists before CadProFil refers to it.
            const QStringList comandos{
                insert, QStringLiteral("insert into CadProFil (cdProduto, CdFilial, IdMostrar) values ( ")
                            + fAspas(d->cdPro->Text()) + QStringLiteral(",") + fAspas(fFilialAtual())
                            + QStringLiteral(",") + fAspas(QStringLiteral("S")) + QStringLiteral(")")};
            return fSQLExec(this, comandos, true, true, true, true, false);
        };
        // A typed code gets a single try, as a new number may not replace what the user chose.
        r = d->cfg.codigoManual() ? grava() : fGravaNumerando(grava);
        if (parou) {
            x->Erro = true;
            return;
        }
    } else if (x->Situacao == stAlt) {
        r = fSQLExec(this, {d->sqlUpdate(sender)}, true, true, true, true, false);
    } else {
        // A state that is neither inclusion nor change writes nothing and leaves Erro false.
        return;
    }

    if (r != QorExecOk) {
        // a failed insert stays a new product: the next save inserts again
        x->Erro = true;
        return;
    }
    // From here the screen holds an existing record, so a second save updates the row instead of
    // inserting it again.
    x->Situacao = stAlt;
    // Must be set before passoIdentificador, which reads this flag to tell the first save of a
    // product from a later one. On an update it becomes false.
    d->identNovo = novo && d->cfg.identificadorHierarquia();
    pAtualizaAposSalvar(sender, hierarquia);
    d->passoIdentificador();
    // the numbering near its end: how many codes are left, said after each new product
    if (novo && !d->cfg.codigoManual())
        if (const QString aviso = TCadProClasse::fAvisoCdProRestantes(d->cdPro->Text()); !aviso.isEmpty())
            qordialogs::warn(this, aviso);
}

// Keeps cdproIdent equal over the products of a group, in three cases: a product just included, a
// product with the box ticked, and a former identifier whose box was cleared. It runs after the
// product is saved and writes with a statement of its own.
void TfCadProPrivate::passoIdentificador()
{
    if (!cfg.identificadorHierarquia())
        return;
    const QString codigo = cdPro->Text();
    const QString hierarquia = deMasc->Text();
    QString sql;
    QString ident;
    if (identNovo) {
        // Used once and cleared, so the next save of the same product falls into the two cases
        // below.
        identNovo = false;
        const QString pai = fMascaraPai(hierarquia);
        // Looks for the identifier that the group already has. For a product 1.01.001 the group is
        // 1.01, and the rows searched are the products whose demascIdent is 1.01.
        ident = fSQLValor(q, QStringLiteral("select max(cdproIdent) from cadpro where tppro <> 'G' and demascIdent = ")
                                 + fAspas(pai))
                    .toString();
        if (ident.isEmpty()) {
            // The group has no identifier yet: the new product takes the role only if its box is
            // ticked. When one was found, the box is not consulted and the new product receives
            // the existing identifier.
            if (!idDemascIdent->isChecked())
                return;
            q->atribui(QStringLiteral("cdProIdent"), codigo);
            ident = codigo;
        }
        // The pattern is the group's hierarchy followed by anything, so for 1.01 it reaches
        // 1.01.001 and 1.01.002 alike. Rows of type G are left out, as groups carry no identifier.
        sql = QStringLiteral("update cadpro set cdproident = ") + fAspas(ident) + QStringLiteral(" ") + QStringLiteral("where ")
              + QStringLiteral("tppro <> 'G' and ") + QStringLiteral("demasc like ") + fAspas(pai)
              + QStringLiteral(" || '%' ");
        if (fModoDepuracao())
            pMensagemSimples(QStringLiteral("Incluindo:") + sql);
    } else if (idDemascIdent->isChecked()) {
        // Here the identifier and its group come from the two read-only fields on the head panel,
        // not from the product's own code and hierarchy.
        ident = q->valor(QStringLiteral("cdProIdent"));
        sql = QStringLiteral("Update cadpro set CdproIdent = ") + fAspas(ident) + QStringLiteral(" ") + QStringLiteral("where ")
              + QStringLiteral("tppro <> 'G' and ") + QStringLiteral("demasc like ")
              + fAspas(q->valor(QStringLiteral("deMascIdent"))) + QStringLiteral(" || '%' ");
        if (fModoDepuracao())
            pMensagemSimples(QStringLiteral("é ident:") + sql);
    } else if (!codigo.isEmpty() && codigo == q->valor(QStringLiteral("cdProIdent"))) {
        // The box is clear but the product is still named as the identifier: the link is removed
        // from the whole group, not just from this row. The name is kept for the error text.
        ident = codigo;
        sql = QStringLiteral("Update cadpro set CdproIdent = NULL where tppro <> 'G' and demasc like ")
              + fAspas(fMascaraPai(hierarquia)) + QStringLiteral(" || '%' ");
        if (fModoDepuracao())
            pMensagemSimples(QStringLiteral("era ident:") + sql);
    } else {
        return;
    }
    if (fModoDepuracao())
        pMensagemSimples(QStringLiteral("fim: ") + sql);
    // A failure is only told. The product itself is already saved, and Erro is not raised, so the
    // save still counts as done.
    if (fSQLExecUnico(q, sql) != QorExecOk)
        pMensagemSimples(QStringLiteral("Erro em atualizar o código do Produto Identificador \"") + ident
                         + QStringLiteral("\" "));
}

// Loads the product into a value object, gives it a new code and a new hierarchy, and inserts it
// with its details. The copy is made from the stored record, so edits on the screen that were not
// saved do not reach it.
void TfCadPro::bCopiaProdutoClick()
{
    if (!qordialogs::confirm(this, QStringLiteral("Deseja copiar o Produto e Gerar um novo? ")))
        return;
    const QString origem = d->cdPro->Text();
    {
        TCadProClasse produto(this);
        // Prepares the read for this one code; pCarregaCampos then fills the object from it and
        // returns false when there is no such product.
        produto.fMontaSelect({origem});
        if (!produto.pCarregaCampos(origem)) {
            // nothing to copy: the code names no product the read could see
            pMensagem(this, d->cdPro, 3, 504);
            return;
        }
        // After loading, the object still carries the code and hierarchy of the original. Both are
        // replaced before the insert, otherwise the copy would claim the identity of the product
        // it came from.
        produto.setCdPro(produto.fProximoCdPro());
        produto.fProximaMascara();
        QString insert;
        if (produto.fInsereProduto(insert)) {
            sArrayReturn comandos{insert};
            // The details go into the list that already holds the product's insert, so the new
            // product is written before the rows that belong to it, all in one call.
            produto.fCopiaDetalhes(origem, comandos);
            if (fSQLExec(this, comandos, true, true, true, true, false) == QorExecOk) {
                // The refresh receives the hierarchy of the copy, not the one still shown on the
                // screen.
                pAtualizaAposSalvar(d->bCopiaProduto, produto.deMasc());
                pMensagem(this, nullptr, 3, 5);
                if (const QString aviso = TCadProClasse::fAvisoCdProRestantes(produto.CdPro()); !aviso.isEmpty())
                    qordialogs::warn(this, aviso);
            }
        }
    }
    // Runs the code field's exit handling whether the copy was written or not; only a declined
    // question or an original that could not be read leaves earlier.
    d->cdPro->DoExit();
}
