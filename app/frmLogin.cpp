/*
 * Logs a user in, from the host's command line or by user code and password, and fills 登录信息.
 * Form_Load tries the command line first; if that fails, the dialog is left to the user.
 * cmdOK_Click opens the connection, tries the super user, then checks the employee and lists the
 * positions held. A single position is taken at once, several wait for a double click. 登录完成 then
 * either opens the main window or, when Tag marks a switch of user, just closes the dialog.
 */
#include "app/frmLogin.h"

#include "app/MDIForm1.h"
#include "app/Startup.h"
#include "app/SuperUser.h"
#include "common/Connection.h"
#include "common/Db.h"
#include "platform/KeyPress.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace {
// Must equal the text that MDIForm1::注销_Click puts in Tag.
const QString 切换 = QStringLiteral("切换");

struct 启动参数 {
    登录记录 记录;
    QString 连接串;
    QString 公司;
};

// "fields【】connection string【】company", the fields separated by "{}"; texts untrimmed.
// A line with fewer parts or fields names no login.
std::optional<启动参数> 解析启动参数串(const QString& line)
{
    // Empty parts count, so a line ending in the second "【】" still has three parts with an empty
    // company. Parts after the third are ignored.
    const QStringList parts = line.split(QStringLiteral("【】"));
    if (parts.size() < 3) return std::nullopt;
    const QStringList fields = parts[0].split(QStringLiteral("{}"));
    if (fields.size() < 登录记录::字段数) return std::nullopt;
    return 启动参数{登录记录::从字段(fields), parts[1], parts[2]};
}

// Whether the employee is still employed and holds the position now.
bool 在职在岗(const 登录记录& r)
{
    // Both end dates must be null: a login is refused when the employee has left or the position
    // has ended.
    return 读取值(QStringLiteral("SELECT COUNT(*) FROM [岗位员工new] p JOIN [员工档案] e ON p.[员工代号] = e.[工号] "
                                 "WHERE e.[工号] = ? AND e.[离职日期] IS NULL AND p.[岗位代号] = ? AND p.[离岗日期] IS NULL"),
                  {r.工号, r.岗位代号})
               .toLongLong() > 0;
}
}  // namespace

frmLogin::frmLogin()
{
    setWindowTitle(QStringLiteral("Velmora"));
    建立控件();
    摆放控件();
    连接事件();
}

void frmLogin::建立控件()
{
    TxtUser = 新控件<QLineEdit>("TxtUser");
    txtPassword = 新控件<QLineEdit>("txtPassword");
    cmdOK = 新控件<QPushButton>("cmdOK", QStringLiteral("确定"));
    cmdCancel = 新控件<QPushButton>("cmdCancel", QStringLiteral("取消"));
    Label2 = 新控件<QLabel>("Label2", QStringLiteral("请您选择要登录的岗位"));
    List1 = 新控件<QListWidget>("List1");
    Label1 = 新控件<QLabel>("Label1");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    Label2->hide();
    List1->hide();
    List1->setMinimumHeight(120);
    Label1->setAlignment(Qt::AlignRight);
    TxtUser->setMinimumWidth(220);
}

void frmLogin::摆放控件()
{
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("用户名"), TxtUser);
    fields->addRow(QStringLiteral("密码"), txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(Label2);
    layout->addWidget(List1);
    layout->addWidget(Label1);
    // Ties the dialog to its size hint, so it grows when the position list appears and shrinks
    // when it is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Enter moves along this order as well, from the user name to the password and on to cmdOK.
    设置切换顺序({TxtUser, txtPassword, cmdOK, cmdCancel});
}

