/*
 * Gives Qt widgets named controls with assignable handlers. Mouse input goes to the Qt base class
 * as well, and a click is recognised from a left press followed by a left release inside the same
 * control. Fire then runs the handler under HandleEvent, after the base class has finished with
 * the event on release.
 */
#include "ui/StdCtrls.h"

#include "ui/Clipbrd.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocumentFragment>

void PlaceControl(QWidget* control, const QString& name, int left, int top, int width, int height)
{
    control->setObjectName(name);
    control->setGeometry(left, top, width, height);
}

namespace {

bool IsLeftClickInside(const QWidget* widget, const QMouseEvent* event)
{
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

// An unset handler is skipped, as calling an empty std::function would throw and HandleEvent would
// show that as an error.
void Fire(const TNotifyEvent& handler, TObject* sender)
{
    if (handler)
        HandleEvent([&] { handler(sender); });
}

}  // namespace

TButton::TButton(const QString& name, QWidget* parent) : QPushButton(parent)
{
    setObjectName(name);
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Fire(OnClick, this); });
}

// Runs the handler directly, without the clicked signal or HandleEvent, so an exception goes to
// the caller.
void TButton::Click()
{
    if (OnClick)
        OnClick(this);
}

TLabel::TLabel(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    // Keeps a caption that looks like markup from being rendered as rich text.
    setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    resize(sizeHint());
}

bool TLabel::event(QEvent* event)
{
    // The base class goes first, so that the size hint below reflects the new font or style.
    const bool handled = QLabel::event(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
        resize(sizeHint());
        break;
    default:
        break;
    }
    return handled;
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    const bool click = pressed_ && IsLeftClickInside(this, event);
    // Cleared before the handler runs, which may open a message box with its own event loop.
    pressed_ = false;
    if (click)
        Fire(OnClick, this);
}

TEdit::TEdit(const QString& name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
}

void TEdit::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    const bool click = pressed_ && IsLeftClickInside(this, event);
    pressed_ = false;
    if (click)
        Fire(OnClick, this);
}

// Leaves pressed_ false, so the release that ends a double-click fires no second OnClick.
void TEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Fire(OnDblClick, this);
}

TMemo::TMemo(const QString& name, QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(name);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // An always visible bar keeps the wrapping width the same however long the text grows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QString TMemo::SelText() const
{
    // As the box's text has it: paragraph ends and the line breaks typed with
    // Shift+Enter (U+2029, U+2028 inside the document) are plain line breaks.
    return textCursor().selection().toPlainText();
}

void TMemo::CopyToClipboard()
{
    const QString selected = SelText();
    // With nothing selected the clipboard keeps what it holds.
    if (!selected.isEmpty())
        Clipboard().SetText(selected);
}

TGroupBox::TGroupBox(const QString& name, QWidget* parent) : QGroupBox(parent)
{
    setObjectName(name);
}
