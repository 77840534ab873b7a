// Real Jet 4.0 files written by Access (tests/fixtures/jet, see its README),
// read through the provider and compared with what the files are known to hold.
#include "ado/ADODB.h"
#include "support/DatabaseCopy.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QString fixture(const char* name)
{
    // The macro has to expand to a plain string literal, because it is joined to "/" at compile
    // time.
    return QStringLiteral(KELVARO_JET_FIXTURES "/") + QLatin1String(name);
}

// Runs statements against a copy of one fixture through a single connection and a single query.
// Check ok() before the first open(). Each open() or row() replaces the previous result, so a
// reference kept from open() then shows the new statement's rows.
class JetFixture {
public:
    explicit JetFixture(const char* name) : copy_(fixture(name), QLatin1String(name))
    {
        connection_.SetConnectionString(copy_.connectionString());
        query_.SetConnection(&connection_);
    }

    bool ok() const { return copy_.ok(); }

    TADOQuery& open(const QString& statement)
    {
        query_.Close();
        // SQL() is a list of lines and Add appends, so without Clear a second statement would be
        // joined to the first.
        query_.SQL().Clear();
        query_.SQL().Add(statement);
        query_.Open();
        return query_;
    }

    // One row's fields by position, NULL shown as "<NULL>".
    QStringList row(const QString& statement, int recNo = 1)
    {
        // The statement runs anew on each call, so recNo, counted from 1, needs an ORDER BY to
        // mean the same row every time if the table has several.
        TADOQuery& query = open(statement);
        query.SetRecNo(recNo);
        QStringList fields;
        for (int field = 0; field < query.FieldCount(); ++field)
            fields << (query.FieldIsNull(field) ? QStringLiteral("<NULL>") : query.FieldAsString(field));
        return fields;
    }

private:
    // Order matters: the constructor body needs copy_ for the connection string, and destruction
    // runs backwards, so query_ goes before the connection it points to, and the file copy goes
    // last.
    DatabaseCopy copy_;
    TADOConnection connection_;
    TADOQuery query_;
};

TEST(JetFixtures, TextCompressedAndPlainAndNullApartFromEmpty)
{
    JetFixture db("testAccess2_2000.mdb");
    ASSERT_TRUE(db.ok());
    const QString statement =
        QStringLiteral("SELECT ID, ShortTextField, PlainTextMemo, RichTextMemo, HyperLinkField, DateField, "
                       "YesNoField, NumberField FROM Table1 ORDER BY ID");
    // Yes/No fields come back as -1 for true, here, and 0 for false, in the next row.
    EXPECT_EQ(db.row(statement, 1),
              (QStringList{"1", "the quick", "red and brown", "<div><strong>fox</strong> jumped</div>",
                           "#http://tika.apach.org#", "2015-06-24 00:00:00", "-1", "3"}));
    // PlainTextMemo is stored empty while RichTextMemo is NULL, so this row fails if the two are
    // confused.
    EXPECT_EQ(db.row(statement, 2),
              (QStringList{"2", QStringLiteral("普林斯顿大学"), "", "<NULL>", "<NULL>", "<NULL>", "0", "0"}));
    // In SQL, NULL = '' is not true, so only text that is really empty is counted.
    EXPECT_EQ(db.open(QStringLiteral("SELECT count(*) FROM Table1 WHERE PlainTextMemo = ''")).FieldAsString(0), "1");
}

TEST(JetFixtures, LongValuesReadWhole)
{
    JetFixture access("testAccess2_2000.mdb");
    ASSERT_TRUE(access.ok());
    // A multi-page OLE chain, a single-page long value, and NULL.
    EXPECT_EQ(access.row(QStringLiteral("SELECT length(OLEObject), length(RichTextField), "
                                        "OLEObject IS NULL FROM Table1 ORDER BY ID")),
              (QStringList{"121036", "90", "0"}));
    EXPECT_EQ(access.row(QStringLiteral("SELECT OLEObject IS NULL FROM Table1 WHERE ID = 2")), QStringList{"1"});

    JetFixture project("test2V2000.mdb");
    ASSERT_TRUE(project.ok());
    EXPECT_EQ(project.row(QStringLiteral("SELECT length(RESERVED_BINARY_DATA), length(PROJ_PROP_AUTHOR), "
                                         "PROJ_OPT_CURRENCY_SYMBOL FROM MSP_PROJECTS")),
              (QStringList{"22970", "348", QStringLiteral("£")}));
}

