/*
 * Copies the fee items of one registration to those of a range of spaces through the panel that
 * Command13 opens, and checks which fee rows begin or end as a result. 打开复制 opens the source's
 * registration and the copy panel, 复制 enters the range and the overwrite choice and starts the
 * copy, and 变化 reads the outcome from the database. 变化 recognises a copy's work by the date
 * 2026-12-17 alone, so rounds that share a database must remove those rows and dates before the
 * next.
 */
#include "tests/registration/RegistrationFixture.h"

#include <QTest>

// Garage A (25 spaces): 甲 on 001 pays TC1 200 and TC2 30; 乙 on 002 pays TC1 250 and WY01 40;
// 003 is free; 丁 is registered on the self-use space 004 and 戊 on 005, which has no category;
// 己 on 006 pays nothing yet, nor does 壬 on 020; 庚 has no fixed space.
class FeeCopyTest : public 登记测试 {
protected:
    void SetUp() override
    {
        登记测试::SetUp();
        for (const char* n : {"001", "002", "003", "006", "020"}) 车位(n);
        车位("004", "甲类", 1);
        车位("005", 空值);
        甲 = 登记("001", "甲");
        收费(甲, "TC1", 200);
        收费(甲, "TC2", 30);
        乙 = 登记("002", "乙");
        收费(乙, "TC1", 250);
        收费(乙, "WY01", 40);
        for (const auto& [space, owner] : {std::pair("004", "丁"), std::pair("005", "戊"), std::pair("006", "己"), std::pair("020", "壬")})
            登记(space, owner);
        // With this row there are five fee rows, none of them ended, which is the count the
        // rollback test expects to find again.
        收费(登记(空值, "庚"), "TC1", 100);
    }

    // The registration panel of the space in that cell of a ten-column map, and the copy panel
    // over it.
    CW定期车位登记& 打开复制(int row = 0, int column = 0)
    {
        auto& w = 打开车库();
        点击格(*w.MSFlexGrid2, row, column);
        点击(w.Command6);
        点击(w.Command13);
        return w;
    }
    static void 复制(CW定期车位登记& w, const QString& first, const QString& last, bool overwrite)
    {
        改为(w.Text9, first);
        改为(w.Text10, last);
        w.Check3->setChecked(overwrite);
        点击(w.Command14);
    }

    // What the copies changed, sorted: "乙+TC2 30.00" for a row started today, "乙-TC1 250.00" for
    // one ended today.
    static QStringList 变化()
    {
        QStringList out;
        for (const QSqlRecord& r : 读取行("SELECT g.[车主姓名], f.[项目代号], f.[实收金额], f.[开始日期], f.[终止日期] "
                                          "FROM [车位收费项目表] f JOIN [车位申请登记表] g ON g.[登记ID] = f.[登记ID]")) {
            const QString row = 取文本(r.value(1)) + ' ' + 金额::从数据库(r.value(2)).格式化();
            // A row is reported by its dates, so one ended and its replacement begun on the same
            // day appear as two entries. The amount is formatted to two decimals, so finer
            // differences do not show here.
            if (取日期(r.value(4)) == QDate(2026, 12, 17)) out << 取文本(r.value(0)) + '-' + row;
            if (取日期(r.value(3)) == QDate(2026, 12, 17)) out << 取文本(r.value(0)) + '+' + row;
        }
        return 排序(out);
    }
    // Expected lists go through the same sort as the actual ones, so the order in which the rows
    // were written does not matter.
    static QStringList 排序(QStringList list)
    {
        list.sort();
        return list;
    }

    qint64 甲 = 0, 乙 = 0;
};

TEST_F(FeeCopyTest, TheOpenPanelDisablesTheRegistrationAndEachCloserEnablesItAgain)
{
    auto& w = 打开复制();
    EXPECT_TRUE(w.Picture6->isVisible());
    // The registration beneath is locked while the copy panel is open, so the source cannot be
    // changed during a copy.
    EXPECT_FALSE(w.Picture3->isEnabled());
    EXPECT_FALSE(w.Check3->isChecked());
    点击(w.Command15);
    EXPECT_FALSE(w.Picture6->isVisible());
    EXPECT_TRUE(w.Picture3->isEnabled());
    EXPECT_TRUE(w.Command13->hasFocus());

    点击(w.Command13);
    改为(w.Text9, "3");
    // A click on Picture7 closes the panel just as Command15 does, and must also unlock the
    // registration.
    QTest::mouseClick(w.Picture7, Qt::LeftButton);
    EXPECT_FALSE(w.Picture6->isVisible());
    EXPECT_TRUE(w.Picture3->isEnabled());
    点击(w.Command13);
    EXPECT_EQ(w.Text9->text(), "3") << "the range stays as typed while the window is open";
    EXPECT_TRUE(变化().isEmpty());
}

