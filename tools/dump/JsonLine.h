#pragma once
// One record of the kelvaro-mkdb source format as a JSON Lines line, fields
// in the order id, title, then text or stored.

#include <QString>

#include <optional>
#include <string>

struct DumpedRecord {
    int id = 0;
    std::optional<QString> title;
    enum class Content { Null, Text, Stored } content = Content::Null;
    QString value;  // the plain text or the stored digits
};

// The line, UTF-8, with its newline.
std::string JsonLine(const DumpedRecord& record);
