// slimemine-save: the save file for players, support and tests.
//   slimemine-save dump FILE        print the save tree as JSON
//   slimemine-save write JSON OUT   build the save from JSON, write it crash-safe
//   slimemine-save check FILE       say whether the game can load FILE, and why not
//   slimemine-save backups DIR      list the backups in a data folder: name, time, gold, farms
//   slimemine-save restore DIR NAME put backup NAME in the save's place (the save moved aside first)
//   slimemine-save export FILE      print the save as one line of text
//   slimemine-save import TEXT DIR  make the save text in file TEXT the save of DIR (the save moved aside first)
//   slimemine-save bench FILE [N]   median microseconds of N parses and N serialisations of FILE (N: 200)
// Every failure is one line on stderr and a non-zero exit; `write` writes
// nothing unless the whole JSON is right.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/numbers/math_vuruz_izad.h"
#include "game/save/backups.h"
#include "game/save/nrbf_reader.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_file.h"
#include "game/save/save_json.h"
#include "game/save/save_text.h"

namespace {

int Usage() {
    std::cerr << "usage: slimemine-save dump FILE | write JSON OUT | check FILE | backups DIR | restore DIR NAME\n"
                 "                      | export FILE | import TEXTFILE DIR | bench FILE [N]\n";
    return 2;
}

int Fail(const std::string& message) {
    std::cerr << "slimemine-save: " << message << "\n";
    return 1;
}

int Dump(const std::string& file) {
    std::string error;
    auto data = slime::LoadSaveFile(file, &error);
    if (!data) return Fail(error);
    std::cout << slime::SaveDataToJsonText(*data);
    return std::cout.flush() ? 0 : Fail("cannot write the JSON");
}

int Write(const std::string& jsonFile, const std::string& out) {
    std::ifstream in(jsonFile, std::ios::binary);
    if (!in) return Fail(jsonFile + ": cannot be read");
    std::string text{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto data = slime::SaveDataFromJsonText(text, &error);
    if (!data) return Fail(jsonFile + ": " + error);
    auto bytes = slime::WriteSaveData(*data);
    if (!slime::WriteFileAtomically(out, bytes, &error)) return Fail(error);
    return 0;
}

int Check(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec)
        return Fail(file + ": no such file (the game would start a new game)");
    std::string error;
    auto data = slime::LoadSaveFile(file, &error);
    if (!data) return Fail(error + " (the game would move it aside and start a new game)");
    if (data->version != slime::kCurrentSaveVersion)
        return Fail(file + ": version " + std::to_string(data->version) + ", but the game loads only version " +
                    std::to_string(slime::kCurrentSaveVersion) + " (it would move the file aside and start a new game)");
    size_t managers = data->managerFarm.managers.size() + data->managerElevator.managers.size() +
                      data->managerStorage.managers.size();
    std::cout << file << ": the game can load it (version " << data->version << ", "
              << data->farmSaveDatas.size() << " farms, " << managers << " managers)\n";
    return 0;
}

bool IsFolder(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec);
}

int Backups(const std::string& dir) {
    if (!IsFolder(dir)) return Fail(dir + ": no such folder");
    auto names = slime::BackupNames(dir);
    if (names.empty()) std::cout << dir << ": no backups\n";
    for (const auto& name : names) {
        slime::BackupInfo info = slime::ReadBackupInfo(dir, name);
        std::cout << name << "  " << slime::StampText(info.stamp);
        if (info.readable) {
            std::cout << "  gold " << slime::MathVuruzIzad::ReturnProcessedNumber(info.gold) << "  " << info.farms
                      << (info.farms == 1 ? " farm\n" : " farms\n");
        } else {
            std::cout << "  cannot be restored: " << info.error << "\n";
        }
    }
    return 0;
}

int Restore(const std::string& dir, const std::string& name) {
    if (!IsFolder(dir)) return Fail(dir + ": no such folder");
    std::string error;
    auto aside = slime::RestoreBackup(dir, name, std::chrono::system_clock::now(), &error);
    if (!aside) return Fail(error + "; nothing was changed");
    std::cout << "restored " << name;
    if (!aside->empty()) std::cout << "; the save before it is kept as " << aside->filename().string();
    std::cout << "\n";
    return 0;
}

