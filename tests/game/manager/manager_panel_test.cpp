#include <gtest/gtest.h>

#include "game/manager/manager_config.h"
#include "game/manager/manager_fixture.h"
#include "game/manager/manager_hire.h"
#include "game/manager/ui_manager.h"
#include "game/save/save_director.h"

namespace slime {
namespace {

using testing::AddFarms;
using testing::GameFixture;
using testing::MakeManager;

const std::string kPanel = "UI/SafeArea/Manager/Root/Panel/";

// The price rows of the three pools from the defaults, and the first hire's grade.
TEST(ManagerHireTest, EachHireMovesThePoolsPriceByItsMultiplier) {
    Resources resources(SLIMEMINE_SOURCE_DIR "/assets");
    auto durations = RandomTimeToTypeManagerConfig::Load(resources);
    struct Case {
        TypeManager pool;
        std::vector<int64_t> prices;  // before each hire, then after the last
    };
    const Case cases[] = {
        {TypeManager::StorageManager, {100, 500, 2500, 12500, 62500, 312500, 2500000}},
        {TypeManager::ElevatorManager, {100, 500, 2500, 12500, 62500, 312500, 2500000}},
        {TypeManager::FarmManager, {100, 200, 400, 800, 1600, 3200, 12800, 64000, 320000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PoolName(c.pool));
        SaveData data = GetSaveData::ResetToDefault();
        Random random(3);
        for (size_t i = 0; i + 1 < c.prices.size(); ++i) {
            EXPECT_EQ(PoolPrice(data, c.pool), BigInteger::Parse(std::to_string(c.prices[i])).value()) << i;
            DateTime now{};
            ASSERT_TRUE(HireManager(data, c.pool, *durations, random, &now));
        }
        EXPECT_EQ(PoolPrice(data, c.pool), BigInteger::Parse(std::to_string(c.prices.back())).value());
        const auto& managers = PoolManagers(data, c.pool);
        EXPECT_EQ(managers.front().typeContainerManager, TypeContainerManager::Junior);
        for (const Manager& m : managers) {
            EXPECT_NE(m.typeContainerManager, TypeContainerManager::Super);
            EXPECT_EQ(m.timeUpdateEffect, 10 * m.timeEffect);
            EXPECT_GT(m.timeEffect, 0);
            EXPECT_EQ(m.typeContainerManagerEffectPlus, MovementKindOf(c.pool));
            EXPECT_TRUE(IsReady(m));
        }
    }
}

TEST(ManagerPanelTest, AHireForGoldAssignsTheFirstManagerToTheTappedFarm) {
    GameFixture game;
    AddFarms(game.save, 3);
    game.save.allGold = 1000;
    game.Start();
    game.Tap("Ground/Tile 3/Mine Shaft 3/Manager");
    game.Wait(0.3);
    nlohmann::json panel = game.State()["managerPanel"];
    EXPECT_EQ(panel["title"], "Manager Farm");
    EXPECT_EQ(panel["price"], "100");
    EXPECT_TRUE(panel["block"].is_null());
    game.Tap(kPanel + "Hire");
    game.Tap(kPanel + "Hire");  // one hire per press
    game.Wait(0.6);
    EXPECT_EQ(game.State()["gold"], "900");
    panel = game.State()["managerPanel"];
    EXPECT_EQ(panel["price"], "200");
    ASSERT_FALSE(panel["block"].is_null());
    EXPECT_TRUE(panel["cards"].empty());
    const Manager& m = game.Live().managerFarm.managers.at(0);
    EXPECT_TRUE(m.isSelectManager);
    EXPECT_EQ(m.indexFarm, 2);
    EXPECT_EQ(game.State()["seats"]["farms"][2]["grade"], "Junior");

    // Farm 1's panel shows neither farm 3's manager in its block nor as a card.
    game.Tap(kPanel + "Close");
    game.Wait(0.3);
    game.Tap("Ground/Tile 1/Mine Shaft 1/Manager");
    game.Wait(0.3);
    panel = game.State()["managerPanel"];
    EXPECT_TRUE(panel["block"].is_null());
    EXPECT_TRUE(panel["cards"].empty());
}

TEST(ManagerPanelTest, WithTooLittleGoldTheHireIsRefusedAndTheBadgeWithoutAVideoDoesNothing) {
    GameFixture game;
    game.save.allGold = 99;
    game.Start();
    game.Tap("Storage/Manager");
    game.Wait(0.3);
    nlohmann::json panel = game.State()["managerPanel"];
    EXPECT_FALSE(panel["hire"]);
    EXPECT_TRUE(panel["badge"]);
    EXPECT_EQ(panel["badgePrice"], "50");
    game.Tap(kPanel + "Hire");
    game.Wait(0.6);
    EXPECT_EQ(game.State()["gold"], "99");
    EXPECT_TRUE(game.Live().managerStorage.managers.empty());
}

TEST(ManagerPanelTest, AnAssignedManagerAndOneSpareChangePlacesAtEveryOpening) {
    GameFixture game;
    auto& pool = game.save.managerElevator.managers;
    pool.push_back(MakeManager(TypeManager::ElevatorManager, TypeContainerManagerEffect::ElevatorCargoElevator,
                               TypeContainerManager::Junior, 90, true));
    pool.push_back(MakeManager(TypeManager::ElevatorManager, TypeContainerManagerEffect::ElevatorLoadingSpeedElevator,
                               TypeContainerManager::Senior, 90, false));
    game.Start();
    game.Tap("Elevator/Manager");
    game.Wait(0.6);
    nlohmann::json panel = game.State()["managerPanel"];
    EXPECT_EQ(panel["block"]["grade"], "Senior");
    ASSERT_EQ(panel["cards"].size(), 1u);
    EXPECT_EQ(panel["cards"][0]["ready"], "Ready in: 01m 30s");
    EXPECT_EQ(panel["cards"][0]["factor"], "3x");
    EXPECT_EQ(game.State()["seats"]["elevator"]["grade"], "Senior");

    // The block's boost starts the effect; the seat's icon runs with it.
    game.Tap(kPanel + "Current/Activate");
    game.Wait(1.3);
    EXPECT_EQ(game.State()["managerPanel"]["block"]["state"], "working");
    EXPECT_FALSE(game.State()["managerPanel"]["block"]["activate"]);
    EXPECT_EQ(game.State()["seats"]["elevator"]["icon"], "running");
}

}  // namespace
}  // namespace slime

namespace slime {
namespace {

// Three hires, then no tap at all: the mine runs by itself; a boost on a seat
// runs, cools down and is ready again, across a restart.
TEST(ManagerPanelTest, ThreeHiredManagersRunTheMineWithoutATap) {
    using testing::GameFixture;
    GameFixture game;
    testing::AddFarms(game.save, 1);
    game.save.allGold = 1000;
    game.Start();
    for (const char* seat : {"Ground/Tile 1/Mine Shaft 1/Manager", "Elevator/Manager", "Storage/Manager"}) {
        game.Tap(seat);
        game.Wait(0.3);
        game.Tap(kPanel + "Hire");
        game.Wait(0.6);
        game.Tap(kPanel + "Close");
        game.Wait(0.3);
    }
    EXPECT_EQ(game.State()["gold"], "700");
    game.Wait(600);
    BigInteger gold = *BigInteger::Parse(game.State()["gold"].get<std::string>());
    EXPECT_GT(gold, BigInteger(700));

    game.Tap("Storage/Manager/Icon");
    game.Wait(0.3);
    const Manager& m = game.Live().managerStorage.managers.at(0);
    int effect = m.timeEffect;
    EXPECT_EQ(game.State()["seats"]["storage"]["icon"], "running");
    game.Wait(effect / 2.0);
    game.engine->FindComponent<SaveDirector>()->FlushToDisk();
    game.runner.reset();
    game.engine.reset();  // close the game mid-effect
    // The next start's fake clock begins at its own fixed moment: place the
    // effect's start half its length before it, as a real clock would.
    std::optional<SaveData> saved = LoadSaveFile(SaveFilePath(game.dataDir.string()));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->managerStorage.managers.at(0).isWorking);
    saved->managerStorage.managers.at(0).dateTimeStartActivateEffect = FakeDateTime().Now().AddSeconds(-effect / 2.0);
    ASSERT_TRUE(WriteFileAtomically(SaveFilePath(game.dataDir.string()), WriteSaveData(*saved)));
    game.Start(false);
    EXPECT_EQ(game.State()["seats"]["storage"]["icon"], "running");
    EXPECT_EQ(game.State()["managers"]["storage"]["managers"][0]["secondsLeft"], effect - effect / 2);
    game.Wait(effect / 2.0 + 2);
    EXPECT_EQ(game.State()["seats"]["storage"]["state"], "cooling");
    game.Wait(10.0 * effect);
    EXPECT_EQ(game.State()["seats"]["storage"]["state"], "ready");
}

}  // namespace
}  // namespace slime

