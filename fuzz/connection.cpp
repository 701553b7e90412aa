// The stored connection text: read into the database it names; an SQL Server one built again
// from what was read reads back the same.
#include "common/Connection.h"
#include "common/Engine.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString why;
    const auto p = 解析连接字符串(QString::fromUtf8(输入字节(data, size)), &why);
    if (!p || p->引擎 != 连接参数::SQLServer) return 0;
    const auto again = 解析连接字符串(构造连接字符串(p->服务器, p->用户, p->密码, p->数据库), &why);
    模糊检查(again && again->引擎 == 连接参数::SQLServer);
    模糊检查(again->服务器 == p->服务器 && again->用户 == p->用户 && again->密码 == p->密码 && again->数据库 == p->数据库);
    return 0;
}
