#include "platform/FlexGrid.h"

#include "platform/KeyPress.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <climits>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

// Fixed rows and columns are shown by three views over the same model, laid around the grid's
// own viewport: 顶_ above it (fixed rows), 左_ to its left (fixed columns) and 角_ in the corner.
// The grid's own view hides the fixed rows and columns and scrolls; the others follow it.

namespace {
// Per-column values live in the horizontal header items, per-row values in the vertical ones
// (row keys in 行键_), so they move with inserted and removed rows.
enum 列角色 { 列对齐 = Qt::UserRole, 固定对齐, 列宽缇, 列合并 };
enum 行角色 { 行合并 = Qt::UserRole, 行高缇 };
constexpr int 格对齐 = Qt::UserRole;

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

QTableWidgetItem* 新格(const QString& text)
{
    auto* it = new QTableWidgetItem(text);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return it;
}
}  // namespace

class FlexGrid::委托 : public QStyledItemDelegate {
public:
    explicit 委托(FlexGrid* g) : QStyledItemDelegate(g), g_(g) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        const bool fixed = i.row() < g_->fixedRows_ || i.column() < g_->fixedCols_;
        const QVariant own = i.data(格对齐);
        const int a = own.isValid() ? own.toInt() : fixed ? g_->FixedAlignment(i.column()) : g_->ColAlignment(i.column());
        o->displayAlignment = 对齐方式(a, o->text);
        // Trailing blanks of a header string widen its column but are not drawn.
        while (o->text.endsWith(QLatin1Char(' '))) o->text.chop(1);
        o->features &= ~QStyleOptionViewItem::HasDecoration;
        o->icon = QIcon();
        if (fixed) {
            if (!i.data(Qt::BackgroundRole).isValid()) o->backgroundBrush = o->palette.button();
            if (!i.data(Qt::ForegroundRole).isValid()) o->palette.setColor(QPalette::Text, o->palette.color(QPalette::ButtonText));
        }
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& i) const override
    {
        QStyledItemDelegate::paint(p, option, i);
        const QPixmap picture = i.data(Qt::DecorationRole).value<QPixmap>();
        if (picture.isNull()) return;
        QRect r(QPoint(0, 0), picture.deviceIndependentSize().toSize());
        r.moveCenter(option.rect.center());
        p->drawPixmap(r, picture);
    }

private:
    FlexGrid* g_;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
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

    顶_ = 新覆盖视图();
    左_ = 新覆盖视图();
    角_ = 新覆盖视图();

    connect(this, &QTableWidget::clicked, this, [this] {
        if (Click) Click();
    });
    connect(this, &QTableWidget::doubleClicked, this, [this] {
        if (DblClick) DblClick();
    });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int pr, int pc) {
        if ((r != pr || c != pc) && RowColChange) RowColChange();
    });
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            同步滚动();
            if (Scroll) Scroll();
        });
    接收按键(this, [this](int& k) {
        if (KeyPress) KeyPress(k);
    });
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { 行键_.insert(first, last - first + 1, 0); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { 行键_.remove(first, last - first + 1); });

    setRows(1);
    setCols(1);
    setFixedRows(1);
}

QTableView* FlexGrid::新覆盖视图()
{
    auto* v = new QTableView(this);
    v->setModel(model());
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
    v->hide();
    v->viewport()->installEventFilter(this);
    connect(v, &QTableView::clicked, this, [this](const QModelIndex& i) { 固定格点击(i); });
    connect(v, &QTableView::doubleClicked, this, [this] {
        if (DblClick) DblClick();
    });
    return v;
}

QList<QTableView*> FlexGrid::视图() const
{
    return {const_cast<FlexGrid*>(this), 顶_, 左_, 角_};
}

// ---- structure ----

void FlexGrid::检查行(int r, int end) const
{
    if (r < 0 || r >= (end < 0 ? Rows() : end)) throw 控件错误(30009, QStringLiteral("无效的行值"));
}

void FlexGrid::检查列(int c, int end) const
{
    if (c < 0 || c >= (end < 0 ? Cols() : end)) throw 控件错误(30010, QStringLiteral("无效的列值"));
}

