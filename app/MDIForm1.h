#pragma once
// The main window: banner strip, background picture, the menus that the login's position
// allows, switch of user and the end of the program.
#include "platform/Cursor.h"
#include "platform/Forms.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>

class MDIForm1 : public QMainWindow, public 窗体内部::生命周期 {
public:
    MDIForm1();

    QLabel* Picture1;  // the banner strip
    QLabel* Label1;    // the product name on the banner
    QMdiArea* 工作区;  // where the child windows live

    // The menus: every control carries its key in the permission data as its objectName.
    QMenu* ParvaneT;
    QAction* 停车费收费;
    QAction* 定期用户登记;
    QAction* H3;
    QAction* 停车费用应收生成;
    QAction* 停车费优惠签报;
    QAction* H20110829;
    QAction* 停车费结帐处理;
    QAction* H20170622;
    QAction* 停车费优惠签报审批;
    QMenu* 停车统计报表;
    QAction* 车位应收帐款收款情况;
    QAction* 车位收款明细统计;
    QMenu* 设置;
    QAction* 车位设置;
    QAction* 车库设置;
    QAction* 临停计费标准设置;
    QAction* 接口设置;
    QAction* 车型设置;
    QAction* 停车费优惠签报审批路径设置;
    QAction* 其它模块;
    QMenu* 退出系统;
    QAction* 退出;
    QAction* 注销;
    QMenu* 关于;
    QAction* 关于软件;
    QAction* 联系我们;

    // Every menu control in menu order; a top-level menu is its menu action.
    const QList<QAction*>& 菜单控件() const { return 菜单控件_; }

    // Applies the menu rights of 登录信息.岗位代号.
    void 权限设置();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    // Closes the child windows; false at the first that refuses because it still waits for a peer
    // or a run (it says why). 注销, 退出 and closing the main window stop there.
    bool 关闭子窗口();
    void 注销_Click();
    void 退出_Click();
    void 其它模块_Click();
    void 联系我们_Click();
    void MDIForm_Resize();
    void Picture1_Resize();

    // Shows the main window and brings it to the front.
    void 显示();

    // Shows a working window non-modally and brings it to the front; with 沙漏 the pointer is the
    // hourglass until the window is shown.
    template <class T>
    static void 显示窗体(bool 沙漏 = false)
    {
        沙漏指针 pointer(沙漏);
        窗体<T>().Show();
    }

    // The banner strip of the given size in pixels drawn from the banner picture: the picture at
    // its own size, its slice at 8850 twips repeated, and the end piece in the last 4000 twips.
    static QImage 绘制横幅(const QImage& 图片, QSize 条幅, const QColor& 底色);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* 菜单项(QMenu* menu, const char* name);
    QAction* 分隔线(QMenu* menu, const char* name);
    QMenu* 顶层菜单(const char* name, const QString& caption = QString());
    void 全部启用();
    void 检查专项审核权限();

    QList<QAction*> 菜单控件_;
    QImage 横幅图片_;
    QBrush 默认背景_;
};
