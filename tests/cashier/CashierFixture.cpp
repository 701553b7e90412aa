/*
 * Builds the database rows and the simulated user actions on which the cashier window's tests run.
 * SetUp fills offices, staff, garages and registrations over the base fixture and keeps the
 * registrations' row ids in members; the insert helpers then add the receipts, rates and
 * receivables a test needs. The free functions drive the window by simulated input and flatten its
 * grids, tree and combos into strings, so that a test compares plain text. A failed ASSERT in a
 * helper leaves only that helper, and the calling test runs on.
 */
#include "tests/cashier/CashierFixture.h"

#include "platform/Program.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QTest>

void 收费测试::SetUp()
{
    窗体测试::SetUp();
    // The name ends in a space, while the 员工档案 row of 1001 has none, so the two are not equal as
    // plain strings.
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
    // Inserted as spaces 10, 9, 4, 2, 3, so a listing in insertion order differs from one sorted
    // by space. Three registrations share the plate 沪B2, one of them in office 02, so a plate
    // alone does not identify a registration.
    十号 = 登记("A", "10", "沪B2", "赵六");
    九号 = 登记("A", "9", "沪B2", "王五");
    注销 = 登记("A", "4", "沪C4", "钱七", "2025-05-31 00:00:00");
    二号 = 登记("A", "2", "沪A1", "张三");
    三号 = 登记("A", "3", QVariant(), "李四");
    东苑 = 登记("X", "1", "沪B2", "孙八", QVariant(), "02");
    设置程序目录(临时目录.path());
}

void 收费测试::TearDown()
{
    // Cleared first, so the program folder stops pointing at the temporary folder before the base
    // fixture is torn down.
    设置程序目录({});
    窗体测试::TearDown();
}

void 收费测试::票据类型(const QString& code, const QString& name, const QVariant& noNumbers, const QVariant& lines, int fixedAmount)
{
    // fixedAmount is the last parameter but binds third, to 定额: the values follow the column list,
    // not the signature.
    执行("INSERT INTO [票据类型] ([票据类型代号], [票据类型], [定额], [无票据编号], [行数]) VALUES (?, ?, ?, ?, ?)",
         {code, name, fixedAmount, noNumbers, lines});
}

void 收费测试::票据格式(const QString& department, const QString& name, const QString& prefix, int managed)
{
    执行("INSERT INTO [票据自定义格式] ([部门编号], [格式名称], [高], [宽], [编号字], [票据管理]) VALUES (?, ?, 90, 190, ?, ?)",
         {department, name, prefix, managed});
}

void 收费测试::票据簿(const QString& book, const QString& type, const QString& department, const QString& ended)
{
    // The stock entry is written only for a new book. A second call for the same book adds another
    // issue and list row, and its type argument then has no effect.
    if (!读取值("SELECT COUNT(*) FROM [票据入库单] WHERE [入库单编号] = ?", {book}).toInt())
        执行("INSERT INTO [票据入库单] ([入库单编号], [票据类型编号], [税控]) VALUES (?, ?, 0)", {book, type});
    const qint64 issue = 插入取标识("INSERT INTO [票据领用记录] ([领用部门代号]) VALUES (?)", {department});
    const QVariant day = QStringLiteral("2026-06-30 00:00:00");
    // Only the exact words 核销 and 归还 set a date; any other text leaves both columns NULL.
    执行("INSERT INTO [票据领用清单] ([领用记录编号], [入库单编号], [核销日期], [归还日期]) VALUES (?, ?, ?, ?)",
         {issue, book, ended == "核销" ? day : QVariant(), ended == "归还" ? day : QVariant()});
}

qint64 收费测试::票据号(const QString& book, const QString& number, const QString& state, const QVariant& serial)
{
    const QVariant day = QStringLiteral("2026-11-02 00:00:00");
    return 插入取标识("INSERT INTO [票据] ([入库单编号], [票据编号], [开票日期], [作废日期], [流水号]) VALUES (?, ?, ?, ?, ?)",
                      {book, number, state == "开" ? day : QVariant(), state == "废" ? day : QVariant(), serial});
}

void 收费测试::税率(const QString& office, const QString& item, const QVariant& rate, const QString& taxItem)
{
    // The tax subject is derived from the item, TC1 giving 应税TC1. The rate is bound as given, so
    // text such as "abc" can be stored too.
    执行("INSERT INTO [税控盘收费项目设置] ([管理处], [DH], [应税科目], [SKDH], [SKXM], [税率]) VALUES (?, ?, ?, '3040502', ?, ?)",
         {office, item, QStringLiteral("应税") + item, taxItem, rate});
}

void 收费测试::记住票据类型(const QByteArray& bytes)
{
    QFile file(临时目录.filePath("ZPDYPJLX.INI"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void 收费测试::无打印收款(frm停车费收费& w)
{
    点击(w.Command2);
    w.Check6->click();
    选项(w.Combo5, 0);
    // Cleared here so that the comparison below sees only the messages raised by Command12.
    消息.消息列表.clear();
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), (QStringList{"确定无需打印发票？", "收款记录处理完成！"}));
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
    // Phone and address are derived from the owner, 王五 giving 139王五 and 王五的地址; the other personal
    // fields are the same for every registration.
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
    // A node under a closed parent has no rectangle, so the parent is opened first. Scrolling
    // comes next, because the rectangle is in viewport coordinates and the click must land in the
    // visible part.
    if (node->parent()) node->parent()->setExpanded(true);
    w.TreeView1->scrollToItem(node);
    QTest::mouseClick(w.TreeView1->viewport(), Qt::LeftButton, {}, w.TreeView1->visualItemRect(node).center());
}

void 点击登记(frm停车费收费& w, qint64 登记ID) { 点击节点(w, w.登记节点(登记ID)); }

void 点击应收(frm停车费收费& w, int row) { 点击格(*w.MSFlexGrid1, row, 6); }

void 选项(QComboBox* combo, int item)
{
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const QModelIndex index = view->model()->index(item, combo->modelColumn());
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    ASSERT_EQ(combo->currentIndex(), item);
}

QStringList 数据(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemData(i).toString();
    return out;
}

QStringList 开票文本(const frm停车费收费& w)
{
    QStringList out;
    for (int r = 1; r < w.MSFlexGrid3->Rows(); ++r) out << 行文本(*w.MSFlexGrid3, r).join('|');
    return out;
}

QStringList 合计(const frm停车费收费& w) { return {w.Text1[1]->text(), w.Text1[2]->text(), w.Text1[3]->text()}; }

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
    // The mark is recognised by comparing image content with the window's three pictures. Below,
    // mid(2) drops the text of columns 0 and 1, which leaves columns 2 to 8.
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
