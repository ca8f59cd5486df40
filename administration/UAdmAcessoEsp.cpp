/*
 * Maintains the special rights a user holds in admAcessoEsp, each row keyed by cdUsua and nuSeq.
 * Validating cdUsua refreshes the grid, and a double click or Enter on a row loads it through
 * carregaLinha, which puts XollaMain->Situacao at stAlt, while a clear puts it at stInc.
 * XollaMainSalvar reads that state to choose between update and insert, so code that fills the
 * fields must set it before saving. The side panel builds a structured name with fComporNome and
 * saves it with the same fields and state; fDecomporNome feeds the panel from a stored name.
 */
#include "UAdmAcessoEsp.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorControles.h"
#include "UQorGridFill.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"
#include "UQorJanelaTela.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The fixed parts of a composed name. fDecomporNome has the lengths of the first two written in as
// numbers (3 and 11), so a change here needs a change there, and names already stored would stop
// being recognised.
const QString kPrefixo = QStringLiteral("AE_");
const QString kPrefixoUsuario = QStringLiteral("AE_USUARIO_");
const QString kOrigem = QStringLiteral("_ORIGEM_");

// Case is ignored so that a name typed by hand in lower case is taken apart like a composed one.
bool comeca(const QString &texto, const QString &prefixo)
{
    return texto.startsWith(prefixo, Qt::CaseInsensitive);
}

// The code of a list item: its text up to two characters before its first "-".
QString codigoItem(const QString &item)
{
    return TQorComboBox::codeOf(item);
}

} // namespace

// User abc, screen T1 and origin X give AE_USUARIO_ABC_T1_ORIGEM_X. With a blank user the whole
// user part drops out, underscore included, and the result is AE_T1_ORIGEM_X.
QString TfAdmAcessoEsp::fComporNome(const QString &usuario, const QString &tela, const QString &origem)
{
    QString nome = kPrefixo;
    if (!usuario.trimmed().isEmpty())
        nome += QStringLiteral("USUARIO_") + usuario + QStringLiteral("_");
    nome += tela + kOrigem + origem;
    // bSalvarClick looks for an existing row by comparing this exact text, so the same choice must
    // give the same letters each time.
    return nome.toUpper();
}

// Works by position from the left: user, then screen up to the next underscore, then whatever
// follows the rebuilt start as origin. AE_USUARIO_ABC_T1_ORIGEM_X gives ABC, T1 and X.
TfAdmAcessoEsp::TPartesNome TfAdmAcessoEsp::fDecomporNome(const QString &t)
{
    TPartesNome p;
    QString resto;
    if (comeca(t, kPrefixo))
        resto = t.mid(3);
    if (comeca(t, kPrefixoUsuario)) {
        // 15 is the 11 characters of the user prefix, 3 of the user code and 1 underscore, so the
        // user code must have exactly three characters. This replaces the rest taken after AE_,
        // which would give USUARIO as the screen.
        resto = t.mid(15);
        p.usuario = t.mid(11, 3);
    }
    const qsizetype sublinha = resto.indexOf(u'_');
    p.tela = sublinha < 0 ? QString() : resto.left(sublinha);
    // The start is rebuilt from the parts just found, so the origin is all the text behind it,
    // even when it holds underscores itself.
    const QString prefixo = p.usuario.trimmed().isEmpty() ? kPrefixo + p.tela + kOrigem
                                                          : kPrefixoUsuario + p.usuario + QStringLiteral("_") + p.tela + kOrigem;
    // When the rebuilt start does not match, the origin repeats the screen: AE_T1_ABC gives T1 for
    // both. A free name such as RELATORIO leaves all three parts empty.
    p.origem = comeca(t, prefixo) ? t.mid(prefixo.size()) : p.tela;
    return p;
}

