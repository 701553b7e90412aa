// The tax-control print dialog offscreen: its loading, the book and number lists, what it keeps
// across openings, and the print run's checks before anything is sent.
#include "settlement/frm税控发票打印.h"
#include "tests/settlement/TaxControlFixture.h"
#include "tests/support/UserActions.h"

#include <QApplication>
#include <QTest>

namespace {
// Returns the texts in display order, so comparing them checks the sorting as well as the content.
QStringList 项目(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}
// The data behind each entry is the invoice's row ID, which tells numbers apart more surely than
// their text.
QList<qint64> 数据(const QComboBox* c)
{
    QList<qint64> out;
    for (int i = 0; i < c->count(); ++i) out << c->itemData(i).toLongLong();
    return out;
}
}  // namespace

class TaxControlPrintDialogTest : public 税控测试 {
protected:
    // This state lives outside the window and outlasts a test, so it is emptied here; the path
    // test depends on starting with blank values.
    void SetUp() override
    {
        税控测试::SetUp();
        税控打印状态& state = 税控打印对话框状态();
        state.税控软件文件名.clear();
        state.税控软件目录.clear();
        state.退票原因.clear();
    }
    // Asks first whether the window is loaded, because fetching it with 窗体 would create one.
    // Closing it here gives the next test a fresh dialog.
    void TearDown() override
    {
        if (窗体已加载<frm税控发票打印>()) 窗体<frm税控发票打印>().close();
        税控测试::TearDown();
    }
    // The reference is good only until the dialog is closed; after that, call this again to get a
    // new window.
    frm税控发票打印& 打开()
    {
        frm税控发票打印& d = 窗体<frm税控发票打印>();
        d.show();
        return d;
    }
};

TEST_F(TaxControlPrintDialogTest, LoadingFillsDateAndIssuerEmptiesTheRemarkAndListsOwnBooksBeforeLentOnes)
{
    税控机();
    frm税控发票打印& d = 打开();
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    // The literal holds only while the platform clock stands at 17 December 2026.
    EXPECT_EQ(d.Text16->text(), QStringLiteral("2026/12/17"));
    EXPECT_EQ(d.Text17->text(), QStringLiteral("张敏"));
    EXPECT_EQ(d.Text14->text(), QString());
    EXPECT_TRUE(d.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(项目(d.Combo2), (QStringList{"SK-A 增值税普通发票", "SK-B 增值税普通发票", "LD-1 增值税普通发票", "SK-A 增值税普通发票"}))
        << "own books by number, then the lender's; a book issued to both shows twice";
    // Books are listed without one being chosen, and so the number list stays empty until the
    // clerk picks.
    EXPECT_FALSE(d.选中票据簿());
    EXPECT_EQ(d.Combo1->count(), 0);
    EXPECT_TRUE(d.Command1->isEnabled());
    EXPECT_FALSE(d.Picture2->isVisibleTo(&d));
    EXPECT_FALSE(d.Label2[24]->isVisibleTo(&d));
    EXPECT_FALSE(d.Timer1->isActive());

    // The dialog opens maximised, so it goes back to a normal window before being resized. Events
    // are processed after each change so that the new size has reached the layout before positions
    // are compared.
    d.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    d.resize(1300, 800);
    QApplication::processEvents();
    EXPECT_EQ(d.Picture1->x(), (d.width() - d.Picture1->width()) / 2) << "the invoice is centred across the window";
    EXPECT_GT(d.Picture1->x(), 0);
}

TEST_F(TaxControlPrintDialogTest, AnErrorWhileListingTheBooksShowsItsNumberAndDescription)
{
    税控机();
    // Only the book list needs this table, so the failure is confined to it and the configuration
    // can still load.
    执行("DROP TABLE [票据共用设置]");
    frm税控发票打印& d = 打开();
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.contains(QStringLiteral("票据共用设置"))) << 消息.消息列表[0].文本.toStdString();
    // Configuration errors begin with 出现错误, so this check tells the two error paths apart.
    EXPECT_FALSE(消息.消息列表[0].文本.startsWith(QStringLiteral("出现错误")));
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_EQ(消息.消息列表[0].标题, QStringLiteral("velmora"));
    EXPECT_TRUE(d.Command1->isEnabled()) << "the configuration still loads";
}

