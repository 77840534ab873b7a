#include "ui/TitleBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

const QColor kActiveBar(0x3f, 0x6b, 0x5f);
const QColor kInactiveBar(0x8f, 0xa8, 0xa0);
const QColor kCaptionText(0xff, 0xff, 0xff);
const QColor kCloseHover(0xc4, 0x2b, 0x1c);
const QColor kClosePressed(0x9b, 0x22, 0x16);
constexpr int kIconSide = 16;
constexpr int kMargin = 6;

constexpr Qt::WindowStates kSizeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

// A square button with a cross, red under the pointer.
class TCloseButton : public QAbstractButton {
public:
    explicit TCloseButton(QWidget* parent) : QAbstractButton(parent)
    {
        setAttribute(Qt::WA_Hover);  // repaints on entering and leaving
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QStringLiteral("关闭"));
        resize(TTitleBar::Height, TTitleBar::Height);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        if (isDown())
            painter.fillRect(rect(), kClosePressed);
        else if (underMouse())
            painter.fillRect(rect(), kCloseHover);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kCaptionText, 1.5));
        const qreal arm = 5;
        const QPointF centre = QRectF(rect()).center();
        painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        painter.drawLine(centre + QPointF(arm, -arm), centre + QPointF(-arm, arm));
    }
};

// A fixed size. Qt 6.4 keeps a window whose minimum and maximum sizes are
// equal at that size even when the compositor configures it maximised, and a
// compositor may then end the client (weston does, for a size that does not
// fill the output); below Qt 6.5 the window gets a minimum only, and takes
// the compositor's size for the moment the bar needs to put it back. Qt 6.5
// and later take a compositor's size either way, so the bar holds it on all.
void holdSize(QWidget& window, const QSize& size)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    window.setMinimumSize(size);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(size);
#else
    window.setFixedSize(size);
#endif
}

// The bar as assistive technology sees it: the system menu, while it is
// open, is one of its children. Qt keeps popups out of the application's
// tree, and a screen reader would otherwise find the menu only by its focus.
class TAccessibleTitleBar : public QAccessibleWidget {
public:
    explicit TAccessibleTitleBar(QWidget* bar) : QAccessibleWidget(bar) {}

    int childCount() const override { return QAccessibleWidget::childCount() + (menuShown() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        if (menuShown() && index == QAccessibleWidget::childCount())
            return QAccessible::queryAccessibleInterface(menu());
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (menuShown() && child && child->object() == menu())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QMenu* menu() const { return widget()->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly); }
    bool menuShown() const { return menu() && menu()->isVisible(); }
};

QAccessibleInterface* TitleBarInterface(const QString& /*className*/, QObject* object)
{
    auto* bar = dynamic_cast<TTitleBar*>(object);
    return bar ? new TAccessibleTitleBar(bar) : nullptr;
}

}  // namespace

bool TTitleBar::Needed()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void TTitleBar::Attach(QWidget& window)
{
    const QList<QWidget*> content = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Frameless: Qt then makes no decoration of its own, and asks the
    // compositor for none. Title-bar hints beside it would cancel it.
    // setWindowFlags re-parents the window, and the children of a window
    // with a style sheet then lose the font they inherit; before the native
    // window exists the flags need only be recorded.
    const Qt::WindowFlags frameless = (window.windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint;
    if (window.testAttribute(Qt::WA_WState_Created))
        window.setWindowFlags(frameless);
    else
        window.overrideWindowFlags(frameless);
    if (QLayout* layout = window.layout()) {
        QMargins margins = layout->contentsMargins();
        margins.setTop(margins.top() + Height);
        layout->setContentsMargins(margins);
    } else {
        for (QWidget* child : content)
            if (!child->isWindow())
                child->move(child->pos() + QPoint(0, Height));
        const QSize grown = window.size() + QSize(0, Height);
        if (window.minimumSize() == window.maximumSize())
            window.setFixedSize(grown);
        else
            window.resize(grown);
    }
    new TTitleBar(window);
}

TTitleBar::TTitleBar(QWidget& window)
    : QWidget(&window), window_(window), close_(new TCloseButton(this)), systemMenu_(new QMenu(this))
{
    static const bool accessible = [] {
        QAccessible::installFactory(TitleBarInterface);
        return true;
    }();
    (void)accessible;
    setObjectName(QStringLiteral("TitleBar"));
    setAccessibleName(QStringLiteral("标题栏"));
    connect(close_, &QAbstractButton::clicked, &window_, &QWidget::close);
    addSystemMenu();
    window_.installEventFilter(this);
    fitWidth();
    holdFixedSize();
    raise();
}

void TTitleBar::addSystemMenu()
{
    // A fixed window's menu: nothing in it restores, sizes, minimises or
    // maximises.
    systemMenu_->setObjectName(QStringLiteral("SystemMenu"));
    systemMenu_->setAccessibleName(QStringLiteral("系统菜单"));
    QAction* move = systemMenu_->addAction(QStringLiteral("移动(&M)"));
    connect(move, &QAction::triggered, this, &TTitleBar::armMove);
    systemMenu_->addSeparator();
    QAction* close = systemMenu_->addAction(QStringLiteral("关闭(&C)"));
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(close, &QAction::triggered, &window_, &QWidget::close);
    auto* open = new QAction(this);
    open->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Space));
    connect(open, &QAction::triggered, this, [this] { openSystemMenu(mapToGlobal(QPoint(0, Height))); });
    // The window's keys, wherever its focus is.
    for (QAction* action : {close, open}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window_.addAction(action);
    }
}

