// This process's connections in use and those it lost, by database and server number.

#include "FbClient.h"
#include "FbInternal.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace fb {

namespace {
// This process's connections in use, by database and server number, and those it lost
// (their end refused on a broken link: the server may keep them a while).
std::mutex g_ownMutex;
std::multimap<QString, qint64> g_ownConnections;
std::multimap<QString, qint64> g_lostConnections;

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
    const std::lock_guard<std::mutex> l(g_ownMutex);
    eraseEntry(g_ownConnections, database, id);
    if (lost)
        g_lostConnections.emplace(database, id);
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
    const std::lock_guard<std::mutex> l(g_ownMutex);
    g_ownConnections.emplace(m_database, m_serverId);
    return m_serverId;
}

void Attachment::noteServerId(qint64 id)
{
    if (m_serverId >= 0 || id < 0 || !m_handle)
        return;
    m_notedServerId = id;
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
    const std::lock_guard<std::mutex> l(g_ownMutex);
    eraseEntry(g_lostConnections, database, id);
}

bool Attachment::ownsConnection(const QString &database, qint64 id)
{
    const std::lock_guard<std::mutex> l(g_ownMutex);
    auto [from, to] = g_ownConnections.equal_range(database);
    return std::any_of(from, to, [id](const auto &e) { return e.second == id; });
}

} // namespace fb
