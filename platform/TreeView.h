#pragma once
// The tree the windows list garages, registrations, owners and requests in. Each node has a
// unique key, a text, a Tag text, an image (an index into ImageList, from 1; 0 for none) and,
// with check boxes on, a checked state. Nodes are numbered from 1 in the order they were added.
// The column is as wide as its widest text; the view scrolls sideways to it.
// Adding a node under a key that does not exist throws 控件错误 35601, a key used twice 35602.
#include "platform/Error.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QTreeWidget>
#include <functional>

class TreeView : public QTreeWidget {
public:
    using Node = QTreeWidgetItem;

    explicit TreeView(QWidget* parent = nullptr);

    // Pictures of the nodes, numbered from 1.
    QList<QIcon> ImageList;
    bool Checkboxes() const { return checkboxes_; }
    void setCheckboxes(bool on) { checkboxes_ = on; }

    // Adds a node as a child of the node with parentKey, or at the top with an empty parentKey.
    Node* Add(const QString& parentKey, const QString& key, const QString& text, int image = 0);
    // The node with the key; nullptr when there is none.
    Node* Nodes(const QString& key) const;
    // Every node in the order of its index.
    const QList<Node*>& Nodes() const { return nodes_; }
    int Count() const { return int(nodes_.size()); }
    int Index(const Node* node) const;
    // Removes the node with all of its children.
    void Remove(Node* node);
    // Moves the node, with its children, under another node (to the top with nullptr).
    void setParentNode(Node* node, Node* parent);
    void Clear();

    static QString Key(const Node* node);
    static QString Tag(const Node* node);
    static void setTag(Node* node, const QString& tag);
    // The record or key a node carries for the window's handlers; invalid when none was set.
    static QVariant Data(const Node* node);
    static void setData(Node* node, const QVariant& data);
    int Image(const Node* node) const;
    void setImage(Node* node, int image);
    bool Checked(const Node* node) const;
    // Changing the state in code raises no NodeCheck.
    void setChecked(Node* node, bool checked);

    // Selecting in code raises no NodeClick.
    Node* SelectedItem() const;
    void setSelectedItem(Node* node);
    // Expands the node's ancestors and scrolls it into view.
    void EnsureVisible(Node* node);

    std::function<void(Node*)> NodeClick;
    std::function<void(Node*)> NodeCheck;
    std::function<void(Node*)> Expand;
    std::function<void(Node*)> Collapse;
    std::function<void()> DblClick;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void 删除登记(Node* node);

    QList<Node*> nodes_;
    QHash<QString, Node*> keys_;
    bool checkboxes_ = false;
    bool 代码修改_ = false;
};
