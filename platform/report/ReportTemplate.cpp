/*
 * Turns the XML of a report template into the object tree of a Template and then answers lookups
 * on that tree by name or by kind. A load empties the Template first; TemplateReader then walks
 * the children of the root element and writes straight into it. The list m_bands owns each band,
 * and each band owns the objects placed on it, while title, masters, groups and footers only hold
 * plain pointers to bands in that list. Those pointers must therefore be dropped together with the
 * list, which is what clear does. Names of queries are kept as text during reading, so elements
 * that refer to each other may come in either order.
 */
#include "ReportTemplate.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace report {

// The text is parsed on first use and the result is kept, so repeated calls for the same object
// cost nothing more. If the parse throws, nothing is stored and the next call parses again. The
// returned reference points into the kept result and lives only as long as that does.
const TextTemplate &TextObject::parsed() const
{
    if (!m_parsed)
        m_parsed = std::make_shared<TextTemplate>(m_text);
    return *m_parsed;
}

// Does nothing on an empty list. rowSort runs parallel to rowFields, so it is cut to the new
// length, but it is never lengthened here.
void CrossTabObject::removeLastRowField()
{
    if (!rowFields.isEmpty())
        rowFields.removeLast();
    if (rowSort.size() > rowFields.size())
        rowSort.resize(rowFields.size());
}

