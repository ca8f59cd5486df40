/*
 * Weighs one piece after another: it saves each with its client, product and batch, asks for its
 * label, and gets ready for the next piece with the same data. Leaving the number field loads a
 * weighing, which sets both XollaMain->Situacao and m_tpTelaCarregado, and the save relies on the
 * two. A save checks the fields, takes the weight from the scale, writes the row, requests the
 * label and then clears, in that order, because the label needs the number that the clear removes.
 * The net weight is worked out from gross and tare and is not among the saved columns.
 */
#include "UPrdPesagemEtiq.h"

#include "LiveWeight.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UPrdPesagem.h"
#include "UQorAbreTela.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorDigitos.h"
#include "UQorLogin.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorRelogio.h"
#include "UQorRelUtils.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A scanned label code is 13 digits; the number itself fits far fewer.
constexpr int kDigitosEtiqueta = 19;

} // namespace

TfPrdPesagemEtiq::TfPrdPesagemEtiq(QWidget *parent)
    : TfPrdPesagem(parent, "fPrdPesagemEtiq", QStringLiteral("Expedição e impressão de etiquetas"),
                   QStringLiteral("RELPRDPESAGEMETIQ"), kDigitosEtiqueta)
{
    // Must come first: the scale and the tick box used below are created in it.
    montaTela();
    // creation: the scale settings, a new weighing, the port opened by the ticked box
    balanca->pLeConfigBalanca();
    XollaMain->Situacao = stInc;
    balanca->bindAtivar(cbAtivar, true);
}

TfPrdPesagemEtiq::~TfPrdPesagemEtiq() = default;

