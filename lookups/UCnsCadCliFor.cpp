#include "UCnsCadCliFor.h"

#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "QorXolla.h"
#include "UQorConsulta.h"
#include "UQorUtils.h"
#include "UQorControles.h"
#include "UQorGridLayout.h"
#include "UQorLogin.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorChaves.h"
#include "UQorSQL.h"
#include "UQorServicos.h"

#include <algorithm>
#include <utility>

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

const QStringList kItens = {
    QStringLiteral("CÓDIGO                    [CADCLIFOR.CDCLIFOR]"),
    QStringLiteral("RAZÃO SOCIAL              [CADCLIFOR.NMCLIFOR]"),
    QStringLiteral("NOME FANTASIA             [CADCLIFOR.NMFANTASIA]"),
    QStringLiteral("CPF/CNPJ                  [CADCLIFOR.NUCPFCNPJ]"),
    QStringLiteral("STATUS                    [CADCLIFOR.TPSTATUS]"),
    QStringLiteral("CÓD. CIDADE               [CADCLIFOR.CDCID]"),
    QStringLiteral("NOME CIDADE               [CADCID.NMCID]"),
    QStringLiteral("SEGMENTO                  [CADSEGMENTO.DESEGMENTO]"),
};

// The list's own order, served by the index on (nmCliFor, cdCliFor).
const char kOrdemCliFor[] = "nmCliFor, cdCliFor";
// The filter every list has when the user filters nothing.
const char kSoAtivos[] = " coalesce(cadCliFor.tpStatus, 'X') <> 'I' and ";
// The rows read along the index to judge the filters, and the page the list reads first.
constexpr int kAmostraOrdem = 2000;
constexpr int kPaginaLista = 100;

QString chaveDoItem(const QString &item)
{
    const int a = item.indexOf(u'['), b = item.indexOf(u']');
    return (a >= 0 && b > a) ? item.mid(a + 1, b - a - 1) : QString();
}

// The document as it is written: CNPJ 99.999.999/9999-99 (12.ABC.345/01DE-35 with letters),
// CPF 999.999.999-99.
QString documento(const QString &alias)
{
    const QString c = QStringLiteral("cadclifor.nucpfcnpj");
    auto sub = [&c](int de, int n) { return QStringLiteral("substring(%1 from %2 for %3)").arg(c).arg(de).arg(n); };
    return QStringLiteral("(case when cadclifor.tppessoa = 'J' then ") + sub(1, 2) + QStringLiteral(" || '.' || ")
           + sub(3, 3) + QStringLiteral(" || '.' || ") + sub(6, 3) + QStringLiteral(" || '/' || ") + sub(9, 4)
           + QStringLiteral(" || '-' || ") + sub(13, 2) + QStringLiteral(" when cadclifor.tppessoa = 'F' then ")
           + sub(1, 3) + QStringLiteral(" || '.' || ") + sub(4, 3) + QStringLiteral(" || '.' || ") + sub(7, 3)
           + QStringLiteral(" || '-' || ") + sub(10, 2) + QStringLiteral(" else ") + c + QStringLiteral(" end) ")
           + alias;
}

} // namespace

// A text of three characters or more that a document of up to 14 holds starts at one of its
// first 15 - length places, each found by an index of the document from that place
// (IDX_CADCLIFOR_NUCPFCNPJ, IDX_CADCLIFOR_CPFCNPJ_2 to _12); a longer document by the index of
// what it holds past the 14th (_15). Shorter texts are in a row of ten or more: the first rows
// of the list hold a page.
QString fPecaDocumento(const QString &texto)
{
    const qsizetype n = texto.size();
    if (n < 3 || texto.trimmed().size() != n || texto.contains(u'%') || texto.contains(u'_'))
        return QString();
    QStringList lugares{QStringLiteral("cadCliFor.nuCpfCnpj starting with ") + fAspas(texto)};
    for (qsizetype de = 2; de <= std::min<qsizetype>(12, 15 - n); ++de)
        lugares << QStringLiteral("substring(cadCliFor.nuCpfCnpj from %1) starting with ").arg(de) + fAspas(texto);
    lugares << QStringLiteral("substring(cadCliFor.nuCpfCnpj from 15) > ''");
    return u'(' + lugares.join(QStringLiteral(" or ")) + QStringLiteral(") and ");
}

namespace {

// Cells drawn as the display grid draws them, in the partner's status colour.
class CorStatusDelegate : public QStyledItemDelegate
{
public:
    CorStatusDelegate(TfCnsCadCliFor *form, QObject *parent) : QStyledItemDelegate(parent), m_form(form) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QColor fonte = m_form->fCorFonte(index.row());
        if (selected)
            p->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        else if (fonte.isValid())
            p->fillRect(option.rect, m_form->fCorFundo(index.row()));
        QColor pen = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        if (fonte.isValid())
            pen = fonte;
        p->setPen(pen);
        const auto *model = static_cast<const TQorDataSetModel *>(index.model());
        const TQorDataSet *ds = model->DataSet();
        const bool numero = ds && ds->FieldIsNumber(index.column());
        p->drawText(option.rect.adjusted(2, 0, -2, 0),
                    int(Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft)) | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
    }

private:
    TfCnsCadCliFor *m_form;
};

} // namespace

