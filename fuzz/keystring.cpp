// A stored step's key string, read into keys within the bounds.
#include "fuzz/Fuzz.h"
#include "platform/KeyString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString past;
    const auto keys = 解析键串(QString::fromUtf8(输入字节(data, size)), &past);
    模糊检查(!keys || keys->size() <= 键串按键上限);
    模糊检查(!keys || past.isEmpty());
    return 0;
}
