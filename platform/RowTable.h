#pragma once
// A grid that shows a list of records. The table holds the record of every data row; handlers
// read the record, never a cell. Each column says what text a record shows in it; the
// appearance function paints colours and pictures from the record (output only). Rows are the
// grid's data rows, FixedRows() on; a row-number column shows 1, 2, ... and is renumbered when a
// row goes.
#include "platform/FlexGrid.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

template <class T>
class 行表 {
public:
    using 文本函数 = std::function<QString(const T&)>;
    struct 列 {
        QString 格式;      // the column's entry of the header string: "<车库编号    "
        文本函数 文本;     // empty: the row number
    };
    // Colours and pictures of row r, drawn from its record.
    using 外观函数 = std::function<void(FlexGrid&, int r, const T&)>;
    using 键函数 = std::function<qint64(const T&)>;

    行表(FlexGrid* grid, QList<列> columns, 键函数 key = {}, 外观函数 look = {})
        : g_(grid), 列_(std::move(columns)), 键_(std::move(key)), 外观_(std::move(look))
    {
    }

    FlexGrid& 表格() const { return *g_; }
    const QList<列>& 列表() const { return 列_; }

    // The columns become these and the records go, their room kept for the rows of the next fill.
    void 设列(QList<列> columns)
    {
        列_ = std::move(columns);
        记录_.clear();
    }

    // The grid's header string from the columns' entries: header texts, alignments and widths.
    QString 表头串() const
    {
        QStringList entries;
        for (const 列& c : 列_) entries << c.格式;
        return entries.join('|');
    }
    void 设表头() { g_->setFormatString(表头串()); }

    // After each row is written, columns first .. last (-1: the last) widen to its texts in the
    // font of fontSource, as 加宽列 does.
    void 设加宽(const QWidget* fontSource, int first = 0, int last = -1)
    {
        加宽字体_ = fontSource;
        加宽首_ = first;
        加宽末_ = last;
    }

    // The data rows become these records, the grid's painting off while it fills.
    void 填充(QList<T> records)
    {
        填表中 filling(*g_);
        清空();
        添加组(std::move(records));
    }
    // Only the fixed rows stay.
    void 清空()
    {
        g_->setRows(g_->FixedRows());
        记录_.clear();
    }

    // Adds the record as a new last row and returns its index.
    int 添加(T record)
    {
        同步();
        记录_.push_back(std::move(record));
        const T& rec = 记录_.back();
        const int r = g_->添加行(文本(rec, int(记录_.size())), 键_ ? 键_(rec) : 0);
        画(r);
        return r;
    }
    // Adds the records as new last rows in one step, as 添加 does for each in turn: the grid gets
    // every row at once and each widened column its width once. Returns the first one's row.
    template <class Records>
    int 添加组(Records records)
    {
        同步();
        const int count = int(records.size());
        记录_.reserve(记录_.size() + std::size_t(count));
        std::vector<std::vector<QString>> cells;
        cells.reserve(std::size_t(count));
        std::vector<qint64> keys;
        for (T& r : records) {
            记录_.push_back(std::move(r));
            const T& rec = 记录_.back();
            std::vector<QString>& row = cells.emplace_back();
            row.reserve(std::size_t(列_.size()));
            for (const 列& c : 列_) row.push_back(c.文本 ? c.文本(rec) : QString::number(记录_.size()));
            if (键_) keys.push_back(键_(rec));
        }
        const int first = g_->添加行组(std::move(cells), keys);
        const int last = first + count - 1;
        if (外观_)
            for (int r = first; r <= last; ++r) 外观_(*g_, r, 记录_[std::size_t(r - g_->FixedRows())]);
        if (加宽字体_ && count > 0) 加宽列(*g_, first, last, 加宽字体_->font(), 加宽首_, 加宽末_);
        return first;
    }
    // Row r shows this record instead.
    void 更新(int r, T record)
    {
        记录可改(r) = std::move(record);
        重画(r);
    }
    // Changes row r's record in place, then redraws the row.
    template <class F>
    void 修改(int r, F&& change)
    {
        change(记录可改(r));
        重画(r);
    }
    // Changes a state of row r's record that no column's text shows, then repaints only the row's
    // appearance: no texts rewritten, no columns widened.
    template <class F>
    void 修改外观(int r, F&& change)
    {
        change(记录可改(r));
        if (外观_) 外观_(*g_, r, 记录_[std::size_t(r - g_->FixedRows())]);
    }
    // Removes row r with its record; the rows below move up and are renumbered, or keep their
    // numbers (a gap) when told.
    void 删除(int r, bool 重排 = true)
    {
        记录可改(r);
        记录_.erase(记录_.begin() + (r - g_->FixedRows()));
        g_->RemoveItem(r);
        if (重排) 重排序号();
    }

