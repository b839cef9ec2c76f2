#pragma once
// Reading what the analytics stand-ins wrote: every JSON line of the game's
// analytics.log, after the waiting lines went out.

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game_fixture.h"
#include "services/outside_services.h"

namespace slime::testing {

inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

inline std::vector<nlohmann::json> AnalyticsCalls(GameFixture& game) {
    OutsideServices::Of(*game.engine).analyticsLog->Flush();
    return ReadJsonLines(game.dataDir / "analytics.log");
}

// The calls of one SDK with one event name.
inline std::vector<nlohmann::json> CallsOf(const std::vector<nlohmann::json>& calls, const std::string& sdk,
                                           const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& c : calls)
        if (c.value("sdk", "") == sdk && c.value("name", "") == name) found.push_back(c);
    return found;
}

// A parameter of a logged call ("parameters" is a list of {name, type, value}).
inline nlohmann::json ParameterOf(const nlohmann::json& call, const std::string& name) {
    for (const auto& p : call.at("parameters"))
        if (p.at("name") == name) return p;
    return nullptr;
}

}  // namespace slime::testing
