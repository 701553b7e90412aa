#pragma once
// The vehicle-type window: the types of each kind (机动车, 非机动车) and, for each type, the types
// that may park on a space of that type (车型.限停).
#include "common/EditMode.h"
#include "platform/Forms.h"
#include "platform/StatusBar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class CW车型设置 : public 窗体基类 {
public:
    CW车型设置();

    QComboBox* Combo2;    // the kind
    QListWidget* List1;   // the types of the kind; item data: 车型.ID
    QLineEdit* Text1;     // the name
    QListWidget* List2;   // the types a space of this type admits, marked by check boxes
    QPushButton* Command1;  // "新增" / "取消新增": the mode
    QPushButton* Command3;  // 确定
    QPushButton* Command2;  // 删除
    QPushButton* Command4;  // 退出
    StatusBar* StatusBar1;
    QLabel* Label1;       // the hint

    void Form_Load() override;
    void Form_Activate() override;
    void Combo2_Click();
    void List1_Click();
    void Command1_Click();
    void Command3_Click();
    void Command2_Click();
    void Command4_Click();

private:
    void 建立控件();
    void 摆放控件();
    void 连接事件();
    void 车型列表();
    void 进入新增模式();
    void 清除标记();
    // The ID of the type selected in List1; throws when none is selected.
    qint64 选中ID() const;

    编辑模式 模式_;
    int 新增前行_ = -1;  // the type shown before new mode, shown again when it is cancelled
};
