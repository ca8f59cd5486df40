// The product screen's save: new products saved from a filled screen (checks, insert
// through the value object, branch row, audit) and updates of existing ones, against the
// same statements run directly on the database layer, one transaction each, in one run.
// Also one product's load by its code against the same reads run raw.

#include "BenchCadPro.h"
#include "BenchSupport.h"
#include "FbObserver.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "UCadPro.h"
#include "UCadPro_p.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Empty constants are NULL to the database, as the executor rewrites them (the bench's
// texts hold no quote inside a value).
QString nulos(QString c)
{
    return c.replace(QStringLiteral("''"), QStringLiteral("NULL"));
}

void executa(fb::Attachment &db, const QStringList &comandos)
{
    fb::Transaction tr(db);
    for (const QString &c : comandos) {
        fb::Statement st(db, tr, nulos(c));
        st.execute();
    }
    tr.commit();
}

QString hierarquia(int grupo, int i)
{
    return QStringLiteral("%1.01.%2").arg(grupo).arg(i + 1, 4, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = bench::intArg(argc, argv, 1, 1000);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    bench::execAll(db,
                   {"update or insert into admconfig (cdfil, demasc, pemarkup) values ('01', '9.99.9999', 20)",
                    "insert into cadunmed (cdunmed, deunmed) values ('UN', 'UNIDADE')",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('000001', 'G', 'G', '1')",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('000002', 'G', 'G', '1.01')",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('000003', 'G', 'G', '2')",
                    "insert into cadpro (cdpro, depro, tppro, demasc) values ('000004', 'G', 'G', '2.01')"});
    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    // no one answers boxes here: count them instead
    int caixas = 0;
    qordialogs::ScopedPresenter presenter(QorMessagePresenter([&caixas](const QorMessageRequest &) {
        ++caixas;
        return QorAnswer::Yes;
    }));

    TfCadPro tela;
    TfCadProPrivate *d = bench::showFilledProductScreen(tela);

    // screen inserts (group 1) and raw inserts (group 2) alternate in blocks, the one that
    // goes first swapping every block
    const int bloco = 100;
    qint64 tela1 = 0, cru1 = 0, tela2 = 0, cru2 = 0;
    QElapsedTimer t;
    QStringList codigosTela, codigosCru;
    for (int inicio = 0; inicio < n; inicio += bloco) {
        const int fim = qMin(n, inicio + bloco);
        QList<QStringList> crus;
        // the raw rows are written once to learn the codes the screen's generator gives
        // them, then removed and timed again; this runs after the screen's saves of the block
        // when those go first, so the screen never takes a code the raw rows will reuse
        auto prepara = [&] {
            QStringList desteBloco;
            for (int i = inicio; i < fim; ++i) {
                tela.XollaMain->Situacao = stInc;
                d->cdPro->setText(QString());
                d->deMasc->setText(hierarquia(2, i));
                QString insert;
                tela.fGeraInsert(insert);
                codigosCru << d->cdPro->Text();
                desteBloco << QLatin1Char('\'') + d->cdPro->Text() + QLatin1Char('\'');
                crus << QStringList{insert,
                                    QStringLiteral("insert into CadProFil (cdProduto, CdFilial, IdMostrar) values ( '")
                                        + d->cdPro->Text() + QStringLiteral("','01','S')")};
                executa(db, crus.last()); // the next generated code must see this one
            }
            const QString lista = desteBloco.join(QLatin1Char(','));
            executa(db, {QStringLiteral("delete from cadprofil where cdproduto in (") + lista + QStringLiteral(")"),
                         QStringLiteral("delete from cadpro where cdpro in (") + lista + QStringLiteral(")")});
        };
        auto cru = [&] {
            prepara();
            t.start();
            for (const QStringList &c : crus)
                executa(db, c);
            cru1 += t.nsecsElapsed();
        };
        auto peloTela = [&] {
            t.start();
            for (int i = inicio; i < fim; ++i)
                codigosTela << bench::saveNewProduct(tela, hierarquia(1, i));
            tela1 += t.nsecsElapsed();
        };
        // the road that goes first swaps every block
        bench::inTurn(inicio / bloco, cru, peloTela);
    }
    // updates: the same product rows again
    for (int inicio = 0; inicio < n; inicio += bloco) {
        const int fim = qMin(n, inicio + bloco);
        QStringList crus;
        for (int i = inicio; i < fim; ++i) {
            d->cdPro->setText(codigosCru.value(i));
            d->deMasc->setText(hierarquia(2, i));
            crus << d->sqlUpdate(tela.XollaMain);
        }
        auto cru = [&] {
            t.start();
            for (const QString &c : crus)
                executa(db, {c});
            cru2 += t.nsecsElapsed();
        };
        auto peloTela = [&] {
            t.start();
            for (int i = inicio; i < fim; ++i) {
                tela.XollaMain->Situacao = stAlt;
                d->cdPro->setText(codigosTela.value(i));
                d->deMasc->setText(hierarquia(1, i));
                tela.XollaMainSalvar(tela.XollaMain);
            }
            tela2 += t.nsecsElapsed();
        };
        bench::inTurn(inicio / bloco, cru, peloTela);
    }

    // one product's load by its code, against its reads run raw: the selects the load
    // prepares (caught once), each opened on the connection's kept read transaction and
    // read to its end as text; the roads alternate, the one that goes first swapping
    QStringList leituras;
    fb::setPrepareObserver([&leituras](const QString &sql) {
        // statements with parameters are prepared once per connection: not read raw
        if (sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive) && !sql.contains(u'?'))
            leituras << sql;
    });
    d->cdPro->setText(codigosTela.value(0));
    tela.ValidaCampos(d->cdPro);
    fb::setPrepareObserver(nullptr);
    int linhasCruas = 0;
    int carga = 0;
    const bench::Alternated cargas = bench::alternateTimed(
        5, 50,
        [&] {
            d->cdPro->setText(codigosTela.value(carga++ % n));
            tela.ValidaCampos(d->cdPro);
        },
        [&] {
            linhasCruas = 0;
            for (const QString &sql : leituras)
                linhasCruas += bench::readToEnd(db, sql);
        });
    const double cargaTela = double(bench::median(cargas.first)) / 1e6;
    const double cargaCrua = double(bench::median(cargas.second)) / 1e6;

    auto linha = [n](const char *o, qint64 tl, qint64 cr) {
        std::printf("%s: %d, one transaction each\n", o, n);
        std::printf("  raw (platform/firebird): %8.1f ms total, %7.1f us each\n", cr / 1e6, cr / 1e3 / n);
        std::printf("  screen save:             %8.1f ms total, %7.1f us each\n", tl / 1e6, tl / 1e3 / n);
        std::printf("  ratio: %.2fx (goal at most 3x)\n", double(tl) / double(cr));
    };
    linha("inserts", tela1, cru1);
    linha("updates", tela2, cru2);
    std::printf("load of one product (median of 50): %.2f ms (goal under 15 ms)\n", cargaTela);
    std::printf("  its %lld selects run raw, %d rows read: %.2f ms; ratio %.2fx (goal at most 3x)\n",
                qint64(leituras.size()), linhasCruas, cargaCrua, cargaTela / cargaCrua);
    if (caixas)
        std::printf("message boxes during the run: %d\n", caixas);
    return caixas ? 1 : 0;
}
