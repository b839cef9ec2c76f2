#include "game/save/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string_view>
#include <system_error>

#include "game/save/mend_save_data.h"
#include "game/save/nrbf_reader.h"
#include "game/save/nrbf_writer.h"

namespace slime {
namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& path, std::string* error) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) {
        if (error) *error = path.string() + ": " + ec.message();
        return std::nullopt;
    }
    if (size > kMaxSaveFileBytes) {
        if (error) *error = path.string() + ": " + std::to_string(size) + " bytes, too large for a save file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        if (error) *error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    return bytes;
}

std::optional<SaveData> LoadSaveFile(const fs::path& path, std::string* error) {
    auto bytes = ReadWholeFile(path, error);
    if (!bytes) return std::nullopt;
    std::string why;
    auto data = ReadSaveData(*bytes, &why);
    if (!data && error) *error = path.string() + ": " + why;
    if (data) {
        if (auto why = AmountsTooLargeToSave(*data)) {
            if (error) *error = path.string() + ": " + *why;
            return std::nullopt;
        }
    }
    return data;
}

std::optional<std::string> AmountsTooLargeToSave(const SaveData& data) {
    // Amounts beyond a sixth of the limit are rare enough to be written out and measured.
    if (AmountBytes(data) <= kMaxSaveFileBytes / 2) return std::nullopt;
    size_t written = WriteSaveData(data).size();
    if (written <= kMaxSaveFileBytes) return std::nullopt;
    return "its amounts take " + std::to_string(written >> 20) + " MB when saved again, more than a save file may hold (" +
           std::to_string(kMaxSaveFileBytes >> 20) + " MB); the game could not save it";
}

bool WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes, std::string* error, int* code) {
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::path temp = path;
    temp += ".tmp";
    // errno of the first failure, kept before the clean-up can change it.
    auto fail = [&](const std::string& what) {
        int saved = errno;
        if (code) *code = saved;
        errno = saved;
        return Fail(error, what);
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + temp.string());
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    // The data must be on the disk before the rename makes it the save file;
    // otherwise a power cut can leave the new name on empty blocks.
    ok = ok && ::fsync(fd) == 0;
    if (!ok) {
        fail("cannot write " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        fail("cannot write " + temp.string());
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        fail("cannot replace " + path.string());
        ::unlink(temp.c_str());
        return false;
    }
    // Flushing the directory makes the rename itself survive a power cut.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::string SaveFailureCause(int code) {
    switch (code) {
        case ENOSPC: return "the disk is full";
        case EDQUOT: return "the disk quota is used up";
        case EROFS: return "the disk is read-only";
        case EACCES:
        case EPERM: return "the save folder may not be written";
        case ENOENT: return "the save folder is missing";
        case EIO: return "the disk reports an error";
        default: return code ? std::strerror(code) : "the file could not be written";
    }
}

bool RemoveLeftoverTemporary(const fs::path& path) {
    fs::path temp = path;
    temp += ".tmp";
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(temp, ec))) return false;
    return fs::remove(temp, ec);
}

AsyncSaveWriter::AsyncSaveWriter(fs::path path) : path_(std::move(path)), thread_([this] { Run(); }) {}

AsyncSaveWriter::~AsyncSaveWriter() {
    Flush();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void AsyncSaveWriter::Submit(std::vector<uint8_t> bytes) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(bytes);  // whatever still waited is superseded
        hasPending_ = true;
    }
    wake_.notify_one();
}

void AsyncSaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    if (!hasPending_ && !writing_) return;
    // Either everything is written, or a try that starts from now on has ended
    // (and failed): a disk that refuses must not hold up pause or exit.
    const uint64_t need = attemptsStarted_ + 1;
    urgent_ = true;
    wake_.notify_one();
    done_.wait(lock, [&] { return (!hasPending_ && !writing_) || attemptsFinished_ >= need; });
}

