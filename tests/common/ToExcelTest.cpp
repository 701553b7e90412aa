#include "common/frmToExcel.h"
#include "platform/Browser.h"
#include "platform/FileDialog.h"
#include "platform/Program.h"
#include "platform/Workbook.h"
#include "tests/support/Fixture.h"
#include "tests/support/WorkbookReader.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QTest>

namespace {
// A missing key or a value that is not an array gives an empty list, and an entry that is not a
// string becomes "". That is how a cell without lines compares as four empty border sides.
QStringList 文本列表(const QJsonValue& v)
{
    QStringList list;
    for (const QJsonValue& e : v.toArray()) list.append(e.toString());
    return list;
}

// A file that cannot be opened reads the same as an empty one, so a comparison with known content
// also fails if the file has gone.
QByteArray 读文件(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The old binary workbook format begins with this signature.
const QByteArray 旧式工作簿 = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0');
}  // namespace

// Each test gets its own grid, path and list of opened URLs; messages are collected by the base
// fixture in 消息.
class ToExcelTest : public 数据库测试 {
protected:
    void SetUp() override
    {
        数据库测试::SetUp();
        // The program directory becomes the temporary one, which is also the folder the file
        // dialog is expected to start in.
        设置程序目录(临时目录.path());
        // Returning true tells the window that the file was opened. A test that wants the "no
        // program" message replaces this response with one returning false.
        设置网页响应([this](const QUrl& url) {
            打开的 << url;
            return true;
        });
        路径 = 临时目录.filePath(QStringLiteral("导出.xlsx"));
        建来源表格();
    }

    // The order matters: the window goes first, then the responses that capture this test's
    // objects, and the base fixture last.
    void TearDown() override
    {
        if (窗体已加载<frmToExcel>()) 窗体<frmToExcel>().close();
        // Qt holds back deferred deletions until control returns to an event loop, which a test
        // never does, so they are flushed here while the source grid still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        设置文件对话框响应(nullptr);
        设置网页响应(nullptr);
        设置程序目录({});
        数据库测试::TearDown();
    }

    // A report grid as the callers hand it over: two header rows (a group "收费" over three
    // amount columns, "编号" repeated in both rows), three data rows and a hidden key column.
    void 建来源表格()
    {
        来源 = std::make_unique<FlexGrid>();
        来源->setRows(5);
        来源->setFixedRows(2);
        // Each part between bars is one column: "<" aligns left, ">" aligns right, and the text
        // becomes the heading in row 0. The empty part after the last bar makes the sixth column,
        // the key. The alignment also matters to the export, where left columns come out as text
        // and right ones as numbers.
        来源->setFormatString(QStringLiteral("<编号|>收费|>收费|>收费|<备注|"));
        const QList<QStringList> rows = {
            {"编号", "应收", "实收", "欠费", "说明", ""},
            {"001", "120.50", "100", "20.5", "月租", "17"},
            {"010", "0", "1,234.5", "", "", "18"},
            {"A-3", "-5", "", "", "临时", "19"},
        };
        // Row 0 already has its headings from the format string, so the first list lands in row 1
        // as the second header row and the data starts in row 2.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 6; ++c) 来源->setTextMatrix(r + 1, c, rows[r][c]);
        // Widths are in twips. The first two are traced into the workbook's column widths, and the
        // zero hides the key column.
        来源->setColWidth(0, 1200);
        来源->setColWidth(1, 850);
        来源->setColWidth(5, 0);
    }

    // Opens the window as a caller does, with the path typed in.
    frmToExcel& 打开窗口(const QString& 表名 = QStringLiteral("车位清单"), const QString& path = QString())
    {
        frmToExcel& w = 窗体<frmToExcel>();
        // The Tag ends up as the second title line, in A2 of the exported sheet.
        w.Tag = QStringLiteral("2026年12月");
        w.Config(来源.get(), 表名, QStringLiteral("车位登记记录"));
        w.Show();
        // Null and empty differ here: leaving the argument out gives a null string and the default
        // path, while QStringLiteral("") is empty but not null and leaves the box blank.
        w.Text1[0]->setText(path.isNull() ? 路径 : path);
        return w;
    }

