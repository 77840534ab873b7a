/*
 * Opens a Jet file under a shared lock, loads it into a snapshot with an SQLite database over it,
 * and lends both to the queries attached to the connection. Text functions and scores are kept
 * apart from the open database, so they can be registered before or after opening and are
 * installed anew at each Open. Closing goes from the users to what they use: queries, checking
 * thread, cached results, database, snapshot, and the file lock last. The rows can be checked on
 * the caller's thread or on one background thread, which a flag stops. The free functions at the
 * end give the query code its way inside and need an open connection.
 */
#include "ado/ADODB.h"

#include "ado/ADOInternal.h"
#include "ado/ConnectionString.h"
#include "ado/JetProvider.h"
#include "sqlite/JetSnapshot.h"
#include "sqlite/Sqlite.h"
#include "sqlite/SqliteTextFunction.h"
#include "sqlite/SqliteTextScore.h"
#include "sqlite/TextFunctionCache.h"
#include "system/FileSystem.h"

#include <QFile>
#include <QHash>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

const QString kJetProvider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");

// The string is checked in full before any file is touched. The provider's name is compared
// without case, so "microsoft.jet.oledb.4.0" passes.
ConnectionSettings settingsFrom(const QString& connectionString)
{
    if (connectionString.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Missing Connection or ConnectionString"));
    const std::optional<ConnectionSettings> settings = ParseConnectionString(connectionString);
    if (!settings)
        throw EDatabaseError(
            QStringLiteral("Format of the initialization string does not conform to the OLE DB standard."));
    if (settings->provider.compare(kJetProvider, Qt::CaseInsensitive) != 0)
        throw EDatabaseError(QStringLiteral("Provider cannot be found. It may not be properly installed."));
    if (settings->dataSource.isEmpty())
        throw EDatabaseError(QStringLiteral("No Data Source in the connection string."));
    return *settings;
}

// The provider opens only a regular file, and not through a link: the errors
// that refusal leaves (ELOOP, EACCES) would tell of loops and permissions.
QString whyNotOpened(const QString& path, DWORD error)
{
    // lstat looks at the link itself; stat would follow it and report on its target.
    struct stat named = {};
    if ((error == ELOOP || error == EACCES) && ::lstat(QFile::encodeName(path).constData(), &named) == 0) {
        if (S_ISLNK(named.st_mode))
            return QStringLiteral("a symbolic link, which the provider does not follow; name the file itself");
        if (!S_ISREG(named.st_mode))
            return QStringLiteral("not a regular file");
    }
    return QString::fromLocal8Bit(std::strerror(static_cast<int>(error)));
}

EDatabaseError openError(const QString& path, DWORD error)
{
    if (error == ENOENT)
        return EDatabaseError(QStringLiteral("Could not find file '%1'.").arg(path));
    // Has to be sorted out before whyNotOpened, which reads the code as an errno value.
    if (error == ERROR_SHARING_VIOLATION)
        return EDatabaseError(QStringLiteral("Could not use '%1'; file already in use.").arg(path));
    return EDatabaseError(QStringLiteral("Could not open file '%1': %2").arg(path, whyNotOpened(path, error)));
}

// What the check of every row found, told as the statements tell it.
TADOConnection::RowCheck CheckRows(const JetSnapshot& snapshot, const std::atomic<bool>& stop)
{
    TADOConnection::RowCheck check;
    // Taken from the table definitions, so the total is complete even when the check below stops
    // early or fails.
    for (const SnapshotTable& table : snapshot.tables)
        check.rows += static_cast<int>(table.definition.rows);
    try {
        // The finding counts rows from 0 and RowDamage from 1: row 3 is kept as 4.
        for (const JetRowDamage& found : CheckJetFileRows(snapshot, stop))
            check.damage.push_back({QString::fromStdString(found.table), static_cast<int>(found.row) + 1,
                                    QString::fromStdString(found.what)});
    } catch (const JetReadError& error) {
        // An empty table name and row 0 mark damage of the file as a whole; Place then gives the
        // text alone.
        check.damage.push_back({QString(), 0, QStringLiteral("the file no longer opens: ") + error.what()});
    } catch (const std::exception& error) {
        // On the check's thread nothing may escape: memory ran out, say.
        check.damage.push_back({QString(), 0, QStringLiteral("the check could not finish: ") + error.what()});
    }
    return check;
}

}  // namespace

