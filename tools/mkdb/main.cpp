// kelvaro-mkdb: builds a Kelvaro database (Jet 4.0) from a JSON Lines source.

#include <QFile>
#include <QString>

#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "CodePage.h"
#include "KelvaroDatabase.h"
#include "KelvaroSettings.h"
#include "OutputFile.h"

namespace {

constexpr int kInputError = 1;
constexpr int kUsageError = 2;

struct Arguments {
    std::string key = KelvaroSettings::ContentKey;
    QString source;
    QString output;
};

std::optional<Arguments> parseArguments(int argc, char** argv)
{
    Arguments a;
    int i = 1;
    if (i + 1 < argc && std::string(argv[i]) == "--key") {
        const std::optional<std::string> key = AnsiFromTextStrict(QString::fromUtf8(argv[i + 1]));
        if (!key)
            return std::nullopt;
        a.key = *key;
        i += 2;
    }
    if (argc - i != 2)
        return std::nullopt;
    a.source = QString::fromLocal8Bit(argv[i]);
    a.output = QString::fromLocal8Bit(argv[i + 1]);
    return a;
}

int fail(const QString& file, const std::string& message)
{
    std::fprintf(stderr, "kelvaro-mkdb: %s: %s\n", file.toLocal8Bit().constData(), message.c_str());
    return kInputError;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Arguments> args = parseArguments(argc, argv);
    if (!args) {
        std::fputs("usage: kelvaro-mkdb [--key K] SOURCE.jsonl OUTPUT.mdb\n", stderr);
        return kUsageError;
    }
    QFile source(args->source);
    if (!source.open(QIODevice::ReadOnly))
        return fail(args->source, source.errorString().toStdString());
    try {
        mkdb::RecordReader records(source);
        const std::string error =
            mkdb::replaceFile(args->output, [&](int fd) { mkdb::writeKelvaroDatabase(records, args->key, fd); });
        return error.empty() ? 0 : fail(args->output, error);
    } catch (const mkdb::SourceError& e) {
        return fail(args->source, e.what());
    } catch (const jet::WriteError& e) {
        return fail(args->source, e.what());
    } catch (const std::system_error& e) {
        return fail(args->output, e.what());
    }
}
