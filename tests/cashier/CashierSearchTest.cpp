/*
 * Searches the registrations of the chosen office by plate, owner, telephone or address, and reads
 * the result from the selected tree node. The search keeps its position between clicks, so the
 * order of clicks in each test matters: a click goes on after the last match, and running past the
 * end shows a message and starts over.
 */
#include "tests/cashier/CashierFixture.h"

// Registrations 9 王五 and 10 赵六 of office 01 share the plate 沪B2, and so does 孙八 of 02.
class CashierSearchTest : public 收费测试 {
protected:
    // Clicks Command6 only while the search panel is hidden, so repeated searches in one test
    // leave the panel open.
    static void 检索(frm停车费收费& w, const QString& text)
    {
        if (!w.Frame1[1]->isVisible()) 点击(w.Command6);
        改为(w.Text1[0], text);
        点击(w.Command1);
    }
    static QString 选中(const frm停车费收费& w) { return w.TreeView1->SelectedItem() ? TreeView::Key(w.TreeView1->SelectedItem()) : QString(); }
};

TEST_F(CashierSearchTest, 检索FindsTheFirstMatch下一个TheNextAndThenItStartsOver)
{
    auto& w = 打开收费(0);
    检索(w, "沪B2");
    EXPECT_EQ(选中(w), QStringLiteral("D%1").arg(九号));
    EXPECT_EQ(w.当前登记()->登记.车主姓名, "王五") << "the node click runs for the match";
    EXPECT_EQ(w.Command1->text(), "下一个");
    点击(w.Command1);
    EXPECT_EQ(选中(w), QStringLiteral("D%1").arg(十号));
    EXPECT_TRUE(消息.消息列表.isEmpty());
    // The office has two matches, 9 and 10. The third click finds nothing further and resets the
    // button, and the fourth lands on 9 again; 孙八 has the same plate but belongs to another
    // office.
    点击(w.Command1);
    EXPECT_EQ(消息.文本(), (QStringList{"没有匹配的登记信息"}));
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(消息.消息列表[0].标题, "");
    EXPECT_EQ(w.Command1->text(), "检索");
    点击(w.Command1);
    EXPECT_EQ(选中(w), QStringLiteral("D%1").arg(九号));
}

TEST_F(CashierSearchTest, OnlyTheWholeTextOfTheChosenFieldMatches)
{
    auto& w = 打开收费(0);
    检索(w, "沪B");
    EXPECT_EQ(消息.文本(), (QStringList{"没有匹配的登记信息"})) << "a part of a plate";
    选择(w.Combo1, 1);
    EXPECT_EQ(w.Label1[2]->text(), "车主姓名");
    检索(w, "李四");
    EXPECT_EQ(选中(w), QStringLiteral("D%1").arg(三号));
    选择(w.Combo1, 2);
    EXPECT_EQ(w.Command1->text(), "检索") << "choosing a field starts over";
    检索(w, "139张三");
    EXPECT_EQ(选中(w), QStringLiteral("D%1").arg(二号));
    选择(w.Combo1, 3);
    检索(w, "赵六的地址");
    EXPECT_EQ(选中(w), QStringLiteral("D%1").arg(十号));
    EXPECT_TRUE(w.TreeView1->Nodes("CA,01")->isExpanded()) << "the match is scrolled into view";
    点击(w.Command7);
    EXPECT_FALSE(w.Frame1[1]->isVisible());
}

TEST_F(CashierSearchTest, APositionBeyondTheTableAfterAnOfficeChangeFirstShowsTheMessage)
{
    auto& w = 打开收费(0);
    检索(w, "沪B2");
    点击(w.Command1);  // 赵六, entry 4: the next search starts at entry 5
    选管理处(w, 1);    // 02 东苑: one entry
    // The search resumes at entry 5 while this office has one entry, so the first click finds
    // nothing even though 孙八 matches. It resets the position, and the second click finds him at
    // entry 1.
    点击(w.Command1);
    EXPECT_EQ(消息.文本(), (QStringList{"没有匹配的登记信息"}));
    点击(w.Command1);
    EXPECT_EQ(选中(w), QStringLiteral("D%1").arg(东苑));
}