void TfPrdPesagemEtiq::montaTela()
{
    // created in the operator's order, which is the tab order (the number comes first)
    dtPesagem = fNomeado(new TQorDateEdit(this), "dtPesagem");
    cdClifor = fCampoCodigoPesagem(this, "cdClifor");
    nmCliFor = fCampoDescricaoPesagem(this, "nmCliFor");
    cdPro = fCampoCodigoPesagem(this, "cdPro");
    dePro = fCampoDescricaoPesagem(this, "dePro");
    cdUnMed = fCampoDescricaoPesagem(this, "cdUnMed");
    vlPesoTar = fCampoPesoPesagem(this, "vlPesoTar", 2);
    nuLote = fNomeado(new TQorEdit(this), "nuLote");
    nuLote->setMaxLength(30);
    qtMilheiro = fCampoPesoPesagem(this, "qtMilheiro", 0);
    deObs = fNomeado(new TQorMemo(this), "deObs");
    deObs->setMaximumHeight(60);
    qtPesagem = fCampoPesoPesagem(this, "qtPesagem", 3);
    qtLiquido = fCampoPesoPesagem(this, "qtLiquido", 3);
    // The gross weight is locked against typing because the save fills it from the scale; the net
    // weight follows from it.
    pCampoPesoCalculado(qtPesagem);
    pCampoPesoCalculado(qtLiquido);
    vlPesoAtual = fCampoPesoPesagem(this, "vlPesoAtual", 3);
    pCampoPesoAtual(vlPesoAtual);

    bSalvar = fNomeado(new TQorBitBtn(QStringLiteral("  Salvar / Imprimir"), this), "bSalvar");
    bSalvar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    bSalvar->setMinimumHeight(40);
    cbVisualizar = fNomeado(new TQorCheckBox(QStringLiteral("Visualizar impressão"), this), "cbVisualizar");
    cbAtivar = fNomeado(new TQorCheckBox(QStringLiteral("Ativar balança"), this), "cbAtivar");
    bConfig = fNomeado(new TQorBitBtn(QStringLiteral(" Configurar"), this), "bConfig");
    bConfig->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    // Three places, as in vlPesoAtual and qtPesagem, so the live weight and the saved one read
    // alike.
    pCriaBalanca(3);

    pLigaControles({nuPesagem, dtPesagem, cdClifor, nmCliFor, cdPro, dePro, cdUnMed, deObs, qtPesagem, vlPesoTar, qtLiquido,
                    nuLote, qtMilheiro, vlPesoAtual, cbAtivar, cbVisualizar, bSalvar, bConfig});

    // ---- layout ----
    nuPesagem->setFixedWidth(130);
    dtPesagem->setFixedWidth(100);
    cdClifor->setFixedWidth(70);
    cdPro->setFixedWidth(70);
    cdUnMed->setFixedWidth(40);
    for (QWidget *w : {qtPesagem, vlPesoTar, qtLiquido, qtMilheiro})
        w->setFixedWidth(110);

    auto *dados = new QGridLayout;
    dados->setHorizontalSpacing(6);
    dados->setVerticalSpacing(4);
    int l = 0;
    // Adds one labelled row and moves l on by one, which works because l is captured by reference.
    // The first control keeps its width and those after it share the free space; with estica false
    // none grows and an empty stretch takes the rest.
    auto linha = [&](const QString &texto, std::initializer_list<QWidget *> campos, bool estica = true) {
        dados->addWidget(new TQorLabel(texto, this), l, 0, Qt::AlignRight);
        auto *h = new QHBoxLayout;
        for (QWidget *w : campos)
            h->addWidget(w, w == campos.begin()[0] || !estica ? 0 : 1);
        if (!estica)
            h->addStretch();
        dados->addLayout(h, l++, 1);
    };
    linha(QStringLiteral("Número:"), {nuPesagem}, false);
    linha(QStringLiteral("Data:"), {dtPesagem}, false);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(cdClifor);
        h->addWidget(nmCliFor, 1);
        dados->addWidget(new TQorLabel(QStringLiteral("Fornecedor/Cliente:"), this), l, 0, Qt::AlignRight);
        dados->addLayout(h, l++, 1);
    }
    {
        // Built by hand because linha would also stretch the unit; here only the description
        // grows.
        auto *h = new QHBoxLayout;
        h->addWidget(cdPro);
        h->addWidget(dePro, 1);
        h->addWidget(cdUnMed);
        dados->addWidget(new TQorLabel(QStringLiteral("Produto:"), this), l, 0, Qt::AlignRight);
        dados->addLayout(h, l++, 1);
    }
    {
        // Here it is the first control that grows, which linha never allows, and a second label
        // stands inside the row.
        auto *h = new QHBoxLayout;
        h->addWidget(nuLote, 1);
        h->addWidget(new TQorLabel(QStringLiteral("Milheiro:"), this));
        h->addWidget(qtMilheiro);
        dados->addWidget(new TQorLabel(QStringLiteral("Lote:"), this), l, 0, Qt::AlignRight);
        dados->addLayout(h, l++, 1);
    }
    dados->addWidget(new TQorLabel(QStringLiteral("Obs:"), this), l, 0, Qt::AlignRight | Qt::AlignTop);
    dados->addWidget(deObs, l++, 1);
    dados->setColumnStretch(1, 1);

    auto *pesos = new QGridLayout;
    pesos->addWidget(new TQorLabel(QStringLiteral("Peso bruto:"), this), 0, 0, Qt::AlignRight);
    pesos->addWidget(qtPesagem, 0, 1);
    pesos->addWidget(new TQorLabel(QStringLiteral("Tara:"), this), 1, 0, Qt::AlignRight);
    pesos->addWidget(vlPesoTar, 1, 1);
    pesos->addWidget(new TQorLabel(QStringLiteral("Peso líquido:"), this), 2, 0, Qt::AlignRight);
    pesos->addWidget(qtLiquido, 2, 1);
    auto *atual = new QVBoxLayout;
    atual->addWidget(new TQorLabel(QStringLiteral("Peso na balança:"), this));
    atual->addWidget(vlPesoAtual);
    auto *caixas = new QHBoxLayout;
    caixas->addWidget(cbAtivar);
    caixas->addWidget(cbVisualizar);
    caixas->addStretch();
    atual->addLayout(caixas);
    // Spans the three weight rows, so the large live figure stands beside gross, tare and net
    // together.
    pesos->addLayout(atual, 0, 2, 3, 1);
    pesos->setColumnStretch(2, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(bConfig);
    botoes->addStretch();
    botoes->addWidget(bSalvar);

    // the function keys of the screen
    auto *legenda = new QGroupBox(this);
    auto *teclas = new QGridLayout(legenda);
    teclas->setContentsMargins(6, 2, 6, 2);
    teclas->setVerticalSpacing(0);
    const struct {
        const char *tecla;
        const char *acao;
    } legendas[] = {{"F2", "Salvar"},
                    {"Shift + F2", "Excluir"},
                    {"F4", "Pesquisar"},
                    {"F5", "Limpar/Incluir novo"},
                    {"F6", "Relatórios"},
                    {"Ctrl + F7", "Primeiro registro"},
                    {"F7", "Registro anterior"},
                    {"F8", "Registro posterior"},
                    {"Ctrl + F8", "Último registro"}};
    int i = 0;
    // Five keys per column pair: entry 0 (F2) goes to row 0, columns 0 and 1; entry 5 (Ctrl + F7)
    // starts the second pair at row 0, columns 2 and 3; entry 8 (Ctrl + F8) ends at row 3. A tenth
    // entry still fits; an eleventh opens a third pair.
    for (const auto &lg : legendas) {
        auto *t = new TQorLabel(QString::fromUtf8(lg.tecla), legenda);
        t->setStyleSheet(QStringLiteral("font-weight: bold;"));
        teclas->addWidget(t, i % 5, (i / 5) * 2);
        // The captions are plain char text with accents, as in "Último registro", so they must be
        // read as UTF-8.
        teclas->addWidget(new TQorLabel(QString::fromUtf8(lg.acao), legenda), i % 5, (i / 5) * 2 + 1);
        ++i;
    }

    auto *tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(8, 6, 8, 6);
    tudo->setSpacing(6);
    tudo->addLayout(dados);
    tudo->addLayout(pesos);
    tudo->addLayout(botoes);
    tudo->addWidget(legenda);

    // ---- events ----
    pLigaEventos({nuPesagem, dtPesagem, cdClifor, cdPro, deObs, vlPesoTar, nuLote, qtMilheiro}, {nuPesagem, cdClifor, cdPro});
    // Each field given a look-up button above needs an entry here, since XollaMainPesquisar does
    // nothing for a field it cannot find.
    pConsultaCampo(nuPesagem, QStringLiteral("CnsPrdPesagemEtiq"));
    pConsultaCampo(cdPro, QStringLiteral("CnsCadPro"));
    pConsultaCampo(cdClifor, QStringLiteral("CnsCadCliFor"));
    connect(bConfig, &QPushButton::clicked, this, [this] { bConfigClick(); });

    resize(640, 470);
}

