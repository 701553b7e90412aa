#pragma once
// What the cashier is about to collect: the months selected from the listed receivables, the
// invoice lines they make (one line per fee-item name and monthly amount), each month's share of
// its line and the totals. The window shows it; the receipt writer gets its lines and months.
#include "cashier/Rows.h"
#include "common/Collection.h"

#include <QList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

struct 开票合计 {
    金额 价税合计;
    金额 合计收入;
    金额 合计税额;
};

// The rate of a fee item (a fraction) and its tax settings.
struct 项目税率 {
    金额 税率;
    税控值 税控;
};
using 税率查找 = std::function<项目税率(const QString& 项目代号)>;

class 收款单 {
public:
    // Lines one receipt may hold; a new line past it is refused.
    void 设行数上限(int n) { 行数上限_ = n; }
    int 行数上限() const { return 行数上限_; }

    // Nothing selected, no line.
    void 清空();
    // Selects the month listed at position 序 (its grid order). With 开票 it joins the line of its
    // item and amount or opens one at that rate; false, and nothing changes, when a new line would
    // pass the limit. Without 开票 (no receipt recorded) it is selected without a line.
    bool 选择(int 序, const 应收记录& z, const 项目税率& rate, bool 开票 = true);
    // The month leaves the selection; with 开票 also its line (a line of one month goes), without
    // it the lines stay as they are.
    void 取消(int 序, bool 开票 = true);
    bool 已选(int 序) const;
    // The lines made again from the selected months in grid order under the current limit; a month
    // the limit refuses stays selected without a line. The number of months refused.
    int 重建开票行(const 税率查找& rates);
    // Every line takes its fee item's taxable account and tax item again; rates and amounts stay.
    void 更新税控(const 税率查找& rates);

    const std::vector<开票行>& 开票行表() const;
    开票合计 合计() const;
    // The selected months' amounts as listed (two decimals).
    金额 收款合计() const;
    // The selected months, in grid order.
    QList<应收记录> 选中应收() const;

    // The months each line built from receivables collects, with their shares of its amount (the
    // last month of a line takes what the even shares leave), line by line, in grid order within a
    // line. Refused when the selected months are not exactly the months of the lines, or a line of
    // receivables has no month.
    struct 分摊结果 {
        QList<收款月份> 月份;
        std::optional<QString> 拒绝;  // the message; none when the months are shared
    };
    分摊结果 分摊() const;
    // The receipt's lines; the net price and amount only for a printed invoice.
    QList<收款行> 收款行表(bool 含不含税) const;

private:
    // A month selected, or in a line, or both.
    struct 选中月 {
        应收记录 应收;
        bool 选中 = false;
        bool 有行 = false;
    };
    static 金额 月金额(const 应收记录& z);
    int 所在行(const QString& 项目, 金额 单价) const;
    bool 加入行(选中月& m, const 项目税率& rate);

    int 行数上限_ = 1;
    std::map<int, 选中月> 选中_;
    // The lines; their month lists are made again, in one pass, when next read after a change.
    mutable std::vector<开票行> 行_;
    mutable bool 摘要过期_ = false;
};
