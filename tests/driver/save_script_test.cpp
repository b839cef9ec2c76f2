/*
 * Runs scripts against a whole game and checks how saves are exported, reset, imported and
 * refused. Each run builds a new engine on the test's data folder and a copy of the assets with
 * the tutorial off, feeds it the script and parses the printed lines as JSON. The tests then
 * compare these snapshots in the order the script asked for them.
 */
#include "assets_without_tutorial.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "driver/launch.h"
#include "driver/script.h"

namespace slime {
namespace {

namespace fs = std::filesystem;

struct SaveScriptTest : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path dataDir = fs::temp_directory_path() / ("slimemine-save-script-" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override {
        // The engine goes before its folder, so no live game is left working on deleted files.
        engine.reset();
        fs::remove_all(dataDir);
    }
    // Starts the game on the data folder and runs the script; the `state`
    // lines come back parsed.
    std::vector<nlohmann::json> Run(const std::string& script) {
        // Without this the new game would be built while the old one was still alive on the same
        // folder, as the assignment drops the old engine only afterwards.
        engine.reset();
        engine = CreateGame({}, testing::AssetsWithoutTutorial(dataDir.string() + "-assets"), dataDir.string(), std::make_unique<FakeDateTime>());
        std::istringstream in(script);
        std::ostringstream out, err;
        EXPECT_EQ(ScriptRunner(*engine, 60).Run(in, out, err), 0) << err.str();
        std::vector<nlohmann::json> states;
        std::istringstream lines(out.str());
        // Every line of output must be JSON, since parse throws on anything else; a script run
        // here can use only commands that print JSON or nothing.
        for (std::string line; std::getline(lines, line);) states.push_back(nlohmann::json::parse(line));
        return states;
    }
};

// Play a little, export, reset (the key asks twice), import the text: the
// exported gold and farm are back.
TEST_F(SaveScriptTest, PlayExportResetImportBringsTheGameBack) {
    // The space in the name is deliberate cover: export and import must take the whole rest of the
    // line as the path.
    std::string text = (dataDir / "my save.txt").string();
    auto states = Run("wait 0.5\n"
                      "tap Ground/Tile 1/Buy Farm/Gold\n"
                      "wait 3\n"
                      "tap Ground/Tile 1/Mine Shaft 1/Worker 1\n"
                      "wait 5\n"
                      "tap Elevator/Car\n"
                      "wait 4\n"
                      "tap Storage/Transporter 1\n"
                      "wait 20\n"
                      "state\n"
                      "export " + text + "\n"
                      "key R\n"
                      "key R\n"
                      "wait 0.1\n"
                      "state\n"
                      "import " + text + "\n"
                      "wait 0.1\n"
                      "state\n");
    ASSERT_EQ(states.size(), 3u);
    std::string gold = states[0]["gold"];
    ASSERT_EQ(states[0]["farms"].size(), 1u);
    ASSERT_NE(gold, "110") << "the delivery brought gold";
    EXPECT_EQ(states[1]["farms"].size(), 0u) << "the reset started a new game";
    EXPECT_EQ(states[1]["gold"], "110");
    // The imported game starts like any other: the seconds since its last
    // commit are a short absence, credited at once at the farm's 3 a second.
    long long exported = std::stoll(gold), imported = std::stoll(states[2]["gold"].get<std::string>());
    EXPECT_GE(imported, exported);
    // The credit allows for up to 60 seconds of absence, so at most 180 gold, and whole seconds at
    // 3 each make the difference a multiple of 3.
    EXPECT_LE(imported, exported + 60 * 3);
    EXPECT_EQ((imported - exported) % 3, 0);
    EXPECT_EQ(states[2]["farms"].size(), 1u);
    EXPECT_EQ(states[2]["saveMessage"], "");
    EXPECT_FALSE(states[2]["backups"].empty());
}

TEST_F(SaveScriptTest, ARefusedImportOrRestoreIsAMessageNotABadLine) {
    std::string junk = (dataDir / "junk.txt").string();
    std::ofstream(junk) << "not a save\n";
    // Run() itself expects exit code 0, so a refusal that stopped the script as a bad line would
    // fail there; the reason has to show up in saveMessage.
    auto states = Run("wait 0.5\nimport " + junk + "\nstate\nrestore SaveData.dat\nstate\n");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["saveMessage"], "This text is not a Slime Mine save.");
    EXPECT_TRUE(states[1]["saveMessage"].get<std::string>().starts_with("This backup cannot be restored"));
}

}  // namespace
}  // namespace slime
