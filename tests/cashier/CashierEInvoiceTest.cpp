/*
 * Drives the invoice panel against a local HTTP server that records each request and sends back a
 * prepared reply. The fixture gives 二号 four receivables and 九号 one, and 打开发票 brings the window to
 * the point where a click on Command12 sends the request. Tests then compare three things: the
 * messages shown, the requests the server received and the rows in the database. A callback that
 * runs when a request arrives lets a test change data or click in the window while the reply is
 * still pending. A known failure may be retried at once, while an uncertain outcome leads to a
 * question first.
 */
#include "tests/cashier/CashierFixture.h"

#include "common/Encoding.h"
#include "common/Http.h"
#include "tests/support/HttpServer.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

// The electronic invoice through a real HTTP server on 127.0.0.1: the invoice-form choice, the
// request text, the issued invoice stored with its lines and receivables, the refused replies,
// and the questions and failures around a request that got no answer.

namespace {
const QString 开具失败 = "电子发票开具失败，可能是服务器没有工作，请改用纸质发票开具";
// The code 044001 and the number 00012345 come back in the storing tests as 入库单编号 and 票据编号.
const QString 发票内容 =
    "<FP_DM>044001</FP_DM><FP_HM>00012345</FP_HM><PDF_URL><![CDATA[http://fp.example/a.pdf?id=1]]></PDF_URL>"
    "<SP_URL><![CDATA[http://fp.example/d]]></SP_URL><FPQQLSH>Q1</FPQQLSH><JYM>校验码</JYM>";

// The result text stays readable, while the invoice fields travel as Base64 of their encoded
// bytes, so a test can vary one without the other.
QByteArray 应答(const QString& inner, const QString& result = "成功")
{
    return ("<returnMessage>" + result + "</returnMessage><content>" + QString::fromLatin1(字符串转字节(inner)->toBase64()) +
            "</content>")
        .toUtf8();
}
}  // namespace

// Each test starts with five unpaid receivables. The four of 二号 make 3 x 12.50 + 50.00 = 87.50,
// and the 80 of 九号 shows whether a neighbour was touched. Only TC1 gets a tax rate here, which is
// why the TC2 line is expected with rate and tax 0.00.
class CashierEInvoiceTest : public 收费测试 {
protected:
    void SetUp() override
    {
        收费测试::SetUp();
        执行("INSERT INTO [收款方式列表] ([收款方式]) VALUES ('现金')");
        税率("01", "TC1", "6");
        票据类型("01", "收据");
        票据类型("DZ", "增值税电子发票");
        十月 = 应收(二号, "TC1", "202610", 12.5);
        十一月 = 应收(二号, "TC1", "202611", 12.5);
        十二月 = 应收(二号, "TC1", "202612", 12.5);
        管理费 = 应收(二号, "TC2", "202612", 50);
        应收(九号, "TC1", "202612", 80);
        服务器.应答.体 = 应答(发票内容);
    }
    void TearDown() override
    {
        // The timeout is set through a free function and outlives a test, so the 300 that one test
        // sets must not reach the next.
        设置HTTP超时(60000);
        收费测试::TearDown();
    }

    // The setting pointing at url; 二号 shown with its four months selected, the panel open with
    // 电子发票 chosen and the mobile and e-mail typed.
    frm停车费收费& 打开发票(const QString& url)
    {
        // The setting has to be in the table before the window opens, since a window opened
        // without it keeps the electronic form disabled.
        执行("INSERT INTO [系统设置表] ([名称], [值]) VALUES ('电子发票接口URL', ?)", {url});
        auto& w = 打开收费(0);
        点击登记(w, 二号);
        点击(w.Command2);
        w.Option2[0]->click();
        键入(w.Text6[0], "13800000000");
        键入(w.Text6[1], "a@b.cn");
        // Tests compare the complete message list, so anything shown while opening must not count.
        消息.消息列表.clear();
        return w;
    }
    frm停车费收费& 打开发票() { return 打开发票(服务器.地址("/fp")); }

