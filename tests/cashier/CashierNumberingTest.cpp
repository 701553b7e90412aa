/*
 * Checks how a receipt gets its number when its layout has no book of prepared numbers: from the
 * rows already stored, first for one cashier, then with a second connection writing at the same
 * time. Both tests take the same path: open the window with the layout preselected, click a
 * registration, open the collection panel, tick recording without printing and press the final
 * button. They then compare the stored numbers and the messages shown on the way.
 */
#include "tests/cashier/CashierFixture.h"

#include "common/Db.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <future>
#include <thread>

// Numbering a receipt of the department's own layout ZD01 (kind 2) as a collection without
// printing records it.
class CashierNumberingTest : public 收费测试 {
protected:
    void SetUp() override
    {
        收费测试::SetUp();
        票据格式("D01", "绿洲收据", "ZD01", 0);
        票据格式("D02", "滨江收据", "ZD02", 0);
        应收(二号, "TC1", "202612", 100);
        执行("INSERT INTO [收款方式列表] ([收款方式]) VALUES ('现金')");
    }
    // The window with office 01 (run by D01) chosen and the layout as its receipt type.
    frm停车费收费& 打开()
    {
        auto& w = 打开收费(0);
        EXPECT_EQ(w.Combo4->currentText(), "ZD01 绿洲收据");
        return w;
    }
    // The registration's month selected, recording without printing.
    void 准备收款(frm停车费收费& w, qint64 registration = 0)
    {
        点击登记(w, registration ? registration : 二号);
        点击(w.Command2);
        // Clicked only when clear: a second collection in the same window may find the tick still
        // set, and a click would remove it.
        if (!w.Check6->isChecked()) w.Check6->click();
        消息.消息列表.clear();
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
    // Neither value of another layout may count for ZD01: its serial 99 would lead to 00000100,
    // its number 00000006 to 00000007.
    票据号("ZD02", "00000006", "开", 99);
    auto& w = 打开();
    准备收款(w);
    点击(w.Command12);
    EXPECT_EQ(消息.文本(), (QStringList{"确定无需打印发票？", "收款记录处理完成！"}));
    EXPECT_EQ(编号("ZD01").last(), "00000006") << "no serial yet: from 1 up past the taken numbers";

    应收(九号, "TC1", "202612", 80);
    票据号("ZD01", "00000041", "开", 41);
    // The largest serial is 41, so 42 is tried first; this row already holds it without a serial,
    // which leaves 43.
    票据号("ZD01", "00000042", "开");
    准备收款(w, 九号);
    点击(w.Command12);
    EXPECT_EQ(编号("ZD01").last(), "00000043");
    const auto row = 读取首行("SELECT [入库单编号], [开票部门编号], [作废日期], [流水号] FROM [票据] WHERE [票据编号] = '00000043'");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(0).toString(), "ZD01");
    EXPECT_EQ(row->value(1).toString(), "D01") << "the office department";
    EXPECT_TRUE(row->value(2).isNull());
    EXPECT_TRUE(row->value(3).isNull()) << "the new row leaves its serial empty";
}

TEST_F(CashierNumberingTest, TwoCashiersNumberingTheLayoutAtOnceGetTwoNumbers)
{
    票据号("ZD01", "00000001", "开", 1);
    auto& w = 打开();
    准备收款(w);
    // The other cashier has read the largest serial and inserted 00000002, and has not committed yet.
    std::promise<bool> holding;
    // Lets the other thread commit; holding reports earlier that its row is inserted, so our click
    // cannot come first.
    std::promise<void> go;
    // The connection is opened, used and removed inside this thread, as Qt ties a database
    // connection to the thread that created it.
    std::thread other([&, file = 数据库文件] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cashier2"));
            db.setDatabaseName(file);
            db.open();
            {
                QSqlQuery q(db);
                // IMMEDIATE takes SQLite's write lock at once, before the largest serial is read.
                const bool ok = db.isOpen() && q.exec("BEGIN IMMEDIATE") &&
                                q.exec("SELECT MAX([流水号]) FROM [票据] WHERE [入库单编号] = 'ZD01'") && q.next() && q.value(0).toInt() == 1 &&
                                q.exec("INSERT INTO [票据] ([入库单编号], [票据编号], [开票部门编号]) VALUES ('ZD01', '00000002', 'D01')");
                holding.set_value(ok);
                go.get_future().wait();
                q.exec("COMMIT");
            }
            db.close();
        }
        // Must follow the inner blocks: no query or database object of the connection may be alive
        // when it is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("cashier2"));
    });
    if (!holding.get_future().get()) {
        // The thread still waits for go; leaving the test without releasing and joining it would
        // end the whole program.
        go.set_value();
        other.join();
        FAIL() << "the other cashier could not take the write lock";
    }
    // Ours waits for the other transaction; the other commits once ours is waiting.
    std::thread release([&] {
        // A separate thread does this because the click below blocks the main thread while it
        // waits for the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        go.set_value();
    });
    点击(w.Command12);
    release.join();
    other.join();
    EXPECT_EQ(消息.文本(), (QStringList{"确定无需打印发票？", "收款记录处理完成！"}));
    // The other's row has no serial, so the largest is still 1; 00000002 is found taken and ours
    // becomes 00000003.
    EXPECT_EQ(编号("ZD01"), (QStringList{"00000001", "00000002", "00000003"}));
    EXPECT_EQ(读取值("SELECT [发票号码] FROM [WYZJ] WHERE [DJ_ID] = ?", {二号}).toString(), "00000003");
}

