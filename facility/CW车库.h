#pragma once
// The garage window: the garages of each management office the user works for, with capacity,
// space-number prefix, default monthly fee item, the rate of registrations without a fixed space
// and the department-head flag for discount requests.
#include "common/EditMode.h"
#include "facility/SettingRows.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/RowTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>

class CW车库 : public 窗体基类 {
public:
    CW车库();

    QComboBox* Combo1;         // the office; item data: GYD_DH
    FlexGrid* MSFlexGrid1;     // the office's garages (车库表_); row data: 车库名.ID
    QLineEdit* Text3;          // 车库编号, locked while a saved garage is shown
    QLineEdit* Text5;          // 车位编号字
    QLineEdit* Text1;          // 车库名
    QLineEdit* Text4;          // 车位数: digits only
    QLineEdit* Text6;          // 月租收费项目: DH, a blank and XM; also typed
    QPushButton* Command3;     // opens and closes the fee-item list
    QListWidget* List1;        // the parking fee items, over the fields while open; item data: DH
    QLineEdit* Text7;          // 无固定车位收费标准
    QCheckBox* Check1;         // 月租调整项目主管初审
    QLineEdit* Text2;          // 说明
    QPushButton* Command2;     // "新增" / "取消新增": the mode
    QPushButton* Command1[3];  // 确定, 删除, 退出

    void Form_Load() override;
    void Combo1_Click();
    void MSFlexGrid1_Click();
    void Command2_Click();
    void Command3_Click();
    void List1_Click();
    void Command1_Click(int Index);
    void Text1_KeyPress(int& KeyAscii);
    void Text4_KeyPress(int& KeyAscii);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    enum 列 { 序号列, 编号列, 车库列, 车位数列, 编号字列, 收费项目列, 无固定标准列, 主管审批列, 说明列 };

    void 建立控件();
    void 摆放控件();
    void 连接事件();

    void 车库列表();
    void 保存();
    void 删除();
    // The garage as the fields describe it, saved with this ID, capacity and rate: the row
    // shows the fee item and the rate as typed.
    车库行 字段记录(qint64 id, int capacity, 金额 rate) const;
    void 进入新增模式();
    void 进入编辑模式();
    void 清空车库字段();
    void 摆放收费项目列表();

    编辑模式 模式_;
    std::optional<行表<车库行>> 车库表_;  // the rows of MSFlexGrid1
};
