#pragma once
// The records the discount request window shows: the registrations of its owner picker, the
// registration a request is for, the fee rows of its drop list, and the rows of its attachment
// and approval grids; with the queries that read them.
#include "common/Db.h"
#include "common/GarageList.h"
#include "common/Money.h"
#include "discount/frm停车费优惠签报状态.h"

#include <QByteArray>
#include <QDate>

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>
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
Q_DECLARE_METATYPE(车主登记项)

// The active registrations of the garage, those without a fixed space first, then by the length
// of the space number and the number (2 before 10). Throws 数据库错误.
QList<车主登记项> 读取车主登记(const QString& 管理处, const QString& 车库编号);

// ---- the registration of a request ----

// The registration part of a request as the request stores it and its sheet shows it: the
// garage "车库编号 车库名", the space (or "非固定车位"), the plate, the holder and the address.
struct 签报车位 {
    QString 车库, 车位, 车牌号, 登记人, 地址;
};
// A garage as a request stores it: "车库编号 车库名".
QString 签报车库文本(const 车库项& 车库);

// The monthly rates of the fee item on a request sheet.
struct 签报标准 {
    金额 收费标准;
    金额 当前收费标准;
};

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
    签报车位 车位信息() const { return {签报车库文本(车库), 车位文本(), 牌照号, 车主姓名, 地址}; }
};

// The registration with that 登记ID, whatever its state, picked in the office and garage given;
// none when it no longer exists. Throws 数据库错误.
std::optional<签报登记> 读取签报登记(qint64 登记ID, const QString& 管理处, const 车库项& 车库);
// The garage of a request, stored as its text "车库编号 车库名", among the office's garages; none
// when it is no longer one of them.
const 车库项* 签报车库(const QString& 车库, const QList<车库项>& 车库表);

// ---- the fee items of a registration ----

// A fee row of the registration (ended ones too), one entry of the drop list.
struct 收费项目行 {
    QString 项目代号;
    QString 项目名称;   // XM
    金额 实收金额;      // NULL reads as 0
    // "项目代号 XM", as the list and the fee item box show it.
    QString 显示文本() const { return 项目代号 + ' ' + 项目名称; }
};
Q_DECLARE_METATYPE(收费项目行)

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
    qint64 ID = 0;
    int 序 = 0;
    QString 部门名称;
    QString 岗位名称;
    QString 审批人;          // who decided, or the position's holder while the step is open
    QString 审批意见;
    QDateTime 审批时间;      // invalid while the step is open
    bool 同意 = false;
};

// ---- saved requests ----

// The number a new request is stored under: prefix + year + "-" + eight-digit serial.
struct 签报编号 {
    QString 编号;
    qint64 流水号 = 0;
};

// The prefix of request numbers: the 值 of the setting "停车费优惠签报字" as stored, "TY" without
// the row or with a NULL value. Throws 数据库错误.
QString 签报编号前缀();
// The next free number in the year: the largest 流水号 of all requests plus 1, raised while the
// number is taken. Reads the table locked: call it inside the 写事务 that inserts the row.
// Throws 数据库错误.
签报编号 分配签报编号(int 年);

// The state of a request from its columns, tested in the tree's order; none for a row that
// meets no test.
std::optional<签报状态> 签报状态判定(const QVariant& 提交时间, const QVariant& 审批时间, const QVariant& 审批通过,
                                    const QVariant& 数据处理时间, const QVariant& 作废日期);

// A request as the status tree lists it.
struct 签报节点项 {
    inline static const QString 非固定车位 = QStringLiteral("非固定车位");

    QString 编号;
    签报状态 状态 = 签报状态::未提交;
    QString 车位;
    QString 登记人;
    QString 车牌号;
    // "编号 《有关…的停车费优惠签报》", worded for fixed and non-fixed spaces.
    QString 节点文本() const;
};

// A list range: year-months "YYYYMM", both included; empty when the choice names none.
struct 年月范围 {
    QString 起;
    QString 止;
    bool 为空() const { return 起.isEmpty() && 止.isEmpty(); }
};
// The range of a choice of the list ("今年" … "自定义年月", whose bounds are the custom text).
年月范围 列表范围(const QString& 选择, const QString& 自定义年月, const QDate& 今日);

