/*
 * Drives the garage window through its own buttons and checks the record list of a garage, its
 * export to a workbook, the deletion of holder records and the batch copy of one space over a
 * range. The first fixture seeds spaces and holder rows and keeps their IDs; the second builds on
 * it and fills the edit panel as the source of a copy. Results are read back from the widgets, the
 * recorded message boxes and the database, and the message list is cleared where a test compares
 * only new messages.
 */
#include "common/Money.h"
#include "common/frmToExcel.h"
#include "tests/facility/SpaceFixture.h"
#include "tests/support/WorkbookReader.h"

#include <QJsonArray>
#include <QJsonDocument>

// Garage A of office 01: spaces 2, 10 and 1 (stored without leading zeros), space 2 with a settled
// and a current holder, space 10 with one holder, space 1 without holders.
class SpaceListTest : public SpaceSettingTest {
protected:
    // Database IDs: 二 and 十 are the rows of spaces 2 and 10, 旧 and 现 the settled and the current
    // holder record of space 2, 十主 the holder record of space 10.
    qint64 二 = 0, 十 = 0, 旧 = 0, 现 = 0, 十主 = 0;
    void SetUp() override
    {
        SpaceSettingTest::SetUp();
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC1', '月租', '停车收费'), ('WY01', '物业费', '物业收费'), "
             "('TC09', '旧月租', '停车收费')");
        二 = 车位("A", "2", "红类");
        十 = 车位("A", "10", "红类");
        车位("A", "1", "红类");
        旧 = 产权(二, "钱伟", "2022-01-01", "2024-06-30");
        现 = 产权(二, "李华", "2024-07-01", 空值);
        十主 = 产权(十, "王芳", "2024-03-01", 空值);
        // Space 2 gets the holder's ID and a copy of his name, space 10 below gets the ID alone.
        // The holder rows must exist first, because their IDs are stored here.
        执行("UPDATE [车位说明表] SET [产权人ID] = ?, [产权人] = '李华' WHERE [ID] = ?", {现, 二});
        执行("UPDATE [车位说明表] SET [产权人ID] = ? WHERE [ID] = ?", {十主, 十});
    }
    // One date serves as both 购买时间 and 计费日期. A null settled date leaves the record open.
    static qint64 产权(qint64 space, const QString& name, const QString& bought, const QVariant& settled)
    {
        return 插入取标识("INSERT INTO [车位产权] ([车位ID], [产权人], [车牌号], [联系电话], [购买时间], [计费日期], [收费项目], [费用], [结账日期]) "
                          "VALUES (?, ?, '沪A1', '138', ?, ?, 'TC1', 150.5, ?)",
                          {space, name, bought, bought, settled});
    }
    // Starts at row 1 because row 0 is the header. Columns 0, 3 and 6 hold the running number, the
    // space number and the holder, so a line reads "1 2 李华".
    static QStringList 列表(const FlexGrid& g)
    {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, 0) + ' ' + g.TextMatrix(r, 3) + ' ' + g.TextMatrix(r, 6);
        return out;
    }
    // The cell click selects the space and Command9 then opens the edit panel for it, so the two
    // clicks cannot be swapped. Cells count from 0: (0, 1) is space 2.
    CW车位设置New& 打开面板于(CW车位设置New& w, int r, int c)
    {
        点击格(*w.MSFlexGrid1, r, c);
        点击(w.Command9);
        return w;
    }
};

