/*
 * Edits system types, which are sets of configuration, rights and parameter scripts, and applies
 * one of them over the installation's own settings. Each script sits in an editor and is mirrored
 * line by line in a list, where refused lines are painted red from the LinhasInvalidas members.
 * Entering a code loads the type and checks its two configuration scripts, and the buttons of the
 * pages swap list and editor. Applying gathers every statement in one list and runs it in a single
 * call at the end, so an earlier return leaves the database as it was. Values that must outlive
 * the replaced rows are read while that list is built, before any delete has run.
 */
#include "USysTpSistema.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorSqlText.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorExec.h"
#include "UQorGridFill.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"
#include "USysComum.h"
#include "USysTpScript.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QSyntaxHighlighter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace qortpsistema;

namespace {

// The lines of a script list: blue when selected, else white, red when refused by the check.
class LinhasDelegate : public QStyledItemDelegate
{
public:
    // Keeps the address of the form's list of refused lines, not a copy. The check can replace the
    // numbers at any time and a repaint of the viewport is enough to show them, but the pointed-to
    // list has to live as long as the delegate.
    LinhasDelegate(QListWidget *lista, const QList<int> *invalidas)
        : QStyledItemDelegate(lista)
        , m_lista(lista)
        , m_invalidas(invalidas)
    {
    }

    // The row of the index is the line number counted from 0, the same count TResultado uses for
    // its refused lines, so no conversion is needed.
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override
    {
        // The colour of the selection is chosen first and red replaces it, so a refused line stays
        // red even while it is the selected one.
        QColor fundo = (opt.state & QStyle::State_Selected) ? QColor(Qt::blue) : QColor(Qt::white);
        if (m_invalidas->contains(index.row()))
            fundo = QColor(Qt::red);
        p->fillRect(opt.rect, fundo);
        p->setPen(m_lista->palette().color(QPalette::Text));
        p->setFont(m_lista->font());
        p->drawText(opt.rect.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    index.data().toString());
    }

private:
    QListWidget *m_lista;
    const QList<int> *m_invalidas;
};

// A script editor: what is typed goes in upper-cased, but for the text between quotes, a
// value (a folder, a name) that is stored and applied as typed.
class EditorScript : public TQorMemo
{
public:
    using TQorMemo::TQorMemo;

    // Whether a character typed at the cursor lands between a quote and its closing one.
    bool entreAspas() const
    {
        // An odd number of quotes before the cursor means one is still open. After A = 'b the
        // count is 1, so the next character is inside; after A = 'b' it is 2 and the next one is
        // outside. A doubled quote inside a value adds two and leaves the parity alone. The start
        // of the selection is used because typing replaces the selected text.
        const QTextCursor c = textCursor();
        return toPlainText().left(c.selectionStart()).count(u'\'') % 2 == 1;
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // The case setting is changed for the length of one key and then put back. Without the
        // restore, the first key typed inside quotes would leave the editor in ecNormal for the
        // statement text that follows.
        const TEditCharCase caso = CharCase;
        if (entreAspas())
            CharCase = ecNormal;
        TQorMemo::keyPressEvent(e);
        CharCase = caso;
    }
};

// The configuration editors: quoted text bold in the caption colour, the statement's
// words bold.
class RealceScript : public QSyntaxHighlighter
{
public:
    explicit RealceScript(QTextDocument *doc)
        : QSyntaxHighlighter(doc)
    {
    }

protected:
    // Works on one line at a time and carries a single fact from line to line: block state 1 means
    // a quote was left open. The first line has no predecessor and gets -1 from Qt, which counts
    // as closed.
    void highlightBlock(const QString &texto) override
    {
        QTextCharFormat citado;
        citado.setFontWeight(QFont::Bold);
        citado.setForeground(QColor(0, 84, 227));
        bool dentro = previousBlockState() == 1;
        // A value continued from the line above has no opening quote here, so its format starts at
        // column 0.
        qsizetype inicio = dentro ? 0 : -1;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            if (texto[i] != u'\'')
                continue;
            if (!dentro) {
                inicio = i;
                dentro = true;
            } else {
                // The length includes both quotes: in A = 'xy' they stand at 4 and 7, which gives
                // 7 - 4 + 1 = 4 characters from position 4.
                setFormat(int(inicio), int(i - inicio + 1), citado);
                dentro = false;
            }
        }
        // A quote still open at the end colours the rest of the line. The state stored next makes
        // Qt highlight the following line again when it changes, so opening or closing a quote
        // updates the lines below it too.
        if (dentro)
            setFormat(int(inicio), int(texto.size() - inicio), citado);
        setCurrentBlockState(dentro ? 1 : 0);
        static const QRegularExpression palavras(
            QStringLiteral("\\b(WHERE|NULL|IS|NOT|UPDATE|SET|SYSCONFIG|ADMCONFIG)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        for (auto it = palavras.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            // Setting a format replaces the earlier one, and a word such as NULL may stand inside
            // quoted text. Reading and writing back the format of each character adds the bold and
            // keeps the caption colour where it was already set.
            for (qsizetype k = m.capturedStart(); k < m.capturedEnd(); ++k) {
                QTextCharFormat f = format(int(k));
                f.setFontWeight(QFont::Bold);
                setFormat(int(k), 1, f);
            }
        }
    }
};

// A script's list shows its focus as its current line, drawn selected: it starts on the
// first line (with no current line the list showed nothing of the focus), and the line is
// drawn plain again once the focus leaves. An empty list has nothing to read or to show:
// reached by Tab or Shift+Tab, it hands the focus on the same way.
class LinhaDoFoco : public QObject
{
public:
    // The list is the parent, so the filter is destroyed together with the list it watches.
    LinhaDoFoco(QListWidget *lista, QWidget *tela)
        : QObject(lista)
        , m_lista(lista)
        , m_tela(tela)
    {
    }

    // Every path returns false: the list still handles its own focus events, and the filter only
    // adds the selection or the hand-over.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != m_lista)
            return false;
        if (e->type() == QEvent::FocusIn && m_lista->count() > 0) {
            // Losing the focus clears the selection but not the current row. A list that was
            // visited before therefore gets its old line selected again, while one without a
            // current row starts on row 0.
            if (m_lista->currentRow() < 0)
                m_lista->setCurrentRow(0);
            else if (QListWidgetItem *item = m_lista->currentItem())
                item->setSelected(true);
        } else if (e->type() == QEvent::FocusIn) {
            // Only keyboard travel is passed on. A mouse click or a focus set by code leaves the
            // focus on the empty list.
            const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
            if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason)
                // after the focus change has ended
                QTimer::singleShot(0, m_lista, [l = m_lista, tela = m_tela, motivo] { passaAdiante(l, tela, motivo); });
        } else if (e->type() == QEvent::FocusOut) {
            m_lista->clearSelection();
        }
        return false;
    }

