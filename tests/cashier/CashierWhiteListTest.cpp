/*
 * Drives the cashier's white-list panel against a scripted TCP agent, and checks the paid-period
 * end and the refusal reasons as plain functions without a window. A window test scripts the
 * agent, writes the agent's port into the link tables, opens the panel for a registration and
 * presses upload. It then compares the messages shown, the raw bytes received and the state of the
 * socket. The link has to be in the tables before the window opens, so tests that change it close
 * the window and open it afresh. The fixture shortens the upload's waiting time and puts it back
 * afterwards.
 */
#include "tests/cashier/CashierFixture.h"

#include "common/Encoding.h"
#include "platform/MsgBox.h"
#include "tests/support/TcpAgent.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

// The white list: the end of the paid period, the panel, and the upload to a real TCP agent on
// 127.0.0.1 with the two messages byte for byte, the agent's answers, its silences and the values
// refused before anything is sent.

namespace {
// A paid row gets both a collection date and the collected mark, an unpaid one neither, so the two
// signs of payment never contradict each other in a case.
应收行 行(const QString& item, const QString& month, const char* amount, bool paid)
{
    应收行 z;
    z.应收.项目代号 = item;
    z.应收.年月 = month;
    z.应收.应收金额 = 金额::解析(amount);
    if (paid) z.应收.收款日期 = QDate(2026, 1, 1);
    z.标记 = paid ? 应收标记::已收 : 应收标记::未选;
    return z;
}

// Expected messages are written as readable text and encoded here, because the tests compare them
// with the bytes as they came off the socket.
QByteArray GBK(const QString& text) { return 字符串转字节(text).value(); }
}  // namespace

TEST(CashierPaidPeriod, TheEndIsTheLastDayOfTheLastPaidOrFreeMonthOfTheDefaultItem)
{
    // An empty 截止 means that no end can be given, which is a valid result and not an error.
    struct 情形 {
        const char* 说明;
        std::vector<应收行> 应收;
        QString 默认项目;
        QString 截止;
    };
    // In the first case 202611 is paid and 202612 is open at 100, so the end is 2026-11-30. In the
    // second 202612 is open at 0.00 and counts as covered, which moves the end to 2026-12-31. The
    // February cases fix the calendar: 2028 is a leap year, while 2100 is not, being divisible by
    // 100 but not by 400.
    const 情形 cases[] = {
        {"last paid month", {行("TC1", "202610", "100", true), 行("TC1", "202611", "100", true), 行("TC1", "202612", "100", false)},
         "TC1", "2026-11-30 23:59:59"},
        {"free month though unpaid", {行("TC1", "202611", "100", true), 行("TC1", "202612", "0.00", false)}, "TC1", "2026-12-31 23:59:59"},
        {"other items ignored", {行("TC1", "202610", "100", true), 行("TC2", "202611", "100", true), 行("TC2", "202612", "0", false)}, "TC1",
         "2026-10-31 23:59:59"},
        {"leap February", {行("TC1", "202802", "100", true)}, "TC1", "2028-02-29 23:59:59"},
        {"February", {行("TC1", "202702", "100", true)}, "TC1", "2027-02-28 23:59:59"},
        {"April", {行("TC1", "202704", "100", true)}, "TC1", "2027-04-30 23:59:59"},
        {"century February", {行("TC1", "210002", "100", true)}, "TC1", "2100-02-28 23:59:59"},
        {"no default item", {行("TC1", "202611", "100", true)}, "", ""},
        {"no paid month", {行("TC1", "202611", "100", false)}, "TC1", ""},
    };
    for (const 情形& c : cases) EXPECT_EQ(有效截止日期文本(c.应收, c.默认项目), c.截止) << c.说明;
}

