// kelvaro-mkdb as a command-line tool, and its output read by the Debian tools
// mdb-ver, mdb-schema and mdb-export.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include "CaseName.h"
#include "MdbRead.h"
#include "Source.h"
#include "ToolRun.h"
#include "store/Unit_DESCrypt.h"
#include "system/CodePage.h"

namespace {

using testtool::ProcessResult;
using testtool::run;

ProcessResult mkdb(const QStringList& args)
{
    return run(QStringLiteral(MKDB_PATH), args);
}

TEST(MdbTools, VersionIsJet4)
{
    EXPECT_EQ(run("mdb-ver", {EDGE_MDB}).out.trimmed(), "JET4");
}

TEST(MdbTools, SchemaShowsTheTypesAndThePrimaryKey)
{
    // Two forms of the schema are needed: the default one shows the Access types and the title's
    // limit of 50, the mysql one the automatic numbering and the primary key.
    const QString access = run("mdb-schema", {"-T", "data", EDGE_MDB}).out;
    EXPECT_TRUE(access.contains(QStringLiteral("[编号]\t\t\tLong Integer"))) << access.toStdString();
    EXPECT_TRUE(access.contains(QStringLiteral("[标题]\t\t\tText (50)"))) << access.toStdString();
    EXPECT_TRUE(access.contains(QStringLiteral("[内容]\t\t\tMemo/Hyperlink"))) << access.toStdString();
    const QString mysql = run("mdb-schema", {"--indexes", "-T", "data", EDGE_MDB, "mysql"}).out;
    EXPECT_TRUE(mysql.contains(QStringLiteral("`编号`\t\t\tint not null auto_increment unique")))
        << mysql.toStdString();
    EXPECT_TRUE(mysql.contains(QStringLiteral("ADD PRIMARY KEY (`编号`)"))) << mysql.toStdString();
}

// Text through libmdb's own conversion: characters outside the BMP come out as
// "??", and NULL prints like the empty string.
QString throughLibmdbText(const QString& s)
{
    // Works on UTF-16 units, so a character outside the BMP, being two surrogates, gives two
    // question marks.
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i)
        out += s[i].isSurrogate() ? QChar(u'?') : s[i];
    return out;
}

TEST(MdbTools, ExportGivesTheSourceValues)
{
    // The control characters 1F and 1E separate fields and rows, since texts may contain commas or
    // line breaks. -H leaves out the header line and -Q the quotes, so that each field comes out
    // bare.
    const ProcessResult r = run("mdb-export", {"-H", "-Q", "-d", "\x1f", "-R", "\x1e", EDGE_MDB, "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines = r.out.split(QChar(0x1e));
    if (lines.last().isEmpty())
        lines.removeLast();
    const auto expected = testsource::expectedRecords(EDGE_SOURCE, "614");
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QStringList f = lines[static_cast<qsizetype>(i)].split(QChar(0x1f));
        ASSERT_EQ(f.size(), 3);
        EXPECT_EQ(f[0].toInt(), expected[i].id);
        EXPECT_EQ(f[1], throughLibmdbText(expected[i].title));
        // A NULL is expected as an empty field here; that NULL and "" differ in the file cannot be
        // seen through this tool.
        EXPECT_EQ(f[2].toStdString(), expected[i].stored.value_or(""));
    }
}

TEST(Mkdb, KeyOptionEnciphersUnderThatKey)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("k.mdb");
    ASSERT_EQ(mkdb({"--key", "abc", EDGE_SOURCE, out}).exitCode, 0);
    const testmdb::Table t = testmdb::readTable(out.toStdString(), "data");
    const auto expected = testsource::expectedRecords(EDGE_SOURCE, "abc");
    ASSERT_EQ(t.rows.size(), expected.size());
    // Row 0, column 2 is the first record's 内容. That record must have a text, because its optional
    // values are dereferenced below.
    const std::u16string stored = testmdb::decodeJetText(t.rows[0][2].raw);
    const std::string hex = QString::fromUtf16(stored.data(), static_cast<qsizetype>(stored.size())).toStdString();
    EXPECT_EQ(hex, *expected[0].stored);
    // Matching digits show that the key was used; deciphering them with the same key shows that
    // they lead back to the source text.
    EXPECT_EQ(TextFromAnsi(DecipherHexText(hex, "abc")), *expected[0].text);
}

// what names the case in test names and messages, and source is the whole content of the file
// given to kelvaro-mkdb.
struct BadInput {
    const char* what;
    const char* source;
    const char* mentions;  // the record as the message must name it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadInput. Without it a failure would print the struct's raw bytes.
void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.what;
}

class MkdbRejects : public ::testing::TestWithParam<BadInput> {};

