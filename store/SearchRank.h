#pragma once
// How well a record matches a search, as one number, best lowest: the tier
// of the match, then how common the title's surname is. A search lists its
// hits in this order, table order breaking ties.

#include "store/SearchKey.h"
#include "store/SurnameRanking.h"
#include "store/TitleSpelling.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The tiers, best first.
enum class SearchTier {
    TitleIsTermAsTyped,          // 於 for 於
    TitleIsTerm,                 // folded (于 for 於), or the title's whole reading ("chen" 陈)
    TitleBeginsWithTermAsTyped,  // 陈氏 for 陈
    TitleBeginsWithTerm,         // folded, or the reading of its first characters ("chen" 陈氏)
    TitleHoldsTerm,              // elsewhere in the title, or spelled with syllables cut short
    TitleReadsRarely,            // only by a historical reading or another form's
    TextHoldsTerm,               // in the shown text only
};

// One tier spans this many ranks, one a surname's place (SurnameRanking.h).
inline constexpr int kTierSpan = 1000;
static_assert(kUnrankedSurname < kTierSpan, "a surname's rank runs into the next tier");

constexpr int RankOf(SearchTier tier, int surnameRank)
{
    return static_cast<int>(tier) * kTierSpan + surnameRank;
}

// What of a title the ranking compares, made once per title.
class RankedTitle {
public:
    explicit RankedTitle(const QString& title);

    // The title's tier for key; TextHoldsTerm where the title does not match.
    SearchTier TierFor(const SearchKey& key) const;
    // Why the title is listed for key, where a reading or spelling found it
    // and its characters did not (SpellingNote); empty otherwise.
    QString NoteFor(const SearchKey& key) const;
    int SurnameRank() const { return surnameRank_; }

private:
    QString title_;   // white space left out, as the list shows a title on one line
    QString typed_;   // as stored
    QString folded_;  // of title_
    QString foldedAsStored_;
    int surnameRank_;
    mutable std::optional<TitleSpelling> spelling_;  // made when a Latin term first asks

    SearchTier literalTier(const SearchKey& key) const;
    const TitleSpelling& spelling() const;
};

// Why the record titled title is listed for term (as SearchTerm gives it):
// "Tan · 闽南语、潮州话（新加坡、马来西亚）"; empty for a title found by its
// characters, or not by its title at all.
QString SearchNote(const QString& title, const QString& term);

// The ranks of the titles of one connection for the term of the moment:
// each title's forms made once, its rank once per term.
class TitleRanks {
public:
    // The rank of the record titled title (UTF-8) for term (UTF-8, as
    // SearchTerm gives it): RankOf its tier and surname; a title that does not
    // match gets the TextHoldsTerm tier. Every title matches an empty term
    // alike, as every text holds it.
    int RankFor(std::string_view title, std::string_view term);

private:
    struct Entry {
        RankedTitle title;
        unsigned search = 0;  // the term its rank is for
        int rank = 0;
        std::size_t place = 0;  // in order_
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    Entry& entryFor(std::string_view title);

    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> titles_;
    // The titles in the order first asked for. A statement scanning the table
    // asks for them in the same order each time, so the one after the last
    // is tried before the hash.
    std::vector<std::pair<const std::string*, Entry*>> order_;
    std::size_t next_ = 0;
    std::string term_;
    SearchKey key_;
    unsigned search_ = 0;
};
