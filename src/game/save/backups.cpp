/*
 * Turns the moment of a commit into a file name and back, decides from those names alone when a
 * copy of the save is due and which copies to thin, and reads or restores a chosen copy. OnCommit
 * raises a request under the mutex, AfterWrite picks it up once the save is on the disk, and
 * TakeBackup verifies, copies, thins and then publishes the new state. A request stays raised
 * through each failure, so the next write tries again. Times are handled as whole seconds on
 * DateTime's own scale and shifted to the Unix epoch just for calendar arithmetic.
 */
#include "game/save/backups.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <numeric>
#include <set>

#include "game/save/nrbf_reader.h"
#include "game/save/save_director.h"
#include "game/save/save_file.h"

namespace slime {
namespace {

namespace fs = std::filesystem;
namespace chr = std::chrono;

// Bridges the two day counts: stamps count from DateTime's zero, while std::chrono's sys_days
// counts from 1970.
constexpr int64_t kDaysToUnixEpoch = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;

// Rounds down to the day for negative stamps too: -1 gives (-1 - 86399) / 86400 = -1, the day
// before day 0, where plain division would give 0.
chr::year_month_day CivilDay(int64_t stamp) {
    int64_t day = stamp >= 0 ? stamp / 86400 : (stamp - 86399) / 86400;
    return chr::year_month_day(chr::sys_days(chr::days(day - kDaysToUnixEpoch)));
}

// Succeeds when the whole text is one number, so an empty text or trailing characters fail. A
// leading minus is accepted, which is why callers must check the range themselves.
bool ReadNumber(std::string_view text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The division drops the part of a second, so two commits within one second get the same stamp.
int64_t StampSeconds(const DateTime& local) { return local.ticks / DateTime::kTicksPerSecond; }

// Both bounds are strict: with a spacing of 600 and a backup at 1000, a commit at 1599 is not due
// and one at 1600 is. With no backups at all the answer is yes.
bool BackupDue(std::span<const int64_t> stamps, int64_t now, const BackupPolicy& policy) {
    // The nearest backup on either side: a clock set back does not bring a burst of them.
    return std::none_of(stamps.begin(), stamps.end(),
                        [&](int64_t s) { return s > now - policy.spacingSeconds && s < now + policy.spacingSeconds; });
}

// The result is the union of three rules, with flags in the order of the input. A backup kept as
// recent also takes up its hour and its day, so the rules overlap rather than add up.
std::vector<bool> BackupsToKeep(std::span<const int64_t> stamps, const BackupPolicy& policy) {
    std::vector<size_t> order(stamps.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts indexes instead of stamps so that the flags can be written back to the caller's
    // positions; equal stamps keep their input order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return stamps[a] > stamps[b]; });
    std::vector<bool> keep(stamps.size(), false);
    // At least one backup is kept even when the policy's recent count is zero or negative.
    for (size_t i = 0; i < order.size() && i < static_cast<size_t>(std::max(policy.recent, 1)); ++i)
        keep[order[i]] = true;
    // Newest first, so the first backup met in an hour or a day is its newest.
    auto newestPer = [&](int64_t length, int count) {
        std::set<int64_t> seen;
        for (size_t i : order) {
            // Rounds down as CivilDay does. With a length of 3600, stamps 3600 and 7199 share
            // bucket 1 and 7200 opens bucket 2.
            int64_t bucket = stamps[i] >= 0 ? stamps[i] / length : (stamps[i] - length + 1) / length;
            if (seen.count(bucket)) continue;
            // Buckets without a backup do not count towards the limit, so the loop reaches back
            // past gaps until it has met enough buckets that hold one.
            if (static_cast<int>(seen.size()) >= count) break;
            seen.insert(bucket);
            keep[i] = true;
        }
    };
    newestPer(3600, policy.hourly);
    newestPer(86400, policy.daily);
    return keep;
}

std::string BackupName(int64_t stamp, int counter) {
    auto day = CivilDay(stamp);
    // Seconds since midnight of that day, from 0 to 86399 because CivilDay rounds down; 38400
    // becomes 10-40-00.
    int64_t second = stamp - (chr::sys_days(day).time_since_epoch().count() + kDaysToUnixEpoch) * 86400;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u_%02d-%02d-%02d", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()), static_cast<int>(second / 3600),
                  static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    std::string name = std::string(kBackupPrefix) + text;
    // The first backup of a second has no suffix, so numbering starts at -2. IsBackupName relies
    // on this and refuses -1.
    if (counter > 1) {
        name += '-';
        name += std::to_string(counter);
    }
    return name;
}

// Accepts the form BackupName writes and computes the stamp by the reverse sum. The stamp is
// written just on success, so a caller's initial value survives a refusal.
bool IsBackupName(std::string_view name, int64_t* stamp) {
    if (!name.starts_with(kBackupPrefix)) return false;
    name.remove_prefix(kBackupPrefix.size());
    // YYYY-MM-DD_HH-MM-SS, then maybe -N
    if (name.size() < 19) return false;
    std::string_view t = name.substr(0, 19), rest = name.substr(19);
    if (t[4] != '-' || t[7] != '-' || t[10] != '_' || t[13] != '-' || t[16] != '-') return false;
    int y, mo, d, h, mi, s;
    if (!ReadNumber(t.substr(0, 4), y) || !ReadNumber(t.substr(5, 2), mo) || !ReadNumber(t.substr(8, 2), d) ||
        !ReadNumber(t.substr(11, 2), h) || !ReadNumber(t.substr(14, 2), mi) || !ReadNumber(t.substr(17, 2), s))
        return false;
    chr::year_month_day day{chr::year(y), chr::month(static_cast<unsigned>(mo)), chr::day(static_cast<unsigned>(d))};
    // The calendar check refuses dates such as 30 February. The tests below zero are needed
    // because ReadNumber reads a field like "-5" as a number.
    if (!day.ok() || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return false;
    if (!rest.empty()) {
        int n = 0;
        // Refuses "-1", "-02" and a bare "-", so one counter has one spelling.
        if (rest.size() < 2 || rest[0] != '-' || rest[1] == '0' || !ReadNumber(rest.substr(1), n) || n < 2)
            return false;
    }
    if (stamp) *stamp = (chr::sys_days(day).time_since_epoch().count() + kDaysToUnixEpoch) * 86400 + h * 3600 + mi * 60 + s;
    return true;
}

// Cuts the seconds off after swapping two separators: 2026-12-24_10-40-00 becomes 2026-12-24
// 10:40. The fixed positions rely on a four-digit year.
std::string StampText(int64_t stamp) {
    std::string name = BackupName(stamp).substr(kBackupPrefix.size());  // YYYY-MM-DD_HH-MM-SS
    name[10] = ' ';
    name[13] = ':';
    return name.substr(0, 16);
}

std::vector<std::string> BackupNames(const fs::path& dataDir) {
    std::vector<std::pair<int64_t, std::string>> found;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
        std::string name = entry.path().filename().string();
        int64_t stamp = 0;
        if (IsBackupName(name, &stamp)) found.emplace_back(stamp, name);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Newest first; of two in one second, the later counter first.
        if (a.first != b.first) return a.first > b.first;
        // Length goes before text because "-10" sorts below "-9" as text, though it is the later
        // counter.
        if (a.second.size() != b.second.size()) return a.second.size() > b.second.size();
        return a.second > b.second;
    });
    std::vector<std::string> names;
    for (auto& f : found) names.push_back(std::move(f.second));
    return names;
}

// On failure the result still carries the name, the stamp and the reason, with readable left
// false, so a list can show the entry.
BackupInfo ReadBackupInfo(const fs::path& dataDir, const std::string& name) {
    BackupInfo info;
    info.name = name;
    IsBackupName(name, &info.stamp);
    auto tree = LoadSaveFile(dataDir / name, &info.error);
    if (tree && tree->version != kCurrentSaveVersion) info.error = name + ": version " + std::to_string(tree->version);
    if (!tree || tree->version != kCurrentSaveVersion) return info;
    info.readable = true;
    info.gold = tree->allGold;
    info.farms = static_cast<int>(tree->farmSaveDatas.size());
    return info;
}

std::optional<fs::path> ReplaceSaveFile(const fs::path& dataDir, std::span<const uint8_t> bytes,
                                        chr::system_clock::time_point now, std::string* error) {
    fs::path save = SaveFilePath(dataDir.string());
    fs::path aside;
    std::error_code ec;
    if (fs::exists(save, ec)) {
        auto moved = MoveAside(save, kKeptAsideSaves, now, error);
        if (!moved) return std::nullopt;
        // Remembered for two uses: undoing the move if the write fails, and telling the caller
        // where the old save went. An empty path therefore means success with no earlier save,
        // unlike nullopt.
        aside = *moved;
    }
    if (!WriteFileAtomically(save, bytes, error)) {
        // The current save goes back where it was rather than leave no save at all.
        if (!aside.empty()) fs::rename(aside, save, ec);
        return std::nullopt;
    }
    return aside;
}

std::optional<std::vector<uint8_t>> ReadBackup(const fs::path& dataDir, std::string_view name, std::string* error) {
    auto refuse = [&](std::string message) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (!IsBackupName(name)) return refuse(std::string(name).insert(0, 1, '"') + "\" is not the name of a backup");
    fs::path path = dataDir / std::string(name);
    std::string why;
    auto bytes = ReadWholeFile(path, &why);
    if (!bytes) return refuse(why);
    auto tree = ReadSaveData(*bytes, &why);
    if (!tree) return refuse(path.string() + ": " + why);
    if (tree->version != kCurrentSaveVersion)
        return refuse(path.string() + ": version " + std::to_string(tree->version) + ", but the game loads only version " +
                      std::to_string(kCurrentSaveVersion));
    // Hands back the raw bytes, not the parsed tree; parsing serves here as the check.
    return bytes;
}

std::optional<fs::path> RestoreBackup(const fs::path& dataDir, std::string_view name,
                                      chr::system_clock::time_point now, std::string* error) {
    // The backup is read and checked before the current save is touched, so a bad choice leaves
    // everything in place.
    auto bytes = ReadBackup(dataDir, name, error);
    if (!bytes) return std::nullopt;
    return ReplaceSaveFile(dataDir, *bytes, now, error);
}

// Fills names_ and stamps_ in parallel, index for index, from the file names; contents wait until
// List asks for them.
BackupKeeper::BackupKeeper(fs::path dataDir, BackupPolicy policy) : dataDir_(std::move(dataDir)), policy_(policy) {
    names_ = BackupNames(dataDir_);
    for (const auto& name : names_) {
        int64_t stamp = 0;
        IsBackupName(name, &stamp);
        stamps_.push_back(stamp);
    }
}

void BackupKeeper::OnCommit(const DateTime& local) {
    std::lock_guard lock(mutex_);
    // While a backup is asked for and not yet taken, later commits ask for nothing.
    if (wanted_ || !BackupDue(stamps_, StampSeconds(local), policy_)) return;
    wanted_ = true;
    requested_ = StampSeconds(local);
}

void BackupKeeper::AfterWrite(std::span<const uint8_t> bytes) {
    int64_t requested = 0;
    {
        // The lock ends before TakeBackup, which locks the same non-recursive mutex itself, and
        // whose disk work would otherwise hold up OnCommit.
        std::lock_guard lock(mutex_);
        if (!wanted_) return;
        requested = requested_;
    }
    TakeBackup(bytes, requested);
}

void BackupKeeper::TakeBackup(std::span<const uint8_t> written, int64_t requested) {
    auto fail = [&](std::string why) {
        std::lock_guard lock(mutex_);
        lastError_ = std::move(why);  // still wanted: the next commit that reaches the disk tries again
    };
    fs::path save = SaveFilePath(dataDir_.string());
    std::string why;
    auto back = ReadWholeFile(save, &why);
    if (!back) return fail(why);
    // The form with both end iterators also compares lengths, so a truncated file fails.
    if (!std::equal(back->begin(), back->end(), written.begin(), written.end()))
        return fail(save.string() + ": does not read back to what was written");
    auto tree = ReadSaveData(*back, &why);
    if (!tree || tree->version != kCurrentSaveVersion) return fail(save.string() + ": does not read back: " + why);
    // Taken from the save itself, not from the request, so the name matches the commit the file
    // really holds.
    int64_t stamp = StampSeconds(tree->dateTimeDisableApllication);
    // The writer may still have been at an older commit when this one asked;
    // the commit that asked, or a newer one, comes with the next write.
    if (stamp < requested) return;

    std::string name = BackupName(stamp);
    std::error_code ec;
    // Looks for a free name so that a backup of the same second is not overwritten.
    for (int n = 2; fs::exists(dataDir_ / name, ec); ++n) name = BackupName(stamp, n);
    if (!WriteFileAtomically(dataDir_ / name, *back, &why)) return fail(why);

    BackupInfo info;
    info.name = name;
    info.stamp = stamp;
    info.readable = true;
    info.gold = tree->allGold;
    info.farms = static_cast<int>(tree->farmSaveDatas.size());

    // Lists the folder afresh, so files added or deleted by other means since the last backup are
    // taken into account.
    std::vector<std::string> names = BackupNames(dataDir_);
    std::vector<int64_t> stamps;
    for (const auto& n : names) {
        int64_t s = 0;
        IsBackupName(n, &s);
        stamps.push_back(s);
    }
    std::vector<bool> keep = BackupsToKeep(stamps, policy_);
    std::vector<int64_t> kept;
    std::vector<std::string> keptNames, removed;
    // The removal runs last in the condition, for entries the schedule drops. If it removes
    // nothing, the entry stays listed and is tried again after the next backup.
    for (size_t i = 0; i < names.size(); ++i) {
        // The one just written stays whatever its stamp (a clock set back).
        if (keep[i] || names[i] == name || !fs::remove(dataDir_ / names[i], ec)) {
            kept.push_back(stamps[i]);
            keptNames.push_back(names[i]);
        } else {
            removed.push_back(names[i]);
        }
    }
    // Locked only now that the disk work is done, so that the request, the stamps and the names
    // change together and the next OnCommit measures its spacing from the new backup.
    std::lock_guard lock(mutex_);
    wanted_ = false;
    stamps_ = std::move(kept);
    names_ = std::move(keptNames);
    ++taken_;
    known_[name] = std::move(info);
    for (const auto& n : removed) known_.erase(n);
}

// Works on a copy of the names and takes the lock briefly for each cache access, so reading files
// does not block a commit.
std::vector<BackupInfo> BackupKeeper::List() {
    std::vector<BackupInfo> list;
    std::vector<std::string> names;
    {
        std::lock_guard lock(mutex_);
        names = names_;
    }
    for (const auto& name : names) {
        {
            std::lock_guard lock(mutex_);
            auto it = known_.find(name);
            if (it != known_.end()) {
                list.push_back(it->second);
                continue;
            }
        }
        BackupInfo info = ReadBackupInfo(dataDir_, name);
        // Unreadable files are not cached, so they are read again at each call.
        if (info.readable) {
            std::lock_guard lock(mutex_);
            known_[name] = info;
        }
        list.push_back(std::move(info));
    }
    return list;
}

// Counts what this keeper has written, not the backups it found at the start.
uint64_t BackupKeeper::TakenCount() const {
    std::lock_guard lock(mutex_);
    return taken_;
}

// Holds the reason of the latest failed attempt; a later success does not clear it.
std::string BackupKeeper::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

}  // namespace slime
