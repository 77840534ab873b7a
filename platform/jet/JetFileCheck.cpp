/*
 * Follows a file's structures from the outside in and stops at the first damage, which comes back
 * as a result with text rather than as an exception. The size, the signature and the unmasked
 * header come first, then the catalog's definition on page 2. A table check joins the definition's
 * page chain into one buffer, checks its columns and names, walks both usage maps, and then looks
 * at the data pages the used-pages map names. The pages holding live rows are returned, and each
 * can be checked again when its rows are read. Each step relies on bounds the earlier ones have
 * proved.
 */
#include "jet/JetFileCheck.h"

#include "jet/JetBytes.h"
#include "jet/JetFormat.h"

#include "jet/JetLongValue.h"
#include "jet/JetPages.h"

#include <array>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

namespace {

using jetformat::kPageSize;
constexpr std::size_t kMaxTdefPages = 64;  // far above any table of 255 columns
constexpr unsigned kMaxColumns = 255;
constexpr unsigned kMaxIndexes = 256;
constexpr std::size_t kMaxNameBytes = 128;  // 64 UTF-16 units
// One bit for each page, in the 4092 bytes that follow a bitmap page's 4-byte header: 32736 pages.
constexpr std::size_t kPagesPerBitmapPage = std::size_t{4092} * 8;

JetFileCheckResult problem(const QString& text)
{
    return {false, text, {}};
}

JetFileCheckResult fine()
{
    return {true, {}, {}};
}

// The masked area of page 0 in the clear.
std::array<unsigned char, jetformat::kMaskedHeaderLength> unmaskHeader(const unsigned char* page0)
{
    // The mask is applied from the start of page 0, so the copy takes in the 24 clear bytes before
    // the masked area too. Working on a copy leaves the caller's page as it was.
    std::array<unsigned char, jetformat::kMaskedHeaderStart + jetformat::kMaskedHeaderLength> head{};
    std::memcpy(head.data(), page0, head.size());
    jetformat::ToggleHeaderMask(head.data());
    std::array<unsigned char, jetformat::kMaskedHeaderLength> plain{};
    std::memcpy(plain.data(), head.data() + jetformat::kMaskedHeaderStart, plain.size());
    return plain;
}

// Pairs the page source with its page count, which bounds the page numbers found in the file
// before they are followed. It keeps only a reference, so the source must outlive it.
class FileView {
public:
    explicit FileView(const JetPages& source) : pages_(source.count()), source_(source) {}

    std::size_t pages() const { return pages_; }
    // nullptr when the page cannot be read.
    const unsigned char* page(std::size_t number) const { return source_.page(number); }
    const unsigned char* peek(std::size_t number) const { return source_.peek(number); }
    const JetPages& source() const { return source_; }

