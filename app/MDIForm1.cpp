/*
 * Builds the main window in code and ties its menus to the forms they open. The constructor gives
 * each menu control an objectName and puts it in 菜单控件_; the permission code later walks that list
 * and matches the names against the rights of the login's position. Switching user, 退出 and
 * Form_Unload all go through 关闭子窗口 first, so one child window that refuses to close stops them.
 * Resizes of the banner and of the MDI viewport arrive through the event filter, which redraws the
 * strip or rescales the background picture.
 */
#include "app/MDIForm1.h"

#include "app/ProgramSettings.h"
#include "app/Startup.h"
#include "app/frmAbout.h"
#include "app/frmLogin.h"
#include "cashier/frm停车费收费.h"
#include "common/Db.h"
#include "common/LoginState.h"
#include "common/MenuRights.h"
#include "discount/frm停车费优惠签报审批路径设置.h"
#include "discount/frm停车费优惠签报.h"
#include "discount/frm停车费优惠签报审批.h"
#include "facility/CW车型设置.h"
#include "facility/CW车库.h"
#include "facility/CW车位设置New.h"
#include "facility/frm停车场系统接口设置.h"
#include "facility/Frm临停计费标准设置.h"
#include "registration/CW定期车位登记.h"
#include "registration/CW表单生成.h"
#include "settlement/CW结帐.h"
#include "reports/frm车位应收帐款收款情况.h"
#include "reports/frm车位收款明细统计.h"
#include "platform/Browser.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "platform/Program.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QVBoxLayout>

namespace {
// Items the permission filter never disables on its own (with every separator).
const QSet<QString> 总是允许 = {"注销", "关于", "关于软件", "联系我们", "退出", "退出系统", "其它模块"};

// Matches by objectName. 退出系统 and 关于 are listed beside their own items because a disabled
// top-level menu cannot be opened, which would put its enabled items out of reach.
bool 总是允许的(const QAction* a) { return a->isSeparator() || 总是允许.contains(a->objectName()); }
}  // namespace

