#pragma once
// The set-up windows' tests: the window fixture and the audit columns and rows they write.
#include "tests/support/WindowFixture.h"

class 设施测试 : public 窗体测试 {
protected:
    // The audit rows: "操作 表名 窗体 代号" each.
    static QStringList 审计记录();
    static int 行数(const QString& table);
    // The audit columns of a row: "updatedate interacted Sc CZY_ID".
    static QString 审计列(const QSqlRecord& r);
    // A row just written by 1001 at the test clock's time, with the given Sc.
    static QString 已写入(int sc = 0);
};
