// kelvaro-unihan's Korean and Vietnamese fields: the plain forms the
// character table keeps, and a clear stop for what they do not know.

#include "SinoxenicReadings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(SinoxenicReadings, PlainFormsOfTheFields)
{
    // Hangul keeps what stands before the colon and lists a repeated syllable once: 김:0N 김:1 gives
    // one 김. Vietnamese loses its tone and vowel marks and its capitals, and đ becomes d, so Đặng
    // gives dang.
    const struct {
        const char* name;
        const char* value;
        std::vector<std::string> hangul;
        std::vector<std::string> vietnamese;
    } cases[] = {
        {"kHangul", "리:0E 이:0", {"리", "이"}, {}},    {"kHangul", "김:0N 김:1", {"김"}, {}},
        {"kVietnamese", "nguyễn", {}, {"nguyen"}},      {"kVietnamese", "Đặng đỗ", {}, {"dang", "do"}},
        {"kVietnamese", "dừng vũ", {}, {"dung", "vu"}}, {"kVietnamese", "Thơ", {}, {"tho"}},
        {"kVietnamese", "ngu\xCC\x83", {}, {"ngu"}},  // a combining tilde
    };
    for (const auto& c : cases) {
        // A new object for each case, so that both lists hold this case's readings alone and the
        // list of the other language must stay empty.
        unihan::SinoxenicReadings readings;
        ASSERT_TRUE(unihan::IsSinoxenicField(c.name));
        unihan::ReadSinoxenicField({U'阮', c.name, c.value}, readings);
        EXPECT_EQ(readings.hangul, c.hangul) << c.value;
        EXPECT_EQ(readings.vietnamese, c.vietnamese) << c.value;
    }
    EXPECT_FALSE(unihan::IsSinoxenicField("kKorean"));
}

TEST(SinoxenicReadings, AnUnknownLetterStopsTheBuild)
{
    // Each value breaks one rule: a letter outside the Vietnamese set, a lone jamo, two syllables
    // before the colon, and none at all.
    EXPECT_THROW(unihan::VietnameseSyllable("ngǘ"), std::runtime_error);
    EXPECT_THROW(unihan::HangulSyllable("ㄱ:0"), std::runtime_error) << "a jamo, not a syllable";
    EXPECT_THROW(unihan::HangulSyllable("김이:0"), std::runtime_error);
    EXPECT_THROW(unihan::HangulSyllable(":0N"), std::runtime_error);  // a source with no syllable
}

TEST(SinoxenicReadings, TheOtherFormsReadingsFirst)
{
    const unihan::SinoxenicReadings traditional{{"엽", "섭"}, {"diep"}};
    const unihan::SinoxenicReadings own{{"협", "엽"}, {}};
    // Lists join in the order given, and a reading already taken is skipped: 엽 and 섭 come from the
    // first, then 협 from the second, whose 엽 is a repeat. The member pointer picks the language.
    EXPECT_EQ(unihan::MergedReadings({&traditional, &own}, &unihan::SinoxenicReadings::hangul),
              (std::vector<std::string>{"엽", "섭", "협"}));
    // An empty list adds nothing, so the first form's reading stands alone.
    EXPECT_EQ(unihan::MergedReadings({&traditional, &own}, &unihan::SinoxenicReadings::vietnamese),
              std::vector<std::string>{"diep"});
}

}  // namespace
