// Damaged database files: the provider refuses them with its error, and
// says why on one line.
#include "ado/ADODB.h"
#include "support/DamagedJetFile.h"
#include "support/QtPrinters.h"
#include "system/WrittenCopies.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <utility>

namespace {

class DamagedFileTest : public DamagedJetFile {
protected:
    // Opens bytes as the program does and returns the error text, or "" when
    // it opened; with readAll, every field of every row is read too.
    QString openError(const QByteArray& bytes, bool readAll = false)
    {
        const QString path = dir_.filePath(QStringLiteral("_.dll"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return QStringLiteral("cannot write the test file");
        file.close();
        TADOConnection connection;
        connection.SetConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False").arg(path));
        QuietStderr quiet;
        try {
            connection.Open();
            if (readAll)
                readEveryField(connection);
        } catch (const EDatabaseError& error) {
            reason_ = error.Reason();
            return error.Message();
        }
        return {};
    }

    static void readEveryField(TADOConnection& connection)
    {
        TADOQuery query;
        query.SetConnection(&connection);
        query.SQL().Add(QStringLiteral("Select * from data"));
        query.Open();
        for (int row = 0; row < query.RecordCount(); ++row) {
            for (int field = 0; field < query.FieldCount(); ++field)
                (void)query.ValueAsString(row, field);
        }
    }

    // Why the last refused open was refused, as the check found it.
    QString reason_;

    // Where the user table's first data page starts; 0 when it has none.
    qsizetype firstDataPage() const
    {
        for (qsizetype page = 1; page < intact_.size() / kPage; ++page)
            if (intact_.at(page * kPage) == 0x01 && le32(intact_, page * kPage + 4) == static_cast<quint32>(userTdef_))
                return page * kPage;
        return 0;
    }

    // The intact file with the second row's column count one no table has.
    QByteArray withSecondRowUnreadable(qsizetype dataPage) const
    {
        QByteArray bytes = intact_;
        putLe16(bytes, dataPage + static_cast<qsizetype>(le32(intact_, dataPage + 16) & 0x1FFF), 0xFFFF);
        return bytes;
    }

    QString unrecognized() const
    {
        return QStringLiteral("Unrecognized database format '%1'.").arg(dir_.filePath(QStringLiteral("_.dll")));
    }

    QTemporaryDir dir_;
};

// Each refusal says why; where the case gives a reason, in the words a user
// can act on.
TEST_F(DamagedFileTest, DamagedCopiesAreUnrecognized)
{
    const qsizetype tdef = userTdef_ * kPage;
    const quint32 usedMap = le32(intact_, tdef + 55);
    const qsizetype dataPage = firstDataPage();
    ASSERT_GT(dataPage, 0);
    const struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
        // Empty: any. The braces keep GCC quiet for rows that leave it out.
        // NOLINTNEXTLINE(readability-redundant-member-init)
        QString reason = {};
    } cases[] = {
        {"empty file", [](QByteArray& b) { b.clear(); }, QStringLiteral("the file is empty")},
        {"a few bytes", [](QByteArray& b) { b.truncate(100); }},
        {"not whole pages", [](QByteArray& b) { b.chop(1); }, QStringLiteral("size is not a whole number of pages")},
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
             const qsizetype start = (static_cast<unsigned char>(b[page * kPage + 14 + 2 * slot])
                                      | static_cast<unsigned char>(b[page * kPage + 15 + 2 * slot]) << 8)
                                     & 0x1FFF;
             putLe32(b, page * kPage + start + 1, 0x7FFFFF00);  // first page of the bitmap
         }},
        {"usage map row empty",
         [&](QByteArray& b) {
             const qsizetype page = usedMap >> 8;
             const qsizetype slot = usedMap & 0xFF;
             const unsigned end = slot == 0 ? 4096
                                            : (static_cast<unsigned char>(b[page * kPage + 12 + 2 * slot])
                                               | static_cast<unsigned char>(b[page * kPage + 13 + 2 * slot]) << 8)
                                                  & 0x1FFF;
             putLe16(b, page * kPage + 14 + 2 * slot, end);
         }},
        {"table definition chain loops", [&](QByteArray& b) { putLe32(b, tdef + 4, static_cast<quint32>(userTdef_)); }},
        {"one page", [](QByteArray& b) { b.truncate(kPage); },
         QStringLiteral("too short for a database: 1 of at least 3 pages")},
        {"a data page zeroed", [&](QByteArray& b) { b.replace(dataPage, kPage, QByteArray(kPage, '\0')); },
         QStringLiteral("table 'data': its definition counts 7 rows, 0 read")},
        {"one row more in the definition", [&](QByteArray& b) { putLe32(b, tdef + 16, 8); },
         QStringLiteral("table 'data': its definition counts 8 rows, 7 read")},
        {"a row slot past the page", [&](QByteArray& b) { putLe16(b, dataPage + 14 + 2, 0x1FF0); },
         QStringLiteral("table definition on page %1: data page %2: row slot 1 lies outside the room its rows have "
                        "(out of order, overlapping or past the slots)")
             .arg(userTdef_)
             .arg(dataPage / kPage)},
        {"row slots out of order", [&](QByteArray& b) { putLe16(b, dataPage + 14 + 4, 0x0FFF); },
         QStringLiteral("table definition on page %1: data page %2: row slot 2 lies outside the room its rows have "
                        "(out of order, overlapping or past the slots)")
             .arg(userTdef_)
             .arg(dataPage / kPage)},
        {"more row slots than the page holds", [&](QByteArray& b) { putLe16(b, dataPage + 12, 4000); },
         QStringLiteral("table definition on page %1: data page %2 counts 4000 row slots, more than the page holds")
             .arg(userTdef_)
             .arg(dataPage / kPage)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = intact_;
        c.damage(bytes);
        reason_.clear();
        EXPECT_EQ(openError(bytes), unrecognized());
        EXPECT_FALSE(reason_.isEmpty()) << "the refusal says why";
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(reason_, c.reason);
        }
        EXPECT_FALSE(reason_.contains(QLatin1Char('\n')));
    }
    EXPECT_EQ(openError(intact_), QString()) << "the intact file opens";
}

