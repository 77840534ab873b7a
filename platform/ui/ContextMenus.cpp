#include "ui/ContextMenus.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>

#include <functional>
#include <utility>

namespace {

// Which menu to open at a place in the control's own coordinates.
using MenuMaker = std::function<QMenu*(QPoint at)>;

bool OpensMenu(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Menu && key.modifiers() == Qt::NoModifier)
           || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

// Opens the control's menu on its context-menu events, and on the menu key
// and Shift+F10, which Qt does not turn into one on every platform.
class MenuOpener : public QObject {
public:
    MenuOpener(QAbstractScrollArea& control, MenuMaker make, std::function<QPoint()> keyboardPlace)
        : QObject(&control), control_(control), make_(std::move(make)), keyboardPlace_(std::move(keyboardPlace))
    {
        control.setContextMenuPolicy(Qt::DefaultContextMenu);
        control.installEventFilter(this);
        control.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            if (!OpensMenu(static_cast<const QKeyEvent&>(*event)))
                return false;
            open(keyboardPlace_());
            return true;
        }
        if (event->type() != QEvent::ContextMenu)
            return false;
        const auto& menu = static_cast<const QContextMenuEvent&>(*event);
        const QPoint at = menu.reason() == QContextMenuEvent::Keyboard ? keyboardPlace_() : menu.pos();
        // The viewport's events are in its coordinates; the menu's maker
        // takes the control's.
        open(watched == control_.viewport() && menu.reason() != QContextMenuEvent::Keyboard
                 ? control_.viewport()->mapTo(&control_, at)
                 : at);
        return true;
    }

private:
    void open(QPoint at)
    {
        // Where a platform also sends the menu key as a context-menu event,
        // the menu is open by then.
        if (QApplication::activePopupWidget())
            return;
        QMenu* menu = make_(at);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(control_.mapToGlobal(at));
    }

    QAbstractScrollArea& control_;
    MenuMaker make_;
    std::function<QPoint()> keyboardPlace_;
};

}  // namespace

void OfferInContextMenu(QPlainTextEdit& box, const QList<QAction*>& actions)
{
    new MenuOpener(
        box,
        [&box, actions](QPoint at) {
            QMenu* menu = box.createStandardContextMenu(box.viewport()->mapFrom(&box, at));
            menu->addSeparator();
            menu->addActions(actions);
            return menu;
        },
        [&box] { return box.viewport()->mapTo(&box, box.cursorRect().bottomLeft()); });
}

void OfferInContextMenu(QAbstractItemView& list, const QList<QAction*>& actions)
{
    new MenuOpener(
        list,
        [&list, actions](QPoint /*at*/) {
            auto* menu = new QMenu(&list);
            menu->addActions(actions);
            return menu;
        },
        [&list] {
            const QRect current = list.visualRect(list.currentIndex());
            return list.viewport()->mapTo(&list, current.isValid() ? current.bottomLeft() : QPoint(0, 0));
        });
}
