#pragma once
// The stand-in record set and its JSON Lines form, the input of kelvaro-mkdb.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct StandinRecord {
    int id = 0;
    QString title;
    std::optional<QString> text;  // plain text; nothing for a NULL 内容
};

// Builds the records from the title data file's text. Deterministic.
std::vector<StandinRecord> BuildStandinRecords(const QString& titleData);

// One JSON object per line: {"id": n, "title": "...", "text": "..." or null}.
QByteArray ToJsonLines(const std::vector<StandinRecord>& records);
