// A caller for trying the tax-control dialogs by hand on the embedded demo database, as the
// settlement wizard will call them: it fills the print dialog with a sample invoice and shows it;
// when an invoice was issued it shows the refund dialog for it. Logged in as user 1001 of D01.
// Built beside velmora, so that the demo database names the test window program beside it.
#include "common/Capitals.h"
#include "common/Connection.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "platform/Modal.h"
#include "platform/Program.h"
#include "settlement/frm税控发票打印.h"
#include "settlement/frm税控发票退票处理.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    准备运行目录();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    if (!打开数据库连接(内置数据库连接字符串())) return 1;
    登录信息.工号 = QStringLiteral("1001");
    登录信息.姓名 = 取文本(读取值("SELECT [姓名] FROM [员工档案] WHERE [工号] = '1001'"));
    登录信息.职能部门编号 = QStringLiteral("D01");

    const 金额 total = *金额::解析(QStringLiteral("500.00"));
    frm税控发票打印& print = 窗体<frm税控发票打印>();
    print.填写({QStringLiteral("陈静【沪A10002】"),
                {{QStringLiteral("固定车位月租"), QStringLiteral("TC01"), 金额::元(150), 3, 金额::元(450)},
                 {QStringLiteral("车位管理费"), QStringLiteral("TC03"), 金额::元(50), 1, 金额::元(50)}},
                QStringLiteral("2026年10月至12月"), total});
    std::optional<税控开票结果> issued;
    QObject::connect(&print, &QDialog::finished, [&] { issued = print.开票结果; });
    显示模态(&print);
    if (!issued) {
        std::puts("nothing issued");
        return 0;
    }
    std::printf("issued %s,%s,%lld\n", qPrintable(issued->入库单编号), qPrintable(issued->票据编号), issued->票据ID);

    frm税控发票退票处理& refund = 窗体<frm税控发票退票处理>();
    refund.预填({QStringLiteral("票据打印"), issued->票据编号, issued->入库单编号, QStringLiteral("打印内容有误"), issued->票据ID, total});
    bool recorded = false;
    QObject::connect(&refund, &QDialog::finished, [&] { recorded = refund.已记录退票; });
    显示模态(&refund);
    std::puts(recorded ? "refund recorded" : "no refund");
    return 0;
}
