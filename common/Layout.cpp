#include "common/Layout.h"

#include "platform/Forms.h"
#include "platform/Placement.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <vector>

namespace {
constexpr int 边距缇 = 90;

// (area − size) / 2, computed in twips without rounding, then placed in whole pixels.
int 居中位置(int area, int size) { return 缇转像素((像素转缇(area) - 像素转缇(size)) / 2.0); }

void 居中子窗口(QMdiSubWindow* sub, const QMdiArea* area)
{
    const QSize client = area->viewport()->size();
    sub->move(std::max(0, 居中位置(client.width(), sub->width())), std::max(0, 居中位置(client.height(), sub->height())));
}

// Centres a child window once it is shown in its MDI frame.
class 显示时居中 : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            auto* w = static_cast<QWidget*>(watched);
            auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            if (sub && sub->mdiArea()) 居中子窗口(sub, sub->mdiArea());
            deleteLater();
            w->removeEventFilter(this);
        }
        return false;
    }
};
}  // namespace

void 窗体居中(QWidget* frm)
{
    QMdiArea* area = 主窗口工作区();
    if (!frm || !area) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frm->parentWidget())) {
        居中子窗口(sub, area);
        return;
    }
    auto* form = dynamic_cast<窗体基类*>(frm);
    if (form && form->是MDI子窗体()) {
        frm->installEventFilter(new 显示时居中(frm));
        return;
    }
    // A free-standing window or dialog: over the area, in screen coordinates.
    const QWidget* client = area->viewport();
    const QPoint origin = client->mapToGlobal(QPoint(0, 0));
    const QSize frame = frm->frameGeometry().size();
    frm->move(origin.x() + 居中位置(client->width(), frame.width()), origin.y() + 居中位置(client->height(), frame.height()));
    放入屏幕(frm);
}

namespace {

// The widest text of column c: the text with the highest bound is measured first, then only
// the texts whose bounds pass the widest so far.
int 最宽(FlexGrid& grid, int c, 文本宽度表& widths)
{
    std::vector<int> bounds(std::size_t(grid.Rows()));
    int top = 0;
    for (int r = 0; r < grid.Rows(); ++r) {
        bounds[std::size_t(r)] = widths.上限(grid.TextMatrix(r, c));
        if (bounds[std::size_t(r)] > bounds[std::size_t(top)]) top = r;
    }
    int widest = widths(grid.TextMatrix(top, c));
    for (int r = 0; r < grid.Rows(); ++r)
        if (bounds[std::size_t(r)] > widest) widest = std::max(widest, widths(grid.TextMatrix(r, c)));
    return widest;
}
}  // namespace

void 自动列宽(FlexGrid& grid, const QWidget* frm)
{
    文本宽度表& widths = grid.宽度表(frm->font());
    for (int c = 0; c < grid.Cols(); ++c) {
        if (grid.FixedAlignment(c) == flexAlignGeneral || grid.Rows() == 0) continue;
        grid.setColWidth(c, 最宽(grid, c, widths) + 边距缇);
    }
}

void 加宽列(FlexGrid& grid, int row, const QWidget* frm, int first, int last) { 加宽列(grid, row, frm->font(), first, last); }
