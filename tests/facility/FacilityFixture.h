#pragma once
// The set-up windows' tests: the fixture database, 1001 of department D01 logged in, and a main
// window work area for the windows to open in.
#include "platform/Forms.h"
#include "tests/support/Fixture.h"
#include "tests/support/UserActions.h"

#include <QApplication>
#include <QMdiArea>
#include <memory>

class 设施测试 : public 数据库测试 {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window from the menu as the main window does: created, loaded, shown, activated.
    template <class T>
    T& 打开()
    {
        窗体<T>().Show();
        QApplication::processEvents();
        return 窗体<T>();
    }

    // The audit rows: "操作 表名 窗体 代号" each.
    static QStringList 审计记录();
    static int 行数(const QString& table);
    // The audit columns of a row: "updatedate interacted Sc CZY_ID".
    static QString 审计列(const QSqlRecord& r);
    // A row just written by 1001 at the test clock's time, with the given Sc.
    static QString 已写入(int sc = 0);

    std::unique_ptr<QMdiArea> 工作区;
};
