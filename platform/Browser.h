#pragma once
// Opening a web address in the desktop's browser, or a file with the desktop's program for its
// kind, and a seam for tests.
#include <QString>
#include <QUrl>
#include <functional>

// Opens the address with the desktop's URL opener; no shell is involved. Only an absolute
// http or https address with a host is opened: anything else returns false and starts nothing.
bool 打开网页(const QString& address);

// Opens the local file with the program the desktop associates with its kind. False when the
// file does not exist or nothing could open it.
bool 打开文件(const QString& path);

// Tests install a responder that gets the address (a file:// address for a file) instead of the
// browser or program.
using 网页响应 = std::function<bool(const QUrl&)>;
void 设置网页响应(网页响应 responder);