MDIForm1::MDIForm1()
{
    // Qt deletes the window once a close is accepted, so no pointer to it or to its children may
    // be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Parvane"));
    resize(1200, 800);

    // The order of these calls is the order on screen and in 菜单控件_. The names are also the keys
    // looked up in the permission data, so renaming one cuts the control off from its right.
    ParvaneT = 顶层菜单("ParvaneT", QStringLiteral("Parvane"));
    停车费收费 = 菜单项(ParvaneT, "停车费收费");
    定期用户登记 = 菜单项(ParvaneT, "定期用户登记");
    H3 = 分隔线(ParvaneT, "H3");
    停车费用应收生成 = 菜单项(ParvaneT, "停车费用应收生成");
    停车费优惠签报 = 菜单项(ParvaneT, "停车费优惠签报");
    H20110829 = 分隔线(ParvaneT, "H20110829");
    停车费结帐处理 = 菜单项(ParvaneT, "停车费结帐处理");
    H20170622 = 分隔线(ParvaneT, "H20170622");
    停车费优惠签报审批 = 菜单项(ParvaneT, "停车费优惠签报审批");
    停车统计报表 = 顶层菜单("停车统计报表");
    车位应收帐款收款情况 = 菜单项(停车统计报表, "车位应收帐款收款情况");
    车位收款明细统计 = 菜单项(停车统计报表, "车位收款明细统计");
    设置 = 顶层菜单("设置");
    车位设置 = 菜单项(设置, "车位设置");
    车库设置 = 菜单项(设置, "车库设置");
    临停计费标准设置 = 菜单项(设置, "临停计费标准设置");
    接口设置 = 菜单项(设置, "接口设置");
    车型设置 = 菜单项(设置, "车型设置");
    停车费优惠签报审批路径设置 = 菜单项(设置, "停车费优惠签报审批路径设置");
    // A plain action on the menu bar, not a menu, so the naming and listing that 顶层菜单 does for the
    // others is done by hand.
    其它模块 = menuBar()->addAction(QStringLiteral("其它模块"));
    其它模块->setObjectName("其它模块");
    菜单控件_.append(其它模块);
    退出系统 = 顶层菜单("退出系统");
    退出 = 菜单项(退出系统, "退出");
    注销 = 菜单项(退出系统, "注销");
    关于 = 顶层菜单("关于");
    关于软件 = 菜单项(关于, "关于软件");
    联系我们 = 菜单项(关于, "联系我们");

    connect(其它模块, &QAction::triggered, this, [this] { 其它模块_Click(); });
    connect(退出, &QAction::triggered, this, [this] { 退出_Click(); });
    connect(注销, &QAction::triggered, this, [this] { 注销_Click(); });
    connect(联系我们, &QAction::triggered, this, [this] { 联系我们_Click(); });
    connect(关于软件, &QAction::triggered, this, [] { 显示窗体<frmAbout>(); });
    connect(车库设置, &QAction::triggered, this, [] { 显示窗体<CW车库>(true); });
    connect(车位设置, &QAction::triggered, this, [] { 显示窗体<CW车位设置New>(true); });
    connect(车型设置, &QAction::triggered, this, [] { 显示窗体<CW车型设置>(true); });
    connect(接口设置, &QAction::triggered, this, [] { 显示窗体<frm停车场系统接口设置>(); });
    connect(临停计费标准设置, &QAction::triggered, this, [] { 显示窗体<Frm临停计费标准设置>(); });
    connect(停车费收费, &QAction::triggered, this, [] { 显示窗体<frm停车费收费>(true); });
    connect(定期用户登记, &QAction::triggered, this, [] { 显示窗体<CW定期车位登记>(); });
    connect(停车费用应收生成, &QAction::triggered, this, [] { 显示窗体<CW表单生成>(true); });
    connect(停车费优惠签报审批路径设置, &QAction::triggered, this, [] { 显示窗体<frm停车费优惠签报审批路径设置>(); });
    connect(停车费优惠签报, &QAction::triggered, this, [] { 显示窗体<frm停车费优惠签报>(); });
    connect(停车费优惠签报审批, &QAction::triggered, this, [] { 显示窗体<frm停车费优惠签报审批>(); });
    connect(停车费结帐处理, &QAction::triggered, this, [] {
        // Free-standing and not modal: shown over the main window and brought to the front.
        沙漏指针 pointer;
        CW结帐& w = 窗体<CW结帐>();
        w.show();
        w.raise();
        w.activateWindow();
    });
    connect(车位应收帐款收款情况, &QAction::triggered, this, [] { 显示窗体<frm车位应收帐款收款情况>(); });
    connect(车位收款明细统计, &QAction::triggered, this, [] { 显示窗体<frm车位收款明细统计>(); });

    横幅图片_ = QImage(QStringLiteral(":/pictures/Banner.png"));
    Picture1 = new QLabel;
    Picture1->setObjectName("Picture1");
    // A picture that fails to load has height 0; 64 pixels then keep room for the label.
    Picture1->setFixedHeight(横幅图片_.isNull() ? 64 : 横幅图片_.height());
    // The pixmap set later is as wide as the strip. Ignoring the width hint lets the window become
    // narrower again instead of being held open by its own banner.
    Picture1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1 = new QLabel(QStringLiteral("Velmora V%1.%2版").arg(VELMORA_VERSION_MAJOR).arg(VELMORA_VERSION_MINOR), Picture1);
    Label1->setObjectName("Label1");
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(24);
    font.setBold(true);
    Label1->setFont(font);
    Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Label1->adjustSize();
    // The label is a child of the strip and in no layout, so it is placed by hand once adjustSize
    // has fixed its height: 32 pixels in a strip of 64 give y = 16.
    Label1->move(80, (Picture1->height() - Label1->height()) / 2);

    工作区 = new QMdiArea;
    工作区->setObjectName("工作区");
    // A window opens at its own size even when the active one is maximised; the windows that
    // fill the area maximise themselves.
    工作区->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // Kept before any picture is set, so that MDIForm_Resize can go back to it.
    默认背景_ = 工作区->background();
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Picture1);
    layout->addWidget(工作区);
    setCentralWidget(central);
    设置主窗口工作区(工作区);

    // eventFilter compares against both widgets, so they must exist before the first filter is
    // installed.
    Picture1->installEventFilter(this);
    工作区->viewport()->installEventFilter(this);
}

