#pragma once
// A picture box: a frame that may hold other controls (a floating panel), a picture drawn in its
// middle (an icon) and printed text, with the mouse events of the windows' descriptions. Pointer
// positions reach the handlers in twips, in the box's own coordinates.
#include <QFrame>
#include <QHBoxLayout>
#include <QPixmap>
#include <functional>

class 图片框 : public QFrame {
public:
    explicit 图片框(QWidget* parent = nullptr);

    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    // Text printed in the middle of the box.
    QString 文字() const { return text_; }
    void set文字(const QString& text);
    // A single line border (BorderStyle 1) or none.
    bool 有边框() const { return frameShape() != QFrame::NoFrame; }
    void set有边框(bool on);
    // A floating panel shown while it shows is put in view again (面板放入可见区域).
    void setVisible(bool visible) override;

    std::function<void()> Click;
    std::function<void(int button, int x, int y)> MouseDown;
    std::function<void(int button, int x, int y)> MouseMove;
    std::function<void(int button, int x, int y)> MouseUp;
    // Each change of the box's size (by its window's layout, or as it is fitted into view).
    std::function<void()> Resize;
    // What Escape does while the box is an open floating panel; unset, it clicks the panel's
    // visible close picture.
    std::function<void()> 关闭;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QPixmap picture_;
    QString text_;
    bool pressed_ = false;
};

// Small pictures of our own: a close icon (a cross) for the floating panels, folders closed and
// open, and a person, for trees.
QPixmap 关闭图标();
QPixmap 文件夹图标(bool open);
QPixmap 人员图标();

// A floating panel over a window's other controls, in a raised frame, hidden until shown; each
// time it shows it is put where its window can be seen (面板放入可见区域). Escape pressed anywhere
// in its parent closes the open panel (the one holding the focus, else the one on top; an open
// panel on it first) as its close picture does, or as its 关闭 says.
图片框* 浮动面板(const char* name, QWidget* parent);
// Makes a control of another kind (a frame) a floating panel of its parent: it is put in view as
// it shows, and Escape closes it as 关闭 says, as it closes the others.
void 设为浮动面板(QWidget* panel, std::function<void()> 关闭);
// A panel's title row: the title, then its close pictures at the right end.
QHBoxLayout* 标题行(QWidget* title, std::initializer_list<QWidget*> closers);
// The close picture of a floating panel: the close icon in a small box that takes clicks.
图片框* 关闭图片(const char* name);
