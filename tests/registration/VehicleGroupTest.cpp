/*
 * Checks the plate list opened from the registration panel with Command16: which plates it lists,
 * how Text6 edits the entry row, and what Command18 does to marks and typed rows. 打开分组 goes
 * through the garage window, a cell click and Command6 before the list opens. Marks and typed
 * plates live only in the grid and 分组表 of the window, and reopening the list drops them. To prove
 * that, SetUp takes a snapshot of the database table and TearDown compares it, so a test that
 * changes the table itself must renew 表前 or undo its change.
 */
#include "tests/registration/RegistrationFixture.h"

#include <QTest>

// The registration of space 001 of garage A with its grouped plates: 沪G1 uploaded, 沪G2 with 上传
// NULL, a NULL plate, and 沪G3 removed from the group; another registration's plate 沪X9.
class VehicleGroupTest : public 登记测试 {
protected:
    void SetUp() override
    {
        登记测试::SetUp();
        车位("001");
        车位("002");
        登记ID = 登记("001", "赵");
        收费(登记ID, "TC1", 200);
        const qint64 other = 登记("002", "钱");
        执行("INSERT INTO [车辆分组信息] ([登记ID], [牌照], [上传], [取消日期]) VALUES (?, '沪G1', 1, NULL), (?, '沪G2', NULL, NULL), "
             "(?, NULL, 0, NULL), (?, '沪G3', 1, '2026-01-01 00:00:00'), (?, '沪X9', 0, NULL)",
             {登记ID, 登记ID, 登记ID, 登记ID, other});
        表前 = 分组表();
    }
    // The comparison reads the table, so it has to run before the base class tears the fixture
    // down.
    void TearDown() override
    {
        EXPECT_EQ(分组表(), 表前) << "the panel writes nothing";
        登记测试::TearDown();
    }

    // The column chooses the registration: 0 is space 001 with the grouped plates, 1 is space 002.
    CW定期车位登记& 打开分组(int column = 0)
    {
        auto& w = 打开车库();
        点击格(*w.MSFlexGrid2, 0, column);
        点击(w.Command6);
        点击(w.Command16);
        return w;
    }
    // Writes every column of every row as text in ID order, so an added, removed or altered record
    // makes the two snapshots differ.
    static QStringList 分组表()
    {
        QStringList out;
        for (const QSqlRecord& r : 读取行("SELECT * FROM [车辆分组信息] ORDER BY [ID]")) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) cells << 取文本(r.value(i));
            out << cells.join('|');
        }
        return out;
    }
    // Each row as the user sees it: number, plate and 取消, with "*" for the record's upload mark
    // and "#" for a painted plate cell.
    static QStringList 行(const CW定期车位登记& w)
    {
        const FlexGrid& g = *w.MSFlexGrid5;
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << 行文本(g, r, 2).join('|') + (w.分组表->记录(r).上传 ? "*" : "") +
                       (g.CellBackColor(r, 1) == QColor(255, 200, 200) ? "#" : "");
        return out;
    }
    // The editor counts as being in a row only if it is visible, focused and exactly over the
    // plate cell, and that cell is the grid's current one.
    static bool 编辑器在(const CW定期车位登记& w, int r)
    {
        const FlexGrid& g = *w.MSFlexGrid5;
        return w.Text6->isVisible() && g.Row() == r && g.Col() == 1 && w.Text6->geometry() == CW定期车位登记::当前格位置(g) && w.Text6->hasFocus();
    }
    static void 回车(CW定期车位登记& w) { QTest::keyClick(w.Text6, Qt::Key_Return); }

    qint64 登记ID = 0;
    QStringList 表前;
};

