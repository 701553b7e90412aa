/*
 * Loads the tax-control configuration in steps that build on each other: the department's current
 * program row gives the ID, and that ID finds the user's login, the step scripts and the item map.
 * One 缺项检查 goes through the reads and keeps the first missing value for a message at the end. A
 * missing login or value does not cut the load short; a missing program row or a database error
 * does. Each of these cases shows a message and disables the run button. 税控计时 counts pauses in
 * ticks of its timer's interval.
 */
#include "settlement/TaxControlConfig.h"

#include "common/Db.h"
#include "common/LoginState.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"

#include <QPointer>
#include <QSqlRecord>
#include <QWidget>

namespace {
const QString 无程序文本 = QStringLiteral("税控软件的路径及文件名未设置，请设置这些参数");
const QString 无操作员文本 = QStringLiteral("您未被设置为税控机操作人员");

// The first row that lacks a required value, told once per load.
class 缺项检查 {
public:
    void 查(const QSqlRecord& row, const char* table, std::initializer_list<const char*> columns)
    {
        if (!文本_.isEmpty()) return;
        for (const char* column : columns)
            if (row.value(QString::fromUtf8(column)).isNull()) {
                文本_ = QStringLiteral("税控配置不完整：%1 ID=%2 的 %3 为空")
                            .arg(QString::fromUtf8(table), 取文本(row.value(QStringLiteral("ID"))), QString::fromUtf8(column));
                return;
            }
    }
    const QString& 文本() const { return 文本_; }

private:
    QString 文本_;
};

QList<税控操作步骤> 读步骤(const char* table, qint64 id, 缺项检查& check)
{
    // The table name goes into the SQL text because a name cannot be bound as a parameter; the ID
    // is bound.
    const QList<QSqlRecord> rows =
        读取行(QStringLiteral("SELECT [ID], [SK_ID], [Stage], [Operate_step], [Operate_type], [X], [Y], [KeyString], "
                              "[Remark], [Operate_Help] FROM [%1] WHERE [SK_ID] = ? ORDER BY [Operate_step]")
                   .arg(QString::fromUtf8(table)),
               {id});
    // Without rows the list keeps its one empty step, whose empty Operate_type matches no
    // operation word in the engine. With three rows, row 0 replaces that entry and rows 1 and 2
    // are appended.
    QList<税控操作步骤> steps{税控操作步骤{}};
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const QSqlRecord& r = rows[k];
        check.查(r, table, {"Operate_type"});
        const 税控操作步骤 step{取文本(r.value("Stage")),   取文本(r.value("Operate_type")), 取文本(r.value("X")),
                                取文本(r.value("Y")),       取文本(r.value("KeyString")),    取文本(r.value("Remark")),
                                r.value("ID").toInt()};
        if (k < steps.size())
            steps[k] = step;
        else
            steps.append(step);
    }
    return steps;
}

QList<税控项目对照> 读项目(qint64 id, 缺项检查& check)
{
    const QList<QSqlRecord> rows = 读取行(
        QStringLiteral("SELECT [ID], [税控ID], [项目编号], [项目名称], [XM_Num], [XM_Name], [XM_Xu] FROM [SKSfxm] WHERE [税控ID] = ?"),
        {id});
    QList<税控项目对照> items{税控项目对照{}};
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const QSqlRecord& r = rows[k];
        check.查(r, "SKSfxm", {"XM_Num", "XM_Name", "XM_Xu"});
        // A null XM_Xu becomes 0 and the entry is still stored; the gap only shows through check.
        const 税控项目对照 item{取文本(r.value("项目编号")), 取文本(r.value("项目名称")), 取文本(r.value("XM_Num")),
                                取文本(r.value("XM_Name")), qint16(r.value("XM_Xu").toInt())};
        if (k < items.size())
            items[k] = item;
        else
            items.append(item);
    }
    return items;
}

void 停用(QWidget* button)
{
    if (button) button->setEnabled(false);
}
}  // namespace

税控配置 载入税控配置(税控对话框 对话框, QWidget* 运行按钮)
{
    税控配置 配置;
    缺项检查 check;
    try {
        const auto program = 读取首行(
            QStringLiteral("SELECT [ID], [税控机编号], [启用日期], [终止日期], [使用单位], [税控码], [税务登记号], [开户银行], "
                           "[银行帐号], [软件名称], [启动后名称] FROM [票据税控机] WHERE [使用单位] = ? AND [终止日期] IS NULL"),
            {登录信息.职能部门编号});
        if (!program) {
            MsgBox(无程序文本);
            停用(运行按钮);
            return 配置;  // everything further is looked up by the program's ID
        }
        配置.ID = program->value("ID").toLongLong();
        配置.软件名称 = 取文本(program->value("软件名称"));
        配置.启动后名称 = 取文本(program->value("启动后名称"));

        const auto login = 读取首行(QStringLiteral("SELECT [ID], [SK_ID], [OperatorNum], [UserNum], [Password] FROM [SKOperator] "
                                                   "WHERE [SK_ID] = ? AND [OperatorNum] = ?"),
                                    {配置.ID, 登录信息.工号});
        if (login) {
            // Password is left out of the check, so a null one raises no message.
            check.查(*login, "SKOperator", {"UserNum"});
            配置.UserNum = 取文本(login->value("UserNum"));
            配置.Password = 取文本(login->value("Password"));
        } else {
            MsgBox(无操作员文本);
            停用(运行按钮);
        }

        if (对话框 == 税控对话框::打印) 配置.打印步骤 = 读步骤("SKStep", 配置.ID, check);
        配置.退票步骤 = 读步骤("SKTPStep", 配置.ID, check);
        if (对话框 == 税控对话框::打印) 配置.项目对照 = 读项目(配置.ID, check);
    } catch (const 数据库错误& e) {
        // What was assigned before the error stays in 配置, so the result may be partly filled; a
        // gap noted in check is not shown then.
        MsgBox(出现错误文本(e));
        停用(运行按钮);
        return 配置;
    }
    if (!check.文本().isEmpty()) {
        MsgBox(check.文本());
        停用(运行按钮);
    }
    return 配置;
}

税控计时::税控计时()
{
    Timer1.setInterval(250);
    // The lambda holds this, so the object must stay where it was built; the connection ends with
    // Timer1, its member.
    QObject::connect(&Timer1, &QTimer::timeout, [this] { Timer1_Timer(); });
}

void 税控计时::Timer1_Timer() { ++延时计数; }

// Each tick is a wait of Timer1's interval on the platform clock, which tests move on instead of
// waiting.
bool 税控计时::延时(qint16 YSS, const QObject* 窗口)
{
    const QPointer<const QObject> alive(窗口);
    延时计数 = 0;
    while (延时计数 < YSS) {
        等待(Timer1.interval());
        // Tested before any member is used again, since this timer may have gone together with the
        // window.
        if (窗口 && !alive) return false;
        Timer1_Timer();
    }
    return true;
}
