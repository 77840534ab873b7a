#pragma once
// The source records of a Kelvaro database, read from JSON Lines: one object per
// line, {"id": 21565, "title": "王", "text": "plain text" or null}.

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace mkdb {

struct SourceRecord {
    int line = 0;  // 1-based line in the source
    int id = 0;
    QString title;
    std::optional<QString> text;  // nothing: a NULL record text
};

// Bad input. The message names the line and, when known, the record's id.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr qsizetype kMaxTitleLength = 50;  // UTF-16 units, the width of 标题

// Parses the whole source. Blank lines are skipped. Checks the shape of each
// record, the title length and that ids ascend; throws SourceError.
std::vector<SourceRecord> parseRecords(const QByteArray& source);

// "line 3, id 21567: " or "line 3: "
std::string recordLabel(int line, std::optional<int> id);

}  // namespace mkdb
