/*
 * Checks where 窗体居中 puts windows and how 自动列宽 and 加宽列 size grid columns. The window tests run in
 * an 800 by 600 MDI area that the fixture registers as the main work area and withdraws
 * afterwards. The column tests expect the width of the widest text plus 90, measured in the font
 * of the window passed in, not the grid's. The last two use random texts in several fonts: one
 * holds the upper bound of 文本宽度表 against the measured width, the other holds the fitted columns
 * against measuring each text.
 */
#include "common/Layout.h"
#include "platform/Forms.h"
#include "platform/Twips.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {
class 小窗体 : public 窗体基类 {
public:
    小窗体() { setFixedSize(300, 200); }
    void Form_Load() override { 窗体居中(this); }
};

// Uses resize and not a fixed size, so centring that also changed the size would be noticed.
class 可调窗体 : public 窗体基类 {
public:
    可调窗体() { resize(500, 300); }
    void Form_Load() override { 窗体居中(this); }
};

// Centres itself in Form_Activate instead of Form_Load, and at 1200 pixels is wider than the 800
// pixel area.
class 大窗体 : public 窗体基类 {
public:
    大窗体() { setFixedSize(1200, 200); }
    void Form_Activate() override { 窗体居中(this); }
};

class 窗体居中测试 : public ::testing::Test {
protected:
    void SetUp() override
    {
        area.resize(800, 600);
        area.show();
        // 窗体居中 gets only the window as its argument and finds the area through this registration,
        // so it must be made before a form is shown.
        设置主窗口工作区(&area);
    }
    void TearDown() override
    {
        // The order matters: close the child windows, let the events this causes run while the
        // area is still registered, then withdraw the pointer. The area dies with the fixture, and
        // a registration left behind would dangle.
        area.closeAllSubWindows();
        QApplication::processEvents();
        设置主窗口工作区(nullptr);
    }
    QMdiArea area;
};
}  // namespace

TEST_F(窗体居中测试, AChildWindowCentredAtLoadAppearsInTheMiddleOfTheArea)
{
    小窗体& f = 窗体<小窗体>();
    f.Show();
    // A form shown in the area sits inside a QMdiSubWindow. That frame is what gets placed, so the
    // test measures the frame and not the form.
    auto* sub = qobject_cast<QMdiSubWindow*>(f.parentWidget());
    ASSERT_NE(sub, nullptr);
    const QSize client = area.viewport()->size();
    // Computed in twips and turned back into pixels at the end, as an odd gap has no whole half in
    // pixels and the conversion decides how it rounds.
    EXPECT_EQ(sub->x(), 缇转像素((像素转缇(client.width()) - 像素转缇(sub->width())) / 2));
    EXPECT_EQ(sub->y(), 缇转像素((像素转缇(client.height()) - 像素转缇(sub->height())) / 2));
}

