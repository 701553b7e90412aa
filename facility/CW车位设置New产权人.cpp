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
const QString 系统提示 = QStringLiteral("系统提示");
const QString 已迁出 = QStringLiteral("已迁出");
enum { 业主图 = 1, 关闭图 = 2, 打开图 = 3 };

QString 业主键(const QString& zh) { return zh + QStringLiteral(" Z"); }
// The owner's ZH_ID of an owner node's key; empty for a building or a room.
QString 业主号(const QString& key)
{
    const qsizetype blank = key.indexOf(' ');
    return blank >= 0 && key.mid(blank + 1) == QLatin1String("Z") ? key.left(blank) : QString();
}
}  // namespace

void CW车位设置New::业主列表()
{
    沙漏指针 wait;
    QString address = QStringLiteral("CONCAT(COALESCE(l.[地址1], ''), COALESCE(l.[字1], ''), COALESCE(l.[地址2], ''), COALESCE(l.[字2], ''), "
                                     "COALESCE(l.[地址3], ''), COALESCE(l.[字3], ''), COALESCE(l.[地址4], ''), COALESCE(l.[字4], ''))");
    const auto rows = 读取行(QStringLiteral("SELECT l.[L_ID], %1, s.[S_ID], s.[室], o.[ZH_ID], o.[姓名], o.[说明] "
                                            "FROM [室表] s LEFT JOIN [业主表] o ON o.[S_ID] = s.[S_ID] "
                                            "INNER JOIN [楼表] l ON l.[L_ID] = s.[L_ID] WHERE l.[管理处] = ? "
                                            "ORDER BY LEN(l.[地址1]), l.[地址1], LEN(l.[地址2]), l.[地址2], LEN(l.[地址3]), l.[地址3], "
                                            "LEN(l.[地址4]), l.[地址4], LEN(s.[室]), s.[室], o.[进户日期] DESC")
                                 .arg(address),
                             {选中管理处(Combo1_0)});
    TreeView1->Clear();
    qint64 building = 0, room = 0;
    for (const auto& r : rows) {
        const qint64 l = r.value(0).toLongLong(), s = r.value(2).toLongLong();
        const QString buildingKey = QStringLiteral("ID") + QString::number(l), roomKey = QString::number(s) + QLatin1Char('S');
        if (l != building) TreeView1->Add(QString(), buildingKey, 取文本(r.value(1)), 关闭图);
        if (s != room) TreeView1->Add(buildingKey, roomKey, 取文本(r.value(3)), 关闭图);
        building = l;
        room = s;
        if (r.value(4).isNull()) continue;
        const bool current = 取文本(r.value(6)) == QStringLiteral("新进户");
        TreeView1->Add(roomKey, 业主键(取文本(r.value(4))), 取文本(r.value(5)) + (current ? QString() : 已迁出), 业主图);
    }
    if (TreeView1->Count() > 0) TreeView1->setSelectedItem(TreeView1->Nodes().first());
}

void CW车位设置New::TreeView1_Collapse(TreeView::Node* Node) { TreeView1->setImage(Node, 关闭图); }
void CW车位设置New::TreeView1_Expand(TreeView::Node* Node) { TreeView1->setImage(Node, 打开图); }

void CW车位设置New::Command7_Click()
{
    try {
        const FlexGrid& g = *MSFlexGrid3;
        if (!产权人模式_.新增中() && g.有数据行() && 产权人有应收(g.RowData(g.Row()))) {
            MsgBox(g.TextMatrix(g.Row(), 结账日期列).isEmpty() ? QStringLiteral("当前产权人车位有应收数据，不允许变更产权人！")
                                                                 : QStringLiteral("当前产权人车位应收已结账，不允许变更产权人！"),
                   vbInformation, 系统提示);
            return;
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }
    const QPoint box = Text6->mapTo(this, QPoint(0, 0));
    const int top = MSFlexGrid1->y();
    TreeView1->setGeometry(box.x(), top, Text6->width(), std::max(0, box.y() - top));
    TreeView1->collapseAll();
    for (TreeView::Node* n : TreeView1->Nodes())
        if (TreeView1->Image(n) == 打开图) TreeView1->setImage(n, 关闭图);
    if (TreeView::Node* owner = 所选车位.业主ZH_ID.isEmpty() ? nullptr : TreeView1->Nodes(业主键(所选车位.业主ZH_ID))) {
        TreeView1->setSelectedItem(owner);
        TreeView1->EnsureVisible(owner);
    }
    TreeView1->setVisible(!TreeView1->isVisible());
    TreeView1->raise();
}

void CW车位设置New::TreeView1_DblClick()
{
    TreeView::Node* owner = TreeView1->SelectedItem();
    if (!owner || 业主号(TreeView::Key(owner)).isEmpty()) return;
    TreeView1->hide();
    const TreeView::Node* room = owner->parent();
    const TreeView::Node* building = room ? room->parent() : nullptr;
    const QString holder = (building ? building->text(0) : QString()) + (room ? room->text(0) : QString()) + QStringLiteral("室 ") +
                           owner->text(0);
    if (holder.contains(已迁出)) {
        MsgBox(QStringLiteral("所选业主已迁出，不能作为车位产权人！\n\n请重新选择业主！"), vbInformation, 系统提示);
        Text6->setFocus();
        return;
    }
    const QString zh = 业主号(TreeView::Key(owner));
    Text6->setText(holder);
    所选车位.业主ZH_ID = zh;  // after the text: a change of the text empties it
    try {
        if (const auto row = 读取首行(QStringLiteral("SELECT [移动电话] FROM [业主表] WHERE [ZH_ID] = ?"), {zh.toLongLong()}))
            Text13->setText(取文本(row->value(0)));
    } catch (const 运行错误& e) {
        MsgBox(e.描述, vbInformation, 程序名);
    }
}

void CW车位设置New::Command8_Click()
{
    TreeView1->hide();
    if (产权人模式_.新增中()) {
        Command16->hide();
        Command17->hide();
        MSFlexGrid3_Click();
        return;
    }
    FlexGrid& g = *MSFlexGrid3;
    if (!g.有数据行() || g.TextMatrix(g.Row(), 产权人列).isEmpty()) {
        MsgBox(QStringLiteral("当前车位尚未关联产权人，请先选择产权人！"), vbInformation, 系统提示);
        Text6->setFocus();
        return;
    }
    int open = -1;
    for (int r = g.FixedRows(); r < g.Rows() && open < 0; ++r)
        if (g.TextMatrix(r, 结账日期列).isEmpty()) open = r;
    if (open < 0) {
        产权人模式_.设为新增();
        for (QLineEdit* t : {Text4, Text5, Text6, Text7, Text8}) t->clear();
        Command1[1]->setEnabled(false);
        return;
    }
    try {
        const QString name = g.TextMatrix(open, 产权人列);
        if (!产权人有应收(g.RowData(open))) {
            MsgBox(QStringLiteral("当前产权人车位无应收数据，无需结账处理！\n\n请直接变更车位产权人！"), vbInformation, 系统提示);
            return;
        }
        if (MsgBox(QStringLiteral("当前产权人【") + name + QStringLiteral("】还未结账，不能添加新的产权人！\n是否要对【") + name +
                       QStringLiteral("】进行结账处理？"),
                   vbYesNo | vbQuestion, 系统提示) != vbYes)
            return;
        打开结账(open);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
    }
}
