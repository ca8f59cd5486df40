/*
 * Keeps two callbacks in function-local statics, so registering works even during static
 * initialization; calls go to the callback registered last, or answer 0 or null while none is set.
 */
#include "UQorAbreTela.h"

namespace {
QorAbreTela &abridor()
{
    static QorAbreTela a;
    return a;
}
QorTelaAtiva &telaAtiva()
{
    static QorTelaAtiva t;
    return t;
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

void pRegistraTelaAtiva(QorTelaAtiva tela)
{
    telaAtiva() = std::move(tela);
}

QWidget *fTelaAtiva()
{
    const QorTelaAtiva &t = telaAtiva();
    return t ? t() : nullptr;
}