// The queries are not owned: each attaches and detaches itself. The functions and scores outlast a
// disconnect, ready for the next Open.
struct TADOConnection::Impl {
    QString connectionString;
    SharedFileLock file;
    std::unique_ptr<JetSnapshot> snapshot;  // what db's tables show; outlives db
    std::unique_ptr<SqliteDatabase> db;
    std::vector<TADOQuery*> queries;
    QHash<QString, std::shared_ptr<TextFunctionCache>> functions;  // by upper-case SQL name
    QHash<QString, std::shared_ptr<SqliteTextScore>> scores;       // by upper-case SQL name

    SqliteDatabase& database() const { return *db; }

    std::thread checker;  // CheckEveryRowAside's
    std::atomic<bool> stopCheck{false};

    // The flag is lowered only after the join, or the thread could miss it and run on. A finished
    // thread also stays joinable until joined here. Must not run on the checking thread itself, as
    // through Close inside its done callback, since a thread cannot join itself.
    void stopChecking()
    {
        stopCheck = true;
        if (checker.joinable())
            checker.join();
        stopCheck = false;
    }

    // Whatever points into the snapshot goes before it: the check of its
    // rows, the cached results, then the statements' database.
    void disconnect()
    {
        stopChecking();
        for (const std::shared_ptr<TextFunctionCache>& cache : std::as_const(functions))
            cache->Forget();
        // Open also comes here when it fails halfway; a database or snapshot not yet set is null,
        // and resetting it does nothing.
        db.reset();
        snapshot.reset();
        file.Release();
    }

    // Needs db and snapshot in place. The cache is told of the snapshot before any statement can
    // call the function.
    void install(const QString& sqlName, TextFunctionCache* cache) const
    {
        cache->Remember(snapshot.get());
        try {
            InstallTextFunction(*db, sqlName, *cache);
        } catch (const SqliteError& error) {
            throw EDatabaseError(QString::fromUtf8(error.what()));
        }
    }

    void install(const QString& sqlName, const SqliteTextScore& score) const
    {
        try {
            InstallTextScore(*db, sqlName, score);
        } catch (const SqliteError& error) {
            throw EDatabaseError(QString::fromUtf8(error.what()));
        }
    }
};

TADOConnection::TADOConnection() : d(std::make_unique<Impl>()) {}

TADOConnection::~TADOConnection()
{
    Close();
    // SetConnection(nullptr) calls detach, which erases from d->queries, so the loop walks a list
    // of its own. Afterwards no query holds a pointer to the connection being destroyed.
    const std::vector<TADOQuery*> queries = std::move(d->queries);
    d->queries.clear();
    for (TADOQuery* query : queries)
        query->SetConnection(nullptr);
}

void TADOConnection::SetConnectionString(const QString& text)
{
    d->connectionString = text;
}

QString TADOConnection::ConnectionString() const
{
    return d->connectionString;
}

bool TADOConnection::Connected() const
{
    return d->db != nullptr;
}

void TADOConnection::Open()
{
    if (Connected())
        return;
    const ConnectionSettings settings = settingsFrom(d->connectionString);
    // The shared lock stays for the whole connection, as the provider holds
    // the file open; it keeps writers and deleters out.
    if (!d->file.Acquire(settings.dataSource))
        throw openError(settings.dataSource, GetLastError());
    try {
        auto db = std::make_unique<SqliteDatabase>();
        // Loaded into a local database that moves into d->db only on success, because Connected()
        // goes by d->db. The snapshot and database must both be set before the functions are
        // installed.
        d->snapshot = LoadJetDatabase(d->file.Descriptor(), settings.dataSource, *db);
        d->db = std::move(db);
        for (auto function = d->functions.cbegin(); function != d->functions.cend(); ++function)
            d->install(function.key(), function.value().get());
        for (auto score = d->scores.cbegin(); score != d->scores.cend(); ++score)
            d->install(score.key(), *score.value());
    } catch (const JetProviderError& error) {
        d->disconnect();
        throw EDatabaseError(QString::fromUtf8(error.what()), error.Reason());
    } catch (const SqliteError& error) {
        d->disconnect();
        throw EDatabaseError(QString::fromUtf8(error.what()));
    } catch (...) {
        // Takes in the EDatabaseError that install throws. Like the other handlers it releases the
        // lock, so a failed Open leaves a closed connection that can be tried again.
        d->disconnect();
        throw;
    }
}

