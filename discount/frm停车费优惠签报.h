#pragma once
// The parking-fee discount request window: an office's requests by state on the left, the
// request sheet on the right with the registration picked in the owner picker, its fee item, the
// standard and current amounts, the new amount and the discount in percent.
#include "common/GarageList.h"
#include "discount/RequestRows.h"
#include "discount/frm停车费优惠签报状态.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/PictureBox.h"
#include "platform/RowTable.h"
#include "platform/StatusBar.h"
#include "platform/TreeView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

class frm停车费优惠签报 : public 窗体基类 {
public:
    // The client area, in twips.
    static constexpr int 宽度 = 12960, 高度 = 8880;

    frm停车费优惠签报();

    // ---- the offices and the status tree ----
    QLabel* Label3[4];          // "项目楼盘", "审批情况", "车主选择", "车库"
    QComboBox* Combo1;          // the office; item data GYD_DH
    QLabel* Label1[26] = {};    // the captions; used: 0-9, 12-15, 18-21, 25
    TreeView* TreeView2;        // the office's requests by state
    QGroupBox* Frame5;
    QComboBox* Combo4;          // the list range
    QLineEdit* Text14;          // a year-month "YYYYMM" for "自定义年月"
    QPushButton* Command13;     // "刷新"

    // ---- the request sheet ----
    QGroupBox* Frame2;
    图片框* Picture1;           // the title strip
    QLabel* Label2;             // the state label, kept by 模式
    QLineEdit* Text3;           // the request number (read-only)
    QLabel* Label5;
    QDateEdit* DTPicker2;       // 优惠开始日期
    QGroupBox* Frame3;
    QLabel* Label4;             // "车位"
    QLineEdit* Text4[10];       // garage, space, plate, holder, address, fee item, standard, current,
                                // new amount (typed), percent
    QPlainTextEdit* Text1;      // 事由
    FlexGrid* MSFlexGrid3;      // attachments
    QPushButton* Command3;      // "添加附件"
    QPushButton* Command7;      // "删除附件"
    QLabel* Label7;
    QLineEdit* Text7;           // 拟稿人 (read-only)
    QLabel* Label8;
    QDateEdit* DTPicker1;       // 拟稿日期
    QFrame* Shape1[3] = {};     // used: 2, the frame of the void stamp Label1(18)
    QListWidget* List1;         // the registration's fee items, below the fee item box; item data 收费项目行
    QPushButton* Command5;      // shows and hides List1

    // ---- the buttons along the bottom ----
    QPushButton* Command8;      // "新签报"
    QPushButton* Command1;      // "保存"
    QPushButton* Command4;      // "提交发送"
    QPushButton* Command9;      // "作废"
    QPushButton* Command12;     // "数据处理"
    QPushButton* Command10;     // "查看审批情况"
    QPushButton* Command2;      // "关闭"

    // ---- the owner picker ----
    图片框* Picture2;
    图片框* Image5;             // its close mark
    QComboBox* Combo6;          // the office's garages; item data the garage (车库项)
    TreeView* TreeView1;        // the chosen garage's active registrations; node data 车主登记项
    QLineEdit* Text2;           // the plate searched
    QPushButton* Command15;     // "搜索"
    QPushButton* Command14;     // "确定"

    // ---- the approval trail ----
    图片框* Picture3;
    FlexGrid* MSFlexGrid2;
    QPushButton* Command11;     // "关闭窗口"

    StatusBar* StatusBar1;      // name, department, position

    // ---- window state ----
    QString 管理处;                      // the office whose garages and requests are loaded; empty: none
    QList<车库项> 车库表;                // the office's garages, where a stored request's garage is found
    int 车主车库 = -1;                   // the item of Combo6 whose garage TreeView1 lists
    qint64 候选登记ID = 0;               // picked in the owner picker; 确定 loads it
    std::optional<签报登记> 登记;        // the registration the sheet shows: picked (确定), or that of
                                         // the unsubmitted request shown
    std::optional<签报车位> 车位;        // the registration part the sheet shows (boxes 0 to 4)
    std::optional<收费项目行> 收费项目;  // the item the fee item box shows
    std::optional<签报标准> 标准;        // its standard and current rates (boxes 6 and 7)
    签报单模式 模式;                     // what the sheet holds, with Label2 in step
    std::optional<行表<附件行>> 附件表;  // MSFlexGrid3
    std::optional<行表<审批行>> 审批表;  // MSFlexGrid2
    // The request nodes of TreeView2 by key: the request's number and the node's text.
    struct 签报节点 {
        QString 编号;
        QString 文本;
    };
    QHash<QString, 签报节点> 签报节点表;
    // The steps built by 获取审批路径; entry 0 decides first.
    QList<审批路径步骤> 审批路径步骤表;

