#include "jet/JetRowCheck.h"

#include "jet/JetReader.h"

#include <variant>

std::vector<JetRowDamage> CheckJetRows(JetUserTables& tables, const JetPages& longValues, const std::atomic<bool>& stop)
{
    std::vector<JetRowDamage> found;
    std::vector<JetValue> values;
    for (std::size_t table = 0; table < tables.Tables().size(); ++table) {
        for (std::size_t row = 0; row < tables.Tables()[table].rows; ++row) {
            if (stop.load(std::memory_order_relaxed))
                return found;
            try {
                tables.ReadRow(table, row, values);
                for (const JetValue& value : values)
                    if (const auto* field = std::get_if<JetLongValueField>(&value))
                        (void)ReadLongValueField(longValues, *field);
            } catch (const JetReadError& error) {
                found.push_back({table, row, error.what()});
            }
        }
    }
    return found;
}

std::string JetDamagePlace(const std::string& table, std::size_t row, const std::string& what)
{
    return table + " row " + std::to_string(row + 1) + ": " + what;
}
