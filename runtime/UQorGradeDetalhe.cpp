/*
 * Ties one grid to one detail table: the grid's events arrive here and become selects, inserts,
 * updates and deletes for the record on the form. The screen sets the public fields and registers
 * columns and checks beforehand; Salvar then saves the record and checks the row in the configured
 * order, numbers a new row and writes it through gravaLinha. The grid's Situacao decides between
 * insert and update, and its Erro carries the outcome back, so a step that refuses must leave it
 * true.
 */
#include "UQorGradeDetalhe.h"

#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorCadastro.h"
#include "UQorGridFill.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

TQorGradeDetalhe::TQorGradeDetalhe(TfQorCadastro *form, TQorGrid *grid)
    : QObject(form)
    , m_form(form)
    , m_grid(grid)
{
    grid->XollaMain = form->XollaMain;
    grid->OnAtualizaGrid = [this](QObject *s) { AtualizaGrid(s); };
    grid->OnValidaGrid = [this](QObject *s, QChar t, int o, int i) { ValidaGrid(s, t, o, i); };
    grid->OnSalvar = [this](QObject *s) { Salvar(s); };
    grid->OnExcluir = [this](QObject *s) { Excluir(s); };
    grid->OnRowEnter = [this](QObject *s, int o, int &n) { RowEnter(s, o, n); };
    form->pAdicionaGrade(this);
}

void TQorGradeDetalhe::pAdicionaColuna(int coluna, const QString &campo, TpValor tipo)
{
    m_colunas << TColuna{coluna, campo, tipo, {}};
}

void TQorGradeDetalhe::pAdicionaColuna(const QString &campo, std::function<QString(int linha)> valor)
{
    m_colunas << TColuna{0, campo, tvTexto, std::move(valor)};
}

void TQorGradeDetalhe::pAdicionaVerificacao(int coluna, TVerificacao verificacao)
{
    m_checks << TCheck{coluna, std::move(verificacao)};
}

// Read afresh at each call, so a code the record got while being saved is already used when its
// row is written.
QString TQorGradeDetalhe::fChaveRegistro() const
{
    return ChaveRegistro ? TfQorCadastro::fValorCampo(ChaveRegistro) : m_form->fValorChave();
}

QString TQorGradeDetalhe::fChaveLinha(int linha) const
{
    return m_grid->AsStr(ColunaChaveLinha, linha);
}

QString TQorGradeDetalhe::fValorColuna(int coluna, int linha, TpValor tipo) const
{
    QString texto;
    switch (tipo) {
    case tvData:
        m_grid->GetAsDatSQL(coluna, linha, texto);
        break;
    case tvNumero:
        m_grid->GetAsFltSQL(coluna, linha, texto);
        break;
    case tvTexto:
        m_grid->GetAsStr(coluna, linha, texto);
        break;
    case tvMarca:
        texto = m_grid->GetAsBln(coluna, linha) ? QStringLiteral("S") : QStringLiteral("N");
        break;
    }
    return texto;
}

// Numbering, update, delete and the default load share this condition, which keeps the rows of
// other records out of reach.
QString TQorGradeDetalhe::filtroRegistro() const
{
    return CampoRegistro + QStringLiteral(" = ") + fAspas(fChaveRegistro());
}

void TQorGradeDetalhe::AtualizaGrid(QObject *)
{
    if (ComplementoCarga) {
        // The screen's text replaces the default filter too, so it must itself limit the rows to
        // the record.
        pPreencheGridSQL(m_form, m_grid, CamposCarga, ComplementoCarga());
        return;
    }
    QString filtro = filtroRegistro();
    if (!Ordem.isEmpty())
        filtro += QStringLiteral(" order by ") + Ordem;
    pPreencheGrid(m_form, m_grid, CamposCarga, Tabela, filtro);
}

void TQorGradeDetalhe::ValidaGrid(QObject *, QChar idType, int itemOut, int itemIn)
{
    m_grid->Erro = false;
    for (const TCheck &c : std::as_const(m_checks)) {
        // A check on column 2 runs on 'C' with itemOut 2, is skipped with itemOut 3, and runs on
        // any 'R'.
        if (c.coluna != kTodasColunas && idType != u'R' && !(idType == u'C' && itemOut == c.coluna))
            continue;
        if (!c.verificacao(idType, itemOut, itemIn)) {
            m_grid->Erro = true;
            // a row refused for one of its cells leaves the cursor on that cell, to be typed
            if (idType == u'R' && c.coluna > 0 && c.coluna != m_grid->CurrentCol()
                && c.coluna <= m_grid->Columns()->Count() && m_grid->Columns()->Items(c.coluna - 1)->Visible()) {
                m_grid->HideEditor();
                m_grid->GoToCol(c.coluna);
            }
            // The first failure ends the call: neither the later checks nor AposVerificacoes run.
            return;
        }
    }
    if (AposVerificacoes)
        AposVerificacoes(idType);
}

