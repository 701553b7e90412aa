#pragma once
// The cashier window: an office's garages and active registrations in a tree, the search over
// them, the chosen registration's receivables with the months selected for collection, the
// floating panels of a collection (receipt details, white list, scan overlay), and in the
// receipt details the invoice lines with their taxes and the choice of receipt type, book and
// number.
#include "cashier/CollectionSheet.h"
#include "cashier/Rows.h"
#include "cashier/WhiteListRows.h"
#include "common/Db.h"
#include "common/GarageList.h"
#include "common/Money.h"
#include "common/ReceiptBooks.h"
#include "common/ScanPayment.h"
#include "common/StaffList.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/Panels.h"
#include "platform/PictureBox.h"
#include "platform/RowTable.h"
#include "platform/StatusBar.h"
#include "platform/TreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QSet>
#include <QTcpSocket>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

class frm停车费收费 : public 窗体基类 {
public:
    frm停车费收费();

    // ---- the office and the work pane ----
    QComboBox* Combo9;          // the offices; item data GYD_DH
    QPushButton* Command6;      // "检索": opens the search panel
    图片框* Picture1;           // the work pane
    TreeView* TreeView1;        // garages ("C" + 车库编号 + "," + office) and their registrations ("D" + 登记ID)
    QGroupBox* Frame1[4];       // 登记信息, 检索, 收费信息, 预缴期选择
    FlexGrid* MSFlexGrid2;      // the registration shown (登记表_); row data 登记ID
    FlexGrid* MSFlexGrid1;      // its receivables (应收表_); row data ZJ_ID
    QRadioButton* Option1[4];   // 3个月, 6个月, 一年, 自定义
    QLineEdit* Text4;           // the months of 自定义
    QPushButton* Command4;      // "预收停车费账单生成"
    QLineEdit* Text2;           // 合计收款
    QPushButton* Command2;      // "开始收款"
    QPushButton* Command11;     // "上传白名单"
    QPushButton* Command3;      // "退出"
    QLabel* Label1[26] = {};    // used: 2 (the search field's caption), 5 (bills to generate),
                                // 11 (paid up to), 18 and 19 (book and number captions), 25 (receipt note)
    StatusBar* StatusBar1;

    // ---- the search panel Frame1(1) ----
    QComboBox* Combo1;          // what is searched: 车牌号, 车主姓名, 联系电话, 地址
    QLineEdit* Text1[4];        // 0 the text searched for; 1 to 3 the invoice totals of Picture4
    QPushButton* Command1;      // "检索" / "下一个"
    QPushButton* Command7;      // "关闭"

    // ---- the collection panel ----
    图片框* Picture4;           // "票据详细信息"
    图片框* Image4;             // its close picture
    FlexGrid* MSFlexGrid3;      // invoice lines (开票表_); row data 1
    QComboBox* Combo4;          // receipt type; item data 票据类型项
    QComboBox* Combo5;          // receipt book; item data 入库单编号
    QComboBox* Combo8;          // receipt number; item data 票据.ID
    QCheckBox* Check6;          // "无需打印票据"
    QCheckBox* Check2;          // " 预开票据"
    QComboBox* Combo3;          // payment method; item data 收款方式列表.ID
    QComboBox* Combo6;          // issuer (开票人)
    QComboBox* Combo7;          // payee (收款人)
    QDateEdit* DTPicker1;       // collection date
    QDateEdit* DTPicker2;       // issue date
    QLineEdit* Text5[5];        // 付款人, 税号, 地址, 账号, 备注
    QLineEdit* Text6[2];        // 移动电话, 邮箱地址
    QRadioButton* Option2[2];   // 电子发票, 纸质发票
    QPushButton* Command12;     // "收款确定及发票处理"
    QPushButton* Command16;     // "线上收款"
    QPushButton* Command22;     // "开票项目设置"

    // ---- the white-list panel ----
    图片框* Picture3;           // "白名单同步处理"
    QLineEdit* Text8[6];        // 车牌号, 姓名, 地址, 电话, 开始日期, 截止日期
    QPushButton* Command9;      // "上传"
    QPushButton* Command10;     // "取消"
    图片框* Image5;             // close picture

    // ---- the scan overlay ----
    图片框* Picture2;           // over the whole window
    图片框* Picture5;           // the scan box in its middle
    QLineEdit* Text3[3];        // barcode, amount, the service's reply
    QPushButton* Command8;      // "取消"

