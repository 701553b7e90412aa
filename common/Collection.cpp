/*
 * Records one collection in a single write transaction: the checks come first, then the receipt
 * row, its lines and the months collected. 记录收款 drives it. 核对收款月份 compares the months with what
 * the clerk saw, 取票据 settles which receipt row is used and 票据列 lays out that row's columns. A
 * refusal leaves the transaction body as an exception, and so does a guarded UPDATE that matches
 * no row. The month checks can also be called alone, and 已变月份 returns the changed months where
 * 核对收款月份 throws at the first.
 */
#include "common/Collection.h"

#include "common/ClosedPeriod.h"
#include "common/Connection.h"
#include "common/Engine.h"
#include "platform/Clock.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace {
QVariant 可空金额(const std::optional<金额>& v) { return v ? v->参数() : 空值; }

// The closed-period check compares whole days, so a collection time of 2024-03-31 15:20 counts as
// 2024-03-31.
QDate 日期(const QVariant& v) { return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate(); }

// The receipt row's columns in the order they are written.
QList<std::pair<QString, QVariant>> 票据列(const 收款记录& c)
{
    const 收款资料& d = c.资料;
    金额 total, tax;
    // The tax is written only when every line has one: a line taxed 6.00 beside one without tax
    // leaves 税额 out, instead of storing a partial 6.00. A receipt without lines leaves it out too.
    bool taxed = !c.行.isEmpty();
    for (const 收款行& l : c.行) {
        total += l.含税金额;
        if (l.税额) tax += *l.税额;
        else taxed = false;
    }
    QList<std::pair<QString, QVariant>> cols{{QStringLiteral("开票部门编号"), d.开票部门编号}};
    if (d.管理处) cols.append({QStringLiteral("管理处"), *d.管理处});
    if (d.DJ_ID) cols.append({QStringLiteral("DJ_ID"), *d.DJ_ID});
    cols.append({QStringLiteral("开票日期"), d.开票日期});
    cols.append({QStringLiteral("付款人"), d.付款人});
    const std::pair<const char*, const std::optional<QString>*> optional[] = {
        {"税号", &d.税号}, {"地址", &d.地址}, {"账号", &d.账号}, {"备注", &d.备注}};
    // An unset value adds no column, so a row already in stock keeps what it holds there.
    for (const auto& [name, value] : optional)
        if (*value) cols.append({QString::fromUtf8(name), 可空文本(**value)});
    cols.append({QStringLiteral("开票人"), d.开票人});
    cols.append({QStringLiteral("金额"), total.参数()});
    if (taxed) cols.append({QStringLiteral("税额"), tax.参数()});
    if (d.无需打印) cols.append({QStringLiteral("无需打印票据"), 1});
    // A receipt issued ahead gets no date, collector or method here, in step with 记录收款, which then
    // leaves those columns of the months alone.
    if (d.预开) {
        cols.append({QStringLiteral("预开"), 1});
    } else {
        cols.append({QStringLiteral("收款日期"), d.收款日期});
        cols.append({QStringLiteral("收款人"), d.收款人});
        cols.append({QStringLiteral("收款方式"), d.收款方式});
        cols.append({QStringLiteral("预开"), 0});
    }
    // 记录收款 puts these names into the SQL text itself and binds only the values, so a name must
    // never come from input.
    cols.append(d.其他列);
    return cols;
}

// Thrown both when 取票据 finds no free row and when the guarded UPDATE in 记录收款 changes none.
[[noreturn]] void 票据已用(const 收款票据& t)
{
    throw 收款被拒(收款被拒::原因::票据已用, QStringLiteral("票据编号 ") + t.票据编号 + QStringLiteral("（") + t.入库单编号 +
                                              QStringLiteral("）已开具或已作废，未记录收款，请另选票据号码"));
}

