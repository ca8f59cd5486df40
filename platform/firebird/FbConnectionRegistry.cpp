// This process's connections in use and those it lost, by database and server number.

#include "FbClient.h"
#include "FbInternal.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace fb {

namespace {
// This process's connections in use, by database and server number, and those it lost
// (their end refused on a broken link: the server may keep them a while).
std::mutex g_ownMutex;
std::multimap<QString, qint64> g_ownConnections;
std::multimap<QString, qint64> g_lostConnections;
// Every connection of this process whose number is known (asked, or read beside another
// statement) until it is certainly ended on the server: those in use, those lost, and those
// known only by a number read beside (lost or not).
std::multimap<QString, qint64> g_knownConnections;
// Told, in order, of every change of those known.
std::mutex g_observerMutex;
std::function<void(const std::vector<std::pair<QString, qint64>> &)> g_observer;

bool hasEntry(const std::multimap<QString, qint64> &map, const QString &database, qint64 id)
{
    auto [from, to] = map.equal_range(database);
    return std::any_of(from, to, [id](const auto &e) { return e.second == id; });
}

std::vector<std::pair<QString, qint64>> knownSnapshot()
{
    std::vector<std::pair<QString, qint64>> r;
    const std::lock_guard<std::mutex> l(g_ownMutex);
    for (const auto &[database, id] : g_knownConnections)
        r.emplace_back(database, id);
    return r;
}

// Tells the observer, if any, of the connections known now (the calls one after another, so
// that the last told is the last state).
void tellObserver()
{
    const std::lock_guard<std::mutex> l(g_observerMutex);
    if (g_observer)
        g_observer(knownSnapshot());
}

// Adds a known connection; true when it was not known yet.
bool noteKnown(const QString &database, qint64 id)
{
    const std::lock_guard<std::mutex> l(g_ownMutex);
    if (hasEntry(g_knownConnections, database, id))
        return false;
    g_knownConnections.emplace(database, id);
    return true;
}

void eraseEntry(std::multimap<QString, qint64> &map, const QString &database, qint64 id)
{
    auto [from, to] = map.equal_range(database);
    for (auto it = from; it != to; ++it)
        if (it->second == id) {
            map.erase(it);
            return;
        }
}

} // namespace

void detail::forgetOwn(const QString &database, qint64 id, bool lost)
{
    if (id < 0)
        return;
    {
        const std::lock_guard<std::mutex> l(g_ownMutex);
        eraseEntry(g_ownConnections, database, id);
        if (lost)
            g_lostConnections.emplace(database, id);
        else
            eraseEntry(g_knownConnections, database, id);
    }
    if (!lost)
        tellObserver();
}

void detail::forgetNoted(const QString &database, qint64 id, bool lost)
{
    // one lost stays known: the server may keep it a while
    if (id < 0 || lost)
        return;
    {
        const std::lock_guard<std::mutex> l(g_ownMutex);
        eraseEntry(g_knownConnections, database, id);
    }
    tellObserver();
}

qint64 Attachment::serverId()
{
    if (m_serverId >= 0)
        return m_serverId;
    if (m_notedServerId >= 0) {
        // read beside something else already: known as this process's own from now on
        m_serverId = std::exchange(m_notedServerId, -1);
        const std::lock_guard<std::mutex> l(g_ownMutex);
        g_ownConnections.emplace(m_database, m_serverId);
        return m_serverId;
    }
    waitBeside();
    if (!m_handle)
        throw Error(QStringLiteral("Banco de dados não conectado"));
    const char items[] = {isc_info_attachment_id, isc_info_end};
    char buf[64] = {};
    ISC_STATUS_ARRAY status;
    onServer(status, this, [&] { isc_database_info(status, &m_handle, sizeof items, items, short(sizeof buf), buf); });
    observe("info");
    check(status);
    if (buf[0] != isc_info_attachment_id)
        throw Error(QStringLiteral("Número da conexão não informado pelo banco de dados"));
    const short len = short(isc_vax_integer(buf + 1, 2));
    m_serverId = isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(buf + 3), len);
    {
        const std::lock_guard<std::mutex> l(g_ownMutex);
        g_ownConnections.emplace(m_database, m_serverId);
    }
    if (noteKnown(m_database, m_serverId))
        tellObserver();
    return m_serverId;
}

void Attachment::noteServerId(qint64 id)
{
    if (m_serverId >= 0 || id < 0 || !m_handle)
        return;
    m_notedServerId = id;
    if (noteKnown(m_database, id))
        tellObserver();
}

std::vector<qint64> Attachment::lostConnections(const QString &database)
{
    const std::lock_guard<std::mutex> l(g_ownMutex);
    std::vector<qint64> ids;
    auto [from, to] = g_lostConnections.equal_range(database);
    for (auto it = from; it != to; ++it)
        ids.push_back(it->second);
    return ids;
}

void Attachment::forgetLostConnection(const QString &database, qint64 id)
{
    {
        const std::lock_guard<std::mutex> l(g_ownMutex);
        eraseEntry(g_lostConnections, database, id);
        eraseEntry(g_knownConnections, database, id);
    }
    tellObserver();
}

std::vector<std::pair<QString, qint64>> Attachment::knownConnections()
{
    return knownSnapshot();
}

void Attachment::setKnownConnectionsObserver(
    std::function<void(const std::vector<std::pair<QString, qint64>> &)> observer)
{
    const std::lock_guard<std::mutex> l(g_observerMutex);
    g_observer = std::move(observer);
}

bool Attachment::ownsConnection(const QString &database, qint64 id)
{
    const std::lock_guard<std::mutex> l(g_ownMutex);
    return hasEntry(g_ownConnections, database, id);
}

} // namespace fb
