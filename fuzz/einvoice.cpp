// The e-invoice service's reply: Base64 content holding GBK text, and GBK text written back.
#include "common/Encoding.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = 输入字节(data, size);
    const QString reply = QString::fromUtf8(bytes);
    const QByteArray decoded = Base64解码(reply);
    // Up to the first "=": 3 bytes for each group of 4 characters, 1 or 2 for a last group of 2 or 3.
    const qsizetype pad = reply.indexOf(u'=');
    const qsizetype n = pad < 0 ? reply.size() : pad;
    const qsizetype rest = n % 4;
    模糊检查(decoded.size() == n / 4 * 3 + (rest >= 2 ? rest - 1 : 0));
    for (const QByteArray& gbk : {decoded, bytes}) {
        const QString text = 字节转字符串(gbk);
        QString bad;
        if (const auto back = 字符串转字节(text, &bad)) 模糊检查(字节转字符串(*back) == text);
    }
    return 0;
}
