#pragma once
// What the request sheet holds: nothing, a new request not saved yet, or a saved request with
// its number and state. The state label over the sheet is kept in step; handlers ask the mode,
// never the label.
#include <QLabel>
#include <QPointer>
#include <QString>

// The states of a saved request, from its columns.
enum class 签报状态 {
    未提交,     // 提交时间 NULL
    审批中,     // submitted, 审批时间 NULL
    待处理,     // approved, 数据处理时间 NULL
    未同意,     // rejected
    已处理,     // applied
    已作废,     // 作废日期 set
};

class 签报单模式 {
public:
    inline static const QString 新签报 = QStringLiteral("新签报");

    explicit 签报单模式(QLabel* label = nullptr) : label_(label) { 显示(); }

    bool 空白() const { return 种类_ == 种类::无; }
    bool 新签报中() const { return 种类_ == 种类::新; }
    bool 已保存() const { return 种类_ == 种类::已存; }
    // The number and state of the saved request shown; empty and 未提交 otherwise.
    const QString& 编号() const { return 编号_; }
    签报状态 状态() const { return 状态_; }

    // The sheet holds no request: the label is empty.
    void 清除() { 设(种类::无, {}, 签报状态::未提交, {}); }
    // A new request: the label reads "新签报".
    void 设为新签报() { 设(种类::新, {}, 签报状态::未提交, {}); }
    // A saved request: the label shows its title.
    void 设为已保存(const QString& 编号, 签报状态 状态, const QString& 标题) { 设(种类::已存, 编号, 状态, 标题); }
    // The saved request shown has moved on (voided): the label keeps its title.
    void 设状态(签报状态 状态) { 状态_ = 状态; }

private:
    enum class 种类 { 无, 新, 已存 };

    void 设(种类 k, const QString& 编号, 签报状态 状态, const QString& 标题)
    {
        种类_ = k;
        编号_ = 编号;
        状态_ = 状态;
        标题_ = 标题;
        显示();
    }
    void 显示()
    {
        if (label_) label_->setText(种类_ == 种类::新 ? 新签报 : 标题_);
    }

    QPointer<QLabel> label_;
    种类 种类_ = 种类::无;
    QString 编号_;
    签报状态 状态_ = 签报状态::未提交;
    QString 标题_;
};
