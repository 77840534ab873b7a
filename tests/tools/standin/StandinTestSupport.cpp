/*
 * Starts a tool, waits for it and hands back its exit code and output, which ParseJsonLines turns
 * into records. The two length helpers chain: GbkLength's byte count is what StoredDigits takes.
 * Failures show in the returned values, not as exceptions.
 */
#include "StandinTestSupport.h"

#include "system/CodePage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <string>

ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.closeWriteChannel();
    ToolRun run;
    // On this path any output is dropped and the exit code stays -1.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

ToolRun RunStandinSource(const QStringList& arguments)
{
    return RunTool(QStringLiteral(KELVARO_STANDIN_SOURCE), arguments);
}

std::vector<SourceRecord> ParseJsonLines(const QByteArray& jsonLines)
{
    std::vector<SourceRecord> records;
    for (const QByteArray& line : jsonLines.split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        SourceRecord record;
        record.id = object.value(u"id").toInt();
        record.title = object.value(u"title").toString();
        // Only an explicit null leaves the text unset; a missing key gives an empty text.
        if (!object.value(u"text").isNull())
            record.text = object.value(u"text").toString();
        records.push_back(record);
    }
    return records;
}

std::size_t GbkLength(const QString& text)
{
    const std::optional<std::string> gbk = AnsiFromTextStrict(text);
    return gbk ? gbk->size() : 0;
}

std::size_t StoredDigits(std::size_t plainBytes)
{
    // Rounds up to whole blocks: 0 bytes give 0 digits, 8 give 16, 9 give 32.
    return 16 * ((plainBytes + 7) / 8);
}
