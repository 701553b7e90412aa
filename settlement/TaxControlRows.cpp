/*
 * Keeps the print dialog's lasting state, splits a program path, records a refund and fills the
 * book list. The refund's updates and inserts share one transaction, and the row count of each
 * update tells whether its number was still available.
 */
#include "settlement/TaxControlRows.h"

#include "common/Db.h"
#include "common/LoginState.h"
#include "platform/Clock.h"
#include "platform/MsgBox.h"

#include <QComboBox>
#include <QSqlRecord>

税控打印状态& 税控打印对话框状态()
{
    static 税控打印状态 state;
    return state;
}

bool 拆分税控软件路径(const QString& 路径, QString& 文件名, QString& 目录)
{
    // "C:\Tax\a.exe" gives "a.exe" and "C:\Tax\"; a path ending in "\" gives an empty file name.
    const qsizetype at = 路径.lastIndexOf(QLatin1Char('\\'));
    if (at < 0) return false;
    文件名 = 路径.mid(at + 1);
    目录 = 路径.left(at + 1);
    return true;
}

namespace {
struct 号码不可用 {
    QString 文本;
};
}  // namespace

QString 记录红冲退票(const 红冲退票& t)
{
    const QString void_ = QStringLiteral("UPDATE [票据] SET [作废原因] = ?, [作废日期] = ?, [作废人] = ? WHERE [入库单编号] = ? "
                                         "AND [票据编号] = ? AND [作废日期] IS NULL");
    const QString line = QStringLiteral("INSERT INTO [票据开票数据] ([票据编号], [入库单编号], [票据ID], [摘要], [金额]) VALUES (?, ?, ?, ?, ?)");
    const QString reason = QStringLiteral("退票红冲");
    // Taken once, so both invoices carry the same date even across midnight.
    const QDate today = 今天();
    try {
        写事务([&] {
            if (执行(void_, {reason, today, 登录信息.姓名, t.原票.入库单编号, t.原票.原发票号码}) != 1)
                throw 号码不可用{QStringLiteral("原发票号码 %1（%2）已作废或不存在，未做退票").arg(t.原票.原发票号码, t.原票.入库单编号)};
            执行(line, {t.原票.原发票号码, t.原票.入库单编号, t.原票.票据ID, t.摘要原因 + QStringLiteral(" 作废"), t.原票.发票金额.参数()});
            // Zero rows means the number was issued or voided meanwhile; throwing inside the
            // transaction also undoes the first invoice's changes.
            if (执行(void_ + QStringLiteral(" AND [开票日期] IS NULL"),
                     {reason, today, 登录信息.姓名, t.负数入库单编号, t.负数票据编号}) != 1)
                throw 号码不可用{QStringLiteral("负数发票号码 %1（%2）已被使用或作废，未做退票").arg(t.负数票据编号, t.负数入库单编号)};
            // The negative invoice's line keeps the printed amount, not its negative.
            执行(line, {t.负数票据编号, t.负数入库单编号, t.负数票据ID, QStringLiteral("退 ") + t.原票.原发票号码, t.原票.发票金额.参数()});
        });
    } catch (const 号码不可用& e) {
        return e.文本;
    }
    return {};
}

void 填入税控票据簿(QComboBox* combo)
{
    combo->clear();
    try {
        for (const 票据簿记录& book : 可用票据簿(登录信息.职能部门编号, {票据簿筛选::税控发票, {}}))
            combo->addItem(book.入库单编号 + ' ' + book.票据类型, QVariant::fromValue(book));
    } catch (const 数据库错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
    // Qt selects the first item added to an empty combo, so the choice is cleared afterwards, also
    // after an error.
    combo->setCurrentIndex(-1);
}
