/*
 * Answers questions about an AccessibleNode through libatspi, which asks the running program over
 * the accessibility bus. ConnectToAccessibilityBus has to succeed first; ApplicationOf then picks
 * a program from the desktop's children, and the Find functions walk down from there through
 * children(). A node holds one GObject reference, or null as the empty node, which gives default
 * answers instead of failing. Library errors are swallowed, so a failed call looks like a missing
 * answer.
 */
#include "Atspi.h"

#include <atspi/atspi.h>

#include <memory>

namespace {

// Takes over the library's string and frees it. Null becomes an empty QString that is not null,
// unlike the null QString that a missing node or text interface gives.
QString Take(gchar* text)
{
    QString value = QString::fromUtf8(text ? text : "");
    g_free(text);
    return value;
}

// Errors read as no answer; the callers judge by what they got.
struct NoError {
    // GLib wants this null when a call starts, so two calls that can both fail need two NoError
    // objects, as in text().
    GError* error = nullptr;
    ~NoError()
    {
        if (error)
            g_error_free(error);
    }
    GError** operator&() { return &error; }
};

// Adds a child before its own children, so the result is in pre-order. A table itself is added,
// but its cells are not.
void Collect(const AccessibleNode& node, std::vector<AccessibleNode>& found)
{
    for (const AccessibleNode& child : node.children()) {
        found.push_back(child);
        if (child.role() != QLatin1String("table"))
            Collect(child, found);
    }
}

}  // namespace

AccessibleNode::AccessibleNode(const AccessibleNode& other)
    : node_(other.node_ ? static_cast<AtspiAccessible*>(g_object_ref(other.node_)) : nullptr)
{
}

AccessibleNode& AccessibleNode::operator=(const AccessibleNode& other)
{
    if (this != &other) {
        // The copy takes its reference first; after the swap its destructor releases the node held
        // before.
        AccessibleNode copy(other);
        std::swap(node_, copy.node_);
    }
    return *this;
}

AccessibleNode::~AccessibleNode()
{
    if (node_)
        g_object_unref(node_);
}

QString AccessibleNode::name() const
{
    NoError error;
    return node_ ? Take(atspi_accessible_get_name(node_, &error)) : QString();
}

QString AccessibleNode::description() const
{
    NoError error;
    return node_ ? Take(atspi_accessible_get_description(node_, &error)) : QString();
}

QString AccessibleNode::id() const
{
    NoError error;
    return node_ ? Take(atspi_accessible_get_accessible_id(node_, &error)) : QString();
}

QString AccessibleNode::role() const
{
    if (!node_)
        return {};
    NoError error;
    // at-spi2-core 2.50 (Debian 13) renamed "push button" to "button"; the
    // tests speak of the role, not of one library's name for it.
    if (atspi_accessible_get_role(node_, &error) == ATSPI_ROLE_PUSH_BUTTON)
        return QStringLiteral("push button");
    NoError nameError;
    return Take(atspi_accessible_get_role_name(node_, &nameError));
}

// The nodes take over the references the library returns. A child that cannot be fetched is
// skipped, so a position in the result need not be the child's AT-SPI index.
std::vector<AccessibleNode> AccessibleNode::children() const
{
    std::vector<AccessibleNode> found;
    if (!node_)
        return found;
    NoError error;
    const int count = atspi_accessible_get_child_count(node_, &error);
    for (int index = 0; index < count; ++index) {
        NoError childError;
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(node_, index, &childError))
            found.emplace_back(child);
    }
    return found;
}

AccessibleNode AccessibleNode::parent() const
{
    NoError error;
    return AccessibleNode(node_ ? atspi_accessible_get_parent(node_, &error) : nullptr);
}