    static int 数(const QString& sql, const 参数表& values = {}) { return 读取值(sql, values).toInt(); }
    // Counts over both registrations, so a collection wrongly made for 九号 would show up too.
    static int 已收() { return 数("SELECT COUNT(*) FROM [WYZJ] WHERE [ZJ_SKRQ] IS NOT NULL"); }

    HTTP测试服务器 服务器;
    qint64 十月 = 0, 十一月 = 0, 十二月 = 0, 管理费 = 0;
};

// Opens the window once without and once with the setting. Choosing the electronic form clears
// Check6 and disables both checks; going back to the other form enables them again.
TEST_F(CashierEInvoiceTest, TheSettingOffersTheElectronicFormWhichLocksTheTwoChecks)
{
    auto& plain = 打开收费(0);
    EXPECT_FALSE(plain.Option2[0]->isEnabled());
    EXPECT_FALSE(plain.Option2[1]->isEnabled());
    EXPECT_TRUE(plain.Option2[1]->isChecked());
    点击(plain.Command3);

    auto& w = 打开发票();
    EXPECT_TRUE(w.Option2[1]->isEnabled());
    EXPECT_FALSE(w.Check6->isChecked());
    EXPECT_FALSE(w.Check6->isEnabled());
    EXPECT_FALSE(w.Check2->isEnabled());
    w.Option2[1]->click();
    EXPECT_TRUE(w.Check6->isEnabled());
    EXPECT_TRUE(w.Check2->isEnabled());
}

TEST_F(CashierEInvoiceTest, TheRequestIsThePartsTextWithEscapedValuesInOneFormField)
{
    auto& w = 打开发票();
    // The line break is expected to be gone from the payer's name in the request.
    w.Text5[0]->setText("张三\r\n【沪A1】");
    w.Text5[4]->setText("a<b & c%=1");
    // Totals and lines are read before the click, because a stored invoice sets the totals back to
    // 0.
    const QStringList totals = 合计(w);
    const QStringList first = 开票文本(w).value(0).split('|');
    点击(w.Command12);
    ASSERT_EQ(服务器.收到.size(), 1);
    const QByteArray body = 服务器.收到[0].体;
    ASSERT_TRUE(body.startsWith("nextContent="));
    // The prefix nextContent= is 12 characters long. An unencoded & from the remark after it would
    // start a second form field and cut the text short.
    EXPECT_FALSE(body.mid(12).contains('&')) << "one form field";

    // One group stands for one invoice line, with its months joined by commas. The unit price
    // carries six decimals and the amounts two.
    const auto group = [](const QString& item, const QString& months, const QString& n, const QString& price, const QString& amount,
                          const QString& rate, const QString& tax) {
        return "<COMMON_FPKJ_XMXX><FPHXZ>0</FPHXZ><SPBM>3070401000000000000</SPBM><ZXBM></ZXBM><YHZCBS></YHZCBS><LSLBS></LSLBS>"
               "<ZZSTSGL></ZZSTSGL><XMMC>" +
               item + "</XMMC><GGXH>" + months + "</GGXH><DW>月</DW><XMSL>" + n + "</XMSL><XMDJ>" + price + "</XMDJ><XMJE>" + amount +
               "</XMJE><SL>" + rate + "</SL><SE>" + tax +
               "</SE><BY1></BY1><BY2></BY2><BY3></BY3><BY4></BY4><BY5></BY5><BY6></BY6></COMMON_FPKJ_XMXX>";
    };
    const QString expected =
        "<KPLX>0</KPLX><GMF_NSRSBH/><GMF_MC>张三【沪A1】</GMF_MC><GMF_DZDH/><GMF_YHZH/><KPR>张敏</KPR><SKR>张敏</SKR><FHR>张敏</FHR> "
        "<YFP_DM></YFP_DM><YFP_HM></YFP_HM><JSHJ>" +
        totals[0] + "</JSHJ><HJJE>" + totals[1] + "</HJJE><HJSE>" + totals[2] +
        "</HJSE><KCE></KCE><BZ>a&lt;b &amp; c%=1</BZ><GMF_SJH>13800000000</GMF_SJH><GMF_DZYX>a@b.cn</GMF_DZYX><FPT_ZH></FPT_ZH>"
        "<HYLX>0</HYLX><BY1></BY1><BY2></BY2><BY3></BY3><BY4></BY4><BY5></BY5><BY6></BY6><BY7></BY7><BY8></BY8><BY9></BY9>"
        "<BY10></BY10><COMMON_FPKJ_XMXXS class='COMMON_FPKJ_XMXX' size='2'>" +
        group("月租", "202610,202611,202612", "3", "12.500000", "37.50", "0.06", first.value(7)) +
        group("管理费", "202612", "1", "50.000000", "50.00", "0.00", "0.00") + "</COMMON_FPKJ_XMXXS></REQUEST_COMMON_FPKJ>";
    // Decoding once must restore the typed % from %25. fromPercentEncoding leaves a + as it is, so
    // the spaces have to arrive as %20.
    EXPECT_EQ(QUrl::fromPercentEncoding(body.mid(12)), expected);
    EXPECT_EQ(totals[0], "87.50");
}

