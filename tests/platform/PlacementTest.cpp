#include "platform/Placement.h"
#include "platform/PictureBox.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/UserActions.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// A panel shown over a window opens where the window can be seen: centred when it fits, never at a
// negative position, at the seen part's top left corner when it is larger than that part.
TEST(PlacementTest, APanelOpensCentredInsideTheSeenPartOfItsWindow)
{
    const struct {
        const char* 情形;
        QSize window, panel;
        QPoint scroll;  // of the area the window is seen through (300 × 200)
        QPoint at;
        QSize size;
    } cases[] = {
        {"fits", {300, 200}, {100, 60}, {}, {100, 70}, {100, 60}},
        {"larger than the window", {300, 200}, {380, 250}, {}, {0, 0}, {300, 200}},
        {"window scrolled: centred in it, pulled into the seen part", {900, 700}, {100, 60}, {0, 0}, {200, 140}, {100, 60}},
        {"window scrolled to its far corner", {900, 700}, {100, 60}, {600, 500}, {600, 500}, {100, 60}},
        {"larger than the seen part, window scrolled", {900, 700}, {400, 300}, {250, 100}, {250, 100}, {300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.情形);
        QScrollArea area;
        area.setFrameShape(QFrame::NoFrame);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.resize(300, 200);
        auto* window = new QWidget;
        window->setFixedSize(c.window);
        area.setWidget(window);
        area.show();
        area.horizontalScrollBar()->setValue(c.scroll.x());
        area.verticalScrollBar()->setValue(c.scroll.y());
        EXPECT_EQ(可见区域(window), QRect(c.scroll, QSize(300, 200)) & window->rect());

        图片框* panel = 浮动面板("Picture1", window);
        panel->resize(c.panel);
        居中显示面板(panel);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->geometry(), QRect(c.at, c.size));
    }
}

namespace {
// A window seen through an area of 300 × 200 (a work area scrolled to the button that opened the
// panel), and a panel as its window puts it: a title with its close picture, a grid that takes
// the room left, and its buttons.
struct 视窗 {
    QScrollArea area;
    QWidget* window = new QWidget;
    图片框* panel = 浮动面板("Picture3", window);
    图片框* Image1 = 关闭图片("Image1");
    QTableWidget* grid = new QTableWidget(40, 5);
    QPushButton* Command11 = new QPushButton(QStringLiteral("关闭窗口"));
    视窗(QPoint scroll)
    {
        area.setFrameShape(QFrame::NoFrame);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.resize(300, 200);
        window->setFixedSize(900, 700);
        area.setWidget(window);
        auto* layout = new QVBoxLayout(panel);
        layout->addLayout(标题行(new QLabel(QStringLiteral("审批情况")), {Image1}));
        layout->addWidget(grid, 1);
        layout->addWidget(Command11, 0, Qt::AlignRight);
        area.show();
        area.horizontalScrollBar()->setValue(scroll.x());
        area.verticalScrollBar()->setValue(scroll.y());
    }
    QStringList 看不见的按钮() const
    {
        QStringList out;
        for (QWidget* b : std::initializer_list<QWidget*>{Image1, Command11})
            if (!b->isVisible() || 可见区域(b) != b->rect()) out << b->objectName() + b->property("text").toString();
        return out;
    }
};
}  // namespace