TEST_F(SpaceListTest, TheListShowsCurrentHoldersInNumberOrderAndSettledOnesInRedOnRequest)
{
    auto& w = 打开<CW车位设置New>();
    点击(w.Command22);
    EXPECT_FALSE(w.Picture6->isVisible()) << "no garage chosen";

    选择(w.Combo1_0, 0);
    点击项(w.Combo1_1, 0);
    点击(w.Command22);
    ASSERT_TRUE(w.Picture6->isVisible());
    const FlexGrid& g = *w.MSFlexGrid6;
    // Sorted as text, 10 would come before 2; the expected order is by value. Space 1 has no
    // holder record and so gives no line.
    EXPECT_EQ(列表(g), (QStringList{"1 2 李华", "2 10 王芳"}));
    EXPECT_EQ(行文本(g, 1), (QStringList{"1", "甲库", "", "2", " ", "沪A1", "李华", "138", "2024/7/1", "", "月租", "150.5", ""}));
    for (int c = 0; c < g.Cols(); ++c) EXPECT_NE(g.CellForeColor(1, c), QColor(250, 0, 0));

    w.Check7->click();
    EXPECT_EQ(列表(g).size(), 3);
    const int settled = 列表(g).indexOf("2 2 钱伟") >= 0 ? 2 : 1;
    EXPECT_EQ(g.TextMatrix(settled, 9), "2024/6/30");
    EXPECT_NE(g.CellForeColor(settled, 0), QColor(250, 0, 0)) << "the number keeps its colour";
    for (int c = 1; c < g.Cols(); ++c) EXPECT_EQ(g.CellForeColor(settled, c), QColor(250, 0, 0)) << c;
    EXPECT_GT(g.ColWidth(12), 0) << "the last column is listed too";

    点击(w.Command21);
    EXPECT_FALSE(w.Picture6->isVisible());
    // The records go while the list is closed, so the next press of Command22 has to read them
    // again. g still refers to the same grid.
    执行("DELETE FROM [车位产权]");
    点击(w.Command22);
    EXPECT_EQ(g.Rows(), 1) << "a garage without records shows the header";
}

TEST_F(SpaceListTest, TheListIsExportedUnderTheOfficesName)
{
    auto& w = 打开<CW车位设置New>();
    选择(w.Combo1_0, 0);
    点击项(w.Combo1_1, 0);
    点击(w.Command22);
    点击(w.Command1[0]);
    ASSERT_TRUE(窗体已加载<frmToExcel>());
    frmToExcel& excel = 窗体<frmToExcel>();
    const QString path = 临时目录.filePath("list.xlsx");
    excel.Text1[0]->setText(path);
    excel.Check1->setChecked(false);
    QTest::mouseClick(excel.Command2, Qt::LeftButton);
    const QJsonObject book = 读回工作簿(path);
    // The sheet carries the name of office 01. A missing key yields an empty object, so the
    // assertion fails and prints the sheet names that were found.
    const QJsonObject sheet = book["sheets"]["绿洲"].toObject();
    ASSERT_FALSE(sheet.isEmpty()) << QJsonDocument(book["sheetnames"].toArray()).toJson().toStdString();
    EXPECT_EQ(sheet["cells"]["A1"]["value"].toString(), "车位登记记录");
}

TEST_F(SpaceListTest, DeletingAHolderRecordIsRefusedWhileItHasAnyReceivable)
{
    // Inserted last but bought first, in 2020, so this nameless record becomes row 1 of the
    // history; 钱伟 (2022) moves to row 2 and 李华 (2024) to row 3. The row numbers in the cases rest
    // on this order.
    执行("INSERT INTO [车位产权] ([车位ID], [产权人], [购买时间]) VALUES (?, NULL, '2020-01-01')", {二});
    const struct { int row; const char* refused; int icon; const char* title; } cases[] = {
        {1, "当前车位无产权人，单有车位应收数据，不允许删除！", vbInformation, "系统提示"},
        {3, "产权人【李华】\n是当前车位的产权人，有应收数据不能删除！", vbInformation, "系统提示"},
        {2, "产权人【钱伟】车位有应收数据，不允许删除！", 0, ""},
    };
    auto& w = 打开车库(0);
    // One parking item and one property item, since a receivable of either kind must block the
    // deletion.
    for (const char* item : {"TC09", "WY01"}) {
        for (const auto& c : cases) {
            执行("DELETE FROM [WYZJ]");
            打开面板于(w, 0, 1);
            点击格(*w.MSFlexGrid3, c.row, 1);
            // Written after the panel and the row were loaded, so the refusal can only come from a
            // query made when Command1[1] is pressed. RowData holds the ID of the row's holder
            // record.
            执行("INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (?, ?, '202401', 1)", {w.MSFlexGrid3->RowData(c.row), item});
            消息.消息列表.clear();
            点击(w.Command1[1]);
            ASSERT_EQ(消息.消息列表.size(), 1) << item << ' ' << c.row;
            EXPECT_EQ(消息.消息列表[0].文本, QString::fromUtf8(c.refused)) << item;
            EXPECT_EQ(消息.消息列表[0].图标, c.icon);
            EXPECT_EQ(消息.消息列表[0].标题, QString::fromUtf8(c.title));
            EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位产权] WHERE [车位ID] = ?", {二}).toInt(), 3);
        }
    }
}

