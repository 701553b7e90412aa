// Amounts read from text: as typed, as a field starts, as stored, as a tax rate and as a
// voucher line. What reads as an amount reads back from its own text.
#include "cashier/Rows.h"
#include "common/Money.h"
#include "fuzz/Fuzz.h"
#include "settlement/Rows.h"

namespace {
void 读回(const std::optional<金额>& m)
{
    if (!m) return;
    模糊检查(金额::解析(m->文本()) == m);
    (void)m->格式化();
    (void)m->常规文本();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(输入字节(data, size));
    读回(金额::解析(text));
    读回(金额::开头数值(text));
    读回(凭证金额(text));
    读回(税率数值(text));
    try {
        (void)金额::从数据库(QVariant(text));
    } catch (const 运行错误&) {
        // too large for an amount: refused as the type refuses it
    }
    return 0;
}
