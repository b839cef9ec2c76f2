#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine_fixture.h"

namespace slime {
namespace {

struct Recorder : Component {
    std::vector<std::string> log;
    RoutineId last;
    Routine Wait(float s, std::string name) {
        co_await WaitSeconds(s);
        log.push_back(name + "@" + std::to_string(engine().clock().frame));
    }
    Routine Loop(float s) {
        for (;;) {
            co_await WaitSeconds(s);
            log.push_back("tick");
        }
    }
    Routine Child() {
        log.push_back("child start");
        co_await NextFrame();
        log.push_back("child end");
    }
    Routine Parent() {
        log.push_back("parent start");
        co_await Child();
        log.push_back("parent end");
    }
    Routine WaitOther(RoutineId other) {
        co_await WaitRoutine(other);
        log.push_back("other done");
    }
    Routine Real(float s) {
        co_await WaitRealSeconds(s);
        log.push_back("real");
    }
    Routine ZeroWait() {
        log.push_back("before");
        co_await WaitSeconds(0);
        log.push_back("after@" + std::to_string(engine().clock().frame));
    }
    Routine StopsItself() {
        log.push_back("stopping");
        StopAllRoutines();
        log.push_back("still runs to its wait");
        co_await NextFrame();
        log.push_back("never");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

struct RoutineTest : ::testing::Test, testing::EngineFixture {
    Recorder& rec = engine.CreateObject("r").AddComponent<Recorder>();
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
    rec.StartRoutine(rec.Parent());
    EXPECT_EQ(rec.log, (std::vector<std::string>{"parent start", "child start"}));
    Frames(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, WaitSecondsWakesOnTheFirstFrameAtOrPastTheTime) {
    // 0.5 s at 60 fps: frame 30 reaches 0.5 (within float error), 31 at the latest.
    rec.StartRoutine(rec.Wait(0.5f, "w"));
    Frames(29);
    EXPECT_TRUE(rec.log.empty());
    Frames(2);
    ASSERT_EQ(rec.log.size(), 1u);
}

TEST_F(RoutineTest, ZeroWaitLastsIntoTheNextFrame) {
    Frames(1);
    rec.StartRoutine(rec.ZeroWait());
    EXPECT_EQ(rec.log, (std::vector<std::string>{"before"}));
    Frames(1);
    EXPECT_EQ(rec.log.back(), "after@2");
}

TEST_F(RoutineTest, GameClockScalesButRealClockDoesNot) {
    engine.SetTimeScale(0.5f);
    rec.StartRoutine(rec.Wait(1.f, "game"));
    rec.StartRoutine(rec.Real(1.f));
    RunFor(1.05);
    EXPECT_EQ(rec.log.size(), 1u);
    EXPECT_EQ(rec.log[0], "real");
    RunFor(1.0);
    EXPECT_EQ(rec.log.size(), 2u);
}

TEST_F(RoutineTest, LoopTicksOncePerPeriod) {
    rec.StartRoutine(rec.Loop(0.45f));
    RunFor(4.6);  // 0.45 .. 4.5: ten ticks
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "tick"), 10);
}

TEST_F(RoutineTest, WaitsForAnotherRoutineEvenWhenItIsCancelled) {
    RoutineId a = rec.StartRoutine(rec.Wait(1.f, "a"));
    rec.StartRoutine(rec.WaitOther(a));
    RunFor(1.1);
    EXPECT_EQ(rec.log.back(), "other done");

    RoutineId b = rec.StartRoutine(rec.Wait(1.f, "b"));
    rec.StartRoutine(rec.WaitOther(b));
    rec.StopRoutine(b);
    Frames(1);
    EXPECT_EQ(rec.log.back(), "other done");
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "other done"), 2);
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerCancels) {
    rec.StartRoutine(rec.Loop(0.1f));
    rec.StartRoutine(rec.Parent());
    EXPECT_EQ(engine.scheduler().RunningCount(), 2u);
    rec.SetEnabled(false);
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
    RunFor(1);
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "tick"), 0);

    rec.SetEnabled(true);
    rec.StartRoutine(rec.Loop(0.1f));
    engine.Destroy(rec.gameObject());
    Frames(1);  // destroyed at the end of this frame: the routine dies with it
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
    RunFor(1);     // ASan would catch a resume into the freed component
}

