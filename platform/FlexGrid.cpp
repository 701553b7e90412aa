/*
 * Builds a table with fixed rows and columns, merged cells and looks for single cells on top of
 * QTableView. One model and one delegate serve the grid and its three overlays. Changes of
 * structure go to the model first and then through 行已变 or 列已变, which publish rows, hide sections,
 * size the overlays and queue a merge. With drawing off, the model holds back appended rows and
 * cell changes until 发布, so code that needs the views to know a row calls 发布 first.
 */
#include "platform/FlexGrid.h"

#include "platform/KeyPress.h"
#include "platform/Twips.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>
#include <climits>
#include <memory>

// Fixed rows and columns are shown by three views over the same model, laid around the grid's
// own viewport: 顶_ above it (fixed rows), 左_ to its left (fixed columns) and 角_ in the corner.
// The grid's own view hides the fixed rows and columns and scrolls; the others follow it.

namespace {
// Model role that carries a cell's own alignment to the delegate; no value means the column's
// alignment applies.
constexpr int 格对齐 = Qt::UserRole;

// Margin in twips added to a measured text. 加宽列 has its own constant of the same value; change
// both together, or the two ways of sizing a column differ.
constexpr int 边距缇 = 90;

Qt::Alignment 对齐方式(int a, const QString& text)
{
    if (a < 0 || a > flexAlignRightBottom) {
        bool number = false;
        text.trimmed().toDouble(&number);
        return Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft);
    }
    static const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[a / 3] | v[a % 3];
}

}  // namespace

// The grid's cells. Rows beyond 已发布_ are held but not yet told to the views (rowCount() does
// not count them); changes to the cells of told rows wait in 脏首_ .. 脏末_ while 延迟_ is set.
class FlexGrid::模型 : public QAbstractTableModel {
public:
    struct 格外观 {
        QColor 背景, 前景;  // invalid: none of its own
        // -1: the column's alignment applies.
        int 对齐 = -1;
    };
    struct 行外观 {
        QColor 前景;  // of the cells of the row without a colour of their own
        // Empty, or as long as the column count was when it last grew. Columns added later can lie
        // past its end, so readers compare the size first.
        std::vector<格外观> 格;
        std::vector<std::pair<int, QPixmap>> 图;  // by column
    };
    struct 行 {
        std::vector<QString> 文本;  // the first cells; the others are empty
        // Null until a look is set in the row; readers must test it.
        std::unique_ptr<行外观> 外观;
        // The caller's number for the row. Nothing keeps it unique.
        qint64 键 = 0;
        int 高缇 = -1;  // -1: the views' height
        bool 合并 = false;
    };