TfAdmAcessoEsp::TfAdmAcessoEsp(QWidget *parent)
    : TfQorCadastro(parent)
{
    // fAdmAcessoEsp is a QPointer, so it goes back to null by itself when this screen is
    // destroyed.
    fAdmAcessoEsp = this;
    setWindowTitle(QStringLiteral("Acessos especias"));

    auto *principal = new QHBoxLayout(this);
    auto *esquerda = new QGridLayout;
    principal->addLayout(esquerda, 1);
    int linha = 0;
    // linha is captured by reference: the label lands in the row current at the time of the call,
    // so each block must raise linha only after placing its controls.
    auto rotulo = [&](const QString &texto, QWidget *w, int coluna = 0) {
        auto *l = new TQorLabel(texto, this);
        l->setBuddy(w);
        esquerda->addWidget(l, linha, coluna, Qt::AlignRight);
    };

    cdUsua = new TQorComboEdit(this);
    cdUsua->setObjectName(QStringLiteral("cdUsua"));
    cdUsua->setMaxLength(3);
    cdUsua->CharCase = ecLowerCase;
    cdUsua->LPadZeros = true;
    nmUsua = new TQorEdit(this);
    nmUsua->setObjectName(QStringLiteral("nmUsua"));
    nmUsua->setReadOnly(true);
    nmUsua->setFocusPolicy(Qt::NoFocus);
    rotulo(QStringLiteral("Usuário:"), cdUsua);
    esquerda->addWidget(cdUsua, linha, 1);
    esquerda->addWidget(nmUsua, linha, 2, 1, 2);
    ++linha;

    nuSeq = new TQorEdit(this);
    nuSeq->setObjectName(QStringLiteral("nuSeq"));
    nuSeq->setMaxLength(2);
    // The number is never typed: it comes from the loaded row or is worked out in XollaMainSalvar
    // when a right is added.
    nuSeq->setReadOnly(true);
    nuSeq->setFocusPolicy(Qt::NoFocus);
    rotulo(QStringLiteral("Seq.:"), nuSeq);
    esquerda->addWidget(nuSeq, linha, 1);
    ++linha;

    nmAcessoEsp = new TQorEdit(this);
    nmAcessoEsp->setObjectName(QStringLiteral("nmAcessoEsp"));
    nmAcessoEsp->setMaxLength(100);
    rotulo(QStringLiteral("Nome:"), nmAcessoEsp);
    esquerda->addWidget(nmAcessoEsp, linha, 1, 1, 3);
    ++linha;

    idOK = new TQorCheckBox(QStringLiteral("Usar acesso"), this);
    idOK->setObjectName(QStringLiteral("idOK"));
    idOK->ValueChecked = QStringLiteral("S");
    idOK->ValueUnchecked = QStringLiteral("N");
    idOK->setValue(QStringLiteral("N"));
    esquerda->addWidget(idOK, linha, 1, 1, 3);
    ++linha;

    gdAdmAcessoEsp = new TQorGrid(this);
    gdAdmAcessoEsp->setObjectName(QStringLiteral("gdAdmAcessoEsp"));
    // The order must follow the select list in gdAdmAcessoEspAtualizaGrid; the double click takes
    // column 1 as the nuSeq of the row to load.
    const struct
    {
        const char *titulo;
        int largura;
    } colunas[] = {{"Seq.", 40}, {"Nome", 260}, {"Usa ", 50}};
    for (const auto &c : colunas) {
        TQorColumn *col = gdAdmAcessoEsp->Columns()->Add();
        col->Title()->SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.largura);
        col->SetReadOnly(true);
    }
    gdAdmAcessoEsp->goEditing = false;
    esquerda->addWidget(gdAdmAcessoEsp, linha, 0, 1, 4);
    esquerda->setRowStretch(linha, 1);
    ++linha;

    bAtualizar = new TQorBitBtn(QStringLiteral("Atuali&zar"), this);
    bAtualizar->setObjectName(QStringLiteral("bAtualizar"));
    bAtlzSoAEUsua = new TQorBitBtn(QStringLiteral("Mostrar só Acessos"), this);
    bAtlzSoAEUsua->setObjectName(QStringLiteral("bAtlzSoAEUsua"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(bAtualizar);
    botoes->addWidget(bAtlzSoAEUsua);
    botoes->addStretch();
    esquerda->addLayout(botoes, linha, 0, 1, 4);
    esquerda->setColumnStretch(3, 1);

    GbAEUsua = new QGroupBox(QStringLiteral("Acesso de Usuários"), this);
    GbAEUsua->setObjectName(QStringLiteral("GbAEUsua"));
    auto *painel = new QGridLayout(GbAEUsua);
    NmTela = new TQorComboBox(GbAEUsua);
    NmTela->setObjectName(QStringLiteral("NmTela"));
    CdUsuaAcesso = new TQorComboEdit(GbAEUsua);
    CdUsuaAcesso->setObjectName(QStringLiteral("CdUsuaAcesso"));
    // The three-character limit matches the fixed width at which fDecomporNome cuts the user out
    // of a name.
    CdUsuaAcesso->setMaxLength(3);
    CdUsuaAcesso->CharCase = ecLowerCase;
    CdUsuaAcesso->LPadZeros = true;
    nmUsuaAcesso = new TQorEdit(GbAEUsua);
    nmUsuaAcesso->setObjectName(QStringLiteral("nmUsuaAcesso"));
    nmUsuaAcesso->setReadOnly(true);
    nmUsuaAcesso->setFocusPolicy(Qt::NoFocus);
    IdOrig = new TQorComboBox(GbAEUsua);
    IdOrig->setObjectName(QStringLiteral("IdOrig"));
    bSalvar = new TQorBitBtn(QStringLiteral("<< Salvar"), GbAEUsua);
    bSalvar->setObjectName(QStringLiteral("bSalvar"));
    for (TQorComboBox *c : {NmTela, IdOrig}) {
        c->CharCase = ecNormal;
        c->setFixedWidth(135);
    }
    painel->addWidget(new TQorLabel(QStringLiteral("Tela:"), GbAEUsua), 0, 0, Qt::AlignRight);
    painel->addWidget(NmTela, 0, 1, 1, 2, Qt::AlignLeft);
    painel->addWidget(new TQorLabel(QStringLiteral("Usuário:"), GbAEUsua), 1, 0, Qt::AlignRight);
    painel->addWidget(CdUsuaAcesso, 1, 1);
    painel->addWidget(nmUsuaAcesso, 1, 2);
    painel->addWidget(new TQorLabel(QStringLiteral("Origem:"), GbAEUsua), 2, 0, Qt::AlignRight);
    painel->addWidget(IdOrig, 2, 1, 1, 2, Qt::AlignLeft);
    painel->addWidget(bSalvar, 3, 0, 1, 3, Qt::AlignLeft);
    painel->setRowStretch(4, 1);
    // wide enough for the combos as they widen on entry (Tela 350, Origem 300): a group box
    // clips what stands past its border
    int rotulos = 0;
    for (int l = 0; l < 3; ++l)
        if (QLayoutItem *i = painel->itemAtPosition(l, 0); i && i->widget())
            rotulos = qMax(rotulos, i->widget()->sizeHint().width());
    const QMargins margens = painel->contentsMargins();
    const int largura =
        qMax(260, margens.left() + rotulos + qMax(0, painel->horizontalSpacing()) + 350 + margens.right() + 4);
    GbAEUsua->setFixedWidth(largura);
    principal->addWidget(GbAEUsua);
    // The window grows by whatever the panel needs beyond 260, so the left side keeps its room: a
    // panel of 450 gives a window of 910.
    resize(720 + largura - 260, 440);

    for (QWidget *w : std::initializer_list<QWidget *>{cdUsua, nmAcessoEsp, NmTela, CdUsuaAcesso, IdOrig})
        pLigaControle(w);
    for (QWidget *w : std::initializer_list<QWidget *>{nmUsua, nuSeq, nmUsuaAcesso, idOK, gdAdmAcessoEsp, bAtualizar,
                                                       bAtlzSoAEUsua, bSalvar})
        pLigaControle(w, false);
    // The lists are widened only while in use; ValidaCampos sets both back to 135.
    NmTela->OnEnter = [this](QObject *) { NmTela->setFixedWidth(350); };
    IdOrig->OnEnter = [this](QObject *) { IdOrig->setFixedWidth(300); };
    gdAdmAcessoEsp->OnAtualizaGrid = [this](QObject *s) { gdAdmAcessoEspAtualizaGrid(s); };
    // The filter goes on the viewport because a Qt scroll area receives its mouse events there,
    // not on the grid widget itself.
    gdAdmAcessoEsp->viewport()->installEventFilter(this);
    // Enter on a row loads it as the double click does: the only road to change or delete a
    // right without the mouse
    gdAdmAcessoEsp->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)
            && !gdAdmAcessoEsp->IsBlankRow(gdAdmAcessoEsp->CurrentRow())) {
            key = 0;
            gdAdmAcessoEspDblClick();
        }
    };
    connect(bAtualizar, &QPushButton::clicked, this, [this] { gdAdmAcessoEspAtualizaGrid(bAtualizar); });
    connect(bAtlzSoAEUsua, &QPushButton::clicked, this, [this] { gdAdmAcessoEspAtualizaGrid(bAtlzSoAEUsua); });
    connect(bSalvar, &QPushButton::clicked, this, &TfAdmAcessoEsp::bSalvarClick);

    XollaMain->ResetOnClear = false;
    Disparo = dsSender;
    pAdicionaConsulta(cdUsua, QStringLiteral("CnsAdmUsua"));
    pAdicionaConsulta(CdUsuaAcesso, QStringLiteral("CnsAdmUsua"));
    FocoLimpar = nmAcessoEsp;

    // FormCreate: the panel's lists come from the system configuration
    const QorMatrix m = fGetMatrix(this, {QStringLiteral("NmTelasAEUsuario"), QStringLiteral("NmTelasAEOrigem")},
                                   QStringLiteral("from SysConfig"));
    // With no configuration row the list is empty and value() below returns empty texts, so both
    // combos simply stay empty.
    const QStringList primeira = m.isEmpty() ? QStringList() : m.first();
    auto itens = [](const QString &texto) {
        // One item per line, with CR LF or LF alone. Empty lines at the end are dropped; an empty
        // text splits into one empty item, which must go too, or the count() test below would
        // never find NmTela empty.
        QStringList l = QString(texto).remove(u'\r').split(u'\n');
        while (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    };
    NmTela->addItems(itens(primeira.value(0)));
    IdOrig->addItems(itens(primeira.value(1)));
    IdOrig->setCurrentIndex(IdOrig->count() > 0 ? 0 : -1);
    // Without configured screens no name can be composed, so the panel is hidden and the window
    // gives back its width, read before hiding.
    if (NmTela->count() == 0) {
        const int largura = GbAEUsua->width();
        pEscondeComponentes(this, {GbAEUsua});
        resize(width() - largura, height());
    } else {
        NmTela->setCurrentIndex(0);
    }
    XollaMain->Situacao = stInc;

    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { pFechaTela(this); });
    esc->setContext(Qt::WidgetWithChildrenShortcut);
}

