#include "store/SearchFolding.h"

#include "text/Transliteration.h"

QString FoldedForSearch(const QString& text)
{
    return ToSimplified(text).toCaseFolded();
}
