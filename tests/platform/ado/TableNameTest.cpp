// A Jet table is served under its own name, whatever characters it holds:
// names that look like Qt's argument markers must not turn into another
// table's name or its index.
#include "JetWriter.h"
#include "ado/ADODB.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The spec takes the name as it stands. Its column order must match the row the test writes, 7 for
// n and "seven" for t, and the order the query selects them in.
jet::TableSpec TableNamed(const QString& name)
{
    return {name,
            {{QStringLiteral("n"), jet::ColumnType::Long}, {QStringLiteral("t"), jet::ColumnType::Text, 20}},
            std::nullopt};
}

class TableName : public ::testing::TestWithParam<const char*> {};

TEST_P(TableName, IsTheNameTheStatementReadsItBy)
{
    const QString name = QString::fromUtf8(GetParam());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("named.mdb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const jet::Bytes bytes = jet::buildDatabase(TableNamed(name), {{std::int64_t{7}, QStringLiteral("seven")}});
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // Closing flushes what QFile still buffers, so the connection opened below finds the whole
    // database on disk.
    file.close();

    TADOConnection connection;
    connection.SetConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False").arg(path));
    TADOQuery query;
    query.SetConnection(&connection);
    QString quoted = name;
    // Inside a quoted SQL identifier a quote is written twice: say "%1" goes into the statement as
    // "say ""%1""".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    // The name is joined with + and not passed through arg(), so a %1 in it is never a placeholder
    // here.
    query.SQL().Add(QStringLiteral("Select n, t from \"") + quoted + QLatin1Char('"'));
    ASSERT_NO_THROW(query.Open()) << "no table named " << name.toStdString();
    // Fatal, because the field checks below need a current row.
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldAsString(0), QStringLiteral("7"));
    EXPECT_EQ(query.FieldAsString(1), QStringLiteral("seven"));
}

// Tests are named by index since gtest allows no percent signs, spaces or quotes in a test name.
INSTANTIATE_TEST_SUITE_P(Markers, TableName, ::testing::Values("%1", "x%2y", "a%1b", "%2%1", "say \"%1\""),
                         [](const ::testing::TestParamInfo<const char*>& each) { return std::to_string(each.index); });

}  // namespace