// Long values are read when first asked for, and checked then: the file opens,
// and reading the texts fails with the reason, never giving less of a text.
TEST_F(DamagedFileTest, BrokenLongValueChainsAreRefusedWhenRead)
{
    EXPECT_EQ(openError(intact_, true), QString());
    // Point every LVAL row's next pointer back at itself or out of the file.
    for (const quint32 target : {quint32{0}, quint32{0xFFFFFF00}}) {
        QByteArray bytes = intact_;
        for (qsizetype page = 0; page < bytes.size() / kPage; ++page) {
            const qsizetype at = page * kPage;
            if (bytes.mid(at + 4, 4) != "LVAL")
                continue;
            const unsigned start =
                (static_cast<unsigned char>(bytes[at + 14]) | static_cast<unsigned char>(bytes[at + 15]) << 8) & 0x1FFF;
            putLe32(bytes, at + start, target == 0 ? static_cast<quint32>(page << 8) : target);
        }
        EXPECT_EQ(openError(bytes), QString());
        // The first row read whose long value is damaged, named.
        const QString error = openError(bytes, true);
        EXPECT_TRUE(error.startsWith(QStringLiteral("The database is damaged: data row "))
                    && error.endsWith(QStringLiteral(": long value damaged")))
            << error.toStdString();
    }
}

// A row that cannot be read fails alone: the statement goes on past it, every
// read of its cells says why, and the rows after it read as stored.
TEST_F(DamagedFileTest, AnUnreadableRowFailsAloneAtEveryReadOfIt)
{
    const qsizetype dataPage = firstDataPage();
    ASSERT_GT(dataPage, 0);
    ASSERT_EQ(openError(withSecondRowUnreadable(dataPage)), QString());

    const QString path = dir_.filePath(QStringLiteral("_.dll"));
    TADOConnection connection;
    connection.SetConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(path));
    TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add(QStringLiteral("Select * from data"));
    QuietStderr quiet;
    query.Open();
    ASSERT_GE(query.RecordCount(), 3);
    const QString why =
        QStringLiteral(
            "The database is damaged: data row 2: page %1, slot 1: row counts 65535 columns, its table at most 3")
            .arg(dataPage / kPage);
    for (int again = 0; again < 2; ++again) {
        for (int field = 0; field < query.FieldCount(); ++field) {
            try {
                (void)query.ValueAsString(1, field);
                ADD_FAILURE() << "field " << field << " of the damaged row read";
            } catch (const EDatabaseError& error) {
                EXPECT_EQ(error.Message(), why);
            }
        }
    }
    for (int row = 2; row < query.RecordCount(); ++row)
        EXPECT_FALSE(query.ValueAsString(row, 0).isEmpty()) << "row " << row;
    EXPECT_EQ(connection.DamageMet(), QStringList{why.mid(why.indexOf(QStringLiteral("data row")))}) << "once";
    EXPECT_GE(connection.DamagedReads(), static_cast<std::size_t>(query.FieldCount()));
}