void FlexGrid::setRows(int n)
{
    检查行(n, INT_MAX);
    setRowCount(n);
    fixedRows_ = std::min(fixedRows_, n);
    行已变();
}

void FlexGrid::setCols(int n)
{
    检查列(n, INT_MAX);
    setColumnCount(n);
    fixedCols_ = std::min(fixedCols_, n);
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

void FlexGrid::行已变()
{
    隐藏固定行();
    布局();
    保证当前格();
    标记合并();
}

void FlexGrid::列已变()
{
    for (int c = 0; c < Cols(); ++c) 隐藏列(c);
    行已变();
}

// The scrolling views hide the fixed rows.
void FlexGrid::隐藏固定行()
{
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
    setColumnHidden(c, zero || c < fixedCols_);
    顶_->setColumnHidden(c, zero || c < fixedCols_);
    左_->setColumnHidden(c, zero);
    角_->setColumnHidden(c, zero);
}

// The grid's own headers, which the view keeps room for, are sized to the fixed rows and
// columns and lie under the three views that show them.
void FlexGrid::布局()
{
    if (!角_) return;
    int h = 0, w = 0;
    for (int r = 0; r < std::min(fixedRows_, Rows()); ++r) h += 顶_->rowHeight(r);
    for (int c = 0; c < std::min(fixedCols_, Cols()); ++c) w += 左_->columnWidth(c);
    if (horizontalHeader()->height() != h || verticalHeader()->width() != w || horizontalHeader()->minimumHeight() != h ||
        verticalHeader()->minimumWidth() != w) {
        horizontalHeader()->setFixedHeight(h);
        verticalHeader()->setFixedWidth(w);
        updateGeometries();
    } else {
        摆放();
    }
}

void FlexGrid::摆放()
{
    if (!角_) return;
    const int h = horizontalHeader()->minimumHeight(), w = verticalHeader()->minimumWidth();
    const QRect vp = viewport()->geometry();
    顶_->setGeometry(vp.x(), vp.y() - h, vp.width(), h);
    左_->setGeometry(vp.x() - w, vp.y(), w, vp.height());
    角_->setGeometry(vp.x() - w, vp.y() - h, w, h);
    for (QTableView* v : {顶_, 左_, 角_}) {
        v->setVisible(v->width() > 0 && v->height() > 0);
        v->raise();
    }
    同步滚动();
}

void FlexGrid::同步滚动()
{
    if (!角_) return;
    顶_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    左_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void FlexGrid::changeEvent(QEvent* e)
{
    QTableWidget::changeEvent(e);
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
        QCoreApplication::sendEvent(viewport(), e);
        return true;
    }
    return QTableWidget::eventFilter(watched, e);
}

void FlexGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    摆放();
}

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

QTableWidgetItem* FlexGrid::格(int r, int c)
{
    检查格(r, c);
    QTableWidgetItem* it = item(r, c);
    if (!it) {
        it = 新格(QString());
        setItem(r, c, it);
    }
    return it;
}

QVariant FlexGrid::格值(int r, int c, int role) const
{
    检查格(r, c);
    const QTableWidgetItem* it = item(r, c);
    return it ? it->data(role) : QVariant();
}

QString FlexGrid::TextMatrix(int r, int c) const { return 格值(r, c, Qt::DisplayRole).toString(); }

void FlexGrid::setTextMatrix(int r, int c, const QString& text)
{
    检查格(r, c);
    if (QTableWidgetItem* it = item(r, c)) it->setText(text);
    else setItem(r, c, 新格(text));
    if (mergeCells_ != flexMergeNever && (MergeRow(r) || MergeCol(c))) 标记合并();
}

int FlexGrid::CellAlignment(int r, int c) const
{
    const QVariant v = 格值(r, c, 格对齐);
    return v.isValid() ? v.toInt() : -1;
}

void FlexGrid::setCellAlignment(int r, int c, int alignment)
{
    格(r, c)->setData(格对齐, alignment < 0 ? QVariant() : QVariant(alignment));
}

QColor FlexGrid::CellBackColor(int r, int c) const
{
    const QVariant v = 格值(r, c, Qt::BackgroundRole);
    if (v.isValid()) return v.value<QBrush>().color();
    return palette().color(r < fixedRows_ || c < fixedCols_ ? QPalette::Button : QPalette::Base);
}

