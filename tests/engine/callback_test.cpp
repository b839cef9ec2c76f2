#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "engine/callback.h"
#include "engine/handle.h"

namespace slime {
namespace {

// Counts the captures alive, so that a moved or destroyed callback that
// loses or doubles one shows.
struct Counted {
    int* alive;
    int* calls;
    Counted(int& a, int& c) : alive(&a), calls(&c) { ++*alive; }
    Counted(const Counted& o) : alive(o.alive), calls(o.calls) { ++*alive; }
    Counted(Counted&& o) noexcept : alive(o.alive), calls(o.calls) { ++*alive; }
    ~Counted() { --*alive; }
};

// Both a capture that fits in place (a handle and a number, as the flying
// slimes' ends) and one too big for it: calls, moves and ends keep exactly
// one capture alive, and a moved-from callback is empty.
TEST(CallbackTest, CapturesInPlaceAndOnTheHeapLiveOnceThroughMoves) {
    int alive = 0, calls = 0;
    AliveToken token = MakeAliveToken();
    int target = 0;
    Ref<int> handle(&target, token);
    auto small = [c = Counted(alive, calls), handle] {
        if (int* t = handle.Get()) ++*t;
        ++*c.calls;
    };
    auto big = [c = Counted(alive, calls), pad = std::array<char, 64>{}] { ++*c.calls; };
    static_assert(sizeof(small) <= 32 && sizeof(big) > 32);
    alive = 0;  // the lambdas' own copies are not counted
    {
        Callback a(std::move(small)), b(std::move(big));
        EXPECT_EQ(alive, 2);
        a();
        a();  // a looping tween calls its end at each loop
        b();
        Callback movedA = std::move(a), movedB = std::move(b);
        EXPECT_FALSE(a);
        EXPECT_FALSE(b);
        EXPECT_EQ(alive, 2);
        movedA();
        movedB();
        movedA = std::move(movedB);  // the old capture goes, the other moves in
        EXPECT_EQ(alive, 1);
        movedA();
        EXPECT_EQ(calls, 6);
        EXPECT_EQ(target, 3);
    }
    EXPECT_EQ(alive, 0);
    token.reset();
}

TEST(CallbackTest, EmptyFunctionsAndNullPointersMakeEmptyCallbacks) {
    EXPECT_FALSE(Callback());
    EXPECT_FALSE(Callback(nullptr));
    EXPECT_FALSE(Callback(std::function<void()>()));
    void (*none)() = nullptr;
    EXPECT_FALSE(Callback(none));
    std::string seen;
    std::function<void()> named = [&seen] { seen += "named"; };
    Callback copy(named);  // an lvalue is copied, the original still works
    ASSERT_TRUE(copy);
    copy();
    named();
    EXPECT_EQ(seen, "namednamed");
}

}  // namespace
}  // namespace slime
