#pragma once
// What both report windows share: the office's garage tree, the fee-item tree, the code lists
// taken from their checked nodes, and the export of a report grid.
#include "common/Lookups.h"
#include "platform/FlexGrid.h"
#include "platform/TreeView.h"

#include <QString>
#include <QStringList>

// The garages of the office (shorter numbers first, whatever Sc), one unchecked node each: key
// "C" + ID, text "车库编号 车库名", the 车库编号 carried as the node's data. Throws 数据库错误.
void 填入车库树(TreeView* tree, const QString& office, int image);
// The root "X" "收费项目" and under it one unchecked node per fee item: key "C" + DH, text
// "DH XM", the DH carried as the node's data.
void 填入收费项目树(TreeView* tree, const QList<收费项目项>& items, int rootImage, int itemImage);
// The codes of the checked nodes in node order; the fee root never counts.
QStringList 选中车库代号(const TreeView* tree);
QStringList 选中项目代号(const TreeView* tree);
// A node checked or unchecked by the user: its children take its state.
void 勾选子节点(TreeView* tree, TreeView::Node* node);
// Every node takes the state.
void 全部勾选(TreeView* tree, bool checked);
// Pictures for the trees' image lists (eight, numbered from 1).
QList<QIcon> 报表树图片();

// The grid goes to the export window with the subtitle in its Tag and the name as sheet name
// and title; the window is shown without waiting.
void 导出报表(FlexGrid* grid, const QString& subtitle, const QString& name);

// After the grid is filled: each visible column widens to the widest text of rows first .. last
// plus 90 twips in font, where that is wider (the widths a row-by-row widening gives).
void 按内容加宽(FlexGrid& grid, const QFont& font, int first, int last = -1);
