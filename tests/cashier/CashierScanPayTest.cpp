/*
 * Drives the cashier window as a cashier would and compares the outcome in three places: the
 * messages shown, the state of the controls and the rows in the database. Setup gives one
 * registration four open bills and another registration one, and loads a paid reply into the test
 * server. A test then changes the reply, or hooks the arrival of the request to act while the
 * window is still waiting. Reply and hook must be set before the barcode is entered, because
 * entering it carries the payment through to its result. Expected totals follow from the setup:
 * three selected bills of 100 make 300.00, and the other registration owes 80.00.
 */
#include "tests/cashier/CashierFixture.h"

#include "common/Http.h"
#include "tests/support/HttpServer.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>

// Scan-to-pay through a real HTTP server on 127.0.0.1: the buttons a payment method enables, the
// request as the service receives it, the replies, and the time-out that never repeats a request.

namespace {
// The default amount equals the selected total of 300.00. Passing another amount gives a payment
// that succeeded but does not match what was asked for.
QString 已付应答(const QString& ssje = QStringLiteral("300.00"))
{
    return QStringLiteral("{\"status\":100,\"content\":{\"shddh\":\"S1\",\"jysj\":\"2026-12-17 10:00:00\",\"jyddh\":\"J1\","
                          "\"ssje\":\"%1\",\"openid\":\"o1\",\"ZFRBS\":\"x\"}}")
        .arg(ssje);
}

// Splits at & before decoding, so an encoded & inside a value stays in that value. A field name
// that occurs twice keeps its last value, and QMap returns the names sorted rather than in the
// order sent.
QMap<QString, QString> 表单(const QByteArray& body)
{
    QMap<QString, QString> out;
    for (const QString& pair : QString::fromLatin1(body).split('&')) {
        const int eq = pair.indexOf('=');
        out.insert(pair.left(eq), QUrl::fromPercentEncoding(pair.mid(eq + 1).toLatin1()));
    }
    return out;
}
}  // namespace

class CashierScanPayTest : public 收费测试 {
protected:
    void SetUp() override
    {
        收费测试::SetUp();
        // The tests pick a method by its exact text, and findText gives -1 for one that is missing
        // from this list.
        执行("INSERT INTO [收款方式列表] ([收款方式]) VALUES ('现金'), ('微信支付'), ('支付宝'), ('支付宝或微信')");
        // The expected lists sorted by ZJ_ID rely on this insertion order. The 202701 bill is the
        // one left unselected when 二号 is opened; with it the total would be 400.00 instead of
        // 300.00.
        十一月 = 应收(二号, "TC1", "202611", 100);
        十二月 = 应收(二号, "TC1", "202612", 100);
        管理费 = 应收(二号, "TC2", "202612", 100);
        一月 = 应收(二号, "TC1", "202701", 100);
        应收(九号, "TC1", "202612", 80);
        服务器.应答.体 = 已付应答().toUtf8();
    }
    void TearDown() override
    {
        // One test lowers the time-out to 300. TearDown runs even after a failed assertion, so the
        // tests that follow get the long time-out back.
        设置HTTP超时(60000);
        收费测试::TearDown();
    }

    // Deleting first keeps a single address row however often this is called, and with false it
    // leaves no row at all.
    void 设地址(bool on)
    {
        执行("DELETE FROM [系统设置表] WHERE [名称] = '扫码支付接口URL'");
        if (on) 执行("INSERT INTO [系统设置表] ([名称], [值]) VALUES ('扫码支付接口URL', ?)", {服务器.地址("/pay")});
    }

    // Office 01, 二号 shown with 202611, 202612 and the management fee selected (300.00), the
    // method chosen, the collection panel open.
    frm停车费收费& 打开(const QString& method = QStringLiteral("微信支付"))
    {
        设地址(true);
        auto& w = 打开收费(0);
        点击登记(w, 二号);
        点击(w.Command2);
        选项(w.Combo3, w.Combo3->findText(method));
        // Drops whatever was shown while opening, so a test can compare the whole message list
        // with what the scan alone produced.
        消息.消息列表.clear();
        return w;
    }