// Each time a panel shows, the platform moves it from where its window put it the least needed
// into what shows of the window; one larger than that is made as large, its grid giving up the
// room, so that its buttons show. Shown again, it starts from its window's place and size.
TEST(PlacementTest, APanelShowsInTheSeenPartOfItsWindowMadeToFitWithItsButtonsShowing)
{
    const struct {
        const char* 情形;
        QPoint scroll;
        QRect placed, shown;
    } cases[] = {
        {"where its window put it, seen whole", {0, 0}, {20, 30, 200, 150}, {20, 30, 200, 150}},
        {"above and left of the seen part", {400, 300}, {20, 30, 200, 150}, {400, 300, 200, 150}},
        {"partly right of it: moved left as far as needed", {0, 0}, {250, 30, 200, 150}, {100, 30, 200, 150}},
        {"wider and taller than the seen part", {100, 50}, {20, 30, 500, 350}, {100, 50, 300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.情形);
        视窗 w(c.scroll);
        w.panel->setGeometry(c.placed);
        w.panel->show();
        QApplication::processEvents();
        EXPECT_EQ(w.panel->geometry(), c.shown);
        EXPECT_EQ(w.看不见的按钮(), QStringList());
        EXPECT_EQ(w.panel->findChild<QScrollArea*>(), nullptr) << "its grid scrolls, nothing else";

        w.panel->hide();
        w.area.resize(900, 700);
        w.area.horizontalScrollBar()->setValue(0);
        w.area.verticalScrollBar()->setValue(0);
        w.panel->show();
        EXPECT_EQ(w.panel->geometry(), c.placed) << "shown again where and as large as its window put it";
    }

    // Moved or resized by its window meanwhile, it starts from there.
    视窗 w({100, 50});
    w.panel->setGeometry(20, 30, 500, 350);
    w.panel->show();
    w.panel->hide();
    w.panel->setGeometry(150, 60, 100, 80);
    w.panel->show();
    EXPECT_EQ(w.panel->geometry(), QRect(150, 60, 100, 80));
}

// A panel whose controls stand where its window put them, larger than what shows: its controls
// scroll inside it, so that each can be reached.
TEST(PlacementTest, APanelWhoseControlsCannotShrinkScrollsThemInsideIt)
{
    视窗 w({});
    图片框* fixed = 浮动面板("Picture5", w.window);
    auto* far = new QPushButton(QStringLiteral("确定"), fixed);
    far->setGeometry(420, 260, 80, 30);
    fixed->setGeometry(10, 10, 520, 300);
    fixed->show();
    QApplication::processEvents();
    EXPECT_EQ(fixed->geometry(), QRect(0, 0, 300, 200));
    EXPECT_NE(fixed->findChild<QScrollArea*>(), nullptr);
    EXPECT_TRUE(滚动到(far));
    EXPECT_TRUE(fixed->geometry().contains(far->mapTo(w.window, far->rect().center())));
}


TEST(PlacementTest, AFreeStandingWindowFitsTheScreensAvailableAreaAndScrollsItsControls)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog window;
    auto* layout = new QVBoxLayout(滚动内容(&window));
    auto* far = new QPushButton(QStringLiteral("取消结账"));
    auto* big = new QWidget;
    big->setMinimumSize(room.size() + QSize(300, 200));
    layout->addWidget(big);
    layout->addWidget(far, 0, Qt::AlignRight);
    window.resize(room.size() + QSize(100, 100));
    window.move(room.topLeft() - QPoint(150, 80));
    放入屏幕(&window);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.frameGeometry() & room, window.frameGeometry()) << "inside the available area";

    auto* area = window.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    area->ensureWidgetVisible(far);
    QApplication::processEvents();
    EXPECT_EQ(可见区域(far), far->rect()) << "the scrolled-to button shows whole";
    int clicks = 0;
    QObject::connect(far, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(far, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    // A window that fits moves only as far as it must; one kept larger by its minimum size keeps
    // its top left corner on the screen.
    QWidget small;
    small.resize(200, 100);
    small.winId();
    small.move(room.right() - 50, room.top() + 40);
    const int top = small.frameGeometry().top();
    放入屏幕(&small);
    EXPECT_EQ(small.frameGeometry().topLeft(), QPoint(room.right() + 1 - small.frameGeometry().width(), top));
    QWidget stiff;
    stiff.setMinimumSize(room.size() + QSize(50, 50));
    stiff.move(room.topLeft() - QPoint(10, 10));
    放入屏幕(&stiff);
    EXPECT_EQ(stiff.frameGeometry().topLeft(), room.topLeft());
}

// A dialog whose laid-out controls need more than the screen, and a window that places its
// controls itself beyond it, open inside the screen each time they show; their controls scroll,
// a panel floating over the dialog stays over them, and a maximised window stays maximised.
TEST(PlacementTest, AWindowLargerThanTheScreenShowsInsideItWithItsControlsScrolling)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog laidOut;
    auto* far = new QPushButton(QStringLiteral("保存"));
    auto* wide = new QWidget;
    wide->setMinimumSize(room.width() + 160, 100);
    auto* layout = new QVBoxLayout(&laidOut);
    layout->addWidget(wide);
    layout->addWidget(far, 0, Qt::AlignRight);
    图片框* panel = 浮动面板("Picture1", &laidOut);
    panel->resize(200, 100);
    laidOut.resize(room.width() + 200, 300);

    QDialog placed;
    auto* corner = new QPushButton(QStringLiteral("关 闭"), &placed);
    corner->setGeometry(room.width() + 50, room.height() + 20, 100, 30);
    placed.resize(room.width() + 200, room.height() + 100);
    placed.setWindowState(Qt::WindowMaximized);

    for (QDialog* window : {&laidOut, &placed}) {
        屏幕内显示(window);
        window->show();
        QApplication::processEvents();
        EXPECT_EQ(window->frameGeometry() & room, window->frameGeometry()) << "inside the available area";
    }
    EXPECT_TRUE(placed.isMaximized());
    居中显示面板(panel);
    EXPECT_EQ(panel->parentWidget(), &laidOut);
    EXPECT_EQ(laidOut.childAt(panel->geometry().center()), panel) << "the panel floats over the scrolled controls";
    for (QPushButton* button : {far, corner}) {
        SCOPED_TRACE(button->text().toStdString());
        auto* area = button->window()->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        area->ensureWidgetVisible(button, 0, 0);
        QApplication::processEvents();
        EXPECT_EQ(可见区域(button), button->rect()) << "scrolled to, it shows whole";
    }
}

