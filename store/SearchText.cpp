#include "SearchText.h"

#include "Records.h"
#include "ShownText.h"
#include "ado/ADODB.h"

const QString kSearchStatement = Records::SelectFields()
                                 + QStringLiteral(" where SearchTitle(%1) like :pattern escape '\\'"
                                                  " or SearchShownText(%2) like :pattern escape '\\'")
                                       .arg(Records::TitleColumn, Records::ContentColumn);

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
    return QLatin1Char('%') + escaped.toCaseFolded() + QLatin1Char('%');
}

void RegisterSearchFunctions(TADOConnection& connection)
{
    // Jet compares text without regard to case; SQLite's LIKE folds ASCII only,
    // so both sides are folded here (the pattern in ContainingPattern).
    connection.RegisterTextFunction(QStringLiteral("SearchTitle"),
                                    [](const QString& title) { return title.toCaseFolded(); });
    connection.RegisterTextFunction(QStringLiteral("SearchShownText"), [](const QString& storedContent) {
        return ShownText(storedContent).toCaseFolded();
    });
}
