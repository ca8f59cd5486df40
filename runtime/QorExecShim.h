#pragma once
// TEMPORARY stand-ins until the shared runtime helpers land.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
class QObject;
QString fAspas(const QString &t);
QString fUsuarioAtual();
QString fFilialAtual();
void pDefineUsuario(const QString &u);
void pDefineFilial(const QString &u);
int fSQLAbre(const QString &sql);
QVariant fSQLValor(QObject *form, const QString &sql);
enum class QorMsgTipo { Informacao, Aviso };
void pMensagem(int n, QorMsgTipo t);
void pMensagemSimples(const QString &t);
void pMensagemAviso(const QString &t);
bool fModoDepuracao();
extern QStringList shimMensagens;