    explicit 模型(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 已发布_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 列数_; }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Texts are answered before the looks are touched, and a row without looks then ends early. A
    // text colour falls from the cell's own to the row's; with neither, the delegate picks one.
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid()) return {};
        const int r = i.row(), c = i.column();
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            const QString& t = 文本(r, c);
            return t.isNull() ? QVariant() : QVariant(t);
        }
        const 行外观* look = 行_[std::size_t(r)].外观.get();
        if (!look) return {};
        const 格外观* own = c < int(look->格.size()) ? &look->格[std::size_t(c)] : nullptr;
        switch (role) {
        case Qt::BackgroundRole:
            return own && own->背景.isValid() ? QVariant(QBrush(own->背景)) : QVariant();
        case Qt::ForegroundRole:
            if (own && own->前景.isValid()) return QBrush(own->前景);
            return look->前景.isValid() ? QVariant(QBrush(look->前景)) : QVariant();
        case Qt::DecorationRole:
            for (const auto& [col, picture] : look->图)
                if (col == c) return picture;
            return {};
        case 格对齐:
            return own && own->对齐 >= 0 ? QVariant(own->对齐) : QVariant();
        default:
            return {};
        }
    }

    int 行数() const { return int(行_.size()); }
    int 列数() const { return 列数_; }
    bool 有待发布() const { return 已发布_ < 行数() || 脏末_ >= 0; }

    // Gives a reference into the row, or to a shared null string for a cell past the stored ones.
    // It holds only until the row's texts change. The row number is not checked here.
    const QString& 文本(int r, int c) const
    {
        static const QString none;
        const std::vector<QString>& t = 行_[std::size_t(r)].文本;
        return c < int(t.size()) ? t[std::size_t(c)] : none;
    }
    void 设文本(int r, int c, const QString& text)
    {
        std::vector<QString>& t = 行_[std::size_t(r)].文本;
        // The list grows just far enough for the written cell. The first write reserves room for
        // all columns, so filling a row from left to right allocates the list once.
        if (c >= int(t.size())) {
            if (t.empty()) t.reserve(std::size_t(列数_));
            t.resize(std::size_t(c) + 1);
        }
        t[std::size_t(c)] = text;
        已改(r, c);
    }

    // Creates the looks on demand; reading goes through 外观或空 or 格或空, which create nothing.
    行外观& 外观(int r)
    {
        std::unique_ptr<行外观>& look = 行_[std::size_t(r)].外观;
        if (!look) look = std::make_unique<行外观>();
        return *look;
    }
    const 行外观* 外观或空(int r) const { return 行_[std::size_t(r)].外观.get(); }
    // The list goes to the full column count at once, so setting one cell after another does not
    // grow it each time. No view is told; callers follow with 已改.
    格外观& 格(int r, int c)
    {
        行外观& look = 外观(r);
        if (c >= int(look.格.size())) look.格.resize(std::size_t(列数_));
        return look.格[std::size_t(c)];
    }
    const 格外观* 格或空(int r, int c) const
    {
        const 行外观* look = 外观或空(r);
        return look && c < int(look->格.size()) ? &look->格[std::size_t(c)] : nullptr;
    }
    // Clears the cells' own text colours, so the row colour wins over those set before it. A cell
    // colour set afterwards wins again, because it is looked at first.
    void 设前景(int r, const QColor& color)
    {
        行外观& look = 外观(r);
        look.前景 = color;
        for (格外观& cell : look.格) cell.前景 = QColor();
        已改行(r);
    }
    // Keeps at most one picture for a column; a null picture just removes the old one.
    void 设图(int r, int c, const QPixmap& picture)
    {
        auto& pictures = 外观(r).图;
        const auto it = std::find_if(pictures.begin(), pictures.end(), [c](const auto& p) { return p.first == c; });
        if (it != pictures.end()) pictures.erase(it);
        if (!picture.isNull()) pictures.emplace_back(c, picture);
        已改(r, c);
    }
    行& 行数据(int r) { return 行_[std::size_t(r)]; }
    const 行& 行数据(int r) const { return 行_[std::size_t(r)]; }

    // Rows not yet told need no signal, since 发布 announces them with their texts in place. With
    // painting off the change widens a single range: touching rows 3 and 90 leads to one signal
    // for 3 to 90.
    void 已改(int r, int c)
    {
        if (r >= 已发布_) return;
        if (延迟_) {
            脏首_ = std::min(脏首_, r);
            脏末_ = std::max(脏末_, r);
            return;
        }
        const QModelIndex i = index(r, c);
        emit dataChanged(i, i);
    }
    // Without columns there is no valid index to signal.
    void 已改行(int r)
    {
        if (r >= 已发布_ || 列数_ == 0) return;
        if (延迟_) {
            脏首_ = std::min(脏首_, r);
            脏末_ = std::max(脏末_, r);
            return;
        }
        emit dataChanged(index(r, 0), index(r, 列数_ - 1));
    }

    // Painting off: changes wait until 发布.
    void 设延迟(bool on) { 延迟_ = on; }
    bool 延迟() const { return 延迟_; }

    // Appended rows are announced first, so the range of changed rows that follows names rows the
    // views already know.
    void 发布()
    {
        if (已发布_ < 行数()) {
            beginInsertRows({}, 已发布_, 行数() - 1);
            // Set between begin and end, because rowCount() must give the new count when
            // endInsertRows() runs.
            已发布_ = 行数();
            endInsertRows();
        }
        if (脏末_ >= 0) {
            const int first = 脏首_, last = std::min(脏末_, 已发布_ - 1);
            // Reset before the signal, so that a change recorded while the receivers run starts a
            // new range and is not wiped out.
            脏首_ = INT_MAX;
            脏末_ = -1;
            if (first <= last && 列数_ > 0) emit dataChanged(index(first, 0), index(last, 列数_ - 1));
        }
    }

    // n rows more at the end; told to the views now unless painting is off.
    void 追加行(int n)
    {
        // The rows exist here at once, and 行数() counts them; the views learn of them from the gap
        // between 已发布_ and that count.
        行_.resize(行_.size() + std::size_t(n));
        if (!延迟_) 发布();
    }
    // Rows more at the end with their first cells and keys, told to the views as 追加行 does.
    void 追加行(std::vector<std::vector<QString>>& cells, const std::vector<qint64>& keys)
    {
        const std::size_t start = 行_.size();
        行_.resize(start + cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            行& row = 行_[start + i];
            // The texts are moved, so the caller's cells are used up. Texts past the last column
            // are cut off, and a row without a key keeps 0.
            row.文本 = std::move(cells[i]);
            if (row.文本.size() > std::size_t(列数_)) row.文本.resize(std::size_t(列数_));
            if (i < keys.size()) row.键 = keys[i];
        }
        if (!延迟_) 发布();
    }
    // Held rows are published first even with painting off: an insertion in the middle needs the
    // views' row numbers to match 行_, and ++已发布_ relies on the two counts being equal.
    void 插入行(int r)
    {
        发布();
        beginInsertRows({}, r, r);
        行_.insert(行_.begin() + r, 行());
        ++已发布_;
        endInsertRows();
    }
    // Both ends are removed: 删除行(3, 5) erases rows 3, 4 and 5. Held rows are published first,
    // since the views can only be told to drop rows they know.
    void 删除行(int first, int last)
    {
        发布();
        beginRemoveRows({}, first, last);
        行_.erase(行_.begin() + first, 行_.begin() + last + 1);
        已发布_ = 行数();
        endRemoveRows();
    }
    // New columns need no work in the rows, as a short row reads as empty cells. When the count
    // goes down, texts, looks and pictures from column n on are dropped, so they do not come back
    // if columns are added again.
    void 设列数(int n)
    {
        发布();
        if (n > 列数_) {
            beginInsertColumns({}, 列数_, n - 1);
            列数_ = n;
            endInsertColumns();
        } else if (n < 列数_) {
            beginRemoveColumns({}, n, 列数_ - 1);
            列数_ = n;
            for (行& row : 行_) {
                if (int(row.文本.size()) > n) row.文本.resize(std::size_t(n));
                if (!row.外观) continue;
                if (int(row.外观->格.size()) > n) row.外观->格.resize(std::size_t(n));
                auto& pictures = row.外观->图;
                pictures.erase(std::remove_if(pictures.begin(), pictures.end(), [n](const auto& p) { return p.first >= n; }),
                               pictures.end());
            }
            endRemoveColumns();
        }
    }

private:
    std::vector<行> 行_;
    int 列数_ = 0;
    int 已发布_ = 0;
    bool 延迟_ = false;
    // Range of changed rows. 脏末_ = -1 means none, and INT_MAX lets the first std::min take
    // whatever row comes.
    int 脏首_ = INT_MAX, 脏末_ = -1;
};

// Draws by a cell's row and column in the model, not by the view that asks, so one object can
// serve all four views.
class FlexGrid::委托 : public QStyledItemDelegate {
public:
    explicit 委托(FlexGrid* g) : QStyledItemDelegate(g), g_(g) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        const bool fixed = i.row() < g_->fixedRows_ || i.column() < g_->fixedCols_;
        const QVariant own = i.data(格对齐);
        // The cell's own alignment comes first, then the fixed or the ordinary one of its column.
        const int a = own.isValid() ? own.toInt() : fixed ? g_->FixedAlignment(i.column()) : g_->ColAlignment(i.column());
        o->displayAlignment = 对齐方式(a, o->text);
        // Trailing blanks of a header string widen its column but are not drawn.
        while (o->text.endsWith(QLatin1Char(' '))) o->text.chop(1);
        // The base would give the picture room beside the text; paint draws it over the middle of
        // the cell instead.
        o->features &= ~QStyleOptionViewItem::HasDecoration;
        o->icon = QIcon();
        if (fixed) {
            o->state &= ~QStyle::State_Selected;  // the left view shares the selection with frozen columns
            // A colour of the cell's own was already put into the option by the base and must
            // stay, so the button colours go in only where the model has none.
            if (!i.data(Qt::BackgroundRole).isValid()) o->backgroundBrush = o->palette.button();
            if (!i.data(Qt::ForegroundRole).isValid()) o->palette.setColor(QPalette::Text, o->palette.color(QPalette::ButtonText));
        }
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& i) const override
    {
        if (g_->简绘_)
            简绘(p, option, i);
        else
            QStyledItemDelegate::paint(p, option, i);
        // Drawn after the text in both paths, at its device-independent size, so a high-resolution
        // picture does not come out too large.
        const QPixmap picture = i.data(Qt::DecorationRole).value<QPixmap>();
        if (picture.isNull()) return;
        QRect r(QPoint(0, 0), picture.deviceIndependentSize().toSize());
        r.moveCenter(option.rect.center());
        p->drawPixmap(r, picture);
    }

