// Jet 4 text storage: compressed only where that is shorter and representable.

#include <gtest/gtest.h>

#include <QString>

#include "CaseName.h"
#include "MdbRead.h"
#include "TextCodec.h"

namespace {

struct Case {
    const char* what;
    QString text;
    bool expectCompressed;
};

// Found by GoogleTest through the namespace of Case, so a failure shows the description instead of
// a dump of bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

class TextStorage : public ::testing::TestWithParam<Case> {};

TEST_P(TextStorage, RoundTripsAndCompressesOnlyWhenItShould)
{
    const Case& c = GetParam();
    const jet::Bytes stored = jet::encodeText(c.text, true);
    const std::string raw(stored.begin(), stored.end());
    // Compressed text opens with the marker FF FE. The size test comes first because empty text
    // gives no bytes to look at.
    const bool compressed = raw.size() >= 2 && raw[0] == '\xFF' && raw[1] == '\xFE';
    EXPECT_EQ(compressed, c.expectCompressed);
    const std::u16string back = testmdb::decodeJetText(raw);
    EXPECT_EQ(QString::fromUtf16(back.data(), static_cast<qsizetype>(back.size())), c.text);
    if (compressed) {
        // size() counts UTF-16 units, so a surrogate pair counts as 4 bytes here. The 16 hex
        // digits take 2 + 16 = 18 bytes instead of 32.
        EXPECT_LT(raw.size(), static_cast<std::size_t>(c.text.size()) * 2);
    }
}

// In compressed text a zero byte switches between one and two bytes a character, so a character
// with a zero low byte rules compression out. Each switch also costs a byte: abcdef王李abcdef takes
// 2 + 6 + 1 + 4 + 1 + 6 = 20 bytes against 28, while single letters between CJK characters gain
// nothing. The 1025 sevens would shrink too, so there length alone decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextStorage,
    ::testing::Values(Case{"hex digits", QStringLiteral("0123456789ABCDEF"), true},
                      Case{"CJK only, never shorter compressed", QStringLiteral("王李张"), false},
                      Case{"U+4E00 has a zero low byte", QStringLiteral("ABCDEFGH一"), false},
                      Case{"U+0100 has a zero low byte", QStringLiteral("ABCDEFGH\u0100"), false},
                      Case{"CJK between ASCII runs", QStringLiteral("abcdef王李abcdef"), true},
                      Case{"short ASCII between CJK", QStringLiteral("王a李b张c刘d陈e"), false},
                      Case{"U+3000 has a zero low byte", QStringLiteral("欧阳　修abcdefgh"), false},
                      Case{"CR LF", QStringLiteral("司马\r\n光abcdefgh"), true},
                      Case{"surrogate pair", QStringLiteral("abcdefgh\U00020001"), true},
                      Case{"surrogate with a zero low byte", QStringLiteral("abcdefgh\U00020000"), false},
                      Case{"Latin-1 range", QStringLiteral("ääkkösiä ümlaut"), true},
                      Case{"longer than Access compresses", QString(1025, QChar(u'7')), false},
                      Case{"empty", QString(), false}),
    CaseName<Case>);

TEST(TextStorage, ColumnWithoutCompressionStoresUtf16)
{
    // Without compression there is no marker, just two bytes a unit, low byte first.
    EXPECT_EQ(jet::encodeText(QStringLiteral("abc"), false), (jet::Bytes{'a', 0, 'b', 0, 'c', 0}));
}

}  // namespace
