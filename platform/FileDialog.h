#pragma once
// The standard file dialog, and a seam for tests.
#include <QString>
#include <functional>
#include <optional>

struct 文件对话框请求 {
    QString 标题;
    // In Qt's form ("Text (*.a *.b);;Other (*)"); see Qt文件筛选.
    QString 筛选;
    QString 初始目录;
    QString 文件名;
};

// Turns a filter of text and pattern pairs separated by "|" ("Text *.a|*.a;*.b|All|*.*") into
// Qt's form. A text without its pattern is left out.
QString Qt文件筛选(const QString& 筛选);

// The open dialog: the user picks an existing file or types a new name. Returns the chosen
// file's full name, or nothing when the user cancels.
std::optional<QString> 打开文件对话框(const 文件对话框请求& 请求);

// Tests install a responder that gets the request and answers as the user would.
using 文件对话框响应 = std::function<std::optional<QString>(const 文件对话框请求&)>;
void 设置文件对话框响应(文件对话框响应 responder);