    static void 确定(frmToExcel& w) { QTest::mouseClick(w.Command2, Qt::LeftButton); }

    // Clicks the mark cell (row 1) of a column; twice for a double click.
    static void 点击标记(frmToExcel& w, int c, bool twice = false)
    {
        FlexGrid* g = w.Grid1;
        // A cell scrolled out of sight has a rectangle outside the viewport, and a click there
        // would miss it.
        g->scrollTo(g->model()->index(1, c));
        const QPoint at = g->visualRect(g->model()->index(1, c)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        // A double click reaches the grid as an ordinary click followed by the double-click event,
        // so marking runs first and unmarking has to win.
        if (twice) {
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
        }
    }

    // A sheet that is not in the book gives an empty object, in which every "does not contain"
    // check passes. Pair such checks with one for a value that must be there.
    static QJsonObject 表(const QJsonObject& book, const QString& name) { return book["sheets"][name].toObject(); }

    // Owned by the fixture; the window only receives the raw pointer through Config.
    std::unique_ptr<FlexGrid> 来源;
    QString 路径;
    // URLs the window asked to have opened, in order; empty when the opening box was not ticked or
    // nothing was written.
    QList<QUrl> 打开的;
};

TEST(RangeNomTest, ColumnLettersRunFromAToEZAndStopAt156)
{
    // The column is counted from 0. Column 155 is 5 * 26 + 25, the fifth letter and then the last
    // one, so "EZ"; one letter plus the pairs from AA to EZ make 26 + 5 * 26 = 156 names, and
    // column 156 gets an empty string.
    const std::pair<int, const char*> cases[] = {{0, "A4"},   {1, "B4"},    {25, "Z4"},   {26, "AA4"}, {51, "AZ4"},
                                                 {52, "BA4"}, {130, "EA4"}, {155, "EZ4"}, {156, ""},   {300, ""}};
    for (const auto& [c, name] : cases) EXPECT_EQ(frmToExcel::RangeNom(c, 4), QString::fromLatin1(name)) << c;
    // 27 is 1 * 26 + 1, hence "AB". The row is appended as given, here the last row an .xlsx sheet
    // can have.
    EXPECT_EQ(frmToExcel::RangeNom(27, 1048576), "AB1048576");
}

TEST_F(ToExcelTest, ConfigShowsEveryHeaderMarkedButTheKeyColumnAndKeepsThePath)
{
    frmToExcel& w = 窗体<frmToExcel>();
    // Typed before Config runs, so the check further down shows that Config fills in title and
    // sheet name but leaves the path alone.
    w.Text1[0]->setText(QStringLiteral("/tmp/上次.xlsx"));
    w.Config(来源.get(), QStringLiteral("车位清单"), QStringLiteral("车位登记记录"));
    w.Show();
    QStringList headers, marks;
    for (int c = 0; c < w.Grid1->Cols(); ++c) {
        headers << w.Grid1->TextMatrix(0, c);
        marks << w.Grid1->TextMatrix(1, c);
    }
    // The two header rows are folded into one text: the group with the lower heading in brackets,
    // or the plain text where both rows say the same, as for 编号.
    EXPECT_EQ(headers, QStringList({"编号", "收费(应收)", "收费(实收)", "收费(欠费)", "备注(说明)", ""}));
    EXPECT_EQ(marks, QStringList({"√", "√", "√", "√", "√", ""}));
    EXPECT_EQ(w.Grid1->ColWidth(5), 0);
    // In the source, column 1 is narrower than column 0 (850 against 1200). Here it is wider, so
    // the widths are not simply copied from the source.
    EXPECT_GT(w.Grid1->ColWidth(1), w.Grid1->ColWidth(0));
    EXPECT_EQ(w.Text1[0]->text(), "/tmp/上次.xlsx");
    EXPECT_EQ(w.Text1[1]->text(), "车位登记记录");
    EXPECT_EQ(w.Text1[2]->text(), "车位清单");
    EXPECT_TRUE(消息.消息列表.isEmpty());

    // A double click unmarks (its first click marks); a click marks again and centres the column.
    点击标记(w, 4, true);
    EXPECT_EQ(w.Grid1->TextMatrix(1, 4), "");
    点击标记(w, 3);
    EXPECT_EQ(w.Grid1->TextMatrix(1, 3), "√") << "a marked column stays marked";
    点击标记(w, 4);
    EXPECT_EQ(w.Grid1->TextMatrix(1, 4), "√");
    EXPECT_EQ(w.Grid1->ColAlignment(4), flexAlignCenterCenter);
}

TEST_F(ToExcelTest, ExportWritesTitlesHeadersMergesFormatsBordersFontsAndWidths)
{
    frmToExcel& w = 打开窗口();
    // Asks for the workbook to be opened after the export; without the tick the opener is not
    // called.
    w.Check1->setChecked(true);
    确定(w);
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    // From here on w refers to a window that has closed and must not be used.
    EXPECT_FALSE(窗体已加载<frmToExcel>()) << "the window closes once the workbook is written";
    EXPECT_EQ(打开的, QList<QUrl>({QUrl::fromLocalFile(路径)}));

    const QJsonObject book = 读回工作簿(路径);
    EXPECT_EQ(文本列表(book["sheetnames"]), QStringList({"Sheet1", "车位清单"}));
    const QJsonObject sheet = 表(book, QStringLiteral("车位清单"));
    // The three title lines span the five marked columns. A4:A5 joins because 编号 stands in both
    // header rows, B4:D4 because 收费 repeats across; 备注 over 说明 differ and stay apart.
    EXPECT_EQ(文本列表(sheet["merges"]), QStringList({"A1:E1", "A2:E2", "A3:E3", "A4:A5", "B4:D4"}));
    // 100 twips make one character and 0.7109375 is added on top: 1200 gives 12 + 0.7109375, and
    // 850 gives 8.5 + 0.7109375 = 9.2109375.
    EXPECT_DOUBLE_EQ(sheet["widths"][QStringLiteral("A")][QStringLiteral("width")].toDouble(), 12.7109375);  // 1200 twips: 12 characters
    EXPECT_DOUBLE_EQ(sheet["widths"][QStringLiteral("B")][QStringLiteral("width")].toDouble(), 9.2109375);   // 850 twips
    EXPECT_FALSE(sheet["widths"].toObject().contains("F"));

    struct 期望 {
        const char* 名;
        // Kept as a JSON value so that the text "001" and a number cannot pass for each other.
        QJsonValue 值;
        const char* 类型;
        const char* 格式;
        double 字号;
        // nullptr turns into a null string, which equals the empty text read from a cell that has
        // no horizontal alignment.
        const char* 水平;
    };
    // The number format follows the source column, headings included: B5 is text yet carries the
    // amount format. In an amount column "1,234.5" loses its separator and becomes 1234.5, and the
    // empty D7 becomes an empty cell rather than 0 or "". In a text column "001" and "010" keep
    // their zeros.
    const 期望 cases[] = {
        {"A1", "车位登记记录", "s", "General", 18, "center"},
        {"A2", "2026年12月", "s", "General", 12, "center"},
        {"A3", "打印日期：2026年12月17日", "s", "General", 10, "right"},
        {"A4", "编号", "s", "@", 10.5, "center"},
        {"B4", "收费", "s", "0.00_ ", 10.5, "center"},
        {"E4", "备注", "s", "@", 10.5, "center"},
        {"B5", "应收", "s", "0.00_ ", 10.5, nullptr},
        {"E5", "说明", "s", "@", 10.5, nullptr},
        {"A6", "001", "s", "@", 10.5, nullptr},
        {"B6", 120.5, "n", "0.00_ ", 10.5, nullptr},
        {"D6", 20.5, "n", "0.00_ ", 10.5, nullptr},
        {"A7", "010", "s", "@", 10.5, nullptr},
        {"C7", 1234.5, "n", "0.00_ ", 10.5, nullptr},
        {"D7", QJsonValue::Null, "n", "0.00_ ", 10.5, nullptr},
        {"B8", -5, "n", "0.00_ ", 10.5, nullptr},
        {"E8", "临时", "s", "@", 10.5, nullptr},
    };
    const QJsonObject cells = sheet["cells"].toObject();
    for (const 期望& e : cases) {
        SCOPED_TRACE(e.名);
        const QJsonObject c = cells[QString::fromLatin1(e.名)].toObject();
        // A cell that is absent reads as undefined, which is not equal to null, so D7 has to exist
        // in the sheet although it has no value.
        EXPECT_EQ(c["value"], e.值);
        EXPECT_EQ(c["type"].toString(), QString::fromLatin1(e.类型));
        EXPECT_EQ(c["format"].toString(), QString::fromLatin1(e.格式));
        EXPECT_DOUBLE_EQ(c["font"].toDouble(), e.字号);
        EXPECT_EQ(c["h"].toString(), QString::fromLatin1(e.水平));
    }
    for (const char* name : {"A1", "A3", "B4"}) EXPECT_EQ(cells[name][QStringLiteral("v")].toString(), "center") << name;
    // The header and data block has thin lines round every cell, and nothing of the key column.
    // (The reader gives the inner cells of a merged area only the area's outline.)
    for (int r = 4; r <= 8; ++r)
        for (char col = 'A'; col <= 'E'; ++col) {
            const QString name = QString(QChar(col)) + QString::number(r);
            if (name == "C4" || name == "D4" || name == "A5") continue;
            EXPECT_EQ(文本列表(cells[name][QStringLiteral("border")]), QStringList({"thin", "thin", "thin", "thin"})) << name.toStdString();
        }
    EXPECT_EQ(文本列表(cells["A3"][QStringLiteral("border")]), QStringList({"", "", "", ""}));
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        EXPECT_FALSE(it.key().startsWith('F')) << it.key().toStdString();
        EXPECT_NE(it.value()[QStringLiteral("value")], QJsonValue("17"));
    }
}

TEST_F(ToExcelTest, ExportingAgainIntoTheSheetReplacesItWhereverTheOldContentBegan)
{
    // A workbook whose sheet holds content that begins far from A1.
    {
        // The block ends before the export starts, so the old workbook object is released and only
        // the saved file remains. Cells are given as row, column: (3, 3) is C3, (12, 8) is H12,
        // and the merge covers C3:F3.
        auto old = 工作簿::新建();
        工作表* ws = nullptr;
        ASSERT_TRUE(old->添加工作表(QStringLiteral("车位清单"), ws));
        ASSERT_TRUE(ws->写入(3, 3, QStringLiteral("旧标题")));
        ASSERT_TRUE(ws->合并({3, 3, 3, 6}));
        ASSERT_TRUE(ws->写入(12, 8, QStringLiteral("旧数据")));
        ASSERT_TRUE(ws->设置边框({12, 8, 12, 8}));
        ASSERT_TRUE(old->保存(路径));
    }
    确定(打开窗口());
    ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    QJsonObject sheet = 表(读回工作簿(路径), QStringLiteral("车位清单"));
    EXPECT_FALSE(sheet["cells"].toObject().contains("H12"));
    EXPECT_FALSE(文本列表(sheet["merges"]).contains("C3:F3"));
    // Proves that the new content starts at A1 and that the two checks above were not passed by an
    // empty sheet.
    EXPECT_EQ(sheet["cells"][QStringLiteral("A6")][QStringLiteral("value")], "001");

    // The second time with the 备注 column unmarked: its old cells go, no sheet is added.
    frmToExcel& w = 打开窗口();
    // The earlier window closed after its export, and Config marks every visible column afresh, so
    // 备注 has to be unmarked in this one.
    点击标记(w, 4, true);
    确定(w);
    ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    EXPECT_TRUE(打开的.isEmpty()) << "the workbook is opened only when asked";
    const QJsonObject book = 读回工作簿(路径);
    EXPECT_EQ(文本列表(book["sheetnames"]), QStringList({"Sheet1", "车位清单"}));
    sheet = 表(book, QStringLiteral("车位清单"));
    EXPECT_EQ(文本列表(sheet["merges"]), QStringList({"A1:D1", "A2:D2", "A3:D3", "A4:A5", "B4:D4"}));
    for (const QString& name : sheet["cells"].toObject().keys()) EXPECT_FALSE(name.startsWith('E')) << name.toStdString();
    EXPECT_DOUBLE_EQ(sheet["cells"][QStringLiteral("C7")][QStringLiteral("value")].toDouble(), 1234.5);
}

TEST_F(ToExcelTest, ANewSheetGoesAfterTheLastAndTheOtherSheetsKeepTheirContent)
{
    用openpyxl建工作簿(路径);
    // Taken before the export, as the measure for everything that must not change.
    const QJsonObject before = 读回工作簿(路径);
    确定(打开窗口(QStringLiteral("车位清单")));
    ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    const QJsonObject after = 读回工作簿(路径);
    EXPECT_EQ(文本列表(after["sheetnames"]), QStringList({"往来", "Second", "车位清单"}));
    for (const char* name : {"往来", "Second"}) {
        QJsonObject was = 表(before, name), now = 表(after, name);
        // The export makes its own sheet the only selected tab, so this flag may differ; all the
        // rest of the sheet is compared as a whole.
        was.remove("selected");
        now.remove("selected");
        EXPECT_EQ(now, was) << name;
    }
    // Only the sheet list, its relationships, the content types, the styles and the tab selection
    // of the sheet that was selected ("往来") may change.
    const QStringList mayChange = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "[Content_Types].xml", "xl/styles.xml",
                                   "xl/worksheets/sheet1.xml"};
    const QJsonObject partsBefore = before["parts"].toObject();
    // Keeps the loop below from passing because the part it is mainly about is missing from the
    // snapshot.
    ASSERT_TRUE(partsBefore.contains("xl/worksheets/sheet2.xml"));
    for (const QString& part : partsBefore.keys())
        if (!mayChange.contains(part)) {
            EXPECT_EQ(after["parts"][part], partsBefore[part]) << part.toStdString();
        }
    EXPECT_EQ(表(after, QStringLiteral("车位清单"))[QStringLiteral("cells")][QStringLiteral("A1")][QStringLiteral("value")], "车位登记记录");
}

