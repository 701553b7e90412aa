#pragma once
// .xlsx workbooks: a new one, or one opened from a file and changed in one or more worksheets.
// Saving rewrites only what changed: the worksheets written into, the workbook's sheet list,
// its relationships and content types when a sheet was added, and the styles the written cells
// add to. Every other part of the package is copied as the file stores it, without unpacking it;
// styles and shared strings are only ever appended to, so the other worksheets keep theirs.
// Parts are read when first needed, within bounds (see Zip.h); a worksheet a piece at a time,
// so that its size is not bounded by what may be unpacked whole.
//
// Rows and columns are 1-based. Every operation that can fail returns a 工作簿结果 holding the
// description of the failure, and changes nothing when it fails.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

struct [[nodiscard]] 工作簿结果 {
    QString 错误;  // empty when the operation worked
    bool 成功() const { return 错误.isEmpty(); }
    explicit operator bool() const { return 成功(); }
};

// A block of cells, inclusive. A block whose last row or column lies before its first is empty.
struct 单元格区域 {
    int 首行 = 1, 首列 = 1, 末行 = 0, 末列 = 0;
    bool 为空() const { return 末行 < 首行 || 末列 < 首列; }
    bool operator==(const 单元格区域&) const = default;
};

enum class 水平对齐 { 常规, 居中, 靠右 };
enum class 垂直对齐 { 靠下, 居中 };

// Number formats: with 文本格式 a value written stays text; with any other format a value that
// reads as a number ("12.5", "-3", "1,234.50", " 7 ") is stored as a number.
inline const QString 文本格式 = QStringLiteral("@");
inline const QString 常规格式 = QStringLiteral("General");

class 工作簿;

class 工作表 {
public:
    ~工作表();
    QString 名称() const;

    // The cells that hold a value or a format, and the merged areas: from the first used row and
    // column to the last. Empty when nothing is used.
    单元格区域 已用区域() const;
    // Clears contents and formats of the block; merged areas inside it go too. Fails when a
    // merged area lies partly inside.
    工作簿结果 清除(const 单元格区域& 区域);

    // Set the number format before the value: it decides whether the value stays text.
    工作簿结果 设置数字格式(int 行, int 列, const QString& 格式);
    // Writes the text as the cell's value (a number unless the format is text); an empty text
    // empties the value and keeps the format.
    工作簿结果 写入(int 行, int 列, const QString& 文本);
    // The cell's value into 值: QString for text, double for a number, bool for a truth value,
    // an invalid QVariant for an empty cell. Fails, 值 left as it was, when the cell cannot be
    // read (the worksheet's kept cells cannot be read again, or its XML is damaged).
    工作簿结果 值(int 行, int 列, QVariant& 值) const;

    // Width in characters of the standard font, as spreadsheet programs show it (0 to 255;
    // 0 hides the column).
    工作簿结果 设置列宽(int 列, double 字符数);
    // Fails when the block overlaps a merged area. The values of the other cells stay as
    // they are: empty them first.
    工作簿结果 合并(const 单元格区域& 区域);

    // A row's format: its cells now and the cells created in it later.
    工作簿结果 设置行水平对齐(int 行, 水平对齐 对齐);
    工作簿结果 设置行垂直对齐(int 行, 垂直对齐 对齐);
    工作簿结果 设置行字号(int 行, double 磅);
    // Every cell of the block.
    工作簿结果 设置字号(const 单元格区域& 区域, double 磅);
    // Thin continuous lines round every cell of the block.
    工作簿结果 设置边框(const 单元格区域& 区域);

    // Shows the worksheet if it was hidden.
    void 显示();

    // Cells read from the file are kept as they were. Writing or formatting one of them fails
    // until it has been cleared.

    struct 内容;

private:
    friend class 工作簿;
    explicit 工作表(std::unique_ptr<内容> c);
    std::unique_ptr<内容> c_;
};

class 工作簿 {
public:
    ~工作簿();

    // A new workbook with one empty worksheet, "Sheet1".
    static std::unique_ptr<工作簿> 新建();
    // Opens the .xlsx package at the path. Fails, leaving the file as it is, when the file
    // cannot be read or is not an .xlsx workbook (an old binary workbook, any other file).
    static 工作簿结果 打开(const QString& 路径, std::unique_ptr<工作簿>& 簿);

    // The names of the worksheets, in tab order.
    QStringList 工作表名称() const;
    // The worksheet of exactly this name, letter case included; nullptr when there is none.
    // Fails when that worksheet cannot be read.
    工作簿结果 查找工作表(const QString& 名称, 工作表*& 表);
    // Adds an empty worksheet after the last one. Fails on a name spreadsheet programs refuse:
    // empty, longer than 31 characters, holding : \ / ? * [ or ], beginning or ending with an
    // apostrophe, "History", or the name of another sheet in any letter case.
    工作簿结果 添加工作表(const QString& 名称, 工作表*& 表);
    // Shows the workbook's first window if it was hidden.
    void 显示首个窗口();
    // Makes the worksheet the one the workbook opens on: the active tab and the only selected
    // one. Of the other worksheets only those that were selected change.
    工作簿结果 设为活动工作表(工作表& 表);

    // Writes the workbook to a temporary file beside the path and renames it into place: a
    // failed save leaves whatever was at the path as it was.
    工作簿结果 保存(const QString& 路径) const;

    struct 数据;

private:
    工作簿();
    工作簿结果 载入工作表(size_t n);
    std::unique_ptr<数据> d_;
};