private:
    static void passaAdiante(QListWidget *lista, QWidget *tela, Qt::FocusReason motivo)
    {
        // This runs from the event loop, after the focus event. By then the focus may have moved
        // elsewhere or the list may have been filled, and in both cases there is nothing left to
        // pass on.
        if (!lista->hasFocus() || lista->count() > 0)
            return;
        const bool adiante = motivo == Qt::TabFocusReason;
        // The focus chain is a ring, so coming back to the list means that no other control can
        // take the focus, and it stays where it is. Controls outside the form, hidden or disabled
        // ones, those with a focus proxy and those that do not accept Tab are stepped over.
        for (QWidget *w = adiante ? lista->nextInFocusChain() : lista->previousInFocusChain(); w && w != lista;
             w = adiante ? w->nextInFocusChain() : w->previousInFocusChain())
            if (tela->isAncestorOf(w) && w->isVisible() && w->isEnabled() && !w->focusProxy()
                && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
                // The reason goes along with the focus. If the next stop is another empty list,
                // its own filter sees the same Tab or Shift+Tab and hands the focus on in the same
                // direction.
                w->setFocus(motivo);
                return;
            }
    }

    QListWidget *m_lista;
    QWidget *m_tela;
};

// Clearing a list also drops its current row. While the list holds the focus the first line is
// made current again, because no new focus event will come to do it.
void preencheLista(QListWidget *lista, const QString &texto)
{
    lista->clear();
    lista->addItems(fLinhas(texto));
    if (lista->hasFocus() && lista->count() > 0)
        lista->setCurrentRow(0);
}

// The checks and the apply take their text from the lists through this function, so the line
// numbers they report are the rows on the screen.
QString textoLista(const QListWidget *lista)
{
    QStringList l;
    for (int i = 0; i < lista->count(); ++i)
        l << lista->item(i)->text();
    return l.join(u'\n');
}

// Lines made of spaces count as blank. The apply uses this to leave a whole table alone when its
// script is empty.
bool listaEmBranco(const QListWidget *lista)
{
    return textoLista(lista).trimmed().isEmpty();
}

// The columns of a table in the catalogue, upper case.
QSet<QString> colunasTabela(QWidget *form, const QString &tabela)
{
    // Catalogue names are padded with spaces, hence the trim. The table name is compared as given,
    // so callers pass it in upper case. If the query brings no rows the set is empty and no
    // assignment of a script can match a column.
    QSet<QString> out;
    const QorMatrix m = fGetMatrixTabela(form, {QStringLiteral("R.RDB$FIELD_NAME")}, QStringLiteral("RDB$RELATION_FIELDS R"),
                                         QStringLiteral("R.RDB$RELATION_NAME = ") + fAspas(tabela));
    for (const QStringList &l : m)
        if (!l.isEmpty())
            out.insert(l.first().trimmed().toUpper());
    return out;
}

// The columns of the configuration rows that hold passwords: the supervisor passwords'
// hashes of the system configuration and the branch's e-mail, proxy and certificate
// passwords. A type never carries them; the row re-created by an apply keeps the
// installation's own.
const QStringList kSenhasSysConfig = {QStringLiteral("cdSenha"),    QStringLiteral("cdSenhaVnd"),
                                      QStringLiteral("cdSenhaFin"), QStringLiteral("cdSenhaCmp"),
                                      QStringLiteral("cdSenhaTrans"), QStringLiteral("cdSenhaDesc"),
                                      QStringLiteral("cdSenhaPeriodoBloq")};
// The apply reads these columns and writes them back by position from the same list, so their
// order is free as long as both steps use this list.
const QStringList kSenhasAdmConfig = {QStringLiteral("nfesenhaemail"), QStringLiteral("nfesenhaproxy"),
                                      QStringLiteral("nfesenhacert")};

// Columns a script never writes: the keys, the stamps and the passwords above, which stay
// as the installation has them. Other columns are written whatever their names say (a
// switch such as IDCOMIS_SENHA is a setting like any other).
QSet<QString> protegidas(const QString &tabela)
{
    // Any table other than SYSCONFIG is treated as the branch configuration. The password lists
    // are in mixed case for use in statements, while the parser expects upper case, so they are
    // converted when they are added.
    QSet<QString> out = {QStringLiteral("CDUSUAINC"), QStringLiteral("CDUSUAALT")};
    const bool sys = tabela == QLatin1String("SYSCONFIG");
    if (sys)
        out += {QStringLiteral("CDCONFIG"), QStringLiteral("DTBLOQINI"), QStringLiteral("DTBLOQFIM")};
    else
        out += {QStringLiteral("CDFIL")};
    for (const QString &c : sys ? kSenhasSysConfig : kSenhasAdmConfig)
        out.insert(c.toUpper());
    return out;
}

// The branch's own identity in its configuration row: its names, tax numbers and
// certificates. A type is captured on one branch and applied to another; these stay as the
// branch has them (empty when the branch had no row yet), whatever the script holds.
const QStringList kIdentidadeAdmConfig = {QStringLiteral("nmFilialCfg"),    QStringLiteral("nmFantasiaCfg"),
                                          QStringLiteral("nuCnpjCfg"),      QStringLiteral("nuIeCfg"),
                                          QStringLiteral("nuImCfg"),        QStringLiteral("nfeCaminhoCert"),
                                          QStringLiteral("nfeSerieCert"),   QStringLiteral("CteCaminhoCert")};

// The delete in bOKClick spares this parameter's row, so an accepted script line for it would
// insert a second one.
const QSet<QString> kParamsReservados = {QStringLiteral("SENHAPADRAO")};

// An empty flag stands for NULL and grants nothing, like 'N'. Any other text, 'S' among them,
// counts as granted.
bool marcada(const QString &flag)
{
    return !flag.trimmed().isEmpty() && flag.trimmed() != QLatin1String("N");
}

// The rights an apply must leave to the user who applies it, so that a wrong type can be
// mended from the program: entering and saving on the access-rights screen, and entering,
// saving and deleting on this one (what applying asks).
struct TDireitoNecessario
{
    // Compared with SysTela.cdObj after that has been put in upper case, so the names here must be
    // in upper case too.
    const char *objeto;
    const char *direito; // "Entrar", "Salvar", "Excluir"
};
// The order of these entries is the order in which lost rights are listed in the warning.
const TDireitoNecessario kDireitosNecessarios[] = {
    {"ADMACESSO", "Entrar"},    {"ADMACESSO", "Salvar"},   {"SYSTPSISTEMA", "Entrar"},
    {"SYSTPSISTEMA", "Salvar"}, {"SYSTPSISTEMA", "Excluir"},
};

// Whatever is neither "Entrar" nor "Salvar" is answered from the delete flag, so a new kind of
// right in the table above needs its own branch here.
bool concede(const TAcesso &a, const QString &direito)
{
    if (direito == QLatin1String("Entrar"))
        return marcada(a.acessar);
    if (direito == QLatin1String("Salvar"))
        return marcada(a.salvar);
    return marcada(a.excluir);
}