// Follows one invoice through the three tables and the receivables, then issues a second one under
// the same code.
TEST_F(CashierEInvoiceTest, TheIssuedInvoiceIsStoredWithItsBookLinesAndPaidMonths)
{
    auto& w = 打开发票();
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), QStringList());
    EXPECT_FALSE(w.Picture4->isVisible());

    // No book was entered beforehand; this row comes from the code in the reply.
    const QSqlRecord book = *读取首行("SELECT * FROM [票据入库单]");
    EXPECT_EQ(book.value("入库单编号").toString(), "044001");
    EXPECT_EQ(book.value("票据类型编号").toString(), "DZ");
    EXPECT_EQ(取时间(book.value("入库时间")), 测试时刻());

    ASSERT_EQ(数("SELECT COUNT(*) FROM [票据]"), 1);
    const QSqlRecord t = *读取首行("SELECT * FROM [票据]");
    const QMap<QString, QVariant> expected{
        {"票据编号", "00012345"}, {"入库单编号", "044001"}, {"开票部门编号", "D01"}, {"付款人", "张三【沪A1】"}, {"预开", 0},
        {"开票人", "张敏"},       {"收款人", "张敏"},       {"收款方式", "现金"},   {"管理处", "01"},          {"DJ_ID", 二号},
        {"ZH_ID", 77},            {"合同编号", "K9"},       {"无需打印票据", 0},    {"PDFURL", "http://fp.example/a.pdf?id=1"},
        {"SPURL", "http://fp.example/d"}};
    // Both sides are compared as text, so numbers such as 77 match whatever type the column
    // returns.
    for (auto it = expected.begin(); it != expected.end(); ++it) EXPECT_EQ(t.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    EXPECT_EQ(金额::从数据库(t.value("金额")).格式化(), "87.50");
    EXPECT_EQ(取时间(t.value("开票日期")), 测试时刻());
    EXPECT_EQ(取时间(t.value("收款日期")), 测试时刻());
    for (const char* c : {"作废日期", "核销日期", "流水号", "作废人"}) EXPECT_TRUE(t.value(c).isNull()) << c;

    QStringList lines;
    for (const QSqlRecord& r : 读取行("SELECT [票据编号], [入库单编号], [票据ID], [项目], [摘要], [金额] FROM [票据开票数据] ORDER BY [收费项目代号]"))
        lines << QString("%1|%2|%3|%4|%5|%6").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                                                 r.value(4).toString(), 金额::从数据库(r.value(5)).格式化());
    const QString id = t.value("ID").toString();
    // Three months of one fee share a line, so four receivables give two lines. Both carry the ID
    // of the 票据 row as well as its number.
    EXPECT_EQ(lines, (QStringList{"00012345|044001|" + id + "|月租|202610,202611,202612|37.50",
                                  "00012345|044001|" + id + "|管理费|202612|50.00"}));
    EXPECT_EQ(数("SELECT COUNT(*) FROM [WYZJ] WHERE [ZJ_SKRQ] IS NOT NULL AND [发票号码] = '00012345' AND [票据入库单编号] = '044001'"), 4);
    EXPECT_EQ(合计(w), (QStringList{"0", "0", "0"}));

    // A second invoice under the same code: its book stays the one row.
    点击登记(w, 九号);
    点击(w.Command2);
    w.Option2[0]->click();
    // Same code, next number: the book must be found again instead of inserted twice, while the
    // invoice and its line are new.
    服务器.应答.体 = 应答(QString(发票内容).replace("00012345", "00012346"));
    点击(w.Command12);
    EXPECT_EQ(数("SELECT COUNT(*) FROM [票据入库单]"), 1);
    EXPECT_EQ(数("SELECT COUNT(*) FROM [票据] WHERE [入库单编号] = '044001'"), 2);
    EXPECT_EQ(数("SELECT COUNT(*) FROM [票据开票数据] WHERE [票据编号] = '00012346'"), 1);
}