private:
    // What the styled path draws for a cell of one line without a wrap or an elision: its fill,
    // its text in its colour and place, the focus frame; read from the grid's own cells.
    void 简绘(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& i) const
    {
        const 模型& m = *g_->模型_;
        const int r = i.row(), c = i.column();
        const bool fixed = r < g_->fixedRows_ || c < g_->fixedCols_;
        // As in initStyleOption, a fixed cell does not show the selection.
        const bool selected = !fixed && (option.state & QStyle::State_Selected);
        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                                   : QPalette::Inactive;
        const 模型::行外观* look = m.外观或空(r);
        const 模型::格外观* own = look && c < int(look->格.size()) ? &look->格[std::size_t(c)] : nullptr;
        // The first match fills: selection, the cell's own colour, the button colour of a fixed
        // cell. Other cells keep the background the view has painted.
        if (selected)
            p->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        else if (own && own->背景.isValid())
            p->fillRect(option.rect, own->背景);
        else if (fixed)
            p->fillRect(option.rect, option.palette.button());

        QString text = m.文本(r, c);
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        if (!text.isEmpty()) {
            // The order of colours follows data() and initStyleOption; a change there has to be
            // made here too, or switching 简绘_ changes the look.
            QColor color;
            if (selected) color = option.palette.color(group, QPalette::HighlightedText);
            else if (own && own->前景.isValid()) color = own->前景;
            else if (look && look->前景.isValid()) color = look->前景;
            else color = option.palette.color(group, fixed ? QPalette::ButtonText : QPalette::Text);
            const int a = own && own->对齐 >= 0 ? own->对齐 : fixed ? g_->FixedAlignment(c) : g_->ColAlignment(c);
            const QStyle* style = option.widget ? option.widget->style() : g_->style();
            // Qt's styles leave this same margin beside an item's text, so both paths put the text
            // in the same place.
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
            p->save();
            p->setPen(color);
            p->setFont(option.font);
            p->drawText(option.rect.adjusted(margin, 0, -margin, 0), int(对齐方式(a, text)) | Qt::TextSingleLine, text);
            p->restore();
        }
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect o;
            o.QStyleOption::operator=(option);
            o.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            o.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
            const QStyle* style = option.widget ? option.widget->style() : g_->style();
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &o, p, option.widget);
        }
    }

    FlexGrid* g_;
};

namespace {
// The view's own headers only keep the room the fixed rows and columns take, which the grid sets:
// their size is never worked out from the sections' texts (a pass over up to 200 sections each
// time rows come or go).
class 占位表头 : public QHeaderView {
public:
    explicit 占位表头(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent)
    {
        // QTableView turns both on for the headers it makes itself; a header handed to it has to
        // do so on its own.
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    // 布局 sets fixed sizes, which set the minimum too, so the minimum is the size wanted.
    QSize sizeHint() const override { return minimumSize(); }
};
}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent)
{
    setHorizontalHeader(new 占位表头(Qt::Horizontal, this));
    setVerticalHeader(new 占位表头(Qt::Vertical, this));
    模型_ = new 模型(this);
    QTableView::setModel(模型_);
    委托_ = new 委托(this);
    setItemDelegate(委托_);
    horizontalHeader()->setFixedHeight(0);
    verticalHeader()->setFixedWidth(0);
    setCornerButtonEnabled(false);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ContiguousSelection);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);  // columns are sized to their text plus a small margin
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);

    // Made after the model and delegate they share, and before setRows below, whose layout uses
    // them. 角_ comes last, so a test for it elsewhere stands for all three.
    顶_ = 新覆盖视图();
    左_ = 新覆盖视图();
    角_ = 新覆盖视图();

    // Each handler is tested when the event comes, so it may be left unset or set long after
    // construction.
    connect(this, &QTableView::clicked, this, [this] {
        if (Click) Click();
    });
    connect(this, &QTableView::doubleClicked, this, [this] {
        if (DblClick) DblClick();
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& now, const QModelIndex& before) {
        if ((now.row() != before.row() || now.column() != before.column()) && RowColChange) RowColChange();
    });
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            // The overlays follow before the handler runs, so it finds all views at the same
            // position.
            同步滚动();
            if (Scroll) Scroll();
        });
    接收按键(this, [this](int& k) {
        if (KeyPress) KeyPress(k);
    });

    // A row has to exist before setFixedRows(1), which refuses a count above Rows().
    setRows(1);
    setCols(1);
    setFixedRows(1);
}

// Publishes first, so that indexes made from the result reach the rows added so far.
QAbstractItemModel* FlexGrid::model() const
{
    发布();
    return 模型_;
}

// Const because reading methods need it as well: it changes what the views know, not what the
// cells hold.
void FlexGrid::发布() const
{
    if (模型_ && 模型_->有待发布()) 模型_->发布();
}

// A view over the fixed rows or columns; the grid lays out its rows when it lays out its own.
class FlexGrid::覆盖视图 : public QTableView {
public:
    using QTableView::QTableView;
    using QTableView::executeDelayedItemsLayout;
};

// Section sizes, scroll modes and wrapping match the grid's own; otherwise rows and columns would
// drift apart between the views.
FlexGrid::覆盖视图* FlexGrid::新覆盖视图()
{
    auto* v = new 覆盖视图(this);
    v->setModel(模型_);
    v->setItemDelegate(委托_);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->horizontalHeader()->setMinimumSectionSize(0);
    v->verticalHeader()->setMinimumSectionSize(0);
    v->horizontalHeader()->setDefaultSectionSize(horizontalHeader()->defaultSectionSize());
    v->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setHorizontalScrollMode(ScrollPerPixel);
    v->setVerticalScrollMode(ScrollPerPixel);
    v->setFrameShape(QFrame::NoFrame);
    v->setSelectionMode(NoSelection);
    v->setEditTriggers(NoEditTriggers);
    v->setFocusPolicy(Qt::NoFocus);
    v->setWordWrap(false);
    v->setTextElideMode(Qt::ElideNone);
    // Stays hidden until 摆放 finds that it has a width and a height.
    v->hide();
    v->viewport()->installEventFilter(this);
    connect(v, &QTableView::clicked, this, [this](const QModelIndex& i) { 固定格点击(i); });
    connect(v, &QTableView::doubleClicked, this, [this] {
        if (DblClick) DblClick();
    });
    return v;
}