// A U+FEFF is a character of the user's file like any other: a sheet named with one in front
// stays apart from the sheet of the name without it, and its texts keep theirs.
TEST_F(ToExcelTest, AnExportKeepsEveryU_FEFFOfTheUsersWorkbook)
{
    const QString marked = QStringLiteral("\uFEFF车位");
    用openpyxl建带BOM工作簿(路径);
    const QJsonObject before = 读回工作簿(路径);
    // Checks the starting point: two sheets whose names differ only by the leading mark. If
    // reading dropped it, the names would coincide and the export could hit the wrong sheet.
    ASSERT_EQ(文本列表(before["sheetnames"]), QStringList({marked, "车位"}));
    确定(打开窗口(QStringLiteral("车位")));
    ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    const QJsonObject after = 读回工作簿(路径);
    EXPECT_EQ(文本列表(after["sheetnames"]), QStringList({marked, "车位"}));
    QJsonObject was = 表(before, marked), now = 表(after, marked);
    was.remove("selected");
    now.remove("selected");
    EXPECT_EQ(now, was);
    // The mark sits inside a text that also has an ampersand, so it has to survive together with
    // XML escaping.
    EXPECT_EQ(now[QStringLiteral("cells")][QStringLiteral("A1")][QStringLiteral("value")], QStringLiteral("R&\uFEFFD"));
    EXPECT_EQ(表(after, QStringLiteral("车位"))[QStringLiteral("cells")][QStringLiteral("A1")][QStringLiteral("value")], "车位登记记录");
}

