/*
 * Hands a web address or local file to the desktop, or to the process-wide responder when one is
 * set; both openers check first, so refused input reaches neither.
 */
#include "platform/Browser.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {
网页响应& 响应()
{
    static 网页响应 r;
    return r;
}
}  // namespace

void 设置网页响应(网页响应 responder) { 响应() = std::move(responder); }

bool 打开网页(const QString& address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) return false;
    if (响应()) return 响应()(url);
    return QDesktopServices::openUrl(url);
}

bool 打开文件(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (响应()) return 响应()(url);
    return QDesktopServices::openUrl(url);
}
