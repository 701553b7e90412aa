#pragma once
// The approval window of discount requests: the requests waiting for the login's position by
// office, one request's sheet with its attachments and approval trail, approving and rejecting,
// and the requests the position has decided, with filters.
#include "discount/ApprovalRows.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/PictureBox.h"
#include "platform/RowTable.h"
#include "platform/TreeView.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

class frm停车费优惠签报审批 : public 窗体基类 {
public:
    static constexpr int 宽度 = 12960, 高度 = 8400;

    frm停车费优惠签报审批();

    // ---- the pending list ----
    QLabel* Label1[8] = {};     // captions: 0 the pending list, 1 附件, 2 审批意见, 3 签报文号, 4 拟稿人,
                                // 5 拟稿日期, 6 优惠开始日期, 7 事  由
    TreeView* TreeView2;

    // ---- the request sheet ----
    QLabel* Label2;             // the title line
    QLineEdit* Text3;           // 签报文号
    QLineEdit* Text5[2];        // 优惠开始日期 "YYYY年MM月", 拟稿日期
    QLineEdit* Text7;           // 拟稿人
    QLabel* Label4[11] = {};    // the captions of Text4, and "%"
    QLineEdit* Text4[10];       // garage, space, plate, holder, address, fee item, standard, current,
                                // new amount, percent
    QPlainTextEdit* Text1;      // 事由
    FlexGrid* MSFlexGrid3;      // attachments

    // ---- deciding ----
    QGroupBox* Frame1;          // "审批"
    QPlainTextEdit* Text2;      // the opinion
    图片框* Command3;           // approve: a green tick and 同意
    图片框* Command4;           // reject: a red cross and 不同意
    QPushButton* Command1;      // "查看已审批的记录"
    QPushButton* Command2;      // "关闭"
    QPushButton* Command10;     // "查看审批情况"

    // ---- the approval trail ----
    图片框* Picture3;
    QLabel* Label3;             // "审批情况"
    FlexGrid* MSFlexGrid2;
    QPushButton* Command11;     // "关闭窗口"

    // ---- the decided list ----
    图片框* Picture2;
    QLabel* Label5;             // "已审批的停车费优惠签报"
    图片框* Image1;             // its close mark
    TreeView* TreeView1;
    QGroupBox* Frame4;          // "列表条件"
    QCheckBox* Check1[3];       // 优惠开始日期, 优惠车辆牌照, 审批日期范围
    QLineEdit* Text6[5];        // start from, to; plate; decided from, to
    QPushButton* Command5[4];   // the calendars of Text6(0), (1), (3), (4)
    QPushButton* Command6;      // "刷新"
    QCalendarWidget* MonthView1;

    // ---- window state ----
    QHash<QString, 待审批项> 待审批表;  // the request nodes of TreeView2 by key
    QHash<QString, 已审批项> 已审批表;  // the request nodes of TreeView1 by key
    std::optional<QDate> 筛选日期[5];   // the dates of Text6(0), (1), (3), (4), picked in the calendar
    int 日历框 = -1;                    // the Text6 box the calendar fills
    QString 签报管理处;                 // the office of the request shown
    std::optional<签报记录> 签报;       // the request shown
    std::optional<double> 幅度;         // its percent as the percent box shows it, after a typed amount
    QList<审批路径步骤> 审批路径步骤表;
    std::optional<行表<附件行>> 附件表;
    std::optional<行表<审批行>> 审批表;

    // ---- public procedures ----
    // The step of the request shown that follows step 序: its 序, 部门 and 岗位 into the arguments.
    bool 继续审批(int& 序, QString& 部门, QString& 岗位);
    // The route for the percent shown (大于 <= x < 小于), as the request window builds it.
    bool 获取审批路径();
    bool 查找部门主管();
    void 已审批的签报列表();
    QString 显示收费项目(const QString& DH);
    void 签报列表();
    // Shows the request with that number on the sheet.
    void 显示签报单(const QString& 编号);

    // ---- handlers ----
    void Form_Load() override;
    void TreeView2_NodeClick(TreeView::Node* Node);
    void TreeView1_NodeClick(TreeView::Node* Node);
    void Command3_Click();
    void Command4_Click();
    void Command10_Click();
    void Command11_Click();
    void Command1_Click();
    void Command6_Click();
    void Image1_Click();
    void Command5_Click(int Index);
    void MonthView1_DateClick(const QDate& DateClicked);
    void MSFlexGrid3_Click();
    void MSFlexGrid3_DblClick();
    void Text4_Change(int Index);
    void Text4_KeyPress(int Index, int& KeyAscii);
    void Command2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void 画决定按钮(图片框* b);
    void 建立控件();
    void 建立签报单();
    void 建立审批面板();
    void 建立已审批面板();
    void 摆放控件();
    void 连接事件();

    void 清空签报单();
    void 打开附件();
    // Records the decision on the selected pending request, then keeps the list up.
    void 决定(bool 同意);
    void 整理列表(TreeView::Node* decided);
    已审批条件 筛选条件() const;
};
