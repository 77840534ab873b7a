#include "ui/DBGrids.h"

#include "ado/ADODB.h"
#include "ui/AccessibleControls.h"
#include "ui/DataSetModel.h"
#include "ui/Forms.h"
#include "ui/InputMessages.h"

#include <QAccessible>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <stdexcept>
#include <utility>

namespace {

// A header whose thickness the grid fixes: the view needs no hint from the
// sections' contents, which the base measures (up to 200 of them, through the
// style sheet) on every reset of the list.
class FixedHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;
    QSize sizeHint() const override { return minimumSize(); }
};

// The vertical header as the record indicator: no numbers, a triangle at the
// current row.
class IndicatorHeader : public FixedHeader {
public:
    explicit IndicatorHeader(TDBGrid* grid) : FixedHeader(Qt::Vertical, grid), grid_(grid) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        FixedHeader::paintSection(painter, rect, logicalIndex);
        if (logicalIndex != grid_->CurrentRow())
            return;
        painter->save();
        painter->setClipRect(rect);  // the base leaves its own clip behind
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::WindowText));
        const QPoint c = rect.center();
        const QPoint triangle[3] = {{c.x() - 2, c.y() - 4}, {c.x() + 2, c.y()}, {c.x() - 2, c.y() + 4}};
        painter->drawPolygon(triangle, 3);
        painter->restore();
    }

private:
    TDBGrid* grid_;
};

}  // namespace

QString TColumn::FieldName() const
{
    return grid_->model()->headerData(index_, Qt::Horizontal, Qt::DisplayRole).toString();
}

bool TColumn::Visible() const
{
    return !grid_->isColumnHidden(index_);
}

void TColumn::SetVisible(bool visible)
{
    grid_->setColumnHidden(index_, !visible);
    if (!visible && grid_->currentIndex().column() == index_)
        grid_->moveCurrentTo(grid_->CurrentRow());
}

int TColumn::Width() const
{
    return grid_->horizontalHeader()->sectionSize(index_);
}

void TColumn::SetWidth(int width)
{
    // A hidden section reports size 0; keep the width for when it shows again.
    grid_->setColumnWidth(index_, width);
}

QString TField::AsString() const
{
    return dataSet_->FieldAsString(index_);
}

TDBGrid::TDBGrid(const QString& name, QWidget* parent) : QTableView(parent), model_(new DataSetModel(this))
{
    InstallAccessibleControls();
    setObjectName(name);
    setVerticalHeader(new IndicatorHeader(this));
    setHorizontalHeader(new FixedHeader(Qt::Horizontal, this));
    horizontalHeader()->setSectionsClickable(true);  // as the view's own title row is
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setFixedWidth(IndicatorWidth);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultSectionSize(DefaultColumnWidth);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);

    fitRowsToFont();
    WindowProc = [this](TMessage& message) { DefaultHandler(message); };
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { dataSetReshaped(); });
    watchParts();
}

void TDBGrid::fitRowsToFont()
{
    const int rowHeight = fontMetrics().height() + 3;
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setFixedHeight(rowHeight + 1);
}

void TDBGrid::watchParts()
{
    // Wheel turns over the title row, the indicator and the scroll bars belong
    // to the grid as much as those over its cells.
    for (QObject* part :
         {static_cast<QObject*>(horizontalHeader()->viewport()), static_cast<QObject*>(verticalHeader()->viewport()),
          static_cast<QObject*>(verticalScrollBar()), static_cast<QObject*>(horizontalScrollBar())})
        part->installEventFilter(this);
}

void TDBGrid::SetDataSource(TDataSource* source)
{
    if (source_ && source_->DataSet())
        disconnect(source_->DataSet(), nullptr, this, nullptr);
    source_ = source;
    TADOQuery* dataSet = source_ ? source_->DataSet() : nullptr;
    if (dataSet)
        connect(dataSet, &TADOQuery::RecordChanged, this, [this](int recNo) { followRecord(recNo); });
    model_->SetDataSet(dataSet);
}

int TDBGrid::ColumnCount() const
{
    return model_->columnCount();
}