TEST_F(窗体居中测试, AResizableWindowIsCentredAtItsOwnSize)
{
    可调窗体& f = 窗体<可调窗体>();
    f.Show();
    auto* sub = qobject_cast<QMdiSubWindow*>(f.parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(f.size(), QSize(500, 300));
    const QSize client = area.viewport()->size();
    EXPECT_EQ(sub->x(), 缇转像素((像素转缇(client.width()) - 像素转缇(sub->width())) / 2));
    EXPECT_EQ(sub->y(), 缇转像素((像素转缇(client.height()) - 像素转缇(sub->height())) / 2));
}

TEST_F(窗体居中测试, AWindowWiderThanTheAreaOpensAtItsLeftEdgeAndTheAreaScrollsToItsRightEnd)
{
    大窗体& f = 窗体<大窗体>();
    f.Show();
    auto* sub = qobject_cast<QMdiSubWindow*>(f.parentWidget());
    ASSERT_NE(sub, nullptr);
    // Centring would give about (800 - 1200) / 2 = -200 and hide the left edge, so x is held at 0.
    EXPECT_EQ(sub->x(), 0);
    EXPECT_EQ(sub->y(), 缇转像素((像素转缇(area.viewport()->height()) - 像素转缇(sub->height())) / 2)) << "centred where it fits";
    // Pending events run before the scroll range is read. The range must cover at least the part
    // of the window that does not fit.
    QApplication::processEvents();
    EXPECT_GE(area.horizontalScrollBar()->maximum(), sub->width() - area.viewport()->width());
}

TEST_F(窗体居中测试, AFreeStandingWindowIsPlacedOverTheAreaInsideTheScreen)
{
    QWidget w;
    w.resize(200, 100);
    窗体居中(&w);
    // A free window is placed in screen coordinates. Subtracting the viewport's global origin
    // turns them into a place within the area, and the halving is done in pixels here.
    const QPoint origin = area.viewport()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(w.x() - origin.x(), (area.viewport()->width() - w.frameGeometry().width()) / 2);
    EXPECT_EQ(w.y() - origin.y(), (area.viewport()->height() - w.frameGeometry().height()) / 2);

    const QRect room = area.screen()->availableGeometry();
    QWidget big;
    // Exceeds the usable screen by 200 by 100 pixels, so moving the window is not enough to bring
    // all of it into view.
    big.resize(room.size() + QSize(200, 100));
    窗体居中(&big);
    EXPECT_EQ(big.frameGeometry(), room) << "shrunk to the screen, its top left corner on it";
}

TEST(列宽测试, AutoWidthFitsEachColumnToItsWidestTextHeadersIncluded)
{
    QWidget frm;
    QFont font = frm.font();
    // Only frm gets the 15 point font. The grid keeps its own, so the expected widths come out
    // only if the text is measured in the font of the window passed in.
    font.setPointSize(15);
    frm.setFont(font);
    FlexGrid g;
    g.setCols(4);
    g.setRows(3);
    // The signs give the alignment: < left, > right, ^ centre, with | between columns. The last
    // column has an empty header.
    g.setFormatString("<车库编号及名称|>金额|^选择|");
    g.setTextMatrix(1, 0, "1");
    g.setTextMatrix(2, 1, "123456789.00");
    g.setTextMatrix(1, 2, "√");
    // Set after the format string, which brings alignments of its own. 777 is a marker that must
    // be found unchanged.
    g.setFixedAlignment(2, flexAlignGeneral);
    g.setColWidth(2, 777);

    自动列宽(g, &frm);
    EXPECT_EQ(g.ColWidth(0), TextWidth(font, "车库编号及名称") + 90) << "the header is the widest";
    EXPECT_EQ(g.ColWidth(1), TextWidth(font, "123456789.00") + 90);
    EXPECT_EQ(g.ColWidth(2), 777) << "general fixed alignment keeps the width";
    EXPECT_EQ(g.ColWidth(3), 90) << "an empty column";
}

TEST(列宽测试, RowWideningOnlyGrowsAndLeavesHiddenColumnsHidden)
{
    QWidget frm;
    FlexGrid g;
    g.setCols(4);
    g.setRows(2);
    // The trailing blanks make column 1 wide from the start, so the single character put in it
    // below would shrink it if widening also narrowed.
    g.setFormatString("<序 |<产权人                  |<电话|");
    // Width 0 hides a column. It must stay 0 although the text put in it needs room.
    g.setColWidth(3, 0);
    const int wide = g.ColWidth(1);
    g.setTextMatrix(1, 0, "1");
    g.setTextMatrix(1, 1, "张");
    g.setTextMatrix(1, 2, "13800000000 13900000000");
    g.setTextMatrix(1, 3, "ZH0001");
    加宽列(g, 1, &frm);
    EXPECT_EQ(g.ColWidth(1), wide) << "widths only grow";
    EXPECT_EQ(g.ColWidth(2), TextWidth(frm.font(), "13800000000 13900000000") + 90);
    EXPECT_EQ(g.ColWidth(3), 0);

    g.setTextMatrix(1, 0, "123456789012345");
    // The last two arguments limit the work to columns 1 to 2. Column 0 now holds a text wider
    // than its header but keeps the header's width, which came from the format string and so is
    // measured in the grid's own font.
    加宽列(g, 1, &frm, 1, 2);
    EXPECT_EQ(g.ColWidth(0), TextWidth(g.font(), "序 ") + 90) << "outside the range";
}

TEST(列宽测试, WidthsFollowTheWindowsFontWhenItChangesAndMultiLineTextsTheirWidestLine)
{
    QWidget frm;
    FlexGrid g;
    g.setCols(2);
    g.setRows(2);
    const QString texts[] = {"车库编号及名称", "短\n较长的第二行文本"};
    for (int c = 0; c < 2; ++c) {
        g.setTextMatrix(1, c, texts[c]);
        // Starts far narrower than the texts, so the first widening has to act.
        g.setColWidth(c, 15);
    }
    // The second column is expected at the width of its longer line, not of both lines end to end.
    auto expect = [&](const QFont& font, const char* when) {
        EXPECT_EQ(g.ColWidth(0), TextWidth(font, texts[0]) + 90) << when;
        EXPECT_EQ(g.ColWidth(1), TextWidth(font, "较长的第二行文本") + 90) << when;
    };
    加宽列(g, 1, &frm);
    expect(frm.font(), "first fit");

    QFont big = frm.font();
    // The window and the texts stay the same and only the font changes, so widths remembered from
    // the old font would now be too small.
    big.setPointSize(big.pointSize() * 2);
    frm.setFont(big);
    加宽列(g, 1, &frm);
    expect(big, "widened again in the larger font");

    QFont small = big;
    // Widening never narrows a column, so the step down to the small font needs 自动列宽, which fits
    // from scratch.
    small.setPointSize(6);
    frm.setFont(small);
    自动列宽(g, &frm);
    expect(small, "fitted in the smaller font");
}

TEST(列宽测试, FittingAgainAfterTheTextsChangedFollowsTheNewTextsHoweverManyWentBefore)
{
    QWidget frm;
    FlexGrid g;
    // 2000 more distinct texts than 文本宽度表 has slots, so they cannot all have a slot of their own.
    const int rows = int(文本宽度表::槽数) + 2000;
    g.setRows(rows);
    // Longer texts first: a width kept from them would leave the column too wide.
    for (const QString& form : {QStringLiteral("第%1行的较长文本"), QStringLiteral("%1")}) {
        int widest = 0;
        for (int r = 0; r < rows; ++r) {
            const QString text = form.arg(r);
            g.setTextMatrix(r, 0, text);
            widest = std::max(widest, TextWidth(frm.font(), text));
        }
        自动列宽(g, &frm);
        EXPECT_EQ(g.ColWidth(0), widest + 90) << qPrintable(form);
    }
}

namespace {
// The fonts the windows draw their grids in: the application's, the families a window names for
// its Chinese fonts, bold and large forms, and an italic serif whose kerning pairs pull further
// apart than any other font here.
QList<QFont> 窗口字体()
{
    // Asked of a widget, because the platform may give widgets another font than a plain QFont.
    const QFont base = QWidget().font();
    QFont chinese;
    // Qt tries the families in order, so the test uses whichever of them the machine has.
    chinese.setFamilies({"微软雅黑", "Noto Sans CJK SC", "WenQuanYi Micro Hei", "Droid Sans Fallback"});
    chinese.setPointSize(9);
    QFont bold = base;
    bold.setBold(true);
    QFont large = base;
    large.setPointSize(15);
    QFont serif("DejaVu Serif", 11);
    serif.setItalic(true);
    return {base, chinese, bold, large, serif};
}

const QString 汉字池 = QStringLiteral("张李王刘陈杨赵黄敏强伟芳娜车库位号主牌月租应收实欠费起始日期备注调整绿洲花园滨江广场东湖苑南山公寓粤（）【】，。：、《》“”￥");

QString 随机文本(QRandomGenerator& gen, const QString& pool, int shortest, int longest)
{
    QString s;
    // bounded leaves out its upper end, so the + 1 makes longest possible; a shortest of 0 can
    // give an empty text. Characters are picked as single UTF-16 units, so a pool must not hold
    // any that need two.
    const int n = gen.bounded(shortest, longest + 1);
    for (int i = 0; i < n; ++i) s += pool[gen.bounded(int(pool.size()))];
    return s;
}

// Columns of Han, ASCII and mixed texts of like lengths (so that many come near the widest),
// then texts whose widths depend on their neighbours: kerning pairs that pull apart, marks,
// tabs, characters outside the basic plane, line breaks, kana the fonts draw decomposed.
QList<QStringList> 宽度列(QRandomGenerator& gen, int rows)
{
    QString ascii, latin;
    // Printable ASCII runs from 0x20 to 0x7E, the accented Latin letters and signs from 0xA0 to
    // 0x17F. The control codes between them are left out.
    for (char16_t c = 0x20; c < 0x7F; ++c) ascii += QChar(c);
    for (char16_t c = 0xA0; c < 0x180; ++c) latin += QChar(c);
    const QString mixed = ascii + 汉字池 + latin;
    const QStringList special = {"«Æ«Æ«Æ«Æ«Æ", "ŵŵŵŵŵŵŵŵ", "f”f”f”f”", "AVAVAVAV", "ďīďīďīďī", "P000123", "粤B01234", "1,234.56",
                                 "e\u0301e\u0301e\u0301", "a\tb\tc", "\U00020000\U00020001", "短\n较长的第二行文本", "ffi ffl fi fl",
                                 "ヷヸヹヺ", "ひらがなカタカナ", "한국어"};
    QList<QStringList> columns(4);
    for (int r = 0; r < rows; ++r) {
        columns[0] << 随机文本(gen, 汉字池, 4, 8);
        columns[1] << 随机文本(gen, ascii, 6, 14);
        columns[2] << 随机文本(gen, mixed, 4, 12);
        // Up to three random characters follow, so a special text is seen both bare and beside a
        // neighbour that may change its width. Odd rows draw them from ascii, even rows from
        // latin.
        columns[3] << special[r % special.size()] + 随机文本(gen, r % 2 ? ascii : latin, 0, 3);
    }
    return columns;
}
}  // namespace

TEST(列宽测试, TheBoundFromCharacterWidthsIsNeverBelowTheShapedWidth)
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator gen(36);
    for (const QFont& font : 窗口字体()) {
        文本宽度表 widths(font);
        const QFontMetrics fm(font);
        int below = 0;
        QString first;
        // below counts the texts whose bound falls short, and first keeps only the earliest, since
        // below++ == 0 holds just once. Too low is the harmful side: skipping a text because its
        // bound fits the column would then miss a wider one.
        for (const QStringList& column : 宽度列(gen, 3000))
            for (const QString& text : column)
                if (widths.上限(text) < 文本宽度表::测量(fm, text) && below++ == 0) first = text;
        EXPECT_EQ(below, 0) << qPrintable(QFontInfo(font).family()) << " first: " << qPrintable(first);
    }
}

