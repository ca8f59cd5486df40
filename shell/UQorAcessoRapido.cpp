#include "UQorAcessoRapido.h"

#include "UQorChamaTela.h"
#include "UQorExec.h"
#include "UQorGravacaoFundo.h"
#include "UQorLogin.h"
#include "UQorRetrato.h"
#include "UQorSQL.h"
#include "UQorSessao.h"

#include <QSettings>

#include <memory>
#include <utility>

QString fPalavraDepuracao()
{
    const QString p = QSettings().value(QLatin1String(kQorPalavraDepuracaoKey), QStringLiteral("SAOFYBR")).toString().trimmed();
    return p.isEmpty() ? QStringLiteral("SAOFYBR") : p.toUpper();
}

QorComandoRapido fComandoRapido(const QString &textoDado, const QString &palavra)
{
    QorComandoRapido c;
    QString texto = textoDado.trimmed();
    const int traco = texto.indexOf(u'-');
    if (traco >= 0)
        texto = texto.left(traco).trimmed();
    if (texto.isEmpty())
        return c;
    if (texto == QLatin1String("LOG"))
        c.tipo = QorComandoRapido::Log;
    else if (texto == palavra + QStringLiteral(" ON"))
        c.tipo = QorComandoRapido::DepuracaoLiga;
    else if (texto == palavra + QStringLiteral(" OFF"))
        c.tipo = QorComandoRapido::DepuracaoDesliga;
    else if (texto == QLatin1String("CLEAR"))
        c.tipo = QorComandoRapido::Limpa;
    else {
        c.tipo = QorComandoRapido::Tela;
        c.codigo = texto;
    }
    return c;
}

bool fAbreTelaRapida(QWidget *form, const QString &cdTela, QObject *contexto, std::function<void()> historicoGravado)
{
    // one text for every code, kept prepared with the connection
    static const QString objetoDaTela =
        QStringLiteral("select cdobj from systela where cdtela = cast(? as varchar(255)) and idsubmenu <> 'S'");
    // SYSTELA as the last screen's opening read it whole answers it without a request (the
    // screen's rights, read next, tell whether those tables have changed since); a code not
    // there (a screen added meanwhile) and debug mode ask the database
    QString cdObj;
    if (!fModoDepuracao())
        if (const std::optional<QorMatrix> r = fRetratoRespondeComoEsta(objetoDaTela, {cdTela}))
            cdObj = r->value(0).value(0).trimmed();
    if (cdObj.isEmpty())
        cdObj = fGetMatrixPreparada(form, objetoDaTela, {cdTela}, 1).value(0).value(0).trimmed();
    if (cdObj.isEmpty())
        return false;
    // written before the rights check, so a refused screen is remembered too; on a server in
    // the background (the program's own record, not the operator's save), the screen opening
    // meanwhile
    // told once both the row is written and the screen has opened (0: neither yet, 1: the
    // screen opened, 2: the row written, 3: the row not written)
    auto estado = std::make_shared<int>(0);
    pGravaEmSegundoPlano(form,
                         {QStringLiteral("insert into SysHistTela (cdusua, cdTela, dtAbertura) values (")
                              + fAspas(fUsuarioAtual()) + QStringLiteral(", ") + fAspas(cdTela)
                              + QStringLiteral(", current_timestamp)"),
                          QStringLiteral("delete from SysHistTela where dtAbertura < (current_timestamp - 3)")},
                         contexto, [estado, historicoGravado](bool gravou) {
                             // nothing written (the executor or the log pane told why): the
                             // list stays as read, and no read meets a lost link unasked
                             if (!gravou) {
                                 *estado = 3;
                                 return;
                             }
                             if (std::exchange(*estado, 2) == 1 && historicoGravado)
                                 historicoGravado();
                         });
    // the rights unreadable (the server away, told already): as a code not read
    if (fAbreTela(form, cdTela, cdObj, QString()) == kSQLErro)
        return false;
    if (std::exchange(*estado, 1) == 2 && historicoGravado)
        historicoGravado();
    return true;
}

QStringList fHistoricoTelas()
{
    QStringList lista;
    // the login's read holds the first list of the session
    const QorMatrix m = fLeParteSessao(nullptr, QorParteSessao::Historico, fUsuarioAtual());
    for (const QStringList &l : m)
        lista << l.value(0) + QStringLiteral(" - ") + QString(l.value(1)).remove(u'&');
    return lista;
}

QStringList fTelasAcessoRapido()
{
    QStringList telas;
    // the login's read holds them
    const QorMatrix m = fLeParteSessao(nullptr, QorParteSessao::AcessoRapido, fUsuarioAtual());
    for (const QStringList &l : m)
        if (l.value(1) == QLatin1String("S"))
            telas << l.value(0);
    return telas;
}
