// Another client writing the same rows: what the space window finds changed is refused with one
// message, writes nothing and leaves its grids as they were.
#include "facility/SpaceRows.h"
#include "tests/facility/SpaceFixture.h"

// Space 003 of garage A with its current holder 李华 (no receivables) and the office's cells empty
// around it.
class SpaceConflictTest : public SpaceSettingTest {
protected:
    // Both are row IDs: 空间 of the space in [车位说明表], 李华 of his holder period in [车位产权], not of a
    // person.
    qint64 空间 = 0, 李华 = 0;
    void SetUp() override
    {
        SpaceSettingTest::SetUp();
        执行("INSERT INTO [车型] ([车型]) VALUES ('轿车')");
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别]) VALUES ('TC1', '月租', '停车收费')");
        std::tie(空间, 李华) = 李华的车位();
    }
    // Back to the rows SetUp wrote, after another client's change.
    void 还原()
    {
        // A receivable blocks deleting the holder, so one left from an earlier case would change
        // the answer of the next.
        执行("DELETE FROM [WYZJ]");
        执行("DELETE FROM [车位产权] WHERE [ID] <> ?", {李华});
        // REPLACE serves a changed row as well as a deleted one. The row comes back under its old
        // ID, so the IDs the cases have built into their statements still fit, and a column not
        // listed here, such as 结账日期, falls back to its default.
        执行("INSERT OR REPLACE INTO [车位产权] ([ID], [车位ID], [产权人], [联系电话], [购买时间], [收费项目], [费用]) "
             "VALUES (?, ?, '李华', '13600000016', '2024-07-01 00:00:00', 'TC1', 80)",
             {李华, 空间});
        执行("UPDATE [车位说明表] SET [产权人ID] = ?, [车位名称] = NULL WHERE [ID] = ?", {李华, 空间});
    }
};

// Both buttons create the space row, so both must meet the other client's row for 005. The last
// part leaves the window out and checks the same rule on 插入新车位 and 写事务 directly.
TEST_F(SpaceConflictTest, TwoClientsAddingTheSameSpaceNumberLeaveOneRowAndOneMessage)
{
    // 确定 asks first: the other client adds the space while the question is open; 产权类别
    // asks nothing: it adds it after the panel was opened.
    const struct { const char* what; QPushButton* CW车位设置New::*button; int index; bool asks; } buttons[] = {
        {"确定", nullptr, 2, true},
        {"产权类别", &CW车位设置New::Command19, -1, false},
    };
    const QString theirs = "INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [Sc]) VALUES ('01', 'A', '005', 0)";
    for (const auto& c : buttons) {
        SCOPED_TRACE(c.what);
        auto& w = 打开面板(5);
        填好(w);
        消息.消息列表.clear();
        if (c.asks) 提问时另一客户端({theirs});
        else ASSERT_TRUE(另一客户端({theirs}));
        // A null member pointer means the button is one of the Command1 array and is found by its
        // index.
        点击(c.button ? w.*c.button : w.Command1[c.index]);
        EXPECT_EQ(消息.文本().last(), "车位编号【005】在本车库已存在，请重新输入！");
        EXPECT_EQ(消息.消息列表.last().标题, "系统提示");
        // 确定 leaves two messages, its question and the refusal; 产权类别 leaves the refusal alone.
        EXPECT_EQ(消息.消息列表.size(), c.asks ? 2 : 1);
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表] WHERE [车位编号] = '005'").toInt(), 1);
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位产权]").toInt(), 1) << "no holder for the other client's space";
        // The window must not adopt the other client's row: no space ID is taken over, the holder
        // grid has just its header row, and 取消 shows that new-holder mode is still on.
        EXPECT_EQ(w.所选车位.车位ID, 0);
        EXPECT_EQ(w.MSFlexGrid3->Rows(), 1);
        EXPECT_EQ(w.Command8->text(), "取消");
        // 格 adds the colour to a painted cell, so a cell painted 红类 would read "005@12632319"
        // here.
        EXPECT_EQ(格(*w.MSFlexGrid1, 0, 4), "005") << "the cell is not painted";
        // The next round has the other client insert 005 again, which the key on live spaces would
        // refuse while this row stands.
        执行("DELETE FROM [车位说明表] WHERE [车位编号] = '005'");
        w.Unload();
    }

    // The check holds its read to the end of the write: the other client waits, then is refused.
    写事务([&] {
        插入新车位("01", "A", "006");
        EXPECT_FALSE(另一客户端({"INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [Sc]) VALUES ('01', 'A', '006', 0)"}));
    });
    // By now the first transaction is committed, so the same number is found taken and the count
    // stays at one.
    EXPECT_THROW(写事务([] { 插入新车位("01", "A", "006"); }), 车位编号已占用);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表] WHERE [车位编号] = '006'").toInt(), 1);
}

