#include "engine/scheduler.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace slime {

void WaitSeconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitGame(h, seconds); }
void WaitRealSeconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitReal(h, seconds); }
void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitFrame(h); }
void WaitFrames::await_suspend(Routine::Handle h) {
    scheduler = h.promise().scheduler;
    startFrame = scheduler->frame();
    scheduler->WaitFrames(h, frames);
}
uint64_t WaitFrames::await_resume() const noexcept { return scheduler->frame() - startFrame; }
bool WaitRoutine::await_suspend(Routine::Handle h) const { return h.promise().scheduler->WaitFor(h, target); }

Scheduler::~Scheduler() {
    for (auto& s : slots_)
        if (s.active) s.top.destroy();
}

RoutineId Scheduler::Start(Routine routine) {
    RoutineId id = Adopt(std::move(routine));
    RunFirst(id);
    return id;
}

RoutineId Scheduler::Adopt(Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        frameWaits_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.top = h;
    slot.active = true;
    slot.cancelRequested = false;
    slot.inHeap = false;
    RoutineId id{index, slot.generation};
    h.promise().scheduler = this;
    h.promise().id = id;
    ++running_;
    return id;
}

void Scheduler::RunFirst(RoutineId id) {
    if (!IsRunning(id)) return;
    Resume(Wake{0, 0, id, slots_[id.slot].top});
    if (pendingError_) std::rethrow_exception(std::exchange(pendingError_, nullptr));
}

bool Scheduler::IsRunning(RoutineId id) const {
    return id && id.slot < slots_.size() && slots_[id.slot].active && slots_[id.slot].generation == id.generation;
}

void Scheduler::Cancel(RoutineId id) {
    if (!IsRunning(id)) return;
    Slot& slot = slots_[id.slot];
    if (slot.onStack > 0) {
        slot.cancelRequested = true;  // destroyed when it next suspends
        return;
    }
    Finish(id.slot);
}

void Scheduler::BeginFrame(uint64_t frame, double gameTime, double realTime, float gameFrameTime) {
    frame_ = frame;
    gameFrameTime_ = gameFrameTime;
    // Waits queued from here on belong to this frame and last into the next.
    frameOrder_ = order_;
    gameTime_ = gameTime;
    realTime_ = realTime;
}

Scheduler::Wake Scheduler::MakeWake(Routine::Handle h, double time) {
    return Wake{time, order_++, h.promise().id, h};
}

namespace {
constexpr size_t kMaxLanes = 8;
constexpr uint32_t kLaneAfterWaits = 32;  // waits of one length before it gets a lane
constexpr size_t kMaxLengthsCounted = 256;
}  // namespace

void Scheduler::WaitGame(Routine::Handle h, float seconds) {
    slots_[h.promise().id.slot].inHeap = true;
    Wake w = MakeWake(h, gameTime_ + seconds);
    if (seconds > 0) {
        for (Lane& lane : lanes_)
            if (lane.seconds == seconds) {
                // The game clock never runs back, so the lane stays in time order.
                if (lane.wakes.empty() || lane.wakes.back().time <= w.time) {
                    if (lane.wakes.empty()) soonestLane_ = kUnknownLane;
                    return lane.wakes.push_back(w);
                }
                return gameHeap_.push(w);
            }
        if (lanes_.size() < kMaxLanes) {
            if (waitsOfLength_.size() >= kMaxLengthsCounted) waitsOfLength_.clear();
            if (++waitsOfLength_[seconds] >= kLaneAfterWaits) {
                waitsOfLength_.erase(seconds);
                lanes_.push_back(Lane{seconds, {}});
                soonestLane_ = kUnknownLane;
                return lanes_.back().wakes.push_back(w);
            }
        }
    }
    gameHeap_.push(w);
}

void Scheduler::WaitReal(Routine::Handle h, float seconds) {
    slots_[h.promise().id.slot].inHeap = true;
    realHeap_.push(MakeWake(h, realTime_ + seconds));
}

void Scheduler::WaitFrame(Routine::Handle h) { QueueFrameWait(h, frame_ + 1, 0, false); }

void Scheduler::WaitFrames(Routine::Handle h, uint64_t frames) {
    QueueFrameWait(h, frame_ + std::max<uint64_t>(frames, 1), gameFrameTime_, true);
}

