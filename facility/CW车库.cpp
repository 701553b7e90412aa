/*
 * Lets a user list, add, change and delete the garages of one management office. Picking an office
 * fills the grid, a click on a grid row copies its record into the fields, and the confirm button
 * writes the fields back. 模式_ decides whether that write is an INSERT or an UPDATE, and the grid's
 * current row supplies the ID for an UPDATE or a DELETE. After a write the matching row of 车库表_ is
 * changed by hand instead of reading the list again, so both must be kept in step. Errors of type
 * 运行错误 from database work end in the event handlers as a message box.
 */
#include "facility/CW车库.h"

#include "common/Change.h"
#include "common/Connection.h"
#include "common/Db.h"
#include "common/Engine.h"
#include "common/KeyFilter.h"
#include "common/Layout.h"
#include "common/Lookups.h"
#include "common/LoginState.h"
#include "common/Money.h"
#include "common/OfficeList.h"
#include "facility/AmountBox.h"
#include "platform/Clock.h"
#include "platform/ControlArray.h"
#include "platform/KeyPress.h"
#include "platform/ListBox.h"
#include "platform/MsgBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString 表名 = QStringLiteral("车库名");
constexpr int 最大容量 = 32767;  // 容量 is a 16-bit integer
}  // namespace

// The controls must exist first, because the layout and the event connections both use their
// pointers.
CW车库::CW车库()
{
    setWindowTitle(QStringLiteral("车库设置"));
    建立控件();
    摆放控件();
    连接事件();
}

void CW车库::建立控件()
{
    Combo1 = 新控件<QComboBox>("Combo1");
    MSFlexGrid1 = 新控件<FlexGrid>("MSFlexGrid1");
    Text3 = 新控件<QLineEdit>("Text3");
    Text5 = 新控件<QLineEdit>("Text5");
    Text1 = 新控件<QLineEdit>("Text1");
    Text4 = 新控件<QLineEdit>("Text4");
    Text6 = 新控件<QLineEdit>("Text6");
    Command3 = 新控件<QPushButton>("Command3");
    // List1 gets the window as its parent because no layout takes it in. It floats over the grid
    // and 摆放收费项目列表 gives it its place.
    List1 = 新控件<QListWidget>("List1", this);
    Text7 = 新控件<QLineEdit>("Text7");
    Check1 = 新控件<QCheckBox>("Check1", QStringLiteral("月租调整项目主管初审"));
    Text2 = 新控件<QLineEdit>("Text2");
    Command2 = 新控件<QPushButton>("Command2");
    新控件组(Command1, "Command1", {QStringLiteral("确定"), QStringLiteral("删除"), QStringLiteral("退出")});
    模式_ = 编辑模式(Command2);

    // The columns must stay in the order of the enum 列, which is used for positions below: 编号列 is
    // 1 and 说明列 is 8. The first column has no text function, and the last lambda gives each row
    // its ID.
    车库表_.emplace(MSFlexGrid1,
                    QList<行表<车库行>::列>{
                        {QStringLiteral("<序 "), {}},
                        {QStringLiteral("<车库编号    "), [](const 车库行& g) { return g.车库编号; }},
                        {QStringLiteral("<车库                                "), [](const 车库行& g) { return g.车库名; }},
                        {QStringLiteral(">车位数 "), [](const 车库行& g) { return g.容量文本(); }},
                        {QStringLiteral("<编号字    "), [](const 车库行& g) { return g.车位编号字; }},
                        {QStringLiteral("<收费项目                  "), [](const 车库行& g) { return g.收费项目; }},
                        {QStringLiteral(">无固定标准"), [](const 车库行& g) { return g.标准文本(); }},
                        {QStringLiteral("^主管审批"), [](const 车库行& g) { return g.主管审批文本(); }},
                        {QStringLiteral("<说明                    "), [](const 车库行& g) { return g.说明; }},
                    },
                    [](const 车库行& g) { return g.ID; });
    车库表_->设表头();
    车库表_->设加宽(this, 编号列, 说明列);
    QPalette colours = MSFlexGrid1->palette();
    colours.setColor(QPalette::Highlight, QColor(95, 141, 139));
    colours.setColor(QPalette::Base, Qt::white);
    MSFlexGrid1->setPalette(colours);
    Command3->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    List1->hide();
    // Nothing saved is shown yet, so there is nothing to delete. 进入编辑模式 turns the button on.
    Command1[1]->setEnabled(false);
    数字输入校验(Text4);
}