TEST(CashierAgentMessages, ValuesThatWouldEndTheirFieldAndBadPortsAreRefusedByName)
{
    // This pair is accepted as it stands. Each case below changes one field of it, so a refusal
    // can only come from that field.
    const 白名单记录 ok{"沪A1", "张三", "地址", "139", "2025/3/4", "2026-11-30 23:59:59"};
    const 停车场链接 link{"db", "ParkDB", "sa", "s3cret", "6001", ""};
    EXPECT_EQ(白名单拒绝原因(ok, link), "");
    struct 情形 {
        白名单记录 记录;
        停车场链接 链接;
        QString 名称;
    };
    // Both helpers change a copy, so one case's bad value does not leak into the next.
    const auto rec = [&](auto change) { 白名单记录 r = ok; change(r); return r; };
    const auto lnk = [&](auto change) { 停车场链接 l = link; change(l); return l; };
    // An ampersand or closing bracket would end a field of the message, and a semicolon or quote
    // would do the same inside the connection string. Of the ports, abc is no number, 70000 is
    // above 65535 and 0 cannot be connected to.
    const 情形 cases[] = {
        {rec([](白名单记录& r) { r.车牌号 = "沪A&1"; }), link, "车牌号"},
        {rec([](白名单记录& r) { r.电话 = "139}"; }), link, "电话"},
        {rec([](白名单记录& r) { r.地址 = "一号】"; }), link, "地址"},
        {rec([](白名单记录& r) { r.姓名 = "张\n三"; }), link, "姓名"},
        {ok, lnk([](停车场链接& l) { l.口令 = "a;b"; }), "口令"},
        {ok, lnk([](停车场链接& l) { l.服务器 = "db'"; }), "服务器"},
        {ok, lnk([](停车场链接& l) { l.数据库 = "Park}DB"; }), "数据库"},
        {ok, lnk([](停车场链接& l) { l.端口 = "abc"; }), "端口“abc”"},
        {ok, lnk([](停车场链接& l) { l.端口 = "70000"; }), "端口“70000”"},
        {ok, lnk([](停车场链接& l) { l.端口 = "0"; }), "端口“0”"},
    };
    for (const 情形& c : cases) {
        const QString why = 白名单拒绝原因(c.记录, c.链接);
        EXPECT_TRUE(why.contains(c.名称)) << why.toStdString();
        EXPECT_FALSE(why.contains("a;b")) << "the password is named, never shown";
    }
}

// Registration 二号 is paid for October and November and open for December, so its panel shows an
// end of 2026-11-30 23:59:59. Tests that need another end add or collect further months.
class CashierWhiteListTest : public 收费测试 {
protected:
    void SetUp() override
    {
        收费测试::SetUp();
        执行("INSERT INTO [收款方式列表] ([收款方式]) VALUES ('现金')");
        应收(二号, "TC1", "202610", 100, "2026-10-05 00:00:00");
        应收(二号, "TC1", "202611", 100, "2026-11-05 00:00:00");
        十二月 = 应收(二号, "TC1", "202612", 100);
        应收(二号, "TC2", "202611", 50, "2026-11-05 00:00:00");
        // Kept short so that the dialogues with a silent agent give up quickly. The value outlives
        // a single test, hence the 10000 set again in TearDown.
        设置白名单等待(400);
    }
    void TearDown() override
    {
        设置白名单等待(10000);
        收费测试::TearDown();
    }

    // Garage A linked at the port text, with a password that must never be shown.
    static void 链接(const QString& port)
    {
        // The port is stored as text in 说明, exactly as passed, so a test can also store something
        // that is no port. The second statement takes the garage's ID from the garage table and
        // therefore links garage A of office 01 only.
        执行("INSERT INTO [停车场系统名称] ([名称], [说明], [接口]) VALUES ('P', ?, '接口')", {port});
        执行("INSERT INTO [车库接口设置] ([车库ID], [系统], [服务器], [数据库], [用户名], [口令]) "
             "SELECT [ID], 'P', 'db.local', 'ParkDB', 'sa', 'pw9' FROM [车库名] WHERE [管理处] = '01' AND [车库编号] = 'A'");
    }

