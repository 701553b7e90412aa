/*
 * Drives the .xlsx reader and writer through whole files: a workbook is created or opened, a sheet
 * found or added, cells written, and the saved file read back as JSON or as the parts of its
 * package. Helpers at the top run a complete export, build altered packages and check refusals.
 * Cells that came with a file are kept and cannot be overwritten until their block is cleared, so
 * an export clears before it writes. Failures come back as a result with a message, and a refused
 * file must keep its bytes.
 */
#include "platform/Workbook.h"
#include "platform/XmlTree.h"
#include "platform/Zip.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/WorkbookReader.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {
// Two decimals, then an underscore and a blank, which in a number format leave a gap as wide as
// the blank.
const QString 金额格式 = QStringLiteral("0.00_ ");

QByteArray 读文件(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void 写文件(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A fatal assertion returns from this helper only, not from the test that called it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A macro and not a function, so that a failed ASSERT_TRUE leaves the test itself and reports the
// line where it is used. The do-while makes it one statement, usable as the body of a for loop. It
// fits only functions that return void, as the assertion returns without a value.
#define 应成功(expr)                                       \
    do {                                                   \
        const 工作簿结果 r_ = (expr);                      \
        ASSERT_TRUE(r_.成功()) << r_.错误.toStdString();   \
    } while (0)

QJsonObject 格(const QJsonObject& book, const QString& sheet, const QString& cell)
{
    // A missing sheet or cell turns into an empty object instead of an error, which is how a test
    // can ask whether a cell is absent.
    return book["sheets"][sheet]["cells"][cell].toObject();
}

QStringList 文本列表(const QJsonValue& v)
{
    QStringList list;
    for (const QJsonValue& e : v.toArray()) list.append(e.toString());
    return list;
}

// What an export does: the named sheet found or added, its used block cleared, a title row
// merged over the columns, a header row and data rows written with their formats and borders.
// The first failure, if any.
工作簿结果 试导出(const QString& path, const QString& sheet, const QList<QStringList>& rows)
{
    std::unique_ptr<工作簿> book;
    if (QFile::exists(path)) {
        if (auto r = 工作簿::打开(path, book); !r) return r;
    } else {
        book = 工作簿::新建();
    }
    工作表* ws = nullptr;
    // Finding nothing is no failure: the call succeeds and leaves ws null, and only then is the
    // sheet added.
    if (auto r = book->查找工作表(sheet, ws); !r) return r;
    if (!ws)
        if (auto r = book->添加工作表(sheet, ws); !r) return r;
    const 单元格区域 used = ws->已用区域();
    // Clears from A1 to the last used row and column, even when the used block starts further in.
    // Without it, writing over cells read from the file would be refused, and remains of a longer
    // or wider earlier export would stay.
    if (!used.为空())
        if (auto r = ws->清除({1, 1, used.末行, used.末列}); !r) return r;
    // The first row sets the column count, so rows must not be empty and no later row may be
    // shorter than the first.
    const int cols = int(rows[0].size());
    if (auto r = ws->写入(1, 1, QStringLiteral("标题")); !r) return r;
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 1; c <= cols; ++c) {
            // The format goes first because it decides how the text is stored: under 文本格式 "001"
            // stays text, under 金额格式 it becomes the number 1. Row 1 is the title, so rows[i] goes
            // to sheet row i + 2.
            if (auto r = ws->设置数字格式(i + 2, c, c == 1 ? 文本格式 : 金额格式); !r) return r;
            if (auto r = ws->写入(i + 2, c, rows[i][c - 1]); !r) return r;
        }
    // All four calls run while the list is built, before the loop looks at the first result; the
    // earliest failure is the one returned. The block ends at rows.size() + 1: a header and one
    // data row fill rows 2 to 3.
    for (const 工作簿结果& r : {ws->合并({1, 1, 1, cols}), ws->设置行水平对齐(1, 水平对齐::居中),
                                ws->设置边框({2, 1, int(rows.size()) + 1, cols}), ws->设置字号({2, 1, int(rows.size()) + 1, cols}, 10.5)})
        if (!r) return r;
    return book->保存(path);
}

void 导出(const QString& path, const QString& sheet, const QList<QStringList>& rows) { 应成功(试导出(path, sheet, rows)); }

// The cell's value, which must read.
QVariant 读值(const 工作表* ws, int row, int col)
{
    QVariant v;
    const 工作簿结果 r = ws->值(row, col, v);
    // A non-fatal check, so the caller still gets a value: after a failed read, whatever the call
    // left in v.
    EXPECT_TRUE(r.成功()) << r.错误.toStdString();
    return v;
}

// A new workbook as the writer saves it, with these parts replaced or added.
QByteArray 改写包(const QList<QPair<QString, QByteArray>>& parts)
{
    // The package goes through a file because saving takes a path; the directory and the file are
    // gone when the function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("新.xlsx"));
    EXPECT_TRUE(工作簿::新建()->保存(path).成功());
    QString e;
    QList<压缩条目> entries = 读取压缩包(读文件(path), &e).value_or(QList<压缩条目>{});
    for (const auto& [name, data] : parts) {
        // A part that exists is replaced where it stands and an unknown name is appended, so the
        // order of the other entries stays as the writer made it.
        auto it = std::find_if(entries.begin(), entries.end(), [&](const 压缩条目& x) { return x.名称 == name; });
        if (it != entries.end()) it->数据 = data;
        else entries.append({name, data, 0});
    }
    return 写出压缩包(entries, &e).value_or(QByteArray());
}

// The part of a saved package, as stored.
QByteArray 部件内容(const QString& path, const QString& part)
{
    // The bytes come back unpacked and can be searched as XML. A part that is missing and a
    // package that cannot be read both give an empty array.
    QString e;
    for (const 压缩条目& x : 读取压缩包(读文件(path), &e).value_or(QList<压缩条目>{}))
        if (x.名称 == part) return x.数据;
    return {};
}

// The smallest export: with the title above it, the code 001 lands in A3 and the amount 5 in B3.
const QList<QStringList> 小表 = {{"编号", "金额"}, {"001", "5"}};

// Writes the hostile bytes, tries an export into them and expects a refusal naming the reason,
// with the file left as it was.
void 应拒绝(const QString& path, const QByteArray& bytes, const QString& reason)
{
    写文件(path, bytes);
    const 工作簿结果 r = 试导出(path, QStringLiteral("Sheet1"), 小表);
    EXPECT_FALSE(r.成功());
    EXPECT_TRUE(r.错误.contains(reason)) << r.错误.toStdString();
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both byte arrays on failure, and
    // some of them are large.
    EXPECT_TRUE(读文件(path) == bytes) << "the file was changed";
}
}  // namespace

