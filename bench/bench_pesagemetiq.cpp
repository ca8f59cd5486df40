// Label weighing: one piece saved on the screen (checks, next number, insert with its
// audit row, label prepared, cleared for the next piece) against the same work done raw
// (next sequence value, insert and audit row in one transaction, the label template
// prepared alone). Rounds alternate.
//
// Usage: bench_pesagemetiq [weighings already stored] [rounds]   (defaults 10000 and 30)

#include "BenchSupport.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "ReportEngine.h"
#include "UPrdPesagemEtiq.h"
#include "UQorControles.h"
#include "UQorLogin.h"
#include "UQorRelFuncoes.h"
#include "UQorRelUtils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// One transaction and one statement serve the whole fill: every pass binds the next number and
// executes again, so the stored numbers run from 1 to weighings without gaps. A count of zero
// stores nothing.
void fill(fb::Attachment &db, int weighings)
{
    fb::Transaction tr(db);
    fb::Statement st(db, tr,
                     QStringLiteral("insert into prdPesagem (nuPesagem, cdCliFor, cdPro, dtPesagem, qtPesagem, vlPesoTar, "
                                    "nuLote, qtMilheiro) values (?, '000010', '000001', current_date, 12.345, 0.5, 'L1', 3)"));
    for (int i = 1; i <= weighings; ++i) {
        st.bind({qint64(i)});
        st.execute();
    }
    tr.commit();
    // The sequence is given the number one past the last row written, 10001 with the default
    // 10000. Left lower, the saves that follow could draw numbers these rows already hold.
    bench::restartWeighingSequence(db, weighings + 1);
}

// Nothing here refills the form, so every click saves with what main typed once and the previous
// save left in the fields. The result is in nanoseconds.
qint64 screenSave(TfPrdPesagemEtiq &t)
{
    QElapsedTimer timer;
    timer.start();
    t.bSalvar->click();
    // Events the save has posted, repaints among them, are handled inside the measured time.
    QCoreApplication::processEvents();
    return timer.nsecsElapsed();
}