void TADOConnection::Close()
{
    // Walks a copy, since closing a query emits Closed, and a slot may attach or detach queries.
    // They close first because their results point into the snapshot and their statements use the
    // database.
    for (TADOQuery* query : std::vector<TADOQuery*>(d->queries))
        query->Close();
    d->disconnect();
}

void TADOConnection::RegisterTextFunction(const QString& sqlName, TextFunction function, TextFunctionAhead ahead)
{
    auto cache = std::make_shared<TextFunctionCache>(std::move(function), ahead == TextFunctionAhead::WholeColumn
                                                                              ? TextFunctionCache::Ahead::WholeColumn
                                                                              : TextFunctionCache::Ahead::OnDemand);
    // SQLite ignores case in function names, so "Fold" and "FOLD" share one key and the later
    // registration replaces the earlier.
    const QString key = sqlName.toUpper();
    if (Connected())
        d->install(sqlName, cache.get());
    // Stored after installing: if that throws, the earlier registration stays, and a replaced
    // cache is let go only once the new one is in the database.
    d->functions.insert(key, cache);
}

void TADOConnection::RegisterTextScore(const QString& sqlName, TextScore score)
{
    auto kept = std::make_shared<SqliteTextScore>(std::move(score));
    if (Connected())
        d->install(sqlName, *kept);
    d->scores.insert(sqlName.toUpper(), kept);
}

TADOConnection::Impl& TADOConnection::impl()
{
    return *d;
}

// Keeps each query in the list once, however often it is attached.
void TADOConnection::attach(TADOQuery* query)
{
    if (std::find(d->queries.begin(), d->queries.end(), query) == d->queries.end())
        d->queries.push_back(query);
}

void TADOConnection::detach(TADOQuery* query)
{
    d->queries.erase(std::remove(d->queries.begin(), d->queries.end(), query), d->queries.end());
}

QString TADOConnection::RowDamage::Place() const
{
    if (table.isEmpty())
        return what;
    // Turns the row back to counting from 0: row 4 is passed as 3.
    return QString::fromStdString(
        JetDamagePlace(table.toStdString(), static_cast<std::size_t>(row - 1), what.toStdString()));
}

TADOConnection::RowCheck TADOConnection::CheckEveryRow()
{
    if (!Connected())
        Open();
    // Nothing raises this flag, so the check runs to its end, and the caller waits for it.
    const std::atomic<bool> never{false};
    return CheckRows(*impl().snapshot, never);
}

void TADOConnection::CheckEveryRowAside(std::function<void(const RowCheck&)> done)
{
    if (!Connected())
        return;
    // Ends an earlier check first: assigning to a std::thread that is still joinable terminates
    // the program.
    d->stopChecking();
    // The snapshot outlives the thread, which disconnecting stops and joins
    // first; the thread reads only what the snapshot never changes.
    d->checker = std::thread([this, done = std::move(done)] {
        const RowCheck check = CheckRows(*d->snapshot, d->stopCheck);
        // A check stopped by now drops its findings, which may be partial. If done has already
        // begun, the join waits for it.
        if (!d->stopCheck.load())
            done(check);
    });
}

QStringList TADOConnection::DamageMet()
{
    QStringList met;
    if (Connected())
        for (const std::string& damage : impl().snapshot->damage)
            met << QString::fromStdString(damage);
    met.removeDuplicates();  // a row's cells, damaged together
    return met;
}

std::size_t TADOConnection::DamagedReads()
{
    return Connected() ? impl().snapshot->damagedReads : 0;
}

// A damaged cell carries an index into this list. The reference holds until the connection
// disconnects.
const std::vector<std::string>& ConnectionDamage(TADOConnection& connection)
{
    return connection.impl().snapshot->damage;
}

SqliteDatabase& ConnectionDatabase(TADOConnection& connection)
{
    return connection.impl().database();
}

const ValueArena& ConnectionArena(TADOConnection& connection)
{
    return connection.impl().snapshot->arena;
}

// TADOQuery::Open takes the difference around its first 64 rows: 64 rows for 500 steps mean a
// filtering statement, which is read whole, while 64 for 64 lets it count the rest without reading
// values.
std::size_t ConnectionRowsStepped(TADOConnection& connection)
{
    return connection.impl().snapshot->rowsStepped;
}