TEST_F(FeeCopyTest, ACopyOverARangeGivesTheSourcesItemsToTheLetSpacesRegistrationsOnly)
{
    const QString 问 = "您选择采用覆盖复制，原有的收费项目和金额将被覆盖\r\n是否继续";
    const QString 范围错 = "请输入正确的车位编号范围";
    struct 情形 {
        const char* 说明;
        QString 起, 止;
        bool 覆盖;
        QList<int> 应答;
        QStringList 消息, 变化;
        bool 面板开;
        QString 止后;  // Text10 afterwards
    };
    // 乙 keeps TC1 at 250 and gains only TC2, while 己, who had nothing, gets both items. In the
    // range 1 to 7 the source itself, the free 003, the self-use 004 and 005 without a category
    // are passed over.
    const QStringList 添加 = {"己+TC1 200.00", "己+TC2 30.00", "乙+TC2 30.00"};
    // Overwriting ends both rows of 乙, including WY01, which the source lacks, and starts the
    // source's two. Old rows are ended and not deleted.
    const QStringList 覆盖 = {"己+TC1 200.00", "己+TC2 30.00", "乙-TC1 250.00", "乙-WY01 40.00", "乙+TC1 200.00", "乙+TC2 30.00"};
    // A number is reduced by 1 and then rounded half to even: 5.5 gives 4.5, index 4, space 5,
    // while 6.5 gives 5.5, index 6, space 7. 0.4 gives -0.6, index -1, and is refused, before the
    // overwrite question is asked. An end above the capacity is cut to 25 and written back to the
    // box; a start after the end copies nothing but still closes the panel.
    const 情形 cases[] = {
        {"without overwrite a target keeps its amount and gains the missing item", "1", "7", false, {}, {}, 添加, false, "7"},
        {"with overwrite a target's rows end today and the source's are its only current ones", "1", "7", true, {vbYes}, {问}, 覆盖,
         false, "7"},
        {"No to the question", "1", "99", true, {vbNo}, {问}, {}, true, "99"},
        {"an end above the capacity", "2", "99", false, {}, {}, 添加 + QStringList{"壬+TC1 200.00", "壬+TC2 30.00"}, false, "25"},
        {"a start after the end", "6", "2", false, {}, {}, {}, false, "2"},
        {"the source alone", "1", "1", true, {vbYes}, {问}, {}, false, "1"},
        {"a start of 0", "0", "7", false, {}, {范围错}, {}, true, "7"},
        {"an empty start", "", "7", false, {}, {范围错}, {}, true, "7"},
        // The cell index, the number less 1, is what rounds half to even.
        {"5.5 is space 5 and 6.5 space 7", "5.5", "6.5", false, {}, {}, {"己+TC1 200.00", "己+TC2 30.00"}, false, "6.5"},
        {"2.5 is space 3 and 5.5 space 5, which hold no let registration", "2.5", "5.5", false, {}, {}, {}, false, "5.5"},
        {"0.5 is space 1 and 2.5 space 3", "0.5", "2.5", false, {}, {}, {"乙+TC2 30.00"}, false, "2.5"},
        {"a start that rounds below space 1", "0.4", "7", true, {}, {范围错}, {}, true, "7"},
        {"a negative end", "1", "-7", false, {}, {范围错}, {}, true, "-7"},
        {"a word", "1", "七", false, {}, {范围错}, {}, true, "七"},
        {"a whole number written with decimals", " 6.0 ", "6", false, {}, {}, {"己+TC1 200.00", "己+TC2 30.00"}, false, "6"},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        auto& w = 打开复制();
        消息.应答 = k.应答;
        复制(w, k.起, k.止, k.覆盖);
        EXPECT_EQ(消息.文本(), k.消息);
        for (const auto& m : 消息.消息列表) EXPECT_EQ(std::tuple(m.图标, m.标题), std::tuple(0, QString()));
        EXPECT_EQ(变化(), 排序(k.变化));
        EXPECT_EQ(w.Picture6->isVisible(), k.面板开);
        EXPECT_EQ(w.Picture3->isEnabled(), !k.面板开);
        EXPECT_EQ(w.Text10->text(), k.止后);
        // The source's two items make a grid of 4 rows, and a registration without items has 2.
        EXPECT_EQ(w.MSFlexGrid3->Rows(), 4) << "the source's grid stays as it was";

        w.Command9_Click();
        消息.消息列表.clear();
        // Rows begun today are the copies and are deleted; clearing the end dates then revives
        // what an overwrite ended, since the seeded rows had none.
        执行("DELETE FROM [车位收费项目表] WHERE [开始日期] = '2026-12-17 00:00:00'");
        执行("UPDATE [车位收费项目表] SET [终止日期] = NULL");
    }
}

TEST_F(FeeCopyTest, AmountsAreCopiedToTheLastDecimal)
{
    执行("UPDATE [车位收费项目表] SET [实收金额] = '30.1234' WHERE [登记ID] = ? AND [项目代号] = 'TC2'", {甲});
    auto& w = 打开复制();
    复制(w, "2", "2", false);
    EXPECT_EQ(变化(), QStringList{"乙+TC2 30.12"});
    // 变化 shows only 30.12, so the stored amount is compared directly, as 301234 ten-thousandths,
    // to prove that 30.1234 was not rounded on the way.
    EXPECT_EQ(金额::从数据库(读取值("SELECT [实收金额] FROM [车位收费项目表] WHERE [登记ID] = ? AND [项目代号] = 'TC2'", {乙})),
              金额::从万分(301234));
}

