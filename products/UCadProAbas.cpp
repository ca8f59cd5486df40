#include "UCadProAbas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QPointer>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// The tabs' spacing beside their captions, narrower than the style's where asked.
class EspacoDasAbas : public QProxyStyle
{
public:
    int espaco = -1; // the style's own while negative

    int pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const override
    {
        if (m == PM_TabBarTabHSpace && espaco >= 0)
            return espaco;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

class AjusteDasAbas : public QObject
{
public:
    explicit AjusteDasAbas(QTabWidget *abas)
        : QObject(abas)
        , m_abas(abas)
        , m_fonte(abas->tabBar()->font())
    {
        m_estilo = new EspacoDasAbas;
        m_estilo->setParent(abas->tabBar());
        abas->tabBar()->setStyle(m_estilo);
        abas->tabBar()->setElideMode(Qt::ElideNone);
        abas->installEventFilter(this);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // a resize of the screen, or a page shown or hidden (the strip asks for its layout)
        if (o == m_abas
            && (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest))
            agenda();
        return false;
    }

private:
    void agenda()
    {
        if (m_agendado || m_ajustando)
            return;
        m_agendado = true;
        QTimer::singleShot(0, this, [this] {
            m_agendado = false;
            ajusta();
        });
    }

    void ajusta()
    {
        QTabBar *barra = m_abas->tabBar();
        const int largura = m_abas->width() - 4;
        if (largura <= 0)
            return;
        // measured again only when the room or the captions shown changed: the measure
        // itself makes the strip ask for its layout again
        QString assinatura = QString::number(largura);
        for (int i = 0; i < barra->count(); ++i)
            if (barra->isTabVisible(i))
                assinatura += u'|' + barra->tabText(i);
        if (assinatura == m_assinatura)
            return;
        m_assinatura = assinatura;
        m_ajustando = true;
        // arrows while trying: a strip of its full width would widen the screen
        barra->setUsesScrollButtons(true);
        // from the style's own look to the tightest spacing, then one point at a time
        // down to the smallest type that still reads at a glance
        struct Passo
        {
            int espaco;
            qreal menos;
        };
        static const Passo passos[] = {{-1, 0}, {10, 0}, {6, 0}, {6, 0.5}, {6, 1}, {6, 1.5}, {6, 2}};
        bool cabe = false;
        for (const Passo &p : passos) {
            m_estilo->espaco = p.espaco;
            QFont f = m_fonte;
            if (p.menos > 0 && f.pointSizeF() > 0)
                f.setPointSizeF(f.pointSizeF() - p.menos);
            barra->setFont(f);
            // the strip measures its tabs anew when its style tells it
            QEvent mudou(QEvent::StyleChange);
            QCoreApplication::sendEvent(barra, &mudou);
            if (barra->sizeHint().width() <= largura) {
                cabe = true;
                break;
            }
        }
        barra->setUsesScrollButtons(!cabe);
        m_ajustando = false;
    }

    QTabWidget *m_abas;
    EspacoDasAbas *m_estilo = nullptr;
    const QFont m_fonte;
    QString m_assinatura;
    bool m_agendado = false;
    bool m_ajustando = false;
};

} // namespace

void pAbasInteiras(QTabWidget *abas)
{
    if (abas && !abas->findChild<AjusteDasAbas *>(QString(), Qt::FindDirectChildrenOnly))
        new AjusteDasAbas(abas);
}
