#pragma once
// Joins received text into whole readings. Scales that end each reading with CR, LF or
// ETX get each reading once, whole, however the line split it; a reading starts at its
// STX when the scale sends one, so bytes after an end that belong to no reading (the
// checksum many scales send after the CR) are not glued to the next one. Until the first
// end has been seen, received text is held and handed out when the line falls quiet
// (`flush`), so the first reading after opening is joined like the others. A scale whose
// readings carry no end has them split where a reading begins again by the mask's fixed head
// (`PB:` of `PB:0000,00`), as the parser takes it with the scale's model (the EL06's "L" of a
// negative reading where its mask has "D"), at any rate; with a mask that has no such head
// each reading is taken when the line falls quiet after it, or per receive event when it
// never does. A scale that stops sending ends after it sent some (or whose ends come back) is
// followed: two readings in a row without an end between them by the head, or text held past
// two pauses of the line without one, bring the joiner back to readings without ends.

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
    // The line fell quiet: what is held before any end was seen is one reading (a scale
    // that sends no ends). Empty when nothing is held or ends are in use.
    QStringList flush();
    // Forget what was held (the port was closed or reopened).
    void reset();
    // The scale's mask and model: the mask's leading fixed characters, as the parser takes
    // them with the model, mark where a reading without an end begins.
    void setMascara(const QString &mascara, const QString &modelo = QString());
    // The characters every reading begins with by the mask (empty when it begins with a place).
    static QString cabecaDaMascara(const QString &mascara);
    bool endsSeen() const { return m_mode == Ends; }
    // Whether text is held that the line falling quiet (`flush`) would hand out or weigh.
    bool waiting() const { return m_mode != PerEvent && !m_pending.isEmpty(); }

    // A piece made only of blanks and line ends: it carries no reading.
    static bool isBlankPiece(const QString &text);
    // The reading of the text between two ends: from its last STX when it has one.
    static QString readingOf(const QString &segment);

private:
    // Readings without an end, split at the head: every reading followed by a head is whole.
    QStringList splitAtHead();
    // A segment held from a head, cut where a reading begins again by the head.
    QStringList splitAtHeads(const QString &segment) const;
    // Where a reading begins by the head at or after `from` of the held text; -1 when none does.
    qsizetype nextHead(qsizetype from) const;
    // The held text, as a reading of a scale that sends no ends, handed out.
    QStringList takePending();

    enum Mode { Unknown, Ends, PerEvent };
    Mode m_mode = Unknown;
    QString m_pending;
    QString m_cabeca;
    QString m_modelo;
    // With ends in use: how much was held when the line last fell quiet (-1: no pause yet
    // since the last end).
    qsizetype m_heldAtQuiet = -1;
};

#include <QObject>
#include <QTimer>

#include <algorithm>

// The joiner driven by the receive events of a port: hands out every complete reading of
// each event in the order received (the last one last), and what was held once the line
// has been quiet for `quietMs`.
class ReadingStream : public QObject
{
    Q_OBJECT
public:
    explicit ReadingStream(QObject *parent = nullptr);

    // The pause after which held text counts as a whole reading (milliseconds).
    void setQuietMs(int ms) { m_quiet.setInterval(ms); }
    // The pause for a line speed: 100 ms, or the time of 30 characters on a slow line.
    void setBaudRate(qint32 baud) { setQuietMs(baud > 0 ? std::max(100, int(300000 / baud)) : 100); }
    int quietMs() const { return m_quiet.interval(); }

    void feed(const QString &text);
    void reset();
    void setMascara(const QString &mascara, const QString &modelo = QString()) { m_joiner.setMascara(mascara, modelo); }
    const ReadingJoiner &joiner() const { return m_joiner; }

signals:
    // A reading to convert; an event that completed several gives each of them in turn.
    void reading(const QString &text);

private:
    void deliver(const QStringList &readings);
    ReadingJoiner m_joiner;
    QTimer m_quiet;
};
