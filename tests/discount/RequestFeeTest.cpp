// The fee part of the request sheet: the drop list, the standard and current amounts, the new
// amount and the percent.
#include "tests/discount/RequestFixture.h"

#include "common/Connection.h"
#include "common/Schema.h"

#include <QTest>

// Drives the fee boxes of the request form: Text4(5) holds the item, (6) the standard, (7) the
// current amount, (8) the new amount and (9) the percent. 签报 opens the form, starts a new request
// in a garage and confirms a registration, which loads the fee items, so fee rows and rates have
// to be in the database before it is called. A single item is chosen at once; otherwise 选项目 picks
// one from the list. Choosing fills boxes 5 to 7, and only a change of the new amount works out
// the percent.
class RequestFeeTest : public 签报测试 {
protected:
    // A new request for the registration, its fee items loaded by 确定.
    frm停车费优惠签报& 签报(qint64 dj, int garage = 0)
    {
        auto& w = 打开签报();
        新签报(w, garage);
        选定登记(w, dj);
        return w;
    }
    // Opens the drop list and clicks its entry.
    static void 选项目(frm停车费优惠签报& w, int entry)
    {
        // Command5 toggles the list, so the list has to be closed when this is called.
        点击(w.Command5);
        点击项(w.List1, entry);
    }
};

// For the garage's default item the standard is the rate of the registered space, or the garage's
// rate when no space is fixed. A missing, NULL or zero space rate and any other item fall back to
// the current amount. The format tells the source: a rate shows plain, as 350, a repeated amount
// with two decimals, as 300.00.
TEST_F(RequestFeeTest, TheStandardComesFromTheSpaceOrTheGarageForItsDefaultItemOnly)
{
    struct 情形 {
        const char* 说明;
        // Run inside the loop after the reset, not while the table is built, because several cases
        // change the rates.
        std::function<qint64()> 登记;
        QStringList 项目;   // the drop list
        int 选;             // the entry clicked; -1: none, the single one is chosen at once
        QStringList 收费;   // Text4(5), (6), (7) after that
    };
    const 情形 cases[] = {
        {"one fee row is chosen at once; the space's rate shows plain",
         [] {
             const qint64 dj = 登记("002", "沪A1", "赵");
             收费(dj, "TC1", 300);
             return dj;
         },
         {"TC1 月租"}, -1, {"TC1 月租", "350", "300.00"}},
        {"two rows: nothing chosen until the user picks one",
         [] {
             const qint64 dj = 登记("002", "沪A1", "赵");
             收费(dj, "TC1", 300);
             收费(dj, "TC2", 50.5);
             收费(dj, "XX9", 10);  // an item SETUPSFXM does not hold is not offered
             return dj;
         },
         {"TC1 月租", "TC2 管理费"}, 1, {"TC2 管理费", "50.50", "50.50"}},
        {"an ended and a current row of one item are both listed, each with its amount",
         [] {
             // The ended row comes first in the list. Picking it gives its own 280.00 as the
             // current amount, while the standard remains the space's 350.
             const qint64 dj = 登记("002", "沪A1", "赵");
             收费(dj, "TC1", 280, "2025-06-30 00:00:00");
             收费(dj, "TC1", 300);
             return dj;
         },
         {"TC1 月租", "TC1 月租"}, 0, {"TC1 月租", "350", "280.00"}},
        {"a space rate of 0 repeats the current amount",
         [] {
             执行("UPDATE [车位说明表] SET [收费标准] = 0 WHERE [车位编号] = '002'");
             const qint64 dj = 登记("002", "沪A1", "赵");
             // Three decimals on purpose: the half cent goes up, to 300.13, in both boxes.
             收费(dj, "TC1", 300.125);
             return dj;
         },
         {"TC1 月租"}, -1, {"TC1 月租", "300.13", "300.13"}},
        {"a NULL space rate repeats the current amount",
         [] {
             执行("UPDATE [车位说明表] SET [收费标准] = NULL WHERE [车位编号] = '002'");
             const qint64 dj = 登记("002", "沪A1", "赵");
             收费(dj, "TC1", 300);
             return dj;
         },
         {"TC1 月租"}, -1, {"TC1 月租", "300.00", "300.00"}},
        {"no space row repeats the current amount",
         [] {
             // Space 099 has no row in 车位说明表, unlike the cases above, where the row exists but its
             // rate is 0 or NULL.
             const qint64 dj = 登记("099", "沪A1", "赵");
             收费(dj, "TC1", 300);
             return dj;
         },
         {"TC1 月租"}, -1, {"TC1 月租", "300.00", "300.00"}},
        {"a deleted space of the same number gives way to the live one",
         [] {
             // The deleted row carries 999, so picking the wrong one would show. The loop does not
             // reset space 010; a later case using it would find both rows changed.
             执行("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [收费标准], [Sc]) VALUES ('01', 'A', '010', 999, 1)");
             执行("UPDATE [车位说明表] SET [收费标准] = 320.5 WHERE [车位编号] = '010' AND [Sc] = 0");
             const qint64 dj = 登记("010", "沪A1", "赵");
             收费(dj, "TC1", 300);
             return dj;
         },
         {"TC1 月租"}, -1, {"TC1 月租", "320.5", "300.00"}},
        {"without a fixed space, the garage's rate",
         [] {
             // A NULL space makes the registration non-fixed, so the standard is the garage's 150.
             const qint64 dj = 登记(QVariant(), "沪A1", "赵");
             收费(dj, "TC1", 120);
             return dj;
         },
         {"TC1 月租"}, -1, {"TC1 月租", "150", "120.00"}},
        {"an item that is not the garage's default repeats the current amount",
         [] {
             // Space 002 has a rate of 350, yet it is not used, since TC2 is not the default item
             // of garage A.
             const qint64 dj = 登记("002", "沪A1", "赵");
             收费(dj, "TC2", 40);
             return dj;
         },
         {"TC2 管理费"}, -1, {"TC2 管理费", "40.00", "40.00"}},
        {"a NULL amount counts as 0",
         [] {
             const qint64 dj = 登记("002", "沪A1", "赵");
             收费(dj, "TC2", QVariant());
             return dj;
         },
         {"TC2 管理费"}, -1, {"TC2 管理费", "0.00", "0.00"}},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        // Fee rows are emptied and space 002 gets its 350 back, because earlier cases set that
        // rate to 0 or NULL.
        执行("DELETE FROM [车位收费项目表]");
        执行("UPDATE [车位说明表] SET [收费标准] = 350 WHERE [车位编号] = '002'");
        auto& w = 签报(k.登记());
        EXPECT_EQ(列表文本(w.List1), k.项目);
        if (k.选 >= 0) {
            // Boxes 5 to 7 must be empty while two or more items wait for a choice.
            EXPECT_EQ(签报单(w).mid(5, 3), QStringList(3)) << "nothing chosen yet";
            选项目(w, k.选);
        }
        EXPECT_EQ(签报单(w).mid(5, 3), k.收费);
        EXPECT_FALSE(w.List1->isVisible());
        EXPECT_EQ(w.Text4[9]->text(), "") << "choosing an item does not work out the percent";
        EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
        w.Command2_Click();
    }
}

