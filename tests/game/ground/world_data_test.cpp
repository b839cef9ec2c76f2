#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/game_fixture.h"

namespace slime {
namespace {

// A wrong value in one of the world's data files stops the start with one
// message naming the file and the value.
TEST(WorldDataTest, AWrongValueStopsTheStartNamingFileAndKey) {
    struct Case {
        const char* file;
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {"barrier.json", R"({"_countFarmToBarrier": 7})", "barrier.json: /_countFarmToBarrier"},
        {"barrier.json", R"({"_countFarmToBarrier": 0})", "barrier.json: /_countFarmToBarrier"},
        {"barrier.json", R"({"_countFarmToBarrier": "five"})", "barrier.json: /_countFarmToBarrier"},
        {"creator_farm.json", R"({"buttonGold": {"size": [0, 1]}})", "creator_farm.json: /buttonGold/size"},
        {"camera.json", R"({"_flingDecay": -1})", "camera.json: /_flingDecay"},
        {"wallet.json", R"({"background": "pink"})", "wallet.json: /background"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(" ") + c.json);
        testing::GameFixture game;
        std::filesystem::path assets = game.dataDir / "assets";
        std::filesystem::copy(SLIMEMINE_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
        std::ofstream(assets / c.file) << c.json;
        ASSERT_TRUE(WriteFileAtomically(SaveFilePath(game.dataDir.string()), WriteSaveData(game.save)));
        auto engine = CreateGame(LaunchOptions{}, assets.string(), game.dataDir.string(), std::make_unique<FakeDateTime>());
        std::string message;
        try {
            for (int i = 0; i < 120 && engine->sceneName() != "Main"; ++i) engine->Step(1.f / 60);
        } catch (const std::exception& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        // Nothing saved is lost.
        ASSERT_TRUE(LoadSaveFile(SaveFilePath(game.dataDir.string())).has_value());
    }
}

}  // namespace
}  // namespace slime
