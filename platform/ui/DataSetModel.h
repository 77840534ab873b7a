#pragma once
// A read-only table model over an open query: one column per field, titled by
// the field name; no rows and no columns while the query is closed. The shape
// is taken anew at every open and close, so the view rebuilds its columns.

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>

#include <functional>

class TADOQuery;

class DataSetModel : public QAbstractTableModel {
public:
    explicit DataSetModel(QObject* parent = nullptr);
    void SetDataSet(TADOQuery* dataSet);
    TADOQuery* DataSet() const { return dataSet_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Takes the query's current shape (rows, fields) and resets the views.
    void Reshape();

    // A note on each row, by its place from 0: its tool tip, and its
    // description to a screen reader. None where note is empty or gives "".
    using RowNote = std::function<QString(int row)>;
    void SetRowNote(RowNote note);

    // How a stored value is shown, drawn and read to a screen reader; none
    // shows it as stored. Every row is shown anew, the views keeping their
    // current row and scroll position.
    using ShownForm = std::function<QString(const QString& stored)>;
    void SetShownForm(ShownForm form);

    // A cell that cannot be read shows kUnreadableCell, and the first of them
    // after each reshape is told here, from the event loop (never from inside
    // a paint), with why.
    static const QString kUnreadableCell;
    using Unreadable = std::function<void(const QString& why)>;
    void SetOnUnreadable(Unreadable told);

private:
    QPointer<TADOQuery> dataSet_;
    int rows_ = 0;
    int fields_ = 0;
    RowNote note_;
    ShownForm shown_;
    Unreadable onUnreadable_;
    mutable bool toldUnreadable_ = false;
    // Tells of a cell that cannot be read, once a reshape.
    void tellUnreadable(const QString& why) const;
};
