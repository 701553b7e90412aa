#pragma once
// Passwords kept in settings: only a salted PBKDF2-HMAC-SHA256 hash, never the password.
#include <QString>

// "pbkdf2-sha256$<iterations>$<salt, Base64>$<hash, Base64>" with a fresh random salt.
QString 口令散列(const QString& 口令, int 迭代次数 = 600000);
// True when the password gives the stored hash. The hashes are compared in constant time; a
// stored text of any other form (a password in clear, for one) never matches.
bool 口令相符(const QString& 口令, const QString& 散列);
