#pragma once
// One run of the real game under a bot: the same scenes and components as
// the headless driver, stepped by the game's own frame time, every frame,
// with the bot's taps going through the driver's tap. What the bot did is
// kept as a headless script (frames, taps, pause, clock, resume), so a run
// can be replayed by `slimemine --headless --script`.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/core/numbers/big_integer.h"
#include "sim/milestones.h"
#include "sim/overrides.h"

namespace slime::sim {

struct RunSettings {
    std::string label;  // names the run in legends and tables
    std::string file;   // names its files; the label when empty
    std::string bot = "tapper";
    double hours = 1;
    uint64_t seed = 1;
    std::vector<Override> overrides;
    std::string saveFile;     // start from this save file instead of a new game
    double sampleEvery = 0;   // game seconds between two rows; 0: a thousandth of the span, at least 1 s
    bool watchAds = false;    // whether the bot takes the rewarded shortcuts (the barrier's half hours)
};

struct Sample {
    double time = 0;  // game seconds
    BigInteger gold;
    BigInteger rate;  // the income per second the wallet shows
    int farms = 0;
    long long farmLevels = 0;  // summed over the farms
    int elevatorLevel = 0, storageLevel = 0;
    int managers = 0;
    long long taps = 0, purchases = 0;
    double wallSeconds = 0;  // since the run began
};

struct RunResult {
    RunSettings settings;
    std::vector<Sample> samples;
    std::vector<Milestone> milestones;
    std::string script;  // the headless script of the run
    long long frames = 0, looks = 0, taps = 0, missedTaps = 0;
    std::string firstMiss;  // why the first missed tap found nothing
    double wallSeconds = 0;
    double lookSeconds = 0;  // of the wall time, what reading the state and the bot's thinking took
    std::vector<double> wallPerHour;  // wall seconds each game hour took
};

// Runs to the end of the span; false with `error` for a start that fails
// (bad data, bad save, unknown bot). `progress`, when set, hears each game hour.
bool Simulate(const RunSettings& settings, const std::string& assetsDir, RunResult& result, std::string& error,
              const std::function<void(const RunResult&)>& progress = {});

// The game's frame: the target frame rate's.
double FrameSeconds();

}  // namespace slime::sim
