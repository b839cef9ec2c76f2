// Upgraded walking, mining and loading speeds shorten the actors' phases.

#include <gtest/gtest.h>

#include <cmath>

#include "game/elevator/elevator.h"
#include "game/farm/farm.h"
#include "game/farm/farm_controller.h"
#include "game/farm/upgrade_speed.h"
#include "game/game_fixture.h"

namespace slime {
namespace {

TEST(UpgradeSpeed, RatioOfTheRecordToANewGameNeverBelowOne) {
    UpgradeSpeedSwitches on, off{false, false, false};
    EXPECT_FLOAT_EQ(WalkingSpeedRatio(on, 2.0f), 1);
    EXPECT_FLOAT_EQ(WalkingSpeedRatio(on, 5.0f), 2.5f);
    EXPECT_FLOAT_EQ(WalkingSpeedRatio(off, 5.0f), 1);
    EXPECT_FLOAT_EQ(WalkingSpeedRatio(on, 0.5f), 1);  // a save below a new game is not slowed
    EXPECT_FLOAT_EQ(WalkingSpeedRatio(on, NAN), 1);
    EXPECT_FLOAT_EQ(MiningSpeedRatio(on, 50), 10);
    EXPECT_FLOAT_EQ(MiningSpeedRatio(off, 50), 1);
    BigInteger huge = 1;
    for (int i = 0; i < 400; ++i) huge *= 10;  // past a double
    EXPECT_FLOAT_EQ(MiningSpeedRatio(on, huge), 1e9f);
    EXPECT_FLOAT_EQ(ElevatorLoadingSpeedRatio(on, 300), 2);
    EXPECT_FLOAT_EQ(ElevatorLoadingSpeedRatio(off, 300), 1);
}

// Seconds from a tap on the first worker until the farm's stock rises.
double TripSeconds(float walking, int mining) {
    testing::GameFixture game;
    game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.save.farmSaveDatas[0].speedMoveCharacter = walking;
    game.save.farmSaveDatas[0].miningSpeed = mining;
    game.Start();
    game.Tap("Ground/Tile 1/Mine Shaft 1/Worker 1");
    Farm& farm = *game.engine->FindComponent<FarmController>()->farms().at(0).Get();
    int frames = 0;
    while (farm.GetCountFarm().Sign() == 0 && frames < 60 * 30) {
        game.Frames(1);
        ++frames;
    }
    return frames / 60.0;
}

TEST(UpgradeSpeed, AFasterFarmRecordShortensTheTrip) {
    double base = TripSeconds(2.0f, 5);
    double walking = TripSeconds(4.0f, 5);
    double both = TripSeconds(4.0f, 1000000);
    EXPECT_LT(walking, base - 0.5);
    EXPECT_LT(both, walking - 0.5);
    // A phase never takes less than a frame: the trip still lasts the drop and a few frames.
    EXPECT_GT(both, 0.9);
}

// Seconds the car spends loading a full load at the first farm.
double LoadingSeconds(int unloadingSpeedElevator) {
    testing::GameFixture game;
    game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.save.elevatorSaveDate.unloadingSpeedElevator = unloadingSpeedElevator;
    game.Start();
    game.engine->FindComponent<FarmController>()->farms().at(0)->SetCountFarm(5000, false);
    game.Tap("Elevator/Car");
    int frames = 0, loading = 0;
    for (std::string phase; frames++ < 60 * 20 && (phase = game.State()["elevator"]["phase"]) != "up";) {
        if (phase == "loading") ++loading;
        game.Frames(1);
    }
    return loading / 60.0;
}

TEST(UpgradeSpeed, AFasterLoadingSpeedShortensTheElevatorsLoading) {
    double base = LoadingSeconds(150), twice = LoadingSeconds(300);
    EXPECT_NEAR(base, 1.0, 0.05);  // a full load takes speedFillingElevator, 1 s
    EXPECT_NEAR(twice, 0.5, 0.05);
}

}  // namespace
}  // namespace slime
