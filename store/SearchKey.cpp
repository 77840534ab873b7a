#include "store/SearchKey.h"

#include "store/SearchFolding.h"

#include <QChar>
#include <QList>

namespace {

bool IsLatinLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// What a Latin term may hold beside its letters and leaves out of its key:
// tone marks and Wade-Giles' breve (combining, once decomposed), tone digits
// after a letter, the marks of aspiration and syllable breaks, and white
// space.
bool IsLeftOut(char32_t c, bool afterLetter)
{
    const bool mark = c >= 0x0300 && c <= 0x036F;
    const bool toneDigit = c >= U'1' && c <= U'6' && afterLetter;
    const bool apostrophe = c == U'\'' || c == U'\u2019' || c == U'\u2018' || c == U'\u02BC' || c == U'\u02BB';
    const bool hyphen = c == U'-' || c == U'\u2010' || c == U'\u2011';
    return mark || toneDigit || apostrophe || hyphen || QChar::isSpace(c);
}

}  // namespace

SearchKey MakeSearchKey(const QString& term)
{
    return {term, FoldedForSearch(term), SpellingKey(term)};
}

QString SpellingKey(const QString& term)
{
    // Compatibility decomposition: full-width letters become ASCII, tone
    // marks combining marks after their letter, a no-break space a space.
    const QString decomposed = term.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    bool letters = false;
    bool afterLetter = false;
    for (const char32_t c : decomposed.toUcs4()) {
        const bool afterU = !key.isEmpty() && key.back() == u'u';
        if (IsLatinLetter(c)) {
            key += QChar(static_cast<char16_t>(c)).toLower();
            letters = afterLetter = true;
        } else if ((c == 0x0308 || c == U':') && afterU) {
            key.back() = u'v';
        } else if (QChar::script(c) == QChar::Script_Han) {
            key += FoldedForSearch(QString::fromUcs4(&c, 1));
            afterLetter = false;
        } else if (!IsLeftOut(c, afterLetter)) {
            return {};
        }
    }
    return letters ? key : QString();
}
