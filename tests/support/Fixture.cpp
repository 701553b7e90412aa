#include "tests/support/Fixture.h"

#include "common/Connection.h"
#include "common/Schema.h"
#include "platform/Clock.h"
#include "platform/Settings.h"

#include <QSqlDatabase>
#include <QSqlQuery>

消息记录::消息记录()
{
    设置消息响应([this](const 消息& m) {
        消息列表.append(m);
        if (!应答.isEmpty()) return 应答.takeFirst();
        switch (m.按钮) {
        case vbYesNo:
        case vbYesNoCancel: return int(vbYes);
        case vbAbortRetryIgnore: return int(vbAbort);
        case vbRetryCancel: return int(vbRetry);
        default: return int(vbOK);
        }
    });
}

消息记录::~消息记录() { 设置消息响应(nullptr); }

QStringList 消息记录::文本() const
{
    QStringList out;
    for (const auto& m : 消息列表) out << m.文本;
    return out;
}

QDateTime 测试时刻() { return QDateTime(QDate(2026, 12, 17), QTime(9, 30, 0)); }

void 数据库测试::SetUp()
{
    ASSERT_TRUE(临时目录.isValid());
    设置存放文件(临时目录.filePath(QStringLiteral("settings.ini")));
    设置时钟(测试时刻());
    数据库文件 = 临时目录.filePath(QStringLiteral("test.db"));
    const QString error = 建立SQLite数据库(数据库文件, false);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + 数据库文件));
    重置登录状态();
}

void 数据库测试::TearDown()
{
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    关闭数据库连接();
    设置时钟({});
    设置存放文件({});
}

bool 数据库测试::另一客户端(const QStringList& statements)
{
    QSqlDatabase other = QSqlDatabase::contains(QStringLiteral("other")) ? QSqlDatabase::database(QStringLiteral("other"))
                                                                           : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    other.setDatabaseName(数据库文件);
    other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!other.isOpen() && !other.open()) return false;
    QSqlQuery q(other);
    for (const QString& sql : statements)
        if (!q.exec(sql)) return false;
    return true;
}

void 数据库测试::提问时另一客户端(const QStringList& statements)
{
    设置消息响应([this, statements, done = false](const ::消息& m) mutable {
        消息.消息列表 << m;
        if (m.按钮 != vbYesNo) return int(vbOK);
        if (!done) EXPECT_TRUE(另一客户端(statements));
        done = true;
        return int(vbYes);
    });
}