QString TfPrdPesagemEtiq::fNumeroEtiqueta(const QString &texto)
{
    QString t = texto.trimmed();
    // Up to 11 characters count as a typed number and come back trimmed but otherwise unchanged;
    // anything longer is treated as a scanned code.
    if (t.size() <= 11)
        return t;
    // The last character of a scanned code is not part of the number. "0000000012347" becomes
    // "000000001234" here and "1234" once the zeros are skipped.
    t.chop(1);
    // the number's own digits; one too large for a number stays as digits and is never found
    int zeros = 0;
    // Stopping one short of the end keeps at least one digit, so a code made of zeros gives "0"
    // and not an empty text.
    while (zeros < t.size() - 1 && t.at(zeros) == u'0')
        ++zeros;
    return t.mid(zeros);
}

// ---- loading and field checks ----------------------------------------------------

void TfPrdPesagemEtiq::carregaPesagem()
{
    const QString lido = nuPesagem->Text();
    const QString numero = fNumeroEtiqueta(lido);
    // Compared with the trimmed text, so the field is rewritten for a scanned code but not for
    // mere blanks around a typed number.
    if (numero != lido.trimmed())
        nuPesagem->setText(numero);

    // The first twelve columns match the twelve controls below one by one, so a new field must
    // take the same position in both lists. The thirteenth, tpTela, has no control and comes back
    // in resto.
    const QStringList campos{QStringLiteral("p.nuPesagem"), QStringLiteral("cast(p.dtPesagem as date) dtPesagem"),
                             QStringLiteral("cli.cdCliFor"), QStringLiteral("cli.nmCliFor"),
                             QStringLiteral("p.nuLote"),     QStringLiteral("p.qtMilheiro"),
                             QStringLiteral("p.cdPro"),      QStringLiteral("pro.dePro"),
                             QStringLiteral("pro.cdUnMed"),  QStringLiteral("p.qtPesagem"),
                             QStringLiteral("p.vlPesoTar"),  QStringLiteral("p.deObs"),
                             QStringLiteral("p.tpTela")};
    const QList<QWidget *> controles{nuPesagem, dtPesagem, cdClifor, nmCliFor,  nuLote,    qtMilheiro,
                                     cdPro,     dePro,     cdUnMed,  qtPesagem, vlPesoTar, deObs};
    QStringList resto;
    // The left joins keep a weighing loadable when its client or product is no longer registered.
    // The client code is read from the joined table and is then blank, while the product code
    // comes from the weighing itself.
    const int r = fLePesagem(campos, controles,
                             QStringLiteral("from prdPesagem p left join cadCliFor cli on (cli.cdCliFor = p.cdCliFor) "
                                            "left join cadPro pro on (pro.cdPro = p.cdPro) where ")
                                 + fFiltroNumeroPesagemLigado(QStringLiteral("p")),
                             numero, &resto);
    // After a failed read the loaded type and the net weight stay as they were, matching the
    // controls, which were not filled either.
    if (r == kSQLErro)
        return;
    if (r == kSQLSemRegistro) {
        // An empty number also arrives here, as it is searched as 0, which no weighing has. The
        // type is dropped so that an earlier truck weighing cannot block the new one, and the date
        // becomes today's.
        m_tpTelaCarregado.clear();
        dtPesagem->setDate(fDataTexto(fAgora().date()));
    } else {
        m_tpTelaCarregado = resto.value(0).trimmed();
    }
    // Runs after the controls are filled, because the select does not bring a net weight.
    pCalculaLiquido();
}

