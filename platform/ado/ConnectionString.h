#pragma once
// OLE DB connection strings: "Key=Value;Key=Value", keys without regard to case.

#include <QString>

#include <optional>

struct ConnectionSettings {
    QString provider;
    QString dataSource;
};

// Splits the string into its keys; a value may stand in double or single quotes
// (then it may hold ';'). Later keys override earlier ones. Returns nothing for
// text that is not a list of key=value pairs.
std::optional<ConnectionSettings> ParseConnectionString(const QString& text);
