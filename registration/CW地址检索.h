#pragma once
// The address search: a building of the registration window's office, then one of its rooms; 确定
// gives the room's address and its current owner back to the window that opened it.
#include "platform/Forms.h"
#include "platform/StatusBar.h"

#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <optional>

// A building of an office as the building list offers it.
struct 门牌项 {
    qint64 L_ID = 0;
    QString 地址;  // its display address
};
// The office's buildings, 2 before 10 in each part of the address. Throws 数据库错误.
QList<门牌项> 管理处门牌(const QString& 管理处);

// What 确定 took: the room's address, and its current owner when it has one.
struct 地址检索结果 {
    struct 业主 {
        qint64 ZH_ID = 0;
        QString 姓名;
    };
    QString 地址;                  // the building's display address followed by the room
    std::optional<业主> 现业主;    // none when no owner of the room is 新进户
};

class CW地址检索 : public 对话框基类 {
public:
    CW地址检索();

    QLabel* Label1[2];        // "门  牌", "单元(室)"
    QComboBox* Combo1;        // buildings: the display address, item data L_ID
    QListWidget* List1;       // rooms of the chosen building: 室, item data S_ID
    QPushButton* Command1;    // "确定"
    QPushButton* Command2;    // "取消"
    StatusBar* StatusBar1;

    // Shows the dialog modally on these buildings; what 确定 took, or nothing when it was
    // cancelled. The dialog is gone when this returns.
    static std::optional<地址检索结果> 检索(const QList<门牌项>& buildings);

    // The buildings to choose from, none chosen, and no rooms.
    void 列出门牌(const QList<门牌项>& buildings);
    // Set by 确定 before the dialog closes accepted.
    std::optional<地址检索结果> 结果;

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
