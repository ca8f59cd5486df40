#pragma once
// Special rights of the logged-in user, the restriction of the screen being opened,
// the supervisor unlock and the small data look-ups that screens share.

#include "Currency.h"

#include <QChar>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// True when the logged-in user holds the named special right (ADMACESSOESP, idOK 'S').
bool fAcessoEspecial(const QString &nome);

// Stores the restriction of the screen being opened; a user holding "LIBERAR USUARIO"
// gets no restriction whatever the access row says.
void pDefineRestricao(QWidget *form, bool restrita, bool bloqShiftF2, const QString &deParam);
// The same when the caller read the user's "LIBERAR USUARIO" with the screen's rights (in
// one statement: on a server each read is a round trip): `liberado` is its idOK.
void pDefineRestricao(QWidget *form, bool restrita, bool bloqShiftF2, const QString &deParam, const QString &liberado);
// The subselect that reads the user's special right `nome` (its idOK) beside other columns.
QString fColunaAcessoEspecial(const QString &nome);
bool fTelaRestrita();
bool fBloqShiftF2();
QString fParamRestricao();

// The unlock dialog lives above this layer: the shell registers it. The opener gets
// (owner, area, employee) and answers true when the dialog closed with OK.
using QorSenhaLiberacao = std::function<bool(QWidget *, const QString &, const QString &)>;
void pRegistraSenhaLiberacao(QorSenhaLiberacao dialogo);
// Shows the unlock dialog for the area ("SYS", "FIN", ...) or the employee; false
// when it was cancelled or no dialog is registered.
bool fSenhaLiberacao(QWidget *form, const QString &area, const QString &funcionario);

// Stock balance of a product in a branch (entries add, every other movement subtracts,
// only locations that change the balance); 0 without movements.
Currency fSaldoEstoque(QWidget *form, const QString &filial, const QString &produto, const QString &filtro);
// Product cost computed by the database procedure FTCUSTOPRO.
Currency fCustoProduto(QWidget *form, const QString &usuario, const QString &filial, const QString &texto,
                       const QString &produto, QChar letra, bool flag);

// Target controls of fBuscaCodBarras, in the order of the procedure's columns after the code.
struct QorAlvosCodBarras
{
    QWidget *produto = nullptr;
    QWidget *produtoCortado = nullptr;
    QWidget *referencia = nullptr;
    QWidget *descricao = nullptr;
    QWidget *unidade = nullptr;
    QWidget *valorVenda = nullptr;
    QWidget *valorCusto = nullptr;
    QWidget *aliquotaEcf = nullptr;
    QWidget *movimentaEstoque = nullptr;
    QWidget *quantidade = nullptr;
};
// The product code of a barcode (empty when not found); fills the given controls.
QString fBuscaCodBarras(QWidget *form, const QString &codBarras, bool comCusto, const QorAlvosCodBarras &alvos = {},
                        const QString &extra = QString());

// The branch's stock location for sales ('F' fiscal, '2' both, 'D' returned orders).
QString fEstoqueVenda(QWidget *form, const QString &filial, QChar tipo);

// The report templates' folder, with or without its closing "\"; warns and gives
// the empty text when none is configured.
QString fCaminhoRelatorios(bool comBarra);

// While it lasts, fCaminhoRelatorios takes the folder `pasta` (the system configuration's
// text, read by the caller with its other reads) instead of reading it again: a ticket
// printed after a save from the folder read with the weighing. Scopes nest.
class QorPastaRelatoriosLida
{
public:
    explicit QorPastaRelatoriosLida(const QString &pasta);
    ~QorPastaRelatoriosLida();
    QorPastaRelatoriosLida(const QorPastaRelatoriosLida &) = delete;
    QorPastaRelatoriosLida &operator=(const QorPastaRelatoriosLida &) = delete;

private:
    std::optional<QString> m_anterior;
};
