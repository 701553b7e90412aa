#pragma once
// Whether a holder period of a space has receivables: WYZJ rows of any fee item billed to it
// (CW_ID = the period's 车位产权.ID, not a registration's). Throws 数据库错误.
#include <QtGlobal>

// 加锁: inside 写事务, the answer holds against other writers until the transaction ends.
bool 产权人有应收(qint64 车位产权ID, bool 加锁 = false);
