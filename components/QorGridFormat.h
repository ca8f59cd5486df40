#pragma once
// Text forms of the editable grid: Brazilian number and date texts, display masks.
// The grid keeps every value as text; these turn that text into numbers and dates
// and back, with the decimal comma, the thousands point and "dd/mm/yyyy".

#include <QDateTime>
#include <QString>
#include <optional>

namespace QorGridFmt {

// A number typed the Brazilian way: blanks trimmed, every "." (thousands) removed,
// "," as the decimal separator. Nothing when the text is not a number.
std::optional<double> parseNumber(const QString &text);

// A date "d/m/y" with an optional time "h:n[:s]"; two-digit years fall within the
// fifty years around today. Nothing when the text is not a valid date.
std::optional<QDateTime> parseDateTime(const QString &text);

// Numbers formatted with a picture such as ",0.00" or "#,##0.000;-#,##0.000":
// "0" a digit always shown, "#" a digit when significant, "." the decimal place,
// "," thousands grouping, ";" positive/negative/zero sections, quoted literals.
// An empty picture gives the shortest form with the decimal comma.
QString formatFloat(const QString &picture, double value);

// The shortest text that reads back as the same number, with a decimal point.
QString shortestNumber(double value);

// A date formatted with a picture of d, dd, m, mm, mmm, mmmm, yy, yyyy, h, hh,
// n, nn, s, ss, zzz and literals; "m" right after an hour means minutes.
QString formatDateTime(const QString &picture, const QDateTime &value);

// A text laid into an edit mask ("!99999-999;0;_"): the mask's literals are put
// in; with ";1" the text already holds them.
QString formatMaskText(const QString &mask, const QString &text);

// A typed date made "dd/mm/yyyy": "/" removed, 6 (ddmmyy) or 8 (ddmmyyyy) digits,
// two-digit years below 30 in 20yy and the rest in 19yy, month 1-12, day valid for
// the month (February 29 in years divisible by 4). Empty when the text is not valid.
QString normalizeDate(const QString &text);

// A date typed without its bars ("29022021", "290221") with them put in as a date field
// shows them; any other text as it is.
QString withDateBars(const QString &text);

} // namespace QorGridFmt
