#include "game/save/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "game/save/nrbf_reader.h"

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
    return data;
}

bool WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes, std::string* error) {
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temp.string());
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    // The data must be on the disk before the rename makes it the save file;
    // otherwise a power cut can leave the new name on empty blocks.
    ok = ok && ::fsync(fd) == 0;
    if (!ok) {
        Fail(error, "cannot write " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        Fail(error, "cannot write " + temp.string());
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Fail(error, "cannot replace " + path.string());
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
        ++submitted_;
    }
    wake_.notify_one();
}

void AsyncSaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    uint64_t target = submitted_;
    done_.wait(lock, [&] { return finished_ >= target; });
}

uint64_t AsyncSaveWriter::WrittenCount() const {
    std::lock_guard lock(mutex_);
    return written_;
}

std::string AsyncSaveWriter::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void AsyncSaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || finished_ < submitted_; });
        if (finished_ >= submitted_) return;  // stopping, nothing left
        std::vector<uint8_t> bytes = std::move(pending_);
        pending_.clear();
        uint64_t seq = submitted_;
        lock.unlock();
        std::string error;
        bool ok = WriteFileAtomically(path_, bytes, &error);
        lock.lock();
        finished_ = seq;
        if (ok) {
            ++written_;
        } else {
            lastError_ = error;
        }
        done_.notify_all();
    }
}

std::optional<fs::path> MoveAside(const fs::path& path, int keep, std::chrono::system_clock::time_point now,
                                  std::string* error) {
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::string prefix = path.filename().string() + ".bad-";
    fs::path target = path.parent_path() / (prefix + stamp);
    // Two in one second get a counter rather than overwriting the first.
    for (int n = 2; fs::exists(target); ++n) target = path.parent_path() / (prefix + stamp + "-" + std::to_string(n));
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        if (error) *error = "cannot move " + path.string() + " aside: " + ec.message();
        return std::nullopt;
    }
    std::vector<fs::path> aside;
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) aside.push_back(entry.path());
    }
    // The stamps sort by time, and a counter suffix after its plain stamp.
    std::sort(aside.begin(), aside.end());
    for (size_t i = 0; i + static_cast<size_t>(std::max(keep, 1)) < aside.size(); ++i) fs::remove(aside[i], ec);
    return target;
}

}  // namespace slime
