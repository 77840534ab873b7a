#pragma once
// A search term in the forms the search compares it in: as typed, folded,
// and as a spelling of a title's readings.

#include <QString>

struct SearchKey {
    QString term;      // as typed, without what SearchTerm removes
    QString folded;    // FoldedForSearch(term)
    QString spelling;  // SpellingKey(term)
};

SearchKey MakeSearchKey(const QString& term);

// The term as it spells a title, for a term of Latin letters, with or
// without Han characters among them (欧yang, 司ma): the letters in lower case,
// without tone marks or tone digits (1-6, Jyutping's too), ü written as ü, v
// or u: as "v"; full-width letters as ASCII; white space, apostrophes (Ch'en,
// Chʻen) and hyphens (Ou-yang) left out; each Han character folded. A null
// string for a term without a Latin letter or with anything else.
QString SpellingKey(const QString& term);
