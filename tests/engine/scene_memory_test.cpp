#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine/scene_memory.h"
#include "engine_fixture.h"

namespace slime {
namespace {

// Pieces of every size the lists keep, and larger ones, live side by side
// with their own bytes while others of their sizes are given back and taken
// again.
TEST(SceneMemoryTest, PiecesOfMixedSizesKeepTheirBytesWhileOthersAreReused) {
    struct Piece {
        unsigned char* at;
        size_t size;
        unsigned char mark;
    };
    std::vector<Piece> live;
    auto take = [&](size_t size, unsigned char mark) {
        auto* at = static_cast<unsigned char*>(scene_memory::Allocate(size));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u) << size;
        std::memset(at, mark, size);
        live.push_back({at, size, mark});
    };
    for (int round = 0; round < 3; ++round) {
        for (size_t size = 1; size <= 700; size += 7) take(size, static_cast<unsigned char>(size + round));
        // Every other one goes back; the rest must be untouched by what comes next.
        std::vector<Piece> kept;
        for (size_t i = 0; i < live.size(); ++i)
            if (i % 2)
                scene_memory::Free(live[i].at, live[i].size);
            else
                kept.push_back(live[i]);
        live = kept;
    }
    for (const Piece& p : live)
        for (size_t i = 0; i < p.size; ++i) ASSERT_EQ(p.at[i], p.mark) << p.size << " at " << i;
    for (const Piece& p : live) scene_memory::Free(p.at, p.size);
}

// A slime made where the last one died is a new object: the old handles stay
// dead, and nothing of the old one shows through.
TEST(SceneMemoryTest, AnObjectMadeInTheBytesOfADeadOneIsNew) {
    struct Mark : Component {
        int value = 7;
    };
    testing::EngineFixture f;
    GameObject& first = f.engine.CreateObject("slime");
    Mark& mark = first.AddComponent<Mark>();
    mark.value = 42;
    first.localPosition = {3, 4, 0};
    Ref<GameObject> oldObject = first.Handle();
    Ref<Mark> oldMark = mark.Handle<Mark>();
    const void* oldAt = &first;
    f.engine.Destroy(first);
    f.Frames(1);
    GameObject& second = f.engine.CreateObject("slime");
    Mark& again = second.AddComponent<Mark>();
    EXPECT_EQ(static_cast<const void*>(&second), oldAt) << "the freed bytes are taken first";
    EXPECT_EQ(oldObject.Get(), nullptr);
    EXPECT_EQ(oldMark.Get(), nullptr);
    EXPECT_EQ(second.Handle().Get(), &second);
    EXPECT_EQ(again.value, 7);
    EXPECT_EQ(second.localPosition, (Vec3{}));
    EXPECT_TRUE(second.components().size() == 1 && second.children().empty());
}

// A kind aligned past the usual (its hot part kept to one cache line) gets
// its alignment, made among usual ones and again in place of a dead one.
TEST(SceneMemoryTest, AComponentAlignedPastTheUsualGetsItsAlignment) {
    struct alignas(64) Line : Component {
        int value = 5;
    };
    auto aligned = [](const void* at) { return reinterpret_cast<std::uintptr_t>(at) % 64 == 0; };
    testing::EngineFixture f;
    GameObject& first = f.engine.CreateObject("worker");
    for (int i = 0; i < 3; ++i) {
        first.AddComponent<SpriteRenderer>();
        Line& line = first.AddComponent<Line>();
        EXPECT_TRUE(aligned(&line)) << i;
        EXPECT_EQ(line.value, 5);
    }
    f.engine.Destroy(first);
    f.Frames(1);
    GameObject& second = f.engine.CreateObject("worker");
    second.AddComponent<SpriteRenderer>();
    EXPECT_TRUE(aligned(&second.AddComponent<Line>()));
}

}  // namespace
}  // namespace slime
