/*
 * Runs a template's queries, lays their rows out as positioned items on pages measured in
 * millimetres, and paints those pages to a PDF, a printer or a preview. Engine::prepare reads
 * every query first, then Layout walks the bands while LayoutScope answers the names used in their
 * expressions. The scope's current dataset, row and range are shared state: they have to be set
 * with use() before a band is measured or emitted. The page total is filled in once layout has
 * ended. Painting works from the finished Document alone, so it can be repeated at different
 * resolutions without touching the database.
 */
#include "ReportEngine.h"

#include "ReportBarcode.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextLayout>
#include <QToolBar>
#include <algorithm>
#include <map>

namespace report {

namespace {

// Declared ahead because the measuring helpers below must build their fonts exactly as paintPage
// does.
QFont qfont(const FontSpec &f, double dotsPerMm, const QPaintDevice *device);

// What a column's cell leaves empty at its end, so that its text never touches the next one.
constexpr double kFolgaColunaMm = 1.5;

// The part of a text that fits a width in millimetres, measured at ten dots a millimetre
// (the text is drawn with the same font scaled, so what fits there fits on paper).
QString cortaNaLargura(const QString &texto, const FontSpec &fonte, double largura)
{
    constexpr double kPontosPorMm = 10;
    const QFontMetricsF fm(qfont(fonte, kPontosPorMm, nullptr));
    // a gap before the next column, and a little room for the drawing's rounding
    const double limite = (largura - kFolgaColunaMm - 0.5) * kPontosPorMm;
    // A 20 mm column leaves (20 - 1.5 - 0.5) * 10 = 180 dots for the text.
    if (fm.horizontalAdvance(texto) <= limite)
        return texto;
    // Drops one character at a time from the end until the rest fits. A column of 2 mm or less has
    // no room at all and ends with an empty text.
    qsizetype n = texto.size();
    while (n > 0 && fm.horizontalAdvance(texto.left(n)) > limite)
        --n;
    return texto.left(n).trimmed();
}

// Lays a wrapped text out in a width of the layout's units: at its words, and a word wider
// than the width broken where it reaches the edge, so that nothing runs past the box.
void dispoeQuebrado(QTextLayout &layout, double largura)
{
    // Starts from the layout's own option, so that the alignment paintPage has set on it survives
    // the change of wrap mode.
    QTextOption o = layout.textOption();
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(o);
    layout.beginLayout();
    double y = 0;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        // The width must be set before the height is read: it decides how much text the line
        // takes, and the next line starts below that height.
        l.setLineWidth(largura);
        l.setPosition(QPointF(0, y));
        y += l.height();
    }
    layout.endLayout();
}

// A text's line breaks as the layout reads them.
QString comQuebras(QString texto)
{
    // With the carriage return gone, a "\r\n" pair counts as one break, not two.
    texto.remove(QLatin1Char('\r'));
    texto.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return texto;
}

// The height in millimetres a text takes wrapped in a width, measured at ten dots a
// millimetre, a little narrower than the box: the drawing's rounding never takes a line more.
double alturaQuebrada(const QString &texto, const FontSpec &fonte, double largura)
{
    constexpr double kPontosPorMm = 10;
    QTextLayout layout(comQuebras(texto), qfont(fonte, kPontosPorMm, nullptr));
    // A 50 mm box is measured at 495 dots; lines that add up to 120 dots come back as 12.3 mm. The
    // lower bound of 1 keeps the width positive for boxes of half a millimetre or less.
    dispoeQuebrado(layout, std::max(1.0, (largura - 0.5) * kPontosPorMm));
    return layout.boundingRect().height() / kPontosPorMm + 0.3;
}

// Stands for the page count until the last page is known.
const QString kTotalPagesMark = QStringLiteral("\x01TOTALPAGES\x01");

// One hook for the whole process, read by hasPrinter and output. Being a local static it is built
// on first use, so it does not depend on the order in which globals are initialised.
OutputHook &outputHook()
{
    static OutputHook hook;
    return hook;
}

// A query's rows with the cursor that plain field names read from. LayoutScope moves the cursor;
// the rows themselves stay as they were read.
struct Dataset
{
    Table table;
    int row = 0;
};

// Resolves the names in template expressions against the point the layout has reached. It keeps
// references to the datasets and the template, which therefore have to outlive it.
class LayoutScope : public Scope
{
public:
    LayoutScope(Template &t, const FunctionRegistry *functions, QHash<QString, Dataset> &data, const QDateTime &now)
        : m_t(t), m_functions(functions), m_data(data), m_now(now)
    {
    }

    // The first match wins, in this order: built-in names, QUERY.COLUMN, template variables, the
    // current dataset, then the other datasets. A column called DATE is hidden by the built-in
    // name and is reached as QUERY.DATE.
    bool lookup(const QString &name, QVariant *value) override
    {
        const QString upper = name.toUpper();
        if (upper == QLatin1String("DATE")) {
            *value = m_now.date();
            return true;
        }
        if (upper == QLatin1String("TIME")) {
            *value = m_now.time();
            return true;
        }
        if (upper == QLatin1String("PAGE#") || upper == QLatin1String("PAGE")) {
            *value = qint64(page);
            return true;
        }
        // The count is unknown while pages are still being made, so a mark goes into the text and
        // prepare replaces it at the end.
        if (upper == QLatin1String("TOTALPAGES#") || upper == QLatin1String("TOTALPAGES")) {
            *value = kTotalPagesMark;
            return true;
        }
        if (upper == QLatin1String("LINE#")) {
            *value = qint64(line);
            return true;
        }
        const int dot = upper.indexOf(QLatin1Char('.'));
        if (dot > 0) {
            // Once the prefix names a dataset the answer is final, even if the column is missing;
            // with an unknown prefix the whole dotted name is still tried as a variable.
            const auto it = m_data.find(upper.left(dot));
            if (it != m_data.end())
                return field(*it, upper.mid(dot + 1), value);
        }
        bool found = false;
        const QVariant v = m_t.variable(name, &found);
        if (found) {
            *value = v;
            return true;
        }
        if (!current.isEmpty() && field(m_data[current], upper, value))
            return true;
        // A hash has no set order, so a column present in several other datasets needs the
        // QUERY.COLUMN form to pick one of them.
        for (auto it = m_data.begin(); it != m_data.end(); ++it)
            if (field(*it, upper, value))
                return true;
        return false;
    }

