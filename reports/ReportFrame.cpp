/*
 * Fills the report windows' trees of garages and fee items, reads the checked codes back, and
 * prepares grids for display and export. Each selectable node carries its plain code under one
 * data role, which is what the selection functions collect, so nothing has to be cut out of the
 * node's key or text.
 */
#include "reports/ReportFrame.h"

#include "common/GarageList.h"
#include "common/frmToExcel.h"
#include "platform/Forms.h"
#include "platform/PictureBox.h"

#include <vector>

namespace {
constexpr int 代号角色 = Qt::UserRole + 16;
const QString 项目根 = QStringLiteral("X");

QStringList 选中代号(const TreeView* tree, bool skipRoot)
{
    QStringList codes;
    for (const TreeView::Node* n : tree->Nodes()) {
        if (!tree->Checked(n)) continue;
        // The root's key is "X" and the items' keys start with "C"; the root carries no code, so
        // taking it would add an empty one.
        if (skipRoot && !TreeView::Key(n).startsWith(QLatin1Char('C'))) continue;
        codes << n->data(0, 代号角色).toString();
    }
    return codes;
}
}  // namespace

void 填入车库树(TreeView* tree, const QString& office, int image)
{
    tree->Clear();
    for (const 车库项& g : 管理处车库(office)) {
        TreeView::Node* n = tree->Add(QString(), QStringLiteral("C") + QString::number(g.ID), g.车库编号 + ' ' + g.车库名, image);
        n->setData(0, 代号角色, g.车库编号);
        tree->setChecked(n, false);
    }
}

void 填入收费项目树(TreeView* tree, const QList<收费项目项>& items, int rootImage, int itemImage)
{
    tree->Clear();
    TreeView::Node* root = tree->Add(QString(), 项目根, QStringLiteral("收费项目"), rootImage);
    tree->setChecked(root, false);
    for (const 收费项目项& item : items) {
        TreeView::Node* n = tree->Add(项目根, QStringLiteral("C") + item.代号, item.显示文本(), itemImage);
        n->setData(0, 代号角色, item.代号);
        tree->setChecked(n, false);
    }
    root->setExpanded(true);
}

QStringList 选中车库代号(const TreeView* tree) { return 选中代号(tree, false); }
QStringList 选中项目代号(const TreeView* tree) { return 选中代号(tree, true); }

void 勾选子节点(TreeView* tree, TreeView::Node* node)
{
    const bool checked = tree->Checked(node);
    // Reaches direct children only, which is enough for the two-level fee tree.
    for (int i = 0; i < node->childCount(); ++i) tree->setChecked(node->child(i), checked);
}

void 全部勾选(TreeView* tree, bool checked)
{
    for (TreeView::Node* n : tree->Nodes()) tree->setChecked(n, checked);
}

QList<QIcon> 报表树图片()
{
    const QIcon closed(文件夹图标(false)), open(文件夹图标(true)), person(人员图标());
    // The trees refer to these by position, counted from 1, so the order and the repeats must
    // stay: image 2 is the person, image 3 the open folder.
    return {closed, person, open, closed, person, open, person, open};
}

void 导出报表(FlexGrid* grid, const QString& subtitle, const QString& name)
{
    frmToExcel& excel = 窗体<frmToExcel>();
    excel.Tag = subtitle;
    excel.Config(grid, name, name);
    excel.Show();
}

void 按内容加宽(FlexGrid& grid, const QFont& font, int first, int last)
{
    constexpr int 边距缇 = 90;
    文本宽度表& widths = grid.宽度表(font);
    if (last < 0) last = grid.Rows() - 1;
    // Row by row, each column keeping its own width so far: a row's cells are read together.
    std::vector<int> width(std::size_t(grid.Cols()));
    // Starting from the present widths means a column can grow but never shrink.
    for (int c = 0; c < grid.Cols(); ++c) width[std::size_t(c)] = grid.ColWidth(c);
    for (int r = std::max(first, 0); r <= last; ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            int& w = width[std::size_t(c)];
            // A hidden column has width 0 and must not be made visible by its text.
            if (w == 0) continue;  // hidden
            const QString text = grid.TextMatrix(r, c);
            // The text is measured only if 可能宽于 does not rule it out. A column of 900 leaves 810
            // for text, so a text of 850 widens it to 940.
            if (widths.可能宽于(text, w - 边距缇)) w = std::max(w, widths(text) + 边距缇);
        }
    // Each grown column is set once, after all rows have been read.
    for (int c = 0; c < grid.Cols(); ++c)
        if (width[std::size_t(c)] > grid.ColWidth(c)) grid.setColWidth(c, width[std::size_t(c)]);
}
