// kelvaro-dump: a database's records back as a kelvaro-mkdb source, and the
// round trip dump -> mkdb -> dump.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <string>
#include <unistd.h>

#include "MdbRead.h"
#include "ToolRun.h"
#include "store/Unit_DESCrypt.h"
#include "system/CodePage.h"

namespace {

// Compared whole with standard error when the command line is refused, and with the start of
// standard output for --help, so a change to the tool's options or spacing has to be repeated
// here.
const QString kUsageText = QStringLiteral("usage: kelvaro-dump [--key K] [--search TERM] DATABASE.mdb [OUT.jsonl]\n"
                                          "       kelvaro-dump --check DATABASE.mdb\n");

using testtool::ProcessResult;
using testtool::run;

// DUMP_PATH has to be a string literal, because QStringLiteral joins a prefix to it when
// compiling; MKDB_PATH and the database paths below are used in the same way.
ProcessResult dump(const QStringList& args)
{
    return run(QStringLiteral(DUMP_PATH), args);
}

// True only when every byte was accepted. The QFile is closed on return, which flushes its buffer,
// so a tool started afterwards finds the content on disk.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, so a caller that depends on the content has to
// check for that, as the damaged-row test does by asserting that its bytes are not empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A line that is not a JSON object gives an empty object: contains() is then false and toInt()
// gives 0, so a broken line fails the comparison that follows instead of stopping the test here.
QJsonObject parsed(const QString& line)
{
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

// Drops just the one empty piece after the final newline: "a\nb\n" gives two lines, and "a\n\n"
// gives "a" and an empty line, so a stray blank line still shows up in the counts. Empty text
// gives no lines.
QStringList lines(const QString& text)
{
    QStringList out = text.split(QLatin1Char('\n'));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// 内容 of every row as stored: null, or the text's UTF-16 units.
std::vector<std::optional<std::u16string>> contents(const QString& mdb)
{
    std::vector<std::optional<std::u16string>> out;
    // Index 2 is the third column, 内容. NULL becomes an empty optional, so that it never compares
    // equal to an empty text.
    for (const auto& row : testmdb::readTable(mdb.toStdString(), "data").rows) {
        if (row.at(2).null)
            out.emplace_back();
        else
            out.emplace_back(testmdb::decodeJetText(row.at(2).raw));
    }
    return out;
}

// Dumps the database, builds a new one from the dump and dumps that: the two
// dumps and every row's 内容 must agree. Returns the first dump.
QString expectRoundTrip(const QString& mdb)
{
    // The checks are EXPECT and not ASSERT because ASSERT returns without a value and so works
    // only in void functions. The later steps therefore run even after a failed one, and the first
    // failure reported is the one to look at.
    QTemporaryDir dir;
    const ProcessResult first = dump({mdb});
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QString source = dir.filePath("dumped.jsonl");
    const QString rebuilt = dir.filePath("rebuilt.mdb");
    // The dump goes to kelvaro-mkdb unedited, which also proves that everything the dump prints is
    // valid input there, the "stored" rows included.
    EXPECT_TRUE(writeFile(source, first.out.toUtf8()));
    const ProcessResult made = run(QStringLiteral(MKDB_PATH), {source, rebuilt});
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    const ProcessResult second = dump({rebuilt});
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    // The comparison is made inside EXPECT_TRUE because EXPECT_EQ would print both dumps in full
    // when they differ.
    EXPECT_TRUE(second.out == first.out) << "the dump of the rebuilt database differs";
    // Equal dumps are not enough: a loss that the dump makes both times would cancel out. This
    // reads the two databases through libmdb instead, past the dump tool.
    EXPECT_TRUE(contents(rebuilt) == contents(mdb)) << "内容 differs after the rebuild";
    return first.out;
}

TEST(DumpRoundTrip, StandIn)
{
    const QString out = expectRoundTrip(QStringLiteral(STANDIN_MDB));
    // A dump that printed nothing would agree with itself after the rebuild, so the row count and
    // the first id pin down that the records were really there.
    EXPECT_EQ(lines(out).size(), 1346);
    EXPECT_EQ(parsed(lines(out).first()).value("id").toInt(), 21565);
}

// One row of every kind the dump must keep as stored digits, beside regular ones.
TEST(DumpRoundTrip, IrregularStoredTexts)
{
    // Gives the digits as the database stores them: the text in code page 936, enciphered and
    // written as hex. The default key is the one the dump uses when no --key is given, so only a
    // row made with a different key fails to decipher.
    const auto enciphered = [](const QString& text, const std::string& key = "614") {
        return EncipherToHexText(AnsiFromText(text), key);
    };
    // The length is passed because the constructor from a C string would stop at the zero byte,
    // and that byte would never reach the cipher.
    const std::string zeroInside = EncipherToHexText(std::string("沈姓\0尾巴", 11), "614");
    // The zero bytes are enciphered apart and their digits appended, so they come after digits
    // that already make a complete text.
    const std::string zerosAfter = enciphered(QStringLiteral("沈姓")) + EncipherToHexText(std::string(8, '\0'), "614");
    // A map hands out its ids in ascending order, which kelvaro-mkdb demands of its source. They
    // start at 4 because the three regular rows take 1 to 3.
    const std::map<int, std::string> stored{
        {4, "0123456789ABCDEFGH"},                         // not hex
        {5, enciphered(QStringLiteral("奇数")) + "A"},     // an odd digit count
        {6, enciphered(QStringLiteral("错钥匙"), "999")},  // another key
        {7, zeroInside},                                   // a zero byte inside
        {8, zerosAfter},                                   // a whole block past the text
        {9, QString::fromStdString(enciphered(QStringLiteral("小写"))).toLower().toStdString()},
        {10, enciphered(QStringLiteral("尾")) + " "},  // a trailing space
        {11, EncipherToHexText("\x81\x20", "614")},    // bytes code page 936 cannot read
    };
    // The regular rows cover the three forms of "text": a value, an empty one and null. The last
    // two must stay apart through the whole round trip.
    QByteArray source = "{\"id\": 1, \"title\": \"正\", \"text\": \"王姓<br>第二行\"}\n"
                        "{\"id\": 2, \"title\": \"空\", \"text\": \"\"}\n"
                        "{\"id\": 3, \"title\": \"无\", \"text\": null}\n";
    // These rows use "stored", whose digits go in as they are. With "text" kelvaro-mkdb would do
    // the enciphering itself and could not produce such rows.
    for (const auto& [id, digits] : stored)
        source += "{\"id\": " + QByteArray::number(id) + ", \"title\": \"异\", \"stored\": \""
                  + QByteArray::fromStdString(digits) + "\"}\n";
    QTemporaryDir dir;
    const QString mdb = dir.filePath("irregular.mdb");
    ASSERT_TRUE(writeFile(dir.filePath("src.jsonl"), source));
    ASSERT_EQ(run(QStringLiteral(MKDB_PATH), {dir.filePath("src.jsonl"), mdb}).exitCode, 0);

    const QString out = expectRoundTrip(mdb);
    const QStringList rows = lines(out);
    ASSERT_EQ(rows.size(), 11);
    // Whole lines are compared here, not parsed values, so field order, spacing and the unescaped
    // Chinese characters are part of the check.
    EXPECT_EQ(rows[0], QStringLiteral("{\"id\": 1, \"title\": \"正\", \"text\": \"王姓<br>第二行\"}"));
    EXPECT_EQ(rows[1], QStringLiteral("{\"id\": 2, \"title\": \"空\", \"text\": \"\"}"));
    EXPECT_EQ(rows[2], QStringLiteral("{\"id\": 3, \"title\": \"无\", \"text\": null}"));
    // From index 3 on come the ids 4 to 11. Their digits must match exactly, including the lower
    // case of id 9 and the trailing space of id 10, since a tidied value would rebuild a different
    // database.
    for (int i = 3; i < rows.size(); ++i) {
        const QJsonObject row = parsed(rows[i]);
        SCOPED_TRACE(row.value("id").toInt());
        EXPECT_FALSE(row.contains("text"));
        EXPECT_EQ(row.value("stored").toString().toStdString(), stored.at(row.value("id").toInt()));
    }
    // The three regular rows and the eight irregular ones make the 11.
    EXPECT_TRUE(dump({mdb}).err.contains(QStringLiteral("11 rows, 8 kept as stored")));
}

// The file an independent writer made: each row as its description there says.
TEST(DumpRoundTrip, IndependentDatabase)
{
    QFile json(QStringLiteral(INDEPENDENT_JSON));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    // Rows are paired with the array by position, so the description has to list them in the order
    // in which the dump prints them; the id comparison in the loop catches a shift.
    const QJsonArray expected = QJsonDocument::fromJson(json.readAll()).array();
    const QStringList rows = lines(expectRoundTrip(QStringLiteral(INDEPENDENT_MDB)));
    ASSERT_EQ(rows.size(), expected.size());
    // The rows that decipher under the default key. Of the 12 rows these are 5, one is NULL and
    // the other 6 are kept as stored, the number the next test expects in the report.
    const std::set<int> deciphered{101, 102, 103, 108, 109};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject want = expected[i].toObject();
        const QJsonObject got = parsed(rows[i]);
        const int id = want.value("id").toInt();
        SCOPED_TRACE(id);
        EXPECT_EQ(got.value("id").toInt(), id);
        EXPECT_EQ(got.value("title").toString(), want.value("title").toString());
        // NULL is handled before the other two kinds, because such a row has neither digits nor
        // text to compare.
        if (want.value("content").isNull()) {
            EXPECT_TRUE(got.contains("text") && got.value("text").isNull());
        } else if (deciphered.contains(id)) {
            // The expected text comes from the description's plain bytes, read as code page 936,
            // and not from deciphering, so a fault in the cipher cannot hide on both sides.
            const QString text =
                TextFromAnsi(QByteArray::fromHex(want.value("plain_hex").toString().toLatin1()).toStdString());
            EXPECT_EQ(got.value("text").toString(), text);
            // Compares two fields of the description with each other: "shown" is the text without
            // its line break marks.
            EXPECT_EQ(QString(text).remove(QStringLiteral("<br>")), want.value("shown").toString());
        } else {
            EXPECT_FALSE(got.contains("text"));
            EXPECT_EQ(got.value("stored").toString(), want.value("content").toString());
        }
    }
}

TEST(Dump, WritesTheOutputFileAndReports)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.jsonl");
    const ProcessResult r = dump({QStringLiteral(INDEPENDENT_MDB), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With an output file named, standard output stays empty. The report goes to standard error,
    // so it cannot mix with the records when they are printed instead.
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, QStringLiteral("kelvaro-dump: %1: 12 rows, 6 kept as stored\n").arg(INDEPENDENT_MDB));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(lines(QString::fromUtf8(f.readAll())).size(), 12);
}

TEST(Dump, KeyOptionDeciphersUnderThatKey)
{
    // The index is the position of the row: 4 is id 105 and 0 is id 101. The second is enciphered
    // under the default key, so under "999" it is no longer readable text and falls back to its
    // stored digits.
    const QStringList rows = lines(dump({"--key", "999", QStringLiteral(INDEPENDENT_MDB)}).out);
    ASSERT_EQ(rows.size(), 12);
    EXPECT_TRUE(parsed(rows[4]).contains("text")) << rows[4].toStdString();  // 105, enciphered under "999"
    EXPECT_TRUE(parsed(rows[0]).contains("stored")) << rows[0].toStdString();
}

TEST(Dump, ErrorsNameTheFileAndLeaveNoOutput)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath("damaged.mdb");
    // Three zeroed pages are just long enough to get past the length check, so this file fails on
    // its missing signature.
    ASSERT_TRUE(writeFile(damaged, QByteArray(qsizetype{3} * 4096, '\0')));
    const QString empty = dir.filePath("empty.mdb");
    ASSERT_TRUE(writeFile(empty, {}));
    const QString onePage = dir.filePath("one-page.mdb");
    // The first page of a real database: its start is in order, and only the length is wrong. The
    // message counts it as 1 page of at least 3.
    ASSERT_TRUE(writeFile(onePage, readFile(QStringLiteral(INDEPENDENT_MDB)).left(4096)));
    const QString link = dir.filePath("link.mdb");
    ASSERT_TRUE(QFile::link(QStringLiteral(INDEPENDENT_MDB), link));
    const QString folder = dir.filePath("folder.mdb");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.mdb"));
    // The path appears twice in the message, and arg() replaces both places marked %1 at once.
    const QString unrecognized = QStringLiteral("kelvaro-dump: %1: Unrecognized database format '%1'. (%2)\n");
    // Exit code 1 stands for a database that cannot be read and 2 for a command line that is
    // refused, an unusable key included. The messages are compared whole, so each one must name
    // the file or option it is about.
    const struct {
        QStringList args;
        int exitCode;
        QString err;
    } cases[] = {
        {{damaged, dir.filePath("out.jsonl")},
         1,
         QStringLiteral("kelvaro-dump: %1: Unrecognized database format '%1'. (no Jet signature)\n").arg(damaged)},
        {{dir.filePath("missing.mdb")},
         1,
         QStringLiteral("kelvaro-dump: %1: Could not find file '%1'.\n").arg(dir.filePath("missing.mdb"))},
        {{}, 2, kUsageText},
        {{"a", "b", "c"}, 2, kUsageText},
        {{empty}, 1, unrecognized.arg(empty, "the file is empty")},
        {{onePage}, 1, unrecognized.arg(onePage, "too short for a database: 1 of at least 3 pages")},
        {{link},
         1,
         QStringLiteral("kelvaro-dump: %1: Could not open file '%1': a symbolic link, which the provider does not "
                        "follow; name the file itself\n")
             .arg(link)},
        {{folder}, 1, QStringLiteral("kelvaro-dump: %1: Could not open file '%1': not a regular file\n").arg(folder)},
        {{"--key", QStringLiteral("键😀"), QStringLiteral(INDEPENDENT_MDB)},
         2,
         QStringLiteral("kelvaro-dump: --key: the key has a character that code page 936 cannot hold (U+1F600)\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProcessResult r = dump(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.err);
    }
    // out.jsonl must be missing from this list. Hidden files are included so that a leftover
    // temporary file would show as well; folder.mdb does not appear because it is a directory,
    // while a link to a file counts as a file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"damaged.mdb", "empty.mdb", "link.mdb", "one-page.mdb"}));
}

// mdb with one row of its records table made unreadable: the column count of
// the fourth row of the table's first data page set to one no table has.
// Nothing where the file has no such row.
QByteArray WithUnreadableRow(const QByteArray& mdb, int tableRows, int* page)
{
    constexpr qsizetype kPage = 4096;
    // Little-endian, as the format stores its numbers. The casts matter where char is signed: a
    // byte of 0xFF would otherwise become -1 and set all the higher bits.
    const auto u16 = [&](qsizetype at) {
        return static_cast<unsigned char>(mdb[at]) | static_cast<unsigned char>(mdb[at + 1]) << 8;
    };
    const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    // A data page starts with the byte 1, has its table's definition page at offset 4 and its row
    // count at offset 12. Adding the counts up per table first allows the table to be recognized
    // by its total, even when its rows are spread over several pages.
    std::map<int, int> rowsOf;  // data pages' rows by their table's definition page
    for (qsizetype p = 0; p + kPage <= mdb.size(); p += kPage)
        if (mdb[p] == 1)
            rowsOf[u32(p + 4)] += u16(p + 12);
    for (qsizetype p = 0; p + kPage <= mdb.size(); p += kPage) {
        // The table is known only by its total of rows, so tableRows must be a total that no other
        // table in the file shares; otherwise the wrong one could be damaged. Pages with fewer
        // than four rows are passed over.
        if (mdb[p] != 1 || rowsOf[u32(p + 4)] != tableRows || u16(p + 12) < 4)
            continue;
        QByteArray damaged = mdb;
        // Each slot takes two bytes from offset 14 on, so the fourth one, slot 3 in the tool's
        // message, is at offset 20.
        constexpr qsizetype kFourthSlot = 14 + 2 * 3;  // the row offsets follow the page header
        // The low 13 bits of a slot are the row's offset within the page. The bits above them are
        // flags and would move the position out of the page.
        const qsizetype row = p + (u16(p + kFourthSlot) & 0x1FFF);
        // A row begins with its column count in two bytes. Both set to 0xFF give the 65535 that
        // the tool's message must report.
        damaged[row] = '\xFF';
        damaged[row + 1] = '\xFF';
        *page = static_cast<int>(p / kPage);
        return damaged;
    }
    return {};
}

TEST(DumpCheck, ListsEachDamagedRowAndFailsOnlyThen)
{
    // The undamaged database goes first, to show that the check succeeds and prints no row when
    // there is nothing to report.
    const ProcessResult sound = dump({"--check", QStringLiteral(INDEPENDENT_MDB)});
    EXPECT_EQ(sound.exitCode, 0) << sound.err.toStdString();
    EXPECT_EQ(sound.out, QString());
    EXPECT_EQ(sound.err, QStringLiteral("kelvaro-dump: %1: 12 rows, 0 damaged\n").arg(INDEPENDENT_MDB));

    QTemporaryDir dir;
    const QString damaged = dir.filePath("damaged.mdb");
    int page = 0;
    // 12 is the row total of the records table, by which the helper finds it. The page it damaged
    // comes back through the pointer and goes into the expected messages.
    const QByteArray bytes = WithUnreadableRow(readFile(QStringLiteral(INDEPENDENT_MDB)), 12, &page);
    ASSERT_FALSE(bytes.isEmpty()) << "no data page of the records with four rows";
    ASSERT_TRUE(writeFile(damaged, bytes));
    const ProcessResult found = dump({"--check", damaged});
    EXPECT_EQ(found.exitCode, 1);
    EXPECT_EQ(found.out,
              QStringLiteral("data row 4: page %1, slot 3: row counts 65535 columns, its table at most 3\n").arg(page));
    // Only the end is compared, so other lines may come before the summary on standard error. A
    // damaged row is still counted among the 12.
    EXPECT_TRUE(found.err.endsWith(QStringLiteral("kelvaro-dump: %1: 12 rows, 1 damaged\n").arg(damaged)))
        << found.err.toStdString();

    // The search goes on past the row, and fails rather than leave it out.
    const ProcessResult search = dump({"--search", QStringLiteral("陈"), damaged});
    EXPECT_EQ(search.exitCode, 1);
    // Both values go into a single arg() call, which takes strings only, hence the conversion of
    // the page. Replacing them together also keeps a % in the path from being taken for a marker.
    EXPECT_TRUE(search.err.endsWith(QStringLiteral("kelvaro-dump: %1: The database is damaged: data row 4: page %2, "
                                                   "slot 3: row counts 65535 columns, its table at most 3\n")
                                        .arg(damaged, QString::number(page))))
        << search.err.toStdString();

    // Nothing but the one database; no output file.
    for (const QStringList& args : {QStringList{"--check"}, QStringList{"--check", damaged, "out.jsonl"},
                                    QStringList{"--check", "--key", "1", damaged}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ProcessResult r = dump(args);
        EXPECT_EQ(r.exitCode, 2);
        // The damaged file would give exit code 1 if it were checked; 2 with the usage shows that
        // the command line itself was refused.
        EXPECT_EQ(r.err, kUsageText);
    }
}

TEST(Dump, HelpPrintsTheUsageAndSucceeds)
{
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const ProcessResult r = dump({option});
        EXPECT_EQ(r.exitCode, 0);
        // Help that was asked for goes to standard output with exit code 0, unlike the usage after
        // a mistake. Only its start is compared, since the help may go on after the usage.
        EXPECT_TRUE(r.out.startsWith(kUsageText)) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("--search TERM")));
        EXPECT_EQ(r.err, QString());
    }
}

// The output named as the database, by any of its names, would replace it.
TEST(Dump, RefusesToWriteOverTheDatabase)
{
    QTemporaryDir dir;
    const QString database = dir.filePath("data.mdb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(INDEPENDENT_MDB), database));
    // The path sub/../data.mdb resolves only when sub exists.
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    // A hard link is an equal second name of the same file: resolving paths cannot reveal it, so
    // the tool has to compare the files themselves.
    ASSERT_EQ(::link(QFile::encodeName(database).constData(), QFile::encodeName(dir.filePath("hard.mdb")).constData()),
              0);
    const QByteArray before = readFile(database);
    for (const QString& output : {database, dir.filePath("sub/../data.mdb"), dir.filePath("hard.mdb")}) {
        SCOPED_TRACE(output.toStdString());
        const ProcessResult r = dump({database, output});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, QStringLiteral("kelvaro-dump: %1 is the database %2 itself; writing it would destroy the "
                                        "database\n")
                             .arg(output, database));
    }
    // The redirection appends because with a single > the shell would empty the database before
    // the tool even starts. exec puts the tool in the shell's place, so the exit code is the
    // tool's own.
    const ProcessResult appended =
        testtool::runScript(QStringLiteral("exec \"$1\" \"$2\" >> \"$2\""), {QStringLiteral(DUMP_PATH), database});
    EXPECT_EQ(appended.exitCode, 2);
    EXPECT_TRUE(appended.err.contains(QStringLiteral("standard output is the database"))) << appended.err.toStdString();
    // Read once after all four attempts, so it covers the three named outputs and the redirection
    // alike.
    EXPECT_EQ(readFile(database), before);
}

// A write that fails ends the dump with its reason, and no part of the
// output stays behind.
TEST(Dump, AFailedWriteSaysWhyAndLeavesNoOutput)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.jsonl");
    // The limit has to be smaller than this database's dump, so that the write fails partway and
    // there is a partial file to clean up.
    const ProcessResult limited = testtool::runWithFileLimit(QStringLiteral(DUMP_PATH), {STANDIN_MDB, out});
    EXPECT_EQ(limited.exitCode, 1);
    EXPECT_EQ(limited.err, QStringLiteral("kelvaro-dump: %1: File too large\n").arg(out));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // /dev/full can be opened, but writing to it fails for lack of space. Output is often
    // buffered, so a tool that did not check its last flush would report success here.
    const ProcessResult device = dump({STANDIN_MDB, "/dev/full"});
    EXPECT_EQ(device.exitCode, 1);
    EXPECT_EQ(device.err, QStringLiteral("kelvaro-dump: /dev/full: No space left on device\n"));
    // The same failure through a redirection: the tool knows no file name in this case and has to
    // name standard output instead.
    const ProcessResult redirected =
        testtool::runScript(QStringLiteral("exec \"$1\" \"$2\" > /dev/full"), {DUMP_PATH, STANDIN_MDB});
    EXPECT_EQ(redirected.exitCode, 1);
    EXPECT_EQ(redirected.err, QStringLiteral("kelvaro-dump: standard output: No space left on device\n"));
}

}  // namespace
