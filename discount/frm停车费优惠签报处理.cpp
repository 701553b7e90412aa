// Applying the approved request shown to its registration's receivables and fee rows.
#include "discount/frm停车费优惠签报.h"

#include "common/LoginState.h"
#include "discount/ApplyRows.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"

// Applies the approved request on the sheet through 应用签报 and then brings tree and sheet in line
// with the result, moving the node under JS on success or reading the list again when nothing was
// applied.
void frm停车费优惠签报::Command12_Click()
{
    if (!模式.已保存() || 模式.状态() != 签报状态::待处理) return;
    const QString 编号 = 模式.编号();
    const QString key = QStringLiteral("Y|") + 编号;
    签报处理结果 r;
    try {
        沙漏指针 wait;
        r = 应用签报(编号, 今天(), 登录信息.工号);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    // No 调整时间 means that the request was no longer waiting to be applied.
    if (!r.调整时间) {
        MsgBox(QStringLiteral("该签报已处理、已作废或未审批通过，不能数据处理"));
        // The request as it now stands.
        签报列表();
        TreeView::Node* node = TreeView2->Nodes(key);
        if (node) {
            TreeView2->setSelectedItem(node);
            TreeView2_NodeClick(node);
        } else {
            清空签报单();
            Command12->setEnabled(false);
        }
        return;
    }
    TreeView::Node* node = TreeView2->Nodes(key);
    if (node && 签报节点表.contains(key)) {
        TreeView2->setParentNode(node, TreeView2->Nodes(QStringLiteral("JS")));
        TreeView2->setSelectedItem(node);
        // Shows the request again from the database, so the sheet and its buttons follow the new
        // state.
        TreeView2_NodeClick(node);
    }
    MsgBox(QStringLiteral("处理完成!\n将从") + r.调整时间->toString(QStringLiteral("yyyy年MM月")) + QStringLiteral("起调整收费标准"));
    Command12->setEnabled(false);
}
