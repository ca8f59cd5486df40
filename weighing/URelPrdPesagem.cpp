/*
 * Builds the filter screen for three kinds of weighing report and runs the chosen report or, on
 * the timed kind, a text export. The base constructor lays out the controls its kind needs and
 * leaves the other members null, so later methods test those pointers instead of the kind. Leaving
 * a code field looks up its description, which later goes into the report header. On a button
 * press the typed filters become a struct, the struct becomes two parallel SQL conditions, and
 * these go to the report runner with the header texts. The export uses only the first condition.
 */
#include "URelPrdPesagem.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "Cp1252.h"
#include "UPrdPesagem.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorMsg.h"
#include "UQorRelUtils.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

// Both texts open with a complete predicate, so each filter can be appended with a leading " and "
// without knowing whether it is the first. With no mode and only dtIni = 03/01/2013, the first
// text is 1=1 followed by and cast(p.dtPesagem as date) >= '03/01/2013', and the second is the
// same over p2 after 2=2.
QPair<QString, QString> fCondicoesRelPesagem(const QorFiltroRelPesagem &f)
{
    QString c1, c2;
    if (f.modo.isEmpty()) {
        c1 = QStringLiteral("1=1 ");
        c2 = QStringLiteral("2=2 ");
    } else {
        // the truck templates' second query sees the alias p of the first
        c1 = c2 = QStringLiteral("p.tpTela = ") + fAspas(f.modo) + u' ';
    }
    // Adds one filter to both texts at once so that the two queries select by the same limits. An
    // empty value adds nothing to either, which is how an unfilled field means no restriction.
    auto parte = [&](const QString &valor, const char *primeira, const char *segunda) {
        if (valor.isEmpty())
            return;
        c1 += QLatin1String(primeira) + fAspas(valor);
        c2 += QLatin1String(segunda) + fAspas(valor);
    };
    // The cast drops the time of day. Without it, an end date of 03/01/2013 would compare as
    // midnight and lose a weighing made at 15:30 that day.
    parte(f.dtIni, " and cast(p.dtPesagem as date) >= ", " and cast(p2.dtPesagem as date) >= ");
    parte(f.dtFim, " and cast(p.dtPesagem as date) <= ", " and cast(p2.dtPesagem as date) <= ");
    // A row whose dtFecha is null fails either comparison, so filling in just one exit limit
    // already leaves out weighings without an exit date.
    parte(f.dtSaidaIni, " and cast(p.dtFecha as date) >= ", " and cast(p2.dtFecha as date) >= ");
    parte(f.dtSaidaFim, " and cast(p.dtFecha as date) <= ", " and cast(p2.dtFecha as date) <= ");
    parte(f.cdCliFor, " and p.cdCliFor = ", " and p2.cdCliFor = ");
    parte(f.cdTrans, " and p.cdTrans = ", " and p2.cdTrans = ");
    // This is a plain text prefix match, so a group brings in everything below it: 1.01 takes
    // 1.01.001, but also a sibling such as 1.011. Ending the filter with a point, as in 1.01.,
    // restricts it to what lies below the group.
    parte(f.deMasc, " and pro.deMasc starting with ", " and pro2.deMasc starting with ");
    parte(f.cdPro, " and p.cdPro = ", " and p2.cdPro = ");
    return {c1, c2};
}

// Each side is replaced on its own, so a period with no limits reads INDEFINIDO ATÉ INDEFINIDO
// after the prefix.
QString fMemoIntervalo(const QString &prefixo, const QString &inicio, const QString &fim)
{
    const QString indefinido = QStringLiteral("INDEFINIDO");
    return prefixo + (inicio.isEmpty() ? indefinido : inicio) + QStringLiteral(" ATÉ ") + (fim.isEmpty() ? indefinido : fim);
}

// Only the code decides between the two forms; a name left beside an empty code is ignored. Code
// 12 with name MILHO gives "12 - MILHO" after the prefix.
QString fMemoCodigo(const QString &prefixo, const QString &codigo, const QString &nome, const QString &todos)
{
    return prefixo + (codigo.isEmpty() ? todos : codigo + QStringLiteral(" - ") + nome);
}

