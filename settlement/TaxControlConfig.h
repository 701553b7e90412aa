#pragma once
// The tax-control configuration of the login's department: the invoicing program to drive and
// the title of its main window, the user's login in it, the print and refund step scripts and the
// item map; and the tick timer and wait that each tax-control dialog counts a run's pauses in.
#include <QList>
#include <QString>
#include <QTimer>

class QWidget;

inline const QString 登录阶段 = QStringLiteral("登录阶段");

// One row of a step script (SKStep, SKTPStep).
struct 税控操作步骤 {
    QString Stage;
    QString Operate_type;
    QString X;
    QString Y;
    QString KeyString;
    QString Remark;
    qint32 ID = 0;

    bool 是登录步骤() const { return Stage == 登录阶段; }
    bool operator==(const 税控操作步骤&) const = default;
};

// One row of the item map (SKSfxm): a fee item and the program's item for it.
struct 税控项目对照 {
    QString 项目编号;
    QString 项目名称;
    QString XM_Num;
    QString XM_Name;
    qint16 XM_Xu = 0;

    bool operator==(const 税控项目对照&) const = default;
};

struct 税控配置 {
    qint64 ID = 0;  // 票据税控机.ID; 0 when the department has no current program row
    QString 软件名称;
    QString 启动后名称;
    QString UserNum;
    QString Password;
    // Each list starts as one empty entry; the rows read replace it from position 0.
    QList<税控操作步骤> 打印步骤{税控操作步骤{}};
    QList<税控操作步骤> 退票步骤{税控操作步骤{}};
    QList<税控项目对照> 项目对照{税控项目对照{}};
};

// Which dialog loads: the print dialog reads both scripts and the item map, the refund dialog
// its own script only.
enum class 税控对话框 { 打印, 退票 };

// Reads the configuration of 登录信息's department and user. Shows "税控软件的路径及文件名未设置，
// 请设置这些参数" when the department has no current program row (and reads nothing further),
// "您未被设置为税控机操作人员" when the user has no login in it, a database error in the usual
// form, or a row missing a required value; after any message the run button is disabled.
税控配置 载入税控配置(税控对话框 对话框, QWidget* 运行按钮);

// The dialog's tick timer (Timer1: its interval, 250 ms, is a tick) and its wait 延时.
class 税控计时 {
public:
    税控计时();
    税控计时(const 税控计时&) = delete;
    税控计时& operator=(const 税控计时&) = delete;

    QTimer Timer1;
    qint16 延时计数 = 0;

    // Waits YSS ticks, handling window events meanwhile; 0 or less returns at once. When the
    // window given goes meanwhile, the wait ends at once without touching it (nor this timer,
    // should the window own it) and returns false.
    bool 延时(qint16 YSS, const QObject* 窗口 = nullptr);
    void Timer1_Timer();
};