// The rights of the user's groups on the two screens above that the new rights would take
// away, as "Salvar em ADM1700", in the order above; empty when the apply leaves them all.
// `substituidos` holds the groups whose rights the type replaces and `novos` their new rows.
QStringList direitosPerdidos(QWidget *form, const QString &usuario, const QSet<QString> &substituidos,
                             const QList<TAcesso> &novos)
{
    // The rights are stored by screen code and the needed ones are named by object, so both
    // directions are mapped. When an object has several screens each of them counts as that
    // object, and the ordering makes the lowest code the one shown in the message.
    const QorMatrix telas = fGetMatrix(form, {QStringLiteral("cdTela"), QStringLiteral("cdObj")},
                                       QStringLiteral("from SysTela where upper(cdObj) in ('ADMACESSO', 'SYSTPSISTEMA') "
                                                      "order by cdTela"));
    QHash<QString, QString> objetoDaTela;
    QHash<QString, QString> telaDoObjeto;
    for (const QStringList &l : telas) {
        const QString tela = l.value(0).trimmed();
        const QString objeto = l.value(1).trimmed().toUpper();
        objetoDaTela.insert(tela, objeto);
        if (!telaDoObjeto.contains(objeto))
            telaDoObjeto.insert(objeto, tela);
    }
    // New rows matter here only for the groups this user belongs to; the other groups in the type
    // do not change what he can do.
    QSet<QString> grupos;
    for (const QStringList &l : fGetMatrix(form, {QStringLiteral("cdGrpUsua")},
                                           QStringLiteral("from AdmGrpAcesso where cdUsua = ") + fAspas(usuario)))
        grupos.insert(l.value(0).trimmed());
    // What the user has now, over all his groups. The group and screen codes are trimmed so that
    // they compare equal to the trimmed codes of the replaced groups and of the screen map.
    QList<TAcesso> antes;
    for (const QStringList &l :
         fGetMatrix(form,
                    {QStringLiteral("a.cdGrpUsua"), QStringLiteral("a.cdTela"), QStringLiteral("a.idAcessar"),
                     QStringLiteral("a.idSalvar"), QStringLiteral("a.idExcluir")},
                    QStringLiteral("from AdmAcesso a join AdmGrpAcesso g on (g.cdGrpUsua = a.cdGrpUsua) "
                                   "join SysTela t on (t.cdTela = a.cdTela) where g.cdUsua = ") +
                        fAspas(usuario) + QStringLiteral(" and upper(t.cdObj) in ('ADMACESSO', 'SYSTPSISTEMA')")))
        antes << TAcesso{l.value(0).trimmed(), l.value(1).trimmed(), l.value(2), l.value(3), l.value(4)};
    // The situation after the apply: present rows of the groups that are not replaced, plus the
    // new rows of the user's own groups for the two objects. A replaced group thus counts with its
    // new rows alone.
    QList<TAcesso> depois;
    for (const TAcesso &a : antes)
        if (!substituidos.contains(a.grupo))
            depois << a;
    for (const TAcesso &a : novos)
        if (grupos.contains(a.grupo.trimmed()) && objetoDaTela.contains(a.tela.trimmed()))
            depois << a;
    // One granting row is enough, whichever group or screen it comes from.
    auto tem = [&objetoDaTela](const QList<TAcesso> &lista, const QString &objeto, const QString &direito) {
        for (const TAcesso &a : lista)
            if (objetoDaTela.value(a.tela.trimmed()) == objeto && concede(a, direito))
                return true;
        return false;
    };
    // A right is lost if it was held before and no group gives it afterwards. If groups 01 and 02
    // both grant Salvar on ADMACESSO and the type takes it from 01 alone, 02 still grants it and
    // nothing is reported. A right the user did not have before is not reported either.
    QStringList perdidos;
    for (const TDireitoNecessario &d : kDireitosNecessarios) {
        const QString objeto = QLatin1String(d.objeto);
        const QString direito = QLatin1String(d.direito);
        if (tem(antes, objeto, direito) && !tem(depois, objeto, direito))
            perdidos << direito + QStringLiteral(" em ") + telaDoObjeto.value(objeto);
    }
    return perdidos;
}

} // namespace