TEST_F(RequestFeeTest, AGarageWithoutADefaultItemRepeatsTheCurrentAmount)
{
    // The space in garage B has a rate of 500, so 300.00 as the standard shows that the missing
    // default item, not a missing rate, causes the fallback.
    执行("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [收费标准], [Sc]) VALUES ('01', 'B', '002', 500, 0)");
    const qint64 fixed = 登记("002", "沪B1", "钱", "B");
    const qint64 free = 登记(QVariant(), "沪B2", "孙", "B");
    收费(fixed, "TC1", 300);
    收费(free, "TC1", 100);
    auto& w = 签报(fixed, 1);
    EXPECT_EQ(签报单(w).mid(5, 3), (QStringList{"TC1 月租", "300.00", "300.00"}));
    新签报(w, 1);
    选定登记(w, free);
    EXPECT_EQ(签报单(w).mid(5, 3), (QStringList{"TC1 月租", "100.00", "100.00"}));
}

TEST_F(RequestFeeTest, TheDropButtonOpensAndClosesTheListUnderTheFeeItemBox)
{
    const qint64 dj = 登记("002", "沪A1", "赵");
    收费(dj, "TC1", 300);
    收费(dj, "TC2", 50);
    auto& w = 签报(dj);
    EXPECT_FALSE(w.List1->isVisible());
    点击(w.Command5);
    ASSERT_TRUE(w.List1->isVisible());
    // mapTo turns the box's corner into form coordinates, in which the list is placed: its top
    // edge lies at the bottom of the box and its left edge in line with it.
    EXPECT_EQ(w.List1->y(), w.Text4[5]->mapTo(&w, QPoint(0, 0)).y() + w.Text4[5]->height());
    EXPECT_EQ(w.List1->x(), w.Text4[5]->mapTo(&w, QPoint(0, 0)).x());
    点击(w.Command5);
    EXPECT_FALSE(w.List1->isVisible());

    // "新签报" hides the list and offers nothing until a registration is confirmed.
    点击(w.Command5);
    点击(w.Command8);
    EXPECT_FALSE(w.List1->isVisible());
    EXPECT_EQ(w.List1->count(), 0);
}

