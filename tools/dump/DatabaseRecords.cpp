#include "DatabaseRecords.h"

#include <QFileInfo>

#include "StoredText.h"
#include "ado/ADODB.h"
#include "store/Records.h"
#include "store/SearchText.h"

namespace {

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
    if (std::optional<QString> text = PlainTextOf(r.value, keyText)) {
        r.content = DumpedRecord::Content::Text;
        r.value = *std::move(text);
    } else {
        r.content = DumpedRecord::Content::Stored;
    }
    return r;
}

}  // namespace

DumpCounts ReadDatabaseRecords(const QString& path, const std::string& keyText,
                               const std::function<void(const DumpedRecord&)>& sink,
                               const std::optional<QString>& keyword)
{
    TADOConnection connection;
    connection.SetConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(QFileInfo(path).absoluteFilePath()));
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
        sink(r);
    }
    return counts;
}