TEST_F(SpaceListTest, DeletingAskThenRemovesTheRowAndMovesTheSpacesHolderRecord)
{
    auto& w = 打开车库(0);
    打开面板于(w, 0, 1);
    ASSERT_EQ(w.MSFlexGrid3->Rows(), 3);
    点击格(*w.MSFlexGrid3, 1, 1);
    // Answers the first question only; the deletions further down set no answer and go through.
    消息.应答 = {vbNo};
    点击(w.Command1[1]);
    EXPECT_EQ(消息.文本(), QStringList{"产权人【钱伟】车位没有应收数据，\n您确定要删除该产权人的车位数据吗？"});
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位产权] WHERE [ID] = ?", {旧}).toInt(), 1);

    // The current record: the space's holder record and copies move to the one left.
    消息.消息列表.clear();
    // Row 2 is 李华, the record the space points to, so more than the row has to change: 产权人ID, the
    // copied name and the ID in 所选车位 move to 钱伟, although his record is settled.
    点击格(*w.MSFlexGrid3, 2, 1);
    点击(w.Command1[1]);
    EXPECT_EQ(消息.文本(), (QStringList{"产权人【李华】\n是当前车位的产权人，没有应收数据！\n\n您确定要删除该产权人的车位数据吗？",
                                      "产权人车位数据删除成功！"}));
    EXPECT_EQ(w.MSFlexGrid3->Rows(), 2);
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 0), "1");
    const auto space = *读取首行("SELECT [产权人ID], [产权人] FROM [车位说明表] WHERE [ID] = ?", {二});
    EXPECT_EQ(space.value(0).toLongLong(), 旧);
    EXPECT_EQ(space.value(1).toString(), "钱伟");
    EXPECT_EQ(w.所选车位.产权人ID, 旧);

    // With the last record gone there is none to move to, so the space's holder columns become
    // NULL and the panel switches to the entry of a new holder.
    点击格(*w.MSFlexGrid3, 1, 1);
    点击(w.Command1[1]);
    EXPECT_EQ(w.MSFlexGrid3->Rows(), 1);
    EXPECT_EQ(w.Command8->text(), "取消");
    EXPECT_FALSE(w.Command1[1]->isEnabled());
    const auto none = *读取首行("SELECT [产权人ID], [产权人], [费用] FROM [车位说明表] WHERE [ID] = ?", {二});
    EXPECT_TRUE(none.value(0).isNull()) << "as for a space that never had a holder";
    EXPECT_TRUE(none.value(1).isNull());
    EXPECT_TRUE(none.value(2).isNull());
}

TEST_F(SpaceListTest, DeletingTheSecondOfThreeRenumbers)
{
    // Bought in 2025, 周 comes third after 钱伟 (2022) and 李华 (2024). Once row 2 is deleted he must
    // move up and carry number 2 instead of 3.
    插入取标识("INSERT INTO [车位产权] ([车位ID], [产权人], [购买时间]) VALUES (?, '周', '2025-01-01')", {二});
    auto& w = 打开车库(0);
    打开面板于(w, 0, 1);
    点击格(*w.MSFlexGrid3, 2, 1);
    点击(w.Command1[1]);
    ASSERT_EQ(w.MSFlexGrid3->Rows(), 3);
    EXPECT_EQ((QStringList{w.MSFlexGrid3->TextMatrix(2, 0), w.MSFlexGrid3->TextMatrix(2, 3)}), (QStringList{"2", "周"}));
}

