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
    CW定期车位登记();

    // ---- the frame ----
    QLabel* Label3[6];         // 管理项目, 车库名, the registration panel's title, the information
                               // panel's title, the map's title, 单元格尺寸：宽
    QComboBox* Combo2[2];      // the office (item data GYD_DH), the garage (item data 车库名.ID)
    QLabel* Label2[5];         // the legend; its back colours are the map's palette
    QLabel* Label4[2];         // the map's counters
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
    // Lists of the panel filled by their own handlers; empty until then.
    void 车位变更信息列表() {}
    void 登记应收列表() {}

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
