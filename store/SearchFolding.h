#pragma once
// The one form in which the search compares texts: traditional characters as
// simplified ones, then case-folded. For finding only: what is shown, copied
// or quoted is never folded. The folding merges a few pairs that are distinct
// words (鍾 bell-cup and 鐘 clock both become 钟, 於 and 于 both 于).

#include <QString>

QString FoldedForSearch(const QString& text);
