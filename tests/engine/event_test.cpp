#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"

namespace slime {
namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    Event<int> e;
    std::vector<std::string> log;
    auto a = [&](int v) { log.push_back("a" + std::to_string(v)); };
    e.Subscribe(a);
    e.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    e.Subscribe(a);
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST(EventTest, ADispatchCallsThoseSubscribedWhenItBegan) {
    Event<> e;
    std::vector<std::string> log;
    SubscriptionId second = 0, self = 0;
    self = e.Subscribe([&] {
        log.push_back("first");
        e.Unsubscribe(self);    // itself
        e.Unsubscribe(second);  // another, already in this dispatch
        e.Subscribe([&] { log.push_back("late"); });
    });
    second = e.Subscribe([&] { log.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

// The handler that runs lives in the list the dispatch began with: growing
// the event's list from inside it (which moves the slots of a list in use
// elsewhere) leaves the running handler and its captures where they were.
TEST(EventTest, AHandlerThatGrowsItsOwnEventKeepsRunningOnItsOwnCaptures) {
    Event<> e;
    std::vector<std::string> log;
    std::string name = "a handler with a capture too long to be stored inline";
    e.Subscribe([&e, &log, name] {
        for (int i = 0; i < 100; ++i) e.Subscribe([&log] { log.push_back("new"); });
        log.push_back(name);
    });
    e.Invoke();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], name);
    log.clear();
    EXPECT_EQ(e.Count(), 101u);
}

TEST(EventTest, ADispatchOutlivesClearingAndDestroyingItsEvent) {
    std::vector<std::string> log;
    Event<> cleared;
    cleared.Subscribe([&] {
        log.push_back("clears");
        cleared.Clear();
        cleared.Invoke();  // a nested dispatch sees the emptied list
    });
    cleared.Subscribe([&] { log.push_back("after"); });
    cleared.Invoke();
    cleared.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"clears", "after"}));
    log.clear();
    auto dying = std::make_unique<Event<>>();
    dying->Subscribe([&] {
        log.push_back("destroys");
        dying.reset();
    });
    dying->Subscribe([&] { log.push_back("still called"); });
    dying->Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"destroys", "still called"}));
}

TEST(EventTest, OwnedHandlersAndScopedSubscriptionsEndWithTheirOwner) {
    Event<> e;
    int calls = 0;
    {
        AliveToken owner = MakeAliveToken();
        e.Subscribe(owner, [&] { ++calls; });
        Subscription scoped = e.Connect([&] { ++calls; });
        e.Invoke();
        EXPECT_EQ(calls, 2);
    }
    e.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(e.Count(), 1u);  // the owned one stays listed but is skipped
    // A subscription that outlives its event is harmless.
    Subscription outlives;
    {
        Event<> shortLived;
        outlives = shortLived.Connect([] {});
    }
    outlives.Reset();
}

TEST(EventTest, UnsubscribeRemovesTheMostRecentMatch) {
    Event<> e;
    EXPECT_FALSE(e.Unsubscribe(99));
    SubscriptionId id = e.Subscribe([] {});
    EXPECT_TRUE(e.Unsubscribe(id));
    EXPECT_TRUE(e.Empty());
}

}  // namespace
}  // namespace slime
