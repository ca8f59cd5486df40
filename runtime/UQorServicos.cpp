/*
 * Gives screens their message and text dialogs, the conversion between colour texts and QColor,
 * the client status colours, and helpers that show, hide, fill and size grid columns. The message
 * functions build a request, hand it to qorShowMessage and translate the answer. A status letter
 * becomes a list position, then a colour text from sysConfig, then a QColor, with a built-in
 * default when the text is missing or can't be read. Filling the vehicle grid and choosing its
 * columns rely on one fixed order of 19 columns, so the two must change together.
 */
#include "UQorServicos.h"
#include "UQorCorBox.h"

#include "QorControlBase.h"
#include "QorDialogs.h"
#include "QorDisplayGrid.h"
#include "QorGrid.h"
#include "QorLookup.h"
#include "QorShape.h"
#include "UQorGridFill.h"
#include "UQorUtils.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>

#include <algorithm>

namespace {

// ---- message box ----------------------------------------------------------------

struct BotaoPadrao
{
    // The bit tested against the caller's button set. The table is walked from top to bottom, so
    // its order, not the caller's, decides the first layout.
    TMsgDlgBtn flag;
    // The key a caller uses in NomesBotoes to rename the button, compared without regard to case.
    const char *nome;
    const char *legenda; // UTF-8
    QorAnswer resposta;
};

// In the order the box lays them out.
const BotaoPadrao kBotoes[] = {
    {mbYes, "Yes", "&Sim", QorAnswer::Yes},
    {mbNo, "No", "&Não", QorAnswer::No},
    {mbOK, "OK", "OK", QorAnswer::Ok},
    {mbCancel, "Cancel", "Cancelar", QorAnswer::Cancel},
    {mbAbort, "Abort", "&Abortar", QorAnswer::Abort},
    {mbRetry, "Retry", "&Repetir", QorAnswer::Retry},
    {mbIgnore, "Ignore", "&Ignorar", QorAnswer::Ignore},
    {mbAll, "All", "&Todos", QorAnswer::All},
    {mbNoToAll, "NoToAll", "N&ão para todos", QorAnswer::NoToAll},
    {mbYesToAll, "YesToAll", "Sim para &todos", QorAnswer::YesToAll},
    {mbHelp, "Help", "&Ajuda", QorAnswer::Help},
};

// Closing the box counts as Cancel, so a caller that tests mrCancel handles both. Help gives
// mrNone because it decides nothing.
int resultado(QorAnswer a)
{
    switch (a) {
    case QorAnswer::Ok: return mrOk;
    case QorAnswer::Yes: return mrYes;
    case QorAnswer::No: return mrNo;
    case QorAnswer::Cancel: return mrCancel;
    case QorAnswer::Abort: return mrAbort;
    case QorAnswer::Retry: return mrRetry;
    case QorAnswer::Ignore: return mrIgnore;
    case QorAnswer::All: return mrAll;
    case QorAnswer::NoToAll: return mrNoToAll;
    case QorAnswer::YesToAll: return mrYesToAll;
    case QorAnswer::Closed: return mrCancel;
    case QorAnswer::Help: return mrNone;
    }
    return mrNone;
}

// ---- input dialog -----------------------------------------------------------------

// The edit's password character as the caller chose it.
class EstiloSenha : public QProxyStyle
{
public:
    // A QProxyStyle made without a base wraps the application's default style, so the edit keeps
    // its usual look.
    explicit EstiloSenha(QChar c) : QProxyStyle(), m_c(c) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only the mask character is answered here; every other hint must reach the base style.
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_c.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar m_c;
};

// Computes a * b / c in 64 bits, so the product can't overflow, and adds half of c to round to
// nearest for positive sizes: 38 * 7 / 4 is 66.5 and gives 67.
int mulDiv(int a, int b, int c)
{
    return int((qint64(a) * b + c / 2) / c);
}

// ---- colours ----------------------------------------------------------------------

struct NomeCor
{
    const char *nome;
    unsigned valor; // $00BBGGRR, or a system colour
};

// System colours are looked up in the palette.
constexpr unsigned kSistema = 0x80000000u;

// Order matters in two ways. The plain colours come before the system ones, because fNomesCores
// stops at the first system entry. clSilver and clGray come before clLtGray and clDkGray, which
// have the same values, because fCorParaTexto returns the first match.
const NomeCor kCores[] = {
    {"clBlack", 0x000000},       {"clMaroon", 0x000080},    {"clGreen", 0x008000},     {"clOlive", 0x008080},
    {"clNavy", 0x800000},        {"clPurple", 0x800080},    {"clTeal", 0x808000},      {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},      {"clRed", 0x0000FF},       {"clLime", 0x00FF00},      {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},        {"clFuchsia", 0xFF00FF},   {"clAqua", 0xFFFF00},      {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},      {"clWhite", 0xFFFFFF},     {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},       {"clMedGray", 0xA4A0A0},   {"clScrollBar", kSistema | 0}, {"clBackground", kSistema | 1},
    {"clActiveCaption", kSistema | 2}, {"clInactiveCaption", kSistema | 3}, {"clMenu", kSistema | 4},
    {"clWindow", kSistema | 5},  {"clWindowFrame", kSistema | 6}, {"clMenuText", kSistema | 7},
    {"clWindowText", kSistema | 8}, {"clCaptionText", kSistema | 9}, {"clActiveBorder", kSistema | 10},
    {"clInactiveBorder", kSistema | 11}, {"clAppWorkSpace", kSistema | 12}, {"clHighlight", kSistema | 13},
    {"clHighlightText", kSistema | 14}, {"clBtnFace", kSistema | 15}, {"clBtnShadow", kSistema | 16},
    {"clGrayText", kSistema | 17}, {"clBtnText", kSistema | 18}, {"clInactiveCaptionText", kSistema | 19},
    {"clBtnHighlight", kSistema | 20}, {"cl3DDkShadow", kSistema | 21}, {"cl3DLight", kSistema | 22},
    {"clInfoText", kSistema | 23}, {"clInfoBk", kSistema | 24},
};

// Reads the palette at the time of the call, so the QColor returned doesn't follow a later palette
// change. Indexes without a case of their own, including those above 24, give the window colour.
QColor corDoSistema(unsigned indice)
{
    const QPalette p = QApplication::palette();
    switch (indice) {
    case 5: return clWindow();
    case 8:
    case 7: return p.color(QPalette::WindowText);
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return clBtnFace();
    case 16: return p.color(QPalette::Dark);
    case 17: return p.color(QPalette::Disabled, QPalette::Text);
    case 18: return p.color(QPalette::ButtonText);
    case 20: return p.color(QPalette::Light);
    case 21: return p.color(QPalette::Shadow);
    case 22: return p.color(QPalette::Midlight);
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return clInfoBk();
    case 1:
    case 12: return p.color(QPalette::Dark);
    default: return p.color(QPalette::Window);
    }
}

// Red is the lowest byte, the reverse of the usual RRGGBB writing: clNavy, 0x800000, gives red 0,
// green 0, blue 128. With the top bit set, the low byte is a system colour index instead.
QColor corDoValor(unsigned v)
{
    if (v & kSistema)
        return corDoSistema(v & 0xFF);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// A shape is coloured through its brush. Other widgets take the colour as their palette's window
// role, which a child widget paints only once autoFillBackground is on.
void pinta(QWidget *w, const QColor &cor)
{
    if (auto *s = qobject_cast<TQorShape *>(w)) {
        s->setBrushColor(cor);
        return;
    }
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Column numbers count from 1 while Items counts from 0. A null grid or a number out of range
// gives nullptr, so callers may pass column lists longer than the grid.
TQorColumn *coluna(TQorCustomGrid *grid, int n)
{
    if (!grid || n < 1 || n > grid->DataColCount())
        return nullptr;
    return grid->Columns()->Items(n - 1);
}

} // namespace

// ---- dialogs ------------------------------------------------------------------------

int fMensagemBotoes(const QString &Mensagem, TMsgDlgType Tipo, TMsgDlgButtons Botoes, int, int Esquerda, int Topo,
                    const QString &, const QStringList &NomesBotoes, const QStringList &Legendas)
{
    QorMessageRequest r;
    r.text = Mensagem;
    switch (Tipo) {
    case mtWarning: r.kind = QorMessageRequest::Warning; r.caption = QStringLiteral("Aviso"); break;
    case mtError: r.kind = QorMessageRequest::Error; r.caption = QStringLiteral("Erro"); break;
    case mtInformation: r.kind = QorMessageRequest::Information; r.caption = QStringLiteral("Informação"); break;
    case mtConfirmation: r.kind = QorMessageRequest::Confirmation; r.caption = QStringLiteral("Confirmação"); break;
    case mtCustom: r.kind = QorMessageRequest::Plain; r.caption = QGuiApplication::applicationDisplayName(); break;
    }
    for (const BotaoPadrao &b : kBotoes)
        if (Botoes & b.flag)
            r.buttons.append({QString::fromLatin1(b.nome), QString::fromUtf8(b.legenda), b.resposta});
    // each renamed button goes first in the tab order, so the last renamed ends up first
    for (int i = 0; i < NomesBotoes.size() && i < Legendas.size(); ++i) {
        // A name whose button isn't in the box changes nothing. Renaming Yes and then No in a
        // Yes/No box puts No first and Yes second.
        for (qsizetype j = 0; j < r.buttons.size(); ++j) {
            if (r.buttons[j].name.compare(NomesBotoes[i], Qt::CaseInsensitive) == 0) {
                QorMessageButton b = r.buttons.takeAt(j);
                b.caption = Legendas[i];
                r.buttons.prepend(b);
                break;
            }
        }
    }
    // the renamed buttons come first in the tab order only: Enter still presses the box's
    // own default (OK, else Yes, else Retry), which also holds the focus
    for (QorAnswer padrao : {QorAnswer::Ok, QorAnswer::Yes, QorAnswer::Retry}) {
        // The index is looked up only now because the renaming above moves buttons; one taken
        // earlier could point at another button. If the box has none of the three answers, the
        // request keeps its initial default.
        const auto it = std::find_if(r.buttons.cbegin(), r.buttons.cend(),
                                     [padrao](const QorMessageButton &b) { return b.answer == padrao; });
        if (it != r.buttons.cend()) {
            r.defaultButton = int(it - r.buttons.cbegin());
            break;
        }
    }
    r.position = QPoint(Esquerda, Topo);
    return resultado(qorShowMessage(r));
}

bool fPerguntaAteDecidir(const QString &Mensagem)
{
    // the buttons in reading order, each with its letter, "Sim" the default: Enter answers
    // instead of asking again
    QorMessageRequest r;
    r.kind = QorMessageRequest::Confirmation;
    r.caption = QStringLiteral("Confirmação");
    r.text = Mensagem;
    r.buttons = {{QStringLiteral("Yes"), QStringLiteral("&Sim"), QorAnswer::Yes},
                 {QStringLiteral("No"), QStringLiteral("&Não"), QorAnswer::No},
                 {QStringLiteral("Ignore"), QStringLiteral("&Atenção"), QorAnswer::Ignore}};
    // Ignore and closing the box both fall through both tests and show the question again, so the
    // caller only ever gets a yes or a no.
    for (;;) {
        const QorAnswer a = qorShowMessage(r);
        if (a == QorAnswer::Yes)
            return true;
        if (a == QorAnswer::No)
            return false;
    }
}

QSize fLarguraMediaCaractere(const QFont &fonte)
{
    // The 52 letters are measured as one string and divided, with the fraction dropped.
    // fPerguntaTexto uses this width and height as the base for all its dialog measures.
    const QFontMetrics fm(fonte);
    const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return QSize(fm.horizontalAdvance(letras) / 52, fm.height());
}

bool fPerguntaTexto(const QString &Titulo, const QString &Pergunta, QString &Texto, QChar CaracterSenha)
{
    QDialog form;
    form.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    form.setWindowTitle(Titulo);
    const QSize media = fLarguraMediaCaractere(form.font());
    // Sizes below are in dialog units: a horizontal unit is a quarter of cx and a vertical one an
    // eighth of cy, so the layout grows with the font. The minimum of 1 keeps the sizes from
    // collapsing to zero.
    const int cx = std::max(1, media.width()), cy = std::max(1, media.height());

    auto *label = new QLabel(Pergunta, &form);
    label->setWordWrap(true);
    label->move(mulDiv(8, cx, 4), mulDiv(8, cy, 8));
    // the question wraps only where it passes the width of the edit: a label sized by its
    // own hint broke even a short question into a word per line
    const int larguraMaxima = mulDiv(164, cx, 4);
    // A short question gets its own text width plus 2 pixels and stays on one line. A longer one
    // is capped at the edit's width, and heightForWidth then gives the height its wrapped lines
    // need.
    const int largura = std::min(larguraMaxima, label->fontMetrics().horizontalAdvance(Pergunta) + 2);
    label->setMaximumWidth(larguraMaxima);
    label->resize(largura, label->heightForWidth(largura));

    auto *edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("edit"));
    // QRect::bottom() is y + height - 1, so the + 1 gives the first free pixel row: a label at y
    // 14 with height 16 has bottom 29, and the edit starts at 30 + 5 = 35.
    edit->setGeometry(label->x(), label->geometry().bottom() + 1 + 5, mulDiv(164, cx, 4), edit->sizeHint().height());
    // Set before setText, so a longer initial text is cut to 255 characters as well.
    edit->setMaxLength(255);
    // The letter X means that the text is shown as typed; any other character masks it and becomes
    // the mask.
    if (CaracterSenha != QLatin1Char('X')) {
        auto *estilo = new EstiloSenha(CaracterSenha);
        // setStyle doesn't take ownership, so the edit is made the parent and deletes the style
        // with itself.
        estilo->setParent(edit);
        edit->setStyle(estilo);
        edit->setEchoMode(QLineEdit::Password);
    }
    edit->setText(Texto);
    edit->selectAll();

    const int topo = edit->geometry().bottom() + 1 + 15;
    auto *ok = new QPushButton(QStringLiteral("OK"), &form);
    ok->setGeometry(mulDiv(38, cx, 4), topo, mulDiv(50, cx, 4), mulDiv(14, cy, 8));
    ok->setDefault(true);
    auto *cancela = new QPushButton(QStringLiteral("Cancelar"), &form);
    cancela->setGeometry(mulDiv(92, cx, 4), topo, mulDiv(50, cx, 4), mulDiv(14, cy, 8));
    QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
    QObject::connect(cancela, &QPushButton::clicked, &form, &QDialog::reject);

    // The width is the edit's 164 units plus 8 on each side. The buttons span 38 to 142 units,
    // which leaves 38 on both sides.
    form.setFixedSize(mulDiv(180, cx, 4), ok->geometry().bottom() + 1 + 13);
    edit->setFocus();
    // On Cancel or closing, Texto keeps what the caller passed in.
    if (form.exec() != QDialog::Accepted)
        return false;
    Texto = edit->text();
    return true;
}

bool fInformaTexto(const QString &Titulo, const QString &Pergunta, const QString &Padrao, QChar CaracterSenha,
                   QString &Texto)
{
    // Texto is replaced before the question is asked, so after a cancel it holds Padrao and not
    // its earlier content.
    Texto = Padrao;
    return fPerguntaTexto(Titulo, Pergunta, Texto, CaracterSenha);
}

// ---- colours ------------------------------------------------------------------------

bool fTextoParaCor(const QString &texto, QColor &cor)
{
    // Accepts a colour name, a hexadecimal number after $ or 0x, or a decimal number. When it
    // returns false, cor is untouched, which lets a caller keep a default in it.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    for (const NomeCor &c : kCores) {
        if (t.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0) {
            cor = corDoValor(c.valor);
            return true;
        }
    }
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // The range covers both signed and unsigned writings of 32 bits: -2147483643 and $80000005
    // both become 0x80000005, the system colour with index 5.
    if (!ok || v < INT32_MIN || v > UINT32_MAX)
        return false;
    const unsigned u = unsigned(quint32(v));
    // the high byte marks a system colour; other values are blue, green, red
    cor = (u & 0xFF000000u) == kSistema ? corDoSistema(u & 0xFF) : corDoValor(u & 0x00FFFFFFu);
    return true;
}

