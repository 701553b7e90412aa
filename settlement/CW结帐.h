#pragma once
// The settlement window of a registration's account, as far as the registration window uses it:
// its office, garage and space lists, and the grid of the chosen registration's receivables. The
// settlement itself is not here yet.
#include "common/ReceivableList.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/RowTable.h"
#include "platform/StatusBar.h"

#include <QComboBox>
#include <QPushButton>
#include <memory>

class CW结帐 : public 对话框基类 {
public:
    CW结帐();

    QComboBox* Combo1;        // the offices, as the registration window lists them; item data GYD_DH
    QComboBox* Combo2;        // the garages of the office; item data 车库编号
    QComboBox* Combo3;        // the spaces of the garage, by their 车位编号
    FlexGrid* MSFlexGrid1;    // the receivables; its tag holds the 登记ID being settled
    QPushButton* Command4;    // "取消结账": closes the window
    StatusBar* StatusBar1;    // panel 1: the registration, or "车位尚未登记过"

    void Form_Load() override;
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Command4_Click();

    // Fills the grid with the registration's receivables of its current fee items and shows it
    // in the status bar. Leaves the grid's tag alone.
    void 应收列表(qint64 登记ID);
    // Opens the account of a registration: office, garage and space chosen by their codes (the
    // space empty for a registration without a fixed one); when that does not reach the
    // registration, its receivables are listed directly and the grid's tag set to it.
    void 打开登记(const QString& 管理处, const QString& 车库编号, const QString& 车位编号, qint64 登记ID);

    // The receivables listed, one record a data row.
    const 行表<应收记录>& 应收表() const { return *应收表_; }

private:
    void 清空应收();

    std::unique_ptr<行表<应收记录>> 应收表_;
};
