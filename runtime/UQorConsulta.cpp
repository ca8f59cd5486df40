#include "UQorConsulta.h"

#include "UQorControles.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

QString sRetornoConsulta;

namespace {

QHash<QString, QorConsultaFabrica> &registro()
{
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
    QPointer<QDialog> tela = it.value()(QorConsultaPedido{form, colunaRetorno, filtro});
    if (!tela)
        return QString();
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
    pSaiCampo(form, controle);
}

void pConsulta(QWidget *form, const QString &nomeConsulta, QWidget *controle, int colunaRetorno)
{
    pConsultaFiltro(form, nomeConsulta, controle, colunaRetorno, QString());
}
