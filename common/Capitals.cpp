#include "common/Capitals.h"

#include <optional>

namespace {
const QString 数字 = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
// The unit of position p (1-based from the right of the digit string: 1 is the ten-thousandth).
const QString 单位 = QStringLiteral("毫厘分角圆拾佰仟万拾佰仟亿拾佰仟万拾佰");
constexpr int 位数上限 = 19;
constexpr quint64 上限 = 10000000000000000000ULL;  // 10^15 yuan in ten-thousandths

bool 是节位(int p) { return p == 5 || p == 9 || p == 13 || p == 17; }

// The absolute value of the leading number, in ten-thousandths, rounded half away from zero;
// nothing when it does not fit below 10^15 yuan.
std::optional<quint64> 读取前导数(const QString& s)
{
    QString t;
    for (QChar ch : s)
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t') && ch != QLatin1Char('\n')) t += ch;
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    QString digits;  // mantissa digits without the point
    int pointAt = -1;  // digits before the point
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) digits += ch;
        else if (ch == QLatin1Char('.') && pointAt < 0) pointAt = int(digits.size());
        else break;
    }
    if (pointAt < 0) pointAt = int(digits.size());
    int exponent = 0;
    if (i < t.size() && QStringLiteral("EeDd").contains(t[i]) && !digits.isEmpty()) {
        int j = i + 1;
        int sign = 1;
        if (j < t.size() && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-'))) sign = t[j++] == QLatin1Char('-') ? -1 : 1;
        int e = 0;
        bool any = false;
        for (; j < t.size() && t[j] >= QLatin1Char('0') && t[j] <= QLatin1Char('9'); ++j) {
            any = true;
            if (e < 10000) e = e * 10 + t[j].digitValue();
        }
        if (any) exponent = sign * e;
    }
    // Value = 0.digits × 10^(pointAt + exponent); shift to ten-thousandths.
    while (digits.startsWith(QLatin1Char('0'))) {
        digits.remove(0, 1);
        --pointAt;
    }
    if (digits.isEmpty()) return 0;
    const int whole = pointAt + exponent + 4;  // digits that fall before the rounding point
    if (whole > 位数上限) return std::nullopt;
    if (whole < 0) return 0;
    quint64 v = 0;
    for (int k = 0; k < whole; ++k) v = v * 10 + quint64(k < digits.size() ? digits[k].digitValue() : 0);
    if (whole < digits.size() && digits[whole].digitValue() >= 5) ++v;
    if (v >= 上限) return std::nullopt;
    return v;
}

QString 写大写(quint64 tenThousandths)
{
    // D: the integer part without leading zeros (none for 0), then four decimal digits.
    const quint64 yuan = tenThousandths / 10000;
    const QString D = (yuan == 0 ? QString() : QString::number(yuan)) +
                      QString::number(tenThousandths % 10000).rightJustified(4, QLatin1Char('0'));
    QString result;
    QString last;  // the piece most recently put in front
    for (int p = 1; p <= D.size(); ++p) {
        const int d = D[D.size() - p].digitValue();
        if (d != 0 || 是节位(p)) {
            last = 单位[p - 1];
            result.prepend(last);
        }
        if (d == 0 && (last.isEmpty() || last == QStringLiteral("零") || last == QStringLiteral("圆") ||
                       last == QStringLiteral("万") || last == QStringLiteral("亿")))
            continue;
        last = 数字[d];
        result.prepend(last);
    }
    result.replace(QStringLiteral("亿万"), QStringLiteral("亿"));
    if (result.startsWith(QStringLiteral("零"))) result.remove(0, 1);
    if (result.endsWith(QStringLiteral("圆"))) result += QStringLiteral("整");
    return result;
}
}  // namespace

QString 金额大写(const QString& s)
{
    const auto v = 读取前导数(s);
    return v ? 写大写(*v) : QString();
}

QString 金额大写(const 金额& amount)
{
    const qint64 v = amount.万分();
    return 写大写(v < 0 ? quint64(0) - quint64(v) : quint64(v));
}
