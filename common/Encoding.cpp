/*
 * Converts between GBK bytes and QString, and decodes Base64 text. Decoding puts U+FFFD where
 * bytes cannot be read and carries on, while encoding gives up at the first character GBK cannot
 * hold. The encoder checks its own output through 字节转字符串, so changing what that accepts also
 * changes which texts can be encoded.
 */
#include "common/Encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString 字节转字符串(const QByteArray& bytes)
{
    // GBK pairs: a lead byte 81..FE and a trail byte 40..7E or 80..FE.
    const auto 成对 = [](unsigned char lead, unsigned char trail) {
        return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
    };
    QStringDecoder gbk("GBK");
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 128) {
            out += QChar(b);
            continue;
        }
        if (i + 1 >= bytes.size()) {
            out += QChar(QChar::ReplacementCharacter);
            break;
        }
        QChar decoded[4];
        // Only a pair within the ranges reaches the decoder; n is the number of UTF-16 units it
        // wrote, and anything but 1 counts as unreadable.
        const qsizetype n = 成对(b, static_cast<unsigned char>(bytes[i + 1]))
                                ? gbk.appendToBuffer(decoded, QByteArrayView(bytes).sliced(i, 2)) - decoded
                                : 0;
        if (n == 1 && !gbk.hasError()) {
            out += decoded[0];
        } else {
            out += QChar(QChar::ReplacementCharacter);
            // Clears the error, which would otherwise make the following good pairs fail too.
            gbk.resetState();
        }
        // Both bytes are used up even when the pair was bad, so it leaves a single U+FFFD.
        ++i;
    }
    return out;
}

std::optional<QByteArray> 字符串转字节(const QString& text, QString* 无法编码)
{
    QStringEncoder gbk("GBK");
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken whole, so that 无法编码 receives a complete character. It is
        // always refused, as two bytes read back as one QChar.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        i += n;
        if (ch[0].unicode() < 128) {
            out += char(ch[0].unicode());
            continue;
        }
        // The encoder may put "?" in place of what it cannot hold: only bytes that read back as
        // the same character count.
        const QByteArray bytes = gbk.encode(ch);
        if (gbk.hasError() || bytes.size() != 2 || 字节转字符串(bytes) != ch) {
            if (无法编码) *无法编码 = ch;
            return std::nullopt;
        }
        out += bytes;
    }
    return out;
}

QString GBK无法编码文本(const QString& 字符)
{
    return QStringLiteral("字符“") + 字符 + QStringLiteral("”不能以GBK编码保存，请改用其他字符");
}

QByteArray Base64解码(const QString& s)
{
    const auto 值 = [](char16_t c) -> quint32 {
        if (c >= u'A' && c <= u'Z') return c - u'A';
        if (c >= u'a' && c <= u'z') return c - u'a' + 26;
        if (c >= u'0' && c <= u'9') return c - u'0' + 52;
        if (c == u'+') return 62;
        return 63;  // "/", and every character outside the alphabet
    };
    const qsizetype end = s.indexOf(QLatin1Char('='));
    const qsizetype L = end < 0 ? s.size() : end;
    // Two left-over characters carry one byte and three carry two: "QUI=" has L = 3, so size is 2
    // and the result "AB". A single left-over character adds nothing.
    const qsizetype size = 3 * (L / 4) + (L % 4 == 2 ? 1 : L % 4 == 3 ? 2 : 0);
    QByteArray out;
    out.reserve(size + 2);
    for (qsizetype i = 0; i < L; i += 4) {
        quint32 group = 0;
        // Places past the end count as zero bits; the bytes they produce are cut off by the
        // truncate below.
        for (qsizetype j = i; j < i + 4; ++j) group = (group << 6) | (j < L ? 值(s[j].unicode()) : 0);
        out += char((group >> 16) & 0xFF);
        out += char((group >> 8) & 0xFF);
        out += char(group & 0xFF);
    }
    out.truncate(size);
    return out;
}