TfCnsCadCliFor::TfCnsCadCliFor(QWidget *parent)
    : TfCnsGradeBase(QStringLiteral("fCnsCadCliFor"), QStringLiteral("Consulta de Clientes, Fornecedores e Transportadoras"),
                     QStringLiteral("gdCadCliFor"),
                     {{QStringLiteral("CDCLIFOR"), QStringLiteral("Código"), 55},
                      {QStringLiteral("NMCLIFOR"), QStringLiteral("Razão Social"), 250},
                      {QStringLiteral("NMFANTASIA"), QStringLiteral("Nome Fantasia"), 180},
                      {QStringLiteral("DEENDERECO"), QStringLiteral("Endereço"), 200},
                      {QStringLiteral("NUCPFCNPJ"), QStringLiteral("CPF/CNPJ"), 120},
                      {QStringLiteral("TPSTATUS"), QStringLiteral("Status"), 90},
                      {QStringLiteral("CDCID"), QStringLiteral("Cid."), 40},
                      {QStringLiteral("NMCID"), QStringLiteral("Nome da cidade"), 150},
                      {QStringLiteral("IDTIPO"), QStringLiteral("Tipo (C/F/T)"), 80},
                      {QStringLiteral("NUCPFCNPJ2"), QStringLiteral("CPF/CNPJ"), 120},
                      {QStringLiteral("NUFONE"), QStringLiteral("Fone"), 100},
                      {QStringLiteral("NUCELULAR"), QStringLiteral("Celular"), 100},
                      {QStringLiteral("DEEMAIL"), QStringLiteral("E-Mail"), 160},
                      {QStringLiteral("CDCEP"), QStringLiteral("CEP"), 75},
                      {QStringLiteral("NMLOGRA"), QStringLiteral("Logradouro"), 200},
                      {QStringLiteral("NMFANTASIA2"), QStringLiteral("Nome Fantasia"), 180},
                      {QStringLiteral("DESEGMENTO"), QStringLiteral("Segmento"), 150},
                      {QStringLiteral("DEBAIRRO"), QStringLiteral("Bairro"), 120},
                      {QStringLiteral("CDINDICVND"), QStringLiteral("Indicador"), 150},
                      {QStringLiteral("PEDESCVND"), QStringLiteral("Desconto %"), 70},
                      {QStringLiteral("CDPRAZO"), QStringLiteral("Prazo"), 120},
                      {QStringLiteral("CDIBGE"), QStringLiteral("IBGE"), 70},
                      {QStringLiteral("DECONTATO"), QStringLiteral("Contato"), 120},
                      {QStringLiteral("CDFUNC"), QStringLiteral("Representante"), 80},
                      {QStringLiteral("DETPPGTO"), QStringLiteral("Forma de Pagamento"), 120},
                      {QStringLiteral("CDUF"), QStringLiteral("Estado"), 50}},
                     parent)
{
    gdCadCliFor = Grade;
    CriaXolla();
    XollaMain->OnPesquisar = [this](QObject *s) { XollaMainPesquisar(s); };
    XollaMain->OnLimpar = [this](QObject *s) { XollaMainLimpar(s); };

    auto edit = [this](const char *nome, int tamanho = 0) {
        auto *e = new TQorEdit;
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        e->XollaMain = XollaMain;
        e->OnExit = [this](QObject *s) { ValidaCampos(s); };
        return e;
    };
    auto codigo = [this](const char *nome, int tamanho, bool zeros) {
        auto *c = new TQorComboEdit;
        c->setObjectName(QString::fromLatin1(nome));
        c->setMaxLength(tamanho);
        c->LPadZeros = zeros;
        c->setMaximumWidth(40 + 9 * tamanho);
        c->XollaMain = XollaMain;
        c->OnButtonClick = [this](QObject *s) { XollaMainPesquisar(s); };
        c->OnExit = [this](QObject *s) { ValidaCampos(s); };
        return c;
    };
    auto nome = [](const char *n) {
        auto *e = new TQorEdit;
        e->setObjectName(QString::fromLatin1(n));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setColor(clBtnFace());
        return e;
    };
    auto caixa = [this](const char *n, const QString &texto) {
        auto *c = new TQorCheckBox(texto);
        c->setObjectName(QString::fromLatin1(n));
        c->ValueChecked = QStringLiteral("S");
        c->ValueUnchecked = QStringLiteral("N");
        c->XollaMain = XollaMain;
        return c;
    };
    nmCliFor = edit("nmCliFor");
    nmFantasia = edit("nmFantasia");
    idCli = caixa("idCli", QStringLiteral("Cliente"));
    idFor = caixa("idFor", QStringLiteral("Fornecedor"));
    idTran = caixa("idTran", QStringLiteral("Transportadora"));
    cdSegmento = codigo("cdSegmento", 4, true);
    deSegmento = nome("deSegmento");
    cdUf = codigo("cdUf", 2, false);
    cdCid = codigo("cdCid", 4, true);
    nmCid = nome("nmCid");
    cdCep = codigo("cdCep", 8, false);
    cdCep->setEditMask(QStringLiteral("99.999-999;1;_"));
    cdCep->setMaximumWidth(110);
    // typed as on the truck screens: each character where it goes ("ABC-1234", "BRA-2E19")
    nuPlaca = codigo("nuPlaca", 8, false);
    pCampoPlaca(nuPlaca);
    nuCpfCnpj = edit("nuCpfCnpj");
    cbMostrar_inativos = caixa("cbMostrar_inativos", QStringLiteral("Mostrar inativos"));
    nuFone = edit("nuFone");
    nuCelular = edit("nuCelular");
    cdFunc = codigo("cdFunc", 4, true);
    nmFunc = nome("nmFunc");
    deTpPgto = edit("deTpPgto");
    cdIbge = edit("cdIbge");

    AdicionaFiltro(QStringLiteral("Nome:"), {nmCliFor});
    AdicionaFiltro(QStringLiteral("Fantasia:"), {nmFantasia});
    auto *tipo = new QGroupBox(QStringLiteral(" Tipo de registro "));
    tipo->setObjectName(QStringLiteral("gbTpRegistro"));
    auto *ht = new QHBoxLayout(tipo);
    ht->setContentsMargins(4, 2, 4, 2);
    for (TQorCheckBox *c : {idCli, idFor, idTran})
        ht->addWidget(c);
    AdicionaFiltro(QString(), {tipo, cbMostrar_inativos});
    AdicionaFiltro(QStringLiteral("Segmento:"), {cdSegmento, deSegmento});
    AdicionaFiltro(QStringLiteral("Estado:"), {cdUf});
    AdicionaFiltro(QStringLiteral("Cidade:"), {cdCid, nmCid});
    AdicionaFiltro(QStringLiteral("CEP:"), {cdCep});
    AdicionaFiltro(QStringLiteral("Placa:"), {nuPlaca});
    AdicionaFiltro(QStringLiteral("CPF/CNPJ:"), {nuCpfCnpj});
    AdicionaFiltro(QStringLiteral("Fone:"), {nuFone});
    AdicionaFiltro(QStringLiteral("Celular:"), {nuCelular});
    AdicionaFiltro(QStringLiteral("Rep.:"), {cdFunc, nmFunc});
    AdicionaFiltro(QStringLiteral("Forma de pgto:"), {deTpPgto});
    AdicionaFiltro(QStringLiteral("Ibge:"), {cdIbge});
    CriaOrdenacao(QStringLiteral("OrderCliFor"), QStringLiteral("CBOrderCliFor"), 3, kItens);
    for (TQorComboBox *c : m_combosOrdem)
        c->XollaMain = XollaMain;
    CriaRefazLista();
    Grade->OnAtualiza = [this](QObject *) { AtualizaPedida(); };
    // its columns as the user left them come from the stored layout
    m_largurasNaSessao = false;
    Grade->setItemDelegate(new CorStatusDelegate(this, Grade));
    connect(Grade->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { pSetarVariaveisDasColunas(); });
    Monta(Grade, 900, 560, true, true);

    // only serves to obtain the status colours
    idFlag = new TQorComboEdit(this);
    idFlag->setObjectName(QStringLiteral("idFlag"));
    idFlag->hide();
    idFlag->lower();

    // the switches and the two parameters. Each switch reads alone: a concatenation is NULL as
    // soon as one of them is (a new database leaves three unset), which would turn the one
    // that is set off as well; a parameter without its row is off.
    const QStringList proprias = {
        QStringLiteral("(")
            + fSQLTextoChaves({QStringLiteral("IDCNS_FOCA_FILTRO"), QStringLiteral("IDCNSCLIFOR_LIMPA"),
                               QStringLiteral("IDCNSCLIFOR_1CPFCNPJ"), QStringLiteral("IDCNSCLIFORPORSEMELHANCA")})
                  .replace(0, 7, QStringLiteral("select first 1 "))
            + u')',
        QStringLiteral("coalesce((select vlparam1 from sysparam where cdparam = 'IDCNSCADCLIFOR_ENDERECO'),'N')"),
        QStringLiteral("coalesce((select vlparam1 from sysparam where cdparam = 'IDUSAPLACA_UF_CADCLIFOR'),'N')")};
    // (and the status colours, for the first page's rows)
    const QStringList cores = fExpressoesCoresSituacao();
    // with all the opening reads besides (its stored filters and window, its grid's stored
    // rows, the layouts' switches, the user's limit, the branch switch) in one request
    QStringList lidos = LeAbertura(NomeLayout(), Grade->objectName(), proprias + cores);
    if (lidos.size() == proprias.size() + cores.size())
        m_textosCoresAbertura = lidos.mid(proprias.size());
    if (lidos.isEmpty()) {
        // (debug mode, or a read that failed: each read for itself, as it shows them)
        const QorMatrix m = fGetMatrixPreparada(
            this, QStringLiteral("select ") + proprias.join(QStringLiteral(", ")) + QStringLiteral(" from rdb$database"), {}, 1);
        lidos = m.isEmpty() ? QStringList() : m.first();
    }
    const QString flags = lidos.value(0);
    auto flag = [&flags](int i) { return flags.size() > i && flags.at(i) == u'S'; };
    m_focaFiltro = flag(0);
    m_limpa = flag(1);
    m_umCpfCnpj = flag(2);
    m_semelhanca = flag(3);
    m_endereco = lidos.value(1).trimmed() == QLatin1String("S");
    m_placa = lidos.value(2).trimmed() == QLatin1String("S");
    if (!m_placa) {
        nuPlaca->hide();
        for (QLabel *l : gbFiltros->findChildren<QLabel *>())
            if (l->buddy() == nuPlaca)
                l->hide();
    }
}