namespace slime {
namespace {

// The badge hire: half the price after the video, no analytics; a reward whose
// panel moved on while the video played is dropped.
TEST(ManagerPanelTest, TheBadgeHireChargesHalfAfterTheVideoAndIsDroppedWhenThePanelMovedOn) {
    testing::GameFixture game;
    game.save.allGold = 1000;
    game.save.managerStorage.priceManager = 101;
    game.Start();
    game.Do("ad video on");
    game.Tap("Storage/Manager");
    game.Wait(0.3);
    EXPECT_EQ(game.State()["managerPanel"]["badgePrice"], "50");
    game.Tap(kPanel + "Badge");
    game.Wait(5.0);  // the press, then the video plays and reports its impression
    EXPECT_EQ(game.State()["gold"], "950");
    ASSERT_EQ(game.Live().managerStorage.managers.size(), 1u);
    EXPECT_EQ(game.Live().managerStorage.priceManager, BigInteger(505));
    EXPECT_EQ(game.Live().managerStorage.managers[0].dateTimeStartActivateEffect, DateTime{});

    // Asked for, then the panel closed (the video covers the screen, so not by
    // a tap) before the video ended: nothing is hired.
    game.Tap(kPanel + "Badge");
    game.Wait(0.4);
    game.engine->FindComponent<UIManager>()->Closed();
    game.Wait(5.0);
    EXPECT_EQ(game.State()["gold"], "950");
    EXPECT_EQ(game.Live().managerStorage.managers.size(), 1u);
}

}  // namespace
}  // namespace slime