// Sizes, spans and repaints are applied in a loop over this list, which keeps the four views
// alike. The const_cast lets const methods use it too.
QList<QTableView*> FlexGrid::视图() const
{
    return {const_cast<FlexGrid*>(this), 顶_, 左_, 角_};
}

// ---- structure ----

int FlexGrid::Rows() const { return 模型_->行数(); }
int FlexGrid::Cols() const { return 模型_->列数(); }

// A negative end stands for Rows(). Callers pass Rows() + 1 to allow the position after the last
// row, or INT_MAX when r is a new count, so that only negative values and INT_MAX itself are
// refused.
void FlexGrid::检查行(int r, int end) const
{
    if (r < 0 || r >= (end < 0 ? Rows() : end)) throw 控件错误(30009, QStringLiteral("无效的行值"));
}

void FlexGrid::检查列(int c, int end) const
{
    if (c < 0 || c >= (end < 0 ? Cols() : end)) throw 控件错误(30010, QStringLiteral("无效的列值"));
}

// Growing takes the short way through 行已添加. Shrinking removes from the end and cuts the fixed rows
// to fit: with 5 rows, setRows(3) deletes rows 3 and 4.
void FlexGrid::setRows(int n)
{
    检查行(n, INT_MAX);
    if (n > Rows()) {
        模型_->追加行(n - Rows());
        行已添加();
        return;
    }
    if (n < Rows()) 模型_->删除行(n, Rows() - 1);
    fixedRows_ = std::min(fixedRows_, n);
    行已变();
}

void FlexGrid::setCols(int n)
{
    检查列(n, INT_MAX);
    模型_->设列数(n);
    // Must come before 列已变, which reads the width of each column from this list.
    列_.resize(std::size_t(n));
    fixedCols_ = std::min(fixedCols_, n);
    frozenCols_ = std::min(frozenCols_, n);
    列已变();
}

void FlexGrid::setFixedRows(int n)
{
    检查行(n, Rows() + 1);
    fixedRows_ = n;
    行已变();
}

void FlexGrid::setFixedCols(int n)
{
    检查列(n, Cols() + 1);
    fixedCols_ = n;
    列已变();
}

void FlexGrid::setFrozenCols(int n)
{
    检查列(n, Cols() + 1);
    if (n > fixedCols_ && 左_->selectionModel() != selectionModel()) {
        // Frozen data cells show the grid's selection; the left view never scrolls sideways.
        左_->setSelectionModel(selectionModel());
        左_->setAutoScroll(false);
    }
    frozenCols_ = n;
    列已变();
}

// The order counts: rows are published before their sections are hidden, and hiding comes before
// the layout. The merge is queued and runs later.
void FlexGrid::行已变()
{
    发布();
    隐藏固定行();
    布局();
    保证当前格();
    标记合并();
}

// Rows added at the end hide no fixed row and move no header; with painting off and a current
// cell already set only a merge is due.
void FlexGrid::行已添加()
{
    if (!redraw_ && currentIndex().isValid()) 标记合并();
    else 行已变();
}

void FlexGrid::列已变()
{
    // Worked out first, as 隐藏列 compares each column with it.
    左列数_ = 应有左列数();
    for (int c = 0; c < Cols(); ++c) 隐藏列(c);
    行已变();
}

// Gives the number of columns the left view shows: the fixed ones in any case, then frozen ones
// while the total stays within half the inner width. The rest scroll. With room 300, a fixed
// column of 60 and frozen ones of 100, 120 and 80, it takes 60 + 100 + 120 = 280 and stops before
// 360, so the result is 3.
int FlexGrid::应有左列数() const
{
    const int fixed = std::min(fixedCols_, Cols()), frozen = std::min(frozenCols_, Cols());
    if (frozen <= fixed) return fixed;
    const int room = (width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width()) / 2;
    // Asks 左_, which hides just the columns of width 0; the grid's own view also hides those on
    // the left.
    const auto wide = [this](int c) { return 左_->isColumnHidden(c) ? 0 : 左_->columnWidth(c); };
    int used = 0;
    for (int c = 0; c < fixed; ++c) used += wide(c);
    int n = fixed;
    while (n < frozen && used + wide(n) <= room) used += wide(n++);
    return n;
}

// Tells whether a column changed sides, so that a resize is followed by a new layout only then.
bool FlexGrid::更新左列()
{
    const int n = 应有左列数();
    if (n == 左列数_) return false;
    左列数_ = n;
    for (int c = 0; c < Cols(); ++c) 隐藏列(c);
    return true;
}

void FlexGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    if (更新左列()) 布局();
}

// The scrolling views hide the fixed rows.
void FlexGrid::隐藏固定行()
{
    // Runs to the larger of the old and the new count, so rows no longer fixed come back: going
    // from 3 fixed rows to 1, row 0 stays hidden and rows 1 and 2 are shown again.
    for (int r = 0; r < std::min(Rows(), std::max(fixedRows_, 隐藏行数_)); ++r) {
        setRowHidden(r, r < fixedRows_);
        左_->setRowHidden(r, r < fixedRows_);
    }
    隐藏行数_ = fixedRows_;
}

// Width 0 hides a column everywhere; the scrolling views hide the fixed columns too.
void FlexGrid::隐藏列(int c)
{
    const bool zero = ColWidth(c) == 0;
    setColumnHidden(c, zero || c < 左列数());
    顶_->setColumnHidden(c, zero || c < 左列数());
    // These two need not hide the scrolling columns, which lie beyond the width that 布局 gives the
    // views.
    左_->setColumnHidden(c, zero);
    角_->setColumnHidden(c, zero);
}

// The grid's own headers, which the view keeps room for, are sized to the fixed rows and
// columns and lie under the three views that show them.
void FlexGrid::布局()
{
    if (!角_) return;
    int h = 0, w = 0;
    // Summed in the overlays, because the grid's own view hides these rows and columns and would
    // give 0 for them.
    for (int r = 0; r < std::min(fixedRows_, Rows()); ++r) h += 顶_->rowHeight(r);
    for (int c = 0; c < std::min(左列数(), Cols()); ++c) w += 左_->columnWidth(c);
    if (horizontalHeader()->height() != h || verticalHeader()->width() != w || horizontalHeader()->minimumHeight() != h ||
        verticalHeader()->minimumWidth() != w) {
        horizontalHeader()->setFixedHeight(h);
        verticalHeader()->setFixedWidth(w);
        // Ends in 摆放, so both branches leave the overlays placed.
        updateGeometries();
    } else {
        摆放();
    }
}

