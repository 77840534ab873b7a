/*
 * Presents a TDBGrid to assistive technology as a table whose column numbers count only the
 * columns that are not hidden. Requests by child index, by screen point or by focus all end in
 * cellAt, which creates each cell on first use and remembers its accessible id. Cells store just a
 * position and go back through the table to the grid's model for their contents. Selection is not
 * stored either: it follows the grid's current row.
 */
#include "ui/AccessibleGrid.h"

#include <QAbstractItemModel>
#include <QHeaderView>

namespace {

// One cell, known by its row and its shown column. The same object serves whatever record or
// column stands at that position later, so nothing read from the model may be kept in it. It
// points back to its table without owning it, which is why the table deletes its cells.
class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCell(AccessibleGrid* table, int row, int column) : table_(table), row_(row), column_(column) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast moves the pointer to the second base class; handing out the object's own
        // address as a void pointer would give callers the wrong base.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }
    bool isValid() const override
    {
        // The table is asked first because the two counts go through its grid, which must still
        // exist.
        return table_->isValid() && row_ < table_->rowCount() && column_ < table_->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table_; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text type) const override
    {
        if (!isValid())
            return {};
        if (type == QAccessible::Description)
            return index().data(Qt::AccessibleDescriptionRole).toString();
        return type == QAccessible::Name ? index().data(Qt::DisplayRole).toString() : QString();
    }
    void setText(QAccessible::Text /*type*/, const QString& /*text*/) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const TDBGrid* grid = table_->grid();
        const QRect area = grid->visualRect(index());
        // visualRect answers in viewport coordinates, while accessibility clients expect screen
        // coordinates.
        return QRect(grid->viewport()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.readOnly = true;
        state.selected = isSelected();
        state.focusable = true;
        state.focused = isSelected() && table_->grid()->hasFocus();
        const TDBGrid* grid = table_->grid();
        // A cell scrolled out of the viewport is reported as invisible but remains a child of the
        // table. The validity test comes first so that no rectangle is asked for a row that is
        // gone.
        state.invisible = !isValid() || !grid->viewport()->rect().intersects(grid->visualRect(index()));
        return state;
    }

    bool isSelected() const override { return table_->isRowSelected(row_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return table_; }

private:
    // The model counts hidden columns too, so the shown column has to be translated before the
    // lookup.
    QModelIndex index() const { return table_->grid()->model()->index(row_, table_->gridColumn(column_)); }

    AccessibleGrid* table_;
    int row_;
    int column_;
};

}  // namespace

AccessibleGrid::AccessibleGrid(TDBGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

AccessibleGrid::~AccessibleGrid()
{
    // Deleting by id also destroys the cell object, so no cell is left pointing at a destroyed
    // table.
    for (const auto& [place, id] : cells_)
        QAccessible::deleteAccessibleInterface(id);
}

TDBGrid* AccessibleGrid::grid() const
{
    return static_cast<TDBGrid*>(widget());
}

void* AccessibleGrid::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int AccessibleGrid::gridColumn(int shownColumn) const
{
    // The counter advances only on columns that are not hidden. With columns 0 to 3 and column 1
    // hidden, shown column 1 passes over 0, skips 1 without counting it and returns 2.
    for (int column = 0, shown = 0; column < grid()->ColumnCount(); ++column)
        if (!grid()->isColumnHidden(column) && shown++ == shownColumn)
            return column;
    return -1;
}

int AccessibleGrid::columnCount() const
{
    int shown = 0;
    for (int column = 0; column < grid()->ColumnCount(); ++column)
        shown += grid()->isColumnHidden(column) ? 0 : 1;
    return shown;
}

int AccessibleGrid::rowCount() const
{
    return grid()->model()->rowCount();
}

int AccessibleGrid::childCount() const
{
    return rowCount() * columnCount();
}

QAccessibleInterface* AccessibleGrid::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    // The key is the position, so asking twice for a cell gives the same interface. Entries stay
    // when rows disappear; the range check above keeps them from being handed out, and they serve
    // again if the row returns.
    const auto place = std::make_pair(row, column);
    if (const auto known = cells_.find(place); known != cells_.end())
        return QAccessible::accessibleInterface(known->second);
    // parent() and table() have to return a non-const table, hence the cast in this const method.
    auto* cell = new GridCell(const_cast<AccessibleGrid*>(this), row, column);
    // Registration passes the cell to Qt's accessibility cache, and the id kept here is the handle
    // for finding and deleting it.
    cells_.emplace(place, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface* AccessibleGrid::child(int index) const
{
    const int columns = columnCount();
    // Children run row by row: with 3 shown columns, index 7 is row 2, column 1. The test for
    // columns also prevents a division by zero, and cellAt rejects an index past the last row.
    return columns > 0 && index >= 0 ? cellAt(index / columns, index % columns) : nullptr;
}

int AccessibleGrid::indexOfChild(const QAccessibleInterface* child) const
{
    const QAccessibleTableCellInterface* cell =
        child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (!cell || cell->table() != this)
        return -1;
    // This reverses child(): row 2, column 1 of 3 shown columns gives 2 * 3 + 1 = 7. Both must
    // change together.
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* AccessibleGrid::childAt(int x, int y) const
{
    const QModelIndex index = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
    if (!index.isValid() || grid()->isColumnHidden(index.column()))
        return nullptr;
    // indexAt gives a grid column, but cells are keyed by shown column, so the match is found by
    // translating each shown column in turn.
    for (int shown = 0; shown < columnCount(); ++shown)
        if (gridColumn(shown) == index.column())
            return cellAt(index.row(), shown);
    return nullptr;
}

QAccessibleInterface* AccessibleGrid::focusChild() const
{
    const int row = grid()->CurrentRow();
    // The current row stands for the focus, reported on its first shown cell; with every column
    // hidden, cellAt returns null.
    return row >= 0 && grid()->hasFocus() ? cellAt(row, 0) : nullptr;
}

int AccessibleGrid::selectedCellCount() const
{
    return grid()->CurrentRow() >= 0 ? columnCount() : 0;
}

QList<QAccessibleInterface*> AccessibleGrid::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    const int row = grid()->CurrentRow();
    // The row test sits in the loop condition, so without a current row the list stays empty.
    for (int column = 0; row >= 0 && column < columnCount(); ++column)
        cells << cellAt(row, column);
    return cells;
}

QString AccessibleGrid::columnDescription(int column) const
{
    return grid()->model()->headerData(gridColumn(column), Qt::Horizontal, Qt::DisplayRole).toString();
}

int AccessibleGrid::selectedRowCount() const
{
    return grid()->CurrentRow() >= 0 ? 1 : 0;
}

QList<int> AccessibleGrid::selectedRows() const
{
    const int row = grid()->CurrentRow();
    return row >= 0 ? QList<int>{row} : QList<int>{};
}

bool AccessibleGrid::isRowSelected(int row) const
{
    // A negative current row means that there is none, so a negative argument must not match it.
    return row >= 0 && row == grid()->CurrentRow();
}

bool AccessibleGrid::selectRow(int row)
{
    // Without a shown column, gridColumn(0) would be -1 and there would be no valid index to make
    // current.
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return false;
    // As the user's choice of a row: the data set follows it.
    grid()->setCurrentIndex(grid()->model()->index(row, gridColumn(0)));
    return true;
}
