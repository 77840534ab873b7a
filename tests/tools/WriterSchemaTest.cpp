// What the writer refuses of a table description before it writes a byte.

#include <gtest/gtest.h>

#include "JetWriter.h"
#include "KelvaroDatabase.h"

namespace {

TEST(WriterSchema, RefusesAColumnTypeItHasNoEncodingFor)
{
    for (const jet::ColumnType type : {jet::ColumnType::Money, jet::ColumnType::Float, jet::ColumnType::Double,
                                       jet::ColumnType::Guid, jet::ColumnType::Numeric}) {
        jet::TableSpec table = mkdb::kelvaroTable();
        table.columns.push_back({QStringLiteral("extra"), type});
        EXPECT_THROW(jet::buildDatabase(table, {}), jet::WriteError) << "type " << static_cast<int>(type);
    }
}

}  // namespace