QString TfCnsCadCliFor::fFiltros() const
{
    QString w;
    auto preenchido = [](const QString &t) { return !t.trimmed().isEmpty(); };
    if (fUsuarioLimitado())
        w += QStringLiteral("cadCliFor.cdfunc = ") + fAspas(fFuncionarioAtual()) + QStringLiteral(" and ");
    if (preenchido(nmCliFor->text())) {
        if (m_semelhanca)
            w += TQorFiltroConsulta::PecaPorPalavras(QStringLiteral("cadCliFor.nmCliFor"), nmCliFor->text());
        else
            w += QStringLiteral("upper(cadCliFor.nmCliFor) like ") + fAspas(u'%' + nmCliFor->text() + u'%')
                 + QStringLiteral(" and ");
    }
    if (preenchido(nmFantasia->text())) {
        if (m_semelhanca)
            w += TQorFiltroConsulta::PecaPorPalavras(QStringLiteral("cadCliFor.nmFantasia"), nmFantasia->text());
        else
            w += QStringLiteral("upper(cadCliFor.nmFantasia) like ") + fAspas(u'%' + nmFantasia->text() + u'%')
                 + QStringLiteral(" and ");
    }
    QStringList papeis;
    if (idCli->isChecked())
        papeis << QStringLiteral("cadCliFor.idCli  = 'S' ");
    if (idFor->isChecked())
        papeis << QStringLiteral("cadCliFor.idFor  = 'S' ");
    if (idTran->isChecked())
        papeis << QStringLiteral("cadCliFor.idTran = 'S' ");
    if (!papeis.isEmpty())
        w += QStringLiteral("(") + papeis.join(QStringLiteral(" or ")) + QStringLiteral(") and ");
    if (preenchido(cdSegmento->Text()))
        w += QStringLiteral("cadCliFor.cdSegmento = ") + fAspas(cdSegmento->Text()) + QStringLiteral(" and ");
    if (preenchido(cdUf->Text()))
        w += QStringLiteral("CadCid.cdUf = ") + fAspas(cdUf->Text()) + QStringLiteral(" and ");
    if (preenchido(cdCid->Text()))
        w += QStringLiteral("CadCliFor.cdCid = ") + fAspas(cdCid->Text()) + QStringLiteral(" and ");
    if (preenchido(cdCep->GetUnmaskedText()))
        w += QStringLiteral("CadCliFor.cdCep = ") + fAspas(cdCep->GetUnmaskedText()) + QStringLiteral(" and ");
    if (m_placa && preenchido(fPlacaDoCampo(nuPlaca))) {
        // found either way: the stored form, and the hyphened one a vehicle saved before
        // plates were kept without it may hold
        const QString placa = fPlacaDoCampo(nuPlaca);
        w += QStringLiteral("CadCliForVeic.nuPlaca in (") + fAspas(placa) + QStringLiteral(", ")
             + fAspas(fPlacaFormatada(placa)) + QStringLiteral(") and ");
    }
    if (preenchido(nuCpfCnpj->text())) {
        // stored without punctuation, a CNPJ's letters in upper case: found typed either way
        QString digitos = nuCpfCnpj->text().toUpper();
        digitos.remove(u'.').remove(u'/').remove(u'-');
        w += QStringLiteral("cadCliFor.nuCpfCnpj like ") + fAspas(u'%' + digitos + u'%') + QStringLiteral(" and ");
        w += fPecaDocumento(digitos);
    }
    if (!cbMostrar_inativos->isChecked())
        w += QLatin1String(kSoAtivos);
    if (preenchido(nuFone->text()))
        w += TQorFiltroConsulta::PecaPorPalavras(QStringLiteral("cadCliFor.nuFone"), nuFone->text());
    if (preenchido(nuCelular->text()))
        w += TQorFiltroConsulta::PecaPorPalavras(QStringLiteral("cadCliFor.nuCelular"), nuCelular->text());
    if (preenchido(cdFunc->Text()))
        w += QStringLiteral("CadCLifor.cdFunc = ") + fAspas(cdFunc->Text()) + QStringLiteral(" and ");
    if (preenchido(deTpPgto->text()))
        w += QStringLiteral("CadCLifor.deTpPgto like ") + fAspas(u'%' + deTpPgto->text() + u'%')
             + QStringLiteral(" and ");
    if (preenchido(cdIbge->text()))
        w += QStringLiteral("cadcep.cdIbge like ") + fAspas(u'%' + cdIbge->text() + u'%') + QStringLiteral(" and ");
    w += fRestricaoRegistro(QStringLiteral("cadCliFor"), QString(), QStringLiteral("F"), QString(), QStringLiteral("and"));
    return w;
}

