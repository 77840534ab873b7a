/*
 * Walks the rows of each table in order, reads the long values each row refers to, and collects
 * failures as entries instead of letting JetReadError escape.
 */
#include "jet/JetRowCheck.h"

#include "jet/JetFormat.h"
#include "jet/JetPages.h"
#include "jet/JetReader.h"

#include <variant>

std::vector<JetRowDamage> CheckJetRows(JetUserTables& tables, const JetPages& longValues, const std::atomic<bool>& stop)
{
    std::vector<JetRowDamage> found;
    std::vector<JetValue> values;
    const std::size_t fileBytes = longValues.count() * jetformat::kPageSize;
    std::size_t longValueBytes = 0;
    for (std::size_t table = 0; table < tables.Tables().size(); ++table) {
        const JetTable& definition = tables.Tables()[table];
        for (std::size_t row = 0; row < definition.rows; ++row) {
            // Tested once per row; relaxed order is enough because only the flag itself is read.
            if (stop.load(std::memory_order_relaxed))
                return found;
            try {
                tables.ReadRow(table, row, values);
                for (const JetValue& value : values) {
                    const auto* field = std::get_if<JetLongValueField>(&value);
                    if (!field)
                        continue;
                    const auto stored = static_cast<std::size_t>(ReadLongValueBytes(longValues, *field).size());
                    // The total runs across all tables. In a file of 40960 bytes, values of 30000
                    // and 20000 bytes reach 50000, so the second is reported.
                    if ((longValueBytes += stored) > fileBytes)
                        throw JetReadError("long values overlap");
                }
            } catch (const JetReadError& error) {
                // A row gives at most one entry: the first error skips its remaining values.
                found.push_back({definition.name.toStdString(), row, error.what()});
            }
        }
    }
    return found;
}

std::string JetDamagePlace(const std::string& table, std::size_t row, const std::string& what)
{
    return table + " row " + std::to_string(row + 1) + ": " + what;
}
