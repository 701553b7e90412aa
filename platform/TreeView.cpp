/*
 * A tree widget that keeps two registers beside Qt's own items: nodes_, in the order of adding,
 * which gives the index from 1, and keys_, from key to node. Add, Remove and Clear change the
 * items and both registers together, so nodes made or deleted around them would leave the
 * registers wrong. Qt's signals are handed on to the std::function members that are set. The flag
 * 代码修改_ is up while code changes items, which lets the itemChanged handler pick out the user's own
 * ticks.
 */
#include "platform/TreeView.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {
// Places in a node's column 0 for its key, Tag, image number, last known tick and data, beside
// Qt's own text and check state.
enum 角色 { 键 = Qt::UserRole, 标签, 图像, 勾选, 数据 };
}

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    // Whole node texts: the column takes its widest text, and the view scrolls sideways to it.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setSelectionMode(SingleSelection);
    connect(this, &QTreeWidget::itemClicked, this, [this](Node* n) {
        if (NodeClick) NodeClick(n);
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (DblClick) DblClick();
    });
    connect(this, &QTreeWidget::itemExpanded, this, [this](Node* n) {
        if (Expand) Expand(n);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](Node* n) {
        if (Collapse) Collapse(n);
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](Node* n) {
        // Any change of an item comes here; only a box the user ticked is a NodeCheck.
        if (代码修改_ || !checkboxes_) return;
        const bool now = n->checkState(0) == Qt::Checked;
        // Changes of text, Tag or data come here too, but leave the tick equal to the one
        // remembered and stop at this line.
        if (now == n->data(0, 勾选).toBool()) return;
        // Remembering the tick raises itemChanged again; the flag ends that inner call.
        代码修改_ = true;
        n->setData(0, 勾选, now);
        代码修改_ = false;
        if (NodeCheck) NodeCheck(n);
    });
}

TreeView::Node* TreeView::Add(const QString& parentKey, const QString& key, const QString& text, int image)
{
    Node* parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = keys_.value(parentKey);
        if (!parent) throw 控件错误(35601, QStringLiteral("找不到元素"));
    }
    // Both refusals come before the node is made, so a failed Add leaves nothing behind. An empty
    // key is not registered and may be used often.
    if (!key.isEmpty() && keys_.contains(key)) throw 控件错误(35602, QStringLiteral("关键字在集合中不唯一"));
    代码修改_ = true;
    auto* n = new Node;
    n->setText(0, text);
    n->setData(0, 键, key);
    if (checkboxes_) {
        n->setCheckState(0, Qt::Unchecked);
        n->setData(0, 勾选, false);
    }
    if (parent) parent->addChild(n);
    else addTopLevelItem(n);
    代码修改_ = false;
    setImage(n, image);
    nodes_.append(n);
    if (!key.isEmpty()) keys_.insert(key, n);
    return n;
}

TreeView::Node* TreeView::Nodes(const QString& key) const { return keys_.value(key); }

int TreeView::Index(const Node* node) const { return int(nodes_.indexOf(const_cast<Node*>(node))) + 1; }

void TreeView::删除登记(Node* node)
{
    // Children leave the registers first, and all of it happens before the delete in Remove, since
    // Key reads the node.
    for (int i = 0; i < node->childCount(); ++i) 删除登记(node->child(i));
    nodes_.removeOne(node);
    keys_.remove(Key(node));
}

void TreeView::Remove(Node* node)
{
    if (!node) return;
    删除登记(node);
    delete node;
}

void TreeView::setParentNode(Node* node, Node* parent)
{
    if (!node) return;
    代码修改_ = true;
    // The node and its children stay alive and registered, so keys and indices do not change by a
    // move.
    Node* old = node->parent();
    if (old) old->removeChild(node);
    else takeTopLevelItem(indexOfTopLevelItem(node));
    if (parent) parent->addChild(node);
    else addTopLevelItem(node);
    代码修改_ = false;
}

void TreeView::Clear()
{
    代码修改_ = true;
    clear();
    代码修改_ = false;
    nodes_.clear();
    keys_.clear();
}

QString TreeView::Key(const Node* node) { return node ? node->data(0, 键).toString() : QString(); }
QString TreeView::Tag(const Node* node) { return node ? node->data(0, 标签).toString() : QString(); }
void TreeView::setTag(Node* node, const QString& tag) { node->setData(0, 标签, tag); }
QVariant TreeView::Data(const Node* node) { return node ? node->data(0, 数据) : QVariant(); }
void TreeView::setData(Node* node, const QVariant& data) { node->setData(0, 数据, data); }

int TreeView::Image(const Node* node) const { return node ? node->data(0, 图像).toInt() : 0; }

void TreeView::setImage(Node* node, int image)
{
    代码修改_ = true;
    node->setData(0, 图像, image);
    // Image 1 is ImageList[0]. A number outside the list shows no icon but is still stored and
    // returned by Image.
    node->setIcon(0, image >= 1 && image <= ImageList.size() ? ImageList[image - 1] : QIcon());
    代码修改_ = false;
}

bool TreeView::Checked(const Node* node) const { return node && node->checkState(0) == Qt::Checked; }

void TreeView::setChecked(Node* node, bool checked)
{
    代码修改_ = true;
    node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    node->setData(0, 勾选, checked);
    代码修改_ = false;
}

TreeView::Node* TreeView::SelectedItem() const
{
    const QList<Node*> s = selectedItems();
    return s.isEmpty() ? nullptr : s.first();
}

void TreeView::setSelectedItem(Node* node)
{
    // Selecting does not open the node's ancestors; EnsureVisible does.
    const bool scroll = hasAutoScroll();
    // With auto-scroll on, making a node current would scroll to it and open its ancestors.
    setAutoScroll(false);
    setCurrentItem(node);
    setAutoScroll(scroll);
}

void TreeView::EnsureVisible(Node* node)
{
    if (!node) return;
    for (Node* p = node->parent(); p; p = p->parent())
        if (!p->isExpanded()) p->setExpanded(true);
    scrollToItem(node);
}

void TreeView::keyPressEvent(QKeyEvent* e)
{
    // Moving through the nodes with the keys chooses them as a click does.
    Node* before = currentItem();
    // The base class moves the current node; comparing before and after tells a move from a key
    // that changed nothing.
    QTreeWidget::keyPressEvent(e);
    Node* after = currentItem();
    if (after && after != before && NodeClick) NodeClick(after);
}
