#pragma once
// What the database tools share on their command lines: an optional
// "--key K" first, then the files, and the exit codes they end with.

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace tools {

inline constexpr int kInputError = 1;  // a file could not be read or written
inline constexpr int kUsageError = 2;  // the command line is wrong

struct ToolArguments {
    std::string key;  // code page 936 bytes, the built-in key unless --key is given
    QStringList files;
};

// Nothing when the files number fewer than minFiles or more than maxFiles, or
// when the key has a character code page 936 lacks; then problem says what is
// wrong, or stays empty when only the usage line can tell.
std::optional<ToolArguments> ParseToolArguments(int argc, char** argv, int minFiles, int maxFiles,
                                                std::string& problem);

// The first character of text that code page 936 cannot hold, as "U+XXXX".
std::string FirstUnmappable(const QString& text);

}  // namespace tools
