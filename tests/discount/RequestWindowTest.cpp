// The request window: loading, the offices, a new request, the owner picker and the buttons.
#include "tests/discount/RequestFixture.h"

#include "platform/Twips.h"

#include <QMdiSubWindow>
#include <QTest>

// Drives the window through its controls and compares what they show: lists, captions, sheet
// fields, enabled buttons and messages. The usual path is 打开签报, 新签报, a garage in Combo6, a
// registration in the picker and Command14 to copy it to the sheet. Rows and login data have to be
// set before the step that reads them; a later change shows once a garage is chosen again or
// Command14 reads the row. Several tests end by checking that the message list is empty, so that
// an error reported along the way also fails them.
class RequestWindowTest : public 签报测试 {};

TEST_F(RequestWindowTest, LoadingShowsTheUserTheFirstOfficeWithItsGaragesAndThisYearsRange)
{
    auto& w = 打开签报();
    EXPECT_EQ(w.windowTitle(), "停车费优惠签报");
    EXPECT_EQ(w.size(), QSize(缇转像素(12960), 缇转像素(8880)));
    auto* frame = qobject_cast<QMdiSubWindow*>(w.parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Two pixels are allowed because centring an odd size in an even area, or the reverse, has to
    // round.
    const QPoint offCentre = frame->geometry().center() - 工作区->viewport()->rect().center();
    EXPECT_LE(offCentre.manhattanLength(), 2);

    EXPECT_EQ(w.StatusBar1->PanelCount(), 3);
    EXPECT_EQ(w.StatusBar1->Panels(1)->text(), "张敏");
    EXPECT_EQ(w.StatusBar1->Panels(2)->text(), "绿洲管理处");
    EXPECT_EQ(w.StatusBar1->Panels(3)->text(), "管理处主任");
    EXPECT_EQ(项(w.Combo1), (QStringList{"01 绿洲", "02 东苑", "03 滨江"})) << "the department's, then the authorised; none ended";
    EXPECT_EQ(w.Combo1->currentIndex(), 0);
    EXPECT_EQ(项(w.Combo6), (QStringList{"A 甲库", "B 乙库"}));
    EXPECT_EQ(w.Combo6->currentIndex(), -1);
    EXPECT_EQ(w.Combo6->itemData(0).value<车库项>().ID, w.车库表[0].ID);
    EXPECT_EQ(w.Text7->text(), "张敏");
    EXPECT_EQ(w.Combo4->currentText(), "今年");
    EXPECT_EQ(w.Combo4->count(), 10);
    // The box is filled with the month of the test date even though it is disabled under 今年.
    EXPECT_EQ(w.Text14->text(), "202612");
    EXPECT_FALSE(w.Text14->isEnabled());
    const std::pair<int, QString> captions[] = {
        {0, "车库"},         {1, "车牌号"},   {2, "地址（单位）"}, {3, "优惠后金额"}, {4, "事  由"},           {5, "优惠幅度"},
        {6, "车牌号"},       {7, "当前收费标准"}, {8, "%"},      {9, "列表范围修改只影响处理完成及作废记录"}, {12, "<保存时自动获取>"},
        {13, "停车费优惠签报列表"}, {14, "列表范围"}, {15, "自定义年月"}, {18, "作 废"}, {19, "登记人"}, {20, "收费项目"},
        {21, "收费标准"},    {25, "签报文号"}};
    for (const auto& [i, text] : captions) {
        ASSERT_NE(w.Label1[i], nullptr) << i;
        EXPECT_EQ(w.Label1[i]->text(), text) << i;
        EXPECT_EQ(w.Label1[i]->objectName(), QStringLiteral("Label1(%1)").arg(i));
        // Labels 6 and 18 are left out of this check; 18 is expected to be hidden further down.
        if (i != 6 && i != 18) EXPECT_TRUE(w.Label1[i]->isVisible()) << i;
    }
    EXPECT_EQ(w.Label2->text(), "");
    EXPECT_GE(w.TreeView2->ImageList.size(), 10);
    EXPECT_GE(w.TreeView1->ImageList.size(), 10);
    for (QWidget* hidden : {static_cast<QWidget*>(w.Picture2), static_cast<QWidget*>(w.Picture3), static_cast<QWidget*>(w.List1),
                            static_cast<QWidget*>(w.Label1[18]), static_cast<QWidget*>(w.Shape1[2])})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    // Width and height are the picker's own, so this line checks its position alone.
    EXPECT_EQ(w.Picture2->geometry(), QRect(缇转像素(2940), 缇转像素(120), w.Picture2->width(), w.Picture2->height()));
    EXPECT_EQ(w.Picture3->pos(), QPoint(缇转像素(60), 缇转像素(30)));
    EXPECT_EQ(w.MSFlexGrid3->Rows(), 1);
    QStringList header = 行文本(*w.MSFlexGrid3, 0, 2);
    for (QString& h : header) h = h.trimmed();
    EXPECT_EQ(header, (QStringList{"序", "附件", "浏览"}));
    EXPECT_EQ(w.MSFlexGrid3->ColWidth(3), 0);
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "确定"}));
    EXPECT_TRUE(w.Command10->isEnabled());
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
}

