/*
 * Reads one JSON object per line into memory, then writes the whole list `times` times over,
 * renumbering the records as it goes.
 */
#include "ScaleSource.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

QString WriteScaledSource(const QString& from, int times, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QList<QJsonObject> records;
    while (!in.atEnd()) {
        const QByteArray line = in.readLine().trimmed();
        if (!line.isEmpty())
            records.append(QJsonDocument::fromJson(line).object());
    }
    QFile out(to);
    // An empty source returns before the target is opened, so a file already there is not
    // truncated.
    if (records.isEmpty() || !out.open(QIODevice::WriteOnly))
        return records.isEmpty() ? QStringLiteral("empty source") : out.errorString();
    // Three records starting at id 5, written twice, get 5 to 10, whatever gaps the source had.
    const int firstId = records.first().value(QStringLiteral("id")).toInt();
    int id = firstId;
    for (int copy = 0; copy < times; ++copy) {
        // Taken by value, so suffixes do not pile up from copy to copy.
        for (QJsonObject record : records) {
            record[QStringLiteral("id")] = id++;
            const QJsonValue text = record.value(QStringLiteral("text"));
            if (copy > 0 && text.isString())
                record[QStringLiteral("text")] = text.toString() + QStringLiteral("<br>第%1份").arg(copy + 1);
            if (out.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n') < 0)
                return out.errorString();
        }
    }
    // Writes are buffered, so an error may surface only here.
    return out.flush() ? QString() : out.errorString();
}
