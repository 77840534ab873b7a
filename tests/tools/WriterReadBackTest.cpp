// Databases from the writer, read back through libmdb: every value, the schema and
// the primary-key index as stored.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

#include "Format.h"
#include "JetWriter.h"
#include "KelvaroDatabase.h"
#include "MdbRead.h"
#include "Source.h"
#include "store/Unit_DESCrypt.h"
#include "system/CodePage.h"

namespace {

constexpr int kLongInteger = 4;
constexpr int kText = 10;
constexpr int kMemo = 12;

QString qstring(const std::u16string& s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// Reads the database and its source once for the whole suite. The tests share both through the
// static pointers and must not change them.
class EdgeFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        table_ = new testmdb::Table(testmdb::readTable(EDGE_MDB, "data"));
        // The key has to be the one the database was written with, since the stored digits are
        // compared as well as the plain text.
        expected_ = new std::vector<testsource::Expected>(testsource::expectedRecords(EDGE_SOURCE, "614"));
    }
    static void TearDownTestSuite()
    {
        delete table_;
        delete expected_;
    }
    static testmdb::Table* table_;
    static std::vector<testsource::Expected>* expected_;
};
testmdb::Table* EdgeFixture::table_ = nullptr;
std::vector<testsource::Expected>* EdgeFixture::expected_ = nullptr;

TEST_F(EdgeFixture, EveryValueComesBackAsInTheSource)
{
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(table_->rows.size(), expected_->size());
    for (std::size_t i = 0; i < expected_->size(); ++i) {
        const testsource::Expected& e = (*expected_)[i];
        const auto& row = table_->rows[i];
        SCOPED_TRACE("id " + std::to_string(e.id));
        EXPECT_EQ(testmdb::decodeLong(row[0].raw), e.id);
        ASSERT_FALSE(row[1].null);
        EXPECT_EQ(qstring(testmdb::decodeJetText(row[1].raw)), e.title);
        // Empty text and no text are different cases: an empty string must come back as a value
        // that is not null. The ASSERT also keeps the lines below from decoding a null memo.
        ASSERT_EQ(row[2].null, !e.text.has_value());
        if (!e.text)
            continue;
        const std::u16string stored = testmdb::decodeJetText(row[2].raw);
        // Equal digits show that storage kept them; deciphering them then shows that they still
        // lead back to the plain text.
        EXPECT_EQ(qstring(stored).toStdString(), *e.stored);
        const std::string plain = DecipherHexText(qstring(stored).toStdString(), "614");
        EXPECT_EQ(TextFromAnsi(plain), *e.text);
    }
}

TEST_F(EdgeFixture, EdgeCasesArePresent)
{
    // Guards the fixture itself: the cases the test above is meant to cover.
    bool emptyText = false;
    bool nullText = false;
    bool longChain = false;
    bool nonBmp = false;
    bool fiftyChars = false;
    for (const testsource::Expected& e : *expected_) {
        emptyText |= e.text && e.text->isEmpty();
        nullText |= !e.text;
        // Even at one byte a digit, 15680 digits exceed three pages of 4096 bytes, so such a memo
        // has to be spread over several pages.
        longChain |= e.stored && e.stored->size() >= 15680;
        // A title whose first unit is a high surrogate starts with a character beyond U+FFFF. The
        // size test protects the index on an empty title.
        nonBmp |= e.title.size() > 0 && e.title[0].isHighSurrogate();
        // Counted in UTF-16 units: 50 of them take 100 bytes, the full size of the title column.
        fiftyChars |= e.title.size() == 50;
    }
    EXPECT_TRUE(emptyText && nullText && longChain && nonBmp && fiftyChars);
}

TEST_F(EdgeFixture, SchemaHasTheThreeColumnsAndThePrimaryKey)
{
    ASSERT_EQ(table_->columns.size(), 3u);
    EXPECT_EQ(table_->columns[0].name, "编号");
    EXPECT_EQ(table_->columns[0].type, kLongInteger);
    EXPECT_TRUE(table_->columns[0].autoNumber);
    EXPECT_EQ(table_->columns[1].name, "标题");
    EXPECT_EQ(table_->columns[1].type, kText);
    EXPECT_EQ(table_->columns[1].size, 100);
    EXPECT_EQ(table_->columns[2].name, "内容");
    EXPECT_EQ(table_->columns[2].type, kMemo);
    // The count kept in the table definition is separate from the rows themselves, so it is
    // checked against the source too.
    EXPECT_EQ(table_->definitionRowCount, expected_->size());
    ASSERT_EQ(table_->indexes.size(), 1u);
    const testmdb::Index& pk = table_->indexes[0];
    EXPECT_EQ(pk.name, "PrimaryKey");
    EXPECT_EQ(pk.type, 1);
    EXPECT_EQ(pk.flags, 0x89);
    // Key columns are numbered from 1, so this is 编号.
    EXPECT_EQ(pk.keyColumns, std::vector<int>{1});
}

