#pragma once
// Message boxes with the button and icon codes the windows pass, and a seam for tests.
#include <QString>
#include <functional>

enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The program's file name, the title of a message box that names none.
inline const QString 程序名 = QStringLiteral("velmora");
// The title most of the windows' own messages carry.
inline const QString 系统提示 = QStringLiteral("系统提示");

struct 消息 {
    QString 文本;
    int 按钮 = vbOKOnly;  // button set: the low four bits of the style
    int 图标 = 0;         // vbCritical, vbQuestion, vbExclamation, vbInformation or 0
    int 默认按钮 = 0;     // 0-based index of the default button
    QString 标题;         // as passed; empty means the program's name is shown
};

// Shows the message and returns the button pressed (vbOK, vbYes, ...).
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// Tests install a responder: it sees every message and returns the button "pressed".
using 消息响应 = std::function<int(const 消息&)>;
void 设置消息响应(消息响应 responder);
