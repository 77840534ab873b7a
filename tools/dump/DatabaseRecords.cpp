/*
 * Streams the records of a Jet database to a callback one row at a time, or checks that its rows
 * can be read. Each entry point opens its own connection, gives it to the query, sets the
 * statement and only then opens and steps through the rows. Failures travel as EDatabaseError,
 * except that the row check collects damaged rows in a list.
 */
#include "DatabaseRecords.h"

#include <QFileInfo>

#include "StoredText.h"
#include "ado/ADODB.h"
#include "store/Records.h"
#include "store/SearchText.h"

namespace {

// Only a NULL number is an error. A NULL title leaves title unset, and a NULL content returns
// early with content still Null and value empty.
DumpedRecord RecordAt(const TADOQuery& query, const std::string& keyText)
{
    DumpedRecord r;
    if (query.FieldIsNull(Records::IdField))
        throw EDatabaseError(QStringLiteral("row %1: %2 is NULL").arg(query.RecNo()).arg(Records::IdColumn));
    r.id = query.FieldAsString(Records::IdField).toInt();
    if (!query.FieldIsNull(Records::TitleField))
        r.title = query.FieldAsString(Records::TitleField);
    if (query.FieldIsNull(Records::ContentField))
        return r;
    r.value = query.FieldAsString(Records::ContentField);
    // value already holds the stored digits and is overwritten only when deciphering succeeds, so
    // the other branch has just to mark them.
    if (std::optional<QString> text = PlainTextOf(r.value, keyText)) {
        r.content = DumpedRecord::Content::Text;
        r.value = *std::move(text);
    } else {
        r.content = DumpedRecord::Content::Stored;
    }
    return r;
}

void ConnectTo(TADOConnection& connection, const QString& path)
{
    // A relative path is resolved against the current directory here, before the provider sees it.
    connection.SetConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(QFileInfo(path).absoluteFilePath()));
}

}  // namespace

DumpCounts ReadDatabaseRecords(const QString& path, const std::string& keyText,
                               const std::function<void(const DumpedRecord&)>& sink,
                               const std::optional<QString>& keyword)
{
    TADOConnection connection;
    ConnectTo(connection, path);
    TADOQuery query;
    query.SetConnection(&connection);
    if (keyword)
        PrepareSearch(connection, query, *keyword, keyText);
    else
        query.SQL().Add(Records::SelectFields());
    query.Open();
    DumpCounts counts;
    for (; !query.Eof(); query.Next()) {
        const DumpedRecord r = RecordAt(query, keyText);
        ++counts.rows;
        if (r.content == DumpedRecord::Content::Stored)
            ++counts.stored;
        // Rows reach sink before the damage test after the loop, so what sink has written counts
        // as complete only once this function returns.
        sink(r);
    }
    // A search goes on past a record that cannot be read, which it can judge
    // neither a hit nor not: the dump fails rather than leave it out.
    if (const QStringList damage = connection.DamageMet(); !damage.isEmpty())
        throw EDatabaseError(QStringLiteral("The database is damaged: ") + damage.join(QStringLiteral("; ")));
    return counts;
}

TADOConnection::RowCheck CheckDatabaseRows(const QString& path)
{
    TADOConnection connection;
    ConnectTo(connection, path);
    TADOConnection::RowCheck check = connection.CheckEveryRow();
    if (!check.damage.empty())
        return check;  // the list's statement would stop at the first of them
    // Every row reads; the records are checked for their numbers too.
    TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add(Records::SelectFields());
    query.Open();
    // Records without a number join the same damage list, placed by their position in this query;
    // check.rows keeps the count from CheckEveryRow.
    for (; !query.Eof(); query.Next())
        if (query.FieldIsNull(Records::IdField))
            check.damage.push_back(
                {Records::Table.toString(), query.RecNo(), QStringLiteral("%1 is NULL").arg(Records::IdColumn)});
    return check;
}
