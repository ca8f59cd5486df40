// Every look-up against the indexes of the schema: the list's own order is read along an
// index (the engine's plan for the statement of the refresh with no filter sorts nothing),
// and each filter column is the first column of an index, or is listed with the reason why
// none serves it.

#include "FbClient.h"
#include "FbObserver.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "QorTestModal.h"
#include "UCnsFrame.h"
#include "UQorConsulta.h"
#include "UQorConsultas.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QRegularExpression>

#include <memory>

using qortest::exec;
using qortest::scalar;

namespace {

// Look-ups whose order is sorted, and why that stays.
const struct
{
    // Compared with the row name by an exact, case-sensitive match in ordemPorIndice, so it must
    // be spelled as in that test's list of look-ups.
    const char *consulta;
    // Must not be empty: ordemPorIndice tells a listed look-up from an unlisted one by whether it
    // found a text here.
    const char *motivo;
} kOrdemOrdenada[] = {
    {"CNSCADUF", "the states of the country: a table of a few dozen rows"},
    {"CNSSYSFIL", "the branches of one company: a few rows"},
    {"CNSCADGRPPRO",
     "the groups are read out of the product table (tpPro = 'G'): an index led by tpPro would offer the product "
     "look-up a bitmap of nearly every product beside the index of its order; the groups are sorted after the read"},
};

// The filter columns of the look-ups over the tables that grow: served by the index whose
// first column it is (motivo empty), or not, and why.
const struct
{
    // Used only in the name of the test row; the check itself needs just the table and the column.
    const char *consulta;
    // Upper case is required, since the table name is compared with the system tables as it
    // stands.
    const char *tabela;
    const char *coluna;
    // This text decides the check: when empty, the row fails unless an index leads with the
    // column; otherwise the reason is logged and no index is demanded.
    const char *motivo;
} kFiltros[] = {
    {"CNSCADCLIFOR", "CADCLIFOR", "NMCLIFOR",
     "a name containing the text or its words: no index serves '%text%'; the list's order index reads the first "
     "page when the first rows in that order fill it, else the table is read with the collation's cheap test first"},
    {"CNSCADCLIFOR", "CADCLIFOR", "NMFANTASIA", "as the name"},
    {"CNSCADCLIFOR", "CADCLIFOR", "IDCLI", "a role flag: S or N"},
    {"CNSCADCLIFOR", "CADCLIFOR", "IDFOR", "a role flag: S or N"},
    {"CNSCADCLIFOR", "CADCLIFOR", "IDTRAN", "a role flag: S or N"},
    {"CNSCADCLIFOR", "CADCLIFOR", "TPSTATUS", "the inactive partners left out: nearly every row passes"},
    {"CNSCADCLIFOR", "CADCLIFOR", "CDSEGMENTO", ""},
    {"CNSCADCLIFOR", "CADCID", "CDUF", ""},
    {"CNSCADCLIFOR", "CADCLIFOR", "CDCID", ""},
    {"CNSCADCLIFOR", "CADCLIFOR", "CDCEP", ""},
    {"CNSCADCLIFOR", "CADCLIFORVEIC", "NUPLACA", ""},
    {"CNSCADCLIFOR", "CADCLIFOR", "NUCPFCNPJ", "digits containing the text: no index serves '%text%'"},
    {"CNSCADCLIFOR", "CADCLIFOR", "NUFONE", "words containing the text: no index serves '%text%'"},
    {"CNSCADCLIFOR", "CADCLIFOR", "NUCELULAR", "words containing the text: no index serves '%text%'"},
    {"CNSCADCLIFOR", "CADCLIFOR", "CDFUNC", ""},
    {"CNSCADCLIFOR", "CADCLIFOR", "DETPPGTO", "containing the text: no index serves '%text%'"},
    {"CNSCADCLIFOR", "CADCEP", "CDIBGE", "containing the text: no index serves '%text%'"},
    {"CNSCADPRO", "CADPRO", "CDPRO",
     "containing the text: a text of three characters or more read by the primary key and the indexes of the code "
     "from its second to its fourth character (IDX_CADPRO_CD_2 to _4), where the text is a prefix"},
    {"CNSCADPRO", "CADPRO", "CDPROREF", "containing the text: no index serves '%text%'"},
    {"CNSCADPRO", "CADPRO", "DEPRO",
     "words containing the text: no index serves '%text%'; the list's order index reads the first page when the "
     "first rows in that order fill it, else the table is read with the collation's cheap test first"},
    {"CNSCADPRO", "CADPRO", "DEPROLONG", "words containing the text, in three windows of the long text"},
    {"CNSCADPRO", "CADPRO", "CDUNMED",
     "a handful of units: each holds a large share of the products, which an index would hand back as a bitmap"},
    {"CNSCADPRO", "CADPRO", "DEMASC", ""},
    {"CNSCADPRO", "CADPRO", "IDATIVO", "a flag: S or N"},
    {"CNSCADPRO", "CADPRO", "IDSERVPRO", "product, service or both: three values"},
    {"CNSCADPRO", "CADPRO", "IDPRODPROPRIA", "a flag: S or N"},
    {"CNSCADPRO", "CADPROFILHOS", "CDPROPAI", "containing the text: no index serves '%text%'"},
    {"CNSCADPRO", "ESTMOV", "CDPRO", ""},
    {"CNSCADCID", "CADCID", "NMCID", "containing the text: no index serves '%text%'"},
    {"CNSCADCEP", "CADCEP", "NMLOGRA", ""},
    {"CNSCADFUNC", "CADFUNC", "NMFUNC", "containing the text: no index serves '%text%'"},
    {"CNSCADGRPPRO", "CADPRO", "DEMASC", ""},
    {"CNSPRDPESAGEMETIQ", "PRDPESAGEM", "DTPESAGEM", ""},
    {"CNSPRDPESAGEMETIQ", "PRDPESAGEM", "CDPRO", ""},
    {"CNSPRDPESAGEMTRANSP", "PRDPESAGEM", "NUPLACA", ""},
};

// The main statement's plan: the last PLAN of the text (sub-queries come first).
QString planoPrincipal(const QString &plano)
{
    // For example, "PLAN (B INDEX (X))" followed by "PLAN SORT (A NATURAL)" gives "PLAN SORT (A
    // NATURAL)". A text with no "PLAN " in it comes back unchanged, so a failure message can still
    // show it.
    const qsizetype i = plano.lastIndexOf(QLatin1String("PLAN "));
    return i < 0 ? plano : plano.mid(i).simplified();
}

} // namespace

