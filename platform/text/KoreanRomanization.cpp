// The Revised Romanization of Korean (Ministry of Culture and Tourism,
// proclamation 2000-8, 2000): a Hangul syllable is its initial, medial and
// final jamo (Unicode's algorithm, The Unicode Standard §3.12), each written
// by the proclamation's tables, the final as it sounds at a syllable's end;
// and the initial-sound rule of Korean orthography (한글 맞춤법, 1988,
// articles 10-12) that names follow in the South.

#include "text/SurnameSpellings.h"

#include <array>

namespace {

constexpr char32_t kFirstSyllable = 0xAC00;
constexpr char32_t kLastSyllable = 0xD7A3;
constexpr unsigned kMedials = 21;
constexpr unsigned kFinals = 28;

// ㄱ ㄲ ㄴ ㄷ ㄸ ㄹ ㅁ ㅂ ㅃ ㅅ ㅆ ㅇ ㅈ ㅉ ㅊ ㅋ ㅌ ㅍ ㅎ
constexpr std::array<std::string_view, 19> kInitialLetters = {
    "g", "kk", "n", "d", "tt", "r", "m", "b", "pp", "s", "ss", "", "j", "jj", "ch", "k", "t", "p", "h",
};
// ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ ㅕ ㅖ ㅗ ㅘ ㅙ ㅚ ㅛ ㅜ ㅝ ㅞ ㅟ ㅠ ㅡ ㅢ ㅣ
constexpr std::array<std::string_view, kMedials> kMedialLetters = {
    "a",  "ae", "ya", "yae", "eo", "e",  "yeo", "ye", "o",  "wa", "wae",
    "oe", "yo", "u",  "wo",  "we", "wi", "yu",  "eu", "ui", "i",
};
// none ㄱ ㄲ ㄳ ㄴ ㄵ ㄶ ㄷ ㄹ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅁ ㅂ ㅄ ㅅ ㅆ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ
constexpr std::array<std::string_view, kFinals> kFinalLetters = {
    "",  "k", "k", "k", "n", "n", "n", "t",  "l", "k", "m", "l", "l", "l",
    "p", "l", "m", "p", "p", "t", "t", "ng", "t", "t", "k", "t", "p", "t",
};

}  // namespace

std::string RevisedRomanization(char32_t hangul)
{
    if (hangul < kFirstSyllable || hangul > kLastSyllable)
        return {};
    const unsigned index = hangul - kFirstSyllable;
    const unsigned initial = index / (kMedials * kFinals);
    const unsigned medial = index % (kMedials * kFinals) / kFinals;
    const unsigned final = index % kFinals;
    return std::string(kInitialLetters[initial]) + std::string(kMedialLetters[medial])
           + std::string(kFinalLetters[final]);
}

char32_t InitialSoundRuleForm(char32_t hangul)
{
    if (hangul < kFirstSyllable || hangul > kLastSyllable)
        return hangul;
    constexpr unsigned kNieun = 2;
    constexpr unsigned kRieul = 5;
    constexpr unsigned kIeung = 11;
    const unsigned index = hangul - kFirstSyllable;
    const unsigned initial = index / (kMedials * kFinals);
    const unsigned medial = index % (kMedials * kFinals) / kFinals;
    // ㅑ ㅒ ㅕ ㅖ ㅛ ㅠ ㅣ: the vowels before which ㄴ and ㄹ fall silent.
    const bool iotated =
        medial == 2 || medial == 3 || medial == 6 || medial == 7 || medial == 12 || medial == 17 || medial == 20;
    unsigned written = initial;
    if ((initial == kNieun || initial == kRieul) && iotated)
        written = kIeung;
    else if (initial == kRieul)
        written = kNieun;
    return kFirstSyllable + (written * kMedials + medial) * kFinals + index % kFinals;
}
