/*
 * Builds the status bar and later fills in the login, which must come second because it writes to
 * existing panels.
 */
#include "common/LoginStatusBar.h"

#include "common/LoginState.h"

void 建立登录状态栏(StatusBar* bar)
{
    for (const QString& text : {QStringLiteral("操作员"), QString(), QStringLiteral("部门"), QString(), QStringLiteral("岗位"), QString()})
        bar->AddPanel(text);
    bar->AddPanel(QString(), StatusBar::文本, true);
    bar->AddPanel(QString(), StatusBar::日期);
    bar->AddPanel(QString(), StatusBar::时间);
}

void 显示登录信息(StatusBar* bar)
{
    // Panels count from 1: labels sit at 1, 3 and 5, values at 2, 4 and 6.
    bar->Panels(2)->setText(登录信息.姓名);
    bar->Panels(4)->setText(登录信息.职能部门名称);
    bar->Panels(6)->setText(登录信息.岗位名称);
}
