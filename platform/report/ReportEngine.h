#pragma once
// Lays a template out over its query rows into pages of drawing items, and sends the
// pages to a PDF file, a printer or the preview window.

#include "ReportTemplate.h"

#include <QDateTime>
#include <QLineF>

class QPainter;
class QPrinter;
class QWidget;

namespace report {

struct DrawItem
{
    enum Type { Text, Line, Rect, Image, Barcode } type = Text;
    QRectF rect; // millimetres from the paper's top-left corner
    QLineF line;
    QString text;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool frame = false;
    QColor color = Qt::black;
    QColor fill;
    double width = 0.2;
    QImage image;
    bool keepAspect = true;
    QString barcodeType;
    bool showText = true;
};

struct PageContent
{
    QVector<DrawItem> items;
};

class Document
{
public:
    QString title;
    PageSetup page;
    QVector<PageContent> pages;

    int pageCount() const { return int(pages.size()); }
    // Texts of one page in drawing order, one per line (for checks and searches).
    QString pageText(int index) const;
    void paintPage(QPainter &painter, int index, double dotsPerMm) const;
    void writePdf(const QString &fileName) const; // throws Error
    void print(QPrinter &printer) const;
    void applyPageLayout(QPrinter &printer) const;
};

// The select of a query as the engine hands it to the data source: its parameters as '?'
// in order (the same text every run; only the values bound change).
QString sourceSql(const Query &q);

class Engine
{
public:
    explicit Engine(Template &t);
    ~Engine();
    void setDataSource(DataSource *source) { m_source = source; }
    void setFunctions(const FunctionRegistry *functions) { m_functions = functions; }
    void setPrintTime(const QDateTime &when) { m_now = when; } // default: the moment of preparing
    // Runs the queries and lays the pages out; throws Error.
    Document prepare();
    // The SQL text of the last query opened, as sent (for the debug mode).
    const QString &lastSql() const { return m_lastSql; }
    // Rows the named query returned in the last prepare (0 when it did not run).
    int rowCount(const QString &query) const { return m_rowCounts.value(query.toUpper()); }

private:
    Template &m_t;
    DataSource *m_source = nullptr;
    const FunctionRegistry *m_functions = nullptr;
    QDateTime m_now;
    QString m_lastSql;
    QHash<QString, int> m_rowCounts;
};

// How a prepared report leaves the program.
enum class View { Preview, PrintWithDialog, Print };

// Shows the preview or prints; an empty printer name means the default printer.
// Returns false when the user cancelled the print dialog. Throws Error when printing fails.
bool output(const Document &doc, View view, const QString &printerName, QWidget *parent = nullptr);

// The file the preview's "Exportar PDF" offers: the report's title in the user's documents
// folder (the home folder when the system names none or it does not exist).
QString defaultPdfFile(const QString &title);

// True when a print can go somewhere: a printer named, a default printer of the system,
// or the hook below.
bool hasPrinter(const QString &printerName);

// Tests replace the windows and printers with a hook that receives the document.
using OutputHook = std::function<bool(const Document &, View, const QString &printerName)>;
void setOutputHook(OutputHook hook);

} // namespace report