TEST_F(RequestWindowTest, EndedOfficesAreNeverListedAndAUserWithOnlyAuthorisedOnesChoosesOne)
{
    struct 情形 {
        const char* 说明;
        QString 部门;
        bool 专项;
        QStringList 管理处;
        int 选中;
    };
    // D01 has an office of its own, 01, which is chosen at once. D09 has none: with the special
    // right the first office in service is chosen, without it the list holds 03 alone and waits
    // for the user at -1, so no garages or roots are loaded.
    const 情形 cases[] = {
        {"own and authorised", "D01", false, {"01 绿洲", "02 东苑", "03 滨江"}, 0},
        {"the special right: every office in service", "D01", true, {"01 绿洲", "02 东苑", "03 滨江"}, 0},
        {"the special right in another department", "D09", true, {"01 绿洲", "02 东苑", "03 滨江"}, 0},
        {"only authorised offices", "D09", false, {"03 滨江"}, -1},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        // The login data and the right are set before the window opens, since loading works out
        // the office list from them.
        登录信息.职能部门编号 = k.部门;
        专项审核权限 = k.专项;
        auto& w = 打开签报();
        EXPECT_EQ(项(w.Combo1), k.管理处);
        EXPECT_EQ(w.Combo1->currentIndex(), k.选中);
        EXPECT_EQ(w.Combo6->count(), k.选中 < 0 ? 0 : 2);
        EXPECT_EQ(w.TreeView2->Count(), k.选中 < 0 ? 0 : 6) << "the six roots of the chosen office";
        EXPECT_EQ(w.Command8->isEnabled(), k.选中 >= 0);
        // Closes the window so that the next case loads a new one; w must not be used after this.
        w.Command2_Click();
    }

    // A click on the authorised office loads its garages, none of them.
    auto& w = 打开签报();
    // The login of the last case still holds here, D09 without the right, so index 0 is 03 滨江.
    选择(w.Combo1, 0);
    EXPECT_EQ(w.管理处, "03");
    EXPECT_EQ(w.Combo6->count(), 0);
    EXPECT_TRUE(w.Command8->isEnabled());
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
}

