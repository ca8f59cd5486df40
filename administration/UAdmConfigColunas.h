#pragma once
// The per-branch configuration record (ADMCONFIG) as data: one row per column with its
// place on the screen (page, group, caption), its kind, its items and the values a new
// row proposes and an empty combo takes on save, and the registry its code refers to.
// The screen builds its controls, its one-select load (with one left join per code),
// its insert and update and its look-up checks from this table; a new database writes
// its first branch's row from it too.

#include <QList>
#include <QString>
#include <QStringList>

// What the column holds and how its control is made.
enum TpCampoCfg {
    tcTexto,   // edit (tamanho: length limit, 0 none)
    tcLinhas,  // memo
    tcCodigo,  // combo edit, zero-padded to tamanho
    tcSimNao,  // combo "S - SIM" / "N - NÃO"
    tcLetra,   // combo of the listed items
    tcCaixa,   // check box, S / N
    tcDecimal, // numeric edit, casas decimals typed, casasMostra shown
    tcInteiro, // numeric edit without decimals (casasMostra shown)
    tcCnpj,    // 14 characters through a mask: digits or letters, then two check digits
    tcCpf,     // 11 digits through a mask
    tcCep,     // postal code mask, stored unmasked
    tcCor,     // colour text
};

// The registry a code refers to (the kind of its look-up check).
enum TpConsultaCfg {
    tvNenhuma,
    tvFilial,
    tvPrazo,
    tvPlano,
    tvCCusto,
    tvEstoque,
    tvCidade,
    tvCep,
    tvCliFor,
    tvCaixa,
    tvBloco,
    tvCfop,
};

struct TColunaAdmConfig
{
    int ordem;                 // position in the insert
    const char16_t *coluna;    // column and control name
    const char16_t *pagina;    // page object name (nullptr: the header)
    const char16_t *grupo;     // group box caption (nullptr: none)
    const char16_t *rotulo;    // label or check box caption
    TpCampoCfg tipo;
    int tamanho;
    int casas;
    int casasMostra;
    char caso;                 // 'U' upper, 'L' lower, 'A' as typed
    const char16_t *itens;     // combo items joined by "|"
    const char16_t *novo;      // proposed for a branch without a row
    const char16_t *vazioSalvar; // an empty combo takes it on save
    TpConsultaCfg consulta;
    const char16_t *descricao; // description control beside a code
    const char16_t *descricao2; // the city's state
    const char16_t *dica;
    bool mascarado;            // password: shown masked, left out of captured scripts

    QString nome() const { return QString::fromUtf16(coluna); }
    QStringList listaItens() const;
};

// The 227 columns in insert order (the key cdFil first).
const QList<TColunaAdmConfig> &fColunasAdmConfig();
// The column of a name (any case); nullptr when none.
const TColunaAdmConfig *fColunaAdmConfig(const QString &nome);

// The pages in screen order: object name and caption.
struct TPaginaAdmConfig
{
    const char16_t *nome;
    const char16_t *legenda;
    const char16_t *primeiroCampo; // gets the focus after a page jump (nullptr: stays on the trap)
};
const QList<TPaginaAdmConfig> &fPaginasAdmConfig();

// The code fields in the order the checks run.
const QStringList &fOrdemVerificacaoAdmConfig();

// The join alias and the joined table's description columns of a code column.
QString fJuncaoAdmConfig(const TColunaAdmConfig &c, QString &alias, QStringList &descricoes);

// The insert of a branch's row with the values a new row proposes (a new database's
// first branch); every other column NULL.
QString fSQLAdmConfigNovo(const QString &filial, const QList<QPair<QString, QString>> &extras = {});
