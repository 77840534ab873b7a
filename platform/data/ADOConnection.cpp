/*
 * Keeps one SQLite database per connection, filled from the Jet file that the connection string
 * names, while a shared lock holds that file. Text functions are kept in the connection, so they
 * can be registered before Open and are installed again each time it opens. Queries are attached
 * by plain pointer; Close closes them before the database goes, and the destructor also unhooks
 * them. SQLite holds raw pointers to the function slots and to cached results, which sets the
 * order of the steps in Close and RegisterTextFunction.
 */
#include "ADODB.h"

#include "ADOInternal.h"
#include "ConnectionString.h"
#include "FileSystem.h"
#include "JetProvider.h"
#include "Sqlite.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

EDatabaseError::EDatabaseError(const QString& message, QString reason)
    : std::runtime_error(message.toStdString()), reason_(std::move(reason))
{
}

QString EDatabaseError::Message() const
{
    return QString::fromUtf8(what());
}

QString EDatabaseError::Reason() const
{
    return reason_;
}

namespace {

const QString kJetProvider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");

// Hashes a text by its length and a few samples of it: the arguments are
// long cipher texts, and hashing all of each on every row would cost more
// than the rest of the lookup. Equality still compares the whole text.
struct SampledHash {
    using is_transparent = void;
    // Up to 96 bytes are hashed whole. For 1000 bytes the samples start at 0, 484 and 968. Texts
    // of equal length that differ only between the samples share a hash and are told apart by the
    // map's comparison.
    std::size_t operator()(std::string_view bytes) const
    {
        constexpr std::size_t kSample = 32;
        const std::hash<std::string_view> hash;
        if (bytes.size() <= 3 * kSample)
            return hash(bytes);
        const std::size_t middle = bytes.size() / 2 - kSample / 2;
        std::size_t h = bytes.size();
        h = h * 31 + hash(bytes.substr(0, kSample));
        h = h * 31 + hash(bytes.substr(middle, kSample));
        h = h * 31 + hash(bytes.substr(bytes.size() - kSample));
        return h;
    }
};

// A registered text function and the results it gave on this connection, both
// as the UTF-8 bytes SQLite holds. The map's nodes never move, so a result can
// be handed to SQLite without a copy for as long as the cache keeps it.
struct TextFunctionSlot {
    TADOConnection::TextFunction function;
    // The transparent hash and comparison let a lookup use SQLite's bytes directly, without
    // building a string for each row.
    std::unordered_map<std::string, std::string, SampledHash, std::equal_to<>> cache;
};

// SQLite calls this for each evaluation, with the slot as user data. NULL gives NULL without
// calling the function; other values are computed once and then served from the cache.
void callTextFunction(sqlite3_context* context, int /*argumentCount*/, sqlite3_value** arguments)
{
    auto* slot = static_cast<TextFunctionSlot*>(sqlite3_user_data(context));
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const std::string_view argument(data, static_cast<std::size_t>(sqlite3_value_bytes(arguments[0])));
    auto cached = slot->cache.find(argument);
    if (cached == slot->cache.end()) {
        // No exception may cross SQLite's C frames, so each becomes an SQL error. A failed call is
        // not cached, and the next row with the same text tries again.
        try {
            const QByteArray result =
                slot->function(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size()))).toUtf8();
            cached =
                slot->cache.emplace(argument, std::string(result.constData(), static_cast<std::size_t>(result.size())))
                    .first;
        } catch (const std::exception& error) {
            sqlite3_result_error(context, error.what(), -1);
            return;
        } catch (...) {
            sqlite3_result_error(context, "text function failed", -1);
            return;
        }
    }
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the cache entry must
    // outlive every statement that may still hold this result.
    sqlite3_result_text(context, cached->second.data(), static_cast<int>(cached->second.size()), SQLITE_STATIC);
}

// Turns the string into usable settings or throws, with a separate message for blank text, bad
// syntax, another provider and a missing data source.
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

// Apart from the sharing violation, the code is treated as an errno value, hence strerror.
EDatabaseError openError(const QString& path, DWORD error)
{
    if (error == ENOENT)
        return EDatabaseError(QStringLiteral("Could not find file '%1'.").arg(path));
    if (error == ERROR_SHARING_VIOLATION)
        return EDatabaseError(QStringLiteral("Could not use '%1'; file already in use.").arg(path));
    return EDatabaseError(QStringLiteral("Could not open file '%1': %2")
                              .arg(path, QString::fromLocal8Bit(std::strerror(static_cast<int>(error)))));
}

}  // namespace