TEST_F(RequestFeeTest, ThePercentFollowsTheNewAmountOnly)
{
    const qint64 dj = 登记("002", "沪A1", "赵");
    收费(dj, "TC1", 300);
    收费(dj, "TC2", 50);
    auto& w = 签报(dj);
    选项目(w, 0);
    ASSERT_EQ(w.Text4[6]->text(), "350");
    struct 情形 {
        QString 新金额, 幅度;
    };
    // The percent is (standard - new) / standard * 100, here with 350: 300 gives 50 / 350, or
    // 14.2857142857143, and a raise comes out negative. An empty box counts as 0 and "1." as 1.
    // The last entry must stay last, since the check after the loop expects its percent.
    const 情形 cases[] = {
        {"300", "14.2857142857143"}, {"400", "-14.2857142857143"}, {"", "100"}, {"350", "0"}, {"0.35", "99.9"}, {"1.", "99.7142857142857"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.新金额.toStdString());
        改为(w.Text4[8], k.新金额);
        EXPECT_EQ(w.Text4[8]->text(), k.新金额);
        EXPECT_EQ(w.Text4[9]->text(), k.幅度);
    }

    // An amount past the range of money leaves the percent as it was.
    w.Text4[8]->selectAll();
    // Pasted in one go over the selection; typed digit by digit, the shorter amounts on the way
    // would each change the percent.
    粘贴(w.Text4[8], "123456789012345");
    EXPECT_EQ(w.Text4[8]->text(), "123456789012345");
    EXPECT_EQ(w.Text4[9]->text(), "99.7142857142857");

    // Another item: the standard changes, the percent stays until the amount changes again.
    改为(w.Text4[8], "300");
    选项目(w, 1);
    EXPECT_EQ(w.Text4[6]->text(), "50.00");
    EXPECT_EQ(w.Text4[9]->text(), "14.2857142857143");
    // The standard is now 50.00, so 40 gives 10 / 50, or 20 percent.
    改为(w.Text4[8], "40");
    EXPECT_EQ(w.Text4[9]->text(), "20");
}

TEST_F(RequestFeeTest, AStandardOfZeroLeavesThePercentAsItWas)
{
    // A garage rate of 0 is shown as "0" and kept as the standard, whereas a space rate of 0 gives
    // way to the current amount. With nothing to divide by, the percent is left alone.
    执行("UPDATE [车库名] SET [无固定车位收费标准] = 0 WHERE [车库编号] = 'A'");
    const qint64 dj = 登记(QVariant(), "沪A1", "赵");
    收费(dj, "TC1", 100);
    收费(dj, "TC2", 50);
    auto& w = 签报(dj);
    选项目(w, 0);
    ASSERT_EQ(w.Text4[6]->text(), "0");
    键入(w.Text4[8], "80");
    EXPECT_EQ(w.Text4[9]->text(), "") << "empty, as 新签报 left it";
    // TC2 has a usable standard of 50.00, which puts a 20 in the box; going back to TC1 then shows
    // that this value is kept, not cleared.
    选项目(w, 1);
    改为(w.Text4[8], "40");
    EXPECT_EQ(w.Text4[9]->text(), "20");
    选项目(w, 0);
    改为(w.Text4[8], "30");
    EXPECT_EQ(w.Text4[9]->text(), "20") << "the last value worked out";
}

