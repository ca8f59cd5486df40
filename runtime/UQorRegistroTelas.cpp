/*
 * Screens sit in one process-wide hash under their upper-cased object names, so callers may write
 * a name in any case.
 */
#include "UQorRegistroTelas.h"

#include <QHash>

namespace {

QHash<QString, QorTela> &registro()
{
    static QHash<QString, QorTela> r;
    return r;
}

} // namespace

void pRegistraTela(const QString &objeto, const QorTela &tela)
{
    registro()[objeto.toUpper()] = tela;
}

bool fTelaRegistrada(const QString &objeto)
{
    return registro().contains(objeto.toUpper());
}

QStringList fTelasRegistradas()
{
    QStringList nomes = registro().keys();
    nomes.sort();
    return nomes;
}

const QorTela *fTelaDoRegistro(const QString &objeto)
{
    // The pointer aims into the hash, so don't keep it across a later registration.
    const auto it = registro().constFind(objeto.toUpper());
    return it == registro().constEnd() ? nullptr : &it.value();
}
