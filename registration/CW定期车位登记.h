#pragma once
// The periodic registration window: an office's garages, the chosen garage as an occupancy map
// (its numbered spaces coloured by the legend, its registrations without a fixed space below),
// and the panels laid over the map that register, change and cancel parkers.
#include "common/GarageList.h"
#include "common/EditMode.h"
#include "common/Lookups.h"
#include "common/Money.h"
#include "common/ReceivableList.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Panels.h"
#include "platform/PictureBox.h"
#include "platform/RowTable.h"
#include "platform/StatusBar.h"
#include "registration/CW地址检索.h"
#include "registration/Rows.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QStringList>
#include <optional>

// The garage of a garage list item.
using 车库记录 = 车库项;

class CW定期车位登记 : public 窗体基类 {
public:
    // The left edge of the space history and receivables in the registration panel, in twips.
    static constexpr int 变更列表左 = 9390;

    CW定期车位登记();

    // ---- the frame ----
    QLabel* Label3[6];         // 管理项目, 车库名, the registration panel's title, the information
                               // panel's title, the map's title, 单元格尺寸：宽
    QComboBox* Combo2[2];      // the office (item data GYD_DH), the garage (item data 车库名.ID)
    QLabel* Label2[5];         // the legend; its back colours are the map's palette
    QLabel* Label4[6] = {};    // 0, 1 the map's counters; 2 to 5 on the copy panel
    QLineEdit* Text5;          // cell width in twips, taken at the next draw
    QCheckBox* Check2;         // "按车位名称显示"
    QPushButton* Command10;    // "登记一览表"
    QPushButton* Command3;     // "非固定车位登记"
    QPushButton* Command9;     // "退出"
    FlexGrid* MSFlexGrid2;     // the map: no fixed rows, every cell a space
    StatusBar* StatusBar1;

    // ---- the information panel and the marker of the clicked cell ----
    图片框* Picture1;
    图片框* Picture2;          // close picture
    QPlainTextEdit* Text2;
    QPushButton* Command6;     // "登记" / "注销/查看"
    QPushButton* Command7;     // "关闭"
    图片框* Image1;

    // ---- the registration panel ----
    图片框* Picture3;
    图片框* Image2[1];         // close picture
    图片框* Picture5;          // close picture
    QLineEdit* Text1[11];      // 停车证编号, 车牌号, 车主姓名, 联系电话, 身份证号, 车主地址, 登记日期, 备注,
                               // 车位编号, 联系人, 名称
    QPushButton* Command1[4] = {};  // 0 "登记"/"修改", 2 "关闭", 3 "注销" on the panel; 1 "输出一览表"
    QPushButton* Command2;     // "…": the owner or customer picker
    QPushButton* Command12;    // shows and hides the calendar
    QCalendarWidget* MonthView1;
    QComboBox* Combo1;         // 车型
    QComboBox* Combo3;         // 车主类型: the user types of the chosen office
    QGroupBox* Frame2;         // "收费设置"
    FlexGrid* MSFlexGrid3;     // fee rows
    QListWidget* List2;        // the parking fee items in force; item data DH
    QPushButton* Command8;     // the item button over the current item cell
    QLineEdit* Text3;          // the amount editor over the current amount cell
    QPushButton* Command5;     // "删除收费标准"
    QPushButton* Command4;     // "调整收费标准"
    QLabel* Label1[13] = {};   // used: 11 (the fee frame), 12 (the registration list)
    QDateEdit* DTPicker1;      // the end date of a fee row
    图片框* Label7[2];         // the tabs "车位变更信息", "车位应收账"
    FlexGrid* MSFlexGrid6;     // the space's registrations
    FlexGrid* MSFlexGrid7;     // the registration's receivables

    // ---- the registration list ----
    图片框* Picture4;
    FlexGrid* MSFlexGrid1;
    QLabel* Label5;            // "收费金额筛选"
    QComboBox* Combo4;         // "全部" and the amounts of fee rows, each carrying its 金额
    QPushButton* Command11;    // "退出"

    // ---- the fee copy, the vehicle groups, the customer picker ----
    图片框* Picture6;
    图片框* Picture7;          // close picture of the fee copy
    图片框* Picture8;
    图片框* Picture10;         // close picture of the vehicle groups
    图片框* Picture9;

