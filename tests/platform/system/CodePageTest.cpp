/*
 * Converts between QString and code page 936 bytes in both directions and checks what happens
 * where no exact counterpart exists. AnsiFromText puts a question mark for such a character, while
 * AnsiFromTextStrict gives up the whole text and returns nullopt; on text that maps fully the two
 * must agree. TextFromAnsi marks undecodable bytes with U+FFFD and carries on.
 */
#include "system/CodePage.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QString text;
    // A std::string, so that the embedded zero row keeps all three of its bytes.
    std::string ansi;
};

// Pairs that convert both ways unchanged; the Windows 936 specifics included.
const Case kRoundTrips[] = {
    {"ascii", QStringLiteral("Select <br> 123"), "Select <br> 123"},
    {"surname", QStringLiteral("姓"), "\xD0\xD5"},
    {"euro at 0x80", QString(QChar(0x20AC)), "\x80"},
    {"middle dot", QString(QChar(0x00B7)), "\xA1\xA4"},
    {"em dash", QString(QChar(0x2014)), "\xA1\xAA"},
    {"ideographic space", QString(QChar(0x3000)), "\xA1\xA1"},
    {"gbk extension", QStringLiteral("丂"), "\x81\x40"},
    {"embedded zero", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), std::string("a\0b", 3)},
    {"empty", QString(), ""},
};

TEST(CodePage, ConvertsBothWays)
{
    for (const Case& c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnsiFromText(c.text), c.ansi);
        EXPECT_EQ(AnsiFromTextStrict(c.text), c.ansi);
        EXPECT_EQ(TextFromAnsi(c.ansi), c.text);
    }
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    // U+20000 (a surrogate pair) and U+0E01 have no GBK form; a lone surrogate neither.
    const QString text =
        QStringLiteral("a") + QString::fromUcs4(U"\U00020000") + QChar(0x0E01) + QStringLiteral("b") + QChar(0xD800);
    // One mark per character, not per UTF-16 unit: the surrogate pair gives a single question
    // mark, U+0E01 the second, and the lone surrogate the last.
    EXPECT_EQ(AnsiFromText(text), "a??b?");
    EXPECT_EQ(AnsiFromTextStrict(text), std::nullopt);
    EXPECT_EQ(AnsiFromTextStrict(QString::fromUcs4(U"\U00020000")), std::nullopt);
}

// iconv drops Unicode's tag characters silently; they have no GBK form.
TEST(CodePage, TagCharactersAreNotDropped)
{
    const QString text = QString::fromUcs4(U"张\U000E0026姓\U000E007F\U000E0001");
    EXPECT_EQ(AnsiFromText(text), "\xD5\xC5?\xD0\xD5??");
    EXPECT_EQ(AnsiFromTextStrict(text), std::nullopt);
    EXPECT_EQ(AnsiFromTextStrict(QString::fromUcs4(U"\U000E0080")), std::nullopt) << "just past them: no GBK form";
}

TEST(CodePage, UndecodableBytesBecomeReplacementCharacters)
{
    const QChar bad = QChar::ReplacementCharacter;
    struct Bytes {
        std::string ansi;
        QString text;
    };
    // Decoding resumes right after the bad byte: in 81 20 7A only 81 is replaced, and the space
    // that failed as its trail byte survives.
    const Bytes cases[] = {
        {"\xFF", QString(bad)},
        {"a\xD0", QStringLiteral("a") + bad},                // lead byte cut off at the end
        {"\x81\x20z", QString(bad) + QStringLiteral(" z")},  // lead byte with a bad trail
        {"\xD0\xD5\xFF\xD0\xD5", QStringLiteral("姓") + bad + QStringLiteral("姓")},
    };
    for (const Bytes& c : cases)
        EXPECT_EQ(TextFromAnsi(c.ansi), c.text);
}

TEST(CodePage, LongTextConvertsWhole)
{
    // Each round adds two UTF-16 units but three bytes, hence 15000. With that stride a cut at
    // byte 1024 falls inside a two-byte character, so a conversion done in pieces must carry the
    // half over.
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += QStringLiteral("姓a");
    const std::string ansi = AnsiFromText(text);
    EXPECT_EQ(ansi.size(), 15000u);
    EXPECT_EQ(TextFromAnsi(ansi), text);
}

}  // namespace
