/*
 * Exercises the writer of audit rows and the helper that appends a file's bytes to a binary field,
 * both against the fixture's database and temporary folder. The audit tests change the logged-in
 * operator, the SQL functions or the table, call the writer and read back what it left. The file
 * tests put a file, a pipe or a sparse file on disk and hand its path to 文件写入字段. They then check
 * the returned flag, the field's bytes and the messages collected in 消息, because a refusal must
 * leave the field as it was and say why.
 */
#include "common/AuditLog.h"
#include "common/Connection.h"
#include "tests/support/Fixture.h"

#include <QFile>
#include <QSqlDriver>
#include <condition_variable>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class 事务记录测试 : public 数据库测试 {};

TEST_F(事务记录测试, OneRowWithTheOperatorTheTimeAndTheCallersTexts)
{
    // The writer takes the operator from this shared login record, not from a parameter, so the
    // test changes it between the two calls.
    登录信息.工号 = "1001";
    写事务记录("修改记录 ID=5", "车型", "车型设置");
    登录信息.工号 = 超级用户;
    写事务记录("删除 ID=12", "车库名", "车库设置");
    // Should both rows carry the same time, 代号 decides: digits sort before Chinese characters in
    // SQLite's default byte order, so "1001" comes first.
    const auto rows = 读取行("SELECT [代号], [日期], [操作], [表名], [窗体] FROM [事务记录] ORDER BY [日期], [代号]");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(0).toString(), "1001");
    EXPECT_EQ(取时间(rows[0].value(1)), 测试时刻());
    EXPECT_EQ(rows[0].value(2).toString(), "修改记录 ID=5");
    EXPECT_EQ(rows[0].value(3).toString(), "车型");
    EXPECT_EQ(rows[0].value(4).toString(), "车型设置");
    EXPECT_EQ(rows[1].value(0).toString(), "超级用户");
    EXPECT_EQ(rows[1].value(2).toString(), "删除 ID=12");
}

TEST_F(事务记录测试, WithoutTheServersTimeTheRowCarriesTheLocalTime)
{
    // Take GETDATE away from this database: the time query fails, the insert does not.
    const QVariant h = 数据库连接().driver()->handle();
    // The variant holds the sqlite3* itself, so constData() points at that pointer and one more
    // dereference yields the handle.
    sqlite3* handle = *static_cast<sqlite3* const*>(h.constData());
    // Null callbacks remove a function from this connection; the name and the argument count 0
    // must match its registration.
    ASSERT_EQ(sqlite3_create_function_v2(handle, "GETDATE", 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr), SQLITE_OK);
    写事务记录("新增 ID=3", "车库名", "车库设置");
    EXPECT_EQ(取时间(读取值("SELECT [日期] FROM [事务记录]")), 测试时刻());
}

TEST_F(事务记录测试, AFailedInsertIsIgnoredQuietly)
{
    执行("DROP TABLE [事务记录]");
    EXPECT_NO_THROW(写事务记录("新增 ID=3", "车库名", "车库设置"));
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

class 文件写入字段测试 : public 数据库测试 {
protected:
    QString 写文件(const QString& name, const QByteArray& data)
    {
        const QString path = 临时目录.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
        // f is closed as it goes out of scope, so the bytes are on file before the caller opens
        // the path.
        return path;
    }
};

TEST_F(文件写入字段测试, AFileGoesIntoABinaryFieldAndComesBackByteForByte)
{
    QByteArray data;
    // 7 and 256 share no factor, so 256 consecutive steps produce each byte value once, zero
    // included. The ten zeros appended below would expose a copy that trims its end.
    for (int i = 0; i < 3000; ++i) data += char(i * 7 % 256);
    data += QByteArray(10, '\0');
    QByteArray field;
    ASSERT_TRUE(文件写入字段(field, 写文件("附件.bin", data)));
    执行("CREATE TABLE [附件表] ([ID] INTEGER, [附件] BLOB)");
    写入二进制("INSERT INTO [附件表] ([附件], [ID]) VALUES (?, ?)", field, {1});
    EXPECT_EQ(读取二进制("SELECT [附件] FROM [附件表] WHERE [ID] = ?", {1}), data);
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(文件写入字段测试, AnEmptyFileLeavesTheFieldAsItWas)
{
    QByteArray field("abc");
    EXPECT_TRUE(文件写入字段(field, 写文件("空.txt", {})));
    EXPECT_EQ(field, "abc");
    EXPECT_TRUE(文件写入字段(field, 写文件("d.txt", "de")));
    EXPECT_EQ(field, "abcde") << "the bytes are appended";
}

TEST_F(文件写入字段测试, AMissingFileIsReportedAndGivesFalse)
{
    QByteArray field;
    EXPECT_FALSE(文件写入字段(field, 临时目录.filePath("没有.pdf")));
    EXPECT_TRUE(field.isEmpty());
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].标题, "写图像数据出错!");
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_FALSE(消息.消息列表[0].文本.isEmpty());
}

