#include "DatabaseRecords.h"

#include <QFileInfo>

#include "StoredText.h"
#include "ado/ADODB.h"

namespace {

DumpedRecord RecordAt(const TADOQuery& query, const std::string& keyText)
{
    DumpedRecord r;
    if (query.FieldIsNull(0))
        throw EDatabaseError(QStringLiteral("row %1: 编号 is NULL").arg(query.RecNo()));
    r.id = query.FieldAsString(0).toInt();
    if (!query.FieldIsNull(1))
        r.title = query.FieldAsString(1);
    if (query.FieldIsNull(2))
        return r;
    r.value = query.FieldAsString(2);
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
                               const std::function<void(const DumpedRecord&)>& sink)
{
    TADOConnection connection;
    connection.SetConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(QFileInfo(path).absoluteFilePath()));
    TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add(QStringLiteral("Select 编号,标题,内容 from data"));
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
