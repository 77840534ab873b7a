#pragma once
// Data access in the shape the form code expects of ADO: a connection that
// opens a Jet 4.0 file through our provider (libmdb reads the file, SQLite runs
// the statements) and a static-cursor query over it. Errors are EDatabaseError
// with readable text; nothing here shows anything to the user.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString& message, QString reason = {});
    QString Message() const;
    // What the provider found wrong, beyond the message, for diagnostics; may be empty.
    QString Reason() const;
    // The reason where there is one, else the message: what a window says
    // after a headline of its own.
    QString Detail() const;

private:
    QString reason_;
};

class TADOQuery;
class SqliteDatabase;
class SqliteStatement;
class ValueArena;

class TADOConnection {
public:
    TADOConnection();
    ~TADOConnection();
    TADOConnection(const TADOConnection&) = delete;
    TADOConnection& operator=(const TADOConnection&) = delete;

    // "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>;Persist Security Info=False".
    // Parsed at Open; takes effect at the next connect.
    void SetConnectionString(const QString& text);
    QString ConnectionString() const;

    bool Connected() const;
    // Connects: parses the connection string, checks the provider name, opens
    // the Jet file (holding a shared lock on it while connected) and loads its
    // user tables. Throws EDatabaseError.
    void Open();
    // Closes every query on this connection and releases the file. Closing a
    // connection that is not connected does nothing.
    void Close();

    // A scalar SQL function of one text argument, usable in statements on this
    // connection. Its results are kept for as long as the connection stays
    // connected: computed once per distinct argument when a statement first
    // asks for each, or, for a function that may run on several threads at
    // once (WholeColumn), once per value of the table column a statement first
    // asks about, all at once on every core (on one core, as asked for).
    using TextFunction = std::function<QString(const QString&)>;
    enum class TextFunctionAhead { OnDemand, WholeColumn };
    void RegisterTextFunction(const QString& sqlName, TextFunction function,
                              TextFunctionAhead ahead = TextFunctionAhead::OnDemand);

    // A scalar SQL function of two text arguments, given as UTF-8, that
    // answers an integer; called on every use, so it keeps what it needs.
    using TextScore = std::function<int(std::string_view, std::string_view)>;
    void RegisterTextScore(const QString& sqlName, TextScore score);

    // A row of the file that cannot be read: its table, its place (from 1, in
    // file order) and what was found.
    struct RowDamage {
        QString table;
        int row = 0;
        QString what;
        // As the statements tell it: "data row 4: page 9, slot 3: row not readable".
        QString Place() const;
    };
    struct RowCheck {
        int rows = 0;                   // in every table
        std::vector<RowDamage> damage;  // in file order
    };
    // What the statements have met so far that cannot be read, each once, as
    // "data row 4: page 9, slot 3: row not readable": a statement goes on
    // past such a row, and a read of its cell raises the damage. Empty while
    // not connected.
    QStringList DamageMet();
    // How many cells that cannot be read the statements have been handed,
    // each time again: a statement met damage when this grew while it ran.
    std::size_t DamagedReads();

    // Reads every row of every table and every long value as statements read
    // them, through readers of its own and keeping nothing, connecting first
    // if need be. Throws EDatabaseError when the file does not open.
    RowCheck CheckEveryRow();
    // The same on another thread, begun now: done is called on that thread
    // with what was found, unless the connection closes first, which ends the
    // check early and waits for it. Does nothing while not connected.
    void CheckEveryRowAside(std::function<void(const RowCheck&)> done);

private:
    struct Impl;
    friend class TADOQuery;
    friend SqliteDatabase& ConnectionDatabase(TADOConnection& connection);
    friend const ValueArena& ConnectionArena(TADOConnection& connection);
    friend std::size_t ConnectionRowsStepped(TADOConnection& connection);
    friend const std::vector<std::string>& ConnectionDamage(TADOConnection& connection);
    Impl& impl();
    void attach(TADOQuery* query);
    void detach(TADOQuery* query);
    std::unique_ptr<Impl> d;
};

// The statement lines of a query (TStrings in the form code's terms).
class TSQLStrings {
public:
    void Clear() { lines_.clear(); }
    void Add(const QString& line) { lines_.append(line); }
    QString Text() const { return lines_.join(QLatin1Char('\n')); }

private:
    QStringList lines_;
};

// Static cursor: Open runs the statement and counts its rows; each row is
// read when first asked for and kept. Rows are numbered from 1 (RecNo);
// fields count from 0.
class TADOQuery : public QObject {
    Q_OBJECT
public:
    explicit TADOQuery(QString name = QStringLiteral("ADOQuery1"), QObject* parent = nullptr);
    ~TADOQuery() override;

    void SetConnection(TADOConnection* connection);

    TSQLStrings& SQL() { return sql_; }
    // Value of the named parameter ":name" of the statement, bound at Open.
    void SetParameter(const QString& name, const QVariant& value);
    void ClearParameters();

    // Connects the connection first if needed; stands on the first row.
    void Open();
    // Ends the current result; closing a closed query does nothing.
    void Close();
    bool Active() const;

    // The operations below throw EDatabaseError "<Name>: Cannot perform this
    // operation on a closed dataset" when the query is closed.
    int RecordCount() const;
    bool Eof() const;
    bool Bof() const;
    int RecNo() const;         // current row, 1-based; 0 when the result is empty
    void SetRecNo(int recNo);  // clamps to the rows there are
    int MoveBy(int distance);  // stops at the first and last row; returns rows moved
    void Next();               // MoveBy(1); past the last row sets Eof

    int FieldCount() const;
    QString FieldName(int field) const;
    QString FieldAsString(int field) const;  // current row; NULL reads as ""
    bool FieldIsNull(int field) const;
    // Row 0-based, for views; reading a row first reads those before it.
    QString ValueAsString(int row, int field) const;

signals:
    // After Open has counted the result (standing on RecNo 1, or 0 when empty).
    void Opened();
    // After the result has ended, by Close or by closing the connection.
    void Closed();
    // After the current row of an open result moved to recNo.
    void RecordChanged(int recNo);

private:
    struct Result;
    void checkActive() const;
    void bindParameters(SqliteStatement& statement) const;
    std::optional<int> countRows() const;
    QString name_;
    TADOConnection* connection_ = nullptr;
    TSQLStrings sql_;
    QVariantMap parameters_;
    std::unique_ptr<Result> result_;
    int recNo_ = 0;
    bool bof_ = false;
    bool eof_ = false;
    void moveTo(int recNo);
};
