#include <gtest/gtest.h>

#include "engine/drawables.h"
#include "game/core/numbers/price_colour.h"
#include "game/game_fixture.h"
#include "game/ground/ground_barrier.h"
#include "game/ground/ground_barrier_timer.h"

namespace slime {
namespace {

struct BarrierGame : testing::GameFixture {
    explicit BarrierGame(int farms) {
        for (int i = 0; i < farms; ++i) save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
        save.buyFarm.countBuyFarm = farms;
        save.buyFarm.priceGoldLast = 12791610;
    }
    void StartAndSettle() {
        Start();
        Frames(2);
    }
    GameObject* Barrier() { return engine->FindComponent<GroundBarrier>() ? &engine->FindComponent<GroundBarrier>()->gameObject() : nullptr; }
    std::string BarrierPath() { return Barrier()->Path(); }
    std::string TimeText() {
        GameObject* time = engine->Find(BarrierPath() + "/Timer/Time");
        return time ? time->GetComponent<TextLabel>()->text : "<none>";
    }
    float FillScale() { return engine->Find(BarrierPath() + "/Timer/Filling")->localScale.x; }
};

TEST(BarrierTest, TimeTextTable) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {{7200, "02h 00m 00s"}, {5399, "01h 29m 59s"}, {0, "00h 00m 00s"},
                          {59.9, "00h 00m 59s"}, {90061, "01h 01m 01s"},  // the hours wrap at 24
                          {-5, "00h 00m 00s"}};
    for (const Case& c : cases) EXPECT_EQ(GroundBarrierTimer::FormatTime(c.seconds), c.text) << c.seconds;
}

// The whole cycle with five farms per section: closed, paid, waited out, passed.
TEST(BarrierTest, FiveFarmsCloseTheWayUntilTheBarrierIsPaidAndWaitedOut) {
    BarrierGame game(5);
    game.StartAndSettle();
    nlohmann::json state = game.State();
    EXPECT_TRUE(state["spot"].is_null());
    EXPECT_EQ(game.BarrierPath(), "Ground/Bottom 1/Barrier");
    EXPECT_TRUE(state["barrier"]["isInitBarrier"]);
    EXPECT_EQ(state["barrier"]["timeBarrier"], 7200);
    GameObject* price = game.engine->Find("Ground/Bottom 1/Barrier/Lock/Price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetComponent<TextLabel>()->text, "Unlock 416m");
    EXPECT_EQ(price->GetComponent<TextLabel>()->color, PriceColour(false));
    EXPECT_TRUE(game.engine->Find("Ground/Bottom 1/Barrier/Lock/Unlock/Closed")->activeSelf());
    EXPECT_FALSE(game.engine->Find("Ground/Bottom 1/Barrier/Lock/Unlock/Open")->activeSelf());

    // Short of the price, the unlock does nothing; with exactly the price it leaves 0 gold.
    game.Live().allGold = 415999999;
    game.Tap("Ground/Bottom 1/Barrier/Lock/Unlock");
    EXPECT_FALSE(game.Live().barrier.isUnlocked);
    game.Live().allGold = 416000000;
    game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData();
    EXPECT_TRUE(game.engine->Find("Ground/Bottom 1/Barrier/Lock/Unlock/Open")->activeSelf());
    game.Tap("Ground/Bottom 1/Barrier/Lock/Unlock");
    EXPECT_TRUE(game.Live().barrier.isUnlocked);
    EXPECT_EQ(game.Live().allGold, 0);
    EXPECT_FALSE(game.engine->Find("Ground/Bottom 1/Barrier/Lock")->activeSelf());
    EXPECT_EQ(game.TimeText(), "02h 00m 00s");

    // The first tick still shows the full time; the second one a second less.
    game.Wait(1);
    EXPECT_EQ(game.Live().barrier.progressTimeBarrier, 1);
    EXPECT_EQ(game.TimeText(), "02h 00m 00s");
    EXPECT_FLOAT_EQ(game.FillScale(), 0);
    game.Wait(1);
    EXPECT_EQ(game.TimeText(), "01h 59m 59s");
    EXPECT_FLOAT_EQ(game.FillScale(), 1.f / 7200);
    EXPECT_TRUE(game.State()["spot"].is_null());

    // Three reward taps take an hour and a half off; the next tick commits them.
    for (int i = 0; i < 3; ++i) game.Tap("Ground/Bottom 1/Barrier/Timer");
    EXPECT_EQ(game.OnDisk()->barrier.progressTimeBarrier, 2);
    game.Wait(1);
    EXPECT_EQ(game.OnDisk()->barrier.progressTimeBarrier, 5403);
    EXPECT_EQ(game.TimeText(), "00h 29m 58s");

    // A reward tap with 1000 seconds left ends the wait at the next tick.
    game.Live().barrier.progressTimeBarrier = 6200;
    game.Tap("Ground/Bottom 1/Barrier/Timer");
    game.Wait(1);
    const Barrier& barrier = game.Live().barrier;
    EXPECT_TRUE(barrier.isComplete);
    EXPECT_FALSE(barrier.isUnlocked);
    EXPECT_FALSE(barrier.isInitBarrier);
    EXPECT_EQ(barrier.progressTimeBarrier, 0);
    EXPECT_FALSE(game.engine->Find(game.BarrierPath() + "/Timer")->activeSelf());
    EXPECT_EQ(game.BarrierPath(), "Ground/Bottom 2/Barrier");
    ASSERT_FALSE(game.State()["spot"].is_null());
    EXPECT_EQ(game.State()["spot"]["priceGold"], "370956690");

    // Buying the sixth farm makes the barrier history; the next one waits after the tenth.
    game.Live().allGold = 370956690;
    game.Tap("Ground/Tile 6/Buy Farm/Gold");
    EXPECT_EQ(game.Live().farmSaveDatas.size(), 6u);
    EXPECT_FALSE(game.Live().barrier.isComplete);
    EXPECT_EQ(game.BarrierPath(), "Ground/Bottom 4/Barrier");
    EXPECT_FALSE(game.State()["spot"].is_null());
    // It stands just below where the tenth farm's tile will be.
    EXPECT_FLOAT_EQ(game.Barrier()->Position().y, -1.526f * 11);
}

TEST(BarrierTest, TheTimerGoesOnAfterARestart) {
    BarrierGame game(5);
    game.save.allGold = 416000000;
    game.StartAndSettle();
    game.Tap("Ground/Bottom 1/Barrier/Lock/Unlock");
    game.Wait(3);
    game.Tap("Ground/Bottom 1/Barrier/Timer");
    game.Wait(1);  // commits the reward tap with the tick
    ASSERT_EQ(game.OnDisk()->barrier.progressTimeBarrier, 1804);

    // The app is closed and started again from what is on the disk.
    game.Start(false);
    game.Frames(2);
    EXPECT_TRUE(game.engine->Find("Ground/Bottom 1/Barrier/Timer")->activeInHierarchy());
    EXPECT_FALSE(game.engine->Find("Ground/Bottom 1/Barrier/Lock")->activeSelf());
    EXPECT_TRUE(game.State()["spot"].is_null());
    game.Wait(1);
    EXPECT_EQ(game.TimeText(), "01h 29m 56s");  // 7200 - 1804
    EXPECT_EQ(game.OnDisk()->barrier.progressTimeBarrier, 1805);
    EXPECT_EQ(game.Live().allGold, 0);  // paid once only
}

TEST(BarrierTest, ABarrierAheadOfItsSectionCannotBePaidFor) {
    BarrierGame game(2);
    game.save.allGold = 1000000000;
    game.StartAndSettle();
    EXPECT_EQ(game.BarrierPath(), "Ground/Bottom 3/Barrier");
    EXPECT_FALSE(game.engine->Find("Ground/Bottom 3/Barrier/Lock")->activeSelf());
    game.engine->FindComponent<GroundBarrier>()->BuyUnlocked();
    EXPECT_FALSE(game.Live().barrier.isUnlocked);
    EXPECT_EQ(game.Live().allGold, 1000000000);
    EXPECT_FALSE(game.State()["spot"].is_null());
}

}  // namespace
}  // namespace slime
