/*
 * Sends an HTTP request and holds its caller until the reply is in, while a nested event loop
 * keeps the interface alive. POST and GET share one exchange: it refuses a window that is still
 * waiting, sends, waits under a deadline and a size cap, then converts the body as the mode asks.
 * The set of waiting windows and the time-out are process-wide and kept without a lock, so calls
 * belong on the interface thread.
 */
#include "common/Http.h"

#include "common/Encoding.h"
#include "platform/MsgBox.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTimer>

namespace {
int& 超时毫秒()
{
    static int ms = 60000;
    return ms;
}

QSet<const QObject*>& 进行中()
{
    static QSet<const QObject*> windows;
    return windows;
}

QNetworkAccessManager& 网络()
{
    // The application owns the manager. QPointer turns null once it is deleted, so the post
    // routine cannot delete it twice.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        // Gone while the application still exists: its cached TLS sockets close cleanly.
        qAddPostRoutine([] { delete manager.data(); });
    }
    return *manager;
}

const QString 样例发票请求 = QStringLiteral(
    "nextContent=<KPLX>0</KPLX><GMF_NSRSBH/><GMF_MC>测试购买方</GMF_MC><GMF_DZDH/><GMF_YHZH/>"
    "<KPR>测试开票人</KPR><SKR>测试收款人</SKR><FHR>测试收款人</FHR> <YFP_DM></YFP_DM><YFP_HM></YFP_HM>"
    "<JSHJ>100.00</JSHJ><HJJE>94.34</HJJE><HJSE>5.66</HJSE><KCE></KCE><BZ>测试</BZ>"
    "<GMF_SJH>13800000000</GMF_SJH><GMF_DZYX>test@example.com</GMF_DZYX><FPT_ZH></FPT_ZH><HYLX>0</HYLX>"
    "<BY1></BY1><BY2></BY2><BY3></BY3><BY4></BY4><BY5></BY5><BY6></BY6><BY7></BY7><BY8></BY8><BY9></BY9><BY10></BY10>"
    "<COMMON_FPKJ_XMXXS class='COMMON_FPKJ_XMXX' size='1'><COMMON_FPKJ_XMXX><FPHXZ>0</FPHXZ>"
    "<SPBM>3070401000000000000</SPBM><ZXBM></ZXBM><YHZCBS></YHZCBS><LSLBS></LSLBS><ZZSTSGL></ZZSTSGL>"
    "<XMMC>停车费</XMMC><GGXH>202601</GGXH><DW>月</DW><XMSL>1</XMSL><XMDJ>100.000000</XMDJ>"
    "<XMJE>100.00</XMJE><SL>0.06</SL><SE>5.66</SE><BY1></BY1><BY2></BY2><BY3></BY3><BY4></BY4><BY5></BY5><BY6></BY6>"
    "</COMMON_FPKJ_XMXX></COMMON_FPKJ_XMXXS></REQUEST_COMMON_FPKJ>");

QVariant 交换(const QString& url, const QByteArray& verb, const QByteArray& body, const QByteArray& contentType, int mode,
              const QObject* window)
{
    // The event loop below lets the user click again before the first call has returned; this test
    // keeps a second call from nesting inside it.
    if (进行中().contains(window)) {
        MsgBox(QStringLiteral("上一次请求还在等待服务器的回复，请稍候再试"));
        return QString();
    }
    进行中().insert(window);

    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (verb == "POST") request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // The verb is passed as data, so both verbs take one path and a GET can carry a body too.
    QNetworkReply* reply = 网络().sendCustomRequest(request, verb, body);
    // The reply's read buffer bounds what is taken off the socket while this thread is busy. Qt's
    // network thread may stop handing bytes on anywhere past half of that buffer, so it is twice
    // the cap: the check below always sees the cap passed. The reply passes its buffer size on
    // only once the request has started, which it does in this thread's next event; the size is
    // set in the event after that.
    QMetaObject::invokeMethod(reply, [reply] { reply->setReadBufferSize(2 * HTTP应答上限); }, Qt::QueuedConnection);
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, &tooLarge] {
        // The body stays unread until the end, so this counts all that has arrived and waits:
        // 4194304 bytes pass, one more aborts.
        if (reply->bytesAvailable() <= HTTP应答上限) return;
        tooLarge = true;
        reply->abort();
    });
    // One deadline covers the whole exchange: arriving data does not restart it, and abort ends
    // the wait through the finished signal.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline.start(超时毫秒());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished sends no further signal, and the loop would then never
    // quit.
    if (!reply->isFinished()) loop.exec();
    deadline.stop();
    // Must be reached after every wait: a window left in the set would be refused from then on.
    进行中().remove(window);

    // An aborted reply is closed and can no longer be read.
    const QByteArray data = reply->isOpen() ? reply->readAll() : QByteArray();
    const QNetworkReply::NetworkError error = reply->error();
    // A whole reply counts whatever its status (4xx and 5xx included); a broken one does not.
    const bool statusError = (error >= QNetworkReply::ContentAccessDenied && error < QNetworkReply::ProtocolUnknownError) ||
                             error >= QNetworkReply::InternalServerError;
    // A 404 or 500 page counts like a 200 page. A body cut off midway has a status too, but its
    // network error makes it fail.
    const bool answered = !tooLarge && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
                          (error == QNetworkReply::NoError || statusError);
    QString reason = reply->errorString();
    // Tested first because the abort for size also reports OperationCanceledError, which would
    // read as a time-out.
    if (tooLarge)
        reason = QStringLiteral("服务器的回复超过 %1 MB，已中断").arg(HTTP应答上限 / (1024 * 1024));
    else if (error == QNetworkReply::OperationCanceledError)
        reason = QStringLiteral("服务器在 %1 秒内没有回复").arg(超时毫秒() / 1000.0);
    else if (error == QNetworkReply::InsecureRedirectError)
        reason = QStringLiteral("服务器把请求转到了另一个地址，没有跟随：%1")
                     .arg(reply->url().resolved(QUrl::fromEncoded(reply->rawHeader("Location"))).toString());
    const QByteArray type = reply->rawHeader("Content-Type");
    reply->deleteLater();
    if (!answered) {
        MsgBox(reason);
        return QString();
    }
    switch (mode) {
    case HTTP文本: return 按字符集解码(data, type);
    case HTTP字节: return data;
    case HTTP双字节文本: return 字节转字符串(data);
    default: return QString();
    }
}
}  // namespace

QString 按字符集解码(const QByteArray& body, const QByteArray& contentType)
{
    // Finds GBK in: text/html; Charset = "GBK". Quotes are optional, and a semicolon or blank ends
    // the name.
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = charset.match(QString::fromLatin1(contentType));
    if (m.hasMatch()) {
        QStringDecoder decoder(m.captured(1).toLatin1().constData());
        if (decoder.isValid()) return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

QVariant HTTP提交(const QString& url, const QString& body, int mode, const QObject* window)
{
    return 交换(url, "POST", body.toUtf8(), "application/x-www-form-urlencoded", mode, window);
}

QVariant HTTP读取(const QString& url, const QString&, int mode, const QObject* window)
{
    return 交换(url, "GET", 样例发票请求.toUtf8(), "text/xml", mode, window);
}

// Zero and negative values become 1 ms. A request already waiting keeps the deadline it started
// with.
void 设置HTTP超时(int milliseconds) { 超时毫秒() = std::max(milliseconds, 1); }
int HTTP超时() { return 超时毫秒(); }
