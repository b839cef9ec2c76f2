/*
 * Plays the same pseudo-random program on the real Scheduler and on a simple model, and compares
 * what the two write down. Program depends on nothing but the seed, the routine's number and the
 * action's number, so neither side has to tell the other what it did. Both go through a frame in
 * the same order: the clock moves, outside code acts as -1, the frame waits get their turns, and
 * outside code acts as -2. Resumptions, answers and ends are logged as text in shared formats, so
 * one misplaced turn makes the logs differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scheduler.h"

namespace slime {
namespace {

// Random programs of frame waits, run on the scheduler and on a plain model of the frame list
// (every wait in one list, walked in order each frame; a wait queued while the list is walked
// goes where the wait whose turn it is was, any other to the end): both must resume the same
// routines in the same order, with the same frames passed, and answer LastFrameTurn alike, also
// while a routine's frame goes.

enum class Op { NextFrame, WaitFrames, Start, Crowd, Cancel, CancelSelf, End, Ask, Finish };
// For WaitFrames, arg is the number of frames; for Cancel, End and Ask it picks a routine, taken
// modulo the number made so far.
struct Action {
    Op op;
    uint64_t arg;
};

// The mixing step of SplitMix64. It keeps no state, so the two sides can ask for actions at
// different moments and still get the same ones.
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The `n`th action of routine `who` (negative: the code around the routines).
Action Program(uint64_t seed, int64_t who, uint64_t n) {
    // A negative `who` wraps around to a large unsigned number, which is well defined and gives
    // the outside code its own sequences.
    const uint64_t r = Mix(seed ^ Mix(uint64_t(who) * 1000003 + n));
    const uint64_t pick = r % 100, arg = r >> 8;
    if (who < 0) {  // outside the routines: no waits of their own
        if (pick < 35) return {Op::Start, arg};
        if (pick < 45) return {Op::Cancel, arg};
        if (pick < 75) return {Op::End, arg};
        return {Op::Ask, arg};
    }
    if (pick < 28) return {Op::NextFrame, 0};
    // Most waits are 0 to 12 frames; about one in forty is 900 or more, still short enough to end
    // within a run of 2000 frames.
    if (pick < 55) return {Op::WaitFrames, arg % 40 == 0 ? 900 + arg % 700 : arg % 13};
    if (pick < 64) return {Op::Start, arg};
    // Reached by picks of 64 and up, and tested ahead of their own branches, so a crowd comes
    // about once in a thousand actions.
    if (arg % 400 == 0) return {Op::Crowd, arg};  // a turn that starts a crowd of routines
    if (pick < 69) return {Op::Cancel, arg};
    if (pick < 70) return {Op::CancelSelf, 0};
    if (pick < 80) return {Op::End, arg};
    if (pick < 97) return {Op::Ask, arg};
    return {Op::Finish, 0};
}

// kMostRoutines bounds the routines made in a whole run, kMostRunning those alive at once. A
// started routine runs straight away and may start others, so these limits also bound how deep
// starts nest. A crowd may go over the second limit by kCrowd, up to 190.
constexpr size_t kMostRoutines = 6000, kMostRunning = 150, kCrowd = 40;
constexpr int kOutsideActions = 3;

// The frames of one run: now and then a frame of another length, now and then frames skipped.
struct Clock {
    // Each side has its own clock; they agree because both call Next once per frame with the same
    // seed.
    uint64_t frame = 0;
    double time = 0;
    float frameTime = 1.f / 60;
    void Next(uint64_t seed) {
        const uint64_t r = Mix(seed + frame * 7919);
        // A jump of 4 or 1100 carries waits past their due frame, so the frames passed can be more
        // than were asked for.
        frame += r % 97 == 0 ? 4 : r % 1999 == 0 ? 1100 : 1;
        frameTime = r % 23 == 0 ? 1.f / 30 : 1.f / 60;
        time += frameTime;
    }
};

std::string Resumed(uint64_t frame, int who, uint64_t passed) {
    return std::to_string(frame) + " resumes " + std::to_string(who) + " +" + std::to_string(passed);
}
std::string Answer(uint64_t frame, int64_t asker, int target, uint64_t turn) {
    return std::to_string(frame) + " " + std::to_string(asker) + " asks " + std::to_string(target) + ": " +
           std::to_string(turn);
}
std::string Gone(int who, uint64_t turn) { return std::to_string(who) + " goes at " + std::to_string(turn); }

// The scheduler itself, with coroutines that act out the program.
struct Real {
    explicit Real(uint64_t s) : seed(s) {}
    uint64_t seed;
    Clock clock;
    std::vector<RoutineId> ids;
    std::vector<std::string> log;
    // Turned off at the end of Run: routines still waiting are destroyed with the scheduler, and
    // their guards would log ends that the model does not have.
    bool logging = true;
    Scheduler scheduler;  // last, so that it goes first: its routines' guards still find the log

    void Act(int64_t who, Action a) {
        // Ended routines keep their place in `ids`, so a target may be long gone. Cancel and End
        // are tried on those too, while Ask checks first that the target runs.
        const int target = ids.empty() ? 0 : int(a.arg % ids.size());
        switch (a.op) {
            case Op::Start:
            case Op::Crowd:
                // RunningCount includes the Late routine, which the model does not have, hence the
                // 1 taken off below.
                for (size_t i = 0; i < (a.op == Op::Crowd ? kCrowd : 1); ++i)
                    if (ids.size() < kMostRoutines && scheduler.RunningCount() - 1 < kMostRunning + (a.op == Op::Crowd ? kCrowd : 0)) {
                        const int born = int(ids.size());
                        // The id is stored before the first run, because the body and its exit
                        // guard look themselves up in `ids` by number.
                        ids.push_back(scheduler.Adopt(Body(born)));
                        scheduler.RunFirst(ids[size_t(born)]);
                    }
                break;
            case Op::Cancel:
                if (!ids.empty()) scheduler.Cancel(ids[size_t(target)]);
                break;
            case Op::CancelSelf: scheduler.Cancel(ids[size_t(who)]); break;
            case Op::End:
                if (!ids.empty()) scheduler.EndFrameWait(ids[size_t(target)]);
                break;
            case Op::Ask:
                if (!ids.empty() && scheduler.IsRunning(ids[size_t(target)]))
                    log.push_back(Answer(clock.frame, who, target, scheduler.LastFrameTurn(ids[size_t(target)])));
                break;
            default: break;
        }
    }
    Routine Body(int who) {
        // Runs when the coroutine's frame goes, by finishing or by a cancel, and so asks for
        // LastFrameTurn in the middle of that end.
        auto gone = OnExit([this, who] {
            if (logging) log.push_back(Gone(who, scheduler.LastFrameTurn(ids[size_t(who)])));
        });
        for (uint64_t n = 0;; ++n) {
            const Action a = Program(seed, who, n);
            if (a.op == Op::NextFrame) {
                co_await NextFrame();
                log.push_back(Resumed(clock.frame, who, 1));
            } else if (a.op == Op::WaitFrames) {
                const uint64_t passed = co_await WaitFrames(a.arg);
                log.push_back(Resumed(clock.frame, who, passed));
            } else if (a.op == Op::Finish) {
                co_return;
            } else {
                Act(who, a);
            }
        }
    }
    // Acts after the frame waits' turns, woken on the game clock.
    Routine Late() {
        for (uint64_t n = 0;; ++n) {
            co_await WaitSeconds(0);
            // The action numbers match the model's if this wakes exactly once a frame: on the
            // third frame n is 2, giving actions 6, 7 and 8 on both sides.
            for (int i = 0; i < kOutsideActions; ++i) Act(-2, Program(seed, -2, n * kOutsideActions + i));
        }
    }
    std::vector<std::string> Run(int frames) {
        scheduler.Start(Late());
        for (int i = 0; i < frames; ++i) {
            clock.Next(seed);
            scheduler.BeginFrame(clock.frame, clock.time, clock.time, clock.frameTime);
            // Between BeginFrame and Tick the new frame has begun but no wait has had its turn, so
            // asks and starts here meet the state left by the last walk.
            for (int k = 0; k < kOutsideActions; ++k) Act(-1, Program(seed, -1, uint64_t(i * kOutsideActions + k)));
            scheduler.Tick();
        }
        logging = false;
        return log;
    }
};

// The model: one list of waits, walked whole every frame.
struct Model {
    explicit Model(uint64_t s) : seed(s) {}
    uint64_t seed;
    Clock clock;
    struct Wait {
        // The first frame in which the wait may resume by itself. The frame length beside it is
        // the one at queueing, and matters for counted waits alone.
        uint64_t due;
        float frameTime;
        bool counted;
        int who;
    };
    // `list` collects the waits for the next walk, `walked` holds those of the walk under way, and
    // `at` is the one whose turn it is.
    std::vector<Wait> list, walked;
    bool walking = false;
    size_t at = 0;
    uint64_t lastWalk = 0;
    struct Routine {
        uint64_t n = 0;
        uint64_t since = 0;  // the frame its wait began in
        bool counting = false;  // that wait is a WaitFrames
        bool alive = true;
        bool onStack = false;
        bool cancelAsked = false;
        bool endAsked = false;
    };
    std::vector<Routine> routines;
    size_t running = 0;
    std::vector<std::string> log;

    uint64_t LastFrameTurn(int who) const {
        // Outside a walk the answer is the last walked frame for everyone. During one, a routine
        // whose wait stands before `at` has had its turn, whether or not it resumed. The rest, the
        // one running now included, get the frame before, even after a jump: in frame 10 following
        // frame 6 the answer is 9.
        if (!walking) return lastWalk;
        for (size_t i = 0; i < at; ++i)
            if (walked[i].who == who) return clock.frame;
        return clock.frame - 1;
    }
    void Gone(int who) {
        --running;
        routines[size_t(who)].alive = false;
        routines[size_t(who)].endAsked = false;
        log.push_back(slime::Gone(who, LastFrameTurn(who)));
    }
    void Act(int64_t who, Action a) {
        const int target = routines.empty() ? 0 : int(a.arg % routines.size());
        switch (a.op) {
            case Op::Start:
            case Op::Crowd:
                for (size_t i = 0; i < (a.op == Op::Crowd ? kCrowd : 1); ++i)
                    if (routines.size() < kMostRoutines && running < kMostRunning + (a.op == Op::Crowd ? kCrowd : 0)) {
                        // The new routine has its number and is counted before it runs, so starts
                        // nested inside it take the numbers after it.
                        routines.emplace_back();
                        ++running;
                        Run(int(routines.size() - 1), false);
                    }
                break;
            case Op::Cancel:
            case Op::CancelSelf: {
                const int victim = a.op == Op::Cancel ? target : int(who);
                if (routines.empty() || !routines[size_t(victim)].alive) break;
                // A routine in the middle of running, perhaps below others it started, goes on to
                // its next wait or its end, where Run lets it go. A waiting one goes at once; its
                // entry stays in the list and is dropped when it comes due.
                if (routines[size_t(victim)].onStack)
                    routines[size_t(victim)].cancelAsked = true;
                else
                    Gone(victim);
                break;
            }
            case Op::End:
                // This marks the request and no more. The wait ends when the walk reaches it: in
                // this frame if it is still ahead, otherwise in the next.
                if (!routines.empty() && routines[size_t(target)].alive) routines[size_t(target)].endAsked = true;
                break;
            case Op::Ask:
                if (!routines.empty() && routines[size_t(target)].alive)
                    log.push_back(Answer(clock.frame, who, target, LastFrameTurn(target)));
                break;
            default: break;
        }
    }
    // Runs a routine up to its next wait, or its end.
    void Run(int who, bool resumed) {
        // `r` is read before the loop and not after: Act may start routines, and growing the
        // vector would leave the reference dangling. That is why the code below indexes anew each
        // time.
        const Routine& r = routines[size_t(who)];
        if (resumed) log.push_back(Resumed(clock.frame, who, r.counting ? clock.frame - r.since : 1));
        routines[size_t(who)].onStack = true;
        bool finished = false;
        for (;;) {
            const Action a = Program(seed, who, routines[size_t(who)].n++);
            if (a.op == Op::NextFrame || a.op == Op::WaitFrames) {
                const bool counted = a.op == Op::WaitFrames;
                // A request made before this wait began, for instance during a NextFrame, must not
                // cut it short.
                if (counted) routines[size_t(who)].endAsked = false;
                routines[size_t(who)].since = clock.frame;
                routines[size_t(who)].counting = counted;
                // A wait of 0 frames counts as 1. Pushed during a walk, the entry lands after the
                // kept waits of earlier turns and before those of later ones, which is what gives
                // it its place.
                list.push_back({clock.frame + (counted ? std::max<uint64_t>(a.arg, 1) : 1),
                                counted ? clock.frameTime : 0, counted, who});
                break;
            }
            if (a.op == Op::Finish) {
                finished = true;
                break;
            }
            Act(who, a);
        }
        routines[size_t(who)].onStack = false;
        if (finished || routines[size_t(who)].cancelAsked) Gone(who);
    }
    void Walk() {
        // Waits queued from here on go to the emptied list, so a routine resumed in this walk
        // cannot get a second turn in it.
        walked.swap(list);
        list.clear();
        walking = true;
        for (at = 0; at < walked.size(); ++at) {
            const Wait w = walked[at];
            Routine& r = routines[size_t(w.who)];
            // A counted wait ends early when the frame's length differs from the one it was queued
            // with, as at a 1/30 s frame among 1/60 s ones, or when its end was asked for. A
            // NextFrame wait heeds neither.
            const bool ends = w.counted && (w.frameTime != clock.frameTime || (r.alive && r.endAsked));
            if (w.due > clock.frame && !ends) {
                list.push_back(w);
                continue;
            }
            if (!r.alive) continue;
            if (w.counted) r.endAsked = false;
            // Run may grow `routines`, so `r` must not be used after this call.
            Run(w.who, true);
        }
        walking = false;
        // Set once the walk is over: asks made after it, and before the next one, answer with this
        // frame even if the clock has moved on.
        lastWalk = clock.frame;
    }
    std::vector<std::string> Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.Next(seed);
            for (int k = 0; k < kOutsideActions; ++k) Act(-1, Program(seed, -1, uint64_t(i * kOutsideActions + k)));
            Walk();
            for (int k = 0; k < kOutsideActions; ++k)
                Act(-2, Program(seed, -2, uint64_t(i * kOutsideActions + k)));
        }
        return log;
    }
};

TEST(FrameWaitTest, RandomProgramsResumeInTheOrderOfOneWalkedList) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Real real(seed);
        Model model(seed);
        const std::vector<std::string> expected = model.Run(2000), got = real.Run(2000);
        // Guards against a program that dies out early, when two nearly empty logs would agree and
        // prove little.
        ASSERT_GT(expected.size(), 10000u) << "seed " << seed;
        // The first difference, with what led to it.
        const auto diff = std::mismatch(expected.begin(), expected.end(), got.begin(), got.end());
        // The logs may also differ in length alone, so both ends are checked; the one that ran out
        // is shown as "end".
        if (diff.first != expected.end() || diff.second != got.end()) {
            const size_t i = size_t(diff.first - expected.begin());
            std::string context;
            // These up to five entries come before the first difference, so they are the same in
            // both logs. The test on `i` keeps the unsigned subtraction from wrapping.
            for (size_t k = i >= 5 ? i - 5 : 0; k < i; ++k) context += "  " + expected[k] + "\n";
            FAIL() << "seed " << seed << ", entry " << i << " after\n"
                   << context << "expected " << (diff.first != expected.end() ? *diff.first : "end") << "\ngot      "
                   << (diff.second != got.end() ? *diff.second : "end");
        }
    }
}

}  // namespace
}  // namespace slime