TEST_F(TaxControlPrintDialogTest, AMissingProgramRowOrLoginIsToldAndDisablesPrintingTheScriptsStillLoadForALogin)
{
    // The first case has no program row at all; the second has one without a login for the user.
    struct {
        bool program;
        const char* message;
    } cases[] = {{false, "税控软件的路径及文件名未设置，请设置这些参数"}, {true, "您未被设置为税控机操作人员"}};
    for (const auto& c : cases) {
        // Removes the program row of the previous pass. Its steps may remain, as they hang on an
        // ID that is no longer selected.
        执行("DELETE FROM [票据税控机]");
        if (c.program) 税控机(QStringLiteral("C:\\税控\\开票.exe"), false);
        消息.消息列表.clear();
        frm税控发票打印& d = 打开();
        ASSERT_EQ(消息.消息列表.size(), 1) << c.message;
        EXPECT_EQ(消息.消息列表[0].文本, QString::fromUtf8(c.message));
        EXPECT_EQ(消息.消息列表[0].按钮, vbOKOnly);
        EXPECT_EQ(消息.消息列表[0].图标, 0);
        EXPECT_EQ(消息.消息列表[0].标题, QString());
        EXPECT_FALSE(d.Command1->isEnabled()) << c.message;
        EXPECT_EQ(d.Combo2->count(), 4) << "the books are listed all the same";
        if (c.program) {
            // An empty script also has size 1, so the type on the next line is what shows that a
            // stored step was loaded.
            EXPECT_EQ(d.配置().打印步骤.size(), 1);
            EXPECT_EQ(d.配置().打印步骤[0].Operate_type, QStringLiteral("延时"));
            EXPECT_EQ(d.配置().退票步骤[0].X, QStringLiteral("2"));
            EXPECT_EQ(d.配置().项目对照[0].XM_Num, QStringLiteral("101"));
        }
        // Closes the window so that the next pass loads a new one and reads the changed rows.
        d.Command2_Click();
    }
}

TEST_F(TaxControlPrintDialogTest, TheProgramPathSplitsAtItsLastBackslashAndAPathWithoutOneKeepsWhatWasThere)
{
    // Forward slashes do not count as separators here, so nothing is split and both values stay
    // empty as SetUp left them.
    税控机(QStringLiteral("/opt/税控/开票"));
    打开().Command2_Click();
    EXPECT_EQ(税控打印对话框状态().税控软件文件名, QString());
    EXPECT_EQ(税控打印对话框状态().税控软件目录, QString());

    // The name is what follows the last backslash, 开票.exe, and the folder keeps its closing
    // backslash. Opening the dialog is enough to set both, and they remain after it closes.
    执行("UPDATE [票据税控机] SET [软件名称] = ?", {QStringLiteral("D:\\Program Files\\税控\\开票.exe")});
    打开().Command2_Click();
    EXPECT_EQ(税控打印对话框状态().税控软件文件名, QStringLiteral("开票.exe"));
    EXPECT_EQ(税控打印对话框状态().税控软件目录, QStringLiteral("D:\\Program Files\\税控\\"));

    // The configuration takes the new name, but without a backslash the remembered file name and
    // folder are still those of the previous opening.
    执行("UPDATE [票据税控机] SET [软件名称] = '开票'");
    frm税控发票打印& d = 打开();
    EXPECT_EQ(d.配置().软件名称, QStringLiteral("开票"));
    EXPECT_EQ(税控打印对话框状态().税控软件文件名, QStringLiteral("开票.exe"));
    EXPECT_EQ(税控打印对话框状态().税控软件目录, QStringLiteral("D:\\Program Files\\税控\\"));
}

TEST_F(TaxControlPrintDialogTest, PickingABookListsItsFreeNumbersByNumberAndChoosesTheFirst)
{
    税控机();
    frm税控发票打印& d = 打开();
    // SK-A has four invoices, of which 00000102 is issued and 00000104 void. The row of 00000103
    // is stored before that of 00000101, so the order comes from the number.
    选择(d.Combo2, 0);
    ASSERT_TRUE(d.选中票据簿());
    EXPECT_EQ(d.选中票据簿()->入库单编号, QStringLiteral("SK-A"));
    EXPECT_EQ(项目(d.Combo1), (QStringList{"00000101", "00000103"}));
    EXPECT_EQ(数据(d.Combo1), (QList<qint64>{11, 13}));
    EXPECT_EQ(d.Combo1->currentIndex(), 0);
    EXPECT_EQ(d.Label1[1]->text(), QStringLiteral("00000101"));

    选择(d.Combo1, 1);
    EXPECT_EQ(d.Label1[1]->text(), QStringLiteral("00000103"));

    选择(d.Combo2, 1);  // SK-B: no free number
    EXPECT_EQ(d.Combo1->count(), 0);
    EXPECT_EQ(d.Label1[1]->text(), QStringLiteral("00000103")) << "机打号码 keeps what it showed";

    // The sharing row holds the lender as ' D02 ' with blanks around it; the book is found all the
    // same and carries D02.
    选择(d.Combo2, 2);
    EXPECT_EQ(d.选中票据簿()->领用部门, QStringLiteral("D02"));
    EXPECT_EQ(项目(d.Combo1), QStringList{"00000201"});
    EXPECT_EQ(d.Label1[1]->text(), QStringLiteral("00000201"));
}

