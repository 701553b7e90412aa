#pragma once
// Money: a 64-bit fixed-point amount with four decimals, as the suite's currency values.
// Every step whose result leaves the 64-bit range throws 溢出错误; dividing by zero throws
// 除零错误. Both are run-time errors the handlers report.
#include "platform/Error.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

// Error 6 "溢出": an amount beyond the range of the type.
struct 除零错误 : 运行错误 {
    除零错误() : 运行错误(11, QStringLiteral("除数为零")) {}
};
struct 溢出错误 : 运行错误 {
    溢出错误() : 运行错误(6, QStringLiteral("溢出")) {}
};

enum class 舍入 {
    四舍五入,  // half away from zero, as amounts are displayed ("0.00")
    银行家,    // half to even, as the currency conversion and Round() of the suite do
    截断,      // toward zero
};

class 金额 {
public:
    static constexpr int64_t 单位 = 10000;

    constexpr 金额() = default;
    static constexpr 金额 从万分(int64_t v) { 金额 m; m.v_ = v; return m; }
    static 金额 元(int64_t yuan);

    // Parses "1234", "-12.5", " 3.14159 " (more than four decimals are rounded half to even),
    // also with thousands separators "1,234.50" and leading zeros "007". Empty or malformed
    // text, and a whole part of more than 14 digits (also once rounded), give nothing: what it
    // reads, it reads back from 文本().
    static std::optional<金额> 解析(const QString& text);
    // The number a typed text starts with, as a field is read: blanks, a sign, digits and one
    // decimal point, the rest ignored ("12.5元" is 12.5). Zero when the text starts with no
    // number; nothing when the number is too large for an amount.
    static std::optional<金额> 开头数值(const QString& text);
    // From a database value: text, integer or floating number (rounded to four decimals).
    // NULL and empty text are zero; a value beyond the range throws 溢出错误.
    static 金额 从数据库(const QVariant& v);
    static 金额 从小数(double d);

    int64_t 万分() const { return v_; }
    double 小数() const { return double(v_) / 单位; }
    bool 为零() const { return v_ == 0; }

    // Rounds to the given number of decimals (0..4).
    金额 取整(int decimals, 舍入 rule) const;

    // "0.00" and "#0.00": two decimals, half away from zero, at least one integer digit.
    QString 格式化() const { return 格式化(2); }
    QString 格式化(int decimals) const;  // 0..6 decimals
    // The exact value with four decimals, as bound to the database: "-12.3400".
    QString 文本() const;
    // Without a format, as a currency value shows: no trailing zeros ("150", "12.5", "-0.0001").
    QString 常规文本() const;
    QVariant 参数() const { return QVariant::fromValue(*this); }

    金额 operator-() const;
    金额 operator+(金额 o) const;
    金额 operator-(金额 o) const;
    金额& operator+=(金额 o) { return *this = *this + o; }
    金额& operator-=(金额 o) { return *this = *this - o; }
    // Product and quotient are rounded back to four decimals, half to even.
    金额 乘(int64_t n) const;
    金额 乘(金额 factor) const;
    金额 除(int64_t n) const;
    金额 除(金额 divisor) const;

    auto operator<=>(const 金额&) const = default;

private:
    int64_t v_ = 0;
};

Q_DECLARE_METATYPE(金额)
