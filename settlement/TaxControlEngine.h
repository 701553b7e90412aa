#pragma once
// The engine that replays a tax-control step script on the tax-control program's window: start
// the program or attach to its window, the login stage, the operation words with their
// placeholders, the read-back of the printed number through the clipboard, and the end of a run.
// It works on a loaded 税控配置, a screen input and what the running dialog lends it; it shows
// the messages of a run itself and hands back a typed result, throwing nothing.
#include "platform/ScreenInput.h"
#include "settlement/TaxControlConfig.h"

#include <QComboBox>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

// What a read-back does after reading: the print dialog stops on an empty or unknown number,
// the refund dialog goes on without choosing one (and stops on an empty one in the main stage).
enum class 读回方式 { 打印, 退票 };

// What the running dialog lends a run.
struct 税控运行对话框 {
    // The dialog itself: should it be gone after a wait, the run ends there and touches nothing
    // of it (nor what it lent).
    QPointer<QWidget> 窗口;
    税控计时* 计时 = nullptr;        // the dialog's Timer1 and 延时
    QComboBox* 号码列表 = nullptr;   // free numbers with 票据.ID as item data; its tag takes the number read
    QWidget* 错误标签 = nullptr;     // shown when a print run stops on its read-back
    QWidget* 运行按钮 = nullptr;
    QWidget* 关闭按钮 = nullptr;
    QString 标题;                    // the dialog's caption, activated at the end of a run
    读回方式 读回 = 读回方式::打印;
    // The text one of the dialog's own placeholder words stands for; nothing for a word it does
    // not know.
    std::function<std::optional<QString>(const QString& 词)> 占位文本;
    // The fee-item code of invoice line 1, 2 or 3 for the item words; unset where the dialog
    // has no item words.
    std::function<QString(int 行)> 项目代码;
    // The message of a failed run from the failing step's position (from 1; 0 before the steps)
    // and the reason; unset, the message names the step's ID and kind.
    std::function<QString(int 步, const QString& 原因)> 失败文本;
};

// The entry of the number list a read-back chose: the number and its 票据.ID.
struct 读回号码 {
    QString 票据编号;
    qint64 票据ID = 0;
    bool operator==(const 读回号码&) const = default;
};

struct 税控运行结果 {
    enum 种类 { 完成, 停止, 失败, 窗口已关闭 };
    种类 结果 = 完成;
    QString 消息;    // what was shown when the run stopped or failed
    int 步骤 = -1;   // the failing step's position in the script, from 0; -1 before the steps
    // A completed run: the number its last read-back chose, when it chose one.
    std::optional<读回号码> 号码;
};

// The login stage's answer: where the main stage starts (past the end when every step is a login
// step), or how the run ended.
struct 登录阶段结果 {
    int 位置 = 0;
    std::optional<税控运行结果> 结束;
};

// A step's numbers as stored: a coordinate or distance (X, Y of mouse steps) to the nearest
// whole pixel, a half to the even one; a tick count or row height, where an empty text is 0.
// Nothing for a text that is no number.
std::optional<int> 税控坐标(const QString& text);
std::optional<double> 税控计量(const QString& text);

// The folders from which a program may be started: the setting [velmora] 税控\允许目录, folders
// separated by ";", by default the program's own folder. For an absolute path to a file inside one
// of them, the file's path with links and ".." resolved, which is what gets started; otherwise
// an empty text.
QString 允许启动的程序(const QString& 路径);

class 税控引擎 {
public:
    税控引擎(const 税控配置& 配置, 屏幕输入& 输入, 税控运行对话框 对话框);

    // A run of the print script (打印步骤, its login stage 未登录) or of the refund script
    // (退票步骤, 退票未登录): start or attach, the main stage from the start position, the end of
    // a run.
    税控运行结果 运行(税控对话框 脚本);
    // The login steps at the head of the print script and of the refund script.
    登录阶段结果 未登录();
    登录阶段结果 退票未登录();

private:
    enum class 阶段 { 登录, 主 };

    登录阶段结果 登录阶段(const QList<税控操作步骤>& 脚本);

    std::optional<税控运行结果> 执行(const QList<税控操作步骤>& 脚本, int 位置, 阶段 st);
    std::optional<税控运行结果> 占位(const 税控操作步骤& s, int 位置);
    std::optional<税控运行结果> 读回(int 位置, 阶段 st);
    税控运行结果 失败(int 位置, const QString& 原因);
    税控运行结果 停止(const QString& 消息);
    bool 拖动(int dx);
    // Nothing when the wait ran out; the end of the run when the dialog went meanwhile.
    std::optional<税控运行结果> 延时(int ticks);
    bool 窗口已去() const { return 有窗口_ && !对话框_.窗口; }

    const 税控配置& 配置_;
    屏幕输入& 输入_;
    税控运行对话框 对话框_;
    税控计时 自有计时_;
    const bool 有窗口_;
    const QList<税控操作步骤>* 当前脚本_ = nullptr;
    std::optional<读回号码> 号码_;
};
