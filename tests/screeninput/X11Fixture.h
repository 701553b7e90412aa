#pragma once
// What the X11 tests share: the test window program and what it reports, a dialog standing in
// for the running tax-control dialog, and a fixture with recorded messages, settings in a
// temporary file and the real X11 screen input.
#include "platform/X11ScreenInput.h"
#include "settlement/TaxControlEngine.h"
#include "tests/support/Fixture.h"
#include "tests/support/testwindow/TestWindowLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// The test window's report. Windows started after it is made (by the test or by the engine)
// write into it and show its title.
class 测试窗口 {
public:
    测试窗口(const QString& reportFile, const QString& title);

    // Starts the program at the path, as a program of its own.
    bool 启动(const QString& program);
    bool 等到就绪(int ms = 15000);
    // Waits for a report line of exactly these fields after the lines taken so far, and takes it
    // with the lines before it.
    bool 等到(const QStringList& fields, int ms = 5000);
    // The lines not taken yet, and every line so far.
    QList<QStringList> 新行() const;
    QList<QStringList> 全部行() const;
    // The last text a box reported, and whether it reported any.
    QString 文本(const char* box) const;
    bool 有文本(const char* box) const;
    // How many windows have started into this report.
    int 启动次数() const;
    // Ends every window started into this report, waiting until its title has gone.
    void 结束(屏幕输入& input);

    const QString& 标题() const { return 标题_; }

private:
    QString 文件_;
    QString 标题_;
    qsizetype 已取_ = 0;
};

// The X11 screen input as the tests use it, on a fixed clock whose waits take no time: a program
// it starts has shown its window when the start returns (a start whose window never shows fails
// the test), and after keys that copy, the clipboard is read once the test window has reported
// the copy and the clipboard holds what it copied (each wait bounded).
class 测试屏幕输入 : public X11屏幕输入 {
public:
    bool 启动程序(const QString& 路径) override;
    bool 发送按键(const QString& 键串) override;
    QString 剪贴板文本() override;

private:
    std::optional<qsizetype> 复制前_;  // the copies reported before the last keys that copy
};

// The running dialog as the engine sees it: a window of this process with its number list,
// error label, run and close buttons (disabled, as during a run) and tick timer.
struct 替身对话框 {
    替身对话框();

    QWidget 窗体;
    QComboBox* Combo1;
    QLabel* 错误标签;
    QPushButton* Command1;
    QPushButton* Command2;
    税控计时 计时;
    QStringList 项目代码{QString(), QString(), QString()};  // fee-item codes of lines 1 to 3
    QHash<QString, QString> 字段;                          // the dialog's own placeholder words

    税控运行对话框 借出(读回方式 way = 读回方式::打印);
};

class X11测试 : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A test window of the test's own, started and shown.
    void 开测试窗口(const QString& title = QStringLiteral("税控测试窗口"));
    // The test window program copied into a folder that [velmora] 税控\允许目录 names.
    QString 允许的程序();
    // Clicks the control's centre and waits until it has the focus.
    void 点进(const 测试窗口布局::控件位置& box);

    QTemporaryDir 临时目录;
    消息记录 消息;
    测试屏幕输入 输入;
    std::unique_ptr<测试窗口> 窗口;
};

// A step row in the order of 税控操作步骤.
税控操作步骤 步(const char* type, const QString& x = QString(), const QString& y = QString(), const QString& keys = QString(),
                const QString& remark = QString(), bool login = false);
inline 税控操作步骤 登录步(const char* type, const QString& x = QString(), const QString& y = QString(),
                           const QString& keys = QString(), const QString& remark = QString())
{
    return 步(type, x, y, keys, remark, true);
}
// A click on a screen point.
税控操作步骤 点击(const QPoint& p, bool login = false);
