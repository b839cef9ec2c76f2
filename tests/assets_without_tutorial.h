#pragma once
// Tests of everything but the tutorial start from saves that no tutorial step expects (one farm at step 0,
// say): they run on a copy of the shipped assets with the tutorial switched off.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace slime::testing {

// Copies the shipped assets to `into` (replacing what is there) with the tutorial off; returns `into`.
inline std::string AssetsWithoutTutorial(const std::filesystem::path& into) {
    const std::filesystem::path shipped = SLIMEMINE_SOURCE_DIR "/assets";
    std::filesystem::remove_all(into);
    std::filesystem::copy(shipped, into, std::filesystem::copy_options::recursive);
    nlohmann::json data;
    std::ifstream(into / "tutor.json") >> data;
    data["enabled"] = false;
    std::ofstream(into / "tutor.json") << data.dump(2);
    return into.string();
}

}  // namespace slime::testing