TEST_F(RequestWindowTest, TheOwnerPickerListsTheGaragesActiveRegistrationsUnfixedFirstAndTwoBeforeTen)
{
    // 010 goes in before 002 and the unfixed one third, so the expected order cannot come from
    // insertion.
    const qint64 ten = 登记("010", "沪B2", "钱");
    const qint64 two = 登记("002", "沪A1", "赵", "A", "靠柱");
    const qint64 free = 登记(QVariant(), "沪C3", "孙", "A", QVariant(), QVariant());
    const qint64 cancelled = 登记("011", "沪D4", "李");
    执行("UPDATE [车位申请登记表] SET [注销日期] = '2026-01-31 00:00:00' WHERE [登记ID] = ?", {cancelled});
    登记("001", "沪E5", "周", "B");
    auto& w = 打开签报();
    点击(w.Command8);
    EXPECT_TRUE(w.Picture2->isVisible());
    EXPECT_EQ(w.TreeView1->Count(), 0) << "no garage chosen yet";
    选择(w.Combo6, 0);
    // The text is the space number, a blank, the note such as 靠柱 if there is one, the plate in
    // brackets, two blanks and the owner. Without a space number it begins with the blank.
    EXPECT_EQ(节点文本(w.TreeView1), (QStringList{" 【沪C3】  孙", "002 靠柱【沪A1】  赵", "010 【沪B2】  钱"}));
    const QStringList keys = {QStringLiteral("D%1").arg(free), QStringLiteral("D%1").arg(two), QStringLiteral("D%1").arg(ten)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TreeView::Key(w.TreeView1->Nodes()[i]), keys[i]);
        EXPECT_EQ(w.TreeView1->Image(w.TreeView1->Nodes()[i]), 4);
    }
    选择(w.Combo6, 1);
    EXPECT_EQ(节点文本(w.TreeView1), QStringList{"001 【沪E5】  周"});
    选择(w.Combo6, 0);

    // The space numbers 2 and 10 sort by their length first.
    执行("UPDATE [车位申请登记表] SET [车位编号] = '2' WHERE [登记ID] = ?", {two});
    执行("UPDATE [车位申请登记表] SET [车位编号] = '10' WHERE [登记ID] = ?", {ten});
    // The SQL above does not touch the list already shown; going to garage B and back makes the
    // window read it again.
    选择(w.Combo6, 1);
    选择(w.Combo6, 0);
    EXPECT_EQ(节点文本(w.TreeView1), (QStringList{" 【沪C3】  孙", "2 靠柱【沪A1】  赵", "10 【沪B2】  钱"}));
}

TEST_F(RequestWindowTest, TheSearchMatchesLettersExactlyAndAMissOnlyTellsTheGarage)
{
    登记("002", "沪AB12", "赵");
    const qint64 second = 登记("010", "沪ab34", "钱");
    auto& w = 打开签报();
    新签报(w);
    struct 情形 {
        const char* 说明;
        QString 文本;
        int 节点;  // -1: not found
    };
    const 情形 cases[] = {
        {"a plate", "ab34", 1},
        {"upper case does not find lower case", "AB34", -1},
        {"lower case does not find upper case", "ab12", -1},
        {"an empty text finds the first", "", 0},
        {"an owner's name", "钱", 1},
    };
    for (const 情形& k : cases) {
        SCOPED_TRACE(k.说明);
        消息.消息列表.clear();
        // Clears what the previous case found, so that a miss cannot show an old node and a hit
        // has to select its own.
        w.TreeView1->setSelectedItem(nullptr);
        w.候选登记ID = 0;
        改为(w.Text2, k.文本);
        点击(w.Command15);
        EXPECT_TRUE(w.Picture2->isVisible());
        if (k.节点 < 0) {
            ASSERT_EQ(消息.消息列表.size(), 1);
            EXPECT_EQ(消息.消息列表[0].文本, "在A 甲库车库中没有找到匹配车辆信息，请核对输入的牌照是否正确，或选择其他车库试试");
            EXPECT_EQ(消息.消息列表[0].按钮, vbOKOnly);
            EXPECT_EQ(消息.消息列表[0].图标, 0);
            EXPECT_EQ(消息.消息列表[0].标题, "");
            EXPECT_FALSE(w.Command14->isEnabled());
            EXPECT_EQ(w.TreeView1->SelectedItem(), nullptr);
        } else {
            EXPECT_TRUE(消息.消息列表.isEmpty());
            EXPECT_EQ(w.TreeView1->SelectedItem(), w.TreeView1->Nodes()[k.节点]);
            EXPECT_TRUE(w.Command14->isEnabled());
        }
    }
    // What the search found is what 确定 takes.
    改为(w.Text2, "ab3");
    点击(w.Command15);
    点击(w.Command14);
    EXPECT_EQ(w.登记->登记ID, second);
    EXPECT_EQ(w.Text4[2]->text(), "沪ab34");
}

