#include <gtest/gtest.h>

#include <algorithm>

#include "engine/drawables.h"
#include "engine/ui.h"
#include "game/analytics/recording_analytics_facade.h"
#include "game/core/numbers/price_colour.h"
#include "game/game_fixture.h"
#include "game/ground/creator_farm_controller.h"

namespace slime {
namespace {

int Count(const AnalyticsLog& log, const std::string& name) {
    return static_cast<int>(std::count_if(log.events.begin(), log.events.end(),
                                          [&](const TrackedEvent& e) { return e.name == name; }));
}

struct BuyingGame : testing::GameFixture {
    void StartAndSettle() {
        Start();
        Frames(2);  // the spot comes one frame after the start
    }
    std::string SpotPath() { return "Ground/Tile " + std::to_string(Live().farmSaveDatas.size() + 1) + "/Buy Farm"; }
    void Commit() { engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData(); }
};

// The gold price of each farm bought in turn with exactly that much gold, and
// the super-cash price that the income rate at that point gives.
TEST(CreatorFarmTest, PricesGrowFarmByFarm) {
    struct Step {
        const char* gold;
        const char* superCash;  // from the rate with this many farms: ((gold / rate) * 58) / 100
        const char* rate;
    };
    const Step steps[] = {
        {"10", nullptr, "92"},         // the new game's offer: gold only
        {"390", "2", "95"},            // 39 x 10
        {"15210", "89", "98"},         // 39 x 390
        {"441090", "2532", "101"},     // 29 x 15210: the "maximal" multiplier is the smaller one
        {"12791610", "71337", "104"},  // 29 x 441090
    };
    auto log = std::make_shared<AnalyticsLog>();
    ScopedAnalyticsProviders providers({RecordingAnalyticsFacade::Factory(log)});
    BuyingGame game;
    game.StartAndSettle();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.gold);
        nlohmann::json state = game.State();
        ASSERT_FALSE(state["spot"].is_null());
        EXPECT_EQ(state["spot"]["priceGold"], step.gold);
        EXPECT_EQ(state["wallet"]["rate"], step.rate);
        if (step.superCash)
            EXPECT_EQ(state["spot"]["priceSuperCash"], step.superCash);
        else
            EXPECT_TRUE(state["spot"]["priceSuperCash"].is_null());
        size_t farms = game.Live().farmSaveDatas.size();
        game.Live().allGold = *BigInteger::Parse(step.gold);  // exactly the price
        game.Commit();
        game.Tap(game.SpotPath() + "/Gold");
        ASSERT_EQ(game.Live().farmSaveDatas.size(), farms + 1);
        EXPECT_EQ(game.Live().allGold, 0);
    }
    EXPECT_EQ(Count(*log, "mine_purchase"), 5);
    // Five farms: the barrier holds the next spot back.
    EXPECT_TRUE(game.State()["spot"].is_null());
    // Each farm's capacity and first upgrade price grow from the farm above: 20, then x 1.12^10.
    const char* capacities[] = {"20", "62", "192", "596", "1851"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(game.Live().farmSaveDatas[i].workerCapacity.ToString(), capacities[i]);
        EXPECT_EQ(game.Live().farmSaveDatas[i].priceUpgradeFarm.ToString(), capacities[i]);
    }
}

TEST(CreatorFarmTest, PastTheFifthFarmEachPriceIsTwentyNineTimesTheLast) {
    BuyingGame game;
    for (int i = 0; i < 5; ++i) game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.save.buyFarm.countBuyFarm = 5;
    game.save.buyFarm.priceGoldLast = 12791610;
    game.save.barrier.isComplete = true;  // the barrier after the fifth farm is waited out
    game.save.allGold = 370956690;
    game.StartAndSettle();
    EXPECT_EQ(game.State()["spot"]["priceGold"], "370956690");
    game.Tap(game.SpotPath() + "/Gold");
    EXPECT_EQ(game.State()["spot"]["priceGold"], "10757744010");
    EXPECT_FALSE(game.Live().barrier.isComplete);  // a farm stands past the barrier now
}