    // Office 01, the registration clicked and 上传白名单 pressed.
    frm停车费收费& 打开面板(qint64 登记ID)
    {
        // Call 链接 first: without a link Command11 stays disabled and the checks here fail. They
        // are EXPECT and not ASSERT because the function returns a reference, and ASSERT needs a
        // void function. Messages are cleared last, so a test sees just those of its upload.
        auto& w = 打开收费(0);
        点击登记(w, 登记ID);
        EXPECT_TRUE(w.Command11->isEnabled());
        点击(w.Command11);
        EXPECT_TRUE(w.Picture3->isVisible());
        消息.消息列表.clear();
        return w;
    }

    // 上传, then the agent's answers until the socket is closed or a moment has passed.
    void 上传(frm停车费收费& w)
    {
        // The result of the wait is not checked, since a socket may rightly stay open: when the
        // agent is silent after the record, the wait runs its full 1500 ms and the caller judges
        // the state.
        点击(w.Command9);
        QTest::qWaitFor([&] { return w.Winsock1->state() == QAbstractSocket::UnconnectedState; }, 1500);
    }

    QStringList 消息中的口令() const
    {
        QStringList out;
        // The leading :: picks the message type, because the fixture's member of the same name
        // hides it here.
        for (const ::消息& m : 消息.消息列表)
            if (m.文本.contains("pw9")) out << m.文本;
        return out;
    }

    qint64 十二月 = 0;
};

