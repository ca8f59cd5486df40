// Where the product screen's detail grids and hierarchy tree follow the record.

#include "UCadPro_p.h"

#include "QorControls.h"

void TfCadPro::pAtualizaGrades(QObject *sender, bool encontrado)
{
    Q_UNUSED(sender);
    Q_UNUSED(encontrado);
}

void TfCadPro::pAtualizaAposSalvar(QObject *sender, const QString &hierarquia)
{
    Q_UNUSED(sender);
    Q_UNUSED(hierarquia);
}