TEST(WorkbookTest, NewWorkbookReadsBackWithCellsWidthsMergesAlignmentsBordersAndFonts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("新.xlsx"));
    auto book = 工作簿::新建();
    工作表* ws = nullptr;
    应成功(book->添加工作表(QStringLiteral("车位清单"), ws));

    应成功(ws->写入(1, 1, QStringLiteral("车位清单")));
    应成功(ws->写入(2, 1, QStringLiteral("绿洲花园")));
    应成功(ws->写入(3, 1, QStringLiteral("打印日期：2024年05月06日")));
    const QList<QStringList> grid = {{"编号", "金额", "备注"}, {"001", "1234.50", "月租"}, {"002", "80", ""}};
    for (int i = 0; i < grid.size(); ++i)
        for (int c = 1; c <= 3; ++c) {
            // The grid starts at row 4, below three title rows, and only its second column takes
            // the amount format.
            应成功(ws->设置数字格式(i + 4, c, c == 2 ? 金额格式 : 文本格式));
            应成功(ws->写入(i + 4, c, grid[i][c - 1]));
        }
    应成功(ws->设置列宽(1, 12));
    应成功(ws->设置列宽(2, 8.5));
    // A width of zero hides the column; it is read back as hidden.
    应成功(ws->设置列宽(3, 0));
    for (int r = 1; r <= 3; ++r) 应成功(ws->合并({r, 1, r, 3}));
    // One alignment for each of the rows 1 to 4, the last being the header of the grid. Rows 5 and
    // 6 get none, which the expectations below check as well.
    const 水平对齐 rowAlign[] = {水平对齐::居中, 水平对齐::居中, 水平对齐::靠右, 水平对齐::居中};
    for (int r = 1; r <= 4; ++r) {
        应成功(ws->设置行水平对齐(r, rowAlign[r - 1]));
        应成功(ws->设置行垂直对齐(r, 垂直对齐::居中));
    }
    应成功(ws->设置边框({4, 1, 6, 3}));
    应成功(ws->设置行字号(1, 18));
    应成功(ws->设置行字号(2, 12));
    应成功(ws->设置行字号(3, 10));
    // The block size covers the rows 4 to 6, while the three rows above were sized as whole rows.
    应成功(ws->设置字号({4, 1, 6, 3}, 10.5));
    应成功(book->保存(path));

    const QJsonObject back = 读回工作簿(path);
    // A new workbook already has Sheet1, so the added sheet comes second.
    EXPECT_EQ(文本列表(back["sheetnames"]), QStringList({"Sheet1", "车位清单"}));
    const QString s = QStringLiteral("车位清单");
    const QJsonObject sheet = back["sheets"][s].toObject();
    EXPECT_EQ(文本列表(sheet["merges"]), QStringList({"A1:C1", "A2:C2", "A3:C3"}));

    // Widths as the file stores them: the characters plus five pixels of padding at seven a digit.
    EXPECT_DOUBLE_EQ(sheet["widths"]["A"]["width"].toDouble(), 12.7109375);
    // For 8.5 characters: (8.5 * 7 + 5) / 7 is 9.2142..., cut down to a multiple of 1/256, which
    // gives 2358 / 256 = 9.2109375.
    EXPECT_DOUBLE_EQ(sheet["widths"]["B"]["width"].toDouble(), 9.2109375);
    EXPECT_TRUE(sheet["widths"]["C"]["hidden"].toBool());
    EXPECT_FALSE(sheet["widths"]["A"]["hidden"].toBool());

    struct 期望 {
        const char* 名;
        QJsonValue 值;
        const char* 类型;
        const char* 格式;
        double 字号;
        // Null means that no alignment is stored: it becomes a null string, which equals the empty
        // string a missing JSON value gives.
        const char* 水平;
        bool 垂直居中;
        bool 有边框;
    };
    // "1234.50" and "80" went in as text and are expected as numbers because of their column's
    // format, while "001" stays text. C6 was written with an empty text: it has no value but keeps
    // its format and border, and the reader gives such a cell the type n.
    const 期望 cases[] = {
        {"A1", "车位清单", "s", "General", 18, "center", true, false},
        {"A2", "绿洲花园", "s", "General", 12, "center", true, false},
        {"A3", "打印日期：2024年05月06日", "s", "General", 10, "right", true, false},
        {"A4", "编号", "s", "@", 10.5, "center", true, true},
        {"B4", "金额", "s", "0.00_ ", 10.5, "center", true, true},
        {"A5", "001", "s", "@", 10.5, nullptr, false, true},
        {"B5", 1234.5, "n", "0.00_ ", 10.5, nullptr, false, true},
        {"B6", 80, "n", "0.00_ ", 10.5, nullptr, false, true},
        {"C6", QJsonValue::Null, "n", "@", 10.5, nullptr, false, true},
    };
    for (const 期望& e : cases) {
        SCOPED_TRACE(e.名);
        const QJsonObject c = 格(back, s, QString::fromLatin1(e.名));
        EXPECT_EQ(c["value"], e.值);
        EXPECT_EQ(c["type"].toString(), QString::fromLatin1(e.类型));
        EXPECT_EQ(c["format"].toString(), QString::fromLatin1(e.格式));
        EXPECT_DOUBLE_EQ(c["font"].toDouble(), e.字号);
        EXPECT_EQ(c["h"].toString(), QString::fromLatin1(e.水平));
        EXPECT_EQ(c["v"].toString(), e.垂直居中 ? QStringLiteral("center") : QString());
        const QString side = e.有边框 ? QStringLiteral("thin") : QString();
        // The four sides are listed together: all thin inside the bordered block, all empty above
        // it.
        EXPECT_EQ(文本列表(c["border"]), QStringList({side, side, side, side}));
    }
}

TEST(WorkbookTest, TextStaysTextUnderTheTextFormatAndNumbersBecomeNumbersOtherwise)
{
    struct 例 {
        QString 文本, 格式;
        QJsonValue 读回;  // what openpyxl reads
        QVariant 值;      // what the worksheet reports
    };
    // Commas count only between groups of three digits: "1,234.5" is 1234.5, but "12,34" and
    // "1,234,5" stay text. Blanks around a number are ignored, yet kept in text. "inf" must stay
    // text even though common number parsers accept it, and an empty text leaves no value at all.
    const QList<例> cases = {
        {"001", 文本格式, "001", QStringLiteral("001")},
        {"001", 金额格式, 1, 1.0},
        {"1234.50", 文本格式, "1234.50", QStringLiteral("1234.50")},
        {"1234.50", 金额格式, 1234.5, 1234.5},
        {"1,234.5", 金额格式, 1234.5, 1234.5},
        {" -7 ", 金额格式, -7, -7.0},
        {"1e3", 常规格式, 1000, 1000.0},
        {".5", 金额格式, 0.5, 0.5},
        {"12,34", 金额格式, "12,34", QStringLiteral("12,34")},
        {"1,234,5", 金额格式, "1,234,5", QStringLiteral("1,234,5")},
        {"abc", 金额格式, "abc", QStringLiteral("abc")},
        {"-", 金额格式, "-", QStringLiteral("-")},
        {"inf", 金额格式, "inf", QStringLiteral("inf")},
        {"  两端空格  ", 文本格式, "  两端空格  ", QStringLiteral("  两端空格  ")},
        {"第一行\r\n第二行", 文本格式, "第一行\r\n第二行", QStringLiteral("第一行\r\n第二行")},
        {"", 金额格式, QJsonValue::Null, QVariant()},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("值.xlsx"));
    auto book = 工作簿::新建();
    工作表* ws = nullptr;
    应成功(book->查找工作表(QStringLiteral("Sheet1"), ws));
    ASSERT_NE(ws, nullptr);
    for (int i = 0; i < cases.size(); ++i) {
        应成功(ws->设置数字格式(i + 1, 1, cases[i].格式));
        应成功(ws->写入(i + 1, 1, cases[i].文本));
        // Asked before anything is saved, so this checks the conversion in memory; the loop after
        // saving checks what went into the file.
        EXPECT_EQ(读值(ws, i + 1, 1), cases[i].值) << cases[i].文本.toStdString();
    }
    应成功(book->保存(path));
    const QJsonObject back = 读回工作簿(path);
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].文本.toStdString());
        // Case i was written to row i + 1.
        const QJsonObject c = 格(back, QStringLiteral("Sheet1"), QStringLiteral("A%1").arg(i + 1));
        EXPECT_EQ(c["value"], cases[i].读回);
        EXPECT_EQ(c["format"].toString(), cases[i].格式);
    }
}

TEST(WorkbookTest, AddedSheetGoesAfterTheLastAndTheOtherSheetsStayAsTheyWere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("已有.xlsx"));
    用openpyxl建工作簿(path);
    // Taken before the export, as the measure for what must not change.
    const QJsonObject before = 读回工作簿(path);

    导出(path, QStringLiteral("导出"), {{"编号", "金额"}, {"001", "5"}});

    const QJsonObject after = 读回工作簿(path);
    EXPECT_EQ(文本列表(after["sheetnames"]), QStringList({"往来", "Second", "导出"}));
    for (const char* other : {"往来", "Second"}) EXPECT_EQ(after["sheets"][other], before["sheets"][other]) << other;
    // Theme and document properties do not show in any cell, so the parts themselves are compared
    // too.
    for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/theme/theme1.xml", "docProps/core.xml"})
        EXPECT_EQ(after["parts"][part], before["parts"][part]) << part;
    // The title and the header take rows 1 and 2, so the data starts in row 3.
    EXPECT_EQ(格(after, QStringLiteral("导出"), QStringLiteral("A3"))["value"].toString(), QStringLiteral("001"));
    EXPECT_EQ(格(after, QStringLiteral("导出"), QStringLiteral("B3"))["value"].toDouble(), 5);
}