QString fCorParaTexto(const QColor &cor)
{
    // Packs the colour as 0x00BBGGRR to match the table. System entries are skipped, so a colour
    // taken from the palette comes back as a plain name or number and no longer follows the
    // palette.
    const unsigned v = unsigned(cor.red()) | (unsigned(cor.green()) << 8) | (unsigned(cor.blue()) << 16);
    for (const NomeCor &c : kCores)
        if (!(c.valor & kSistema) && c.valor == v)
            return QLatin1String(c.nome);
    // Red 255, green 128, blue 0 packs to 0x80FF and, padded to eight digits, gives $000080FF,
    // which fTextoParaCor reads back as the same colour.
    return QLatin1Char('$') + QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}

QStringList fNomesCores()
{
    QStringList nomes;
    for (const NomeCor &c : kCores) {
        if (c.valor & kSistema)
            break;
        // the light and dark greys are the same colours as silver and grey
        if (qstrcmp(c.nome, "clLtGray") == 0 || qstrcmp(c.nome, "clDkGray") == 0)
            continue;
        nomes << QLatin1String(c.nome);
    }
    return nomes;
}

namespace {

const QStringList &coresPadrao()
{
    // Position is the link between this list, colunasCores and the letters in indiceSituacao: a
    // new status needs an entry at the same place in all three. For example, E is position 1,
    // DeCorCliCobranca and clBlue.
    static const QStringList p = {QStringLiteral("clRed"), QStringLiteral("clBlue"), QStringLiteral("clGreen"),
                                  QStringLiteral("clGreen"), QStringLiteral("$000080FF")};
    return p;
}

const QStringList &colunasCores()
{
    static const QStringList c = {QStringLiteral("DeCorCliAtencao"), QStringLiteral("DeCorCliCobranca"),
                                  QStringLiteral("DeCorCliSemRestricoes"), QStringLiteral("DeCorCliInativo"),
                                  QStringLiteral("DeCorCliBloqueado")};
    return c;
}

int indiceSituacao(const QString &situacao)
{
    // The match is exact, capitals included; an empty or unknown status gives -1, which callers
    // treat as having no colour.
    static const QStringList letras = {QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("I"),
                                       QStringLiteral("B")};
    return int(letras.indexOf(situacao));
}

} // namespace

