/*
 * Replays a step script as mouse and keyboard input on another program's window. 运行 attaches to
 * the window if it is open and skips the leading login steps; otherwise it starts the program and
 * runs them first. Both ways then pass the remaining steps one by one to 执行, which hands
 * placeholder words to 占位 and the number read-back to 读回. An empty optional means go on, and a
 * filled one ends the run and is passed up unchanged. Pauses go through 延时, which also notices
 * that the dialog has gone, after which nothing lent by it may be touched.
 */
#include "settlement/TaxControlEngine.h"

#include "platform/KeyString.h"
#include "platform/MsgBox.h"
#include "platform/Program.h"
#include "platform/Settings.h"
#include "platform/Tag.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {
const QString 未找到软件文本 = QStringLiteral("未找到税控软件，请确认是否安装了税控发票打印软件");
const QString 无号码文本 = QStringLiteral("未能获取税控机上的发票号码，请重新按[打印发票]按钮");
const QString 号码不符文本 = QStringLiteral("税控机上的发票号码与数据库内发票号码不匹配！\r\n可能选择票据簿有无，请重新选择票据簿");
const QString 无法发送 = QStringLiteral("键盘鼠标操作未能送出");
const 税控运行结果 已关闭{税控运行结果::窗口已关闭, {}, -1, {}};

// A number as the scripts write it: blanks around, a sign, digits with or without a fraction.
std::optional<double> 读数(const QString& text)
{
    // Takes "12", "-3.5", "12." and ".5", but no exponent or thousands separator: "1e3" and
    // "1,000" are no numbers here.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+(\.\d*)?|\.\d+)\s*$)"));
    if (!number.match(text).hasMatch()) return std::nullopt;
    return QLocale::c().toDouble(text.trimmed());
}

// To the nearest whole number, a half to the even one.
double 取整偶(double v)
{
    // Floor, not truncation, keeps rest between 0 and 1 for negatives too: -2.5 gives -3 and 0.5,
    // and as -3 is odd the result is -2. Likewise 2.5 gives 2 and 3.5 gives 4.
    const double below = std::floor(v);
    const double rest = v - below;
    if (rest > 0.5) return below + 1;
    if (rest < 0.5) return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

template <class T>
std::optional<T> 取整数(double v)
{
    // Rounded before the range test, as converting a double outside T's range is undefined. For
    // qint16, 32767.4 becomes 32767 and fits, while 32767.5 becomes 32768 and gives nothing.
    const double r = 取整偶(v);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max())) return std::nullopt;
    return T(r);
}

QString 不是数字(const char* what, const QString& text)
{
    return QStringLiteral("%1 不是数字（%2）").arg(QString::fromLatin1(what), text);
}

void 启用(QWidget* w)
{
    if (w) w->setEnabled(true);
}
}  // namespace

std::optional<int> 税控坐标(const QString& text)
{
    const auto v = 读数(text);
    return v ? 取整数<qint32>(*v) : std::nullopt;
}

std::optional<double> 税控计量(const QString& text)
{
    if (text.trimmed().isEmpty()) return 0.0;
    return 读数(text);
}

QString 允许启动的程序(const QString& 路径)
{
    if (路径.isEmpty() || !QDir::isAbsolutePath(路径)) return {};
    const QFileInfo file(路径);
    if (!file.isFile()) return {};
    // Links and ".." are resolved on both the file and the folders, so that the prefix test below
    // compares real locations.
    const QString program = file.canonicalFilePath();
    if (program.isEmpty()) return {};
    const QString folders = GetSetting(程序名, QStringLiteral("税控"), QStringLiteral("允许目录"), 程序目录());
    for (const QString& entry : folders.split(';', Qt::SkipEmptyParts)) {
        const QString folder = entry.trimmed();
        if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) continue;
        QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || !QFileInfo(canonical).isDir()) continue;
        // Without the closing slash, the folder "C:/Tax" would also match a program in
        // "C:/TaxOld". Files in subfolders match as well.
        if (!canonical.endsWith('/')) canonical += '/';
        if (program.startsWith(canonical)) return program;
    }
    return {};
}

