#pragma once
// TEMPORARY stand-ins until the shared runtime helpers land.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
class QObject;
QString fUsuarioAtual();
QString fFilialAtual();
void pDefineUsuario(const QString &u);
void pDefineFilial(const QString &u);
int fSQLAbre(const QString &sql);
QVariant fSQLValor(QObject *form, const QString &sql);
void pMensagemAviso(const QString &t);
bool fModoDepuracao();