    // The marks of the receivables: unpaid and not selected, selected, paid.
    QPixmap Image1, Image2, Image3;

    // ---- what the window keeps besides its controls ----
    // The office whose garages the tree shows; empty before one is chosen.
    const QString& 管理处() const { return 状态.管理处; }
    // The department that runs the chosen office; the user's own before one is chosen.
    const QString& 管理处部门() const { return 状态.管理处部门; }
    // The tree's registrations in tree order.
    const QList<登记信息记录>& 登记信息表() const { return 状态.登记信息表; }
    // The months selected for collection, their invoice lines, shares and totals.
    const 收款单& 收款() const { return 单_; }


    // The garage of a garage node, the registration of a registration node; nullptr for a node of
    // the other kind or none.
    const 车库项* 节点车库(const TreeView::Node* node) const;
    const 登记信息记录* 节点登记(const TreeView::Node* node) const;
    // The node of a registration.
    TreeView::Node* 登记节点(qint64 登记ID) const;
    // The registration the grids show (row 1 of MSFlexGrid2); nullptr before a registration is
    // clicked and after a garage is.
    const 登记行* 当前登记() const;
    // The receivables grid's records, its marks included.
    const 行表<应收行>& 应收表() const { return *应收表_; }
    // The invoice lines.
    const 行表<开票行>& 开票表() const { return *开票表_; }
    // The chosen receipt type; nothing before one is chosen.
    std::optional<票据类型项> 当前票据类型() const;

    // The receipt types: fills Combo4 and chooses the remembered type or the first. When the
    // types cannot be read, "不记录票据信息" alone is listed and chosen, then the error is thrown.
    void 票据类型列表();
    // The fee items' tax settings of the chosen office, read again. Throws 数据库错误.
    void 收费项目设置刷新();
    // The rate of the fee item, a fraction (0 without a setting), with its tax settings.
    项目税率 查找当前税率(const QString& 项目代号) const;
    // The grid row of the first line of that name and unit price; 0 when none.
    int 确定对应Row(const QString& 收费项目, 金额 单价) const;
    // After the invoice item settings: the settings read again and every line given its fee
    // item's taxable account and tax item; rates, net prices and taxes stay. Throws 数据库错误.
    void 开票项目刷新();

    // Lists the registration's receivables under the three texts, preselecting the unpaid months
    // up to the current one. Throws 数据库错误.
    void 应收列表(qint64 登记ID, const QString& 楼盘, const QString& 车库, const QString& 车位);

    // ---- recording a collection ----
    // The selected months with their shares of their lines, as the receipt writer takes them.
    // Empty after a refusal it has shown, or when no line was built from receivables.
    QList<收款月份> 处理WYZJ数据();
    // The line's month list as the VAT dialog takes it.
    static QString 规格型号处理(const QString& 月份) { return 规格型号文本(月份); }
    // Records the receipt the VAT dialog handed back with its lines and months; false when nothing
    // was.
    bool 票据最终处理();

    // ---- prepaid months ----
    // Selects the unpaid receivables of the N months after this one, rebuilds the invoice lines
    // and the total, and tells how many monthly bills of the period are still missing.
    void 预付选择(int N);
    void Option1_Click(int Index);
    void Text4_Change();
    void Text4_KeyPress(int& KeyAscii);
    // Writes the missing bills of the chosen period for every current fee item of the
    // registration, then lists it and selects the period again.
    void Command4_Click();

