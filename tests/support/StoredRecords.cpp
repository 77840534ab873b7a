/*
 * Works out expected records and hit counts without running the program. The embedded database is
 * written to a temporary file, read through the ADO classes and deciphered, and the resulting list
 * is kept for the life of the process.
 */
#include "StoredRecords.h"

#include "KelvaroSettings.h"
#include "ProgramRun.h"
#include "ado/ADODB.h"
#include "store/Unit_DESCrypt.h"
#include "system/CodePage.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

std::vector<ShownRecord> ReadStoredRecords()
{
    QTemporaryDir folder;
    QFile copy(folder.filePath(QStringLiteral("records.mdb")));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(EmbeddedDatabase()) <= 0)
        return {};
    // Closing flushes QFile's buffer; the connection opens the file by name and must find it
    // complete.
    copy.close();
    TADOConnection connection;
    connection.SetConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + copy.fileName()
                                   + QStringLiteral(";Persist Security Info=False"));
    TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add(QStringLiteral("Select 编号,标题,内容 from data"));
    query.Open();
    std::vector<ShownRecord> records;
    for (; !query.Eof(); query.Next()) {
        const std::string plain = DecipherHexText(AnsiFromText(query.FieldAsString(2)), KelvaroSettings::ContentKey);
        records.push_back({query.FieldAsString(0), query.FieldAsString(1), query.FieldAsString(2),
                           TextFromAnsi(plain).remove(QStringLiteral("<br>"))});
    }
    connection.Close();
    return records;
}

}  // namespace

const std::vector<ShownRecord>& StoredRecords()
{
    // An empty list from a failed copy is kept as well, and is not tried again.
    static const std::vector<ShownRecord> records = ReadStoredRecords();
    return records;
}

int ExpectedHits(const std::vector<ShownRecord>& records, const QString& keyword)
{
    QString term = keyword;
    // "王姓 *" becomes "王". A keyword made only of these characters leaves an empty term, which
    // contains() finds in every record.
    term.remove(QStringLiteral("姓")).remove(QLatin1Char('*')).remove(QLatin1Char(' '));
    int hits = 0;
    for (const ShownRecord& record : records)
        if (record.title.contains(term) || record.text.contains(term))
            ++hits;
    return hits;
}
