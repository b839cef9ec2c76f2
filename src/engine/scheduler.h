#pragma once
// The scheduler owns every started routine and wakes them when they are due.
//
// Routines live in slots (index + generation, so a stale RoutineId is harmless).
// Clock waits go into two min-heaps, one per clock; a frame wait into the frame
// list (below).
// Game-clock waits of a length that many routines wait again and again (an
// actor polling for its manager) go into a queue of their own instead: they
// come due in the order they were queued, so that costs nothing to keep in
// order, and the wakes are merged with the heap's by time and queue order,
// exactly as one heap would give them.
// Cancelling destroys the frame at once unless the routine is on the call
// stack right now, in which case it is destroyed when it next suspends. Heap
// entries of cancelled routines are skipped when they come up, and the heaps
// are rebuilt when such dead entries outnumber the live ones.
//
// The frame list is the order in which frame waits have their turns: a wait
// queued while the frame waits are having their turns takes the place of the
// wait whose turn it is (several, one after the other, in the order queued),
// any other goes to the end. A routine has at most one frame wait, kept by
// its slot number; the list holds slot numbers at places, with room left
// between them, that only move when a wait must be squeezed in between two
// others or the list is spread out afresh. Waits are also filed by the frame
// they are due in, so a frame looks only at the places of the waits due in it,
// those asked to end and, when the frame time changed, all of them, and takes
// them in list order by marking the places in a bit set.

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
    uint64_t LastFrameTurn(RoutineId id) const { return inTurns_ ? LastFrameTurnInTurns(id) : frameListFrame_; }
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
        bool turnDone = false;  // the turn of tick `turnTick` is over
        int onStack = 0;
        uint32_t turnGeneration = 0;
        uint64_t turnTick = 0;  // the tick in which the frame wait of `turnGeneration` last had its turn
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
    static constexpr size_t kNoLane = SIZE_MAX, kUnknownLane = SIZE_MAX - 1;
    size_t soonestLane_ = kNoLane;  // the lane whose front comes first, if any
    std::unordered_map<float, uint32_t> waitsOfLength_;  // lengths waited often, before they get a lane

    // A routine's frame wait, kept by slot: due in its turn of frame `due` (a wait queued in a
    // frame is never due before the next), or sooner if the frame time is no longer `frameTime`.
    static constexpr uint32_t kNoPlace = UINT32_MAX;
    enum class FrameState : uint8_t { None, Waiting, Ended /* its routine ended while it waited */ };
    struct FrameWait {
        uint64_t due = 0;
        std::coroutine_handle<> handle;
        uint64_t queuedTick = 0;    // the scheduler's tick count when it was queued
        uint32_t generation = 0;    // of the routine that queued it
        uint32_t place = kNoPlace;  // in the frame list; none while it waits to be squeezed in
        float frameTime = 0;
        bool counted = false;  // a WaitFrames, which EndFrameWait and a change of frame time end
        bool endAsked = false;  // EndFrameWait, not yet met; the next WaitFrames forgets it
        FrameState state = FrameState::None;
    };
    uint64_t LastFrameTurnInTurns(RoutineId id) const;
    void QueueFrameWait(Routine::Handle h, uint64_t due, float frameTime, bool counted);
    void File(uint32_t place, uint64_t due);
    // Due within the ring's frames still to come, rather than in the list of later ones.
    bool InRing(uint64_t due) const { return due > filedFrame_ && due - filedFrame_ <= kFiledFrames; }
    void MarkDue(uint32_t place) { dueMarks_[place >> 6] |= uint64_t(1) << (place & 63); }
    void MarkFrameWaits(bool all);
    void TakeTurn(uint32_t place);
    void SqueezeInQueued();
    uint32_t InsertAfter(uint32_t place, uint32_t slot);
    void Spread();

    std::vector<FrameWait> frameWaits_;  // by slot
    // The frame list: a slot number + 1 at each place, 0 for an empty place.
    std::vector<uint32_t> frameList_;
    size_t frameWaiting_ = 0;  // frame waits of running routines
    // The second and later waits queued in one turn, to be squeezed in after the first.
    struct Queued {
        uint32_t after;
        RoutineId id;
    };
    std::vector<Queued> queuedInTurns_;
    bool inTurns_ = false;
    bool crowded_ = false;  // a wait was squeezed in far from an empty place: spread the list out
    uint32_t turnPlace_ = 0;   // the place whose turn it is, while in the turns
    uint32_t turnQueued_ = 0;  // the frame waits queued in that turn so far
    std::vector<uint64_t> dueMarks_;  // a bit per place, all clear outside the turns
    // The places of frame waits by due frame: the next frames in a ring, later ones apart. A wait
    // that moves is filed again at its new place; a place whose wait moved or ended is looked at
    // for nothing.
    static constexpr uint64_t kFiledFrames = 128;
    std::vector<std::vector<uint32_t>> filed_ = std::vector<std::vector<uint32_t>>(kFiledFrames);
    struct Later {
        uint64_t due;
        uint32_t place;
    };
    std::vector<Later> later_;
    uint64_t laterDue_ = UINT64_MAX;  // the earliest due frame among later_
    uint64_t filedFrame_ = 0;         // the last frame whose filed waits were marked
    std::vector<RoutineId> endsAsked_;  // EndFrameWait calls to meet in the next turns
    // Every waiting WaitFrames was queued with `waitsFrameTime_` while this holds.
    bool oneFrameTime_ = true;
    float waitsFrameTime_ = 0;
    std::vector<Wake> ready_;
    size_t running_ = 0;
    size_t deadInHeaps_ = 0;
    uint64_t order_ = 0;
    uint64_t frame_ = 0;
    uint64_t ticks_ = 0;
    uint64_t frameListFrame_ = 0;    // the last frame whose frame waits have all had their turn
    uint64_t frameOrder_ = 0;  // the order of the first wait queued in this frame
    double gameTime_ = 0, realTime_ = 0;
    float gameFrameTime_ = 0;
    std::exception_ptr pendingError_;
};

}  // namespace slime