void FlexGrid::setCellBackColor(int r, int c, const QColor& color) { 格(r, c)->setBackground(color); }

QColor FlexGrid::CellForeColor(int r, int c) const
{
    const QVariant v = 格值(r, c, Qt::ForegroundRole);
    if (v.isValid()) return v.value<QBrush>().color();
    return palette().color(r < fixedRows_ || c < fixedCols_ ? QPalette::ButtonText : QPalette::Text);
}

void FlexGrid::setCellForeColor(int r, int c, const QColor& color) { 格(r, c)->setForeground(color); }

void FlexGrid::setRowForeColor(int r, const QColor& color)
{
    for (int c = 0; c < Cols(); ++c) setCellForeColor(r, c, color);
}

QPixmap FlexGrid::CellPicture(int r, int c) const
{
    return 格值(r, c, Qt::DecorationRole).value<QPixmap>();
}

void FlexGrid::setCellPicture(int r, int c, const QPixmap& picture)
{
    格(r, c)->setData(Qt::DecorationRole, picture.isNull() ? QVariant() : QVariant(picture));
}

// ---- rows and columns ----

QTableWidgetItem* FlexGrid::列头(int c)
{
    QTableWidgetItem* h = horizontalHeaderItem(c);
    if (!h) {
        h = new QTableWidgetItem;
        setHorizontalHeaderItem(c, h);
    }
    return h;
}

QTableWidgetItem* FlexGrid::行头(int r)
{
    QTableWidgetItem* h = verticalHeaderItem(r);
    if (!h) {
        h = new QTableWidgetItem;
        setVerticalHeaderItem(r, h);
    }
    return h;
}

QVariant FlexGrid::列值(int c, int role, const QVariant& fallback) const
{
    const QTableWidgetItem* h = horizontalHeaderItem(c);
    const QVariant v = h ? h->data(role) : QVariant();
    return v.isValid() ? v : fallback;
}

int FlexGrid::ColWidth(int c) const
{
    检查列(c);
    return 列值(c, 列宽缇, int(像素转缇(horizontalHeader()->defaultSectionSize()))).toInt();
}

void FlexGrid::setColWidth(int c, int twips)
{
    检查列(c);
    twips = std::max(twips, 0);
    列头(c)->setData(列宽缇, twips);
    const int px = 缇转像素(twips);
    for (QTableView* v : 视图())
        if (px > 0) v->setColumnWidth(c, px);
    隐藏列(c);
    布局();
}

int FlexGrid::RowHeight(int r) const
{
    检查行(r);
    const QTableWidgetItem* h = verticalHeaderItem(r);
    const QVariant v = h ? h->data(行高缇) : QVariant();
    return v.isValid() ? v.toInt() : int(像素转缇(顶_->rowHeight(r)));
}

void FlexGrid::setRowHeight(int r, int twips)
{
    检查行(r);
    twips = std::max(twips, 0);
    QTableWidgetItem* h = 行头(r);
    h->setData(行高缇, twips);
    for (QTableView* v : 视图()) v->setRowHeight(r, 缇转像素(twips));
    if (r < fixedRows_) 布局();
}

int FlexGrid::ColAlignment(int c) const
{
    检查列(c);
    return 列值(c, 列对齐, int(flexAlignGeneral)).toInt();
}

void FlexGrid::setColAlignment(int c, int alignment)
{
    检查列(c);
    列头(c)->setData(列对齐, alignment);
    viewport()->update();
}

int FlexGrid::FixedAlignment(int c) const
{
    检查列(c);
    return 列值(c, 固定对齐, int(flexAlignLeftCenter)).toInt();
}

void FlexGrid::setFixedAlignment(int c, int alignment)
{
    检查列(c);
    列头(c)->setData(固定对齐, alignment);
    for (QTableView* v : 视图()) v->viewport()->update();
}

qint64 FlexGrid::RowData(int r) const
{
    检查行(r);
    return 行键_[r];
}

void FlexGrid::setRowData(int r, qint64 value)
{
    检查行(r);
    行键_[r] = value;
}

// ---- current cell and selection ----