// Builds the widgets first and wires them afterwards: the highlighters and connections below use
// the editors and buttons that the page helper stores in the members.
TfSysTpSistema::TfSysTpSistema(QWidget *parent)
    : TfQorCadastro(parent)
{
    fSysTpSistema = this;
    setWindowTitle(QStringLiteral("SYS1500 - Tipos de Sistema"));
    resize(780, 620);
    auto *v = new QVBoxLayout(this);
    auto *cab = new QGridLayout;
    CdTpSistema = new TQorComboEdit(this);
    CdTpSistema->setMaxLength(2);
    CdTpSistema->LPadZeros = true;
    CdTpSistema->setMaximumWidth(70);
    DeTpSistema = new TQorEdit(this);
    DeTpSistema->setMaxLength(100);
    auto *lbCod = new TQorLabel(QStringLiteral("Código:"), this);
    lbCod->setBuddy(CdTpSistema);
    auto *lbDesc = new TQorLabel(QStringLiteral("Descrição:"), this);
    lbDesc->setBuddy(DeTpSistema);
    cab->addWidget(lbCod, 0, 0, Qt::AlignRight);
    cab->addWidget(CdTpSistema, 0, 1);
    cab->addWidget(lbDesc, 1, 0, Qt::AlignRight);
    cab->addWidget(DeTpSistema, 1, 1, 1, 2);
    cab->setColumnStretch(2, 1);
    v->addLayout(cab);

    PC = new QTabWidget(this);
    // Each list gets a delegate tied to its own list of refused lines and a filter that shows the
    // focus. The addresses passed in are members of the form, which owns the lists as well.
    auto novaLista = [this](QWidget *pai, QList<int> *invalidas) {
        auto *l = new QListWidget(pai);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        l->setItemDelegate(new LinhasDelegate(l, invalidas));
        l->setFont(QFont(QStringLiteral("Monospace")));
        l->installEventFilter(new LinhaDoFoco(l, this));
        return l;
    };
    auto novoEditor = [](QWidget *pai) {
        auto *e = new EditorScript(pai);
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
        e->setFont(QFont(QStringLiteral("Monospace")));
        return e;
    };
    // Creates one page and hands back its list, editor and button through the reference
    // parameters. The list and the editor share the same stretch, and since one of them is hidden
    // at a time, the visible one fills the page.
    auto aba = [&](const QString &titulo, QListWidget *&lista, TQorMemo *&editor, TQorBitBtn *&botao,
                   QList<int> *invalidas, QWidget *acima) {
        auto *pagina = new QWidget(PC);
        auto *pv = new QVBoxLayout(pagina);
        if (acima)
            pv->addWidget(acima);
        lista = novaLista(pagina, invalidas);
        editor = novoEditor(pagina);
        botao = new TQorBitBtn(QStringLiteral("Alterar"), pagina);
        pv->addWidget(lista, 1);
        pv->addWidget(editor, 1);
        auto *h = new QHBoxLayout;
        h->addStretch(1);
        h->addWidget(botao);
        pv->addLayout(h);
        PC->addTab(pagina, titulo);
        return pagina;
    };
    aba(QStringLiteral("SysConfig"), DeSysConfig, DeSysConfigRich, bAlterarSysConfig, &LinhasInvalidasSysConfig, nullptr);

    auto *filial = new QWidget(this);
    auto *hf = new QHBoxLayout(filial);
    hf->setContentsMargins(0, 0, 0, 0);
    cdFil = new TQorComboEdit(filial);
    cdFil->setMaxLength(2);
    cdFil->LPadZeros = true;
    cdFil->setMaximumWidth(60);
    // The branch name is filled by lookups from its code, so it takes neither typing nor focus.
    nmFil = new TQorEdit(filial);
    nmFil->setFocusPolicy(Qt::NoFocus);
    nmFil->setReadOnly(true);
    auto *lbFil = new TQorLabel(QStringLiteral("Filial:"), filial);
    lbFil->setBuddy(cdFil);
    hf->addWidget(lbFil);
    hf->addWidget(cdFil);
    hf->addWidget(nmFil, 1);
    aba(QStringLiteral("AdmConfig"), DeAdmConfig, DeAdmConfigRich, bAlterarAdmConfig, &LinhasInvalidasAdmConfig, filial);

    // Created on the form and moved into its page when the page helper adds it to the layout. The
    // first column holds the group code, the second its description, which is read from the group
    // table and so is not editable.
    GdTelas = new TQorGrid(this);
    {
        TQorColumn *c1 = GdTelas->Columns()->Add();
        c1->Title()->SetCaption(QStringLiteral("Grupo Usuário"));
        c1->SetWidth(90);
        c1->SetLeftZeros(2);
        TQorColumn *c2 = GdTelas->Columns()->Add();
        c2->Title()->SetCaption(QStringLiteral("Descrição"));
        c2->SetWidth(300);
        c2->SetReadOnly(true);
    }
    GdTelas->setMinimumHeight(120);
    aba(QStringLiteral("Telas"), DeAdmAcesso, DeAdmAcessoTmp, bAlterarAdmAcesso, &LinhasInvalidasAdmAcesso, GdTelas);
    aba(QStringLiteral("SysParam"), DeSysParam, DeSysParamTmp, bAlterarSysParam, &LinhasInvalidasSysParam, nullptr);
    v->addWidget(PC, 1);
    // the pages go by Ctrl+PgDn and Ctrl+PgUp: a stop on the strip showed nothing of the focus
    PC->tabBar()->setFocusPolicy(Qt::NoFocus);

    auto *rod = new QHBoxLayout;
    CdTpSistemaAtual = new TQorEdit(this);
    CdTpSistemaAtual->setMaximumWidth(50);
    DeTpSistemaAtual = new TQorEdit(this);
    pDesabilitaCampos(this, {CdTpSistemaAtual, DeTpSistemaAtual});
    bOK = new TQorBitBtn(QStringLiteral("Substituir Configurações"), this);
    bOK->setToolTip(QStringLiteral("Concluir a Renegociação"));
    rod->addWidget(new TQorLabel(QStringLiteral("Config Utilizada:"), this));
    rod->addWidget(CdTpSistemaAtual);
    rod->addWidget(DeTpSistemaAtual, 1);
    rod->addWidget(bOK);
    v->addLayout(rod);

    for (QWidget *w : QList<QWidget *>{CdTpSistema, DeTpSistema, cdFil, DeSysConfigRich, DeAdmConfigRich, DeAdmAcessoTmp,
                                       DeSysParamTmp, GdTelas, bAlterarSysConfig, bAlterarAdmConfig, bAlterarAdmAcesso,
                                       bAlterarSysParam, bOK})
        pLigaControle(w);

    // The document is the highlighter's parent and deletes it. The rights and parameter editors
    // have no highlighter.
    new RealceScript(DeSysConfigRich->document());
    new RealceScript(DeAdmConfigRich->document());

    // the lists follow their editors
    connect(DeSysConfigRich, &QPlainTextEdit::textChanged, this, [this] { preencheLista(DeSysConfig, DeSysConfigRich->Text()); });
    connect(DeAdmConfigRich, &QPlainTextEdit::textChanged, this, [this] { preencheLista(DeAdmConfig, DeAdmConfigRich->Text()); });
    // The marks are row numbers of the previous text, so they are dropped before the list is
    // filled again. These two scripts are parsed only when the type is applied; the configuration
    // lists get new marks from bValidarClick.
    connect(DeAdmAcessoTmp, &QPlainTextEdit::textChanged, this, [this] {
        LinhasInvalidasAdmAcesso.clear();
        preencheLista(DeAdmAcesso, DeAdmAcessoTmp->Text());
    });
    connect(DeSysParamTmp, &QPlainTextEdit::textChanged, this, [this] {
        LinhasInvalidasSysParam.clear();
        preencheLista(DeSysParam, DeSysParamTmp->Text());
    });
    connect(bAlterarSysConfig, &QPushButton::clicked, this, [this] { bAlterarSysConfigClick(); });
    connect(bAlterarAdmConfig, &QPushButton::clicked, this, [this] { bAlterarAdmConfigClick(); });
    connect(bAlterarAdmAcesso, &QPushButton::clicked, this, [this] { bAlterarAdmAcessoClick(); });
    connect(bAlterarSysParam, &QPushButton::clicked, this, [this] { bAlterarSysParamClick(); });
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });

    GdTelas->OnAtualizaGrid = [this](QObject *s) { GdTelasAtualizaGrid(s); };
    GdTelas->OnValidaGrid = [this](QObject *s, QChar t, int o, int i) { GdTelasValidaGrid(s, t, o, i); };
    GdTelas->OnSalvar = [this](QObject *s) { GdTelasSalvar(s); };
    GdTelas->OnExcluir = [this](QObject *s) { GdTelasExcluir(s); };
    // The handler gets the new row by reference, along with the sender and the old row.
    GdTelas->OnRowEnter = [this](QObject *s, int o, int &n) { GdTelasRowEnter(s, o, n); };

    Disparo = dsSender;
    ZeraErro = true;
    Tabela = QStringLiteral("SysTpSistema");
    CampoChave = QStringLiteral("CdTpSistema");
    Chave = CdTpSistema;
    FicaNoRegistro = true;
    TabelaNavegacao = QStringLiteral("SysTpSistema a");
    CampoNavegacao = QStringLiteral("a.CdTpSistema");
    FocoLimpar = CdTpSistema;

    // FormCreate: the editors wait behind their lists; applying is the support user's
    pEscondeComponentes(this, {DeSysConfigRich, DeAdmConfigRich, DeAdmAcessoTmp, DeSysParamTmp});
    PC->setCurrentIndex(0);
    if (!fUsuarioSuporte())
        pEscondeComponentes(this, {bOK});
}

// Shows the type marked as being in use in the footer, independently of the type being edited, and
// warns when more than one carries the mark. The warning stops nothing.
void TfSysTpSistema::mostraAtiva()
{
    fSQLSelect(this, {QStringLiteral("Sys.CdTpSistema"), QStringLiteral("Sys.DeTpSistema")},
               QStringLiteral("SysTpSistema Sys "), QStringLiteral("Sys.IDSYSATUAL = 'S' "),
               {CdTpSistemaAtual, DeTpSistemaAtual});
    // the mark is moved in one transaction, so two marks mean it was set by hand
    const int ativos = fSQLValor(this, QStringLiteral("select count(*) from SysTpSistema where IDSYSATUAL = 'S'"))
                           .toString()
                           .toInt();
    if (ativos > 1)
        qordialogs::warn(this, QStringLiteral("Existe mais que uma configuração ativa. Contate suporte técnico."));
}

// The delegates look up the refused lines while painting, so changed marks become visible with a
// plain repaint and the items need not be filled again.
void TfSysTpSistema::redesenha()
{
    for (QListWidget *l : {DeSysConfig, DeAdmConfig, DeAdmAcesso, DeSysParam})
        l->viewport()->update();
}

