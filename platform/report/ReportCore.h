#pragma once
// Shared pieces of the report engine: its error, the data-source seam through which
// templates read rows, and the table of functions a program offers to templates.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <exception>
#include <functional>
#include <memory>

namespace report {

class Error : public std::exception
{
public:
    explicit Error(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// Rows of one query, fully read. Numbers of fixed scale travel as Currency in the QVariant.
struct Table
{
    QStringList columns; // names as the select gives them (matched case-insensitively)
    QVector<QVariantList> rows;
    int columnIndex(const QString &name) const;
};

// Where queries get their rows. The SQL arrives with '?' placeholders and the values in
// order: the engine never pastes a value into SQL text.
class DataSource
{
public:
    virtual ~DataSource() = default;
    virtual Table select(const QString &sql, const QVariantList &values) = 0; // throws Error
};

// Named-parameter SQL (":NAME") turned into '?' placeholders; quoted texts and comments untouched.
struct PositionalSql
{
    QString sql;
    QStringList names; // one per placeholder, upper case, in order
};
PositionalSql toPositional(const QString &sql);

// A function a template may call from its expressions. Arguments arrive evaluated;
// a function reports a bad argument by throwing Error.
struct ScriptFunction
{
    QString name;        // as templates call it (matched case-insensitively)
    QString category;
    QString signature;
    QString description;
    std::function<QVariant(const QVariantList &)> call;
};

class FunctionRegistry
{
public:
    void add(const ScriptFunction &f);
    void clear() { m_functions.clear(); }
    const ScriptFunction *find(const QString &name) const;
    QList<ScriptFunction> all() const { return m_functions.values(); }

private:
    QHash<QString, ScriptFunction> m_functions; // key: upper-case name
};

// Reads a constant the way a caller writes one: 'text' (inner quotes doubled), a number
// with a decimal point or comma, or anything else taken as plain text. Never evaluated.
QVariant parseConstant(const QString &text);

} // namespace report
