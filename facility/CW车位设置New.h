#pragma once
// The space-setting window: an office's garages, the spaces of the chosen garage as a coloured
// map, and floating panels over it: a space's information, its edit panel with the holder
// history, the holder settlement, the batch copy, the category editor and the holder-record list.
#include "common/EditMode.h"
#include "common/SpaceMap.h"
#include "facility/SpaceRows.h"
#include "platform/FlexGrid.h"
#include "platform/Panels.h"
#include "platform/Forms.h"
#include "platform/PictureBox.h"
#include "platform/RowTable.h"
#include "platform/StatusBar.h"
#include "platform/TreeView.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

// One map cell: the space drawn in it.
struct 车位图记录 {
    qint32 ID = 0;     // 车位说明表.ID; 0 when no space row has the cell's number
    QString 车位名称;  // empty when NULL
    QString 车位编号;  // empty when the cell has no space row
};

class CW车位设置New : public 窗体基类 {
public:
    CW车位设置New();

    // ---- top bar ----
    图片框* Picture9;
    QLabel* Label2[2];         // "管理项目" (top bar), "车库名"
    QComboBox* Combo1_0;       // Combo1(0): the office; item data GYD_DH
    图片框* Label8;            // "编辑产权类别": opens and closes the category editor
    QLabel* Label1[24] = {};   // used: 12–15 (settlement), 19 (category editor), 20 (top bar), 23 (record list)
    QList<QLabel*> Label6;     // the legend: Label6(0) "产权不明确", then one per category
    QPushButton* Command22;    // "登记一览表"
    QPushButton* Command10;    // "退出"

    // ---- the map ----
    QCheckBox* Check4;         // "按车位名称显示"
    QLabel* Label5[2];         // "车库车位平面图", the garage's number prefix
    QListWidget* Combo1_1;     // Combo1(1): the garages of the office, a list that is always open; items carry
                               // the garage's code and name (车库编号角色, 车库名角色)
    FlexGrid* MSFlexGrid1;     // the space map
    图片框* Image1;            // the marker of the clicked cell
    TreeView* TreeView1;       // owners of the office, to pick a holder
    QCalendarWidget* MonthView1;
    StatusBar* StatusBar1;

    // ---- information pop-up ----
    图片框* Picture1;
    QLabel* Label3;
    图片框* Picture2;          // close icon
    QPlainTextEdit* Text2;
    QPushButton* Command9;     // "车位信息修改"
    QPushButton* Command11;    // "关闭"

    // ---- edit panel of a space and its holder ----
    图片框* Picture8;
    QLineEdit* Text1[4];       // 车位编号, 位置说明, 车位名称, 停车费收费标准
    QComboBox* Combo2;         // 车型
    QComboBox* ImageCombo1;    // 产权类别; item data: its colour
    图片框* Picture4;          // the category's colour
    QCheckBox* Check1;         // "产权人自用"
    QComboBox* Combo3;         // 收费项目: DH, a blank and XM; also typed
    QLineEdit* Text4;          // 金额
    QLineEdit* Text6;          // 产权人
    QPushButton* Command7;     // opens the owner tree
    QLineEdit* Text5;          // 车牌号
    QLineEdit* Text7;          // 拥有日期, through the calendar
    QPushButton* Command12;
    QLineEdit* Text8;          // 计费日期, through the calendar
    QPushButton* Command13;
    QLineEdit* Text12;         // 结账日期, through the calendar
    QPushButton* Command18;
    QLineEdit* Text13;         // 联系电话
    QDateEdit* DTPicker1;      // 调整日期
    QPushButton* Command8;     // "新产权人" / "取消": the holder mode
    QPushButton* Command1[3];  // 输出一栏表 (record list), 删除, 确定
    QPushButton* Command16;    // "结账"
    QPushButton* Command17;    // "结账确定"
    QPushButton* Command6;     // "全车库统一收费标准"
    QPushButton* Command19;    // "产权类别": saves the space alone
    QPushButton* Command2;     // "车位产权复制"
    图片框* Label7[2];         // the tabs "车位变更信息", "车位应收账"
    FlexGrid* MSFlexGrid3;     // holder history (产权期表)
    FlexGrid* MSFlexGrid5;     // the holder's receivables (应收表)
    图片框* Image2[4];         // close icons: edit panel, category editor, settlement, batch copy