// The sender decides the job. With XollaMain the record is checked, which asks for a description
// left after trimming; with the code field the type is looked up and loaded. Other senders pass
// without an error.
void TfSysTpSistema::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    if (sender == XollaMain) {
        const QString d = DeTpSistema->text().trimmed();
        DeTpSistema->setText(d);
        if (d.isEmpty()) {
            pMensagem(this, DeTpSistema, 1, 1);
            XollaMain->Erro = true;
        }
        return;
    }
    if (sender != CdTpSistema)
        return;
    // The six columns and the six target controls correspond by position, so a change to one list
    // needs the same change in the other. The left join lets a type without a branch load as well,
    // with an empty branch name.
    const int r = fSQLSelectTexto(
        this,
        {QStringLiteral("Sys.DeTpSistema"), QStringLiteral("Sys.DeSysConfig"), QStringLiteral("Sys.DeAdmConfig"),
         QStringLiteral("Sys.DeSysParam"), QStringLiteral("Sys.CdFil"), QStringLiteral("Fil.NmFil")},
        QStringLiteral("from SysTpSistema Sys Left Join CadFil Fil on(Fil.Cdfil = Sys.Cdfil) where CdTpSistema = ") +
            fAspas(CdTpSistema->Text()),
        {DeTpSistema, DeSysConfigRich, DeAdmConfigRich, DeSysParamTmp, cdFil, nmFil});
    // After a failed read it is unknown whether the code exists, so the situation is left as it
    // was instead of being taken for a new type.
    if (r == kSQLErro) {
        XollaMain->Erro = true;
        return;
    }
    if (r == kSQLSemRegistro) {
        XollaMain->Situacao = stInc;
    } else {
        XollaMain->Situacao = stAlt;
        // By now the editors hold the loaded text and their change signals have refilled the
        // lists, which is what the two checks below read. A type with refused lines therefore
        // shows its warnings as soon as it is opened.
        GdTelas->Atualiza(this);
        LinhasInvalidasSysConfig.clear();
        LinhasInvalidasAdmConfig.clear();
        bValidarClick(bAlterarSysConfig);
        bValidarClick(bAlterarAdmConfig);
    }
    mostraAtiva();
}

// Returns 0 when the type was stored. The rights scripts are not part of these statements: they
// belong to the rows of the groups and are written by GdTelasSalvar.
int TfSysTpSistema::fGrava()
{
    auto q = [](const QString &x) { return fAspas(x); };
    QString sql;
    const bool inclui = XollaMain->Situacao == stInc;
    if (inclui) {
        // The code of a new type is taken from the highest one stored at the moment of saving, and
        // it replaces whatever the key field held.
        const QString codigo = fNovoCodigo(QStringLiteral("select max(CdTpSistema) from SysTpSistema"), 2);
        if (codigo.isEmpty())
            return QorExecErro; // not read (told): nothing is saved
        // Has to come before the statement is built, because the insert reads the code back from
        // the field. GdTelasSalvar also relies on finding the new code there.
        CdTpSistema->SetTextWhole(codigo);
        sql = QStringLiteral("Insert Into SysTpSistema( CdTpSistema, DeTpSistema, DeSysParam, DeAdmConfig, DeSysConfig, "
                             "cdFil) Values( ") +
              q(CdTpSistema->Text()) + u',' + q(DeTpSistema->text()) + u',' + q(DeSysParamTmp->Text()) + u',' +
              q(DeAdmConfigRich->Text()) + u',' + q(DeSysConfigRich->Text()) + u',' + q(cdFil->Text()) + u')';
    } else if (XollaMain->Situacao == stAlt) {
        sql = QStringLiteral("Update SysTpSistema Set DeTpSistema = ") + q(DeTpSistema->text()) +
              QStringLiteral(",DeSysParam  = ") + q(DeSysParamTmp->Text()) + QStringLiteral(",DeSysConfig = ") +
              q(DeSysConfigRich->Text()) + QStringLiteral(",DeAdmConfig = ") + q(DeAdmConfigRich->Text()) +
              QStringLiteral(",cdFil = ") + q(cdFil->Text()) + QStringLiteral(" Where CdTpSistema = ") +
              q(CdTpSistema->Text());
    } else {
        // Neither a new nor an existing record is loaded, so there is nothing to write; the
        // non-zero result keeps this from passing as a save.
        return 1;
    }
    // no audit row and no user stamp: the scripts would fill the log
    const int r = fSQLExec(this, {sql}, false, true, true, false, false);
    // The error flag is what GdTelasSalvar looks at after it has asked for the type to be saved.
    if (r != 0) {
        XollaMain->Erro = true;
        qordialogs::warn(this, inclui ? QStringLiteral("Erro em Incluir") : QStringLiteral("Erro em Alterar."));
    }
    return r;
}

int TfSysTpSistema::fExclui()
{
    // the type's group scripts go with it: a later type with this code starts without them
    const QString chave = fAspas(CdTpSistema->Text());
    // The group rows go before the type they refer to, and both deletes travel in the same call.
    return fSQLExec(this,
                    {QStringLiteral("delete from SysTpSistemaIt where CdTpSistema = ") + chave,
                     QStringLiteral("delete from SysTpSistema where CdTpSistema = ") + chave},
                    true, true, true, true, false);
}

void TfSysTpSistema::XollaMainLimpar(QObject *)
{
    pLimpaCampos(this, {this}, CdTpSistema);
    // The two configuration lists are filled again from their editors and their marks are dropped
    // here. The rights and parameter marks are dropped by the change handlers of their editors.
    preencheLista(DeSysConfig, DeSysConfigRich->Text());
    preencheLista(DeAdmConfig, DeAdmConfigRich->Text());
    LinhasInvalidasSysConfig.clear();
    LinhasInvalidasAdmConfig.clear();
    redesenha();
}

// In the grid the lookup opens from column 1, the group code; the description has none.
void TfSysTpSistema::XollaMainPesquisar(QObject *sender)
{
    if (sender == CdTpSistema)
        pConsulta(this, QStringLiteral("CnsSysTpSistema"), CdTpSistema, 1);
    else if (sender == cdFil)
        pConsulta(this, QStringLiteral("CnsSysFil"), cdFil, 1);
    else if (sender == GdTelas && GdTelas->CurrentCol() == 1)
        pConsultaGrid(this, QStringLiteral("CnsAdmGrpUsua"), GdTelas, 1, 1, GdTelas->CurrentRow());
}

// ---- groups grid -------------------------------------------------------------------

void TfSysTpSistema::GdTelasAtualizaGrid(QObject *)
{
    // The inner join leaves out rows whose group no longer exists. bOKClick reads the scripts with
    // the same join, so the groups it applies are those listed here.
    pPreencheGridSQL(this, GdTelas, {QStringLiteral("It.CdGrpUsua"), QStringLiteral("Adm.DeGrpUsua")},
                     QStringLiteral("from SysTpSistemaIt It Join ADMGRPUSUA Adm on (ADM.CDGRPUSUA = It.CDGRPUSUA ) "
                                    "where It.CdTpSistema = ") +
                         fAspas(CdTpSistema->Text()) + QStringLiteral(" order by 1"));
    // Filling the grid puts the script of its first row in the editor, so that the rights page
    // matches the first group shown.
    bAtlzDeAdmAcesso(1);
}

