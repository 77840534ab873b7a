// kelvaro-dump: the records of a Kelvaro database as a kelvaro-mkdb source.

#include <QString>

#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "DatabaseRecords.h"
#include "SearchArgument.h"
#include "ToolArguments.h"
#include "ToolOutput.h"
#include "ado/ADODB.h"

namespace {

constexpr char kUsage[] = "usage: kelvaro-dump [--key K] [--search TERM] DATABASE.mdb [OUT.jsonl]\n"
                          "       kelvaro-dump --check DATABASE.mdb\n";
constexpr char kHelp[] = "Writes the records of a Kelvaro database as JSON Lines, the source format of\n"
                         "kelvaro-mkdb, to OUT.jsonl or to standard output.\n"
                         "\n"
                         "  --key K        the key text of the content cipher (default: the built-in key)\n"
                         "  --search TERM  only the records the program's keyword search lists for TERM\n"
                         "  --check        read every row and long value instead and list each damaged\n"
                         "                 row (table, row, what was found); status 0 for a sound file\n"
                         "  -h, --help     this text\n";

// With check set, only database is filled and the other fields stay empty.
struct Arguments {
    std::string key;
    QString database;
    QString output;                 // empty: standard output
    std::optional<QString> search;  // --search TERM
    bool check = false;             // --check
};

int usageError()
{
    std::fputs(kUsage, stderr);
    return tools::kUsageError;
}

int refuse(const std::string& problem)
{
    std::fprintf(stderr, "kelvaro-dump: %s\n", problem.c_str());
    return tools::kUsageError;
}

// "--search TERM" may stand before or after "--key K"; the rest is the
// database tools' common command line. Nothing, with what is wrong printed,
// when the command line is no dump's.
std::optional<Arguments> parseArguments(int argc, char** argv)
{
    // --check counts only as the first argument and takes exactly one path. A second option in the
    // path's place gets the usage text; a file whose name begins with a dash can be given as
    // ./-name.
    if (argc >= 2 && std::string(argv[1]) == "--check") {
        if (argc != 3 || std::string(argv[2]).rfind('-', 0) == 0) {
            usageError();
            return std::nullopt;
        }
        return Arguments{{}, QString::fromLocal8Bit(argv[2]), {}, std::nullopt, true};
    }
    // A copy of the pointers, so that erasing the search term leaves argv as it was. The strings
    // themselves still belong to argv.
    std::vector<char*> rest(argv, argv + argc);
    std::optional<QString> search;
    // Index 3 is the farthest place, as in --key K --search T DB. Erasing the option and its term
    // there leaves --key K DB, which ParseToolArguments can take.
    for (std::size_t i = 1; i < rest.size() && i <= 3; ++i) {
        if (std::string(rest[i]) != "--search")
            continue;
        if (i + 1 == rest.size()) {
            usageError();
            return std::nullopt;
        }
        std::string problem;
        search = SearchArgument(rest[i + 1], problem);
        if (!search) {
            refuse("--search: " + problem);
            return std::nullopt;
        }
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i), rest.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        break;
    }
    std::string problem;
    const std::optional<tools::ToolArguments> a =
        tools::ParseToolArguments(static_cast<int>(rest.size()), rest.data(), 1, 2, problem);
    if (!a) {
        // An empty problem means the number of files was wrong, which the usage text explains
        // best.
        problem.empty() ? usageError() : refuse(problem);
        return std::nullopt;
    }
    // At least one file is guaranteed by the minimum of 1 passed above. value(1) gives an empty
    // string when there is no second one, which selects standard output.
    return Arguments{a->key, a->files.at(0), a->files.value(1), search};
}

// Returns the exit code, so that callers can report and leave in one statement.
int fail(const QString& file, const QString& message)
{
    std::fprintf(stderr, "kelvaro-dump: %s: %s\n", file.toLocal8Bit().constData(), message.toLocal8Bit().constData());
    return tools::kInputError;
}

