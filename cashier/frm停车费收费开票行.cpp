// The invoice lines of the collection panel: one line per fee-item name and monthly amount of the
// selected receivables, with the office's tax rate, the net price and the tax, and the three
// totals; the fee items' tax settings of the chosen office and the rate lookup.
#include "cashier/frm停车费收费.h"

#include "platform/MsgBox.h"

#include <QStringList>

namespace {
QList<行表<开票行>::列> 开票列()
{
    return {{QStringLiteral("<项  目          "), [](const 开票行& l) { return l.项目; }},
            {QStringLiteral("<摘  要                    "), [](const 开票行& l) { return l.摘要; }},
            {QStringLiteral("^单位"), [](const 开票行&) { return QStringLiteral("月"); }},
            {QStringLiteral(">数量"), [](const 开票行& l) { return QString::number(l.数量); }},
            {QStringLiteral(">单价      "), [](const 开票行& l) { return l.单价.格式化(); }},
            {QStringLiteral(">金额      "), [](const 开票行& l) { return l.含税金额.格式化(); }},
            {QStringLiteral(">税率  "), [](const 开票行& l) { return l.税率.常规文本(); }},
            {QStringLiteral(">税额    "), [](const 开票行& l) { return l.税额.格式化(); }},
            {QStringLiteral(" "), [](const 开票行&) { return QString(); }},
            {QStringLiteral("<对应科目    "), [](const 开票行& l) { return l.对应科目; }},
            {QStringLiteral("<        "), [](const 开票行& l) { return l.项目代号; }},
            {QStringLiteral("<        "), [](const 开票行& l) { return l.税控.应税科目; }},
            {QString(), [](const 开票行& l) { return l.税控.SKDH; }},
            {QString(), [](const 开票行& l) { return l.税控.SKXM; }},
            {QString(), [](const 开票行& l) { return l.不含税单价文本(); }},
            {QString(), [](const 开票行& l) { return l.不含税金额.格式化(); }}};
}

constexpr int 标记列 = 8;
}  // namespace

void frm停车费收费::建立开票表()
{
    // Every line is marked red in the narrow column, which keeps its width while the columns on
    // both sides widen to their texts; row data 1 marks a line of receivables.
    开票表_.emplace(MSFlexGrid3, 开票列(), [](const 开票行& l) { return l.来自应收 ? 1 : 0; },
                    [this](FlexGrid& g, int r, const 开票行&) {
                        g.setCellBackColor(r, 标记列, QColor(255, 0, 0));
                        加宽列(g, r, font(), 标记列 + 1, 标记列 + 3);
                    });
    开票表_->设表头();
    开票表_->设加宽(this, 0, 标记列 - 1);
}

// ---- the fee items' tax settings ----

void frm停车费收费::收费项目设置刷新()
{
    状态.收费项目设置表.clear();
    if (状态.管理处.isEmpty()) return;
    状态.收费项目设置表 = 读取收费项目设置(状态.管理处);
}

项目税率 frm停车费收费::查找当前税率(const QString& 项目代号) const
{
    for (const 收费项目设置记录& s : 状态.收费项目设置表)
        if (s.DH == 项目代号) return {s.税率.除(100), s.税控};  // a fraction held to four decimals
    return {};
}

// ---- the lines ----

bool frm停车费收费::选择应收(int 行, bool 开票)
{
    if (!选入收款(行, 应收表_->记录(行).应收, 开票)) return false;
    应收表_->修改外观(行, [](应收行& row) { row.标记 = 应收标记::已选; });
    return true;
}

bool frm停车费收费::选入收款(int 行, const 应收记录& z, bool 开票)
{
    if (单_.选择(行, z, 查找当前税率(z.项目代号), 开票)) return true;
    MsgBox(QStringLiteral("您所选发票只能输入") + QString::number(单_.行数上限()) + QStringLiteral("个收费项目"));
    return false;
}

void frm停车费收费::取消应收(int 行, bool 开票)
{
    单_.取消(行, 开票);
    应收表_->修改外观(行, [](应收行& row) { row.标记 = 应收标记::未选; });
}

void frm停车费收费::重建开票行()
{
    const int refused = 单_.重建开票行([this](const QString& code) { return 查找当前税率(code); });
    for (int i = 0; i < refused; ++i)
        MsgBox(QStringLiteral("您所选发票只能输入") + QString::number(单_.行数上限()) + QStringLiteral("个收费项目"));
    显示开票行();
}

void frm停车费收费::清空收款()
{
    单_.清空();
    for (int r = MSFlexGrid1->FixedRows(); 应收表_->是数据行(r); ++r)
        if (应收表_->记录(r).已选()) 应收表_->修改外观(r, [](应收行& row) { row.标记 = 应收标记::未选; });
    显示开票行();
}

int frm停车费收费::确定对应Row(const QString& 收费项目, 金额 单价) const
{
    const std::vector<开票行>& lines = 单_.开票行表();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].项目 == 收费项目 && lines[i].单价 == 单价) return 开票表_->行号(int(i));
    return 0;
}

void frm停车费收费::开票项目刷新()
{
    收费项目设置刷新();
    单_.更新税控([this](const QString& code) { return 查找当前税率(code); });
    显示开票行();
}

void frm停车费收费::显示开票行()
{
    // The widths start again from the header's, so that they follow the lines now shown.
    for (int c = 0; c < 开票列宽_.size(); ++c) MSFlexGrid3->setColWidth(c, 开票列宽_[c]);
    const std::vector<开票行>& lines = 单_.开票行表();
    开票表_->填充(QList<开票行>(lines.begin(), lines.end()));
    if (lines.empty()) {
        for (int i = 1; i <= 3; ++i) Text1[i]->setText(QStringLiteral("0"));
        return;
    }
    const 开票合计 t = 单_.合计();
    Text1[1]->setText(t.价税合计.格式化());
    Text1[2]->setText(t.合计收入.格式化());
    Text1[3]->setText(t.合计税额.格式化());
}

金额 frm停车费收费::价税合计() const { return 不记录票据() ? 单_.收款合计() : 单_.合计().价税合计; }
