#pragma once
// Passwords of users, employees and supervisors: stored only as salted Argon2id
// hashes (libsodium's string form, at most crypto_pwhash_STRBYTES characters),
// checked in constant time. Login and password screens go through here.

#include <QString>

namespace qorsenha {

// Widest stored hash; password columns are at least this wide.
constexpr int kTamanhoHash = 128;

// SYSPARAM row whose vlParam1 holds the hash of the default password given to a
// new employee and to a new SYSCONFIG row.
inline constexpr const char *kParamSenhaPadrao = "SENHAPADRAO";

// Hash of a password (a new random salt each call). Empty on failure (out of memory).
QString fHashSenha(const QString &senha);

// True when `senha` matches the stored hash. A stored value that is not a hash
// (empty, NULL, plain text) never matches.
bool fConfereSenha(const QString &senha, const QString &hashGuardado);

// True when the text has the form of a stored hash.
bool fEhHashSenha(const QString &texto);

// A random password of `tamanho` characters, letters and digits without look-alikes
// (for a first user when none is given).
QString fGeraSenha(int tamanho = 12);

} // namespace qorsenha