void Scheduler::QueueFrameWait(Routine::Handle h, uint64_t due, float frameTime, bool counted) {
    const RoutineId id = h.promise().id;
    FrameWait& wait = frameWaits_[id.slot];
    // A WaitFrames starts afresh; a NextFrame leaves an ask to end pending as it was.
    const bool endAsked = !counted && wait.endAsked;
    wait = FrameWait{due, h, ticks_, id.generation, kNoPlace, frameTime, counted, endAsked, FrameState::Waiting};
    ++frameWaiting_;
    if (counted && !(frameTime == waitsFrameTime_)) oneFrameTime_ = false;
    if (!inTurns_) {
        wait.place = static_cast<uint32_t>(frameList_.size());
        frameList_.push_back(id.slot + 1);
    } else if (turnQueued_++ == 0) {
        // The first wait queued in a turn takes the place of the one whose turn it is.
        wait.place = turnPlace_;
        frameList_[turnPlace_] = id.slot + 1;
    } else {
        return queuedInTurns_.push_back(Queued{turnPlace_, id});  // filed when it has a place
    }
    File(wait.place, due);
}

void Scheduler::File(uint32_t place, uint64_t due) {
    if (InRing(due)) return filed_[due % kFiledFrames].push_back(place);
    later_.push_back(Later{due, place});
    laterDue_ = std::min(laterDue_, due);
}

void Scheduler::EndFrameWait(RoutineId id) {
    if (!IsRunning(id)) return;
    FrameWait& wait = frameWaits_[id.slot];
    if (std::exchange(wait.endAsked, true)) return;
    // Only a WaitFrames ends early.
    if (wait.state != FrameState::Waiting || !wait.counted) return;
    // During the turns, a wait not yet passed (queued before them) has its turn in this frame.
    if (inTurns_ && wait.place != kNoPlace && wait.place > turnPlace_)
        MarkDue(wait.place);
    else
        endsAsked_.push_back(id);
}

// The frame waits are having their turns: this routine's has had it, or has been passed, or not.
uint64_t Scheduler::LastFrameTurnInTurns(RoutineId id) const {
    if (id.slot < slots_.size()) {
        const Slot& slot = slots_[id.slot];
        if (slot.turnTick == ticks_ && slot.turnGeneration == id.generation) return slot.turnDone ? frame_ : frame_ - 1;
        const FrameWait& wait = frameWaits_[id.slot];
        if (wait.state != FrameState::None && wait.generation == id.generation && wait.queuedTick != ticks_ &&
            wait.place < turnPlace_)
            return frame_;
    }
    return frame_ - 1;
}

bool Scheduler::WaitFor(Routine::Handle h, RoutineId target) {
    if (!IsRunning(target) || target == h.promise().id) return false;
    slots_[target.slot].waiters.push_back(MakeWake(h, 0));
    return true;
}

void Scheduler::Resume(RoutineId id, std::coroutine_handle<> handle) {
    if (!IsRunning(id)) return;  // cancelled while it waited
    uint32_t index = id.slot;
    slots_[index].inHeap = false;
    ++slots_[index].onStack;
    handle.resume();
    // The slot vector may have grown while the routine ran: index again. Mostly the routine
    // waits again and nobody asked it to stop: nothing more to do.
    Slot& slot = slots_[index];
    if (--slot.onStack == 0 && slot.active && (slot.cancelRequested || slot.top.done())) AfterResume(index);
}

void Scheduler::AfterResume(uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.active || slot.onStack > 0) return;
    if (slot.top.done() || slot.cancelRequested) {
        if (slot.top.done() && slot.top.promise().error && !pendingError_) pendingError_ = slot.top.promise().error;
        Finish(index);
    }
}

void Scheduler::Finish(uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.inHeap) ++deadInHeaps_;
    FrameWait& wait = frameWaits_[index];
    wait.endAsked = false;
    if (wait.state == FrameState::Waiting) {
        // The wait keeps its place in the record, for LastFrameTurn while the frame goes.
        wait.state = FrameState::Ended;
        if (wait.place != kNoPlace) frameList_[wait.place] = 0;
        --frameWaiting_;
    }
    Routine::Handle top = std::exchange(slot.top, {});
    slot.active = false;
    slot.cancelRequested = false;
    slot.inHeap = false;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    std::vector<Wake> waiters = std::move(slot.waiters);
    slot.waiters.clear();
    free_.push_back(index);
    --running_;
    top.destroy();  // may run destructors of the routine's locals; the slot is already free
    for (auto& w : waiters) ready_.push_back(w);
}

// A due wake: a routine that has ended is dropped, one that waited in this very frame waits into the next
// (every wait lasts into the next frame), any other resumes.
void Scheduler::ResumeDue(const Wake& w, std::vector<Wake>& queuedThisFrame) {
    if (!IsRunning(w.id)) {
        if (deadInHeaps_ > 0) --deadInHeaps_;
        return;
    }
    if (w.order >= frameOrder_) {
        queuedThisFrame.push_back(w);
        return;
    }
    Resume(w);
}

void Scheduler::RunDue(Heap& heap, double now) {
    std::vector<Wake> queuedThisFrame;
    while (!heap.empty() && heap.top().time <= now) {
        Wake w = heap.top();
        heap.pop();
        ResumeDue(w, queuedThisFrame);
    }
    for (auto& w : queuedThisFrame) heap.push(w);
}

