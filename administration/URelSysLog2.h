#pragma once
// The custom audit-log report: period, user and text, previewed or printed.

#include <QString>
#include <QWidget>

class QPushButton;
class TQorDateEdit;
class TQorEdit;
class TQorXolla;

// The filter text that replaces "and 1=1" in the template (dates already "mm/dd/yyyy").
QString fFiltroSysLog2(const QString &dtIni, const QString &dtFim, const QString &usuario, const QString &texto);

class TfRelSysLog2 : public QWidget
{
    Q_OBJECT
public:
    explicit TfRelSysLog2(QWidget *parent = nullptr);

    TQorXolla *XollaMain = nullptr;
    TQorDateEdit *dtIni = nullptr;
    TQorDateEdit *dtFim = nullptr;
    TQorEdit *cdUsuaInc = nullptr;
    TQorEdit *deLog = nullptr;
    QPushButton *bVisualizar = nullptr;
    QPushButton *bImprimir = nullptr;

    void XollaMainLimpar(QObject *sender);
    void GerarRelatorio(QChar visualizacao);
    QString fFiltro() const;
};
