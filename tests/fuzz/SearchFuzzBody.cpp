#include "SearchFuzzBody.h"

#include "store/SearchFolding.h"
#include "store/SearchHits.h"
#include "store/SearchRank.h"
#include "store/SearchText.h"

#include <QString>

#include <cstring>

namespace fuzzbody {

namespace {

QString Utf16(const std::uint8_t* data, std::size_t units)
{
    QString text(static_cast<qsizetype>(units), Qt::Uninitialized);
    std::memcpy(text.data(), data, units * sizeof(char16_t));
    return text;
}

// Hits lie inside the text, left to right without overlapping, each the
// folded term's length and, folded, the term itself.
std::string CheckHits(const QString& text, const QString& term)
{
    const QString folded = FoldedForSearch(text);
    const QString needle = FoldedForSearch(term);
    qsizetype end = 0;
    for (const TextRun& hit : SearchHits(text, term)) {
        if (hit.start < end || hit.length != needle.size() || hit.start + hit.length > text.size())
            return "a hit outside the text, overlapping or of the wrong length";
        if (folded.mid(hit.start, hit.length) != needle)
            return "a hit that is not the term";
        end = hit.start + hit.length;
    }
    return {};
}

// Where term first stands in text without splitting a surrogate pair at
// either end; -1 where it nowhere does.
qsizetype WholeOccurrence(const QString& text, const QString& term)
{
    for (qsizetype at = text.indexOf(term); at >= 0; at = text.indexOf(term, at + 1)) {
        const qsizetype end = at + term.size();
        const bool splitsFirst = at > 0 && text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate();
        const bool splitsLast =
            end < text.size() && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate();
        if (!splitsFirst && !splitsLast)
            return at;
    }
    return -1;
}

}  // namespace

std::string CheckSearchInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    const std::size_t units = (size - 1) / sizeof(char16_t);
    const std::size_t keywordUnits = std::min<std::size_t>(data[0] % 32, units);
    const QString keyword = Utf16(data + 1, keywordUnits);
    const QString text = Utf16(data + 1 + keywordUnits * sizeof(char16_t), units - keywordUnits);

    if (FoldedForSearch(text).size() != text.size())
        return "the folding changed the text's length";
    const QString term = SearchTerm(keyword);
    if (std::string problem = CheckHits(text, term); !problem.empty())
        return problem;
    // A term that stands in the text is found there, and in its place. Half a
    // character does not stand in it: the folding takes a surrogate pair as
    // one character, so an occurrence that splits one is no occurrence.
    if (const qsizetype at = WholeOccurrence(text, term); !term.isEmpty() && at >= 0) {
        if (SearchHits(text, term).isEmpty())
            return "a term that stands in the text finds nothing";
        if (FoldedForSearch(text).mid(at, term.size()) != FoldedForSearch(term))
            return "a term's place in the folded text differs";
    }
    // Any title (a title holds at most 50 characters) against any term: a
    // title that holds the term ranks as a title hit.
    const QString title = text.left(50);
    const QByteArray titleBytes = title.toUtf8();
    const QByteArray termBytes = term.toUtf8();
    TitleRanks ranks;
    const int rank = ranks.RankFor({titleBytes.constData(), static_cast<std::size_t>(titleBytes.size())},
                                   {termBytes.constData(), static_cast<std::size_t>(termBytes.size())});
    if (WholeOccurrence(title, term) >= 0 && rank >= RankOf(SearchTier::TextHoldsTerm, 0))
        return "a title that holds the term is no title hit";
    if (const QString key = SpellingKey(term); !key.isNull() && key.isEmpty())
        return "an empty key that is not null";
    return {};
}

}  // namespace fuzzbody