TEST_F(SpaceConflictTest, TheSchemaKeepsOneLiveSpaceOfANumberPerGarage)
{
    // Space 003 of office 01, garage A is live; a second row of that key is refused only when
    // both are live.
    const struct { const char* office; const char* garage; const char* number; int sc; bool refused; } cases[] = {
        {"01", "A", "003", 0, true},
        {"01", "A", "003", 1, false},
        {"01", "B", "003", 0, false},
        {"03", "A", "003", 0, false},
        {"01", "A", "03", 0, false},
    };
    // Accepted rows stay in the table for the cases after them and for the two checks below. "03"
    // beside "003" is accepted because numbers are compared as text, not by value.
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 sc %4").arg(c.office, c.garage, c.number).arg(c.sc).toStdString());
        const auto insert = [&] {
            执行("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [Sc]) VALUES (?, ?, ?, ?)", {c.office, c.garage, c.number, c.sc});
        };
        if (c.refused) EXPECT_THROW(insert(), 数据库错误);
        else EXPECT_NO_THROW(insert());
    }
    EXPECT_NO_THROW(执行("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [Sc]) VALUES ('01', 'A', '003', 1)"))
        << "deleted rows of one number may repeat";
    // Two deleted rows of 003 exist by now, one from the cases and one from the insert above.
    // Making them live would set them beside the space SetUp wrote, so the update fails.
    EXPECT_THROW(执行("UPDATE [车位说明表] SET [Sc] = 0 WHERE [Sc] = 1 AND [车位编号] = '003' AND [车库编号] = 'A'"), 数据库错误)
        << "nor may a deleted one come back beside the live one";
}

TEST_F(SpaceConflictTest, SavingAHolderChangedMeanwhileWritesNothingAndLeavesTheHistory)
{
    // The other client's statements are passed as plain text without parameters, so the IDs are
    // joined into them.
    const QString period = QString::number(李华), space = QString::number(空间);
    const struct { const char* what; QStringList statements; bool beforePress = false; } cases[] = {
        {"holder's phone changed", {"UPDATE [车位产权] SET [联系电话] = '13000000000' WHERE [ID] = " + period}},
        {"holder settled", {"UPDATE [车位产权] SET [结账日期] = '2026-01-01 00:00:00' WHERE [ID] = " + period}},
        {"holder settled before the press", {"UPDATE [车位产权] SET [结账日期] = '2026-01-01 00:00:00' WHERE [ID] = " + period}, true},
        {"holder deleted", {"DELETE FROM [车位产权] WHERE [ID] = " + period}},
        {"space renamed", {"UPDATE [车位说明表] SET [车位名称] = '他改' WHERE [ID] = " + space}},
        {"space given a new holder",
         {"INSERT INTO [车位产权] ([ID], [车位ID], [产权人]) VALUES (900, " + space + ", '新主')",
          "UPDATE [车位说明表] SET [产权人ID] = 900 WHERE [ID] = " + space}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& w = 打开面板(3);
        填好(w);
        消息.消息列表.clear();
        if (c.beforePress) ASSERT_TRUE(另一客户端(c.statements));
        // For the case that changed the row before the press, the empty list leaves nothing to run
        // while the question is open.
        提问时另一客户端(c.beforePress ? QStringList{} : c.statements);
        点击(w.Command1[2]);
        冲突已报告();
        EXPECT_EQ(消息.消息列表.size(), 2) << "the question, then the conflict: no success";
        // 13900000000 is the phone 填好 types, and neither SetUp nor the cases use it, so finding it
        // in either table would mean that part of the save got through.
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位说明表] WHERE [联系电话] = '13900000000'").toInt(), 0);
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位产权] WHERE [联系电话] = '13900000000'").toInt(), 0);
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [ownerChange]").toInt(), 0);
        // The history keeps what was read when the panel opened. Even after the other client
        // changed the phone to 13000000000, the row shows 13600000016.
        EXPECT_EQ(行文本(*w.MSFlexGrid3, 1), (QStringList{"1", "2024-07-01", "", "李华", "否", "TC1 月租", "80.00", "", "13600000016", ""}));

        还原();
    }
}

