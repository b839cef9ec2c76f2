/*
 * Runs managers on the fake clock and checks the factors their effects give, down to the speeds
 * the farm workers hold. The game tests put managers into the save before the start, activate them
 * by key (the kind of pool and the position in it), let game seconds pass and read the outcome
 * from the director, the workers or the live save. An activated manager goes through its effect,
 * then a cool-down, and is then ready again. A factor of 1 means that nothing is changed. The text
 * and clock helpers are tested on their own, without a game.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/farm/farm_character.h"
#include "game/farm/farm_character_controller.h"
#include "game/manager/manager_time_controller.h"
#include "game/manager/price_managers.h"
#include "game/manager/manager_fixture.h"
#include "game/save/save_director.h"

namespace slime {
namespace {

using testing::Activate;
using testing::AddFarms;
using testing::Director;
using testing::GameFixture;
using testing::MakeManager;
using K = TypeContainerManagerEffect;
using G = TypeContainerManager;

// The form of the text depends on the kind of effect: the price effect reads as a percentage, the
// speed effects as a multiplier that shows a decimal only when it has one.
TEST(ManagerTextTest, FactorsAndDurationsReadAsThePlayerSeesThem) {
    EXPECT_EQ(FactorText(K::AllPriceUpgrade, EffectFactor(K::AllPriceUpgrade, G::Senior)), "70%");
    EXPECT_EQ(FactorText(K::StorageSpeedLoading, EffectFactor(K::StorageSpeedLoading, G::Junior)), "3x");
    EXPECT_EQ(FactorText(K::FarmSpeedMoveCharacter, EffectFactor(K::FarmSpeedMoveCharacter, G::Junior)), "3.5x");
    EXPECT_EQ(EffectFactor(K::StorageTrolleysCargo, G::Executive), 8);
    EXPECT_EQ(EffectFactor(K::ElevatorSpeedMoveElevator, G::Junior), 2);
    EXPECT_STREQ(EffectDisplayName(K::ElevatorCargoElevator), "Load Expansion");

    // The two formats differ only in padding: the card has two-digit minutes and the seat does
    // not, so 75 seconds are "01m 15s" and "1m 15s". Negative time shows as zero.
    struct Case { int64_t seconds; const char* card; const char* seat; };
    const Case cases[] = {{5, "00m 05s", "0m 05s"}, {75, "01m 15s", "1m 15s"}, {90, "01m 30s", "1m 30s"},
                          {600, "10m 00s", "10m 00s"}, {-1, "00m 00s", "0m 00s"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DurationText(c.seconds), c.card) << c.seconds;
        EXPECT_EQ(SeatCountdownText(c.seconds), c.seat) << c.seconds;
    }
}

TEST(ManagerTextTest, ElapsedTimeIsClampedAndNeverOverflows) {
    DateTime start{DateTime::kUnixEpochTicks, DateTimeKind::Local};
    // Fractions are cut off, not rounded: 10.9 seconds count as 10.
    EXPECT_EQ(WholeSecondsSince(start, start.AddSeconds(10.9)), 10);
    EXPECT_EQ(WholeSecondsSince(start, start.AddSeconds(-30)), 0);  // the clock was set back
    // Subtracting the smallest 64-bit value from a non-negative tick count does not fit in 64
    // bits, and a plain difference would wrap round. The elapsed time must still come out positive
    // one way and 0 the other way.
    DateTime hostile{std::numeric_limits<int64_t>::min(), DateTimeKind::Local};
    EXPECT_GT(WholeSecondsSince(hostile, start), 0);
    EXPECT_EQ(WholeSecondsSince(start, hostile), 0);
    // NaN compares false with everything, so a check such as "not above 0" has to be written with
    // it in mind. Zero, negative and infinite factors fall back to the neutral 1.
    EXPECT_TRUE(std::isfinite(SafeFactor(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(SafeFactor(-2), 1);
    EXPECT_EQ(SafeFactor(0), 1);
    EXPECT_EQ(SafeFactor(std::numeric_limits<float>::infinity()), 1);
}

TEST(ManagerEffectTest, AThirtySecondEffectCountsDownAndEndsOnTheThirtyFirstStep) {
    GameFixture game;
    game.save.managerStorage.managers.push_back(MakeManager(TypeManager::StorageManager, K::StorageSpeedLoading, G::Junior, 30));
    game.Start();
    ManagerDirector& director = Director(game);
    ManagerKey key{TypeManager::StorageManager, 0};
    EXPECT_EQ(director.GetCurrentTimerManagerWork(key), 0);  // no countdown, no division
    EXPECT_EQ(director.GetNormalizeTimerManagerWork(key), 0);

    Activate(game, key);
    EXPECT_EQ(director.GetCurrentTimerManagerWork(key), 30);
    // The normalized value is the time left over the full time, here 30 / 30.
    EXPECT_FLOAT_EQ(director.GetNormalizeTimerManagerWork(key), 1);
    game.Wait(1.0);
    EXPECT_EQ(director.GetCurrentTimerManagerWork(key), 29);
    // A step comes once per game second. The first took the count from 30 to 29 and these 29 use
    // up the rest, but the effect stays on until one more step ends it.
    game.Wait(29.0);  // 30 steps
    EXPECT_TRUE(director.IsActive(key));
    EXPECT_EQ(director.GetFactorEffectManager(K::StorageSpeedLoading), 3);
    game.Wait(1.0);  // the 31st
    EXPECT_FALSE(director.IsActive(key));
    EXPECT_EQ(director.GetFactorEffectManager(K::StorageSpeedLoading), 1);
    const Manager& m = game.Live().managerStorage.managers[0];
    EXPECT_TRUE(IsCoolingDown(m));

    // A second activation while it cools down is refused: one countdown per record.
    Activate(game, key);
    EXPECT_FALSE(director.IsActive(key));
    // The cool-down loop steps in the same frame as the effect loop, just after it.
    EXPECT_EQ(director.GetCurrentTimerManagerRepeat(key), 299);
    // One of the 300 cool-down steps is already done, so these 299 use up the time. As with the
    // effect, the manager is released only by the step after that.
    game.Wait(299.0);
    EXPECT_TRUE(IsCoolingDown(game.Live().managerStorage.managers[0]));
    game.Wait(1.0);
    EXPECT_TRUE(IsReady(game.Live().managerStorage.managers[0]));
    EXPECT_EQ(director.GetCurrentTimerManagerRepeat(key), 0);
}

TEST(ManagerEffectTest, TheEarliestRegisteredManagerOfAKindCountsAndFactorsDoNotMix) {
    GameFixture game;
    auto& storage = game.save.managerStorage.managers;
    // The order of insertion gives the key indices used below: 0 and 1 share one effect in
    // different grades, and 2 is the price manager.
    storage.push_back(MakeManager(TypeManager::StorageManager, K::StorageSpeedLoading, G::Senior));
    storage.push_back(MakeManager(TypeManager::StorageManager, K::StorageSpeedLoading, G::Executive));
    storage.push_back(MakeManager(TypeManager::StorageManager, K::AllPriceUpgrade, G::Senior));
    auto& elevator = game.save.managerElevator.managers;
    elevator.push_back(MakeManager(TypeManager::ElevatorManager, K::ElevatorSpeedMoveElevator, G::Junior));
    elevator.push_back(MakeManager(TypeManager::ElevatorManager, K::ElevatorLoadingSpeedElevator, G::Junior));
    auto& farm = game.save.managerFarm.managers;
    farm.push_back(MakeManager(TypeManager::FarmManager, K::FarmSpeedMoveCharacter, G::Senior, 60, false, 0));
    game.Start();
    ManagerDirector& director = Director(game);

    // An AllPriceUpgrade manager alone: its plus effect moves, nothing else.
    Activate(game, {TypeManager::StorageManager, 2});
    EXPECT_EQ(director.MovementFactor(K::StorageSpeedMoveTrolley), 2.5f);
    EXPECT_EQ(director.GetFactorEffectManager(K::StorageSpeedLoading), 1);
    EXPECT_EQ(director.GetFactorEffectManager(K::StorageTrolleysCargo), 1);
    ASSERT_EQ(director.GetListManagerActivateEffectToFactorPrice().size(), 1u);
    EXPECT_EQ(director.GetListManagerActivateEffectToFactorPrice()[0], (ManagerKey{TypeManager::StorageManager, 2}));
    // The upgrade panel's discount hears of it.
    auto running = GetListManagerActivateEffectToFactorPrice(*game.engine, game.Live());
    // The free function reads the engine and the save tree, and must name the same manager as the
    // director's own list does.
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].typeManager, TypeManager::StorageManager);
    EXPECT_EQ(running[0].indexManager, 2u);

    Activate(game, {TypeManager::StorageManager, 0});
    Activate(game, {TypeManager::StorageManager, 1});
    // The Senior comes first both in the pool and in the order of activation, and its factor is
    // used alone, not combined with the Executive's.
    EXPECT_EQ(director.GetFactorEffectManager(K::StorageSpeedLoading), 5);  // the Senior came first

    // The elevator's movement: its own main factor 2 (above 1) beats the plus 2.5.
    Activate(game, {TypeManager::ElevatorManager, 0});
    EXPECT_EQ(director.MovementFactor(K::ElevatorSpeedMoveElevator), 2);
    // Farm 0 only.
    Activate(game, {TypeManager::FarmManager, 0});
    EXPECT_EQ(director.MovementFactorFarm(K::FarmSpeedMoveCharacter, 0), 5.5f);
    // Farm 1 stays at 1: neither farm 0's manager nor the plus factor that moved the storage
    // trolleys reaches it.
    EXPECT_EQ(director.MovementFactorFarm(K::FarmSpeedMoveCharacter, 1), 1);
}

TEST(ManagerEffectTest, ALoadingManagerMovesTheCarByItsPlusFactorAndAStoredNonsenseFactorCountsAsOne) {
    GameFixture game;
    auto& elevator = game.save.managerElevator.managers;
    elevator.push_back(MakeManager(TypeManager::ElevatorManager, K::ElevatorLoadingSpeedElevator, G::Senior));
    elevator.push_back(MakeManager(TypeManager::ElevatorManager, K::ElevatorCargoElevator, G::Junior));
    // The factor is stored in the manager's record, so the effect must cope with whatever the save
    // holds. Used as it is, NaN would turn every product it enters into NaN.
    elevator.back().countFactorEffect = std::numeric_limits<float>::quiet_NaN();
    game.Start();
    Activate(game, {TypeManager::ElevatorManager, 0});
    Activate(game, {TypeManager::ElevatorManager, 1});
    ManagerDirector& director = Director(game);
    // The car's speed comes from the loading manager's plus factor, as no manager for elevator
    // movement exists here. The same manager's main factor, 5, shows up only under its own effect.
    EXPECT_EQ(director.MovementFactor(K::ElevatorSpeedMoveElevator), 2.5f);
    EXPECT_EQ(director.GetFactorEffectManager(K::ElevatorLoadingSpeedElevator), 5);
    EXPECT_EQ(director.GetFactorEffectManager(K::ElevatorCargoElevator), 1);
}

// Each farm's workers hold their own farm's factors: a change reaches every
// worker of the farm whose factors it changes, a worker made later included,
// and leaves the other farm's workers as they are.
TEST(ManagerEffectTest, AFarmManagerReachesEveryWorkerOfItsFarmAndNoOther) {
    GameFixture game;
    AddFarms(game.save, 2);
    game.save.farmSaveDatas[0].countFarmCharacter = 2;
    game.save.farmSaveDatas[1].countFarmCharacter = 2;
    auto& pool = game.save.managerFarm.managers;
    // The last argument is the farm a manager works on. The durations differ so that farm 0's
    // effect ends while farm 1's is still running.
    pool.push_back(MakeManager(TypeManager::FarmManager, K::FarmSpeedMoveCharacter, G::Senior, 30, false, 0));
    pool.push_back(MakeManager(TypeManager::FarmManager, K::FarmBootyCharacter, G::Junior, 60, false, 1));
    game.Start();
    game.Wait(3.0);  // the second workers
    // Workers are looked up anew on each call, so one created later is included. Farms count from
    // 0 but scene names from 1: farm 0 is "Ground/Tile 1/Mine Shaft 1".
    auto workers = [&](int farm) {
        std::vector<const FarmCharacter*> list;
        std::string shaft = "Ground/Tile " + std::to_string(farm + 1) + "/Mine Shaft " + std::to_string(farm + 1);
        for (const Ref<FarmCharacter>& each : game.engine->Find(shaft)->GetComponent<FarmCharacterController>()->GetFarmCharacters())
            list.push_back(each.Get());
        return list;
    };
    auto expect = [&](int farm, float move, float mining, size_t count) {
        auto list = workers(farm);
        // A failed ASSERT leaves only this lambda; the test itself goes on with its next step.
        ASSERT_EQ(list.size(), count) << "farm " << farm;
        for (const FarmCharacter* worker : list) {
            EXPECT_EQ(worker->GetMoveSpeedCharacter(), move) << "farm " << farm;
            EXPECT_EQ(worker->GetMiningSpeedBoostCharacter(), mining) << "farm " << farm;
        }
    };
    expect(0, 1, 1, 2);
    expect(1, 1, 1, 2);

    Activate(game, {TypeManager::FarmManager, 0});
    expect(0, 5.5f, 1, 2);
    expect(1, 1, 1, 2);
    Activate(game, {TypeManager::FarmManager, 1});
    expect(0, 5.5f, 1, 2);
    expect(1, 2.5f, 3, 2);  // its own plus factor moves it

    // A third worker of farm 0 comes while the effect runs, and hears of its end.
    game.Live().farmSaveDatas[0].countFarmCharacter = 3;
    game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData();
    game.Wait(2.5);  // the creation waits out its 2.5 s after the second
    expect(0, 5.5f, 1, 3);
    // With the 2.5 seconds before, 32.5 have passed: more than the 31 steps that end the 30-second
    // effect, and well short of the 60 seconds of farm 1's manager.
    game.Wait(30.0);
    EXPECT_FALSE(Director(game).IsActive({TypeManager::FarmManager, 0}));
    expect(0, 1, 1, 3);
    expect(1, 2.5f, 3, 2);
}

// Hires append to the pool (moving it in memory) while an effect runs, and the
// reset key replaces the tree: countdowns and the active list follow by key.
TEST(ManagerEffectTest, HiresWhileAnEffectRunsAndAResetLeaveNoDanglingRecord) {
    GameFixture game;
    game.save.managerFarm.managers.push_back(MakeManager(TypeManager::FarmManager, K::FarmBootyCharacter, G::Junior, 20));
    game.Start();
    ManagerKey key{TypeManager::FarmManager, 0};
    Activate(game, key);
    game.Wait(2.0);
    auto& pool = game.Live().managerFarm.managers;
    // So many additions make the vector move its records. The reference to the vector itself stays
    // valid, but a pointer to the running manager's record would not.
    for (int i = 0; i < 64; ++i) pool.push_back(MakeManager(TypeManager::FarmManager, K::AllPriceUpgrade, G::Junior));
    game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData();
    game.Wait(2.0);
    // Four steps since the activation, two before the hires and two after: 20 - 4 = 16.
    EXPECT_EQ(Director(game).GetCurrentTimerManagerWork(key), 16);
    EXPECT_EQ(Director(game).GetFactorEffectManagerFarm(K::FarmBootyCharacter, 0), 3);

    game.Do("key R");
    game.Do("key R");  // the reset asks twice, then builds the scene again on the new tree
    game.Wait(1.5);
    // The director is fetched again after the reset, because the scene was rebuilt and a reference
    // from before could point to a destroyed component.
    EXPECT_FALSE(Director(game).IsActive(key));
    EXPECT_EQ(Director(game).GetFactorEffectManagerFarm(K::FarmBootyCharacter, 0), 1);
    // Neither an effect nor a cool-down may survive the reset, or it would go on counting for a
    // manager that the new tree does not have.
    EXPECT_EQ(game.engine->FindComponent<ManagerTimeController>()->CountdownCount(), 0u);
}

}  // namespace
}  // namespace slime
