#pragma once
// Texts carried in bytes: double-byte (GBK) text and Base64.
#include <QByteArray>
#include <QString>
#include <optional>

// A byte below 128 is one ASCII character; a byte of 128 or more is the lead byte of a GBK
// character and is read together with the byte after it. A pair that is no GBK character, and a
// lead byte at the very end, give U+FFFD.
QString 字节转字符串(const QByteArray& bytes);

// Text as GBK bytes, the reverse of 字节转字符串. A character GBK cannot hold is never replaced:
// the result is then nothing and 无法编码 (when given) takes that character.
std::optional<QByteArray> 字符串转字节(const QString& text, QString* 无法编码 = nullptr);
// The message that refuses text holding that character.
QString GBK无法编码文本(const QString& 字符);

// Decodes standard Base64 (A-Z a-z 0-9 + /). The data ends at the first "="; the padding may
// be missing. Line breaks and blanks are skipped. Any other character makes the text unreadable:
// the result is then nothing, and the caller treats the exchange as failed.
std::optional<QByteArray> Base64解码(const QString& s);
