/*
 * Exercises the life of a form inside the main window's MDI area. 窗体<T>() hands out one loaded
 * instance per type, Show puts it in a frame, and closing goes through Form_Unload, which can
 * refuse; after a successful close the next call creates a new instance. The fixture registers a
 * fresh area for its tests and takes it away again. Tags, the twip conversion and the waits that
 * hold a window open are covered too.
 */
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Tag.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {
// The counts live outside the form because they must outlast it: a reload creates another
// instance, and load then reads 2.
struct 计数 { int load = 0, activate = 0, unload = 0; };
计数 g;

class 测试窗体 : public 窗体基类 {
public:
    bool 拒绝关闭 = false;
    void Form_Load() override { ++g.load; }
    void Form_Activate() override { ++g.activate; }
    void Form_Unload(bool& cancel) override
    {
        ++g.unload;
        cancel = 拒绝关闭;
    }
};

// Instances are kept per type, so a second window on screen needs a second type.
class 另一窗体 : public 窗体基类 {};

// A window with its own 退出 button, as the working windows have.
class 带退出窗体 : public 窗体基类 {
public:
    QPushButton* 退出 = 新控件<QPushButton>("退出", QStringLiteral("退出"));
    bool 拒绝关闭 = false;
    带退出窗体()
    {
        (new QVBoxLayout(this))->addWidget(退出);
        // The button takes the program's own way out, Unload, in contrast to the window's close()
        // and the frame's close box.
        connect(退出, &QPushButton::clicked, this, [this] { Unload(); });
    }
    void Form_Unload(bool& cancel) override { cancel = 拒绝关闭; }
};
}  // namespace

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = {};
        area = new QMdiArea;
        area->resize(800, 600);
        area->show();
        设置主窗口工作区(area);
    }
    void TearDown() override
    {
        // The windows close while their area is still registered; only then is it unregistered and
        // deleted. A form still refusing to close would stay behind, so tests reset 拒绝关闭 first.
        area->closeAllSubWindows();
        QApplication::processEvents();
        设置主窗口工作区(nullptr);
        delete area;
        QApplication::processEvents();
    }
    QMdiArea* area = nullptr;
};

TEST_F(FormsTest, OneInstanceLoadedOnceShownAsChildAndRecreatedAfterUnload)
{
    测试窗体& a = 窗体<测试窗体>();
    EXPECT_EQ(&a, &窗体<测试窗体>());
    EXPECT_EQ(g.load, 1);
    EXPECT_TRUE(窗体已加载<测试窗体>());
    EXPECT_FALSE(窗体已加载<另一窗体>());

    a.Show();
    // The second Show must reuse the frame; the list below still has one entry.
    a.Show();
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->activeSubWindow()->widget(), &a);
    // Only a lower bound, as the first showing may activate more than once. The exact check
    // further down compares with a count taken just before.
    EXPECT_GE(g.activate, 1);

    // Another window has to take the activation, or showing the first one again would not count as
    // a new activation.
    窗体<另一窗体>().Show();
    const int before = g.activate;
    窗体<测试窗体>().Show();  // brought to the front again
    EXPECT_EQ(area->activeSubWindow()->widget(), &窗体<测试窗体>());
    EXPECT_EQ(g.activate, before + 1);

    窗体<测试窗体>().拒绝关闭 = true;
    // Both windows are asked to close, but only the other one does. The refusal still counts as
    // one call of Form_Unload.
    area->closeAllSubWindows();
    EXPECT_EQ(g.unload, 1);
    EXPECT_TRUE(窗体已加载<测试窗体>());
    EXPECT_FALSE(窗体已加载<另一窗体>());

    窗体<测试窗体>().拒绝关闭 = false;
    窗体<测试窗体>().Unload();
    EXPECT_EQ(g.unload, 2);
    // The form counts as unloaded at once, before any event is processed.
    EXPECT_FALSE(窗体已加载<测试窗体>());
    QApplication::processEvents();
    // Asking for the form is enough to create and load it; no Show is needed.
    窗体<测试窗体>();
    EXPECT_EQ(g.load, 2);
}

