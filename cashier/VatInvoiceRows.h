#pragma once
// What the VAT invoice dialog reads and writes: the interface file handed to the outside
// invoicing software, its result file, the one-line files of the program folder, and the
// receipt rows it locates and voids.
#include "platform/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One line of the invoice as the dialog takes it: the cell texts of the item grid.
struct 发票明细行 {
    QString 项目;
    QString 规格型号;  // the shortened month list
    QString 单位;
    QString 数量;
    QString 不含税单价;
    QString 不含税金额;
    QString 税率;
    QString 税额;
    QString SKDH;
};

// One row of the buyer block: its label and the value.
struct 发票抬头行 {
    QString 名称;
    QString 值;
};

// ---- the interface file ----

// The document number: the prefix in decimal, then the next number with at least eight digits.
QString 单据号(qint64 编号字, qint64 起始编号);

// What goes into one interface file.
struct 接口文件数据 {
    QString Djh;
    QStringList 购方;  // 名称, 纳税人税别号, 地址、电话, 开户行及账号, 备注
    QString 姓名;      // the operator, as checker and payee
    QString 版本;      // the commodity-code version
    QList<发票明细行> 明细;
};
// The file's lines, each ended by CR LF, data values XML-escaped.
QString 接口文件文本(const 接口文件数据& d);

// Writes the text in GBK to the path through a temporary file, so that a failed write leaves
// nothing new there. Throws 运行错误 naming the path, or naming the character GBK cannot hold.
void 写入GBK文件(const QString& 路径, const QString& 文本);

// The file is already there: it is never overwritten.
struct 文件已存在 : 运行错误 {
    using 运行错误::运行错误;
};
// Writes the text in GBK as a new file: through a temporary file that takes the name only while
// no file has it. Throws 文件已存在 when one has, 运行错误 naming the path or the character GBK
// cannot hold otherwise; either way nothing new is left there. Returns the bytes written.
QByteArray 写入GBK新文件(const QString& 路径, const QString& 文本);
// Removes the file only while it holds exactly these bytes (a file this program wrote and nobody
// replaced). Whether it was removed.
bool 删除未变文件(const QString& 路径, const QByteArray& 内容);

// The first value of a one-line file: the first line up to its end or its first comma, leading
// blanks dropped, read as GBK; nothing when the file is missing. A path that is no regular file or
// a file over 设置文件上限 throws 运行错误 naming it.
std::optional<QString> 读取首值(const QString& 路径);

// ---- the result file ----

// The result file's first line once it is complete: ended by a line break, or without one when
// the caller has seen the same bytes for a while (完整). Nothing while it is not.
std::optional<QString> 结果首行(const QByteArray& 内容, bool 完整);

struct 开票结果行 {
    enum 种类 { 格式不符, 失败, 成功 };
    种类 结果 = 格式不符;
    QString 发票号码;
};
// The first line cut at "："; its third part cut at "，": field 1 the count (0: failed), field 3
// the invoice number. A line without those fields, or whose count is no number, does not fit.
开票结果行 解析结果行(const QString& 首行);

// ---- directories ----

// Removes this program's own files (regular *.XML and *.TXT files, any case) from the directory,
// creating it when it is missing; nothing else there is touched. Refused for the root, the home
// folder and the program folder. Throws 运行错误 with a message naming the path.
void 清除本程序文件(const QString& 目录);
// Whether the directory holds a *.TXT file (any case).
bool 有文本文件(const QString& 目录);

// ---- receipts ----

// The books among 簿 in which the number is free (neither issued, voided nor written off), by
// book number. Throws 数据库错误.
QStringList 空白票据所在簿(const QString& 票据编号, const QStringList& 簿);

struct 跳号票据 {
    qint64 ID = 0;
    QString 票据编号;
};
// The book's free numbers (neither issued nor voided) not greater than the number (as text), by
// number. Throws 数据库错误.
QList<跳号票据> 读取跳号票据(const QString& 入库单编号, const QString& 票据编号);

// Voids the numbers in one transaction, today, by the user: all of them, or none when one was
// issued or voided meanwhile (记录已变). Throws 数据库错误.
void 作废空白票据(const QList<qint64>& ID, const QString& 工号);

// The office's next document number moves to 起始编号 + 1, never back (a NULL counts as 1).
// Returns whether it moved. Throws 数据库错误.
bool 推进起始编号(const QString& 管理处, qint64 起始编号);
