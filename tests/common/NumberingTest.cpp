/*
 * Checks that 下一流水编号 goes past the largest stored serial and past number texts already taken,
 * separately for each book.
 */
#include "common/Numbering.h"
#include "tests/support/Fixture.h"

// The serial numbering over [票据]: each book numbered on its own, "B-" + the serial.
class NumberingTest : public 数据库测试 {
protected:
    static 流水编号 下一个(const QString& book)
    {
        return 下一流水编号({QStringLiteral("[票据]"), QStringLiteral("[票据编号]"), QStringLiteral("[入库单编号] = ?"), {book}},
                            [](qint64 n) { return QStringLiteral("B-%1").arg(n); });
    }
};

TEST_F(NumberingTest, TheNextSerialFollowsTheLargestOfItsRangeAndSkipsNumbersTaken)
{
    EXPECT_EQ(下一个("K1").编号, "B-1") << "an empty range starts at 1";
    // B-7 has no serial, so counting still starts after 4 and stops at the first free number.
    执行("INSERT INTO [票据] ([入库单编号], [票据编号], [流水号]) VALUES ('K1', 'B-4', 4), ('K1', 'B-5', NULL), ('K1', 'B-7', NULL), "
         "('K2', 'B-9', 9)");
    const 流水编号 next = 下一个("K1");
    EXPECT_EQ(next.流水号, 6) << "past the largest serial 4 and the number B-5 typed in";
    EXPECT_EQ(next.编号, "B-6");
    EXPECT_EQ(下一个("K2").编号, "B-10") << "another book counts on its own";
}
