/*
 * Checks the gold that farms earn while the game is away, from measuring the time to paying it
 * out. The farms earn 3 + 10 = 13 a second, so expected amounts are whole seconds times 13. A
 * period begins with a pause, continues with a jump of the fake clock and ends with a resume,
 * after which a few frames let the panel work out the amount. A short absence is paid directly,
 * while a longer one waits in the panel for a single, double or triple claim.
 */
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/ui.h"
#include "game/core/numbers/notation.h"
#include "game/game_fixture.h"
#include "game/services_log.h"
#include "game/ui/ui_passive_farm.h"
#include "services/local_ad_mediation.h"

namespace slime {
namespace {

const std::string kPanel = "UI/SafeArea/PassiveFarm/Body/";

// Farms earning 3 and 10 a second.
void AddFarms(testing::GameFixture& game) {
    for (int rate : {3, 10}) {
        FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
        farm.farmGoldSecond = rate;
        game.save.farmSaveDatas.push_back(farm);
    }
}
void Commit(testing::GameFixture& game) { game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData(); }
// Away `seconds` after a commit, through the pause notification.
void AwayFor(testing::GameFixture& game, double seconds) {
    // Committing first makes the period start now, so play time since an earlier commit is not
    // added to the expected amount.
    Commit(game);
    game.Do("pause");
    // std::to_string writes six decimals, so 61.9 is sent as 61.900000 and the fraction reaches
    // the clock.
    game.Do("clock +" + std::to_string(seconds));
    game.Do("resume");
    game.Frames(2);
}

// The game is not started on construction, so a test can still change the save first.
struct OfflineIncomeTest : ::testing::Test {
    testing::GameFixture game;

