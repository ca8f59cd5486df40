// The program's database on a Firebird server over the loopback: the program's roads
// against the same work done raw over the same connection, with the round trips of each
// (requests the client sent to the server) and the statements each prepared.
//
// 1. One save of one insert with the rights check, user stamp and audit row, against the
//    stamped insert and the audit row written raw in one transaction.
// 2. The login's check of user and password and its two reads after it, against the same
//    three selects run raw (the password checked alike).
// 3. The postal-code look-up opened to its first page painted, against its select opened
//    raw, its first page read and painted in a plain table view.
// 4. The partner look-up's word search to its list painted, against the same.
// 5. One product's load on the product screen by its code, against its reads run raw.
// The roads alternate, the one that goes first swapping every round.
//
// Needs a running server: tools/firebird-server.sh start DIR
// Usage: bench_servidor DIR [saves] [rounds]   (defaults 500 and 20)

#include "BenchCadPro.h"
#include "BenchSaves.h"
#include "BenchSupport.h"
#include "FbObserver.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorLookup.h"
#include "QorQueryDataSet.h"
#include "QorDisplayGrid.h"
#include "QorXolla.h"
#include "UCadPro.h"
#include "UCadPro_p.h"
#include "UCnsCadCep.h"
#include "UCnsCadCliFor.h"
#include "UQorExec.h"
#include "UQorLogin.h"
#include "UQorSenha.h"
#include "USysLogin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <vector>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

class TfCadBench : public QWidget
{
    Q_OBJECT
};

namespace {

using bench::median;

int portaServidor = 0;

// Requests this process has sent to the server so far: the data segments of its TCP
// connections to the server's port (the client sends each request whole and waits for
// its answer, so each is one round trip; requests the client defers ride along with the
// next one).
quint64 viagens()
{
    quint64 total = 0;
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    for (const QString &nome : fds) {
        const int fd = nome.toInt();
        sockaddr_in par{};
        socklen_t tam = sizeof par;
        if (getpeername(fd, reinterpret_cast<sockaddr *>(&par), &tam) != 0 || par.sin_family != AF_INET
            || ntohs(par.sin_port) != portaServidor)
            continue;
        tcp_info info{};
        socklen_t ti = sizeof info;
        if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &ti) == 0)
            total += info.tcpi_data_segs_out;
    }
    return total;
}

// What one road did once: round trips and statements prepared.
struct Conta
{
    quint64 viagens = 0;
    int preparos = 0;
};

int preparos = 0;

// With --trace, every call into the client library that sent something to the server,
// with what it sent for: the round trips of one road, one by one.
bool rastrear = false;

template <class F>
void rastreia(const char *road, F f)
{
    if (!rastrear)
        return;
    std::printf("  calls of the %s road that went to the server:\n", road);
    quint64 antes = viagens();
    fb::setCallObserver([&antes](const char *call, const QString &sql) {
        const quint64 agora = viagens();
        if (agora != antes)
            std::printf("    %+3lld %-16s %s\n", static_cast<long long>(agora - antes), call,
                        qPrintable(sql.simplified().left(110)));
        antes = agora;
    });
    f();
    fb::setCallObserver(nullptr);
}

template <class F>
Conta conta(F f)
{
    const int p0 = preparos;
    const quint64 v0 = viagens();
    f();
    return {viagens() - v0, preparos - p0};
}