TEST_F(CashierEInvoiceTest, AReplyThatSaysItFailedWritesNothingEvenWithAnInvoiceInIt)
{
    auto& w = 打开发票();
    // Looking for 成功 alone would accept three of these: two say 不成功, and one reports success
    // together with a failure. OK lacks the word altogether. Four of the five carry a complete
    // invoice, so the result text has to decide.
    const QByteArray replies[] = {
        "<returnMessage>不成功</returnMessage>",
        应答(发票内容, "开具不成功"),
        应答(发票内容, "失败"),
        应答(发票内容, "开具成功，推送邮箱失败"),
        应答(发票内容, "OK"),
    };
    for (const QByteArray& reply : replies) {
        消息.消息列表.clear();
        服务器.应答.体 = reply;
        点击(w.Command12);
        EXPECT_EQ(消息.文本(), QStringList{开具失败}) << reply.toStdString();
        EXPECT_TRUE(w.Picture4->isVisible());
    }
    // Five clicks give five requests, because a reply that states failure leaves no doubt about an
    // issued invoice.
    EXPECT_EQ(服务器.收到.size(), 5) << "a failure asks nothing before the next request";
    for (const char* table : {"[票据入库单]", "[票据]", "[票据开票数据]"}) EXPECT_EQ(数(QString("SELECT COUNT(*) FROM ") + table), 0) << table;
    EXPECT_EQ(已收(), 0);
}

TEST_F(CashierEInvoiceTest, AStrayEntityAfterTheContentStillGivesTheIssuedInvoice)
{
    // Content whose Base64 needs no padding, so that the entity is decoded after the data.
    QString inner = 发票内容;
    while (字符串转字节(inner)->size() % 3 != 0) inner += ' ';
    const QString base64 = QString::fromLatin1(字符串转字节(inner)->toBase64());
    ASSERT_FALSE(base64.contains('='));
    auto& w = 打开发票();
    // The entity stands for a carriage return, which lands behind the last Base64 character and
    // must not spoil the content.
    服务器.应答.体 = ("<returnMessage>成功</returnMessage><content>" + base64 + "&#13;</content>").toUtf8();
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), QStringList());
    EXPECT_EQ(读取值("SELECT [PDFURL] FROM [票据] WHERE [票据编号] = '00012345' AND [入库单编号] = '044001'").toString(),
              "http://fp.example/a.pdf?id=1");
    EXPECT_EQ(已收(), 4);
}

