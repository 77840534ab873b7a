// The program under a real Wayland compositor, weston, nested in the test's X
// server. On Wayland alone the window draws its own title bar: the test
// clicks it as a user would (where Qt's own bar has its maximise and minimise
// buttons, a double-click, a drag), lets the compositor ask for full screen
// and maximised, and checks each time that the program still runs with a
// 665x612 client area; the bar's close button then runs the close sequence.
// Beside an X display the program takes X11, unless the user chose.
// With KELVARO_SCREENSHOTS=<folder> it saves weston's output there.

#include "DesktopTestMain.h"
#include "Folders.h"
#include "MainWindow.h"
#include "NestedWeston.h"
#include "ProgramRun.h"
#include "RealInput.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QThread>

#include <functional>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QSize kClientArea(665, 612);

const QRgb kActiveBar = qRgb(0x3f, 0x6b, 0x5f);
const QRgb kInactiveBar = qRgb(0x8f, 0xa8, 0xa0);

// A window's title bar on the screen, in the bar colours given: the first
// row with at least minWidth pixels of them gives its top and ends; the run
// down its left edge, its height.
QRect FindTitleBar(const QImage& screen, const std::function<bool(QRgb)>& isBar, int minWidth)
{
    for (int y = 0; y < screen.height(); ++y) {
        int left = -1;
        int right = -1;
        int count = 0;
        for (int x = 0; x < screen.width(); ++x)
            if (isBar(screen.pixel(x, y))) {
                left = left < 0 ? x : left;
                right = x;
                ++count;
            }
        if (count < minWidth)
            continue;
        int bottom = y;
        while (bottom + 1 < screen.height() && isBar(screen.pixel(left + 1, bottom + 1)))
            ++bottom;
        return QRect(QPoint(left, y), QPoint(right, bottom));
    }
    return {};
}

// The main window's bar, active or not.
QRect FindTitleBar(const QImage& screen)
{
    const auto isBar = [](QRgb pixel) { return pixel == kActiveBar || pixel == kInactiveBar; };
    return FindTitleBar(screen, isBar, 300);
}

// The bar of the active window, a message box when one is up.
QRect FindActiveBar(const QImage& screen)
{
    const auto isActiveBar = [](QRgb pixel) { return pixel == kActiveBar; };
    return FindTitleBar(screen, isActiveBar, 80);
}

