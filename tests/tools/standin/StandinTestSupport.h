#pragma once
// Running the stand-in tools and reading their JSON Lines records, for the tests.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

struct ToolRun {
    int exitCode = -1;  // -1: did not start, crashed or timed out
    QByteArray out;
    QByteArray err;
};

ToolRun RunTool(const QString& program, const QStringList& arguments);

// kelvaro-standin-source with the arguments.
ToolRun RunStandinSource(const QStringList& arguments);

struct SourceRecord {
    int id = 0;
    QString title;
    std::optional<QString> text;
};

std::vector<SourceRecord> ParseJsonLines(const QByteArray& jsonLines);

// Byte length in code page 936, 0 when the text has no form there.
std::size_t GbkLength(const QString& text);

// Hex digits that the text takes once enciphered: 16 per started 8-byte block.
std::size_t StoredDigits(std::size_t plainBytes);
