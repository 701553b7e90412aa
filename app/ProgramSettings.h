#pragma once
// This program's own settings, beside the suite's: application "velmora", section "系统".
// Keys: "超级用户帐号", "超级用户密码" (a hash), "联系页面地址".
#include <QString>

QString 本程序设置(const QString& key);
void 保存本程序设置(const QString& key, const QString& value);
