#include "UQorChamaTela.h"

#include <algorithm>

#include "QorTeclado.h"
#include "QorXolla.h"
#include "UQorAbreTela.h"
#include "UQorCadastro.h"
#include "UQorCadastroLayout.h"
#include "UQorExec.h"
#include "UQorJanelaTela.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorRestricao.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOption>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

// The open instance of each screen, cleared when the form is destroyed.
QHash<QString, QPointer<QWidget>> &abertas()
{
    static QHash<QString, QPointer<QWidget>> a;
    return a;
}

QPointer<QMdiArea> &area()
{
    static QPointer<QMdiArea> a;
    return a;
}

// Marks a form whose delete command is blocked for the user; the executor asks for it.
const char *const kExclusaoBloqueada = "qorExclusaoBloqueada";

bool exclusaoBloqueada(const QWidget *owner)
{
    for (const QObject *o = owner; o; o = o->parent())
        if (o->property(kExclusaoBloqueada).toBool())
            return true;
    return false;
}

const bool registrado = (pRegistraExclusaoBloqueada(&exclusaoBloqueada), true);

// (the screen's object bound to its "?": one text for every screen of the session)
QString consultaDireito()
{
    return QStringLiteral("from admAcesso, admGrpAcesso, systela where admAcesso.cdGrpUsua = admGrpAcesso.cdGrpUsua and "
                          "systela.cdtela = admacesso.cdtela and systela.cdobj = cast(? as varchar(255)) and admGrpAcesso.cdusua = ")
           + fAspas(fUsuarioAtual());
}

} // namespace

void pRegistraAreaTelas(QMdiArea *a)
{
    area() = a;
    // the current child window, also while a modal dialog holds the activation
    pRegistraTelaAtiva(a ? QorTelaAtiva([] {
        QMdiSubWindow *sub = area() ? area()->currentSubWindow() : nullptr;
        return fTelaDaJanela(sub);
    })
                         : QorTelaAtiva());
}
QMdiArea *fAreaTelas() { return area(); }

int fAbreTela(QObject *form, const QString &cdTela, const QString &objeto, const QString &deParam)
{
    return fChamaTela(form, cdTela, objeto, 0, deParam);
}