    // Return in the barcode box sends the request. The tests read messages and tables straight
    // after this call, so they depend on the key press not returning before the reply or the
    // time-out has been handled.
    void 扫码(frm停车费收费& w, const QString& barcode)
    {
        点击(w.Command16);
        EXPECT_TRUE(w.Picture2->isVisible());
        键入(w.Text3[0], barcode);
        QTest::keyClick(w.Text3[0], Qt::Key_Return);
    }

    static int 交易数() { return 读取值("SELECT COUNT(*) FROM [微信交易记录]").toInt(); }
    static QStringList 订单号()
    {
        QStringList out;
        // The comparison with '' also leaves out NULL, since NULL <> '' is not true in SQL. Bills
        // that were never scanned and bills with an empty number are therefore both absent from
        // the result.
        for (const QSqlRecord& r : 读取行("SELECT [ZJ_ID], [交易订单号], [商户订单号] FROM [WYZJ] WHERE [交易订单号] <> '' ORDER BY [ZJ_ID]"))
            out << QString("%1|%2|%3").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
        return out;
    }

    HTTP测试服务器 服务器;
    qint64 十一月 = 0, 十二月 = 0, 管理费 = 0, 一月 = 0;
};

TEST_F(CashierScanPayTest, TheMethodAndTheAddressDecideWhichButtonIsEnabled)
{
    struct 情形 {
        const char* 方式;
        bool 有地址;
        bool 线上收款;
        bool 确认;
    };
    const 情形 cases[] = {
        {"微信支付", true, true, false}, {"微信支付", false, false, true}, {"支付宝", true, true, false},
        {"支付宝", false, false, true},  {"支付宝或微信", true, true, false}, {"现金", true, false, true},
    };
    // The window is opened anew for each address setting, after the setting is stored. With an
    // address, 微信支付 enables the scan button and disables confirmation; without one it is the other
    // way round. Cash can be confirmed in both rounds, though only the round with an address
    // checks it.
    for (bool on : {true, false}) {
        设地址(on);
        auto& w = 打开收费(0);
        点击登记(w, 二号);
        点击(w.Command2);
        for (const 情形& c : cases) {
            if (c.有地址 != on) continue;
            选项(w.Combo3, w.Combo3->findText(c.方式));
            EXPECT_EQ(w.Command16->isEnabled(), c.线上收款) << c.方式 << " address " << on;
            EXPECT_EQ(w.Command12->isEnabled(), c.确认) << c.方式 << " address " << on;
        }
        点击(w.Command3);
    }
}

