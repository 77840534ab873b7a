/*
 * Resolves a type and a name to the bytes of a linked resource in two case-insensitive lookups,
 * first the type's folder under the root, then the file inside it.
 */
#include "system/Resources.h"

#include <QDir>
#include <QResource>

namespace {

// The entry of folder whose name equals name without regard to case; an exact
// match wins over a case-folded one.
QString findEntry(const QString& folder, const QString& name, QDir::Filters kind)
{
    const QStringList entries = QDir(folder).entryList(kind | QDir::Hidden | QDir::System);
    if (entries.contains(name))
        return name;
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

}  // namespace

std::optional<ResourceView> FindResourceView(const QString& name, const QString& type)
{
    if (name.isEmpty() || type.isEmpty())
        return std::nullopt;
    const QString typeFolder = findEntry(QStringLiteral(":/"), type, QDir::Dirs);
    if (typeFolder.isEmpty())
        return std::nullopt;
    // Resource paths are case-sensitive, so the path is built from the spellings found: a request
    // for type mdb opens :/MDB.
    const QString folder = QStringLiteral(":/") + typeFolder;
    const QString entry = findEntry(folder, name, QDir::Files);
    if (entry.isEmpty())
        return std::nullopt;
    const QResource resource(folder + QLatin1Char('/') + entry);
    // For a compressed resource, data() and size() describe the packed bytes, which a caller would
    // take for the content.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return std::nullopt;
    return ResourceView(reinterpret_cast<const char*>(resource.data()), static_cast<std::size_t>(resource.size()),
                        resource.fileName());
}
