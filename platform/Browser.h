#pragma once
// Opening a web address in the desktop's browser, and a seam for tests.
#include <QString>
#include <QUrl>
#include <functional>

// Opens the address with the desktop's URL opener; no shell is involved. Only an absolute
// http or https address with a host is opened: anything else returns false and starts nothing.
bool 打开网页(const QString& address);

// Tests install a responder that gets the address instead of the browser.
using 网页响应 = std::function<bool(const QUrl&)>;
void 设置网页响应(网页响应 responder);