TEST(JetFixtures, TableDefinitionOverTwoPagesKeepsColumnOrder)
{
    JetFixture db("test2V2000.mdb");
    ASSERT_TRUE(db.ok());
    TADOQuery& query = db.open(QStringLiteral("SELECT * FROM MSP_PROJECTS"));
    EXPECT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldCount(), 74);
    // The total catches NULL flags lost or invented across the wide row: 60 of its 74 fields must
    // hold a value.
    int nulls = 0;
    for (int field = 0; field < query.FieldCount(); ++field)
        nulls += query.FieldIsNull(field) ? 1 : 0;
    EXPECT_EQ(nulls, 14);
}

TEST(JetFixtures, UnicodeValuesCompressedOrNot)
{
    JetFixture db("testUnicodeCompV2003.mdb");
    ASSERT_TRUE(db.ok());
    // Table is an SQL keyword, so the name has to stay in double quotes.
    const QString statement = QStringLiteral("SELECT ID, \"Unicode\" FROM \"Table\" ORDER BY ID");
    EXPECT_EQ(db.row(statement, 1), (QStringList{"1", "only ascii chars"}));
    EXPECT_EQ(db.row(statement, 2), (QStringList{"2", QStringLiteral("ääkkösiä")}));
    EXPECT_EQ(db.row(statement, 3), (QStringList{"3", QStringLiteral("Мир")}));
    EXPECT_EQ(db.row(statement, 5), (QStringList{"5", QStringLiteral("漢字仮名交じり文")}));
    EXPECT_EQ(db.row(statement, 7), (QStringList{"7", QStringLiteral("ümlaut")}));
    QString everyLatin1;
    // Builds the 255 characters U+0001 to U+00FF, leaving out NUL. The counter must be wider than
    // 8 bits, or it could never pass 0xFF and the loop would not end.
    for (char16_t c = 1; c <= 0xFF; ++c)
        everyLatin1.append(QChar(c));
    EXPECT_EQ(db.row(statement, 8), (QStringList{"8", everyLatin1}));
}

TEST(JetFixtures, OverflowRowsComeOnceInPhysicalOrder)
{
    JetFixture db("overflowTestV2000.mdb");
    ASSERT_TRUE(db.ok());
    // There is no ORDER BY on purpose: the order in which the rows arrive is what is being tested.
    TADOQuery& query = db.open(QStringLiteral("SELECT * FROM Table1"));
    // A row delivered both from its original slot and from where it overflowed to would push this
    // above 7.
    ASSERT_EQ(query.RecordCount(), 7);
    QStringList firstColumns;
    int nulls = 0;
    for (int row = 0; row < query.RecordCount(); ++row) {
        query.SetRecNo(row + 1);
        // Fields count from 0, so this is the second column, whereas SetRecNo counts records from
        // 1.
        firstColumns << query.FieldAsString(1);
        for (int field = 0; field < query.FieldCount(); ++field)
            nulls += query.FieldIsNull(field) ? 1 : 0;
    }
    // The two "" entries do not tell NULL from empty text; the NULL total over all fields covers
    // that side.
    EXPECT_EQ(firstColumns, (QStringList{"", "row2col3", "row4col2", "row6col2", "", "row3col3", "row5col2"}));
    EXPECT_EQ(nulls, 51);
}

TEST(JetFixtures, NumericColumnsReadAsTheirDecimalValue)
{
    JetFixture db("fixedNumericTestV2000.mdb");
    ASSERT_TRUE(db.ok());
    // Values are compared as text, so a lost sign, a shifted decimal point or extra trailing zeros
    // would fail.
    EXPECT_EQ(db.row(QStringLiteral("SELECT * FROM test")), (QStringList{"some data", "1", "0", "0", "4", "-1", "1"}));
}

}  // namespace
