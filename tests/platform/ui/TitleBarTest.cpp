// The title bar the window draws itself on Wayland, attached here on Qt's
// offscreen platform, so that a fault in it shows without a compositor: where
// the bar and the window's content go, and the size the window holds whatever
// a compositor makes of it.
#include "ui/TitleBar.h"
#include "ui/Forms.h"

#include <QAbstractButton>
#include <QResizeEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

constexpr int kBar = TTitleBar::Height;

// The sizes a widget takes, as its resize events tell them.
class SizesSeen : public QObject {
public:
    explicit SizesSeen(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~SizesSeen() override { widget_.removeEventFilter(this); }
    SizesSeen(const SizesSeen&) = delete;
    SizesSeen& operator=(const SizesSeen&) = delete;

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            sizes.append(static_cast<QResizeEvent*>(event)->size());
        return false;
    }

    QList<QSize> sizes;

private:
    QWidget& widget_;
};

// A window as the program's: a fixed client area, a control placed by pixels.
class TitleBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.SetClientSize(665, 612);
        control = new QWidget(&window);
        control->setGeometry(8, 18, 273, 21);
        TTitleBar::Attach(window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget* bar() const { return window.findChild<QWidget*>(QStringLiteral("TitleBar")); }
    QAbstractButton* closeButton() const
    {
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->accessibleName() == QStringLiteral("关闭"))
                return button;
        return nullptr;
    }
    // Until the window is back at its size with the bar across it, or the time is up.
    bool heldAt(const QSize& size)
    {
        return QTest::qWaitFor([&] { return window.size() == size && bar()->width() == size.width(); }, 5000);
    }

    const QSize held{665, 612 + kBar};
    TForm window;
    QWidget* control = nullptr;
};

TEST_F(TitleBar, SitsAboveTheClientAreaWhichKeepsItsSizeAndLayout)
{
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint) << "no decoration of Qt's or the compositor's";
    EXPECT_EQ(window.size(), held);
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->geometry(), QRect(0, 0, 665, kBar));
    EXPECT_EQ(control->geometry(), QRect(8, 18 + kBar, 273, 21));
    const QAbstractButton* button = closeButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mapTo(&window, QPoint(0, 0)), QPoint(665 - kBar, 0)) << "at the bar's right end";
    EXPECT_EQ(button->size(), QSize(kBar, kBar));
}

// A compositor's resize reaches the native window, not the widget's own size
// rules: the bar puts the size back once the window has taken it.
TEST_F(TitleBar, PutsTheWindowBackAtItsSizeAfterAResize)
{
    for (const QSize& asked : {QSize(800, 700), QSize(400, 300)}) {
        const SizesSeen seen(window);
        window.windowHandle()->resize(asked);
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen.sizes.contains(asked); }, 5000)) << "the resize arrived";
        EXPECT_TRUE(heldAt(held)) << asked.width() << "x" << asked.height() << " stayed as " << window.width() << "x"
                                  << window.height();
    }
}

TEST_F(TitleBar, UndoesAMaximisedOrFullScreenState)
{
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        window.setWindowState(state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !(window.windowState() & state); }, 5000)) << state;
        EXPECT_TRUE(heldAt(held)) << state;
    }
}

TEST(TitleBarOfAResizableWindow, LeavesItsSizeToTheWindow)
{
    QWidget window;
    window.resize(300, 200);
    TTitleBar::Attach(window);
    EXPECT_EQ(window.size(), QSize(300, 200 + kBar));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const SizesSeen seen(window);
    window.windowHandle()->resize(500, 400);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !seen.sizes.isEmpty(); }, 5000)) << "the resize arrived";
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(500, 400)) << "nothing puts it back";
}

}  // namespace
