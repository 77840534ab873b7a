/*
 * Looks up data linked into the program by name and type, and compares it with the fixture file it
 * was built from. The lookup must ignore case, give back the linked bytes themselves and report a
 * miss as an empty optional.
 */
#include "system/Resources.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The build links tests/fixtures/jet/testUnicodeCompV2003.mdb uncompressed as
// ":/MdB/Sample_Db" (see CMakeLists.txt).
QByteArray fixtureBytes()
{
    // The build supplies the path as a string literal. An unreadable file gives an empty array,
    // which the caller asserts against.
    QFile file(QStringLiteral(KELVARO_TEST_RESOURCE_SOURCE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Resources, FoundWithoutRegardToCase)
{
    const QByteArray expected = fixtureBytes();
    ASSERT_FALSE(expected.isEmpty());
    for (const auto& [name, type] :
         {std::pair{"Sample_Db", "MdB"}, std::pair{"sample_db", "mdb"}, std::pair{"SAMPLE_DB", "MDB"}}) {
        SCOPED_TRACE(name);
        const std::optional<ResourceView> view = FindResourceView(QLatin1String(name), QLatin1String(type));
        ASSERT_TRUE(view.has_value());
        // The path keeps the case the resource was linked with, whichever case was asked for.
        EXPECT_EQ(view->path(), QStringLiteral(":/MdB/Sample_Db"));
        // The size is asserted first because memcmp reads that many bytes from both sides.
        ASSERT_EQ(view->size(), static_cast<std::size_t>(expected.size()));
        EXPECT_EQ(std::memcmp(view->data(), expected.constData(), view->size()), 0);
    }
}

TEST(Resources, ViewIsTheLinkedBytesNotACopy)
{
    const std::optional<ResourceView> first = FindResourceView(QStringLiteral("sample_db"), QStringLiteral("mdb"));
    const std::optional<ResourceView> second = FindResourceView(QStringLiteral("SAMPLE_DB"), QStringLiteral("MDB"));
    ASSERT_TRUE(first && second);
    // Both views are alive here, so two separate copies would have different addresses.
    EXPECT_EQ(first->data(), second->data());
}

TEST(Resources, MissingNamesTypesAndFoldersAreNotFound)
{
    // An empty part never matches, nor does a mere beginning such as "sample_d".
    for (const auto& [name, type] :
         {std::pair{"other", "mdb"}, std::pair{"sample_db", "bin"}, std::pair{"", "mdb"}, std::pair{"sample_db", ""},
          std::pair{"mdb", ""}, std::pair{"sub", "mdb"}, std::pair{"sample_d", "mdb"}})
        EXPECT_FALSE(FindResourceView(QLatin1String(name), QLatin1String(type))) << name << "/" << type;
}

}  // namespace