TEST_F(VehicleGroupTest, TheCurrentPlatesAreListedWithTheirMarksAndAnEntryRowUnderTheEditor)
{
    auto& w = 打开分组();
    ASSERT_TRUE(w.Picture8->isVisible());
    EXPECT_EQ(w.Picture8->geometry().center(), w.Picture3->geometry().center());
    EXPECT_EQ(行文本(*w.MSFlexGrid5, 0, 2), (QStringList{"序   ", "车牌号                    ", "取消  "}));
    // 沪G3 has a cancel date and 沪X9 belongs to another registration, so neither is listed. An
    // upload value of NULL reads as unmarked, and a NULL plate still gets its number.
    EXPECT_EQ(行(w), (QStringList{"1|沪G1|取消*", "2|沪G2|取消", "3||取消", "||"}));
    const qint64 g1 = 读取值("SELECT [ID] FROM [车辆分组信息] WHERE [牌照] = '沪G1'").toLongLong();
    EXPECT_EQ(w.分组表->记录(1).ID, g1);
    EXPECT_EQ(w.MSFlexGrid5->Cols(), 3) << "the plate's ID is no column";
    EXPECT_TRUE(编辑器在(w, 4));
    EXPECT_FALSE(w.Command19->isVisible());

    点击格(*w.MSFlexGrid5, 2, 1);
    EXPECT_FALSE(w.Text6->isVisible()) << "a listed plate is not edited";
    // The third column brings up Command19 over the clicked cell instead of the editor.
    点击格(*w.MSFlexGrid5, 2, 2);
    EXPECT_TRUE(w.Command19->isVisible());
    EXPECT_EQ(w.Command19->geometry(), CW定期车位登记::当前格位置(*w.MSFlexGrid5));
    点击(w.Command19);
    EXPECT_EQ(行(w).size(), 4) << "X does nothing of its own";

    // The list can be closed by its button, by Picture10, or together with the registration panel;
    // each way is followed by a fresh opening or the end of the test.
    点击(w.Command20);
    EXPECT_FALSE(w.Picture8->isVisible());
    点击(w.Command16);
    ASSERT_TRUE(w.Picture8->isVisible());
    QTest::mouseClick(w.Picture10, Qt::LeftButton);
    EXPECT_FALSE(w.Picture8->isVisible());

    点击(w.Command16);
    QTest::mouseClick(w.Image2[0], Qt::LeftButton);
    EXPECT_FALSE(w.Picture8->isVisible()) << "closing the registration closes its plates";
}

