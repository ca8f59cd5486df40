#pragma once
// The expression language of templates: what stands between [ and ] in a text object,
// group conditions and cross-tab fields. It reads fields, variables, system values and
// calls the registered functions; it cannot run anything else.
//
//   literals   'text' (quotes doubled inside), 12, 3.5
//   references <Q.FIELD>, <FIELD>, <Date>, Q.FIELD, FIELD, Page#, TotalPages#, Line#
//   operators  + - * / (arithmetic, + joins texts), = <> < > <= >=, and, or, not
//   calls      Name(arg, ...): built-ins (FormatDateTime, FormatFloat, IIF, Sum, Count,
//              UpperCase, LowerCase, Trim, Copy, Length, IntToStr, DateToStr) and the
//              program's registered functions

#include "ReportCore.h"

#include <QDate>
#include <QDateTime>
#include <functional>
#include <memory>

namespace report {

class Scope
{
public:
    virtual ~Scope() = default;
    // A field, variable or system value by name ("Q.FIELD", "FIELD", "PAGE#", ...).
    virtual bool lookup(const QString &name, QVariant *value) = 0;
    virtual const ScriptFunction *function(const QString &name) = 0;
    // Runs `each` once per row of the current aggregate range (group or whole report).
    virtual void forEachRow(const std::function<void()> &each) = 0;
};

struct Node;

class Expression
{
public:
    explicit Expression(const QString &text); // throws Error on a syntax error
    ~Expression();
    QVariant evaluate(Scope &scope) const;
    const QString &text() const { return m_text; }

private:
    QString m_text;
    std::shared_ptr<Node> m_root;
};

// A text with [expressions] inside, parsed once. Text outside brackets is kept as is.
class TextTemplate
{
public:
    TextTemplate() = default;
    explicit TextTemplate(const QString &text);
    QString expand(Scope &scope, const std::function<QString(const QVariant &)> &format) const;
    bool isPlain() const { return m_parts.size() <= 1 && (m_parts.isEmpty() || !m_parts[0].expr); }
    bool mentions(const QString &upperToken) const; // a raw look at the source text
    const QString &source() const { return m_source; }

private:
    struct Part
    {
        QString literal;
        std::shared_ptr<Expression> expr;
    };
    QString m_source;
    QVector<Part> m_parts;
};

// Value helpers shared by the engine and the cross-tab.
QString defaultText(const QVariant &v);
bool isNumber(const QVariant &v);
QVariant addValues(const QVariant &a, const QVariant &b);
int compareValues(const QVariant &a, const QVariant &b);

// Delphi-style formats as the templates write them, with the decimal comma.
QString formatFloat(const QString &format, const QVariant &value);
QString formatDateTime(const QString &format, const QDateTime &value);

} // namespace report