std::string Text(const QRect& area)
{
    return QStringLiteral("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()).toStdString();
}

// Where a Qt title bar has its buttons, counted from its right end.
constexpr int kQtMaximiseFromRight = 39;
constexpr int kQtMinimiseFromRight = 63;

// A gesture on a window: its bar, and a point of it where a click does
// nothing (the main window's banner, a message box's margin).
struct Gesture {
    const char* name;
    std::function<void(const PrivateDesktop&, const QRect& bar, QPoint idle)> act;
};

void ClickAt(const PrivateDesktop& desktop, QPoint point, int clicks, int button = 1)
{
    desktop.client(QStringLiteral("xdotool"),
                   {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
                    QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("--repeat"),
                    QString::number(clicks), QStringLiteral("--delay"), QStringLiteral("80"), QString::number(button)});
}

// A click that opens a menu, the button held a moment as a hand does: the
// menu asks the compositor for its grab with the serial of the input the
// program saw last, and the compositor refuses the release's, which it is
// when the release comes before the program answers the press (under the
// sanitizers, on a busy machine).
void ClickToOpenMenu(const PrivateDesktop& desktop, QPoint point, int button)
{
    desktop.client(QStringLiteral("xdotool"),
                   {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
                    QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousedown"),
                    QString::number(button), QStringLiteral("sleep"), QStringLiteral("0.5"), QStringLiteral("mouseup"),
                    QString::number(button)});
}

// A key for a window: weston's own bindings (Super+Shift+F, Super+Shift+M).
// A click on the window's idle point focuses
// it; the X server hands the keys to weston only while the pointer is over
// its output.
void KeyOn(const PrivateDesktop& desktop, QPoint idle, const QString& key)
{
    ClickAt(desktop, idle, 1);
    PressKey(desktop, key);
}

// The compositor's resize: Super and a right-button drag from the idle point.
void CompositorResize(const PrivateDesktop& desktop, QPoint from)
{
    desktop.client(QStringLiteral("xdotool"), {QStringLiteral("mousemove"),
                                               QString::number(from.x()),
                                               QString::number(from.y()),
                                               QStringLiteral("sleep"),
                                               QStringLiteral("0.2"),
                                               QStringLiteral("keydown"),
                                               QStringLiteral("super"),
                                               QStringLiteral("mousedown"),
                                               QStringLiteral("3"),
                                               QStringLiteral("sleep"),
                                               QStringLiteral("0.3"),
                                               QStringLiteral("mousemove"),
                                               QString::number(from.x() + 60),
                                               QString::number(from.y() + 60),
                                               QStringLiteral("sleep"),
                                               QStringLiteral("0.3"),
                                               QStringLiteral("mousemove"),
                                               QString::number(from.x() + 150),
                                               QString::number(from.y() + 150),
                                               QStringLiteral("sleep"),
                                               QStringLiteral("0.3"),
                                               QStringLiteral("mouseup"),
                                               QStringLiteral("3"),
                                               QStringLiteral("keyup"),
                                               QStringLiteral("super")});
}

// What the compositor can ask of any window.
const std::vector<Gesture>& CompositorGestures()
{
    static const std::vector<Gesture> gestures = {
        {"the compositor resizing it (Super and a right-button drag)",
         [](const PrivateDesktop& d, const QRect& /*bar*/, QPoint idle) { CompositorResize(d, idle); }},
        {"the compositor making it full screen", [](const PrivateDesktop& d, const QRect& /*bar*/,
                                                    QPoint idle) { KeyOn(d, idle, QStringLiteral("super+shift+f")); }},
        {"the compositor maximising it", [](const PrivateDesktop& d, const QRect& /*bar*/,
                                            QPoint idle) { KeyOn(d, idle, QStringLiteral("super+shift+m")); }},
    };
    return gestures;
}

// Those and what a user does on a Qt title bar to change a window's size.
const std::vector<Gesture>& Gestures()
{
    static const std::vector<Gesture> gestures = [] {
        std::vector<Gesture> all = {
            {"a click where Qt's maximise button is",
             [](const PrivateDesktop& d, const QRect& bar, QPoint /*idle*/) {
                 ClickAt(d, QPoint(bar.right() - kQtMaximiseFromRight, bar.center().y()), 1);
             }},
            {"a click where Qt's minimise button is",
             [](const PrivateDesktop& d, const QRect& bar, QPoint /*idle*/) {
                 ClickAt(d, QPoint(bar.right() - kQtMinimiseFromRight, bar.center().y()), 1);
             }},
            {"a double-click on the caption",
             [](const PrivateDesktop& d, const QRect& bar, QPoint /*idle*/) { ClickAt(d, bar.center(), 2); }},
        };
        all.insert(all.end(), CompositorGestures().begin(), CompositorGestures().end());
        return all;
    }();
    return gestures;
}

// The main window's banner, below its bar.
QPoint Banner(const QRect& bar)
{
    return {bar.left() + 600, bar.bottom() + 65};
}

class Wayland : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(weston.running()) << weston.refusal().toStdString(); }

    void onWaylandAlone()
    {
        program.env().remove(QStringLiteral("DISPLAY"));
        program.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        program.setEnv(QStringLiteral("WAYLAND_DISPLAY"), weston.socket());
    }

    // The bar once it shows and stands still (the compositor may animate the
    // window's mapping): the main window's unless another finder is given.
    QRect shownBar(QRect (*find)(const QImage&) = FindTitleBar)
    {
        QRect last;
        QRect bar;
        WaitUntil(
            [&] {
                last = bar;
                bar = find(weston.screenshot());
                return bar.isValid() && bar == last;
            },
            30s);
        return bar;
    }

    void shoot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("KELVARO_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        EXPECT_TRUE(weston.screenshot().copy(kWestonOutput).save(QDir(folder).filePath(name)));
    }

    // The program runs, its window is the bar over a 665x612 client area, on
    // the screen and as the program reports it.
    void expectFixedWindow(const std::string& after)
    {
        SCOPED_TRACE(after);
        ASSERT_TRUE(program.application()) << "the program ended\n" << weston.log().right(1500).toStdString();
        const QRect bar = shownBar();
        ASSERT_TRUE(bar.isValid()) << "no title bar on the screen";
        EXPECT_EQ(bar.width(), kClientArea.width());
        const QRect window = program.window().extents();
        // Controls keep their layout places within the client area, which
        // the status bar ends.
        const QRect quit = program.control(QStringLiteral("push button"), QStringLiteral("退出")).extents();
        const QRect status = program.control(QStringLiteral("filler"), QStringLiteral("状态栏")).extents();
        EXPECT_EQ(window.size(), QSize(kClientArea.width(), bar.height() + kClientArea.height()));
        EXPECT_EQ(quit.translated(-window.topLeft()), QRect(584, bar.height() + 558, 75, 25)) << Text(quit);
        EXPECT_EQ(status.bottom() - window.top() + 1, bar.height() + kClientArea.height()) << Text(status);
    }

    // Drags from a point of the window and checks that the window followed.
    // The button is held a moment first, as a hand does: the program asks
    // the compositor for the move when it sees the press, which under the
    // sanitizers can be late. Where a compositor first places the window is
    // its own affair (weston 10 and 14 differ): the drag goes left where
    // there is room, else right, so that the bar stays on the output.
    void dragAndExpectMoved(QPoint grip, const std::string& what)
    {
        SCOPED_TRACE(what);
        const QRect before = shownBar();
        const QPoint by(before.left() - kWestonOutput.left() >= 80 ? -80 : 80, 50);
        TestDesktop().client(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(grip.x()), QString::number(grip.y()),
                              QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                              QStringLiteral("1"), QStringLiteral("mousemove"), QString::number(grip.x() + by.x() / 2),
                              QString::number(grip.y() + by.y() / 2), QStringLiteral("sleep"), QStringLiteral("0.2"),
                              QStringLiteral("mousemove"), QString::number(grip.x() + by.x()),
                              QString::number(grip.y() + by.y()), QStringLiteral("sleep"), QStringLiteral("0.2"),
                              QStringLiteral("mouseup"), QStringLiteral("1")});
        const QRect moved = shownBar();
        shoot(QStringLiteral("wayland-moved.png"));
        EXPECT_LE((moved.topLeft() - (before.topLeft() + by)).manhattanLength(), 2)
            << "from " << before.x() << "," << before.y() << " to " << moved.x() << "," << moved.y();
        expectFixedWindow(what);
    }

    // The system menu once it shows; empty when none did.
    AccessibleNode shownSystemMenu()
    {
        AccessibleNode menu;
        WaitUntil(
            [&] {
                menu = FindBelow(program.application(), [](const AccessibleNode& node) {
                    return node.name() == QStringLiteral("系统菜单") && node.is(QStringLiteral("showing"));
                });
                return static_cast<bool>(menu);
            },
            30s);
        return menu;
    }

    // A key for the program's window (Alt+Space, Alt+F4), pressed as a hand
    // does. First the click on its idle point, and the window active again:
    // keys go to the active window, and a compositor that gives a menu the
    // keyboard for its grab (weston 12 and later) hands it back only once the
    // menu is gone, Qt making the window active a round trip after that. Then
    // the key held a moment: a menu the key opens asks the compositor for its
    // grab with the press's serial, and the compositor refuses one whose
    // serial is no longer its keyboard's latest, which the release already
    // is when the program answers later than the release comes (under the
    // sanitizers, on a busy machine); the menu is then dismissed at once.
    bool keyForWindow(const AccessibleNode& window, QPoint idle, const QString& key)
    {
        ClickAt(TestDesktop(), idle, 1);
        if (!WaitUntil([&] { return window.is(QStringLiteral("active")); }, 30s))
            return false;
        TestDesktop().client(QStringLiteral("xdotool"), {QStringLiteral("keydown"), key, QStringLiteral("sleep"),
                                                         QStringLiteral("0.2"), QStringLiteral("keyup"), key});
        return true;
    }

    // Where a node of the program is on the screen. A Wayland client does not
    // know where its windows are: the program's idea of the main window's
    // place is moved onto the bar found on the screen.
    QPoint onScreen(const AccessibleNode& node)
    {
        return node.extents().center() - program.window().extents().topLeft() + shownBar().topLeft();
    }

    NestedWeston weston{TestDesktop()};
    ScratchFolder scratch;
    ProgramRun program{TestDesktop(), scratch.runtime()};
};

