// The scan-to-pay service's reply: its content part read into a paid scan, the reply's bytes
// taken as UTF-8 or as GBK.
#include "common/Encoding.h"
#include "common/ScanPayment.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = 输入字节(data, size);
    for (const QString& reply : {QString::fromUtf8(bytes), 字节转字符串(bytes)}) {
        const 扫码支付 paid = 读取扫码支付(reply);
        模糊检查(金额::解析(paid.实收金额.文本()) == paid.实收金额);
    }
    return 0;
}