TEST_F(ToExcelTest, AnExportThatFailsTellsWhyKeepsTheWindowAndLeavesTheFileAsItWas)
{
    struct 例 {
        const char* 名;
        // Runs on the open window just before the export button is pressed.
        std::function<void(frmToExcel&)> 准备;
        // nullopt means that no file exists beforehand, and then none may exist afterwards either.
        std::optional<QByteArray> 原文件;  // at the path before
        QString 说明;    // part of the reason shown
    };
    // The causes are of different kinds: the existing file is not in the right format, a slash is
    // not allowed in a sheet name, and no column is left to write. The last case unmarks columns 0
    // to 4 only, as the key column never has a mark.
    const QList<例> cases = {
        {"old binary workbook at the path", [](frmToExcel&) {}, 旧式工作簿, "不是 .xlsx 工作簿"},
        {"a sheet name spreadsheets refuse", [](frmToExcel& w) { w.Text1[2]->setText("车位/清单"); }, std::nullopt, "车位/清单"},
        {"no column marked",
         [](frmToExcel& w) {
             for (int c = 0; c < 5; ++c) 点击标记(w, c, true);
         },
         std::nullopt, "没有要输出的列"},
    };
    for (const 例& e : cases) {
        SCOPED_TRACE(e.名);
        QFile::remove(路径);
        if (e.原文件) {
            QFile f(路径);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*e.原文件);
        }
        消息.消息列表.clear();
        // After a failure the window is still loaded, so from the second case on this sets up the
        // same window again and Config puts back the marks and the sheet name.
        frmToExcel& w = 打开窗口();
        e.准备(w);
        // Read after the preparation, because one case changes the name and it is the changed one
        // that must stay in the box.
        const QString sheetName = w.Text1[2]->text();
        确定(w);
        ASSERT_EQ(消息.消息列表.size(), 1);
        EXPECT_TRUE(消息.消息列表[0].文本.startsWith("输出到Execl失败: ")) << 消息.消息列表[0].文本.toStdString();
        EXPECT_TRUE(消息.消息列表[0].文本.contains(e.说明)) << 消息.消息列表[0].文本.toStdString();
        EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
        ASSERT_TRUE(窗体已加载<frmToExcel>());
        EXPECT_EQ(w.Text1[0]->text(), 路径);
        EXPECT_EQ(w.Text1[2]->text(), sheetName);
        if (e.原文件) EXPECT_EQ(读文件(路径), *e.原文件);
        else EXPECT_FALSE(QFile::exists(路径)) << "no empty workbook is left behind";
    }
    EXPECT_TRUE(打开的.isEmpty());
}

