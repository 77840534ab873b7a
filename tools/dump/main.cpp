// kelvaro-dump: the records of a Kelvaro database as a kelvaro-mkdb source.

#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "DatabaseRecords.h"
#include "ToolArguments.h"
#include "ado/ADODB.h"
#include "store/SearchText.h"

namespace {

struct Arguments {
    std::string key;
    QString database;
    QString output;                 // empty: standard output
    std::optional<QString> search;  // --search TERM
};

// "--search TERM" may stand before or after "--key K"; the rest is the
// database tools' common command line.
std::optional<Arguments> parseArguments(int argc, char** argv)
{
    std::vector<char*> rest(argv, argv + argc);
    std::optional<QString> search;
    for (std::size_t i = 1; i < rest.size() && i <= 3; ++i) {
        if (std::string(rest[i]) != "--search")
            continue;
        if (i + 1 == rest.size())
            return std::nullopt;
        search = QString::fromUtf8(rest[i + 1]);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i), rest.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        break;
    }
    const std::optional<tools::ToolArguments> a =
        tools::ParseToolArguments(static_cast<int>(rest.size()), rest.data(), 1, 2);
    if (!a)
        return std::nullopt;
    return Arguments{a->key, a->files.at(0), a->files.value(1), search};
}

int fail(const QString& file, const QString& message)
{
    std::fprintf(stderr, "kelvaro-dump: %s: %s\n", file.toLocal8Bit().constData(), message.toLocal8Bit().constData());
    return tools::kInputError;
}

// Into OUT through a temporary file renamed when complete, or to stdout.
int dump(const Arguments& args)
{
    QSaveFile file(args.output);
    if (!args.output.isEmpty() && !file.open(QIODevice::WriteOnly))
        return fail(args.output, file.errorString());
    bool written = true;
    const DumpCounts counts = ReadDatabaseRecords(
        args.database, args.key,
        [&](const DumpedRecord& r) {
            const std::string line = JsonLine(r);
            if (args.output.isEmpty())
                written = written && std::fwrite(line.data(), 1, line.size(), stdout) == line.size();
            else
                written = written && file.write(line.data(), static_cast<qint64>(line.size())) == qint64(line.size());
        },
        args.search);
    if (args.output.isEmpty() ? !written || std::fflush(stdout) != 0 : !written || !file.commit())
        return fail(args.output.isEmpty() ? QStringLiteral("standard output") : args.output,
                    args.output.isEmpty() ? QStringLiteral("write failed") : file.errorString());
    std::fprintf(stderr, "kelvaro-dump: %s: %d rows, %d kept as stored\n", args.database.toLocal8Bit().constData(),
                 counts.rows, counts.stored);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Arguments> args = parseArguments(argc, argv);
    if (!args) {
        std::fputs("usage: kelvaro-dump [--key K] [--search TERM] DATABASE.mdb [OUT.jsonl]\n", stderr);
        return tools::kUsageError;
    }
    if (args->search && !IsSearchKeyword(*args->search)) {
        std::fprintf(stderr, "kelvaro-dump: --search: no keyword to search for (empty, or the placeholder %s)\n",
                     kKeywordPlaceholder.toUtf8().constData());
        return tools::kUsageError;
    }
    try {
        return dump(*args);
    } catch (const EDatabaseError& e) {
        const QString reason = e.Reason().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(e.Reason());
        return fail(args->database, e.Message() + reason);
    }
}
