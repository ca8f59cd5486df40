#pragma once
// Joins received text into whole readings for scales that end each reading with CR, LF
// or ETX: a reading split over several receive events comes out once, whole. A scale
// whose readings carry no such end is served per receive event, as received.

#include <QString>
#include <QStringList>

class ReadingJoiner
{
public:
    // Text held back while waiting for the end of a reading, at most.
    static constexpr qsizetype MaxPending = 1024;

    // The readings to convert for one receive event, oldest first; blank ones left out.
    // Empty while a reading is still incomplete.
    QStringList feed(const QString &text);
    // Forget what was held (the port was closed or reopened).
    void reset();
    bool endsSeen() const { return m_endsSeen; }

private:
    QString m_pending;
    bool m_endsSeen = false;
};
