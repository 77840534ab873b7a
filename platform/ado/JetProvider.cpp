/*
 * Opens a Jet file as SQLite tables: the structure is read through page readers, wrapped in a
 * snapshot, and the snapshot is then exposed to the database. Page and SQLite failures are turned
 * into JetProviderError on loading, while the row check lets JetReadError through.
 */
#include "ado/JetProvider.h"

#include "jet/JetPages.h"
#include "jet/JetReader.h"
#include "jet/JetRowCheck.h"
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
    // A negative size is refused before the cast, which would turn it into a huge unsigned number.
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
        const std::optional<WrittenBytes> written = WrittenCopyOf(path);
        // The written bytes stand in for the file's pages, so both must have the same length. The
        // throw is caught below and becomes the reason of an unrecognized format error.
        if (written && written->size != size)
            throw JetReadError("the file is not the size the program wrote");
        const unsigned char* writtenBytes = written ? written->data : nullptr;
        auto tables = std::make_unique<JetUserTables>(JetFilePages(fd, size, writtenBytes, 1), size);
        auto snapshot = std::make_unique<JetSnapshot>(std::move(tables), fd, size, writtenBytes);
        CreateSnapshotTables(db, *snapshot);
        return snapshot;
    } catch (const JetReadError& error) {
        // The reader's text goes into the reason, apart from the message that names the file.
        throw unrecognized(path, error.what());
    } catch (const SqliteError& error) {
        throw JetProviderError(QStringLiteral("Cannot load '%1': %2").arg(path, QString::fromUtf8(error.what())));
    }
}

std::vector<JetRowDamage> CheckJetFileRows(const JetSnapshot& snapshot, const std::atomic<bool>& stop)
{
    // The structure is read again, into an image of the check's own.
    JetUserTables tables(JetFilePages(snapshot.file, snapshot.fileSize, snapshot.written, 1), snapshot.fileSize);
    // The tables are the check's own, but the pages come from the snapshot, which must therefore
    // live until this returns.
    return CheckJetRows(tables, *snapshot.Pages(), stop);
}
