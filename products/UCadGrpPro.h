#pragma once
// Product groups: the rows of CADPRO with tpPro 'G' that form the dotted hierarchy above
// the products, with their default percentages, beside a tree of all groups. Renaming a
// group's hierarchy code moves everything below it.

#include "UQorConexao.h"

#include <QWidget>

class QCloseEvent;
class QTreeWidget;
class QTreeWidgetItem;
class TQorBitBtn;
class TQorComboEdit;
class TQorEdit;
class TQorLabel;
class TQorNumericEdit;
class TQorXolla;

class TfCadGrpPro : public QWidget, public QorReleitura
{
    Q_OBJECT
public:
    explicit TfCadGrpPro(QWidget *parent = nullptr);
    ~TfCadGrpPro() override;

    TQorXolla *XollaMain;
    TQorComboEdit *CdPro;
    TQorEdit *DePro;
    TQorComboEdit *DeMasc;
    TQorNumericEdit *vlComissao;
    TQorNumericEdit *vlLucro;
    TQorNumericEdit *vlMarkup;
    TQorNumericEdit *vlMarkupSubst;
    TQorNumericEdit *PeCredIcmsSimp;
    TQorNumericEdit *peDesc;
    TQorEdit *MaskDef;
    QTreeWidget *TV;
    TQorBitBtn *bAtlzTreeView;
    TQorBitBtn *bGeraMascara;

    // Codes are typed by hand (SYSCONFIG IDCADPRO_CODMANUAL), read at creation.
    bool CodigoManual() const { return m_codManual; }

    // After a save whose answer the lost connection hid, once the server answers again:
    // the group read again as a registry screen reads its record, the tree with it when
    // the save was done.
    void pReleDepoisDaQueda(bool concluida) override;

    void FormCreate();
    void AtlzTreeView();
    void ValidaCampos(QObject *sender);
    void XollaMainSalvar(QObject *sender);
    void XollaMainExcluir(QObject *sender);
    void XollaMainLimpar(QObject *sender);
    void XollaMainPesquisar(QObject *sender);
    void XollaMainPrimeiro(QObject *sender);
    void XollaMainAnterior(QObject *sender);
    void XollaMainPosterior(QObject *sender);
    void XollaMainUltimo(QObject *sender);
    void bGeraMascaraClick();
    void TVDblClick();
    void TVExit();
    // The tree node of a hierarchy code, or none.
    QTreeWidgetItem *noDaHierarquia(const QString &codigo) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void navega(QChar direcao);
    QString mascaraFilial();

    bool m_codManual = false;
};

extern TfCadGrpPro *fCadGrpPro;
