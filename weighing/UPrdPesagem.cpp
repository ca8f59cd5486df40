#include "UPrdPesagem.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorDigitos.h"
#include "UQorExec.h"
#include "UQorRestricao.h"
#include "UQorSQL.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>

TQorComboEdit *fCampoCodigoPesagem(QWidget *parent, const char *nome)
{
    auto *e = fNomeado(new TQorComboEdit(parent), nome);
    e->setMaxLength(6);
    e->LPadZeros = true;
    return e;
}

TQorEdit *fCampoDescricaoPesagem(QWidget *parent, const char *nome)
{
    auto *e = fNomeado(new TQorEdit(parent), nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setColor(clBtnFace());
    return e;
}

TQorNumericEdit *fCampoPesoPesagem(QWidget *parent, const char *nome, int casas)
{
    auto *e = fNomeado(new TQorNumericEdit(parent), nome);
    e->setDecimalPlaces(casas);
    e->setDisplayFormat(casas == 0 ? QStringLiteral(",0") : QStringLiteral(",0.") + QString(casas, u'0'));
    e->setAlignment(Qt::AlignRight);
    return e;
}

void pCampoPesoAtual(TQorNumericEdit *campo)
{
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus);
    campo->setStyleSheet(QStringLiteral("QLineEdit { color: red; font-size: 26pt; font-weight: bold; }"));
    campo->setMinimumHeight(48);
}

QString fDataSQLCampo(const TQorDateEdit *campo)
{
    try {
        return campo->Date();
    } catch (const EConvertError &) {
        return QString();
    }
}

QString fSQLHoraPesagem(const QString &coluna, const QString &nome)
{
    return QStringLiteral("(case when ") + coluna + QStringLiteral(" is null then null  else  (udf_padl(extract(hour from ")
           + coluna + QStringLiteral("),'0',2) ||   udf_padl(extract(minute from ") + coluna
           + QStringLiteral("),'0',2)) end) ") + nome;
}

void pCampoNumeroPesagem(QLineEdit *campo)
{
    // PRDPESAGEM.nuPesagem is an INTEGER
    pSoDigitos(campo, 9);
}

QString fFiltroNumeroPesagem(const QString &numero, const QString &alias)
{
    const QString coluna = alias.isEmpty() ? QStringLiteral("nuPesagem") : alias + QStringLiteral(".nuPesagem");
    return coluna + QStringLiteral(" = ") + fInteiroSQL(numero);
}

QString fDirIntegracao(QWidget *form)
{
    QString pasta =
        fSQLValor(form, QStringLiteral("select dePathInteg from sysconfig where cdconfig is not null")).toString().trimmed();
    if (pasta.isEmpty()) {
        qordialogs::warn(form, QStringLiteral("Diretório de integração está em branco"));
        return QString();
    }
    // a folder written the Windows way still names the same folder here
    pasta.replace(u'\\', u'/');
    if (!QFileInfo(pasta).isDir())
        QDir().mkdir(pasta);
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    return pasta;
}

QString fArquivoPeso(const QString &dirIntegracao)
{
    return dirIntegracao + QStringLiteral("peso.txt");
}

QByteArray fTextoArquivoPeso(Currency peso, int decimais)
{
    const int casas = qMax(0, decimais);
    // Currency keeps four places: further ones can only be zeros
    QString texto = peso.rounded(qMin(casas, 4)).toString(qMin(casas, 4));
    if (casas > 4)
        texto += QString(casas - 4, u'0');
    return texto.toLatin1() + "\r\n";
}

bool fGravaArquivoPeso(const QString &dirIntegracao, Currency peso, int decimais, QString *erro)
{
    QSaveFile arquivo(fArquivoPeso(dirIntegracao));
    const QByteArray linha = fTextoArquivoPeso(peso, decimais);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(linha) != linha.size() || !arquivo.commit()) {
        if (erro)
            *erro = arquivo.errorString();
        arquivo.cancelWriting();
        return false;
    }
    return true;
}

bool pGravaArquivoPeso(QWidget *form, const QString &dirIntegracao, Currency peso, int decimais)
{
    if (fGravaArquivoPeso(dirIntegracao, peso, decimais))
        return true;
    qordialogs::warn(form, QStringLiteral("Não foi possível gravar o arquivo com o peso!"));
    return false;
}

bool pExcluiPesagem(QWidget *form, TQorXolla *xolla, const QString &numero)
{
    if (!fSenhaLiberacao(form, QStringLiteral("SYS"), QString())) {
        qordialogs::inform(form, QStringLiteral("Para excluir é preciso digitar a senha"));
        return false;
    }
    if (fSQLDelete(form, QStringLiteral("prdPesagem"), fFiltroNumeroPesagem(numero), true) != QorExecOk) {
        if (xolla)
            xolla->Erro = true;
        return false;
    }
    if (xolla)
        xolla->Limpar(xolla);
    return true;
}