TEST_F(ToExcelTest, MoreThan156MarkedColumnsFailWithoutWritingAndExactly156Export)
{
    // 157 runs first, so the check that no file exists is not disturbed by the successful export
    // with 156.
    for (int cols : {157, 156}) {
        SCOPED_TRACE(cols);
        // The replaced grid is destroyed here while the window of the previous pass may still be
        // loaded; Config then gives that window the new one.
        来源 = std::make_unique<FlexGrid>();
        来源->setRows(2);
        来源->setCols(cols);
        for (int c = 0; c < cols; ++c) {
            来源->setTextMatrix(0, c, QStringLiteral("列%1").arg(c + 1));
            来源->setTextMatrix(1, c, QString::number(c));
        }
        消息.消息列表.clear();
        确定(打开窗口(QStringLiteral("宽表")));
        if (cols == 157) {
            EXPECT_EQ(消息.文本(), QStringList({"输出到Execl失败: 输出的列超过 156 列"}));
            EXPECT_FALSE(QFile::exists(路径));
            continue;
        }
        ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
        const QJsonObject cells = 表(读回工作簿(路径), QStringLiteral("宽表"))[QStringLiteral("cells")].toObject();
        // Zero-based column 155 is EZ, the last name RangeNom can give. This grid has a single
        // header row, so headings stand in row 4 and data begins in row 5, not in row 6 as with
        // the fixture's grid.
        EXPECT_EQ(cells["EZ4"][QStringLiteral("value")], "列156");
        EXPECT_EQ(cells["EZ5"][QStringLiteral("value")], 155);
    }
}

