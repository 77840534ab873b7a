#include "ShownText.h"

#include "CodePage.h"
#include "KelvaroSettings.h"
#include "Unit_DESCrypt.h"

QString ShownText(const QString& storedContent)
{
    const std::string plain = DecipherHexText(AnsiFromText(storedContent), KelvaroSettings::ContentKey);
    return TextFromAnsi(plain).remove(QStringLiteral("<br>"), Qt::CaseSensitive);
}