// With no field over its width a line has 134 characters before the CR LF: 16 for the moment, 100,
// 3 and 12 for the padded fields, and three single blanks. A longer description pushes the later
// columns to the right. An invalid moment formats as an empty text and pulls them 16 places to the
// left.
QString fLinhaArquivoPesagem(const QDateTime &momento, const QString &dePro, const QString &cdUnMed, Currency quantidade)
{
    return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")) + u' ' + fRPad(dePro, u' ', 100) + u' '
           + fRPad(cdUnMed, u' ', 3) + u' ' + fLPad(QorFormatFloat(QStringLiteral("0.000"), quantidade), u' ', 12)
           + QStringLiteral("\r\n");
}

// ---- screens ----------------------------------------------------------------------

TfRelPrdPesagem::TfRelPrdPesagem(Tipo tipo, QWidget *parent)
    : QWidget(parent)
    , m_tipo(tipo)
{
    // m_tipo is already set by the initializer list, and montaTela depends on it. The controls
    // therefore exist before the body of a derived constructor runs.
    montaTela();
}

TfRelPrdPesagemEtiq::TfRelPrdPesagemEtiq(QWidget *parent)
    : TfRelPrdPesagem(Tipo::Etiqueta, parent)
{
    setObjectName(QStringLiteral("fRelPrdPesagemEtiq"));
    setWindowTitle(QStringLiteral("Relatório de expedição e impressão de etiquetas"));
}

TfRelPrdPesagemTransp::TfRelPrdPesagemTransp(QWidget *parent)
    : TfRelPrdPesagem(Tipo::Transporte, parent)
{
    setObjectName(QStringLiteral("fRelPrdPesagemTransp"));
    setWindowTitle(QStringLiteral("Relatório de recebimento e expedição"));
    // rgTpTela is created only for Tipo::Transporte, the kind passed to the base constructor
    // above, so it can be used here without a test.
    rgTpTela->OnClick = [this](QObject *) { rgTpTelaClick(); };
}

TfRelPrdPesagemTimer::TfRelPrdPesagemTimer(QWidget *parent)
    : TfRelPrdPesagem(Tipo::Timer, parent)
{
    setObjectName(QStringLiteral("fRelPrdPesagemTimer"));
    setWindowTitle(QStringLiteral("Relatório de pesagens com temporizador"));
}