// Replaces the value of the first parameter whose name matches without regard to case, or appends
// a new one. A match keeps the spelling it already had: setting "ID" over "Id" leaves the name as
// "Id".
void Query::setParam(const QString &paramName, const QString &value)
{
    for (auto &p : params) {
        if (p.first.compare(paramName, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    params.append({paramName, value});
}

// Works like setParam but on the separate values list, which holds variants instead of text. The
// template reader fills only params, so entries here come from later calls.
void Query::setValue(const QString &valueName, const QVariant &value)
{
    for (auto &p : values) {
        if (p.first.compare(valueName, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    values.append({valueName, value});
}

// ---------------------------------------------------------------- reader

class TemplateReader
{
public:
    // Holds the template by reference, so it must outlive the reader. The base folder is used only
    // to resolve the files of pictures.
    TemplateReader(Template &t, const QString &baseDir) : m_t(t), m_baseDir(baseDir) {}

    // Throws on malformed XML, a wrong root element or an unknown element directly under the root.
    // By then parts of the template may already be filled in; loadFromData relies on the exception
    // to empty it again.
    void read(const QByteArray &xml)
    {
        QDomDocument doc;
        QString err;
        int line = 0, col = 0;
        if (!doc.setContent(xml, &err, &line, &col))
            throw Error(QStringLiteral("Modelo de relatório inválido (linha %1, coluna %2): %3").arg(line).arg(col).arg(err));
        const QDomElement root = doc.documentElement();
        if (root.tagName() != QLatin1String("report"))
            throw Error(QStringLiteral("Modelo de relatório inválido: o elemento raiz deve ser <report>"));
        m_t.reportName = root.attribute(QStringLiteral("name"));
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString tag = e.tagName();
            if (tag == QLatin1String("page"))
                readPage(e);
            else if (tag == QLatin1String("database"))
                m_t.databaseName = e.attribute(QStringLiteral("name"), QStringLiteral("Database"));
            else if (tag == QLatin1String("query"))
                readQuery(e);
            else if (tag == QLatin1String("variable"))
                m_t.variables.append({e.attribute(QStringLiteral("name")), parseConstant(e.attribute(QStringLiteral("value")))});
            else if (tag == QLatin1String("title"))
                m_t.title = band(e, BandKind::Title);
            else if (tag == QLatin1String("pageHeader"))
                m_t.pageHeader = band(e, BandKind::PageHeader);
            else if (tag == QLatin1String("master"))
                readMaster(e);
            else if (tag == QLatin1String("summary"))
                m_t.summary = band(e, BandKind::Summary);
            else if (tag == QLatin1String("pageFooter"))
                m_t.pageFooter = band(e, BandKind::PageFooter);
            else
                throw Error(QStringLiteral("Elemento desconhecido no modelo: <%1>").arg(tag));
        }
        // queries are linked to the template's (last) database element
        for (auto &q : m_t.queries)
            q.attached = !m_t.databaseName.isEmpty();
    }

private:
    // A missing or empty attribute gives the default, while text that is not a number throws. The
    // decimal comma is accepted by turning commas into points: "12,5" gives 12.5, but "1.234,5"
    // becomes "1.234.5" and is refused, so thousands separators cannot be used.
    static double num(const QDomElement &e, const char *attr, double def)
    {
        const QString v = e.attribute(QLatin1String(attr));
        if (v.isEmpty())
            return def;
        bool ok = false;
        const double d = QString(v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            throw Error(QStringLiteral("Valor numérico inválido em <%1 %2=\"%3\">").arg(e.tagName(), QLatin1String(attr), v));
        return d;
    }
    // Only an absent or blank attribute gives the default. Any text outside the four accepted
    // words counts as false, even where the default is true.
    static bool flag(const QDomElement &e, const char *attr, bool def)
    {
        const QString v = e.attribute(QLatin1String(attr)).trimmed().toLower();
        if (v.isEmpty())
            return def;
        return v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("s") || v == QLatin1String("yes");
    }
    static QRectF rect(const QDomElement &e)
    {
        return QRectF(num(e, "x", 0), num(e, "y", 0), num(e, "w", 0), num(e, "h", 0));
    }
    // Family and size fall back to the values of a fresh FontSpec; the three style flags start as
    // false.
    static FontSpec font(const QDomElement &e)
    {
        FontSpec f;
        if (e.hasAttribute(QStringLiteral("font")))
            f.family = e.attribute(QStringLiteral("font"));
        f.size = num(e, "size", f.size);
        f.bold = flag(e, "bold", false);
        f.italic = flag(e, "italic", false);
        f.underline = flag(e, "underline", false);
        return f;
    }

    // Writes over the current page values, so an absent attribute keeps what is there: the
    // PageSetup default, or the value from an earlier page element.
    void readPage(const QDomElement &e)
    {
        PageSetup &p = m_t.page;
        p.width = num(e, "width", p.width);
        p.height = num(e, "height", p.height);
        // Swaps only when the sheet is still upright, so both ways of writing it work: 210 x 297
        // becomes 297 x 210, and a size already given as 297 x 210 stays. It must come after both
        // sizes are read.
        if (e.attribute(QStringLiteral("orientation")) == QLatin1String("landscape") && p.width < p.height)
            std::swap(p.width, p.height);
        p.left = num(e, "left", p.left);
        p.right = num(e, "right", p.right);
        p.top = num(e, "top", p.top);
        p.bottom = num(e, "bottom", p.bottom);
    }

    void readQuery(const QDomElement &e)
    {
        Query q;
        q.name = e.attribute(QStringLiteral("name"));
        q.sql = e.firstChildElement(QStringLiteral("sql")).text().trimmed();
        for (QDomElement p = e.firstChildElement(QStringLiteral("param")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("param")))
            q.params.append({p.attribute(QStringLiteral("name")), p.attribute(QStringLiteral("value"))});
        m_t.queries.append(q);
    }

    // Hands the band to m_bands and returns a plain pointer to it. The pointer stays good while
    // the list grows, because only the owning pointers move, not the bands. The order of these
    // calls is also the order in which bands and allObjects list them.
    Band *newBand(const QDomElement &e, BandKind kind)
    {
        auto b = std::make_unique<Band>();
        b->bandKind = kind;
        b->name = e.attribute(QStringLiteral("name"));
        b->height = num(e, "height", 0);
        b->visible = flag(e, "visible", true);
        Band *raw = b.get();
        m_t.m_bands.push_back(std::move(b));
        return raw;
    }

    Band *band(const QDomElement &e, BandKind kind)
    {
        Band *b = newBand(e, kind);
        readObjects(e, b);
        return b;
    }

    // The detail band is created before its groups, so it precedes them in m_bands although its
    // own objects are read last. Groups are added in document order, and each may bring one
    // footer, taken from its first footer child.
    void readMaster(const QDomElement &e)
    {
        MasterSection m;
        m.query = e.attribute(QStringLiteral("query"));
        m.detail = newBand(e, BandKind::MasterData);
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (c.tagName() != QLatin1String("group"))
                continue;
            Band *g = newBand(c, BandKind::GroupHeader);
            // The condition may be written with or without its outer brackets; "[Q.CITY]" is
            // stored as "Q.CITY", the bare expression.
            QString cond = c.attribute(QStringLiteral("condition")).trimmed();
            if (cond.startsWith(QLatin1Char('[')) && cond.endsWith(QLatin1Char(']')))
                cond = cond.mid(1, cond.size() - 2);
            g->condition = cond;
            g->drillDown = flag(c, "drillDown", false);
            g->expanded = flag(c, "expanded", true);
            g->showFooterIfDrillDown = flag(c, "showFooterIfDrillDown", false);
            readObjects(c, g);
            const QDomElement f = c.firstChildElement(QStringLiteral("footer"));
            if (!f.isNull())
                g->footer = band(f, BandKind::GroupFooter);
            m.groups.append(g);
        }
        readObjects(e, m.detail);
        m_t.masters.append(m);
    }

    // Appends an object to the band for each child element of a known kind, in document order.
    // Other tags are passed over silently, unlike at the top level, where they throw; this lets a
    // master or group hold its nested bands beside its objects.
    void readObjects(const QDomElement &parent, Band *b)
    {
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString tag = e.tagName();
            std::unique_ptr<ReportObject> obj;
            if (tag == QLatin1String("text")) {
                auto t = std::make_unique<TextObject>();
                t->rect = rect(e);
                t->font = font(e);
                t->setText(e.text());
                // Left and vertically centred unless the attributes name another of the listed
                // values; an unrecognised word leaves the default.
                Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignVCenter;
                const QString a = e.attribute(QStringLiteral("align"));
                if (a == QLatin1String("center"))
                    h = Qt::AlignHCenter;
                else if (a == QLatin1String("right"))
                    h = Qt::AlignRight;
                const QString va = e.attribute(QStringLiteral("valign"));
                if (va == QLatin1String("top"))
                    v = Qt::AlignTop;
                else if (va == QLatin1String("bottom"))
                    v = Qt::AlignBottom;
                t->align = h | v;
                t->numberFormat = e.attribute(QStringLiteral("format"));
                t->dateFormat = e.attribute(QStringLiteral("dateFormat"));
                t->wordWrap = flag(e, "wrap", false);
                t->cut = flag(e, "cut", false);
                t->stretch = flag(e, "stretch", false);
                t->frame = flag(e, "frame", false);
                if (e.hasAttribute(QStringLiteral("color")))
                    t->color = QColor(e.attribute(QStringLiteral("color")));
                obj = std::move(t);
            } else if (tag == QLatin1String("line")) {
                auto l = std::make_unique<LineObject>();
                l->from = QPointF(num(e, "x1", 0), num(e, "y1", 0));
                l->to = QPointF(num(e, "x2", 0), num(e, "y2", 0));
                l->width = num(e, "width", 0.2);
                obj = std::move(l);
            } else if (tag == QLatin1String("rect")) {
                auto r = std::make_unique<RectObject>();
                r->rect = rect(e);
                r->width = num(e, "width", 0.2);
                if (e.hasAttribute(QStringLiteral("fill")))
                    r->fill = QColor(e.attribute(QStringLiteral("fill")));
                obj = std::move(r);
            } else if (tag == QLatin1String("picture")) {
                auto p = std::make_unique<PictureObject>();
                p->rect = rect(e);
                p->keepAspect = flag(e, "keepAspect", true);
                const QString file = e.attribute(QStringLiteral("file"));
                if (!file.isEmpty()) {
                    // pictures live beside the template; a path may not climb out of that folder
                    const QString path = QDir::cleanPath(QDir(m_baseDir).filePath(file));
                    // The test looks at the attribute as written, because cleanPath may already
                    // have folded the ".." steps out of the joined path. It runs before the file
                    // is opened.
                    if (QFileInfo(file).isAbsolute() || file.contains(QLatin1String("..")))
                        throw Error(QStringLiteral("Imagem fora da pasta do modelo: %1").arg(file));
                    p->image.load(path);
                } else {
                    // Without a file attribute, the element's own text is taken as the image data
                    // in Base64.
                    p->image.loadFromData(QByteArray::fromBase64(e.text().trimmed().toLatin1()));
                }
                obj = std::move(p);
            } else if (tag == QLatin1String("barcode")) {
                auto bc = std::make_unique<BarcodeObject>();
                bc->rect = rect(e);
                bc->type = e.attribute(QStringLiteral("type"), QStringLiteral("code128")).toLower();
                bc->showText = flag(e, "showText", true);
                bc->text = e.text().trimmed();
                obj = std::move(bc);
            } else if (tag == QLatin1String("crosstab")) {
                auto c = std::make_unique<CrossTabObject>();
                c->pos = QPointF(num(e, "x", 0), num(e, "y", 0));
                c->query = e.attribute(QStringLiteral("query"));
                // Splits an attribute at semicolons and trims each piece, so "A; B;" gives "A" and
                // "B". Empty pieces are dropped before trimming, so one made only of spaces
                // remains as an empty entry.
                const auto list = [&](const char *a) {
                    QStringList l;
                    for (const QString &s : e.attribute(QLatin1String(a)).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                        l.append(s.trimmed());
                    return l;
                };
                c->rowFields = list("rowFields");
                c->columnFields = list("columnFields");
                c->cellField = e.attribute(QStringLiteral("cellField"));
                c->cellFormat = e.attribute(QStringLiteral("cellFormat"), c->cellFormat);
                c->title = e.attribute(QStringLiteral("title"));
                c->totalText = e.attribute(QStringLiteral("totalText"), c->totalText);
                c->rowHeight = num(e, "rowHeight", c->rowHeight);
                c->cellWidth = num(e, "cellWidth", c->cellWidth);
                c->rowHeaderWidth = num(e, "rowHeaderWidth", c->rowHeaderWidth);
                c->font = font(e);
                c->showColumnHeader = flag(e, "showColumnHeader", true);
                c->showColumnTotal = flag(e, "showColumnTotal", true);
                c->showCorner = flag(e, "showCorner", true);
                c->showRowHeader = flag(e, "showRowHeader", true);
                c->showRowTotal = flag(e, "showRowTotal", true);
                c->showTitle = flag(e, "showTitle", true);
                for (const QString &s : list("rowSort"))
                    c->rowSort.append(s.toInt());
                // Gives rowSort exactly one entry per row field: extra entries are cut and missing
                // ones are added as 0, which the loop below turns into Ascending. With three row
                // fields and rowSort "2" the list goes from 2 to 2, 0, 0 and ends as 2, Ascending,
                // Ascending. Text that is not a number also reads as 0 and so sorts ascending.
                c->rowSort.resize(c->rowFields.size());
                for (int &s : c->rowSort)
                    if (s == 0)
                        s = CrossTabObject::Ascending;
                // A corner without an index, or with one that is not a number, is stored under 0.
                for (QDomElement k = e.firstChildElement(QStringLiteral("corner")); !k.isNull();
                     k = k.nextSiblingElement(QStringLiteral("corner")))
                    c->corners.insert(k.attribute(QStringLiteral("index")).toInt(), k.text());
                obj = std::move(c);
            } else {
                continue; // bands nested in a group (<footer>, <group>) are read by their owner
            }
            // Name and visibility are read here once for all kinds. The skip above guarantees that
            // obj is set at this point.
            obj->name = e.attribute(QStringLiteral("name"));
            obj->visible = flag(e, "visible", true);
            b->objects.push_back(std::move(obj));
        }
    }

    Template &m_t;
    QString m_baseDir;
};

// ---------------------------------------------------------------- template

Template::Template() = default;
Template::~Template() = default;

// Destroys all bands and their objects, so any pointer obtained earlier from the lookups is dead
// afterwards. The template's own plain pointers are reset along with them.
void Template::clear()
{
    reportName.clear();
    page = PageSetup();
    databaseName.clear();
    queries.clear();
    variables.clear();
    title = pageHeader = summary = pageFooter = nullptr;
    masters.clear();
    m_bands.clear();
    m_fileName.clear();
}

// The template is emptied before the file is opened, so a missing file also leaves it empty
// instead of keeping the previous report. The file's folder becomes the base for its pictures.
void Template::load(const QString &fileName)
{
    clear();
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Arquivo de relatório não encontrado: %1").arg(QDir::toNativeSeparators(fileName)));
    loadFromData(f.readAll(), QFileInfo(fileName).absolutePath());
    // Set last because loadFromData clears the name too; after a failed read it therefore stays
    // empty.
    m_fileName = fileName;
}

// Either the whole template is read or it ends up empty: on any exception the partly filled tree
// is thrown away and the same exception goes on to the caller. Templates loaded this way have no
// file name.
void Template::loadFromData(const QByteArray &xml, const QString &baseDir)
{
    clear();
    try {
        TemplateReader(*this, baseDir).read(xml);
    } catch (...) {
        clear();
        throw;
    }
}

// Lists each band directly followed by its objects, in the order the bands were created. The list
// is built anew on each call and owns nothing.
QList<ReportObject *> Template::allObjects() const
{
    QList<ReportObject *> out;
    for (const auto &b : m_bands) {
        out.append(b.get());
        for (const auto &o : b->objects)
            out.append(o.get());
    }
    return out;
}

// Returns the first match in the order of allObjects, ignoring case, so a band wins over an object
// on it with the same name. An empty name is turned away first, since it would otherwise match the
// first unnamed object.
ReportObject *Template::findObject(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    for (ReportObject *o : allObjects())
        if (o->name.compare(name, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

// The cast depends on kind() returning CrossTab for CrossTabObject alone.
QList<CrossTabObject *> Template::crossTabs() const
{
    QList<CrossTabObject *> out;
    for (ReportObject *o : allObjects())
        if (o->kind() == ObjectKind::CrossTab)
            out.append(static_cast<CrossTabObject *>(o));
    return out;
}

QList<Band *> Template::bands(BandKind kind) const
{
    QList<Band *> out;
    for (const auto &b : m_bands)
        if (b->bandKind == kind)
            out.append(b.get());
    return out;
}

// The result points into queries, so do not keep it across a clear or a change to that list. Null
// means no query has that name.
Query *Template::findQuery(const QString &name)
{
    for (auto &q : queries)
        if (q.name.compare(name, Qt::CaseInsensitive) == 0)
            return &q;
    return nullptr;
}

// Changes the first variable of that name or appends a new one. The reader appends without looking
// for duplicates, but as variable() also stops at the first match, a value set here is the one
// read back.
void Template::setVariable(const QString &name, const QVariant &value)
{
    for (auto &v : variables) {
        if (v.first.compare(name, Qt::CaseInsensitive) == 0) {
            v.second = value;
            return;
        }
    }
    variables.append({name, value});
}

// An invalid QVariant can be a stored value as well as the answer for an unknown name; pass found
// to tell them apart, or null if it does not matter.
QVariant Template::variable(const QString &name, bool *found) const
{
    for (const auto &v : variables) {
        if (v.first.compare(name, Qt::CaseInsensitive) == 0) {
            if (found)
                *found = true;
            return v.second;
        }
    }
    if (found)
        *found = false;
    return QVariant();
}

} // namespace report
