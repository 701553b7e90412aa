/*
 * Keeps two linked records of a collection: the months by grid position in 选中_ and the invoice
 * lines in 行_. A month stores no line index, only 有行; its line is found again by item name and
 * rounded amount, so erasing a line needs no renumbering. 选择 and 取消 keep both in step, and 重建开票行
 * makes the lines anew from the map. Month lists go stale on a change and are refilled by 开票行表, so
 * code needing 摘要 must read through it.
 */
#include "cashier/CollectionSheet.h"

#include <QStringList>

// A missing amount counts as zero. The rounded value is also half of the line key, so selecting
// and cancelling must both use it.
金额 收款单::月金额(const 应收记录& z) { return z.应收金额 ? z.应收金额->取整(2, 舍入::四舍五入) : 金额(); }

void 收款单::清空()
{
    选中_.clear();
    行_.clear();
}

int 收款单::所在行(const QString& 项目, 金额 单价) const
{
    for (std::size_t i = 0; i < 行_.size(); ++i)
        if (行_[i].项目 == 项目 && 行_[i].单价 == 单价) return int(i);
    return -1;
}

bool 收款单::加入行(选中月& m, const 项目税率& rate)
{
    const 金额 amount = 月金额(m.应收);
    const int found = 所在行(m.应收.项目名称, amount);
    if (found >= 0) {
        开票行& l = 行_[std::size_t(found)];
        // The count goes up before 计算, which multiplies the net unit price by it: three months at
        // 100.00 and rate 0.06 give 94.339623 x 3 = 283.02 net and 16.98 tax.
        ++l.数量;
        l.含税金额 += amount;
        l.计算(rate.税率);
    } else {
        // Only a new line is limited; joining an existing one succeeds even when the sheet is
        // full.
        if (int(行_.size()) >= 行数上限_) return false;
        行_.push_back(开票行::新行(m.应收, amount, rate.税率, rate.税控));
    }
    m.有行 = true;
    return true;
}

const std::vector<开票行>& 收款单::开票行表() const
{
    if (摘要过期_) {
        摘要过期_ = false;
        std::vector<QStringList> months(行_.size());
        for (const auto& [pos, m] : 选中_)
            if (const int line = m.有行 ? 所在行(m.应收.项目名称, 月金额(m.应收)) : -1; line >= 0) months[std::size_t(line)] << m.应收.年月;
        for (std::size_t i = 0; i < 行_.size(); ++i) 行_[i].摘要 = months[i].join(QLatin1Char(','));
    }
    return 行_;
}

bool 收款单::已选(int 序) const
{
    const auto it = 选中_.find(序);
    return it != 选中_.end() && it->second.选中;
}

bool 收款单::选择(int 序, const 应收记录& z, const 项目税率& rate, bool 开票)
{
    // try_emplace keeps an entry already there, so a month cancelled without its line comes back
    // with 有行 still set and is not counted twice.
    const auto [it, added] = 选中_.try_emplace(序, 选中月{z, false, false});
    选中月& m = it->second;
    if (m.选中) return true;
    if (开票 && !m.有行 && !加入行(m, rate)) {
        if (added) 选中_.erase(it);
        return false;
    }
    m.选中 = true;
    摘要过期_ = 摘要过期_ || 开票;
    return true;
}

void 收款单::取消(int 序, bool 开票)
{
    const auto it = 选中_.find(序);
    if (it == 选中_.end()) return;
    it->second.选中 = false;
    // Copied because the erase below destroys the map entry, while its item and amount are still
    // needed to find the line.
    const 选中月 m = it->second;
    if (!开票 && m.有行) return;
    选中_.erase(it);
    if (!m.有行) return;
    const int line = 所在行(m.应收.项目名称, 月金额(m.应收));
    if (line < 0) return;
    开票行& l = 行_[std::size_t(line)];
    if (l.数量 <= 1) {
        行_.erase(行_.begin() + line);
        return;
    }
    --l.数量;
    l.含税金额 -= 月金额(m.应收);
    l.计算(l.税率);
    摘要过期_ = true;
}

int 收款单::重建开票行(const 税率查找& rates)
{
    行_.clear();
    int refused = 0;
    for (auto it = 选中_.begin(); it != 选中_.end();) {
        if (!it->second.选中) {
            it = 选中_.erase(it);
            continue;
        }
        it->second.有行 = false;
        if (!加入行(it->second, rates(it->second.应收.项目代号))) ++refused;
        ++it;
    }
    摘要过期_ = true;
    return refused;
}

void 收款单::更新税控(const 税率查找& rates)
{
    for (开票行& l : 行_) {
        const 税控值 t = rates(l.项目代号).税控;
        l.税控.应税科目 = t.应税科目;
        l.税控.SKDH = t.SKDH;
        l.税控.SKXM = t.SKXM;
    }
}

开票合计 收款单::合计() const
{
    开票合计 t;
    for (const 开票行& l : 行_) {
        t.价税合计 += l.含税金额;
        t.合计收入 += l.不含税金额;
        t.合计税额 += l.税额;
    }
    return t;
}

金额 收款单::收款合计() const
{
    金额 total;
    for (const auto& [pos, m] : 选中_)
        if (m.选中) total += 月金额(m.应收);
    return total;
}

QList<应收记录> 收款单::选中应收() const
{
    QList<应收记录> out;
    for (const auto& [pos, m] : 选中_)
        if (m.选中) out << m.应收;
    return out;
}

收款单::分摊结果 收款单::分摊() const
{
    const QString 不符 = QStringLiteral("票据记录与所选择收费项目不符，请核对");
    std::vector<QList<const 应收记录*>> byLine(行_.size());
    for (const auto& [pos, m] : 选中_) {
        const int line = m.有行 ? 所在行(m.应收.项目名称, 月金额(m.应收)) : -1;
        // One month without a line, or one still in a line but no longer selected, refuses the
        // whole share-out.
        if (line < 0 || !m.选中) return {{}, 不符};
        byLine[std::size_t(line)] << &m.应收;
    }
    分摊结果 out;
    for (std::size_t i = 0; i < 行_.size(); ++i) {
        if (!行_[i].来自应收) continue;
        if (byLine[i].isEmpty()) return {{}, QStringLiteral("您没有选择任何应收，不需要做收费！")};
        const QList<金额> shares = 分摊金额(行_[i].含税金额, int(byLine[i].size()));
        for (int k = 0; k < byLine[i].size(); ++k) {
            const 应收记录& z = *byLine[i][k];
            out.月份.append({z.ZJ_ID, z.年月, z.项目名称, z.应收金额, shares[k]});
        }
    }
    return out;
}

QList<收款行> 收款单::收款行表(bool 含不含税) const
{
    QList<收款行> out;
    // Read through 开票行表() rather than 行_, so that stale month lists are refilled first.
    for (const 开票行& l : 开票行表()) {
        收款行 r;
        r.项目 = l.项目;
        r.摘要 = l.摘要;
        r.单位 = QStringLiteral("月");
        r.数量 = l.数量;
        r.单价 = l.单价;
        r.含税金额 = l.含税金额;
        r.税率 = l.税率;
        r.税额 = l.税额;
        r.科目代号 = l.对应科目;
        r.收费项目代号 = l.项目代号;
        r.应税科目 = l.税控.应税科目;
        if (含不含税) {
            r.不含税单价 = l.不含税单价文本();
            r.不含税金额 = l.不含税金额;
        }
        r.非日常 = !l.来自应收;
        out << r;
    }
    return out;
}
