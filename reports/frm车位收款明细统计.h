#pragma once
// The receipt detail statistics: the parking-fee collections of one office between two days, by
// payment method, one row per registration, fee item and collection day, then the total.
#include "common/Lookups.h"
#include "platform/ControlArray.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/PictureBox.h"
#include "platform/RowTable.h"
#include "platform/StatusBar.h"
#include "platform/TreeView.h"
#include "reports/Rows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

class frm车位收款明细统计 : public 窗体基类 {
public:
    frm车位收款明细统计();

    QLabel* Label1[6] = {};      // 0 the report title, 1 "收费时段", 3 "收费项目", 4 "车库", 5 "管理项目"
    FlexGrid* GridMX;
    图片框* Picture1;            // the button bar
    QPushButton* Command1;       // 统计: the conditions panel
    QPushButton* Command2;       // 输出
    QPushButton* Command3;       // 退出
    图片框* Picture2;            // the conditions panel
    QLabel* Label2[2] = {};      // 0 the panel title, 1 "收款方式"
    QGroupBox* Frame1;
    QComboBox* Combo1;           // the office; item data GYD_DH
    TreeView* TreeView1;         // the office's garages
    TreeView* TreeView2;         // root "X", the parking fee items
    QDateEdit* DTPicker1;        // the first collection day
    QDateEdit* DTPicker2;        // the last collection day
    QComboBox* Combo2;           // "选择全部" or one payment method
    QGroupBox* Frame2;           // "排序"
    QRadioButton* Option1[2];    // 按车位编号, 按收款日期
    QPushButton* Command5;       // 确定
    QPushButton* Command4;       // 取消
    StatusBar* StatusBar1;

    void Form_Load() override;
    void Form_Activate() override;
    void Combo1_Click();
    void TreeView2_NodeCheck(TreeView::Node* node);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void GridMX_Click();

    // The rows listed: the data rows, then the total row.
    const 行表<收款明细行>& 明细表() const { return *明细表_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void 建立控件();
    void 建立条件面板();
    void 摆放控件();
    void 连接事件();
    void Form_Resize();
    void Picture1_Resize();

    void 收款明细统计(const 收款明细条件& c);

    std::optional<行表<收款明细行>> 明细表_;
};