void FlexGrid::摆放()
{
    if (!角_) return;
    // The overlays lie up and left of the viewport, over the header room. With the viewport at
    // (40, 20), h = 20 and w = 40, 顶_ starts at (40, 0), 左_ at (0, 20) and 角_ at (0, 0).
    const int h = horizontalHeader()->minimumHeight(), w = verticalHeader()->minimumWidth();
    const QRect vp = viewport()->geometry();
    顶_->setGeometry(vp.x(), vp.y() - h, vp.width(), h);
    左_->setGeometry(vp.x() - w, vp.y(), w, vp.height());
    角_->setGeometry(vp.x() - w, vp.y() - h, w, h);
    // Raised only when something came above them since: a raise repaints the view.
    const QObjectList& kids = children();
    const qsizetype n = kids.size();
    // raise() moves a child to the end of children(), so nothing needs raising when the three are
    // its last entries in this order.
    const bool onTop = n >= 3 && kids[n - 3] == 顶_ && kids[n - 2] == 左_ && kids[n - 1] == 角_;
    for (QTableView* v : {顶_, 左_, 角_}) {
        v->setVisible(v->width() > 0 && v->height() > 0);
        if (!onTop) v->raise();
    }
    同步滚动();
}

// Goes one way, from the grid to the overlays. 角_ holds fixed rows and columns alone and needs no
// position.
void FlexGrid::同步滚动()
{
    if (!角_) return;
    顶_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    左_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void FlexGrid::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    if (e->type() != QEvent::FontChange || !角_) return;
    // Rows are as high as the font needs.
    for (QTableView* v : 视图()) v->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    布局();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* e)
{
    // The wheel over a fixed row or column scrolls the grid.
    const bool overlay = 角_ && (watched == 顶_->viewport() || watched == 左_->viewport() || watched == 角_->viewport());
    if (e->type() == QEvent::Wheel && overlay) {
        // Sent on and reported as handled, so the overlay does not scroll by itself and lose its
        // place beside the grid.
        QCoreApplication::sendEvent(viewport(), e);
        return true;
    }
    return QTableView::eventFilter(watched, e);
}

void FlexGrid::updateGeometries()
{
    // The base sets the viewport's place from the header sizes, which 摆放 then reads.
    QTableView::updateGeometries();
    摆放();
}

// Picks the first data cell as soon as there is one. Without a data row or column the current cell
// stays unset, and Row() and Col() fall back to a number.
void FlexGrid::保证当前格()
{
    if (currentIndex().isValid() || Rows() <= fixedRows_ || Cols() <= fixedCols_) return;
    setCurrentCell(fixedRows_, fixedCols_);
}

// ---- cells ----

void FlexGrid::检查格(int r, int c) const
{
    if (r < 0 || r >= Rows() || c < 0 || c >= Cols()) throw 控件错误(381, QStringLiteral("下标越界"));
}

QString FlexGrid::TextMatrix(int r, int c) const
{
    检查格(r, c);
    return 模型_->文本(r, c);
}

void FlexGrid::setTextMatrix(int r, int c, const QString& text)
{
    检查格(r, c);
    模型_->设文本(r, c, text);
    // A new text can start or end a run, so the spans are due again if its row or column merges.
    if (mergeCells_ != flexMergeNever && (MergeRow(r) || MergeCol(c))) 标记合并();
}

int FlexGrid::CellAlignment(int r, int c) const
{
    检查格(r, c);
    const 模型::格外观* cell = 模型_->格或空(r, c);
    return cell ? cell->对齐 : -1;
}

void FlexGrid::setCellAlignment(int r, int c, int alignment)
{
    检查格(r, c);
    // Anything below 0 becomes -1, the mark for no alignment of its own.
    模型_->格(r, c).对齐 = std::max(alignment, -1);
    模型_->已改(r, c);
}

QColor FlexGrid::CellBackColor(int r, int c) const
{
    检查格(r, c);
    const 模型::格外观* cell = 模型_->格或空(r, c);
    if (cell && cell->背景.isValid()) return cell->背景;
    // Goes by fixedCols_, so a frozen column has the colours of data although the left view shows
    // it.
    return palette().color(r < fixedRows_ || c < fixedCols_ ? QPalette::Button : QPalette::Base);
}

void FlexGrid::setCellBackColor(int r, int c, const QColor& color)
{
    检查格(r, c);
    // An invalid colour takes the cell's own one away.
    模型_->格(r, c).背景 = color;
    模型_->已改(r, c);
}

QColor FlexGrid::CellForeColor(int r, int c) const
{
    检查格(r, c);
    const 模型::格外观* cell = 模型_->格或空(r, c);
    if (cell && cell->前景.isValid()) return cell->前景;
    const 模型::行外观* row = 模型_->外观或空(r);
    if (row && row->前景.isValid()) return row->前景;
    return palette().color(r < fixedRows_ || c < fixedCols_ ? QPalette::ButtonText : QPalette::Text);
}

void FlexGrid::setCellForeColor(int r, int c, const QColor& color)
{
    检查格(r, c);
    模型_->格(r, c).前景 = color;
    模型_->已改(r, c);
}

void FlexGrid::setRowForeColor(int r, const QColor& color)
{
    // Without columns, 检查格 would refuse column 0 and throw.
    if (Cols() == 0) return;
    检查格(r, 0);
    模型_->设前景(r, color);
}

QPixmap FlexGrid::CellPicture(int r, int c) const
{
    检查格(r, c);
    if (const 模型::行外观* row = 模型_->外观或空(r))
        for (const auto& [col, picture] : row->图)
            if (col == c) return picture;
    return {};
}

void FlexGrid::setCellPicture(int r, int c, const QPixmap& picture)
{
    检查格(r, c);
    模型_->设图(r, c, picture);
}

// ---- rows and columns ----

int FlexGrid::ColWidth(int c) const
{
    检查列(c);
    const int twips = 列_[std::size_t(c)].宽缇;
    // A negative width marks a column that was never sized.
    return twips >= 0 ? twips : int(像素转缇(horizontalHeader()->defaultSectionSize()));
}

void FlexGrid::setColWidth(int c, int twips)
{
    检查列(c);
    twips = std::max(twips, 0);
    if (列_[std::size_t(c)].宽缇 == twips) return;
    列_[std::size_t(c)].宽缇 = twips;
    const int px = 缇转像素(twips);
    // A width that comes to 0 pixels is not passed on; for 0 twips 隐藏列 hides the column instead.
    for (QTableView* v : 视图())
        if (px > 0) v->setColumnWidth(c, px);
    隐藏列(c);
    // Follows the new width in 左_, since the widths there decide how many frozen columns fit.
    更新左列();
    布局();
}

