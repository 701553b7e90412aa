#include "tests/cashier/CashierFixture.h"

#include "common/Db.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <future>
#include <thread>

// Numbering a receipt of the department's own layout ZD01 (kind 2).
class CashierNumberingTest : public 收费测试 {
protected:
    void SetUp() override
    {
        收费测试::SetUp();
        票据格式("D01", "绿洲收据", "ZD01", 0);
        票据格式("D02", "滨江收据", "ZD02", 0);
    }
    // The window with office 02 (run by D01) chosen and the layout as its receipt type.
    frm停车费收费& 打开()
    {
        auto& w = 打开收费(1);
        EXPECT_EQ(w.Combo4->currentText(), "ZD01 绿洲收据");
        return w;
    }
    static QStringList 编号(const QString& book)
    {
        QStringList out;
        for (const QSqlRecord& r : 读取行("SELECT [票据编号] FROM [票据] WHERE [入库单编号] = ? ORDER BY [ID]", {book}))
            out << r.value(0).toString();
        return out;
    }
};

TEST_F(CashierNumberingTest, TheNextNumberFollowsTheLargestSerialAndSkipsTakenNumbers)
{
    for (int n = 1; n <= 5; ++n) 票据号("ZD01", QStringLiteral("0000000%1").arg(n), "开");
    票据号("ZD02", "00000006", "开", 99);
    auto& w = 打开();
    const QString id = w.获取自定义编号();
    EXPECT_EQ(编号("ZD01").last(), "00000006") << "no serial yet: from 1 up past the taken numbers";

    票据号("ZD01", "00000041", "开", 41);
    票据号("ZD01", "00000042", "开");
    w.Combo5->clear();
    w.Combo8->clear();
    w.获取自定义编号();
    EXPECT_EQ(编号("ZD01").last(), "00000043");
    EXPECT_TRUE(消息.消息列表.isEmpty());

    const auto row = 读取首行("SELECT [入库单编号], [开票部门编号], [开票日期], [作废日期], [流水号], [金额] FROM [票据] WHERE [ID] = ?", {id});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(0).toString(), "ZD01");
    EXPECT_EQ(row->value(1).toString(), "D01") << "the office department";
    for (int c = 2; c <= 5; ++c) EXPECT_TRUE(row->value(c).isNull()) << c << ": a free number without a serial";
}

TEST_F(CashierNumberingTest, TheNewNumberIsChosenBesideAnOlderFreeOne)
{
    票据号("ZD01", "00000001", "开", 1);
    const qint64 older = 票据号("ZD01", "00000002");
    auto& w = 打开();
    const QString id = w.获取自定义编号();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(项(w.Combo5), QStringList{"ZD01 自定义票据"});
    EXPECT_EQ(w.Combo5->currentIndex(), 0);
    EXPECT_EQ(w.Combo5->currentData().toString(), "ZD01");
    EXPECT_EQ(项(w.Combo8), (QStringList{"00000002", "00000003"}));
    EXPECT_EQ(w.Combo8->itemData(0).toLongLong(), older);
    EXPECT_EQ(w.Combo8->currentText(), "00000003");
    EXPECT_EQ(w.Combo8->currentData().toString(), id) << "the chosen number names the row just inserted";
}

TEST_F(CashierNumberingTest, TwoCashiersNumberingTheLayoutAtOnceGetTwoNumbers)
{
    票据号("ZD01", "00000001", "开", 1);
    auto& w = 打开();
    // The other cashier has read the largest serial and inserted 00000002, and has not committed yet.
    std::promise<bool> holding;
    std::promise<void> go;
    std::thread other([&, file = 数据库文件] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cashier2"));
            db.setDatabaseName(file);
            db.open();
            {
                QSqlQuery q(db);
                const bool ok = db.isOpen() && q.exec("BEGIN IMMEDIATE") &&
                                q.exec("SELECT MAX([流水号]) FROM [票据] WHERE [入库单编号] = 'ZD01'") && q.next() && q.value(0).toInt() == 1 &&
                                q.exec("INSERT INTO [票据] ([入库单编号], [票据编号], [开票部门编号]) VALUES ('ZD01', '00000002', 'D01')");
                holding.set_value(ok);
                go.get_future().wait();
                q.exec("COMMIT");
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("cashier2"));
    });
    if (!holding.get_future().get()) {
        go.set_value();
        other.join();
        FAIL() << "the other cashier could not take the write lock";
    }
    // Ours waits for the other transaction; the other commits once ours is waiting.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        go.set_value();
    });
    const QString id = w.获取自定义编号();
    release.join();
    other.join();
    EXPECT_TRUE(消息.消息列表.isEmpty()) << 消息.文本().join('\n').toStdString();
    EXPECT_EQ(编号("ZD01"), (QStringList{"00000001", "00000002", "00000003"}));
    EXPECT_EQ(w.Combo8->currentText(), "00000003");
}

TEST_F(CashierNumberingTest, NumberingInsideTheCallersTransactionGoesWithIt)
{
    auto& w = 打开();
    QString id;
    EXPECT_THROW(写事务([&] {
                     id = w.获取自定义编号();
                     EXPECT_EQ(编号("ZD01"), QStringList{"00000001"}) << "the caller sees its row";
                     throw 数据库错误(1, "the collection stops");
                 }),
                 数据库错误);
    EXPECT_FALSE(id.isEmpty());
    EXPECT_TRUE(编号("ZD01").isEmpty()) << "rolled back with the caller";

    写事务([&] { w.获取自定义编号(); });
    EXPECT_EQ(编号("ZD01"), QStringList{"00000001"});
}

TEST_F(CashierNumberingTest, AFailedNumberingIsShownAndLeavesNoRow)
{
    执行("CREATE TRIGGER [拒绝] BEFORE INSERT ON [票据] BEGIN SELECT RAISE(ABORT, '票据已锁定'); END");
    auto& w = 打开();
    EXPECT_EQ(w.获取自定义编号(), "");
    ASSERT_EQ(消息.文本().size(), 1);
    EXPECT_TRUE(消息.文本()[0].startsWith("出现错误(")) << 消息.文本()[0].toStdString();
    EXPECT_TRUE(消息.文本()[0].contains("票据已锁定"));
    EXPECT_TRUE(编号("ZD01").isEmpty());
    EXPECT_EQ(w.Combo5->count(), 0);
    EXPECT_EQ(w.Combo8->count(), 0);
}
