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
// on disk (for pause and exit), or until one more try has failed; the
// destructor flushes too. A failed commit keeps its bytes and is tried again
// after a back-off that doubles from half a second up to half a minute, until
// one succeeds; Failure() says why while commits fail.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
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

// The game writes every amount where it stands, so a file whose amounts share
// their digit arrays may grow when it is saved again. When it would then pass
// kMaxSaveFileBytes the game could never save it, and reading refuses it with
// this one line; a file is refused for its amounts in no other case.
std::optional<std::string> AmountsTooLargeToSave(const SaveData& data);

// Reads and decodes a save file; the error names the file and the offset.
std::optional<SaveData> LoadSaveFile(const std::filesystem::path& path, std::string* error = nullptr);

// The crash-safe commit described above. On failure the target is untouched,
// `error` names the file and the reason and `code` holds the errno.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr, int* code = nullptr);

// What stops a commit, in the player's words: "the disk is full" for ENOSPC.
std::string SaveFailureCause(int code);

// Removes the temporary file that a commit cut short by a kill leaves beside
// the save. The save itself is then the last finished commit. True when one was there.
bool RemoveLeftoverTemporary(const std::filesystem::path& path);

class AsyncSaveWriter {
public:
    explicit AsyncSaveWriter(std::filesystem::path path);
    ~AsyncSaveWriter();
    AsyncSaveWriter(const AsyncSaveWriter&) = delete;
    AsyncSaveWriter& operator=(const AsyncSaveWriter&) = delete;

    void Submit(std::vector<uint8_t> bytes);
    void Flush();
    // Runs on the writer thread after each commit that reached the disk, with
    // the bytes written (the backups hang here). Set it before the first Submit.
    void SetAfterWrite(std::function<void(std::span<const uint8_t>)> hook) { afterWrite_ = std::move(hook); }

    // How many commits reached the disk, and the last failure, if any.
    uint64_t WrittenCount() const;
    std::string LastError() const;
    // While the newest bytes are not on the disk because commits fail: the
    // cause (SaveFailureCause) of the last failure; empty once one succeeds.
    std::string Failure() const;
    // Whether Failure() is not empty, without taking the writer's lock (the
    // game asks every frame).
    bool Failing() const { return failing_.load(std::memory_order_acquire); }
    // Bytes handed over and not yet on the disk.
    bool HasUnsaved() const;

    static constexpr std::chrono::milliseconds kFirstBackOff{500};
    static constexpr std::chrono::milliseconds kLongestBackOff{30'000};

private:
    void Run();

    const std::filesystem::path path_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<uint8_t> pending_;
    bool hasPending_ = false;  // pending_ waits for the disk (new, or kept after a failure)
    bool writing_ = false;
    bool urgent_ = false;      // a flush asks for a try without waiting out the back-off
    uint64_t attemptsStarted_ = 0;
    uint64_t attemptsFinished_ = 0;
    uint64_t written_ = 0;
    std::string lastError_;
    std::string failure_;
    std::atomic<bool> failing_{false};  // !failure_.empty()
    std::chrono::milliseconds backOff_ = kFirstBackOff;
    std::chrono::steady_clock::time_point nextTry_{};
    bool stopping_ = false;
    std::function<void(std::span<const uint8_t>)> afterWrite_;
    std::thread thread_;  // last: starts after everything it uses
};

// Renames `path` to "<name>.bad-<local time>.<n>" beside it and deletes the
// oldest such files beyond the newest `keep`. n counts the moves in this
// folder, and it alone ranks the files: a clock set back cannot make the file
// just moved look old, and it is never the one deleted. (Files of the older
// form "<name>.bad-<local time>[-n]" rank before every counted one.) Returns
// the new path, which exists.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, int keep = 5,
                                               std::chrono::system_clock::time_point now =
                                                   std::chrono::system_clock::now(),
                                               std::string* error = nullptr);

}  // namespace slime
