// The upgrade scripts of docs/scripts run as written and show what they say.

#include "assets_without_tutorial.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "driver/launch.h"
#include "driver/script.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_director.h"
#include "game/save/save_file.h"
#include "game/save/save_json.h"

namespace slime {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a script from docs/scripts on a game in a fresh folder (with a save
// from `saveJson` when given); returns the lines that `state` printed.
std::vector<nlohmann::json> RunScript(const std::string& name, const std::string& saveJson = "") {
    auto dir = std::filesystem::temp_directory_path() / ("slimemine-upgrade-script-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!saveJson.empty()) {
        std::string error;
        auto save = SaveDataFromJsonText(Read(SLIMEMINE_SOURCE_DIR "/docs/scripts/" + saveJson), &error);
        EXPECT_TRUE(save) << error;
        if (save) {
            EXPECT_TRUE(WriteFileAtomically(SaveFilePath(dir.string()), WriteSaveData(*save)));
        }
    }
    std::vector<nlohmann::json> states;
    {
        LaunchOptions options;
        options.headless = true;  // as the scripts run: no ad ready
        auto engine = CreateGame(options, testing::AssetsWithoutTutorial(dir.string() + "-assets"), dir.string(), std::make_unique<FakeDateTime>());
        std::istringstream script(Read(SLIMEMINE_SOURCE_DIR "/docs/scripts/" + name));
        std::ostringstream out, err;
        ScriptRunner runner(*engine, 60);
        EXPECT_EQ(runner.Run(script, out, err), 0) << err.str();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) states.push_back(nlohmann::json::parse(line));
    }
    std::filesystem::remove_all(dir);
    return states;
}

TEST(UpgradeScripts, NewGameBuysTheFirstFarmsFirstLevelAndTheNextTripCarriesMore) {
    auto states = RunScript("upgrade_new_game.txt");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["upgradePanel"]["title"], "Mine Shaft 1 Level 1");
    EXPECT_EQ(states[0]["upgradePanel"]["buyable"], true);
    EXPECT_EQ(states[1]["upgradePanel"]["rows"][4]["current"], "22");
    EXPECT_EQ(states[1]["upgrades"]["farms"][0]["level"], 2);
    EXPECT_EQ(states[2]["farms"][0]["stock"], "22");
}

TEST(UpgradeScripts, ElevatorTenLevelsAndMaxFromASaveWithGold) {
    auto states = RunScript("upgrade_elevator.txt", "upgrade_elevator_save.json");
    ASSERT_EQ(states.size(), 6u);
    EXPECT_EQ(states[0]["elevator"]["phase"], "down");  // 1.8 s into the first ride down
    EXPECT_EQ(states[1]["elevator"]["cargo"], "600");
    EXPECT_EQ(states[2]["upgrades"]["elevator"]["level"], 11);
    EXPECT_EQ(states[2]["upgradePanel"]["rows"][1]["current"], "1.70k/s");
    EXPECT_GT(states[3]["upgrades"]["elevator"]["level"].get<int>(), 11);
    // Faster and bigger: at 1.8 s the car is already on its way up with all the farm had left.
    EXPECT_EQ(states[4]["elevator"]["phase"], "up");
    EXPECT_EQ(states[4]["elevator"]["cargo"], "999400");
}

}  // namespace
}  // namespace slime