// ---- the batch copy ----

class SpaceCopyTest : public SpaceListTest {
protected:
    // The panel on space 1 filled as a source: category 绿类, holder 张三, amount 80.
    CW车位设置New& 打开复制()
    {
        // Inserted before the window opens, because Combo2 is set from its entries below. findText
        // gives -1 for an absent entry, and the source would then have no type to copy.
        执行("INSERT INTO [车型] ([车型]) VALUES ('轿车')");
        auto& w = 打开车库(0);
        打开面板于(w, 0, 0);
        w.Combo2->setCurrentIndex(w.Combo2->findText("轿车"));
        w.ImageCombo1->setCurrentIndex(w.ImageCombo1->findText("绿类"));
        w.ImageCombo1_Click();
        w.Combo3->setCurrentIndex(w.Combo3->findData("TC1"));
        w.Text4->setText("80");
        w.Text6->setText("张三");
        w.Text5->setText("沪X9");
        w.Text7->setText("2025-01-01");
        w.Text8->setText("2025-02-01");
        点击(w.Command2);
        return w;
    }
    // Gives one joined line per row with this number, so the size of the list also shows a missing
    // or doubled space. The first six values come from the space, the last two from the record its
    // 产权人ID points to; the LEFT JOIN makes these NULL when there is none.
    static QStringList 空间(const QString& number)
    {
        QStringList out;
        for (const auto& r : 读取行("SELECT s.[车型], s.[产权类别], s.[产权人], s.[费用], s.[车牌号], s.[计费日期], p.[产权人], p.[计费日期] "
                                    "FROM [车位说明表] s LEFT JOIN [车位产权] p ON p.[ID] = s.[产权人ID] WHERE s.[车位编号] = ?",
                                    {number})) {
            QStringList cells;
            for (int c = 0; c < 8; ++c) cells << (r.value(c).isNull() ? "NULL" : r.value(c).toString());
            out << cells.join('|');
        }
        return out;
    }
};

TEST_F(SpaceCopyTest, TheRangeGetsSpacesAndHoldersAndTheCapacityBoundsIt)
{
    auto& w = 打开复制();
    ASSERT_TRUE(w.Picture5->isVisible());
    EXPECT_FALSE(w.Picture8->isEnabled());
    EXPECT_EQ(w.Text9->text(), "2");
    w.Text10->setText("26");
    点击(w.Command14);
    EXPECT_EQ(消息.文本().last(), "车位最大编号为：025");
    EXPECT_TRUE(w.Picture5->isVisible());

    // 4 to 25 are 22 numbers. Space 10 already exists, stored as "10", and is updated in place,
    // which leaves 21 new rows.
    w.Text9->setText("4");
    w.Text10->setText("25");
    消息.消息列表.clear();
    点击(w.Command14);
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    EXPECT_FALSE(w.Picture5->isVisible());
    EXPECT_TRUE(w.Picture8->isEnabled());
    EXPECT_EQ(空间("004"), QStringList{"轿车|绿类|张三|80|NULL|NULL|张三|2025-02-01 00:00:00"})
        << "no plate, and the space's 计费日期 is not written";
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表] WHERE [产权类别] = '绿类'").toInt(), 22) << "21 new spaces and space 10";
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位产权] WHERE [产权人] = '张三'").toInt(), 22) << "one holder row per space";
    EXPECT_EQ(读取值("SELECT [产权人] FROM [车位产权] WHERE [ID] = ?", {十主}).toString(), "张三") << "an open holder without receivables is rewritten";
    EXPECT_EQ(格(*w.MSFlexGrid1, 1, 7), QStringLiteral("025@%1").arg(绿));
    EXPECT_EQ(w.车位图记录表.value(24).车位编号, "025") << "new spaces go into their cell records";
    EXPECT_EQ(空间("2").size(), 1);
    EXPECT_EQ(空间("2").first().section('|', 1, 1), "红类") << "outside the range";
}

