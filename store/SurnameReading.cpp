#include "store/SurnameReading.h"

#include "text/Transliteration.h"

namespace {

// Surnames ICU's name reading gets wrong, with their readings as surnames.
// Longer ones first: the first that begins the title wins.
struct SpecialReading {
    const char16_t* surname;
    const char16_t* reading;  // a syllable a character, apart by spaces
};
constexpr SpecialReading kSpecialReadings[] = {
    {u"单于", u"chán yú"},
    {u"朴", u"piáo"},
    {u"缪", u"miào"},
    {u"覃", u"qín"},
};

bool IsToneMark(QChar c)
{
    return c.unicode() >= 0x0300 && c.unicode() <= 0x036F;  // combining diacritical marks
}

// Letters lower-cased, "ü" (u with a diaeresis, however toned, or "u:") as
// "v", tone marks dropped. Strict, for a typed term: tone digits after a
// letter are dropped and any other character gives a null string; otherwise,
// for ICU's readings, every other character is dropped.
QString PlainSyllables(const QString& text, bool strict)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const char16_t u = c.unicode();
        const bool afterU = !plain.isEmpty() && plain.back() == u'u';
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
            plain += c.toLower();
        else if ((u == 0x0308 || u == u':') && afterU)
            plain.back() = u'v';
        else if (IsToneMark(c) || (strict && u >= u'1' && u <= u'5' && !plain.isEmpty()))
            continue;
        else if (strict)
            return {};
    }
    return plain;
}

}  // namespace

QStringList SurnameSyllables(const QString& title)
{
    const QString simplified = ToSimplified(title);
    QStringList read = NameReading(simplified).split(u' ', Qt::SkipEmptyParts);
    for (const SpecialReading& special : kSpecialReadings) {
        const QString surname = QString::fromUtf16(special.surname);
        if (!simplified.startsWith(surname))
            continue;
        const QStringList own = QString::fromUtf16(special.reading).split(u' ');
        read = own + read.mid(own.size());
        break;
    }
    QStringList syllables;
    for (const QString& syllable : std::as_const(read)) {
        const QString plain = PlainSyllables(syllable, false);
        if (!plain.isEmpty())
            syllables.append(plain);
    }
    return syllables;
}

QString ReadingPrefixes(const QString& title)
{
    QString prefixes;
    QString reading;
    for (const QString& syllable : SurnameSyllables(title)) {
        reading += syllable;
        prefixes += u'|' + reading;
    }
    return prefixes.isEmpty() ? prefixes : prefixes + u'|';
}

QString PinyinKey(const QString& term)
{
    const QString key = PlainSyllables(term, true);
    return key.isEmpty() ? QString() : key;
}
