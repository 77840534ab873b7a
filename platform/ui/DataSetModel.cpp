/*
 * Answers a view's questions from the query behind it, reading each cell's text when it is asked
 * for and storing only the row and field counts. Reshape takes those counts when a data set is
 * attached and again on its Opened and Closed signals, so they hold still between resets. A cell
 * that fails to read gives a placeholder, and the reason follows later through a timer.
 */
#include "ui/DataSetModel.h"

#include "ado/ADODB.h"

#include <QTimer>

#include <utility>

const QString DataSetModel::kUnreadableCell = QStringLiteral("（无法读取）");

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataSetModel::SetDataSet(TADOQuery* dataSet)
{
    // Without this the former query would go on resetting the model, and attaching the same one
    // twice would reshape twice per signal.
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    if (dataSet_) {
        connect(dataSet_, &TADOQuery::Opened, this, &DataSetModel::Reshape);
        connect(dataSet_, &TADOQuery::Closed, this, &DataSetModel::Reshape);
    }
    Reshape();
}

void DataSetModel::Reshape()
{
    beginResetModel();
    const bool open = dataSet_ && dataSet_->Active();
    rows_ = open ? dataSet_->RecordCount() : 0;
    fields_ = open ? dataSet_->FieldCount() : 0;
    // Each new shape may report one unreadable cell again.
    toldUnreadable_ = false;
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : fields_;
}

void DataSetModel::SetRowNote(RowNote note)
{
    // Asked for only as a tool tip or a screen reader wants it: nothing to
    // repaint.
    note_ = std::move(note);
}

void DataSetModel::SetShownForm(ShownForm form)
{
    shown_ = std::move(form);
    // With 3 rows and 2 fields the range is (0, 0) to (2, 1); an empty model has no last cell to
    // name.
    if (rows_ > 0 && fields_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, fields_ - 1), {Qt::DisplayRole});
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !dataSet_ || !dataSet_->Active())
        return {};
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
        if (!note_)
            return {};
        try {
            const QString note = note_(index.row());
            return note.isEmpty() ? QVariant() : QVariant(note);
        } catch (const std::exception&) {
            return {};
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    try {
        // A cell is one line: drawn with its line breaks, a value would show
        // only what comes before the first.
        QString text = dataSet_->ValueAsString(index.row(), index.column());
        // Nothing takes the place of a break: "a\r\nb" becomes "ab", and the shown form receives
        // the joined text.
        text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        return shown_ ? shown_(text) : text;
    } catch (const EDatabaseError& error) {
        tellUnreadable(error.Detail());  // painting must never throw
        return kUnreadableCell;
    } catch (const std::exception&) {
        return {};
    }
}

void DataSetModel::SetOnUnreadable(Unreadable told)
{
    onUnreadable_ = std::move(told);
}

void DataSetModel::tellUnreadable(const QString& why) const
{
    if (toldUnreadable_ || !onUnreadable_)
        return;
    // Set before the timer fires, so further bad cells in the same paint queue no second call.
    toldUnreadable_ = true;
    // With the model as context, the call is dropped if the model is destroyed first; the handler
    // may have been cleared by then, hence the second test.
    QTimer::singleShot(0, this, [this, why] {
        if (onUnreadable_)
            onUnreadable_(why);
    });
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !dataSet_ || !dataSet_->Active())
        return {};
    try {
        return dataSet_->FieldName(section);
    } catch (const std::exception&) {
        return {};
    }
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
