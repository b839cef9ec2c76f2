#include "engine/scheduler.h"

#include <algorithm>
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
                if (lane.wakes.empty() || lane.wakes.back().time <= w.time) return lane.wakes.push_back(w);
                return gameHeap_.push(w);
            }
        if (lanes_.size() < kMaxLanes) {
            if (waitsOfLength_.size() >= kMaxLengthsCounted) waitsOfLength_.clear();
            if (++waitsOfLength_[seconds] >= kLaneAfterWaits) {
                waitsOfLength_.erase(seconds);
                lanes_.push_back(Lane{seconds, {}});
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

void Scheduler::WaitFrame(Routine::Handle h) {
    nextFrame_.push_back(FrameWake{frame_ + 1, 0, false, h.promise().id, h});
}

void Scheduler::WaitFrames(Routine::Handle h, uint64_t frames) {
    RoutineId id = h.promise().id;
    if (std::exchange(slots_[id.slot].endFrameWait, false)) --endsAsked_;
    nextFrame_.push_back(FrameWake{frame_ + std::max<uint64_t>(frames, 1), gameFrameTime_, true, id, h});
}

void Scheduler::EndFrameWait(RoutineId id) {
    if (IsRunning(id) && !std::exchange(slots_[id.slot].endFrameWait, true)) ++endsAsked_;
}

uint64_t Scheduler::LastFrameTurn(RoutineId id) const {
    if (frameListAt_ == SIZE_MAX) return frameListFrame_;
    // Tick is walking the frame waits: it has passed this routine's wait or not.
    for (size_t i = 0; i < frameListAt_; ++i)
        if (frameWaits_[i].id == id) return frame_;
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
    // The slot vector may have grown while the routine ran: index again.
    --slots_[index].onStack;
    AfterResume(index);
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
    if (std::exchange(slot.endFrameWait, false)) --endsAsked_;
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
        // The earliest of the heap's top and the lanes' fronts, by time and then queue order.
        const Wake* best = gameHeap_.empty() ? nullptr : &gameHeap_.top();
        Lane* from = nullptr;
        for (Lane& lane : lanes_)
            if (!lane.wakes.empty() && (!best || *best > lane.wakes.front())) {
                best = &lane.wakes.front();
                from = &lane;
            }
        if (!best || best->time > now) break;
        Wake w = *best;
        if (from)
            from->wakes.pop_front();
        else
            gameHeap_.pop();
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

void Scheduler::Tick() {
    ++ticks_;
    // Frame waits queued before this frame. The two lists trade places each
    // frame and keep their room, so thousands of actors stepping frame by
    // frame cost no allocation. A wait that is not due keeps its place, so
    // it ends in the turn a chain of single frame waits would have reached.
    std::vector<FrameWake>& frameWaits = frameWaits_;
    frameWaits.clear();
    frameWaits.swap(nextFrame_);
    // Waits that stay are copied on in runs, each run before the wake that ends it.
    size_t run = 0;
    for (frameListAt_ = 0; frameListAt_ < frameWaits.size(); ++frameListAt_) {
        const FrameWake& w = frameWaits[frameListAt_];
        // Only the wait itself is read while nothing asked a wait to end: thousands
        // of waits carried along cost little more than their copy.
        if (w.due > frame_ && (!w.counted || (w.frameTime == gameFrameTime_ &&
                                             (endsAsked_ == 0 || !IsRunning(w.id) || !slots_[w.id.slot].endFrameWait))))
            continue;
        nextFrame_.insert(nextFrame_.end(), frameWaits.begin() + std::ptrdiff_t(run),
                          frameWaits.begin() + std::ptrdiff_t(frameListAt_));
        run = frameListAt_ + 1;
        if (w.counted && IsRunning(w.id) && std::exchange(slots_[w.id.slot].endFrameWait, false)) --endsAsked_;
        Resume(w.id, w.handle);
    }
    nextFrame_.insert(nextFrame_.end(), frameWaits.begin() + std::ptrdiff_t(run), frameWaits.end());
    frameListAt_ = SIZE_MAX;
    frameListFrame_ = frame_;
    frameWaits.clear();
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
