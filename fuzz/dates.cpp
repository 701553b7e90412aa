// Dates read from text: a date field's text, and a stored date or time, whose direct reading
// agrees with trying each stored form.
#include "common/DateText.h"
#include "fuzz/Fuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(输入字节(data, size));
    const QDate field = 读取日期(text);
    if (field.isValid()) 模糊检查(读取日期(短日期文本(field)) == field);
    const QDateTime stored = 读取存储时间(text);
    模糊检查(stored == 逐格式读取存储时间(text));
    const QDate day = 读取存储日期(text);
    模糊检查(day == stored.date());
    (void)短日期文本(QVariant(text));
    (void)日期文本(QVariant(text));
    return 0;
}