// The receipt's row: checked free (or not yet recorded) and usable, then taken; a new invoice's
// row has no ID until it is inserted.
已记票据 取票据(const 收款记录& c)
{
    const 收款票据& t = c.票据;
    const QString table = 引擎().加锁读(QStringLiteral("[票据]"));
    switch (t.来源) {
    case 票据来源::自定义编号: {
        // The new number already has a row and an ID, so 记录收款 fills it by UPDATE like a stock
        // number; that row must still have neither 开票日期 nor 作废日期.
        const 空白票据 made = 新自定义票据(t.入库单编号, c.资料.开票部门编号);
        return {t.入库单编号, made.票据编号, made.ID};
    }
    case 票据来源::新开发票: {
        if (读取首行(QStringLiteral("SELECT [ID] FROM %1 WHERE [入库单编号] = ? AND [票据编号] = ?").arg(table), {t.入库单编号, t.票据编号}))
            throw 收款被拒(收款被拒::原因::票据已存在, QStringLiteral("发票 ") + t.票据编号 + QStringLiteral("（") + t.入库单编号 +
                                                            QStringLiteral("）已记录，未再次记录"));
        // Invoices can share a book, so its row is inserted only when the first of them arrives.
        if (!读取首行(QStringLiteral("SELECT [入库单编号] FROM %1 WHERE [入库单编号] = ?").arg(引擎().加锁读(QStringLiteral("[票据入库单]"))),
                      {t.入库单编号}))
            执行(QStringLiteral("INSERT INTO [票据入库单] ([入库单编号], [票据类型编号], [入库时间]) VALUES (?, ?, ?)"),
                 {t.入库单编号, t.票据类型编号, 现在()});
        return {t.入库单编号, t.票据编号, 0};
    }
    case 票据来源::空白号码: break;
    }
    QString sql = QStringLiteral("SELECT [ID] FROM %1 WHERE [入库单编号] = ? AND [票据编号] = ? AND [开票日期] IS NULL AND [作废日期] IS NULL")
                      .arg(table);
    参数表 values{t.入库单编号, t.票据编号};
    // With an ID given, a free row of the same number but another ID does not count.
    if (t.票据ID) {
        sql += QStringLiteral(" AND [ID] = ?");
        values << *t.票据ID;
    }
    const auto row = 读取首行(sql, values);
    if (!row) 票据已用(t);
    // Asked after the number itself, so a used number is reported as used even when its book is no
    // longer usable.
    if (!t.领用部门.isEmpty() && !票据簿可用(t.领用部门, t.入库单编号))
        throw 收款被拒(收款被拒::原因::票据簿停用, QStringLiteral("票据簿 ") + t.入库单编号 + QStringLiteral("已归还或已核销，未记录收款，请另选票据簿"));
    return {t.入库单编号, t.票据编号, row->value(0).toLongLong()};
}

// Runs statements, those of one text after another prepared once; returns each one's count of
// rows changed.
class 语句执行器 {
public:
    // Only the last statement is kept, so a change of text prepares anew. The receipt lines share
    // one text; the months change theirs only where one has 收入 and the next has none.
    int 执行一条(const QString& sql, const 参数表& values)
    {
        if (!prepared_ || text_ != sql) {
            prepared_ = std::make_unique<预备语句>(sql);
            // Set after the statement is made: if making it throws, text_ still matches the older
            // statement in prepared_.
            text_ = sql;
        }
        return prepared_->执行(values);
    }

private:
    std::unique_ptr<预备语句> prepared_;
    QString text_;
};
}  // namespace

namespace {
// A month's row as it stands now; absent when it was deleted or moved to another registration.
struct 月份现状 {
    bool 存在 = false;
    bool 开放 = false;
    std::optional<金额> 金额值;
    QString 订单号;

    // Two absent amounts compare equal, so a month listed with NULL still matches NULL, while NULL
    // against 0.00 counts as changed.
    bool 如列出(const 收款月份& m) const { return 存在 && 开放 && 金额值 == m.列出金额; }
    // A month without an order number passes even when 扫码订单号 is given; the UPDATE in 记录收款 is
    // stricter and wants the same number.
    bool 他单已付(const QString& 扫码订单号) const { return !订单号.isEmpty() && 订单号 != 扫码订单号; }
};

// The rows of the months, each read by its ZJ_ID through one prepared statement under the write
// lock, in the order given.
std::vector<月份现状> 读取月份现状(qint64 登记ID, const QList<收款月份>& 月份)
{
    // Entry i belongs to month i. A month whose row is not found keeps 存在 false and so fails 如列出.
    std::vector<月份现状> out(std::size_t(月份.size()));
    if (月份.isEmpty()) return out;
    预备语句 q(QStringLiteral("SELECT [ZJ_SKRQ], [ZJ_Jzrq], [ZJ_JE], %1 FROM %2 WHERE [ZJ_ID] = ? AND [DJ_ID] = ?")
                   .arg(扫码订单号列, 引擎().加锁读(QStringLiteral("[WYZJ]"))));
    for (qsizetype i = 0; i < 月份.size(); ++i) {
        月份现状& s = out[std::size_t(i)];
        for (逐行查询 r = q.逐行读取({月份[i].ZJ_ID, 登记ID}); r.下一行();) {
            s.存在 = true;
            // Open means neither collected (ZJ_SKRQ) nor settled (ZJ_Jzrq).
            s.开放 = r.值(0).isNull() && r.值(1).isNull();
            if (const QVariant amount = r.值(2); !amount.isNull()) s.金额值 = 金额::从数据库(amount);
            s.订单号 = 取文本(r.值(3));
        }
    }
    return out;
}
}  // namespace