TEST_F(CashierWhiteListTest, TheAgentReceivesTheConnectionStringThenTheRecordAndReportsSuccess)
{
    TCP测试代理 agent;
    // One entry answers one received piece: OK goes back for the connection string, SUCCESS for
    // the record.
    agent.脚本 = {{TCP测试代理::答, "OK"}, {TCP测试代理::答, "SUCCESS"}};
    链接(QString::number(agent.端口()));
    auto& w = 打开面板(二号);
    QStringList fields;
    for (QLineEdit* t : w.Text8) {
        fields << t->text();
        EXPECT_TRUE(t->isReadOnly());
    }
    EXPECT_EQ(fields, (QStringList{"沪A1", "张三", "张三的地址", "139张三", "2025/3/4", "2026-11-30 23:59:59"}));

    // "数据库联接成功" is up: the record has not gone yet.
    int piecesWhileShown = -1;
    // This handler replaces the recording one, so it has to append each message itself or 消息.文本()
    // would stay empty. The wait of 200 ms while the box is up gives a record sent too early time
    // to arrive; the count must still be 1, and the initial -1 would show that the box never came.
    设置消息响应([&](const ::消息& m) {
        消息.消息列表.append(m);
        if (m.文本 == "数据库联接成功") {
            EXPECT_FALSE(w.Command9->isEnabled()) << "no second upload inside the first";
            QTest::qWait(200);
            piecesWhileShown = agent.收到.size();
        }
        return int(vbOK);
    });
    上传(w);
    EXPECT_EQ(消息.文本(), (QStringList{"数据库联接成功", "上传成功"}));
    EXPECT_EQ(piecesWhileShown, 1);
    ASSERT_EQ(agent.收到.size(), 2);
    EXPECT_EQ(agent.收到[0], GBK("POST{ConString=Provider=SQLOLEDB.1;Password=pw9;Persist Security Info=False;User ID=sa;"
                                 "Initial Catalog='ParkDB';Data Source='db.local'}"));
    EXPECT_EQ(agent.收到[1],
              GBK("POST{PlateID=沪A1&name=张三&Address=张三的地址&Phone=139张三&BeginDate=2025/3/4&EndDate=2026-11-30 23:59:59}"));
    EXPECT_FALSE(w.Picture3->isVisible());
    EXPECT_FALSE(w.Picture4->isVisible());
    EXPECT_EQ(w.Winsock1->state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(w.Command9->isEnabled());
    EXPECT_EQ(消息中的口令(), QStringList());
}

TEST_F(CashierWhiteListTest, FullWidthBracketsFollowThePortTextForTheConnectionAndItsValueForTheRecord)
{
    // The port number itself selects the message format here, so the agent cannot take a free port
    // as in the other tests. If 6263 is in use the test is skipped.
    TCP测试代理 agent(6263);
    if (agent.端口() != 6263) GTEST_SKIP() << "port 6263 is taken";
    agent.脚本 = {{TCP测试代理::答, "OK"}, {TCP测试代理::答, "SUCCESS"}};
    // No address, no phone, no registration date.
    const qint64 bare = 登记("A", "7", "沪D7", "周九");
    执行("UPDATE [车位申请登记表] SET [地址] = NULL, [联系电话] = '', [登记日期] = NULL WHERE [登记ID] = ?", {bare});
    // A free month in place of a paid one: at amount 0 it gives the end 2027-01-31 although
    // nothing was collected.
    应收(bare, "TC1", "202701", 0);
    链接("6263");
    const QString mysql = "POST【ConString=DRIVER={MySQL ODBC 5.3 ANSI Driver};PWD=pw9;UID=sa;DATABASE=ParkDB;SERVER=db.local;"
                          "OPTION=3;stmt=SET NAMES GB2312】";
    // The missing address and the empty phone drop out of the message with their names, while a
    // begin date is sent even though the registration has none.
    const QString record = "POST【PlateID=沪D7&name=周九&BeginDate=2026/12/17&EndDate=2027-01-31 23:59:59】";

    auto& w = 打开面板(bare);
    上传(w);
    EXPECT_EQ(消息.文本(), (QStringList{"数据库联接成功", "上传成功"}));
    EXPECT_EQ(agent.收到, (QList<QByteArray>{GBK(mysql), GBK(record)}));

    // "06263" reaches the same agent: the connection string in braces, the record in brackets.
    执行("UPDATE [停车场系统名称] SET [说明] = '06263'");
    // The agent object is used twice, so its received pieces and its script are set anew before
    // the second upload.
    agent.收到.clear();
    agent.脚本 = {{TCP测试代理::答, "OK"}, {TCP测试代理::答, "SUCCESS"}};
    点击(w.Command3);
    auto& again = 打开面板(bare);
    上传(again);
    ASSERT_EQ(agent.收到.size(), 2);
    EXPECT_TRUE(agent.收到[0].startsWith("POST{ConString=Provider=SQLOLEDB.1;")) << agent.收到[0].toStdString();
    EXPECT_EQ(agent.收到[1], GBK(record));
}

// The defaults describe a failed upload, with the panel still open and the socket closed. Only
// silentAfterRecord spells out the last two fields, because there the socket stays connected.
struct 对话情形 {
    const char* 名称;
    TCP测试代理::步 问候;
    QList<TCP测试代理::步> 脚本;
    QStringList 消息;
    int 收到 = 0;
    bool 面板开 = true;
    bool 连接开 = false;  // the agent never answered the record: the next upload closes it
};

class CashierAgentDialogueTest : public CashierWhiteListTest, public ::testing::WithParamInterface<对话情形> {};

TEST_P(CashierAgentDialogueTest, EachAnswerEndsTheUploadAsTheProtocolSays)
{
    const 对话情形& c = GetParam();
    TCP测试代理 agent;
    agent.问候 = c.问候;
    agent.脚本 = c.脚本;
    链接(QString::number(agent.端口()));
    auto& w = 打开面板(二号);
    上传(w);
    EXPECT_EQ(消息.文本(), c.消息);
    EXPECT_EQ(agent.收到.size(), c.收到);
    EXPECT_EQ(w.Picture3->isVisible(), c.面板开);
    EXPECT_EQ(w.Winsock1->state() == QAbstractSocket::ConnectedState, c.连接开);
    EXPECT_TRUE(w.Command9->isEnabled());
}

using 代理 = TCP测试代理;
// Shared by the dialogues that fail before a complete OK has come, whatever the cause: a wrong
// answer, silence, a missing greeting or a hang-up.
const QString 联接错误 = "数据库联接错误，上传失败";
// The first answer must be exactly OK in one piece: OK cut in two fails, and so does OKSUCCESS run
// together. Without a greeting the agent receives 0 pieces, so nothing is sent before it has
// spoken. Once the record is out the message changes, because the agent may already have stored
// it. The names are ASCII since GoogleTest makes them part of the test name.
INSTANTIATE_TEST_SUITE_P(
    Answers, CashierAgentDialogueTest,
    ::testing::Values(对话情形{"fail", {代理::答, "Hello"}, {{代理::答, "FAIL"}}, {联接错误}, 1},
                      对话情形{"noRecord", {代理::答, "Hello"}, {{代理::答, "OK"}, {代理::答, "无记录"}}, {"数据库联接成功", "无白名单数据"}, 2},
                      对话情形{"splitOk", {代理::答, "Hello"}, {{代理::拆分答, "OK"}}, {联接错误}, 1},
                      对话情形{"silent", {代理::答, "Hello"}, {{代理::沉默, ""}}, {联接错误}, 1},
                      对话情形{"noGreeting", {代理::沉默, ""}, {}, {联接错误}, 0},
                      对话情形{"hangsUp", {代理::答, "Hello"}, {{代理::挂断, ""}}, {联接错误}, 1},
                      对话情形{"joinedAnswer", {代理::答, "Hello"}, {{代理::答, "OKSUCCESS"}}, {联接错误}, 1},
                      对话情形{"recordFails", {代理::答, "Hello"}, {{代理::答, "OK"}, {代理::答, "FAIL"}},
                               {"数据库联接成功", "白名单上传失败：停车场接口回答“FAIL”"}, 2},
                      对话情形{"recordOtherAnswer", {代理::答, "Hello"}, {{代理::答, "OK"}, {代理::答, "ERROR: 车牌重复"}},
                               {"数据库联接成功", "白名单上传失败：停车场接口回答“ERROR: 车牌重复”"}, 2},
                      对话情形{"hangsUpAfterRecord", {代理::答, "Hello"}, {{代理::答, "OK"}, {代理::挂断, ""}},
                               {"数据库联接成功", "白名单上传失败：停车场接口未回答上传结果就断开了连接"}, 2},
                      对话情形{"silentAfterRecord", {代理::答, "Hello"}, {{代理::答, "OK"}, {代理::沉默, ""}},
                               {"数据库联接成功", "停车场接口没有回答上传结果，请核对白名单是否已上传"}, 2, true, true}),
    [](const auto& info) { return std::string(info.param.名称); });

TEST_F(CashierWhiteListTest, ARefusedConnectionGetsNoAnswer)
{
    quint16 port = 0;
    {
        // The agent lives only long enough to be given a free port. After the block nobody listens
        // there, so the connection is refused at once instead of timing out.
        TCP测试代理 agent;
        port = agent.端口();
    }
    链接(QString::number(port));
    auto& w = 打开面板(二号);
    上传(w);
    EXPECT_EQ(消息.文本(), QStringList{"接口无应答"});
    EXPECT_TRUE(w.Command9->isEnabled());
}

TEST_F(CashierWhiteListTest, ValuesThatWouldBreakTheMessageAreRefusedBeforeConnecting)
{
    TCP测试代理 agent;
    链接(QString::number(agent.端口()));
    const qint64 amp = 登记("A", "8", "沪A&8", "吴十");
    应收(amp, "TC1", "202611", 100, "2026-11-05 00:00:00");
    // A pointer and not a reference, because the window is closed and opened again below and the
    // variable must follow the new one.
    frm停车费收费* w = &打开面板(amp);
    点击(w->Command9);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.contains("车牌号"));

    // Every refusal below comes from 二号's panel, opened afresh after the link changed.
    const auto refused = [&] {
        点击(w->Command3);
        w = &打开面板(二号);
        点击(w->Command9);
        EXPECT_EQ(消息.消息列表.size(), 1);
        return 消息.消息列表.value(0).文本;
    };
    // The password is bad from here on, yet while the port is wrong too the message names the
    // port. Once the port is right, the password is named.
    执行("UPDATE [车库接口设置] SET [口令] = 'pw9;x'");
    for (const char* port : {"abc", "70000"}) {
        执行("UPDATE [停车场系统名称] SET [说明] = ?", {port});
        const QString why = refused();
        EXPECT_TRUE(why.contains(QString("端口“%1”").arg(port))) << why.toStdString();
    }
    执行("UPDATE [停车场系统名称] SET [说明] = ?", {QString::number(agent.端口())});
    EXPECT_TRUE(refused().contains("口令"));

    // No paid month of the default item: no end, nothing sent.
    执行("UPDATE [车库接口设置] SET [口令] = 'pw9'");
    点击(w->Command3);
    w = &打开面板(三号);
    EXPECT_EQ(w->Text8[5]->text(), "");
    点击(w->Command9);
    EXPECT_EQ(消息.文本(), QStringList{"有效截止日期非法，不能上传白名单"});
    EXPECT_EQ(消息中的口令(), QStringList());
    // Gives a connection attempt time to reach the agent, so that the count of 0 proves that none
    // was made.
    QTest::qWait(50);
    EXPECT_EQ(agent.连接数, 0);
}