// Menu and menu action share the key, but the list holds the action, because enabling and
// disabling goes through it. An empty caption falls back to the key.
QMenu* MDIForm1::顶层菜单(const char* name, const QString& caption)
{
    const QString key = QString::fromUtf8(name);
    QMenu* menu = menuBar()->addMenu(caption.isEmpty() ? key : caption);
    menu->setObjectName(key);
    menu->menuAction()->setObjectName(key);
    菜单控件_.append(menu->menuAction());
    return menu;
}

QAction* MDIForm1::菜单项(QMenu* menu, const char* name)
{
    const QString key = QString::fromUtf8(name);
    QAction* a = menu->addAction(key);
    a->setObjectName(key);
    菜单控件_.append(a);
    return a;
}

// Separators are listed too: the first pass of 权限设置 skips them, yet a right stored under their
// name still applies.
QAction* MDIForm1::分隔线(QMenu* menu, const char* name)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromUtf8(name));
    菜单控件_.append(a);
    return a;
}

// The geometry is set only while the window is hidden; a visible window keeps the size the user
// gave it and just comes to the front.
void MDIForm1::显示()
{
    if (!isVisible()) {
        // Where no window manager maximises it, the window's own size covers the screen already.
        setGeometry(screen()->availableGeometry());
        showMaximized();
    }
    raise();
    activateWindow();
}

// 登录信息 must be filled before this runs. A super user skips the filter and keeps the menus enabled
// as they were created.
void MDIForm1::Form_Load()
{
    if (!登录信息.是超级用户()) 权限设置();
    检查专项审核权限();
    if (窗体已加载<frmLogin>()) 窗体<frmLogin>().accept();
}

// Works in two passes: first everything outside 总是允许 is disabled, then each control whose name has
// an entry takes that entry's value. A control without an entry therefore stays disabled, and an
// entry of false disables even a name in 总是允许.
void MDIForm1::权限设置()
{
    try {
        for (QAction* a : 菜单控件_)
            if (!总是允许的(a)) a->setEnabled(false);
        // Read after the first pass, so when the query throws, the menus stay locked behind the
        // error message.
        const QHash<QString, bool> rights = 菜单权限(登录信息.岗位代号);
        for (QAction* a : 菜单控件_)
            if (const auto it = rights.find(a->objectName()); it != rights.end()) a->setEnabled(*it);
    } catch (const 数据库错误& e) {
        MsgBox(QStringLiteral("错误号：") + QString::number(e.号) + '\n' + QStringLiteral("错误描述：") + e.描述,
               vbInformation, QStringLiteral("提示"));
    }
}

// Needed on a switch to the super user, since the previous login's filter may have left controls
// disabled.
void MDIForm1::全部启用()
{
    for (QAction* a : 菜单控件_) a->setEnabled(true);
}

