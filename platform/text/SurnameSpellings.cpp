/*
 * Collects the Latin spellings of a surname from per-syllable readings and from tables of rules.
 * The Korean path decodes each Hangul reading, romanizes it and uses the romanization as the key
 * into the passport table. The Vietnamese path adds the readings first and the table's spellings
 * after them, while Singapore, Malaysia and Hong Kong rest on their tables alone. Compound
 * surnames are looked up from a whole title instead of one character.
 */
#include "text/SurnameSpellings.h"

#include "text/HanCharacters.h"
#include "text/SpellingRules.h"
#include "text/SurnameTables.h"

namespace {

using spelling::AddSpelling;

// The rows' spellings of the surname c, looked up as its simplified form.
std::vector<Spelling> TableSpellings(std::span<const spelling::Rule> rows, char32_t c)
{
    return spelling::SurnameSpellings(rows, spelling::Utf8(SimplifiedCharacter(c)));
}

// The code point of a Hangul syllable in UTF-8 (three bytes).
char32_t HangulCodePoint(std::string_view syllable)
{
    // Any other length gives 0, for which RevisedRomanization returns an empty string, so
    // AddRomanized adds nothing.
    if (syllable.size() != 3)
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(syllable[i])); };
    // The first byte holds the top four bits and the other two hold six each: 김 is EA B9 80 in
    // hex, giving A, 39 and 00, which join to AE40.
    return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

void AddRomanized(std::vector<Spelling>& spellings, char32_t hangul)
{
    const std::string romanized = RevisedRomanization(hangul);
    if (romanized.empty())
        return;
    AddSpelling(spellings, {romanized, SystemBit(SpellingSystem::Korean)});
    for (Spelling& passport : spelling::SurnameSpellings(spelling::KoreanPassportSyllables(), romanized))
        AddSpelling(spellings, std::move(passport));
}

}  // namespace

std::vector<Spelling> KoreanSpellings(char32_t c)
{
    std::vector<Spelling> spellings;
    spelling::ForEachWord(HangulSyllables(c), [&](std::string_view syllable) {
        const char32_t hangul = HangulCodePoint(syllable);
        AddRomanized(spellings, hangul);
        // A syllable the rule leaves alone comes back unchanged and simply goes through
        // AddRomanized a second time.
        AddRomanized(spellings, InitialSoundRuleForm(hangul));
    });
    return spellings;
}

std::vector<Spelling> VietnameseSpellings(char32_t c)
{
    std::vector<Spelling> spellings;
    spelling::ForEachWord(VietnameseSyllables(c), [&](std::string_view syllable) {
        AddSpelling(spellings, {std::string(syllable), SystemBit(SpellingSystem::Vietnamese)});
    });
    for (Spelling& written : TableSpellings(spelling::VietnameseSurnames(), c))
        AddSpelling(spellings, std::move(written));
    return spellings;
}

std::vector<Spelling> SingaporeMalaysiaSpellings(char32_t c)
{
    return TableSpellings(spelling::SingaporeMalaysiaSurnames(), c);
}

std::vector<Spelling> HongKongSurnameSpellings(char32_t c)
{
    return TableSpellings(spelling::HongKongSurnames(), c);
}

std::vector<CompoundSpelling> CompoundSurnameSpellings(std::u32string_view title)
{
    std::vector<CompoundSpelling> compounds;
    for (const auto& rows :
         {spelling::KoreanCompoundSurnames(), spelling::SingaporeMalaysiaSurnames(), spelling::HongKongSurnames()})
        spelling::AddCompounds(rows, title, compounds);
    return compounds;
}
