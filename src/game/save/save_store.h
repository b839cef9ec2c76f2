#pragma once
// Where the save tree lives on the disk: "<data dir>/SaveData.dat".
//
// Writing is crash-safe: the bytes go to a temporary file in the same folder,
// are flushed, and the temporary file is renamed over the save, so the save on
// the disk is always either the old tree or the new one, never a cut file.
// A file that must not be lost (unreadable, of another version, or about to be
// reset) is moved aside as "SaveData.dat.bad-<local time>" instead of being
// deleted; the newest few of those are kept.

#include <optional>
#include <span>
#include <string>

#include "engine/date_time.h"
#include "game/save/save_records.h"

namespace slime {

inline constexpr int kKeptAsideFiles = 5;

std::string SaveFilePath(const std::string& dataDir);
// Nothing when the file is missing or cannot be read; `error` says why.
std::optional<SaveData> ReadSaveFile(const std::string& path, std::string* error = nullptr);
// False (with `error`) when the disk refused; the old file is then untouched.
bool WriteSaveFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error = nullptr);
// Renames the file aside (if it exists) and keeps the newest few such files;
// returns the new name, or "" when there was nothing to move.
std::string MoveSaveFileAside(const std::string& path, DateTime localNow, const std::string& why);

}  // namespace slime