TEST_F(SpaceCopyTest, TheNoteSaysWhatTheCopyWritesAndWhenNot)
{
    auto& w = 打开复制();
    EXPECT_EQ(w.Label4[1]->text(), "注：产权人、收费项目、收费金额和日期也会复制，勾选“只复制产权类别”时不复制。");
    const auto written = [] {
        return 读取值("SELECT CONCAT(COALESCE([收费项目], '-'), ' ', COALESCE([费用], '-'), ' ', COALESCE([产权人], '-'), ' ', "
                      "COALESCE([购买时间], '-')) FROM [车位说明表] WHERE [车位编号] = '004'")
            .toString();
    };
    // The pass with only categories has to come first: 004 is new then, and the dashes for NULL
    // prove that no holder value was written. After a full copy the row would already hold them.
    for (bool onlyCategories : {true, false}) {
        SCOPED_TRACE(onlyCategories);
        if (!w.Picture5->isVisible()) 点击(w.Command2);
        w.Check3->setChecked(onlyCategories);
        w.Text9->setText("4");
        w.Text10->setText("4");
        点击(w.Command14);
        EXPECT_EQ(written(), onlyCategories ? "- 0 - -" : "TC1 80 张三 2025-01-01 00:00:00");
    }
}

TEST_F(SpaceCopyTest, OnlyCategoriesAndSkippingCategorisedSpaces)
{
    执行("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [产权类别], [Sc]) VALUES ('01', 'A', '005', NULL, 0), "
         "('01', 'A', '006', '', 0)");
    auto& w = 打开复制();
    w.Check3->setChecked(true);
    w.Check5->setChecked(true);
    w.Text9->setText("4");
    w.Text10->setText("6");
    点击(w.Command14);
    EXPECT_EQ(空间("004"), QStringList{"轿车|绿类|NULL|0|NULL|NULL|NULL|NULL"}) << "holder columns untouched";
    EXPECT_EQ(空间("005"), QStringList{"轿车|绿类|NULL|0|NULL|NULL|NULL|NULL"}) << "a NULL category is written";
    EXPECT_EQ(空间("006"), QStringList{"NULL||NULL|0|NULL|NULL|NULL|NULL"}) << "an empty category counts as one";
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位产权] WHERE [产权人] = '张三'").toInt(), 0);
}

TEST_F(SpaceCopyTest, SettledOrBilledHoldersAreLeftAloneAndNamed)
{
    // Two reasons to leave a holder alone: the record of space 10 has a receivable, here of a
    // property item, and space 2 is made to point to its settled record. The rest of the range,
    // such as 003, is still copied.
    执行("INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (?, 'WY01', '202401', 1)", {十主});
    执行("UPDATE [车位说明表] SET [产权人ID] = ? WHERE [ID] = ?", {旧, 二});  // a settled record
    auto& w = 打开复制();
    w.Text9->setText("2");
    w.Text10->setText("10");
    点击(w.Command14);
    EXPECT_EQ(消息.文本().last(), "以下车位的产权人已结账或已有应收数据，未复制：2、10");
    EXPECT_EQ(读取值("SELECT [产权人] FROM [车位产权] WHERE [ID] = ?", {十主}).toString(), "王芳");
    EXPECT_EQ(读取值("SELECT [产权人] FROM [车位产权] WHERE [ID] = ?", {旧}).toString(), "钱伟");
    EXPECT_EQ(空间("003").size(), 1);
}