TEST_F(RoutineTest, DeactivatingAParentCancels) {
    GameObject& parent = engine.CreateObject("p");
    auto& child = parent.AddChild("c").AddComponent<Recorder>();
    child.StartRoutine(child.Loop(0.1f));
    parent.SetActive(false);
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
    EXPECT_FALSE(child.StartRoutine(child.Loop(0.1f)));  // inactive: nothing starts
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    rec.StartRoutine(rec.StopsItself());
    EXPECT_EQ(rec.log, (std::vector<std::string>{"stopping", "still runs to its wait"}));
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
    Frames(2);
    EXPECT_EQ(rec.log.size(), 2u);
}

TEST_F(RoutineTest, AnErrorInARoutineComesOutOfTheFrame) {
    rec.StartRoutine(rec.Throws());
    EXPECT_THROW(Frames(1), std::runtime_error);
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, CancelledWaitsAreDroppedFromTheQueue) {
    // Many routines started and cancelled while waiting long: the queue does not grow without bound.
    for (int i = 0; i < 1000; ++i) {
        RoutineId id = rec.StartRoutine(rec.Wait(1000.f, "x"));
        rec.StopRoutine(id);
        Frames(1);
    }
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
}

// Waits of a length many routines wait again and again run apart from the
// others, yet every frame still wakes routines by due time and then by the
// order they began waiting, across lengths, as one queue would. Some waits
// are cancelled on the way, and a long frame wakes each at most once.
TEST_F(RoutineTest, WakesComeByDueTimeThenQueueOrderWhateverTheLength) {
    struct Wake {
        double due;
        uint64_t queued;
        int who;
    };
    std::vector<Wake> woken;
    uint64_t queueCount = 0;
    struct Poller : Component {
        std::vector<Wake>* woken;
        uint64_t* queueCount;
        int who;
        float length;
        Routine Poll() {
            for (;;) {
                Wake mine{engine().clock().time + length, (*queueCount)++, who};
                co_await WaitSeconds(length);
                woken->push_back(mine);
            }
        }
        void OnStart() override { StartRoutine(Poll()); }
    };
    std::vector<Poller*> pollers;
    const float lengths[] = {0.45f, 0.45f, 0.45f, 0.3f, 0.45f, 0.7f, 0.45f, 0.1f};
    for (int i = 0; i < 48; ++i) {
        auto& p = engine.CreateObject("p" + std::to_string(i)).AddComponent<Poller>();
        p.woken = &woken;
        p.queueCount = &queueCount;
        p.who = i;
        p.length = lengths[i % 8];
        pollers.push_back(&p);
    }
    std::vector<int> wakes(48, 0);
    for (int frame = 0; frame < 400; ++frame) {
        woken.clear();
        double before = engine.clock().time;
        // Frames of uneven length, now and then one that covers several waits.
        engine.Step(frame % 50 == 49 ? 1.3f : 0.016f + 0.004f * float(frame % 3));
        // Each wakes in the first frame that reaches its time...
        for (const Wake& w : woken)
            ASSERT_TRUE(w.due > before && w.due <= engine.clock().time) << "frame " << frame << ": " << w.who;
        // ...and in the order of due time, then of queueing.
        for (const Wake& w : woken) ++wakes[size_t(w.who)];
        for (size_t i = 1; i < woken.size(); ++i) {
            const Wake& a = woken[i - 1];
            const Wake& b = woken[i];
            ASSERT_TRUE(a.due < b.due || (a.due == b.due && a.queued < b.queued))
                << "frame " << frame << ": " << a.who << " before " << b.who;
        }
        if (frame == 200)
            for (int i = 0; i < 48; i += 5) pollers[size_t(i)]->StopAllRoutines();
        if (frame == 300)
            for (int i = 0; i < 48; i += 5) pollers[size_t(i)]->StartRoutine(pollers[size_t(i)]->Poll());
    }
    EXPECT_EQ(engine.scheduler().RunningCount(), 48u);
    // None is left behind (the longest length wakes 16 times in the run).
    for (int i = 1; i < 48; ++i) {
        if (i % 5 == 0) continue;
        EXPECT_GE(wakes[size_t(i)], 12) << i;
    }
}


