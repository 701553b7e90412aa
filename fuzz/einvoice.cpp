// The e-invoice service's reply: the invoice in its Base64 content holding GBK text, what it says
// in words, and the Base64 and GBK layers on their own.
#include "cashier/EInvoiceReply.h"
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

    const 应答发票 fp = 读取应答发票(reply);
    for (const QString* url : {&fp.PDF地址, &fp.下载地址}) 模糊检查(!url->contains(u'[') && !url->contains(u']'));
    模糊检查(应答消息(reply).size() <= 201);
    应答成功(reply);
    return 0;
}