void linha(const char *oQue, const bench::Alternated &t, Conta programa, Conta cru, const char *meta)
{
    const double r = double(median(t.first)) / 1e6;
    const double g = double(median(t.second)) / 1e6;
    std::printf("%s\n", oQue);
    std::printf("  raw:     %8.3f ms, %3llu round trips, %2d statements prepared\n", r,
                static_cast<unsigned long long>(cru.viagens), cru.preparos);
    std::printf("  program: %8.3f ms, %3llu round trips, %2d statements prepared\n", g,
                static_cast<unsigned long long>(programa.viagens), programa.preparos);
    std::printf("  ratio:   %8.2fx%s\n", g / r, meta);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // --trace anywhere: each road's round trips listed call by call after its figures
    rastrear = bench::takeFlag(argc, argv, "--trace");
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_servidor SERVER_DIR [saves] [rounds] [--trace]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int n = bench::intArg(argc, argv, 2, 500);
    const int rounds = bench::intArg(argc, argv, 3, 20);
    const QHash<QString, QString> srv = bench::serverEnv(dir);
    portaServidor = bench::serverPort(srv, argv[1]);
    if (!portaServidor)
        return 1;
    QTemporaryDir tmp;
    if (!bench::startEngine(tmp))
        return 1;
    QElapsedTimer t;
    t.start();
    const QString banco = bench::createServerDatabase(srv, dir, QStringLiteral("bench"));
    if (banco.isEmpty())
        return 1;
    std::printf("create the program's database on the server: %.2f s\n", t.nsecsElapsed() / 1e9);

    TfQorDM dm;
    fb::Attachment &db = dm.SQLConnection;
    t.start();
    db.attach(banco, srv.value(QStringLiteral("FB_USER")), srv.value(QStringLiteral("FB_PASSWORD")));
    std::printf("connect: %.1f ms\n", t.nsecsElapsed() / 1e6);
    fQorDM = &dm;
    bConectado = true;
    int caixas = 0;
    qordialogs::ScopedPresenter presenter(QorMessagePresenter([&caixas](const QorMessageRequest &) {
        ++caixas;
        return QorAnswer::Yes;
    }));
    fb::setPrepareObserver([](const QString &) { ++preparos; });

    // 1. saves
    bench::prepareSaves(db);
    TfCadBench form;
    int failures = bench::warmSaves(db, &form, 20);
    const int block = 25;
    const bench::SaveTimes saves = bench::timeSingleSaves(db, &form, n, block);
    failures += saves.failures;
    const Conta salvaCru = conta([&] { bench::rawSave(db, bench::stamped(bench::insertText("x", 1))); });
    const Conta salvaPrograma =
        conta([&] { failures += fSQLExec(&form, {bench::insertText("y", 1)}, true, true, false, true, false) != 0; });
    std::printf("1. single saves over the loopback: %d each way (blocks of %d, alternating, order swapped)\n", n, block);
    std::printf("  raw: stamped insert + audit row, one transaction: %7.1f us per save, %llu round trips, %d prepared\n",
                saves.raw / 1e3 / n, static_cast<unsigned long long>(salvaCru.viagens), salvaCru.preparos);
    std::printf("  fSQLExec, rights check on:                        %7.1f us per save, %llu round trips, %d prepared\n",
                saves.exec / 1e3 / n, static_cast<unsigned long long>(salvaPrograma.viagens), salvaPrograma.preparos);
    std::printf("  ratio: %.2fx (goal <= 1.30)\n", double(saves.exec) / double(saves.raw));
    rastreia("raw", [&] { bench::rawSave(db, bench::stamped(bench::insertText("x", 1))); });
    rastreia("program", [&] { fSQLExec(&form, {bench::insertText("y", 1)}, true, true, false, true, false); });

    // 2. the login: the check of user and password, then the employee and region reads
    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    QStringList leiturasLogin;
    fb::setPrepareObserver([&leiturasLogin](const QString &sql) {
        ++preparos;
        if (!sql.contains(u'?'))
            leiturasLogin << sql;
    });
    TfSysLogin dialogo;
    auto loginPrograma = [&] {
        dialogo.setResult(0);
        dialogo.CdUsua->setText(QStringLiteral("adm"));
        dialogo.CdSenha->setText(QStringLiteral("bench"));
        dialogo.ValidaUsuario();
        if (dialogo.result() != QDialog::Accepted)
            ++failures;
    };
    loginPrograma();
    fb::setPrepareObserver([](const QString &) { ++preparos; });
    QString hashAdm;
    {
        fb::Statement st(db, db.readTransaction(), QStringLiteral("select cdsenha from ADMUSUA where upper(cdusua) = 'ADM'"));
        st.execute();
        if (st.fetch())
            hashAdm = st.text(0);
        st.close();
    }
    auto loginCru = [&] {
        for (const QString &sql : std::as_const(leiturasLogin))
            bench::readToEnd(db, sql);
        if (!qorsenha::fConfereSenha(QStringLiteral("bench"), hashAdm))
            ++failures;
    };
    const bench::Alternated login = bench::alternateTimed(3, rounds, loginCru, loginPrograma);
    linha("2. the login (user and password checked, employee and region read)", login, conta(loginPrograma),
          conta(loginCru), "");
    rastreia("raw", loginCru);
    rastreia("program", loginPrograma);

    // 3. the postal-code look-up without a city, over 100,000 postal codes
    bench::fillWithoutIndexes(db, QStringLiteral("CADCEP"), [&] {
        db.executeImmediate(QStringLiteral("execute block as declare i integer = 0; begin while (i < 100000) do begin "
                                           "insert into CADCEP (cdCid, cdCep, nmLogra) values (lpad(:i / 20, 4, '0'), "
                                           "lpad(:i, 8, '0'), 'RUA ' || ascii_char(65 + mod(:i * 7, 26)) || ' ' || "
                                           "mod(:i * 7919, 100003)); i = i + 1; end end"));
    });
    bench::RawView raw;
    const QString selectCep = QStringLiteral("select cdCep,NmLogra from CadCep where  1=1 order by nmLogra, cdcep");
    auto cepCru = [&] { bench::rawFirstPagePainted(db, selectCep, 100, raw); };
    auto cepPrograma = [&] {
        bench::PaintCounter pinturas;
        auto *f = new TfCnsCadCep;
        f->SG->viewport()->installEventFilter(&pinturas);
        f->show(); // its activation fills the first page and restores the layout
        bench::exposeAndPaint(f, pinturas);
        if (pinturas.paints == 0 || f->SG->RowCount() == 0)
            ++failures;
        f->reject();
        delete f;
    };
    const bench::Alternated cep = bench::alternateTimed(3, rounds, cepCru, cepPrograma);
    linha("3. postal-code look-up opened to its first page painted (100,000 codes)", cep, conta(cepPrograma),
          conta(cepCru), "");
    rastreia("raw", cepCru);
    rastreia("program", cepPrograma);

    // 4. the partner look-up's word search, over 20,000 partners
    db.executeImmediate(QStringLiteral("update sysconfig set IDCNSCLIFORPORSEMELHANCA = 'S'"));
    db.executeImmediate(QStringLiteral("insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CAMPINAS', NULL)"));
    db.executeImmediate(
        QStringLiteral("execute block as declare i integer = 0; begin while (i < 20000) do begin "
                       "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, idCli, idFor, idTran, tpPessoa, "
                       "nuCpfCnpj, cdCid, cdCep, nuFone) values (lpad(:i + 1, 6, '0'), "
                       "'EMPRESA ' || ascii_char(65 + mod(:i * 7, 26)) || ' ' || mod(:i * 7919, 100003) || "
                       "' COMERCIO LTDA', 'LOJA ' || :i, 'S', 'N', 'N', 'J', lpad(:i, 14, '0'), '0001', "
                       "'13010000', '19 3' || lpad(mod(:i, 10000), 7, '0')); i = i + 1; end end"));
    auto *cli = new TfCnsCadCliFor;
    cli->show();
    {
        bench::PaintCounter p;
        cli->gdCadCliFor->viewport()->installEventFilter(&p);
        bench::exposeAndPaint(cli, p);
        cli->gdCadCliFor->viewport()->removeEventFilter(&p);
    }
    const QString palavras = QStringLiteral("EMPRESA 791");
    cli->nmCliFor->setText(palavras);
    const QString selectCli = cli->fMontaSQL();
    auto cliCru = [&] { bench::rawFirstPagePainted(db, selectCli, 100, raw); };
    auto cliPrograma = [&] {
        cli->nmCliFor->setText(QString());
        cli->SDS->Close();
        bench::PaintCounter p;
        cli->gdCadCliFor->viewport()->installEventFilter(&p);
        cli->nmCliFor->setText(palavras);
        cli->bRefazLista->click();
        cli->gdCadCliFor->repaint();
        cli->gdCadCliFor->viewport()->removeEventFilter(&p);
        if (p.paints == 0)
            ++failures;
    };
    const bench::Alternated clientes = bench::alternateTimed(3, rounds, cliCru, cliPrograma);
    linha("4. partner look-up: \"empresa 791\" typed, list refreshed and painted (20,000 partners)", clientes,
          conta(cliPrograma), conta(cliCru), "");
    rastreia("raw", cliCru);
    rastreia("program", cliPrograma);
    delete cli;

    // 5. one product's load by its code
    bench::execAll(db, {"update or insert into admconfig (cdfil, demasc, pemarkup) values ('01', '9.99.9999', 20)",
                        "insert into cadunmed (cdunmed, deunmed) values ('UN', 'UNIDADE')",
                        "insert into cadpro (cdpro, depro, tppro, demasc) values ('000001', 'G', 'G', '1')",
                        "insert into cadpro (cdpro, depro, tppro, demasc) values ('000002', 'G', 'G', '1.01')"});
    TfCadPro tela;
    TfCadProPrivate *d = bench::showFilledProductScreen(tela);
    QStringList codigos;
    for (int i = 0; i < 20; ++i)
        codigos << bench::saveNewProduct(tela, QStringLiteral("1.01.%1").arg(i + 1, 4, 10, QLatin1Char('0')));
    QStringList leituras;
    fb::setPrepareObserver([&leituras](const QString &sql) {
        ++preparos;
        if (sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive) && !sql.contains(u'?'))
            leituras << sql;
    });
    d->cdPro->setText(codigos.value(0));
    tela.ValidaCampos(d->cdPro);
    fb::setPrepareObserver([](const QString &) { ++preparos; });
    int carga = 0;
    auto proPrograma = [&] {
        d->cdPro->setText(codigos.value(carga++ % codigos.size()));
        tela.ValidaCampos(d->cdPro);
    };
    auto proCru = [&] {
        for (const QString &sql : std::as_const(leituras))
            bench::readToEnd(db, sql);
    };
    const bench::Alternated produto = bench::alternateTimed(3, rounds, proCru, proPrograma);
    linha("5. one product's load on the product screen by its code", produto, conta(proPrograma), conta(proCru), "");
    rastreia("raw", proCru);
    rastreia("program", proPrograma);

    fb::setPrepareObserver(nullptr);
    if (failures || caixas)
        std::printf("failures: %d, message boxes: %d\n", failures, caixas);
    fQorDM = nullptr;
    bConectado = false;
    db.drop();
    return failures || caixas ? 1 : 0;
}

#include "bench_servidor.moc"