// The check of every row beside the statements, on a thread of its own,
// finds what a statement would meet; a close while it runs ends it, and
// nothing is told after.
TEST_F(DamagedFileTest, TheCheckAsideFindsAnUnreadableRowOnAnotherThread)
{
    const qsizetype dataPage = firstDataPage();
    ASSERT_GT(dataPage, 0);
    ASSERT_EQ(openError(withSecondRowUnreadable(dataPage)), QString());
    TADOConnection connection;
    connection.SetConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(dir_.filePath(QStringLiteral("_.dll"))));
    QuietStderr quiet;
    connection.CheckEveryRowAside([](const TADOConnection::RowCheck&) { ADD_FAILURE() << "told while closed"; });
    connection.Open();

    std::promise<std::pair<std::thread::id, TADOConnection::RowCheck>> told;
    const auto tell = [&](const TADOConnection::RowCheck& check) {
        told.set_value({std::this_thread::get_id(), check});
    };
    connection.CheckEveryRowAside(tell);
    std::future<std::pair<std::thread::id, TADOConnection::RowCheck>> result = told.get_future();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const auto [thread, check] = result.get();
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(check.rows, 7);
    ASSERT_EQ(check.damage.size(), 1U);
    EXPECT_EQ(check.damage[0].Place(),
              QStringLiteral("data row 2: page %1, slot 1: row counts 65535 columns, its table at most 3")
                  .arg(dataPage / kPage));
    EXPECT_EQ(connection.CheckEveryRow().damage.size(), 1U) << "the same, on the caller's thread";

    // A second check while the first runs ends the first; each tells at most once.
    std::atomic<int> told1{0};
    std::atomic<int> told2{0};
    connection.CheckEveryRowAside([&](const TADOConnection::RowCheck&) { ++told1; });
    connection.CheckEveryRowAside([&](const TADOConnection::RowCheck&) { ++told2; });
    connection.Close();
    EXPECT_LE(told1.load(), 1);
    EXPECT_LE(told2.load(), 1);
}

// A file the program wrote is its own: a page of it changed from outside
// since, in a place its checks would pass (an unused byte of the table's
// definition, a character of a long text), is refused, at open or when what
// it holds is read, never read as other values. A file the program did not
// write reads as it stands.
TEST_F(DamagedFileTest, AWrittenFilesPageChangedFromOutsideIsRefused)
{
    qsizetype longValuePage = 0;
    for (qsizetype page = 1; page < intact_.size() / kPage && longValuePage == 0; ++page) {
        if (intact_.mid(page * kPage + 4, 4) == "LVAL")
            longValuePage = page;
    }
    ASSERT_GT(longValuePage, 0);
    const qsizetype longText = longValuePage * kPage + (le32(intact_, longValuePage * kPage + 14) & 0x1FFF) + 8;
    const qsizetype tdefSpare = userTdef_ * kPage + 32;
    const QString path = dir_.filePath(QStringLiteral("_.dll"));
    const QString differs = QStringLiteral("page %1 differs from what the program wrote");
    const auto change = [&](qsizetype at) {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) && file.seek(at) && file.write("\x01", 1) == 1;
    };
    const auto connect = [&](TADOConnection& connection) {
        connection.SetConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(path));
    };
    const auto everyValue = [&] {
        TADOConnection connection;
        connect(connection);
        TADOQuery query;
        query.SetConnection(&connection);
        query.SQL().Add(QStringLiteral("Select * from data"));
        query.Open();
        QStringList values;
        for (int row = 0; row < query.RecordCount(); ++row)
            for (int field = 0; field < query.FieldCount(); ++field)
                values << query.ValueAsString(row, field);
        return values;
    };
    ASSERT_EQ(openError(intact_), QString());
    const QStringList intactValues = everyValue();
    QuietStderr quiet;
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written ? "written by the program" : "not written by it");
        ASSERT_EQ(openError(intact_), QString());
        if (written)
            NoteWrittenCopy(path, {reinterpret_cast<const unsigned char*>(intact_.constData()),
                                   static_cast<std::size_t>(intact_.size())});
        ASSERT_TRUE(change(tdefSpare));
        try {
            TADOConnection connection;
            connect(connection);
            connection.Open();
            EXPECT_FALSE(written) << "opened";
        } catch (const EDatabaseError& error) {
            EXPECT_TRUE(written) << error.Message().toStdString();
            EXPECT_EQ(error.Reason(), differs.arg(userTdef_));
        }

        ASSERT_EQ(openError(intact_), QString());
        ASSERT_TRUE(change(longText));
        try {
            const QStringList values = everyValue();
            EXPECT_FALSE(written) << "read as other values";
            EXPECT_NE(values, intactValues) << "the change is in a text";
        } catch (const EDatabaseError& error) {
            EXPECT_TRUE(written) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().endsWith(differs.arg(longValuePage))) << error.Message().toStdString();
        }
        ForgetWrittenCopy(path);
    }
}

}  // namespace