// Controls are created in screen order and gathered in two lists; the controller and the exit
// check are attached from those lists at the end. A new control must be added to ligados to reach
// XollaMain, and to checados if leaving it should run ValidaCampos.
void TfRelPrdPesagem::montaTela()
{
    XollaMain = fNomeado(new TQorXolla(this), "XollaMain");
    auto *filtros = new QGroupBox(QStringLiteral(" Filtros "), this);
    auto *g = new QGridLayout(filtros);
    // The next free row of the filter grid. Each helper below advances it, so the order of the
    // calls is the order of the rows, and a kind that skips a field leaves no gap.
    int l = 0;
    QList<QorControlLink *> ligados;
    QList<QorFieldLink *> checados;

    // Creates a from/to pair on one row. The last two parameters are references to pointers, so
    // the caller's members receive the new edits.
    auto periodo = [&](TQorLabel *rotulo, const char *ini, const char *fim, TQorDateEdit *&a, TQorDateEdit *&b) {
        a = fNomeado(new TQorDateEdit(filtros), ini);
        b = fNomeado(new TQorDateEdit(filtros), fim);
        a->setFixedWidth(100);
        b->setFixedWidth(100);
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(new TQorLabel(QStringLiteral("até"), filtros));
        h->addWidget(b);
        h->addStretch();
        g->addWidget(rotulo, l, 0, Qt::AlignRight);
        g->addLayout(h, l++, 1);
        ligados << a << b;
        checados << a << b;
    };
    // Creates a code field with its description beside it. Only the code goes into checados, since
    // the description is filled in by the lookup.
    auto codigo = [&](const QString &rotulo, const char *nomeCodigo, const char *nomeNome, TQorComboEdit *&c, TQorEdit *&n) {
        c = fCampoCodigoPesagem(filtros, nomeCodigo);
        c->setFixedWidth(70);
        n = fCampoDescricaoPesagem(filtros, nomeNome);
        auto *h = new QHBoxLayout;
        h->addWidget(c);
        h->addWidget(n, 1);
        g->addWidget(new TQorLabel(rotulo, filtros), l, 0, Qt::AlignRight);
        g->addLayout(h, l++, 1);
        ligados << c << n;
        checados << c;
        c->OnButtonClick = [this](QObject *s) { XollaMainPesquisar(s); };
    };

    // The truck screen has two periods. dtIni and dtFim are then second names for the entry edits,
    // not extra controls, so code that reads them works on every kind of screen.
    if (m_tipo == Tipo::Transporte) {
        lbEntrada = new TQorLabel(QStringLiteral("Entrada:"), filtros);
        lbSaida = new TQorLabel(QStringLiteral("Saída:"), filtros);
        periodo(lbEntrada, "dtEntradaIni", "dtEntradaFim", dtEntradaIni, dtEntradaFim);
        periodo(lbSaida, "dtSaidaIni", "dtSaidaFim", dtSaidaIni, dtSaidaFim);
        dtIni = dtEntradaIni;
        dtFim = dtEntradaFim;
    } else {
        periodo(new TQorLabel(QStringLiteral("Período:"), filtros), "dtIni", "dtFim", dtIni, dtFim);
    }
    if (m_tipo != Tipo::Timer)
        codigo(QStringLiteral("Fornecedor/Cliente:"), "cdCliFor", "nmCliFor", cdCliFor, nmCliFor);
    if (m_tipo == Tipo::Transporte)
        codigo(QStringLiteral("Transportadora:"), "cdTrans", "nmTrans", cdTrans, nmTrans);
    {
        // Built by hand rather than through codigo because it starts from a plain TQorComboEdit
        // with its own character case, hint and width. It is still linked, searched and checked
        // like the other codes.
        deMasc = fNomeado(new TQorComboEdit(filtros), "deMasc");
        deMasc->CharCase = ecNormal;
        deMasc->setToolTip(QStringLiteral("Código de hierarquia de grupos (formato 1.01.001...)"));
        deMasc->setFixedWidth(120);
        deMasc->OnButtonClick = [this](QObject *s) { XollaMainPesquisar(s); };
        deMascGrp = fCampoDescricaoPesagem(filtros, "deMascGrp");
        auto *h = new QHBoxLayout;
        h->addWidget(deMasc);
        h->addWidget(deMascGrp, 1);
        g->addWidget(new TQorLabel(QStringLiteral("Hierarquia:"), filtros), l, 0, Qt::AlignRight);
        g->addLayout(h, l++, 1);
        ligados << deMasc << deMascGrp;
        checados << deMasc;
    }
    codigo(QStringLiteral("Produto:"), "cdPro", "dePro", cdPro, dePro);
    g->setColumnStretch(1, 1);

    auto *escolhas = new QHBoxLayout;
    if (m_tipo != Tipo::Timer) {
        rgTpRel = fNomeado(new TQorRadioGroup(QStringLiteral(" Tipo de relatório "), this), "rgTpRel");
        rgTpRel->setItems({QStringLiteral("Sintético"), QStringLiteral("Analítico")});
        rgTpRel->setItemIndex(0);
        escolhas->addWidget(rgTpRel);
        ligados << rgTpRel;
    }
    if (m_tipo == Tipo::Transporte) {
        rgTpTela = fNomeado(new TQorRadioGroup(QStringLiteral(" Tipo de lançamentos "), this), "rgTpTela");
        rgTpTela->setItems({QStringLiteral("Recebimento"), QStringLiteral("Expedição")});
        rgTpTela->setItemIndex(0);
        escolhas->addWidget(rgTpTela);
        ligados << rgTpTela;
    }
    escolhas->addStretch();

    // the program's buttons: Enter on the focused one presses it, as Space does, and the
    // function keys reach the controller from them
    auto *visualizar = fNomeado(new TQorBitBtn(QStringLiteral("Visualizar..."), this), "bVisualizar");
    bVisualizar = visualizar;
    bVisualizar->setToolTip(QStringLiteral("Visualizar relatório em tela"));
    auto *imprimir = fNomeado(new TQorBitBtn(QStringLiteral("Imprimir..."), this), "bImprimir");
    bImprimir = imprimir;
    bImprimir->setToolTip(QStringLiteral("Imprimir relatório diretamente na impressora"));
    ligados << visualizar << imprimir;
    auto *botoes = new QHBoxLayout;
    if (m_tipo == Tipo::Timer) {
        auto *gerar = fNomeado(new TQorBitBtn(QStringLiteral("Gerar arquivo"), this), "bGerarArquivo");
        bGerarArquivo = gerar;
        ligados << gerar;
        botoes->addWidget(bGerarArquivo);
        // Each button passes itself as the sender, which is how GerarRelatorio tells export,
        // preview and printing apart.
        connect(bGerarArquivo, &QPushButton::clicked, this, [this] { GerarRelatorio(bGerarArquivo); });
    }
    botoes->addStretch();
    botoes->addWidget(bVisualizar);
    botoes->addWidget(bImprimir);
    connect(bVisualizar, &QPushButton::clicked, this, [this] { GerarRelatorio(bVisualizar); });
    connect(bImprimir, &QPushButton::clicked, this, [this] { GerarRelatorio(bImprimir); });

    for (QorControlLink *c : ligados)
        c->XollaMain = XollaMain;
    // Date edits are in this list too. ValidaCampos has no lookup for them, so leaving one only
    // resets the error flag.
    for (QorFieldLink *c : checados)
        c->OnExit = [this](QObject *s) { ValidaCampos(s); };
    XollaMain->OnLimpar = [this](QObject *s) { XollaMainLimpar(s); };
    XollaMain->OnPesquisar = [this](QObject *s) { XollaMainPesquisar(s); };

    auto *tudo = new QVBoxLayout(this);
    tudo->addWidget(filtros);
    tudo->addLayout(escolhas);
    tudo->addLayout(botoes);
    resize(560, m_tipo == Tipo::Transporte ? 330 : 260);
}

