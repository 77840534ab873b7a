#include "JetProvider.h"

#include "ADODB.h"
#include "AnonymousMemory.h"
#include "JetPages.h"
#include "JetReader.h"
#include "JetSnapshot.h"
#include "JetVirtualTable.h"
#include "Sqlite.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// The whole file in a private buffer: the check and the reader see the same
// bytes, whatever happens to the file meanwhile.
AnonymousMemory readWhole(int fd, const QString& path)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size < 0)
        throw EDatabaseError(QStringLiteral("Could not read file '%1'.").arg(path));
    AnonymousMemory bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw EDatabaseError(QStringLiteral("Could not read file '%1'.").arg(path));
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

EDatabaseError unrecognized(const QString& path, const char* reason)
{
    return EDatabaseError(QStringLiteral("Unrecognized database format '%1'.").arg(path), QString::fromUtf8(reason));
}

}  // namespace

std::unique_ptr<JetSnapshot> LoadJetDatabase(int fd, const QString& path, SqliteDatabase& db)
{
    auto snapshot = std::make_unique<JetSnapshot>();
    try {
        SnapshotLoader loader(*snapshot);
        std::size_t size = 0;
        {
            const AnonymousMemory bytes = readWhole(fd, path);
            size = bytes.size();
            ReadJetUserTables(bytes.data(), size, loader, JetLongValues::Defer);
        }
        // The long values, most of the file, are read once the file's copy is
        // gone, so that the two are never in memory together. The lock keeps
        // the file as it was checked; every page is checked again as read.
        loader.ReadDeferred(JetPagesFromFile(fd, size));
        CreateSnapshotTables(db, *snapshot);
        return snapshot;
    } catch (const JetReadError& error) {
        throw unrecognized(path, error.what());
    } catch (const SqliteError& error) {
        throw EDatabaseError(QStringLiteral("Cannot load '%1': %2").arg(path, QString::fromUtf8(error.what())));
    }
}