// 配置 and 输入 are kept by reference and must outlive the engine. 有窗口_ is read from the member, since
// the parameter has been moved from; it tells a dialog that has gone from one that was never
// given.
税控引擎::税控引擎(const 税控配置& 配置, 屏幕输入& 输入, 税控运行对话框 对话框)
    : 配置_(配置), 输入_(输入), 对话框_(std::move(对话框)), 有窗口_(!对话框_.窗口.isNull())
{
}

std::optional<税控运行结果> 税控引擎::延时(int ticks)
{
    // Comes before the timer is touched, because a lent timer may have gone with the dialog.
    if (窗口已去()) return 已关闭;
    税控计时& timer = 对话框_.计时 ? *对话框_.计时 : 自有计时_;
    if (!timer.延时(qint16(ticks), 对话框_.窗口.data())) return 已关闭;
    return std::nullopt;
}

bool 税控引擎::拖动(int dx)
{
    const bool moved = 输入_.按下左键() && 输入_.相对移动(dx, 0);
    // The release stands first in the && so that it runs even when the press or the move failed.
    return 输入_.松开左键() && moved;  // never leaves the button down
}

税控运行结果 税控引擎::停止(const QString& 消息)
{
    MsgBox(消息);
    return {税控运行结果::停止, 消息, -1};
}

税控运行结果 税控引擎::失败(int 位置, const QString& 原因)
{
    QString text;
    // Failures before the steps pass -1 and name no step. Position 4 is shown as step 5, while the
    // result keeps 4.
    const bool onStep = 位置 >= 0 && 当前脚本_ && 位置 < 当前脚本_->size();
    if (对话框_.失败文本) {
        text = 对话框_.失败文本(onStep ? 位置 + 1 : 0, 原因);
    } else if (!onStep) {
        text = 原因;
    } else {
        const 税控操作步骤& s = (*当前脚本_)[位置];
        // The last two texts are filled in by one arg call, so a "%4" inside Operate_type is not
        // taken for the place of the reason.
        text = QStringLiteral("税控脚本第%1步（ID=%2，%3）：%4").arg(位置 + 1).arg(s.ID).arg(s.Operate_type, 原因);
    }
    MsgBox(text);
    return {税控运行结果::失败, text, 位置};
}

税控运行结果 税控引擎::运行(税控对话框 which)
{
    const QList<税控操作步骤>& 脚本 = which == 税控对话框::打印 ? 配置_.打印步骤 : 配置_.退票步骤;
    // Set before the first possible failure, because 失败 looks up the step here.
    当前脚本_ = &脚本;
    if (!输入_.可用()) return 失败(-1, QStringLiteral("本机无法模拟键盘鼠标操作"));

    int start = 0;
    const QString& title = 配置_.启动后名称;
    if (!title.isEmpty() && 输入_.有窗口(title)) {
        if (!输入_.激活窗口(title)) return 失败(-1, QStringLiteral("税控软件的窗口无法激活：") + title);
        if (auto end = 延时(3)) return *end;
        while (start < 脚本.size() && 脚本[start].是登录步骤()) ++start;
    } else {
        const QString& path = 配置_.软件名称;
        // A relative path, a missing file and a file outside the allowed folders all end in the
        // same message. What gets started is the resolved path, not the configured one.
        const QString program = QDir::isAbsolutePath(path) && 输入_.文件存在(path) ? 允许启动的程序(path) : QString();
        if (program.isEmpty()) return 停止(未找到软件文本);
        if (!输入_.启动程序(program)) return 失败(-1, QStringLiteral("税控软件未能启动：") + path);
        if (auto end = 延时(8)) return *end;
        const 登录阶段结果 login = which == 税控对话框::打印 ? 未登录() : 退票未登录();
        if (login.结束) return *login.结束;
        start = login.位置;
    }

    // A login step that stands after the first main step is not skipped; it runs here as a main
    // step.
    for (int i = start; i < 脚本.size(); ++i)
        if (auto end = 执行(脚本, i, 阶段::主)) return *end;

    if (auto end = 延时(4)) return *end;
    // The outcome is ignored: the script has run, so the run counts as completed even if the
    // caption cannot be activated.
    if (!对话框_.标题.isEmpty()) 输入_.激活窗口(对话框_.标题);
    税控运行结果 done;
    done.号码 = 号码_;
    return done;
}