// Success without a number is an uncertain outcome: nothing is stored, and the doubt lasts over
// further clicks until an invoice has been stored.
TEST_F(CashierEInvoiceTest, ASuccessWithoutCodeAndNumberIsToldAndAskedAboutBeforeRequestingAgain)
{
    const QString told = "电子发票服务回复开具成功，但回复中没有发票代码和发票号码，发票可能已经开具，请先向电子发票服务核实。";
    const QString question = "上次电子发票可能已经开具，是否再次开具？";
    auto& w = 打开发票();
    // The code is present but FP_HM is not, and one without the other does not identify an
    // invoice.
    服务器.应答.体 = 应答("<FPQQLSH>Q1</FPQQLSH><FP_DM>044001</FP_DM>", "开具成功");
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), QStringList{told + "\n服务回复：开具成功"});
    for (const char* table : {"[票据入库单]", "[票据]", "[票据开票数据]"}) EXPECT_EQ(数(QString("SELECT COUNT(*) FROM ") + table), 0) << table;
    EXPECT_EQ(已收(), 0);
    EXPECT_TRUE(w.Picture4->isVisible());

    消息.消息列表.clear();
    // The prepared answer No must stop the click before the request, so the server's count stays
    // at 1.
    消息.应答 = {vbNo};
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), QStringList{question});
    EXPECT_EQ(服务器.收到.size(), 1);

    // Content that is no Base64 at all names no invoice either.
    消息.消息列表.clear();
    消息.应答 = {vbYes};
    服务器.应答.体 = "<code>0000</code><returnMessage>成功</returnMessage><content>!!notbase64!!</content>";
    点击(w.Command12);
    // The question belongs to the earlier attempt and the notice to this one. A code in the reply
    // is put before its message.
    EXPECT_EQ(消息.文本(), (QStringList{question, told + "\n服务回复：0000 成功"}));
    EXPECT_EQ(服务器.收到.size(), 2);

    消息.消息列表.clear();
    消息.应答 = {vbYes};
    服务器.应答.体 = 应答(发票内容);
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), QStringList{question});
    EXPECT_EQ(服务器.收到.size(), 3);
    EXPECT_EQ(已收(), 4);
}

TEST_F(CashierEInvoiceTest, AMonthPaidMeanwhileRecordsNothingAndNamesTheInvoiceToVoid)
{
    // Garage A linked to a parking-lot system: a recorded collection would open the white list.
    执行("INSERT INTO [停车场系统名称] ([名称], [说明], [接口]) VALUES ('P', '6001', '接口')");
    执行("INSERT INTO [车库接口设置] ([车库ID], [系统], [服务器], [数据库], [用户名], [口令]) "
         "SELECT [ID], 'P', 'db.local', 'ParkDB', 'sa', 'pw' FROM [车库名] WHERE [管理处] = '01' AND [车库编号] = 'A'");
    auto& w = 打开发票();
    // The update arrives after the request was sent, so a check before sending cannot see it and
    // storing has to notice it.
    服务器.收到请求 = [&](const HTTP请求&) {
        EXPECT_TRUE(另一客户端({QString("UPDATE [WYZJ] SET [ZJ_SKRQ] = '2026-12-16 00:00:00' WHERE [ZJ_ID] = %1").arg(十一月)}));
    };
    点击(w.Command12);
    ASSERT_EQ(消息.文本().size(), 1);
    EXPECT_TRUE(消息.文本()[0].startsWith("电子发票已开具（发票代码 ")) << 消息.文本()[0].toStdString();
    EXPECT_TRUE(消息.文本()[0].contains("发票号码 00012345")) << 消息.文本()[0].toStdString();
    EXPECT_TRUE(消息.文本()[0].contains("应收【202611 ")) << 消息.文本()[0].toStdString();
    for (const char* table : {"[票据入库单]", "[票据]", "[票据开票数据]"}) EXPECT_EQ(数(QString("SELECT COUNT(*) FROM ") + table), 0) << table;
    // Storing is all or nothing: one month paid elsewhere keeps the other three unpaid and without
    // an invoice number.
    EXPECT_EQ(已收(), 1) << "only the month the other client paid";
    EXPECT_EQ(数("SELECT COUNT(*) FROM [WYZJ] WHERE [发票号码] IS NOT NULL"), 0);
    // A failure: the panel stays, the white list does not open.
    EXPECT_TRUE(w.Picture4->isVisible());
    EXPECT_FALSE(w.Picture3->isVisible());

    // The months left of that invoice are not invoiced again unasked.
    服务器.收到请求 = nullptr;
    消息.消息列表.clear();
    消息.应答 = {vbNo};
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), QStringList{"上次电子发票可能已经开具，是否再次开具？"});
    EXPECT_EQ(服务器.收到.size(), 1);
    消息.消息列表.clear();
    消息.应答 = {vbYes};
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), QStringList{"上次电子发票可能已经开具，是否再次开具？"});
    EXPECT_EQ(服务器.收到.size(), 2);
    // Three months from the second invoice plus the one the other client paid.
    EXPECT_EQ(已收(), 4);
}