    // The first start finds no time away (a stamp never set).
    void StartWithFarms(DateTime stamp = {}) {
        AddFarms(game);
        game.save.dateTimeDisableApllication = stamp;
        game.Start();
        game.Frames(2);
    }
    // The slime:: prefix is needed: inside the class the plain name finds this member, which hides
    // the free function.
    void Commit() { slime::Commit(game); }
    void AwayFor(double seconds) { slime::AwayFor(game, seconds); }
    nlohmann::json Offline() { return game.State()["offline"]; }
};

TEST_F(OfflineIncomeTest, AMinuteOrLessIsCreditedAtOnceAndLongerOpensThePanel) {
    StartWithFarms();
    BigInteger before = game.Live().allGold;
    AwayFor(45);
    // 45 seconds at 13 a second is 585 gold, paid without a claim.
    EXPECT_EQ(game.Live().allGold - before, 45 * 13);
    EXPECT_FALSE(Offline()["open"]);

    // The fraction of a second is dropped: 61.9 counts as 61 seconds, or 793 gold. The 45 seconds
    // already paid must not appear in it.
    AwayFor(61.9);
    EXPECT_TRUE(Offline()["open"]);
    EXPECT_EQ(Offline()["amount"], std::to_string(61 * 13));
}

TEST(OfflineIncome, NeverSetOrFutureStampsCountAsNoTimeAway) {
    for (bool future : {false, true}) {
        testing::GameFixture game;
        AddFarms(game);
        // A stamp one hour ahead of the fake clock would give a negative time away, which must
        // count as zero and not take gold from the player.
        game.save.dateTimeDisableApllication = future ? FakeDateTime().Now().AddSeconds(3600) : DateTime{};
        game.Start();
        game.Frames(2);
        EXPECT_FALSE(game.State()["offline"]["open"]) << future;
        EXPECT_EQ(game.State()["offline"]["amount"], "0") << future;
        EXPECT_EQ(game.Live().allGold, game.save.allGold) << future;
    }
}

TEST_F(OfflineIncomeTest, ACommitInTheFirstFrameDoesNotEraseTheIncome) {
    // The farms are added by hand because StartWithFarms also runs two frames, and by then the
    // panel would have worked out the time away before the commit under test.
    for (int rate : {3, 10}) {
        FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
        farm.farmGoldSecond = rate;
        game.save.farmSaveDatas.push_back(farm);
    }
    game.save.dateTimeDisableApllication = FakeDateTime().Now().AddSeconds(-3600);
    game.Start();
    // If the time away were measured from a stamp renewed by this commit, the hour would shrink to
    // almost nothing.
    Commit();  // before the panel has worked out the time away
    game.Frames(2);
    EXPECT_TRUE(Offline()["open"]);
    EXPECT_GE(Offline()["awaySeconds"].get<double>(), 3600);
}

TEST_F(OfflineIncomeTest, AnUnclaimedAmountGrowsWithTheNextPeriodAndIsPaidOnce) {
    StartWithFarms();
    AwayFor(100);
    EXPECT_EQ(Offline()["amount"], std::to_string(100 * 13));
    // Back again without claiming: the new period adds to it, the first is not counted twice.
    game.Do("pause");
    // No commit and no claim come between the two periods. The total is 100 + 200 = 300 seconds,
    // or 3900 gold and "0h 5m"; counting the first period twice would give 400 seconds and 5200
    // gold.
    game.Do("clock +200");
    game.Do("resume");
    game.Frames(2);
    EXPECT_EQ(Offline()["amount"], std::to_string(300 * 13));
    EXPECT_EQ(game.engine->Find(kPanel + "Away")->GetComponent<UIText>()->text, "Away 0h 5m");

    BigInteger before = game.Live().allGold;
    game.Tap(kPanel + "Claim");
    game.Wait(0.3);
    EXPECT_EQ(game.Live().allGold - before, 300 * 13);
    EXPECT_FALSE(Offline()["open"]);
    auto* passive = game.engine->FindComponent<UIPassiveFarm>();
    // Calls the claim handlers directly, since the closed panel offers no buttons to tap. The
    // amount must be used up by the first claim, whichever handler runs next.
    passive->ClosedNormal();
    passive->Closed_X_3();
    EXPECT_EQ(game.Live().allGold - before, 300 * 13) << "a second claim pays nothing";
}

TEST_F(OfflineIncomeTest, DoubleNeedsAWatchedVideo) {
    StartWithFarms();
    AwayFor(100);
    EXPECT_FALSE(Offline()["canX2"]) << "no video, no double claim";
    game.Do("ad video on");
    game.Frames(1);
    EXPECT_TRUE(Offline()["canX2"]);
    BigInteger before = game.Live().allGold;
    game.Tap(kPanel + "X2");
    game.Wait(0.3);
    EXPECT_FALSE(Offline()["open"]) << "the panel closes at once";
    // The panel has closed but the video is still running, so nothing is paid yet. The 2600 gold
    // is there after the further 3.2 seconds.
    EXPECT_EQ(game.Live().allGold, before);
    game.Wait(3.2);
    EXPECT_EQ(game.Live().allGold - before, 2 * 100 * 13);
}

TEST(OfflineIncome, TripleCosts300SuperCashInTheSameCommit) {
    // The two cases sit on either side of the price: 299 is one short and 300 is exactly enough.
    // The green channel tells the colours apart, being 1 in white and about 0.31 in the red.
    struct Case { int superCash; bool usable; float green; };
    for (Case c : {Case{299, false, 80 / 255.f}, Case{300, true, 1.f}}) {
        testing::GameFixture game;
        AddFarms(game);
        game.save.superCash = c.superCash;
        game.Start();
        game.Frames(2);
        AwayFor(game, 100);
        auto* price = game.engine->Find(kPanel + "X3/Price")->GetComponent<UIText>();
        EXPECT_EQ(price->text, "300");
        EXPECT_NEAR(price->color.g, c.green, 0.01) << c.superCash << ": white with enough, red without";
        EXPECT_EQ(game.State()["offline"]["canX3"], c.usable) << c.superCash;
        BigInteger before = game.Live().allGold;
        game.Tap(kPanel + "X3");
        game.Wait(0.3);
        if (c.usable) {
            EXPECT_EQ(game.Live().allGold - before, 3 * 100 * 13);
            // Both values come from one stored save: the 300 spent and the 3900 gold gained must
            // be there together, so neither can be kept without the other.
            auto disk = game.OnDisk();
            ASSERT_TRUE(disk);
            EXPECT_EQ(disk->superCash, 0);
            EXPECT_EQ(disk->allGold, game.Live().allGold);
        } else {
            // A tap without enough super cash changes nothing and leaves the panel open, so the
            // amount can still be claimed another way.
            EXPECT_EQ(game.Live().allGold, before);
            EXPECT_TRUE(game.State()["offline"]["open"]);
        }
    }
}

TEST(OfflineAwayText, ReadsInHoursAndMinutesAndNeverAsAnAmount) {
    struct Case { double seconds; const char* text; };
    // Seconds are cut off, not rounded: 61.9 is one minute. 11520 is 3 * 3600 + 12 * 60, and 90061
    // shows that hours run past 24 without turning into days.
    for (Case c : {Case{61.9, "Away 0h 1m"}, Case{11520, "Away 3h 12m"}, Case{3600, "Away 1h 0m"},
                   Case{90061, "Away 25h 1m"}}) {
        EXPECT_EQ(UIPassiveFarm::FormatAway(c.seconds), c.text);
        // The screen draws an amount's suffix small and may rewrite it as a power of ten.
        EXPECT_TRUE(SplitAmountSuffix(c.text).suffix.empty()) << c.text;
    }
}

}  // namespace
}  // namespace slime