TEST_F(Wayland, TitleBarAndCompositorLeaveTheWindowFixedAndCloseEndsTheProgram)
{
    onWaylandAlone();
    program.start();
    ASSERT_TRUE(ShowsMainWindow(program));
    expectFixedWindow("at start");
    shoot(QStringLiteral("wayland-window.png"));

    // Dragging the bar moves the window with the pointer.
    const QRect before = shownBar();
    dragAndExpectMoved(before.topLeft() + QPoint(200, before.height() / 2), "a drag on the bar");
    expectFixedWindow("a drag on the bar");

    for (const Gesture& gesture : Gestures()) {
        const QRect bar = shownBar();
        gesture.act(TestDesktop(), bar, Banner(bar));
        QThread::msleep(800);
        expectFixedWindow(gesture.name);
        shoot(QStringLiteral("wayland-after-%1.png").arg(&gesture - Gestures().data()));
        if (HasFatalFailure())
            return;
    }

    // The bar's close button, at its right end.
    const QRect bar = shownBar();
    ClickAt(TestDesktop(), QPoint(bar.right() - bar.height() / 2, bar.center().y()), 1);
    const RunOutcome outcome = program.finish(60s);
    ASSERT_TRUE(outcome.finished) << outcome.describe();
    EXPECT_FALSE(outcome.crashed) << outcome.describe();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.describe();
    EXPECT_FALSE(QFile::exists(scratch.workingCopy())) << "the close sequence left the working copy";
}