TEST_F(FormsTest, ClosingAChildWindowAnyWayClosesItsFrameAndTheMenuOpensOneFreshWindow)
{
    const std::pair<const char*, std::function<void(带退出窗体&)>> ways[] = {
        {"its 退出 button", [](带退出窗体& w) { QTest::mouseClick(w.退出, Qt::LeftButton); }},
        {"close() of the window", [](带退出窗体& w) { w.close(); }},
        {"the frame's close box", [](带退出窗体& w) { w.parentWidget()->close(); }},
    };
    for (const auto& [way, closeIt] : ways) {
        SCOPED_TRACE(way);
        // These pointers turn null when their objects are destroyed, so the checks below can prove
        // the deletion without touching freed memory.
        QPointer<带退出窗体> first = &窗体<带退出窗体>();
        first->Show();
        QApplication::processEvents();
        ASSERT_EQ(area->subWindowList().size(), 1);
        QPointer<QMdiSubWindow> frame = area->subWindowList()[0];

        closeIt(*first);
        EXPECT_TRUE(area->subWindowList().isEmpty());
        EXPECT_FALSE(窗体已加载<带退出窗体>());
        // Deferred deletions are sent explicitly because processEvents does not carry them out
        // when no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame.isNull());
        EXPECT_TRUE(first.isNull());

        窗体<带退出窗体>().Show();  // the menu again
        QApplication::processEvents();
        ASSERT_EQ(area->subWindowList().size(), 1);
        EXPECT_EQ(area->subWindowList()[0]->widget(), &窗体<带退出窗体>());
        EXPECT_TRUE(area->subWindowList()[0]->isVisible());
        窗体<带退出窗体>().Unload();
        QApplication::processEvents();
    }
}

TEST_F(FormsTest, AWindowThatRefusesToCloseKeepsItsFrame)
{
    带退出窗体& w = 窗体<带退出窗体>();
    w.拒绝关闭 = true;
    w.Show();
    QTest::mouseClick(w.退出, Qt::LeftButton);
    w.parentWidget()->close();
    QApplication::processEvents();
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList()[0]->widget(), &w);
    EXPECT_TRUE(w.isVisible());
    // Lets TearDown close the window, which would otherwise refuse again.
    w.拒绝关闭 = false;
}

TEST_F(FormsTest, AChildWindowKeepsItsOwnSizeInsideItsFrame)
{
    另一窗体& w = 窗体<另一窗体>();
    // The size is set before Show and belongs to the form, so the frame has to be larger by its
    // borders and title.
    w.resize(500, 300);
    w.Show();
    QApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(500, 300));
}

TEST_F(FormsTest, AChildWindowWithoutASizeOfItsOwnTakesItsLayoutsSize)
{
    另一窗体& w = 窗体<另一窗体>();
    auto* layout = new QVBoxLayout(&w);
    auto* button = new QPushButton(QStringLiteral("一个相当长的按钮标题文字"));
    button->setMinimumSize(300, 80);
    layout->addWidget(button);
    w.Show();
    QApplication::processEvents();
    // The layout may add margins around the button, so its minimum of 300 by 80 is a lower bound.
    EXPECT_GE(w.width(), 300);
    EXPECT_GE(w.height(), 80);
}

TEST(TagAndTwipsTest, TagTextsAndTwipConversion)
{
    QPushButton b;
    EXPECT_EQ(tag(&b), QString());
    setTag(&b, QStringLiteral("开票结果"));
    EXPECT_EQ(tag(&b), QStringLiteral("开票结果"));
    // A pixel is 15 twips here: 1500 / 15 = 100, 90 / 15 = 6, and back 10 * 15 = 150.
    EXPECT_EQ(缇转像素(1500), 100);
    EXPECT_EQ(缇转像素(90), 6);
    EXPECT_EQ(像素转缇(10), 150);
}

