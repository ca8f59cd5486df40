#include "ReadingJoiner.h"

#include "WeightParser.h"

namespace {

bool isEnd(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar(0x03);
}

} // namespace

QStringList ReadingJoiner::feed(const QString &text)
{
    qsizetype lastEnd = -1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (isEnd(text.at(i))) {
            lastEnd = i;
            break;
        }
    }
    if (lastEnd < 0) {
        if (!m_endsSeen) {
            // Blanks alone are no reading, and no head of one either.
            if (weightparser::isBlank(text))
                return {};
            // Kept as the possible head of a reading whose end comes with the next event.
            m_pending = text.right(MaxPending);
            return QStringList{text};
        }
        m_pending += text;
        if (m_pending.size() > MaxPending) {
            // The ends stopped coming: serve this scale per event from here on.
            m_endsSeen = false;
            m_pending = text.right(MaxPending);
            return weightparser::isBlank(text) ? QStringList() : QStringList{text};
        }
        return {};
    }

    m_endsSeen = true;
    const QString whole = m_pending + text.left(lastEnd);
    m_pending = text.mid(lastEnd + 1);
    QStringList readings;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= whole.size(); ++i) {
        if (i == whole.size() || isEnd(whole.at(i))) {
            const QString reading = whole.mid(from, i - from);
            if (!weightparser::isBlank(reading))
                readings << reading;
            from = i + 1;
        }
    }
    return readings;
}

void ReadingJoiner::reset()
{
    m_pending.clear();
    m_endsSeen = false;
}