bool TfPrdPesagemEtiq::fCamposValidos(QObject *sender, bool salvar)
{
    // Required fields are tested on a save only, so the operator can pass through an empty field
    // without a message. The order is date, client, product, and the first one missing ends the
    // check.
    if (salvar) {
        // An invalid date counts as missing too, because fDataSQLCampo returns an empty text for
        // both.
        if (fDataSQLCampo(dtPesagem).isEmpty()) {
            pMensagem(this, dtPesagem, 1, 1);
            return false;
        }
        if (cdClifor->Text().trimmed().isEmpty()) {
            pMensagem(this, cdClifor, 1, 1);
            return false;
        }
        if (cdPro->Text().trimmed().isEmpty()) {
            pMensagem(this, cdPro, 1, 1);
            return false;
        }
    }
    if ((salvar || sender == cdClifor) && !fValidaCliFor(cdClifor, nmCliFor, 511))
        return false;
    if (salvar || sender == cdPro) {
        // the product's tare only goes into a zero tare
        if (!fValidaProduto(cdPro, dePro, cdUnMed, vlPesoTar))
            return false;
        // An empty code or a cleared screen passes fValidaProduto without a read, so no tare can
        // have arrived and the net weight need not change.
        if (!cdPro->Text().trimmed().isEmpty() && XollaMain->Situacao != stLim)
            pCalculaLiquido();
    }
    return true;
}

void TfPrdPesagemEtiq::pCalculaLiquido()
{
    // no piece weighed yet: the tare alone is no net weight (it showed as "-0,500")
    const Currency bruto = qtPesagem->Value();
    // A gross weight of 10,500 with a tare of 0,500 gives 10,000; a gross weight of zero gives
    // zero whatever the tare.
    qtLiquido->setValue(bruto.isZero() ? Currency() : bruto - vlPesoTar->Value());
}

// ---- save, clear -------------------------------------------------------------------