namespace {
// A window with two floating panels: Picture1 with a close picture (and a hidden second one) and,
// floating on it, Picture3 with its own; Picture2 closed by its own 关闭.
struct 面板窗 {
    QWidget window;
    QPushButton* outside = new QPushButton(QStringLiteral("统计"), &window);
    图片框* Picture1 = 浮动面板("Picture1", &window);
    图片框* Picture2 = 浮动面板("Picture2", &window);
    图片框* Picture3 = 浮动面板("Picture3", Picture1);
    图片框* Image1 = 关闭图片("Image1");
    图片框* Image2 = 关闭图片("Image2");
    图片框* Image3 = 关闭图片("Image3");
    QLineEdit* text = new QLineEdit;
    QComboBox* combo = new QComboBox;
    QDateEdit* date = new QDateEdit;
    QTreeWidget* tree = new QTreeWidget;
    QLineEdit* text2 = new QLineEdit(Picture2);
    QLineEdit* text3 = new QLineEdit(Picture3);
    QStringList closed;

    面板窗()
    {
        window.resize(600, 400);
        auto* layout = new QVBoxLayout(Picture1);
        layout->addLayout(标题行(new QLabel(QStringLiteral("标题")), {Image2, Image1}));
        for (QWidget* w : std::initializer_list<QWidget*>{text, combo, date, tree}) layout->addWidget(w);
        combo->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
        Image2->hide();
        new QVBoxLayout(Picture3);
        Picture3->layout()->addWidget(Image3);
        Picture1->resize(300, 300);
        Picture2->setGeometry(320, 10, 200, 100);
        Picture3->setGeometry(10, 10, 120, 80);
        for (图片框* icon : {Image1, Image2, Image3})
            icon->Click = [this, icon] {
                closed << icon->objectName();
                (icon == Image3 ? Picture3 : Picture1)->hide();
            };
        Picture2->关闭 = [this] {
            closed << QStringLiteral("Picture2");
            Picture2->hide();
        };
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void Escape(QWidget* focus)
    {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
    }
};
}  // namespace

TEST(PlacementTest, EscapeClosesTheOpenPanelWhereverTheFocusIsAsItsClosePictureDoes)
{
    面板窗 w;
    for (QWidget* focus : std::initializer_list<QWidget*>{w.text, w.combo, w.date, w.tree, w.outside}) {
        SCOPED_TRACE(focus->metaObject()->className());
        w.closed.clear();
        w.Picture1->show();
        w.Escape(focus);
        EXPECT_EQ(w.closed, QStringList{"Image1"}) << "the visible close picture, not the hidden one";
        EXPECT_FALSE(w.Picture1->isVisible());
    }

    w.closed.clear();
    w.Escape(w.outside);
    EXPECT_TRUE(w.closed.isEmpty()) << "no open panel: nothing to close";
}

TEST(PlacementTest, EscapeClosesThePanelHoldingTheFocusElseTheTopOneAndAPanelOnItFirst)
{
    面板窗 w;
    w.Picture1->show();
    w.Picture2->show();  // on top
    w.Escape(w.text);
    EXPECT_EQ(w.closed, QStringList{"Image1"}) << "the panel holding the focus";
    w.Picture1->show();
    w.Picture2->raise();
    w.Escape(w.outside);
    EXPECT_EQ(w.closed, (QStringList{"Image1", "Picture2"})) << "then the one on top, by its own 关闭";

    w.closed.clear();
    w.Picture3->show();
    w.Escape(w.text);
    EXPECT_EQ(w.closed, QStringList{"Image3"}) << "the panel open on it first";
    w.Escape(w.text);
    EXPECT_EQ(w.closed, (QStringList{"Image3", "Image1"}));
}

// A window that places its controls itself, larger than the screen: fitting it puts its controls
// into a scroll area, its floating panel among them. Shown there, the panel still opens in view,
// and Escape still closes it as its close picture does.
TEST(PlacementTest, APanelThatTheScreenFittingMovedShowsInViewAndClosesWithEscape)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    auto* opener = new QPushButton(QStringLiteral("查看审批情况"), &window);
    opener->setGeometry(room.width() + 40, room.height() + 20, 120, 30);
    图片框* panel = 浮动面板("Picture3", &window);
    图片框* icon = 关闭图片("Image1");
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(标题行(new QLabel(QStringLiteral("审批情况")), {icon}));
    layout->addWidget(new QTableWidget(10, 4), 1);
    panel->setGeometry(30, 60, 400, 260);  // the window's top left corner, far from the opener
    int closed = 0;
    icon->Click = [&] {
        ++closed;
        panel->hide();
    };
    QObject::connect(opener, &QPushButton::clicked, panel, [panel] {
        panel->show();
        panel->raise();
    });
    window.resize(room.size() + QSize(300, 200));
    屏幕内显示(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_NE(panel->parentWidget(), &window) << "the fitting moved it among the scrolled controls";

    ASSERT_TRUE(滚动到(opener));
    QTest::mouseClick(opener, Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(可见区域(icon), icon->rect()) << "opened where the clerk looks";
    opener->setFocus();
    QTest::keyClick(opener, Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel->isVisible());
}
