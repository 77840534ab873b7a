#pragma once
// Where a search term stands in a shown text, found as the search finds it:
// both folded (SearchFolding.h), the term matched literally.

#include "text/TextRun.h"

#include <QList>
#include <QString>

// Every occurrence of term in text, left to right, not overlapping, as runs
// of the text as it is shown; none for an empty term.
QList<TextRun> SearchHits(const QString& text, const QString& term);