TEST_F(CashierWhiteListTest, OnlyALinkedGarageOffersThePanelWhichOpensAfterACollectionWithTheNewEnd)
{
    票据类型("01", "收据");
    票据簿("SJ1", "01", "D01");
    票据号("SJ1", "00000001");
    票据号("SJ1", "00000002");
    auto& w = 打开收费(0);
    点击登记(w, 二号);
    EXPECT_FALSE(w.Command11->isEnabled());
    消息.消息列表.clear();
    // The handler is called directly because the button is disabled and a click would not reach
    // it. It has to refuse by itself.
    w.Command11_Click();
    EXPECT_EQ(消息.文本(), QStringList{"没有设置停车场系统接口"});
    EXPECT_FALSE(w.Picture3->isVisible());
    无打印收款(w);
    EXPECT_FALSE(w.Picture3->isVisible()) << "no link, no panel";
    点击(w.Command3);

    链接("6001");
    应收(二号, "TC1", "202701", 100);
    auto& linked = 打开收费(0);
    点击登记(linked, 二号);
    EXPECT_TRUE(linked.Command11->isEnabled());
    // January is the last row, and rows count from 1, so the number of rows is its row number.
    // Collecting it moves the end from 2026-11-30 to 2027-01-31.
    点击应收(linked, 应收文本(linked).size());
    无打印收款(linked);
    EXPECT_TRUE(linked.Picture3->isVisible());
    EXPECT_EQ(linked.Text8[5]->text(), "2027-01-31 23:59:59");
    EXPECT_EQ(linked.Text8[0]->text(), "沪A1");
}

