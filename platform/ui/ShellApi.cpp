/*
 * Passes an address to the replaceable opener if one is set, otherwise to Qt's desktop services.
 */
#include "ui/ShellApi.h"

#include <QDesktopServices>

namespace {

TUrlOpener& Opener()
{
    static TUrlOpener opener;
    return opener;
}

}  // namespace

bool OpenUrl(const QUrl& url)
{
    if (Opener())
        return Opener()(url);
    return QDesktopServices::openUrl(url);
}

void SetUrlOpener(TUrlOpener opener)
{
    Opener() = std::move(opener);
}
