#pragma once
// The title bar a window draws itself where the platform leaves it to the
// client (Wayland). Qt's own one there offers minimise and maximise on every
// window and asks the compositor directly, with no say for the program; a
// fixed-size window then fills the screen or is cut off by the compositor.
// This one has the icon, the caption and a close button only: pressing the bar
// moves the window, a double-click does nothing, the button closes the window
// as a title-bar close does. A click on the icon, a right click on the bar or
// Alt+Space opens the system menu (移动, 关闭), and Alt+F4 closes the window:
// the compositor may give a client neither.

#include <QAbstractButton>
#include <QMenu>
#include <QWidget>

class TTitleBar : public QWidget {
public:
    static constexpr int Height = 28;

    // True where windows get no title bar unless they draw one (Wayland).
    static bool Needed();
    // Puts a bar on top of the window, before it is shown: the window goes
    // frameless and grows by the bar's height, its content moves down, so its
    // client area keeps its size and layout.
    static void Attach(QWidget& window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TTitleBar(QWidget& window);
    void fitWidth();
    // A window that has fixed its size is held at it: put back after a
    // compositor's maximise, full screen or resize.
    void holdFixedSize();
    void putBack();
    void addSystemMenu();
    QRect iconRect() const;
    void openSystemMenu(QPoint globalPos);
    // 移动: the next left press anywhere on the window starts the
    // compositor's move (a client can move itself no other way); a key or
    // another button gives up.
    void armMove();
    void disarmMove();

    QWidget& window_;
    QSize held_;  // the size the window goes back to, once it has fixed one
    bool putBackPending_ = false;
    QAbstractButton* close_;
    QMenu* systemMenu_;
    bool moveArmed_ = false;
};