    void Form_Load() override;
    void Form_Activate() override;
    void Combo9_Click();
    void TreeView1_NodeClick(TreeView::Node* Node);
    void TreeView1_Collapse(TreeView::Node* Node);
    void TreeView1_Expand(TreeView::Node* Node);
    void Command6_Click();
    void Command7_Click();
    void Combo1_Click();
    void Command1_Click();
    void Command3_Click();
    void Image4_Click();
    void Picture4_MouseDown(int Button, int X, int Y);
    void Picture4_MouseMove(int Button, int X, int Y);
    void Picture4_MouseUp(int Button, int X, int Y);
    void MSFlexGrid1_Click();
    void Command2_Click();
    void Combo3_Click();
    void Combo4_Click();
    void Check6_Click();
    void Combo5_Click();
    // Opens the invoice item settings; on closing, the lines take the new accounts and codes.
    void Command22_Click();
    void Command12_Click();
    // ---- scan-to-pay and the electronic invoice ----
    void Command16_Click();
    void Command8_Click();
    void Text3_KeyPress(int Index, int& KeyAscii);
    // Records the paid scan of the reply's content for the collection the request was sent for:
    // its transaction row, and its order numbers on those months when the amount paid is their
    // total (true then). A refusal or failure is shown.
    bool 支付成功(const QString& 内容, const 扫码收款& 收款);
    // True when every selected receivable carries the order numbers of one recorded scan of the
    // shown registration and their total is its amount.
    bool 扫码已付() const;
    // The order number of that scan; empty when the selection is not paid by one.
    QString 已付扫码() const;
    // The scan payment a receipt recorded now is for: that order number with a scan method chosen,
    // empty otherwise.
    QString 本次扫码订单() const;
    // A scan method is chosen and the scan service is set up.
    bool 扫码方式() const;
    // Command12 after a change of the selection: for a scan method only while it is paid. Returns
    // whether a scan method is chosen and the selection is paid by one scan.
    bool 刷新收款确认();
    void Option2_Click(int Index);
    void 电子发票处理(bool& ok);
    // Reads the issued invoice from the reply and stores it; ok when it was stored.
    void 电子发票开具成功处理(const QString& 应答, bool& ok);
    // The collection an electronic invoice is requested for, as the window shows it now.
    收款记录 电子发票收款(const QList<收款月份>& 月份) const;
    // Stores the issued invoice for the collection its request was sent for; false, with the
    // refusal shown, when it could not be.
    bool 保存电子发票信息(const QString& 发票代码, const QString& 发票号码, const QString& PDF地址, const QString& 下载地址);

    // ---- the parking-lot white list ----
    QTcpSocket* Winsock1 = nullptr;  // to the parking-lot agent
    // The end of the paid period of the shown registration's garage default item; empty when
    // there is none.
    QString 有效截止日期() const;
    void 打开白名单面板();
    void Command11_Click();
    void Command9_Click();
    void Command10_Click();
    void Image5_Click();
    void Winsock1_DataArrival();
    void Winsock1_Error();
    // Whether the panel, and the registration shown, are still those of the upload's record.
    bool 面板是上传记录() const;

    void Form_Resize();
    void Picture1_Resize();
    void Picture2_Resize();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void 建立控件();
    void 建立工作区();
    void 建立检索面板();
    void 建立票据面板();
    void 建立开票表();
    void 建立白名单面板();
    void 建立扫码面板();
    void 摆放控件();
    void 摆放顶栏(int width);
    void 连接事件();
    void 连接预缴事件();

    // The procedures of the window's start-up and office change.
    void 管理处列表();
    void 读取收款方式();
    void 开票人员列表();
    void 填开票人员(const QList<员工项>& staff);
    // Appends the garage's registrations, read already, to 登记信息表 and under its node.
    void 登记信息列表(const QString& 车库键, const QList<登记信息记录>& 登记);
    // The registration node's steps of a node click, with its receivables read already.
    void 显示登记(TreeView::Node* node, const 登记信息记录& 登记, QList<应收记录> 应收);
    void 显示应收(QList<应收记录> 应收, const QString& 楼盘, const QString& 车库, const QString& 车位);
    // The shown registration's receivables and selection go; the registration row and the
    // invoice lines are left to the caller, who shows them again.
    void 清空登记显示();
    // Text2: the selected months' total.
    void 写合计();
    bool 不记录票据() const;

    // The receivable of grid row 行 selected, with a line when 开票, and marked; false, with a
    // message, when the line limit refused a new line.
    bool 选择应收(int 行, bool 开票 = true);
    // The same without the mark, for a row about to be added with it.
    bool 选入收款(int 行, const 应收记录& z, bool 开票 = true);
    // The receivable of grid row 行 taken out of the selection, and of its line when 开票.
    void 取消应收(int 行, bool 开票 = true);
    // The lines made again from the selected months under the chosen type's limit; each month
    // refused is told.
    void 重建开票行();
    // Nothing selected any more: no line, the marks and the totals cleared.
    void 清空收款();
    // The grid of lines and the three totals as the sheet holds them.
    void 显示开票行();
    // The tax-inclusive total the confirmation collects: the lines', or the selection's when no
    // receipt is recorded.
    金额 价税合计() const;
    void 票据簿列表();
    void 未用票据列表();
    void 填空白票据(const QList<空白票据>& 票据);