TEST_F(RequestWindowTest, ConfirmFillsTheRegistrationAndOneGoneMeanwhileFillsNothing)
{
    const qint64 fixed = 登记("002", "沪A1", "赵", "A", "靠柱", "3栋201");
    const qint64 free = 登记(QVariant(), "沪C3", "孙", "A", QVariant(), QVariant());
    auto& w = 打开签报();
    新签报(w);
    选定登记(w, fixed);
    EXPECT_FALSE(w.Picture2->isVisible());
    EXPECT_EQ(签报单(w).mid(0, 5), (QStringList{"A 甲库", "002", "沪A1", "赵", "3栋201"}));
    EXPECT_EQ(w.Label2->text(), "新签报");

    新签报(w);
    EXPECT_EQ(签报单(w), QStringList(10)) << "a new request starts empty";
    选定登记(w, free);
    EXPECT_EQ(签报单(w).mid(0, 5), (QStringList{"A 甲库", "非固定车位", "沪C3", "孙", ""}));
    ASSERT_TRUE(w.登记);
    EXPECT_FALSE(w.登记->固定车位);

    // Deleted by another desk after it was clicked: nothing is filled, the picker closes.
    新签报(w);
    // The node is still in the picker when its row is deleted, so 确定 must read the registration
    // from the database and cope with finding none.
    点击节点(w.TreeView1, w.TreeView1->Nodes(QStringLiteral("D%1").arg(fixed)));
    ASSERT_TRUE(另一客户端({QStringLiteral("DELETE FROM [车位申请登记表] WHERE [登记ID] = %1").arg(fixed)}));
    点击(w.Command14);
    EXPECT_FALSE(w.Picture2->isVisible());
    EXPECT_EQ(签报单(w), QStringList(10));
    EXPECT_FALSE(w.登记);
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();

    // The close mark hides the picker and leaves the sheet.
    新签报(w);
    选定登记(w, free);
    点击(w.Command8);
    QTest::mouseClick(w.Image5, Qt::LeftButton);
    EXPECT_FALSE(w.Picture2->isVisible());
    EXPECT_EQ(w.Label2->text(), "新签报");
}

TEST_F(RequestWindowTest, ChoosingAnotherOfficeDiscardsTheNewRequest)
{
    const qint64 dj = 登记("002", "沪A1", "赵");
    收费(dj, "TC1", 300);
    auto& w = 打开签报();
    新签报(w);
    选定登记(w, dj);
    键入(w.Text4[8], "300");
    w.Text1->setPlainText("老客户");
    // This is (350 - 300) / 350 in percent, to 15 digits, which fits a standard of 350; measured
    // against the 300 given to 收费 the result would be 0. The assertion makes sure there is a
    // worked-out request to discard.
    ASSERT_EQ(w.Text4[9]->text(), "14.2857142857143");

    选择(w.Combo1, 1);
    EXPECT_EQ(签报单(w), QStringList(10));
    EXPECT_EQ(w.Text1->toPlainText(), "");
    EXPECT_EQ(w.Label2->text(), "");
    EXPECT_TRUE(w.模式.空白());
    EXPECT_FALSE(w.登记);
    EXPECT_EQ(w.List1->count(), 0) << "the fee items of the registration are not offered again";
    EXPECT_EQ(项(w.Combo6), QStringList{"C 丙库"});
    EXPECT_EQ(w.TreeView1->Count(), 0);
    // 保存 goes with the discarded request, but the attachment buttons stay enabled, unlike after
    // loading.
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "添加附件", "删除附件", "确定"}));
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
}

