#pragma once
// The discount request window's tests: offices, garages, fee items and spaces of the window
// fixture, registrations made per case, and what a user does in the window and its owner picker.
#include "discount/frm停车费优惠签报.h"
#include "tests/support/WindowFixture.h"

#include <QStringList>

// Offices of D01: 01 绿洲 and 02 东苑 in service, 04 旧城 ended; of D02: 03 滨江 in service,
// 05 老街 ended. 1001 (张敏 of D01) is authorised for 03 and 05. Garages of 01, in this order:
// A 甲库 (default item TC1, rate 150, head approval) and B 乙库 (no default item, rate 0);
// garage C 丙库 of 02. Fee items TC1 月租 and TC2 管理费. Spaces 002 (rate 350) and 010 of A.
class 签报测试 : public 窗体测试 {
protected:
    void SetUp() override;

    // Opens the window as the menu does.
    frm停车费优惠签报& 打开签报() { return 打开<frm停车费优惠签报>(); }

    static qint64 车位(const QString& number, const QVariant& rate, const QString& garage = QStringLiteral("A"));
    // An active registration of office 01: on a space, or without a fixed one (NULL space).
    static qint64 登记(const QVariant& space, const QString& plate, const QString& owner, const QString& garage = QStringLiteral("A"),
                       const QVariant& spaceName = QVariant(), const QVariant& address = QStringLiteral("1栋101"));
    static void 收费(qint64 登记ID, const QString& item, const QVariant& amount, const QVariant& ended = QVariant());

    // 新签报, then the garage at that position of the picker's list.
    static void 新签报(frm停车费优惠签报& w, int garage = 0);
    // Clicks the registration's node in the owner tree, then 确定.
    static void 选定登记(frm停车费优惠签报& w, qint64 登记ID);
};

namespace 签报测试工具 {
void 点击节点(TreeView* tree, TreeView::Node* node);
QStringList 节点文本(const TreeView* tree);
// Whether the node's whole text shows once the tree is scrolled sideways to its end.
bool 文本完整(TreeView* tree, TreeView::Node* node);
QStringList 项(const QComboBox* combo);
// The captions of the enabled buttons among 新签报, 保存, 提交发送, 作废, 数据处理, 添加附件,
// 删除附件 and 确定.
QStringList 可用按钮(const frm停车费优惠签报& w);
// The texts of Text4(0) to Text4(9).
QStringList 签报单(const frm停车费优惠签报& w);
}  // namespace 签报测试工具
using namespace 签报测试工具;