TEST_F(SpaceCopyTest, BadRangesAndAmountsAreRefusedAndAFailureWritesNothing)
{
    auto& w = 打开复制();
    const int spaces = 读取值("SELECT COUNT(*) FROM [车位说明表]").toInt();
    for (const char* start : {"0", "", "abc"}) {
        w.Text9->setText(start);
        w.Text10->setText("5");
        点击(w.Command14);
        EXPECT_EQ(消息.文本().last(), "起始车位必须是大于0的数字！") << start;
    }
    w.Text9->setText("3");
    w.Text4->setText("八十");
    点击(w.Command14);
    EXPECT_EQ(消息.文本().last(), "金额必须是数字！");
    w.Text4->setText("80");

    // The table starts with 3 holder rows. The first two inserts of the copy see counts of 3 and 4
    // and pass; the third sees 5 and aborts. Spaces written up to then must be rolled back too,
    // which the unchanged count shows.
    执行("CREATE TRIGGER [拒] BEFORE INSERT ON [车位产权] WHEN (SELECT COUNT(*) FROM [车位产权]) > 4 "
         "BEGIN SELECT RAISE(ABORT, '复制失败'); END");
    w.Text10->setText("9");
    点击(w.Command14);
    EXPECT_TRUE(消息.文本().last().contains("复制失败")) << 消息.文本().last().toStdString();
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表]").toInt(), spaces) << "no row of the range";

    执行("DROP TRIGGER [拒]");
    消息.消息列表.clear();
    w.Text9->setText("9");
    w.Text10->setText("4");
    点击(w.Command14);
    EXPECT_TRUE(消息.消息列表.isEmpty());
    EXPECT_FALSE(w.Picture5->isVisible()) << "a start above the end writes nothing and closes";
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表]").toInt(), spaces);
}

TEST_F(SpaceCopyTest, SpacesAreFoundByNumberWhileTheMapShowsNames)
{
    // With names on the map the cell of space 2 reads 二号, so cell text cannot identify the space.
    // A failed match would add a row 002 beside the stored 2.
    执行("UPDATE [车位说明表] SET [车位名称] = '二号' WHERE [ID] = ?", {二});
    auto& w = 打开复制();
    w.Check4->click();
    打开面板于(w, 0, 0);
    点击(w.Command2);
    w.Check3->setChecked(true);
    w.Text9->setText("2");
    w.Text10->setText("2");
    点击(w.Command14);
    EXPECT_EQ(空间("2").size(), 1);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表] WHERE [车位编号] = '002'").toInt(), 0);
}

TEST_F(SpaceCopyTest, ANumberWithADeletedRowIsCopiedIntoItsLiveRowOrRevivesTheDeletedOne)
{
    // 004: a deleted row written before the live one; 005: a deleted row alone.
    const qint64 gone4 = 插入取标识("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [产权类别], [Sc]) VALUES ('01', 'A', '004', '红类', 1)");
    // Its ID is higher than that of the deleted row, so a look-up that simply took the first row
    // numbered 004 would hit the deleted one.
    const qint64 live4 = 插入取标识("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [产权类别], [Sc]) VALUES ('01', 'A', '004', '红类', 0)");
    const qint64 gone5 = 插入取标识("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [产权类别], [Sc]) VALUES ('01', 'A', '005', '红类', 1)");
    auto& w = 打开复制();
    w.Text9->setText("4");
    w.Text10->setText("5");
    点击(w.Command14);
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    const auto row = [](qint64 id) {
        return 读取值("SELECT CONCAT([产权类别], ' ', [Sc], ' ', COALESCE([产权人], '-')) FROM [车位说明表] WHERE [ID] = ?", {id}).toString();
    };
    EXPECT_EQ(row(live4), "绿类 0 张三");
    EXPECT_EQ(row(gone4), "红类 1 -") << "the deleted row stays deleted";
    EXPECT_EQ(row(gone5), "绿类 0 张三") << "a number with only a deleted row gets it back";
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表] WHERE [车位编号] IN ('004', '005')").toInt(), 3) << "no row added";
}