QString TfCnsCadCliFor::fOrdem() const
{
    return fMontaOrdem(ChavesOrdem(chaveDoItem), QStringLiteral(" desc"), QLatin1String(kOrdemCliFor));
}

QString TfCnsCadCliFor::fMontaSQL() const
{
    // The list is read a page at a time. In its own order (name, code) the index hands the
    // first page at once when the filters let most partners through; when they are narrow
    // the walk along the index would visit the whole table at random, and a read of the
    // table followed by a sort of what passed is far cheaper. A look at the first rows in
    // that order tells which: enough of them pass to fill a page, or not.
    const QString filtros = sFiltroExtra + fFiltros();
    const bool semFiltro = filtros.isEmpty() || filtros == QLatin1String(kSoAtivos);
    // how many of the first rows in the order `ordem` pass the filters, counted up to a page:
    // the look stops there (the second look's 20,000 rows are otherwise all read)
    const auto passamNaOrdem = [&](const QString &ordem, int linhas = kAmostraOrdem) {
        const QString tabela =
            QStringLiteral("(select first %1 * from cadclifor order by %2) cadclifor").arg(linhas).arg(ordem);
        QString amostra = fMontaSQL(false, tabela);
        // only whether each row passes: none of the list's columns is computed
        amostra = QStringLiteral("select count(*) from (select first %1 1 x from ").arg(kPaginaLista)
                  + amostra.mid(amostra.indexOf(tabela));
        bool ok = false;
        const int n = fValorUmPedido(const_cast<TfCnsCadCliFor *>(this),
                                amostra.left(amostra.lastIndexOf(QLatin1String("order by "))) + u')')
                          .toInt(&ok);
        return ok ? n : 0;
    };
    if (fOrdem() != QLatin1String(kOrdemCliFor)) {
        // Sorted by code the list is read along the code's index (in a registry grown one
        // save at a time, the order the rows lie in) when a tenth of a page passes in the
        // first rows, a page then reached within some tens of thousands of rows; else the
        // rows the word tables give, sorted.
        static const QRegularExpression porCodigo(QStringLiteral("^CADCLIFOR\\.CDCLIFOR( desc)?$"),
                                                  QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = porCodigo.match(fOrdem());
        if (m.hasMatch() && !semFiltro
            && passamNaOrdem(QStringLiteral("cdCliFor") + m.captured(1)) * 10 >= kPaginaLista)
            return fMontaSQL(false);
        return fMontaSQL(false, fTabelaPalavras(false).tabela);
    }
    if (semFiltro)
        return fMontaSQL(true);
    const int passam = passamNaOrdem(QStringLiteral("nmCliFor, cdCliFor"));
    if (passam >= kPaginaLista)
        return fMontaSQL(true);
    // the rows in the word table's order reach the list unsorted only through left joins: an
    // inner join (the branch's partners) may lead the plan from its own table
    const bool naOrdem = fJoinFilialCliFor(QStringLiteral("CADCLIFOR"), bDoCadastro).isEmpty();
    const bool decimo = passam * 10 >= kPaginaLista;
    TQorLeituraPalavras palavras = fTabelaPalavras(naOrdem, decimo);
    if (fPaginaNaOrdemLonga(palavras, passam, kPaginaLista,
                            [&](int linhas) { return passamNaOrdem(QStringLiteral("nmCliFor, cdCliFor"), linhas); }))
        return fMontaSQL(true);
    // (no page along the list after all: the word tables asked for every road they have)
    if (decimo && palavras.tabela.isEmpty())
        palavras = fTabelaPalavras(naOrdem);
    return fMontaSQL(false, palavras.tabela, palavras.naOrdem);
}

TQorLeituraPalavras TfCnsCadCliFor::fTabelaPalavras(bool ordemDaLista, bool decimoNaOrdem) const
{
    // Words searched in the name or the fantasy name: the partners the word tables give for
    // the pieces of the words take the place of the whole table (the search still tests
    // each of them). Without the similarity search the text is looked for as it was typed,
    // blanks included; each blank-free piece of it still lies inside a word of every value
    // holding the text, so the same word tables serve it.
    if (!UsaPalavras)
        return {};
    QList<TQorPedacoBusca> pedacos;
    const std::pair<const char *, QLineEdit *> campos[] = {{"N", nmCliFor}, {"F", nmFantasia}};
    for (const auto &[campo, edit] : campos) {
        if (edit->text().trimmed().isEmpty())
            continue;
        const QStringList buscas = m_semelhanca ? TQorFiltroConsulta::Palavras(edit->text()) : QStringList{edit->text()};
        for (const QString &p : TQorFiltroConsulta::PedacosIndexados(buscas))
            pedacos.append({QLatin1String(campo), p});
    }
    static const TQorBuscaPalavras kTabela{QStringLiteral("CADCLIFOR"), QStringLiteral("cadclifor"),
                                           {QStringLiteral("nmCliFor"), QStringLiteral("cdCliFor")},
                                           QStringLiteral("IDX_CADCLIFORPALAVRA_ORDEM"),
                                           {{QStringLiteral("N"), QStringLiteral("nmCliFor")},
                                            {QStringLiteral("F"), QStringLiteral("nmFantasia")}},
                                           QStringLiteral("N")};
    return fLeituraPalavras(const_cast<TfCnsCadCliFor *>(this), kTabela, pedacos, ordemDaLista, LimitePalavras, LinhasConjunto,
                            decimoNaOrdem);
}

QString TfCnsCadCliFor::fMontaSQL(bool ordemDoIndice, const QString &tabela, bool naOrdem) const
{
    const QStringList itens = {
        QStringLiteral("cadCliFor.cdclifor"),
        QStringLiteral("cadCliFor.nmclifor"),
        QStringLiteral("cadCliFor.nmfantasia"),
        QStringLiteral("cadCliFor.deEndereco"),
        documento(QStringLiteral("nuCpfCnpj")),
        QStringLiteral("(case when cadclifor.tpstatus = 'C' then 'ATENÇÃO' when cadclifor.tpstatus = 'E' then 'EM "
                       "COBRANÇA' when cadclifor.tpstatus = 'I' then 'INATIVO' when cadclifor.tpstatus = 'B' then "
                       "'BLOQUEADO' else 'SEM RESTRIÇÕES' end) tpStatus"),
        QStringLiteral("cadclifor.cdCid"),
        QStringLiteral("nmCid"),
        QStringLiteral("((case when cadclifor.idCli = 'S' then 'S' else '-' end) || ' / ' || (case when "
                       "cadclifor.idFor = 'S' then 'S' else '-' end) || ' / ' || (case when cadclifor.idTran = 'S' "
                       "then 'S' else '-' end)) idTipo"),
        documento(QStringLiteral("nuCpfCnpj2")),
        QStringLiteral("cadclifor.nuFone"),
        QStringLiteral("cadclifor.nuCelular"),
        QStringLiteral("cadclifor.deEMail"),
        QStringLiteral("(substring(cadclifor.cdcep from 1 for 2) || '.' || substring(cadclifor.cdcep from 3 for 3) || "
                       "'-' || substring(cadclifor.cdcep from 6 for 3)) cdCep"),
        QStringLiteral("coalesce(CadClifor.DEENDERECO, cadCep.nmLogra)nmLogra"),
        QStringLiteral("cadCliFor.nmfantasia nmfantasia2"),
        QStringLiteral("(cadclifor.cdSegmento ||' - '|| cadSegmento.deSegmento) deSegmento"),
        QStringLiteral("CadCliFor.DeBairro"),
        // one indicator per partner: a partner with several must not break the whole list
        QStringLiteral("(Select First 1 I.CdIndicVnd || ' - ' || I.NmIndicVnd From CadIndicVnd I Where I.CdCliFor = "
                       "CadCliFor.CdCliFor Order By I.CdIndicVnd) CdIndicVnd"),
        QStringLiteral("CadCliFor.PeDescVnd"),
        QStringLiteral("(CadCliFor.CdPrazo || ' - ' || CadPrazo.DePrazo) CdPrazo"),
        QStringLiteral("(CadCep.cdIbge) cdIbge"),
        QStringLiteral("CadCliFor.deContato"),
        QStringLiteral("CadCliFor.CdFunc"),
        QStringLiteral("CadCliFor.DeTpPgto"),
        QStringLiteral("cadcid.CdUf"),
    };
    QString sql = QStringLiteral("select ") + itens.join(QStringLiteral(", ")) + QStringLiteral(" ")
                  + QStringLiteral("from ") + (tabela.isEmpty() ? QStringLiteral("cadclifor") : tabela)
                  + QStringLiteral(" left join cadcid on (cadclifor.cdcid = cadcid.cdcid) left join cadcep "
                                   "on (cadclifor.cdcid = cadcep.cdcid and cadclifor.cdcep = cadcep.cdcep) left join "
                                   "caduf on (cadcid.cduf = caduf.cduf) left join cadSegmento on "
                                   "(cadSegmento.cdSegmento = cadclifor.cdSegmento) left join CadPrazo on "
                                   "(CadPrazo.CdPrazo = cadclifor.CdPrazo) ");
    if (m_placa && !fPlacaDoCampo(nuPlaca).isEmpty())
        sql += QStringLiteral("left join cadcliforveic on (cadcliforveic.cdclifor = cadclifor.cdclifor) ");
    sql += fJoinFilialCliFor(QStringLiteral("CADCLIFOR"), bDoCadastro);
    sql += QStringLiteral(" ") + QStringLiteral("where ") + sFiltroExtra + fFiltros() + QStringLiteral(" 1 = 1 ");
    if (naOrdem)
        return sql; // the rows come in the list's order from the word table's index
    sql += QStringLiteral("order by ")
           + (ordemDoIndice || fOrdem() != QLatin1String(kOrdemCliFor) ? fOrdem()
                                                                         : QStringLiteral("nmCliFor || '', cdCliFor"));
    return sql;
}

void TfCnsCadCliFor::AtlzSG()
{
    // an unfinished plate would find nothing: it is given back to be finished
    if (m_placa && !fPlacaAceita(this, nuPlaca))
        return;
    m_cores.clear();
    // the status colours read again for each refresh (the opening's first page takes its
    // opening's read of them)
    m_textosCores = std::exchange(m_textosCoresAbertura, {});
    // the list read so far goes with its cursor before the new statement is chosen: a merge of
    // the word tables it holds open counts against the new one's (see fLeituraPalavras)
    SDS->EndRead();
    if (!AbreSQL(fMontaSQL()))
        return;
    DefineFormato(QStringLiteral("PEDESCVND"), QStringLiteral(",0.00"));
    // the document, written with its punctuation, is found in the list typed with or without it
    for (const QString &campo : {QStringLiteral("NUCPFCNPJ"), QStringLiteral("NUCPFCNPJ2")})
        DefineFormato(campo, QString::fromLatin1(kMascaraCNPJ));
    escondeColunas();
    pSetarVariaveisDasColunas();
    pFocaControle(Grade);
}

void TfCnsCadCliFor::escondeColunas()
{
    auto esconde = [this](const char *campo, bool oculta) {
        const int pos = fIndiceColuna(Grade, QString::fromLatin1(campo));
        if (pos > 0)
            Grade->setColumnHidden(Grade->horizontalHeader()->logicalIndex(pos - 1), oculta);
    };
    esconde("NUCPFCNPJ", !m_umCpfCnpj);
    esconde("NMFANTASIA", !m_umCpfCnpj || m_endereco);
    esconde("NUCPFCNPJ2", m_umCpfCnpj);
    esconde("NMFANTASIA2", m_umCpfCnpj);
    esconde("DEENDERECO", !m_endereco);
}

void TfCnsCadCliFor::pSetarVariaveisDasColunas()
{
    const int pos = fIndiceColuna(Grade, QStringLiteral("TPSTATUS"));
    m_colStatus = pos > 0 ? Grade->horizontalHeader()->logicalIndex(pos - 1) : -1;
    Grade->viewport()->update();
}

QChar TfCnsCadCliFor::letraStatus(int registro) const
{
    if (m_colStatus < 0 || !SDS->Active() || registro < 0 || registro >= SDS->FetchedCount())
        return QChar();
    const QString status = SDS->FieldText(registro, m_colStatus).trimmed();
    if (status == QStringLiteral("ATENÇÃO"))
        return u'C';
    if (status == QStringLiteral("EM COBRANÇA"))
        return u'E';
    if (status == QStringLiteral("BLOQUEADO"))
        return u'B';
    if (status == QStringLiteral("INATIVO"))
        return u'I';
    return QChar();
}

QColor TfCnsCadCliFor::fCorFonte(int registro) const
{
    const QChar letra = letraStatus(registro);
    if (letra.isNull())
        return QColor();
    auto it = m_cores.constFind(letra);
    if (it != m_cores.constEnd())
        return it.value();
    // the configured colours of the statuses, read once per refresh
    if (m_textosCores.isEmpty())
        m_textosCores = fTextosCoresSituacao(const_cast<TfCnsCadCliFor *>(this));
    const QColor cor = fCorSituacao(m_textosCores, QString(letra));
    m_cores.insert(letra, cor);
    return cor;
}

QColor TfCnsCadCliFor::fCorFundo(int registro) const
{
    return letraStatus(registro) == u'I' ? clBtnFace() : clInfoBk();
}

void TfCnsCadCliFor::FormShow()
{
    pCarregaLayoutGrid(this, Grade, u'T');
    pSetarVariaveisDasColunas();
    if (m_focaFiltro)
        pFocaControle(nmCliFor);
    else
        pFocaControle(Grade);
}

void TfCnsCadCliFor::FormActivate()
{
    if (!std::exchange(m_inicioFeito, true)) {
        pCarregaLkpCfg(this, NomeLayout());
        if (m_limpa)
            XollaMainLimpar(XollaMain);
        for (TQorCheckBox *c : {idCli, idFor, idTran})
            c->setChecked(false);
    }
    AtlzSG();
    if (SDS->Active() && SDS->FetchedCount() > 0) {
        const int pos = fIndiceColuna(Grade, QStringLiteral("NMCLIFOR"));
        const int col = pos > 0 ? Grade->horizontalHeader()->logicalIndex(pos - 1) : 1;
        Grade->setCurrentIndex(Grade->model()->index(std::max(0, Grade->CurrentRecord()), col));
    }
    if (m_focaFiltro) {
        pFocaControle(nmCliFor);
        nmCliFor->selectAll();
    }
    escondeColunas();
    pCarregaLayoutGrid(this, Grade, u'T');
    mostraTextosInteiros();
    pSetarVariaveisDasColunas();
}

void TfCnsCadCliFor::mostraTextosInteiros()
{
    // the widest document and status whole in their columns, in the font the list is drawn
    // with: the columns' own widths (and a layout kept from before) are pixels of a smaller
    // type, and the cells are clipped at their edge without a mark, so the last digit of a
    // CNPJ went unseen
    const int margem = 2 * Grade->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, Grade) + 6;
    const QFontMetrics fm(Grade->font());
    // a CNPJ may hold letters in its first twelve places
    const std::pair<const char *, QString> textos[] = {{"NUCPFCNPJ", QStringLiteral("WW.WWW.WWW/WWWW-00")},
                                                       {"NUCPFCNPJ2", QStringLiteral("WW.WWW.WWW/WWWW-00")},
                                                       {"TPSTATUS", QStringLiteral("SEM RESTRIÇÕES")}};
    for (const auto &[campo, texto] : textos) {
        const int pos = fIndiceColuna(Grade, QString::fromLatin1(campo));
        if (pos <= 0)
            continue;
        const int coluna = Grade->horizontalHeader()->logicalIndex(pos - 1);
        const int largura = fm.horizontalAdvance(texto) + margem;
        if (Grade->columnWidth(coluna) < largura)
            Grade->setColumnWidth(coluna, largura);
    }
}

