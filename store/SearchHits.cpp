#include "store/SearchHits.h"

#include "store/SearchFolding.h"

QList<TextRun> SearchHits(const QString& text, const QString& term)
{
    const QString needle = FoldedForSearch(term);
    QList<TextRun> hits;
    if (needle.isEmpty())
        return hits;
    // The folding keeps every place (SearchFolding.h): a place in the folded
    // text is the same place in the shown one.
    const QString folded = FoldedForSearch(text);
    for (qsizetype at = folded.indexOf(needle); at >= 0; at = folded.indexOf(needle, at + needle.size()))
        hits.append({at, needle.size()});
    return hits;
}