TEST_F(CashierScanPayTest, TheRequestCarriesChannelTotalBarcodeAndOfficeEachAsOneEncodedField)
{
    auto& w = 打开();
    bool lockedWhileWaiting = false;
    // Runs after the request has arrived and before the reply is handled, which is the only moment
    // the locked state can be seen. The flag starts as false, so a hook that never ran fails the
    // test too.
    服务器.收到请求 = [&](const HTTP请求&) {
        lockedWhileWaiting = !w.Command12->isEnabled() && !w.Command16->isEnabled() && !w.Picture5->isEnabled();
    };
    扫码(w, "B");
    ASSERT_EQ(服务器.收到.size(), 1);
    EXPECT_EQ(服务器.收到[0].方法, "POST");
    EXPECT_EQ(服务器.收到[0].路径, "/pay");
    // Compared as raw bytes, so field order and percent-encoding are both fixed here; the later
    // requests are compared after decoding.
    EXPECT_EQ(服务器.收到[0].体, "type=1&money=300.00&txm=B&glc=01&spxq=%E5%81%9C%E8%BD%A6%E6%94%B6%E8%B4%B9");
    EXPECT_TRUE(lockedWhileWaiting) << "confirmation, scan button and scan box are off while the request runs";
    EXPECT_TRUE(w.Text3[1]->isReadOnly());
    EXPECT_EQ(w.Text3[1]->text(), "300.00");

    // Another registration, methods naming 支付宝 or both words, and a barcode that tries to add
    // a field of its own.
    点击登记(w, 九号);
    // The second barcode is the telling one. Sent without encoding it would arrive as txm=X
    // followed by a second money field, and the decoded form would read 0.01 instead of 80.00. The
    // list of names would still look right, so the values of money and txm are checked as well.
    for (const auto& [method, type, barcode] : {std::tuple{"支付宝", "2", "A1"}, std::tuple{"支付宝或微信", "1", "X&money=0.01"}}) {
        点击(w.Command2);
        选项(w.Combo3, w.Combo3->findText(method));
        // A failed payment marks nothing, so the same 80.00 is still due when the second method is
        // tried.
        服务器.应答.体 = "{\"status\":102}";
        扫码(w, barcode);
        const QMap<QString, QString> form = 表单(服务器.收到.last().体);
        EXPECT_EQ(form.keys(), (QStringList{"glc", "money", "spxq", "txm", "type"})) << method;
        EXPECT_EQ(form["type"], type) << method;
        EXPECT_EQ(form["money"], "80.00") << method;
        EXPECT_EQ(form["txm"], barcode) << method;
        EXPECT_EQ(form["spxq"], "停车收费");
        点击(w.Command8);
    }
}

// One reply and the state it must leave behind. The defaults describe a payment that changed
// nothing, so a row spells out what differs.
struct 扫码情形 {
    const char* 名称;
    QString 应答;
    QString 消息;       // the last message
    int 交易 = 0;       // 微信交易记录 rows
    // True means that all three selected bills carry the order number, false that none does; a
    // partly marked selection fails either way.
    bool 标记应收 = false;
    bool 可确认 = false;
    bool 扫码框开 = false;
    QString 条码框;
};

// Adds GetParam to the existing fixture. It is a class of its own because GoogleTest does not
// allow TEST_F and TEST_P in one suite.
class CashierScanReplyTest : public CashierScanPayTest, public ::testing::WithParamInterface<扫码情形> {};

TEST_P(CashierScanReplyTest, TheReplyDecidesWhatIsRecorded)
{
    const 扫码情形& c = GetParam();
    auto& w = 打开();
    服务器.应答.体 = c.应答.toUtf8();
    扫码(w, "B7");
    // Stops here when no message came, because last() on an empty list is undefined.
    ASSERT_FALSE(消息.消息列表.isEmpty());
    EXPECT_TRUE(消息.消息列表.last().文本.contains(c.消息)) << 消息.消息列表.last().文本.toStdString();
    EXPECT_EQ(交易数(), c.交易);
    EXPECT_EQ(订单号().size(), c.标记应收 ? 3 : 0);
    EXPECT_EQ(w.Command12->isEnabled(), c.可确认);
    EXPECT_EQ(w.Picture2->isVisible(), c.扫码框开);
    EXPECT_EQ(w.Text3[0]->text(), c.条码框);
    EXPECT_FALSE(w.Text3[2]->text().contains('"')) << "the reply as processed";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CashierScanReplyTest,
    ::testing::Values(扫码情形{"paid", 已付应答(), "支付成功，请按[收费确认]按钮，完成票据处理", 1, true, true, false, "B7"},
                      扫码情形{"failed", "{\"status\":102,\"content\":{}}", "支付失败，请改用现金支付方式", 0, false, false, true, "B7"},
                      扫码情形{"badBarcode", "{\"status\":103,\"content\":{}}", "支付失败，请正确扫码，或改用现金支付方式", 0, false, false,
                               true, ""},
                      扫码情形{"notExactly100", QString(已付应答()).replace("100", "1001"), "无法识别", 0, false, false, true, "B7"},
                      扫码情形{"noContent", "{\"status\":100}", "无法识别", 0, false, false, true, "B7"},
                      扫码情形{"otherAmount", 已付应答("250.00"), "支付金额 250.00 元与收款合计 300.00 元不符", 1, false, false, false, "B7"}),
    [](const auto& info) { return std::string(info.param.名称); });

