/*
 * Grades how well a title fits a search term. TitleRanks::RankFor makes a key when the term
 * changes, fetches the title's cached entry and asks its RankedTitle for a tier: by literal
 * comparison first, then by spelling. Tier and surname rank combine into the number kept for that
 * term.
 */
#include "store/SearchRank.h"

#include "store/SearchFolding.h"
#include "store/SurnameRanking.h"

namespace {

QString WithoutWhiteSpace(const QString& text)
{
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            compact += c;
    return compact;
}

SearchTier TierOfSpelling(const SpellingMatch& match)
{
    switch (match.fit) {
    case SpellingFit::Whole:
        return match.wholeTitle ? SearchTier::TitleIsTerm : SearchTier::TitleBeginsWithTerm;
    case SpellingFit::Part:
        return SearchTier::TitleHoldsTerm;
    case SpellingFit::Rare:
        return SearchTier::TitleReadsRarely;
    case SpellingFit::None:
        break;
    }
    return SearchTier::TextHoldsTerm;
}

}  // namespace

// Members initialise in declaration order: title_ must be declared before folded_, and both before
// surnameRank_, which reads them.
RankedTitle::RankedTitle(const QString& title)
    : title_(WithoutWhiteSpace(title)),
      typed_(title),
      folded_(FoldedForSearch(title_)),
      foldedAsStored_(FoldedForSearch(title)),
      surnameRank_(::SurnameRank(title_, folded_))
{
}

SearchTier RankedTitle::literalTier(const SearchKey& key) const
{
    // Tests run from best tier to weakest, on the compact and the stored title alike: for "A B",
    // both "AB" and "A B" give TitleIsTermAsTyped.
    const QString& term = key.term;
    if (title_ == term || typed_ == term)
        return SearchTier::TitleIsTermAsTyped;
    if (folded_ == key.folded || foldedAsStored_ == key.folded)
        return SearchTier::TitleIsTerm;
    if (title_.startsWith(term) || typed_.startsWith(term))
        return SearchTier::TitleBeginsWithTermAsTyped;
    if (folded_.startsWith(key.folded) || foldedAsStored_.startsWith(key.folded))
        return SearchTier::TitleBeginsWithTerm;
    if (folded_.contains(key.folded) || foldedAsStored_.contains(key.folded))
        return SearchTier::TitleHoldsTerm;
    return SearchTier::TextHoldsTerm;
}

const TitleSpelling& RankedTitle::spelling() const
{
    if (!spelling_)
        spelling_.emplace(typed_);
    return *spelling_;
}

SearchTier RankedTitle::TierFor(const SearchKey& key) const
{
    const SearchTier tier = literalTier(key);
    // Smaller tiers are better. A literal match at the title's start stands without building the
    // spelling; a failed spelling gives TextHoldsTerm, which cannot worsen the result.
    if (key.spelling.isNull() || tier <= SearchTier::TitleBeginsWithTerm)
        return tier;
    return std::min(tier, TierOfSpelling(spelling().Match(key.spelling)));
}

QString RankedTitle::NoteFor(const SearchKey& key) const
{
    if (key.spelling.isNull() || literalTier(key) != SearchTier::TextHoldsTerm)
        return {};
    return SpellingNote(spelling().Match(key.spelling));
}

QString SearchNote(const QString& title, const QString& term)
{
    return RankedTitle(title).NoteFor(MakeSearchKey(term));
}

TitleRanks::Entry& TitleRanks::entryFor(std::string_view title)
{
    // Titles arriving in first-seen order skip the map lookup; after any other title, next_
    // resumes just behind it.
    if (next_ < order_.size() && *order_[next_].first == title)
        return *order_[next_++].second;
    auto found = titles_.find(title);
    if (found == titles_.end()) {
        const QString text = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
        found = titles_.emplace(std::string(title), Entry{RankedTitle(text), 0, 0, order_.size()}).first;
        // order_ points into titles_, so its elements must keep their addresses.
        order_.emplace_back(&found->first, &found->second);
    }
    next_ = found->second.place + 1;
    return found->second;
}

int TitleRanks::RankFor(std::string_view title, std::string_view term)
{
    // search_ is 0 only before the first key, so a new entry's 0 means not yet ranked.
    if (term != term_ || search_ == 0) {
        term_ = term;
        key_ = MakeSearchKey(QString::fromUtf8(term.data(), static_cast<qsizetype>(term.size())));
        ++search_;
    }
    Entry& entry = entryFor(title);
    if (entry.search != search_) {
        // An empty term ranks all titles equally, ignoring surnames.
        const SearchTier tier = key_.term.isEmpty() ? SearchTier::TitleHoldsTerm : entry.title.TierFor(key_);
        entry.rank = key_.term.isEmpty() ? RankOf(tier, 0) : RankOf(tier, entry.title.SurnameRank());
        entry.search = search_;
    }
    return entry.rank;
}
