#pragma once
// The grid the windows list their data in. Rows 0 .. FixedRows-1 and columns 0 .. FixedCols-1
// are fixed: drawn as headers and kept in view while the rest scrolls. Sizes are in twips.
// Cell access outside the grid throws 控件错误 (381 for a cell, 30009 for a row, 30010 for a
// column), which the window's handler reports like any other error.
// The grid keeps its cells in a model of its own: a text for each cell, colours, alignments and
// pictures only for the cells that have them. While painting is off, rows added at the end and
// cells changed are told to the views in one go when painting is on again (or when a view needs
// them sooner: the current cell, the selection, a row's place).
#include "platform/Cursor.h"
#include "platform/Error.h"
#include "platform/Twips.h"

#include <QColor>
#include <QPixmap>
#include <QTableView>
#include <functional>
#include <optional>
#include <vector>

// Alignment of a column or cell. General puts text on the left and numbers on the right.
enum : int {
    flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
    flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
    flexAlignGeneral = 9,
};

// Which equal neighbouring cells merge into one: in the rows marked by MergeRow and the columns
// marked by MergeCol. The restricted kinds merge a cell only where the cells above (rows) or to
// the left (columns) hold the same texts too.
enum : int { flexMergeNever = 0, flexMergeFree = 1, flexMergeRestrictRows = 2, flexMergeRestrictColumns = 3, flexMergeRestrictAll = 4 };

class FlexGrid : public QTableView {
public:
    // A new grid has one column and its header row (FixedRows 1, FixedCols 0).
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const;
    void setRows(int n);
    int Cols() const;
    void setCols(int n);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);
    // Columns 0 .. n-1 stay in view while the rest scrolls sideways; those from FixedCols on are
    // drawn, selected and clicked as data cells. 0 (the start): only the fixed columns stay.
    // Frozen columns take at most half the grid's width: those beyond it scroll with the rest.
    int FrozenCols() const { return frozenCols_; }
    void setFrozenCols(int n);

    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& text);

    // The current cell, and the far corner of the selection. Setting Row or Col makes the
    // selection that one cell; RowSel and ColSel then stretch it.
    int Row() const;
    void setRow(int r);
    int Col() const;
    void setCol(int c);
    int RowSel() const;
    void setRowSel(int r);
    int ColSel() const;
    void setColSel(int c);
    // The current cell's text.
    QString Text() const { return TextMatrix(Row(), Col()); }
    void setText(const QString& text) { setTextMatrix(Row(), Col(), text); }
    // The first scrolling row in view.
    int TopRow() const;
    void setTopRow(int r);
    // Position and size of the current cell within the grid, in twips.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // Width 0 hides the column.
    int ColWidth(int c) const;
    void setColWidth(int c, int twips);
    int RowHeight(int r) const;
    void setRowHeight(int r, int twips);
    // Alignment of the data cells of a column (general at first) and of its fixed cells (left).
    int ColAlignment(int c) const;
    void setColAlignment(int c, int alignment);
    int FixedAlignment(int c) const;
    void setFixedAlignment(int c, int alignment);
    // A cell's own alignment; -1 (the start) follows its column.
    int CellAlignment(int r, int c) const;
    void setCellAlignment(int r, int c, int alignment);

    QColor CellBackColor(int r, int c) const;
    void setCellBackColor(int r, int c, const QColor& color);
    QColor CellForeColor(int r, int c) const;
    void setCellForeColor(int r, int c, const QColor& color);
    // The text colour of every cell of a row (red rows).
    void setRowForeColor(int r, const QColor& color);
    // A picture drawn in the middle of the cell.
    QPixmap CellPicture(int r, int c) const;
    void setCellPicture(int r, int c, const QPixmap& picture);

    // A number kept with each row (a key); 0 at first.
    qint64 RowData(int r) const;
    void setRowData(int r, qint64 value);

    int MergeCells() const { return mergeCells_; }
    void setMergeCells(int kind);
    bool MergeRow(int r) const;
    void setMergeRow(int r, bool merge);
    bool MergeCol(int c) const;
    void setMergeCol(int c, bool merge);

    // "<序 |>金额   |^选择": one entry per column, split at "|". An entry may start with an
    // alignment mark ("<" left, ">" right, "^" centre) for the column's data cells; the rest,
    // blanks included, is the text of row 0 and its width in the grid's font (plus 90 twips) the
    // column's width. The grid grows to hold every entry.
    QString FormatString() const { return formatString_; }
    void setFormatString(const QString& format);

    // Cells painted directly (fill, one line of text clipped to the cell, focus frame) instead of
    // through the style's item painting: for grids of many small cells. Off at first.
    bool 简绘() const { return 简绘_; }
    void set简绘(bool on);

    // Off while many cells are filled: nothing is painted until it is on again.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    // Adds a row at index (at the end with -1), its cells taken from the tab-separated text.
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int r);

    // Rows of a list, each with its key (its row data). The cells fill the columns from first on.
    // Returns the new row's index.
    int 添加行(const QStringList& cells, qint64 key = 0, int first = 0);
    // Rows of a list added at the end in one step, the i-th with cells[i] from column 0 and key
    // keys[i] (0 where keys is shorter): as 添加行 for each in turn, the views told once. Returns
    // the first new row's index.
    int 添加行组(std::vector<std::vector<QString>> cells, const std::vector<qint64>& keys = {});
    void 写入行(int r, const QStringList& cells, int first = 0);
    // The first data row whose key is key; -1 when none.
    int 查找行(qint64 key) const;
    // Makes r the current row, selected across every column.
    void 选中整行(int r);
    // Whether the grid has a data row below its fixed rows.
    bool 有数据行() const { return Rows() > FixedRows(); }
    // The width in pixels that shows every column without a horizontal scroll bar, room for the
    // vertical one included.
    int 全宽() const;
    // The data rows' area (below the fixed rows, inside the frame and scroll bars) in the
    // coordinates of w.
    QRect 数据区(const QWidget* w) const;
    // Every cell of the fixed rows centred.
    void 表头居中();
    // Writes the row numbers 1, 2, ... into column c of the data rows.
    void 重排序号(int c = 0);
    // Widths of texts in font for fitting the columns, kept across fits while the font stays
    // the same; another font starts a new table.
    文本宽度表& 宽度表(const QFont& font);

    // As the table widget's: rows and columns, the current cell.
    int rowCount() const { return Rows(); }
    int columnCount() const { return Cols(); }
    void setRowCount(int n) { setRows(n); }
    void setColumnCount(int n) { setCols(n); }
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    void setCurrentCell(int r, int c);
    // The model with every row the grid holds.
    QAbstractItemModel* model() const;

    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> RowColChange;
    std::function<void()> Scroll;
    std::function<void(int& KeyAscii)> KeyPress;

