// What a tap's hit test costs in a long column of farms: 200 farms of some
// fifty objects each, nine of them with a box, as the late game's scene holds
// them (about 1,800 boxes). A tap looks twice (press and release), and the
// bots look before every drag.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/drawables.h"
#include "engine/engine.h"

namespace {

using namespace slime;

constexpr int kFarms = 200;

Engine::Options BenchOptions() {
    Engine::Options o;
    o.dateTime = std::make_unique<FakeDateTime>();
    return o;
}

GameObject& Piece(GameObject& parent, Vec3 at, int order, bool box) {
    GameObject& piece = parent.AddChild("Piece");
    piece.localPosition = at;
    piece.AddComponent<SpriteRenderer>().sortingOrder = order;
    if (box) piece.AddComponent<Collider>().size = {0.9f, 1.2f};
    for (int i = 0; i < 3; ++i) piece.AddChild("Look").AddComponent<SpriteRenderer>();
    return piece;
}

// A farm as the game builds one: a tile, the farm on it, and below the farm
// its level sign, its manager (whose icon has a box of its own) and six
// workers, each with a box, among some forty objects that only show.
void BuildColumn(Engine& engine) {
    GameObject& ground = engine.CreateObject("Ground");
    for (int f = 0; f < kFarms; ++f) {
        GameObject& tile = ground.AddChild("Tile " + std::to_string(f));
        tile.localPosition = {0, -4.2f * f - 3, 0};
        GameObject& farm = tile.AddChild("Mine Shaft");
        farm.localPosition = {0.2f, 0, 0};
        Piece(farm, {-2.5f, 0.4f, 0}, 0, false);
        Piece(farm, {-2.2f, 0.4f, 0}, 1, true);
        GameObject& manager = Piece(farm, {2.4f, 0.5f, 0}, 2, true);
        Piece(manager, {0, 0.8f, 0}, 3, true);
        for (int w = 0; w < 6; ++w) Piece(farm, {-1.5f + 0.5f * w, -0.3f, 0}, 2, true);
        Piece(farm, {1.5f, -0.5f, 0}, 0, false);
    }
    engine.camera().position = {0, -4.2f * 100};
    engine.Step(1.f / 60);
}

void BM_HitTestColumnOfFarms(benchmark::State& state) {
    Engine engine(BenchOptions());
    BuildColumn(engine);
    const Vec2 point = engine.WorldToScreen({-0.3f, -4.2f * 100 - 3.3f});
    GameObject* hit = nullptr;
    for (auto _ : state) {
        hit = engine.HitCollider(point);
        benchmark::DoNotOptimize(hit);
    }
    if (!hit) state.SkipWithError("the point hits no box");
}
BENCHMARK(BM_HitTestColumnOfFarms)->Unit(benchmark::kMicrosecond);

// In the game a frame runs between two looks and leaves little of the
// boxes in the nearer caches: the same look with them pushed out first.
void BM_HitTestColumnOfFarmsAfterAFrame(benchmark::State& state) {
    Engine engine(BenchOptions());
    BuildColumn(engine);
    const Vec2 point = engine.WorldToScreen({-0.3f, -4.2f * 100 - 3.3f});
    std::vector<char> other(4 << 20, 1);
    GameObject* hit = nullptr;
    long sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < other.size(); i += 64) sum += ++other[i];
        state.ResumeTiming();
        hit = engine.HitCollider(point);
        benchmark::DoNotOptimize(hit);
    }
    benchmark::DoNotOptimize(sum);
    if (!hit) state.SkipWithError("the point hits no box");
}
BENCHMARK(BM_HitTestColumnOfFarmsAfterAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
