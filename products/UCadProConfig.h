#pragma once
// The switches of the product screen, read once when the screen is created and kept
// until it closes: coded system parameters, the one-character switches of the system
// configuration, the user's special rights and the branch's markup, mask and sale stock.
// The load, the checks and the save consult them; the screen's set-up shows and hides by them.

#include "Currency.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

struct TCadProConfig
{
    // The 33 parameter items by their alias (IDIMPORTPRO_DEMASC2/3 and IDCDPROREF_PADRAO2
    // are the second and third values of their rows).
    QHash<QString, QString> params;
    // The 27 switch characters of SYSCONFIG; empty (all off) when one column is NULL.
    QString cdX;
    bool custoCmv = false;
    bool cadastroProdutos = false;
    bool historico = false;
    bool gradeFilial = false;
    Currency peMarkup;
    QString mascara;
    QString estoqueVenda;
    QString mascaraSaldo;
    // Set by the launcher's parameter text "LIMITAR".
    bool limitado = false;

    QString param(const QString &alias) const { return params.value(alias.toUpper()); }
    bool paramLigado(const QString &alias) const { return param(alias) == QLatin1String("S"); }
    // Switch i (1-based) of the configuration string.
    bool posicao(int i) const { return i >= 1 && i <= cdX.size() && cdX.at(i - 1) == u'S'; }

    bool codigoManual() const { return posicao(7); }
    bool solados() const { return posicao(8); }
    bool validaReferencia() const { return posicao(13); }
    bool bloqueiaUnMedPrd() const { return posicao(17); }
    // The identifier products of hierarchy groups (off when the drawing switch is on).
    bool identificadorHierarquia() const { return posicao(18) && !posicao(26); }
    bool referenciaIncrementar() const { return posicao(20); }
    bool pafObrigatorios() const { return paramLigado(QStringLiteral("PAFCAMPOSOBRIGATORIOS")); }
    bool importacao() const { return paramLigado(QStringLiteral("IDIMPORTPRO_MOSTRABOTAO")); }
    bool superResumida() const { return paramLigado(QStringLiteral("CADPRO_SUPER_RESUMIDA")); }
    // The tab "Frutas" is shown.
    bool frutas() const { return paramLigado(QStringLiteral("IDCADPRO_FRUTAS")) && !superResumida(); }
    bool minusculasDescLonga() const { return paramLigado(QStringLiteral("IDUSAMINUSCULO_CADCLIFOR")); }
    bool referenciaEan13() const { return param(QStringLiteral("IDCDPROREF_PADRAO")) == QLatin1String("EAN13"); }
    int digitosReferencia() const;

    // The parameter items as the read sends them, in their order.
    static QStringList itensParametros();
    // The select of the 27 switches joined into cdX.
    static QString sqlConfiguracao();
    // Reads every value for the logged-in user and the current branch.
    static TCadProConfig fLeConfiguracao(QWidget *form);
};