void Scheduler::RunDueGame(double now) {
    std::vector<Wake> queuedThisFrame;
    for (;;) {
        // The earliest of the heap's top and the lanes' fronts, by time and then queue order. The
        // soonest lane is looked for again only when a lane's front has changed.
        if (soonestLane_ == kUnknownLane) {
            soonestLane_ = kNoLane;
            for (size_t i = 0; i < lanes_.size(); ++i)
                if (!lanes_[i].wakes.empty() &&
                    (soonestLane_ == kNoLane || lanes_[soonestLane_].wakes.front() > lanes_[i].wakes.front()))
                    soonestLane_ = i;
        }
        const Wake* best = gameHeap_.empty() ? nullptr : &gameHeap_.top();
        const bool fromLane =
            soonestLane_ != kNoLane && (!best || *best > lanes_[soonestLane_].wakes.front());
        if (fromLane) best = &lanes_[soonestLane_].wakes.front();
        if (!best || best->time > now) break;
        Wake w = *best;
        if (fromLane) {
            lanes_[soonestLane_].wakes.pop_front();
            soonestLane_ = kUnknownLane;
        } else {
            gameHeap_.pop();
        }
        ResumeDue(w, queuedThisFrame);
    }
    for (auto& w : queuedThisFrame) gameHeap_.push(w);
}

void Scheduler::Compact(Heap& heap) {
    std::vector<Wake> live;
    live.reserve(heap.size());
    while (!heap.empty()) {
        if (IsRunning(heap.top().id)) live.push_back(heap.top());
        heap.pop();
    }
    heap = Heap(std::greater<Wake>(), std::move(live));
}

// Marks the places of the frame waits that may have their turn in this frame: those filed for
// it (or for frames passed over), those asked to end and, when `all`, every one.
void Scheduler::MarkFrameWaits(bool all) {
    const size_t places = frameList_.size();
    dueMarks_.resize((places + 63) / 64);
    // A place marked for nothing costs a look: its turn checks the wait that is there.
    auto mark = [this, places](uint32_t place) {
        if (place < places) MarkDue(place);
    };
    if (frame_ > filedFrame_) {
        const uint64_t last = std::min(frame_, filedFrame_ + kFiledFrames);
        for (uint64_t due = filedFrame_ + 1; due <= last; ++due) {
            std::vector<uint32_t>& filed = filed_[due % kFiledFrames];
            for (uint32_t place : filed) mark(place);
            filed.clear();
        }
        filedFrame_ = frame_;
    }
    // Waits due later than the ring reaches join it half a ring ahead.
    if (laterDue_ <= frame_ || laterDue_ <= filedFrame_ + kFiledFrames / 2) {
        size_t kept = 0;
        laterDue_ = UINT64_MAX;
        for (const Later& later : later_) {
            if (later.due <= frame_) {
                mark(later.place);
            } else if (InRing(later.due)) {
                filed_[later.due % kFiledFrames].push_back(later.place);
            } else {
                later_[kept++] = later;
                laterDue_ = std::min(laterDue_, later.due);
            }
        }
        later_.resize(kept);
    }
    for (RoutineId id : endsAsked_) {
        const FrameWait& wait = frameWaits_[id.slot];
        if (IsRunning(id) && wait.endAsked && wait.state == FrameState::Waiting && wait.counted) MarkDue(wait.place);
    }
    endsAsked_.clear();
    if (all)
        for (uint32_t place = 0; place < frameList_.size(); ++place)
            if (frameList_[place] != 0) MarkDue(place);
}

// The turn of the frame wait at `place`: it ends if it is due, or if it counts frames and the
// frame time changed or it was asked to end; else it waits on in its place.
void Scheduler::TakeTurn(uint32_t place) {
    const uint32_t entry = frameList_[place];
    if (entry == 0) return;  // its routine ended
    const uint32_t index = entry - 1;
    FrameWait& wait = frameWaits_[index];
    if (wait.due > frame_ && !(wait.counted && (!(wait.frameTime == gameFrameTime_) || wait.endAsked))) return;
    if (wait.counted) wait.endAsked = false;
    frameList_[place] = 0;
    wait.state = FrameState::None;
    --frameWaiting_;
    const RoutineId id{index, wait.generation};
    Slot& slot = slots_[index];
    slot.turnTick = ticks_;
    slot.turnGeneration = id.generation;
    slot.turnDone = false;
    turnPlace_ = place;
    turnQueued_ = 0;
    Resume(id, wait.handle);
    Slot& after = slots_[index];  // the slot vector may have grown
    if (after.turnTick == ticks_ && after.turnGeneration == id.generation) after.turnDone = true;
}

