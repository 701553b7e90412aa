#pragma once
// The temporary-parking tariff of each garage (车库临停计费标准): free time, the midnight rules,
// the cap, the fee item and the periods with their charges. The window only stores what is
// entered; nothing in the program computes a fee from it.
#include "common/Lookups.h"
#include "facility/SettingRows.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/RowTable.h"
#include "platform/TreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <optional>

class Frm临停计费标准设置 : public 窗体基类 {
public:
    Frm临停计费标准设置();

    QComboBox* Combo2[2];     // 0: the office, item data GYD_DH; 1: its garages, item data 车库名.ID
    QLineEdit* Text1;         // 免费时间, minutes
    QLineEdit* Text5;         // the fee item: DH, a blank and XM; also typed
    QPushButton* Command5;    // shows and hides the fee-item tree
    TreeView* TreeView1;      // fee items under their categories, below Text5 while open; key "X" + DH
    FlexGrid* MSFlexGrid1;    // the periods (时段表_): period rows, then at most one blank row
    QLineEdit* Text4;         // the cell editor, laid over the cell it edits
    QPushButton* Command1;    // 添加时段
    QPushButton* Command2;    // 删除时段
    QCheckBox* Check1;        // 过零点重新计费
    QLineEdit* Text2;         // 忽略零点时长, minutes
    QLineEdit* Text3;         // 封顶金额, yuan
    QPushButton* Command3;    // 保存
    QPushButton* Command4;    // 退出

    // The ID of the loaded tariff row; 0 when the garage has none (a save inserts one).
    qint64 已载入标准ID() const { return 已载入ID_; }

    // Rebuilds the fee-item tree. Throws 运行错误 on a database failure.
    void 收费项目设置刷新();
    // Loads the tariff of the garage chosen in Combo2(1). Throws 运行错误 on a database failure.
    void 读取设置();

    void Form_Load() override;
    void Combo2_Click(int Index);
    void MSFlexGrid1_Click();
    void Text4_KeyPress(int& KeyAscii);
    void Text4_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void TreeView1_NodeClick(TreeView::Node* Node);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    enum 列 { 序号列, 时长列, 标准列, 说明列 };

    void 建立控件();
    void 摆放控件();
    void 连接事件();
    // Writes the open editor's text into its period; text in the blank row makes it a period row.
    void 提交编辑();
    // Column c's text in the period: 时长, 标准 or 说明.
    static QString& 格文本(时段行& p, int c);
    // Opens the editor over the current cell with the cell's text.
    void 打开编辑器();
    void 摆放编辑器();
    void 摆放收费项目树();
    // Row r becomes a period row numbered r, when it is the blank row.
    static void 编号(时段行& p, int r);
    // The header row and one blank row, no tariff row loaded.
    void 空时段列表();
    // Loads the chosen garage; a failure is shown and leaves nothing a save could write.
    void 载入所选车库();
    void 停用编辑();
    void 保存();

    std::optional<行表<时段行>> 时段表_;      // the rows of MSFlexGrid1
    QHash<QString, 收费项目项> 收费项目_;    // the tree's fee items by DH
    qint64 已载入ID_ = 0;
    int 编辑行_ = -1;  // the cell the editor was opened over
    int 编辑列_ = -1;
    QString 编辑器原文_;  // the editor's last accepted text
    QValidator* 数值校验_ = nullptr;
};
