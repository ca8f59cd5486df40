#include "ReadingJoiner.h"

#include "WeightParser.h"

namespace {

constexpr QChar Stx(0x02);

bool isEnd(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar(0x03);
}

} // namespace

bool ReadingJoiner::isBlankPiece(const QString &text)
{
    for (QChar c : text)
        if (c != u' ' && !isEnd(c))
            return false;
    return true;
}

QString ReadingJoiner::readingOf(const QString &segment)
{
    const qsizetype stx = segment.lastIndexOf(Stx);
    return stx > 0 ? segment.mid(stx) : segment;
}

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
        switch (m_mode) {
        case Unknown:
            if (m_pending.isEmpty() && isBlankPiece(text))
                return {}; // blanks alone are no reading, and no head of one either
            if (!m_cabeca.isEmpty()) {
                m_pending += text;
                return splitAtHead();
            }
            if (m_pending.size() + text.size() <= MaxPending) {
                m_pending += text; // handed out by the next end, or by `flush` when the line falls quiet
                return {};
            }
            m_mode = PerEvent; // the line never falls quiet and sends no ends
            break;
        case Ends:
            m_pending += text;
            // a second reading begun by the head with no end since the first: the ends stopped
            if (!m_cabeca.isEmpty()) {
                if (const qsizetype first = nextHead(0); first >= 0 && nextHead(first + m_cabeca.size()) >= 0) {
                    m_mode = Unknown;
                    m_heldAtQuiet = -1;
                    return splitAtHead();
                }
            }
            if (m_pending.size() <= MaxPending)
                return {};
            m_mode = PerEvent; // the ends stopped coming
            m_heldAtQuiet = -1;
            break;
        case PerEvent:
            break;
        }
        // Kept as the possible head of a reading whose end comes with the next event.
        m_pending = text.right(MaxPending);
        return isBlankPiece(text) ? QStringList() : QStringList{readingOf(text)};
    }

    // held from its head, a reading without an end may be followed by one that brings its end
    const bool heldByHead = m_mode == Unknown && !m_cabeca.isEmpty() && !m_pending.isEmpty();
    m_mode = Ends;
    m_heldAtQuiet = -1;
    const QString whole = m_pending + text.left(lastEnd);
    m_pending = text.mid(lastEnd + 1);
    QStringList readings;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= whole.size(); ++i) {
        if (i == whole.size() || isEnd(whole.at(i))) {
            QStringList pieces{whole.mid(from, i - from)};
            if (heldByHead && from == 0)
                pieces = splitAtHeads(pieces.constFirst());
            for (const QString &piece : std::as_const(pieces)) {
                const QString reading = readingOf(piece);
                if (!isBlankPiece(reading))
                    readings << reading;
            }
            from = i + 1;
        }
    }
    return readings;
}

QStringList ReadingJoiner::splitAtHeads(const QString &segment) const
{
    QStringList pieces;
    qsizetype from = 0;
    for (qsizetype at = m_cabeca.size(); at + m_cabeca.size() <= segment.size(); ++at) {
        if (weightparser::cabecaConfere(segment, at, m_cabeca, m_modelo)) {
            pieces << segment.mid(from, at - from);
            from = at;
            at += m_cabeca.size() - 1;
        }
    }
    pieces << segment.mid(from);
    return pieces;
}

QString ReadingJoiner::cabecaDaMascara(const QString &mascara)
{
    qsizetype n = 0;
    while (n < mascara.size() && mascara.at(n) != u'0' && mascara.at(n) != u'*' && mascara.at(n) != u',')
        ++n;
    // a blank may stand for a place of a padded weight; the head is what is fixed for sure
    return mascara.left(n).trimmed().isEmpty() ? QString() : mascara.left(n);
}

void ReadingJoiner::setMascara(const QString &mascara, const QString &modelo)
{
    m_cabeca = cabecaDaMascara(mascara);
    m_modelo = modelo;
    if (m_mode == PerEvent)
        m_mode = Unknown;
}

qsizetype ReadingJoiner::nextHead(qsizetype from) const
{
    for (qsizetype at = from; at + m_cabeca.size() <= m_pending.size(); ++at)
        if (weightparser::cabecaConfere(m_pending, at, m_cabeca, m_modelo))
            return at;
    return -1;
}

QStringList ReadingJoiner::splitAtHead()
{
    QStringList readings;
    qsizetype at = nextHead(0);
    if (at < 0) {
        // no reading has begun yet: keep only what may hold the start of a head
        m_pending = m_pending.right(m_cabeca.size() - 1);
        return readings;
    }
    // what came before the first head is the tail of a reading caught at the port's opening
    for (qsizetype next; (next = nextHead(at + m_cabeca.size())) >= 0; at = next) {
        const QString reading = readingOf(m_pending.mid(at, next - at));
        if (!isBlankPiece(reading))
            readings << reading;
    }
    m_pending = m_pending.mid(at);
    if (m_pending.size() > MaxPending) // a head followed by no other: the start is kept
        m_pending.truncate(MaxPending);
    return readings;
}

QStringList ReadingJoiner::flush()
{
    if (m_mode == Ends && !m_pending.isEmpty()) {
        // Text after an end at a pause is the start of the next reading, or what follows the
        // end (a check byte); text that came after that pause and again no end means the
        // scale no longer ends its readings: what came after the pause is one.
        if (m_heldAtQuiet < 0 || m_pending.size() <= m_heldAtQuiet) {
            m_heldAtQuiet = m_pending.size();
            return {};
        }
        m_pending.remove(0, m_heldAtQuiet);
        m_mode = Unknown;
        m_heldAtQuiet = -1;
    }
    if (m_mode != Unknown || m_pending.isEmpty())
        return {};
    return takePending();
}

QStringList ReadingJoiner::takePending()
{
    if (!m_cabeca.isEmpty() && !weightparser::cabecaConfere(m_pending, 0, m_cabeca, m_modelo)) {
        m_pending.clear(); // a piece of a head, or of a reading whose head was never seen
        return {};
    }
    const QString reading = readingOf(m_pending);
    m_pending.clear();
    return isBlankPiece(reading) ? QStringList() : QStringList{reading};
}

void ReadingJoiner::reset()
{
    m_pending.clear();
    m_mode = Unknown;
    m_heldAtQuiet = -1;
}

ReadingStream::ReadingStream(QObject *parent) : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(100);
    connect(&m_quiet, &QTimer::timeout, this, [this] { deliver(m_joiner.flush()); });
}

void ReadingStream::feed(const QString &text)
{
    const QStringList readings = m_joiner.feed(text);
    if (m_joiner.waiting())
        m_quiet.start();
    else
        m_quiet.stop();
    deliver(readings);
}

void ReadingStream::reset()
{
    m_quiet.stop();
    m_joiner.reset();
}

void ReadingStream::deliver(const QStringList &readings)
{
    for (const QString &r : readings)
        emit reading(r);
}
