#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/name_pool.h"

namespace slime {
namespace {

// Enough distinct names to outgrow the table several times over, so that
// names are found, counted and dropped while they move between tables.
TEST(NamePoolTest, NamesKeepTheirPlaceAndCountWhileThePoolGrows) {
    NamePool pool;
    constexpr int kNames = 20000;
    std::vector<const std::string*> first, again;
    for (int i = 0; i < kNames; ++i) first.push_back(pool.Acquire("Tile " + std::to_string(i)));
    EXPECT_EQ(pool.size(), size_t(kNames));
    // A second bearer of every even name; then the first bearers all go.
    for (int i = 0; i < kNames; i += 2) again.push_back(pool.Acquire("Tile " + std::to_string(i)));
    for (int i = 0; i < kNames; ++i) {
        ASSERT_EQ(*first[i], "Tile " + std::to_string(i));
        if (i % 2 == 0) {
            ASSERT_EQ(again[i / 2], first[i]) << "one text per name";
        }
    }
    for (const std::string* name : first) pool.Release(name);
    EXPECT_EQ(pool.size(), size_t(kNames / 2));
    for (int i = 0; i < kNames; i += 2) ASSERT_EQ(*again[i / 2], "Tile " + std::to_string(i));
    for (const std::string* name : again) pool.Release(name);
    EXPECT_EQ(pool.size(), 0u);
}

// The name given last is counted without a look-up: it must still go when
// its last bearer does, and come back as a new text when asked for again.
TEST(NamePoolTest, TheNameGivenLastComesAndGoesLikeAnyOther) {
    NamePool pool;
    const std::string* other = pool.Acquire("Worker");
    const std::string* a = pool.Acquire("Flying Slime");
    EXPECT_EQ(pool.Acquire("Flying Slime"), a);
    pool.Release(a);
    pool.Release(a);
    EXPECT_EQ(pool.size(), 1u);
    const std::string* b = pool.Acquire("Flying Slime");
    EXPECT_EQ(*b, "Flying Slime");
    EXPECT_EQ(pool.size(), 2u);
    // Another name in between: both keep their counts.
    EXPECT_EQ(pool.Acquire("Worker"), other);
    EXPECT_EQ(pool.Acquire("Flying Slime"), b);
    pool.Release(other);
    pool.Release(b);
    EXPECT_EQ(pool.size(), 2u);
    pool.Release(other);
    pool.Release(b);
    EXPECT_EQ(pool.size(), 0u);
}

}  // namespace
}  // namespace slime
