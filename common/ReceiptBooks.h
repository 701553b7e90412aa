#pragma once
// The receipt books a department may use and the free numbers of a book: the one rule every
// window that lists books or numbers follows.
#include <QList>
#include <QMetaType>
#include <QString>

// Which of the usable books a window lists.
struct 票据簿筛选 {
    enum 种类 {
        类型代号,  // the books of one receipt type: 票据类型编号 = 代号
        结帐发票,  // invoice types (类别 "发票") without a fixed amount whose layout has 摘要, 项目, 单价, 数量
        税控发票,  // tax-control books (税控 1) of types without a fixed amount
    };
    种类 种类 = 类型代号;
    QString 代号;
};

struct 票据簿记录 {
    QString 入库单编号;
    QString 票据类型编号;
    QString 票据类型;  // the type's name; empty for the 类型代号 filter, which reads no type
    QString 领用部门;  // the department the book was issued to: the user's own, or the lender
};
Q_DECLARE_METATYPE(票据簿记录)

// The books department 部门 may use: those issued to it that are neither written off nor
// returned, by book number; then, for each 票据共用设置 row that lets 部门 use a lender's books
// (the lender's code trimmed), in the order the rows are read, the lender's books by book number.
// A book that qualifies twice is listed twice. Throws 数据库错误.
QList<票据簿记录> 可用票据簿(const QString& 部门, const 票据簿筛选& 筛选);

struct 空白票据 {
    qint64 ID = 0;
    QString 票据编号;
};
// The free numbers of a book (neither issued nor voided), by number, or with 按编号 false in the
// order the database returns them. Throws 数据库错误.
QList<空白票据> 读取空白票据(const QString& 入库单编号, bool 按编号 = true);

// True when the book is issued to the department, or to a department that lends it its books,
// and neither returned nor written off. Inside a write transaction the rows read hold until it
// ends. Throws 数据库错误.
bool 票据簿可用(const QString& 部门, const QString& 入库单编号);

// The next number of a department's own receipt layout (the largest serial of its book plus one,
// past the numbers taken, eight digits), inserted as a free 票据 row. Runs in a write transaction,
// joining the caller's. Throws 数据库错误.
空白票据 新自定义票据(const QString& 编号字, const QString& 开票部门编号);
