#include "common/Money.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace {
constexpr int64_t 十的(int n)
{
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

int64_t 范围内(__int128 v)
{
    if (v < std::numeric_limits<int64_t>::min() || v > std::numeric_limits<int64_t>::max()) throw 溢出错误();
    return int64_t(v);
}

// The quotient of n by d > 0 with the given rounding of the remainder, in integers of type I
// wide enough for twice the remainder.
template <class I>
int64_t 舍入商(I n, I d, 舍入 rule)
{
    const I q = n / d;
    const I r = n % d;
    if (r == 0 || rule == 舍入::截断) return 范围内(q);
    const I twice = (r < 0 ? -r : r) * 2;
    const int sign = n < 0 ? -1 : 1;
    bool up;
    if (twice > d) up = true;
    else if (twice < d) up = false;
    else up = rule == 舍入::四舍五入 || (q % 2 != 0);
    return 范围内(up ? __int128(q) + sign : __int128(q));
}

// Divides with the given rounding of the remainder.
int64_t 舍入除(__int128 n, __int128 d, 舍入 rule)
{
    if (d == 0) throw 除零错误();
    if (d < 0) { n = -n; d = -d; }
    // Most amounts and divisors fit in 64 bits, where a division is cheap.
    constexpr __int128 最大 = std::numeric_limits<int64_t>::max();
    if (n >= -最大 && n <= 最大 && d <= 最大 / 2) return 舍入商<int64_t>(int64_t(n), int64_t(d), rule);
    return 舍入商<__int128>(n, d, rule);
}

// A plain decimal text: sign, whole digits (separators and leading zeros dropped), fraction.
struct 十进制 {
    bool 负 = false;
    QString 整;
    QString 小;
};

std::optional<十进制> 读十进制(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)(\\d{1,3}(?:,\\d{3})+|\\d*)(?:\\.(\\d*))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    十进制 d{m.captured(1) == "-", m.captured(2), m.captured(3)};
    if (d.整.isEmpty() && d.小.isEmpty()) return std::nullopt;
    d.整.remove(',');
    qsizetype zeros = 0;
    while (zeros < d.整.size() && d.整[zeros] == '0') ++zeros;
    d.整.remove(0, zeros);
    return d;
}

// The value of at most 15 whole digits, rounded half to even to four decimals. Digits past the
// 18th decimal only break a tie, so they count as one digit: the arithmetic stays in 128 bits.
int64_t 万分值(const 十进制& d)
{
    QString frac = d.小;
    if (frac.size() > 18) {
        const QStringView rest = QStringView(frac).sliced(18);
        const bool more = std::any_of(rest.begin(), rest.end(), [](QChar c) { return c != '0'; });
        frac.truncate(18);
        if (more) frac += '1';
    }
    __int128 digits = 0, scale = 1;
    for (QChar c : d.整) digits = digits * 10 + c.digitValue();
    for (QChar c : frac) {
        digits = digits * 10 + c.digitValue();
        scale *= 10;
    }
    return 舍入除((d.负 ? -digits : digits) * 金额::单位, scale, 舍入::银行家);
}
}  // namespace

金额 金额::元(int64_t yuan) { return 从万分(范围内(__int128(yuan) * 单位)); }

std::optional<金额> 金额::解析(const QString& text)
{
    const auto d = 读十进制(text);
    if (!d || d->整.size() > 14) return std::nullopt;
    // What rounds up to 15 whole digits would not read back from its own text.
    constexpr int64_t 最大万分 = 十的(18) - 1;
    const int64_t v = 万分值(*d);
    if (v > 最大万分 || v < -最大万分) return std::nullopt;
    return 从万分(v);
}

std::optional<金额> 金额::开头数值(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?"));
    const auto m = re.match(text);
    if (m.captured(2).isEmpty() && m.captured(3).isEmpty()) return 金额{};
    return 解析(m.captured(0));
}

金额 金额::从小数(double d)
{
    // NaN fails both comparisons.
    const double x = d * 单位;
    if (!(x >= -0x1p63 && x < 0x1p63)) throw 溢出错误();
    return 从万分(int64_t(std::llround(x)));
}

金额 金额::从数据库(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.userType() == qMetaTypeId<金额>()) return v.value<金额>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: return 元(v.toLongLong());
    case QMetaType::ULongLong:
        if (v.toULongLong() > uint64_t(std::numeric_limits<int64_t>::max())) throw 溢出错误();
        return 元(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return 从小数(v.toDouble());
    default: break;
    }
    const QString s = v.toString().trimmed();
    if (s.isEmpty()) return {};
    if (const auto d = 读十进制(s)) {
        if (d->整.size() > 15) throw 溢出错误();
        return 从万分(万分值(*d));
    }
    bool ok = false;
    const double d = s.toDouble(&ok);  // exponent forms a driver may hand back
    return ok ? 从小数(d) : 金额{};
}

金额 金额::取整(int decimals, 舍入 rule) const
{
    decimals = std::clamp(decimals, 0, 4);
    const int64_t step = 十的(4 - decimals);
    return 从万分(范围内(__int128(舍入除(v_, step, rule)) * step));
}

QString 金额::格式化(int decimals) const
{
    if (decimals > 4) return 格式化(4) + QString(decimals - 4, '0');  // unit prices: "0.000000"
    decimals = std::max(decimals, 0);
    const int64_t scaled = 舍入除(v_, 十的(4 - decimals), 舍入::四舍五入);
    uint64_t a = scaled < 0 ? 0 - uint64_t(scaled) : uint64_t(scaled);
    // Written from the right: the decimals, the point, the whole digits (one at least), the sign.
    char16_t text[32];
    char16_t* p = std::end(text);
    for (int i = 0; i < decimals; ++i, a /= 10) *--p = char16_t(u'0' + a % 10);
    if (decimals > 0) *--p = u'.';
    do {
        *--p = char16_t(u'0' + a % 10);
        a /= 10;
    } while (a != 0);
    if (scaled < 0) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), std::end(text) - p);
}

QString 金额::文本() const { return 格式化(4); }

QString 金额::常规文本() const
{
    QString s = 格式化(4);
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
    return s;
}

金额 金额::operator-() const { return 从万分(范围内(-__int128(v_))); }
金额 金额::operator+(金额 o) const { return 从万分(范围内(__int128(v_) + o.v_)); }
金额 金额::operator-(金额 o) const { return 从万分(范围内(__int128(v_) - o.v_)); }
金额 金额::乘(int64_t n) const { return 从万分(范围内(__int128(v_) * n)); }

金额 金额::乘(金额 factor) const
{
    return 从万分(舍入除(__int128(v_) * factor.v_, 单位, 舍入::银行家));
}

金额 金额::除(int64_t n) const { return 从万分(舍入除(v_, n, 舍入::银行家)); }

金额 金额::除(金额 divisor) const
{
    return 从万分(舍入除(__int128(v_) * 单位, divisor.v_, 舍入::银行家));
}