TEST(WorkbookTest, CellsReadFromTheFileAreKeptUntilCleared)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("已有.xlsx"));
    用openpyxl建工作簿(path);
    std::unique_ptr<工作簿> book;
    应成功(工作簿::打开(path, book));
    工作表* ws = nullptr;
    应成功(book->查找工作表(QStringLiteral("往来"), ws));
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(ws->已用区域(), (单元格区域{1, 1, 3, 4}));  // the merge C1:D2 counts
    EXPECT_EQ(读值(ws, 2, 1), QVariant(QStringLiteral("001")));
    EXPECT_EQ(读值(ws, 2, 2), QVariant(1234.5));

    // A1 holds a value from the file. Writing over it is refused, and the message names the cell
    // so that a user can find it.
    const 工作簿结果 kept = ws->写入(1, 1, QStringLiteral("新"));
    EXPECT_FALSE(kept.成功());
    EXPECT_TRUE(kept.错误.contains(QStringLiteral("A1"))) << kept.错误.toStdString();
    EXPECT_FALSE(ws->清除({1, 1, 1, 3}).成功());  // would cut the merge C1:D2
    // This block stops short of the merge, and clearing it makes A1 free to write.
    应成功(ws->清除({1, 1, 1, 2}));
    应成功(ws->写入(1, 1, QStringLiteral("新")));
    应成功(book->保存(path));

    const QJsonObject back = 读回工作簿(path);
    const QString s = QStringLiteral("往来");
    EXPECT_EQ(格(back, s, QStringLiteral("A1"))["value"].toString(), QStringLiteral("新"));
    // A cleared cell is gone from the file, not stored as an empty one.
    EXPECT_TRUE(格(back, s, QStringLiteral("B1")).isEmpty());
    // Row 2 was not cleared, so its cell keeps both its value and the number format it came with.
    EXPECT_EQ(格(back, s, QStringLiteral("B2"))["format"].toString(), QStringLiteral("#,##0.00"));
    EXPECT_EQ(格(back, s, QStringLiteral("B2"))["value"].toDouble(), 1234.5);
    EXPECT_EQ(文本列表(back["sheets"][s]["merges"]), QStringList({"C1:D2"}));
}

TEST(WorkbookTest, ExportingTwiceIntoTheSameSheetReplacesItsBlockAndAddsNoSheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("两次.xlsx"));
    // The first export fills five rows and three columns, the second only three rows and two
    // columns, so anything not cleared would show in column C or in rows 4 and 5.
    导出(path, QStringLiteral("清单"), {{"编号", "金额", "备注"}, {"001", "5", "甲"}, {"002", "6", "乙"}, {"003", "7", "丙"}});
    导出(path, QStringLiteral("清单"), {{"编号", "金额"}, {"009", "9"}});
    const QJsonObject second = 读回工作簿(path);

    EXPECT_EQ(文本列表(second["sheetnames"]), QStringList({"Sheet1", "清单"}));
    const QJsonObject sheet = second["sheets"][QStringLiteral("清单")].toObject();
    // B1 is missing because the title's merge covers it and nothing was written there. The keys of
    // a JSON object come sorted, so the list can be compared directly.
    EXPECT_EQ(sheet["cells"].toObject().keys(), QStringList({"A1", "A2", "A3", "B2", "B3"}));
    EXPECT_EQ(sheet["cells"]["A3"]["value"].toString(), QStringLiteral("009"));
    // The earlier merge A1:C1 must go with its block, or the new one would overlap it.
    EXPECT_EQ(文本列表(sheet["merges"]), QStringList({"A1:B1"}));

    // The same export again reuses the formats the file holds instead of adding more.
    导出(path, QStringLiteral("清单"), {{"编号", "金额"}, {"009", "9"}});
    const QJsonObject third = 读回工作簿(path);
    // Equal counts show the reuse: an export that appended its formats each time would raise the
    // number on every run.
    EXPECT_EQ(third["cell_styles"], second["cell_styles"]);
    EXPECT_EQ(third["sheets"], second["sheets"]);
}

TEST(WorkbookTest, TwoHeaderRowsMergeInRunsAndPairsAndOverlappingMergesAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("表头.xlsx"));
    auto book = 工作簿::新建();
    工作表* ws = nullptr;
    应成功(book->查找工作表(QStringLiteral("Sheet1"), ws));
    // An empty text marks a cell to be covered: the first heading spans three columns, and the
    // last two span both rows.
    const QStringList top = {"费用", "", "", "车位", "备注"};
    const QStringList bottom = {"月租", "临停", "合计", "", ""};
    for (int c = 1; c <= 5; ++c) {
        应成功(ws->写入(4, c, top[c - 1]));
        应成功(ws->写入(5, c, bottom[c - 1]));
    }
    应成功(ws->合并({4, 1, 4, 3}));  // a horizontal run
    应成功(ws->合并({4, 4, 5, 4}));  // vertical pairs
    应成功(ws->合并({4, 5, 5, 5}));
    // C4:C5 cuts the horizontal run, C5:D5 touches the first vertical pair, and A1:I9 contains all
    // three merges, so partial and full overlaps are both tried.
    for (const 单元格区域& overlapping : {单元格区域{4, 3, 5, 3}, 单元格区域{5, 3, 5, 4}, 单元格区域{1, 1, 9, 9}}) {
        const 工作簿结果 r = ws->合并(overlapping);
        EXPECT_FALSE(r.成功());
        EXPECT_TRUE(r.错误.contains(QStringLiteral("重叠"))) << r.错误.toStdString();
    }
    // The last column, 5, lies before the first, 6.
    EXPECT_FALSE(ws->合并({4, 6, 4, 5}).成功());  // an empty block
    应成功(book->保存(path));

    const QJsonObject back = 读回工作簿(path);
    // Just the three accepted merges are stored; the refused ones left nothing behind.
    EXPECT_EQ(文本列表(back["sheets"]["Sheet1"]["merges"]), QStringList({"A4:C4", "D4:D5", "E4:E5"}));
    EXPECT_EQ(格(back, QStringLiteral("Sheet1"), QStringLiteral("A4"))["value"].toString(), QStringLiteral("费用"));
    EXPECT_EQ(格(back, QStringLiteral("Sheet1"), QStringLiteral("C5"))["value"].toString(), QStringLiteral("合计"));
}

TEST(WorkbookTest, AFileThatIsNotAnXlsxWorkbookIsRefusedAndLeftUntouched)
{
    QString zipError;
    const QByteArray zipWithoutWorkbook = *写出压缩包({{QStringLiteral("readme.txt"), "not a workbook", 0}}, &zipError);
    const QByteArray zipWithBrokenXml = *写出压缩包(
        {{QStringLiteral("[Content_Types].xml"), "<Types", 0}, {QStringLiteral("_rels/.rels"), "<Relationships/>", 0}}, &zipError);
    QByteArray oldBinary = QByteArray::fromHex("D0CF11E0A1B11AE1");
    // Filled up to 512 bytes, so the refusal is not due to a file of only a few bytes.
    oldBinary.append(QByteArray(504, '\0'));
    QByteArray noise;
    // Calculated instead of drawn at random, so every run tests the same 600 bytes.
    for (int i = 0; i < 600; ++i) noise.append(char((i * 37 + 11) % 256));
    const QList<QPair<const char*, QByteArray>> files = {
        {"old binary workbook", oldBinary}, {"random bytes", noise}, {"empty file", {}},
        {"zip without workbook", zipWithoutWorkbook}, {"zip with broken XML", zipWithBrokenXml},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("旧.xls"));
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        写文件(path, bytes);
        std::unique_ptr<工作簿> book;
        const 工作簿结果 r = 工作簿::打开(path, book);
        EXPECT_FALSE(r.成功());
        EXPECT_TRUE(r.错误.contains(QStringLiteral("不是 .xlsx 工作簿"))) << r.错误.toStdString();
        // A failed open hands out no half-read workbook.
        EXPECT_EQ(book, nullptr);
        EXPECT_EQ(读文件(path), bytes);
    }
    std::unique_ptr<工作簿> book;
    // A missing file gets a message of its own, apart from that for a file of the wrong kind.
    EXPECT_TRUE(工作簿::打开(dir.filePath(QStringLiteral("没有.xlsx")), book).错误.contains(QStringLiteral("不存在")));
    EXPECT_FALSE(工作簿::新建()->保存(dir.filePath(QStringLiteral("没有的目录/新.xlsx"))).成功());
}

