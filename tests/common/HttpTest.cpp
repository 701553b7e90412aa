/*
 * Runs HTTP calls against a local server and checks what the server received, what the caller got
 * back and which messages were shown. A call blocks its caller while events are still handled, so
 * client and server can share one thread and a second call can start inside the first. A failed
 * exchange gives an empty text and a message, while an HTTP error status counts as an ordinary
 * reply. The time-out outlives a call, so the fixture sets it back after each test.
 */
#include "common/Encoding.h"
#include "common/Http.h"
#include "tests/support/Fixture.h"
#include "tests/support/HttpServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringEncoder>
#include <QThread>
#include <QTcpServer>
#include <QTimer>

namespace {
class HTTP测试 : public ::testing::Test {
protected:
    // The time-out is not held by the fixture, so a short one set in a test would carry over into
    // the next.
    void TearDown() override { 设置HTTP超时(60000); }
    消息记录 消息;
    HTTP测试服务器 服务器;
};
}  // namespace

TEST_F(HTTP测试, PostsTheBodyUnchangedAsFormDataAndReturnsTheReplyText)
{
    服务器.应答.体 = QStringLiteral("{\"code\":100,\"msg\":\"支付成功\"}").toUtf8();
    服务器.应答.内容类型 = "application/json";  // no charset: UTF-8
    // The space, the bare % and the Chinese characters would all change under form encoding, so
    // they show that the body goes out as plain UTF-8.
    const QString body = QStringLiteral("type=1&money=300.00&txm=B 1%&glc=01&spxq=停车收费");
    const QVariant reply = HTTP提交(服务器.地址("/pay"), body, HTTP文本);
    EXPECT_EQ(reply.toString(), QStringLiteral("{\"code\":100,\"msg\":\"支付成功\"}"));
    ASSERT_EQ(服务器.收到.size(), 1);
    const HTTP请求& req = 服务器.收到[0];
    EXPECT_EQ(req.方法, "POST");
    EXPECT_EQ(req.路径, "/pay");
    EXPECT_EQ(req.头.value("content-type"), "application/x-www-form-urlencoded");
    // The length counts UTF-8 bytes, not characters: 停车收费 is four characters but twelve bytes.
    EXPECT_EQ(req.头.value("content-length").toInt(), body.toUtf8().size());
    EXPECT_EQ(req.体, body.toUtf8());
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(HTTP测试, TheReplyComesBackAsTextBytesOrDoubleByteTextByMode)
{
    QStringEncoder gbk("GBK");
    const QString text = QStringLiteral("<FP_DM>044001</FP_DM>开具成功");
    服务器.应答.体 = gbk.encode(text);
    服务器.应答.内容类型 = "text/xml; charset=GBK";
    EXPECT_EQ(HTTP提交(服务器.地址(), "a=1", HTTP文本).toString(), text) << "decoded by the declared charset";
    EXPECT_EQ(HTTP提交(服务器.地址(), "a=1", HTTP字节).toByteArray(), 服务器.应答.体);
    EXPECT_EQ(HTTP提交(服务器.地址(), "a=1", HTTP双字节文本).toString(), text);
    // A mode other than the three above gives an empty text without a message, even though the
    // exchange itself succeeds.
    const QVariant other = HTTP提交(服务器.地址(), "a=1", 4);
    EXPECT_EQ(other.typeId(), QMetaType::QString);
    EXPECT_EQ(other.toString(), "");
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(HTTP测试, AnErrorStatusStillReturnsItsReply)
{
    服务器.应答.状态 = 500;
    服务器.应答.体 = "{\"code\":102}";
    EXPECT_EQ(HTTP提交(服务器.地址(), "a=1", HTTP文本).toString(), "{\"code\":102}");
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(HTTP测试, TheGetTwinSendsItsSampleInvoiceRequestAsXml)
{
    服务器.应答.体 = "ok";
    EXPECT_EQ(HTTP读取(服务器.地址("/fp"), "ignored", HTTP文本).toString(), "ok");
    ASSERT_EQ(服务器.收到.size(), 1);
    const HTTP请求& req = 服务器.收到[0];
    EXPECT_EQ(req.方法, "GET");
    EXPECT_EQ(req.头.value("content-type"), "text/xml");
    const QString sent = QString::fromUtf8(req.体);
    EXPECT_TRUE(sent.startsWith("nextContent=<KPLX>0</KPLX>")) << sent.toStdString();
    EXPECT_TRUE(sent.endsWith("</COMMON_FPKJ_XMXXS></REQUEST_COMMON_FPKJ>"));
    EXPECT_FALSE(sent.contains("ignored"));
}

TEST_F(HTTP测试, AnUnreachableAddressShowsTheReasonAndGivesAnEmptyText)
{
    // Listening on port 0 takes a free port, and closing it leaves a port number where a
    // connection is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    const QVariant reply = HTTP提交(QStringLiteral("http://127.0.0.1:%1/").arg(port), "a=1", HTTP字节);
    // Even in byte mode a failure comes back as a QString, so the type tells it from an empty byte
    // reply.
    EXPECT_EQ(reply.typeId(), QMetaType::QString);
    EXPECT_EQ(reply.toString(), "");
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_FALSE(消息.消息列表[0].文本.isEmpty());
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(消息.消息列表[0].标题, "");
}

TEST_F(HTTP测试, AServerThatNeverAnswersEndsInTheTimeOut)
{
    服务器.方式 = HTTP测试服务器::不回复;
    设置HTTP超时(300);
    EXPECT_EQ(HTTP提交(服务器.地址(), "a=1", HTTP文本).toString(), "");
    // The request did arrive, so the time-out ended the wait for the reply and not the connecting.
    EXPECT_EQ(服务器.收到.size(), 1);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.contains("没有回复")) << 消息.消息列表[0].文本.toStdString();
}

TEST_F(HTTP测试, ASecondRequestFromTheSameWindowWaitsForTheFirst)
{
    QObject 窗口, 另一窗口;
    服务器.方式 = HTTP测试服务器::挂起;
    服务器.应答.体 = "paid";
    QVariant second, third;
    bool clicked = false;
    服务器.收到请求 = [&](const HTTP请求&) {
        // The third call reaches the server too and runs this callback again; the flag keeps it
        // from starting another round.
        if (std::exchange(clicked, true)) return;
        // While the first request waits, its window clicks again.
        QTimer::singleShot(0, [&] {
            // Refused at once and not sent, because the first call still holds this window.
            second = HTTP提交(服务器.地址(), "again", HTTP文本, &窗口);
            // The mode must change before the third call. Otherwise that call would be held as
            // well, and the release below would not be reached while it waits.
            服务器.方式 = HTTP测试服务器::回复;
            third = HTTP提交(服务器.地址(), "other", HTTP文本, &另一窗口);
            服务器.释放挂起();
        });
    };
    const QVariant first = HTTP提交(服务器.地址(), "first", HTTP文本, &窗口);
    EXPECT_EQ(first.toString(), "paid");
    EXPECT_EQ(second.toString(), "");
    EXPECT_EQ(third.toString(), "paid") << "another window is not held up";
    ASSERT_EQ(服务器.收到.size(), 2);
    EXPECT_EQ(服务器.收到[1].体, "other");
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].文本, "上一次请求还在等待服务器的回复，请稍候再试");

    EXPECT_EQ(HTTP提交(服务器.地址(), "later", HTTP文本, &窗口).toString(), "paid") << "the window may ask again";
}

