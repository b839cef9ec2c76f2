#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "driver/launch.h"
#include "engine/ui.h"
#include "game/analytics/recording_analytics_facade.h"
#include "game/save/get_save_data.h"
#include "game/save/save_director.h"
#include "game/save/save_file.h"
#include "game/game_fixture.h"

namespace slime {
namespace {

namespace fs = std::filesystem;

struct SaveDirectorTest : ::testing::Test {
    std::shared_ptr<AnalyticsLog> log = std::make_shared<AnalyticsLog>();
    ScopedAnalyticsProviders providers{{RecordingAnalyticsFacade::Factory(log)}};
    testing::GameFixture game;

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (auto& e : log->events) names.push_back(e.name);
        return names;
    }
    std::string Param(size_t i, const std::string& name) {
        const PropertyValue* v = log->events.at(i).Find(name);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "?";
    }
    std::vector<fs::path> Aside() {
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(game.dataDir))
            if (e.path().filename().string().rfind("SaveData.dat.bad-", 0) == 0) files.push_back(e.path());
        return files;
    }
};

TEST_F(SaveDirectorTest, TheGoldTrackerReportsNetChangesFromTheLoadedBalance) {
    game.save.allGold = 5000;
    game.Start();
    SaveDirector& director = *game.engine->FindComponent<SaveDirector>();
    director.ChangeUpdateSaveData();  // unchanged: nothing
    EXPECT_TRUE(log->events.empty());

    director.GetSaveDate().allGold += 1500;  // compared with the loaded 5000, not with 0
    director.ChangeUpdateSaveData();
    ASSERT_EQ(Names(), (std::vector<std::string>{"earn_virtual_currency"}));
    EXPECT_EQ(Param(0, "cost_in_cash"), "1.5");
    EXPECT_EQ(Param(0, "cost_suffix"), "k");

    director.GetSaveDate().allGold -= 300;  // spent and earned back between commits: nothing
    director.GetSaveDate().allGold += 300;
    director.ChangeUpdateSaveData();
    director.GetSaveDate().allGold -= 2000;
    director.ChangeUpdateSaveData();
    EXPECT_EQ(Names(), (std::vector<std::string>{"earn_virtual_currency", "spend_virtual_currency"}));
    EXPECT_EQ(Param(1, "cost_in_cash"), "2");
}

TEST_F(SaveDirectorTest, ACommitStampsTheTimeWritesThenNotifiesAndNestedCommitsComplete) {
    game.Start();
    SaveDirector& director = *game.engine->FindComponent<SaveDirector>();
    std::vector<std::string> seen;
    int nested = 0;
    director.onChangeUpdateSaveData.Subscribe([&] {
        // The file already holds the change when subscribers hear of it.
        seen.push_back("a:" + game.OnDisk()->allGold.ToString());
        if (nested++ == 0) {
            director.GetSaveDate().allGold = 7;
            director.ChangeUpdateSaveData();
        }
    });
    director.onChangeUpdateSaveData.Subscribe([&] { seen.push_back("b:" + director.GetSaveDate().allGold.ToString()); });
    game.engine->dateTime().Advance(3600);
    director.GetSaveDate().allGold = 3;
    director.ChangeUpdateSaveData();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:3", "a:7", "b:7", "b:7"}));
    EXPECT_EQ(game.OnDisk()->dateTimeDisableApllication, game.engine->dateTime().Now());
}

TEST_F(SaveDirectorTest, StartUpReplacesOtherVersionsAndUnreadableFilesButKeepsThemAside) {
    game.save.version = 3;
    game.save.allGold = 123;
    game.Start();
    EXPECT_EQ(game.Live().version, 4);
    EXPECT_EQ(game.Live().allGold, GetSaveData::ResetToDefault().allGold);
    EXPECT_EQ(game.OnDisk()->version, 4);
    ASSERT_EQ(Aside().size(), 1u);

    testing::GameFixture cut;
    fs::create_directories(cut.dataDir);
    std::ofstream(cut.dataDir / "SaveData.dat", std::ios::binary) << std::string("\x00\x01\x00\x00", 4);
    cut.Start(false);
    EXPECT_EQ(cut.Live().allGold, GetSaveData::ResetToDefault().allGold);
    EXPECT_TRUE(cut.OnDisk().has_value());
}

