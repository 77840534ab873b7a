#include "store/SearchHits.h"

#include "store/SearchFolding.h"

QList<TextRun> SearchHits(const QString& text, const QString& term)
{
    const QString needle = FoldedForSearch(term);
    QList<TextRun> hits;
    if (needle.isEmpty())
        return hits;
    // Both foldings map one code point to one of the same width (ICU's
    // traditional-to-simplified table, Qt's simple case folding), so places in
    // the folded text are places in the shown text. Should a later ICU fold
    // otherwise, the text shows without marks rather than with misplaced ones.
    const QString folded = FoldedForSearch(text);
    if (folded.size() != text.size())
        return hits;
    for (qsizetype at = folded.indexOf(needle); at >= 0; at = folded.indexOf(needle, at + needle.size()))
        hits.append({at, needle.size()});
    return hits;
}
