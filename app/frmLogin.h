#pragma once
// The login dialog: logs in from the host's command line, or with a typed user code, password
// and one of the user's current positions. In switch mode (Tag "切换") it is shown modally by
// the main window and closes itself (accepted) once the new login is complete.
#include "common/LoginState.h"
#include "platform/Forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class frmLogin : public 对话框基类 {
public:
    frmLogin();

    QLineEdit* TxtUser;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* Label2;
    QListWidget* List1;
    QLabel* Label1;

    // The host's command line (启动参数串). Only the first dialog of the process reads it.
    static inline QString 启动参数串;

    void Form_Load() override;
    void cmdOK_Click();
    void cmdCancel_Click();
    void List1_DblClick();
    void TxtUser_GotFocus();
    void txtPassword_GotFocus();
    void TxtUser_KeyPress(int& KeyAscii);
    void txtPassword_KeyPress(int& KeyAscii);

    // A login closes the dialog with accept(). Closing it any other way (its close box, Escape)
    // is Cancel at start-up; in switch mode the main window ends the program.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void 建立控件();
    void 摆放控件();
    void 连接事件();
    bool 初始化连接(const QString& 连接串, const QString& 公司);
    bool 命令行登录(const QString& 命令行);
    void 登录完成();
};