    // The table definition as libmdb reads it: the first page whole, then
    // each continuation page after its 8-byte header.
    std::optional<std::vector<unsigned char>> tdefBytes(std::uint32_t first, QString& why) const
    {
        std::vector<unsigned char> bytes;
        if (first == 0) {
            why = QStringLiteral("no table definition on page 0");
            return std::nullopt;
        }
        std::set<std::uint32_t> seen;
        for (std::uint32_t number = first; number != 0;) {
            // The order matters: a number past the end is refused before it is recorded, and a
            // failed insert means the chain has come back to a page already joined. The size limit
            // ends a long chain that does neither.
            if (number >= pages_ || !seen.insert(number).second || seen.size() > kMaxTdefPages) {
                why = QStringLiteral("table definition chain at page %1 leaves the file or loops").arg(number);
                return std::nullopt;
            }
            const unsigned char* p = page(number);
            if (!p || !jetformat::IsPageOfType(p, jetformat::PageType::TableDefinition)) {
                why = QStringLiteral("page %1 is not a table definition").arg(number);
                return std::nullopt;
            }
            // The first page keeps its header, so offsets into the joined bytes equal offsets on
            // that page; each further page adds 4088 bytes.
            const std::size_t skip = bytes.empty() ? 0 : 8;
            bytes.insert(bytes.end(), p + skip, p + kPageSize);
            // Bytes 4 to 7 name the next page of the chain, and zero ends it.
            number = le32(p + 4);
        }
        return bytes;
    }

private:
    std::size_t pages_;
    const JetPages& source_;
};

// A usage map row: type 0 holds a start page and a bitmap, type 1 refers to
// bitmap pages. Every page it names must lie inside the file; they are added
// to pages in ascending order.
JetFileCheckResult readUsageMap(const FileView& file, std::uint32_t pointer, const char* which,
                                std::vector<std::size_t>& pages)
{
    const std::optional<RowSpan> row = FindDataRow(file.source(), pointer);
    if (!row)
        return problem(QStringLiteral("%1 usage map row %2 not found").arg(QLatin1String(which)).arg(pointer));
    // libmdb takes the slot offset without masking its flag bits.
    const unsigned char* page = file.page(jetformat::rowPointerPage(pointer));
    // FindDataRow has just read this page and found the slot on it, so neither is tested again.
    const std::size_t slot = jetformat::rowPointerSlot(pointer);
    if ((le16(page + jetformat::kDataPageHeader + jetformat::kRowSlotSize * slot) & jetformat::kRowOffsetFlags) != 0)
        return problem(QStringLiteral("%1 usage map row is flagged").arg(QLatin1String(which)));
    // Both kinds need five bytes: the type, then a 4-byte start page or first bitmap page number.
    if (row->size < 5)
        return problem(QStringLiteral("%1 usage map is empty").arg(QLatin1String(which)));
    // Adds a page to the list, or returns false when the number lies past the end of the file.
    // Both kinds of map go through it, so no page outside the file gets into pages.
    const auto named = [&](std::size_t number) {
        if (number >= file.pages())
            return false;
        pages.push_back(number);
        return true;
    };
    // The map row is still read while bitmap pages are being asked for, so the source must keep
    // earlier pages valid.
    const unsigned char* map = row->data;
    if (map[0] == 0x00) {
        const std::size_t start = le32(map + 1);
        for (std::size_t byte = 5; byte < row->size; ++byte) {
            for (unsigned bit = 0; bit < 8; ++bit) {
                // The lowest bit of byte 5 stands for the start page itself. With start 100, bit 3
                // of byte 6 names page 100 + 8 + 3 = 111.
                if ((map[byte] >> bit & 1) != 0 && !named(start + (byte - 5) * 8 + bit))
                    return problem(QStringLiteral("%1 usage map names a page past the end").arg(QLatin1String(which)));
            }
        }
        return fine();
    }
    if (map[0] != 0x01)
        return problem(QStringLiteral("%1 usage map of unknown type").arg(QLatin1String(which)));
    // Fewer than four bytes left over at the row's end are ignored.
    for (std::size_t entry = 0; 1 + entry * 4 + 4 <= row->size; ++entry) {
        const std::uint32_t bitmapPage = le32(map + 1 + entry * 4);
        // An absent bitmap page names no pages, but its entry still counts: the next one covers
        // the following 32736 pages.
        if (bitmapPage == 0)
            continue;
        const unsigned char* bitmap = bitmapPage < file.pages() ? file.page(bitmapPage) : nullptr;
        if (!bitmap || !jetformat::IsPageOfType(bitmap, jetformat::PageType::UsageBitmap))
            return problem(QStringLiteral("%1 usage map refers to a bad bitmap page").arg(QLatin1String(which)));
        const unsigned char* bits = bitmap + 4;
        for (std::size_t byte = 0; byte < kPageSize - 4; ++byte) {
            if (bits[byte] == 0)
                continue;
            for (unsigned bit = 0; bit < 8; ++bit) {
                // Entry 1, byte 2, bit 5 names page 32736 + 16 + 5 = 32757.
                if ((bits[byte] >> bit & 1) != 0 && !named(entry * kPagesPerBitmapPage + byte * 8 + bit))
                    return problem(QStringLiteral("%1 usage map names a page past the end").arg(QLatin1String(which)));
            }
        }
    }
    return fine();
}

// The row slots of one of the table's data pages: each row lies between the
// slots and the row before it (slot 0 ends at the page's end), so the rows
// keep their order, stay inside the page and never overlap. libmdb skips a
// row whose slot breaks this, and the table would read as less. Puts the
// slots of the rows not deleted in live.
JetFileCheckResult checkRowSlots(const unsigned char* page, std::size_t number, std::vector<std::uint16_t>& live)
{
    live.clear();
    const std::size_t slotCount = le16(page + jetformat::kDataPageRowCount);
    const std::size_t slotsEnd = jetformat::kDataPageHeader + jetformat::kRowSlotSize * slotCount;
    // Tested before any slot is read: the 16-bit count could reach far past the page, which has
    // room for 2041 slots at most.
    if (slotsEnd > kPageSize)
        return problem(
            QStringLiteral("data page %1 counts %2 row slots, more than the page holds").arg(number).arg(slotCount));
    std::size_t end = kPageSize;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        const unsigned offset = le16(page + jetformat::kDataPageHeader + jetformat::kRowSlotSize * slot);
        const std::size_t start = offset & jetformat::kRowOffsetMask;
        // With slot 0 at 4000 and slot 1 at 3900, the rows take bytes 4000 to 4095 and 3900 to
        // 3999; a slot 2 at 3950 would overlap and is refused. A start equal to end passes as a
        // row of no bytes.
        if (start < slotsEnd || start > end)
            return problem(QStringLiteral("data page %1: row slot %2 lies outside the room its rows have "
                                          "(out of order, overlapping or past the slots)")
                               .arg(number)
                               .arg(slot));
        // Deleted rows move the end too, because they still take up room and bound the row after
        // them.
        end = start;
        if ((offset & jetformat::kRowDeleted) == 0)
            live.push_back(static_cast<std::uint16_t>(slot));
    }
    return fine();
}

