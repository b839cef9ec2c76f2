// The whole road of one delivery, by taps only: a worker's trip fills its
// farm, the car brings the stock up, a transporter turns it into gold.

#include <gtest/gtest.h>

#include "game/game_fixture.h"

namespace slime {
namespace {

using testing::GameFixture;

TEST(ProductionChain, TapsOnAWorkerTheCarAndATransporterRaiseTheGoldByExactlyTheDeliveredCargo) {
    GameFixture game;
    for (int i = 0; i < 3; ++i) game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.Start();
    game.Wait(3);  // the first worker of each farm is there
    std::string goldBefore = game.State()["gold"];

    game.Tap("Ground/Tile 1/Mine Shaft 1/Worker 1");
    game.Wait(6);
    std::string stock = game.State()["farms"][0]["stock"];
    ASSERT_NE(stock, "0");

    for (int leg = 0; leg < 3; ++leg) {
        game.Tap("Elevator/Car");
        game.Wait(3);
        EXPECT_EQ(game.State()["elevator"]["cargo"], stock) << "leg " << leg;
    }
    EXPECT_EQ(game.State()["farms"][0]["stock"], "0");
    game.Wait(5);  // up three floors, then unloading
    nlohmann::json elevator = game.State()["elevator"];
    EXPECT_EQ(elevator["cargo"], "0");
    EXPECT_EQ(elevator["house"], stock);

    game.Tap("Storage/Transporter 1");
    game.Wait(9);
    EXPECT_EQ(game.State()["transporters"][0]["cargo"], stock);
    EXPECT_EQ(game.State()["elevator"]["house"], "0");
    EXPECT_EQ(game.State()["gold"], goldBefore);
    game.Wait(9);
    EXPECT_EQ(game.State()["transporters"][0]["cargo"], "0");
    EXPECT_EQ(*BigInteger::Parse(game.State()["gold"].get<std::string>()),
              *BigInteger::Parse(goldBefore) + *BigInteger::Parse(stock));
}

// The same taps at 30, 60 and 120 frames a second end with the same gold,
// stocks and cargo: every phase runs on game time, and the transporter's
// loading sum grows once per 1/60 s of it rather than once per frame (with
// a trolley big enough that the sum itself decides the cargo).
TEST(ProductionChain, TheSameTapsEndTheSameAtThirtySixtyAndAHundredTwentyFramesASecond) {
    auto play = [](int fps) {
        GameFixture game;
        game.fps = fps;
        for (int i = 0; i < 2; ++i) {
            FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
            farm.workerCapacity = 1'000'000;
            game.save.farmSaveDatas.push_back(farm);
        }
        game.save.elevatorSaveDate.load = *BigInteger::Parse("1000000000000");
        game.save.storage.trolleyCargo = 1'000'000'000;
        game.save.storage.speedLoading = 250;
        game.Start();
        game.Wait(3);
        game.Tap("Ground/Tile 1/Mine Shaft 1/Worker 1");
        game.Tap("Ground/Tile 2/Mine Shaft 2/Worker 1");
        game.Wait(6);
        game.Tap("Elevator/Car");
        game.Wait(3);
        game.Tap("Elevator/Car");
        game.Wait(6);
        game.Tap("Storage/Transporter 1");
        game.Wait(11);  // loaded, on the way back
        nlohmann::json loaded = game.State();
        game.Wait(10);
        nlohmann::json end = game.State();
        return nlohmann::json{{"gold", end["gold"]},
                              {"farms", end["farms"]},
                              {"elevator", end["elevator"]},
                              {"transporters", end["transporters"]},
                              {"carried", loaded["transporters"][0]["cargo"]}};
    };
    nlohmann::json at60 = play(60);
    // About 60 steps of the rate on average, as at the 60 frames a second the game asks for.
    BigInteger carried = *BigInteger::Parse(at60["carried"].get<std::string>());
    EXPECT_GT(carried, BigInteger(55 * 250));
    EXPECT_LT(carried, BigInteger(62 * 250));
    EXPECT_EQ(at60["transporters"][0]["cargo"], "0");
    EXPECT_EQ(at60["elevator"]["house"], (BigInteger(2'000'000) - carried).ToString());
    for (int fps : {30, 120}) EXPECT_EQ(play(fps), at60) << fps << " frames a second";
}

}  // namespace
}  // namespace slime