TEST(CreatorFarmTest, OneGoldShortBuysNothingAndReportsNothing) {
    auto log = std::make_shared<AnalyticsLog>();
    ScopedAnalyticsProviders providers({RecordingAnalyticsFacade::Factory(log)});
    BuyingGame game;
    game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.save.buyFarm.countBuyFarm = 1;
    game.save.buyFarm.priceGoldLast = 10;
    game.save.allGold = 389;
    game.StartAndSettle();
    GameObject* price = game.engine->Find(game.SpotPath() + "/Gold/Price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetComponent<TextLabel>()->color, PriceColour(false));
    game.Tap(game.SpotPath() + "/Gold");
    EXPECT_EQ(game.Live().farmSaveDatas.size(), 1u);
    EXPECT_EQ(game.Live().allGold, 389);
    EXPECT_EQ(Count(*log, "mine_purchase"), 0);
    // One more gold turns the price white at the commit.
    game.Live().allGold = 390;
    game.Commit();
    EXPECT_EQ(price->GetComponent<TextLabel>()->color, Color::White());
}

TEST(CreatorFarmTest, SuperCashBuysLeaveTheGoldPriceAsItWas) {
    auto log = std::make_shared<AnalyticsLog>();
    ScopedAnalyticsProviders providers({RecordingAnalyticsFacade::Factory(log)});
    BuyingGame game;
    game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.save.buyFarm.countBuyFarm = 1;
    game.save.buyFarm.priceGoldLast = 10;
    game.save.superCash = 100;
    game.StartAndSettle();
    EXPECT_EQ(game.State()["spot"]["priceSuperCash"], "2");  // (390 / 95) x 58 / 100
    game.Tap(game.SpotPath() + "/SuperCash");
    EXPECT_EQ(game.State()["spot"]["priceGold"], "390");
    EXPECT_EQ(game.State()["spot"]["priceSuperCash"], "1");  // the rate grew: (390 / 98) x 58 / 100
    game.Tap(game.SpotPath() + "/SuperCash");
    EXPECT_EQ(game.Live().farmSaveDatas.size(), 3u);
    EXPECT_EQ(game.State()["spot"]["priceGold"], "390");
    EXPECT_EQ(game.Live().buyFarm.countBuyFarm, 1);
    EXPECT_EQ(game.Live().allGold, 110);
    EXPECT_EQ(game.Live().superCash, 97);
    EXPECT_EQ(Count(*log, "mine_purchase"), 0);
}

TEST(CreatorFarmTest, AHighIncomeNeverMakesAFarmFreeForSuperCash) {
    BuyingGame game;
    game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.save.farmSaveDatas[0].farmGoldSecond = 10000;  // 2600 gold is a quarter second of income
    game.StartAndSettle();
    EXPECT_EQ(game.State()["spot"]["priceGold"], "2600");
    EXPECT_EQ(game.State()["spot"]["priceSuperCash"], "1");
    game.Tap(game.SpotPath() + "/SuperCash");
    EXPECT_EQ(game.Live().farmSaveDatas.size(), 1u);
    game.Live().superCash = 1;
    game.Commit();
    game.Tap(game.SpotPath() + "/SuperCash");
    EXPECT_EQ(game.Live().farmSaveDatas.size(), 2u);
    EXPECT_EQ(game.Live().superCash, 0);
}

TEST(CreatorFarmTest, TheSpotIgnoresTapsThroughAScreenControl) {
    BuyingGame game;
    game.save.allGold = 1000;
    game.StartAndSettle();
    GameObject* gold = game.engine->Find(game.SpotPath() + "/Gold");
    ASSERT_NE(gold, nullptr);
    // Put the spot under the wallet header and tap there.
    Rect header = game.engine->Find("UI/SafeArea/Wallet")->GetComponent<UIRect>()->ScreenRect();
    Vec2 world = game.engine->ScreenToWorld({header.x + header.w / 2, header.y + 40});
    gold->SetPosition({world.x, world.y, 0});
    game.Tap(game.SpotPath() + "/Gold");
    EXPECT_TRUE(game.Live().farmSaveDatas.empty());
}

}  // namespace
}  // namespace slime
