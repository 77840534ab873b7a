/*
 * Registers the linked artwork, skin and database trees with Qt, and lists the window icon's
 * images by resource path.
 */
#include "KelvaroResources.h"

#include <QResource>

// The database's resource tree (rcc --binary, uncompressed), linked as a blob.
extern "C" const unsigned char kelvaro_mdb_rcc[];

void InitKelvaroResources()
{
    // The static's initialiser runs on the first call only, so later calls register nothing again.
    static const bool registered = [] {
        Q_INIT_RESOURCE(artwork);
        Q_INIT_RESOURCE(skin);
        return QResource::registerResource(kelvaro_mdb_rcc);
    }();
    (void)registered;
}

QStringList KelvaroResources::IconFiles()
{
    QStringList files;
    for (const char* name :
         {"64-32bit", "48-32bit", "32-32bit", "16-32bit", "48-256", "32-256", "16-256", "32-16", "16-16"})
        files << QStringLiteral(":/icons/kelvaro-%1.png").arg(QLatin1String(name));
    return files;
}
