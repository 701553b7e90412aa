#pragma once
// The records the discount request window shows: the registrations of its owner picker, the
// registration a request is for, the fee rows of its drop list, and the rows of its attachment
// and approval grids; with the queries that read them.
#include "common/GarageList.h"
#include "common/Money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// ---- the owner picker ----

// An active registration of a garage, one node of the owner tree.
struct 车主登记项 {
    qint64 登记ID = 0;
    QString 车位编号;   // empty for a registration without a fixed space
    QString 车位名称;
    QString 牌照号;
    QString 车主姓名;
    // "车位编号 车位名称【牌照号】  车主姓名": a NULL part adds nothing, so a registration
    // without a fixed space starts with a blank.
    QString 节点文本() const;
};

// The active registrations of the garage, those without a fixed space first, then by the length
// of the space number and the number (2 before 10). Throws 数据库错误.
QList<车主登记项> 读取车主登记(const QString& 管理处, const QString& 车库编号);

// ---- the registration of a request ----

struct 签报登记 {
    inline static const QString 非固定车位 = QStringLiteral("非固定车位");

    qint64 登记ID = 0;
    QString 管理处;     // the office chosen when it was picked
    车库项 车库;        // the garage it was picked in
    bool 固定车位 = true;  // 车位编号 not NULL
    QString 车位编号;
    QString 牌照号;
    QString 车主姓名;
    QString 地址;
    // What the sheet's 车位 box shows: the space number, or "非固定车位".
    QString 车位文本() const { return 固定车位 ? 车位编号 : 非固定车位; }
};

// The registration with that 登记ID, whatever its state, picked in the office and garage given;
// none when it no longer exists. Throws 数据库错误.
std::optional<签报登记> 读取签报登记(qint64 登记ID, const QString& 管理处, const 车库项& 车库);

// ---- the fee items of a registration ----

// A fee row of the registration (ended ones too), one entry of the drop list.
struct 收费项目行 {
    QString 项目代号;
    QString 项目名称;   // XM
    金额 实收金额;      // NULL reads as 0
    // "项目代号 XM", as the list and the fee item box show it.
    QString 显示文本() const { return 项目代号 + ' ' + 项目名称; }
};

// Every fee row of the registration whose item is in SETUPSFXM, ended ones included, in the
// order they were saved. Throws 数据库错误, or 溢出错误 for an amount past the range of money.
QList<收费项目行> 读取登记收费项目(qint64 登记ID);

// The monthly rate 收费标准 of the space with that number in the garage; none when there is no
// such space. A live space (Sc 0) comes before a deleted one of the same number. Throws
// 数据库错误, or 溢出错误.
std::optional<金额> 读取车位收费标准(const QString& 管理处, const QString& 车库编号, const QString& 车位编号);

// "DH XM" of the fee item with that code; empty when SETUPSFXM has no such item. Throws
// 数据库错误.
QString 收费项目文本(const QString& DH);

// ---- the grids of the sheet ----

// An attachment of the request: a file chosen and not stored yet (ID 0, its full path), or one
// stored (its ID and 附件名称).
struct 附件行 {
    qint64 ID = 0;
    QString 附件;   // the path of a new file, the name of a stored one
};

// One line of a request's approval trail.
struct 审批行 {
    QString 部门名称;
    QString 岗位名称;
    QString 审批人;          // who decided, or the position's holder while the step is open
    QString 审批意见;
    QDateTime 审批时间;      // invalid while the step is open
    bool 同意 = false;
};
