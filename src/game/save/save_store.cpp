/*
 * Reads the save file whole, replaces it through a temporary file, and moves a file out of the way
 * under a dated name. The operations share no state: each works from the path it is given. Reading
 * and writing return the reason for a failure in the caller's optional error string, while moving
 * aside reports to stderr.
 */
#include "game/save/save_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "game/save/nrbf_reader.h"

namespace slime {

namespace fs = std::filesystem;

std::string SaveFilePath(const std::string& dataDir) { return (fs::path(dataDir) / "SaveData.dat").string(); }

std::optional<SaveData> ReadSaveFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadSaveData(bytes, error);
}

namespace {
// Loops because write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at
// byte 4 with 6 left. An interrupted call is retried, and a zero return counts as failure, so the
// loop cannot spin.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

bool WriteSaveFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot create " + temp + ": " + std::strerror(errno);
        return false;
    }
    // The bytes must be on the disk before the rename, or a power cut could leave the real name on
    // an unfinished file.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when writing failed.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // The message is built before unlink, which may change errno.
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    std::string dir = fs::path(path).parent_path().string();
    int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::string MoveSaveFileAside(const std::string& path, DateTime localNow, const std::string& why) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return "";
    // Local time as yyyyMMdd-HHmmss, from the ticks.
    int64_t seconds = localNow.ticks / DateTime::kTicksPerSecond - DateTime::kUnixEpochTicks / DateTime::kTicksPerSecond;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // gmtime_r, because the ticks are already local; localtime_r would apply the zone offset a
    // second time.
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string target = path + ".bad-" + stamp;
    // Two moves within one second would share a name, so the second gets "-2" and a third "-3".
    for (int n = 2; fs::exists(target, ec); ++n) target = path + ".bad-" + stamp + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        std::cerr << "slimemine: could not move " << path << " aside: " << ec.message() << std::endl;
        return "";
    }
    std::cerr << "slimemine: save file moved aside to " << fs::path(target).filename().string() << " (" << why << ")"
              << std::endl;
    // Keep only the newest few.
    std::vector<fs::path> aside;
    std::string prefix = fs::path(path).filename().string() + ".bad-";
    for (auto& entry : fs::directory_iterator(fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) aside.push_back(entry.path());
    // The names carry the local time, so the newest sort last.
    std::sort(aside.begin(), aside.end(), [](const fs::path& a, const fs::path& b) { return a.filename() > b.filename(); });
    // With seven files, indices 5 and 6 are removed, the last two of the sorted list.
    for (size_t i = kKeptAsideFiles; i < aside.size(); ++i) fs::remove(aside[i], ec);
    return target;
}

}  // namespace slime
