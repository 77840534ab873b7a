// The arena the loaded database's texts live in: what it stores stays put and
// whole, and it knows its own bytes from anyone else's.
#include "sqlite/ValueArena.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ValueArenaTest, StoredBytesStayWhereTheyWereWhileMoreArrive)
{
    ValueArena arena;
    std::vector<std::pair<const char*, std::string>> stored;
    // Enough for several blocks, with values larger than a block among them.
    for (int i = 0; i < 3000; ++i) {
        const std::string value(static_cast<std::size_t>(i % 7 == 0 ? 5000 + i : 1 + i % 97),
                                static_cast<char>('a' + i % 26));
        stored.emplace_back(arena.store(value.data(), value.size()), value);
    }
    const std::string huge(std::size_t{9} << 20, 'z');
    const char* hugeAt = arena.store(huge.data(), huge.size());
    for (const auto& [at, value] : stored) {
        ASSERT_EQ(std::string(at, value.size()), value);
        ASSERT_TRUE(arena.contains(at, value.size()));
    }
    EXPECT_EQ(std::string(hugeAt, huge.size()), huge);
    EXPECT_TRUE(arena.contains(hugeAt, huge.size()));
}

TEST(ValueArenaTest, KnowsItsOwnBytesOnly)
{
    ValueArena arena;
    EXPECT_FALSE(arena.contains("x", 1)) << "an empty arena holds nothing";
    const std::string text = "cipher digits";
    const char* at = arena.store(text.data(), text.size());
    const std::string elsewhere = "cipher digits";  // the same bytes at another place
    struct Case {
        const char* data;
        std::size_t size;
        bool inside;
    };
    for (const Case& c :
         {Case{at, text.size(), true}, Case{at + 3, 4, true}, Case{elsewhere.data(), text.size(), false},
          Case{nullptr, 0, false}, Case{at, std::size_t{64} << 20, false}}) {
        EXPECT_EQ(arena.contains(c.data, c.size), c.inside) << static_cast<const void*>(c.data) << " + " << c.size;
    }
    EXPECT_STREQ(arena.store(text.data(), 0), "") << "nothing stored for an empty value";
}

}  // namespace
