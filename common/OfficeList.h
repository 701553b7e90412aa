#pragma once
// The management offices a user may work for, as the office combos of the windows list them:
// "GYD_DH GYD_Name" shown, the code carried as the item's data.
#include <QComboBox>
#include <QList>
#include <QString>

struct 管理处列表选项 {
    bool 含授权管理处 = true;   // add the user's authorised offices after his own department's
    bool 排除已终止 = false;    // leave out offices whose 终止日期 is set
    bool 全部 = false;          // every office, as with 专项审核权限, whatever the user's rights
    bool 短代号在前 = false;    // order by the length of GYD_DH, then GYD_DH
    // In place of the user's own department: every department in which he holds a position
    // (岗位信息new), ended positions, departments and offices included; no authorised offices.
    bool 所任岗位部门 = false;
};

struct 管理处项 {
    QString 代号;  // GYD_DH
    QString 名称;  // GYD_Name
    QString 显示文本() const { return 代号 + ' ' + 名称; }
    bool operator==(const 管理处项&) const = default;
};

// With 专项审核权限 (or 全部) every office, ordered by GYD_DH (or shorter codes first); otherwise the offices run by the user's own
// department (or of every department he holds a position in) ordered by GYD_DH, then his authorised offices (shorter codes first). Rebuilds
// 员工授权部门表 when it adds authorised offices. Throws 数据库错误.
QList<管理处项> 管理处列表(const 管理处列表选项& options = {});

// Fills the combo with the offices, none chosen; each item carries its code and its name.
void 填入管理处(QComboBox* combo, const QList<管理处项>& offices);
// The code of the chosen office; empty when none is chosen.
QString 选中管理处(const QComboBox* combo);
// The office's name (GYD_Name) of an item.
QString 管理处列表项名称(const QComboBox* combo, int index);
// The item of the office with that code; -1 when the combo has none.
int 管理处位置(const QComboBox* combo, const QString& 代号);

// The department that runs an office (设置管理处.对应部门代号); empty when none. Throws 数据库错误.
QString 管理处部门(const QString& 管理处);

// The fee-item code at the start of a typed fee-item field ("DH XM" or a code alone): the text
// before the first blank, trimmed.
QString 收费项目代号(const QString& text);
