#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "game/services_log.h"

namespace slime {
namespace {

// The round trip a player makes, as a headless script: play, leave for an
// hour, come back and claim in each of the three ways.
TEST(OfflineScript, AnHourAwayIsClaimedOnceTwiceAndThreeTimes) {
    testing::GameFixture game;
    game.save.superCash = 300;
    game.Start();
    auto lines = [&](std::initializer_list<const char*> script) {
        for (const char* line : script) game.Do(line);
    };
    lines({"wait 0.5", "tap Ground/Tile 1/Buy Farm/Gold", "wait 5"});
    const BigInteger rate = game.Live().farmSaveDatas.at(0).farmGoldSecond;
    ASSERT_GT(rate.Sign(), 0);

    struct Round { const char* claim; int times; bool video; int superCashSpent; };
    const Round rounds[] = {{"Claim", 1, false, 0}, {"X2", 2, true, 0}, {"X3", 3, false, 300}};
    size_t earnEventsBefore = 0;
    for (const Round& r : rounds) {
        if (r.video) game.Do("ad video on");
        lines({"pause", "clock +3600", "resume", "frames 2"});
        auto offline = game.State()["offline"];
        ASSERT_TRUE(offline["open"]) << r.claim;
        BigInteger amount = *BigInteger::Parse(offline["amount"].get<std::string>());
        // The hour and the few seconds since the last commit, at the farms' rate.
        EXPECT_GE(amount, rate * BigInteger(3600)) << r.claim;
        EXPECT_LE(amount, rate * BigInteger(3610)) << r.claim;
        BigInteger gold = game.Live().allGold, superCash = game.Live().superCash;
        game.Tap("UI/SafeArea/PassiveFarm/Body/" + std::string(r.claim));
        game.Wait(r.video ? 3.6 : 0.3);
        // Nothing else earns meanwhile: no tap reaches the chain and no manager runs.
        EXPECT_EQ(game.Live().allGold - gold, amount * BigInteger(r.times)) << r.claim;
        EXPECT_EQ(superCash - game.Live().superCash, r.superCashSpent) << r.claim;
        EXPECT_FALSE(game.State()["offline"]["open"]) << r.claim;

        auto earned = testing::CallsOf(testing::AnalyticsCalls(game), "firebase", "earn_virtual_currency");
        EXPECT_GT(earned.size(), earnEventsBefore) << r.claim << ": the claim is reported as earned";
        earnEventsBefore = earned.size();
    }
}

}  // namespace
}  // namespace slime