// Rows and columns of the grid count from 1 here, and column 1 is the group code. The editor holds
// one group's script at a time, the one of the given row.
void TfSysTpSistema::bAtlzDeAdmAcesso(int linha)
{
    fSQLSelect(this, {QStringLiteral("It.DeAdmAcessoGrp")}, QStringLiteral("SysTpSistemaIt It "),
               QStringLiteral("CdTpSistema = ") + fAspas(CdTpSistema->Text()) + QStringLiteral(" and CdGrpUsua = ") +
                   fAspas(GdTelas->AsStr(1, linha)),
               {DeAdmAcessoTmp});
}

void TfSysTpSistema::GdTelasRowEnter(QObject *, int, int &newRow)
{
    // The group code can be typed on a blank row only. An existing row is updated by that code, so
    // changing it there would miss the stored row or hit that of another group. Items counts from
    // 0, so Items(0) is the column that AsStr calls 1.
    GdTelas->Columns()->Items(0)->SetReadOnly(!GdTelas->IsBlankRow(newRow));
    bAtlzDeAdmAcesso(newRow);
}

void TfSysTpSistema::GdTelasValidaGrid(QObject *, QChar idType, int itemOut, int)
{
    // The group is looked up for the check of a whole row ('R') and when a cell check ('C') leaves
    // column 1; the description column has nothing to check.
    if (idType != u'R' && !(idType == u'C' && itemOut == 1))
        return;
    const int linha = GdTelas->CurrentRow();
    // The lookup both proves that the group exists and writes its description into column 2 of the
    // same row. No record and a failed read are both treated as an error.
    const int r = fSQLSelectGrid(this, {QStringLiteral("Adm.DeGrpUsua")}, QStringLiteral("ADMGRPUSUA Adm"),
                                 QStringLiteral("Adm.CdGrpUsua = ") + fAspas(GdTelas->AsStr(1, linha)), GdTelas, linha, {2});
    if (r != kSQLOk) {
        pMensagem(this, nullptr, 1, 1);
        GdTelas->Erro = true;
    }
}

// Saves in a fixed order: check the group, store the type, then store the group's script. The
// script row carries the code of the type, so it cannot be written before the type has one.
void TfSysTpSistema::GdTelasSalvar(QObject *)
{
    GdTelas->Erro = false;
    GdTelasValidaGrid(GdTelas, u'R', 0, 0);
    if (GdTelas->Erro)
        return;
    // the type is saved first (a new one gets its code here)
    XollaMain->Erro = false;
    // Saving the type is a step of saving the row, so its confirmation is switched off for this
    // one call and switched on again at once, before any return.
    XollaMain->ConfirmarSalvar = false;
    XollaMain->Salvar(this);
    XollaMain->ConfirmarSalvar = true;
    // The situation is tested besides the error flag, because a save that ended without an error
    // but without a stored type would leave the script row with no type to belong to.
    if (XollaMain->Erro || XollaMain->Situacao != stAlt) {
        GdTelas->Erro = true;
        return;
    }
    // Read after the type was saved: for a new type the code field gets its value during that
    // save.
    const int linha = GdTelas->CurrentRow();
    const QString tipo = fAspas(CdTpSistema->Text());
    const QString grupo = fAspas(GdTelas->AsStr(1, linha));
    const QString texto = fAspas(DeAdmAcessoTmp->Text());
    QString sql;
    if (GdTelas->Situacao == gsInc)
        sql = QStringLiteral("insert into SysTpSistemaIt (CdTpSistema, CdGrpUsua , DeAdmAcessoGrp ) values ( ") + tipo +
              u',' + grupo + u',' + texto + u')';
    else
        sql = QStringLiteral("update SysTpSistemaIt set DeAdmAcessoGrp = ") + texto + QStringLiteral(" where cdTpSistema = ") +
              tipo + QStringLiteral(" and CdGrpUsua = ") + grupo;
    if (fSQLExec(this, {sql}, true, true, true, true, false) != 0) {
        qordialogs::warn(this, QStringLiteral("Não foi Possível alterar as Configurações do AdmAcesso"));
        GdTelas->Erro = true;
        return;
    }
    // The row now exists in the database. Without this change a second save of the same row would
    // try to insert it again.
    GdTelas->Situacao = gsAlt;
}

void TfSysTpSistema::GdTelasExcluir(QObject *)
{
    const QString sql = QStringLiteral("Delete From SysTpSistemaIt Where CdTpSistema = ") + fAspas(CdTpSistema->Text()) +
                        QStringLiteral(" and CdGrpUsua =  ") + fAspas(GdTelas->AsStr(1, GdTelas->CurrentRow()));
    // The error flag reports the failed delete back to the grid.
    if (fSQLExec(this, {sql}, true, true, true, true, false) != 0)
        GdTelas->Erro = true;
}

// ---- lists and editors ----------------------------------------------------------------

void TfSysTpSistema::alterna(QListWidget *lista, TQorMemo *editor)
{
    // The button sits on the same page as the editor, so the page is showing when it is clicked
    // and the visibility tells whether the editor is open.
    if (editor->isVisible()) {
        pEscondeComponentes(this, {editor});
        pMostraComponentes(this, {lista});
    } else {
        pEscondeComponentes(this, {lista});
        pMostraComponentes(this, {editor});
        // the editor was hidden when the Tab chain was laid: it takes its list's place there,
        // and the keys, since it is opened to be typed in
        QWidget::setTabOrder(lista, editor);
        // Only opening moves the focus; closing leaves it to the controls.
        editor->setFocus(Qt::OtherFocusReason);
    }
}

// One button opens and closes the editor. Both ways run the check; closing also saves the type.
// The result of the check is not used to hold the save back: refused lines are stored as text and
// shown in red. The swap comes last, since the branch above depends on which of the two is
// visible.
void TfSysTpSistema::bAlterarSysConfigClick()
{
    if (DeSysConfigRich->isVisible()) {
        preencheLista(DeSysConfig, DeSysConfigRich->Text());
        bValidarClick(bAlterarSysConfig);
        XollaMain->Salvar(this);
    } else {
        bValidarClick(bAlterarSysConfig);
    }
    alterna(DeSysConfig, DeSysConfigRich);
}

// Works as for the system configuration, with the branch configuration's list, editor and marks.
void TfSysTpSistema::bAlterarAdmConfigClick()
{
    if (DeAdmConfigRich->isVisible()) {
        preencheLista(DeAdmConfig, DeAdmConfigRich->Text());
        bValidarClick(bAlterarAdmConfig);
        XollaMain->Salvar(this);
    } else {
        bValidarClick(bAlterarAdmConfig);
    }
    alterna(DeAdmConfig, DeAdmConfigRich);
}

// The lines are not checked here; bOKClick parses them group by group. The save made here writes
// the type's own record, while the script goes to the row of its group through GdTelasSalvar.
void TfSysTpSistema::bAlterarAdmAcessoClick()
{
    if (DeAdmAcessoTmp->isVisible()) {
        preencheLista(DeAdmAcesso, DeAdmAcessoTmp->Text());
        XollaMain->Salvar(this);
    }
    alterna(DeAdmAcesso, DeAdmAcessoTmp);
}

// Here too the lines are parsed only on applying, but the text itself is a column of the type and
// is stored by this save.
void TfSysTpSistema::bAlterarSysParamClick()
{
    if (DeSysParamTmp->isVisible()) {
        preencheLista(DeSysParam, DeSysParamTmp->Text());
        XollaMain->Salvar(this);
    }
    alterna(DeSysParam, DeSysParamTmp);
}