TEST_F(CashierEInvoiceTest, WhileTheInvoiceIsRequestedNothingChangesWhatItIsForAndItIsStoredForWhatWasSent)
{
    auto& w = 打开发票();
    w.Text5[0]->setText("张三");
    QStringList during;
    // While the reply is pending, the callback tries another registration, a click on a selected
    // receivable, a new payer and a second request. What the window shows afterwards is kept for
    // the check below.
    服务器.收到请求 = [&](const HTTP请求&) {
        点击登记(w, 九号);
        点击应收(w, 1);
        键入(w.Text5[0], "王五");
        点击(w.Command12);
        during << QString::number(w.当前登记() ? w.当前登记()->登记.登记ID : 0) << 应收行文本(w, 1).left(1) << w.Text5[0]->text();
    };
    点击(w.Command12);
    EXPECT_EQ(during, (QStringList{QString::number(二号), "■", "张三"}));
    // The click inside the callback sent nothing and, as the next check shows, asked nothing.
    EXPECT_EQ(服务器.收到.size(), 1);
    EXPECT_EQ(消息.文本(), QStringList());
    const auto t = 读取首行("SELECT [DJ_ID], [付款人] FROM [票据]");
    ASSERT_TRUE(t) << "the invoice is stored";
    EXPECT_EQ(t->value(0).toLongLong(), 二号);
    EXPECT_EQ(t->value(1).toString(), "张三");
    EXPECT_EQ(数("SELECT COUNT(*) FROM [WYZJ] WHERE [发票号码] = '00012345' AND [DJ_ID] = ?", {二号}), 4);
    EXPECT_EQ(数("SELECT COUNT(*) FROM [WYZJ] WHERE [ZJ_SKRQ] IS NOT NULL AND [DJ_ID] = ?", {九号}), 0);
    EXPECT_FALSE(w.Picture4->isVisible());
}

TEST_F(CashierEInvoiceTest, ClosingTheWindowWhileTheInvoiceIsRequestedIsRefusedAndTheInvoiceIsStored)
{
    auto& w = 打开发票();
    // Turns null if the window is deleted, so the check after the click can stop the test before w
    // is used.
    const QPointer<frm停车费收费> alive(&w);
    auto* frame = qobject_cast<QMdiSubWindow*>(w.parentWidget());
    ASSERT_NE(frame, nullptr);
    // Kept from deletion so that a close that went through fails this test instead of ending it.
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    服务器.收到请求 = [&](const HTTP请求&) {
        frame->close();
        // Runs what the close may have queued while the request is still pending, so a delayed
        // close would show as well.
        QCoreApplication::processEvents();
    };
    点击(w.Command12);
    ASSERT_TRUE(alive);
    EXPECT_FALSE(w.已卸载()) << "the window was closed while the invoice was requested";
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(消息.文本(), QStringList{"正在等待电子发票服务的回复，请等回复返回后再关闭收费窗口"});
    EXPECT_EQ(数("SELECT COUNT(*) FROM [票据] WHERE [票据编号] = '00012345'"), 1);
    EXPECT_EQ(已收(), 4);
    // Set again so that the window is deleted as usual when it closes later.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    w.setAttribute(Qt::WA_DeleteOnClose);
}

