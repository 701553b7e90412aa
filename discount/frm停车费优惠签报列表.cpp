// The status tree of the office's requests, showing a request on the sheet, and voiding.
#include "discount/frm停车费优惠签报.h"

#include "common/Db.h"
#include "common/LoginState.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"

#include <QBrush>

namespace {
// Builds the tree of an office's requests, grouped under six status roots, fills the sheet from
// the clicked node and voids unsubmitted requests. 签报列表 reads the rows and records each node key
// in 签报节点表, which is the only link from a node back to its request number, so tree and table have
// to change together. A click goes through TreeView2_NodeClick to 显示签报单, which reads the request
// afresh and sets the buttons by its state. Voiding moves the node by hand instead of reading the
// list again.
struct 根 {
    QString 键;
    QString 文本;
    // Number of the picture in 签报图片列表, counted from 1: 4 is the person with a pen.
    int 图片;
    QColor 背景;  // invalid: the tree's own
};

// The order here is the order of the roots in the tree. The keys must be the ones 根键 returns, or
// requests would find no parent.
const QList<根>& 根表()
{
    static const QList<根> roots = {
        {QStringLiteral("CG"), QStringLiteral("未提交的签报"), 4, {}},
        {QStringLiteral("SP"), QStringLiteral("正在审批的签报"), 6, {}},
        {QStringLiteral("WCL"), QStringLiteral("未处理的签报"), 8, {}},
        {QStringLiteral("TG"), QStringLiteral("审批未同意的签报"), 7, QColor(255, 216, 176)},
        {QStringLiteral("JS"), QStringLiteral("处理结束的签报"), 9, QColor(185, 255, 185)},
        {QStringLiteral("ZF"), QStringLiteral("作废的签报"), 5, QColor(221, 221, 221)},
    };
    return roots;
}

QString 根键(签报状态 s)
{
    switch (s) {
    case 签报状态::未提交: return QStringLiteral("CG");
    case 签报状态::审批中: return QStringLiteral("SP");
    case 签报状态::待处理: return QStringLiteral("WCL");
    case 签报状态::未同意: return QStringLiteral("TG");
    case 签报状态::已处理: return QStringLiteral("JS");
    case 签报状态::已作废: return QStringLiteral("ZF");
    }
    return {};
}
}  // namespace

// Reads first and clears afterwards, so a failed read or an empty 管理处 leaves the old tree and its
// table in place.
void frm停车费优惠签报::签报列表()
{
    const 年月范围 range = 列表范围(Combo4->currentText(), Text14->text(), 今天());
    if (管理处.isEmpty()) return;
    QList<签报节点项> rows;
    try {
        rows = 读取签报列表(管理处, range);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    TreeView2->Clear();
    签报节点表.clear();
    for (const 根& r : 根表()) TreeView2->Add(QString(), r.键, r.文本, r.图片);
    // A default QColor is invalid, so CG, SP and WCL keep the tree's background and only TG, JS
    // and ZF are coloured.
    for (const 根& r : 根表())
        if (r.背景.isValid()) TreeView2->Nodes(r.键)->setBackground(0, r.背景);
    for (const 签报节点项& s : rows) {
        const QString key = QStringLiteral("Y|") + s.编号;
        TreeView2->Add(根键(s.状态), key, s.节点文本(), 3);
        签报节点表.insert(key, {s.编号, s.节点文本()});
    }
}

// Puts buttons and panels back to their resting state before showing the node. A status root isn't
// in 签报节点表, so a click on one ends with an empty sheet and these buttons disabled.
void frm停车费优惠签报::TreeView2_NodeClick(TreeView::Node* Node)
{
    for (QPushButton* b : {Command4, Command9, Command12, Command1}) b->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(Label1[18]), static_cast<QWidget*>(Shape1[2]), static_cast<QWidget*>(List1),
                       static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Picture3), static_cast<QWidget*>(Command5)})
        w->hide();
    清空签报单();
    显示签报单(TreeView::Key(Node));
}

