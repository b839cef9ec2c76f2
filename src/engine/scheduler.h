#pragma once
// The scheduler owns every started routine and wakes them when they are due.
//
// Routines live in slots (index + generation, so a stale RoutineId is harmless).
// Clock waits go into two min-heaps, one per clock; a frame wait into a list.
// Game-clock waits of a length that many routines wait again and again (an
// actor polling for its manager) go into a queue of their own instead: they
// come due in the order they were queued, so that costs nothing to keep in
// order, and the wakes are merged with the heap's by time and queue order,
// exactly as one heap would give them.
// Cancelling destroys the frame at once unless the routine is on the call
// stack right now, in which case it is destroyed when it next suspends. Heap
// entries of cancelled routines are skipped when they come up, and the heaps
// are rebuilt when such dead entries outnumber the live ones.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <deque>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/routine.h"

namespace slime {

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Takes the routine over and runs it up to its first wait.
    RoutineId Start(Routine routine);
    // The two halves of Start, for owners that must know the id before the
    // routine first runs (so that it can be cancelled from inside).
    RoutineId Adopt(Routine routine);
    void RunFirst(RoutineId id);
    void Cancel(RoutineId id);
    bool IsRunning(RoutineId id) const;
    size_t RunningCount() const { return running_; }

    // The clocks' readings for this frame; waits started now count from these.
    // `gameFrameTime` is the game seconds of this frame, which ends WaitFrames early when it changes.
    void BeginFrame(uint64_t frame, double gameTime, double realTime, float gameFrameTime = 0);
    uint64_t frame() const { return frame_; }
    // Rises as each Tick begins and as it ends: odd while one runs.
    uint64_t ticks() const { return ticks_; }
    // Resumes everything that is due at the times given to BeginFrame.
    void Tick();

    // Used by the awaiters.
    void WaitGame(Routine::Handle h, float seconds);
    void WaitReal(Routine::Handle h, float seconds);
    void WaitFrame(Routine::Handle h);
    void WaitFrames(Routine::Handle h, uint64_t frames);
    // Ends the routine's WaitFrames in its next turn (this frame's, if still to come): what the
    // routine computed its wait from has changed. Does nothing to other waits.
    void EndFrameWait(RoutineId id);
    // The last frame in which the routine's frame wait has had its turn: a routine that steps something
    // once per frame has stepped it up to this frame (or to the frame it began waiting in, if later). Still
    // right while the routine's frame is being destroyed.
    uint64_t LastFrameTurn(RoutineId id) const;
    bool WaitFor(Routine::Handle h, RoutineId target);

private:
    // 32 bytes, so that the timer heaps of thousands of waiting actors stay
    // small; a wake's order tells whether it was queued in the current frame.
    struct Wake {
        double time;
        uint64_t order;
        RoutineId id;
        std::coroutine_handle<> handle;
        bool operator>(const Wake& o) const { return time != o.time ? time > o.time : order > o.order; }
    };
    using Heap = std::priority_queue<Wake, std::vector<Wake>, std::greater<Wake>>;
    struct Slot {
        Routine::Handle top;
        uint32_t generation = 1;
        bool active = false;
        bool cancelRequested = false;
        bool inHeap = false;
        bool endFrameWait = false;
        int onStack = 0;
        std::vector<Wake> waiters;
    };

    Wake MakeWake(Routine::Handle h, double time);
    void Resume(const Wake& w) { Resume(w.id, w.handle); }
    void Resume(RoutineId id, std::coroutine_handle<> handle);
    void AfterResume(uint32_t slot);
    void Finish(uint32_t slot);
    void ResumeDue(const Wake& w, std::vector<Wake>& queuedThisFrame);
    void RunDue(Heap& heap, double now);
    void RunDueGame(double now);
    void Compact(Heap& heap);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    Heap gameHeap_, realHeap_;
    struct Lane {
        float seconds;
        std::deque<Wake> wakes;  // by time, as queued
    };
    std::vector<Lane> lanes_;
    std::unordered_map<float, uint32_t> waitsOfLength_;  // lengths waited often, before they get a lane
    // A frame wait: due in its turn of frame `due` (a wait queued in a frame is
    // never due before the next), or sooner if the frame time is no longer `frameTime`.
    struct FrameWake {
        uint64_t due;
        float frameTime;
        bool counted;  // a WaitFrames, which EndFrameWait and a change of frame time end
        RoutineId id;
        std::coroutine_handle<> handle;
    };
    std::vector<FrameWake> nextFrame_, frameWaits_;
    std::vector<Wake> ready_;
    size_t running_ = 0;
    size_t deadInHeaps_ = 0;
    uint64_t order_ = 0;
    uint64_t frame_ = 0;
    uint64_t ticks_ = 0;
    size_t endsAsked_ = 0;      // EndFrameWait calls not yet met by their wait's turn
    size_t frameListAt_ = SIZE_MAX;  // the frame wait having its turn, while Tick walks them
    uint64_t frameListFrame_ = 0;    // the last frame whose frame waits have all had their turn
    uint64_t frameOrder_ = 0;  // the order of the first wait queued in this frame
    double gameTime_ = 0, realTime_ = 0;
    float gameFrameTime_ = 0;
    std::exception_ptr pendingError_;
};

}  // namespace slime
