#pragma once
// The source records of a Kelvaro database, read from JSON Lines: one object per
// line, {"id": 21565, "title": "王", "text": "plain text" or null}, or with
// "stored": "hex digits" (kept exactly) in place of "text".

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace mkdb {

struct SourceRecord {
    int line = 0;  // 1-based line in the source
    int id = 0;
    QString title;
    std::optional<QString> text;    // nothing: a NULL record text
    std::optional<QString> stored;  // the stored 内容 as it is, in place of a text
};

// Bad input. The message names the line and, when known, the record's id.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr qsizetype kMaxTitleLength = 50;  // UTF-16 units, the width of 标题

// Reads the source a line at a time. Blank lines are skipped. Checks the shape
// of each record, the title length and that ids ascend; throws SourceError.
class RecordReader {
public:
    explicit RecordReader(QIODevice& source) : source_(source) {}
    // The next record, or nothing at the end of the source.
    std::optional<SourceRecord> next();

private:
    QIODevice& source_;
    int line_ = 0;
    std::optional<int> previousId_;
};

// The whole source at once, by the same rules.
std::vector<SourceRecord> parseRecords(const QByteArray& source);

// "line 3, id 21567: " or "line 3: "
std::string recordLabel(int line, std::optional<int> id);

}  // namespace mkdb
