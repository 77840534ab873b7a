/*
 * Builds the column descriptions of the engine's tables and the rows that fill the first of them.
 * systemTables() supplies the layouts, and catalogRows() turns page assignments into rows, so
 * definition pages must be known before it is called. The two meet by position: object() fills
 * cells by index, in the column order that objects() lays down.
 */
#include "Catalog.h"

namespace jet {
namespace {

ColumnSpec column(const char* name, ColumnType type, int size = 0)
{
    return ColumnSpec{QString::fromLatin1(name), type, size, false, false};
}

// No primary key is set, and catalogRows() relies on that: its ids run up to 0x10000000 and then
// drop to page numbers such as 2, which storeRows() would reject as keys out of order.
TableSpec objects()
{
    using T = ColumnType;
    return {QStringLiteral("MSysObjects"),
            {column("Id", T::Long), column("ParentId", T::Long), column("Name", T::Text, 255),
             column("Type", T::Integer), column("DateCreate", T::DateTime), column("DateUpdate", T::DateTime),
             column("Owner", T::Binary, 510), column("Flags", T::Long), column("Database", T::Memo),
             column("Connect", T::Memo), column("ForeignName", T::Text, 255), column("RmtInfoShort", T::Binary, 510),
             column("RmtInfoLong", T::Ole), column("Lv", T::Ole), column("LvProp", T::Ole), column("LvModule", T::Ole),
             column("LvExtra", T::Ole)},
            std::nullopt,
            {}};
}

TableSpec accessControl()
{
    using T = ColumnType;
    return {QStringLiteral("MSysACEs"),
            {column("ObjectId", T::Long), column("SID", T::Binary, 510), column("ACM", T::Long),
             column("FInheritable", T::Boolean)},
            std::nullopt,
            {}};
}

TableSpec queries()
{
    using T = ColumnType;
    return {QStringLiteral("MSysQueries"),
            {column("ObjectId", T::Long), column("Attribute", T::Byte), column("Order", T::Binary, 510),
             column("Name1", T::Text, 255), column("Name2", T::Text, 255), column("Expression", T::Memo),
             column("Flag", T::Integer), column("LvExtra", T::Ole)},
            std::nullopt,
            {}};
}

TableSpec relationships()
{
    using T = ColumnType;
    return {QStringLiteral("MSysRelationships"),
            {column("szRelationship", T::Text, 255), column("grbit", T::Long), column("ccolumn", T::Long),
             column("icolumn", T::Long), column("szObject", T::Text, 255), column("szColumn", T::Text, 255),
             column("szReferencedObject", T::Text, 255), column("szReferencedColumn", T::Text, 255)},
            std::nullopt,
            {}};
}

constexpr std::int64_t kRootContainer = 0x0F000000;
constexpr std::int64_t kTablesContainer = 0x0F000001;
constexpr std::int64_t kDatabasesContainer = 0x0F000002;
// The cast makes this -2147483648, which fits a signed 32-bit column; the unsigned value
// 2147483648 would not.
constexpr std::int64_t kSystemFlag = static_cast<std::int32_t>(0x80000000u);

enum ObjectType : std::int64_t { kTable = 1, kDatabase = 2, kContainer = 3 };

Row object(std::int64_t id, std::int64_t parent, const QString& name, std::int64_t type, std::int64_t flags,
           double date)
{
    // One cell for each of the 17 columns in objects(), so a column added there needs a cell here.
    // Cells not set below, such as Owner at index 6, stay null.
    Row r(17, Null{});
    r[0] = id;
    r[1] = parent;
    r[2] = name;
    r[3] = type;
    r[4] = date;
    r[5] = date;
    r[7] = flags;
    return r;
}

}  // namespace

std::vector<TableSpec> systemTables()
{
    // Order matters: writeFile() gives the first table page 2 and stores the catalog rows in it.
    return {objects(), accessControl(), queries(), relationships()};
}

std::vector<Row> catalogRows(const std::vector<CatalogEntry>& tables, double date)
{
    std::vector<Row> rows{
        object(kTablesContainer, kRootContainer, QStringLiteral("Tables"), kContainer, kSystemFlag, date),
        object(kDatabasesContainer, kRootContainer, QStringLiteral("Databases"), kContainer, kSystemFlag, date),
        object(0x0F000003, kRootContainer, QStringLiteral("Relationships"), kContainer, kSystemFlag, date),
        object(0x10000000, kDatabasesContainer, QStringLiteral("MSysDb"), kDatabase, kSystemFlag, date),
    };
    // A table's Id is its first definition page, which leads a reader from the name to the
    // definition.
    for (const CatalogEntry& t : tables)
        rows.push_back(object(t.definitionPage, kTablesContainer, t.name, kTable, t.system ? kSystemFlag : 0, date));
    return rows;
}

}  // namespace jet
