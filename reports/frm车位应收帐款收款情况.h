#pragma once
// The receivable and collection status report: for one office, the checked garages and parking
// fee items and one period of a year, a row per payer with each month's amount due and how far
// it was collected, then totals and collection rates by amount and by households.
#include "common/Lookups.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/PictureBox.h"
#include "platform/RowTable.h"
#include "platform/StatusBar.h"
#include "platform/TreeView.h"
#include "reports/Rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <optional>

class frm车位应收帐款收款情况 : public 窗体基类 {
public:
    frm车位应收帐款收款情况();

    图片框* Picture5;        // the filter panel
    QLabel* Label3;          // its title
    QLabel* Label1[6] = {};  // 0 the report title, 1 "统计时段", 2 "统计年份", 5 "管理项目"
    QComboBox* Combo1;       // the office; item data GYD_DH
    QGroupBox* Frame2;       // "车库列表"
    QCheckBox* Check2;       // every garage
    TreeView* TreeView1;     // the office's garages
    图片框* Picture6;        // fee items and period, at the bottom of the filter panel
    QGroupBox* Frame3;       // "收费项目"
    QCheckBox* Check3;       // every node of the fee tree
    TreeView* TreeView2;     // root "X", the parking fee items
    QDateEdit* DTPicker1;    // the year
    QComboBox* Combo3;       // the period
    QCheckBox* Check1;       // "显示收款日期"
    图片框* Picture4;        // the report panel
    FlexGrid* Grid1;
    图片框* Picture1;        // the button bar
    QPushButton* Command1;   // 开始统计
    QPushButton* Command2;   // 导出Excel
    QPushButton* Command3;   // 退出
    图片框* Picture3;        // the wait panel
    QLabel* Label4;
    StatusBar* StatusBar1;

    void Form_Load() override;
    void Form_Activate() override;
    void Combo1_Click();
    void Check2_Click();
    void Check3_Click();
    void TreeView2_NodeCheck(TreeView::Node* node);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct 时段 {
        QString 名称;
        int 首月, 月数;
    };
    static const 时段 时段表[7];

    void 建立控件();
    void 摆放控件();
    void 连接事件();
    void 设最小尺寸();
    void Form_Resize();

    void 应收收款情况统计();
    // The grid cut to its header: the period's header string when one is chosen.
    void 重置表格(int period);
    // The typed rows of the period's columns.
    void 新报表(int period);
    void 写汇总行(int months);

    std::optional<行表<收款情况行>> 报表_;
    QHash<QString, QString> 项目名称_;  // DH -> XM of the fee tree's items
    // The run's accumulators: slots 1..12, and 0 for the whole period.
    struct 累计 {
        金额 应收, 已收;
        qint64 应收户数 = 0, 收款户数 = 0;
    };
    std::array<累计, 13> 累计_;
};

// The header string of a period (0 上半年 .. 6 第四季度).
QString 收款情况表头(int period);
