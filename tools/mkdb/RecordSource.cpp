#include "RecordSource.h"

#include <QByteArrayView>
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

SourceRecord parseLine(const QByteArray& text, int line)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        fail(line, std::nullopt, "malformed line: " + error.errorString().toStdString());
    if (!doc.isObject())
        fail(line, std::nullopt, "malformed record: not a JSON object");
    const QJsonObject o = doc.object();
    const std::optional<int> id = readId(o);
    if (!id)
        fail(line, std::nullopt, "malformed record: \"id\" must be a 32-bit integer");
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key() != u"id" && it.key() != u"title" && it.key() != u"text")
            fail(line, id, "malformed record: unknown field \"" + it.key().toStdString() + "\"");
    }
    const QJsonValue title = o.value(QStringLiteral("title"));
    if (!title.isString())
        fail(line, id, "malformed record: \"title\" must be a string");
    const QJsonValue body = o.value(QStringLiteral("text"));
    if (!body.isString() && !body.isNull())
        fail(line, id, "malformed record: \"text\" must be a string or null");
    SourceRecord r{line, *id, title.toString(), std::nullopt};
    if (body.isString())
        r.text = body.toString();
    if (r.title.size() > kMaxTitleLength)
        fail(line, id,
             "title has " + std::to_string(r.title.size()) + " characters, more than "
                 + std::to_string(kMaxTitleLength));
    return r;
}

}  // namespace

std::string recordLabel(int line, std::optional<int> id)
{
    std::string label = "line " + std::to_string(line);
    if (id)
        label += ", id " + std::to_string(*id);
    return label + ": ";
}

std::vector<SourceRecord> parseRecords(const QByteArray& source)
{
    std::vector<SourceRecord> records;
    int line = 0;
    for (qsizetype start = 0; start < source.size();) {
        qsizetype end = source.indexOf('\n', start);
        if (end < 0)
            end = source.size();
        ++line;
        const QByteArrayView text = QByteArrayView(source).sliced(start, end - start).trimmed();
        start = end + 1;
        if (text.isEmpty())
            continue;
        SourceRecord r = parseLine(QByteArray::fromRawData(text.data(), text.size()), line);
        if (!records.empty() && r.id <= records.back().id)
            fail(line, r.id, "ids must ascend without repeats (previous id " + std::to_string(records.back().id) + ")");
        records.push_back(std::move(r));
    }
    return records;
}

}  // namespace mkdb
