#include "UCnsSysFil.h"

#include "QorControls.h"
#include "QorLookup.h"
#include "UQorConsulta.h"
#include "UQorSQL.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfCnsSysFil::TfCnsSysFil(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fCnsSysFil"));
    setWindowTitle(QStringLiteral("Consulta de Filiais"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    SG = new TQorLookup(this);
    SG->setObjectName(QStringLiteral("SG"));
    for (const char *titulo : {"Código", "Descrição"})
        SG->Columns()->Add()->Title()->SetCaption(QString::fromUtf8(titulo));
    SG->OnAccept = [this](QObject *) { bOKClick(); };
    SG->OnCancel = [this](QObject *) { bCancelaClick(); };

    bOK = new TQorBitBtn(this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setText(QStringLiteral("&OK"));
    bOK->setToolTip(QStringLiteral("Escolhe o registro selecionado como resultado da consulta"));
    bCancela = new TQorBitBtn(this);
    bCancela->setObjectName(QStringLiteral("bCancela"));
    bCancela->setText(QStringLiteral("&Cancelar"));
    bCancela->setToolTip(QStringLiteral("Cancela a consulta sem escolher um registro"));
    bFind = new TQorBitBtn(this);
    bFind->setObjectName(QStringLiteral("bFind"));
    bFind->setText(QStringLiteral("&Pesquisar..."));
    bFind->setToolTip(QStringLiteral("Abre a tela de pesquisa (Ctrl + F)"));
    connect(bOK, &QPushButton::clicked, this, &TfCnsSysFil::bOKClick);
    connect(bCancela, &QPushButton::clicked, this, &TfCnsSysFil::bCancelaClick);
    connect(bFind, &QPushButton::clicked, this, &TfCnsSysFil::bFindClick);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(bFind);
    botoes->addStretch();
    botoes->addWidget(bOK);
    botoes->addWidget(bCancela);
    auto *v = new QVBoxLayout(this);
    v->addWidget(SG, 1);
    v->addLayout(botoes);
    setFixedSize(420, 320);

    m_usaEmpresa = fSQLValor(this, QStringLiteral("Select (IDUSAEMPRESA) Cdx From SysConfig")).toString().startsWith(u'S');
}

void TfCnsSysFil::AtlzSG()
{
    const QString codigo = !sFiltroExtra.isEmpty() && m_usaEmpresa ? QStringLiteral("cdFilEmp") : QStringLiteral("cdFil");
    const QorMatrix m = fGetMatrixTabela(this, {codigo, QStringLiteral("nmFil")}, QStringLiteral("cadFil"),
                                         sFiltroExtra + QStringLiteral("1=1 order by cdEmp, cdFilEmp, cdFil"));
    SG->SetRowCount(int(m.size()));
    for (int r = 0; r < m.size(); ++r) {
        SG->SetCellText(1, r + 1, m.at(r).value(0));
        SG->SetCellText(2, r + 1, m.at(r).value(1));
    }
    if (!m.isEmpty())
        SG->GoToRow(1);
}

void TfCnsSysFil::bOKClick()
{
    if (SG->CurrentRow() < 1 || SG->CurrentRow() > SG->RowCount())
        return;
    QString texto;
    SG->GetCellText(iColRetorno, SG->CurrentRow(), texto);
    sRetornoConsulta = texto;
    accept();
}

void TfCnsSysFil::bCancelaClick()
{
    reject();
}

void TfCnsSysFil::bFindClick()
{
    SG->ShowSearch(QString());
}

bool TfCnsSysFil::event(QEvent *e)
{
    // every activation fills the list again
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        AtlzSG();
    return QDialog::event(e);
}

void pRegistraConsultas()
{
    pRegistraConsulta(QStringLiteral("CNSSYSFIL"), [](const QorConsultaPedido &p) -> QDialog * {
        auto *f = new TfCnsSysFil;
        f->iColRetorno = p.colunaRetorno;
        f->sFiltroExtra = p.filtro;
        return f;
    });
}