// The main-window tests' layout table and window font, run on the Wayland
// platform with the window's own bar: every control in its place within the
// client area, and in the window font (face and pixel size), as on X11.
TEST_F(Wayland, ControlsKeepTheirPlacesAndTheWindowFont)
{
    onWaylandAlone();
    program.setEnv(QStringLiteral("KELVARO_TEST_PLATFORM"), QStringLiteral("wayland"));
    program.start(QStringLiteral(KELVARO_APP_TESTS),
                  {QStringLiteral("--gtest_filter=Controls/Layout.*:Window.UsesTheSongFaceAtThirteenPixels")});
    const RunOutcome outcome = program.finish(240s);
    EXPECT_TRUE(outcome.finished && !outcome.crashed && outcome.exitCode == 0) << outcome.describe();
    EXPECT_TRUE(outcome.output.contains(QLatin1String("[  PASSED  ]"))) << outcome.describe();
}

// The bar's system menu, opened by a right click on the bar, by Alt+Space and
// by a click on its icon: 移动 and 关闭 (Alt+F4), nothing that changes the window's
// size. 移动 lets the next press move the window; 关闭 runs the close
// sequence.
TEST_F(Wayland, SystemMenuMovesAndClosesTheWindow)
{
    onWaylandAlone();
    program.start();
    ASSERT_TRUE(program.waitForWindow(120s)) << program.finish(1s).describe();
    QRect bar = shownBar();

    ClickToOpenMenu(TestDesktop(), bar.center(), 3);
    AccessibleNode menu = shownSystemMenu();
    ASSERT_TRUE(menu) << "no system menu on a right click\n" << program.finish(1s).describe();
    shoot(QStringLiteral("wayland-system-menu.png"));
    QStringList items;
    for (const AccessibleNode& node : AllBelow(menu))
        if (node.role() == QLatin1String("menu item"))
            items << QStringLiteral("%1 [%2] %3")
                         .arg(node.name(), node.keyBinding(QStringLiteral("Press")))
                         .arg(node.is(QStringLiteral("enabled")) ? QStringLiteral("enabled") : QStringLiteral("off"));
    EXPECT_EQ(items.join(QLatin1String(", ")).toStdString(), "移动(M) [Alt+M] enabled, 关闭(C) [Alt+F4] enabled");
    PressKey(TestDesktop(), QStringLiteral("Escape"));
    EXPECT_TRUE(WaitUntil([&] { return !menu.is(QStringLiteral("showing")); }, 30s));
    ASSERT_TRUE(keyForWindow(program.window(), Banner(bar), QStringLiteral("alt+space")))
        << "the window did not get active again after its menu closed";
    menu = shownSystemMenu();
    EXPECT_TRUE(menu) << "no system menu on Alt+Space";
    PressKey(TestDesktop(), QStringLiteral("Escape"));
    EXPECT_TRUE(WaitUntil([&] { return !menu.is(QStringLiteral("showing")); }, 30s));

    // A click on the icon; 移动, then a press on the banner moves the window.
    ClickToOpenMenu(TestDesktop(), bar.topLeft() + QPoint(14, bar.height() / 2), 1);
    menu = shownSystemMenu();
    ASSERT_TRUE(menu) << "no system menu on a click on the icon";
    const AccessibleNode move = FindNamed(menu, QStringLiteral("menu item"), QStringLiteral("移动(M)"));
    ClickAt(TestDesktop(), onScreen(move), 1);
    EXPECT_TRUE(WaitUntil([&] { return !menu.is(QStringLiteral("showing")); }, 30s));
    dragAndExpectMoved(Banner(shownBar()), "移动 and a drag on the banner");

    bar = shownBar();
    ClickToOpenMenu(TestDesktop(), bar.center(), 3);
    menu = shownSystemMenu();
    ASSERT_TRUE(menu);
    ClickAt(TestDesktop(), onScreen(FindNamed(menu, QStringLiteral("menu item"), QStringLiteral("关闭(C)"))), 1);
    const RunOutcome outcome = program.finish(60s);
    EXPECT_TRUE(outcome.finished && !outcome.crashed && outcome.exitCode == 0) << outcome.describe();
    EXPECT_FALSE(QFile::exists(scratch.workingCopy())) << "the close sequence left the working copy";
}

