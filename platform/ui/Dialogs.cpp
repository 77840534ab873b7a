#include "ui/Dialogs.h"

#include "ui/Forms.h"
#include "ui/TitleBar.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

TMessageBoxHook& Hook()
{
    static TMessageBoxHook hook;
    return hook;
}

void CentreOnScreen(QWidget& box)
{
    box.adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    box.move(area.x() + (area.width() - box.width()) / 2, area.y() + (area.height() - box.height()) / 2);
}

}  // namespace

void SetMessageBoxHook(TMessageBoxHook hook)
{
    Hook() = std::move(hook);
}

void ShowMessage(const QString& text)
{
    const QString caption = Application ? Application->Title : QString();
    if (Hook()) {
        Hook()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);  // error texts may quote what the user or the database gave
    // A screen reader announces the box by its name and description.
    box.setAccessibleName(caption);
    box.setAccessibleDescription(text);
    box.setWindowModality(Qt::ApplicationModal);
    if (TTitleBar::Needed())
        TTitleBar::Attach(box);
    CentreOnScreen(box);
    box.exec();
}