// The lines, gathered so that each write call carries many of them.
class LineWriter {
public:
    explicit LineWriter(int fd) : fd_(fd) {}
    // The size is tested after appending, so pending_ can pass kChunk by part of the last line.
    void add(const std::string& line)
    {
        pending_ += line;
        if (pending_.size() >= kChunk)
            flush();
    }
    // No destructor does this, so whoever uses the writer must call it after the last line or lose
    // what is still pending. A failed write throws from here.
    void flush()
    {
        tools::writeAll(fd_, pending_.data(), pending_.size());
        pending_.clear();
    }

private:
    static constexpr std::size_t kChunk = std::size_t{1} << 16;
    int fd_;
    std::string pending_;
};

// The flush has to come before the return, because replaceFile renames the file as soon as its
// callback ends. When reading throws, the pending lines are dropped.
DumpCounts dumpInto(const Arguments& args, int fd)
{
    LineWriter out(fd);
    const auto write = [&out](const DumpedRecord& r) { out.add(JsonLine(r)); };
    const DumpCounts counts = ReadDatabaseRecords(args.database, args.key, write, args.search);
    out.flush();
    return counts;
}

// Into OUT through a temporary file renamed when complete, or to stdout.
int dump(const Arguments& args)
{
    const bool toStdout = args.output.isEmpty();
    // Tested before any output is opened. Standard output has no name to compare, so its
    // descriptor is used; an OUT that does not exist yet compares as different and goes ahead.
    if (toStdout ? tools::sameFile(STDOUT_FILENO, args.database) : tools::sameFile(args.output, args.database))
        return refuse((toStdout ? std::string("standard output") : args.output.toLocal8Bit().toStdString())
                      + " is the database " + args.database.toLocal8Bit().toStdString()
                      + " itself; writing it would destroy the database");
    DumpCounts counts;
    try {
        if (toStdout) {
            counts = dumpInto(args, STDOUT_FILENO);
        } else {
            // The callback returns nothing, so the counts come out through the captured variable.
            // An EDatabaseError thrown inside passes through replaceFile, which drops the
            // temporary file, and on to main.
            const std::string error = tools::replaceFile(args.output, [&](int fd) { counts = dumpInto(args, fd); });
            if (!error.empty())
                return fail(args.output, QString::fromStdString(error));
        }
    } catch (const std::system_error& e) {
        // Failed writes arrive here as exceptions, while errors in opening or renaming OUT came
        // back as text above.
        return fail(toStdout ? QStringLiteral("standard output") : args.output,
                    QString::fromLocal8Bit(e.code().message().c_str()));
    }
    // The summary goes to standard error, since standard output may be carrying the records.
    std::fprintf(stderr, "kelvaro-dump: %s: %d rows, %d kept as stored\n", args.database.toLocal8Bit().constData(),
                 counts.rows, counts.stored);
    return 0;
}

// Each damaged row on standard output, the count on standard error.
int check(const Arguments& args)
{
    // The whole check runs before the first line is written; if the database does not open, the
    // exception goes to main and nothing is listed.
    const TADOConnection::RowCheck found = CheckDatabaseRows(args.database);
    LineWriter out(STDOUT_FILENO);
    try {
        for (const TADOConnection::RowDamage& row : found.damage)
            out.add((row.Place() + QLatin1Char('\n')).toLocal8Bit().toStdString());
        out.flush();
    } catch (const std::system_error& e) {
        return fail(QStringLiteral("standard output"), QString::fromLocal8Bit(e.code().message().c_str()));
    }
    std::fprintf(stderr, "kelvaro-dump: %s: %d rows, %zu damaged\n", args.database.toLocal8Bit().constData(),
                 found.rows, found.damage.size());
    // Damage found gives the same status as a file that cannot be read, so a script needs to test
    // only for zero.
    return found.damage.empty() ? 0 : tools::kInputError;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        // The text may still sit in the stdio buffer, so a failed write can first show at the
        // flush.
        return std::fflush(stdout) == 0 ? 0 : tools::kInputError;
    }
    const std::optional<Arguments> args = parseArguments(argc, argv);
    // parseArguments has already printed what was wrong.
    if (!args)
        return tools::kUsageError;
    try {
        return args->check ? check(*args) : dump(*args);
    } catch (const EDatabaseError& e) {
        const QString reason = e.Reason().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(e.Reason());
        // Read errors of both modes end here, with the provider's reason added in brackets when
        // there is one.
        return fail(args->database, e.Message() + reason);
    }
}
