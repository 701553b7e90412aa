#pragma once
// Whether a holder period of a space has receivables: WYZJ rows of any fee item billed to it
// (CW_ID = the period's 车位产权.ID, not a registration's). Throws 数据库错误.
#include <QtGlobal>

bool 产权人有应收(qint64 车位产权ID);
