/*
 * Builds the sample records from the title data and writes them as JSON Lines. Titles are arranged
 * first, then a size is planned for each, and the position in that list ties title, size and id
 * together. The ids rise by one from the first, which meets the ascending order RecordReader
 * demands.
 */
#include "StandinSource.h"

#include "SampleText.h"
#include "SplitMix64.h"
#include "StandinShape.h"
#include "TextSizes.h"
#include "TitleList.h"

#include <cstdint>

namespace {

constexpr std::uint64_t kTextSeed = 0x5465787473303031ULL;

void appendJsonString(QByteArray& out, const QString& text)
{
    out += '"';
    for (const char c : text.toUtf8()) {
        // Tested as unsigned, since the bytes of a Chinese character would be negative in a signed
        // char and pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20)
                out += "\\u00" + QByteArray::number(byte, 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    out += '"';
}

}  // namespace

std::vector<StandinRecord> BuildStandinRecords(const QString& titleData)
{
    const QStringList titles = ArrangeTitles(ParseTitleSections(titleData));
    const std::vector<std::optional<std::size_t>> sizes = PlanTextSizes(titles);
    std::vector<StandinRecord> records;
    records.reserve(sizes.size());
    for (qsizetype i = 0; i < titles.size(); ++i) {
        StandinRecord record;
        record.id = standin::kFirstId + static_cast<int>(i);
        record.title = titles.at(i);
        if (const auto& size = sizes.at(static_cast<std::size_t>(i))) {
            // A generator of its own for each record keeps its text independent of how many draws
            // the others made.
            SplitMix64 rng(kTextSeed ^ static_cast<std::uint64_t>(record.id));
            record.text = BuildSampleText(record.title, record.id, *size, rng);
        }
        records.push_back(std::move(record));
    }
    return records;
}

QByteArray ToJsonLines(const std::vector<StandinRecord>& records)
{
    QByteArray out;
    for (const StandinRecord& record : records) {
        out += "{\"id\": " + QByteArray::number(record.id) + ", \"title\": ";
        appendJsonString(out, record.title);
        out += ", \"text\": ";
        // The null is spelled out because parseLine() rejects a record without the field.
        if (record.text)
            appendJsonString(out, *record.text);
        else
            out += "null";
        out += "}\n";
    }
    return out;
}