    // What the later steps of a collection provide: here no scan or invoice services and no
    // garage link.
    void 收款确认();
    bool 无打印收款();
    void 票据打印(bool& 成功);
    void 收款之后();
    // The collection the window shows, on that receipt, for the receipt writer.
    收款记录 本次收款(const 收款票据& 票据, const QList<收款月份>& 月份, bool 含不含税) const;
    // Writes it; a refusal or a database error is shown (the collection-date refusal with the
    // confirmation's text) and the registration is listed again. The receipt, or nothing.
    std::optional<已记票据> 记录(const 收款记录& 收款);
    // The months are still as listed, checked before a question or a request; a change is shown
    // and the registration is listed again.
    bool 应收未变(const QList<收款月份>& 月份);
    void 重新列出应收();

    void 获取扫码支付接口设置();
    void 获取电子发票接口设置();
    void 连接收款服务事件();
    void 扫码支付请求(const QString& 条码);
    // What the window waits for (the platform's 等待期间 of each kind): a request to a service,
    // a white-list upload, a confirmation, the prepaid bills' generation.
    enum 等待 { 服务请求 = 1, 白名单上传, 收款确认中, 账单生成 };
    // What a confirmation or the generation tells when the window is to be closed: nothing when
    // it runs inside another wait, which tells instead.
    QString 收款提示() const;
    // While a request to a service runs, nothing that changes what it was sent for acts: the
    // office list, the search, the work pane, the collection, white-list and scan panels are off,
    // and closing the window is refused with 关闭提示.
    void 服务请求开始(const QString& 关闭提示);
    void 服务请求结束();
    QList<QWidget*> 收款控件() const;
    // A request, a confirmation or the prepaid bills' generation is running: nothing that changes
    // the collection acts.
    bool 收款进行中() const { return 等待中(this, 服务请求) || 等待中(this, 收款确认中) || 等待中(this, 账单生成); }
    void 停车场接口信息(const QString& 车库ID);

    struct 窗口状态 {
        // The office whose garages the tree shows; empty before one is chosen.
        QString 管理处;
        // The department that runs the chosen office; the user's own before one is chosen.
        QString 管理处部门;
        // The tree's garages in tree order, each with its ID and default fee item.
        QList<车库项> 车库收费项目表;
        // The tree's registrations in tree order; entry i (from 1) is 登记信息表[i - 1].
        QList<登记信息记录> 登记信息表;
        // The entry the next search starts at (from 1); 0 starts at the first.
        int 检索位置 = 0;
        // The fee items in force with the chosen office's tax settings.
        QList<收费项目设置记录> 收费项目设置表;
        QString 扫码支付接口地址;
        QString 电子发票接口地址;
        QString 链接端口;  // of the shown registration's garage; empty: not linked
        面板拖动 拖动;     // the collection panel
        回传票据 回传;           // the receipt the VAT dialog handed back last
        // Scan-to-pay and electronic invoice: a request under way; the barcodes whose request
        // got no answer; the receivables of an invoice request that got none, or whose invoice
        // may have been issued, with the question asked before they are requested again.
        std::optional<等待期间> 请求等待;
        // The invoice of the request under way, as it was sent.
        std::optional<收款记录> 发票收款;
        QSet<QString> 无应答条码;
        QList<qint64> 无应答发票应收;
        QString 无应答发票提问;
        // The shown registration's garage link (its port also in 链接端口); during an upload the
        // connection-string message it sends on the greeting, and whether the agent took it.
        停车场链接 链接;
        QByteArray 上传连接串;
        bool 已连接 = false;
        bool 已接受 = false;
        // Once the record is sent: the agent's answer to it, when one came.
        bool 记录已发送 = false;
        std::optional<QString> 记录应答;
        // Whose record the panel holds; the registration and record an upload was sent for.
        qint64 面板登记ID = 0, 上传登记ID = 0;
        白名单记录 上传记录;
    } 状态;
    收款单 单_;
    QList<int> 开票列宽_;                    // the invoice lines' column widths before any line widened them
    QHash<const QWidget*, QSize> 面板尺寸_;  // the floating panels' own sizes, centred as the window resizes
    std::optional<行表<登记行>> 登记表_;
    std::optional<行表<应收行>> 应收表_;
    std::optional<行表<开票行>> 开票表_;
    // The statements of a node click's reads, kept prepared from one click to the next.
    常备语句 应收语句_, 链接语句_;
    QHash<const TreeView::Node*, int> 节点车库_;  // garage node -> index in 车库收费项目表
    QHash<const TreeView::Node*, int> 节点登记_;  // registration node -> index in 登记信息表
    TreeView::Node* 显示节点_ = nullptr;           // the node last clicked with success
};
