#pragma once
// Validators for the commonest field check: a code typed into a field must exist in its
// registry table, and its description is then shown beside it. A validator knows the
// table, the key column and the columns to bring back with their targets (controls, or
// the columns of one grid row); it builds the select, runs it, fills or clears the targets
// and shows the registry's "not registered" message. One validator serves one check:
// create it, set its columns' targets and Valor, call Valida, free it.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// The catalogue number shown when the code is not found (1 until a validator sets its own).
class TMensagemQor
{
public:
    int Numero = 1;
};

// One column the validator reads, with its target: a control, or a grid column.
class TColunaQorBase
{
public:
    TColunaQorBase(const QString &campo, const QString &alias, const QString &tabela);

    int ColunaGrid = -1;          // target grid column (from 1); -1 when the target is a control
    QString Campo;                // column name in the table
    QPointer<QWidget> Controle;   // target control, or none
    QString Alias;
    QString Tabela;

    // The alias without surrounding blanks, or the table name when it is empty.
    QString Prefixo() const;
};

class TValidaQorBase : public QObject
{
    Q_OBJECT
public:
    explicit TValidaQorBase(QWidget *form);
    ~TValidaQorBase() override;

    QString Filtro;                     // the where-clause, built by MontaConsulta
    QWidget *Form;                      // the calling form
    QPointer<QWidget> ControleFoco;     // focused after the message; none at creation
    TMensagemQor *Mensagem;             // owned
    QString Tabela;
    QString CampoChave;
    QString Valor;                      // the code to check
    QPointer<QWidget> Grid;             // target grid; none: the targets are controls
    int LinhaGrid = 0;
    QString Complemento;                // written after the table name (joins)
    QString Alias;
    bool FiltraChave = true;            // MontaConsulta writes the key condition
    QStringList Campos;
    QList<QWidget *> Controles;
    QList<int> ColunasGrid;

    QString Prefixo() const;

    // 0 found or blank Valor, -1 not found, 1 the select failed (its error shown).
    int Valida();

    void AdicionaColuna(const TColunaQorBase *coluna);
    void AdicionaCampo(const QString &prefixo, const QString &campo);
    void AdicionaControle(QWidget *controle);
    void AdicionaColunaGrid(int numero);

protected:
    // Registers the columns and builds Filtro; appends on every call, so a validator
    // serves one Valida.
    virtual void MontaConsulta() = 0;
};