int FlexGrid::RowHeight(int r) const
{
    检查行(r);
    const int twips = 模型_->行数据(r).高缇;
    if (twips >= 0) return twips;
    // Needed just for a height left to the views, which have none for a held row. 顶_ is asked
    // because it does not hide the fixed rows.
    发布();
    return int(像素转缇(顶_->rowHeight(r)));
}

void FlexGrid::setRowHeight(int r, int twips)
{
    检查行(r);
    // A held row has no section in the views yet that could take the height.
    发布();
    twips = std::max(twips, 0);
    模型_->行数据(r).高缇 = twips;
    for (QTableView* v : 视图()) v->setRowHeight(r, 缇转像素(twips));
    if (r < fixedRows_) 布局();
}

int FlexGrid::ColAlignment(int c) const
{
    检查列(c);
    return 列_[std::size_t(c)].对齐;
}

void FlexGrid::setColAlignment(int c, int alignment)
{
    检查列(c);
    列_[std::size_t(c)].对齐 = alignment;
    viewport()->update();
}

int FlexGrid::FixedAlignment(int c) const
{
    检查列(c);
    return 列_[std::size_t(c)].固定对齐;
}

void FlexGrid::setFixedAlignment(int c, int alignment)
{
    检查列(c);
    列_[std::size_t(c)].固定对齐 = alignment;
    for (QTableView* v : 视图()) v->viewport()->update();
}

qint64 FlexGrid::RowData(int r) const
{
    检查行(r);
    return 模型_->行数据(r).键;
}

void FlexGrid::setRowData(int r, qint64 value)
{
    检查行(r);
    // No signal, as keys are not shown.
    模型_->行数据(r).键 = value;
}

// ---- current cell and selection ----

int FlexGrid::Row() const
{
    const int r = currentRow();
    // Without a current cell this gives the first data row, or the last row if all are fixed: with
    // one row that is fixed, min(1, 0) = 0.
    return r >= 0 ? r : std::min(fixedRows_, std::max(Rows() - 1, 0));
}

int FlexGrid::Col() const
{
    const int c = currentColumn();
    return c >= 0 ? c : std::min(fixedCols_, std::max(Cols() - 1, 0));
}

void FlexGrid::setRow(int r)
{
    检查行(r);
    setCurrentCell(r, Col());
}

void FlexGrid::setCol(int c)
{
    检查列(c);
    setCurrentCell(Row(), c);
}

void FlexGrid::setCurrentCell(int r, int c)
{
    // An index for a held row would be invalid, and the current cell would be lost.
    发布();
    setCurrentIndex(模型_->index(r, c));
}

namespace {
// The selected block that holds the current cell.
QItemSelectionRange 当前块(const QItemSelectionModel* m)
{
    const QModelIndex cur = m->currentIndex();
    for (const QItemSelectionRange& range : m->selection())
        if (range.contains(cur)) return range;
    // The current cell lies in no selected block; callers then treat it as the whole selection.
    return {};
}
}  // namespace

// Gives the end of the block away from the current cell. With rows 2 to 6 selected, current row 2
// gives 6 and current row 6 gives 2.
int FlexGrid::RowSel() const
{
    const QItemSelectionRange b = 当前块(selectionModel());
    if (!b.isValid()) return Row();
    return b.top() == Row() ? b.bottom() : b.top();
}

int FlexGrid::ColSel() const
{
    const QItemSelectionRange b = 当前块(selectionModel());
    if (!b.isValid()) return Col();
    return b.left() == Col() ? b.right() : b.left();
}

// Selects from the current cell to row r and keeps the other column end. With cell (5, 2) current,
// ColSel() 4 and r = 1, the block is rows 1 to 5, columns 2 to 4. The current cell does not move,
// so setColSel can follow and extend from the same corner.
void FlexGrid::setRowSel(int r)
{
    检查行(r);
    const int row = Row(), col = Col(), colSel = ColSel();
    const QModelIndex a = model()->index(std::min(row, r), std::min(col, colSel));
    const QModelIndex b = model()->index(std::max(row, r), std::max(col, colSel));
    selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
}

void FlexGrid::setColSel(int c)
{
    检查列(c);
    const int row = Row(), col = Col(), rowSel = RowSel();
    const QModelIndex a = model()->index(std::min(row, rowSel), std::min(col, c));
    const QModelIndex b = model()->index(std::max(row, rowSel), std::max(col, c));
    selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
}

int FlexGrid::TopRow() const
{
    // Asks the grid's own viewport, where the fixed rows are hidden; the result is negative when
    // no row lies there.
    const int r = rowAt(0);
    return r >= 0 ? r : fixedRows_;
}

void FlexGrid::setTopRow(int r)
{
    检查行(r);
    发布();
    updateGeometries();  // the scroll range of rows just added
    // With ScrollPerPixel the bar counts pixels, so the row's position is the value. Hidden fixed
    // rows take no room, which puts the first data row at 0.
    verticalScrollBar()->setValue(verticalHeader()->sectionPosition(r));
}

QTableView* FlexGrid::所在视图(int r, int c) const
{
    // Uses 左列数() and not fixedCols_, because frozen columns that fit are shown on the left too.
    const bool fr = r < fixedRows_, fc = c < 左列数();
    if (fr && fc) return 角_;
    if (fr) return 顶_;
    if (fc) return 左_;
    return const_cast<FlexGrid*>(this);
}

namespace {
// The cell's rectangle within the grid's client area (inside its frame), its grid line included.
QRect 格位置(const FlexGrid* g, QTableView* v, int r, int c)
{
    QRect rect = v->visualRect(g->model()->index(r, c));
    if (v->showGrid()) rect.adjust(0, 0, 1, 1);
    // Each view has coordinates of its own, so the corner is mapped to the grid first and then
    // freed of the frame.
    return QRect(v->viewport()->mapTo(g, rect.topLeft()) - g->contentsRect().topLeft(), rect.size());
}
}  // namespace

// This and CellTop follow the scroll position, so their results hold just until the grid scrolls.
int FlexGrid::CellLeft() const { return int(像素转缇(格位置(this, 所在视图(Row(), Col()), Row(), Col()).x())); }
int FlexGrid::CellTop() const { return int(像素转缇(格位置(this, 所在视图(Row(), Col()), Row(), Col()).y())); }
int FlexGrid::CellWidth() const { return int(像素转缇(格位置(this, 所在视图(Row(), Col()), Row(), Col()).width())); }
int FlexGrid::CellHeight() const { return int(像素转缇(格位置(this, 所在视图(Row(), Col()), Row(), Col()).height())); }