void TfPrdPesagemEtiq::XollaMainSalvar(QObject *)
{
    // The controller as sender asks for the check of the whole screen. ValidaCampos resets Erro
    // first, so the test below sees the result of this check alone.
    ValidaCampos(XollaMain);
    if (XollaMain->Erro)
        return;
    // a truck's weights and times belong to the truck screen
    if (XollaMain->Situacao == stAlt && fRecusaCaminhao(m_tpTelaCarregado)) {
        XollaMain->Erro = true;
        return;
    }

    // only a fresh reading: a silent scale's last weight is not this piece's
    const std::optional<Currency> peso = balanca->fPesoParaGravar();
    if (!peso) {
        XollaMain->Erro = true;
        // saved again from there once the scale shows the piece's weight
        pFocaControle(bSalvar);
        return;
    }
    // Kept so that a failed write can put back the weight that was on the screen before this
    // reading.
    const Currency anterior = qtPesagem->Value();
    qtPesagem->setValue(*peso);
    pCalculaLiquido();

    const QStringList colunas{QStringLiteral("dtPesagem"), QStringLiteral("cdCliFor"),  QStringLiteral("nuLote"),
                              QStringLiteral("qtMilheiro"), QStringLiteral("cdPro"),    QStringLiteral("qtPesagem"),
                              QStringLiteral("vlPesoTar"), QStringLiteral("deObs")};
    // Values pair with the columns above by position. The gross weight is read back from its
    // field, so it has to be set before this list is built.
    const QVariantList valores{fDataSQLCampo(dtPesagem), cdClifor->Text(),  nuLote->text(),    qtMilheiro->Text(),
                               cdPro->Text(),            qtPesagem->Text(), vlPesoTar->Text(), deObs->Text()};
    // With stAlt the loaded row is updated under its own number; in any other state a row is
    // inserted, and fGravaPesagem puts the new number into nuPesagem, where the label request
    // reads it.
    const int r = fGravaPesagem(XollaMain->Situacao == stAlt, colunas, valores);
    if (r != 0) {
        XollaMain->Erro = true;
        // The weight was not saved, so the screen must not show it as if it were; the net weight
        // is recalculated to match.
        qtPesagem->setValue(anterior);
        pCalculaLiquido();
        return;
    }

    XollaMain->Situacao = stAlt;
    // T stands for the preview, D for sending straight to the printer. The printer test below
    // applies to D, so a preview works without a printer configured.
    const QChar vista = cbVisualizar->isChecked() ? u'T' : u'D';
    // Emitted before the printer test, so listeners hear of the request even when no label can be
    // printed.
    emit etiquetaPedida(vista);
    // the weighing is saved: without a printer the operator is told plainly, as on the truck ticket
    if (vista == u'D' && !fImpressoraConfigurada())
        pMensagemSimples(QStringLiteral("Nenhuma impressora configurada: a etiqueta não foi impressa."));
    else
        pRelatorioFRSimples(this, QStringLiteral("UFrPrdPesagemEtiq"), {QStringLiteral("PCDFIL"), QStringLiteral("PNUPESAGEM")},
                            {fAspas(fFilialAtual()), nuPesagem->Text()}, {}, {}, {}, {}, vista);
    // The number is still in its field at this point, so XollaMainLimpar takes its first branch
    // and keeps the client and product for the next piece.
    XollaMain->Limpar(XollaMain);
    pNovaPesagem();
}

void TfPrdPesagemEtiq::XollaMainLimpar(QObject *)
{
    // Clearing the form can also change the tick box, so its state is remembered here and put back
    // below, where it is set only if it differs.
    const bool ativo = cbAtivar->isChecked();
    // The number decides how much is cleared. The first clear with a number on the screen removes
    // it along with the weight; a second one finds the number empty and clears the whole form.
    if (!nuPesagem->Text().trimmed().isEmpty()) {
        // the next piece: client, product, tare, batch, milheiro, date and observation stay
        pLimpaCampos(this, {nuPesagem, qtPesagem}, cdClifor);
    } else {
        pLimpaCampos(this, {this}, nuPesagem);
        // the live weight is the scale's, not the form's
        balanca->pMostraPeso();
    }
    if (cbAtivar->isChecked() != ativo)
        cbAtivar->setChecked(ativo);
    // The type belongs to the weighing that has just left the screen; it is forgotten together
    // with it.
    m_tpTelaCarregado.clear();
    pCalculaLiquido();
    // Set to stInc and not stLim, because the product and client checks are skipped in stLim and
    // the next piece must go through them.
    XollaMain->Situacao = stInc;
}

// ---- other screens ---------------------------------------------------------------

void TfPrdPesagemEtiq::bConfigClick()
{
    fAbreTelaModulo(this, QStringLiteral("ADMCONFIGBALANCA"));
}