// The area scrolls to the whole of a window larger than it once that window is the active one, also
// when its range was last measured while a maximised window was active.
TEST_F(FormsTest, TheAreaScrollsToTheActiveWindowAlsoAfterAMaximisedOne)
{
    // Without this option, activating the tall window while the other is maximised would maximise
    // it too, and nothing would need scrolling.
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);  // as the main window's
    测试窗体& big = 窗体<测试窗体>();
    big.Show();
    big.最大化();
    另一窗体& tall = 窗体<另一窗体>();
    // At 900 pixels it is taller than the area's 600, so its lower part is reachable only by
    // scrolling.
    tall.setFixedSize(400, 900);
    tall.Show();
    auto* frame = qobject_cast<QMdiSubWindow*>(tall.parentWidget());
    ASSERT_NE(frame, nullptr);
    QApplication::processEvents();
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(big.parentWidget()));
    frame->move(0, 1);  // measured again, the maximised window active
    QApplication::processEvents();
    area->setActiveSubWindow(frame);
    QApplication::processEvents();
    ASSERT_FALSE(frame->isMaximized());
    ASSERT_TRUE(big.parentWidget()->isMaximized());
    // QRect's bottom() is the last row inside the frame, hence the + 1. A frame from 1 to 930 in a
    // viewport of 598 needs a range of at least 931 - 598 = 333.
    EXPECT_GE(area->verticalScrollBar()->maximum(), frame->geometry().bottom() + 1 - area->viewport()->height());
}

// A window that waits does not close, however it is asked to: its 退出 button and its frame's
// close box leave it as it was, telling what the innermost wait with a text is waiting for; the
// window tells its waits apart by their kinds.
TEST_F(FormsTest, AWaitingWindowStaysTellingWhatItWaitsForAndAsksForItsWaitsByKind)
{
    QStringList told;
    设置消息响应([&](const 消息& m) {
        told << m.文本;
        return vbOK;
    });
    带退出窗体& w = 窗体<带退出窗体>();
    w.Show();
    // Each call makes two attempts, the button and then the close box, so a refusal is told twice.
    const auto close = [&] {
        QTest::mouseClick(w.退出, Qt::LeftButton);
        w.parentWidget()->close();
        QApplication::processEvents();
    };
    {
        // A wait lasts as long as its object, so the braces decide which waits are running at each
        // check.
        等待期间 upload(&w, 1, QStringLiteral("正在上传"));
        {
            等待期间 quiet(&w, 2);
            // Without a kind, any running wait of the window counts.
            EXPECT_TRUE(等待中(&w) && 等待中(&w, 1) && 等待中(&w, 2));
            EXPECT_FALSE(等待中(&w, 3));
            close();
            EXPECT_EQ(told, (QStringList{"正在上传", "正在上传"})) << "the wait within tells nothing: the outer one tells";
            told.clear();
            // Now the innermost wait has a text of its own, which replaces the one about the
            // upload.
            等待期间 request(&w, 3, QStringLiteral("正在等待回复"));
            close();
            EXPECT_EQ(told, (QStringList{"正在等待回复", "正在等待回复"}));
        }
        // The inner block has ended waits 2 and 3, yet the upload alone still keeps the window
        // open.
        EXPECT_FALSE(等待中(&w, 2));
        EXPECT_TRUE(等待中(&w, 1));
        ASSERT_EQ(area->subWindowList().size(), 1);
        EXPECT_TRUE(w.isVisible());
    }
    EXPECT_FALSE(等待中(&w));
    told.clear();
    close();
    EXPECT_TRUE(told.isEmpty());
    EXPECT_TRUE(area->subWindowList().isEmpty()) << "once nothing waits, it closes";
    // The handler writes to the local list, so it has to be removed before that goes out of scope.
    设置消息响应(nullptr);
}
