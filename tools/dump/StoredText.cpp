/*
 * Deciphers stored digits and accepts the text only when converting and enciphering it again gives
 * the same bytes and the same digits.
 */
#include "StoredText.h"

#include <algorithm>

#include "store/Unit_DESCrypt.h"
#include "system/CodePage.h"

std::optional<QString> PlainTextOf(const QString& stored, const std::string& keyText)
{
    // Hex digits are ASCII, so other characters end the attempt early.
    if (std::any_of(stored.cbegin(), stored.cend(), [](QChar c) { return c.unicode() >= 0x80; }))
        return std::nullopt;
    const std::string digits = stored.toStdString();
    const std::string plain = DecipherHexText(digits, keyText);
    QString text = TextFromAnsi(plain);
    if (AnsiFromTextStrict(text) != plain || EncipherToHexText(plain, keyText) != digits)
        return std::nullopt;
    return text;
}