// ---- checks --------------------------------------------------------------------

bool TfRelPrdPesagem::validaCodigo(TQorComboEdit *codigo, TQorEdit *nome, const QString &tabela, const QString &coluna,
                                   const QString &campoNome, const QString &extra, int mensagem)
{
    // The old description goes first, so an emptied or unknown code never keeps the name of the
    // previous one, which would otherwise be printed in the report header.
    nome->clear();
    const QString texto = codigo->Text().trimmed();
    if (texto.isEmpty())
        return true;
    // On success the select puts campoNome straight into the description edit. The typed code is
    // quoted by fAspas, while extra is appended as raw SQL and must bring its own leading " and ".
    const int r = fSQLSelect(this, {campoNome}, tabela, coluna + QStringLiteral(" = ") + fAspas(texto) + extra, {nome});
    if (r == kSQLOk)
        return true;
    // The numbered message is only for a code that was not found. Any other failure just returns
    // false, and the caller raises the error flag in both cases.
    if (r == kSQLSemRegistro)
        pMensagem(this, codigo, 1, mensagem);
    return false;
}

void TfRelPrdPesagem::ValidaCampos(QObject *sender)
{
    // The flag is cleared on every call, before the early return, so an error from an earlier
    // field does not stick.
    XollaMain->Erro = false;
    if (XollaMain->Situacao == stLim)
        return;
    bool ok = true;
    // The pointer tests matter because cdCliFor and cdTrans are null on some screens and would
    // then equal a null sender. Customers and carriers share the table cadCliFor and differ only
    // in the message. The product lookup excludes rows with tpPro 'G', so the code of such a row
    // counts as not found.
    if (cdCliFor && sender == cdCliFor)
        ok = validaCodigo(cdCliFor, nmCliFor, QStringLiteral("cadCliFor"), QStringLiteral("cdCliFor"),
                          QStringLiteral("nmCliFor"), QString(), 511);
    else if (cdTrans && sender == cdTrans)
        ok = validaCodigo(cdTrans, nmTrans, QStringLiteral("cadCliFor"), QStringLiteral("cdCliFor"),
                          QStringLiteral("nmCliFor"), QString(), 529);
    else if (sender == deMasc)
        ok = validaCodigo(deMasc, deMascGrp, QStringLiteral("CadPro"), QStringLiteral("deMasc"), QStringLiteral("dePro"),
                          QString(), 562);
    else if (sender == cdPro)
        ok = validaCodigo(cdPro, dePro, QStringLiteral("CadPro"), QStringLiteral("cdPro"), QStringLiteral("dePro"),
                          QStringLiteral(" and tpPro <> 'G'"), 504);
    if (!ok)
        XollaMain->Erro = true;
}