// A routine that waits a number of frames at once must end in the very turn a
// chain of single frame waits would reach, among waits queued before, after and
// during it, and in spite of a frame that changes length on the way.
TEST(WaitFramesTest, EndsInTheTurnAChainOfFrameWaitsWouldReach) {
    struct Walker : Component {
        std::vector<std::string>* log;
        bool counted = false;
        int who = 0;
        Routine Walk(std::vector<uint64_t> legs) {
            for (uint64_t leg : legs) {
                if (counted) {
                    for (uint64_t left = leg; left > 0;) left -= co_await WaitFrames(left);
                } else {
                    for (uint64_t i = 0; i < leg; ++i) co_await NextFrame();
                }
                log->push_back(std::to_string(engine().clock().frame) + ":" + std::to_string(who));
                // A routine started mid-walk queues its frame wait right behind this one.
                if (leg % 3 == 0) StartRoutine(Walk({1, 2}));
            }
        }
    };
    auto run = [](bool counted) {
        testing::EngineFixture f;
        std::vector<std::string> log;
        std::vector<Walker*> walkers;
        for (int i = 0; i < 12; ++i) {
            auto& w = f.engine.CreateObject("w" + std::to_string(i)).AddComponent<Walker>();
            w.log = &log;
            w.counted = counted;
            w.who = i;
            walkers.push_back(&w);
        }
        for (int frame = 0; frame < 160; ++frame) {
            if (frame < 12) walkers[size_t(frame)]->StartRoutine(walkers[size_t(frame)]->Walk(
                                {uint64_t(3 + frame % 5), 1, uint64_t(7 + frame), 6, uint64_t(2 + frame % 2), 30}));
            if (frame == 40) walkers[5]->StopAllRoutines();
            // Frames of another length now and then: counted waits end early and wait again.
            f.engine.Step(frame % 37 == 36 ? 1.f / 30 : 1.f / 60);
        }
        return log;
    };
    std::vector<std::string> chain = run(false), counted = run(true);
    EXPECT_GT(chain.size(), 60u);
    EXPECT_EQ(counted, chain);
}

TEST(WaitFramesTest, EndFrameWaitEndsItInItsNextTurnAndTheTurnsAreKnown) {
    struct Waiter : Component {
        std::vector<std::string> log;
        RoutineId id;
        Routine Wait() {
            for (;;) {
                uint64_t passed = co_await WaitFrames(100);
                log.push_back(std::to_string(engine().clock().frame) + "+" + std::to_string(passed));
            }
        }
        void OnStart() override { id = StartRoutine(Wait()); }
    };
    // Asks for the end before the waits' turns (in its update) or after them (in a routine of its own).
    struct Asker : Component {
        Waiter* waiter = nullptr;
        uint64_t askInUpdate = 0, askInRoutine = 0;
        std::vector<uint64_t> turnsSeen;
        void OnUpdate(float) override {
            Scheduler& s = engine().scheduler();
            turnsSeen.push_back(s.LastFrameTurn(waiter->id));
            if (engine().clock().frame == askInUpdate) s.EndFrameWait(waiter->id);
        }
        Routine Late() {
            for (;;) {
                co_await WaitSeconds(0);
                if (engine().clock().frame == askInRoutine) engine().scheduler().EndFrameWait(waiter->id);
            }
        }
        void OnStart() override { StartRoutine(Late()); }
    };
    testing::EngineFixture f;
    auto& waiter = f.engine.CreateObject("waiter").AddComponent<Waiter>();
    auto& asker = f.engine.CreateObject("asker").AddComponent<Asker>();
    asker.waiter = &waiter;
    asker.askInUpdate = 10;
    asker.askInRoutine = 20;
    f.Frames(30);
    // Started in frame 1; asked before its turn in frame 10 it ends there, asked after it in 20 it ends in 21.
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"10+9", "21+11"}));
    // Before the waits' turns of a frame, the last turn is the frame before (it began waiting in frame 1).
    ASSERT_GE(asker.turnsSeen.size(), 5u);
    EXPECT_EQ(asker.turnsSeen[2], 2u);
    EXPECT_EQ(f.engine.scheduler().LastFrameTurn(waiter.id), 30u);
    waiter.StopAllRoutines();
    f.Frames(1);
    EXPECT_EQ(f.engine.scheduler().RunningCount(), 1u);
}

// Something shown while a routine waits, taken down by a guard however the
// routine ends; the log outlives the component.
struct Shower : Component {
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    Routine Show(std::string name) {
        auto out = log;
        out->push_back(name + " shown");
        auto takeDown = OnExit([out, name] { out->push_back(name + " taken down"); });
        co_await WaitSeconds(1);
        out->push_back(name + " done");
    }
    Routine Nested() {
        auto out = log;
        auto outer = OnExit([out] { out->push_back("outer taken down"); });
        co_await Show("inner");
        out->push_back("outer done");
    }
    Routine Dismissed() {
        auto out = log;
        auto never = OnExit([out] { out->push_back("never"); });
        never.Dismiss();
        co_await NextFrame();
    }
};