// A message box is held at its size as the main window is: the compositor's
// resize, full screen and maximise put it back, and the program lives on.
// Alt+F4 closes the box, then the program.
TEST_F(Wayland, MessageBoxKeepsItsSizeAndTheProgramLives)
{
    onWaylandAlone();
    program.start();
    ASSERT_TRUE(program.waitForWindow(120s)) << program.finish(1s).describe();
    ASSERT_TRUE(program.control(QStringLiteral("push button"), QStringLiteral("复制")).act(QStringLiteral("Press")));
    const AccessibleNode box = program.waitForMessageBox(30s);
    ASSERT_TRUE(box) << program.finish(1s).describe();
    const QSize size = box.extents().size();
    const QRect shown = shownBar(FindActiveBar);
    ASSERT_EQ(shown.width(), size.width()) << Text(shown) << " for a box of " << size.width();
    shoot(QStringLiteral("wayland-box.png"));

    for (const Gesture& gesture : CompositorGestures()) {
        SCOPED_TRACE(gesture.name);
        const QRect bar = shownBar(FindActiveBar);
        gesture.act(TestDesktop(), bar, bar.bottomLeft() + QPoint(6, 6));
        QThread::msleep(800);
        ASSERT_TRUE(program.application()) << "the program ended\n" << weston.log().right(1500).toStdString();
        ASSERT_TRUE(box.is(QStringLiteral("showing")));
        EXPECT_EQ(box.extents().size(), size);
        EXPECT_EQ(shownBar(FindActiveBar).size(), shown.size());
        shoot(QStringLiteral("wayland-box-after-%1.png").arg(&gesture - CompositorGestures().data()));
    }

    // Alt+F4 closes the box, and then the main window with its close sequence.
    const QRect bar = shownBar(FindActiveBar);
    ASSERT_TRUE(keyForWindow(box, bar.bottomLeft() + QPoint(6, 6), QStringLiteral("alt+F4")))
        << "the box is not active";
    EXPECT_TRUE(WaitUntil([&] { return !box.is(QStringLiteral("showing")); }, 30s)) << "Alt+F4 left the box";
    expectFixedWindow("after the box");
    ASSERT_TRUE(keyForWindow(program.window(), Banner(shownBar()), QStringLiteral("alt+F4")))
        << "the window did not get active again after the box closed";
    const RunOutcome outcome = program.finish(60s);
    EXPECT_TRUE(outcome.finished && !outcome.crashed && outcome.exitCode == 0) << outcome.describe();
    EXPECT_FALSE(QFile::exists(scratch.workingCopy()));
}

