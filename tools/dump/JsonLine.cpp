/*
 * Assembles the line by hand, which fixes the field order, and leaves only the quoting of strings
 * to Qt.
 */
#include "JsonLine.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// A JSON string as Qt writes it: UTF-8, with the escapes JSON needs.
std::string JsonString(const QString& text)
{
    // A JSON document holds an array or an object, so the string travels in a one-element array
    // and loses the brackets: ["a"] is 5 bytes, of which 3 are kept.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return std::string(array.constData() + 1, static_cast<std::size_t>(array.size() - 2));
}

}  // namespace

std::string JsonLine(const DumpedRecord& r)
{
    std::string line = "{\"id\": " + std::to_string(r.id) + ", \"title\": ";
    line += r.title ? JsonString(*r.title) : "null";
    switch (r.content) {
    case DumpedRecord::Content::Null:
        line += ", \"text\": null";
        break;
    case DumpedRecord::Content::Text:
        line += ", \"text\": " + JsonString(r.value);
        break;
    case DumpedRecord::Content::Stored:
        line += ", \"stored\": " + JsonString(r.value);
        break;
    }
    return line + "}\n";
}
