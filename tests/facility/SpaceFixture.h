#pragma once
// The space-setting window's tests: offices, garages and categories, and the window opened on a
// garage with a map of known width.
#include "common/SpaceMap.h"
#include "facility/CW车位设置New.h"
#include "platform/Color.h"
#include "platform/Twips.h"
#include "tests/facility/FacilityFixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <tuple>
#include <utility>

namespace 车位测试 {
inline const QColor 白 = Qt::white;
constexpr qint64 红 = 12632319, 绿 = 12648384;

// A cell as the user sees it: its text and, when not white, "@" and its colour value.
inline QString 格(const FlexGrid& g, int r, int c)
{
    const QColor back = g.CellBackColor(r, c);
    return g.TextMatrix(r, c) + (back == 白 ? QString() : QStringLiteral("@%1").arg(颜色值(back)));
}
}  // namespace 车位测试
using namespace 车位测试;

// Office 01 (1001's department D01) with garages A (25 spaces), B (sc 1), C (no capacity);
// office 002 of D01; office 03 of D02, authorised to 1001. Categories 红类 and 绿类.
class SpaceSettingTest : public 设施测试 {
protected:
    void SetUp() override
    {
        设施测试::SetUp();
        执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号]) VALUES ('01', '绿洲', 'D01'), ('002', '东苑', 'D01'), "
             "('03', '滨江', 'D02')");
        执行("INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES ('1001', '03')");
        车库("01", "A", "甲库", 25, "A-");
        车库("01", "C", "丙库", 0, 空值);
        车库("01", "B", "乙库", 10, 空值, 1);
        执行("INSERT INTO [车位产权类别] ([类别], [颜色], [显示]) VALUES ('红类', ?, 1), ('绿类', ?, 0)", {红, 绿});
    }

    static void 车库(const QString& office, const QString& code, const QString& name, int capacity, const QVariant& prefix, int sc = 0)
    {
        执行("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [车位编号字], [Sc]) VALUES (?, ?, ?, ?, ?, ?)",
             {office, code, name, capacity, prefix, sc});
    }
    static qint64 车位(const QString& garage, const QString& number, const QVariant& category, const QVariant& name = 空值)
    {
        return 插入取标识("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [产权类别], [车位名称], [Sc]) "
                          "VALUES ('01', ?, ?, ?, ?, 0)",
                          {garage, number, category, name});
    }

    // Space 003 of garage A (category 红类) with its current holder period, 李华's: (space ID,
    // period ID).
    std::pair<qint64, qint64> 李华的车位()
    {
        const qint64 space = 车位("A", "003", "红类");
        const qint64 period = 插入取标识("INSERT INTO [车位产权] ([车位ID], [产权人], [联系电话], [购买时间], [收费项目], [费用]) "
                                         "VALUES (?, '李华', '13600000016', '2024-07-01 00:00:00', 'TC1', 80)",
                                         {space});
        执行("UPDATE [车位说明表] SET [产权人ID] = ?, [产权人] = '李华', [联系电话] = '13600000016', [车型] = '轿车' WHERE [ID] = ?",
             {period, space});
        return {space, period};
    }

    // ---- another client on the same database ----
    void 冲突已报告()
    {
        ASSERT_FALSE(消息.消息列表.isEmpty());
        EXPECT_EQ(消息.消息列表.last().文本, "该记录已被其他用户修改或删除，请刷新后再试");
        EXPECT_EQ(消息.消息列表.last().图标, vbInformation);
        EXPECT_EQ(消息.消息列表.last().标题, "系统提示");
    }

    // Opens the window with a map 10 500 twips wide and chooses office 01 and a garage.
    CW车位设置New& 打开车库(int garage)
    {
        auto& w = 打开<CW车位设置New>();
        选择(w.Combo1_0, 0);
        const int frame = 2 * w.MSFlexGrid1->frameWidth();
        w.MSFlexGrid1->resize(缇转像素(10500) + frame, 缇转像素(3000) + frame);
        点击项(w.Combo1_1, garage);
        return w;
    }
    // The edit panel of space n (1-based) of the first garage.
    CW车位设置New& 打开面板(int n)
    {
        auto& w = 打开车库(0);
        点击格(*w.MSFlexGrid1, (n - 1) / w.MSFlexGrid1->Cols(), (n - 1) % w.MSFlexGrid1->Cols());
        点击(w.Command9);
        return w;
    }
    // Fills what the save checks ask for.
    static void 填好(CW车位设置New& w)
    {
        w.Combo2->setCurrentIndex(0);
        w.ImageCombo1->setCurrentIndex(w.ImageCombo1->findText("红类"));
        w.ImageCombo1_Click();
        if (w.Text6->text().isEmpty()) w.Text6->setText("某人");
        改为(w.Text4, "80");
        w.Combo3->setCurrentIndex(w.Combo3->findData("TC1"));
        改为(w.Text13, "13900000000");
    }
};

