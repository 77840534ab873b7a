/*
 * Turns stored cipher text into readable text, deciphering bytes before decoding characters.
 */
#include "store/ShownText.h"

#include "store/Unit_DESCrypt.h"
#include "system/CodePage.h"

QString ShownText(const QString& storedContent, const std::string& contentKey)
{
    const std::string plain = DecipherHexText(AnsiFromText(storedContent), contentKey);
    // Nothing takes the tag's place, so "a<br>b" becomes "ab".
    return TextFromAnsi(plain).remove(QStringLiteral("<br>"), Qt::CaseSensitive);
}