TEST_F(VehicleGroupTest, WithoutCurrentPlatesOrWithoutASavedRegistrationOnlyTheEntryRowShows)
{
    执行("UPDATE [车辆分组信息] SET [取消日期] = '2026-12-01 00:00:00' WHERE [登记ID] = ?", {登记ID});
    // The update above is the test's own change, so the snapshot is renewed; otherwise TearDown
    // would report it.
    表前 = 分组表();
    auto& w = 打开分组();
    EXPECT_EQ(行(w), QStringList{"||"});
    EXPECT_TRUE(编辑器在(w, 1));

    点击(w.Command20);
    // Command3 starts a registration that has not been saved. Its 登记ID of 0 must list no plates,
    // not those of the registration opened before.
    点击(w.Command3);
    ASSERT_EQ(w.面板.登记ID, 0);
    点击(w.Command16);
    EXPECT_EQ(行(w), QStringList{"||"});
    EXPECT_TRUE(编辑器在(w, 1));
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(VehicleGroupTest, TypedPlatesAreNumberedOnEnterAndEnterOnAnEarlierOneGoesToTheEntryRow)
{
    auto& w = 打开分组();
    键入(w.Text6, "沪N1");
    // The typed text reaches the cell at once, before Enter; Enter only numbers the row and adds
    // the next entry row.
    EXPECT_EQ(w.MSFlexGrid5->TextMatrix(4, 1), "沪N1");
    回车(w);
    EXPECT_EQ(行(w).mid(3), (QStringList{"4|沪N1|", "||"}));
    EXPECT_TRUE(编辑器在(w, 5));
    EXPECT_EQ(w.Text6->text(), "");
    回车(w);
    EXPECT_EQ(行(w).mid(3), (QStringList{"4|沪N1|", "5||", "||"})) << "an empty plate is numbered too";

    点击格(*w.MSFlexGrid5, 4, 1);
    ASSERT_TRUE(编辑器在(w, 4));
    EXPECT_EQ(w.Text6->text(), "沪N1");
    // The cursor stands after the third character, so the "0" typed next is appended and gives
    // 沪N10.
    EXPECT_EQ(w.Text6->cursorPosition(), 3);
    键入(w.Text6, "0");
    回车(w);
    EXPECT_EQ(行(w).mid(3), (QStringList{"4|沪N10|", "5||", "||"})) << "no new row";
    // Row 5 is the empty plate numbered above, so the entry row is now 6 and Enter on row 4 jumps
    // there.
    EXPECT_TRUE(编辑器在(w, 6));
}

TEST_F(VehicleGroupTest, SaveFlipsTheMarkOfAListedPlateAndDropsATypedOne)
{
    auto& w = 打开分组();
    FlexGrid& g = *w.MSFlexGrid5;
    for (const char* plate : {"沪N1", "沪N2"}) {
        键入(w.Text6, plate);
        回车(w);
    }
    // 沪G1 goes from marked to unmarked and 沪G2 from NULL to marked. Each is painted once touched,
    // and the paint stays when a second flip restores the mark.
    点击格(g, 1, 2);
    点击(w.Command18);
    EXPECT_EQ(g.Col(), 1);
    点击格(g, 2, 1);
    点击(w.Command18);
    EXPECT_EQ(行(w), (QStringList{"1|沪G1|取消#", "2|沪G2|取消*#", "3||取消", "4|沪N1|", "5|沪N2|", "||"}));
    点击(w.Command18);
    EXPECT_EQ(行(w)[1], "2|沪G2|取消#") << "unmarked again, still painted";

    // Dropping 沪N1 moves 沪N2 up, and its number changes from 5 to 4.
    点击格(g, 4, 1);
    点击(w.Command18);
    EXPECT_EQ(行(w).mid(3), (QStringList{"4|沪N2|", "||"}));
    EXPECT_TRUE(编辑器在(w, 5)) << "the editor follows to the entry row";

    键入(w.Text6, "沪N3");
    点击(w.Command18);
    EXPECT_EQ(行(w).mid(3), QStringList{"4|沪N2|"}) << "the entry row goes like any row without an ID";
    EXPECT_TRUE(编辑器在(w, 4));
    回车(w);
    EXPECT_EQ(行(w).mid(3), (QStringList{"4|沪N2|", "||"})) << "Enter on the last row opens a new entry row";

    点击(w.Command20);
    点击(w.Command16);
    EXPECT_EQ(行(w), (QStringList{"1|沪G1|取消*", "2|沪G2|取消", "3||取消", "||"})) << "typed rows and marks are gone";

    // Below listed plates only, the entry row goes all the same and leaves no editor.
    键入(w.Text6, "沪N4");
    点击(w.Command18);
    EXPECT_EQ(行(w), (QStringList{"1|沪G1|取消*", "2|沪G2|取消", "3||取消"}));
    EXPECT_FALSE(w.Text6->isVisible());
}

TEST_F(VehicleGroupTest, SaveOnTheOnlyRowResetsTheGrid)
{
    执行("DELETE FROM [车辆分组信息] WHERE [登记ID] = ?", {登记ID});
    表前 = 分组表();
    auto& w = 打开分组();
    // With no listed plates the typed row is the only one. Removing it would leave just the
    // header, so it is emptied and kept as the entry row.
    键入(w.Text6, "沪N1");
    点击(w.Command18);
    EXPECT_EQ(行(w), QStringList{"||"});
    EXPECT_TRUE(编辑器在(w, 1));
    EXPECT_EQ(w.Text6->text(), "");
}

TEST_F(VehicleGroupTest, ALoadingErrorIsShownWithItsNumber)
{
    // The table is renamed, not dropped, so its content is kept. The name must be restored at the
    // end because TearDown reads the table again.
    执行("ALTER TABLE [车辆分组信息] RENAME TO [旧分组]");
    auto& w = 打开分组();
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误 ("));
    EXPECT_TRUE(消息.消息列表[0].文本.contains("车辆分组信息"));
    EXPECT_TRUE(w.MSFlexGrid5->isVisible());
    执行("ALTER TABLE [旧分组] RENAME TO [车辆分组信息]");
}
