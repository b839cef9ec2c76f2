#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "game/save/backups.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_director.h"
#include "game/save/save_file.h"
#include "game/save/save_json.h"
#include "game/save/save_transfer_controller.h"
#include "game/game_fixture.h"

namespace slime {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kMinute = 60, kHour = 3600, kDay = 86400;
// 2026-01-01 00:00:00 as a stamp.
const int64_t kStart = StampSeconds({DateTime::kUnixEpochTicks + 1'767'225'600LL * DateTime::kTicksPerSecond});

std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> Bytes(const fs::path& file) { return *ReadWholeFile(file); }

TEST(BackupScheduleTest, ABackupIsDueTenMinutesFromTheNearestOne) {
    std::vector<int64_t> stamps = {kStart, kStart + kDay};
    struct Case {
        int64_t now;
        bool due;
    } cases[] = {
        {kStart + 9 * kMinute + 59, false}, {kStart + 10 * kMinute, true},
        {kStart - 5 * kMinute, false},      // the clock was set back a little
        {kStart + kDay - 10 * kMinute, true}, {kStart + kDay + 1, false},
    };
    for (const auto& c : cases) EXPECT_EQ(BackupDue(stamps, c.now), c.due) << c.now - kStart;
    EXPECT_TRUE(BackupDue({}, kStart));
}

// Nine days of play around the clock, thinned after each backup as the keeper
// does: the last hour ten minutes apart, then one per hour for a day, one per
// day for a week, and never more than 37.
TEST(BackupScheduleTest, NineDaysOfPlayKeepTheLastHourDayAndWeek) {
    std::vector<int64_t> kept;
    int64_t now = kStart;
    for (; now < kStart + 9 * kDay; now += kMinute) {
        if (!BackupDue(kept, now)) continue;
        kept.push_back(now);
        auto keep = BackupsToKeep(kept);
        std::vector<int64_t> next;
        for (size_t i = 0; i < kept.size(); ++i)
            if (keep[i]) next.push_back(kept[i]);
        kept = next;
        ASSERT_LE(kept.size(), 37u);
        ASSERT_EQ(kept.back(), now) << "the newest is never thinned";
    }
    int64_t newest = kept.back();
    auto within = [&](int64_t age) {
        return std::count_if(kept.begin(), kept.end(), [&](int64_t s) { return newest - s < age; });
    };
    EXPECT_EQ(within(kHour), 6);
    std::set<int64_t> hours, days;
    for (int64_t s : kept) {
        if (newest - s < kDay) hours.insert(s / kHour);
        days.insert(s / kDay);
    }
    EXPECT_EQ(hours.size(), 24u);
    EXPECT_EQ(days.size(), 7u);
}

// A player who plays ten minutes a day keeps every one of the last seven
// days they played, however long ago.
TEST(BackupScheduleTest, ARarePlayerKeepsTheirLastSevenDays) {
    std::vector<int64_t> stamps;
    for (int day = 0; day < 30; day += 3) stamps.push_back(kStart + day * kDay + 19 * kHour);
    auto keep = BackupsToKeep(stamps);
    EXPECT_EQ(std::count(keep.begin(), keep.end(), true), 10);  // ten distinct hours, all among the 24
    BackupPolicy tight{600, 1, 1, 7};
    keep = BackupsToKeep(stamps, tight);
    EXPECT_EQ(std::vector<bool>(keep.begin(), keep.begin() + 3), std::vector<bool>(3, false));
    EXPECT_EQ(std::count(keep.begin(), keep.end(), true), 7);
}

TEST(BackupNameTest, NamesCarryTheirTimeAndRefuseAnythingElse) {
    int64_t stamp = kStart + 13 * kHour + 5 * kMinute + 9;
    EXPECT_EQ(BackupName(stamp), "SaveData.dat.backup-2026-01-01_13-05-09");
    EXPECT_EQ(BackupName(stamp, 3), "SaveData.dat.backup-2026-01-01_13-05-09-3");
    EXPECT_EQ(StampText(stamp), "2026-01-01 13:05");
    int64_t back = 0;
    ASSERT_TRUE(IsBackupName(BackupName(stamp, 3), &back));
    EXPECT_EQ(back, stamp);
    for (const char* name : {"SaveData.dat", "SaveData.dat.backup-2026-01-01_13-05-09.tmp",
                             "SaveData.dat.backup-2026-02-30_13-05-09", "SaveData.dat.backup-2026-01-01_24-00-00",
                             "SaveData.dat.backup-2026-01-01_13-05-09-1", "SaveData.dat.backup-../../etc/passwd",
                             "../SaveData.dat.backup-2026-01-01_13-05-09", "SaveData.dat.backup-2026-01-01_13-05-09/x"})
        EXPECT_FALSE(IsBackupName(name)) << name;
}

struct BackupFolderTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("slimemine-backups-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<uint8_t> Save(int gold, int64_t stamp) {
        SaveData d = GetSaveData::ResetToDefault();
        d.allGold = gold;
        d.dateTimeDisableApllication = {stamp * DateTime::kTicksPerSecond, DateTimeKind::Local};
        return WriteSaveData(d);
    }
};

// The keeper writes a backup only of bytes that are on the disk as the save
// file and read back as a save: a write that did not land takes none.
TEST_F(BackupFolderTest, ABackupIsTakenOnlyOfASaveThatReadsBack) {
    BackupKeeper keeper(dir);
    auto good = Save(100, kStart);
    ASSERT_TRUE(WriteFileAtomically(SaveFilePath(dir.string()), good));
    keeper.OnCommit({kStart * DateTime::kTicksPerSecond, DateTimeKind::Local});
    keeper.AfterWrite(Save(200, kStart));  // not what the disk holds
    EXPECT_TRUE(FilesStartingWith(dir, "SaveData.dat.backup-").empty());
    EXPECT_NE(keeper.LastError(), "");

    keeper.AfterWrite(good);  // still wanted: the next good write takes it
    auto backups = FilesStartingWith(dir, "SaveData.dat.backup-");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].filename(), BackupName(kStart));
    EXPECT_EQ(Bytes(backups[0]), good);

