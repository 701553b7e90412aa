// The read-only lists of the registration window: the selected space's registrations and the
// shown registration's receivables in the registration panel, and the garage's registration list
// that replaces the map, filtered by amount and handed to the export window.
#include "registration/CW定期车位登记.h"

#include "common/DateText.h"
#include "common/Db.h"
#include "common/frmToExcel.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>

namespace {
const QColor 当前页色(128, 0, 0), 其他页色(255, 128, 128);
}  // namespace

void CW定期车位登记::连接列表事件()
{
    for (int i = 0; i < 2; ++i) Label7[i]->Click = [this, i] { Label7_Click(i); };
    MSFlexGrid6->Click = [this] { MSFlexGrid6_Click(); };
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    Picture4->Resize = [this] { Picture4_Resize(); };
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
}

// ---- the space's history and the registration's receivables ----

void CW定期车位登记::车位变更信息列表()
{
    变更表->清空();
    // A registration without a fixed space has no history.
    if (选中车位编号.isEmpty()) return;
    try {
        变更表->填充(读取车位变更(选中管理处, 选中车库编号, 选中车位编号));
    } catch (const 运行错误& e) {
        MsgBox(出现错误空格文本(e), vbInformation);
    }
}

void CW定期车位登记::登记应收列表()
{
    应收表->清空();
    if (面板.登记ID == 0) return;
    应收车主 = Text1[2]->text();
    try {
        // Only the items the registration pays now; paid, unpaid and settled months alike.
        应收表->填充(读取应收(付款人类型::登记, 面板.登记ID, 应收范围::当前收费项目, 应收顺序::年月项目));
    } catch (const 运行错误& e) {
        MsgBox(出现错误空格文本(e), vbInformation);
    }
}

// A new registration without a fixed space shows neither the last space's history nor its
// receivables.
void CW定期车位登记::清空变更与应收列表()
{
    变更表->清空();
    应收表->清空();
}

void CW定期车位登记::Label7_Click(int Index)
{
    if (Index != 0 && Index != 1) return;
    切换双页({Label7[0], Label7[1]}, {MSFlexGrid6, MSFlexGrid7}, Index, 当前页色, 其他页色);
}

void CW定期车位登记::MSFlexGrid6_Click() { MSFlexGrid6->选中整行(MSFlexGrid6->Row()); }

// ---- the registration list ----

void CW定期车位登记::Command10_Click()
{
    Combo4->setCurrentIndex(0);
    车位登记列表();
    Picture4->show();
    Picture4->raise();
    // An open registration panel closes as its own close does, so that the map and the lists
    // are enabled again once the list is left.
    if (Picture3->isVisible()) 关闭登记面板();
    Image1->hide();
    Picture1->hide();
}

void CW定期车位登记::车位登记列表()
{
    const 车库记录* garage = 当前车库();
    if (!garage || 一览表填充中) return;
    一览表填充中 = true;
    const auto done = qScopeGuard([this] { 一览表填充中 = false; });
    int added = 0;
    try {
        // The hourglass while the list is read and filled; back before any message.
        沙漏指针 pointer;
        const QVariant filter = Combo4->currentData();
        QList<登记一览行> rows = 读取登记一览(当前管理处(), garage->车库编号, Check1->isChecked(),
                                             filter.isValid() ? std::optional<金额>(filter.value<金额>()) : std::nullopt);
        added = int(rows.size());
        一览表->填充(std::move(rows));
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
        return;
    }
    if (added == 0) MsgBox(QStringLiteral("没有满足筛选条件的车位登记数据！"), vbInformation, 系统提示);
}

void CW定期车位登记::Check1_Click() { Command10_Click(); }

void CW定期车位登记::Combo4_Click()
{
    QPointer<CW定期车位登记> self(this);
    QApplication::processEvents();
    if (self) 车位登记列表();
}

void CW定期车位登记::Command11_Click() { Picture4->hide(); }

void CW定期车位登记::输出登记一览表()
{
    frmToExcel& excel = 窗体<frmToExcel>();
    excel.Tag.clear();
    excel.Config(MSFlexGrid1, QStringLiteral("固定车位登记"), QStringLiteral("固定车位登记"));
    excel.Show();
}
