// A reply body decoded by the charset its Content-Type header names: the input's first line is
// the header's value, the rest the body.
#include "common/Http.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = 输入字节(data, size);
    const qsizetype end = bytes.indexOf('\n');
    const QByteArray type = end < 0 ? bytes : bytes.left(end);
    const QByteArray body = end < 0 ? QByteArray() : bytes.mid(end + 1);
    const QString text = 按字符集解码(body, type);
    if (!QString::fromLatin1(type).contains(u"charset", Qt::CaseInsensitive)) 模糊检查(text == QString::fromUtf8(body));
    return 0;
}