// A page of another kind or owner holds none of the table's rows; the row
// count tells whether rows went missing with it.
bool holdsRowsOf(const unsigned char* page, std::uint32_t tdefPage)
{
    return jetformat::IsPageOfType(page, jetformat::PageType::Data) && le32(page + 4) == tdefPage;
}

// The pages are only looked at here, not kept: a data page is read again when
// its rows are (CheckJetDataPage).
JetFileCheckResult checkDataPages(const FileView& file, const std::vector<std::size_t>& pages, std::uint32_t tdefPage)
{
    // Pages are collected in the order of the map. One buffer of live slots serves all pages, as
    // checkRowSlots clears it each time.
    JetFileCheckResult result = fine();
    std::vector<std::uint16_t> live;
    for (const std::size_t number : pages) {
        const unsigned char* page = file.peek(number);
        if (!page)
            return problem(QStringLiteral("data page %1 cannot be read").arg(number));
        if (!holdsRowsOf(page, tdefPage))
            continue;
        JetFileCheckResult checked = checkRowSlots(page, number, live);
        if (!checked.ok)
            return checked;
        // A page whose rows are all deleted is checked like the others but left out of the result.
        if (!live.empty())
            result.pages.push_back({static_cast<std::uint32_t>(number), static_cast<std::uint16_t>(live.size())});
    }
    return result;
}

JetFileCheckResult checkColumns(const std::vector<unsigned char>& tdef, std::size_t at, unsigned columns,
                                unsigned variableColumns)
{
    // Proves room for all the 25-byte descriptors at once, so the loop below can read any field
    // without a further test.
    if (at + 25 * std::size_t{columns} > tdef.size())
        return problem(QStringLiteral("column descriptors run past the table definition"));
    unsigned variable = 0;
    for (unsigned i = 0; i < columns; ++i, at += 25) {
        const unsigned char* d = tdef.data() + at;
        if (!jetformat::IsColumnType(d[0]))
            return problem(QStringLiteral("column %1 has unknown type %2").arg(i).arg(d[0]));
        if (le16(d + 5) > kMaxColumns || le16(d + 7) > kMaxColumns)
            return problem(QStringLiteral("column %1 has a bad number").arg(i));
        const bool fixed = (d[15] & 0x01) != 0;
        // The column's offset and length are added as std::size_t, so two large 16-bit values
        // cannot wrap round and pass.
        if (fixed && le16(d + 21) + std::size_t{le16(d + 23)} > kPageSize)
            return problem(QStringLiteral("fixed column %1 lies outside a row").arg(i));
        if (!fixed && le16(d + 23) > kPageSize)
            return problem(QStringLiteral("column %1 is longer than a page").arg(i));
        variable += fixed ? 0 : 1;
    }
    // Only more variable columns than the count are refused; fewer are allowed, since deleted
    // columns keep their place in it.
    if (variable > variableColumns)
        return problem(QStringLiteral("more variable columns than the table counts"));
    // The loop above has left at just past the last descriptor, where the names begin: a 2-byte
    // length, then that many bytes, one name for each column.
    for (unsigned i = 0; i < columns; ++i) {
        if (at + 2 > tdef.size())
            return problem(QStringLiteral("column names run past the table definition"));
        const std::size_t length = le16(tdef.data() + at);
        if (length == 0 || length > kMaxNameBytes || at + 2 + length > tdef.size())
            return problem(QStringLiteral("column %1 has a bad name").arg(i));
        at += 2 + length;
    }
    return fine();
}

}  // namespace

