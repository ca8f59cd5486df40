/*
 * Looks a region code up in CADREGIAO: the constructor sets table, key and message number, and
 * MontaConsulta, run by the base's Valida, registers both columns and writes the key condition,
 * with the region limit joined to it by "and".
 */
#include "UQorValidacaoClasse.h"

#include "UQorLogin.h"
#include "UQorUtils.h"

TValida_CadRegiao::TValida_CadRegiao(QWidget *form)
    : TValidaQorBase(form)
    , RestringeRegiao(!fRegiaoAtual().isEmpty())
{
    Tabela = QStringLiteral("CADREGIAO");
    CampoChave = QStringLiteral("CDREGIAO");
    Mensagem->Numero = 573;
    ColunaCodigo = new TColunaQorBase(QStringLiteral("CDREGIAO"), Alias, Tabela);
    ColunaDescricao = new TColunaQorBase(QStringLiteral("DEREGIAO"), Alias, Tabela);
}

TValida_CadRegiao::~TValida_CadRegiao()
{
    delete ColunaCodigo;
    delete ColunaDescricao;
}

void TValida_CadRegiao::MontaConsulta()
{
    // A focus control set by the caller is kept.
    if (!ControleFoco)
        ControleFoco = ColunaCodigo->Controle;
    AdicionaColuna(ColunaCodigo);
    AdicionaColuna(ColunaDescricao);
    if (FiltraChave)
        Filtro = Prefixo() + u'.' + CampoChave + QStringLiteral(" = ") + fAspas(Valor);
    if (RestringeRegiao)
        Filtro += fRestricaoRegistro(Prefixo(), QString(), QStringLiteral("R"), QStringLiteral("and"), QString());
}