QStringList fExpressoesCoresSituacao()
{
    // Each expression stands alone in another select's field list, so a screen can read the
    // colours along with its own data. The inner coalesce covers a NULL column, the outer one a
    // sysConfig without a matching row. The order is that of colunasCores, as fCorSituacao
    // expects.
    QStringList e;
    for (qsizetype i = 0; i < colunasCores().size(); ++i)
        e << QStringLiteral("coalesce((select first 1 Coalesce(%1, '%2') from sysConfig where cdConfig is not null), '%2')")
                 .arg(colunasCores().at(i), coresPadrao().at(i));
    return e;
}

QStringList fTextosCoresSituacao(QWidget *form)
{
    QStringList campos;
    for (qsizetype i = 0; i < colunasCores().size(); ++i)
        campos << QStringLiteral("Coalesce(%1, '%2')").arg(colunasCores().at(i), coresPadrao().at(i));
    const QorMatrix m = fGetMatrix(form, campos, QStringLiteral("from sysConfig where cdConfig is not null"));
    // No row, or a row with too few columns, gives the whole default list, so the result has an
    // entry for every status.
    return m.isEmpty() || m.first().size() < coresPadrao().size() ? coresPadrao() : m.first();
}

QColor fCorSituacao(const QStringList &textos, const QString &situacao)
{
    const int indice = indiceSituacao(situacao);
    if (indice < 0)
        return QColor();
    // value() gives an empty text when the list is too short, and that also leads to the default:
    // status B without a text becomes $000080FF, or red 255, green 128, blue 0.
    QColor cor;
    // a colour text that does not read falls back to the status's default colour
    if (!fTextoParaCor(textos.value(indice), cor))
        fTextoParaCor(coresPadrao().at(indice), cor);
    return cor;
}