bool TfAdmAcessoEsp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gdAdmAcessoEsp->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        gdAdmAcessoEspDblClick();
        return true;
    }
    return TfQorCadastro::eventFilter(watched, event);
}

void TfAdmAcessoEsp::ValidaCampos(QObject *sender)
{
    // The flag is reset on every call, so it tells only about the latest check; XollaMainSalvar
    // therefore reads it straight after its own.
    XollaMain->Erro = false;
    if (sender == XollaMain) {
        nmAcessoEsp->setText(nmAcessoEsp->text().trimmed());
        if (nmAcessoEsp->text().isEmpty()) {
            pMensagem(this, nmAcessoEsp, 3, 1);
            XollaMain->Erro = true;
        }
        return;
    }
    if (sender == cdUsua) {
        if (fSQLSelect(this, {QStringLiteral("nmUsua")}, QStringLiteral("admUsua"),
                       QStringLiteral("cdUsua = ") + fAspas(cdUsua->Text()), {nmUsua})
            != kSQLOk) {
            pMensagem(this, cdUsua, 1, 251);
            XollaMain->Erro = true;
            return;
        }
        // Reached only when the user exists. For an unknown code the grid is not refreshed.
        gdAdmAcessoEsp->Atualiza(this);
        return;
    }
    if (sender == CdUsuaAcesso) {
        // Cleared first so that a blank or unknown code does not keep the previous user's name.
        // Blank is accepted here, unlike in cdUsua, because the user part of a composed name is
        // optional.
        nmUsuaAcesso->clear();
        if (CdUsuaAcesso->Text().trimmed().isEmpty())
            return;
        if (fSQLSelect(this, {QStringLiteral("nmUsua")}, QStringLiteral("admUsua"),
                       QStringLiteral("cdUsua = ") + fAspas(CdUsuaAcesso->Text()), {nmUsuaAcesso})
            != kSQLOk) {
            pMensagem(this, CdUsuaAcesso, 1, 251);
            XollaMain->Erro = true;
        }
        return;
    }
    if ((sender == NmTela || sender == IdOrig) && XollaMain->Situacao != stLim)
        static_cast<TQorComboBox *>(sender)->setFixedWidth(135);
}

