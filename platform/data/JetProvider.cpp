#include "JetProvider.h"

#include "ADODB.h"
#include "JetReader.h"
#include "Sqlite.h"

#include <QStringList>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

QString quoted(const QString& identifier)
{
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString declaredType(JetAffinity affinity)
{
    switch (affinity) {
    case JetAffinity::Integer:
        return QStringLiteral("INTEGER");
    case JetAffinity::Real:
        return QStringLiteral("REAL");
    case JetAffinity::Blob:
        return QStringLiteral("BLOB");
    case JetAffinity::Text:
        break;
    }
    return QStringLiteral("TEXT COLLATE NOCASE");  // Jet compares text without regard to case
}

class SqliteLoader : public JetTableSink {
public:
    explicit SqliteLoader(SqliteDatabase& db) : db_(db) {}

    void BeginTable(const JetTable& table) override
    {
        QStringList columns;
        QStringList placeholders;
        for (const JetColumn& column : table.columns) {
            columns << quoted(column.name) + QLatin1Char(' ') + declaredType(column.affinity);
            placeholders << QStringLiteral("?");
        }
        db_.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), columns.join(QLatin1String(", "))));
        insert_ = std::make_unique<SqliteStatement>(
            db_,
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(table.name), placeholders.join(QLatin1Char(','))));
    }

    void Row(const std::vector<JetValue>& values) override
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            bind(static_cast<int>(i) + 1, values[i]);
        insert_->step();
        insert_->reset();
    }

    void EndTable() override { insert_.reset(); }

private:
    void bind(int index, const JetValue& value)
    {
        if (const auto* integer = std::get_if<qint64>(&value))
            insert_->bindInteger(index, *integer);
        else if (const auto* real = std::get_if<double>(&value))
            insert_->bindReal(index, *real);
        else if (const auto* text = std::get_if<QString>(&value))
            insert_->bindText(index, *text);
        else if (const auto* blob = std::get_if<QByteArray>(&value))
            insert_->bindBlob(index, *blob);
        else
            insert_->bindNull(index);
    }

    SqliteDatabase& db_;
    std::unique_ptr<SqliteStatement> insert_;
};

// The whole file in a private buffer: the check and the reader see the same
// bytes, whatever happens to the file meanwhile.
std::vector<unsigned char> readWhole(int fd, const QString& path)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size < 0)
        throw EDatabaseError(QStringLiteral("Could not read file '%1'.").arg(path));
    std::vector<unsigned char> bytes(static_cast<std::size_t>(info.st_size));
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

void LoadJetDatabase(int fd, const QString& path, SqliteDatabase& db)
{
    const std::vector<unsigned char> bytes = readWhole(fd, path);
    try {
        db.execute(QStringLiteral("BEGIN"));
        SqliteLoader loader(db);
        ReadJetUserTables(bytes.data(), bytes.size(), loader);
        db.execute(QStringLiteral("COMMIT"));
    } catch (const JetReadError& error) {
        throw unrecognized(path, error.what());
    } catch (const SqliteError& error) {
        throw EDatabaseError(QStringLiteral("Cannot load '%1': %2").arg(path, QString::fromUtf8(error.what())));
    }
}
