/*
 * Checks three reads about parking registrations: the active ones of a garage, the current fee
 * rows of one registration, and the distinct fee amounts over all of them. The helpers insert a
 * row and hand back its key, so expected results are written as keys instead of fixed numbers. A
 * registration leaves the active list by its cancel date, a fee row stops being current by its end
 * date.
 */
#include "common/Db.h"
#include "common/Registrations.h"
#include "tests/support/Fixture.h"

namespace {
qint64 登记(const QString& garage, const QVariant& space, const QVariant& cancelled = QVariant(), const QVariant& settled = QVariant())
{
    return 插入取标识("INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [注销日期], [结账日期]) VALUES ('01', ?, ?, ?, ?)",
                      {garage, space, cancelled, settled});
}

qint64 收费(qint64 登记ID, const QString& item, const QVariant& amount, const QVariant& ended = QVariant())
{
    return 插入取标识("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [开始日期], [终止日期]) VALUES (?, ?, ?, ?, ?)",
                      {登记ID, item, amount, QDate(2025, 1, 1), ended});
}

QList<qint64> 登记号(const QList<QSqlRecord>& rows)
{
    QList<qint64> out;
    for (const auto& r : rows) out << r.value("登记ID").toLongLong();
    return out;
}
}  // namespace

class RegistrationsTest : public 数据库测试 {};

TEST_F(RegistrationsTest, TheActiveRegistrationsOfAGarageShorterSpaceNumbersFirst)
{
    // Sorted as plain text, 10 would come before 2. The expected order puts the registration
    // without a space first, then 1, 2, 3 and 10.
    const qint64 s10 = 登记("A", "10"), s2 = 登记("A", "2"), none = 登记("A", 空值), s1 = 登记("A", "1");
    const qint64 settled = 登记("A", "3", 空值, QDate(2025, 6, 30));
    // The next three must stay out: two are cancelled, with and without a space, and one belongs
    // to garage B.
    登记("A", "4", QDate(2025, 6, 30), QDate(2025, 6, 30));
    登记("A", 空值, QDate(2025, 6, 30));
    登记("B", "1");
    EXPECT_EQ(登记号(在册登记("01", "A")), (QList<qint64>{none, s1, s2, settled, s10})) << "settled but not cancelled is active";
    EXPECT_EQ(登记号(在册登记("01", "A", 登记范围::无固定车位)), QList<qint64>{none});
    EXPECT_TRUE(在册登记("01", "A")[0].value("车位编号").isNull()) << "every column comes with the row";
}

TEST_F(RegistrationsTest, TheCurrentFeeRowsOfARegistrationWithTheirItemNames)
{
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM]) VALUES ('TC1', '月租'), ('TC2', '管理费')");
    const qint64 dj = 登记("A", "1");
    收费(dj, "TC1", 280, QDate(2025, 3, 31));
    // The declarations run from left to right, so TC2 gets the lowest key. The expected rows
    // follow that order, not the item code.
    const qint64 second = 收费(dj, "TC2", 50), first = 收费(dj, "TC1", 300), unknown = 收费(dj, "XX", 空值);
    收费(登记("A", "2"), "TC1", 300);
    const auto rows = 当前收费项目(dj);
    ASSERT_EQ(rows.size(), 3) << "the ended row is left out";
    QStringList seen;
    for (const auto& r : rows)
        seen << QStringList{r.value("ID").toString(), r.value("项目代号").toString(), 取文本(r.value("XM")),
                            金额::从数据库(r.value("实收金额")).格式化(), 取日期(r.value("开始日期")).toString(Qt::ISODate)}
                    .join(' ');
    // XX has no entry in SETUPSFXM and a NULL amount; the row is still returned, with an empty
    // name and an amount that formats as 0.00.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("%1 TC2 管理费 50.00 2025-01-01").arg(second),
                                 QStringLiteral("%1 TC1 月租 300.00 2025-01-01").arg(first),
                                 QStringLiteral("%1 XX  0.00 2025-01-01").arg(unknown)}));
}

TEST_F(RegistrationsTest, EveryAmountOfAnyFeeRowOnceAscending)
{
    EXPECT_TRUE(收费金额表().isEmpty());
    const qint64 a = 登记("A", "1"), b = 登记("B", "1");
    收费(a, "TC1", 300);
    // The same amount given as text must fall together with the number 300 above, so 300.00 is
    // expected once.
    收费(b, "TC1", "300.00");
    收费(b, "TC2", 150.5);
    收费(a, "TC1", 280, QDate(2024, 12, 31));
    收费(a, "TC3", 空值);
    QStringList amounts;
    for (const 金额& m : 收费金额表()) amounts << m.格式化();
    EXPECT_EQ(amounts, (QStringList{"150.50", "280.00", "300.00"})) << "ended rows count, NULL does not";
}