TEST_F(文件写入字段测试, OnlyARegularFileIsRead)
{
    const QString fifo = 临时目录.filePath("管道");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Should the helper wait for a writer, this opens the pipe's other end after a while, so
    // that the test fails (the pipe read as empty) instead of hanging.
    std::mutex m;
    std::condition_variable cv;
    bool returned = false;
    std::thread writer([&] {
        std::unique_lock lock(m);
        // The predicate is tested before waiting, so a helper that returned before this thread got
        // here is still noticed.
        if (cv.wait_for(lock, std::chrono::seconds(10), [&] { return returned; })) return;
        // On Linux, O_RDWR opens a pipe without waiting for a peer; closing it again gives a
        // blocked reader its end of file.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR);
        if (fd >= 0) ::close(fd);
    });
    QByteArray field("keep");
    const bool fromFifo = 文件写入字段(field, fifo);
    {
        std::lock_guard lock(m);
        returned = true;
    }
    cv.notify_one();
    // Joined before the ASSERT below can leave the test, since destroying a joinable std::thread
    // ends the process.
    writer.join();
    EXPECT_FALSE(fromFifo);
    // The null device reads as empty, and an empty regular file gives true, so false here shows
    // that the kind of file decides.
    EXPECT_FALSE(文件写入字段(field, "/dev/null"));
    EXPECT_EQ(field, "keep");
    ASSERT_EQ(消息.消息列表.size(), 2);
    for (const auto& shown : 消息.消息列表) {
        EXPECT_EQ(shown.标题, "写图像数据出错!");
        EXPECT_EQ(shown.图标, vbInformation);
        EXPECT_TRUE(shown.文本.startsWith("不是普通文件")) << shown.文本.toStdString();
    }
}

TEST_F(文件写入字段测试, AFileOverTheCapIsRefusedUnread)
{
    // Sparse files: their size costs no disk.
    const auto 稀疏文件 = [&](const QString& name, qint64 size) {
        const QString path = 写文件(name, {});
        EXPECT_TRUE(QFile::resize(path, size));
        return path;
    };
    QByteArray field("x");
    EXPECT_TRUE(文件写入字段(field, 稀疏文件("上限.bin", 字段文件上限)));
    // The cap applies to the file alone: the byte already in the field comes on top of it.
    EXPECT_EQ(field.size(), 1 + 字段文件上限);
    EXPECT_TRUE(消息.消息列表.isEmpty());

    field = "x";
    EXPECT_FALSE(文件写入字段(field, 稀疏文件("多一字节.bin", 字段文件上限 + 1)));
    // 3LL << 30 is 3221225472, more than a signed 32-bit integer holds; a size narrowed to one
    // would turn negative and pass a simple comparison.
    EXPECT_FALSE(文件写入字段(field, 稀疏文件("3G.iso", 3LL << 30)));
    EXPECT_EQ(field, "x");
    ASSERT_EQ(消息.消息列表.size(), 2);
    for (const auto& shown : 消息.消息列表) {
        EXPECT_EQ(shown.标题, "写图像数据出错!");
        EXPECT_TRUE(shown.文本.startsWith("文件超过 16 MB")) << shown.文本.toStdString();
    }
}