// Puts each month through both tests of 核对收款月份. The entries returned are the caller's own, with
// the amount as listed, not as stored now.
QList<收款月份> 已变月份(qint64 登记ID, const QList<收款月份>& 月份, const QString& 扫码订单号)
{
    const std::vector<月份现状> stored = 读取月份现状(登记ID, 月份);
    QList<收款月份> changed;
    for (qsizetype i = 0; i < 月份.size(); ++i) {
        const 月份现状& s = stored[std::size_t(i)];
        if (!s.如列出(月份[i]) || s.他单已付(扫码订单号)) changed << 月份[i];
    }
    return changed;
}

QString 已打印未记录(const QString& 原因, const QString& 入库单编号, const QString& 票据编号, bool 可退票)
{
    // Closing punctuation goes before the full stop is added, so "不能收款!" continues as "不能收款。" and
    // not "不能收款!。".
    QString why = 原因;
    while (!why.isEmpty() && QStringLiteral("。！!.").contains(why.back())) why.chop(1);
    return why + QStringLiteral("。票据编号 ") + 票据编号 + QStringLiteral("（") + 入库单编号 +
           QStringLiteral("）未记录，如已经打印好发票，请把该票据做") + (可退票 ? QStringLiteral("作废或退票") : QStringLiteral("作废")) +
           QStringLiteral("处理");
}

收款被拒 应收已变(const 收款月份& m)
{
    return {收款被拒::原因::应收已变,
            QStringLiteral("应收【") + m.年月 + QLatin1Char(' ') + m.项目 +
                QStringLiteral("】已被其他用户收款、结帐或改动，未记录收款，已重新列出该登记的应收，请核对后再收款"),
            m.年月, m.项目};
}

void 核对收款月份(qint64 登记ID, const QList<收款月份>& 月份, const QString& 扫码订单号)
{
    // One read for both checks: every month as listed first, then the scan order numbers.
    const std::vector<月份现状> stored = 读取月份现状(登记ID, 月份);
    for (qsizetype i = 0; i < 月份.size(); ++i)
        if (!stored[std::size_t(i)].如列出(月份[i])) throw 应收已变(月份[i]);
    // A month paid by a scan waits for that payment's receipt alone.
    for (qsizetype i = 0; i < 月份.size(); ++i) {
        const 收款月份& m = 月份[i];
        const QString& order = stored[std::size_t(i)].订单号;
        if (stored[std::size_t(i)].他单已付(扫码订单号))
            throw 收款被拒(收款被拒::原因::已扫码付款,
                           QStringLiteral("应收【") + m.年月 + QLatin1Char(' ') + m.项目 + QStringLiteral("】已由扫码支付付款（交易订单号 ") + order +
                               QStringLiteral("），只能记入该笔扫码支付的票据，未记录收款"),
                           m.年月, m.项目);
    }
}