TEST_F(TaxControlPrintDialogTest, WithoutABookPickedFromTheListPrintingSaysSoAndStartsNothing)
{
    税控机();
    frm税控发票打印& d = 打开();
    点击(d.Command1);
    选择(d.Combo2, 0);
    // The typed text equals an entry of the list and SK-A was picked just before, yet neither
    // counts: editing the text drops the earlier pick.
    改为(d.Combo2->lineEdit(), QStringLiteral("LD-1 增值税普通发票"));  // typed, not picked
    点击(d.Command1);
    EXPECT_EQ(消息.文本(), (QStringList{"未选择票据簿", "未选择票据簿"}));
    EXPECT_TRUE(d.Command1->isEnabled());
    EXPECT_TRUE(d.Command2->isEnabled());
    EXPECT_FALSE(d.开票结果);
}

TEST_F(TaxControlPrintDialogTest, AFailedRunShowsTheErrorFormAndGivesBothButtonsBack)
{
    税控机();
    frm税控发票打印& d = 打开();
    选择(d.Combo2, 0);
    点击(d.Command1);  // offscreen: no input can be sent
    EXPECT_EQ(消息.文本(), QStringList{"出现错误(0) 本机无法模拟键盘鼠标操作"});
    EXPECT_TRUE(d.Command1->isEnabled());
    EXPECT_TRUE(d.Command2->isEnabled());
    // A run that could not send input is not a wrongly printed invoice, so 打印失败 stays false and
    // there is no result to hand on.
    EXPECT_FALSE(d.打印失败);
    EXPECT_FALSE(d.开票结果);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(TaxControlPrintDialogTest, TheReasonAndConfigurationOutliveTheWindowTheControlsStartAfresh)
{
    税控机();
    frm税控发票打印& first = 打开();
    // One item is passed, 3 × 150 = 450, so the first line is filled and the second must stay
    // empty.
    first.填写({QStringLiteral("张三"), {{QStringLiteral("停车费"), QStringLiteral("TC01"), 金额::元(150), 3, 金额::元(450)}},
                QStringLiteral("备注"), 金额::元(450)});
    EXPECT_EQ(first.Text1->text(), QStringLiteral("停车费"));
    EXPECT_EQ(first.Label1[4]->text(), QStringLiteral("450.00"));
    EXPECT_EQ(first.Text5->text(), QString()) << "a line the caller does not have stays empty";
    选择(first.Combo2, 0);
    税控打印对话框状态().退票原因 = QStringLiteral("打印内容有误");
    点击(first.Command2);
    // Has to hold before going on: if the window were still loaded, opening again would return the
    // same one and prove nothing about a fresh start. From here on the old reference must not be
    // used.
    ASSERT_FALSE(窗体已加载<frm税控发票打印>());

    // Changes the stored step between the two openings, so a configuration remembered from the
    // first would show the old value.
    执行("UPDATE [SKStep] SET [X] = '7'");
    frm税控发票打印& again = 打开();
    EXPECT_EQ(税控打印对话框状态().退票原因, QStringLiteral("打印内容有误"));
    EXPECT_EQ(again.配置().打印步骤[0].X, QStringLiteral("7")) << "the configuration is read afresh";
    EXPECT_EQ(again.Text15->text(), QString());
    EXPECT_EQ(again.Text1->text(), QString());
    EXPECT_EQ(again.Label1[1]->text(), QString());
    EXPECT_EQ(again.Combo1->count(), 0);
    EXPECT_FALSE(again.选中票据簿());
    EXPECT_FALSE(again.打印失败);
}
