#pragma once
// The per-branch configuration (ADMCONFIG): one row per branch, edited on pages built
// from the column table (UAdmConfigColunas.h). The branch code is the key; one select with
// a left join per code field loads the record and all its descriptions; each code field
// is checked against its registry when it is left and again on save. Tabbing past the
// last field of a page (or before its first) moves to the next (previous) visible page.
// Besides the record the screen carries its tools: the report and photo folders, the
// logo file, the theme colours, the computed tax rates and the e-mail test.

#include "UQorCadastro.h"

#include <QHash>
#include <QPointer>

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TQorBitBtn;
class TQorButton;
class TQorComboEdit;
class TQorCorBox;
class TQorEdit;
class TQorNumericEdit;
struct TColunaAdmConfig;

class TfAdmConfig : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfAdmConfig(QWidget *parent = nullptr);
    ~TfAdmConfig() override;

    TQorComboEdit *cdFil;
    TQorEdit *nmFil;
    TQorEdit *EnganaFocoPrev;
    TQorEdit *EnganaFoco;
    QTabWidget *PC;
    TQorEdit *tpPlano;
    TQorEdit *idCCusto;
    TQorCorBox *cbCorFil;
    QLabel *LbCdTpSistema;
    TQorComboEdit *CdTpSistema;
    TQorEdit *DeTpSistema;
    TQorBitBtn *bTpSistema;
    TQorBitBtn *bRelDir;
    TQorBitBtn *bFotDir;
    TQorButton *Button1;
    TQorButton *Button2;
    TQorBitBtn *QorBitBtn1;
    TQorBitBtn *bSelecionaCorFundo;
    TQorBitBtn *bSelecionaCorBarraTitulos;
    TQorComboEdit *idCorFundo;
    TQorComboEdit *idCorBarraTitulos;
    TQorEdit *peImpRenda;
    TQorEdit *peContSocial;

    // Set at creation from the system parameters.
    bool UsaProducao = false;
    bool Simplificada = false;

    // The control of a column (any case) or of a description; nullptr when none.
    QWidget *Campo(const QString &nome) const;
    // The page (tab) of a control; nullptr for the header.
    QWidget *Pagina(const QString &nome) const;
    // A control's value as the save writes it.
    QString fValor(const TColunaAdmConfig &c) const;

    // The statements of the save: insert (new row) or update of the whole record.
    QString fSQLInsert() const;
    QString fSQLUpdate() const;
    // The script a system type keeps of this record (passwords left out).
    QString fScriptTipo() const;
    // The one select that loads the record with the descriptions of its codes.
    QString fSelectCarga() const;

    void ValidaCampos(QObject *sender) override;
    void XollaMainSalvar(QObject *sender) override;
    void XollaMainExcluir(QObject *sender) override;
    void XollaMainLimpar(QObject *sender) override;
    void XollaMainPesquisar(QObject *sender) override;

    // The tools.
    void bRelDirClick();
    void bFotDirClick();
    void logoButtonClick();
    void pSelecionarCor(QObject *sender);
    void pAlteraCor(QObject *sender);
    void Calcula();
    void QorBitBtn1Click();
    void Button1Click();
    void Button2Click();

private:
    void pPreencheListasVazias();
    enum TpResultado { vrPassou, vrFalhou, vrEncerra };
    void montaTela();
    QWidget *criaCampo(const TColunaAdmConfig &c, QWidget *pai);
    void carregaRegistro();
    void aplicaNovo();
    TpResultado verifica(const QString &nome, QObject *sender);
    void saltaPagina(QObject *sender);
    void focaPrimeiro();
    QString sqlCarga(QStringList &campos, QList<QWidget *> &controles) const;

    QHash<QString, QWidget *> m_campos;   // upper-cased name -> control
    QHash<QWidget *, QWidget *> m_paginas; // control -> page
    QHash<QString, QWidget *> m_paginaPorNome;
};

inline QPointer<TfAdmConfig> fAdmConfig;
