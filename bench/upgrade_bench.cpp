// Pricing the Max choice of the upgrade panel, which runs on every frame in
// which the dragged knob reaches Max. The goal is at most 2 ms (an eighth of
// a frame) at the 10,000-term cap, exactly: P = 20, 20 percent, 10^1205 gold.
// The term-by-term loop with exact powers runs in the same binary for the ratio.

#include <benchmark/benchmark.h>

#include "game/ui/upgrade/upgrade_math.h"

namespace {

using slime::BigInteger;

const BigInteger& Gold() {
    static const BigInteger gold = [] {
        BigInteger v = 1;
        for (int i = 0; i < 1205; ++i) v *= 10;
        return v;
    }();
    return gold;
}

void BM_MaxPriceFast(benchmark::State& state) {
    for (auto _ : state) {
        auto price = slime::PriceMaxLevels(20, 20, Gold());
        benchmark::DoNotOptimize(price);
        if (price.count != slime::kMaxUpgradeTerms) state.SkipWithError("the cap was not reached");
    }
}
BENCHMARK(BM_MaxPriceFast)->Unit(benchmark::kMillisecond);

void BM_MaxPriceNaive(benchmark::State& state) {
    for (auto _ : state) {
        auto price = slime::PriceMaxLevelsNaive(20, 20, Gold());
        benchmark::DoNotOptimize(price);
    }
}
BENCHMARK(BM_MaxPriceNaive)->Unit(benchmark::kMillisecond);

// A Max that stops early (the usual case): a few hundred levels.
void BM_MaxPriceFastShort(benchmark::State& state) {
    BigInteger gold = 1;
    for (int i = 0; i < 60; ++i) gold *= 10;
    for (auto _ : state) benchmark::DoNotOptimize(slime::PriceMaxLevels(1250, 13, gold));
}
BENCHMARK(BM_MaxPriceFastShort)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- the panel in the running game ----------------------------------------------
// Opening the panel and changing the count must each cost a frame at most
// 1 ms, at any level: here a farm at level 399 whose figures are far past
// the float range, with 10^60 gold.

#include <filesystem>
#include <memory>

#include "driver/launch.h"
#include "engine/engine.h"
#include "game/save/get_save_data.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_director.h"
#include "game/save/save_file.h"
#include "game/ui/panel/select_count_upgrade.h"
#include "game/ui/upgrade/ui_upgrade.h"

namespace {

using namespace slime;

struct PanelGame {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("slimemine-upgrade-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine;
    UIUpgrade* panel = nullptr;

    PanelGame() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        SaveData save = GetSaveData::ResetToDefault();
        FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
        farm.levelFarm = 399;
        BigInteger big = 1;
        for (int i = 0; i < 45; ++i) big *= 10;
        farm.farmGoldSecond = big;
        farm.workerCapacity = big;
        farm.miningSpeed = big;
        farm.priceUpgradeFarm = big;
        save.farmSaveDatas.push_back(farm);
        save.allGold = big * big;
        if (!WriteFileAtomically(SaveFilePath(dir.string()), WriteSaveData(save))) std::abort();
        LaunchOptions options;
        options.headless = true;
        std::error_code ec;
        std::string assets = FindAssetsDirectory(std::filesystem::read_symlink("/proc/self/exe", ec).string());
        engine = CreateGame(options, assets, dir.string(), std::make_unique<FakeDateTime>());
        for (int i = 0; i < 120 && engine->sceneName() != "Main"; ++i) engine->Step(1.f / 60);
        engine->Step(1.f / 60);
        panel = engine->FindComponent<UIUpgrade>();
        FarmSaveData any;
        any.indexFarm = 0;
        panel->SetFarmData(any);
    }
    ~PanelGame() {
        if (auto* director = engine->FindComponent<SaveDirector>()) director->FlushToDisk();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_PanelOpenFarmAtLevel399(benchmark::State& state) {
    PanelGame game;
    for (auto _ : state) {
        game.panel->OpenUpgrade(TypeUpgrade::Farm);
        state.PauseTiming();
        game.panel->ClosedUpgrade();
        game.engine->Step(1.f / 60);  // the closed rows go
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PanelOpenFarmAtLevel399)->Unit(benchmark::kMicrosecond);

void BM_PanelCountChangeX10X50(benchmark::State& state) {
    PanelGame game;
    game.panel->OpenUpgrade(TypeUpgrade::Farm);
    game.engine->Step(1.f / 60);
    SelectCountUpgrade* selector = game.engine->FindComponent<SelectCountUpgrade>();
    int next = 1;
    for (auto _ : state) {
        selector->SetPositionOnClick(next);
        next = 3 - next;  // x10, x50, x10, ...
    }
}
BENCHMARK(BM_PanelCountChangeX10X50)->Unit(benchmark::kMicrosecond);

}  // namespace
