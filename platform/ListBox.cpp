#include "platform/ListBox.h"

#include <QEvent>

namespace {
// Remembers the selected entry when a mouse button goes down, so that a click can tell whether
// it chose a new entry (the change has run the Click already) or the one already selected.
class 按下前选中 : public QObject {
public:
    按下前选中(QListWidget* list) : QObject(list), list_(list) { list->viewport()->installEventFilter(this); }
    int 行 = -1;

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) 行 = list_->currentRow();
        return false;
    }

private:
    QListWidget* list_;
};
}  // namespace

void 接收单击(QListWidget* list, std::function<void()> handler)
{
    auto* before = new 按下前选中(list);
    QObject::connect(list, &QListWidget::currentRowChanged, list, [handler](int) { handler(); });
    QObject::connect(list, &QListWidget::itemClicked, list, [list, before, handler](QListWidgetItem* item) {
        if (list->row(item) == before->行) handler();
    });
}
