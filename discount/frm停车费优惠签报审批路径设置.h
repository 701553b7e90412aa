#pragma once
// The approval routes of discount requests: each route covers a band of discount percentages and
// lists, in order, the positions that approve a request in that band. The route panel adds,
// renames and deletes routes; the step grid below the route list keeps a route's steps, with the
// department picked in a tree and the position from its current holders.
#include "common/EditMode.h"
#include "discount/RouteRows.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/PictureBox.h"
#include "platform/RowTable.h"
#include "platform/TreeView.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>

class frm停车费优惠签报审批路径设置 : public 窗体基类 {
public:
    frm停车费优惠签报审批路径设置();

    QLabel* Label1[12];        // captions; Label1(5) titles the route panel
    QComboBox* Combo1;         // the routes: "编号 名称"; item data ID (路径ID) and 编号 (路径编号)
    QPushButton* Command1;     // 编辑路径: shows the route panel
    FlexGrid* MSFlexGrid1;     // the selected route's steps (环节表_); row data and hidden last column: the step's ID
    QLineEdit* Text1[3];       // the step's order, department, position with its holder
    QPushButton* Command7[2];  // ↑, ↓
    QPushButton* Command6[2];  // open and close the department tree, the position list
    QPushButton* Command2;     // step 新增 / 取消: the step mode
    QPushButton* Command3;     // step 保存
    QPushButton* Command4;     // step 删除
    QPushButton* Command5;     // 退出
    TreeView* TreeView1;       // departments in service; key "$" + code, node data the code
    QListWidget* List1;        // current holders of the picked department's positions; item data 在岗人员项
    图片框* Picture1;          // the route panel, over the window below the route list
    图片框* Image1;            // its close mark
    QFrame* Shape1;            // its border around the route fields
    QLineEdit* Text2[4];       // route number, name, lower and upper bound
    QPushButton* Command8[4];  // route 新增 / 取消 (the route mode), 保存, 删除, 退出

    static constexpr int 路径ID = Qt::UserRole;
    static constexpr int 路径编号 = Qt::UserRole + 1;

    // Fills the step grid with the steps of the route selected in Combo1.
    void 路径刷新();
    // Inserts the route that the route panel shows.
    void 新增();
    // Updates the name and band of the selected route.
    void 保存();
    // Deletes the selected route with its steps once the user confirms.
    void 删除();
    // Fills the route list.
    void 刷新审批流程();
    // Fills the position list with the current holders of the department's positions.
    void 员工列表(const QString& 部门编号);

    void Form_Load() override;
    void Combo1_Click();
    void Command1_Click();
    void MSFlexGrid1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click(int Index);
    void Command7_Click(int Index);
    void Command8_Click(int Index);
    void Image1_Click();
    void TreeView1_NodeClick(TreeView::Node* Node);
    void List1_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    enum 列 { 序号列, 部门列, 岗位列, 审批人列, 标识列 };

    // A department or position picked from the tree, the list or a step, or typed by hand: its
    // code, the text the box shows, and for a position what the step's row shows of it.
    struct 选取 {
        QString 代号;
        QString 文本;
        QString 岗位文本;
        QString 审批人;
    };

    void 建立控件();
    void 建立路径面板();
    void 摆放控件();
    void 连接事件();
    void 摆放路径面板();
    void 摆放部门树();
    void 摆放岗位列表();

    void 部门树刷新();
    void 添加下级部门(const QString& 上级部门编号);
    void 路径选择();
    void 环节选择();
    void 进入新路径模式();
    void 进入新环节模式(int 序);
    void 显示路径面板();
    void 环节保存();
    void 环节删除();
    void 环节移动(int Index);
    void 组合框输入();
    // What the box stands for: the pick while the box shows the pick's text, else the text as
    // typed by hand (the code before its first blank, a holder in square brackets).
    static 选取 框选取(const std::optional<选取>& pick, const QLineEdit* box);
    // A bound as a number; a box that does not read as one is refused with a message naming it.
    static std::optional<金额> 百分数框(QLineEdit* box, const QString& name);
    // The ID and number of the selected route; nothing when none is selected.
    std::optional<审批路径项> 选中路径() const;

    QList<部门节点记录> 部门节点表;  // the departments the tree was built from
    编辑模式 路径模式_;
    编辑模式 环节模式_;
    std::optional<行表<审批环节行>> 环节表_;
    std::optional<选取> 部门选取_;
    std::optional<选取> 岗位选取_;
};
