#pragma once
// The management offices a user may work for, as the office combos of the windows list them:
// items of GYD_DH, a blank and GYD_Name.
#include <QString>
#include <QStringList>

struct 管理处列表选项 {
    bool 含授权管理处 = true;   // add the user's authorised offices after his own department's
    bool 排除已终止 = false;    // leave out offices whose 终止日期 is set
    bool 全部 = false;          // every office, as with 专项审核权限, whatever the user's rights
};

// With 专项审核权限 (or 全部) every office, ordered by GYD_DH; otherwise the offices run by the user's own
// department ordered by GYD_DH, then his authorised offices (shorter codes first). Rebuilds
// 员工授权部门表 when it adds authorised offices. Throws 数据库错误.
QStringList 管理处列表(const 管理处列表选项& options = {});

// The code of a list item made of a code, a blank and a name (an office, a fee item): its text
// before the first blank, trimmed.
QString 列表项代号(const QString& item);
inline QString 管理处代号(const QString& item) { return 列表项代号(item); }