void TfAdmAcessoEsp::gdAdmAcessoEspAtualizaGrid(QObject *sender)
{
    QString extra;
    // Only this button narrows the list to names of the composed form; bAtualizar brings back all
    // rows of the user.
    if (sender == bAtlzSoAEUsua)
        extra = QStringLiteral(" and admAcessoEsp.NMACESSOESP LIKE ") + fAspas(QStringLiteral("AE_%_ORIGEM%"))
                + QStringLiteral("  ");
    // idOK is turned into display text here, so the stored S or N has to be read from the table,
    // as carregaLinha does. Rows are sorted by name, then by number.
    pPreencheGridSQL(this, gdAdmAcessoEsp,
                     {QStringLiteral("nuseq"), QStringLiteral("nmAcessoEsp"),
                      QStringLiteral("(case when idOK = 'S' then '   SIM ' else '' end) idOK")},
                     QStringLiteral("from admAcessoEsp where cdusua = ") + fAspas(cdUsua->Text()) + QStringLiteral(" ")
                         + extra + QStringLiteral(" order by 2, 1"));
}

// Fills the three edit fields from the table by user and number, and sets stAlt so that the next
// save updates this row instead of adding one.
void TfAdmAcessoEsp::carregaLinha(const QString &numero)
{
    fSQLSelect(this, {QStringLiteral("nuseq"), QStringLiteral("nmAcessoEsp"), QStringLiteral("idOK")},
               QStringLiteral("admAcessoEsp"),
               QStringLiteral("cdUsua = ") + fAspas(cdUsua->Text()) + QStringLiteral(" and nuSeq = ") + fAspas(numero),
               {nuSeq, nmAcessoEsp, idOK});
    XollaMain->Situacao = stAlt;
    nmAcessoEsp->setFocus();
}