    const ScriptFunction *function(const QString &name) override
    {
        return m_functions ? m_functions->find(name) : nullptr;
    }

    // Runs the callback with the cursor on each row of the range in turn, then puts the cursor
    // back so that later fields read the band's own row. A range of 3 to 6 visits rows 3, 4 and 5.
    void forEachRow(const std::function<void()> &each) override
    {
        if (current.isEmpty())
            return;
        Dataset &d = m_data[current];
        const int saved = d.row;
        for (int r = rangeBegin; r < rangeEnd && r < d.table.rows.size(); ++r) {
            d.row = r;
            each();
        }
        d.row = saved;
    }

    // Sets both things a band can read: `row` for plain fields and [begin, end) for forEachRow. A
    // detail passes (r, r, r + 1); a group footer passes its last row with the range of the whole
    // group.
    void use(const QString &dataset, int row, int begin, int end)
    {
        current = dataset.toUpper();
        if (m_data.contains(current))
            m_data[current].row = row;
        rangeBegin = begin;
        rangeEnd = end;
    }

    QString current;
    int rangeBegin = 0, rangeEnd = 0;
    // Set by newPage to the number of pages so far, so the first page is 1.
    int page = 1;
    // Counts the details printed, not the rows read, and starts again with each master.
    int line = 0;

private:
    // False means that the column does not exist. A row out of range, as in an empty query, gives
    // an invalid value but still true, so the search for the name stops here.
    static bool field(const Dataset &d, const QString &column, QVariant *value)
    {
        const int c = d.table.columnIndex(column);
        if (c < 0)
            return false;
        *value = d.row >= 0 && d.row < d.table.rows.size() ? d.table.rows[d.row].value(c) : QVariant();
        return true;
    }

    Template &m_t;
    const FunctionRegistry *m_functions;
    QHash<QString, Dataset> &m_data;
    QDateTime m_now;
};

// Places bands from top to bottom, with m_y holding where the next one starts. place() may break
// the page first, while emitBand() writes at m_y without checking the room left.
class Layout
{
public:
    Layout(Template &t, LayoutScope &scope, Document &doc) : m_t(t), m_scope(scope), m_doc(doc) {}

    void run(QHash<QString, Dataset> &data)
    {
        // The title and the first page header are emitted before any master runs, so the scope is
        // put on the first master's first row for them, with all its rows as the range.
        if (!m_t.masters.isEmpty())
            m_scope.use(m_t.masters.first().query, 0, 0, rows(data, m_t.masters.first().query));
        newPage(true);
        for (const MasterSection &m : m_t.masters)
            master(m, data);
        if (m_t.summary && m_t.summary->visible) {
            if (!m_t.masters.isEmpty()) {
                // The summary reads the last master's last row, and its range covers that whole
                // query, so totals take in all the rows. With no rows the cursor stays at 0.
                const QString q = m_t.masters.last().query;
                const int n = rows(data, q);
                m_scope.use(q, std::max(0, n - 1), 0, n);
            }
            place(*m_t.summary);
        }
        // Page footers are otherwise emitted by breakPage, which the last page does not go
        // through.
        finishPage();
    }

private:
    // An unknown query counts as 0 rows here; master() is where it is reported.
    static int rows(QHash<QString, Dataset> &data, const QString &query)
    {
        const auto it = data.find(query.toUpper());
        return it == data.end() ? 0 : int(it->table.rows.size());
    }

    // The lowest y a band may reach. A page 297 mm high with a bottom margin of 10 and a footer of
    // 15 gives 272.
    double limit() const
    {
        double l = m_t.page.height - m_t.page.bottom;
        if (m_t.pageFooter && m_t.pageFooter->visible)
            l -= m_t.pageFooter->height;
        return l;
    }

    void newPage(bool first)
    {
        // The page is added and numbered before its bands are emitted, since they may print the
        // number. They go straight to emitBand: through place() a header that did not fit would
        // ask for yet another page.
        m_doc.pages.append(PageContent());
        m_scope.page = int(m_doc.pages.size());
        m_y = m_t.page.top;
        if (first && m_t.title && m_t.title->visible)
            emitBand(*m_t.title);
        if (m_t.pageHeader && m_t.pageHeader->visible)
            emitBand(*m_t.pageHeader);
    }

    void finishPage()
    {
        if (m_t.pageFooter && m_t.pageFooter->visible) {
            // The footer sits at a fixed height, however far down the bands got. Its fields read
            // the scope as the caller left it, which during a break is the row of the band about
            // to move to the next page.
            m_y = m_t.page.height - m_t.page.bottom - m_t.pageFooter->height;
            emitBand(*m_t.pageFooter);
        }
    }

    void breakPage()
    {
        // The old page's footer has to come first, while the scope still holds that page's number.
        finishPage();
        newPage(false);
    }

