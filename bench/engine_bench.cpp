// What one headless frame costs with the game's typical load: 5,000 actors,
// each a component whose routine polls every 0.45 s (as an actor waiting for
// its manager does) and one endless scale tween. The goal is 0.5 ms a frame,
// 100 ns an actor. A bare loop of one virtual call on 5,000 heap objects runs
// in the same binary as the yardstick; the other benchmarks take the frame
// apart (routines waiting, tweens alone).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/scheduler.h"
#include "engine/tween.h"

namespace {

using namespace slime;

constexpr int kActors = 5000;
constexpr float kFrame = 1.f / 60;

Engine::Options BenchOptions() {
    Engine::Options o;
    o.dateTime = std::make_unique<FakeDateTime>();
    return o;
}

struct Actor : Component {
    float wait = 0.45f;
    Routine Poll() {
        for (;;) co_await WaitSeconds(wait);
    }
    void OnStart() override { StartRoutine(Poll()); }
};

void SetCounters(benchmark::State& state) {
    state.counters["actors"] = kActors;
    // Seconds per actor per frame; shown with an SI prefix (n = ns).
    state.counters["per_actor"] =
        benchmark::Counter(kActors, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameActorsWithRoutinesAndTweens(benchmark::State& state) {
    Engine engine(BenchOptions());
    for (int i = 0; i < kActors; ++i) {
        GameObject& object = engine.CreateObject("actor");
        object.AddComponent<Actor>();
        engine.tweens().Scale(object, {1.2f, 1.2f, 1}, 0.5f + 0.0001f * i).SetLoops(-1, LoopMode::Yoyo);
    }
    engine.Step(kFrame);  // starts the routines and the tweens
    for (auto _ : state) engine.Step(kFrame);
    SetCounters(state);
}
BENCHMARK(BM_FrameActorsWithRoutinesAndTweens)->Unit(benchmark::kMicrosecond);

struct Base {
    virtual ~Base() = default;
    virtual void Update(float dt) = 0;
};
struct Derived : Base {
    float value = 0;
    void Update(float dt) override { value += dt; }
};

void BM_BareVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Base>> objects;
    for (int i = 0; i < kActors; ++i) objects.push_back(std::make_unique<Derived>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update(kFrame);
        benchmark::ClobberMemory();
    }
    SetCounters(state);
}
BENCHMARK(BM_BareVirtualLoop)->Unit(benchmark::kMicrosecond);

// The same frame without tweens, every routine waiting far beyond the run.
void BM_FrameActorsWaitingLong(benchmark::State& state) {
    Engine engine(BenchOptions());
    for (int i = 0; i < kActors; ++i) engine.CreateObject("actor").AddComponent<Actor>().wait = 1e9f;
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
    SetCounters(state);
}
BENCHMARK(BM_FrameActorsWaitingLong)->Unit(benchmark::kMicrosecond);

// Routine waiting alone: the scheduler's frame with 5,000 routines asleep.
Routine Sleep() { co_await WaitSeconds(1e9f); }

void BM_SchedulerWaitingRoutines(benchmark::State& state) {
    Scheduler scheduler;
    for (int i = 0; i < kActors; ++i) scheduler.Start(Sleep());
    uint64_t frame = 1;
    double time = 0;
    for (auto _ : state) {
        time += kFrame;
        scheduler.BeginFrame(++frame, time, time);
        scheduler.Tick();
    }
    SetCounters(state);
}
BENCHMARK(BM_SchedulerWaitingRoutines)->Unit(benchmark::kMicrosecond);

// Workers asleep in frame waits until their phase ends, as in a big late game: 5,000
// routines waiting 10 to 90 frames at a time (a few end early each frame), and a few
// hundred stepping every frame. A frame should cost what wakes in it, not what sleeps.
Routine Phases(uint32_t seed) {
    for (;;) {
        seed = seed * 1664525u + 1013904223u;
        co_await WaitFrames(10 + (seed >> 16) % 81);
    }
}
Routine EveryFrame() {
    for (;;) co_await NextFrame();
}

void BM_SchedulerFrameWaits(benchmark::State& state) {
    Scheduler scheduler;
    uint64_t frame = 1;
    double time = 0;
    scheduler.BeginFrame(frame, time, time, kFrame);
    std::vector<RoutineId> workers;
    for (int i = 0; i < kActors; ++i) workers.push_back(scheduler.Start(Phases(uint32_t(i))));
    for (int i = 0; i < kActors / 16; ++i) scheduler.Start(EveryFrame());
    size_t next = 0;
    for (auto _ : state) {
        time += kFrame;
        scheduler.BeginFrame(++frame, time, time, kFrame);
        for (int i = 0; i < 4; ++i) scheduler.EndFrameWait(workers[next++ % workers.size()]);
        scheduler.Tick();
    }
    SetCounters(state);
}
BENCHMARK(BM_SchedulerFrameWaits)->Unit(benchmark::kMicrosecond);

// An empty engine frame, to tell the fixed cost from the per-actor one.
void BM_FrameEmpty(benchmark::State& state) {
    Engine engine(BenchOptions());
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);

// Tweens alone: 5,000 endless scale tweens on plain objects.
void BM_TweensOnly(benchmark::State& state) {
    Engine engine(BenchOptions());
    for (int i = 0; i < kActors; ++i)
        engine.tweens().Scale(engine.CreateObject("o"), {1.2f, 1.2f, 1}, 0.5f + 0.0001f * i).SetLoops(-1, LoopMode::Yoyo);
    engine.Step(kFrame);
    for (auto _ : state) engine.tweens().Update(kFrame, kFrame);
    SetCounters(state);
}
BENCHMARK(BM_TweensOnly)->Unit(benchmark::kMicrosecond);

// World moves go through the parent chain: 5,000 endless moves of children.
void BM_TweensWorldMoveOfChildren(benchmark::State& state) {
    Engine engine(BenchOptions());
    GameObject& parent = engine.CreateObject("parent");
    parent.localPosition = {1, 2, 0};
    for (int i = 0; i < kActors; ++i)
        engine.tweens().Move(parent.AddChild("o"), {3, 4, 0}, 0.5f + 0.0001f * i).SetLoops(-1, LoopMode::Yoyo);
    engine.Step(kFrame);
    for (auto _ : state) engine.tweens().Update(kFrame, kFrame);
    SetCounters(state);
}
BENCHMARK(BM_TweensWorldMoveOfChildren)->Unit(benchmark::kMicrosecond);

// The late game's tweens: slimes that hop up and back down, a move and a
// scale at a time, each pair started again from the last one's callback (as
// the farms' paddock and portal slimes do), a third of the moves bouncing.
void BM_TweensSlimeHops(benchmark::State& state) {
    constexpr int kSlimes = 200;
    Engine engine(BenchOptions());
    GameObject& farm = engine.CreateObject("farm");
    struct Hop {
        static void Up(GameObject& slime, float time, bool bounce) {
            Tweens& tweens = slime.engine().tweens();
            tweens.Scale(slime, {1.3f, 1.3f, 1}, time);
            Ref<GameObject> handle = slime.Handle();
            Tween& up = tweens.LocalMove(slime, slime.localPosition + Vec3{0, 0.5f, 0}, time).OnComplete([handle, time, bounce] {
                GameObject* o = handle.Get();
                if (!o) return;
                Tweens& tw = o->engine().tweens();
                tw.Scale(*o, {1, 1, 1}, time);
                tw.LocalMove(*o, o->localPosition - Vec3{0, 0.5f, 0}, time).OnComplete([handle, time, bounce] {
                    if (GameObject* again = handle.Get()) Up(*again, time, bounce);
                });
            });
            if (bounce) up.SetEase(Ease::InBounce);
        }
    };
    for (int i = 0; i < kSlimes; ++i) {
        GameObject& slime = farm.AddChild("slime");
        slime.localPosition = {float(i % 20), float(i / 20), 0};
        Hop::Up(slime, 0.4f + 0.003f * i, i % 3 == 0);
    }
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
    state.counters["tweens"] = double(engine.tweens().ActiveCount());
}
BENCHMARK(BM_TweensSlimeHops)->Unit(benchmark::kMicrosecond);

// The late game's waiting paddock sequences: 200 farms far from the view,
// each with an endless sequence on an object four levels down, looked at a
// few a frame and all at once whenever the camera has moved half a unit (here
// every tenth frame). In the game the rest of the frame has taken their
// objects out of the caches; here they stay, so this shows the looks' own
// work more than their waits.
void BM_TweensWaitingFarLooks(benchmark::State& state) {
    constexpr int kFarms = 200;
    Engine engine(BenchOptions());
    GameObject& farms = engine.CreateObject("scene").AddChild("Farms");
    for (int i = 0; i < kFarms; ++i) {
        GameObject& farm = farms.AddChild("farm");
        farm.localPosition = {0, -20.f * float(i + 1), 0};
        for (int k = 0; k < 40; ++k) farm.AddChild("part");  // what lies between farms in memory
        GameObject& paddock = farm.AddChild("Paddock");
        engine.tweens().NewSequence(&paddock).AppendCallback([] {}).AppendInterval(0.5f).SetLoops(-1);
    }
    engine.Step(kFrame);
    engine.Step(kFrame);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 10 == 0) engine.camera().position.x = (frame / 10) % 2 ? 0.6f : 0.f;
        engine.tweens().Update(kFrame, kFrame);
    }
    state.counters["waiting"] = double(engine.tweens().WaitingCount());
}
BENCHMARK(BM_TweensWaitingFarLooks)->Unit(benchmark::kMicrosecond);

}  // namespace
