/*
 * Walks the text from left to right, cutting a key at each '=' and handing the rest to readValue,
 * which moves the shared position past the value's ';'. Unknown keys are skipped, and empty text
 * gives empty settings, so the caller must check what it needs.
 */
#include "ado/ConnectionString.h"

namespace {

// Reads one value from text at `at`, leaving `at` after its terminating ';'.
QString readValue(const QString& text, qsizetype& at)
{
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    if (at < text.size() && (text.at(at) == QLatin1Char('"') || text.at(at) == QLatin1Char('\''))) {
        const QChar quote = text.at(at);
        const qsizetype close = text.indexOf(quote, at + 1);
        if (close >= 0) {
            QString value = text.mid(at + 1, close - at - 1);
            // The search starts at the closing quote, so a ';' inside is kept: for "a;b";X=1 the
            // value is a;b and reading resumes at X. Anything between the quote and the ';' is
            // dropped.
            const qsizetype end = text.indexOf(QLatin1Char(';'), close);
            at = end < 0 ? text.size() : end + 1;
            return value;
        }
    }
    const qsizetype end = text.indexOf(QLatin1Char(';'), at);
    // An unclosed quote also ends up here and stays part of the value.
    QString value = text.mid(at, end < 0 ? -1 : end - at).trimmed();
    at = end < 0 ? text.size() : end + 1;
    return value;
}

}  // namespace

std::optional<ConnectionSettings> ParseConnectionString(const QString& text)
{
    ConnectionSettings settings;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), at);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), at);
        // Blank pieces, as in A=1;;B=2, are allowed.
        if (semicolon >= 0 && (equals < 0 || semicolon < equals)) {
            if (!text.mid(at, semicolon - at).trimmed().isEmpty())
                return std::nullopt;  // a key without a value
            at = semicolon + 1;
            continue;
        }
        if (equals < 0)
            return text.mid(at).trimmed().isEmpty() ? std::optional(settings) : std::nullopt;
        // Inner runs of spaces shrink to one, so a key typed with two spaces still matches.
        const QString key = text.mid(at, equals - at).simplified();
        at = equals + 1;
        const QString value = readValue(text, at);
        if (key.compare(QLatin1String("Provider"), Qt::CaseInsensitive) == 0)
            settings.provider = value;
        else if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            settings.dataSource = value;
    }
    return settings;
}
