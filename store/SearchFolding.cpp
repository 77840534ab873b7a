#include "SearchFolding.h"

#include "Transliteration.h"

QString FoldedForSearch(const QString& text)
{
    return ToSimplified(text).toCaseFolded();
}