// While the agent works on 张三's record (沪A1) the clerk turns to 王五 (沪B2) and opens his panel:
// the answer is told of 沪A1 and leaves 王五's panel, whose own upload then goes as usual.
TEST_F(CashierWhiteListTest, AnAnswerIsOfTheRecordItWasSentForAndLeavesAnotherRecordsPanelAlone)
{
    应收(九号, "TC1", "202612", 100, "2026-12-05 00:00:00");
    TCP测试代理 agent;
    agent.脚本 = {{TCP测试代理::答, "OK"}, {TCP测试代理::答, "SUCCESS"}};
    链接(QString::number(agent.端口()));
    auto& w = 打开面板(二号);
    // Pieces count from 0, so 1 is the record. The clerk's clicks thus fall between the sending of
    // the record and its answer.
    agent.收到时 = [&](int piece) {
        if (piece != 1) return;  // the record is out
        点击登记(w, 九号);
        点击(w.Command11);
        点击(w.Command9);  // no second upload inside the first
    };
    上传(w);
    // The plate is added to the message because the panel now shows another record. With the panel
    // unchanged the text is the bare 上传成功.
    EXPECT_EQ(消息.文本(), (QStringList{"数据库联接成功", "上传成功（车牌号 沪A1）"}));
    EXPECT_TRUE(w.Picture3->isVisible()) << "王五's panel stays open";
    EXPECT_EQ(w.Text8[0]->text(), "沪B2");
    EXPECT_EQ(agent.连接数, 1);
    EXPECT_TRUE(w.Command9->isEnabled());

    // The callback is removed before the second upload, which would otherwise be interrupted by
    // the same clicks again.
    agent.收到时 = nullptr;
    agent.收到.clear();
    agent.脚本 = {{TCP测试代理::答, "OK"}, {TCP测试代理::答, "无记录"}};
    消息.消息列表.clear();
    上传(w);
    EXPECT_EQ(消息.文本(), (QStringList{"数据库联接成功", "无白名单数据"}));
    ASSERT_EQ(agent.收到.size(), 2);
    EXPECT_TRUE(agent.收到[1].startsWith(GBK("POST{PlateID=沪B2&name=王五&"))) << agent.收到[1].toStdString();
    EXPECT_TRUE(w.Picture3->isVisible());
}

