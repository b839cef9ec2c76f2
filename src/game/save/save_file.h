#pragma once
// The save file on disk, without the engine: reading it whole, committing new
// bytes so that no moment of a crash or power cut leaves a cut file, a writer
// thread that takes that work off the frame, and moving an unreadable file
// aside instead of deleting it.
//
// A commit writes the whole bytes to a temporary file in the same directory,
// flushes it to the disk, renames it over the target and flushes the
// directory: at any moment the target is either the old file or the new one.
//
// AsyncSaveWriter owns one thread. Submit() hands it the newest bytes and
// returns at once; bytes still waiting when newer ones come are dropped, since
// only the newest tree matters. Flush() waits until everything handed over is
// on disk (for pause and exit); the destructor flushes too.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "game/save/save_records.h"

namespace slime {

// Files larger than this are not save files; reading refuses them before
// allocating.
inline constexpr uintmax_t kMaxSaveFileBytes = 64u << 20;

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

// Reads and decodes a save file; the error names the file and the offset.
std::optional<SaveData> LoadSaveFile(const std::filesystem::path& path, std::string* error = nullptr);

// The crash-safe commit described above. On failure the target is untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

class AsyncSaveWriter {
public:
    explicit AsyncSaveWriter(std::filesystem::path path);
    ~AsyncSaveWriter();
    AsyncSaveWriter(const AsyncSaveWriter&) = delete;
    AsyncSaveWriter& operator=(const AsyncSaveWriter&) = delete;

    void Submit(std::vector<uint8_t> bytes);
    void Flush();

    // How many commits reached the disk, and the last failure, if any.
    uint64_t WrittenCount() const;
    std::string LastError() const;

private:
    void Run();

    const std::filesystem::path path_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<uint8_t> pending_;
    uint64_t submitted_ = 0;  // sequence number of the newest bytes handed over
    uint64_t finished_ = 0;   // sequence number of the newest bytes dealt with
    uint64_t written_ = 0;
    std::string lastError_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts after everything it uses
};

// Renames `path` to "<name>.bad-<local time>" beside it and deletes the oldest
// such files beyond the newest `keep`. Returns the new path.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, int keep = 5,
                                               std::chrono::system_clock::time_point now =
                                                   std::chrono::system_clock::now(),
                                               std::string* error = nullptr);

}  // namespace slime
