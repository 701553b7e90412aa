#pragma once
// The address search: a building of the registration window's office, then one of its rooms; 确定
// takes the room's current owner and the address into the registration panel.
#include "platform/Forms.h"
#include "platform/StatusBar.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>

class CW地址检索 : public 对话框基类 {
public:
    CW地址检索();

    QLabel* Label1[2];        // "门  牌", "单元(室)"
    QComboBox* Combo1;        // buildings: the display address, item data L_ID
    QListWidget* List1;       // rooms of the chosen building: 室, item data S_ID
    QPushButton* Command1;    // "确定"
    QPushButton* Command2;    // "取消"
    StatusBar* StatusBar1;

    void Form_Load() override {}
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();

private:
    void 建立控件();
    void 摆放控件();
    void 连接事件();
};

// A building's display address: 地址1 字1 … 地址4 字4 of its 楼表 row joined, NULL as empty.
QString 楼显示地址(const QSqlRecord& row);
// The columns 楼显示地址 reads.
inline const QString 楼地址列 = QStringLiteral("[地址1], [字1], [地址2], [字2], [地址3], [字3], [地址4], [字4]");
