// Damaged database files: the provider refuses them with its error, and
// nothing that libmdb is handed makes it crash, exit or hang.
#include "jet/JetFileCheck.h"
#include "ado/ADODB.h"
#include "jet/JetPages.h"
#include "jet/JetReader.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

// Damages copies of one intact database and asks that each be refused or read, never worse. The
// fixture loads that file once per test, proves it passes the check and finds the page of the user
// table's definition, from which the offsets to damage are worked out. The copies then go one of
// two ways: written to disk and opened through a connection, where the refusal's text and reason
// are compared, or handed in memory straight to the reader, where returning or throwing its own
// error is enough.
constexpr qsizetype kPage = 4096;

// A file that cannot be opened gives an empty array, which the callers' assertions then turn into
// a failure.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads through unsigned char so that a byte of 0x80 or more is not sign-extended into the higher
// ones. The caller must see to it that four bytes remain from at.
quint32 le32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return quint32{p[0]} | quint32{p[1]} << 8 | quint32{p[2]} << 16 | quint32{p[3]} << 24;
}

// Writes the low byte first and drops bits above the sixteenth: 4096 goes in as 00 10.
void putLe16(QByteArray& bytes, qsizetype at, unsigned value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

void putLe32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

JetFileCheckResult check(const QByteArray& bytes)
{
    return CheckJetFile(reinterpret_cast<const unsigned char*>(bytes.constData()),
                        static_cast<std::size_t>(bytes.size()));
}

// Drops what it is given, so a run depends on the reader alone.
class CountingSink : public JetTableSink {
public:
    void BeginTable(const JetTable& /*table*/) override { ++tables; }
    void Row(const std::vector<JetValue>& /*values*/) override { ++rows; }
    int tables = 0;
    int rows = 0;
};

// Keeps libmdb's diagnostics about damaged pages out of the test log.
class QuietStderr {
public:
    // Redirects descriptor 2 itself, because a C library's output does not pass through the C++
    // streams. This holds for the whole process until the destructor puts the saved descriptor
    // back.
    QuietStderr() : saved_(::dup(2))
    {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(null);
    }
    ~QuietStderr()
    {
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

class DamagedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        intact_ = readFile(QStringLiteral(PROVIDER_RECORDS_MDB));
        // Checked before anything else, since the tests index into the pages without bounds checks
        // of their own.
        ASSERT_GT(intact_.size(), 8 * kPage);
        ASSERT_TRUE(check(intact_).ok) << check(intact_).problem.toStdString();
        userTdef_ = findUserTdef();
        // Page 2 is the catalog's own definition and -1 means nothing was found, so only a higher
        // number will do.
        ASSERT_GT(userTdef_, 2);
    }

    // The writer puts the one user table's definition after the catalog's.
    qsizetype findUserTdef() const
    {
        for (qsizetype page = 3; page < intact_.size() / kPage; ++page) {
            // The page's first byte is tested first; only pages marked as table definitions are
            // worth the full check.
            if (intact_.at(page * kPage) == 0x02
                && CheckJetTable(reinterpret_cast<const unsigned char*>(intact_.constData()),
                                 static_cast<std::size_t>(intact_.size()), static_cast<std::uint32_t>(page))
                       .ok) {
                // Seven rows is what the fixture's user table holds, which tells it from other
                // definitions in the file.
                if (le32(intact_, page * kPage + 16) == 7)  // its row count
                    return page;
            }
        }
        return -1;
    }

    // Opens bytes as the program does and returns the error text, or "" when it opened.
    QString openError(const QByteArray& bytes)
    {
        // One fixed name for every copy, the same that unrecognized() puts in the expected
        // message. Truncate keeps a shorter copy from ending in the tail of a longer one.
        const QString path = dir_.filePath(QStringLiteral("_.dll"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return QStringLiteral("cannot write the test file");
        // Closing flushes the buffered bytes, so the connection sees the whole file.
        file.close();
        TADOConnection connection;
        connection.SetConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False").arg(path));
        QuietStderr quiet;
        try {
            connection.Open();
        } catch (const EDatabaseError& error) {
            reason_ = error.Reason();
            return error.Message();
        }
        return {};
    }

    // Why the last refused open was refused, as the check found it.
    QString reason_;

    QString unrecognized() const
    {
        return QStringLiteral("Unrecognized database format '%1'.").arg(dir_.filePath(QStringLiteral("_.dll")));
    }

    QTemporaryDir dir_;
    QByteArray intact_;
    qsizetype userTdef_ = -1;
};

TEST_F(DamagedFileTest, RealFilesPassTheCheck)
{
    for (const char* name :
         {"testAccess2_2000.mdb", "testUnicodeCompV2003.mdb", "test2V2000.mdb", "overflowTestV2000.mdb"}) {
        const QByteArray bytes = readFile(QStringLiteral(KELVARO_JET_FIXTURES "/") + QLatin1String(name));
        EXPECT_TRUE(check(bytes).ok) << name << ": " << check(bytes).problem.toStdString();
    }
}

TEST_F(DamagedFileTest, DamagedCopiesAreUnrecognized)
{
    const qsizetype tdef = userTdef_ * kPage;
    // A row pointer: the low byte is the row's slot, the upper three the page. 0x00000301 would be
    // slot 1 of page 3.
    const quint32 usedMap = le32(intact_, tdef + 55);
    // Each case changes one thing in a fresh copy. The column type's place depends on the file:
    // the descriptors follow 63 fixed bytes and 12 more for each of the count at offset 51, so
    // with a count of 2 the first type byte is at 87.
    const struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
    } cases[] = {
        {"empty file", [](QByteArray& b) { b.clear(); }},
        {"a few bytes", [](QByteArray& b) { b.truncate(100); }},
        {"not whole pages", [](QByteArray& b) { b.chop(1); }},
        {"cut after the catalog", [&](QByteArray& b) { b.truncate(userTdef_ * kPage); }},
        {"cut in half", [](QByteArray& b) { b.truncate(b.size() / kPage / 2 * kPage); }},
        {"all zero", [](QByteArray& b) { b.fill('\0'); }},
        {"page 0 zeroed", [](QByteArray& b) { b.replace(0, kPage, QByteArray(kPage, '\0')); }},
        {"Jet 3 version byte", [](QByteArray& b) { b[0x14] = 0x00; }},
        {"signature", [](QByteArray& b) { b[6] = 'X'; }},
        {"encoded pages", [](QByteArray& b) { b[0x3E] = static_cast<char>(b[0x3E] ^ 0x55); }},
        {"catalog definition zeroed", [](QByteArray& b) { b.replace(2 * kPage, kPage, QByteArray(kPage, '\0')); }},
        {"user table definition zeroed", [&](QByteArray& b) { b.replace(tdef, kPage, QByteArray(kPage, '\0')); }},
        {"column count zero", [&](QByteArray& b) { putLe16(b, tdef + 45, 0); }},
        {"unknown column type", [&](QByteArray& b) { b[tdef + 63 + qsizetype{12} * le32(b, tdef + 51)] = 0x33; }},
        {"usage map past the end", [&](QByteArray& b) { putLe32(b, tdef + 55, 0x00FFFF00); }},
        {"usage map names pages past the end",
         [&](QByteArray& b) {
             const qsizetype page = usedMap >> 8;
             const qsizetype slot = usedMap & 0xFF;
             // The slot table starts at offset 14 with two bytes a slot; the mask strips the top
             // three bits, which are not part of the offset.
             const qsizetype start = (static_cast<unsigned char>(b[page * kPage + 14 + 2 * slot])
                                      | static_cast<unsigned char>(b[page * kPage + 15 + 2 * slot]) << 8)
                                     & 0x1FFF;
             // The row's first byte stays as it is, so the map keeps its kind and only its page
             // number is wrong.
             putLe32(b, page * kPage + start + 1, 0x7FFFFF00);  // first page of the bitmap
         }},
        {"usage map row empty",
         [&](QByteArray& b) {
             const qsizetype page = usedMap >> 8;
             const qsizetype slot = usedMap & 0xFF;
             // Rows fill a page from its end downwards, so a row ends where the slot before it
             // starts, and slot 0 at 4096. Writing that end as the row's own start leaves it no
             // bytes: if slot 0 starts at 4000, slot 1 gets 4000 too.
             const unsigned end = slot == 0 ? 4096
                                            : (static_cast<unsigned char>(b[page * kPage + 12 + 2 * slot])
                                               | static_cast<unsigned char>(b[page * kPage + 13 + 2 * slot]) << 8)
                                                  & 0x1FFF;
             putLe16(b, page * kPage + 14 + 2 * slot, end);
         }},
        {"table definition chain loops", [&](QByteArray& b) { putLe32(b, tdef + 4, static_cast<quint32>(userTdef_)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = intact_;
        c.damage(bytes);
        // Without this a reason left by the case before could pass for this one's.
        reason_.clear();
        EXPECT_EQ(openError(bytes), unrecognized());
        EXPECT_FALSE(reason_.isEmpty()) << "the refusal says why";
        EXPECT_FALSE(reason_.contains(QLatin1Char('\n')));
    }
    // Shows that the refusals above came from the damage and not from the path or the connection
    // string.
    EXPECT_EQ(openError(intact_), QString()) << "the intact file opens";
}

TEST_F(DamagedFileTest, BrokenLongValueChainsAreRefused)
{
    // Point every LVAL row's next pointer back at itself or out of the file.
    for (const quint32 target : {quint32{0}, quint32{0xFFFFFF00}}) {
        QByteArray bytes = intact_;
        for (qsizetype page = 0; page < bytes.size() / kPage; ++page) {
            const qsizetype at = page * kPage;
            if (bytes.mid(at + 4, 4) != "LVAL")
                continue;
            // Start of the page's row in slot 0, the one row changed here; its first four bytes
            // are the pointer.
            const unsigned start =
                (static_cast<unsigned char>(bytes[at + 14]) | static_cast<unsigned char>(bytes[at + 15]) << 8) & 0x1FFF;
            // Page 5 gets 0x500, which is slot 0 of page 5 itself, so following the chain would
            // never end.
            putLe32(bytes, at + start, target == 0 ? static_cast<quint32>(page << 8) : target);
        }
        EXPECT_EQ(openError(bytes), unrecognized());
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
        // Inverting all bits gives wild values; changing the lowest gives neighbours that still
        // look plausible, such as a count off by one.
        for (const char mask : {'\xFF', '\x01'}) {
            QByteArray bytes = intact_;
            bytes[at] = static_cast<char>(bytes[at] ^ mask);
            CountingSink sink;
            try {
                const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
                const auto size = static_cast<std::size_t>(bytes.size());
                // Straight to the reader, with no file or connection between, as every position
                // costs two full reads.
                ReadJetUserTables(data, size, sink, JetPagesInMemory(data, size));
                ++read;
            } catch (const JetReadError&) {
                ++refused;
            }
        }
    }
    // Both outcomes must occur, or the loop would prove nothing about one of them.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
