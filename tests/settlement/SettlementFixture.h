#pragma once
// The settlement window on a small office: office 01 (department D01) with garages 10, 2 and A;
// garage 2's spaces 10, 9 and 1; fee items TC1 月租 (account 6001) and TC2 管理费 (6002); 张 holds
// space 9 of garage 2 with a current TC1 row and an ended TC2 row.
#include "common/Db.h"
#include "settlement/CW结帐.h"
#include "tests/support/WindowFixture.h"

#include <QComboBox>

class 结账测试 : public 窗体测试 {
protected:
    void SetUp() override
    {
        窗体测试::SetUp();
        执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号]) VALUES ('01', '绿洲', 'D01'), ('02', '东苑', 'D02')");
        执行("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [Sc]) VALUES ('01', 'A', '甲库', 0), ('01', '10', '十号库', 1), "
             "('01', '2', '二号库', NULL)");
        执行("INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号]) VALUES ('01', '2', '10'), ('01', '2', '9'), ('01', '2', '1')");
        执行("INSERT INTO [SETUPSFXM] ([DH], [XM], [对应科目], [收费类别]) VALUES ('TC1', '月租', '6001', '停车收费'), "
             "('TC2', '管理费', '6002', '停车收费')");
        张 = 登记("9", "张", "1-101", "沪A1");
        执行("INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [终止日期]) VALUES (?, 'TC1', 150, NULL), "
             "(?, 'TC2', 20, '2026-03-31 00:00:00')",
             {张, 张});
    }
    void TearDown() override
    {
        if (窗体已加载<CW结帐>()) 窗体<CW结帐>().Unload();
        窗体测试::TearDown();
    }

    static qint64 登记(const QVariant& space, const QString& owner, const QString& address, const QString& plate,
                       const QVariant& cancelled = {})
    {
        return 插入取标识("INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [车主姓名], [地址], [牌照号], [车型], [登记日期], "
                          "[注销日期]) VALUES ('01', '2', ?, ?, ?, ?, '轿车', '2026-01-05 00:00:00', ?)",
                          {space, owner, address, plate, cancelled});
    }
    // A receivable of the registration: paid on the 3rd of its month when paid, closed at the end
    // of 2025 when closed.
    static qint64 应收(qint64 id, const QString& item, const QString& month, const QString& amount, bool paid = false,
                       bool closed = false)
    {
        const QVariant paidOn = paid ? QVariant(month.left(4) + '-' + month.mid(4) + "-03 00:00:00") : QVariant();
        const QVariant closedOn = closed ? QVariant("2025-12-31 00:00:00") : QVariant();
        return 插入取标识("INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [ZJ_Jzrq]) VALUES (?, ?, ?, ?, ?, ?)",
                          {id, item, month, amount, paidOn, closedOn});
    }

    // The window as the menu shows it.
    static CW结帐& 打开结账窗()
    {
        auto& w = 窗体<CW结帐>();
        w.show();
        QApplication::processEvents();
        return w;
    }
    // The window on 张's space, as a user picks office, garage and space.
    CW结帐& 打开张()
    {
        auto& w = 打开结账窗();
        选(w.Combo1, w.Combo1->findData("01"));
        选(w.Combo2, w.Combo2->findData("2"));
        选(w.Combo3, w.Combo3->findText("9"));
        return w;
    }
    static void 选(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static QStringList 项(const QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    static QString 状态(const CW结帐& w) { return w.StatusBar1->Panels(2)->text(); }
    // Column 2 and 5 of each data row: "202602 不变".
    static QStringList 标签(const CW结帐& w)
    {
        QStringList out;
        for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r) out << w.MSFlexGrid1->TextMatrix(r, 2) + ' ' + w.MSFlexGrid1->TextMatrix(r, 5);
        return out;
    }

    qint64 张 = 0;
};
