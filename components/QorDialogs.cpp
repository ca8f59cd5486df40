/*
 * Turns a message request into an answer through a presenter that can be exchanged. The helpers at
 * the end fill in a request and pass it to qorShowMessage, which runs the hook set beforehand and
 * then the current presenter. The default presenter builds a modal QMessageBox and maps the
 * pressed button back to its answer. ScopedPresenter puts another presenter in place for its own
 * lifetime, for instance to answer without a box. The current presenter and the hook are shared by
 * the whole program.
 */
#include "QorDialogs.h"
#include "QorDialogHook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QPushButton>

namespace {

// The role only guides how the platform arranges the buttons. The answer returned to the caller is
// found by the button's position in the list, so several answers can share a role.
QMessageBox::ButtonRole roleOf(QorAnswer a)
{
    switch (a) {
    case QorAnswer::Ok: return QMessageBox::AcceptRole;
    case QorAnswer::Yes:
    case QorAnswer::YesToAll:
    case QorAnswer::All: return QMessageBox::YesRole;
    case QorAnswer::No:
    case QorAnswer::NoToAll: return QMessageBox::NoRole;
    case QorAnswer::Cancel:
    case QorAnswer::Abort:
    case QorAnswer::Closed: return QMessageBox::RejectRole;
    case QorAnswer::Help: return QMessageBox::HelpRole;
    default: return QMessageBox::ActionRole;
    }
}

// Room beside a title bar's caption: the window icon and the minimise, maximise and close
// buttons of the usual window managers, with their margins.
constexpr int kFolgaTitulo = 120;

// Room a box needs besides its text: the title bar, the buttons and the margins.
constexpr int kFolgaAltura = 170;

// A text taller than the screen (the SQL of the debug mode) scrolls inside the box, which
// fits the screen; the box's own label goes into the scroll area as it is.
void rolaTextoLongo(QMessageBox &box, const QorMessageRequest &r)
{
    // The grid and the label's object name are internals of QMessageBox. If either is not found,
    // the box is left as Qt built it.
    auto *grade = qobject_cast<QGridLayout *>(box.layout());
    auto *rotulo = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QScreen *tela = r.parent ? r.parent->screen() : QGuiApplication::primaryScreen();
    if (!grade || !rotulo || !tela || grade->indexOf(rotulo) < 0)
        return;
    const QRect livre = tela->availableGeometry();
    // as wide as the box lets a text be before it wraps it
    const int larguraMaxima = qMax(200, qMin(livre.width() - 480, 1000));
    const QFontMetrics fm(rotulo->font());
    // The rectangle's huge height stands for no limit, so the result is the full height of the
    // wrapped text.
    const QRect texto = fm.boundingRect(QRect(0, 0, larguraMaxima, 1 << 20), Qt::TextWordWrap | Qt::TextExpandTabs, r.text);
    const int alturaMaxima = livre.height() - kFolgaAltura;
    if (texto.height() <= alturaMaxima)
        return;
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    // The cell must be read before removeWidget, because afterwards the label has no index in the
    // grid. The scroll area then takes the same cell and span.
    grade->getItemPosition(grade->indexOf(rotulo), &linha, &coluna, &linhas, &colunas);
    grade->removeWidget(rotulo);
    auto *rolagem = new QScrollArea(&box);
    rolagem->setObjectName(QStringLiteral("rolagemTexto"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(rotulo);
    // The scroll bar's width is added so that the bar does not take room from the measured text
    // and wrap it again.
    rolagem->setMinimumSize(texto.width() + rolagem->verticalScrollBar()->sizeHint().width() + 4, alturaMaxima);
    grade->addWidget(rolagem, linha, coluna, linhas, colunas);
}

// Runs the request in a modal box and returns when it is closed. The buttons are added in the
// order of the request, and that order carries the default button, the tab order and the way back
// from button to answer.
QorAnswer boxPresenter(const QorMessageRequest &r)
{
    QMessageBox box(r.parent ? r.parent->window() : nullptr);
    box.setWindowTitle(r.caption);
    box.setText(r.text);
    // Keeps Qt from guessing the format: a text containing something like "<b>" is shown as
    // written.
    box.setTextFormat(Qt::PlainText);
    switch (r.kind) {
    case QorMessageRequest::Warning: box.setIcon(QMessageBox::Warning); break;
    case QorMessageRequest::Error: box.setIcon(QMessageBox::Critical); break;
    case QorMessageRequest::Information: box.setIcon(QMessageBox::Information); break;
    case QorMessageRequest::Confirmation: box.setIcon(QMessageBox::Question); break;
    case QorMessageRequest::Plain: box.setIcon(QMessageBox::NoIcon); break;
    }
    QList<QorMessageButton> buttons = r.buttons;
    if (buttons.isEmpty()) {
        if (r.kind == QorMessageRequest::Confirmation)
            buttons = {{QStringLiteral("Yes"), QStringLiteral("&Sim"), QorAnswer::Yes},
                       {QStringLiteral("No"), QStringLiteral("&Não"), QorAnswer::No}};
        else
            buttons = {{QStringLiteral("OK"), QStringLiteral("OK"), QorAnswer::Ok}};
    }
    // Runs parallel to the buttons list: made[i] is the button for buttons[i]. The look-up of the
    // answer at the end depends on it.
    QList<QAbstractButton *> made;
    // Esc presses Cancel, else No, else OK, as the platform's message dialogs do
    QAbstractButton *escape = nullptr;
    int escapeRank = 0;
    for (const QorMessageButton &b : buttons) {
        QPushButton *p = box.addButton(b.caption, roleOf(b.answer));
        p->setObjectName(b.name);
        made << p;
        // With Sim, Não and Cancela, Não is taken at rank 2 and then gives way to Cancela at rank
        // 3. Other answers rank 0 and are not chosen here; between equal ranks the first stays.
        const int rank = b.answer == QorAnswer::Cancel ? 3 : b.answer == QorAnswer::No ? 2 : b.answer == QorAnswer::Ok ? 1 : 0;
        if (rank > escapeRank) {
            escapeRank = rank;
            escape = p;
        }
    }
    // the tab order is the order given
    for (int i = 1; i < made.size(); ++i)
        QWidget::setTabOrder(made[i - 1], made[i]);
    // An index outside the list falls back to the first button. There is at least one, since an
    // empty request was given its buttons above.
    box.setDefaultButton(qobject_cast<QPushButton *>(made.value(r.defaultButton, made.first())));
    // at least as wide as the window manager's title bar needs for the caption (in bold, as
    // the title bars draw it) beside its icon and buttons: a short text cut the title short
    if (auto *grade = qobject_cast<QGridLayout *>(box.layout())) {
        QFont negrito = box.font();
        negrito.setBold(true);
        const int largura = QFontMetrics(negrito).horizontalAdvance(r.caption) + kFolgaTitulo;
        // An item of no height in a new last row, across all columns, forces the width without
        // moving anything. A caption 90 pixels wide asks for 210.
        grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grade->rowCount(), 0, 1,
                       grade->columnCount());
    }
    rolaTextoLongo(box, r);
    // When no button ranks, a single button also serves for Esc. With several, nullptr leaves the
    // choice to the rules of QMessageBox.
    box.setEscapeButton(escape ? escape : (made.size() == 1 ? made.first() : nullptr));
    // A negative coordinate means not given: (-1, 300) sets the height on the screen and keeps the
    // box's own x.
    if (r.position.x() >= 0 || r.position.y() >= 0) {
        box.adjustSize();
        QPoint p = box.pos();
        if (r.position.x() >= 0)
            p.setX(r.position.x());
        if (r.position.y() >= 0)
            p.setY(r.position.y());
        box.move(p);
    }
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // No clicked button gives -1, which is reported as Closed.
    const qsizetype i = made.indexOf(clicked);
    if (i < 0)
        return QorAnswer::Closed;
    return buttons.at(i).answer;
}

// The static inside the function is made on first use, so a presenter can be set even while other
// globals are still being initialised. The reference lets qorSetMessagePresenter assign to it.
QorMessagePresenter &presenter()
{
    static QorMessagePresenter p = boxPresenter;
    return p;
}

// Leaves the buttons empty, so the presenter chooses them by kind: in the default box Sim and Não
// for a confirmation, OK for the rest.
QorAnswer show(QorMessageRequest::Kind kind, QWidget *parent, const QString &text)
{
    QorMessageRequest r;
    r.kind = kind;
    r.parent = parent;
    r.text = text;
    switch (kind) {
    case QorMessageRequest::Confirmation: r.caption = QStringLiteral("Confirmação"); break;
    case QorMessageRequest::Information: r.caption = QStringLiteral("Informação"); break;
    case QorMessageRequest::Warning: r.caption = QStringLiteral("Aviso"); break;
    case QorMessageRequest::Error: r.caption = QStringLiteral("Erro"); break;
    case QorMessageRequest::Plain: break;
    }
    return qorShowMessage(r);
}

} // namespace

// Returns the former presenter so the caller can put it back. An empty one restores the default
// box, so the stored presenter can be called without a check.
QorMessagePresenter qorSetMessagePresenter(QorMessagePresenter p)
{
    QorMessagePresenter old = presenter();
    presenter() = p ? std::move(p) : QorMessagePresenter(boxPresenter);
    return old;
}

namespace {
void (*g_antesDaMensagem)() = nullptr;
}

// There is one hook; setting another replaces it, and the former is not handed back.
void qorSetBeforeMessage(void (*antes)())
{
    g_antesDaMensagem = antes;
}

// The hook runs before the presenter is read, so a presenter set by the hook already serves this
// message.
QorAnswer qorShowMessage(const QorMessageRequest &request)
{
    if (g_antesDaMensagem)
        g_antesDaMensagem();
    // copy: a presenter may replace itself while it runs
    const QorMessagePresenter p = presenter();
    return p(request);
}

namespace qordialogs {

// Only an explicit Yes counts; a box closed without an answer is a no.
bool confirm(QWidget *parent, const QString &text)
{
    return show(QorMessageRequest::Confirmation, parent, text) == QorAnswer::Yes;
}

// A question with the buttons "Sim" and "Não" of its own.
static QorMessageRequest simOuNao(QWidget *parent, const QString &text)
{
    QorMessageRequest r;
    r.kind = QorMessageRequest::Confirmation;
    r.caption = QStringLiteral("Confirmação");
    r.parent = parent;
    r.text = text;
    r.buttons = {{QStringLiteral("Yes"), QStringLiteral("&Sim"), QorAnswer::Yes},
                 {QStringLiteral("No"), QStringLiteral("&Não"), QorAnswer::No}};
    return r;
}

bool confirmDefaultNo(QWidget *parent, const QString &text)
{
    QorMessageRequest r = simOuNao(parent, text);
    // Index 1 is "Não" in the list simOuNao builds, so changing that order would change what Enter
    // answers.
    r.defaultButton = 1;
    return qorShowMessage(r) == QorAnswer::Yes;
}

QorAnswer confirmOrCancel(QWidget *parent, const QString &text, const QString &titulo)
{
    QorMessageRequest r = simOuNao(parent, text);
    if (!titulo.isEmpty())
        r.caption = titulo;
    r.buttons.append(QorMessageButton{QStringLiteral("Cancel"), QStringLiteral("Cancela"), QorAnswer::Cancel});
    const QorAnswer a = qorShowMessage(r);
    // Whatever is neither Yes nor No, such as Closed, becomes Cancel, so callers have three cases
    // to handle.
    return a == QorAnswer::Yes || a == QorAnswer::No ? a : QorAnswer::Cancel;
}

void inform(QWidget *parent, const QString &text)
{
    show(QorMessageRequest::Information, parent, text);
}

void warn(QWidget *parent, const QString &text)
{
    show(QorMessageRequest::Warning, parent, text);
}

void error(QWidget *parent, const QString &text)
{
    show(QorMessageRequest::Error, parent, text);
}

// Keeps the presenter it replaces. Nested ones must end in reverse order, as local objects do, or
// an older presenter comes back too early.
ScopedPresenter::ScopedPresenter(QorMessagePresenter p) : m_previous(qorSetMessagePresenter(std::move(p))) {}

// Wraps a simple yes-or-no function as a presenter. A Plain message reaches it as Information, and
// its result counts only for confirmations; the others answer Ok. As a confirmation gives just Yes
// or No here, confirmOrCancel cannot return Cancel under it.
ScopedPresenter::ScopedPresenter(std::function<bool(Kind, QWidget *, const QString &)> p)
    : ScopedPresenter(QorMessagePresenter([p = std::move(p)](const QorMessageRequest &r) {
          Kind k = Kind::Information;
          switch (r.kind) {
          case QorMessageRequest::Confirmation: k = Kind::Confirmation; break;
          case QorMessageRequest::Warning: k = Kind::Warning; break;
          case QorMessageRequest::Error: k = Kind::Error; break;
          default: break;
          }
          const bool yes = p(k, r.parent, r.text);
          if (r.kind == QorMessageRequest::Confirmation)
              return yes ? QorAnswer::Yes : QorAnswer::No;
          return QorAnswer::Ok;
      }))
{
}

ScopedPresenter::~ScopedPresenter()
{
    qorSetMessagePresenter(std::move(m_previous));
}

} // namespace qordialogs
