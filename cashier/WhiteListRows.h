#pragma once
// The parking-lot link of a garage, the end of a registration's paid period, and the two
// messages the parking-lot agent takes, with the checks that keep a value inside its field.
#include "cashier/Rows.h"

#include <QList>
#include <QString>
#include <optional>

// A garage's link settings: its first 车库接口设置 row by ID with its 停车场系统名称 row. All
// empty when the garage has no link.
struct 停车场链接 {
    QString 服务器;
    QString 数据库;
    QString 用户名;
    QString 口令;
    QString 端口;  // 停车场系统名称.说明, the agent's TCP port; empty: not linked
    QString 接口;
};
// Read through the statement the caller keeps for it. Throws 数据库错误.
停车场链接 读取停车场链接(qint64 车库ID, 常备语句& 语句);

// The end of the paid period: the last row, from the bottom, of the default item that is paid
// or of amount 0 and not refunded, as "YYYY-MM-DD 23:59:59" on the last day of its month; empty
// without such a row or with no default item.
QString 有效截止日期文本(const std::vector<应收行>& 应收, const QString& 默认项目);

// The white-list record as the panel shows it.
struct 白名单记录 {
    QString 车牌号, 姓名, 地址, 电话, 开始日期, 截止日期;
    bool operator==(const 白名单记录&) const = default;
};

// The port as a number from 1 to 65535; nothing for any other text.
std::optional<quint16> 代理端口(const QString& 端口);
// Why the record or the link cannot travel to the agent: a value that would end its field or the
// message, named by its field (the password by name only) or a port that is no port. Empty when
// both can go.
QString 白名单拒绝原因(const 白名单记录& r, const 停车场链接& l);
// The connection-string message: full-width brackets when the port text is exactly "6263".
QString 连接串消息(const 停车场链接& l);
// The record message: full-width brackets when the port's value is 6263.
QString 白名单消息(const 白名单记录& r, const 停车场链接& l);

// The time each wait of an upload may take, in milliseconds (10 000 at first).
void 设置白名单等待(int milliseconds);
int 白名单等待();