void TfAdmAcessoEsp::gdAdmAcessoEspDblClick()
{
    const int linha = gdAdmAcessoEsp->CurrentRow();
    if (gdAdmAcessoEsp->IsBlankRow(linha))
        return;
    carregaLinha(gdAdmAcessoEsp->AsStr(1, linha));
    // The name is read from the edit, so carregaLinha must have run before. A name of another form
    // passes empty parts on to the panel.
    const TPartesNome p = fDecomporNome(nmAcessoEsp->text());
    NmTela->setValue(p.tela.trimmed());
    IdOrig->setValue(p.origem.trimmed());
    // user codes are lower case; the name holds them upper-cased
    CdUsuaAcesso->SetTextWhole(p.usuario.toLower());
    // Setting the code does not rely on leaving the field: this call fetches the user's name, or
    // clears it when the right has no user part.
    ValidaCampos(CdUsuaAcesso);
}

void TfAdmAcessoEsp::bSalvarClick()
{
    if (NmTela->currentIndex() < 0 || IdOrig->currentIndex() < 0)
        return;
    const QString nome =
        fComporNome(CdUsuaAcesso->Text().trimmed(), codigoItem(NmTela->currentText()), codigoItem(IdOrig->currentText()));
    // The search is limited to the user in cdUsua; the same name under another user is a separate
    // right.
    const QString s = fSQLValor(this, QStringLiteral("Select NuSeq From admAcessoEsp Where cdUsua = ")
                                          + fAspas(cdUsua->Text()) + QStringLiteral(" and NMACESSOESP = ") + fAspas(nome))
                          .toString()
                          .trimmed();
    if (!s.isEmpty()) {
        // the user has this right already: it is switched on again, not added twice
        carregaLinha(s);
    } else {
        nuSeq->clear();
        XollaMain->Situacao = stInc;
    }
    // Name and flag are set after carregaLinha, which overwrites both with the stored values; set
    // earlier, a right stored with N would stay switched off.
    nmAcessoEsp->setText(nome);
    idOK->setValue(QStringLiteral("S"));
    XollaMain->Salvar(bSalvar);
}

