#pragma once
// The web exchanges of the cashier window: a form-encoded HTTP POST and its GET twin.
#include <QObject>
#include <QString>
#include <QVariant>

// What the reply is returned as.
enum : int {
    HTTP文本 = 1,      // QString, decoded by the charset the reply declares (UTF-8 when none)
    HTTP字节 = 2,      // QByteArray, the reply body as it came
    HTTP双字节文本 = 3, // QString, the body read by 字节转字符串
};

// The largest reply body taken; a longer one ends the exchange as failed.
inline constexpr qint64 HTTP应答上限 = 4 * 1024 * 1024;

// Posts body (sent as UTF-8, unchanged) to url with the content type
// "application/x-www-form-urlencoded" and waits for the reply while the interface goes on
// working. The HTTP status plays no part: any reply counts. Redirects are followed only to the
// same scheme, host and port. A failure (bad address, refused or broken connection, certificate
// not trusted, a redirect elsewhere, no whole reply within the time-out from the start of the
// request, a reply over HTTP应答上限) shows its reason (OK, no icon, no title) and gives an empty
// text. Any other mode gives an empty text.
// window names the window that asks: while one of its requests is open, a second one from the
// same window is refused the same way (nullptr: all requests without a window share one slot).
QVariant HTTP提交(const QString& url, const QString& body, int mode, const QObject* window = nullptr);

// The GET twin, a test aid: it ignores body and sends a fixed sample electronic-invoice request
// with the content type "text/xml". Replies and failures as HTTP提交.
QVariant HTTP读取(const QString& url, const QString& body, int mode, const QObject* window = nullptr);

// A reply body decoded by the charset its content type names; UTF-8 when it names none that Qt knows.
QString 按字符集解码(const QByteArray& body, const QByteArray& contentType);

// Time-out of every request, in milliseconds (60 000 at first).
void 设置HTTP超时(int milliseconds);
int HTTP超时();