    int 行数() const { return int(记录_.size()); }
    bool 为空() const { return 记录_.empty(); }
    bool 是数据行(int r) const
    {
        return r >= g_->FixedRows() && r - g_->FixedRows() < int(记录_.size()) && r < g_->Rows() && 行数一致();
    }
    // The record of data row r; a row without one is refused with the grid's row error.
    const T& 记录(int r) const
    {
        if (!是数据行(r)) throw 控件错误(30009, QStringLiteral("行号无效"));
        return 记录_[std::size_t(r - g_->FixedRows())];
    }
    // The record of the current row; nullptr when the current row holds none.
    const T* 当前() const { return 是数据行(g_->Row()) ? &记录(g_->Row()) : nullptr; }
    const std::vector<T>& 记录表() const { return 记录_; }
    // The grid row of the i-th record.
    int 行号(int i) const { return g_->FixedRows() + i; }

    // The first row whose record has this key (-1: none).
    int 查找(qint64 key) const
    {
        return 查找如([&](const T& rec) { return 键_ && 键_(rec) == key; });
    }
    template <class P>
    int 查找如(P&& pred) const
    {
        for (std::size_t i = 0; i < 记录_.size(); ++i)
            if (pred(记录_[i])) return 行号(int(i));
        return -1;
    }

    // Redraws row r from its record: texts, key and appearance.
    void 重画(int r)
    {
        const T& rec = 记录(r);
        g_->写入行(r, 文本(rec, r - g_->FixedRows() + 1));
        if (键_) g_->setRowData(r, 键_(rec));
        画(r);
    }
    // Every row redrawn, painting off while it runs.
    void 全部重画()
    {
        填表中 filling(*g_);
        for (int r = g_->FixedRows(); r < g_->Rows() && 是数据行(r); ++r) 重画(r);
    }

private:
    QStringList 文本(const T& rec, int number) const
    {
        QStringList cells;
        cells.reserve(列_.size());
        for (const 列& c : 列_) cells << (c.文本 ? c.文本(rec) : QString::number(number));
        return cells;
    }
    void 画(int r)
    {
        if (外观_) 外观_(*g_, r, 记录_[std::size_t(r - g_->FixedRows())]);
        if (加宽字体_) 加宽列(*g_, r, 加宽字体_->font(), 加宽首_, 加宽末_);
    }
    void 重排序号()
    {
        for (int c = 0; c < 列_.size(); ++c)
            if (!列_[c].文本) g_->重排序号(c);
    }
    T& 记录可改(int r)
    {
        记录(r);
        return 记录_[std::size_t(r - g_->FixedRows())];
    }
    bool 行数一致() const { return g_->Rows() - g_->FixedRows() == int(记录_.size()); }
    // A grid cut back to its fixed rows elsewhere (a new header string, Rows set) holds no
    // records any more.
    void 同步()
    {
        if (!行数一致() && g_->Rows() <= g_->FixedRows()) 记录_.clear();
        if (!行数一致()) throw 控件错误(30009, QStringLiteral("行号无效"));
    }

    FlexGrid* g_;
    QList<列> 列_;
    键函数 键_;
    外观函数 外观_;
    std::vector<T> 记录_;
    const QWidget* 加宽字体_ = nullptr;
    int 加宽首_ = 0, 加宽末_ = -1;
};