TEST_P(MkdbRejects, NamesTheRecordAndLeavesNoOutput)
{
    const BadInput& c = GetParam();
    QTemporaryDir dir;
    QFile src(dir.filePath("src.jsonl"));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    src.write(c.source);
    src.close();
    const ProcessResult r = mkdb({src.fileName(), dir.filePath("out.mdb")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.mentions))) << r.err.toStdString();
    // The source alone may remain: neither the output nor a temporary file, which the Hidden
    // filter would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"src.jsonl"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MkdbRejects,
    ::testing::Values(
        BadInput{"title over 50 characters",
                 "{\"id\": 1, \"title\": \"王\", \"text\": \"a\"}\n"
                 "{\"id\": 2, \"title\": \"123456789012345678901234567890123456789012345678901\", \"text\": \"a\"}\n",
                 "line 2, id 2: title"},
        BadInput{"title of 26 non-BMP characters is 52 units",
                 "{\"id\": 7, \"title\": \"𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀\", \"text\": null}\n",
                 "line 1, id 7: title"},
        BadInput{"text outside code page 936",
                 "{\"id\": 1, \"title\": \"王\", \"text\": \"a\"}\n{\"id\": 5, \"title\": \"李\", \"text\": \"x😀\"}\n",
                 "line 2, id 5: text has a character that code page 936 cannot hold (U+1F600)"},
        BadInput{"text with a NUL", "{\"id\": 3, \"title\": \"王\", \"text\": \"a\\u0000b\"}\n",
                 "line 1, id 3: text contains"},
        BadInput{"not JSON", "{\"id\": 1, \"title\": \"王\", \"text\": \"a\"}\n\n{\"id\": 2, \"title\": \n",
                 "line 3: malformed line"},
        BadInput{"not an object", "[1, \"王\", null]\n", "line 1: malformed record"},
        BadInput{"id missing", "{\"title\": \"王\", \"text\": null}\n", "line 1: malformed record"},
        BadInput{"id not an integer", "{\"id\": 1.5, \"title\": \"王\", \"text\": null}\n", "line 1: malformed record"},
        BadInput{"title not a string", "{\"id\": 4, \"title\": 9, \"text\": null}\n", "line 1, id 4: malformed record"},
        BadInput{"text neither string nor null", "{\"id\": 4, \"title\": \"王\", \"text\": 1}\n",
                 "line 1, id 4: malformed record"},
        BadInput{"unknown field", "{\"id\": 4, \"title\": \"王\", \"text\": null, \"x\": 1}\n",
                 "line 1, id 4: malformed record"},
        BadInput{"ids not ascending",
                 "{\"id\": 9, \"title\": \"王\", \"text\": null}\n{\"id\": 8, \"title\": \"李\", \"text\": null}\n",
                 "line 2, id 8: ids must ascend"},
        BadInput{"duplicate id",
                 "{\"id\": 9, \"title\": \"王\", \"text\": null}\n{\"id\": 9, \"title\": \"李\", \"text\": null}\n",
                 "line 2, id 9: ids must ascend"},
        BadInput{"invalid UTF-8", "{\"id\": 1, \"title\": \"\xff\", \"text\": null}\n", "line 1: malformed line"},
        BadInput{"text and stored together", "{\"id\": 4, \"title\": \"王\", \"text\": \"a\", \"stored\": \"AB\"}\n",
                 "line 1, id 4: malformed record: \"text\" and \"stored\" together"},
        BadInput{"stored not a string", "{\"id\": 4, \"title\": \"王\", \"stored\": null}\n",
                 "line 1, id 4: malformed record: \"stored\" must be a string"}),
    CaseName<BadInput>);

TEST(Mkdb, WrongCommandLineIsAUsageError)
{
    const ProcessResult r = mkdb({"only-one-argument"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("usage: kelvaro-mkdb"));
    // The first character of the key exists in code page 936 and the second does not. The message
    // must give the whole code point, not one of its two surrogates.
    const ProcessResult key = mkdb({"--key", QStringLiteral("键😀"), EDGE_SOURCE, "out.mdb"});
    EXPECT_EQ(key.exitCode, 2);
    EXPECT_TRUE(key.err.startsWith(
        QStringLiteral("kelvaro-mkdb: --key: the key has a character that code page 936 cannot hold (U+1F600)\n")))
        << key.err.toStdString();
}

// A source that is a pipe or a FIFO is read to its end, as a file is.
TEST(Mkdb, ReadsAPipeOrFifoToItsEnd)
{
    // Counted from the source and not written as a number, so the test follows changes to that
    // file. Fewer rows would mean that reading stopped before the end.
    const std::size_t records = testsource::expectedRecords(EDGE_SOURCE, "614").size();
    // A pipe has no size to ask for and cannot be rewound. In the FIFO case cat runs in the
    // background, because opening a FIFO to write waits until someone reads it, and s keeps the
    // tool's exit code while rm removes the FIFO. A pipeline ends with the code of its last
    // command, which is the tool.
    const struct {
        const char* what;
        const char* script;  // $1 the source, $2 kelvaro-mkdb, $3 the output
    } cases[] = {
        {"pipe into /dev/stdin", "cat \"$1\" | \"$2\" /dev/stdin \"$3\""},
        {"FIFO", "mkfifo \"$3.fifo\" && { cat \"$1\" > \"$3.fifo\" & } && \"$2\" \"$3.fifo\" \"$3\"; s=$?; rm "
                 "\"$3.fifo\"; exit $s"},
        {"file as /dev/stdin", "\"$2\" /dev/stdin \"$3\" < \"$1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString out = dir.filePath("out.mdb");
        const ProcessResult r = testtool::runScript(QString::fromUtf8(c.script), {EDGE_SOURCE, MKDB_PATH, out});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(testmdb::readTable(out.toStdString(), "data").rows.size(), records);
    }
}

// The output named as the source, by any of its names, would replace it.
TEST(Mkdb, RefusesToWriteOverTheSource)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("src.jsonl");
    ASSERT_TRUE(QFile::copy(EDGE_SOURCE, source));
    // A second name for the same file that no comparison of paths could recognize.
    ASSERT_EQ(::link(QFile::encodeName(source).constData(), QFile::encodeName(dir.filePath("hard.jsonl")).constData()),
              0);
    QFile original(source);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    // Closed here and opened again after the runs, so the second read starts at the beginning and
    // sees what is on disk by then.
    original.close();
    for (const QString& output : {source, dir.filePath("./src.jsonl"), dir.filePath("hard.jsonl")}) {
        SCOPED_TRACE(output.toStdString());
        const ProcessResult r = mkdb({source, output});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, QStringLiteral("kelvaro-mkdb: %1: the same file as the source %2; writing it would destroy "
                                        "the source\n")
                             .arg(output, source));
    }
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    // The hard link is listed because this test made it; anything else would be left over from a
    // refused run.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"hard.jsonl", "src.jsonl"}));
}

