#pragma once
#include "assets_without_tutorial.h"
// The real game on a fake clock, started from a save tree of the test's
// choosing, in a temporary data folder of its own.
//
//   GameFixture game;
//   game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
//   game.Start();                 // loading scene, then the main scene
//   game.Tap("Farms/...");        // the same input path as a real tap
//   game.Wait(2.5);               // game seconds, in whole frames
//   game.State()["gold"];         // the headless `state` as JSON

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "driver/launch.h"
#include "driver/script.h"
#include "engine/engine.h"
#include "game/save/get_save_data.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_director.h"
#include "game/save/save_file.h"

namespace slime::testing {

class GameFixture {
public:
    SaveData save = GetSaveData::ResetToDefault();
    // True builds the game with its tutorial, as shipped; false with the tutorial switched off.
    bool tutorial = false;
    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScriptRunner> runner;
    int fps = 60;  // frames a second of the run; set before Start

    GameFixture() {
        static int counter = 0;
        // The process id alone is not unique: test runs in other process
        // namespaces share the temporary folder.
        static const unsigned salt = std::random_device{}();
        dataDir = std::filesystem::temp_directory_path() /
                  ("slimemine-game-" + std::to_string(::getpid()) + "-" + std::to_string(salt) + "-" +
                   std::to_string(++counter));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    ~GameFixture() {
        runner.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        std::filesystem::remove_all(AssetsCopyDir(), ec);
    }

    // The shipped assets (the tutorial on), or a copy of them beside the data folder with the tutorial off
    // for the tests of everything else, which start from saves that no tutorial step expects.
    std::string AssetsDir() const {
        if (tutorial) return SLIMEMINE_SOURCE_DIR "/assets";
        return testing::AssetsWithoutTutorial(AssetsCopyDir());
    }
    std::filesystem::path AssetsCopyDir() const { return dataDir.string() + "-assets"; }

    // Writes `save` (unless told not to), starts the game and runs until the main scene is up.
    void Start(bool writeSave = true, int width = 720, int height = 1280) {
        if (writeSave) {
            ASSERT_TRUE(WriteFileAtomically(SaveFilePath(dataDir.string()), WriteSaveData(save)));
        }
        LaunchOptions options;
        options.headless = true;  // no ads unless a test turns them on
        options.width = width;
        options.height = height;
        engine = CreateGame(options, AssetsDir(), dataDir.string(), std::make_unique<FakeDateTime>());
        runner = std::make_unique<ScriptRunner>(*engine, fps);
        const float frame = 1.f / float(fps);
        for (int i = 0; i < 2 * fps && engine->sceneName() != "Main"; ++i) engine->Step(frame);
        ASSERT_EQ(engine->sceneName(), "Main");
        engine->Step(frame);  // the main scene's first frame: everything has started
    }

    SaveData& Live() { return engine->FindComponent<SaveDirector>()->GetSaveDate(); }
    void Wait(double gameSeconds) { runner->GameSeconds(gameSeconds); }
    void Frames(int n) { runner->Frames(n); }
    // Runs one script line; fails the test when the line is bad.
    void Do(const std::string& line) {
        std::ostringstream out;
        std::string error;
        bool quit = false;
        EXPECT_TRUE(runner->RunLine(line, out, error, quit)) << line << ": " << error;
    }
    void Tap(const std::string& path) { Do("tap " + path); }
    nlohmann::json State() { return engine->ReportState(); }
    // The save file as it is on the disk, once every commit so far has reached it.
    std::optional<SaveData> OnDisk() {
        if (engine)
            if (auto* director = engine->FindComponent<SaveDirector>()) director->FlushToDisk();
        return LoadSaveFile(SaveFilePath(dataDir.string()));
    }
};

// Starts the game from the shipped assets with `file` replaced by `json` and returns the message that stopped
// the start ("" when it started). The save written before the start must still load afterwards.
inline std::string StartMessageWithDataFile(const char* file, const char* json) {
    GameFixture game;
    std::filesystem::path assets = game.dataDir / "assets";
    std::filesystem::copy(SLIMEMINE_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / file) << json;
    EXPECT_TRUE(WriteFileAtomically(SaveFilePath(game.dataDir.string()), WriteSaveData(game.save)));
    auto engine = CreateGame(LaunchOptions{}, assets.string(), game.dataDir.string(), std::make_unique<FakeDateTime>());
    std::string message;
    try {
        for (int i = 0; i < 120 && engine->sceneName() != "Main"; ++i) engine->Step(1.f / 60);
    } catch (const std::exception& e) {
        message = e.what();
    }
    // Nothing saved is lost.
    EXPECT_TRUE(LoadSaveFile(SaveFilePath(game.dataDir.string())).has_value());
    return message;
}

}  // namespace slime::testing