已记票据 记录收款(const 收款记录& c)
{
    // Each line is written and summed on the receipt row; one that cannot be written is refused.
    for (qsizetype i = 0; i < c.行.size(); ++i)
        if (c.行[i].项目.isEmpty())
            throw 收款被拒(收款被拒::原因::行无项目, QStringLiteral("票据第%1行（%2）没有收费项目名称，未记录收款，请核对收费项目设置")
                                                          .arg(i + 1)
                                                          .arg(c.行[i].摘要));
    已记票据 out;
    写事务([&] {
        // Everything the collection relies on, read under the write lock before anything is written.
        if (已封帐(c.封帐部门, 日期(c.资料.收款日期)))
            throw 收款被拒(收款被拒::原因::已封帐, QStringLiteral("收款日期已封帐,不能收款!"));
        // Checked before 取票据, so a stale month is refused before a number is made or a book
        // inserted.
        核对收款月份(c.登记ID, c.月份, c.扫码订单号);
        out = 取票据(c);

        const QList<std::pair<QString, QVariant>> cols = 票据列(c);
        QStringList names;
        参数表 values;
        // Names and values grow in step, since each value is bound by its position.
        for (const auto& [name, value] : cols) {
            names << QLatin1Char('[') + name + QLatin1Char(']');
            values << value;
        }
        if (c.票据.来源 == 票据来源::新开发票) {
            // Two names a and b give "([票据编号], [入库单编号], [a], [b]) VALUES (?, ?, ?, ?)", so the
            // number and the book must be bound first.
            out.ID = 插入取标识(QStringLiteral("INSERT INTO [票据] ([票据编号], [入库单编号], %1) VALUES (?, ?%2)")
                                    .arg(names.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(names.size())),
                                参数表{out.票据编号, out.入库单编号} + values);
        } else {
            // The ID is bound last, after the SET list. Joining a and b gives "[a] = ?, [b]", and
            // the pattern supplies the final " = ?".
            values << out.ID;
            if (执行(QStringLiteral("UPDATE [票据] SET %1 = ? WHERE [ID] = ? AND [开票日期] IS NULL AND [作废日期] IS NULL")
                         .arg(names.join(QStringLiteral(" = ?, "))),
                     values) != 1)
                票据已用(c.票据);
        }

        // The lines follow the receipt row because they store its ID, which a new invoice has only
        // after its INSERT.
        语句执行器 run;
        for (const 收款行& l : c.行) {
            run.执行一条(QStringLiteral("INSERT INTO [票据开票数据] ([票据编号], [入库单编号], [票据ID], [项目], [摘要], [单位], [数量], [单价], [金额], "
                                        "[税率], [税额], [科目代号], [收费项目代号], [应税科目], [不含税单价], [不含税金额], [非日常]) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {out.票据编号, out.入库单编号, out.ID, l.项目, 可空文本(l.摘要), 可空文本(l.单位), l.数量 ? QVariant(*l.数量) : 空值,
                          可空金额(l.单价), l.含税金额.参数(), 可空金额(l.税率), 可空金额(l.税额), 可空文本(l.科目代号), 可空文本(l.收费项目代号),
                          可空文本(l.应税科目), l.不含税单价 ? QVariant(*l.不含税单价) : 空值, 可空金额(l.不含税金额), l.非日常 ? 1 : 0});
        }

        const QDate today = 今天();
        for (const 收款月份& m : c.月份) {
            QString set;
            参数表 v;
            // Issued ahead, a month takes the receipt's number below but keeps ZJ_SKRQ empty, so
            // it still reads as open.
            if (!c.资料.预开) {
                set = QStringLiteral("[ZJ_SKRQ] = ?, [收款方式] = ?, [收款人] = ?, ");
                v << c.资料.收款日期 << c.资料.收款方式 << c.应收收款人;
            }
            set += QStringLiteral("[发票号码] = ?, [票据入库单编号] = ?, [updatedate] = ?");
            v << out.票据编号 << out.入库单编号 << today;
            if (m.收入) {
                set += QStringLiteral(", [收入] = ?");
                v << m.收入->参数();
            }
            // These three match the WHERE marks in order and must stay behind the SET values.
            v << m.ZJ_ID << c.登记ID << c.扫码订单号;
            // The WHERE repeats the open test, so a month listed twice is refused as well once its
            // first update has filled ZJ_SKRQ.
            if (run.执行一条(QStringLiteral("UPDATE [WYZJ] SET %1 WHERE [ZJ_ID] = ? AND [DJ_ID] = ? AND [ZJ_SKRQ] IS NULL AND [ZJ_Jzrq] IS NULL "
                                            "AND %2 = ?")
                                 .arg(set, 扫码订单号列),
                             v) != 1)
                throw 应收已变(m);
        }
    });
    return out;
}
