#include "app/Startup.h"
#include "common/Connection.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    设置程序信息();
    连接字符串 = 按设置构造连接字符串();
    if (!打开数据库连接()) return 1;
    关闭数据库连接();
    return 0;
}
