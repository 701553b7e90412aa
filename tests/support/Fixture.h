#pragma once
// What most tests share: a fresh SQLite database with the schema as the shared connection,
// a fixed clock, settings in a temporary file and every message box recorded.
#include "common/Db.h"
#include "common/LoginState.h"
#include "platform/MsgBox.h"
#include "tests/support/QtPrinters.h"

#include <QDateTime>
#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Records every message box and answers them from a script (vbOK / the first button when the
// script is empty).
class 消息记录 {
public:
    消息记录();
    ~消息记录();
    QList<消息> 消息列表;
    QList<int> 应答;  // answers to give, in order
    QStringList 文本() const;
};

class 数据库测试 : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The statements run by another client on its own connection to the same file, without
    // waiting for a lock; false when one of them could not run (the file locked by a write
    // transaction).
    bool 另一客户端(const QStringList& statements);
    // Messages are recorded; the first Yes/No question runs the other client's statements, then
    // is answered Yes.
    void 提问时另一客户端(const QStringList& statements);

    QTemporaryDir 临时目录;
    消息记录 消息;
    QString 数据库文件;
};

// The fixed moment the clock shows in tests.
QDateTime 测试时刻();
