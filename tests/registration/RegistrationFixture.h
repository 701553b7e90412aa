#pragma once
// The registration window's tests: the window fixture with the offices, garages and fee items
// below, and the window opened on a garage with a map of a known number of 600-twip columns.
#include "registration/CW定期车位登记.h"
#include "tests/support/WindowFixture.h"

// Offices 01 绿洲 (residential), 02 东苑 (commercial, no garages) and 04 旧城 (ended) of D01;
// 03 滨江 of D02 (商用物业 NULL), authorised to 1001. Garages of 01, listed in this order:
// 9 (9 spaces), A (25 spaces, prefix "A-", fee item TC1, rate 150, head approval), B (sc 1,
// 主管审批 NULL) and 10. Parking fee items TC1 and TC2 in force, TC9 ended; WY01 another kind.
class 登记测试 : public 窗体测试 {
protected:
    void SetUp() override;

    // Opens the window, chooses office 01 and the garage at that position of its list, on a map
    // as wide as the given number of 600-twip cells.
    CW定期车位登记& 打开车库(int garage = 1, int columns = 10);
    static void 设地图宽(CW定期车位登记& w, int columns);
    // Picks the item of the office (Index 0) or garage (Index 1) list at once, as a click in its
    // drop-down list does.
    static void 点选(CW定期车位登记& w, int Index, int item);

    static qint64 车位(const QString& number, const QVariant& category = QStringLiteral("甲类"), const QVariant& selfUse = 0,
                       const QVariant& name = QVariant(), const QString& garage = QStringLiteral("A"));
    // A registration in garage A of office 01: on a space (its DJ_ID pointing at it) or, with a
    // NULL space, without a fixed one.
    static qint64 登记(const QVariant& space, const QString& owner, const QVariant& cancelled = QVariant());
    static void 收费(qint64 登记ID, const QString& item, const QVariant& amount, const QVariant& ended = QVariant());

};

namespace 登记测试工具 {
// A map cell as the user sees it: its text, "@" and the name of its colour.
QString 格(const CW定期车位登记& w, int r, int c);
// A fee row as the user sees it (number, item, amount), then the item code and the saved row's
// ID ("" while unsaved) of its record.
QStringList 收费行文本(const CW定期车位登记& w, int r);
// The texts of a combo's items.
QStringList 项(const QComboBox* combo);
}  // namespace 登记测试工具
using namespace 登记测试工具;
