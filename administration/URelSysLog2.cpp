/*
 * Turns the period, user and text typed on a form into SQL conditions and hands them to the report
 * "URMSysLog2". Both buttons lead to GerarRelatorio, which has fFiltro read the fields and
 * fFiltroSysLog2 build the text, and differ only in the output letter they pass. The conditions
 * are put together apart from the form, from plain strings, so they can be built without a window.
 */
#include "URelSysLog2.h"

#include "QorControls.h"
#include "UQorControles.h"
#include "UQorMsg.h"
#include "UQorRelUtils.h"
#include "UQorUtils.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Every condition starts with " and ", so any subset can be joined in this order and must follow a
// where clause that already holds a condition. With only usuario "be" given, the result is the
// single test cdUsuaInc like '%be%', which also finds "ben".
QString fFiltroSysLog2(const QString &dtIni, const QString &dtFim, const QString &usuario, const QString &texto)
{
    QString f;
    if (!dtIni.isEmpty())
        f += QStringLiteral(" and cast(dtLog as date) >= ") + fAspas(dtIni);
    // The cast drops the time of day, so the last day counts whole: a row logged at 15:30 on dtFim
    // still passes.
    if (!dtFim.isEmpty())
        f += QStringLiteral(" and cast(dtLog as date) <= ") + fAspas(dtFim);
    // No case folding here, unlike the text below: the form's field is set to lower case instead.
    if (!usuario.isEmpty())
        f += QStringLiteral(" and cdUsuaInc like ") + fAspas(QLatin1Char('%') + usuario + QLatin1Char('%'));
    // both sides upper-cased: the statements are stored as written, mostly in mixed case
    if (!texto.isEmpty())
        f += QStringLiteral(" and upper(deLog) like ") + fAspas(QLatin1Char('%') + texto.toUpper() + QLatin1Char('%'));
    // Empty when nothing was filled in, which leaves the report unrestricted.
    return f;
}

TfRelSysLog2::TfRelSysLog2(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fRelSysLog2"));
    setWindowTitle(QStringLiteral("Relatório de log's personalizados"));
    XollaMain = new TQorXolla(this);
    XollaMain->setObjectName(QStringLiteral("XollaMain"));

    dtIni = new TQorDateEdit(this);
    dtIni->setObjectName(QStringLiteral("dtIni"));
    dtFim = new TQorDateEdit(this);
    dtFim->setObjectName(QStringLiteral("dtFim"));
    cdUsuaInc = new TQorEdit(this);
    cdUsuaInc->setObjectName(QStringLiteral("cdUsuaInc"));
    cdUsuaInc->CharCase = ecLowerCase;
    cdUsuaInc->setMaxLength(3);
    deLog = new TQorEdit(this);
    deLog->setObjectName(QStringLiteral("deLog"));
    // The two edit classes differ, so the list is typed by the base they share; it copies the
    // pointers and must come after the controls are created.
    for (QorControlLink *c : std::initializer_list<QorControlLink *>{dtIni, dtFim, cdUsuaInc, deLog})
        c->XollaMain = XollaMain;

    bVisualizar = new QPushButton(QStringLiteral("Visualizar..."), this);
    bVisualizar->setObjectName(QStringLiteral("bVisualizar"));
    bVisualizar->setToolTip(QStringLiteral("Visualizar relatório em tela"));
    bImprimir = new QPushButton(QStringLiteral("Imprimir..."), this);
    bImprimir->setObjectName(QStringLiteral("bImprimir"));
    bImprimir->setToolTip(QStringLiteral("Imprimir relatório diretamente na impressora"));
    connect(bVisualizar, &QPushButton::clicked, this, [this] { GerarRelatorio(QLatin1Char('T')); });
    connect(bImprimir, &QPushButton::clicked, this, [this] { GerarRelatorio(QLatin1Char('I')); });

    auto *filtros = new QGroupBox(QStringLiteral(" Filtros "), this);
    auto *g = new QGridLayout(filtros);
    g->addWidget(new TQorLabel(QStringLiteral("Período:"), filtros), 0, 0);
    // The layout moves the field from the form into the group box, which then owns it.
    g->addWidget(dtIni, 0, 1);
    g->addWidget(new TQorLabel(QStringLiteral("até"), filtros), 0, 2);
    g->addWidget(dtFim, 0, 3);
    g->addWidget(new TQorLabel(QStringLiteral("Usuário:"), filtros), 1, 0);
    g->addWidget(cdUsuaInc, 1, 1);
    g->addWidget(new TQorLabel(QStringLiteral("Texto:"), filtros), 2, 0);
    g->addWidget(deLog, 2, 1, 1, 3);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bVisualizar);
    botoes->addWidget(bImprimir);
    auto *v = new QVBoxLayout(this);
    v->addWidget(filtros);
    v->addLayout(botoes);

    XollaMain->OnLimpar = [this](QObject *s) { XollaMainLimpar(s); };
    XollaMain->OnPesquisar = [](QObject *) {};
    setTabOrder(dtIni, dtFim);
    setTabOrder(dtFim, cdUsuaInc);
    setTabOrder(cdUsuaInc, deLog);
}

void TfRelSysLog2::XollaMainLimpar(QObject *)
{
    pLimpaCampos(this, {this}, dtIni);
}

QString TfRelSysLog2::fFiltro() const
{
    // Trimmed so that a field holding only spaces adds no condition.
    return fFiltroSysLog2(dtIni->Date(), dtFim->Date(), cdUsuaInc->text().trimmed(), deLog->text().trimmed());
}

void TfRelSysLog2::GerarRelatorio(QChar visualizacao)
{
    QString filtro;
    try {
        // Built before the report call, so a date that fails to convert ends in a warning and no
        // report is started.
        filtro = fFiltro();
    } catch (const EConvertError &e) {
        QorMessageRequest r;
        r.kind = QorMessageRequest::Warning;
        r.caption = QStringLiteral("Aviso");
        r.text = QString::fromUtf8(e.what());
        r.parent = this;
        qorShowMessage(r);
        return;
    }
    // The two lists pair by position: the marker must match the template's text exactly, and an
    // empty filter simply removes it.
    pRelatorioRMSimples(this, QStringLiteral("URMSysLog2"), {}, {}, {}, {}, {QStringLiteral("and 1=1")}, {filtro},
                        visualizacao, true);
}
