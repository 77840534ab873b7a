#include "ado/JetProvider.h"

#include "jet/JetFormat.h"
#include "jet/JetLongValue.h"
#include "jet/JetPages.h"
#include "jet/JetReader.h"
#include "sqlite/JetSnapshot.h"
#include "sqlite/JetVirtualTable.h"
#include "sqlite/Sqlite.h"
#include "system/AnonymousMemory.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

std::size_t fileSize(int fd, const QString& path)
{
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || info.st_size < 0)
        throw JetProviderError(QStringLiteral("Could not read file '%1'.").arg(path));
    return static_cast<std::size_t>(info.st_size);
}

// The file's structure in a private buffer of its size: every page but those
// that hold only long values, which stay untouched zeros and cost no memory.
// The check and libmdb see these bytes, whatever happens to the file
// meanwhile; the long values are read from the file itself, each page checked,
// at connect and again when a statement first asks for one.
AnonymousMemory readStructure(const JetPages& file, std::size_t size, const QString& path)
{
    AnonymousMemory image(size, AnonymousMemory::Pages::Small);
    for (std::size_t n = 0; n < file.count(); ++n) {
        const unsigned char* page = file.page(n);
        if (!page)
            throw JetProviderError(QStringLiteral("Could not read file '%1'.").arg(path));
        if (!IsLongValuePage(page))
            std::memcpy(image.data() + n * jetformat::kPageSize, page, jetformat::kPageSize);
    }
    return image;
}

JetProviderError unrecognized(const QString& path, const char* reason)
{
    return JetProviderError(QStringLiteral("Unrecognized database format '%1'.").arg(path), QString::fromUtf8(reason));
}

}  // namespace

std::unique_ptr<JetSnapshot> LoadJetDatabase(int fd, const QString& path, SqliteDatabase& db)
{
    auto snapshot = std::make_unique<JetSnapshot>();
    try {
        const std::size_t size = fileSize(fd, path);
        const JetPagesFromFile file(fd, size);
        SnapshotLoader loader(*snapshot);
        {
            const AnonymousMemory structure = readStructure(file, size, path);
            ReadJetUserTables(structure.data(), size, loader, file);
        }
        snapshot->file = fd;
        snapshot->fileSize = size;
        CreateSnapshotTables(db, *snapshot);
        return snapshot;
    } catch (const JetReadError& error) {
        throw unrecognized(path, error.what());
    } catch (const SqliteError& error) {
        throw JetProviderError(QStringLiteral("Cannot load '%1': %2").arg(path, QString::fromUtf8(error.what())));
    }
}
