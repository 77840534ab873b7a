#include "store/SearchText.h"

#include "ado/ADODB.h"
#include "store/Records.h"
#include "store/SearchFolding.h"
#include "store/ShownText.h"
#include "store/SurnameReading.h"

const QString kSearchStatement = Records::SelectFields()
                                 + QStringLiteral(" where SearchTitle(%1) like :pattern escape '\\'"
                                                  " or SearchShownText(%2) like :pattern escape '\\'")
                                       .arg(Records::TitleColumn, Records::ContentColumn);
const QString kReadingSearchStatement =
    kSearchStatement + QStringLiteral(" or ReadsAs(TitleReadings(%1), :reading)").arg(Records::TitleColumn);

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
    QString escaped;
    escaped.reserve(term.size() + 2);
    for (const QChar c : term) {
        if (c == u'%' || c == u'_' || c == kLikeEscape)
            escaped += kLikeEscape;
        escaped += c;
    }
    return QLatin1Char('%') + FoldedForSearch(escaped) + QLatin1Char('%');
}

void RegisterSearchFunctions(TADOConnection& connection)
{
    // Jet compares text without regard to case; SQLite's LIKE folds ASCII only,
    // so both sides are folded here (the pattern in ContainingPattern).
    connection.RegisterTextFunction(QStringLiteral("SearchTitle"), FoldedForSearch);
    connection.RegisterTextFunction(
        QStringLiteral("SearchShownText"),
        [](const QString& storedContent) { return FoldedForSearch(ShownText(storedContent)); },
        TADOConnection::TextFunctionAhead::WholeColumn);  // deciphering and folding share nothing between calls
    connection.RegisterTextFunction(QStringLiteral("TitleReadings"), TitleReadings);
    connection.RegisterPredicate(QStringLiteral("ReadsAs"), ReadsAs);
}

void SetSearchStatement(TADOQuery& query, const QString& term)
{
    const QString reading = ReadingKey(term);
    query.SQL().Add(reading.isNull() ? kSearchStatement : kReadingSearchStatement);
    query.ClearParameters();
    query.SetParameter(QStringLiteral("pattern"), ContainingPattern(term));
    if (!reading.isNull())
        query.SetParameter(QStringLiteral("reading"), reading);
}

void PrepareSearch(TADOConnection& connection, TADOQuery& query, const QString& keyword)
{
    RegisterSearchFunctions(connection);
    query.SQL().Clear();
    SetSearchStatement(query, SearchTerm(keyword));
}