    // How much taller than in the template each growing text of the band is, with the data
    // of the row it prints.
    QHash<const TextObject *, double> crescimentos(const Band &b)
    {
        // Keyed by the object's address and holding only texts that need more room: a text that
        // fits has no entry, and so none shrinks.
        QHash<const TextObject *, double> r;
        for (const auto &o : b.objects) {
            if (!o->visible || o->kind() != ObjectKind::Text)
                continue;
            const auto &t = static_cast<const TextObject &>(*o);
            if (!t.stretch || !t.wordWrap)
                continue;
            // The text is expanded just as emitBand will do it, with the row then in the scope, so
            // use() must have been called already.
            const QString texto = t.parsed().expand(m_scope, [&](const QVariant &v) { return formatValue(t, v); });
            const double altura = alturaQuebrada(texto, t.font, t.rect.width());
            // A box 5 mm high whose text measures 12.3 mm is entered with 7.3.
            if (altura > t.rect.height())
                r.insert(&t, altura - t.rect.height());
        }
        return r;
    }

    // Side by side, growths of 7.3 and 4 make the band 7.3 taller, the larger of the two; one
    // below the other they make it 11.3 taller, because the lower text is pushed down before it
    // grows.
    static double alturaDaBanda(const Band &b, const QHash<const TextObject *, double> &crescimentos)
    {
        // as much taller as the lowest end of a growing text moved down
        double mais = 0;
        for (auto it = crescimentos.cbegin(); it != crescimentos.cend(); ++it)
            mais = std::max(mais, deslocamento(it.key()->rect.top(), crescimentos, it.key()) + it.value());
        return b.height + mais;
    }

    // How far an object whose top is at `topo` moves down: as far as the end of a growing text
    // above it went down (that text moved by the ones above it, then grew), so that texts that
    // grow one below the other never run into each other (the text itself is not counted).
    static double deslocamento(double topo, const QHash<const TextObject *, double> &crescimentos,
                               const TextObject *proprio = nullptr)
    {
        // Take text A at 0 to 5 growing by 7.3, text B at 5 to 10 growing by 4, and a line at 10.
        // B moves 7.3, so the line moves 7.3 + 4 = 11.3. The recursion ends because it goes on
        // only to texts whose top is strictly higher; the 0.01 lets boxes that just touch count as
        // one above the other.
        double d = 0;
        for (auto it = crescimentos.cbegin(); it != crescimentos.cend(); ++it)
            if (it.key() != proprio && topo >= it.key()->rect.bottom() - 0.01 && it.key()->rect.top() < topo)
                d = std::max(d, deslocamento(it.key()->rect.top(), crescimentos, it.key()) + it.value());
        return d;
    }

    void place(Band &b)
    {
        if (!b.visible)
            return;
        // The second test avoids leaving a blank page when nothing has been placed yet. There is
        // at most one break, after which the band is emitted even if it is taller than a page, so
        // an oversized band cannot loop.
        if (m_y + alturaDaBanda(b, crescimentos(b)) > limit() && m_y > m_t.page.top + 0.01)
            breakPage();
        emitBand(b);
    }

    // Prints one query with its nested groups in two passes. The first evaluates the group keys of
    // all rows; the second walks the rows and can therefore give a group header the full range of
    // its group before the details are printed.
    void master(const MasterSection &m, QHash<QString, Dataset> &data)
    {
        const QString q = m.query.toUpper();
        if (!data.contains(q))
            throw Error(QStringLiteral("Consulta não encontrada no modelo: %1").arg(m.query));
        const int n = rows(data, q);
        const int levels = int(m.groups.size());
        // group keys per level and row
        QVector<QVector<QVariant>> keys(levels);
        // Each condition is parsed once and evaluated per row; a group without one gets an invalid
        // value as its key on every row.
        QVector<std::shared_ptr<Expression>> conds;
        for (Band *g : m.groups)
            conds.append(g->condition.isEmpty() ? nullptr : std::make_shared<Expression>(g->condition));
        for (int r = 0; r < n; ++r) {
            m_scope.use(q, r, r, r + 1);
            for (int g = 0; g < levels; ++g)
                keys[g].append(conds[g] ? conds[g]->evaluate(m_scope) : QVariant());
        }
        // Two rows share a group only if the outer levels agree as well, so an inner key that
        // repeats under another outer group does not join them.
        const auto sameUpTo = [&](int a, int b, int level) {
            for (int g = 0; g <= level; ++g)
                if (compareValues(keys[g][a], keys[g][b]) != 0)
                    return false;
            return true;
        };
        // a level is shown while every enclosing drill-down group is expanded
        const auto shown = [&](int level) {
            // The level itself is not tested, so a collapsed group still prints its own header.
            // The detail asks with `levels`, which tests all the groups.
            for (int g = 0; g < level; ++g)
                if (m.groups[g]->drillDown && !m.groups[g]->expanded)
                    return false;
            return true;
        };
        const auto footer = [&](int g, int begin, int end) {
            Band *h = m.groups[g];
            if (!h->footer || !shown(g))
                return;
            // A collapsed group hides its footer along with its contents, unless the template asks
            // to keep it.
            if (h->drillDown && !h->expanded && !h->showFooterIfDrillDown)
                return;
            // Fields in the footer read the group's last row, while its aggregates run over the
            // group's rows.
            m_scope.use(q, end - 1, begin, end);
            place(*h->footer);
        };
        QVector<int> start(levels, 0);
        m_scope.line = 0;
        for (int r = 0; r < n; ++r) {
            // The outermost level that changed, or `levels` when none did. For the keys (A,1),
            // (A,2), (B,2), the second row gives 1 and the third gives 0, which also restarts the
            // inner group although its own key is still 2.
            int brk = levels;
            // The first row opens every level and has no earlier group to close.
            if (r == 0) {
                brk = 0;
            } else {
                for (int g = 0; g < levels; ++g) {
                    if (compareValues(keys[g][r], keys[g][r - 1]) != 0) {
                        brk = g;
                        break;
                    }
                }
                // Footers close from the innermost level outwards, over the rows from the group's
                // start up to, but not including, this one.
                for (int g = levels - 1; g >= brk; --g)
                    footer(g, start[g], r);
            }
            // Headers open from the outermost level inwards. The start is noted even for a hidden
            // group, because its footer is worked out from it later.
            for (int g = brk; g < levels; ++g) {
                start[g] = r;
                // Looks ahead to where the group ends. With the keys (A,1), (A,2), (B,2), the
                // first row gets an end of 2 at level 0 and of 1 at level 1.
                int end = r + 1;
                while (end < n && sameUpTo(end, r, g))
                    ++end;
                if (shown(g)) {
                    m_scope.use(q, r, r, end);
                    place(*m.groups[g]);
                }
            }
            if (m.detail && m.detail->visible && shown(levels)) {
                ++m_scope.line;
                m_scope.use(q, r, r, r + 1);
                place(*m.detail);
            }
        }
        // The last groups have no following row to close them, so they are closed here.
        if (n > 0)
            for (int g = levels - 1; g >= 0; --g)
                footer(g, start[g], n);
        // Leaves the scope on the last row and over the whole query, which is what a page footer
        // emitted after this master reads.
        m_scope.use(q, std::max(0, n - 1), 0, n);
    }