TEST_F(HTTP测试, AnUntrustedCertificateIsRefused)
{
    HTTP测试服务器 tls(true);
    tls.应答.体 = "secret";
    EXPECT_EQ(HTTP提交(tls.地址(), "a=1", HTTP文本).toString(), "");
    ASSERT_EQ(消息.消息列表.size(), 1);
    // No request reached the server, so the body was not sent before the certificate was refused.
    EXPECT_TRUE(tls.收到.isEmpty());
}

TEST_F(HTTP测试, AReplyOverTheSizeCapEndsTheExchange)
{
    服务器.应答.体 = QByteArray(HTTP应答上限, 'a');
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of data.
    EXPECT_TRUE(HTTP提交(服务器.地址(), "a=1", HTTP字节).toByteArray() == 服务器.应答.体) << "a reply at the cap comes whole";
    EXPECT_TRUE(消息.消息列表.isEmpty());

    服务器.应答.体 += 'a';
    EXPECT_TRUE(HTTP提交(服务器.地址(), "a=1", HTTP字节).toString().isEmpty());
    // A chunked reply states no total length in advance, so the cap has to work on the bytes that
    // arrive.
    服务器.方式 = HTTP测试服务器::无尽分块;
    EXPECT_TRUE(HTTP提交(服务器.地址(), "a=1", HTTP字节).toString().isEmpty());
    ASSERT_EQ(消息.消息列表.size(), 2);
    for (const auto& shown : 消息.消息列表)
        EXPECT_TRUE(shown.文本.contains("回复超过 4 MB")) << shown.文本.toStdString();
}