// Three data-driven checks on one shared database: the order of each look-up is judged by the plan
// of a statement caught while its dialog runs, the filter columns by the system tables, and the
// max() statements by their own plans. No timing or row count is involved, so the results don't
// need large tables.
class TestIndicesConsultas : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    // Valid only between initTestCase and cleanupTestCase, as it dereferences m_db without a
    // check.
    fb::Attachment &db() { return m_db->db(); }

private slots:
    void initTestCase()
    {
        // Created once for all the rows of the class; the user, the branch and the look-ups set
        // next are shared by them too.
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        pDefineUsuario("adm");
        pDefineFilial("01");
        pRegistraConsultas();
    }
    void cleanupTestCase()
    {
        // The observer goes first, so that nothing done while the login and the database are torn
        // down is reported to it; the database goes last.
        fb::setCallObserver({});
        qortest::clearLogin();
        m_db.reset();
    }

    void ordemPorIndice_data()
    {
        QTest::addColumn<QString>("consulta");
        for (const char *c : {"CNSCADGRPPRO", "CNSCADPRO", "CNSCADUNMED", "CNSCADPAIS", "CNSCADUF", "CNSCADCID",
                              "CNSCADCEP", "CNSCADFUNC", "CNSCADCLIFOR", "CNSCADTIPO", "CNSADMUSUA", "CNSADMGRPUSUA",
                              "CNSSYSTELA", "CNSSYSGRPTELA", "CNSSYSFIL", "CNSSYSTPSISTEMA", "CNSPRDPESAGEMETIQ",
                              "CNSPRDPESAGEMTRANSP", "CNSPRDPESAGEMTIMER"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void ordemPorIndice()
    {
        QFETCH(QString, consulta);
        qortest::MessageCatcher msg;
        // every statement the look-up runs, from its creation to its refresh
        QStringList vistas;
        // The lambda holds a reference to the local list, so the observer has to be removed before
        // this function returns. Each text is kept once, at the place of its first execution.
        fb::setCallObserver([&vistas](const char *chamada, const QString &sql) {
            if (qstrcmp(chamada, "execute") == 0 && !vistas.contains(sql))
                vistas << sql;
        });
        // (looked for until it shows: on a server the look-up's reads may run the event loop
        // in their wait before it opens)
        qortest::naJanelaModal<TfCnsBase>([](TfCnsBase *d) {
            // Called while the observer is still set, so the statements of the refresh are
            // recorded too; reject() then closes the dialog, which lets fConsulta return.
            d->AtlzSG();
            d->reject();
        });
        // The handler above has to be in place before this call, because the dialog it acts on is
        // open only while the call runs.
        fConsulta(nullptr, consulta, 1);
        fb::setCallObserver({});
        QStringList listas;
        for (const QString &sql : std::as_const(vistas))
            if (sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive)
                && sql.contains(QRegularExpression(QStringLiteral("order\\s+by"), QRegularExpression::CaseInsensitiveOption))
                // not the layouts the look-up reads and stores
                && !sql.contains(QRegularExpression(QStringLiteral("from\\s+sys(grids|lkpcfg)\\b"),
                                                    QRegularExpression::CaseInsensitiveOption)))
                listas << sql;
        // Also guards last() below, which must not be called on an empty list. On failure the
        // message shows every statement recorded, to tell a look-up that ran nothing from one that
        // ran nothing ordered.
        QVERIFY2(!listas.isEmpty(), qPrintable(vistas.join(QLatin1Char('\n'))));
        const QString sql = listas.last();
        fb::Transaction tr(db());
        // The plan is known once the statement is prepared, so it is not executed here and its
        // parameters need no values.
        fb::Statement st(db(), tr, sql);
        const QString plano = planoPrincipal(st.plan());
        tr.rollback();
        // A sort over the whole result is the outermost step of the plan, hence the test on its
        // start: "PLAN SORT (A NATURAL)" is sorted, "PLAN (A ORDER X)" is not.
        const bool ordenado = plano.startsWith(QLatin1String("PLAN SORT"));
        QString motivo;
        for (const auto &o : kOrdemOrdenada)
            if (consulta == QLatin1String(o.consulta))
                motivo = QString::fromUtf8(o.motivo);
        // A listed look-up ends here whatever its plan, but only after its ordered statement was
        // found and prepared.
        if (!motivo.isEmpty()) {
            qInfo("%s sorted: %s", qPrintable(consulta), qPrintable(motivo));
            return;
        }
        QVERIFY2(!ordenado, qPrintable(plano + QStringLiteral("\n") + sql));
    }

    void filtrosPorIndice_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("motivo");
        // The look-up is part of the row name because a column can serve two of them:
        // CADPRO.DEMASC is listed for CNSCADPRO and for CNSCADGRPPRO.
        for (const auto &f : kFiltros)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2.%3").arg(f.consulta, f.tabela, f.coluna)))
                << QString::fromLatin1(f.tabela) << QString::fromLatin1(f.coluna) << QString::fromUtf8(f.motivo);
    }
    void filtrosPorIndice()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        // Without this check a misspelt column that carries a reason would pass unnoticed, and one
        // without a reason would be reported as lacking an index.
        QFETCH(QString, motivo);
        // the column is there
        QCOMPARE(scalar(db(), QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '%1' "
                                             "and upper(trim(RDB$FIELD_NAME)) = '%2'")
                                  .arg(tabela, coluna)),
                 QStringLiteral("1"));
        // Position 0 is the first column of an index: one on (A, B) counts for A and not for B. An
        // index on an expression has no segments, so it doesn't count either.
        const QString indices = scalar(db(), QStringLiteral("select count(*) from RDB$INDICES i join RDB$INDEX_SEGMENTS s "
                                                            "on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME where "
                                                            "i.RDB$RELATION_NAME = '%1' and upper(trim(s.RDB$FIELD_NAME)) "
                                                            "= '%2' and s.RDB$FIELD_POSITION = 0")
                                                 .arg(tabela, coluna));
        if (motivo.isEmpty())
            QVERIFY2(indices.toInt() > 0, qPrintable(QStringLiteral("no index leads with %1.%2").arg(tabela, coluna)));
        else
            qInfo("%s.%s: %s", qPrintable(tabela), qPrintable(coluna), qPrintable(motivo));
    }

    // A new code is the highest + 1: each table that hands one out has a descending index
    // that max() reads from its end.
    void novoCodigoSemLeitura_data()
    {
        QTest::addColumn<QString>("sql");
        // The statement serves as its own row name. The one with a where clause asks for the
        // highest code within a single company, so its index has to serve the condition and the
        // order together.
        for (const char *s : {"select max(CdPro) from CadPro", "select max(cdCliFor) from cadCliFor",
                              "select max(cdfunc) from cadfunc", "select max(cdCid) from cadCid",
                              "select max(cdPais) from cadPais", "select max(cdTipo) from cadTipo",
                              "select max(cdFil) from CadFil", "select max(cdFilEmp) from CadFil where cdEmp = '01'",
                              "select max(CDAGEND) from cadagend", "select max(CdTpSistema) from SysTpSistema"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void novoCodigoSemLeitura()
    {
        QFETCH(QString, sql);
        fb::Transaction tr(db());
        fb::Statement st(db(), tr, sql);
        const QString plano = planoPrincipal(st.plan());
        tr.rollback();
        // "PLAN (CADPRO ORDER X)" passes, as the first entry of a descending index is the maximum.
        // "PLAN (CADPRO NATURAL)" reads the whole table and fails; so does a plan with only INDEX,
        // which finds rows by a bitmap and must still compare them all. The engine walks an index
        // in one direction, so an ascending one doesn't help max().
        QVERIFY2(plano.contains(QLatin1String(" ORDER ")) && !plano.contains(QLatin1String("NATURAL")), qPrintable(plano));
    }
};

// The class is declared in a .cpp file, so the .moc include below is needed: it holds the
// meta-object through which Qt Test finds the slots and their _data partners.
QOR_DB_TEST(TestIndicesConsultas)
#include "tst_indicesconsultas.moc"