    // The number format applies to numbers and the date format to dates and times; a value that
    // neither fits falls back to the default text.
    QString formatValue(const TextObject &t, const QVariant &v) const
    {
        if (!t.numberFormat.isEmpty() && isNumber(v))
            return formatFloat(t.numberFormat, v);
        const int type = v.metaType().id();
        if (!t.dateFormat.isEmpty() && (type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime)) {
            // formatDateTime takes a full date and time, so a plain date is given midnight and a
            // plain time a fixed day.
            QDateTime dt = type == QMetaType::QDate   ? QDateTime(v.toDate(), QTime(0, 0))
                           : type == QMetaType::QTime ? QDateTime(QDate(1899, 12, 30), v.toTime())
                                                      : v.toDateTime();
            return formatDateTime(t.dateFormat, dt);
        }
        return defaultText(v);
    }

    // Evaluates the band's visible objects and adds them to the last page in page coordinates,
    // then moves m_y below the band. Items appear in object order, so a later object is painted
    // over an earlier one.
    void emitBand(Band &b)
    {
        const double x0 = m_t.page.left, y0 = m_y;
        const QHash<const TextObject *, double> cresce = crescimentos(b);
        double height = alturaDaBanda(b, cresce);
        auto &items = m_doc.pages.last().items;
        for (const auto &o : b.objects) {
            if (!o->visible)
                continue;
            switch (o->kind()) {
            case ObjectKind::Text: {
                const auto &t = static_cast<const TextObject &>(*o);
                DrawItem d;
                d.type = DrawItem::Text;
                // With the band at y 100, a text at 5 pushed down by 7.3 lands at 112.3. Its own
                // growth goes into the height on the next line, not into its position.
                d.rect = t.rect.translated(x0, y0 + deslocamento(t.rect.top(), cresce, &t));
                d.rect.setHeight(t.rect.height() + cresce.value(&t, 0.0));
                d.text = t.parsed().expand(m_scope, [&](const QVariant &v) { return formatValue(t, v); });
                d.font = t.font;
                d.align = t.align;
                d.wrap = t.wordWrap;
                if (t.cut && !t.wordWrap) {
                    d.text = cortaNaLargura(d.text, t.font, t.rect.width());
                    // drawn inside its box less the gap, whatever the printer's font measures
                    if (!t.frame && t.rect.width() > 2 * kFolgaColunaMm) {
                        // The gap comes off the side away from the alignment, so the aligned edge
                        // stays in place. Centred and framed texts keep their box, as do those 3
                        // mm wide or less.
                        if (t.align & Qt::AlignRight)
                            d.rect.setLeft(d.rect.left() + kFolgaColunaMm);
                        else if (!(t.align & Qt::AlignHCenter))
                            d.rect.setRight(d.rect.right() - kFolgaColunaMm);
                    }
                }
                d.frame = t.frame;
                d.color = t.color;
                m_doc.pages.last().items.append(d);
                break;
            }
            case ObjectKind::Line: {
                const auto &l = static_cast<const LineObject &>(*o);
                DrawItem d;
                d.type = DrawItem::Line;
                // Both ends move by what the upper end needs, which keeps the slope. A vertical
                // line beside a growing text starts no lower than that text, so it neither moves
                // nor gets longer.
                const double desce = deslocamento(std::min(l.from.y(), l.to.y()), cresce);
                d.line = QLineF(l.from + QPointF(x0, y0 + desce), l.to + QPointF(x0, y0 + desce));
                d.width = l.width;
                items.append(d);
                break;
            }
            case ObjectKind::Rect: {
                const auto &r = static_cast<const RectObject &>(*o);
                DrawItem d;
                d.type = DrawItem::Rect;
                // A rectangle moves down with the texts above it but keeps its template height.
                d.rect = r.rect.translated(x0, y0 + deslocamento(r.rect.top(), cresce));
                d.width = r.width;
                d.fill = r.fill;
                items.append(d);
                break;
            }
            case ObjectKind::Picture: {
                const auto &p = static_cast<const PictureObject &>(*o);
                DrawItem d;
                d.type = DrawItem::Image;
                d.rect = p.rect.translated(x0, y0 + deslocamento(p.rect.top(), cresce));
                d.image = p.image;
                d.keepAspect = p.keepAspect;
                items.append(d);
                break;
            }
            case ObjectKind::Barcode: {
                const auto &bc = static_cast<const BarcodeObject &>(*o);
                DrawItem d;
                d.type = DrawItem::Barcode;
                d.rect = bc.rect.translated(x0, y0 + deslocamento(bc.rect.top(), cresce));
                d.text = TextTemplate(bc.text).expand(m_scope, defaultText).trimmed();
                d.barcodeType = bc.type;
                d.showText = bc.showText;
                // An empty code leaves no item. Other data is checked now, so that a bad code
                // stops the preparation instead of failing halfway through a print.
                if (!d.text.isEmpty()) {
                    checkBarcode(d.barcodeType, d.text);
                    items.append(d);
                }
                break;
            }
            case ObjectKind::CrossTab:
                // The template height is only a minimum here: a cross-tab that starts in a band at
                // y 60 and ends at 140 makes that band 80 mm high.
                height = std::max(height, crossTab(static_cast<const CrossTabObject &>(*o), x0, y0) - y0);
                break;
            case ObjectKind::Band:
                break;
            }
        }
        m_y = std::max(m_y, y0 + height);
    }

