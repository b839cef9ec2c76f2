// What one headless frame of a late game costs: N farms with 6 workers each,
// all working on their own, the elevator car cycling and 6 transporters
// walking, every area with its manager. The goal is 0.5 ms a frame at 200
// farms, growing linearly with the number of actors.
//
// The elevator and the storage work on their own through assigned manager
// records in the save; the farms' workers through their controllers' forced
// manager test. Each benchmark measures every frame on its own and reports
// the median as `median_us`, beside the mean that the library prints.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "driver/launch.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "game/farm/farm_character_controller.h"
#include "game/save/get_save_data.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_director.h"
#include "game/save/save_file.h"

namespace {

using namespace slime;

constexpr float kFrame = 1.f / 60;

SaveData LateGame(int farms) {
    SaveData save = GetSaveData::ResetToDefault();
    save.farmSaveDatas.clear();
    for (int i = 0; i < farms; ++i) {
        FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
        farm.countFarmCharacter = 6;
        save.farmSaveDatas.push_back(farm);
    }
    Manager manager;
    manager.isSelectManager = true;
    save.managerElevator.managers.push_back(manager);
    save.managerStorage.managers.push_back(manager);
    save.storage.countTrolleys = 6;
    return save;
}

struct World {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;

    explicit World(int farms) {
        dir = std::filesystem::temp_directory_path() / ("slimemine-chain-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (!WriteFileAtomically(SaveFilePath(dir.string()), WriteSaveData(LateGame(farms)))) std::abort();
        LaunchOptions options;
        std::error_code ec;
        std::string assets = FindAssetsDirectory(std::filesystem::read_symlink("/proc/self/exe", ec).string());
        engine = CreateGame(options, assets, dir.string(), std::make_unique<FakeDateTime>());
        for (int i = 0; i < 120 && engine->sceneName() != "Main"; ++i) engine->Step(kFrame);
        engine->Step(kFrame);
        std::vector<FarmCharacterController*> controllers;
        engine->sceneRoot().GetComponentsInChildren(controllers);
        for (auto* controller : controllers) controller->SetManagerPermissionForced(true);
        // All workers and transporters made, every actor well into its cycle.
        for (int i = 0; i < 60 * 30; ++i) engine->Step(kFrame);
    }
    ~World() {
        if (auto* director = engine->FindComponent<SaveDirector>()) director->FlushToDisk();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_ChainFrame(benchmark::State& state) {
    int farms = static_cast<int>(state.range(0));
    World world(farms);
    std::vector<double> micros;
    micros.reserve(100000);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        world.engine->Step(kFrame);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["farms"] = farms;
    state.counters["actors"] = farms * 6 + 1 + 6;
    state.counters["median_ns_per_actor"] = micros[micros.size() / 2] * 1000 / (farms * 6 + 7);
}
BENCHMARK(BM_ChainFrame)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