// Compares the text with the enum nick GLib registers for a held state, such as "focused" for
// ATSPI_STATE_FOCUSED. The match is exact, and an unknown word gives false.
bool AccessibleNode::is(const QString& state) const
{
    if (!node_)
        return false;
    AtspiStateSet* states = atspi_accessible_get_state_set(node_);
    if (!states)
        return false;
    GArray* held = atspi_state_set_get_states(states);
    bool found = false;
    for (guint index = 0; held && index < held->len && !found; ++index) {
        const auto each = g_array_index(held, AtspiStateType, index);
        GEnumClass* names = static_cast<GEnumClass*>(g_type_class_ref(ATSPI_TYPE_STATE_TYPE));
        const GEnumValue* value = g_enum_get_value(names, each);
        found = value && state == QString::fromUtf8(value->value_nick);
        g_type_class_unref(names);
    }
    if (held)
        g_array_free(held, TRUE);
    g_object_unref(states);
    return found;
}

qint64 AccessibleNode::processId() const
{
    NoError error;
    return node_ ? static_cast<qint64>(atspi_accessible_get_process_id(node_, &error)) : -1;
}

QString AccessibleNode::text() const
{
    AtspiText* text = node_ ? atspi_accessible_get_text_iface(node_) : nullptr;
    if (!text)
        return QString();
    NoError error;
    const int length = atspi_text_get_character_count(text, &error);
    NoError readError;
    QString value = Take(atspi_text_get_text(text, 0, length, &readError));
    g_object_unref(text);
    return value;
}

// Steps from run to run: the end of one is the next offset asked for. In a text of 10 characters
// with the attribute on the first 4, the calls at offsets 0 and 4 report [0, 4) and [4, 10), and
// (0, 4) is kept. Neighbouring runs that both carry it stay separate entries.
std::vector<std::pair<int, int>> AccessibleNode::attributeRuns(const QString& attribute) const
{
    std::vector<std::pair<int, int>> runs;
    AtspiText* text = node_ ? atspi_accessible_get_text_iface(node_) : nullptr;
    if (!text)
        return runs;
    NoError error;
    const int length = atspi_text_get_character_count(text, &error);
    const QByteArray name = attribute.toUtf8();
    for (int offset = 0; offset < length;) {
        NoError runError;
        gint start = 0;
        gint end = 0;
        GHashTable* attributes = atspi_text_get_attribute_run(text, offset, FALSE, &start, &end, &runError);
        const bool has = attributes && g_hash_table_contains(attributes, name.constData());
        if (attributes)
            g_hash_table_unref(attributes);
        // A failed call leaves end at 0, and without this exit the loop would ask for the same
        // offset forever. Runs found so far are still returned.
        if (end <= offset)
            break;
        if (has)
            runs.emplace_back(start, end);
        offset = end;
    }
    g_object_unref(text);
    return runs;
}

bool AccessibleNode::setText(const QString& value) const
{
    AtspiEditableText* text = node_ ? atspi_accessible_get_editable_text_iface(node_) : nullptr;
    if (!text)
        return false;
    NoError error;
    const bool done = atspi_editable_text_set_text_contents(text, value.toUtf8().constData(), &error);
    g_object_unref(text);
    return done;
}

QStringList AccessibleNode::actions() const
{
    QStringList names;
    AtspiAction* action = node_ ? atspi_accessible_get_action_iface(node_) : nullptr;
    if (!action)
        return names;
    NoError error;
    const int count = atspi_action_get_n_actions(action, &error);
    for (int index = 0; index < count; ++index) {
        NoError nameError;
        // A name that cannot be read stays in the list as an empty string, because act() and
        // keyBinding() use the position here as the library's action index.
        names << Take(atspi_action_get_action_name(action, index, &nameError));
    }
    g_object_unref(action);
    return names;
}

// Turns the name into the index the library wants; with duplicate names the first wins. An index
// of 0 or more also proves that node_ is not null, since an empty node has no actions and indexOf
// gives -1.
bool AccessibleNode::act(const QString& name) const
{
    const auto index = static_cast<int>(actions().indexOf(name));
    AtspiAction* action = index >= 0 ? atspi_accessible_get_action_iface(node_) : nullptr;
    if (!action)
        return false;
    NoError error;
    const bool done = atspi_action_do_action(action, index, &error);
    g_object_unref(action);
    return done;
}

