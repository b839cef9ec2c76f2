// What a frame of the mine costs to draw, and how long the game takes from a
// save file to its first drawn frame.
//
// The world is a save with N farms of three workers each, all working (as if
// every farm had a manager), drawn through SDL's software renderer onto a
// 720 x 1280 memory surface, the way screenshots are made. The view is the
// top of the column, where a player spends most of the time; farms below it
// must not make the frame dearer. The drawing is timed apart from the game's
// own update, which does grow with the farms (every worker has a routine).
//
//   BM_DrawFrame/N      one frame drawn, the world standing still
//   BM_DrawFrameDeep/N  the same with the view halfway down the column
//   BM_UpdateFrame/N    one game frame (not drawn), for scale
//   BM_ColdStart        save file with 200 farms -> the first drawn frame of the
//                       main scene, atlas included (the loading scene's short
//                       scripted pause is game time and is not waited for)

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "driver/launch.h"
#include "engine/date_time.h"
#include "engine/engine.h"
#include "game/camera/virtual_camera.h"
#include "game/farm/farm_character_controller.h"
#include "game/save/get_save_data.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_director.h"
#include "game/save/save_file.h"
#include "render/renderer.h"

namespace slime {
namespace {

constexpr int kWidth = 720, kHeight = 1280;

std::filesystem::path WriteSave(int farms) {
    auto dir = std::filesystem::temp_directory_path() / ("slimemine-render-bench-" + std::to_string(farms));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SaveData save = GetSaveData::ResetToDefault();
    for (int i = 0; i < farms; ++i) {
        FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
        farm.indexFarm = i;
        farm.typeFarm = static_cast<TypeFarm>(i % 9);
        farm.countFarmCharacter = 3;
        save.farmSaveDatas.push_back(farm);
    }
    save.buyFarm.countBuyFarm = farms;
    save.tutorData.isCompleteTutor = true;
    if (!WriteFileAtomically(SaveFilePath(dir.string()), WriteSaveData(save))) std::abort();
    return dir;
}

std::unique_ptr<Engine> StartGame(const std::filesystem::path& dir) {
    LaunchOptions options;
    options.width = kWidth;
    options.height = kHeight;
    auto engine = CreateGame(options, SLIMEMINE_SOURCE_DIR "/assets", dir.string(), std::make_unique<FakeDateTime>());
    for (int i = 0; i < 120 && engine->sceneName() != "Main"; ++i) engine->Step(1.f / 60);
    engine->Step(1.f / 60);
    return engine;
}

struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    ~Canvas() {
        SDL_DestroyRenderer(software);
        SDL_FreeSurface(surface);
    }
};

// One running world per farm count, kept for the whole run.
struct World {
    std::unique_ptr<Engine> engine;
    Canvas canvas;
    std::unique_ptr<Renderer> renderer;

    explicit World(int farms) {
        if (!TTF_WasInit()) TTF_Init();
        engine = StartGame(WriteSave(farms));
        renderer = std::make_unique<Renderer>(canvas.software, engine->resources().directory());
        for (auto* c : FindAll<FarmCharacterController>()) c->SetManagerPermissionForced(true);
        // Eight seconds: every worker is out, slimes fly, the car runs.
        for (int i = 0; i < 8 * 60; ++i) engine->Step(1.f / 60);
    }
    template <class T>
    std::vector<T*> FindAll() {
        std::vector<T*> out;
        engine->sceneRoot().GetComponentsInChildren(out);
        return out;
    }
    void LookAt(float depth) {
        if (auto* rig = engine->FindComponent<VirtualCamera>()) rig->gameObject().localPosition.y = -depth;
        engine->Step(1.f / 60);
    }
    void Draw(benchmark::State& state) {
        std::string error;
        if (!renderer->Draw(*engine, error)) state.SkipWithError(error.c_str());
    }
};

World& WorldOf(int farms) {
    static std::map<int, std::unique_ptr<World>> worlds;
    auto& world = worlds[farms];
    if (!world) world = std::make_unique<World>(farms);
    return *world;
}

void BM_DrawFrame(benchmark::State& state) {
    World& world = WorldOf(int(state.range(0)));
    world.LookAt(0);
    for (auto _ : state) world.Draw(state);
}
BENCHMARK(BM_DrawFrame)->Arg(10)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_DrawFrameDeep(benchmark::State& state) {
    World& world = WorldOf(int(state.range(0)));
    world.LookAt(float(state.range(0)) * 1.526f / 2);
    for (auto _ : state) world.Draw(state);
    world.LookAt(0);
}
BENCHMARK(BM_DrawFrameDeep)->Arg(10)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_UpdateFrame(benchmark::State& state) {
    World& world = WorldOf(int(state.range(0)));
    for (auto _ : state) world.engine->Step(1.f / 60);
}
BENCHMARK(BM_UpdateFrame)->Arg(10)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_ColdStart(benchmark::State& state) {
    if (!TTF_WasInit()) TTF_Init();
    const auto dir = WriteSave(200);
    for (auto _ : state) {
        auto engine = StartGame(dir);
        Canvas canvas;
        Renderer renderer(canvas.software, engine->resources().directory());
        std::string error;
        if (!renderer.Draw(*engine, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(canvas.surface->pixels);
    }
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace slime