int fChamaTela(QObject *form, const QString &cdTela, const QString &objetoDado, int, const QString &deParamDado)
{
    const QString objeto = objetoDado.toUpper();
    const bool livre = objeto == QLatin1String("SOBRE") || objeto == QLatin1String("QUICKHELP");

    // the user's right to open the screen, its restriction, the screen's parameter and the
    // user's "LIBERAR USUARIO" in one read: on a server each read costs round trips
    const bool comParam = deParamDado.isEmpty() && !cdTela.isEmpty();
    QString sql = QStringLiteral("select admAcesso.idAcessar, admAcesso.idLimitar, admAcesso.Deparam, admAcesso.IdBloq_ShiftF2, ")
                  + fColunaAcessoEspecial(QStringLiteral("LIBERAR USUARIO")) + QStringLiteral(", ")
                  + fColunaVersaoConfiguracao();
    QStringList valores;
    if (comParam) {
        sql += QStringLiteral(", (select first 1 t.deParam from systela t where t.cdtela = cast(? as varchar(255)))");
        valores << cdTela;
    }
    valores << objeto;
    const int r = fSQLAbrePreparada(sql + u' ' + consultaDireito(), valores);
    if (r == kSQLErro)
        return r;
    bool pode = false;
    bool restrita = false;
    bool limitar = false;
    bool bloqExclusao = false;
    QString paramRestricao;
    QString liberado;
    QString versao; // of the settings' tables, for the answers kept from earlier openings
    QString deParam = deParamDado;
    QorQuery &q = fSQLQuery();
    for (q.first(); !q.eof(); q.next()) {
        if (!q.isNull(0) && q.asString(0) != QLatin1String("N"))
            pode = true;
        // the restriction of the first right that limits the screen or blocks its delete
        const bool limita = !q.isNull(1) && q.asString(1) != QLatin1String("N");
        if (!restrita && (limita || q.asString(3) == QLatin1String("S"))) {
            restrita = true;
            limitar = q.asString(1) == QLatin1String("S");
            bloqExclusao = q.asString(3) == QLatin1String("S");
            paramRestricao = q.asString(2);
        }
        liberado = q.asString(4);
        versao = q.asString(5);
        if (comParam)
            deParam = q.asString(6).trimmed();
    }
    if (!livre && !pode)
        return kSQLSemRegistro;
    // the screen's switches and parameters, read as it opens, answered from an earlier
    // opening while their tables are as they were
    const QorAberturaTela abertura(versao);
    // the restriction is rewritten for every screen, the free ones too
    if (r == kSQLSemRegistro)
        pDefineRestricao(qobject_cast<QWidget *>(form), limitar, bloqExclusao, paramRestricao);
    else
        pDefineRestricao(qobject_cast<QWidget *>(form), limitar, bloqExclusao, paramRestricao, liberado);
    if (comParam && r == kSQLSemRegistro)
        deParam = fSQLValor(nullptr, QStringLiteral("select deParam from systela where cdtela = ") + fAspas(cdTela))
                      .toString()
                      .trimmed();
    if (fTelaRestrita())
        deParam = fParamRestricao();

    const QorTela *registrada = fTelaDoRegistro(objeto);
    if (!registrada)
        return 0; // a screen of another module: nothing opens
    const QorTela def = *registrada; // the set-up below may register screens
    // looked up again after each step: the set-up and a modal screen may open other screens;
    // one whose window is going away (closed, its deletion still to come) is not shown again:
    // a new one takes its place
    QPointer<QWidget> aberta = abertas().value(objeto);
    if (aberta && fTelaSaindo(aberta))
        aberta = nullptr;

    QWidget *dono = area() ? area()->window() : nullptr;
    bool jaAberta = !def.novaCadaVez && aberta;
    QWidget *tela = jaAberta ? aberta.data() : nullptr;
    if (!tela) {
        tela = def.cria ? def.cria(dono) : nullptr;
        if (!tela)
            return 0;
        pAjustaLarguras(tela);
        if (!def.novaCadaVez)
            abertas()[objeto] = tela;
        if (!def.modal && !def.novaCadaVez && area()) {
            tela->setAttribute(Qt::WA_DeleteOnClose);
            // the child window takes the form's size hint, not the size the form gave itself: keep the latter
            // (plus the window's frame), within the area and never below what the form's layout needs
            QSize pedido = tela->testAttribute(Qt::WA_Resized) ? tela->size() : QSize();
            // never smaller than what the form's layout needs (its fields widened to their text):
            // the window scrolls only when the area cannot hold the form
            if (pedido.isValid() && tela->layout())
                pedido = pedido.expandedTo(tela->minimumSizeHint());
            auto *sub = new QorJanelaTela(tela);
            area()->addSubWindow(sub);
            // a registry window offers its system menu and minimising only
            if (qobject_cast<TfQorCadastro *>(tela))
                sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                    | Qt::WindowMinimizeButtonHint);
            if (pedido.isValid()) {
                // the frame as the child window draws it: its border all round, the title bar on top
                QStyleOptionTitleBar titulo;
                titulo.initFrom(sub);
                titulo.titleBarFlags = sub->windowFlags();
                const int borda = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
                const QSize moldura(2 * borda, borda + sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &titulo, sub));
                // cut along one side by the area, the screen scrolls that way: the bar takes room
                // along the other side, given when the area has it (else a screen cut in height
                // only lost a bar's width and scrolled sideways too, its captions cut at the left)
                const QSize cabe = area()->viewport()->size();
                const int barra = sub->widget()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sub->widget());
                QSize tam = pedido + moldura;
                if (tam.height() > cabe.height())
                    tam.rwidth() += barra;
                if (tam.width() > cabe.width())
                    tam.rheight() += barra;
                tam = tam.boundedTo(cabe);
                sub->resize(tam.expandedTo(sub->minimumSizeHint()));
            }
        }
    }
    if (def.ajusta)
        def.ajusta(tela, form, def.passaParametro ? deParam : QString());

    if (!def.prepara) {
        if (auto *d = qobject_cast<QDialog *>(tela); d && def.modal) {
            const QorAberturaTela::Pausa emUso;
            d->exec();
            if (def.novaCadaVez)
                d->deleteLater();
        } else {
            fJanelaDaTela(tela)->show();
            fJanelaDaTela(tela)->raise();
        }
    } else {
        pPreparaTela(tela, jaAberta, def.passaParametro ? deParam : QString(), def.modal, false);
    }
    if (def.depois && abertas().value(objeto))
        def.depois(tela);
    return 0;
}

