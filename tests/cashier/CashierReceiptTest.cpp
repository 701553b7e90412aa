/*
 * Follows the receipt choice of the collection panel from the type list to the free numbers. The
 * type decides the line limit, the note shown and whether recording without printing stays ticked;
 * that tick fills the list of books, and choosing a book fills the list of its numbers. Books come
 * from the department running the chosen office and from those lending to it. Further tests cover
 * the type remembered in a file, including a file that cannot be read as one, and database errors
 * at each of the three lists.
 */
#include "tests/cashier/CashierFixture.h"

#include "common/Db.h"
#include "platform/Clock.h"

#include <QStringEncoder>
#include <sys/stat.h>

// The receipt choice of the collection panel: the types, the remembered one, the books of the
// office department and their free numbers.
class CashierReceiptTest : public 收费测试 {
protected:
    // Office 01 chosen, 二号 clicked with this month to collect and the collection panel open.
    frm停车费收费& 打开收款面板()
    {
        // Each call inserts a bill of its own, so a test that opens the panel twice has two for
        // 202612.
        应收(二号, "TC1", "202612", 300);
        auto& w = 打开收费(0);
        点击登记(w, 二号);
        点击(w.Command2);
        EXPECT_TRUE(w.Picture4->isVisible());
        return w;
    }
    static bool 簿可选(const frm停车费收费& w)
    {
        // True only when both captions and both lists are enabled; false therefore says that at
        // least one is not.
        return w.Label1[18]->isEnabled() && w.Label1[19]->isEnabled() && w.Combo5->isEnabled() && w.Combo8->isEnabled();
    }
};

