#pragma once
// The data grid: a read-only table view of the data set behind its data
// source, with a title row and a record indicator at the left. The grid's
// current row and the data set's current record follow each other.
//
// Input reaches the grid's WindowProc as window messages first; the procedure
// the grid starts with (keep a copy to chain to it) hands a message back to
// Qt's normal handling. A message the procedure does not pass on is consumed.

#include "ui/DB.h"
#include "ui/Messages.h"

#include <QTableView>

#include <functional>

class DataSetModel;
class TDBGrid;

// One grid column, by its position among the result's fields.
class TColumn {
public:
    TColumn(TDBGrid* grid, int index) : grid_(grid), index_(index) {}
    int Index() const { return index_; }
    QString FieldName() const;
    bool Visible() const;
    void SetVisible(bool visible);
    int Width() const;
    void SetWidth(int width);

private:
    TDBGrid* grid_;
    int index_;
};

// A field of the grid's result, read on the current record.
class TField {
public:
    TField(TADOQuery* dataSet, int index) : dataSet_(dataSet), index_(index) {}
    // The value as text; NULL reads as the empty text.
    QString AsString() const;

private:
    TADOQuery* dataSet_;
    int index_;
};

using TDBGridClickEvent = std::function<void(TColumn column)>;

class TDBGrid : public QTableView {
public:
    static constexpr int DefaultColumnWidth = 64;
    static constexpr int IndicatorWidth = 11;

    TDBGrid(const QString& name, QWidget* parent);

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return source_; }

    int ColumnCount() const;
    // Throws std::out_of_range for a column the result does not have.
    TColumn Columns(int index);
    // The field behind grid column index, shown or hidden; throws
    // std::out_of_range like Columns.
    TField Fields(int index);
    // The row the grid marks as current, from 0; -1 with no rows.
    int CurrentRow() const;
    // A note on each row (DataSetModel::SetRowNote); an empty one for none.
    void SetRowNote(std::function<QString(int row)> note);
    // How the cells show a stored value (DataSetModel::SetShownForm).
    void SetShownForm(std::function<QString(const QString& stored)> form);
    // Told, from the event loop, of the first cell after each opening that
    // cannot be read (DataSetModel::SetOnUnreadable).
    void SetOnUnreadable(std::function<void(const QString& why)> told);

    TWndMethod WindowProc;
    // Left button released over a data cell; the clicked row is current by then.
    TDBGridClickEvent OnCellClick;

    // Hands a message back to Qt's normal handling of the event it came from.
    void DefaultHandler(TMessage& message);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    friend class TColumn;
    enum class Route { View, Viewport, Part };
    struct Dispatch {
        QEvent* event;
        Route route;
        Dispatch* outer;
        bool passedOn = false;
        bool result = false;
    };

    bool dispatch(QEvent* event, Route route, QWidget* receiver);
    bool passOn(QEvent* event, Route route);
    void watchParts();
    // Rows and the title row as high as the font needs, as the font is now.
    void fitRowsToFont();
    void dataSetReshaped();
    void followRecord(int recNo);
    void moveCurrentTo(int row);
    int firstVisibleColumn() const;
    void checkColumn(int index) const;

    TDataSource* source_ = nullptr;
    DataSetModel* model_;
    Dispatch* dispatching_ = nullptr;
    bool following_ = false;
    bool leftPressed_ = false;
};