TEST_F(CashierScanPayTest, APaidScanIsRecordedOnceAndCoversExactlyTheMonthsItPaid)
{
    auto& w = 打开();
    扫码(w, "B");
    const QSqlRecord t = *读取首行("SELECT * FROM [微信交易记录]");
    EXPECT_EQ(t.value("交易单号").toString(), "J1");
    EXPECT_EQ(t.value("商户订单号").toString(), "S1");
    EXPECT_EQ(t.value("管理处代号").toString(), "01");
    EXPECT_EQ(金额::从数据库(t.value("应收金额")).格式化(), "300.00");
    EXPECT_EQ(金额::从数据库(t.value("实收金额")).格式化(), "300.00");
    EXPECT_EQ(t.value("微信号").toString(), "o1");
    EXPECT_EQ(t.value("类型").toString(), "微信扫码支付");
    EXPECT_EQ(t.value("日期").toString(), "2026-12-17 10:00:00");
    EXPECT_EQ(t.value("DJ_ID").toLongLong(), 二号);
    EXPECT_EQ(t.value("渠道").toString(), "微信");
    EXPECT_EQ(t.value("收费方式").toString(), "扫码");
    // The 202701 bill is missing from this list because it was not selected when the request was
    // sent.
    EXPECT_EQ(订单号(), (QStringList{QString("%1|J1|S1").arg(十一月), QString("%1|J1|S1").arg(十二月), QString("%1|J1|S1").arg(管理费)}));
    EXPECT_TRUE(w.Command12->isEnabled());
    EXPECT_FALSE(w.Command16->isEnabled()) << "a paid scan is not asked for again";

    // Another registration must be paid for; back on 二号 the paid selection stands.
    点击登记(w, 九号);
    EXPECT_FALSE(w.Command12->isEnabled());
    EXPECT_TRUE(w.Command16->isEnabled());
    点击登记(w, 二号);
    EXPECT_TRUE(w.Command12->isEnabled());

    // A month ticked after the scan was not paid by it; unticked, the selection is paid again. A
    // new scan for the selection is refused: it would pay the paid months again.
    点击应收(w, 4);
    EXPECT_EQ(应收行文本(w, 4).left(1), "■");
    EXPECT_FALSE(w.Command12->isEnabled());
    点击(w.Command2);
    选项(w.Combo3, w.Combo3->findText("微信支付"));
    消息.消息列表.clear();
    扫码(w, "B8");
    EXPECT_EQ(消息.文本(), QStringList{"202611这份账单已由扫码支付付款，请不要再次扫码，可取消选择该月份后再收款"});
    EXPECT_EQ(服务器.收到.size(), 1) << "nothing is charged twice";
    点击(w.Command8);
    点击应收(w, 4);
    EXPECT_TRUE(w.Command12->isEnabled());

    // The paid collection records the months and leaves nothing to confirm.
    票据类型("01", "收据");
    票据簿("SJ1", "01", "D01");
    票据号("SJ1", "00000001");
    // The receipt type and numbers were added after the window opened, so its list has to be
    // loaded again before the collection can use them.
    w.票据类型列表();
    无打印收款(w);
    EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [ZJ_SKRQ] IS NOT NULL").toInt(), 3);
    EXPECT_FALSE(w.Command12->isEnabled()) << "nothing selected is paid by a scan";
}

