/*
 * Runs the window that lists the links between garages and parking systems, edits a link in Frame1
 * and maintains the kinds of systems in Frame2. A click on a list row enables the actions for it;
 * 修改 copies the row into the fields and remembers its ID, and 保存 checks the fields, writes and
 * reads the list again. The kinds work alike through 选中种类_ and also fill Combo2(2), so both are
 * refreshed together. Database errors raised by a button's action end in a message box in its
 * click handler, which leaves the panel and its text in place.
 */
#include "facility/frm停车场系统接口设置.h"

#include "common/Db.h"
#include "common/GarageList.h"
#include "common/Layout.h"
#include "common/OfficeList.h"
#include "platform/ControlArray.h"
#include "platform/MsgBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The two captions given to 种类模式_ for Command3(0), the one button that both starts and abandons
// adding a kind.
const QString 添加 = QStringLiteral("添加");
const QString 取消 = QStringLiteral("取消");

// A header entry: its alignment mark, its text and the blanks that set its starting width.
QString 表头(const char* mark, const char* text, int blanks)
{
    // 表头("<", "名称", 25), for instance, gives "<名称" followed by 25 blanks.
    return QString::fromUtf8(mark) + QString::fromUtf8(text) + QString(blanks, ' ');
}

// The longest texts the SQL Server columns hold: a typed text never exceeds them, so the
// database never has to cut one (and never quotes a cut password back in its message).
constexpr int 服务器长度 = 200, 连接项长度 = 100, 种类项长度 = 50, 接口长度 = 100;
}  // namespace

frm停车场系统接口设置::frm停车场系统接口设置()
{
    setWindowTitle(QStringLiteral("停车场系统接口设置"));
    // Must run first: the layout and the connections use the controls it creates.
    建立控件();
    摆放控件();
    连接事件();
}

void frm停车场系统接口设置::建立控件()
{
    Label1 = 新控件<QLabel>("Label1", QStringLiteral("接口一览表"));
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1");
    新控件组(Command1, "Command1", {QStringLiteral("新增"), QStringLiteral("保存"), QStringLiteral("删除"), QStringLiteral("退出"),
                                    QStringLiteral("取消"), QStringLiteral("修改")});

    Frame1 = 新控件<QGroupBox>("Frame1", QStringLiteral("停车场系统接口配置"), this);
    新控件组(Combo2, "Combo2");
    Command2 = 新控件<QPushButton>("Command2", QStringLiteral("编辑"));
    新控件组(Text1, "Text1");
    Text1[0]->setMaxLength(服务器长度);
    for (int i = 1; i < 4; ++i) Text1[i]->setMaxLength(连接项长度);
    Text1[3]->setEchoMode(QLineEdit::Password);
    Text1[3]->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"

    Frame2 = 新控件<QGroupBox>("Frame2", QStringLiteral("停车场系统设置"), this);
    MSFlexGrid2 = 新控件<FlexGrid>("MSFlexGrid2");
    新控件组(Text2, "Text2");
    Text2[0]->setMaxLength(种类项长度);
    Text2[1]->setMaxLength(种类项长度);
    Text2[2]->setMaxLength(接口长度);
    新控件组(Command3, "Command3", {添加, QStringLiteral("保存"), QStringLiteral("删除"), QStringLiteral("退出")});
    种类模式_ = 编辑模式(Command3[0], 添加, 取消);

    // The row tables are created here and not with the object because they need their grids. The
    // password column goes through 口令文本, so the grid receives asterisks or nothing, not the stored
    // text.
    链接表_.emplace(MSFlexGrid1,
                    QList<行表<链接行>::列>{
                        {表头("", "序", 4), {}},
                        {表头("<", "项目（楼盘）", 12), [](const 链接行& l) { return l.管理处文本; }},
                        {表头("<", "车库名称", 33), [](const 链接行& l) { return l.车库文本; }},
                        {表头("<", "停车场系统名称", 0), [](const 链接行& l) { return l.系统; }},
                        {表头("<", "数据库服务器（接口URL）", 10), [](const 链接行& l) { return l.服务器; }},
                        {表头("", "数据库", 21), [](const 链接行& l) { return l.数据库; }},
                        {表头("", "用户名", 24), [](const 链接行& l) { return l.用户名; }},
                        {表头("", "口令", 28), [](const 链接行& l) { return l.口令文本(); }},
                    },
                    [](const 链接行& l) { return l.ID; });
    // The grid shows 接口 before 说明, while the fields have them the other way round: Text2(1) is 说明
    // and Text2(2) is 接口.
    种类表_.emplace(MSFlexGrid2,
                    QList<行表<停车场系统行>::列>{
                        {表头("", "序", 2), {}},
                        {表头("<", "名称", 25), [](const 停车场系统行& k) { return k.名称; }},
                        {表头("<", "接口系统名称", 7), [](const 停车场系统行& k) { return k.接口; }},
                        {表头("<", "端口号", 4), [](const 停车场系统行& k) { return k.说明; }},
                    },
                    [](const 停车场系统行& k) { return k.ID; });
    链接表_->设表头();
    种类表_->设表头();
    链接表_->设加宽(this);
    种类表_->设加宽(this);
    for (QGroupBox* panel : {Frame1, Frame2}) {
        panel->setAutoFillBackground(true);  // the panels lie over the link list
        panel->hide();
    }
    // Deleting and changing a link wait for a click on a list row; the two kind buttons below wait
    // for a chosen kind or the start of adding.
    Command1[2]->setEnabled(false);
    Command1[5]->setEnabled(false);
    Command3[1]->setEnabled(false);
    Command3[2]->setEnabled(false);
}

