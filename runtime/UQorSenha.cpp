/*
 * Hashes, checks and generates passwords through libsodium, which each of these paths initialises
 * first; if that fails they give an empty text or false. The salt and the costs are stored inside
 * the hash text, so checking needs only that text, and changing kOps or kMem affects new hashes
 * alone.
 */
#include "UQorSenha.h"

#include <sodium.h>

#include <mutex>

namespace qorsenha {

namespace {

// Argon2id with 19 MiB and two passes (the common recommendation for logins):
// strong enough against guessing, quick enough on a small office machine.
constexpr unsigned long long kOps = 2;
constexpr size_t kMem = 19u * 1024u * 1024u;

bool iniciaSodium()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = sodium_init() >= 0; });
    return ok;
}

} // namespace

QString fHashSenha(const QString &senha)
{
    static_assert(crypto_pwhash_STRBYTES <= kTamanhoHash);
    if (!iniciaSodium())
        return {};
    const QByteArray bytes = senha.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                              kOps, kMem,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool fEhHashSenha(const QString &texto)
{
    return texto.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) && texto.size() < kTamanhoHash + 1;
}

bool fConfereSenha(const QString &senha, const QString &hashGuardado)
{
    // Blanks before the hash would hide its prefix, and blanks after it would reach the
    // verification.
    const QString hash = hashGuardado.trimmed();
    if (!fEhHashSenha(hash) || !iniciaSodium())
        return false;
    const QByteArray h = hash.toLatin1();
    const QByteArray bytes = senha.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size())) == 0;
}

QString fGeraSenha(int tamanho)
{
    static const char alfabeto[] = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // sizeof counts the closing NUL, so n is 55; randombytes_uniform then draws 0 to 54 without
    // the bias a plain remainder would give.
    const uint32_t n = sizeof(alfabeto) - 1;
    if (!iniciaSodium())
        return {};
    QString out;
    out.reserve(tamanho);
    for (int i = 0; i < tamanho; ++i)
        out += QLatin1Char(alfabeto[randombytes_uniform(n)]);
    return out;
}

} // namespace qorsenha