登录阶段结果 税控引擎::未登录() { return 登录阶段(配置_.打印步骤); }

登录阶段结果 税控引擎::退票未登录() { return 登录阶段(配置_.退票步骤); }

登录阶段结果 税控引擎::登录阶段(const QList<税控操作步骤>& 脚本)
{
    当前脚本_ = &脚本;
    for (int i = 0; i < 脚本.size(); ++i) {
        if (!脚本[i].是登录步骤()) return {i, std::nullopt};
        if (auto end = 执行(脚本, i, 阶段::登录)) return {0, end};
    }
    // No main step: the main stage has nothing to run.
    return {int(脚本.size()), std::nullopt};
}

std::optional<税控运行结果> 税控引擎::执行(const QList<税控操作步骤>& 脚本, int 位置, 阶段 st)
{
    if (窗口已去()) return 已关闭;  // during the step before
    const 税控操作步骤& s = 脚本[位置];
    const QString& word = s.Operate_type;
    if (word == u"鼠标单击" || word == u"鼠标双击") {
        const auto x = 税控坐标(s.X);
        if (!x) return 失败(位置, 不是数字("X", s.X));
        const auto y = 税控坐标(s.Y);
        if (!y) return 失败(位置, 不是数字("Y", s.Y));
        const bool twice = word == u"鼠标双击";
        if (!输入_.移动指针(*x, *y) || !输入_.单击() || (twice && !输入_.单击())) return 失败(位置, 无法发送);
        // A double click in the login stage goes on without a pause; the other clicks wait one
        // tick.
        if (!twice || st == 阶段::主) return 延时(1);
    } else if (word == u"鼠标移动") {
        const auto dx = 税控坐标(s.X);
        if (!dx) return 失败(位置, 不是数字("X", s.X));
        if (!输入_.相对移动(*dx, 0)) return 失败(位置, 无法发送);
    } else if (word == u"鼠标选中") {
        const auto dx = 税控坐标(s.X);
        if (!dx) return 失败(位置, 不是数字("X", s.X));
        if (!拖动(*dx)) return 失败(位置, 无法发送);
    } else if (word == u"键盘操作") {
        if (!s.KeyString.isEmpty()) {
            // Read here first, so that no screen input is given one past the bounds.
            QString past;
            if (!解析键串(s.KeyString, &past) || !输入_.发送按键(s.KeyString))
                return 失败(位置, QStringLiteral("KeyString 无法识别或送出") + (past.isEmpty() ? QString() : QStringLiteral("：") + past));
        } else {
            return 占位(s, 位置);
        }
    } else if (word == u"获取发票编号") {
        return 读回(位置, st);
    } else if (word == u"延时") {
        const auto ticks = 税控计量(s.X);
        // The tick count is rounded and must fit qint16: "2.5" waits 2 ticks, and an empty X waits
        // none.
        const auto whole = ticks ? 取整数<qint16>(*ticks) : std::nullopt;
        if (!whole) return 失败(位置, 不是数字("X", s.X));
        return 延时(*whole);
    }
    return std::nullopt;
}