TEST_F(RequestWindowTest, TheButtonsFollowEachEventAsDesigned)
{
    const qint64 dj = 登记("002", "沪A1", "赵");
    auto& w = 打开签报();
    const QStringList 载入后 = {"新签报", "确定"};
    EXPECT_EQ(可用按钮(w), 载入后);
    // With no request on the sheet, opening the picker starts a new one by itself, hence 保存. 确定
    // drops out until a registration is chosen.
    点击(w.Command8);
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "保存", "添加附件", "删除附件"}));
    EXPECT_EQ(w.Label2->text(), "新签报");
    EXPECT_TRUE(w.模式.新签报中());
    EXPECT_TRUE(w.Command5->isVisible());
    选择(w.Combo6, 0);
    EXPECT_FALSE(w.Command14->isEnabled());
    点击节点(w.TreeView1, w.TreeView1->Nodes(QStringLiteral("D%1").arg(dj)));
    EXPECT_TRUE(w.Command14->isEnabled());
    // The candidate belongs to the garage it was clicked in, so it must be dropped when the list
    // changes to another garage.
    选择(w.Combo6, 1);
    EXPECT_FALSE(w.Command14->isEnabled()) << "another garage";
    选择(w.Combo6, 0);
    改为(w.Text2, "沪A");
    点击(w.Command15);
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "保存", "添加附件", "删除附件", "确定"}));
    点击(w.Command14);
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "保存", "添加附件", "删除附件", "确定"}));
    选择(w.Combo1, 2);
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "添加附件", "删除附件", "确定"}));

    // The list range: only "自定义年月" opens the year-month box.
    选择(w.Combo4, 9);
    EXPECT_TRUE(w.Text14->isEnabled());
    EXPECT_TRUE(w.Label1[15]->isEnabled());
    EXPECT_EQ(w.Text14->selectedText(), "202612");
    选择(w.Combo4, 8);
    EXPECT_FALSE(w.Text14->isEnabled());
    EXPECT_FALSE(w.Label1[15]->isEnabled());

    // Command2 unloads the window, so nothing may use w from here on.
    点击(w.Command2);
    EXPECT_FALSE(窗体已加载<frm停车费优惠签报>());
}

TEST_F(RequestWindowTest, ADatabaseErrorIsReportedAndLeavesTheWindowAsItWas)
{
    const qint64 dj = 登记("002", "沪A1", "赵");
    收费(dj, "TC1", 300);
    auto& w = 打开签报();
    新签报(w);
    点击节点(w.TreeView1, w.TreeView1->Nodes(QStringLiteral("D%1").arg(dj)));
    // The registration table stays intact and the fee table is gone, so 确定 fails partway. The
    // sheet must still be empty afterwards, so no field may be filled before the fee items have
    // been read as well.
    执行("ALTER TABLE [车位收费项目表] RENAME TO [车位收费项目表旧]");
    点击(w.Command14);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误(")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(签报单(w), QStringList(10));
    EXPECT_TRUE(w.Picture2->isVisible()) << "the picker stays to try again";
    执行("ALTER TABLE [车位收费项目表旧] RENAME TO [车位收费项目表]");
    // The candidate outlives the error: the same button works without another click on the node.
    点击(w.Command14);
    EXPECT_EQ(w.Text4[5]->text(), "TC1 月租");

    // Garages that cannot be read: the office list goes back to the office shown.
    消息.消息列表.clear();
    // Changing the office normally discards the new request. Here the garages cannot be read, so
    // the list index, 管理处, the garage list and the sheet must all stay with office 01; the garages
    // have to be read before anything is discarded.
    执行("ALTER TABLE [车库名] RENAME TO [车库名旧]");
    选择(w.Combo1, 1);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误("));
    EXPECT_EQ(w.Combo1->currentIndex(), 0);
    EXPECT_EQ(w.管理处, "01");
    EXPECT_EQ(项(w.Combo6), (QStringList{"A 甲库", "B 乙库"}));
    EXPECT_EQ(w.Label2->text(), "新签报");
    EXPECT_EQ(w.Text4[5]->text(), "TC1 月租");
}

// The approval trail panel closes with Escape, wherever the focus is, as with its 关闭窗口.
TEST_F(RequestWindowTest, EscapeClosesTheApprovalTrailPanelAsItsCloseButtonDoes)
{
    auto& w = 打开签报();
    for (QWidget* focus : {static_cast<QWidget*>(w.MSFlexGrid2), static_cast<QWidget*>(w.Command11), static_cast<QWidget*>(w.TreeView2)}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        点击(w.Command10);
        // Without this check a panel that did not open would pass as closed.
        ASSERT_TRUE(w.Picture3->isVisible());
        focus->setFocus();
        // The key goes straight to the widget named, so the panel must close whichever of the
        // three receives it.
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(w.Picture3->isVisible());
    }
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
}
