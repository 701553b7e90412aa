#pragma once
// The parking-lot link window: for each garage, the connection data of its outside parking-lot
// system (车库接口设置), and the kinds of parking-lot systems with the port of each kind's agent
// (停车场系统名称). The cashier's white-list upload reads both tables.
#include "common/EditMode.h"
#include "facility/SettingRows.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/RowTable.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

class frm停车场系统接口设置 : public 窗体基类 {
public:
    frm停车场系统接口设置();

    QLabel* Label1;            // "接口一览表"
    FlexGrid* MSFlexGrid1;     // the links (链接表_); row data: 车库接口设置.ID
    // 新增, 保存 (edit panel), 删除, 退出, 取消 (edit panel), 修改
    QPushButton* Command1[6];

    QGroupBox* Frame1;         // the edit panel: a new link, or the one 修改 opened
    QComboBox* Combo2[3];      // office (data: GYD_DH), garage (data: 车库名.ID), kind (data: its name)
    QPushButton* Command2;     // 编辑: opens the kinds panel
    QLineEdit* Text1[4];       // 服务器, 数据库, 用户名, 口令 (masked)

    QGroupBox* Frame2;         // the kinds panel
    FlexGrid* MSFlexGrid2;     // the kinds (种类表_); row data: 停车场系统名称.ID
    QLineEdit* Text2[3];       // 名称, 说明 (the agent's port), 接口
    QPushButton* Command3[4];  // "添加" / "取消" (the panel's mode), 保存, 删除, 退出

    void 新增();
    // False when the link is gone (another desk removed it): nothing was written.
    [[nodiscard]] bool 更新();
    void 刷新接口数据();
    void 刷新停车场系统名称();
    void 刷新车库();

    void Form_Load() override;
    void Combo2_Click(int Index);
    void MSFlexGrid1_Click();
    void Command1_Click(int Index);
    void Command2_Click();
    void MSFlexGrid2_Click();
    void Command3_Click(int Index);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void 建立控件();
    void 摆放控件();
    void 连接事件();
    void 保存();
    void 修改();
    void 保存种类();
    void 删除种类();
    void 隐藏面板();
    void 显示面板(QGroupBox* panel);
    void 摆放面板();
    void 种类浏览模式();
    // Refuses a ";" in the connection fields (it would split the connection text sent to the
    // agent): says which field, focuses it and returns false.
    bool 连接字段可用();

    std::optional<行表<链接行>> 链接表_;          // the rows of MSFlexGrid1
    std::optional<行表<停车场系统行>> 种类表_;    // the rows of MSFlexGrid2
    编辑模式 面板模式_;            // the edit panel: adding a link, or changing 修改中链接ID_
    编辑模式 种类模式_;            // the kinds panel: "添加" / "取消"
    qint64 修改中链接ID_ = 0;  // the link the edit panel shows, fixed when 修改 opens it
    std::optional<停车场系统行> 选中种类_;  // the kind the kinds panel shows, fixed when it is clicked
};
