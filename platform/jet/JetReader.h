#pragma once
// Reads the user tables of a Jet 4.0 file. libmdb reads the catalog and the
// table definitions; the rows are found from the checked row slots and read
// one at a time as they are asked for, their values taken from the raw row
// bytes here, so that NULL stays apart from "", memos come whole and text
// keeps characters outside the BMP.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

class JetPages;

// A Memo's text, as UTF-8: the form its reader keeps it in, made straight from
// the stored bytes.
struct JetUtf8Text {
    QByteArray utf8;
};

// A long value (Memo or OLE) left where it lies, to be read only when asked
// for: the value's field in its row.
struct JetLongValueField {
    QByteArray field;
    bool text = false;  // a Memo, read as JetUtf8Text; an OLE value as bytes
};

// NULL, INTEGER, REAL, TEXT, BLOB: the values SQLite stores; a long value
// comes as JetLongValueField, and a Memo's text once read as JetUtf8Text.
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
    std::size_t rows = 0;  // what the definition counts, and the row slots hold
};

class JetReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file's user tables, system tables left out. The file and each table's
// definition are checked at open (libmdb trusts the structures it follows),
// and a table whose row slots hold other than the rows its definition counts
// is refused; each row is decoded when it is read, its long values left in
// the file (JetLongValueField). The structures are read from pages copied
// from the file as the checks are led to them, and each data page when its
// rows are first read, checked again then: the file may change without
// changing what was checked. Opening reads no long value's page and decodes
// no row of a user table. Reading a row copies pages into the image and
// libmdb's handle moves on: an instance belongs to one thread at a time (the
// connection's), its readers included.
class JetUserTables {
public:
    // file: the file's pages, size its length in bytes. Throws JetReadError.
    JetUserTables(std::unique_ptr<JetPages> file, std::size_t size);
    ~JetUserTables();
    JetUserTables(const JetUserTables&) = delete;
    JetUserTables& operator=(const JetUserTables&) = delete;

    const std::vector<JetTable>& Tables() const { return definitions_; }
    // Row `row` of table `table`, in file order. Throws JetReadError when the
    // row cannot be read: the file is damaged.
    void ReadRow(std::size_t table, std::size_t row, std::vector<JetValue>& values);

private:
    struct Open;  // the image, libmdb's handle on it, each table's definition and data pages
    std::unique_ptr<Open> open_;
    std::vector<JetTable> definitions_;
};

// A deferred long value as JetUtf8Text (a Memo) or QByteArray (an OLE value),
// read from the file and checked whole; storedBytes, when given, receives the
// bytes it takes in the file. Throws JetReadError when it cannot be read
// whole: the file is damaged, or changed since.
JetValue ReadLongValueField(const JetPages& file, const JetLongValueField& value, std::size_t* storedBytes = nullptr);
// The same value's bytes as stored, not decoded, for a check that needs only
// to know it reads whole.
QByteArray ReadLongValueBytes(const JetPages& file, const JetLongValueField& value);
