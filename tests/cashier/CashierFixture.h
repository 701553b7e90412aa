#pragma once
// The cashier window's tests: the window fixture, 张敏 (1001 of D01) logged in, with these
// offices and garages:
//   01 绿洲 (D01): garages 10 十号库 and B 乙库 without registrations, A 甲库 (default item TC1)
//                 with registrations on spaces 10, 9, 2 and 3 (3 without a plate) and a
//                 cancelled one on space 4;
//   02 东苑 (D01): garage X with one registration; 04 旧城 (D01) has ended;
//   00 滨江 (D02): authorised to 1001, without garages; 06 北岸 (D02) authorised but ended;
//   05 西郊 (D02): not authorised.
// Staff: D01 holds 李强 (G0101) and 张敏 (G0102, G0103); D02 holds 王五 (G0201).
#include "cashier/frm停车费收费.h"
#include "tests/support/WindowFixture.h"

class 收费测试 : public 窗体测试 {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window from the menu and, from 0 on, chooses the office at that position.
    frm停车费收费& 打开收费(int office = -1);

    static qint64 登记(const QString& garage, const QVariant& space, const QVariant& plate, const QString& owner,
                       const QVariant& cancelled = QVariant(), const QString& office = QStringLiteral("01"));
    // A receivable of the registration; paid on the given date when one is given.
    static qint64 应收(qint64 登记ID, const QString& item, const QString& month, const QVariant& amount,
                       const QVariant& paid = QVariant());

    // ---- receipt stock ----
    static void 票据类型(const QString& code, const QString& name, const QVariant& noNumbers = 0, const QVariant& lines = QVariant(),
                         int fixedAmount = 0);
    // A layout of a department: managed (票据管理 1) or its own (0).
    static void 票据格式(const QString& department, const QString& name, const QString& prefix, int managed);
    // A book of the type issued to the department, in an issue of its own; written off or
    // returned when told.
    static void 票据簿(const QString& book, const QString& type, const QString& department, const QString& ended = QString());
    // A number of the book: free, or "开" issued, or "废" voided; with its serial when given.
    static qint64 票据号(const QString& book, const QString& number, const QString& state = QString(),
                         const QVariant& serial = QVariant());
    // The tax setting of a fee item for an office.
    static void 税率(const QString& office, const QString& item, const QVariant& rate, const QString& taxItem = QStringLiteral("停车服务"));
    // ZPDYPJLX.INI in the program folder (the test folder), these bytes.
    void 记住票据类型(const QByteArray& bytes);
    // The selection collected without printing on the book's first free number.
    void 无打印收款(frm停车费收费& w);

    qint64 二号 = 0, 三号 = 0, 九号 = 0, 十号 = 0, 注销 = 0, 东苑 = 0;
};

namespace 收费测试工具 {
// Chooses the office item as a user does, with the arrow keys.
void 选管理处(frm停车费收费& w, int item);
// Clicks the node where the user sees it, its garage opened first.
void 点击节点(frm停车费收费& w, TreeView::Node* node);
void 点击登记(frm停车费收费& w, qint64 登记ID);
// Clicks a receivable's row (from 1) in its 年月 cell.
void 点击应收(frm停车费收费& w, int row);
// Opens the combo's list and clicks the item, as a user picks it.
void 选项(QComboBox* combo, int item);
// The items' texts.
QStringList 数据(const QComboBox* combo);
// The invoice lines as the user sees them, every column joined by "|".
QStringList 开票文本(const frm停车费收费& w);
// The three totals 合计, 合计收入, 合计税额.
QStringList 合计(const frm停车费收费& w);
// Every node: its key, its text and its picture.
QStringList 树(const frm停车费收费& w);
QStringList 项(const QComboBox* combo);
// A receivable's row as the user sees it: its mark ("□" not selected, "■" selected, "√" paid,
// "?" another picture), then 楼盘, 车库, 车位, 收费项目, 年月, 金额 and 缴费日期.
QString 应收行文本(const frm停车费收费& w, int row);
QStringList 应收文本(const frm停车费收费& w);
}  // namespace 收费测试工具
using namespace 收费测试工具;