void MDIForm1::检查专项审核权限()
{
    try {
        专项审核权限检查();
    } catch (const 数据库错误& e) {
        // A failed check counts as no right, whatever the previous login had.
        专项审核权限 = false;
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

// Windows closed before the one that refuses stay closed. The list is a copy, so closing windows
// does not disturb the loop.
bool MDIForm1::关闭子窗口()
{
    for (QMdiSubWindow* w : 工作区->subWindowList())
        if (!w->close()) return false;
    return true;
}

void MDIForm1::注销_Click()
{
    // Child windows close; free-standing windows stay and work on with the new login.
    if (!关闭子窗口()) return;
    frmLogin& login = 窗体<frmLogin>();
    // The dialog may still show the positions of the last login. Tag must be set before it is
    // shown: it makes the dialog merely accept instead of opening the main window.
    login.Label2->hide();
    login.List1->hide();
    login.Tag = QStringLiteral("切换");
    login.txtPassword->clear();
    // Closing the dialog without a complete login is its Cancel: no window works on without one.
    if (显示模态(&login) != QDialog::Accepted || 登录信息.工号.isEmpty()) {
        退出程序();
        return;
    }
    if (登录信息.是超级用户()) 全部启用();
    else 权限设置();
    检查专项审核权限();
}

void MDIForm1::退出_Click()
{
    if (关闭子窗口()) 退出程序();
}

// Setting cancel keeps the main window open; the program ends only when every child window has
// closed.
void MDIForm1::Form_Unload(bool& cancel)
{
    cancel = !关闭子窗口();
    if (!cancel) 退出程序();
}

void MDIForm1::其它模块_Click() { MsgBox(QStringLiteral("对不起，您不属于多模块系统。"), vbOKOnly); }

void MDIForm1::联系我们_Click()
{
    // Blanks count as unset, but an address that is set is passed on untrimmed.
    const QString address = 本程序设置(QStringLiteral("联系页面地址"));
    if (address.trimmed().isEmpty()) MsgBox(QStringLiteral("没有设置联系页面地址"), vbInformation);
    else if (!打开网页(address)) MsgBox(QStringLiteral("无法打开联系页面：") + address, vbInformation);
}

// The default background comes back first, so a missing or unreadable MDI.BMP does not leave a
// picture scaled for the old size. The file is read at each resize and stretched to the viewport
// without keeping its proportions.
void MDIForm1::MDIForm_Resize()
{
    工作区->setBackground(默认背景_);
    const QSize size = 工作区->viewport()->size();
    const QImage picture(QDir(程序目录()).filePath(QStringLiteral("MDI.BMP")));
    if (picture.isNull() || size.isEmpty()) return;
    工作区->setBackground(QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void MDIForm1::Picture1_Resize()
{
    if (横幅图片_.isNull() || Picture1->size().isEmpty()) return;
    // The fill colour is the pixel halfway down the right edge: (199, 32) for a picture of 200 by
    // 64.
    const QColor back = 横幅图片_.pixelColor(横幅图片_.width() - 1, 横幅图片_.height() / 2);
    Picture1->setPixmap(QPixmap::fromImage(绘制横幅(横幅图片_, Picture1->size(), back)));
}

QImage MDIForm1::绘制横幅(const QImage& 图片, QSize 条幅, const QColor& 底色)
{
    QImage strip(条幅, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the picture need not cover the whole strip.
    strip.fill(底色);
    QPainter p(&strip);
    // Drawn before the scale is set, so it keeps its own size in pixels.
    p.drawImage(0, 0, 图片);
    // Work in twips, as the strip's layout is given; a source rectangle is in picture pixels.
    p.scale(1.0 / 每像素缇数, 1.0 / 每像素缇数);
    const double width = 像素转缇(条幅.width()), height = 像素转缇(条幅.height());
    const double px = 1.0 / 每像素缇数;
    // Slices start at 9150 twips and stop where the end piece begins. A strip 18000 wide gets 17
    // of them, the last at 13950, and the end piece drawn afterwards from 14000 covers its
    // overlap. At 13150 or less there are none.
    for (int i = 1; i <= 10000; ++i) {
        const double x = 8850 + 300.0 * i;
        if (x >= width - 4000) break;
        p.drawImage(QRectF(x, 0, 300, height), 图片, QRectF(8850 * px, 0, 300 * px, 图片.height()));
    }
    // The end piece takes the picture's whole size from 8850 on as its source; what lies beyond
    // the picture's right edge draws nothing.
    p.drawImage(QRectF(width - 4000, 0, 4000, height), 图片, QRectF(8850 * px, 0, 图片.width(), 图片.height()));
    return strip;
}

// The resize is only observed; the base class result lets the widget handle it as well.
bool MDIForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == Picture1) Picture1_Resize();
        else if (watched == 工作区->viewport()) MDIForm_Resize();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Ignoring the event is what keeps the window open and undeleted.
void MDIForm1::closeEvent(QCloseEvent* event)
{
    if (处理关闭()) event->accept();
    else event->ignore();
}