void TfCnsCadCliFor::FormClose()
{
    pSalvaLayoutGrid(this, Grade, true);
    pSalvaLkpCfg(this, NomeLayout(), true);
}

void TfCnsCadCliFor::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    if (XollaMain->Situacao == stLim)
        return;
    auto falhou = [this](int r, QObject *foco, int tipo, int numero) {
        if (r == kSQLOk)
            return false;
        if (r == kSQLSemRegistro || numero != 512)
            pMensagem(this, foco, tipo, numero);
        XollaMain->Erro = true;
        return true;
    };
    if (sender == cdSegmento && !cdSegmento->Text().trimmed().isEmpty()) {
        const int r = fSQLSelect(this, {QStringLiteral("desegmento")}, QStringLiteral("cadsegmento"),
                                 QStringLiteral("cdsegmento = ") + fAspas(cdSegmento->Text()), {deSegmento});
        if (falhou(r, nullptr, 3, 568))
            return;
    }
    if (sender == cdUf && !cdUf->Text().trimmed().isEmpty()) {
        const int r = fSQLAbre(QStringLiteral("select cdUF from cadUf where cdUF = ") + fAspas(cdUf->Text()));
        if (falhou(r, nullptr, 3, 503))
            return;
    }
    if (sender == cdCid && !cdCid->Text().trimmed().isEmpty()) {
        const int r = fSQLSelect(this, {QStringLiteral("nmCid")}, QStringLiteral("CadCid"),
                                 QStringLiteral("cdCid = ") + fAspas(cdCid->Text()), {nmCid});
        if (falhou(r, nullptr, 3, 514))
            return;
    }
    if (sender == nuPlaca && !fPlacaAceita(this, nuPlaca)) {
        XollaMain->Erro = true;
        return;
    }
    if ((sender == cdFunc || sender == XollaMain) && !cdFunc->Text().trimmed().isEmpty()) {
        nmFunc->clear();
        const int r = fSQLSelect(this, {QStringLiteral("nmFunc")}, QStringLiteral("cadFunc"),
                                 QStringLiteral("cdFunc = ") + fAspas(cdFunc->Text()), {nmFunc});
        if (falhou(r, sender, 1, 512))
            return;
    }
}

