/*
 * Plays the coin boost and the bonus offer through the running game's interface, as a player
 * would, and reads the outcome from the state JSON, the labels and the components. A watched video
 * doubles the coin rate for 300 seconds, and the same factor doubles the bonus. The bonus button
 * cycles through hidden, sliding in, offered and sliding out, and a tap on it while offered opens
 * the bonus panel. Farms go into the save before Start, since the rate and the bonus are worked
 * out from them.
 */
#include <gtest/gtest.h>

#include "engine/ui.h"
#include "game/ads/boost_indicator_container.h"
#include "game/ads/u_indicator_boost_coin_to_second.h"
#include "game/ads/ui_bonus_button.h"
#include "game/ads/ui_bonus_panel.h"
#include "game/game_fixture.h"

namespace slime {
namespace {

// The result is dereferenced unchecked, so the component must already be in the scene.
UIndicatorBoostCoinToSecond& Boost(testing::GameFixture& game) {
    return *game.engine->FindComponent<UIndicatorBoostCoinToSecond>();
}
std::string TimerText(testing::GameFixture& game) {
    auto* object = game.engine->Find("UI/SafeArea/BoostIndicators/Boost Indicator/Timer");
    return object ? object->GetComponent<UIText>()->text : "<none>";
}
// Watches the boost video through the panel, the way a player does.
void WatchBoost(testing::GameFixture& game) {
    // The first wait lets the panel open before its button is tapped; the second is long enough
    // for the video to reach its impression and pay.
    game.Tap("UI/SafeArea/BoostButton");
    game.Wait(0.5);
    game.Tap("UI/SafeArea/BoostPanel/Body/Watch");
    game.Wait(3.5);
}

TEST(CoinBoost, DoublesForThreeHundredStepsAndTheRateFollowsBothWays) {
    testing::GameFixture game;
    game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.Start();
    EXPECT_FLOAT_EQ(Boost(game).GetFactorCoinToSecond(), 1.0f);
    EXPECT_EQ(game.State()["wallet"]["rate"], "95");

    WatchBoost(game);
    EXPECT_FLOAT_EQ(Boost(game).GetFactorCoinToSecond(), 1.0f) << "no video, no boost";

    game.Do("ad video on");
    WatchBoost(game);
    EXPECT_FLOAT_EQ(Boost(game).GetFactorCoinToSecond(), 2.0f);
    EXPECT_EQ(game.State()["wallet"]["rate"], "190");
    EXPECT_EQ(game.engine->Find("UI/SafeArea/BoostIndicators/Boost Indicator/X")->GetComponent<UIText>()->text, "x2");
    EXPECT_EQ(TimerText(game), "05m 00s");
    // Whole-second steps drive the countdown, so the 0.3 s wait below does not change this value,
    // and comparing it shows that the second grant added nothing.
    float left = Boost(game).SecondsLeft();

    // A second video while it runs is not offered, and a reward would add nothing.
    game.Tap("UI/SafeArea/BoostButton");
    game.Wait(0.3);
    EXPECT_FALSE(game.engine->Find("UI/SafeArea/BoostPanel/Body/Watch")->GetComponent<UIButton>()->interactable);
    // Called directly, past the disabled button. The boost must neither stack to a factor of 4 nor
    // stretch to 600 seconds.
    Boost(game).CalculateBoostCoinSecond(2, 300);
    EXPECT_FLOAT_EQ(Boost(game).GetFactorCoinToSecond(), 2.0f);
    EXPECT_FLOAT_EQ(Boost(game).SecondsLeft(), left);

    std::string lastText;
    double from = game.engine->clock().time;
    // The limit of 400 game seconds ends the loop if the boost never does, so the test fails
    // instead of hanging.
    while (Boost(game).GetFactorCoinToSecond() == 2.0f && game.engine->clock().time - from < 400) {
        // Read before the frame advances, so it ends up holding the label from the last boosted
        // frame: the count stops at one second and never shows zero while the factor is 2.
        lastText = TimerText(game);
        game.Frames(1);
    }
    EXPECT_EQ(lastText, "00m 01s");
    // The clock was read about half a second into the boost, so roughly 299.45 s should remain of
    // the 300.
    EXPECT_NEAR(game.engine->clock().time - from, 300 - 0.55, 0.6) << "300 one-second steps in all";
    // The rate is checked one frame after the factor drops, which gives the refresh time to
    // happen.
    game.Frames(1);
    EXPECT_EQ(game.State()["wallet"]["rate"], "95") << "the end of the boost refreshes the rate";
}

TEST(CoinBoost, CountdownTextTable) {
    struct Case { float seconds; const char* text; };
    // Both parts are padded to two digits; 299 is 4 * 60 + 59, hence "04m 59s".
    for (Case c : {Case{300, "05m 00s"}, Case{299, "04m 59s"}, Case{61, "01m 01s"}, Case{1, "00m 01s"}})
        EXPECT_EQ(BoostIndicatorContainer::FormatTimer(c.seconds), c.text);
}

struct BonusTest : ::testing::Test {
    testing::GameFixture game;
    void SetUp() override {
        // Two farms with different speeds show that the bonus is a sum: 120 + 30 = 150.
        for (int speed : {120, 30}) {
            FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
            farm.miningSpeed = speed;
            game.save.farmSaveDatas.push_back(farm);
        }
        game.Start();
    }
    std::string Phase() { return game.State()["bonusButton"]["phase"]; }
    UIBonusPanel& Panel() { return *game.engine->FindComponent<UIBonusPanel>(); }
};

TEST_F(BonusTest, OffersTheSumOfMiningSpeedsDoubledByABoost) {
    Panel().OpenPanelBonus();
    EXPECT_EQ(Panel().reward(), 150);
    // A second opening works the reward out anew; adding to the old one would give 300 here,
    // without any boost.
    Panel().OpenPanelBonus();
    EXPECT_EQ(Panel().reward(), 150);
    EXPECT_EQ(game.engine->Find("UI/SafeArea/BonusPanel/Body/Gold")->GetComponent<UIText>()->text, "150");
    Boost(game).CalculateBoostCoinSecond(2, 300);
    Panel().OpenPanelBonus();
    EXPECT_EQ(Panel().reward(), 300);

    // Granted after the video, the amount fixed at the opening.
    game.Do("ad video on");
    // Taken just before the video, so the difference at the end is the bonus alone: 150 * 2 = 300.
    BigInteger before = game.Live().allGold;
    game.Tap("UI/SafeArea/BonusPanel/Body/Watch");
    game.Wait(0.3);
    EXPECT_FALSE(Panel().IsOpen());
    game.Wait(3.2);
    EXPECT_EQ(game.Live().allGold - before, 300);
}

TEST_F(BonusTest, SlidesInEvery136SecondsOnlyWhileAVideoIsAvailable) {
    // Longer than a full 136 s cycle, so the button has had its chance to appear.
    game.Wait(200);
    EXPECT_EQ(Phase(), "hidden") << "no video, no offer";
    // At rest beyond the safe area's edge, which on a wide screen is the column's: not drawn.
    EXPECT_FALSE(game.engine->Find("UI/SafeArea/Bonus")->GetComponent<UIImage>()->enabled());
    game.Do("ad video on");
    std::vector<double> slideIns;
    std::string last = Phase();
    double start = game.engine->clock().time;
    // Three periods take 408 s, so this window has room for three slide-ins wherever in the cycle
    // it begins.
    while (game.engine->clock().time - start < 420) {
        game.Frames(1);
        std::string now = Phase();
        // Only the change into the phase is recorded, because the slide lasts many frames.
        if (now == "sliding in" && last != now) slideIns.push_back(game.engine->clock().time);
        last = now;
    }
    ASSERT_GE(slideIns.size(), 3u);
    // Of the 136 s, 120 are the hidden wait measured in the next test; the other 16 go to sliding
    // in, the offer and sliding out.
    EXPECT_NEAR(slideIns[1] - slideIns[0], 136, 0.1);
    EXPECT_NEAR(slideIns[2] - slideIns[1], 136, 0.1);
}

TEST_F(BonusTest, TapsCountOnlyWhileOfferedAndATapSendsItAwayForAFullWait) {
    game.Do("ad video on");
    while (Phase() != "sliding in") game.Frames(1);
    // Starts from a closed panel, so the check below speaks only for the early tap.
    Panel().ClosedPanel();
    game.engine->FindComponent<UIBonusButton>()->OpenBonusPanel();  // a tap during the slide-in
    EXPECT_FALSE(Panel().IsOpen());
    while (Phase() != "offered") game.Frames(1);
    game.Wait(2);
    game.Tap("UI/SafeArea/Bonus");
    game.Wait(0.3);  // the press animation, then the panel opens and the button leaves
    EXPECT_EQ(Phase(), "sliding out");
    EXPECT_TRUE(Panel().IsOpen());
    while (Phase() != "hidden") game.Frames(1);
    double hiddenAt = game.engine->clock().time;
    while (Phase() != "sliding in") game.Frames(1);
    // The wait runs from the moment the button is hidden, so a tap that cuts the offer short does
    // not shorten it.
    EXPECT_NEAR(game.engine->clock().time - hiddenAt, 120, 0.1);
    // Only one waiting cycle runs: no second slide-in right behind it.
    game.Wait(5);
    EXPECT_EQ(Phase(), "offered");
}

TEST(Bonus, DoesNotSlideInWhileItsRewardWouldBeZero) {
    testing::GameFixture game;  // no farms
    game.Start();
    game.Do("ad video on");
    // Beyond the 120 s hidden wait. With no farms the sum of mining speeds is zero, and that alone
    // keeps the button away, as a video is available.
    game.Wait(130);
    EXPECT_EQ(game.State()["bonusButton"]["phase"], "hidden");
}

TEST_F(BonusTest, OpenPanelsDrawAboveTheBoostAndBonusButtons) {
    game.Do("ad video on");
    while (Phase() != "offered") game.Frames(1);
    // Returns the topmost control at the centre of the named one, or null if nothing is hit there.
    auto topAt = [&](const char* path) {
        Rect r = game.engine->Find(path)->GetComponent<UIRect>()->ScreenRect();
        auto hits = game.engine->RaycastUI({r.x + r.w / 2, r.y + r.h / 2});
        return hits.empty() ? nullptr : hits.front();
    };
    // Climbs the parents, so a hit on a control anywhere inside the panel counts as the panel. A
    // null hit skips the loop and gives false.
    auto under = [&](GameObject* hit, const char* panel) {
        for (GameObject* o = hit; o; o = o->parent())
            if (o == game.engine->Find(panel)) return true;
        return false;
    };
    EXPECT_TRUE(under(topAt("UI/SafeArea/Bonus"), "UI/SafeArea/Bonus")) << "closed panels hide nothing";
    // Drawn again now that it is on screen; in its hidden place the image is disabled.
    EXPECT_TRUE(game.engine->Find("UI/SafeArea/Bonus")->GetComponent<UIImage>()->enabled());
    game.Tap("UI/SafeArea/Wallet/Settings");
    game.Wait(0.6);
    for (const char* button : {"UI/SafeArea/BoostButton", "UI/SafeArea/Bonus"})
        EXPECT_TRUE(under(topAt(button), "UI/SafeArea/Settings")) << button;
    // Opened from within Settings, the backups panel must cover the same two buttons in its turn.
    game.Tap("UI/SafeArea/Settings/Panel/Backups");
    game.Wait(0.6);
    for (const char* button : {"UI/SafeArea/BoostButton", "UI/SafeArea/Bonus"})
        EXPECT_TRUE(under(topAt(button), "UI/SafeArea/SaveBackups")) << button;
}

}  // namespace
}  // namespace slime