TEST_F(EdgeFixture, OnlyTableDataIsAUserTable)
{
    EXPECT_EQ(testmdb::userTableNames(EDGE_MDB), std::vector<std::string>{"data"});
}

// A table far larger than the shipped one: several index leaves under an
// intermediate page, and data pages beyond what an inline usage map can name.
std::vector<jet::Row> manyRows(int count)
{
    std::vector<jet::Row> rows;
    for (int i = 0; i < count; ++i) {
        // Fifty CJK characters fill the title column in every row, which makes the data spread
        // over many pages.
        const QString title = QString(50, QChar(0x4E00 + i % 2000));
        jet::Value text = jet::Null{};
        // Nulls, short texts and long ones alternate by remainder: row 3 has no text, row 13 has
        // "13" 400 times (800 characters), row 14 has "14" five times.
        if (i % 7 != 3)
            text = QString::number(i).repeated(i % 13 == 0 ? 400 : 1 + i % 5);
        // Keys rise by 3 from -5000, so they have gaps and cross zero: row 1666 has -2 and row
        // 1667 has 1. This order is also what the tests expect from the index.
        rows.push_back({static_cast<std::int64_t>(-5000 + 3 * i), title, text});
    }
    return rows;
}

void writeFile(const QString& path, const jet::Bytes& bytes)
{
    // The stream is closed on return, which flushes it before the file is opened for reading.
    std::ofstream out(path.toStdString(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds one database of 20000 rows for the suite and keeps it in two forms: the raw bytes, in
// which the tests follow page pointers themselves, and the table as libmdb reads it from a file
// with those bytes.
class LargeTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        rows_ = new std::vector<jet::Row>(manyRows(20000));
        bytes_ = new jet::Bytes(jet::buildDatabase(mkdb::kelvaroTable(), *rows_));
        writeFile(dir_->filePath("large.mdb"), *bytes_);
        table_ = new testmdb::Table(testmdb::readTable(dir_->filePath("large.mdb").toStdString(), "data"));
    }
    static void TearDownTestSuite()
    {
        delete table_;
        delete bytes_;
        delete rows_;
        delete dir_;
    }
    // Reads four bytes, low byte first. at() throws when a wrong pointer leads past the end, so
    // the test fails instead of reading stray memory.
    static std::uint32_t u32(std::size_t at)
    {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(bytes_->at(at + i)) << (8 * i);
        return v;
    }
    static QTemporaryDir* dir_;
    static std::vector<jet::Row>* rows_;
    static jet::Bytes* bytes_;
    static testmdb::Table* table_;
};
QTemporaryDir* LargeTable::dir_ = nullptr;
std::vector<jet::Row>* LargeTable::rows_ = nullptr;
jet::Bytes* LargeTable::bytes_ = nullptr;
testmdb::Table* LargeTable::table_ = nullptr;

TEST_F(LargeTable, ReadsBackWholeInKeyOrder)
{
    // The table's data pages spread wider than an inline map covers: a reference map.
    const std::uint32_t usedMap = u32(std::size_t{table_->definitionPage} * 4096 + 55);
    // A row pointer has the page number above its low byte and the row slot in that byte: 0x501 is
    // slot 1 of page 5.
    const std::size_t mapPage = std::size_t{usedMap >> 8} * 4096;
    const std::size_t slot = usedMap & 0xFF;
    // Row offsets start at byte 14 of the page, two bytes each, with the offset in the low 13
    // bits; the mask also drops the two extra bytes u32 reads. The first byte of the row gives the
    // kind of map, 0x01 for a reference map.
    ASSERT_EQ(bytes_->at(mapPage + (u32(mapPage + 14 + 2 * slot) & 0x1FFF)), 0x01);
    ASSERT_EQ(table_->rows.size(), rows_->size());
    for (std::size_t i = 0; i < rows_->size(); ++i) {
        const jet::Row& row = (*rows_)[i];
        ASSERT_EQ(testmdb::decodeLong(table_->rows[i][0].raw), std::get<std::int64_t>(row[0])) << i;
        const auto* text = std::get_if<QString>(&row[2]);
        ASSERT_EQ(table_->rows[i][2].null, text == nullptr) << i;
        if (text) {
            ASSERT_EQ(qstring(testmdb::decodeJetText(table_->rows[i][2].raw)), *text) << i;
        }
    }
}

// Walks the index from the root libmdb reports, with the page layout Access uses
// (entry-end bitmap at 0x1B, entries from 0x1E0, child tail at 20), and checks
// that the leaves name every row once, in key order, at the row that holds the key.
TEST_F(LargeTable, PrimaryKeyIndexNamesEveryRowInKeyOrder)
{
    ASSERT_EQ(table_->indexes.size(), 1u);
    std::vector<std::int32_t> keys;
    std::size_t intermediatePages = 0;
    // Bit n of the bitmap marks an entry that ends n bytes after 0x1E0, and the next entry starts
    // there. Bits 9 and 18 thus give two entries of 9 bytes, at 0x1E0 and 0x1E9. The bitmap takes
    // 453 bytes because 0x1B + 453 is 0x1E0.
    const auto entriesOf = [&](std::size_t page) {
        std::vector<std::pair<std::size_t, std::size_t>> spans;  // start, length
        std::size_t last = 0;
        for (std::size_t bit = 1; bit < std::size_t{453} * 8; ++bit) {
            if ((bytes_->at(page + 0x1B + bit / 8) >> (bit % 8) & 1) == 0)
                continue;
            spans.emplace_back(page + 0x1E0 + last, bit - last);
            last = bit;
        }
        return spans;
    };
    // Index entries hold their numbers high byte first, unlike the page headers that u32 reads, so
    // that comparing bytes also orders the keys.
    const auto bigEndian = [&](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 8 | bytes_->at(at + static_cast<std::size_t>(i));
        return v;
    };
    // A std::function, since the lambda has to call itself. An ASSERT that fails inside leaves
    // just the current call, not the test.
    std::function<void(std::uint32_t)> walk = [&](std::uint32_t pageNumber) {
        const std::size_t page = std::size_t{pageNumber} * 4096;
        if (bytes_->at(page) == 0x03) {
            ++intermediatePages;
            // An entry of an intermediate page ends with the four-byte number of its child page.
            for (const auto& [at, len] : entriesOf(page))
                walk(bigEndian(at + len - 4, 4));
            // The tail child holds the keys after those of every entry, so it must be walked last
            // to keep keys in order; zero means there is none.
            if (const std::uint32_t tail = u32(page + 20))
                walk(tail);
            return;
        }
        ASSERT_EQ(bytes_->at(page), 0x04);
        for (const auto& [at, len] : entriesOf(page)) {
            // A leaf entry is one leading byte, four of key, three of data page number and one of
            // row slot.
            ASSERT_EQ(len, 9u);
            // The key is stored with its sign bit flipped, so that negative keys sort before
            // positive ones as bytes: -5000 is stored as 7F FF EC 78.
            const auto key = static_cast<std::int32_t>(bigEndian(at + 1, 4) ^ 0x80000000u);
            const std::size_t dataPage = std::size_t{bigEndian(at + 5, 3)} * 4096;
            const std::size_t slot = bytes_->at(at + 8);
            const std::size_t rowStart =
                (bytes_->at(dataPage + 14 + 2 * slot) | bytes_->at(dataPage + 15 + 2 * slot) << 8) & 0x1FFF;
            // The row opens with a two-byte column count and 编号 follows it, so the key in the data
            // must equal the key in the index.
            ASSERT_EQ(static_cast<std::int32_t>(u32(dataPage + rowStart + 2)), key);
            keys.push_back(key);
        }
    };
    walk(table_->indexes[0].firstPage);
    // A leaf has room for at most 3616 / 9 = 401 entries, so 20000 rows need at least 50 leaves,
    // all under a single root.
    EXPECT_EQ(intermediatePages, 1u);
    ASSERT_EQ(keys.size(), rows_->size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(keys[i], std::get<std::int64_t>((*rows_)[i][0]));
}

// The pages a usage map row names, inline or through bitmap pages.
std::set<std::uint32_t> mapPages(const jet::Bytes& b, std::uint32_t pointer)
{
    const auto u16 = [&](std::size_t at) { return b.at(at) | std::uint32_t{b.at(at + 1)} << 8; };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    // Bit k of byte j stands for page first + 8 * j + k.
    const auto bits = [&](std::size_t at, std::size_t bytes, std::uint32_t first, std::set<std::uint32_t>& out) {
        for (std::uint32_t bit = 0; bit < bytes * 8; ++bit)
            if (b.at(at + bit / 8) >> (bit % 8) & 1)
                out.insert(first + bit);
    };
    const std::size_t page = std::size_t{pointer >> 8} * 4096;
    const std::size_t row = page + (u16(page + 14 + std::size_t{2} * (pointer & 0xFF)) & 0x1FFF);
    std::set<std::uint32_t> pages;
    if (b.at(row) == 0x00) {
        // An inline map is a type byte, the four-byte number of its first page and 64 bytes of
        // bits, so it covers 512 pages.
        bits(row + 5, 64, u32(row + 1), pages);
        return pages;
    }
    // A reference map lists up to 17 bitmap pages. Each has 4092 bytes of bits after a four-byte
    // header and covers 32736 pages, so slot 1 starts at page 32736. The slot fixes the range even
    // when earlier pointers are zero, and a zero pointer adds no pages.
    for (std::uint32_t slot = 0; slot < 17; ++slot)
        if (const std::uint32_t bitmap = u32(row + 1 + std::size_t{4} * slot))
            bits(std::size_t{bitmap} * 4096 + 4, 4092, slot * 4092 * 8, pages);
    return pages;
}

// As Access keeps them: the free-space map names only the data pages that
// would take another row, and the database-wide map of unused pages reaches
// past the end of a file longer than an inline map covers.
TEST_F(LargeTable, PageMapsTellWhereRoomIs)
{
    const std::size_t tdef = std::size_t{table_->definitionPage} * 4096;
    // The table definition keeps two row pointers side by side: the map of all its data pages at
    // 55 and the map of those with room at 59.
    const std::set<std::uint32_t> used = mapPages(*bytes_, u32(tdef + 55));
    const std::set<std::uint32_t> free = mapPages(*bytes_, u32(tdef + 59));
    constexpr std::size_t kSmallestRow = 2 + 4 + 2 * (2 + 2) + 1;  // counts, 编号, two offsets, null mask
    std::size_t withRoom = 0;
    for (const std::uint32_t page : used) {
        const std::size_t at = std::size_t{page} * 4096;
        const std::size_t room = bytes_->at(at + 2) | std::size_t{bytes_->at(at + 3)} << 8;
        const std::size_t rows = bytes_->at(at + 12) | std::size_t{bytes_->at(at + 13)} << 8;
        // The smallest row is 15 bytes and needs 2 more for its offset entry, so 17 free bytes
        // count as room and 16 do not. A page with 255 rows is full whatever space it has left.
        const bool hasRoom = rows < 255 && room >= kSmallestRow + 2;
        withRoom += hasRoom ? 1 : 0;
        EXPECT_EQ(free.count(page) == 1, hasRoom) << "page " << page << ", " << room << " bytes free";
    }
    // Some pages must be full, or a free-space map that merely repeated the used map would pass.
    EXPECT_LT(withRoom, used.size());
    // std::includes needs both ranges sorted, which std::set gives.
    EXPECT_TRUE(std::includes(used.begin(), used.end(), free.begin(), free.end()));

    const auto pageCount = static_cast<std::uint32_t>(bytes_->size() / 4096);
    // Up to 512 pages an inline map would do, and the case meant here would not arise.
    ASSERT_GT(pageCount, 512u);
    const std::set<std::uint32_t> unused = mapPages(*bytes_, jet::rowPointer(1, 0));
    ASSERT_FALSE(unused.empty());
    // Pages count from 0, so the first number past the file equals the page count.
    EXPECT_EQ(*unused.begin(), pageCount) << "every page of the file is in use, the next one is not";
}

TEST_F(LargeTable, WrittenToAFileIsTheSameAsInMemory)
{
    QFile file(dir_->filePath("streamed.mdb"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    std::size_t next = 0;
    jet::writeDatabase(
        mkdb::kelvaroTable(),
        [&]() -> std::optional<jet::Row> {
            // An empty optional tells the writer that the rows have ended; next lives outside the
            // lambda so that it advances between calls.
            if (next == rows_->size())
                return std::nullopt;
            return (*rows_)[next++];
        },
        file.handle());
    // The writer worked on the same descriptor, so reading has to be set back to the first byte.
    file.seek(0);
    const QByteArray streamed = file.readAll();
    EXPECT_TRUE(
        streamed.size() == static_cast<qsizetype>(bytes_->size())
        && std::equal(bytes_->begin(), bytes_->end(), reinterpret_cast<const std::uint8_t*>(streamed.constData())));
}

TEST(Output, IsTheSameForTheSameInput)
{
    const std::vector<jet::Row> rows = manyRows(500);
    // A clock time or an uninitialised byte in the output would make the two builds differ.
    EXPECT_EQ(jet::buildDatabase(mkdb::kelvaroTable(), rows), jet::buildDatabase(mkdb::kelvaroTable(), rows));
}

}  // namespace
