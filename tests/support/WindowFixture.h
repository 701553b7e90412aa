#pragma once
// Tests of working windows: the fixture database, 1001 of department D01 logged in, and a main
// window work area for the windows to open in.
#include "platform/Forms.h"
#include "tests/support/Fixture.h"
#include "tests/support/UserActions.h"

#include <QApplication>
#include <QMdiArea>
#include <memory>

class 窗体测试 : public 数据库测试 {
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

    std::unique_ptr<QMdiArea> 工作区;
};
