// The product text import: a generated file (default 10,000 lines, each a new tinted
// product over 20 bases and 40 colorants) through the screen's import routine, against
// the statements such a run writes, run directly on the database layer in one transaction.

#include "BenchSupport.h"
#include "QorDialogs.h"
#include "UCadPro.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

QString linha(int i)
{
    const QString base = QStringLiteral("B%1").arg(i % 20);
    const QString c1 = QStringLiteral("C%1").arg(i % 40), c2 = QStringLiteral("C%1").arg((i + 7) % 40);
    QStringList f{QStringLiteral("1"), QString::number(100000 + i), QString(), QStringLiteral("ACRILICO"),
                  QStringLiteral("3600"), QStringLiteral("FOSCO"), c1, c2, QString(), QString(), QString(),
                  QStringLiteral("10"), QStringLiteral("5,5"), QStringLiteral("0"), QStringLiteral("0"),
                  QStringLiteral("0"), QString(), QString(), QStringLiteral("0"), QStringLiteral("50"), QString(),
                  QStringLiteral("20"), QString(), QString(), base};
    return f.join(u';') + u';';
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = bench::intArg(argc, argv, 1, 10000);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    bench::execAll(db,
                   {"update or insert into admconfig (cdfil, demasc, pemarkup, cdestvnd) values ('01', '9.99.99999', 20, '01') matching (cdfil)",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('000001', 'G', 'G', '2')",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('000002', 'G', 'G', '2.01')",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('000003', 'G', 'G', '2.02')",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('000004', 'G', 'G', '2.03')",
                    "update or insert into sysparam (cdparam, vlparam1, vlparam2, vlparam3) values ('IDIMPORTPRO_DEMASC', '2.01', "
                    "'2.02', '2.03') matching (cdparam)"});
    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    int caixas = 0;
    qordialogs::ScopedPresenter presenter(QorMessagePresenter([&caixas](const QorMessageRequest &) {
        ++caixas;
        return QorAnswer::Yes;
    }));

    const QString arquivo = banco.dir().filePath(QStringLiteral("importa.txt"));
    {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write("RECORDID\r\n");
        for (int i = 0; i < n; ++i)
            f.write((linha(i) + QStringLiteral("\r\n")).toLatin1());
    }

    TfCadPro tela;
    tela.show();
    QElapsedTimer t;
    t.start();
    const bool ok = tela.fImportaArquivo(arquivo);
    const qint64 msImporta = std::max<qint64>(1, t.elapsed());
    if (!ok) {
        std::fprintf(stderr, "import failed\n");
        return 1;
    }

    // the same writes, raw: base and colorants once, then per line the finished product,
    // its cost row and its composition rebuilt
    t.restart();
    {
        fb::Transaction tr(db);
        auto exec = [&](const QString &sql) {
            fb::Statement st(db, tr, sql);
            st.execute();
        };
        auto sel = [&](const QString &sql) {
            fb::Statement st(db, tr, sql);
            st.execute();
            st.fetch();
        };
        int codigo = 900000;
        for (int b = 0; b < 20; ++b)
            exec(QStringLiteral("insert into cadpro (cdpro, depro, demasc, cdbase, tppro, tpclasspro) values ('%1', "
                                "'BASE', '3.02.%2', 'R%3', 'P', 'B')")
                     .arg(++codigo)
                     .arg(b + 1, 5, 10, QLatin1Char('0'))
                     .arg(b));
        for (int c = 0; c < 40; ++c)
            exec(QStringLiteral("insert into cadpro (cdpro, depro, demasc, cdcorante, tppro, tpclasspro) values ('%1', "
                                "'CORANTE', '3.03.%2', 'R%3', 'P', 'Y')")
                     .arg(++codigo)
                     .arg(c + 1, 5, 10, QLatin1Char('0'))
                     .arg(c));
        for (int i = 0; i < n; ++i) {
            const QString pro = QString::number(++codigo);
            sel(QStringLiteral("Select Cdpro From CadPro p where Coalesce(P.CdColor,'') = '' and p.CdBase = 'R%1'")
                    .arg(i % 20));
            sel(QStringLiteral("Select Cdpro From CadPro p where p.CdCorante = 'R%1'").arg(i % 40));
            sel(QStringLiteral("Select Cdpro From CadPro p where p.CdCorante = 'R%1'").arg((i + 7) % 40));
            sel(QStringLiteral("Select Cdpro From CadPro p where (Coalesce(p.CdBase,'') || ';' || "
                               "Coalesce(p.CdColor,'')) = 'R%1;%2'")
                    .arg(i % 20)
                    .arg(i));
            exec(QStringLiteral("insert into cadpro (cdpro, depro, demasc, cdbase, cdcolor, tppro, vlvenda) values "
                                "('%1', 'ACABADO', '3.01.%2', 'R%3', '%4', 'P', 50)")
                     .arg(pro)
                     .arg(i + 1, 5, 10, QLatin1Char('0'))
                     .arg(i % 20)
                     .arg(i));
            sel(QStringLiteral("select rvlcstpro from ftcustopro('adm', '01', '01', '%1', 'X', 'N')").arg(pro));
            exec(QStringLiteral("insert into estmov (cdfil, cdest, tpmov, cdpro, qtpro, vlpro, idaltcst) values ('01', "
                                "'01', 'E', '%1', 0, 20, 'S')")
                     .arg(pro));
            exec(QStringLiteral("delete from cadcomp where cdpro = '%1'").arg(pro));
            for (int s = 1; s <= 3; ++s)
                exec(QStringLiteral("insert into cadcomp (cdpro, nuseq, cdcomp, qtcomp) values ('%1', '0%2', '900001', "
                                    "1)")
                         .arg(pro)
                         .arg(s));
        }
        tr.commit();
    }
    const qint64 msBruto = std::max<qint64>(1, t.elapsed());

    std::printf("product import, %d lines: %lld ms, %.0f lines/s\n", n, static_cast<long long>(msImporta),
                n * 1000.0 / double(msImporta));
    std::printf("raw statements:            %lld ms, %.0f lines/s\n", static_cast<long long>(msBruto),
                n * 1000.0 / double(msBruto));
    std::printf("ratio import/raw: %.2f (goal: at most 3)\n", double(msImporta) / double(msBruto));
    std::printf("message boxes: %d\n", caixas);
    return 0;
}