int Export(const std::string& file) {
    std::string error;
    auto bytes = slime::ReadWholeFile(file, &error);
    if (!bytes) return Fail(error);
    // Only what the game would load leaves as a text.
    auto data = slime::ReadSaveData(*bytes, &error);
    if (!data) return Fail(file + ": " + error);
    if (data->version != slime::kCurrentSaveVersion)
        return Fail(file + ": version " + std::to_string(data->version) + ", but the game loads only version " +
                    std::to_string(slime::kCurrentSaveVersion));
    std::cout << slime::ExportSaveText(*bytes) << "\n";
    return std::cout.flush() ? 0 : Fail("cannot write the text");
}

int Import(const std::string& textFile, const std::string& dir) {
    if (!IsFolder(dir)) return Fail(dir + ": no such folder");
    std::string error;
    auto text = slime::ReadWholeFile(textFile, &error);
    if (!text) return Fail(error);
    auto imported = slime::ImportSaveText(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                                          &error);
    if (!imported) return Fail(textFile + ": " + error + " Nothing was changed.");
    auto aside = slime::ReplaceSaveFile(dir, imported->bytes, std::chrono::system_clock::now(), &error);
    if (!aside) return Fail(error + "; nothing was changed");
    std::cout << "imported a save with " << imported->tree.farmSaveDatas.size() << " farms and gold "
              << slime::MathVuruzIzad::ReturnProcessedNumber(imported->tree.allGold);
    if (!aside->empty()) std::cout << "; the save before it is kept as " << aside->filename().string();
    std::cout << "\n";
    return 0;
}

double MedianMicroseconds(std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    size_t n = us.size();
    return n % 2 ? us[n / 2] : (us[n / 2 - 1] + us[n / 2]) / 2;
}

// Parses and serialisations timed one by one in this process, so the figure
// can be held against another tool's on the same file.
int Bench(const std::string& file, const std::string& count) {
    size_t used = 0;
    long n = 0;
    try {
        n = std::stol(count, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != count.size() || n < 1 || n > 1000000)
        return Fail("bench: N must be a whole number from 1 to 1000000, not \"" + count + "\"");
    std::string error;
    auto bytes = slime::ReadWholeFile(file, &error);
    if (!bytes) return Fail(error);
    auto data = slime::ReadSaveData(*bytes, &error);
    if (!data) return Fail(file + ": " + error);

    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point start) {
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    std::vector<double> parse, write;
    parse.reserve(size_t(n));
    write.reserve(size_t(n));
    size_t keep = 0;  // what the runs made, so that none of them is left out
    for (long i = 0; i < n; ++i) {
        auto start = Clock::now();
        auto tree = slime::ReadSaveData(*bytes);
        parse.push_back(since(start));
        keep += tree ? tree->farmSaveDatas.size() : 0;
    }
    for (long i = 0; i < n; ++i) {
        auto start = Clock::now();
        auto out = slime::WriteSaveData(*data);
        write.push_back(since(start));
        keep += out.size();
    }
    if (keep == 0) return Fail(file + ": the runs made nothing");
    std::printf("%s: %zu bytes, median of %ld: parse %.1f us, serialise %.1f us\n", file.c_str(), bytes->size(), n,
                MedianMicroseconds(parse), MedianMicroseconds(write));
    return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the figures");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    if (command == "dump" && argc == 3) return Dump(argv[2]);
    if (command == "write" && argc == 4) return Write(argv[2], argv[3]);
    if (command == "check" && argc == 3) return Check(argv[2]);
    if (command == "backups" && argc == 3) return Backups(argv[2]);
    if (command == "restore" && argc == 4) return Restore(argv[2], argv[3]);
    if (command == "export" && argc == 3) return Export(argv[2]);
    if (command == "import" && argc == 4) return Import(argv[2], argv[3]);
    if (command == "bench" && (argc == 3 || argc == 4)) return Bench(argv[2], argc == 4 ? argv[3] : "200");
    return Usage();
}