TEST_F(CashierReceiptTest, TheTypeListHoldsEveryKindWithItsLineLimitAndCode)
{
    票据类型("A", "收据", QVariant());  // 无票据编号 NULL
    票据类型("B", "打印收据", 1);
    // The 3 is a line limit of its own; the types without one, or with 0, fall back to 200.
    票据类型("C", "发票", 0, 3);
    // The flag counts as set with -1 as well as with 1, so this type is one without numbers like
    // B.
    票据类型("D", "旧版打印收据", -1, 0);
    票据类型("E", "定额票", 0, QVariant(), 1);
    // A layout with 1 at the end is offered whatever its department, here D09; one with 0 only to
    // the department that owns it. They are entered out of order to show that the list sorts them.
    票据格式("D09", "通用收据", "GL01", 1);
    票据格式("D02", "滨江收据", "ZD02", 0);
    票据格式("D01", "绿洲收据", "ZD01", 0);
    票据格式("D02", "滨江通用", "GL02", 1);
    auto& w = 打开收款面板();

    struct 期望 {
        const char* 文本;
        票据种类 种类;
        // The limit as stored in the list item, where 0 means none was set; 上限 is the one in force
        // once the type is chosen.
        int 行数;
        const char* 代号;
        int 上限;
    };
    const 期望 expected[] = {
        {"A 收据", 票据种类::编号票据, 0, "A", 200},       {"B 打印收据", 票据种类::无编号票据, 0, "B", 200},
        {"C 发票", 票据种类::编号票据, 3, "C", 3},         {"D 旧版打印收据", 票据种类::无编号票据, 0, "D", 200},
        {"GL01 通用收据", 票据种类::管理格式, 0, "GL01", 200}, {"GL02 滨江通用", 票据种类::管理格式, 0, "GL02", 200},
        {"ZD01 绿洲收据", 票据种类::自定义格式, 0, "ZD01", 200}, {"不记录票据信息", 票据种类::不记录, 0, "", 200},
    };
    // Stops here on a wrong length, as the loop reads the list by position.
    ASSERT_EQ(项(w.Combo4).size(), qsizetype(std::size(expected))) << 项(w.Combo4).join('|').toStdString()
                                                                    << ": the fixed-amount type and another department's own layout are left out";
    for (int i = 0; i < int(std::size(expected)); ++i) {
        const 期望& e = expected[i];
        const 票据类型项 item = w.Combo4->itemData(i).value<票据类型项>();
        EXPECT_EQ(w.Combo4->itemText(i), QString::fromUtf8(e.文本));
        EXPECT_EQ(item.种类, e.种类) << e.文本;
        EXPECT_EQ(item.行数上限, e.行数) << e.文本;
        EXPECT_EQ(item.代号, QString::fromUtf8(e.代号)) << e.文本;
        // The limit is asked of the collection as a whole, so it follows the type chosen at that
        // moment.
        选项(w.Combo4, i);
        EXPECT_EQ(w.收款().行数上限(), e.上限) << e.文本;
    }
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(CashierReceiptTest, TheRememberedTypeIsChosenWithItsKindAppliedOrTheFirstItem)
{
    票据类型("01", "打印收据", 1);
    票据类型("02", "停车费收据");
    票据格式("D09", "通用收据", "GL01", 1);
    票据格式("D01", "绿洲收据", "ZD01", 0);
    QStringEncoder gbk("GBK");
    // Whether Qt knows GBK depends on how it was built; without it the files below could not be
    // written.
    ASSERT_TRUE(gbk.isValid());
    const QString 导出注 = QStringLiteral("【注】采用打印文件导出方式打印票据。");
    const QString 格式注 = QStringLiteral("【注】自定义票据格式，将采用打印票据模式处理。");
    struct 情形 {
        const char* 说明;
        std::optional<QString> 文件;
        int 选中;
        QString 注;  // empty: hidden
    };
    // 01, 02 and GL01 stand at 0, 1 and 2. The text is trimmed, cut at the comma and read from the
    // first line only, so "  02 停车费收据,备注" finds item 1. It must equal the whole item: "02 停车费"
    // matches none and gives the first.
    const 情形 cases[] = {
        {"no file", std::nullopt, 0, 导出注},
        {"the third item in GBK", QStringLiteral("GL01 通用收据\r\n"), 2, 格式注},
        {"a type no longer listed", QStringLiteral("05 旧收据\r\n"), 0, 导出注},
        {"leading blanks, cut at the comma, one line", QStringLiteral("  02 停车费收据,备注\r\nGL01 通用收据\r\n"), 1, QString()},
        {"a part of an item's text", QStringLiteral("02 停车费"), 0, 导出注},
    };
    for (const 情形& c : cases) {
        // A file left from the case before would spoil the case that has none.
        QFile::remove(临时目录.filePath("ZPDYPJLX.INI"));
        if (c.文件) 记住票据类型(gbk.encode(*c.文件));
        auto& w = 打开收费();
        EXPECT_EQ(w.Combo4->currentIndex(), c.选中) << c.说明;
        // The panel is still closed, so isVisible would be false either way; isVisibleTo asks
        // whether the note would show once it opens.
        EXPECT_EQ(w.Label1[25]->isVisibleTo(w.Picture4), !c.注.isEmpty()) << c.说明;
        if (!c.注.isEmpty()) EXPECT_EQ(w.Label1[25]->text(), c.注) << c.说明;
        EXPECT_FALSE(w.Check6->isChecked()) << c.说明;
        EXPECT_TRUE(w.Check6->isEnabled()) << c.说明;
        EXPECT_FALSE(簿可选(w)) << c.说明 << ": the lists wait for 无需打印票据";
        点击(w.Command3);
    }
    EXPECT_TRUE(消息.消息列表.isEmpty());

    // A link to an endless device or a pipe is refused naming it, and the first item is chosen.
    const QString path = 临时目录.filePath("ZPDYPJLX.INI");
    // Reading either would hang the window: /dev/zero has no end, and opening a pipe for reading
    // waits for a writer.
    for (bool pipe : {false, true}) {
        QFile::remove(path);
        if (pipe) ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else ASSERT_TRUE(QFile::link("/dev/zero", path));
        消息.消息列表.clear();
        auto& w = 打开收费();
        EXPECT_EQ(消息.文本(), QStringList{"出现错误(0) 文件“" + QDir::toNativeSeparators(path) + "”不是普通文件，未读取"});
        EXPECT_EQ(w.Combo4->currentIndex(), 0);
        点击(w.Command3);
    }
    QFile::remove(path);
}

TEST_F(CashierReceiptTest, TheOfficeDepartmentsOwnBooksComeBeforeTheLentOnesAndNumbersAreTheFreeOnes)
{
    票据类型("02", "停车费收据");
    票据类型("03", "发票");
    // Entered before B1, so the order of the list cannot come from the order of entry.
    票据簿("B2", "02", "D01");
    票据簿("B1", "02", "D01");
    票据簿("B0", "02", "D01", "核销");
    票据簿("B3", "02", "D01", "归还");
    票据簿("F1", "03", "D01");
    票据簿("C1", "02", "D02");
    票据簿("B1", "02", "D02");  // issued to the lender too: it qualifies twice
    票据簿("E1", "02", "D05");
    // D01 may use the books of D02, and D02 those of D05. The blanks after D02 must not keep the
    // code from matching.
    执行("INSERT INTO [票据共用设置] ([共用部门编号], [领用部门编号]) VALUES ('D01', 'D02  '), ('D02', 'D05')");
    票据号("B1", "00000003");
    票据号("B1", "00000001", "开");
    // Its ID is kept to check that the list carries the row of the number and not just the text.
    const qint64 second = 票据号("B1", "00000002");
    票据号("B1", "00000004", "废");
    票据号("B0", "00000001");
    auto& w = 打开收款面板();
    EXPECT_FALSE(簿可选(w));
    点击(w.Check6);
    EXPECT_TRUE(簿可选(w));
    EXPECT_FALSE(w.Command16->isEnabled());
    // Sorted within each group: D01's own B1 and B2, then B1 and C1 from D02.
    EXPECT_EQ(项(w.Combo5), (QStringList{"B1 停车费收据", "B2 停车费收据", "B1 停车费收据", "C1 停车费收据"}))
        << "written-off and returned books gone; the lender's code is trimmed; its own lender's books are not lent on";
    EXPECT_EQ(数据(w.Combo5), (QStringList{"B1", "B2", "B1", "C1"}));
    // A book has to be picked by hand, and until then there are no numbers; once it is, the lowest
    // free number is preselected.
    EXPECT_EQ(w.Combo5->currentIndex(), -1);
    EXPECT_EQ(w.Combo8->count(), 0);

    选项(w.Combo5, 0);
    EXPECT_EQ(项(w.Combo8), (QStringList{"00000002", "00000003"})) << "issued and voided numbers are not free";
    EXPECT_EQ(w.Combo8->currentIndex(), 0);
    EXPECT_EQ(w.Combo8->currentData().toLongLong(), second);

    // Another office's department uses its own books.
    选管理处(w, 2);
    点击(w.Check6);
    // One of the two clicks sets the tick, which reads the books anew for the department now in
    // charge.
    点击(w.Check6);
    // Now D02's own books lead and D05's E1 follows. D01's B2 is absent, as lending works in one
    // direction only.
    EXPECT_EQ(项(w.Combo5), (QStringList{"B1 停车费收据", "C1 停车费收据", "E1 停车费收据"}));
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(CashierReceiptTest, RecordingWithoutPrintingOpensTheListsAndDatesForTheKindsWithBooks)
{
    票据类型("01", "打印收据", 1);
    票据类型("02", "停车费收据");
    票据格式("D01", "绿洲收据", "ZD01", 0);
    票据簿("B1", "02", "D01");
    票据簿("P1", "01", "D01");
    票据号("B1", "00000001");
    auto& w = 打开收款面板();
    选项(w.Combo4, 1);
    EXPECT_FALSE(w.Label1[25]->isVisibleTo(w.Picture4));

    点击(w.Check6);
    选项(w.Combo5, 0);
    ASSERT_EQ(w.Combo8->count(), 1);
    // Any day but today will do, to show that clearing the tick puts the date back.
    w.DTPicker1->setDate(QDate(2026, 12, 1));
    点击(w.Check6);
    EXPECT_FALSE(簿可选(w));
    EXPECT_EQ(项(w.Combo5), QStringList{"B1 停车费收据"}) << "cleared, the lists keep their items";
    EXPECT_EQ(w.DTPicker1->date(), 今天());
    EXPECT_FALSE(w.DTPicker1->isEnabled());
    EXPECT_FALSE(w.DTPicker2->isEnabled());

    点击(w.Check6);
    EXPECT_TRUE(w.DTPicker1->isEnabled());
    EXPECT_TRUE(w.DTPicker2->isEnabled());
    // The list is 01, 02, ZD01 and the entry for recording nothing, at 0 to 3.
    选项(w.Combo4, 0);
    EXPECT_FALSE(w.Check6->isChecked()) << "a type printed through an export file is never recorded without printing";
    EXPECT_TRUE(w.Label1[25]->isVisibleTo(w.Picture4));
    EXPECT_FALSE(簿可选(w));

    点击(w.Check6);
    // The tick may still be set by hand for this type and then lists its own books.
    EXPECT_EQ(项(w.Combo5), QStringList{"P1 打印收据"});
    // This type keeps the tick, so the books must be exchanged at once, and the numbers emptied
    // with them.
    选项(w.Combo4, 1);
    EXPECT_TRUE(w.Check6->isChecked());
    EXPECT_FALSE(w.Label1[25]->isVisibleTo(w.Picture4)) << "the note named the type chosen before";
    EXPECT_EQ(项(w.Combo5), QStringList{"B1 停车费收据"});
    EXPECT_EQ(w.Combo8->count(), 0);

    选项(w.Combo4, 3);
    EXPECT_EQ(w.Combo4->currentText(), "不记录票据信息");
    EXPECT_TRUE(w.Check6->isChecked());
    // The lists stay enabled but empty: there is no receipt to number.
    EXPECT_TRUE(簿可选(w));
    EXPECT_EQ(w.Combo5->count(), 0);
    EXPECT_EQ(w.Combo8->count(), 0);

    选项(w.Combo4, 2);
    // Like the export type, the department's own layout removes the tick when chosen, and it can
    // be set again.
    EXPECT_FALSE(w.Check6->isChecked());
    点击(w.Check6);
    EXPECT_TRUE(簿可选(w));
    EXPECT_EQ(w.Combo5->count(), 0) << "the department's own layout is numbered, it has no book to pick";
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(CashierReceiptTest, ADatabaseErrorWhileListingIsShownAndTheListsStayUsable)
{
    票据类型("02", "停车费收据");
    票据簿("B1", "02", "D01");
    // The types are read partly from this table; when that fails, even 02 is missing and only the
    // fixed last entry remains.
    执行("DROP TABLE [票据自定义格式]");
    auto& w = 打开收款面板();
    ASSERT_EQ(消息.文本().size(), 1);
    EXPECT_TRUE(消息.文本()[0].startsWith("出现错误(")) << 消息.文本()[0].toStdString();
    EXPECT_EQ(项(w.Combo4), QStringList{"不记录票据信息"});
    EXPECT_EQ(w.Combo4->currentIndex(), 0);
    EXPECT_TRUE(w.Check6->isEnabled());
    点击(w.Command3);

    // Restores the table empty, with the columns the listing reads, so that the second opening
    // succeeds.
    执行("CREATE TABLE [票据自定义格式] ([ID] INTEGER PRIMARY KEY, [部门编号] TEXT, [格式名称] TEXT, [编号字] TEXT, [票据管理] INTEGER)");
    消息.消息列表.clear();
    auto& again = 打开收款面板();
    ASSERT_TRUE(消息.消息列表.isEmpty());
    // Makes the book listing fail. B1 belongs to D01 itself and needs no lender, yet the list
    // stays empty after the error.
    执行("ALTER TABLE [票据共用设置] RENAME TO [票据共用设置旧]");
    点击(again.Check6);
    ASSERT_EQ(消息.文本().size(), 1);
    EXPECT_TRUE(消息.文本()[0].startsWith("出现错误(")) << 消息.文本()[0].toStdString();
    EXPECT_TRUE(簿可选(again));
    EXPECT_EQ(again.Combo5->count(), 0);

    执行("ALTER TABLE [票据共用设置旧] RENAME TO [票据共用设置]");
    // Clears and sets the tick, which reads the books again now that the table is back.
    点击(again.Check6);
    点击(again.Check6);
    ASSERT_EQ(项(again.Combo5), QStringList{"B1 停车费收据"});
    执行("ALTER TABLE [票据] RENAME TO [票据旧]");
    选项(again.Combo5, 0);
    // The message about the lenders is still in the list, so the new one is the second.
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_TRUE(消息.消息列表[1].文本.contains("票据")) << "the description alone: " << 消息.消息列表[1].文本.toStdString();
    EXPECT_FALSE(消息.消息列表[1].文本.startsWith("出现错误"));
    EXPECT_EQ(消息.消息列表[1].图标, 0);
    EXPECT_EQ(消息.消息列表[1].标题, "");
    EXPECT_EQ(again.Combo8->count(), 0);
}
