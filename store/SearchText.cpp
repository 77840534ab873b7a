#include "store/SearchText.h"

#include "ado/ADODB.h"
#include "store/Records.h"
#include "store/SearchFolding.h"
#include "store/SearchRank.h"
#include "store/ShownText.h"
#include "store/SurnameRanking.h"

#include <memory>

namespace {

constexpr int kFirstTextRank = RankOf(SearchTier::TextHoldsTerm, 0);
constexpr int kLastRank = RankOf(SearchTier::TextHoldsTerm, kUnrankedSurname);

}  // namespace

// A title without a value ranks last, as a text-only hit of an unknown surname.
const QString kSearchStatement =
    Records::SelectFields()
    + QStringLiteral(" where TitleRank(%1, :term) < %3 or SearchShownText(%2) like :pattern escape '\\'"
                     " order by ifnull(TitleRank(%1, :term), %4), rowid")
          .arg(Records::TitleColumn, Records::ContentColumn)
          .arg(kFirstTextRank)
          .arg(kLastRank);

const QString kKeywordPlaceholder = QStringLiteral("请输入搜索关键词");

bool IsSearchKeyword(const QString& keyword)
{
    return !keyword.isEmpty() && keyword != kKeywordPlaceholder;
}

QString SearchTerm(const QString& keyword)
{
    QString term = keyword;
    term.remove(u'姓');
    term.remove(u'*');
    term.remove(u' ');
    return term;
}

QString ContainingPattern(const QString& term)
{
    // Folded first: a full-width ％ folds to a % that must match only itself.
    const QString folded = FoldedForSearch(term);
    QString escaped;
    escaped.reserve(folded.size() + 2);
    for (const QChar c : folded) {
        if (c == u'%' || c == u'_' || c == kLikeEscape)
            escaped += kLikeEscape;
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

void RegisterSearchFunctions(TADOConnection& connection, const std::string& contentKey)
{
    // Jet compares text without regard to case; SQLite's LIKE folds ASCII only,
    // so both sides are folded here (the pattern in ContainingPattern).
    connection.RegisterTextFunction(
        QStringLiteral("SearchShownText"),
        [contentKey](const QString& storedContent) { return FoldedForSearch(ShownText(storedContent, contentKey)); },
        TADOConnection::TextFunctionAhead::WholeColumn);  // deciphering and folding share nothing between calls
    auto ranks = std::make_shared<TitleRanks>();
    connection.RegisterTextScore(QStringLiteral("TitleRank"), [ranks](std::string_view title, std::string_view term) {
        return ranks->RankFor(title, term);
    });
}

void SetSearchStatement(TADOQuery& query, const QString& term)
{
    query.SQL().Add(kSearchStatement);
    query.ClearParameters();
    query.SetParameter(QStringLiteral("term"), term);
    query.SetParameter(QStringLiteral("pattern"), ContainingPattern(term));
}

void PrepareSearch(TADOConnection& connection, TADOQuery& query, const QString& keyword, const std::string& contentKey)
{
    RegisterSearchFunctions(connection, contentKey);
    query.SQL().Clear();
    SetSearchStatement(query, SearchTerm(keyword));
}
