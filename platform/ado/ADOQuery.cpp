#include "ado/ADODB.h"

#include "ado/ADOInternal.h"
#include "sqlite/DamagedCell.h"
#include "sqlite/Sqlite.h"
#include "sqlite/ValueArena.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// Rows are read from the statement as they are first asked for, so that
// opening a large result costs what its first rows cost; the count comes at
// open, from the rows when there are few or the statement filters them, else
// from a count of the same statement, which reads no values.
//
// Cells keep integers as they are and texts and blobs as the bytes SQLite gave
// (UTF-8, or a blob's own): those of the database's own values where they lie
// in the connection's snapshot, which outlives the result, and the others
// copied into one buffer. A field becomes a QString only when it is read.
struct TADOQuery::Result {
    // Damaged: a cell that cannot be read, its damage's number in integer.
    enum class Kind : unsigned char { Null, Integer, Text, Blob, Damaged };
    struct Cell {
        union {
            qint64 integer = 0;
            std::size_t offset;  // into bytes
            const char* place;   // in the snapshot
        };
        std::uint32_t size = 0;
        Kind kind = Kind::Null;
        bool placed = false;
    };
    Result(const ValueArena& arena, const std::vector<std::string>& damageMet) : snapshot(arena), damage(damageMet) {}

    const ValueArena& snapshot;
    const std::vector<std::string>& damage;  // the connection's, by number
    QStringList names;
    std::string bytes;
    std::vector<Cell> cells;                   // row-major, the rows read so far
    int rows = 0;                              // read so far
    int count = 0;                             // in the whole result
    std::unique_ptr<SqliteStatement> pending;  // until every row is read

    void addNull() { cells.emplace_back(); }

    void addInteger(qint64 value)
    {
        Cell& cell = cells.emplace_back();
        cell.kind = Kind::Integer;
        cell.integer = value;
    }

    void add(Kind kind, QByteArrayView data)
    {
        if (const std::optional<std::size_t> damaged = kind == Kind::Blob ? DamageOfCell(data) : std::nullopt) {
            Cell& cell = cells.emplace_back();
            cell.kind = Kind::Damaged;
            cell.integer = static_cast<qint64>(*damaged);
            return;
        }
        const auto size = static_cast<std::size_t>(data.size());
        if (size > std::numeric_limits<std::uint32_t>::max())
            throw EDatabaseError(QStringLiteral("A value of the result is too large."));
        Cell& cell = cells.emplace_back();
        cell.kind = kind;
        cell.size = static_cast<std::uint32_t>(size);
        if (snapshot.contains(data.data(), size)) {
            cell.placed = true;
            cell.place = data.data();
            return;
        }
        cell.offset = bytes.size();
        bytes.append(data.data(), size);
    }

    // Reads rows until `wanted` are read or the statement ends. Throws
    // EDatabaseError; the rows after a failed one stay unread, as NULLs. A
    // row that cannot be read fails no step: its cells are Damaged.
    void read(int wanted)
    {
        try {
            while (pending && rows < wanted) {
                if (!pending->step()) {
                    pending.reset();
                    break;
                }
                addRow(*pending);
            }
        } catch (const SqliteError& error) {
            pending.reset();
            throw EDatabaseError(QString::fromUtf8(error.what()));
        }
    }

    void addRow(const SqliteStatement& statement)
    {
        const auto columns = static_cast<int>(names.size());
        for (int column = 0; column < columns; ++column) {
            if (statement.isNull(column))
                addNull();
            else if (statement.isInteger(column))
                addInteger(statement.integer(column));
            else if (statement.isBlob(column))
                add(Kind::Blob, statement.blob(column));
            else
                add(Kind::Text, statement.utf8Text(column));
        }
        ++rows;
    }