bool TQorGradeDetalhe::salvaRegistro()
{
    TQorXolla *x = m_form->XollaMain;
    // without a record (no key left yet) a row has nothing to belong to
    if (x->Situacao != stInc && x->Situacao != stAlt)
        return false;
    x->ConfirmarSalvar = false;
    x->Salvar(m_grid);
    x->ConfirmarSalvar = true;
    // a record the database did not take leaves no key for the row either
    return !x->Erro && x->Situacao == stAlt;
}

// Answers 0 for success. Fields and values grow in step, so each value stands at the position of
// its field.
int TQorGradeDetalhe::gravaLinha(int linha)
{
    QStringList campos;
    QVariantList valores;
    for (const TColuna &c : std::as_const(m_colunas)) {
        campos << c.campo;
        valores << (c.valor ? c.valor(linha) : fValorColuna(c.coluna, linha, c.tipo));
    }
    if (m_grid->Situacao == gsInc) {
        // Prepended in this order, the record key ends up first and the row key second, ahead of
        // the registered columns.
        campos.prepend(CampoChaveLinha);
        valores.prepend(fChaveLinha(linha));
        campos.prepend(CampoRegistro);
        valores.prepend(fChaveRegistro());
        return fSQLInsert(m_form, Tabela, campos, valores, true);
    }
    // a row that is nothing but its key has nothing to update
    if (campos.isEmpty())
        return 0;
    return fSQLUpdate(m_form, Tabela, campos, valores,
                      filtroRegistro() + QStringLiteral(" and ") + CampoChaveLinha + QStringLiteral(" = ") +
                          fAspas(fChaveLinha(linha)),
                      true);
}

void TQorGradeDetalhe::Salvar(QObject *)
{
    m_grid->Erro = false;
    // Called at most once per save, on one side or the other of the record's save. ValidaGrid
    // clears Erro itself, and AntesSalvar is asked only about a row whose checks passed.
    auto verifica = [this] {
        ValidaGrid(m_grid, u'R', 999, 999);
        if (!m_grid->Erro && AntesSalvar && !AntesSalvar())
            m_grid->Erro = true;
        return !m_grid->Erro;
    };
    if (VerificaAntesDoRegistro && !verifica())
        return;
    if (SalvaRegistroAntes && !salvaRegistro()) {
        m_grid->Erro = true;
        return;
    }
    if (!VerificaAntesDoRegistro && !verifica())
        return;
    const int linha = m_grid->CurrentRow();
    const bool nova = m_grid->Situacao == gsInc;
    int r;
    try {
        if (nova && NumeraLinha) {
            const QString maximo = fSQLValor(m_form, QStringLiteral("select max(%1) %1 from %2 where %3")
                                                         .arg(CampoChaveLinha, Tabela, filtroRegistro()))
                                       .toString()
                                       .trimmed();
            // The number goes into the cell because gravaLinha reads the row key from there; with
            // width 2, a maximum of 07 gives 08.
            m_grid->SetCellText(ColunaChaveLinha, linha, fProximoCodigo(maximo, LarguraLinha));
        }
        if (nova && AntesInserir && !AntesInserir(linha)) {
            m_grid->Erro = true;
            return;
        }
        r = gravaLinha(linha);
    } catch (const std::runtime_error &e) {
        // a stored number that is no number: nothing was written
        qordialogs::error(m_form, QString::fromUtf8(e.what()));
        m_grid->Erro = true;
        return;
    }
    if (r != 0) {
        // the row stays pending; a new row gives back the number that was never stored
        if (nova && NumeraLinha)
            m_grid->SetCellText(ColunaChaveLinha, linha, QString());
        if (AoFalhar)
            AoFalhar();
        // Set after AoFalhar, so the grid sees the failure whatever the hook did to Erro.
        m_grid->Erro = true;
        return;
    }
    // From here the row counts as stored; left at gsInc, its next save would insert it a second
    // time.
    m_grid->Situacao = gsAlt;
    // The update finds its row by this cell, so a key edited later would miss the stored row or
    // hit another.
    if (TravaChaveLinha && ColunaChaveLinha > 0)
        m_grid->Columns()->Items(ColunaChaveLinha - 1)->SetReadOnly(true);
    if (AposSalvar)
        AposSalvar();
}

void TQorGradeDetalhe::Excluir(QObject *)
{
    const int linha = m_grid->CurrentRow();
    if (AntesExcluir && !AntesExcluir(linha)) {
        m_grid->Erro = true;
        return;
    }
    // Both keys are needed: a numbered row's key repeats from record to record.
    const int r = fSQLDelete(m_form, Tabela,
                             filtroRegistro() + QStringLiteral(" and ") + CampoChaveLinha + QStringLiteral(" = ") +
                                 fAspas(fChaveLinha(linha)),
                             true);
    m_grid->Erro = r != 0;
    if (r == 0 && AposExcluir)
        AposExcluir();
}

void TQorGradeDetalhe::RowEnter(QObject *, int, int &)
{
    // The flag belongs to the whole column, so it is set anew for the row entered: locked on a
    // stored row, open on a new one.
    if (TravaChaveLinha && ColunaChaveLinha > 0 && ColunaChaveLinha <= m_grid->Columns()->Count())
        m_grid->Columns()->Items(ColunaChaveLinha - 1)->SetReadOnly(m_grid->Situacao == gsAlt);
}