namespace {
// The process's peak resident memory (VmHWM), in bytes.
qint64 内存峰值()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    // The value is in kB: "VmHWM: 12345 kB" gives 12345 * 1024 = 12641280 bytes. The result is -1
    // if the file or the line is missing.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Starts the peak anew from what the process holds now.
bool 重置内存峰值()
{
    // On Linux, writing 5 resets the peak to the current resident size. Without it, a higher peak
    // from an earlier test would hide growth in this one.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}
}  // namespace

TEST_F(HTTP测试, AnEndlessReplyIsNotTakenIntoMemoryWhileTheWindowsThreadIsBusy)
{
    // The server sends from a thread of its own. Once the request is in, this thread is kept busy
    // until the server has sent 512 MiB or has sent nothing more for a second: only a reply that
    // stops being read keeps the process small.
    const qint64 enough = qint64(512) * 1024 * 1024;
    QThread thread;
    thread.start();
    QObject there;
    there.moveToThread(&thread);
    std::unique_ptr<HTTP测试服务器> endless;
    const auto busy = [&] {
        qint64 last = -1;
        // Fifty unchanged readings 20 ms apart make up the second of silence; any progress starts
        // the count again.
        for (int still = 0; endless->已发送 < enough && still < 50;) {
            QThread::msleep(20);
            const qint64 now = endless->已发送;
            still = now == last ? still + 1 : 0;
            last = now;
        }
    };
    // The server is created on the thread that will run its events. The blocking call makes sure
    // it exists before its address is used below.
    QMetaObject::invokeMethod(
        &there,
        [&] {
            endless = std::make_unique<HTTP测试服务器>();
            endless->方式 = HTTP测试服务器::无尽分块;
            // Twice the amount the busy loop waits for, so the reply cannot run out before that
            // loop ends.
            endless->无尽长度 = 2 * enough;
            // The callback runs on the server's thread. Queuing to qApp moves the busy loop to the
            // main thread, where the waiting request handles it as an event.
            endless->收到请求 = [&](const HTTP请求&) { QMetaObject::invokeMethod(qApp, busy, Qt::QueuedConnection); };
        },
        Qt::BlockingQueuedConnection);

    ASSERT_TRUE(重置内存峰值());
    const qint64 before = 内存峰值();
    EXPECT_TRUE(HTTP提交(endless->地址(), "a=1", HTTP字节).toString().isEmpty());
    const qint64 grown = 内存峰值() - before;
    // The server is destroyed on its own thread, and before quit(): once that thread's event loop
    // has stopped, a blocking call to it would not return.
    QMetaObject::invokeMethod(&there, [&] { endless.reset(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();

    EXPECT_LT(grown, qint64(64) * 1024 * 1024) << "peak grew by " << grown / (1024 * 1024) << " MiB";
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.contains("回复超过 4 MB")) << 消息.消息列表[0].文本.toStdString();
}

TEST_F(HTTP测试, TheTimeOutCountsFromTheStartOfTheRequest)
{
    // Every byte comes well within the time-out; the whole reply would take 20 s.
    服务器.方式 = HTTP测试服务器::滴答;
    // Forty bytes in 20 s is one every half second, so a timer restarted by each byte would not
    // reach 1000 ms.
    服务器.应答.体 = QByteArray(40, 'a');
    设置HTTP超时(1000);
    EXPECT_EQ(HTTP提交(服务器.地址(), "a=1", HTTP文本).toString(), "");
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.contains("没有回复")) << 消息.消息列表[0].文本.toStdString();
}

TEST_F(HTTP测试, ARedirectIsFollowedOnlyOnTheSameServer)
{
    HTTP测试服务器 另一服务器;
    另一服务器.应答.体 = "taken";
    服务器.收到请求 = [&](const HTTP请求& req) {
        // Starts from a fresh reply so that the status and Location of the previous redirect do
        // not stay in the next answer.
        服务器.应答 = HTTP应答{};
        if (req.路径 == "/new") {
            服务器.应答.体 = "paid";
        } else {
            // Status 307 asks the client to repeat the same method and body, which is why /new
            // must receive the POST with "secret=1".
            服务器.应答.状态 = 307;
            服务器.应答.头 = {{"Location", (req.路径 == "/old" ? 服务器.地址("/new") : 另一服务器.地址("/steal")).toUtf8()}};
        }
    };
    EXPECT_EQ(HTTP提交(服务器.地址("/old"), "secret=1", HTTP文本).toString(), "paid");
    ASSERT_EQ(服务器.收到.size(), 2);
    EXPECT_EQ(服务器.收到[1].方法, "POST");
    EXPECT_EQ(服务器.收到[1].体, "secret=1");
    EXPECT_TRUE(消息.消息列表.isEmpty());

    EXPECT_EQ(HTTP提交(服务器.地址("/away"), "secret=2", HTTP文本).toString(), "");
    EXPECT_TRUE(另一服务器.收到.isEmpty()) << "the body went to another server";
    ASSERT_EQ(消息.消息列表.size(), 1);
    // The message names the refused target, so the user can see where the server wanted to send
    // the request.
    EXPECT_TRUE(消息.消息列表[0].文本.contains(另一服务器.地址("/steal"))) << 消息.消息列表[0].文本.toStdString();
}