uint64_t AsyncSaveWriter::WrittenCount() const {
    std::lock_guard lock(mutex_);
    return written_;
}

std::string AsyncSaveWriter::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

std::string AsyncSaveWriter::Failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

bool AsyncSaveWriter::HasUnsaved() const {
    std::lock_guard lock(mutex_);
    return hasPending_ || writing_;
}

void AsyncSaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        auto due = [&] { return hasPending_ && (urgent_ || std::chrono::steady_clock::now() >= nextTry_); };
        wake_.wait_until(lock, nextTry_, [&] { return stopping_ || due(); });
        if (!due()) {
            if (stopping_) return;  // nothing left that may be tried now
            wake_.wait(lock, [&] { return stopping_ || hasPending_; });
            continue;
        }
        std::vector<uint8_t> bytes = std::move(pending_);
        pending_.clear();
        hasPending_ = false;
        writing_ = true;
        const bool asked = urgent_;
        urgent_ = false;
        ++attemptsStarted_;
        lock.unlock();
        std::string error;
        int code = 0;
        bool ok = WriteFileAtomically(path_, bytes, &error, &code);
        if (ok && afterWrite_) afterWrite_(bytes);
        lock.lock();
        writing_ = false;
        ++attemptsFinished_;
        if (ok) {
            ++written_;
            failure_.clear();
            failing_.store(false, std::memory_order_release);
            backOff_ = kFirstBackOff;
            nextTry_ = {};
        } else {
            lastError_ = error;
            failure_ = SaveFailureCause(code);
            failing_.store(true, std::memory_order_release);
            // Keep the tree for the next try, unless a newer one came meanwhile.
            if (!hasPending_) {
                pending_ = std::move(bytes);
                hasPending_ = true;
            }
            nextTry_ = std::chrono::steady_clock::now() + backOff_;
            // A try that a flush asked for does not lengthen the wait.
            if (!asked) backOff_ = std::min(backOff_ * 2, kLongestBackOff);
        }
        done_.notify_all();
    }
}

namespace {

// The move counter of a kept-aside name "<stamp>.<n>", or 0 for the older
// form "<stamp>[-n]", which has no dot.
uint64_t AsideCounter(std::string_view rest) {
    size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == rest.size()) return 0;
    uint64_t n = 0;
    for (char c : rest.substr(dot + 1)) {
        if (c < '0' || c > '9' || n > UINT64_MAX / 10 - 1) return 0;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    return n;
}

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& path, int keep, std::chrono::system_clock::time_point now,
                                  std::string* error) {
    const std::string prefix = path.filename().string() + ".bad-";
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    struct Kept {
        uint64_t counter;
        std::string name;
    };
    std::vector<Kept> aside;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) aside.push_back({AsideCounter(std::string_view(name).substr(prefix.size())), name});
    }
    uint64_t next = 1;
    for (const Kept& k : aside) next = std::max(next, k.counter + 1);

    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local) == 0) std::snprintf(stamp, sizeof stamp, "0");
    std::string name = prefix + stamp + "." + std::to_string(next);
    while (fs::exists(dir / name, ec)) name = prefix + stamp + "." + std::to_string(++next);
    const fs::path target = path.parent_path() / name;
    fs::rename(path, target, ec);
    if (ec) {
        if (error) *error = "cannot move " + path.string() + " aside: " + ec.message();
        return std::nullopt;
    }
    // Oldest first: by counter, and the older uncounted form by its name.
    std::sort(aside.begin(), aside.end(),
              [](const Kept& a, const Kept& b) { return a.counter != b.counter ? a.counter < b.counter : a.name < b.name; });
    // The file just moved is the newest and is not among them; it takes one of the places.
    const size_t others = static_cast<size_t>(std::max(keep, 1)) - 1;
    for (size_t i = 0; i + others < aside.size(); ++i) fs::remove(dir / aside[i].name, ec);
    return target;
}

}  // namespace slime
