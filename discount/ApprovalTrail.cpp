/*
 * Builds the approval grid's columns, each a header and a function giving a row's cell text; the
 * date and mark columns stay blank until 审批时间 is valid, because 同意 is false for open rows too.
 */
#include "discount/ApprovalTrail.h"

QList<行表<审批行>::列> 审批情况列()
{
    return {{QStringLiteral("序 "), {}},
            {QStringLiteral("<审批人") + QString(22, ' '),
             [](const 审批行& a) { return a.部门名称 + ' ' + a.岗位名称 + QStringLiteral(" (") + a.审批人 + ')'; }},
            {QStringLiteral("<审批意见") + QString(127, ' '), [](const 审批行& a) { return a.审批意见; }},
            {QStringLiteral("<审批日期") + QString(5, ' '),
             [](const 审批行& a) { return a.审批时间.isValid() ? a.审批时间.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(); }},
            {QStringLiteral("^同意"),
             [](const 审批行& a) { return !a.审批时间.isValid() ? QString() : a.同意 ? QStringLiteral("√") : QStringLiteral("×"); }}};
}