void FlexGrid::固定格点击(const QModelIndex& i)
{
    // A fixed cell selects its column (header row) or its row (fixed column).
    const int r = i.row(), c = i.column();
    if (r >= fixedRows_ && c >= fixedCols_) {
        setCurrentCell(r, c);  // a frozen data cell
    } else if (r < fixedRows_ && c >= fixedCols_ && Rows() > fixedRows_) {
        // The first data row becomes current and the selection runs from it to the last, so a
        // handler reads that row from Row(), not the header row it was clicked on.
        setCurrentCell(fixedRows_, c);
        setRowSel(Rows() - 1);
    } else if (c < fixedCols_ && r >= fixedRows_ && Cols() > fixedCols_) {
        setCurrentCell(r, fixedCols_);
        setColSel(Cols() - 1);
    }
    // Corner cells move nothing but still report the click.
    if (Click) Click();
}

// ---- header string, rows added and removed, drawing ----

void FlexGrid::setFormatString(const QString& format)
{
    formatString_ = format;
    const QFontMetrics fm(font());
    // Entries fill row 0 from column 0: "<Name|>Qty" puts Name in column 0, aligned left, and Qty
    // in column 1, aligned right. Missing columns are added; surplus ones stay as they are.
    const QStringList entries = format.split(QLatin1Char('|'));
    if (Cols() < entries.size()) setCols(int(entries.size()));
    if (Rows() < 1) setRows(1);
    for (int c = 0; c < entries.size(); ++c) {
        QString text = entries[c];
        int alignment = -1;
        if (text.startsWith(QLatin1Char('<'))) alignment = flexAlignLeftCenter;
        else if (text.startsWith(QLatin1Char('>'))) alignment = flexAlignRightCenter;
        else if (text.startsWith(QLatin1Char('^'))) alignment = flexAlignCenterCenter;
        // Without a mark the column keeps the alignment it has.
        if (alignment >= 0) {
            text.remove(0, 1);
            setColAlignment(c, alignment);
        }
        setTextMatrix(0, c, text);
        setColWidth(c, 文本宽度表::测量(fm, text) + 边距缇);
    }
}

void FlexGrid::set简绘(bool on)
{
    if (简绘_ == on) return;
    简绘_ = on;
    for (QTableView* v : 视图()) v->viewport()->update();
}

void FlexGrid::setRedraw(bool on)
{
    redraw_ = on;
    模型_->设延迟(!on);
    if (on) {
        // What was held goes to the views while updates are still off, so the first paint already
        // has it.
        发布();
        // The rows told just now are laid out once the handler is done but before the painting
        // (which waits behind every other posted event), not by the views' timers after it:
        // those would paint the whole grid a second time.
        if (!布局待执行_) {
            // Keeps a single call in the queue however often drawing is switched on before it
            // runs.
            布局待执行_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    布局待执行_ = false;
                    executeDelayedItemsLayout();
                    for (覆盖视图* v : {顶_, 左_, 角_}) v->executeDelayedItemsLayout();
                },
                Qt::QueuedConnection);
        }
    }
    setUpdatesEnabled(on);
    // Called directly and not queued, so that the spans are in place before the next paint.
    if (on) 合并();
}

// A negative index means the end, as does index == Rows(). An insertion further up moves the rows
// below it and needs the full 行已变. Texts beyond the last column are dropped.
void FlexGrid::AddItem(const QString& text, int index)
{
    const int r = index < 0 ? Rows() : index;
    检查行(r, Rows() + 1);
    const bool last = r == Rows();
    if (last) 模型_->追加行(1);
    else 模型_->插入行(r);
    const QStringList cells = text.split(QLatin1Char('\t'));
    for (int c = 0; c < std::min(int(cells.size()), Cols()); ++c) setTextMatrix(r, c, cells[c]);
    if (last) 行已添加();
    else 行已变();
}

// Returns the new row's number, which is the old count. Columns before first stay empty.
int FlexGrid::添加行(const QStringList& cells, qint64 key, int first)
{
    const int r = Rows();
    setRows(r + 1);
    写入行(r, cells, first);
    setRowData(r, key);
    return r;
}

// The whole block is appended with one call to the model and one 行已添加, where 添加行 goes through both
// for each row. For an empty block the result is the number the next row would get.
int FlexGrid::添加行组(std::vector<std::vector<QString>> cells, const std::vector<qint64>& keys)
{
    const int first = Rows();
    if (cells.empty()) return first;
    模型_->追加行(cells, keys);
    行已添加();
    return first;
}

void FlexGrid::写入行(int r, const QStringList& cells, int first)
{
    检查行(r);
    // Stops at the last column: with 5 columns and first = 3, two texts are written and the rest
    // left out.
    for (int i = 0; i < cells.size() && first + i < Cols(); ++i) setTextMatrix(r, first + i, cells[i]);
}

// Looks from the first data row down and gives the first match. Key 0 also finds rows that never
// got a key.
int FlexGrid::查找行(qint64 key) const
{
    for (int r = FixedRows(); r < Rows(); ++r)
        if (模型_->行数据(r).键 == key) return r;
    return -1;
}

// Holds one table, for the font asked for last. Another font replaces it, so do not keep a
// reference across such a call.
文本宽度表& FlexGrid::宽度表(const QFont& font)
{
    if (!宽度表_ || 宽度表_->字体() != font) 宽度表_.emplace(font);
    return *宽度表_;
}

void FlexGrid::选中整行(int r)
{
    // The current cell goes to column 0 before setColSel, because the selection extends from it.
    setRow(r);
    setCol(0);
    setColSel(Cols() - 1);
}