    // ---- holder settlement ----
    图片框* Picture7;
    FlexGrid* MSFlexGrid4;     // receivables with what the settlement does to each (结账表)
    QLineEdit* Text11[3];      // 应收, 应退, 应收合计
    QCheckBox* Check6;         // "不做清账处理"
    QPushButton* Command20;    // "取消结账"

    // ---- batch copy ----
    图片框* Picture5;
    QLabel* Label4[2];         // title "车位产权复制", note
    QLineEdit* Text9;          // 起始车位
    QLineEdit* Text10;         // 终止车位
    QCheckBox* Check3;         // "只复制产权类别"
    QCheckBox* Check5;         // "忽略已有类别"
    QPushButton* Command14;    // "确定"
    QPushButton* Command15;    // "取消"

    // ---- category editor ----
    图片框* Picture3;
    FlexGrid* MSFlexGrid2;     // categories (类别表)
    QLabel* Label9;
    QLineEdit* Text3;          // 类别
    QGroupBox* Frame2;         // "颜色选择"
    QRadioButton* Option1[7];  // the seven colours
    static constexpr qint64 色块颜色[7] = {12632319, 12640511, 12648447, 12648384, 16777152, 16761024, 16761087};
    QCheckBox* Check2;         // "显示"
    QPushButton* Command3;     // "新增" / "取消新增"
    QPushButton* Command4;     // "保存"
    QPushButton* Command5;     // "删除"

    // ---- holder-record list ----
    图片框* Picture6;
    FlexGrid* MSFlexGrid6;     // the holder records of the garage (一览表)
    QCheckBox* Check7;         // "显示已结账信息"
    QPushButton* Command21;    // "退出"

    // ---- window state ----
    // The keys of the space chosen on the map.
    struct 所选车位记录 {
        qint64 车位ID = 0;      // its 车位说明表.ID; 0 for a cell without a space row
        qint64 产权人ID = 0;    // its 产权人ID: the holder record the panel shows
        qint64 业主ZH_ID = 0;   // the picked owner's ZH_ID; 0 for a typed holder
        QString 载入产权人;     // holder name and phone as loaded: a save that changes them
        QString 载入联系电话;   // reports a holder change
        QColor 类别颜色;        // the chosen category's colour, as Picture4 shows it
    } 所选车位;
    enum { 车库编号角色 = Qt::UserRole, 车库名角色 };
    QList<车位图记录> 车位图记录表;      // the cells of the drawn map, index row × columns + column
    qint16 车库容量 = 0;                 // 容量 of the drawn garage, 0 when it was not found
    车位图格局 车位图格局_;              // the cells of the drawn map
    enum 日历目标 { 无目标 = 0, 拥有日期 = 7, 计费日期 = 8, 结账日期 = 12 };
    int 日历目标 = 无目标;               // the field a date click of the calendar fills

    // The records the grids show.
    std::optional<行表<产权类别记录>> 类别表;    // MSFlexGrid2
    std::optional<行表<产权期记录>> 产权期表;    // MSFlexGrid3
    std::optional<行表<结账行>> 结账表;          // MSFlexGrid4
    std::optional<行表<产权人应收>> 应收表;      // MSFlexGrid5
    std::optional<行表<车位产权一览行>> 一览表;  // MSFlexGrid6

    void 显示产权颜色();
    // Places the legend's category labels right of Label6(0), narrower where the designed size
    // would run under 登记一览表; those that do not fit even so are hidden.
    void 摆放图例();
    // Checks the edit panel before a save; shows the first failing check's message.
    bool CheckData();
    // Rebuilds the owner tree of the chosen office.
    void 业主列表();
    // Refills the category grid and the edit panel's category chooser.
    void 产权类别列表();

