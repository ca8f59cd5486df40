#pragma once
// Insides of the product screen shared by its units: the fields by name, the tabs, the
// switch record and the helpers the load, the checks and the save use.

#include "UCadPro.h"
#include "UCadProConfig.h"

#include <QHash>
#include <QList>
#include <QString>

class QTabWidget;
class TQorBitBtn;
class TQorCheckBox;
class TQorComboBox;
class TQorComboEdit;
class TQorEdit;
class TQorMemo;
class TQorNumericEdit;
class TQorGrid;
class TQorLabel;
class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;

struct TfCadProPrivate
{
    explicit TfCadProPrivate(TfCadPro *q) : q(q) {}

    TfCadPro *q;
    TCadProConfig cfg;
    // Every named component of the screen, by its name in lower case.
    QHash<QString, QWidget *> componentes;
    // The record's fields in creation order (what a clear empties).
    QList<QWidget *> camposRegistro;
    // Tabs in page order.
    QList<QWidget *> abas;

    TQorComboEdit *cdPro = nullptr;
    TQorComboEdit *deMasc = nullptr;
    TQorEdit *MaskDef = nullptr;
    TQorCheckBox *idDemascIdent = nullptr;
    TQorEdit *EnganaFoco = nullptr;
    TQorBitBtn *bSalvar = nullptr;
    TQorBitBtn *bCopiaProduto = nullptr;
    TQorCheckBox *cbAtualiza_TV = nullptr;

    // The identifier step must treat the product just inserted as new.
    bool identNovo = false;
    bool mostrada = false;

    void montaTela();
    // The tree panel beside the record, the nine detail grids and their tab furniture.
    void montaArvore();
    void montaGrades();
    // Applies the switch record to the screen (the creation steps in order).
    void aplicaConfiguracao();
    // The form to the size of what shows.
    void ajustaTamanho();
    void registra(QWidget *w, const QString &nome);
    // Hides and disables (or shows and enables) components by name; a label named "lb" +
    // the field's name goes with its field.
    void esconde(const QStringList &nomes);
    void mostra(const QStringList &nomes, bool visivel = true);
    void escondeAba(const QString &nome);
    void mostraAbaVisivel(const QString &nome, bool visivel);
    // Composition on or off (its tab and grid).
    void composicao(bool ligada);
    void escondeColunas(TQorGrid *g, const QList<int> &colunas, bool visivel = false);

    // Tree
    QTreeWidget *TV = nullptr;
    QGroupBox *gbFiltro = nullptr;
    TQorComboEdit *deMasc_TV = nullptr;
    TQorCheckBox *cbIdAtivo_TV = nullptr;
    QWidget *bAtlzTreeView = nullptr;
    QWidget *pnArvore = nullptr;
    QTreeWidgetItem *AddItem(const QString &codigo, const QString &texto);
    QTreeWidgetItem *FindItem(const QString &codigo) const;

    // Grids
    TQorGrid *gdCadComp = nullptr;
    TQorGrid *gdCadProFases = nullptr;
    TQorGrid *GdCadProFil = nullptr;
    TQorGrid *GdCadProRef = nullptr;
    TQorGrid *GdCadProFilhos = nullptr;
    TQorGrid *GdCadProFunc = nullptr;
    TQorGrid *gdInfNutricional = nullptr;
    TQorGrid *gdEstMin = nullptr;
    TQorGrid *gdCadProClass = nullptr;
    QList<TQorGrid *> grades() const;
    // The stock-children grid shows another product's family (read only).
    bool estadoFilho = false;
    // The composition's model letter ('B' weight and yield) and its single-base rule.
    QChar modeloComposicao() const;
    bool umaBase() const;
    void pesquisaGrade(TQorGrid *g);
    // Saves the record first for a grid row; false (grid's Erro set) when it failed.
    bool salvaRegistroAntes(TQorGrid *g);
    QWidget *aba(const QString &nome) const { return componentes.value(nome.toLower()); }
    void mostraAba(const QString &nome);
    // The list of a coded field's description (its hidden brand copies included).
    void copiaMarca();
    void recalculaCustoTotal();
    // Loads the product of the code field; false when the run of the checks must end.
    bool carregaProduto();
    bool verificaCodigos(QObject *sender);
    void verificaIdentificador(QObject *sender);
    void avancaPagina();
    void passoIdentificador();
    QString sqlUpdate(QObject *sender) const;
};

// Whether a product import holds the mark that stops product saves. The mark names its
// holder (the main connection's attachment and the database user): a holder's attachment
// that no longer exists was a program closed or killed while the server did not answer,
// and its mark is taken away instead of stopping the save. A mark without a holder, or of
// another database user (whose connections the monitoring tables do not show), stops it.
bool fImportacaoEmCurso(QWidget *tela);
