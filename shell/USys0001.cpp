#include "USys0001.h"

#include "UQorDm.h"
#include "UQorInicializa.h"
#include "UQorLogPane.h"
#include "UQorTelas.h"

#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

void QorMdiArea::setImagemFundo(const QPixmap &picture)
{
    m_picture = picture;
    viewport()->update();
}

void QorMdiArea::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull()) {
        QMdiArea::paintEvent(event);
        return;
    }
    QPainter p(viewport());
    p.drawPixmap(viewport()->rect(), m_picture);
}

TfSys0001::TfSys0001(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Sys0001"));
    // the screens the menu and the launcher open by object name
    pRegistraTelas();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    mdiArea = new QorMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QBrush(Qt::gray));
    layout->addWidget(mdiArea, 1);

    reLog = new QPlainTextEdit(central);
    reLog->setObjectName(QStringLiteral("reLog"));
    reLog->setReadOnly(true);
    reLog->setMaximumHeight(160);
    reLog->hide();
    reLog->setEnabled(false);
    layout->addWidget(reLog);

    bEscondeLog = new QPushButton(QStringLiteral("Esconder LOG"), central);
    bEscondeLog->setObjectName(QStringLiteral("bEscondeLog"));
    bEscondeLog->hide();
    bEscondeLog->setEnabled(false);
    connect(bEscondeLog, &QPushButton::clicked, this, &TfSys0001::bEscondeLogClick);
    layout->addWidget(bEscondeLog, 0, Qt::AlignLeft);
    setCentralWidget(central);

    QorStatusBar = statusBar();
    QorStatusBar->setObjectName(QStringLiteral("QorStatusBar"));
    static const char *const texts[7] = {"", " Usu:", "", "Filial:", "", " Data/Hora:", ""};
    static const int widths[7] = {0, 30, 200, 30, 200, 62, 100};
    for (int i = 0; i < 7; ++i) {
        pnStatus[i] = new QLabel(QString::fromUtf8(texts[i]), QorStatusBar);
        pnStatus[i]->setObjectName(QStringLiteral("pnStatus%1").arg(i));
        if (i == 0)
            QorStatusBar->addWidget(pnStatus[i], 1);
        else {
            pnStatus[i]->setMinimumWidth(widths[i]);
            QorStatusBar->addPermanentWidget(pnStatus[i]);
        }
    }

    // the pane exists before the start-up writes its first line into it
    pRegistraLog(reLog, bEscondeLog);
    setWindowState(Qt::WindowMaximized);
    FormCreate();
}

TfSys0001::~TfSys0001()
{
    pRegistraLog(nullptr, nullptr);
    delete fQorDM; // closes both connections
}

void TfSys0001::FormCreate()
{
    // dates "dd/mm/yyyy" and the decimal comma, whatever the machine's settings
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    if (!fInicializaSistema(u'F'))
        return;
    m_iniciado = true;

    setWindowTitle(fTituloSistema());

    const QString fundo = QStringLiteral("./img/fundo.jpg");
    if (QFile::exists(fundo))
        mdiArea->setImagemFundo(QPixmap(fundo));
}

void TfSys0001::bEscondeLogClick()
{
    pEscondeLog();
}
