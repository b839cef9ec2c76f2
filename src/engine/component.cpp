/*
 * Connects a component's switches and routines to the Engine, which keeps the live and update
 * lists, and to its Scheduler, which runs the routines. The component holds just the ids of its
 * routines, in an Extras block made on first need, so stopping them goes through the Scheduler.
 */
#include "engine/component.h"

#include "engine/engine.h"

namespace slime {

Component::Extras& Component::extras() const {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    engine().RefreshLive(*this);
}

void Component::SetUpdating(bool updating) {
    if (wantsUpdate_ == updating) return;
    wantsUpdate_ = updating;
    // Before the start, or while not live, only the flag changes.
    if (!updating)
        engine().LeaveUpdates(*this);
    else if (started_ && live_ && !destroyed_)
        engine().JoinUpdates(*this);
}

void Component::OnPointerDown() { ++engine().quietPointerHooks_; }

void Component::OnPointerUp() { ++engine().quietPointerHooks_; }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy() && !owner_->IsDestroyed();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) return {};
    Scheduler& scheduler = engine().scheduler();
    auto& routines = extras().routines;
    // Ids of finished routines go now, or the list would grow with each start.
    std::erase_if(routines, [&](RoutineId id) { return !scheduler.IsRunning(id); });
    RoutineId id = scheduler.Adopt(std::move(routine));
    // Listed before its first run, so a StopAllRoutines called during that run finds it.
    routines.push_back(id);
    scheduler.RunFirst(id);
    return id;
}

const AliveToken& Component::aliveToken() const {
    if (owner_) return owner_->aliveToken();
    // Not attached yet (a handle asked for in a constructor): a token of its own.
    AliveToken& alive = extras().alive;
    if (!alive) alive = MakeAliveToken();
    return alive;
}

void Component::StopRoutine(RoutineId id) {
    if (!extras_) return;
    // An id that this component did not start is ignored.
    for (RoutineId mine : extras_->routines)
        if (mine == id) engine().scheduler().Cancel(id);
}

void Component::StopAllRoutines() {
    if (!extras_ || extras_->routines.empty()) return;
    // The list is moved out first, so that the loop does not walk a vector that a cancel could
    // lead back to.
    auto routines = std::move(extras_->routines);
    extras_->routines.clear();
    for (RoutineId id : routines) engine().scheduler().Cancel(id);
}

bool Component::IsRoutineRunning(RoutineId id) const { return engine().scheduler().IsRunning(id); }

}  // namespace slime
