/*
 * Builds the about dialog entirely in its constructor, top to bottom. The contact texts come from
 * the per-computer settings, the version from one database read made before the dialog is shown.
 * Each label is created under an object name, and web and e-mail labels also pass through a helper
 * that makes them clickable and records their target as a property, which the static reader
 * returns. The layout comes last, because captions are hidden according to the values already
 * read.
 */
#include "UQorAbout.h"

#include "UQorSQL.h"

#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A missing key and a value of blanks alone both come back as empty text, which is what the hiding
// of labels further down tests.
QString leConfig(const char *chave)
{
    return QSettings(QStringLiteral("Qorvane"), QStringLiteral("Qorvane")).value(QLatin1String(chave)).toString().trimmed();
}

QLabel *rotulo(QWidget *pai, const QString &nome, const QString &texto = QString())
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

// A label that opens its address through the desktop (browser, mail program).
void link(QLabel *l, const QString &texto, const QString &destino)
{
    // Recorded before the early return, so a label without text reports no link, even when the
    // caller has already built a bare "mailto:" for it.
    l->setProperty("qorLink", texto.isEmpty() ? QString() : destino);
    if (texto.isEmpty())
        return;
    l->setTextFormat(Qt::RichText);
    // Both parts are escaped because the label parses them as HTML: an "&" or a quote in a setting
    // would otherwise alter the markup.
    l->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(destino.toHtmlEscaped(), texto.toHtmlEscaped()));
    l->setOpenExternalLinks(true);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    l->setCursor(Qt::PointingHandCursor);
}

} // namespace

QString TfQorAbout::fLink(const QLabel *label)
{
    return label->property("qorLink").toString();
}

TfQorAbout::TfQorAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fQorAbout"));
    setWindowTitle(QStringLiteral("Sobre..."));
    setModal(true);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

    auto *topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("pnTopo"));
    // Without this the panel would not paint the Window colour set on its palette below.
    topo->setAutoFillBackground(true);
    QPalette pal = topo->palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    topo->setPalette(pal);

    lbNome = rotulo(topo, QStringLiteral("lbNome"), leConfig(kQorSobreNomeKey));
    QFont f = lbNome->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lbNome->setFont(f);
    lbCidade = rotulo(topo, QStringLiteral("lbCidade"), leConfig(kQorSobreCidadeKey));
    lbFone = rotulo(topo, QStringLiteral("lbFone"), leConfig(kQorSobreFoneKey));
    lbSite = rotulo(topo, QStringLiteral("lbSite"));
    lbEmail1 = rotulo(topo, QStringLiteral("lbEmail1"));
    lbEmail2 = rotulo(topo, QStringLiteral("lbEmail2"));
    QString site = leConfig(kQorSobreSiteKey);
    link(lbSite, site,
         site.contains(QLatin1String("://")) || site.isEmpty() ? site : QStringLiteral("http://") + site);
    const QString email1 = leConfig(kQorSobreEmail1Key);
    const QString email2 = leConfig(kQorSobreEmail2Key);
    link(lbEmail1, email1, QStringLiteral("mailto:") + email1);
    link(lbEmail2, email2, QStringLiteral("mailto:") + email2);

    auto *icone = rotulo(topo, QStringLiteral("imIcone"));
    const QIcon ic = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                                         : QApplication::windowIcon();
    icone->setPixmap(ic.pixmap(48, 48));

    // rdb$database holds a single row, so the query yields one row even when the parameter is
    // absent, and coalesce then supplies XXXX. The isEmpty test below covers a read that returns
    // no row.
    const QorMatrix m = fGetMatrix(
        this, {QStringLiteral("coalesce((select vlparam1 from sysparam where cdparam = 'PAF_VERSAO'),'XXXX')PAF_VERSAO ")},
        QStringLiteral("from rdb$database"));
    lbVersao = rotulo(topo, QStringLiteral("lbVersao"),
                      QStringLiteral("Versão ") + (m.isEmpty() ? QStringLiteral("XXXX") : m.first().value(0)));

    auto *g = new QGridLayout(topo);
    g->addWidget(icone, 0, 0, 3, 1, Qt::AlignTop);
    g->addWidget(lbNome, 0, 1, 1, 2);
    g->addWidget(lbCidade, 1, 1, 1, 2);
    auto *lbAtendimento = rotulo(topo, QStringLiteral("lbAtendimento"), QStringLiteral("Atendimento:"));
    auto *lbSuporte = rotulo(topo, QStringLiteral("lbSuporte"), QStringLiteral("Suporte:"));
    auto *lbMaisInfo = rotulo(topo, QStringLiteral("lbMaisInfo"), QStringLiteral("Mais informações:"));
    g->addWidget(lbAtendimento, 2, 1);
    g->addWidget(lbFone, 2, 2);
    g->addWidget(lbSuporte, 3, 1);
    g->addWidget(lbEmail1, 3, 2);
    g->addWidget(lbEmail2, 4, 2);
    g->addWidget(lbMaisInfo, 5, 1);
    g->addWidget(lbSite, 5, 2);
    // a caption with nothing set beside it is not shown (a computer without the settings)
    lbAtendimento->setHidden(lbFone->text().isEmpty());
    // One caption serves both e-mail rows, so it goes only when neither address is set.
    lbSuporte->setHidden(email1.isEmpty() && email2.isEmpty());
    lbMaisInfo->setHidden(site.isEmpty());
    for (QLabel *l : {lbNome, lbCidade, lbFone, lbSite, lbEmail1, lbEmail2})
        l->setHidden(l->text().isEmpty());
    g->addWidget(lbVersao, 5, 0, Qt::AlignBottom);
    g->setColumnStretch(2, 1);

    bOK = new QPushButton(QStringLiteral("  OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(bOK);
    auto *v = new QVBoxLayout(this);
    // No margin at the sides or top, so the coloured panel reaches the dialog's edges; the button
    // row gets its own side margins below.
    v->setContentsMargins(0, 0, 0, 6);
    v->addWidget(topo, 1);
    baixo->setContentsMargins(6, 0, 6, 0);
    v->addLayout(baixo);
    setFixedSize(508, 221);
}
