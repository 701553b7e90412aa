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
        const qsizetype n = 成对(b, static_cast<unsigned char>(bytes[i + 1]))
                                ? gbk.appendToBuffer(decoded, QByteArrayView(bytes).sliced(i, 2)) - decoded
                                : 0;
        if (n == 1 && !gbk.hasError()) {
            out += decoded[0];
        } else {
            out += QChar(QChar::ReplacementCharacter);
            gbk.resetState();
        }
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

std::optional<QByteArray> Base64解码(const QString& s)
{
    QByteArray out;
    quint32 group = 0;
    int count = 0;
    for (QChar ch : s) {
        const char16_t c = ch.unicode();
        if (c == u'=') break;
        int v;
        if (c >= u'A' && c <= u'Z') v = c - u'A';
        else if (c >= u'a' && c <= u'z') v = c - u'a' + 26;
        else if (c >= u'0' && c <= u'9') v = c - u'0' + 52;
        else if (c == u'+') v = 62;
        else if (c == u'/') v = 63;
        else if (c == u'\r' || c == u'\n' || c == u' ' || c == u'\t') continue;
        else return std::nullopt;
        group = (group << 6) | quint32(v);
        if (++count == 4) {
            out += char((group >> 16) & 0xFF);
            out += char((group >> 8) & 0xFF);
            out += char(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // A final group of two or three characters gives one or two bytes; of one, none.
    if (count == 2) out += char((group >> 4) & 0xFF);
    else if (count == 3) {
        out += char((group >> 10) & 0xFF);
        out += char((group >> 2) & 0xFF);
    }
    return out;
}