// A write that fails ends the run with its reason, and no part of the
// database stays behind.
TEST(Mkdb, AFailedWriteSaysWhyAndLeavesNoOutput)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.mdb");
    // The limit must be smaller than the database that this source makes, so that the failure
    // comes while pages are being written.
    const ProcessResult limited = testtool::runWithFileLimit(MKDB_PATH, {EDGE_SOURCE, out});
    EXPECT_EQ(limited.exitCode, 1);
    EXPECT_EQ(limited.err, QStringLiteral("kelvaro-mkdb: %1: writing a page: File too large\n").arg(out));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // A device in place of a file: it opens normally and refuses the data, and the message has to
    // give the system's reason for it.
    const ProcessResult device = mkdb({EDGE_SOURCE, "/dev/full"});
    EXPECT_EQ(device.exitCode, 1);
    EXPECT_EQ(device.err, QStringLiteral("kelvaro-mkdb: /dev/full: writing a page: No space left on device\n"));
}

// A long value keeps its length in 24 bits: a stored text of 16 MiB or more
// is refused with its record, and the longest one that fits is read back.
TEST(Mkdb, ATextTooLongForTheFormatIsRefused)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("src.jsonl");
    const QString out = dir.filePath("out.mdb");
    const auto writeSource = [&](qsizetype digits) {
        QFile f(source);
        const QByteArray records = "{\"id\": 1, \"title\": \"王\", \"text\": null}\n{\"id\": 2, \"title\": \"李\", "
                                   "\"stored\": \""
                                   + QByteArray(digits, 'G') + "\"}\n";
        return f.open(QIODevice::WriteOnly) && f.write(records) == records.size();
    };
    // 8 << 20 is 8388608 digits; at two bytes each they take 16777216, one more than the 16777215
    // that 24 bits can express.
    constexpr qsizetype kDigits = qsizetype{8} << 20;  // UTF-16: 16 MiB
    ASSERT_TRUE(writeSource(kDigits));
    const ProcessResult tooLong = mkdb({source, out});
    EXPECT_EQ(tooLong.exitCode, 1);
    EXPECT_EQ(tooLong.err, QStringLiteral("kelvaro-mkdb: %1: line 2, id 2: stored too long for the format: 16777216 "
                                          "bytes stored, more than the 16777215 a memo holds\n")
                               .arg(source));
    EXPECT_FALSE(QFile::exists(out));

    // One digit less takes 16777214 bytes. With two bytes per digit the limit itself, an odd
    // number, cannot be reached, so this is the longest text that fits.
    ASSERT_TRUE(writeSource(kDigits - 1));
    const ProcessResult longest = mkdb({source, out});
    ASSERT_EQ(longest.exitCode, 0) << longest.err.toStdString();
    const ProcessResult dumped = run(QStringLiteral(DUMP_PATH), {out});
    EXPECT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
    // The digits are searched for as one unbroken run, so a value cut short anywhere on the way
    // through both tools would fail.
    EXPECT_TRUE(dumped.out.contains(QString(kDigits - 1, u'G')));
}

TEST(Mkdb, FailedRunKeepsAnExistingOutput)
{
    QTemporaryDir dir;
    QFile old(dir.filePath("out.mdb"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QFile src(dir.filePath("bad.jsonl"));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    // A record without a title or text is refused, so the run fails because of its source and not
    // because of the output.
    src.write("{\"id\": 1}\n");
    src.close();
    EXPECT_NE(mkdb({src.fileName(), old.fileName()}).exitCode, 0);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The old content must still be there, so the tool may not empty or replace an existing output
    // before the run has succeeded.
    EXPECT_EQ(old.readAll(), "old");
}

}  // namespace
