/*
 * Seeds the database that the discount request tests share and drives the window as a user would.
 * SetUp runs before each test and writes the offices, garages, fee items and two spaces. The row
 * helpers then add what one case needs and return the new identity where later rows refer to it.
 * The tool functions at the end click tree nodes and read widgets back as string lists, which a
 * test can compare in one assertion.
 */
#include "tests/discount/RequestFixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

void 签报测试::SetUp()
{
    窗体测试::SetUp();
    登录信息.姓名 = QStringLiteral("张敏");
    登录信息.职能部门名称 = QStringLiteral("绿洲管理处");
    登录信息.岗位名称 = QStringLiteral("管理处主任");
    执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D01', '绿洲管理处'), ('D02', '滨江管理处')");
    执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [终止日期]) VALUES "
         "('01', '绿洲', 'D01', NULL), ('02', '东苑', 'D01', NULL), ('03', '滨江', 'D02', NULL), "
         "('04', '旧城', 'D01', '2024-01-01 00:00:00'), ('05', '老街', 'D02', '2025-06-30 00:00:00')");
    执行("INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES ('1001', '03'), ('1001', '05')");
    // 乙库 is inserted before 甲库, so a picker that lists A first has sorted by garage code and not
    // by row order.
    执行("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [收费项目], [无固定车位收费标准], [主管审批], [Sc]) VALUES "
         "('01', 'B', '乙库', 10, NULL, 0, NULL, 0), ('01', 'A', '甲库', 25, 'TC1', 150, 1, 0), ('02', 'C', '丙库', 5, 'TC1', 90, 0, 0)");
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC1', '月租', '停车收费'), ('TC2', '管理费', '停车收费')");
    车位("002", 350);
    车位("010", 300);
}

qint64 签报测试::车位(const QString& number, const QVariant& rate, const QString& garage)
{
    // The bound values follow the placeholders, garage first, not the order of the parameters.
    return 插入取标识("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [收费标准], [Sc]) VALUES ('01', ?, ?, ?, 0)",
                      {garage, number, rate});
}

qint64 签报测试::登记(const QVariant& space, const QString& plate, const QString& owner, const QString& garage, const QVariant& spaceName,
                      const QVariant& address)
{
    return 插入取标识("INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [车位名称], [牌照号], [车主姓名], [地址]) "
                      "VALUES ('01', ?, ?, ?, ?, ?, ?)",
                      {garage, space, spaceName, plate, owner, address});
}

void 签报测试::收费(qint64 登记ID, const QString& item, const QVariant& amount, const QVariant& ended)
{
    // A default-constructed 终止日期 is bound as NULL, which leaves the fee row without an end.
    执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [开始日期], [终止日期]) VALUES (?, ?, ?, '2025-01-01 00:00:00', ?)",
         {登记ID, item, amount, ended});
}

void 签报测试::新签报(frm停车费优惠签报& w, int garage)
{
    点击(w.Command8);
    选择(w.Combo6, garage);
}

void 签报测试::选定登记(frm停车费优惠签报& w, qint64 登记ID)
{
    TreeView::Node* node = w.TreeView1->Nodes(QStringLiteral("D%1").arg(登记ID));
    // ASSERT_NE leaves only this helper; the calling test runs on after the failure.
    ASSERT_NE(node, nullptr) << 登记ID;
    点击节点(w.TreeView1, node);
    点击(w.Command14);
}

namespace 签报测试工具 {
void 点击节点(TreeView* tree, TreeView::Node* node)
{
    // visualItemRect answers in viewport coordinates, so a node outside the view would leave an
    // empty intersection and no point to click.
    tree->scrollToItem(node);
    // Where the node shows: a text wider than the tree runs on past its right edge.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, (tree->visualItemRect(node) & tree->viewport()->rect()).center());
}

bool 文本完整(TreeView* tree, TreeView::Node* node)
{
    tree->scrollToItem(node);
    // Lets pending layout settle, so that the bar's maximum below is the final one.
    QApplication::processEvents();
    QScrollBar* bar = tree->horizontalScrollBar();
    const int before = bar->value();
    bar->setValue(bar->maximum());
    // Measured at the far right; the next line puts the user's scroll position back.
    const QRect rect = tree->visualItemRect(node);
    bar->setValue(before);
    const int text = tree->fontMetrics().horizontalAdvance(node->text(0));
    return rect.width() >= text && rect.right() < tree->viewport()->width();
}

QStringList 节点文本(const TreeView* tree)
{
    QStringList out;
    for (const TreeView::Node* n : tree->Nodes()) out << n->text(0);
    return out;
}

QStringList 项(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

QStringList 可用按钮(const frm停车费优惠签报& w)
{
    QStringList out;
    // The order here is the order of the result. isEnabled ignores visibility, so a button on a
    // hidden panel is counted too.
    for (const QPushButton* b : {w.Command8, w.Command1, w.Command4, w.Command9, w.Command12, w.Command3, w.Command7, w.Command14})
        if (b->isEnabled()) out << b->text();
    return out;
}

QStringList 签报单(const frm停车费优惠签报& w)
{
    QStringList out;
    for (const QLineEdit* t : w.Text4) out << t->text();
    return out;
}
}  // namespace 签报测试工具
