#pragma once
// The product registry screen: one row of CADPRO (tpPro 'P') with its head fields above a
// page control of twenty tabs. Loads by code (or barcode), checks every coded field on exit,
// saves through the product value object (new) or one update (existing), and copies a
// product with its detail rows. The switches read at creation decide what the load, the
// checks and the save do; the screen's insides live in the private part (UCadPro_p.h).

#include "UQorConexao.h"

#include <QWidget>
#include <memory>

class QCloseEvent;
class QShowEvent;
class QTabWidget;
class TQorXolla;
struct TCadProConfig;
struct TfCadProPrivate;

class TfCadPro : public QWidget, public QorReleitura
{
    Q_OBJECT
public:
    explicit TfCadPro(QWidget *parent = nullptr);
    ~TfCadPro() override;

    TQorXolla *XollaMain;
    QWidget *pnGeral;
    QTabWidget *PC;

    // A field (or tab, panel, button) by its component name, letter case aside; none when absent.
    QWidget *campo(const QString &nome) const;
    template <class T>
    T *campo(const QString &nome) const
    {
        return qobject_cast<T *>(campo(nome));
    }
    // The value of a field as the statements take it: a list's code, a check box's value,
    // a number with a decimal point, otherwise the text.
    QString valor(const QString &nome) const;
    // Puts a text into a field by its kind (numbers with a decimal comma or point).
    void atribui(const QString &nome, const QString &texto);

    const TCadProConfig &Configuracao() const;

    // After a save whose answer the lost connection hid, once the server answers again:
    // the product read again as a registry screen reads its record (grids included).
    void pReleDepoisDaQueda(bool concluida) override;
    TfCadProPrivate *interno() const { return d.get(); }

    void FormCreate();
    void pAjustaTela(QObject *sender, const QString &deParam);
    void FormShow();
    void ValDef();
    void ValidaCampos(QObject *sender);
    void XollaMainSalvar(QObject *sender);
    void XollaMainLimpar(QObject *sender);
    void XollaMainPesquisar(QObject *sender);
    void XollaMainPrimeiro(QObject *sender);
    void XollaMainAnterior(QObject *sender);
    void XollaMainPosterior(QObject *sender);
    void XollaMainUltimo(QObject *sender);
    void bSalvarClick();
    void bCopiaProdutoClick();
    // Fills a product value object from the fields and gives its insert; false when none
    // was built (manual codes with a blank code). The code used goes into cdPro.
    bool fGeraInsert(QString &sql);

    // The detail grids and the tree follow the record through these two routines.
    // After a load (encontrado: the product exists) or a clear (sender is the controller
    // while the state is stLim): refresh or clear every grid.
    void pAtualizaGrades(QObject *sender, bool encontrado);
    // After a save or a copy: the tree (when "Atualizar ao salvar" is ticked) and the branch grid.
    void pAtualizaAposSalvar(QObject *sender, const QString &hierarquia);

    // Hierarchy tree, delete and report.
    void AtlzTreeView();
    void TVDblClick();
    void bGeraMascaraClick();
    void XollaMainExcluir(QObject *sender);
    void XollaMainRelatorio(QObject *sender);
    // F11: the product's history look-up.
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);

    // Detail grids (each handler takes the grid as sender).
    void AtlzSG(QObject *sender);
    void ValidaGrid(QObject *sender, QChar idType, int itemOut, int itemIn);
    void gdCadCompSalvar(QObject *sender);
    void gdCadCompExcluir(QObject *sender);
    void CalcTotaisCompos();
    void gdCadProFasesAtualizaGrid(QObject *sender);
    void gdCadProFasesValidaGrid(QObject *sender, QChar idType, int itemOut, int itemIn);
    void gdCadProFasesSalvar(QObject *sender);
    void gdCadProFasesExcluir(QObject *sender);
    void GdCadProFilAtualizaGrid(QObject *sender);
    void GdCadProFilValidaGrid(QObject *sender, QChar idType, int itemOut, int itemIn);
    void GdCadProFilSalvar(QObject *sender);
    void GdCadProFilExcluir(QObject *sender);
    void GdCadProRefAtualizaGrid(QObject *sender);
    void GdCadProRefValidaGrid(QObject *sender, QChar idType, int itemOut, int itemIn);
    void GdCadProRefSalvar(QObject *sender);
    void GdCadProRefExcluir(QObject *sender);
    void GdCadProFilhosAtualizaGrid(QObject *sender);
    void GdCadProFilhosValidaGrid(QObject *sender, QChar idType, int itemOut, int itemIn);
    void GdCadProFilhosSalvar(QObject *sender);
    void GdCadProFilhosExcluir(QObject *sender);
    void GdCadProFuncAtualizaGrid(QObject *sender);
    void GdCadProFuncValidaGrid(QObject *sender, QChar idType, int itemOut, int itemIn);
    void GdCadProFuncSalvar(QObject *sender);
    void GdCadProFuncExcluir(QObject *sender);
    void gdInfNutricionalAtualizaGrid(QObject *sender);
    void gdInfNutricionalValidaGrid(QObject *sender, QChar idType, int itemOut, int itemIn);
    void gdInfNutricionalSalvar(QObject *sender);
    void gdInfNutricionalExcluir(QObject *sender);
    void gdEstMinAtualizaGrid(QObject *sender);
    void gdEstMinValidaGrid(QObject *sender, QChar idType, int itemOut, int itemIn);
    void gdEstMinSalvar(QObject *sender);
    void gdEstMinExcluir(QObject *sender);
    void gdCadProClassAtualizaGrid(QObject *sender);
    void gdCadProClassSalvar(QObject *sender);
    void gdCadProClassExcluir(QObject *sender);

    // Small handlers.
    void TrocaDeProClick();
    void tsHistoricoShow();
    void idOrigProDropDown();
    void pSetaCdMarca(QObject *sender);

    // Text import: the button asks and picks a file; the routine imports a named file.
    void bImportarClick();
    // Imports one file; true when it was committed.
    bool fImportaArquivo(const QString &arquivo);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend struct TfCadProPrivate;
    std::unique_ptr<TfCadProPrivate> d;
};

// The open product screen, if any.
extern TfCadPro *fCadPro;
