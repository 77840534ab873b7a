/*
 * Turns source records into rows of one table and hands them to the Jet writer. Both ways out go
 * through kelvaroRow(), so they store the same values and reject the same records.
 * buildKelvaroDatabase() converts all rows before writing, while writeKelvaroDatabase() converts a
 * row only when the writer asks for it.
 */
#include "KelvaroDatabase.h"

#include <QList>

#include "LongValue.h"
#include "TextCodec.h"
#include "ToolArguments.h"

#include "store/Records.h"
#include "store/Unit_DESCrypt.h"
#include "system/CodePage.h"

namespace mkdb {
namespace {

std::string enciphered(const SourceRecord& r, const std::string& keyText)
{
    // The reader ends a plain text at its first zero byte, so it can hold none.
    if (r.text->contains(QChar(u'\0')))
        throw SourceError(recordLabel(r.line, r.id) + "text contains a NUL character");
    const std::optional<std::string> plain = AnsiFromTextStrict(*r.text);
    if (!plain)
        throw SourceError(recordLabel(r.line, r.id) + "text has a character that code page 936 cannot hold ("
                          + tools::FirstUnmappable(*r.text) + ")");
    return EncipherToHexText(*plain, keyText);
}

}  // namespace

// The column order is a contract: kelvaroRow() lists its values in the same order, and
// checkStoredSize() finds the memo column by its index.
jet::TableSpec kelvaroTable()
{
    using jet::ColumnType;
    // In the order of the fields' positions.
    return {Records::Table.toString(),
            {{Records::IdColumn.toString(), ColumnType::Long, 0, true, false},
             {Records::TitleColumn.toString(), ColumnType::Text, static_cast<int>(kMaxTitleLength), false, true},
             {Records::ContentColumn.toString(), ColumnType::Memo, 0, false, true}},
            0,
            QStringLiteral("PrimaryKey")};
}

// The writer would refuse the value too, but without the record's line.
void checkStoredSize(const SourceRecord& r, const QString& value)
{
    // Shortcut without encoding: the result is never longer than UTF-16LE, two bytes a unit, so a
    // value within this bound fits. 15680 hex digits take 31360 bytes, being too many characters
    // for compression.
    if (static_cast<std::size_t>(value.size()) * 2 + 2 <= jet::kMaxLongValueSize)
        return;
    const std::size_t bytes =
        jet::encodeText(value, kelvaroTable().columns.at(std::size_t{Records::ContentField}).compressed).size();
    if (bytes > jet::kMaxLongValueSize)
        throw SourceError(recordLabel(r.line, r.id) + (r.stored ? "stored" : "text")
                          + " too long for the format: " + std::to_string(bytes) + " bytes stored, more than the "
                          + std::to_string(jet::kMaxLongValueSize) + " a memo holds");
}

jet::Row kelvaroRow(const SourceRecord& r, const std::string& keyText)
{
    jet::Value text = jet::Null{};
    // A stored value is kept unconverted and skips the cipher, but still has to pass the size
    // check. With neither field set the value stays Null.
    if (r.stored) {
        checkStoredSize(r, *r.stored);
        text = *r.stored;
    } else if (r.text) {
        QString digits = QString::fromLatin1(enciphered(r, keyText));
        checkStoredSize(r, digits);
        text = std::move(digits);
    }
    return {static_cast<std::int64_t>(r.id), r.title, std::move(text)};
}

std::vector<jet::Row> kelvaroRows(const std::vector<SourceRecord>& records, const std::string& keyText)
{
    std::vector<jet::Row> rows;
    rows.reserve(records.size());
    for (const SourceRecord& r : records)
        rows.push_back(kelvaroRow(r, keyText));
    return rows;
}

jet::Bytes buildKelvaroDatabase(const std::vector<SourceRecord>& records, const std::string& keyText)
{
    return jet::buildDatabase(kelvaroTable(), kelvaroRows(records, keyText));
}

void writeKelvaroDatabase(RecordReader& records, const std::string& keyText, int fd)
{
    // The callback reads the source while the database is being written, so a SourceError for a
    // bad record can surface in the middle of the output.
    jet::writeDatabase(
        kelvaroTable(),
        [&]() -> std::optional<jet::Row> {
            const std::optional<SourceRecord> r = records.next();
            if (!r)
                return std::nullopt;
            return kelvaroRow(*r, keyText);
        },
        fd);
}

}  // namespace mkdb