    const Cell* cell(int row, int field)
    {
        if (row < 0 || row >= count || field < 0 || field >= names.size())
            return nullptr;
        if (row >= rows)
            read(row + 1);
        if (row >= rows)
            return nullptr;
        const Cell* found = &cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(names.size())
                                   + static_cast<std::size_t>(field)];
        // Every read of a cell that cannot be read says why, the others read on.
        if (found->kind == Kind::Damaged) {
            const QString place = QString::fromStdString(damage.at(static_cast<std::size_t>(found->integer)));
            throw EDatabaseError(QStringLiteral("The database is damaged: ") + place, place);
        }
        return found;
    }

    static bool isNull(const Cell* cell) { return !cell || cell->kind == Kind::Null; }

    QString text(const Cell* cell) const
    {
        if (isNull(cell))
            return QString();
        if (cell->kind == Kind::Integer)
            return QString::number(cell->integer);  // as SQLite writes an integer as text
        const char* data = cell->placed ? cell->place : bytes.data() + cell->offset;
        const auto size = static_cast<qsizetype>(cell->size);
        return cell->kind == Kind::Blob ? QString::fromLatin1(data, size) : QString::fromUtf8(data, size);
    }
};

namespace {

QString parameterKey(QString name)
{
    if (name.startsWith(QLatin1Char(':')) || name.startsWith(QLatin1Char('@')) || name.startsWith(QLatin1Char('$')))
        name.remove(0, 1);
    return name;
}

// ADO parameter names do not depend on case; SetParameter keeps one key per name.
std::optional<QVariant> findParameter(const QVariantMap& parameters, const QString& name)
{
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return std::nullopt;
}

void bindValue(SqliteStatement& statement, int index, const QVariant& value)
{
    if (value.isNull()) {
        statement.bindNull(index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        statement.bindInteger(index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        statement.bindReal(index, value.toDouble());
        break;
    case QMetaType::QByteArray:
        statement.bindBlob(index, value.toByteArray());
        break;
    default:
        statement.bindText(index, value.toString());
        break;
    }
}

}  // namespace

TADOQuery::TADOQuery(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

TADOQuery::~TADOQuery()
{
    result_.reset();
    if (connection_)
        connection_->detach(this);
}

void TADOQuery::SetConnection(TADOConnection* connection)
{
    if (connection == connection_)
        return;
    Close();
    if (connection_)
        connection_->detach(this);
    connection_ = connection;
    if (connection_)
        connection_->attach(this);
}

void TADOQuery::SetParameter(const QString& name, const QVariant& value)
{
    const QString key = parameterKey(name);
    parameters_.removeIf([&key](const auto& entry) { return entry.key().compare(key, Qt::CaseInsensitive) == 0; });
    parameters_.insert(key, value);
}

void TADOQuery::ClearParameters()
{
    parameters_.clear();
}

void TADOQuery::bindParameters(SqliteStatement& statement) const
{
    for (int i = 1; i <= statement.parameterCount(); ++i) {
        const std::optional<QVariant> value = findParameter(parameters_, parameterKey(statement.parameterName(i)));
        if (!value)
            throw EDatabaseError(QStringLiteral("No value given for one or more required parameters."));
        bindValue(statement, i, *value);
    }
}

std::optional<int> TADOQuery::countRows() const
{
    // Not every statement can be counted this way (one ending in a
    // semicolon, one that is no query); those are read whole instead.
    std::unique_ptr<SqliteStatement> count;
    try {
        count = std::make_unique<SqliteStatement>(ConnectionDatabase(*connection_),
                                                  QStringLiteral("select count(*) from (\n%1\n)").arg(sql_.Text()));
    } catch (const SqliteError&) {
        return std::nullopt;
    }
    bindParameters(*count);
    if (!count->step())
        return std::nullopt;
    const qint64 rows = count->integer(0);
    if (rows < 0 || rows > std::numeric_limits<int>::max())
        throw EDatabaseError(QStringLiteral("The result has too many rows."));
    return static_cast<int>(rows);
}

void TADOQuery::Open()
{
    if (Active())
        return;
    if (!connection_)
        throw EDatabaseError(name_ + QStringLiteral(": Missing Connection or ConnectionString"));
    connection_->Open();
    // A screenful and more: a result this small is counted by reading it.
    constexpr int kFirstRows = 64;
    auto result = std::make_unique<Result>(ConnectionArena(*connection_), ConnectionDamage(*connection_));
    try {
        auto statement = std::make_unique<SqliteStatement>(ConnectionDatabase(*connection_), sql_.Text());
        bindParameters(*statement);
        const int columns = statement->columnCount();
        for (int column = 0; column < columns; ++column)
            result->names << statement->columnName(column);
        result->pending = std::move(statement);
        result->count = std::numeric_limits<int>::max();
        const std::size_t steppedBefore = ConnectionRowsStepped(*connection_);
        result->read(kFirstRows);
        // A statement that passed over rows to find these does its work in
        // finding them, and a count would do it again: it is read whole. One
        // that gave every row it read is counted, without reading values.
        const bool filtered =
            result->pending
            && ConnectionRowsStepped(*connection_) - steppedBefore > static_cast<std::size_t>(result->rows);
        const std::optional<int> counted =
            result->pending && !filtered ? countRows() : std::optional<int>(std::nullopt);
        if (!counted)
            result->read(std::numeric_limits<int>::max());
        result->count = counted.value_or(result->rows);
    } catch (const SqliteError& error) {
        throw EDatabaseError(QString::fromUtf8(error.what()));
    }
    result_ = std::move(result);
    recNo_ = result_->count > 0 ? 1 : 0;
    bof_ = true;
    eof_ = result_->count == 0;
    emit Opened();
}

void TADOQuery::Close()
{
    if (!Active())
        return;
    result_.reset();
    recNo_ = 0;
    bof_ = eof_ = false;
    emit Closed();
}

bool TADOQuery::Active() const
{
    return result_ != nullptr;
}

void TADOQuery::checkActive() const
{
    if (!Active())
        throw EDatabaseError(name_ + QStringLiteral(": Cannot perform this operation on a closed dataset"));
}

int TADOQuery::RecordCount() const
{
    checkActive();
    return result_->count;
}

bool TADOQuery::Eof() const
{
    checkActive();
    return eof_;
}

bool TADOQuery::Bof() const
{
    checkActive();
    return bof_;
}

int TADOQuery::RecNo() const
{
    checkActive();
    return recNo_;
}

void TADOQuery::moveTo(int recNo)
{
    if (recNo == recNo_)
        return;
    recNo_ = recNo;
    emit RecordChanged(recNo_);
}

void TADOQuery::SetRecNo(int recNo)
{
    checkActive();
    if (result_->count == 0)
        return;
    bof_ = eof_ = false;
    moveTo(std::clamp(recNo, 1, result_->count));
}

int TADOQuery::MoveBy(int distance)
{
    checkActive();
    if (distance == 0 || result_->count == 0) {
        if (result_->count == 0)
            bof_ = eof_ = true;
        return 0;
    }
    const qint64 wanted = qint64{recNo_} + distance;
    const int target = static_cast<int>(std::clamp<qint64>(wanted, 1, result_->count));
    const int moved = target - recNo_;
    bof_ = wanted < 1;
    eof_ = wanted > result_->count;
    moveTo(target);
    return moved;
}

void TADOQuery::Next()
{
    MoveBy(1);
}

int TADOQuery::FieldCount() const
{
    checkActive();
    return static_cast<int>(result_->names.size());
}

QString TADOQuery::FieldName(int field) const
{
    checkActive();
    if (field < 0 || field >= result_->names.size())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(field));
    return result_->names.at(field);
}

QString TADOQuery::FieldAsString(int field) const
{
    checkActive();
    if (field < 0 || field >= result_->names.size())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(field));
    return result_->text(result_->cell(recNo_ - 1, field));
}

bool TADOQuery::FieldIsNull(int field) const
{
    checkActive();
    if (field < 0 || field >= result_->names.size())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(field));
    return Result::isNull(result_->cell(recNo_ - 1, field));
}

QString TADOQuery::ValueAsString(int row, int field) const
{
    checkActive();
    return result_->text(result_->cell(row, field));
}
