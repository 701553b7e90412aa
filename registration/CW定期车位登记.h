#pragma once
// The periodic registration window: an office's garages, the chosen garage as an occupancy map
// (its numbered spaces coloured by the legend, its registrations without a fixed space below),
// and the panels laid over the map that register, change and cancel parkers.
#include "common/GarageList.h"
#include "common/EditMode.h"
#include "common/Money.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/PictureBox.h"
#include "platform/StatusBar.h"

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

// One cell of the map: a space with its registration, or a registration without a fixed space.
struct 车位记录 {
    enum 状态 {
        空,         // no space and no registration in the cell
        无类别,     // a space without a category: counted nowhere
        不可出租,   // a space for its holder's own use
        已登记,     // a rentable space with a registration
        可出租,     // a rentable space that is free
        非固定,     // a registration without a fixed space
    };
    状态 格状态 = 空;
    qint64 ID = 0;            // 车位说明表.ID; 0 for a registration without a fixed space
    qint64 DJ_ID = 0;         // the registration's 登记ID; 0 for a free space
    QString 车位车型;         // the space's own vehicle type
    QString 车型;             // the registration's
    QString 产权类别;
    QString 产权人;
    bool 自用 = false;
    QString 车主姓名;
    QString 地址;
    QString 牌照号;           // the registration's; the space's 车牌号 when it has none
    QDate 登记日期;
    QString 用户类型;
    QString 停车证编号;
    QString 联系人;
    QString 联系电话;
    QString 身份证;
    QString 备注;
    qint64 ZH_ID = 0;         // 0 when NULL
    qint64 ZL_ID = 0;         // 0 when NULL
    QString 客户编号;
    QString 车位名称;
    QString 车位编号;         // as stored; empty for a registration without a fixed space
    金额 收费标准;            // the space's rate
    QString XM;               // the name of the registration's current fee item (the last saved)
    金额 实收金额;            // that fee row's amount; 0 without one
};

// The fields a space row and a registration row share, from the registration's columns.
void 填登记(车位记录& r, const QSqlRecord& row, const QString& 车型列);

// A fee row of a registration, starting today; a negative amount is refused. Returns its ID.
qint64 插入收费行(qint64 登记ID, const QString& 项目代号, 金额 amount);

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
    FlexGrid* MSFlexGrid3;     // fee rows; the last two columns hold the item code and the row's ID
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
    QComboBox* Combo4;         // "全部" and the amounts of fee rows
    QPushButton* Command11;    // "退出"

    // ---- the fee copy, the vehicle groups, the customer picker ----
    图片框* Picture6;
    图片框* Picture7;          // close picture of the fee copy
    图片框* Picture8;
    图片框* Picture10;         // close picture of the vehicle groups
    图片框* Picture9;

    // ---- window state ----
    QStringList 管理处代号数组;      // GYD_DH of each office list item, by position
    QList<车库记录> 车库记录数组;    // the garage of each garage list item, by position
    QStringList 收费项目代号数组;    // DH of each List2 item, by position
    // The drawn map. A cell at row r and column c has the index r × columns + c.
    int 平面图末行 = 0;              // the last numbered row
    int 车位容量 = 0;                // 容量 of the drawn garage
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
    } 面板;
    // The panel's mode, kept in step with Command1(0): adding ("登记") or changing ("修改").
    编辑模式 登记模式;
    // Fixed fee rows: their item, their amount may not be changed.
    bool 项目锁定 = false, 金额锁定 = false;
    bool 可签报优惠 = false;         // the login may use the discount request window
    bool 拖动中 = false;
    int 拖动起点X = 0, 拖动起点Y = 0;
    // Whether the information panel stands beside a clicked cell, so that closing the
    // registration panel shows it again.
    bool 信息窗在格旁 = false;

    // The office code of the chosen office item, the garage of the chosen garage item; empty
    // (none) when nothing is chosen.
    QString 当前管理处() const;
    const 车库记录* 当前车库() const;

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

    void 选择管理处();
    void 收费金额列表();
    void 清除登记信息();
    void 关闭登记面板();
    void 车位登记平面图();
    void 填登记字段(const 车位记录& r, bool free);
    void 新收费首行(const QString& 默认项目, 金额 rate);
    void 显示登记面板();
    void 摆放登记面板();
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
    FlexGrid* MSFlexGrid5;     // 序, 车牌号, 取消 and the plate's ID (empty for a typed one); row data 1: 上传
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
    void 写入注销(const QSqlRecord& stored, const QDate& 注销日期);
    void 显示注销(bool fixed);
};
