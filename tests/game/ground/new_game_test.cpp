#include <gtest/gtest.h>

#include "game/game_fixture.h"

namespace slime {
namespace {

BigInteger Amount(const nlohmann::json& value) { return *BigInteger::Parse(value.get<std::string>()); }

// A new player's first minutes, from an empty save, the way a script drives them.
TEST(NewGameTest, TheFirstFarmCostsTenAndTheChainPaysForTheSecond) {
    testing::GameFixture game;
    game.Start(false);  // no save file: the loading scene makes the default one
    game.Frames(2);     // the spot comes one frame after the start
    nlohmann::json state = game.State();
    ASSERT_EQ(state["farms"].size(), 0u);
    EXPECT_EQ(state["spot"]["priceGold"], "10");
    EXPECT_TRUE(state["spot"]["priceSuperCash"].is_null());  // the first farm is for gold only
    EXPECT_FALSE(game.engine->Find("Ground/Tile 1/Buy Farm/SuperCash")->activeSelf());

    // Any commit before the purchase leaves the offer standing; a new game could not afford the regular price.
    game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData();
    EXPECT_EQ(game.State()["spot"]["priceGold"], "10");

    game.Tap("Ground/Tile 1/Buy Farm/Gold");
    state = game.State();
    ASSERT_EQ(state["farms"].size(), 1u);
    EXPECT_EQ(state["gold"], "100");
    EXPECT_EQ(state["spot"]["priceGold"], "390");
    EXPECT_EQ(state["wallet"]["rate"], "95");
    EXPECT_EQ(game.Live().farmSaveDatas[0].workerCapacity, 20);
    EXPECT_EQ(game.Live().farmSaveDatas[0].priceUpgradeFarm, 20);

    // Work the chain by taps until the gold affords the second farm.
    for (int round = 0; round < 200 && Amount(game.State()["gold"]) < 390; ++round) {
        game.Tap("Ground/Tile 1/Mine Shaft 1/Worker 1");
        game.Wait(6);
        game.Tap("Elevator/Car");
        game.Wait(6);
        game.Tap("Elevator/Car");
        game.Wait(6);
        if (game.engine->Find("Storage/Transporter 1")) game.Tap("Storage/Transporter 1");
        game.Wait(8);
    }
    ASSERT_GE(Amount(game.State()["gold"]), 390);

    game.Tap("Ground/Tile 2/Buy Farm/Gold");
    state = game.State();
    EXPECT_EQ(state["farms"].size(), 2u);
    EXPECT_EQ(state["spot"]["priceGold"], "15210");
    EXPECT_FALSE(state["spot"]["priceSuperCash"].is_null());
    EXPECT_EQ(game.Live().farmSaveDatas[1].workerCapacity, 62);
}

}  // namespace
}  // namespace slime
