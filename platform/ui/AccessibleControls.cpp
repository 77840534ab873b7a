/*
 * Supplies Qt's accessibility framework with custom interfaces for data grids and for labels
 * marked as links. A factory installed once looks at each object Qt asks about and picks the
 * interface. A dynamic property on the label carries the mark, so ExposeAsLink must set it before
 * the label's interface is built anew.
 */
#include "ui/AccessibleControls.h"

#include "ui/AccessibleGrid.h"
#include "ui/StdCtrls.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

const char* const kLinkProperty = "kelvaroLink";

void FireOnClick(TLabel* label)
{
    // As TLabel's own click does: the handler inside HandleEvent.
    if (label->OnClick)
        HandleEvent([label] { label->OnClick(label); });
}

class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(TLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text type) const override
    {
        // An accessible name set on the widget wins; the caption stands in only when there is
        // none.
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            FireOnClick(label());
    }
    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

private:
    TLabel* label() const { return static_cast<TLabel*>(widget()); }
};

// Returning null leaves the object to Qt's other factories, so an unmarked label keeps its
// ordinary interface.
QAccessibleInterface* ControlInterface(const QString& /*className*/, QObject* object)
{
    if (auto* grid = dynamic_cast<TDBGrid*>(object))
        return new AccessibleGrid(grid);
    if (auto* label = dynamic_cast<TLabel*>(object); label && label->property(kLinkProperty).toBool())
        return new AccessibleLink(label);
    return nullptr;
}

}  // namespace

void InstallAccessibleControls()
{
    // The static's initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(ControlInterface);
        return true;
    }();
    (void)installed;
}

void ExposeAsLink(TLabel* label)
{
    InstallAccessibleControls();
    // The mark comes before the query below, which builds an interface if none exists yet.
    // Whichever one it finds is deleted, and the next request goes through ControlInterface and
    // gets an AccessibleLink.
    label->setProperty(kLinkProperty, true);
    // Setting its caption may have made the plain label's interface already.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(label)));
}