void CW车库::摆放控件()
{
    auto* office = new QHBoxLayout;
    office->addWidget(标签(QStringLiteral("管理处"), Combo1));
    office->addWidget(Combo1, 1);
    auto* fee = new QHBoxLayout;
    fee->setSpacing(0);
    fee->addWidget(Text6, 1);
    fee->addWidget(Command3);
    auto* fields = new QGridLayout;
    fields->addWidget(标签(QStringLiteral("车库编号"), Text3), 0, 0);
    fields->addWidget(Text3, 0, 1);
    fields->addWidget(标签(QStringLiteral("车位编号字"), Text5), 0, 2);
    fields->addWidget(Text5, 0, 3);
    fields->addWidget(标签(QStringLiteral("车库名"), Text1), 1, 0);
    fields->addWidget(Text1, 1, 1);
    fields->addWidget(标签(QStringLiteral("车位数"), Text4), 1, 2);
    fields->addWidget(Text4, 1, 3);
    fields->addWidget(标签(QStringLiteral("月租收费项目"), Text6), 2, 0);
    fields->addLayout(fee, 2, 1, 1, 3);
    fields->addWidget(标签(QStringLiteral("无固定车位收费标准"), Text7), 3, 0);
    fields->addWidget(Text7, 3, 1);
    fields->addWidget(Check1, 3, 2, 1, 2);
    fields->addWidget(标签(QStringLiteral("说明"), Text2), 4, 0);
    fields->addWidget(Text2, 4, 1, 1, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    for (QPushButton* b : Command1) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(office);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    设置切换顺序({Combo1, MSFlexGrid1, Text3, Text5, Text1, Text4, Text6, Command3, Text7, Check1, Text2,
                        Command2, Command1[0], Command1[1], Command1[2]});
    resize(780, 560);
}

void CW车库::连接事件()
{
    // The activated signal comes only from a choice by the user, so filling the box in Form_Load
    // does not start a read of garages.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    接收单击(List1, [this] { List1_Click(); });
    // The lambda copies i, so each button passes its own position, which is the case number in
    // Command1_Click.
    for (int i = 0; i < 3; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    接收按键(Text1, [this](int& k) { Text1_KeyPress(k); });
    接收按键(Text4, [this](int& k) { Text4_KeyPress(k); });
}

void CW车库::Form_Load()
{
    窗体居中(this);
    try {
        填入管理处(Combo1, 管理处列表());
        // The fee items are read once, when the window loads, and serve every office. If reading
        // the offices throws, this loop is skipped as well.
        for (const 收费项目项& fee : 在用停车收费项目(项目顺序::按代号)) {
            auto* item = new QListWidgetItem(fee.显示文本(), List1);
            item->setData(Qt::UserRole, fee.代号);
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

void CW车库::Combo1_Click()
{
    // The prefix, the rate and the check box keep their values.
    for (QLineEdit* t : {Text3, Text2, Text1, Text4, Text6}) t->clear();
    List1->hide();
    if (Combo1->currentIndex() >= 0) 车库列表();
}

// Ends in new mode, so after an office is picked the confirm button inserts until a row of the
// grid is clicked.
void CW车库::车库列表()
{
    try {
        车库表_->填充(读取车库行(选中管理处(Combo1)));
        进入新增模式();
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

// Shows the current row and switches to edit mode. Besides real clicks, Command2_Click calls it to
// cancel a new entry and 删除 calls it to show the row that follows.
void CW车库::MSFlexGrid1_Click()
{
    List1->hide();
    const 车库行* shown = 车库表_->当前();
    if (!shown) return;  // no garage to show
    try {
        const 车库行 g = *shown;
        MSFlexGrid1->选中整行(MSFlexGrid1->Row());
        // The fields take the texts the row shows: a rate saved as typed comes back as typed.
        Text3->setText(g.车库编号);
        Text1->setText(g.车库名);
        Text4->setText(g.容量文本());
        Text5->setText(g.车位编号字);
        Text6->setText(g.收费项目);
        Text7->setText(g.标准文本());
        Check1->setChecked(g.主管审批);
        Text2->setText(g.说明);
        进入编辑模式();
        Text1->setFocus();
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

// Changes the mode, the delete button and the lock on the code, but not the field contents.
// Callers that want empty fields clear them themselves.
void CW车库::进入新增模式()
{
    模式_.设为新增();
    Command1[1]->setEnabled(false);
    Text3->setReadOnly(false);
    Text3->setFocus();
}

// The code is locked here because the UPDATE in 保存 does not write 车库编号; a changed code would show
// in the grid without being stored.
void CW车库::进入编辑模式()
{
    模式_.设为编辑();
    Command1[1]->setEnabled(true);
    Text3->setReadOnly(true);
}

void CW车库::清空车库字段()
{
    // The fee item, the rate and the check box carry over to the next garage.
    for (QLineEdit* t : {Text1, Text2, Text3, Text5, Text4}) t->clear();
}

// Entering new mode leaves the grid's current row alone, so a second click can bring that garage
// back. With an empty grid there is nothing to go back to and new mode stays on.
void CW车库::Command2_Click()
{
    if (!模式_.新增中()) {
        进入新增模式();
        清空车库字段();
    } else if (!车库表_->为空()) {
        MSFlexGrid1_Click();
    }
}

void CW车库::Command3_Click()
{
    if (List1->isVisible()) {
        List1->hide();
        return;
    }
    // Placed anew at each opening, because resizeEvent moves the list only while it is visible.
    摆放收费项目列表();
    List1->show();
    List1->raise();
}

void CW车库::摆放收费项目列表()
{
    // As wide as the fee-item field and in line with it, over the lower rows of the garage list
    // (never over its header) so that no field is hidden: as high as 4 to 12 items need.
    const QRect field(Text6->mapTo(this, QPoint(0, 0)), Text6->size());
    const QRect rows = MSFlexGrid1->数据区(this);
    const int row = List1->count() > 0 ? List1->sizeHintForRow(0) : List1->fontMetrics().height();
    // With rows 18 pixels high and a frame of 1, two items still get 4 * 18 + 2 = 74 pixels, and
    // twenty items get 12 * 18 + 2 = 218 and scroll.
    const int wanted = std::clamp(int(List1->count()), 4, 12) * row + 2 * List1->frameWidth();
    const int height = std::min(wanted, rows.height());
    // QRect::bottom() is the last pixel line inside the area, hence the + 1. For a bottom of 329
    // and a height of 218 the list starts at 112 and ends exactly on 329.
    List1->setGeometry(field.left(), rows.bottom() + 1 - height, field.width(), height);
}

void CW车库::resizeEvent(QResizeEvent* e)
{
    窗体基类::resizeEvent(e);
    if (List1->isVisible()) 摆放收费项目列表();
}

void CW车库::List1_Click()
{
    if (!List1->currentItem()) return;
    Text6->setText(List1->currentItem()->text());  // what the field shows; its code leads it
    List1->hide();
}

void CW车库::Text1_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    focusNextChild();  // Enter moves on as Tab does
}

void CW车库::Text4_KeyPress(int& KeyAscii) { KeyAscii = 数字按键过滤(KeyAscii, Text4); }

// 保存 and 删除 let their errors through to this one handler. Index follows the order of the captions
// given in 建立控件.
void CW车库::Command1_Click(int Index)
{
    try {
        switch (Index) {
        case 0: 保存(); break;
        case 1: 删除(); break;
        case 2: Unload(); break;
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}

// Checks the fields one by one and stops at the first bad one, before anything is written. Then it
// updates or inserts, and copies the result into the grid.
void CW车库::保存()
{
    const QString code = Text3->text(), name = Text1->text();
    const auto refuse = [](const QString& text, QLineEdit* field) {
        MsgBox(text);
        field->setFocus();
    };
    if (code.isEmpty()) return refuse(QStringLiteral("请输入车库编号"), Text3);
    if (name.isEmpty()) return refuse(QStringLiteral("请输入车库名"), Text1);
    if (Text4->text().trimmed().isEmpty()) return refuse(QStringLiteral("库容量不能为空"), Text4);
    bool whole = false;
    const int capacity = Text4->text().trimmed().toInt(&whole);
    // toInt fails on text that is no number and on one too large for an int, such as 99999999999.
    // 40000 converts but is above the limit; both cases get the same message.
    if (!whole || capacity > 最大容量) return refuse(QStringLiteral("车位数不能超过%1").arg(最大容量), Text4);
    const auto rate = 金额::开头数值(Text7->text());
    if (!rate) return refuse(超出范围文本(QStringLiteral("无固定车位收费标准")), Text7);
    const QString office = 选中管理处(Combo1);
    // Thrown rather than refused, so Command1_Click shows it. It stands before both branches, so
    // neither runs without an office.
    if (office.isEmpty()) throw 运行错误(5, QStringLiteral("没有选择管理处"));

    const 变更来源 来源{表名, windowTitle()};
    // Both statements name these nine columns in this same order. The UPDATE adds the ID behind
    // them and the INSERT puts office and code in front, so a new column has to be added in all
    // three places.
    const 参数表 values = {name,
                           可空文本(Text2->text()),
                           可空文本(Text5->text()),
                           capacity,
                           可空文本(收费项目代号(Text6->text())),
                           rate->参数(),
                           Check1->isChecked() ? 1 : 0,
                           现在(),
                           登录信息.工号};
    int r = MSFlexGrid1->Row();
    if (!模式_.新增中()) {
        // The ID comes from the grid's current row, so that row must still be the garage the
        // fields show.
        const qint64 id = 车库表_->记录(r).ID;
        if (记录修改(来源, QStringLiteral("修改"), id,
                     QStringLiteral("UPDATE [车库名] SET [车库名] = ?, [说明] = ?, [车位编号字] = ?, [容量] = ?, "
                                    "[收费项目] = ?, [无固定车位收费标准] = ?, [主管审批] = ?, [updatedate] = ?, "
                                    "[interacted] = 0, [Sc] = 0, [CZY_ID] = ? WHERE [ID] = ?"),
                     values + 参数表{id}) == 0)
            return 提示记录已变();
        车库表_->更新(r, 字段记录(id, capacity, *rate));
    } else {
        // Checked and inserted under one write lock: of two desks adding the same code, the
        // second finds the first's row.
        bool taken = false;
        qint64 id = 0;
        // The lambda only reports through taken and id. The message for a taken code waits until
        // the transaction is over, so the lock is not held while the user reads it.
        写事务([&] {
            // A code has to be unique only within its office and among rows with Sc = 0; the same
            // code in another office does not count.
            taken = 读取值(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [Sc] = 0 AND [管理处] = ? AND [车库编号] = ?")
                               .arg(引擎().加锁读(QStringLiteral("[车库名]"))),
                           {office, code})
                        .toInt() > 0;
            if (taken) return;
            id = 记录新增(来源, QStringLiteral("新增"),
                          QStringLiteral("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [说明], [车位编号字], "
                                         "[容量], [收费项目], [无固定车位收费标准], [主管审批], [updatedate], "
                                         "[CZY_ID], [interacted], [Sc]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                          参数表{office, code} + values);
        });
        if (taken) return refuse(QStringLiteral("车库编号已存在，请重新输入！"), Text3);
        r = 车库表_->添加(字段记录(id, capacity, *rate));
    }
    MSFlexGrid1->选中整行(r);
    // After an insert this makes the next confirm update the same garage instead of adding it a
    // second time.
    进入编辑模式();
}

// Capacity and rate come in as 保存 has already checked and converted them; the other values are
// taken from the fields as they stand.
车库行 CW车库::字段记录(qint64 id, int capacity, 金额 rate) const
{
    车库行 g;
    g.ID = id;
    g.车库编号 = Text3->text();
    g.车库名 = Text1->text();
    g.容量 = capacity;
    g.车位编号字 = Text5->text();
    g.收费项目 = Text6->text();
    g.无固定标准 = rate;
    g.标准原文 = Text7->text();
    g.主管审批 = Check1->isChecked();
    g.说明 = Text2->text();
    return g;
}

void CW车库::删除()
{
    if (MsgBox(QStringLiteral("是否要删除该车库？"), vbOKCancel) != vbOK) return;
    const int r = MSFlexGrid1->Row();
    const qint64 id = 车库表_->记录(r).ID;
    // A count of 0 means the delete found no such row, so the grid is left as it is and the user
    // is told.
    if (记录修改({表名, windowTitle()}, QStringLiteral("删除"), id, QStringLiteral("DELETE FROM [车库名] WHERE [ID] = ?"), {id}) == 0)
        return 提示记录已变();
    if (车库表_->行数() == 1) {
        车库表_->清空();
        进入新增模式();
        清空车库字段();
    } else {
        车库表_->删除(r);
        // The row below moves up into r, so r usually stays. If row 4 of four garages under one
        // header row is deleted, Rows() is 4 and the result is min(4, 3) = 3.
        MSFlexGrid1->setRow(std::min(r, MSFlexGrid1->Rows() - 1));  // the next garage, or the last
        MSFlexGrid1_Click();
    }
    MsgBox(QStringLiteral("记录删除成功"));
    MSFlexGrid1_Click();
}