TEST_F(ToExcelTest, AnEmptyTitleOrSheetNameOrPathIsRefusedBeforeAnythingIsWritten)
{
    // Box 1 holds the title and box 2 the sheet name; both are refused with the same text, without
    // icon or caption.
    for (int field : {1, 2}) {
        消息.消息列表.clear();
        frmToExcel& w = 打开窗口();
        w.Text1[field]->clear();
        确定(w);
        ASSERT_EQ(消息.消息列表.size(), 1) << field;
        EXPECT_EQ(消息.消息列表[0].文本, "请输入标题内容");
        EXPECT_EQ(消息.消息列表[0].图标, 0);
        EXPECT_EQ(消息.消息列表[0].标题, "");
        EXPECT_TRUE(窗体已加载<frmToExcel>());
    }

    // One message for an empty path, not a second one that fails without a reason.
    消息.消息列表.clear();
    确定(打开窗口(QStringLiteral("车位清单"), QStringLiteral("")));
    ASSERT_EQ(消息.消息列表.size(), 1) << 消息.文本().join('\n').toStdString();
    EXPECT_EQ(消息.消息列表[0].文本, "请确定输出的文件名");
    EXPECT_EQ(消息.消息列表[0].标题, 程序名);
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_TRUE(窗体已加载<frmToExcel>());
    EXPECT_FALSE(QFile::exists(路径));
}

