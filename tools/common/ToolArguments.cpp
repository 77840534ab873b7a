#include "ToolArguments.h"

#include "KelvaroSettings.h"
#include "system/CodePage.h"

namespace tools {

std::optional<ToolArguments> ParseToolArguments(int argc, char** argv, int minFiles, int maxFiles)
{
    ToolArguments a{KelvaroSettings::ContentKey, {}};
    int i = 1;
    if (i + 1 < argc && std::string(argv[i]) == "--key") {
        const std::optional<std::string> key = AnsiFromTextStrict(QString::fromUtf8(argv[i + 1]));
        if (!key)
            return std::nullopt;
        a.key = *key;
        i += 2;
    }
    if (argc - i < minFiles || argc - i > maxFiles)
        return std::nullopt;
    for (; i < argc; ++i)
        a.files << QString::fromLocal8Bit(argv[i]);
    return a;
}

}  // namespace tools
