#include "tests/cashier/CashierFixture.h"

#include <QApplication>
#include <QTest>

void 收费测试::SetUp()
{
    窗体测试::SetUp();
    登录信息.姓名 = QStringLiteral("张敏 ");
    登录信息.职能部门名称 = QStringLiteral("绿洲管理处");
    登录信息.岗位名称 = QStringLiteral("管理处主任");
    执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D01', '绿洲管理处'), ('D02', '滨江管理处')");
    执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [终止日期]) VALUES "
         "('01', '绿洲', 'D01', NULL), ('02', '东苑', 'D01', NULL), ('04', '旧城', 'D01', '2024-01-01 00:00:00'), "
         "('00', '滨江', 'D02', NULL), ('05', '西郊', 'D02', NULL), ('06', '北岸', 'D02', '2025-06-30 00:00:00')");
    执行("INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES ('1001', '00'), ('1001', '06')");
    执行("INSERT INTO [员工档案] ([工号], [姓名]) VALUES ('1001', '张敏'), ('1002', '李强'), ('1003', '王五')");
    执行("INSERT INTO [岗位信息new] ([岗位代号], [岗位名称], [职能部门代号], [工号]) VALUES ('G0102', '管理处主任', 'D01', '1001'), "
         "('G0201', '收费员', 'D02', '1003'), ('G0103', '收费员', 'D01', '1001'), ('G0101', '收费员', 'D01', '1002')");
    执行("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [收费项目], [Sc]) VALUES ('01', 'B', '乙库', NULL, 0), "
         "('01', 'A', '甲库', 'TC1', 1), ('01', '10', '十号库', NULL, 0), ('02', 'X', '东库', 'TC1', 0)");
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别], [对应科目]) VALUES ('TC1', '月租', '停车收费', '5101'), "
         "('TC2', '管理费', '停车收费', NULL)");
    十号 = 登记("A", "10", "沪B2", "赵六");
    九号 = 登记("A", "9", "沪B2", "王五");
    注销 = 登记("A", "4", "沪C4", "钱七", "2025-05-31 00:00:00");
    二号 = 登记("A", "2", "沪A1", "张三");
    三号 = 登记("A", "3", QVariant(), "李四");
    东苑 = 登记("X", "1", "沪B2", "孙八", QVariant(), "02");
}

frm停车费收费& 收费测试::打开收费(int office)
{
    auto& w = 打开<frm停车费收费>();
    if (office >= 0) 选管理处(w, office);
    return w;
}

qint64 收费测试::登记(const QString& garage, const QVariant& space, const QVariant& plate, const QString& owner,
                      const QVariant& cancelled, const QString& office)
{
    return 插入取标识("INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [车型], [停车证编号], [牌照号], [车主姓名], "
                      "[联系人], [联系电话], [身份证], [地址], [登记日期], [注销日期], [备注], [ZH_ID], [ZL_ID], [客户编号]) "
                      "VALUES (?, ?, ?, '轿车', 'P1', ?, ?, '联系人', ?, 'ID1', ?, '2025-03-04 00:00:00', ?, '备注', 77, NULL, 'K9')",
                      {office, garage, space, plate, owner, QStringLiteral("139") + owner, owner + QStringLiteral("的地址"), cancelled});
}

qint64 收费测试::应收(qint64 登记ID, const QString& item, const QString& month, const QVariant& amount, const QVariant& paid)
{
    return 插入取标识("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ]) VALUES (?, ?, ?, ?, ?)",
                      {登记ID, item, month, amount, paid});
}

namespace 收费测试工具 {
void 选管理处(frm停车费收费& w, int item)
{
    选择(w.Combo9, item);
    ASSERT_EQ(w.Combo9->currentIndex(), item);
}

void 点击节点(frm停车费收费& w, TreeView::Node* node)
{
    ASSERT_NE(node, nullptr);
    if (node->parent()) node->parent()->setExpanded(true);
    w.TreeView1->scrollToItem(node);
    QTest::mouseClick(w.TreeView1->viewport(), Qt::LeftButton, {}, w.TreeView1->visualItemRect(node).center());
}

void 点击登记(frm停车费收费& w, qint64 登记ID) { 点击节点(w, w.登记节点(登记ID)); }

void 点击应收(frm停车费收费& w, int row) { 点击格(*w.MSFlexGrid1, row, 6); }

QStringList 树(const frm停车费收费& w)
{
    QStringList out;
    for (const TreeView::Node* n : w.TreeView1->Nodes())
        out << (n->parent() ? QStringLiteral("  ") : QString()) + TreeView::Key(n) + '|' + n->text(0) + '|' +
                   QString::number(w.TreeView1->Image(n));
    return out;
}

QStringList 项(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

QString 应收行文本(const frm停车费收费& w, int row)
{
    const QImage mark = w.MSFlexGrid1->CellPicture(row, 1).toImage();
    const QString shown = mark == w.Image1.toImage()   ? QStringLiteral("□")
                          : mark == w.Image2.toImage() ? QStringLiteral("■")
                          : mark == w.Image3.toImage() ? QStringLiteral("√")
                                                       : QStringLiteral("?");
    return shown + ' ' + 行文本(*w.MSFlexGrid1, row, 8).mid(2).join('|');
}

QStringList 应收文本(const frm停车费收费& w)
{
    QStringList out;
    for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r) out << 应收行文本(w, r);
    return out;
}
}  // namespace 收费测试工具