    // Lays out a cross-tab line by line from its position; returns where it ended.
    double crossTab(const CrossTabObject &c, double x0, double y0)
    {
        // Works in three steps: it gathers the rows into cells by row and column key, sorts the
        // keys, then writes the lines one by one, breaking pages on its own as it goes.
        const QString q = c.query.toUpper();
        Dataset *ds = nullptr;
        for (auto it = m_data->begin(); it != m_data->end(); ++it)
            if (it.key() == q)
                ds = &*it;
        if (!ds)
            throw Error(QStringLiteral("Consulta não encontrada no modelo: %1").arg(c.query));
        // The cross-tab is laid out in the middle of a band, and it moves the scope over its own
        // query. The old state is put back after the rows are read, so that the band's other
        // objects and any page header still see their own row.
        const QString savedCur = m_scope.current;
        const int savedRow = ds->row, savedBegin = m_scope.rangeBegin, savedEnd = m_scope.rangeEnd;
        QVector<std::shared_ptr<Expression>> rowEx, colEx;
        for (const QString &f : c.rowFields)
            rowEx.append(std::make_shared<Expression>(f));
        for (const QString &f : c.columnFields)
            colEx.append(std::make_shared<Expression>(f));
        // Without a cell field each row contributes 1, so the cells count rows.
        const Expression cellEx(c.cellField.isEmpty() ? QStringLiteral("1") : c.cellField);

        using Key = QVector<QVariant>;
        QVector<Key> rowKeys, colKeys;
        // Finds a key or adds it, and returns its index. Indexes follow the order in which keys
        // first appear and do not change afterwards, so cells can refer to them.
        const auto indexOf = [](QVector<Key> &keys, const Key &k) {
            for (int i = 0; i < keys.size(); ++i) {
                bool same = true;
                for (int j = 0; j < k.size() && same; ++j)
                    same = compareValues(keys[i][j], k[j]) == 0;
                if (same)
                    return i;
            }
            keys.append(k);
            return int(keys.size() - 1);
        };
        // Only pairs that occur in the data have an entry; the others are printed as blank cells.
        std::map<std::pair<int, int>, QVariant> cells;
        const int n = int(ds->table.rows.size());
        for (int r = 0; r < n; ++r) {
            m_scope.use(q, r, r, r + 1);
            Key rk, ck;
            for (const auto &e : rowEx)
                rk.append(e->evaluate(m_scope));
            for (const auto &e : colEx)
                ck.append(e->evaluate(m_scope));
            const int ri = indexOf(rowKeys, rk), ci = indexOf(colKeys, ck);
            auto &cell = cells[{ri, ci}];
            cell = addValues(cell, cellEx.evaluate(m_scope));
        }
        m_scope.current = savedCur;
        ds->row = savedRow;
        m_scope.rangeBegin = savedBegin;
        m_scope.rangeEnd = savedEnd;

        // row order: per level ascending, descending, or as the rows came (no sort, grouping)
        QVector<int> rowOrder(rowKeys.size());
        // Positions are sorted instead of the keys, because the cells are stored under the
        // original indexes.
        std::iota(rowOrder.begin(), rowOrder.end(), 0);
        // A level beyond the end of rowSort sorts ascending, and one marked neither ascending nor
        // descending is skipped. Rows that tie keep the order in which they came, since the sort
        // is stable.
        std::stable_sort(rowOrder.begin(), rowOrder.end(), [&](int a, int b) {
            for (int l = 0; l < c.rowLevels(); ++l) {
                const int s = l < c.rowSort.size() ? c.rowSort[l] : CrossTabObject::Ascending;
                if (s != CrossTabObject::Ascending && s != CrossTabObject::Descending)
                    continue;
                const int cmp = compareValues(rowKeys[a][l], rowKeys[b][l]);
                if (cmp != 0)
                    return s == CrossTabObject::Ascending ? cmp < 0 : cmp > 0;
            }
            return false;
        });
        QVector<int> colOrder(colKeys.size());
        std::iota(colOrder.begin(), colOrder.end(), 0);
        // Columns have no sort setting: every level goes ascending.
        std::stable_sort(colOrder.begin(), colOrder.end(), [&](int a, int b) {
            for (int l = 0; l < colKeys[a].size(); ++l) {
                const int cmp = compareValues(colKeys[a][l], colKeys[b][l]);
                if (cmp != 0)
                    return cmp < 0;
            }
            return false;
        });
        // Several column fields share one header cell, such as "North / Shoes".
        const auto keyText = [](const Key &k) {
            QStringList parts;
            for (const QVariant &v : k)
                parts.append(defaultText(v));
            return parts.join(QStringLiteral(" / "));
        };
        const auto cellText = [&](const QVariant &v) {
            if (!v.isValid())
                return QString();
            return c.cellFormat.isEmpty() ? defaultText(v) : formatFloat(c.cellFormat, v);
        };

        // Only the row header's columns are counted; with the header hidden the values start at
        // the left edge.
        const int headerCols = c.showRowHeader ? c.rowLevels() : 0;
        // One header column of 30 mm, four value columns and a total of 20 mm each make 30 + 5 *
        // 20 = 130 mm, the width of the title cell.
        const double width = headerCols * c.rowHeaderWidth + (colOrder.size() + (c.showColumnTotal ? 1 : 0)) * c.cellWidth;
        double y = y0 + c.pos.y();
        const double x = x0 + c.pos.x();
        // Has to run before the first cell of a line, since cells go to the last page at the
        // current y. After a break the line continues below the new page's header; the column
        // titles are not repeated.
        const auto newLine = [&]() {
            if (y + c.rowHeight > limit() && y > m_t.page.top + 0.01) {
                breakPage();
                y = m_y;
            }
        };
        const auto cell = [&](double cx, double w, const QString &text, bool bold, Qt::Alignment align) {
            DrawItem d;
            d.type = DrawItem::Text;
            d.rect = QRectF(cx, y, w, c.rowHeight);
            d.text = text;
            d.font = c.font;
            d.font.bold = d.font.bold || bold;
            d.align = align | Qt::AlignVCenter;
            d.frame = true;
            m_doc.pages.last().items.append(d);
        };
        if (c.showTitle && !c.title.isEmpty()) {
            newLine();
            cell(x, width, c.title, true, Qt::AlignHCenter);
            y += c.rowHeight;
        }
        if (c.showColumnHeader) {
            newLine();
            double cx = x;
            for (int l = 0; l < headerCols; ++l) {
                // A header column without a corner text of its own shows its field expression.
                // With the corner turned off the cells stay, framed and empty.
                cell(cx, c.rowHeaderWidth, c.showCorner ? c.corners.value(l, c.rowFields[l]) : QString(), true, Qt::AlignLeft);
                cx += c.rowHeaderWidth;
            }
            for (int ci : colOrder) {
                cell(cx, c.cellWidth, keyText(colKeys[ci]), true, Qt::AlignHCenter);
                cx += c.cellWidth;
            }
            if (c.showColumnTotal)
                cell(cx, c.cellWidth, c.totalText, true, Qt::AlignHCenter);
            y += c.rowHeight;
        }
        // Indexed like colKeys, not by printed position, so the total line below can walk colOrder
        // in the same way.
        QVector<QVariant> colTotals(colKeys.size());
        QVariant grand;
        for (int ri : rowOrder) {
            newLine();
            double cx = x;
            for (int l = 0; l < headerCols; ++l) {
                cell(cx, c.rowHeaderWidth, defaultText(rowKeys[ri][l]), false, Qt::AlignLeft);
                cx += c.rowHeaderWidth;
            }
            QVariant rowTotal;
            for (int ci : colOrder) {
                const auto it = cells.find({ri, ci});
                const QVariant v = it == cells.end() ? QVariant() : it->second;
                cell(cx, c.cellWidth, cellText(v), false, Qt::AlignRight);
                rowTotal = addValues(rowTotal, v);
                colTotals[ci] = addValues(colTotals[ci], v);
                cx += c.cellWidth;
            }
            // The grand total adds up the row totals, so it agrees with the total column.
            grand = addValues(grand, rowTotal);
            if (c.showColumnTotal)
                cell(cx, c.cellWidth, cellText(rowTotal), true, Qt::AlignRight);
            y += c.rowHeight;
        }
        if (c.showRowTotal) {
            newLine();
            double cx = x;
            // The label takes one cell across all the row header columns; without them the total
            // line has no label.
            if (headerCols > 0) {
                cell(cx, headerCols * c.rowHeaderWidth, c.totalText, true, Qt::AlignLeft);
                cx += headerCols * c.rowHeaderWidth;
            }
            for (int ci : colOrder) {
                cell(cx, c.cellWidth, cellText(colTotals[ci]), true, Qt::AlignRight);
                cx += c.cellWidth;
            }
            if (c.showColumnTotal)
                cell(cx, c.cellWidth, cellText(grand), true, Qt::AlignRight);
            y += c.rowHeight;
        }
        return y;
    }

public:
    // Has to point at the datasets before run(), because crossTab looks its query up through it.
    QHash<QString, Dataset> *m_data = nullptr;

private:
    Template &m_t;
    LayoutScope &m_scope;
    Document &m_doc;
    // Top of the next band, in millimetres from the top edge of the paper.
    double m_y = 0;
};

// At the ten dots a millimetre used for measuring, 10 pt gives 35.28 and rounds to 35 pixels; at
// 300 dpi it gives 42. The minimum of 1 is there because Qt does not accept a pixel size of 0.
QFont qfont(const FontSpec &f, double dotsPerMm, const QPaintDevice *device)
{
    QFont font(f.family);
    // point sizes are absolute: 1 pt = 25.4/72 mm, drawn in device pixels
    font.setPixelSize(std::max(1, int(f.size * 25.4 / 72.0 * dotsPerMm + 0.5)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    Q_UNUSED(device);
    return font;
}

// QPageSize takes the short side first and the orientation separately, so a page of 297 by 210
// becomes 210 by 297 in landscape. The margins are 0 because the layout has already placed the
// bands inside the template's own.
QPageLayout pageLayoutOf(const PageSetup &p)
{
    const bool landscape = p.width > p.height;
    const QPageSize size(QSizeF(std::min(p.width, p.height), std::max(p.width, p.height)), QPageSize::Millimeter);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

// ---------------------------------------------------------------- document

QString Document::pageText(int index) const
{
    // An index out of range gives an empty page, hence an empty text.
    QStringList lines;
    for (const DrawItem &d : pages.value(index).items)
        if (d.type == DrawItem::Text || d.type == DrawItem::Barcode)
            lines.append(d.text);
    return lines.join(QLatin1Char('\n'));
}

// Draws one page with k device dots to the millimetre. Line widths are kept to at least one dot,
// so that thin rules do not vanish at low resolution.
void Document::paintPage(QPainter &p, int index, double k) const
{
    const auto scaled = [k](const QRectF &r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
    for (const DrawItem &d : pages.value(index).items) {
        switch (d.type) {
        case DrawItem::Text: {
            const QRectF r = scaled(d.rect);
            if (d.frame) {
                p.setPen(QPen(Qt::black, std::max(1.0, 0.1 * k)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            p.setPen(d.color);
            p.setFont(qfont(d.font, k, p.device()));
            // Framed text is set in by half a millimetre on both sides so that it does not touch
            // the frame.
            const QRectF inner = d.frame ? r.adjusted(0.5 * k, 0, -0.5 * k, 0) : r;
            if (!d.wrap) {
                p.drawText(inner, int(d.align), d.text);
                break;
            }
            // wrapped as its height was measured, inside its box
            QTextLayout layout(comQuebras(d.text), p.font(), p.device());
            // The layout handles horizontal alignment only; the vertical part is worked out below
            // from the height of the wrapped text.
            QTextOption o(d.align & Qt::AlignHorizontal_Mask);
            layout.setTextOption(o);
            dispoeQuebrado(layout, inner.width());
            const double altura = layout.boundingRect().height();
            double y = inner.top();
            if (d.align & Qt::AlignVCenter)
                y += (inner.height() - altura) / 2;
            else if (d.align & Qt::AlignBottom)
                y += inner.height() - altura;
            // The clip keeps text taller than its box from running over its neighbours, and the
            // restore stops it from affecting the items that follow.
            p.save();
            p.setClipRect(inner, Qt::IntersectClip);
            layout.draw(&p, QPointF(inner.left(), y));
            p.restore();
            break;
        }
        case DrawItem::Line:
            p.setPen(QPen(Qt::black, std::max(1.0, d.width * k)));
            p.drawLine(QLineF(d.line.p1() * k, d.line.p2() * k));
            break;
        case DrawItem::Rect:
            // A width of 0 means no border, and an invalid fill colour leaves the inside empty.
            p.setPen(d.width > 0 ? QPen(Qt::black, std::max(1.0, d.width * k)) : QPen(Qt::NoPen));
            p.setBrush(d.fill.isValid() ? QBrush(d.fill) : QBrush(Qt::NoBrush));
            p.drawRect(scaled(d.rect));
            p.setBrush(Qt::NoBrush);
            break;
        case DrawItem::Image: {
            if (d.image.isNull())
                break;
            QRectF r = scaled(d.rect);
            if (d.keepAspect) {
                // The picture keeps the box's top left corner: 200 by 100 pixels in a box of 60 by
                // 60 are drawn as 60 by 30, with the space left below.
                QSizeF s = d.image.size();
                s.scale(r.size(), Qt::KeepAspectRatio);
                r = QRectF(r.topLeft(), s);
            }
            p.drawImage(r, d.image);
            break;
        }
        case DrawItem::Barcode:
            drawBarcode(p, scaled(d.rect), d.barcodeType, d.text, d.showText);
            break;
        }
    }
}

void Document::applyPageLayout(QPrinter &printer) const
{
    // Puts the origin at the edge of the paper instead of the printable area, which is where the
    // layout measures from.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(page));
}

void Document::writePdf(const QString &fileName) const
{
    QPdfWriter writer(fileName);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Qorvane"));
    writer.setResolution(300);
    writer.setPageLayout(pageLayoutOf(page));
    QPainter p;
    if (!p.begin(&writer))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF: %1").arg(fileName));
    // 300 dots an inch make about 11.8 dots a millimetre.
    const double k = writer.resolution() / 25.4;
    for (int i = 0; i < pageCount(); ++i) {
        // Both the writer and the printer start with a page open, so a new one is asked for only
        // between pages.
        if (i > 0)
            writer.newPage();
        paintPage(p, i, k);
    }
    p.end();
}

// Serves paper and preview alike: the scale comes from the printer handed in, so the same document
// fits whatever resolution that has.
void Document::print(QPrinter &printer) const
{
    QPainter p;
    if (!p.begin(&printer))
        throw Error(QStringLiteral("Não foi possível iniciar a impressão em %1").arg(printer.printerName()));
    const double k = printer.resolution() / 25.4;
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        paintPage(p, i, k);
    }
    p.end();
}

// ---------------------------------------------------------------- engine

QString sourceSql(const Query &q)
{
    // Makes the same choice as prepare, so the text returned is the one the data source would
    // receive.
    return q.scanParameters ? toPositional(q.sql).sql : q.sql;
}

// Keeps a reference, so the template has to outlive the engine.
Engine::Engine(Template &t) : m_t(t) {}
Engine::~Engine() = default;

// Reads the queries in order and lays the result out. It throws at the first query that is not
// attached or has no data source, and no document is then returned.
Document Engine::prepare()
{
    QHash<QString, Dataset> data;
    m_rowCounts.clear();
    for (const Query &q : m_t.queries) {
        if (!q.attached || !m_source)
            throw Error(QStringLiteral("A consulta %1 não está ligada a um banco de dados").arg(q.name));
        const PositionalSql ps = q.scanParameters ? toPositional(q.sql) : PositionalSql{q.sql, {}};
        QVariantList values;
        // There is one value per placeholder, so a name used twice in the SQL is sent twice.
        for (const QString &name : ps.names) {
            QVariant v;
            bool found = false;
            // A value set for the query goes before the constant written in its parameters. A name
            // found in neither is sent as a null value.
            for (const auto &p : q.values)
                if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
                    v = p.second;
                    found = true;
                }
            for (const auto &p : q.params)
                if (!found && p.first.compare(name, Qt::CaseInsensitive) == 0)
                    v = parseConstant(p.second);
            values.append(v);
        }
        // Noted before the query runs, so that after a failure it tells which statement was being
        // tried.
        m_lastSql = q.sql;
        Dataset ds{m_source->select(ps.sql, values), 0};
        m_rowCounts.insert(q.name.toUpper(), int(ds.table.rows.size()));
        // Stored in upper case, the form in which the scope and the layout look datasets up.
        data.insert(q.name.toUpper(), std::move(ds));
    }
    Document doc;
    doc.title = m_t.reportName;
    doc.page = m_t.page;
    // The clock is read once, so that all pages carry the same date and time even if the layout
    // takes a while.
    LayoutScope scope(m_t, m_functions, data, m_now.isValid() ? m_now : QDateTime::currentDateTime());
    Layout layout(m_t, scope, doc);
    layout.m_data = &data;
    layout.run(data);
    const QString total = QString::number(doc.pageCount());
    for (PageContent &pc : doc.pages)
        for (DrawItem &d : pc.items)
            if (d.type == DrawItem::Text && d.text.contains(kTotalPagesMark))
                d.text.replace(kTotalPagesMark, total);
    return doc;
}

// ---------------------------------------------------------------- output

void setOutputHook(OutputHook hook) { outputHook() = std::move(hook); }

// A title of "Vendas 01/02" gives "Vendas 01-02.pdf". The home folder stands in when the documents
// folder is unknown or does not exist.
QString defaultPdfFile(const QString &title)
{
    // the user's documents, not the program's current folder (the data folder, hidden in
    // the home folder); a title's "/" would name a folder
    QString name = title.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.isEmpty())
        name = QStringLiteral("Relatório");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

// A printer given by name is taken at its word, without looking it up; the system's default is
// consulted only when there is no name.
bool hasPrinter(const QString &printerName)
{
    return outputHook() || !printerName.isEmpty() || !QPrinterInfo::defaultPrinter().isNull();
}

// Returns false when the print dialog is cancelled; a closed preview counts as true whether or not
// anything was printed. An installed hook takes over completely, and neither printer nor dialog is
// created.
bool output(const Document &doc, View view, const QString &printerName, QWidget *parent)
{
    if (outputHook())
        return outputHook()(doc, view, printerName);
    // Only direct printing needs a printer beforehand; the preview and the print dialog can open
    // without one.
    if (view == View::Print && !hasPrinter(printerName))
        throw Error(QStringLiteral("Nenhuma impressora configurada"));
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    printer.setDocName(doc.title);
    doc.applyPageLayout(printer);
    switch (view) {
    case View::Preview: {
        QPrintPreviewDialog dlg(&printer, parent);
        dlg.setWindowTitle(doc.title);
        // The dialog asks for a repaint whenever its settings change, and each one draws the
        // prepared document again. Capturing it by reference holds because exec() does not return
        // until the dialog is closed.
        QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&doc](QPrinter *pr) { doc.print(*pr); });
        if (QToolBar *bar = dlg.findChild<QToolBar *>()) {
            QAction *pdf = bar->addAction(QStringLiteral("Exportar PDF"));
            // the toolbar takes no focus: the export has a key of its own
            pdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
            pdf->setShortcutContext(Qt::WindowShortcut);
            pdf->setToolTip(QStringLiteral("Exportar PDF (Ctrl+E)"));
            QObject::connect(pdf, &QAction::triggered, &dlg, [&doc, &dlg] {
                const QString file = QFileDialog::getSaveFileName(&dlg, QStringLiteral("Exportar PDF"),
                                                                  defaultPdfFile(doc.title),
                                                                  QStringLiteral("PDF (*.pdf)"));
                // An empty name means that the file dialog was cancelled.
                if (file.isEmpty())
                    return;
                // a file that cannot be written is told here: an error leaving the slot
                // would end the program
                try {
                    doc.writePdf(file);
                } catch (const Error &e) {
                    QMessageBox::warning(&dlg, QStringLiteral("Aviso"), e.message());
                }
            });
        }
        dlg.exec();
        return true;
    }
    case View::PrintWithDialog: {
        QPrintDialog dlg(&printer, parent);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        doc.print(printer);
        return true;
    }
    case View::Print:
        doc.print(printer);
        return true;
    }
    return false;
}

} // namespace report
