// The office change, the tree of garages and registrations, a node click and the search.
#include "cashier/frm停车费收费.h"

#include "common/Db.h"
#include "common/OfficeList.h"
#include "common/Receivables.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"

#include <algorithm>

namespace {
enum 树图 { 车库图 = 3, 车库展开图 = 4, 登记图 = 5 };

QString 车库键(const QString& 车库编号, const QString& 管理处) { return QStringLiteral("C") + 车库编号 + ',' + 管理处; }
QString 登记键(qint64 登记ID) { return QStringLiteral("D") + QString::number(登记ID); }
}  // namespace

void frm停车费收费::Combo9_Click()
{
    if (Combo9->currentIndex() < 0 || 收款进行中()) return;
    const QString office = 选中管理处(Combo9);
    // Everything is read before the window changes: a failed read leaves it as it was.
    struct 车库登记 {
        车库项 车库;
        QList<登记信息记录> 登记;
    };
    QList<车库登记> garages;
    QString department;
    QList<员工项> staff;
    QList<收费项目设置记录> settings;
    try {
        QStringList codes;
        常备语句 registrations;  // prepared for the first garage, run again for each other
        for (const 车库项& g : 管理处车库(office, 车库顺序::按编号)) {
            // A second row of a garage number (one the suite has deleted) would list the same
            // registrations again under the same key: the first row stands for the number.
            if (codes.contains(g.车库编号)) continue;
            codes << g.车库编号;
            garages.append({g, 读取在册登记(office, g.车库编号, registrations)});
        }
        department = ::管理处部门(office);
        staff = ::开票人员列表(department);
        settings = 读取收费项目设置(office);
    } catch (const 运行错误& e) {
        Combo9->setCurrentIndex(管理处位置(Combo9, 状态.管理处));
        MsgBox(出现错误文本(e), vbInformation);
        return;
    }

    状态.管理处 = office;
    应收表_->清空();
    Command11->setEnabled(false);
    TreeView1->Clear();
    节点车库_.clear();
    节点登记_.clear();
    显示节点_ = nullptr;
    状态.车库收费项目表.clear();
    状态.登记信息表.clear();
    for (const 车库登记& g : garages) {
        const QString key = 车库键(g.车库.车库编号, office);
        TreeView::Node* node = TreeView1->Add(QString(), key, g.车库.车库编号 + ' ' + g.车库.车库名, 车库图);
        节点车库_.insert(node, int(状态.车库收费项目表.size()));
        状态.车库收费项目表 << g.车库;
        登记信息列表(key, g.登记);
    }
    状态.收费项目设置表 = settings;  // 收费项目设置刷新, read with the rest
    状态.管理处部门 = department;
    填开票人员(staff);
}

void frm停车费收费::登记信息列表(const QString& 车库键, const QList<登记信息记录>& 登记)
{
    for (const 登记信息记录& d : 登记) {
        TreeView::Node* node = TreeView1->Add(车库键, 登记键(d.登记ID), d.节点文本(), 登记图);
        节点登记_.insert(node, int(状态.登记信息表.size()));
        状态.登记信息表 << d;
    }
}

TreeView::Node* frm停车费收费::登记节点(qint64 登记ID) const { return TreeView1->Nodes(登记键(登记ID)); }

const 登记行* frm停车费收费::当前登记() const { return 登记表_->为空() ? nullptr : &登记表_->记录(MSFlexGrid2->FixedRows()); }

void frm停车费收费::TreeView1_NodeClick(TreeView::Node* Node)
{
    if (!Node || 收款进行中()) return;
    const 登记信息记录* registration = 节点登记(Node);
    QList<应收记录> receivables;
    if (registration) {
        try {
            receivables = 读取收费应收(registration->登记ID, 年月文本(今天()), 应收语句_);
        } catch (const 运行错误& e) {
            TreeView1->setSelectedItem(显示节点_);
            MsgBox(出现错误文本(e), vbInformation);
            return;
        }
    }
    显示节点_ = Node;
    清空登记显示();
    // The registration row and the invoice lines follow the listing, or its absence.
    if (registration) {
        显示登记(Node, *registration, std::move(receivables));
    } else {
        登记表_->清空();
        显示开票行();
    }
}

void frm停车费收费::清空登记显示()
{
    应收表_->清空();
    单_.清空();
    for (QRadioButton* o : Option1) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    // A prepaid count belongs to the registration it was worked out for.
    Label1[5]->clear();
    Command4->setEnabled(false);
    Command2->setEnabled(true);
    Picture3->hide();
    Picture4->hide();
    Command11->setEnabled(false);
}

void frm停车费收费::显示登记(TreeView::Node* node, const 登记信息记录& 登记, QList<应收记录> 应收)
{
    const QString office = Combo9->currentText();
    const QString garage = node->parent() ? node->parent()->text(0) : QString();
    // Written over the shown one rather than removed and added again; the row is brought into
    // view as a new row is when it becomes current, at its current column, then at the first.
    const int row = MSFlexGrid2->FixedRows();
    if (登记表_->为空()) {
        登记表_->添加({登记, office, garage});
    } else {
        登记表_->更新(row, {登记, office, garage});
        MSFlexGrid2->scrollTo(MSFlexGrid2->model()->index(row, MSFlexGrid2->Col()));
        MSFlexGrid2->scrollTo(MSFlexGrid2->model()->index(row, 0));
    }
    Text5[0]->setText(登记.付款人文本());
    Text5[2]->setText(登记.地址);
    MSFlexGrid2->选中整行(row);
    显示应收(std::move(应收), office, garage, 登记.车位编号);
    const 车库项* g = 节点车库(node->parent());
    停车场接口信息(g ? QString::number(g->ID) : QString());
    Command11->setEnabled(!状态.链接端口.isEmpty());
}

void frm停车费收费::TreeView1_Collapse(TreeView::Node* Node)
{
    if (节点车库(Node)) TreeView1->setImage(Node, 车库图);
}

void frm停车费收费::TreeView1_Expand(TreeView::Node* Node)
{
    if (节点车库(Node)) TreeView1->setImage(Node, 车库展开图);
}

// ---- the search ----

void frm停车费收费::Command6_Click()
{
    Frame1[1]->show();
    Frame1[1]->raise();
    状态.检索位置 = 0;
}

void frm停车费收费::Command7_Click() { Frame1[1]->hide(); }

void frm停车费收费::Combo1_Click()
{
    状态.检索位置 = 0;
    Command1->setText(QStringLiteral("检索"));
    Label1[2]->setText(Combo1->currentText());
}

void frm停车费收费::Command1_Click()
{
    const int mode = Combo1->currentIndex();
    const QString wanted = Text1[0]->text();
    const auto field = [mode](const 登记信息记录& d) -> const QString& {
        switch (mode) {
        case 0: return d.牌照号;
        case 1: return d.车主姓名;
        case 2: return d.联系电话;
        default: return d.地址;
        }
    };
    const QList<登记信息记录>& entries = 状态.登记信息表;
    for (int i = std::max(状态.检索位置, 1); i <= entries.size(); ++i) {
        if (field(entries[i - 1]) != wanted) continue;
        状态.检索位置 = i + 1;
        Command1->setText(QStringLiteral("下一个"));
        TreeView::Node* node = 登记节点(entries[i - 1].登记ID);
        TreeView1->EnsureVisible(node);
        TreeView1->setSelectedItem(node);
        TreeView1_NodeClick(node);
        return;
    }
    状态.检索位置 = 0;
    Command1->setText(QStringLiteral("检索"));
    MsgBox(QStringLiteral("没有匹配的登记信息"));
}
