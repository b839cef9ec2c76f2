// slimemine-save: the save file for players, support and tests.
//   slimemine-save dump FILE        print the save tree as JSON
//   slimemine-save write JSON OUT   build the save from JSON, write it crash-safe
//   slimemine-save check FILE       say whether the game can load FILE, and why not
// Every failure is one line on stderr and a non-zero exit; `write` writes
// nothing unless the whole JSON is right.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "game/save/nrbf_writer.h"
#include "game/save/save_file.h"
#include "game/save/save_json.h"

namespace {

int Usage() {
    std::cerr << "usage: slimemine-save dump FILE | write JSON OUT | check FILE\n";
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    if (command == "dump" && argc == 3) return Dump(argv[2]);
    if (command == "write" && argc == 4) return Write(argv[2], argv[3]);
    if (command == "check" && argc == 3) return Check(argv[2]);
    return Usage();
}