TEST(列宽测试, WideningAndFittingGiveTheWidthsOfShapingEveryText)
{
    QRandomGenerator gen(37);
    for (const QFont& font : 窗口字体()) {
        SCOPED_TRACE(QFontInfo(font).family().toStdString() + " " + std::to_string(QFontInfo(font).pixelSize()));
        QWidget frm;
        frm.setFont(font);
        const QList<QStringList> columns = 宽度列(gen, 400);
        FlexGrid g;
        g.setFormatString("<汉字|<ASCII|<混合|<特殊");
        // Two expectations: widened starts from the width the column already has, because 加宽列 only
        // grows it; fitted starts from the header in the window's font, because 自动列宽 begins anew.
        QList<int> widened, fitted;
        for (int c = 0; c < columns.size(); ++c) {
            widened << g.ColWidth(c);
            fitted << TextWidth(font, g.TextMatrix(0, c)) + 90;
        }
        {
            // filling lives only while rows are added and is gone before the widths are compared.
            填表中 filling(g);
            for (int r = 0; r < columns[0].size(); ++r) {
                QStringList cells;
                for (int c = 0; c < columns.size(); ++c) {
                    cells << columns[c][r];
                    widened[c] = std::max(widened[c], TextWidth(font, columns[c][r]) + 90);
                    fitted[c] = std::max(fitted[c], TextWidth(font, columns[c][r]) + 90);
                }
                加宽列(g, g.添加行(cells), &frm);
            }
        }
        for (int c = 0; c < columns.size(); ++c) EXPECT_EQ(g.ColWidth(c), widened[c]) << "widened column " << c;
        // Runs on the grid just widened, so a column wider than its texts need must also come back
        // down.
        自动列宽(g, &frm);
        for (int c = 0; c < columns.size(); ++c) EXPECT_EQ(g.ColWidth(c), fitted[c]) << "fitted column " << c;
    }
}
