// The save file on disk: crash-safe commits, the writer thread, moving aside.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "game/save/get_save_data.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_file.h"
#include "game/save/save_json.h"
#include "game/save/save_trees.h"

namespace slime {
namespace {

namespace fs = std::filesystem;

// Gives every test an empty folder of its own and the path of a save file in it that does not
// exist yet.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps tests apart within one
        // run.
        dir_ = fs::temp_directory_path() /
               ("slimemine-save-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a killed run with the same process id may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ / "SaveData.dat";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Sorted, because directory iteration has no fixed order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    fs::path path_;
};

TEST_F(SaveFileTest, CommitReplacesTheFileAndLeavesNoTemporary) {
    ASSERT_TRUE(WriteFileAtomically(path_, WriteSaveData(GetSaveData::ResetToDefault())));
    SaveData rich = test::RichTree();
    ASSERT_TRUE(WriteFileAtomically(path_, WriteSaveData(rich)));
    auto back = LoadSaveFile(path_);
    ASSERT_TRUE(back);
    EXPECT_EQ(SaveDataToJsonText(*back), SaveDataToJsonText(rich));
    // The exact listing also proves that the temporary file is gone.
    EXPECT_EQ(Names(), std::vector<std::string>{"SaveData.dat"});
}

TEST_F(SaveFileTest, AFailedCommitLeavesTheOldFile) {
    ASSERT_TRUE(WriteFileAtomically(path_, WriteSaveData(GetSaveData::ResetToDefault())));
    // The temporary file cannot be created where a folder of its name stands.
    fs::create_directory(dir_ / "SaveData.dat.tmp");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path_, WriteSaveData(test::RichTree()), &error));
    EXPECT_NE(error.find("SaveData.dat.tmp"), std::string::npos) << error;
    auto back = LoadSaveFile(path_);
    ASSERT_TRUE(back);
    // 110 is the gold of the default tree written first, so the rich tree did not get through.
    EXPECT_EQ(back->allGold, 110);
}

// The parent kills a child that rewrites the file without pause, then loads whatever is there. It
// relies on the new bytes replacing the old file in one step; writing into the file itself would
// sometimes leave a cut save.
TEST_F(SaveFileTest, KillingTheWriterAtAnyMomentLeavesAFileThatLoads) {
    ASSERT_TRUE(WriteFileAtomically(path_, WriteSaveData(GetSaveData::ResetToDefault())));
    auto small = WriteSaveData(GetSaveData::ResetToDefault());
    // Two trees of different size alternate, so a mix of old and new bytes would not parse.
    auto large = WriteSaveData(test::LateGameTree());
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Never leaves the loop, so the child cannot fall through into the rest of the test
            // and report results of its own.
            for (int i = 0;; ++i) WriteFileAtomically(path_, i % 2 ? small : large);
        }
        // Between 0.5 and about 20.5 ms, so kills land at different points of a commit. The fixed
        // seed repeats the same delays in every run.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 20000));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure it is gone, and its writes with it, before the file is
        // read.
        int status = 0;
        ::waitpid(child, &status, 0);
        std::string error;
        EXPECT_TRUE(LoadSaveFile(path_, &error)) << "round " << round << ": " << error;
    }
}

TEST_F(SaveFileTest, AsyncWriterEndsWithTheNewestBytes) {
    std::vector<std::vector<uint8_t>> trees;
    for (int i = 0; i < 50; ++i) {
        SaveData d = GetSaveData::ResetToDefault();
        d.allGold = i;
        trees.push_back(WriteSaveData(d));
    }
    {
        AsyncSaveWriter writer(path_);
        for (const auto& bytes : trees) writer.Submit(bytes);
        writer.Flush();
        // Trees handed over while a write is under way may be replaced by newer ones, so the count
        // can be anything from 1 to 50. What is fixed is that the last tree, 49, ends up on disk.
        EXPECT_GE(writer.WrittenCount(), 1u);
        EXPECT_LE(writer.WrittenCount(), 50u);
        EXPECT_EQ(writer.LastError(), "");
        auto back = LoadSaveFile(path_);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->allGold, 49);
        // Handed over just before the writer goes: the destructor still writes it.
        SaveData last = GetSaveData::ResetToDefault();
        last.allGold = 1000;
        writer.Submit(WriteSaveData(last));
    }
    EXPECT_EQ(LoadSaveFile(path_)->allGold, 1000);
}

TEST_F(SaveFileTest, AsyncWriterReportsAFailedCommit) {
    // The parent folder does not exist, so creating the temporary file fails. The bytes need not
    // be a valid save, since the writer never looks into them.
    AsyncSaveWriter writer(dir_ / "missing" / "SaveData.dat");
    writer.Submit({1, 2, 3});
    writer.Flush();
    EXPECT_EQ(writer.WrittenCount(), 0u);
    EXPECT_NE(writer.LastError().find("cannot create"), std::string::npos);
}