int FlexGrid::Row() const
{
    const int r = currentRow();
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

namespace {
// The selected block that holds the current cell.
QItemSelectionRange 当前块(const QItemSelectionModel* m)
{
    const QModelIndex cur = m->currentIndex();
    for (const QItemSelectionRange& range : m->selection())
        if (range.contains(cur)) return range;
    return {};
}
}  // namespace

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
    const int r = rowAt(0);
    return r >= 0 ? r : fixedRows_;
}

void FlexGrid::setTopRow(int r)
{
    检查行(r);
    updateGeometries();  // the scroll range of rows just added
    verticalScrollBar()->setValue(verticalHeader()->sectionPosition(r));
}

QTableView* FlexGrid::所在视图(int r, int c) const
{
    const bool fr = r < fixedRows_, fc = c < fixedCols_;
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
    return QRect(v->viewport()->mapTo(g, rect.topLeft()) - g->contentsRect().topLeft(), rect.size());
}
}  // namespace

int FlexGrid::CellLeft() const { return int(像素转缇(格位置(this, 所在视图(Row(), Col()), Row(), Col()).x())); }
int FlexGrid::CellTop() const { return int(像素转缇(格位置(this, 所在视图(Row(), Col()), Row(), Col()).y())); }
int FlexGrid::CellWidth() const { return int(像素转缇(格位置(this, 所在视图(Row(), Col()), Row(), Col()).width())); }
int FlexGrid::CellHeight() const { return int(像素转缇(格位置(this, 所在视图(Row(), Col()), Row(), Col()).height())); }

void FlexGrid::固定格点击(const QModelIndex& i)
{
    // A fixed cell selects its column (header row) or its row (fixed column).
    const int r = i.row(), c = i.column();
    if (r < fixedRows_ && c >= fixedCols_ && Rows() > fixedRows_) {
        setCurrentCell(fixedRows_, c);
        setRowSel(Rows() - 1);
    } else if (c < fixedCols_ && r >= fixedRows_ && Cols() > fixedCols_) {
        setCurrentCell(r, fixedCols_);
        setColSel(Cols() - 1);
    }
    if (Click) Click();
}

// ---- header string, rows added and removed, drawing ----

void FlexGrid::setFormatString(const QString& format)
{
    formatString_ = format;
    const QFontMetrics fm(font());
    const QStringList entries = format.split(QLatin1Char('|'));
    if (Cols() < entries.size()) setCols(int(entries.size()));
    if (Rows() < 1) setRows(1);
    for (int c = 0; c < entries.size(); ++c) {
        QString text = entries[c];
        int alignment = -1;
        if (text.startsWith(QLatin1Char('<'))) alignment = flexAlignLeftCenter;
        else if (text.startsWith(QLatin1Char('>'))) alignment = flexAlignRightCenter;
        else if (text.startsWith(QLatin1Char('^'))) alignment = flexAlignCenterCenter;
        if (alignment >= 0) {
            text.remove(0, 1);
            setColAlignment(c, alignment);
        }
        setTextMatrix(0, c, text);
        setColWidth(c, 文本宽度表::测量(fm, text) + 边距缇);
    }
}

void FlexGrid::setRedraw(bool on)
{
    redraw_ = on;
    setUpdatesEnabled(on);
    if (on) 合并();
}

void FlexGrid::AddItem(const QString& text, int index)
{
    const int r = index < 0 ? Rows() : index;
    检查行(r, Rows() + 1);
    insertRow(r);
    const QStringList cells = text.split(QLatin1Char('\t'));
    for (int c = 0; c < std::min(int(cells.size()), Cols()); ++c) setTextMatrix(r, c, cells[c]);
    行已变();
}

int FlexGrid::添加行(const QStringList& cells, qint64 key, int first)
{
    const int r = Rows();
    setRows(r + 1);
    写入行(r, cells, first);
    setRowData(r, key);
    return r;
}

void FlexGrid::写入行(int r, const QStringList& cells, int first)
{
    检查行(r);
    for (int i = 0; i < cells.size() && first + i < Cols(); ++i) setTextMatrix(r, first + i, cells[i]);
}

int FlexGrid::查找行(qint64 key) const
{
    for (int r = FixedRows(); r < Rows(); ++r)
        if (行键_[r] == key) return r;
    return -1;
}