    keeper.AfterWrite(good);  // not due again
    EXPECT_EQ(keeper.TakenCount(), 1u);
    auto list = keeper.List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].readable);
    EXPECT_EQ(list[0].gold, 100);
    EXPECT_EQ(list[0].farms, 0);
}

// The writer may finish an older commit after a newer one asked: that older
// tree is not what was asked for, and is not backed up under the new request.
TEST_F(BackupFolderTest, ABackupHoldsTheCommitThatAskedOrANewerOne) {
    BackupKeeper keeper(dir);
    fs::path save = SaveFilePath(dir.string());
    auto older = Save(1, kStart), asking = Save(2, kStart + 700);
    keeper.OnCommit({(kStart + 700) * DateTime::kTicksPerSecond, DateTimeKind::Local});
    ASSERT_TRUE(WriteFileAtomically(save, older));
    keeper.AfterWrite(older);
    EXPECT_TRUE(FilesStartingWith(dir, "SaveData.dat.backup-").empty());
    ASSERT_TRUE(WriteFileAtomically(save, asking));
    keeper.AfterWrite(asking);
    auto backups = FilesStartingWith(dir, "SaveData.dat.backup-");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(Bytes(backups[0]), asking);
    EXPECT_EQ(keeper.LastError(), "");
}

TEST_F(BackupFolderTest, RestoreKeepsTheCurrentSaveAsideAndRefusesWhatItCannotLoad) {
    fs::path save = SaveFilePath(dir.string());
    auto current = Save(5, kStart + kDay), backup = Save(7, kStart);
    ASSERT_TRUE(WriteFileAtomically(save, current));
    ASSERT_TRUE(WriteFileAtomically(dir / BackupName(kStart), backup));
    std::ofstream(dir / BackupName(kStart + kHour), std::ios::binary) << "cut";
    SaveData old = GetSaveData::ResetToDefault();
    old.version = 3;
    ASSERT_TRUE(WriteFileAtomically(dir / BackupName(kStart + 2 * kHour), WriteSaveData(old)));

    for (std::string name : {BackupName(kStart + kHour), BackupName(kStart + 2 * kHour), BackupName(kStart + 3 * kHour),
                             std::string("SaveData.dat"), std::string("../") + BackupName(kStart)}) {
        std::string error;
        EXPECT_FALSE(RestoreBackup(dir, name, std::chrono::system_clock::now(), &error)) << name;
        EXPECT_NE(error, "") << name;
        EXPECT_EQ(Bytes(save), current) << name;
        EXPECT_TRUE(FilesStartingWith(dir, "SaveData.dat.bad-").empty()) << name;
    }

    std::string error;
    auto aside = RestoreBackup(dir, BackupName(kStart), std::chrono::system_clock::now(), &error);
    ASSERT_TRUE(aside) << error;
    EXPECT_EQ(Bytes(save), backup);
    EXPECT_EQ(Bytes(*aside), current);
    EXPECT_EQ(Bytes(dir / BackupName(kStart)), backup) << "the backup stays for another time";
}

