/*
 * Holds one replaceable clock for the program; fAgora asks the system when it is empty.
 */
#include "UQorRelogio.h"

namespace {
std::function<QDateTime()> &relogio()
{
    static std::function<QDateTime()> r;
    return r;
}
} // namespace

QDateTime fAgora()
{
    const auto &r = relogio();
    return r ? r() : QDateTime::currentDateTime();
}

void pDefineRelogio(std::function<QDateTime()> r)
{
    relogio() = std::move(r);
}
