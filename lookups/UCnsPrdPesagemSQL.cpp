#include "UCnsPrdPesagemSQL.h"

#include "UQorDigitos.h"
#include "UQorUtils.h"

namespace {

const QString kOrdem = QStringLiteral("order by p.dtPesagem desc, p.nuPesagem ");

void peca(QString &s, const QString &valor, const char *inicio)
{
    if (!valor.trimmed().isEmpty())
        s += QLatin1String(inicio) + fAspas(valor.trimmed()) + QStringLiteral(" and ");
}

QString datas(const QString &coluna, const QString &ini, const QString &fim)
{
    QString s;
    const QString col = QStringLiteral("cast(") + coluna + QStringLiteral(" as date) ");
    if (!ini.trimmed().isEmpty())
        s += col + QStringLiteral(">= ") + fAspas(ini.trimmed()) + QStringLiteral(" and ");
    if (!fim.trimmed().isEmpty())
        s += col + QStringLiteral("<= ") + fAspas(fim.trimmed()) + QStringLiteral(" and ");
    return s;
}

} // namespace

QString fSQLCnsPrdPesagemEtiq(const QorFiltroPesagem &f)
{
    QString w;
    if (!f.numero.trimmed().isEmpty())
        w += QStringLiteral("p.nuPesagem = ") + fInteiroSQL(f.numero) + QStringLiteral(" and ");
    w += datas(QStringLiteral("p.dtPesagem"), f.dtIni, f.dtFim);
    peca(w, f.cdCliFor, "p.cdClifor = ");
    peca(w, f.cdPro, "p.cdPro = ");
    return QStringLiteral("select p.nuPesagem, p.dtPesagem, (p.cdCliFor ||' - '|| cli.nmCliFor) nmCliFor, p.nuLote, "
                          "p.qtMilheiro, (p.cdPro ||' - '|| pro.dePro) dePro, p.qtPesagem, p.vlPesoTar, "
                          "(p.qtPesagem - p.vlPesoTar) qtLiquido from prdPesagem p "
                          "left join cadCliFor cli on (cli.cdCliFor = p.cdCliFor) "
                          "left join cadPro pro on (pro.cdPro = p.cdPro) where ")
           + w + QStringLiteral(" 1=1 ") + kOrdem;
}

QString fSQLCnsPrdPesagemTransp(const QorFiltroPesagem &f, bool expedicao, const QString &filtroExtra)
{
    QString w = datas(QStringLiteral("p.dtPesagem"), f.dtIni, f.dtFim);
    w += datas(QStringLiteral("p.dtFecha"), f.dtSaidaIni, f.dtSaidaFim);
    peca(w, f.cdCliFor, "p.cdClifor = ");
    peca(w, f.cdPro, "p.cdPro = ");
    return QStringLiteral("select p.nuPesagem, p.nuPlaca, p.nuPlaca2, (p.cdPro ||' - '|| pro.dePro) dePro, "
                          "(p.cdCliFor ||' - '|| cli.nmCliFor) nmCliFor, p.dtPesagem, p.qtPesagem, p.dtFecha, p.qtSaida, ")
           + (expedicao ? QStringLiteral("(p.qtSaida - p.qtPesagem) qtLiquido ")
                        : QStringLiteral("(p.qtPesagem - p.qtSaida) qtLiquido "))
           + QStringLiteral("from prdPesagem p left join cadCliFor cli on (cli.cdCliFor = p.cdCliFor) "
                            "left join cadPro pro on (pro.cdPro = p.cdPro) where ")
           + w + QStringLiteral(" 1=1 ") + filtroExtra + QStringLiteral(" ") + kOrdem;
}

QString fSQLCnsPrdPesagemTimer(const QorFiltroPesagem &f)
{
    QString w = datas(QStringLiteral("p.dtPesagem"), f.dtIni, f.dtFim);
    peca(w, f.cdPro, "p.cdPro = ");
    return QStringLiteral("select p.nuPesagem, p.dtPesagem, (p.cdPro ||' - '|| pro.dePro) dePro, p.qtPesagem "
                          "from prdPesagem p left join cadPro pro on (pro.cdPro = p.cdPro) where ")
           + w + QStringLiteral(" 1=1 ") + kOrdem;
}