void pCorSituacaoCliente(QWidget *controle, const QString &situacao)
{
    if (!controle)
        return;
    // Hidden first, so an unknown status leaves no colour from the previous client on screen. The
    // status is tested before the select, which is then not run for nothing.
    controle->hide();
    if (indiceSituacao(situacao) < 0)
        return;
    pinta(controle, fCorSituacao(fTextosCoresSituacao(controle->window()), situacao));
    controle->show();
}

// ---- columns ------------------------------------------------------------------------

void pOcultaColunasGrid(TQorGrid *grid, const QList<int> &colunas)
{
    // Numbers count from 1, and those outside the grid are skipped. The column is also made
    // read-only.
    for (int n : colunas) {
        if (TQorColumn *c = coluna(grid, n)) {
            c->SetVisible(false);
            c->SetReadOnly(true);
        }
    }
}

void pColunasVisiveisGrid(TQorGrid *grid, const QList<int> &editaveis, const QList<int> &somenteLeitura)
{
    for (int n : editaveis) {
        if (TQorColumn *c = coluna(grid, n)) {
            c->SetVisible(true);
            c->SetReadOnly(false);
        }
    }
    // Runs after the editable list, so a column named in both ends up read-only.
    for (int n : somenteLeitura) {
        if (TQorColumn *c = coluna(grid, n)) {
            c->SetVisible(true);
            c->SetReadOnly(true);
        }
    }
}