protected:
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    class 委托;
    friend class 委托;
    friend void 加宽列(FlexGrid& grid, int firstRow, int lastRow, const QFont& font, int first, int last);
    class 模型;
    struct 列属性 {
        int 宽缇 = -1;  // -1: the views' default
        int 对齐 = flexAlignGeneral;
        int 固定对齐 = flexAlignLeftCenter;
        bool 合并 = false;
    };

    void 检查格(int r, int c) const;
    // A row (column) index below end, or below Rows() (Cols()) when end is -1.
    void 检查行(int r, int end = -1) const;
    void 检查列(int c, int end = -1) const;
    void 行已变();
    // After rows were added at the end: while painting is off only what cannot wait.
    void 行已添加();
    void 列已变();
    // Rows and changed cells not yet told to the views are told now.
    void 发布() const;
    QList<QTableView*> 视图() const;
    QTableView* 所在视图(int r, int c) const;
    class 覆盖视图;
    覆盖视图* 新覆盖视图();
    void 隐藏固定行();
    void 隐藏列(int c);
    void 布局();
    void 摆放();
    void 同步滚动();
    void 保证当前格();
    void 标记合并();
    void 合并();
    void 固定格点击(const QModelIndex& index);
    // Columns shown at the left beside the scrolling ones: the fixed columns and the frozen ones
    // that fit.
    int 左列数() const { return 左列数_; }
    int 应有左列数() const;
    // Takes the columns that now fit at the left; true when they changed.
    bool 更新左列();

    覆盖视图* 顶_ = nullptr;  // fixed rows
    覆盖视图* 左_ = nullptr;  // fixed columns
    覆盖视图* 角_ = nullptr;  // where both meet
    委托* 委托_ = nullptr;
    int fixedRows_ = 0;
    int 隐藏行数_ = 0;
    int fixedCols_ = 0;
    int frozenCols_ = 0;
    int 左列数_ = 0;
    int mergeCells_ = flexMergeNever;
    QString formatString_;
    bool redraw_ = true;
    bool 布局待执行_ = false;
    bool 简绘_ = false;
    bool 合并待办_ = false;
    模型* 模型_ = nullptr;
    std::vector<列属性> 列_;
    std::optional<文本宽度表> 宽度表_;
};

// After a row is filled: widens each visible column of first .. last (-1: the last column) to
// the row's text plus 90 twips in font, where that is wider. Widths only grow; hidden columns
// (width 0) stay hidden.
void 加宽列(FlexGrid& grid, int row, const QFont& font, int first = 0, int last = -1);
// The same after rows firstRow .. lastRow are filled: each column set once, to the widest of them.
void 加宽列(FlexGrid& grid, int firstRow, int lastRow, const QFont& font, int first = 0, int last = -1);

// While a grid is filled: its painting off and the hourglass shown, both undone however it ends.
// A fill inside another of the same grid leaves painting to the outer one.
class 填表中 {
public:
    explicit 填表中(FlexGrid& g) : g_(g), 外层_(g.Redraw())
    {
        if (外层_) g_.setRedraw(false);
    }
    ~填表中()
    {
        if (外层_) g_.setRedraw(true);
    }
    填表中(const 填表中&) = delete;
    填表中& operator=(const 填表中&) = delete;

private:
    沙漏指针 pointer_;
    FlexGrid& g_;
    bool 外层_;
};