// The office's requests that are not complete, and those whose voiding, decision or application
// month lies in the range; by 编号. Rows in no state are left out. Throws 数据库错误.
QList<签报节点项> 读取签报列表(const QString& 管理处, const 年月范围& 范围);

// A stored request, as the sheet shows it.
struct 签报记录 {
    QString 编号;
    QDate 日期;
    qint64 DJ_ID = 0;
    QString 车库, 车位, 车牌号, 登记人, 地址, 事由, 收费项目;
    金额 收费标准, 当前收费标准, 实收金额;
    std::optional<double> 调整幅度;  // none when NULL or not a number
    QString 管理处, 签报人;
    QDate 调整时间;
    std::optional<签报状态> 状态;
    // "《有关…号车位，登记人 车牌【…】的停车费优惠签报》"
    QString 标题() const;
    签报车位 车位信息() const { return {车库, 车位, 车牌号, 登记人, 地址}; }
};
// Sets columns of the request ("[作废日期] = ?, [作废人] = ?", with their values) while it is neither
// submitted nor voided; returns the rows changed, 0 when it was submitted or voided meanwhile.
// Throws 数据库错误.
int 改未提交签报(const QString& 编号, const QString& 赋值, const 参数表& 参数);
// The request with that number; none when there is none. Throws 数据库错误, or 溢出错误.
std::optional<签报记录> 读取签报记录(const QString& 编号);

// The title of a request: "《有关" + space + "号车位，" + holder + " 车牌【" + plate + "】的停车费优惠签报》".
QString 签报标题(const QString& 车位, const QString& 登记人, const QString& 车牌号);

// The request's stored attachments, by ID. Throws 数据库错误.
QList<附件行> 读取签报附件(const QString& 编号);

// The percent as the percent box shows it: up to fifteen significant digits.
QString 幅度文本(double 幅度);

// The approval trail of the request: its approval rows whose position and department exist, by
// 序; an open row names the position's holder (empty without one). Throws 数据库错误.
QList<审批行> 读取审批情况(const QString& 编号);

// ---- submission ----

// A step of the list a submission copies into the request: 序 0 is the department head's.
struct 审批路径步骤 {
    qint16 序 = 0;
    QString 部门;
    QString 岗位;
};
// Puts the request before the step's position: its undecided approval row. Throws 数据库错误.
void 送审(const QString& 编号, const 审批路径步骤& 步骤);

// Which end of a route's band holds a percent equal to it.
enum class 幅度区间 {
    含上限,  // 大于 < x <= 小于
    含下限,  // 大于 <= x < 小于
};

// The number of the route whose band holds the percent, the smallest number when several do; none
// when none does. Throws 数据库错误.
std::optional<QString> 查找审批路径(double 幅度, 幅度区间 规则);
// The route's steps as stored, by 序. Throws 数据库错误.
QList<审批路径步骤> 读取路径步骤(const QString& 路径编号);
// The step of the head of the department that runs the office: its current head position with the
// smallest code, 序 0; none when it has none. Throws 数据库错误.
std::optional<审批路径步骤> 读取部门主管(const QString& 管理处);

// The steps a request goes through, or the message why it cannot be submitted.
struct 审批路径结果 {
    QList<审批路径步骤> 步骤;
    QString 消息;  // empty: the steps hold at least one
};
// The route for a request of the percent (as the percent box shows it: none when it is no number)
// whose garage is stored as 车库 ("车库编号 车库名"), found among the office's garages: the head's
// step first where the garage asks for it, then the route's steps. Throws 数据库错误.
审批路径结果 求审批路径(std::optional<double> 幅度, const QString& 车库, const QList<车库项>& 车库表, const QString& 管理处,
                        幅度区间 规则);

// What a submission came to.
struct 提交结果 {
    bool 已变 = false;  // the request was submitted or voided meanwhile (or is gone): nothing written
    QString 消息;       // no route: nothing written
};
// Submits the request in one write transaction: stamps it submitted on 今日 while unsubmitted and
// not voided, finds its route from its stored percent and garage (路径), copies the steps and opens
// the first one's approval row. Throws 数据库错误 (nothing written).
提交结果 提交签报(const QString& 编号, const QDate& 今日,
                  const std::function<审批路径结果(std::optional<double> 幅度, const QString& 车库)>& 路径);