void TfAdmAcessoEsp::XollaMainSalvar(QObject *)
{
    ValidaCampos(XollaMain);
    if (XollaMain->Erro)
        return;
    const QString usuario = cdUsua->Text();
    // Starts as not done: in any state other than stInc or stAlt nothing is written and the fields
    // are not cleared.
    int r = 1;
    if (XollaMain->Situacao == stInc) {
        // Read at the moment of saving, so the number follows the rows then stored. For a user
        // without rows max() is null.
        const QString maximo = fSQLValor(this, QStringLiteral("select max(nuSeq) nuSeq from admAcessoEsp where cdusua = ")
                                                   + fAspas(usuario))
                                   .toString()
                                   .trimmed();
        nuSeq->setText(fProximoCodigo(maximo, 2));
        r = fSQLInsert(this, QStringLiteral("admAcessoEsp"),
                       {QStringLiteral("cdUsua"), QStringLiteral("nuSeq"), QStringLiteral("nmAcessoEsp"),
                        QStringLiteral("idOK")},
                       {usuario, nuSeq->text(), nmAcessoEsp->text(), idOK->Value()}, true);
    } else if (XollaMain->Situacao == stAlt) {
        r = fSQLUpdate(this, QStringLiteral("admAcessoEsp"), {QStringLiteral("nmAcessoEsp"), QStringLiteral("idOK")},
                       {nmAcessoEsp->text(), idOK->Value()},
                       QStringLiteral("cdUsua = ") + fAspas(usuario) + QStringLiteral(" and nuSeq = ")
                           + fAspas(nuSeq->text()),
                       true);
    }
    // Only a result of 0 clears the form; otherwise the fields keep what was typed. The grid is
    // refreshed in both cases.
    if (r == 0)
        XollaMain->Limpar(this);
    gdAdmAcessoEsp->Atualiza(this);
}

// Deletes the row whose number stands in nuSeq, which is the one last loaded. Moving the grid's
// selection alone does not change which row goes.
void TfAdmAcessoEsp::XollaMainExcluir(QObject *)
{
    const int r = fSQLDelete(this, QStringLiteral("admAcessoEsp"),
                             QStringLiteral("cdUsua = ") + fAspas(cdUsua->Text()) + QStringLiteral(" and nuSeq = ")
                                 + fAspas(nuSeq->text()),
                             true);
    if (r == 0)
        XollaMain->Limpar(this);
    gdAdmAcessoEsp->Atualiza(this);
}

void TfAdmAcessoEsp::XollaMainLimpar(QObject *)
{
    // cdUsua is left out of the list, so the chosen user stays for the next right.
    pLimpaCampos(this, {nuSeq, nmAcessoEsp, idOK}, nmAcessoEsp);
    // the next right of the same user can be typed at once
    XollaMain->Situacao = stInc;
}