QRect TTitleBar::iconRect() const
{
    return {kMargin, (Height - kIconSide) / 2, kIconSide, kIconSide};
}

void TTitleBar::openSystemMenu(QPoint globalPos)
{
    disarmMove();
    systemMenu_->popup(globalPos);
}

void TTitleBar::armMove()
{
    moveArmed_ = true;
    grabMouse(Qt::SizeAllCursor);
    grabKeyboard();
}

void TTitleBar::disarmMove()
{
    if (!moveArmed_)
        return;
    moveArmed_ = false;
    releaseKeyboard();
    releaseMouse();
}

void TTitleBar::holdFixedSize()
{
    if (window_.minimumSize() != window_.maximumSize())
        return;
    held_ = window_.minimumSize();
    holdSize(window_, held_);
}

void TTitleBar::fitWidth()
{
    setGeometry(0, 0, window_.width(), Height);
    close_->move(width() - close_->width(), 0);
}

bool TTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::LayoutRequest:
        // A message box fixes its size each time it lays itself out, once
        // the event has reached it: that size is then the one held.
        QMetaObject::invokeMethod(this, &TTitleBar::holdFixedSize, Qt::QueuedConnection);
        break;
    case QEvent::Resize:
        fitWidth();
        // A compositor's resize (weston's Super+right-drag) is undone too.
        if (held_.isValid() && window_.size() != held_)
            putBack();
        break;
    case QEvent::ActivationChange:
        if (!window_.isActiveWindow())
            disarmMove();
        update();
        break;
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
        update();
        break;
    case QEvent::WindowStateChange:
        // The program never asks for these; a compositor that sends them gets
        // the window back at its own size.
        if (window_.windowState() & kSizeStates)
            putBack();
        break;
    default:
        break;
    }
    return false;
}

void TTitleBar::putBack()
{
    // Once the events of one configure are all in: a maximised or full-screen
    // state is undone first, and the compositor then gives the size back; a
    // plain resize is undone here.
    if (putBackPending_)
        return;
    putBackPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            putBackPending_ = false;
            if (window_.windowState() & kSizeStates)
                window_.setWindowState(window_.windowState() & ~kSizeStates);
            else if (held_.isValid() && window_.size() != held_)
                window_.resize(held_);
        },
        Qt::QueuedConnection);
}

void TTitleBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), window_.isActiveWindow() ? kActiveBar : kInactiveBar);
    const QRect icon = iconRect();
    window_.windowIcon().paint(&painter, icon);
    const QRect caption(icon.right() + 1 + kMargin, 0, close_->x() - icon.right() - 1 - 2 * kMargin, Height);
    painter.setPen(kCaptionText);
    painter.drawText(caption, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(window_.windowTitle(), Qt::ElideRight, caption.width()));
}

void TTitleBar::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const bool armed = moveArmed_;
    disarmMove();
    if (event->button() != Qt::LeftButton)
        return;
    if (!armed && iconRect().contains(event->position().toPoint()))
        openSystemMenu(mapToGlobal(QPoint(0, Height)));
    else if (window_.windowHandle())
        window_.windowHandle()->startSystemMove();
}

void TTitleBar::contextMenuEvent(QContextMenuEvent* event)
{
    openSystemMenu(event->globalPos());
    event->accept();
}

void TTitleBar::keyPressEvent(QKeyEvent* event)
{
    // Only while a move is armed does the bar have the keys.
    disarmMove();
    event->accept();
}

void TTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Elsewhere a double-click on a title bar maximises; this window has a
    // fixed size.
    event->accept();
}
