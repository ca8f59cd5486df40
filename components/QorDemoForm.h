#pragma once
// A small form built from the Qor controls and a controller, for developers: every
// control kind, a required code field, and the nine commands writing what they do
// into a log on the form. It keeps one record in memory in place of a table.

#include "QorControls.h"
#include "QorXolla.h"

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

class QorDemoForm : public QWidget
{
    Q_OBJECT
public:
    explicit QorDemoForm(QWidget *parent = nullptr);

    TQorXolla *XollaMain;
    TQorComboEdit *edCodigo; // required; six digits padded with zeros
    TQorEdit *edNome;
    TQorDateEdit *edData;
    TQorNumericEdit *edValor;
    TQorComboBox *cbAtivo;
    TQorCheckBox *ckEstoque;
    TQorRadioGroup *rgTipo;
    TQorMemo *mmObs;
    TQorBitBtn *bSalvar;
    TQorButton *bLimpar;
    QPlainTextEdit *reLog;

    // The lines written to the log so far.
    const QStringList &log() const { return m_log; }

    // The record kept in place of a table (code "" when none was saved).
    struct Registro
    {
        QString codigo, nome, data, valor, ativo, estoque, obs;
        int tipo = -1;
    };
    const Registro &registro() const { return m_registro; }

private:
    void escreve(const QString &linha);
    static QString origem(QObject *sender);
    void edCodigoExit();
    void carrega();
    void limpaCampos();

    QStringList m_log;
    Registro m_registro;
};
