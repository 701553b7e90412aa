// Submitting a saved request along the approval route of its percent, and its approval trail.
#include "discount/frm停车费优惠签报.h"

#include "common/Db.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"

#include <algorithm>

frm停车费优惠签报::签报单内容 frm停车费优惠签报::当前内容() const
{
    // An attachment row with ID 0 sets the last field, so a pending attachment makes the sheet
    // differ from a stored state without one; an empty table gives false.
    const auto& rows = 附件表->记录表();
    return {Text1->toPlainText(), 收费项目 ? 收费项目->项目代号 : QString(), Text4[8]->text(), DTPicker2->date(),
            std::any_of(rows.begin(), rows.end(), [](const 附件行& a) { return a.ID == 0; })};
}

bool frm停车费优惠签报::获取审批路径()
{
    审批路径结果 route;
    try {
        const std::optional<签报记录> s = 读取签报记录(模式.编号());
        if (!s) return false;
        route = 求审批路径(s->调整幅度, s->车库, 车库表, 管理处, 幅度区间::含上限);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return false;
    }
    审批路径步骤表 = route.步骤;
    // A message from the route search counts as failure for the caller, although the steps found
    // are already kept in 审批路径步骤表.
    if (!route.消息.isEmpty()) MsgBox(route.消息);
    return route.消息.isEmpty();
}

bool frm停车费优惠签报::查找部门主管()
{
    const std::optional<审批路径步骤> head = 读取部门主管(管理处);
    if (!head) return false;
    // The head takes the first place: a route of three steps keeps three with step 0 replaced, and
    // an empty route becomes one step.
    if (审批路径步骤表.isEmpty()) 审批路径步骤表.append(*head);
    else 审批路径步骤表[0] = *head;
    return true;
}

void frm停车费优惠签报::Command4_Click()
{
    if (!模式.已保存() || 模式.状态() != 签报状态::未提交) return;
    // What is submitted is the stored request, so edits on the sheet must be saved first or they
    // would be left out.
    if (当前内容() != 已存内容) {
        MsgBox(QStringLiteral("签报已修改，请先保存再提交发送"));
        return;
    }
    const QString 编号 = 模式.编号();
    提交结果 r;
    try {
        沙漏指针 wait;
        // The route comes from what is stored, read after the request is stamped in the same
        // transaction: no other desk can change it in between.
        r = 提交签报(编号, 今天(), [this](std::optional<double> percent, const QString& garage) {
            审批路径结果 route = 求审批路径(percent, garage, 车库表, 管理处, 幅度区间::含上限);
            审批路径步骤表 = route.步骤;
            return route;
        });
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    if (r.已变) {
        已被改动(QStringLiteral("该签报已提交或已作废，不能提交发送"));
        return;
    }
    if (!r.消息.isEmpty()) {
        MsgBox(r.消息);
        return;
    }
    const QString key = QStringLiteral("Y|") + 编号;
    TreeView::Node* node = TreeView2->Nodes(key);
    // A node missing from the tree or the table needs a full rebuild of the list and a second
    // lookup; otherwise moving it under "SP" is enough.
    if (!node || !签报节点表.contains(key)) {
        签报列表();
        node = TreeView2->Nodes(key);
    } else {
        TreeView2->setParentNode(node, TreeView2->Nodes(QStringLiteral("SP")));
    }
    if (!node) return;
    TreeView2->setSelectedItem(node);
    TreeView2_NodeClick(node);
}

void frm停车费优惠签报::Command10_Click()
{
    QList<审批行> rows;
    try {
        // Read before the grid is touched, so a failed read leaves the trail panel as it was.
        rows = 读取审批情况(模式.编号());
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    审批表->设表头();
    审批表->填充(rows);
    Picture3->show();
    Picture3->raise();
}
