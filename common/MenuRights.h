#pragma once
// What the permission data grants a position: each menu control that a granted group names,
// enabled or not by the last of its rows in rising Popedom.
#include <QHash>
#include <QString>

// Control name → enabled, for the position. Throws 数据库错误.
QHash<QString, bool> 菜单权限(const QString& 岗位代号);
// Whether the login may use the menu item of that name: the super user always, anyone else as
// the permission data of his position says (an item it does not name is not granted). Throws
// 数据库错误.
bool 可用菜单项(const QString& name);