TEST_F(ToExcelTest, ACallerGridClosedBeforeTheExportFailsInsteadOfBeingRead)
{
    frmToExcel& w = 打开窗口();
    // Destroys the grid while the window still refers to it. The window has to notice this itself,
    // as nothing else tells it.
    来源.reset();
    确定(w);
    EXPECT_EQ(消息.文本(), QStringList({"输出到Execl失败: 要输出的表格已关闭"}));
    EXPECT_FALSE(QFile::exists(路径));
}

TEST_F(ToExcelTest, TheFileDialogFillsThePathAndACancelKeepsIt)
{
    QList<文件对话框请求> asked;
    const QString typed = 临时目录.filePath(QStringLiteral("月报"));
    // Used up one per press: a chosen path, a cancelled dialog, and a name without an extension.
    QList<std::optional<QString>> answers = {路径, std::nullopt, typed};
    设置文件对话框响应([&](const 文件对话框请求& r) {
        asked << r;
        return answers.takeFirst();
    });
    frmToExcel& w = 打开窗口(QStringLiteral("车位清单"), QStringLiteral(""));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(w.Text1[0]->text(), 路径);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(w.Text1[0]->text(), 路径);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(w.Text1[0]->text(), typed + ".xlsx") << "a name typed without an extension gets the workbook's";
    ASSERT_EQ(asked.size(), 3);
    // Only the first request is examined; the path box was still blank then, so no file name was
    // suggested.
    EXPECT_EQ(asked[0].筛选, "Excel Flie *.xlsx (*.xlsx);;All flie *.* (*.*)");
    EXPECT_EQ(asked[0].初始目录, 临时目录.path());
    EXPECT_EQ(asked[0].文件名, "");
}