// All reading is done before the first box is filled, so an error or a vanished request leaves the
// sheet empty rather than half filled.
void frm停车费优惠签报::显示签报单(const QString& CS)
{
    清空签报单();
    const auto node = 签报节点表.constFind(CS);
    if (node == 签报节点表.constEnd()) return;
    std::optional<签报记录> s;
    std::optional<签报登记> reg;
    QList<收费项目行> items;
    QList<附件行> files;
    QString item;
    try {
        s = 读取签报记录(node->编号);
        if (!s) return;
        item = 显示收费项目(s->收费项目);
        if (s->状态 == 签报状态::未提交) {
            items = 读取登记收费项目(s->DJ_ID);
            // Its registration in its office and garage, so that an item picked again gets the
            // standard it gets on a new request.
            if (const 车库项* garage = 签报车库(s->车库, 车库表)) reg = 读取签报登记(s->DJ_ID, s->管理处, *garage);
        }
        files = 读取签报附件(s->编号);
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    // A record without a state is shown as processed, which keeps it closed to editing, voiding
    // and applying.
    const 签报状态 state = s->状态.value_or(签报状态::已处理);
    模式.设为已保存(s->编号, state, s->标题());
    Text1->setPlainText(s->事由);
    DTPicker1->setDate(s->日期);
    Text3->setText(s->编号);
    Label1[12]->clear();
    DTPicker2->setDate(s->调整时间);
    const QString texts[] = {s->车库,       s->车位, s->车牌号, s->登记人, s->地址, item, s->收费标准.常规文本(), s->当前收费标准.常规文本(),
                             s->实收金额.常规文本(), s->调整幅度 ? 幅度文本(*s->调整幅度) : QString()};
    for (int i = 0; i < 10; ++i) Text4[i]->setText(texts[i]);
    车位 = s->车位信息();
    // The standard comes from the stored request; Command1_Click works out the percent from it if
    // the request is saved again.
    标准 = 签报标准{s->收费标准, s->当前收费标准};
    if (!item.isEmpty()) 收费项目 = 收费项目行{s->收费项目, {}, s->当前收费标准};
    登记 = reg;
    Text7->setText(s->签报人);

    const bool open = state == 签报状态::未提交, voided = state == 签报状态::已作废;
    for (QPushButton* b : {Command1, Command9, Command4, Command3}) b->setEnabled(open);
    Command7->setEnabled(false);
    Command12->setEnabled(state == 签报状态::待处理);
    Command10->setEnabled(!open && !voided);
    if (open) {
        Command5->show();
        填收费项目列表(items);
    }
    附件表->填充(files);
    // Has to be last, once boxes and grid are filled, so that the remembered content is that of
    // the whole sheet.
    已存内容 = 当前内容();
}

void frm停车费优惠签报::Command9_Click()
{
    TreeView::Node* node = TreeView2->SelectedItem();
    const auto it = node ? 签报节点表.constFind(TreeView::Key(node)) : 签报节点表.constEnd();
    if (it == 签报节点表.constEnd()) return;
    // A copy, because the entry is removed from the table below while its number and text are
    // still needed.
    const 签报节点 request = *it;
    if (MsgBox(request.文本 + '?', vbYesNo) != vbYes) return;
    int changed = 0;
    try {
        changed = 改未提交签报(request.编号, QStringLiteral("[作废日期] = ?, [作废人] = ?"), {现在(), 登录信息.工号});
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e));
        return;
    }
    // 改未提交签报 matched no row, so another desk has submitted or voided the request since it was
    // listed.
    if (changed == 0) {
        已被改动(QStringLiteral("该签报已提交或已作废，不能作废"));
        return;
    }
    // The voided node gets a Z| key until the next 签报列表 lists it under Y| again. Either key leads
    // to the same number through 签报节点表.
    const QString key = QStringLiteral("Z|") + request.编号;
    // The key is read from the node, so the entry must go before the node does.
    签报节点表.remove(TreeView::Key(node));
    TreeView2->Remove(node);
    TreeView2->setSelectedItem(TreeView2->Add(QStringLiteral("ZF"), key, request.文本, 10));
    签报节点表.insert(key, request);
    模式.设状态(签报状态::已作废);
    Label1[18]->show();
    Shape1[2]->show();
    for (QPushButton* b : {Command4, Command9, Command1, Command12}) b->setEnabled(false);
}