QString AccessibleNode::keyBinding(const QString& name) const
{
    const auto index = static_cast<int>(actions().indexOf(name));
    AtspiAction* action = index >= 0 ? atspi_accessible_get_action_iface(node_) : nullptr;
    if (!action)
        return {};
    NoError error;
    QString binding = Take(atspi_action_get_key_binding(action, index, &error));
    g_object_unref(action);
    return binding;
}

QRect AccessibleNode::extents() const
{
    AtspiComponent* component = node_ ? atspi_accessible_get_component_iface(node_) : nullptr;
    if (!component)
        return {};
    NoError error;
    AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error);
    g_object_unref(component);
    if (!rect)
        return {};
    const QRect area(rect->x, rect->y, rect->width, rect->height);
    g_free(rect);
    return area;
}

namespace {

// Asks the node's table interface; fallback without one.
template <typename Answer, typename Ask>
Answer AskTable(AtspiAccessible* node, const Answer& fallback, Ask ask)
{
    // This reference is released once ask has run, so the answer must not depend on the table
    // staying alive.
    AtspiTable* table = node ? atspi_accessible_get_table_iface(node) : nullptr;
    if (!table)
        return fallback;
    NoError error;
    Answer answer = ask(table, &error);
    g_object_unref(table);
    return answer;
}

}  // namespace

int AccessibleNode::rowCount() const
{
    return AskTable(node_, -1, [](AtspiTable* table, GError** error) { return atspi_table_get_n_rows(table, error); });
}

int AccessibleNode::columnCount() const
{
    return AskTable(node_, -1,
                    [](AtspiTable* table, GError** error) { return atspi_table_get_n_columns(table, error); });
}

AccessibleNode AccessibleNode::cell(int row, int column) const
{
    return AskTable(node_, AccessibleNode(), [&](AtspiTable* table, GError** error) {
        return AccessibleNode(atspi_table_get_accessible_at(table, row, column, error));
    });
}

std::vector<int> AccessibleNode::selectedRows() const
{
    return AskTable(node_, std::vector<int>(), [](AtspiTable* table, GError** error) {
        std::vector<int> rows;
        GArray* selected = atspi_table_get_selected_rows(table, error);
        for (guint index = 0; selected && index < selected->len; ++index)
            rows.push_back(g_array_index(selected, gint, index));
        if (selected)
            g_array_free(selected, TRUE);
        return rows;
    });
}

bool ConnectToAccessibilityBus()
{
    // atspi_init gives 0 on success and 1 when already initialised, so a repeated call is no
    // failure.
    if (atspi_init() > 1)
        return false;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (!desktop)
        return false;
    // Every answer fresh from the program: the tests watch values change.
    atspi_accessible_set_cache_mask(desktop, ATSPI_CACHE_NONE);
    g_object_unref(desktop);
    return true;
}

void DisconnectFromAccessibilityBus()
{
    atspi_exit();
}

// Compares process ids among the desktop's direct children. The returned copy has its own
// reference, so it outlives the list of children. Without a match the node is empty.
AccessibleNode ApplicationOf(qint64 processId)
{
    const AccessibleNode desktop(atspi_get_desktop(0));
    for (const AccessibleNode& application : desktop.children())
        if (application.processId() == processId)
            return application;
    return {};
}

std::vector<AccessibleNode> AllBelow(const AccessibleNode& root)
{
    std::vector<AccessibleNode> found;
    Collect(root, found);
    return found;
}

// Fetches children as it descends and stops at the first match, while AllBelow walks on to the
// end. The root itself is not offered to match; a table is, before its cells are passed over.
AccessibleNode FindBelow(const AccessibleNode& root, const std::function<bool(const AccessibleNode&)>& match)
{
    for (const AccessibleNode& child : root.children()) {
        if (match(child))
            return child;
        if (child.role() == QLatin1String("table"))
            continue;
        if (AccessibleNode found = FindBelow(child, match))
            return found;
    }
    return {};
}

AccessibleNode FindNamed(const AccessibleNode& root, const QString& role, const QString& name)
{
    // The role is compared first, so nodes of another role cost no call for their name.
    return FindBelow(root, [&](const AccessibleNode& node) { return node.role() == role && node.name() == name; });
}
