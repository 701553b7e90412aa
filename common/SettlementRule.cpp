/*
 * Labels one receivable for a settlement by comparing months as text.
 */
#include "common/SettlementRule.h"

结账标签 结账分类(bool 已收款, const QString& 年月, const QString& 结账月, const QString& 调整月)
{
    if (已收款) return 年月 < 结账月 ? 结账标签::不变 : 结账标签::退款;
    // With 202405 and 202407 as the two months, unpaid 202404 gives 补收, 202407 调整, 202408 删除.
    if (年月 < 结账月) return 结账标签::补收;
    return 年月 <= 调整月 ? 结账标签::调整 : 结账标签::删除;
}

QString 标签文本(结账标签 label)
{
    switch (label) {
    case 结账标签::不变: return QStringLiteral("不变");
    case 结账标签::退款: return QStringLiteral("退款");
    case 结账标签::补收: return QStringLiteral("补收");
    case 结账标签::调整: return QStringLiteral("调整");
    case 结账标签::删除: return QStringLiteral("删除");
    }
    return {};
}
