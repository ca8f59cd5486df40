/*
 * Opens look-up screens by name and delivers the chosen code. A name leads through registro to a
 * factory; fConsulta has it build the dialog, shows it modally and returns what the dialog left in
 * sRetornoConsulta. The pConsulta routines carry that code on to a control or a grid cell and take
 * the empty text as nothing chosen. Look-ups share that one variable, so a look-up opened from
 * inside another empties it.
 */
#include "UQorConsulta.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "UQorCadastroLayout.h"
#include "UQorControles.h"
#include "UQorSQL.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

QString sRetornoConsulta;

namespace {

QHash<QString, QorConsultaFabrica> &registro()
{
    // Built at the first call, so a registration made while other files' static objects are still
    // being set up already finds the table.
    static QHash<QString, QorConsultaFabrica> r;
    return r;
}

} // namespace

void pRegistraConsulta(const QString &nome, QorConsultaFabrica fabrica)
{
    registro()[nome.toUpper()] = std::move(fabrica);
}

bool fConsultaRegistrada(const QString &nome) { return registro().contains(nome.toUpper()); }

QString fConsulta(QWidget *form, const QString &nomeConsulta, int colunaRetorno, const QString &filtro, const QString &)
{
    sRetornoConsulta.clear();
    const auto it = registro().constFind(nomeConsulta.toUpper());
    if (it == registro().constEnd() || !it.value())
        return QString();
    const QString nome = nomeConsulta.toUpper();
    // the product and client look-ups widen their branch filter when called from their own registry
    const bool doCadastro = form
                            && ((nome == QLatin1String("CNSCADPRO") && fObjetoTela(form) == QLatin1String("CADPRO"))
                                || (nome == QLatin1String("CNSCADCLIFOR")
                                    && fObjetoTela(form) == QLatin1String("CADCLIFOR")));
    // The pointer turns null if the dialog is destroyed while it is open; the delete below then
    // does nothing instead of freeing it twice.
    QPointer<QDialog> tela = it.value()(QorConsultaPedido{form, colunaRetorno, filtro, doCadastro});
    if (!tela)
        return QString();
    pAjustaLarguras(tela);
    const bool ok = tela->exec() == QDialog::Accepted;
    delete tela.data();
    return ok ? sRetornoConsulta : QString();
}

void pConsultaFiltro(QWidget *form, const QString &nomeConsulta, QWidget *controle, int colunaRetorno,
                     const QString &filtro)
{
    const QString codigo = fConsulta(form, nomeConsulta, colunaRetorno, filtro);
    if (codigo.isEmpty() || !controle)
        return;
    pAtribuiValor(controle, codigo);
    // chosen by the user as if typed
    if (auto *link = dynamic_cast<QorControlLink *>(controle))
        link->UserChanged();
    // Runs last, so that the exit handling finds the code in the control and the change already
    // reported.
    pSaiCampo(form, controle);
}

void pConsulta(QWidget *form, const QString &nomeConsulta, QWidget *controle, int colunaRetorno)
{
    pConsultaFiltro(form, nomeConsulta, controle, colunaRetorno, QString());
}

void pConsultaGridFiltro(QWidget *form, const QString &nomeConsulta, QWidget *grid, int colunaRetorno, int coluna,
                         int linha, const QString &filtro)
{
    const QString codigo = fConsulta(form, nomeConsulta, colunaRetorno, filtro);
    auto *g = qobject_cast<TQorCustomGrid *>(grid);
    if (codigo.isEmpty() || !g || coluna < 1 || coluna > g->DataColCount())
        return;
    // Columns count from 1 for callers but from 0 in Items: coluna 3 is Items(2).
    if (g->Columns()->Items(coluna - 1)->ReadOnly())
        return;
    pAtribuiValorGrid(grid, coluna, linha, codigo);
    if (TQorCell *cell = g->GetCell(coluna, linha))
        cell->SetModified(true);
    g->viewport()->update();
}

void pConsultaGrid(QWidget *form, const QString &nomeConsulta, QWidget *grid, int colunaRetorno, int coluna,
                   int linha)
{
    pConsultaGridFiltro(form, nomeConsulta, grid, colunaRetorno, coluna, linha, QString());
}
