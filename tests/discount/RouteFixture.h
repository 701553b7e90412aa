#pragma once
// The approval route window's tests: the window fixture with a small organisation, routes and
// steps inserted as the cases need, and what the user sees of the window's two panels.
#include "discount/frm停车费优惠签报审批路径设置.h"
#include "tests/support/WindowFixture.h"

#include <QTest>

// Departments D01 绿洲花园管理处 and D09 财务部 (top level); positions G0102 管理处主任 (张敏),
// G0901 财务经理 (王丽) and G0902 财务主管 (no holder).
class 路径测试 : public 窗体测试 {
protected:
    using 窗口 = frm停车费优惠签报审批路径设置;

    void SetUp() override
    {
        窗体测试::SetUp();
        执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称], [显示协调位置]) VALUES "
             "('D01', '绿洲花园管理处', 1), ('D09', '财务部', 2)");
        执行("INSERT INTO [员工档案] ([工号], [姓名]) VALUES ('1001', '张敏'), ('1003', '王丽')");
        执行("INSERT INTO [岗位信息new] ([岗位代号], [岗位名称], [职能部门代号], [工号]) VALUES "
             "('G0102', '管理处主任', 'D01', '1001'), ('G0901', '财务经理', 'D09', '1003'), ('G0902', '财务主管', 'D09', NULL)");
        执行("INSERT INTO [岗位员工new] ([员工代号], [岗位代号]) VALUES ('1001', 'G0102'), ('1003', 'G0901')");
    }

    static qint64 路径(const QString& number, const QString& name = QStringLiteral("路径"), const QVariant& lower = 0,
                       const QVariant& upper = 100, int serial = 0)
    {
        return 插入取标识("INSERT INTO [停车费优惠签报审批路径设置] ([编号], [名称], [大于], [小于], [流水号]) VALUES (?, ?, ?, ?, ?)",
                          {number, name, lower, upper, serial});
    }
    static qint64 环节(const QString& route, int order, const QString& dept, const QString& post)
    {
        return 插入取标识("INSERT INTO [停车费优惠签报审批路径设置详细] ([编号], [序], [部门], [岗位]) VALUES (?, ?, ?, ?)",
                          {route, order, dept, post});
    }
    // The route's steps as stored: "序 部门 岗位" each, in the order of 序 and ID.
    static QStringList 环节表(const QString& route)
    {
        QStringList out;
        for (const auto& r : 读取行("SELECT [序], [部门], [岗位] FROM [停车费优惠签报审批路径设置详细] WHERE [编号] = ? ORDER BY [序], [ID]",
                                   {route}))
            out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()}.join(' ');
        return out;
    }
    // Every route as stored: "编号 名称 大于 小于 流水号" each, in the order of 编号.
    static QStringList 路径表()
    {
        QStringList out;
        for (const auto& r : 读取行("SELECT [编号], [名称], [大于], [小于], [流水号] FROM [停车费优惠签报审批路径设置] ORDER BY [编号]"))
            out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                               r.value(4).toString()}
                       .join(' ');
        return out;
    }

    // The route panel as the user sees it: its four boxes, then its mode: the first button's
    // caption, whether 删除 can be pressed and whether the number can be typed.
    static QString 路径面板(const 窗口& w)
    {
        return QStringList{w.Text2[0]->text(), w.Text2[1]->text(), w.Text2[2]->text(), w.Text2[3]->text(), w.Command8[0]->text(),
                           w.Command8[2]->isEnabled() ? "可删除" : "不可删除", w.Text2[0]->isReadOnly() ? "编号锁定" : "编号可改"}
            .join('|');
    }
    // The step panel as the user sees it: its three boxes, then 新增/取消 and which of 删除, ↑ and
    // ↓ can be pressed.
    static QString 环节面板(const 窗口& w)
    {
        return QStringList{w.Text1[0]->text(), w.Text1[1]->text(), w.Text1[2]->text(), w.Command2->text(),
                           QString(w.Command4->isEnabled() ? "删" : "-") + (w.Command7[0]->isEnabled() ? "↑" : "-") +
                               (w.Command7[1]->isEnabled() ? "↓" : "-")}
            .join('|');
    }
    // The step grid's data rows: "序 部门 岗位 审批人" each, as shown.
    static QStringList 网格(const 窗口& w)
    {
        QStringList out;
        const FlexGrid& g = *w.MSFlexGrid1;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            out << QStringList{g.TextMatrix(r, 0), g.TextMatrix(r, 1), g.TextMatrix(r, 2), g.TextMatrix(r, 3)}.join(' ');
        return out;
    }
    static QStringList 路径列表(const 窗口& w)
    {
        QStringList out;
        for (int i = 0; i < w.Combo1->count(); ++i) out << w.Combo1->itemText(i);
        return out;
    }

    // Picks the department's node in the tree, opened with its button, then the list's item.
    static void 选部门(窗口& w, const QString& code)
    {
        if (w.TreeView1->isHidden()) 点击(w.Command6[0]);
        TreeView::Node* n = w.TreeView1->Nodes("$" + code);
        ASSERT_NE(n, nullptr) << code.toStdString();
        w.TreeView1->scrollToItem(n);
        QTest::mouseClick(w.TreeView1->viewport(), Qt::LeftButton, {}, w.TreeView1->visualItemRect(n).center());
    }
    static void 选岗位(窗口& w, int item)
    {
        if (w.List1->isHidden()) 点击(w.Command6[1]);
        点击项(w.List1, item);
    }
};
