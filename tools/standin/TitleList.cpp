/*
 * Turns the sectioned title data into one list in record order. ParseTitleSections gathers the
 * lines under each header and hands the finished body to fillSection, which splits it in the way
 * that section needs. ArrangeTitles then strings the lists together, checks their total, shuffles
 * them and swaps one title into its fixed place. The outcome depends on the order of titles in the
 * data, the order of the lists and the seed, so changing one of these can move titles to other
 * records.
 */
#include "TitleList.h"

#include "SplitMix64.h"
#include "StandinShape.h"

#include <QRegularExpression>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint64_t kShuffleSeed = 0x4B656C7661726F31ULL;

// Splits a title list into one title per character, ignoring whitespace.
QStringList characters(const QString& text)
{
    // Walks UTF-16 units, so each title made here is exactly one unit long.
    QStringList out;
    for (QChar c : text)
        if (!c.isSpace())
            out.append(QString(c));
    return out;
}

QStringList words(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// "a+b" becomes a, the separator, b; a word without a plus stays as it is. The separator goes in
// after the split at whitespace, so a CR LF inside a title cannot break it in two.
QStringList joinedParts(const QString& text, const QString& separator)
{
    QStringList out;
    for (const QString& word : words(text))
        out.append(word.split(u'+').join(separator));
    return out;
}

// Assigns the list instead of adding to it: a section name that comes twice keeps only the later
// body.
void fillSection(TitleSections& sections, const QString& name, const QString& body)
{
    if (name == u"single")
        sections.single = characters(body);
    else if (name == u"twice")
        sections.twice = characters(body);
    else if (name == u"compound")
        sections.compound = words(body);
    else if (name == u"long")
        sections.longer = words(body);
    else if (name == u"ideographic-space")
        sections.spaced = joinedParts(body, QStringLiteral(u"\u3000"));
    else if (name == u"line-break")
        sections.lineBroken = joinedParts(body, QStringLiteral("\r\n"));
    else
        throw std::runtime_error("unknown title section: " + name.toStdString());
}

}  // namespace

TitleSections ParseTitleSections(const QString& dataFile)
{
    TitleSections sections;
    QString name;
    QString body;
    for (const QString& line : dataFile.split(u'\n')) {
        const QString trimmed = line.trimmed();
        // Tested before anything else, so comments may stand ahead of the first section, and no
        // line of titles can begin with #.
        if (trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // A header closes the section before it; the first header has none to close.
            if (!name.isEmpty())
                fillSection(sections, name, body);
            name = trimmed.mid(1, trimmed.size() - 2);
            body.clear();
        } else if (!trimmed.isEmpty()) {
            if (name.isEmpty())
                throw std::runtime_error("title data before the first section");
            // The line break goes back in to keep the last word of one line apart from the first
            // word of the next.
            body += trimmed + u'\n';
        }
    }
    // No header follows the last section, so it is closed here.
    if (!name.isEmpty())
        fillSection(sections, name, body);
    return sections;
}

QStringList ArrangeTitles(const TitleSections& sections)
{
    QStringList titles;
    for (const QStringList* list : {&sections.single, &sections.twice, &sections.compound, &sections.longer,
                                    &sections.spaced, &sections.lineBroken})
        titles += *list;
    if (titles.size() != standin::kRecordCount)
        throw std::runtime_error("the title data holds " + std::to_string(titles.size()) + " titles, not "
                                 + std::to_string(standin::kRecordCount));

    // Fisher-Yates from the end: the bound i + 1 lets a title be swapped with itself and so stay
    // put.
    SplitMix64 rng(kShuffleSeed);
    for (qsizetype i = titles.size() - 1; i > 0; --i)
        titles.swapItemsAt(i, static_cast<qsizetype>(rng.below(static_cast<std::uint64_t>(i) + 1)));

    const qsizetype surname = titles.indexOf(QString::fromUtf16(standin::kSurnameTitle));
    if (surname < 0)
        throw std::runtime_error("the title data lacks the title of the fixed record");
    // A swap loses nothing: the title that stood in the fixed place takes the one left free. The
    // index is the record's id less the first id.
    titles.swapItemsAt(surname, standin::kSurnameTitleId - standin::kFirstId);
    return titles;
}