    // ---- window state ----
    // The garages of the chosen office; each garage list item carries its ID.
    QList<车库记录> 车库表;
    // The drawn map. A cell at row r and column c has the index r × columns + c.
    int 平面图末行 = 0;              // the last numbered row
    int 车位容量 = 0;                // 容量 of the drawn garage
    bool 平面图按名称 = false;       // the space cells show their names (Check2 at the draw)
    QList<qint64> 单元登记ID数组;    // per cell: the 登记ID of the let space drawn there, else 0
    QList<车位记录> 车位记录数组;    // per cell up to the last one filled
    // The space last clicked, for its history.
    QString 选中管理处, 选中车库编号, 选中车位编号;
    // The registration the panel shows, filled by a cell click or by opening without a space.
    struct 面板登记 {
        qint64 登记ID = 0;     // 0 for a new registration
        qint64 ZH_ID = 0;      // the owner's; 0 for none
        QString 车主编号;      // ZL_ID as text, or 客户编号 when there is no ZL_ID
        QString 车位车型;      // the space's own vehicle type, against which saving checks
        QString 链接类型;      // the user type under which the two links were loaded or picked
        std::optional<QString> 选取姓名;  // the name a picker put into the name box with its link
        车位记录 原登记;       // the registration as the panel was filled with it
    } 面板;
    // What Command6 opens, kept in step with its caption: a new registration on the clicked
    // space ("登记") or the registration shown ("注销/查看").
    编辑模式 信息窗模式;
    // The panel's mode, kept in step with Command1(0): adding ("登记") or changing ("修改").
    编辑模式 登记模式;
    // Fixed fee rows: their item, their amount may not be changed.
    bool 项目锁定 = false, 金额锁定 = false;
    // An item picked or an amount typed on a fee row and not saved yet. The row shows it until
    // it is saved, refused or left.
    struct 收费编辑 {
        int 行 = -1;
        std::optional<收费项目项> 项目;
        std::optional<金额> 实收金额;
    } 收费待存;
    // A fee row was chosen since the last one was ended: only then may 删除收费标准 end one.
    bool 收费行已选 = false;
    bool 可签报优惠 = false;         // the login may use the discount request window
    面板拖动 拖动_;  // the registration panel
    // Whether the information panel stands beside a clicked cell, so that closing the
    // registration panel shows it again.
    bool 信息窗在格旁 = false;

    // The office code of the chosen office item, the garage of the chosen garage item; empty
    // (none) when nothing is chosen.
    QString 当前管理处() const;
    const 车库记录* 当前车库() const;
    // The record of the map's current cell; none outside the records.
    const 车位记录* 当前格记录() const;

    // ---- the grids' rows ----
    std::optional<行表<登记收费行>> 收费表;     // MSFlexGrid3; the last row is the entry row
    std::optional<行表<车位变更行>> 变更表;     // MSFlexGrid6
    std::optional<行表<应收记录>> 应收表;       // MSFlexGrid7
    std::optional<行表<登记一览行>> 一览表;     // MSFlexGrid1
    std::optional<行表<分组车牌行>> 分组表;     // MSFlexGrid5; the last row is the entry row
    std::optional<行表<客户行>> 客户表;         // MSFlexGrid4

