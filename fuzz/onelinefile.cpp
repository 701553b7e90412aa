// The one-line files from outside: an office's interface directories (.Cfg), the commodity-code
// version (.BBH) and the remembered receipt type (ZPDYPJLX.INI), each read as GBK.
#include "cashier/InvoiceItemRows.h"
#include "cashier/Rows.h"
#include "cashier/VatInvoiceRows.h"
#include "fuzz/Fuzz.h"
#include "platform/Error.h"
#include "platform/Program.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = 输入字节(data, size);
    try {
        const QStringList dirs = 读取接口目录(写入模糊文件(QStringLiteral("管理处.Cfg"), bytes));
        模糊检查(dirs.size() <= 4);
        (void)读取首值(写入模糊文件(QStringLiteral("商品编码版本号.BBH"), bytes));
        设置程序目录(QFileInfo(写入模糊文件(QStringLiteral("ZPDYPJLX.INI"), bytes)).path());
        (void)读取记住的票据类型();
    } catch (const 运行错误&) {
        // a file over the bound is refused by name
    }
    return 0;
}