TEST(WorkbookTest, SheetNamesAreFoundExactlyAndNamesSpreadsheetsRefuseAreNotAdded)
{
    auto book = 工作簿::新建();
    工作表* ws = nullptr;
    // The lookup distinguishes case, so sheet1 is not Sheet1. The call still succeeds and reports
    // the absence with a null pointer.
    应成功(book->查找工作表(QStringLiteral("sheet1"), ws));
    EXPECT_EQ(ws, nullptr);
    应成功(book->查找工作表(QStringLiteral("Sheet1"), ws));
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(ws->名称(), QStringLiteral("Sheet1"));

    const QStringList refused = {"", QString(32, u'名'), "a:b", "a\\b", "a/b", "a?b", "a*b", "[a", "a]",
                                 "'a", "a'", "history", "sheet1"};
    for (const QString& name : refused) {
        const 工作簿结果 r = book->添加工作表(name, ws);
        EXPECT_FALSE(r.成功()) << name.toStdString();
        // Before the loop ws pointed at Sheet1; a refusal must reset it, so that no caller goes on
        // writing into the wrong sheet.
        EXPECT_EQ(ws, nullptr);
    }
    EXPECT_EQ(book->工作表名称(), QStringList({"Sheet1"}));
    应成功(book->添加工作表(QString(31, u'名'), ws));
    // An apostrophe is refused only at the ends; inside a name it is allowed.
    应成功(book->添加工作表(QStringLiteral("a'b"), ws));
    EXPECT_EQ(book->工作表名称(), QStringList({"Sheet1", QString(31, u'名'), "a'b"}));
}

// A package as other programs write it: prefixed names, shared strings, a hidden sheet, a formula
// with its calculation chain, and no styles part.
TEST(WorkbookTest, SharedStringsStayValidAndClearedFormulasTakeTheCalculationChainAlong)
{
    // Binds the main namespace to the prefix x, so elements have to be recognised by namespace and
    // local name, not by the text x:sheet or sheet.
    const char* main = R"(xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    auto relation = [&](int id, const char* type, const char* target) {
        return QStringLiteral(R"(<Relationship Id="rId%1" Type="%2/%3" Target="%4"/>)").arg(id).arg(rel, type, target);
    };
    // Sheet A uses shared string 0 and sheet B shared string 1, whose text is split into two runs.
    // B1 on sheet B doubles the 2 in B1 on sheet A and stores the result 4, and the calculation
    // chain lists that cell under sheet id 2.
    const QList<QPair<QString, QString>> parts = {
        {"[Content_Types].xml",
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
         R"(<Override PartName="/xl/worksheets/a.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
         R"(<Override PartName="/xl/worksheets/b.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
         R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
         R"(<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)"},
        {"_rels/.rels", R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
                            relation(1, "officeDocument", "xl/workbook.xml") + "</Relationships>"},
        {"xl/workbook.xml", QStringLiteral(R"(<x:workbook %1 xmlns:r="%2"><x:sheets><x:sheet name="A" sheetId="1" r:id="rId1"/>)"
                                           R"(<x:sheet name="B" sheetId="2" state="hidden" r:id="rId2"/></x:sheets></x:workbook>)")
                                .arg(main, rel)},
        {"xl/_rels/workbook.xml.rels", R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
                                           relation(1, "worksheet", "worksheets/a.xml") + relation(2, "worksheet", "worksheets/b.xml") +
                                           relation(3, "sharedStrings", "sharedStrings.xml") + relation(4, "calcChain", "calcChain.xml") +
                                           "</Relationships>"},
        {"xl/worksheets/a.xml", QStringLiteral(R"(<x:worksheet %1><x:sheetData><x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c>)"
                                               R"(<x:c r="B1"><x:v>2</x:v></x:c></x:row></x:sheetData></x:worksheet>)").arg(main)},
        {"xl/worksheets/b.xml", QStringLiteral(R"(<x:worksheet %1><x:sheetData><x:row r="1"><x:c r="A1" t="s"><x:v>1</x:v></x:c>)"
                                               R"(<x:c r="B1"><x:f>A!B1*2</x:f><x:v>4</x:v></x:c></x:row></x:sheetData></x:worksheet>)").arg(main)},
        {"xl/sharedStrings.xml", R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">)"
                                 R"(<si><t>甲文本</t></si><si><r><t>乙</t></r><r><t>文本</t></r></si></sst>)"},
        {"xl/calcChain.xml", R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="B1" i="2"/></calcChain>)"},
    };
    QList<压缩条目> entries;
    for (const auto& [name, xml] : parts) entries.append({name, xml.toUtf8(), 0});
    QString zipError;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("他处.xlsx"));
    写文件(path, *写出压缩包(entries, &zipError));
    const QJsonObject before = 读回工作簿(path);

    std::unique_ptr<工作簿> book;
    应成功(工作簿::打开(path, book));
    工作表* ws = nullptr;
    应成功(book->查找工作表(QStringLiteral("B"), ws));
    ASSERT_NE(ws, nullptr);
    // The two runs 乙 and 文本 are read as one text.
    EXPECT_EQ(读值(ws, 1, 1), QVariant(QStringLiteral("乙文本")));
    // A formula cell reports the result stored beside the formula; nothing is calculated here.
    EXPECT_EQ(读值(ws, 1, 2), QVariant(4.0));
    应成功(ws->清除(ws->已用区域()));
    ws->显示();
    应成功(ws->写入(1, 1, QStringLiteral("新")));
    // The package has no styles part, so setting a font size means that one has to be made and
    // registered.
    应成功(ws->设置行字号(1, 18));
    应成功(book->保存(path));

    const QJsonObject after = 读回工作簿(path);
    EXPECT_EQ(after["sheets"]["A"], before["sheets"]["A"]);
    EXPECT_EQ(after["parts"]["xl/worksheets/a.xml"], before["parts"]["xl/worksheets/a.xml"]);
    // The string that only the cleared cell used stays in the table. Sheet A refers to its string
    // by position, and its part is not rewritten, so the table must not be renumbered.
    EXPECT_EQ(after["parts"]["xl/sharedStrings.xml"], before["parts"]["xl/sharedStrings.xml"]);
    // The chain listed only the cleared B1. An entry for a cell without a formula would make the
    // package inconsistent, so the part goes.
    EXPECT_FALSE(after["parts"].toObject().contains(QStringLiteral("xl/calcChain.xml")));
    EXPECT_EQ(after["sheets"]["B"]["state"].toString(), QStringLiteral("visible"));
    EXPECT_EQ(after["sheets"]["B"]["cells"].toObject().keys(), QStringList({"A1"}));
    EXPECT_EQ(格(after, QStringLiteral("B"), QStringLiteral("A1"))["font"].toDouble(), 18);
}