struct TADOConnection::Impl {
    QString name;
    QString connectionString;
    SharedFileLock file;
    std::unique_ptr<SqliteDatabase> db;
    // Not owned; a query has to be detached before it is destroyed.
    std::vector<TADOQuery*> queries;
    QHash<QString, std::shared_ptr<TextFunctionSlot>> functions;  // by upper-case SQL name

    // Valid only while connected, since db is null otherwise.
    SqliteDatabase& database() const { return *db; }

    void install(const QString& sqlName, TextFunctionSlot* slot) const
    {
        const QByteArray utf8 = sqlName.toUtf8();
        // SQLite gets the slot without a destructor callback, so the functions map must keep it
        // alive while the database may call it. The deterministic flag lets SQLite reuse results,
        // so a function must give the same answer for the same text.
        if (sqlite3_create_function_v2(db->handle(), utf8.constData(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, slot,
                                       callTextFunction, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            throw EDatabaseError(QStringLiteral("Cannot register function %1: %2").arg(sqlName, db->errorText()));
    }
};

TADOConnection::TADOConnection(QString name) : d(std::make_unique<Impl>())
{
    d->name = std::move(name);
}

TADOConnection::~TADOConnection()
{
    Close();
    // The list is moved out first, so that a detach during SetConnection cannot change the vector
    // being walked.
    const std::vector<TADOQuery*> queries = std::move(d->queries);
    d->queries.clear();
    for (TADOQuery* query : queries)
        query->SetConnection(nullptr);
}

QString TADOConnection::Name() const
{
    return d->name;
}

void TADOConnection::SetConnectionString(const QString& text)
{
    // Not parsed until Open, so a bad string is reported there, and an open connection is
    // unaffected.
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

// Does nothing when already open. If a step after taking the lock fails, the database and the lock
// are both given up, leaving the connection closed.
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
        LoadJetDatabase(d->file.Descriptor(), settings.dataSource, *db);
        // Stored before the loop because install works on d->db.
        d->db = std::move(db);
        for (auto slot = d->functions.cbegin(); slot != d->functions.cend(); ++slot)
            d->install(slot.key(), slot.value().get());
    } catch (const SqliteError& error) {
        d->db.reset();
        d->file.Release();
        throw EDatabaseError(QString::fromUtf8(error.what()));
    } catch (...) {
        d->db.reset();
        d->file.Release();
        throw;
    }
}

void TADOConnection::Close()
{
    // Walks a copy, as closing a query may change the list.
    for (TADOQuery* query : std::vector<TADOQuery*>(d->queries))
        query->Close();
    // The database goes before the lock on its file, and the caches are cleared last because
    // SQLite may point into them until then.
    d->db.reset();
    d->file.Release();
    for (const std::shared_ptr<TextFunctionSlot>& slot : std::as_const(d->functions))
        slot->cache.clear();
}

void TADOConnection::RegisterTextFunction(const QString& sqlName, TextFunction function)
{
    auto slot = std::make_shared<TextFunctionSlot>();
    slot->function = std::move(function);
    // SQLite ignores case in function names, so the upper-case key makes a second registration
    // replace the first.
    const QString key = sqlName.toUpper();
    // Installing comes before the insert: the old slot is freed only once SQLite points to the new
    // one, and if install throws, the old registration stays.
    if (Connected())
        d->install(sqlName, slot.get());
    d->functions.insert(key, slot);
}

TADOConnection::Impl& TADOConnection::impl()
{
    return *d;
}

void TADOConnection::attach(TADOQuery* query)
{
    // Attaching twice keeps a single entry.
    if (std::find(d->queries.begin(), d->queries.end(), query) == d->queries.end())
        d->queries.push_back(query);
}

void TADOConnection::detach(TADOQuery* query)
{
    d->queries.erase(std::remove(d->queries.begin(), d->queries.end(), query), d->queries.end());
}

SqliteDatabase& ConnectionDatabase(TADOConnection& connection)
{
    // The connection must be open, as the database pointer is dereferenced unchecked.
    return connection.impl().database();
}
