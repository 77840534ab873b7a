#pragma once
// The one form in which the search compares texts: each character folded on
// its own, a traditional or variant character to the one form of its group
// (from Unicode's Unihan data and OpenCC's per-character tables), a
// full-width letter or digit (as an input method in full-width mode types
// it) to its ASCII form, then its case. For finding only: what is shown,
// copied or quoted is never folded.
//
// One character at a time, and each to one of the same UTF-16 width, so that
// a folded text is as long as the text and a place in one is the same place
// in the other; and a keyword that stands in a text always stands, folded, in
// the folded text. The folding merges a few pairs that are distinct words
// (鍾 bell-cup and 鐘 clock both become 钟, 於 and 于 both 于).

#include <QString>

QString FoldedForSearch(const QString& text);
