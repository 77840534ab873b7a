#pragma once
// The program's linked resources: artwork (":/images", ":/icons", ":/skin")
// and the database (":/MDB/_", stored uncompressed).

#include <QString>
#include <QStringList>

// Registers the resources; safe to call more than once.
void InitKelvaroResources();

namespace KelvaroResources {
inline const QString Banner = QStringLiteral(":/images/banner.jpg");
inline const QString Skin = QStringLiteral(":/skin/kelvaro.qss");
// The window icon's images, the 32-bit ones first so that they win per size.
QStringList IconFiles();
}  // namespace KelvaroResources
