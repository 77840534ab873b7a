#pragma once
// Plain controls with the events the form code uses. A click from the user
// runs its handler inside HandleEvent; Click() from code runs it directly, so
// the caller sees any exception.

#include "ui/Forms.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

using TNotifyEvent = std::function<void(TObject* sender)>;

class TButton : public QPushButton {
public:
    TButton(const QString& name, QWidget* parent);
    TNotifyEvent OnClick;
    void Click();
};

// Shows its caption as plain text, never as markup. Sizes itself to its text,
// keeping its top-left corner, also when its font or style changes.
class TLabel : public QLabel {
public:
    TLabel(const QString& name, QWidget* parent);
    void SetCaption(const QString& caption);
    TNotifyEvent OnClick;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

class TEdit : public QLineEdit {
public:
    TEdit(const QString& name, QWidget* parent);
    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }
    void Clear() { clear(); }
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// Multi-line edit: wraps at its width, vertical scroll bar always there.
class TMemo : public QPlainTextEdit {
public:
    TMemo(const QString& name, QWidget* parent);
    QString Text() const { return toPlainText(); }
    void SetText(const QString& value) { setPlainText(value); }
    void Clear() { clear(); }
    void SelectAll() { selectAll(); }
    QString SelText() const;
    // Puts the selected text on the clipboard (through the clipboard hook).
    void CopyToClipboard();
};

class TGroupBox : public QGroupBox {
public:
    TGroupBox(const QString& name, QWidget* parent);
};

// Gives a control its name, as objectName too, and its pixel rectangle.
void PlaceControl(QWidget* control, const QString& name, int left, int top, int width, int height);