TEST_F(CashierScanPayTest, AScanWithoutAnswerIsNeverSentAgain)
{
    服务器.方式 = HTTP测试服务器::不回复;
    // Keeps the wait for the missing reply short; it must be set before the scan starts the
    // request.
    设置HTTP超时(300);
    auto& w = 打开();
    扫码(w, "B");
    ASSERT_EQ(消息.消息列表.size(), 2);
    EXPECT_EQ(消息.消息列表[1].文本, "支付失败，可能是服务器没有工作，请改用现金支付方式");
    EXPECT_EQ(服务器.收到.size(), 1);
    EXPECT_EQ(交易数(), 0);
    EXPECT_FALSE(w.Command12->isEnabled());
    EXPECT_TRUE(w.Command16->isEnabled()) << "the buttons are back after the wait";

    消息.消息列表.clear();
    // Closes the scan box so that it can be opened again with the same barcode. The server count
    // stays at 1, which shows that the second attempt is turned down before anything is sent.
    点击(w.Command8);
    扫码(w, "B");
    EXPECT_EQ(消息.文本(), QStringList{"该付款码的上次支付请求未得到回复，请让付款人刷新付款码后重新扫码"});
    EXPECT_EQ(服务器.收到.size(), 1);
    EXPECT_EQ(w.Text3[0]->text(), "");
}

TEST_F(CashierScanPayTest, AMonthAnotherDeskTookWhileThePaymentRanIsToldAndNothingIsMarked)
{
    auto& w = 打开();
    // Collects the 202612 bill through another client between request and reply. The other two
    // bills are still free at that point, yet they stay unmarked as well: the order number goes on
    // the whole selection or on none of it.
    服务器.收到请求 = [&](const HTTP请求&) {
        EXPECT_TRUE(另一客户端({QString("UPDATE [WYZJ] SET [ZJ_SKRQ] = '2026-12-17 00:00:00' WHERE [ZJ_ID] = %1").arg(十二月)}));
    };
    扫码(w, "B");
    ASSERT_EQ(消息.文本().size(), 1);
    const QString told = 消息.文本()[0];
    EXPECT_TRUE(told.startsWith("已收到扫码支付（交易单号 J1，金额 300.00 元），但 202612 的账单已由其他用户收款或改动")) << told.toStdString();
    EXPECT_TRUE(told.contains("退还付款人")) << told.toStdString();
    EXPECT_EQ(交易数(), 1) << "the money received stays recorded";
    EXPECT_EQ(订单号(), QStringList()) << "no month carries the order";
    EXPECT_FALSE(w.Command12->isEnabled());
    EXPECT_EQ(应收行文本(w, 2).left(1), "√") << "listed again as it now stands";
}

TEST_F(CashierScanPayTest, ATransactionAlreadyRecordedIsNotRecordedAgainNorMarksThisRegistration)
{
    // Order J1 already belongs to 九号, and the server's reply for 二号 carries J1 again. The count of
    // 1 below is this row, not a new one.
    执行("INSERT INTO [微信交易记录] ([交易单号], [管理处代号], [实收金额], [DJ_ID], [商户订单号]) VALUES ('J1', '01', 80, ?, 'S1')", {九号});
    auto& w = 打开();
    扫码(w, "B");
    EXPECT_EQ(消息.文本(), QStringList{"交易单号 J1 的支付已记录过，本次应答未记录，所选应收未标记为已付。请向支付服务核对该笔付款"});
    EXPECT_EQ(交易数(), 1);
    EXPECT_EQ(订单号(), QStringList());
    EXPECT_FALSE(w.Command12->isEnabled());
}