JetFileCheckResult CheckJetTable(const JetPages& file, std::uint32_t tdefPage)
{
    const FileView view(file);
    QString why;
    const std::optional<std::vector<unsigned char>> tdef = view.tdefBytes(tdefPage, why);
    if (!tdef)
        return problem(why);
    // The joined definition holds at least one whole page, so the fixed fields read here, up to
    // byte 62, need no bounds test.
    const unsigned char* t = tdef->data();
    const unsigned variableColumns = le16(t + 43);
    const unsigned columns = le16(t + 45);
    const std::uint32_t indexes = le32(t + 47);
    const std::uint32_t realIndexes = le32(t + 51);
    // Deleted columns still count among the variable ones.
    if (columns == 0 || columns > kMaxColumns || variableColumns > kMaxColumns)
        return problem(QStringLiteral("table at page %1 has %2 columns").arg(tdefPage).arg(columns));
    if (indexes > kMaxIndexes || realIndexes > kMaxIndexes)
        return problem(QStringLiteral("table at page %1 has %2 indexes").arg(tdefPage).arg(indexes));
    // The descriptors follow the 63-byte header and 12 bytes for each real index: with two of
    // those they start at 87. The limit on realIndexes above keeps this offset small.
    JetFileCheckResult columnCheck = checkColumns(*tdef, 63 + 12 * std::size_t{realIndexes}, columns, variableColumns);
    if (!columnCheck.ok)
        return columnCheck;
    std::vector<std::size_t> usedPages;
    JetFileCheckResult used = readUsageMap(view, le32(t + 55), "used-pages", usedPages);
    if (!used.ok)
        return used;
    // This map is only checked; its page list is dropped, and the rows are looked for through the
    // used pages alone.
    std::vector<std::size_t> freePages;
    JetFileCheckResult free = readUsageMap(view, le32(t + 59), "free-space", freePages);
    if (!free.ok)
        return free;
    return checkDataPages(view, usedPages, tdefPage);
}

JetFileCheckResult CheckJetFile(const JetPages& file, std::size_t size)
{
    if (size == 0)
        return problem(QStringLiteral("the file is empty"));
    if (size % kPageSize != 0)
        return problem(QStringLiteral("size is not a whole number of pages"));
    if (size < 3 * kPageSize)
        return problem(QStringLiteral("too short for a database: %1 of at least 3 pages").arg(size / kPageSize));
    const unsigned char* data = file.page(0);
    if (!data)
        return problem(QStringLiteral("page 0 cannot be read"));
    // The 16 bytes compared take in the zero that ends the 15-character text, so a longer name
    // starting the same way does not match.
    if (data[0] != 0x00 || data[1] != 0x01 || std::memcmp(data + 4, "Standard Jet DB", 16) != 0)
        return problem(QStringLiteral("no Jet signature"));
    if (data[0x14] != 0x01)
        return problem(QStringLiteral("not Jet 4.0"));
    const auto header = unmaskHeader(data);
    // The offset 0x3E counts from the start of page 0, while the unmasked copy begins at 0x18, so
    // the field is at 0x26 in it.
    if (le32(header.data() + (0x3E - 0x18)) != 0)
        return problem(QStringLiteral("the database is encoded"));
    // Page 2 exists, since the size test above asks for at least three pages.
    return CheckJetTable(file, 2);
}

// Applies the tests of checkDataPages to a page read anew, with one difference: a page of another
// kind or owner is an error here, not skipped, because its rows were already counted. In that case
// liveSlots is left as it was, so it means something only when the result is ok.
JetFileCheckResult CheckJetDataPage(const unsigned char* page, std::size_t number, std::uint32_t tdefPage,
                                    std::vector<std::uint16_t>& liveSlots)
{
    if (!holdsRowsOf(page, tdefPage))
        return problem(QStringLiteral("page %1 no longer holds the table's rows").arg(number));
    return checkRowSlots(page, number, liveSlots);
}
