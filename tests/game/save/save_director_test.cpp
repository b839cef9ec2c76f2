/*
 * Runs the save director inside a started game and watches it from three sides: recorded analytics
 * events, the live tree and the file on disk. Tests change the tree through GetSaveDate() and then
 * call ChangeUpdateSaveData(), which reports the net gold change, stamps the time, writes and
 * notifies subscribers. The remaining tests cover start-up with a save that cannot be used and the
 * reset key, where the old file must survive under another name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/analytics/recording_analytics_facade.h"
#include "game/save/get_save_data.h"
#include "game/save/save_director.h"
#include "game/save/save_file.h"
#include "game/game_fixture.h"

namespace slime {
namespace {

namespace fs = std::filesystem;

// Member order matters: the log exists before the providers that record into it, and the providers
// are installed before the game is built. Destruction runs the other way, so the game goes first.
struct SaveDirectorTest : ::testing::Test {
    std::shared_ptr<AnalyticsLog> log = std::make_shared<AnalyticsLog>();
    ScopedAnalyticsProviders providers{{RecordingAnalyticsFacade::Factory(log)}};
    testing::GameFixture game;

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (auto& e : log->events) names.push_back(e.name);
        return names;
    }
    // A missing parameter and one that is not a string both give "?", which then fails the
    // comparison in the test. An index past the recorded events throws.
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
    // 1500 is reported scaled as 1.5 with the suffix k.
    EXPECT_EQ(Param(0, "cost_in_cash"), "1.5");
    EXPECT_EQ(Param(0, "cost_suffix"), "k");

    director.GetSaveDate().allGold -= 300;  // spent and earned back between commits: nothing
    director.GetSaveDate().allGold += 300;
    director.ChangeUpdateSaveData();
    // From 6500 down to 4500. The tracker compares balances at commits only, so this is one spend
    // event of 2000, reported as 2.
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
        // Only the first call commits again; without the guard the subscriber would recurse
        // without end.
        if (nested++ == 0) {
            director.GetSaveDate().allGold = 7;
            director.ChangeUpdateSaveData();
        }
    });
    director.onChangeUpdateSaveData.Subscribe([&] { seen.push_back("b:" + director.GetSaveDate().allGold.ToString()); });
    // Moves the clock off the start-up time, so a stamp left over from the start cannot pass for
    // this commit's.
    game.engine->dateTime().Advance(3600);
    director.GetSaveDate().allGold = 3;
    director.ChangeUpdateSaveData();
    // The outer commit calls a with 3, and a sets 7 and commits. That inner commit runs to its
    // end, a:7 then b:7, before the outer one goes on to b, which reads the live tree and so also
    // sees 7.
    EXPECT_EQ(seen, (std::vector<std::string>{"a:3", "a:7", "b:7", "b:7"}));
    EXPECT_EQ(game.OnDisk()->dateTimeDisableApllication, game.engine->dateTime().Now());
}

TEST_F(SaveDirectorTest, StartUpReplacesOtherVersionsAndUnreadableFilesButKeepsThemAside) {
    // A readable save of another version: it is replaced by the default tree, not converted, so
    // the 123 gold must not show up.
    game.save.version = 3;
    game.save.allGold = 123;
    game.Start();
    EXPECT_EQ(game.Live().version, 4);
    EXPECT_EQ(game.Live().allGold, GetSaveData::ResetToDefault().allGold);
    EXPECT_EQ(game.OnDisk()->version, 4);
    ASSERT_EQ(Aside().size(), 1u);

    testing::GameFixture cut;
    fs::create_directories(cut.dataDir);
    // Four bytes are too few for the stream header. The explicit length is needed because the
    // first byte is zero.
    std::ofstream(cut.dataDir / "SaveData.dat", std::ios::binary) << std::string("\x00\x01\x00\x00", 4);
    cut.Start(false);
    EXPECT_EQ(cut.Live().allGold, GetSaveData::ResetToDefault().allGold);
    EXPECT_TRUE(cut.OnDisk().has_value());
}

TEST_F(SaveDirectorTest, TheResetKeyWritesTheDefaultAtOnceAndKeepsTheOldFileAside) {
    game.save.allGold = 999;
    game.Start();
    game.Do("key R");
    // Checked with no further commit or frame asked for, so the reset itself has to write.
    EXPECT_EQ(game.OnDisk()->allGold, GetSaveData::ResetToDefault().allGold);
    EXPECT_EQ(Aside().size(), 1u);
    auto aside = LoadSaveFile(Aside().front());
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->allGold, 999);
}

}  // namespace
}  // namespace slime