TEST(WorkbookTest, XmlTreesOfAnyDepthAreWrittenComparedAndDestroyedAndReadOnlyUpToTheLimit)
{
    // Built in code, far deeper than any call stack would take.
    const int depth = 300'000;
    Xml节点 root = Xml节点::新元素(QStringLiteral("a"));
    for (int i = 1; i < depth; ++i) {
        Xml节点 outer = Xml节点::新元素(QStringLiteral("a"));
        // The tree grows from the inside out: what exists so far is moved into a new parent.
        // Copying it at each step instead would cost time that grows with the square of the depth.
        outer.子节点.append(std::move(root));
        root = std::move(outer);
    }
    const QByteArray xml = 写出Xml(root);
    // The innermost element is empty and written as a single tag, so it is not among the opening
    // tags counted.
    EXPECT_EQ(xml.count("<a>"), depth - 1);
    Xml节点 copy = root;
    EXPECT_TRUE(copy == root);
    // A difference two levels down in the copy must be found by the comparison and must not reach
    // the tree it was copied from.
    copy.子节点.first().子节点.first().属性.append({QStringLiteral("x"), QStringLiteral("1")});
    EXPECT_FALSE(copy == root);

    auto nested = [](int levels) { return QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels); };
    QString e;
    bool limit = false;
    // Exactly the limit is accepted and one level more is refused; the flag tells this refusal
    // apart from malformed XML.
    EXPECT_TRUE(解析Xml(nested(Xml深度上限), &e, &limit).has_value()) << e.toStdString();
    EXPECT_FALSE(解析Xml(nested(Xml深度上限 + 1), &e, &limit).has_value());
    EXPECT_TRUE(limit);
    EXPECT_TRUE(e.contains(QStringLiteral("嵌套超过 256 层"))) << e.toStdString();
    // Markup inside comments, sections and quoted values opens nothing.
    const QByteArray quoted = "<r><!-- <a><a> --><![CDATA[<a><a>]]><b t='/>' u=\"x>y\"/></r>";
    // The wrapping elements, then r and b, reach the limit exactly. If a single tag inside the
    // comment, the section or the quoted values were counted as opening, the document would be
    // refused.
    EXPECT_TRUE(解析Xml(QByteArray("<a>").repeated(Xml深度上限 - 2) + quoted + QByteArray("</a>").repeated(Xml深度上限 - 2), &e).has_value())
        << e.toStdString();
}

TEST(WorkbookTest, DeeplyNestedPartsAreRefusedBeforeAnythingIsWritten)
{
    const int depth = 1'000'000;
    // One level takes 7 bytes, so the nesting is about 7 MB: below the size limit of a part, which
    // leaves the depth as the reason for the refusal.
    const QByteArray nested = QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("深.xlsx"));
    写文件(path, 改写包({}));
    for (const char* part : {"[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml", "xl/styles.xml"}) {
        SCOPED_TRACE(part);
        // Inside the part's own document element, before its end tag.
        QByteArray xml = 部件内容(path, QString::fromLatin1(part));
        // Makes sure there is an end tag to insert before; position -1 would put the nesting in
        // the wrong place.
        ASSERT_TRUE(xml.lastIndexOf("</") > 0);
        应拒绝(path, 改写包({{QString::fromLatin1(part), xml.insert(xml.lastIndexOf("</"), nested)}}), QStringLiteral("嵌套超过 256 层"));
        // Puts a plain package back, because the next round takes its part from this file, which
        // still holds the refused bytes.
        写文件(path, 改写包({}));
    }
    // Inside a row, where the worksheet is read a piece at a time.
    const QByteArray sheet = 部件内容(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Without this text the replacement below would change nothing, and the sheet would be an
    // ordinary valid one.
    ASSERT_TRUE(sheet.contains("<sheetData/>"));
    应拒绝(path, 改写包({{"xl/worksheets/sheet1.xml", QByteArray(sheet).replace("<sheetData/>", "<sheetData><row r=\"1\">" + nested + "</row></sheetData>")}}),
           QStringLiteral("嵌套超过 256 层"));
}

// Parts are unpacked only when the export reads them: the workbook's own parts, the exported
// sheet (a piece at a time) and the styles. Other parts are copied as they are stored.
TEST(WorkbookTest, ZipBombsInThePartsReadAreRefusedWithoutUnpackingThemAndTheFileIsLeftAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("炸弹.xlsx"));
    写文件(path, 改写包({}));
    // A part as the writer makes it with blanks after its document element, past a third of
    // what may be unpacked from one package.
    auto padded = [&](const char* part) {
        // Each padded part unpacks to a little over 21.3 MiB, allowed on its own under 32 MiB,
        // while three of them together pass 64 MiB. The blanks follow the document element, so the
        // XML stays well formed.
        return 部件内容(path, QString::fromLatin1(part)) + QByteArray(int(压缩包大小上限 / 3) + 1, ' ');
    };
    const QByteArray sheet = 部件内容(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Reading the sheet a piece at a time does not help here, since this one row is already larger
    // than a whole part may be.
    const QByteArray hugeRow = QByteArray(sheet).replace("<sheetData/>", "<sheetData><row r=\"1\">" +
                                                                            QByteArray(int(压缩条目大小上限) + 1, ' ') + "</row></sheetData>");
    // Small elements, one more than the limit, so that the number of nodes is refused and not
    // their size.
    const QByteArray manyNodes = "<Types>" + QByteArray("<a/>").repeated(int(Xml节点上限) + 1) + "</Types>";
    struct 例 {
        const char* 名;
        QList<QPair<QString, QByteArray>> 部件;
        QString 说明;
    };
    const QList<例> cases = {
        {"styles too large", {{"xl/styles.xml", QByteArray(int(压缩条目大小上限) + 1, ' ')}}, "xl/styles.xml 解压后超过 32 MiB"},
        {"parts read too large together",
         {{"[Content_Types].xml", padded("[Content_Types].xml")}, {"xl/workbook.xml", padded("xl/workbook.xml")},
          {"xl/worksheets/sheet1.xml", padded("xl/worksheets/sheet1.xml")}},
         "解压后超过 64 MiB"},
        {"one row too large", {{"xl/worksheets/sheet1.xml", hugeRow}}, "工作表的一行解压后超过 32 MiB"},
        {"too many nodes", {{"[Content_Types].xml", manyNodes}}, QStringLiteral("节点超过 %1 个").arg(Xml节点上限)},
    };
    // The peak resident size of the process, given in KiB on Linux and divided down to MiB. It
    // does not fall when memory is released, so a difference shows only growth beyond the highest
    // point so far.
    auto peakMiB = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_maxrss / 1024;
    };
    for (const 例& e : cases) {
        SCOPED_TRACE(e.名);
        const QByteArray bytes = 改写包(e.部件);
        // Long runs of blanks pack very tightly. With so small a file, a jump in memory could only
        // come from unpacking it.
        EXPECT_LT(bytes.size(), 400'000);
        // Taken after the package is built, so the memory that the test itself needed for the
        // large part is already in the peak.
        const long before = peakMiB();
        应拒绝(path, bytes, e.说明);
        EXPECT_LT(peakMiB() - before, 256) << "MiB taken to refuse it";
    }
}

