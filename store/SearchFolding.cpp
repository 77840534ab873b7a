#include "store/SearchFolding.h"

#include "text/HanCharacters.h"

#include <QChar>

namespace {

// U+FF01 to U+FF5E are ASCII's "!" to "~" at full width.
constexpr char32_t kFullWidthFirst = 0xFF01;
constexpr char32_t kFullWidthLast = 0xFF5E;
constexpr char32_t kFullWidthOffset = 0xFF01 - u'!';

// Qt's simple case folding, kept only where it keeps the UTF-16 width.
char32_t FoldedCase(char32_t c)
{
    if (c >= kFullWidthFirst && c <= kFullWidthLast)
        c -= kFullWidthOffset;
    const char32_t folded = QChar::toCaseFolded(c);
    return QChar::requiresSurrogates(folded) == QChar::requiresSurrogates(c) ? folded : c;
}

void Append(QString& text, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    } else {
        text += QChar(static_cast<char16_t>(c));
    }
}

}  // namespace

QString FoldedForSearch(const QString& text)
{
    QString folded;
    folded.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            Append(folded, FoldedCase(SimplifiedCharacter(QChar::surrogateToUcs4(unit, text.at(i + 1)))));
            ++i;
        } else {
            // A lone surrogate stays as it is: it is no character to fold.
            Append(folded, unit.isSurrogate() ? unit.unicode() : FoldedCase(SimplifiedCharacter(unit.unicode())));
        }
    }
    return folded;
}