int FlexGrid::全宽() const
{
    // The header is as wide as the columns on the left, which the grid's view hides and
    // columnWidth gives as 0, so no column is counted twice. The scroll bar's width is added
    // whether it shows or not.
    int w = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    for (int c = 0; c < Cols(); ++c) w += columnWidth(c);
    return w + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

// w must be the grid or a widget that holds it, as mapTo needs. The rectangle leaves out the fixed
// rows and columns.
QRect FlexGrid::数据区(const QWidget* w) const
{
    return QRect(viewport()->mapTo(w, QPoint(0, 0)), viewport()->size());
}

void FlexGrid::表头居中()
{
    for (int c = 0; c < Cols(); ++c) setFixedAlignment(c, flexAlignCenterCenter);
}

void FlexGrid::重排序号(int c)
{
    // Counts data rows from 1: with one fixed row, row 1 gets 1 - 1 + 1 = 1.
    for (int r = FixedRows(); r < Rows(); ++r) setTextMatrix(r, c, QString::number(r - FixedRows() + 1));
}

void FlexGrid::RemoveItem(int r)
{
    检查行(r);
    模型_->删除行(r, r);
    // There cannot be more fixed rows than rows left.
    fixedRows_ = std::min(fixedRows_, Rows());
    行已变();
}

// ---- merged cells ----

bool FlexGrid::MergeRow(int r) const
{
    检查行(r);
    return 模型_->行数据(r).合并;
}

void FlexGrid::setMergeRow(int r, bool merge)
{
    检查行(r);
    模型_->行数据(r).合并 = merge;
    标记合并();
}

bool FlexGrid::MergeCol(int c) const
{
    检查列(c);
    return 列_[std::size_t(c)].合并;
}

void FlexGrid::setMergeCol(int c, bool merge)
{
    检查列(c);
    列_[std::size_t(c)].合并 = merge;
    标记合并();
}

void FlexGrid::setMergeCells(int kind)
{
    mergeCells_ = kind;
    标记合并();
}

// Queued, so a handler that writes a hundred cells leads to one pass after it returns.
void FlexGrid::标记合并()
{
    if (合并待办_) return;
    合并待办_ = true;
    QMetaObject::invokeMethod(this, [this] { 合并(); }, Qt::QueuedConnection);
}

void FlexGrid::合并()
{
    合并待办_ = false;
    // While the mark stays set, 标记合并 queues nothing more; setRedraw(true) runs this method itself.
    if (!redraw_) {
        合并待办_ = true;  // done when drawing is turned on again
        return;
    }
    发布();
    for (QTableView* v : 视图()) v->clearSpans();
    // Comes after clearSpans, so that switching merging off takes the old spans away.
    if (mergeCells_ == flexMergeNever) return;
    const int rows = Rows(), cols = Cols();
    const bool restrictRows = mergeCells_ == flexMergeRestrictRows || mergeCells_ == flexMergeRestrictAll;
    const bool restrictCols = mergeCells_ == flexMergeRestrictColumns || mergeCells_ == flexMergeRestrictAll;
    // Cells already inside a merged block.
    QList<QList<bool>> taken(rows, QList<bool>(cols, false));
    auto span = [&](int r, int c, int rs, int cs) {
        // All views get the same spans, as any of them may show the cell. taken tells the column
        // pass which cells are used up.
        for (QTableView* v : 视图()) v->setSpan(r, c, rs, cs);
        for (int i = r; i < r + rs; ++i)
            for (int j = c; j < c + cs; ++j) taken[i][j] = true;
    };
    auto text = [&](int r, int c) { return TextMatrix(r, c); };
    // A run never crosses from the fixed cells into the scrolling ones.
    auto sameSide = [](int a, int b, int fixed) { return (a < fixed) == (b < fixed); };

    // Rows go first. The texts A, A, B give a span of two at column 0, and the search goes on at
    // column 2. Empty texts do not merge.
    for (int r = 0; r < rows; ++r) {
        if (!MergeRow(r)) continue;
        for (int c = 0; c < cols;) {
            int e = c;
            const QString t = text(r, c);
            // With restrictRows the row above must also hold one text across the run, so a run is
            // no wider than equal texts above it. Row 0 has nothing above and is free.
            while (!t.isEmpty() && e + 1 < cols && sameSide(c, e + 1, 左列数()) && text(r, e + 1) == t &&
                   (!restrictRows || r == 0 || text(r - 1, e + 1) == text(r - 1, c)))
                ++e;
            if (e > c) span(r, c, 1, e - c + 1);
            c = e + 1;
        }
    }
    // Cells taken by a row span are left out, because spans in a view must not overlap. With
    // restrictCols a run also ends where the text to its left changes: if rows 1 to 3 share a left
    // neighbour, equal texts in rows 1 to 5 merge over 1 to 3 first.
    for (int c = 0; c < cols; ++c) {
        if (!MergeCol(c)) continue;
        for (int r = 0; r < rows;) {
            int e = r;
            const QString t = text(r, c);
            while (!t.isEmpty() && !taken[r][c] && e + 1 < rows && !taken[e + 1][c] && sameSide(r, e + 1, fixedRows_) &&
                   text(e + 1, c) == t && (!restrictCols || c == 0 || text(e + 1, c - 1) == text(r, c - 1)))
                ++e;
            if (e > r) span(r, c, e - r + 1, 1);
            r = e + 1;
        }
    }
}

void 加宽列(FlexGrid& grid, int row, const QFont& font, int first, int last) { 加宽列(grid, row, row, font, first, last); }

// Widens columns and does not narrow them. Columns of width 0 stay hidden, and a negative last
// means up to the last column.
void 加宽列(FlexGrid& grid, int firstRow, int lastRow, const QFont& font, int first, int last)
{
    constexpr int 边距缇 = 90;
    文本宽度表& widths = grid.宽度表(font);
    if (last < 0) last = grid.Cols() - 1;
    for (int c = std::max(first, 0); c <= last && c < grid.Cols(); ++c) {
        const int current = grid.ColWidth(c);
        if (current == 0) continue;
        int width = current;
        // A column often repeats a text of the rows just above (the office, the garage, a few
        // items in turn): the last texts looked at are not looked at again.
        std::array<QStringView, 4> seen;
        std::size_t next = 0;
        for (int r = firstRow; r <= lastRow; ++r) {
            // The model's 文本 does not check the row, so a bad range has to throw here.
            grid.检查格(r, c);
            const QString& text = grid.模型_->文本(r, c);
            if (text.isEmpty()) continue;
            // Equal data pointers settle strings that share a buffer without comparing their
            // letters. Unused places in seen cannot match, since empty texts were skipped above.
            const auto same = [&](QStringView s) {
                return s.size() == text.size() && (s.data() == text.constData() || s == QStringView(text));
            };
            if (std::any_of(seen.begin(), seen.end(), same)) continue;
            // The margin is part of width, so it is taken off before the text is compared. The
            // full measure runs only if 可能宽于 says yes.
            if (widths.可能宽于(text, width - 边距缇)) width = std::max(width, widths(text) + 边距缇);
            // Points into the model's text, which stays put because no cell is written here. The
            // fifth text replaces the oldest: 4 % 4 = 0.
            seen[next++ % seen.size()] = text;
        }
        // Set once after all rows, as each new width lays the grid out again.
        if (width > current) grid.setColWidth(c, width);
    }
}