// The agent answers 张三's record only after the upload gave up waiting, when the panel holds 王五's.
TEST_F(CashierWhiteListTest, ALateAnswerIsOfTheRecordSentLast)
{
    TCP测试代理 agent;
    agent.脚本 = {{TCP测试代理::答, "OK"}, {TCP测试代理::沉默, ""}};
    链接(QString::number(agent.端口()));
    auto& w = 打开面板(二号);
    上传(w);
    ASSERT_EQ(消息.文本(), (QStringList{"数据库联接成功", "停车场接口没有回答上传结果，请核对白名单是否已上传"}));
    点击登记(w, 九号);
    点击(w.Command11);
    消息.消息列表.clear();
    // This can still arrive because giving up on the answer leaves the socket connected.
    agent.发送("SUCCESS");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !消息.消息列表.isEmpty(); }, 2000));
    EXPECT_EQ(消息.文本(), QStringList{"上传成功（车牌号 沪A1）"});
    EXPECT_TRUE(w.Picture3->isVisible());
    EXPECT_EQ(w.Text8[0]->text(), "沪B2");
}

TEST_F(CashierWhiteListTest, TheCashierStaysOpenWhileAnUploadIsOut)
{
    TCP测试代理 agent;
    agent.脚本 = {{TCP测试代理::答, "OK"}, {TCP测试代理::答, "SUCCESS"}};
    链接(QString::number(agent.端口()));
    auto& w = 打开面板(二号);
    // Becomes null when the window is deleted, so the check inside the callback does not touch a
    // destroyed object.
    const QPointer<frm停车费收费> window(&w);
    bool openDuring = false;
    agent.收到时 = [&](int piece) {
        if (piece != 1) return;
        qobject_cast<QMdiSubWindow*>(w.parentWidget())->close();  // the frame's close box
        点击(w.Command3);                                          // 退出
        // A deletion put off with deleteLater would not show yet at this point. Delivering it now
        // makes a window that closed too early visible to the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openDuring = window && w.isVisible();
    };
    点击(w.Command9);
    ASSERT_TRUE(openDuring) << "the window closed under the upload";
    const QString wait = "正在上传白名单，请等上传结束后再关闭收费窗口";
    // The waiting message is expected twice, once for the frame's close box and once for 退出.
    EXPECT_EQ(消息.文本(), (QStringList{"数据库联接成功", wait, wait, "上传成功"}));
    EXPECT_FALSE(w.Picture3->isVisible());
    EXPECT_EQ(agent.收到.size(), 2);

    点击(w.Command3);
    EXPECT_FALSE(窗体已加载<frm停车费收费>()) << "once the upload has ended it closes";
}
