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