struct Session {
    const char* name;
    const char* display;   // "desktop": the test's X server; "broken": one that does not exist
    const char* platform;  // what the user set, or nullptr
    bool takesX11;
};

void PrintTo(const Session& session, std::ostream* out)
{
    *out << session.name;
}

class PlatformChoice : public Wayland, public ::testing::WithParamInterface<Session> {};

// The main window on the desktop's X server, by its X11 role (the form's
// object name); empty when it is not there.
QString XWindow(const PrivateDesktop& desktop)
{
    const QStringList shown =
        desktop
            .client(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QString()})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString role = QStringLiteral("WM_WINDOW_ROLE = \"%1\"\n").arg(kMainWindowName);
    for (const QString& window : shown)
        if (desktop.client(QStringLiteral("xprop"),
                           {QStringLiteral("-id"), window, QStringLiteral("-notype"), QStringLiteral("WM_WINDOW_ROLE")})
            == role)
            return window;
    return {};
}

TEST_P(PlatformChoice, TakesX11BesideWaylandUnlessTheUserChose)
{
    const Session& session = GetParam();
    program.setEnv(QStringLiteral("WAYLAND_DISPLAY"), weston.socket());
    program.env().remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (session.platform)
        program.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(session.platform));
    if (QLatin1String(session.display) == QLatin1String("broken"))
        program.setEnv(QStringLiteral("DISPLAY"), QStringLiteral(":65000"));
    program.start();
    ASSERT_TRUE(ShowsMainWindow(program));

    const QString window = XWindow(TestDesktop());
    EXPECT_EQ(!window.isEmpty(), session.takesX11);
    if (session.takesX11 && !window.isEmpty()) {
        // Centred on the 1024x768 screen, fixed, no minimise or maximise.
        const QString geometry = TestDesktop().client(
            QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        EXPECT_TRUE(geometry.contains(QLatin1String("X=179\n")) && geometry.contains(QLatin1String("Y=78\n"))
                    && geometry.contains(QLatin1String("WIDTH=665\n"))
                    && geometry.contains(QLatin1String("HEIGHT=612\n")))
            << geometry.toStdString();
        const QString hints = TestDesktop().client(QStringLiteral("xprop"),
                                                   {QStringLiteral("-id"), window, QStringLiteral("_MOTIF_WM_HINTS")});
        // functions and decorations without minimise (0x8, 0x20) and maximise (0x10, 0x40)
        EXPECT_TRUE(hints.contains(QLatin1String("= 0x3, 0x26, 0x1e,"))) << hints.toStdString();
    } else if (!session.takesX11) {
        expectFixedWindow("on Wayland");
    }
    const RunOutcome outcome = program.quit();
    EXPECT_TRUE(outcome.finished) << outcome.describe();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.describe();
    EXPECT_FALSE(QFile::exists(scratch.workingCopy()));
}

INSTANTIATE_TEST_SUITE_P(Sessions, PlatformChoice,
                         ::testing::Values(Session{"XWayland", "desktop", nullptr, true},
                                           Session{"BrokenXDisplay", "broken", nullptr, false},
                                           Session{"UserChoseWayland", "desktop", "wayland", false},
                                           Session{"UserChoseX11", "desktop", "xcb", true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