TEST_F(CashierEInvoiceTest, AMonthAnotherDeskHadPaidByScanMeanwhileIsNotCollectedByTheInvoice)
{
    auto& w = 打开发票();
    服务器.收到请求 = [&](const HTTP请求&) {
        // Sets the order numbers but leaves ZJ_SKRQ empty, so looking at the collection date alone
        // would take this month for unpaid.
        EXPECT_TRUE(另一客户端({QString("UPDATE [WYZJ] SET [交易订单号] = 'J5', [商户订单号] = 'S5' WHERE [ZJ_ID] = %1").arg(十二月)}));
    };
    点击(w.Command12);
    ASSERT_EQ(消息.文本().size(), 1);
    EXPECT_TRUE(消息.文本()[0].contains("应收【202612 月租】已由扫码支付付款（交易订单号 J5）")) << 消息.文本()[0].toStdString();
    EXPECT_TRUE(消息.文本()[0].contains("发票号码 00012345")) << 消息.文本()[0].toStdString();
    EXPECT_EQ(数("SELECT COUNT(*) FROM [票据]"), 0);
    // Covers December too: the scan payment is left as it was, neither collected nor given the
    // invoice number.
    EXPECT_EQ(数("SELECT COUNT(*) FROM [WYZJ] WHERE [发票号码] IS NOT NULL OR [ZJ_SKRQ] IS NOT NULL"), 0);
    EXPECT_TRUE(w.Picture4->isVisible());
}

TEST_F(CashierEInvoiceTest, AMonthChangedBeforeTheRequestSendsNothing)
{
    auto& w = 打开发票();
    // The amount goes from 12.50 to 80 after the window loaded it. The receivables are compared
    // with the database before sending, so no invoice is issued for an outdated amount.
    EXPECT_TRUE(另一客户端({QString("UPDATE [WYZJ] SET [ZJ_JE] = 80 WHERE [ZJ_ID] = %1").arg(十一月)}));
    点击(w.Command12);
    ASSERT_EQ(消息.文本().size(), 1);
    EXPECT_TRUE(消息.文本()[0].startsWith("应收【202611 ")) << 消息.文本()[0].toStdString();
    EXPECT_TRUE(服务器.收到.isEmpty());
    EXPECT_EQ(数("SELECT COUNT(*) FROM [票据]"), 0);
}

TEST_F(CashierEInvoiceTest, AnUntrustedCertificateFailsWithoutSending)
{
    HTTP测试服务器 tls(true);
    tls.应答.体 = 应答(发票内容);
    auto& w = 打开发票(tls.地址("/fp"));
    点击(w.Command12);
    // The first message is left open here; the second must be the general failure text. With no
    // request recorded, the connection failed before any invoice data went out.
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_EQ(消息.消息列表[1].文本, 开具失败);
    EXPECT_TRUE(tls.收到.isEmpty());
    EXPECT_EQ(数("SELECT COUNT(*) FROM [票据]"), 0);
}

TEST_F(CashierEInvoiceTest, ARequestWithoutAnswerIsSentAgainOnlyWhenTheCashierSaysSo)
{
    // The server takes the request but does not answer, so the client cannot know whether an
    // invoice exists. The short timeout keeps the wait brief.
    服务器.方式 = HTTP测试服务器::不回复;
    设置HTTP超时(300);
    auto& w = 打开发票();
    点击(w.Command12);
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_EQ(消息.消息列表[1].文本, 开具失败);
    EXPECT_EQ(服务器.收到.size(), 1);
    // The button must work again after a failure, or the cashier could not retry.
    EXPECT_TRUE(w.Command12->isEnabled());

    const QString question = "上次电子发票请求未得到回复，是否再次开具？";
    消息.消息列表.clear();
    消息.应答 = {vbNo};
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), QStringList{question});
    EXPECT_EQ(服务器.收到.size(), 1);

    服务器.方式 = HTTP测试服务器::回复;
    消息.消息列表.clear();
    消息.应答 = {vbYes};
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), QStringList{question});
    // Yes sends one more request, and its answer settles all four receivables.
    EXPECT_EQ(服务器.收到.size(), 2);
    EXPECT_EQ(已收(), 4);
}
