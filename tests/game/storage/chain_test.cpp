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

}  // namespace
}  // namespace slime