void pOcultaColunasDBGrid(TQorCustomDBGrid *grid, const QList<int> &colunas, const QList<int> &excecoes)
{
    if (!grid)
        return;
    // Here the numbers count from 0, in both lists, unlike the TQorGrid helpers above.
    for (int p : colunas)
        if (!excecoes.contains(p) && p >= 0 && p < grid->Model()->columnCount())
            grid->setColumnHidden(p, true);
}

void pOcultaColunasLookup(TQorLookup *lookup, const QList<int> &colunas, const QList<int> &excecoes)
{
    // colunas counts from 1 but excecoes from 0: with colunas {3} and excecoes {2}, column 3 stays
    // visible.
    for (int n : colunas)
        if (!excecoes.contains(n - 1))
            if (TQorColumn *c = coluna(lookup, n))
                c->SetVisible(false);
}

void pColunasVeiculo(QWidget *form, TQorGrid *grid)
{
    if (!grid)
        return;
    // The select on rdb$database gives one row whether or not the parameter exists. Its values are
    // the column list, a continuation of that list and a caption for column 3.
    const QorMatrix m = fGetMatrixParam(
        form, QStringLiteral("QORPKG"),
        {QStringLiteral("coalesce((select vlparam1 from sysparam where cdparam = 'CADCLIFOR_COLUNAS_VEIC'),'TODAS') "
                        "CADCLIFOR_COLUNAS_VEIC"),
         QStringLiteral("coalesce((select vlparam2 from sysparam where cdparam = 'CADCLIFOR_COLUNAS_VEIC'),'') "
                        "CADCLIFOR_COLUNAS_VEIC2"),
         QStringLiteral("coalesce((select vlparam3 from sysparam where cdparam = 'CADCLIFOR_COLUNAS_VEIC'),'') "
                        "CADCLIFOR_COLUNAS_VEIC3")},
        QStringLiteral("from rdb$database"));
    // An empty matrix is treated as the parameter's default: the standard columns and no caption.
    const QStringList linha = m.isEmpty() ? QStringList{QStringLiteral("TODAS"), QString(), QString()} : m.first();
    QString lista = linha.value(0);
    if (!linha.value(1).trimmed().isEmpty())
        lista += QStringLiteral(", ") + linha.value(1);
    // Expanded after the two parts are joined, so TODAS works in either of them and can be
    // combined with further names. It doesn't include NMUF, so column 19 appears only when the
    // setting names it.
    lista.replace(QLatin1String("TODAS"), QStringLiteral("CDVEIC, DECARRETA, DECAVALO, NMMOTORISTA, NUFONEVEIC, DEMODELO, DESERIE, DEBM, "
                               "DEOBSVEIC, NUCHASSI, DEANO, DEMARCA, DECOR, NURENAVAM, DEVALVULA, DEMOTOR, NUPLACA, CDUF"));
    // The position gives the grid column, so this order must stay that of the field list in
    // pPreencheVeiculos.
    static const char *const nomes[] = {"CDVEIC",   "NUPLACA",   "DECARRETA", "DECAVALO", "NUCHASSI",
                                        "NURENAVAM", "NMMOTORISTA", "NUFONEVEIC", "DEANO", "DEMODELO",
                                        "DEMARCA",  "DECOR",     "DESERIE",   "DEBM",     "DEOBSVEIC",
                                        "DEVALVULA", "DEMOTOR",  "CDUF",      "NMUF"};
    // Columns are only hidden here, not shown again. The search is case-sensitive, so the setting
    // must write the names in capitals.
    for (int i = 0; i < 19; ++i)
        if (!lista.contains(QLatin1String(nomes[i])))
            pOcultaColunasGrid(grid, {i + 1});
    if (!linha.value(2).trimmed().isEmpty())
        if (TQorColumn *c = coluna(grid, 3))
            c->Title()->SetCaption(linha.value(2));

    // Starting at 36 keeps that many pixels of the grid's width out of the share given to the
    // columns.
    int usado = 36, visiveis = 0;
    for (int n = 1; n <= grid->DataColCount(); ++n) {
        // n stays within the column count and grid was tested above, so coluna() finds a column
        // and c needs no null test.
        if (TQorColumn *c = coluna(grid, n); c->Visible()) {
            usado += c->Width();
            ++visiveis;
        }
    }
    // Leaves before dividing by zero when no column is visible, and keeps the widths when the
    // columns already fill the grid.
    if (visiveis == 0 || grid->width() <= usado)
        return;
    // With a grid 800 wide and four visible columns totalling 564, usado is 600 and each column
    // gains 50. A remainder of the division is left unused.
    const int extra = (grid->width() - usado) / visiveis;
    for (int n = 1; n <= grid->DataColCount(); ++n)
        if (TQorColumn *c = coluna(grid, n); c->Visible())
            c->SetWidth(c->Width() + extra);
}

