#include "ShownText.h"

#include "CodePage.h"
#include "KelvaroSettings.h"
#include "Unit_DESCrypt.h"

namespace {

// Code page 936 keeps ASCII byte for byte, and stored content is hex digits:
// only other text needs the full conversion.
std::string AnsiOfStored(const QString& storedContent)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(storedContent.size()));
    for (const QChar c : storedContent) {
        if (c.unicode() >= 0x80)
            return AnsiFromText(storedContent);
        bytes += static_cast<char>(c.unicode());
    }
    return bytes;
}

}  // namespace

QString ShownText(const QString& storedContent)
{
    const std::string plain = DecipherHexText(AnsiOfStored(storedContent), KelvaroSettings::ContentKey);
    return TextFromAnsi(plain).remove(QStringLiteral("<br>"), Qt::CaseSensitive);
}