    void Form_Load() override;
    void Form_Activate() override;
    void Combo1_Click(int Index);
    void Check4_Click();
    void Command10_Click();
    void Command11_Click();
    void Picture2_Click();
    void MSFlexGrid1_Scroll();
    void Image2_Click(int Index);
    void Image2_MouseDown(int Index);
    void Image2_MouseUp(int Index);
    void Command12_Click();
    void Command13_Click();
    void Command18_Click();
    void MonthView1_DateClick(const QDate& DateClicked);
    void Picture8_MouseDown(int x, int y);
    void Picture8_MouseMove(int x, int y);
    void Picture8_MouseUp();
    void Picture7_MouseDown(int x, int y);
    void Picture7_MouseMove(int x, int y);
    void Picture7_MouseUp();
    // the category editor
    void Label8_Click();
    void Label8_MouseDown();
    void Label8_MouseUp();
    void MSFlexGrid2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void ImageCombo1_Click();
    // a cell of the map
    void MSFlexGrid1_Click();
    // the edit panel
    void Command9_Click();
    void Label7_Click(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Combo2_KeyPress(int& KeyAscii);
    void MSFlexGrid3_Click();
    void Text6_Change();
    void Command7_Click();
    void Command8_Click();
    void TreeView1_Collapse(TreeView::Node* Node);
    void TreeView1_Expand(TreeView::Node* Node);
    void TreeView1_DblClick();
    void Command1_Click(int Index);
    void Command19_Click();
    void Command6_Click();
    void Command16_Click();
    void Command17_Click();
    void Command20_Click();
    // the holder-record list, the delete of a holder record, the batch copy
    void Command22_Click();
    void Check7_Click();
    void Command21_Click();
    void Picture6_Resize();
    void Command2_Click();
    void Command14_Click();
    void Command15_Click();
    void Text10_KeyPress(int& KeyAscii);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void 建立控件();
    void 建立顶栏();
    void 建立信息窗();
    void 建立编辑面板();
    void 建立结账面板();
    void 建立复制面板();
    void 建立类别面板();
    void 建立登记一览表();
    void 摆放控件();
    void 连接事件();

    void 显示车位平面图();
    // Another office or garage: the panels of the space shown, the marker and the owner tree
    // close, and the drawn cells and the space's keys are forgotten.
    void 离开车库();
    // Whether a garage is chosen in the list; when none is, says so.
    bool 已选车库();
    // The code and name of the garage chosen in the garage list; empty when none is chosen.
    QString 选中车库编号() const;
    QString 选中车库名() const;
    // The space number of map cell index: its space's, else the number the cell is drawn with.
    QString 格车位号(qsizetype index) const;
    // Picture4 and the colour a save or copy paints the map with.
    void 显示类别颜色(const QColor& colour);
    void 产权人应收列表(qint64 车位产权ID);
    void 保存车位和产权人();
    // Puts a space row into the cell record its number places it in, so that the uniform rate
    // and the batch copy reach it before the map is drawn again.
    void 登记车位格(const QString& 车位编号, qint64 ID, const QString& 车位名称);
    // The map's current cell shows the space number on the chosen category's colour.
    void 画当前格();
    // Another client changed or deleted a row this handler read: nothing was written.
    void 报告记录已变();
    void 打开结账(int r);
    void 产权登记列表();
    void 删除产权人();
    void 输出一栏表();
    void 结账应收列表();
    // A date changed after labelling: the labels and totals go and 结账确定 waits for 结账.
    void 清除结账标签();
    // A confirmation refused over rows changed since labelling: the receivables as they are now,
    // unlabelled, waiting for 结账 again.
    void 重新结账();
    void 显示标签页(int index);
    void 布局();
    void 设最小尺寸();
    void 打开日历(QLineEdit* field, int target);

    // The row tables of the grids, built with their columns once the grids exist.
    void 建立类别表();
    void 建立产权期表();
    void 建立结账表();
    void 建立一览表();
    // The fee item of a holder period as the history shows it: the whole Combo3 item of its code
    // (empty when none), or the code alone in a row refilled by a save.
    QString 收费项目文本(const 产权期记录& period) const;

    编辑模式 产权人模式_;  // new-holder mode shows "取消"
    编辑模式 类别模式_;
    enum 类别列 { 类别序号列, 类别名列, 类别颜色列, 类别显示列 };
    qint64 当前类别ID_ = 0;  // the category a save in edit mode writes; 0: none
    void 清空类别字段();
    int 选中色块() const;
    // An owner node of the owner tree, by its key.
    struct 业主节点 {
        qint64 ZH_ID = 0;
        QString 产权人文本;  // building, room, "室 " and the owner's name
        bool 已迁出 = false;
    };
    QHash<QString, 业主节点> 业主节点表_;
    面板拖动 拖动_;  // the edit or settlement panel
};
