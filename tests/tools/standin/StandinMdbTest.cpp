// The committed stand-in database: what its generator and the Jet writer make
// today, byte for byte, and holding the documented rows, enciphered.

#include "StandinTestSupport.h"
#include "store/Unit_DESCrypt.h"
#include "system/CodePage.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <mdbtools.h>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char kContentKey[] = "614";
// Has to exceed the longest stored text, which is 15680 digits, for a memo to arrive whole.
constexpr int kBindSize = 65536;

struct MdbRow {
    int id = 0;
    QString title;
    std::optional<std::string> hex;  // nothing: NULL
};

// A file that cannot be opened looks like an empty one, so callers have to check for emptiness
// where it matters.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Table `data` through libmdb, in stored order. An empty memo reads as NULL;
// the stand-in stores no empty text.
std::vector<MdbRow> readDataTable(const QString& path)
{
    std::vector<MdbRow> rows;
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    // A database that cannot be opened gives no rows, which the row counts in the tests then
    // catch.
    if (!mdb)
        return rows;
    mdb_set_bind_size(mdb, kBindSize);
    char tableName[] = "data";
    // The catalog has to be read before a table can be looked up by name.
    MdbTableDef* table = mdb_read_catalog(mdb, MDB_TABLE) ? mdb_read_table_by_name(mdb, tableName, MDB_TABLE) : nullptr;
    if (table) {
        mdb_read_columns(table);
        mdb_rewind_table(table);
        // libmdb keeps the addresses bound below and writes each fetched row into them, so these
        // vectors must stay in place, unresized, until the loop ends. The extra byte leaves room
        // for a terminator.
        std::vector<std::vector<char>> values(3, std::vector<char>(kBindSize + 1));
        std::vector<int> lengths(3);
        // Bound columns are numbered from 1, the buffers from 0.
        for (int column = 0; column < 3; ++column)
            mdb_bind_column(table, column + 1, values[static_cast<std::size_t>(column)].data(),
                            &lengths[static_cast<std::size_t>(column)]);
        while (mdb_fetch_row(table)) {
            const auto text = [&](std::size_t column) {
                return std::string(values[column].data(), static_cast<std::size_t>(lengths[column]));
            };
            MdbRow row;
            row.id = std::stoi(text(0));
            row.title = QString::fromStdString(text(1));
            // A length of zero leaves hex without a value, since the length alone cannot tell NULL
            // from empty text.
            if (lengths[2] > 0)
                row.hex = text(2);
            rows.push_back(row);
        }
        mdb_free_tabledef(table);
    }
    mdb_close(mdb);
    return rows;
}

// Sets freshly generated source records beside the committed database, read both as bytes and as
// rows. All are loaded once and shared by the tests, which only read them.
class StandinMdb : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        const QString sourcePath = dir_->filePath(QStringLiteral("records.jsonl"));
        EXPECT_EQ(RunStandinSource({sourcePath}).exitCode, 0);
        source_ = new std::vector<SourceRecord>(ParseJsonLines(readFile(sourcePath)));
        committed_ = new QByteArray(readFile(QStringLiteral(KELVARO_STANDIN_MDB)));
        rows_ = new std::vector<MdbRow>(readDataTable(QStringLiteral(KELVARO_STANDIN_MDB)));
    }

    static void TearDownTestSuite()
    {
        delete rows_;
        delete committed_;
        delete source_;
        delete dir_;
    }

    static const std::vector<MdbRow>& rows() { return *rows_; }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline std::vector<SourceRecord>* source_ = nullptr;
    static inline QByteArray* committed_ = nullptr;
    static inline std::vector<MdbRow>* rows_ = nullptr;
};

