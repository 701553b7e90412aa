#pragma once
// A window's add/edit mode, with the caption of the button that switches it kept in step:
// "新增" while an existing row is shown (saving updates it), "取消新增" while a new row is
// entered (saving inserts it). Handlers ask the mode, never the caption.
#include <QPointer>
#include <QPushButton>
#include <QString>

class 编辑模式 {
public:
    inline static const QString 新增 = QStringLiteral("新增");
    inline static const QString 取消新增 = QStringLiteral("取消新增");

    // The button may be none (a panel whose mode no caption shows). Starts in edit mode.
    explicit 编辑模式(QPushButton* button = nullptr, QString editCaption = 新增, QString addCaption = 取消新增)
        : button_(button), editCaption_(std::move(editCaption)), addCaption_(std::move(addCaption))
    {
        显示();
    }

    bool 新增中() const { return adding_; }
    void 设为新增() { adding_ = true; 显示(); }
    void 设为编辑() { adding_ = false; 显示(); }

private:
    void 显示()
    {
        if (button_) button_->setText(adding_ ? addCaption_ : editCaption_);
    }

    QPointer<QPushButton> button_;
    QString editCaption_, addCaption_;
    bool adding_ = false;
};
