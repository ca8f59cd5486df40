// Report engine figures: a 1,000-row listing in three groups to PDF, and one label.
#include "Currency.h"
#include "ReportEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Answers any query with the same table built in memory, ignoring the SQL and its parameters, so
// no database time enters the figures. Rows come out already ordered by unit, because a group
// breaks when its condition changes from one row to the next.
class Rows : public report::DataSource
{
public:
    report::Table select(const QString &, const QVariantList &) override
    {
        report::Table t;
        t.columns = {QStringLiteral("CDPRO"), QStringLiteral("DEPRO"), QStringLiteral("CDUNMED"), QStringLiteral("CDTIPO"),
                     QStringLiteral("VLVENDA")};
        static const char *units[] = {"CX", "KG", "UN"};
        // Integer division splits the units into three consecutive runs: rows 0 to 333 give CX,
        // 334 to 666 KG and 667 to 999 UN. Codes are padded to six digits, from 000001 to 001000.
        for (int i = 0; i < 1000; ++i)
            t.rows.append({QString::number(i + 1).rightJustified(6, QLatin1Char('0')), QStringLiteral("Produto de teste %1").arg(i),
                           QString::fromLatin1(units[i * 3 / 1000]), QStringLiteral("T%1").arg(i % 4),
                           QVariant::fromValue(Currency::fromRaw(12345 * (i + 1)))});
        return t;
    }
};

// The title fills the printable area exactly: 100 by 50 less margins of 3 leaves 94 by 44. The
// barcode text holds twelve digits, one short of a full EAN-13, whose check digit for them is 5.
const char *kLabel = R"(<report><page width="100" height="50" left="3" right="3" top="3" bottom="3"/>
<variable name="VPESO" value="12,345"/>
<title height="44">
  <text name="PRODUTO" x="0" y="0" w="94" h="6" size="11" bold="true">BANANA PRATA CLIMATIZADA</text>
  <text name="PESO" x="0" y="7" w="60" h="8" size="16" bold="true" format="#,##0.000">[VPESO]</text>
  <text name="DATA" x="60" y="7" w="34" h="6" align="right">[FormatDateTime('dd/mm/yyyy hh:nn', &lt;Date&gt;)]</text>
  <barcode x="0" y="17" w="60" h="25" type="ean13">789123456789</barcode>
  <rect x="0" y="0" w="94" h="44"/>
</title></report>)";

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this must come first. A
    // platform already chosen in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Removed with its PDFs when main returns.
    QTemporaryDir dir;
    Rows rows;
    const char *listing = R"(<report><page/><database name="DB"/><query name="Q"><sql>select * from cadpro</sql></query>
<pageHeader height="8"><text x="0" y="0" w="190" h="5" align="right">PAG.: [Page#] de [TotalPages#]</text></pageHeader>
<master name="MasterData1" query="Q" height="5">
  <group name="G" condition="&lt;Q.CDUNMED&gt;" height="6"><text x="0" y="0" w="100" h="5" bold="true">[Q.CDUNMED]</text>
    <footer height="6"><text x="100" y="0" w="30" h="5" format="#,##0.00" align="right">[Sum(&lt;Q.VLVENDA&gt;)]</text></footer></group>
  <text x="0" y="0" w="20" h="5">[Q.CDPRO]</text><text x="20" y="0" w="80" h="5">[Q.DEPRO]</text>
  <text x="100" y="0" w="30" h="5" format="#,##0.00" align="right">[Q.VLVENDA]</text>
</master></report>)";

    QElapsedTimer timer;
    // Each run parses the template again and overwrites the same PDF. Printing the runs separately
    // keeps one-time costs of the first visible.
    for (int run = 0; run < 3; ++run) {
        timer.start();
        report::Template t;
        t.loadFromData(listing);
        report::Engine e(t);
        e.setDataSource(&rows);
        const report::Document doc = e.prepare();
        // Covers parsing, fetching the rows and layout. The timer is not restarted, so the later
        // total includes this: 120 and then 200 would mean 80 ms for the PDF.
        const qint64 laidOut = timer.elapsed();
        doc.writePdf(dir.filePath(QStringLiteral("listagem.pdf")));
        std::printf("listing 1000 rows, 3 groups: %d pages, layout %lld ms, total to PDF %lld ms (goal < 2000)\n",
                    doc.pageCount(), laidOut, timer.elapsed());
    }
    for (int run = 0; run < 3; ++run) {
        timer.start();
        report::Template t;
        t.loadFromData(kLabel);
        // No data source is set, since the label has no query and takes its weight from a variable
        // in the template.
        report::Engine e(t);
        const report::Document doc = e.prepare();
        doc.writePdf(dir.filePath(QStringLiteral("etiqueta.pdf")));
        std::printf("label with EAN-13 to PDF: %lld ms (goal < 50)\n", timer.elapsed());
    }
    return 0;
}