void pPreparaTela(QWidget *form, bool, const QString &deParam, bool modal, bool maximizada)
{
    QWidget *janela = fJanelaDaTela(form);
    // centre: inside the child-window area for a child window, else on the desktop (the
    // screen the main window stands on)
    QRect fora;
    if (janela != form && area()) {
        fora = area()->viewport()->rect();
    } else {
        QWidget *dono = janela->parentWidget() ? janela->parentWidget()->window() : nullptr;
        if (QScreen *s = dono && dono->screen() ? dono->screen() : QGuiApplication::primaryScreen())
            fora = s->availableGeometry();
    }
    // a window of its own takes the size its layout needs as it is shown: centred on that
    if (janela->isWindow() && janela->layout())
        janela->layout()->activate();
    if (fora.isValid()) {
        const QSize tam = janela->frameGeometry().size().isValid() ? janela->size() : janela->sizeHint();
        QPoint pos = fora.center() - QPoint(tam.width() / 2, tam.height() / 2);
        // a window larger than the area keeps its title bar inside it, at the top left
        pos.setX(std::max(fora.left(), std::min(pos.x(), fora.right() + 1 - tam.width())));
        pos.setY(std::max(fora.top(), std::min(pos.y(), fora.bottom() + 1 - tam.height())));
        janela->move(pos);
    }

    QString sql = QStringLiteral("select (cdTela || ' - ' || deTela) deTela from systela where cdObj = ") + fAspas(fObjetoTela(form));
    if (!deParam.isEmpty())
        sql += QStringLiteral(" and deparam = ") + fAspas(deParam);
    QString titulo = fSQLValor(nullptr, sql).toString().remove(u'&');
    if (fTelaRestrita())
        titulo += QStringLiteral(" - (Tela com RESTRIÇÕES)");
    form->setWindowTitle(titulo);

    // only a change of state is applied: a child window put "normal" while it already is (its active
    // mark aside) takes the size it had before its last change of state, none for a window never
    // minimised, and a screen opened again shrank to a bare title bar
    const Qt::WindowStates estado = maximizada ? Qt::WindowMaximized : Qt::WindowNoState;
    if ((janela->windowState() & ~Qt::WindowActive) != estado)
        janela->setWindowState(estado | (janela->windowState() & Qt::WindowActive));

    form->setProperty(kExclusaoBloqueada, fBloqShiftF2());
    if (fBloqShiftF2()) {
        if (auto *xolla = form->findChild<TQorXolla *>(QStringLiteral("XollaMain"))) {
            xolla->OnExcluir = &pExclusaoBloqueada;
            xolla->ConfirmarExcluir = false;
        }
    }

    if (auto *d = qobject_cast<QDialog *>(form); d && modal) {
        // the keyboard order needs the places the dialog shows its controls in
        // and the keys: a message shown while the dialog was being made (before it was shown)
        // leaves the activation with the main window, which the dialog then blocks
        QTimer::singleShot(0, d, [d] {
            QorTeclado::Prepara(d);
            d->activateWindow();
            QorTeclado::FocoInicial(d);
        });
        const QorAberturaTela::Pausa emUso;
        d->exec();
        return;
    }
    janela->show();
    QorTeclado::Prepara(form);
    janela->raise();
    if (janela != form && area())
        area()->setActiveSubWindow(static_cast<QMdiSubWindow *>(janela));
    QorTeclado::FocoInicial(form);
}

bool fTelaAberta(const QString &classe)
{
    if (!area())
        return false;
    const QString procura = classe.toUpper();
    const auto subs = area()->subWindowList();
    for (QMdiSubWindow *sub : subs)
        if (QWidget *w = fTelaDaJanela(sub); w && QString::fromLatin1(w->metaObject()->className()).toUpper() == procura)
            return true;
    return false;
}

bool fAbreTelaOrigem(QWidget *, const QString &, const QString &, const QString &, const QString &) { return false; }

void pExclusaoBloqueada(QObject *)
{
    pMensagem(nullptr, nullptr, 1, 2);
}

