/*
 * Builds the office list from one SQL text whose conditions and parameters grow side by side, then
 * puts it into a combo that keeps the code as item data and the name under a second role. The
 * functions that read the combo back depend on those two roles, so they belong with combos filled
 * by 填入管理处.
 */
#include "common/OfficeList.h"

#include "common/Db.h"
#include "common/LoginState.h"

namespace {
constexpr int 名称角色 = Qt::UserRole + 1;
}  // namespace

QList<管理处项> 管理处列表(const 管理处列表选项& options)
{
    QString sql = QStringLiteral("SELECT [GYD_DH], [GYD_Name] FROM [设置管理处] WHERE 1 = 1");
    参数表 params;
    const bool 按部门 = !专项审核权限 && !options.全部;
    if (按部门 && options.所任岗位部门) {
        // The subquery only tests membership, so two positions in one department do not list its
        // offices twice.
        sql += QStringLiteral(" AND [对应部门代号] IN (SELECT d.[职能部门编号] FROM [岗位信息new] p"
                              " JOIN [职能部门new] d ON p.[职能部门代号] = d.[职能部门编号] WHERE p.[工号] = ?)");
        params << 登录信息.工号;
    } else if (按部门) {
        sql += QStringLiteral(" AND [对应部门代号] = ?");
        params << 登录信息.职能部门编号;
    }
    if (options.排除已终止) sql += QStringLiteral(" AND [终止日期] IS NULL");
    sql += options.短代号在前 ? QStringLiteral(" ORDER BY LEN([GYD_DH]), [GYD_DH]") : QStringLiteral(" ORDER BY [GYD_DH]");
    QList<管理处项> items;
    for (const auto& r : 读取行(sql, params)) items.append({取文本(r.value(0)), 取文本(r.value(1))});
    if (按部门 && options.含授权管理处 && !options.所任岗位部门) {
        读取员工授权部门(登录信息.工号);
        // Reading starts at index 1; entry 0 never becomes an item.
        for (qsizetype i = 1; i < 员工授权部门表.size(); ++i) items.append({员工授权部门表[i].GYD_DH, 员工授权部门表[i].GYD_Name});
    }
    return items;
}

void 填入管理处(QComboBox* combo, const QList<管理处项>& offices)
{
    combo->clear();
    for (const 管理处项& o : offices) {
        combo->addItem(o.显示文本(), o.代号);
        combo->setItemData(combo->count() - 1, o.名称, 名称角色);
    }
    // Qt selects the first item added to an empty combo, so the choice is cleared after filling.
    combo->setCurrentIndex(-1);
}

QString 选中管理处(const QComboBox* combo) { return combo->currentIndex() < 0 ? QString() : combo->currentData().toString(); }

QString 管理处列表项名称(const QComboBox* combo, int index) { return combo->itemData(index, 名称角色).toString(); }

int 管理处位置(const QComboBox* combo, const QString& 代号) { return combo->findData(代号); }

QString 收费项目代号(const QString& text)
{
    const qsizetype blank = text.indexOf(' ');
    // "12 abc" gives "12". The cut comes before the trim, so a text with a leading blank gives an
    // empty code.
    return (blank < 0 ? text : text.left(blank)).trimmed();
}

QString 管理处部门(const QString& 管理处)
{
    return 取文本(读取值(QStringLiteral("SELECT [对应部门代号] FROM [设置管理处] WHERE [GYD_DH] = ?"), {管理处}));
}