TEST_F(FeeCopyTest, ASourceWithoutItemsIsRefusedAndThePanelStaysOpen)
{
    // Row 1, column 9 of the ten-column map is space 1 * 10 + 9 + 1 = 20, held by 壬, who has no
    // fee items.
    auto& w = 打开复制(1, 9);
    ASSERT_EQ(w.MSFlexGrid3->Rows(), 2);
    复制(w, "1", "25", true);
    // The refusal is the only message although overwriting was chosen, so it comes before the
    // question. Otherwise a copy of nothing could end the targets' rows.
    EXPECT_EQ(消息.文本(), QStringList{"当前的登记车主没有设置收费项目，无法复制"});
    EXPECT_EQ(std::tuple(消息.消息列表[0].图标, 消息.消息列表[0].标题), std::tuple(0, QString()));
    EXPECT_TRUE(w.Picture6->isVisible());
    EXPECT_TRUE(变化().isEmpty());
}

TEST_F(FeeCopyTest, TargetsAreTheRegistrationsOfTheMomentNotThoseOfTheMapDrawn)
{
    // The panel is opened before the rows change, so the map in memory still shows 乙 on 002 and
    // nobody on 003.
    auto& w = 打开复制();
    // Since the map was drawn, 乙 was cancelled and 癸 registered on the free space 003.
    执行("UPDATE [车位申请登记表] SET [注销日期] = '2026-12-16 00:00:00' WHERE [登记ID] = ?", {乙});
    执行("UPDATE [车位说明表] SET [DJ_ID] = NULL WHERE [车位编号] = '002'");
    登记("003", "癸");
    // A space still pointing at a cancelled registration does not make it a target either.
    const qint64 旧 = 登记("006", "子", "2026-12-01 00:00:00");
    复制(w, "1", "7", false);
    // 乙 is missing because the registration was cancelled, and 己 because 006 now points to the
    // cancelled 子. Only 癸 on 003 qualifies.
    EXPECT_EQ(变化(), 排序({"癸+TC1 200.00", "癸+TC2 30.00"}));
    EXPECT_FALSE(w.Picture6->isVisible());
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位收费项目表] WHERE [登记ID] = ?", {旧}).toInt(), 0);
}

TEST_F(FeeCopyTest, AFailingTargetLeavesEveryTargetAsItWas)
{
    const qint64 己 = 读取值("SELECT [登记ID] FROM [车位申请登记表] WHERE [车主姓名] = '己'").toLongLong();
    // The trigger refuses inserts for 己 alone. 乙 on 002 comes earlier in the range than 己 on 006,
    // so there is already a finished target to undo.
    执行(QStringLiteral("CREATE TRIGGER [拒绝] BEFORE INSERT ON [车位收费项目表] WHEN NEW.[登记ID] = %1 "
                        "BEGIN SELECT RAISE(ABORT, '不许写入'); END")
             .arg(己));
    auto& w = 打开复制();
    消息.应答 = {vbYes};
    复制(w, "1", "7", true);
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_TRUE(消息.消息列表[1].文本.contains("不许写入"));
    EXPECT_EQ(std::tuple(消息.消息列表[1].图标, 消息.消息列表[1].标题), std::tuple(0, QString()));
    EXPECT_TRUE(变化().isEmpty()) << "乙, copied before 己 failed, is rolled back too";
    // Five open rows mean that the end dates set by the overwrite were rolled back as well as the
    // inserted copies.
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [车位收费项目表] WHERE [终止日期] IS NULL").toInt(), 5);
    EXPECT_TRUE(w.Picture6->isVisible());
    EXPECT_FALSE(w.Picture3->isEnabled());
}

TEST_F(FeeCopyTest, ASpaceWhoseCategoryIsEmptyTextIsATargetLikeAnyCategorisedOne)
{
    // NULL and empty text differ here: with a NULL category the space is skipped, while with an
    // empty one 戊 receives both items.
    for (const auto& [category, changes] : {std::pair<QVariant, QStringList>(空值, {}),
                                            std::pair<QVariant, QStringList>("", {"戊+TC1 200.00", "戊+TC2 30.00"})}) {
        SCOPED_TRACE(category.isNull() ? "NULL" : "empty text");
        // The copies of an earlier round are removed first, or the target would already have the
        // items and the result would not show this round's effect.
        执行("DELETE FROM [车位收费项目表] WHERE [开始日期] >= '2026-12-17'");
        执行("UPDATE [车位说明表] SET [产权类别] = ? WHERE [车位编号] = '005'", {category});
        auto& w = 打开复制();
        复制(w, "5", "5", false);
        EXPECT_EQ(变化(), changes);
        w.Command9_Click();
    }
}