TEST_F(ToExcelTest, EveryWorkbookOpensOnTheExportedSheetNewOrExisting)
{
    // A name typed without an extension is written with the workbook's.
    确定(打开窗口(QStringLiteral("车位清单"), 临时目录.filePath(QStringLiteral("新"))));
    ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    // The extension is added before writing, so nothing may appear under the bare name.
    EXPECT_FALSE(QFile::exists(临时目录.filePath(QStringLiteral("新"))));
    QJsonObject book = 读回工作簿(临时目录.filePath(QStringLiteral("新.xlsx")));
    EXPECT_EQ(文本列表(book["sheetnames"]), QStringList({"Sheet1", "车位清单"}));
    EXPECT_EQ(book["active"].toString(), "车位清单");
    EXPECT_TRUE(表(book, QStringLiteral("车位清单"))["selected"].toBool());
    EXPECT_FALSE(表(book, QStringLiteral("Sheet1"))["selected"].toBool()) << "one selected tab, not a group";

    // A workbook that opened on "往来": into a new sheet, then into its other existing sheet.
    用openpyxl建工作簿(路径);
    const QJsonObject before = 读回工作簿(路径);
    ASSERT_EQ(before["active"].toString(), "往来");
    // The first pass adds a sheet, the second writes over one that exists. Both are compared with
    // the snapshot taken before either.
    for (const char* sheet : {"车位清单", "Second"}) {
        SCOPED_TRACE(sheet);
        确定(打开窗口(QString::fromUtf8(sheet)));
        ASSERT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
        book = 读回工作簿(路径);
        EXPECT_EQ(book["active"].toString(), QString::fromUtf8(sheet));
        QStringList selected;
        // Collecting every selected tab shows that the earlier one was deselected, not merely that
        // the new one was selected.
        for (const QString& name : 文本列表(book["sheetnames"]))
            if (表(book, name)["selected"].toBool()) selected << name;
        EXPECT_EQ(selected, QStringList{QString::fromUtf8(sheet)});
        EXPECT_EQ(表(book, QStringLiteral("往来"))["cells"], 表(before, QStringLiteral("往来"))["cells"]);
    }
}

TEST_F(ToExcelTest, ANameOfTheOldKindIsWrittenAsXlsxAndTheMessageNamesTheFileWritten)
{
    // Beside the name typed, an old binary workbook that the export must leave alone.
    {
        QFile old(临时目录.filePath(QStringLiteral("旧.xls")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(旧式工作簿);
    }
    // Replaces the fixture's response: it still records the URL but reports that the file could
    // not be opened.
    设置网页响应([this](const QUrl& url) {
        打开的 << url;
        return false;  // no program for the file
    });
    // Covers an old extension in either case, none at all and the right one. Two of the names lead
    // to 月报.xlsx, so the third pass exports into the file written by the second.
    const std::pair<const char*, const char*> cases[] = {
        {"旧.xls", "旧.xlsx"}, {"月报.XLS", "月报.xlsx"}, {"月报", "月报.xlsx"}, {"年报.xlsx", "年报.xlsx"}};
    for (const auto& [typed, written] : cases) {
        SCOPED_TRACE(typed);
        消息.消息列表.clear();
        打开的.clear();
        const QString file = 临时目录.filePath(QString::fromUtf8(written));
        frmToExcel& w = 打开窗口(QStringLiteral("车位清单"), 临时目录.filePath(QString::fromUtf8(typed)));
        w.Check1->setChecked(true);
        确定(w);
        // Failing to open the file does not undo the export: the message names the path really
        // written, not the one typed, and the window still closes.
        EXPECT_EQ(消息.文本(), QStringList{QStringLiteral("已输出到") + file + QStringLiteral("，但找不到打开它的程序")});
        ASSERT_EQ(消息.消息列表.size(), 1);
        EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
        EXPECT_EQ(打开的, QList<QUrl>{QUrl::fromLocalFile(file)});
        EXPECT_FALSE(窗体已加载<frmToExcel>()) << "the workbook was written";
        EXPECT_EQ(表(读回工作簿(file), QStringLiteral("车位清单"))["cells"][QStringLiteral("A6")][QStringLiteral("value")], "001");
    }
    EXPECT_EQ(读文件(临时目录.filePath(QStringLiteral("旧.xls"))), 旧式工作簿);
    EXPECT_FALSE(QFile::exists(临时目录.filePath(QStringLiteral("月报.XLS"))));
    EXPECT_FALSE(QFile::exists(临时目录.filePath(QStringLiteral("月报"))));
}
