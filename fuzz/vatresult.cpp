// The VAT invoice program's result file: its first line, and the line read as a result.
#include "cashier/VatInvoiceRows.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = 输入字节(data, size);
    for (const bool whole : {false, true})
        if (const std::optional<QString> line = 结果首行(bytes, whole)) {
            const 开票结果行 r = 解析结果行(*line);
            模糊检查(r.结果 == 开票结果行::成功 || r.发票号码.isEmpty() || r.结果 == 开票结果行::失败);
        }
    (void)解析结果行(QString::fromUtf8(bytes));
    return 0;
}
