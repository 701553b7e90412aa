/*
 * Seeds the database and the login state that the report tests read, and adds the rows a test asks
 * for. The insert helpers return the new row's ID, and tests chain them: a space ID goes to 产权,
 * and a registration or holder ID goes to 应收 as the payer.
 */
#include "tests/reports/ReportFixture.h"

#include "common/Db.h"
#include "common/LoginState.h"
#include "common/Money.h"

void 报表测试::SetUp()
{
    窗体测试::SetUp();
    登录信息.姓名 = QStringLiteral("张敏");
    登录信息.职能部门名称 = QStringLiteral("绿洲管理处");
    登录信息.岗位名称 = QStringLiteral("管理处主任");
    执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D01', '绿洲管理处'), ('D02', '滨江管理处'), "
         "('D03', '西郊管理处')");
    // Offices 01 and 03 hang on the user's department D01, office 02 is reached only through 授权小区
    // below, and office 04 through neither, so it shows only with the special right.
    执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [终止日期]) VALUES "
         "('01', '绿洲', 'D01', NULL), ('03', '旧城', 'D01', '2020-01-01 00:00:00'), ('02', '滨江', 'D02', NULL), "
         "('04', '西郊', 'D03', NULL)");
    执行("INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES ('1001', '02')");
    // Inserted out of order, with numbers as text, so a list showing 1, 2, 10 proves that it was
    // sorted.
    执行("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [Sc]) VALUES ('01', '10', '十号库', 0), ('01', '2', '二号库', 1), "
         "('01', '1', '一号库', 0), ('02', '7', '东库', 0)");
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别], [终止日期]) VALUES ('TC1', '月租', '停车收费', NULL), "
         "('TC2', '临停', '停车收费', '2020-01-01 00:00:00'), ('WY1', '物业费', '物业收费', NULL)");
    执行("INSERT INTO [收款方式列表] ([收款方式]) VALUES ('现金'), ('刷卡')");
}

qint64 报表测试::车位(const QString& garage, const QString& space, const QString& name)
{
    // Without a name the space is called garage-space, so garage 10 and space 3 give 10-3.
    return 插入取标识("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [车位名称], [Sc]) VALUES ('01', ?, ?, ?, 0)",
                      {garage, space, name.isEmpty() ? garage + '-' + space : name});
}

qint64 报表测试::登记(const QString& garage, const QString& space, const QString& owner, const QString& plate,
                      const QString& address, const QVariant& cancelled)
{
    return 插入取标识("INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [车主姓名], [牌照号], [地址], [注销日期]) "
                      "VALUES ('01', ?, ?, ?, ?, ?, ?)",
                      {garage, 可空文本(space), owner, plate, address, cancelled});
}

qint64 报表测试::产权(qint64 space, const QString& holder, const QString& plate)
{
    return 插入取标识("INSERT INTO [车位产权] ([车位ID], [产权人], [车牌号]) VALUES (?, ?, ?)", {space, holder, plate});
}

void 报表测试::应收(qint64 payer, const QString& item, const QString& month, const QString& amount, const QVariant& collected,
                    const QVariant& method, bool holder)
{
    // The payer fills exactly one of DJ_ID and CW_ID, and the other stays null. An uncollected
    // record gets no payment method, whatever method says. The amount must be text that 金额::解析 can
    // read.
    执行("INSERT INTO [WYZJ] ([DJ_ID], [CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款方式]) VALUES (?, ?, ?, ?, ?, ?, ?)",
         {holder ? 空值 : QVariant(payer), holder ? QVariant(payer) : 空值, item, month, 金额::解析(amount)->参数(),
          collected, collected.isValid() ? method : 空值});
}

QDateTime 收款时刻(int y, int m, int d, int hour) { return QDateTime(QDate(y, m, d), QTime(hour, 0)); }