TEST(WorkbookTest, PartsTheExportDoesNotChangeAreCopiedAsStoredHoweverLargeTheyUnpack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("大附件.xlsx"));
    // One byte more than a whole package may unpack to: an export that unpacked this part, if only
    // to copy it, would be refused.
    const QByteArray before = 改写包({{"xl/media/big.bin", QByteArray(int(压缩包大小上限) + 1, ' ')}, {"xl/media/small.bin", "小"}});
    写文件(path, before);
    // One export goes into a sheet that exists and the next adds a sheet, so both ways of changing
    // the package are covered.
    导出(path, QStringLiteral("Sheet1"), 小表);
    导出(path, QStringLiteral("清单"), 小表);

    // Each entry as stored, compressed: walked through the archive's local headers.
    auto stored = [](const QByteArray& zip) {
        QMap<QString, QByteArray> parts;
        // Reads two bytes with the low one first, as ZIP stores its numbers. The casts to uchar
        // keep bytes above 127 from turning negative.
        auto u16 = [&](qsizetype o) { return quint32(uchar(zip[o]) | uchar(zip[o + 1]) << 8); };
        // The length check keeps the header reads inside the data, and the walk ends at the
        // central directory, whose entries begin with another signature.
        for (qsizetype at = 0; at + 30 <= zip.size() && zip.mid(at, 4) == "PK\x03\x04";) {
            // The packed size is a 32-bit number at offset 18, put together from two halves; the
            // lengths of the name and the extra field follow at 26 and 28. The packed data starts
            // after the 30 fixed bytes and these two fields.
            const qsizetype size = u16(at + 18) | u16(at + 20) << 16, name = u16(at + 26), extra = u16(at + 28);
            parts[QString::fromUtf8(zip.mid(at + 30, name))] = zip.mid(at + 30 + name + extra, size);
            at += 30 + name + extra + size;
        }
        return parts;
    };
    const auto original = stored(before), after = stored(读文件(path));
    for (const char* part : {"xl/media/big.bin", "xl/media/small.bin", "_rels/.rels"}) {
        ASSERT_TRUE(original.contains(QString::fromLatin1(part))) << part;
        EXPECT_EQ(after[QString::fromLatin1(part)], original[QString::fromLatin1(part)]) << part;
    }
    // More than 64 MiB of blanks take under 200,000 bytes, so the entry was indeed copied in its
    // packed form.
    EXPECT_LT(after[QStringLiteral("xl/media/big.bin")].size(), 200'000);
    const QJsonObject back = 读回工作簿(path);
    EXPECT_EQ(文本列表(back["sheetnames"]), QStringList({"Sheet1", "清单"}));
    EXPECT_EQ(格(back, QStringLiteral("清单"), QStringLiteral("A3"))["value"].toString(), QStringLiteral("001"));
}

TEST(WorkbookTest, WorkbooksWithHugeCountsOfSheetsAttributesOrEntriesAreRefused)
{
    const int n = 80'000;
    QByteArray sheets, rels, attributes;
    for (int i = 1; i <= n; ++i) {
        // Ids and names all differ, so it is the count that gets refused and not a duplicate.
        sheets += QStringLiteral(R"(<sheet name="S%1" sheetId="%1" r:id="rId%1"/>)").arg(i).toUtf8();
        rels += QStringLiteral(R"(<Relationship Id="rId%1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)")
                    .arg(i)
                    .toUtf8();
        // The attributes are numbered because repeating a name would be an XML error of its own.
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    }
    const QByteArray workbook = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                                R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)" +
                                sheets + "</sheets></workbook>";
    const QByteArray relsPart = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" + rels +
                                "</Relationships>";
    QList<QPair<QString, QByteArray>> entries;
    // The loop includes the limit itself, so these entries alone are one too many, before the
    // package's own parts are counted.
    for (int i = 0; i <= int(压缩条目上限); ++i) entries.append({QStringLiteral("docProps/x%1.xml").arg(i), QByteArray()});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("多.xlsx"));
    {
        SCOPED_TRACE("sheets");
        // With both parts replaced, the relations are the first limit to be met. The next call
        // keeps the writer's few relations, so there the number of sheets is what stops it.
        应拒绝(path, 改写包({{"xl/workbook.xml", workbook}, {"xl/_rels/workbook.xml.rels", relsPart}}), QStringLiteral("关系超过 10000 个"));
        应拒绝(path, 改写包({{"xl/workbook.xml", workbook}}), QStringLiteral("工作表超过 10000 个"));
    }
    {
        SCOPED_TRACE("attributes");
        // The start tag carries 80,000 attributes where 128 are allowed.
        应拒绝(path, 改写包({{"xl/workbook.xml", "<workbook" + attributes + "/>"}}), QStringLiteral("属性超过 128 个"));
    }
    {
        SCOPED_TRACE("entries");
        应拒绝(path, 改写包(entries), QStringLiteral("条目超过 10000 个"));
    }
}

TEST(WorkbookTest, IdsAtTheLargestIntLeaveTheNextSheetAndFormatAFreePositiveId)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("编号.xlsx"));
    写文件(path, 改写包({}));
    const QByteArray workbook = 部件内容(path, QStringLiteral("xl/workbook.xml"));
    const QByteArray styles = 部件内容(path, QStringLiteral("xl/styles.xml"));
    // These two checks guard the replacements below, which would silently do nothing if the texts
    // were missing.
    ASSERT_TRUE(workbook.contains(R"(sheetId="1")"));
    ASSERT_TRUE(styles.contains("<fonts"));
    // 2147483647 is the largest 32-bit signed number. Taking the highest id plus one for the new
    // sheet or format would overflow, so a free id has to be looked for lower down.
    写文件(path, 改写包({{"xl/workbook.xml", QByteArray(workbook).replace(R"(sheetId="1")", R"(sheetId="2147483647")")},
                         {"xl/styles.xml", QByteArray(styles).replace("<fonts", R"(<numFmts count="1"><numFmt numFmtId="2147483647" formatCode="0.0"/></numFmts><fonts)")}}));

    // Needs a new sheet id and, for the amount format, a new format id.
    导出(path, QStringLiteral("导出"), 小表);

    auto ids = [&](const char* part, const char* attr) {
        QList<qint64> list;
        // The optional minus sign lets a negative id be caught and checked instead of being passed
        // over.
        const QRegularExpression re(QStringLiteral(R"re(\b%1="(-?[0-9]+)")re").arg(QLatin1String(attr)));
        for (const auto& m : re.globalMatch(QString::fromUtf8(部件内容(path, QString::fromLatin1(part))))) list.append(m.captured(1).toLongLong());
        return list;
    };
    const QList<qint64> sheetIds = ids("xl/workbook.xml", "sheetId");
    const QList<qint64> formatIds = ids("xl/styles.xml", "numFmtId");
    ASSERT_EQ(sheetIds.size(), 2);
    // The sheet that was there keeps its id; only the new one had to give way.
    EXPECT_EQ(sheetIds[0], 2147483647);
    EXPECT_GT(sheetIds[1], 0);
    EXPECT_NE(sheetIds[1], sheetIds[0]);
    // Zero is allowed here because it is the id of the built-in general format.
    for (qint64 id : formatIds) EXPECT_GE(id, 0);
    EXPECT_EQ(QSet<qint64>(formatIds.begin(), formatIds.end()).contains(2147483647), true);
    const QJsonObject back = 读回工作簿(path);
    // The amount cell must lead to the new format and not to the one that held the largest id.
    EXPECT_EQ(格(back, QStringLiteral("导出"), QStringLiteral("B3"))["format"].toString(), 金额格式);
    EXPECT_EQ(格(back, QStringLiteral("导出"), QStringLiteral("B3"))["value"].toDouble(), 5);
}

TEST(WorkbookTest, SavingThroughASymbolicLinkWritesItsTargetEvenBeforeTheTargetExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("报表")));
    const QString target = dir.filePath(QStringLiteral("报表/清单.xlsx"));
    const QString link = dir.filePath(QStringLiteral("链接.xlsx"));
    ASSERT_TRUE(QFile::link(QStringLiteral("报表/清单.xlsx"), link));  // relative, and dangling for now
    // In the first round the target does not exist and is created through the link; in the second
    // it is replaced.
    for (const QString& code : {QStringLiteral("001"), QStringLiteral("002")}) {
        SCOPED_TRACE(code.toStdString());
        导出(link, QStringLiteral("清单"), {{"编号", "金额"}, {code, "5"}});
        // Writing a new file and renaming it over this path would turn the link into a regular
        // file, so the target has to be resolved first.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        ASSERT_TRUE(QFileInfo(target).isFile());
        EXPECT_EQ(格(读回工作簿(target), QStringLiteral("清单"), QStringLiteral("A3"))["value"].toString(), code);
    }
}