// Checks one configuration script without changing any data and returns true when no line was
// refused. The sender is the button of the page and picks the table, the list and the marks; any
// other sender has nothing to check and counts as accepted.
bool TfSysTpSistema::bValidarClick(QObject *sender)
{
    QString tabela;
    QListWidget *lista = nullptr;
    QList<int> *invalidas = nullptr;
    if (sender == bAlterarSysConfig) {
        tabela = QStringLiteral("SYSCONFIG");
        lista = DeSysConfig;
        invalidas = &LinhasInvalidasSysConfig;
    } else if (sender == bAlterarAdmConfig) {
        tabela = QStringLiteral("ADMCONFIG");
        lista = DeAdmConfig;
        invalidas = &LinhasInvalidasAdmConfig;
    } else {
        return true;
    }
    const QSet<QString> colunas = colunasTabela(this, tabela);
    // The condition 1=1 only fills the parameter: the built statements are discarded, and just the
    // refused lines and the messages are used.
    const TResultado r = fAnalisaConfig(fLinhas(textoLista(lista)), tabela, colunas, protegidas(tabela),
                                        QStringLiteral("1=1"));
    *invalidas = r.invalidas;
    lista->viewport()->update();
    if (!r.mensagem.isEmpty())
        qordialogs::warn(this, r.mensagem);
    return r.mensagem.isEmpty();
}

// ---- applying a type ---------------------------------------------------------------------