void TfRelPrdPesagem::XollaMainLimpar(QObject *)
{
    // the kind of report stays as chosen
    const int tpRel = rgTpRel ? rgTpRel->ItemIndex() : -1;
    const int tpTela = rgTpTela ? rgTpTela->ItemIndex() : -1;
    // This runs over the whole screen, radio groups included, so the choices are read before it
    // and put back after it.
    pLimpaCampos(this, {this}, nullptr);
    if (rgTpRel)
        rgTpRel->setItemIndex(tpRel);
    if (rgTpTela)
        rgTpTela->setItemIndex(tpTela);
    // button() gives null when no option is selected, and the timed screen has no rgTpRel; in both
    // cases the focus goes to the first date.
    if (rgTpRel && rgTpRel->button(rgTpRel->ItemIndex()))
        pFocaControle(rgTpRel->button(rgTpRel->ItemIndex()));
    else
        pFocaControle(dtIni);
}

void TfRelPrdPesagem::XollaMainPesquisar(QObject *sender)
{
    // Without this, a null sender would equal the cdCliFor or cdTrans of a screen that lacks them
    // and open a search with no target field.
    if (sender == nullptr)
        return;
    if (sender == cdCliFor || sender == cdTrans)
        pConsulta(this, QStringLiteral("CnsCadCliFor"), static_cast<QWidget *>(sender), 1);
    else if (sender == deMasc)
        pConsulta(this, QStringLiteral("CnsCadGrpPro"), deMasc, 1);
    else if (sender == cdPro)
        pConsulta(this, QStringLiteral("CnsCadPro"), cdPro, 1);
}

// ---- report --------------------------------------------------------------------

QorFiltroRelPesagem TfRelPrdPesagem::fFiltro() const
{
    QorFiltroRelPesagem f;
    // Any index other than 1, including no selection, counts as receiving. Screens without the
    // group leave modo empty, and fCondicoesRelPesagem then uses its neutral openings.
    if (rgTpTela)
        f.modo = rgTpTela->ItemIndex() == 1 ? QStringLiteral("E") : QStringLiteral("R");
    f.dtIni = dtIni->Date();
    f.dtFim = dtFim->Date();
    // Both exit edits are created together, so testing one covers the other.
    if (dtSaidaIni) {
        f.dtSaidaIni = dtSaidaIni->Date();
        f.dtSaidaFim = dtSaidaFim->Date();
    }
    if (cdCliFor)
        f.cdCliFor = cdCliFor->Text().trimmed();
    if (cdTrans)
        f.cdTrans = cdTrans->Text().trimmed();
    f.deMasc = deMasc->Text().trimmed();
    f.cdPro = cdPro->Text().trimmed();
    return f;
}

// Only the truck report has separate summary and detailed templates. The label report uses one
// template for both and passes the choice on as drillDown.
QString TfRelPrdPesagem::fNomeRelatorio() const
{
    switch (m_tipo) {
    case Tipo::Etiqueta:
        return QStringLiteral("UFrPrdPesagemEtiqCli");
    case Tipo::Transporte:
        return rgTpRel->ItemIndex() == 1 ? QStringLiteral("UFrPrdPesagemTranspAna") : QStringLiteral("UFrPrdPesagemTranspSint");
    case Tipo::Timer:
        break;
    }
    return QStringLiteral("UFrPrdPesagemTimer");
}