TEST(WorkbookTest, XmlThatIsNotWellFormedIsRefusedAndEscapesLineEndsAndEncodingsAreRead)
{
    const QList<QPair<const char*, QByteArray>> refused = {
        {"tags crossed", "<a><b></a></b>"},
        {"attribute twice", "<a x='1' x='2'/>"},
        {"unknown reference", "<a>&nbsp;</a>"},
        {"reference to no character", "<a>&#0;</a>"},
        {"text outside", "text<a/>"},
        {"two documents", "<a/><b/>"},
        {"< in a value", "<a x='<'/>"},
        {"DTD", "<!DOCTYPE a><a/>"},
        {"comment left open", "<a><!-- open</a>"},
        {"broken UTF-8", "<a>\xC3</a>"},
        {"control character", "<a>\x01</a>"},
        {"attributes run together", "<a x='1'y='2'/>"},
        {"section end in text", "<a>]]></a>"},
        {"nothing", ""},
        {"left open", "<a>"},
        {"second declaration", "<?xml version='1.0'?><a><?xml version='1.0'?></a>"},
    };
    for (const auto& [what, xml] : refused) {
        // Declared inside the loop, so that a message left by an earlier case cannot satisfy the
        // check below.
        QString e;
        EXPECT_FALSE(解析Xml(xml, &e).has_value()) << what;
        EXPECT_FALSE(e.isEmpty()) << what;
    }

    QString e;
    // Mixes what a parser has to normalise: named and numbered references, a tab, all three kinds
    // of line end, a section, and an instruction.
    const auto doc = 解析Xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- c --><x:a xmlns:x=\"u\" b='&lt;&amp;&quot;&#x41;&#66;' "
                             "c=\"1&#10;2\t3\r\n4\"><![CDATA[<raw>]]>l1\r\nl2\rl3<?pi data?></x:a>",
                             &e);
    ASSERT_TRUE(doc.has_value()) << e.toStdString();
    EXPECT_EQ(doc->名称, "x:a");
    EXPECT_EQ(doc->属性值("b"), "<&\"AB");
    // The line feed given as a reference stays, while the literal tab and line end each become one
    // blank: \r\n is first taken as a single line end.
    EXPECT_EQ(doc->属性值("c"), "1\n2 3 4");
    // The section is kept apart from the text that follows it, so the children are a section, a
    // text and an instruction. The comment before the document element is not among them.
    ASSERT_EQ(doc->子节点.size(), 3);
    EXPECT_TRUE(doc->子节点[0].CDATA);
    EXPECT_EQ(doc->子节点[0].文本, "<raw>");
    // In text, both \r\n and a lone \r become \n.
    EXPECT_EQ(doc->子节点[1].文本, "l1\nl2\nl3");
    EXPECT_EQ(doc->子节点[2].类, Xml节点::处理指令);
    EXPECT_EQ(doc->子节点[2].文本, "data");
    // Writing must undo the reading: a line feed in an attribute has to go out as a reference, or
    // it would come back as a blank and the trees would differ.
    const auto again = 解析Xml(写出Xml(*doc), &e);
    ASSERT_TRUE(again.has_value()) << e.toStdString();
    EXPECT_TRUE(*again == *doc) << 写出Xml(*doc).toStdString();

    const QString chinese = QStringLiteral("中文");
    QByteArray utf16 = "\xFF\xFE";
    // Appends the two bytes of each character as they lie in memory, which matches the
    // little-endian mark in front on a little-endian machine.
    for (QChar ch : QStringLiteral("<a>") + chinese + QStringLiteral("</a>")) utf16 += QByteArray::fromRawData(reinterpret_cast<const char*>(&ch), 2);
    // The encoding is told once by a UTF-16 mark, once by a UTF-8 mark and once by the
    // declaration, under which byte E9 is é.
    const QList<QPair<QByteArray, QString>> encodings = {
        {utf16, chinese},
        {"\xEF\xBB\xBF<a>" + chinese.toUtf8() + "</a>", chinese},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>", QStringLiteral("é")},
    };
    for (const auto& [bytes, text] : encodings) {
        const auto a = 解析Xml(bytes, &e);
        ASSERT_TRUE(a.has_value()) << e.toStdString();
        // value(0) gives an empty node when there are no children, so a wrong result fails the
        // comparison instead of stopping the run.
        EXPECT_EQ(a->子节点.value(0).文本, text);
    }
}

// Only a byte-order mark at the very start of a part is no character of it: every other U+FEFF
// is read and written as it stands, at the start of a name, a text or a value, after a
// reference or a line end.
TEST(WorkbookTest, EveryU_FEFFButAPartsByteOrderMarkIsKept)
{
    const QString m = QStringLiteral("\uFEFF");
    const QByteArray b = "\xEF\xBB\xBF";
    QString e;
    // The first three bytes are the part's own mark and disappear. The same bytes then appear in
    // both values, in the text after a reference and after a line end, at the start of an element
    // name, and as a text of their own.
    const auto doc = 解析Xml(b + "<a n=\"" + b + "x\" r=\"&amp;" + b + "\">" + b + "t&lt;" + b + "u\r\n" + b + "v<" + b + "c/>" + b + "</a>", &e);
    ASSERT_TRUE(doc) << e.toStdString();
    EXPECT_EQ(doc->属性值("n"), m + "x");
    EXPECT_EQ(doc->属性值("r"), "&" + m);
    ASSERT_EQ(doc->子节点.size(), 3);
    EXPECT_EQ(doc->子节点[0].文本, m + "t<" + m + "u\n" + m + "v");
    EXPECT_EQ(doc->子节点[1].名称, m + "c");
    EXPECT_EQ(doc->子节点[2].文本, m);
    // The written form has to keep them as well, otherwise the second reading would give a
    // different tree.
    EXPECT_EQ(解析Xml(写出Xml(*doc), &e), doc) << e.toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("用户.xlsx"));
    用openpyxl建带BOM工作簿(path);
    std::unique_ptr<工作簿> book;
    应成功(工作簿::打开(path, book));
    // The two names differ only in the invisible first character, so they must be compared without
    // trimming or cleaning.
    EXPECT_EQ(book->工作表名称(), QStringList({m + "车位", "车位"}));
    工作表* ws = nullptr;
    应成功(book->查找工作表(m + "车位", ws));
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(读值(ws, 1, 1), QVariant(QString("R&" + m + "D")));
    EXPECT_EQ(读值(ws, 2, 1), QVariant(QString(m + "开头")));
}