// Squeezes the second and later waits queued in a turn in after the first, in the order queued.
// The last turn's go first, so that squeezing in (which moves the waits after it along) never
// moves a place still to be filled.
void Scheduler::SqueezeInQueued() {
    // Many at once (a turn that started a crowd of routines) are cheaper merged in by a spread.
    constexpr size_t kManyQueued = 32;
    if (queuedInTurns_.size() > kManyQueued) return Spread();
    size_t end = queuedInTurns_.size();
    while (end > 0) {
        const uint32_t after = queuedInTurns_[end - 1].after;
        size_t begin = end - 1;
        while (begin > 0 && queuedInTurns_[begin - 1].after == after) --begin;
        uint32_t last = after;  // the first wait's place, empty if its routine has ended since
        for (size_t i = begin; i < end; ++i) {
            const RoutineId id = queuedInTurns_[i].id;
            FrameWait& wait = frameWaits_[id.slot];
            if (wait.state != FrameState::Waiting || wait.generation != id.generation) continue;  // ended since
            last = wait.place = InsertAfter(last, id.slot);
            File(last, wait.due);
        }
        end = begin;
    }
    queuedInTurns_.clear();
    if (crowded_ || frameList_.size() > 4 * frameWaiting_ + 64) Spread();
}

uint32_t Scheduler::InsertAfter(uint32_t place, uint32_t slot) {
    constexpr uint32_t kFarMove = 32;
    const uint32_t at = place + 1;
    uint32_t empty = at;
    while (empty < frameList_.size() && frameList_[empty] != 0) ++empty;
    if (empty == frameList_.size()) frameList_.push_back(0);
    if (empty - at > kFarMove) crowded_ = true;
    for (uint32_t p = empty; p > at; --p) {
        frameList_[p] = frameList_[p - 1];
        FrameWait& moved = frameWaits_[frameList_[p] - 1];
        moved.place = p;
        File(p, moved.due);
    }
    frameList_[at] = slot + 1;
    return at;
}

// Closes the frame list up with an empty place after every wait, room to squeeze waits in; the
// waits still to be squeezed in go after the place of the turn they were queued in.
void Scheduler::Spread() {
    std::vector<uint32_t> spread;
    spread.reserve(2 * frameWaiting_ + 64);
    auto put = [&](uint32_t slot) {
        FrameWait& moved = frameWaits_[slot];
        moved.place = static_cast<uint32_t>(spread.size());
        File(moved.place, moved.due);
        spread.push_back(slot + 1);
        spread.push_back(0);
    };
    size_t queued = 0;
    for (uint32_t place = 0; place < frameList_.size(); ++place) {
        if (frameList_[place] != 0) put(frameList_[place] - 1);
        for (; queued < queuedInTurns_.size() && queuedInTurns_[queued].after == place; ++queued) {
            const RoutineId id = queuedInTurns_[queued].id;
            const FrameWait& wait = frameWaits_[id.slot];
            if (wait.state == FrameState::Waiting && wait.generation == id.generation) put(id.slot);
        }
    }
    queuedInTurns_.clear();
    frameList_.swap(spread);
    crowded_ = false;
}

void Scheduler::Tick() {
    ++ticks_;
    // The frame waits have their turns in list order: only the marked places are looked at.
    // A frame time other than the one every waiting WaitFrames began in looks at them all.
    const bool frameTimeChanged = !oneFrameTime_ || !(waitsFrameTime_ == gameFrameTime_);
    MarkFrameWaits(frameTimeChanged);
    inTurns_ = true;
    for (size_t word = 0; word < dueMarks_.size();) {
        const uint64_t bits = dueMarks_[word];  // read again after each turn: a turn may mark places after it
        if (bits == 0) {
            ++word;
            continue;
        }
        dueMarks_[word] = bits & (bits - 1);
        TakeTurn(static_cast<uint32_t>(word * 64 + std::countr_zero(bits)));
    }
    inTurns_ = false;
    if (frameTimeChanged) {
        waitsFrameTime_ = gameFrameTime_;
        oneFrameTime_ = true;
    }
    SqueezeInQueued();
    frameListFrame_ = frame_;
    RunDueGame(gameTime_);
    RunDue(realHeap_, realTime_);
    // Routines that waited for routines which ended during this tick or earlier.
    while (!ready_.empty()) {
        std::vector<Wake> batch;
        batch.swap(ready_);
        for (auto& w : batch) Resume(w);
    }
    if (deadInHeaps_ > 64 && deadInHeaps_ > (gameHeap_.size() + realHeap_.size()) / 2) {
        Compact(gameHeap_);
        Compact(realHeap_);
        deadInHeaps_ = 0;
    }
    ++ticks_;
    if (pendingError_) std::rethrow_exception(std::exchange(pendingError_, nullptr));
}

}  // namespace slime