void frmLogin::连接事件()
{
    TxtUser->installEventFilter(this);
    txtPassword->installEventFilter(this);
    // Mouse events of a list reach its viewport, not the list widget.
    List1->viewport()->installEventFilter(this);
    接收按键(TxtUser, [this](int& k) { TxtUser_KeyPress(k); });
    接收按键(txtPassword, [this](int& k) { txtPassword_KeyPress(k); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmLogin::Form_Load()
{
    // Taken once: a dialog opened later to switch user never logs in from the command line.
    const QString line = std::exchange(启动参数串, QString());
    if (!line.isEmpty() && 命令行登录(line)) return;
    Label1->setText(QStringLiteral("V%1.%2版").arg(VELMORA_VERSION_MAJOR).arg(VELMORA_VERSION_MINOR));
}

// A record naming the super user is refused before anything is stored, since no password comes
// with the line. Otherwise the record is held provisionally: a failed connection, a query error or
// a position no longer held clears it again, and the ordinary dialog follows.
bool frmLogin::命令行登录(const QString& line)
{
    const auto p = 解析启动参数串(line);
    if (!p || p->记录.是超级用户()) return false;
    登录信息 = p->记录;
    bool accepted = false;
    if (初始化连接(p->连接串, p->公司)) {
        try {
            accepted = 在职在岗(p->记录);
        } catch (const 运行错误& e) {
            MsgBox(号描述文本(e), vbInformation, 程序名);
        }
    }
    if (!accepted) {
        登录信息.清空();
        return false;
    }
    窗体<MDIForm1>().显示();
    accept();
    return true;
}

// An empty connection string means a manual login: company names and connection text then come
// from the settings. With a given string the English name is left as it was.
bool frmLogin::初始化连接(const QString& 连接串, const QString& 公司)
{
    QString text = 连接串;
    if (!连接串.isEmpty()) {
        公司名称 = 公司;
    } else {
        公司名称 = GetSetting(QStringLiteral("Orlentis2011"), QStringLiteral("CompanyName"), QStringLiteral("Name"));
        公司英文名称 = GetSetting(QStringLiteral("Orlentis2011"), QStringLiteral("CompanyName"), QStringLiteral("Name_ENG"));
        text = 按设置构造连接字符串();
    }
    if (!打开数据库连接(text)) {
        MsgBox(QStringLiteral("数据库连接失败!"), vbInformation, QStringLiteral("连接提示"));
        return false;
    }
    return true;
}

void frmLogin::cmdOK_Click()
{
    if (TxtUser->text().isEmpty()) {
        MsgBox(QStringLiteral("用户名不能为空!"), vbInformation);
        return;
    }
    if (txtPassword->text().isEmpty()) {
        MsgBox(QStringLiteral("密码不能为空!"), vbInformation);
        return;
    }
    // Cleared before any check, so a failed attempt leaves no earlier login behind; 注销_Click reads
    // an empty 工号 as cancelled.
    登录信息.清空();
    if (!初始化连接(QString(), QString())) {
        退出程序();
        return;
    }
    const QString user = TxtUser->text();
    const QString password = txtPassword->text();
    // Tested before the employee table, so this account needs no employee record, though the
    // connection above must have opened.
    if (超级用户登录相符(user, password)) {
        登录信息.工号 = 超级用户;
        登录完成();
        return;
    }
    try {
        // The password is trimmed for this query, while the super-user check gets it as typed.
        if (!读取首行(QStringLiteral("SELECT [工号] FROM [员工档案] WHERE [工号] = ? AND [帐号密码] = ?"),
                      {user, password.trimmed()})) {
            MsgBox(QStringLiteral("用户名或密码不正确,请重新输入!"), vbInformation);
            return;
        }
        // One row for each position currently held. The joins are inner, so a position whose
        // department or category row is missing drops out, and an employee who has left gets no
        // rows.
        const auto rows = 读取行(QStringLiteral(
            "SELECT e.[姓名], c.[部门类别代号], c.[部门类别名称], k.[岗位类别编号], k.[岗位类别名称], "
            "d.[职能部门编号], d.[职能部门名称], g.[岗位代号], g.[岗位名称], p.[主要岗位] "
            "FROM [岗位员工new] p "
            "JOIN [岗位信息new] g ON p.[岗位代号] = g.[岗位代号] "
            "JOIN [职能部门new] d ON g.[职能部门代号] = d.[职能部门编号] "
            "JOIN [岗位类别] k ON g.[岗位类别代号] = k.[岗位类别编号] "
            "JOIN [职能部门类别] c ON d.[职能部门类别代号] = c.[部门类别代号] "
            "JOIN [员工档案] e ON p.[员工代号] = e.[工号] "
            "WHERE p.[员工代号] = ? AND e.[离职日期] IS NULL AND p.[离岗日期] IS NULL"),
            {user});
        if (rows.isEmpty()) {
            MsgBox(QStringLiteral("对不起，您没有岗位，请选择系统管理员"));
            return;
        }
        // A second press of OK would otherwise add the same positions again.
        List1->clear();
        for (const auto& r : rows) {
            登录记录 record;
            record.工号 = user;
            record.姓名 = 取文本(r.value(0));
            record.部门类别代号 = 取文本(r.value(1));
            record.部门类别名称 = 取文本(r.value(2));
            record.岗位类别编号 = 取文本(r.value(3));
            record.岗位类别名称 = 取文本(r.value(4));
            record.职能部门编号 = 取文本(r.value(5));
            record.职能部门名称 = 取文本(r.value(6));
            record.岗位代号 = 取文本(r.value(7));
            record.岗位名称 = 取文本(r.value(8));
            const QString kind = r.value(9).toBool() ? QStringLiteral("主要") : QStringLiteral("兼职");
            auto* item = new QListWidgetItem(record.职能部门名称 + ' ' + record.岗位名称 + '(' + kind + ')', List1);
            // The whole record travels with the item, so choosing a position needs no further
            // query.
            item->setData(Qt::UserRole, record.字段());
        }
        if (List1->count() == 1) {
            // Setting the current row also selects it, which List1_DblClick requires.
            List1->setCurrentRow(0);
            List1_DblClick();
            return;
        }
        Label2->show();
        List1->show();
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

void frmLogin::List1_DblClick()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected()) return;
    登录信息 = 登录记录::从字段(item->data(Qt::UserRole).toStringList()).去空白();
    登录完成();
}

void frmLogin::登录完成()
{
    if (Tag == 切换) {
        accept();
        return;
    }
    // The main window is shown before the dialog closes, because Qt by default quits when the last
    // visible window is closed.
    窗体<MDIForm1>().显示();
    accept();
}

void frmLogin::cmdCancel_Click() { 退出程序(); }

// Escape and the close button arrive here. At start-up they end the program; during a switch they
// return a rejected result, on which 注销_Click acts.
void frmLogin::reject()
{
    if (Tag == 切换) 对话框基类::reject();
    else cmdCancel_Click();
}

void frmLogin::TxtUser_GotFocus()
{
    TxtUser->selectAll();
    // The listed positions belong to the name entered before, so they must not stay selectable
    // while another is typed.
    Label2->hide();
    List1->hide();
}

void frmLogin::txtPassword_GotFocus() { txtPassword->selectAll(); }

// Enter moves on as Tab does and goes no further.
void frmLogin::TxtUser_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    focusNextChild();
}

void frmLogin::txtPassword_KeyPress(int& KeyAscii) { TxtUser_KeyPress(KeyAscii); }

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // Focus events are only observed and go on to the base class, whereas the double click below
    // is consumed.
    if ((watched == TxtUser || watched == txtPassword) && event->type() == QEvent::FocusIn) {
        if (watched == TxtUser) TxtUser_GotFocus();
        else txtPassword_GotFocus();
    } else if (watched == List1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        List1_DblClick();
        return true;
    }
    return 对话框基类::eventFilter(watched, event);
}
