#pragma once
// The database backup screen (modal): backs the main database up with gbak, tests the
// backup by restoring it into a test database, and keeps gbak's messages as a history.
// Everything it runs comes from DefBKP.qor in the program's folder.

#include "QorBackup.h"

#include <QDialog>
#include <QPointer>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfAdmBackup : public QDialog
{
    Q_OBJECT
public:
    explicit TfAdmBackup(QWidget *parent = nullptr);

    QListWidget *lbHist = nullptr;
    QPushButton *bFazerBkp = nullptr;
    QPushButton *bBackup = nullptr;
    QPushButton *bTesteBkp = nullptr;
    QPushButton *bSalvarHist = nullptr;
    QPushButton *bTogMod = nullptr;
    QLabel *pnStatus = nullptr;
    QLineEdit *deGBAK = nullptr;
    QLineEdit *deParamBkp = nullptr;
    QLineEdit *deBkp = nullptr;
    QLineEdit *deParamTst = nullptr;
    QLineEdit *deTst = nullptr;
    QLineEdit *deHist = nullptr;
    QLabel *lbDeGBAK = nullptr;
    QLabel *lbDeParamBkp = nullptr;
    QLabel *lbDeBkp = nullptr;
    QLabel *lbDeParamTst = nullptr;
    QLabel *lbDeTst = nullptr;
    QLabel *lbDeHist = nullptr;

    void bTogModClick();
    void bFazerBkpClick();
    void bBackupClick();
    void bTesteBkpClick();
    void bSalvarHistClick();

    bool usaArquivo() const { return bUsaArquivo; }
    bool compacto() const { return bCompacto; }

    // Longest a log-file step waits for gbak after its last output (0: no limit).
    int limiteSemSaidaMs = 0;
    // Whether DefBKP.qor was read; without it the screen has nothing to run.
    bool definicaoLida() const { return m_definicaoLida; }

    // Without its definition file the dialog is not shown: the warning has told why.
    int exec() override;

protected:
    void changeEvent(QEvent *e) override;

private:
    // The compact layout's size: at least 281 x 100, its buttons and status strip whole, and
    // wide enough for the title the window manager draws above them.
    QSize tamanhoCompacto() const;
    void FormCreate();
    QorVariaveisBkp variaveis() const;
    QString fTrocaVariaveis(const QString &texto) const;
    void pHabilitaBotoes(bool habilita);
    bool fGeraBackup();
    bool fTestaBackup();
    bool fSalvaHistorico();
    bool fExecuta(const QorComandoBkp &comando, QorPassoBkp passo);
    bool fExecutaPipe(const QorComandoBkp &comando, QorPassoBkp passo);
    bool fExecutaLog(const QorComandoBkp &comando, QorPassoBkp passo);
    // Refuses a file that resolves to the main or the log database.
    bool fArquivoPermitido(const QString &arquivo, const QString &papel);
    void pCentraliza();

    bool m_definicaoLida = false;
    bool bUsaArquivo = false;
    bool bCompacto = false;
    QString sLog1;
    QString sLog2;
    // one clock reading for the whole "Fazer backup" sequence
    std::optional<QorVariaveisBkp> m_sequencia;
    // the last backup this screen made: the backup edit's text and the reading it was named by
    struct UltimoBackup
    {
        QString texto;
        QorVariaveisBkp variaveis;
    };
    std::optional<UltimoBackup> m_ultimoBkp;
    // the control that had the focus when a step disabled the controls
    QPointer<QWidget> m_focoAntes;
};
