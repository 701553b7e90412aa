/*
 * Derives a key from the UTF-8 password and a random salt, and stores the method, iteration count
 * and salt beside it so that a later check can repeat the derivation. The check refuses a text it
 * cannot repeat before it spends any time on deriving.
 */
#include "common/PasswordHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const QString 前缀 = QStringLiteral("pbkdf2-sha256");
constexpr int 散列长度 = 32;
constexpr int 盐长度 = 16;
constexpr int 最多迭代 = 10'000'000;  // a stored value cannot make a login hang

QByteArray 推导(const QString& 口令, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, 口令.toUtf8(), salt, iterations, 散列长度);
}

bool 等长比较(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // The differences are gathered without an early exit, so the time taken does not show where
    // the first differing byte stands.
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
}  // namespace

QString 口令散列(const QString& 口令, int 迭代次数)
{
    QByteArray salt(盐长度, Qt::Uninitialized);
    // fillRange counts 32-bit words: 16 bytes are 4 words. 盐长度 must stay a multiple of 4, or the
    // last bytes would remain uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 盐长度 / 4);
    return 前缀 + '$' + QString::number(迭代次数) + '$' + QString::fromLatin1(salt.toBase64()) + '$' +
           QString::fromLatin1(推导(口令, salt, 迭代次数).toBase64());
}

bool 口令相符(const QString& 口令, const QString& 散列)
{
    const QStringList parts = 散列.split('$');
    if (parts.size() != 4 || parts[0] != 前缀) return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The count is taken from the stored text, so hashes made with another 迭代次数 still verify as
    // long as it lies in 1 to 最多迭代.
    if (!ok || iterations < 1 || iterations > 最多迭代) return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto stored = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || (*salt).isEmpty() || !stored || (*stored).size() != 散列长度) return false;
    return 等长比较(推导(口令, *salt, iterations), *stored);
}
