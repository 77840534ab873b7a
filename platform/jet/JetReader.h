#pragma once
// Reads the user tables of a Jet 4.0 file held in memory. libmdb walks the
// catalog, the table definitions and the rows; the values are taken from the
// raw row bytes here, so that NULL stays apart from "", memos come whole and
// text keeps characters outside the BMP.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <stdexcept>
#include <variant>
#include <vector>

class JetPages;

// A Memo's text, as UTF-8: the form its reader keeps it in, made straight from
// the stored bytes.
struct JetUtf8Text {
    QByteArray utf8;
};

// A long value (Memo or OLE) checked whole but left where it lies, for a
// sink that reads it only when asked for: the value's field in its row.
struct JetLongValueField {
    QByteArray field;
    bool text = false;  // a Memo, read as JetUtf8Text; an OLE value as bytes
};

// NULL, INTEGER, REAL, TEXT, BLOB: the values SQLite stores; a Memo's text
// comes as JetUtf8Text, or as JetLongValueField to a sink that defers it.
using JetValue = std::variant<std::monostate, qint64, double, QString, QByteArray, JetUtf8Text, JetLongValueField>;

enum class JetAffinity { Integer, Real, Text, Blob };

struct JetColumn {
    QString name;
    int type = 0;  // the Jet type code of the column descriptor
    JetAffinity affinity = JetAffinity::Text;
};

struct JetTable {
    QString name;
    std::vector<JetColumn> columns;
    std::size_t rowsExpected = 0;  // what the definition counts; a table that reads otherwise is refused
};

// Receives each user table: its definition, then its rows in file order.
class JetTableSink {
public:
    virtual ~JetTableSink() = default;
    virtual void BeginTable(const JetTable& table) = 0;
    virtual void Row(const std::vector<JetValue>& values) = 0;
    // Whether long values come as JetLongValueField, to be read later with
    // ReadLongValueField; they are checked whole either way.
    virtual bool DefersLongValues() const { return false; }
};

class JetReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads every user table, system tables left out, after checking the file and
// each table's definition (libmdb trusts the structures it follows); a table
// whose rows number other than its definition counts is refused. The bytes
// must stay valid for the call. Long values are read from longValues, the same
// file's pages: data need not hold the pages of long values, and they can read
// as zeros there, which libmdb passes over as pages of no table. Throws
// JetReadError.
void ReadJetUserTables(const unsigned char* data, std::size_t size, JetTableSink& sink, const JetPages& longValues);

// A deferred long value as JetUtf8Text (a Memo) or QByteArray (an OLE value),
// read from the file it was checked in. Throws JetReadError when it cannot be
// read whole, as when the file changed since.
JetValue ReadLongValueField(const JetPages& file, const JetLongValueField& value);
