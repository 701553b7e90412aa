#pragma once
// The receivable generation window: an office, a payer population (a user type of the periodic
// registrations, or the holders of the spaces), the marked garages' payers in a grid with a tick
// per row, and the generation of the ticked payers' monthly receivables over a year-month range.
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/PictureBox.h"
#include "platform/RowTable.h"
#include "platform/StatusBar.h"
#include "registration/PayerRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <memory>

class CW表单生成 : public 窗体基类 {
public:
    CW表单生成();

    // The population grid's columns.
    enum 列 {
        序 = 0, 选择 = 1, 车库 = 2, 车位编号 = 3,
        车位或产权人 = 4,   // registrations: 车位名称; holders: 产权人
        车主或项目 = 5,     // registrations: 车主姓名; holders: "DH XM"
        地址或金额 = 6,     // registrations: 地址; holders: 费用
        开始日期 = 7, 结束日期 = 8,
        列数 = 9,
    };

    QLabel* Label1[13] = {};       // used: 0 "车主类型", 9 the year-month range, 12 "管理项目"
    QComboBox* Combo1;             // the office
    QComboBox* Combo3;             // the population
    QCheckBox* Check1;             // "选择全部车库"
    QCheckBox* Check2;             // "选择全部车主"
    QListWidget* List1;            // the office's garages, each with its mark; item data 车库编号
    FlexGrid* MSFlexGrid1;         // the payers; the row's key is its 登记ID or 车位产权.ID
    图片框* Picture1;              // the bottom bar
    QLineEdit* Text2[2];           // start and end year-month
    QProgressBar* ProgressBar1[2]; // over the payers, over one payer's months
    QPushButton* Command1[1];      // "应收生成"
    QPushButton* Command2;         // "退出"
    StatusBar* StatusBar1;
    QPixmap Image1[2];             // an empty and a ticked check box

    // The last service period built.
    QString 日期范围起, 日期范围止, 日期范围值;

    void Form_Load() override;
    void Form_Activate() override;
    void Combo1_Click();
    void Combo3_Click();
    void List1_ItemCheck(int Index);
    void Check1_Click();
    void Check2_Click();
    void MSFlexGrid1_Click();
    void Text2_GotFocus(int Index);
    void Text2_KeyPress(int Index, int& KeyAscii);
    void Command1_Click(int Index);
    void Command2_Click();

    // The payers listed, one record a data row.
    const 行表<付款人行>& 付款人表() const { return *付款人表_; }
    // Whether data row r is ticked.
    bool 已选(int r) const;
    // The office chosen; empty when none.
    QString 当前管理处() const;

    void 刷新应收对象();
    void 应收对象列表(const QString& 车库编号);
    // Bills the payer of row r; throws what the database throws.
    void 生成应收账(int r, 应收生成& run);
    void 日期范围文本(const QString& 年月, const QString& 开始日期);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void 建立控件();
    void 摆放控件();
    void 连接事件();
    void Form_Resize();
    void 设选择(int r, bool ticked);
    // Whether any data row is ticked.
    bool 有已选() const;
    // The payer list emptied to its header row; 选择全部车主 is cleared with it.
    void 清空付款人();
    // A payer table of the population's columns (empty: none chosen).
    std::unique_ptr<行表<付款人行>> 新付款人表(const QString& population);
    // The grid empty with the population's columns and header string.
    void 设列(const QString& population);
    // The text List1 shows for the garage; the bare code when the list has no such garage.
    QString 车库文本(const QString& 车库编号) const;
    // Marks or unmarks a garage; the mark change rebuilds the grid.
    void 标记车库(int i, bool marked);

    bool 重建中_ = false;
    std::unique_ptr<行表<付款人行>> 付款人表_;
};