void frm停车场系统接口设置::摆放控件()
{
    auto* bottom = new QHBoxLayout;
    // The index of a button is its role in Command1_Click, not its place: 新增, 修改, 删除 from the
    // left. Command1(1) and Command1(4) sit in Frame1 and appear with it.
    for (int i : {0, 5, 2}) bottom->addWidget(Command1[i]);
    bottom->addStretch();
    bottom->addWidget(Command1[3]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(bottom);

    auto* edit = new QGridLayout(Frame1);
    const char* editLabels[] = {"管理项目", "车库名", "停车场系统"};
    for (int i = 0; i < 3; ++i) {
        edit->addWidget(标签(QString::fromUtf8(editLabels[i]), Combo2[i]), i, 0);
        // The third combo box spans one column so that Command2 fits beside it.
        edit->addWidget(Combo2[i], i, 1, 1, i == 2 ? 1 : 2);
    }
    edit->addWidget(Command2, 2, 2);
    const char* fieldLabels[] = {"服务器", "数据库", "用户名", "口令"};
    for (int i = 0; i < 4; ++i) {
        edit->addWidget(标签(QString::fromUtf8(fieldLabels[i]), Text1[i]), 3 + i, 0);
        edit->addWidget(Text1[i], 3 + i, 1, 1, 2);
    }
    auto* editButtons = new QHBoxLayout;
    editButtons->addStretch();
    editButtons->addWidget(Command1[1]);
    editButtons->addWidget(Command1[4]);
    edit->addLayout(editButtons, 7, 0, 1, 3);
    edit->setColumnStretch(1, 1);

    auto* kinds = new QVBoxLayout(Frame2);
    kinds->addWidget(MSFlexGrid2, 1);
    auto* kindFields = new QGridLayout;
    const char* kindLabels[] = {"停车系统名称", "端口号", "接口系统"};
    for (int i = 0; i < 3; ++i) {
        kindFields->addWidget(标签(QString::fromUtf8(kindLabels[i]), Text2[i]), i, 0);
        kindFields->addWidget(Text2[i], i, 1);
    }
    kinds->addLayout(kindFields);
    auto* kindButtons = new QHBoxLayout;
    for (QPushButton* b : Command3) kindButtons->addWidget(b);
    kinds->addLayout(kindButtons);

    // Wide enough for every column of the link list.
    resize(std::max(980, MSFlexGrid1->全宽() + layout->contentsMargins().left() + layout->contentsMargins().right()), 560);
}

void frm停车场系统接口设置::连接事件()
{
    // activated fires on the user's choice and not on setCurrentIndex, so code that sets the
    // office must call 刷新车库 itself, as 修改 does.
    for (int i = 0; i < 3; ++i) connect(Combo2[i], &QComboBox::activated, this, [this, i] { Combo2_Click(i); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    for (int i = 0; i < 6; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    for (int i = 0; i < 4; ++i) connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
}

void frm停车场系统接口设置::Form_Load()
{
    窗体居中(this);
    链接表_->清空();
    种类表_->清空();
    MSFlexGrid1->表头居中();
    MSFlexGrid2->表头居中();
    try {
        // Has its own error handling so that a failure here still lets both lists load.
        填入管理处(Combo2[0], 管理处列表({.全部 = true}));
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
    刷新接口数据();
    刷新停车场系统名称();
}

// Relies on the checks in 保存: without a chosen garage the item data would convert to ID 0.
void frm停车场系统接口设置::新增()
{
    执行(QStringLiteral("INSERT INTO [车库接口设置] ([车库ID], [系统], [服务器], [数据库], [用户名], [口令]) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
         {Combo2[1]->currentData().toLongLong(), Combo2[2]->currentData().toString(), Text1[0]->text(), Text1[1]->text(),
          Text1[2]->text(), Text1[3]->text()});
}

// Leaves 车库ID alone, since a link stays with its garage. False means that no row with the
// remembered ID was updated.
bool frm停车场系统接口设置::更新()
{
    return 执行(QStringLiteral("UPDATE [车库接口设置] SET [系统] = ?, [服务器] = ?, [数据库] = ?, [用户名] = ?, "
                               "[口令] = ? WHERE [ID] = ?"),
                {Combo2[2]->currentData().toString(), Text1[0]->text(), Text1[1]->text(), Text1[2]->text(),
                 Text1[3]->text(), 修改中链接ID_}) > 0;
}

void frm停车场系统接口设置::刷新接口数据()
{
    try {
        链接表_->填充(读取链接());  // read first: a failed read leaves the list as it was
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void frm停车场系统接口设置::刷新停车场系统名称()
{
    try {
        // Read before anything is cleared, so a failure leaves the combo box and the grid as they
        // were.
        const QList<停车场系统行> kinds = 读取停车场系统();
        // The edit panel keeps its choice of kind across the refresh.
        const QVariant chosen = Combo2[2]->currentData();
        Combo2[2]->clear();
        种类表_->填充(kinds);
        for (const 停车场系统行& kind : kinds) Combo2[2]->addItem(kind.名称, kind.名称);
        // Filling an empty combo box selects its first item by itself, so the index is always set
        // here. If the chosen kind was renamed or deleted, findData gives -1 and nothing is
        // selected.
        Combo2[2]->setCurrentIndex(chosen.isValid() ? Combo2[2]->findData(chosen) : -1);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
    // Also reached after a failed read: the fields are emptied and no kind stays chosen, so saving
    // or deleting needs a new click.
    for (QLineEdit* t : Text2) t->clear();
    种类浏览模式();
}

void frm停车场系统接口设置::刷新车库()
{
    // Cleared before the read, so garages of the previous office cannot be picked when no office
    // is chosen or the read fails.
    Combo2[1]->clear();
    if (Combo2[0]->currentIndex() < 0) return;
    try {
        for (const 车库项& g : 管理处车库(选中管理处(Combo2[0])))
            Combo2[1]->addItem(g.车库编号 + ' ' + g.车库名, g.ID);
        // Undoes the automatic selection of the first garage, so that 保存 can tell whether the user
        // chose one.
        Combo2[1]->setCurrentIndex(-1);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void frm停车场系统接口设置::Combo2_Click(int Index)
{
    if (Index == 0) 刷新车库();
}

void frm停车场系统接口设置::MSFlexGrid1_Click()
{
    if (!链接表_->当前()) return;
    // Choosing another link closes an open panel without saving what was typed in it.
    隐藏面板();
    Command1[2]->setEnabled(true);
    Command1[5]->setEnabled(true);
    MSFlexGrid1->选中整行(MSFlexGrid1->Row());
}

void frm停车场系统接口设置::Command1_Click(int Index)
{
    try {
        switch (Index) {
        case 0:
            面板模式_.设为新增();
            Combo2[0]->setCurrentIndex(-1);
            Combo2[1]->setCurrentIndex(-1);
            // An earlier 修改 may have left both disabled, because saving or clicking a list row
            // hides the panel without enabling them again.
            Combo2[0]->setEnabled(true);
            Combo2[1]->setEnabled(true);
            for (QLineEdit* t : Text1) t->clear();
            // No link is chosen while one is being added; a click on a row enables both buttons
            // again.
            Command1[2]->setEnabled(false);
            Command1[5]->setEnabled(false);
            Frame2->hide();
            显示面板(Frame1);
            break;
        case 1: 保存(); break;
        case 2:
            // Links are never deleted: the cashier's white-list upload reads them.
            MsgBox(QStringLiteral("停车场系统接口设置不能删除，请用“修改”更改它的内容。"), vbInformation);
            break;
        case 3: Unload(); break;
        case 4:
            隐藏面板();
            Combo2[0]->setEnabled(true);
            Combo2[1]->setEnabled(true);
            break;
        case 5: 修改(); break;
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void frm停车场系统接口设置::保存()
{
    const bool adding = 面板模式_.新增中();
    // The garage is checked just when adding, because an existing link keeps its own.
    if (adding && Combo2[1]->currentIndex() < 0) {
        MsgBox(QStringLiteral("请选择车库"), vbInformation);
        Combo2[1]->setFocus();
        return;
    }
    if (!连接字段可用()) return;
    if (Combo2[2]->currentIndex() < 0) {
        MsgBox(QStringLiteral("请选择停车场系统"), vbInformation);
        Combo2[2]->setFocus();
        return;
    }
    // If either write throws, the lines below are skipped and Command1_Click shows the error, with
    // the panel still open.
    if (adding) 新增();
    else if (!更新()) return 提示记录已变();  // the panel stays open with what was typed
    刷新接口数据();
    隐藏面板();
}

// Checks the fields in order and stops at the first that holds ";", putting the focus there. The
// labels run parallel to Text1: "a;b" in Text1(1) is reported as 数据库.
bool frm停车场系统接口设置::连接字段可用()
{
    const char* labels[] = {"服务器", "数据库", "用户名", "口令"};
    for (int i = 0; i < 4; ++i) {
        if (!Text1[i]->text().contains(';')) continue;
        // Names the field, never its text: the password stays out of every message.
        MsgBox(QString::fromUtf8(labels[i]) + QStringLiteral("不能含有“;”，它会截断发给停车场接口的连接字符串。"),
               vbInformation);
        Text1[i]->setFocus();
        return false;
    }
    return true;
}

void frm停车场系统接口设置::修改()
{
    const 链接行* current = 链接表_->当前();
    if (!current) return;
    // The save goes to this link even if the list's current row moves meanwhile.
    const 链接行 link = *current;
    修改中链接ID_ = link.ID;
    for (QComboBox* c : Combo2) c->setCurrentIndex(-1);
    Combo2[0]->setCurrentIndex(管理处位置(Combo2[0], link.管理处));
    // Must come before the garage is looked up: findData searches the items that this call loads
    // for the office just set.
    刷新车库();
    Combo2[1]->setCurrentIndex(Combo2[1]->findData(link.车库ID));
    // A link stores the name of its kind, not an ID. If no kind has that name now, nothing is
    // selected and 保存 asks for a choice.
    Combo2[2]->setCurrentIndex(Combo2[2]->findData(link.系统));
    Text1[0]->setText(link.服务器);
    Text1[1]->setText(link.数据库);
    Text1[2]->setText(link.用户名);
    Text1[3]->setText(link.口令);
    面板模式_.设为编辑();
    // Locked because 更新 does not write the garage, so a change here would be lost.
    Combo2[0]->setEnabled(false);
    Combo2[1]->setEnabled(false);
    显示面板(Frame1);
}

void frm停车场系统接口设置::Command2_Click()
{
    // Drops any earlier choice, so saving and deleting stay off until a row is clicked or adding
    // begins. The edit panel remains open beside this one.
    种类浏览模式();
    Text2[0]->clear();
    Text2[1]->clear();
    显示面板(Frame2);
}

void frm停车场系统接口设置::MSFlexGrid2_Click()
{
    const 停车场系统行* current = 种类表_->当前();
    if (!current) return;
    // Save and delete go to this kind even if the list's current row moves meanwhile.
    选中种类_ = *current;
    // Ends adding if it was under way, so that 保存种类 updates the clicked kind instead of inserting
    // a new one.
    种类模式_.设为编辑();
    Text2[0]->setText(选中种类_->名称);
    Text2[2]->setText(选中种类_->接口);
    Text2[1]->setText(选中种类_->说明);
    Command3[1]->setEnabled(true);
    Command3[2]->setEnabled(true);
    MSFlexGrid2->选中整行(MSFlexGrid2->Row());
}

// The state without a chosen kind: not adding, and with 选中种类_ empty both 保存种类 and 删除种类 return
// without touching the database.
void frm停车场系统接口设置::种类浏览模式()
{
    种类模式_.设为编辑();
    Command3[1]->setEnabled(false);
    Command3[2]->setEnabled(false);
    选中种类_.reset();
}

void frm停车场系统接口设置::Command3_Click(int Index)
{
    try {
        switch (Index) {
        case 0:
            // A second press of the same button abandons adding.
            if (种类模式_.新增中()) {
                种类浏览模式();  // the fields keep their text
                break;
            }
            // 选中种类_ may still hold the last clicked kind; 保存种类 asks for the adding mode first, so
            // that kind is not overwritten.
            种类模式_.设为新增();
            for (QLineEdit* t : Text2) t->clear();
            Text2[0]->setFocus();
            Command3[1]->setEnabled(true);
            Command3[2]->setEnabled(false);
            break;
        case 1: 保存种类(); break;
        case 2: 删除种类(); break;
        case 3: Frame2->hide(); break;
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void frm停车场系统接口设置::保存种类()
{
    // The order matches the placeholders of both statements; the UPDATE appends the ID as the
    // fourth parameter.
    const 参数表 values = {Text2[0]->text(), Text2[1]->text(), Text2[2]->text()};
    if (种类模式_.新增中()) {
        执行(QStringLiteral("INSERT INTO [停车场系统名称] ([名称], [说明], [接口]) VALUES (?, ?, ?)"), values);
    } else {
        if (!选中种类_) return;
        if (执行(QStringLiteral("UPDATE [停车场系统名称] SET [名称] = ?, [说明] = ?, [接口] = ? WHERE [ID] = ?"),
                 values + 参数表{选中种类_->ID}) == 0)
            return 提示记录已变();
    }
    // Also clears the fields and returns to the state without a chosen kind, so the next save
    // needs a new choice.
    刷新停车场系统名称();
}

void frm停车场系统接口设置::删除种类()
{
    if (!选中种类_) return;
    // The copy keeps the question and the DELETE on the same kind, whatever happens to the choice
    // while the message box is open.
    const 停车场系统行 kind = *选中种类_;
    if (MsgBox(QStringLiteral("确认要删除《") + kind.名称 + QStringLiteral("》这个系统？"), vbYesNo) != vbYes) return;
    // No row deleted means the kind was already gone; the user is told and the list is not read
    // again.
    if (执行(QStringLiteral("DELETE FROM [停车场系统名称] WHERE [ID] = ?"), {kind.ID}) == 0) return 提示记录已变();
    刷新停车场系统名称();
}

void frm停车场系统接口设置::隐藏面板()
{
    Frame1->hide();
    Frame2->hide();
}

void frm停车场系统接口设置::显示面板(QGroupBox* panel)
{
    // Placed before it is shown, and raised afterwards because it shares its area with the list.
    摆放面板();
    panel->show();
    panel->raise();
}

void frm停车场系统接口设置::摆放面板()
{
    // Over the link list's rows, below its header: the edit panel at the top left, the kinds
    // panel to its right down to the list's bottom.
    const QRect list = MSFlexGrid1->数据区(this);
    const int margin = 12;
    const int top = list.top() + margin;
    // At least 380 wide, more if its contents ask for it.
    const int editWidth = std::max(Frame1->sizeHint().width(), 380);
    Frame1->setGeometry(list.left() + margin, top, editWidth, Frame1->sizeHint().height());
    // right() is the last pixel inside the panel. With the list at 10 and a width of 380, Frame1
    // runs from 22 to 401 and Frame2 starts at 413.
    const int kindsLeft = Frame1->geometry().right() + margin;
    // Fills the rest of the list area but never shrinks below its size hint, so in a small window
    // it may reach past the list.
    Frame2->setGeometry(kindsLeft, top, std::max(Frame2->sizeHint().width(), list.right() - margin - kindsLeft),
                        std::max(Frame2->sizeHint().height(), list.bottom() - margin - top));
}

void frm停车场系统接口设置::resizeEvent(QResizeEvent* e)
{
    窗体基类::resizeEvent(e);
    // The two panels belong to no layout, so nothing else moves them when the window changes size.
    摆放面板();
}