TEST_F(RequestFeeTest, TheNewAmountTakesDigitsAndOnePointOnly)
{
    const qint64 dj = 登记("002", "沪A1", "赵");
    收费(dj, "TC1", 300);
    auto& w = 签报(dj);
    struct 情形 {
        QString 键入, 结果;
    };
    // Typing is filtered key by key: in "1.2.3" only the second point is dropped, leaving 1.23.
    const 情形 cases[] = {{"12a3", "123"}, {"-5", "5"}, {"1.2.3", "1.23"}, {"3.50", "3.50"}, {"元", ""}};
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.键入.toStdString());
        改为(w.Text4[8], QString());
        键入(w.Text4[8], k.键入);
        EXPECT_EQ(w.Text4[8]->text(), k.结果);
    }
    改为(w.Text4[8], "30");
    // A paste is taken or refused as a whole, so the 5 in "5a" is lost too. ".5" goes in after the
    // 30 and gives (350 - 30.5) / 350, or 91.2857142857143 percent.
    粘贴(w.Text4[8], "5a");
    EXPECT_EQ(w.Text4[8]->text(), "30") << "a pasted letter is refused";
    粘贴(w.Text4[8], ".5");
    EXPECT_EQ(w.Text4[8]->text(), "30.5");
    EXPECT_EQ(w.Text4[9]->text(), "91.2857142857143");
    // The other boxes are read-only.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(w.Text4[i]->isReadOnly(), i != 8) << i;
}

TEST_F(RequestFeeTest, TheFeeItemTextOfACode)
{
    auto& w = 打开签报();
    EXPECT_EQ(w.显示收费项目("TC2"), "TC2 管理费");
    // A code without an item gives an empty text, not the bare code.
    EXPECT_EQ(w.显示收费项目("XX9"), "");
}

// The demo database as a new user tries it: a fixed and a non-fixed registration of garage A.
TEST(RequestDemoTest, ANewRequestOnTheDemoDatabaseShowsTheFeeItemStandardAndPercent)
{
    // Declared first and so destroyed last, after the connection to the file inside it has been
    // closed.
    QTemporaryDir dir;
    消息记录 消息;
    const QString file = dir.filePath("demo.db");
    ASSERT_EQ(建立SQLite数据库(file, true), QString());
    ASSERT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + file));
    登录信息 = 登录记录::从字段({"1001", "张敏", "D01", "绿洲花园管理处", "G0102", "管理处主任"});
    专项审核权限检查();
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    // The work area has to be set before the form is opened and shown.
    设置主窗口工作区(&area);
    {
        auto& w = 窗体<frm停车费优惠签报>();
        w.Show();
        EXPECT_EQ(项(w.Combo1), (QStringList{"01 绿洲花园", "02 滨江广场"}));
        点击(w.Command8);
        选择(w.Combo6, 0);
        // Found by plate number here and by the person's name further down, through the same
        // search box.
        改为(w.Text2, "沪B10005");
        点击(w.Command15);
        点击(w.Command14);
        // Space 005 is fixed, so its own rate of 350 is the standard, and 280 gives 70 / 350, or
        // 20 percent.
        EXPECT_EQ(签报单(w).mid(0, 8), (QStringList{"A 地下车库A区", "005", "沪B10005", "刘洋", "5号楼0302室", "TC01 固定车位月租", "350", "300.00"}));
        键入(w.Text4[8], "280");
        EXPECT_EQ(w.Text4[9]->text(), "20");

        点击(w.Command8);
        选择(w.Combo6, 0);
        改为(w.Text2, "周敏");
        点击(w.Command15);
        点击(w.Command14);
        // Without a fixed space the garage's 150 is the standard; 120 gives 30 / 150, again 20
        // percent.
        EXPECT_EQ(签报单(w).mid(0, 8), (QStringList{"A 地下车库A区", "非固定车位", "沪H20003", "周敏", "1号楼0302室", "TC01 固定车位月租", "150", "150.00"}));
        键入(w.Text4[8], "120");
        EXPECT_EQ(w.Text4[9]->text(), "20");
        EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
        w.Unload();
    }
    area.closeAllSubWindows();
    // No event loop runs here, so objects marked with deleteLater would linger; sending the events
    // now destroys them while the area and the connection still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The area is a local object, so the global pointer to it must be cleared before it goes out
    // of scope.
    设置主窗口工作区(nullptr);
    关闭数据库连接();
    重置登录状态();
}
