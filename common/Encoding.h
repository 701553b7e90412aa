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

// Decodes standard Base64 (A-Z a-z 0-9 + /) and reports nothing. The data ends at the first "="
// (the padding may be missing); L characters give 3 × (L div 4) bytes, plus 1 or 2 for a final
// group of 2 or 3. A character outside the alphabet (a line break, a blank, an entity's "&",
// any non-ASCII character) keeps its place and counts as 63, so the bytes from there on are wrong
// but everything before it comes out right.
QByteArray Base64解码(const QString& s);