void TDBGrid::checkColumn(int index) const
{
    if (index < 0 || index >= ColumnCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

TColumn TDBGrid::Columns(int index)
{
    checkColumn(index);
    return TColumn(this, index);
}

TField TDBGrid::Fields(int index)
{
    checkColumn(index);
    return TField(model_->DataSet(), index);
}

void TDBGrid::SetRowNote(std::function<QString(int row)> note)
{
    model_->SetRowNote(std::move(note));
}

void TDBGrid::SetShownForm(std::function<QString(const QString& stored)> form)
{
    model_->SetShownForm(std::move(form));
}

void TDBGrid::SetOnUnreadable(std::function<void(const QString& why)> told)
{
    model_->SetOnUnreadable(std::move(told));
}

int TDBGrid::CurrentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

int TDBGrid::firstVisibleColumn() const
{
    for (int column = 0; column < ColumnCount(); ++column)
        if (!isColumnHidden(column))
            return column;
    return -1;
}

void TDBGrid::dataSetReshaped()
{
    for (int column = 0; column < ColumnCount(); ++column) {
        setColumnHidden(column, false);
        setColumnWidth(column, DefaultColumnWidth);
    }
    TADOQuery* dataSet = model_->DataSet();
    const bool open = dataSet && dataSet->Active() && dataSet->RecordCount() > 0;
    if (open)
        followRecord(dataSet->RecNo());
    verticalHeader()->viewport()->update();
}

void TDBGrid::followRecord(int recNo)
{
    if (recNo - 1 == CurrentRow() && currentIndex().isValid() && !isColumnHidden(currentIndex().column()))
        return;
    moveCurrentTo(recNo - 1);
}

void TDBGrid::moveCurrentTo(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    if (column < 0 || isColumnHidden(column))
        column = firstVisibleColumn();
    if (column < 0)
        return;
    const QModelIndex target = model_->index(row, column);
    const bool wasFollowing = std::exchange(following_, true);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    following_ = wasFollowing;
    scrollTo(target);
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // QTableView would announce the cell by its place among all columns,
    // hidden ones too; assistive technology knows the shown ones only
    // (AccessibleGrid), one cell per row. QTableView adds nothing else here.
    QAbstractItemView::currentChanged(current, previous);  // NOLINT(bugprone-parent-virtual-call)
    if (current.isValid() && hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }
    verticalHeader()->viewport()->update();
    if (following_ || !current.isValid() || current.row() == previous.row())
        return;
    TADOQuery* dataSet = model_->DataSet();
    if (dataSet && dataSet->Active())
        HandleEvent([&] { dataSet->SetRecNo(current.row() + 1); });
}

void TDBGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);  // NOLINT(bugprone-parent-virtual-call): as above
    if (!selected.isEmpty() && QAccessible::isActive()) {
        QAccessibleEvent selection(this, QAccessible::Selection);
        selection.setChild(selected.indexes().constFirst().row());
        QAccessible::updateAccessibility(&selection);
    }
}

bool TDBGrid::passOn(QEvent* event, Route route)
{
    switch (route) {
    case Route::View:
        return QTableView::event(event);
    case Route::Viewport:
        return QTableView::viewportEvent(event);
    case Route::Part:
        return false;  // let the part handle it as usual
    }
    return false;
}

bool TDBGrid::dispatch(QEvent* event, Route route, QWidget* receiver)
{
    // Qt hands some events on inside the grid (a wheel turn over the cells
    // goes on to the scroll bar); an event already on its way is not a new message.
    for (const Dispatch* d = dispatching_; d; d = d->outer)
        if (d->event == event)
            return passOn(event, route);
    std::optional<TMessage> message = MessageFromEvent(event, this, receiver);
    if (!message)
        return passOn(event, route);
    Dispatch current{event, route, dispatching_};
    dispatching_ = &current;
    HandleEvent([&] {
        if (WindowProc)
            WindowProc(*message);
    });
    dispatching_ = current.outer;
    if (current.passedOn)
        return current.result;
    event->accept();
    return true;
}

void TDBGrid::DefaultHandler(TMessage& message)
{
    if (!dispatching_ || dispatching_->passedOn || message.Event != dispatching_->event)
        return;
    dispatching_->passedOn = true;
    dispatching_->result = passOn(dispatching_->event, dispatching_->route);
}

bool TDBGrid::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::Polish) {
        const bool handled = QTableView::event(event);
        fitRowsToFont();
        return handled;
    }
    // Mouse and wheel input is taken where it arrives (viewport, parts); what
    // reaches the view itself of those is Qt passing an ignored event upwards.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return dispatch(event, Route::View, this);
    // A wheel turn over no part at all is over the grid's frame or the corner
    // between its scroll bars: the grid's too.
    if (event->type() == QEvent::Wheel && !childAt(static_cast<QWheelEvent*>(event)->position().toPoint()))
        return dispatch(event, Route::View, this);
    return QTableView::event(event);
}

bool TDBGrid::viewportEvent(QEvent* event)
{
    return dispatch(event, Route::Viewport, viewport());
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched->isWidgetType())
        return dispatch(event, Route::Part, static_cast<QWidget*>(watched));
    return QTableView::eventFilter(watched, event);
}

void TDBGrid::mousePressEvent(QMouseEvent* event)
{
    leftPressed_ = event->button() == Qt::LeftButton;
    QTableView::mousePressEvent(event);
}

void TDBGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const bool leftClick = leftPressed_ && event->button() == Qt::LeftButton;
    leftPressed_ = false;
    QTableView::mouseReleaseEvent(event);
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (leftClick && cell.isValid() && OnCellClick)
        HandleEvent([&] { OnCellClick(TColumn(this, cell.column())); });
}
