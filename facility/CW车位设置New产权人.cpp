// The holder of a space: the owner tree of the office, the picker over the holder box, and the
// button that switches between the current holder record and a new holder.
#include "facility/CW车位设置New.h"

#include "common/Db.h"
#include "common/OfficeList.h"
#include "facility/HolderReceivables.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"

#include <QApplication>

namespace {
// The image also records a node's state: Command7_Click finds the expanded nodes by 打开图.
enum { 业主图 = 1, 关闭图 = 2, 打开图 = 3 };

// Owner 15 gets the key "15 Z". Building keys start with "ID" and room keys end in "S", so the
// three kinds of node cannot share a key even when their numbers are equal.
QString 业主键(qint64 zh) { return QString::number(zh) + QStringLiteral(" Z"); }
}  // namespace

// Needs the rows grouped by building, then room: a node is added only when its ID differs from the
// previous row's. Two owners in room 7 of building 3 give "ID3" and "7S" once, then two owner
// nodes; scattered rows would add the same key again.
void CW车位设置New::业主列表()
{
    沙漏指针 wait;
    const QList<业主树行> rows = 读取业主树(选中管理处(Combo1_0));
    TreeView1->Clear();
    业主节点表_.clear();
    qint64 building = 0, room = 0;
    for (const 业主树行& r : rows) {
        const QString buildingKey = QStringLiteral("ID") + QString::number(r.L_ID), roomKey = QString::number(r.S_ID) + QLatin1Char('S');
        if (r.L_ID != building) TreeView1->Add(QString(), buildingKey, r.楼地址, 关闭图);
        if (r.S_ID != room) TreeView1->Add(buildingKey, roomKey, r.室, 关闭图);
        building = r.L_ID;
        room = r.S_ID;
        // A room without an owner keeps its node but gets no entry in 业主节点表_, so a double-click on
        // it picks nobody.
        if (r.ZH_ID == 0) continue;
        const QString key = 业主键(r.ZH_ID);
        TreeView1->Add(roomKey, key, r.姓名 + (r.已迁出 ? QStringLiteral("已迁出") : QString()), 业主图);
        业主节点表_.insert(key, {r.ZH_ID, r.楼地址 + r.室 + QStringLiteral("室 ") + r.姓名, r.已迁出});
    }
    if (TreeView1->Count() > 0) TreeView1->setSelectedItem(TreeView1->Nodes().first());
}

void CW车位设置New::TreeView1_Collapse(TreeView::Node* Node) { TreeView1->setImage(Node, 关闭图); }
void CW车位设置New::TreeView1_Expand(TreeView::Node* Node) { TreeView1->setImage(Node, 打开图); }

// Opens or closes the owner tree. Outside new-holder mode it refuses while the shown record has
// receivables, since a pick would put another holder over them.
void CW车位设置New::Command7_Click()
{
    try {
        const 产权期记录* shown = 产权期表->当前();
        if (!产权人模式_.新增中() && shown && 产权人有应收(shown->ID)) {
            MsgBox(shown->已结账() ? QStringLiteral("当前产权人车位应收已结账，不允许变更产权人！")
                                   : QStringLiteral("当前产权人车位有应收数据，不允许变更产权人！"),
                   vbInformation, 系统提示);
            return;
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    const QPoint box = Text6->mapTo(this, QPoint(0, 0));
    const int top = MSFlexGrid1->y();
    // The tree fills the height from the map's top edge down to the holder box; the height is held
    // at 0 if the box lies above that edge.
    TreeView1->setGeometry(box.x(), top, Text6->width(), std::max(0, box.y() - top));
    TreeView1->collapseAll();
    for (TreeView::Node* n : TreeView1->Nodes())
        if (TreeView1->Image(n) == 打开图) TreeView1->setImage(n, 关闭图);
    // A typed holder has ZH_ID 0 and leaves the selection as it was.
    if (TreeView::Node* owner = 所选车位.业主ZH_ID == 0 ? nullptr : TreeView1->Nodes(业主键(所选车位.业主ZH_ID))) {
        TreeView1->setSelectedItem(owner);
        TreeView1->EnsureVisible(owner);
    }
    TreeView1->setVisible(!TreeView1->isVisible());
    TreeView1->raise();
}

void CW车位设置New::TreeView1_DblClick()
{
    const auto owner = 业主节点表_.constFind(TreeView::Key(TreeView1->SelectedItem()));
    if (owner == 业主节点表_.cend()) return;  // no node, or a building or a room
    TreeView1->hide();
    if (owner->已迁出) {
        MsgBox(QStringLiteral("所选业主已迁出，不能作为车位产权人！\n\n请重新选择业主！"), vbInformation, 系统提示);
        Text6->setFocus();
        return;
    }
    const qint64 zh = owner->ZH_ID;
    Text6->setText(owner->产权人文本);
    所选车位.业主ZH_ID = zh;  // after the text: a change of the text empties it
    try {
        // The owner is already picked here, so a failed query or a missing row only leaves the old
        // phone number standing.
        if (const auto row = 读取首行(QStringLiteral("SELECT [移动电话] FROM [业主表] WHERE [ZH_ID] = ?"), {zh}))
            Text13->setText(取文本(row->value(0)));
    } catch (const 运行错误& e) {
        MsgBox(e.描述, vbInformation, 程序名);
    }
}

// In new-holder mode this cancels. Otherwise the history decides: no unsettled record starts a new
// holder, one without receivables needs no settlement, and one with them offers it.
void CW车位设置New::Command8_Click()
{
    TreeView1->hide();
    if (产权人模式_.新增中()) {
        Command16->hide();
        Command17->hide();
        MSFlexGrid3_Click();
        return;
    }
    const 产权期记录* shown = 产权期表->当前();
    if (!shown || shown->产权人.isEmpty()) {
        MsgBox(QStringLiteral("当前车位尚未关联产权人，请先选择产权人！"), vbInformation, 系统提示);
        Text6->setFocus();
        return;
    }
    // Searches the whole history, because the row shown may be settled while another is still
    // open.
    const int open = 产权期表->查找如([](const 产权期记录& p) { return !p.已结账(); });
    if (open < 0) {
        产权人模式_.设为新增();
        // Changing Text6 also drops the picked owner's ZH_ID.
        for (QLineEdit* t : {Text4, Text5, Text6, Text7, Text8}) t->clear();
        Command1[1]->setEnabled(false);
        return;
    }
    try {
        const 产权期记录& period = 产权期表->记录(open);
        const QString name = period.产权人;
        if (!产权人有应收(period.ID)) {
            MsgBox(QStringLiteral("当前产权人车位无应收数据，无需结账处理！\n\n请直接变更车位产权人！"), vbInformation, 系统提示);
            return;
        }
        if (MsgBox(QStringLiteral("当前产权人【") + name + QStringLiteral("】还未结账，不能添加新的产权人！\n是否要对【") + name +
                       QStringLiteral("】进行结账处理？"),
                   vbYesNo | vbQuestion, 系统提示) != vbYes)
            return;
        // Settles the open record found above, which need not be the one shown.
        打开结账(open);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}
