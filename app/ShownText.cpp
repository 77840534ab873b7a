#include "ShownText.h"

#include "CodePage.h"
#include "KelvaroSettings.h"
#include "Unit_DESCrypt.h"

namespace {

// Code page 936 keeps ASCII byte for byte, and stored content is hex digits:
// only other text needs the full conversion.
std::string AnsiOfStored(const QString& storedContent)
{
    std::string bytes(static_cast<std::size_t>(storedContent.size()), '\0');
    const ushort* units = storedContent.utf16();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (units[i] >= 0x80)
            return AnsiFromText(storedContent);
        bytes[i] = static_cast<char>(units[i]);
    }
    return bytes;
}

}  // namespace

QString ShownText(const QString& storedContent)
{
    const std::string plain = DecipherHexText(AnsiOfStored(storedContent), KelvaroSettings::ContentKey);
    return TextFromAnsi(plain).remove(QStringLiteral("<br>"), Qt::CaseSensitive);
}
