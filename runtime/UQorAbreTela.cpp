#include "UQorAbreTela.h"

namespace {
QorAbreTela &abridor()
{
    static QorAbreTela a;
    return a;
}
} // namespace

void pRegistraAbreTela(QorAbreTela abre)
{
    abridor() = std::move(abre);
}

int fAbreTelaModulo(QObject *form, const QString &objeto, const QString &deParam)
{
    const QorAbreTela &a = abridor();
    return a ? a(form, QString(), objeto, deParam) : 0;
}
