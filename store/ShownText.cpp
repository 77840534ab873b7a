#include "store/ShownText.h"

#include "KelvaroSettings.h"
#include "store/Unit_DESCrypt.h"
#include "system/CodePage.h"

QString ShownText(const QString& storedContent)
{
    const std::string plain = DecipherHexText(AnsiFromText(storedContent), KelvaroSettings::ContentKey);
    return TextFromAnsi(plain).remove(QStringLiteral("<br>"), Qt::CaseSensitive);
}
