/*
 * Runs the look-up of a typed code and hands the result to controls or to one grid row. Valida
 * first lets MontaConsulta fill Campos, the targets and Filtro, then joins table, alias and
 * Complemento into the from-text and runs the select. Fields and targets are matched by position,
 * so AdicionaColuna appends to both in the same step.
 */
#include "UQorValidacaoClasseBase.h"

#include "UQorControles.h"
#include "UQorMsg.h"
#include "UQorSQL.h"

TColunaQorBase::TColunaQorBase(const QString &campo, const QString &alias, const QString &tabela)
    : Campo(campo)
    , Alias(alias)
    , Tabela(tabela)
{
}

QString TColunaQorBase::Prefixo() const
{
    const QString a = Alias.trimmed();
    return a.isEmpty() ? Tabela : a;
}

TValidaQorBase::TValidaQorBase(QWidget *form)
    : QObject(form)
    , Form(form)
    , Mensagem(new TMensagemQor)
{
}

TValidaQorBase::~TValidaQorBase()
{
    delete Mensagem;
}

QString TValidaQorBase::Prefixo() const
{
    const QString a = Alias.trimmed();
    return a.isEmpty() ? Tabela : a;
}

void TValidaQorBase::AdicionaColuna(const TColunaQorBase *coluna)
{
    // A column whose ColunaGrid is still -1 and that has no control is left out of the select.
    if (!coluna || (coluna->ColunaGrid < 0 && !coluna->Controle))
        return;
    if (coluna->Controle)
        AdicionaControle(coluna->Controle);
    AdicionaCampo(coluna->Prefixo(), coluna->Campo);
    if (coluna->ColunaGrid > 0)
        AdicionaColunaGrid(coluna->ColunaGrid);
}

void TValidaQorBase::AdicionaCampo(const QString &prefixo, const QString &campo)
{
    if (campo.trimmed().isEmpty())
        return;
    Campos << (prefixo.isEmpty() ? campo : prefixo + u'.' + campo);
}

void TValidaQorBase::AdicionaControle(QWidget *controle)
{
    Controles << controle;
}

void TValidaQorBase::AdicionaColunaGrid(int numero)
{
    ColunasGrid << numero;
}

int TValidaQorBase::Valida()
{
    MontaConsulta();
    if (Grid) {
        if (Valor.trimmed().isEmpty())
            return 0;
        const int r = fSQLSelectGrid(Form, Campos, Tabela + u' ' + Alias + u' ' + Complemento, Filtro + u' ', Grid,
                                     LinhaGrid, ColunasGrid);
        if (r != 0)
            pMensagem(Form, nullptr, 3, Mensagem->Numero);
        return r;
    }
    QList<QObject *> alvos;
    for (QWidget *w : std::as_const(Controles))
        alvos << w;
    // The controls are emptied before the blank test, so a blank or unknown code leaves no old
    // description; Valor is a text of its own and survives the clearing.
    pLimpaCampos(Form, alvos, nullptr);
    if (Valor.trimmed().isEmpty())
        return 0;
    const int r = fSQLSelect(Form, Campos, Tabela + u' ' + Alias + u' ' + Complemento, Filtro + u' ', Controles);
    if (r != 0)
        pMensagem(Form, ControleFoco, 3, Mensagem->Numero);
    return r;
}
