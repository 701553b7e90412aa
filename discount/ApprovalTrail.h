#pragma once
// The approval trail grid of a request, as the request window and the approval window show it.
#include "discount/RequestRows.h"
#include "platform/RowTable.h"

// The columns: 序, 审批人 (department, position and the approver in brackets), 审批意见, 审批日期 and
// 同意 ("√" or "×" once decided); the header's blanks give the first widths.
QList<行表<审批行>::列> 审批情况列();