    // The garage chosen in Combo6; none when no garage is chosen.
    std::optional<车库项> 当前车库() const;

    // ---- public procedures ----
    // Lists the active registrations of garage CK of office GLC in the owner tree.
    void 登记信息列表(const QString& GLC, const QString& CK);
    // "DH XM" of the fee item, as the fee item box shows it; empty for an unknown code.
    QString 显示收费项目(const QString& DH);
    // Builds the status tree of the office's requests.
    void 签报列表();
    // Shows the request of the tree key CS ("Y|编号" or "Z|编号") on the sheet.
    void 显示签报单(const QString& CS);
    // Builds 审批路径步骤表 for the saved request shown, from its stored percent and garage; false
    // (with its message shown) when it cannot be submitted.
    bool 获取审批路径();
    // Puts the step of the office's department head into entry 0; false when it has none.
    bool 查找部门主管();

    // ---- handlers ----
    void Form_Load() override;
    void Combo1_Click();
    void Combo4_Click();
    void Command13_Click();
    void Command8_Click();
    void Combo6_Click();
    void TreeView1_NodeClick(TreeView::Node* Node);
    void Command15_Click();
    void Command14_Click();
    void Image5_Click();
    void Command11_Click();
    void Command2_Click();
    void Command5_Click();
    void List1_Click();
    void Text4_Change(int Index);
    void Text4_KeyPress(int Index, int& KeyAscii);
    void Command1_Click();
    void Command3_Click();
    void Command7_Click();
    void MSFlexGrid3_Click();
    void MSFlexGrid3_DblClick();
    void TreeView2_NodeClick(TreeView::Node* Node);
    void Command9_Click();
    void Command4_Click();
    void Command10_Click();
    void Command12_Click();

    // Empties the sheet's boxes, the search text, the reason and the state label, sets both dates
    // to today and hides the void stamp.
    void 清空签报单();

protected:
    bool event(QEvent* e) override;

private:
    void 建立控件();
    void 建立签报单控件();
    void 建立表格();
    void 建立车主面板();
    void 建立审批面板();
    void 摆放控件();
    QWidget* 左栏();
    QGroupBox* 签报单();
    QGroupBox* 登记与收费();
    void 连接事件();

    void 管理处列表();
    void 员工授权部门列表();
    // The registration's fee items into the drop list, none chosen.
    void 填收费项目列表(const QList<收费项目行>& items);
    // Empties the drop list and the amounts kept with it.
    void 清空收费项目列表();
    void 摆放收费项目列表();
    // The registration part into the sheet's boxes and 车位.
    void 显示车位(const 签报车位& 值);
    // Opens the attachment of the grid's current row.
    void 打开附件();
    // After a save or a void that found the request submitted or voided meanwhile.
    void 已被改动(const QString& 消息);
    // What the user can change on the sheet of a saved request, to tell unsaved changes.
    struct 签报单内容 {
        QString 事由, 收费项目, 优惠后金额;
        QDate 开始日期;
        bool 新附件 = false;
        bool operator==(const 签报单内容&) const = default;
    };
    签报单内容 当前内容() const;
    签报单内容 已存内容;
    // The fee item's standard monthly rate, with the text the standard box shows.
    std::pair<金额, QString> 收费标准(const 收费项目行& item) const;
};

// The pictures of the window's trees, numbered from 1: an office, a folder, a request, a person,
// the voided, in-approval, rejected, approved and applied states, and a voided request.
QList<QIcon> 签报图片列表();
