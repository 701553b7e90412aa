/*
 * Unpacks a style number into a message description, then either lets the installed responder
 * answer it or builds a QMessageBox and waits for the user. The button table gives each button its
 * result code, and the created buttons are kept in the table's order, so an index links a clicked
 * button back to its code.
 */
#include "platform/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace {
消息响应& 响应()
{
    static 消息响应 r;
    return r;
}

struct 按钮定义 { int 结果; QString 文字; QMessageBox::ButtonRole 角色; };

// The order here is the order that the default button index counts in. A code without a case of
// its own, vbOKOnly included, gets the single OK button.
std::vector<按钮定义> 按钮组(int set)
{
    switch (set) {
    case vbOKCancel: return {{vbOK, "确定", QMessageBox::AcceptRole}, {vbCancel, "取消", QMessageBox::RejectRole}};
    case vbAbortRetryIgnore:
        return {{vbAbort, "中止(&A)", QMessageBox::RejectRole}, {vbRetry, "重试(&R)", QMessageBox::AcceptRole},
                {vbIgnore, "忽略(&I)", QMessageBox::AcceptRole}};
    case vbYesNoCancel:
        return {{vbYes, "是(&Y)", QMessageBox::YesRole}, {vbNo, "否(&N)", QMessageBox::NoRole},
                {vbCancel, "取消", QMessageBox::RejectRole}};
    case vbYesNo: return {{vbYes, "是(&Y)", QMessageBox::YesRole}, {vbNo, "否(&N)", QMessageBox::NoRole}};
    case vbRetryCancel: return {{vbRetry, "重试(&R)", QMessageBox::AcceptRole}, {vbCancel, "取消", QMessageBox::RejectRole}};
    default: return {{vbOK, "确定", QMessageBox::AcceptRole}};
    }
}
}  // namespace

void 设置消息响应(消息响应 responder) { 响应() = std::move(responder); }

int MsgBox(const QString& prompt, int style, const QString& title)
{
    消息 m;
    m.文本 = prompt;
    // The style is a sum of separate bit fields: vbYesNo + vbQuestion + vbDefaultButton2 is 4 + 32
    // + 256 = 292, which splits into buttons 4, icon 32 and default index 1.
    m.按钮 = style & 0x0F;
    m.图标 = style & 0x70;
    m.默认按钮 = (style & 0x300) >> 8;
    m.标题 = title;
    if (响应()) return 响应()(m);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? 程序名 : title);
    box.setText(prompt);
    switch (m.图标) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const auto defs = 按钮组(m.按钮);
    std::vector<QPushButton*> buttons;
    for (const auto& d : defs) buttons.push_back(box.addButton(d.文字, d.角色));
    // An index past the set, such as vbDefaultButton3 with two buttons, leaves the choice of
    // default to Qt.
    if (m.默认按钮 < int(buttons.size())) box.setDefaultButton(buttons[m.默认按钮]);
    // Escape answers Cancel where there is one, else the only button.
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].结果 == vbCancel || defs.size() == 1) box.setEscapeButton(buttons[i]);
    box.exec();
    for (size_t i = 0; i < defs.size(); ++i)
        if (box.clickedButton() == buttons[i]) return defs[i].结果;
    // Reached when no button of the table counts as clicked.
    return defs.size() == 1 ? defs[0].结果 : vbCancel;
}
