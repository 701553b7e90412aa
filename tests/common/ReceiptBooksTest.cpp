/*
 * Seeds receipt types, books and one lending rule, then checks which books department D01 is
 * offered under each filter and which numbers of a book are still free. Each book hangs on an
 * issue record that names its department, and the results are compared as flat text, so order
 * counts as well as content.
 */
#include "common/ReceiptBooks.h"
#include "tests/support/Fixture.h"

// The books a department may use, under each window's filter.
class ReceiptBooksTest : public 数据库测试 {
protected:
    void SetUp() override
    {
        数据库测试::SetUp();
        执行("INSERT INTO [票据类型] ([票据类型代号], [票据类型], [定额], [类别], [摘要], [项目], [单价], [数量]) VALUES "
             "('01', '收据', 0, '收据', 1, 1, 1, 1), ('02', '普通发票', 0, '发票', 1, 1, 1, 1), "
             "('03', '简易发票', 0, '发票', 1, 0, 1, 1), ('04', '定额发票', 1, '发票', 1, 1, 1, 1)");
        book("S1", "01", 0, "D01");
        book("P2", "02", 1, "D01");
        book("P1", "02", 0, "D01");
        book("J1", "03", 1, "D01");
        book("Q1", "04", 1, "D01");
        book("P3", "02", 1, "D02");
        // The lending department is stored with blanks around it, yet P3 of D02 must still be
        // found for D01.
        执行("INSERT INTO [票据共用设置] ([共用部门编号], [领用部门编号]) VALUES ('D01', ' D02 ')");
    }
    void book(const QString& number, const QString& type, int taxControl, const QString& department)
    {
        执行("INSERT INTO [票据入库单] ([入库单编号], [票据类型编号], [税控]) VALUES (?, ?, ?)", {number, type, taxControl});
        const qint64 issue = 插入取标识("INSERT INTO [票据领用记录] ([领用部门代号]) VALUES (?)", {department});
        执行("INSERT INTO [票据领用清单] ([领用记录编号], [入库单编号]) VALUES (?, ?)", {issue, number});
    }
    static QStringList 列出(const 票据簿筛选& filter)
    {
        QStringList out;
        for (const 票据簿记录& b : 可用票据簿(QStringLiteral("D01"), filter))
            out << b.入库单编号 + ' ' + b.票据类型编号 + ' ' + b.票据类型 + ' ' + b.领用部门;
        return out;
    }
};

TEST_F(ReceiptBooksTest, EachWindowsFilterOnTheOwnThenTheLentBooks)
{
    // This filter leaves the type name empty, hence the two blanks in a row.
    EXPECT_EQ(列出({票据簿筛选::类型代号, "02"}), (QStringList{"P1 02  D01", "P2 02  D01", "P3 02  D02"}));
    EXPECT_EQ(列出({票据簿筛选::结帐发票, {}}), (QStringList{"P1 02 普通发票 D01", "P2 02 普通发票 D01", "P3 02 普通发票 D02"}))
        << "invoices with every layout field and no fixed amount";
    // P1 drops out because its tax flag is 0 and Q1 because its type has a fixed amount. J1 stays
    // although its type lacks the 项目 field, which kept it out of the list above.
    EXPECT_EQ(列出({票据簿筛选::税控发票, {}}), (QStringList{"J1 03 简易发票 D01", "P2 02 普通发票 D01", "P3 02 普通发票 D02"}))
        << "tax-control books of types without a fixed amount";
}

TEST_F(ReceiptBooksTest, FreeNumbersAreNeitherIssuedNorVoidedAndKeepTheirRowKey)
{
    const qint64 two = 插入取标识("INSERT INTO [票据] ([入库单编号], [票据编号]) VALUES ('P1', '00000002')");
    执行("INSERT INTO [票据] ([入库单编号], [票据编号], [开票日期]) VALUES ('P1', '00000001', '2026-01-02 00:00:00')");
    执行("INSERT INTO [票据] ([入库单编号], [票据编号], [作废日期]) VALUES ('P1', '00000003', '2026-01-02 00:00:00')");
    const qint64 four = 插入取标识("INSERT INTO [票据] ([入库单编号], [票据编号]) VALUES ('P1', '00000004')");
    // The same number in another book must not show up among those of P1.
    执行("INSERT INTO [票据] ([入库单编号], [票据编号]) VALUES ('P2', '00000001')");
    const QList<空白票据> free = 读取空白票据("P1");
    ASSERT_EQ(free.size(), 2);
    EXPECT_EQ(free[0].票据编号, "00000002");
    EXPECT_EQ(free[0].ID, two);
    EXPECT_EQ(free[1].ID, four);
}
