#include "UCnsPrdPesagemSQL.h"

#include "UQorDigitos.h"
#include "UQorUtils.h"

namespace {

// Newest first. An index serves an order in one direction only, so the select walks the
// weighings by date and number both descending (no sort of every weighing on each open);
// weighings of one same moment follow each other in that number order too, newest first,
// so that the numbers read down in order.
const QString kOrdem = QStringLiteral("order by p.dtPesagem desc, p.nuPesagem desc ");

void peca(QString &s, const QString &valor, const char *inicio)
{
    if (!valor.trimmed().isEmpty())
        s += QLatin1String(inicio) + fAspas(valor.trimmed()) + QStringLiteral(" and ");
}

// A day range on a timestamp, written on the column itself so that its index bounds the
// walk: from the first day's midnight to before the midnight after the last day.
QString datas(const QString &coluna, const QString &ini, const QString &fim)
{
    QString s;
    if (!ini.trimmed().isEmpty())
        s += coluna + QStringLiteral(" >= cast(") + fAspas(ini.trimmed()) + QStringLiteral(" as date) and ");
    if (!fim.trimmed().isEmpty())
        s += coluna + QStringLiteral(" < cast(") + fAspas(fim.trimmed()) + QStringLiteral(" as date) + 1 and ");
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