TEST_F(CashierScanPayTest, WhileThePaymentRunsNothingChangesWhatItPaysAndItIsRecordedForWhatWasSent)
{
    auto& w = 打开();
    QStringList during;
    // Tries to change the selection while the reply is outstanding, then notes what the window
    // shows. Three entries are added per request, so a repeated request would also break the
    // comparison.
    服务器.收到请求 = [&](const HTTP请求&) {
        // Another registration, another month, another office, the prepaid choice.
        点击登记(w, 九号);
        点击应收(w, 1);
        QTest::mouseClick(w.Option1[0], Qt::LeftButton);
        QTest::keyClick(w.Combo9, Qt::Key_Down);
        during << QString::number(w.当前登记() ? w.当前登记()->登记.登记ID : 0) << 应收行文本(w, 1).left(1) << w.Combo9->currentText();
    };
    const QString office = w.Combo9->currentText();
    扫码(w, "B");
    EXPECT_EQ(during, (QStringList{QString::number(二号), "■", office}));
    EXPECT_EQ(消息.文本(), QStringList{"支付成功，请按[收费确认]按钮，完成票据处理"});
    EXPECT_EQ(读取值("SELECT [DJ_ID] FROM [微信交易记录] WHERE [交易单号] = 'J1'").toLongLong(), 二号);
    EXPECT_EQ(订单号(), (QStringList{QString("%1|J1|S1").arg(十一月), QString("%1|J1|S1").arg(十二月), QString("%1|J1|S1").arg(管理费)}));
    ASSERT_NE(w.当前登记(), nullptr);
    EXPECT_EQ(w.当前登记()->登记.登记ID, 二号);
    EXPECT_TRUE(w.Command12->isEnabled());
    EXPECT_TRUE(w.TreeView1->isEnabled()) << "the window works again after the reply";
}

TEST_F(CashierScanPayTest, ClosingTheWindowWhileThePaymentRunsIsRefusedAndThePaymentIsRecorded)
{
    auto& w = 打开();
    // Becomes null once the window is destroyed, so the test can tell before touching w again.
    const QPointer<frm停车费收费> alive(&w);
    auto* frame = qobject_cast<QMdiSubWindow*>(w.parentWidget());
    ASSERT_NE(frame, nullptr);
    服务器.收到请求 = [&](const HTTP请求&) {
        frame->close();
        // Lets events posted by the close attempt run while the payment is still open, so a
        // delayed closing would show up here.
        QCoreApplication::processEvents();
    };
    扫码(w, "B");
    ASSERT_TRUE(alive) << "the window was closed while the payment ran";
    EXPECT_FALSE(w.已卸载());
    EXPECT_EQ(消息.文本(), (QStringList{"正在等待扫码支付的结果，请等支付结果返回后再关闭收费窗口",
                                      "支付成功，请按[收费确认]按钮，完成票据处理"}));
    EXPECT_EQ(交易数(), 1);
    EXPECT_EQ(订单号().size(), 3);

    // Once the reply is in, the window closes as usual.
    frame->close();
    // Objects released with deleteLater wait for the event loop; this delivers those deletions at
    // once so the pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

// An empty order number, as a scan reply without its number or another program on the shared
// database leaves it, is no order number: a scan pays such months and cash collects them.
TEST_F(CashierScanPayTest, MonthsWithAnEmptyOrderNumberArePaidByAScanOrInCashAlike)
{
    票据类型("01", "收据");
    票据簿("SJ1", "01", "D01");
    票据号("SJ1", "00000001");
    // Each of the two rounds uses up a receipt number.
    票据号("SJ1", "00000002");
    for (const QString method : {"微信支付", "现金"}) {
        SCOPED_TRACE(method.toStdString());
        // Puts the bills back to uncollected with empty order numbers, so the cash round starts
        // from the same state as the scan round and the count of 3 is its own.
        执行("UPDATE [WYZJ] SET [ZJ_SKRQ] = NULL, [收款方式] = NULL, [发票号码] = NULL, [票据入库单编号] = NULL, [交易订单号] = '', "
             "[商户订单号] = ''");
        auto& w = 打开(method);
        if (method == "微信支付") {
            扫码(w, "B");
            EXPECT_EQ(消息.文本(), QStringList{"支付成功，请按[收费确认]按钮，完成票据处理"});
            EXPECT_EQ(订单号(), (QStringList{QString("%1|J1|S1").arg(十一月), QString("%1|J1|S1").arg(十二月), QString("%1|J1|S1").arg(管理费)}));
        }
        ASSERT_TRUE(w.Command12->isEnabled());
        无打印收款(w);
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [WYZJ] WHERE [ZJ_SKRQ] IS NOT NULL").toInt(), 3);
        w.Unload();
    }
}
