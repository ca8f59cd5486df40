// Truck weighing over 100,000 weighings: an automatic exit save on the screen (update
// with its audit row, weight file, ticket prepared, clear, history read again) against
// the same work done raw (update and audit row in one transaction, the file written, the
// ticket template prepared alone, the history's first page read). Rounds alternate.
//
// Usage: bench_pesagemtransp [weighings] [rounds]   (defaults 100000 and 15)

#include "BenchSupport.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "ReportEngine.h"
#include "UPrdPesagem.h"
#include "UPrdPesagemTransp.h"
#include "UQorControles.h"
#include "UQorLogin.h"
#include "UQorRelFuncoes.h"
#include "UQorRelUtils.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QToolButton>
#include <cstdio>

namespace {

// The two markers take the first and last day, both included. The net weight comes out null while
// a truck has no exit weight, and a type other than 'A', null included, reads as MANUAL. The
// newest weighing comes first, with the number settling equal times.
const QString kHistorico = QStringLiteral(
    "select p.nuPesagem, p.nuPlaca, p.nuPlaca2, p.dtPesagem, p.qtPesagem, p.dtFecha, p.qtSaida, "
    "(p.qtPesagem - p.qtSaida) qtLiquido, p.nmMotorista, (case when p.tppesagem = 'A' then 'AUTO' else 'MANUAL' end) "
    "tppesagem from prdPesagem p where p.tpTela = 'R' and p.nuPesagem is not null  and cast(dtPesagem as date) >= '%1' "
    "and cast(dtPesagem as date) <= '%2' order by p.dtPesagem desc, p.nuPesagem desc");

// Stores a truck that has entered with 18450 and not yet left, and returns its number. The exit
// save can close a weighing once, so both sides ask for a new one every round, and the table grows
// by one row each time.
qint64 nextOpen(fb::Attachment &db)
{
    fb::Transaction tr(db);
    fb::Statement n(db, tr, QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
    n.execute();
    n.fetch();
    const qint64 numero = n.value(0).toLongLong();
    n.close();
    fb::Statement ins(db, tr, QStringLiteral("insert into prdPesagem (nuPesagem, nuPlaca, cdPro, dtPesagem, qtPesagem, "
                                             "tpPesagem, tpTela) values (?, 'ABC1234', '000001', current_timestamp, 18450, "
                                             "'A', 'R')"));
    ins.bind({numero});
    ins.execute();
    // Committed here so that the save under test, which works in another transaction, can find the
    // row.
    tr.commit();
    return numero;
}

// Choosing the weighing, marking the exit and setting the weight all happen before the clock
// starts. Only the save itself and the events it leaves behind are measured.
qint64 screenSave(TfPrdPesagemTransp &t, qint64 numero)
{
    t.nuPesagem->setText(QString::number(numero));
    pSaiCampo(&t, t.nuPesagem);
    // Set on every call, so a round does not depend on what the previous save left in the button.
    t.sbSaida->setChecked(true);
    t.vlPesoAtual->setValue(Currency::fromInt(6200));
    QElapsedTimer timer;
    timer.start();
    // The handler is called directly with the save button as its argument, not through a click.
    t.XollaMainSalvar(t.bSalvar);
    QCoreApplication::processEvents();
    return timer.nsecsElapsed();
}

// Follows the screen's steps in order: commit the exit, write the weight file, prepare the ticket,
// read the history. The number must belong to a row nextOpen has already committed, or the update
// would match nothing.
qint64 rawSave(fb::Attachment &db, qint64 numero, const QString &pasta, const QString &modelo, const QDate &hoje)
{
    QElapsedTimer timer;
    timer.start();
    {
        fb::Transaction tr(db);
        fb::Statement up(db, tr, QStringLiteral("update prdPesagem set dtFecha = current_timestamp, qtSaida = 6200, "
                                                "tpPesagem = 'A', cdUsuaAlt = 'adm' where nuPesagem = ?"));
        up.bind({numero});
        up.execute();
        fb::Statement log(db, tr, QStringLiteral("insert into SysLog (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, "
                                                 "cdUsuaInc) values (current_timestamp, 'U', ?, 'PRDPESAGEMTRANSP', "
                                                 "'PRDPESAGEM', 'N', 'adm')"));
        log.bind({QStringLiteral("update prdPesagem set ... where nuPesagem = %1").arg(numero)});
        log.execute();
        // The ticket and the history are read after this commit, so they can include the exit just
        // stored.
        tr.commit();
    }
    // 12250 is the net weight, the entry of 18450 less the exit of 6200. The folder arrives with
    // its closing slash already added by main.
    fGravaArquivoPeso(pasta, Currency::fromInt(12250), 0);
    {
        report::Template t;
        t.load(modelo);
        for (report::Query &q : t.queries) {
            q.setParam(QStringLiteral("PNUPESAGEM"), QString::number(numero));
            q.setParam(QStringLiteral("PTPTELA"), QStringLiteral("'R'"));
        }
        // The variable takes the same quoted 'R' as the query parameter, but goes through
        // parseConstant first.
        t.setVariable(QStringLiteral("VTPTELA"), report::parseConstant(QStringLiteral("'R'")));
        report::FunctionRegistry funcoes;
        pRegistraFuncoesQorvane(funcoes);
        const std::unique_ptr<report::DataSource> fonte = fFonteRelatorio(db);
        // The registry and the data source must outlive the engine, which holds pointers to them;
        // declaring them first ensures it.
        report::Engine e(t);
        e.setDataSource(fonte.get());
        e.setFunctions(&funcoes);
        const report::Document d = e.prepare();
        if (d.pageCount() != 1)
            std::fprintf(stderr, "ticket: %d pages\n", d.pageCount());
    }
    {
        fb::Transaction tr(db);
        // Firebird reads a date with slashes as month, day, year, hence this format. The range
        // covers yesterday and today: on 5 March it runs from 03/04 to 03/05.
        fb::Statement st(db, tr,
                         kHistorico.arg(hoje.addDays(-1).toString(QStringLiteral("MM/dd/yyyy")),
                                        hoje.toString(QStringLiteral("MM/dd/yyyy"))));
        st.execute();
        int n = 0;
        // The count is tested before the fetch, so row 101 is never asked for. A shorter history
        // ends the loop when fetch returns false.
        while (n < 100 && st.fetch()) {
            // Every column is turned into text and dropped, so the raw side also pays for
            // converting the values.
            for (int i = 0; i < st.columnCount(); ++i)
                (void)st.text(i);
            ++n;
        }
        st.close();
        // This transaction only read, so rolling it back loses nothing.
        tr.rollback();
    }
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int weighings = bench::intArg(argc, argv, 1, 100000);
    const int rounds = bench::intArg(argc, argv, 2, 15);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    const QString modelos = QStringLiteral(QOR_REPORTS_DIR);
    // The screen, through setFolders, and the raw side are given this same folder, so both write
    // their weight files to one place. It has to exist before the first round.
    const QString integracao = banco.dir().filePath(QStringLiteral("integ"));
    QDir().mkpath(integracao);
    bench::setFolders(db, integracao, modelos);
    bench::execAll(db, {"insert into CADPRO (cdPro, dePro, cdUnMed, tpPro) values ('000001', 'SOJA', 'KG', 'P')"});
    QElapsedTimer fillTimer;
    fillTimer.start();
    bench::fillTruckWeighings(db, weighings);
    // Restarted after the fill, so that nextOpen begins one past the number of rows requested,
    // 100001 by default.
    bench::restartWeighingSequence(db, weighings + 1);
    std::printf("%d weighings written in %lld ms\n", weighings, fillTimer.elapsed());

    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    // no boxes and no printer: the port warning and the ticket stop here
    qorSetMessagePresenter([](const QorMessageRequest &) { return QorAnswer::Ok; });
    report::setOutputHook([](const report::Document &, report::View, const QString &) { return true; });

    TfPrdPesagemTransp tela;
    tela.pAjustaTela(nullptr, QString());
    tela.show();
    QCoreApplication::processEvents();

    const QString modelo = modelos + QStringLiteral("/UFrPrdPesagemTransp.fr3");
    const QDate hoje = QDate::currentDate();
    // nextOpen runs while the arguments are evaluated, before either function starts its timer, so
    // creating the open weighing is not measured on either side.
    const bench::Alternated t = bench::alternate(
        2, rounds, [&] { return screenSave(tela, nextOpen(db)); },
        [&] { return rawSave(db, nextOpen(db), integracao + u'/', modelo, hoje); });
    const double ms = 1e-6;
    const qint64 sm = bench::median(t.first), rm = bench::median(t.second);
    // The goal is only printed next to the ratio; missing it does not change the exit code.
    std::printf("automatic exit save: screen %.2f ms, raw %.2f ms (median of %d), ratio %.2f (goal <= 2)\n", sm * ms, rm * ms,
                rounds, double(sm) / double(rm));
    return 0;
}
