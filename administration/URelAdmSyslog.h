#pragma once
// The audit-log report ("Registro de Logs") with its filters and three layouts, and the
// database structure check that lists the constraints, columns and indices of the
// system's tables into three text files.

#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;
class TQorComboBox;
class TQorComboEdit;
class TQorDateEdit;
class TQorEdit;
class TQorMemo;
class TQorRadioGroup;
class TQorXolla;

// The filter text of the three layouts, starting with "1=1" (dates already "mm/dd/yyyy").
QString fFiltroSysLog(const QString &usuario, const QString &idLog, const QString &tabela, const QString &dtIni,
                      const QString &dtFim, const QStringList &linhasTexto);

// Per-computer setting naming the text-compare program the screen may start.
inline constexpr const char *kQorTextDiffKey = "Utilitarios/TextDiff";

// The structure check's files, in the order written; each name relative to `pasta`.
QStringList fNomesVerifBase();
// Writes the three files into `pasta`; the names of those created. Shows the progress window
// owned by `dono`.
QStringList fGeraVerifBase(QWidget *dono, const QString &pasta);

class TfRelAdmSyslog : public QWidget
{
    Q_OBJECT
public:
    explicit TfRelAdmSyslog(QWidget *parent = nullptr);

    TQorXolla *XollaMain = nullptr;
    TQorComboEdit *CdUsua = nullptr;
    TQorEdit *nmUsua = nullptr;
    TQorComboBox *IdLog = nullptr;
    TQorDateEdit *dtIni = nullptr;
    TQorDateEdit *dtFim = nullptr;
    TQorEdit *NMTABELA = nullptr;
    TQorMemo *DeLog = nullptr;
    TQorRadioGroup *rgTpRel = nullptr;
    QPushButton *bVisualizar = nullptr;
    QPushButton *bVerifBase = nullptr;
    QPushButton *bAbreTextDiff = nullptr;

    void ValidaCampos(QObject *sender);
    void XollaMainLimpar(QObject *sender);
    void XollaMainPesquisar(QObject *sender);
    void GerarRelatorio();
    void rgTpRelClick();
    void bVerifBaseClick();
    bool bAbreTextDiffClick();
    void pGeraComp(QWidget *dono);

    // The template of the chosen layout and the filter text of the filters.
    QString fNomeRelatorio() const;
    QString fFiltro() const;

    // The compare program named by the setting, empty when none is set or found.
    static QString fProgramaTextDiff();

private:
    void FormCreate();
};