void pPreencheVeiculos(QWidget *form, TQorGrid *grid, const QString &cliente)
{
    // The left join keeps vehicles whose cdUf has no row in cadUf. The plates are formatted
    // afterwards in the cells alone, in columns 2 and 3, so the stored values don't change; moving
    // nuPlaca or deCarreta in this list means changing those numbers too.
    pPreencheGridSQL(form, grid,
                     {QStringLiteral("cdVeic"), QStringLiteral("nuPlaca"), QStringLiteral("deCarreta"),
                      QStringLiteral("deCavalo"), QStringLiteral("nuChassi"), QStringLiteral("nuRenavam"),
                      QStringLiteral("nmMotorista"), QStringLiteral("nuFoneVeic"), QStringLiteral("deAno"),
                      QStringLiteral("deModelo"), QStringLiteral("deMarca"), QStringLiteral("deCor"),
                      QStringLiteral("deSerie"), QStringLiteral("deBM"), QStringLiteral("deObsVeic"),
                      QStringLiteral("deValvula"), QStringLiteral("deMotor"), QStringLiteral("CadCliforVeic.cdUf"),
                      QStringLiteral("CadUf.nmUf")},
                     QStringLiteral("from cadcliforVeic left join cadUf on (caduf.cdUf = CadCliforVeic.cduf) "
                                    "where cdclifor = ") +
                         fAspas(cliente) + QStringLiteral(" ") + QStringLiteral("order by cdclifor, cdVeic"));
    // the plate as typed and printed (stored without its hyphen, or with it by an older save),
    // and the trailer's when it holds a plate
    for (int linha = 1; linha <= grid->RowCount(); ++linha)
        for (int coluna : {2, 3})
            if (const QString placa = grid->AsStr(coluna, linha); !placa.isEmpty())
                grid->SetCellText(coluna, linha, fPlacaFormatada(placa));
}

bool fChamaTelaOrigem(QWidget *, const QString &, const QString &, const QString &, const QString &)
{
    return false;
}
