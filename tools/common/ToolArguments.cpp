/*
 * Takes an optional leading key and the file names from a command line; a key character that does
 * not convert is reported by its code point.
 */
#include "ToolArguments.h"

#include "KelvaroSettings.h"
#include "system/CodePage.h"

namespace tools {

std::optional<ToolArguments> ParseToolArguments(int argc, char** argv, int minFiles, int maxFiles, std::string& problem)
{
    ToolArguments a{KelvaroSettings::ContentKey, {}};
    int i = 1;
    if (i + 1 < argc && std::string(argv[i]) == "--key") {
        const QString key = QString::fromUtf8(argv[i + 1]);
        const std::optional<std::string> bytes = AnsiFromTextStrict(key);
        if (!bytes) {
            problem = "--key: the key has a character that code page 936 cannot hold (" + FirstUnmappable(key) + ")";
            return std::nullopt;
        }
        a.key = *bytes;
        i += 2;
    }
    // With --key K taken, i is 3, so an argc of 5 leaves two files.
    if (argc - i < minFiles || argc - i > maxFiles)
        return std::nullopt;
    for (; i < argc; ++i)
        a.files << QString::fromLocal8Bit(argv[i]);
    return a;
}

std::string FirstUnmappable(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one character, so U+1F600 is named whole; i += n - 1 and
        // the loop's own step then pass both halves.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, n);
        if (!AnsiFromTextStrict(one))
            return "U+" + QString::number(one.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0').toStdString();
        i += n - 1;
    }
    return "?";
}

}  // namespace tools
