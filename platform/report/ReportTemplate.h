#pragma once
// A report template in memory: page, queries, variables, bands and the objects on them.
// Loaded from our XML format (FORMAT.md beside this file). The runners find objects by
// name and kind and change them before a run; the engine then lays the template out.

#include "ReportExpression.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QRectF>
#include <memory>
#include <vector>

namespace report {

struct FontSpec
{
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class ObjectKind { Text, Line, Rect, Picture, Barcode, CrossTab, Band };
enum class BandKind { Title, PageHeader, MasterData, GroupHeader, GroupFooter, PageFooter, Summary };

class ReportObject
{
public:
    virtual ~ReportObject() = default;
    virtual ObjectKind kind() const = 0;
    QString name;
    bool visible = true;
};

class TextObject : public ReportObject
{
public:
    ObjectKind kind() const override { return ObjectKind::Text; }
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; m_parsed.reset(); }
    const TextTemplate &parsed() const; // parsed on first use, throws Error on a bad expression

    QRectF rect; // millimetres, relative to the band
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QString numberFormat; // FormatFloat picture for numbers, e.g. "#,##0.00"
    QString dateFormat;   // FormatDateTime picture for dates, e.g. "dd/mm/yyyy"
    bool wordWrap = false;
    bool cut = false; // a text wider than its box loses what does not fit (a column's cell)
    // with wordWrap: the box grows downwards to hold the whole text, its band with it, and
    // the band's objects below it move down as much
    bool stretch = false;
    bool frame = false;
    QColor color = Qt::black;

private:
    QString m_text;
    mutable std::shared_ptr<TextTemplate> m_parsed;
};

class LineObject : public ReportObject
{
public:
    ObjectKind kind() const override { return ObjectKind::Line; }
    QPointF from, to;
    double width = 0.2; // millimetres
};

class RectObject : public ReportObject
{
public:
    ObjectKind kind() const override { return ObjectKind::Rect; }
    QRectF rect;
    double width = 0.2;
    QColor fill; // invalid: not filled
};

class PictureObject : public ReportObject
{
public:
    ObjectKind kind() const override { return ObjectKind::Picture; }
    QRectF rect;
    QImage image;
    bool keepAspect = true;
};

class BarcodeObject : public ReportObject
{
public:
    ObjectKind kind() const override { return ObjectKind::Barcode; }
    QRectF rect;
    QString type = QStringLiteral("code128"); // "ean13" or "code128"
    QString text;                             // may hold [expressions]
    bool showText = true;
};

class CrossTabObject : public ReportObject
{
public:
    enum Sort { Ascending = 1, Descending = 2, NoSort = 3, Grouping = 4 };
    ObjectKind kind() const override { return ObjectKind::CrossTab; }
    QPointF pos;
    QString query;
    QStringList rowFields;    // expressions, outer level first
    QStringList columnFields; // expressions
    QString cellField;        // expression summed into each cell
    QString cellFormat = QStringLiteral("#,##0.00");
    QString title;
    QString totalText = QStringLiteral("Total");
    QMap<int, QString> corners; // texts of the corner cells above the row headers
    QVector<int> rowSort;       // one per row level
    bool showColumnHeader = true, showColumnTotal = true, showCorner = true, showRowHeader = true,
         showRowTotal = true, showTitle = true;
    double rowHeight = 5, cellWidth = 25, rowHeaderWidth = 35; // millimetres
    FontSpec font;

    int rowLevels() const { return int(rowFields.size()); }
    void removeLastRowField();
    int cornerCount() const { return rowLevels(); }
};

class Band : public ReportObject
{
public:
    ObjectKind kind() const override { return ObjectKind::Band; }
    BandKind bandKind = BandKind::Title;
    double height = 0;
    std::vector<std::unique_ptr<ReportObject>> objects;

    // group header
    QString condition;
    bool drillDown = false;
    bool expanded = true;
    bool showFooterIfDrillDown = false;
    Band *footer = nullptr;
};

struct Query
{
    QString name;
    QString sql;
    QList<QPair<QString, QString>> params; // name -> value as a constant text
    QList<QPair<QString, QVariant>> values; // name -> plain value, before the constant texts
    bool attached = false;                  // linked to the template's database
    bool scanParameters = true;             // ":NAME" read as a parameter; off: SQL sent as written
    void setParam(const QString &name, const QString &value);
    void setValue(const QString &name, const QVariant &value);
};

// One master-data listing: its groups (outer first) and its detail band.
struct MasterSection
{
    Band *detail = nullptr;
    QVector<Band *> groups;
    QString query;
};

struct PageSetup
{
    double width = 210, height = 297; // millimetres
    double left = 10, right = 10, top = 10, bottom = 10;
};

class Template
{
public:
    Template();
    ~Template();
    Template(const Template &) = delete;
    Template &operator=(const Template &) = delete;

    // Empties the template (as before loading a file).
    void clear();
    // Reads a template file; throws Error with the reason.
    void load(const QString &fileName);
    void loadFromData(const QByteArray &xml, const QString &baseDir = QString());
    const QString &fileName() const { return m_fileName; }

    QString reportName; // the name shown on the preview window
    PageSetup page;
    QString databaseName; // the last database element, empty when the template has none
    QList<Query> queries;
    QList<QPair<QString, QVariant>> variables;

    // bands in print order
    Band *title = nullptr;
    Band *pageHeader = nullptr;
    QVector<MasterSection> masters;
    Band *summary = nullptr;
    Band *pageFooter = nullptr;

    ReportObject *findObject(const QString &name) const;
    QList<ReportObject *> allObjects() const;
    QList<CrossTabObject *> crossTabs() const;
    QList<Band *> bands(BandKind kind) const;
    Query *findQuery(const QString &name);
    void setVariable(const QString &name, const QVariant &value);
    QVariant variable(const QString &name, bool *found = nullptr) const;

private:
    std::vector<std::unique_ptr<Band>> m_bands;
    QString m_fileName;
    friend class TemplateReader;
};

} // namespace report