    void Form_Load() override;
    void Form_Activate() override;
    void Combo2_Click(int Index);
    void Check2_Click();
    void Command9_Click();
    void Picture2_Click();
    void Command7_Click();
    void Image2_Click(int Index);
    void Picture5_Click();
    void Picture7_Click();
    void MSFlexGrid2_Click();
    void Command6_Click();
    void Command3_Click();
    void Command1_Click(int Index);
    void Command12_Click();
    void MonthView1_DateClick(const QDate& DateClicked);
    void Text1_GotFocus(int Index);
    // The user typed in a box: a name typed over a picked one drops the picked links.
    void Text1_Change(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Picture3_MouseDown(int Button, int X, int Y);
    void Picture3_MouseMove(int Button, int X, int Y);
    void Picture3_MouseUp(int Button, int X, int Y);
    void MSFlexGrid3_Click();
    void Command8_Click();
    void List2_DblClick();
    void Text3_KeyPress(int& KeyAscii);
    void Command5_Click();
    void Command4_Click();
    // Saves the fee grid's current row for the registration shown; false when it was refused.
    bool 保存收费项目();

    // ---- the space's history, the registration's receivables and the registration list ----
    QCheckBox* Check1;         // "显示已注销信息": the list shows cancelled registrations too
    bool 一览表填充中 = false;  // a refill of the list is under way; another does not start
    QString 应收车主;           // the name box when the receivables were loaded, shown on each
    // The registrations of the space last clicked, oldest first.
    void 车位变更信息列表();
    // The receivables of the panel's registration for the fee items it pays now.
    void 登记应收列表();
    void 清空变更与应收列表();
    void Label7_Click(int Index);
    void MSFlexGrid6_Click();
    void Command10_Click();
    // The chosen garage's registrations, one row per current fee row, by the amount filter.
    void 车位登记列表();
    void Check1_Click();
    void Combo4_Click();
    void Command11_Click();
    void 输出登记一览表();
    void 连接列表事件();

    // ---- the owner and customer pickers ----
    // Picture9, the customer picker: the customers, a search box and the two sort orders.
    FlexGrid* MSFlexGrid4;         // 序, 客户编号, 客户名称
    QLineEdit* Text4;              // the name searched; completed to the first name it begins
    QRadioButton* Option1[2];      // "按编号排序", "按名称排序"
    QPushButton* Command24;        // "确定"
    QPushButton* Command25;        // "关闭"
    QString 客户匹配编号;          // the code of the customer last matched or clicked
    void Combo3_Click();
    void Command2_Click();
    // Refills the customer list, by name when PX is true, else by code.
    void 客户列表(bool PX);
    void Option1_Click(int Index);
    void Text4_Change();
    void MSFlexGrid4_Click();
    void Command24_Click();
    void Command25_Click();
    // The customer 确定 takes: the name searched, with the code last matched or clicked; none
    // when no listed customer has exactly that name.
    struct 客户选择 {
        QString 客户编号;
        QString 客户名称;
    };
    std::optional<客户选择> 选中客户() const;
    // The registration panel takes what a picker gave: a customer, or a room of the estate.
    void 取客户(const 客户选择& c);
    void 取地址(const 地址检索结果& r);
    // The owner key and the customer link dropped, with the name they were picked with.
    void 放弃链接();
    // Builds Picture9's controls and connects them and the picker button's.
    void 建立客户面板();
    bool 客户搜索中 = false;       // the search's own completion of the text is not searched again

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void 建立控件();
    void 建立信息窗();
    void 建立登记面板();
    QGridLayout* 登记字段();
    void 建立登记一览表();
    void 建立其他面板();
    void 摆放控件();
    void 连接事件();
    void Form_Resize();
    void Picture4_Resize();

    void 选择管理处();
    void 收费金额列表();
    void 清除登记信息();
    void 关闭登记面板();
    void 车位登记平面图();
    // The text of the map cell of that index: its space's number or name, a registration's ID,
    // or the number of a cell within the capacity.
    QString 格文本(int index) const;
    void 填登记字段(const 车位记录& r, bool free);
    void 新收费首行(const QString& 默认项目, 金额 rate);
    // Fee row r as the grid shows it: its record with what is pending on it.
    登记收费行 收费行显示(int r) const;
    // Drops what is pending and shows its row as saved again.
    void 放弃收费待存();
    // Shows ">" in the number cell of the current fee row.
    void 标记当前收费行();
    void 显示登记面板();
    void 布置登记面板();  // its place and inner layout, kept when the window is resized
    void 摆放变更列表();
    void 设最小尺寸();
    void 新车主登记();
    QRect 收费格位置() const;
    QSqlRecord 写入新登记(qint64& 收费行ID);
    void 显示新登记(const QSqlRecord& row, qint64 收费行ID);

    // ---- copying the fee items to the registrations of a range of spaces ----
public:
    QPushButton* Command13;    // "收费项目及金额复制到其他车主", on the registration panel
    QLineEdit* Text9;          // the first space number of the range
    QLineEdit* Text10;         // the last one
    QCheckBox* Check3;         // "采用覆盖方法复制": the targets' current fee rows end first
    QPushButton* Command14;    // "确定"
    QPushButton* Command15;    // "取消"
    void Command13_Click();
    void Command14_Click();
    void Command15_Click();

private:
    void 建立费用复制面板();
    QList<qint64> 复制目标(qint64 first, qint64 last) const;

    // ---- the vehicle group of the registration shown ----
public:
    QPushButton* Command16;    // "分组车辆信息", on the registration panel
    FlexGrid* MSFlexGrid5;     // 序, 车牌号, 取消
    QLineEdit* Text6;          // the plate editor over the current cell
    QPushButton* Command18;    // "保存/上传"
    QPushButton* Command19;    // "X"
    QPushButton* Command20;    // "取消"
    void Command16_Click();
    // Lists the current grouped plates of the registration DJID (0: none) and an entry row.
    bool 分组车辆列表(qint64 DJID);
    void MSFlexGrid5_Click();
    void Text6_Change();
    void Text6_KeyPress(int& KeyAscii);
    void Command18_Click();
    void Command20_Click();
    void Picture10_Click();
    // The current cell of a grid in the coordinates of the grid's parent.
    static QRect 当前格位置(const FlexGrid& g);

private:
    void 建立分组车辆面板();

    // ---- changing and cancelling a registration ----
public:
    void 登记修改();
    // The question before a cancel, then the cancel.
    void 注销确认();
    void 车位注销();

private:
    // The information text of a registration row under the space number shown.
    static QString 登记信息(const QString& 车位编号, const QSqlRecord& row);
    // The checks of saving in either mode; false once one refused with its message.
    bool 检查登记字段(bool 修改);
    QSqlRecord 写入登记修改(const QSqlRecord& stored);
    void 转交结账(const QSqlRecord& stored);
    void 写入注销(const QDate& 注销日期);
    void 显示注销(bool fixed);
};