void TfCnsCadCliFor::XollaMainPesquisar(QObject *sender)
{
    if (sender == cdSegmento)
        pConsulta(this, QStringLiteral("CnsCadSegmento"), cdSegmento, 1);
    else if (sender == cdUf)
        pConsulta(this, QStringLiteral("CnsCadUf"), cdUf, 1);
    else if (sender == cdCid) {
        if (cdUf->Text().trimmed().isEmpty())
            pConsulta(this, QStringLiteral("CnsCadCid"), cdCid, 1);
        else
            pConsultaFiltro(this, QStringLiteral("CnsCadCid"), cdCid, 1,
                            QStringLiteral("cdUf = ") + fAspas(cdUf->Text()) + QStringLiteral(" and "));
    } else if (sender == cdCep)
        pConsultaFiltro(this, QStringLiteral("CnsCadCep"), cdCep, 1,
                        QStringLiteral("cdCid = ") + fAspas(cdCid->Text()) + QStringLiteral(" and "));
    else if (sender == cdFunc)
        pConsulta(this, QStringLiteral("CnsCadFunc"), cdFunc, 1);
}

void TfCnsCadCliFor::XollaMainLimpar(QObject *)
{
    QList<QObject *> campos;
    for (TQorComboBox *c : m_combosOrdem)
        campos << c;
    campos << nmCliFor << nmFantasia << cdSegmento << deSegmento << cdUf << cdCid << nmCid << cdCep << idCli << idFor
           << idTran << nuCpfCnpj << nuFone << nuCelular << cdFunc << nmFunc;
    pLimpaCampos(this, campos, nmCliFor);
    pFocaControle(Grade);
}