// Everything the game writes to the console while it lives.
struct CaptureLog {
    std::ostringstream text;
    std::streambuf* old = std::cerr.rdbuf(text.rdbuf());
    ~CaptureLog() { std::cerr.rdbuf(old); }
    size_t Count(const std::string& what) const {
        size_t n = 0;
        std::string all = text.str();
        for (size_t at = all.find(what); at != std::string::npos; at = all.find(what, at + 1)) ++n;
        return n;
    }
};

bool Shown(testing::GameFixture& game, const std::string& path) {
    GameObject* object = game.engine->Find(path);
    return object && object->activeInHierarchy();
}

TEST_F(SaveDirectorTest, TheResetKeyAsksTwiceThenRebuildsTheSceneFromTheNewGameAndKeepsTheOldAside) {
    game.save.allGold = 1'000'000;
    game.save.farmSaveDatas.assign(3, GetSaveData::GetDefaultFarmSaveData());
    game.Start();
    const std::string prompt = "UI/SafeArea/SaveStatus/ResetAsked";
    game.Do("key R");
    EXPECT_TRUE(Shown(game, prompt));
    game.Wait(2.5);  // too late for a second press: the first is forgotten
    EXPECT_FALSE(Shown(game, prompt));
    game.Do("key R");
    EXPECT_EQ(game.OnDisk()->farmSaveDatas.size(), 3u);
    EXPECT_TRUE(Aside().empty());

    game.Do("key R");
    game.Frames(2);
    EXPECT_FALSE(Shown(game, prompt));
    EXPECT_EQ(game.OnDisk()->allGold, GetSaveData::ResetToDefault().allGold);
    EXPECT_TRUE(game.Live().farmSaveDatas.empty());
    EXPECT_TRUE(game.State()["farms"].empty());  // no farm of the old scene is left to act
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_EQ(LoadSaveFile(Aside().front())->farmSaveDatas.size(), 3u);

    // The spot now offers the new game's first farm, and buying it works.
    game.Frames(2);
    game.Tap("Ground/Tile 1/Buy Farm/Gold");
    game.Frames(2);
    EXPECT_EQ(game.Live().farmSaveDatas.size(), 1u);
    EXPECT_EQ(game.State()["farms"].size(), 1u);
}

TEST_F(SaveDirectorTest, ResetsOfAGameThatHoldsNothingKeepNothingAsideSoTheRealSaveStays) {
    game.save.allGold = 5000;
    game.Start();
    for (int i = 0; i < 7; ++i) {
        game.Do("key R");
        game.Do("key R");
        game.Frames(2);
    }
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_EQ(LoadSaveFile(Aside().front())->allGold, 5000);
    EXPECT_EQ(game.OnDisk()->allGold, GetSaveData::ResetToDefault().allGold);
}

