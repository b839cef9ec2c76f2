#pragma once
// Rolling backups of the save, kept beside it so that a player can undo a bad
// moment, and putting a chosen save back in the save file's place.
//
// A backup is a copy of the save file named after the local time of the commit
// it holds: "SaveData.dat.backup-2026-12-24_10-40-00". The schedule:
//  - one is taken when a commit comes ten minutes or more after the nearest
//    backup (commits only happen while the game runs, so that is every ten
//    minutes of play, and the first commit of every session);
//  - of the backups, the six newest stay (the last hour of play), then the
//    newest of each of the 24 latest hours that have one (the last day), then
//    the newest of each of the 7 latest days that have one (the last week).
// The hours and days count from the backups themselves, not from today, so a
// player who comes back after a month still finds the week they last played;
// at most 37 files are ever kept, and the newest is never deleted.
//
// The BackupKeeper works on the save writer's thread: the commit on the main
// thread only asks for a backup when one is due; the writer, once the save
// file is on the disk, reads it back, and only when it reads back to the bytes
// just written and to a save of the current version does it write the backup,
// crash-safe like the save itself, and thin the older ones.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time.h"
#include "game/core/numbers/big_integer.h"

namespace slime {

struct BackupPolicy {
    int64_t spacingSeconds = 600;
    int recent = 6;
    int hourly = 24;
    int daily = 7;
};

// Stamps are whole seconds of local time (DateTime ticks / ticks per second).
int64_t StampSeconds(const DateTime& local);
// Whether a commit at `now` should be backed up, given the backups' stamps.
bool BackupDue(std::span<const int64_t> stamps, int64_t now, const BackupPolicy& policy = {});
// For each stamp (in any order), whether the schedule keeps that backup.
std::vector<bool> BackupsToKeep(std::span<const int64_t> stamps, const BackupPolicy& policy = {});

// "SaveData.dat.backup-YYYY-MM-DD_HH-MM-SS", with "-2", "-3", ... when two
// commits share a second; IsBackupName reads the stamp back from such a name.
inline constexpr std::string_view kBackupPrefix = "SaveData.dat.backup-";
std::string BackupName(int64_t stamp, int counter = 1);
bool IsBackupName(std::string_view name, int64_t* stamp = nullptr);
// "2026-12-24 10:40" for lists.
std::string StampText(int64_t stamp);

struct BackupInfo {
    std::string name;
    int64_t stamp = 0;
    bool readable = false;  // reads as a save of the current version
    BigInteger gold;
    int farms = 0;
    std::string error;  // why it is not readable
};

// The backups in a data folder, newest first (names only; nothing is read).
std::vector<std::string> BackupNames(const std::filesystem::path& dataDir);
// Reads one backup for its time, gold and farms.
BackupInfo ReadBackupInfo(const std::filesystem::path& dataDir, const std::string& name);

// Makes `bytes` (a save that was checked) the save file of `dataDir`: the
// current save, if there is one, is moved aside first (save_file.h), and the
// new file is written crash-safe. Returns the file it was moved to (empty when
// there was none), or nothing with `error` set, in which case the current save
// is where it was.
std::optional<std::filesystem::path> ReplaceSaveFile(const std::filesystem::path& dataDir,
                                                     std::span<const uint8_t> bytes,
                                                     std::chrono::system_clock::time_point now,
                                                     std::string* error = nullptr);

// The bytes of backup `name` of `dataDir`, read with the care of a save file:
// nothing unless they are a save of the current version. Names that are not
// backup names are refused, so no path reaches the disk.
std::optional<std::vector<uint8_t>> ReadBackup(const std::filesystem::path& dataDir, std::string_view name,
                                               std::string* error = nullptr);
// ReadBackup, then ReplaceSaveFile.
std::optional<std::filesystem::path> RestoreBackup(const std::filesystem::path& dataDir, std::string_view name,
                                                   std::chrono::system_clock::time_point now,
                                                   std::string* error = nullptr);

class BackupKeeper {
public:
    explicit BackupKeeper(std::filesystem::path dataDir, BackupPolicy policy = {});
    BackupKeeper(const BackupKeeper&) = delete;
    BackupKeeper& operator=(const BackupKeeper&) = delete;

    // Main thread, at each commit: asks for a backup of it when one is due.
    void OnCommit(const DateTime& local);
    // Writer thread, after the save file was written with `bytes`.
    void AfterWrite(std::span<const uint8_t> bytes);

    // Every backup with its time, gold and farms, newest first. The folder is
    // read when the keeper starts and kept up to date as it writes and thins,
    // and each file is read once: a call costs no disk access after the first.
    std::vector<BackupInfo> List();
    uint64_t TakenCount() const;
    std::string LastError() const;

private:
    void TakeBackup(std::span<const uint8_t> written, int64_t requested);

    const std::filesystem::path dataDir_;
    const BackupPolicy policy_;
    mutable std::mutex mutex_;
    std::vector<int64_t> stamps_;     // of the backups on the disk
    std::vector<std::string> names_;  // the same, newest first
    bool wanted_ = false;   // a commit asked for a backup, not yet taken
    int64_t requested_ = 0;  // that commit's stamp
    uint64_t taken_ = 0;
    std::string lastError_;
    std::map<std::string, BackupInfo> known_;
};

}  // namespace slime