TEST_F(SaveFileTest, AsyncWriterKeepsAFailedTreeAndRetriesUntilTheDiskTakesIt) {
    AsyncSaveWriter writer(path_);
    // The temporary file cannot be created where a folder of its name stands.
    fs::create_directory(dir_ / "SaveData.dat.tmp");
    SaveData tree = GetSaveData::ResetToDefault();
    tree.allGold = 4242;
    writer.Submit(WriteSaveData(tree));
    writer.Flush();  // returns after one failed try rather than waiting for the disk
    EXPECT_TRUE(writer.HasUnsaved());
    // Opening a folder for writing gives EISDIR, and the writer passes on the player's wording for
    // that code.
    EXPECT_EQ(writer.Failure(), SaveFailureCause(EISDIR));
    EXPECT_TRUE(writer.Failing());
    EXPECT_FALSE(fs::exists(path_));

    fs::remove(dir_ / "SaveData.dat.tmp");  // the disk has room again
    // Polls instead of sleeping a fixed time: the test ends soon after the retry succeeds, and the
    // deadline keeps it from hanging if no retry comes.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (writer.HasUnsaved() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(writer.HasUnsaved());
    EXPECT_EQ(writer.Failure(), "");
    EXPECT_FALSE(writer.Failing());
    ASSERT_TRUE(LoadSaveFile(path_));
    EXPECT_EQ(LoadSaveFile(path_)->allGold, 4242);  // retried by itself, with no new commit
}

TEST(SaveFailureCauseTest, NamesTheCauseAsThePlayerSeesIt) {
    EXPECT_EQ(SaveFailureCause(ENOSPC), "the disk is full");
    EXPECT_EQ(SaveFailureCause(EROFS), "the disk is read-only");
    EXPECT_EQ(SaveFailureCause(EACCES), "the save folder may not be written");
    // A code without wording of its own falls back to the system's text.
    EXPECT_EQ(SaveFailureCause(EISDIR), std::strerror(EISDIR));
}

// Age must follow the order of the moves and not the clock. Going by time stamps, moves 4 to 6
// would look oldest and be deleted first, although they are the newest.
TEST_F(SaveFileTest, MoveAsideKeepsTheNewestFiveByWhenTheyWereMoved) {
    using namespace std::chrono;
    auto t0 = system_clock::from_time_t(1'700'000'000);
    // The clock goes back an hour after the fourth move, and two moves share a second.
    const int minutes[] = {0, 1, 2, 3, -60, -60, -59};
    std::vector<fs::path> moved;
    for (int i = 0; i < 7; ++i) {
        std::ofstream(path_) << "file " << i;
        auto moved_to = MoveAside(path_, 5, t0 + minutes[i] * 1min);
        ASSERT_TRUE(moved_to);
        EXPECT_TRUE(fs::exists(*moved_to)) << i;  // the file just moved is never the one deleted
        moved.push_back(*moved_to);
    }
    EXPECT_FALSE(fs::exists(path_));
    ASSERT_EQ(Names().size(), 5u);
    // Seven moves with five kept: only the files of moves 0 and 1 are gone.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(fs::exists(moved[static_cast<size_t>(i)]), i >= 2) << i;
    // Both were moved at minute -60, so the name needs more than the time to stay unique.
    EXPECT_NE(moved[5], moved[4]);
    std::ifstream in(moved[6]);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "file 6");
}

TEST_F(SaveFileTest, MoveAsideRanksFilesOfTheOlderNameFormBeforeCountedOnes) {
    // Kept by an earlier version of the game, with later stamps than the clock now shows.
    for (const char* old : {"SaveData.dat.bad-2030-01-01_00-00-00", "SaveData.dat.bad-2030-01-01_00-00-00-2"})
        std::ofstream(dir_ / old) << "old";
    for (int i = 0; i < 4; ++i) {
        std::ofstream(path_) << "file " << i;
        // All four moves carry the same 2023 time, earlier than the 2030 in the old names. With
        // four files allowed, both old ones must go, which a comparison by date would get wrong.
        ASSERT_TRUE(MoveAside(path_, 4, std::chrono::system_clock::from_time_t(1'700'000'000)));
    }
    auto names = Names();
    ASSERT_EQ(names.size(), 4u);
    for (const auto& name : names) EXPECT_EQ(name.find("2030"), std::string::npos) << name;
}

TEST_F(SaveFileTest, ReadingRefusesWhatIsNoSaveFile) {
    std::string error;
    // The file does not exist yet; the message must name it.
    EXPECT_FALSE(LoadSaveFile(path_, &error));
    EXPECT_NE(error.find("SaveData.dat"), std::string::npos);
    std::ofstream(path_) << "not a save";
    EXPECT_FALSE(LoadSaveFile(path_, &error));
    // The first byte is the letter n and not the type of a header record, so reading stops at
    // offset 0.
    EXPECT_NE(error.find("offset 0: expected the stream header record"), std::string::npos) << error;
}

}  // namespace
}  // namespace slime
