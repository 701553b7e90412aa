// A stored tax-control step's numbers: coordinates and distances, tick counts and row heights.
#include "fuzz/Fuzz.h"
#include "settlement/TaxControlEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(输入字节(data, size));
    if (const auto v = 税控坐标(text)) 模糊检查(税控坐标(QString::number(*v)) == v);
    if (const auto v = 税控计量(text)) 模糊检查(*v >= 0 || text.trimmed().startsWith(u'-'));
    return 0;
}
