#pragma once
// The accessibility tree of running programs as a screen reader reads it,
// over AT-SPI (libatspi). Nothing is cached: every question goes to the
// program, so an answer is what the program shows now.

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// libatspi's own name for the node type, declared here to keep its headers out.
typedef struct _AtspiAccessible AtspiAccessible;  // NOLINT(bugprone-reserved-identifier)

class AccessibleNode {
public:
    AccessibleNode() = default;
    // Takes over the reference.
    explicit AccessibleNode(AtspiAccessible* node) : node_(node) {}
    AccessibleNode(const AccessibleNode& other);
    AccessibleNode& operator=(const AccessibleNode& other);
    ~AccessibleNode();

    explicit operator bool() const { return node_ != nullptr; }

    QString name() const;
    QString description() const;
    // AT-SPI's role name: "push button", "table", "link", "label", ...
    QString role() const;
    // The toolkit's identifier of the node, empty where it reports none (Qt
    // before 6.8). Qt joins the object names from the application down with
    // dots, so its last part is the node's own object name.
    QString id() const;
    std::vector<AccessibleNode> children() const;
    AccessibleNode parent() const;
    // States by AT-SPI's names: "focused", "selected", "showing", ...
    bool is(const QString& state) const;
    qint64 processId() const;

    // The text interface's whole text; a null string without one.
    QString text() const;
    // The runs of the text, as [start, end) character offsets, over which the
    // text interface reports the attribute (its non-default attributes only).
    std::vector<std::pair<int, int>> attributeRuns(const QString& attribute) const;
    // Replaces the whole text through the editable-text interface.
    bool setText(const QString& value) const;
    // The action names, and doing one by its name; false when it has none.
    QStringList actions() const;
    bool act(const QString& name) const;
    // The key that does the action as the program announces it ("Alt+F4");
    // empty without one.
    QString keyBinding(const QString& name) const;
    // On the screen.
    QRect extents() const;

    // The table interface; -1 without one.
    int rowCount() const;
    int columnCount() const;
    AccessibleNode cell(int row, int column) const;
    std::vector<int> selectedRows() const;

private:
    AtspiAccessible* node_ = nullptr;
};

// Connects this process to the accessibility bus of the session bus in its
// environment; false when there is none.
bool ConnectToAccessibilityBus();
void DisconnectFromAccessibilityBus();

// The running program with this process id, as an application on the bus.
AccessibleNode ApplicationOf(qint64 processId);

// The first node below root (depth first) that satisfies match. Tables are
// not entered: their cells are read through the table interface.
AccessibleNode FindBelow(const AccessibleNode& root, const std::function<bool(const AccessibleNode&)>& match);
// Every node below root, tables not entered, in tree order.
std::vector<AccessibleNode> AllBelow(const AccessibleNode& root);
AccessibleNode FindNamed(const AccessibleNode& root, const QString& role, const QString& name);
