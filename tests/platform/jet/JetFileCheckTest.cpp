// The Jet file check passes real files, and nothing a damaged copy hands
// libmdb makes the reader crash, exit or hang.
#include "jet/JetFileCheck.h"
#include "jet/JetPages.h"
#include "jet/JetReader.h"
#include "support/DamagedJetFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CountingSink : public JetTableSink {
public:
    void BeginTable(const JetTable& /*table*/) override { ++tables; }
    void Row(const std::vector<JetValue>& /*values*/) override { ++rows; }
    int tables = 0;
    int rows = 0;
};

using DamagedFileTest = DamagedJetFile;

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
            CountingSink sink;
            try {
                const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
                const auto size = static_cast<std::size_t>(bytes.size());
                ReadJetUserTables(data, size, sink, JetPagesInMemory(data, size));
                ++read;
            } catch (const JetReadError&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
