#pragma once

// Counting a test's requests through the relay (bench/BenchRele.h) that delays and counts them:
// the client library's calls that sent requests, listed for a failure's report.

#include "../../bench/BenchRele.h"

#include "FbObserver.h"

#include <QStringList>

#include <mutex>

namespace qortest {

// The calls of the client library that sent requests through the relay, for a failure's report.
class Rastro
{
public:
    explicit Rastro(const bench::Rele &rele) : m_rele(rele), m_antes(rele.pedidos())
    {
        m_ultimo = m_antes;
        fb::setCallObserver([this](const char *chamada, const QString &sql) {
            const std::lock_guard<std::mutex> l(m_m);
            const quint64 agora = m_rele.pedidos();
            if (agora != m_ultimo)
                m_linhas << QStringLiteral("%1 %2 %3").arg(agora - m_ultimo).arg(QLatin1String(chamada), sql.simplified().left(90));
            m_ultimo = agora;
        });
    }
    ~Rastro() { fb::setCallObserver(nullptr); }
    quint64 pedidos() const { return m_rele.pedidos() - m_antes; }
    QString linhas()
    {
        const std::lock_guard<std::mutex> l(m_m);
        return m_linhas.join(u'\n');
    }

private:
    const bench::Rele &m_rele;
    quint64 m_antes;
    quint64 m_ultimo = 0;
    std::mutex m_m;
    QStringList m_linhas;
};

} // namespace qortest
