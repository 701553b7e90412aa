#pragma once
// The records the cashier window shows and keeps, one type per list, and the queries that read
// them: the registrations of its tree, a registration's receivables with their selection marks,
// the payment methods, the receipt types, the fee items' tax settings and the invoice lines.
#include "common/Db.h"
#include "common/Money.h"
#include "common/ReceivableList.h"

#include <QList>
#include <QMetaType>
#include <QSqlRecord>
#include <QString>
#include <optional>

// ---- the tree and the registration grid ----

// One active registration of the tree, every text as stored (NULL read as empty).
struct 登记信息记录 {
    qint64 登记ID = 0;
    QString 管理处;
    QString 车库编号;
    QString 车位编号;
    QString 车型;
    QString 停车证编号;
    QString 牌照号;
    QString 车主姓名;
    QString 联系人;
    QString 联系电话;
    QString 身份证;
    QString 地址;
    QString 登记日期;  // the short date form
    QString 备注;
    QString ZH_ID;
    QString 客户编号;
    QString ZL_ID;

    // "车位编号 【牌照号】  车主姓名", as the tree shows it.
    QString 节点文本() const;
    // "车主姓名【牌照号】", the payer the collection panel is prefilled with.
    QString 付款人文本() const;
};

// The active registrations of an office's garage as the tree lists them (by the length of the
// space number, the number, then 登记ID), read through the statement the caller keeps for it.
// Throws 数据库错误.
QList<登记信息记录> 读取在册登记(const QString& 管理处, const QString& 车库编号, 常备语句& 语句);

// Row 1 of the registration grid: the registration with the office and garage texts it was
// shown under.
struct 登记行 {
    登记信息记录 登记;
    QString 项目;  // the office item's text
    QString 车库;  // the garage node's text
};

// ---- the receivables grid ----

// A receivable's mark in the grid, its only selection state.
enum class 应收标记 {
    未选,  // unpaid, not selected
    已选,  // unpaid, selected for collection
    已收,  // paid: never selected
    已结,  // closed by a settlement without being paid: not to collect, never selected
};

struct 应收行 {
    应收记录 应收;
    QString 楼盘;  // the three texts the list was asked for
    QString 车库;
    QString 车位;
    应收标记 标记 = 应收标记::未选;

    bool 已选() const { return 标记 == 应收标记::已选; }
    bool 可选() const { return 标记 == 应收标记::未选 || 标记 == 应收标记::已选; }
    // The amount as the grid's 金额 column shows it: two decimals, zero when NULL.
    金额 显示金额() const;
};

// A registration's receivables as the cashier lists them: the rows of its last paid month
// (the largest ZJ_CNY of a row paid and not refunded), then every row that is unpaid or of the
// current month or later, by month. A row that both take is listed once, in its place by month.
QList<应收记录> 收费应收(QList<应收记录> all, const QString& 本月);
// The same read from the database through the statement the caller keeps for it. Throws 数据库错误.
QList<应收记录> 读取收费应收(qint64 登记ID, const QString& 本月, 常备语句& 语句);

// ---- receipt types ----

// The kind of a receipt-type item: what the receipt choice and the collection do with it.
enum class 票据种类 {
    不记录 = 0,      // "不记录票据信息": no receipt is recorded
    编号票据 = 1,    // a receipt type with numbers
    自定义格式 = 2,  // a layout of the user's department, numbered by this program
    管理格式 = 3,    // a managed layout, used with issued books
    无编号票据 = 4,  // a receipt type without numbers, printed through an export file
};

// One item of the receipt-type list.
struct 票据类型项 {
    票据种类 种类 = 票据种类::不记录;
    QString 代号;      // 票据类型代号, or the layout's 编号字 (its book number)
    QString 名称;      // 票据类型, or the layout's 格式名称
    int 行数上限 = 0;  // lines per receipt; 0: the type sets no limit

    // "代号 名称", or "不记录票据信息".
    QString 项文本() const;
    // The name as the book items show it: up to its first blank.
    QString 簿名() const;
};
Q_DECLARE_METATYPE(票据类型项)

// The receipt types without a fixed amount, by code (种类 编号票据 or 无编号票据). Throws 数据库错误.
QList<票据类型项> 读取不定额票据类型();
// The cashier's receipt types: the types without a fixed amount by code, the managed layouts,
// the layouts of the department 部门 (both in table order), then "不记录票据信息". Throws 数据库错误.
QList<票据类型项> 读取票据类型(const QString& 部门);

// The receipt type remembered in ZPDYPJLX.INI of the program folder (GBK): its first line up to
// its end or its first comma, leading blanks dropped; nothing when there is no such file. A path
// that is no regular file or a file over 设置文件上限 throws 运行错误 naming it.
std::optional<QString> 读取记住的票据类型();

// ---- the fee items' tax settings ----

// What an office's tax settings give an invoice line of a fee item; empty without a setting.
struct 税控值 {
    QString 应税科目;
    QString SKDH;
    QString SKXM;
};

struct 收费项目设置记录 {
    QString DH;
    QString XM;
    QString 对应科目;
    QString 收费类别;
    金额 税率;  // in percent; 0 without a setting or when the stored text is no rate
    税控值 税控;
};

// Every fee item in force with the office's tax settings, by 收费类别 and DH. Throws 数据库错误.
QList<收费项目设置记录> 读取收费项目设置(const QString& 管理处);
// A rate as typed in the settings: digits with at most one decimal point. Any other text, a sign
// included, is no rate and reads as 0.
金额 税率数值(const QString& text);

// ---- invoice lines ----

// One invoice line: the selected receivables of one fee-item name and monthly amount.
struct 开票行 {
    QString 项目;        // the fee item's name
    QString 摘要;        // the months, "YYYYMM" joined by ","
    int 数量 = 1;        // months merged into the line
    金额 单价;           // the monthly amount, two decimals
    金额 含税金额;       // the sum of the merged amounts
    金额 税率;           // the rate the line was opened with, a fraction
    金额 税额;
    QString 对应科目;
    QString 项目代号;    // ZJ_LX
    税控值 税控;
    qint64 不含税单价 = 0;  // in millionths: 单价 / (1 + 税率) with six decimals
    金额 不含税金额;
    bool 来自应收 = true;   // built from receivables (row data 1)

    // A line of one receivable's month, at its amount as listed (two decimals) and this rate.
    static 开票行 新行(const 应收记录& z, 金额 单价, 金额 税率, const 税控值& 税控);
    static 开票行 新行(const 应收行& z, 金额 税率, const 税控值& 税控) { return 新行(z.应收, z.显示金额(), 税率, 税控); }
    // The net amount and the tax of 数量 months at this rate, each with two decimals.
    void 计算(金额 税率);
    QString 不含税单价文本() const;  // "0.000000"
};

// ---- recording a collection ----

// A line's amount over n receivables: the even share taken to cents (halves away from zero),
// moved by the remainder's share while that is a cent or more; the last receivable gets the
// share plus what remains, to cents. 100.00 over 3 gives 33.33, 33.33, 33.34.
QList<金额> 分摊金额(金额 合计, int n);

// A line's month list ("YYYYMM" joined by ",") as the VAT dialog takes it: unchanged up to 40
// display bytes (a character outside ASCII counts two); longer, runs of consecutive months
// shortened to their first and the last two digits of their last (Y01-05), cut to 40 characters;
// a longer text without commas cut to the characters that fit in 40 bytes.
QString 规格型号文本(const QString& 月份);

// The receipt a collection is recorded on.
struct 回传票据 {
    QString 入库单编号;
    QString 票据编号;
    qint64 票据ID = 0;
};