// fDataSQLCampo decides whether the edit holds a date, but the header shows the text as the user
// sees it. An empty result becomes INDEFINIDO in fMemoIntervalo.
QString TfRelPrdPesagem::memoData(const TQorDateEdit *e) const
{
    return fDataSQLCampo(e).isEmpty() ? QString() : e->Text();
}

// Names and texts are matched by position, so a memo added, removed or moved here needs the same
// change in fMemoTextos.
QStringList TfRelPrdPesagem::fMemoNomes() const
{
    switch (m_tipo) {
    case Tipo::Etiqueta:
        return {QStringLiteral("FLT_PERIODO"), QStringLiteral("FLT_CLIENTE"), QStringLiteral("FLT_HIERARQUIA"),
                QStringLiteral("FLT_PRODUTO")};
    case Tipo::Transporte:
        return {QStringLiteral("FLT_ENTRADA"), QStringLiteral("FLT_SAIDA"),      QStringLiteral("FLT_CLIENTE"),
                QStringLiteral("FLT_TRANSP"),  QStringLiteral("FLT_HIERARQUIA"), QStringLiteral("FLT_PRODUTO")};
    case Tipo::Timer:
        break;
    }
    return {QStringLiteral("FLT_PERIODO"), QStringLiteral("FLT_HIERARQUIA"), QStringLiteral("FLT_PRODUTO")};
}

QStringList TfRelPrdPesagem::fMemoTextos() const
{
    const QString todos = QStringLiteral("TODOS");
    // The timed screen has no customer field. The empty text stands in there and is not part of
    // the list returned for that kind.
    const QString cliente = cdCliFor ? fMemoCodigo(QStringLiteral("FORN/CLIENTE: "), cdCliFor->Text().trimmed(),
                                                   nmCliFor->text(), todos)
                                     : QString();
    const QString hierarquia =
        fMemoCodigo(QStringLiteral("HIERARQUIA: "), deMasc->Text().trimmed(), deMascGrp->text(), QStringLiteral("TODAS"));
    const QString produto = fMemoCodigo(QStringLiteral("PRODUTO: "), cdPro->Text().trimmed(), dePro->text(), todos);
    // The prefixes come from the labels on screen: "Entrada:" becomes "ENTRADA: ", so changing a
    // label also changes the printed header.
    if (m_tipo == Tipo::Transporte)
        return {fMemoIntervalo(lbEntrada->text().toUpper() + u' ', memoData(dtEntradaIni), memoData(dtEntradaFim)),
                fMemoIntervalo(lbSaida->text().toUpper() + u' ', memoData(dtSaidaIni), memoData(dtSaidaFim)),
                cliente,
                fMemoCodigo(QStringLiteral("TRANSP.: "), cdTrans->Text().trimmed(), nmTrans->text(), todos),
                hierarquia,
                produto};
    const QString periodo = fMemoIntervalo(QStringLiteral("PERÍODO: "), memoData(dtIni), memoData(dtFim));
    if (m_tipo == Tipo::Etiqueta)
        return {periodo, cliente, hierarquia, produto};
    return {periodo, hierarquia, produto};
}

