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

金额 frm停车费收费::查找当前税率(const QString& 项目代号)
{
    for (const 收费项目设置记录& s : 状态.收费项目设置表) {
        if (s.DH != 项目代号) continue;
        状态.当前税控值 = s.税控;
        return s.税率.除(100);  // a fraction held to four decimals, as the currency type keeps it
    }
    状态.当前税控值 = {};
    return {};
}

// ---- the lines ----

bool frm停车费收费::开票行处理(int 行, bool 添加, int& 所在行)
{
    所在行 = 0;
    try {
        const 应收行& z = 应收表_->记录(行);
        const 金额 amount = z.显示金额();
        const 金额 rate = 状态.当前税率;
        const int found = 开票表_->查找如([&](const 开票行& l) { return l.项目 == z.应收.项目名称 && l.单价 == amount; });
        if (添加 && found > 0) {
            开票表_->修改(found, [&](开票行& l) {
                ++l.数量;
                l.含税金额 += amount;
                l.计算(rate);
            });
            所在行 = found;
        } else if (添加) {
            if (开票表_->行数() >= 状态.票据行数上限) {
                MsgBox(QStringLiteral("您所选发票只能输入") + QString::number(状态.票据行数上限) + QStringLiteral("个收费项目"));
                return false;
            }
            所在行 = 开票表_->添加(开票行::新行(z, rate, 状态.当前税控值));
        } else if (found > 0 && 开票表_->记录(found).数量 <= 1) {
            开票表_->删除(found);
        } else if (found > 0) {
            开票表_->修改(found, [&](开票行& l) {
                --l.数量;
                l.含税金额 -= amount;
                l.计算(rate);
            });
            所在行 = found;
        }
    } catch (const 运行错误& e) {
        MsgBox(出现错误文本(e), vbInformation);
        return false;
    }
    写开票合计();
    return true;
}

bool frm停车费收费::加入开票行(int 行, bool 摘要)
{
    const 应收记录 z = 应收表_->记录(行).应收;
    状态.当前税率 = 查找当前税率(z.项目代号);
    int line = 0;
    if (!开票行处理(行, true, line)) return false;
    应收表_->修改外观(行, [](应收行& row) { row.标记 = 应收标记::已选; });
    if (摘要) 摘要处理(z.项目名称, 应收表_->记录(行).显示金额(), line);
    return true;
}

void frm停车费收费::全部摘要处理()
{
    QHash<int, QStringList> months;
    for (const 应收行& z : 应收表_->记录表())
        if (z.已选())
            if (const int line = 确定对应Row(z.应收.项目名称, z.显示金额()); line > 0) months[line] << z.应收.年月;
    for (auto it = months.cbegin(); it != months.cend(); ++it)
        开票表_->修改(it.key(), [&](开票行& l) { l.摘要 = it.value().join(','); });
}

void frm停车费收费::摘要处理(const QString& 收费项目, 金额 单价, int 所在行)
{
    if (!开票表_->是数据行(所在行)) return;
    QStringList months;
    for (const 应收行& z : 应收表_->记录表())
        if (z.已选() && z.显示金额() == 单价 && z.应收.项目名称 == 收费项目) months << z.应收.年月;
    开票表_->修改(所在行, [&](开票行& l) { l.摘要 = months.join(','); });
}

int frm停车费收费::确定对应Row(const QString& 收费项目, 金额 单价) const
{
    return std::max(开票表_->查找如([&](const 开票行& l) { return l.项目 == 收费项目 && l.单价 == 单价; }), 0);
}

void frm停车费收费::增值税计算(int 所在行)
{
    开票表_->修改(所在行, [&](开票行& l) {
        l.税控.SKDH = 状态.当前税控值.SKDH;
        l.税控.SKXM = 状态.当前税控值.SKXM;
    });
}

void frm停车费收费::开票项目刷新()
{
    收费项目设置刷新();
    for (int r = MSFlexGrid3->FixedRows(); 开票表_->是数据行(r); ++r) {
        状态.当前税率 = 查找当前税率(开票表_->记录(r).项目代号);
        开票表_->修改(r, [&](开票行& l) { l.税控.应税科目 = 状态.当前税控值.应税科目; });
        增值税计算(r);
    }
}

void frm停车费收费::清空开票行()
{
    开票表_->清空();
    写开票合计();
}

void frm停车费收费::写开票合计()
{
    if (状态.合计延后) return;
    if (开票表_->为空()) {
        for (int i = 1; i <= 3; ++i) Text1[i]->setText(QStringLiteral("0"));
        return;
    }
    金额 gross, net, tax;
    for (const 开票行& l : 开票表_->记录表()) {
        gross += l.含税金额;
        net += l.不含税金额;
        tax += l.税额;
    }
    Text1[1]->setText(gross.格式化());
    Text1[2]->setText(net.格式化());
    Text1[3]->setText(tax.格式化());
}