// The raw counterpart of screenSave draws its own number, so it needs no setup between rounds.
// Statements and transactions live in inner blocks, which puts their destruction inside the
// measured time too.
qint64 rawSave(fb::Attachment &db, const QString &modelo)
{
    QElapsedTimer timer;
    timer.start();
    // Declared outside the block because the label below needs the number after the transaction
    // has gone.
    qint64 numero = 0;
    {
        fb::Transaction tr(db);
        // rdb$database holds a single row, so the select advances the sequence exactly once. A
        // Firebird sequence stands outside transaction control, and a rollback would not give the
        // number back.
        fb::Statement n(db, tr, QStringLiteral("select gen_id(SQ_PRDPESAGEM_NUPESAGEM, 1) from rdb$database"));
        n.execute();
        n.fetch();
        numero = n.value(0).toLongLong();
        n.close();
        fb::Statement ins(db, tr, QStringLiteral("insert into prdPesagem (nuPesagem, dtPesagem, cdCliFor, nuLote, qtMilheiro, "
                                                 "cdPro, qtPesagem, vlPesoTar, deObs, cdUsuaInc) values (?, current_date, "
                                                 "'000010', 'L1', 3, '000001', 12.345, 0.5, null, 'adm')"));
        ins.bind({numero});
        ins.execute();
        fb::Statement log(db, tr, QStringLiteral("insert into SysLog (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, "
                                                 "cdUsuaInc) values (current_timestamp, 'I', ?, 'PRDPESAGEMETIQ', "
                                                 "'PRDPESAGEM', 'N', 'adm')"));
        log.bind({QStringLiteral("insert into prdPesagem ... values (%1, ...)").arg(numero)});
        log.execute();
        // The weighing and its audit row become visible together, and before the label is
        // prepared, so a query running outside this transaction can find the new row.
        tr.commit();
    }
    {
        report::Template t;
        t.load(modelo);
        for (report::Query &q : t.queries) {
            // The number goes in as bare digits, while the filial below carries its own quotes
            // within the text.
            q.setParam(QStringLiteral("PNUPESAGEM"), QString::number(numero));
            q.setParam(QStringLiteral("PCDFIL"), QStringLiteral("'01'"));
        }
        // The engine receives plain pointers to the registry and the data source. Both are
        // declared before it, so they are destroyed after it; keep that order.
        report::FunctionRegistry funcoes;
        pRegistraFuncoesQorvane(funcoes);
        const std::unique_ptr<report::DataSource> fonte = fFonteRelatorio(db);
        report::Engine e(t);
        e.setDataSource(fonte.get());
        e.setFunctions(&funcoes);
        const report::Document d = e.prepare();
        // A wrong page count is only reported on stderr; the round still counts in the median.
        if (d.pageCount() != 1)
            std::fprintf(stderr, "label: %d pages\n", d.pageCount());
    }
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const int weighings = bench::intArg(argc, argv, 1, 10000);
    const int rounds = bench::intArg(argc, argv, 2, 30);

    bench::ProgramDatabase banco;
    if (!banco.ok())
        return 1;
    fb::Attachment &db = banco.db();
    const QString modelos = QStringLiteral(QOR_REPORTS_DIR);
    bench::setFolders(db, banco.dir().path(), modelos);
    // These two codes are the ones used by the fill, the form and the raw insert, so both sides
    // weigh the same product for the same customer.
    bench::execAll(db, {"insert into CADPRO (cdPro, dePro, cdUnMed, tpPro, vlPesoTar) values ('000001', 'CAIXA', 'UN', 'P', 0.5)",
                        "insert into CADCLIFOR (cdCliFor, nmCliFor) values ('000010', 'CLIENTE')"});
    QElapsedTimer fillTimer;
    fillTimer.start();
    fill(db, weighings);
    std::printf("%d weighings written in %lld ms\n", weighings, fillTimer.elapsed());

    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    // no boxes and no printer: the port warning and the label stop here
    qorSetMessagePresenter([](const QorMessageRequest &) { return QorAnswer::Ok; });
    // Counted by reference from the output hook and printed with the figures, which shows how many
    // labels the screen really sent out.
    int etiquetas = 0;
    report::setOutputHook([&etiquetas](const report::Document &, report::View, const QString &) {
        ++etiquetas;
        return true;
    });

    TfPrdPesagemEtiq tela;
    tela.show();
    QCoreApplication::processEvents();
    tela.dtPesagem->setDate(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    tela.cdClifor->setText(QStringLiteral("000010"));
    // Setting text from code moves no focus, so pSaiCampo is called by hand after each code.
    pSaiCampo(&tela, tela.cdClifor);
    tela.cdPro->setText(QStringLiteral("000001"));
    pSaiCampo(&tela, tela.cdPro);
    tela.nuLote->setText(QStringLiteral("L1"));
    tela.qtMilheiro->setValue(Currency::fromInt(3));
    // The same 12.345 the raw insert stores, written here with a decimal comma.
    tela.vlPesoAtual->setValue(*Currency::parse(QStringLiteral("12,345")));

    const QString modelo = modelos + QStringLiteral("/UFrPrdPesagemEtiq.fr3");
    const bench::Alternated t =
        bench::alternate(3, rounds, [&] { return screenSave(tela); }, [&] { return rawSave(db, modelo); });
    // The timings are nanoseconds: 2,500,000 becomes 2.50 ms. The ratio needs no scaling, but its
    // operands are cast to double since integer division would turn 1.25 into 1.
    const double ms = 1e-6;
    const qint64 sm = bench::median(t.first), rm = bench::median(t.second);
    std::printf("label cycle: screen %.2f ms, raw %.2f ms (median of %d, %d labels), ratio %.2f (goal <= 1.5)\n", sm * ms,
                rm * ms, rounds, etiquetas, double(sm) / double(rm));
    return 0;
}
