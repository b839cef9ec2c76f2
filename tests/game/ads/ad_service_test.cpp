/*
 * Drives the ad service inside a running game, with a local mediation object that the tests tell
 * when a video or an interstitial is ready. A rewarded request passes from a requester component
 * to the service, which holds the reward until the video's impression and drops it if the video
 * closes early or the requester is destroyed. Interstitials go straight to the service, or through
 * a gate that spaces them by real time. Readiness must be set before the ask, because an ask with
 * nothing ready is not kept for later.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/ads/iron_source_new.h"
#include "game/ads/show_interstitial_to_timer.h"
#include "game/game_fixture.h"
#include "game/services_log.h"
#include "services/diagnostics.h"
#include "services/local_ad_mediation.h"

namespace slime {
namespace {

using testing::AnalyticsCalls;
using testing::CallsOf;
using testing::ParameterOf;

// A scene component that asks for rewards and may be gone when they come.
class Requester : public Component {};

// GoogleTest builds this afresh for each test, so the reward counter starts at zero. The callback
// made by Ask adds to that one counter whoever the requester is.
struct AdServiceTest : ::testing::Test {
    testing::GameFixture game;
    ScopedDiagnostics diagnostics;
    LocalAdMediation* ads = nullptr;
    int rewards = 0;

    void SetUp() override {
        game.Start();
        // Looked up after Start and borrowed, not owned. If the assertion below fails, GoogleTest
        // skips the test body, which would otherwise go through a null pointer.
        ads = OutsideServices::Of(*game.engine).localAds;
        ASSERT_NE(ads, nullptr);
    }
    IronSourceNew& service() { return IronSourceNew::Instance(*game.engine); }
    Requester& MakeRequester() { return game.engine->CreateObject("Requester").AddComponent<Requester>(); }
    void Ask(Requester& requester) {
        service().ShowRewardVideo(requester, [this] { ++rewards; });
    }
    // The extra 0.1 s carries the game just past the end of a show that has started by now.
    void WatchToTheEnd() { game.Wait(ads->showSeconds() + 0.1); }
};

TEST_F(AdServiceTest, HeadlessStartsWithNothingToShow) {
    auto ads = game.State()["ads"];
    EXPECT_EQ(ads["videoAvailable"], false);
    EXPECT_EQ(ads["interstitialReady"], false);
    EXPECT_EQ(ads["showing"], "");
    EXPECT_EQ(ads["gateOpen"], true);
}

TEST_F(AdServiceTest, NoVideoMeansNoRewardEverAndALogLine) {
    Requester& requester = MakeRequester();
    Ask(requester);
    // The refused request must leave nothing pending, or the interstitial below would pay for it
    // with its own impression.
    EXPECT_FALSE(service().HasPendingReward());
    EXPECT_TRUE(diagnostics.Contains("no rewarded video available"));
    // A later interstitial's impression grants nothing.
    ads->SetInterstitialReady(true);
    service().ShowInterstitial();
    WatchToTheEnd();
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdServiceTest, AWatchedVideoPaysOnceOnItsImpressionAndAnInterstitialNever) {
    Requester& requester = MakeRequester();
    ads->SetRewardedVideoAvailable(true);
    Ask(requester);
    EXPECT_TRUE(service().HasPendingReward());
    EXPECT_EQ(game.State()["ads"]["showing"], "rewarded video");
    // Half the show is too early for the reward; the full-length wait that follows then runs well
    // past the end.
    game.Wait(ads->showSeconds() / 2);
    EXPECT_EQ(rewards, 0) << "no reward before the video counts";
    WatchToTheEnd();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(service().HasPendingReward());
    ads->SetInterstitialReady(true);
    service().ShowInterstitial();
    WatchToTheEnd();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdServiceTest, ARewardIsDroppedWhenTheVideoIsClosedEarlyOrTheRequesterIsGone) {
    ads->SetRewardedVideoAvailable(true);
    Requester& first = MakeRequester();
    Ask(first);
    // Half a second in, the video is still showing, so the command closes it before its
    // impression.
    game.Wait(0.5);
    game.Do("ad close");
    game.Frames(2);
    EXPECT_FALSE(service().HasPendingReward());
    EXPECT_TRUE(diagnostics.Contains("closed before it counted"));

    Requester& second = MakeRequester();
    Ask(second);
    // The requester goes while its video is still running. The video plays on to its end, but the
    // reward is dropped, so the zero below covers both requesters.
    game.engine->Destroy(second.gameObject());
    WatchToTheEnd();
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(diagnostics.Contains("requester is gone"));
}

TEST_F(AdServiceTest, TheServiceOutlivesASceneLoadAndPaysARequesterThatLives) {
    IronSourceNew* before = &service();
    game.engine->LoadScene("Main");
    game.Frames(2);
    EXPECT_EQ(&service(), before);
    // A requester kept across the load as well.
    Requester& kept = MakeRequester();
    // Without this the load would destroy the requester, and its reward would be dropped as in the
    // test above.
    game.engine->DontDestroyOnLoad(kept.gameObject());
    ads->SetRewardedVideoAvailable(true);
    Ask(kept);
    // Loaded while the video is showing, so the pending reward itself has to survive the change of
    // scene.
    game.engine->LoadScene("Main");
    WatchToTheEnd();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdServiceTest, TheInterstitialGateLetsOneThroughPerSecondOfRealTime) {
    ShowInterstitialToTimer& gate = ShowInterstitialToTimer::Instance(*game.engine);
    // Nothing ready: nothing shown, nothing asked of the SDK, the gate stays open.
    gate.ShowInterstitial();
    EXPECT_EQ(ads->loadRequests(), 0);
    EXPECT_TRUE(gate.isOpen());
    EXPECT_EQ(game.State()["ads"]["showing"], "");

    ads->SetInterstitialReady(true);
    game.engine->SetTimeScale(0.25f);  // the gate counts real time, not game time
    // Returns 1 if the gate let an interstitial through and 0 if not. Closing the ad at once means
    // that a later refusal comes from the gate and not from an ad still on screen. Each call also
    // uses up one frame, which the waits below count on.
    auto askAndClose = [&] {
        int before = ads->shownCount();
        gate.ShowInterstitial();
        ads->Close();
        game.Frames(1);
        return ads->shownCount() - before;
    };
    EXPECT_EQ(askAndClose(), 1);
    game.Frames(29);  // 0.5 s after the first
    EXPECT_EQ(askAndClose(), 0);
    EXPECT_FALSE(gate.isOpen());
    // The refused ask must not restart the second: this is 1 + 29 + 1 + 30 = 61 frames after the
    // first show, but only 31 after the refusal. At a quarter of normal speed barely 0.25 s of
    // game time has passed, so a gate on game time would still be shut.
    game.Frames(30);  // 1.0 s after the first
    EXPECT_EQ(askAndClose(), 1);
}

TEST_F(AdServiceTest, AnOpenedInterstitialReportsItsRevenueToBothServices) {
    ads->SetInterstitialReady(true);
    service().ShowInterstitial();
    WatchToTheEnd();
    auto calls = AnalyticsCalls(game);
    auto firebase = CallsOf(calls, "firebase", "ad_impression");
    // One impression gives one report; stopping here also keeps firebase[0] below within bounds.
    ASSERT_EQ(firebase.size(), 1u);
    std::vector<std::string> order;
    // The names are gathered in sequence because the order of the parameters is checked too, not
    // just their presence.
    for (auto& p : firebase[0]["parameters"]) order.push_back(p["name"]);
    EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency",
                                               "value", "cpm", "ltv"}));
    EXPECT_DOUBLE_EQ(ParameterOf(firebase[0], "value")["value"].get<double>(), 0.0021);
    // The cpm is the revenue of a thousand impressions: 0.0021 * 1000 = 2.1.
    EXPECT_DOUBLE_EQ(ParameterOf(firebase[0], "cpm")["value"].get<double>(), 2.1);
    EXPECT_EQ(ParameterOf(firebase[0], "ad_platform")["value"], "ironSource");
    // Without this flag the loop would pass even when no revenue call had been made.
    bool metrica = false;
    for (auto& c : calls)
        if (c["call"] == "ReportAdRevenue") {
            metrica = true;
            EXPECT_EQ(c["adType"], "Interstitial");
            EXPECT_EQ(c["revenue"], "0.0021");
            EXPECT_EQ(c["currency"], "USD");
        }
    EXPECT_TRUE(metrica);
}

TEST(AdCpmText, IsReadTheSameWhateverTheLanguage) {
    struct Case { std::optional<std::string> text; std::optional<double> value; };
    // Surrounding spaces and exponents are accepted. A decimal comma gives no value rather than 2
    // or 21, and "nan" is refused although C's own strtod would take it.
    for (const Case& c : {Case{"2.1", 2.1}, Case{" 12.5 ", 12.5}, Case{"", std::nullopt}, Case{"abc", std::nullopt},
                          Case{"2,1", std::nullopt}, Case{"1e3", 1000.0}, Case{"nan", std::nullopt},
                          Case{std::nullopt, std::nullopt}}) {
        EXPECT_EQ(IronSourceNew::GetStringToDouble(c.text), c.value) << c.text.value_or("(none)");
    }
}

}  // namespace
}  // namespace slime

namespace slime {
namespace {

TEST(UpgradeInterstitial, AnUpgradePurchaseAsksTheGateOncePerSecond) {
    testing::GameFixture game;
    // Enough gold for the three purchases below, so that a missing ad is not down to a failed
    // purchase.
    game.save.allGold = 1000000;
    game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.Start();
    LocalAdMediation& ads = *OutsideServices::Of(*game.engine).localAds;
    game.Tap("Elevator/Level");
    game.Wait(0.5);
    ASSERT_TRUE(game.engine->Find("UI/Upgrade/Panel")->activeInHierarchy());
    // With nothing ready this purchase must leave the gate open, or the next one, about half a
    // second later, would be refused.
    game.Tap("UI/Upgrade/Panel/Body/Buy");
    game.Wait(0.5);
    EXPECT_EQ(ads.shownCount(), 0) << "nothing ready: nothing shown";
    ads.SetInterstitialReady(true);
    game.Tap("UI/Upgrade/Panel/Body/Buy");
    EXPECT_EQ(game.State()["ads"]["showing"], "interstitial");
    // The ad is closed first, so the gate alone can hold back the next one.
    game.Do("ad close");
    game.Wait(0.3);
    game.Tap("UI/Upgrade/Panel/Body/Buy");  // about half a second later
    EXPECT_EQ(game.State()["ads"]["showing"], "");
    EXPECT_EQ(ads.shownCount(), 1);
}

}  // namespace
}  // namespace slime