struct BackupGameTest : ::testing::Test {
    testing::GameFixture game;
    SaveDirector& Director() { return *game.engine->FindComponent<SaveDirector>(); }
    SaveTransferController& Transfer() { return *game.engine->FindComponent<SaveTransferController>(); }
    void CommitGold(int gold) {
        game.Live().allGold = gold;
        Director().ChangeUpdateSaveData();
        Director().FlushToDisk();
    }
    std::vector<std::string> Backups() { return BackupNames(game.dataDir); }
};

// On the fake clock: the first commit of a session is backed up (here the
// start's own), then one every ten minutes of play, each holding the tree of
// its commit.
TEST_F(BackupGameTest, TheGameBacksUpEveryTenMinutesOfPlayFromTheWriterThread) {
    game.Start();
    CommitGold(10);
    ASSERT_EQ(Backups().size(), 1u);
    struct Step {
        int minutes;
        int gold;
        size_t backups;
    } steps[] = {{4, 11, 1}, {5, 12, 1}, {2, 13, 2}, {3, 14, 2}, {60 * 24, 15, 3}};
    for (const auto& s : steps) {
        game.Do("clock +" + std::to_string(s.minutes * 60));
        CommitGold(s.gold);
        EXPECT_EQ(Backups().size(), s.backups) << "gold " << s.gold;
    }
    auto list = Transfer().ListBackups();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].gold, 15);
    EXPECT_EQ(list[1].gold, 13);
    auto newest = LoadSaveFile(game.dataDir / list[0].name);
    ASSERT_TRUE(newest);
    EXPECT_EQ(SaveDataToJson(*newest), SaveDataToJson(*game.OnDisk()));
    EXPECT_EQ(game.State()["backups"][0]["gold"], "15");
}

// Buying a farm commits twice at once; the second commit comes while the
// writer may still be taking the first one's backup.
TEST_F(BackupGameTest, CommitsInQuickSuccessionTakeOneBackup) {
    game.Start();
    for (int i = 0; i < 20; ++i) {
        game.Live().allGold = i;
        Director().ChangeUpdateSaveData();
    }
    Director().FlushToDisk();
    EXPECT_EQ(Backups().size(), 1u);
}

TEST_F(BackupGameTest, RestoringInTheGameRebuildsTheSceneFromTheBackupAndKeepsTheSaveAside) {
    game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.Start();
    CommitGold(1500);
    std::string name = Backups().at(0);
    game.Do("clock +60");
    CommitGold(99);

    EXPECT_FALSE(Transfer().RestoreBackup("SaveData.dat"));
    EXPECT_NE(Transfer().message(), "");
    game.Do("restore " + name);
    EXPECT_EQ(game.Live().allGold, 1500);
    EXPECT_EQ(game.State()["gold"], "1500");
    EXPECT_EQ(game.State()["farms"].size(), 1u);
    auto aside = FilesStartingWith(game.dataDir, "SaveData.dat.bad-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(LoadSaveFile(aside[0])->allGold, 99);
}

}  // namespace
}  // namespace slime