TEST(RoutineGuardTest, RunsOnceWhenTheRoutineEndsOrIsCancelledAtAWait) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* how;
        void (*end)(testing::EngineFixture&, Shower&, RoutineId);
        Log inner, nested;  // the logs of Show and of Nested after the end
    };
    const Case cases[] = {
        {"runs to its end", [](testing::EngineFixture& f, Shower&, RoutineId) { f.RunFor(1.1); },
         {"s shown", "s done", "s taken down"},
         {"inner shown", "inner done", "inner taken down", "outer done", "outer taken down"}},
        {"stopped", [](testing::EngineFixture&, Shower& s, RoutineId id) { s.StopRoutine(id); },
         {"s shown", "s taken down"}, {"inner shown", "inner taken down", "outer taken down"}},
        {"its component disabled", [](testing::EngineFixture&, Shower& s, RoutineId) { s.SetEnabled(false); },
         {"s shown", "s taken down"}, {"inner shown", "inner taken down", "outer taken down"}},
        {"its object deactivated", [](testing::EngineFixture&, Shower& s, RoutineId) { s.gameObject().SetActive(false); },
         {"s shown", "s taken down"}, {"inner shown", "inner taken down", "outer taken down"}},
        {"its object destroyed",
         [](testing::EngineFixture& f, Shower& s, RoutineId) {
             f.engine.Destroy(s.gameObject());
             f.Frames(1);
         },
         {"s shown", "s taken down"}, {"inner shown", "inner taken down", "outer taken down"}},
    };
    for (const Case& c : cases) {
        for (bool nested : {false, true}) {
            SCOPED_TRACE(std::string(c.how) + (nested ? ", nested" : ""));
            testing::EngineFixture f;
            Shower& shower = f.engine.CreateObject("s").AddComponent<Shower>();
            auto log = shower.log;
            RoutineId id = shower.StartRoutine(nested ? shower.Nested() : shower.Show("s"));
            f.Frames(3);
            c.end(f, shower, id);
            EXPECT_EQ(*log, nested ? c.nested : c.inner);
            EXPECT_EQ(f.engine.scheduler().RunningCount(), 0u);
            f.RunFor(2);
            EXPECT_EQ(*log, nested ? c.nested : c.inner);  // once, and nothing resumes
        }
    }
}

TEST(RoutineGuardTest, ADismissedGuardDoesNotRun) {
    testing::EngineFixture f;
    Shower& shower = f.engine.CreateObject("s").AddComponent<Shower>();
    RoutineId id = shower.StartRoutine(shower.Dismissed());
    shower.StopRoutine(id);
    f.Frames(2);
    EXPECT_TRUE(shower.log->empty());
}

// Frames are reused once their routines end: routines of every size that
// start, wait and end among each other each keep their own locals intact.
struct Sizes : Component {
    int wrong = 0, ended = 0;
    template <size_t N>
    Routine Hold(int mark, int frames) {
        std::array<int, N> locals;
        locals.fill(mark);
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            for (int each : locals) wrong += each != mark;
        }
        ++ended;
    }
};

TEST_F(RoutineTest, FramesOfEndedRoutinesAreReusedWithoutTwoLiveOnesSharingOne) {
    Sizes& sizes = engine.CreateObject("sizes").AddComponent<Sizes>();
    int started = 0;
    for (int frame = 0; frame < 40; ++frame) {
        for (int k = 0; k < 3; ++k, ++started) {
            int mark = frame * 10 + k, frames = 1 + (frame + k) % 5;
            switch ((frame + k) % 4) {
                case 0: sizes.StartRoutine(sizes.Hold<4>(mark, frames)); break;
                case 1: sizes.StartRoutine(sizes.Hold<60>(mark, frames)); break;
                case 2: sizes.StartRoutine(sizes.Hold<200>(mark, frames)); break;
                default: sizes.StartRoutine(sizes.Hold<2000>(mark, frames)); break;  // past the kept sizes
            }
        }
        Frames(1);
    }
    Frames(6);
    EXPECT_EQ(sizes.ended, started);
    EXPECT_EQ(sizes.wrong, 0);
}

}  // namespace
}  // namespace slime
