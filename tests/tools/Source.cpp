/*
 * Parses a JSON Lines file with the production parser and pairs each record, by position, with the
 * stored text that kelvaroRows makes of it under the given key.
 */
#include "Source.h"

#include <QFile>

#include <stdexcept>

#include "KelvaroDatabase.h"
#include "RecordSource.h"

namespace testsource {

std::vector<Expected> expectedRecords(const std::string& jsonlPath, const std::string& key)
{
    QFile f(QString::fromStdString(jsonlPath));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + jsonlPath);
    const std::vector<mkdb::SourceRecord> records = mkdb::parseRecords(f.readAll());
    const std::vector<jet::Row> rows = mkdb::kelvaroRows(records, key);
    std::vector<Expected> out;
    for (std::size_t i = 0; i < records.size(); ++i) {
        Expected e{records[i].id, records[i].title, records[i].text, std::nullopt};
        // Column 2 holds a QString only for a record with stored text; otherwise stored keeps
        // nullopt.
        if (const auto* s = std::get_if<QString>(&rows[i][2]))
            e.stored = s->toStdString();
        out.push_back(e);
    }
    return out;
}

}  // namespace testsource
