#include "ado/JetProvider.h"

#include "jet/JetPages.h"
#include "jet/JetReader.h"
#include "sqlite/JetSnapshot.h"
#include "sqlite/JetVirtualTable.h"
#include "sqlite/Sqlite.h"
#include "system/WrittenCopies.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>

namespace {

std::size_t fileSize(int fd, const QString& path)
{
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || info.st_size < 0)
        throw JetProviderError(QStringLiteral("Could not read file '%1'.").arg(path));
    return static_cast<std::size_t>(info.st_size);
}

JetProviderError unrecognized(const QString& path, const char* reason)
{
    return JetProviderError(QStringLiteral("Unrecognized database format '%1'.").arg(path), QString::fromUtf8(reason));
}

}  // namespace

std::unique_ptr<JetSnapshot> LoadJetDatabase(int fd, const QString& path, SqliteDatabase& db)
{
    try {
        const std::size_t size = fileSize(fd, path);
        // The structure's pages lie apart, among those of the long values:
        // each is read alone.
        std::unique_ptr<JetPages> pages = std::make_unique<JetPagesFromFile>(fd, size, 1);
        const std::optional<WrittenBytes> written = WrittenCopyOf(path);
        if (written) {
            if (written->size != size)
                throw JetReadError("the file is not the size the program wrote");
            pages = std::make_unique<JetPagesAsWritten>(std::move(pages), written->data);
        }
        auto tables = std::make_unique<JetUserTables>(std::move(pages), size);
        auto snapshot = std::make_unique<JetSnapshot>(std::move(tables), fd, size, written ? written->data : nullptr);
        CreateSnapshotTables(db, *snapshot);
        return snapshot;
    } catch (const JetReadError& error) {
        throw unrecognized(path, error.what());
    } catch (const SqliteError& error) {
        throw JetProviderError(QStringLiteral("Cannot load '%1': %2").arg(path, QString::fromUtf8(error.what())));
    }
}