TEST(WorkbookTest, CellReferencesPastColumnZAndRow9999AreReadAndKeptCellsKeepTheirPlaces)
{
    // Wraps the rows in a bare worksheet, so a case consists of nothing but its cells.
    auto sheet = [](const QByteArray& data) {
        return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + data +
               "</sheetData></worksheet>";
    };
    // Plain, with dollars and in lower case, left out, and with a character reference.
    const QByteArray cells = R"(<row r="10000"><c r="AA10000"><v>1</v></c><c r="$ab$10000"><v>2</v></c><c><v>3</v></c></row>)"
                             R"(<row r="1048576"><c r="&#88;FD1048576" t="inlineStr"><is><t>末</t></is></c></row>)";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("远.xlsx"));
    写文件(path, 改写包({{"xl/worksheets/sheet1.xml", sheet(cells)}}));
    std::unique_ptr<工作簿> book;
    应成功(工作簿::打开(path, book));
    工作表* ws = nullptr;
    应成功(book->查找工作表(QStringLiteral("Sheet1"), ws));
    ASSERT_NE(ws, nullptr);
    // Columns count in base 26 with A as 1: AA is 26 + 1 = 27, and XFD is 24 * 676 + 6 * 26 + 4 =
    // 16384, the last column. Row 1048576 is the last row.
    EXPECT_EQ(ws->已用区域(), (单元格区域{10000, 27, 1048576, 16384}));
    // $ab$10000 is the same cell as AB10000, column 28.
    EXPECT_EQ(读值(ws, 10000, 28), QVariant(2.0));
    // A cell without a reference takes the column after the one before it, here 29.
    EXPECT_EQ(读值(ws, 10000, 29), QVariant(3.0));
    // The reference in the file begins with &#88;, which is the letter X.
    EXPECT_EQ(读值(ws, 1048576, 16384), QVariant(QStringLiteral("末")));
    EXPECT_FALSE(ws->写入(10000, 29, QStringLiteral("改")).成功());
    // Row 1 lies above all kept rows, so the saved sheet has to place the new row before them
    // while they keep their own positions.
    应成功(ws->写入(1, 1, QStringLiteral("新")));
    应成功(book->保存(path));

    const QJsonObject back = 读回工作簿(path);
    const QList<QPair<const char*, QJsonValue>> expected = {{"A1", "新"}, {"AA10000", 1}, {"AB10000", 2}, {"AC10000", 3}, {"XFD1048576", "末"}};
    for (const auto& [name, value] : expected) EXPECT_EQ(格(back, QStringLiteral("Sheet1"), QString::fromLatin1(name))["value"], value) << name;

    // One column too far, row zero, one row too far, four letters, digits first, no row, a letter
    // after the row, and a doubled dollar.
    for (const char* bad : {"XFE1", "A0", "A1048577", "AAAA1", "1A", "A", "A1B", "$$A1"}) {
        SCOPED_TRACE(bad);
        写文件(path, 改写包({{"xl/worksheets/sheet1.xml", sheet(R"(<row r="1"><c r=")" + QByteArray(bad) + R"("><v>1</v></c></row>)")}}));
        // Opening succeeds, because the sheet's cells are not read before the sheet is looked up;
        // the error appears there and names the reference as written.
        应成功(工作簿::打开(path, book));
        const 工作簿结果 r = book->查找工作表(QStringLiteral("Sheet1"), ws);
        EXPECT_FALSE(r.成功());
        EXPECT_TRUE(r.错误.contains(QStringLiteral("单元格 ") + bad)) << r.错误.toStdString();
    }
}

TEST(WorkbookTest, ALargeSheetIsWrittenInPiecesAndReadsBackWhole)
{
    const int rows = 6000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("大.xlsx"));
    auto book = 工作簿::新建();
    工作表* ws = nullptr;
    应成功(book->查找工作表(QStringLiteral("Sheet1"), ws));
    for (int r = 1; r <= rows; ++r) {
        应成功(ws->写入(r, 1, QStringLiteral("第%1行：一段写得长一些的文字").arg(r)));
        // The products go up to 9000 with at most one decimal, which fits the six significant
        // digits QString::number keeps: 2345 * 1.5 is written as 3517.5.
        应成功(ws->写入(r, 2, QString::number(r * 1.5)));
    }
    应成功(book->保存(path));
    // More than 100 bytes a row on average, which is what makes the part large enough to be
    // written in several pieces.
    EXPECT_GT(部件内容(path, QStringLiteral("xl/worksheets/sheet1.xml")).size(), 600'000);

    const QJsonObject back = 读回工作簿(path);
    const QJsonObject cells = back["sheets"]["Sheet1"]["cells"].toObject();
    EXPECT_EQ(cells.size(), rows * 2);
    // The first row, one from the middle and the last, where a loss at a boundary or at the end
    // would show.
    for (int r : {1, 2345, rows}) {
        EXPECT_EQ(cells[QStringLiteral("A%1").arg(r)]["value"].toString(), QStringLiteral("第%1行：一段写得长一些的文字").arg(r));
        EXPECT_EQ(cells[QStringLiteral("B%1").arg(r)]["value"].toDouble(), r * 1.5);
    }
}

// A worksheet past the limit of a part unpacked whole is read a piece at a time: the export
// clears and writes it again, and another export leaves its rows as they were written.
TEST(WorkbookTest, AWorksheetLargerThanAPartMayUnpackTakesExportsIntoItAndBesideIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("大.xlsx"));
    // 13 characters of three UTF-8 bytes, 50 times over, make 1950 bytes. In 22,000 rows that is
    // about 43 million bytes, well past the 32 MiB a part may unpack to.
    const QString 长文 = QStringLiteral("车位登记记录的一段长备注，").repeated(50);
    QList<QStringList> rows = {{"编号", "备注", "金额"}};
    // The number is padded to six digits, so 22000 becomes P022000.
    for (int r = 1; r <= 22'000; ++r) rows.append({QStringLiteral("P%1").arg(r, 6, 10, QChar(u'0')), 长文 + QString::number(r), "12.5"});
    // A new workbook starts with Sheet1, so the first sheet added is stored as the second
    // worksheet part.
    const QString big = QStringLiteral("xl/worksheets/sheet2.xml");
    auto part = [&](const QString& name) {  // whole, however large
        QString e;
        const auto archive = 压缩包::打开(读文件(path), &e);
        EXPECT_TRUE(archive) << e.toStdString();
        QByteArray all, piece;
        for (int i = 0; archive && i < archive->条目表().size(); ++i) {
            if (archive->条目表()[i].名称 != name) continue;
            // Read in steps of 1 MiB, because unpacking this part in one go would be refused for
            // its size.
            const auto r = archive->逐段读取(i, &e);
            while (r && !r->完() && r->读(piece, 1 << 20, &e)) all += piece;
        }
        return all;
    };

    导出(path, QStringLiteral("大"), rows);
    const QByteArray first = part(big);
    EXPECT_GT(first.size(), 压缩条目大小上限);

    导出(path, QStringLiteral("小"), 小表);  // the large sheet loses its selection, its rows stay
    EXPECT_EQ(part(big), QByteArray(first).replace(R"( tabSelected="1")", ""));

    导出(path, QStringLiteral("大"), rows);  // cleared and written again: as the first time
    EXPECT_EQ(part(big), first);
    // Title and header come first, so record 22000 is in row 22002; finding its code there shows
    // that the end of the sheet was written.
    const qsizetype last = first.indexOf(R"(<c r="A22002")");
    EXPECT_TRUE(last > 0 && first.mid(last, first.indexOf("</c>", last) - last).endsWith("<t>P022000</t></is>"));

    // Writing beside cells kept from the file needs their XML, more than may be held at once.
    const QByteArray before = 读文件(path);
    std::unique_ptr<工作簿> book;
    应成功(工作簿::打开(path, book));
    工作表* ws = nullptr;
    应成功(book->查找工作表(QStringLiteral("大"), ws));
    ASSERT_NE(ws, nullptr);
    // The extent of the sheet is known even though the XML of its cells is too large to be held.
    EXPECT_EQ(ws->已用区域(), (单元格区域{1, 1, 22'002, 3}));
    工作表* small = nullptr;
    应成功(book->查找工作表(QStringLiteral("小"), small));
    ASSERT_NE(small, nullptr);
    // The limit concerns the large sheet only; a small one in the same workbook can still be read.
    EXPECT_EQ(读值(small, 3, 1), QVariant(QStringLiteral("001")));
    // A kept cell whose XML cannot be held is no empty cell: reading it fails.
    QVariant kept = QStringLiteral("untouched");
    const 工作簿结果 read = ws->值(2, 2, kept);
    EXPECT_TRUE(!read.成功() && read.错误.contains(QStringLiteral("保留的单元格超过 32 MiB"))) << read.错误.toStdString();
    // A failed read leaves the caller's variable as it was, so it cannot be mistaken for an empty
    // cell.
    EXPECT_EQ(kept, QVariant(QStringLiteral("untouched")));
    // E1 is outside the stored columns A to C, so the write itself is accepted. The refusal comes
    // with the save, when old and new cells would have to be written together.
    应成功(ws->写入(1, 5, QStringLiteral("旁")));
    const 工作簿结果 r = book->保存(path);
    EXPECT_FALSE(r.成功());
    EXPECT_TRUE(r.错误.contains(QStringLiteral("保留的单元格超过 32 MiB"))) << r.错误.toStdString();
    // The save fails before it touches the file, so the earlier workbook is still complete.
    EXPECT_TRUE(读文件(path) == before);
}
