// The Jet file check passes real files, and nothing a damaged copy hands
// libmdb makes the reader crash, exit or hang.
#include "jet/JetFileCheck.h"
#include "jet/JetPages.h"
#include "jet/JetReader.h"
#include "support/DamagedJetFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using DamagedFileTest = DamagedJetFile;

// Opens the file's tables as the provider does and reads every row and every
// long value; returns the rows read.
int readTables(const QByteArray& bytes)
{
    const auto size = static_cast<std::size_t>(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    JetUserTables tables(std::make_unique<JetPagesInMemory>(data, size), size);
    const JetPagesInMemory file(data, size);
    int rows = 0;
    std::vector<JetValue> values;
    for (std::size_t table = 0; table < tables.Tables().size(); ++table) {
        for (std::size_t row = 0; row < tables.Tables()[table].rows; ++row, ++rows) {
            tables.ReadRow(table, row, values);
            for (const JetValue& value : values) {
                if (const auto* longValue = std::get_if<JetLongValueField>(&value))
                    (void)ReadLongValueField(file, *longValue);
            }
        }
    }
    return rows;
}

TEST_F(DamagedFileTest, RealFilesPassTheCheck)
{
    for (const char* name :
         {"testAccess2_2000.mdb", "testUnicodeCompV2003.mdb", "test2V2000.mdb", "overflowTestV2000.mdb"}) {
        const QByteArray bytes = readFile(QStringLiteral(KELVARO_JET_FIXTURES "/") + QLatin1String(name));
        EXPECT_TRUE(check(bytes).ok) << name << ": " << check(bytes).problem.toStdString();
    }
}

// Every byte of the structures libmdb follows, flipped in turn: each copy is
// read or refused, and the reader always returns.
TEST_F(DamagedFileTest, FlippedBytesNeverCrashOrHang)
{
    std::vector<qsizetype> positions;
    positions.reserve(0x20 + 6 + 2 * 512);
    for (qsizetype at = 0; at < 0x20; ++at)  // page type, signature, version
        positions.push_back(at);
    for (qsizetype at = 0x3C; at < 0x42; ++at)  // code page and database key, masked
        positions.push_back(at);
    for (qsizetype page : {qsizetype{2}, userTdef_}) {  // header, descriptors, names
        for (qsizetype at = 0; at < 512; ++at)
            positions.push_back(page * kPage + at);
    }
    for (qsizetype page = 1; page < intact_.size() / kPage; ++page) {
        if (intact_.at(page * kPage) != 0x01)
            continue;
        for (qsizetype at = 0; at < 16; ++at)  // page header and the first slots
            positions.push_back(page * kPage + at);
        for (qsizetype at = kPage - 64; at < kPage; ++at)  // the first row's end
            positions.push_back(page * kPage + at);
    }
    int read = 0;
    int refused = 0;
    QuietStderr quiet;
    for (const qsizetype at : positions) {
        for (const char mask : {'\xFF', '\x01'}) {
            QByteArray bytes = intact_;
            bytes[at] = static_cast<char>(bytes[at] ^ mask);
            try {
                (void)readTables(bytes);
                ++read;
            } catch (const JetReadError&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

// The data pages of the one user table, by their owner field.
std::vector<qsizetype> userDataPages(const QByteArray& bytes, qsizetype tdef)
{
    std::vector<qsizetype> pages;
    for (qsizetype page = 1; page < bytes.size() / kPage; ++page) {
        if (bytes.at(page * kPage) == 0x01 && le32(bytes, page * kPage + 4) == static_cast<quint32>(tdef))
            pages.push_back(page);
    }
    return pages;
}

// Rows read from bytes, or -1 when the reader refused them or a row.
int rowsRead(const QByteArray& bytes)
{
    try {
        return readTables(bytes);
    } catch (const JetReadError&) {
        return -1;
    }
}

// Every bit of the row count and the row slots of the table's data pages,
// flipped in turn: the table reads whole or is refused, never with a row
// lost or one more.
TEST_F(DamagedFileTest, FlippedSlotBitsNeverLoseOrInventARow)
{
    const int intactRows = rowsRead(intact_);
    ASSERT_EQ(intactRows, 7);
    const std::vector<qsizetype> pages = userDataPages(intact_, userTdef_);
    ASSERT_FALSE(pages.empty());
    int refused = 0;
    QuietStderr quiet;
    for (const qsizetype page : pages) {
        const qsizetype slotCount = static_cast<unsigned char>(intact_[page * kPage + 12]);
        for (qsizetype at = page * kPage + 12; at < page * kPage + 14 + 2 * slotCount; ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                QByteArray bytes = intact_;
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
                const int rows = rowsRead(bytes);
                EXPECT_TRUE(rows == intactRows || rows == -1) << "byte " << at << " bit " << bit << ": " << rows;
                refused += rows == -1 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(refused, 0);
}

TEST_F(DamagedFileTest, ADataPageZeroedIsRefused)
{
    for (const qsizetype page : userDataPages(intact_, userTdef_)) {
        QByteArray bytes = intact_;
        bytes.replace(page * kPage, kPage, QByteArray(kPage, '\0'));
        QuietStderr quiet;
        EXPECT_EQ(rowsRead(bytes), -1) << "page " << page;
    }
}

// A data page is read again when its rows are, and checked again: one that
// changed since the file was opened is refused, not read as other rows.
TEST_F(DamagedFileTest, ADataPageChangedAfterOpeningIsRefusedWhenItsRowsAreRead)
{
    const std::vector<qsizetype> pages = userDataPages(intact_, userTdef_);
    ASSERT_FALSE(pages.empty());
    QByteArray bytes = intact_;
    const auto size = static_cast<std::size_t>(bytes.size());
    JetUserTables tables(std::make_unique<JetPagesInMemory>(reinterpret_cast<const unsigned char*>(bytes.data()), size),
                         size);
    ASSERT_EQ(tables.Tables().size(), 1U);
    bytes.replace(pages.front() * kPage, kPage, QByteArray(kPage, '\0'));
    std::vector<JetValue> values;
    try {
        tables.ReadRow(0, 0, values);
        ADD_FAILURE() << "the changed page was read";
    } catch (const JetReadError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "page " + std::to_string(pages.front()) + " no longer holds the table's rows");
    }
}

}  // namespace
