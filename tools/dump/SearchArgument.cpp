#include "SearchArgument.h"

#include <QStringDecoder>

#include "store/SearchText.h"

namespace {

// SQLite's longest LIKE pattern is 50000 bytes; a term of this many characters
// stays below it however its folding and escapes grow it.
constexpr qsizetype kMaxTermLength = 4000;

}  // namespace

std::optional<QString> SearchArgument(QByteArrayView bytes, std::string& problem)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString term = utf8.decode(bytes);  // not const: returned by moving it
    if (utf8.hasError()) {
        problem = "the term is not UTF-8 text";
        return std::nullopt;
    }
    if (term.contains(QChar(u'\0'))) {
        problem = "the term holds a NUL character";
        return std::nullopt;
    }
    if (!IsSearchKeyword(term)) {
        problem = "no keyword to search for (empty, or the placeholder " + kKeywordPlaceholder.toStdString() + ")";
        return std::nullopt;
    }
    if (term.size() > kMaxTermLength) {
        problem = "the term has " + std::to_string(term.size()) + " characters, more than the "
                  + std::to_string(kMaxTermLength) + " a search takes";
        return std::nullopt;
    }
    return term;
}