文本宽度表& FlexGrid::宽度表(const QFont& font)
{
    if (!宽度表_ || 宽度表_->字体() != font) 宽度表_.emplace(font);
    return *宽度表_;
}

void FlexGrid::选中整行(int r)
{
    setRow(r);
    setCol(0);
    setColSel(Cols() - 1);
}

int FlexGrid::全宽() const
{
    int w = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    for (int c = 0; c < Cols(); ++c) w += columnWidth(c);
    return w + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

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
    for (int r = FixedRows(); r < Rows(); ++r) setTextMatrix(r, c, QString::number(r - FixedRows() + 1));
}

void FlexGrid::RemoveItem(int r)
{
    检查行(r);
    removeRow(r);
    fixedRows_ = std::min(fixedRows_, Rows());
    行已变();
}

// ---- merged cells ----

bool FlexGrid::MergeRow(int r) const
{
    检查行(r);
    const QTableWidgetItem* h = verticalHeaderItem(r);
    return h && h->data(行合并).toBool();
}

void FlexGrid::setMergeRow(int r, bool merge)
{
    检查行(r);
    QTableWidgetItem* h = 行头(r);
    h->setData(行合并, merge);
    标记合并();
}

bool FlexGrid::MergeCol(int c) const
{
    检查列(c);
    return 列值(c, 列合并, false).toBool();
}

void FlexGrid::setMergeCol(int c, bool merge)
{
    检查列(c);
    列头(c)->setData(列合并, merge);
    标记合并();
}

void FlexGrid::setMergeCells(int kind)
{
    mergeCells_ = kind;
    标记合并();
}

void FlexGrid::标记合并()
{
    if (合并待办_) return;
    合并待办_ = true;
    QMetaObject::invokeMethod(this, [this] { 合并(); }, Qt::QueuedConnection);
}

void FlexGrid::合并()
{
    合并待办_ = false;
    if (!redraw_) {
        合并待办_ = true;  // done when drawing is turned on again
        return;
    }
    for (QTableView* v : 视图()) v->clearSpans();
    if (mergeCells_ == flexMergeNever) return;
    const int rows = Rows(), cols = Cols();
    const bool restrictRows = mergeCells_ == flexMergeRestrictRows || mergeCells_ == flexMergeRestrictAll;
    const bool restrictCols = mergeCells_ == flexMergeRestrictColumns || mergeCells_ == flexMergeRestrictAll;
    // Cells already inside a merged block.
    QList<QList<bool>> taken(rows, QList<bool>(cols, false));
    auto span = [&](int r, int c, int rs, int cs) {
        for (QTableView* v : 视图()) v->setSpan(r, c, rs, cs);
        for (int i = r; i < r + rs; ++i)
            for (int j = c; j < c + cs; ++j) taken[i][j] = true;
    };
    auto text = [&](int r, int c) { return TextMatrix(r, c); };
    // A run never crosses from the fixed cells into the scrolling ones.
    auto sameSide = [](int a, int b, int fixed) { return (a < fixed) == (b < fixed); };

    for (int r = 0; r < rows; ++r) {
        if (!MergeRow(r)) continue;
        for (int c = 0; c < cols;) {
            int e = c;
            const QString t = text(r, c);
            while (!t.isEmpty() && e + 1 < cols && sameSide(c, e + 1, fixedCols_) && text(r, e + 1) == t &&
                   (!restrictRows || r == 0 || text(r - 1, e + 1) == text(r - 1, c)))
                ++e;
            if (e > c) span(r, c, 1, e - c + 1);
            c = e + 1;
        }
    }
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

void 加宽列(FlexGrid& grid, int row, const QFont& font, int first, int last)
{
    constexpr int 边距缇 = 90;
    文本宽度表& widths = grid.宽度表(font);
    if (last < 0) last = grid.Cols() - 1;
    for (int c = std::max(first, 0); c <= last && c < grid.Cols(); ++c) {
        const int current = grid.ColWidth(c);
        if (current == 0) continue;
        const int width = widths(grid.TextMatrix(row, c)) + 边距缇;
        if (width > current) grid.setColWidth(c, width);
    }
}
