// What the balancing simulator costs: wall seconds per game hour of the real
// game under a bot, from a new game and in the late game (N farms of six
// workers, every area with an assigned manager). The goals: an hour of a new
// game under the greedy bot in 3 s, a day of the 200-farm late game in 60 s
// (2.5 s per game hour).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/resources.h"
#include "game/save/get_save_data.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_file.h"
#include "sim/simulation.h"

namespace {

using namespace slime;

std::string Assets() {
    std::error_code ec;
    return FindAssetsDirectory(std::filesystem::read_symlink("/proc/self/exe", ec).string());
}

std::string LateGameSave(int farms) {
    SaveData save = GetSaveData::ResetToDefault();
    save.allGold = 1000;
    Manager manager;
    manager.isSelectManager = true;
    manager.isNotRepeatNotWorking = true;
    for (int i = 0; i < farms; ++i) {
        FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
        farm.indexFarm = i;
        farm.countFarmCharacter = 6;
        save.farmSaveDatas.push_back(farm);
        manager.indexFarm = i;
        save.managerFarm.managers.push_back(manager);
    }
    manager.indexFarm = 0;
    save.managerElevator.managers.push_back(manager);
    save.managerStorage.managers.push_back(manager);
    save.storage.countTrolleys = 6;
    save.buyFarm.countBuyFarm = farms;
    save.barrier.isComplete = true;
    auto file = std::filesystem::temp_directory_path() /
                ("slimemine-sim-bench-" + std::to_string(::getpid()) + "-" + std::to_string(farms) + ".dat");
    if (!WriteFileAtomically(file, WriteSaveData(save))) std::abort();
    return file.string();
}

void Run(benchmark::State& state, sim::RunSettings settings) {
    std::string assets = Assets();
    double wall = 0;
    for (auto _ : state) {
        sim::RunResult result;
        std::string error;
        if (!sim::Simulate(settings, assets, result, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        wall += result.wallSeconds;
        state.counters["looks_s"] = result.lookSeconds;
    }
    state.counters["wall_s_per_game_hour"] = wall / double(state.iterations()) / settings.hours;
}

void BM_NewGameHour(benchmark::State& state) {
    sim::RunSettings settings;
    settings.bot = "greedy";
    settings.hours = 1;
    Run(state, settings);
}
BENCHMARK(BM_NewGameHour)->Unit(benchmark::kSecond)->Iterations(1);

void BM_LateGame(benchmark::State& state) {
    int farms = static_cast<int>(state.range(0));
    sim::RunSettings settings;
    settings.bot = "greedy";
    settings.hours = 1;  // long enough that loading the 200-farm save (about 0.3 s) weighs little
    settings.saveFile = LateGameSave(farms);
    Run(state, settings);
    std::filesystem::remove(settings.saveFile);
    state.counters["farms"] = farms;
}
BENCHMARK(BM_LateGame)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