TEST_F(StandinMdb, RegeneratingItGivesTheCommittedBytes)
{
    const QString regenerated = dir_->filePath(QStringLiteral("regenerated.mdb"));
    // The script gets the source generator, the writer and the target path, and so repeats the
    // whole build in the temporary directory.
    const ToolRun run = RunTool(QStringLiteral("sh"),
                                {QStringLiteral(KELVARO_STANDIN_MDB_SCRIPT), QStringLiteral(KELVARO_STANDIN_SOURCE),
                                 QStringLiteral(KELVARO_MKDB), regenerated});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Two unreadable files would both come back empty and compare equal, so the committed one must
    // have content.
    ASSERT_FALSE(committed_->isEmpty());
    EXPECT_TRUE(readFile(regenerated) == *committed_)
        << "resources/kelvaro-standin.mdb is stale: rebuild the target standin-mdb";
}

TEST_F(StandinMdb, IsWholeJetPages)
{
    EXPECT_EQ(committed_->size() % 4096, 0);
    // Also fails on an empty file, which would pass the size check above because 0 is a multiple
    // of 4096.
    EXPECT_EQ(committed_->mid(4, 15), QByteArray("Standard Jet DB"));
}

TEST_F(StandinMdb, RowsAreTheSourceRecordsInOrder)
{
    ASSERT_EQ(rows().size(), 1346u);
    // Both lists are indexed together below, so a difference in length has to end the test here.
    ASSERT_EQ(source_->size(), rows().size());
    for (std::size_t i = 0; i < rows().size(); ++i) {
        // Ids run without gaps from 21565 to 22910, and the lookup by id in the next test relies
        // on that.
        EXPECT_EQ(rows()[i].id, 21565 + static_cast<int>(i));
        EXPECT_EQ(rows()[i].id, (*source_)[i].id);
        EXPECT_EQ(rows()[i].title, (*source_)[i].title) << rows()[i].id;
    }
}

TEST_F(StandinMdb, KeepsTheFixedRows)
{
    // Turns an id into a position: 22677 is row 1112. An id out of range makes at() throw.
    const auto row = [](int id) { return rows().at(static_cast<std::size_t>(id - 21565)); };
    ASSERT_EQ(rows().size(), 1346u);
    EXPECT_EQ(row(22677).title, u"姓");
    EXPECT_FALSE(row(22713).hex);
    EXPECT_EQ(std::count_if(rows().begin(), rows().end(), [](const MdbRow& r) { return !r.hex; }), 1);
}

TEST_F(StandinMdb, EveryStoredTextDeciphersToItsSourceTextInGbk)
{
    ASSERT_EQ(source_->size(), rows().size());
    for (std::size_t i = 0; i < rows().size(); ++i) {
        const std::optional<QString>& text = (*source_)[i].text;
        // Has to stop the test on a mismatch, because hex is dereferenced below wherever the
        // source has text.
        ASSERT_EQ(rows()[i].hex.has_value(), text.has_value()) << rows()[i].id;
        if (text) {
            // Compared as encoded bytes, so a lossy decoding to QString cannot hide a difference.
            EXPECT_EQ(DecipherHexText(*rows()[i].hex, kContentKey), AnsiFromTextStrict(*text)) << rows()[i].id;
        }
    }
}

TEST_F(StandinMdb, StoredTextsAreUpperCaseHexOfWholeBlocksInTheShippedRange)
{
    const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]+$"));
    std::vector<std::size_t> digits;
    for (const MdbRow& row : rows()) {
        if (!row.hex)
            continue;
        EXPECT_TRUE(upperHex.match(QString::fromStdString(*row.hex)).hasMatch()) << row.id;
        // A cipher block of 8 bytes gives 16 hex digits.
        EXPECT_EQ(row.hex->size() % 16, 0u) << row.id;
        digits.push_back(row.hex->size());
    }
    // All 1346 rows but the one without text.
    ASSERT_EQ(digits.size(), 1345u);
    std::sort(digits.begin(), digits.end());
    // After sorting, the ends are the extremes: one block of 16 digits and 980 blocks of 16, or
    // 15680.
    EXPECT_EQ(digits.front(), 16u);
    EXPECT_EQ(digits.back(), 15680u);
    // 673 is more than half of 1345, so this says that the median length is at most 400 digits.
    EXPECT_GE(std::count_if(digits.begin(), digits.end(), [](std::size_t d) { return d <= 400; }), 673);
}

}  // namespace