std::optional<税控运行结果> 税控引擎::占位(const 税控操作步骤& s, int 位置)
{
    const QString& word = s.Remark;
    // A value is typed as the characters it holds; only a KeyString is key notation.
    auto type = [&](const QString& text) -> std::optional<税控运行结果> {
        // An empty value types nothing and is no failure, so a user without a password passes this
        // step.
        if (!text.isEmpty() && !输入_.键入文本(text)) return 失败(位置, QStringLiteral("文字无法输入"));
        return std::nullopt;
    };
    if (word.isEmpty() || word == u"无") return std::nullopt;
    if (word == u"输入用户名") return type(配置_.UserNum);
    if (word == u"输入密码") return type(配置_.Password);

    static const QRegularExpression itemWord(QStringLiteral("^按经营项目(编号|位置)([123])$"));
    if (const auto m = itemWord.match(word); m.hasMatch() && 对话框_.项目代码) {
        const QString code = 对话框_.项目代码(m.captured(2).toInt());
        if (code.isEmpty()) return std::nullopt;  // a line the invoice does not have
        const 税控项目对照* item = nullptr;
        for (const 税控项目对照& e : 配置_.项目对照)
            if (e.项目编号 == code) {
                item = &e;
                break;
            }
        if (!item) return std::nullopt;
        if (m.captured(1) == u"编号") {
            if (auto end = type(item->XM_Num)) return end;
            if (!输入_.发送按键(QStringLiteral("{ENTER}"))) return 失败(位置, 无法发送);
            return std::nullopt;
        }
        const auto height = 税控计量(s.X);
        if (!height) return 失败(位置, 不是数字("X", s.X));
        // The move starts from where earlier steps left the pointer, so row 1 moves by 0. Rounding
        // follows the multiplication: XM_Xu 3 with height 18.5 moves 37, whereas a height rounded
        // first would give 36.
        const auto dy = 取整数<qint32>((item->XM_Xu - 1) * *height);
        if (!dy) return 失败(位置, 不是数字("X", s.X));
        if (!输入_.相对移动(0, *dy) || !输入_.单击()) return 失败(位置, 无法发送);
        return std::nullopt;
    }
    if (对话框_.占位文本)
        if (const auto text = 对话框_.占位文本(word)) return type(*text);
    return std::nullopt;
}

std::optional<税控运行结果> 税控引擎::读回(int 位置, 阶段 st)
{
    // Dropped first, so that a read-back without a match does not leave the number of an earlier
    // one.
    号码_.reset();
    if (st == 阶段::登录) {
        if (!拖动(90)) return 失败(位置, 无法发送);
        if (auto end = 延时(2)) return end;
        // Emptied before the copy keys are sent, so that old clipboard content cannot pass for the
        // number.
        输入_.清空剪贴板();
        if (!输入_.发送按键(QStringLiteral("^({C})"))) return 失败(位置, 无法发送);
    } else {
        输入_.清空剪贴板();
        if (!输入_.发送按键(QStringLiteral("^C"))) return 失败(位置, 无法发送);
    }
    if (auto end = 延时(3)) return end;
    const QString text = 输入_.剪贴板文本();
    // Has to precede the use of the list, label and buttons, which belong to the dialog.
    if (窗口已去()) return 已关闭;
    QComboBox* list = 对话框_.号码列表;
    if (list) setTag(list, text);
    const bool print = 对话框_.读回 == 读回方式::打印;

    if (text.isEmpty()) {
        if (print) {
            const 税控运行结果 end = 停止(无号码文本);
            if (对话框_.错误标签) 对话框_.错误标签->show();
            启用(对话框_.运行按钮);
            if (st == 阶段::登录) 启用(对话框_.关闭按钮);
            return end;
        }
        // Only a refund's login stage goes on with an empty text; it then clears the list's choice
        // and matches nothing.
        if (st == 阶段::主) return 停止(无号码文本);
    }
    int found = -1;
    if (list) {
        list->setCurrentIndex(-1);
        if (!text.isEmpty())
            for (int i = 0; i < list->count() && found < 0; ++i)
                if (list->itemText(i) == text) found = i;
    }
    if (found >= 0) {
        list->setCurrentIndex(found);
        号码_ = 读回号码{list->itemText(found), list->itemData(found).toLongLong()};
        return std::nullopt;
    }
    if (!print) return std::nullopt;
    const 税控运行结果 end = 停止(号码不符文本);
    if (对话框_.错误标签) 对话框_.错误标签->show();
    启用(对话框_.运行按钮);
    启用(对话框_.关闭按钮);
    return end;
}
