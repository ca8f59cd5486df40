/*
 * Supplies the filter fields and events that the weighing look-ups build on. A derived constructor
 * calls the builders in the order its filter rows should appear, then Termina. The fields share
 * one XollaMain, whose search and clear events come back to Pesquisar and Limpar, while leaving a
 * code field runs ValidaCampos, which reports through XollaMain->Erro. A refresh goes through
 * AtualizaPedida to the derived AtlzSG, which hands its statement to Abre.
 */
#include "UCnsPrdPesagem.h"

#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "QorXolla.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

TfCnsPrdPesagemBase::TfCnsPrdPesagemBase(const QString &nomeForm, const QString &titulo,
                                         const QList<TQorColunaCns> &colunas, QWidget *parent)
    : TfCnsGradeBase(nomeForm, titulo, QStringLiteral("gdPesagem"), colunas, parent)
{
    gdPesagem = Grade;
    // Must come before any filter is built: CriaData and codigo copy the XollaMain pointer into
    // their fields, and it is null until this call.
    CriaXolla();
    XollaMain->OnPesquisar = [this](QObject *s) { Pesquisar(s); };
    XollaMain->OnLimpar = [this](QObject *s) { Limpar(s); };
}

QString TfCnsPrdPesagemBase::DataFiltro(const TQorDateEdit *e)
{
    try {
        return e->Date();
    } catch (const EConvertError &) {
        // the field refuses such a text when left; one restored from a layout adds nothing
        return QString();
    }
}

TQorDateEdit *TfCnsPrdPesagemBase::CriaData(const char *nome)
{
    auto *d = new TQorDateEdit;
    d->setObjectName(QString::fromLatin1(nome));
    d->XollaMain = XollaMain;
    d->setMaximumWidth(100);
    return d;
}

void TfCnsPrdPesagemBase::AdicionaPeriodo(const QString &rotulo, TQorDateEdit *ini, TQorDateEdit *fim)
{
    auto *ate = new TQorLabel(QStringLiteral(" até "));
    ate->setMaximumWidth(ate->sizeHint().width());
    AdicionaFiltro(rotulo, {ini, ate, fim});
}

TQorComboEdit *TfCnsPrdPesagemBase::codigo(const char *nome)
{
    auto *c = new TQorComboEdit;
    c->setObjectName(QString::fromLatin1(nome));
    c->setMaxLength(6);
    c->LPadZeros = true;
    c->XollaMain = XollaMain;
    c->setMaximumWidth(80);
    // Pesquisar and ValidaCampos tell the fields apart by comparing the sender, so a further code
    // filter needs a branch in both.
    c->OnButtonClick = [this](QObject *s) { Pesquisar(s); };
    c->OnExit = [this](QObject *s) { ValidaCampos(s); };
    return c;
}

TQorEdit *TfCnsPrdPesagemBase::descricao(const char *nome)
{
    auto *e = new TQorEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setEnabled(false);
    return e;
}

void TfCnsPrdPesagemBase::CriaProduto()
{
    cdPro = codigo("cdPro");
    dePro = descricao("dePro");
    AdicionaFiltro(QStringLiteral("Produto:"), {cdPro, dePro});
}

void TfCnsPrdPesagemBase::CriaCliFor()
{
    cdCliFor = codigo("cdCliFor");
    nmCliFor = descricao("nmCliFor");
    AdicionaFiltro(QStringLiteral("Fornecedor/Cliente:"), {cdCliFor, nmCliFor});
}

void TfCnsPrdPesagemBase::Termina(int largura, int altura)
{
    CriaRefazLista();
    gdPesagem->OnAtualiza = [this](QObject *) { AtualizaPedida(); };
    Monta(gdPesagem, largura, altura);
}

void TfCnsPrdPesagemBase::Abre(const QString &sql, const QList<QPair<QString, QString>> &formatos)
{
    // The result is not tested: after a failed open the formats are still set and the focus still
    // moves to the empty list.
    AbreSQL(sql);
    for (const auto &f : formatos)
        DefineFormato(f.first, f.second);
    pFocaControle(gdPesagem);
}

void TfCnsPrdPesagemBase::ValidaCampos(QObject *sender)
{
    // Reset before any early return, so a failure from an earlier exit does not outlast the code
    // that caused it.
    XollaMain->Erro = false;
    if (XollaMain->Situacao == stLim)
        return;
    TQorComboEdit *campo = nullptr;
    TQorEdit *nome = nullptr;
    QString coluna, tabela, chave;
    int mensagem = 0;
    // The second test matters because a screen that skips a builder leaves that pointer null, and
    // a null sender would otherwise match it.
    if (sender == cdPro && cdPro) {
        campo = cdPro;
        nome = dePro;
        coluna = QStringLiteral("dePro");
        tabela = QStringLiteral("cadPro");
        chave = QStringLiteral("cdPro = ");
        mensagem = 504;
    } else if (sender == cdCliFor && cdCliFor) {
        campo = cdCliFor;
        nome = nmCliFor;
        coluna = QStringLiteral("nmCliFor");
        tabela = QStringLiteral("cadCliFor");
        chave = QStringLiteral("cdCliFor = ");
        mensagem = 511;
    } else {
        return;
    }
    // Cleared before the read, so an emptied or unknown code never keeps the previous description
    // beside it.
    nome->clear();
    if (campo->Text().trimmed().isEmpty())
        return;
    // For product 000012 the condition becomes cdPro = '000012', and the dePro read goes straight
    // into the description field.
    const int r = fSQLSelect(this, {coluna}, tabela, chave + fAspas(campo->Text()), {nome});
    if (r == kSQLSemRegistro) {
        pMensagem(this, campo, 1, mensagem);
        XollaMain->Erro = true;
    } else if (r == kSQLErro) {
        // A failed read raises the flag too, but the "not found" message is kept for a code that
        // has no row.
        XollaMain->Erro = true;
    }
}

void TfCnsPrdPesagemBase::Pesquisar(QObject *sender)
{
    if (sender == cdPro && cdPro)
        pConsulta(this, QStringLiteral("CnsCadPro"), cdPro, 1);
    else if (sender == cdCliFor && cdCliFor)
        pConsulta(this, QStringLiteral("CnsCadCliFor"), cdCliFor, 1);
}

void TfCnsPrdPesagemBase::Limpar(QObject *)
{
    pLimpaCampos(this, {this}, PrimeiroFiltro());
}

void TfCnsPrdPesagemBase::FormClose()
{
    SDS->Close();
    if (GuardaLayout())
        pSalvaLkpCfg(this, NomeLayout(), true);
}