void TfSysTpSistema::bOKClick()
{
    // only the support user replaces an installation's settings, whatever the screen shows
    if (!fUsuarioSuporte())
        return;
    // From here on, statements are only collected in L. Each return before the final call
    // therefore cancels the whole apply.
    const QString codigo = CdTpSistema->Text().trimmed();
    if (codigo.isEmpty())
        return;
    QString recusas;
    QStringList L;
    // Order matters: the mark is taken from all types first and then given to the chosen one. The
    // other way round no type would keep it.
    L << QStringLiteral("Update SysTpSistema Set IDSYSATUAL = 'N' Where CdTpSistema is not null")
      << QStringLiteral("Update SysTpSistema Set IDSYSATUAL = 'S' Where CdTpSistema = ") + fAspas(codigo);

    // A blank script means that the type says nothing about this table, so the existing row stays
    // untouched.
    if (!listaEmBranco(DeSysConfig)) {
        const QSet<QString> colunas = colunasTabela(this, QStringLiteral("SYSCONFIG"));
        const TResultado r = fAnalisaConfig(fLinhas(textoLista(DeSysConfig)), QStringLiteral("SYSCONFIG"), colunas,
                                            protegidas(QStringLiteral("SYSCONFIG")),
                                            QStringLiteral("cdConfig is not null"));
        // The marks are set even if the apply is given up later, so the list shows which lines
        // were refused.
        LinhasInvalidasSysConfig = r.invalidas;
        recusas += r.mensagem;
        // the new row keeps the installation's supervisor passwords and lock dates
        static const QStringList guardadas =
            kSenhasSysConfig + QStringList{QStringLiteral("DtBloqIni"), QStringLiteral("DtBloqFim")};
        // Read at once, while the delete is still waiting in the list; afterwards these values
        // could not be recovered.
        const QorMatrix atual = fGetMatrix(this, guardadas, QStringLiteral("from SysConfig where cdConfig is not null"));
        QStringList valores;
        if (!atual.isEmpty()) {
            const QStringList &l = atual.first();
            for (int i = 0; i < guardadas.size(); ++i) {
                const bool data = guardadas[i].startsWith(QLatin1String("Dt"));
                // Values are matched to columns by position. An empty one becomes NULL, and the
                // columns whose names start with "Dt" are converted to a date for the statement
                // before they are quoted.
                valores << (l.value(i).isEmpty() ? QStringLiteral("NULL") : fAspas(data ? fDataSQL(l.value(i)) : l.value(i)));
            }
        } else {
            // no row yet: the default password's hash, as a new configuration row gets it
            const QString padrao =
                fSQLValor(this, QStringLiteral("select vlParam1 from SysParam where cdParam = 'SENHAPADRAO'")).toString();
            // The first three columns, cdSenha, cdSenhaVnd and cdSenhaFin, get the default hash.
            // The other four passwords and the two dates, positions 3 to 8, start as NULL, and so
            // do the first three when the parameter is empty.
            for (int i = 0; i < guardadas.size(); ++i)
                valores << (i < 3 && !padrao.isEmpty() ? fAspas(padrao) : QStringLiteral("NULL"));
        }
        // Delete, insert, then the script's update, in that order: the update needs a row to work
        // on. Its parser refuses the protected columns, so the values put back by the insert are
        // not overwritten.
        L << QStringLiteral("Delete From SysConfig")
          << QStringLiteral("insert into sysconfig (cdConfig, ") + guardadas.join(QStringLiteral(", ")) +
                 QStringLiteral(") values ('X', ") + valores.join(QStringLiteral(", ")) + u')'
          << r.comandos;
    }

    if (!listaEmBranco(DeAdmConfig)) {
        const QString filial = cdFil->Text().trimmed();
        // The branch configuration is stored per branch, so without a code there is no row to
        // replace. The return gives up the other parts of the type as well.
        if (filial.isEmpty()) {
            pMensagem(this, cdFil, 3, 1);
            return;
        }
        const QString qf = fAspas(filial);
        const QSet<QString> colunas = colunasTabela(this, QStringLiteral("ADMCONFIG"));
        const TResultado r = fAnalisaConfig(fLinhas(textoLista(DeAdmConfig)), QStringLiteral("ADMCONFIG"), colunas,
                                            protegidas(QStringLiteral("ADMCONFIG")), QStringLiteral("CdFil = ") + qf);
        LinhasInvalidasAdmConfig = r.invalidas;
        recusas += r.mensagem;
        // the branch keeps its e-mail, proxy and certificate passwords
        static const QStringList &guardadas = kSenhasAdmConfig;
        // Read before the delete runs, as with the system configuration. A branch without a row
        // and an empty value both lead to NULL.
        const QorMatrix atual = fGetMatrix(this, guardadas, QStringLiteral("from AdmConfig where CdFil = ") + qf);
        QStringList valores;
        for (int i = 0; i < guardadas.size(); ++i) {
            const QString v = atual.isEmpty() ? QString() : atual.first().value(i);
            valores << (v.isEmpty() ? QStringLiteral("NULL") : fAspas(v));
        }
        // These columns start at 0 instead of NULL in the new row. The script's update comes later
        // and may give them other values.
        static const QStringList zeros = {
            QStringLiteral("PEIRF"),       QStringLiteral("PEPIS"),         QStringLiteral("PECOFINS"),
            QStringLiteral("PEINSS"),      QStringLiteral("PEICMS"),        QStringLiteral("PEIPI"),
            QStringLiteral("PEISS"),       QStringLiteral("PEMARKUP"),      QStringLiteral("PEDESPESAS"),
            QStringLiteral("PEOUTROS"),    QStringLiteral("PESIMPLES"),     QStringLiteral("PEDESC"),
            QStringLiteral("PEDESCMAX"),   QStringLiteral("PEJUROSVND"),    QStringLiteral("PEIMPRENDA1"),
            QStringLiteral("PEIMPRENDA2"), QStringLiteral("PECONTSOCIAL1"), QStringLiteral("PECONTSOCIAL2"),
            QStringLiteral("PELUCRO"),     QStringLiteral("PECOMISSAO")};
        QStringList zerosValores;
        for (int i = 0; i < zeros.size(); ++i)
            zerosValores << QStringLiteral("0");
        // Columns and values must stay in step: 5 fixed ones, 20 zeros and 3 kept passwords make
        // 28 on each side. A column added to one of the lists needs its value at the same place.
        L << QStringLiteral("Delete From AdmConfig Where CdFil = ") + qf
          << QStringLiteral("insert into AdmConfig (CdFil, TPCSTPRO, IDTITSEPPAG, IdAlertVnd, IdValEst, ") +
                 zeros.join(QStringLiteral(", ")) + QStringLiteral(", ") + guardadas.join(QStringLiteral(", ")) +
                 QStringLiteral(") values (") + qf + QStringLiteral(", 'U', 'N', 'S', 'S', ") +
                 zerosValores.join(QStringLiteral(", ")) + QStringLiteral(", ") + valores.join(QStringLiteral(", ")) + u')'
          << r.comandos;
        // the branch keeps its own identity: the template's name, tax numbers and
        // certificates belong to the branch it was captured on
        const QorMatrix identidade = fGetMatrix(this, kIdentidadeAdmConfig, QStringLiteral("from AdmConfig where CdFil = ") + qf);
        // The identity columns are not among the protected ones, so script lines that assign them
        // are accepted. This last update runs after the script's and puts the branch's values back
        // over them.
        QStringList atribuicoes;
        for (int i = 0; i < kIdentidadeAdmConfig.size(); ++i) {
            const QString v = identidade.isEmpty() ? QString() : identidade.first().value(i);
            // An empty value is written as NULL rather than skipped; skipping it would leave in
            // place what the script assigned.
            atribuicoes << kIdentidadeAdmConfig.at(i) + QStringLiteral(" = ") + (v.isEmpty() ? QStringLiteral("NULL") : fAspas(v));
        }
        L << QStringLiteral("update AdmConfig set ") + atribuicoes.join(QStringLiteral(", ")) +
                 QStringLiteral(" where CdFil = ") + qf;
    }

    // the rights: each group whose script the type holds gets that script's rights in place of
    // its own, whatever row of the grid is current; every other group keeps its rights
    QStringList gruposSubstituidos;
    // Gathers the accepted rights of every replaced group for the check of the user's own rights
    // further down.
    QList<TAcesso> novosAcessos;
    LinhasInvalidasAdmAcesso.clear();
    // The rights scripts come from the database, unlike the other three, which are taken from the
    // lists on the screen. Text typed in the rights editor counts once its group row has been
    // saved.
    const QorMatrix scripts = fGetMatrix(
        this, {QStringLiteral("It.CdGrpUsua"), QStringLiteral("It.DeAdmAcessoGrp")},
        QStringLiteral("from SysTpSistemaIt It Join ADMGRPUSUA Adm on (ADM.CDGRPUSUA = It.CDGRPUSUA ) where It.CdTpSistema = ") +
            fAspas(codigo) + QStringLiteral(" order by 1"));
    for (const QStringList &l : scripts) {
        const QString grupo = l.value(0).trimmed();
        const QString script = l.value(1);
        // A group listed with a blank script is not replaced: no delete is added for it and it
        // keeps its rights.
        if (script.trimmed().isEmpty())
            continue;
        const TResultado r = fAnalisaAdmAcesso(fLinhas(script), grupo);
        // The list on the screen shows the script of the current grid row, so only the refusals of
        // that group can be marked in it. Those of the other groups appear in the message alone.
        if (grupo == GdTelas->AsStr(1, GdTelas->CurrentRow()).trimmed())
            LinhasInvalidasAdmAcesso = r.invalidas;
        // The lines of a message do not name their group, so the first one is preceded by it.
        if (!r.mensagem.isEmpty())
            recusas += QStringLiteral("Grupo ") + grupo + QStringLiteral(": ") + r.mensagem;
        gruposSubstituidos << grupo;
        novosAcessos += r.acessos;
        // Each group's delete stands directly before its own inserts and is limited to that group.
        L << QStringLiteral("Delete From AdmAcesso Where cdGrpUsua = ") + fAspas(grupo) << r.comandos;
    }

    if (!listaEmBranco(DeSysParam)) {
        const TResultado r = fAnalisaSysParam(fLinhas(textoLista(DeSysParam)), kParamsReservados);
        // Refused lines include those for the reserved parameter, whose row the delete below
        // leaves in place.
        LinhasInvalidasSysParam = r.invalidas;
        recusas += r.mensagem;
        // the default password's hash is the installation's own
        L << QStringLiteral("Delete From SysParam Where cdParam <> 'SENHAPADRAO'") << r.comandos;
    }

    // The marks of the scripts that were parsed are now set, so one repaint shows them before any
    // message opens.
    redesenha();
    // Without replaced groups no rights change, and the check is not needed.
    if (!gruposSubstituidos.isEmpty()) {
        // nobody applies himself out of the screens that would mend a wrong type
        const QStringList perdidos =
            direitosPerdidos(this, fUsuarioAtual(), QSet<QString>(gruposSubstituidos.begin(), gruposSubstituidos.end()),
                             novosAcessos);
        if (!perdidos.isEmpty()) {
            qordialogs::warn(this, QStringLiteral("Nada foi alterado: com os acessos deste tipo de sistema o usuário ") +
                                       fUsuarioAtual() + QStringLiteral(" ficaria sem ") +
                                       perdidos.join(QStringLiteral(", ")) +
                                       QStringLiteral(". Inclua esses acessos no script do grupo antes de substituir "
                                                      "as configurações."));
            // Stops before anything has run; the marks set above remain on the screen.
            return;
        }
    }
    // Refused lines do not stop the apply. They are left out of the statements, and the user is
    // told before being asked to continue.
    if (!recusas.isEmpty())
        qordialogs::warn(this, recusas);
    if (!gruposSubstituidos.isEmpty()) {
        // Picks the singular or plural wording; with groups 01 and 02 the list reads "01, 02".
        const bool um = gruposSubstituidos.size() == 1;
        const QString pergunta = (um ? QStringLiteral("Os acessos do grupo ") : QStringLiteral("Os acessos dos grupos ")) +
                                 gruposSubstituidos.join(QStringLiteral(", ")) +
                                 QStringLiteral(" serão substituídos pelos do tipo de sistema; os dos outros grupos ficam como estão. "
                                                "Deseja continuar?");
        // the groups' own rights are lost on "Sim": Enter answers "Não"
        if (!qordialogs::confirmDefaultNo(this, pergunta))
            return;
    }
    // The single point where the apply writes. The order of the list is the order built above:
    // mark, system configuration, branch configuration, rights, parameters.
    if (fSQLExec(this, L, true, true, true, true, false) != 0) {
        qordialogs::warn(this, QStringLiteral("Erro em Alterar as novas Configurações"));
        return;
    }
    // The footer is set from the values at hand, without reading the mark again, and only after
    // the statements went through; after a failure it still shows the previous type.
    CdTpSistemaAtual->setText(codigo);
    DeTpSistemaAtual->setText(DeTpSistema->text());
    qordialogs::inform(this, QStringLiteral("Alterações Realizadas com Sucesso"));
}