// A period that is gone gives the general conflict text, while one that has been billed gives its
// own reason. WY9 is not among the fee items SetUp wrote, yet it blocks the delete too: the
// receivable counts by its CW_ID, whatever its item.
TEST_F(SpaceConflictTest, DeletingAHolderRecordGoneOrBilledMeanwhileIsRefused)
{
    const QString period = QString::number(李华);
    const QString billed = "产权人【李华】\n是当前车位的产权人，有应收数据不能删除！";
    const struct { const char* what; QStringList statements; int left; QString message; } cases[] = {
        {"deleted by another client", {"DELETE FROM [车位产权] WHERE [ID] = " + period}, 0, 记录已变文本},
        {"billed by another client",
         {"INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (" + period + ", 'TC1', '202612', 80)"}, 1, billed},
        {"billed under another item",
         {"INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE]) VALUES (" + period + ", 'WY9', '202612', 80)"}, 1, billed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& w = 打开面板(3);
        消息.消息列表.clear();
        提问时另一客户端(c.statements);
        点击(w.Command1[1]);
        ASSERT_EQ(消息.消息列表.size(), 2) << "the question, then the refusal";
        EXPECT_EQ(消息.消息列表.last().文本, c.message);
        EXPECT_EQ(消息.消息列表.last().图标, vbInformation);
        EXPECT_EQ(消息.消息列表.last().标题, "系统提示");
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位产权] WHERE [ID] = ?", {李华}).toInt(), c.left);
        // This holds in the first case too, where the period row itself is gone: the refused
        // delete does not clear the link.
        EXPECT_EQ(读取值("SELECT [产权人ID] FROM [车位说明表] WHERE [ID] = ?", {空间}).toLongLong(), 李华) << "the space is left alone";
        EXPECT_EQ(w.MSFlexGrid3->Rows(), 2) << "the row stays";
        EXPECT_EQ(w.Command8->text(), "新产权人");
        EXPECT_EQ(w.所选车位.产权人ID, 李华);
        还原();
    }
}

TEST_F(SpaceConflictTest, ACategoryDeletedMeanwhileIsNeitherChangedNorRemovedFromTheGrid)
{
    auto& w = 打开<CW车位设置New>();
    QTest::mouseClick(w.Label8, Qt::LeftButton);
    点击格(*w.MSFlexGrid2, 1, 1);
    ASSERT_TRUE(另一客户端({"DELETE FROM [车位产权类别] WHERE [类别] = '红类'"}));
    // Both buttons act on the category picked before the other client deleted it, and both must
    // report the conflict.
    for (QPushButton* button : {w.Command4, w.Command5}) {
        SCOPED_TRACE(button->text().toStdString());
        消息.消息列表.clear();
        改为(w.Text3, "改名");
        点击(button);
        ASSERT_EQ(消息.消息列表.size(), 1);
        冲突已报告();
        EXPECT_EQ(w.MSFlexGrid2->Rows(), 3);
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 1), "红类");
        // The one row left is 绿类: 红类 was not written back under its old name or as 改名.
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位产权类别]").toInt(), 1);
    }
}
