#pragma once
// A stand-in tax-control program for the settlement's printed receipts, and a tax-control book of
// department D01 for it to print from.
#include "common/Db.h"
#include "platform/ScreenInput.h"

#include <QStringList>
#include <QTimer>
#include <functional>

// The tax-control program as the print run sees it: its window is there, every act succeeds, and
// each read-back copies the next number of 打印号码 (the last one again when they run out). What
// the clerk does meanwhile, 读回之后, comes with the events of the run's next wait.
class 替身税控程序 : public 屏幕输入 {
public:
    bool 可用() const override { return true; }
    bool 有窗口(const QString&) override { return true; }
    bool 激活窗口(const QString& 标题) override
    {
        if (标题 == QStringLiteral("开票系统")) ++运行次数;
        return true;
    }
    bool 移动指针(int, int) override { return true; }
    bool 相对移动(int, int) override { return true; }
    QPoint 指针位置() override { return {}; }
    bool 按下左键() override { return true; }
    bool 松开左键() override { return true; }
    bool 发送按键(const QString&) override { return true; }
    bool 键入文本(const QString&) override { return true; }
    void 清空剪贴板() override {}
    QString 剪贴板文本() override
    {
        if (读回之后) QTimer::singleShot(0, 读回之后);
        return 打印号码.size() > 1 ? 打印号码.takeFirst() : 打印号码.value(0);
    }

    QStringList 打印号码;
    std::function<void()> 读回之后;
    int 运行次数 = 0;
};

// D01's tax-control program row with user 1001's login, whose print and refund scripts read the
// number back.
inline void 税控程序行()
{
    const qint64 machine = 插入取标识("INSERT INTO [票据税控机] ([使用单位], [软件名称], [启动后名称]) VALUES ('D01', '/opt/税控/开票', '开票系统')");
    执行("INSERT INTO [SKOperator] ([SK_ID], [OperatorNum], [UserNum], [Password]) VALUES (?, '1001', 'kp01', NULL)", {machine});
    执行("INSERT INTO [SKStep] ([SK_ID], [Operate_step], [Operate_type]) VALUES (?, 1, '获取发票编号')", {machine});
    执行("INSERT INTO [SKTPStep] ([SK_ID], [Operate_step], [Operate_type]) VALUES (?, 1, '获取发票编号')", {machine});
}

// Tax-control book SK-A of type 02 issued to D01 (issue record 9) with its free number 00000101
// (票据.ID 101), and D01's program row.
inline void 税控发票簿()
{
    执行("INSERT INTO [票据类型] ([票据类型代号], [票据类型], [定额]) VALUES ('02', '增值税普通发票', 0)");
    执行("INSERT INTO [票据入库单] ([入库单编号], [票据类型编号], [税控]) VALUES ('SK-A', '02', 1)");
    执行("INSERT INTO [票据领用记录] ([票据领用记录编号], [领用部门代号]) VALUES (9, 'D01')");
    执行("INSERT INTO [票据领用清单] ([领用记录编号], [入库单编号]) VALUES (9, 'SK-A')");
    执行("INSERT INTO [票据] ([ID], [入库单编号], [票据编号]) VALUES (101, 'SK-A', '00000101')");
    税控程序行();
}
