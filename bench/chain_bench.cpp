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
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <vector>

#include "driver/launch.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "game/farm/farm_character_controller.h"
#include "game/farm/farm_controller.h"
#include "game/manager/manager_types.h"
#include "game/manager/ui_manager.h"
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

void WriteSave(const std::filesystem::path& dir, int farms) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!WriteFileAtomically(SaveFilePath(dir.string()), WriteSaveData(LateGame(farms)))) std::abort();
}

std::unique_ptr<Engine> StartGame(const std::filesystem::path& dir) {
    LaunchOptions options;
    std::error_code ec;
    std::string assets = FindAssetsDirectory(std::filesystem::read_symlink("/proc/self/exe", ec).string());
    return CreateGame(options, assets, dir.string(), std::make_unique<FakeDateTime>());
}

std::filesystem::path BenchDir() {
    return std::filesystem::temp_directory_path() / ("slimemine-chain-bench-" + std::to_string(::getpid()));
}

struct World {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;

    // `working`: every farm's workers work on their own; otherwise they wait
    // for a tap, as in a game whose farms have no manager.
    explicit World(int farms, bool working = true) {
        dir = BenchDir();
        WriteSave(dir, farms);
        engine = StartGame(dir);
        for (int i = 0; i < 120 && engine->sceneName() != "Main"; ++i) engine->Step(kFrame);
        engine->Step(kFrame);
        // A long column takes a few frames to stand.
        auto* farmController = engine->FindComponent<FarmController>();
        for (int i = 0; i < 600 && farmController && !farmController->AllFarmsBuilt(); ++i) engine->Step(kFrame);
        std::vector<FarmCharacterController*> controllers;
        engine->sceneRoot().GetComponentsInChildren(controllers);
        if (working)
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

double Percentile(std::vector<double>& values, double p) {
    size_t at = std::min(values.size() - 1, size_t(p * double(values.size())));
    std::nth_element(values.begin(), values.begin() + long(at), values.end());
    return values[at];
}

// Each frame timed on its own: the median and the 99th percentile.
void TimeFrames(benchmark::State& state, Engine& engine, int farms) {
    std::vector<double> micros;
    micros.reserve(100000);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    if (std::getenv("CHAIN_BENCH_TRACE"))
        for (size_t i = 0; i < micros.size(); ++i)
            if (micros[i] > 700) std::fprintf(stderr, "frame %zu: %.0f us\n", i, micros[i]);
    double median = Percentile(micros, 0.5);
    state.counters["median_us"] = median;
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["farms"] = farms;
    state.counters["median_ns_per_farm"] = median * 1000 / farms;
}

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

namespace {

// The yardstick of the run: a fixed loop of plain arithmetic, so figures of
// runs on a busy machine can be compared by their ratio to it.
void BM_BareLoop(benchmark::State& state) {
    std::vector<uint32_t> values(16384);
    for (size_t i = 0; i < values.size(); ++i) values[i] = uint32_t(i * 2654435761u);
    for (auto _ : state) {
        uint32_t sum = 0;
        for (uint32_t v : values) sum = (sum ^ v) * 16777619u;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMicrosecond)->MinTime(1);

// Farms whose workers wait for a tap, the elevator and the storage at work.
void BM_IdleFrame(benchmark::State& state) {
    int farms = static_cast<int>(state.range(0));
    World world(farms, false);
    TimeFrames(state, *world.engine, farms);
}
BENCHMARK(BM_IdleFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(2);

// Every worker of every farm at work.
void BM_WorkingFrame(benchmark::State& state) {
    int farms = static_cast<int>(state.range(0));
    World world(farms, true);
    TimeFrames(state, *world.engine, farms);
}
BENCHMARK(BM_WorkingFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(2);

// From a cold start to the 60th frame of the main scene (and on until the
// whole column stands): the longest frame, the time to the first frame of the
// main scene and to the last farm, and the peak memory.
void BM_StartLongestFrame(benchmark::State& state) {
    int farms = static_cast<int>(state.range(0));
    std::filesystem::path dir = BenchDir();
    WriteSave(dir, farms);
    double longest = 0, startSeconds = 0, builtSeconds = 0;
    for (auto _ : state) {
        builtSeconds = 0;
        auto begin = std::chrono::steady_clock::now();
        auto engine = StartGame(dir);
        longest = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        int mainFrames = 0;
        FarmController* farmController = nullptr;  // looked up once, outside the timed frames
        auto built = [&] {
            if (!farmController && engine->sceneName() == "Main") farmController = engine->FindComponent<FarmController>();
            return farmController && farmController->AllFarmsBuilt();
        };
        while (mainFrames < 60 || !built()) {
            bool inMain = engine->sceneName() == "Main";
            auto start = std::chrono::steady_clock::now();
            engine->Step(kFrame);
            auto end = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(end - start).count());
            // The first frame of the main scene starts its components.
            if (inMain && ++mainFrames == 1)
                startSeconds = std::chrono::duration<double>(end - begin).count();
            if (inMain && builtSeconds == 0 && built()) builtSeconds = std::chrono::duration<double>(end - begin).count();
        }
        state.PauseTiming();
        size_t objects = 0, components = 0;
        std::vector<const GameObject*> stack{&engine->sceneRoot()};
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            ++objects;
            components += o->components().size();
            for (auto& child : o->children()) stack.push_back(child.get());
        }
        state.counters["objects_per_farm"] = double(objects) / farms;
        state.counters["components_per_farm"] = double(components) / farms;
        engine.reset();
        WriteSave(dir, farms);  // the run rewrote it
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["to_first_main_frame_s"] = startSeconds;
    // Frames stepped back to back, without waiting for their moment.
    state.counters["to_whole_column_s"] = builtSeconds;
    // The peak of the whole process: run this case on its own to read it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StartLongestFrame)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartLongestFrame)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {

// Managers at their busiest: every farm with its own assigned manager, the
// elevator's and the storage's too, every effect running (resumed at the
// start with an hour left) and the farm panel open with spare cards. The
// workers work because their managers are there, not by the test switch.
// `seated` false: the same records, none assigned and none running, so that
// the save is as large and only the seats' part differs.
SaveData ManagedGame(int farms, bool seated) {
    SaveData save = LateGame(farms);
    save.managerElevator.managers.clear();
    save.managerStorage.managers.clear();
    DateTime start = FakeDateTime().Now();
    auto make = [&](TypeManager pool, TypeContainerManagerEffect kind, int32_t farm, bool assigned) {
        Manager m;
        m.isSelectManager = assigned && seated;
        m.typeContainerManager = TypeContainerManager::Senior;
        m.nameManager = "Bench";
        m.typeContainerManagerEffect = kind;
        m.typeContainerManagerEffectPlus = MovementKindOf(pool);
        m.countFactorEffect = EffectFactor(kind, m.typeContainerManager);
        m.nameFactorEffect = EffectDisplayName(kind);
        m.countFactorEffectPlus = kPlusFactor;
        m.indexFarm = farm;
        m.timeEffect = 3600;
        m.timeUpdateEffect = 36000;
        m.isWorking = seated;
        m.isNotRepeatNotWorking = !seated;
        m.dateTimeStartActivateEffect = start;
        return m;
    };
    for (int i = 0; i < farms; ++i)
        save.managerFarm.managers.push_back(make(TypeManager::FarmManager,
                                                 i % 2 ? TypeContainerManagerEffect::FarmBootyCharacter
                                                       : TypeContainerManagerEffect::FarmSpeedMoveCharacter,
                                                 i, true));
    for (int i = 0; i < 3; ++i)  // spare cards in the open panel
        save.managerFarm.managers.push_back(make(TypeManager::FarmManager, TypeContainerManagerEffect::AllPriceUpgrade, 0, false));
    save.managerElevator.managers.push_back(make(TypeManager::ElevatorManager, TypeContainerManagerEffect::ElevatorCargoElevator, 0, true));
    save.managerStorage.managers.push_back(make(TypeManager::StorageManager, TypeContainerManagerEffect::StorageSpeedLoading, 0, true));
    return save;
}

struct ManagedWorld {
    std::filesystem::path dir = BenchDir();
    std::unique_ptr<Engine> engine;
    ManagedWorld(int farms, bool seated) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (!WriteFileAtomically(SaveFilePath(dir.string()), WriteSaveData(ManagedGame(farms, seated)))) std::abort();
        engine = StartGame(dir);
        for (int i = 0; i < 120 && engine->sceneName() != "Main"; ++i) engine->Step(kFrame);
        engine->Step(kFrame);
        if (!seated) {
            // The same work in the farms, without managers: only the seats differ.
            std::vector<FarmCharacterController*> controllers;
            engine->sceneRoot().GetComponentsInChildren(controllers);
            for (auto* controller : controllers) controller->SetManagerPermissionForced(true);
        }
        if (auto* panel = engine->FindComponent<UIManager>()) {
            panel->SetFarmData(0);
            panel->OpenManagerPanel(TypeManager::FarmManager);
        }
        for (int i = 0; i < 60 * 30; ++i) engine->Step(kFrame);
    }
    ~ManagedWorld() {
        if (auto* director = engine->FindComponent<SaveDirector>()) director->FlushToDisk();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// A frame's update with every manager at work; median and 99th percentile
// (the once-a-second countdown steps land in the tail).
void BM_ManagersFrame(benchmark::State& state) {
    int farms = static_cast<int>(state.range(0));
    ManagedWorld world(farms, true);
    TimeFrames(state, *world.engine, farms);
}
BENCHMARK(BM_ManagersFrame)->Arg(200)->Unit(benchmark::kMicrosecond)->MinTime(3);

// One commit of the save with the same records: every seat occupied and its
// manager running (arg 1), or every seat empty (arg 0); the difference is what
// the occupied seats add to a commit.
void BM_ManagersCommit(benchmark::State& state) {
    int farms = static_cast<int>(state.range(0));
    ManagedWorld world(farms, state.range(1) != 0);
    SaveDirector* save = world.engine->FindComponent<SaveDirector>();
    std::vector<double> micros;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        save->ChangeUpdateSaveData();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        save->FlushToDisk();
        state.ResumeTiming();
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
}
BENCHMARK(BM_ManagersCommit)->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