TEST_F(SaveDirectorTest, FailingCommitsKeepTheTreeShowTheCauseOnceAndLeavingSaysSo) {
    CaptureLog log;
    game.Start();
    SaveDirector& director = *game.engine->FindComponent<SaveDirector>();
    const std::string banner = "UI/SafeArea/SaveStatus/Failure";
    EXPECT_FALSE(Shown(game, banner));
    // The first frame's commits are on the disk first, so no write of theirs holds the name.
    director.FlushToDisk();
    // No temporary file can be made where a folder of its name stands.
    director.FlushToDisk();  // the start's own commits are done with theirs
    fs::create_directory(game.dataDir / "SaveData.dat.tmp");
    for (int i = 1; i <= 5; ++i) {
        director.GetSaveDate().allGold = 1000 * i;
        director.ChangeUpdateSaveData();
        director.FlushToDisk();
        game.Frames(1);
    }
    EXPECT_TRUE(Shown(game, banner));
    EXPECT_EQ(game.engine->Find(banner)->GetComponent<UIText>()->text, "Cannot save: " + SaveFailureCause(EISDIR));
    EXPECT_EQ(log.Count("cannot save"), 1u);
    EXPECT_EQ(game.Live().allGold, 5000);  // the live tree stays as it was changed
    std::string message;
    EXPECT_FALSE(FinishGame(*game.engine, message));
    EXPECT_NE(message.find("could not save"), std::string::npos) << message;

    // Room again: the kept tree reaches the disk with no new commit, and the banner goes.
    fs::remove(game.dataDir / "SaveData.dat.tmp");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (Shown(game, banner) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        game.Frames(1);
    }
    EXPECT_FALSE(Shown(game, banner));
    EXPECT_EQ(LoadSaveFile(SaveFilePath(game.dataDir.string()))->allGold, 5000);
    EXPECT_TRUE(FinishGame(*game.engine, message));
}

TEST_F(SaveDirectorTest, StartUpRemovesALeftoverTemporaryAndKeepsTheLastFinishedCommit) {
    game.save.allGold = 777;
    std::ofstream(game.dataDir / "SaveData.dat.tmp") << "half a commit";
    game.Start();
    EXPECT_EQ(game.OnDisk()->allGold, 777);  // also waits out the game's own commits and their temporary
    EXPECT_FALSE(fs::exists(game.dataDir / "SaveData.dat.tmp"));
    EXPECT_EQ(game.Live().allGold, 777);
}

// A folder in which nothing may be created, renamed or removed, even by root;
// false where the file system cannot do that.
bool SetImmutable(const fs::path& dir, bool on) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

// Each start-up fault is said once, as what happened and what the game does
// next, and no message claims a new game that was not started.
TEST_F(SaveDirectorTest, StartUpMessagesSayWhatHappenedAndWhatTheGameDoesNext) {
    auto start = [](testing::GameFixture& g) {
        try {
            g.Start(false);
        } catch (const StartError& e) {
            return std::string(e.what());
        }
        return std::string("started");
    };
    {  // Nothing may be moved in the folder: the bad file stays as it is and the game stops.
        CaptureLog log;
        testing::GameFixture g;
        std::ofstream(g.dataDir / "SaveData.dat", std::ios::binary) << "not a save";
        if (!SetImmutable(g.dataDir, true)) GTEST_SKIP() << "this file system keeps no immutable folders";
        std::string result = start(g);
        SetImmutable(g.dataDir, false);
        EXPECT_NE(result.find("the game stops and leaves the file as it is"), std::string::npos) << result;
        EXPECT_EQ(log.Count("new game"), 0u) << log.text.str();
        std::ifstream in(g.dataDir / "SaveData.dat");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a save");
    }
    {  // The bad file is kept, but no new file can be written: kept, and the game stops.
        CaptureLog log;
        testing::GameFixture g;
        std::ofstream(g.dataDir / "SaveData.dat", std::ios::binary) << "not a save";
        fs::create_directory(g.dataDir / "SaveData.dat.tmp");
        std::string result = start(g);
        EXPECT_NE(result.find("the old one is kept as SaveData.dat.bad-"), std::string::npos) << result;
        EXPECT_NE(result.find("the game stops"), std::string::npos) << result;
        EXPECT_EQ(log.Count("new game"), 0u) << log.text.str();
    }
    {  // The ordinary case: kept, and a new game.
        CaptureLog log;
        testing::GameFixture g;
        std::ofstream(g.dataDir / "SaveData.dat", std::ios::binary) << "not a save";
        EXPECT_EQ(start(g), "started");
        EXPECT_EQ(log.Count("; kept it as SaveData.dat.bad-"), 1u) << log.text.str();
        EXPECT_EQ(log.Count("and started a new game"), 1u);
    }
}

}  // namespace
}  // namespace slime
