#pragma once
// Reads the user tables of a Jet 4.0 file held in memory. libmdb walks the
// catalog, the table definitions and the rows; the values are taken from the
// raw row bytes here, so that NULL stays apart from "", memos come whole and
// text keeps characters outside the BMP.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <variant>
#include <vector>

class JetPages;

// A Memo or OLE value whose bytes lie on pages of their own, not yet read:
// its 12-byte header from the row.
struct JetLongValueRef {
    std::array<unsigned char, 12> header{};
    bool text = false;  // a Memo, read as text; else OLE bytes
};

// NULL, INTEGER, REAL, TEXT, BLOB: the values SQLite stores; and a long value
// left to be read later.
using JetValue = std::variant<std::monostate, qint64, double, QString, QByteArray, JetLongValueRef>;

enum class JetAffinity { Integer, Real, Text, Blob };

struct JetColumn {
    QString name;
    int type = 0;  // the Jet type code of the column descriptor
    JetAffinity affinity = JetAffinity::Text;
};

struct JetTable {
    QString name;
    std::vector<JetColumn> columns;
};

// Receives each user table: its definition, then its rows in file order.
class JetTableSink {
public:
    virtual ~JetTableSink() = default;
    virtual void BeginTable(const JetTable& table) = 0;
    virtual void Row(const std::vector<JetValue>& values) = 0;
    virtual void EndTable() = 0;
};

class JetReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether long values kept outside their rows come read, or as references
// for ReadLongValue, so that the caller need not keep the file in memory while
// it reads them. Those kept inside their rows always come read.
enum class JetLongValues { Read, Defer };

// Reads every user table, system tables left out. The bytes must stay valid
// for the call and should have passed CheckJetFile first: libmdb trusts the
// structures it follows. Throws JetReadError.
void ReadJetUserTables(const unsigned char* data, std::size_t size, JetTableSink& sink,
                       JetLongValues longValues = JetLongValues::Read);

// The value a deferred long value stands for, read from the same file's pages:
// text for a Memo, bytes for OLE. Throws JetReadError when it cannot be read whole.
JetValue ReadLongValue(const JetPages& file, const JetLongValueRef& value);
