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
const QString kPinyinSearchStatement =
    kSearchStatement + QStringLiteral(" or TitleReadings(%1) like :reading").arg(Records::TitleColumn);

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
    connection.RegisterTextFunction(QStringLiteral("SearchShownText"), [](const QString& storedContent) {
        return FoldedForSearch(ShownText(storedContent));
    });
    connection.RegisterTextFunction(QStringLiteral("TitleReadings"), ReadingPrefixes);
}

void SetSearchStatement(TADOQuery& query, const QString& term)
{
    const QString pinyin = PinyinKey(term);
    query.SQL().Add(pinyin.isNull() ? kSearchStatement : kPinyinSearchStatement);
    query.ClearParameters();
    query.SetParameter(QStringLiteral("pattern"), ContainingPattern(term));
    if (!pinyin.isNull())
        query.SetParameter(QStringLiteral("reading"), QStringLiteral("%|") + pinyin + QStringLiteral("|%"));
}
