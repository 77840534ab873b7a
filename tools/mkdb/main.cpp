// kelvaro-mkdb: builds a Kelvaro database (Jet 4.0) from a JSON Lines source.

#include <QFile>
#include <QString>

#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "KelvaroDatabase.h"
#include "ToolArguments.h"
#include "ToolOutput.h"

namespace {

struct Arguments {
    std::string key;
    QString source;
    QString output;
};

// Gives nothing when the command line is unusable. The reason, if there is one, is left in
// problem; main() prints it only when it is not empty, and the usage line in either case.
std::optional<Arguments> parseArguments(int argc, char** argv, std::string& problem)
{
    const std::optional<tools::ToolArguments> a = tools::ParseToolArguments(argc, argv, 2, 2, problem);
    if (!a)
        return std::nullopt;
    return Arguments{a->key, a->files.at(0), a->files.at(1)};
}

// Returns the exit code, so that main() can report and leave in one statement.
int fail(const QString& file, const std::string& message)
{
    std::fprintf(stderr, "kelvaro-mkdb: %s: %s\n", file.toLocal8Bit().constData(), message.c_str());
    return tools::kInputError;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string problem;
    const std::optional<Arguments> args = parseArguments(argc, argv, problem);
    if (!args) {
        if (!problem.empty())
            std::fprintf(stderr, "kelvaro-mkdb: %s\n", problem.c_str());
        std::fputs("usage: kelvaro-mkdb [--key K] SOURCE.jsonl OUTPUT.mdb\n", stderr);
        return tools::kUsageError;
    }
    // Has to come before the output is replaced, since the source is still being read at that
    // time.
    if (tools::sameFile(args->source, args->output)) {
        std::fprintf(stderr, "kelvaro-mkdb: %s: the same file as the source %s; writing it would destroy the source\n",
                     args->output.toLocal8Bit().constData(), args->source.toLocal8Bit().constData());
        return tools::kUsageError;
    }
    QFile source(args->source);
    if (!source.open(QIODevice::ReadOnly))
        return fail(args->source, source.errorString().toStdString());
    try {
        // Nothing is read yet: the records are pulled inside the callback below. That is why the
        // try block encloses the writing too.
        mkdb::RecordReader records(source);
        const std::string error =
            tools::replaceFile(args->output, [&](int fd) { mkdb::writeKelvaroDatabase(records, args->key, fd); });
        return error.empty() ? 0 : fail(args->output, error);
    } catch (const mkdb::SourceError& e) {
        return fail(args->source, e.what());
    } catch (const jet::WriteError& e) {
        // Blamed on the source, like a bad record, since the content to be written comes from
        // there; a system error names the output instead.
        return fail(args->source, e.what());
    } catch (const std::system_error& e) {
        return fail(args->output, e.what());
    }
}