void TfRelPrdPesagem::GerarRelatorio(QObject *sender)
{
    QPair<QString, QString> condicoes;
    try {
        // The conditions are built before any dialog or report opens, so a date that cannot be
        // converted ends the run with a warning and nothing started.
        condicoes = fCondicoesRelPesagem(fFiltro());
    } catch (const EConvertError &e) {
        qordialogs::warn(this, QString::fromUtf8(e.what()));
        return;
    }
    if (bGerarArquivo && sender == bGerarArquivo) {
        QFileDialog dlg(this, QStringLiteral("Salvar arquivo"));
        dlg.setObjectName(QStringLiteral("SaveDialog"));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        // the chosen file is replaced without a question
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets one: pesos is saved as pesos.txt.
        dlg.setDefaultSuffix(QStringLiteral("txt"));
        dlg.setNameFilters({QStringLiteral("Arquivos de texto (*.txt)"), QStringLiteral("Todos os arquivos (*.*)")});
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return;
        // erro is filled only when writing the file fails. After a failed query it stays empty and
        // no message is shown from here.
        QString erro;
        if (!fGravaArquivo(condicoes.first, dlg.selectedFiles().constFirst(), &erro) && !erro.isEmpty())
            qordialogs::error(this, erro);
        return;
    }

    // Only the print button selects 'I'; any other sender gets the on-screen view.
    const QChar vista = sender == bImprimir ? u'I' : u'T';
    const QStringList nomes = fMemoNomes();
    const QStringList textos = fMemoTextos();
    const QVariantList memoNomes(nomes.cbegin(), nomes.cend());
    const QVariantList memoTextos(textos.cbegin(), textos.cend());
    QVariantList params, valores;
    // The truck templates receive the mode as a quoted constant, 'R' or 'E'. The same valores list
    // serves both the parameter PTPTELA and the variable VTPTELA, so the two cannot differ.
    if (m_tipo == Tipo::Transporte) {
        params = {QStringLiteral("PTPTELA")};
        valores = {fAspas(fFiltro().modo)};
    }
    const QVariantList variaveis = m_tipo == Tipo::Transporte ? QVariantList{QStringLiteral("VTPTELA")} : QVariantList{};
    // the label report opens its groups for "Analítico" and closes them for "Sintético"
    const int drillDown = m_tipo == Tipo::Etiqueta ? rgTpRel->ItemIndex() : -1;
    // The two short lists pair by position: "1=1" goes with the text over p and "2=2" with the one
    // over p2. Swapping them would put aliases into a query that does not define them.
    pRelatorioFR(this, fNomeRelatorio(), params, valores, memoNomes, memoTextos, variaveis, valores,
                 {QStringLiteral("1=1"), QStringLiteral("2=2")}, {condicoes.first, condicoes.second}, {}, {}, {}, 0, {}, {},
                 {}, {}, vista, u'A', u'P', u'P', u'P', u'P', u'P', u'P', QString(), drillDown);
}

bool TfRelPrdPesagem::fGravaArquivo(const QString &condicao, const QString &arquivo, QString *erro) const
{
    // The query defines only p and pro, so it accepts the first condition text and not the second.
    // The left join keeps weighings whose product is missing from cadpro, unless a hierarchy
    // filter on pro.deMasc drops them. nuPesagem settles the order of weighings made at the same
    // moment.
    const QString sql = QStringLiteral("select p.dtPesagem, pro.dePro, pro.cdUnMed, p.qtPesagem from prdPesagem p left join "
                                       "cadpro pro on (pro.cdpro = p.cdpro) where ")
                        + condicao + QStringLiteral(" order by p.dtPesagem, p.nuPesagem");
    const int r = fSQLAbre(sql);
    if (r == kSQLErro)
        return false;
    QString texto;
    QorQuery &q = fSQLQuery();
    // The indexes 0 to 3 follow the column order of the select. When no record matches, the loop
    // is skipped and an empty file is still written over the chosen one.
    if (r == kSQLOk)
        for (q.first(); !q.eof(); q.next())
            texto += fLinhaArquivoPesagem(q.asDateTime(0), q.asString(1), q.asString(2), q.asCurrency(3));
    q.close();

    // QSaveFile writes to a temporary file and replaces the chosen one only in commit(), so a
    // failure before that leaves the earlier file as it was.
    QSaveFile f(arquivo);
    // Windows-1252 uses one byte per character, so the padded columns have the same width in bytes
    // as in characters; in UTF-8 an accented letter would shift the rest of its line.
    const QByteArray bytes = cp1252::encode(texto);
    // The order matters: a failed open or a short write stops the chain before commit(), and the
    // partial output is discarded when f is destroyed.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    return true;
}
