#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "game/services_log.h"

namespace slime {
namespace {

BigInteger Amount(const nlohmann::json& value) { return *BigInteger::Parse(value.get<std::string>()); }

// A new player's first minutes, from an empty save, the way a script drives them:
// the tutorial asks for one action at a time, and its end offers the second farm.
TEST(NewGameTest, TheTutorialLeadsFromTheFirstFarmToASpotForTheSecond) {
    testing::GameFixture game;
    game.tutorial = true;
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

    // The tutorial's script, with taps only: the first farm for 10, then each asked action.
    std::ifstream script(SLIMEMINE_SOURCE_DIR "/docs/scripts/tutorial_new_game.txt");
    ASSERT_TRUE(script);
    int step = 0;
    for (std::string line; std::getline(script, line);) {
        if (line.empty() || line[0] == '#' || line == "state") continue;
        if (line.find("# step") != std::string::npos) {
            // What the step asks for stands alone under one arrow.
            nlohmann::json tutorial = game.State()["tutorial"];
            SCOPED_TRACE(line);
            EXPECT_EQ(tutorial["step"], step);
            EXPECT_EQ(tutorial["arrows"].size(), 1u) << tutorial["arrows"].dump();
            ++step;
        }
        line = line.substr(0, line.find('#'));
        game.Do(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    EXPECT_EQ(step, 9);
    state = game.State();
    EXPECT_EQ(state["tutorial"]["step"], 9);
    EXPECT_TRUE(state["tutorial"]["complete"]);
    EXPECT_TRUE(state["tutorial"]["hidden"].empty());
    EXPECT_TRUE(state["tutorial"]["arrows"].empty());
    ASSERT_EQ(state["farms"].size(), 1u);
    EXPECT_EQ(state["spot"]["priceGold"], "390");

    std::vector<std::string> events;
    for (const auto& call : testing::AnalyticsCalls(game))
        if (call.value("sdk", "") == "tenjin" && call.value("name", "").rfind("tutorial", 0) == 0)
            events.push_back(call["name"]);
    std::vector<std::string> expected{"tutorial_begin"};
    expected.insert(expected.end(), 8, "tutorial_step");
    expected.push_back("tutorial_complete");
    EXPECT_EQ(events, expected);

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
    // It grows from the first farm, upgraded once in the tutorial.
    EXPECT_EQ(game.Live().farmSaveDatas[1].workerCapacity, 68);
}

}  // namespace
}  // namespace slime
