/*
 * Supplies the registration tests with known rows and with helpers that act on the window or turn
 * what it shows into comparable text. SetUp inserts the offices, garages and fee items, and the
 * row helpers then add spaces, registrations and fees to them. 打开车库 takes the window as far as a
 * drawn map, and the functions in the namespace read cells, fee rows and lists back as strings.
 */
#include "tests/registration/RegistrationFixture.h"

#include "platform/Color.h"
#include "platform/Twips.h"

#include <QSqlDatabase>
#include <QSqlQuery>

void 登记测试::SetUp()
{
    窗体测试::SetUp();
    执行("INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D01', '绿洲管理处'), ('D02', '滨江管理处')");
    执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [商用物业], [终止日期]) VALUES "
         "('01', '绿洲', 'D01', 0, NULL), ('02', '东苑', 'D01', 1, NULL), ('03', '滨江', 'D02', NULL, NULL), "
         "('04', '旧城', 'D01', 0, '2024-01-01 00:00:00')");
    执行("INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES ('1001', '03')");
    // Inserted as 10, A, B, 9 on purpose of order checks: the window lists them as 9, A, B, 10, so
    // insertion order cannot pass for sorting.
    执行("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [车位编号字], [收费项目], [无固定车位收费标准], [主管审批], [Sc]) "
         "VALUES ('01', '10', '十号库', 10, NULL, NULL, 0, 0, 0), ('01', 'A', '甲库', 25, 'A-', 'TC1', 150, 1, 0), "
         "('01', 'B', '乙库', 10, NULL, NULL, 0, NULL, 1), ('01', '9', '九号库', 9, NULL, NULL, 0, 0, 0)");
    执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别], [终止日期]) VALUES ('TC2', '管理费', '停车收费', NULL), "
         "('TC1', '月租', '停车收费', NULL), ('TC9', '旧月租', '停车收费', '2023-12-31 00:00:00'), ('WY01', '物业费', '物业收费', NULL)");
}


CW定期车位登记& 登记测试::打开车库(int garage, int columns)
{
    auto& w = 打开<CW定期车位登记>();
    点选(w, 0, 0);
    // The width has to be set between the two choices: choosing the garage draws the map, and its
    // number of columns follows from the width at that moment.
    设地图宽(w, columns);
    点选(w, 1, garage);
    return w;
}

void 登记测试::点选(CW定期车位登记& w, int Index, int item)
{
    w.Combo2[Index]->setCurrentIndex(item);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted by hand.
    emit w.Combo2[Index]->activated(item);
}

void 登记测试::设地图宽(CW定期车位登记& w, int columns)
{
    // Half a cell to spare, and high enough for every row without a scroll bar.
    const int frame = 2 * w.MSFlexGrid2->frameWidth();
    // For 10 columns this is 10 * 600 + 300 = 6300 twips. The frame is added because resize sets
    // the outer size.
    w.MSFlexGrid2->resize(缇转像素(columns * 600 + 300) + frame, 600);
}

qint64 登记测试::车位(const QString& number, const QVariant& category, const QVariant& selfUse, const QVariant& name,
                      const QString& garage)
{
    // Type, plate number and the rate of 300 are the same for all spaces made here; tests rely on
    // that rate for the first fee row.
    return 插入取标识("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [车位名称], [车型], [产权类别], [自用], [车牌号], "
                      "[收费标准], [Sc]) VALUES ('01', ?, ?, ?, '轿车', ?, ?, '沪Z0000', 300, 0)",
                      {garage, number, name, category, selfUse});
}

qint64 登记测试::登记(const QVariant& space, const QString& owner, const QVariant& cancelled)
{
    const qint64 id = 插入取标识(
        "INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [车型], [停车证编号], [牌照号], [车主姓名], [联系人], "
        "[联系电话], [身份证], [地址], [登记日期], [注销日期], [备注], [用户类型], [ZH_ID], [ZL_ID], [客户编号]) VALUES "
        "('01', 'A', ?, '面包车', 'P1', '沪A1', ?, '联系人', '139', 'ID1', '地址1', '2025-03-04 00:00:00', ?, '备注1', "
        "'本小区业户', 77, NULL, 'K9')",
        {space, owner, cancelled});
    // The link needs the new ID, so it comes after the insert. It is set even when a cancellation
    // date is given.
    if (!space.isNull())
        执行("UPDATE [车位说明表] SET [DJ_ID] = ? WHERE [管理处] = '01' AND [车库编号] = 'A' AND [车位编号] = ?", {id, space});
    return id;
}

void 登记测试::收费(qint64 登记ID, const QString& item, const QVariant& amount, const QVariant& ended)
{
    执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [开始日期], [终止日期]) VALUES (?, ?, ?, '2025-03-04 00:00:00', ?)",
         {登记ID, item, amount, ended});
}

namespace 登记测试工具 {
QString 格(const CW定期车位登记& w, int r, int c)
{
    const QColor back = w.MSFlexGrid2->CellBackColor(r, c);
    const auto legend = [&](int i) { return w.Label2[i]->palette().color(QPalette::Window); };
    // The first match wins. A colour outside this list, such as one belonging only to Label2[3],
    // appears under its own hex name and so fails a comparison readably.
    const QString name = back == legend(0)              ? "灰"
                         : back == legend(1)            ? "橙"
                         : back == legend(2)            ? "青"
                         : back == legend(4)            ? "紫"
                         : back == 颜色(0x80000005)     ? "窗"
                         : back == 颜色(0x8000000F)     ? "面"
                                                        : back.name();
    return w.MSFlexGrid2->TextMatrix(r, c) + '@' + name;
}

QStringList 收费行文本(const CW定期车位登记& w, int r)
{
    const 登记收费行& f = w.收费表->记录(r);
    // Grid row and record share the index r. An ID of 0 marks a row not yet saved and becomes
    // empty text.
    return 行文本(*w.MSFlexGrid3, r) << f.项目代号 << (f.ID != 0 ? QString::number(f.ID) : QString());
}

QStringList 项(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}
}  // namespace 登记测试工具
