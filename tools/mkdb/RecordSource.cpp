/*
 * Reads JSON Lines into checked records, one for each call of RecordReader::next(). The reader
 * counts lines and compares ids, while parseLine() checks a single object without knowing its
 * neighbours. Bad input ends in a SourceError whose text starts with recordLabel(). parseRecords()
 * runs the same reader over a buffer in memory.
 */
#include "RecordSource.h"

#include <QBuffer>
#include <QFileDevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>
#include <string>

namespace mkdb {
namespace {

[[noreturn]] void fail(int line, std::optional<int> id, const std::string& what)
{
    throw SourceError(recordLabel(line, id) + what);
}

std::optional<int> readId(const QJsonObject& o)
{
    const QJsonValue v = o.value(QStringLiteral("id"));
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min()
        || d > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

SourceRecord checkedTitle(SourceRecord r)
{
    if (r.title.size() > kMaxTitleLength)
        fail(r.line, r.id,
             "title has " + std::to_string(r.title.size()) + " characters, more than "
                 + std::to_string(kMaxTitleLength));
    return r;
}

SourceRecord parseLine(const QByteArray& text, int line)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        fail(line, std::nullopt, "malformed line: " + error.errorString().toStdString());
    if (!doc.isObject())
        fail(line, std::nullopt, "malformed record: not a JSON object");
    const QJsonObject o = doc.object();
    // Read ahead of the other fields so that the errors below can name the record.
    const std::optional<int> id = readId(o);
    if (!id)
        fail(line, std::nullopt, "malformed record: \"id\" must be a 32-bit integer");
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key() != u"id" && it.key() != u"title" && it.key() != u"text" && it.key() != u"stored")
            fail(line, id, "malformed record: unknown field \"" + it.key().toStdString() + "\"");
    }
    const QJsonValue title = o.value(QStringLiteral("title"));
    if (!title.isString())
        fail(line, id, "malformed record: \"title\" must be a string");
    SourceRecord r{line, *id, title.toString(), std::nullopt, std::nullopt};
    if (o.contains(QStringLiteral("stored"))) {
        // Presence alone counts, so even a null text next to a stored value is refused.
        if (o.contains(QStringLiteral("text")))
            fail(line, id, "malformed record: \"text\" and \"stored\" together");
        const QJsonValue stored = o.value(QStringLiteral("stored"));
        if (!stored.isString())
            fail(line, id, "malformed record: \"stored\" must be a string");
        r.stored = stored.toString();
        return checkedTitle(std::move(r));
    }
    const QJsonValue body = o.value(QStringLiteral("text"));
    // A missing field is undefined in Qt, neither string nor null, and fails here. A NULL text
    // therefore has to be written out as null.
    if (!body.isString() && !body.isNull())
        fail(line, id, "malformed record: \"text\" must be a string or null");
    if (body.isString())
        r.text = body.toString();
    return checkedTitle(std::move(r));
}

}  // namespace

std::string recordLabel(int line, std::optional<int> id)
{
    std::string label = "line " + std::to_string(line);
    if (id)
        label += ", id " + std::to_string(*id);
    return label + ": ";
}

std::optional<SourceRecord> RecordReader::next()
{
    // Not atEnd(): a pipe or FIFO is at its end only once a read returns nothing.
    for (QByteArray read = source_.readLine(); !read.isEmpty(); read = source_.readLine()) {
        // Blank lines count too, so the number in a message matches the line in the source.
        ++line_;
        const QByteArray text = read.trimmed();
        if (text.isEmpty())
            continue;
        SourceRecord r = parseLine(text, line_);
        // The first record has no predecessor and may carry any id. After that an equal id fails
        // as well as a lower one.
        if (previousId_ && r.id <= *previousId_)
            fail(line_, r.id, "ids must ascend without repeats (previous id " + std::to_string(*previousId_) + ")");
        previousId_ = r.id;
        return r;
    }
    // readLine() returns nothing both at the end and on a read error, and only the device's error
    // state tells them apart. Without this test a failed read would pass for a shorter source. A
    // source that is no file device, such as the QBuffer below, skips it.
    if (auto* file = qobject_cast<QFileDevice*>(&source_); file && file->error() != QFileDevice::NoError)
        throw SourceError("read failed after line " + std::to_string(line_) + ": " + file->errorString().toStdString());
    return std::nullopt;
}

std::vector<SourceRecord> parseRecords(const QByteArray& source)
{
    QBuffer buffer;
    // The data has to be set before opening, as QBuffer ignores setData() while open. The reader
    // keeps only a reference, so the buffer must outlive it.
    buffer.setData(source);
    buffer.open(QIODevice::ReadOnly);
    RecordReader reader(buffer);
    std::vector<SourceRecord> records;
    while (std::optional<SourceRecord> r = reader.next())
        records.push_back(*std::move(r));
    return records;
}

}  // namespace mkdb
