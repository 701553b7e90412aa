#pragma once
// The invoice item settings: for one office at a time, each fee item's taxable account and tax
// item (code, name, rate), saved or copied to other offices; the office's export numbering and
// its four interface directories.
#include "cashier/InvoiceItemRows.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/PictureBox.h"
#include "platform/RowTable.h"
#include "platform/TreeView.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <optional>

class frm开票项目设置 : public 对话框基类 {
public:
    frm开票项目设置();

    QComboBox* Combo1;          // offices; item data GYD_DH
    FlexGrid* MSFlexGrid1;      // the items (开票表); row data the stored row's ID
    QLineEdit* Text1;           // the in-cell editor
    QPushButton* Command3;      // "…": the account picker
    QLabel* Label2[3];          // links: 应用到其他项目, 接口文件目录设置, 接口文件编号设置
    QFrame* Shape1[3];          // the links' frames
    QPushButton* Command1;      // "保存"
    QPushButton* Command2;      // "退出"

    图片框* Picture1;           // the copy panel
    QListWidget* List1;         // the other offices; item data GYD_DH
    QPushButton* Command4;      // "应用"
    图片框* Image1;

    图片框* Picture5;           // the account picker
    TreeView* TreeView1;        // accounts: key "$" + 科目代号
    QLineEdit* Text6;
    QPushButton* Command11;     // "确定"
    图片框* Image5;

    图片框* Picture4;           // the numbering panel
    QLineEdit* Text5[2];        // 编号字, 起始编号
    QLabel* Label1[12] = {};    // used: 7 (the folder picker's title), 11 (the numbering's description)
    QPushButton* Command10;     // "确定"
    图片框* Image4;

    图片框* Picture2;           // the directories panel
    QLineEdit* Text2[4];        // export, write-back, backup, manual export
    QPushButton* Command6[4];   // "…"
    QPushButton* Command5;      // "保存"
    图片框* Image2;

    图片框* Picture3;           // the folder picker
    QTreeView* Dir1;            // the directory tree (drives and folders)
    QLineEdit* Text3;           // the folder that will be taken
    QLineEdit* Text4;           // the rename box of a new folder
    QPushButton* Command7;      // "确定"
    QPushButton* Command8;      // "取消"
    QPushButton* Command9;      // "新建文件夹"
    图片框* Image3;

    struct 窗口状态 {
        QString 管理处;      // the loaded office; empty before one is picked
        QString 管理处文本;  // its list text
        int 编辑行 = -1, 编辑列 = -1;  // the cell Text1 edits; -1 when hidden
        int 选择行 = -1;     // the directories row the picker was opened for
        QString 新文件夹;    // the folder the rename box renames
    } 状态;

    const 行表<开票项目行>& 开票表() const { return *开票表_; }

    void 科目列表();
    void 获取编号();

    void Form_Load() override;
    void Combo1_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    void Text1_KeyPress(int& KeyAscii);
    void Command3_Click();
    void TreeView1_NodeClick(TreeView::Node* Node);
    void Command11_Click();
    void Command1_Click();
    void Label2_Click(int Index);
    void Command4_Click();
    void Image1_Click();
    void Command2_Click();
    void Text5_KeyPress(int Index, int& KeyAscii);
    void Text5_Change();
    void Command10_Click();
    void Command6_Click(int Index);
    void Dir1_Change();
    void Command9_Click();
    void Text4_KeyPress(int& KeyAscii);
    void Command7_Click();
    void Command8_Click();
    void Command5_Click();

    // The columns of the item grid.
    enum 列 { 列序 = 0, 列收费项目, 列显示名称, 列科目, 列SKDH, 列SKXM, 列税率, 列ID };

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void 建立控件();
    void 建立面板();
    void 建立接口面板();
    void 摆放控件();
    void 连接事件();
    void 连接接口事件();
    void 隐藏编辑();
    void 关闭面板(int from, int to);
    void 打开编辑(int r, int c);
    void 载入管理处();
    void 设置链接(bool on);
    void 加宽列表();
    QList<开票项目行> 表记录() const;
    QString 选择器路径() const;
    void 选择器定位(const QString& path);

    std::optional<行表<开票项目行>> 开票表_;
    QFileSystemModel* 目录模型_ = nullptr;
};
