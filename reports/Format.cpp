/*
 * Turns amounts and rates into report cell text. A format is parsed into its integer zeros, its
 * decimals and a percent mark; the value is then rounded to the decimals and its integer part
 * stripped or padded.
 */
#include "reports/Format.h"

#include <cmath>

namespace {
struct 格式 {
    int 整数零 = 0;
    int 小数 = 0;
    bool 百分比 = false;
};

格式 解析格式(QString f)
{
    格式 r;
    if (f.endsWith(QLatin1Char('%'))) {
        r.百分比 = true;
        f.chop(1);
    }
    const qsizetype point = f.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? f : f.left(point);
    r.整数零 = int(whole.count(QLatin1Char('0')));
    // For "#0.00" this is 5 - 1 - 1 = 2.
    r.小数 = point < 0 ? 0 : int(f.size() - point - 1);
    return r;
}

QString 按格式(金额 v, const 格式& f)
{
    const QString text = v.格式化(f.小数);  // "-12.50", "0.50": half away from zero
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString digits = negative ? text.mid(1) : text;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    const QString decimals = point < 0 ? QString() : digits.mid(point);
    while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    // With the leading zeros gone, 0.5 reads ".50" for ".00" and is padded to "00.50" for "00.00".
    if (whole.size() < f.整数零) whole = QString(f.整数零 - whole.size(), QLatin1Char('0')) + whole;
    return (negative ? QStringLiteral("-") : QString()) + whole + decimals + (f.百分比 ? QStringLiteral("%") : QString());
}

// A report formats thousands of cells with a few formats: the last one is parsed once.
const 格式& 已解析格式(const QString& format)
{
    // The returned reference holds its values only until this thread asks for another format.
    static thread_local QString last;
    static thread_local 格式 parsed;
    // Qt treats null and empty strings as equal, so the null test makes sure a first empty format
    // is parsed.
    if (format != last || last.isNull()) {
        parsed = 解析格式(format);
        last = format;
    }
    return parsed;
}
}  // namespace

QString 报表格式(金额 value, const QString& format)
{
    const 格式& f = 已解析格式(format);
    // One zero before the point and no percent: the amount's own text ("-12.50", "0.50").
    if (!f.百分比 && f.整数零 == 1) return value.格式化(f.小数);
    return 按格式(f.百分比 ? value.乘(100) : value, f);
}

QString 报表格式(double value, const QString& format)
{
    const 格式 f = 解析格式(format);
    // Scaled before it is rounded: 0.125 with "0.00%" becomes 12.5 and reads "12.50%".
    return 按格式(金额::从小数(f.百分比 ? value * 100 : value), f);
}
